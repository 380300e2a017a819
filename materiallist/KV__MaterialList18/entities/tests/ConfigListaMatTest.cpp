/*
 * Checks the layout of the material table: its defaults, the widths of its columns, which columns
 * may be hidden, and its round trips through the configuration file and the drawing record. The
 * storage tests write a layout made by changed(), read it into a fresh object and compare the two
 * with expectEqual. The file tests work below the fixture's own root, where they search the Config
 * folder for KvMaterialList.cfg. The drawing tests also write records by hand, value by value, to
 * reproduce other record versions.
 */
#include <cwchar>
#include <fstream>
#include <sstream>
#include <string>

#include "EntitiesFixture.h"
#include "KV__MaterialList18/ConfigListaMat.h"
#include "db/MemoryDwgFiler.h"
#include "gi/TextMetrics.h"

namespace {

// The width a title of that many characters needs: two more capitals X, ink only.
double titleWidth(size_t chars, double height) {
  kvgi::TextFormat format;
  format.height = height;
  // A title of four characters such as ITEM is measured as six capitals X.
  const std::wstring sample(chars + 2, L'X');
  // The style stays the format's default, so a caller that expects a wider style scales the result
  // itself, as the LARGO check does with 2.
  return kvgi::measureText(kvgi::shownText(sample.c_str(), -1, true), format, false).width();
}

// Compares field by field, and the streamed index tells which text or column differs. A new field
// has to be added here and in changed(), or the round trips would pass while losing it.
void expectEqual(const ConfigListaMat& a, const ConfigListaMat& b) {
  for (int i = 0; i < 4; ++i) {
    EXPECT_STREQ(a.m_textos[i].m_estilo, b.m_textos[i].m_estilo) << i;
    EXPECT_EQ(a.m_textos[i].m_altura, b.m_textos[i].m_altura) << i;
    EXPECT_EQ(a.m_textos[i].m_cor, b.m_textos[i].m_cor) << i;
  }
  for (int i = 0; i < ConfigListaMat::kNumItens; ++i) {
    EXPECT_STREQ(a.m_itens[i].m_titulo, b.m_itens[i].m_titulo) << i;
    EXPECT_EQ(a.m_itens[i].m_mostra, b.m_itens[i].m_mostra) << i;
    EXPECT_EQ(a.m_itens[i].m_tipo, b.m_itens[i].m_tipo) << i;
    EXPECT_EQ(a.m_itens[i].m_largura, b.m_itens[i].m_largura) << i;
    EXPECT_EQ(a.m_itens[i].m_larguraChars, b.m_itens[i].m_larguraChars) << i;
  }
  EXPECT_EQ(a.m_usaCabecalho, b.m_usaCabecalho);
  EXPECT_STREQ(a.m_cabecalho, b.m_cabecalho);
  EXPECT_EQ(a.m_rodapePeso, b.m_rodapePeso);
  EXPECT_EQ(a.m_rodapeArea, b.m_rodapeArea);
  EXPECT_EQ(a.m_usaEscalaCota, b.m_usaEscalaCota);
  EXPECT_EQ(a.m_perfilComDimensoes, b.m_perfilComDimensoes);
  EXPECT_EQ(a.m_escala, b.m_escala);
  EXPECT_EQ(a.m_corBorda, b.m_corBorda);
  EXPECT_EQ(a.m_multiplicaConjunto, b.m_multiplicaConjunto);
}

// A layout with every field away from its default.
ConfigListaMat changed() {
  ConfigListaMat layout;
  for (int i = 0; i < 4; ++i) {
    std::swprintf(layout.m_textos[i].m_estilo, 100, L"ESTILO%d", i);
    // Heights 1.5, 1.75, 2.0 and 2.25 are exact in binary, as are the widths below, so the
    // comparison can be exact too.
    layout.m_textos[i].m_altura = 1.5 + i * 0.25;
    layout.m_textos[i].m_cor = static_cast<Adesk::UInt16>(10 + i);
  }
  for (int i = 0; i < ConfigListaMat::kNumItens; ++i) {
    std::swprintf(layout.m_itens[i].m_titulo, 40, L"COL %d", i);
    // Alternates 0 and 1, so the even columns differ from the default of 1.
    layout.m_itens[i].m_mostra = i % 2;
    // Kinds run backwards from kNumItens to 1, which would expose a load that numbers columns by
    // their position.
    layout.m_itens[i].m_tipo = ConfigListaMat::kNumItens - i;
    // The fraction .375 would be lost if widths were still filed as whole numbers.
    layout.m_itens[i].m_largura = 12.375 + i;
    layout.m_itens[i].m_larguraChars = 3 + i;
  }
  layout.m_usaCabecalho = 0;
  std::wcscpy(layout.m_cabecalho, L"Lista da obra");
  layout.m_rodapePeso = 0;
  layout.m_rodapeArea = 0;
  layout.m_usaEscalaCota = 0;
  layout.m_perfilComDimensoes = 1;
  // 0.1 has no exact binary form, so the exact comparison holds only if the stored number keeps
  // full precision.
  layout.m_escala = 0.1;
  layout.m_corBorda = 7;
  layout.m_multiplicaConjunto = 1;
  return layout;
}

std::string readAll(const std::filesystem::path& path) {
  // Binary mode keeps the CR LF pairs, which the tests below compare byte for byte.
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class ConfigListaMatTest : public EntitiesTest {};

TEST_F(ConfigListaMatTest, NewLayoutIsTheDefaultTable) {
  const wchar_t* titles[] = {L"LINHA",           L"ITEM",          L"QUANTIDADE",
                             L"PERFIL",          L"DIMENSÕES",     L"MATERIAL",
                             L"COMPRIMENTO",     L"PESO UNITARIO", L"PESO TOTAL",
                             L"ÁREA DE PINTURA", L"OBSERVAÇÕES"};
  ConfigListaMat layout;
  for (int i = 0; i < ConfigListaMat::kNumItens; ++i) {
    EXPECT_STREQ(layout.m_itens[i].m_titulo, titles[i]);
    EXPECT_EQ(layout.m_itens[i].m_mostra, 1);
    // Kinds count from 1 while columns count from 0.
    EXPECT_EQ(layout.m_itens[i].m_tipo, i + 1);
    EXPECT_DOUBLE_EQ(layout.m_itens[i].m_largura, titleWidth(std::wcslen(titles[i]), 2.03)) << i;
  }
  for (int i = 0; i < 4; ++i) {
    EXPECT_STREQ(layout.m_textos[i].m_estilo, L"STANDARD");
    EXPECT_EQ(layout.m_textos[i].m_altura, 2.03);
    // Only the header text has a colour of its own, 1; the other three use 0.
    EXPECT_EQ(layout.m_textos[i].m_cor, i == ConfigListaMat::kCabecalho ? 1 : 0);
  }
  EXPECT_STREQ(layout.m_cabecalho, L"Lista de Material - Projeto");
  EXPECT_EQ(layout.m_usaCabecalho, 1);
  EXPECT_EQ(layout.m_rodapePeso, 1);
  EXPECT_EQ(layout.m_rodapeArea, 1);
  EXPECT_EQ(layout.m_usaEscalaCota, 1);
  EXPECT_EQ(layout.m_perfilComDimensoes, 0);
  EXPECT_EQ(layout.m_escala, 1.0);
  EXPECT_EQ(layout.m_corBorda, 5);
  EXPECT_EQ(layout.m_multiplicaConjunto, 0);
}

TEST_F(ConfigListaMatTest, WidthsGrowToTheirTitlesOnlyWhereShown) {
  ConfigListaMat layout;
  layout.m_itens[3].m_largura = 80;  // widened by the user
  layout.m_itens[0].m_mostra = 0;
  // Hidden columns get widths too small for their titles. Largura must neither count them nor
  // widen them, so 1 and 2 have to survive the call.
  layout.m_itens[0].m_largura = 1;
  layout.m_itens[9].m_mostra = 0;
  layout.m_itens[9].m_largura = 2;
  // The sum is formed before Largura runs: 80 for column 3 and the default width for the other
  // shown columns.
  double expected = 0;
  for (int i = 0; i < ConfigListaMat::kNumItens; ++i)
    if (i != 0 && i != 9) expected += i == 3 ? 80 : layout.m_itens[i].m_largura;
  EXPECT_DOUBLE_EQ(layout.Largura(), expected);
  EXPECT_EQ(layout.m_itens[0].m_largura, 1);
  EXPECT_EQ(layout.m_itens[9].m_largura, 2);
  // Start may not shrink a column: 80 is more than the title needs and has to stay.
  layout.Start();
  EXPECT_EQ(layout.m_itens[3].m_largura, 80);

  // The footer style sets the measure; a style the drawing lacks becomes STANDARD.
  addStyle(L"LARGO", 2.0);
  std::wcscpy(layout.m_textos[ConfigListaMat::kRodape].m_estilo, L"LARGO");
  // Column 1 is ITEM, four characters, and the style's width factor of 2 doubles the measure.
  EXPECT_DOUBLE_EQ(layout.TamCampo(1), 2 * titleWidth(4, 2.03));
  std::wcscpy(layout.m_textos[ConfigListaMat::kRodape].m_estilo, L"NENHUM");
  EXPECT_DOUBLE_EQ(layout.TamCampo(1), titleWidth(4, 2.03));
  // The replacement is stored in the layout itself and not just used for measuring.
  EXPECT_STREQ(layout.m_textos[ConfigListaMat::kRodape].m_estilo, L"STANDARD");
}

TEST_F(ConfigListaMatTest, OnlySomeKindsOfColumnMayBeSwitchedOff) {
  // Kinds 0 and 12 lie just outside the range 1 to 11 and are refused like the fixed columns.
  const struct {
    int kind;
    int may;
  } cases[] = {{1, 1}, {4, 1}, {6, 1}, {10, 1}, {11, 1}, {2, 0}, {3, 0},
               {5, 0}, {7, 0}, {8, 0}, {9, 0},  {0, 0},  {12, 0}};
  for (const auto& c : cases) EXPECT_EQ(ConfigListaMat::canChangeStatus(c.kind), c.may) << c.kind;
  ConfigListaMat layout;
  std::swap(layout.m_itens[0], layout.m_itens[1]);  // moving a column keeps its kind
  // After the swap position 0 holds kind 2, which must stay on, and position 1 holds kind 1, which
  // may be switched off.
  EXPECT_EQ(layout.canChangeStatusByIndex(0), 0);
  EXPECT_EQ(layout.canChangeStatusByIndex(1), 1);
}

TEST_F(ConfigListaMatTest, UserDefaultGoesThroughTheConfigurationCentre) {
  ConfigListaMat fresh;
  EXPECT_EQ(fresh.Load(), 1);  // nothing saved yet is no failure: the defaults stay
  expectEqual(fresh, ConfigListaMat());

  const ConfigListaMat saved = changed();
  ASSERT_EQ(saved.Save(), 1);
  std::filesystem::path file;
  // Searched recursively, so the test does not depend on the folder the configuration centre
  // chooses below Config.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "Config"))
    if (entry.path().filename() == "KvMaterialList.cfg") file = entry.path();
  ASSERT_FALSE(file.empty());
  const std::string text = readAll(file);
  EXPECT_NE(text.find("[KvConfigListaMat]"), std::string::npos);
  EXPECT_NE(text.find("DefDataPref.0="), std::string::npos);
  // The key 1a shows that pieces are numbered in hexadecimal. With 50 present and 51 absent the
  // last piece is number 80, which makes 81 pieces if none is skipped.
  EXPECT_NE(text.find("DefDataPref.1a="), std::string::npos);
  EXPECT_NE(text.find("DefDataPref.50="), std::string::npos);
  EXPECT_EQ(text.find("DefDataPref.51="), std::string::npos);

  ConfigListaMat loaded;
  EXPECT_EQ(loaded.Load(), 1);
  expectEqual(loaded, saved);
}

// A layout file holding its record 1,000 times, over and over in its section and then as
// sections of their own: it loads as the section's last copy, and a save rewrites that
// section once and keeps every other copy as it was; a file read only in part is not saved.
TEST_F(ConfigListaMatTest, ALayoutOfAThousandDuplicatedRecordsLoadsAndSaves) {
  // Gives an empty path as long as nothing has been saved, so bodyOf looks for the file only after
  // a save.
  auto layoutFile = [&] {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "Config"))
      if (entry.path().filename() == "KvMaterialList.cfg") return entry.path();
    return std::filesystem::path();
  };
  const std::string header = "[KvConfigListaMat]\r\n";
  auto bodyOf = [&](const ConfigListaMat& layout) {
    EXPECT_EQ(layout.Save(), 1);
    const std::string text = readAll(layoutFile());
    EXPECT_EQ(text.compare(0, header.size(), header), 0);
    // Cuts the header and the final CR LF, leaving only the key lines, so that bodies can be
    // joined inside one section.
    return text.substr(header.size(), text.size() - header.size() - 2);
  };
  const std::string defaults = bodyOf(ConfigListaMat());
  const std::string last = bodyOf(changed());
  // If both bodies were equal, the checks below could not tell which copy was loaded.
  ASSERT_NE(defaults, last);
  std::string section = header, others;
  // The changed record comes last in the section, behind 999 default ones. A load that took the
  // first copy, or ran on into the later sections, would give the defaults.
  for (int i = 0; i < 999; ++i) section += defaults;
  section += last + "\r\n";
  for (int i = 0; i < 999; ++i) others += header + defaults + "\r\n";
  // The temporary stream is closed at the end of this statement, so the whole file is on disk
  // before Load reads it.
  std::ofstream(layoutFile(), std::ios::binary | std::ios::trunc) << section + others;

  ConfigListaMat loaded;
  ASSERT_EQ(loaded.Load(), 1);
  expectEqual(loaded, changed());
  ASSERT_EQ(ConfigListaMat().Save(), 1);
  // The 1,000 records of the first section shrink to one, while the 999 sections after it keep
  // every byte.
  EXPECT_TRUE(readAll(layoutFile()) == header + defaults + "\r\n" + others);
  // The object still holds the changed values, so this also shows that Load replaces them with the
  // saved defaults.
  ASSERT_EQ(loaded.Load(), 1);
  expectEqual(loaded, ConfigListaMat());

  // A file the centre reads only in part is not saved over, and the save says so.
  const std::string damaged = section + std::string(40000, 'x') + "\r\n" + others;
  // The damage is a line of 40,000 characters, placed between the first section and the others.
  std::ofstream(layoutFile(), std::ios::binary | std::ios::trunc) << damaged;
  EXPECT_EQ(changed().Save(), 0);
  EXPECT_TRUE(readAll(layoutFile()) == damaged);
}

TEST_F(ConfigListaMatTest, DrawingRecordsOfEachVersion) {
  // Only MARCAS is added to the drawing, so the names ESTILO1 to ESTILO3 have no record to point
  // to.
  addStyle(L"MARCAS", 1.0);
  ConfigListaMat source = changed();
  std::wcscpy(source.m_textos[0].m_estilo, L"MARCAS");
  {
    kvdb::MemoryDwgFiler filer;
    source.dwgOutFields(&filer, 0);
    filer.rewind();
    ConfigListaMat target;
    EXPECT_EQ(target.dwgInFields(&filer, 0), Acad::eOk);
    EXPECT_STREQ(target.m_textos[0].m_estilo, L"MARCAS");
    // Styles the drawing lacks file a null pointer and read back as STANDARD.
    EXPECT_STREQ(target.m_textos[1].m_estilo, L"STANDARD");
    // The three lost names are put back by hand so that all other fields can go through
    // expectEqual.
    std::wcscpy(target.m_textos[1].m_estilo, L"ESTILO1");
    std::wcscpy(target.m_textos[2].m_estilo, L"ESTILO2");
    std::wcscpy(target.m_textos[3].m_estilo, L"ESTILO3");
    expectEqual(target, source);
  }

  // Columns of version 1 filed their widths as whole numbers.
  kvdb::MemoryDwgFiler old;
  // Values go in the order dwgInFields reads them: layout version, border colour, six flags, a
  // number and the header, then a version and a count for the texts and again for the columns.
  old.writeUInt16(1);
  old.writeUInt16(3);
  for (int i = 0; i < 6; ++i) old.writeBoolean(Adesk::kTrue);
  old.writeDouble(2.0);
  old.writeString(L"Antiga");
  old.writeUInt16(1);
  // No texts follow, so the two columns come straight after their own version and count.
  old.writeUInt16(0);
  old.writeUInt16(1);
  old.writeUInt16(2);
  for (int i = 0; i < 2; ++i) {
    old.writeBoolean(Adesk::kTrue);
    old.writeInt32(7 - i);
    // The width is an integer here; 25 and 26 have to come back as 25.0 and 26.0.
    old.writeInt32(25 + i);
    old.writeInt32(4);
    old.writeString(L"VELHA");
  }
  old.rewind();
  ConfigListaMat read;
  EXPECT_EQ(read.dwgInFields(&old, 0), Acad::eOk);
  EXPECT_EQ(read.m_itens[0].m_largura, 25.0);
  EXPECT_EQ(read.m_itens[1].m_largura, 26.0);
  EXPECT_EQ(read.m_itens[1].m_tipo, 6);
  EXPECT_STREQ(read.m_cabecalho, L"Antiga");
  EXPECT_EQ(read.m_corBorda, 3);
  EXPECT_STREQ(read.m_itens[2].m_titulo, L"QUANTIDADE");  // not in the record

  // A newer layout is left alone; a title too long for its field is not taken.
  const struct {
    // Each of the first three rows raises one version above what is known: 1 for the layout, 1 for
    // the texts, 2 for the columns.
    Adesk::UInt16 layout, texts, columns;
    Acad::ErrorStatus status;
  } newer[] = {{2, 1, 2, Acad::eMakeMeProxy},
               {1, 2, 2, Acad::eMakeMeProxy},
               {1, 1, 3, Acad::eMakeMeProxy},
               {0, 1, 2, Acad::eOk}};
  for (const auto& n : newer) {
    kvdb::MemoryDwgFiler filer;
    filer.writeUInt16(n.layout);
    filer.writeUInt16(9);
    for (int i = 0; i < 6; ++i) filer.writeBoolean(Adesk::kFalse);
    filer.writeDouble(3.0);
    filer.writeString(std::wstring(100, L'h').c_str());
    filer.writeUInt16(n.texts);
    filer.writeUInt16(0);
    filer.writeUInt16(n.columns);
    filer.rewind();
    ConfigListaMat target;
    EXPECT_EQ(target.dwgInFields(&filer, 0), n.status) << n.layout << n.texts << n.columns;
    EXPECT_STREQ(target.m_cabecalho, L"Lista de Material - Projeto");
    // The border is read before the texts and columns, so 9 stays even when one of those is
    // refused. With layout version 2 or 0 it keeps the default 5.
    EXPECT_EQ(target.m_corBorda, n.layout == 1 ? 9 : 5);
  }
}

}  // namespace
