// The module's frame (start-up, unload, AutoLISP dispatch and the command variables), its small
// commands and the bar-family helpers.
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "KvObjects18/members/KvChapa.h"
#include "ZudiduvaTestSupport.h"
#include "Zudiduva18/KvBarraHelpers.h"
#include "KvObjects18/drawing/KvBarraXData.h"
#include "db/AcDbCircle.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbSymbolTable.h"
#include "ed/AcEdCommandStack.h"
#include "ed/HostCommands.h"
#include "ed/WinMessages.h"
#include "win/Modules.h"
#include "win/Registry.h"

namespace {

using EntryPoint = AcRx::AppRetCode (*)(AcRx::AppMsgCode, void*);

EntryPoint entryPoint() {
  // The empty wide literal joins with the path macro at compile time and makes the whole path a
  // wide string.
  HMODULE m = LoadLibraryW(L"" KV_TEST_ROOT "/Support/Zudiduva18.arx");
  // A module that fails to load gives null, as does a missing export, so callers must check before
  // calling.
  return m ? reinterpret_cast<EntryPoint>(GetProcAddress(m, "acrxEntryPoint")) : nullptr;
}

const wchar_t* kFunctions[] = {L"COPYFORREZUVID",     L"ROTATEFORREZUVID", L"KV_LSPUCS",
                               L"KV_LSPCORTE",        L"ERASEBARRA",       L"KVMOVELAST",
                               L"KVAUDITCOMPRIMENTO", L"KVTOOLBARCMD",     L"c:KVSCALE"};

}  // namespace

// The start-up's loader asks for the module under its older name.
TEST(ZudiduvaNameTest, TheLoadersNameResolvesToTheModule) {
  // The path asked for has backslashes, an upper-case folder and no extension, and must still lead
  // to the .arx file.
  const std::wstring asked = L"" KV_TEST_ROOT "\\SUPPORT\\Commands18";
  EXPECT_EQ(std::filesystem::path(kvrx::resolveModule(asked.c_str())).filename().string(),
            "Zudiduva18.arx");
}

TEST_F(ZudiduvaTest, ASecondStartRegistersNothingTwiceAndUnloadTakesEverythingAway) {
  // These lookups set the baseline: the module is already started when the test body begins, so
  // the call further down is a second start.
  EXPECT_NE(acedRegCmds->lookupGlobalCmd(L"KVRECORTE"), nullptr);
  EXPECT_NE(acedRegCmds->lookupGlobalCmd(L"KVMOUSECUSTOMMENUCOMMAND"), nullptr);
  EXPECT_EQ(doc->inputPointManager()->monitors().size(), 1u);
  EntryPoint entry = entryPoint();
  ASSERT_NE(entry, nullptr);
  // The start message goes straight to the entry point, without an unload in between. The monitor
  // count must stay at 1 instead of growing to 2.
  EXPECT_EQ(entry(AcRx::kInitAppMsg, nullptr), AcRx::kRetOK);
  EXPECT_EQ(doc->inputPointManager()->monitors().size(), 1u);

  ASSERT_TRUE(acrxDynamicLinker->unloadModule(L"Zudiduva18"));
  EXPECT_EQ(acedRegCmds->lookupGlobalCmd(L"KVRECORTE"), nullptr);
  EXPECT_TRUE(doc->inputPointManager()->monitors().empty());
  plate(AcGePoint3d(0, 0, 0), 1000);
  // The transcript is emptied so that the text found below can only come from this click. With the
  // module gone, the click on a member is no longer taken and falls to the host's own menu.
  kved::clearTranscript();
  EXPECT_FALSE(kved::mouseClick(kved::MouseEvent::RightClick, AcGePoint3d(500, 0, 0)));
  EXPECT_NE(said().find(L"the host's shortcut menu"), std::wstring::npos);
}

TEST_F(ZudiduvaTest, TheNineFunctionsAnswerVoidInEveryDrawingEvenAfterABadArgument) {
  // A second drawing is opened before the calls, because the functions have to answer there too
  // and not just in the first one.
  acDocManager->openDocument(new AcDbDatabase(true, false), nullptr, true);
  for (const wchar_t* f : kFunctions) {
    // The start value "?" shows up an evaluation that never sets the result; void reads back as an
    // empty string.
    std::wstring value = L"?";
    // No arguments: each does nothing or reports the argument, and the caller gets void.
    EXPECT_TRUE(kvlisp::evaluate(std::wstring(L"(") + f + L")", &value)) << kvwin::toUtf8(f);
    EXPECT_EQ(value, L"") << kvwin::toUtf8(f);
  }
  EXPECT_NE(said().find(L"\nParametro [0] invalido."), std::wstring::npos);
}

TEST_F(ZudiduvaTest, TheToolbarFunctionSendsExactlyTwoTextsWithTheEchoOffAndRestored) {
  kved::clearToolbarRequests();
  std::wstring value;
  // Three malformed calls: the second argument missing, a number in its place, and one argument
  // too many. Positions in the messages count from 0, so [1] is the second argument and [2] the
  // third. None of the calls may reach the toolbar.
  EXPECT_TRUE(kvlisp::evaluate(L"(KVTOOLBARCMD \"KV_PERFIS\")", &value));
  EXPECT_TRUE(kvlisp::evaluate(L"(KVTOOLBARCMD \"KV_PERFIS\" 1)", &value));
  EXPECT_TRUE(kvlisp::evaluate(L"(KVTOOLBARCMD \"KV_PERFIS\" \"Show\" \"x\")", &value));
  EXPECT_EQ(value, L"");
  const std::wstring out = said();
  EXPECT_NE(out.find(L"\nParametro [1] invalido."), std::wstring::npos);
  EXPECT_NE(out.find(L"\nParametro [2] invalido."), std::wstring::npos);
  EXPECT_TRUE(kved::toolbarRequests().empty());

  kved::clearTranscript();
  // The well-formed call must leave exactly one request, and CMDECHO must be back at 1 once it
  // returns.
  EXPECT_TRUE(kvlisp::evaluate(L"(KVTOOLBARCMD \"KV_PERFIS\" \"Hide\")", &value));
  ASSERT_EQ(kved::toolbarRequests().size(), 1u);
  EXPECT_EQ(kved::toolbarRequests()[0].second, L"Hide");
  EXPECT_EQ(said().find(L"Enter toolbar name"), std::wstring::npos);  // sent with no echo
  EXPECT_EQ(kved::intVariable(L"CMDECHO"), 1);
}

TEST_F(ZudiduvaTest, TheCommandVariablesComeBackAfterALayerChange) {
  // Saving also switches the echo off, so each save needs its matching restore. The layer is
  // changed in between to show that the restore brings back "0" and not just the echo.
  SaveCommandVars();
  EXPECT_EQ(kved::intVariable(L"CMDECHO"), 0);
  // Option M makes the layer and sets it current; the empty text ends the command, and the final 0
  // ends the argument list.
  acedCommand(RTSTR, L"_.LAYER", RTSTR, L"M", RTSTR, L"OUTRA", RTSTR, L"", 0);
  resbuf rb;
  ASSERT_EQ(acedGetVar(L"CLAYER", &rb), RTNORM);
  EXPECT_STREQ(rb.resval.rstring, L"OUTRA");
  // acedGetVar allocates the string for the caller. It is freed here because the next call
  // overwrites rb and the pointer would be lost.
  std::free(rb.resval.rstring);
  RestoreCommandVars();
  ASSERT_EQ(acedGetVar(L"CLAYER", &rb), RTNORM);
  EXPECT_STREQ(rb.resval.rstring, L"0");
  std::free(rb.resval.rstring);
  EXPECT_EQ(kved::intVariable(L"CMDECHO"), 1);
}

namespace {

// The cut-outs of a member, as points and bulges.
KvObjectRecorteArray cutOuts(const AcDbObjectId& id) {
  KvObjectRecorteArray out;
  KvObject* m = nullptr;
  // An object that can't be opened gives an empty array, which looks the same as a member without
  // cut-outs.
  if (acdbOpenObject(m, id, AcDb::kForRead) != Acad::eOk) return out;
  m->getRecortesWCS(out);
  m->close();
  return out;
}

AcDbObjectId polyline(const std::vector<AcGePoint2d>& points, bool closed) {
  auto* p = new AcDbPolyline;
  // Each index equals the number of vertices already there, so every point is added at the end and
  // the order is kept.
  for (unsigned i = 0; i < points.size(); ++i) p->addVertexAt(i, points[i]);
  p->setClosed(closed);
  AcDbObjectId id;
  // After a successful append the database owns the polyline and it only has to be closed. If the
  // append fails it still belongs to this function, which deletes it.
  if (!::append(p, id)) {
    delete p;
    return id;
  }
  p->close();
  return id;
}

}  // namespace

TEST_F(ZudiduvaTest, ACutOutGetsItsOutlineClosedOnceAndCancellingCutsNothing) {
  struct Case {
    const char* what;
    bool repeatsFirst;
  };
  for (const Case& c : {Case{"repeating its first vertex", true}, Case{"left open", false}}) {
    // The two cases lie 2000 apart, so a pick for one can't land on the plate or outline of the
    // other.
    const double y = c.repeatsFirst ? 0 : 2000;
    const AcDbObjectId m = plate(AcGePoint3d(0, y, 0), 1000);
    std::vector<AcGePoint2d> notch = {
        {900, y + 50}, {1100, y + 50}, {1100, y + 150}, {900, y + 150}};
    // Both polylines carry the closed flag; they differ only in whether the first vertex is stored
    // again at the end, which makes five vertices instead of four.
    if (c.repeatsFirst) notch.push_back(notch.front());
    polyline(notch, true);
    const std::wstring at = std::to_wstring(static_cast<int>(y));
    // The inputs are the member, the outline picked on its left edge at x 900, and a point for the
    // side, here the middle of the outline.
    run({L"KVRECORTE", L"{pick 500," + at + L"}",
         L"{pick 900," + std::to_wstring(static_cast<int>(y) + 100) + L"}",
         L"1000," + std::to_wstring(static_cast<int>(y) + 100)});
    const KvObjectRecorteArray cuts = cutOuts(m);
    ASSERT_EQ(cuts.length(), 1) << c.what << "\n" << kvwin::toUtf8(said());
    // Both cases must end with five points: four corners plus the first one again. An outline that
    // already repeats its first vertex must not grow to six, and each point needs its own bulge.
    EXPECT_EQ(cuts[0].m_points.length(), 5) << c.what;
    EXPECT_EQ(cuts[0].m_bulges.length(), cuts[0].m_points.length()) << c.what;
  }
  // No side given: nothing is cut.
  const AcDbObjectId m = plate(AcGePoint3d(0, 4000, 0), 1000);
  polyline({{900, 4050}, {1100, 4050}, {1100, 4150}, {900, 4150}}, true);
  // The same steps as above, but with Esc in place of the side point.
  run({L"KVRECORTE", L"{pick 500,4000}", L"{pick 900,4100}", L"{esc}"});
  EXPECT_EQ(cutOuts(m).length(), 0);
  // Wrong kinds are told.
  const AcDbObjectId l = line(AcGePoint3d(0, 6000, 0), AcGePoint3d(100, 6000, 0));
  // The first run picks a line where a member is wanted. The second picks the plate from the block
  // above and then the line as its outline, so each run brings out a different message.
  run({L"KVRECORTE", L"{pick 50,6000}", L"KVRECORTE", L"{pick 500,4000}", L"{pick 50,6000}"});
  EXPECT_NE(said().find(L"\nEntidade selecionada deve ser uma barra ou chapa do KV_MorIX."),
            std::wstring::npos);
  EXPECT_NE(said().find(L"\nEntidade selecionada deve ser uma POLYLINE."), std::wstring::npos);
  (void)l;
}

TEST_F(ZudiduvaTest, ALineCutSplitsAMemberInTwoHalvesOrDoesNothingForBadArguments) {
  const AcDbObjectId m = plate(AcGePoint3d(0, 0, 0), 1000);
  // The function takes an entity name, which handent finds from the member's handle.
  const std::wstring e = L"(handent \"" + handle(m) + L"\")";
  // Neither call may cut. The first leaves out the point that gives the side; the second ends with
  // the real 1.0 where the accepted call below has the integer 0.
  EXPECT_TRUE(kvlisp::evaluate(L"(KV_LSPCORTE " + e + L" '(500 -100) '(500 100) 1)"));
  EXPECT_TRUE(kvlisp::evaluate(L"(KV_LSPCORTE " + e + L" '(500 -100) '(500 100) '(200 0) 1.0)"));
  AcDbObjectIdArray ids;
  auto members = [&] {
    // Emptied first, so that a selection that finds nothing counts as 0 rather than repeating the
    // last count. The ids stay filled for the checks at the end.
    ids.setLogicalLength(0);
    ads_name ss;
    if (acedSSGet(L"X", nullptr, nullptr, nullptr, ss) == RTNORM) {
      SelSetToIds(ids, ss);
      acedSSFree(ss);
    }
    return ids.length();
  };
  EXPECT_EQ(members(), 1);
  EXPECT_TRUE(kvlisp::evaluate(L"(KV_LSPCORTE " + e +
                               L" '(500.0 -100.0 0.0) '(500.0 100.0 0.0) '(200.0 0.0 0.0) 0)"));
  ASSERT_EQ(members(), 2) << kvwin::toUtf8(said());
  // The member is cut on the side of the point given, the copy on the mirrored side.
  auto side = [](const AcDbObjectId& id) {
    KvObject* member = nullptr;
    KvPlanoCorte planes;
    if (acdbOpenObject(member, id, AcDb::kForRead) == Acad::eOk) {
      member->getCortes(planes, 1);
      member->close();
    }
    // Unless the member has exactly one cutting plane, the answer is a point that matches neither
    // expected side, so the comparison fails.
    return planes.Qtd() == 1 ? planes.GetSide(0) : AcGePoint3d(-1, -1, -1);
  };
  // The cut is at x 500 and the side point at x 200, so the copy's mirrored point is 2 * 500 - 200
  // = 800.
  EXPECT_TRUE(side(ids[0]).isEqualTo(AcGePoint3d(200, 0, 0)));
  EXPECT_TRUE(side(ids[1]).isEqualTo(AcGePoint3d(800, 0, 0)));
}

TEST_F(ZudiduvaTest, LoadWritesTheOlderReleasesDemandLoadValues) {
  const std::wstring base = L"SOFTWARE\\Autodesk\\AutoCAD\\R14.0";
  kved::clearTranscript();
  // The R14 key has not been created yet, so this run can only report that the release is missing.
  run({L"KVLOAD"});
  EXPECT_NE(said().find(L"AutoCAD R14 não encontrado."), std::wstring::npos)
      << kvwin::toUtf8(said());

  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyW(HKEY_LOCAL_MACHINE, base.c_str(), &key), ERROR_SUCCESS);
  // CurVer names the subkey that holds the Applications folder used below. The size passed on is
  // in bytes and includes the terminating null, as RegSetValueExW expects for text.
  const wchar_t version[] = L"ACAD-1:409";
  RegSetValueExW(key, L"CurVer", 0, REG_SZ, reinterpret_cast<const BYTE*>(version), sizeof version);
  RegCloseKey(key);
  const wchar_t* apps[] = {L"KV_COMMANDS", L"KV_ELEVACAO", L"KV_ESCALA",    L"KV_FUROS",
                           L"KV_LISTAMAT", L"KV_VIGATREL", L"KV_NAVEGADOR", L"KV_SOLDAS",
                           L"KV_REZUVID",  L"KV_OBJECTS"};
  // Runs parallel to apps: entry 1, KV_ELEVACAO, must end at 4 and entry 4, KV_LISTAMAT, at 0.
  // Entry 3 is never compared, because its key is left out.
  const DWORD expected[] = {0, 4, 4, 4, 0, 4, 0, 0, 0, 0};
  const std::wstring folder = base + L"\\ACAD-1:409\\Applications\\";
  for (int i = 0; i < 10; ++i) {
    if (i == 3) continue;  // one missing entry is told and the others are still written
    HKEY app = nullptr;
    ASSERT_EQ(RegCreateKeyW(HKEY_LOCAL_MACHINE, (folder + apps[i]).c_str(), &app), ERROR_SUCCESS);
    // 9 is neither of the expected values, so a 0 or 4 found later must have been written by the
    // command.
    const DWORD other = 9;
    RegSetValueExW(app, L"LoadCtrls", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&other), 4);
    RegCloseKey(app);
  }
  kved::clearTranscript();
  run({L"KVLOAD"});
  EXPECT_NE(said().find(L"KV_MorIX não encontrado."), std::wstring::npos);
  for (int i = 0; i < 10; ++i) {
    if (i == 3) continue;
    HKEY app = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, (folder + apps[i]).c_str(), 0, KEY_READ, &app),
              ERROR_SUCCESS);
    // 99 matches no expected value either, so a failed read can't pass by accident. On entry, size
    // holds the buffer's length in bytes.
    DWORD value = 99, size = 4, type = 0;
    EXPECT_EQ(RegQueryValueExW(app, L"LoadCtrls", nullptr, &type, reinterpret_cast<LPBYTE>(&value),
                               &size),
              ERROR_SUCCESS);
    EXPECT_EQ(type, REG_DWORD);
    EXPECT_EQ(value, expected[i]) << kvwin::toUtf8(apps[i]);
    RegCloseKey(app);
  }
}

TEST_F(ZudiduvaTest, MoveLastPlacesTheLastMemberOrErasesItWithoutAPoint) {
  const AcDbObjectId m = plate(AcGePoint3d(0, 0, 0), 1000);
  // The point is queued before the call because the function asks for it while it is being
  // evaluated.
  kved::pushInput(L"300,400");
  EXPECT_TRUE(kvlisp::evaluate(L"(KVMOVELAST 1)"));
  KvObject* member = nullptr;
  ASSERT_EQ(acdbOpenObject(member, m, AcDb::kForRead), Acad::eOk);
  AcGePoint3d start;
  member->StartPoint(start);
  member->close();
  EXPECT_TRUE(start.isEqualTo(AcGePoint3d(300, 400, 0))) << start.x << "," << start.y;
  // With Esc in place of a point the member is erased, not left where it was.
  kved::pushInput(L"{esc}");
  EXPECT_TRUE(kvlisp::evaluate(L"(KVMOVELAST)"));
  EXPECT_TRUE(m.isErased());
  // The plate is erased by now, so this line is the last entity, and being no KvObject it brings
  // the message.
  line(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
  kved::clearTranscript();
  EXPECT_TRUE(kvlisp::evaluate(L"(KVMOVELAST)"));
  EXPECT_NE(said().find(L"A ultima entidade inserida no banco de dados não é um KvObject"),
            std::wstring::npos);
}

TEST_F(ZudiduvaTest, ScaleLeavesPlatesAndSectionsAlone) {
  // This additional module supplies the KVTESTMEMBER command used below and is unloaded again at
  // the end.
  ASSERT_TRUE(acrxDynamicLinker->loadModule(L"" KV_TEST_MODULE_DIR "/KvObjTestMembers.arx", false));
  const AcDbObjectId chapa = plate(AcGePoint3d(0, 0, 0), 1000);
  // The two channels differ in the input after the class name: 1 for the one seen from above, 0
  // for the section.
  run({L"KVTESTMEMBER", L"KvUDobrado", L"1", L"0,500", L"1000,500"});
  run({L"KVTESTMEMBER", L"KvUDobrado", L"0", L"2000,500", L"3000,500"});
  AcDbObjectIdArray all;
  {
    ads_name ss;
    ASSERT_EQ(acedSSGet(L"X", nullptr, nullptr, nullptr, ss), RTNORM);
    SelSetToIds(all, ss);
    acedSSFree(ss);
  }
  ASSERT_EQ(all.length(), 3);
  // The empty input ends the selection; then follow the base point and the factor 0.5.
  run({L"(c:KVSCALE)", L"{select all}", L"", L"0,0", L"0.5"});
  std::vector<double> scales;
  for (int i = 0; i < all.length(); ++i) {
    KvObject* m = nullptr;
    ASSERT_EQ(acdbOpenObject(m, all[i], AcDb::kForRead), Acad::eOk);
    double s = 0;
    m->Xscale(s);
    scales.push_back(s);
    m->close();
  }
  // The scales are matched by position, so this confirms that the selection lists the plate first.
  EXPECT_EQ(all[0], chapa);
  EXPECT_DOUBLE_EQ(scales[0], 1.0);  // the plate
  EXPECT_DOUBLE_EQ(scales[1], 0.5);  // the channel seen from above
  EXPECT_DOUBLE_EQ(scales[2], 1.0);  // the channel's section
  acrxDynamicLinker->unloadModule(L"" KV_TEST_MODULE_DIR "/KvObjTestMembers.arx");
}

// A line bar with its family: two outline lines, a closing line, a hole symbol and a hole axis.
class ZudiduvaFamilyTest : public ZudiduvaTest {
 protected:
  void SetUp() override {
    ZudiduvaTest::SetUp();
    bar_ = line(AcGePoint3d(0, 50, 0), AcGePoint3d(1000, 50, 0));
    // The bar comes first because the rest of its family stores its handle.
    h_ = handle(bar_);
    xdata(bar_, barRecord(nullptr));
    top_ = outline(AcGePoint3d(0, 100, 0), AcGePoint3d(1000, 100, 0), h_);
    // Drawn the other way round, as the truss module may.
    bottom_ = outline(AcGePoint3d(1000, 0, 0), AcGePoint3d(0, 0, 0), h_);
    closing_ = line(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 100, 0));
    // A family entity carries one record under a fixed name for its kind and another whose
    // application name is the bar's handle. The second ties entities of different kinds to the
    // same bar.
    xdata(closing_, family(KvBarraXData::kFechaBarra, h_));
    xdata(closing_, family(h_.c_str(), h_));
    auto* c = new AcDbCircle(AcGePoint3d(500, 50, 0), AcGeVector3d::kZAxis, 9);
    ::append(c, hole_);
    c->close();
    resbuf* f = acutBuildList(1001, KvBarraXData::kFurosBarra, 1002, L"{", 1000, h_.c_str(), 0);
    resbuf* t = f;
    while (t->rbnext) t = t->rbnext;
    // The values 1, 2, 3 and so on are hung one by one on the end of the list, so each later keeps
    // a recognizable place. The closing brace must come last.
    for (int i = 0; i < KvBarraXData::kFurosValores; ++i) {
      t->rbnext = acutBuildList(1070, i + 1, 0);
      t = t->rbnext;
    }
    t->rbnext = acutBuildList(1002, L"}", 0);
    xdata(hole_, f);
    xdata(hole_, family(h_.c_str(), h_));
    axis_ = line(AcGePoint3d(500, -20, 0), AcGePoint3d(500, 120, 0));
    xdata(axis_, family(KvBarraXData::kEixoFuros, h_));
    xdata(axis_, family(h_.c_str(), h_));
    // A second bar without a family: the repointing test moves copies to it, and the search for
    // holes must find none here.
    other_ = line(AcGePoint3d(0, 500, 0), AcGePoint3d(1000, 500, 0));
    xdata(other_, barRecord(nullptr));
    n_ = handle(other_);
  }
  static resbuf* barRecord(const wchar_t* handle) {
    resbuf* rb =
        acutBuildList(1001, KvBarraXData::kBarra, 1002, L"{", 1070, 12, 1070, 1, 1070, 0, 1040,
                      100.0, 1040, 50.0, 1040, 6.0, 1040, 0.0, 1040, 0.0, 1040, 0.0, 1040, 0.0, 0);
    resbuf* t = rb;
    while (t->rbnext) t = t->rbnext;
    // A null handle makes the record of the bar itself. Given a handle, the record belongs to an
    // outline line and names its bar just before the closing brace.
    t->rbnext = handle ? acutBuildList(1000, handle, 1002, L"}", 0) : acutBuildList(1002, L"}", 0);
    return rb;
  }
  static resbuf* family(const wchar_t* app, const std::wstring& handle) {
    return acutBuildList(1001, app, 1002, L"{", 1000, handle.c_str(), 1002, L"}", 0);
  }
  AcDbObjectId outline(const AcGePoint3d& a, const AcGePoint3d& b, const std::wstring& h) {
    const AcDbObjectId id = line(a, b);
    xdata(id, barRecord(h.c_str()));
    xdata(id, family(h.c_str(), h));
    return id;
  }
  static std::vector<std::wstring> handleRecord(const std::wstring& h) {
    return {L"1001 " + h, L"1002 {", L"1000 " + h, L"1002 }"};
  }
  AcDbObjectId bar_, top_, bottom_, closing_, hole_, axis_, other_;
  std::wstring h_, n_;
};

TEST_F(ZudiduvaFamilyTest, TheFamilyIsFoundThroughItsData) {
  ads_name b, t, h;
  name(bar_, b), name(top_, t), name(hole_, h);
  EXPECT_EQ(IsBarra(b), 1);
  EXPECT_EQ(IsBarra(t), 0);
  // Room for the 16 hexadecimal digits of a 64-bit handle and the terminating null.
  wchar_t found[17] = L"";
  // An outline answers RTNORM with the handle stored in its record, while the bar answers 1 with
  // its own. The hole, which has no bar record, gives RTERROR.
  EXPECT_EQ(GetBarraHandle(t, found), RTNORM);
  EXPECT_EQ(found, h_);
  EXPECT_EQ(GetBarraHandle(b, found), 1);
  EXPECT_EQ(found, h_);
  EXPECT_EQ(GetXDataBarraHandle(h, found), RTERROR);
  ads_name ss = {0, 0};
  SelLinhasBarra(h_.c_str(), ss);
  Adesk::Int32 n = 0;
  acedSSLength(ss, &n);
  // Only the two outlines count, although the closing line, the hole and the axis also carry a
  // record under the bar's handle.
  EXPECT_EQ(n, 2);
  acedSSFree(ss);
  // -1 here means that holes were found, and the set has to be freed; the bar without holes
  // answers 0.
  EXPECT_EQ(SelFurosBarra(h_.c_str(), ss), -1);
  acedSSFree(ss);
  EXPECT_EQ(SelFurosBarra(n_.c_str(), ss), 0);
}

TEST_F(ZudiduvaFamilyTest, RepointingGivesEachCopyTheNewBarsRecords) {
  ads_name t, h, a, c;
  name(top_, t), name(hole_, h), name(axis_, a), name(closing_, c);
  // Repointing replaces the link instead of adding one: the measures stay, the handle in the bar
  // record changes, and the record under the old handle has to go.
  RepointLinhaBarra(t, n_.c_str());
  std::vector<std::wstring> want = {
      L"1001 KV_BARRA", L"1002 {", L"1070 12", L"1070 1", L"1070 0", L"1040 100",   L"1040 50",
      L"1040 6",        L"1040 0", L"1040 0",  L"1040 0", L"1040 0", L"1000 " + n_, L"1002 }"};
  EXPECT_EQ(records(top_, KvBarraXData::kBarra), want);
  EXPECT_TRUE(records(top_, h_.c_str()).empty());
  EXPECT_EQ(records(top_, n_.c_str()), handleRecord(n_));

  RepointFuroBarra(h, n_.c_str());
  const std::vector<std::wstring> holes = records(hole_, KvBarraXData::kFurosBarra);
  // The fifteen entries are the name, the opening brace, the handle, eleven values and the closing
  // brace. The last value is therefore at index 13, and finding 11 there shows that none was lost
  // or moved.
  ASSERT_EQ(holes.size(), 15u);
  EXPECT_EQ(holes[2], L"1000 " + n_);
  EXPECT_EQ(holes[3], L"1070 1");
  EXPECT_EQ(holes[13], L"1070 11");
  EXPECT_EQ(records(hole_, n_.c_str()), handleRecord(n_));

  RepointEixoFuros(a, n_.c_str());
  EXPECT_EQ(records(axis_, KvBarraXData::kEixoFuros),
            (std::vector<std::wstring>{L"1001 EIXOFUROS", L"1002 {", L"1000 " + n_, L"1002 }"}));
  EXPECT_EQ(records(axis_, n_.c_str()), handleRecord(n_));

  const AcDbObjectId fresh = line(AcGePoint3d(1000, 0, 0), AcGePoint3d(1000, 100, 0));
  ads_name f;
  name(fresh, f);
  // The line starts without data, so both records must come from this one call: the closing-line
  // record first, then the one under the bar's handle.
  SetXDataFechaBarra(f, h_.c_str());
  EXPECT_EQ(records(fresh),
            (std::vector<std::wstring>{L"1001 FECHABARRA", L"1002 {", L"1000 " + h_, L"1002 }",
                                       L"1001 " + h_, L"1002 {", L"1000 " + h_, L"1002 }"}));
  RemoveAllXData(c);
  EXPECT_TRUE(records(closing_).empty());
}

TEST_F(ZudiduvaFamilyTest, ClosingLinesPairTheNearerEndsAndNeverCross) {
  ads_name ss = {0, 0};
  SelLinhasBarra(h_.c_str(), ss);
  ads_name e1, e2;
  GetLinhasExtremas(ss, e1, e2);
  AcDbObjectId i1, i2;
  acdbGetObjectId(i1, e1), acdbGetObjectId(i2, e2);
  // Which outline comes first is not fixed, so either order is accepted.
  EXPECT_TRUE((i1 == top_ && i2 == bottom_) || (i1 == bottom_ && i2 == top_));
  // The outlines run in opposite directions. Joining start to start would draw a diagonal from (0,
  // 100) to (1000, 0); joining the nearer ends gives one line at x 0 and another at x 1000.
  DesenhaFechaBarra(ss);
  acedSSFree(ss);
  ads_name closing = {0, 0};
  // A -3 filter with an application name selects the entities that carry extended data under that
  // name.
  resbuf* filter = acutBuildList(-3, 1001, KvBarraXData::kFechaBarra, 0);
  ASSERT_EQ(acedSSGet(L"X", nullptr, nullptr, filter, closing), RTNORM);
  acutRelRb(filter);
  Adesk::Int32 n = 0;
  acedSSLength(closing, &n);
  ASSERT_EQ(n, 3);  // the one there was and the two drawn
  for (Adesk::Int32 i = 0; i < n; ++i) {
    ads_name e;
    acedSSName(closing, i, e);
    resbuf p10, p11;
    // Groups 10 and 11 are the line's end points. They are held inside the resbuf itself, so
    // unlike the text groups there is nothing to free.
    ASSERT_TRUE(GetEntityGroup(e, 10, &p10));
    ASSERT_TRUE(GetEntityGroup(e, 11, &p11));
    // Each closing line runs across the bar at one end: from y 0 to 100 at one x.
    EXPECT_DOUBLE_EQ(p10.resval.rpoint[0], p11.resval.rpoint[0]);
    EXPECT_DOUBLE_EQ(std::abs(p10.resval.rpoint[1] - p11.resval.rpoint[1]), 100.0);
  }
  acedSSFree(closing);
}

// The copy of a text group is the caller's to free; the entity's own list is left whole.
TEST_F(ZudiduvaFamilyTest, AGroupCopyHoldsItsOwnTextAndAMissingGroupAnswersNone) {
  const AcDbObjectId id = line(AcGePoint3d(0, 700, 0), AcGePoint3d(10, 700, 0));
  ads_name e;
  name(id, e);
  // The second round reads the same groups after the first round's texts were freed, which would
  // go wrong if a copy shared its text with the entity's list.
  for (int round = 0; round < 2; ++round) {
    resbuf type, layer;
    ASSERT_TRUE(GetEntityGroup(e, 0, &type));
    ASSERT_TRUE(GetEntityGroup(e, 8, &layer));
    EXPECT_STREQ(type.resval.rstring, L"LINE");
    EXPECT_STREQ(layer.resval.rstring, L"0");
    // The copy must be cut off from the list it came from, so that the caller holds one group
    // only.
    EXPECT_EQ(type.rbnext, nullptr);
    std::free(type.resval.rstring);
    std::free(layer.resval.rstring);
  }
  resbuf none;
  // A line has no group 40, so the answer is false and there is no text to free.
  EXPECT_FALSE(GetEntityGroup(e, 40, &none));
}

TEST_F(ZudiduvaFamilyTest, OnlyAPlainEntityWithElevationDataIsASectionEntity) {
  const AcDbObjectId elev = line(AcGePoint3d(0, 900, 0), AcGePoint3d(10, 900, 0));
  xdata(elev, acutBuildList(1001, KvBarraXData::kElevacao, 1070, 1, 0));
  auto* c = new AcDbCircle(AcGePoint3d(0, 950, 0), AcGeVector3d::kZAxis, 5);
  AcDbObjectId circle;
  ::append(c, circle);
  c->close();
  xdata(circle, acutBuildList(1001, KvBarraXData::kElevacao, 1070, 1, 0));
  const AcDbObjectId m = plate(AcGePoint3d(0, 2000, 0), 500);
  ads_name e, ci, mm;
  name(elev, e), name(circle, ci), name(m, mm);
  // The line and the circle carry the same elevation record, yet only the circle answers -1, so
  // the record alone doesn't decide.
  EXPECT_EQ(IsSecaoEntity(e), 0);
  EXPECT_EQ(IsSecaoEntity(ci), -1);
  EXPECT_EQ(IsSecaoEntity(mm), 0);
}

TEST_F(ZudiduvaFamilyTest, RedrawingClosingLinesAndErasingHolesKeepTheRestOfTheFamily) {
  RefazFechaBarra(h_.c_str());
  EXPECT_TRUE(closing_.isErased());
  ads_name closing = {0, 0};
  // Naming the bar's handle as well keeps the selection to this bar. The old closing line is
  // already erased, so the count of 2 is the new pair.
  resbuf* filter = acutBuildList(-3, 1001, KvBarraXData::kFechaBarra, 1001, h_.c_str(), 0);
  ASSERT_EQ(acedSSGet(L"X", nullptr, nullptr, filter, closing), RTNORM);
  acutRelRb(filter);
  Adesk::Int32 n = 0;
  acedSSLength(closing, &n);
  EXPECT_EQ(n, 2);
  acedSSFree(closing);

  // The hole symbol and the hole axis go together, while the outline and the bar, which belong to
  // the same family, must stay.
  ApagaFuracaoBarra(h_.c_str());
  EXPECT_TRUE(hole_.isErased());
  EXPECT_TRUE(axis_.isErased());
  EXPECT_FALSE(top_.isErased());
  EXPECT_FALSE(bar_.isErased());
}
