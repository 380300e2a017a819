// The column command end to end: the function table, the geometry dialog's pictures, modules
// and checks, the export of the definition to AutoLISP, the list connection and the cancels.
#include <gtest/gtest.h>

#include "Derodud18/frame/PilarFrame.h"
#include "PilarDialogSupport.h"
#include "KV__MaterialList18/KvMaterialList.h"
#include "db/EntityLists.h"
#include "lisp/ArxLoad.h"

using derodud_test::PilarTest;

namespace {

// Drives the column command with scripted dialog actions and checks its messages, its published
// AutoLISP symbols, the drawing and the record it fills. fab() goes through the AutoLISP function
// and yields the transcript, while dialogo() calls PilarDialog in the test's own process so that
// the GeomPilar can be inspected. A script follows the nesting of the dialogs: geometry, then
// base, then plate, with an OK for each on the way out and finally the insertion point. Dialog
// state in Dados() outlives a run, so some tests read it after the dialog has closed.
class PilarDialogTest : public PilarTest {
 protected:
  // The dialog run and export in this process, the record kept for the test.
  int dialogo(const std::vector<std::wstring>& acoes, GeomPilar& g) {
    // The transcript is emptied first so that a failure message shows this run alone.
    kved::clearTranscript();
    script(acoes);
    // The return code tells the outcomes apart: RTNORM after an accepted dialog and a given point,
    // RTERROR when the point is cancelled. The AutoLISP route returns T in either case.
    return PilarDialog(g);
  }
  static std::vector<int> modulos(const GeomPilar& g) {
    // The record holds a plain array with a separate count. Copying the counted part into a vector
    // makes the comparison cover the number of modules as well as their heights.
    return std::vector<int>(g.modulos, g.modulos + g.num_modulos);
  }
  // A list with the assembly V1 in the drawing.
  AcDbObjectId listaComConjunto() {
    ConfigListaMat layout;
    AcGePoint3d em(0, 0, 0);
    auto* list = new KvMaterialList(em, layout);
    Linha row(L"A5", 1, L"W8", L"200x10", L"A36", 1000.0, 4.0, 4.0, 1.0, nullptr);
    list->InsertLinhaAt(row, -1);
    Linha header(L"", 3, L"", L"V1", L"", 0.0, 0.0, 0.0, 0.0, L"");
    list->InsertConjuntoAt(header, -1);
    // A named array gives a modifiable buffer, which a string literal would not. Its text must
    // match the name in the header inserted above, since the row is added to the assembly by name.
    wchar_t v1[] = L"V1";
    Linha r(L"c1", 2, L"L2", L"50x5", L"A36", 500.0, 1.0, 2.0, 0.5, nullptr);
    list->AddLinhaAtConjunto(v1, r, -1);
    return append(list);
  }
};

TEST_F(PilarDialogTest, CodesOutsideTheTableAreReportedAndTheFourFunctionsAreDefined) {
  // The two codes lie just outside a table of four functions numbered from 0: one past its end and
  // one before its start.
  for (int code : {4, -1}) {
    kved::clearTranscript();
    EXPECT_EQ(kvlisp::invokeFunctionCode(derodud_test::kPilarPlugin.c_str(), code), RTERROR);
    EXPECT_TRUE(has(kved::transcript(), L"Received nonexistent function code."))
        << kvwin::toUtf8(kved::transcript());
  }
  // Every row is there: with no input left the dialog is cancelled, and nothing is drawn.
  EXPECT_EQ(valor(L"(kv_put_barras)"), L"nil");
  // The command returns T even when its dialog is cancelled, so T says nothing about whether a
  // column was drawn.
  EXPECT_EQ(valor(L"(c:pilar)"), L"T");
}

TEST_F(PilarDialogTest, ASolidWebColumnIsExportedDrawnAndItsFacesPublished) {
  // Channels 200 x 75 x 3 picked from the catalogue, the settings confirmed as they are.
  const std::wstring said =
      fab(junta({almaCheia(),
                 {L"{dialog press bt_baseCol}", L"{dialog set dn 16}", L"{dialog set num_pernas 4}",
                  L"{dialog set esp_pernas 200}", L"{dialog pick lista_perfis 3}",
                  L"{dialog set base_af 50}"},
                 chapa({L"{dialog press config_btn}", L"{dialog ok}"}),
                 {L"{dialog ok}", L"{dialog ok}", L"0,0"}}));
  EXPECT_TRUE(has(said, L"Dialog CONFIG ends with status 1")) << kvwin::toUtf8(said);
  EXPECT_TRUE(has(said, L"Dialog geompilar ends with status 1"));
  EXPECT_EQ(simbolo(L"CHUMBADOR_LATERAL"), L"(\"16\" \"4\" \"200\")");
  // After the leading type code come the channel's three sizes, the Af of 50 and, last, the
  // column's width of 400.
  EXPECT_EQ(simbolo(L"BASECOLAR_LATERAL"), L"(1 \"200\" \"75\" \"3\" \"50\" \"400\")");
  EXPECT_EQ(simbolo(L"CHAPA_BASECOLAR"),
            L"(\"25\" \"200\" \"8\" \"50\" \"50\" \"8\" \"1\" \"\" \"\")");
  // The published height leaves out the base plate: 6000 - 25 = 5975.
  EXPECT_EQ(simbolo(L"ALTURA_PILAR"), L"5975.000000");
  EXPECT_EQ(simbolo(L"NUM_PECAS"), L"\"\"");
  EXPECT_EQ(simbolo(L"GERAR_LISTAMAT"), L"\"0\"");
  EXPECT_EQ(simbolo(L"CONNECT_LISTA_PILAR"), L"nil") << "no connection made";
  EXPECT_EQ(simbolo(L"NomePilar"), L"\"\"");
  // No settings file: the defaults (all stiffeners, border 10, cut-out 10), written on OK.
  EXPECT_EQ(simbolo(L"RELEASE2"), L"(200.000000 10.000000 3)");
  EXPECT_EQ(simbolo(L"RECORTE"), L"10.000000");
  EXPECT_EQ(simbolo(L"insert_pt"), L"(0.0000 0.0000)");
  EXPECT_NE(simbolo(L"fcesq_ptini"), L"nil");
  EXPECT_NE(simbolo(L"fcdir_ptfim"), L"nil");
  EXPECT_FALSE(modelSpace().empty());
  // SetUp removed the settings file, so its presence shows that this run wrote it. The bytes are
  // read in binary mode, which makes the CRLF line endings part of the comparison.
  EXPECT_EQ(bytes(cfgPath()), "1\r\n1\r\n1\r\n10\r\n3\r\n3\r\n10\r\n1\r\n");
}

TEST_F(PilarDialogTest, AMissingDialogFileIsToldAndEndsItsDialogAsACancel) {
  namespace fs = std::filesystem;
  // The base and file dialogs return to the geometry dialog, which stays open.
  fs::remove(root / "pilares" / "basecol.dcl");
  fs::remove(root / "Support" / "File.dcl");
  // One script is enough for both missing files: each failed press leaves the geometry dialog
  // running, so the next action still reaches it and the final cancel closes it.
  std::wstring said =
      fab(junta({almaCheia(),
                 {L"{dialog press bt_baseCol}", L"{dialog press bt_files}", L"{dialog cancel}"}}));
  EXPECT_TRUE(has(said, L"\nNao consigo encontrar definicao da DCL.")) << kvwin::toUtf8(said);
  EXPECT_TRUE(has(said, L"\nNao consigo encontrar definicao da DCL FILES."));
  EXPECT_TRUE(has(said, L"Dialog geompilar ends with status 0"));
  // The geometry dialog's own file goes last, because the first half needs that dialog to open.
  // Without it the command still returns T, but draws nothing.
  fs::remove(root / "pilares" / "dclpilar.dcl");
  kved::clearTranscript();
  EXPECT_EQ(valor(L"(kv_fab_pilar)"), L"T");
  EXPECT_TRUE(has(kved::transcript(), L"\nNao consigo encontrar definicao da DCL."));
  EXPECT_TRUE(modelSpace().empty());
}

TEST_F(PilarDialogTest, EditedModulesReachTheRecordLessThePlateAndTheHeightLessItToo) {
  // Expected heights follow integer division with the remainder in the last module, and the 25
  // plate is then taken from the first. For 10000 in three: 3333, 3333 and 10000 - 6666 = 3334, so
  // the record holds 3308, 3333, 3334. After an edit the last module is worked out again: 10000 -
  // 3333 - 3000 = 3667.
  struct Caso {
    const char* nome;
    std::vector<std::wstring> acoes;
    std::vector<int> modulos;
  } casos[] = {
      {"three even modules", {}, {3333 - 25, 3333, 3334}},
      {"four of 10001: the last takes the rest",
       {L"{dialog set altura_pilar 10001}", L"{dialog set modulos_pilar 4}"},
       {2500 - 25, 2500, 2500, 2501}},
      {"module 2 set to 3000: the last one makes up the height",
       {L"{dialog pick lst_modulos 1}", L"{dialog set edt_modulo 3000}",
        L"{dialog press bt_updt_modulo}"},
       {3333 - 25, 3000, 3667}},
      {"modules 3000, 3000 and the last 4000",
       {L"{dialog pick lst_modulos 0}", L"{dialog set edt_modulo 3000}",
        L"{dialog press bt_updt_modulo}", L"{dialog pick lst_modulos 1}",
        L"{dialog set edt_modulo 3000}", L"{dialog press bt_updt_modulo}"},
       {2975, 3000, 4000}},
      {"the last module's own edit is overwritten",
       {L"{dialog pick lst_modulos 2}", L"{dialog set edt_modulo 5000}",
        L"{dialog press bt_updt_modulo}"},
       {3333 - 25, 3333, 3334}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    GeomPilar g;
    // The case's actions come after trelicado(), so a height or module count set there replaces
    // the default 10000 and 3. The base follows, since its plate thickness is needed for the first
    // module.
    EXPECT_EQ(dialogo(junta({trelicado(), c.acoes, baseU(), {L"{dialog ok}", L"0,0"}}), g), RTNORM)
        << kvwin::toUtf8(kved::transcript());
    EXPECT_EQ(modulos(g), c.modulos);
    EXPECT_EQ(Dados().modulos.Count(), 0) << "emptied once copied";
  }
  // This reads the symbol left by the last case, whose height is the default: 10000 - 25 = 9975.
  EXPECT_EQ(simbolo(L"ALTURA_PILAR"), L"9975.000000");
  // Nine strings, the ninth the eighth again.
  EXPECT_EQ(simbolo(L"CHAPA_BASECOLAR"),
            L"(\"25\" \"200\" \"8\" \"50\" \"50\" \"8\" \"1\" \"\" \"\")");
}

TEST_F(PilarDialogTest, ChordTypesGiveTheirSymbolAndTheirChords) {
  GeomPilar u;
  ASSERT_EQ(dialogo(junta({almaCheia(), baseU(), {L"{dialog ok}", L"0,0"}}), u), RTNORM);
  ASSERT_NE(u.lateral_1, nullptr);
  ASSERT_NE(u.lateral_2, nullptr);
  // Two channels fill both chord records, and the second is marked with side 2. The same Af of 50
  // ends up in base_af and in afasta_2.
  EXPECT_EQ(u.lateral_1->codigo_perfil, 1);
  EXPECT_EQ(u.lateral_2->lado, 2);
  EXPECT_DOUBLE_EQ(u.lateral_2->B, 75);
  EXPECT_DOUBLE_EQ(u.esp_chapa_base, 25);
  EXPECT_DOUBLE_EQ(u.base_af, 50);
  EXPECT_DOUBLE_EQ(u.afasta_2, 50);

  // One welded I: H is the column's width; tw then Af in the symbol; one chord.
  GeomPilar i;
  ASSERT_EQ(
      dialogo(junta({almaCheia(),
                     {L"{dialog press bt_baseCol}", L"{dialog press img3}", L"{dialog set dn 16}",
                      L"{dialog set num_pernas 4}", L"{dialog set esp_pernas 200}",
                      L"{dialog set base_b 150}", L"{dialog set base_tf 8}",
                      L"{dialog set base_tw 6}", L"{dialog set base_af 50}"},
                     chapa(),
                     {L"{dialog ok}", L"{dialog ok}", L"0,0"}}),
              i),
      RTNORM)
      << kvwin::toUtf8(kved::transcript());
  // The height of 400 was never typed. As it already is the column's width, the list ends at Af
  // and does not repeat the width as the channel and angle forms do.
  EXPECT_EQ(simbolo(L"BASECOLAR_LATERAL"), L"(2 \"400\" \"150\" \"8\" \"6\" \"50\")");
  ASSERT_NE(i.lateral_1, nullptr);
  // A single chord leaves the second pointer null, so code that walks the chords must test it
  // first.
  EXPECT_EQ(i.lateral_2, nullptr);
  EXPECT_EQ(i.lateral_1->codigo_perfil, 10);
  EXPECT_DOUBLE_EQ(i.lateral_1->H, 400);
  // The web thickness typed as base_tw is carried in the chord's d field.
  EXPECT_DOUBLE_EQ(i.lateral_1->d, 6);

  // Two angles on a lattice: B is H.
  GeomPilar l;
  ASSERT_EQ(
      dialogo(junta({trelicado(),
                     {L"{dialog press bt_baseCol}", L"{dialog press img3}", L"{dialog set dn 16}",
                      L"{dialog set num_pernas 4}", L"{dialog set esp_pernas 200}",
                      L"{dialog set base_h 76}", L"{dialog set base_b 200}",
                      L"{dialog set base_tf 6}", L"{dialog set base_af 50}"},
                     chapa(),
                     {L"{dialog ok}", L"{dialog ok}", L"0,0"}}),
              l),
      RTNORM)
      << kvwin::toUtf8(kved::transcript());
  EXPECT_EQ(l.lateral_1->codigo_perfil, 4);
  // The record takes the typed base_h of 76 as B, not the typed base_b of 200. The symbol below
  // keeps both values in the order of the tiles and ends with the column's width of 600.
  EXPECT_DOUBLE_EQ(l.lateral_1->B, 76);
  EXPECT_EQ(simbolo(L"BASECOLAR_LATERAL"), L"(3 \"76\" \"200\" \"6\" \"50\" \"600\")");
}

TEST_F(PilarDialogTest, ACancelDrawsNothingAndKeepsTheSymbols) {
  // A sentinel value of 7 is bound to the symbols beforehand, so that one left alone can be told
  // from one set again. The null rbnext makes it a single value, not a list.
  resbuf marca;
  marca.rbnext = nullptr;
  marca.restype = RTSHORT;
  marca.resval.rint = 7;
  const wchar_t* const simbolos[] = {L"CHUMBADOR_LATERAL",
                                     L"BASECOLAR_LATERAL",
                                     L"CHAPA_BASECOLAR",
                                     L"ALTURA_PILAR",
                                     L"NUM_PECAS",
                                     L"GERAR_LISTAMAT",
                                     L"CONNECT_LISTA_PILAR",
                                     L"NomePilar",
                                     L"RELEASE2",
                                     L"RECORTE"};
  for (const wchar_t* s : simbolos) acedPutSym(s, &marca);
  for (const wchar_t* f : {L"fcesq_ptini", L"fcdir_ptfim"}) acedPutSym(f, &marca);

  std::wstring said = fab(junta({almaCheia(), baseU(), {L"{dialog cancel}"}}));
  // This run has no script left, so it is a second cancel, straight from the opened dialog.
  EXPECT_EQ(valor(L"(kv_fab_pilar)"), L"T");
  EXPECT_TRUE(modelSpace().empty()) << kvwin::toUtf8(said);
  for (const wchar_t* s : simbolos) EXPECT_EQ(simbolo(s), L"7") << kvwin::toUtf8(s);
  // Unlike the ten definition symbols, the face points are reset to nil by a cancelled run, so
  // stale faces from an earlier column cannot be picked up.
  EXPECT_EQ(simbolo(L"fcesq_ptini"), L"nil") << "no faces were drawn";
  EXPECT_EQ(Dados().modulos.Count(), 0);

  // A cancelled insertion point: nothing drawn, T, the symbols before the point set.
  for (const wchar_t* f : {L"fcesq_ptini", L"fcdir_ptfim"}) acedPutSym(f, &marca);
  // The script stops after the OK and gives no point. The face symbols were bound to 7 again just
  // above because the cancelled runs had already cleared them.
  said = fab(junta({almaCheia(), baseU(), {L"{dialog ok}"}}));
  EXPECT_TRUE(has(said, L"Ponto de Insercao:\n*Cancel*")) << kvwin::toUtf8(said);
  EXPECT_TRUE(modelSpace().empty());
  EXPECT_EQ(simbolo(L"CHUMBADOR_LATERAL"), L"(\"16\" \"4\" \"200\")");
  // The height still holds the sentinel while the bolts' symbol is already new: the height is
  // published after the point is obtained, the bolts before it.
  EXPECT_EQ(simbolo(L"ALTURA_PILAR"), L"7");
  EXPECT_EQ(simbolo(L"fcdir_ptfim"), L"nil");
  GeomPilar g;
  EXPECT_EQ(dialogo(junta({almaCheia(), baseU(), {L"{dialog ok}"}}), g), RTERROR);
}

TEST_F(PilarDialogTest, TheGeometryChecksStopAtTheFirstFailure) {
  // Each case fills in what the earlier checks need and leaves one thing wrong, which fixes the
  // order of the checks. In the case that ends without a lattice, seven more presses after the one
  // in trelicado() make eight, a full cycle. The 10001 modules typed for a height of 10000 are
  // still refused then.
  struct Caso {
    const char* nome;
    std::vector<std::wstring> acoes;
    const wchar_t* mensagem;  // null: accepted
  } casos[] = {
      {"no height", {L"{dialog set base_pilar 400}"}, L"Verifique Altura do Pilar."},
      {"tapered without a top",
       {L"{dialog press imgbt_geom}", L"{dialog set altura_pilar 6000}",
        L"{dialog set base_pilar 400}"},
       L"Verifique Topo do Pilar."},
      {"no base yet", almaCheia(), L"Defina os dados da Base do Pilar."},
      {"a lattice of no module", junta({trelicado(), set(L"modulos_pilar", L"0"), baseU()}),
       L"Numero de modulos deve ser maior que 1."},
      {"a lattice of one module", junta({trelicado(), set(L"modulos_pilar", L"1"), baseU()}),
       nullptr},
      // A slip of the keyboard builds no list (it would not fit in memory) and is refused.
      {"more modules than millimetres",
       junta({trelicado(), set(L"modulos_pilar", L"99999999999"), baseU()}),
       L"Verifique numero de modulos."},
      {"more modules than millimetres, then no lattice",
       junta({trelicado(), set(L"modulos_pilar", L"10001"),
              std::vector<std::wstring>(7, L"{dialog press imgbt_rezuviddo}"), baseU()}),
       L"Verifique numero de modulos."},
      {"no plate",
       junta(
           {almaCheia(),
            {L"{dialog press bt_baseCol}", L"{dialog set dn 16}", L"{dialog set num_pernas 4}",
             L"{dialog set esp_pernas 200}", L"{dialog set base_h 200}", L"{dialog set base_b 75}",
             L"{dialog set base_tf 3}", L"{dialog set base_af 50}", L"{dialog ok}"}}),
       L"Defina os dados da Chapa Base do Pilar."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    std::vector<std::wstring> a = c.acoes;
    // A refused OK leaves the dialog open, and the cancel after it ends it with status 0. An
    // accepted OK has already ended it with status 1 before the cancel is reached.
    a.push_back(L"{dialog ok}");
    a.push_back(L"{dialog cancel}");
    const std::wstring said = fab(a);
    if (c.mensagem) {
      EXPECT_TRUE(has(said, L"error = \"" + std::wstring(c.mensagem) + L"\""))
          << kvwin::toUtf8(said);
      EXPECT_TRUE(has(said, L"Dialog geompilar ends with status 0"));
    } else {
      EXPECT_TRUE(has(said, L"Dialog geompilar ends with status 1")) << kvwin::toUtf8(said);
    }
  }
}

TEST_F(PilarDialogTest, TheLatticePictureCyclesAndSwitchesTheLatticeGroup) {
  // Eight presses take the picture through its whole cycle and back to no lattice.
  std::vector<std::wstring> a(8, L"{dialog press imgbt_rezuviddo}");
  a.push_back(L"{dialog cancel}");
  const std::wstring said = fab(a);
  EXPECT_EQ(Dados().tipo_rezuvid, 0);
  EXPECT_EQ(Dados().rezuviddo, 0);
  // Tile states are printed throughout the run, so the search is confined to the text after the
  // last press. A state from an earlier step could otherwise match.
  const std::size_t ultimo = said.rfind(L"{dialog press imgbt_rezuviddo}");
  ASSERT_NE(ultimo, std::wstring::npos);
  const std::wstring depois = said.substr(ultimo);
  EXPECT_TRUE(has(depois, L"lst_modulos disabled")) << kvwin::toUtf8(depois);
  EXPECT_TRUE(has(depois, L"rev_diag disabled"));

  // Kind 1 without a lattice: the top is enabled, the lattice group not.
  fab({L"{dialog press imgbt_geom}", L"{dialog cancel}"});
  EXPECT_EQ(Dados().tipo_pilar, 1);
  EXPECT_EQ(Dados().rezuviddo, 0);

  wchar_t nome[16];
  struct Caso {
    int tipo, padrao;
    const wchar_t* slide;
  } casos[] = {{1, 5, L"geo2_8"}, {0, 0, L"geo1_1"}, {2, 7, L"geo3_10"}, {0, 4, L"geo1_5"}};
  // The first number in the slide's name is the column type plus 1. The second is not a plain
  // offset from the pattern: 0 and 4 give 1 and 5, but 5 and 7 give 8 and 10.
  for (const Caso& c : casos) {
    SlideRezuviddo(c.tipo, c.padrao, nome);
    EXPECT_STREQ(nome, c.slide);
  }
  EXPECT_STREQ(SlideTipoPilar(2), L"REZUVID2");
  EXPECT_STREQ(SlidePerfilDiag(8), L"REZUVID(PCART_SECAO)");
}

TEST_F(PilarDialogTest, TheListConnectionSetsTheCountAndItsSymbol) {
  // Plain rows into a new list (mode 0): no assembly name; the quantity comes back.
  GeomPilar g;
  // Switching gerar_listamat on opens the connection dialog at once, so the first OK closes that
  // one. The name is then typed back in the geometry dialog, whose OK leads to the insertion
  // point.
  ASSERT_EQ(dialogo(junta({almaCheia(),
                           baseU(),
                           {L"{dialog set num_pecas 2}", L"{dialog set gerar_listamat 1}",
                            L"{dialog press 1114}", L"{dialog ok}"},
                           {L"{dialog set nome_pilar P1}", L"{dialog ok}", L"0,0"}}),
                    g),
            RTNORM)
      << kvwin::toUtf8(kved::transcript());
  // The third element is the mode, the fourth the assembly's name and the last the count. The
  // second holds the list's entity name and is nil for a new list.
  EXPECT_EQ(simbolo(L"CONNECT_LISTA_PILAR"), L"(T nil 0 nil \"a\" T 2)");
  EXPECT_EQ(simbolo(L"NUM_PECAS"), L"\"2\"");
  EXPECT_EQ(simbolo(L"GERAR_LISTAMAT"), L"\"1\"");
  EXPECT_EQ(simbolo(L"NomePilar"), L"\"P1\"");

  // A new assembly (mode 2): its name, also as the column's.
  GeomPilar g2;
  // No nome_pilar is typed here, so the V9 found in NomePilar can only have come from the
  // connection dialog.
  ASSERT_EQ(dialogo(junta({almaCheia(),
                           baseU(),
                           {L"{dialog set gerar_listamat 1}", L"{dialog set 1121 V9}",
                            L"{dialog set 1076 3}", L"{dialog ok}", L"{dialog ok}", L"0,0"}}),
                    g2),
            RTNORM)
      << kvwin::toUtf8(kved::transcript());
  EXPECT_EQ(simbolo(L"CONNECT_LISTA_PILAR"), L"(T nil 2 \"V9\" \"a\" T 3)");
  EXPECT_EQ(simbolo(L"NomePilar"), L"\"V9\"");

  // Into the existing assembly V1 (mode 1): no count; the list by its entity name.
  const AcDbObjectId lista = listaComConjunto();
  GeomPilar g1;
  ASSERT_EQ(dialogo(junta({almaCheia(),
                           baseU(),
                           {L"{dialog set gerar_listamat 1}", L"{dialog set 1117 0}",
                            L"{dialog press 1118}", pick(lista), L"{dialog press 1115}",
                            L"{dialog ok}", L"{dialog ok}", L"0,0"}}),
                    g1),
            RTNORM)
      << kvwin::toUtf8(kved::transcript());
  const std::wstring s = simbolo(L"CONNECT_LISTA_PILAR");
  // Searching backwards from position 0 tests for a prefix. With the seven-character ending
  // checked next, everything is fixed except the entity name and the text of the fifth element.
  EXPECT_EQ(s.rfind(L"(nil <ename> 1 \"V1\" \"", 0), 0u) << kvwin::toUtf8(s);
  EXPECT_EQ(s.substr(s.size() - 7), L" T nil)") << kvwin::toUtf8(s);
  // The printed form shows just <ename>, so the binding itself is read to learn which list was
  // chosen. This local hides the fixture's valor() for the rest of the test.
  resbuf* valor = nullptr;
  ASSERT_EQ(acedGetSym(L"CONNECT_LISTA_PILAR", &valor), RTNORM);
  AcDbObjectId escolhida;
  // The first node opens the list and the second is the leading nil, so two steps along the chain
  // reach the entity name.
  EXPECT_EQ(acdbGetObjectId(escolhida, valor->rbnext->rbnext->resval.rlname), Acad::eOk);
  EXPECT_EQ(escolhida, lista);
  // acedGetSym allocates the chain and leaves it to the caller to release, after the entity name
  // has been read.
  acutRelRb(valor);

  // A cancelled connection switches the list off and the dialog opens again; with the list
  // on, a count of 0 is refused.
  const std::wstring said = fab(
      junta({almaCheia(),
             baseU(),
             {L"{dialog set num_pecas 3}", L"{dialog set gerar_listamat 1}", L"{dialog cancel}"},
             {L"{dialog set gerar_listamat 1}", L"{dialog press 1114}", L"{dialog ok}"},
             {L"{dialog set num_pecas 0}", L"{dialog ok}", L"{dialog cancel}"}}));
  EXPECT_TRUE(has(said, L"toggle gerar_listamat \"Lista de material\" = \"0\""))
      << kvwin::toUtf8(said);
  EXPECT_TRUE(has(said, L"error = \"Defina numero de pilares.\"")) << kvwin::toUtf8(said);
}

}  // namespace
