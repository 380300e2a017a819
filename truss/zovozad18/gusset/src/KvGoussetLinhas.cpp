#include <cmath>
#include <utility>

#include "db/Conversions.h"
#include "db/EntityLists.h"
#include "ed/Selection.h"
#include "ed/Transcript.h"
#include "ge/acut.h"
#include "zovozad18/gusset/KvGousset.h"
#include "zovozad18/shared/KvTrelicaUtil.h"

namespace {

// Start and end of a LINE flattened to the plan; false when the entity is no line.
bool extremos(ads_name ent, ads_point s, ads_point e) {
  AcGePoint3d a, b;
  if (!IsLineEnt(ent) || !GetPontosLinha(ent, a, b)) return false;
  s[0] = a.x;
  s[1] = a.y;
  e[0] = b.x;
  e[1] = b.y;
  s[2] = e[2] = 0.0;
  return true;
}

void copia(const ads_name de, ads_name para) {
  para[0] = de[0];
  para[1] = de[1];
}

}  // namespace

void GetExtremeLines(ads_name ss, ads_name first, ads_name second) {
  first[0] = first[1] = second[0] = second[1] = 0;
  Adesk::Int32 n = 0;
  if (acedSSLength(ss, &n) != RTNORM) return;
  ads_name melhorA = {0, 0}, melhorB = {0, 0};
  double melhor = 0.0;
  for (Adesk::Int32 i = 0; i < n; ++i) {
    ads_name a;
    ads_point as, ae;
    if (acedSSName(ss, i, a) != RTNORM || !extremos(a, as, ae)) continue;
    // The perpendicular at the line's start crosses every line of the bar; the farthest
    // crossing is the opposite outer face.
    ads_point pe;
    acutPolar(as, acutAngle(as, ae) + 1.570796326795, 100.0, pe);
    for (Adesk::Int32 j = i; j < n; ++j) {
      ads_name b;
      ads_point bs, be, x;
      if (acedSSName(ss, j, b) != RTNORM || !extremos(b, bs, be)) continue;
      if (acdbInters(as, pe, bs, be, 0, x) != RTNORM) continue;
      const double d = acutDistance(as, x);
      if (d > melhor) {
        melhor = d;
        copia(a, melhorA);
        copia(b, melhorB);
      }
    }
  }
  if (melhor > 0.0 && IsLineEnt(melhorA) && IsLineEnt(melhorB)) {
    copia(melhorA, first);
    copia(melhorB, second);
  }
}

// Swaps the two ends of a line in one change, so that an undo of it is one step too.
void InverteLinha(const ads_name ent) {
  resbuf* list = acdbEntGet(ent);
  resbuf *s = nullptr, *e = nullptr;
  for (resbuf* rb = list; rb != nullptr; rb = rb->rbnext) {
    if (rb->restype == 10) s = rb;
    if (rb->restype == 11) e = rb;
  }
  if (s != nullptr && e != nullptr) {
    for (int i = 0; i < 3; ++i) std::swap(s->resval.rpoint[i], e->resval.rpoint[i]);
    if (acdbEntMod(list) != RTNORM) acutPrintf(L"\nNão foi possível modificar entidade.\n");
  }
  acutRelRb(list);
}
