// The holes of a view: auditing, moving, highlighting, and the outer faces.
#include <memory>

#include "LinksTestSupport.h"
#include "gi/GiHighlight.h"

namespace {
using V = KvObject;
}

// Checks how the stored holes and the drawn ones stay matched when holes are audited, moved or
// highlighted, and how the outer faces of a side view are found. Holes come from drilling or are
// written straight into the list, which lets a test place one off the member. The drawn vector is
// then looked up by hole number through getFuroVertex to see that it still belongs to the right
// hole.
TEST_F(LinksTest, HolesOffTheMemberAreDroppedForGood) {
  std::unique_ptr<KvTestRect> plate(newMember(V::Secao, AcGePoint3d(0, 0, 0), 1000));
  KvFuro& f = plate->furos();
  f.Add(AcGeVector3d(0, 5, 1001), AcGeVector3d(0, -5, 1001), 18, 0, 0);  // beyond the end
  f.Add(AcGeVector3d(0, 5, 1000), AcGeVector3d(0, -5, 1000), 18, 0, 0);  // at the end
  f.Add(AcGeVector3d(80, 5, 500), AcGeVector3d(80, -5, 500), 18, 0, 0);  // beside the outline
  f.Add(AcGeVector3d(0, 5, -1), AcGeVector3d(0, -5, -1), 18, 0, 0);      // before the start
  plate->AuditFuros();
  ASSERT_EQ(plate->numFuros(), 1);
  // The survivor was added second, so its z of exactly 1000 shows both that the end itself counts
  // as on the member and that the right entry stayed.
  EXPECT_EQ(plate->furos().getIni(0).z, 1000.0);
}

// The views name holes by position: a dropped hole's vertex goes, the later ones follow.
TEST_F(LinksTest, DroppedHolesTakeTheirVerticesAndTheOthersAreRenumbered) {
  std::unique_ptr<KvTestRect> plate(newMember(V::Superior, AcGePoint3d(0, 0, 0), 1000));
  AcGePoint3d seen[3];
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(plate->FurarSecao(AcGePoint3d(0, 50, 100.0 + 200 * i), AcGeVector2d(0, -1), 18, 0, 0,
                                -1, 0, 0),
              Acad::eOk);
    KvVector* v = nullptr;
    ASSERT_EQ(plate->getFuroVertex(v, i), 1);
    seen[i] = v->midPoint();
  }
  KvFuro& f = plate->furos();
  // Changing the list directly leaves the drawn vertex where it was. Hole 1 now lies at z 1200 on
  // a member 1000 long, so the audit drops it and hole 2 becomes hole 1.
  f.setIni(1, AcGeVector3d(f.getIni(1).x, f.getIni(1).y, 1200));
  f.setFim(1, AcGeVector3d(f.getFim(1).x, f.getFim(1).y, 1200));
  plate->AuditFuros();
  ASSERT_EQ(plate->numFuros(), 2);
  KvVector* v = nullptr;
  ASSERT_EQ(plate->getFuroVertex(v, 0), 1);
  EXPECT_EQ(v->midPoint(), seen[0]);
  ASSERT_EQ(plate->getFuroVertex(v, 1), 1);
  EXPECT_EQ(v->midPoint(), seen[2]);
  EXPECT_EQ(plate->getFuroVertex(v, 2), 0);
  // Looks through the whole view, since a leftover vertex of the dropped hole could carry any
  // number and escape getFuroVertex.
  for (int i = 0; i < plate->GetNumVertex(V::Superior); ++i) {
    KvVector e;
    plate->GetVector(V::Superior, i, e);
    EXPECT_FALSE(e.isFuro() && e.midPoint() == seen[1]) << i;
  }
}

TEST_F(LinksTest, HolesSeenFromTheSideOnlyMoveAlongTheMember) {
  std::unique_ptr<KvTestRect> plate(newMember(V::Superior, AcGePoint3d(0, 0, 0), 1000));
  ASSERT_EQ(plate->FurarSecao(AcGePoint3d(10, 50, 200), AcGeVector2d(0, -1), 18, 0, 0, -1, 0, 0),
            Acad::eOk);
  ASSERT_EQ(plate->FurarSecao(AcGePoint3d(-80, 0, 400), AcGeVector2d(1, 0), 18, 0, 0, -1, 0, 0),
            Acad::eOk);
  KvVector* v = nullptr;
  ASSERT_EQ(plate->getFuroVertex(v, 1), 1);
  ASSERT_EQ(v->type(), kKvHoleSide);
  const AcGeVector3d face = plate->furos().getIni(0), side = plate->furos().getIni(1);
  AcArray<int> both;
  both.append(0);
  both.append(1);
  // A mixed list succeeds as long as one hole can move: the face shifts across, while the
  // side-seen hole is left out.
  EXPECT_EQ(plate->moveFurosVista(AcGeVector3d(0, 10, 0), both), Acad::eOk);
  EXPECT_GT((plate->furos().getIni(0) - face).length(), 9.0);
  EXPECT_EQ(plate->furos().getIni(1), side);
  AcArray<int> sideOnly;
  sideOnly.append(1);
  EXPECT_EQ(plate->moveFurosVista(AcGeVector3d(0, 10, 0), sideOnly), Acad::eNotApplicable);
  EXPECT_EQ(plate->moveFurosVista(AcGeVector3d(50, 0, 0), sideOnly), Acad::eOk);
  // The absolute value leaves open which way z runs against the view's x.
  EXPECT_NEAR(std::fabs(plate->furos().getIni(1).z - side.z), 50.0, 1e-9);
}

TEST_F(LinksTest, EachHoleLightsItsOwnVertex) {
  const AcDbObjectId id = place(V::Superior, AcGePoint3d(0, 0, 0), 1000, V::ObjetoPai);
  // Held highlights outlive a single member, so they are cleared before the count of three below
  // and again at the end.
  kvgi::clearAllHighlights();
  with(id, [&](KvTestRect* m) {
    for (double z : {100.0, 300.0, 500.0})
      ASSERT_EQ(m->FurarSecao(AcGePoint3d(0, 50, z), AcGeVector2d(0, -1), 18, 0, 0, -1, 0, 0),
                Acad::eOk);
    m->highlightFuros();
    for (int i = 0; i < 3; ++i) {
      KvVector* v = nullptr;
      int k = -1;
      ASSERT_EQ(m->getFuroVertex(v, i, k), 1);
      EXPECT_TRUE(kvgi::isHighlightHeld(id, k + 1)) << i;
      // Each vector has two vertices, with markers k + 1 and k + 2, and the second must stay dark.
      EXPECT_FALSE(kvgi::isHighlightHeld(id, k + 2)) << i;
    }
    EXPECT_EQ(m->highlightFuro(3), Acad::eNotApplicable);
  });
  EXPECT_EQ(kvgi::heldHighlights().size(), 3u);
  kvgi::clearAllHighlights();
}

TEST_F(LinksTest, OuterFacesOfASideView) {
  std::unique_ptr<KvTestRect> beam(newMember(V::Direita, AcGePoint3d(0, 0, 0), 1000, true));
  KvVector f1, f2;
  int i1 = -1, i2 = -1;
  ASSERT_EQ(beam->GetFacesExternas(f1, f2, &i1, &i2), 1);
  // The search pairs each edge with later ones only, so the first index is the smaller.
  EXPECT_LT(i1, i2);
  const double across = std::fabs(f1.startPoint().y - f2.startPoint().y);
  EXPECT_NEAR(across, beam->GetMaxY(V::Direita) - beam->GetMinY(V::Direita), 1e-9);
  std::unique_ptr<KvTestRect> section(newMember(V::Secao, AcGePoint3d(0, 0, 0), 1000, true));
  // An unlikely value that shows the outputs are left untouched when a section is refused.
  i1 = -7;
  EXPECT_EQ(section->GetFacesExternas(f1, f2, &i1, &i2), 0);
  EXPECT_EQ(i1, -7);
}
