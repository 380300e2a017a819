// Member speed for every member class and the stud bolt: members built (made and their view
// generated), all five views regenerated, and members drawn, each per second, against the
// goal of 30,000 built and regenerated a second. Usage:
//   KvObjects18_members_benchmark [members per class [class]]
// A class named alone is measured alone (for a profiler's run).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "MemberRecordRows.h"
#include "db/AcDbDatabase.h"
#include "frame/KvObjHelp.h"
#include "gi/GiRecorder.h"
#include "members/KvBarraRedonda.h"
#include "members/KvChapa.h"
#include "members/KvISoldado.h"
#include "members/KvStudBolts.h"
#include "rx/AcRxClass.h"
#include "rx/AcRxDynamicLinker.h"

namespace {

constexpr double kGoal = 30000;

double perSecond(int n, const std::function<void(int)>& body) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < n; ++i) body(i);
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  return took.count() > 0 ? n / took.count() : 0.0;
}

struct Case {
  std::string name;
  std::function<AcDbEntity*()> make;
};

// One case a class: the first row of each class in the member table, then the classes the
// table has no row for.
std::vector<Case> cases() {
  std::vector<Case> out;
  std::set<std::wstring> seen;
  for (const MemberRecordRow& row : memberRecordRows()) {
    std::unique_ptr<KvObject> probe(row.make());
    if (!seen.insert(probe->isA()->name()).second) continue;
    const std::wstring cls = probe->isA()->name();
    out.push_back({std::string(cls.begin(), cls.end()), [make = row.make] { return make(); }});
  }
  AcGePoint3d o(0, 0, 0);
  out.push_back({"KvChapa", [o]() mutable -> AcDbEntity* {
                   return new KvChapa(o, KvObject::Superior, 100, 10, 1000, 0, 0);
                 }});
  out.push_back({"KvISoldado", [o]() mutable -> AcDbEntity* {
                   return new KvISoldado(o, 300, 150, 150, 9.5, 9.5, 6.3, 1000, KvObject::Superior,
                                         0, 0, 98);
                 }});
  out.push_back({"KvBarraRedonda", [o]() mutable -> AcDbEntity* {
                   return new KvBarraRedonda(o, KvObject::Superior, 20, 1000, 0);
                 }});
  out.push_back({"KvStudBolts", []() -> AcDbEntity* {
                   return new KvStudBolts(AcGePoint3d(0, 0, 0), 1, 75, 19, 32, 10, 0);
                 }});
  return out;
}

const KvObject::KvVistas kViews[] = {KvObject::Secao, KvObject::Superior, KvObject::Inferior,
                                     KvObject::Esquerda, KvObject::Direita};

// Every view made again: a member's outline lists, a stud bolt's drawing of each.
void regenerate(AcDbEntity* e, kvgi::Recorder& recorder) {
  if (KvObject* m = KvObject::cast(e)) {
    const KvObject::KvVistas own = m->Vista();
    for (const KvObject::KvVistas v : kViews) m->Gera_KvVector(v);
    m->setVista(own);
  } else if (auto* stud = KvStudBolts::cast(e)) {
    for (const KvObject::KvVistas v : kViews) {
      stud->setVista(v);
      recorder.drawObject(stud);
    }
  }
}

void build(AcDbEntity* e) {
  if (KvObject* m = KvObject::cast(e)) m->Gera_KvVector();
}

}  // namespace

int main(int argc, char** argv) {
  const int n = argc > 1 ? std::atoi(argv[1]) : 2000;
  const std::string only = argc > 2 ? argv[2] : "";
  if (n <= 0) {
    std::fprintf(stderr, "usage: %s [members per class [class]]\n", argv[0]);
    return 2;
  }
  if (std::getenv("RUVADID2010") == nullptr) setenv("RUVADID2010", KV_BENCH_ROOT, 1);
  auto* db = new AcDbDatabase;
  acdbHostApplicationServices()->setWorkingDatabase(db);
  // Loaded as the drawing loads it: every class registered.
  if (!acrxDynamicLinker->loadModule(L"KvObjects18", false)) return 1;
  kvBindHelperOperations();
  std::printf("%-22s %12s %14s %12s\n", "class", "built/s", "regenerated/s", "drawn/s");
  int below = 0;
  std::string slowest;
  double slowestRate = 0;
  std::vector<Case> all = cases();
  if (!only.empty()) {
    std::erase_if(all, [&](const Case& c) { return c.name != only; });
    if (all.empty()) {
      std::fprintf(stderr, "%s: no member class %s\n", argv[0], only.c_str());
      return 2;
    }
  }
  for (const Case& c : all) {
    const double built = perSecond(n, [&](int) {
      AcDbEntity* e = c.make();
      build(e);
      delete e;
    });
    std::unique_ptr<AcDbEntity> e(c.make());
    build(e.get());
    kvgi::Record record;
    kvgi::Recorder recorder(record);
    const double regenerated = perSecond(n, [&](int) { regenerate(e.get(), recorder); });
    record.primitives.clear();
    const double drawn = perSecond(n, [&](int) {
      record.primitives.clear();
      recorder.drawObject(e.get());
    });
    const double rate = built < regenerated ? built : regenerated;
    if (slowest.empty() || rate < slowestRate) {
      slowest = c.name;
      slowestRate = rate;
    }
    const bool met = rate >= kGoal;
    if (!met) ++below;
    std::printf("%-22s %12.0f %14.0f %12.0f%s\n", c.name.c_str(), built, regenerated, drawn,
                met ? "" : "  below the goal");
  }
  // The line scripts/bench gathers into its table.
  std::printf(
      "goal members %zu classes built and regenerated, %d below %.0f/s, slowest %s %.0f/s\n",
      all.size(), below, kGoal, slowest.c_str(), slowestRate);
  kvFreeHelperOperations();
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  delete db;
  acrxDynamicLinker->unloadAllModules();
  return 0;
}
