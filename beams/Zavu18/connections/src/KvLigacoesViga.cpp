// The end-connection step of the beam sheet: the sub-list of each end, the drawers of its type,
// where their details go, and the finishing of the pieces they return.
#include "Zavu18/connections/KvLigacoesViga.h"

#include "Zavu18/connections/KvDetalhesLigacao.h"
#include "Zavu18/connections/KvFechoLigacao.h"
#include "Zavu18/connections/KvLigacaoMesa.h"
#include "Zavu18/description/KvDescricaoViga.h"
#include "Zavu18/sections/KvSecaoViga.h"
#include "db/AcDbEntity.h"
#include "ge/AcGeMatrix3d.h"

// Draws the connections at both ends of a beam sheet, end A before end B. DrawEndConnections
// chooses the sub-list of each end, and extremoA and extremoB reduce its type by the modulus held
// in s.G and call the routine for that type; a zero modulus gives -1, which matches no case.
// KvFolhaViga carries the beam, its second view, the lists and the bolt rows through them all. The
// elevation drawer runs first in each routine, because the ids and heights it returns feed the
// section, detail and plan drawers after it.
int EndConnectionType(resbuf* endList, int modulus) {
  if (modulus == 0) return -1;
  return Inteiro(endList, 12) % modulus;
}

// Scales the piece by f along x only, then has the beam link it. A null id or a piece that will
// not open is skipped, and then no link is made either.
void ScaleAndLink(KvObject* beam, AcDbObjectId id, double f) {
  if (id.isNull()) return;
  KvObject* piece = nullptr;
  if (acdbOpenObject(piece, id, AcDb::kForWrite) != Acad::eOk || piece == nullptr) return;
  piece->ObjectScale(f, 1, 1);
  // The piece is closed before the beam links it, so that it is no longer held open for writing at
  // that point.
  piece->close();
  if (beam != nullptr) beam->LinkPos(id);
}

// Accepts a null id, so callers can pass on the ids of pieces that a drawer did not make.
void TranslateBy(AcDbObjectId id, const AcGeVector3d& D) {
  if (id.isNull()) return;
  AcDbEntity* e = nullptr;
  if (acdbOpenObject(e, id, AcDb::kForWrite) != Acad::eOk || e == nullptr) return;
  e->transformBy(AcGeMatrix3d::translation(D));
  e->close();
}

// Adding half the width keeps a clear 800 between the beam's end and the section: B = 100 puts the
// centre 850 from BR.
AcGePoint3d BeamSectionRight(const KvFolhaViga& s) {
  return AcGePoint3d(s.BR.x + s.B / 2 + 800, s.BR.y + s.H / 2, s.BR.z);
}

AcGePoint3d BeamSectionLeft(const KvFolhaViga& s) {
  return AcGePoint3d(s.BL.x - (s.B / 2 + 800), s.BL.y + s.H / 2, s.BL.z);
}

// Height depends on the kind. With Ls - T = 30, Hs = 300 and a beam 200 high in the view, kind 1
// gives 30 + 150 = 180 above the base corner, kinds 3 and 4 give 30, and the others give 30 + 200
// - 150 = 80.
AcGePoint3d SupportSectionPoint(const KvFolhaViga& s, resbuf* E, bool endB) {
  const double Hs = TextoReal(E, 0), Bs = TextoReal(E, 1), Ls = TextoReal(E, 4);
  const double T = TextoReal(s.F, 1);
  const AcGePoint3d& base = endB ? s.BR : s.BL;
  double y = base.y + (Ls - T);
  if (s.kind == 1)
    y += Hs / 2;
  else if (s.kind != 3 && s.kind != 4)
    y += (s.TL.y - s.BL.y) - Hs / 2;
  const double x = endB ? base.x + Bs / 2 + 800 : base.x - (Bs / 2 + 800);
  return AcGePoint3d(x, y, base.z);
}

namespace {

struct Apoio {
  double Hs, Bs, tfs, tws;
};

Apoio apoio(resbuf* E) {
  return {TextoReal(E, 0), TextoReal(E, 1), TextoReal(E, 2), TextoReal(E, 3)};
}

// Draws the beam's section and hands its id back, because the face view and cleat drawers take it
// as an argument.
AcDbObjectId secao(KvFolhaViga& s, const AcGePoint3d& onde, int modo) {
  AcDbObjectId id;
  DrawBeamSection(onde, s.F, id, s.kind, s.G, modo);
  return id;
}

// End A of types 3 and 4, the same in both layouts.
void tipo3A(KvFolhaViga& s, resbuf* E) {
  // y, pa and wa are outputs of the elevation drawer that the fin plate and plan drawers read, so
  // that call cannot be moved down.
  double y = 0, wa = 0;
  AcDbObjectId pa;
  DrawSplicePlateEndA(E, s.beam, s.G, s.F, y, pa, wa, s.flags, s.bolts);
  // Without the second view the elevation is all that this end gets.
  if (!s.segundaVista) return;
  const Apoio a = apoio(E);
  const AcGePoint3d QA = SupportSectionPoint(s, E, false);
  AcDbObjectId sup, fin;
  DrawWeldedISection(QA, a.Hs, a.Bs, a.tfs, a.tws, sup, 1);
  DrawFinPlateEndA(QA, E, s.G, y, sup, fin, s.F, s.flags, 1);
  DrawSplicePlatesPlanEndA(pa, s.view2, s.G, wa, s.F);
  DrawFinPlateDetail(AcGePoint3d(s.BL.x, s.BL.y - 2000, 0), E, s.G, fin);
  DrawSplicePlateDetail(AcGePoint3d(s.BL.x, s.BL.y - 3000, 0), E, s.G, pa);
}

// w comes back as the height of the top bolt row and goes on to the fin plate, whose holes then
// start at the same height as those in the beam's web.
void tipo4A(KvFolhaViga& s, resbuf* E) {
  double w = 0;
  DrawBeamWebBoltsEndA(E, s.G, s.beam, s.F, s.e, s.e / 2, w, s.view2, s.flags, s.bolts);
  if (!s.segundaVista) return;
  const Apoio a = apoio(E);
  const AcGePoint3d QA = SupportSectionPoint(s, E, false);
  AcDbObjectId sup, fin;
  DrawWeldedISection(QA, a.Hs, a.Bs, a.tfs, a.tws, sup, 1);
  DrawFinPlateEndA(QA, E, s.G, w, sup, fin, s.F, s.flags, 1);
  DrawFinPlateDetail(AcGePoint3d(s.BL.x, s.BL.y - 1500 - s.H, 0), E, s.G, fin);
}

// End B of type 3: the splice plate moves with the end whatever the second view; the plan
// pieces only exist with it.
void tipo3B(KvFolhaViga& s, resbuf* E, bool propria) {
  double y = 0, wb = 0;
  AcDbObjectId pb;
  DrawSplicePlateEndB(E, s.beam, s.G, s.F, y, pb, wb, s.D, s.flags, s.bolts);
  // Collects the plan pieces so that they can be moved together at the end; it stays empty without
  // the second view.
  AcDbObjectIdArray ids;
  if (s.segundaVista) {
    if (propria) {
      const Apoio a = apoio(E);
      const AcGePoint3d QB = SupportSectionPoint(s, E, true);
      AcDbObjectId sup, fin;
      DrawWeldedISection(QB, a.Hs, a.Bs, a.tfs, a.tws, sup, 1);
      DrawFinPlateEndB(QB, E, s.G, y, sup, fin, s.flags, 1);
      DrawSplicePlatesPlanEndB(pb, s.view2, s.G, wb, ids, s.F);
      DrawFinPlateDetail(AcGePoint3d(s.BR.x, s.BL.y - 2000, 0), E, s.G, fin);
      DrawSplicePlateDetail(AcGePoint3d(s.BR.x, s.BL.y - 3000, 0), E, s.G, pb);
    } else {
      DrawSplicePlatesPlanEndB(pb, s.view2, s.G, wb, ids, s.F);
    }
  }
  // The plate is moved last, after the plan and detail drawers have used it in its original place.
  TranslateBy(pb, s.D);
  for (int i = 0; i < ids.length(); ++i) TranslateBy(ids[i], s.D);
}

// Types 1 and 5 at end A; every plate is scaled and linked, whatever the layout.
void placaA(KvFolhaViga& s, resbuf* E, bool estendida, bool propria) {
  // The end plate's id ties the steps together: it is scaled and linked first, then given to the
  // face view, the fabrication detail and the bottom view.
  AcDbObjectId a;
  if (estendida)
    DrawExtendedEndPlateA(E, s.G, s.beam, s.F, a, s.flags, s.bolts);
  else
    DrawEndPlateA(E, s.G, s.beam, s.F, a, s.flags, s.bolts);
  ScaleAndLink(s.beam, a, s.f);
  if (!s.segundaVista) return;
  // With its own sub-list end A shows its section mirrored on the left; with a shared one the
  // single section goes to the right and serves both ends.
  const AcGePoint3d onde = propria ? BeamSectionLeft(s) : BeamSectionRight(s);
  const AcDbObjectId sec = secao(s, onde, propria ? kSecaoEspelhada : kSecaoSimples);
  DrawEndPlateFaceView(onde, s.beam, s.F, E, s.G, a, sec, 1);
  DrawEndPlateFabrication(AcGePoint3d(s.BL.x, s.BR.y - (estendida ? 2000 : 1700), 0), a, E, s.G,
                          s.F);
  AcDbObjectId c;
  DrawEndPlateBottomViewA(a, s.view2, E, s.F, c, s.G);
}

// With a shared sub-list it leaves out the section, face view and fabrication detail, which placaA
// has already drawn, and keeps the elevation plate and the bottom view.
void placaB(KvFolhaViga& s, resbuf* E, bool estendida, bool propria) {
  AcDbObjectId b;
  if (estendida)
    DrawExtendedEndPlateB(E, s.G, s.beam, s.F, b, s.flags, s.bolts, propria ? 1 : 0);
  else
    DrawEndPlateB(E, s.G, s.beam, s.F, b, s.flags, s.bolts, propria ? 1 : 0);
  ScaleAndLink(s.beam, b, s.f);
  if (!s.segundaVista) return;
  AcDbObjectId d;
  if (propria) {
    const AcGePoint3d SR = BeamSectionRight(s);
    const AcDbObjectId sec = secao(s, SR, kSecaoSimples);
    DrawEndPlateFaceView(SR, s.beam, s.F, E, s.G, b, sec, 1);
    DrawEndPlateFabrication(AcGePoint3d(s.BR.x, s.BR.y - (estendida ? 2000 : 1700), 0), b, E, s.G,
                            s.F);
    DrawEndPlateBottomViewB(b, s.view2, E, s.F, d, s.D, s.G, 1);
  } else {
    // The drawer receives a zero shift in this case, while the returned piece is still moved by
    // s.D below.
    DrawEndPlateBottomViewB(b, s.view2, E, s.F, d, AcGeVector3d(0, 0, 0), s.G, 0);
  }
  TranslateBy(d, s.D);
}

// The angles of end A are built from s.g1 and those of end B from s.g2; unlike end plates, they
// are not passed through ScaleAndLink.
void cantoneirasA(KvFolhaViga& s, resbuf* E, bool propria) {
  AcDbObjectId a;
  DrawCleatAnglesEndA(E, s.g1, s.G, s.beam, s.F, a, s.flags, s.bolts);
  if (!s.segundaVista) return;
  const AcGePoint3d onde = propria ? BeamSectionLeft(s) : BeamSectionRight(s);
  const AcDbObjectId sec = secao(s, onde, propria ? kSecaoEspelhada : kSecaoSimples);
  DrawCleatAnglesSection(onde, s.beam, s.F, E, s.G, s.g1, a, sec, 1);
  DrawCleatAngleDetail(AcGePoint3d(s.BL.x, s.BR.y - 1700, 0), a, E, s.G, s.g1);
  DrawCleatAnglesPlanEndA(a, s.view2, E, s.G, s.g1, s.F);
}

void cantoneirasB(KvFolhaViga& s, resbuf* E, bool propria) {
  AcDbObjectId b;
  // The drawers receive the real shift only when the end has its own sub-list; otherwise they work
  // with zero.
  const AcGeVector3d desloca = propria ? s.D : AcGeVector3d(0, 0, 0);
  DrawCleatAnglesEndB(E, s.g2, s.G, s.beam, s.F, b, desloca, s.flags, s.bolts, propria ? 1 : 0);
  // The link is made here for end B, and only if the drawer returned a piece.
  if (!b.isNull()) s.beam->LinkPos(b);
  if (!s.segundaVista) return;
  if (propria) {
    const AcGePoint3d SR = BeamSectionRight(s);
    const AcDbObjectId sec = secao(s, SR, kSecaoSimples);
    DrawCleatAnglesSection(SR, s.beam, s.F, E, s.G, s.g2, b, sec, 1);
    DrawCleatAngleDetail(AcGePoint3d(s.BR.x - 300, s.BR.y - 1700, 0), b, E, s.G, s.g2);
  }
  AcDbObjectId p1, p2;
  DrawCleatAnglesPlanEndB(b, s.view2, E, s.G, s.g2, s.F, p1, p2, desloca, propria ? 1 : 0);
  // For kinds 2 and 7 the first plan piece stays where it was drawn; the second one moves for
  // every kind.
  if (s.kind != 2 && s.kind != 7) TranslateBy(p1, s.D);
  TranslateBy(p2, s.D);
}

void tipo4B(KvFolhaViga& s, resbuf* E, bool propria) {
  double w = 0;
  DrawBeamWebBoltsEndB(E, s.G, s.beam, s.F, s.e, s.e / 2, w, s.view2, s.flags, s.bolts,
                       propria ? 1 : 0);
  // With a shared sub-list the web is still drilled and the bolts listed, but the support section
  // and fin plate are left to end A.
  if (!propria || !s.segundaVista) return;
  const Apoio a = apoio(E);
  const AcGePoint3d QB = SupportSectionPoint(s, E, true);
  AcDbObjectId sup, fin;
  DrawWeldedISection(QB, a.Hs, a.Bs, a.tfs, a.tws, sup, 1);
  DrawFinPlateEndB(QB, E, s.G, w, sup, fin, s.flags, 1);
  DrawFinPlateDetail(AcGePoint3d(s.BR.x - 250, s.BR.y - 1500 - s.H, 0), E, s.G, fin);
}

// End A, then end B; with one sub-list for both the section is the right one and end B's
// drawers leave out what end A showed.
void extremoA(KvFolhaViga& s, resbuf* E, bool propria) {
  switch (EndConnectionType(E, Inteiro(s.G, 0))) {
    case 0:
      cantoneirasA(s, E, propria);
      break;
    case 1:
      placaA(s, E, false, propria);
      break;
    case 2:
      DrawFlangeBoltingStart(E, s.G, s.beam, s.F, s.view2, s.flags, s.bolts);
      break;
    case 3:
      tipo3A(s, E);
      break;
    case 4:
      tipo4A(s, E);
      break;
    case 5:
      placaA(s, E, true, propria);
      break;
    case 6:
      // Type 6 has no pieces of its own and shows just the beam's section.
      if (s.segundaVista)
        secao(s, propria ? BeamSectionLeft(s) : BeamSectionRight(s),
              propria ? kSecaoEspelhada : kSecaoSimples);
      break;
    default:
      break;
  }
}

// Mirrors extremoA for the other end. propria becomes the annotate argument, so a shared sub-list
// does not repeat end A's annotation.
void extremoB(KvFolhaViga& s, resbuf* E, bool propria) {
  switch (EndConnectionType(E, Inteiro(s.G, 0))) {
    case 0:
      cantoneirasB(s, E, propria);
      break;
    case 1:
      placaB(s, E, false, propria);
      break;
    case 2:
      DrawFlangeBoltingEnd(E, s.G, s.beam, s.F, s.view2, s.flags, s.bolts, propria ? 1 : 0);
      break;
    case 3:
      tipo3B(s, E, propria);
      break;
    case 4:
      tipo4B(s, E, propria);
      break;
    case 5:
      placaB(s, E, true, propria);
      break;
    case 6:
      if (propria && s.segundaVista) secao(s, BeamSectionRight(s), kSecaoSimples);
      break;
    default:
      break;
  }
}

}  // namespace

void DrawEndConnections(KvFolhaViga& s) {
  // An even item 6 means that both ends share sub-list 7; an odd one gives end A sub-list 8 and
  // end B sub-list 9. The fin plate's quantity in the material list follows the same parity.
  if (TextoInteiro(s.F, 6) % 2 == 0) {
    resbuf* E = Lista(s.F, 7);
    extremoA(s, E, false);
    extremoB(s, E, false);
    return;
  }
  extremoA(s, Lista(s.F, 8), true);
  extremoB(s, Lista(s.F, 9), true);
}
