// The base, plate and settings dialogs: the chord kinds each column offers, the catalogue
// fields, the checks, and BASECOL.CFG as the base-plate module shares it.
#include <gtest/gtest.h>

#include "PilarDialogSupport.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbSymbolTable.h"

using derodud_test::PilarTest;

namespace {

// Drives the nested dialogs with scripted actions and then reads the result from the shared
// Dados() record, which still holds the choices made after the dialogs are cancelled. The tests
// therefore check both the dialog transcript and the record.
class DialogoBaseTest : public PilarTest {
 protected:
  // The geometry dialog, then the base dialog with the actions given; everything cancelled.
  std::wstring base(const std::vector<std::wstring>& geometria,
                    const std::vector<std::wstring>& acoes) {
    // The closing cancels are for the base dialog and the geometry dialog under it. An action list
    // that opens a further dialog must also close it, or these cancels go to the wrong one.
    return fab(junta({geometria,
                      {L"{dialog press bt_baseCol}"},
                      acoes,
                      {L"{dialog cancel}", L"{dialog cancel}"}}));
  }
  // The tipo_lateral after each press of "img3".
  std::vector<int> ciclo(const std::vector<std::wstring>& geometria, int vezes) {
    std::vector<int> tipos;
    // Each entry comes from a fresh run with n presses, so the result has vezes + 1 entries and
    // the first is the kind offered before any press.
    for (int n = 0; n <= vezes; ++n) {
      base(geometria, std::vector<std::wstring>(n, L"{dialog press img3}"));
      tipos.push_back(Dados().tipo_lateral);
    }
    return tipos;
  }
  void addDimStyle(const wchar_t* nome) {
    AcDbDimStyleTable* tabela = nullptr;
    ASSERT_EQ(db->getDimStyleTable(tabela, AcDb::kForWrite), Acad::eOk);
    // Once added, the record belongs to the database: it is closed here and must not be deleted.
    auto* estilo = new AcDbDimStyleTableRecord();
    estilo->setName(nome);
    AcDbObjectId id;
    ASSERT_EQ(tabela->add(id, estilo), Acad::eOk);
    estilo->close();
    tabela->close();
  }
};

TEST_F(DialogoBaseTest, EachColumnOffersItsChordKinds) {
  EXPECT_EQ(ciclo(almaCheia(), 3), (std::vector<int>{1, 2, 1, 2})) << "channels and an I";
  EXPECT_EQ(ciclo(trelicado(), 3), (std::vector<int>{1, 3, 1, 3})) << "channels and angles";
  // A tapered solid web: the I only, its picture disabled.
  const std::vector<std::wstring> conico = {
      L"{dialog press imgbt_geom}", L"{dialog set altura_pilar 6000}",
      L"{dialog set base_pilar 400}", L"{dialog set topo_pilar 600}"};
  // The base of 400 and the top of 600 make the column tapered. The press on the disabled picture
  // must leave the kind at 2.
  const std::wstring said = base(conico, {L"{dialog press img3}"});
  EXPECT_EQ(Dados().tipo_lateral, 2);
  EXPECT_TRUE(has(said, L"image_button img3 [2 image calls] (disabled)")) << kvwin::toUtf8(said);
  EXPECT_TRUE(has(said, L"edit_box base_h = \"400\" (disabled)"));
  EXPECT_TRUE(has(said, L"text msglistbox \"  H    B    t\" = \"  H    b    tf    tw\""));
}

TEST_F(DialogoBaseTest, CataloguePicksFillTheSectionByChordKind) {
  write(root / "Perfis" / "Listas" / "pl.lst", "100\t50\t3\r\n");
  write(root / "Perfis" / "Listas" / "vi.lst", "300\t150\t8\t6.3\r\n");
  // Two angles: field 2 is passed over for the thickness.
  base(trelicado(), {L"{dialog press img3}", L"{dialog pick lista_perfis 0}"});
  EXPECT_STREQ(Dados().base_h, L"100");
  EXPECT_STREQ(Dados().base_tf, L"3");
  // One I: H stays the column's width.
  base(almaCheia(), {L"{dialog press img3}", L"{dialog pick lista_perfis 0}"});
  // The catalogue's own height of 300 must not replace the 400 of the column, while the width and
  // the web thickness do come from the line.
  EXPECT_STREQ(Dados().base_h, L"400");
  EXPECT_STREQ(Dados().base_b, L"150");
  EXPECT_STREQ(Dados().base_tw, L"6.3");
  // The catalogue in the order of its lines' character sums, not the file's: "99 ..." first.
  write(root / "Perfis" / "Listas" / "pu.lst", "150\t60\t2\r\n99\t40\t2\r\n");
  // The character sums, tabs included, are 282 for the 99 line and 320 for the 150 line, so pick 0
  // takes the second line of the file.
  base(almaCheia(), {L"{dialog pick lista_perfis 0}"});
  EXPECT_STREQ(Dados().base_h, L"99");
  EXPECT_STREQ(PerfisLateral().GetAt(1), L"150\t60\t2");
}

TEST_F(DialogoBaseTest, TheBaseAndPlateChecks) {
  // Cases aimed at the section checks fill in the bolts first, because a missing bolt is an error
  // of its own, as the "no bolt" case shows.
  const std::vector<std::wstring> parafusos = {L"{dialog set dn 16}", L"{dialog set num_pernas 4}",
                                               L"{dialog set esp_pernas 200}"};
  struct Caso {
    const char* nome;
    std::vector<std::wstring> geometria, acoes;
    const wchar_t* mensagem;  // null: accepted
  } casos[] = {
      {"two channels, b over half of D",
       {L"{dialog set altura_pilar 6000}", L"{dialog set base_pilar 200}"},
       junta({parafusos,
              {L"{dialog set base_h 150}", L"{dialog set base_b 101}", L"{dialog set base_tf 3}",
               L"{dialog set base_af 50}"}}),
       L"O valor de B deve ser menor ou igual \u00e0 metade do valor de D."},
      {"two channels, b half of D",
       {L"{dialog set altura_pilar 6000}", L"{dialog set base_pilar 200}"},
       junta({parafusos,
              {L"{dialog set base_h 150}", L"{dialog set base_b 100}", L"{dialog set base_tf 3}",
               L"{dialog set base_af 50}"}}),
       nullptr},
      {"no bolt", almaCheia(), {}, L"Verifique diametro do chumbador."},
      {"two angles on a lattice take any b of 2H or more", trelicado(),
       junta({parafusos,
              {L"{dialog press img3}", L"{dialog set base_h 50}", L"{dialog set base_b 101}",
               L"{dialog set base_tf 5}", L"{dialog set base_af 50}"}}),
       nullptr},
  };
  // The D in the message is the column width: with 200, a b of 101 is refused and exactly 100
  // passes. The angle case has b = 101 against 2H = 100 and must still be accepted.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    std::vector<std::wstring> a = c.acoes;
    a.push_back(L"{dialog ok}");
    const std::wstring said = base(c.geometria, a);
    if (c.mensagem) {
      EXPECT_TRUE(has(said, L"error = \"" + std::wstring(c.mensagem) + L"\""))
          << kvwin::toUtf8(said);
      // A refused OK must not mark the base as defined, even though the fields were filled in.
      EXPECT_FALSE(Dados().base_definida);
    } else {
      EXPECT_TRUE(has(said, L"Dialog base_pilar ends with status 1")) << kvwin::toUtf8(said);
      EXPECT_TRUE(Dados().base_definida);
    }
  }

  // A plate that is not continuous needs L1; the toggle empties and disables it again.
  std::wstring said =
      base(almaCheia(), {L"{dialog press chapa_base}", L"{dialog set ch_base_continua 0}",
                         L"{dialog set ch_base_esp 25}", L"{dialog set ch_b_altura 200}",
                         L"{dialog set ch_b_esp 8}", L"{dialog set afasta_1 50}",
                         L"{dialog set afasta_2 50}", L"{dialog ok}", L"{dialog cancel}"});
  // The refused OK leaves the plate dialog open, which is why this script carries a cancel of its
  // own before the two that base adds.
  EXPECT_TRUE(has(said, L"error = \"Verifique valor de Af2.\"")) << kvwin::toUtf8(said);
  EXPECT_FALSE(Dados().chapa_definida);
  // L1 is typed while the plate is not continuous, then the toggle is turned back on, so the 300
  // must be gone by the time OK is pressed.
  said = base(almaCheia(), {L"{dialog press chapa_base}", L"{dialog set ch_base_continua 0}",
                            L"{dialog set ch_base_l1 300}", L"{dialog set ch_base_continua 1}",
                            L"{dialog set ch_base_esp 25}", L"{dialog set ch_b_altura 200}",
                            L"{dialog set ch_b_esp 8}", L"{dialog set afasta_1 50}",
                            L"{dialog set afasta_2 50}", L"{dialog ok}"});
  EXPECT_TRUE(Dados().chapa_definida) << kvwin::toUtf8(said);
  EXPECT_STREQ(Dados().ch_base_l1, L"");
  EXPECT_STREQ(Dados().ch_c_altura, L"200") << "plate C follows plate B";
  EXPECT_STREQ(Dados().esp_chapa_c, L"8");
}

TEST_F(DialogoBaseTest, TheSettingsFileIsReadAsTheBasePlateModuleWritesIt) {
  // Numbers are read as integers and written back so.
  write(cfgPath(), "1\r\n1\r\n0\r\n12\r\n2.5\r\n3\r\n15\r\n1\r\n");
  // The eighth line is 1, so no style name has to follow and eight lines are a complete file. The
  // fifth, 2.5, is cut to 2 and is saved as 2 below.
  ASSERT_TRUE(LeConfigBase());
  EXPECT_STREQ(Dados().edit_afi, L"2");
  EXPECT_STREQ(Dados().borda_edit, L"12");
  CalculaModoRelease2();
  // With the first line on, the second line counts 1 and the third counts 2 towards the mode: 1, 0
  // gives 1 and 0, 1 gives 2. Both together give 3, and neither gives 0.
  EXPECT_EQ(Dados().modo_release2, 1);
  GravaConfigBase();
  EXPECT_EQ(bytes(cfgPath()), "1\r\n1\r\n0\r\n12\r\n2\r\n3\r\n15\r\n1\r\n");

  // The base-plate module's default file has no style line after its 0: incomplete, and the
  // command then takes its own defaults.
  write(cfgPath(), "0\n1\n1\n10\n3\n2\n15\n0");
  EXPECT_FALSE(LeConfigBase());
  fab(junta({almaCheia(), baseU(), {L"{dialog ok}", L"0,0"}}));
  EXPECT_EQ(simbolo(L"RELEASE2"), L"(200.000000 10.000000 3)");
  EXPECT_EQ(simbolo(L"RECORTE"), L"10.000000");

  // A style name longer than the column's texts is kept whole.
  const std::string longo = "Estilo de cotas com um nome bem comprido";
  write(cfgPath(), "1\n0\n1\n10\n3\n2\n15\n0\n" + longo + "\n");
  // Bare line feeds are accepted on reading, but the file is written back with carriage returns as
  // well. The 40-character name is far over the eleven that the column's texts keep.
  ASSERT_TRUE(LeConfigBase());
  EXPECT_EQ(kvwin::toUtf8(Dados().lista_pop), longo);
  CalculaModoRelease2();
  EXPECT_EQ(Dados().modo_release2, 2);
  GravaConfigBase();
  EXPECT_EQ(bytes(cfgPath()), "1\r\n0\r\n1\r\n10\r\n3\r\n2\r\n15\r\n0\r\n" + longo + "\r\n");

  // Extra plates on, neither kind: none, as the base-plate module takes it.
  write(cfgPath(), "1\n0\n0\n10\n3\n2\n15\n1\n");
  ASSERT_TRUE(LeConfigBase());
  CalculaModoRelease2();
  EXPECT_EQ(Dados().modo_release2, 0);
}

TEST_F(DialogoBaseTest, TheSettingsDialogWritesTheChosenStyleOnOkOnly) {
  addDimStyle(L"1-10");
  // A name ending in $ and a digit is a child style that AutoCAD keeps for one type of dimension;
  // the list must not offer it.
  addDimStyle(L"1-10$7");
  // These presses open the base, plate and settings dialogs one inside the other, so a fully
  // cancelled run needs four cancels, the geometry dialog's included.
  const std::vector<std::wstring> ate = {L"{dialog press bt_baseCol}", L"{dialog press chapa_base}",
                                         L"{dialog press config_btn}"};
  std::wstring said =
      fab(junta({almaCheia(),
                 ate,
                 {L"{dialog set dim_cur_tog 0}", L"{dialog pick lista_pop \"1-10\"}",
                  L"{dialog set edit_afi 4}", L"{dialog cancel}", L"{dialog cancel}",
                  L"{dialog cancel}", L"{dialog cancel}"}}));
  EXPECT_FALSE(std::filesystem::exists(cfgPath())) << kvwin::toUtf8(said);
  EXPECT_FALSE(has(said, L"1-10$7"));
  // OK on the settings dialog writes the file at once; cancelling the three dialogs around it does
  // not undo that.
  said = fab(junta({almaCheia(),
                    ate,
                    {L"{dialog set npeq_tog 0}", L"{dialog set dim_cur_tog 0}",
                     L"{dialog pick lista_pop \"1-10\"}", L"{dialog ok}", L"{dialog cancel}",
                     L"{dialog cancel}", L"{dialog cancel}"}}));
  EXPECT_TRUE(has(said, L"central_tog disabled")) << kvwin::toUtf8(said);
  // The fifth line is 3, so the 4 typed in the cancelled run was dropped. The second and third
  // lines stay 1 although the extra plates are off; the 0 in the first line alone brings the mode
  // to 0.
  EXPECT_EQ(bytes(cfgPath()), "0\r\n1\r\n1\r\n10\r\n3\r\n3\r\n10\r\n0\r\n1-10\r\n");
  EXPECT_EQ(Dados().modo_release2, 0);
}

}  // namespace
