/*
 * Runs the favourites manager over real list files in a scratch folder. A test writes its .lst
 * files first, then SetarTipoDePerfil reads those of one profile kind into a data list and a
 * display list; edits change the lists in memory, and Salvar writes them back. The fixture sets
 * the folder before each test body, which the reading depends on. The grip functions are static
 * and take the root themselves, so they need neither a kind nor a loaded list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KV_MorIX/KvGerenciadorFavoritos.h"
#include "TestFiles.h"
#include "StringListEntries.h"

namespace {

// An installation root of its own with a "Perfis\Listas" folder.
class Favourites : public ::testing::Test {
 protected:
  // Writes the bytes as given, line ends included. It has to come before SetarTipoDePerfil, which
  // is what reads the file.
  void list(const std::string& name, const std::string& bytes) {
    kvtest::writeBytes(root.host("Perfis/Listas/" + name), bytes);
  }
  std::string bytesOf(const std::string& name) {
    return kvtest::readBytes(root.host("Perfis/Listas/" + name));
  }

  // Declared before favoritos, so the folder is destroyed after it.
  kvtest::ScratchFolder root;
  KvGerenciadorFavoritos favoritos;
  void SetUp() override { favoritos.SetarCaminho(root.wide().c_str(), 0); }
};

TEST_F(Favourites, FolderAndKind) {
  EXPECT_EQ(std::wstring(favoritos.Caminho()), root.wide() + L"\\Perfis\\Listas");
  KvGerenciadorFavoritos other;
  // With 1 the path is the list folder itself; with 0, as in SetUp, Perfis\Listas is added to it.
  other.SetarCaminho(L"C:\\Listas", 1);
  EXPECT_EQ(std::wstring(other.Caminho()), L"C:\\Listas");
  // No kind was set here: a new manager stands at kind 1.
  EXPECT_EQ(other.TipoDePerfil(), 1);

  // The second argument admits kind 37, the stud bolt. Kinds 1 to 36 do not need it, and 0 stays
  // invalid with it.
  EXPECT_EQ(KvGerenciadorFavoritos::perfilValido(36, 0), 1);
  EXPECT_EQ(KvGerenciadorFavoritos::perfilValido(37, 0), 0);
  EXPECT_EQ(KvGerenciadorFavoritos::perfilValido(37, 1), 1);
  EXPECT_EQ(KvGerenciadorFavoritos::perfilValido(0, 1), 0);
}

// The second argument of SetarTipoDePerfil asks for the files to be read and the third admits the
// stud bolt.
TEST_F(Favourites, SettingAKindReportsAnInvalidKindAndAFailedRead) {
  // The empty line in the middle gives no entry, so two entries are expected from three lines.
  list("StudBolt.lst", "100\t19\t32\t10\r\n\r\n125\t19\t32\t10\r\n");
  list("pu.lst", "100\t50\t3\r\n");
  ASSERT_EQ(favoritos.SetarTipoDePerfil(1, 1, 0), 1);

  // The stud bolt only when admitted; an invalid kind changes nothing.
  EXPECT_EQ(favoritos.SetarTipoDePerfil(37, 1, 0), 0);
  // Both the kind and the one line of pu.lst survive the refused call, so the check on the kind
  // comes before the old list is dropped.
  EXPECT_EQ(favoritos.TipoDePerfil(), 1);
  EXPECT_EQ(favoritos.NumLinhas(), 1);
  EXPECT_EQ(favoritos.SetarTipoDePerfil(0, 1, 1), 0);

  EXPECT_EQ(favoritos.SetarTipoDePerfil(37, 1, 1), 1);
  EXPECT_EQ(entries(favoritos.ListaDados()),
            (std::vector<std::wstring>{L"100\t19\t32\t10", L"125\t19\t32\t10"}));
  // Kind 37 names StudBolt.lst for its data and for its display, so both lists hold the same
  // lines.
  EXPECT_EQ(entries(favoritos.ListaVisual()), entries(favoritos.ListaDados()));

  // A kind whose file is missing is taken, but the read is reported.
  EXPECT_EQ(favoritos.SetarTipoDePerfil(4, 1, 0), 0);
  EXPECT_EQ(favoritos.TipoDePerfil(), 4);
  EXPECT_EQ(favoritos.NumLinhas(), 0);

  // Without reading, the kind is taken and 1 returned, but the list stays empty although pu.lst
  // exists.
  EXPECT_EQ(favoritos.SetarTipoDePerfil(1, 0, 0), 1);
  EXPECT_EQ(favoritos.NumLinhas(), 0);
}

TEST_F(Favourites, ItemsAreComparedFieldByFieldAsNumbers) {
  // The first line is written as 100.0 so that a comparison of texts would miss "100\t5", while a
  // comparison of numbers finds it.
  list("pu.lst", "100.0\t5\r\n75\t40\t2\r\n");
  ASSERT_EQ(favoritos.SetarTipoDePerfil(1, 1, 0), 1);
  struct Case {
    const wchar_t* item;
    int present;
  } cases[] = {
      {L"100\t5", 1},
      {L"100\t6", 0},
      {L"75\t40\t2.00", 1},
      // Another field count is another shape, whatever the entries before it.
      {L"75\t40\t2\t0", 0},
      {L"100", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(favoritos.ContemItem(c.item), c.present) << c.item;

  // An item already present is refused. Two lines were read and two of these three are added,
  // which makes the 4 below.
  EXPECT_EQ(favoritos.AdicionarItem(KvString(L"100\t5")), 0);
  EXPECT_EQ(favoritos.AdicionarItem(KvString(L"100\t6")), 1);
  EXPECT_EQ(favoritos.AdicionarItem(KvString(L"75\t40\t2\t1")), 1);
  EXPECT_EQ(favoritos.NumLinhas(), 4);

  // With no folder and no kind set, nothing is contained, and asking is allowed.
  KvGerenciadorFavoritos empty;
  EXPECT_EQ(empty.ContemItem(L"1"), 0);
}

// Kind 1 has a single list, so VisualItem answers with the data line and replaces what visual held
// before. Valid indices here are 0 and 1.
TEST_F(Favourites, AKindWithoutADisplayListShowsItsData) {
  list("pu.lst", "100\t50\t3\r\n120\t50\t3\r\n");
  ASSERT_EQ(favoritos.SetarTipoDePerfil(1, 1, 0), 1);
  KvString data, visual(L"untouched");
  EXPECT_EQ(favoritos.VisualItem(1, visual), 1);
  EXPECT_EQ(std::wstring(visual), L"120\t50\t3");
  EXPECT_EQ(favoritos.ValorEVisualItem(0, data, visual), 1);
  EXPECT_EQ(std::wstring(data), L"100\t50\t3");
  EXPECT_EQ(favoritos.VisualItem(2, visual), 0);
  EXPECT_EQ(favoritos.ValorItem(-1, data), 0);
  EXPECT_EQ(favoritos.indiceValido(2), 0);

  EXPECT_EQ(favoritos.ModificarItem(0, KvString(L"120\t50\t3")), 0);
  EXPECT_EQ(favoritos.ModificarItem(5, KvString(L"1\t1\t1")), 0);
  EXPECT_EQ(favoritos.ModificarItem(0, KvString(L"90\t40\t2")), 1);
  EXPECT_EQ(favoritos.RemoverItem(1), 1);
  // The first removal left one line, so index 1 no longer exists and the same call now fails.
  EXPECT_EQ(favoritos.RemoverItem(1), 0);
  EXPECT_EQ(favoritos.Salvar(0), 1);
  EXPECT_EQ(bytesOf("pu.lst"), "90\t40\t2\r\n");
}

// Line i of vs.lst and line i of vi_vs.lst describe the same profile. An edit that touched one
// list alone would pair every later line with the wrong text.
TEST_F(Favourites, DataAndDisplayListsMoveInStep) {
  list("vs.lst", "200\t100\t6.3\t4.75\r\n250\t150\t8\t4.75\r\n");
  list("vi_vs.lst", "VS 200x15\t200\t15.0\r\nVS 250x21\t250\t21.4\r\n");
  ASSERT_EQ(favoritos.SetarTipoDePerfil(18, 1, 0), 1);
  EXPECT_STREQ(favoritos.NomeArquivoDados(), L"vs.lst");
  EXPECT_EQ(favoritos.TemVisual(), 1);
  // Editavel is information for the caller: the manager still adds, modifies and removes items of
  // this kind below.
  EXPECT_EQ(favoritos.Editavel(), 0);

  KvString visual;
  EXPECT_EQ(favoritos.VisualItem(1, visual), 1);
  EXPECT_EQ(std::wstring(visual), L"VS 250x21\t250\t21.4");
  EXPECT_EQ(
      favoritos.AdicionarItem(KvString(L"300\t150\t9.5\t6.3"), KvString(L"VS 300x26\t300\t26.1")),
      1);
  EXPECT_EQ(
      favoritos.ModificarItem(0, KvString(L"200\t100\t8\t4.75"), KvString(L"VS 200x18\t200\t18.2")),
      1);
  // The lists now hold 200, 250 and 300; removing index 1 drops the 250 from both, which leaves
  // the two lines expected in each file.
  EXPECT_EQ(favoritos.RemoverItem(1), 1);
  EXPECT_EQ(favoritos.Salvar(0), 1);
  EXPECT_EQ(bytesOf("vs.lst"), "200\t100\t8\t4.75\r\n300\t150\t9.5\t6.3\r\n");
  EXPECT_EQ(bytesOf("vi_vs.lst"), "VS 200x18\t200\t18.2\r\nVS 300x26\t300\t26.1\r\n");

  // Read back unchanged.
  KvGerenciadorFavoritos again;
  again.SetarCaminho(root.wide().c_str(), 0);
  ASSERT_EQ(again.SetarTipoDePerfil(18, 1, 0), 1);
  EXPECT_EQ(entries(again.ListaDados()), entries(favoritos.ListaDados()));
  EXPECT_EQ(entries(again.ListaVisual()), entries(favoritos.ListaVisual()));

  // Saving into a folder that cannot hold the files is reported.
  again.SetarCaminho(root.wide("missing").c_str(), 1);
  // The lists read before are still in memory, so what fails is the writing alone.
  EXPECT_EQ(again.Salvar(0), 0);
}

// The rule is half the width, with 5 more from 38 up: 37.9 gives 18.95, while 38 gives 19 + 5 =
// 24. It is the same for rolled and folded legs. readGrip answers from the tables alone and gives
// -1 where calcGrip falls back on the rule.
TEST_F(Favourites, GripsComeFromTheTablesOrFromTheRule) {
  struct Case {
    double width;
    int rolled;
    double grip;
  } withoutTables[] = {{40, 1, 25}, {30, 0, 15}, {37.9, 1, 18.95}, {38, 0, 24}};
  for (const Case& c : withoutTables) {
    EXPECT_DOUBLE_EQ(KvGerenciadorFavoritos::calcGrip(root.wide().c_str(), c.width, c.rolled),
                     c.grip)
        << c.width;
    EXPECT_DOUBLE_EQ(KvGerenciadorFavoritos::readGrip(root.wide().c_str(), c.width, c.rolled), -1);
  }
  EXPECT_DOUBLE_EQ(KvGerenciadorFavoritos::readGrip(nullptr, 40, 1), -1);

  // GripTableLam.lst serves rolled legs and GripTableDob.lst folded ones. A line without two
  // numbers is passed over, and the columns may be parted by tabs, blanks or both.
  list("GripTableLam.lst", "short\r\n50\t28\r\n63.5  35\r\n");
  list("GripTableDob.lst", "50 \t 30\r\n");
  // Widths match with a small tolerance: 50.005 and 49.995 both find the row of 50, but 50.02 is
  // too far and follows the rule, 25.01 + 5 = 30.01. A width of 40 is in neither table and gives
  // 20 + 5 = 25.
  Case withTables[] = {{50.005, 1, 28}, {49.995, 1, 28}, {50.02, 1, 30.01},
                       {63.5, 1, 35},   {50, 0, 30},     {40, 0, 25}};
  for (const Case& c : withTables)
    EXPECT_DOUBLE_EQ(KvGerenciadorFavoritos::calcGrip(root.wide().c_str(), c.width, c.rolled),
                     c.grip)
        << c.width << " " << c.rolled;
}

TEST(ShippedGripTables, AnswerForTheCatalogueLegs) {
  const std::wstring installed = kvwin::fromUtf8(KV_TEST_ROOT);
  // Rolled 2" angles and folded 50 mm angles have table grips; other legs follow the rule.
  EXPECT_GT(KvGerenciadorFavoritos::readGrip(installed.c_str(), 50.8, 1), 0);
  EXPECT_GT(KvGerenciadorFavoritos::readGrip(installed.c_str(), 50, 0), 0);
  // 33 / 2 = 16.5, without the 5 since 33 is below 38.
  EXPECT_DOUBLE_EQ(KvGerenciadorFavoritos::calcGrip(installed.c_str(), 33, 0), 16.5);
}

}  // namespace
