// The module bracing function: modules by rule and by picks, the panels of both sides with the
// heights collected, and the calls refused or left without effect.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "KvObjects18/frame/KvObjHelp.h"
#include "KvSession/KvSession.h"
#include "ModContrav18/ModContrav.h"
#include "db/AcDbLine.h"
#include "db/AcDbSolid.h"
#include "ed/Transcript.h"
#include "lisp/Evaluator.h"

namespace {

const std::wstring kModulo = L"" KV_TEST_ROOT "/Support/ModContrav18.arx";
const std::wstring kGravador = L"" KV_TEST_MODULE_DIR "/ListaVistasGravador.arx";

class ModContravTest : public kvtest::Session {
 protected:
  ModContravTest() : Session({}, true) {}
  void SetUp() override {
    ASSERT_TRUE(kvBindHelperOperations());
    Session::SetUp();
    ASSERT_TRUE(load(kModulo));
    ASSERT_TRUE(load(kGravador));
    kved::clearTranscript();
  }

  static std::wstring lisp(const std::wstring& e) {
    std::wstring v;
    kvlisp::evaluate(e, &v);
    return v;
  }
  // N modules of 6000 from X 0, base lines at 0 and 10000, step 2, the sides' purlins and
  // spacings as given, factor 1.
  static std::wstring chama(int n, const std::wstring& resto, int larguras = -1) {
    std::wstring w;
    for (int i = 0; i < (larguras < 0 ? n : larguras); ++i) w += L"\"6000\" ";
    return lisp(L"(ctv_lanter_arx " + std::to_wstring(n) + L" '(" + w + L") 0.0 0.0 10000.0 " +
                resto + L")");
  }
  // Each diagonal as "x1,y1 x2,y2".
  std::vector<std::wstring> diagonais() const {
    std::vector<std::wstring> v;
    for (const AcDbObjectId& id : modelSpace(AcDbLine::desc())) {
      AcDbLine* l = nullptr;
      if (acdbOpenObject(l, id, AcDb::kForRead) != Acad::eOk) continue;
      std::wostringstream s;
      s << l->startPoint().x << L',' << l->startPoint().y << L' ' << l->endPoint().x << L','
        << l->endPoint().y;
      l->close();
      v.push_back(s.str());
    }
    return v;
  }
  static std::vector<std::wstring> ctv() {
    std::vector<std::wstring> v;
    std::wistringstream in(kved::transcript());
    std::wstring l;
    while (std::getline(in, l))
      if (l.rfind(L"[lv] agrega_ctv ", 0) == 0) v.push_back(l.substr(16, l.rfind(L' ') - 16));
    return v;
  }
  static bool tem(const std::vector<std::wstring>& v, const std::wstring& t) {
    return std::find(v.begin(), v.end(), t) != v.end();
  }
};

TEST_F(ModContravTest, TheRuleBracesTheInnerModulesOnBothSides) {
  EXPECT_EQ(chama(9, L"2 5 4 1500.0 1500.0 1.0 1.0 0"), L"nil");
  const auto d = diagonais();
  // Side 1: two panels of two intervals downward; side 2: one of two and one of one upward.
  for (const double x : {6000.0, 18000.0, 30000.0, 42000.0}) {
    const std::wstring a = std::to_wstring(static_cast<int>(x));
    const std::wstring b = std::to_wstring(static_cast<int>(x + 6000));
    for (const std::wstring& l :
         {a + L",0 " + b + L",-3000", b + L",0 " + a + L",-3000", a + L",-3000 " + b + L",-6000",
          a + L",10000 " + b + L",13000", a + L",13000 " + b + L",14500"})
      EXPECT_TRUE(tem(d, l)) << l;
  }
  EXPECT_EQ(d.size(), 4u * (4 + 4));
  EXPECT_FALSE(tem(d, L"0,0 6000,-3000"));  // the first module is never braced
  const auto c = ctv();
  ASSERT_EQ(c.size(), d.size());
  EXPECT_EQ(c[0], L"\"6000\" \"3000\"");
  EXPECT_EQ(std::count(c.begin(), c.end(), L"\"6000\" \"1500\""), 8);
  EXPECT_EQ(std::count(c.begin(), c.end(), L"\"6000\" \"3000\""), 24);
}

// Heights count whole millimetres while the drawing rises by S x F.
TEST_F(ModContravTest, HeightsCountTheTruncatedSpacing) {
  chama(3, L"2 3 0 1500.7 0.0 2.0 1.0 0");
  const auto d = diagonais();
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(d[0], L"6000,0 12000,-6002.8");
  EXPECT_EQ(ctv(), (std::vector<std::wstring>{L"\"6000\" \"3000\"", L"\"6000\" \"3000\""}));
}

TEST_F(ModContravTest, PicksToggleInnerModulesAndCancelBracesNothing) {
  // Module 3 picked, module 2 twice, the first module and a point outside ignored.
  script({L"20000,5000", L"15000,5000", L"14000,5000", L"3000,5000", L"99000,0", L""});
  chama(6, L"2 3 0 1500.0 0.0 1.0 1.0 1");
  auto d = diagonais();
  ASSERT_EQ(d.size(), 2u);
  EXPECT_TRUE(tem(d, L"18000,0 24000,-3000"));
  EXPECT_TRUE(modelSpace(AcDbSolid::desc()).empty());
  EXPECT_NE(kved::transcript().find(L"primeiro pick -> Adiciona / segundo pick -> Remove"),
            std::wstring::npos);

  // Enter with nothing chosen, then Esc after a pick: nothing more is drawn.
  script({L""});
  chama(6, L"2 3 0 1500.0 0.0 1.0 1.0 1");
  script({L"20000,5000", L"{esc}"});
  chama(6, L"2 3 0 1500.0 0.0 1.0 1.0 1");
  EXPECT_EQ(diagonais().size(), 2u);
  EXPECT_TRUE(modelSpace(AcDbSolid::desc()).empty());
}

TEST_F(ModContravTest, CallsThatDrawNothing) {
  const std::wstring chamadas[] = {
      L"(ctv_lanter_arx)",
      L"(ctv_lanter_arx 9.0 '(\"6000\" \"6000\" \"6000\") 0.0 0.0 10.0 2 5 4 1500.0 1500.0 1.0 "
      L"1.0 0)",
      L"(ctv_lanter_arx 3 '(6000 6000 6000) 0.0 0.0 10.0 2 5 4 1500.0 1500.0 1.0 1.0 0)",
      L"(ctv_lanter_arx 3 '(\"6000\" \"6000\" \"6000\") 0.0 0.0 10.0 2 5 4 1500.0 1500.0 1.0 1.0)",
      L"(ctv_lanter_arx 3 '(\"6000\" \"6000\" \"6000\") 0.0 0.0 10.0 2 5 4 1500.0 1500.0 1.0 1.0 "
      L"2)",
      L"(ctv_lanter_arx 2 '(\"6000\" \"6000\") 0.0 0.0 10.0 2 5 4 1500.0 1500.0 1.0 1.0 0)",
  };
  for (const std::wstring& c : chamadas) {
    EXPECT_EQ(lisp(c), L"nil") << c;
    EXPECT_TRUE(modelSpace().empty()) << c;
    EXPECT_TRUE(ctv().empty()) << c;
  }
  resbuf* args = acutBuildList(RTREAL, 9.0, 0);
  EXPECT_EQ(CtvLanterArx(args), RTERROR);
  acutRelRb(args);
  EXPECT_EQ(CtvLanterArx(nullptr), RTNORM);
}

// Fewer widths than N: the band is as long as the widths given (five: inner modules 1 to 3).
TEST_F(ModContravTest, MissingWidthsShortenTheBand) {
  chama(9, L"2 3 0 1500.0 0.0 1.0 1.0 0", 5);
  const auto d = diagonais();
  EXPECT_EQ(d.size(), 4u);
  EXPECT_TRUE(tem(d, L"6000,0 12000,-3000"));
  EXPECT_TRUE(tem(d, L"18000,0 24000,-3000"));
}

}  // namespace
