// The bar record the elevation module hands to the truss module for one of its lines.
#include <gtest/gtest.h>

#include <string>

#include "ElevTestSupport.h"
#include "KvSession/KvSession.h"
#include "db/AcDbCircle.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbLine.h"
#include "db/AcDbSymbolTable.h"
#include "db/EntityLists.h"
#include "ed/AcApDocument.h"
#include "ed/CommandLine.h"
#include "ed/DialogStack.h"
#include "ed/SystemVariables.h"
#include "ed/Transcript.h"
#include "lisp/AdsLisp.h"
#include "lisp/ArxLoad.h"
#include "lisp/Evaluator.h"
#include "rx/AcRxDynamicLinker.h"

namespace {

// Calls RETORNAPARAREZUVID through the Lisp command line and compares the printed list or message
// with the expected text. The fixture loads the elevation module and registers the two application
// names, after which line and append create entities with a given record and call passes one of
// them by its handle. The last test also loads the truss module, to check that its reader accepts
// the list and maps the kind.
class RetornaParaRezuvidTest : public kvtest::Session {
 protected:
  RetornaParaRezuvidTest() : Session({kElevModule}, true) {}
  void SetUp() override {
    Session::SetUp();
    acdbRegApp(L"KV_ELEV");
    acdbRegApp(L"KV_BARRA");
  }
  // An entity of model space with the given xdata (none when null).
  AcDbObjectId append(AcDbEntity* e, resbuf* xdata) {
    // The caller hands over xdata: it is linked to the entity's list and released with it, so it
    // must not be freed or used again.
    const AcDbObjectId id = Session::append(e);
    if (xdata) {
      ads_name n;
      acdbGetAdsName(n, id);
      resbuf* lista = acdbEntGet(n);
      resbuf* fim = lista;
      while (fim->rbnext) fim = fim->rbnext;
      fim->rbnext = xdata;
      EXPECT_EQ(acdbEntMod(lista), RTNORM);
      acutRelRb(lista);
    }
    return id;
  }
  AcDbObjectId line(resbuf* xdata) {
    // The ends have z = 5, yet the expected lists show only x and y.
    return append(new AcDbLine(AcGePoint3d(10, 20, 5), AcGePoint3d(1010, 20, 5)), xdata);
  }
  std::wstring lisp(const std::wstring& expression) {
    kved::clearTranscript();
    kved::runCommandLine(expression);
    return kved::transcript();
  }
  std::wstring call(AcDbObjectId id) {
    wchar_t h[20];
    id.handle().getIntoAsciiBuffer(h);
    // The entity travels as its handle and handent turns it back into a name, so lines lying on
    // top of each other cannot be confused as they could be with a pick.
    return lisp(L"(RETORNAPARAREZUVID (handent \"" + std::wstring(h) + L"\"))");
  }
};

TEST_F(RetornaParaRezuvidTest, AnElevationLineGivesItsRecordAndEveryOtherEntityNil) {
  // The expected text is a fragment to be found in the output. With five reals the last is the
  // mass (97.0); the truss module's record has seven, and its fifth and sixth are dropped, so 6.3
  // is followed directly by 42.0. A record that closes before its reals is refused just like a
  // line without one.
  struct Caso {
    const char* nome;
    AcDbObjectId id;
    const wchar_t* esperado;
  } casos[] = {
      {"five reals: the last is the mass",
       line(acutBuildList(-3, 1001, L"KV_ELEV", 1002, L"{", 1070, 2, 1070, 6, 1070, 1, 1040, 500.0,
                          1040, 250.0, 1040, 12.5, 1040, 8.0, 1040, 97.0, 1002, L"}", 0)),
       L"(2 6 1 500.0 250.0 12.5 8.0 97.0 (10.0 20.0) (1010.0 20.0))"},
      {"bar record of the truss module",
       line(acutBuildList(-3, 1001, L"KV_BARRA", 1002, L"{", 1070, 21, 1070, 5, 1070, 2, 1040,
                          300.0, 1040, 150.0, 1040, 9.5, 1040, 6.3, 1040, 0.0, 1040, 0.0, 1040,
                          42.0, 1002, L"}", 0)),
       L"(21 5 2 300.0 150.0 9.5 6.3 42.0"},
      {"record ends early",
       line(acutBuildList(-3, 1001, L"KV_ELEV", 1002, L"{", 1070, 2, 1070, 6, 1002, L"}", 0)),
       L"Operacao nao disponivel para essa barra."},
      {"plain line", line(nullptr), L"Operacao nao disponivel para essa barra."},
      {"not a line",
       append(new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 5),
              acutBuildList(-3, 1001, L"KV_ELEV", 1070, 1, 0)),
       L"Erro entidade deve ser linha."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const std::wstring t = call(c.id);
    EXPECT_NE(t.find(c.esperado), std::wstring::npos) << t;
  }
  // Without an argument the function reports the missing parameter by its index, 0.
  const std::wstring semArgumento = lisp(L"(RETORNAPARAREZUVID)");
  EXPECT_NE(semArgumento.find(L"Erro parametro [0] em RetornaParaRezuvid."), std::wstring::npos)
      << semArgumento;
}

TEST_F(RetornaParaRezuvidTest,
       SectionsGiveTheirOwnPointsOutlinesTheirBarsAndTheTrussModuleMapsKinds) {
  const AcDbObjectId barra = line(acutBuildList(
      -3, 1001, L"KV_BARRA", 1002, L"{", 1070, 21, 1070, 5, 1070, 2, 1040, 300.0, 1040, 150.0, 1040,
      9.5, 1040, 6.3, 1040, 0.0, 1040, 0.0, 1040, 42.0, 1002, L"}", 0));
  wchar_t h[20];
  barra.handle().getIntoAsciiBuffer(h);
  // The outline below carries a section named after the bar's handle, and that name must be
  // registered before it can be stored.
  acdbRegApp(h);
  const AcDbObjectId contorno =
      append(new AcDbLine(AcGePoint3d(10, 170, 0), AcGePoint3d(1010, 170, 0)),
             acutBuildList(-3, 1001, L"KV_BARRA", 1002, L"{", 1070, 21, 1070, 5, 1070, 2, 1040,
                           300.0, 1040, 150.0, 1040, 9.5, 1040, 6.3, 1040, 0.0, 1040, 0.0, 1040,
                           42.0, 1000, h, 1002, L"}", 1001, h, 1000, L"c", 0));
  const AcDbObjectId secao =
      append(new AcDbLine(AcGePoint3d(50, 60, 0), AcGePoint3d(70, 80, 0)),
             acutBuildList(-3, 1001, L"KV_BARRA", 1002, L"{", 1070, 18, 1070, 7, 1070, 5, 1040,
                           300.0, 1040, 150.0, 1040, 9.5, 1040, 6.3, 1040, 0.0, 1040, 0.0, 1040,
                           42.0, 1002, L"}", 0));
  // The outline was drawn at y = 170, but the list must give the bar's own ends at y = 20, found
  // through the stored handle.
  std::wstring t = call(contorno);
  EXPECT_NE(t.find(L"(21 5 2 300.0 150.0 9.5 6.3 42.0 (10.0 20.0) (1010.0 20.0))"),
            std::wstring::npos)
      << t;
  // This record names no other bar, so the line's own ends, (50 60) and (70 80), are returned.
  t = call(secao);
  EXPECT_NE(t.find(L"(18 7 5 300.0 150.0 9.5 6.3 42.0 (50.0 60.0) (70.0 80.0))"),
            std::wstring::npos)
      << t;
  // The truss module's reader takes the list one level deep: a double wrap would give it a
  // list marker for the kind.
  ASSERT_TRUE(load(L"" KV_TEST_ROOT "/Support/zovozad18.arx"));
  // Kind 2 is stored under KV_ELEV; the truss module's reader is expected to turn it into 18 and
  // pass the other values on unchanged.
  const AcDbObjectId elev =
      line(acutBuildList(-3, 1001, L"KV_ELEV", 1002, L"{", 1070, 2, 1070, 6, 1070, 1, 1040, 500.0,
                         1040, 250.0, 1040, 12.5, 1040, 8.0, 1040, 97.0, 1002, L"}", 0));
  wchar_t he[20];
  elev.handle().getIntoAsciiBuffer(he);
  // The reader's answer is a list holding one record, hence the double parentheses in the expected
  // text.
  t = lisp(L"(get_info_barra (handent \"" + std::wstring(he) + L"\"))");
  EXPECT_NE(t.find(L"((18 6 1 500.0 250.0 12.5 8.0 97.0 (10.0 20.0) (1010.0 20.0)))"),
            std::wstring::npos)
      << t;
}

}  // namespace
