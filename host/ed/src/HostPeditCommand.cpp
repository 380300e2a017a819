// PEDIT of lines, arcs and polylines: a line or arc is turned into a polyline when asked, Join
// adds the lines, arcs and open polylines that meet the polyline's ends (closing it when its
// ends come to meet), Close and Open change its closure.
#include <cmath>
#include <optional>
#include <vector>

#include "db/AcDbArc.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbLine.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbSymbolTable.h"
#include "ed/Prompts.h"
#include "ed/src/HostCommandTable.h"
#include "ed/src/HostInput.h"
#include "ge/AcGePoint2d.h"

namespace kved::host {

namespace {

// A chain of vertices in the world; bulge i belongs to the segment from vertex i to i + 1.
struct Chain {
  std::vector<AcGePoint3d> points;
  std::vector<double> bulges;

  void reverse() {
    std::vector<AcGePoint3d> p(points.rbegin(), points.rend());
    std::vector<double> b(bulges.size(), 0.0);
    for (std::size_t i = 0; i + 1 < points.size(); ++i) b[i] = -bulges[points.size() - 2 - i];
    points = std::move(p);
    bulges = std::move(b);
  }
  // Appends other, whose first vertex is this chain's last.
  void append(const Chain& other) {
    bulges.back() = other.bulges.front();
    for (std::size_t i = 1; i < other.points.size(); ++i) {
      points.push_back(other.points[i]);
      bulges.push_back(other.bulges[i]);
    }
  }
};

constexpr double kJoinTolerance = 1e-6;

bool same(const AcGePoint3d& a, const AcGePoint3d& b) { return a.distanceTo(b) <= kJoinTolerance; }

// The chain of a line, an arc (seen from the polyline's normal) or an open polyline; false for
// anything else.
bool chainOf(const AcDbEntity* ent, Chain& chain,
             const AcGeVector3d& normal = AcGeVector3d::kZAxis) {
  if (const auto* line = AcDbLine::cast(ent)) {
    chain.points = {line->startPoint(), line->endPoint()};
    chain.bulges = {0.0, 0.0};
    return true;
  }
  if (const auto* arc = AcDbArc::cast(ent)) {
    AcGePoint3d start, end;
    arc->getStartPoint(start);
    arc->getEndPoint(end);
    const double bulge = std::tan(arc->totalAngle() / 4);
    chain.points = {start, end};
    chain.bulges = {arc->normal().dotProduct(normal) < 0 ? -bulge : bulge, 0.0};
    return true;
  }
  const auto* pline = AcDbPolyline::cast(ent);
  if (!pline || pline->isClosed() || pline->numVerts() < 2) return false;
  chain.points.clear();
  chain.bulges.clear();
  for (unsigned int i = 0; i < pline->numVerts(); ++i) {
    AcGePoint3d p;
    double bulge = 0.0;
    pline->getPointAt(i, p);
    pline->getBulgeAt(i, bulge);
    chain.points.push_back(p);
    chain.bulges.push_back(bulge);
  }
  chain.bulges.back() = 0.0;
  return true;
}

// Joins other at either end of chain; false when no end meets.
bool joinChain(Chain& chain, Chain other) {
  if (same(other.points.front(), chain.points.back())) {
    chain.append(other);
  } else if (same(other.points.back(), chain.points.back())) {
    other.reverse();
    chain.append(other);
  } else if (same(other.points.back(), chain.points.front())) {
    other.append(chain);
    chain = std::move(other);
  } else if (same(other.points.front(), chain.points.front())) {
    other.reverse();
    other.append(chain);
    chain = std::move(other);
  } else {
    return false;
  }
  return true;
}

void writeChain(AcDbPolyline* pline, const Chain& chain) {
  const AcGeMatrix3d toPlane = AcGeMatrix3d::worldToPlane(pline->normal());
  pline->reset(false, 0);
  double elevation = pline->elevation();
  for (std::size_t i = 0; i < chain.points.size(); ++i) {
    const AcGePoint3d q = toPlane * chain.points[i];
    elevation = q.z;
    pline->addVertexAt(static_cast<unsigned int>(i), AcGePoint2d(q.x, q.y), chain.bulges[i]);
  }
  pline->setElevation(elevation);
}

// Replaces the line or arc by a polyline with its properties (an arc's in its plane); the
// polyline's id.
AcDbObjectId turnIntoPolyline(const AcDbObjectId& lineId) {
  AcDbEntity* line = nullptr;
  if (acdbOpenObject(line, lineId, AcDb::kForWrite) != Acad::eOk) throw HostRefused{};
  auto* pline = new AcDbPolyline();
  pline->setPropertiesFrom(line);
  const auto* arc = AcDbArc::cast(line);
  const AcGeVector3d normal = arc ? arc->normal() : AcGeVector3d::kZAxis;
  pline->setNormal(normal);
  Chain chain;
  chainOf(line, chain, normal);
  writeChain(pline, chain);
  AcDbBlockTableRecord* owner = nullptr;
  AcDbObjectId id;
  if (acdbOpenObject(owner, line->ownerId(), AcDb::kForWrite) != Acad::eOk ||
      owner->appendAcDbEntity(id, pline) != Acad::eOk) {
    if (owner) owner->close();
    delete pline;
    line->close();
    throw HostRefused{};
  }
  owner->close();
  pline->close();
  line->erase();
  line->close();
  return id;
}

void join(const AcDbObjectId& plineId) {
  AcDbObjectIdArray picked = askObjects(L"\nSelect objects: ");
  AcDbPolyline* pline = nullptr;
  if (acdbOpenObject(pline, plineId, AcDb::kForWrite) != Acad::eOk) return;
  Chain chain;
  const AcGeVector3d normal = pline->normal();
  if (!chainOf(pline, chain, normal)) {
    pline->close();
    say(L"Cannot join to a closed polyline.");
    return;
  }
  std::vector<AcDbObjectId> open;
  for (int i = 0; i < picked.length(); ++i)
    if (picked[i] != plineId) open.push_back(picked[i]);
  int added = 0;
  // Each pass joins whatever meets the chain's ends as it stands now.
  for (bool grew = true; grew;) {
    grew = false;
    for (std::size_t i = 0; i < open.size(); ++i) {
      AcDbEntity* ent = nullptr;
      if (acdbOpenObject(ent, open[i], AcDb::kForWrite) != Acad::eOk) continue;
      Chain other;
      if (chainOf(ent, other, normal) && joinChain(chain, other)) {
        added += static_cast<int>(other.points.size()) - 1;
        ent->erase();
        open.erase(open.begin() + static_cast<std::ptrdiff_t>(i));
        --i;
        grew = true;
      }
      ent->close();
    }
  }
  // Ends that came to meet close the polyline.
  const bool closes =
      added > 0 && chain.points.size() > 2 && same(chain.points.front(), chain.points.back());
  if (closes) {
    chain.points.pop_back();
    chain.bulges.pop_back();
  }
  writeChain(pline, chain);
  if (closes) pline->setClosed(true);
  pline->close();
  say(std::to_wstring(added) + L" segments added to polyline");
}

}  // namespace

void peditCommand() {
  std::optional<AcGePoint3d> picked;
  AcDbObjectId id = askEntity(L"\nSelect polyline: ", &picked);
  AcDbEntity* ent = nullptr;
  if (acdbOpenObject(ent, id, AcDb::kForRead) != Acad::eOk) throw HostRefused{};
  const bool isLine = AcDbLine::cast(ent) != nullptr || AcDbArc::cast(ent) != nullptr;
  const bool isPline = AcDbPolyline::cast(ent) != nullptr;
  ent->close();
  std::wstring kw;
  if (isLine) {
    say(L"Object selected is not a polyline");
    if (askKeyword(L"\nDo you want to turn it into one? <Y> ", L"Yes No", kw) == Got::Keyword &&
        kw == L"No")
      return;
    id = turnIntoPolyline(id);
  } else if (!isPline) {
    say(L"Cannot edit that object.");
    throw HostRefused{};
  }
  for (;;) {
    if (askKeyword(L"\nEnter an option [Close/Open/Join/eXit] <X>: ", L"Close Open Join X", kw) ==
            Got::Enter ||
        kw == L"X")
      return;
    if (kw == L"Join") {
      join(id);
      continue;
    }
    AcDbPolyline* pline = nullptr;
    if (acdbOpenObject(pline, id, AcDb::kForWrite) != Acad::eOk) return;
    pline->setClosed(kw == L"Close");
    pline->close();
  }
}

}  // namespace kved::host
