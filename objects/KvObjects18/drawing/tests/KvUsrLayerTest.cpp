// The mapping of the suite's standard layers to the office's own: the two layer files, the
// layers it makes in the drawing, and what it does with damaged or short files.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "DrawingTestSupport.h"
#include "drawing/KvUsrLayer.h"
#include "win/Codepage.h"
#include "win/Crt.h"
#include "win/Paths.h"

namespace fs = std::filesystem;

namespace {

// The two files are matched by position: the third name here, PERFIL, goes with the third user
// record, ESTRUTURA. The trailer line closes the list and is not a name itself.
const char* kStandard = "EIXO\r\nCOTAS\r\nPERFIL\r\nL-HIDDEN\r\n$IDKVLAYERFILE\r\n";
// The fields are name, colour, linetype, off, frozen, frozen in new viewports and locked. Records
// end in \r\r\n, and the trailer must be the very last bytes: a line end after it makes the file
// count as incomplete.
const char* kUser =
    "EIXO_USR;1;KV_EIXO;0;0;0;0\r\r\n"
    "COTAS;2;CONTINUOUS;0;0;0;0\r\r\n"
    "ESTRUTURA;1;CONTINUOUS;0;0;0;0\r\r\n"
    "OCULTA;8;KV_OCULTA;1;0;1;1\r\r\n"
    "$IDKVLAYERFILE";
// Only these two linetypes can be loaded, so another name that the drawing lacks is found nowhere.
const char* kLinetypes =
    "*KV_EIXO,Eixo\r\nA,12.7,-3.175,3.175,-3.175\r\n*KV_OCULTA,Oculta\r\nA,6.35,-3.175\r\n";

// Binary mode keeps the \r\r\n line ends exactly as given. The stream is a temporary, so the file
// is closed, and complete on disk, when the statement ends.
void writeBytes(const std::string& path, const std::string& bytes) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// Reads the bytes untranslated so that line ends can be compared; a file that cannot be opened
// gives an empty string.
std::string readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Gives each test its own root folder with both layer files and the linetype file, and points
// RUVADID2010 at it. The table is not loaded here: tests call UsrLayerMain themselves, which lets
// them change the files or look at the unloaded state first.
class KvUsrLayerTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    // Copied into a string because the pointer from getenv may no longer be valid after setenv
    // changes the variable.
    saved_ = std::getenv("RUVADID2010") ? std::getenv("RUVADID2010") : "";
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    root_ = kvwin::stateDir() + "/layers/" + test->name();
    // Clears what an earlier run of the same test left behind, such as a saved copy.
    fs::remove_all(root_);
    writeFiles(kStandard, kUser);
    writeBytes(root_ + "/Prototipo/KV_Linhas.lin", kLinetypes);
    ::setenv("RUVADID2010", root_.c_str(), 1);
    UsrLayerInit();
  }
  void TearDown() override {
    // Drops the loaded table, which would otherwise outlive the test and answer for the next one's
    // files.
    UsrLayerExit();
    ::setenv("RUVADID2010", saved_.c_str(), 1);
    DrawingTest::TearDown();
  }
  // Replaces both files on disk. A table that is already loaded does not notice; it has to be
  // dropped or a new one constructed.
  void writeFiles(const std::string& standard, const std::string& user) {
    writeBytes(root_ + "/Prototipo/LayersKV.cfg", standard);
    writeBytes(root_ + "/Prototipo/LayersUSR.cfg", user);
  }
  std::wstring file(const char* name) { return kvwin::fromUtf8(root_ + "/Prototipo/" + name); }

  // The layer record of that name, not erased: colour, linetype name and flags.
  struct Layer {
    // Stays false when the lookup fails, and the other fields then keep their defaults, so check
    // it before trusting a colour of 0.
    bool exists = false;
    int colour = 0;
    std::wstring linetype;
    bool off = false, frozen = false, frozenNewVp = false, locked = false;
  };
  Layer layer(const wchar_t* name) {
    Layer l;
    AcDbLayerTable* table = nullptr;
    if (db->getLayerTable(table, AcDb::kForRead) != Acad::eOk) return l;
    AcDbObjectId id;
    const bool found = table->getAt(name, id) == Acad::eOk;
    // Closed before either of the outcomes below, so a failed lookup leaves no table open.
    table->close();
    AcDbLayerTableRecord* record = nullptr;
    if (!found || acdbOpenObject(record, id, AcDb::kForRead) != Acad::eOk) return l;
    l.exists = true;
    l.colour = record->color().colorIndex();
    l.linetype = kvdb::recordName(record->linetypeObjectId()).kwszPtr();
    l.off = record->isOff();
    l.frozen = record->isFrozen();
    l.frozenNewVp = record->VPDFLT();
    l.locked = record->isLocked();
    record->close();
    return l;
  }
  // Counts by walking the ids, without regard to case. A lookup by name gives one record and would
  // hide a second one of the same name.
  int recordsNamed(const wchar_t* name) {
    AcDbLayerTable* table = nullptr;
    db->getLayerTable(table, AcDb::kForRead);
    int n = 0;
    const AcDbObjectIdArray& ids = table->recordIds();
    for (int i = 0; i < ids.length(); ++i)
      if (_wcsicmp(kvdb::recordName(ids[i]).kwszPtr(), name) == 0) ++n;
    table->close();
    return n;
  }

  std::string root_, saved_;
};

// Passes literals to functions that take wchar_t*. Writing through the result would be undefined,
// so use it only for arguments that are read.
wchar_t* W(const wchar_t* text) { return const_cast<wchar_t*>(text); }

}  // namespace

// Follows a standard name through the whole path: loading the table makes no layer, the first
// KvLayerToUsr makes the mapped one, and later calls reuse it. Names match without regard to case.
TEST_F(KvUsrLayerTest, StandardNamesBecomeTheUsersLayers) {
  EXPECT_EQ(UsrLayerMain(), RTNORM);
  EXPECT_EQ(kved::transcript(), L"\nCarregando Dados...");
  EXPECT_FALSE(layer(L"ESTRUTURA").exists);
  EXPECT_STREQ(KvLayerToUsr(W(L"perfil")), L"ESTRUTURA");
  Layer estrutura = layer(L"ESTRUTURA");
  EXPECT_TRUE(estrutura.exists);
  EXPECT_EQ(estrutura.colour, 1);
  // The file says CONTINUOUS, but the layer refers to the drawing's existing linetype, which keeps
  // its own spelling.
  EXPECT_EQ(estrutura.linetype, L"Continuous");

  // A linetype the drawing lacks comes from the suite's linetype file; flags come across.
  EXPECT_STREQ(KvLayerToUsr(W(L"L-HIDDEN")), L"OCULTA");
  Layer oculta = layer(L"OCULTA");
  EXPECT_EQ(oculta.colour, 8);
  EXPECT_EQ(oculta.linetype, L"KV_OCULTA");
  EXPECT_TRUE(oculta.off);
  EXPECT_FALSE(oculta.frozen);
  EXPECT_TRUE(oculta.frozenNewVp);
  EXPECT_TRUE(oculta.locked);

  // A second call finds the layer and changes nothing.
  EXPECT_STREQ(KvLayerToUsr(W(L"PERFIL")), L"ESTRUTURA");
  EXPECT_EQ(recordsNamed(L"ESTRUTURA"), 1);
  EXPECT_EQ(UsrLayerMain(), RTNORM);  // loaded once
  // A second reading would print the loading message again, so the unchanged transcript proves
  // that the first table was kept.
  EXPECT_EQ(kved::transcript(), L"\nCarregando Dados...");
}

// A name missing from the standard list comes back unchanged, yet its layer is still created, with
// colour 255 and the continuous linetype in place of a user record's values.
TEST_F(KvUsrLayerTest, UnknownNamesGetALayerOfTheirOwn) {
  ASSERT_EQ(UsrLayerMain(), RTNORM);
  wchar_t name[] = L"SOLDAS";
  EXPECT_STREQ(KvLayerToUsr(name), L"SOLDAS");
  Layer soldas = layer(L"SOLDAS");
  EXPECT_TRUE(soldas.exists);
  EXPECT_EQ(soldas.colour, 255);
  EXPECT_EQ(soldas.linetype, L"Continuous");
}

// KvUsrLayerName does the same mapping as KvLayerToUsr but leaves the drawing alone. It returns 1
// for an unmapped name too, which it copies as it is; 0 is the answer to a null name.
TEST_F(KvUsrLayerTest, LookingANameUpMakesNoLayer) {
  wchar_t out[kvUsrLayerBufferSize];
  // Without a table the name stands for itself.
  ASSERT_EQ(KvUsrLayerName(L"L-HIDDEN", out), 1);
  EXPECT_STREQ(out, L"L-HIDDEN");
  ASSERT_EQ(UsrLayerMain(), RTNORM);
  ASSERT_EQ(KvUsrLayerName(L"l-hidden", out), 1);
  EXPECT_STREQ(out, L"OCULTA");
  ASSERT_EQ(KvUsrLayerName(L"SOLDAS", out), 1);
  EXPECT_STREQ(out, L"SOLDAS");
  EXPECT_FALSE(layer(L"OCULTA").exists);
  EXPECT_FALSE(layer(L"SOLDAS").exists);
  wchar_t small[4];
  // The size counts characters including the terminator, so a buffer of 4 holds OCU from OCULTA.
  ASSERT_EQ(KvUsrLayerName(L"l-hidden", small, 4), 1);
  EXPECT_STREQ(small, L"OCU");
  EXPECT_EQ(KvUsrLayerName(nullptr, out), 0);
}

// The mapped layer exists but is erased, and in other letter case. It must be restored under its
// old id, not replaced, so that references to that id hold again.
TEST_F(KvUsrLayerTest, AnErasedUserLayerIsBroughtBack) {
  const AcDbObjectId old = addLayer(L"estrutura");
  AcDbLayerTableRecord* record = nullptr;
  ASSERT_EQ(acdbOpenObject(record, old, AcDb::kForWrite), Acad::eOk);
  record->erase();
  record->close();
  ASSERT_EQ(UsrLayerMain(), RTNORM);
  EXPECT_STREQ(KvLayerToUsr(W(L"PERFIL")), L"ESTRUTURA");
  EXPECT_FALSE(old.isErased());
  // One record means that no second layer was added beside the restored one.
  EXPECT_EQ(recordsNamed(L"ESTRUTURA"), 1);
}

TEST_F(KvUsrLayerTest, AnswersShareOneBuffer) {
  wchar_t perfil[] = L"PERFIL", cotas[] = L"COTAS";
  // No table: each answer is the caller's own argument, and no layer is made.
  EXPECT_EQ(KvLayerToUsr(perfil), perfil);
  EXPECT_FALSE(layer(L"PERFIL").exists);
  wchar_t out[8];
  EXPECT_EQ(KvUsrLayer(perfil, out, 4), 1);
  EXPECT_STREQ(out, L"PER");  // cut to the caller's buffer
  EXPECT_EQ(KvUsrLayer(nullptr, out), 0);

  ASSERT_EQ(UsrLayerMain(), RTNORM);
  wchar_t* a = KvLayerToUsr(perfil);
  wchar_t* b = KvLoadKvLayer(cotas);
  // Both functions answer in the same buffer. The second call overwrites the first answer, so a
  // now reads COTAS; copy an answer before asking for the next.
  EXPECT_EQ(a, b);
  EXPECT_STREQ(a, L"COTAS");
}

TEST_F(KvUsrLayerTest, DamagedOrMissingFilesLeaveNamesAsTheyAre) {
  struct Case {
    const char* what;
    const char* standard;  // null: the file is missing
    const char* user;
    const wchar_t* message;
  } cases[] = {
      {"trailer and a line end", kStandard,
       "ESTRUTURA;1;CONTINUOUS;0;0;0;0\r\r\n$IDKVLAYERFILE\r\n", L"LayersUSR.cfg incompleto"},
      {"no trailer", kStandard, "ESTRUTURA;1;CONTINUOUS;0;0;0;0\r\r\n",
       L"LayersUSR.cfg incompleto"},
      {"empty user file", kStandard, "", L"LayersUSR.cfg incompleto"},
      {"standard list cut short", "PERFIL\r\nEIXO\r\n", kUser,
       L"LayersKV.cfg, linha 3: lista incompleta"},
      {"no standard name", "$IDKVLAYERFILE\r\n", kUser, L"LayersKV.cfg, linha 1: nenhum layer"},
      {"no user file", kStandard, nullptr, L"\nArquivo de Usuário Inválido"},
      {"no standard file", nullptr, kUser, L"\nNão foi possível abrir arquivo de LayersKV"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts each case from an empty folder, so that a null entry really means a missing file and
    // not the one from the previous case.
    fs::remove_all(root_ + "/Prototipo");
    if (c.standard) writeBytes(root_ + "/Prototipo/LayersKV.cfg", c.standard);
    if (c.user) writeBytes(root_ + "/Prototipo/LayersUSR.cfg", c.user);
    // Without this the failed table of the previous case would still answer and the new files
    // would not be read.
    UsrLayerExit();
    kved::clearTranscript();
    EXPECT_EQ(UsrLayerMain(), RTERROR);
    // The file that could not be read is named.
    EXPECT_EQ(kved::transcript().find(L"\nCarregando Dados...\n"), 0u);
    EXPECT_NE(kved::transcript().find(c.message), std::wstring::npos)
        << kvwin::toUtf8(kved::transcript());
    wchar_t perfil[] = L"PERFIL";
    EXPECT_EQ(KvLayerToUsr(perfil), perfil);
    // A table that failed stays: no second reading.
    kved::clearTranscript();
    // The failure is remembered: the same error comes back, but nothing is read or printed again.
    EXPECT_EQ(UsrLayerMain(), RTERROR);
    EXPECT_EQ(kved::transcript(), L"");
  }
  EXPECT_FALSE(layer(L"ESTRUTURA").exists);
  // Null file names give a table in the error state with no entries, which can still be queried
  // and destroyed.
  ListaLayers none(nullptr, nullptr, nullptr);
  EXPECT_EQ(none.m_status, RTERROR);
  EXPECT_EQ(none.MaxLayers(), 0);
}

// Changes a colour and a flag, saves, and reads the copy back. The bytes are checked as well,
// because a reader and a writer sharing the same mistake would still agree with each other.
TEST_F(KvUsrLayerTest, SavedRecordsReadBackTheSame) {
  std::wstring standard = file("LayersKV.cfg"), user = file("LayersUSR.cfg");
  ListaLayers table(standard.data(), user.data(), user.data());
  ASSERT_EQ(table.m_status, RTNORM);
  ASSERT_EQ(table.MaxLayers(), 4);
  table.m_cores[0] = 3;
  table.m_congelado[0] = true;
  std::wstring copyFile = file("Copia.cfg");
  EXPECT_EQ(table.Save(copyFile.data()), 1);
  const std::string bytes = readBytes(root_ + "/Prototipo/Copia.cfg");
  // 26 characters of record, three of line end and the first letter of COTAS make the 30. The 3
  // and the second flag are the two values changed above.
  EXPECT_EQ(bytes.substr(0, 30), "EIXO_USR;3;KV_EIXO;0;1;0;0\r\r\nC");
  // The trailer ends the file without a line end, as the reader demands.
  EXPECT_EQ(bytes.substr(bytes.size() - 16), "\r\n$IDKVLAYERFILE");

  ListaLayers back(standard.data(), copyFile.data(), copyFile.data());
  ASSERT_EQ(back.m_status, RTNORM);
  // The bound is inclusive on purpose: the name and linetype arrays have one slot beyond the last
  // layer. The break further down keeps the colours and flags to the real entries.
  for (int i = 0; i <= table.MaxLayers(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_STREQ(back.m_nomesPadrao[i], table.m_nomesPadrao[i]);
    EXPECT_STREQ(back.m_nomesUsr[i], table.m_nomesUsr[i]);
    EXPECT_STREQ(back.m_nomesArqUsr[i], table.m_nomesArqUsr[i]);
    EXPECT_STREQ(back.m_tiposLinha[i], table.m_tiposLinha[i]);
    if (i == table.MaxLayers()) break;
    EXPECT_EQ(back.m_cores[i], table.m_cores[i]);
    EXPECT_EQ(back.m_desligado[i], table.m_desligado[i]);
    EXPECT_EQ(back.m_congelado[i], table.m_congelado[i]);
    EXPECT_EQ(back.m_congeladoNovaVp[i], table.m_congeladoNovaVp[i]);
    EXPECT_EQ(back.m_bloqueado[i], table.m_bloqueado[i]);
  }
  // The slot after the last layer holds this end mark, here at index 4 for four layers.
  EXPECT_STREQ(back.m_nomesUsr[4], L"NEOGDLEND");

  // The folders do not exist and Save does not make them, so it reports 0.
  std::wstring nowhere = file("nao/existe/Copia.cfg");
  EXPECT_EQ(table.Save(nowhere.data()), 0);
}

// Four standard names meet three user records, with an overlong name, an empty field and a line of
// the greatest allowed length among them. None of these may shift the pairing of names and
// records.
TEST_F(KvUsrLayerTest, LongAndShortFilesStayInStep) {
  const std::string longName(40, 'N');
  // The fields with their separators take 27 characters, and 72 more make 99. The extra eighth
  // field is ignored.
  const std::string longLine = "LONGA;5;CONTINUOUS;0;0;0;0;" + std::string(72, 'x');  // 99 in all
  writeFiles("EIXO\r\n" + longName + "\r\nPERFIL\r\nCOTAS\r\n$IDKVLAYERFILE\r\nDEPOIS\r\n",
             longLine + "\r\r\n" + longName +
                 ";6;CONTINUOUS;0;0;0;0\r\r\nESTRUTURA;;CONTINUOUS;0;0;0;1\r\r\n"
                 "$IDKVLAYERFILE");
  std::wstring standard = file("LayersKV.cfg"), user = file("LayersUSR.cfg");
  ListaLayers table(standard.data(), user.data(), user.data());
  ASSERT_EQ(table.m_status, RTNORM);
  // Counting stops at the trailer in the standard file, so DEPOIS after it is no fifth name.
  ASSERT_EQ(table.MaxLayers(), 4);
  EXPECT_STREQ(table.m_nomesUsr[0], L"LONGA");
  EXPECT_EQ(std::wstring(table.m_nomesPadrao[1]), std::wstring(32, L'N'));  // cut to the slot
  EXPECT_EQ(std::wstring(table.m_nomesUsr[1]), std::wstring(32, L'N'));
  EXPECT_EQ(table.m_cores[1], 6);
  // An empty field keeps the others in place.
  EXPECT_STREQ(table.m_nomesUsr[2], L"ESTRUTURA");
  EXPECT_EQ(table.m_cores[2], 0);
  EXPECT_STREQ(table.m_tiposLinha[2], L"CONTINUOUS");
  EXPECT_TRUE(table.m_bloqueado[2]);
  // The user file ends early: the last entry is empty, not garbage.
  EXPECT_STREQ(table.m_nomesUsr[3], L"");
  EXPECT_STREQ(table.m_tiposLinha[3], L"");
  EXPECT_EQ(table.m_cores[3], 0);
  EXPECT_FALSE(table.m_bloqueado[3]);
  EXPECT_STREQ(table.m_nomesUsr[4], L"NEOGDLEND");

  // A standard name without a record is treated as unmapped.
  ASSERT_EQ(UsrLayerMain(), RTNORM);
  // COTAS is the fourth name and has no fourth record, so it takes the path of an unknown name and
  // gets colour 255.
  EXPECT_STREQ(KvLayerToUsr(W(L"COTAS")), L"COTAS");
  EXPECT_EQ(layer(L"COTAS").colour, 255);

  // A line past the format's 99 characters is refused with its file and line: read cut, its
  // record would be saved back cut.
  writeFiles("EIXO\r\n$IDKVLAYERFILE\r\n", longLine + "x\r\r\n$IDKVLAYERFILE");
  // The user line now has 100 characters, one more than allowed. The transcript is cleared so that
  // the message found below comes from this reading.
  kved::clearTranscript();
  ListaLayers refused(standard.data(), user.data(), user.data());
  EXPECT_EQ(refused.m_status, RTERROR);
  EXPECT_NE(kved::transcript().find(L"LayersUSR.cfg, linha 1: mais de 99 caracteres"),
            std::wstring::npos)
      << kvwin::toUtf8(kved::transcript());
}

TEST_F(KvUsrLayerTest, CopiesOwnTheirArrays) {
  std::wstring standard = file("LayersKV.cfg"), user = file("LayersUSR.cfg");
  // Made with new so that it can be destroyed while its copies are still in use.
  auto* original = new ListaLayers(standard.data(), user.data(), user.data());
  ListaLayers copy(*original);
  // Starts in the error state without entries, so the assignment has to bring the status and the
  // count as well as the arrays.
  ListaLayers assigned(nullptr, nullptr, nullptr);
  assigned = *original;
  EXPECT_NE(copy.m_nomesUsr, original->m_nomesUsr);
  EXPECT_NE(copy.m_cores, original->m_cores);
  // From here on, arrays shared with the original would be freed memory; the checks below read
  // only what the copies own.
  delete original;
  for (const ListaLayers* t : {&copy, &assigned}) {
    EXPECT_EQ(t->m_status, RTNORM);
    EXPECT_EQ(t->m_maxLayers, 4);
    EXPECT_STREQ(t->m_nomesUsr[2], L"ESTRUTURA");
    EXPECT_STREQ(t->m_nomesPadrao[4], L"NEOGDLEND");
    EXPECT_EQ(t->m_cores[3], 8);
    EXPECT_TRUE(t->m_bloqueado[3]);
  }
}

TEST_F(KvUsrLayerTest, LayersTheTableRefuses) {
  // Angle brackets are not allowed in symbol names, so the layer cannot be added.
  EXPECT_EQ(CreateUsrLayer(W(L"Nome<inválido>"), 1, W(L"CONTINUOUS"), 0, 0, 0, 0), RTERROR);
  EXPECT_EQ(CreateUsrLayer(nullptr, 1, nullptr, 0, 0, 0, 0), RTERROR);
  EXPECT_EQ(CreateUsrLayer(W(L"NOVA"), 2, nullptr, 0, 0, 0, 0), RTNORM);
  // An existing layer counts as success, but its settings stay: the colour is still 2 although 3
  // is asked for.
  EXPECT_EQ(CreateUsrLayer(W(L"nova"), 3, nullptr, 0, 0, 0, 0), RTNORM);  // exists: unchanged
  EXPECT_EQ(layer(L"NOVA").colour, 2);
  // A linetype found nowhere leaves the record on the default one.
  EXPECT_EQ(CreateUsrLayer(W(L"SEMTIPO"), 4, W(L"NAO_HA"), 0, 0, 0, 0), RTNORM);
  EXPECT_EQ(layer(L"SEMTIPO").colour, 4);
  AcDbObjectId id;
  // Asked directly, the missing linetype is an error; CreateUsrLayer above carries on without it.
  EXPECT_EQ(getLinetypeIdOrLoad(W(L"NAO_HA"), id), Acad::eKeyNotFound);
  // The name matches KV_EIXO in the linetype file whatever its case, and the linetype is loaded
  // from there.
  EXPECT_EQ(getLinetypeIdOrLoad(W(L"kv_eixo"), id), Acad::eOk);
}

// The table needs no drawing, but making a layer does. Without a working database the answer is
// layer 0, which every drawing has.
TEST_F(KvUsrLayerTest, WithoutADrawingTheAnswerIsZero) {
  ASSERT_EQ(UsrLayerMain(), RTNORM);
  AcDbDatabase* working = acdbHostApplicationServices()->workingDatabase();
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  // EXPECT rather than ASSERT up to the last line: a failed ASSERT would return at once and leave
  // no working database for what runs next.
  EXPECT_STREQ(KvLayerToUsr(W(L"PERFIL")), L"0");
  EXPECT_EQ(CreateUsrLayer(W(L"NOVA"), 2, nullptr, 0, 0, 0, 0), RTERROR);
  acdbHostApplicationServices()->setWorkingDatabase(working);
}
