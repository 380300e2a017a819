// Leaders with a text and hole callouts built in a drawing from its dimension styles.
#include <gtest/gtest.h>

#include <filesystem>

#include "KvUtilsDrawing.h"
#include "db/AcDbLeader.h"
#include "db/AcDbMText.h"
#include "db/AcDbPolyline.h"
#include "frame/KvObjHelp.h"
#include "giscene/GiScene.h"
#include "utils/KvLeaders.h"
#include "win/Paths.h"

namespace {

// Builds leaders and hole callouts in model space, then opens the created entities by id to
// compare geometry, style and layer. The ids come back in a fixed order that the tests index
// directly: text, then leader, and for a callout also the diamond and the diameter sign. SetUp
// binds the helper operations the builders need to add entities, and creates a style family whose
// parent and leader child hold different sizes, so that a result shows which of the two was read.
// TearDown releases the helper before the drawing goes away.
class KvLeadersTest : public KvUtilsDrawing {
 protected:
  void SetUp() override {
    KvUtilsDrawing::SetUp();
    // Must succeed before any builder runs: without the helper, CriaLeader and CotaFuro return
    // eNotApplicable and create nothing.
    ASSERT_TRUE(kvBindHelperOperations());
    iso = addDimStyle(L"ISO", [](AcDbDimStyleTableRecord& r) {
      r.setDimscale(10.0);
      r.setDimtxt(2.5);
      r.setDimasz(2.5);
      r.setDimgap(0.625);
    });
    // Every size differs from the parent's except the scale. A text height of 30 (3.0 x 10)
    // therefore comes from this child and 25 (2.5 x 10) from ISO.
    isoLeader = addDimStyle(L"ISO$7", [](AcDbDimStyleTableRecord& r) {
      r.setDimscale(10.0);
      r.setDimtxt(3.0);
      r.setDimasz(3.0);
      r.setDimgap(1.0);
      AcCmColor red;
      red.setColorIndex(1);
      r.setDimclrt(red);
    });
    // Has no $7 child, so leaders made with it must fall back to the style itself.
    solo = addDimStyle(L"SOLO", [](AcDbDimStyleTableRecord& r) { r.setDimtxt(5.0); });
    addLayer(L"COTAS");
  }
  void TearDown() override {
    // Also runs after the test that has already released the helper, so a second release has to be
    // harmless.
    kvFreeHelperOperations();
    KvUtilsDrawing::TearDown();
  }

  void addLayer(const wchar_t* name) {
    AcDbLayerTable* table = nullptr;
    ASSERT_EQ(db->getLayerTable(table, AcDb::kForWrite), Acad::eOk);
    auto* rec = new AcDbLayerTableRecord();
    rec->setName(name);
    table->add(rec);
    rec->close();
    table->close();
  }

  int modelSpaceCount() {
    AcDbBlockTableRecord* model = nullptr;
    EXPECT_EQ(acdbOpenObject(model, db->modelSpaceId(), AcDb::kForRead), Acad::eOk);
    int n = 0;
    AcDbBlockTableRecordIterator* it = nullptr;
    model->newIterator(it);
    for (; !it->done(); it->step()) ++n;
    // The iterator belongs to the caller and is deleted before the record it walks is closed.
    delete it;
    model->close();
    return n;
  }

  static AcGePoint3dArray points(std::initializer_list<AcGePoint3d> list) {
    AcGePoint3dArray pts;
    for (const AcGePoint3d& p : list) pts.append(p);
    return pts;
  }

  AcDbObjectId iso, isoLeader, solo;
};

// Reads an entity of a class, or fails the test.
template <typename T, typename Check>
void inspect(const AcDbObjectId& id, Check check) {
  // A failed ASSERT inside the check leaves only the check, so the entity is still closed below.
  // An id that cannot be opened fails here and the check is not run.
  T* entity = nullptr;
  ASSERT_EQ(acdbOpenObject(entity, id, AcDb::kForRead), Acad::eOk);
  check(*entity);
  entity->close();
}

std::wstring layerOf(const AcDbEntity& e) { return kvdb::recordName(e.layerId()).kwszPtr(); }

}  // namespace

TEST_F(KvLeadersTest, LeaderTextGoesAwayFromTheArrow) {
  struct Case {
    const char* what;
    AcGePoint3dArray pts;
    AcGePoint3d location;
    AcDbMText::AttachmentPoint attachment;
  } cases[] = {
      // (DIMASZ + DIMGAP) x DIMSCALE beside the last point, DIMGAP x DIMSCALE above it, all of
      // the leader child style.
      {"left to right", points({{0, 0, 0}, {20, 10, 0}}), {60, 20, 0}, AcDbMText::kBottomLeft},
      {"right to left",
       points({{50, 0, 0}, {30, 5, 0}, {20, 10, 0}}),
       {-20, 20, 0},
       AcDbMText::kBottomRight},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AcDbObjectIdArray ids;
    AcGePoint3d textPoint;
    // Traced for the first case: (3 + 1) x 10 = 40 beside x 20 gives 60, and 1 x 10 = 10 above y
    // 10 gives 20. Going left the 40 is subtracted: 20 - 40 = -20.
    ASSERT_EQ(CriaLeader(c.pts, L"W200x26.6", L"ISO", ids, L"COTAS", textPoint), Acad::eOk);
    ASSERT_EQ(ids.length(), 2);
    EXPECT_TRUE(textPoint.isEqualTo(c.location)) << textPoint.x << "," << textPoint.y;
    inspect<AcDbMText>(ids[0], [&](AcDbMText& m) {
      EXPECT_TRUE(m.location().isEqualTo(c.location));
      EXPECT_EQ(m.attachment(), c.attachment);
      EXPECT_EQ(std::wstring(m.text().kwszPtr()), L"W200x26.6");
      // 3.0 x 10 from the leader child; the parent ISO would give 25.
      EXPECT_DOUBLE_EQ(m.textHeight(), 30.0);
      EXPECT_EQ(m.colorIndex(), 1);
    });
    inspect<AcDbLeader>(ids[1], [&](AcDbLeader& l) {
      EXPECT_EQ(l.numVertices(), c.pts.length());
      EXPECT_TRUE(l.firstVertex().isEqualTo(c.pts.first()));
      EXPECT_TRUE(l.lastVertex().isEqualTo(c.pts.last()));
      EXPECT_EQ(AcDbObjectId(l.dimensionStyle()), isoLeader);
      // The leader refers to its text by id, which is why the text comes first in the array.
      EXPECT_EQ(l.annotationObjId(), ids[0]);
      EXPECT_EQ(layerOf(l), L"COTAS");
    });
  }
}

TEST_F(KvLeadersTest, StyleOfTheLeader) {
  // Makes ISO current for the case with a null name: the builder starts from the current style and
  // still ends at its leader child.
  db->setDimstyle(iso);
  struct Case {
    const char* what;
    const wchar_t* name;
    AcDbObjectId leaderStyle;
  } cases[] = {
      {"current style", nullptr, isoLeader},
      {"a child named", L"ISO$7", isoLeader},
      {"no leader child: the style itself", L"SOLO", solo},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Runs the same three cases through both builders. The leader is at index 1 in both results,
    // so one check serves them.
    for (int callout = 0; callout < 2; ++callout) {
      AcDbObjectIdArray ids;
      AcGePoint3d at;
      const AcGePoint3dArray pts = points({{0, 0, 0}, {10, 10, 0}});
      ASSERT_EQ(callout ? CotaFuro(pts, 2, c.name, ids, nullptr, at)
                        : CriaLeader(pts, L"A", c.name, ids, nullptr, at),
                Acad::eOk);
      inspect<AcDbLeader>(ids[1], [&](AcDbLeader& l) {
        EXPECT_EQ(AcDbObjectId(l.dimensionStyle()), c.leaderStyle);
      });
    }
  }
}

TEST_F(KvLeadersTest, HoleCalloutWithDiamondAndDiameterSign) {
  struct Case {
    const char* what;
    AcGePoint3dArray pts;
    double sign;
  } cases[] = {
      {"left to right", points({{0, 0, 0}, {30, 15, 0}}), 1.0},
      {"right to left", points({{60, 0, 0}, {30, 15, 0}}), -1.0},
  };
  // The callout's text is sized by ISO, 25, while its leader below still uses the child ISO$7. The
  // two styles must not be swapped.
  const double h = 2.5 * 10.0;  // DIMTXT x DIMSCALE of the style itself
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AcDbObjectIdArray ids;
    AcGePoint3d textPoint;
    ASSERT_EQ(CotaFuro(c.pts, 4, L"ISO", ids, L"COTAS", textPoint), Acad::eOk);
    ASSERT_EQ(ids.length(), 4);
    const AcGePoint3d last = c.pts.last();

    double o = 0.0;
    inspect<AcDbMText>(ids[0], [&](AcDbMText& m) {
      EXPECT_EQ(std::wstring(m.text().kwszPtr()), L"4");
      EXPECT_EQ(m.attachment(), AcDbMText::kMiddleCenter);
      EXPECT_DOUBLE_EQ(m.textHeight(), h);
      // Signed distance from the leader's end to the text centre: half the text width plus one
      // text height. A text 20 wide would give 10 + 25 = 35, or -35 when the leader runs left. The
      // width is read from the created text, so the test does not depend on font metrics.
      o = (m.actualWidth() * 0.5 + h) * c.sign;
      EXPECT_TRUE(m.location().isEqualTo(last + AcGeVector3d(o, 0, 0)));
      EXPECT_EQ(layerOf(m), L"COTAS");
    });
    EXPECT_TRUE(textPoint.isEqualTo(last + AcGeVector3d(o, 0, 0)));
    inspect<AcDbLeader>(ids[1], [&](AcDbLeader& l) {
      EXPECT_EQ(l.annotationObjId(), ids[0]);
      EXPECT_EQ(AcDbObjectId(l.dimensionStyle()), isoLeader);
      EXPECT_EQ(layerOf(l), L"COTAS");
    });
    inspect<AcDbPolyline>(ids[2], [&](AcDbPolyline& p) {
      ASSERT_EQ(p.numVerts(), 5u);
      const AcGePoint2d L(last.x, last.y);
      // A diamond around the text centre, starting at the leader's end. The far corner is 2 x o
      // away, the other two are o above and below, and the fifth vertex repeats the first to close
      // the outline. A negative o mirrors it to the left.
      const AcGePoint2d expected[] = {L, L + AcGeVector2d(o, o), L + AcGeVector2d(2 * o, 0),
                                      L + AcGeVector2d(o, -o), L};
      for (unsigned int i = 0; i < 5; ++i) {
        AcGePoint2d v;
        p.getPointAt(i, v);
        EXPECT_TRUE(v.isEqualTo(expected[i])) << i;
      }
      EXPECT_EQ(layerOf(p), L"COTAS");
    });
    inspect<AcDbMText>(ids[3], [&](AcDbMText& m) {
      EXPECT_EQ(std::wstring(m.contents()), L"%%c");
      // The sign starts at the diamond's left corner in both directions: the leader's end when
      // going right, the far corner when going left. It sits two text heights up, so y is 15 + 50
      // = 65 here.
      EXPECT_TRUE(m.location().isEqualTo(
          AcGePoint3d(last.x + (c.sign < 0 ? 2 * o : 0.0), last.y + 2 * h, 0)));
      EXPECT_EQ(layerOf(m), L"COTAS");
    });
  }
}

TEST_F(KvLeadersTest, NothingIsCreatedWhenTheStyleOrTheDrawingRefuses) {
  const AcDbObjectId erased = addDimStyle(L"OLD");
  {
    AcDbDimStyleTableRecord* rec = nullptr;
    ASSERT_EQ(acdbOpenObject(rec, erased, AcDb::kForWrite), Acad::eOk);
    // Erasing leaves the id known but the name must no longer be found, so OLD has to fail just
    // like a name that never existed.
    rec->erase();
    rec->close();
  }
  const AcGePoint3dArray pts = points({{0, 0, 0}, {10, 10, 0}});
  // Counted before any refused call and compared at the end, so an entity left behind by any of
  // them shows up.
  const int before = modelSpaceCount();
  for (const wchar_t* name : {L"NOPE", L"OLD"}) {
    AcDbObjectIdArray ids;
    AcGePoint3d at;
    EXPECT_EQ(CriaLeader(pts, L"A", name, ids, nullptr, at), Acad::eKeyNotFound);
    EXPECT_EQ(CotaFuro(pts, 3, name, ids, nullptr, at), Acad::eKeyNotFound);
    EXPECT_TRUE(ids.isEmpty());
  }
  AcDbObjectIdArray ids;
  AcGePoint3d at;
  EXPECT_EQ(CriaLeader(AcGePoint3dArray(), L"A", L"ISO", ids, nullptr, at), Acad::eInvalidInput);
  EXPECT_EQ(CotaFuro(AcGePoint3dArray(), 3, L"ISO", ids, nullptr, at), Acad::eInvalidInput);

  // Without the helper module nothing can be added: reported, and nothing is left behind.
  kvFreeHelperOperations();
  EXPECT_EQ(CriaLeader(pts, L"A", L"ISO", ids, nullptr, at), Acad::eNotApplicable);
  EXPECT_EQ(CotaFuro(pts, 3, L"ISO", ids, nullptr, at), Acad::eNotApplicable);
  // The same array went through the empty point lists and the calls without the helper; none of
  // them may add an id.
  EXPECT_TRUE(ids.isEmpty());
  EXPECT_EQ(modelSpaceCount(), before);
}

TEST_F(KvLeadersTest, PictureOfTheAnnotations) {
  AcDbObjectIdArray ids;
  AcGePoint3d at;
  ASSERT_EQ(CriaLeader(points({{0, 0, 0}, {100, 60, 0}, {140, 60, 0}}), L"HEA 200", L"ISO", ids,
                       L"COTAS", at),
            Acad::eOk);
  ASSERT_EQ(CriaLeader(points({{0, -20, 0}, {-100, 40, 0}}), L"L 50x5", L"ISO", ids, L"COTAS", at),
            Acad::eOk);
  ASSERT_EQ(CotaFuro(points({{20, -40, 0}, {120, -100, 0}}), 4, L"ISO", ids, L"COTAS", at),
            Acad::eOk);
  ASSERT_EQ(CotaFuro(points({{-20, -40, 0}, {-120, -100, 0}}), 12, L"ISO", ids, L"COTAS", at),
            Acad::eOk);
  // The builders append to the array they are given: 2 + 2 for the leaders and 4 + 4 for the
  // callouts make 12.
  EXPECT_EQ(ids.length(), 12);

  const std::filesystem::path file =
      std::filesystem::path(kvwin::stateDir()) / "leaders_and_hole_callouts.png";
  // The folder may not exist yet, so it is created before the picture is written.
  std::filesystem::create_directories(file.parent_path());
  kvgi::PictureOptions options;
  ASSERT_EQ(kvgi::writeDatabasePicture(db, file.wstring(), options), Acad::eOk);
  // Only checks that something was written; the look of the annotations has to be judged by eye.
  EXPECT_GT(std::filesystem::file_size(file), 0u);
}
