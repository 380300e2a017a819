// The settings dialog and the bolted-bar dialog played by the scripted user: what OK refuses,
// what is written and how, what Cancel keeps, and the piece-mark positions in the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <cwchar>
#include <map>
#include <string>
#include <vector>

#include "DamagedFiles/DamagedFiles.h"

#include "dialogs/CfgTrel.h"
#include "ed/CommandLine.h"
#include "ed/DialogStack.h"
#include "ed/Transcript.h"
#include "settings/IniFile.h"
#include "settings/RezuvidCfg.h"
#include "win/Codepage.h"
#include "win/Environment.h"
#include "win/Paths.h"

namespace fs = std::filesystem;

namespace {

// Gives the tests a settings root under the state directory. A test queues scripted lines, runs
// the dialog, then reads the outcome from REZUVID.INI, the global settings and the transcript.
class CfgTrelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::path(kvwin::stateDir()) / "root";
    fs::create_directories(root / "SUPPORT");
    for (const char* f : {"cfgtrel.dcl", "cfgbarpar.dcl"})
      fs::copy_file(fs::path(KV_TEST_ROOT) / "Support" / f, root / "SUPPORT" / f,
                    fs::copy_options::overwrite_existing);
    SetEnvironmentVariable(L"RUVADID2010", root.wstring().c_str());
    // The settings path is rebuilt after the variable changes and before any settings are read;
    // otherwise the tests would work on the former root's file.
    ConstroiCaminhoCfg();
    // The notice, transcript, dialog session and queued input outlive a single test, so they are
    // cleared before the next one starts.
    IniFile::EsqueceAviso();
    kved::clearTranscript();
    kved::resetDialogSession();
    kved::clearInput();
    write("TipoDesenho=0\nVestir=50\nFolgaEntreBarras=4\n");
    // The globals are loaded from the text just written, so a test starts from Vestir 50 and
    // FolgaEntreBarras 4 whatever the one before it left.
    LeCfgRezuvid();
    LeCfgBarraParafusada(BarraParafusada);
  }
  void TearDown() override {
    // The empty wide literal joins KV_TEST_ROOT and makes the whole text wide.
    SetEnvironmentVariable(L"RUVADID2010", L"" KV_TEST_ROOT);
    ConstroiCaminhoCfg();
  }
  void write(const std::string& text) {
    std::string crlf;
    // Line ends are spelled out as CR LF, and the stream is binary so that the platform does not
    // add a second CR.
    for (char c : text) {
      if (c == '\n') crlf += '\r';
      crlf += c;
    }
    std::ofstream(root / "SUPPORT" / "REZUVID.INI", std::ios::binary) << crlf;
  }
  static std::wstring get(const wchar_t* key) {
    wchar_t value[IniFile::kLineMax + 1] = L"";
    IniFile f;
    return f.GetKey(key, value) == RTNORM ? value : L"<none>";
  }
  static int run(const std::vector<std::wstring>& lines) {
    // The whole script is queued before the call, so it has to contain the line that closes the
    // dialog.
    for (const std::wstring& l : lines) kved::pushInput(l);
    return CfgTrel(nullptr);
  }
  static std::wstring said() { return kved::transcript(); }
  fs::path root;
};

// The limits themselves are refused and the values just inside them pass. TipoDesenho=0 starts in
// the mode that has the check; rbt_detalhar lifts it, so 5 is accepted there.
TEST_F(CfgTrelTest, VestirMustLieStrictlyBetween20And80InProjectMode) {
  struct Case {
    const wchar_t* mode;  // the drawing mode button pressed first, if any
    const wchar_t* vestir;
    bool accepted;
  } cases[] = {
      {nullptr, L"20", false},        {nullptr, L"80", false},  {nullptr, L"21", true},
      {nullptr, L"79", true},         {nullptr, L"79.9", true}, {L"rbt_detalhar", L"5", true},
      {L"rbt_projeto", L"90", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(kvwin::toUtf8(c.vestir));
    write("TipoDesenho=0\nVestir=50\n");
    kved::clearTranscript();
    // Detailing disables the edit, so the value goes in before the mode changes.
    std::vector<std::wstring> lines = {std::wstring(L"{dialog set edt_vestir ") + c.vestir + L"}"};
    if (c.mode != nullptr) lines.push_back(std::wstring(L"{dialog press ") + c.mode + L"}");
    lines.push_back(L"{dialog ok}");
    // A refused OK leaves the dialog open, so the script needs a cancel to end it.
    if (!c.accepted) lines.push_back(L"{dialog cancel}");
    EXPECT_EQ(run(lines), RTNORM);
    // An empty queue shows that the script was used up to its last line, with no early close.
    EXPECT_EQ(kved::pendingInput(), 0u);
    const bool refused = said().find(L"Valor de Vestir deve ser > 20 e < 80") != std::wstring::npos;
    EXPECT_EQ(refused, !c.accepted) << kvwin::toUtf8(said());
    if (c.accepted) {
      // The setting is kept as a whole number: 79.9 passes the upper limit and is stored as 79.
      const std::wstring expected =
          std::to_wstring(static_cast<int>(std::wcstod(c.vestir, nullptr)));
      EXPECT_EQ(get(L"Vestir"), expected);
      EXPECT_EQ(Vestir, std::stoi(expected));
    } else {
      EXPECT_EQ(get(L"Vestir"), L"50");
      // The last case follows one that stored 5, so finding 50 also shows that the run takes
      // Vestir from the file again.
      EXPECT_EQ(Vestir, 50);
    }
  }
}

TEST_F(CfgTrelTest, OkWritesEveryKeyInItsFormatAndReadsBack) {
  // Entry 3 has an explicit 0 and entry 4 a fraction, while the other entries have no percentage,
  // so the three cases can be told apart after the write.
  write(
      "TipoDesenho=0\nVestir=50\nEspGousset=9.5\nCfgMarcas.Pos.HorPerfCent.3=0\n"
      "CfgMarcas.Pos.Vert.3=6\nCfgMarcas.Pos.HorPerfCent.4=37.5\n");
  // The typed values are picked to show the rounding: 2.6 is written as 3 and 4.4 as 4. The double
  // nearest to 1.255 lies just below it, so two decimals give 1.25.
  EXPECT_EQ(run({L"{dialog set edt_folga 2.6}", L"{dialog set edt_lminsolda 4.4}",
                 L"{dialog set cfg_tg_c2 1}", L"{dialog press rbt_2ch}", L"{dialog press comp_rd}",
                 L"{dialog set tol_key 1.255}", L"{dialog press tol_pc_key}",
                 L"{dialog press InsSup_rd}", L"{dialog ok}"}),
            RTNORM);
  const struct {
    const wchar_t* key;
    const wchar_t* value;
  } keys[] = {
      {L"FolgaEntreBarras", L"3"},  // no decimals
      {L"CordaoMinDeSolda", L"4"},
      {L"CotaC2", L"1"},
      {L"NumGoussets", L"2"},
      {L"EspGousset", L"9.50"},
      {L"BOM", L"1"},
      {L"CompTol", L"1.25"},
      {L"CompTolUnit", L"1"},
      {L"Insercao", L"1"},
      {L"FabricaComPT", L"1"},
      {L"TipoDesenho", L"0"},
      {L"Vestir", L"50"},
      // Piece marks: 0 is written empty, a missing percentage was 50.
      {L"CfgMarcas.Pos.HorPerfCent.3", L""},
      {L"CfgMarcas.Pos.Vert.3", L"6"},
      {L"CfgMarcas.Pos.Vert.0", L""},
      {L"CfgMarcas.Pos.HorPerfCent.0", L"50"},
      {L"CfgMarcas.Pos.HorPerfCent.4", L"37.50"},
  };
  for (const auto& k : keys) EXPECT_EQ(get(k.key), k.value) << kvwin::toUtf8(k.key);
  EXPECT_DOUBLE_EQ(FolgaEntreBarras, 2.6);  // the setting keeps what was typed
  EXPECT_EQ(NumGoussets, 2);
  // The module's next read takes the written texts.
  LeCfgRezuvid();
  EXPECT_EQ(FolgaEntreBarras, 3);
  EXPECT_EQ(CordaoMinDeSolda, 4);
  EXPECT_DOUBLE_EQ(CompTol, 1.25);
  EXPECT_EQ(Insercao, 1);

  PosicaoMarca t[kTiposMarca];
  LeCfgPosicaoMarcas(t);
  // The empty text written for entry 3 reads back as 0, not as the 50 that a missing key gives.
  EXPECT_EQ(t[3].HorPerCent, 0);
  EXPECT_EQ(t[3].Vert, 6);
  EXPECT_EQ(t[4].HorPerCent, 37.5);
  EXPECT_EQ(t[9].HorPerCent, 50);
  EXPECT_EQ(t[9].Vert, 0);
}

// The dialog's OK over damaged settings files: every key it does not set reads
// afterwards as it did before (other encodings and line ends read as the good file).
TEST_F(CfgTrelTest, OkOverADamagedFileKeepsEveryKeyItDoesNotSet) {
  std::string good = "TipoDesenho=0\r\nVestir=50\r\n; comentario\r\n";
  std::vector<std::wstring> kept;
  for (int i = 0; i < 24; ++i) {
    good += "Outra." + std::to_string(i) + "=valor " + std::to_string(i) + "\r\n";
    kept.push_back(L"Outra." + std::to_wstring(i));
  }
  // The comment line is looked up as if it were a key; whatever that answers has to be the same
  // after the write.
  kept.push_back(L"; comentario");
  for (const kvdamage::Form& form : kvdamage::damagedForms(good)) {
    SCOPED_TRACE(form.name);
    std::ofstream(root / "SUPPORT" / "REZUVID.INI", std::ios::binary | std::ios::trunc)
        << form.bytes;
    std::map<std::wstring, std::wstring> before;
    {
      // This session ends with the block, before the dialog runs; a second one covers the reads of
      // the written file.
      IniFile::Sessao once;
      for (const std::wstring& key : kept) before[key] = get(key.c_str());
    }
    if (form.sameText) {
      for (int i = 0; i < 24; ++i) EXPECT_EQ(before[kept[i]], L"valor " + std::to_wstring(i));
    }
    kved::clearTranscript();
    EXPECT_EQ(run({L"{dialog ok}"}), RTNORM);
    IniFile::Sessao once;
    for (const std::wstring& key : kept)
      EXPECT_EQ(get(key.c_str()), before[key]) << kvwin::toUtf8(key);
    // An overlong line has to be reported by its number and still be in the file: 10u << 20 is
    // 10485760 bytes, so a cut line would make the file too small.
    if (form.longLine) {
      EXPECT_NE(said().find(L"REZUVID.INI, linha "), std::wstring::npos);
      EXPECT_GE(fs::file_size(root / "SUPPORT" / "REZUVID.INI"), 10u << 20);
    }
  }
}

TEST_F(CfgTrelTest, CancelLeavesFileAndWorkingSettingsAlone) {
  write("TipoDesenho=0\nVestir=50\nFolgaEntreBarras=4\nFolgaChapa=1\n");
  EXPECT_EQ(run({L"{dialog set edt_folga 12}", L"{dialog set edt_folga_chapa 7}",
                 L"{dialog set edt_vestir 30}", L"{dialog cancel}"}),
            RTNORM);
  // The file and the globals are checked separately, because Cancel has to leave both as they
  // were.
  EXPECT_EQ(get(L"FolgaEntreBarras"), L"4");
  EXPECT_EQ(get(L"FolgaChapa"), L"1");
  EXPECT_EQ(get(L"Vestir"), L"50");
  EXPECT_EQ(FolgaEntreBarras, 4);
  EXPECT_EQ(FolgaChapa, 1);
  EXPECT_EQ(Vestir, 50);
}

TEST_F(CfgTrelTest, PieceMarkDialogEditsEachTypesEntryAndOnlyOnItsOk) {
  write("TipoDesenho=1\nCfgMarcas.Pos.HorPerfCent.2=40\nCfgMarcas.Pos.HorPerfCent.6=30\n");
  // Cancel keeps the table; then Diagonal takes 120 (held as 100), Pilar -5 (held as 0) and
  // the lower side, and Diagonal shown again keeps its 100 through OK.
  EXPECT_EQ(run({L"{dialog press cfg_marcas_pos}", L"{dialog press 4045}", L"{dialog set 4053 10}",
                 L"{dialog cancel}", L"{dialog press cfg_marcas_pos}", L"{dialog press 4045}",
                 L"{dialog set 4053 120}", L"{dialog press 4049}", L"{dialog set 4053 -5}",
                 L"{dialog press 4055}", L"{dialog press 4045}", L"{dialog ok}", L"{dialog ok}"}),
            RTNORM);
  EXPECT_EQ(kved::pendingInput(), 0u) << kvwin::toUtf8(said());
  PosicaoMarca t[kTiposMarca];
  LeCfgPosicaoMarcas(t);
  EXPECT_EQ(t[2].HorPerCent, 100) << kvwin::toUtf8(said());
  EXPECT_EQ(t[2].Vert, 0);
  EXPECT_EQ(t[6].HorPerCent, 0);
  EXPECT_EQ(t[6].Vert, 1);
  // Entry 0 was neither in the file nor edited, so it keeps the default of 50.
  EXPECT_EQ(t[0].HorPerCent, 50);
}

TEST_F(CfgTrelTest, PieceMarkDialogCancelledKeepsTheCallersTable) {
  write("TipoDesenho=1\nCfgMarcas.Pos.HorPerfCent.2=40\n");
  // Pressing 4043 makes the dialog store the 10 and the lower side in its own entry 2 before the
  // cancel, so the test shows that even a stored edit does not reach the caller. The final OK then
  // writes the old 40.
  EXPECT_EQ(
      run({L"{dialog press cfg_marcas_pos}", L"{dialog press 4045}", L"{dialog set 4053 10}",
           L"{dialog press 4055}", L"{dialog press 4043}", L"{dialog cancel}", L"{dialog ok}"}),
      RTNORM);
  PosicaoMarca t[kTiposMarca];
  LeCfgPosicaoMarcas(t);
  EXPECT_EQ(t[2].HorPerCent, 40);
  EXPECT_EQ(t[2].Vert, 0);
}

TEST_F(CfgTrelTest, MissingDialogFileIsToldAndNothingWritten) {
  fs::remove(root / "SUPPORT" / "cfgtrel.dcl");
  // No lines are queued, because no dialog opens to read them.
  EXPECT_EQ(run({}), RTNORM);
  EXPECT_NE(said().find(L"\nNão foi possível localizar DCL cfgtrel"), std::wstring::npos)
      << kvwin::toUtf8(said());
  // An accepted OK writes this key and the starting text lacks it, so its absence shows that
  // nothing was written.
  EXPECT_EQ(get(L"FabricaComPT"), L"<none>");
}

// Each ticked dimension needs its offset, unless tg_bp_prompt is on, as in the first case. Ticking
// c4 and c6 reports AF1 while c6 alone reports AF2, so AF1 is checked first.
TEST_F(CfgTrelTest, BoltedBarOkChecksOffsetsInOrder) {
  struct Case {
    std::vector<const wchar_t*> lines;
    const wchar_t* message;  // null: closes and writes
  } cases[] = {
      {{L"{dialog set tg_bp_prompt 1}", L"{dialog set tg_bp_c1 1}", L"{dialog set tg_bp_c4 1}"},
       nullptr},
      {{L"{dialog set tg_bp_c1 1}"}, L"Verifique valor de AF4."},
      {{L"{dialog set tg_bp_c4 1}", L"{dialog set tg_bp_c6 1}"}, L"Verifique valor de AF1."},
      {{L"{dialog set tg_bp_c6 1}"}, L"Verifique valor de AF2."},
      {{L"{dialog set tg_bp_c3 1}"}, L"Verifique valor de AF3."},
      {{L"{dialog set tg_bp_c7 1}", L"{dialog set edt_bp_af1 12}", L"{dialog set tg_bp_c1 1}",
        L"{dialog set edt_bp_af4 5.8}"},
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message ? kvwin::toUtf8(c.message) : "accepted");
    // The file and the record are both reset for each case; ticks from the case before would
    // otherwise change which offset is reported.
    write("TipoDesenho=0\nVestir=50\n");
    LeCfgBarraParafusada(BarraParafusada);
    kved::clearTranscript();
    for (const wchar_t* l : c.lines) kved::pushInput(l);
    kved::pushInput(L"{dialog ok}");
    if (c.message != nullptr) kved::pushInput(L"{dialog cancel}");
    CfgCotasBarraParafusada();
    EXPECT_EQ(kved::pendingInput(), 0u);
    if (c.message != nullptr) {
      EXPECT_NE(said().find(c.message), std::wstring::npos) << kvwin::toUtf8(said());
      EXPECT_EQ(get(L"BP_COTA_C1"), L"<none>");
    } else {
      EXPECT_EQ(said().find(L"Verifique"), std::wstring::npos) << kvwin::toUtf8(said());
      EXPECT_EQ(get(L"BP_COTA_C1"), L"1");
    }
  }
  // These two read the file left by the last case, which typed 5.8 and 12.
  EXPECT_EQ(get(L"BP_EDT_AF4"), L"5");  // decimals typed into an integer field are cut
  EXPECT_EQ(get(L"BP_EDT_AF1"), L"12");
}

TEST_F(CfgTrelTest, BoltedBarCancelRestoresTheRecordFromTheFile) {
  write("BP_COTA_C2=1\nBP_EDT_AF3=7\n");
  LeCfgBarraParafusada(BarraParafusada);
  for (const wchar_t* l : {L"{dialog set tg_bp_c2 0}", L"{dialog set tg_bp_c5 1}",
                           L"{dialog set edt_bp_af3 40}", L"{dialog cancel}"})
    kved::pushInput(l);
  CfgCotasBarraParafusada();
  // The arrays count from 0 and the dialog keys from 1: tg_bp_c2 is CotaC[1] and edt_bp_af3 is
  // EdtAF[2]. The 0, 1 and 40 typed before the cancel give way to the file's 1, the missing key's
  // 0 and the file's 7.
  EXPECT_EQ(BarraParafusada.CotaC[1], 1);
  EXPECT_EQ(BarraParafusada.CotaC[4], 0);
  EXPECT_EQ(BarraParafusada.EdtAF[2], 7);
  EXPECT_EQ(get(L"BP_COTA_C5"), L"<none>");
}

}  // namespace
