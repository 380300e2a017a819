// Pairs of rolled angles in T, U, box, cross and Z: outline entries, nodes, measures, copies, the
// Z's gap from the overall width and the side-view builders.
#include <memory>

#include "RolledTestSupport.h"
#include "ed/Transcript.h"

namespace {

// Each test builds a pair of angles with one of the factory helpers below, takes its outline with
// sectionOf and compares it with hand-worked nodes, then calls a Calcule method and reads back the
// vectors it filled. The order matters: the vectors of a view are read after that view has been
// built. The pairs share one set of numbers, so a value traced for one class can be compared with
// the next.
class KvRolledPairTest : public RolledTest {};

// The side-view tables use multiples of this constant as their exact section angles, so it has to
// reproduce the values that the builders recognise.
constexpr double kPi = kTestPi;
// The member is 1000 long along x from the origin. expectSides relies on this when it expects
// lines from x = 0 to x = 1000.
AcGePoint3d gStart(0, 0, 0), gEnd(1000, 0, 0);

// The caller owns the returned member. After the view come height, width, thickness, the two axis
// numbers, radius, gap and section angle, then weight before area.
KvCantTEELaminada* tee(double angleSecao = 0.0) {
  return new KvCantTEELaminada(gStart, gEnd, KvObject::Secao, 100, 70, 7, 20, 30, 9, 13, angleSecao,
                               21.4, 2720);
}
// Here 153 is the overall width and not the gap: 153 - 2*70 leaves the same 13 that tee() passes
// directly.
KvCantULaminada* channel(double angleSecao = 0.0) {
  return new KvCantULaminada(gStart, gEnd, KvObject::Secao, 100, 70, 7, 20, 30, 9, 153, angleSecao,
                             21.4, 2720);
}
// No axis and no gap are passed, because the box works out its own centre from the legs and the
// thickness.
KvCantLaminadaCaixa* box(double angleSecao = 0.0, double L = 70, double t = 7) {
  return new KvCantLaminadaCaixa(gStart, gEnd, KvObject::Secao, 100, L, t, 9, angleSecao, 21.4,
                                 2720);
}
KvCantCruzLaminada* cross(double angleSecao = 0.0, double h = 12, double v = 8) {
  return new KvCantCruzLaminada(gStart, gEnd, KvObject::Secao, 100, 70, 7, 9, h, v, angleSecao,
                                21.4, 2720);
}
// Width is the overall one, so the default 152 gives a horizontal gap of 152 - 2*70 = 12, the same
// as in cross(). The vertical gap v is passed as it is.
KvCantZLaminada* zed(double angleSecao = 0.0, double width = 152, double v = 8) {
  return new KvCantZLaminada(gStart, gEnd, KvObject::Secao, 100, 70, 7, 9, width, v, angleSecao,
                             21.4, 2720);
}

// One expected outline entry: its index, its point and the bulge of the segment that leaves it.
// Entries 7 and 16 carry 6000 and 5000 in the bulge place, and no side of the section starts from
// them.
struct Node {
  int i;
  double x, y, b;
};
// Only the listed entries are compared, so a table may be partial. The tolerance of 1e-4 fits
// coordinates written with four decimals.
void expectNodeTable(const KvGeratriz& g, std::initializer_list<Node> nodes) {
  for (const Node& n : nodes) {
    SCOPED_TRACE(n.i);
    const Adesk::UInt16 i = static_cast<Adesk::UInt16>(n.i);
    EXPECT_NEAR(g.GetVertex(i).x, n.x, 1e-4);
    EXPECT_NEAR(g.GetVertex(i).y, n.y, 1e-4);
    EXPECT_NEAR(g.GetBulge(i), n.b, 1e-4);
  }
}

TEST_F(KvRolledPairTest, TeeEntriesNodesAndMeasures) {
  std::unique_ptr<KvCantTEELaminada> m(tee());
  const KvGeratriz g = sectionOf(*m);
  // A wrong count ends the test before the table is indexed. Qtd gives 16 although entry 16 is
  // read as well, so the last entry is not part of the count.
  ASSERT_EQ(g.Qtd(), 16);
  // p is half the gap, 13 / 2. The other coordinates follow from the legs: 70 - 7 = 63, 100 - 7 =
  // 93, 7 + 9 = 16 and 93 - 9 = 84.
  const double q = kQuarter, p = 6.5;
  // Entries 8 to 15 are the mirror image walked in the opposite direction. Mirroring and reversing
  // each flip the sign of a bulge, so the toes stay at -q and the inner fillet at q.
  expectNodeTable(g, {{0, p, 0, 0},
                      {1, p, 100, 0},
                      {2, p + 70, 100, -q},
                      {3, p + 63, 93, 0},
                      {4, p + 16, 93, q},
                      {5, p + 7, 84, 0},
                      {6, p + 7, 7, -q},
                      {7, p, 0, 6000},
                      {8, -p, 0, -q},
                      {9, -p - 7, 7, 0},
                      {10, -p - 7, 84, q},
                      {11, -p - 16, 93, 0},
                      {12, -p - 63, 93, -q},
                      {13, -p - 70, 100, 0},
                      {14, -p, 100, 0},
                      {15, -p, 0, 0},
                      {16, 20, 30, 5000}});
  // Each angle gives seven sides, hence 14 vectors from 16 entries. Vector 7 mirrors vector 6 and
  // vector 13 mirrors vector 0, so the second angle is numbered backwards.
  m->CalculeSecao();
  ASSERT_EQ(m->GetNumVertex(KvObject::Secao), 14);
  expectVector(*m, KvObject::Secao, 0, 2, p, 0, p, 100);         // vector 1
  expectVector(*m, KvObject::Secao, 7, 3, -13.5, 7, -6.5, 0);    // vector 8
  expectVector(*m, KvObject::Secao, 13, 2, -6.5, 0, -6.5, 100);  // vector 14
  // Two legs of 70 and the gap of 13.
  EXPECT_NEAR(m->getLargura(), 153, 1e-12);
  // One angle measures 100 + 70 outside, 77 + 47 on the inner straights, two toe arcs of radius 7
  // (21.991) and a fillet of radius 9 (14.137), about 330.128 together. The pair counts it twice.
  EXPECT_NEAR(m->getPerimetro(), 660.257, 1e-3);
  EXPECT_NEAR(m->getAltura(), 100, 1e-12);
  wchar_t text[kvMemberTextSize];
  m->getDimensoes(text);
  EXPECT_STREQ(text, L"100x70x7x13");
  // Without the axis numbers: two thirds up the stem.
  KvCantTEELaminada four(gStart, gEnd, KvObject::Secao, 100, 70, 7, 9, 13, 0, 21.4, 2720);
  KvCantTEELaminada five(gStart, KvObject::Secao, 100, 70, 7, 9, 13, 0, 0, 1000, 21.4, 2720);
  for (KvCantTEELaminada* c : {&four, &five}) {
    // Starting from -1 shows that EixoX really writes the 0 and does not just leave the variable
    // alone.
    double x = -1, y = -1;
    c->EixoX(x);
    c->EixoY(y);
    EXPECT_EQ(x, 0);
    EXPECT_NEAR(y, 66.667, 1e-3);
  }
  // A negative length: Calcule turns the view angle round and keeps the distance.
  KvCantTEELaminada back(gStart, KvObject::Secao, 100, 70, 7, 20, 30, 9, 13, 0, 0, -500, 0, 0);
  EXPECT_NEAR(back.angleVista(), kPi, 1e-12);
  EXPECT_NEAR(back.getComprimento(), 500, 1e-9);
}

TEST_F(KvRolledPairTest, UEntriesNodesAndWidth) {
  std::unique_ptr<KvCantULaminada> m(channel());
  const KvGeratriz g = sectionOf(*m);
  ASSERT_EQ(g.Qtd(), 16);
  // w is half the overall width, 153 / 2. The heels stand at -w and w, and the flanges point
  // inwards to the toes at -p and p.
  const double q = kQuarter, p = 6.5, w = 76.5;
  // Unlike the T, the second angle is walked in the same direction as the first, so mirroring
  // alone flips the signs: its toes have q and its fillet -q.
  expectNodeTable(g, {{0, -w, 0, 0},
                      {1, -w, 100, 0},
                      {2, -p, 100, -q},
                      {3, -p - 7, 93, 0},
                      {4, -w + 16, 93, q},
                      {5, -w + 7, 84, 0},
                      {6, -w + 7, 7, -q},
                      {7, -w, 0, 6000},
                      {8, w, 0, 0},
                      {9, w, 100, 0},
                      {10, p, 100, q},
                      {11, p + 7, 93, 0},
                      {12, w - 16, 93, -q},
                      {13, w - 7, 84, 0},
                      {14, w - 7, 7, q},
                      {15, w, 0, 0},
                      {16, 20, 30, 5000}});
  m->CalculeSecao();
  ASSERT_EQ(m->GetNumVertex(KvObject::Secao), 14);
  expectVector(*m, KvObject::Secao, 0, 2, -w, 0, -w, 100);      // vector 1
  expectVector(*m, KvObject::Secao, 2, 3, -p, 100, -13.5, 93);  // vector 3
  expectVector(*m, KvObject::Secao, 7, 3, 69.5, 7, w, 0);       // vector 8
  EXPECT_NEAR(m->getLargura(), 153, 1e-12);
  double gap = 0;
  m->Afastamento(gap);
  // 153 - 2*70, worked out from the overall width given to the constructor.
  EXPECT_NEAR(gap, 13, 1e-12);
  wchar_t text[kvMemberTextSize];
  m->getDimensoes(text);
  EXPECT_STREQ(text, L"100x70x7x13");
  // Constructor 3 keeps a negative length as passed.
  KvCantULaminada back(gStart, KvObject::Secao, 100, 70, 7, 20, 30, 9, 153, 0, 0.4, -500, 0, 0);
  // Compared exactly, since nothing is recalculated here: the angle stays 0.4 and is not turned by
  // half a turn as in the T.
  EXPECT_EQ(back.angleVista(), 0.4);
  EXPECT_EQ(back.getComprimento(), -500);
  KvCantULaminada five(gStart, KvObject::Secao, 100, 70, 7, 9, 153, 0, 0, 1000, 21.4, 2720);
  double y = 0;
  five.EixoY(y);
  EXPECT_NEAR(y, 200.0 / 3.0, 1e-12);
}

TEST_F(KvRolledPairTest, BoxHalfTurnAndTexts) {
  std::unique_ptr<KvCantLaminadaCaixa> m(box());
  double x = 0, y = 0;
  m->EixoX(x);
  m->EixoY(y);
  // The second angle is shifted by d = 7 * (sqrt(2) - 1) = 2.8995 so that the rounded toes meet.
  // The centre is then (70 + d) / 2 across and (100 - d) / 2 up.
  EXPECT_NEAR(x, 36.4497, 1e-4);
  EXPECT_NEAR(y, 48.5503, 1e-4);
  const KvGeratriz g = sectionOf(*m);
  ASSERT_EQ(g.Qtd(), 16);
  // A half turn about the centre sends (x, y) to (72.8995 - x, 97.1005 - y). Node 2 at (70, 100)
  // becomes node 10 at (2.8995, -2.8995), and a rotation keeps the sign of its bulge.
  expectNodeTable(g, {{7, 0, 0, 6000},
                      {8, 72.8995, 97.1005, 0},
                      {9, 72.8995, -2.8995, 0},
                      {10, 2.8995, -2.8995, -kQuarter},
                      {16, 36.4497, 48.5503, 5000}});
  m->CalculeSecao();
  ASSERT_EQ(m->GetNumVertex(KvObject::Secao), 14);
  expectVector(*m, KvObject::Secao, 3, 2, 63, 93, 16, 93);
  expectVector(*m, KvObject::Secao, 13, 2, 72.8995, 97.1005, 72.8995, -2.8995);
  // The toes touch: the middles of vectors 2 and 7 meet.
  KvVector a, b;
  // Vector 2 is the toe arc from (70, 100) to (63, 93) about (63, 100), with its middle near
  // (67.95, 95.05). Vector 7 is the half-turn image of the arc from (7, 7) to (0, 0), whose middle
  // falls on the same point.
  m->GetVector(KvObject::Secao, 2, a);
  m->GetVector(KvObject::Secao, 7, b);
  EXPECT_NEAR(a.midPoint().distanceTo(b.midPoint()), 0, 1e-9);
  wchar_t text[kvMemberTextSize];
  // A whole thickness is printed without decimals, 6.35 keeps its own, and zero leaves nothing
  // after the last x.
  for (auto [t, expected] :
       {std::pair{7.0, L"100x70x7"}, std::pair{6.35, L"100x70x6.35"}, std::pair{0.0, L"100x70x"}}) {
    std::unique_ptr<KvCantLaminadaCaixa> c(box(0, 70, t));
    c->getDimensoes(text);
    EXPECT_STREQ(text, expected);
  }
  // The measured angle has both legs Altura.
  std::unique_ptr<KvCantLaminadaCaixa> square(box(0, 100));
  EXPECT_NEAR(m->getPerimetro(), square->getPerimetro(), 1e-9);
  EXPECT_EQ(KvCantLaminadaCaixa::desc()->proxyFlags(), 0);
}

TEST_F(KvRolledPairTest, CrossHeelsGapsAndTexts) {
  std::unique_ptr<KvCantCruzLaminada> m(cross());
  const KvGeratriz g = sectionOf(*m);
  ASSERT_EQ(g.Qtd(), 16);
  // The heels lie half a gap from the origin, 12 / 2 = 6 across and 8 / 2 = 4 up or down. The
  // second angle is the half turn of the first, so node 1 at (6, -4) becomes node 9 at (-6, 4).
  expectNodeTable(g, {{1, 6, -4, 0},
                      {7, 6, -104, 6000},
                      {8, -6, 104, 0},
                      {9, -6, 4, 0},
                      {10, -76, 4, -kQuarter},
                      {16, 0, 0, 5000}});
  m->CalculeSecao();
  // The inner face of the flange: y = -4 - 7, from x = 6 + 63 back to x = 6 + 16.
  expectVector(*m, KvObject::Secao, 3, 2, 69, -11, 22, -11);
  // Twice the leg plus the gap in each direction: 2*100 + 8 here and 2*70 + 12 for the width.
  EXPECT_NEAR(m->getAltura(), 208, 1e-12);
  EXPECT_NEAR(m->getLargura(), 152, 1e-12);
  double x = -1;
  m->EixoX(x);
  EXPECT_EQ(x, 0);  // not computed
  wchar_t text[kvMemberTextSize];
  m->getDimensoes(text);
  // The order is thickness, height, horizontal gap, vertical gap; the leg of 70 is not printed. A
  // zero horizontal gap leaves its place empty, as the next text shows.
  EXPECT_STREQ(text, L"7x100x12x8");
  std::unique_ptr<KvCantCruzLaminada> touching(cross(0, 0, 8));
  touching->getDimensoes(text);
  EXPECT_STREQ(text, L"7x100xx8");
  std::unique_ptr<KvCantCruzLaminada> heels(cross(0, 0, 0));
  const KvGeratriz h = sectionOf(*heels);
  // Without gaps both heels fall on the origin, and the outline still has its two separate parts.
  expectNodeTable(h, {{1, 0, 0, 0}, {9, 0, 0, 0}});
}

// The cross and the Z measure one angle twice, whatever their gaps: the same perimeter as the T
// of that angle, and its thickness.
TEST_F(KvRolledPairTest, CrossAndZMeasureOneAngle) {
  std::unique_ptr<KvObject> pairs[] = {
      std::unique_ptr<KvObject>(cross()), std::unique_ptr<KvObject>(cross(0, 40, 30)),
      std::unique_ptr<KvObject>(zed()), std::unique_ptr<KvObject>(zed(0, 200, 30))};
  for (const auto& m : pairs) {
    SCOPED_TRACE(m->isA()->name());
    EXPECT_NEAR(m->getPerimetro(), 660.257, 1e-3);
    EXPECT_EQ(m->getEspessura(), 7);
  }
  // Only the overall sizes follow the gaps: 2*100 + 30 = 230 and 2*70 + 40 = 180 for the cross,
  // while the Z returns the width of 200 it was given.
  EXPECT_NEAR(pairs[1]->getAltura(), 230, 1e-12);
  EXPECT_NEAR(pairs[1]->getLargura(), 180, 1e-12);
  EXPECT_NEAR(pairs[3]->getAltura(), 230, 1e-12);
  EXPECT_NEAR(pairs[3]->getLargura(), 200, 1e-12);
}

TEST_F(KvRolledPairTest, ZGapFromTheOverallWidth) {
  struct Case {
    double width, gap;
    bool alert;
  };
  // With legs of 70 the smallest width is 140. 150 leaves a gap of 10, 140 leaves 0 without a
  // message, and 139 would leave -1, so the gap becomes 0 and the alert is written.
  for (const Case& c : {Case{150, 10, false}, Case{140, 0, false}, Case{139, 0, true}}) {
    SCOPED_TRACE(c.width);
    // The transcript is shared between cases, so it is emptied before the member is built;
    // otherwise an earlier alert could be found again.
    kved::clearTranscript();
    std::unique_ptr<KvCantZLaminada> m(zed(0, c.width));
    double gap = -1;
    m->AfastamentoH(gap);
    EXPECT_EQ(gap, c.gap);
    EXPECT_EQ(kved::transcript().find(
                  L"Alert: Afastamento menor que 2*Largura!\nVou trocar para o valor minimo.") !=
                  std::wstring::npos,
              c.alert)
        << kved::transcript();
    // The width follows the corrected gap: 139 reads back as 140.
    EXPECT_EQ(m->getLargura(), c.width == 150 ? 150 : 140);
    EXPECT_EQ(sectionOf(*m).Qtd(), 16);  // built all the same
  }
  std::unique_ptr<KvCantZLaminada> m(zed());
  EXPECT_NEAR(m->getAltura(), 208, 1e-12);
  EXPECT_NEAR(m->getLargura(), 152, 1e-12);
  double x = 0, y = 0;
  m->EixoX(x);
  m->EixoY(y);
  EXPECT_NEAR(x, 76, 1e-9);
  EXPECT_NEAR(y, 104, 1e-9);
  const KvGeratriz g = sectionOf(*m);
  ASSERT_EQ(g.Qtd(), 16);
  // The outline is centred on x = 0 but starts at y = 0, so entry 16 stands at (0, 104) although
  // EixoX gives 76, half the overall width. Node 8 is the half turn of node 0 about that point.
  expectNodeTable(g, {{0, -76, 0, 0},
                      {1, -76, 100, 0},
                      {2, -6, 100, -kQuarter},
                      {7, -76, 0, 6000},
                      {8, 76, 208, 0},
                      {9, 76, 108, 0},
                      {10, 6, 108, -kQuarter},
                      {16, 0, 104, 5000}});
  m->CalculeSecao();
  // Slot 0 collects the x range of the first angle and slot 1 the y range of the second, which is
  // why the coordinate changes with the side. The ranges start inverted so that the first point
  // sets both ends.
  double lo[2] = {1e9, 1e9}, hi[2] = {-1e9, -1e9};
  for (int i = 0; i < 14; ++i) {
    KvVector v;
    m->GetVector(KvObject::Secao, i, v);
    const int side = i < 7 ? 0 : 1;
    for (const AcGePoint3d& p : {v.startPoint(), v.endPoint()}) {
      lo[side] = std::min(lo[side], side == 0 ? p.x : p.y);
      hi[side] = std::max(hi[side], side == 0 ? p.x : p.y);
    }
  }
  EXPECT_NEAR(lo[0], -76, 1e-9);
  EXPECT_NEAR(hi[0], -6, 1e-9);
  EXPECT_NEAR(lo[1], 108, 1e-9);
  EXPECT_NEAR(hi[1], 208, 1e-9);
  wchar_t text[kvMemberTextSize];
  m->getDimensoes(text);
  EXPECT_STREQ(text, L"100x70x7");
}

TEST_F(KvRolledPairTest, CopiesOwnTheirSection) {
  std::unique_ptr<KvObject> members[] = {
      std::unique_ptr<KvObject>(tee()), std::unique_ptr<KvObject>(channel()),
      std::unique_ptr<KvObject>(box()), std::unique_ptr<KvObject>(cross()),
      std::unique_ptr<KvObject>(zed())};
  for (auto& m : members) {
    SCOPED_TRACE(m->isA()->name());
    // A blank object made through the class descriptor must also be destructible, with no numbers
    // or placement ever set.
    KvObject* copy = KvObject::cast(m->isA()->create());
    delete copy;
    // ref comes from the copy constructor and flagged from the constructor taking a pointer and a
    // flag. The static type is needed for both, hence the chain of casts.
    std::unique_ptr<KvObject> ref, flagged;
    if (auto* t = KvCantTEELaminada::cast(m.get())) {
      ref.reset(new KvCantTEELaminada(*t));
      flagged.reset(new KvCantTEELaminada(t, 0));
    } else if (auto* u = KvCantULaminada::cast(m.get())) {
      ref.reset(new KvCantULaminada(*u));
      flagged.reset(new KvCantULaminada(u, 0));
    } else if (auto* b = KvCantLaminadaCaixa::cast(m.get())) {
      ref.reset(new KvCantLaminadaCaixa(*b));
      flagged.reset(new KvCantLaminadaCaixa(b, 0));
    } else if (auto* c = KvCantCruzLaminada::cast(m.get())) {
      ref.reset(new KvCantCruzLaminada(*c));
      flagged.reset(new KvCantCruzLaminada(c, 0));
    } else if (auto* z = KvCantZLaminada::cast(m.get())) {
      ref.reset(new KvCantZLaminada(*z));
      flagged.reset(new KvCantZLaminada(z, 0));
    }
    // The original and both copies are alive at the same time here, and each is destroyed through
    // its own pointer.
    const KvGeratriz a = sectionOf(*m), r = sectionOf(*ref), f = sectionOf(*flagged);
    expectSameNodes(&a, &r);
    expectSameNodes(&a, &f);
    EXPECT_NEAR(ref->getComprimento(), 1000, 1e-9);
    EXPECT_NEAR(ref->getPeso(), m->getPeso(), 1e-9);
  }
}

// The side-view builders, each class over the four exact angles and one that is not:
// (section angle, count, index and offset of one line, its kind).
struct Side {
  double angle;
  // A count of 0 means that the view must be empty; the three columns after it are then ignored.
  int count;
  int index;
  double offset;
  int kind;
};

// The view must be the one that build fills, since the vectors are read from there. The rows run
// in order on one member, which keeps the last angle of the table afterwards.
template <class M, class Build>
void expectSides(M& m, KvObject::KvVistas view, Build build, std::initializer_list<Side> rows) {
  for (const Side& s : rows) {
    SCOPED_TRACE(s.angle);
    m.setAngleSecao(s.angle);
    (m.*build)();
    // A failed ASSERT leaves this helper but not the test, so the remaining rows are skipped and
    // the next table still runs.
    ASSERT_EQ(m.GetNumVertex(view), s.count);
    if (s.count > 0) expectVector(m, view, s.index, s.kind, 0, s.offset, 1000, s.offset);
  }
}

TEST_F(KvRolledPairTest, SideViews) {
  std::unique_ptr<KvCantTEELaminada> t(tee());
  // Flange: lines at -6.5, -13.5 (kind F), -76.5; stem: s(EixoX - t), s EixoX, s(EixoX - H).
  expectSides(*t, KvObject::Superior, &KvCantTEELaminada::CalculeSuperior,
              {{0, 11, 2, -13.5, 1},
               {kPi / 2, 6, 1, 13, 2},
               {kPi, 11, 9, 13.5, 2},
               {3 * kPi / 2, 6, 3, 80, 2},
               {0.3, 0, 0, 0, 0}});
  // The same shapes a quarter turn away: the eleven-line flange view now comes at kPi / 2 and 3 *
  // kPi / 2. With EixoX = 20 the stem lines lie at 20 and, after a half turn, at -(20 - 7) = -13.
  expectSides(*t, KvObject::Esquerda, &KvCantTEELaminada::CalculeEsquerda,
              {{0, 6, 2, 20, 2},
               {kPi / 2, 11, 9, 13.5, 1},
               {kPi, 6, 1, -13, 2},
               {3 * kPi / 2, 11, 2, -13.5, 2},
               {0.3, 0, 0, 0, 0}});
  std::unique_ptr<KvCantULaminada> u(channel());
  // Web inner line at m + L - t; the side's inner line hidden.
  expectSides(*u, KvObject::Inferior, &KvCantULaminada::CalculeInferior,
              {{0, 11, 2, -69.5, 2},
               {kPi / 2, 6, 1, 13, 1},
               {kPi, 11, 9, 69.5, 1},
               {3 * kPi / 2, 6, 1, -13, 1},
               {0.3, 0, 0, 0, 0}});
  // At 0 the side shows its inner line at 20 - 7 = 13, and at kPi its heel line at -20. The web
  // line is 6.5 + 70 - 7 = 69.5 from the middle.
  expectSides(*u, KvObject::Direita, &KvCantULaminada::CalculeDireita,
              {{0, 6, 1, 13, 1},
               {kPi / 2, 11, 2, -69.5, 2},
               {kPi, 6, 2, -20, 2},
               {3 * kPi / 2, 11, 9, 69.5, 1},
               {0.3, 0, 0, 0, 0}});
  std::unique_ptr<KvCantLaminadaCaixa> b(box());
  // The toe shift worked out in BoxHalfTurnAndTexts. It makes the box 70 + d by 100 + d overall,
  // so the outer lines lie at half of these and the inner ones a thickness of 7 further in.
  const double d = 2.8995;
  expectSides(*b, KvObject::Superior, &KvCantLaminadaCaixa::CalculeSuperior,
              {{0, 7, 1, (70 + d) / 2, 2},
               {kPi / 2, 7, 2, (100 + d) / 2 - 7, 1},
               {kPi, 7, 3, -(70 + d) / 2, 2},
               {3 * kPi / 2, 7, 4, -((100 + d) / 2 - 7), 1},
               {0.3, 0, 0, 0, 0}});
  expectSides(*b, KvObject::Esquerda, &KvCantLaminadaCaixa::CalculeEsquerda,
              {{0, 7, 1, (100 + d) / 2, 2},
               {kPi / 2, 7, 1, (70 + d) / 2, 2},
               {kPi, 7, 1, (100 + d) / 2, 2},
               {3 * kPi / 2, 7, 1, (70 + d) / 2, 2},
               {0.3, 0, 0, 0, 0}});
  std::unique_ptr<KvCantCruzLaminada> c(cross());
  // Inner lines at g/2 + t: vector 2 on the right, its image 9 on the left.
  expectSides(*c, KvObject::Inferior, &KvCantCruzLaminada::CalculeInferior,
              {{0, 11, 2, -13, 2},
               {kPi / 2, 11, 9, 11, 2},
               {kPi, 11, 2, -13, 2},
               {3 * kPi / 2, 11, 2, -11, 1},
               {0.3, 0, 0, 0, 0}});
  c->setAngleSecao(kPi);
  c->CalculeInferior();
  expectVector(*c, KvObject::Inferior, 9, 1, 0, 13, 1000, 13);
  expectSides(*c, KvObject::Superior, &KvCantCruzLaminada::CalculeSuperior,
              {{0, 11, 9, 13, 2},
               {kPi / 2, 11, 3, -104, 2},
               {kPi, 11, 2, -13, 1},
               {3 * kPi / 2, 11, 2, -11, 2},
               {0.3, 0, 0, 0, 0}});
  std::unique_ptr<KvCantZLaminada> z(zed());
  // Horizontal gap 12 with the inner line at g/2 + L - t; vertical gap 8 with it at g/2 + t.
  expectSides(*z, KvObject::Esquerda, &KvCantZLaminada::CalculeEsquerda,
              {{0, 11, 2, -11, 1},
               {kPi / 2, 11, 2, -69, 1},
               {kPi, 11, 9, 11, 2},
               {3 * kPi / 2, 11, 9, 69, 2},
               {0.3, 0, 0, 0, 0}});
  // The offsets combine half a gap with a leg: 6 + 70 - 7 = 69 for the inner line, 6 + 70 = 76 for
  // the outer edge and 8 / 2 = 4 for the heel.
  expectSides(*z, KvObject::Superior, &KvCantZLaminada::CalculeSuperior,
              {{0, 11, 2, -69, 2},
               {kPi / 2, 11, 9, 11, 1},
               {kPi, 11, 3, -76, 2},
               {3 * kPi / 2, 11, 1, -4, 2},
               {0.3, 0, 0, 0, 0}});
}

// A section angle that is not exact leaves all four side views of every pair empty, while the
// section and the current view are built.
TEST_F(KvRolledPairTest, TurnedSectionsHaveNoSideViews) {
  // All four builders are called explicitly, so an empty view is their result and not just a view
  // that was not asked for. CalculeSecao is not called: the section has to be there from
  // construction.
  auto all = [](auto& m) {
    m.CalculeSuperior();
    m.CalculeInferior();
    m.CalculeEsquerda();
    m.CalculeDireita();
    for (KvObject::KvVistas v :
         {KvObject::Superior, KvObject::Inferior, KvObject::Esquerda, KvObject::Direita})
      EXPECT_EQ(m.GetNumVertex(v), 0) << m.isA()->name() << " " << v;
    EXPECT_GT(m.GetNumVertex(KvObject::Secao), 0) << m.isA()->name();
    EXPECT_EQ(sectionOf(m).Qtd(), 16) << m.isA()->name();
  };
  // The angle goes in through the constructor here, while expectSides sets it on a finished
  // member.
  std::unique_ptr<KvCantTEELaminada> t(tee(0.3));
  std::unique_ptr<KvCantULaminada> u(channel(0.3));
  std::unique_ptr<KvCantLaminadaCaixa> b(box(0.3));
  std::unique_ptr<KvCantCruzLaminada> c(cross(0.3));
  std::unique_ptr<KvCantZLaminada> z(zed(0.3));
  all(*t);
  all(*u);
  all(*b);
  all(*c);
  all(*z);
}

}  // namespace
