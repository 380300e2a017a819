// The purlin command and its dialogs, played as a user would: the frame, the set list and its
// checks, the profile kinds, the data files, the settings, the favourites and the drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "GeraTerca18/TercaDialog.h"
#include "KV__MaterialList18/KvMaterialList.h"
#include "KvObjects18/object/KvObject.h"
#include "KvSession/KvSession.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDimension.h"
#include "db/AcDbSymbolTable.h"
#include "ed/AcEdCommandStack.h"
#include "ed/Transcript.h"
#include "rx/AcRxDynamicLinker.h"
#include "win/Codepage.h"
#include "win/Environment.h"

namespace fs = std::filesystem;

namespace {

// The purlin dialog with what a person sees on screen as OK is pressed, before and after.
class Sonda : public TercaDialog {
 public:
  struct Tela {
    int tercaMostrada = -1, linhas = -1, perfil = -1;
    std::vector<std::wstring> lista;
    std::wstring nome, vao, titulosPerfis;
    bool bom = false;
    std::vector<std::wstring> perfis, furos;
  };
  void OnOK() override {
    antes = tela();
    TercaDialog::OnOK();
    if (m_hWnd) depois = tela();
  }
  Tela tela() const {
    Tela t;
    auto* combo = static_cast<CComboBox*>(GetDlgItem(6039));
    t.tercaMostrada = combo->GetCurSel();
    for (int i = 0; i < combo->GetCount(); ++i) {
      CString s;
      combo->GetLBText(i, s);
      t.lista.push_back(s.str());
    }
    t.linhas = static_cast<CComboBox*>(GetDlgItem(6047))->GetCurSel();
    t.perfil = static_cast<CComboBox*>(GetDlgItem(6024))->GetCurSel();
    CString s;
    GetDlgItemText(6034, s);
    t.nome = s.str();
    GetDlgItemText(6031, s);
    t.vao = s.str();
    t.bom = GetMenuState(::GetMenu(m_hWnd), 32778, MF_BYCOMMAND) & MF_CHECKED;
    PerfisDlg.GetDlgItemText(6071, s);
    t.titulosPerfis = s.str();
    auto entradas = [](const CDialog& d, int id) {
      std::vector<std::wstring> out;
      auto* l = static_cast<CListBox*>(d.GetDlgItem(id));
      for (int i = 0; i < l->GetCount(); ++i) {
        CString e;
        l->GetText(i, e);
        out.push_back(e.str());
      }
      return out;
    };
    t.perfis = entradas(PerfisDlg, 6070);
    t.furos = entradas(FurosDlg, 6073);
    return t;
  }
  Tela antes, depois;
};

class TercaDialogTest : public kvtest::Session {
 protected:
  TercaDialogTest() : Session({L"KvObjects18", L"KV__MaterialList18", L"GeraTerca18"}, true) {}
  // A root of the test's own: the settings, the hole list and two small catalogues.
  void SetUp() override {
    Session::SetUp();
    const wchar_t* antes = _wgetenv(L"RUVADID2010");
    formerRoot = antes ? antes : L"";
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root = fs::path(::testing::TempDir()) / (std::string("geraterca_dlg_") + info->name());
    fs::remove_all(root);
    fs::create_directories(root / "Terca");
    fs::create_directories(root / "perfis" / "listas");
    grava(root / "perfis" / "listas" / "pu.lst", "100\t40\t2\r\n150\t60\t2\r\n");
    grava(root / "perfis" / "listas" / "pz.lst", "100\t40\t2\t35\r\n200\t75\t3\t60\r\n");
    _wputenv_s(L"RUVADID2010", root.wstring().c_str());
  }
  void TearDown() override {
    _wputenv_s(L"RUVADID2010", formerRoot.c_str());
    Session::TearDown();
  }
  static void grava(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
  }
  static std::string le(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Data every check passes: a lipped channel 200 x 75 x 2 x 20, holes 60/50/40/30/61, sets
  // "T1" to "Tn" of spans 1000, 2000 ...
  static void validos(DadosTerca& d, int sets = 1) {
    d.Folga = 10;
    d.Secao = {200, 75, 2, 0, 20, 1};
    d.Furacao = {60, 50, 40, 30, 61, 1};
    d.Lista.SetNumTercas(static_cast<unsigned>(sets));
    for (int i = 0; i < sets; ++i) {
      d.Lista.Item(static_cast<unsigned long>(i)).Nome = (L"T" + std::to_wstring(i + 1)).c_str();
      d.Lista.Item(static_cast<unsigned long>(i)).Vao = 1000 * (i + 1);
    }
  }
  // Runs the dialog on the data with the scripted actions.
  INT_PTR roda(Sonda& dlg, DadosTerca& d, const std::vector<std::wstring>& acoes) {
    dlg.Dados = &d;
    script(acoes);
    return dlg.DoModal();
  }
  static bool disse(const std::wstring& texto) {
    return kved::transcript().find(texto) != std::wstring::npos;
  }
  std::wstring formerRoot;
  fs::path root;
};

TEST_F(TercaDialogTest, TheFrameRegistersTheCommandAndGivesItsResourcesBack) {
  EXPECT_TRUE(disse(L"\nCarregando GeraTerca.arx ..."));
  AcEdCommand* cmd = acedRegCmds->lookupGlobalCmd(L"GeraTerca");
  ASSERT_NE(cmd, nullptr);
  EXPECT_EQ(cmd->commandFlags(), 0);
  EXPECT_EQ(std::wstring(cmd->groupName()), L"GeraTercaCmdGroup");
  EXPECT_EQ(std::wstring(cmd->localName()), L"GeraTerca");

  // Cancel: no point asked, nothing drawn, the resources given back, terca.cfg written.
  const HINSTANCE recursos = acDocManager->currentResourceHandle();
  run(L"GeraTerca", {L"{dialog cancel}", L"0,0"});
  EXPECT_FALSE(disse(L"Indique o ponto"));
  EXPECT_TRUE(modelSpace().empty());
  EXPECT_EQ(acDocManager->currentResourceHandle(), recursos);
  EXPECT_NE(le(root / "Terca" / "terca.cfg").find("DocType=CfgFile"), std::string::npos);

  // The plug-in keeps itself locked; when the host unloads it all the same, the group goes.
  EXPECT_TRUE(acrxDynamicLinker->isApplicationLocked(L"GeraTerca18"));
  acrxDynamicLinker->unloadAllModules();
  EXPECT_EQ(acedRegCmds->lookupGlobalCmd(L"GeraTerca"), nullptr);
}

// The count of sets: 0 shows 1, 150 shows 100 with "Terca 1" to "Terca 100"; the up-down
// control lowering 5 to 3 with set 5 shown makes set 3 the one shown, whose values OK keeps.
TEST_F(TercaDialogTest, TheNumberOfSets) {
  DadosTerca d;
  validos(d);
  Sonda dlg;
  ASSERT_EQ(roda(dlg, d, {L"{dialog set 6036 0}", L"{dialog set 6036 150}", L"{dialog ok}"}), IDOK);
  EXPECT_TRUE(disse(L"{dialog set 6036 0}\n  text \"1\"")) << kvwin::toUtf8(kved::transcript());
  EXPECT_TRUE(disse(L"{dialog set 6036 150}\n  text \"100\""));
  EXPECT_EQ(d.Lista.NumTercas, 100u);
  ASSERT_EQ(dlg.antes.lista.size(), 100u);
  EXPECT_EQ(dlg.antes.lista.front(), L"Terca 1");
  EXPECT_EQ(dlg.antes.lista.back(), L"Terca 100");

  DadosTerca cinco;
  validos(cinco, 5);
  Sonda outro;
  ASSERT_EQ(
      roda(outro, cinco, {L"{dialog pick 6039 4}", L"{dialog spin 6061 down 2}", L"{dialog ok}"}),
      IDOK);
  EXPECT_EQ(cinco.Lista.NumTercas, 3u);
  EXPECT_EQ(outro.antes.tercaMostrada, 2);
  EXPECT_EQ(outro.antes.nome, L"T3");
  EXPECT_EQ(outro.antes.vao, L"3000");
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(cinco.Lista.Item(static_cast<unsigned long>(i)).Vao, 1000 * (i + 1));
}

// OK checks every set: an empty name in set 2 while set 1 is shown is told and leaves set 2
// shown and selected; the overhang's limit is A + folga + 20, only on the overhang in use.
TEST_F(TercaDialogTest, OkChecksEverySet) {
  DadosTerca d;
  validos(d, 2);
  d.Lista.Item(1).Nome = L"";
  Sonda dlg;
  EXPECT_EQ(roda(dlg, d, {L"{dialog ok}", L"{dialog cancel}"}), IDCANCEL);
  EXPECT_TRUE(disse(L"[Terca] Digite um Nome para a terca."));
  EXPECT_EQ(dlg.depois.tercaMostrada, 1);
  EXPECT_EQ(dlg.depois.vao, L"2000");

  DadosTerca b;
  validos(b);
  b.Furacao.A = 30;
  b.Folga = 10;
  Sonda beirado;
  EXPECT_EQ(roda(beirado, b,
                 {L"{dialog set 6017 1}", L"{dialog set 6018 1}", L"{dialog set 6032 60}",
                  L"{dialog ok}", L"{dialog set 6033 5}", L"{dialog set 6032 61}", L"{dialog ok}"}),
            IDOK);
  EXPECT_TRUE(disse(L"[Terca] Digite um número inteiro maior que 60."));
  EXPECT_TRUE(disse(L"refused: control 6033 is disabled"));
  EXPECT_EQ(b.Lista.Item(0).BE, 61);
  EXPECT_EQ(b.Beirado.Usar, 1);
  EXPECT_EQ(b.Beirado.Tipo, 0);
}

// The profile kinds: "Próximo >" goes round from "Perfil UU" to "Perfil [" and its picture;
// "Perfil Z Enr" wants d and takes no Af.
TEST_F(TercaDialogTest, TheProfileKinds) {
  DadosTerca d;
  validos(d);
  d.Secao.Perfil = 4;
  d.Secao.AF = 10;
  Sonda dlg;
  ASSERT_EQ(roda(dlg, d, {L"{dialog press 6021}", L"{dialog ok}"}), IDOK);
  EXPECT_EQ(d.Secao.Perfil, 0);
  EXPECT_EQ(dlg.IdBitmap, 6007);
  EXPECT_EQ(dlg.antes.perfil, 0);

  DadosTerca z;
  validos(z);
  z.Secao.D = 0;
  Sonda zdlg;
  ASSERT_EQ(roda(zdlg, z,
                 {L"{dialog pick 6024 \"Perfil Z Enr\"}", L"{dialog set 6013 5}", L"{dialog ok}",
                  L"{dialog set 6015 25}", L"{dialog ok}"}),
            IDOK);
  EXPECT_TRUE(disse(L"refused: control 6013 is disabled"));
  EXPECT_TRUE(disse(L"[Terca] Digite um número maior que 0.00."));
  EXPECT_EQ(z.Secao.Perfil, 3);
  EXPECT_EQ(z.Secao.D, 25);
  EXPECT_EQ(zdlg.IdBitmap, 6011);
}

// Files: "&Salvar" with no name asks for one; the file opened again shows the same values, the
// same sag-rod lines and the same B.O.M. mark. A cancelled or failed opening changes nothing,
// and a failing check writes nothing.
TEST_F(TercaDialogTest, SavingAndOpening) {
  const std::wstring arquivo = (root / "tercas.kvi").wstring();
  DadosTerca d;
  validos(d, 3);
  d.Furacao.LinhasCorrentes = 3;
  Sonda dlg;
  ASSERT_EQ(roda(dlg, d,
                 {L"{dialog menu 32778}", L"{dialog set 6034 Cumeeira}", L"{dialog menu 32773}",
                  L"{file " + arquivo + L"}", L"{dialog ok}"}),
            IDOK);
  EXPECT_TRUE(disse(L"Save As"));
  ASSERT_TRUE(fs::exists(arquivo));
  EXPECT_EQ(std::wstring(d.NomeArquivo), arquivo);

  DadosTerca lido;
  Sonda aberto;
  ASSERT_EQ(
      roda(aberto, lido, {L"{dialog menu 32772}", L"{file " + arquivo + L"}", L"{dialog ok}"}),
      IDOK);
  EXPECT_EQ(lido.Lista.NumTercas, 3u);
  EXPECT_EQ(std::wstring(lido.Lista.Item(0).Nome), L"Cumeeira");
  EXPECT_EQ(lido.Lista.Item(2).Vao, 3000);
  EXPECT_EQ(lido.Secao.H, 200);
  EXPECT_EQ(lido.UsarBOM, 1);
  EXPECT_EQ(aberto.antes.linhas, 2);
  EXPECT_TRUE(aberto.antes.bom);
  EXPECT_EQ(aberto.antes.nome, L"Cumeeira");

  // Cancelled, and a file of another program: the three sets stay on screen and in the data.
  grava(root / "outro.kvi", "[Header]\r\nAppId=Outro\r\nDocType=DataFile\r\n\r\n");
  Sonda denovo;
  ASSERT_EQ(roda(denovo, lido,
                 {L"{dialog menu 32772}", L"{file}", L"{dialog menu 32772}",
                  L"{file " + (root / "outro.kvi").wstring() + L"}", L"{dialog ok}"}),
            IDOK);
  EXPECT_TRUE(disse(L"[kvhost] Não foi possível carregar arquivo de terças."));
  EXPECT_EQ(lido.Lista.NumTercas, 3u);
  EXPECT_EQ(std::wstring(lido.Lista.Item(0).Nome), L"Cumeeira");
  EXPECT_EQ(std::wstring(lido.NomeArquivo), arquivo);
  EXPECT_EQ(denovo.antes.lista.size(), 3u);
  EXPECT_EQ(denovo.antes.nome, L"Cumeeira");

  // A failing check: told, nothing written, the dialog still open.
  const std::wstring outroArquivo = (root / "falha.kvi").wstring();
  DadosTerca falha;
  validos(falha);
  falha.NomeArquivo = outroArquivo.c_str();
  Sonda f;
  EXPECT_EQ(roda(f, falha, {L"{dialog set 6011 0}", L"{dialog menu 32773}", L"{dialog cancel}"}),
            IDCANCEL);
  EXPECT_TRUE(disse(L"[Terca] Digite um número maior que 0.00."));
  EXPECT_FALSE(fs::exists(outroArquivo));
}

// The settings: "Limitar" with 999 is told and stays open; the close box with 999 keeps the last
// valid length; a child style is not offered; a style chosen and Cancel: nothing drawn, but
// terca.cfg holds the style.
TEST_F(TercaDialogTest, TheSettingsDialog) {
  for (const wchar_t* nome : {L"COTAS", L"COTAS$7"}) {
    AcDbDimStyleTable* t = nullptr;
    ASSERT_EQ(db->getDimStyleTable(t, AcDb::kForWrite), Acad::eOk);
    auto* rec = new AcDbDimStyleTableRecord();
    rec->setName(nome);
    t->add(rec);
    rec->close();
    t->close();
  }
  run(L"GeraTerca", {L"{dialog menu 32777}", L"{dialog in 6012 pick 6062 \"COTAS$7\"}",
                     L"{dialog in 6012 pick 6062 \"COTAS\"}", L"{dialog in 6012 set 6066 1}",
                     L"{dialog in 6012 set 6067 999}", L"{dialog in 6012 ok}",
                     L"{dialog in \"Config Terca\" set 6067 998}", L"{dialog in 6012 close}",
                     L"{dialog in 6012 ok}", L"{dialog cancel}", L"0,0"});
  EXPECT_TRUE(disse(L"refused: no entry COTAS$7"));
  EXPECT_TRUE(disse(L"[Config Terca ] Digite um número maior ou iqual a 1000.00."));
  EXPECT_TRUE(disse(L"{dialog in \"Config Terca\" set 6067 998}\n  text \"998\""));
  EXPECT_TRUE(disse(L"refused: dialog 6012 is hidden"));
  EXPECT_FALSE(disse(L"Indique o ponto"));
  EXPECT_TRUE(modelSpace().empty());
  const std::string cfg = le(root / "Terca" / "terca.cfg");
  EXPECT_NE(cfg.find("DimStyle=COTAS\r\n"), std::string::npos) << cfg;
  EXPECT_NE(cfg.find("HorScaleType=1\r\n"), std::string::npos) << cfg;
  EXPECT_NE(cfg.find("HorScale=4000.\r\n"), std::string::npos) << cfg;
}

// The hole list: an added pattern is appended and written, the same one again is told, one that
// fails the pattern's checks is not added; a line of four fields is not taken; removing the only
// entry empties the file.
TEST_F(TercaDialogTest, TheHoleFavourites) {
  const fs::path lista = root / "Terca" / "Furacao.lst";
  grava(lista, "30\t40\t50\t60\t70\n");
  DadosTerca d;
  validos(d);
  d.Furacao = {30, 40, 50, 7, 70, 1};
  Sonda dlg;
  ASSERT_EQ(roda(dlg, d,
                 {L"{dialog menu 32780}", L"{dialog in 6038 press Adicionar}",
                  L"{dialog set 6051 60}", L"{dialog in \"Favoritos - Furação\" press 6072}",
                  L"{dialog set 6050 7}", L"{dialog in 6038 press Adicionar}", L"{dialog ok}",
                  L"{dialog set 6050 70}", L"{dialog ok}"}),
            IDOK);
  EXPECT_TRUE(disse(L"[kvhost] Este dado já se encontra na lista."));
  EXPECT_TRUE(disse(L"[Terca] Digite um número maior que 22.00."));
  const std::string duas = le(lista);
  EXPECT_TRUE(duas == "30\t40\t50\t60\t70\r\n30\t40\t50\t7\t70\r\n" ||
              duas == "30\t40\t50\t60\t70\n30\t40\t50\t7\t70\n")
      << duas;
  EXPECT_EQ(dlg.antes.furos,
            (std::vector<std::wstring>{L"30\t40\t50\t60\t70", L"30\t40\t50\t7\t70"}));

  // Four fields: nothing taken; five: the pattern; the only entry removed: an empty file.
  grava(lista, "1\t2\t3\t4\n");
  DadosTerca q;
  validos(q);
  Sonda quatro;
  ASSERT_EQ(roda(quatro, q,
                 {L"{dialog menu 32780}", L"{dialog in 6038 press Selecionar}",
                  L"{dialog in 6038 pick 6073 0 double}", L"{dialog in 6038 press Remover}",
                  L"{dialog in 6038 press Remover}", L"{dialog ok}"}),
            IDOK);
  EXPECT_TRUE(disse(L"[kvhost] Seleção Inválida"));
  EXPECT_EQ(q.Furacao.A, 60);
  EXPECT_EQ(q.Furacao.G, 61);
  EXPECT_TRUE(fs::exists(lista));
  EXPECT_EQ(le(lista), "");
}

// The profile list follows the kind: "Perfil Z Enr" lists pz.lst under "h\tb\tt\tb"; a size
// chosen sets h, b and t and keeps d.
TEST_F(TercaDialogTest, TheProfileFavourites) {
  DadosTerca d;
  validos(d);
  d.Secao.Perfil = 0;
  Sonda dlg;
  ASSERT_EQ(roda(dlg, d,
                 {L"{dialog menu 32779}", L"{dialog in 6013 pick 6070 1}",
                  L"{dialog in 6013 press Selecionar}", L"{dialog pick 6024 3}",
                  L"{dialog in \"Favoritos - Perfis\" pick 6070 1 double}", L"{dialog ok}"}),
            IDOK);
  EXPECT_EQ(dlg.antes.titulosPerfis, L"h\tb\tt\tb");
  EXPECT_EQ(dlg.antes.perfis, (std::vector<std::wstring>{L"100\t40\t2\t35", L"200\t75\t3\t60"}));
  EXPECT_EQ(d.Secao.Perfil, 3);
  EXPECT_EQ(d.Secao.H, 200);
  EXPECT_EQ(d.Secao.B, 75);
  EXPECT_EQ(d.Secao.T, 3);
  EXPECT_EQ(d.Secao.D, 20);

  // With no catalogue for the kind, the list keeps what it showed.
  DadosTerca uu;
  validos(uu);
  uu.Secao.Perfil = 3;
  Sonda sem;
  ASSERT_EQ(roda(sem, uu, {L"{dialog press 6021}", L"{dialog set 6013 10}", L"{dialog ok}"}), IDOK);
  EXPECT_EQ(sem.antes.titulosPerfis, L"h\tb\tt\tb");
  EXPECT_EQ(sem.antes.perfis.size(), 2u);
}

// The command: three sets (h 200, DIMSCALE 1) each start 190 below the last one's lowest
// dimension row; B.O.M. with the list dialog cancelled draws and makes no list.
TEST_F(TercaDialogTest, TheCommandDrawsEverySet) {
  const std::wstring arquivo = (root / "tres.kvi").wstring();
  DadosTerca d;
  validos(d, 3);
  d.Secao = {200, 75, 2, 0, 20, 0};
  d.UsarBOM = 1;
  ASSERT_EQ(d.Salva(arquivo.c_str()), 1);
  run(L"GeraTerca", {L"{dialog menu 32772}", L"{file " + arquivo + L"}", L"{dialog ok}", L"0,0",
                     L"{dialog cancel}"});
  EXPECT_TRUE(disse(L"Indique o ponto de insercao"));
  EXPECT_TRUE(modelSpace(KvMaterialList::desc()).empty());
  std::vector<double> inicios;
  for (const AcDbObjectId& id : modelSpace(KvObject::desc())) {
    KvObject* o = nullptr;
    ASSERT_EQ(acdbOpenObject(o, id, AcDb::kForRead), Acad::eOk);
    if (o->ObjectType() == KvObject::ObjetoVista) {
      AcGePoint3d p;
      o->StartPoint(p);
      inicios.push_back(p.y);
    }
    o->close();
  }
  ASSERT_EQ(inicios.size(), 3u);
  std::vector<double> linhas;  // the heights of the rows under the elevations
  for (const AcDbObjectId& id : modelSpace(AcDbAlignedDimension::desc())) {
    AcDbAlignedDimension* dim = nullptr;
    ASSERT_EQ(acdbOpenObject(dim, id, AcDb::kForRead), Acad::eOk);
    if (std::abs(dim->dimLinePoint().x) < 1e-6) linhas.push_back(dim->dimLinePoint().y);
    dim->close();
  }
  for (int i = 1; i < 3; ++i) {
    double fundo = inicios[i - 1];
    for (double y : linhas)
      if (y < inicios[i - 1] && y > inicios[i]) fundo = std::min(fundo, y);
    EXPECT_NEAR(inicios[i], fundo - 190, 1e-9) << i;
  }
}

}  // namespace
