// What a member draws: one marker per segment, the layer each segment goes on, holes and
// bands, and the extensions numbering on after the outline.
#include "db/AcDbSymbolTable.h"
#include "gi/GiRecorder.h"
#include "tests/KvObjectTestSupport.h"

namespace {

// Notes the marker it is handed and draws one line under it.
class KvTestMark : public KvObjectExtension {
 public:
  // The number found at the last draw; 0 means not drawn yet, as the member's segments count from
  // 1.
  int m_first = 0;
  int extensionWorldDraw(int& marker, AcGiWorldDraw* wd) override {
    m_first = marker;
    // The marker is a reference shared with the member: the extension uses the current number and
    // leaves the next free one. Given 10, it draws under 10 and hands back 11.
    wd->subEntityTraits().setSelectionMarker(marker++);
    const AcGePoint3d pts[2] = {AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0)};
    wd->geometry().polyline(2, pts);
    return 1;
  }
};

KvVector vec(KvVectorType kind, double x0, double y0, double x1, double y1) {
  return KvVector(AcGePoint3d(x0, y0, 0), AcGePoint3d(x1, y1, 0), kind);
}

}  // namespace

class KvObjectDrawTest : public KvObjectTest {
 protected:
  // The base set-up comes first, as addLayer needs the database it provides.
  void SetUp() override {
    KvObjectTest::SetUp();
    own = addLayer(L"PERFIL");
    hidden = addLayer(L"L-HIDDEN");
    hideFace = addLayer(L"KV_HIDE_FACE");
    axis = addLayer(L"EIXO");
  }
  AcDbObjectId addLayer(const wchar_t* name) {
    AcDbLayerTable* table = nullptr;
    // EXPECT and not ASSERT, because the function returns a value.
    EXPECT_EQ(db->getLayerTable(table, AcDb::kForWrite), Acad::eOk);
    auto* rec = new AcDbLayerTableRecord;
    rec->setName(name);
    AcDbObjectId id;
    EXPECT_EQ(table->add(id, rec), Acad::eOk);
    // Record and table are both closed here, so that freeze and the drawing can open them later.
    rec->close();
    table->close();
    return id;
  }
  void freeze(AcDbObjectId layer) {
    AcDbLayerTableRecord* rec = nullptr;
    ASSERT_EQ(acdbOpenObject(rec, layer, AcDb::kForWrite), Acad::eOk);
    rec->setIsFrozen(true);
    rec->close();
  }
  // The member's outline: edge, hidden edge, axis, bar axis, a closed arc, a round hole,
  // a hidden edge, a slotted hole and a band.
  AcDbObjectId addMember(int colour = 256) {
    auto* m = new KvTestRect;
    m->setLayer(own);
    // In colour indices 256 stands for by layer and 0 for by block; the colour test passes 0 and
    // 1.
    m->setColorIndex(static_cast<Adesk::UInt16>(colour));
    m->setVista(KvObject::Superior);
    // Markers follow the order of these calls, 1 to 9. A segment put in between shifts all later
    // numbers, and the case table has to follow.
    m->AddVertex(vec(kKvVisibleEdge, 0, 0, 100, 0));
    m->AddVertex(vec(kKvHiddenEdge, 0, 5, 100, 5));
    m->AddVertex(vec(kKvAxisLine, 0, 10, 100, 10));
    m->AddVertex(vec(kKvBarAxis, 0, 10, 100, 10));
    // Start and end are the same point, so the arc is expected to draw nothing and still use up
    // marker 5.
    m->AddVertex(
        KvVector(AcGePoint3d(5, 5, 0), AcGePoint3d(6, 6, 0), AcGePoint3d(5, 5, 0), kKvArc));
    // Radius 5 with a clearance of 2, which the test expects as a circle of 5 + 2 / 2 = 6.
    m->AddVertex(KvVector(AcGePoint3d(50, 20, 0), 5, 2, 0, kKvHoleFace, kKvRoundHole, 0));
    KvVector back = vec(kKvVisibleEdge, 0, 30, 100, 30);
    // A visible edge carrying the hidden flag goes on KV_HIDE_FACE, whereas the hidden edge type
    // above goes on L-HIDDEN.
    back.setHidden(1);
    m->AddVertex(back);
    m->AddVertex(KvVector(AcGePoint3d(50, 40, 0), 4, 0, 0, kKvHoleFace, kKvLongHole, 0.0, 20, 0));
    KvVector band = vec(kKvHoleSide, 20, 0, 20, 10);
    band.setRaio(3);
    m->AddVertex(band);
    // The fixture keeps this pointer only to read m_first after a draw; the next addMember
    // replaces it.
    mark = new KvTestMark;
    m->addKvObjectExtension(mark);
    return append(m);
  }
  // Opens the member for read, lets the recorder fill the record and closes it again, so one
  // member can be drawn several times in a test. The recorder holds on to the record passed in,
  // which is returned by value.
  kvgi::Record draw(AcDbObjectId id, bool dragging = false) {
    kvgi::Record record;
    kvgi::Recorder recorder(record);
    recorder.setDatabase(db);
    recorder.setDragging(dragging);
    KvTestRect* m = nullptr;
    EXPECT_EQ(acdbOpenObject(m, id, AcDb::kForRead), Acad::eOk);
    recorder.drawObject(m);
    m->close();
    return record;
  }
  // The pointers lead into r.primitives, so the record must outlive the result; callers keep it in
  // a named variable. The drawing order is preserved.
  static std::vector<const kvgi::Primitive*> withMarker(const kvgi::Record& r, int marker) {
    std::vector<const kvgi::Primitive*> out;
    for (const kvgi::Primitive& p : r.primitives)
      if (p.marker == marker) out.push_back(&p);
    return out;
  }
  AcDbObjectId own, hidden, hideFace, axis;
  KvTestMark* mark = nullptr;
};

TEST_F(KvObjectDrawTest, EachSegmentHasItsMarkerAndLayer) {
  const kvgi::Record r = draw(addMember());
  struct Case {
    // A null layer goes with the cases that draw nothing, where there is no primitive to look at.
    int marker;
    size_t primitives;
    AcDbObjectId* layer;
  };
  const Case cases[] = {
      {1, 1, &own},    {2, 1, &hidden},
      {3, 1, &axis},   {4, 0, nullptr},  // the bar axis never shows
      {5, 0, nullptr},                   // an arc closed on itself
      {6, 1, &own},    {7, 1, &hideFace},
      {8, 3, &own},    {9, 1, &own},
  };
  for (const Case& c : cases) {
    const auto got = withMarker(r, c.marker);
    // Stops the test on a wrong count, since got[0] is read next.
    ASSERT_EQ(got.size(), c.primitives) << c.marker;
    if (c.layer != nullptr) {
      EXPECT_EQ(got[0]->traits.layer, *c.layer) << c.marker;
    }
  }
  // The round hole: radius plus half the clearance, filled.
  const auto hole = withMarker(r, 6);
  EXPECT_EQ(hole[0]->kind, kvgi::PrimitiveKind::kCircle);
  EXPECT_DOUBLE_EQ(hole[0]->radius, 6.0);
  EXPECT_TRUE(hole[0]->isFilled());
  // The band is the filled polygon of its four corners.
  const auto band = withMarker(r, 9);
  EXPECT_EQ(band[0]->kind, kvgi::PrimitiveKind::kPolygon);
  EXPECT_EQ(band[0]->points.size(), 4u);
  EXPECT_TRUE(band[0]->isFilled());
  // The extension numbers on after the nine segments.
  EXPECT_EQ(mark->m_first, 10);
  EXPECT_EQ(withMarker(r, 10).size(), 1u);
}

TEST_F(KvObjectDrawTest, SlottedHoleIsFilledUnlessDragged) {
  const AcDbObjectId id = addMember();
  const kvgi::Record drawn = draw(id);
  const auto still = withMarker(drawn, 8);
  ASSERT_EQ(still.size(), 3u);
  for (const kvgi::Primitive* p : still) EXPECT_TRUE(p->isFilled());
  const kvgi::Record dragged = draw(id, true);
  const auto moving = withMarker(dragged, 8);
  // Dragging swaps the three filled pieces for four unfilled outline pieces under the same marker.
  ASSERT_EQ(moving.size(), 4u);  // arc, line, arc, line
  for (const kvgi::Primitive* p : moving) EXPECT_FALSE(p->isFilled());
  EXPECT_EQ(moving[0]->kind, kvgi::PrimitiveKind::kArc);
  EXPECT_EQ(moving[1]->kind, kvgi::PrimitiveKind::kPolyline);
}

TEST_F(KvObjectDrawTest, FrozenHiddenFaceLayerDropsOnlyItsSegments) {
  const AcDbObjectId id = addMember();
  // Frozen after the member was added, so the layer's state has to be looked at when drawing.
  freeze(hideFace);
  const kvgi::Record r = draw(id);
  EXPECT_TRUE(withMarker(r, 7).empty());
  EXPECT_EQ(withMarker(r, 6).size(), 1u);
  EXPECT_EQ(withMarker(r, 8).size(), 3u);
  // The segment that was dropped still counted, so the extension's number is the same as with the
  // layer thawed.
  EXPECT_EQ(mark->m_first, 10);
}

TEST_F(KvObjectDrawTest, ColourByBlockDrawsByLayer) {
  // By block is turned into by layer, while an explicit index such as 1 passes through unchanged.
  const kvgi::Record byBlock = draw(addMember(0));
  ASSERT_FALSE(byBlock.primitives.empty());
  EXPECT_TRUE(byBlock.primitives[0].traits.color.isByLayer());
  const kvgi::Record red = draw(addMember(1));
  EXPECT_EQ(red.primitives[0].traits.color.colorIndex(), 1);
}
