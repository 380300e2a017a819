// The text-line list: positions at and past the ends, letter case, files, tables and tiles.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "DamagedFiles/DamagedFiles.h"
#include "KvSession/KvSession.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbSymbolTable.h"
#include "dcl/DclModel.h"
#include "ed/AcApDocument.h"
#include "ed/DialogStack.h"
#include "ed/Transcript.h"
#include "shared/KvStrList.h"
#include "win/Paths.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::wstring> entries(const KvStrList& l) {
  std::vector<std::wstring> out;
  for (int i = 0; i < l.count(); ++i) out.push_back(l.itemAt(i) ? l.itemAt(i) : L"<null>");
  return out;
}

std::wstring statePath(const char* name) { return (fs::path(kvwin::stateDir()) / name).wstring(); }

TEST(KvStrList, PositionsAtAndPastTheEnds) {
  KvStrList l;
  EXPECT_EQ(l.removeAt(0), 0);
  EXPECT_EQ(l.insertAt(L"x", 1), 0);  // no entry 0 to follow
  EXPECT_EQ(l.insertAt(L"x", -1), 0);
  EXPECT_EQ(l.count(), 0);
  EXPECT_EQ(l.append(L"b"), 1);  // on an empty list, as prepend
  EXPECT_EQ(l.prepend(L"a"), 1);
  EXPECT_EQ(l.insertAt(L"d", l.count()), 1);  // at count: the new last entry
  EXPECT_EQ(l.insertAt(L"c", 2), 1);
  EXPECT_EQ(entries(l), (std::vector<std::wstring>{L"a", L"b", L"c", L"d"}));
  EXPECT_EQ(l.count(), 4);
  EXPECT_EQ(l.removeAt(l.count()), 0);
  EXPECT_EQ(l.setAt(L"z", 4), 0);
  EXPECT_EQ(l.itemAt(4), nullptr);
  EXPECT_EQ(l.itemAt(-1), nullptr);
  wchar_t buffer[8] = L"same";
  EXPECT_EQ(l.getAt(buffer, 8, 9), 0);
  EXPECT_STREQ(buffer, L"same");
  EXPECT_EQ(l.getAt(buffer, 8, 2), 1);
  EXPECT_STREQ(buffer, L"c");
  EXPECT_EQ(l.setAt(L"B", 1), 1);
  EXPECT_EQ(l.removeAt(0), 1);
  EXPECT_EQ(l.removeAt(2), 1);
  EXPECT_EQ(entries(l), (std::vector<std::wstring>{L"B", L"c"}));
  // Texts are copies: the caller's buffer may change afterwards.
  wchar_t mine[] = L"mine";
  l.append(mine);
  mine[0] = L'X';
  EXPECT_STREQ(l.itemAt(2), L"mine");
  EXPECT_EQ(l.prepend(nullptr), 0);  // a null text stays null
  EXPECT_EQ(l.itemAt(0), nullptr);
  l.Clear();
  EXPECT_EQ(l.count(), 0);
  EXPECT_EQ(l.itemAt(0), nullptr);
}

TEST(KvStrList, SearchesAreCaseSensitive) {
  KvStrList l;
  l.append(L"Perfil");
  l.append(L"PERFIL");
  EXPECT_EQ(l.indexOf(L"PERFIL"), 1);
  EXPECT_EQ(l.indexOf(L"perfil"), -1);
  EXPECT_TRUE(l.contains(L"Perfil"));
  EXPECT_FALSE(l.contains(L"perfil"));
}

TEST(KvStrList, LoadSkipsBlankLinesAndSaveWritesThemBack) {
  const std::wstring path = statePath("lista.txt");
  std::string text = "primeira\r\n\r\n" + std::string(118, 'x') + "\r\n\nultima";
  std::ofstream(fs::path(path), std::ios::binary) << text;
  KvStrList l;
  l.append(L"old");
  ASSERT_EQ(l.Load(path.c_str()), 1);
  ASSERT_EQ(l.count(), 3);
  EXPECT_STREQ(l.itemAt(0), L"primeira");
  EXPECT_EQ(std::wstring(l.itemAt(1)), std::wstring(118, L'x'));
  EXPECT_STREQ(l.itemAt(2), L"ultima");  // the last line needs no line feed
  EXPECT_STREQ(l.problem(), L"");

  // A file that does not open leaves the list as it was.
  EXPECT_EQ(l.Load(statePath("missing.txt").c_str()), 0);
  EXPECT_EQ(l.count(), 3);

  const std::wstring out = statePath("saida.txt");
  ASSERT_EQ(l.Save(out.c_str()), 1);
  std::ifstream in(fs::path(out), std::ios::binary);
  std::string saved(std::istreambuf_iterator<char>(in), {});
  EXPECT_EQ(saved, "primeira\r\n" + std::string(118, 'x') + "\r\nultima\r\n");
  EXPECT_EQ(l.Save(statePath("no/such/folder/f.txt").c_str()), 0);

  // A save that cannot finish leaves the old file whole and no temporary file.
  const std::wstring kept = statePath("kept.txt");
  std::ofstream(fs::path(kept), std::ios::binary) << "old\r\n";
  fs::create_directory(fs::path(kept + L".tmp"));
  EXPECT_EQ(l.Save(kept.c_str()), 0);
  std::ifstream again(fs::path(kept), std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(again), {}), "old\r\n");
  const std::wstring folder = statePath("a-folder");
  fs::create_directory(fs::path(folder));
  EXPECT_EQ(l.Save(folder.c_str()), 0);
  EXPECT_FALSE(fs::exists(fs::path(folder + L".tmp")));
}

// A catalogue in every damaged form: other line ends and encodings read as the good file;
// a line longer than an entry may be, or a NUL, stops the reading with the file and the line
// told, and such a list is never saved over the file (nor anywhere else).
TEST(KvStrListDamaged, EveryFormReadsAsTheFileOrIsRefusedAndNeverSavedOver) {
  const std::wstring path = statePath("pu.lst");
  const std::wstring copy = statePath("copia.lst");
  const std::vector<std::wstring> good{L"100\t50\t3", L"120\t60\t4", L"Perfil \u00C7"};
  for (const kvdamage::Form& form :
       kvdamage::damagedForms("100\t50\t3\r\n120\t60\t4\r\nPerfil \xC7\r\n")) {
    SCOPED_TRACE(form.name);
    std::ofstream(fs::path(path), std::ios::binary | std::ios::trunc) << form.bytes;
    kved::clearTranscript();
    KvStrList l;
    const int read = l.Load(path.c_str());
    if (form.sameText || form.name == "empty" || form.name == "truncated") {
      EXPECT_EQ(read, 1);
      EXPECT_STREQ(l.problem(), L"");
    }
    if (form.sameText) {
      EXPECT_EQ(entries(l), good);
      ASSERT_EQ(l.Save(copy.c_str()), 1);
    }
    if (form.longLine || form.name == "nul bytes") {
      const std::wstring line = form.name == "long line last" ? L"4" : L"1";
      const std::wstring why = form.longLine ? L": mais de 118 caracteres" : L": caractere nulo";
      EXPECT_EQ(read, 0);
      EXPECT_EQ(std::wstring(l.problem()), path + L", linha " + line + why);
      EXPECT_NE(kved::transcript().find(path + L", linha " + line), std::wstring::npos);
      EXPECT_EQ(l.count(), form.name == "long line last" ? 3 : 0);
      l.append(L"140\t70\t5");
      EXPECT_EQ(l.Save(path.c_str()), 0);
      EXPECT_EQ(l.Save(copy.c_str()), 0);
      std::ifstream in(fs::path(path), std::ios::binary);
      EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(in), {}) == form.bytes);
    }
  }
  // A cleared list holds nothing of the file: it may be saved again.
  KvStrList l;
  l.Load(path.c_str());
  l.Clear();
  l.append(L"nova");
  EXPECT_EQ(l.Save(path.c_str()), 1);
}

TEST(KvStrListDamaged, AHundredThousandEntriesLoadAndSave) {
  const std::wstring path = statePath("grande.lst");
  std::string text;
  for (int i = 0; i < 100000; ++i) text += std::to_string(100 + i) + "\t50\t3\r\n";
  std::ofstream(fs::path(path), std::ios::binary) << text;
  KvStrList l;
  ASSERT_EQ(l.Load(path.c_str()), 1);
  ASSERT_EQ(l.count(), 100000);
  EXPECT_STREQ(l.itemAt(99999), L"100099\t50\t3");
  EXPECT_EQ(l.indexOf(L"100099\t50\t3"), 99999);
  ASSERT_EQ(l.Save(path.c_str()), 1);
  std::ifstream in(fs::path(path), std::ios::binary);
  EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(in), {}) == text);
}

TEST(KvStrList, GetAtCutsAnEntryToTheBuffer) {
  KvStrList l;
  l.append(L"150\t60\t2");
  l.append(nullptr);
  wchar_t small[5] = L"????";
  EXPECT_EQ(l.getAt(small, 5, 0), 1);
  EXPECT_STREQ(small, L"150\t");
  EXPECT_EQ(l.getAt(small, 0, 0), 0);
  EXPECT_EQ(l.getAt(small, 5, 1), 0);  // an entry without text
}

// The table names come from the drawing.
class KvStrListOfDrawing : public kvtest::Session {};

TEST_F(KvStrListOfDrawing, TableNamesAndDclListTiles) {
  ASSERT_FALSE(addLayer(L"PERFIL").isNull());

  KvStrList l;
  l.append(L"kept");
  l.LoadTableNames(L"LAYER", true);
  EXPECT_EQ(entries(l), (std::vector<std::wstring>{L"kept", L"0", L"PERFIL"}));
  l.LoadTableNames(L"LAYER", false);
  EXPECT_EQ(entries(l), (std::vector<std::wstring>{L"0", L"PERFIL"}));

  const std::wstring dcl = statePath("lista.dcl");
  std::ofstream(fs::path(dcl)) << "lista : dialog { : list_box { key = \"nomes\"; } ok_only; }\n";
  kved::resetDialogSession();
  int id = 0;
  ads_hdlg h = nullptr;
  ASSERT_EQ(ads_load_dialog(dcl.c_str(), &id), RTNORM);
  ASSERT_EQ(ads_new_dialog(L"lista", id, NULLCB, &h), RTNORM);
  EXPECT_EQ(l.FillDclList(h, L"nomes"), 1);
  kvdcl::TileState state;
  ASSERT_TRUE(kvdcl::tileState(h, L"nomes", state));
  EXPECT_EQ(state.list, (std::vector<std::wstring>{L"0", L"PERFIL"}));
  EXPECT_EQ(l.FillDclList(h, L"no_such_tile"), 0);
  ads_term_dialog();
  ads_unload_dialog(id);
}

}  // namespace
