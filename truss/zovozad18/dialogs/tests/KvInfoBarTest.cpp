// The bar information dialog played as a user would: validation messages, the position slide,
// favourites kept in ascending order, and the bar information command on members and line
// bars, with the selections it refuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "../../tests/TrussTestSupport.h"
#include "KV_MorIX/KvGerenciadorFavoritos.h"
#include "barra/KvDesenhaBarra.h"
#include "barra/KvXDataBarra.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbLine.h"
#include "db/AcDbSymbolTable.h"
#include "db/EntityLists.h"
#include "dialogs/KvInfoBarDialog.h"
#include "ed/AcApDocument.h"
#include "ed/CommandLine.h"
#include "ed/DialogStack.h"
#include "ed/Selection.h"
#include "ed/SystemVariables.h"
#include "ed/Transcript.h"
#include "lisp/ArxLoad.h"
#include "rx/AcRxDynamicLinker.h"
#include "settings/RezuvidCfg.h"
#include "win/Codepage.h"
#include "win/Environment.h"
#include "win/Paths.h"

namespace fs = std::filesystem;

namespace {

// The dialog with what the user last saw: its title and error text when OK or Cancel was
// pressed, and a hook run once it is open.
class Probe : public CKvInfoBarDialog {
 public:
  CString titulo, erro;
  std::function<void(Probe&)> aoAbrir;
  BOOL OnInitDialog() override {
    const BOOL rc = CKvInfoBarDialog::OnInitDialog();
    if (aoAbrir) aoAbrir(*this);
    return rc;
  }
  // The base class runs first, so the stored texts are those its validation left behind. They are
  // stored for an accepted OK as well as for a refused one.
  void OnOK() override {
    CKvInfoBarDialog::OnOK();
    guarda();
  }
  // The texts are read before the base class ends the dialog. After a refused OK this stores them
  // a second time, so they have to survive until Cancel.
  void OnCancel() override {
    guarda();
    CKvInfoBarDialog::OnCancel();
  }

 private:
  void guarda() {
    GetWindowText(titulo);
    GetDlgItemText(4073, erro);
  }
};

class KvInfoBarTest : public TrussTest {
 protected:
  KvInfoBarTest() : TrussTest({L"KvObjects18"}, true) {}
  // These globals are set after the base set-up, so each test starts from the same drawing and
  // insertion settings whatever ran before it.
  void SetUp() override {
    TrussTest::SetUp();
    TipoDesenho = 1;
    Insercao = 0;
    FaceInsercao = 0;
  }
  // Fills dim from index 0 in list order, so {100, 50, 3, 10} gives dim[0] = 100 up to dim[3] =
  // 10. Entries not listed stay as ClearBarra left them, and the list must not be longer than dim.
  // The end points and comprimento agree on a bar of 1000 along X.
  static tagKV_GBARRA record(int kind, std::initializer_list<double> dims, int pos = 1,
                             KvObject::TipoBarra tipo = KvObject::Barra) {
    tagKV_GBARRA r = {};
    ClearBarra(r);
    r.tipoPerfil = kind;
    r.tipoBarra = tipo;
    r.posicao = pos;
    int i = 0;
    for (double d : dims) r.dim[i++] = d;
    r.startPoint = AcGePoint3d(0, 0, 0);
    r.endPoint = AcGePoint3d(1000, 0, 0);
    r.comprimento = 1000;
    return r;
  }
  // The dialog runs to its end inside this call, so scripted answers must be queued beforehand.
  // The fixed title "Barra" is the prefix the validation test expects.
  static INT_PTR run(Probe& dlg, const tagKV_GBARRA& bar) {
    dlg.m_titulo = L"Barra";
    dlg.m_barra = bar;
    return RodaDialogoDoModulo(dlg);
  }
  // With a null bar the line carries no bar data, which gives the refusal test its plain line.
  AcDbObjectId line(double y, const tagKV_GBARRA* bar) {
    const AcDbObjectId id = addLine(AcGePoint3d(0, y, 0), AcGePoint3d(1000, y, 0));
    if (bar) SetXDataBarra(id, *bar);
    return id;
  }
  // The record is cleared before the read, whose result is not checked, so a comparison never sees
  // uninitialised fields.
  static tagKV_GBARRA recordOf(AcDbObjectId id) {
    ads_name e;
    acdbGetAdsName(e, id);
    tagKV_GBARRA r = {};
    ClearBarra(r);
    GetXDataBarra(e, r);
    return r;
  }
  // Any failure to open counts as erased. An object that does open is closed again at once, so
  // that it does not stay open for the code that follows.
  static bool erased(AcDbObjectId id) {
    AcDbObject* o = nullptr;
    if (acdbOpenObject(o, id, AcDb::kForRead) != Acad::eOk) return true;
    o->close();
    return false;
  }
  static bool has(const std::wstring& text, const wchar_t* what) {
    return text.find(what) != std::wstring::npos;
  }
};

// A zero in dim[0] is reported as H and one in dim[1] as B; for kind 10, a zero in dim[3] is
// reported as tw. The scripted Cancel can only be reached if the refused OK left the dialog open,
// so IDCANCEL proves that it did.
TEST_F(KvInfoBarTest, ARefusedOkTellsWhyInTheTitleAndStaysOpen) {
  struct Caso {
    tagKV_GBARRA bar;
    const wchar_t* mensagem;  // null: OK is taken
  } casos[] = {
      {record(3, {0, 50, 3, 10}), L"Verifique o valor de H"},
      {record(3, {100, 0, 3, 10}), L"Verifique o valor de B"},
      {record(10, {300, 150, 9.5, 0}), L"Verifique o valor de tw"},
      {record(3, {100, 50, 3, 10}), nullptr},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.mensagem ? c.mensagem : L"valid");
    Probe dlg;
    script({L"{dialog ok}", L"{dialog cancel}"});
    const INT_PTR rc = run(dlg, c.bar);
    // An accepted OK leaves the scripted Cancel unread; it is dropped here so that the next dialog
    // does not take it.
    kved::clearInput();
    if (!c.mensagem) {
      EXPECT_EQ(rc, IDOK);
      continue;
    }
    EXPECT_EQ(rc, IDCANCEL);
    EXPECT_EQ(std::wstring(dlg.titulo), std::wstring(L"Barra - ") + c.mensagem);
    EXPECT_EQ(std::wstring(dlg.erro), std::wstring(L"Erro - ") + c.mensagem);
  }
}

// The record given to the dialog has height 0 in both cases, yet the first is accepted, so the
// check must use the listed bars. In the second only the last bar lacks its height, which shows
// that the check goes beyond the first one.
TEST_F(KvInfoBarTest, BarsEditedTogetherAreCheckedWithTheirOwnDimensions) {
  const tagKV_GBARRA listadas[] = {record(3, {100, 50, 3, 10}), record(3, {120, 50, 3, 10}),
                                   record(3, {150, 50, 3, 10})};
  tagKV_GBARRA semAltura[3] = {listadas[0], listadas[1], listadas[2]};
  semAltura[2].dim[0] = 0;
  struct Caso {
    const tagKV_GBARRA* lista;
    INT_PTR esperado;
  } casos[] = {{listadas, IDOK}, {semAltura, IDCANCEL}};
  for (const Caso& c : casos) {
    Probe dlg;
    // The dialog is given a pointer to the test's own array, which must outlive the run.
    dlg.m_barras = c.lista;
    dlg.m_numBarras = 3;
    script({L"{dialog ok}", L"{dialog cancel}"});
    EXPECT_EQ(run(dlg, record(3, {0, 50, 3, 10})), c.esperado);
    kved::clearInput();
  }
}

// The positions form a ring of 1 to 4: next from 4 gives 1 and prev from 1 gives 4. Starting from
// -1, next enters at 1 and prev at 4.
TEST_F(KvInfoBarTest, ThePositionSlideStepsRound) {
  struct Caso {
    int de;
    bool proxima;
    int para;
  } casos[] = {{4, true, 1},  {1, false, 4}, {2, true, 3},
               {3, false, 2}, {-1, true, 1}, {-1, false, 4}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.de);
    Probe dlg;
    int visto = 0;
    dlg.aoAbrir = [&](Probe& d) {
      // Combo indexes start at 0 and positions at 1. For -1 this asks for index -2, which no entry
      // has, to stand for a position that is not in the list.
      if (auto* combo = static_cast<CComboBox*>(d.GetDlgItem(4071))) combo->SetCurSel(c.de - 1);
      if (c.proxima)
        d.m_posSlide.next();
      else
        d.m_posSlide.prev();
      // The selection is read inside the hook, while the combo still exists; the record is checked
      // after the run.
      visto = static_cast<CComboBox*>(d.GetDlgItem(4071))->GetCurSel() + 1;
    };
    run(dlg, record(3, {100, 50, 3, 10}));
    EXPECT_EQ(dlg.m_barra.posicao, c.para);
    EXPECT_EQ(visto, c.para);
  }
}

// The starting file holds heights 100 and 150. Adding 120 must put it between them, 200 after and
// 50 before, while 150 is already there and must leave the file unchanged with an error shown.
TEST_F(KvInfoBarTest, FavouritesStayInAscendingOrderWithoutRepeats) {
  const fs::path root = useOwnRoot();
  const fs::path listas = root / "Perfis" / "Listas";
  fs::create_directories(listas);
  ASSERT_TRUE(KvGerenciadorFavoritos::Editavel(3));
  const std::wstring arquivo = KvGerenciadorFavoritos::NomeArquivoDados(3);
  // Opening the stream truncates the file, so every case starts from the same two favourites
  // whatever the previous one saved.
  auto escreve = [&] {
    std::ofstream out(listas / arquivo, std::ios::binary);
    for (double h : {100.0, 150.0})
      out << kvwin::toUtf8(static_cast<const wchar_t*>(GeraListStr(record(3, {h, 50, 3, 10}))))
          << "\r\n";
  };
  // stod stops at the first character that is not part of a number, so only the leading value of
  // each line is compared, here the height.
  auto linhas = [&] {
    std::vector<double> hs;
    std::ifstream in(listas / arquivo);
    for (std::string l; std::getline(in, l);)
      if (!l.empty()) hs.push_back(std::stod(l));
    return hs;
  };
  struct Caso {
    double altura;
    std::vector<double> depois;
    const wchar_t* erro;
  } casos[] = {
      {120, {100, 120, 150}, L""},
      {200, {100, 150, 200}, L""},
      {50, {50, 100, 150}, L""},
      {150, {100, 150}, L"Erro - Item já existente"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.altura);
    escreve();
    Probe dlg;
    script({L"{dialog press 4062}", L"{dialog cancel}"});
    run(dlg, record(3, {c.altura, 50, 3, 10}));
    kved::clearInput();
    EXPECT_EQ(linhas(), c.depois);
    EXPECT_EQ(std::wstring(dlg.erro), c.erro);
  }
  // Control 4064 is pressed with no list item selected: it must report that and leave the file as
  // written here.
  escreve();
  Probe dlg;
  script({L"{dialog press 4064}", L"{dialog cancel}"});
  run(dlg, record(3, {120, 50, 3, 10}));
  EXPECT_EQ(std::wstring(dlg.erro), L"Erro - Nenhum item da lista selecionado");
  EXPECT_EQ(linhas(), (std::vector<double>{100, 150}));
}

// Position 6 lies outside the 1 to 4 of the combo, which therefore shows "1". An OK without
// changes must not write that displayed value over the stored 6.
TEST_F(KvInfoBarTest, AMemberAtASectionPositionKeepsItAfterOk) {
  AcDbObjectId id;
  const tagKV_GBARRA bar = record(3, {100, 50, 3, 10}, 6);
  ASSERT_EQ(DesenhaBarra(&bar, id), Acad::eOk);
  script({L"{dialog ok}"});
  InfoBarDialog(id);
  const std::wstring t = kved::transcript();
  EXPECT_TRUE(has(t, L"4071 ComboBox \"1\"")) << t;
  EXPECT_TRUE(has(t, L"1 Button \"Modificar\"")) << t;
  EXPECT_TRUE(has(t, L"ends with status 1")) << t;
  // This must stop the test on failure, since the record of an erased member cannot be read back.
  ASSERT_FALSE(erased(id));
  EXPECT_EQ(recordOf(id).posicao, 6);
}

// Control 1001 changes the height from 100 to 120 before OK, so finding 120 in the new entity
// shows that the edited record was drawn, not the one stored on the line.
TEST_F(KvInfoBarTest, ALineBarIsRedrawnAsAMemberBeforeItsLineGoes) {
  const tagKV_GBARRA bar = record(3, {100, 50, 3, 10});
  const AcDbObjectId l = line(0, &bar);
  ads_name e;
  acdbGetAdsName(e, l);
  resbuf* args = acutBuildList(RTENAME, e, 0);
  script({L"{dialog set 1001 120}", L"{dialog ok}"});
  EXPECT_EQ(InfoBar(args), RTNORM);
  // The argument list belongs to the test: InfoBar only reads it, and it is released once the call
  // returns.
  acutRelRb(args);
  EXPECT_TRUE(erased(l)) << kved::transcript();
  // With the line erased, the last entity of the drawing is the member just drawn.
  ads_name last;
  ASSERT_EQ(acdbEntLast(last), RTNORM);
  AcDbObjectId novo;
  acdbGetObjectId(novo, last);
  const tagKV_GBARRA lido = recordOf(novo);
  EXPECT_EQ(lido.tipoPerfil, 3);
  EXPECT_DOUBLE_EQ(lido.dim[0], 120.0);
  EXPECT_NEAR(lido.comprimento, 1000.0, 1e-6);
}

// Kind 0 passes the dialog, which ends with status 1, but produces no member. The line is then the
// only carrier of the bar data, so it must stay, with its record still of kind 0.
TEST_F(KvInfoBarTest, ALineBarThatDrawsNothingKeepsItsLine) {
  const tagKV_GBARRA semPerfil = record(0, {100, 50, 3});
  const AcDbObjectId l = line(0, &semPerfil);
  ads_name e;
  acdbGetAdsName(e, l);
  resbuf* args = acutBuildList(RTENAME, e, 0);
  script({L"{dialog ok}"});
  EXPECT_EQ(InfoBar(args), RTNORM);
  acutRelRb(args);
  const std::wstring t = kved::transcript();
  EXPECT_TRUE(has(t, L"ends with status 1")) << t;
  EXPECT_TRUE(has(t, L"a linha foi mantida")) << t;
  EXPECT_FALSE(erased(l));
  EXPECT_EQ(recordOf(l).tipoPerfil, 0);
}

// One line has no bar data; the other has a complete record whose role is 10. Both must be refused
// before the dialog opens, hence the check that IDD_4011 is absent from the transcript.
TEST_F(KvInfoBarTest, SelectionsWithoutABarAreRefused) {
  const tagKV_GBARRA deTipo10 =
      record(3, {100, 50, 3, 10}, 1, static_cast<KvObject::TipoBarra>(10));
  const AcDbObjectId ids[] = {line(0, nullptr), line(300, &deTipo10)};
  for (AcDbObjectId id : ids) {
    // Without this, the message from the first line would satisfy the check for the second.
    kved::clearTranscript();
    ads_name e;
    acdbGetAdsName(e, id);
    resbuf* args = acutBuildList(RTENAME, e, 0);
    // The OK is queued only in case a dialog opens, so that the test would fail rather than wait;
    // clearInput removes it when unused.
    script({L"{dialog ok}"});
    InfoBar(args);
    acutRelRb(args);
    kved::clearInput();
    const std::wstring t = kved::transcript();
    EXPECT_TRUE(has(t, L"Seleção é inválida ou use InfoELEV.")) << t;
    EXPECT_FALSE(has(t, L"IDD_4011")) << t;
    EXPECT_FALSE(erased(id));
  }
}

}  // namespace
