// The block library's description: reading, editing, writing and reading back; the root
// named between "%" signs; fields longer than their widths.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "DamagedFiles/DamagedFiles.h"
#include "Navegador18/KvBlocos.h"
#include "ed/Transcript.h"
#include "win/Environment.h"
#include "win/Paths.h"

namespace fs = std::filesystem;

namespace {

class KvBlocosTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::path(kvwin::stateDir()) / "blocos";
    fs::create_directories(dir);
    kved::clearTranscript();
  }
  // A test that points the root elsewhere leaves the build's root to the tests after it.
  void TearDown() override { SetEnvironmentVariable(L"RUVADID2010", L"" KV_TEST_ROOT); }
  std::wstring write(const std::string& name, const std::string& text) {
    std::string crlf;
    for (char c : text) {
      if (c == '\n') crlf += '\r';
      crlf += c;
    }
    std::ofstream(dir / name, std::ios::binary) << crlf;
    return (dir / name).wstring();
  }
  static std::string dump(const GrupoBlocos* g) {
    std::wstring out;
    for (; g; g = g->proximo) {
      out += std::wstring(L"[") + g->nome + L"]";
      for (const EntradaBloco* e = g->entradas; e; e = e->proxima)
        out += std::wstring(L" {") + e->pasta() + L"|" + e->arquivo() + L"|" + e->descricao() +
               L"|" + e->slide() + L"}";
      out += L"\n";
    }
    return std::string(out.begin(), out.end());
  }
  fs::path dir;
};

const char* kLibrary =
    "[Groups]\n"
    "Perfis\n"
    " skipped\n"
    "Chapas\n"
    "Vazio\n"
    "\n"
    "[Perfis]\n"
    "%ROOT%\\sub\\\n"
    "blk.dwg\n"
    "Perfil I\n"
    "%X%\\sub\\blk.sld\n"
    "[Chapas]\n"
    "c:\\blocos\\\n"
    "ch1.dwg\n"
    "Chapa 1\n"
    "c:\\slides\\lib.slb(ch1)\n"
    "c:\\blocos\\\n"
    "ch2.dwg\n"
    "Chapa 2\n"
    "ch2.sld\n"
    "\n"
    "[vazio]\n"
    "x\\\n"
    "x.dwg\n"
    "never read\n"
    "x.sld\n";

}  // namespace

// A group whose section the file holds twice takes the first; groups of many headers are all
// found, in a file of more than one piece of text.
TEST_F(KvBlocosTest, EachGroupTakesTheFirstSectionOfItsName) {
  std::string text = "[Groups]\nA\n";
  for (int g = 0; g < 300; ++g) text += "G" + std::to_string(g) + "\n";
  text += "\n[A]\np\\\na1.dwg\nPrimeiro\ns.sld\n\n[A]\np\\\na2.dwg\nSegundo\ns.sld\n\n";
  for (int g = 300; g-- > 0;)
    text += "[G" + std::to_string(g) + "]\np\\\ng" + std::to_string(g) + ".dwg\nBloco\ns.sld\n\n";
  bool ok = false;
  GrupoBlocos* grupos = KvLerBlocos(write("BLOCKS.DSC", text).c_str(), ok);
  ASSERT_TRUE(ok);
  ASSERT_NE(grupos, nullptr);
  ASSERT_NE(grupos->entradas, nullptr);
  EXPECT_STREQ(grupos->entradas->descricao(), L"Primeiro");
  EXPECT_EQ(grupos->entradas->proxima, nullptr);
  int g = 0;
  for (const GrupoBlocos* e = grupos->proximo; e; e = e->proximo, ++g) {
    ASSERT_NE(e->entradas, nullptr) << g;
    EXPECT_EQ(std::wstring(e->entradas->arquivo()), L"g" + std::to_wstring(g) + L".dwg");
  }
  EXPECT_EQ(g, 300);
  KvLiberarBlocos(grupos);
}

TEST_F(KvBlocosTest, ReadEditWriteAndReadBack) {
  bool ok = false;
  GrupoBlocos* g = KvLerBlocos(write("BLOCKS.DSC", kLibrary).c_str(), ok);
  ASSERT_TRUE(ok);
  // The blank-led line is no group; "[vazio]" differs in case from "Vazio": no entries.
  EXPECT_EQ(dump(g),
            "[Perfis] {%ROOT%\\sub\\|blk.dwg|Perfil I|%X%\\sub\\blk.sld}\n"
            "[Chapas] {c:\\blocos\\|ch1.dwg|Chapa 1|c:\\slides\\lib.slb(ch1)} "
            "{c:\\blocos\\|ch2.dwg|Chapa 2|ch2.sld}\n"
            "[Vazio]\n");

  // A new group with a block, then the first group's last (only) entry removed: the group
  // goes and the list begins with the second.
  auto* novo = new GrupoBlocos;
  wcscpy(novo->nome, L"Novos");
  KvGrupoNaPosicao(g, 2)->proximo = novo;
  auto* e = new EntradaBloco;
  e->definir(L"d:\\B\\", L"nv.dwg", L"Novo Bloco", L"NV.SLD");
  KvAdicionarEntrada(novo, e);
  ASSERT_TRUE(KvRemoverEntrada(g, 0, 0));
  EXPECT_FALSE(KvRemoverEntrada(g, 0, 5));
  EXPECT_EQ(std::wstring(g->nome), L"Chapas");

  const std::wstring out = (dir / "OUT.DSC").wstring();
  ASSERT_EQ(KvGravarBlocos(out.c_str(), g), 1);
  GrupoBlocos* back = KvLerBlocos(out.c_str(), ok);
  ASSERT_TRUE(ok);
  // Folders, files and slides are written in lower case, descriptions as typed.
  EXPECT_EQ(dump(back),
            "[Chapas] {c:\\blocos\\|ch1.dwg|Chapa 1|c:\\slides\\lib.slb(ch1)} "
            "{c:\\blocos\\|ch2.dwg|Chapa 2|ch2.sld}\n"
            "[Vazio]\n"
            "[Novos] {d:\\b\\|nv.dwg|Novo Bloco|nv.sld}\n");
  std::ifstream in(dir / "OUT.DSC", std::ios::binary);
  std::string first;
  std::getline(in, first);
  EXPECT_EQ(first, "[Groups]\r");
  KvLiberarBlocos(back);
  KvLiberarBlocos(g);
}

TEST_F(KvBlocosTest, LongFieldsAreCutAndLaterRecordsKeptInStep) {
  const std::string longName(40, 'G'), longFolder(300, 'p'), longFile(20, 'f'), longText(60, 'd'),
      longSlide(900, 's');
  const std::string text = "[Groups]\n" + longName + "\nB\n[" + longName.substr(0, 19) + "]\n" +
                           longFolder + "\\\n" + longFile + "\n" + longText + "\n" + longSlide +
                           "\nnext\\\nn.dwg\nNext\nn.sld\n[B]\nb\\\nb.dwg\nB\nb.sld\n";
  bool ok = false;
  GrupoBlocos* g = KvLerBlocos(write("LONG.DSC", text).c_str(), ok);
  ASSERT_TRUE(ok);
  ASSERT_EQ(KvContarGrupos(g), 2);
  EXPECT_EQ(std::wstring(g->nome), std::wstring(19, L'G'));
  const EntradaBloco* e = g->entradas;
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(std::wstring(e->pasta()), std::wstring(127, L'p'));
  EXPECT_EQ(std::wstring(e->arquivo()), std::wstring(12, L'f'));
  EXPECT_EQ(std::wstring(e->descricao()), std::wstring(29, L'd'));
  EXPECT_EQ(std::wstring(e->slide()), std::wstring(384, L's'));
  ASSERT_NE(e->proxima, nullptr);
  EXPECT_EQ(std::wstring(e->proxima->arquivo()), L"n.dwg");
  EXPECT_EQ(std::wstring(e->proxima->descricao()), L"Next");
  ASSERT_NE(g->proximo->entradas, nullptr);
  EXPECT_EQ(std::wstring(g->proximo->entradas->slide()), L"b.sld");
  KvLiberarBlocos(g);
}

// An entry keeps its four texts apart in one block: each is cut at its width and at a null
// character, and a new entry reads four empty texts.
TEST_F(KvBlocosTest, EntryTextsStandApart) {
  EntradaBloco e;
  for (const wchar_t* t : {e.pasta(), e.arquivo(), e.descricao(), e.slide()}) EXPECT_STREQ(t, L"");
  e.definir(std::wstring(200, L'p'), std::wstring_view(L"a.dwg\0zz", 8), L"", L"s.sld");
  EXPECT_EQ(std::wstring(e.pasta()), std::wstring(127, L'p'));
  EXPECT_STREQ(e.arquivo(), L"a.dwg");
  EXPECT_STREQ(e.descricao(), L"");
  EXPECT_STREQ(e.slide(), L"s.sld");
  EntradaBloco copia = e;
  e.definir(L"x\\", L"x.dwg", L"X", L"x.sld");
  EXPECT_STREQ(copia.arquivo(), L"a.dwg");
  EXPECT_STREQ(e.slide(), L"x.sld");
}

TEST_F(KvBlocosTest, PathsAndMissingFile) {
  SetEnvironmentVariable(L"RUVADID2010", L"C:\\KV");
  wchar_t out[600];
  struct Case {
    const wchar_t* in;
    const wchar_t* out;
  };
  for (const Case& c :
       {Case{L"%RUVADID2010%\\sub\\", L"C:\\KV\\sub\\"},
        Case{L"%anything%\\a\\b.sld", L"C:\\KV\\a\\b.sld"}, Case{L"d:\\plain\\", L"d:\\plain\\"}}) {
    KvResolverCaminho(c.in, out, 600);
    EXPECT_STREQ(out, c.out);
  }
  bool ok = true;
  EXPECT_EQ(KvLerBlocos((dir / "none.dsc").wstring().c_str(), ok), nullptr);
  EXPECT_FALSE(ok);
  EXPECT_NE(kved::transcript().find(L"\nNao consigo encontrar descricao dos blocos."),
            std::wstring::npos);
}

// Damaged descriptions read without a crash; other encodings and line ends read
// as the good file; 4,000 groups read in one pass.
TEST_F(KvBlocosTest, DamagedAndLargeDescriptionsReadWhatTheyCan) {
  bool ok = false;
  GrupoBlocos* good = KvLerBlocos(write("GOOD.DSC", kLibrary).c_str(), ok);
  const std::string expected = dump(good);
  KvLiberarBlocos(good);
  std::string crlf;
  for (char c : std::string(kLibrary)) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  std::string many = "[Groups]\r\n", sections;
  for (int g = 0; g < 4000; ++g) {
    many += "G" + std::to_string(g) + "\r\n";
    sections += "[G" + std::to_string(g) + "]\r\nx\\\r\nx.dwg\r\nX\r\nx.sld\r\n\r\n";
  }
  std::vector<kvdamage::Form> forms = kvdamage::damagedForms(crlf);
  forms.push_back({"4000 groups", many + "\r\n" + sections, false, false});
  for (const kvdamage::Form& form : forms) {
    SCOPED_TRACE(form.name);
    std::ofstream(dir / "DAMAGED.DSC", std::ios::binary | std::ios::trunc) << form.bytes;
    GrupoBlocos* g = KvLerBlocos((dir / "DAMAGED.DSC").wstring().c_str(), ok);
    if (form.sameText) {
      EXPECT_EQ(dump(g), expected);
    }
    if (form.name == "4000 groups") {
      EXPECT_EQ(KvContarGrupos(g), 4000);
      EXPECT_STREQ(KvGrupoNaPosicao(g, 3999)->entradas->arquivo(), L"x.dwg");
    }
    KvLiberarBlocos(g);
  }
}
