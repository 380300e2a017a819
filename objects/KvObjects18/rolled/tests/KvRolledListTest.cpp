// LIST of every rolled class at fixed linear units and precision: the class lines after the
// base lines, both blocks of the pairs; and the explosion of a section placed off the XY plane.
#include <memory>
#include <string>

#include "RolledTestSupport.h"
#include "db/AcDbArc.h"
#include "db/AcDbCircle.h"
#include "db/AcDbLine.h"
#include "db/AcDbPolyline.h"
#include "ed/Transcript.h"

namespace {

// Compares what the rolled classes print and explode into with fixed expectations. SetUp fixes the
// number format, and classLines captures a member's listing and cuts off the part common to the
// base class. The golden table and the tag table hold one member per case and run through one loop
// each. The last test explodes sections at an elevation and pairs up the ends of the pieces to see
// that the outline closes.
class KvRolledListTest : public RolledTest {
 protected:
  void SetUp() override {
    RolledTest::SetUp();
    // Decimal units with two places, which the golden texts rely on: 100 prints as 100.00. The
    // base SetUp has to run first, since db is used here.
    db->setLunits(2);
    db->setLuprec(2);
  }
  // The transcript is shared, so it is emptied before the listing; text left from an earlier case
  // would end up in the result.
  static std::wstring classLines(const KvObject& m) {
    kved::clearTranscript();
    m.AcDbEntity::list();
    const std::wstring& t = kved::transcript();
    const std::wstring after = L"Versão KvObject: 0x0000000a\n";
    const size_t at = t.find(after);
    // If the base line is missing the whole text comes back, and the failed comparison then shows
    // what was printed.
    return at == std::wstring::npos ? t : t.substr(at + after.size());
  }
};

// Area and weight are passed in as plain figures for most cases, so the texts show what was stored
// and not a measured section. The tube is the exception: its listed area and weight follow from
// the diameters 100 and 90, as 1492.26 and 11.71.
TEST_F(KvRolledListTest, GoldenTexts) {
  AcGePoint3d o(0, 0, 0);
  struct Case {
    std::unique_ptr<KvObject> m;
    const wchar_t* text;
  };
  // Some sizes are derived: KvCantULaminada is given 153 and lists 13, which is 153 - 2 * 70, and
  // KvCantZLaminada is given 152 and lists 12 in the same way. The channel's EspMedia of 10 is not
  // listed, while pairs and other composites print one block for the single profile and one for
  // the whole.
  Case cases[] = {
      {std::unique_ptr<KvObject>(
           new KvCantLaminada(o, KvObject::Secao, 100, 70, 7, 20, 30, 9, 0, 0, 0, 10.7, 1360)),
       L"\nDimensões       100.00x70.00x7.00\nÁrea da seção   1360.00 mm2"},
      {std::unique_ptr<KvObject>(
           new KvULaminado(o, KvObject::Secao, 200, 75, 8, 20, 8, 8, 20, 10, 0, 0, 0, 2870, 22.5)),
       L"\nDimensões       200.00x75.00x8.00\nÁrea da seção   2870.00 mm2"},
      {std::unique_ptr<KvObject>(
           new KvBNLaminado(o, KvObject::Secao, 100, 7, 29, 11, 0, 0, 0, 10.7, 1360)),
       L"\nDimensões       100.00x100.00x7.00\nÁrea da seção   1360.00 mm2"},
      {std::unique_ptr<KvObject>(
           new KvBNDuplaLaminada(o, KvObject::Secao, 100, 7, 8, 11, 29, 0, 0, 0, 2720, 21.4)),
       L"\nDados do Perfil\n\nDimensões       100.00x100.00x7.00\nÁrea da seção   2720.00 mm2"
       L"\n\nDados do Perfil Composto\n\nDimensões       100.00x100.00x7.00x8.00\nÁrea da seção   "
       L"2720.00 mm2"},
      {std::unique_ptr<KvObject>(new Kv2ULaminado(o, KvObject::Secao, 150, 50, 5, 10, 20, 8, 4, 13,
                                                  7, 0, 0, 0, 3400, 26.8)),
       L"\nDados do Perfil\n\nDimensões       150.00x50.00x5.00\nÁrea da seção   3400.00 mm2"
       L"\n\nDados do Perfil Composto\n\nDimensões       150.00x50.00x5.00x10.00\nÁrea da seção   "
       L"3400.00 mm2"},
      {std::unique_ptr<KvObject>(new KvCantTEELaminada(o, KvObject::Secao, 100, 70, 7, 20, 30, 9,
                                                       13, 0, 0, 0, 21.4, 2720)),
       L"\nDados do Perfil\n\nDimensões       100.00x70.00x7.00\nÁrea da seção   2720.00 mm2"
       L"\n\nDados do Perfil Composto\n\nDimensões       100.00x70.00x7.00x13.00\nÁrea da seção   "
       L"2720.00 mm2"},
      {std::unique_ptr<KvObject>(new KvCantULaminada(o, KvObject::Secao, 100, 70, 7, 20, 30, 9, 153,
                                                     0, 0, 0, 21.4, 2720)),
       L"\nDados do Perfil\n\nDimensões       100.00x70.00x7.00\nÁrea da seção   2720.00 mm2"
       L"\n\nDados do Perfil Composto\n\nDimensões       100.00x70.00x7.00x13.00\nÁrea da seção   "
       L"2720.00 mm2"},
      {std::unique_ptr<KvObject>(
           new KvCantLaminadaCaixa(o, KvObject::Secao, 100, 70, 7, 9, 0, 0, 0, 21.4, 2720)),
       L"\nDados do Perfil\n\nDimensões       100.00x70.00x7.00\nÁrea da seção   2720.00 mm2"
       L"\n\nDados do Perfil Composto\n\nDimensões       100.00x100.00x7.00x70.00\nÁrea da "
       L"seção   2720.00 mm2"},
      {std::unique_ptr<KvObject>(
           new KvCantCruzLaminada(o, KvObject::Secao, 100, 70, 7, 9, 12, 8, 0, 0, 0, 21.4, 2720)),
       L"\nDados do Perfil\n\nDimensões       100.00x70.00x7.00\nÁrea da seção   2720.00 mm2"
       L"\n\nDados do Perfil Composto\n\nDimensões       100.00x70.00x7.00x12.00x8.00\nÁrea da "
       L"seção   2720.00 mm2"},
      {std::unique_ptr<KvObject>(
           new KvCantZLaminada(o, KvObject::Secao, 100, 70, 7, 9, 152, 8, 0, 0, 0, 21.4, 2720)),
       L"\nDados do Perfil\n\nDimensões       100.00x70.00x7.00\nÁrea da seção   2720.00 mm2"
       L"\n\nDados do Perfil Composto\n\nDimensões       100.00x70.00x7.00x12.00x8.00\nÁrea da "
       L"seção   2720.00 mm2"},
      {std::unique_ptr<KvObject>(new KvILaminadoUSA(o, KvObject::Secao, 203, 102, 5.8, 8,
                                                    KvILaminadoUSA::kRoundToes, 0, 0, 0, 1910, 15)),
       L"\nDimensões       203.00x102.00x5.80x8.00\nÁrea da seção   1910.00 mm2"},
      {std::unique_ptr<KvObject>(new KvTubo(o, KvObject::Secao, 100, 90, 0, 0)),
       L"\nDiametro        : 100\nDiametro Int.   : 90\nArea            : 1492.26"
       L"\nKg/metro        : 11.71"},
      {std::unique_ptr<KvObject>(
           new KvUULaminado(o, KvObject::Secao, 150, 50, 5, 12, 20, 8, 4, 7, 0, 0, 0, 3400, 26.8)),
       L"\nDados do Perfil\n\nDimensões       150.00x50.00x5.00\nÁrea da seção   3400.00 mm2"
       L"\n\nDados do Perfil Composto\n\nDimensões       150.00x50.00x5.00x12.00\nÁrea da seção   "
       L"3400.00 mm2"},
  };
  // The class name goes into the message because the cases share this one line.
  for (const Case& c : cases) EXPECT_EQ(classLines(*c.m), c.text) << c.m->isA()->name();
}

TEST_F(KvRolledListTest, ProfileTags) {
  AcGePoint3d o(0, 0, 0);
  wchar_t text[kvMemberTextSize];
  struct Case {
    std::unique_ptr<KvObject> m;
    const wchar_t* tag;
  };
  // Default-constructed members, so the text cannot come from dimensions or a name set by the
  // test.
  Case cases[] = {
      {std::unique_ptr<KvObject>(new KvCantLaminada), L"LLam"},
      {std::unique_ptr<KvObject>(new KvBNLaminado), L"BNLam"},
      {std::unique_ptr<KvObject>(new KvBNDuplaLaminada), L"BNDlam"},
      {std::unique_ptr<KvObject>(new Kv2ULaminado), L"2ULam"},
      {std::unique_ptr<KvObject>(new KvCantTEELaminada), L"TEELam"},
      {std::unique_ptr<KvObject>(new KvCantULaminada), L"CantULam"},
      {std::unique_ptr<KvObject>(new KvCantLaminadaCaixa), L"CaixaLam"},
      {std::unique_ptr<KvObject>(new KvCantCruzLaminada), L"+Lam"},
      {std::unique_ptr<KvObject>(new KvCantZLaminada), L"CantZLam"},
  };
  for (const Case& c : cases) {
    c.m->getPerfil(text);
    // Emptied for each case, so an entry from the previous class cannot carry over.
    wchar_t entry[kvMemberTextSize] = L"";
    c.m->getPerfilUsr(entry);
    // A non-empty user entry takes precedence over the class tag, and the check accepts whichever
    // applies to this member.
    EXPECT_STREQ(text, entry[0] != L'\0' ? entry : c.tag) << c.m->isA()->name();
  }
}

}  // namespace

// A member at elevation 100 explodes into entities at 100 whose ends meet, root radii and a
// tube's circles included.
TEST_F(KvRolledListTest, AnExplodedSectionStaysAtItsElevationAndCloses) {
  AcGePoint3d a(0, 0, 100), b(1000, 0, 100);
  // Two outlines with fillets and one tube, so that both arcs and full circles are met. The
  // channel is also turned by 0.3, which puts its edges off the axes.
  std::unique_ptr<KvObject> cases[] = {
      std::unique_ptr<KvObject>(
          new KvCantLaminada(a, b, KvObject::Secao, 100, 70, 7, 20, 30, 9, 0.0, 10.7, 1360)),
      std::unique_ptr<KvObject>(
          new KvULaminado(a, b, KvObject::Secao, 200, 75, 8, 20, 8, 8, 20, 10, 0.3, 2870, 22.5)),
      std::unique_ptr<KvObject>(new KvTubo(a, b, KvObject::Secao, 100, 90)),
  };
  for (const auto& m : cases) {
    SCOPED_TRACE(m->isA()->name());
    AcDbVoidPtrArray out;
    ASSERT_EQ(m->explode(out, 1), Acad::eOk);
    // Ends are stored in pairs, start then finish, so entries 2n and 2n + 1 belong to the same
    // piece. The search below depends on this.
    std::vector<AcGePoint3d> ends;
    int round = 0;
    for (int i = 0; i < out.length(); ++i) {
      auto* e = static_cast<AcDbEntity*>(out[i]);
      if (const AcDbArc* arc = AcDbArc::cast(e)) {
        ++round;
        EXPECT_NEAR(arc->center().z, 100, 1e-9) << i;
      }
      if (const AcDbCircle* circle = AcDbCircle::cast(e)) {
        ++round;
        EXPECT_NEAR(circle->center().z, 100, 1e-9) << i;
      }
      AcGePoint3d s, f;
      // The cast is tested first, so the end points are asked for on curves alone, and both calls
      // must succeed before s and f are used.
      if (AcDbCurve::cast(e) != nullptr && AcDbCurve::cast(e)->getStartPoint(s) == Acad::eOk &&
          AcDbCurve::cast(e)->getEndPoint(f) == Acad::eOk) {
        EXPECT_NEAR(s.z, 100, 1e-9) << i;
        EXPECT_NEAR(f.z, 100, 1e-9) << i;
        // Pieces that start and finish at the same point, such as circles, have no loose ends and
        // are left out. For the tube the list can therefore stay empty, and the circle check above
        // does the work.
        if (!s.isEqualTo(f)) {
          ends.push_back(s);
          ends.push_back(f);
        }
      }
      // The exploded entities belong to the caller. Their points have been copied by now, so each
      // can go at once.
      delete e;
    }
    // Without at least one arc or circle the centre checks above would pass without having tested
    // anything.
    EXPECT_GT(round, 0);
    // A closed outline: every end is met by the end of another piece.
    for (size_t i = 0; i < ends.size(); ++i) {
      int met = 0;
      // Halving the index gives the piece: for i 4, both 4 and 5 are skipped, so a piece cannot
      // meet itself. Ends closer than 1e-6 count as joined.
      for (size_t k = 0; k < ends.size(); ++k)
        if (k / 2 != i / 2 && ends[k].distanceTo(ends[i]) < 1e-6) ++met;
      // Pieces may come in any order or direction, since a match with either end of another piece
      // is enough.
      EXPECT_GT(met, 0) << "loose end " << ends[i].x << "," << ends[i].y << "," << ends[i].z;
    }
  }
}
