#pragma once
// The drawing session a suite test runs in: the host as a fresh start leaves it, one drawing
// open, the test's modules loaded (unloaded after it, newest first), and the helpers the tests
// use on that drawing: entities appended to model space, lines, layers, picks and commands.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
#include "ed/AcApDocument.h"
#include "ed/CommandLine.h"
#include "ge/AcGePoint3d.h"

namespace kvtest {

// Puts back everything of the host that a test may change: the input queue, the transcript,
// the system variables, the command line, the dialog session, the open-protocol breaches, a
// command sent and still waiting, the sent-command record, selection sets, held highlights,
// and the answerers of message boxes and popup menus.
void resetHost();

class Session : public ::testing::Test {
 protected:
  // The modules load in this order at SetUp. withLisp connects AutoLISP to the editor first.
  explicit Session(std::vector<std::wstring> modules = {}, bool withLisp = false);

  // Resets the host, opens a drawing and loads the modules; a module that does not load fails
  // the test.
  void SetUp() override;
  // Fails the test on an object left open or a breach of the open protocol; then closes every
  // drawing and unloads the loaded modules, newest first, and after them any module still
  // loaded (one that kept itself locked, or that a module or the test loaded), so that the
  // next test starts each module afresh. Puts the installation root back. The transcript stays
  // readable.
  void TearDown() override;

  // Loads a module now; it is unloaded at TearDown with the others.
  bool load(const std::wstring& module);
  // Unloads a module now (false when the linker refuses); TearDown leaves it alone.
  bool unload(const std::wstring& module);

  // Appends to model space of the drawing (or of another database) and closes the entity.
  AcDbObjectId append(AcDbEntity* entity, AcDbDatabase* into = nullptr);
  AcDbObjectId addLine(const AcGePoint3d& from, const AcGePoint3d& to,
                       const AcDbObjectId& layer = AcDbObjectId::kNull);
  // A layer of that name, made when the drawing has none.
  AcDbObjectId addLayer(const ACHAR* name);
  // The live entities of model space, in order; with a class, only those of it or derived.
  std::vector<AcDbObjectId> modelSpace(AcRxClass* kind = nullptr) const;

  // An empty installation root of the test's own (<state>/root) that RUVADID2010 names until
  // TearDown, for tests that write the files a module reads; its path. Call it before loading
  // a module that reads the root as it starts.
  std::filesystem::path useOwnRoot();

  // The answer that picks the entity at a prompt.
  static std::wstring pick(const AcDbObjectId& id);
  // Queues the scripted user's answers.
  static void script(const std::vector<std::wstring>& lines);
  // Runs a command line with the answers given and answers what it printed; status tells how
  // it ended. Answers it left are dropped.
  std::wstring run(const std::wstring& command, const std::vector<std::wstring>& answers = {});

  AcApDocument* doc = nullptr;
  AcDbDatabase* db = nullptr;
  kved::CommandStatus status = kved::CommandStatus::Empty;

 private:
  std::vector<std::wstring> wanted_;
  std::vector<std::wstring> loaded_;
  bool withLisp_;
  bool ownRoot_ = false;
  std::wstring formerRoot_;
};

}  // namespace kvtest
