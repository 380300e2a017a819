// KVCOTAR: dimensions one picked member with the automatic chains. A plate is dimensioned in
// the frame of the edge picked as its base line; another member along its axis, on the side
// the user points at, after an inclined one has been turned to the horizontal or vertical.
#include <cmath>
#include <cwctype>

#include "ApoiosDlg18/dimensions/KvCotas.h"
#include "ApoiosDlg18/frame/ApoiosFrame.h"
#include "ApoiosDlg18/member/ApoiosMember.h"
#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/members/KvChapa.h"
#include "KvObjects18/utils/KvPicking.h"
#include "common/members/KvConnGeometry.h"
#include "db/EntityLists.h"
#include "ed/AcEdJig.h"
#include "ed/Prompts.h"
#include "ed/Transcript.h"
#include "ge/AcGeMatrix3d.h"

using apoios::kPi;
using apoios::kTol;

namespace {

// Holds the picked entity highlighted until the command ends, whichever way it ends.
class Destaque {
 public:
  explicit Destaque(const AcDbObjectId& id) {
    if (acdbGetAdsName(nome_, id) == Acad::eOk) ativo_ = acedRedraw(nome_, 3) == RTNORM;
  }
  ~Destaque() { apaga(); }
  Destaque(const Destaque&) = delete;
  Destaque& operator=(const Destaque&) = delete;
  void apaga() {
    if (ativo_) acedRedraw(nome_, 4);
    ativo_ = false;
  }

 private:
  ads_name nome_ = {0, 0};
  bool ativo_ = false;
};

// The pick of a structural member: a miss or another kind of entity is asked again. 0 on
// cancel.
int escolheMembro(AcDbObjectId& id) {
  acutPrintf(L"\nSelecione uma entidade:");
  for (;;) {
    int marcador = 0;
    const Acad::ErrorStatus es = getObjectAndGsMarker(id, marcador, L"");
    if (es == Acad::eUserBreak) return 0;
    if (es == Acad::eOk && IsKvObject(id)) return 1;
    if (es != Acad::eOk && es != Acad::eNoSelection && es != Acad::eInvalidInput) return 0;
  }
}

// The frame angle of the plate's edge picked as base line, modulo pi. 0 on cancel.
int linhaBase(const AcDbObjectId& chapa, double& angulo) {
  acutPrintf(L"\nSelecione uma linha base na entidade:");
  for (;;) {
    AcDbObjectId id;
    int marcador = 0;
    const Acad::ErrorStatus es = getObjectAndGsMarker(id, marcador, L"");
    if (es == Acad::eUserBreak) return 0;
    if (es == Acad::eNoSelection || es == Acad::eInvalidInput) continue;
    if (es != Acad::eOk) return 0;
    if (id != chapa) {
      acutPrintf(L"\nA linha deve pertencer à entidade selecionada:");
      continue;
    }
    apoios::Aberto<> m(chapa, AcDb::kForRead);
    KvVector v;
    // A marker that names no outline vector (none drawn there) is a miss.
    if (!m || !m->GetVector(KvObject::VistaIndefinida, marcador - 1, v)) continue;
    angulo = GetVectorAngle(v.endPoint() - v.startPoint(), 1);
    return 1;
  }
}

// "H" or "V", asked until one of them is given; 0 on cancel.
int horizontalOuVertical(wchar_t& resposta) {
  acutPrintf(L"\nPerfil Inclinado! Deseja rotar para Horizontal ou Vertical <H/V>:");
  for (;;) {
    wchar_t texto[133] = L"";
    acedInitGet(128, nullptr);
    const int rc = acedGetKword(L"", texto, 133);
    if (rc == RTCAN) return 0;
    if (rc == RTNORM || rc == RTNONE || rc == RTKWORD) {
      if (rc == RTKWORD && texto[0] == L'\0') acedGetInput(texto, 133);
      resposta = static_cast<wchar_t>(std::towupper(texto[0]));
      if ((resposta == L'H' || resposta == L'V') && texto[1] == L'\0') return 1;
    } else {
      return 0;
    }
    acutPrintf(L"\nOpcao Inválida:");
  }
}

}  // namespace

void KvCotar() {
  AcDbObjectId id;
  if (!escolheMembro(id)) return;
  Destaque destaque(id);
  bool chapa = false;
  {
    apoios::Aberto<> m(id, AcDb::kForRead);
    if (!m) return;
    chapa = m->isKindOf(KvChapa::desc());
  }
  double a = 0.0;
  int ladoVertical = 1, ladoHorizontal = 3;
  if (chapa) {
    if (!linhaBase(id, a)) return;
  } else {
    AcGePoint3d S, E;
    {
      apoios::Aberto<> m(id, AcDb::kForRead);
      if (!m) return;
      m->GetPointsOfEixo(S, E);
    }
    a = GetVectorAngle(E - S, 0);
    int horizontal = 1;
    double r = a;
    while (r > kPi / 2.0 + kTol) r -= kPi / 2.0;
    if (std::fabs(r - kPi / 2.0) > kTol && r > kTol) {
      wchar_t resposta = 0;
      if (!horizontalOuVertical(resposta)) return;
      const double alvo = resposta == L'V' ? kPi / 2.0 : 0.0;
      if (resposta == L'V') horizontal = 0;
      apoios::Aberto<> m(id, AcDb::kForWrite);
      if (!m) return;
      m->transformBy(AcGeMatrix3d::rotation(alvo - a, AcGeVector3d::kZAxis, S));
      // The chain is laid out in the frame the member now lies in.
      a = alvo;
    } else {
      while (a > kPi) a -= kPi;
      if (std::fabs(a - kPi / 2.0) < kTol) horizontal = 0;
    }
    ads_point q;
    if (acedGetPoint(nullptr, L"\nIndique um lado para as cotas:", q) != RTNORM) return;
    if (horizontal && S.y < q[Y])
      ladoHorizontal = 2;
    else if (S.x > q[X])
      ladoVertical = 0;
  }
  destaque.apaga();
  KvCotas cotas;
  cotas.setAngulo(a);
  cotas.setLados(ladoVertical, ladoHorizontal);
  cotas.AdicionaObjetos(id, AcDbObjectId::kNull);
  cotas.Desenha();
}
