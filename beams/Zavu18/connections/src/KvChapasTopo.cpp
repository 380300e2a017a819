// Flush (type 1) and extended (type 5) end plates on the beam elevation: the plate edge-on at the
// beam's end, its holes, weld symbol, bolt callout, note, mark, row and bolts.
#include <cmath>
#include <string>

#include "KV__MaterialList18/KvListaInterface.h"
#include "KvObjects18/utils/KvDimScale.h"
#include "KvObjects18/utils/KvLeaders.h"
#include "Zavu18/connections/KvChapasTopo.h"
#include "Zavu18/connections/KvDetalhesLigacao.h"
#include "Zavu18/description/KvDescricaoViga.h"
#include "Zavu18/helpers/KvAnotacaoViga.h"
#include "shared/KvSoldaSimbolo.h"
#include "Zavu18/helpers/KvVigaHelpers.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbMText.h"
#include "db/Conversions.h"
#include "ge/AcGeIntArray.h"
#include "ge/AcGeVector2d.h"

namespace {

constexpr auto rtos = &RealComoTexto;

constexpr auto texto = &TextoDoItem;

// Without a working database the scale is adjusted from 1.0.
double dimscale() {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  return kvAdjustDimScale(db != nullptr ? db->dimscale() : 1.0);
}

// Draws one end plate in a fixed order: size and insert it, read its corners, weight and area, add
// the weld symbol, cut the holes, then place the callout, mark, list row and bolts. saida is
// cleared first, so a caller sees a null id whenever the plate could not be sized or made. fimB
// mirrors the x offsets and links the annotation to the beam; anota matters only at end B.
void desenha(resbuf* E, resbuf* G, KvObject* beam, resbuf* F, AcDbObjectId& saida, int flags,
             AcGePoint3dArray& bolts, bool estendida, bool fimB, bool anota) {
  saida = AcDbObjectId::kNull;
  KvChapaTopo c;
  if (beam == nullptr || !EndPlateSizes(E, G, F, estendida, c)) return;
  AcGePoint3d LT, LB, RT, RB;
  beam->GetLimitPointsOfFaces(LT, LB, RT, RB);
  const double e = TextoReal(E, 7), p = TextoReal(E, 8);
  // The plate stands outside the beam, centred half its thickness beyond the end. Its bottom lies
  // 15 below a flush beam, or p + e below an extended one, matching the height from EndPlateSizes.
  const AcGePoint3d I(fimB ? RB.x + c.t / 2 : LB.x - c.t / 2, estendida ? LB.y - p - e : LB.y - 15,
                      0);
  AcDbObjectId id;
  MakePlate(I, c.t, c.L, c.W, KvObject::Secao, id, L"VISTA-CHAPA", 0);
  if (id.isNull()) return;
  saida = id;

  // A plate that cannot be reopened gets no holes and no annotation rather than ones at the
  // origin.
  KvObject* chapa = nullptr;
  if (acdbOpenObject(chapa, id, AcDb::kForRead) != Acad::eOk || chapa == nullptr) return;
  AcGePoint3d cLT, cLB, cRT, cRB;
  chapa->GetCorners(cLT, cLB, cRT, cRB);
  const double peso = chapa->getPeso(), area = chapa->getAreaPintura();
  chapa->close();
  // End A is annotated unconditionally, end B only on request; holes and bolts do not depend on
  // this.
  const bool anotar = !fimB || anota;
  if (anotar) {
    AcGeIntArray opcoes;
    opcoes.append(kSoldaContorno);
    // The cast truncates, so 6.3 becomes 6.
    const int tamanho = static_cast<int>(TextoReal(F, 5));
    if (fimB) {
      AcDbObjectIdArray ids;
      DrawWeldSymbol(AcGePoint3d(cLB.x, cLB.y + c.W / 4, 0), tamanho, dimscale(), nullptr, opcoes,
                     ids, -1);
      LinkAllPos(beam, ids);
    } else {
      DrawWeldSymbol(AcGePoint3d(cRB.x, cRB.y + c.W / 4, 0), tamanho, dimscale(), nullptr, opcoes,
                     1);
    }
  }

  if (acdbOpenObject(chapa, id, AcDb::kForWrite) != Acad::eOk || chapa == nullptr) return;
  // Each cut starts one thickness before the plate and runs 3t, so it passes one thickness beyond
  // both faces: at end A from -2t to +t around a plate lying between -t and 0.
  const double x0 = fimB ? RB.x - c.t : LB.x - 2 * c.t;
  const double d = TextoReal(E, 6);
  auto fila = [&](double y) {
    for (double z : {c.z1, c.z2})
      chapa->FurarSecao(AcGePoint3d(x0, y, z), AcGeVector2d(3 * c.t, 0), d, 0, 0, 0, 0, 0);
  };
  if (estendida) {
    // Each pair of rows straddles a beam edge. With e = 40, p = 50 and c.a = 10 the plate starts
    // 90 below the beam, so the lower rows fall at -50 and +60, each 50 clear of a 10 thickness.
    const double y1 = cLT.y - e, y4 = cLB.y + e;
    fila(y1);
    fila(y1 - (2 * p + c.a));
    fila(y4);
    fila(y4 + (2 * p + c.a));
  } else {
    // Two holes per row, so 6 bolts make 3 rows. The 15 is the plate's overhang above the beam,
    // which puts the first row e below the plate's top edge.
    const int filas = TextoInteiro(E, 5) / 2;
    for (int i = 0; i < filas; ++i) fila(RT.y + 15 - e - i * p);
  }
  chapa->close();

  const double diametro = TextoReal(E, 6);
  // Four rows of two holes fix the extended plate at 8 bolts; the flush count comes from the
  // description.
  const double contagem = estendida ? 8 : TextoReal(E, 5);
  if (anotar) {
    const AcGePoint3d A = (fimB ? cRT : cLT) - AcGeVector3d(0, e, 0);
    AcGePoint3dArray pts;
    pts.append(A);
    pts.append(A + AcGeVector3d(fimB ? 100 : -100, 0, 0));
    const std::wstring chamada =
        (estendida ? std::wstring(L"8") : texto(E, 5)) + L" paraf. %%c" + texto(E, 6);
    AcGePoint3d ondeTexto;
    if (fimB) {
      AcDbObjectIdArray ids;
      CriaLeader(pts, chamada.c_str(), nullptr, ids, nullptr, ondeTexto);
      LinkAllPos(beam, ids);
    } else {
      CriaLeader(pts, chamada.c_str(), nullptr, nullptr, ondeTexto);
    }
    const double gd = GetDimGapScaled(nullptr), ad = GetDimArrowScaled(nullptr);
    auto* m = new AcDbMText();
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (db != nullptr) kvSetTextFromDimStyle(db->dimstyle(), m);
    m->setContents(texto(E, 18).c_str());
    // The note starts past the leader's end by gap plus arrow, and its attachment is mirrored so
    // the text grows away from the plate.
    m->setLocation(pts[1] + AcGeVector3d(fimB ? gd + ad : -(gd + ad), -gd, 0));
    m->setAttachment(fimB ? AcDbMText::kTopLeft : AcDbMText::kTopRight);
    // The end-B note follows the beam's axial scale with its leader.
    AcDbObjectId nota = AddSheetEntity(m);
    if (fimB && !nota.isNull()) beam->LinkPos(nota);
  }
  // An even flags value stops here: the drawing is complete, but no mark, row or bolts are
  // recorded.
  if (flags % 2 == 0) return;
  if (anotar) {
    wchar_t marca[64] = L"";
    if (KvArxGetNextMarca(marca) != 0) {
      const AcGePoint3d canto = fimB ? cRT : cLT;
      AcDbObjectId marcaId;
      KvArxAddMarca(canto, canto + AcGeVector3d(fimB ? 100 : -100, 150, 0), marca, marcaId);
      // When field 6 of F is even, end A's row counts both plates, so end B must then be called
      // with own other than 1 or its plate is listed again.
      const int q = (!fimB && TextoInteiro(F, 6) % 2 == 0) ? 2 : 1;
      const std::wstring dimensoes = rtos(c.t, 2) + L"x" + rtos(c.L, 2);
      Linha row(marca, q, L"Ch", dimensoes.c_str(), L"ACO", c.W, peso, q * peso, q * area, L"obs");
      AcDbSoftPointerId ponteiro(marcaId);
      if (!marcaId.isNull()) row.AddObjId(ponteiro);
      KvArxAddToLista(row);
      // At end B the mark follows the plate when the beam is scaled along its axis.
      if (fimB && !marcaId.isNull()) beam->LinkPos(marcaId);
    }
  }
  // Bolts are merged for each end drawn, even an unannotated end B, so the count is not doubled
  // like the row's. The point carries count, diameter and length as x, y and z.
  MergeBoltRow(bolts,
               AcGePoint3d(contagem, diametro, EndPlateBoltLength(TextoReal(E, 3), diametro, c.t)));
}

}  // namespace

// Returns false before touching c for kinds outside 1 to 9, and for extended plates on kinds 2, 3,
// 4 and 7. The width leaves 15 on each side, and z1 and z2 include that margin.
bool EndPlateSizes(resbuf* E, resbuf* G, resbuf* F, bool extended, KvChapaTopo& c) {
  const int kind = Inteiro(G, 26);
  if (kind < 1 || kind > 9) return false;
  if (extended && (kind == 2 || kind == 3 || kind == 4 || kind == 7)) return false;
  const double H = TextoReal(F, 2), B = TextoReal(F, 3), tw = TextoReal(F, 5),
               gap = TextoReal(F, 20);
  c.t = TextoReal(E, 13);
  const bool composto = kind >= 3 && kind <= 6;
  c.L = composto ? 2 * B + gap + 30 : B + 30;
  c.W = extended ? H + 2 * TextoReal(E, 8) + 2 * TextoReal(E, 7) : H + 30;
  c.a = (kind == 5 || kind == 6) ? tw : TextoReal(F, 4);
  if (kind == 3 || kind == 4) {
    c.z1 = (2 * B + gap) / 4 + 15;
    c.z2 = c.z1 + (2 * B + gap) / 2;
  } else if (kind == 5 || kind == 6) {
    // The holes stay symmetric: B = 100, tw = 4 and gap = 20 give z1 = 63, z2 = 187 and width 250,
    // leaving 63 on the far side.
    c.z1 = (B - tw) / 2 + 15;
    c.z2 = c.z1 + gap + B + tw;
  } else {
    c.z1 = B / 4 + 15;
    c.z2 = c.z1 + B / 2;
  }
  return true;
}

double EndPlateBoltLength(double s, double d, double t) {
  // Rounds up to the next multiple of 10, and an exact multiple still moves up: s = 8, d = 16, t =
  // 12.5 sum to 51.5 and give 60, while a sum of 50 also gives 60.
  return 10 * (std::floor((s + 5 + d + t + 10) / 10) + 1);
}

void DrawEndPlateA(resbuf* E, resbuf* G, KvObject* beam, resbuf* F, AcDbObjectId& a, int flags,
                   AcGePoint3dArray& bolts) {
  desenha(E, G, beam, F, a, flags, bolts, false, false, true);
}

void DrawEndPlateB(resbuf* E, resbuf* G, KvObject* beam, resbuf* F, AcDbObjectId& b, int flags,
                   AcGePoint3dArray& bolts, int own) {
  desenha(E, G, beam, F, b, flags, bolts, false, true, own == 1);
}

void DrawExtendedEndPlateA(resbuf* E, resbuf* G, KvObject* beam, resbuf* F, AcDbObjectId& a,
                           int flags, AcGePoint3dArray& bolts) {
  desenha(E, G, beam, F, a, flags, bolts, true, false, true);
}

void DrawExtendedEndPlateB(resbuf* E, resbuf* G, KvObject* beam, resbuf* F, AcDbObjectId& b,
                           int flags, AcGePoint3dArray& bolts, int own) {
  desenha(E, G, beam, F, b, flags, bolts, true, true, own == 1);
}
