// The plug-in loaded into the host: the table's geometry, layers and cell links, and the
// drawing's variables given back after each call.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "KvSession/KvSession.h"
#include "KvObjects18/drawing/KvUsrLayer.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbLine.h"
#include "db/AcDbSymbolTable.h"
#include "db/AcDbText.h"
#include "db/EntityLists.h"
#include "ed/AcApDocument.h"
#include "ed/CommandLine.h"
#include "ed/HostCommands.h"
#include "ed/SystemVariables.h"
#include "ed/Transcript.h"
#include "lisp/ArxLoad.h"
#include "lisp/Evaluator.h"
#include "listamat18/ListaMat.h"
#include "rx/AcRxDynamicLinker.h"
#include "win/Codepage.h"

namespace {

const std::wstring kModule = L"" KV_TEST_ROOT "/Support/listamat18.arx";
// Height of a row's values. The header text is 0.6 of it, and the header and each row are 2 x kH =
// 4.06 high.
constexpr double kH = 2.03;
// Column widths: characters x 0.92 x H + 2 x H.
const double kLarguras[8] = {3 * 0.92 * kH + 2 * kH, 3 * 0.92 * kH + 2 * kH,
                             5 * 0.92 * kH + 2 * kH, 25 * 0.92 * kH + 2 * kH,
                             6 * 0.92 * kH + 2 * kH, 8 * 0.92 * kH + 2 * kH,
                             9 * 0.92 * kH + 2 * kH, 23 * 0.92 * kH + 2 * kH};

// Holds copies of what was read, so the checks can run after the entity has been closed.
struct Texto {
  std::wstring valor;
  AcGePoint3d pos;
  double altura = 0;
  std::wstring layer;
  AcDbObjectId id;
};
struct Linha {
  AcGePoint3d a, b;
  std::wstring layer;
};

// Each test evaluates kv_add_lista calls through lisp(), then calls collect() to copy model space
// into textos and linhas, and checks those copies. Nothing refreshes them by itself, so collect()
// has to run again after further drawing.
class ListaMatTest : public kvtest::Session {
 protected:
  ListaMatTest() : Session({kModule}, true) {}
  void SetUp() override {
    Session::SetUp();
    // The user's layer mapping, as the start-up loads it for every module.
    UsrLayerInit();
    UsrLayerMain();
    // Drops start-up output, so a later search of the transcript cannot match text written before
    // the test.
    kved::clearTranscript();
  }
  // The layer mapping is released while the session is still up.
  void TearDown() override {
    UsrLayerExit();
    Session::TearDown();
  }

  // Rebuilds both vectors from nothing, which invalidates pointers returned earlier by find().
  void collect() {
    textos.clear();
    linhas.clear();
    AcDbBlockTableRecord* ms = nullptr;
    // A failed ASSERT returns from collect() only; the calling test goes on with the two vectors
    // already empty.
    ASSERT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead), Acad::eOk);
    AcDbBlockTableRecordIterator* it = nullptr;
    ms->newIterator(it);
    for (; !it->done(); it->step()) {
      AcDbEntity* e = nullptr;
      if (it->getEntity(e, AcDb::kForRead) != Acad::eOk) continue;
      const std::wstring layer = e->layer().kwszPtr();
      // The cast gives null for another class, so entities that are neither texts nor lines are
      // just closed.
      if (auto* t = AcDbText::cast(e)) {
        textos.push_back({t->textStringConst(), t->position(), t->height(), layer, e->objectId()});
      }
      if (auto* l = AcDbLine::cast(e)) linhas.push_back({l->startPoint(), l->endPoint(), layer});
      e->close();
    }
    // newIterator hands the iterator to the caller, who has to delete it.
    delete it;
    ms->close();
  }
  // The extended data of one application on an entity, as texts ("{", ..., "}").
  static std::vector<std::wstring> xdata(const AcDbObjectId& id, const wchar_t* app) {
    std::vector<std::wstring> out;
    AcDbEntity* e = nullptr;
    if (acdbOpenAcDbEntity(e, id, AcDb::kForRead) != Acad::eOk) return out;
    // xData returns a chain that belongs to the caller, so it stays readable after the entity is
    // closed and is freed below.
    resbuf* xd = e->xData(app);
    e->close();
    // The first item is the application name, so reading starts at the second. Only strings (1000)
    // and braces (1002) are kept.
    for (const resbuf* rb = xd ? xd->rbnext : nullptr; rb; rb = rb->rbnext)
      if (rb->restype == 1000 || rb->restype == 1002) out.push_back(rb->resval.rstring);
    acutRelRb(xd);
    return out;
  }
  static std::wstring handleOf(const AcDbObjectId& id) {
    // A handle has at most 16 hexadecimal digits, so 20 characters also leave room for the
    // terminator.
    ACHAR h[20] = {};
    id.handle().getIntoAsciiBuffer(h, 20);
    return h;
  }
  // Gives the link tests a real entity, placed away from the tables. The function returns a value,
  // so it can only use EXPECT, not ASSERT.
  AcDbObjectId addLine() {
    AcDbBlockTableRecord* ms = nullptr;
    EXPECT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    auto* line = new AcDbLine(AcGePoint3d(-50, -50, 0), AcGePoint3d(-40, -50, 0));
    AcDbObjectId id;
    ms->appendAcDbEntity(id, line);
    line->close();
    ms->close();
    return id;
  }
  static bool lisp(const std::wstring& expression) { return kvlisp::evaluate(expression); }
  // Both arguments are pasted in as LISP source: a string link brings its own quotes, and tail
  // starts with a blank. A tail of " '(10.0 20.0)" puts the insertion point after "obs".
  static std::wstring row(const std::wstring& link, const std::wstring& tail = L"") {
    return L"(kv_add_lista " + link +
           L" \"1\" \"2\" \"W150x13\" \"150x100x4,3x6,6\" \"6000\" \"13,0\" \"26,0\" \"obs\"" +
           tail + L")";
  }
  // nth counts from 0 and drops only on a matching text, because && skips the decrement otherwise.
  // The pointer refers into textos and is null when there are too few matches.
  const Texto* find(const std::wstring& valor, std::size_t nth = 0) {
    for (const Texto& t : textos)
      if (t.valor == valor && nth-- == 0) return &t;
    return nullptr;
  }

  // Both vectors keep the order of the model space iterator; the tests index into them by drawing
  // order.
  std::vector<Texto> textos;
  std::vector<Linha> linhas;
};

TEST_F(ListaMatTest, HeaderAndRowAreLaidOutByColumnWidthsOnTheirLayers) {
  ASSERT_TRUE(lisp(row(L"nil", L" '(10.0 20.0)")));
  collect();
  // Three characters: 3 x 0.92 x 2.03 = 5.6028, plus 4.06 of margin, checks the width formula
  // against a plain number.
  EXPECT_NEAR(kLarguras[0], 9.6628, 1e-9);
  double total = 0;
  for (double w : kLarguras) total += w;

  const wchar_t* titulos[8] = {L"POS",
                               L"QTD",
                               L"PERFIL",
                               L"DIMENSOES ( mm )",
                               L"L ( mm )",
                               L"PESO/UN. ( kg )",
                               L"PESO TOTAL ( kg )",
                               L"OBSERVACOES"};
  const wchar_t* valores[8] = {L"1",    L"2",    L"W150x13", L"150x100x4,3x6,6",
                               L"6000", L"13,0", L"26,0",    L"obs"};
  double esquerda = 10.0;
  for (int c = 0; c < 8; ++c) {
    const Texto* t = find(titulos[c]);
    ASSERT_NE(t, nullptr) << c;
    // The text starts 0.4 x 2.03 = 0.812 inside its column's left border.
    EXPECT_NEAR(t->pos.x, esquerda + 0.4 * kH, 1e-9);
    EXPECT_NEAR(t->pos.y, 20.0 - 1.6 * kH, 1e-9);
    EXPECT_NEAR(t->altura, 0.6 * kH, 1e-9);
    EXPECT_EQ(t->layer, L"LSTGRIDTXT");
    const Texto* v = find(valores[c]);
    ASSERT_NE(v, nullptr) << c;
    EXPECT_NEAR(v->pos.x, esquerda + 0.4 * kH, 1e-9);
    // One header height lower than the title: 20 - 4.06 - 3.248 = 12.692.
    EXPECT_NEAR(v->pos.y, 20.0 - 2 * kH - 1.6 * kH, 1e-9);
    EXPECT_NEAR(v->altura, kH, 1e-9);
    EXPECT_EQ(v->layer, L"POSICOES");
    esquerda += kLarguras[c];
  }
  // Header: left border, eight right borders, top and bottom; row: left, eight, bottom.
  ASSERT_EQ(linhas.size(), 21u);
  for (const Linha& l : linhas) EXPECT_EQ(l.layer, L"LSTGRID");
  EXPECT_NEAR(linhas[9].a.x, 10.0, 1e-9);
  EXPECT_NEAR(linhas[9].b.x, 10.0 + total, 1e-9);
  EXPECT_NEAR(linhas[10].a.y, 20.0 - 2 * kH, 1e-9);  // the header is 4.06 high
  // Header and one row take 8.12, so the last line drawn, the row's bottom, is at 11.88.
  EXPECT_NEAR(linhas.back().a.y, 20.0 - 4 * kH, 1e-9);
  EXPECT_NEAR(linhas.back().b.x, 10.0 + total, 1e-9);
  // No link was asked for.
  EXPECT_TRUE(xdata(find(L"1")->id, L"KV_LIST").empty());

  // What the call changed is given back.
  EXPECT_EQ(kved::stringVariable(L"CLAYER"), L"0");
  EXPECT_EQ(kved::intVariable(L"CMDECHO"), 1);
  EXPECT_EQ(kved::intVariable(L"OSMODE"), 4133);
  EXPECT_EQ(kved::stringVariable(L"TEXTSTYLE"), L"Standard");
}

TEST_F(ListaMatTest, RowsWithoutAPointGoUnderTheLastTableStarted) {
  // The point may have three coordinates, as here, or two, as in the next call.
  ASSERT_TRUE(lisp(row(L"nil", L" '(0.0 0.0 0.0)")));
  ASSERT_TRUE(lisp(row(L"nil", L" '(0.0 -100.0)")));
  ASSERT_TRUE(lisp(row(L"nil")));
  collect();
  int cabecalhos = 0;
  // Counts the header titles: the two calls with a point each draw a header, the one without draws
  // none.
  for (const Texto& t : textos) cabecalhos += t.valor == L"POS";
  EXPECT_EQ(cabecalhos, 2);
  const Texto* terceira = find(L"W150x13", 2);
  ASSERT_NE(terceira, nullptr);
  // Below the second table's header and first row: -100 - 8.12 - 3.248 = -111.368.
  EXPECT_NEAR(terceira->pos.y, -100.0 - 4 * kH - 1.6 * kH, 1e-9);
}

// The link of each row by its first element: a listed entity's handle, a bolt row under the
// first free name, or none; a handle that names nothing gets a message and no link.
TEST_F(ListaMatTest, CellsCarryTheRowsLink) {
  const std::wstring handle = handleOf(addLine());
  ASSERT_TRUE(lisp(row(L"\"" + handle + L"\"", L" '(0.0 0.0) \"extra\"")));
  // With BOLT and BOLTA taken beforehand, the two bolt rows must get BOLTB and then BOLTC.
  ASSERT_EQ(acdbRegApp(L"BOLT"), RTNORM);
  ASSERT_EQ(acdbRegApp(L"BOLTA"), RTNORM);
  ASSERT_TRUE(lisp(row(L"\"BOLT\"")));
  ASSERT_TRUE(lisp(row(L"\"BOLT\"")));
  kved::clearTranscript();
  // FFFF is a well-formed handle with no entity behind it, while X is not a hexadecimal number at
  // all. Neither row may get a link, yet both are still drawn.
  ASSERT_TRUE(lisp(row(L"\"FFFF\"")));
  ASSERT_TRUE(lisp(row(L"\"X\"")));
  collect();
  const wchar_t* codigos[8] = {L"POS", L"QTD", L"PRF", L"DIM", L"CMP", L"PEU", L"PET", L"OBS"};
  const wchar_t* valores[8] = {L"1",    L"2",    L"W150x13", L"150x100x4,3x6,6",
                               L"6000", L"13,0", L"26,0",    L"obs"};
  // Every row has the same texts, so the occurrence number picks the row in call order: 0 the
  // line's handle, 1 and 2 the bolts, 3 FFFF, 4 X.
  for (int c = 0; c < 8; ++c) {
    EXPECT_EQ(xdata(find(valores[c], 0)->id, L"KV_LIST"),
              (std::vector<std::wstring>{L"{", handle, codigos[c], L"extra", L"}"}));
    EXPECT_EQ(xdata(find(valores[c], 1)->id, L"BOLTB"),
              (std::vector<std::wstring>{L"{", L"BOLT", codigos[c], L"}"}));
    EXPECT_EQ(xdata(find(valores[c], 2)->id, L"BOLTC"),
              (std::vector<std::wstring>{L"{", L"BOLT", codigos[c], L"}"}));
    EXPECT_TRUE(xdata(find(valores[c], 3)->id, L"KV_LIST").empty());
    EXPECT_TRUE(xdata(find(valores[c], 4)->id, L"KV_LIST").empty());
  }
  EXPECT_NE(kved::transcript().find(L"\nErro na entidade"), std::wstring::npos);
}

// The point is taken in the user's coordinate system, the table runs along the world X axis,
// and the user's system is given back after every row, also when its saved copy was removed.
TEST_F(ListaMatTest, TheTableRunsAlongTheWorldWhateverTheUcs) {
  // The X axis points along world +Y and the Y axis along world -X, a quarter turn about (100, 0).
  ads_point origem = {100, 0, 0}, eixoX = {100, 10, 0}, plano = {90, 0, 0};
  ASSERT_EQ(acedCommand(RTSTR, L"_.UCS", RTPOINT, origem, RTPOINT, eixoX, RTPOINT, plano, RTNONE),
            RTNORM);
  // True while the user's X axis is still world (0, 1), which shows that the turned system is in
  // force.
  auto rodado = [] {
    ads_point ucsX;
    return kved::pointVariable(L"UCSXDIR", ucsX) && std::abs(ucsX[X]) < 1e-9 &&
           std::abs(ucsX[Y] - 1.0) < 1e-9;
  };
  ASSERT_TRUE(rodado());
  ASSERT_TRUE(lisp(row(L"nil", L" '(0.0 5.0)")));
  EXPECT_TRUE(rodado());
  ASSERT_TRUE(lisp(row(L"nil")));
  EXPECT_TRUE(rodado());
  // Removes the saved system BOM, so the next row has to give the user's system back without it.
  ASSERT_EQ(acedCommand(RTSTR, L"_.UCS", RTSTR, L"DEL", RTSTR, L"BOM", RTNONE), RTNORM);
  ASSERT_TRUE(lisp(row(L"nil")));
  EXPECT_TRUE(rodado());
  collect();
  // UCS (0, 5) is world (95, 0); the rows follow one another down the world Y axis.
  const double x = 95 + kLarguras[0] + kLarguras[1] + 0.4 * kH;
  for (int i = 0; i < 3; ++i) {
    const Texto* t = find(L"W150x13", i);
    ASSERT_NE(t, nullptr) << i;
    EXPECT_NEAR(t->pos.x, x, 1e-9) << i;
    // Header and earlier rows push each row down by 4.06: the texts stand at -7.308, -11.368 and
    // -15.428.
    EXPECT_NEAR(t->pos.y, -2 * kH * (i + 1) - 1.6 * kH, 1e-9) << i;
  }
}

TEST_F(ListaMatTest, AListShorterThanARowDrawsNothing) {
  // A full row needs nine elements, the link and eight columns. The calls pass none, three and
  // eight, the last being just one short.
  for (const wchar_t* call : {L"(kv_add_lista)", L"(kv_add_lista nil \"1\" \"2\")",
                              L"(kv_add_lista nil \"1\" \"2\" \"3\" \"4\" \"5\" \"6\" \"7\")"}) {
    // A short list still evaluates without an error; it only leaves the drawing empty.
    EXPECT_TRUE(lisp(call)) << kvwin::toUtf8(call);
    collect();
    EXPECT_TRUE(textos.empty() && linhas.empty()) << kvwin::toUtf8(call);
  }
}

TEST_F(ListaMatTest, ACodeOutsideTheTableIsReportedAndFails) {
  // Called directly instead of through a LISP expression, so no function of the plug-in's table
  // has been requested.
  EXPECT_EQ(InvokeLispFunction(), RTERROR);
  EXPECT_NE(kved::transcript().find(L"Received nonexistent function code."), std::wstring::npos);
}

}  // namespace
