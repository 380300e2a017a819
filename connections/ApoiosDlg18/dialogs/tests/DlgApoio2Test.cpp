// The dialog "Apoio 2" played by the scripted user: the numeric filter while typing, the
// distances proposed from the diameter, the picture, the check of OK and the presets.
#include <gtest/gtest.h>

#include "ApoiosDlg18/dialogs/CDialogCtrl.h"
#include "ApoiosDlg18/dialogs/DlgApoio2.h"
#include "tests/ApoiosFixture.h"

namespace {

using apoiostest::ApoiosTest;
using apoiostest::narrow;

// The dialog as OK finds it: the focused control, the picture and whether Af4 is enabled.
class Sonda : public DlgApoio2 {
 public:
  // The controls exist only while the dialog is open, so their state is copied here for the test
  // to read after DoModal.
  int foco = 0;
  UINT imagem = 0;
  bool af4 = false;

 protected:
  // The state is taken before the base class runs, because that may close the dialog or raise the
  // error box. With several OKs in a script, the last one counts.
  void OnOK() override {
    CWnd* f = CWnd::GetFocus();
    foco = f ? f->GetDlgCtrlID() : 0;
    imagem = imagemMostrada();
    // 9047 is the edit of Af4.
    af4 = GetDlgItem(9047)->IsWindowEnabled() != FALSE;
    DlgApoio2::OnOK();
  }
};

// Runs the real dialog from a script: dialogo queues the user's steps, DoModal plays them, and
// caixas holds the message boxes that appeared.
class DlgApoio2Test : public ApoiosTest {
 protected:
  void multiplos() {
    // The literal is split because a hex escape takes in every hex digit after it, and the "e" of
    // "es" would be read as part of \xF5.
    write(cfg(),
          "[Configura\xE7\xF5"
          "es de Apoio2]\r\nAf1=2\r\nAf2=1.5\r\nAf3=2\r\nAf4=3\r\n\r\n");
  }
  // The fields of a connection that OK accepts, with four bolts.
  static std::vector<std::wstring> valido() {
    // The controls are, in order, the bolt count, the diameter, the plate thickness, Af1 to Af4
    // and the stiffener thickness. The count goes first, so Af4 is already enabled when its turn
    // comes.
    return {L"{dialog set 9050 4}",  L"{dialog set 9051 16}", L"{dialog set 9049 10}",
            L"{dialog set 9039 32}", L"{dialog set 9045 24}", L"{dialog set 9046 32}",
            L"{dialog set 9047 48}", L"{dialog set 9077 8}"};
  }
  static std::vector<std::wstring> mais(std::vector<std::wstring> a,
                                        const std::vector<std::wstring>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  }
};

TEST(CDialogCtrlTest, VerificaTexto) {
  struct Caso {
    const wchar_t* texto;
    int soInteiro;
    int resultado;
    const wchar_t* depois;
  };
  const Caso casos[] = {
      {L"", 0, 1, L""},         {L"12", 0, 1, L"12"},         {L"12,5", 0, 2, L"12.5"},
      {L"12.5", 0, 1, L"12.5"}, {L"123456", 0, 1, L"123456"}, {L"1234567", 0, 0, L"1234567"},
      {L"12a", 0, 0, L"12a"},   {L"-5", 0, 0, L"-5"},         {L"1,2,", 0, 0, L"1,2,"},
      {L"1.2.", 0, 0, L"1.2."}, {L"1.2,", 0, 0, L"1.2,"},     {L"12.", 0, 1, L"12."},
      {L"..", 0, 0, L".."},     {L"15", 1, 1, L"15"},         {L"1,5", 1, 0, L"1,5"},
      {L"1.5", 1, 0, L"1.5"},
  };
  const CDialogCtrl filtro;
  for (const Caso& c : casos) {
    CString t = c.texto;
    EXPECT_EQ(filtro.VerificaTexto(t, c.soInteiro), c.resultado) << narrow(c.texto);
    // A refused text must come back untouched, even "1.2,", whose comma was already turned in the
    // filter's working copy.
    EXPECT_STREQ(t, c.depois);
  }
}

TEST_F(DlgApoio2Test, TypingIsFilteredCharacterByCharacter) {
  struct Caso {
    const wchar_t* campo;
    const wchar_t* digitado;
    const wchar_t* mostrado;
  };
  // Each character is judged on the text left by the one before. In "1,2,3" the first comma
  // becomes a point, the second is refused because "1.2," would have two points, and the 3 then
  // gives "1.23". The bolt count drops both the letter and the comma of "4a,6".
  const Caso casos[] = {
      {L"9051", L"12,5", L"12.5"},  {L"9051", L"1234567", L"123456"}, {L"9049", L"1,2,3", L"1.23"},
      {L"9039", L"1.2.3", L"1.23"}, {L"9050", L"4a,6", L"46"},        {L"9077", L"8x", L"8"},
  };
  for (const Caso& c : casos) {
    DlgApoio2 dlg;
    dialogo({std::wstring(L"{dialog set ") + c.campo + L" " + c.digitado + L"}"});
    dlg.DoModal();
    const std::wstring said = kved::transcript();
    // The shown text is sought in the transcript and not in the member, so the write-back to the
    // control is tested too.
    EXPECT_TRUE(has(said, std::wstring(L"text \"") + c.mostrado + L"\""))
        << narrow(c.digitado) << "\n"
        << narrow(said);
  }
}

TEST_F(DlgApoio2Test, ASixthCharacterMovesTheFocusOn) {
  Sonda cinco, seis;
  // "12.55" has five characters and keeps the focus; "12.555" reaches six and moves it on.
  dialogo({L"{dialog set 9051 12.55}", L"{dialog ok}"});
  cinco.DoModal();
  EXPECT_EQ(cinco.foco, 9051);
  dialogo({L"{dialog set 9051 12.555}", L"{dialog ok}"});
  seis.DoModal();
  // Only the departure is checked, so the test does not depend on which control comes next.
  EXPECT_NE(seis.foco, 9051);
  EXPECT_STREQ(seis.m_diametro, L"12.555");
}

TEST_F(DlgApoio2Test, LeavingTheDiameterProposesTheEmptyDistances) {
  multiplos();
  DlgApoio2 vazios, digitado;
  // Setting the bolt count takes the focus from the diameter, and that is what triggers the
  // proposals: 16 times 2, 1.5, 2 and 3.
  dialogo({L"{dialog set 9051 16}", L"{dialog set 9050 4}"});
  vazios.DoModal();
  EXPECT_STREQ(vazios.m_af1, L"32");
  EXPECT_STREQ(vazios.m_af2, L"24");
  EXPECT_STREQ(vazios.m_af3, L"32");
  EXPECT_STREQ(vazios.m_af4, L"48");
  // Af1 is typed before the diameter is left, so its proposal of 30 is not used. Af2 gets 15 times
  // 1.5, shown with two decimals as "22.50", while the whole number 45 is shown without any.
  dialogo({L"{dialog set 9039 40}", L"{dialog set 9051 15}", L"{dialog set 9050 4}"});
  digitado.DoModal();
  EXPECT_STREQ(digitado.m_af1, L"40") << "a typed distance is kept";
  EXPECT_STREQ(digitado.m_af2, L"22.50");
  EXPECT_STREQ(digitado.m_af4, L"45");
}

TEST_F(DlgApoio2Test, OkRefusesOddBoltCountsInAnErrorBoxAndStaysOpen) {
  DlgApoio2 dlg;
  // The later steps override the valid fields: three bolts are refused, then four are accepted by
  // the same dialog, which shows that it stayed open.
  dialogo(mais(valido(),
               {L"{dialog set 9050 3}", L"{dialog ok}", L"{dialog set 9050 4}", L"{dialog ok}"}));
  EXPECT_EQ(dlg.DoModal(), IDOK);
  ASSERT_EQ(caixas.size(), 1u);
  EXPECT_EQ(caixas[0].texto,
            L"Verifique o valor do(s) seguinte(s) campo(s):\n\n- Número de Parafusos\n");
  EXPECT_EQ(caixas[0].titulo, L"");
  // The mask keeps the icon bits of the box type and drops the button bits.
  EXPECT_EQ(caixas[0].tipo & 0xF0u, static_cast<UINT>(MB_ICONERROR));
  EXPECT_EQ(dlg.getNumParafusos(), 4);
  EXPECT_DOUBLE_EQ(dlg.getDiametroFuro(), 16.0) << "no clearance without settings";
}

TEST_F(DlgApoio2Test, CamposInvalidos) {
  struct Caso {
    const char* nome;
    void (*muda)(DlgApoio2&);
    const wchar_t* lista;
  };
  const Caso casos[] = {
      {"valid", [](DlgApoio2&) {}, L""},
      {"3 bolts", [](DlgApoio2& d) { d.m_numParafusos = L"3"; }, L"- Número de Parafusos\n"},
      {"no bolts", [](DlgApoio2& d) { d.m_numParafusos = L""; }, L"- Número de Parafusos\n"},
      {"no diameter", [](DlgApoio2& d) { d.m_diametro = L""; }, L"- Diâmetro de Parafusos\n"},
      {"plate 0", [](DlgApoio2& d) { d.m_espChapa = L"0"; }, L"- Espessura da Chapa\n"},
      {"Af1 = d/2", [](DlgApoio2& d) { d.m_af1 = L"8"; }, L"- Af1\n"},
      {"Af1 just above", [](DlgApoio2& d) { d.m_af1 = L"8.01"; }, L""},
      {"Af2, Af3", [](DlgApoio2& d) { d.m_af2 = L"5", d.m_af3 = L"8"; }, L"- Af2\n- Af3\n"},
      {"2 bolts, no Af4", [](DlgApoio2& d) { d.m_numParafusos = L"2", d.m_af4 = L""; }, L""},
      {"4 bolts, Af4 = d", [](DlgApoio2& d) { d.m_af4 = L"16"; }, L"- Af4\n"},
      {"no stiffener thickness", [](DlgApoio2& d) { d.m_espNervura = L""; },
       L"- Espessura das Nervuras\n"},
      {"stiffeners off", [](DlgApoio2& d) { d.m_bNervuras = 0, d.m_espNervura = L""; }, L""},
      {"manual height, stiffeners off",
       [](DlgApoio2& d) { d.m_bNervuras = 0, d.m_tipoAltura = 1, d.m_altNervura = L""; },
       L"- Altura das Nervuras\n"},
      {"all empty",
       [](DlgApoio2& d) {
         // Af4 is missing from the expected list because an empty count reads as 0, below the four
         // bolts that need it. The stiffener thickness is listed because the stiffeners are on by
         // default.
         for (CString* c : {&d.m_numParafusos, &d.m_diametro, &d.m_espChapa, &d.m_af1, &d.m_af2,
                            &d.m_af3, &d.m_af4, &d.m_espNervura})
           c->Empty();
       },
       L"- Número de Parafusos\n- Diâmetro de Parafusos\n- Espessura da Chapa\n- Af1\n- Af2\n"
       L"- Af3\n- Espessura das Nervuras\n"},
  };
  for (const Caso& c : casos) {
    // The dialog is never opened: CamposInvalidos reads members only, so each case starts from a
    // valid set and spoils just what it names.
    DlgApoio2 d;
    d.m_numParafusos = L"4", d.m_diametro = L"16", d.m_espChapa = L"10";
    d.m_af1 = L"32", d.m_af2 = L"24", d.m_af3 = L"32", d.m_af4 = L"48", d.m_espNervura = L"8";
    c.muda(d);
    EXPECT_STREQ(d.CamposInvalidos(), c.lista) << c.nome;
  }
}

TEST_F(DlgApoio2Test, ThePictureAndAf4FollowTheBoltCountAndTheStiffeners) {
  struct Caso {
    const wchar_t* parafusos;
    const wchar_t* nervuras;
    UINT imagem;
    bool af4;
  };
  // The stiffeners start on, so typing 2 first shows 9075, and turning them off in the first row
  // must bring back 9032. Six bolts share the pictures of four.
  const Caso casos[] = {{L"2", L"0", 9032, false},
                        {L"2", L"1", 9075, false},
                        {L"4", L"0", 9073, true},
                        {L"6", L"1", 9074, true}};
  for (const Caso& c : casos) {
    Sonda dlg;
    dialogo({std::wstring(L"{dialog set 9050 ") + c.parafusos + L"}",
             std::wstring(L"{dialog set 9076 ") + c.nervuras + L"}", L"{dialog ok}"});
    dlg.DoModal();
    EXPECT_EQ(dlg.imagem, c.imagem) << narrow(c.parafusos) << " " << narrow(c.nervuras);
    EXPECT_EQ(dlg.af4, c.af4) << narrow(c.parafusos);
  }
}

TEST_F(DlgApoio2Test, ClearEmptiesTheFieldsButKeepsTheList) {
  DlgApoio2 dlg;
  // 9056 ticks the bill of materials, 9074 picks the second hole type and 9114 is the clear
  // button. Both choices are changed from their defaults, so the test can tell the one that is
  // reset from the one that is kept.
  dialogo(mais(valido(), {L"{dialog set 9056 1}", L"{dialog set 9074 1}", L"{dialog press 9114}",
                          L"{dialog ok}"}));
  dlg.DoModal();
  EXPECT_TRUE(dlg.m_numParafusos.IsEmpty());
  EXPECT_TRUE(dlg.m_af4.IsEmpty());
  EXPECT_EQ(dlg.m_tipoFuro, 0);
  EXPECT_EQ(dlg.m_bNervuras, 0);
  EXPECT_EQ(dlg.m_bBOM, 1);
  // OK on the cleared dialog is refused, and the box shows that the check saw the emptied count.
  ASSERT_FALSE(caixas.empty());
  EXPECT_TRUE(has(caixas[0].texto, L"- Número de Parafusos\n"));
}

TEST_F(DlgApoio2Test, APresetKeepsAllButTheBoltCountAndAf4) {
  // The name has no extension, so the test also covers the one OnSalvar adds.
  const std::wstring nome = (zozaze / "teste").wstring();
  {
    DlgApoio2 dlg;
    dialogo(
        mais(valido(), {L"{dialog set 9074 1}", L"{dialog set 9123 1}", L"{dialog set 9128 120}",
                        L"{dialog press 9116}", L"{file " + nome + L"}", L"{dialog cancel}"}));
    dlg.DoModal();
  }
  // The accented letter is one byte in the file, and the line ends are the pairs that text mode
  // writes. The dialog was cancelled afterwards, so saving does not depend on OK.
  EXPECT_EQ(bytes(zozaze / "teste.std"),
            "[Valores definidos para Apoio2]\r\nDiametro de Parafusos=16\r\n"
            "Espessura da Chapa=10\r\nFuro Redondo=1\r\nAf1=32\r\nAf2=24\r\nAf3=32\r\n"
            "Nervura=1\r\nEspessura da Nervura=8\r\nAltura Autom\xE1tica=1\r\n"
            "Altura da Nervura=120\r\n\r\n");
  DlgApoio2 lido;
  // The count and Af4 are typed before the preset is opened and must survive it. The 70 survives
  // only because OnAbrir reads the controls first, as Af4 has no change handler.
  dialogo({L"{dialog set 9050 6}", L"{dialog set 9047 70}", L"{dialog press 9115}",
           L"{file " + nome + L".std}", L"{dialog ok}"});
  // OK passes only if the loaded fields and the typed ones are valid together; here Af4 at 70 is
  // well over the diameter of 16.
  EXPECT_EQ(lido.DoModal(), IDOK) << narrow(kved::transcript());
  EXPECT_STREQ(lido.m_diametro, L"16");
  EXPECT_STREQ(lido.m_espChapa, L"10");
  EXPECT_EQ(lido.m_tipoFuro, 1);
  EXPECT_STREQ(lido.m_af3, L"32");
  EXPECT_EQ(lido.m_tipoAltura, 1);
  EXPECT_STREQ(lido.m_altNervura, L"120");
  EXPECT_STREQ(lido.m_numParafusos, L"6");
  EXPECT_STREQ(lido.m_af4, L"70");
}

TEST_F(DlgApoio2Test, AnInvalidOrMissingPresetIsTold) {
  // The file is well formed but its section has another name, so its Af1 of 5 must not reach the
  // field.
  write(zozaze / "outro.std", "[Outra Coisa]\r\nAf1=5\r\n\r\n");
  const struct {
    const char* arquivo;
    const wchar_t* mensagem;
  } casos[] = {{"outro.std", L"ERRO! Arquivo Inválido"},
               {"nenhum.std", L"ERRO! Arquivo não encontrado"}};
  for (const auto& c : casos) {
    // The list of boxes belongs to the fixture and outlives the dialog, so it is emptied for each
    // case before counting.
    caixas.clear();
    DlgApoio2 dlg;
    dialogo({L"{dialog set 9039 40}", L"{dialog press 9115}",
             L"{file " + (zozaze / c.arquivo).wstring() + L"}", L"{dialog cancel}"});
    dlg.DoModal();
    ASSERT_EQ(caixas.size(), 1u) << c.arquivo;
    EXPECT_EQ(caixas[0].texto, c.mensagem);
    EXPECT_EQ(caixas[0].titulo, L"");
    EXPECT_EQ(caixas[0].tipo & 0xF0u, static_cast<UINT>(MB_ICONERROR));
    EXPECT_STREQ(dlg.m_af1, L"40") << "the fields are unchanged";
  }
}

TEST_F(DlgApoio2Test, AKeyMissingFromAPresetLeavesItsField) {
  // Af2 is left out between two keys that are present. If a value carried over from the key
  // before, the 33 typed below would turn into 50.
  write(zozaze / "parcial.std",
        "[Valores definidos para Apoio2]\r\nDiametro de Parafusos=20\r\nAf1=50\r\nAf3=45\r\n\r\n");
  DlgApoio2 dlg;
  dialogo({L"{dialog set 9045 33}", L"{dialog set 9049 12}", L"{dialog press 9115}",
           L"{file " + (zozaze / "parcial.std").wstring() + L"}", L"{dialog cancel}"});
  dlg.DoModal();
  EXPECT_STREQ(dlg.m_diametro, L"20");
  EXPECT_STREQ(dlg.m_af1, L"50");
  EXPECT_STREQ(dlg.m_af2, L"33") << "not the value of the key before it";
  EXPECT_STREQ(dlg.m_espChapa, L"12");
  EXPECT_STREQ(dlg.m_af3, L"45");
}

}  // namespace
