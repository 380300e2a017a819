// The SAP model readers on their text alone: blocks and tables found, rows read whole, the
// section kinds and dimensions of both formats, and the field rule of the tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SapFixtures.h"
#include "import/SapLeitor.h"

namespace {

// The size is passed along with the bytes, which are read as code page 1252: the section test
// below expects byte 80 hex to become the euro sign.
std::wstring largo(const std::string& s) {
  return TextoSap(reinterpret_cast<const unsigned char*>(s.data()), s.size());
}

// The readers take the box question as a plain function pointer, which cannot carry state, so the
// answer and the number of calls live in globals. They outlast a test, so a test that depends on
// them sets them first.
int g_perguntas = 0;
int g_tipoBox = 2;
int tipoBox() {
  ++g_perguntas;
  return g_tipoBox;
}

TEST(SapTextoTest, BlocksUnitsJointsSectionsAndFrames) {
  SapTextoModelo m;
  m.Le(largo(sap::TextoSpec().texto()));
  // Asserted before the contents, since the checks below index into the vectors these flags
  // announce.
  ASSERT_TRUE(m.temSystem && m.temUnidades && m.temJuntas && m.temSecoes && m.temBarras);
  EXPECT_EQ(m.comprimento, L"m");
  EXPECT_EQ(m.forca, L"KN");
  ASSERT_EQ(m.juntas.size(), 3u);
  EXPECT_EQ(m.juntas[2].numero, 3);
  EXPECT_DOUBLE_EQ(m.juntas[2].x, 2);
  EXPECT_DOUBLE_EQ(m.juntas[2].z, 3);
  ASSERT_EQ(m.secoes.size(), 1u);
  EXPECT_EQ(m.secoes[0].material, L"STEEL");
  EXPECT_EQ(m.secoes[0].dims, (std::vector<double>{0.3, 0.15, 0.01, 0.008}));
  ASSERT_EQ(m.barras.size(), 2u);
  EXPECT_EQ(m.barras[0].noJ, 2);
  EXPECT_EQ(m.barras[0].secao, L"W1");
  EXPECT_DOUBLE_EQ(m.barras[0].angulo, 30);
  // The second frame has no ANG field, which reads as an angle of 0.
  EXPECT_DOUBLE_EQ(m.barras[1].angulo, 0);
}

TEST(SapTextoTest, LongRowsAreOneRowAndShortFieldsSkipTheRow) {
  sap::TextoSpec s;
  const std::string longa(3000, ' ');
  // Joint 2 carries X twice, before and after the padding: the first one, 5, must win over 9. In
  // joint 3 the bare X comes first and drops the row, although a complete X=2 follows.
  s.juntas = "JOINT\r\n  1  X=0  Y=0  Z=0" + longa + "\r\n  2  X=5  Y=0" + longa +
             "Z=1 X=9 Y=9\r\n  3  X  Y=1  Z=1  X=2\r\n\r\n";
  s.barras = "FRAME\r\n  1  J=1,2" + longa +
             "SEC=W1  ANG=10\r\n  2  J  SEC=W1  J=1,2\r\n"
             "  3  J=1,2  SEC  SEC=W1\r\n\r\n";
  SapTextoModelo m;
  m.Le(largo(s.texto()));
  // The padded rows are one joint and one frame each; "X" and "J" and "SEC" are too short.
  ASSERT_EQ(m.juntas.size(), 2u);
  EXPECT_DOUBLE_EQ(m.juntas[1].x, 5);
  EXPECT_DOUBLE_EQ(m.juntas[1].z, 1);
  ASSERT_EQ(m.barras.size(), 1u);
  EXPECT_DOUBLE_EQ(m.barras[0].angulo, 10);
}

TEST(SapTextoTest, BlocksMustFollowInOrder) {
  struct Caso {
    std::string texto;
    bool system, juntas, secoes, barras;
  };
  // Each block is looked for only after the one before it, and a missing block hides those that
  // follow. Without sections the frames are not found either, and a FRAME block placed before
  // JOINT is passed over.
  const sap::TextoSpec s;
  const std::vector<Caso> casos = {
      {s.juntas + s.secoes + s.barras, false, false, false, false},
      {s.system + s.secoes + s.barras, true, false, false, false},
      {s.system + s.juntas + s.barras, true, true, false, false},
      {s.secoes + s.system + s.juntas + s.barras, true, true, false, false},
      {s.system + s.juntas + s.secoes, true, true, true, false},
      {s.system + s.barras + s.juntas + s.secoes, true, true, true, false},
      // "SYSTEM " with a blank is not the line.
      {"SYSTEM \r\n" + s.juntas, false, false, false, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.texto);
    SapTextoModelo m;
    m.Le(largo(c.texto));
    EXPECT_EQ(m.temSystem, c.system);
    EXPECT_EQ(m.temJuntas, c.juntas);
    EXPECT_EQ(m.temSecoes, c.secoes);
    EXPECT_EQ(m.temBarras, c.barras);
  }
  SapTextoModelo sem;
  // The units line has LENGTH but no FORCE, so the units do not count as read.
  sem.Le(largo("SYSTEM\r\n  LENGTH=m\r\n" + s.juntas));
  EXPECT_FALSE(sem.temUnidades);
}

TEST(SapTextoTest, ShapeCodesGiveKindsAndDimensions) {
  struct Caso {
    const wchar_t* sh;
    std::vector<double> t;
    int tipoBox;
    int tipo;
    std::vector<double> dims;
  };
  // For a box the kind answered decides the layout: 2 halves the width and appends it whole, {200,
  // 50, 3, 100}; 11 halves it and puts 0 in the fourth place, even over a given 7; 31 leaves the
  // three values alone. A double angle drops its fourth value and moves a fifth, 4, into that
  // place. A pipe with a single dimension becomes kind 29, and an unknown code is treated as I.
  const std::vector<Caso> casos = {
      {L"B", {200, 100, 3}, 2, 2, {200, 50, 3, 100}},
      {L"B", {200, 100, 3, 7}, 11, 11, {200, 50, 3, 0}},
      {L"B", {200, 100, 3}, 31, 31, {200, 100, 3}},
      {L"I", {1, 2}, 0, 10, {1, 2}},
      {L"C", {1, 2}, 0, 22, {1, 2}},
      {L"T", {100, 50, 8, 6, 9}, 0, 13, {100, 50, 8, 0}},
      {L"L", {1, 2}, 0, 12, {1, 2}},
      {L"2L", {100, 50, 8, 10}, 0, 13, {100, 50, 8}},
      {L"2L", {100, 50, 8, 10, 4}, 0, 13, {100, 50, 8, 4}},
      {L"P", {60, 4}, 0, 30, {60, 4}},
      {L"P", {60}, 0, 29, {60}},
      {L"R", {1, 2}, 0, 26, {1, 2}},
      {L"XX", {1}, 0, 10, {1}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.sh);
    FSItem s;
    s.forma = c.sh;
    s.dims = c.t;
    g_tipoBox = c.tipoBox;
    g_perguntas = 0;
    // The factor 1 keeps the scaling out of these cases, so the expected dimensions show the
    // rearrangement alone.
    AjustaSecaoSap(s, 1, &tipoBox);
    EXPECT_EQ(s.tipo, c.tipo);
    EXPECT_EQ(s.dims, c.dims);
    // Only a box may ask, and just once per section. The code is wrapped in a wstring so that the
    // text is compared and not the pointers.
    EXPECT_EQ(g_perguntas, std::wstring(c.sh) == L"B" ? 1 : 0);
  }
  // The factor scales the dimensions and the area by its square, the mass by A f² / 127.
  FSItem s;
  s.dims = {0.3};
  s.temArea = true;
  s.area = 0.005;
  // 0.3 becomes 300, and the area 0.005 x 1000² = 5000, which is where the mass's numerator comes
  // from.
  AjustaSecaoSap(s, 1000, &tipoBox);
  EXPECT_DOUBLE_EQ(s.dims[0], 300);
  EXPECT_DOUBLE_EQ(s.massa, 5000.0 / 127);
}

TEST(SapTextoTest, SectionRowsNeedANameAndDimensions) {
  sap::TextoSpec s;
  s.secoes =
      "FRAME SECTION\r\n"
      "  NAME=A  SH=P  T=60,4\r\n"            // no material
      "  NAME=\x80\xC7  MAT=A\xC7O  T=1\r\n"  // code page 1252
      "  NAME=B  MAT=S\r\n"                   // "T=" only inside MAT=: no dimensions
      "NAME=C  T=1\r\n"                       // no blank before NAME=
      "  NAME=D  T=5\r\n\r\n";                // no shape: I
  SapTextoModelo m;
  m.Le(largo(s.texto()));
  // Of the five rows A, the 1252 one and D remain, so index 2 is D.
  ASSERT_EQ(m.secoes.size(), 3u);
  EXPECT_EQ(m.secoes[0].material, L"");
  EXPECT_EQ(m.secoes[0].forma, L"P");
  EXPECT_FALSE(m.secoes[0].temArea);
  EXPECT_EQ(m.secoes[1].nome, L"\u20ac\u00c7");
  EXPECT_EQ(m.secoes[1].material, L"A\u00c7O");
  EXPECT_EQ(m.secoes[2].nome, L"D");
  EXPECT_EQ(m.secoes[2].forma, L"I");
}

TEST(SapTabelaTest, TablesAreReadWithBothConnectivitiesAndContinuedRows) {
  sap::TabelaSpec s;
  // A trailing underscore joins the next line to the row, so these three lines are one section.
  s.secoes.push_back(
      "SectionName=T1   Material=A36   _\r\n      Shape=Tee   t3=0.2   t2=0.1   _\r\n"
      "      tf=9,5   tw=0.006   Area=12,5");
  CSapV8Model m;
  ASSERT_EQ(m.Le(largo(s.texto())), 0);
  EXPECT_EQ(m.unidades, L"KN, m, C");
  EXPECT_EQ(m.juntas.size(), 3u);
  ASSERT_EQ(m.barras.size(), 2u);
  // The order is that of the reading, not of the text: the fixture writes the frame table before
  // the cable one.
  EXPECT_EQ(m.barras[0].secao, L"L1") << "the cable table comes first";
  EXPECT_EQ(m.barras[1].secao, L"W1");
  ASSERT_EQ(m.secoes.size(), 3u);
  const CSapV8Section& t = m.secoes[2];
  EXPECT_EQ(t.forma, L"Tee");
  EXPECT_EQ(t.dims, (std::vector<double>{0.2, 0.1, 9.5, 0.006}));
  // The decimal comma counts only in the dimensions: tf=9,5 gives 9.5, while Area=12,5 stops at
  // the comma and gives 12.
  EXPECT_DOUBLE_EQ(t.area, 12);
}

TEST(SapTabelaTest, MissingTablesGiveTheirCodes) {
  struct Caso {
    const char* nome;
    void (*muda)(sap::TabelaSpec&);
    int codigo;
  };
  // A table whose rows lack needed fields counts as missing: the joint without Y and Z gives 4,
  // the pipe without dimensions 6. Code 5 needs both connectivity tables gone, and 6 serves for
  // assignments and sections alike.
  const Caso casos[] = {
      {"no program control", [](sap::TabelaSpec& s) { s.controle = false; }, 3},
      {"no joints", [](sap::TabelaSpec& s) { s.juntas = {"Joint=1   GlobalX=0"}; }, 4},
      {"no frames", [](sap::TabelaSpec& s) { s.frames.clear(), s.cabos.clear(); }, 5},
      {"no assignments", [](sap::TabelaSpec& s) { s.atribuicoes.clear(); }, 6},
      {"no sections", [](sap::TabelaSpec& s) { s.secoes = {"SectionName=W1   Shape=Pipe"}; }, 6},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    sap::TabelaSpec s;
    c.muda(s);
    CSapV8Model m;
    EXPECT_EQ(m.Le(largo(s.texto())), c.codigo);
  }
  // The row after PROGRAM CONTROL's header must carry the units.
  CSapV8Model m;
  // The blank line takes the place of the row, so units one line further down are not found.
  EXPECT_EQ(m.Le(largo(sap::tabela("PROGRAM CONTROL") + "\r\n   CurrUnits=\"N, mm, C\"\r\n")), 3);
}

TEST(SapTabelaTest, JointsFallBackToTheLocalCoordinates) {
  sap::TabelaSpec s;
  // Joint 2 has a GlobalZ but no GlobalX or GlobalY, so the local form is used whole and z is 6,
  // not 9.
  s.juntas = {"Joint=1   CoordSys=GLOBAL   XorR=1   Y=2   Z=3",
              "Joint=2   XorR=4   Y=5   Z=6   GlobalZ=9", "Joint=3   XorR=4"};
  CSapV8Model m;
  // Le still returns 0 although the cable row names joint 3, which was not read: it does not check
  // frames against joints.
  ASSERT_EQ(m.Le(largo(s.texto())), 0);
  // The third row has neither form and ends the table.
  ASSERT_EQ(m.juntas.size(), 2u);
  EXPECT_DOUBLE_EQ(m.juntas[0].z, 3);
  EXPECT_DOUBLE_EQ(m.juntas[1].y, 5);
  EXPECT_DOUBLE_EQ(m.juntas[1].z, 6);
}

TEST(SapTabelaTest, FieldValues) {
  struct Caso {
    const wchar_t *linha, *nome;
    bool achou;
    const wchar_t* valor;
  };
  // Quotes keep the blanks of a value, and an unclosed quote runs to the end of the line. One
  // character after the name is skipped as the equals sign; in "t2b=5" that is the b, which leaves
  // "=5". A name with nothing after it is found with an empty value.
  const Caso casos[] = {
      {L"Frame=12   JointI=3", L"JointI", true, L"3"},
      {L"Shape=\"I/Wide Flange\"   t3=1", L"Shape", true, L"I/Wide Flange"},
      {L"Shape=\"aberto", L"Shape", true, L"aberto"},
      {L"t2b=5   t2=7", L"t2", true, L"=5"},  // found inside the longer name, as the rule says
      {L"Frame=1", L"Area", false, L""},
      {L"Frame", L"Frame", true, L""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.linha);
    std::wstring v;
    EXPECT_EQ(ValorCampoSapV8(c.linha, c.nome, v), c.achou);
    if (c.achou) {
      EXPECT_EQ(v, c.valor);
    }
  }
  EXPECT_EQ(UnidadeComprimentoSapV8(L"KN, m, C"), L"m");
  // Two parts instead of three give no length unit, even though the m is there.
  EXPECT_EQ(UnidadeComprimentoSapV8(L"KN, m"), L"");
}

TEST(SapTabelaTest, KindsAndDimensionTexts) {
  struct Caso {
    const wchar_t* forma;
    std::vector<double> dims;
    int tipo;
    const wchar_t* misc;
  };
  // Set here because the global keeps whatever an earlier test left, and the Box/Tube case expects
  // 11.
  g_tipoBox = 11;
  const std::vector<Caso> casos = {
      {L"I/Wide Flange",
       {300, 150, 10, 8, 140, 9},
       34,
       L"H=300.000000 B=140.000000 T=9.000000 D=150.000000 A=10.000000 E=8.000000 P=7.850000 "
       L"ANG=0.000000"},
      {L"Tee",
       {200, 100, 9.5, 6},
       13,
       L"H=200.000000 B=50.000000 T=6.000000 D=0.000000 A=0.000000 E=0.000000 P=7.850000 "
       L"ANG=0.000000"},
      {L"Angle",
       {100, 80, 8, 8},
       12,
       L"H=100.000000 B=80.000000 T=8.000000 D=0.000000 A=0.000000 E=0.000000 P=7.850000 "
       L"ANG=-90.000000"},
      {L"Box/Tube",
       {200, 100, 3, 4},
       11,
       L"H=200.000000 B=100.000000 T=4.000000 D=16.000000 A=0.000000 E=0.000000 P=7.850000 "
       L"ANG=0.000000"},
      {L"Rectangular",
       {50, 20},
       26,
       L"H=50.000000 B=20.000000 T=5.000000 D=0.000000 A=0.000000 E=0.000000 P=7.850000 "
       L"ANG=0.000000"},
      {L"Circle",
       {30},
       29,
       L"H=30.000000 B=0.000000 T=0.000000 D=0.000000 A=0.000000 E=0.000000 P=7.850000 "
       L"ANG=0.000000"},
      {L"Pipe",
       {60, 4},
       30,
       L"H=60.000000 B=4.000000 T=0.000000 D=0.000000 A=0.000000 E=0.000000 P=7.850000 "
       L"ANG=0.000000"},
      {L"Channel", {100, 50, 5, 4}, 22, nullptr},
      {L"Double Angle", {1}, 13, nullptr},
      {L"SD Section", {1}, 34, nullptr},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.forma);
    CSapV8Section s;
    s.forma = c.forma;
    s.dims = c.dims;
    s.area = 1000;
    // The kind must be set before MiscSapV8 is called, since the text of a box depends on it.
    s.tipo = TipoPerfilSapV8(s.forma, &tipoBox);
    EXPECT_EQ(s.tipo, c.tipo);
    // A null text marks the cases where only the kind is checked.
    if (c.misc) {
      EXPECT_EQ(MiscSapV8(s), c.misc);
    }
  }
  // Kind 2 of a box: D twice the width.
  CSapV8Section caixa;
  caixa.tipo = 2;
  caixa.dims = {200, 100, 3, 4};
  // The first 48 characters end one digit short of D's last zero, enough to show 2 x 100 = 200,
  // where kind 11 gave 16 above.
  EXPECT_EQ(MiscSapV8(caixa).substr(0, 48), L"H=200.000000 B=100.000000 T=4.000000 D=200.00000");
}

}  // namespace
