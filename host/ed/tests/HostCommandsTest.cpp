// The host's own commands, sent through acedCommand and typed by the scripted user: their
// effects on standard and custom entities, arguments taken one answer each, commands left
// waiting, UNDO, UCS and layers.
#include <gtest/gtest.h>

#include <cmath>
#include <cwchar>
#include <string>
#include <vector>

#include "db/AcDbBlockReference.h"
#include "db/AcDbCircle.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDimension.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbEntity.h"
#include "db/AcDbLeader.h"
#include "db/AcDbLine.h"
#include "db/AcDbMText.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbSymbolTable.h"
#include "db/Conversions.h"
#include "db/EntityLists.h"
#include "ed/AcApDocument.h"
#include "ed/AcEdCommandStack.h"
#include "ed/CommandLine.h"
#include "ed/Coordinates.h"
#include "ed/HostCommands.h"
#include "ed/Prompts.h"
#include "ed/Selection.h"
#include "ed/SystemVariables.h"
#include "ed/Transcript.h"
#include "gi/AcGi.h"
#include "gi/GiPicture.h"
#include "gi/Slide.h"
#include "rx/AcRxClass.h"
#include "win/Codepage.h"
#include "win/Crt.h"
#include "win/Paths.h"
#include "CommandDrawing.h"

// A custom member: a segment with a tag, filed through the DWG filer, moved by its own
// transformBy (which counts), drawn as a line, exploded into one AcDbLine.
class Span : public AcDbEntity {
 public:
  // Declares the runtime class data behind Span::cast and isA(). The definitions come from
  // ACRX_DXF_DEFINE_MEMBERS below, and rxInit must run before they can be used, which SetUp sees
  // to.
  ACRX_DECLARE_MEMBERS(Span);
  // The runtime class makes an empty object with this constructor and dwgInFields then fills it,
  // so a copy made by filing depends on it.
  Span() = default;
  Span(const AcGePoint3d& a, const AcGePoint3d& b, int tag) : a_(a), b_(b), tag_(tag) {}

  // The accessors assert read access, so a test must have the entity open when it calls them.
  AcGePoint3d a() const {
    assertReadEnabled();
    return a_;
  }
  AcGePoint3d b() const {
    assertReadEnabled();
    return b_;
  }
  int tag() const {
    assertReadEnabled();
    return tag_;
  }
  // One counter for the whole class. SetUp sets it to zero, and subTransformBy raises it after
  // moving the points, so a refused transform is not counted.
  static int transforms;

  // The base class files its part first, and a failure there stops before this class writes. The
  // order of the two points and the tag must match dwgInFields, or a copy would come back with
  // mixed up values.
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* f) const override {
    Acad::ErrorStatus es = AcDbEntity::dwgOutFields(f);
    if (es != Acad::eOk) return es;
    f->writePoint3d(a_);
    f->writePoint3d(b_);
    f->writeInt32(tag_);
    return f->filerStatus();
  }
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* f) override {
    Acad::ErrorStatus es = AcDbEntity::dwgInFields(f);
    if (es != Acad::eOk) return es;
    // Read into the exact type the filer takes, then stored in the plain int member.
    Adesk::Int32 tag = 0;
    f->readPoint3d(&a_);
    f->readPoint3d(&b_);
    f->readInt32(&tag);
    tag_ = tag;
    return f->filerStatus();
  }

 protected:
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* wd) override {
    const AcGePoint3d pts[2] = {a_, b_};
    // The marker is set before the geometry because it applies to what is drawn after it.
    wd->subEntityTraits().setSelectionMarker(1);
    wd->geometry().polyline(2, pts);
    // kTrue tells the caller that the drawing is complete, so no separate drawing per viewport is
    // needed.
    return Adesk::kTrue;
  }
  // A negative tag stands for a member that cannot be mirrored in place: its mirror image is
  // a new member (tag - 1000) made by getTransformedCopy.
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override {
    // A mirror has a negative determinant and a rotation or move a positive one, so tag -5 can be
    // moved but not mirrored. The test comes before write access is asserted and before a point
    // changes, so a refusal leaves the object as it was.
    if (tag_ < 0 && xform.det() < 0) return Acad::eNotApplicable;
    assertWriteEnabled();
    a_ = xform * a_;
    b_ = xform * b_;
    ++transforms;
    return Acad::eOk;
  }
  Acad::ErrorStatus subGetTransformedCopy(const AcGeMatrix3d& xform,
                                          AcDbEntity*& copy) const override {
    // The caller receives a new object that is not yet in a database and must add or delete it.
    // The source stays untouched: tag -5 gives a copy with tag -1005.
    copy = new Span(xform * a_, xform * b_, tag_ - 1000);
    return Acad::eOk;
  }
  Acad::ErrorStatus subExplode(AcDbVoidPtrArray& parts) const override {
    // The new line passes to the caller through the array, who then owns it and either adds it to
    // a block or deletes it.
    parts.append(new AcDbLine(a_, b_));
    return Acad::eOk;
  }

 private:
  AcGePoint3d a_, b_;
  int tag_ = 0;
};

int Span::transforms = 0;

ACRX_DXF_DEFINE_MEMBERS(Span, AcDbEntity, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, KVTESTSPAN,
                        EdCmdTests)

namespace {

// acedCommand takes a point as a pointer to doubles, so the coordinates need storage that lasts
// through the call. A temporary such as Pt(x, y).v does as well, since it lives to the end of the
// full expression.
struct Pt {
  ads_point v;
  Pt(double x, double y, double z = 0) : v{x, y, z} {}
};

// Turns an object id into the two-part entity name that RTENAME arguments and the selection set
// functions take.
struct Name {
  ads_name v = {0, 0};
  explicit Name(const AcDbObjectId& id) { acdbGetAdsName(v, id); }
};

// Makes text for gtest's messages and traces, which are narrow. A character outside ASCII becomes
// a question mark, so the result suits messages and not comparisons.
std::string narrow(const std::wstring& w) {
  std::string s;
  for (wchar_t c : w) s += c < 128 ? static_cast<char>(c) : '?';
  return s;
}

class HostCommandsTest : public CommandDrawingTest {
 protected:
  void SetUp() override {
    // The class must be registered before the hierarchy is built, as the build works on the
    // registered classes. Both come before the base SetUp, so Span is known by the time that runs.
    Span::rxInit();
    acrxBuildClassHierarchy();
    CommandDrawingTest::SetUp();
    Span::transforms = 0;
  }

  // Puts an entity into model space without a command. The database owns it from the append on,
  // and the returned id is what tests keep.
  AcDbObjectId append(AcDbEntity* ent) {
    AcDbBlockTableRecord* block = nullptr;
    EXPECT_EQ(acdbOpenObject(block, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(block->appendAcDbEntity(id, ent), Acad::eOk);
    // An appended entity stays open for write. It and the block must be closed here, or a command
    // sent next could not open them.
    ent->close();
    block->close();
    return id;
  }
  AcDbObjectId line(double x0, double y0, double x1, double y1) {
    return append(new AcDbLine(AcGePoint3d(x0, y0, 0), AcGePoint3d(x1, y1, 0)));
  }
  AcDbObjectId span(double x0, double y0, double x1, double y1, int tag) {
    return append(new Span(AcGePoint3d(x0, y0, 0), AcGePoint3d(x1, y1, 0), tag));
  }
  void addXData(const AcDbObjectId& id, const ACHAR* app, const ACHAR* value) {
    // The application name has to be registered in the drawing before setXData accepts data under
    // it.
    acdbRegApp(app);
    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(e, id, AcDb::kForWrite), Acad::eOk);
    // Group 1001 names the application and 1000 carries its string; the final 0 ends the argument
    // list. setXData copies the chain, so it is freed below.
    resbuf* xd = acutBuildList(1001, app, 1000, value, 0);
    EXPECT_EQ(e->setXData(xd), Acad::eOk);
    acutRelRb(xd);
    e->close();
  }
  // Answers the last 1000 string of the application's data, an empty text when there is none, or
  // "(not open)" when the entity cannot be opened.
  std::wstring xdataText(const AcDbObjectId& id, const ACHAR* app) {
    AcDbEntity* e = nullptr;
    if (acdbOpenAcDbEntity(e, id, AcDb::kForRead) != Acad::eOk) return L"(not open)";
    // The chain is a copy that belongs to the caller. It stays valid after the entity is closed
    // and must be released.
    resbuf* xd = e->xData(app);
    e->close();
    std::wstring text;
    for (const resbuf* rb = xd; rb; rb = rb->rbnext)
      if (rb->restype == 1000) text = rb->resval.rstring;
    acutRelRb(xd);
    return text;
  }
  // The two points of a line or span, in the world.
  std::pair<AcGePoint3d, AcGePoint3d> ends(const AcDbObjectId& id) {
    AcDbEntity* e = nullptr;
    // The last argument allows an erased entity to be opened too. An entity that is neither a line
    // nor a span gives two points at the origin.
    EXPECT_EQ(acdbOpenAcDbEntity(e, id, AcDb::kForRead, true), Acad::eOk);
    std::pair<AcGePoint3d, AcGePoint3d> p;
    if (auto* l = AcDbLine::cast(e)) p = {l->startPoint(), l->endPoint()};
    if (auto* s = Span::cast(e)) p = {s->a(), s->b()};
    if (e) e->close();
    return p;
  }
  // Erased entities are skipped, and an empty drawing gives a null id. Tests rely on this to find
  // a command's result, since new entities are appended at the end.
  static AcDbObjectId last() {
    ads_name n;
    AcDbObjectId id;
    if (acdbEntLast(n) == RTNORM) acdbGetObjectId(id, n);
    return id;
  }
  int liveEntities() {
    int n = 0;
    ads_name e = {0, 0}, next;
    // A null name starts the walk at the first entity; after that the name just found is the
    // starting point for the next step. Erased entities are passed over, which is what makes this
    // a count of live ones.
    while (acdbEntNext(n ? e : nullptr, next) == RTNORM) {
      e[0] = next[0];
      e[1] = next[1];
      ++n;
    }
    return n;
  }
  // Searches everything printed since the transcript was last cleared. A text left by an earlier
  // command also counts, so tests clear it first where that would matter.
  bool said(const std::wstring& text) {
    return kved::transcript().find(text) != std::wstring::npos;
  }
};

// The tolerance absorbs rounding from the sines and cosines of rotations, where an exact
// comparison would fail.
void expectPoint(const AcGePoint3d& p, double x, double y, double z = 0) {
  EXPECT_NEAR(p.x, x, 1e-9);
  EXPECT_NEAR(p.y, y, 1e-9);
  EXPECT_NEAR(p.z, z, 1e-9);
}

}  // namespace

TEST_F(HostCommandsTest, CopyLeavesACopyWithTheXDataAsTheLastEntity) {
  for (bool custom : {false, true}) {
    SCOPED_TRACE(custom ? "custom entity" : "line");
    AcDbObjectId source = custom ? span(0, 0, 10, 0, 42) : line(0, 0, 10, 0);
    addXData(source, L"KVTEST", L"member 7");
    line(100, 100, 110, 100);  // a later entity: the copy must still end up last
    Name n(source);
    Pt base(0, 0), second(5, 3);
    // One argument answers one prompt: the command, the entity, an empty string as the Enter that
    // ends the selection, then the two points. The displacement is (5,3), so (0,0)-(10,0) is
    // copied to (5,3)-(15,3).
    ASSERT_EQ(acedCommand(RTSTR, L"_.COPY", RTENAME, n.v, RTSTR, L"", RTPOINT, base.v, RTPOINT,
                          second.v, RTNONE),
              RTNORM);
    EXPECT_FALSE(kved::hostCommandWaiting());
    AcDbObjectId copy = last();
    ASSERT_NE(copy, source);
    EXPECT_EQ(xdataText(copy, L"KVTEST"), L"member 7");
    expectPoint(ends(copy).first, 5, 3);
    expectPoint(ends(copy).second, 15, 3);
    expectPoint(ends(source).first, 0, 0);
    if (custom) {
      Span* s = nullptr;
      ASSERT_EQ(acdbOpenObject(s, copy, AcDb::kForRead), Acad::eOk);
      EXPECT_EQ(s->tag(), 42);  // copied through its own filing
      s->close();
      // The copy is filled by the filer and then moved once. A second count would mean that the
      // source was transformed as well.
      EXPECT_EQ(Span::transforms, 1);
    }
  }
}

// Runs a table of edits on a line and on a span from (1,0) to (3,0). For the reference rotation
// the angle is 180 - 0 = 180 degrees about (1,0), so the start stays and the end (3,0) lands on
// (-1,0).
TEST_F(HostCommandsTest, EditsActOnStandardAndCustomEntities) {
  struct Case {
    const char* what;
    std::vector<const ACHAR*> answers;  // after the command name and the entity
    double x0, y0, x1, y1;              // where the entity named last is afterwards
    bool sourceStays;                   // the source itself is unchanged (a copy was made)
    bool erased;
  } cases[] = {
      {"move", {L"_.MOVE", L"", L"0,0", L"5,5"}, 6, 5, 8, 5, false, false},
      {"move by displacement", {L"_.MOVE", L"", L"_D", L"1,2"}, 2, 2, 4, 2, false, false},
      {"rotate", {L"_.ROTATE", L"", L"0,0", L"90"}, 0, 1, 0, 3, false, false},
      {"rotate by reference",
       {L"_.ROTATE", L"", L"1,0", L"_R", L"0", L"180"},
       1,
       0,
       -1,
       0,
       false,
       false},
      {"rotate a copy", {L"_.ROTATE", L"", L"0,0", L"_C", L"90"}, 0, 1, 0, 3, true, false},
      {"mirror keeping the source",
       {L"_.MIRROR", L"", L"0,0", L"0,1", L"N"},
       -1,
       0,
       -3,
       0,
       true,
       false},
      {"mirror erasing the source",
       {L"_.MIRROR", L"", L"0,0", L"0,1", L"_Y"},
       -1,
       0,
       -3,
       0,
       false,
       false},
      {"erase", {L"_.ERASE", L""}, 1, 0, 3, 0, false, true},
  };
  for (bool custom : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (custom ? " (custom)" : " (line)"));
      // gtest sets the fixture up once per test, so the cases renew it by hand. A fresh drawing
      // keeps last() from finding an entity of the case before, and it sets the transform count
      // back to zero.
      TearDown();
      SetUp();
      AcDbObjectId id = custom ? span(1, 0, 3, 0, 9) : line(1, 0, 3, 0);
      Name n(id);
      // answers[0] is the command name. The entity goes in right after it, and the loop hangs the
      // remaining answers on as strings, starting from the entity's node.
      resbuf* args = acutBuildList(RTSTR, c.answers[0], RTENAME, n.v, 0);
      resbuf* tail = args->rbnext;
      for (std::size_t k = 1; k < c.answers.size(); ++k) {
        tail->rbnext = acutBuildList(RTSTR, c.answers[k], 0);
        tail = tail->rbnext;
      }
      EXPECT_EQ(acedCmd(args), RTNORM);
      // acedCmd does not take the list over, so it is released here.
      acutRelRb(args);
      EXPECT_FALSE(kved::hostCommandWaiting());
      if (c.erased) {
        EXPECT_TRUE(id.isErased());
        // The source was the drawing's one entity, so after the erase there is no last one and no
        // end points to compare.
        EXPECT_TRUE(last().isNull());
        continue;
      }
      AcDbObjectId result = last();
      // A copying case must give a new last entity, and the other cases must leave the original as
      // the last one.
      EXPECT_EQ(result != id, c.sourceStays);
      expectPoint(ends(result).first, c.x0, c.y0);
      expectPoint(ends(result).second, c.x1, c.y1);
      if (c.sourceStays) {
        expectPoint(ends(id).first, 1, 0);
      }
      if (custom) {
        // At least one call must have reached subTransformBy, which shows that the span was
        // changed through its own code.
        EXPECT_GE(Span::transforms, 1);
      }
    }
  }
}

TEST_F(HostCommandsTest, TypedCommandsAreTheSameCommandsWithThePlatformsPrompts) {
  AcDbObjectId id = line(0, 0, 10, 0);
  ACHAR handle[20];
  // Scripted input can name an entity by its handle, so the id is turned into handle text for the
  // "{handle ...}" answer below.
  id.handle().getIntoAsciiBuffer(handle);
  // The queue holds two commands. MOVE takes the line by (0,7); LINE starts at (1,1), and the
  // relative answer @4,0 puts its end at (5,1).
  feed({L"MOVE", std::wstring(L"{handle ") + handle + L"}", L"", L"0,0", L"0,7", L"LINE", L"1,1",
        L"@4,0", L""});
  std::wstring failed;
  EXPECT_EQ(kved::runQueuedCommands(&failed), kved::CommandStatus::Ran) << narrow(failed);
  expectPoint(ends(id).first, 0, 7);
  expectPoint(ends(last()).second, 5, 1);
  // The transcript collects the prompts of both commands, so one pass over it covers the whole
  // dialogue.
  for (const wchar_t* prompt :
       {L"Select objects: ", L"Specify base point or [Displacement] <Displacement>: ",
        L"Specify second point or <use first point as displacement>: ", L"Specify first point: ",
        L"Specify next point or [Undo]: "})
    EXPECT_TRUE(said(prompt)) << narrow(prompt) << "\n" << narrow(kved::transcript());
}

// Checks that an argument is echoed like a typed answer. The second point is sent as RT3DPOINT and
// is shown with its z, as 3,4,0.
TEST_F(HostCommandsTest, ArgumentsAreOneAnswerEachAndShownWithCmdecho) {
  Pt a(0, 0), b(3, 4);
  ASSERT_EQ(acedCommand(RTSTR, L"_.LINE", RTPOINT, a.v, RT3DPOINT, b.v, RTSTR, L"", RTNONE),
            RTNORM);
  EXPECT_TRUE(said(L"Command: _.LINE"));
  EXPECT_TRUE(said(L"Specify next point or [Undo]: 3,4,0"));
  // Clearing here lets the empty comparison below speak for the second LINE alone.
  kved::clearTranscript();
  kved::setHostVariable(L"CMDECHO", 0);
  ASSERT_EQ(acedCommand(RTSTR, L"_.LINE", RTPOINT, a.v, RTPOINT, b.v, RTSTR, L"", RTNONE), RTNORM);
  EXPECT_EQ(kved::transcript(), L"");
  // A text with a blank stays one answer: a layer name here.
  ASSERT_EQ(acedCommand(RTSTR, L"_.LAYER", RTSTR, L"_M", RTSTR, L"beam top", RTSTR, L"", RTNONE),
            RTNORM);
  // The make option also sets the layer current, so the current layer's name shows that "beam top"
  // arrived whole. Split at the blank it would have become two answers.
  EXPECT_EQ(kvdb::recordName(db->clayer()), AcString(L"beam top"));
}

TEST_F(HostCommandsTest, SentCommandsAreRecordedAsTheirArgumentsWhileAsked) {
  const AcDbObjectId source = line(0, 0, 10, 0);
  Name n(source);
  Pt base(0, 0), second(5, 3);
  // Sent before recording is switched on, so this COPY must be missing from the list compared
  // below.
  ASSERT_EQ(acedCommand(RTSTR, L"_.COPY", RTENAME, n.v, RTSTR, L"", RTPOINT, base.v, RTPOINT,
                        second.v, RTNONE),
            RTNORM);
  kved::recordSentCommands(true);
  // The base point goes as RT3DPOINT and the second as RTPOINT, which is why the record shows
  // 0,0,0 for one and 5,3 for the other.
  ASSERT_EQ(acedCommand(RTSTR, L"_.COPY", RTENAME, n.v, RTSTR, L"", RT3DPOINT, base.v, RTPOINT,
                        second.v, RTNONE),
            RTNORM);
  ASSERT_EQ(acedCommand(RTSTR, L"_.ZOOM", RTSTR, L"_S", RTREAL, 0.5, RTNONE), RTNORM);
  ads_name ss;
  // A null set asks for a new one that holds this entity. It has to be freed after the command has
  // used it.
  ASSERT_EQ(acedSSAdd(n.v, nullptr, ss), RTNORM);
  ASSERT_EQ(acedCommand(RTSTR, L"_.ERASE", RTPICKS, ss, RTSTR, L"", RTNONE), RTNORM);
  acedSSFree(ss);
  ACHAR h[20] = {};
  // Records name entities by handle, so the expected text is built from the source's own handle. A
  // selection set shows its handles in square brackets.
  source.handle().getIntoAsciiBuffer(h, 20);
  const std::wstring handle = h;
  EXPECT_EQ(
      kved::sentCommands(),
      (std::vector<std::wstring>{L"\"_.COPY\" " + handle + L" \"\" 0,0,0 5,3",
                                 L"\"_.ZOOM\" \"_S\" 0.5", L"\"_.ERASE\" [" + handle + L"] \"\""}));
  // After recording is switched off the list is empty: the three entries are gone, and the REGEN
  // sent next adds none.
  kved::recordSentCommands(false);
  ASSERT_EQ(acedCommand(RTSTR, L"_.REGEN", RTNONE), RTNORM);
  EXPECT_TRUE(kved::sentCommands().empty());
}

TEST_F(HostCommandsTest, ACommandWaitsForMoreArgumentsAndThenForTheUser) {
  Pt a(0, 0), b(10, 0), c(10, 10);
  // The arguments run out while LINE still asks for points. The call succeeds all the same and
  // leaves the command waiting.
  ASSERT_EQ(acedCommand(RTSTR, L"_.LINE", RTPOINT, a.v, RTNONE), RTNORM);
  EXPECT_TRUE(kved::hostCommandWaiting());
  resbuf cmdactive;
  ASSERT_EQ(acedGetVar(L"CMDACTIVE", &cmdactive), RTNORM);
  // The value 1 says that an ordinary command is active.
  EXPECT_EQ(cmdactive.resval.rint, 1);
  // A list that starts with no command name is taken as further answers for the waiting command.
  ASSERT_EQ(acedCommand(RTPOINT, b.v, RTNONE), RTNORM);
  ASSERT_EQ(acedCommand(RTPOINT, c.v, RTSTR, L"", RTNONE), RTNORM);
  EXPECT_FALSE(kved::hostCommandWaiting());
  // Three points make two separate lines, from (0,0) to (10,0) and from there to (10,10).
  EXPECT_EQ(liveEntities(), 2);
  expectPoint(ends(last()).second, 10, 10);

  // No arguments cancel a waiting command.
  ASSERT_EQ(acedCommand(RTSTR, L"_.LINE", RTPOINT, a.v, RTNONE), RTNORM);
  ASSERT_EQ(acedCommand(RTNONE), RTNORM);
  EXPECT_FALSE(kved::hostCommandWaiting());
  // The cancelled LINE had its first point and nothing more, so no entity came of it.
  EXPECT_EQ(liveEntities(), 2);

  // Left waiting by a module's command: the user answers once that command has ended.
  static AcDbObjectId rotated;
  // The id is static because the command's body is a lambda without captures, as a plain function
  // pointer needs, and it can still reach a static variable.
  rotated = line(1, 0, 2, 0);
  acedRegCmds->addCommand(L"KVT_CMD", L"KVROTATELATER", nullptr, ACRX_CMD_MODAL, [] {
    Name n(rotated);
    Pt base(0, 0);
    acedCommand(RTSTR, L"_.ROTATE", RTENAME, n.v, RTSTR, L"", RTPOINT, base.v, RTNONE);
  });
  // The answer 90 is queued behind the module's command. The ROTATE left waiting takes it, and the
  // line's start turns from (1,0) to (0,1).
  feed({L"KVROTATELATER", L"90"});
  EXPECT_EQ(kved::runQueuedCommands(), kved::CommandStatus::Ran);
  EXPECT_FALSE(kved::hostCommandWaiting());
  expectPoint(ends(rotated).first, 0, 1);
  // The script ending there ends inside the module's command.
  feed({L"KVROTATELATER"});
  // With nothing queued, the angle prompt finds no input. The run reports InputEnded, the waiting
  // ROTATE is given up and the line keeps its place.
  EXPECT_EQ(kved::runQueuedCommands(), kved::CommandStatus::InputEnded);
  EXPECT_FALSE(kved::hostCommandWaiting());
  EXPECT_FALSE(kved::commandActive());
  expectPoint(ends(rotated).first, 0, 1);
  // The command stack is shared by the whole process, so the group is removed and later tests do
  // not find the command there.
  acedRegCmds->removeGroup(L"KVT_CMD");
}

TEST_F(HostCommandsTest, APauseIsAnsweredByTheUser) {
  AcDbObjectId id = line(0, 0, 1, 0);
  Name n(id);
  Pt to(5, 0);
  // Queued before the command is sent, because the pause reads it during the call. The backslash
  // among the arguments is the pause.
  feed({L"2,0"});
  ASSERT_EQ(
      acedCommand(RTSTR, L"_.MOVE", RTENAME, n.v, RTSTR, L"", RTSTR, L"\\", RTPOINT, to.v, RTNONE),
      RTNORM);
  // The user gave (2,0) as the base and the argument after it is (5,0), so the line moves by 3.
  expectPoint(ends(id).first, 3, 0);
  // A pause at "Select objects:" lets the user select; the arguments after it go on.
  ACHAR handle[20];
  id.handle().getIntoAsciiBuffer(handle);
  feed({std::wstring(L"{handle ") + handle + L"}", L""});
  Pt from(0, 0), up(0, 1);
  ASSERT_EQ(acedCommand(RTSTR, L"_.MOVE", RTSTR, L"\\", RTSTR, L"", RTPOINT, from.v, RTPOINT, up.v,
                        RTNONE),
            RTNORM);
  // Nothing is left over, so the one pause at the selection took both the pick and the Enter that
  // ended it.
  EXPECT_EQ(kved::pendingInput(), 0u);
  expectPoint(ends(id).first, 3, 1);
  // Esc at a pause cancels the command.
  feed({L"{esc}"});
  EXPECT_EQ(
      acedCommand(RTSTR, L"_.MOVE", RTENAME, n.v, RTSTR, L"", RTSTR, L"\\", RTPOINT, to.v, RTNONE),
      RTCAN);
  // RTCAN tells the user's cancel apart from an error. As after an error, no command is left
  // waiting, and the line has not moved.
  EXPECT_FALSE(kved::hostCommandWaiting());
  expectPoint(ends(id).first, 3, 1);
}

TEST_F(HostCommandsTest, BadCallsFailCleanly) {
  AcDbObjectId id = line(0, 0, 1, 0);
  Name n(id);
  Pt p(1, 1);
  struct Case {
    const char* what;
    std::vector<const ACHAR*> texts;
  } cases[] = {
      {"unknown command", {L"_.NOSUCHCOMMAND"}},
      {"a word where a point is asked", {L"_.MOVE", L"", L"nonsense"}},
      {"a keyword the prompt does not have", {L"_.UCS", L"_FOO"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    resbuf* args = acutBuildList(RTSTR, c.texts[0], 0);
    resbuf* tail = args;
    if (c.texts.size() > 1) {
      tail->rbnext = acutBuildList(RTENAME, n.v, 0);
      tail = tail->rbnext;
    }
    for (std::size_t k = 1; k < c.texts.size(); ++k) {
      tail->rbnext = acutBuildList(RTSTR, c.texts[k], 0);
      tail = tail->rbnext;
    }
    // The call reports the failure, and the checks below see that no command is left waiting or
    // active, so the next case starts clean.
    EXPECT_EQ(acedCmd(args), RTERROR);
    acutRelRb(args);
    EXPECT_FALSE(kved::hostCommandWaiting());
    EXPECT_FALSE(kved::commandActive());
  }
  expectPoint(ends(id).first, 0, 0);
  // A command does not send commands of its own from inside a prompt's AutoLISP-less answer.
  EXPECT_EQ(acedCommand(RTSHORT, 3, RTNONE), RTERROR);
  // A good command still works after the failures. Both points are the same, so a line of no
  // length is accepted as well.
  EXPECT_EQ(acedCommand(RTSTR, L"_.LINE", RTPOINT, p.v, RTPOINT, p.v, RTSTR, L"", RTNONE), RTNORM);
}

TEST_F(HostCommandsTest, UndoBackRestoresTheDrawing) {
  AcDbObjectId kept = line(0, 0, 1, 0);  // made outside any command: not undoable
  // The mark lies between the first LINE and the MOVE. "{last}" selects the newest entity, which
  // is that first line, and the second LINE follows the move.
  feed({L"LINE", L"0,0", L"5,0", L"", L"UNDO", L"_Mark", L"MOVE", L"{last}", L"", L"0,0", L"0,9",
        L"LINE", L"1,1", L"2,2", L""});
  ASSERT_EQ(kved::runQueuedCommands(), kved::CommandStatus::Ran);
  AcDbObjectId moved = last();
  // The line made outside a command and the two drawn by LINE.
  ASSERT_EQ(liveEntities(), 3);

  feed({L"UNDO", L"1"});  // the last LINE only
  ASSERT_EQ(kved::runQueuedCommands(), kved::CommandStatus::Ran);
  EXPECT_EQ(liveEntities(), 2);

  feed({L"UNDO", L"_Back"});  // back to the mark: the MOVE is undone, the first LINE stays
  ASSERT_EQ(kved::runQueuedCommands(), kved::CommandStatus::Ran);
  EXPECT_EQ(liveEntities(), 2);
  AcDbObjectId firstLine = last();
  // MOVE adds no entity, so the count cannot show that it was undone. The start point can: it
  // would be (0,9) with the move still in place.
  expectPoint(ends(firstLine).first, 0, 0);
  EXPECT_TRUE(said(L"Mark encountered"));

  // The Y answers the question asked when there is no mark to go back to.
  feed({L"UNDO", L"_Back", L"Y"});  // no mark left: everything
  ASSERT_EQ(kved::runQueuedCommands(), kved::CommandStatus::Ran);
  EXPECT_EQ(liveEntities(), 1);
  EXPECT_FALSE(kept.isErased());
  (void)moved;
}

TEST_F(HostCommandsTest, UndoBeginAndEndMakeOneStep) {
  Pt a(0, 0), b(1, 0), c(2, 0);
  // The two LINE commands between begin and end form one step, and the LINE after the end is a
  // second one.
  feed({L"UNDO", L"_BE", L"LINE", L"0,0", L"1,0", L"", L"LINE", L"0,1", L"1,1", L"", L"UNDO", L"_E",
        L"LINE", L"5,5", L"6,6", L""});
  ASSERT_EQ(kved::runQueuedCommands(), kved::CommandStatus::Ran);
  ASSERT_EQ(liveEntities(), 3);
  // Two steps take away all three lines. If the group had not been joined, one of its lines would
  // remain.
  feed({L"UNDO", L"2"});
  ASSERT_EQ(kved::runQueuedCommands(), kved::CommandStatus::Ran);
  EXPECT_EQ(liveEntities(), 0);
  (void)a, (void)b, (void)c;
}

TEST_F(HostCommandsTest, UcsSetsTheVariablesAndPointsAreTakenInIt) {
  AcDbObjectId axis = line(10, 0, 10, 5);  // along the world Y axis
  Name n(axis);
  // The line's start becomes the origin and its direction the X axis. Y follows as Z cross X, so X
  // = (0,1,0) gives Y = (-1,0,0).
  ASSERT_EQ(acedCommand(RTSTR, L"_.UCS", RTSTR, L"_OB", RTENAME, n.v, RTNONE), RTNORM);
  ads_point org, xdir, ydir;
  ASSERT_TRUE(kved::pointVariable(L"UCSORG", org));
  ASSERT_TRUE(kved::pointVariable(L"UCSXDIR", xdir));
  ASSERT_TRUE(kved::pointVariable(L"UCSYDIR", ydir));
  expectPoint(AcGePoint3d(org[0], org[1], org[2]), 10, 0);
  expectPoint(AcGePoint3d(xdir[0], xdir[1], xdir[2]), 0, 1);
  expectPoint(AcGePoint3d(ydir[0], ydir[1], ydir[2]), -1, 0);

  // Picked near its far end, the line gives its origin there, X pointing back.
  Pt nearTop(10, 4.9);
  // The World UCS has to come back first, because the pick point is read in the current UCS and
  // (10,4.9) would otherwise lie somewhere else.
  ASSERT_EQ(acedCommand(RTSTR, L"_.UCS", RTSTR, L"_W", RTNONE), RTNORM);
  ASSERT_EQ(acedCommand(RTSTR, L"_.UCS", RTSTR, L"_OB", RTPOINT, nearTop.v, RTNONE), RTNORM);
  ASSERT_TRUE(kved::pointVariable(L"UCSORG", org));
  ASSERT_TRUE(kved::pointVariable(L"UCSXDIR", xdir));
  expectPoint(AcGePoint3d(org[0], org[1], org[2]), 10, 5);
  expectPoint(AcGePoint3d(xdir[0], xdir[1], xdir[2]), 0, -1);
  // Takes the UCS from the entity by name once more, so the origin is (10,0) again for the checks
  // that follow.
  ASSERT_EQ(acedCommand(RTSTR, L"_.UCS", RTSTR, L"_OB", RTENAME, n.v, RTNONE), RTNORM);

  // A point typed in the UCS lands in the world through the UCS.
  Pt a(0, 0), b(2, 0);
  ASSERT_EQ(acedCommand(RTSTR, L"_.LINE", RTPOINT, a.v, RTPOINT, b.v, RTSTR, L"", RTNONE), RTNORM);
  // UCS (0,0) is the origin (10,0), and UCS (2,0) lies two units along the UCS X axis, which is
  // world Y, so the line ends at (10,2).
  expectPoint(ends(last()).first, 10, 0);
  expectPoint(ends(last()).second, 10, 2);

  // acedTrans and acdbUcs2Wcs follow it; acedGetPoint answers what the user typed, in the UCS.
  resbuf ucs, wcs;
  // The two buffers hold coordinate system codes: 1 for the current UCS and 0 for the world.
  ucs.restype = RTSHORT;
  ucs.resval.rint = 1;
  wcs.restype = RTSHORT;
  wcs.resval.rint = 0;
  ads_point p = {1, 2, 0}, q;
  ASSERT_EQ(acedTrans(p, &ucs, &wcs, 0, q), RTNORM);
  // One unit along X = (0,1) and two along Y = (-1,0) from (10,0) give (10 - 2, 0 + 1) = (8,1).
  // The 0 passed to acedTrans marks p as a point and not a displacement, so the origin counts.
  expectPoint(AcGePoint3d(q[0], q[1], q[2]), 8, 1);
  ASSERT_TRUE(acdbUcs2Wcs(p, q, Adesk::kFalse));
  expectPoint(AcGePoint3d(q[0], q[1], q[2]), 8, 1);
  feed({L"1,2"});
  ASSERT_EQ(acedGetPoint(nullptr, L"\nPoint: ", q), RTNORM);
  expectPoint(AcGePoint3d(q[0], q[1], q[2]), 1, 2);

  // Origin moves the UCS along its own axes; Previous steps back; World resets.
  Pt o(0, 3);
  ASSERT_EQ(acedCommand(RTSTR, L"_.UCS", RTSTR, L"_O", RTPOINT, o.v, RTNONE), RTNORM);
  ASSERT_TRUE(kved::pointVariable(L"UCSORG", org));
  // (0,3) is read in the UCS, so the origin moves three units along world -X, from 10 to 7.
  expectPoint(AcGePoint3d(org[0], org[1], org[2]), 7, 0);
  ASSERT_EQ(acedCommand(RTSTR, L"_.UCS", RTSTR, L"_P", RTNONE), RTNORM);
  ASSERT_TRUE(kved::pointVariable(L"UCSORG", org));
  expectPoint(AcGePoint3d(org[0], org[1], org[2]), 10, 0);
  // Saved as BOM and restored below as "bom", so names must match whatever their case.
  ASSERT_EQ(acedCommand(RTSTR, L"_.UCS", RTSTR, L"SAVE", RTSTR, L"BOM", RTNONE), RTNORM);
  ASSERT_EQ(acedCommand(RTSTR, L"_.UCS", RTSTR, L"WORLD", RTNONE), RTNORM);
  ASSERT_TRUE(kved::pointVariable(L"UCSXDIR", xdir));
  expectPoint(AcGePoint3d(xdir[0], xdir[1], xdir[2]), 1, 0);

  // Named ones: restored by name; deleting a name that is not there fails inside the command.
  ASSERT_EQ(acedCommand(RTSTR, L"_.UCS", RTSTR, L"RESTORE", RTSTR, L"bom", RTNONE), RTNORM);
  ASSERT_TRUE(kved::pointVariable(L"UCSORG", org));
  expectPoint(AcGePoint3d(org[0], org[1], org[2]), 10, 0);
  ASSERT_EQ(acedCommand(RTSTR, L"_.UCS", RTSTR, L"DEL", RTSTR, L"BOM", RTNONE), RTNORM);
  // The name was deleted by the call before, so the same words now fail.
  EXPECT_EQ(acedCommand(RTSTR, L"_.UCS", RTSTR, L"DEL", RTSTR, L"BOM", RTNONE), RTERROR);
  EXPECT_EQ(acedCommand(RTSTR, L"_.UCS", RTSTR, L"_NA", RTSTR, L"_R", RTSTR, L"BOM", RTNONE),
            RTERROR);
  EXPECT_FALSE(kved::hostCommandWaiting());
}

TEST_F(HostCommandsTest, LayerOptionsAndLockedLayers) {
  // Several options run in one LAYER command. The comma list makes two layers, the set option
  // makes A current, and the last empty string leaves the option prompt.
  ASSERT_EQ(acedCommand(RTSTR, L"_.LAYER", RTSTR, L"_N", RTSTR, L"A,B", RTSTR, L"_S", RTSTR, L"A",
                        RTSTR, L"", RTNONE),
            RTNORM);
  EXPECT_EQ(kvdb::recordName(db->clayer()), AcString(L"A"));
  EXPECT_FALSE(kvdb::findRecord(db->layerTableId(), L"B").isNull());
  AcDbObjectId onA = line(0, 0, 1, 0);  // on the current layer A
  // Freezing is refused for A, the current layer, yet B in the same list is still frozen and the
  // command ends normally.
  ASSERT_EQ(acedCommand(RTSTR, L"_.LAYER", RTSTR, L"_LO", RTSTR, L"A", RTSTR, L"_F", RTSTR, L"A,B",
                        RTSTR, L"", RTNONE),
            RTNORM);
  EXPECT_TRUE(said(L"Cannot freeze layer \"A\".  It is the CURRENT layer."));
  AcDbLayerTableRecord* b = nullptr;
  ASSERT_EQ(acdbOpenObject(b, kvdb::findRecord(db->layerTableId(), L"B"), AcDb::kForRead),
            Acad::eOk);
  EXPECT_TRUE(b->isFrozen());
  b->close();
  Name n(onA);
  Pt from(0, 0), to(3, 3);
  // The one selected entity is on a locked layer and is dropped. With nothing left to move, the
  // command ends at the Enter and asks for no base point.
  ASSERT_EQ(acedCommand(RTSTR, L"_.MOVE", RTENAME, n.v, RTSTR, L"", RTNONE), RTNORM);
  EXPECT_TRUE(said(L"1 was on a locked layer."));
  EXPECT_FALSE(kved::hostCommandWaiting());
  expectPoint(ends(onA).first, 0, 0);
  // Turning the current layer off asks first.
  ASSERT_EQ(
      acedCommand(RTSTR, L"_.LAYER", RTSTR, L"OFF", RTSTR, L"A", RTSTR, L"", RTSTR, L"", RTNONE),
      RTNORM);
  AcDbLayerTableRecord* a = nullptr;
  ASSERT_EQ(acdbOpenObject(a, db->clayer(), AcDb::kForRead), Acad::eOk);
  // The first empty string after the name takes the default at the question and the second ends
  // the command. The layer is still on, so the default is to leave it.
  EXPECT_FALSE(a->isOff());
  a->close();
  (void)from, (void)to;
}

TEST_F(HostCommandsTest, LayerColorAndLinetype) {
  // Reads a layer's colour index and linetype name, or -1 and an empty name when the layer cannot
  // be opened, so a missing layer fails the comparison.
  auto look = [&](const ACHAR* name) {
    AcDbLayerTableRecord* rec = nullptr;
    EXPECT_EQ(acdbOpenObject(rec, kvdb::findRecord(db->layerTableId(), name), AcDb::kForRead),
              Acad::eOk);
    if (!rec) return std::make_pair(-1, std::wstring());
    const auto look =
        std::make_pair(static_cast<int>(rec->color().colorIndex()),
                       std::wstring(kvdb::recordName(rec->linetypeObjectId()).kwszPtr()));
    // Closed before returning, because the LAYER commands sent later have to write to these
    // records.
    rec->close();
    return look;
  };
  AcDbLinetypeTable* table = nullptr;
  ASSERT_EQ(db->getLinetypeTable(table, AcDb::kForWrite), Acad::eOk);
  // LAYER accepts linetypes the drawing already holds, so one is added first. After the add the
  // table owns the record, and both are closed so that the command can open them.
  auto* dashed = new AcDbLinetypeTableRecord;
  dashed->setName(L"KV_OCULTA");
  ASSERT_EQ(table->add(dashed), Acad::eOk);
  dashed->close();
  table->close();
  ASSERT_EQ(
      acedCommand(RTSTR, L"_.LAYER", RTSTR, L"_N", RTSTR, L"EIXO,L-HIDDEN,PERFIL", RTSTR, L"_C",
                  RTSHORT, 1, RTSTR, L"EIXO", RTSTR, L"_C", RTSTR, L"cyan", RTSTR, L"L-*", RTSTR,
                  L"_L", RTSTR, L"kv_oculta", RTSTR, L"L-HIDDEN", RTSTR, L"", RTNONE),
      RTNORM);
  // EIXO was named with colour number 1. L-HIDDEN was reached through the pattern L-* with the
  // colour name cyan, index 4, and its linetype was found although typed in lower case.
  EXPECT_EQ(look(L"EIXO").first, 1);
  EXPECT_EQ(look(L"L-HIDDEN"), std::make_pair(4, std::wstring(L"KV_OCULTA")));
  // PERFIL does not match L-*, so it still has colour 7, as a new layer does.
  EXPECT_EQ(look(L"PERFIL").first, 7);
  EXPECT_EQ(look(L"PERFIL").second, L"Continuous");  // a new layer's linetype
  // No list: the current layer. A bad colour or a linetype not loaded is asked again.
  kved::clearTranscript();
  // 300 is past the last colour number, 255, and "mauve" is no known name; both are asked again
  // until 3 is given. The empty string after it stands in place of a layer list.
  ASSERT_EQ(acedCommand(RTSTR, L"_.LAYER", RTSTR, L"_C", RTSTR, L"300", RTSTR, L"mauve", RTSTR,
                        L"3", RTSTR, L"", RTSTR, L"_L", RTSTR, L"NOSUCH", RTSTR, L"ByLayer", RTSTR,
                        L"KV_OCULTA", RTSTR, L"", RTSTR, L"", RTNONE),
            RTNORM);
  EXPECT_TRUE(said(L"Invalid color name or number."));
  EXPECT_TRUE(said(L"Linetype \"NOSUCH\" not found.  Use the LINETYPE command to load it."));
  EXPECT_EQ(look(L"0"), std::make_pair(3, std::wstring(L"KV_OCULTA")));
  // A list that matches nothing changes nothing.
  ASSERT_EQ(acedCommand(RTSTR, L"_.LAYER", RTSTR, L"_C", RTSTR, L"2", RTSTR, L"NONE*", RTSTR, L"",
                        RTNONE),
            RTNORM);
  EXPECT_TRUE(said(L"No matching layer names found."));
  // The colour 2 given in that call reached no layer, so EIXO still has 1.
  EXPECT_EQ(look(L"EIXO").first, 1);
}

TEST_F(HostCommandsTest, ExplodeTakesOneObjectFromArgumentsAndLeavesItsLastPartLast) {
  Pt a(0, 0), b(4, 0), c(4, 3);
  ASSERT_EQ(
      acedCommand(RTSTR, L"_.PLINE", RTPOINT, a.v, RTPOINT, b.v, RTPOINT, c.v, RTSTR, L"", RTNONE),
      RTNORM);
  AcDbObjectId pline = last();
  {
    AcDbPolyline* pl = nullptr;
    ASSERT_EQ(acdbOpenObject(pl, pline, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(pl->numVerts(), 3u);
    // The polyline must be closed before EXPLODE is sent, because the command has to open it for
    // writing to erase it.
    pl->close();
  }
  Name n(pline);
  // No Enter follows the entity: sent as an argument, one object completes the selection.
  ASSERT_EQ(acedCommand(RTSTR, L"_.EXPLODE", RTENAME, n.v, RTNONE), RTNORM);
  EXPECT_FALSE(kved::hostCommandWaiting());
  EXPECT_TRUE(pline.isErased());
  // The polyline has two segments and is itself erased, so two lines remain. The last one is the
  // second segment, which ends at (4,3).
  EXPECT_EQ(liveEntities(), 2);
  expectPoint(ends(last()).second, 4, 3);

  // The span goes through its own subExplode, which gives one AcDbLine with the same two points.
  AcDbObjectId s = span(0, 5, 2, 5, 1);
  Name m(s);
  ASSERT_EQ(acedCommand(RTSTR, L"_.EXPLODE", RTENAME, m.v, RTNONE), RTNORM);
  EXPECT_TRUE(s.isErased());
  expectPoint(ends(last()).first, 0, 5);
}

TEST_F(HostCommandsTest, SpacesAndVariablesAsCommands) {
  EXPECT_EQ(acedCommand(RTSTR, L"._PSPACE", RTNONE), RTERROR);  // model tab
  EXPECT_TRUE(said(L"** Command not allowed in Model Tab **"));
  ASSERT_EQ(acedCommand(RTSTR, L"_.ZOOM", RTSTR, L"0.5x", RTNONE), RTNORM);
  // A factor with x is relative to the present view: 0.5 doubles the height from 297 to 594.
  EXPECT_NEAR(kved::realVariable(L"VIEWSIZE"), 594.0, 1e-9);
  // REGEN asks for nothing, so the next string is read as a second command in the same call.
  ASSERT_EQ(acedCommand(RTSTR, L"_.REGEN", RTSTR, L"_.REDRAW", RTNONE), RTNORM);
  // The name of a system variable works as a command, and the next argument is its new value.
  ASSERT_EQ(acedCommand(RTSTR, L"ORTHOMODE", RTSHORT, 1, RTNONE), RTNORM);
  EXPECT_EQ(kved::intVariable(L"ORTHOMODE"), 1);
  EXPECT_EQ(acedCommand(RTSTR, L"CMDACTIVE", RTSHORT, 1, RTNONE), RTERROR);  // read-only

  // With TILEMODE at 0 the drawing is on its sheet, where PSPACE is allowed. CVPORT 1 then stands
  // for paper space itself.
  ASSERT_EQ(kved::setHostVariable(L"TILEMODE", 0), RTNORM);
  ASSERT_EQ(acedCommand(RTSTR, L"._PSPACE", RTNONE), RTNORM);
  EXPECT_EQ(kved::intVariable(L"CVPORT"), 1);
  EXPECT_EQ(db->currentSpaceId(), db->paperSpaceId());
  kved::clearTranscript();
  EXPECT_EQ(acedCommand(RTSTR, L"._MSPACE", RTNONE), RTERROR);  // the sheet has no model viewport
  EXPECT_TRUE(said(L"There are no active model space viewports."));
  // The refused MSPACE leaves paper space current.
  EXPECT_EQ(kved::intVariable(L"CVPORT"), 1);
}

TEST_F(HostCommandsTest, TheCurrentUcsAsAMatrixAndBackWithPreviousKept) {
  AcGeMatrix3d m;
  ASSERT_EQ(acedGetCurrentUCS(m), Acad::eOk);
  EXPECT_TRUE(m.isEqualTo(AcGeMatrix3d::kIdentity));
  AcGeMatrix3d turned;
  // The origin is (5,5), X points along world Y and Y along world -X, so the axes are
  // perpendicular and of unit length.
  turned.setCoordSystem(AcGePoint3d(5, 5, 0), AcGeVector3d::kYAxis, -AcGeVector3d::kXAxis,
                        AcGeVector3d::kZAxis);
  ASSERT_EQ(acedSetCurrentUCS(turned), Acad::eOk);
  ads_point org;
  kved::pointVariable(L"UCSORG", org);
  EXPECT_DOUBLE_EQ(org[0], 5.0);
  ASSERT_EQ(acedGetCurrentUCS(m), Acad::eOk);
  EXPECT_TRUE(m.isEqualTo(turned));
  AcGeMatrix3d flat;
  // X and Y are the same vector here, so the matrix spans no plane and is refused.
  flat.setCoordSystem(AcGePoint3d(1, 1, 0), AcGeVector3d::kXAxis, AcGeVector3d::kXAxis,
                      AcGeVector3d::kZAxis);
  EXPECT_EQ(acedSetCurrentUCS(flat), Acad::eInvalidInput);
  // The UCS command's Previous goes back past the one set.
  ASSERT_EQ(acedCommand(RTSTR, L"_.UCS", RTSTR, L"_P", RTNONE), RTNORM);
  ASSERT_EQ(acedGetCurrentUCS(m), Acad::eOk);
  // Previous leads straight to the identity. Had the refused matrix been remembered as a step,
  // Previous would have brought back the turned UCS.
  EXPECT_TRUE(m.isEqualTo(AcGeMatrix3d::kIdentity));
}

TEST_F(HostCommandsTest, VpointRecordsTheViewDirection) {
  // The point starts as zeros, so a variable that could not be read gives a null vector, which
  // none of the expected directions equals.
  auto viewdir = [] {
    ads_point p = {0, 0, 0};
    kved::pointVariable(L"VIEWDIR", p);
    return AcGeVector3d(p[0], p[1], p[2]);
  };
  EXPECT_TRUE(viewdir().isEqualTo(AcGeVector3d(0, 0, 1)));  // plan view of a new drawing
  ASSERT_EQ(acedCommand(RTSTR, L"_.VPOINT", RTSTR, L"-1,-1,1", RTNONE), RTNORM);
  EXPECT_TRUE(viewdir().isEqualTo(AcGeVector3d(-1, -1, 1)));
  // Rotate: 90 degrees in the plane, 0 from it, looks from +Y.
  ASSERT_EQ(acedCommand(RTSTR, L"_.VPOINT", RTSTR, L"_R", RTREAL, 90.0, RTREAL, 0.0, RTNONE),
            RTNORM);
  // The angles give (cos 90, sin 90, 0) = (0,1,0): the first turns from the X axis in the plane
  // and the second lifts out of it.
  EXPECT_TRUE(viewdir().isEqualTo(AcGeVector3d(0, 1, 0)));
  // No direction at all is refused and changes nothing; nor can a module set it directly.
  EXPECT_EQ(acedCommand(RTSTR, L"_.VPOINT", RTSTR, L"0,0,0", RTNONE), RTERROR);
  EXPECT_TRUE(viewdir().isEqualTo(AcGeVector3d(0, 1, 0)));
  resbuf rb{};
  rb.restype = RT3DPOINT;
  EXPECT_EQ(acedSetVar(L"VIEWDIR", &rb), RTERROR);
  // The direction belongs to the drawing.
  AcApDocument* other = acDocManager->openDocument(new AcDbDatabase(true, false), nullptr, true);
  // The newly opened document is current, so the variable now gives that drawing's plan view and
  // not the (0,1,0) set before.
  EXPECT_TRUE(viewdir().isEqualTo(AcGeVector3d(0, 0, 1)));
  acDocManager->closeDocument(other);
}

TEST_F(HostCommandsTest, ZoomAndVpointSetTheViewTheWayThePlatformKeepsIt) {
  auto point = [](const ACHAR* name) {
    ads_point p = {0, 0, 0};
    kved::pointVariable(name, p);
    return AcGePoint3d(p[0], p[1], p[2]);
  };
  // A window wider than the screen (1280 x 720) is fitted by its width.
  ASSERT_EQ(acedCommand(RTSTR, L"_.ZOOM", RTSTR, L"_W", RTSTR, L"0,0", RTSTR, L"1280,100", RTNONE),
            RTNORM);
  // The centre is the middle of the window, (1280 / 2, 100 / 2).
  expectPoint(point(L"VIEWCTR"), 640, 50);
  // The width of 1280 needs a height of 1280 x 720 / 1280 = 720 on this screen, which is more than
  // the window's own 100.
  EXPECT_NEAR(kved::realVariable(L"VIEWSIZE"), 720.0, 1e-9);
  ASSERT_EQ(acedCommand(RTSTR, L"_.ZOOM", RTSTR, L"_C", RTSTR, L"10,20", RTREAL, 50.0, RTNONE),
            RTNORM);
  expectPoint(point(L"VIEWCTR"), 10, 20);
  EXPECT_NEAR(kved::realVariable(L"VIEWSIZE"), 50.0, 1e-9);

  // VIEWCTR and VIEWDIR are in the current UCS: a new UCS changes them, not the view.
  AcGeMatrix3d turned;
  turned.setCoordSystem(AcGePoint3d(10, 0, 0), AcGeVector3d::kYAxis, -AcGeVector3d::kXAxis,
                        AcGeVector3d::kZAxis);
  ASSERT_EQ(acedSetCurrentUCS(turned), Acad::eOk);
  // The world centre (10,20) lies (0,20) from the new origin. That is 20 along the UCS X axis and
  // 0 along Y, while currentView still gives the world point.
  expectPoint(point(L"VIEWCTR"), 20, 0);
  expectPoint(kved::currentView().center, 10, 20);
  // Zoom points are UCS points.
  ASSERT_EQ(acedCommand(RTSTR, L"_.ZOOM", RTSTR, L"_C", RTSTR, L"0,0", RTREAL, 50.0, RTNONE),
            RTNORM);
  expectPoint(kved::currentView().center, 10, 0);
  ASSERT_EQ(acedCommand(RTSTR, L"_.VPOINT", RTSTR, L"1,-1,1", RTNONE), RTNORM);
  // World (1,-1,1) measured along X = (0,1,0) gives -1 and along Y = (-1,0,0) gives -1, with z
  // unchanged.
  expectPoint(point(L"VIEWDIR"), -1, -1, 1);  // the world direction in the turned UCS
  EXPECT_TRUE(kved::currentView().direction.isEqualTo(AcGeVector3d(1, -1, 1)));
  // An empty drawing keeps the view VPOINT found.
  expectPoint(kved::currentView().center, 10, 0);
  // Back to the world UCS, so that the arguments and variables below can be read as world
  // coordinates.
  ASSERT_EQ(acedSetCurrentUCS(AcGeMatrix3d::kIdentity), Acad::eOk);

  // VPOINT zooms to the extents seen from the new direction: a 100 unit cube's edges from
  // the south east, centred on its middle and as high as its box is seen.
  for (const auto& [a, b] :
       std::vector<std::pair<AcGePoint3d, AcGePoint3d>>{{{0, 0, 0}, {100, 0, 0}},
                                                        {{0, 0, 0}, {0, 100, 0}},
                                                        {{0, 0, 0}, {0, 0, 100}},
                                                        {{100, 100, 100}, {100, 100, 0}}})
    append(new AcDbLine(a, b));
  ASSERT_EQ(acedCommand(RTSTR, L"_.VPOINT", RTSTR, L"1,-1,1", RTNONE), RTNORM);
  const kved::ModelView iso = kved::currentView();
  // The centres are compared in the view plane, because a point may slide along the direction of
  // view without changing the picture.
  const AcGePoint2d centre = kvgi::viewPlanePoint(iso.center, iso.direction);
  const AcGePoint2d middle = kvgi::viewPlanePoint(AcGePoint3d(50, 50, 50), iso.direction);
  EXPECT_NEAR(centre.x, middle.x, 1e-9);
  EXPECT_NEAR(centre.y, middle.y, 1e-9);
  // The view's up direction is (-1,1,2) / sqrt 6. Along it (0,100,100) lies at 300 / sqrt 6 and
  // (100,0,0) at -100 / sqrt 6, so the height is 400 / sqrt 6, about 163.3.
  EXPECT_NEAR(iso.height, 400.0 / std::sqrt(6.0), 1e-9);  // from corner (100,0,0) to (0,100,100)
  // Zoom Extents in plan: the lines' box.
  ASSERT_EQ(
      acedCommand(RTSTR, L"_.VPOINT", RTSTR, L"0,0,1", RTSTR, L"_.ZOOM", RTSTR, L"_E", RTNONE),
      RTNORM);
  expectPoint(point(L"VIEWCTR"), 50, 50);
  // The box is 100 by 100 and the screen is wider than high, so the height decides.
  EXPECT_NEAR(kved::realVariable(L"VIEWSIZE"), 100.0, 1e-9);
}

TEST_F(HostCommandsTest, SetsAndModuleCommandsTakeArgumentsToo) {
  AcDbObjectId a = line(0, 0, 1, 0), b = line(0, 1, 1, 1);
  Name na(a), nb(b);
  ads_name ss;
  // The first call makes the set and the next one adds to it, with ss as both the set given and
  // the one returned.
  ASSERT_EQ(acedSSAdd(na.v, nullptr, ss), RTNORM);
  ASSERT_EQ(acedSSAdd(nb.v, ss, ss), RTNORM);
  Pt from(0, 0), to(0, 2);
  // A whole selection set goes in as a single answer, and the empty string then ends the selection
  // as it does after a lone entity.
  ASSERT_EQ(acedCommand(RTSTR, L"_.MOVE", RTPICKS, ss, RTSTR, L"", RTPOINT, from.v, RTPOINT, to.v,
                        RTNONE),
            RTNORM);
  acedSSFree(ss);
  expectPoint(ends(a).first, 0, 2);
  expectPoint(ends(b).first, 0, 3);
  // LIST prints each entity's listing and changes nothing.
  kved::clearTranscript();
  ASSERT_EQ(acedCommand(RTSTR, L"_.LIST", RTSTR, L"_P", RTSTR, L"", RTNONE), RTNORM);
  EXPECT_FALSE(kved::transcript().empty());
  expectPoint(ends(a).first, 0, 2);
  // "P" is the set selected last.
  ASSERT_EQ(acedCommand(RTSTR, L"_.ERASE", RTSTR, L"_P", RTSTR, L"", RTNONE), RTNORM);
  EXPECT_TRUE(a.isErased());
  EXPECT_TRUE(b.isErased());

  // A module's command reads the input queue: the arguments are its answers, in front of it.
  static AcGePoint3d got;
  // The point is static for the same reason as above: the lambda has no captures and still has to
  // hand its answer out.
  acedRegCmds->addCommand(L"KVT_CMD", L"KVASKPOINT", nullptr, ACRX_CMD_MODAL, [] {
    ads_point p;
    if (acedGetPoint(nullptr, L"\nWhere: ", p) == RTNORM) got.set(p[0], p[1], p[2]);
  });
  // This line is already in the queue when the command is sent. It must stay there while the
  // argument is used first, which popInput confirms below.
  feed({L"the user's line"});
  Pt where(4, 5, 6);
  EXPECT_EQ(acedCommand(RTSTR, L"KVASKPOINT", RT3DPOINT, where.v, RTNONE), RTNORM);
  acedRegCmds->removeGroup(L"KVT_CMD");
  expectPoint(got, 4, 5, 6);
  std::wstring left;
  ASSERT_TRUE(kved::popInput(left));
  EXPECT_EQ(left, L"the user's line");
}

TEST_F(HostCommandsTest, TransparentZoomInsideAPrompt) {
  // The leading apostrophe runs ZOOM inside LINE. When it ends, LINE asks again for its next point
  // and takes 3,0.
  feed({L"LINE", L"0,0", L"'ZOOM", L"2x", L"3,0", L""});
  ASSERT_EQ(kved::runQueuedCommands(), kved::CommandStatus::Ran);
  // The factor 2x halves the default height of 297.
  EXPECT_NEAR(kved::realVariable(L"VIEWSIZE"), 148.5, 1e-9);
  expectPoint(ends(last()).second, 3, 0);
}

TEST_F(HostCommandsTest, AnEntityThatRefusesATransformIsReplacedByItsTransformedCopy) {
  // Both answers take the same route. The mirror line is the Y axis, its matrix has a negative
  // determinant, and a span with tag -5 refuses that.
  for (const ACHAR* erase : {L"_Y", L"_N"}) {
    SCOPED_TRACE(narrow(erase));
    AcDbObjectId id = span(1, 0, 3, 0, -5);
    Name n(id);
    Pt p1(0, 0), p2(0, 1);
    ASSERT_EQ(acedCommand(RTSTR, L"_.MIRROR", RTENAME, n.v, RTSTR, L"", RTPOINT, p1.v, RTPOINT,
                          p2.v, RTSTR, erase, RTNONE),
              RTNORM);
    AcDbObjectId image = last();
    Span* s = nullptr;
    ASSERT_EQ(acdbOpenObject(s, image, AcDb::kForRead), Acad::eOk);
    // The new tag is -5 - 1000, so the image came from subGetTransformedCopy; a filed copy would
    // have kept -5. Its start is (1,0) mirrored to (-1,0).
    EXPECT_EQ(s->tag(), -1005);
    expectPoint(s->a(), -1, 0);
    s->close();
    // The second character of the answer is the letter, so the source must be erased for Y and
    // kept for N.
    EXPECT_EQ(id.isErased(), erase[1] == L'Y');
  }
}

TEST_F(HostCommandsTest, PlineArcsGoOnTangentAndClose) {
  // The answer A switches to arcs and L back to lines. C closes the outline from (0,10) to (0,0).
  feed({L"PLINE", L"0,0", L"10,0", L"A", L"10,10", L"L", L"0,10", L"C"});
  ASSERT_EQ(kved::runQueuedCommands(), kved::CommandStatus::Ran);
  AcDbPolyline* pl = nullptr;
  ASSERT_EQ(acdbOpenObject(pl, last(), AcDb::kForRead), Acad::eOk);
  // Closing sets a flag and adds no fifth vertex at the start point.
  ASSERT_EQ(pl->numVerts(), 4u);
  double bulge = 0.0;
  // A bulge is the tangent of a quarter of the arc's angle, and it is stored at the vertex where
  // the segment starts. For a half circle that is tan 45 = 1, positive for counterclockwise.
  pl->getBulgeAt(1, bulge);
  EXPECT_NEAR(bulge, 1.0, 1e-12);  // a half circle turning left from the line's direction
  pl->getBulgeAt(2, bulge);
  EXPECT_NEAR(bulge, 0.0, 1e-12);
  EXPECT_TRUE(pl->isClosed());
  pl->close();
}

namespace {

// Gives -1 when the variable cannot be read, a value that the expected list does not contain.
int cmdActive() {
  resbuf rb;
  return acedGetVar(L"CMDACTIVE", &rb) == RTNORM ? rb.resval.rint : -1;
}

// Keeps the save events in order. The file name goes into the begin entry alone, so a result
// belongs to the begin before it.
struct SaveWatch : AcEditorReactor {
  std::vector<std::wstring> seen;
  void beginSave(AcDbDatabase*, const ACHAR* name) override {
    seen.push_back(std::wstring(L"begin ") + name);
  }
  void saveComplete(AcDbDatabase*, const ACHAR*) override { seen.push_back(L"complete"); }
  void abortSave(AcDbDatabase*) override { seen.push_back(L"abort"); }
};

}  // namespace

TEST_F(HostCommandsTest, AutoLispSetsBit32OfCmdActive) {
  std::vector<int> seen;
  // The evaluator holds references to this test's variables, so it has to be taken out again
  // before the test returns.
  kved::setLispEvaluator([&](const std::wstring& e, resbuf**) {
    seen.push_back(cmdActive());
    if (e == L"(command)") {
      acedCommand(RTSTR, L"_.LINE", RTNONE);
      seen.push_back(cmdActive());
      // An empty call cancels the LINE started above, so that the evaluator does not return with a
      // command waiting.
      acedCommand(RTNONE);
    }
    return RTNORM;
  });
  kved::pushInput(L"(princ)");
  kved::pushInput(L"(command)");
  kved::runQueuedCommands();
  // The two notes stand for AutoLISP running outside the command queue: the value is 32 between
  // them and 0 after them.
  kved::noteLispStarts();
  seen.push_back(cmdActive());
  kved::noteLispEnds();
  seen.push_back(cmdActive());
  kved::setLispEvaluator(nullptr);
  // One entry from (princ) and two from (command), where the waiting LINE adds 1 to 32 and gives
  // 33; then the two values read around the notes.
  EXPECT_EQ(seen, (std::vector<int>{32, 32, 33, 32, 0}));
}

TEST_F(HostCommandsTest, EverySaveOfADatabaseIsToldToTheEditor) {
  SaveWatch watch;
  acedEditor->addReactor(&watch);
  const std::wstring name = kvwin::fromUtf8(kvwin::stateDir()) + L"/told.kvd";
  EXPECT_EQ(db->saveAs(name.c_str()), Acad::eOk);
  // The folder does not exist, so this save begins and then reports abort where the first reports
  // complete.
  EXPECT_NE(db->saveAs(L"/no/such/folder/x.kvd"), Acad::eOk);
  // The reactor is a local object and must be removed before it goes out of scope.
  acedEditor->removeReactor(&watch);
  EXPECT_EQ(watch.seen, (std::vector<std::wstring>{L"begin " + name, L"complete",
                                                   L"begin /no/such/folder/x.kvd", L"abort"}));
}

// The slide holds what the view shows: read back and turned into the world, every vector lies
// on the drawing, the lines show whole or cut at the view's edge, the colours come along.
TEST_F(HostCommandsTest, MslideHoldsTheViewsVectorsAndVslideTellsThem) {
  // Drawn first, so its vector is expected to be the first in the slide.
  const AcDbObjectId red = line(0, 0, 100, 50);
  AcDbEntity* e = nullptr;
  ASSERT_EQ(acdbOpenAcDbEntity(e, red, AcDb::kForWrite), Acad::eOk);
  e->setColorIndex(1);
  e->close();
  line(10, 200, 300, 200);
  line(400, 100, 600, 100);      // leaves the view at x = 474
  line(1000, 1000, 1100, 1000);  // outside it
  append(new AcDbCircle(AcGePoint3d(200, 100, 0), AcGeVector3d::kZAxis, 50));
  // The name has no extension; MSLIDE adds .sld, and the test adds it again to read the file.
  const std::wstring base = kvwin::fromUtf8(kvwin::stateDir()) + L"/view";
  ASSERT_EQ(acedCommand(RTSTR, L"_.MSLIDE", RTSTR, base.c_str(), RTNONE), RTNORM);

  kvgi::Slide slide;
  ASSERT_EQ(kvgi::readSlide(base + L".sld", slide), kvgi::kSlideOk);
  // These are the highest dot numbers counted from 0, so 1279 by 719 means a screen of 1280 by
  // 720.
  ASSERT_EQ(slide.highX, 1279);
  ASSERT_EQ(slide.highY, 719);
  // The default view: 297 high about (210, 148.5), as wide as the 1280 x 720 screen.
  const double w = 297.0 * 1280 / 720, dotSize = w / 1279;
  // Turns slide dots back into world units. The view is 528 wide, so dot 0 is x = 210 - 264 = -54
  // and dot 1279 is x = 474; dots 0 to 719 in y cover 0 to 297.
  auto world = [&](const kvgi::SlidePoint& p) {
    return AcGePoint2d(210 - w / 2 + p.x * w / 1279, p.y * 297.0 / 719);
  };
  auto onDrawing = [&](const AcGePoint2d& p) {
    const double toCircle = std::abs(p.distanceTo(AcGePoint2d(200, 100)) - 50);
    // The distance from the line y = x / 2: the difference in y is divided by sqrt(1 + 1/4), which
    // is the same as times 2 / sqrt 5.
    const double toRed = std::abs(p.y - p.x / 2) * 2 / std::sqrt(5.0);
    // Dots are whole numbers, so a point may lie a little off its curve. The circle and the
    // sloping line are allowed two dot widths, the level lines one.
    return toCircle < 2 * dotSize || toRed < 2 * dotSize ||
           (std::abs(p.y - 200) < dotSize && p.x > 10 - dotSize && p.x < 300 + dotSize) ||
           (std::abs(p.y - 100) < dotSize && p.x > 400 - dotSize && p.x < 474 + dotSize);
  };
  int redVectors = 0, clipped = 0;
  const std::vector<kvgi::SlideShape> shapes = kvgi::slideShapes(slide);
  for (const kvgi::SlideShape& s : shapes) {
    ASSERT_EQ(s.points.size(), 2u);
    for (const kvgi::SlidePoint& p : s.points)
      EXPECT_TRUE(onDrawing(world(p))) << p.x << "," << p.y;
    if (s.color == 1) ++redVectors;
    // A vector whose second point lies on the right edge, x = 474, has been cut there.
    if (std::abs(world(s.points[1]).x - (210 + w / 2)) < dotSize) ++clipped;
  }
  EXPECT_EQ(redVectors, 1);
  // One line crosses the edge and is cut; the one at x = 1000 lies outside and must not add a
  // vector.
  EXPECT_EQ(clipped, 1);
  EXPECT_GT(shapes.size(), 40u);  // the circle in chords
  EXPECT_NEAR(world(shapes.front().points[1]).distanceTo(AcGePoint2d(100, 50)), 0, dotSize);

  kved::clearTranscript();
  // Showing the slide prints its size and its number of vectors, which must agree with the shapes
  // read directly from the file.
  ASSERT_EQ(acedCommand(RTSTR, L"_.VSLIDE", RTSTR, base.c_str(), RTNONE), RTNORM);
  EXPECT_NE(kved::transcript().find(L"Slide " + base + L".sld: 1279 x 719 dots, " +
                                    std::to_wstring(shapes.size()) + L" vectors, 0 fills."),
            std::wstring::npos);
  // A name with parentheses is used as given, without .sld, as the message below shows.
  EXPECT_EQ(acedCommand(RTSTR, L"_.VSLIDE", RTSTR, (base + L"(x)").c_str(), RTNONE), RTERROR);
  EXPECT_NE(kved::transcript().find(L"Unable to open slide file " + base + L"(x)."),
            std::wstring::npos);
}

TEST_F(HostCommandsTest, MslideWritesTheNamedFile) {
  const std::wstring base = kvwin::fromUtf8(kvwin::stateDir()) + L"/view1";
  ASSERT_EQ(acedCommand(RTSTR, L"_.MSLIDE", RTSTR, base.c_str(), RTNONE), RTNORM);
  FILE* f = _wfopen((base + L".sld").c_str(), L"rb");
  ASSERT_NE(f, nullptr);
  // One byte more than is read, zeroed, so the 13 characters form a terminated string for the
  // comparison.
  char head[14] = {};
  EXPECT_EQ(fread(head, 1, 13, f), 13u);
  fclose(f);
  EXPECT_STREQ(head, "AutoCAD Slide");
  EXPECT_EQ(acedCommand(RTSTR, L"_.MSLIDE", RTSTR, L"/no/such/folder/x", RTNONE),
            RTERROR);  // refused
  EXPECT_NE(kved::transcript().find(L"Unable to create slide file"), std::wstring::npos);
}

// Variables set and saved as styles one after another: each style holds the values set for
// it, the style that was current keeps its own, and restoring brings a style's values back.
TEST_F(HostCommandsTest, DimstyleSavesTheVariablesAndRestoresAStyle) {
  // The two buffers are used again for later values; acedSetVar is called anew after a change.
  resbuf real = {nullptr, RTREAL, {}};
  resbuf units = {nullptr, RTSHORT, {}};
  real.resval.rreal = 7.5;
  units.resval.rint = 4;  // a variable the style record has no field for goes with it too
  ASSERT_EQ(acedSetVar(L"DIMASZ", &real), RTNORM);
  ASSERT_EQ(acedSetVar(L"DIMALTU", &units), RTNORM);
  ASSERT_EQ(acedCommand(RTSTR, L"dimstyle", RTSTR, L"s", RTSTR, L"KV-A", RTNONE), RTNORM);
  // Saving under a new name also makes that style current.
  EXPECT_EQ(kved::stringVariable(L"DIMSTYLE"), L"KV-A");
  // These values are set while KV-A is current, and saving them as KV-B must not write them into
  // KV-A.
  real.resval.rreal = 9.0;
  units.resval.rint = 6;
  ASSERT_EQ(acedSetVar(L"DIMASZ", &real), RTNORM);
  ASSERT_EQ(acedSetVar(L"DIMALTU", &units), RTNORM);
  ASSERT_EQ(acedCommand(RTSTR, L"_.dimstyle", RTSTR, L"_s", RTSTR, L"KV-B", RTNONE), RTNORM);
  EXPECT_DOUBLE_EQ(kved::realVariable(L"DIMASZ"), 9.0);

  ASSERT_EQ(acedCommand(RTSTR, L"_.dimstyle", RTSTR, L"r", RTSTR, L"KV-A", RTNONE), RTNORM);
  // KV-A gives back 7.5 and 4 after 9.0 and 6 were in force, so the later changes did not reach
  // it.
  EXPECT_DOUBLE_EQ(kved::realVariable(L"DIMASZ"), 7.5);
  EXPECT_EQ(kved::intVariable(L"DIMALTU"), 4);
  ASSERT_EQ(acedCommand(RTSTR, L"_.dimstyle", RTSTR, L"r", RTSTR, L"Standard", RTNONE), RTNORM);
  EXPECT_DOUBLE_EQ(kved::realVariable(L"DIMASZ"), 2.5);  // never changed by the overrides
  EXPECT_DOUBLE_EQ(db->dimasz(), 2.5);

  // Overrides not saved are dropped by a restore.
  real.resval.rreal = 4.0;
  ASSERT_EQ(acedSetVar(L"DIMASZ", &real), RTNORM);
  // Restoring KV-B discards the 4.0 set just before. Standard then shows 2.5, so the override was
  // not written there either.
  ASSERT_EQ(acedCommand(RTSTR, L"_.dimstyle", RTSTR, L"r", RTSTR, L"KV-B", RTNONE), RTNORM);
  ASSERT_EQ(acedCommand(RTSTR, L"_.dimstyle", RTSTR, L"r", RTSTR, L"Standard", RTNONE), RTNORM);
  EXPECT_DOUBLE_EQ(kved::realVariable(L"DIMASZ"), 2.5);
  EXPECT_EQ(acedCommand(RTSTR, L"_.dimstyle", RTSTR, L"r", RTSTR, L"NONE", RTNONE), RTERROR);
  EXPECT_TRUE(said(L"Dimension style NONE not found."));
  // A failed restore leaves the style that was current in place.
  EXPECT_EQ(kved::stringVariable(L"DIMSTYLE"), L"Standard");
}

// The old dimensioning mode: sub-commands in any spelling until Exit; a leader is the leader
// and its text annotation, the annotation last.
TEST_F(HostCommandsTest, DimRestoresAStyleAndDrawsALeaderWithItsText) {
  ASSERT_EQ(acedCommand(RTSTR, L"_.dimstyle", RTSTR, L"s", RTSTR, L"SETA", RTNONE), RTNORM);
  // Saving made SETA current, so Standard is put back first. Without that, the check after DIM
  // restore would pass even if the restore did nothing.
  ASSERT_EQ(acedCommand(RTSTR, L"_.dimstyle", RTSTR, L"r", RTSTR, L"Standard", RTNONE), RTNORM);
  ASSERT_EQ(acedCommand(RTSTR, L"_.dim", RTSTR, L"restore", RTSTR, L"SETA", RTSTR, L"e", RTNONE),
            RTNORM);
  EXPECT_EQ(kved::stringVariable(L"DIMSTYLE"), L"SETA");
  EXPECT_FALSE(kved::hostCommandWaiting());

  // A known entity in front of the leader. The search below starts from it, since last() gives the
  // text and not the leader.
  const AcDbObjectId before = line(0, 0, 1, 1);
  ads_point p1 = {10, 10, 0}, p2 = {30, 20, 0};
  // After the two points the first empty string ends the leader's points and the second answers
  // the text prompt; E leaves the mode.
  ASSERT_EQ(acedCommand(RTSTR, L"_.DIM", RTSTR, L"_leader", RTPOINT, p1, RTPOINT, p2, RTSTR, L"",
                        RTSTR, L"", RTSTR, L"E", RTNONE),
            RTNORM);
  EXPECT_FALSE(kved::hostCommandWaiting());
  // The line, the leader and its text.
  EXPECT_EQ(liveEntities(), 3);
  AcDbMText* note = nullptr;
  ASSERT_EQ(acdbOpenObject(note, last(), AcDb::kForRead), Acad::eOk);
  const AcDbObjectId noteId = note->objectId();
  note->close();
  AcDbLeader* leader = nullptr;
  ads_name n, prev;
  acdbGetAdsName(n, before);
  // The entity right after the line is the leader, because the leader is made before its
  // annotation.
  ASSERT_EQ(acdbEntNext(n, prev), RTNORM);
  AcDbObjectId leaderId;
  acdbGetObjectId(leaderId, prev);
  ASSERT_EQ(acdbOpenObject(leader, leaderId, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(leader->numVertices(), 2);
  expectPoint(leader->firstVertex(), 10, 10);
  expectPoint(leader->lastVertex(), 30, 20);
  // The leader must refer to that same text, or the two would be unconnected entities.
  EXPECT_EQ(leader->annotationObjId(), noteId);
  leader->close();

  // A style that is not there refuses the command and keeps the current one.
  EXPECT_EQ(acedCommand(RTSTR, L"_.DIM", RTSTR, L"_RESTORE", RTSTR, L"NONE", RTSTR, L"E", RTNONE),
            RTERROR);
  EXPECT_EQ(kved::stringVariable(L"DIMSTYLE"), L"SETA");
  EXPECT_FALSE(kved::hostCommandWaiting());
}

// A drawing file inserted as a block reference with its two scales and rotation, and with
// "*" as its entities themselves, scaled and moved to the point.
TEST_F(HostCommandsTest, InsertMakesTheBlockOfAFileOrInsertsItExploded) {
  const std::wstring file = kvwin::fromUtf8(kvwin::stateDir()) + L"/blk.dwg";
  {
    // A database of its own, with no document, supplies the file. The block scope ends it before
    // the file is inserted.
    AcDbDatabase source(true, true);
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, source.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    auto* l = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
    ASSERT_EQ(ms->appendAcDbEntity(l), Acad::eOk);
    l->close();
    ms->close();
    ASSERT_EQ(source.saveAs(file.c_str()), Acad::eOk);
  }
  ads_point at = {100, 50, 0};
  // With the asterisk there is one scale for both directions, then the rotation, left at its
  // default by Enter. The line from (0,0) to (10,0) becomes 20 long and starts at (100,50).
  ASSERT_EQ(acedCommand(RTSTR, L"_.insert", RTSTR, (L"*" + file).c_str(), RTPOINT, at, RTREAL, 2.0,
                        RTSTR, L"", RTNONE),
            RTNORM);
  EXPECT_FALSE(kved::hostCommandWaiting());
  auto [a, b] = ends(last());
  expectPoint(a, 100, 50);
  expectPoint(b, 120, 50);

  // Without the asterisk X and Y scales are asked separately, so one more answer is needed. The
  // first Enter takes the Y scale from X and the second takes the default rotation.
  ASSERT_EQ(acedCommand(RTSTR, L"_.insert", RTSTR, file.c_str(), RTPOINT, at, RTREAL, 2.0, RTSTR,
                        L"", RTSTR, L"", RTNONE),
            RTNORM);
  EXPECT_FALSE(kved::hostCommandWaiting());
  AcDbBlockReference* ref = nullptr;
  ASSERT_EQ(acdbOpenObject(ref, last(), AcDb::kForRead), Acad::eOk);
  EXPECT_DOUBLE_EQ(ref->scaleFactors().sy, 2.0);  // the Y scale as X
  AcDbBlockTableRecord* block = nullptr;
  ASSERT_EQ(acdbOpenObject(block, ref->blockTableRecord(), AcDb::kForRead), Acad::eOk);
  const ACHAR* name = nullptr;
  block->getName(name);
  // The block is named after the file, without its folder and extension.
  EXPECT_STREQ(name, L"blk");
  block->close();
  ref->close();

  EXPECT_EQ(acedCommand(RTSTR, L"_.insert", RTSTR, L"/no/such/file.dwg", RTNONE), RTERROR);
  EXPECT_TRUE(said(L"Can't find file"));
}

TEST_F(HostCommandsTest, ArrayCopiesInRowsAndColumnsOrRoundACentre) {
  AcDbObjectId source = line(0, 0, 10, 0);
  addXData(source, L"KVTEST", L"bar");
  Name n(source);
  // Two rows 50 apart and three columns 100 apart. The last copy sits in row 2 and column 3, so it
  // is moved by 2 x 100 and 1 x 50.
  ASSERT_EQ(acedCommand(RTSTR, L"_.ARRAY", RTENAME, n.v, RTSTR, L"", RTSTR, L"R", RTSHORT, 2,
                        RTSHORT, 3, RTREAL, 50.0, RTREAL, 100.0, RTNONE),
            RTNORM);
  EXPECT_EQ(xdataText(last(), L"KVTEST"), L"bar");
  expectPoint(ends(last()).first, 200, 50);
  struct Case {
    const wchar_t* fill;
    int items;
    double x, y;  // where the last copy of (10,0)-(20,0) starts
  };
  // A full circle is divided by the number of items: 4 items are 90 degrees apart and the last is
  // at 270, (0,-10). A part circle has an item at both ends: 180 degrees with 3 items puts the
  // last at 180, (-10,0). An empty answer means 360.
  for (const Case& c : {Case{L"360", 4, 0, -10}, Case{L"180", 3, -10, 0}, Case{L"", 4, 0, -10}}) {
    Name p(line(10, 0, 20, 0));
    Pt centre(0, 0);
    ASSERT_EQ(acedCommand(RTSTR, L"_.ARRAY", RTENAME, p.v, RTSTR, L"", RTSTR, L"P", RTPOINT,
                          centre.v, RTSHORT, c.items, RTSTR, c.fill, RTSTR, L"Y", RTNONE),
              RTNORM);
    expectPoint(ends(last()).first, c.x, c.y);
  }
  // Carried round without turning, from a base point.
  Name q(line(10, 0, 20, 0));
  Pt base(10, 0), centre(0, 0);
  ASSERT_EQ(
      acedCommand(RTSTR, L"_.ARRAY", RTENAME, q.v, RTSTR, L"", RTSTR, L"P", RTSTR, L"B", RTPOINT,
                  base.v, RTPOINT, centre.v, RTSHORT, 2, RTSTR, L"90", RTSTR, L"N", RTNONE),
      RTNORM);
  // The base point (10,0) is carried 90 degrees round to (0,10). That is a shift of (-10,10), and
  // the whole line takes it, so the end goes from (20,0) to (10,10) and the line stays level.
  expectPoint(ends(last()).first, 0, 10);
  expectPoint(ends(last()).second, 10, 10);
}

TEST_F(HostCommandsTest, BreakOfALineLeavesTwoPiecesTheSecondLastWithTheXData) {
  AcDbObjectId source = line(0, 0, 100, 0);
  addXData(source, L"KVTEST", L"bar");
  Name n(source);
  // The points lie off the line and in reverse order. They count as their nearest points on it,
  // (60,0) and (40,0), and the gap runs between those two.
  Pt p1(60, 5), p2(40, -5);
  ASSERT_EQ(acedCommand(RTSTR, L"_.BREAK", RTENAME, n.v, RTPOINT, p1.v, RTPOINT, p2.v, RTNONE),
            RTNORM);
  const AcDbObjectId piece = last();
  ASSERT_NE(piece, source);
  expectPoint(ends(source).first, 0, 0);
  // The source keeps the piece with its own start, from 0 to 40, and the new entity holds 60 to
  // 100.
  expectPoint(ends(source).second, 40, 0);
  expectPoint(ends(piece).first, 60, 0);
  expectPoint(ends(piece).second, 100, 0);
  EXPECT_EQ(xdataText(piece, L"KVTEST"), L"bar");
}

namespace {

// Gives the corner points of a polyline, or an empty list for anything else. In that case closed
// is left as the caller set it.
std::vector<AcGePoint3d> vertices(const AcDbObjectId& id, bool* closed = nullptr) {
  std::vector<AcGePoint3d> v;
  AcDbPolyline* pl = nullptr;
  if (acdbOpenObject(pl, id, AcDb::kForRead) != Acad::eOk) return v;
  for (unsigned int i = 0; i < pl->numVerts(); ++i) {
    AcGePoint3d p;
    pl->getPointAt(i, p);
    v.push_back(p);
  }
  if (closed) *closed = pl->isClosed();
  pl->close();
  return v;
}

}  // namespace

// Joins four lines that form a square, with a fifth lying apart.
TEST_F(HostCommandsTest, PeditTurnsALineIntoAPolylineAndJoinsWhatMeetsItsEnds) {
  // Pieces given in any direction and order; the one not touching the chain stays.
  const AcDbObjectId first = line(0, 0, 10, 0);
  const AcDbObjectId flipped = line(10, 10, 10, 0);
  const AcDbObjectId before = line(0, 10, 0, 0);
  const AcDbObjectId apart = line(50, 50, 60, 50);
  const AcDbObjectId after = line(10, 10, 0, 10);
  ads_name ss;
  // Two null arguments make an empty set, which the loop then fills.
  acedSSAdd(nullptr, nullptr, ss);
  for (const AcDbObjectId& id : {apart, after, before, flipped}) {
    Name n(id);
    acedSSAdd(n.v, ss, ss);
  }
  Name n(first);
  // The line is not a polyline yet, so Yes answers the offer to turn it into one. Join then takes
  // the set and an Enter, and the last answer leaves the command.
  ASSERT_EQ(acedCommand(RTSTR, L"_.PEDIT", RTENAME, n.v, RTSTR, L"_Y", RTSTR, L"_J", RTPICKS, ss,
                        RTSTR, L"", RTSTR, L"_X", RTNONE),
            RTNORM);
  acedSSFree(ss);
  EXPECT_FALSE(kved::hostCommandWaiting());
  const AcDbObjectId pl = last();
  bool closed = true;
  const std::vector<AcGePoint3d> v = vertices(pl, &closed);
  // The chain came round to its start: the polyline is closed.
  ASSERT_EQ(v.size(), 4u);
  // The chain grows at both ends of the first line: one piece goes in front and puts (0,10) at the
  // start, two follow after (10,0). The last of them returns to the start, so it closes the
  // outline and adds no fifth corner.
  const double expected[4][2] = {{0, 10}, {0, 0}, {10, 0}, {10, 10}};
  for (int i = 0; i < 4; ++i) expectPoint(v[i], expected[i][0], expected[i][1]);
  EXPECT_TRUE(closed);
  EXPECT_TRUE(said(L"3 segments added to polyline"));
  // The joined lines are used up, the first one included, so opening them reports that they were
  // erased.
  for (const AcDbObjectId& id : {first, flipped, before, after}) {
    AcDbEntity* e = nullptr;
    EXPECT_EQ(acdbOpenAcDbEntity(e, id, AcDb::kForRead), Acad::eWasErased);
  }
  expectPoint(ends(apart).first, 50, 50);
}

TEST_F(HostCommandsTest, PeditAnswersAndClosure) {
  struct Case {
    std::vector<std::wstring> answers;  // after the line's name
    bool polyline, closed;
  };
  // A No leaves the line as it was; an empty answer counts as Yes. Once the polyline is closed the
  // option to open it is available, and the last case uses both one after the other.
  const Case cases[] = {
      {{L"_N"}, false, false},
      {{L"", L""}, true, false},
      {{L"_Y", L"_C", L"_X"}, true, true},
      {{L"_Y", L"_C", L"_O", L""}, true, false},
  };
  for (const Case& c : cases) {
    const AcDbObjectId source = line(0, 0, 10, 5);
    Name n(source);
    // The fixed start makes two nodes, and the answers are chained behind the second because their
    // number differs between cases.
    resbuf* args = acutBuildList(RTSTR, L"_.PEDIT", RTENAME, n.v, 0);
    resbuf* tail = args;
    while (tail->rbnext) tail = tail->rbnext;
    for (const std::wstring& a : c.answers) {
      tail->rbnext = acutBuildList(RTSTR, a.c_str(), 0);
      tail = tail->rbnext;
    }
    EXPECT_EQ(acedCmd(args), RTNORM);
    acutRelRb(args);
    EXPECT_FALSE(kved::hostCommandWaiting());
    bool closed = false;
    const std::vector<AcGePoint3d> v = vertices(last(), &closed);
    if (!c.polyline) {
      // With the conversion declined, the last entity is still the original line.
      EXPECT_EQ(last(), source);
      continue;
    }
    ASSERT_EQ(v.size(), 2u);
    expectPoint(v[1], 10, 5);
    EXPECT_EQ(closed, c.closed);
  }
}

TEST_F(HostCommandsTest, PeditJoinKeepsTheArcsOfAPolylineJoinedEitherWay) {
  struct Case {
    double from, to, bulge;  // the polyline's arc along the x axis
    double joined;           // its bulge once it goes on from the line
  };
  // A bulge is signed by the direction of travel. An arc drawn from 20 to 10 is walked backwards
  // when it follows the line, so its sign flips: 1 becomes -1 and -0.5 becomes 0.5.
  const Case cases[] = {{10, 20, 1.0, 1.0}, {20, 10, 1.0, -1.0}, {20, 10, -0.5, 0.5}};
  for (const Case& c : cases) {
    auto* arc = new AcDbPolyline();
    arc->addVertexAt(0, AcGePoint2d(c.from, 0), c.bulge);
    arc->addVertexAt(1, AcGePoint2d(c.to, 0));
    const AcDbObjectId arcId = append(arc);
    Name l(line(0, 0, 10, 0)), a(arcId);
    ASSERT_EQ(acedCommand(RTSTR, L"_.PEDIT", RTENAME, l.v, RTSTR, L"_Y", RTSTR, L"_J", RTENAME, a.v,
                          RTSTR, L"", RTSTR, L"", RTNONE),
              RTNORM);
    AcDbPolyline* pl = nullptr;
    ASSERT_EQ(acdbOpenObject(pl, last(), AcDb::kForRead), Acad::eOk);
    ASSERT_EQ(pl->numVerts(), 3u);
    // The starting value 9 is no expected bulge, so a read that does nothing would show up as a
    // failure.
    double b0 = 9, b1 = 9;
    pl->getBulgeAt(0, b0);
    pl->getBulgeAt(1, b1);
    AcGePoint3d end;
    pl->getPointAt(2, end);
    pl->close();
    EXPECT_NEAR(b0, 0.0, 1e-12);
    EXPECT_NEAR(b1, c.joined, 1e-12);
    // Whichever way the arc was drawn, the joined polyline runs on to its far end at x = 20.
    expectPoint(end, 20, 0);
  }
}

namespace {

// What a dimension of the drawing shows: its kind, measurement, text, and its block's MText.
struct DimShown {
  std::wstring kind;
  double measured = 0;
  std::wstring text;
  double height = 0;
  // The two measured points and a point on the dimension line, left at the origin when the
  // dimension does not cast to AcDbAlignedDimension.
  AcGePoint3d first, second, line;
};

// Returns what was gathered so far when the dimension or its block cannot be opened, so the
// comparisons fail and no null pointer is used.
DimShown dimShown(const AcDbObjectId& id) {
  DimShown out;
  AcDbDimension* dim = nullptr;
  if (acdbOpenObject(dim, id, AcDb::kForRead) != Acad::eOk) return out;
  out.kind = dim->isA()->name();
  dim->measurement(out.measured);
  out.text = dim->formattedMeasurement().kwszPtr();
  // The continue test reads these points from horizontal dimensions, so this cast has to succeed
  // for them as well as for aligned ones.
  if (const auto* aligned = AcDbAlignedDimension::cast(dim)) {
    out.first = aligned->xLine1Point();
    out.second = aligned->xLine2Point();
    out.line = aligned->dimLinePoint();
  }
  const AcDbObjectId blockId = dim->dimBlockId();
  dim->close();
  AcDbBlockTableRecord* block = nullptr;
  if (acdbOpenObject(block, blockId, AcDb::kForRead) != Acad::eOk) return out;
  // The ids are copied out, so the block can be closed before its entities are opened one by one.
  const AcDbObjectIdArray parts = block->entityIds();
  block->close();
  for (int i = 0; i < parts.length(); ++i) {
    AcDbMText* note = nullptr;
    if (parts[i].isErased() || acdbOpenObject(note, parts[i], AcDb::kForRead) != Acad::eOk)
      continue;
    // A text in the block that differs from the computed one is added to it. A test on the text
    // alone then fails and shows both.
    if (note->contents() != out.text) out.text += L" / block " + std::wstring(note->contents());
    out.height = note->textHeight();
    note->close();
  }
  return out;
}

// A failed assertion here leaves this helper and not the calling test, so the message carries the
// variable's name.
void setReal(const ACHAR* name, double value) {
  resbuf rb = {nullptr, RTREAL, {}};
  rb.resval.rreal = value;
  ASSERT_EQ(acedSetVar(name, &rb), RTNORM) << narrow(name);
}

}  // namespace

// The old mode's linear dimensions as the suite sends them, each one answer per argument:
// the kind, the measurement, the text (Enter the measurement, a typed text its override) and
// the block's MText at DIMTXT x DIMSCALE. The variables changed since the style was made
// current go with the dimension and stay with it after the style's own values are back.
TEST_F(HostCommandsTest, DimDrawsTheLinearDimensionsInTheCurrentStyleWithItsOverrides) {
  struct Case {
    std::vector<std::wstring> words;  // "x,y" stands for a point argument
    const wchar_t* kind;
    double measured;
    const wchar_t* text;
  };
  // Horizontal measures the x difference alone, so (0,0) to (5980,300) is 5980; vertical measures
  // y alone. Aligned takes the true distance: 3000 and 4000 give 5000. In a typed text "<>" is
  // replaced by the measurement.
  const Case cases[] = {
      {{L"_.DIM", L"HOR", L"0,0", L"5980,0", L"0,500", L"", L"E"},
       L"AcDbRotatedDimension",
       5980,
       L"5980"},
      {{L"_.DIM", L"_HORIZONTAL", L"0,0", L"5980,300", L"0,500", L"", L"exit"},
       L"AcDbRotatedDimension",
       5980,
       L"5980"},
      {{L"_.DIM", L"horizontal", L"0,0", L"1500,0", L"0,150", L"1500; 4 x 375 = 1500", L"e"},
       L"AcDbRotatedDimension",
       1500,
       L"1500; 4 x 375 = 1500"},
      {{L"_.DIM", L"VER", L"0,0", L"200,3000", L"-500,0", L"", L"E"},
       L"AcDbRotatedDimension",
       3000,
       L"3000"},
      {{L"_.DIM", L"vertical", L"0,0", L"0,1250", L"-150,0", L"<> TIP.", L"e"},
       L"AcDbRotatedDimension",
       1250,
       L"1250 TIP."},
      {{L"_.DIM", L"aligned", L"0,0", L"3000,4000", L"-400,300", L"", L"e"},
       L"AcDbAlignedDimension",
       5000,
       L"5000"},
      {{L"_.DIM", L"_ALIGNED", L"0,0", L"300,400", L"\\", L"", L"E"},
       L"AcDbAlignedDimension",
       500,
       L"500"},
  };
  // The buffer's value is zero, so DIMDEC becomes 0 and the texts have no decimals.
  resbuf decimals = {nullptr, RTSHORT, {}};
  ASSERT_EQ(acedSetVar(L"DIMDEC", &decimals), RTNORM);
  setReal(L"DIMSCALE", 20);
  for (const Case& c : cases) {
    SCOPED_TRACE(narrow(c.words[1] + L" " + c.words[5]));
    resbuf* args = nullptr;
    // The tail points at the link to be filled, so the first node needs no special case.
    resbuf** tail = &args;
    for (const std::wstring& w : c.words) {
      double x = 0, y = 0;
      // A word is a point when it has a comma, no blank, and two numbers that can be read from it.
      // Other words are sent as strings.
      const bool point = w.find(L',') != std::wstring::npos && w.find(L' ') == std::wstring::npos &&
                         std::swscanf(w.c_str(), L"%lf,%lf", &x, &y) == 2;
      *tail = point ? acutBuildList(RTPOINT, Pt(x, y).v, 0) : acutBuildList(RTSTR, w.c_str(), 0);
      tail = &(*tail)->rbnext;
    }
    // A backslash in place of the line's position is a pause, and its answer must be in the queue
    // before the command is sent.
    if (c.words[4] == L"\\") feed({L"0,-200"});  // the user places the line
    ASSERT_EQ(acedCmd(args), RTNORM) << narrow(kved::transcript());
    acutRelRb(args);
    EXPECT_FALSE(kved::hostCommandWaiting());
    const DimShown shown = dimShown(last());
    EXPECT_EQ(shown.kind, c.kind);
    EXPECT_NEAR(shown.measured, c.measured, 1e-9);
    EXPECT_EQ(shown.text, c.text);
    EXPECT_DOUBLE_EQ(shown.height, 2.5 * 20);
  }
  // The one answer fed for the pause was used, and no other case read from the queue.
  EXPECT_EQ(kved::pendingInput(), 0u);

  // The style's own values back: the dimensions keep theirs, also when drawn again.
  const AcDbObjectId first = last();
  ASSERT_EQ(
      acedCommand(RTSTR, L"_.DIM", RTSTR, L"RESTORE", RTSTR, L"Standard", RTSTR, L"E", RTNONE),
      RTNORM);
  // Restoring the style puts the variable back, which gives the checks below their meaning: the
  // dimension must now differ from what the variables say.
  EXPECT_DOUBLE_EQ(kved::realVariable(L"DIMSCALE"), 1.0);
  Name n(first);
  Pt base(0, 0), to(10, 0);
  ASSERT_EQ(acedCommand(RTSTR, L"_.MOVE", RTENAME, n.v, RTSTR, L"", RTPOINT, base.v, RTPOINT, to.v,
                        RTNONE),
            RTNORM);
  // Still 2.5 x 20, although the move drew the dimension again with DIMSCALE at 1.
  EXPECT_DOUBLE_EQ(dimShown(first).height, 50);
  EXPECT_EQ(dimShown(first).text, L"500");
}

// The variables are the drawing's, apart from every style: a dimension made through the
// classes takes its style's own values (and keeps them whatever is set later), DIMSTYLE Save
// writes the variables into a style, and the drawing file keeps both apart.
TEST_F(HostCommandsTest, DimensionVariablesChangeNoStyleAndNoDimensionDrawnWithOne) {
  // Makes a dimension through the classes and appends it, so no command passes on the current
  // variables.
  auto made = [&] {
    return append(new AcDbRotatedDimension(0, AcGePoint3d(0, 0, 0), AcGePoint3d(5980, 0, 0),
                                           AcGePoint3d(0, 500, 0)));
  };
  // Reads the scale held in the style's own record, as opposed to the drawing's variable, and
  // gives -1 when the record cannot be opened.
  auto styleScale = [&](const wchar_t* name) {
    AcDbDimStyleTable* table = nullptr;
    AcDbObjectId id;
    EXPECT_EQ(db->getDimStyleTable(table, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(table->getAt(name, id), Acad::eOk);
    table->close();
    AcDbDimStyleTableRecord* style = nullptr;
    acdbOpenObject(style, id, AcDb::kForRead);
    const double scale = style ? style->dimscale() : -1;
    if (style) style->close();
    return scale;
  };
  setReal(L"DIMSCALE", 20);
  EXPECT_DOUBLE_EQ(db->dimscale(), 20);
  // The drawing's variable is now 20 while the style still holds 1, so the text height below is
  // 2.5 x 1.
  EXPECT_DOUBLE_EQ(styleScale(L"Standard"), 1);
  const AcDbObjectId plain = made();
  EXPECT_DOUBLE_EQ(dimShown(plain).height, 2.5);
  // Its own values, whatever DIMSCALE is when it is drawn again.
  setReal(L"DIMSCALE", 50);
  Name n(plain);
  Pt base(0, 0), to(10, 0);
  ASSERT_EQ(acedCommand(RTSTR, L"_.MOVE", RTENAME, n.v, RTSTR, L"", RTPOINT, base.v, RTPOINT, to.v,
                        RTNONE),
            RTNORM);
  EXPECT_DOUBLE_EQ(dimShown(plain).height, 2.5);
  // The variables saved as a style: its dimensions take them; the old style is unchanged.
  ASSERT_EQ(acedCommand(RTSTR, L"_.DIMSTYLE", RTSTR, L"s", RTSTR, L"KV-50", RTNONE), RTNORM);
  EXPECT_DOUBLE_EQ(styleScale(L"KV-50"), 50);
  EXPECT_DOUBLE_EQ(styleScale(L"Standard"), 1);
  const AcDbObjectId scaled = made();
  // The save made KV-50 current, so the new dimension takes its scale: 2.5 x 50 = 125.
  EXPECT_DOUBLE_EQ(dimShown(scaled).height, 125);
  setReal(L"DIMSCALE", 5);
  // The drawing file: the header's 5 and the style's 50 come back apart.
  const std::string dir = kvwin::stateDir();
  const std::wstring file = std::wstring(dir.begin(), dir.end()) + L"/apart.kvd";
  ASSERT_EQ(db->saveAs(file.c_str()), Acad::eOk);
  // Built without default contents, as a database needs to be when a file is to be read into it.
  AcDbDatabase reread(false);
  ASSERT_EQ(reread.readDwgFile(file.c_str()), Acad::eOk);
  EXPECT_DOUBLE_EQ(reread.dimscale(), 5);
  AcDbDimStyleTableRecord* style = nullptr;
  // The reread drawing's current style is KV-50, so its record must give 50 beside the header's 5.
  ASSERT_EQ(acdbOpenObject(style, reread.dimstyle(), AcDb::kForRead), Acad::eOk);
  EXPECT_DOUBLE_EQ(style->dimscale(), 50);
  style->close();
  // Restore takes the style's values into the header.
  ASSERT_EQ(acedCommand(RTSTR, L"_.DIMSTYLE", RTSTR, L"r", RTSTR, L"Standard", RTNONE), RTNORM);
  EXPECT_DOUBLE_EQ(kved::realVariable(L"DIMSCALE"), 1.0);
  // The dimension belongs to KV-50, so restoring another style does not change its text.
  EXPECT_DOUBLE_EQ(dimShown(scaled).height, 125);
}

// CONtinue goes on from the last linear dimension's second origin on its line, in the same
// command or a later one; with no linear dimension it is refused. UPdate gives the selected
// dimensions the current variables; SCALE doubles a dimension's geometry and measurement.
TEST_F(HostCommandsTest, DimContinuesUpdatesAndScales) {
  // The name line is a point in this test and hides the fixture's helper of that name.
  Pt origin(0, 0), end(5980, 0), line(0, 500), next(6500, 0), after(7000, 0);
  EXPECT_EQ(acedCommand(RTSTR, L"_.DIM", RTSTR, L"_CONT", RTPOINT, next.v, RTSTR, L"", RTSTR, L"E",
                        RTNONE),
            RTERROR);
  EXPECT_TRUE(said(L"No linear dimension to continue."));
  // The refusal comes before anything is drawn, and the words after it are not left for a waiting
  // command.
  EXPECT_EQ(liveEntities(), 0);
  EXPECT_FALSE(kved::hostCommandWaiting());

  // Both dimensions are made in one stay in the mode. CONT asks for the new second point and the
  // text alone; its first point is the end of the dimension before, so it measures 6500 - 5980 =
  // 520.
  ASSERT_EQ(acedCommand(RTSTR, L"_.DIM", RTSTR, L"HOR", RTPOINT, origin.v, RTPOINT, end.v, RTPOINT,
                        line.v, RTSTR, L"", RTSTR, L"CONT", RTPOINT, next.v, RTSTR, L"", RTSTR,
                        L"E", RTNONE),
            RTNORM);
  const AcDbObjectId first = last();
  DimShown shown = dimShown(first);
  EXPECT_NEAR(shown.measured, 520, 1e-9);
  expectPoint(shown.first, 5980, 0);
  expectPoint(shown.second, 6500, 0);
  EXPECT_NEAR(shown.line.y, 500, 1e-9);
  // A later DIM command goes on from the newest dimension, which gives 7000 - 6500 = 500 on the
  // same line at y = 500.
  ASSERT_EQ(acedCommand(RTSTR, L"_.DIM", RTSTR, L"_CONT", RTPOINT, after.v, RTSTR, L"", RTSTR, L"E",
                        RTNONE),
            RTNORM);
  shown = dimShown(last());
  EXPECT_NEAR(shown.measured, 500, 1e-9);
  expectPoint(shown.first, 6500, 0);
  EXPECT_NEAR(shown.line.y, 500, 1e-9);
  EXPECT_EQ(liveEntities(), 3);

  // DIMSCALE doubled, then UP: the text doubles; the other dimensions keep theirs.
  const double before = dimShown(first).height;
  setReal(L"DIMSCALE", 2.0);
  Name n(first);
  ASSERT_EQ(
      acedCommand(RTSTR, L"_.DIM", RTSTR, L"UP", RTENAME, n.v, RTSTR, L"", RTSTR, L"E", RTNONE),
      RTNORM);
  // Changing the variable alone does not alter a dimension; the update of the selected one does.
  EXPECT_DOUBLE_EQ(dimShown(first).height, 2 * before);
  // The last dimension was not selected, so it keeps its old height.
  EXPECT_DOUBLE_EQ(dimShown(last()).height, before);

  // SCALE 2 about the origin: geometry and measurement double, the text height stays.
  ASSERT_EQ(acedCommand(RTSTR, L"_.SCALE", RTENAME, n.v, RTSTR, L"", RTPOINT, origin.v, RTREAL, 2.0,
                        RTNONE),
            RTNORM);
  shown = dimShown(first);
  // The measurement follows the points: 520 x 2 = 1040, and the first point goes from 5980 to
  // 11960.
  EXPECT_NEAR(shown.measured, 1040, 1e-9);
  expectPoint(shown.first, 11960, 0);
  EXPECT_EQ(shown.text, L"1040");  // DIMZIN 8 drops the zeros
  // This is the height that the update gave, so scaling the geometry has not touched the text.
  EXPECT_DOUBLE_EQ(shown.height, 2 * before);
}
