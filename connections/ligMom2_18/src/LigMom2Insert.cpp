// The insertion of the moment connection: the picks, the end plate, the column's
// reinforcements and stiffeners, the holes through the column, the beam trimmed or moved to
// the plate, then the detail and the bill of materials.
#include <algorithm>
#include <cmath>
#include <cwchar>
#include <string>

#include "KV__MaterialList18/KvListaInterface.h"
#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/drawing/KvUsrLayer.h"
#include "KvObjects18/members/KvChapa.h"
#include "KvObjects18/utils/KvDimScale.h"
#include "LigMom2.h"
#include "LigMom2Detail.h"
#include "LigMom2Layout.h"
#include "base/KvConnStyles.h"
#include "common/members/KvConnGeometry.h"
#include "common/members/KvConnInsertion.h"
#include "db/AcDbObject.h"
#include "ge/AcGeMatrix3d.h"

namespace {

// Both globals live across commands and belong together: the counter numbers the marks for the
// list, so ResetMom2Lista clears the two at once.
CCountMarca gCounter;
KvConnListState gLista;

// The values index rows here and the step table in Mom2MarkEnd, so the order must be the same in
// both.
enum Row { kEndPlateRow, kStiffenerRow, kReinforcementRow };

// A plate built, drilled and put on the plate layer; its row filled from it when row is
// given. A plate the drawing refuses is deleted.
AcDbObjectId buildPlate(const Mom2Plate& spec, KvConnBomRow* row) {
  AcGePoint3d start = spec.start;
  auto* plate = new KvChapa(start, KvObject::Secao, spec.largura, spec.espessura, spec.length, 0.0,
                            spec.viewAngle);
  AcDbObjectId id;
  if (append(plate, id) == 0) {
    delete plate;
    return AcDbObjectId::kNull;
  }
  // The holes are cut while the plate is still open for write, and before its data is read for the
  // row.
  for (const Mom2Hole& hole : spec.holes)
    plate->FurarSecao(hole.point, hole.dir, Mom2Params().diametro, 0, 0, 0, 0, 0);
  if (row != nullptr) {
    plate->getDimensoes(row->dimensoes);
    plate->getPerfil(row->perfil);
    row->material[0] = L'\0';
    // This is a default anchor; InsertMom2Connection replaces it for the stiffeners and the
    // reinforcements.
    row->anchor = spec.start;
    row->comprimento = spec.length;
    row->pesoUnitario = plate->getPeso();
    row->area = plate->getAreaPintura();
  }
  wchar_t layer[64] = L"VISTA-CHAPA";
  plate->setLayer(KvLayerToUsr(layer));
  plate->close();
  return id;
}

double annotationScale() {
  ACHAR name[kConnDimStyleNameSize] = L"";
  GetPluginDimStyle(name, kConnDimStyleNameSize);
  return KvConnAnnotationScale(name);
}

void AskForDetail(MemberSectionData* beam, MemberSectionData* column, AcDbObjectId endPlate,
                  AcArray<AcDbObjectId> ids) {
  AcGePoint3d point;
  const std::wstring dcl = std::wstring(Mom2Prefix()) + L"ligmom2\\simnao.dcl";
  // Any answer but 1 skips the detail, and the caller goes on to the list regardless.
  if (KvConnAskDetail(dcl.c_str(), point) == 1) DrawMom2Detail(point, beam, column, endPlate, ids);
}

void InsertMom2Bom(KvConnBomRow rows[3]) {
  // A row with quantity 0 is passed as null, so the reinforcements drop out when nervura is 0
  // while the other rows keep their places.
  auto listed = [&](int i) { return rows[i].quantidade > 0 ? &rows[i] : nullptr; };
  KvConnListRows(gLista, gCounter, {listed(0), listed(1), listed(2)});
}

}  // namespace

void ResetMom2Lista() {
  gLista.reset();
  gCounter.Reset();
}

int ConnectToLista() { return KvConnConnectLista(gLista, gCounter); }

// Returns 1 when finished or when the user cancels a prompt, and 0 when the pick is refused or no
// connection point is found. No plate has been drawn at any of those early exits.
int InsertMom2Connection() {
  const Mom2Parameters& p = Mom2Params();
  MemberSectionData column, beam;
  const KvConnPick picked = PickColumnAndBeam(column, beam);
  if (picked == kPickCancelled) return 1;
  if (picked == kPickRefused) return 0;
  for (const AcDbObjectId& id : {beam.id, column.id})
    if (IsMemberProjeto(id) == 1) ClearMemberProjeto(id);

  // When the beam meets two column faces the point is found without asking; otherwise the user has
  // to pick it on the column.
  const int automatic = BeamMeetsColumnFaces(column.id, beam.id) == 2 ? 1 : 0;
  AcGePoint3d pickedPoint;
  if (!automatic &&
      KvConnGetPoint(L"\nIndique o ponto de insercao no Pilar:", pickedPoint) != RTNORM)
    return 1;
  AcGePoint3d P;
  int K = 1;
  double A = 0.0;
  if (ConnectionPointAndSide(column, beam, automatic, pickedPoint, p.t, P, K, A) == 0) return 0;

  const Mom2Layout layout = LayoutMom2(P, A, K, column, beam, p);
  KvConnBomRow rows[3];
  // Quantities are set by hand, not counted from the plates built below, so a change to the layout
  // has to be repeated here.
  rows[kEndPlateRow].quantidade = 1;
  rows[kStiffenerRow].quantidade = 4;
  rows[kReinforcementRow].quantidade = p.nervura != 0 ? 4 : 0;
  const AcDbObjectId endPlate = buildPlate(layout.endPlate, &rows[kEndPlateRow]);
  AcArray<AcDbObjectId> ids(0, 8);
  for (std::size_t i = 0; i < layout.reinforcements.size(); ++i) {
    // One plate is enough to fill the row, as both reinforcements have the same sizes; the second
    // one is used.
    KvConnBomRow* row = i == 1 ? &rows[kReinforcementRow] : nullptr;
    ids.append(buildPlate(layout.reinforcements[i], row));
  }
  if (!layout.reinforcements.empty())
    rows[kReinforcementRow].anchor = layout.reinforcements[0].start;
  // Inserting in front gives the order stiffener, stiffener, reinforcement, reinforcement, which
  // DrawMom2MemberViews reads by index. A refused plate leaves a null id, so the positions hold.
  ids.insertAt(0, buildPlate(layout.stiffeners[0], nullptr));
  ids.insertAt(1, buildPlate(layout.stiffeners[1], &rows[kStiffenerRow]));
  // This has to follow buildPlate, which writes the plate's start into the anchor.
  rows[kStiffenerRow].anchor = layout.stiffenerAnchor;
  KvConnDrillMember(column, layout.columnHoles, p.diametro);
  // The beam is fitted and the column drilled before the detail, because its views are copied from
  // the members as they then stand.
  KvConnFitBeamToPlate(beam, column, automatic, K, P);

  const double S = annotationScale();
  // The mark ends are worked out once the anchors are final.
  for (int r = 0; r < 3; ++r) rows[r].markEnd = Mom2MarkEnd(r, K, rows[r].anchor, S);
  AskForDetail(&beam, &column, endPlate, ids);
  if (Mom2GenerateList() != 0) InsertMom2Bom(rows);
  return 1;
}
