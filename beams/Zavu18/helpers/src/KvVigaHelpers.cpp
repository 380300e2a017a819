// Shared helpers of the beam sheet.
#include "Zavu18/helpers/KvVigaHelpers.h"

#include <algorithm>
#include <cwchar>

#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/drawing/KvUsrLayer.h"
#include "KvObjects18/members/KvChapa.h"
#include "KvObjects18/types/KvObjectArray.h"
#include "KvObjects18/types/KvVector.h"
#include "KvObjects18/utils/KvDimScale.h"
#include "Zavu18/description/KvDescricaoViga.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbSymbolTable.h"

namespace {

// Works out the copes at both beam ends and cuts them, and supplies the plate, layer,
// dimension-scale and bolt-row steps of the sheet. CutBeamCopes asks ComputeCopes for depths and
// lengths, which in turn reads the end sub-lists and the beam data, then passes one open contour
// per cope to the body. Lists are read by item position, so a change in their layout must be
// followed here. Entities made or added here are closed on success and deleted when the drawing
// refuses them.
AcDbDatabase* desenho() { return acdbHostApplicationServices()->workingDatabase(); }

// The measure is a generic callable because the database and a style record offer the same
// getters, which lets one body serve both sources. The record is read before it is closed.
template <class Value>
double medidaEscalada(const AcDbObjectId* style, Value valor) {
  if (style == nullptr || style->isNull()) {
    AcDbDatabase* db = desenho();
    if (db == nullptr) return 0.0;
    return valor(*db) * kvAdjustDimScale(db->dimscale());
  }
  AcDbDimStyleTableRecord* registro = nullptr;
  if (acdbOpenObject(registro, *style, AcDb::kForRead) != Acad::eOk || registro == nullptr)
    return 0.0;
  const double v = valor(*registro) * kvAdjustDimScale(registro->dimscale());
  registro->close();
  return v;
}

// The sub-lists of end A and end B: item 7 for both when the end layout is even.
void subListasExtremos(resbuf* profile, resbuf*& endA, resbuf*& endB) {
  if (TextoInteiro(profile, 6) % 2 != 0) {
    endA = Lista(profile, 8);
    endB = Lista(profile, 9);
  } else {
    endA = endB = Lista(profile, 7);
  }
}

int tipoLigacao(resbuf* endList, int modulus) {
  // A zero modulus would make the remainder undefined; -1 matches none of the connection types
  // tested below.
  if (modulus == 0) return -1;
  return Inteiro(endList, 12) % modulus;
}

}  // namespace

double GetDimGapScaled(const AcDbObjectId* style) {
  return medidaEscalada(style, [](const auto& fonte) { return fonte.dimgap(); });
}

double GetDimArrowScaled(const AcDbObjectId* style) {
  return medidaEscalada(style, [](const auto& fonte) { return fonte.dimasz(); });
}

double CopeLength(resbuf* endList, double h) {
  // With a flange of 200, a web of 8 and h = 10 the length is 96 + 20 = 116.
  return (TextoReal(endList, 1) - TextoReal(endList, 3)) / 2.0 + 2.0 * h;
}

void ComputeCopes(resbuf* profile, double e, double h, double& topA, double& bottomA,
                  double& lengthA, double& topB, double& bottomB, double& lengthB,
                  resbuf* beamData) {
  // All six outputs are cleared first, since an end that fails the selection below writes nothing.
  topA = bottomA = lengthA = topB = bottomB = lengthB = 0.0;
  resbuf* endA = nullptr;
  resbuf* endB = nullptr;
  subListasExtremos(profile, endA, endB);
  const double T = TextoReal(profile, 1);
  const double H = TextoReal(profile, 2);
  const double tf = TextoReal(profile, 4);
  const int m = Inteiro(beamData, 0);
  const int divisor = Inteiro(beamData, 10);

  auto extremo = [&](resbuf* sub, double& top, double& bottom, double& length) {
    const double Hs = TextoReal(sub, 0);
    const double tfs = TextoReal(sub, 2);
    const double Ls = TextoReal(sub, 4);
    // Top overlap with the supporting flange: T = 0, Ls = 0 and tfs = 10 give 10, and with e = 10
    // and tf = 8 the depth is 10 + max(10, 8) = 20. No overlap means no cope, without adding e.
    double t = T - (Ls - tfs);
    t = t > 0.0 ? e + std::max(t, tf) : 0.0;
    // The same test at the bottom: for H = 300 a support with Hs = 300 overlaps by 10, while Hs =
    // 400 gives -90 and so no cope.
    double b = (tfs + (Ls - Hs)) - (T - H);
    b = b > 0.0 ? e + std::max(b, tf) : 0.0;
    const double l = (t != 0.0 || b != 0.0) ? CopeLength(sub, h) : 0.0;
    const int tipo = tipoLigacao(sub, m);
    // The zero test must come first, as it guards the remainder.
    const bool selecionado = divisor != 0 && TextoInteiro(sub, 37) % divisor == 0;
    if (selecionado && (tipo == 0 || tipo == 4 || tipo == 6)) {
      top = t;
      bottom = b;
      length = l;
    }
  };
  extremo(endA, topA, bottomA, lengthA);
  extremo(endB, topB, bottomB, lengthB);

  // A fin plate at end B needs room at all four corners.
  if (tipoLigacao(endB, m) == 4) {
    // Runs after both ends are computed because it overrides them: the lengths are set even where
    // an end was left at 0, and the depths are only ever raised. With e = 10 and tf = 8 a depth of
    // 0 becomes 18, while 20 stays.
    lengthA = CopeLength(endA, h);
    lengthB = CopeLength(endB, h);
    const double minimo = e + tf;
    for (double* d : {&topA, &bottomA, &topB, &bottomB})
      if (!(minimo < *d)) *d = minimo;
  }
}

void CutBeamCopes(KvObject* body, resbuf* profile, double e, double h, const AcGePoint3d& TL,
                  const AcGePoint3d& BL, const AcGePoint3d& TR, const AcGePoint3d& BR,
                  resbuf* beamData) {
  if (body == nullptr) return;
  double topA, bottomA, lengthA, topB, bottomB, lengthB;
  ComputeCopes(profile, e, h, topA, bottomA, lengthA, topB, bottomB, lengthB, beamData);

  // Two segments from 10 beyond the end, along the cope and up (or down) to the corner's edge.
  auto cortar = [body](const AcGePoint3d& canto, double dx, double dy, double comprimento) {
    // dx points from the end into the beam and dy from the corner into the depth. For TL at (0,
    // 0), depth 20 and length 116 the points are (-10, -20), (116, -20) and (116, 0); starting 10
    // outside makes the contour cross the end edge.
    const double z = canto.z;
    const AcGePoint3d a(canto.x - 10.0 * dx, canto.y + dy, z);
    const AcGePoint3d b(canto.x + comprimento * dx, canto.y + dy, z);
    const AcGePoint3d c(canto.x + comprimento * dx, canto.y, z);
    KvObjectArray<KvVector> contorno;
    KvVector s1, s2;
    s1.set(a, b);
    s2.set(b, c);
    contorno.append(s1);
    contorno.append(s2);
    // Corte gets a copy of the corner, which lies on the side to be cut away, so the caller's
    // point cannot change.
    AcGePoint3d lado = canto;
    body->Corte(contorno, lado);
  };
  if (topA > 0.0) cortar(TL, 1.0, -topA, lengthA);
  if (bottomA > 0.0) cortar(BL, 1.0, bottomA, lengthA);
  if (topB > 0.0) cortar(TR, -1.0, -topB, lengthB);
  if (bottomB > 0.0) cortar(BR, -1.0, bottomB, lengthB);
}

AcDbObjectId AcrescentaEFecha(AcDbEntity* entity) {
  AcDbObjectId id;
  if (append(entity, id) == 0) {
    delete entity;
    return AcDbObjectId::kNull;
  }
  entity->close();
  return id;
}

void CamadaUsuario(AcDbEntity* entity, const wchar_t* logical) {
  wchar_t nome[kvUsrLayerBufferSize] = L"";
  if (logical != nullptr) wcsncpy(nome, logical, kvUsrLayerBufferSize - 1);
  if (const wchar_t* usuario = KvLayerToUsr(nome)) entity->setLayer(usuario, true, false);
}

void MakePlate(AcGePoint3d point, double espessura, double comprimento, double largura,
               KvObject::KvVistas view, AcDbObjectId& id, const wchar_t* layer, double viewAngle) {
  // Cleared at once so that a refused plate cannot leave the caller with an earlier id.
  id = AcDbObjectId::kNull;
  // The constructor takes width, thickness, length, an order different from this function's
  // parameters.
  auto* chapa = new KvChapa(point, view, largura, espessura, comprimento, 0.0, viewAngle);
  AcDbObjectId novo;
  if (append(chapa, novo) == 0) {
    delete chapa;
    return;
  }
  id = novo;
  // The plate is still open after append, so these settings must come before close.
  chapa->hideEixo();
  chapa->setObjectType(KvObject::ObjetoVista);
  CamadaUsuario(chapa, layer);
  chapa->close();
}

void MergeBoltRow(AcGePoint3dArray& summary, const AcGePoint3d& entry) {
  int iguais = 0;
  for (int i = 0; i < summary.length(); ++i) {
    // x is the count, y the diameter and z the length: (2, 16, 40) merged into (4, 16, 40) gives
    // (6, 16, 40), while a length of 40.001 starts a new row.
    const AcGePoint3d& p = summary[i];
    if (p.y == entry.y && p.z == entry.z) {
      summary[i] = AcGePoint3d(p.x + entry.x, p.y, p.z);
      ++iguais;
    }
  }
  if (iguais == 0) summary.append(entry);
}
