// A standard entity read straight from its groups (what a whole-drawing reader does) takes
// them as its dxfInFields takes them from a memory filer: the same fields, the same common
// part, the same status and message, however the groups stand.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "EntityTestSupport.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbPolyline.h"
#include "db/EntityFields.h"
#include "db/MemoryDxfFiler.h"

namespace {

struct Read {
  Acad::ErrorStatus status = Acad::eOk;
  std::wstring message;
  kvdb::GroupList fields;
  std::wstring layer;
  int color = 0;
  std::wstring linetype;
  int lineWeight = 0;
  double linetypeScale = 0;
  bool visible = true;
};

Read describeRead(const AcDbEntity* e, Acad::ErrorStatus status, std::wstring message) {
  Read r;
  r.status = status;
  r.message = std::move(message);
  r.fields = fieldGroups(e);
  r.layer = e->layer().kwszPtr();
  r.color = e->colorIndex();
  r.linetype = e->linetype().kwszPtr();
  r.lineWeight = static_cast<int>(e->lineWeight());
  r.linetypeScale = e->linetypeScale();
  r.visible = e->visibility() == AcDb::kVisible;
  return r;
}

Read throughFiler(const EntitySample& sample, const kvdb::GroupList& groups) {
  std::unique_ptr<AcDbEntity> e(sample.make());
  kvdb::MemoryDxfFiler filer;
  for (const kvdb::DxfGroup& g : groups) EXPECT_EQ(filer.writeGroup(g), Acad::eOk);
  filer.rewind();
  const Acad::ErrorStatus es = e->dxfInFields(&filer);
  std::wstring why = filer.errorMessage();
  while (!why.empty() && why.front() == L'\n') why.erase(why.begin());
  return describeRead(e.get(), es, why);
}

// layer: the record of the layer group's name, found by the caller (a whole-drawing reader
// finds it to make a missing one).
Read straight(const EntitySample& sample, const kvdb::GroupList& groups,
              AcDbObjectId layer = AcDbObjectId()) {
  std::unique_ptr<AcDbEntity> e(sample.make());
  const kvdb::FieldTableBase* table = kvdb::dxfInByTableOf(e->isA());
  EXPECT_NE(table, nullptr);
  std::vector<const kvdb::DxfGroup*> pointers;
  for (const kvdb::DxfGroup& g : groups) pointers.push_back(&g);
  std::wstring why;
  const Acad::ErrorStatus es =
      kvdb::dxfInByTable(e.get(), *table, pointers.data(), pointers.size(), why, layer);
  return describeRead(e.get(), es, why);
}

kvdb::DxfGroup integerGroup(int code, Adesk::Int64 value) {
  kvdb::DxfGroup g;
  g.code = code;
  g.integer = value;
  return g;
}

size_t lastMarker(const kvdb::GroupList& groups) {
  size_t at = 0;
  for (size_t i = 0; i < groups.size(); ++i)
    if (groups[i].code == AcDb::kDxfSubclass) at = i;
  return at;
}

}  // namespace

TEST_F(EntityTest, EntitiesReadStraightFromTheirGroupsAsThroughTheFiler) {
  // Other groups and groups out of place, as files of other programs have them.
  const std::vector<std::pair<const char*, std::function<void(kvdb::GroupList&)>>> variants = {
      {"as written", [](kvdb::GroupList&) {}},
      {"a layer, colour and weight of its own",
       [](kvdb::GroupList& g) {
         for (size_t i = 0; i < g.size(); ++i)
           if (g[i].code == AcDb::kDxfLayerName) {
             g[i].text = L"0";
             g.insert(g.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                      {integerGroup(62, 3), integerGroup(370, 25), integerGroup(60, 1)});
             break;
           }
       }},
      {"no entity marker",
       [](kvdb::GroupList& g) {
         for (size_t i = 0; i < g.size(); ++i)
           if (g[i].code == AcDb::kDxfSubclass && g[i].text == L"AcDbEntity") {
             g.erase(g.begin() + static_cast<std::ptrdiff_t>(i));
             break;
           }
       }},
      {"groups before the first marker",
       [](kvdb::GroupList& g) { g.insert(g.begin(), integerGroup(62, 5)); }},
      {"a colour after the class's marker",
       [](kvdb::GroupList& g) {
         g.insert(g.begin() + static_cast<std::ptrdiff_t>(lastMarker(g)) + 1, integerGroup(62, 4));
       }},
      {"another class's marker midway",
       [](kvdb::GroupList& g) {
         g.insert(g.begin() + static_cast<std::ptrdiff_t>(lastMarker(g) + g.size()) / 2,
                  kvdb::DxfGroup::ofText(AcDb::kDxfSubclass, L"KvNoSuchClass"));
       }},
      {"every real negative",
       [](kvdb::GroupList& g) {
         for (kvdb::DxfGroup& group : g)
           if (group.kind() == kvdb::DxfValueKind::kDouble) group.real = -1.0;
       }},
  };
  // And a reference to a block of the working database, which its name is read back from.
  std::vector<EntitySample> samples = entitySamples();
  AcDbBlockTable* blocks = nullptr;
  ASSERT_EQ(db->getBlockTable(blocks, AcDb::kForWrite), Acad::eOk);
  auto* block = new AcDbBlockTableRecord;
  block->setName(L"KV_CHAPA");
  AcDbObjectId blockId;
  ASSERT_EQ(blocks->add(blockId, block), Acad::eOk);
  block->close();
  blocks->close();
  samples.push_back({"block reference", [blockId] {
                       auto* ref = new AcDbBlockReference(AcGePoint3d(4, 5, 1), blockId);
                       ref->setRotation(0.5);
                       ref->setScaleFactors(AcGeScale3d(2, 3, 4));
                       return ref;
                     }});
  int compared = 0;
  for (const EntitySample& sample : samples) {
    std::unique_ptr<AcDbEntity> original(sample.make());
    if (!kvdb::dxfInByTableOf(original->isA())) continue;
    kvdb::MemoryDxfFiler out;
    ASSERT_EQ(original->dxfOutFields(&out), Acad::eOk) << sample.kind;
    kvdb::GroupList written;
    ASSERT_TRUE(out.takeGroups(written)) << sample.kind;
    for (const auto& [name, change] : variants) {
      kvdb::GroupList groups = written;
      change(groups);
      const Read filed = throughFiler(sample, groups);
      // Straight, and straight with the layer found ahead when one group names it.
      AcDbObjectId layer;
      int layerGroups = 0;
      for (const kvdb::DxfGroup& g : groups)
        if (g.code == AcDb::kDxfLayerName) {
          ++layerGroups;
          layer = kvdb::findRecord(db->layerTableId(), g.text.c_str());
          EXPECT_TRUE(g.text.empty() || !layer.isNull()) << sample.kind << ", " << name;
        }
      for (const Read& taken :
           {straight(sample, groups),
            straight(sample, groups, layerGroups == 1 ? layer : AcDbObjectId())}) {
        EXPECT_EQ(taken.status, filed.status) << sample.kind << ", " << name;
        EXPECT_EQ(taken.message, filed.message) << sample.kind << ", " << name;
        EXPECT_EQ(taken.fields, filed.fields) << sample.kind << ", " << name << "\n"
                                              << describe(taken.fields) << "\n"
                                              << describe(filed.fields);
        EXPECT_EQ(taken.layer, filed.layer) << sample.kind << ", " << name;
        EXPECT_EQ(taken.color, filed.color) << sample.kind << ", " << name;
        EXPECT_EQ(taken.linetype, filed.linetype) << sample.kind << ", " << name;
        EXPECT_EQ(taken.lineWeight, filed.lineWeight) << sample.kind << ", " << name;
        EXPECT_EQ(taken.linetypeScale, filed.linetypeScale) << sample.kind << ", " << name;
        EXPECT_EQ(taken.visible, filed.visible) << sample.kind << ", " << name;
      }
    }
    ++compared;
  }
  // The standard entities are read so: lines, circles, arcs, polylines, texts, dimensions,
  // references ...
  EXPECT_GE(compared, 9);
}

namespace {

// A light polyline takes the run of its vertex groups in one loop: it ends as the groups
// taken one by one through its fields leave it, errors and all.
TEST(PolylineGroupsTest, VertexRunsReadAsTheFieldsReadThem) {
  using G = kvdb::DxfGroup;
  auto point = [](double x, double y) { return G::ofPoint(10, AcGePoint3d(x, y, 0)); };
  auto real = [](int code, double value) { return G::ofReal(code, value); };
  const G marker = G::ofText(AcDb::kDxfSubclass, L"AcDbPolyline");
  const struct {
    const char* name;
    std::vector<kvdb::GroupList> passes;  // read one after the other into one polyline
  } cases[] = {
      {"widths and bulges",
       {{marker, G::ofInt(90, 3), G::ofInt(70, 1), point(0, 0), real(40, 0.5), real(41, 0.25),
         real(42, 0.3), point(1, 0), real(42, -1), point(1, 1)}}},
      {"a constant width before and between the vertices",
       {{marker, real(43, 0.2), point(0, 0), point(2, 0), real(43, 0.7), point(2, 2)}}},
      {"fields between the vertices",
       {{marker, point(0, 0), real(38, 2.0), real(40, 0.1), G::ofPoint(210, AcGePoint3d(0, 0, 1)),
         point(3, 0), real(39, 0.5)}}},
      {"another class's marker midway",
       {{marker, point(0, 0), G::ofText(AcDb::kDxfSubclass, L"KvNoSuchClass"), real(41, 0.3),
         point(1, 0)}}},
      {"a width before any vertex", {{marker, real(40, 0.5), point(0, 0)}}},
      {"a negative width midway",
       {{marker, point(0, 0), real(40, 0.1), point(1, 0), real(41, -1), point(2, 0)}}},
      {"a second pass replaces the vertices",
       {{marker, point(0, 0), point(1, 0), point(2, 0)}, {point(5, 5), real(42, 1), point(6, 5)}}},
      {"no vertex", {{marker, G::ofInt(90, 0), G::ofInt(70, 0)}}},
  };
  const kvdb::FieldTableBase* table = kvdb::fieldTableFor(AcDbPolyline::desc());
  ASSERT_NE(table, nullptr);
  for (const auto& c : cases) {
    AcDbPolyline byField, byRun;
    std::vector<Acad::ErrorStatus> fieldStatus, runStatus;
    for (const kvdb::GroupList& pass : c.passes) {
      fieldStatus.push_back(table->setGroups(&byField, pass, false));
      std::vector<const G*> pointers;
      for (const G& g : pass) pointers.push_back(&g);
      runStatus.push_back(table->setGroupPointers(&byRun, pointers.data(), pointers.size(), false));
    }
    EXPECT_EQ(runStatus, fieldStatus) << c.name;
    EXPECT_EQ(fieldGroups(&byRun), fieldGroups(&byField)) << c.name << "\n"
                                                          << describe(fieldGroups(&byRun)) << "\n"
                                                          << describe(fieldGroups(&byField));
  }
}

// A setter's count of the codes read so far stays right however many codes a pass holds
// and whatever they are (its small table fills at a few dozen).
TEST(ReadContextTest, CountsEveryCodeOfAPassHoweverManyThereAre) {
  kvdb::ReadContext context;
  std::map<int, int> want;
  for (int round = 0; round < 3; ++round)
    for (int code = -5; code < 1100; code += 7) {
      if (round > 0 && code % 2) continue;
      context.note(code);
      ++want[code];
      ASSERT_EQ(context.count(code), want[code]) << code;
    }
  for (int code = -5; code < 1100; ++code)
    EXPECT_EQ(context.count(code), want.count(code) ? want[code] : 0) << code;
}

}  // namespace
