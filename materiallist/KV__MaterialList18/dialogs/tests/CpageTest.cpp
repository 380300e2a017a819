// The row page and the section calculator played by the scripted user: totals as the user
// types, the checks of OK in assembly mode, the message kept for the next opening, and the
// weights and painting areas of the twelve shapes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DialogsFixture.h"
#include "KV__MaterialList18/dialogs/Cpage.h"

namespace {

using CpageTest = DialogsTest;

bool says(const std::wstring& text) { return kved::transcript().find(text) != std::wstring::npos; }

// Even the quantity is emptied, and OK still accepts the row outside assembly mode; the item comes
// from the mark.
TEST_F(CpageTest, APlainRowWithEveryFieldEmptyIsAccepted) {
  Cpage1 page;
  page.m_modoConjunto = 0;
  page.m_marcaId = marca(L"P1");
  script({L"{dialog set 1080 \"\"}", L"{dialog ok}"});
  EXPECT_EQ(page.DoModal(), IDOK);
  EXPECT_TRUE(says(L"\"Adicionar a lista\"")) << kved::transcript();
  EXPECT_EQ(std::wstring(page.m_item), L"P1");
}

TEST_F(CpageTest, TheItemIsTheMarksTextWhateverKindsTheLayoutHas) {
  // The item column given a kind the list does not know: the row still takes its mark's text.
  ConfigListaMat layout;
  for (KvDescItem& d : layout.m_itens)
    if (d.m_tipo == 2) d.m_tipo = 999;
  Cpage1 page;
  page.m_modoConjunto = 0;
  page.m_listaId = addList(layout);
  page.m_marcaId = marca(L"P9");
  script({L"{dialog set 1080 2}", L"{dialog ok}"});
  EXPECT_EQ(page.DoModal(), IDOK);
  EXPECT_EQ(std::wstring(page.m_item), L"P9");
}

// The total must come out the same whichever of the two factors is typed last. 3 times 2.5 is
// shown with two decimals as 7.50, while 2 times 4 is whole and shown as 8.
TEST_F(CpageTest, TheTotalFollowsQuantityAndUnitWeight) {
  struct Case {
    const wchar_t *first, *second;  // ids typed in this order
    const wchar_t *qty, *unit, *total;
  } cases[] = {{L"1080", L"1090", L"3", L"2.5", L"7.50"},
               {L"1090", L"1080", L"3", L"2.5", L"7.50"},
               {L"1080", L"1090", L"2", L"4", L"8"},
               {L"1090", L"1080", L"2", L"4", L"8"}};
  for (const Case& k : cases) {
    Cpage1 page;
    page.m_modoConjunto = 0;
    // Looks the value up by control id, so that each case can type its two fields in either order.
    auto value = [&](const wchar_t* id) { return std::wstring(id) == L"1080" ? k.qty : k.unit; };
    script({std::wstring(L"{dialog set ") + k.first + L" " + value(k.first) + L"}",
            std::wstring(L"{dialog set ") + k.second + L" " + value(k.second) + L"}",
            L"{dialog ok}"});
    EXPECT_EQ(page.DoModal(), IDOK);
    EXPECT_EQ(std::wstring(page.m_pesoTotal), k.total) << k.first << " " << k.qty;
  }
}

TEST_F(CpageTest, AssemblyModeChecksInOrderAndRepeatsTheLastRefusalOnce) {
  ConfigListaMat layout;
  AcDbObjectId lista = addList(layout);
  Cpage1 page;
  page.m_listaId = lista;
  page.m_marcaId = marca(L"N1");
  // The first OK is refused because no assembly is chosen. With V1 and a quantity given, the
  // second gets as far as the missing dimensions, and then the page is cancelled.
  script({L"{dialog ok}", L"{dialog pick 1073 \"V1\"}", L"{dialog set 1080 2}", L"{dialog ok}",
          L"{dialog cancel}"});
  EXPECT_EQ(page.DoModal(), IDCANCEL);
  const std::wstring t = kved::transcript();
  const auto first = t.find(L"Selecione um conjunto.");
  // Stops the test here if the first message is missing, because the next search starts from its
  // position and proves the order.
  ASSERT_NE(first, std::wstring::npos) << t;
  EXPECT_NE(t.find(L"Verifique dimensões.", first), std::wstring::npos) << t;
  EXPECT_EQ(std::wstring(page.m_nomeConjunto), L"V1");
  EXPECT_EQ(page.m_msgPendente, 32822);

  // Opened again, the page says it once more and keeps the values.
  script({L"{dialog cancel}"});
  // The same page object is opened again: its pending message is shown and then cleared, which is
  // why the third opening below says nothing.
  page.DoModal();
  EXPECT_TRUE(says(L"Verifique dimensões.")) << kved::transcript();
  EXPECT_EQ(page.m_msgPendente, 0);
  script({L"{dialog cancel}"});
  page.DoModal();
  EXPECT_FALSE(says(L"Verifique dimensões."));
}

TEST_F(CpageTest, AHiddenPaintingAreaIsDisabledAndThenRefused) {
  ConfigListaMat layout;
  layout.m_itens[9].m_mostra = 0;  // ÁREA DE PINTURA
  AcDbObjectId lista = addList(layout);
  Cpage1 page;
  page.m_listaId = lista;
  // The other fields are filled in, so that the painting area is all that is left for OK to
  // refuse. The value for control 1092 does not get in, because hiding the column disabled its
  // edit.
  script({L"{dialog pick 1073 \"V1\"}", L"{dialog set 1080 2}", L"{dialog set 1087 50x3}",
          L"{dialog set 1089 1000}", L"{dialog set 1090 2.5}", L"{dialog set 1092 1}",
          L"{dialog ok}", L"{dialog cancel}"});
  page.DoModal();
  const std::wstring t = kved::transcript();
  EXPECT_NE(t.find(L"control 1092 is disabled"), std::wstring::npos) << t;
  EXPECT_NE(t.find(L"Verifique área de pintura."), std::wstring::npos) << t;
}

TEST_F(CpageTest, TypingStopsAtTheFieldWidths) {
  ConfigListaMat layout;
  layout.m_itens[3].m_larguraChars = 5;  // PERFIL
  for (KvDescItem& d : layout.m_itens)
    if (d.m_tipo == 11) d.m_larguraChars = 80;
  AcDbObjectId lista = addList(layout);
  Cpage1 page;
  page.m_modoConjunto = 0;
  page.m_listaId = lista;
  page.m_marcaId = marca(L"MARCA-COM-MAIS-DE-15");
  // Longer than any limit met here: the layout allows 80 characters for this field, yet 39 are
  // kept.
  const std::wstring longText(60, L'o');
  script({L"{dialog set 1086 W200x15}", L"{dialog set 1093 " + longText + L"}", L"{dialog ok}"});
  EXPECT_EQ(page.DoModal(), IDOK);
  // The mark's text is cut after 15 characters, although it was not typed.
  EXPECT_EQ(std::wstring(page.m_item), L"MARCA-COM-MAIS-");
  // The width of 5 set in the layout cuts W200x15 to W200x.
  EXPECT_EQ(std::wstring(page.m_perfil), L"W200x");
  EXPECT_EQ(std::wstring(page.m_observacoes), std::wstring(39, L'o'));
}

// The calculator with what its shape list and picture held when it opened.
class Pictures : public Cpage2 {
 public:
  // Starts at -1, so that a dialog that never opened cannot be taken for one with an empty image
  // list.
  int images = -1;
  bool picture = false;

 protected:
  // The controls exist only while the dialog is open, so they are looked at here, after the base
  // class has set them up.
  BOOL OnInitDialog() override {
    Cpage2::OnInitDialog();
    images = ImageList_GetImageCount(
        static_cast<CListCtrl*>(GetDlgItem(1061))->GetImageList(LVSIL_NORMAL));
    picture = static_cast<CStatic*>(GetDlgItem(1096))->GetBitmap() != nullptr;
    return TRUE;
  }
};

// The width of an icon, 0 for none.
int iconWidth(HICON icon) {
  BITMAP b{};
  return icon && GetObjectW(icon, sizeof b, &b) ? b.bmWidth : 0;
}

// A dialog that notes the large icon it had when it opened.
template <class Page>
class WithIcon : public Page {
 public:
  HICON big = nullptr;

 protected:
  BOOL OnInitDialog() override {
    Page::OnInitDialog();
    // The this-> is needed because the base class depends on the template parameter. The icon is
    // read now, since the window is gone once DoModal returns.
    big = this->GetIcon(TRUE);
    return TRUE;
  }
};

TEST_F(CpageTest, BothPagesAreMadeByTheirClassAndShowTheListIcon) {
  // CreateObject answers a new object that the caller must delete, hence the unique_ptr.
  std::unique_ptr<CObject> made(RUNTIME_CLASS(Cpage1)->CreateObject());
  auto* page = dynamic_cast<Cpage1*>(made.get());
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CDialog)));
  EXPECT_EQ(made->GetRuntimeClass(), RUNTIME_CLASS(Cpage1));
  page->m_modoConjunto = 0;
  page->m_marcaId = marca(L"P7");
  script({L"{dialog ok}"});
  EXPECT_EQ(page->DoModal(), IDOK);
  EXPECT_EQ(std::wstring(page->m_item), L"P7");
  std::unique_ptr<CObject> calc(RUNTIME_CLASS(Cpage2)->CreateObject());
  EXPECT_NE(dynamic_cast<Cpage2*>(calc.get()), nullptr);

  LPCWSTR icon = MAKEINTRESOURCEW(220);
  const int width = iconWidth(LoadIconW(AfxFindResourceHandle(icon, RT_ICON), icon));
  // Without this check a missing icon would give 0 on both sides, and the comparisons at the end
  // would pass for nothing.
  ASSERT_GT(width, 0);
  WithIcon<Cpage1> row;
  row.m_modoConjunto = 0;
  WithIcon<Cpage2> calculator;
  script({L"{dialog cancel}"});
  row.DoModal();
  script({L"{dialog cancel}"});
  calculator.DoModal();
  EXPECT_EQ(iconWidth(row.big), width);
  EXPECT_EQ(iconWidth(calculator.big), width);
}

// Starting from shape 0, the arrows stop at the ends: 20 steps down end at 11, and one step up
// stays at 0. Five down and two up give 3.
TEST_F(CpageTest, TheCalculatorsArrowsStepTheShapeWithinItsTwelve) {
  // D (1100) takes a value only for the shapes that use it: the shape was shown, too.
  struct Case {
    std::vector<std::wstring> keys;
    int forma;
    const wchar_t* d;
  } cases[] = {{{L"down"}, 1, L""},
               {{L"down 3"}, 3, L"20"},
               {{L"down 20"}, 11, L"20"},
               {{L"up"}, 0, L""},
               {{L"down 5", L"up 2"}, 3, L"20"}};
  for (const Case& k : cases) {
    std::vector<std::wstring> lines;
    for (const std::wstring& key : k.keys) lines.push_back(L"{dialog key 1061 " + key + L"}");
    lines.push_back(L"{dialog set 1100 20}");
    lines.push_back(L"{dialog ok}");
    // Each case opens a calculator of its own, so the session, the waiting input and the
    // transcript of the case before are cleared first.
    kved::resetDialogSession();
    kved::clearInput();
    kved::clearTranscript();
    for (const std::wstring& l : lines) kved::pushInput(l.c_str());
    Cpage2 calc;
    EXPECT_EQ(calc.DoModal(), IDOK);
    EXPECT_EQ(calc.m_forma, k.forma) << k.keys.back();
    EXPECT_EQ(std::wstring(calc.m_d), k.d) << k.keys.back();
  }
}

TEST_F(CpageTest, TheCalculatorShowsItsTwelveShapes) {
  Pictures calc;
  script({L"{dialog cancel}"});
  calc.DoModal();
  EXPECT_EQ(calc.images, 12);
  EXPECT_TRUE(calc.picture);
}

TEST(Cpage2Secao, TheTwelveShapes) {
  // The expected values are written as sums so that each part can be followed. With 100, 50 and 3,
  // 94 is 100 - 2 * 3 and 47 is 50 - 3, so shape 0 gives 282 + 282 = 564 and 200 + 200 - 6 = 394.
  struct Case {
    int forma;
    double a, p, f;
  } cases[] = {// H = 100, B = 50, t = 3, D = 20
               {0, 3 * 94 + 6 * 47, 200 + 200 - 6, 1},
               {1, 3 * 94 + 6 * 47, 394, 2},
               {2, 3 * 94 + 6 * 47, 394, 2},
               {3, 6 * 17 + 6 * 94 + 3 * 44, 400 + 80 + 100 - 18, 1},
               {4, 6 * 17 + 3 * 94 + 6 * 44, 200 + 80 + 200 - 18, 2},
               {5, 3 * 97 + 3 * 47, 300, 1},
               {6, 3 * 97 + 3 * 47, 300, 2},
               {7, 3 * 97 + 3 * 47, 300, 2},
               {8, 3 * 97 + 3 * 47, 300, 2},
               {9, 3 * 47 + 3 * 94 + 3 * 17, 200 + 100 + 40 - 6, 1},
               {10, 2 * 50 * 3 + 94 * 20, 200 + 200 + 40, 1},
               {11, 6 * 17 + 3 * 94 + 6 * 44, 200 + 80 + 200 - 18, 1}};
  for (const Case& k : cases) {
    double a = 0, p = 0, f = 0;
    Cpage2::Secao(k.forma, 100, 50, 3, 20, a, p, f);
    EXPECT_DOUBLE_EQ(a, k.a) << k.forma;
    EXPECT_DOUBLE_EQ(p, k.p) << k.forma;
    EXPECT_EQ(f, k.f) << k.forma;
  }
}

// Shapes 5 and 6 share a section, but 6 counts it twice. Its weight is 4.43 and not 2 * 2.21 =
// 4.42, so doubling comes before rounding. Shape 5 has 200 to paint over a length of 1000, shown
// as 0.20.
TEST_F(CpageTest, TheCalculatorWeighsAnAngleAndChecksD) {
  struct Case {
    int forma;
    const wchar_t *d, *peso, *area, *refusal;
  } cases[] = {{5, L"", L"2.21", L"0.20", nullptr},
               {6, L"", L"4.43", L"0.40", nullptr},
               {3, L"", L"", L"", L"Verifique valor de D."},
               {0, L"", L"3.25", L"0.29", nullptr}};
  for (const Case& k : cases) {
    Cpage2 calc;
    script({L"{dialog pick 1061 " + std::to_wstring(k.forma) + L"}", L"{dialog set 1097 50}",
            L"{dialog set 1098 50}", L"{dialog set 1099 3}", L"{dialog set 1101 1000}",
            L"{dialog press 1105}", L"{dialog ok}"});
    EXPECT_EQ(calc.DoModal(), IDOK);
    EXPECT_EQ(calc.m_forma, k.forma);
    EXPECT_EQ(std::wstring(calc.m_peso), k.peso) << k.forma;
    EXPECT_EQ(std::wstring(calc.m_areaPintura), k.area) << k.forma;
    // OK alone does not count as copying.
    EXPECT_EQ(calc.m_copiado, 0);
    if (k.refusal) {
      EXPECT_TRUE(says(k.refusal)) << kved::transcript();
    }
  }
}

TEST_F(CpageTest, CopiarFillsTheRowPageAndOkAloneLeavesIt) {
  struct Case {
    const wchar_t* end;
    const wchar_t *unit, *area, *length, *total;
  } cases[] = {{L"{dialog press 1106}", L"2.21", L"0.20", L"1000", L"6.63"},
               {L"{dialog ok}", L"", L"", L"", L""}};
  for (const Case& k : cases) {
    Cpage1 page;
    page.m_modoConjunto = 0;
    // Button 1108 opens the calculator over the row page, and the lines after it go there until
    // k.end closes it. The last OK is for the row page.
    script({L"{dialog set 1080 3}", L"{dialog press 1108}", L"{dialog pick 1061 5}",
            L"{dialog set 1097 50}", L"{dialog set 1098 50}", L"{dialog set 1099 3}",
            L"{dialog set 1101 1000}", L"{dialog press 1105}", k.end, L"{dialog ok}"});
    EXPECT_EQ(page.DoModal(), IDOK);
    EXPECT_EQ(std::wstring(page.m_pesoUnitario), k.unit) << k.end;
    EXPECT_EQ(std::wstring(page.m_areaPintura), k.area) << k.end;
    EXPECT_EQ(std::wstring(page.m_comprimento), k.length) << k.end;
    EXPECT_EQ(std::wstring(page.m_pesoTotal), k.total) << k.end;
  }
}

}  // namespace
