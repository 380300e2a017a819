// Documents: opening and closing, the current one, locks, iteration, resources and reactors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ed/AcApDocument.h"
#include "ed/AcEdCommandStack.h"
#include "ed/CommandLine.h"
#include "ed/Transcript.h"
#include "rx/rx.h"

namespace {

// Exercises the document manager, its locks and resource handles, and the registration of the
// editor service. Two reactors turn notifications into text lines in the shared gLog, so a test
// can compare the order of events as well as their content. The fixture empties the log and
// registers both reactors before a test, then closes what is still open and removes them. The
// first test compares the whole log; the second looks at return codes and modes; the last needs no
// document.
std::vector<std::wstring> gLog;

std::wstring nameOf(AcApDocument* doc) { return doc ? doc->docTitle() : L"(none)"; }

// The created and destroying entries put curDoc() beside the document the event names, so the log
// also shows which document was current at that moment.
struct DocReactor : AcApDocManagerReactor {
  void documentCreated(AcApDocument* d) override {
    gLog.push_back(L"created " + nameOf(d) + L" current " + nameOf(curDoc()));
  }
  void documentBecameCurrent(AcApDocument* d) override { gLog.push_back(L"current " + nameOf(d)); }
  void documentToBeDestroyed(AcApDocument* d) override {
    gLog.push_back(L"destroying " + nameOf(d) + L" current " + nameOf(curDoc()));
  }
  // The document itself is gone by this point, so the callback gets a name and no pointer.
  void documentDestroyed(const ACHAR* name) override {
    gLog.push_back(std::wstring(L"destroyed ") + name);
  }
  void documentLockModeChanged(AcApDocument* d, AcAp::DocLockMode, AcAp::DocLockMode mine,
                               AcAp::DocLockMode, const ACHAR*) override {
    gLog.push_back(L"lock " + nameOf(d) + L" " + std::to_wstring(mine));
  }
};

struct EdReactor : AcEditorReactor {
  void commandWillStart(const ACHAR* c) override { gLog.push_back(std::wstring(L"start ") + c); }
  void commandEnded(const ACHAR* c) override { gLog.push_back(std::wstring(L"ended ") + c); }
  void commandCancelled(const ACHAR* c) override {
    gLog.push_back(std::wstring(L"cancelled ") + c);
  }
  void commandFailed(const ACHAR* c) override { gLog.push_back(std::wstring(L"failed ") + c); }
  void unknownCommand(const ACHAR* c, AcDbVoidPtrArray*) override {
    gLog.push_back(std::wstring(L"unknown ") + c);
  }
  void beginClose(AcDbDatabase*) override { gLog.push_back(L"beginClose " + nameOf(curDoc())); }
};

class DocumentsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // gLog outlives the fixture object, so entries of an earlier test would otherwise stay in it.
    gLog.clear();
    acDocManager->addReactor(&docs);
    acedEditor->addReactor(&editor);
  }
  void TearDown() override {
    // Closing comes before the removals, so the reactors are still registered while documents
    // close. The removals must follow, because both reactors are members that die with the
    // fixture.
    acDocManager->closeAllDocuments();
    acDocManager->removeReactor(&docs);
    acedEditor->removeReactor(&editor);
  }
  DocReactor docs;
  EdReactor editor;
};

}  // namespace

TEST_F(DocumentsTest, OpenAndCloseInOrder) {
  AcApDocument* a = acDocManager->openDocument(nullptr, nullptr, false);
  AcApDocument* b = acDocManager->openDocument(nullptr, L"C:\\Obras\\Ponte.dwg", false);
  EXPECT_EQ(curDoc(), b);
  EXPECT_EQ(acDocManager->mdiActiveDocument(), b);
  EXPECT_EQ(acDocManager->documentCount(), 2);
  EXPECT_FALSE(a->isTitled());
  EXPECT_STREQ(b->docTitle(), L"Ponte.dwg");
  EXPECT_STREQ(b->fileName(), L"C:\\Obras\\Ponte.dwg");
  EXPECT_EQ(acrxDynamicLinker->openDocuments(), (std::vector<void*>{a, b}));
  EXPECT_EQ(acDocManager->document(nullptr), nullptr);

  AcApDocumentIterator* it = acDocManager->newAcApDocumentIterator();
  std::vector<AcApDocument*> seen;
  for (; !it->done(); it->step()) seen.push_back(it->document());
  delete it;
  EXPECT_EQ(seen, (std::vector<AcApDocument*>{a, b}));

  // The title is copied while the document is open; the expected log needs it after the close.
  std::wstring aName = a->docTitle();
  EXPECT_EQ(acDocManager->closeDocument(a), Acad::eOk);  // made current for its close
  EXPECT_EQ(curDoc(), b);
  // The pointer no longer belongs to an open document, so a second close is refused.
  EXPECT_EQ(acDocManager->closeDocument(a), Acad::eInvalidInput);
  EXPECT_EQ(acDocManager->setCurDocument(nullptr), Acad::eInvalidInput);
  // A document becomes current before its created event, so both created entries show the new one
  // as current. Closing a while b is current makes a current, announces and destroys it, then
  // makes b current before the destroyed event.
  std::vector<std::wstring> expected = {
      L"current " + aName,
      L"created " + aName + L" current " + aName,
      L"current Ponte.dwg",
      L"created Ponte.dwg current Ponte.dwg",
      L"current " + aName,
      L"beginClose " + aName,
      L"destroying " + aName + L" current " + aName,
      L"current Ponte.dwg",
      L"destroyed " + aName,
  };
  // The two refused calls above left no entries, or the lists would differ.
  EXPECT_EQ(gLog, expected);
  acDocManager->closeDocument(b);
  EXPECT_EQ(curDoc(), nullptr);
  EXPECT_TRUE(acrxDynamicLinker->openDocuments().empty());
}

TEST_F(DocumentsTest, LocksNestAndResourcesStack) {
  AcApDocument* d = acDocManager->openDocument(nullptr, nullptr, false);
  EXPECT_EQ(d->lockMode(), AcAp::kNotLocked);
  EXPECT_EQ(acDocManager->unlockDocument(d), Acad::eNotApplicable);
  EXPECT_EQ(acDocManager->lockDocument(d, AcAp::kWrite, nullptr, nullptr, true), Acad::eOk);
  EXPECT_EQ(acDocManager->lockDocument(d, AcAp::kRead), Acad::eOk);
  EXPECT_EQ(d->myLockMode(), AcAp::kWrite);  // the stronger of the two
  // This takes off the read lock and leaves write. The next unlock empties the stack, so the read
  // lock taken afterwards reports kRead and no leftover kWrite.
  EXPECT_EQ(acDocManager->unlockDocument(d), Acad::eOk);
  EXPECT_EQ(d->myLockMode(), AcAp::kWrite);
  EXPECT_EQ(acDocManager->unlockDocument(d), Acad::eOk);
  EXPECT_EQ(acDocManager->lockDocument(d, AcAp::kRead), Acad::eOk);
  EXPECT_EQ(d->lockMode(), AcAp::kRead);
  EXPECT_EQ(acDocManager->unlockDocument(d), Acad::eOk);
  EXPECT_EQ(d->lockMode(), AcAp::kNotLocked);
  EXPECT_EQ(acDocManager->lockDocument(nullptr), Acad::eInvalidInput);
  EXPECT_TRUE(d->isQuiescent());
  EXPECT_TRUE(acDocManager->isQuiescent());

  // The two integers merely supply distinct addresses to stand as handles.
  int a = 0, b = 0;
  acDocManager->pushResourceHandle(reinterpret_cast<HINSTANCE>(&a));
  acDocManager->pushResourceHandle(reinterpret_cast<HINSTANCE>(&b));
  EXPECT_EQ(acDocManager->currentResourceHandle(), reinterpret_cast<HINSTANCE>(&b));
  acDocManager->popResourceHandle();
  EXPECT_EQ(acDocManager->currentResourceHandle(), reinterpret_cast<HINSTANCE>(&a));
  acDocManager->popResourceHandle();
  acDocManager->popResourceHandle();  // one too many is harmless
  EXPECT_EQ(acDocManager->currentResourceHandle(), nullptr);
}

TEST(EditorServiceTest, IsTheRegisteredAcEditor) {
  // Both registries must lead to the one object that acedEditor points at; the casts also check
  // its class.
  EXPECT_EQ(AcEditor::cast(acrxSysRegistry()->at(ACAD_EDITOR_OBJ)), acedEditor);
  EXPECT_EQ(AcEditor::cast(acrxServiceDictionary->at(ACAD_EDITOR_OBJ)), acedEditor);
  EXPECT_NE(AcRxService::cast(acrxSysRegistry()->at(ACAD_EDITOR_OBJ)), nullptr);
}
