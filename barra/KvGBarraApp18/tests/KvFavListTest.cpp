// Records as favourite items and back, the favourite search, and the dimension texts.
#include <string>
#include <vector>

#include "GBarraFixture.h"
#include "KV_MorIX/KvGerenciadorFavoritos.h"

using namespace gbarratest;

namespace {

// Checks how records turn into favourite items and back, how a favourite is found by its
// dimensions, and how the label templates are filled. Conversions and plain placeholders are
// tested without the module or any lists. The search tests load the module first, for its
// tolerance, and then write small lists under the test's root, which works because each search
// opens the lists afresh. The last test swaps in the shipped root and goes through the kinds 1 to
// 36.
std::wstring text(const KvString& s) { return static_cast<const wchar_t*>(s); }

// Dimensions beyond the given list are expected to be 0, so a short list also checks that the rest
// were cleared.
void expectDims(const tagKV_GBARRA& b, const std::vector<double>& dims, const char* what) {
  for (int i = 0; i < 7; ++i)
    EXPECT_DOUBLE_EQ(b.dim[i], i < static_cast<int>(dims.size()) ? dims[i] : 0.0)
        << what << " dim[" << i << "]";
}

class FavListTest : public GBarraTest {
 protected:
  // The data list of a kind, and its display list when it has one.
  void lists(int kind, const std::string& data, const std::string& visual = "") {
    write(fs::path("Perfis") / "Listas" /
              kvwin::toUtf8(KvGerenciadorFavoritos::NomeArquivoDados(kind)),
          data);
    // A display list must be given exactly when the kind has one; otherwise the search would show
    // a different text from the one the test expects.
    ASSERT_EQ(KvGerenciadorFavoritos::TemVisual(kind) != 0, !visual.empty()) << kind;
    if (!visual.empty())
      write(fs::path("Perfis") / "Listas" /
                kvwin::toUtf8(KvGerenciadorFavoritos::NomeArquivoVisual(kind)),
            visual);
  }
};

}  // namespace

TEST(GeraListStr, FieldMapsOfTheKinds) {
  // Whole numbers come out bare and others with two decimals, so 4.9 becomes 4.90. Fields follow
  // the kind's map: kind 29 writes one value and drops the 9, and kind 22 writes no mass, so its
  // 12.5 is absent.
  struct Case {
    int kind;
    std::vector<double> dims;
    const wchar_t* item;
  } cases[] = {
      {4, {100, 75, 5}, L"100\t100\t5"},  // the first dimension twice
      {1, {100, 75, 5}, L"100\t75\t5"},
      {5, {60, 40, 5, 8}, L"60\t60\t5\t8"},
      {22, {150, 50, 6, 0, 0, 0, 12.5}, L"150\t50\t6\t"},  // a trailing zero is an empty field
      {21, {150, 100, 4.9, 4.3}, L"150\t100\t4.90\t4.30"},
      {29, {25.4, 9}, L"25.40"},
      {34, {400, 200, 12, 150, 10, 8}, L"400\t200\t12\t150\t10\t8"},
      {2, {100, 0, 5, 3}, L"100\t0\t5\t3"},  // an inner zero keeps the later values in place
      {0, {1, 2, 3, 4, 5}, L"1\t2\t3\t4"},
  };
  for (const Case& c : cases) {
    tagKV_GBARRA b = barra(c.kind);
    for (size_t i = 0; i < c.dims.size(); ++i) b.dim[i] = c.dims[i];
    EXPECT_EQ(text(GeraListStr(b)), c.item) << "kind " << c.kind;
  }
}

TEST(BarraFromListStr, TokensGoWhereTheKindsMapSays) {
  // Kind 21 skips the leading name, kind 29 ignores its second token, and kind 34 stops after six.
  // The last two rows are kinds without a reading map: they answer 0, with the dimensions cleared
  // all the same.
  struct Case {
    int kind;
    const wchar_t* item;
    int result;
    std::vector<double> dims;
  } cases[] = {
      {4, L"100  50\t\t3", 1, {100, 50, 3}},
      {21, L"W150x13\t150\t100\t4.9\t4.3\t13", 1, {150, 100, 4.9, 4.3, 0, 0, 13}},
      {22, L"150\t50\t6\t12.5", 1, {150, 50, 6, 0, 0, 0, 12.5}},
      {23, L"150\t50\t6\t12.5", 1, {150, 50, 6, 0, 0, 0, 25}},  // two profiles
      {18, L"200\t100\t8\t5\t30.5", 1, {200, 100, 8, 5, 0, 0, 30.5}},
      {29, L"25.4\t99", 1, {25.4}},
      {34, L"1 2 3 4 5 6 7 8 9", 1, {1, 2, 3, 4, 5, 6}},
      {37, L"12 10 8 6", 1, {12, 10, 8, 6}},
      {2, L"1,5\tabc\t3", 1, {1, 0, 3}},  // a comma ends the number; text reads as 0
      {0, L"100\t50\t3", 0, {}},
      {38, L"100\t50\t3", 0, {}},
  };
  for (const Case& c : cases) {
    // Filled with nines, so any dimension the parser fails to clear or set shows up.
    tagKV_GBARRA b = barra(c.kind, {9, 9, 9, 9, 9, 9, 9});
    EXPECT_EQ(BarraFromListStr(c.item, b), c.result) << "kind " << c.kind;
    expectDims(b, c.dims, "parsed");
    EXPECT_EQ(b.tipoPerfil, c.kind);
  }
}

TEST(BarraFromListStr, WrittenItemsReadBack) {
  // Without the written "0", the item would read back as 100, 5, 3 and the last two values would
  // land one place early.
  tagKV_GBARRA inner = barra(2, {100, 0, 5, 3});
  tagKV_GBARRA back = barra(2);
  ASSERT_EQ(BarraFromListStr(GeraListStr(inner), back), 1);
  expectDims(back, {100, 0, 5, 3}, "inner zero");

  tagKV_GBARRA kind22 = barra(22, {150, 50, 6, 0, 0, 0, 12.5});
  // The reading map comes from the receiving record, so it needs the right kind before the call.
  back = barra(22);
  ASSERT_EQ(BarraFromListStr(GeraListStr(kind22), back), 1);
  // The mass 12.5 is not part of the written item, so it reads back as 0.
  expectDims(back, {150, 50, 6}, "kind 22");
}

TEST_F(FavListTest, FindInFavListByDimensions) {
  load();
  lists(4, "50\t50\t3\r\n50\t50\t5\r\n60\t60\t5\r\n");
  struct Case {
    double h;
    int index;
    int found;
    int indexAfter;
  } cases[] = {
      {50.004, -1, 1, 0},  // an unset index searches within 0.005
      {50.006, -1, 0, -1},
      {50.04, 2, 1, 0},  // a set index uses the module's dimPrec, 0.05
      {50.06, 2, 0, 2},
  };
  for (const Case& c : cases) {
    tagKV_GBARRA b = barra(4, {c.h, c.h, 3});
    int index = c.index;
    // A marker that must survive a failed search.
    KvString visual(L"before");
    EXPECT_EQ(FindInFavList(b, index, &visual, nullptr, 0), c.found) << c.h;
    EXPECT_EQ(index, c.indexAfter) << c.h;
    EXPECT_EQ(text(visual), c.found ? L"50\t50\t3" : L"before") << c.h;
  }
}

TEST_F(FavListTest, FindInFavListWithoutTextEndsAtTheLastMatch) {
  load();
  // The two items differ only in mass per metre, which the search leaves out.
  lists(22, "150\t50\t6\t12.5\r\n100\t40\t5\t8\r\n150\t50\t6\t13\r\n");
  tagKV_GBARRA b = barra(22, {150, 50, 6});
  int index = -1;
  // Items 0 and 2 both match. With no text to deliver, the search runs to the end, so the index is
  // 2 although the answer is 0.
  EXPECT_EQ(FindInFavList(b, index, nullptr, nullptr, 0), 0);
  EXPECT_EQ(index, 2);

  KvString visual;
  // Back to -1, since the previous search left 2 in it. With a text pointer the same search now
  // stops at item 0.
  index = -1;
  EXPECT_EQ(FindInFavList(b, index, &visual, nullptr, 0), 1);
  EXPECT_EQ(index, 0);
  EXPECT_EQ(text(visual), L"150\t50\t6\t12.5");  // a kind without display list

  tagKV_GBARRA fill = barra(22, {1, 1, 1});
  // Only the dimensions come from the favourite; the length must still be 700 afterwards.
  fill.comprimento = 700;
  EXPECT_EQ(BarraFromListIndex(1, fill, 0), 1);
  expectDims(fill, {100, 40, 5, 0, 0, 0, 8}, "item 1");
  EXPECT_EQ(fill.comprimento, 700);
  // The list has items 0 to 2, so 3 is the first index past the end.
  EXPECT_EQ(BarraFromListIndex(3, fill, 0), 0);
  expectDims(fill, {100, 40, 5, 0, 0, 0, 8}, "untouched");

  // Without the root no list can be opened: both functions answer 0, and the index keeps its 7.
  SetEnvironmentVariable(L"RUVADID2010", nullptr);
  index = 7;
  EXPECT_EQ(FindInFavList(b, index, &visual, nullptr, 0), 0);
  EXPECT_EQ(index, 7);
  EXPECT_EQ(BarraFromListIndex(0, fill, 0), 0);
}

TEST(GetDimText, PlaceholdersFromTheDimensions) {
  // Kind 4 names its fields H, B and t; the rows show that case does not matter and that a
  // repeated placeholder is filled each time.
  const tagKV_GBARRA l = barra(4, {50, 50, 3});
  struct Case {
    const wchar_t* templ;
    const wchar_t* out;
  } cases[] = {
      {L"L <H>x<B>x<t>", L"L 50x50x3"},
      {L"L <h>x<b>x<T> <h>", L"L 50x50x3 50"},
      {L"no placeholders", L"no placeholders"},
      {L"<p>kg <d>", L"kg <d>"},  // 0 is the empty text; d is no field of the kind
  };
  for (const Case& c : cases) {
    // The old text must disappear even when the template has no placeholders.
    KvString out(L"old");
    GetDimText(l, c.templ, out, 0);
    EXPECT_EQ(text(out), c.out);
  }
  KvString out;
  // Six different values, so a name paired with the wrong dimension would show.
  GetDimText(barra(34, {400, 200, 12.5, 150, 10, 8}), L"<H>/<Bb>/<tfb>/<Bc>/<tfc>/<tw>", out, 0);
  EXPECT_EQ(text(out), L"400/200/12.50/150/10/8");
}

TEST_F(FavListTest, PlaceholdersFromTheMatchingFavourite) {
  load();
  // The data line is matched by its dimensions, and the display line at the same position supplies
  // the pieces U, 150 and 12.2. There is no fourth piece, so <c4> stays.
  lists(21, "W150\t150\t100\t4.9\t4.3\t13\r\n", "U 150 x 12.2\r\n");
  KvString out(L"old");
  GetDimText(barra(21, {150, 100, 4.9, 4.3}), L"<C1><c2> <c3><c4>", out, 1);
  EXPECT_EQ(text(out), L"U150 12.2<c4>");
  out = L"old";
  // 160 against 150 is far outside the tolerance, so the old text is kept rather than replaced by
  // the template.
  GetDimText(barra(21, {160, 100, 4.9, 4.3}), L"<c1>", out, 1);
  EXPECT_EQ(text(out), L"old");
}

TEST_F(FavListTest, DimAndPerfTextsFromTheTemplateFile) {
  load();
  lists(21, "W150\t150\t100\t4.9\t4.3\t13\r\n", "U 150 x 12.2\r\n");
  KvString perf(L"p"), dim(L"d");
  EXPECT_EQ(GetDimAndPerfText(barra(4, {50, 50, 3}), perf, dim), 0);  // no file
  EXPECT_EQ(text(perf), L"p");

  // Keys use the kind minus one: 3 is kind 4, 20 is kind 21 and 0 is kind 1. Kind 1 has no profile
  // template, which the last part of the test relies on.
  write("Support/DimTextCfgFile.cfg",
        "[PerfDimText]\r\nperf.PerfString.3=L <H>\r\nperf.DimString.3=<H>x<B>x<t>\r\n"
        "perf.UseFavList.20=1\r\nperf.PerfString.20=<c1> <c2>\r\nperf.DimString.20=<c3>kg\r\n"
        "perf.DimString.0=<H>\r\n\r\n");
  EXPECT_EQ(GetDimAndPerfText(barra(4, {50, 50, 3}), perf, dim), 1);
  EXPECT_EQ(text(perf), L"L <H>");  // the profile text is filled only from favourites
  EXPECT_EQ(text(dim), L"50x50x3");

  EXPECT_EQ(GetDimAndPerfText(barra(21, {150, 100, 4.9, 4.3}), perf, dim), 1);
  EXPECT_EQ(text(perf), L"U 150");
  EXPECT_EQ(text(dim), L"12.2kg");
  // 151 matches no favourite, so both texts come back as the raw templates, and the answer is
  // still 1 because the file and section were found.
  EXPECT_EQ(GetDimAndPerfText(barra(21, {151, 100, 4.9, 4.3}), perf, dim), 1);
  EXPECT_EQ(text(perf), L"<c1> <c2>");
  EXPECT_EQ(text(dim), L"<c3>kg");

  perf = L"kept";
  EXPECT_EQ(GetDimAndPerfText(barra(1, {10, 20, 3}), perf, dim), 1);
  // Kind 1 has no PerfString key, so the caller's text stays.
  EXPECT_EQ(text(perf), L"kept");
  EXPECT_EQ(text(dim), L"10");
  EXPECT_EQ(VerificaBarra(barra(0), &perf), 1);
}

TEST_F(FavListTest, TheShippedRootHasSettingsAndTemplatesForEveryKind) {
  // Replaces the fixture's root before load, so both the start-up settings and the templates come
  // from the shipped files.
  SetEnvironmentVariable(L"RUVADID2010", L"" KV_TEST_ROOT);
  load();
  EXPECT_EQ(kved::transcript().find(L"Assumindo"), std::wstring::npos);
  ASSERT_NE(DefaultCmpGBarraCfg(), nullptr);
  EXPECT_EQ(DefaultCmpGBarraCfg()->cmpFlags, 131);
  EXPECT_DOUBLE_EQ(DefaultCmpGBarraCfg()->dimPrec, 0.05);
  KvString perf, dim;
  ASSERT_EQ(GetDimAndPerfText(barra(4, {50, 50, 3}), perf, dim), 1);
  EXPECT_EQ(text(perf), L"L");
  EXPECT_EQ(text(dim), L"50x50x3");
  for (int kind = 1; kind <= 36; ++kind) {
    // Cleared for each kind, because a missing key leaves the text alone and the previous kind's
    // text would otherwise hide the gap.
    perf = L"";
    dim = L"";
    GetDimAndPerfText(barra(kind, {1, 2, 3, 4, 5, 6}), perf, dim);
    EXPECT_NE(perf.length(), 0u) << kind;
    // A remaining "<" would mean a placeholder that nothing filled, such as a name that is not a
    // field of that kind.
    EXPECT_EQ(std::wstring(text(dim)).find(L'<'), std::wstring::npos) << kind;
  }
}
