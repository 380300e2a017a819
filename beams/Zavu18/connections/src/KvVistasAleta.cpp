// The fin plate beside the supporting beam's section, and the shop details of the fin plate and
// the splice plate: copies linked to the pieces, whose holes they read back for the dimensions.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "KV__MaterialList18/KvListaInterface.h"
#include "KvObjects18/members/KvChapa.h"
#include "KvObjects18/types/KvFuro.h"
#include "KvObjects18/utils/KvDimScale.h"
#include "KvObjects18/utils/KvLeaders.h"
#include "Zavu18/connections/KvAletaEmenda.h"
#include "Zavu18/connections/KvDetalhesLigacao.h"
#include "Zavu18/description/KvDescricaoViga.h"
#include "Zavu18/helpers/KvAnotacaoViga.h"
#include "shared/KvSoldaSimbolo.h"
#include "Zavu18/helpers/KvVigaHelpers.h"
#include "db/AcDbDatabase.h"
#include "ge/AcGeIntArray.h"
#include "ge/AcGeVector2d.h"

namespace {

// Draws the fin plate beside the support's section and the dimensioned shop details of the fin and
// splice plates. aleta makes the plate, drills it at the height received from the beam's bolts,
// clips it, adds the weld symbol and enters it in the material list. Its id then goes to
// DrawFinPlateDetail, which copies the plate and links the copy to it. Both detail drawers read
// the holes back from their copy through furosDe, so an object has to be closed before the next
// step opens it.
constexpr double kClip = 15;

double dimscale() {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  // A scale of 1 stands in when there is no working database.
  return kvAdjustDimScale(db != nullptr ? db->dimscale() : 1.0);
}

void cota(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& linha) {
  AddLinkedDim(nullptr, a, b, linha);
}

// Returns false for a null id or an object that will not open, and the corners are then left as
// the caller passed them.
bool cantos(AcDbObjectId id, AcGePoint3d& LT, AcGePoint3d& LB, AcGePoint3d& RT, AcGePoint3d& RB) {
  KvObject* o = nullptr;
  if (id.isNull() || acdbOpenObject(o, id, AcDb::kForRead) != Acad::eOk || o == nullptr)
    return false;
  o->GetLimitPointsOfFaces(LT, LB, RT, RB);
  o->close();
  return true;
}

// Cuts the corner off along the line through its two neighbours kClip away.
void corta(KvObject* o, AcGePoint3d canto, double dx, double dy) {
  // dx and dy point from the corner into the plate: a right bottom corner at (100, 0) with -1 and
  // 1 is cut along the line from (85, 0) to (100, 15).
  AcGePoint3d a(canto.x + dx * kClip, canto.y, canto.z), b(canto.x, canto.y + dy * kClip, canto.z);
  o->Corte(a, b, canto, 0, 0);
}

// The holes' start vectors of a member (x, y in the section plane, z along it).
std::vector<AcGeVector3d> furosDe(AcDbObjectId id) {
  std::vector<AcGeVector3d> v;
  KvObject* o = nullptr;
  // An object that cannot be opened gives the same empty list as one without holes, and the
  // callers then leave out the hole dimensions.
  if (id.isNull() || acdbOpenObject(o, id, AcDb::kForRead) != Acad::eOk || o == nullptr) return v;
  KvFuro f;
  o->Furos(f, 0);
  for (int i = 0; i < f.Qtd(); ++i) v.push_back(f.getIni(i));
  o->close();
  return v;
}

// A copy of the piece for its shop detail, linked to it so it carries its holes; null when it
// was not made.
AcDbObjectId copiaLigada(const AcGePoint3d& P, double t, double comprimento, double largura,
                         AcDbObjectId peca) {
  AcDbObjectId id;
  MakePlate(P, t, comprimento, largura, KvObject::Direita, id, L"VISTA-CHAPA", 0);
  KvObject* o = nullptr;
  // If the new plate cannot be opened for writing its id is still returned, but it carries no link
  // to the piece.
  if (id.isNull() || acdbOpenObject(o, id, AcDb::kForWrite) != Acad::eOk || o == nullptr) return id;
  o->setObjectType(KvObject::ObjetoVista);
  if (!peca.isNull()) o->LinkObj(peca);
  o->close();
  return id;
}

// The leader starts a tenth of the length along the top edge and leans back to the left: for a
// length of 200 it goes from 20 to -40 while rising 150.
void rotulo(const AcGePoint3d& LT, double comprimento, resbuf* E) {
  AcGePoint3dArray pts;
  const AcGePoint3d a(LT.x + 0.1 * comprimento, LT.y, LT.z);
  pts.append(a);
  pts.append(a + AcGeVector3d(-0.3 * comprimento, 150, 0));
  const std::wstring texto = L"CH. " + TextoDoItem(E, 13);
  AcGePoint3d onde;
  CriaLeader(pts, texto.c_str(), nullptr, nullptr, onde);
}

// The vertical chain at x from the top edge to the first row at yT, the pitches down, the last
// row to the bottom edge; lado -1 puts the dimension lines left, +1 right. The last row's height
// comes back.
double cadeia(double x, double topo, double base, double yT, int filas, double p, int lado) {
  const double fora = x + lado * 150;
  cota(AcGePoint3d(x, topo, 0), AcGePoint3d(x, yT, 0), AcGePoint3d(fora, yT, 0));
  double y = yT;
  // There is one pitch fewer than there are rows: yT = 200, p = 70 and 3 rows draw two pitches and
  // return 60. With one row or none, yT itself comes back.
  for (int i = 0; i + 1 < filas; ++i, y -= p)
    cota(AcGePoint3d(x, y, 0), AcGePoint3d(x, y - p, 0), AcGePoint3d(fora, y, 0));
  cota(AcGePoint3d(x, y, 0), AcGePoint3d(x, base, 0), AcGePoint3d(fora, base, 0));
  return y;
}

void chamadaFuro(double x, double y, int numero) {
  AddLinkedHoleCallout(nullptr, AcGePoint3d(x, y, 0), AcGePoint3d(x + 50, y, 0), numero);
}

void aleta(AcGePoint3d S, resbuf* E, resbuf* G, double y, AcDbObjectId support, AcDbObjectId& fin,
           resbuf* F, int flags, int weld, bool fimB) {
  // Cleared first, so the caller gets a null id if the sizes are not valid or the plate is not
  // made.
  fin = AcDbObjectId::kNull;
  KvAleta a;
  if (!FinPlateSizes(E, G, a)) return;
  const double tws = TextoReal(E, 3), tfs = TextoReal(E, 2);
  // The plate stands 2 clear of the web's face. With S.x = 0, tws = 10 and Lf = 100, end A starts
  // at 7, while end B starts at -107 and finishes at -7.
  const double x0 = fimB ? S.x - tws / 2 - 2 - a.Lf : S.x + tws / 2 + 2;
  const double y0 = S.y - a.Hf / 2;
  AcDbObjectId id;
  MakePlate(AcGePoint3d(x0, y0, 0), a.t, a.Lf, a.Hf, fimB ? KvObject::Direita : KvObject::Esquerda,
            id, L"VISTA-CHAPA", 0);
  if (id.isNull()) return;
  // The id is handed over before the plate is reopened, so a failure below still leaves the caller
  // with the drawn plate.
  fin = id;

  // A plate that cannot be opened again is left undrilled, unclipped and unlisted; one that
  // only reads (a locked layer) is listed.
  KvObject* o = nullptr;
  if (acdbOpenObject(o, id, AcDb::kForRead) != Acad::eOk || o == nullptr) return;
  AcGePoint3d LT, LB, RT, RB;
  o->GetLimitPointsOfFaces(LT, LB, RT, RB);
  // Weight and paint area are read before the drilling and clipping, so neither changes the values
  // that are listed.
  const double peso = o->getPeso(), area = o->getAreaPintura();
  o->close();
  if (acdbOpenObject(o, id, AcDb::kForWrite) == Acad::eOk && o != nullptr) {
    const int furo = Inteiro(G, 6) + a.d;
    // Both ends measure the columns from the plate's free end, where the beam's end stands g
    // short of the web: the mirror of end A's plate, whose z runs from that end.
    const double z = a.e;
    const bool segundo = fimB ? a.c2 == 1 : a.o == 0;
    // Starts from the beam's own top row and goes down by the plate's pitch, which keeps the
    // plate's rows level with the holes in the web.
    double yf = y;
    for (int i = 0; i < a.filas(); ++i) {
      // Running from x0 - t to x0 + t covers the plate's thickness on whichever side of x0 it
      // lies, so both orientations use the same start.
      o->FurarSecao(AcGePoint3d(x0 - a.t, yf, z), AcGeVector2d(2 * a.t, 0), furo, 0, 0, 0, 0, 0);
      if (segundo)
        o->FurarSecao(AcGePoint3d(x0 - a.t, yf, z + a.p), AcGeVector2d(2 * a.t, 0), furo, 0, 0, 0,
                      0, 0);
      yf -= a.p;
    }
    o->close();
  }
  // The corners are read again after the drilling, and the two next to the support's web are cut:
  // the left ones at end A, the right ones at end B.
  if (acdbOpenObject(o, id, AcDb::kForWrite) == Acad::eOk && o != nullptr) {
    o->GetLimitPointsOfFaces(LT, LB, RT, RB);
    if (fimB) {
      corta(o, RB, -1, 1);
      corta(o, RT, -1, -1);
    } else {
      corta(o, LB, 1, 1);
      corta(o, LT, 1, -1);
    }
    o->close();
  }

  AcGePoint3d sLT, sLB, sRT, sRB;
  // The symbol needs the support's corners to place itself, so it is skipped when the support is
  // null or cannot be opened.
  if (weld == 1 && cantos(support, sLT, sLB, sRT, sRB)) {
    AcGeIntArray opcoes;
    opcoes.append(kSoldaContorno);
    // Placed on the support's edge at the plate's side, one flange thickness below the top.
    const AcGePoint3d P(fimB ? sLT.x : sRT.x, sLT.y - tfs, 0);
    DrawWeldSymbol(P, FinWeldSize(tws, a.t), dimscale(), nullptr, opcoes, fimB ? -1 : 1);
  }

  // Even flags stop here, before a mark is requested, so the plate stays drawn but unmarked and
  // unlisted.
  if (flags % 2 == 0) return;
  wchar_t marca[64] = L"";
  if (KvArxGetNextMarca(marca) == 0) return;
  // The mark sits at mid height of the edge away from the web, with its second point 150 further
  // out.
  const AcGePoint3d M = fimB ? LB + (LT - LB) / 2 : RB + (RT - RB) / 2;
  AcDbObjectId marcaId;
  KvArxAddMarca(M, M + AcGeVector3d(fimB ? -150 : 150, 0, 0), marca, marcaId);
  // End A's plate counts twice when both ends share a sub-list, because end B then draws none of
  // its own. The fimB test has to come first, since end B passes a null F.
  const int q = (!fimB && TextoInteiro(F, 6) % 2 == 0) ? 2 : 1;
  const std::wstring dimensoes = RealComoTexto(a.t, 2) + L"x" + RealComoTexto(a.Hf, 2);
  // Length and unit weight go in for one plate, while total weight and area are multiplied by q:
  // two plates of 3.5 are listed with a total of 7.
  Linha row(marca, q, L"Ch", dimensoes.c_str(), L"ACO", a.Lf, peso, q * peso, q * area, L"obs");
  AcDbSoftPointerId ponteiro(marcaId);
  if (!marcaId.isNull()) row.AddObjId(ponteiro);
  KvArxAddToLista(row);
}

}  // namespace

void DrawFinPlateEndA(AcGePoint3d Q, resbuf* E, resbuf* G, double y, AcDbObjectId support,
                      AcDbObjectId& fin, resbuf* F, int flags, int dimension) {
  aleta(Q, E, G, y, support, fin, F, flags, dimension, false);
}

// Has no profile list to pass on, so its plate is listed with a quantity of one.
void DrawFinPlateEndB(AcGePoint3d Q, resbuf* E, resbuf* G, double y, AcDbObjectId support,
                      AcDbObjectId& fin, int flags, int dimension) {
  aleta(Q, E, G, y, support, fin, nullptr, flags, dimension, true);
}

void DrawFinPlateDetail(AcGePoint3d P, resbuf* E, resbuf* G, AcDbObjectId fin) {
  KvAleta a;
  if (!FinPlateSizes(E, G, a)) return;
  const AcDbObjectId id = copiaLigada(P, a.t, a.Lf, a.Hf, fin);
  KvObject* o = nullptr;
  if (id.isNull() || acdbOpenObject(o, id, AcDb::kForWrite) != Acad::eOk || o == nullptr) return;
  AcGePoint3d LT, LB, RT, RB;
  o->GetLimitPointsOfFaces(LT, LB, RT, RB);
  // The detail shows the plate as it stands at end B, so the right corners are the clipped ones
  // for plates from either end.
  corta(o, RB, -1, 1);
  corta(o, RT, -1, -1);
  o->close();

  // Read only after the copy has been clipped and closed, as furosDe opens it again.
  const std::vector<AcGeVector3d> furos = furosDe(id);
  if (!furos.empty()) {
    // Finds the top row and the column nearest the left edge, whatever order the holes are stored
    // in. Both are offsets, so LB is added to place them on the sheet.
    double yT = furos[0].y, zL = furos[0].z;
    for (const AcGeVector3d& f : furos) {
      yT = std::max(yT, f.y);
      zL = std::min(zL, f.z);
    }
    // o = 0 means two columns, so the bolts are halved to get the rows: 6 bolts make 3.
    const int filas = a.o == 0 ? a.n / 2 : a.n;
    const double yL = cadeia(LT.x, LT.y, LB.y, LB.y + yT, filas, a.p, -1);
    cota(LT, LB, AcGePoint3d(LB.x - 250, LB.y, 0));
    const double xc = LB.x + zL;
    const AcGePoint3d linha(LB.x, LB.y - 150, 0);
    cota(LB, AcGePoint3d(xc, LB.y, 0), linha);
    // Follows the last column, so the closing dimension to the right edge starts at the second one
    // when it exists.
    double ultima = xc;
    if (a.o == 0) {
      cota(AcGePoint3d(xc, yL - a.d, 0), AcGePoint3d(xc + a.p, yL - a.d, 0), linha);
      ultima = xc + a.p;
    }
    cota(AcGePoint3d(ultima, LB.y, 0), RB, linha);
    AddLinkedAxis(nullptr, AcGePoint3d(xc, LB.y + yT, 0), AcGePoint3d(xc, LT.y + 260, 0));
    chamadaFuro(xc, LT.y + 250, Inteiro(G, 6) + a.d);
  } else {
    // Without holes only the overall height remains of the vertical dimensions.
    cota(LT, LB, AcGePoint3d(LB.x - 250, LB.y, 0));
  }
  cota(LB, RB, AcGePoint3d(LB.x, LB.y - 250, 0));
  rotulo(LT, a.Lf, E);
  // These two dimensions give the legs of the clipped corner, kClip each way.
  cota(RT, AcGePoint3d(RT.x, RT.y - kClip, RT.z), AcGePoint3d(RT.x + 100, RT.y, 0));
  cota(RT, AcGePoint3d(RT.x - kClip, RT.y, RT.z), AcGePoint3d(RT.x, RT.y + 100, 0));
}

void DrawSplicePlateDetail(AcGePoint3d P, resbuf* E, resbuf* G, AcDbObjectId plate) {
  KvChapa* c = nullptr;
  if (plate.isNull() || acdbOpenObject(c, plate, AcDb::kForRead) != Acad::eOk || c == nullptr)
    return;
  // The size comes from the drawn plate itself, which is closed again before the copy is made and
  // linked to it.
  double t = 0, Wp = 0;
  c->espessura(t);
  c->Comprimento(Wp);
  const double Hp = c->largura();
  c->close();
  const AcDbObjectId id = copiaLigada(P, t, Wp, Hp, plate);
  AcGePoint3d LT, LB, RT, RB;
  if (!cantos(id, LT, LB, RT, RB)) return;
  const KvEmenda s = SplicePlateSizes(E);
  const int k = Inteiro(G, 6);
  const std::vector<AcGeVector3d> furos = furosDe(id);
  // Hole positions are floating point, so holes count as one column when their z differs by less
  // than this.
  constexpr double kTol = 0.01;

  // The highest hole of the column at z.
  auto topoEm = [&furos](double z) {
    // Heights count up from the bottom edge, so 0 is a harmless start for the maximum and the
    // result when no hole matches.
    double y = 0;
    for (const AcGeVector3d& f : furos)
      if (std::fabs(f.z - z) < kTol) y = std::max(y, f.y);
    return y;
  };
  if (!furos.empty()) {
    // The smallest z marks the outer column of the group on the left, which is dimensioned with
    // the B values of the splice sizes.
    double z1 = furos[0].z;
    for (const AcGeVector3d& f : furos) z1 = std::min(z1, f.z);
    const double y1 = topoEm(z1);
    const int filas = s.oB == 0 ? s.nB / 2 : s.nB;
    const double yL = cadeia(LT.x, LT.y, LB.y, LB.y + y1, filas, s.pB, -1);
    cota(LT, LB, AcGePoint3d(LB.x - 250, LB.y, 0));
    const double xc = LB.x + z1;
    const AcGePoint3d linha(LB.x, LB.y - 150, 0);
    cota(LB, AcGePoint3d(xc, LB.y, 0), linha);
    if (s.oB == 0) cota(AcGePoint3d(xc, yL - s.dB, 0), AcGePoint3d(xc + s.pB, yL - s.dB, 0), linha);
    AddLinkedAxis(nullptr, AcGePoint3d(xc, LB.y + y1, 0), AcGePoint3d(xc, LT.y + 260, 0));
    chamadaFuro(xc, LT.y + 250, k + s.dB);
  } else {
    cota(LT, LB, AcGePoint3d(LB.x - 250, LB.y, 0));
  }
  cota(LB, RB, AcGePoint3d(LB.x, LB.y - 250, 0));
  rotulo(LT, Wp, E);

  // A welded splice has just the left group, so the work ends here. The empty test also protects
  // the read of the first hole below.
  if (s.soldada || furos.empty()) return;
  // The largest z marks the outer column of the right group, which uses the A values and is
  // dimensioned from the right edge.
  double z2 = furos[0].z;
  for (const AcGeVector3d& f : furos) z2 = std::max(z2, f.z);
  const double y2 = topoEm(z2);
  const int filas = s.oA == 0 ? s.nA / 2 : s.nA;
  const double yA = cadeia(RT.x, RT.y, RB.y, RB.y + y2, filas, s.pA, 1);
  const double xa = LB.x + z2;
  const AcGePoint3d linha(RB.x, RB.y - 150, 0);
  cota(RB, AcGePoint3d(xa, RB.y, 0), linha);
  // The second column of this group lies towards the middle of the plate, so the pitch is
  // subtracted here where the left group adds it.
  if (s.oA == 0) cota(AcGePoint3d(xa, yA - s.dA, 0), AcGePoint3d(xa - s.pA, yA - s.dA, 0), linha);
  AddLinkedAxis(nullptr, AcGePoint3d(xa, LB.y + y2, 0), AcGePoint3d(xa, RT.y + 160, 0));
  chamadaFuro(xa, RT.y + 150, k + s.dA);
}
