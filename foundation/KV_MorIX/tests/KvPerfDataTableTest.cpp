/*
 * Holds the table of profile kinds to its expected texts and file names, and checks it against the
 * bitmaps in the library's resources. Kinds count from 1 while the raw table counts from 0, so
 * kind k is row k - 1; the accessor functions take the kind and do that step themselves. The
 * bitmap tests find the library through the address of one of its functions and load images from
 * it by name, which is how a row naming an absent icon is caught.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "KV_MorIX/KvGerenciadorFavoritos.h"
#include "KV_MorIX/KvPerfDataTable.h"
#include "win/Modules.h"
#include "win/Resources.h"
#include "StringListEntries.h"

namespace {

// A bitmap of the library's resources as other modules load it: its size and colours, or
// none (colours 0) when the library has no bitmap of that name.
struct Imagem {
  int width = 0, height = 0, colours = 0;
};

// Finds the module by an address inside it, so no file name is needed and it works the same if the
// library is linked into the test program. The reference count is left alone, so the handle must
// not be freed.
HMODULE biblioteca() {
  HMODULE m = nullptr;
  GetModuleHandleExW(
      GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
      reinterpret_cast<LPCWSTR>(&GetPerfDataTable), &m);
  return m;
}

Imagem imagem(const wchar_t* name) {
  Imagem out;
  HBITMAP b = LoadBitmapW(biblioteca(), name);
  BITMAP info{};
  // GetObjectW returns the number of bytes it filled in, so anything but the full size counts as a
  // failure and out keeps its zeros. Colours come from the depth: 4 bits give 1 << 4 = 16, 8 bits
  // give 256.
  if (b && GetObjectW(b, sizeof info, &info) == static_cast<int>(sizeof info))
    out = {info.bmWidth, info.bmHeight, 1 << info.bmBitsPixel};
  DeleteObject(b);
  return out;
}

// Kind 1 has one file for data and display, so its titles are its fields. Kind 36 has two files,
// and its titles, H and Kg/m, are those of the display list, not of its four fields.
TEST(PerfDataTable, AccessorsOfTheFirstTheLastProfileAndTheStudBolt) {
  struct Case {
    int kind;
    const wchar_t* text;
    const wchar_t* slide;
    const wchar_t* fields;
    const wchar_t* edit;
    const wchar_t* icon;
    const wchar_t* dataFile;
    const wchar_t* visualFile;
    const wchar_t* titles;
    int hasVisual;
    int editable;
  } cases[] = {
      {1, L"[", L"pud_secao", L"H\tB\tt", L"\x01\x01\x01", L"KVB_PERFILU16", L"pu.lst", L"pu.lst",
       L"H\tB\tt", 0, 1},
      {36, L"I Americano", L"pvil_secao", L"H\tB\ttf\ttw", L"", L"KVB_PERFILIUSA16",
       L"vi_usa_dados.lst", L"vi_usa.lst", L"H\tKg/m", 1, 0},
      {37, L"Invalido/Multiplo", L"studbolt", L"C\tD\tDc\tAc", L"\x01\x01", L"", L"StudBolt.lst",
       L"StudBolt.lst", L"C\tD\tDc\tAc", 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    EXPECT_STREQ(GetPerfText(c.kind), c.text);
    EXPECT_STREQ(GetSlideName(c.kind, 1), c.slide);
    EXPECT_STREQ(GetCamposText(c.kind, 1), c.fields);
    EXPECT_STREQ(GetCamposEdit(c.kind, 1), c.edit);
    EXPECT_STREQ(GetIconNameSmall(c.kind), c.icon);
    EXPECT_STREQ(KvGerenciadorFavoritos::NomeArquivoDados(c.kind, 0), c.dataFile);
    EXPECT_STREQ(KvGerenciadorFavoritos::NomeArquivoVisual(c.kind, 0), c.visualFile);
    EXPECT_STREQ(KvGerenciadorFavoritos::TituloLista(c.kind, 0), c.titles);
    EXPECT_EQ(KvGerenciadorFavoritos::TemVisual(c.kind), c.hasVisual);
    EXPECT_EQ(KvGerenciadorFavoritos::Editavel(c.kind), c.editable);
  }
  // Index 36 is the row of kind 37. Its abbreviation is null, which is why GetPerfText gave the
  // text for an invalid kind above.
  EXPECT_EQ(GetPerfDataTable()[36].abreviatura, nullptr);
  EXPECT_STREQ(GetPerfDataTable()[10].arquivoLista, L"pur.lst");
}

TEST(PerfDataTable, KindsOutsideTheTableGiveTheFallbacks) {
  // The values just outside 1 to 37 on both sides, and a negative one, which must not be used as
  // an index.
  for (int kind : {0, -1, 38}) {
    SCOPED_TRACE(kind);
    EXPECT_STREQ(GetPerfText(kind), L"Invalido/Multiplo");
    EXPECT_STREQ(GetSlideName(kind, 1), L"prf_invalid");
    EXPECT_STREQ(GetCamposText(kind, 1), L"?\t?\t?\t?\t?\t?");
    EXPECT_STREQ(GetCamposEdit(kind, 1), L"");
    EXPECT_STREQ(GetIconNameSmall(kind), L"");
    EXPECT_STREQ(KvGerenciadorFavoritos::NomeArquivoDados(kind, 0), L"");
    EXPECT_EQ(KvGerenciadorFavoritos::Editavel(kind), 0);
  }
  // The stud bolt only where the caller admits it.
  EXPECT_STREQ(GetSlideName(37, 0), L"prf_invalid");
  EXPECT_STREQ(GetCamposText(37, 0), L"?\t?\t?\t?\t?\t?");

  KvStringList fields;
  // The stale entry shows that the list is emptied before it is filled. The return value is the
  // number of fields, six for the fallback of six question marks.
  fields.append(L"stale");
  EXPECT_EQ(GetCamposText(0, fields, 0), 6u);
  EXPECT_EQ(entries(fields), std::vector<std::wstring>(6, L"?"));
  EXPECT_EQ(GetCamposText(37, fields, 1), 4u);
  EXPECT_EQ(entries(fields), (std::vector<std::wstring>{L"C", L"D", L"Dc", L"Ac"}));
}

TEST(PerfDataTable, SlidePathNamesTheSlideInTheLibrary) {
  EXPECT_STREQ(GetSlidePath(L"C:\\Kv", 1), L"C:\\Kv\\Support\\rezuvid(pud_secao)");
  // GetSlidePath has no argument that admits the stud bolt, so kind 37 gets the slide of an
  // invalid kind.
  EXPECT_STREQ(GetSlidePath(L"C:\\Kv", 37), L"C:\\Kv\\Support\\rezuvid(prf_invalid)");
}

// Goes over all 37 rows, so a new or changed row is checked here without a case of its own.
TEST(PerfDataTable, RowsAgreeWithTheirFilesAndBitmaps) {
  std::set<int> withDataFile;
  for (int kind = 1; kind <= 37; ++kind) {
    SCOPED_TRACE(kind);
    const ElementoCfgPerfil& row = GetPerfDataTable()[kind - 1];
    KvStringList fields;
    KvString(row.campos).Separate(fields, L"\t");
    // camposEdit has at most one character for each field, as with the stud bolt's two for four
    // fields. A longer text would describe fields that do not exist.
    EXPECT_LE(wcslen(row.camposEdit), fields.length());
    // Editable lists are the typed ones; fixed catalogues type nothing.
    EXPECT_EQ(row.editavel == 1, wcslen(row.camposEdit) > 0);
    // arquivoDados is null for a kind whose one list also serves as its data, such as kind 1. The
    // kinds that do name a data file are compared as a whole after the loop.
    if (row.arquivoDados) withDataFile.insert(kind);
    // The stud bolt has an empty icon name, so there is no bitmap to look for.
    if (kind < 37) {
      const Imagem icon = imagem(row.iconeSmall);
      // An ASSERT, because the height below means nothing if the bitmap was not found. It ends the
      // whole test, so later rows are not looked at until this one is right.
      ASSERT_NE(icon.colours, 0) << row.iconeSmall;
      EXPECT_EQ(icon.height, 15);
    }
  }
  EXPECT_EQ(withDataFile, (std::set<int>{18, 19, 20, 21, 33, 36, 37}));
}

TEST(Bitmaps, TheResourceTableNamesEveryImageWithItsSize) {
  std::vector<std::wstring> all;
  // Captures nothing, so it can be passed as a plain callback; the vector travels through param
  // instead. A name may be a numeric id in place of a text, and such a value must not be read as a
  // string. Returning TRUE keeps the enumeration going.
  auto collect = [](HMODULE, LPCWSTR, LPWSTR name, LONG_PTR param) -> BOOL {
    if (!IS_INTRESOURCE(name)) reinterpret_cast<std::vector<std::wstring>*>(param)->push_back(name);
    return TRUE;
  };
  ASSERT_TRUE(
      EnumResourceNamesW(biblioteca(), RT_BITMAP, collect, reinterpret_cast<LONG_PTR>(&all)));
  const unsigned count = static_cast<unsigned>(all.size());
  // The exact count has to be changed here whenever a bitmap is added or removed.
  EXPECT_EQ(count, 249u);
  std::set<std::wstring> names(all.begin(), all.end());
  // A set drops repeats, so equal sizes mean that no name occurs twice.
  EXPECT_EQ(names.size(), count);

  // The size cannot be told from the name: KVB_CHAPA24 is 16 by 15 while KVB_CHAPA is 24 by 22.
  // The last name is in small letters and must still find its bitmap, as lookup by name ignores
  // case.
  struct Case {
    const wchar_t* name;
    int width, height, colours;
  } cases[] = {
      {L"KVB_COPY16", 16, 15, 16},         {L"KVB_COPY24", 24, 22, 16},
      {L"KVB_CHAMFBARRA0-16", 16, 15, 16}, {L"KVB_CHAMFBARRA3-24", 24, 22, 16},
      {L"KVB_REGUA80_16", 16, 15, 256},    {L"KVB_REGUA175_24", 24, 22, 256},
      {L"KVB_CFGBOM16", 16, 15, 16},       {L"KVB_COLORS", 16, 15, 16},
      {L"KVB_CHAPA", 24, 22, 16},          {L"KVB_CHAPA16", 16, 15, 16},
      {L"KVB_CHAPA24", 16, 15, 16},        {L"KVB_BARRAPAR16", 15, 16, 16},
      {L"KVB_COTAR16", 17, 15, 16},        {L"KVB_EDITANOME16", 16, 16, 16},
      {L"KVB_EDITANOME24", 24, 22, 16},    {L"KVB_LAYERON16", 16, 15, 256},
      {L"KVB_UNLOCKLAYER24", 24, 22, 256}, {L"kvb_perfilu16", 16, 15, 16},
  };
  for (const Case& c : cases) {
    const Imagem resource = imagem(c.name);
    EXPECT_EQ(resource.width, c.width) << c.name;
    EXPECT_EQ(resource.height, c.height) << c.name;
    EXPECT_EQ(resource.colours, c.colours) << c.name;
  }
  // Near misses of names that exist: KVB_COLORS has no form ending in 16, and KVB_REGUA80_16 must
  // not be found without its underscore. Each has to give null, not a similar image.
  for (const wchar_t* absent :
       {L"KVB_CFGBOM24", L"KVB_COLORS16", L"KVB_CHAMFBARRA016", L"KVB_REGUA8016", L"KVB_X16"})
    EXPECT_EQ(LoadBitmapW(biblioteca(), absent), nullptr) << absent;
}

}  // namespace
