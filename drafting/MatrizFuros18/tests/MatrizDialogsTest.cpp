// The main dialog's checks, its picture and the settings dialog.
#include <gtest/gtest.h>

#include <filesystem>

#include "MatrizFixture.h"
#include "MatrizFuros18/MatrizDialogs.h"
#include "db/AcDbSymbolTable.h"
#include "ed/Transcript.h"

namespace {

// Drives the main dialog and the settings dialog with scripted control actions and checks the
// messages, the values stored in the matrix and the picture shown. SetUp creates a Furos folder
// under the test's own root. The script has to be queued before DoModal, and it must contain
// whatever closes each dialog that opens. Values reach the matrix through the pointer given to
// SetMatriz, so the tests read them from their own object afterwards.
class MatrizDialogsTest : public MatrizTest {
 protected:
  void SetUp() override {
    MatrizTest::SetUp();
    raiz = useOwnRoot();
    std::filesystem::create_directories(raiz / "Furos");
  }
  // OK with the fields typed: the transcript.
  std::wstring ok(MatrizFuros& m, std::vector<std::wstring> campos, INT_PTR* r = nullptr,
                  bool recusa = true) {
    MatrizFurosDialog dlg;
    dlg.SetMatriz(&m);
    // A refused OK leaves the dialog open, so a Cancel must follow it to end DoModal; a caller
    // that expects OK to pass gives recusa as false and no Cancel is queued.
    campos.push_back(L"{dialog ok}");
    if (recusa) campos.push_back(L"{dialog cancel}");
    script(campos);
    const INT_PTR res = dlg.DoModal();
    if (r) *r = res;
    return kved::transcript();
  }
  std::filesystem::path raiz;
};

bool diz(const std::wstring& t, const std::wstring& s) { return t.find(s) != std::wstring::npos; }

TEST_F(MatrizDialogsTest, Validacoes) {
  // The limits are exclusive or inclusive by field: a spacing of 20 is refused because it must
  // exceed the diameter of 20, while 149 is refused because two blocks of 3 columns at 50 need at
  // least 3 x 50 = 150.
  const struct {
    std::vector<std::wstring> campos;
    const wchar_t* mensagem;
  } casos[] = {
      {{L"{dialog set 4002 0}"}, L"Digite um número inteiro entre 1 e 100."},
      {{L"{dialog set 4002 101}"}, L"Digite um número inteiro entre 1 e 100."},
      {{L"{dialog set 4018 0}"}, L"Digite um número inteiro maior que 0."},
      {{L"{dialog set 4005 20}"}, L"Digite um número maior que 20.00."},
      {{L"{dialog set 4018 2}", L"{dialog set 4011 3}", L"{dialog set 4014 50}",
        L"{dialog set 4020 149}"},
       L"Digite um número maior ou iqual a 150.00."},
  };
  for (const auto& c : casos) {
    MatrizFuros m = padrao();
    INT_PTR r = 0;
    const std::wstring t = ok(m, c.campos, &r);
    EXPECT_TRUE(diz(t, c.mensagem)) << testing::PrintToString(c.campos);
    EXPECT_EQ(r, IDCANCEL);
  }
  // One block: any distance passes; "Inter blocos:" starts at columns x spacing.
  MatrizFuros m = padrao();
  m.interBlocos = 999;
  INT_PTR r = 0;
  ok(m, {L"{dialog set 4020 10}"}, &r, false);
  EXPECT_EQ(r, IDOK);
  EXPECT_EQ(m.interBlocos, 10);
  MatrizFuros n = padrao();
  n.interBlocos = 999;
  ok(n, {}, &r, false);
  // 4 columns x 60 = 240 replaces the 999 although no field was typed.
  EXPECT_EQ(n.interBlocos, 240);
}

TEST_F(MatrizDialogsTest, OblongoCurtoEDiametroNaPagina) {
  MatrizFuros m = padrao();
  m.diametro = 22;
  // Equality is refused here too, and the limit in the message is this matrix's 22, not the 20
  // that padrao sets.
  const std::wstring t =
      ok(m, {L"{dialog set 4024 1}", L"{dialog set 4027 22}", L"{dialog set 4030 22}"});
  EXPECT_TRUE(diz(t, L"Digite um número maior que 22.00."));
}

class Sonda : public MatrizFurosDialog {
 public:
  UINT bitmap = 0;
  int linha = -1, coluna = -1;

 protected:
  // The state is copied before the base handler runs, while the dialog and its picture still
  // exist.
  void OnOK() override {
    bitmap = BitmapMostrado();
    linha = Matriz()->posLinha;
    coluna = Matriz()->posColuna;
    MatrizFurosDialog::OnOK();
  }
};

TEST_F(MatrizDialogsTest, CliquesNaFigura) {
  // A plain click steps one cell along the 3 x 3 reference positions, so nine clicks come back to
  // 0,0 and a double click counts as two, reaching 0,2. A right click steps backwards and wraps
  // from 0,0 to 2,2. Bitmap numbers do not follow the cell order: 0,1 shows 4002 but 2,2 shows
  // 4003.
  const struct {
    std::vector<std::wstring> cliques;
    int linha, coluna;
    UINT bitmap;
  } casos[] = {
      {std::vector<std::wstring>(9, L"{dialog click 4029}"), 0, 0, 4001},
      {{L"{dialog click 4029}"}, 0, 1, 4002},
      {{L"{dialog click 4029 right}"}, 2, 2, 4003},
      {{L"{dialog click 4029 60,40 middle}"}, 1, 1, 4007},
      {{L"{dialog click 4029 70,20 shift}"}, 0, 2, 4009},
      {{L"{dialog click 4029 double}"}, 0, 2, 4009},
  };
  for (const auto& c : casos) {
    MatrizFuros m = padrao();
    Sonda dlg;
    dlg.SetMatriz(&m);
    std::vector<std::wstring> s = c.cliques;
    s.push_back(L"{dialog ok}");
    script(s);
    EXPECT_EQ(dlg.DoModal(), IDOK) << kved::transcript().size();
    EXPECT_EQ(dlg.linha, c.linha);
    EXPECT_EQ(dlg.coluna, c.coluna);
    EXPECT_EQ(dlg.bitmap, c.bitmap) << testing::PrintToString(c.cliques);
  }
}

TEST_F(MatrizDialogsTest, ConfiguracaoListaEstilosEGrava) {
  AcDbDimStyleTable* t = nullptr;
  ASSERT_EQ(db->getDimStyleTable(t, AcDb::kForWrite), Acad::eOk);
  for (const wchar_t* nome : {L"KV$7", L"KV"}) {
    auto* r = new AcDbDimStyleTableRecord();
    r->setName(nome);
    t->add(r);
    r->close();
  }
  // The table is open for write and has to be closed before the dialogs can read the styles from
  // it.
  t->close();
  MatrizFuros m = padrao();
  // This name is not in the table, so the list has no entry to select for it.
  m.config.dimStyle = L"SUMIU";
  MFConfigDialog cfg;
  cfg.m_config = m.config;
  script({L"{dialog ok}"});
  ASSERT_EQ(cfg.DoModal(), IDOK);
  EXPECT_EQ(cfg.m_config.dimStyle, L"");  // nothing was selected

  // The first OK closes the settings dialog opened by button 4053; the Cancel closes the main
  // dialog. The settings are kept even so.
  script({L"{dialog press 4053}", L"{dialog pick 4047 KV}", L"{dialog set 4051 4}", L"{dialog ok}",
          L"{dialog cancel}"});
  MatrizFurosDialog dlg;
  dlg.SetMatriz(&m);
  dlg.DoModal();
  EXPECT_EQ(m.config.dimStyle, L"KV") << testing::PrintToString(kved::transcript());
  EXPECT_EQ(m.config.primeiraCota, 4);
  // A fresh object loads the settings, which shows that they were stored and not only changed in
  // memory.
  MatrizFurosConfig lido;
  ASSERT_EQ(lido.Load(), 0);
  EXPECT_EQ(lido.dimStyle, L"KV");
}

}  // namespace
