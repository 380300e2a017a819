// The plug-in frame: its placeholder command and group, and the list measure of its drawers.
#include <gtest/gtest.h>

#include <string>

#include "KvSession/KvSession.h"
#include "Zavu18/frame/ZavuFrame.h"
#include "Zavu18/testmodule/ZavuListaTeste.h"
#include "ed/AcEdCommandStack.h"
#include "ed/Transcript.h"
#include "lisp/ArxLoad.h"
#include "lisp/Evaluator.h"

namespace {

// The empty wide literal in front makes the whole concatenation wide, which works only while
// KV_TEST_ROOT is a plain string literal.
const std::wstring kModuloViga = L"" KV_TEST_ROOT "/Support/Zavu18.arx";

class ZavuFrameTest : public kvtest::Session {
 protected:
  // The module is loaded by its full path, the same string that the tests later pass to unload it
  // or to call into it.
  ZavuFrameTest() : Session({kModuloViga}, true) {}
};

TEST_F(ZavuFrameTest, PlaceholderCommandPrintsNothingAndLeavesWithItsGroup) {
  ASSERT_NE(acedRegCmds->lookupCmd(L"VeduRARIvoz", true), nullptr);
  kved::clearTranscript();
  run(L"VeduRARIvoz");
  // The whole transcript is compared, so a single extra character printed by the command would
  // fail.
  EXPECT_EQ(kved::transcript(), L"Command: VeduRARIvoz\n") << "only the command line's echo";
  ASSERT_TRUE(unload(kModuloViga));
  EXPECT_EQ(acedRegCmds->lookupCmd(L"VeduRARIvoz", true), nullptr);
}

TEST_F(ZavuFrameTest, TheFunctionIsDefinedInEveryOpenDocument) {
  // Opened after the module was loaded, so the function must also reach documents that appear
  // later.
  AcApDocument* segundo = acDocManager->openDocument(new AcDbDatabase(true, false), nullptr, true);
  for (AcApDocument* d : {segundo, doc}) {
    ASSERT_EQ(acDocManager->setCurDocument(d), Acad::eOk);
    std::wstring valor;
    // Not a description: refused, answered with nil.
    EXPECT_TRUE(kvlisp::evaluate(L"(gerencia_desenho_corpo_viga_ARX 1)", &valor));
    EXPECT_EQ(valor, L"nil");
  }
  // The loop ends with doc current, so the second document is not the current one when it is
  // closed.
  acDocManager->closeDocument(segundo);
  acDocManager->setCurDocument(doc);
}

TEST_F(ZavuFrameTest, CodeWithoutARowIsReportedWithoutFetchingArguments) {
  kved::clearTranscript();
  // Starts as true so that a false afterwards proves the call itself wrote it.
  bool buscou = true;
  EXPECT_EQ(kvlisp::invokeFunctionCode(kModuloViga.c_str(), 1, &buscou), RTERROR);
  EXPECT_FALSE(buscou);
  EXPECT_NE(kved::transcript().find(L"Received nonexistent function code."), std::wstring::npos)
      << kved::transcript();
}

TEST(ZavuListas, CountsTheItemsOfTheOuterListOnly) {
  struct Caso {
    const char* lista;
    // A plain function pointer is enough because the lambdas capture nothing.
    void (*monta)(ZavuListaTeste&);
    // A nested list counts as one item however deep it goes: (1 (2 3) 4) gives 3.
    int itens;
  };
  const Caso casos[] = {
      {"(1 2 3)", [](ZavuListaTeste& l) { l.inteiro(1).inteiro(2).inteiro(3); }, 3},
      {"(1 (2 3) 4)",
       [](ZavuListaTeste& l) { l.inteiro(1).abre().inteiro(2).inteiro(3).fecha().inteiro(4); }, 3},
      {"(1 (2 (3)) 4)",
       [](ZavuListaTeste& l) {
         l.inteiro(1).abre().inteiro(2).abre().inteiro(3).fecha().fecha().inteiro(4);
       },
       3},
      {"()", [](ZavuListaTeste&) {}, 0},
      {"(() ())", [](ZavuListaTeste& l) { l.vazia().vazia(); }, 2},
  };
  for (const Caso& c : casos) {
    ZavuListaTeste l;
    c.monta(l);
    EXPECT_EQ(rbCountItems(l.lista()), c.itens) << c.lista;
  }
  // A plain number is not a list; what follows a list's end is not counted.
  resbuf* numero = acutBuildList(RTSHORT, 5, RTLB, RTSHORT, 1, RTLE, 0);
  EXPECT_EQ(rbCountItems(numero), 0);
  // One node further on the chain starts with RTLB, so the same buffers now count as a list of
  // one.
  EXPECT_EQ(rbCountItems(numero->rbnext), 1);
  // Released from its head, which frees the nested part as well.
  acutRelRb(numero);
  resbuf* seguida = acutBuildList(RTLB, RTSHORT, 1, RTLE, RTSHORT, 2, RTSHORT, 3, 0);
  // Counting stops at the matching RTLE: the 2 and 3 behind it would otherwise make 3.
  EXPECT_EQ(rbCountItems(seguida), 1);
  acutRelRb(seguida);
  EXPECT_EQ(rbCountItems(nullptr), 0);
}

}  // namespace
