/*
 * Drives entities through their group lists: a list is read by name, changed in place and given
 * back, or built from nothing to make a new entity, and the result is then checked on the opened
 * object or in a fresh list. Names and ids stand for each other throughout, and the walking
 * functions work on whichever database is the working one. Objects are closed before a list
 * function is called on them, because those functions open the entity themselves. Lists belong to
 * the test, which releases them through List or by hand.
 */
#include <cmath>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "EntityTestSupport.h"

namespace {

// acutRelRb releases the whole chain, so a List must hold the head; nodes found inside it are
// borrowed and end with it.
struct ListDeleter {
  void operator()(resbuf* rb) const { acutRelRb(rb); }
};
using List = std::unique_ptr<resbuf, ListDeleter>;

// Gives the first node with the code, still linked in the list, or null if there is none or the
// list is null. A code that occurs twice, such as 100, needs another way to reach the second.
resbuf* findGroup(resbuf* list, int code) {
  for (; list; list = list->rbnext)
    if (list->restype == code) return list;
  return nullptr;
}

// Extended data is accepted only under a registered application name, so this has to run before
// addXData on the same database.
void registerApp(AcDbDatabase* db, const ACHAR* name) {
  AcDbRegAppTable* table = nullptr;
  ASSERT_EQ(db->getRegAppTable(table, AcDb::kForWrite), Acad::eOk);
  auto* record = new AcDbRegAppTableRecord;
  record->setName(name);
  // From here the table owns the record; it is closed and not deleted.
  ASSERT_EQ(table->add(record), Acad::eOk);
  record->close();
  table->close();
}

void addXData(AcDbObjectId id) {
  AcDbEntity* e = nullptr;
  ASSERT_EQ(acdbOpenAcDbEntity(e, id, AcDb::kForWrite), Acad::eOk);
  // The application's name (1001) comes first and the 1002 braces must balance. The last 0 ends
  // the argument list and is not a group.
  resbuf* xd =
      acutBuildList(1001, L"KV_BARRA", 1002, L"{", 1070, 3, 1040, 12.5, 1000, L"1F", 1002, L"}", 0);
  EXPECT_EQ(e->setXData(xd), Acad::eOk);
  // setXData leaves the list with the caller, so it is released here whether or not it was
  // accepted.
  acutRelRb(xd);
  e->close();
}

}  // namespace

TEST_F(EntityTest, NamesAndIdsConvertBothWays) {
  const AcDbObjectId id = append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
  ads_name name;
  ASSERT_EQ(acdbGetAdsName(name, id), Acad::eOk);
  AcDbObjectId back;
  ASSERT_EQ(acdbGetObjectId(back, name), Acad::eOk);
  EXPECT_EQ(back, id);
  // A name of zeros stands for no entity, and is answered with the null id error or a null list.
  ads_name none = {0, 0};
  EXPECT_EQ(acdbGetObjectId(back, none), Acad::eNullObjectId);
  EXPECT_EQ(acdbEntGet(none), nullptr);
}

// A name is only followed while its object's database lives; a made-up or stale one is refused.
TEST_F(EntityTest, MadeUpAndStaleNamesAreRefused) {
  // Declared outside the block so that it outlives the database it is taken from.
  ads_name stale;
  {
    auto other = std::make_unique<AcDbDatabase>();
    AcDbBlockTableRecord* space = nullptr;
    ASSERT_EQ(acdbOpenObject(space, other->currentSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
    ASSERT_EQ(space->appendAcDbEntity(id, line), Acad::eOk);
    line->close();
    space->close();
    // Taken while the database still lives, so the name is a good one until the block ends and
    // destroys its database.
    ASSERT_EQ(acdbGetAdsName(stale, id), Acad::eOk);
  }
  double junk[4] = {1, 2, 3, 4};
  // The address of a plain double: readable memory that never was an object's id, so a name cannot
  // be accepted just because it points somewhere.
  ads_name madeUp = {reinterpret_cast<Adesk::LongPtr>(&junk[1]), 0};
  for (const Adesk::LongPtr* name : {stale, madeUp}) {
    AcDbObjectId back;
    EXPECT_EQ(acdbGetObjectId(back, name), Acad::eNullObjectId);
    EXPECT_EQ(acdbEntGet(name), nullptr);
    // What is fixed is that the call fails, not the code it fails with.
    EXPECT_NE(acdbEntDel(name), RTNORM);
    ads_name next;
    EXPECT_NE(acdbEntNext(name, next), RTNORM);
  }
}

TEST_F(EntityTest, GetThenModOfEveryKindChangesExactlyWhatWasChanged) {
  // Once for all samples, since they all go into the same database.
  registerApp(db, L"KV_BARRA");
  for (const EntitySample& sample : entitySamples()) {
    const AcDbObjectId id = append(sample.make());
    addXData(id);
    ads_name name;
    acdbGetAdsName(name, id);
    // Asks for the data of every application. Without such a filter the list would end before
    // group -3, where extended data starts.
    resbuf* apps = acutBuildList(RTSTR, L"*", 0);
    List before(acdbEntGetX(name, apps));
    ASSERT_TRUE(before) << sample.kind;
    ASSERT_TRUE(findGroup(before.get(), -3)) << sample.kind << ": xdata missing";

    // The same list back changes nothing.
    ASSERT_EQ(acdbEntMod(before.get()), RTNORM) << sample.kind;
    List same(acdbEntGetX(name, apps));
    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(e, id, AcDb::kForRead), Acad::eOk);
    const kvdb::GroupList unchanged = fieldGroups(e);
    // Closed before the next acdbEntMod, which needs the entity for writing and could not get it
    // while it is open here.
    e->close();

    // One group changed: the colour; and one xdata value.
    resbuf* color = findGroup(before.get(), 62);
    // An entity coloured by layer has no group 62 in its list, so the node is added.
    if (!color) {
      color = acutNewRb(62);
      // The new node takes over the rest of the chain before the head is pointed at it; the other
      // way round the rest would be lost. The head stays first, so the List still owns everything.
      color->rbnext = before->rbnext;
      before->rbnext = color;
    }
    color->resval.rint = 3;
    resbuf* real = findGroup(before.get(), 1040);
    ASSERT_TRUE(real) << sample.kind;
    real->resval.rreal = 99.0;
    ASSERT_EQ(acdbEntMod(before.get()), RTNORM) << sample.kind;

    ASSERT_EQ(acdbOpenAcDbEntity(e, id, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(e->colorIndex(), 3) << sample.kind;
    // The colour has just changed, so this equality also relies on fieldGroups leaving the colour
    // out.
    EXPECT_EQ(fieldGroups(e), unchanged) << sample.kind << ": fields moved\n"
                                         << describe(fieldGroups(e)) << "\n"
                                         << describe(unchanged);
    // The list returned is the caller's to release, and it stays usable after the entity is
    // closed.
    resbuf* xd = e->xData(L"KV_BARRA");
    e->close();
    ASSERT_TRUE(xd);
    EXPECT_EQ(findGroup(xd, 1040)->resval.rreal, 99.0) << sample.kind;
    // The neighbour of the changed value: giving the data back must not disturb the values left
    // alone.
    EXPECT_EQ(findGroup(xd, 1070)->resval.rint, 3) << sample.kind;
    acutRelRb(xd);
    acutRelRb(apps);
  }
}

// A list is taken whole or not at all. Each case pairs a valid move of the centre with one bad
// group, so a partial change would show as a centre at x = 50.
TEST_F(EntityTest, AnInvalidListChangesNothing) {
  const AcDbObjectId id = append(new AcDbCircle(AcGePoint3d(1, 2, 0), AcGeVector3d(0, 0, 1), 5.0));
  ads_name name;
  acdbGetAdsName(name, id);
  struct Case {
    const char* label;
    int code;
    double real;
    // When set, this is the bad value; when null, the real number is used.
    const ACHAR* text;
  };
  const Case cases[] = {
      {"zero radius", 40, 0.0, nullptr},
      {"negative radius", 40, -1.0, nullptr},
      {"other type", 0, 0, L"LINE"},
      {"unknown linetype", 6, 0, L"NOSUCHTYPE"},
  };
  for (const Case& c : cases) {
    // Read anew for each case, so no bad value is carried over from the one before.
    List list(acdbEntGet(name));
    resbuf* center = findGroup(list.get(), 10);
    center->resval.rpoint[0] = 50;  // a valid change that must not stay either
    resbuf* target = findGroup(list.get(), c.code);
    // The linetype group is missing while the entity takes its linetype from the layer, so that
    // case has to add it.
    if (!target) {
      target = acutNewRb(c.code);
      target->rbnext = center->rbnext;
      center->rbnext = target;
    }
    if (c.text) {
      // The node owns its string and the list's release frees it, so the old one is freed and a
      // heap copy put in its place; a literal stored here would be freed later.
      std::free(target->resval.rstring);
      target->resval.rstring = kvcore::rbDupString(c.text);
    } else {
      target->resval.rreal = c.real;
    }
    EXPECT_EQ(acdbEntMod(list.get()), RTERROR) << c.label;
    AcDbCircle* circle = nullptr;
    ASSERT_EQ(acdbOpenObject(circle, id, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(circle->radius(), 5.0) << c.label;
    EXPECT_EQ(circle->center().x, 1.0) << c.label;
    circle->close();
  }
  EXPECT_EQ(acdbEntMod(nullptr), RTERROR);
}

// First a list that must make a line, then lists that must be refused and leave nothing behind.
TEST_F(EntityTest, EntMakeBuildsAndReadsBack) {
  const ads_point start = {1, 2, 0}, end = {5, 2, 0};
  // RTDXF0 stands for group 0, because a plain 0 would end the arguments. The test does not create
  // NEWLAYER beforehand, so the name has to be accepted without that.
  resbuf* list = acutBuildList(RTDXF0, L"LINE", 8, L"NEWLAYER", 62, 1, 10, start, 11, end, 0);
  ASSERT_EQ(acdbEntMake(list), RTNORM);
  acutRelRb(list);
  ads_name last;
  ASSERT_EQ(acdbEntLast(last), RTNORM);
  List got(acdbEntGet(last));
  EXPECT_STREQ(findGroup(got.get(), 0)->resval.rstring, L"LINE");
  EXPECT_STREQ(findGroup(got.get(), 8)->resval.rstring, L"NEWLAYER");
  EXPECT_EQ(findGroup(got.get(), 62)->resval.rint, 1);
  EXPECT_EQ(findGroup(got.get(), 11)->resval.rpoint[0], 5.0);
  // The list gave no handle; the database assigns one when the entity is added.
  EXPECT_TRUE(findGroup(got.get(), 5));

  struct Case {
    const char* label;
    // Built with the table and released in the loop once it has been tried, refused or not.
    resbuf* list;
  };
  const Case refused[] = {
      {"no type", acutBuildList(10, start, 11, end, 0)},
      {"unknown type", acutBuildList(RTDXF0, L"NOSUCH", 10, start, 0)},
      {"required point missing", acutBuildList(RTDXF0, L"LINE", 10, start, 0)},
      {"bad radius", acutBuildList(RTDXF0, L"CIRCLE", 10, start, 40, -2.0, 0)},
  };
  for (const Case& c : refused) {
    EXPECT_EQ(acdbEntMake(c.list), RTERROR) << c.label;
    acutRelRb(c.list);
  }
  ads_name still;
  ASSERT_EQ(acdbEntLast(still), RTNORM);
  // The last entity is still the line made above, so none of the refused lists left a half-made
  // one.
  EXPECT_EQ(still[0], last[0]) << "a refused list made an entity";
}

TEST_F(EntityTest, WalkDeleteAndHandles) {
  const AcDbObjectId a = append(new AcDbPoint(AcGePoint3d(0, 0, 0)));
  const AcDbObjectId b = append(new AcDbPoint(AcGePoint3d(1, 0, 0)));
  const AcDbObjectId c = append(new AcDbPoint(AcGePoint3d(2, 0, 0)));
  ads_name first, next, last, none = {0, 0};
  ASSERT_EQ(acdbEntNext(none, first), RTNORM);
  // The first element of a name is the object's old id; comparisons here and below use that alone.
  EXPECT_EQ(first[0], a.asOldId());
  ASSERT_EQ(acdbEntNext(first, next), RTNORM);
  EXPECT_EQ(next[0], b.asOldId());
  ASSERT_EQ(acdbEntLast(last), RTNORM);
  EXPECT_EQ(last[0], c.asOldId());
  // The end of the walk is reported as an error code, which is what ends the loop further down.
  EXPECT_EQ(acdbEntNext(last, next), RTERROR);

  // Deleting twice brings the entity back; erased entities are skipped by the walk.
  ASSERT_EQ(acdbEntDel(last), RTNORM);
  EXPECT_TRUE(c.isErased());
  ads_name nowLast;
  ASSERT_EQ(acdbEntLast(nowLast), RTNORM);
  EXPECT_EQ(nowLast[0], b.asOldId());
  ASSERT_EQ(acdbEntDel(last), RTNORM);
  EXPECT_FALSE(c.isErased());

  // The walk's kept order follows what happens between two steps: entities erased, an entity
  // added, a paper-space entity between model-space ones, another working database.
  ASSERT_EQ(acdbEntDel(first), RTNORM);
  ASSERT_EQ(acdbEntNext(none, next), RTNORM);
  EXPECT_EQ(next[0], b.asOldId()) << "the first live entity starts the walk";
  const AcDbObjectId d = append(new AcDbPoint(AcGePoint3d(3, 0, 0)));
  AcDbBlockTableRecord* paper = nullptr;
  ASSERT_EQ(acdbOpenObject(paper, db->paperSpaceId(), AcDb::kForWrite), Acad::eOk);
  auto* inPaper = new AcDbPoint(AcGePoint3d(4, 0, 0));
  AcDbObjectId p;
  ASSERT_EQ(paper->appendAcDbEntity(p, inPaper), Acad::eOk);
  inPaper->close();
  paper->close();
  // Made after the paper-space point, so a walk that took one space at a time would give a
  // different order from the one expected below.
  const AcDbObjectId e = append(new AcDbPoint(AcGePoint3d(5, 0, 0)));
  std::vector<Adesk::IntDbId> walked;
  // Arrays cannot be assigned, so the first element is copied and the second stays zero. The walk
  // runs in the order of creation across both spaces and leaves out the erased first point.
  for (ads_name at = {0, 0}; acdbEntNext(at, next) == RTNORM; at[0] = next[0])
    walked.push_back(next[0]);
  EXPECT_EQ(walked, (std::vector<Adesk::IntDbId>{b.asOldId(), c.asOldId(), d.asOldId(), p.asOldId(),
                                                 e.asOldId()}));
  ASSERT_EQ(acdbEntLast(last), RTNORM);
  EXPECT_EQ(last[0], e.asOldId());
  {
    AcDbDatabase other;
    acdbHostApplicationServices()->setWorkingDatabase(&other);
    EXPECT_EQ(acdbEntNext(none, next), RTERROR) << "an empty drawing has no first entity";
    EXPECT_EQ(acdbEntLast(next), RTERROR);
    // Restored before the block ends, since the host would otherwise be left pointing at a
    // destroyed database.
    acdbHostApplicationServices()->setWorkingDatabase(db);
  }
  ASSERT_EQ(acdbEntNext(none, next), RTNORM);
  EXPECT_EQ(next[0], b.asOldId());
  // The second deletion of the first point, which brings it back.
  ASSERT_EQ(acdbEntDel(first), RTNORM);

  // A handle has 64 bits, so at most 16 hexadecimal digits and the terminator.
  ACHAR handle[20];
  b.handle().getIntoAsciiBuffer(handle);
  ads_name byHandle;
  ASSERT_EQ(acdbHandEnt(handle, byHandle), RTNORM);
  EXPECT_EQ(byHandle[0], b.asOldId());
  EXPECT_EQ(acdbHandEnt(L"FFFFFF", byHandle), RTERROR);
  EXPECT_EQ(acdbHandEnt(nullptr, byHandle), RTERROR);
}

namespace {

// The class's part of an entity's list, as "code" or "100 Marker" each.
std::vector<std::string> classPart(const resbuf* list) {
  std::vector<std::string> out;
  // Turned on by the first marker other than AcDbEntity and never off again, so the common groups
  // before it are left out. Extended data is cut off by the loop's end at -3.
  bool inClass = false;
  for (const resbuf* rb = list; rb && rb->restype != -3; rb = rb->rbnext) {
    const bool marker = rb->restype == 100;
    // The value is a union: the string may be read only where the code says there is one.
    const std::wstring name = marker ? rb->resval.rstring : L"";
    if (marker && name != L"AcDbEntity") inClass = true;
    if (!inClass) continue;
    // The name is narrowed character by character, which is enough for class names in plain ASCII.
    out.push_back(std::to_string(rb->restype) +
                  (marker ? " " + std::string(name.begin(), name.end()) : ""));
  }
  return out;
}

}  // namespace

// The lists of the dimensions and texts carry every group the platform lists, in its order:
// a dimension its block, its points (12 the copies' insertion point), its kind with 32, the
// attachment, spacing and measurement of its text, its rotation and horizontal direction; a
// text its horizontal mode (72) and, after its marker again, its vertical one (73); an
// attribute and its definition their field length (73) and vertical mode (74).
TEST_F(EntityTest, DimensionAndTextListsCarryThePlatformsGroups) {
  using Codes = std::vector<std::string>;
  const Codes dimension = {"100 AcDbDimension",
                           "2",
                           "10",
                           "11",
                           "12",
                           "70",
                           "1",
                           "71",
                           "72",
                           "41",
                           "42",
                           "53",
                           "51",
                           "3"};
  // Takes the first list by value, so the shared beginning can be reused for each kind.
  auto then = [](Codes codes, const Codes& more) {
    codes.insert(codes.end(), more.begin(), more.end());
    return codes;
  };
  const Codes text = {"100 AcDbText", "10", "40", "1", "7", "72", "11"};
  AcDbBlockTable* blocks = nullptr;
  ASSERT_EQ(db->getBlockTable(blocks, AcDb::kForWrite), Acad::eOk);
  auto* block = new AcDbBlockTableRecord;
  block->setName(L"KV_POS");
  AcDbObjectId blockId;
  ASSERT_EQ(blocks->add(blockId, block), Acad::eOk);
  block->close();
  blocks->close();
  // An attribute belongs to an insert and not to model space, so this one cannot come from
  // append() like the others. It has to exist before the table below, which takes its id.
  auto* ref = new AcDbBlockReference(AcGePoint3d(0, 0, 0), blockId);
  const AcDbObjectId refId = append(ref);
  AcDbBlockReference* open = nullptr;
  ASSERT_EQ(acdbOpenObject(open, refId, AcDb::kForWrite), Acad::eOk);
  auto* attribute = new AcDbAttribute(AcGePoint3d(1, 1, 0), L"P7", L"POS");
  AcDbObjectId attributeId;
  ASSERT_EQ(open->appendAttribute(attributeId, attribute), Acad::eOk);
  attribute->close();
  open->close();
  struct Case {
    const char* kind;
    AcDbObjectId id;
    Codes codes;
    // The kind is in the low bits (0 rotated, 1 aligned, 6 ordinate), 32 is set in all of them,
    // and 64 marks an ordinate that measures X: 6 + 32 + 64 = 102 against 38 for Y.
    int flags;  // group 70 of a dimension
    // The points are (30, 40) apart: 50 when aligned, but about 45.5 when projected on a direction
    // of 0.5 radians. An ordinate measures one coordinate of its first point, 12 or 7.
    double measured;
  };
  const Case cases[] = {
      {"rotated",
       append(new AcDbRotatedDimension(0.5, AcGePoint3d(0, 0, 0), AcGePoint3d(30, 40, 0),
                                       AcGePoint3d(0, -10, 0))),
       then(dimension, {"100 AcDbAlignedDimension", "13", "14", "50", "100 AcDbRotatedDimension"}),
       32, 30 * std::cos(0.5) + 40 * std::sin(0.5)},
      {"aligned",
       append(new AcDbAlignedDimension(AcGePoint3d(0, 0, 0), AcGePoint3d(30, 40, 0),
                                       AcGePoint3d(0, 10, 0))),
       then(dimension, {"100 AcDbAlignedDimension", "13", "14"}), 33, 50},
      {"ordinate x",
       append(
           new AcDbOrdinateDimension(Adesk::kTrue, AcGePoint3d(12, 7, 0), AcGePoint3d(12, 20, 0))),
       then(dimension, {"100 AcDbOrdinateDimension", "13", "14"}), 6 | 32 | 64, 12},
      {"ordinate y",
       append(
           new AcDbOrdinateDimension(Adesk::kFalse, AcGePoint3d(12, 7, 0), AcGePoint3d(20, 7, 0))),
       then(dimension, {"100 AcDbOrdinateDimension", "13", "14"}), 6 | 32, 7},
      {"text", append(new AcDbText(AcGePoint3d(3, 4, 0), L"W 200")),
       then(text, {"100 AcDbText", "73"}), 0, 0},
      {"attribute definition",
       append(new AcDbAttributeDefinition(AcGePoint3d(0, -2, 0), L"P1", L"POS", L"Pos?")),
       then(text, {"100 AcDbAttributeDefinition", "3", "2", "70", "73", "74"}), 0, 0},
      {"attribute", attributeId, then(text, {"100 AcDbAttribute", "2", "70", "73", "74"}), 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    ads_name name;
    ASSERT_EQ(acdbGetAdsName(name, c.id), Acad::eOk);
    List list(acdbEntGet(name));
    ASSERT_TRUE(list);
    EXPECT_EQ(classPart(list.get()), c.codes);
    if (c.codes.front() != "100 AcDbDimension") {
      // Left on the baseline, said all the same; an attribute's 73 is its field length.
      for (int code : {72, 73}) EXPECT_EQ(findGroup(list.get(), code)->resval.rint, 0) << code;
      // The remaining checks are about groups with a dimension's meaning; in a text 72 and 73 say
      // something else.
      continue;
    }
    EXPECT_EQ(findGroup(list.get(), 70)->resval.rint, c.flags);
    EXPECT_EQ(findGroup(list.get(), 71)->resval.rint, 5);  // middle centre
    EXPECT_EQ(findGroup(list.get(), 72)->resval.rint, 1);  // at least
    EXPECT_DOUBLE_EQ(findGroup(list.get(), 41)->resval.rreal, 1.0);
    EXPECT_NEAR(findGroup(list.get(), 42)->resval.rreal, c.measured, 1e-9);
  }
}

// What a list gives a dimension's text is kept; its measurement is always the points' own,
// and a value out of its range changes nothing.
TEST_F(EntityTest, ADimensionsListKeepsItsTextGroupsAndMeasuresItself) {
  const AcDbObjectId id = append(new AcDbAlignedDimension(
      AcGePoint3d(0, 0, 0), AcGePoint3d(3000, 4000, 0), AcGePoint3d(0, 100, 0)));
  ads_name name;
  ASSERT_EQ(acdbGetAdsName(name, id), Acad::eOk);
  // Changes one group in a freshly read list and gives it back. Accepted changes build up from
  // call to call, while a refused value is gone with its list.
  auto modified = [&](int code, auto value) {
    List list(acdbEntGet(name));
    resbuf* rb = findGroup(list.get(), code);
    // The type of the argument picks the member of the union: a double goes to the real, anything
    // else to the short integer.
    if constexpr (std::is_same_v<decltype(value), double>)
      rb->resval.rreal = value;
    else
      rb->resval.rint = static_cast<short>(value);
    return acdbEntMod(list.get());
  };
  EXPECT_EQ(modified(71, 7), RTNORM);
  EXPECT_EQ(modified(72, 2), RTNORM);
  EXPECT_EQ(modified(41, 2.5), RTNORM);
  EXPECT_EQ(modified(51, 0.25), RTNORM);
  EXPECT_EQ(modified(42, 99.0), RTNORM);  // taken as a list, not as a measurement
  // Values just outside the ranges: 1 to 9 for 71, 1 to 2 for 72 and 0.25 to 4 for 41. The pairs
  // hold doubles throughout, so the integer groups are cast back to reach the right member.
  for (const auto& [code, bad] : {std::pair{71, 0.0}, {71, 10.0}, {72, 3.0}, {41, 0.2}, {41, 4.5}})
    EXPECT_EQ(code == 41 ? modified(code, bad) : modified(code, static_cast<int>(bad)), RTERROR)
        << code << " " << bad;
  // Read after the refused calls, so it shows both that the good values were kept and that the bad
  // ones left no trace.
  List list(acdbEntGet(name));
  EXPECT_EQ(findGroup(list.get(), 71)->resval.rint, 7);
  EXPECT_EQ(findGroup(list.get(), 72)->resval.rint, 2);
  EXPECT_DOUBLE_EQ(findGroup(list.get(), 41)->resval.rreal, 2.5);
  EXPECT_DOUBLE_EQ(findGroup(list.get(), 51)->resval.rreal, 0.25);
  // The distance between the points, from 3000 and 4000, and not the 99 that was given.
  EXPECT_DOUBLE_EQ(findGroup(list.get(), 42)->resval.rreal, 5000);
}
