// The object library's start-up and shut-down through the dynamic linker, its commands, and
// the binding of the helper module.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "KvSession/KvSession.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbLine.h"
#include "db/AcDbSymbolTable.h"
#include "ed/AcApDocument.h"
#include "ed/AcEdCommandStack.h"
#include "ed/CommandLine.h"
#include "ed/SystemVariables.h"
#include "ed/Transcript.h"
#include "FrameTestMember.h"
#include "frame/KvObjHelp.h"
#include "frame/KvObjectsApp.h"
#include "object/KvObject.h"
#include "rx/AcRxClass.h"
#include "rx/AcRxDynamicLinker.h"

namespace {

// Runs the KvObjects18 library in a test session and checks what loading it adds and unloading it
// takes away: the configuration centre, the helper module's procedures, the commands, the runtime
// classes and the database reactor. Tests that compare before and after make their first check
// ahead of load(), so the library must not already be loaded when they begin. The command tests
// feed answers to run() and read the text it returns. The last test binds the helper module
// directly, without loading the library.
class KvFrameTest : public kvtest::Session {
 protected:
  // ASSERT_TRUE returns from this helper alone, so a test whose load failed is marked as failed
  // but still runs its next lines.
  void load() { ASSERT_TRUE(Session::load(L"KvObjects18")); }
  void unload() { ASSERT_TRUE(Session::unload(L"KvObjects18")); }
  static std::wstring handleOf(const AcDbObjectId& id) {
    // A handle has 64 bits: sixteen hexadecimal digits at most, plus the terminator.
    wchar_t text[17];
    id.handle().getIntoAsciiBuffer(text);
    return text;
  }
};

}  // namespace

TEST_F(KvFrameTest, StartUpAndShutDown) {
  EXPECT_EQ(getKvConfigCenter(), nullptr);
  load();
  EXPECT_EQ(kved::transcript().find(L"DLL"), std::wstring::npos);  // the helper module was found
  EXPECT_NE(getKvConfigCenter(), nullptr);
  EXPECT_NE(kvAppendEntityProc(), nullptr);
  EXPECT_NE(kvMidArcoProc(), nullptr);
  EXPECT_NE(kvIsBulge6000Proc(), nullptr);
  for (const wchar_t* name : {L"SOBREKV_MORIX", L"KVLISTBYHANDLE"}) {
    // The null check has to be an ASSERT, because the pointer is dereferenced straight after it.
    AcEdCommand* command = acedRegCmds->lookupGlobalCmd(name);
    ASSERT_NE(command, nullptr) << name;
    EXPECT_STREQ(command->groupName(), L"KV_OBJECT_CMD");
    // This is an equality and not a bit test, so an extra flag on the command fails it too.
    EXPECT_EQ(command->commandFlags(), ACRX_CMD_MODAL);
  }
  // KVLBH is a local name, so it is looked up apart from the global names in the loop.
  EXPECT_NE(acedRegCmds->lookupLocalCmd(L"KVLBH"), nullptr);

  // The getters must give null after the unload, since addresses kept from an unloaded module
  // would dangle.
  unload();
  EXPECT_EQ(getKvConfigCenter(), nullptr);
  EXPECT_EQ(kvAppendEntityProc(), nullptr);
  EXPECT_EQ(acedRegCmds->lookupGlobalCmd(L"SOBREKV_MORIX"), nullptr);
  EXPECT_EQ(acedRegCmds->lookupGlobalCmd(L"KVLISTBYHANDLE"), nullptr);
  EXPECT_EQ(acedRegCmds->lookupLocalCmd(L"KVLBH"), nullptr);

  // A second run in the same process starts afresh.
  load();
  EXPECT_NE(getKvConfigCenter(), nullptr);
}

namespace {

// The classes the library registers at start-up, in their order; the stud bolts come last.
const std::vector<std::wstring> kStartUpClasses = {L"KvObject",
                                                   L"KvCantLaminada",
                                                   L"KvILaminadoUSA",
                                                   L"KvCantULaminada",
                                                   L"KvCantTEELaminada",
                                                   L"KvBNLaminado",
                                                   L"KvBNDuplaLaminada",
                                                   L"KvCantoneiraDobrada",
                                                   L"KvUDobrado",
                                                   L"KvCantTDobrada",
                                                   L"KvCantUDobrada",
                                                   L"KvCaixaDobrado",
                                                   L"KvIDobrado",
                                                   L"KvXDobrado",
                                                   L"KvCartola",
                                                   L"KvISoldado",
                                                   L"KvChapa",
                                                   L"KvTubo",
                                                   L"KvULaminado",
                                                   L"KvZDobrado",
                                                   L"Kv2ULaminado",
                                                   L"KvCantCruzLaminada",
                                                   L"KvCantLaminadaCaixa",
                                                   L"KvCantZLaminada",
                                                   L"KvUULaminado",
                                                   L"KvBarraRedonda",
                                                   L"KvBox",
                                                   L"KvUser",
                                                   L"KvObjectModCData",
                                                   L"KvObjectExtension",
                                                   L"KvObjectTextExtension",
                                                   L"KvStudBolts"};

// The sink receives a flag and a name but no context, so its lists live at namespace scope and a
// test has to clear them before it starts recording.
std::vector<std::wstring> gRegistered, gDeleted;
// Pushing the name builds a wstring, so the record does not depend on the caller's buffer, which
// may go away with the library.
void recordClass(bool added, const ACHAR* name) {
  (added ? gRegistered : gDeleted).push_back(name);
}

}  // namespace

// The sink goes in before load() and stays until after unload(), so it sees both halves. A failed
// load or unload does not leave the test early, so the old sink is put back in that case too.
TEST_F(KvFrameTest, ClassesRegisterInTheirOrderAndGoInReverse) {
  const std::vector<std::wstring> expected = kStartUpClasses;
  gRegistered.clear();
  gDeleted.clear();
  const kvrx::ClassSink old = kvrx::setClassSink(&recordClass);
  load();
  // Copied before the unload, so that the comparison covers start-up alone.
  const std::vector<std::wstring> registered = gRegistered;
  unload();
  kvrx::setClassSink(old);
  EXPECT_EQ(registered, expected);
  // Reversed, the list begins with KvStudBolts and ends with KvObject, so derived classes go
  // before the base they rest on.
  EXPECT_EQ(gDeleted, std::vector<std::wstring>(expected.rbegin(), expected.rend()));
}

// Uses the link count of a newly added member as the probe: 1 means that no reactor emptied the
// list, 0 that one did. The classes are registered by hand because the first probe runs before the
// library is loaded; the base comes before the derived class, and the hierarchy is built last.
TEST_F(KvFrameTest, EveryOpenDrawingGetsTheDatabaseReactor) {
  KvObject::rxInit();
  KvFrameTestMember::rxInit();
  acrxBuildClassHierarchy();
  AcDbDatabase* first = doc->database();
  AcArray<AcDbObjectId> links;
  links.append(addLinkedMember(first, AcArray<AcDbObjectId>()));
  EXPECT_EQ(linkCount(addLinkedMember(first, links)), 1);  // not loaded yet

  load();  // the drawing open now
  EXPECT_EQ(linkCount(addLinkedMember(first, links)), 0);
  // The first argument asks for a database with the default tables and model space. The link given
  // to its member is an id from the first drawing, which does not matter, as the test looks at the
  // count alone.
  AcApDocument* second = acDocManager->openDocument(new AcDbDatabase(true, false), nullptr, true);
  EXPECT_EQ(linkCount(addLinkedMember(second->database(), links)), 0);  // opened afterwards

  acDocManager->closeDocument(second);
  unload();
  EXPECT_EQ(linkCount(addLinkedMember(first, links)), 1);  // taken off again
}

TEST_F(KvFrameTest, AboutText) {
  load();
  const std::wstring out = run(L"SOBREKV_MORIX");
  // The build's own date and time, in the compiler's formats.
  const std::wregex about(
      L"\nKV_MorIX 4\\.102\nBorvane\nVersão do KvObject: 0x0000000a\nInformações de Compilação:"
      L"\nData: [A-Z][a-z]{2} [ 0-9]\\d \\d{4}\nHora: \\d{2}:\\d{2}:\\d{2}\n");
  // regex_search lets other output stand around the block. The day may begin with a space because
  // __DATE__ pads it: "Jun  5 2020" matches just as "Jun 15 2020" does.
  EXPECT_TRUE(std::regex_search(out, about)) << out.c_str();
}

TEST_F(KvFrameTest, ListByHandle) {
  load();
  AcDbDatabase* db = doc->database();
  AcDbLayerTable* table = nullptr;
  ASSERT_EQ(db->getLayerTable(table, AcDb::kForRead), Acad::eOk);
  AcDbObjectId layer0;
  table->getAt(L"0", layer0);
  // Closed before the command runs, so that the test holds nothing open while the command opens
  // objects itself.
  table->close();

  // A table record: its owner, then its class and id.
  std::wstring out = run(L"KVLISTBYHANDLE", {handleOf(layer0)});
  // The cast keeps the low 32 bits, which print as exactly eight digits and fit the buffer with
  // its terminator.
  wchar_t id[16];
  swprintf(id, 16, L"%08x", static_cast<unsigned>(layer0.asOldId()));
  EXPECT_NE(out.find(L"\nOwner: " + handleOf(db->layerTableId()) +
                     L"\nAcDbLayerTableRecord, id: 0x" + id),
            std::wstring::npos)
      << out.c_str();

  // An entity on a locked layer is listed too: listing only reads.
  AcDbLayerTableRecord* record = nullptr;
  ASSERT_EQ(acdbOpenObject(record, layer0, AcDb::kForWrite), Acad::eOk);
  record->setIsLocked(true);
  record->close();
  AcDbBlockTableRecord* space = nullptr;
  ASSERT_EQ(acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  AcDbObjectId lineId;
  space->appendAcDbEntity(lineId, line);
  // Once appended, the line belongs to the database, so it is closed and not deleted.
  line->close();
  space->close();
  out = run(L"KVLBH", {handleOf(lineId)});
  EXPECT_EQ(out.find(L"Não foi possível"), std::wstring::npos);
  // The closing newline pins the whole handle: without it, an owner of 1F would also match a
  // printed 1F2.
  EXPECT_NE(out.find(L"\nOwner: " + handleOf(db->modelSpaceId()) + L"\n"), std::wstring::npos);

  // Unknown handles and a cancelled prompt end quietly.
  for (const std::vector<std::wstring>& answers :
       {std::vector<std::wstring>{L"FFFFFF"}, std::vector<std::wstring>{L"xyz"},
        std::vector<std::wstring>{L"{esc}"}}) {
    // FFFFFF is well formed but far above the handles of this small drawing, xyz is not
    // hexadecimal, and {esc} cancels the prompt.
    out = run(L"KVLISTBYHANDLE", answers);
    EXPECT_EQ(out.find(L"Owner"), std::wstring::npos);
    EXPECT_EQ(out.find(L"Não foi"), std::wstring::npos);
  }
}

TEST_F(KvFrameTest, HelperModuleByItsBareName) {
  // Copied into a string because the pointer from getenv may not outlive the unsetenv below.
  const std::string saved = std::getenv("RUVADID2010") ? std::getenv("RUVADID2010") : "";
  char cwd[4096];
  // The current folder belongs to the whole process, so it is noted before the test changes it.
  ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
  ::unsetenv("RUVADID2010");
  // The transcript is compared for equality below, so earlier output has to go first.
  kved::clearTranscript();
  EXPECT_FALSE(kvBindHelperOperations());  // not in the current folder
  EXPECT_EQ(kved::transcript(),
            L"\nNão foi possível carregar uma DLL, o KV_MorIX não irá funcionar corretamente.");
  ASSERT_EQ(::chdir((saved + "/Support").c_str()), 0);
  EXPECT_TRUE(kvBindHelperOperations());
  EXPECT_NE(kvIsBulge6000Proc(), nullptr);
  // Calling through the pointer shows that it leads to working code. This has to come before the
  // module is freed.
  EXPECT_EQ(kvIsBulge6000Proc()(6001.5), 1);
  ASSERT_EQ(::chdir(cwd), 0);
  ::setenv("RUVADID2010", saved.c_str(), 1);
  // The test bound the module itself, so it frees it itself, and the pointer must be null
  // afterwards.
  kvFreeHelperOperations();
  EXPECT_EQ(kvIsBulge6000Proc(), nullptr);
}
