// The profile annotation: texts from the text configuration or the built-in table, the
// direction from the picked segment of a member or from the bar's LINE, a readable angle,
// and a text dragged from the origin to the picked point.
#include "zovozad18/dims/KvIndicaRezuvid.h"

#include <cwchar>
#include <initializer_list>
#include <utility>

#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/object/KvObject.h"
#include "KvObjects18/utils/KvDimScale.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbLine.h"
#include "db/AcDbText.h"
#include "db/Conversions.h"
#include "db/EntityLists.h"
#include "ed/AcEdJig.h"
#include "ed/Selection.h"
#include "ed/SystemVariables.h"
#include "ed/Transcript.h"
#include "ge/AcGeMatrix3d.h"
#include "lisp/AdsLisp.h"
#include "zovozad18/barra/KvXDataBarra.h"
#include "zovozad18/dialogs/KvInfoBarDialog.h"
#include "zovozad18/frame/RezuvidApp.h"
#include "zovozad18/settings/TextBuffer.h"
#include "zovozad18/shared/KvTrelicaUtil.h"

namespace {

const wchar_t* texto(const TextBuffer& b) { return b.Text() != nullptr ? b.Text() : L""; }

// The dimensions named by index, joined with "x"; index 7 stands for twice d1.
void juntaDims(TextBuffer& d, const tagKV_GBARRA& barra, std::initializer_list<int> campos) {
  bool primeiro = true;
  for (int c : campos) {
    if (!primeiro) d.Append(L"x");
    primeiro = false;
    d.AppendReal(c == 7 ? 2 * barra.dim[1] : barra.dim[c]);
  }
}

// A rolled section named by its height and its mass per metre rounded to a whole number.
void alturaMassa(TextBuffer& d, const wchar_t* nome, const tagKV_GBARRA& barra) {
  d.Append(nome);
  d.AppendReal(barra.dim[0]);
  d.Append(L"x");
  wchar_t massa[64];
  acdbRToS(barra.dim[6], 2, 0, massa, 64);
  d.Append(massa);
}

// Restores the text style when the function leaves, whatever the path.
class EstiloTextoGuardado {
 public:
  EstiloTextoGuardado() {
    resbuf rb;
    if (acedGetVar(L"TEXTSTYLE", &rb) == RTNORM && rb.restype == RTSTR) {
      m_nome = rb.resval.rstring;
      acutDelString(rb.resval.rstring);
      m_tem = true;
    }
  }
  ~EstiloTextoGuardado() {
    if (!m_tem) return;
    resbuf rb;
    rb.restype = RTSTR;
    rb.rbnext = nullptr;
    rb.resval.rstring = const_cast<wchar_t*>(m_nome.c_str());
    acedSetVar(L"TEXTSTYLE", &rb);
  }
  EstiloTextoGuardado(const EstiloTextoGuardado&) = delete;
  EstiloTextoGuardado& operator=(const EstiloTextoGuardado&) = delete;

 private:
  std::wstring m_nome;
  bool m_tem = false;
};

// The two points the text is turned along; z is 0. RTERROR when the entity does not open.
int direcao(ads_name ent, int marcador, ads_point a, ads_point b) {
  AcDbObjectId id;
  if (acdbGetObjectId(id, ent) != Acad::eOk) return RTERROR;
  AcGePoint3d p0, p1;
  if (IsKvObject(ent)) {
    KvObject* m = nullptr;
    if (acdbOpenObject(m, id, AcDb::kForRead) != Acad::eOk) return RTERROR;
    KvVector v;
    if (m->GetVector(marcador - 1, v)) {
      p0 = v.startPoint();
      p1 = v.endPoint();
    } else {
      // A marker that names no segment of the view: the member's axis.
      m->GetPointsOfEixo(p0, p1);
    }
    m->close();
  } else {
    AcDbLine* l = nullptr;
    if (acdbOpenObject(l, id, AcDb::kForRead) != Acad::eOk) return RTERROR;
    p0 = l->startPoint();
    p1 = l->endPoint();
    l->close();
  }
  a[0] = p0.x;
  a[1] = p0.y;
  a[2] = 0;
  b[0] = p1.x;
  b[1] = p1.y;
  b[2] = 0;
  return RTNORM;
}

}  // namespace

void TextosAnotacaoPadrao(const tagKV_GBARRA& barra, ads_name ent, std::wstring& perfil,
                          std::wstring& dimensoes) {
  // The dimensions joined by "x" for each kind, by index into the record; 7 is twice d1.
  struct Linha {
    int tipo;
    const wchar_t* perfil;
    std::initializer_list<int> campos;
  };
  static const Linha tabela[] = {
      {1, L"[", {0, 1, 2}},
      {2, L"[]", {0, 1, 2, 3}},
      {3, L"][", {0, 1, 2, 3}},
      {4, L"L", {0, 0, 2}},
      {5, L"2L", {0, 0, 2, 3}},
      {6, L"2L", {0, 0, 2, 3}},
      {7, L"><", {0, 0, 2, 3}},
      {8, L"CART", {0, 1, 2, 3}},
      {9, L"UENR", {0, 1, 2, 3}},
      {10, L"I", {0, 1, 2, 3}},
      {11, L"CAIXA", {0, 7, 2, 3}},
      {12, L"LLam", {0, 0, 2}},
      {13, L"2LLam", {0, 0, 2, 3}},
      {14, L"2LLam", {0, 0, 2, 3}},
      {15, L">< Lam", {0, 0, 2, 3}},
      {16, L">", {0, 0, 2}},
      {17, L"> Lam", {0, 0, 2}},
      {22, L"[ Lam", {0, 1, 2}},
      {23, L"[] Lam", {0, 1, 2, 3}},
      {24, L"][ Lam", {0, 1, 2, 3}},
      {25, L"Z", {0, 1, 2, 3}},
      {26, L"LCaixa", {0, 1, 2}},
      {27, L"LCruz", {0, 1, 2, 3, 4}},
      {28, L"LZ", {0, 1, 2, 3, 4}},
      {29, L"Barra Redonda", {0}},
      {30, L"Tubo", {0, 1}},
      {31, L"Box", {0, 1, 2}},
      {32, L"IEnr", {0, 1, 2, 3, 4}},
      {34, L"I PSA", {0, 1, 2, 3, 4, 5}},
      {35, L"I Cartola", {0, 1, 2, 3, 4, 5}},
  };
  // Rolled sections named with their height and mass per metre, the profile text empty.
  static const std::pair<int, const wchar_t*> massa[] = {
      {18, L"VS "}, {19, L"CVS "}, {20, L"CS "}, {21, L"ILam"}};

  TextBuffer p, d;
  const int tipo = barra.tipoPerfil;
  bool achado = false;
  for (const Linha& l : tabela)
    if (l.tipo == tipo) {
      p.Append(l.perfil);
      juntaDims(d, barra, l.campos);
      achado = true;
    }
  for (const auto& [t, nome] : massa)
    if (t == tipo) {
      alturaMassa(d, nome, barra);
      achado = true;
    }
  if (tipo == 33) {
    wchar_t dims[256] = L"", perf[256] = L"";
    if (ent != nullptr && GetPerfilDimensoes(ent, dims, perf) == RTNORM) {
      p.Append(perf);
      d.Append(dims);
    }
    achado = true;
  }
  if (!achado) {
    p.Append(L"?");
    d.Append(L"?");
  }
  perfil = texto(p);
  dimensoes = texto(d);
}

int IndicaRezuvid(resbuf* args) {
  acedRetVoid();
  if (args == nullptr || args->restype != RTENAME) {
    acutPrintf(L"\nErro parametro [0] em IndicaRezuvid.");
    return RTNORM;
  }
  ads_name ent = {args->resval.rlname[0], args->resval.rlname[1]};
  const resbuf* rbMarcador = args->rbnext;
  if (rbMarcador == nullptr || rbMarcador->restype != RTSHORT) {
    acutPrintf(L"\nErro parametro [1] em IndicaRezuvid.");
    return RTNORM;
  }
  const int marcador = rbMarcador->resval.rint;

  tagKV_GBARRA barra = {};
  if (!GetXDataBarra(ent, barra)) {
    acutPrintf(L"\nBarra invalida.");
    return RTNORM;
  }

  std::wstring perfil, dimensoes;
  KvString perfText, dimText;
  if (GetDimAndPerfText(barra, perfText, dimText)) {
    perfil = static_cast<const wchar_t*>(perfText);
    dimensoes = static_cast<const wchar_t*>(dimText);
  } else {
    TextosAnotacaoPadrao(barra, ent, perfil, dimensoes);
  }
  // Two empty texts (a configuration without them, or a kind-33 member that would not open)
  // would leave a text of one blank.
  if (perfil.empty() && dimensoes.empty()) {
    acutPrintf(L"\nImpossível adquirir dados para este perfil.");
    return RTNORM;
  }
  const std::wstring anotacao = perfil + L" " + dimensoes;

  ads_point a, b;
  if (direcao(ent, marcador, a, b) != RTNORM) return RTERROR;
  const double rotacao = GetReadableAngle(a, b);
  resbuf escala;
  const double altura =
      2.03 *
      (curDimScale(&escala) == RTNORM && escala.restype == RTREAL ? escala.resval.rreal : 1.0);

  AcDbObjectId idTexto;
  {
    EstiloTextoGuardado guardado;
    resbuf standard;
    standard.restype = RTSTR;
    standard.rbnext = nullptr;
    standard.resval.rstring = const_cast<wchar_t*>(L"STANDARD");
    acedSetVar(L"TEXTSTYLE", &standard);
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    auto* t = new AcDbText(AcGePoint3d::kOrigin, anotacao.c_str(),
                           db != nullptr ? db->textstyle() : AcDbObjectId::kNull, altura, rotacao);
    if (!::append(t, idTexto)) {
      delete t;
      return RTNORM;
    }
    t->close();
  }

  ads_name nomeTexto, ss;
  acdbGetAdsName(nomeTexto, idTexto);
  acedSSAdd(nomeTexto, nullptr, ss);
  PontoBaseDrag = AcGePoint3d::kOrigin;
  ads_point ponto = {0, 0, 0};
  const int rc = acedDragGen(ss, L"Ponto de insercao: ", 0, DragTranslacao, ponto);
  acedSSFree(ss);

  AcDbText* t = nullptr;
  if (acdbOpenObject(t, idTexto, AcDb::kForWrite) != Acad::eOk) return RTNORM;
  if (rc == RTCAN || rc == RTNONE) {
    t->erase();
  } else {
    AcGeMatrix3d m;
    m.setToTranslation(AcGePoint3d(ponto[0], ponto[1], ponto[2]) - AcGePoint3d::kOrigin);
    t->transformBy(m);
  }
  t->close();
  return RTNORM;
}
