// Batten plates of built-up bars: patterns and plate ranges by kind, the job's checks, the saved
// defaults, and the plates drawn through the dialog for both methods and the position codes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../../tests/TrussTestSupport.h"
#include "KvObjects18/members/KvChapa.h"
#include "barra/KvDesenhaBarra.h"
#include "barra/KvXDataBarra.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
#include "db/EntityLists.h"
#include "ed/AcApDocument.h"
#include "ed/DialogStack.h"
#include "ed/CommandLine.h"
#include "ed/Selection.h"
#include "ed/SystemVariables.h"
#include "ed/Transcript.h"
#include "lacing/KvTravejamento.h"
#include "rx/AcRxDynamicLinker.h"
#include "settings/RezuvidCfg.h"
#include "win/Codepage.h"
#include "win/Environment.h"
#include "win/Paths.h"

namespace fs = std::filesystem;

namespace {

// A bar from the origin along +x, so the stations of its plates can be read straight from their x.
// The expected limits below rest on the fixed dim[0] of 100 together with b and d.
tagKV_GBARRA record(int kind, int pos, double b, double d, double length) {
  tagKV_GBARRA r = {};
  ClearBarra(r);
  r.tipoPerfil = kind;
  r.posicao = pos;
  r.dim[0] = 100;
  r.dim[1] = b;
  r.dim[2] = 3;
  r.dim[3] = d;
  r.startPoint = AcGePoint3d(0, 0, 0);
  r.endPoint = AcGePoint3d(length, 0, 0);
  r.comprimento = length;
  r.tipoBarra = KvObject::Barra;
  ResetEntityData(r.entityData);
  return r;
}

// Values copied out of a plate while it is open, so they can be compared after the entity is
// closed.
struct Placa {
  double x, y;
  int vista;
};

class KvTravejamentoTest : public TrussTest {
 protected:
  void SetUp() override {
    TrussTest::SetUp();
    // The lacing defaults of each test stay in its own folder.
    root = useOwnRoot();
    fs::create_directories(root / "support");
    // TipoDesenho is a module-wide setting, so it is fixed for each test instead of keeping
    // whatever value it had.
    TipoDesenho = 1;
    FaceInsercao = 0;
  }
  // A failed draw is reported but does not stop the test; the id is returned either way.
  AcDbObjectId member(const tagKV_GBARRA& r) {
    AcDbObjectId id;
    EXPECT_EQ(DesenhaBarra(&r, id), Acad::eOk);
    return id;
  }
  // The plates in the drawing, by x then y.
  static std::vector<Placa> placas() {
    std::vector<Placa> out;
    ads_name ss;
    // A drawing with nothing to select answers an empty list, not a failure.
    if (acedSSGet(L"X", nullptr, nullptr, nullptr, ss) != RTNORM) return out;
    Adesk::Int32 n = 0;
    acedSSLength(ss, &n);
    for (Adesk::Int32 i = 0; i < n; ++i) {
      ads_name e;
      acedSSName(ss, i, e);
      AcDbObjectId id;
      acdbGetObjectId(id, e);
      AcDbEntity* ent = nullptr;
      if (acdbOpenObject(ent, id, AcDb::kForRead) != Acad::eOk) continue;
      // The selection holds the members as well, so this cast is what leaves only the plates.
      if (KvChapa* c = KvChapa::cast(ent))
        out.push_back({c->startPoint().x, c->startPoint().y, static_cast<int>(c->Vista())});
      ent->close();
    }
    acedSSFree(ss);
    // x is compared exactly: two plates of one station become neighbours only when their x is the
    // same double. The lower face then comes first, which the tests reading p[i] and p[i + 1] rely
    // on.
    std::sort(out.begin(), out.end(),
              [](const Placa& a, const Placa& b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    return out;
  }
  // The lines are queued before CriaTravejamento is called, and the dialog takes them in this
  // order while it runs.
  static void push(std::initializer_list<const wchar_t*> lines) {
    for (const wchar_t* l : lines) kved::pushInput(l);
  }
  // Distances from the first plate, rounded to a tenth so they can be compared with ==; 900.4
  // keeps its fraction. An empty list is fine, as front() is reached only inside the loop.
  static std::vector<double> xs(const std::vector<Placa>& p) {
    std::vector<double> out;
    for (const Placa& q : p) out.push_back(std::round((q.x - p.front().x) * 10) / 10);
    return out;
  }
  std::wstring said() const { return kved::transcript(); }
  fs::path root;
};

TEST_F(KvTravejamentoTest, PatternAndPlateRangeByKind) {
  struct Case {
    int kind;
    int laced, pattern, locked;
    int ranged;
    double amax, amin;  // B 50, d 10
  } cases[] = {
      {2, 1, 5, 0, 1, 10, -90},  {23, 1, 5, 0, 1, 10, -90}, {3, 1, 5, 0, 1, 110, 10},
      {24, 1, 5, 0, 1, 110, 10}, {11, 1, 5, 0, 0, 0, 0},    {32, 1, 5, 0, 0, 0, 0},
      {35, 1, 5, 0, 0, 0, 0},    {5, 1, 1, 0, 1, 110, 10},  {13, 1, 1, 0, 1, 110, 10},
      {6, 1, 1, 0, 1, 10, -90},  {14, 1, 1, 0, 1, 10, -90}, {7, 1, 2, 1, 1, 11, 9},
      {15, 1, 2, 1, 1, 11, 9},   {27, 1, 2, 0, 0, 0, 0},    {28, 1, 2, 0, 1, 10, -90},
      {1, 0, 0, 0, 0, 0, 0},     {12, 0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // With d 10 the expected ranges are d to d + 100 (10 to 110), d - 100 to d (-90 to 10), and d
    // give or take 1 (9 to 11).
    const tagKV_GBARRA r = record(c.kind, 1, 50, 10, 1000);
    // locked starts at -1, as do amax and amin below, so the zeros expected for kinds 1 and 12
    // must really be written by the calls.
    int pattern = 0, locked = -1;
    EXPECT_EQ(TipoTravejamento(r, pattern, locked), c.laced);
    // For a kind that is not laced the pattern is left unchecked.
    if (c.laced) {
      EXPECT_EQ(pattern, c.pattern);
    }
    EXPECT_EQ(locked, c.locked);
    double amax = -1, amin = -1;
    EXPECT_EQ(FaixaComprimentoChapa(r, amax, amin), c.ranged);
    EXPECT_EQ(amax, c.amax);
    EXPECT_EQ(amin, c.amin);
  }
}

// Metodo 0 goes by NumMods and 1 by MaxDist, which is why 0 modules pass with method 1. A of 110
// is accepted and 10 is not, so the range is open below and closed above. Kind 27 counts as laced
// in the table above but has no plate range, and is refused here.
TEST_F(KvTravejamentoTest, JobChecksInOrder) {
  struct Case {
    int kind;
    double a, c, maxDist;
    int metodo, mods;
    const wchar_t* message;  // null: accepted
  } cases[] = {
      {3, 110, 100, 0, 0, 4, nullptr},
      {3, 10, 100, 0, 0, 4, L"A deve ser maior que 10 e menor que 110"},
      {3, 110.5, 100, 0, 0, 4, L"A deve ser maior que 10 e menor que 110"},
      {3, 110, 501, 0, 0, 1, L"Largura da chapa muito grande para um dos perfis selecionados"},
      // (1000 - 100) / 10 is below 100.
      {3, 110, 100, 0, 0, 10, L"Número de modulos muito grande para um dos perfis selecionados"},
      {3, 110, 100, 0, 0, 0, L"Número de modulos muito grande para um dos perfis selecionados"},
      {3, 110, 100, 0, 1, 0, L"Distância deve ser um número real positivo"},
      {3, 110, 100, 300, 1, 0, nullptr},
      {3, 110, 100, 300, 2, 0, L"Erro Interno"},
      {27, 10, 100, 0, 0, 4, L"Travejamento não disponível para o perfil selecionado"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.a);
    DadosTravejamento job;
    // Two lengths, so that one unfit bar must refuse the whole job: ten modules would suit the
    // longer bar, (2000 - 100) / 10 = 190, but not the shorter. Likewise a width of 501 is over
    // half of 1000 only.
    job.barras = {record(c.kind, 1, 50, 10, 1000), record(c.kind, 1, 50, 10, 2000)};
    job.param.Comp = c.a;
    job.param.Larg = c.c;
    job.param.Metodo = c.metodo;
    job.param.NumMods = c.mods;
    job.param.MaxDist = c.maxDist;
    CString message;
    EXPECT_EQ(ValidaTravejamento(job, message), c.message == nullptr ? 1 : 0);
    if (c.message != nullptr) {
      EXPECT_STREQ(message, c.message);
    }
  }
  // A job without bars is refused too; its message is not checked.
  DadosTravejamento none;
  CString message;
  EXPECT_EQ(ValidaTravejamento(none, message), 0);
}

TEST_F(KvTravejamentoTest, ConfigFileRoundTripsAndKeepsMissingKeys) {
  DadosTravConfig cfg;
  EXPECT_EQ(cfg.LeTravCfg(), 1);  // no file: everything stays 0
  EXPECT_EQ(cfg.param.Larg, 0);
  EXPECT_EQ(cfg.SaveLast, 0);
  cfg.SaveLast = 1;
  // The braces follow the field order ATravado, Metodo, NumMods, MaxDist, Esp, Larg, Comp. The
  // nonzero values all differ, so two keys swapped in the file would show when read back.
  cfg.param = {0, 1, 4, 312.5, 6.3, 80, 2.5};
  EXPECT_EQ(cfg.GravaTravCfg(), 1);
  // Binary mode keeps the CR LF pairs that the expected strings contain; text mode on Windows
  // would turn them into LF.
  std::ifstream in(root / "support" / "TravCfgCB.cfg", std::ios::binary);
  const std::string text(std::istreambuf_iterator<char>(in), {});
  for (const char* s : {"[Header]\r\nAppId=ConfigTravejamentoCriaBarra\r\nDocType=ConfigFile",
                        "[ConfigTravejamentoCriaBarra.General]\r\nSaveLast=1",
                        "[ConfigTravejamentoCriaBarra.Chapa]", "Larg=80",
                        "[ConfigTravejamentoCriaBarra.Travejamento]", "NumMods=4"})
    EXPECT_NE(text.find(s), std::string::npos) << s << "\n" << text;
  EXPECT_LT(text.find("General"), text.find("Chapa"));
  // The closing bracket matters: "Travejamento" alone is first found inside the AppId of the
  // header, ahead of the other sections.
  EXPECT_LT(text.find("Chapa"), text.find("Travejamento]"));

  DadosTravConfig back;
  back.LeTravCfg();
  EXPECT_EQ(back.SaveLast, 1);
  EXPECT_EQ(back.param.Metodo, 1);
  EXPECT_EQ(back.param.NumMods, 4);
  EXPECT_DOUBLE_EQ(back.param.MaxDist, 312.5);
  EXPECT_DOUBLE_EQ(back.param.Esp, 6.3);
  EXPECT_DOUBLE_EQ(back.param.Larg, 80);
  EXPECT_DOUBLE_EQ(back.param.Comp, 2.5);
  EXPECT_EQ(back.param.ATravado, 0);
}

// The first and last plates are 1000 - 100 = 900 apart, and four modules split that into steps of
// 225. Four modules have five stations, and with two faces that makes ten plates.
TEST_F(KvTravejamentoTest, FourModulesGiveFivePlatesPerFace) {
  const AcDbObjectId id = member(record(3, 1, 50, 10, 1000));
  AcDbObjectIdArray ids;
  ids.append(id);
  push({L"{dialog set 4028 100}", L"{dialog set 4029 6}", L"{dialog set 4032 4}", L"{dialog ok}"});
  CriaTravejamento(ids);
  const std::vector<Placa> p = placas();
  // An ASSERT, because the loop below indexes the plates in pairs.
  ASSERT_EQ(p.size(), 10u) << kvwin::toUtf8(said());
  EXPECT_EQ(xs(p), (std::vector<double>{0, 0, 225, 225, 450, 450, 675, 675, 900, 900}));
  // Upper and lower face, the same at every station.
  for (std::size_t i = 0; i < p.size(); i += 2) {
    EXPECT_NEAR(p[i].y, p[0].y, 1e-6);
    EXPECT_NEAR(p[i + 1].y, p[1].y, 1e-6);
    EXPECT_EQ(p[i].vista, KvObject::Secao);
  }
  // Each plate's point lies half its thickness outside its face, so two plates on opposite faces
  // are more than the thickness of 6 apart.
  EXPECT_GT(p[1].y - p[0].y, 6.0);
}

TEST_F(KvTravejamentoTest, StationsAndFacesByKindAndPosition) {
  // The member's start section: P its middle, h its half height.
  auto secao = [](AcDbObjectId id, AcGePoint3d& p, double& h) {
    KvObject* m = nullptr;
    // ASSERT returns only from the lambda, which must therefore return void; after a failure the
    // case would go on with h at 0.
    ASSERT_EQ(acdbOpenObject(m, id, AcDb::kForRead), Acad::eOk);
    AcGePoint3d e[4];
    // The first two points are the ends of the start section, so their midpoint is on the axis and
    // the distance from it to either one is the half height.
    m->GetExtremePoints(e[0], e[1], e[2], e[3], 0, 0);
    m->close();
    p = AcGePoint3d(0.5 * (e[0].x + e[1].x), 0.5 * (e[0].y + e[1].y), 0);
    h = e[0].distanceTo(p);
  };
  struct Case {
    int kind, pos;
    double length;
    std::vector<double> xs;
    char face;  // U upper, L lower, A axis, both upper and lower: B
  } cases[] = {
      // 900.4 splits as 900 while the last station keeps the .4.
      {3, 1, 1000.4, {0, 0, 225, 225, 450, 450, 675, 675, 900.4, 900.4}, 'B'},
      {5, 1, 1000, {0, 225, 450, 675, 900}, 'U'},
      // Turned half a turn: the angles' plates go to the other face.
      {5, 3, 1000, {0, 225, 450, 675, 900}, 'L'},
      {7, 1, 1000, {0, 225, 450, 675, 900}, 'A'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << "/" << c.pos);
    // A new drawing for each case: placas() collects from the whole drawing, so the plates of the
    // case before would be counted too. The working database is switched before the member is
    // drawn.
    acDocManager->closeAllDocuments();
    doc = acDocManager->openDocument(new AcDbDatabase(true, false), nullptr, true);
    db = doc->database();
    acdbHostApplicationServices()->setWorkingDatabase(db);
    kved::clearTranscript();
    const AcDbObjectId id = member(record(c.kind, c.pos, 50, 10, c.length));
    AcGePoint3d p;
    double h = 0;
    secao(id, p, h);
    AcDbObjectIdArray ids;
    ids.append(id);
    push(
        {L"{dialog set 4028 100}", L"{dialog set 4029 6}", L"{dialog set 4032 4}", L"{dialog ok}"});
    CriaTravejamento(ids);
    // Nothing left over shows that the dialog took each line; a leftover line would feed the next
    // case.
    EXPECT_EQ(kved::pendingInput(), 0u);
    const std::vector<Placa> placa = placas();
    // Stops here when nothing was drawn, since front() below needs a plate.
    ASSERT_FALSE(placa.empty()) << kvwin::toUtf8(said());
    EXPECT_EQ(xs(placa), c.xs);
    EXPECT_NEAR(placa.front().x, p.x, 1e-6);
    for (const Placa& q : placa) {
      const double acima = q.y - p.y;
      // The 3 is half of the thickness of 6 typed into 4029. For 'B' the distance is compared
      // without its sign, as the plates lie at both h + 3 and -h - 3.
      const double face = c.face == 'A' ? 0 : c.face == 'L' ? -h - 3 : h + 3;
      EXPECT_NEAR(c.face == 'B' ? std::fabs(acima) : acima, face, 1e-6);
    }
    if (c.kind == 7) {
      // A follows the section and cannot be edited.
      EXPECT_NE(said().find(L"4027 Edit \"10\" disabled"), std::wstring::npos)
          << kvwin::toUtf8(said());
    }
  }
}

// The first case is stopped by the dialog's own check of the field, whose message differs from the
// one ValidaTravejamento gives for 0 modules. The second takes A at its excluded lower limit. The
// third leaves out the width, which is still 0 because the test's own folder has no saved
// defaults.
TEST_F(KvTravejamentoTest, DialogRefusalsKeepItOpenAndCancelDrawsNothing) {
  struct Case {
    std::vector<const wchar_t*> lines;
    const wchar_t* message;
  } cases[] = {
      {{L"{dialog set 4028 100}", L"{dialog set 4029 6}", L"{dialog set 4032 0}", L"{dialog ok}"},
       L"Digite um número inteiro maior que 0."},
      {{L"{dialog set 4028 100}", L"{dialog set 4029 6}", L"{dialog set 4032 4}",
        L"{dialog set 4027 10}", L"{dialog ok}"},
       L"A deve ser maior que 10 e menor que 110"},
      {{L"{dialog set 4029 6}", L"{dialog set 4032 4}", L"{dialog ok}"},
       L"Digite um número maior que 0.00."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(kvwin::toUtf8(c.message));
    // Otherwise a message from an earlier case could satisfy the search below. The drawing is
    // kept, as members do not count as plates.
    kved::clearTranscript();
    const AcDbObjectId id = member(record(3, 1, 50, 10, 1000));
    AcDbObjectIdArray ids;
    ids.append(id);
    for (const wchar_t* l : c.lines) kved::pushInput(l);
    // Taken only if the refused OK left the dialog open; had it closed, this line would still be
    // pending below.
    kved::pushInput(L"{dialog cancel}");
    CriaTravejamento(ids);
    EXPECT_EQ(kved::pendingInput(), 0u);
    EXPECT_NE(said().find(c.message), std::wstring::npos) << kvwin::toUtf8(said());
    EXPECT_TRUE(placas().empty());
  }
}

TEST_F(KvTravejamentoTest, MaximumDistanceAndSideViewAndSavedDefaults) {
  DadosTravConfig cfg;
  // With SaveLast set, accepting the dialog writes its values to the file. The Metodo, MaxDist and
  // Larg read at the end come from there, as only Comp is given a value here.
  cfg.SaveLast = 1;
  cfg.param.Comp = 5;
  cfg.GravaTravCfg();
  const AcDbObjectId id = member(record(3, 2, 50, 10, 1000));
  AcDbObjectIdArray ids;
  ids.append(id);
  // 900 / (300 + 100) gives 2, so three modules: 300 each.
  push({L"{dialog set 4028 100}", L"{dialog set 4029 6}", L"{dialog press 4031}",
        L"{dialog set 4032 300}", L"{dialog ok}"});
  // Pressing 4031 chooses the maximum distance, so the 300 in 4032 is read as a distance and not
  // as a number of modules.
  CriaTravejamento(ids);
  const std::vector<Placa> p = placas();
  ASSERT_EQ(p.size(), 8u) << kvwin::toUtf8(said());
  // Two modules would leave 450 - 100 = 350 clear between plates, over the 300 allowed; three
  // leave 300 - 100 = 200. Four stations on two faces make the eight plates.
  EXPECT_EQ(xs(p), (std::vector<double>{0, 0, 300, 300, 600, 600, 900, 900}));
  // Position 2 draws the plates in the Superior view, where position 1 gave Secao.
  for (const Placa& q : p) EXPECT_EQ(q.vista, KvObject::Superior);
  // The A proposed was 110 - 5; the saved defaults keep their own amount off A.
  DadosTravConfig back;
  back.LeTravCfg();
  EXPECT_EQ(back.param.Metodo, 1);
  EXPECT_DOUBLE_EQ(back.param.MaxDist, 300);
  EXPECT_DOUBLE_EQ(back.param.Comp, 5);
  EXPECT_DOUBLE_EQ(back.param.Larg, 100);
}

// 4042 opens the defaults dialog over the lacing one. It refuses A of -1, then 0 modules, and
// stays open both times; the third OK saves and closes it. The last cancel ends the lacing dialog,
// so the defaults are kept although nothing is drawn.
TEST_F(KvTravejamentoTest, ConfigButtonChecksAndSavesTheDefaultsOnly) {
  const AcDbObjectId id = member(record(3, 1, 50, 10, 1000));
  AcDbObjectIdArray ids;
  ids.append(id);
  push({L"{dialog press 4042}", L"{dialog set 4027 -1}", L"{dialog ok}", L"{dialog set 4027 2}",
        L"{dialog set 4028 90}", L"{dialog set 4029 5}", L"{dialog set 4032 0}", L"{dialog ok}",
        L"{dialog set 4032 3}", L"{dialog set 4041 1}", L"{dialog ok}", L"{dialog cancel}"});
  CriaTravejamento(ids);
  EXPECT_EQ(kved::pendingInput(), 0u);
  for (const wchar_t* m :
       {L"Digite um número maior ou iqual a 0.00.", L"Digite um número inteiro maior que 0."})
    EXPECT_NE(said().find(m), std::wstring::npos) << kvwin::toUtf8(m);
  EXPECT_TRUE(placas().empty());
  DadosTravConfig back;
  back.LeTravCfg();
  EXPECT_EQ(back.SaveLast, 1);
  EXPECT_EQ(back.param.NumMods, 3);
  // A 2 is valid here although A itself must lie above 10 for this bar: the default is an amount
  // taken off the largest A.
  EXPECT_DOUBLE_EQ(back.param.Comp, 2);
  EXPECT_DOUBLE_EQ(back.param.Larg, 90);
}

// No input is queued, because no dialog may open, either for a kind that is not laced or for an
// empty list. The transcript is searched for the dialog's text to prove it.
TEST_F(KvTravejamentoTest, KindsWithoutLacingDrawNothingAndAskNothing) {
  const AcDbObjectId id = member(record(1, 1, 50, 10, 1000));
  AcDbObjectIdArray ids;
  ids.append(id);
  CriaTravejamento(ids);
  CriaTravejamento(AcDbObjectIdArray());
  EXPECT_TRUE(placas().empty());
  EXPECT_EQ(said().find(L"Travejamento"), std::wstring::npos) << kvwin::toUtf8(said());
}

}  // namespace
