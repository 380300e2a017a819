// The plug-in loaded into the host: what each function sends, what it leaves in the drawing
// and that the current layer, dimension style and command echo are given back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KvSession/KvSession.h"
#include "Soldas18/Soldas.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbLine.h"
#include "db/AcDbSymbolTable.h"
#include "db/EntityLists.h"
#include "db/TableLists.h"
#include "ed/AcApDocument.h"
#include "ed/CommandLine.h"
#include "ed/HostCommands.h"
#include "ed/SystemVariables.h"
#include "ed/Transcript.h"
#include "lisp/ArxLoad.h"
#include "lisp/Evaluator.h"
#include "rx/AcRxDynamicLinker.h"
#include "win/Codepage.h"

namespace {

// Loads the plug-in into a host session and calls its functions mostly through AutoLISP, the way a
// menu would. Point answers are queued before a call, the commands it sends are recorded, and the
// drawing and system variables are read afterwards. The command record, the input queue and the
// transcript belong to the session and outlive a call, so a test restarts or clears them before
// the part it wants to measure. Direct calls are used where the return code itself matters.
const std::wstring kModule = L"" KV_TEST_ROOT "/Support/Soldas18.arx";

class SoldasTest : public kvtest::Session {
 protected:
  SoldasTest() : Session({kModule}, true) {}
  void SetUp() override {
    Session::SetUp();
    // Drops whatever was written while the session started, so a search in the transcript finds
    // only the test's own output.
    kved::clearTranscript();
  }

  // What the prototype gives every drawing: the leader style, the symbol layer, a symbol block.
  void prototype() {
    ASSERT_EQ(acedCommand(RTSTR, L"_.dimstyle", RTSTR, L"s", RTSTR, L"SETA", RTNONE), RTNORM);
    // Saving SETA also makes it current, so Standard is restored; the tests expect to get Standard
    // back after a weld symbol.
    ASSERT_EQ(acedCommand(RTSTR, L"_.dimstyle", RTSTR, L"r", RTSTR, L"Standard", RTNONE), RTNORM);
    ASSERT_EQ(
        acedCommand(RTSTR, L"_.LAYER", RTSTR, L"_NEW", RTSTR, L"G-SIMBOLO", RTSTR, L"", RTNONE),
        RTNORM);
    AcDbBlockTable* blocks = nullptr;
    ASSERT_EQ(db->getBlockTable(blocks, AcDb::kForWrite), Acad::eOk);
    auto* block = new AcDbBlockTableRecord();
    block->setName(L"SOLDA1");
    // The record joins the table before it gets its line, because an entity can only be appended
    // to a block that is already in a database.
    ASSERT_EQ(blocks->add(block), Acad::eOk);
    blocks->close();
    auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(5, 0, 0));
    ASSERT_EQ(block->appendAcDbEntity(line), Acad::eOk);
    line->close();
    block->close();
  }
  AcDbObjectId addLine() {
    return Session::addLine(AcGePoint3d(100, 0, 0), AcGePoint3d(200, 0, 0));
  }
  std::vector<std::wstring> liveKinds() {
    std::vector<std::wstring> kinds;
    ads_name e = {0, 0}, next;
    bool first = true;
    // A null name asks for the first entity, and after that the previous name asks for the next
    // one. Erased entities are skipped, so the list holds just what is left in the drawing, in
    // creation order.
    while (acdbEntNext(first ? nullptr : e, next) == RTNORM) {
      first = false;
      // An ads_name is an array and cannot be assigned whole, so its two halves are copied.
      e[0] = next[0];
      e[1] = next[1];
      AcDbObjectId id;
      acdbGetObjectId(id, e);
      AcDbEntity* ent = nullptr;
      if (acdbOpenAcDbEntity(ent, id, AcDb::kForRead) == Acad::eOk) {
        kinds.push_back(ent->isA()->name());
        ent->close();
      }
    }
    return kinds;
  }
  static void setEcho(int value) {
    resbuf rb = {nullptr, RTSHORT, {}};
    rb.resval.rint = static_cast<short>(value);
    acedSetVar(L"CMDECHO", &rb);
  }
  // The value and the success flag come back separately, since a failed evaluation cannot be told
  // from a real nil by the text alone.
  static std::wstring lisp(const std::wstring& expression, bool* ok = nullptr) {
    std::wstring value;
    const bool done = kvlisp::evaluate(expression, &value);
    if (ok) *ok = done;
    return value;
  }
};

TEST_F(SoldasTest, WeldSymbolIsALeaderAndTheBlockAndGivesTheStateBack) {
  prototype();
  const AcDbObjectId mine = addLine();
  kved::pushInput(L"10,10");
  kved::pushInput(L"40,30");
  // Recording starts after the prototype, whose own commands would otherwise be counted.
  kved::recordSentCommands(true);
  EXPECT_EQ(lisp(L"(c:solda \"SOLDA1\" 2.0)"), L"nil");
  const std::vector<std::wstring> sent = kved::sentCommands();
  // Style, leader, two erasures, insertion, style back. The echo, scale and layer changes are set
  // as variables, not sent as commands, so they do not appear here.
  ASSERT_EQ(sent.size(), 6u);
  EXPECT_EQ(sent[0], L"\"_.dim\" \"restore\" \"SETA\" \"e\"");
  EXPECT_EQ(sent[1], L"\"_.dim\" \"_leader\" 10,10 40,30 \"\" \"\" \"E\"");
  // An entity name differs from run to run, so only the start of the command is compared; rfind
  // with position 0 matches at the beginning or not at all.
  EXPECT_EQ(sent[2].rfind(L"\"_.erase\" ", 0), 0u);
  EXPECT_EQ(sent[3].rfind(L"\"_.erase\" ", 0), 0u);
  EXPECT_EQ(sent[4], L"\"_.insert\" \"SOLDA1\" 40,30 2 \"\" \"\"");
  EXPECT_EQ(sent[5], L"\"_.dim\" \"restore\" \"Standard\" \"e\"");

  // The leader's two parts are gone; the drawing's own line and the symbol stay.
  EXPECT_EQ(liveKinds(), (std::vector<std::wstring>{L"AcDbLine", L"AcDbBlockReference"}));
  AcDbEntity* kept = nullptr;
  // Opening an erased entity for read fails, so this shows that the user's own line survived the
  // two erasures.
  ASSERT_EQ(acdbOpenAcDbEntity(kept, mine, AcDb::kForRead), Acad::eOk);
  kept->close();
  ads_name last;
  ASSERT_EQ(acdbEntLast(last), RTNORM);
  AcDbObjectId id;
  acdbGetObjectId(id, last);
  AcDbBlockReference* ref = nullptr;
  ASSERT_EQ(acdbOpenObject(ref, id, AcDb::kForRead), Acad::eOk);
  EXPECT_DOUBLE_EQ(ref->position().x, 40.0);
  EXPECT_DOUBLE_EQ(ref->position().y, 30.0);
  EXPECT_DOUBLE_EQ(ref->scaleFactors().sx, 2.0);
  // The block goes in while G-SIMBOLO is current; the layer is put back only afterwards, which is
  // why CLAYER below is 0 again.
  EXPECT_STREQ(ref->layer(), L"G-SIMBOLO");
  ref->close();

  EXPECT_EQ(kved::stringVariable(L"CLAYER"), L"0");
  EXPECT_EQ(kved::stringVariable(L"DIMSTYLE"), L"Standard");
  EXPECT_EQ(kved::intVariable(L"CMDECHO"), 1);
}

// Calls that draw nothing: no arguments (the typed command), a missing or wrong scale, and a
// point prompt cancelled (the queue is empty). The echo is as it was in every case.
TEST_F(SoldasTest, WeldSymbolWithoutItsArgumentsOrPointsDrawsNothing) {
  prototype();
  addLine();
  // The first five calls stop at the argument checks, before the echo is touched. The last has
  // valid arguments and fails at the first point prompt, where the echo is already off and has to
  // be restored.
  for (const wchar_t* call :
       {L"(c:solda)", L"(c:solda \"SOLDA1\")", L"(c:solda \"SOLDA1\" \"2\")",
        L"(c:solda 2.0 \"SOLDA1\")", L"(c:solda \"SOLDA1\" 0.0)", L"(c:solda \"SOLDA1\" 2.0)"}) {
    kved::clearInput();
    // Switching the record off and on starts it afresh, so the commands of the previous pass are
    // not compared.
    kved::recordSentCommands(false);
    kved::recordSentCommands(true);
    EXPECT_EQ(lisp(call), L"nil") << kvwin::toUtf8(call);
    EXPECT_TRUE(kved::sentCommands().empty()) << kvwin::toUtf8(call);
    EXPECT_EQ(liveKinds(), std::vector<std::wstring>{L"AcDbLine"}) << kvwin::toUtf8(call);
    EXPECT_EQ(kved::intVariable(L"CMDECHO"), 1) << kvwin::toUtf8(call);
  }
  // Only the joint point given: the second prompt is cancelled.
  kved::pushInput(L"10,10");
  // The style, the scale and the layer are changed only after both points are known, so a
  // cancelled second prompt has nothing but the echo to give back.
  EXPECT_EQ(lisp(L"(c:solda \"SOLDA1\" 2.0)"), L"nil");
  EXPECT_EQ(liveKinds(), std::vector<std::wstring>{L"AcDbLine"});
}

// A leader the host does not draw (both points the same) leaves nothing to erase: the
// drawing's own entities stay.
TEST_F(SoldasTest, WeldSymbolNeverErasesWhatTheDrawingHad) {
  prototype();
  addLine();
  // Two lines, because the erase loop can run twice: without the comparison with the entity that
  // was last before the leader, both would be erased.
  addLine();
  kved::pushInput(L"10,10");
  kved::pushInput(L"10,10");
  EXPECT_EQ(lisp(L"(c:solda \"SOLDA1\" 1)"), L"nil");
  EXPECT_EQ(liveKinds(),
            (std::vector<std::wstring>{L"AcDbLine", L"AcDbLine", L"AcDbBlockReference"}));
}

TEST_F(SoldasTest, SetaLayerCreatesOrThawsTheLayerAndMakesItCurrent) {
  ASSERT_EQ(
      acedCommand(RTSTR, L"_.LAYER", RTSTR, L"_NEW", RTSTR, L"GELO,ABERTA", RTSTR, L"", RTNONE),
      RTNORM);
  ASSERT_EQ(acedCommand(RTSTR, L"_.LAYER", RTSTR, L"_FREEZE", RTSTR, L"GELO", RTSTR, L"", RTNONE),
            RTNORM);
  struct Case {
    const wchar_t* layer;
    const wchar_t* first;  // the command sent before the current layer is set, if any
  };
  // A missing layer is made, a frozen one is thawed, and one that exists unfrozen needs neither;
  // in all three cases _SET follows.
  for (const Case& c :
       {Case{L"NOVA", L"\"_.LAYER\" \"MAKE\" \"NOVA\" \"\""},
        Case{L"GELO", L"\"_.LAYER\" \"THAW\" \"GELO\" \"\""}, Case{L"ABERTA", nullptr}}) {
    // The echo is set to 1 before each call, so the check at the end of the pass means that the
    // call restored it.
    setEcho(1);
    kved::recordSentCommands(false);
    kved::recordSentCommands(true);
    EXPECT_EQ(lisp(L"(setalayer \"" + std::wstring(c.layer) + L"\")"), L"nil");
    std::vector<std::wstring> expected;
    if (c.first) expected.push_back(c.first);
    expected.push_back(L"\"_.LAYER\" \"_SET\" \"" + std::wstring(c.layer) + L"\" \"\"");
    EXPECT_EQ(kved::sentCommands(), expected) << kvwin::toUtf8(c.layer);
    EXPECT_EQ(kved::stringVariable(L"CLAYER"), c.layer);
    EXPECT_EQ(kved::intVariable(L"CMDECHO"), 1);
  }
  resbuf* gelo = acdbTblSearch(L"LAYER", L"GELO", 0);
  ASSERT_NE(gelo, nullptr);
  for (const resbuf* rb = gelo; rb; rb = rb->rbnext) {
    // Group 70 holds the layer's flags, and bit 1 is the frozen flag that KvSetaLayer tests as
    // well.
    if (rb->restype == 70) {
      EXPECT_EQ(rb->resval.rint & 1, 0);
    }
  }
  // The list returned by acdbTblSearch belongs to the caller and has to be released.
  acutRelRb(gelo);

  // Without a text argument the function returns before it sends anything, so the layer of the
  // last case, ABERTA, stays current.
  for (const wchar_t* call : {L"(setalayer)", L"(setalayer 5)"}) {
    kved::recordSentCommands(false);
    kved::recordSentCommands(true);
    EXPECT_EQ(lisp(call), L"nil");
    EXPECT_TRUE(kved::sentCommands().empty()) << kvwin::toUtf8(call);
  }
  EXPECT_EQ(kved::stringVariable(L"CLAYER"), L"ABERTA");
}

TEST_F(SoldasTest, SetaDimStyleMakesAnExistingStyleCurrent) {
  prototype();
  setEcho(1);
  kved::recordSentCommands(true);
  EXPECT_EQ(lisp(L"(setadimstyle \"SETA\")"), L"nil");
  EXPECT_EQ(kved::sentCommands(),
            std::vector<std::wstring>{L"\"_.DIM\" \"_RESTORE\" \"SETA\" \"E\""});
  EXPECT_EQ(kved::stringVariable(L"DIMSTYLE"), L"SETA");
  EXPECT_EQ(kved::intVariable(L"CMDECHO"), 1);

  // Nothing to do: the unnamed style, no argument, another type.
  for (const wchar_t* call :
       {L"(setadimstyle \"*UNNAMED\")", L"(setadimstyle)", L"(setadimstyle 1)"}) {
    kved::recordSentCommands(false);
    kved::recordSentCommands(true);
    // These calls must count as successful, unlike a missing style: nil alone would not show the
    // difference, so the flag is checked too.
    bool ok = false;
    EXPECT_EQ(lisp(call, &ok), L"nil");
    EXPECT_TRUE(ok) << kvwin::toUtf8(call);
    EXPECT_TRUE(kved::sentCommands().empty()) << kvwin::toUtf8(call);
  }

  // A missing style: the message and RTERROR, the echo stays as it was.
  kved::recordSentCommands(false);
  kved::recordSentCommands(true);
  kved::clearTranscript();
  // The function is called directly to see its return code. The argument list stays with the
  // caller, which releases it after the call.
  resbuf* args = acutBuildList(RTSTR, L"NENHUM", 0);
  EXPECT_EQ(KvSetaDimStyle(args), RTERROR);
  acutRelRb(args);
  EXPECT_NE(kved::transcript().find(L"\nEstilo de dimensionamento NENHUM nao existe.\n"),
            std::wstring::npos);
  // The style is looked up before any command is sent, so a missing one leaves SETA current.
  EXPECT_TRUE(kved::sentCommands().empty());
  EXPECT_EQ(kved::intVariable(L"CMDECHO"), 1);
  EXPECT_EQ(kved::stringVariable(L"DIMSTYLE"), L"SETA");
}

TEST_F(SoldasTest, ACodeOutsideTheTableIsReportedAndFails) {
  // Outside any call the function code is -1.
  EXPECT_EQ(InvokeLispFunction(), RTERROR);
  EXPECT_NE(kved::transcript().find(L"Received nonexistent function code."), std::wstring::npos);
}

}  // namespace
