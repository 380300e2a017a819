// The section views: one member of the section library in view 0, a title and dimensions.
#include "Zavu18/sections/KvSecaoViga.h"

#include <cmath>
#include <cwchar>

#include "KvObjects18/utils/KvDimScale.h"
#include "Zavu18/description/KvDescricaoViga.h"
#include "Zavu18/helpers/KvMembroViga.h"
#include "shared/KvSoldaSimbolo.h"
#include "Zavu18/helpers/KvVigaHelpers.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDimension.h"
#include "db/AcDbMText.h"
#include "db/Conversions.h"
#include "ge/AcGeLine3d.h"
#include "ge/AcGeMatrix3d.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
// Title height is a fixed number of drawing units; unlike the weld symbol, it does not follow the
// dimension scale.
constexpr double kAlturaTitulo = 38.0;

void titulo(const wchar_t* texto, const AcGePoint3d& onde) {
  auto* mtext = new AcDbMText();
  mtext->setContents(texto);
  mtext->setTextHeight(kAlturaTitulo);
  mtext->setLocation(onde);
  CamadaUsuario(mtext, L"REGUA120");
  AcrescentaEFecha(mtext);
}

// The point linha fixes where the dimension line runs. A null texto leaves the measured distance
// as the text. Without a working database the dimension gets a null style id.
void cota(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& linha,
          const wchar_t* texto = nullptr) {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  auto* dim = new AcDbAlignedDimension(a, b, linha, texto, db ? db->dimstyle() : AcDbObjectId());
  AcrescentaEFecha(dim);
}

// The section member: view 0, length 1, a view object on the profile layer.
AcDbObjectId acrescentarSecao(KvObject* secao) {
  secao->setObjectType(KvObject::ObjetoVista);
  CamadaUsuario(secao, L"PERFIL");
  return AcrescentaEFecha(secao);
}

// Returns no status: when the section cannot be opened the four points keep what the caller put in
// them. Callers therefore test the id for null before they dimension anything.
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

// The text is the described thickness with two decimals, passed as an override, so it does not
// depend on the distance between a and b.
void espessuraAlma(double t, const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& linha) {
  wchar_t texto[64];
  acdbRToS(t, 2, 2, texto, 64);
  cota(a, b, linha, texto);
}

double escalaCotas() {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  return kvAdjustDimScale(db ? db->dimscale() : 1.0);
}

// The symbol points at the corner where the web's left face meets the top of the bottom flange.
// With B = 200, t = 10 and tf = 12 that is 95 right of BL and 12 above it. The weld size is t cut
// to a whole number, so 6.3 gives 6.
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
  // larguraAntes changes only the order in which the width and web dimensions enter the drawing,
  // not their places.
  if (larguraAntes) cota(BL, BR, mais(BR, 0, -150));
  espessuraAlma(t, w1, w2, w1);
  if (!larguraAntes) cota(BL, BR, mais(BR, 0, -150));
}

}  // namespace

void DrawWeldedISection(AcGePoint3d P, double H, double B, double tf, double tw, AcDbObjectId& id,
                        int mode) {
  const KvSecaoPerfil dims{.H = H, .B = B, .tf = tf, .t = tw};
  id = acrescentarSecao(MakeBeamMember(1, P, KvObject::Secao, dims, 1.0, 0.0, 0.0));
  if (mode == kSecaoApoio) titulo(L"VIGA DE APOIO", mais(P, -B, H));
  if (mode != kSecaoCotada) return;
  // The title does not depend on the section: it is drawn before the null test, while the
  // dimensions and the weld need the section's corners.
  titulo(L"SEÇÃO DA VIGA", mais(P, -B, H));
  if (id.isNull()) return;
  cotasI(id, H, B, tf, tw, true);
  AcGePoint3d TL, BL, TR, BR;
  cantos(id, TL, BL, TR, BR);
  soldaAlma(BL, B, tw, tf);
}

// Works in four steps: the section member, the title, the dimensions read back from the member's
// corners, and the mirroring. The later steps rely on id, which stays null when no member was
// made.
void DrawBeamSection(AcGePoint3d P, resbuf* profile, AcDbObjectId& id, int kind, resbuf* beamData,
                     int mode) {
  id = AcDbObjectId::kNull;
  const KvSecaoPerfil dims = SecaoDoPerfil(profile, kind);
  const double H = dims.H;
  const double B = dims.B;
  const double tf = dims.tf;
  const double t = dims.t;
  const double gap = dims.c;
  const double lip = dims.lip;
  // The beam's own section is always drawn with its web upright.
  const double giro = mode == kSecaoCotada ? 0.0 : Inteiro(profile, 22) * kPi / 180.0;

  if (kind == 1) {
    // Kind 1 is asked for plain because the title, dimensions and weld are added below; passing
    // mode on would draw them twice.
    DrawWeldedISection(P, H, B, tf, t, id, kSecaoSimples);
  } else {
    KvObject* secao = MakeBeamMember(kind, P, KvObject::Secao, dims, 1.0, giro, 0.0);
    if (secao != nullptr) id = acrescentarSecao(secao);
  }

  const bool pecaDeAba = kind == 2 || kind == 7 || kind == 8 || kind == 9;
  const bool composta = kind >= 3 && kind <= 6;
  if (mode == kSecaoApoio) {
    AcGePoint3d onde = mais(P, -B, H);
    // The title normally stands H above P; these kinds lift it by another H / 2, so H = 300 puts
    // it at 450.
    if (pecaDeAba || kind == 3 || kind == 4) onde = mais(onde, 0, H / 2.0);
    titulo(L"VIGA DE APOIO", onde);
  } else if (mode == kSecaoCotada) {
    AcGePoint3d onde = mais(P, -B, H);
    if (pecaDeAba) onde = mais(onde, 0, H / 2.0);
    if (composta) onde = mais(onde, -150, H / 2.0);
    // Connectors stand on the top flange: the title goes above them.
    if (Inteiro(profile, 12) % 2 == 0) {
      // Stays null when the beam data has no connector text, and the title is then not raised.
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
      // Without a flange thickness dimension the line at 150 is free, so the height moves in from
      // 250.
      cota(BR, TR, mais(BR, I ? 250 : 150, 0));
      if (I) {
        const AcGePoint3d w1 = mais(BL, (B - t) / 2.0, H / 2.0);
        espessuraAlma(t, w1, mais(BL, (B - t) / 2.0 + t, H / 2.0), w1);
      } else if (kind == 5 || kind == 6) {
        // In kinds 5 and 6 the webs stand back to back, so the left piece has its web at its right
        // edge: B = 75 and t = 3 give 72 to 75 from BL.
        const AcGePoint3d w1 = mais(BL, B, H / 2.0);
        espessuraAlma(t, w1, mais(BL, B - t, H / 2.0), w1);
      } else {
        // In the remaining kinds the web of the left piece starts at the left edge, from 0 to t.
        const AcGePoint3d w2 = mais(BL, t, H / 2.0);
        espessuraAlma(t, mais(BL, 0, H / 2.0), w2, w2);
      }
      double abaixo = -150;
      // Two pieces of width B leave the gap between them: B = 75 and gap = 10 dimension 75 to 85
      // of a total of 160. This takes the line at 150, so the total width drops to 250.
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
      // The axis is the vertical through P, so a point 30 to its right lands 30 to its left. The
      // entity is changed in place and id stays valid.
      ent->transformBy(AcGeMatrix3d::mirroring(AcGeLine3d(P, AcGeVector3d(0, 1, 0))));
      ent->close();
    }
  }
}
