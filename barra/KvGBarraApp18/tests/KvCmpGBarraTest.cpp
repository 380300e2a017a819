// Comparing records, clearing them, the settings file and the module's start-up settings.
#include <cmath>
#include <numbers>
#include <functional>

#include "GBarraFixture.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbLine.h"

using namespace gbarratest;

namespace {

// Checks the comparison of records, clearing, the entity data round trip and the comparison
// settings from file to start-up. The plain tests call the functions directly with settings built
// here, while the fixture tests work under a root of their own and, where start-up matters,
// prepare the environment or the file before loading the module. The expected defaults are spelled
// out as numbers, with flags 131, rather than taken from the module's own function, so a change to
// a default shows up as a failure.
CmpGBarraArgs defaults() {
  CmpGBarraArgs a;
  a.cmpFlags = 131;
  a.cmpPrecPerCent = 0;
  a.AngPrec = 0.002 * std::numbers::pi;
  a.compPrec = 0.5;
  a.dimPrec = 0.05;
  return a;
}

// The flags are a parameter because some tests change that key alone and expect the other four
// fields at their defaults.
void expectDefaults(const CmpGBarraArgs& a, int flags) {
  EXPECT_EQ(a.cmpFlags, flags);
  EXPECT_EQ(a.cmpPrecPerCent, 0);
  EXPECT_DOUBLE_EQ(a.AngPrec, 0.002 * std::numbers::pi);
  EXPECT_DOUBLE_EQ(a.compPrec, 0.5);
  EXPECT_DOUBLE_EQ(a.dimPrec, 0.05);
}

// One row of the comparison table: args edits the default settings, and records edits a pair that
// starts out identical, so a row states only what differs.
struct CmpCase {
  const char* name;
  std::function<void(CmpGBarraArgs&)> args;
  std::function<void(tagKV_GBARRA&, tagKV_GBARRA&)> records;
  int expected;
};

}  // namespace

TEST(CmpGBarra, TableOfCases) {
  // The percent rows keep the default compPrec of 0.5, so a first length of 1000 allows 5: 1005
  // passes and 1006 fails. The inclusive row uses 100 and 100.25 with a tolerance of 0.25, all
  // exact in binary, so rounding cannot decide it. Flags 7 add the mass to kind and dimensions,
  // and there 10 against 12 fails.
  const CmpCase cases[] = {
      {"dimPrec is inclusive", [](CmpGBarraArgs& a) { a.dimPrec = 0.25; },
       [](tagKV_GBARRA& a, tagKV_GBARRA& b) { a.dim[2] = 100, b.dim[2] = 100.25; }, 1},
      {"dimPrec exceeded", [](CmpGBarraArgs& a) { a.dimPrec = 0.25; },
       [](tagKV_GBARRA& a, tagKV_GBARRA& b) { a.dim[2] = 100, b.dim[2] = 100.26; }, 0},
      {"percent 1000/1005", [](CmpGBarraArgs& a) { a.cmpPrecPerCent = 1; },
       [](tagKV_GBARRA& a, tagKV_GBARRA& b) { a.comprimento = 1000, b.comprimento = 1005; }, 1},
      {"percent 1005/1000", [](CmpGBarraArgs& a) { a.cmpPrecPerCent = 1; },
       [](tagKV_GBARRA& a, tagKV_GBARRA& b) { a.comprimento = 1005, b.comprimento = 1000; }, 1},
      {"percent 1000/1006", [](CmpGBarraArgs& a) { a.cmpPrecPerCent = 1; },
       [](tagKV_GBARRA& a, tagKV_GBARRA& b) { a.comprimento = 1000, b.comprimento = 1006; }, 0},
      {"length in mm", [](CmpGBarraArgs&) {},
       [](tagKV_GBARRA& a, tagKV_GBARRA& b) { a.comprimento = 1000, b.comprimento = 1000.6; }, 0},
      {"flags 0: everything equal", [](CmpGBarraArgs& a) { a.cmpFlags = 0; },
       [](tagKV_GBARRA& a, tagKV_GBARRA& b) {
         // Kind, a dimension, length, position and colour all differ here, yet with no test
         // selected the answer is 1.
         a.tipoPerfil = 4, b.tipoPerfil = 22, a.dim[0] = 1, b.dim[0] = 900;
         b.comprimento = 5000, b.posicao = 6, b.entityData.colorIndex = 1;
       },
       1},
      {"dim[6] ignored by default", [](CmpGBarraArgs&) {},
       [](tagKV_GBARRA& a, tagKV_GBARRA& b) { a.dim[6] = 10, b.dim[6] = 12; }, 1},
      {"dim[6] under flags 7", [](CmpGBarraArgs& a) { a.cmpFlags = 7; },
       [](tagKV_GBARRA& a, tagKV_GBARRA& b) { a.dim[6] = 10, b.dim[6] = 12; }, 0},
      {"kind differs", [](CmpGBarraArgs&) {},
       [](tagKV_GBARRA&, tagKV_GBARRA& b) { b.tipoPerfil = 2; }, 0},
      {"angles 0 and 2 pi differ", [](CmpGBarraArgs& a) { a.cmpFlags = 0x20; },
       [](tagKV_GBARRA&, tagKV_GBARRA& b) { b.angleSecao = 2 * std::numbers::pi; }, 0},
      {"view angle within AngPrec", [](CmpGBarraArgs& a) { a.cmpFlags = 0x40; },
       [](tagKV_GBARRA&, tagKV_GBARRA& b) { b.angleVista = 0.006; }, 1},
      {"start is never compared with end", [](CmpGBarraArgs& a) { a.cmpFlags = 0x100; },
       [](tagKV_GBARRA& a, tagKV_GBARRA& b) {
         // The two records describe the same segment in opposite directions; start is compared
         // with start, so they do not match.
         a.endPoint = AcGePoint3d(10, 0, 0);
         b.startPoint = AcGePoint3d(10, 0, 0);
       },
       0},
      {"colour differs", [](CmpGBarraArgs& a) { a.cmpFlags = 0x200; },
       [](tagKV_GBARRA&, tagKV_GBARRA& b) { b.entityData.colorIndex = 1; }, 0},
      {"bits above 0x200 ignored", [](CmpGBarraArgs& a) { a.cmpFlags = 0x400; },
       [](tagKV_GBARRA&, tagKV_GBARRA& b) { b.tipoPerfil = 9; }, 1},
  };
  for (const CmpCase& c : cases) {
    // Fresh settings for each row, so one row's edits cannot reach the next.
    CmpGBarraArgs args = defaults();
    c.args(args);
    // b is copied from the finished a, entity data included, before the row changes either of
    // them.
    tagKV_GBARRA a = barra(4, {50, 50, 3}), b = a;
    c.records(a, b);
    EXPECT_EQ(CmpGBarra(a, b, args), c.expected) << c.name;
  }
}

TEST(ClearBarra, KeepsEntityDataAndStartsAtKindAndPositionOne) {
  tagKV_GBARRA b{};
  // Fields get values other than the cleared ones first; otherwise the checks below could pass on
  // the zeros of the initialiser.
  b.tipoPerfil = 22;
  b.posicao = 5;
  b.dim[6] = 12.5;
  b.comprimento = 3000;
  b.endPoint = AcGePoint3d(1, 2, 3);
  b.entityData.colorIndex = 3;
  ClearBarra(b);
  EXPECT_EQ(b.tipoPerfil, 1);
  EXPECT_EQ(b.posicao, 1);
  EXPECT_EQ(b.dim[6], 0);
  EXPECT_EQ(b.comprimento, 0);
  EXPECT_EQ(b.endPoint, AcGePoint3d(0, 0, 0));
  // The colour set before the call must survive it.
  EXPECT_EQ(b.entityData.colorIndex, 3);
}

TEST(EntityData, CopiedOutOfAndIntoAnEntity) {
  AcDbDatabase db(true, true);
  AcDbLine first(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  // Gives the line its layer and linetype from the database, without the line being added to it.
  first.setDatabaseDefaults(&db);
  first.setColorIndex(5);
  tagEntityData data;
  ResetEntityData(data);
  EXPECT_TRUE(data.layerId.isNull());
  // 256 stands for BYLAYER; reading from the entity must replace it with 5.
  EXPECT_EQ(data.colorIndex, 256);
  GetEntityData(&first, data);
  EXPECT_EQ(data.colorIndex, 5);
  EXPECT_EQ(data.layerId, first.layerId());

  AcDbLine second(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  second.setDatabaseDefaults(&db);
  SetEntityData(&second, data);
  EXPECT_EQ(second.colorIndex(), 5);
  EXPECT_EQ(second.layerId(), first.layerId());

  // Unset ids are refused by the entity, which keeps its own; the colour still applies.
  tagEntityData unset;
  ResetEntityData(unset);
  SetEntityData(&second, unset);
  EXPECT_EQ(second.layerId(), first.layerId());
  // The colour changes from 5 to BYLAYER although both ids were refused.
  EXPECT_EQ(second.colorIndex(), 256);
}

TEST_F(GBarraTest, StartUpWithoutRootPrintsTheFallbackAndUsesDefaults) {
  // Undoes the root the fixture set, and has to come before load, because the module reads the
  // variable as it starts.
  SetEnvironmentVariable(L"RUVADID2010", nullptr);
  load();
  EXPECT_NE(kved::transcript().find(
                L"\nNão foi possível carregar dados de configuração para comparação de barras."
                L"\nAssumindo configuração padrão"),
            std::wstring::npos);
  ASSERT_NE(DefaultCmpGBarraCfg(), nullptr);
  expectDefaults(*DefaultCmpGBarraCfg(), 131);

  tagKV_GBARRA a = barra(4, {50, 50, 3}), b = a;
  a.comprimento = 1000;
  // Both differences sit exactly on their limits, 0.5 for the length and 0.05 for dim[5], and
  // still pass. The position differs too, but its bit is not among the defaults.
  b.comprimento = 1000.5;
  b.dim[5] = 0.05;
  b.posicao = 4;
  EXPECT_EQ(CmpGBarra(a, b), 1);
  b.comprimento = 1000.6;
  EXPECT_EQ(CmpGBarra(a, b), 0);
}

TEST_F(GBarraTest, AfterUnloadTheTwoArgumentFormUsesTheDefaults) {
  // Nothing is allocated until the module is initialised, so the pointer is null at first and null
  // again after unload.
  EXPECT_EQ(DefaultCmpGBarraCfg(), nullptr);
  load();
  acrxDynamicLinker->unloadAllModules();
  EXPECT_EQ(DefaultCmpGBarraCfg(), nullptr);
  tagKV_GBARRA a = barra(4, {50, 50, 3}), b = a;
  EXPECT_EQ(CmpGBarra(a, b), 1);
  // 0.06 away from 50, beyond the default 0.05: this shows that the fallback really compares and
  // does not just answer 1.
  b.dim[0] = 50.06;
  EXPECT_EQ(CmpGBarra(a, b), 0);
}

TEST_F(GBarraTest, AKeyMissingFromTheFileKeepsItsDefault) {
  // Flags 3 select kind and dimensions. Written before load, because the settings are read once at
  // start-up.
  write("Support/KvCmpGBarra.cfg", "[Cfg.CmpGBarraArgs]\r\nCmpGBarraArgs.cmpFlags=3\r\n\r\n");
  load();
  // Finding the section counts as success even with a single key in it, so the fallback message is
  // not printed.
  EXPECT_EQ(kved::transcript().find(L"Assumindo"), std::wstring::npos);
  ASSERT_NE(DefaultCmpGBarraCfg(), nullptr);
  expectDefaults(*DefaultCmpGBarraCfg(), 3);
}

TEST_F(GBarraTest, AFileWithoutTheSectionFallsBackToDefaults) {
  // The key is present but under another section, so its 3 must not be picked up.
  write("Support/KvCmpGBarra.cfg", "[Other]\r\nCmpGBarraArgs.cmpFlags=3\r\n\r\n");
  load();
  EXPECT_NE(kved::transcript().find(L"Assumindo"), std::wstring::npos);
  expectDefaults(*DefaultCmpGBarraCfg(), 131);
}

TEST_F(GBarraTest, SavedSettingsLoadBackTheSame) {
  CmpGBarraArgs saved;
  // 0x3ff sets all ten comparison bits.
  saved.cmpFlags = 0x3ff;
  saved.cmpPrecPerCent = 1;
  // A third of 0.1 and two sevenths have no finite decimal form, and the comparisons below are
  // exact, so the file must carry enough digits to restore the same double.
  saved.AngPrec = 0.1 / 3;
  saved.compPrec = 2.0 / 7;
  saved.dimPrec = 1e-7;
  ASSERT_EQ(SaveCmpGBarraCfg(saved, nullptr), 1);
  // Starts at zero, so the values compared below can only come from the file.
  CmpGBarraArgs read{};
  ASSERT_EQ(LoadCmpGBarraCfg(read, (rootW() + L"\\Support\\KvCmpGBarra.cfg").c_str()), 1);
  EXPECT_EQ(read.cmpFlags, saved.cmpFlags);
  EXPECT_EQ(read.cmpPrecPerCent, saved.cmpPrecPerCent);
  EXPECT_EQ(read.AngPrec, saved.AngPrec);
  EXPECT_EQ(read.compPrec, saved.compPrec);
  EXPECT_EQ(read.dimPrec, saved.dimPrec);

  CmpGBarraArgs untouched = defaults();
  // A file that cannot be loaded answers 0 and leaves the defaults passed in as they were.
  EXPECT_EQ(LoadCmpGBarraCfg(untouched, (rootW() + L"\\Support\\missing.cfg").c_str()), 0);
  expectDefaults(untouched, 131);
  // Saving does not create the missing folder; it reports 0.
  EXPECT_EQ(SaveCmpGBarraCfg(saved, (rootW() + L"\\nofolder\\x.cfg").c_str()), 0);
}
