#include "DimensionArrows.h"

#include <cmath>
#include <cwctype>
#include <string>

#include "EntityCommon.h"
#include "db/AcDbArc.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbCircle.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbLine.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbSolid.h"
#include "db/AcDbSymbolTable.h"
#include "db/Conversions.h"

namespace kvdb {

namespace {

using Parts = std::vector<std::unique_ptr<AcDbEntity>>;

// The arrow's body in its block: tip at the origin, pointing along +X, one unit long.
void line(Parts& out, double x1, double y1, double x2, double y2) {
  out.push_back(std::make_unique<AcDbLine>(AcGePoint3d(x1, y1, 0), AcGePoint3d(x2, y2, 0)));
}
void pline(Parts& out, std::initializer_list<AcGePoint2d> points, bool closed, double width = 0,
           double bulge = 0) {
  auto p = std::make_unique<AcDbPolyline>();
  unsigned int i = 0;
  for (const AcGePoint2d& point : points) p->addVertexAt(i++, point, bulge);
  p->setClosed(closed);
  if (width > 0) p->setConstantWidth(width);
  out.push_back(std::move(p));
}
void circle(Parts& out, double x, double radius) {
  out.push_back(std::make_unique<AcDbCircle>(AcGePoint3d(x, 0, 0), AcGeVector3d::kZAxis, radius));
}
void solid(Parts& out, std::initializer_list<AcGePoint2d> corners) {
  AcGePoint3d c[4];
  int n = 0;
  for (const AcGePoint2d& p : corners) c[n++] = AcGePoint3d(p.x, p.y, 0);
  out.push_back(n == 3 ? std::make_unique<AcDbSolid>(c[0], c[1], c[2])
                       : std::make_unique<AcDbSolid>(c[0], c[1], c[2], c[3]));
}
// A filled dot: a closed polyline of two half circles as wide as its radius.
void dot(Parts& out, double radius) {
  pline(out, {AcGePoint2d(-radius / 2, 0), AcGePoint2d(radius / 2, 0)}, true, radius, 1.0);
}
// The open arrows' enclosing angle over one unit of length; closed filled's is 2 atan(1/6).
void openArrow(Parts& out, double halfWidth) {
  pline(out, {AcGePoint2d(-1, halfWidth), AcGePoint2d(0, 0), AcGePoint2d(-1, -halfWidth)}, false);
  line(out, 0, 0, -1, 0);
}
constexpr double kClosedHalfWidth = 1.0 / 6.0;
const double kDatumHalfWidth = std::tan(M_PI / 6);
const double kIntegralRadius = std::sqrt(0.125);

struct ArrowKind {
  const ACHAR* block;  // as the platform spells it; the name less its underscore is the key
  bool lineToTip;      // the dimension line runs to the tip (the kind has no body along it)
  void (*shape)(Parts&);
};

const ArrowKind kKinds[] = {
    {L"_ClosedBlank", false,
     [](Parts& o) {
       pline(o, {{-1, kClosedHalfWidth}, {0, 0}, {-1, -kClosedHalfWidth}}, true);
     }},
    {L"_Closed", false,
     [](Parts& o) {
       pline(o, {{-1, kClosedHalfWidth}, {0, 0}, {-1, -kClosedHalfWidth}}, true);
       line(o, 0, 0, -1, 0);
     }},
    {L"_Dot", false,
     [](Parts& o) {
       line(o, -0.5, 0, -1, 0);
       dot(o, 0.5);
     }},
    {L"_ArchTick", true,
     [](Parts& o) {
       pline(o, {{-0.5, -0.5}, {0.5, 0.5}}, false, 0.15);
     }},
    {L"_Oblique", true, [](Parts& o) { line(o, -0.5, -0.5, 0.5, 0.5); }},
    {L"_Open", false, [](Parts& o) { openArrow(o, kClosedHalfWidth); }},
    {L"_Origin", false,
     [](Parts& o) {
       circle(o, 0, 0.5);
       line(o, 0, 0, -1, 0);
     }},
    {L"_Origin2", false,
     [](Parts& o) {
       circle(o, 0, 0.5);
       circle(o, 0, 0.25);
       line(o, -0.5, 0, -1, 0);
     }},
    {L"_Open90", false, [](Parts& o) { openArrow(o, 1.0); }},
    {L"_Open30", false, [](Parts& o) { openArrow(o, std::tan(M_PI / 12)); }},
    {L"_DotSmall", true, [](Parts& o) { dot(o, 0.125); }},
    {L"_DotBlank", false,
     [](Parts& o) {
       circle(o, 0, 0.5);
       line(o, -0.5, 0, -1, 0);
     }},
    {L"_Small", true, [](Parts& o) { circle(o, 0, 0.25); }},
    {L"_BoxBlank", false,
     [](Parts& o) {
       pline(o, {{-0.5, -0.5}, {0.5, -0.5}, {0.5, 0.5}, {-0.5, 0.5}}, true);
       line(o, -0.5, 0, -1, 0);
     }},
    {L"_BoxFilled", false,
     [](Parts& o) {
       solid(o, {{-0.5, -0.5}, {0.5, -0.5}, {-0.5, 0.5}, {0.5, 0.5}});
       line(o, -0.5, 0, -1, 0);
     }},
    {L"_DatumBlank", false,
     [](Parts& o) {
       pline(o, {{0, kDatumHalfWidth}, {0, -kDatumHalfWidth}, {-1, 0}}, true);
     }},
    {L"_DatumFilled", false,
     [](Parts& o) {
       solid(o, {{0, kDatumHalfWidth}, {0, -kDatumHalfWidth}, {-1, 0}});
     }},
    {L"_Integral", true,
     [](Parts& o) {
       const double r = kIntegralRadius;
       o.push_back(std::make_unique<AcDbArc>(AcGePoint3d(-r, 0, 0), r, -M_PI / 2, 0.0));
       o.push_back(std::make_unique<AcDbArc>(AcGePoint3d(r, 0, 0), r, M_PI / 2, M_PI));
     }},
    {L"_None", true, [](Parts&) {}},
};

std::wstring upper(const ACHAR* text) {
  std::wstring out;
  for (const ACHAR* p = text; p && *p; ++p) out.push_back(static_cast<ACHAR>(std::towupper(*p)));
  return out;
}

// The standard kind a name stands for: with or without its underscore, in any case.
const ArrowKind* kindNamed(const ACHAR* name) {
  if (!name) return nullptr;
  const std::wstring key = upper(name[0] == L'_' ? name + 1 : name);
  for (const ArrowKind& kind : kKinds)
    if (upper(kind.block + 1) == key) return &kind;
  return nullptr;
}

// The standard kind a block is (by its name), or null for a user's block.
const ArrowKind* kindOfBlock(AcDbObjectId block) {
  if (block.isNull()) return nullptr;
  const AcString name = recordName(block);
  return name.kwszPtr()[0] == L'_' ? kindNamed(name.kwszPtr()) : nullptr;
}

AcDbObjectId makeBlock(AcDbDatabase* db, const ArrowKind& kind) {
  AcDbBlockTable* table = nullptr;
  if (db->getBlockTable(table, AcDb::kForWrite) != Acad::eOk) return {};
  auto* record = new AcDbBlockTableRecord();
  record->setName(kind.block);
  AcDbObjectId id;
  if (table->add(id, record) != Acad::eOk) {
    delete record;
    table->close();
    return {};
  }
  table->close();
  Parts parts;
  kind.shape(parts);
  // Drawn by block, as the platform's arrow blocks are: the reference's colour and linetype.
  for (auto& part : parts) {
    part->setDatabaseDefaults(db);
    part->setLayer(L"0");
    part->setColorIndex(0);
    part->setLinetype(L"ByBlock");
    part->setLineWeight(AcDb::kLnWtByBlock);
    if (record->appendAcDbEntity(part.get()) == Acad::eOk) part.release()->close();
  }
  record->close();
  return id;
}

}  // namespace

bool isClosedFilledArrow(const ACHAR* name) {
  return name && (!*name || (name[0] == L'.' && !name[1]));
}

AcDbObjectId arrowBlock(AcDbDatabase* db, const ACHAR* name, bool create) {
  if (!db || !name || isClosedFilledArrow(name)) return {};
  const ArrowKind* kind = kindNamed(name);
  AcDbBlockTable* table = nullptr;
  AcDbObjectId id;
  if (db->getBlockTable(table, AcDb::kForRead) != Acad::eOk) return id;
  table->getAt(kind ? kind->block : name, id);
  table->close();
  if (id.isNull() && kind && create) id = makeBlock(db, *kind);
  return id;
}

AcString arrowName(AcDbObjectId block) {
  if (block.isNull() || block.isErased()) return AcString();
  const AcString name = recordName(block);
  // A standard kind shows without its underscore ("_ArchTick" is "ArchTick").
  return kindOfBlock(block) ? AcString(name.kwszPtr() + 1) : name;
}

void appendArrowhead(std::vector<std::unique_ptr<AcDbEntity>>& out, AcDbObjectId block,
                     const AcGePoint3d& tip, const AcGeVector3d& direction,
                     const AcGeVector3d& normal, double size, const AcCmColor& color) {
  if (size <= 0) return;
  if (block.isNull()) {
    const AcGeVector3d back = -direction * size;
    const AcGeVector3d side = normal.crossProduct(direction) * (size * kClosedHalfWidth);
    auto solid = std::make_unique<AcDbSolid>(tip, tip + back + side, tip + back - side);
    solid->setColor(color);
    out.push_back(std::move(solid));
    return;
  }
  const ArrowKind* kind = kindOfBlock(block);
  if (kind && std::wcscmp(kind->block, L"_None") == 0) return;
  auto insert = std::make_unique<AcDbBlockReference>(tip, block);
  insert->setNormal(normal);
  insert->setRotation(normalizedAngle(ecsX(normal).angleTo(direction, normal)));
  insert->setScaleFactors(AcGeScale3d(size));
  insert->setColor(color);
  out.push_back(std::move(insert));
}

AcGePoint3d arrowLineEnd(AcDbObjectId block, const AcGePoint3d& tip, const AcGeVector3d& direction,
                         double size) {
  // Closed filled covers the line; a user's block is drawn over the line as it is.
  const ArrowKind* kind = kindOfBlock(block);
  if (!kind || kind->lineToTip || size <= 0) return tip;
  return tip - direction * size;
}

void appendTick(std::vector<std::unique_ptr<AcDbEntity>>& out, const AcGePoint3d& at,
                const AcGeVector3d& direction, const AcGeVector3d& normal, double size,
                const AcCmColor& color) {
  if (size <= 0) return;
  // The oblique arrow's stroke at twice the size: a tick of DIMTSZ spans 2 x DIMTSZ along
  // the line and across it.
  const AcGeVector3d half = (direction + normal.crossProduct(direction)) * size;
  auto line = std::make_unique<AcDbLine>(at - half, at + half);
  line->setColor(color);
  out.push_back(std::move(line));
}

}  // namespace kvdb
