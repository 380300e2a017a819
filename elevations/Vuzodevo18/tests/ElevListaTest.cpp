// The elevation's material list: pieces grouped from the selected bars, the marks by the bars,
// the table's rows and the links of their cells.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "ElevTestSupport.h"
#include "KvObjects18/drawing/KvUsrLayer.h"
#include "KvSession/KvSession.h"
#include "Vuzodevo18/KvListaElev.h"
#include "db/AcDbLeader.h"
#include "db/AcDbLine.h"
#include "db/AcDbSymbolTable.h"
#include "db/AcDbText.h"
#include "db/EntityLists.h"
#include "db/TableLists.h"
#include "ed/Coordinates.h"
#include "ed/Transcript.h"
#include "ge/AcGeMatrix3d.h"
#include "lisp/AdsLisp.h"

namespace fs = std::filesystem;

namespace {

// Runs the LISTAELEV command and its drawing helpers, then reads the drawing back to check it. A
// drawing test starts with carrega, which loads the module against its own settings folder; barra
// then writes bar records, lista scripts the picks and the dialog answers, and textos and linhas
// collect the resulting texts by layer. Marks are looked for on REGUA80, table rows on POSICOES
// and the header on LSTGRIDTXT. Cells point back to marks through handles kept in their KV_LIST
// data, so the order of the bars picked matters throughout.
constexpr double kHLista = 2.03;

class ElevListaTest : public kvtest::Session {
 protected:
  ElevListaTest() : Session({L"KvObjects18"}, true) {}
  void SetUp() override {
    Session::SetUp();
    UsrLayerInit();
    UsrLayerMain();
    // Extended data can only be written under a registered application name, so this has to
    // precede the first call of barra.
    acdbRegApp(L"KV_BARRA");
    eixo = addLayer(L"EIXO");
  }
  void TearDown() override {
    UsrLayerExit();
    Session::TearDown();
  }
  // The settings must be in place before the module is loaded. Opening the copied INI for writing
  // empties it, so no installed setting can change the expected texts.
  void carrega() {
    const fs::path instalada(KV_TEST_ROOT);
    const fs::path raiz = useOwnRoot();
    fs::copy(instalada / "ELEVACAO", raiz / "ELEVACAO", fs::copy_options::recursive);
    std::ofstream(raiz / "ELEVACAO" / "ELEVACAO.INI", std::ios::binary) << "";
    ASSERT_TRUE(load(kElevModule));
  }
  // A truss-written bar on EIXO along X from x, of that length.
  AcDbObjectId barra(double x, double y, double comprimento, int kind, double h, double d6,
                     int pos = 1) {
    const AcDbObjectId id = addLine({x, y, 0}, {x + comprimento, y, 0}, eixo);
    ads_name n;
    acdbGetAdsName(n, id);
    // Without an application list acdbEntGet leaves extended data out, so the -3 group appended at
    // the tail is the only one in the list given to acdbEntMod.
    resbuf* lista = acdbEntGet(n);
    resbuf* fim = lista;
    while (fim->rbnext) fim = fim->rbnext;
    // The order is the record's format: three integers (kind, a constant 5, position), then seven
    // reals, of which the first is the depth and the last, d6, the mass per metre.
    fim->rbnext = acutBuildList(-3, 1001, L"KV_BARRA", 1002, L"{", 1070, kind, 1070, 5, 1070, pos,
                                1040, h, 1040, 150.0, 1040, 9.5, 1040, 6.3, 1040, 0.0, 1040, 0.0,
                                1040, d6, 1002, L"}", 0);
    EXPECT_EQ(acdbEntMod(lista), RTNORM);
    // The appended group is linked into this list, so releasing the head frees it too.
    acutRelRb(lista);
    return id;
  }
  // Bars are picked in the order given and the empty answer ends the selection; the table's point,
  // the piece count and the dialog's OK follow. The returned text is what tests search for
  // messages.
  std::wstring lista(const std::vector<AcDbObjectId>& barras, const wchar_t* pecas = L"1",
                     const wchar_t* ponto = L"10000,0") {
    std::vector<std::wstring> r;
    for (const AcDbObjectId& id : barras) r.push_back(pick(id));
    r.insert(r.end(),
             {L"", ponto, std::wstring(L"{dialog set edt_text ") + pecas + L"}", L"{dialog ok}"});
    return run(L"LISTAELEV", r);
  }
  struct Texto {
    std::wstring valor, layer, handle;
    AcGePoint3d pos;
    double altura;
    std::vector<std::wstring> kvList;  // the 1000 items of KV_LIST
  };
  std::vector<Texto> textos(const wchar_t* layer) {
    std::vector<Texto> v;
    for (const AcDbObjectId& id : modelSpace(AcDbText::desc())) {
      AcDbText* t = nullptr;
      if (acdbOpenObject(t, id, AcDb::kForRead) != Acad::eOk) continue;
      Texto x{t->textStringConst(), t->layer().kwszPtr(), L"", t->position(), t->height(), {}};
      // A 64-bit handle takes up to 16 hexadecimal digits, plus the terminating null.
      wchar_t h[17];
      id.handle().getIntoAsciiBuffer(h);
      x.handle = h;
      // The list belongs to the caller and must be released. Its first item is the application
      // name (1001), which the filter on 1000 skips.
      resbuf* xd = t->xData(L"KV_LIST");
      for (const resbuf* rb = xd; rb; rb = rb->rbnext)
        if (rb->restype == 1000) x.kvList.push_back(rb->resval.rstring);
      acutRelRb(xd);
      t->close();
      if (x.layer == layer) v.push_back(x);
    }
    return v;
  }
  // The rows of the table below its header, each its eight texts left to right.
  std::vector<std::vector<Texto>> linhas() {
    // The key is the exact y, highest first, so the top row comes out as element 0. Texts share a
    // row only if their y is the very same double, and inside a row they keep the order of textos;
    // nothing sorts them by x.
    std::map<double, std::vector<Texto>, std::greater<double>> porY;
    for (const Texto& t : textos(L"POSICOES")) porY[t.pos.y].push_back(t);
    std::vector<std::vector<Texto>> v;
    for (auto& [y, ts] : porY) v.push_back(ts);
    return v;
  }
  AcDbObjectId eixo;
};

// Lengths are compared by their whole part, not rounded: 1999.9 counts as 1999 and stands alone,
// while 2000.1, 2000.2, 2000.9 and 2000.5 all count as 2000. A different depth (600) splits a
// piece, a different mass (97) does not.
TEST_F(ElevListaTest, BarsOfOneKindAndWholeLengthAreOnePiece) {
  carrega();
  const std::vector<AcDbObjectId> b = {
      barra(0, 0, 1999.9, 18, 500, 86),    barra(0, 1000, 2000.1, 18, 500, 86),
      barra(0, 2000, 2000.2, 18, 500, 86), barra(0, 3000, 2000.9, 18, 500, 86),
      barra(0, 4000, 2000.5, 18, 500, 97),  // only dim[6] differs
      barra(0, 5000, 2000.5, 18, 600, 86)};
  const std::wstring t = lista(b, L"3");
  EXPECT_TRUE(t.find(L"\nProcessando : 3") != std::wstring::npos) << t;
  const auto r = linhas();
  ASSERT_EQ(r.size(), 3u) << t;
  const wchar_t* const marcas[] = {L"a", L"b", L"c"};
  // Bars in the piece times the count typed in the dialog: 1 x 3, 4 x 3 and 1 x 3.
  const wchar_t* const qtds[] = {L"3", L"12", L"3"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(r[i].size(), 8u);
    EXPECT_EQ(r[i][0].valor, marcas[i]);
    EXPECT_EQ(r[i][1].valor, qtds[i]);
    EXPECT_EQ(r[i][2].valor, L"VS");
  }
  // The piece's texts come from its seed: 2000.1 long, 86 kg/m.
  EXPECT_EQ(r[1][3].valor, L"500x86");
  EXPECT_EQ(r[1][4].valor, L"2000");
  // 2000.1 mm x 0.001 x 86 gives 172.0086, shown as 172.01. The total is taken before rounding: 12
  // x 172.0086 = 2064.1032, whereas 12 x 172.01 would give 2064.12 and fail the tolerance below.
  const double un = 2000.1 * 0.001 * 86;
  EXPECT_EQ(r[1][5].valor, L"172.01");
  EXPECT_EQ(r[1][6].valor, L"2064.10");
  EXPECT_NEAR(std::stod(r[1][6].valor), 12 * un, 0.01);
  EXPECT_EQ(r[1][7].valor, L"");

  // A mark by every bar, in selection order; each cell lists the seed's mark first, its own
  // column code next, then the other marks of the piece.
  const auto m = textos(L"REGUA80");
  ASSERT_EQ(m.size(), 6u);
  // The fifth bar is b in spite of its 97 kg/m, because it joined the piece seeded by the second
  // bar.
  const wchar_t* const porBarra[] = {L"a", L"b", L"b", L"b", L"b", L"c"};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(m[i].valor, porBarra[i]) << i;
  const wchar_t* const codigos[] = {L"POS", L"QTD", L"PRF", L"DIM", L"CMP", L"PEU", L"PET", L"OBS"};
  for (int c = 0; c < 8; ++c) {
    EXPECT_EQ(r[1][c].kvList, (std::vector<std::wstring>{m[1].handle, codigos[c], m[2].handle,
                                                         m[3].handle, m[4].handle}))
        << c;
    // A piece of one bar has no further marks, so its cells hold just the seed's handle and the
    // column code.
    EXPECT_EQ(r[0][c].kvList, (std::vector<std::wstring>{m[0].handle, codigos[c]})) << c;
  }
}

TEST_F(ElevListaTest, RowTextsByFamily) {
  carrega();
  // The four bars differ in kind or depth, so each becomes its own row, in selection order.
  const std::vector<AcDbObjectId> b = {
      barra(0, 0, 2000, 18, 500, 6.25), barra(0, 1000, 2000, 18, 600, 6),
      barra(0, 2000, 2000, 10, 300, 0), barra(0, 3000, 2000, 30, 300, 40)};
  lista(b);
  const auto r = linhas();
  ASSERT_EQ(r.size(), 4u);
  EXPECT_EQ(r[0][4].valor, L"2000");
  // 2 m x 6.25 kg/m is 12.5 and gets two decimals; 2 m x 6 kg/m in the next row is whole and gets
  // none.
  EXPECT_EQ(r[0][5].valor, L"12.50");
  EXPECT_EQ(r[1][5].valor, L"12");
  EXPECT_EQ(r[1][6].valor, L"12");
  // A welded I: its four dimensions and the weight of its area.
  EXPECT_EQ(r[2][2].valor, L"I");
  EXPECT_EQ(r[2][3].valor, L"300x150x9.50x6.30");
  // The record's mass is 0 here, so the weight has to come from the plates: 2 x 150 x 9.5 + (300 -
  // 19) x 6.3 = 4620.3 mm2, which at 7850 kg/m3 is 36.27 kg/m, or 72.54 kg over 2 m.
  EXPECT_EQ(r[2][5].valor, L"72.54");
  // No family: no profile, no dimensions, no weight.
  EXPECT_EQ(r[3][2].valor, L"");
  EXPECT_EQ(r[3][3].valor, L"");
  // The 40 kg/m in the record is ignored for a kind without a family.
  EXPECT_EQ(r[3][5].valor, L"0");
}

TEST_F(ElevListaTest, TheHeaderAndTheGrid) {
  carrega();
  lista({barra(0, 0, 2000, 18, 500, 86)}, L"1", L"100,50");
  const auto h = textos(L"LSTGRIDTXT");
  ASSERT_EQ(h.size(), 8u);
  const wchar_t* const titulos[] = {L"POS",
                                    L"QTD",
                                    L"PERFIL",
                                    L"DIMENSOES ( mm )",
                                    L"L ( mm )",
                                    L"PESO/UN. ( kg )",
                                    L"PESO TOTAL ( kg )",
                                    L"OBSERVACOES"};
  // Column widths in characters. A column takes 0.92 of the text height per character plus two
  // heights of margin: the first is 3 x 0.92 x 2.03 + 4.06 = 9.6628 wide, so the second title
  // starts at 100 + 9.6628 + 0.812.
  const int larguras[] = {3, 3, 5, 25, 6, 8, 9, 23};
  double x = 100;
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(h[i].valor, titulos[i]);
    EXPECT_NEAR(h[i].pos.x, x + 0.4 * kHLista, 1e-9);
    EXPECT_NEAR(h[i].pos.y, 50 - 1.6 * kHLista, 1e-9);
    EXPECT_NEAR(h[i].altura, 0.6 * kHLista, 1e-12);
    x += larguras[i] * 0.92 * kHLista + 2 * kHLista;
  }
  const auto r = linhas();
  ASSERT_EQ(r.size(), 1u);
  // A row is two text heights tall, so the first piece sits exactly that far below the header,
  // with the same 1.6 heights from row top to text.
  EXPECT_NEAR(r[0][0].pos.y, 50 - 2 * kHLista - 1.6 * kHLista, 1e-9);
  EXPECT_NEAR(r[0][0].altura, kHLista, 1e-12);
  int grade = 0;
  for (const AcDbObjectId& id : modelSpace(AcDbLine::desc())) {
    AcDbLine* l = nullptr;
    ASSERT_EQ(acdbOpenObject(l, id, AcDb::kForRead), Acad::eOk);
    if (std::wstring(l->layer().kwszPtr()) == L"LSTGRID") ++grade;
    l->close();
  }
  // Eight columns have nine vertical borders, drawn separately for each row, which gives 18 + 3 =
  // 21 lines.
  EXPECT_EQ(grade, 2 * 9 + 3);  // borders of two rows, the top and two row lines
}

TEST_F(ElevListaTest, MarksRunPastZ9WithoutRepeating) {
  SeqMarcas s;
  std::map<int, std::wstring> em;
  // Each round uses 26 letters and the number grows when the letters run out: 27 = 26 + 1 opens
  // round 1, 53 opens round 2, 260 = 10 x 26 closes round 9 and 261 opens round 10.
  for (int i = 1; i <= 261; ++i) em[i] = s.Proxima();
  EXPECT_EQ(em[1], L"a");
  EXPECT_EQ(em[27], L"a1");
  EXPECT_EQ(em[53], L"a2");
  EXPECT_EQ(em[260], L"z9");
  EXPECT_EQ(em[261], L"a10");
}

// The mark clears half the profile's depth in its position; a bar of no family, or in another
// position, is marked on its line.
TEST_F(ElevListaTest, TheMarkOffsetByFamilyAndPosition) {
  carrega();
  struct Caso {
    int kind, pos;
    // Positions 1 and 3 clear half of the depth, 500 / 2 = 250; positions 2 and 4 clear half of
    // the 150 width, 75.
    double y;
  } casos[] = {{18, 1, 250}, {18, 3, 250}, {18, 2, 75}, {18, 4, 75},
               {30, 1, 0},   {18, 5, 0},   {18, 0, 0},  {10, 7, 0}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << c.kind << "/" << c.pos);
    const AcDbObjectId id = barra(0, 0, 2000, c.kind, 500, 86, c.pos);
    ads_name n;
    acdbGetAdsName(n, id);
    // The group is shared state, so it is reset before the bar's record is read into it; otherwise
    // values of the preceding case could remain. It has to be filled before the mark is drawn.
    GrupoLista() = KvBarraElev();
    GetXDataBarraElev(n, GrupoLista());
    const std::wstring h = DesenhaMarcaPeca(n, L"a");
    // Leaders of earlier cases stay in the drawing, so the last one is taken as this case's.
    const auto lideres = modelSpace(AcDbLeader::desc());
    ASSERT_FALSE(lideres.empty());
    AcDbLeader* l = nullptr;
    ASSERT_EQ(acdbOpenObject(l, lideres.back(), AcDb::kForRead), Acad::eOk);
    // The leader starts at the middle of the 2000 long bar, moved up by the offset, and its second
    // vertex lies 5 higher.
    EXPECT_TRUE(l->vertexAt(0).isEqualTo({1000, c.y, 0})) << l->vertexAt(0).y;
    EXPECT_TRUE(l->vertexAt(1).isEqualTo({1000, c.y + 5, 0}));
    l->close();
    EXPECT_EQ(textos(L"REGUA80").back().handle, h);
  }
}

TEST_F(ElevListaTest, RowsCutTheirCellsAndMarkBoltRows) {
  carrega();
  const std::wstring trinta(30, L'x');
  // The list holds the row's type, its eight cells and, optionally, the start point. The temporary
  // vector lives until the whole statement ends, long enough for acutBuildList to read the point.
  resbuf* linha = acutBuildList(RTSTR, L"", RTSTR, L"a", RTSTR, L"1", RTSTR, L"VS", RTSTR,
                                trinta.c_str(), RTSTR, L"", RTSTR, L"", RTSTR, L"", RTSTR, L"",
                                RT3DPOINT, std::vector<double>{0, 0, 0}.data(), 0);
  DesenhaLinhaTabela(linha);
  acutRelRb(linha);
  auto r = linhas();
  ASSERT_EQ(r.size(), 1u);
  // The 30 characters are cut to 29 in this column.
  EXPECT_EQ(r[0][3].valor, std::wstring(29, L'x'));
  // A row drawn directly, with no marks behind it, carries no links.
  EXPECT_TRUE(r[0][3].kvList.empty());

  ASSERT_EQ(acdbRegApp(L"BOLT"), RTNORM);
  ASSERT_EQ(acdbRegApp(L"BOLTA"), RTNORM);
  // This list gives no point, so the row is expected to continue below the previous one, which
  // makes it r[1].
  linha = acutBuildList(RTSTR, L"BOLT", RTSTR, L"p1", RTSTR, L"8", RTSTR, L"M16", RTSTR, L"", RTSTR,
                        L"", RTSTR, L"", RTSTR, L"", RTSTR, L"", 0);
  DesenhaLinhaTabela(linha);
  acutRelRb(linha);
  r = linhas();
  ASSERT_EQ(r.size(), 2u);
  for (const Texto& t : r[1]) {
    AcDbObjectId id;
    ads_name n;
    ASSERT_EQ(acdbHandEnt(t.handle.c_str(), n), RTNORM);
    acdbGetObjectId(id, n);
    AcDbText* tx = nullptr;
    ASSERT_EQ(acdbOpenObject(tx, id, AcDb::kForRead), Acad::eOk);
    resbuf* xd = tx->xData(L"BOLTB");
    tx->close();
    EXPECT_TRUE(xd != nullptr) << t.valor;
    acutRelRb(xd);
  }
}

TEST_F(ElevListaTest, NoPieceCountDrawsNothingAndTheUserUcsComesBack) {
  carrega();
  const AcDbObjectId b = barra(0, 0, 2000, 18, 500, 86);
  // A count of 0 is refused before anything is drawn: neither marks nor rows may appear.
  std::wstring t = lista({b}, L"0");
  EXPECT_TRUE(t.find(L"\nNumero de pecas deve ser maior que 0.") != std::wstring::npos) << t;
  EXPECT_TRUE(textos(L"REGUA80").empty());
  EXPECT_TRUE(textos(L"POSICOES").empty());
  run(L"LISTAELEV", {pick(b), L"", L"0,0", L"{dialog cancel}"});
  EXPECT_TRUE(textos(L"POSICOES").empty());

  // A user's system moved and turned; "BOM" not yet in the drawing.
  AcGeMatrix3d ucs = AcGeMatrix3d::rotation(0.5, AcGeVector3d::kZAxis, AcGePoint3d::kOrigin);
  ucs.setTranslation(AcGeVector3d(300, 200, 0));
  ASSERT_EQ(acedSetCurrentUCS(ucs), Acad::eOk);
  // The two runs above drew no table and must not have left this system behind either.
  resbuf* bom = acdbTblSearch(L"UCS", L"BOM", 0);
  EXPECT_EQ(bom, nullptr);
  acutRelRb(bom);
  // This run has to draw its row, or the comparison of the systems below would prove nothing.
  t = lista({b}, L"2");
  ASSERT_EQ(linhas().size(), 1u) << t;
  AcGeMatrix3d depois;
  ASSERT_EQ(acedGetCurrentUCS(depois), Acad::eOk);
  EXPECT_TRUE(depois.isEqualTo(ucs));
}

}  // namespace
