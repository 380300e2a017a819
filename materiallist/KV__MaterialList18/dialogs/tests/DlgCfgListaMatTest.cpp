// The list layout dialog played by the scripted user: the refusals of OK, the column moves
// that wrap, widths and their minimum, mandatory columns, properties mode and the preview.
#include <gtest/gtest.h>

#include <cmath>

#include "DialogsFixture.h"
#include "KV__MaterialList18/dialogs/DlgCfgListaMat.h"
#include "db/AcDbSymbolTable.h"
#include "ed/HostDialogs.h"

namespace {

// The dialog with its layout at hand, and a key press that reaches a command whatever the
// state of its button.
class Layout : public DlgCfgListaMat {
 public:
  ConfigListaMat& layout() { return m_config; }
  // The default of -1 sends no key, so tests that leave it alone get the plain dialog.
  int teclaEm = -1;  // the line selected before the key

 protected:
  // The base call comes first because it sets up the list in which the line is selected.
  // SendMessage returns only after the command is handled, so the toggle is over before the dialog
  // reads its first scripted line.
  BOOL OnInitDialog() override {
    DlgCfgListaMat::OnInitDialog();
    if (teclaEm >= 0) {
      m_lista.SetItemState(teclaEm, LVIS_SELECTED, LVIS_SELECTED);
      SendMessage(WM_COMMAND, MAKEWPARAM(32800, 0), 0);
    }
    return TRUE;
  }
};

class DlgCfgListaMatTest : public DialogsTest {
 protected:
  std::vector<std::wstring> titles(Layout& dlg) {
    std::vector<std::wstring> out;
    for (const KvDescItem& d : dlg.layout().m_itens) out.push_back(d.m_titulo);
    return out;
  }
  bool says(const std::wstring& text) {
    return kved::transcript().find(text) != std::wstring::npos;
  }
  // Counts the lists in model space. Entities that do not open are skipped, and each opened one is
  // closed again before the next step.
  int listas() {
    AcDbBlockTableRecord* ms = nullptr;
    EXPECT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead), Acad::eOk);
    AcDbBlockTableRecordIterator* it = nullptr;
    ms->newIterator(it);
    int n = 0;
    for (; !it->done(); it->step()) {
      AcDbEntity* e = nullptr;
      if (it->getEntity(e, AcDb::kForRead) != Acad::eOk) continue;
      n += KvMaterialList::cast(e) ? 1 : 0;
      e->close();
    }
    delete it;
    ms->close();
    return n;
  }
};

TEST_F(DlgCfgListaMatTest, ProfileAndDimensionsBothOffAreRefused) {
  ConfigListaMat c;
  c.m_itens[3].m_mostra = 0;  // PERFIL
  c.m_itens[4].m_mostra = 0;  // DIMENSÕES
  // The message must quote the title held in the layout, so a renamed column appears as SECAO.
  std::wcscpy(c.m_itens[3].m_titulo, L"SECAO");
  Layout dlg;
  dlg.modoPropriedades = 1;
  dlg.setConfig(c);
  script({L"{dialog ok}", L"{dialog pick 1020 3}", L"{dialog press 32800}", L"{dialog ok}"});
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_TRUE(says(L"Pelo menos um dos campos [ SECAO DIMENSÕES ]\nDeve estar ligado."))
      << kved::transcript();
  ConfigListaMat out;
  dlg.Config(out);
  EXPECT_EQ(out.m_itens[3].m_mostra, 1);
  EXPECT_EQ(out.m_perfilComDimensoes, 0);
}

TEST_F(DlgCfgListaMatTest, MovesWrapAtTheEnds) {
  struct Case {
    const wchar_t* line;
    const wchar_t* press;
    const wchar_t *first, *last;
  } cases[] = {{L"0", L"1021", L"ITEM", L"LINHA"},  // the first goes to the end
               {L"10", L"1022", L"OBSERVAÇÕES", L"ÁREA DE PINTURA"},
               {L"2", L"1021", L"LINHA", L"OBSERVAÇÕES"}};
  for (const Case& k : cases) {
    Layout dlg;
    dlg.modoPropriedades = 1;
    ConfigListaMat c;
    dlg.setConfig(c);
    script({std::wstring(L"{dialog pick 1020 ") + k.line + L"}",
            std::wstring(L"{dialog press ") + k.press + L"}", L"{dialog ok}"});
    EXPECT_EQ(dlg.DoModal(), IDOK);
    std::vector<std::wstring> t = titles(dlg);
    EXPECT_EQ(t.front(), k.first) << k.line << " " << k.press;
    EXPECT_EQ(t.back(), k.last) << k.line << " " << k.press;
    EXPECT_EQ(dlg.layout().m_itens[0].m_tipo == 1, t.front() == L"LINHA");  // codes travel
  }
  // With no line picked, the move only prints its message and the dialog stays open for the OK.
  Layout none;
  none.modoPropriedades = 1;
  script({L"{dialog press 1021}", L"{dialog ok}"});
  none.DoModal();
  EXPECT_TRUE(says(L"Selecione um item para ser movido."));
}

TEST_F(DlgCfgListaMatTest, WidthsAndFactorAreChecked) {
  Layout dlg;
  dlg.modoPropriedades = 1;
  ConfigListaMat c;
  // The factor is checked only while this is 0, so it has to be off for the refusal to appear.
  c.m_usaEscalaCota = 0;
  dlg.setConfig(c);
  // Of the four OKs, the first is refused for width 1, the second accepts 500 and the third is
  // refused for factor 0. The last one passes with the factor still at 0, because setting 1029 to
  // 1 turns m_usaEscalaCota on.
  script({L"{dialog pick 1020 1}", L"{dialog press 32798}", L"{dialog set 1036 1}", L"{dialog ok}",
          L"{dialog set 1036 500}", L"{dialog ok}", L"{dialog set 1030 0}", L"{dialog ok}",
          L"{dialog set 1029 1}", L"{dialog ok}"});
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_TRUE(says(L"Tamanho deve ser maior que Tamanho Minimo.")) << kved::transcript();
  EXPECT_TRUE(says(L"Fator de Escala deve ser maior que 0."));
  EXPECT_EQ(dlg.layout().m_itens[1].m_largura, 500);
  EXPECT_EQ(dlg.layout().m_usaEscalaCota, 1);
}

// Of the 50 letters typed, 39 are kept. The width follows from the shortened title: TamCampo(3)
// rounded to the nearest whole number, so 81.5 would give 82.
TEST_F(DlgCfgListaMatTest, RenamingSetsTheTitleAndItsMinimumWidth) {
  Layout dlg;
  dlg.modoPropriedades = 1;
  ConfigListaMat c;
  dlg.setConfig(c);
  const std::wstring longo(50, L'W');
  script({L"{dialog pick 1020 3}", L"{dialog press 32797}", L"{dialog edit 1020 3 " + longo + L"}",
          L"{dialog ok}"});
  EXPECT_EQ(dlg.DoModal(), IDOK);
  const KvDescItem& d = dlg.layout().m_itens[3];
  EXPECT_EQ(std::wstring(d.m_titulo), std::wstring(39, L'W'));
  EXPECT_EQ(d.m_largura, std::floor(dlg.layout().TamCampo(3) + 0.5));
}

TEST_F(DlgCfgListaMatTest, MandatoryColumnsStayOn) {
  // ITEM: the button is disabled once the line is clicked, the menu item grayed, and a key
  // that reaches the command changes nothing; PERFIL may go off.
  struct Case {
    int line;
    int shown;
  } cases[] = {{1, 1}, {2, 1}, {4, 1}, {3, 0}, {0, 0}};
  for (const Case& k : cases) {
    Layout dlg;
    dlg.modoPropriedades = 1;
    ConfigListaMat c;
    dlg.setConfig(c);
    dlg.teclaEm = k.line;
    script({L"{dialog ok}"});
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.layout().m_itens[k.line].m_mostra, k.shown) << k.line;
  }
  Layout dlg;
  dlg.modoPropriedades = 1;
  script({L"{dialog pick 1020 1}", L"{dialog press 32800}", L"{dialog pick 1020 1 right}",
          L"{popup 32800}", L"{dialog ok}"});
  dlg.DoModal();
  EXPECT_TRUE(says(L"control 32800 is disabled")) << kved::transcript();
  EXPECT_TRUE(says(L"32800 Coluna On/Off")) << kved::transcript();  // the menu was shown
  EXPECT_EQ(dlg.layout().m_itens[1].m_mostra, 1);
}

// The order of the cases matters: the properties run comes first and must leave QUANTIDADE in the
// stored configuration, while the second run stores QTD, which a later Load would find.
TEST_F(DlgCfgListaMatTest, PropertiesModeWritesNoConfigurationAndHasNoPreview) {
  struct Case {
    int propriedades;
    int salvo;
  } cases[] = {{1, 0}, {0, 1}};
  for (const Case& k : cases) {
    Layout dlg;
    dlg.modoPropriedades = k.propriedades;
    ConfigListaMat c;
    std::wcscpy(c.m_itens[2].m_titulo, L"QTD");
    // Without properties mode the dialog is given no layout, so the new title reaches it only
    // through the scripted edit.
    if (k.propriedades) dlg.setConfig(c);
    script({k.propriedades ? L"{dialog press 1037}" : L"{dialog pick 1020 0}",
            L"{dialog pick 1020 2}", L"{dialog edit 1020 2 QTD}", L"{dialog ok}"});
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(says(L"control 1037 is disabled"), k.propriedades == 1) << kved::transcript();
    ConfigListaMat lido;
    EXPECT_EQ(lido.Load(), 1) << k.propriedades;
    EXPECT_EQ(std::wstring(lido.m_itens[2].m_titulo), k.salvo ? L"QTD" : L"QUANTIDADE")
        << k.propriedades;
  }
}

// Properties mode stays off here because it disables 1037. The point places the sample, the escape
// ends the preview, and the dialog is then back to take the OK.
TEST_F(DlgCfgListaMatTest, ThePreviewPlacesASampleAndTakesItAway) {
  Layout dlg;
  script({L"{dialog press 1037}", L"10,20", L"{esc}", L"{dialog ok}"});
  EXPECT_EQ(dlg.DoModal(), IDOK) << kved::transcript();
  EXPECT_TRUE(says(L"Ponto de insercao: ")) << kved::transcript();
  EXPECT_TRUE(says(L"Pressione ESC para sair:"));
  EXPECT_EQ(listas(), 0);
}

// The text style dialog as OK leaves it: the height edit's text and state.
class TextStyle : public DlgTextStyle {
 public:
  CString alturaVista;
  bool editavel = false;

 protected:
  // The controls are read before the base call, since the window no longer exists once DoModal has
  // returned.
  void OnOK() override {
    GetDlgItemText(1001, alturaVista);
    editavel = GetDlgItem(1001)->IsWindowEnabled() != FALSE;
    DlgTextStyle::OnOK();
  }
};

// Picking Standard after FIXO brings back 2.50, so the height passed in must survive while the
// fixed 5.00 is on display.
TEST_F(DlgCfgListaMatTest, AStyleWithAFixedHeightShowsItGreyed) {
  AcDbObjectId fixo = addStyle(L"FIXO", 1.0);
  AcDbTextStyleTableRecord* r = nullptr;
  ASSERT_EQ(acdbOpenObject(r, fixo, AcDb::kForWrite), Acad::eOk);
  // A text size other than zero is what makes the height fixed. The record is closed before the
  // dialog runs, as one open for write cannot be opened again for reading.
  r->setTextSize(5);
  r->close();
  struct Case {
    const wchar_t *preset, *pick;
    const wchar_t *estilo, *altura;
    bool editavel;
  } cases[] = {{L"Standard", L"FIXO", L"FIXO", L"5.00", false},
               {L"FIXO", L"Standard", L"Standard", L"2.50", true},
               {L"FALTA", nullptr, L"FIXO", L"5.00", false}};  // the first of the list
  for (const Case& k : cases) {
    TextStyle dlg;
    dlg.estilo = k.preset;
    dlg.altura = L"2.50";
    std::vector<std::wstring> lines;
    if (k.pick) lines.push_back(std::wstring(L"{dialog pick 1031 \"") + k.pick + L"\"}");
    lines.push_back(L"{dialog ok}");
    // The lines are in a vector, which script does not take, so its steps are repeated here. The
    // transcript is not cleared, but nothing below reads it.
    kved::resetDialogSession();
    kved::clearInput();
    for (const std::wstring& l : lines) kved::pushInput(l.c_str());
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(std::wstring(dlg.estilo), k.estilo) << k.preset;
    EXPECT_EQ(std::wstring(dlg.alturaVista), k.altura) << k.preset;
    EXPECT_EQ(dlg.editavel, k.editavel) << k.preset;
  }
}

// The layout dialog with what its border colour button showed when it opened.
class Bordas : public Layout {
 public:
  COLORREF centro = 0, canto = 0;

 protected:
  // Invalidate and UpdateWindow force the button to paint at once; otherwise GetPixel could read a
  // surface not yet drawn. The first point, halfway across and a third of the way down, lies off
  // both diagonals, so a cross does not hide the fill there, while the corner pixel is where the
  // cross shows.
  BOOL OnInitDialog() override {
    Layout::OnInitDialog();
    CWnd* b = GetDlgItem(1038);
    b->Invalidate();
    b->UpdateWindow();
    RECT r{};
    b->GetClientRect(&r);
    HDC dc = ::GetDC(b->m_hWnd);
    centro = GetPixel(dc, r.right / 2, r.bottom / 3);
    canto = GetPixel(dc, 0, 0);
    ::ReleaseDC(b->m_hWnd, dc);
    return TRUE;
  }
};

// Colour 1 is shown as itself, while 256 and 0 both appear as colour 8 with a cross. A black
// corner pixel stands for the cross, so it must be absent for colour 1.
TEST_F(DlgCfgListaMatTest, TheBorderColourButtonShowsTheColour) {
  struct Case {
    int cor;
    int mostrada;
    bool cruz;
  } cases[] = {{1, 1, false}, {256, 8, true}, {0, 8, true}};
  for (const Case& k : cases) {
    Bordas dlg;
    dlg.modoPropriedades = 1;
    ConfigListaMat c;
    c.m_corBorda = static_cast<Adesk::UInt16>(k.cor);
    dlg.setConfig(c);
    script({L"{dialog ok}"});
    dlg.DoModal();
    EXPECT_EQ(dlg.centro, static_cast<COLORREF>(acedGetRGB(k.mostrada))) << k.cor;
    EXPECT_EQ(dlg.canto == RGB(0, 0, 0), k.cruz) << k.cor;
  }
}

}  // namespace
