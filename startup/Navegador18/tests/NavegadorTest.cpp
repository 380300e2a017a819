// The plug-in loaded into the host: the module loader's order, meter and one run per session;
// NAV inserting a library block plainly and exploded; the file functions.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "KvSession/KvSession.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbLine.h"
#include "db/AcDbSymbolTable.h"
#include "ed/AcApDocument.h"
#include "ed/CommandLine.h"
#include "ed/SystemVariables.h"
#include "ed/Transcript.h"
#include "lisp/ArxLoad.h"
#include "lisp/Evaluator.h"
#include "rx/AcRxDynamicLinker.h"
#include "win/Codepage.h"
#include "win/Environment.h"
#include "win/Modules.h"
#include "win/Paths.h"
#include "win/Resources.h"

namespace fs = std::filesystem;

namespace {

const std::wstring kModule = L"" KV_TEST_ROOT "/Support/Navegador18.arx";

class NavegadorTest : public kvtest::Session {
 protected:
  NavegadorTest() : Session({kModule}, true) {}
  void SetUp() override {
    SetEnvironmentVariable(L"RUVADID2010", L"" KV_TEST_ROOT);
    Session::SetUp();
  }
  // A root of the test's own: the shipped dialogs and a library of one block in "sub".
  fs::path makeRoot() {
    const fs::path root = useOwnRoot();
    fs::create_directories(root / "Support");
    fs::create_directories(root / "sub");
    fs::copy_file(fs::path(KV_TEST_ROOT) / "Support" / "NAV.DCL", root / "Support" / "NAV.DCL");
    std::ofstream(root / "Support" / "BLOCKS.DSC", std::ios::binary)
        << "[Groups]\r\nBase\r\n\r\n[Base]\r\n%R%\\sub\\\r\nblk.dwg\r\nUma linha\r\n"
           "%R%\\sub\\blk.sld\r\n\r\n";
    AcDbDatabase block(true, true);
    AcDbBlockTableRecord* ms = nullptr;
    EXPECT_EQ(acdbOpenObject(ms, block.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
    ms->appendAcDbEntity(line);
    line->close();
    ms->close();
    EXPECT_EQ(block.saveAs((root / "sub" / "blk.dwg").wstring().c_str()), Acad::eOk);
    return root;
  }
  static std::wstring said() { return kved::transcript(); }
};

}  // namespace

TEST_F(NavegadorTest, TheLoaderAsksForTheModulesInOrderOnce) {
  const std::wstring root = useOwnRoot().wstring();  // nothing installed
  resbuf zero = {nullptr, RTSHORT, {}};
  zero.resval.rint = 0;
  acedSetVar(L"DEMANDLOAD", &zero);
  kved::clearTranscript();
  EXPECT_TRUE(kvlisp::evaluate(L"(kv_morix)"));
  const std::wstring out = said();
  // Nothing is installed in this root: each name is told as it was asked for.
  const wchar_t* names[] = {L"\\SUPPORT\\KvMfcLib18",      L"\\SUPPORT\\KvObjects18",
                            L"\\SUPPORT\\KvGBarraApp18",   L"\\SUPPORT\\KV__MaterialList18",
                            L"\\SUPPORT\\Rezuvid18",       L"\\SUPPORT\\Soldas18",
                            L"\\SUPPORT\\ListaMat18",      L"\\SUPPORT\\Commands18",
                            L"\\PROTOTIPO\\kvprototipo18", L"\\SUPPORT\\KvObject3d18"};
  std::size_t at = out.find(L"[status] KV_MorIX - Carregando Aplicativos: 0..10");
  ASSERT_NE(at, std::wstring::npos) << kvwin::toUtf8(out);
  for (int i = 0; i < 10; ++i) {
    const std::wstring told = L"não foi possível carregar " + root + names[i];
    at = out.find(told, at);
    ASSERT_NE(at, std::wstring::npos) << kvwin::toUtf8(told);
    at = out.find(L"[status] KV_MorIX - Carregando Aplicativos: " + std::to_wstring(i + 1) + L"/10",
                  at);
    ASSERT_NE(at, std::wstring::npos) << i;
  }
  // The splash, from the plug-in's own resources: the picture and the bar of its template.
  EXPECT_NE(out.find(L"Dialog IDD_101 (modeless):  caption \"\"\n  -1 Static \"#102\"\n"
                     L"  1004 msctls_progress32"),
            std::wstring::npos)
      << kvwin::toUtf8(out);
  EXPECT_EQ(kved::intVariable(L"DEMANDLOAD"), 3);

  kved::clearTranscript();
  EXPECT_TRUE(kvlisp::evaluate(L"(kv_morix)"));
  EXPECT_EQ(said().find(L"carregar"), std::wstring::npos);
  EXPECT_EQ(said().find(L"[status]"), std::wstring::npos);
}

TEST_F(NavegadorTest, TheSplashTemplateAndPictureAreThePluginsOwn) {
  HMODULE modulo = LoadLibraryW(kModule.c_str());
  ASSERT_NE(modulo, nullptr);
  EXPECT_NE(FindResourceW(modulo, MAKEINTRESOURCEW(101), RT_DIALOG), nullptr);
  HBITMAP splash = LoadBitmapW(modulo, MAKEINTRESOURCEW(102));
  ASSERT_NE(splash, nullptr);
  BITMAP bm{};
  ASSERT_EQ(GetObjectW(splash, sizeof bm, &bm), static_cast<int>(sizeof bm));
  EXPECT_EQ(bm.bmWidth, 360);
  EXPECT_EQ(bm.bmHeight, 297);
  EXPECT_EQ(bm.bmBitsPixel, 24);
  DeleteObject(splash);
  // The program itself holds neither: they are found only through the plug-in.
  EXPECT_EQ(FindResourceW(nullptr, MAKEINTRESOURCEW(101), RT_DIALOG), nullptr);
  FreeLibrary(modulo);
}

TEST_F(NavegadorTest, TheLoaderWithoutARootLoadsNothing) {
  // The loader runs once per process, so an earlier test's run would hide this one: the case
  // runs in a process of its own (the "threadsafe" style starts the test binary afresh).
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        SetEnvironmentVariable(L"RUVADID2010", nullptr);
        const bool ran = kvlisp::evaluate(L"(kv_morix)");
        const std::wstring out = said();
        const bool told = out.find(L"aplicativos não carregados") != std::wstring::npos;
        const bool loaded = out.find(L"[status]") != std::wstring::npos;
        std::exit(ran && told && !loaded ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(NavegadorTest, NavInsertsTheChosenBlockPlainOrExploded) {
  const fs::path root = makeRoot();
  // Exploded: the block's own line, twice as long, at the point.
  script({L"{dialog pick k_grupos 0}", L"{dialog pick k_arquivos 0}", L"{dialog set tg_explodir 1}",
          L"{dialog set k_escala 2}", L"{dialog ok}", L"100,50"});
  EXPECT_TRUE(kvlisp::evaluate(L"(c:nav)"));
  EXPECT_NE(said().find(L"k_texto2 = \"Uma linha\""), std::wstring::npos);
  // The name sent: "*", the root for "%R%", the folder and the file.
  EXPECT_NE(said().find(L"Enter block name or [?]: *" + root.wstring() + L"\\sub\\blk.dwg"),
            std::wstring::npos)
      << kvwin::toUtf8(said());
  std::vector<AcDbObjectId> ids = modelSpace();
  ASSERT_EQ(ids.size(), 1u) << kvwin::toUtf8(said());
  AcDbLine* line = nullptr;
  ASSERT_EQ(acdbOpenObject(line, ids[0], AcDb::kForRead), Acad::eOk);
  EXPECT_NEAR(line->startPoint().distanceTo(AcGePoint3d(100, 50, 0)), 0, 1e-9);
  EXPECT_NEAR(line->endPoint().distanceTo(AcGePoint3d(120, 50, 0)), 0, 1e-9);
  line->close();

  // Plain: a reference to the block, the scale kept from the last run.
  script({L"{dialog ok}", L"0,0"});
  EXPECT_TRUE(kvlisp::evaluate(L"(c:nav)"));
  ids = modelSpace();
  ASSERT_EQ(ids.size(), 2u);
  AcDbBlockReference* ref = nullptr;
  ASSERT_EQ(acdbOpenObject(ref, ids[1], AcDb::kForRead), Acad::eOk);
  EXPECT_DOUBLE_EQ(ref->scaleFactors().sx, 2.0);
  EXPECT_DOUBLE_EQ(ref->scaleFactors().sy, 2.0);
  ref->close();
}

TEST_F(NavegadorTest, NavRefusesAZeroScaleAndACancelledPointInsertsNothing) {
  makeRoot();
  script({L"{dialog ok}", L"{dialog set k_escala 1}", L"{dialog ok}", L"{esc}"});
  std::wstring value;
  EXPECT_TRUE(kvlisp::evaluate(L"(c:nav 0.0)", &value));
  EXPECT_NE(said().find(L"error = \"Defina a escala do bloco\""), std::wstring::npos)
      << kvwin::toUtf8(said());
  EXPECT_TRUE(modelSpace().empty());
}

TEST_F(NavegadorTest, AddingABlockUnderANewGroupAndRemovingIt) {
  const fs::path root = makeRoot();
  const fs::path dwg = root / "sub" / "NOVO.DWG";
  fs::copy_file(root / "sub" / "blk.dwg", dwg);
  script({L"{dialog press bt_add_block}", L"{dialog set k_group Novos}", L"{dialog press bt_bloco}",
          L"{file " + dwg.wstring() + L"}", L"{dialog press bt_slide}",
          L"{file " + (root / "x.sld").wstring() + L"}", L"{dialog set k_descricao Bloco novo}",
          L"{dialog ok}",
          // The new group is last; its one entry is removed, and the group with it.
          L"{dialog pick k_grupos 1}", L"{dialog press bt_remove_bloco}", L"{dialog ok}",
          L"{dialog cancel}"});
  EXPECT_TRUE(kvlisp::evaluate(L"(c:nav)"));
  std::ifstream in(root / "Support" / "BLOCKS.DSC", std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(text,
            "[Groups]\r\nBase\r\n\r\n[Base]\r\n%r%\\sub\\\r\nblk.dwg\r\nUma linha\r\n"
            "%r%\\sub\\blk.sld\r\n\r\n")
      << kvwin::toUtf8(said());
  EXPECT_NE(said().find(L"novo.dwg"), std::wstring::npos);
}

TEST_F(NavegadorTest, FileFunctionsAndVersion) {
  const fs::path dir = fs::path(kvwin::stateDir());
  std::ofstream(dir / "a.kvi") << "x";
  script(
      {L"{file " + (dir / "a.kvi").wstring() + L"}", L"{file " + (dir / "b.kvi").wstring() + L"}"});
  EXPECT_TRUE(kvlisp::evaluate(L"(kv_file_rename)"));
  EXPECT_TRUE(fs::exists(dir / "b.kvi"));
  EXPECT_FALSE(fs::exists(dir / "a.kvi"));
  script({L"{file " + (dir / "b.kvi").wstring() + L"}"});
  EXPECT_TRUE(kvlisp::evaluate(L"(kv_file_erase)"));
  EXPECT_FALSE(fs::exists(dir / "b.kvi"));
  std::wstring value;
  EXPECT_TRUE(kvlisp::evaluate(L"(kv_getMorixVer)", &value));
  EXPECT_EQ(value, L"4");
}

// Every name the start-up asks for that names a module built here resolves to it; the others
// resolve through their alias lines to the deliverable's file name.
TEST(NavegadorAliasTest, TheNamesAskedForResolveToTheModules) {
  const std::wstring root = L"" KV_TEST_ROOT;
  struct Case {
    std::wstring asked;
    const char* file;
  };
  for (const Case& c : {Case{root + L"\\support\\navegador", "Navegador18.arx"},
                        Case{root + L"\\SUPPORT\\KvObjects18", "KvObjects18.arx"},
                        Case{root + L"\\SUPPORT\\KvMfcLib18", "KvMFClib18.so"},
                        Case{root + L"\\SUPPORT\\Soldas18", "Soldas18.arx"},
                        Case{root + L"\\SUPPORT\\ListaMat18", "listamat18.arx"},
                        Case{root + L"\\SUPPORT\\KvGBarraApp18", "KvGBarraApp18.arx"},
                        Case{root + L"\\SUPPORT\\KV__MaterialList18", "KV__MaterialList18.arx"},
                        Case{root + L"\\SUPPORT\\Rezuvid18", "zovozad18.arx"},
                        Case{root + L"\\SUPPORT\\Commands18", "Zudiduva18.arx"},
                        Case{root + L"\\SUPPORT\\KvObject3d18", "KvObject3d18.arx"},
                        Case{root + L"\\PROTOTIPO\\kvprototipo18", "KvPrototipo18.arx"}}) {
    const std::string found = kvrx::resolveModule(c.asked.c_str());
    EXPECT_EQ(fs::path(found).filename().string(), c.file) << kvwin::toUtf8(c.asked);
  }
  std::ifstream in(fs::path(KV_TEST_ROOT) / "Support" / "ModuleAliases.txt", std::ios::binary);
  const std::string aliases((std::istreambuf_iterator<char>(in)), {});
  for (const char* line : {"KvMfcLib18 = KvMFClib18", "Rezuvid18 = zovozad18",
                           "ListaMat18 = listamat18", "Commands18 = Zudiduva18"})
    EXPECT_NE(aliases.find(line), std::string::npos) << line;
}

// The preview closes the dialog, shows the slide full size with the echo off, waits for OK and
// opens the dialog again.
TEST_F(NavegadorTest, PreviewShowsTheSlideAndReturnsToTheDialog) {
  makeRoot();
  script({L"{dialog press bt_preview}", L"{dialog cancel}"});
  EXPECT_TRUE(kvlisp::evaluate(L"(c:nav)"));
  const std::wstring out = said();
  const std::size_t first = out.find(L"Dialog navegador ends with status 2.");
  ASSERT_NE(first, std::wstring::npos) << kvwin::toUtf8(out);
  const std::size_t alert = out.find(L"Press Ok para retornar.", first);
  EXPECT_NE(alert, std::wstring::npos);
  EXPECT_NE(out.find(L"Dialog navegador ends with status 0.", alert), std::wstring::npos);
  EXPECT_EQ(kved::intVariable(L"CMDECHO"), 1);
  EXPECT_TRUE(modelSpace().empty());
}

TEST_F(NavegadorTest, ARenameThatFailsIsToldAndCancellingDoesNothing) {
  const fs::path dir = fs::path(kvwin::stateDir());
  std::ofstream(dir / "a.kvi") << "x";
  std::ofstream(dir / "b.kvi") << "y";  // a rename never replaces a file
  script({L"{file " + (dir / "a.kvi").wstring() + L"}",
          L"{file " + (dir / "b.kvi").wstring() + L"}", L"{msgbox yes}"});
  EXPECT_TRUE(kvlisp::evaluate(L"(kv_file_rename)"));
  EXPECT_NE(said().find(L"Nao consigo renomear arquivo"), std::wstring::npos)
      << kvwin::toUtf8(said());
  EXPECT_TRUE(fs::exists(dir / "a.kvi"));
  script({L"{file}"});
  EXPECT_TRUE(kvlisp::evaluate(L"(kv_file_erase)"));
  EXPECT_TRUE(fs::exists(dir / "a.kvi"));
}
