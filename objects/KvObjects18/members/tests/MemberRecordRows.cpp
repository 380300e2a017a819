/*
 * Builds one table of sample members and, beside each, a function that predicts the item kinds its
 * class part files. Folded predictions depend on the member made, because heldOutline supplies the
 * node count; rolled ones are fixed when the row is written. The table is built once and shared;
 * lookups by family copy rows out of it, while a lookup by name refers into it. No member exists
 * until a row's make is called, and each call gives a new one that the caller owns.
 */
#include "MemberRecordRows.h"

#include <stdexcept>

#include "AngleTestSupport.h"
#include "RolledTestSupport.h"

namespace {

// The count comes first, then a point and a bulge for each node. The loop includes n because an
// outline holds one node more than Qtd() reports: n = 6 gives 1 + 7 x 2 = 15 kinds, and n = 0
// still gives one pair.
std::vector<std::string> nodeKinds(int n) {
  std::vector<std::string> k{"Int32"};
  for (int i = 0; i <= n; ++i) {
    k.push_back("Vector3d");
    k.push_back("Double");
  }
  return k;
}

// A folded class part: a marker (when filed), the version, its numbers, then its outline nodes.
std::function<std::vector<std::string>(const KvObject&)> folded(bool marker, int numbers) {
  // The settings are captured by value because the function outlives this call. For folded(true,
  // 8) and an outline with Qtd() 6 the result has 1 + 1 + 8 + 15 = 25 kinds.
  return [marker, numbers](const KvObject& m) {
    std::vector<std::string> k;
    if (marker) k.push_back("Double");
    k.push_back("UInt16");
    k.insert(k.end(), static_cast<size_t>(numbers), "Double");
    // Read from the member at hand, since lips add nodes: a channel's Qtd() is 6 without them and
    // 10 with them. A member with no outline is expected to file a count and a single node.
    const KvGeratriz* g = heldOutline(&m);
    const std::vector<std::string> nodes = nodeKinds(g != nullptr ? g->Qtd() : 0);
    k.insert(k.end(), nodes.begin(), nodes.end());
    return k;
  };
}

// A rolled class part: the version, its numbers, then its 16-bit items.
std::function<std::vector<std::string>(const KvObject&)> rolled(int numbers, int tail = 0) {
  // The member is ignored, as the layout has no variable part. For rolled(10, 1) the kinds are one
  // Int16, ten Doubles and one more Int16. The version is signed here but unsigned in the folded
  // records.
  return [numbers, tail](const KvObject&) {
    std::vector<std::string> k{"Int16"};
    k.insert(k.end(), static_cast<size_t>(numbers), "Double");
    k.insert(k.end(), static_cast<size_t>(tail), "Int16");
    return k;
  };
}

std::vector<MemberRecordRow> makeRows() {
  using F = MemberFamily;
  AcGePoint3d o(0, 0, 0);
  // A right angle in radians. As a constant expression it can be used in the lambdas below without
  // being captured.
  constexpr double q = 1.5707963267948966;
  return {
      // Folded sections.
      {"channel", F::kFolded,
       [o]() mutable {
         // The lambda is mutable because its copy of o would otherwise be const when handed to the
         // constructor.
         return new KvUDobrado(o, KvObject::Superior, 100, 50, 50, 2, 2, kTestPi / 2, kTestPi / 2,
                               1000, 0.25, 0.5, 0);
       },
       folded(true, 8)},
      {"lipped channel", F::kFolded,
       [o]() mutable {
         // Unequal flanges and bend angles make a swap of either pair visible in the record.
         return new KvUDobrado(o, KvObject::Secao, 100, 50, 40, 2, 2, kTestPi / 2, 2.0, 0, 0, 0,
                               15);
       },
       folded(true, 8)},
      {"cold-formed I", F::kFolded,
       [o]() mutable {
         return new KvIDobrado(o, KvObject::Inferior, 100, 40, 40, 2, 3, 10, 800, 0, 0.3, 15);
       },
       folded(true, 7)},
      {"cold-formed box", F::kFolded,
       [o]() mutable {
         return new KvCaixaDobrado(o, KvObject::Secao, 100, 50, 2, 3, 10, 0, 0.1, 0, 0);
       },
       folded(true, 6)},
      {"rectangular box", F::kFolded,
       [o]() mutable { return new KvBox(o, KvObject::Esquerda, 200, 100, 4, 4, 600, 0, 0.7); },
       folded(false, 4)},
      {"user member", F::kFolded,
       []() {
         // heldOutline has no cast for this class, so the expected kinds are UInt16, Double,
         // Int32, Vector3d and Double.
         auto* u = new KvUser;
         u->setespessura(3);
         return u;
       },
       folded(false, 1)},
      // Folded angles, hats and Zs.
      {"hat", F::kFoldedAngle,
       [o]() mutable {
         return new KvCartola(o, KvObject::Superior, 100, 75, 2, 2, 20, 1000, 0.2, 0.5);
       },
       folded(true, 5)},
      {"Z", F::kFoldedAngle,
       [o]() mutable {
         return new KvZDobrado(o, KvObject::Secao, 100, 40, 40, 2, 3, q, q, 0, 0, 0, 15, 0.3);
       },
       folded(true, 8)},
      {"plain Z", F::kFoldedAngle,
       [o]() mutable {
         // The bend angles lie on either side of a right angle, 1.7 above and 1.5 below.
         return new KvZDobrado(o, KvObject::Inferior, 100, 40, 50, 2, 3, 1.7, 1.5, 800, 0, 0.3, 0,
                               0);
       },
       folded(true, 8)},
      {"angle", F::kFoldedAngle,
       [o]() mutable {
         return new KvCantoneiraDobrada(o, KvObject::Esquerda, 50, 40, 2, 3, 2.0, 600, 0.1, 0.7, 0);
       },
       folded(true, 6)},
      {"lipped angle", F::kFoldedAngle,
       [o]() mutable {
         return new KvCantoneiraDobrada(o, KvObject::Secao, 50, 50, 2, 3, q, 0, 0, 0, -15);
       },
       folded(true, 6)},
      {"T", F::kFoldedAngle,
       [o]() mutable {
         return new KvCantTDobrada(o, KvObject::Superior, 50, 50, 2, 3, 10, 1000, 0, 0.4, 15);
       },
       folded(true, 6)},
      {"U", F::kFoldedAngle,
       [o]() mutable {
         return new KvCantUDobrada(o, KvObject::Secao, 50, 40, 2, 3, 8, 0, 0, 0, 0);
       },
       folded(true, 6)},
      {"cross", F::kFoldedAngle,
       [o]() mutable {
         return new KvXDobrado(o, KvObject::Direita, 50, 50, 2, 3, q, 10, 700, 0, 0.1, 10);
       },
       folded(true, 7)},
      // Rolled sections.
      {"rolled angle", F::kRolled,
       [] {
         // The points are locals of the lambda, so nothing needs capturing and each call starts
         // from fresh ones.
         AcGePoint3d a(0, 0, 0), b(800, 300, 0);
         return new KvCantLaminada(a, b, KvObject::Superior, 100, 70, 7, 20, 30, 9, 0.25, 10.7,
                                   1360);
       },
       rolled(8), 2},
      {"rolled channel", F::kRolled,
       [] {
         AcGePoint3d a(0, 0, 0);
         return new KvULaminado(a, KvObject::Secao, 150, 50, 5, 20, 8, 4, 13, 7, 0.3, 0.2, 900,
                                1700, 13.4);
       },
       rolled(10), 2},
      {"BN", F::kRolled,
       [] {
         AcGePoint3d a(0, 0, 0), b(0, 700, 0);
         return new KvBNLaminado(a, b, KvObject::Esquerda, 100, 7, 29, 11, 0.7, 10.7, 1360);
       },
       rolled(7), 2},
      {"BN pair", F::kRolled,
       [] {
         AcGePoint3d a(0, 0, 0);
         return new KvBNDuplaLaminada(a, KvObject::Secao, 100, 7, 8, 11, 29, 0.4, 0.1, 600, 2720,
                                      21.4);
       },
       rolled(7), 2},
      {"back-to-back channels", F::kRolled,
       [] {
         AcGePoint3d a(0, 0, 0), b(1000, 0, 0);
         return new Kv2ULaminado(a, b, KvObject::Inferior, 150, 50, 5, 10, 20, 8, 4, 13, 7, 0.6,
                                 3400, 26.8);
       },
       rolled(11), 2},
      {"angles in T", F::kRolled,
       [] {
         AcGePoint3d a(0, 0, 0), b(900, 200, 0);
         return new KvCantTEELaminada(a, b, KvObject::Superior, 100, 70, 7, 0, 66, 9, 13, 0.2, 21.4,
                                      2720);
       },
       rolled(9), 2},
      {"angles in U", F::kRolled,
       [] {
         AcGePoint3d a(0, 0, 0);
         return new KvCantULaminada(a, KvObject::Esquerda, 100, 70, 7, 20, 30, 9, 153, 0.3, 0.1,
                                    800, 21.4, 2720);
       },
       rolled(9), 2},
      {"angle box", F::kRolled,
       [] {
         AcGePoint3d a(0, 0, 0), b(0, 900, 0);
         return new KvCantLaminadaCaixa(a, b, KvObject::Inferior, 100, 70, 7, 9, 0.4, 21.4, 2720);
       },
       rolled(8), 2},
      {"angle cross", F::kRolled,
       [] {
         AcGePoint3d a(0, 0, 0), b(700, 700, 0);
         return new KvCantCruzLaminada(a, b, KvObject::Direita, 100, 70, 7, 9, 12, 8, 0.5, 21.4,
                                       2720);
       },
       rolled(10), 2},
      {"angles in Z", F::kRolled,
       [] {
         AcGePoint3d a(0, 0, 0);
         return new KvCantZLaminada(a, KvObject::Secao, 100, 70, 7, 9, 152, 8, 600, 0.6, 0.2, 21.4,
                                    2720);
       },
       rolled(10), 2},
      {"American I", F::kRolled,
       [] {
         // The one rolled row with a 16-bit item after its numbers, and the one whose first
         // refused version is 3 instead of 2.
         AcGePoint3d a(0, 0, 0), b(900, 200, 0);
         return new KvILaminadoUSA(a, b, KvObject::Superior, 200, 100, 6, 10,
                                   KvILaminadoUSA::kSlopedFlanges, kTestPi / 2, 2850, 22.4);
       },
       rolled(10, 1), 3},
      {"tube", F::kRolled,
       [] {
         AcGePoint3d a(0, 0, 0);
         return new KvTubo(a, KvObject::Esquerda, 100, 90, 0.3, 2000);
       },
       rolled(4), 2},
      {"side-by-side channels", F::kRolled,
       [] {
         AcGePoint3d a(0, 0, 0), b(1000, 0, 0);
         return new KvUULaminado(a, b, KvObject::Secao, 150, 50, 5, 12, 20, 8, 4, 7, 0.6, 3400,
                                 26.8);
       },
       rolled(11), 2},
  };
}

}  // namespace

const std::vector<MemberRecordRow>& memberRecordRows() {
  // Filled on the first call, so it can be used even while other static objects are being set up.
  // References to its rows stay valid for the rest of the run.
  static const std::vector<MemberRecordRow> rows = makeRows();
  return rows;
}

std::vector<MemberRecordRow> memberRecordRows(MemberFamily family) {
  // Rows keep their table order. A family without rows would give an empty list.
  std::vector<MemberRecordRow> out;
  for (const MemberRecordRow& r : memberRecordRows())
    if (r.family == family) out.push_back(r);
  return out;
}

const MemberRecordRow& memberRecordRow(const std::string& name) {
  for (const MemberRecordRow& r : memberRecordRows())
    if (name == r.name) return r;
  // An unknown name throws, so a misspelt row stops the test instead of running it on another
  // member.
  throw std::invalid_argument("no member record row " + name);
}

// Tries each class in turn, and cast gives null when the member is of another class. The outline
// still belongs to the member and must not be used after it is deleted. A new folded class with an
// outline needs a line here, or folded() will expect just one node for it.
const KvGeratriz* heldOutline(const KvObject* m) {
  if (auto* a = KvUDobrado::cast(m)) return a->Geratriz();
  if (auto* a = KvIDobrado::cast(m)) return a->Geratriz();
  if (auto* a = KvCaixaDobrado::cast(m)) return a->Geratriz();
  if (auto* a = KvBox::cast(m)) return a->Geratriz();
  if (auto* a = KvCartola::cast(m)) return a->Geratriz();
  if (auto* a = KvZDobrado::cast(m)) return a->Geratriz();
  if (auto* a = KvCantoneiraDobrada::cast(m)) return a->Geratriz();
  if (auto* a = KvCantTDobrada::cast(m)) return a->Geratriz();
  if (auto* a = KvCantUDobrada::cast(m)) return a->Geratriz();
  if (auto* a = KvXDobrado::cast(m)) return a->Geratriz();
  return nullptr;
}
