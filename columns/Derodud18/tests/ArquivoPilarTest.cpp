// The column files: save and load through the FILE dialog, the format line by line, the
// files refused whole, and deleting and renaming through the block browser's functions.
#include <gtest/gtest.h>

#include "PilarDialogSupport.h"

using derodud_test::PilarTest;

namespace {

namespace fs = std::filesystem;

class ArquivoPilarTest : public PilarTest {
 protected:
  std::wstring arquivo(const char* nome) const { return (root / "pilares" / nome).wstring(); }
  // Runs PilarDialog alone, without drawing, so the test can inspect the record it filled. The
  // transcript is cleared first and then holds this run only.
  int dialogo(const std::vector<std::wstring>& acoes, GeomPilar& g) {
    kved::clearTranscript();
    script(acoes);
    return PilarDialog(g);
  }
  // A column file of the given module count and lines (the header and the 30 + n lines).
  static std::string coluna(const std::vector<std::string>& modulos, int tipo_pilar = 0,
                            int tipo_rezuvid = 1, int perfil_diag = 0, int tipo_lateral = 1) {
    // Without modules the text has 30 lines, header included: 5 up to the count, 4 for the
    // diagonals, 4 for the kinds and 17 for the base and plates. An empty line is an empty field,
    // and the module lines carry their own number and a tab.
    std::string s = "[PILARES]\n10000\n600\n600\n" + std::to_string(modulos.size()) + "\n";
    for (const std::string& m : modulos) s += m + "\n";
    s += "76\n76\n6\n\n";
    for (int v : {tipo_pilar, tipo_rezuvid, perfil_diag, tipo_lateral})
      s += std::to_string(v) + "\n";
    s += "16\n4\n200\n200\n75\n3\n\n50\n600\n1\n25\n\n200\n8\n50\n50\n8\n";
    return s;
  }
};

// Follows one column from the dialog to the file and back. The first save is refused because the
// base is not defined yet; the second, after baseU, writes the file.
TEST_F(ArquivoPilarTest, ASavedColumnLoadsBackWithItsModulesInOrder) {
  const std::wstring nome = arquivo("p1.kvi");
  // The edits give 4000 and 3000; the third module is expected to hold the remaining 3000 of the
  // 10000 height.
  const std::vector<std::wstring> edita = {
      L"{dialog pick lst_modulos 0}",   L"{dialog set edt_modulo 4000}",
      L"{dialog press bt_updt_modulo}", L"{dialog pick lst_modulos 1}",
      L"{dialog set edt_modulo 3000}",  L"{dialog press bt_updt_modulo}"};
  // Saving first refuses what does not validate, in the file dialog's own error tile.
  std::wstring said =
      fab(junta({trelicado(),
                 edita,
                 {L"{dialog press bt_files}", L"{dialog press saveas_bt}", L"{dialog cancel}"},
                 baseU(),
                 {L"{dialog press bt_files}", L"{dialog press saveas_bt}", L"{file " + nome + L"}",
                  L"{dialog cancel}"}}));
  EXPECT_TRUE(has(said, L"Alert: Dados incompativeis, nao e possivel salva-los."))
      << kvwin::toUtf8(said);
  EXPECT_TRUE(has(said, L"error = \"Defina os dados da Base do Pilar.\""));
  EXPECT_TRUE(has(said, L"Dialog FILE ends with status 1"));
  ASSERT_TRUE(fs::exists(nome));
  const std::string texto = bytes(nome);
  // rfind from position 0 can match only at the start, so this compares the beginning of the file,
  // including its CRLF line ends and the tab after each module number.
  EXPECT_EQ(
      texto.rfind("[PILARES]\r\n10000\r\n\r\n600\r\n3\r\n1\t4000\r\n2\t3000\r\n3\t3000\r\n", 0), 0u)
      << texto;

  // Loaded into a new definition, it validates without the base dialogs.
  GeomPilar g;
  ASSERT_EQ(dialogo({L"{dialog press bt_files}", L"{dialog press load_bt}", L"{file " + nome + L"}",
                     L"{dialog ok}", L"0,0"},
                    g),
            RTNORM)
      << kvwin::toUtf8(kved::transcript());
  // The first module comes back as 3975, 25 less than the 4000 in the file; the other two are
  // unchanged.
  EXPECT_EQ(std::vector<int>(g.modulos, g.modulos + g.num_modulos),
            (std::vector<int>{3975, 3000, 3000}));
  EXPECT_EQ(g.tipo_rezuvid, 1);
  const std::wstring t = kved::transcript();
  EXPECT_TRUE(has(t, L"altura_pilar = \"10000\"")) << kvwin::toUtf8(t);
  EXPECT_TRUE(has(t, L"lst_modulos")) << kvwin::toUtf8(t);
  // This run never opened the base dialogs, so these values show that the file carries the base
  // and plate fields too.
  EXPECT_STREQ(Dados().base_d, L"600");
  EXPECT_STREQ(Dados().ch_c_altura, L"200");
}

// Calls the reader and writer directly, without a dialog, and checks that reading and writing
// again gives the same lines.
TEST_F(ArquivoPilarTest, TheFormatLineByLine) {
  // No modules: the line after the count is the first diagonal size.
  const std::wstring nome = arquivo("zero.kvi");
  write(nome, coluna({}, 0, 0, 3, 1));
  bool abriu = false;
  ASSERT_TRUE(LeArquivoPilar(nome.c_str(), abriu));
  EXPECT_STREQ(Dados().edt_diag_1, L"76");
  EXPECT_EQ(Dados().perfil_diag, 3);
  EXPECT_EQ(Dados().modulos.Count(), 0);
  // A successful load marks the base and the plates as defined, which is why a loaded column can
  // be accepted without their dialogs.
  EXPECT_TRUE(Dados().base_definida && Dados().chapa_definida && Dados().arquivo_carregado);
  // And written back the same, with the platform's line ends.
  const std::wstring copia = arquivo("copia.kvi");
  ASSERT_TRUE(GravaArquivoPilar(copia.c_str()));
  std::string esperado = coluna({}, 0, 0, 3, 1), escrito = bytes(copia);
  // The carriage returns are dropped for the comparison, as coluna builds its text with bare line
  // feeds.
  std::string semCr;
  for (char c : escrito)
    if (c != '\r') semCr += c;
  EXPECT_EQ(semCr, esperado);
  EXPECT_EQ(std::count(escrito.begin(), escrito.end(), '\n'), 30);
}

// Each case spoils one thing in an otherwise good column, and a refused load must leave the data
// typed before it as it was.
TEST_F(ArquivoPilarTest, FilesThatAreNotColumnsAreRefusedWholeAndChangeNothing) {
  std::string curto = coluna({"1\t5000", "2\t5000"});
  curto.erase(curto.rfind("50\n"));  // the last two lines lost
  // The offsets below follow from the fixed start of coluna: the header line takes 10 characters,
  // then 10000 takes 6 and each 600 takes 4 with their line ends, so the count's digit is at 24. A
  // change to those first lines moves it.
  struct Caso {
    const char* nome;
    std::string texto;
  } casos[] = {
      {"the header without its bracket", "[PILARES\n" + coluna({}).substr(10)},
      {"a truncated file", curto},
      {"fewer module lines than the count", coluna({"1\t5000"}).replace(24, 1, "2")},
      {"a negative count", coluna({}).replace(24, 1, "-1")},
      {"a column kind of 3", coluna({"1\t10000"}, 3)},
      {"a lattice pattern of 8", coluna({"1\t10000"}, 0, 8)},
      {"a diagonal profile of 11", coluna({"1\t10000"}, 0, 1, 11)},
      {"a chord type of 0", coluna({"1\t10000"}, 0, 1, 0, 0)},
      {"an empty file", ""},
  };
  const std::wstring nome = arquivo("ruim.kvi");
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    write(nome, c.texto);
    GeomPilar g;
    // The height of 777 is typed before loading, so a reader that stored fields before checking
    // the whole file would overwrite it. The two cancels close the FILE dialog, which stays open
    // after a refusal, and then the column dialog.
    const std::wstring said =
        fab(junta({{L"{dialog set altura_pilar 777}"},
                   {L"{dialog press bt_files}", L"{dialog press load_bt}", L"{file " + nome + L"}",
                    L"{dialog cancel}", L"{dialog cancel}"}}));
    EXPECT_TRUE(has(said, L"Alert: Arquivo incompativel")) << kvwin::toUtf8(said);
    EXPECT_STREQ(Dados().altura_pilar, L"777");
    EXPECT_EQ(Dados().tipo_lateral, 1);
    EXPECT_FALSE(Dados().base_definida);
  }
  const std::string bom = coluna({"1\t5000", "2\t5000"});
  // The same builder with a matching count is accepted, so the refusals above come from the change
  // made in each case.
  write(nome, bom);
  bool abriu = false;
  EXPECT_TRUE(LeArquivoPilar(nome.c_str(), abriu));
  // A file that cannot be opened gets its own message, distinct from the one for unsuitable
  // contents.
  const std::wstring falta = arquivo("nao-existe.kvi");
  const std::wstring said = fab({L"{dialog press bt_files}", L"{dialog press load_bt}",
                                 L"{file " + falta + L"}", L"{dialog cancel}", L"{dialog cancel}"});
  EXPECT_TRUE(has(said, L"Nao consigo abrir arquivo: ")) << kvwin::toUtf8(said);
}

TEST_F(ArquivoPilarTest, ALoadedLatticeOfOneIMustHaveItsBaseDefinedAgain) {
  // The one-I chord has no lattice drawing: the column is refused until the base dialog turns
  // it into angles.
  const std::wstring nome = arquivo("umI.kvi");
  // Lattice pattern 1 with chord type 2 is the combination that must not pass, although the file
  // itself loads.
  write(nome, coluna({"1\t10000"}, 0, 1, 0, 2));
  const std::vector<std::wstring> carrega = {L"{dialog press bt_files}", L"{dialog press load_bt}",
                                             L"{file " + nome + L"}"};
  std::wstring said = fab(junta({carrega, {L"{dialog ok}", L"{dialog cancel}"}}));
  EXPECT_TRUE(has(said, L"error = \"Defina os dados da Base do Pilar.\"")) << kvwin::toUtf8(said);
  // Saving applies the same check as OK, so the loaded column cannot be written back either.
  said = fab(junta({carrega,
                    {L"{dialog press bt_files}", L"{dialog press saveas_bt}"},
                    {L"{dialog cancel}", L"{dialog cancel}"}}));
  EXPECT_TRUE(has(said, L"Alert: Dados incompativeis, nao e possivel salva-los."));
  GeomPilar g;
  // Once the base is entered again the column is accepted with chord type 3, two chords and
  // profile code 4. Here b is 200 while 2H is 152, so the 2H rule tested below does not bind a
  // lattice.
  EXPECT_EQ(dialogo(junta({carrega,
                           {L"{dialog press bt_baseCol}", L"{dialog set base_h 76}",
                            L"{dialog set base_b 200}", L"{dialog set base_tf 6}", L"{dialog ok}",
                            L"{dialog ok}", L"0,0"}}),
                    g),
            RTNORM)
      << kvwin::toUtf8(kved::transcript());
  EXPECT_EQ(Dados().tipo_lateral, 3);
  ASSERT_NE(g.lateral_2, nullptr);
  EXPECT_EQ(g.lateral_1->codigo_perfil, 4);

  // Two angles on a solid web (only a file gives them) need b of exactly 2H.
  write(nome, coluna({}, 0, 0, 0, 3));
  // With H 50 only a b of 100 fits: 101 is refused and keeps the base dialog open, and the
  // corrected 100 closes it with status 1.
  said = fab(junta({carrega,
                    {L"{dialog press bt_baseCol}", L"{dialog set base_h 50}",
                     L"{dialog set base_b 101}", L"{dialog set base_tf 5}", L"{dialog ok}",
                     L"{dialog set base_b 100}", L"{dialog ok}", L"{dialog cancel}"}}));
  EXPECT_TRUE(has(said, L"error = \"Verifique valores de D H e b para pilar de alma cheia.\""))
      << kvwin::toUtf8(said);
  EXPECT_TRUE(has(said, L"Dialog base_pilar ends with status 1"));
}

// The order matters: the alerts are checked before Navegador18.arx is loaded, because afterwards
// the delete button reaches its functions.
TEST_F(ArquivoPilarTest, DeleteAndRenameGoToTheBlockBrowser) {
  // Without the block browser: told, and the file dialog closes anyway.
  std::wstring said =
      fab({L"{dialog press bt_files}", L"{dialog press delete_bt}", L"{dialog press bt_files}",
           L"{dialog press rename_bt}", L"{dialog cancel}"});
  EXPECT_TRUE(has(said, L"Alert: Nao consigo deletar arquivo, use o gerenciador de arquivos."))
      << kvwin::toUtf8(said);
  EXPECT_TRUE(has(said, L"Alert: Nao consigo renomear arquivo, use o gerenciador de arquivos."));
  // With it, its own questions.
  ASSERT_TRUE(load(L"" KV_TEST_ROOT "/Support/Navegador18.arx"));
  const std::wstring nome = arquivo("apagar.kvi");
  write(nome, coluna({}));
  // The browser asks for the file itself, so the path is the answer to its question and the file
  // must be gone from the disk afterwards.
  said = fab({L"{dialog press bt_files}", L"{dialog press delete_bt}", L"{file " + nome + L"}",
              L"{dialog cancel}"});
  EXPECT_TRUE(has(said, L"Arquivo para apagar")) << kvwin::toUtf8(said);
  EXPECT_FALSE(fs::exists(nome));
  EXPECT_TRUE(has(said, L"Dialog FILE ends with status 1"));
}

}  // namespace
