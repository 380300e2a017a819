// STRETCH and GRIPDRAG typed by the scripted user: what moves whole, which stretch points an
// entity is handed, grips named by number, and the answers refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/AcDbDatabase.h"
#include "db/AcDbSymbolTable.h"
#include "ed/AcApDocument.h"
#include "ed/CommandLine.h"
#include "ed/HostCommands.h"
#include "ed/Prompts.h"
#include "ed/Selection.h"
#include "ed/SystemVariables.h"
#include "ed/Transcript.h"
#include "gi/AcGi.h"
#include "rx/AcRxClass.h"
#include "CommandDrawing.h"

// A chain of points drawn as a polyline: its grips and stretch points are its points; it
// tells what was asked of it.
class Chain : public AcDbEntity {
 public:
  ACRX_DECLARE_MEMBERS(Chain);
  Chain() = default;
  explicit Chain(std::vector<AcGePoint3d> pts) : pts_(std::move(pts)) {}

  // Needs the chain open for read. The copy it returns stays good after the object is closed.
  std::vector<AcGePoint3d> points() const {
    assertReadEnabled();
    return pts_;
  }
  // Shared by all chains, so a test can read them without opening an object: transforms counts
  // whole moves, lastMoved holds the indices of the latest accepted point move.
  static int transforms;
  static AcDbIntArray lastMoved;

 protected:
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* wd) override {
    wd->geometry().polyline(static_cast<Adesk::UInt32>(pts_.size()), pts_.data());
    return Adesk::kTrue;
  }
  Acad::ErrorStatus subGetGeomExtents(AcDbExtents& box) const override {
    for (const AcGePoint3d& p : pts_) box.addPoint(p);
    return Acad::eOk;
  }
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override {
    assertWriteEnabled();
    for (AcGePoint3d& p : pts_) p = xform * p;
    ++transforms;
    return Acad::eOk;
  }
  // A grip's index is its index in pts_, which subMoveGripPointsAt relies on when it applies the
  // offset. The other two arrays are left as they came.
  Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& grips, AcDbIntArray&,
                                     AcDbIntArray&) const override {
    for (const AcGePoint3d& p : pts_) grips.append(p);
    return Acad::eOk;
  }
  // A chain refuses to lose its first point.
  Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices,
                                        const AcGeVector3d& offset) override {
    assertWriteEnabled();
    // All three conditions must hold: grip 0, alone, with an x offset below -500. The return comes
    // before any change, so a refused drag leaves both the points and lastMoved as they were.
    if (indices.contains(0) && indices.length() == 1 && offset.x < -500)
      return Acad::eNotApplicable;
    lastMoved = indices;
    for (int i = 0; i < indices.length(); ++i) pts_[indices[i]] += offset;
    return Acad::eOk;
  }

 private:
  std::vector<AcGePoint3d> pts_;
};

int Chain::transforms = 0;
AcDbIntArray Chain::lastMoved;

ACRX_DXF_DEFINE_MEMBERS(Chain, AcDbEntity, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0,
                        KVTESTCHAIN, EdStretchTests)

namespace {

class HostStretchTest : public CommandDrawingTest {
 protected:
  void SetUp() override {
    // The class has to be registered before the hierarchy is built.
    Chain::rxInit();
    acrxBuildClassHierarchy();
    CommandDrawingTest::SetUp();
    // Statics outlive a test, so what an earlier one counted is cleared here.
    Chain::transforms = 0;
    Chain::lastMoved.setLogicalLength(0);
  }
  // Appending gives the entity to the database but leaves it open for write; it and the block are
  // closed so that the commands can open them.
  AcDbObjectId chain(std::vector<AcGePoint3d> pts) {
    auto* ent = new Chain(std::move(pts));
    AcDbBlockTableRecord* block = nullptr;
    EXPECT_EQ(acdbOpenObject(block, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(block->appendAcDbEntity(id, ent), Acad::eOk);
    ent->close();
    block->close();
    return id;
  }
  std::vector<AcGePoint3d> pointsOf(const AcDbObjectId& id) {
    Chain* c = nullptr;
    EXPECT_EQ(acdbOpenObject(c, id, AcDb::kForRead), Acad::eOk);
    std::vector<AcGePoint3d> p = c ? c->points() : std::vector<AcGePoint3d>{};
    if (c) c->close();
    return p;
  }
  // Builds the scripted answer that selects an entity by its handle, as {handle 2A}.
  static std::wstring handleOf(const AcDbObjectId& id) {
    ACHAR h[20];
    id.handle().getIntoAsciiBuffer(h);
    return std::wstring(L"{handle ") + h + L"}";
  }
  // Queues the command name and its answers before anything runs, so the prompts find their input
  // waiting. An empty string stands for Enter.
  void run(const std::vector<std::wstring>& lines) {
    for (const auto& l : lines) kved::pushInput(l);
    kved::runQueuedCommands();
  }
  // Searches the whole transcript, so text left by an earlier command also matches unless the
  // transcript is cleared first.
  bool said(const std::wstring& text) {
    return kved::transcript().find(text) != std::wstring::npos;
  }
};

// Compares x and y only; z is not looked at.
void expectStretchedTo(const AcGePoint3d& p, double x, double y) {
  EXPECT_NEAR(p.x, x, 1e-9);
  EXPECT_NEAR(p.y, y, 1e-9);
}

}  // namespace

TEST_F(HostStretchTest, WhollyInsideMovesWholeTheOthersGetTheirPointsInsideAndTheRestStays) {
  const AcDbObjectId inside = chain({{10, 10, 0}, {20, 10, 0}});
  const AcDbObjectId across = chain({{0, 50, 0}, {40, 50, 0}, {200, 50, 0}});
  const AcDbObjectId outside = chain({{300, 0, 0}, {400, 0, 0}});
  // The window runs from -5,-5 to 100,80, Enter ends the selection, and the two points give a
  // displacement of 7,3.
  run({L"STRETCH", L"C", L"-5,-5", L"100,80", L"", L"0,0", L"7,3"});
  expectStretchedTo(pointsOf(inside)[0], 17, 13);
  expectStretchedTo(pointsOf(inside)[1], 27, 13);
  // Only the chain with both points in the window goes through subTransformBy; the one across it
  // is moved by its points.
  EXPECT_EQ(Chain::transforms, 1);
  const auto a = pointsOf(across);
  expectStretchedTo(a[0], 7, 53);
  expectStretchedTo(a[1], 47, 53);
  expectStretchedTo(a[2], 200, 50);
  // The points at x 0 and 40 lie in the window and the one at 200 does not, so indices 0 and 1 are
  // handed over.
  ASSERT_EQ(Chain::lastMoved.length(), 2);
  EXPECT_EQ(Chain::lastMoved[0], 0);
  EXPECT_EQ(Chain::lastMoved[1], 1);
  expectStretchedTo(pointsOf(outside)[0], 300, 0);
}

TEST_F(HostStretchTest, WithoutACrossingWindowNothingIsStretched) {
  const AcDbObjectId id = chain({{0, 0, 0}, {100, 0, 0}});
  // An entity named by its handle brings no window to tell which points are inside, so the command
  // prints a message and moves nothing.
  run({L"STRETCH", handleOf(id), L"", L"0,0", L"7,3"});
  expectStretchedTo(pointsOf(id)[0], 0, 0);
  EXPECT_TRUE(said(L"Select objects with a crossing window to stretch them."));
}

TEST_F(HostStretchTest, GripDragMovesTheNamedGripsAndTellsWhatItRefuses) {
  const AcDbObjectId id = chain({{0, 0, 0}, {100, 0, 0}, {200, 0, 0}});
  // The question mark lists the grips and the prompt then still takes 1,2; the offset 0,10 lifts
  // those two and leaves grip 0.
  run({L"GRIPDRAG", handleOf(id), L"?", L"1,2", L"0,0", L"0,10"});
  EXPECT_TRUE(said(L"Grip 2: 200,0,0"));
  auto p = pointsOf(id);
  expectStretchedTo(p[0], 0, 0);
  expectStretchedTo(p[1], 100, 10);
  expectStretchedTo(p[2], 200, 10);
  // These cases run on the chain as the first drag left it. In the last one grip 0 goes alone by
  // -1000, which the chain refuses with eNotApplicable, the error 2 in the message.
  const struct {
    const char* what;
    std::vector<std::wstring> answers;
    const wchar_t* told;
  } refused[] = {
      {"a grip it does not have", {L"3", L""}, L"The object has 3 grips, numbered from 0."},
      {"not a number", {L"x", L""}, L"Give grip numbers, as 0 or 0,1."},
      {"a drag the entity refuses", {L"0", L"0,0", L"-1000,0"}, L"could not be moved (error 2)"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.what);
    // Without this, a message from an earlier case could satisfy the check.
    kved::clearTranscript();
    std::vector<std::wstring> lines = {L"GRIPDRAG", handleOf(id)};
    lines.insert(lines.end(), c.answers.begin(), c.answers.end());
    run(lines);
    EXPECT_TRUE(said(c.told));
    p = pointsOf(id);
    expectStretchedTo(p[0], 0, 0);
    expectStretchedTo(p[1], 100, 10);
  }
}
