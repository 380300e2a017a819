// The section views: one member of the section library in view 0, a title and dimensions.
#include "Zavu18/sections/KvSecaoViga.h"

#include <cmath>
#include <cwchar>

#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/drawing/KvUsrLayer.h"
#include "KvObjects18/members/KvCaixaDobrado.h"
#include "KvObjects18/members/KvIDobrado.h"
#include "KvObjects18/members/KvISoldado.h"
#include "KvObjects18/members/KvUDobrado.h"
#include "KvObjects18/rolled/KvILaminadoUSA.h"
#include "KvObjects18/rolled/KvULaminado.h"
#include "KvObjects18/utils/KvDimScale.h"
#include "Zavu18/description/KvDescricaoViga.h"
#include "Zavu18/helpers/KvSoldaSimbolo.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDimension.h"
#include "db/AcDbMText.h"
#include "db/Conversions.h"
#include "ge/AcGeLine3d.h"
#include "ge/AcGeMatrix3d.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kAlturaTitulo = 38.0;

// Adds and closes; an entity the drawing refuses is deleted.
AcDbObjectId acrescentar(AcDbEntity* entidade) {
  AcDbObjectId id;
  if (append(entidade, id) == 0) {
    delete entidade;
    return AcDbObjectId::kNull;
  }
  entidade->close();
  return id;
}

void camadaUsuario(AcDbEntity* entidade, const wchar_t* padrao) {
  wchar_t nome[kvUsrLayerBufferSize];
  wcsncpy(nome, padrao, kvUsrLayerBufferSize - 1);
  nome[kvUsrLayerBufferSize - 1] = L'\0';
  if (const wchar_t* usuario = KvLayerToUsr(nome)) entidade->setLayer(usuario, true, false);
}

void titulo(const wchar_t* texto, const AcGePoint3d& onde) {
  auto* mtext = new AcDbMText();
  mtext->setContents(texto);
  mtext->setTextHeight(kAlturaTitulo);
  mtext->setLocation(onde);
  camadaUsuario(mtext, L"REGUA120");
  acrescentar(mtext);
}

void cota(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& linha,
          const wchar_t* texto = nullptr) {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  auto* dim = new AcDbAlignedDimension(a, b, linha, texto, db ? db->dimstyle() : AcDbObjectId());
  acrescentar(dim);
}

// The section member: view 0, length 1, a view object on the profile layer.
AcDbObjectId acrescentarSecao(KvObject* secao) {
  secao->setObjectType(KvObject::ObjetoVista);
  camadaUsuario(secao, L"PERFIL");
  return acrescentar(secao);
}

void cantos(const AcDbObjectId& id, AcGePoint3d& TL, AcGePoint3d& BL, AcGePoint3d& TR,
            AcGePoint3d& BR) {
  KvObject* obj = nullptr;
  if (acdbOpenObject(obj, id, AcDb::kForRead) != Acad::eOk || obj == nullptr) return;
  obj->GetLimitPointsOfFaces(TL, BL, TR, BR);
  obj->close();
}

AcGePoint3d mais(const AcGePoint3d& p, double dx, double dy) {
  return AcGePoint3d(p.x + dx, p.y + dy, p.z);
}

void espessuraAlma(double t, const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& linha) {
  wchar_t texto[64];
  acdbRToS(t, 2, 2, texto, 64);
  cota(a, b, linha, texto);
}

double escalaCotas() {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  return kvAdjustDimScale(db ? db->dimscale() : 1.0);
}

void soldaAlma(const AcGePoint3d& BL, double B, double t, double tf) {
  AcGeIntArray opcoes;
  opcoes.append(kSoldaDoisLados);
  DrawWeldSymbol(mais(BL, (B - t) / 2.0, tf), static_cast<int>(t), escalaCotas(), nullptr, opcoes,
                 -1);
}

// Flange thickness, height, width, web thickness and weld of an I.
void cotasI(const AcDbObjectId& id, double H, double B, double tf, double t, bool larguraAntes) {
  AcGePoint3d TL, BL, TR, BR;
  cantos(id, TL, BL, TR, BR);
  cota(BR, mais(BR, 0, tf), mais(BR, 150, 0));
  cota(BR, TR, mais(BR, 250, 0));
  const AcGePoint3d w1 = mais(BL, (B - t) / 2.0, H / 2.0);
  const AcGePoint3d w2 = mais(BL, (B - t) / 2.0 + t, H / 2.0);
  if (larguraAntes) cota(BL, BR, mais(BR, 0, -150));
  espessuraAlma(t, w1, w2, w1);
  if (!larguraAntes) cota(BL, BR, mais(BR, 0, -150));
}

}  // namespace

void DrawWeldedISection(AcGePoint3d P, double H, double B, double tf, double tw, AcDbObjectId& id,
                        int mode) {
  auto* secao = new KvISoldado(P, KvObject::Secao, H, B, B, tw, tf, 1.0, 0.0, 0.0, 0.0);
  id = acrescentarSecao(secao);
  if (mode == kSecaoApoio) titulo(L"VIGA DE APOIO", mais(P, -B, H));
  if (mode != kSecaoCotada) return;
  titulo(L"SEÇÃO DA VIGA", mais(P, -B, H));
  if (id.isNull()) return;
  cotasI(id, H, B, tf, tw, true);
  AcGePoint3d TL, BL, TR, BR;
  cantos(id, TL, BL, TR, BR);
  soldaAlma(BL, B, tw, tf);
}

void DrawBeamSection(AcGePoint3d P, resbuf* profile, AcDbObjectId& id, int kind, resbuf* beamData,
                     int mode) {
  id = AcDbObjectId::kNull;
  const double H = TextoReal(profile, 2);
  const double B = TextoReal(profile, 3);
  const double tf = TextoReal(profile, 4);
  const double t = TextoReal(profile, 5);
  const double gap = TextoReal(profile, 20);
  const double lip = (kind == 4 || kind == 6) ? TextoReal(profile, 21) : 0.0;
  // The beam's own section is always drawn with its web upright.
  const double giro = mode == kSecaoCotada ? 0.0 : Inteiro(profile, 22) * kPi / 180.0;

  KvObject* secao = nullptr;
  switch (kind) {
    case 1:
      DrawWeldedISection(P, H, B, tf, t, id, kSecaoSimples);
      break;
    case 2:
      secao =
          new KvUDobrado(P, KvObject::Secao, H, B, B, t, t, kPi / 2, kPi / 2, 1.0, giro, 0.0, 0.0);
      break;
    case 3:
    case 4:
      secao = new KvCaixaDobrado(P, KvObject::Secao, H, B, t, t, gap, 1.0, 0.0, 0.0, lip);
      break;
    case 5:
    case 6:
      secao = new KvIDobrado(P, KvObject::Secao, H, B, B, t, t, gap, 1.0, 0.0, 0.0, lip);
      break;
    case 7: {
      const double area = H * t + 2.0 * B * t;
      secao = new KvULaminado(P, KvObject::Secao, H, B, t, giro, 0.0, 1.0, area,
                              area * 1000.0 * 7.85e-6);
      break;
    }
    case 8:
    case 9: {
      const double area = H * t + 2.0 * (B - t) * tf;
      secao =
          new KvILaminadoUSA(P, KvObject::Secao, H, B, t, 2.0 * tf, 0.0, tf, kind == 8 ? tf : 0.0,
                             tf, 0.0, 0.0, 1.0, area, area * 1000.0 * 7.85e-6,
                             kind == 8 ? KvILaminadoUSA::kRoundToes : KvILaminadoUSA::kSharpToes);
      break;
    }
    default:
      break;
  }
  if (secao != nullptr) id = acrescentarSecao(secao);

  const bool pecaDeAba = kind == 2 || kind == 7 || kind == 8 || kind == 9;
  const bool composta = kind >= 3 && kind <= 6;
  if (mode == kSecaoApoio) {
    AcGePoint3d onde = mais(P, -B, H);
    if (pecaDeAba || kind == 3 || kind == 4) onde = mais(onde, 0, H / 2.0);
    titulo(L"VIGA DE APOIO", onde);
  } else if (mode == kSecaoCotada) {
    AcGePoint3d onde = mais(P, -B, H);
    if (pecaDeAba) onde = mais(onde, 0, H / 2.0);
    if (composta) onde = mais(onde, -150, H / 2.0);
    // Connectors stand on the top flange: the title goes above them.
    if (Inteiro(profile, 12) % 2 == 0) {
      const wchar_t* conector = nullptr;
      LerTexto(beamData, 15, conector);
      if (conector != nullptr && wcscmp(conector, L"stud") == 0)
        onde = mais(onde, 0, TextoReal(Lista(profile, 13), 2));
      else if (conector != nullptr && wcscmp(conector, L"u") == 0)
        onde = mais(onde, 0, TextoReal(Lista(profile, 18), 1));
    }
    titulo(L"SECAO DA VIGA", onde);

    if (!id.isNull()) {
      AcGePoint3d TL, BL, TR, BR;
      cantos(id, TL, BL, TR, BR);
      const bool I = kind == 1 || kind == 8 || kind == 9;
      if (I) cota(BR, mais(BR, 0, tf), mais(BR, 150, 0));
      cota(BR, TR, mais(BR, I ? 250 : 150, 0));
      if (I) {
        const AcGePoint3d w1 = mais(BL, (B - t) / 2.0, H / 2.0);
        espessuraAlma(t, w1, mais(BL, (B - t) / 2.0 + t, H / 2.0), w1);
      } else if (kind == 5 || kind == 6) {
        const AcGePoint3d w1 = mais(BL, B, H / 2.0);
        espessuraAlma(t, w1, mais(BL, B - t, H / 2.0), w1);
      } else {
        const AcGePoint3d w2 = mais(BL, t, H / 2.0);
        espessuraAlma(t, mais(BL, 0, H / 2.0), w2, w2);
      }
      double abaixo = -150;
      if (composta && gap > 0.0) {
        cota(mais(BL, B, 0), mais(BR, -B, 0), mais(BL, B, -150));
        abaixo = -250;
      }
      cota(BL, BR, mais(BR, 0, abaixo));
      if ((kind == 4 || kind == 6) && lip > 0.0) cota(BL, mais(BL, 0, lip), mais(BL, -150, 0));
      if (kind == 1) soldaAlma(BL, B, t, tf);
    }
  }

  if (mode == kSecaoEspelhada && !id.isNull()) {
    AcDbEntity* ent = nullptr;
    if (acdbOpenObject(ent, id, AcDb::kForWrite) == Acad::eOk && ent != nullptr) {
      ent->transformBy(AcGeMatrix3d::mirroring(AcGeLine3d(P, AcGeVector3d(0, 1, 0))));
      ent->close();
    }
  }
}
