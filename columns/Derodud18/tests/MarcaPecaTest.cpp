// Piece-mark balloons and the replay of deferred calls.
#include <gtest/gtest.h>

#include "PilarDialogSupport.h"
#include "db/AcDbCircle.h"
#include "db/AcDbLeader.h"
#include "db/AcDbText.h"
#include "ed/SystemVariables.h"

using derodud_test::PilarTest;

namespace {

// Checks a marking function called from AutoLISP by reading back what it leaves in model space and
// in the transcript. One test places a mark and opens its three entities in creation order,
// comparing geometry, layers and the returned handle. The other feeds it bad arguments and then
// runs the deferred replay, which must find nothing waiting. Both go through valor(), so results
// are compared in their printed AutoLISP form.
class MarcaPecaTest : public PilarTest {};

TEST_F(MarcaPecaTest, TheBalloonIsALeaderACircleBeyondItsEndAndTheTextInItsCentre) {
  // The marks' layer as the drawing prototype leaves it.
  addLayer(L"REGUA80");
  const std::wstring handle = valor(L"(kv_put_marca '(0.0 0.0) '(100.0 0.0) \"a3\")");
  const std::vector<AcDbObjectId> ids = modelSpace();
  ASSERT_EQ(ids.size(), 3u) << kvwin::toUtf8(kved::transcript());

  AcDbLeader* leader = nullptr;
  ASSERT_EQ(acdbOpenObject(leader, ids[0], AcDb::kForRead), Acad::eOk);
  ASSERT_EQ(leader->numVertices(), 2);
  EXPECT_EQ(leader->vertexAt(0), AcGePoint3d(0, 0, 0));
  EXPECT_EQ(leader->vertexAt(1), AcGePoint3d(100, 0, 0));
  const std::wstring camadaAntes = leader->layer().kwszPtr();
  leader->close();

  AcDbCircle* circle = nullptr;
  ASSERT_EQ(acdbOpenObject(circle, ids[1], AcDb::kForRead), Acad::eOk);
  // The circle touches the leader's end instead of being centred on it: end x 100 plus radius 2.54
  // gives 102.54. The text is aligned on that same point.
  EXPECT_NEAR(circle->center().x, 102.54, 1e-9);
  EXPECT_NEAR(circle->center().y, 0, 1e-9);
  EXPECT_NEAR(circle->radius(), 2.54, 1e-9);
  EXPECT_EQ(std::wstring(circle->layer().kwszPtr()), camadaAntes);
  circle->close();

  AcDbText* text = nullptr;
  ASSERT_EQ(acdbOpenObject(text, ids[2], AcDb::kForRead), Acad::eOk);
  EXPECT_STREQ(text->textString(), L"a3");
  EXPECT_NEAR(text->height(), 2.54, 1e-9);
  EXPECT_EQ(text->horizontalMode(), AcDb::kTextMid);
  EXPECT_NEAR(text->alignmentPoint().x, 102.54, 1e-9);
  const std::wstring camadaTexto = text->layer().kwszPtr();
  const AcDbHandle h = text->handle();
  text->close();
  // The handle comes back as a printed string with its quotes, so the first and last characters
  // are cut before comparing. The size check keeps size() - 2 from wrapping on a shorter result.
  ASSERT_GE(handle.size(), 3u);
  EXPECT_TRUE(AcDbHandle(handle.substr(1, handle.size() - 2).c_str()) == h)
      << kvwin::toUtf8(handle);
  // The marks' layer stays current.
  EXPECT_EQ(camadaTexto, L"REGUA80");
  // The leader and circle go on layer 0, while the text goes on the marks' layer.
  EXPECT_EQ(camadaAntes, L"0");
  resbuf clayer;
  ASSERT_EQ(acedGetVar(L"CLAYER", &clayer), RTNORM);
  EXPECT_EQ(camadaTexto, clayer.resval.rstring);
  // acedGetVar allocates the string it returns, so the caller frees it, after the last comparison
  // that reads it.
  std::free(clayer.resval.rstring);
}

TEST_F(MarcaPecaTest, WrongArgumentsAreToldAndDrawNothing) {
  struct Caso {
    const wchar_t* chamada;
    const wchar_t* mensagem;
  } casos[] = {
      {L"(kv_put_marca \"a\" '(100.0 0.0) \"a3\")", L"\nParametro 1 incompativel em KV_PutMarca."},
      {L"(kv_put_marca '(0.0 0.0) 5 \"a3\")", L"\nParametro 2 incompativel em KV_PutMarca."},
      {L"(kv_put_marca '(0.0 0.0) '(100.0 0.0))", L"\nParametro 3 incompativel em KV_PutMarca."},
      {L"(kv_put_marca)", L"\nParametro 1 incompativel em KV_PutMarca."},
  };
  for (const Caso& c : casos) {
    // Without this, a message left by the previous case could satisfy the search.
    kved::clearTranscript();
    EXPECT_EQ(valor(c.chamada), L"nil") << kvwin::toUtf8(c.chamada);
    EXPECT_TRUE(has(kved::transcript(), c.mensagem)) << kvwin::toUtf8(kved::transcript());
  }
  EXPECT_TRUE(modelSpace().empty());
  // Nothing queued: the replay says nothing.
  kved::clearTranscript();
  EXPECT_EQ(valor(L"(kv_put_barras)"), L"nil");
  EXPECT_EQ(kved::transcript().find(L"Nao consigo"), std::wstring::npos);
}

}  // namespace
