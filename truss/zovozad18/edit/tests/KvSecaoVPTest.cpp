// Section views drawn at picked points from the bar dialog, and the folder functions of the
// menu code on a folder of the test's own.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../../tests/TrussTestSupport.h"
#include "KvObjects18/object/KvObject.h"
#include "barra/KvXDataBarra.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbLine.h"
#include "db/AcDbSymbolTable.h"
#include "ed/AcApDocument.h"
#include "ed/CommandLine.h"
#include "ed/DialogStack.h"
#include "ed/SystemVariables.h"
#include "ed/Transcript.h"
#include "lisp/ArxLoad.h"
#include "lisp/Evaluator.h"
#include "rx/AcRxDynamicLinker.h"
#include "win/Paths.h"

namespace fs = std::filesystem;

namespace {

// Fixture for the section command and the folder functions. barra draws a line with a bar record
// for the dialog to pick, run queues all the answers and then starts the command, and secoes reads
// back the records of the members found in model space. The folder functions need no drawing and
// go through lisp, which returns the value as printed text.
class KvSecaoVPTest : public TrussTest {
 protected:
  KvSecaoVPTest() : TrussTest({L"KvObjects18", kTrussModule}, true) {}
  // A line carrying a bar record of that kind and type, to pick in the dialog.
  AcDbObjectId barra(int kind, KvObject::TipoBarra tipo, double altura) {
    // Drawn at y = -1000, away from the points where the tests place sections. The height goes
    // into dim[0] and is what tells one bar from another later; the other three sizes are the same
    // for all.
    const AcDbObjectId id = addLine(AcGePoint3d(0, -1000, 0), AcGePoint3d(1000, -1000, 0));
    tagKV_GBARRA r = {};
    ClearBarra(r);
    r.tipoPerfil = kind;
    r.tipoBarra = tipo;
    r.posicao = 1;
    r.dim[0] = altura;
    r.dim[1] = 150;
    r.dim[2] = 12;
    r.dim[3] = 8;
    SetXDataBarra(id, r);
    return id;
  }
  // The members drawn, with their records.
  std::vector<tagKV_GBARRA> secoes() {
    // The ids are collected first, so that model space and its iterator are closed before the
    // entities are read. The order in model space is kept, which lets the tests compare the
    // sections with the points in the order given.
    std::vector<AcDbObjectId> ids;
    AcDbBlockTableRecord* ms = nullptr;
    acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead);
    AcDbBlockTableRecordIterator* it = nullptr;
    ms->newIterator(it);
    for (; !it->done(); it->step()) {
      AcDbObjectId id;
      it->getEntityId(id);
      ids.push_back(id);
    }
    delete it;
    ms->close();
    std::vector<tagKV_GBARRA> out;
    for (AcDbObjectId id : ids) {
      tagKV_GBARRA b = {};
      // A return of 0 means the entity is not a member and is skipped. The picked bar is such an
      // entity: it is a plain line with a record, so it does not add to the count of sections.
      if (GetXDataEntKvObject(id, &b) != 0) out.push_back(b);
    }
    return out;
  }
  // The section command with the dialog's and the prompts' answers; what it printed.
  std::wstring run(std::initializer_list<std::wstring> inputs) {
    // The command reads its answers from the queue while it runs, so they must all be there
    // beforehand. The transcript is cleared last, so the text returned belongs to this run alone.
    for (const auto& l : inputs) kved::pushInput(l);
    kved::clearTranscript();
    kved::runCommandLine(L"(c:KvElevSecaoVP)");
    return kved::transcript();
  }
  static std::wstring lisp(const std::wstring& expression) {
    std::wstring value;
    kvlisp::evaluate(expression, &value);
    return value;
  }
};

// One command places a section at each of three points until the empty answer ends it. The profile
// kind and height come from the picked column, but the position does not: the column's record says
// 1 and the sections carry 5.
TEST_F(KvSecaoVPTest, EachPointGivenGetsASectionOfThePickedColumn) {
  const AcDbObjectId coluna = barra(18, KvObject::Pilar, 300);
  const std::wstring t = run(
      {L"{dialog press 4054}", pick(coluna), L"{dialog ok}", L"0,0", L"1000,0", L"2000,500", L""});
  EXPECT_NE(t.find(L"Selecione a barra:"), std::wstring::npos) << t;
  EXPECT_NE(t.find(L"Ponto de inserção:"), std::wstring::npos) << t;
  const auto s = secoes();
  ASSERT_EQ(s.size(), 3u) << t;
  const double xs[] = {0, 1000, 2000}, ys[] = {0, 0, 500};
  for (std::size_t i = 0; i < s.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(s[i].tipoPerfil, 18);
    EXPECT_DOUBLE_EQ(s[i].dim[0], 300.0);
    EXPECT_EQ(s[i].posicao, 5);
    EXPECT_NEAR(s[i].angleSecao, 0.0, 1e-9);
    EXPECT_NEAR(s[i].startPoint.x, xs[i], 1e-6);
    EXPECT_NEAR(s[i].startPoint.y, ys[i], 1e-6);
  }
}

TEST_F(KvSecaoVPTest, PositionThreeTurnsTheSectionsByHalfATurn) {
  const AcDbObjectId coluna = barra(10, KvObject::Dizu, 250);
  const std::wstring t = run({L"{dialog press 4054}", pick(coluna), L"{dialog pick 4071 \"3\"}",
                              L"{dialog ok}", L"0,0", L""});
  const auto s = secoes();
  ASSERT_EQ(s.size(), 1u) << t;
  EXPECT_EQ(s[0].tipoPerfil, 10) << t;
  // Half a turn may be stored as plus or minus pi, which is the same direction, so the sign is
  // ignored.
  EXPECT_NEAR(std::fabs(s[0].angleSecao), 3.14159265358979, 1e-6) << t;
}

// A valid column is picked first and an unsuitable bar second. The section must still have kind 18
// and height 300; a height of 50 or 400 would show that the second record had been taken.
TEST_F(KvSecaoVPTest, ABarOfAnotherProfileOrTypeLeavesTheDialogsRecord) {
  const AcDbObjectId coluna = barra(18, KvObject::Pilar, 300);
  // An angle, and an I that is a diagonal: neither is taken.
  const AcDbObjectId outras[] = {barra(4, KvObject::Pilar, 50), barra(18, KvObject::Diagonal, 400)};
  for (AcDbObjectId outra : outras) {
    const std::wstring t = run({L"{dialog press 4054}", pick(coluna), L"{dialog press 4054}",
                                pick(outra), L"{dialog ok}", L"0,0", L""});
    const auto s = secoes();
    ASSERT_FALSE(s.empty()) << t;
    // The drawing is not reset between the two passes, so the second also finds the section of the
    // first. Only the last one is looked at.
    EXPECT_EQ(s.back().tipoPerfil, 18);
    EXPECT_DOUBLE_EQ(s.back().dim[0], 300.0);
  }
}

// The point stays in the queue on purpose: if the command went on after the cancel, it would have
// an answer ready and would draw a section there.
TEST_F(KvSecaoVPTest, CancelDrawsNothing) {
  const std::wstring t = run({L"{dialog cancel}", L"0,0"});
  EXPECT_TRUE(secoes().empty()) << t;
  EXPECT_EQ(t.find(L"Ponto de inserção:"), std::wstring::npos) << t;
}

TEST_F(KvSecaoVPTest, FolderFunctionsOnAFolderOfTheirOwn) {
  const fs::path base = fs::path(kvwin::stateDir()) / "dosdir";
  // A folder left behind by an earlier run would make the first DOSMAKEDIR answer 0, so the test
  // starts by removing it.
  fs::remove_all(base);
  fs::create_directories(base);
  const std::string b = base.string();
  const std::wstring w(b.begin(), b.end());
  const std::wstring pasta = w + L"/Nova";
  const std::wstring q = L"\"";

  // Creating the folder answers 1, and asking again for the same folder answers 0 and leaves it in
  // place.
  EXPECT_EQ(lisp(L"(DOSMAKEDIR " + q + pasta + q + L")"), L"1");
  EXPECT_TRUE(fs::is_directory(base / "Nova"));
  EXPECT_EQ(lisp(L"(DOSMAKEDIR " + q + pasta + q + L")"), L"0");
  std::ofstream(base / "Nova" / "a.txt") << "a";
  std::ofstream(base / "Nova" / "B.TXT") << "b";
  std::ofstream(base / "Nova" / "c.dat") << "c";

  // Wildcards match without regard to case; the folder's own entries come with "*".
  EXPECT_EQ(lisp(L"(DOSDIR " + q + pasta + L"/*.txt" + q + L")"), L"(\"a.txt\" \"B.TXT\")");
  // The menu code writes Windows paths.
  EXPECT_EQ(lisp(L"(DOSDIR " + q + pasta + L"\\\\?.TXT" + q + L")"), L"(\"a.txt\" \"B.TXT\")");
  // The order is part of the result: a.txt, B.TXT, c.dat is alphabetical without regard to case,
  // whereas plain character order would put B.TXT before a.txt.
  EXPECT_EQ(lisp(L"(DOSDIR " + q + pasta + L"/*" + q + L")"),
            L"(\".\" \"..\" \"a.txt\" \"B.TXT\" \"c.dat\")");
  kved::clearTranscript();
  // A search with no match answers 0, not an empty list, and prints both the pattern searched for
  // and a notice that nothing was found.
  EXPECT_EQ(lisp(L"(DOSDIR " + q + pasta + L"/*.dwg" + q + L")"), L"0");
  const std::wstring t = kved::transcript();
  EXPECT_NE(t.find(L"Procurando...: " + pasta + L"/*.dwg"), std::wstring::npos) << t;
  EXPECT_NE(t.find(L"Não achei :("), std::wstring::npos) << t;

  // A folder is removed only once it is empty.
  EXPECT_EQ(lisp(L"(DOSDELDIR " + q + pasta + q + L")"), L"0");
  EXPECT_TRUE(fs::is_directory(base / "Nova"));
  for (const char* f : {"a.txt", "B.TXT", "c.dat"}) fs::remove(base / "Nova" / f);
  EXPECT_EQ(lisp(L"(DOSDELDIR " + q + pasta + q + L")"), L"1");
  EXPECT_FALSE(fs::exists(base / "Nova"));
  // The folder is already gone by now, so removing it again counts as a failure and answers 0.
  EXPECT_EQ(lisp(L"(DOSDELDIR " + q + pasta + q + L")"), L"0");

  // Anything but a string answers nil, and nothing is printed.
  kved::clearTranscript();
  // A wrong argument type gives nil, which callers can tell apart from the 0 of an operation that
  // was tried and failed.
  for (const wchar_t* f : {L"DOSDIR", L"DOSMAKEDIR", L"DOSDELDIR"})
    EXPECT_EQ(lisp(L"(" + std::wstring(f) + L" 12)"), L"nil") << f;
  EXPECT_EQ(kved::transcript(), L"");
}

}  // namespace
