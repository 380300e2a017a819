// The moment connection's detail: the dimension style and scale, the sizes, the fabrication
// plate with its marks, the front view and the reinforcement and stiffener plates. The member
// views are in LigMom2DetailViews.cpp.
#include "LigMom2Detail.h"

#include <cwchar>
#include <string>

#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/drawing/KvUsrLayer.h"
#include "KvObjects18/members/KvChapa.h"
#include "KvObjects18/utils/KvDimScale.h"
#include "base/KvConnStyles.h"
#include "common/members/KvConnGeometry.h"
#include "common/members/KvConnMarks.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbLine.h"
#include "db/AcDbSymbolTable.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGeVector2d.h"
#include "win/Environment.h"

namespace {

// The style the dimensions carry (null when the configured name is absent) and the scale.
struct DetailStyle {
  AcDbObjectId id;
  double s = 1.0;
};

// The configured record, else "ISO-25"; false when the drawing has neither (nothing drawn).
bool detailStyle(const ACHAR* name, DetailStyle& out) {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (db == nullptr) return false;
  AcDbDimStyleTable* table = nullptr;
  if (db->getDimStyleTable(table, AcDb::kForRead) != Acad::eOk) return false;
  // A missing configured style is not a failure: the id stays null for the dimensions, while the
  // scale can still come from the fallback record opened below.
  if (table->getAt(name, out.id) != Acad::eOk) out.id = AcDbObjectId::kNull;
  auto open = [&](const ACHAR* recordName, AcDbDimStyleTableRecord*& record) {
    AcDbObjectId id;
    return table->getAt(recordName, id) == Acad::eOk &&
           acdbOpenObject(record, id, AcDb::kForRead) == Acad::eOk;
  };
  AcDbDimStyleTableRecord* record = nullptr;
  // The fallback is tried only when the configured record cannot be opened. The table is open by
  // now, so this early return has to close it, as the normal end does.
  if (!open(name, record) && !open(kConnFallbackDimStyle, record)) {
    table->close();
    return false;
  }
  // For the "current" style name the scale comes from the database's own DIMSCALE value, not from
  // the record. The record must still open, because the function succeeds only with one in hand.
  const double dimscale =
      std::wcscmp(name, kConnCurrentDimStyle) == 0 ? db->dimscale() : record->dimscale();
  out.s = kvAdjustDimScale(dimscale);
  record->close();
  table->close();
  return true;
}

// The name is copied to a local buffer before KvLayerToUsr gets it. wcsncpy writes no terminator
// when the source fills the count, hence the explicit one in the last element; longer names are
// cut to 63 characters. The entity must be open for write.
void toLayer(AcDbEntity* entity, const ACHAR* logical) {
  wchar_t name[64];
  std::wcsncpy(name, logical, 63);
  name[63] = L'\0';
  entity->setLayer(KvLayerToUsr(name), Adesk::kTrue, false);
}

// u runs along X and v along Y from o, with o's Z kept, so the detail stays in the plane of its
// insertion point.
AcGePoint3d at(const AcGePoint3d& o, double u, double v) {
  return AcGePoint3d(o.x + u, o.y + v, o.z);
}

// The af3 steps and the middle gap between the inner rows, at origin o.
void innerRowDims(KvConnDimTable& t, const Mom2DetailSizes& d) {
  // Both groups step towards the middle, down from r3 and up from r2, and the last dimension
  // closes what is left between them. With n = 3 that is two steps from each side and then the
  // gap; with n = 1 the loop adds nothing and the gap is simply r3 to r2.
  const double c3 = d.c[2], r2 = d.r[1], r3 = d.r[2];
  for (int k = 1; k < d.n; ++k) {
    t.vertical(c3, r3 - (k - 1) * d.af3, c3, r3 - k * d.af3);
    t.vertical(c3, r2 + (k - 1) * d.af3, c3, r2 + k * d.af3);
  }
  t.vertical(c3, r3 - (d.n - 1) * d.af3, c3, r2 + (d.n - 1) * d.af3);
}

// A plate of the detail in a side view, face along +X and largura along +Y from start.
KvChapa* newPlate(AcGePoint3d start, KvObject::KvVistas view, double largura, double espessura,
                  double length) {
  // The plate belongs to the caller until append puts it in the drawing; if append returns 0 the
  // caller must delete it.
  return new KvChapa(start, view, largura, espessura, length, 0.0, 0.0);
}

// point is where the hole starts and reach its run along X, so reach has to exceed the plate
// thickness plus the lead before the plate. The plate must still be open for write.
void drill(KvObject* plate, const AcGePoint3d& point, double reach, double diameter) {
  plate->FurarSecao(point, AcGeVector2d(reach, 0), diameter, 0.0, 0.0, 0, 0, 0);
}

// The fabrication plate with its label, holes, axes and indicator; its view copy moved to
// the front view, and the beam section on Q.
void drawPlates(const Mom2DetailSizes& d, const MemberSectionData& beam, const Mom2Parameters& p,
                const ACHAR* styleName) {
  const double s = d.s, W = d.W, H = d.H, t = p.t;
  const AcGePoint3d& O1 = d.O1;
  const double c1 = d.c[0], c2 = d.c[1], c3 = d.c[2], c4 = d.c[3];

  AddMTextLabel(at(O1, W / 2, H + 16 * s), L"DETALHE CHAPA");

  // The plate stands with its largura as the height H and its length as the width W, which is why
  // the holes below put v on Y and u on Z.
  KvChapa* plate = newPlate(O1, KvObject::Esquerda, H, t, W);
  AcDbObjectId plateId;
  // On failure the pointer is cleared as well as deleted, because the drilling and the close
  // further down test it. The label, axes and indicator are drawn either way.
  if (append(plate, plateId) == 0) {
    delete plate;
    plate = nullptr;
  } else {
    toLayer(plate, L"FAB-CHAPA");
  }

  ChapaLabelData label;
  label.P0 = at(O1, c2 / 2, H);
  label.P1 = label.P0 + AcGeVector3d(-7 * s, 7 * s, 0);
  label.thickness = t;
  label.dimStyle = styleName;
  InsertChapaLabel(label);

  if (plate != nullptr) {
    // Each hole starts one thickness before O1.x and runs 3t: with t = 10, from 10 before it to 20
    // after it, so it clears both faces. P.y and P.z serve as origin because O1 differs from P in
    // X alone.
    for (const AcGePoint2d& h : Mom2PlateHoles(d))
      drill(plate, AcGePoint3d(O1.x - t, d.P.y + h.y, d.P.z + h.x), 3 * t, p.diametro);
  }

  AcDbLine* axes[4] = {};
  // The axes run from the lowest hole row to 9 * s above the plate, 1 * s beyond the indicator
  // line at 8 * s, so that line crosses them.
  const double columns[4] = {c2, c3, c1, c4};
  for (int i = 0; i < 4; ++i) {
    axes[i] = new AcDbLine(at(O1, columns[i], d.r[0]), at(O1, columns[i], H + 9 * s));
    if (append(axes[i]) == 0) {
      delete axes[i];
      axes[i] = nullptr;
    }
  }
  // An axis the drawing refused is null here, so both loops skip it.
  for (AcDbLine* axis : axes)
    if (axis) toLayer(axis, L"EIXO");
  for (AcDbLine* axis : axes)
    if (axis) axis->close();

  // The indicator's INSERT runs as a host command: no entity of ours may be open across it.
  if (plate != nullptr) plate->close();
  const wchar_t* root = _wgetenv(L"RUVADID2010");
  const std::wstring folder = std::wstring(root ? root : L"") + L"\\Basecol\\";
  IndicatorLeaderData indicator;
  indicator.P0 = at(O1, c4, H + 8 * s);
  indicator.number = p.diametro;
  // This points into folder's own buffer, so folder must outlive the InsertIndicatorLeader call.
  indicator.blockFolder = folder.c_str();
  indicator.dimStyle = styleName;
  indicator.P1 = at(O1, c3, H + 8 * s);
  indicator.P2 = at(O1, c2, H + 8 * s);
  indicator.P3 = at(O1, c1, H + 8 * s);
  InsertIndicatorLeader(indicator);

  // The front view's plate: a view copy (no holes) moved from the fabrication plate.
  KvObject* source = nullptr;
  // The plate was closed before the INSERT, so it is opened again by id, this time for read;
  // without an id the front view gets no plate.
  if (!plateId.isNull() && acdbOpenObject(source, plateId, AcDb::kForRead) == Acad::eOk) {
    AcDbObjectId copy;
    const Acad::ErrorStatus es = CloneAndAlign(source, KvObject::Esquerda, copy, 0);
    source->close();
    AcDbEntity* front = nullptr;
    if (es == Acad::eOk && acdbOpenAcDbEntity(front, copy, AcDb::kForWrite) == Acad::eOk) {
      // This takes back the 3000 that Mom2DetailSizesFor puts between P and O1, so the copy's
      // corner lands on P. The two values must change together.
      front->transformBy(AcGeMatrix3d::translation(AcGeVector3d(-3000, 0, 0)));
      toLayer(front, L"VISTA-CHAPA");
      front->close();
    }
  }

  // The beam's section with its reference point on the plate's centre.
  KvObject* member = nullptr;
  // From here a failure just leaves the section out; what was drawn above stays.
  if (acdbOpenObject(member, beam.id, AcDb::kForRead) != Acad::eOk) return;
  AcDbObjectId sectionId;
  const Acad::ErrorStatus es = CloneAndAlign(member, KvObject::Secao, sectionId, 0);
  member->close();
  KvObject* section = nullptr;
  if (es != Acad::eOk || acdbOpenObject(section, sectionId, AcDb::kForWrite) != Acad::eOk) return;
  AcGePoint3d start;
  section->StartPoint(start);
  // The start point is read from the copy, not from the model's member, so the move is right
  // wherever CloneAndAlign left it. It brings that point to Q.
  section->transformBy(AcGeMatrix3d::translation(d.Q - start));
  toLayer(section, L"FAB-VIGA");
  section->close();
}

void drawPlateDetails(const Mom2DetailSizes& d, const Mom2PlateDetails& pd,
                      const MemberSectionData& beam, const Mom2Parameters& p,
                      const AcDbObjectId& style) {
  const double s = d.s, t = p.t;
  if (pd.reinforcement) {
    AddMTextLabel(at(pd.F0, pd.L / 2 + 6 * s, pd.hF + 7 * s), L"REFORÇO DE MESA");
    KvChapa* plate = newPlate(pd.F0, KvObject::Direita, pd.hF, t, pd.L);
    // If the plate is refused its holes and layer are skipped, but its title and dimensions are
    // still drawn.
    if (append(plate) == 0) {
      delete plate;
    } else {
      for (const AcGePoint2d& h : Mom2ReinforcementHoles(pd, p))
        drill(plate, AcGePoint3d(pd.F0.x - 2 * t, pd.F0.y + h.y, pd.F0.z + h.x), 4 * t, p.diametro);
      toLayer(plate, L"VISTA-CHAPA");
      plate->close();
    }
    DrawDimRows(Mom2ReinforcementDims(d, pd, p), style);
  }

  AddMTextLabel(at(pd.R0, pd.L / 2 + 3 * s, pd.hR + 7 * s), L"NERVURA");
  // The stiffener is as thick as the beam's flange, not as the end plate; LayoutMom2 gives the
  // model's stiffeners the same thickness.
  KvChapa* stiffener = newPlate(pd.R0, KvObject::Esquerda, pd.hR, beam.tf, pd.L);
  if (append(stiffener) == 0) {
    delete stiffener;
  } else {
    toLayer(stiffener, L"VISTA-CHAPA");
    stiffener->close();
  }
  DrawDimRows(Mom2StiffenerDims(d, pd), style);
}

}  // namespace

// Sizes and hole lines are measured from the plate's lower left corner, and the other detail
// routines work from them. With ab1 = 40, af1 = 50, beam height 300 and flange thickness 10, H is
// 480 and the rows are 40, 150, 330 and 440, symmetric about 240. H and W repeat the formulas of
// LayoutMom2 and must stay equal to them, or the detail shows another plate than the model.
Mom2DetailSizes Mom2DetailSizesFor(const AcGePoint3d& P, const MemberSectionData& beam,
                                   const Mom2Parameters& p, double s) {
  Mom2DetailSizes d;
  d.s = s;
  d.P = P;
  d.n = p.rows;
  d.ab1 = p.ab1;
  d.af1 = p.af1;
  d.af3 = p.af3;
  d.H = 2 * p.ab1 + beam.altura + 2 * p.af1;
  const double pattern = 2 * p.af2 + 2 * p.ab2 + 2 * p.af4;
  // The plate is never narrower than the beam's flange. With af2 = 50, ab2 = 40 and af4 = 60 the
  // pattern needs 300, so a flange of 200 leaves W at 300.
  d.W = pattern < beam.mesa ? beam.mesa : pattern;
  d.O1 = at(P, 3000, 0);
  // This height equals H / 2, so Q is the plate's centre and the beam's mid-height.
  d.Q = at(P, d.W / 2, p.ab1 + p.af1 + beam.altura / 2);
  const double half = d.W / 2;
  // The columns mirror about the middle: with W = 300, af2 = 50 and af4 = 60 they are 40, 100, 200
  // and 260.
  d.c[0] = half - p.af2 - p.af4;
  d.c[1] = half - p.af2;
  d.c[2] = half + p.af2;
  d.c[3] = half + p.af2 + p.af4;
  d.r[0] = p.ab1;
  // Row 2 lies af1 above the inner face of the bottom flange and row 3 af1 below that of the top
  // flange. Rows 1 and 4 lie af1 outside the flanges.
  d.r[1] = p.ab1 + 2 * p.af1 + beam.tf;
  d.r[2] = p.ab1 + beam.altura - beam.tf;
  d.r[3] = d.H - p.ab1;
  return d;
}

// These are the positions of Mom2BoltPattern, counted from the corner instead of the centre, so a
// change to one must be made in the other. The outer columns get holes on the four main rows
// alone; the inner ones also get n rows from each flange inwards. The total is 12 + 4n, or 24 for
// n = 3.
std::vector<AcGePoint2d> Mom2PlateHoles(const Mom2DetailSizes& d) {
  const double c1 = d.c[0], c2 = d.c[1], c3 = d.c[2], c4 = d.c[3];
  const double r1 = d.r[0], r2 = d.r[1], r3 = d.r[2], r4 = d.r[3];
  std::vector<AcGePoint2d> holes = {{c2, r1}, {c3, r1}, {c2, r4}, {c3, r4}, {c1, r1}, {c4, r1},
                                    {c1, r4}, {c4, r4}, {c1, r2}, {c4, r2}, {c1, r3}, {c4, r3}};
  // i = 0 gives the inner columns' holes on r2 and r3 themselves, which the fixed list leaves out.
  for (int i = 0; i < d.n; ++i) {
    for (double u : {c2, c3}) holes.emplace_back(u, r2 + i * d.af3);
    for (double u : {c2, c3}) holes.emplace_back(u, r3 - i * d.af3);
  }
  return holes;
}

KvConnDimRows Mom2FabricationDims(const Mom2DetailSizes& d) {
  const double s = d.s, W = d.W, H = d.H;
  const double c1 = d.c[0], c2 = d.c[1], c3 = d.c[2], c4 = d.c[3];
  const double r1 = d.r[0], r2 = d.r[1], r3 = d.r[2], r4 = d.r[3];
  // Chained dimensions sit 7 * s below and to the right of the plate; the overall W and H go to 12
  // * s so they clear the chain.
  KvConnDimTable t(d.O1, d.P.y - 7 * s, d.O1.x + W + 7 * s);
  t.horizontal(0, 0, c1, r1)
      .horizontal(c2, r1, c3, r1)
      .horizontal(c4, r1, W, 0)
      .horizontalAt(d.P.y - 12 * s, 0, 0, W, 0)
      .horizontal(c2, r1, c1, r1)
      .horizontal(c3, r1, c4, r1)
      .vertical(W, H, c3, r4)
      .vertical(c3, r4, c3, r3)
      .vertical(W, 0, c3, r1)
      .vertical(c3, r1, c3, r2)
      .verticalAt(d.O1.x + W + 12 * s, W, 0, W, H);
  // This fills the stretch between r2 and r3, so the vertical chain adds up to H: in the example
  // 40 + 110 + 180 + 110 + 40 = 480.
  innerRowDims(t, d);
  return t.take();
}

KvConnDimRows Mom2FrontViewDims(const Mom2DetailSizes& d, const MemberSectionData& beam) {
  const double s = d.s, W = d.W, H = d.H;
  const double c1 = d.c[0], c2 = d.c[1], c3 = d.c[2], c4 = d.c[3];
  const double r1 = d.r[0], r2 = d.r[1], r3 = d.r[2], r4 = d.r[3];
  // The flange faces at the flange edge; ab1 + af1 is the bottom flange's underside.
  const double e = W / 2 + beam.mesa / 2;
  // With the example sizes the beam reaches from 90 to 390, so rows 40 and 440 each lie 50, or
  // af1, from a flange face.
  const double bottom = d.ab1 + d.af1;
  const double top = bottom + beam.altura;
  KvConnDimTable t(d.P, d.P.y - 7 * s, d.P.x + W + 7 * s);
  // The gauge between the inner columns is split at W / 2, the beam's centre line, and each
  // vertical step ends on a flange face or a hole row.
  t.horizontal(c2, r1, W / 2, bottom)
      .horizontal(W / 2, bottom, c3, r1)
      .horizontal(c2, r1, c1, r1)
      .horizontal(c3, r1, c4, r1)
      .vertical(W, H, c3, r4)
      .vertical(c3, r4, e, top)
      .vertical(e, top, e, top - beam.tf)
      .vertical(e, top - beam.tf, c3, r3)
      .vertical(W, 0, c3, r1)
      .vertical(c3, r1, e, bottom)
      .vertical(e, bottom, e, bottom + beam.tf)
      .vertical(e, bottom + beam.tf, c3, r2);
  innerRowDims(t, d);
  return t.take();
}

// Reinforcement and stiffener are placed in one column to the right of the fabrication plate. The
// sizes follow LayoutMom2: L is its o, hF its w and hR its L.
Mom2PlateDetails Mom2PlateDetailsFor(const Mom2DetailSizes& d, const MemberSectionData& beam,
                                     const MemberSectionData& column, const Mom2Parameters& p) {
  Mom2PlateDetails pd;
  pd.reinforcement = p.nervura != 0;
  const double x = d.O1.x + 2 * (d.W + 20 * d.s);
  pd.L = (column.mesa - column.tw) / 2;
  pd.hF = 2 * (p.ab1 + p.af1) + beam.tf;
  // A reinforcement takes its thickness out of the depth between the column's flanges, so the
  // stiffener is that much shorter: 300 - 2 * 10 - 10 = 270.
  const double tN = p.nervura != 0 ? p.t : 0.0;
  pd.hR = column.altura - 2 * column.tf - tN;
  // Measured from the column flange's edge, this puts the hole af2 from the column's axis: with a
  // flange of 300 and af2 = 50, bh is 100.
  pd.bh = column.mesa / 2 - p.af2;
  // The top edge lines up with the end plate's. The stiffener goes 30 * s below, or takes this
  // place itself when there is no reinforcement.
  pd.F0 = AcGePoint3d(x, d.P.y + d.H - pd.hF, d.P.z);
  pd.R0 = p.nervura != 0 ? AcGePoint3d(x, pd.F0.y - 30 * d.s - pd.hR, d.P.z)
                         : AcGePoint3d(x, d.P.y + d.H - pd.hR, d.P.z);
  return pd;
}

std::vector<AcGePoint2d> Mom2ReinforcementHoles(const Mom2PlateDetails& pd,
                                                const Mom2Parameters& p) {
  const double bh = pd.bh, hF = pd.hF, ab1 = p.ab1, af4 = p.af4;
  // The two rows lie ab1 from either edge and the second column af4 nearer the flange edge, as
  // LayoutMom2 drills them.
  return {{bh, ab1}, {bh, hF - ab1}, {bh - af4, ab1}, {bh - af4, hF - ab1}};
}

KvConnDimRows Mom2ReinforcementDims(const Mom2DetailSizes& d, const Mom2PlateDetails& pd,
                                    const Mom2Parameters& p) {
  const double s = d.s, L = pd.L, hF = pd.hF, bh = pd.bh, ab1 = p.ab1, af4 = p.af4;
  KvConnDimTable t(pd.F0, pd.F0.y - 7 * s, pd.F0.x + L + 7 * s);
  // Each chain closes on its overall size: for hF = 190 and ab1 = 40 the vertical one reads 40,
  // 110 and 40.
  t.vertical(L, 0, bh, ab1)
      .vertical(bh, ab1, bh, hF - ab1)
      .vertical(bh, hF - ab1, L, hF)
      .verticalAt(pd.F0.x + L + 12 * s, L, 0, L, hF)
      .horizontal(0, 0, bh - af4, ab1)
      .horizontal(bh - af4, ab1, bh, ab1)
      .horizontal(bh, ab1, L, 0)
      .horizontalAt(pd.F0.y - 12 * s, 0, 0, L, 0);
  return t.take();
}

KvConnDimRows Mom2StiffenerDims(const Mom2DetailSizes& d, const Mom2PlateDetails& pd) {
  KvConnDimTable t(pd.R0, pd.R0.y - 7 * d.s, pd.R0.x + pd.L + 7 * d.s);
  t.horizontal(0, 0, pd.L, 0).vertical(pd.L, pd.hR, pd.L, 0);
  return t.take();
}

// P becomes the lower left corner of the front view. Nothing is drawn without both members and a
// usable dimension style. The label and indicator take the style by name, the dimension rows by
// id, which may be null.
void DrawMom2Detail(AcGePoint3d P, MemberSectionData* beam, MemberSectionData* column,
                    AcDbObjectId endPlate, AcArray<AcDbObjectId> ids) {
  ACHAR styleName[kConnDimStyleNameSize] = L"";
  GetPluginDimStyle(styleName, kConnDimStyleNameSize);
  DetailStyle style;
  if (beam == nullptr || column == nullptr || !detailStyle(styleName, style)) return;

  const Mom2Parameters& p = Mom2Params();
  const Mom2DetailSizes d = Mom2DetailSizesFor(P, *beam, p, style.s);
  drawPlates(d, *beam, p, styleName);
  DrawDimRows(Mom2FabricationDims(d), style.id);
  DrawDimRows(Mom2FrontViewDims(d, *beam), style.id);
  drawPlateDetails(d, Mom2PlateDetailsFor(d, *beam, *column, p), *beam, p, style.id);
  DrawMom2MemberViews(d, *beam, *column, endPlate, ids);
}
