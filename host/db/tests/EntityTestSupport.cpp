/*
 * Builds the entities the tests run over and reads entities back as plain values that can be
 * compared. entitySamples hands out factories, so each call of make gives a new heap object for
 * the caller to own or append. fieldGroups reads an entity through the field table of its runtime
 * class, and describe turns such a list into text. dimensionContents and addDimStyle work on a
 * database instead, and close each object they open because the fixture's TearDown fails a test
 * that leaves one open.
 */
#include "EntityTestSupport.h"

#include <cmath>
#include <memory>
#include <sstream>

namespace {
// A plate of 4 x 2 with a hole, lifted to z = 1.
AcDbRegion* sampleRegion() {
  auto* outline = new AcDbPolyline;
  outline->addVertexAt(0, AcGePoint2d(0, 0));
  outline->addVertexAt(1, AcGePoint2d(4, 0));
  // The bulge belongs to the edge leaving this vertex, the top one from (4, 2) to (0, 2). It rises
  // by 0.5 * 4 / 2 = 1, so the plate reaches y = 3 in the middle.
  outline->addVertexAt(2, AcGePoint2d(4, 2), 0.5);
  outline->addVertexAt(3, AcGePoint2d(0, 2));
  outline->setClosed(true);
  // Puts the outline in the plane of the hole, whose centre is at z = 1; the subtraction needs
  // both regions in one plane.
  outline->setElevation(1.0);
  AcDbCircle hole(AcGePoint3d(1, 1, 1), AcGeVector3d::kZAxis, 0.5);
  AcDbVoidPtrArray curves, regions;
  curves.append(outline);
  curves.append(&hole);
  // The curves stay with this function: the outline is deleted right after and the hole lives on
  // the stack. The regions made are new objects to be freed or handed on.
  AcDbRegion::createFromCurves(curves, regions);
  delete outline;
  // Relies on the regions coming back in the order of the curves, outline first and hole second.
  auto* plate = static_cast<AcDbRegion*>(regions[0]);
  std::unique_ptr<AcDbRegion> inner(static_cast<AcDbRegion*>(regions[1]));
  // inner is still owned here after the subtraction and is freed on return; the plate goes to the
  // caller.
  plate->booleanOper(AcDb::kBoolSubtract, inner.get());
  return plate;
}

// Fields the class has no setter for, given as its list gives them.
AcDbEntity* withGroups(AcDbEntity* entity, const kvdb::GroupList& groups) {
  // The table is chosen by the runtime class, so a base pointer is enough. Returning the entity
  // lets a factory end with this call.
  EXPECT_EQ(kvdb::fieldTableFor(entity->isA())->setGroups(entity, groups, false), Acad::eOk);
  return entity;
}
}  // namespace

// The kind is only a label for traces. Nothing is built until make is called, and a sample never
// appended has to be deleted by the caller.
std::vector<EntitySample> entitySamples() {
  return {
      {"line",
       [] {
         auto* e = new AcDbLine(AcGePoint3d(1, 2, 3), AcGePoint3d(4, -5, 6));
         e->setThickness(0.5);
         e->setNormal(AcGeVector3d(0, 1, 1));
         return e;
       }},
      {"point",
       [] {
         auto* e = new AcDbPoint(AcGePoint3d(7, 8, 9));
         e->setEcsRotation(0.25);
         return e;
       }},
      {"circle", [] { return new AcDbCircle(AcGePoint3d(1, 1, 0), AcGeVector3d(0, 0, 1), 2.5); }},
      {"arc",
       [] { return new AcDbArc(AcGePoint3d(0, 1, 0), AcGeVector3d(1, 0, 1), 3.0, 0.5, 5.5); }},
      {"polyline",
       [] {
         auto* e = new AcDbPolyline;
         e->addVertexAt(0, AcGePoint2d(0, 0), 0.5, 0.1, 0.2);
         e->addVertexAt(1, AcGePoint2d(10, 0));
         // The polyline is closed, so this last vertex has an edge too, back to (0, 0). A bulge of
         // -1 makes it a clockwise half circle, 0.3 wide throughout.
         e->addVertexAt(2, AcGePoint2d(10, 5), -1.0, 0.3, 0.3);
         e->setClosed(true);
         e->setElevation(2.0);
         return e;
       }},
      {"solid",
       [] {
         // The corners go in zigzag order, as a SOLID expects: the third lies opposite the first
         // and the fourth opposite the second. Going round the rectangle instead would draw a bow
         // tie.
         return new AcDbSolid(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 0, 0), AcGePoint3d(0, 1, 0),
                              AcGePoint3d(2, 1, 0));
       }},
      {"text",
       [] {
         auto* e =
             new AcDbText(AcGePoint3d(3, 4, 0), L"Perfil W 200", AcDbObjectId::kNull, 2.5, 0.3);
         e->setWidthFactor(0.8);
         e->setOblique(0.1);
         e->setHorizontalMode(AcDb::kTextCenter);
         e->setVerticalMode(AcDb::kTextVertMid);
         // Text that is not left and baseline justified is placed by this point, so it is set once
         // the modes are chosen.
         e->setAlignmentPoint(AcGePoint3d(5, 4, 0));
         return e;
       }},
      {"mtext",
       [] {
         auto* e = new AcDbMText;
         e->setLocation(AcGePoint3d(1, 2, 0));
         e->setTextHeight(3.0);
         e->setWidth(40.0);
         e->setAttachment(AcDbMText::kMiddleCenter);
         e->setRotation(0.5);
         // Longer than one group holds: the contents go out in pieces.
         e->setContents((std::wstring(300, L'x') + L"\\PSecond line").c_str());
         return e;
       }},
      {"viewport",
       [] {
         auto* e = new AcDbViewport;
         e->setCenterPoint(AcGePoint3d(150, 100, 0));
         e->setWidth(280);
         e->setHeight(190);
         e->setNumber(2);
         e->setViewCenter(AcGePoint2d(5000, 2500));
         // 3800 units shown in a height of 190 is a view at 1:20.
         e->setViewHeight(3800);
         e->setOff();
         return e;
       }},
      {"leader",
       [] {
         auto* e = new AcDbLeader;
         e->appendVertex(AcGePoint3d(0, 0, 0));
         e->appendVertex(AcGePoint3d(10, 10, 0));
         e->appendVertex(AcGePoint3d(20, 10, 0));
         e->disableArrowHead();
         return e;
       }},
      {"rotated dimension",
       [] {
         // Turned by 90 degrees, it measures only the Y distance, 40, not the 50 between the
         // points. The <> marks where the measured value goes in the text.
         auto* e = new AcDbRotatedDimension(M_PI / 2, AcGePoint3d(0, 0, 0), AcGePoint3d(30, 40, 0),
                                            AcGePoint3d(-10, 0, 0), L"H = <>");
         e->setTextPosition(AcGePoint3d(-12, 20, 0));
         // Attachment bottom left, exact spacing at 1.5, horizontal turned, a copies' point.
         return withGroups(e, {kvdb::DxfGroup::ofInt(71, 7), kvdb::DxfGroup::ofInt(72, 2),
                               kvdb::DxfGroup::ofReal(41, 1.5), kvdb::DxfGroup::ofReal(51, 0.25),
                               kvdb::DxfGroup::ofPoint(12, AcGePoint3d(5, 6, 0))});
       }},
      {"aligned dimension",
       [] {
         // Measures along the two points themselves: 30 and 40 give 50.
         auto* e = new AcDbAlignedDimension(AcGePoint3d(0, 0, 0), AcGePoint3d(30, 40, 0),
                                            AcGePoint3d(0, 10, 0));
         e->setOblique(0.2);
         return e;
       }},
      {"hatch",
       [] {
         auto* e = new AcDbHatch;
         e->setPattern(AcDbHatch::kPreDefined, L"ANSI31");
         e->setPatternScale(2.0);
         e->setPatternAngle(0.5);
         e->setPatternSpace(4.0);
         e->setPatternDouble(true);
         AcGePoint2dArray outer;
         outer.append(AcGePoint2d(0, 0));
         outer.append(AcGePoint2d(100, 0));
         outer.append(AcGePoint2d(100, 50));
         outer.append(AcGePoint2d(0, 50));
         AcGeDoubleArray bulges;
         // One bulge per vertex, each for the edge that leaves it, so 0.4 bends the edge from
         // (100, 0) to (100, 50).
         for (double b : {0.0, 0.4, 0.0, 0.0}) bulges.append(b);
         e->appendLoop(AcDbHatch::kExternal, outer, bulges);
         AcGePoint2dArray island;
         island.append(AcGePoint2d(40, 20));
         island.append(AcGePoint2d(60, 20));
         island.append(AcGePoint2d(60, 30));
         // This loop is passed with no bulges at all, the other form the call takes.
         e->appendLoop(AcDbHatch::kDefault, island, AcGeDoubleArray());
         return e;
       }},
      {"ordinate dimension",
       [] {
         // kFalse selects the Y ordinate. From the origin set below, the value is 7 - 3 = 4.
         auto* e = new AcDbOrdinateDimension(Adesk::kFalse, AcGePoint3d(12, 7, 0),
                                             AcGePoint3d(20, 7, 0), L"EL. <>");
         e->setOrigin(AcGePoint3d(2, 3, 0));
         return e;
       }},
      {"ellipse",
       [] {
         // An arc across the major axis, in a tilted plane.
         return new AcDbEllipse(AcGePoint3d(1, 2, 3), AcGeVector3d(0, 1, 1).normal(),
                                AcGeVector3d(4, 0, 0), 0.4, 5.5, 1.0);
       }},
      {"region", [] { return sampleRegion(); }},
      {"3d solid",
       [] {
         std::unique_ptr<AcDbRegion> section(sampleRegion());
         auto* e = new AcDb3dSolid;
         // The negative height extrudes against the section's normal. The section is freed when
         // the factory returns, while the solid goes to the caller.
         e->extrude(section.get(), -3.0);
         return e;
       }},
  };
}

kvdb::GroupList fieldGroups(const AcDbEntity* entity) {
  kvdb::GroupList groups;
  // A class without a field table gives an empty list, so two such entities compare equal whatever
  // they hold.
  if (const kvdb::FieldTableBase* table = kvdb::fieldTableFor(entity->isA()))
    table->getGroups(entity, groups, true);
  return groups;
}

std::string describe(const kvdb::GroupList& groups) {
  std::ostringstream out;
  // Groups come out as "(41 1.5) (12 5,6,0) ". Strings are cut to 20 characters and reals to the
  // stream's six digits, so two lists that differ can still print alike.
  for (const kvdb::DxfGroup& g : groups) {
    out << "(" << g.code << " ";
    switch (g.kind()) {
      case kvdb::DxfValueKind::kString:
        out << std::string(g.text.begin(), g.text.end()).substr(0, 20);
        break;
      case kvdb::DxfValueKind::kPoint:
        out << g.point.x << "," << g.point.y << "," << g.point.z;
        break;
      case kvdb::DxfValueKind::kDouble:
        out << g.real;
        break;
      default:
        out << g.integer;
        break;
    }
    out << ") ";
  }
  return out.str();
}

namespace kvtest {

// Goes from the dimension to its block and then to the block's entities, with one object open at a
// time. If an open fails on the way, the result holds what was filled so far, perhaps just the
// block's id.
DimensionContents dimensionContents(AcDbObjectId dimension) {
  DimensionContents out;
  AcDbDimension* dim = nullptr;
  if (acdbOpenObject(dim, dimension, AcDb::kForRead) != Acad::eOk) return out;
  out.block = dim->dimBlockId();
  dim->close();
  AcDbBlockTableRecord* block = nullptr;
  if (acdbOpenObject(block, out.block, AcDb::kForRead) != Acad::eOk) return out;
  // The ids are held in a local array, so the block can be closed before its entities are opened.
  const AcDbObjectIdArray ids = block->entityIds();
  block->close();
  for (int i = 0; i < ids.length(); ++i) {
    if (ids[i].isErased()) continue;
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, ids[i], AcDb::kForRead) != Acad::eOk) continue;
    // One entry for each entity opened, whatever its kind, so these indices do not match those of
    // lines, arrows or texts.
    out.layers.push_back(e->layer().kwszPtr());
    if (const auto* line = AcDbLine::cast(e)) {
      out.lines.push_back({line->startPoint(), line->endPoint(), line->colorIndex()});
    } else if (const auto* solid = AcDbSolid::cast(e)) {
      AcGePoint3d tip, b1, b2;
      solid->getPointAt(0, tip);
      solid->getPointAt(1, b1);
      solid->getPointAt(2, b2);
      // The arrow runs from the middle of its base to the tip. With the tip at (0, 0) and the base
      // at (3, 0.5) and (3, -0.5), along is (-3, 0): direction -X, size 3.
      const AcGeVector3d along = tip - (b1 + (b2 - b1) / 2);
      out.arrows.push_back({tip, along.normal(), along.length(), solid->colorIndex()});
    } else if (const auto* text = AcDbMText::cast(e)) {
      AcString contents;
      text->contents(contents);
      out.texts.push_back({text->location(), text->direction(), text->textHeight(),
                           contents.kwszPtr(), text->attachment(), text->colorIndex()});
    } else {
      ++out.others;
    }
    // Reached by each entity that was opened; the two continue statements above leave before
    // anything is open.
    e->close();
  }
  return out;
}

AcDbObjectId addDimStyle(AcDbDatabase* db, const ACHAR* name,
                         const std::function<void(AcDbDimStyleTableRecord&)>& set) {
  AcDbDimStyleTable* table = nullptr;
  EXPECT_EQ(db->getDimStyleTable(table, AcDb::kForWrite), Acad::eOk);
  auto* record = new AcDbDimStyleTableRecord;
  record->setName(name);
  // The default argument is an empty function, and calling one throws, hence the check.
  if (set) set(*record);
  AcDbObjectId id;
  EXPECT_EQ(table->add(id, record), Acad::eOk);
  // Adding the record leaves it open, so it is closed here as well as the table. The style is not
  // made current.
  record->close();
  table->close();
  return id;
}

}  // namespace kvtest
