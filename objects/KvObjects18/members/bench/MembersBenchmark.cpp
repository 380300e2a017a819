// Member building and perimeter speed per class: prints members built and perimeter queries
// per second. Usage: KvObjects18_members_benchmark [members per class]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

#include "db/AcDbDatabase.h"
#include "frame/KvObjHelp.h"
#include "members/KvBox.h"
#include "members/KvCaixaDobrado.h"
#include "members/KvIDobrado.h"
#include "members/KvUDobrado.h"

namespace {

const double kRight = 1.5707963267948966;

double perSecond(int n, const std::function<void(int)>& body) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < n; ++i) body(i);
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  return took.count() > 0 ? n / took.count() : 0.0;
}

}  // namespace

int main(int argc, char** argv) {
  const int n = argc > 1 ? std::atoi(argv[1]) : 2000;
  if (n <= 0) {
    std::fprintf(stderr, "usage: %s [members per class]\n", argv[0]);
    return 2;
  }
  if (std::getenv("RUVADID2010") == nullptr) setenv("RUVADID2010", KV_BENCH_ROOT, 1);
  auto* db = new AcDbDatabase;
  acdbHostApplicationServices()->setWorkingDatabase(db);
  kvBindHelperOperations();
  struct Case {
    const char* name;
    std::function<KvObject*(double)> make;
  };
  const Case cases[] = {
      {"KvUDobrado",
       [](double l) -> KvObject* {
         AcGePoint3d o(0, 0, 0);
         return new KvUDobrado(o, KvObject::Superior, 150, 60, 60, 3, 3, kRight, kRight, l, 0, 0,
                               20);
       }},
      {"KvIDobrado",
       [](double l) -> KvObject* {
         AcGePoint3d o(0, 0, 0);
         return new KvIDobrado(o, KvObject::Superior, 150, 60, 60, 3, 3, 12, l, 0, 0, 20);
       }},
      {"KvCaixaDobrado",
       [](double l) -> KvObject* {
         AcGePoint3d o(0, 0, 0);
         return new KvCaixaDobrado(o, KvObject::Superior, 150, 60, 3, 3, 12, l, 0, 0, 20);
       }},
      {"KvBox",
       [](double l) -> KvObject* {
         AcGePoint3d o(0, 0, 0);
         return new KvBox(o, KvObject::Superior, 150, 100, 5, 5, l, 0, 0);
       }},
  };
  std::printf("%-16s %16s %20s\n", "class", "built/s", "perimeters/s");
  for (const Case& c : cases) {
    const double built = perSecond(n, [&](int i) { delete c.make(1000.0 + i); });
    std::unique_ptr<KvObject> m(c.make(1000.0));
    double sum = 0.0;
    const double queries = perSecond(n, [&](int) { sum += m->getPerimetro(); });
    std::printf("%-16s %16.0f %20.0f\n", c.name, built, queries);
    if (sum < 0) return 1;
  }
  kvFreeHelperOperations();
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  delete db;
  return 0;
}
