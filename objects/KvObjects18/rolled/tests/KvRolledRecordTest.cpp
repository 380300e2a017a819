// Rolled-section records: refused versions, version-0 records, DXF groups out of place, an
// empty section rebuilt; and the argument orders of the constructors.
#include <cfloat>
#include <functional>
#include <memory>
#include <string>

#include "MemberRecordRows.h"
#include "RolledTestSupport.h"
#include "TypesTestSupport.h"
#include "ed/Transcript.h"
#include "win/Paths.h"

namespace {

// The record tests write a member's base part, add the class's own groups by hand and read the
// result into a blank object of the same class, checking the status, the numbers and the section
// nodes. The rows of memberRecordRows supply the members, so one loop covers the rolled classes.
// The constructor test needs no record: it passes distinct numbers and reads them back through the
// getters.
class KvRolledRecordTest : public RolledTest {
 protected:
  // This static method hides the one in RolledTest, so the base set-up has to be called by name,
  // and it runs before the test classes are registered.
  static void SetUpTestSuite() {
    RolledTest::SetUpTestSuite();
    kvtest::registerTestClasses();
  }
};

TEST_F(KvRolledRecordTest, VersionsAndDuplicatedWeight) {
  for (const MemberRecordRow& s : memberRecordRows(MemberFamily::kRolled)) {
    SCOPED_TRACE(s.name);
    std::unique_ptr<KvObject> m(s.make());
    kvdb::MemoryDwgFiler f;
    // The callback writes the class's own part of the record, here just a version number that the
    // row marks as refused. The filer is then read directly, without a rewind.
    handBuilt(f, *m, [&s](kvdb::MemoryDwgFiler& f) {
      f.writeInt16(static_cast<Adesk::Int16>(s.refused));
    });
    std::unique_ptr<KvObject> back(blank(m.get()));
    // eMakeMeProxy tells the database to keep the object as a proxy, so a record of a refused
    // version is not an ordinary read error.
    EXPECT_EQ(back->dwgInFields(&f), Acad::eMakeMeProxy);
  }
  {  // The BN record carries KgMetro twice; the second wins.
    std::unique_ptr<KvObject> m(memberRecordRow("BN").make());
    kvdb::MemoryDwgFiler f;
    handBuilt(f, *m, [](kvdb::MemoryDwgFiler& f) {
      f.writeInt16(1);
      // The seven numbers all differ, so the weight read back tells which position was kept: 10.7
      // is the last but one.
      for (double v : {100.0, 7.0, 11.0, 5.0, 29.0, 10.7, 1360.0}) f.writeDouble(v);
    });
    KvBNLaminado back;
    ASSERT_EQ(back.dwgInFields(&f), Acad::eOk);
    double kg = 0;
    back.KgMetro(kg);
    EXPECT_EQ(kg, 10.7);
    // A base record without a section generatrix: the BN classes take the nodes from the numbers.
    KvBNLaminado empty;
    kvdb::MemoryDwgFiler g;
    // The same numbers follow a base part taken from a default-constructed member, so the nodes
    // cannot come from the record.
    handBuilt(g, empty, [](kvdb::MemoryDwgFiler& f) {
      f.writeInt16(1);
      for (double v : {100.0, 7.0, 11.0, 5.0, 29.0, 10.7, 1360.0}) f.writeDouble(v);
    });
    KvBNLaminado rebuilt;
    ASSERT_EQ(rebuilt.dwgInFields(&g), Acad::eOk);
    const KvGeratriz nodes = sectionOf(rebuilt);
    // Eight nodes appear after reading, and the reference origin takes its x from the fifth
    // number, 29.
    ASSERT_EQ(nodes.Qtd(), 8);
    EXPECT_NEAR(nodes.GetRefOrigin().x, 29, 1e-12);
  }
  // Version-0 pairs: nothing after the version, numbers left at 0, written back the same way.
  for (const char* which : {"BN pair", "back-to-back channels"}) {
    std::unique_ptr<KvObject> m(memberRecordRow(which).make());
    kvdb::MemoryDwgFiler f;
    // The class part is the version alone. A reader that went on to ask for numbers would run past
    // the end of the record.
    handBuilt(f, *m, [](kvdb::MemoryDwgFiler& f) { f.writeInt16(0); });
    std::unique_ptr<KvObject> back(blank(m.get()));
    ASSERT_EQ(back->dwgInFields(&f), Acad::eOk);
    Adesk::Int16 extra = 0;
    // A further read must fail, which shows that dwgInFields consumed the version and left nothing
    // behind. It has to come after the reading.
    EXPECT_NE(f.readInt16(&extra), Acad::eOk);
    EXPECT_EQ(back->getArea(), 0.0);
    EXPECT_EQ(back->getEspessura(), 0.0);
    kvtest::RecordingDwgFiler out, base;
    back->dwgOutFields(&out);
    // The qualified call skips the virtual override and writes the base part alone. The full
    // record may be just one item longer, the version, so no numbers are added when a version-0
    // object is saved again.
    back->KvObject::dwgOutFields(&base);
    EXPECT_EQ(out.items.size(), base.items.size() + 1);
  }
}

TEST_F(KvRolledRecordTest, UnexpectedDxfGroupsStopTheReading) {
  for (const MemberRecordRow& s : memberRecordRows(MemberFamily::kRolled)) {
    SCOPED_TRACE(s.name);
    std::unique_ptr<KvObject> m(s.make());
    // Builds a DXF record in the order the reader meets it: base groups, the subclass marker with
    // the class name, then whatever the caller writes. The rewind is needed before reading, and
    // the status is returned for the caller to compare.
    auto read = [&](std::function<void(kvdb::MemoryDxfFiler&)> write) {
      kvdb::MemoryDxfFiler f;
      m->KvObject::dxfOutFields(&f);
      f.writeString(AcDb::kDxfSubclass, m->isA()->name());
      write(f);
      f.rewind();
      std::unique_ptr<KvObject> back(blank(m.get()));
      const Acad::ErrorStatus es = back->dxfInFields(&f);
      // The error has to be left in the filer as well as returned, together with the message, so
      // code that looks at the filer alone also sees it.
      EXPECT_EQ(es, f.filerStatus());
      EXPECT_STREQ(f.errorMessage(), L"\nKV_MorIX erro ao ler DXF.");
      return es;
    };
    // DXF refuses version 0 for each class in the loop, although the DWG reader accepts it for the
    // two pairs tested above.
    for (int v : {0, s.refused}) {
      const auto version = [v](kvdb::MemoryDxfFiler& f) {
        f.writeInt16(AcDb::kDxfXInt16, static_cast<Adesk::Int16>(v));
      };
      EXPECT_EQ(read(version), Acad::eInvalidDxfCode) << v;
    }
    // After the version and one real comes a vector group where the class data should go on with
    // its numbers; the reader must stop there instead of skipping it.
    EXPECT_EQ(read([](kvdb::MemoryDxfFiler& f) {
                f.writeInt16(AcDb::kDxfXInt16, 1);
                f.writeDouble(AcDb::kDxfReal, 3.0);
                f.writeVector3d(AcDb::kDxfXCoord, AcGeVector3d(1, 2, 0));
              }),
              Acad::eInvalidDxfCode);
  }
}

// Distinct values through every constructor, read back by name: a swap of Area and KgMetro,
// or of the length and the angles, shows.
TEST_F(KvRolledRecordTest, ConstructorArgumentOrders) {
  // The two points are 700 apart. The constructors with one point get other lengths, such as 900
  // or 1100, so a length taken from the wrong place is noticed.
  AcGePoint3d o(0, 0, 0), e(700, 0, 0);
  // The getters return their value through a reference argument, and this wraps them so that they
  // fit in a list. A getter that writes nothing reads as 0, which differs from the non-zero values
  // passed.
  auto get = [](auto& m, auto getter) {
    double v = 0;
    (m.*getter)(v);
    return v;
  };
  {
    // The weight comes before the area in this class: 8 is KgMetro and 9 is Area.
    KvCantLaminada a(o, e, KvObject::Secao, 1, 2, 3, 4, 5, 6, 0.7, 8, 9);
    // With one point the section angle is followed by the view angle and the length, and the
    // weight and area close the list.
    KvCantLaminada b(o, KvObject::Secao, 1, 2, 3, 4, 5, 6, 0.7, 0.8, 900, 10, 11);
    EXPECT_EQ((std::vector<double>{
                  get(a, &KvCantLaminada::Altura), get(a, &KvCantLaminada::Largura),
                  get(a, &KvCantLaminada::Espessura), get(a, &KvCantLaminada::EixoX),
                  get(a, &KvCantLaminada::EixoY), get(a, &KvCantLaminada::RaioDobra),
                  a.angleSecao(), get(a, &KvCantLaminada::KgMetro), get(a, &KvCantLaminada::Area)}),
              (std::vector<double>{1, 2, 3, 4, 5, 6, 0.7, 8, 9}));
    // The length and the view angle are compared exactly too, whereas KvULaminado below is given a
    // tolerance for them.
    EXPECT_EQ(
        (std::vector<double>{b.angleSecao(), b.angleVista(), b.getComprimento(),
                             get(b, &KvCantLaminada::KgMetro), get(b, &KvCantLaminada::Area)}),
        (std::vector<double>{0.7, 0.8, 900, 10, 11}));
  }
  {
    // The short form has just height, width and thickness before the two angles and the length.
    // The area precedes the weight, so 2870 must be read as Area.
    KvULaminado a(o, KvObject::Secao, 200, 90, 8, 0.3, 0.4, 500, 2870, 22.5);
    EXPECT_EQ(a.getArea(), 2870);
    EXPECT_NEAR(a.angleVista(), 0.4, 1e-12);
    EXPECT_NEAR(a.getComprimento(), 500, 1e-9);
    // Area before weight again, the reverse of KvCantLaminada: 10 is Area and 11 is KgMetro. A
    // call copied from one class to the other would swap them without a compiler error, as both
    // are doubles.
    KvULaminado b(o, e, KvObject::Secao, 1, 2, 3, 4, 5, 6, 7, 8, 0.9, 10, 11);
    KvULaminado c(o, KvObject::Secao, 1, 2, 3, 4, 5, 6, 7, 8, 0.9, 1.0, 1100, 12, 13);
    EXPECT_EQ((std::vector<double>{get(b, &KvULaminado::Altura), get(b, &KvULaminado::Largura),
                                   get(b, &KvULaminado::Espessura), get(b, &KvULaminado::DeslocF),
                                   get(b, &KvULaminado::RaioDobra), get(b, &KvULaminado::Raio1),
                                   get(b, &KvULaminado::EixoX), get(b, &KvULaminado::EspMedia),
                                   b.angleSecao(), get(b, &KvULaminado::Area),
                                   get(b, &KvULaminado::KgMetro)}),
              (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8, 0.9, 10, 11}));
    EXPECT_NEAR(c.angleVista(), 1.0, 1e-12);
    EXPECT_NEAR(c.getComprimento(), 1100, 1e-9);
    EXPECT_EQ(c.getArea(), 12);
  }
  {
    // In this class the third number is EixoX and the fourth the radius, and the weight is again
    // before the area.
    KvBNLaminado a(o, e, KvObject::Secao, 1, 2, 3, 4, 0.5, 6, 7);
    KvBNLaminado b(o, KvObject::Secao, 1, 2, 3, 4, 0.5, 0.6, 700, 8, 9);
    EXPECT_EQ((std::vector<double>{get(a, &KvBNLaminado::Aba), get(a, &KvBNLaminado::Espessura),
                                   get(a, &KvBNLaminado::EixoX), get(a, &KvBNLaminado::RaioDobra),
                                   a.angleSecao(), get(a, &KvBNLaminado::KgMetro),
                                   get(a, &KvBNLaminado::Area)}),
              (std::vector<double>{1, 2, 3, 4, 0.5, 6, 7}));
    EXPECT_NEAR(b.angleVista(), 0.6, 1e-12);
    EXPECT_NEAR(b.getComprimento(), 700, 1e-9);
    EXPECT_EQ(get(b, &KvBNLaminado::KgMetro), 8);
  }
  {
    // The gap takes the third place here and EixoX moves behind the radius, with the area before
    // the weight.
    KvBNDuplaLaminada a(o, e, KvObject::Secao, 1, 2, 3, 4, 5, 0.6, 7, 8);
    KvBNDuplaLaminada b(o, KvObject::Secao, 1, 2, 3, 4, 5, 0.6, 0.7, 800, 9, 10);
    // This form leaves EixoX out, so its fourth number is still the radius, 4, and EixoX reads 0.
    KvBNDuplaLaminada c(o, KvObject::Secao, 1, 2, 3, 4, 0.6, 0.7, 800, 9, 10);
    EXPECT_EQ((std::vector<double>{
                  get(a, &KvBNDuplaLaminada::Aba), get(a, &KvBNDuplaLaminada::Espessura),
                  get(a, &KvBNDuplaLaminada::Afastamento), get(a, &KvBNDuplaLaminada::RaioDobra),
                  get(a, &KvBNDuplaLaminada::EixoX), a.angleSecao(),
                  get(a, &KvBNDuplaLaminada::Area), get(a, &KvBNDuplaLaminada::KgMetro)}),
              (std::vector<double>{1, 2, 3, 4, 5, 0.6, 7, 8}));
    EXPECT_NEAR(b.angleVista(), 0.7, 1e-12);
    EXPECT_NEAR(b.getComprimento(), 800, 1e-9);
    EXPECT_EQ(b.getArea(), 9);
    EXPECT_EQ(get(c, &KvBNDuplaLaminada::EixoX), 0);
    EXPECT_EQ(get(c, &KvBNDuplaLaminada::RaioDobra), 4);
    EXPECT_EQ(c.getArea(), 9);
  }
  {
    // The gap stands between the thickness and DeslocF, which moves each later number one place
    // along compared with KvULaminado.
    Kv2ULaminado a(o, e, KvObject::Secao, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0.1, 11, 12);
    Kv2ULaminado b(o, KvObject::Secao, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0.1, 0.2, 1200, 13, 14);
    EXPECT_EQ(
        (std::vector<double>{get(a, &Kv2ULaminado::Altura), get(a, &Kv2ULaminado::Largura),
                             get(a, &Kv2ULaminado::Espessura), get(a, &Kv2ULaminado::Afastamento),
                             get(a, &Kv2ULaminado::DeslocF), get(a, &Kv2ULaminado::RaioDobra),
                             get(a, &Kv2ULaminado::Raio1), get(a, &Kv2ULaminado::EixoX),
                             get(a, &Kv2ULaminado::EspMedia), a.angleSecao(),
                             get(a, &Kv2ULaminado::Area), get(a, &Kv2ULaminado::KgMetro)}),
        (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8, 9, 0.1, 11, 12}));
    EXPECT_NEAR(b.angleVista(), 0.2, 1e-12);
    EXPECT_NEAR(b.getComprimento(), 1200, 1e-9);
    EXPECT_EQ(b.getArea(), 13);
  }
  // The pairs of angles: the numbers by name, the placement, and the gap from a width.
  {
    using T = KvCantTEELaminada;
    T a(o, e, KvObject::Secao, 1, 2, 3, 4, 5, 6, 7, 0.8, 9, 10);
    T b(o, KvObject::Secao, 1, 2, 3, 4, 5, 6, 7, 0.8, 0.9, 1000, 11, 12);
    // The forms c and d have no axis numbers, so the radius 6 follows the thickness directly.
    // EixoX is then 0 and EixoY two thirds of the height: 2 * 1 / 3.
    T c(o, e, KvObject::Secao, 1, 2, 3, 6, 7, 0.8, 9, 10);
    T d(o, KvObject::Secao, 1, 2, 3, 6, 7, 0.8, 0.9, 1000, 11, 12);
    // One loop checks the four forms. axis marks those that were given the axis numbers, and two
    // those placed by two points, which carry weight 9 and area 10 instead of 11 and 12.
    for (T* m : {&a, &b, &c, &d}) {
      const bool axis = m == &a || m == &b;
      const bool two = m == &a || m == &c;
      EXPECT_EQ((std::vector<double>{get(*m, &T::Altura), get(*m, &T::Largura),
                                     get(*m, &T::Espessura), get(*m, &T::EixoX), get(*m, &T::EixoY),
                                     get(*m, &T::RaioDobra), get(*m, &T::Afastamento),
                                     m->angleSecao(), get(*m, &T::KgMetro), get(*m, &T::Area)}),
                (std::vector<double>{1, 2, 3, axis ? 4.0 : 0.0, axis ? 5.0 : 2.0 / 3.0, 6, 7, 0.8,
                                     two ? 9.0 : 11.0, two ? 10.0 : 12.0}));
      // Length and view angle are arguments of the one-point forms alone, so they are checked for
      // b and d.
      if (!two) {
        EXPECT_NEAR(m->getComprimento(), 1000, 1e-9);
        EXPECT_NEAR(m->angleVista(), 0.9, 1e-12);
      }
    }
  }
  {
    using U = KvCantULaminada;
    // 17 is the overall width. With legs of 2 the gap reads back as 17 - 2*2 = 13, while the T
    // returns its gap of 7 as it was passed.
    U a(o, e, KvObject::Secao, 1, 2, 3, 4, 5, 6, 17, 0.8, 9, 10);
    U b(o, KvObject::Secao, 1, 2, 3, 4, 5, 6, 17, 0.8, 0.9, 1000, 11, 12);
    U c(o, e, KvObject::Secao, 1, 2, 3, 6, 17, 0.8, 9, 10);
    U d(o, KvObject::Secao, 1, 2, 3, 6, 17, 0.8, 0.9, 1000, 11, 12);
    for (U* m : {&a, &b, &c, &d}) {
      const bool axis = m == &a || m == &b;
      const bool two = m == &a || m == &c;
      EXPECT_EQ((std::vector<double>{get(*m, &U::Altura), get(*m, &U::Largura),
                                     get(*m, &U::Espessura), get(*m, &U::EixoX), get(*m, &U::EixoY),
                                     get(*m, &U::RaioDobra), get(*m, &U::Afastamento),
                                     m->angleSecao(), get(*m, &U::KgMetro), get(*m, &U::Area)}),
                (std::vector<double>{1, 2, 3, axis ? 4.0 : 0.0, axis ? 5.0 : 2.0 / 3.0, 6, 13, 0.8,
                                     two ? 9.0 : 11.0, two ? 10.0 : 12.0}));
      if (!two) {
        EXPECT_NEAR(m->getComprimento(), 1000, 1e-9);
        EXPECT_NEAR(m->angleVista(), 0.9, 1e-12);
      }
    }
  }
  {
    using B = KvCantLaminadaCaixa;
    // A box takes no gap and no axis, so the radius is directly followed by the section angle,
    // then weight and area.
    B a(o, e, KvObject::Secao, 1, 2, 3, 4, 0.5, 6, 7);
    B b(o, KvObject::Secao, 1, 2, 3, 4, 0.5, 0.6, 700, 8, 9);
    EXPECT_EQ((std::vector<double>{get(a, &B::Altura), get(a, &B::Largura), get(a, &B::Espessura),
                                   get(a, &B::RaioDobra), a.angleSecao(), get(a, &B::KgMetro),
                                   get(a, &B::Area)}),
              (std::vector<double>{1, 2, 3, 4, 0.5, 6, 7}));
    EXPECT_EQ((std::vector<double>{b.angleSecao(), b.angleVista(), b.getComprimento(),
                                   get(b, &B::KgMetro), get(b, &B::Area)}),
              (std::vector<double>{0.5, 0.6, 700, 8, 9}));
  }
  {
    using C = KvCantCruzLaminada;
    // Both gaps are passed as they are, the horizontal one first: 5 and then 6.
    C a(o, e, KvObject::Secao, 1, 2, 3, 4, 5, 6, 0.7, 8, 9);
    C b(o, KvObject::Secao, 1, 2, 3, 4, 5, 6, 0.7, 0.8, 900, 10, 11);
    EXPECT_EQ((std::vector<double>{get(a, &C::Altura), get(a, &C::Largura), get(a, &C::Espessura),
                                   get(a, &C::RaioDobra), get(a, &C::AfastamentoHor),
                                   get(a, &C::AfastamentoVer), a.angleSecao(), get(a, &C::KgMetro),
                                   get(a, &C::Area)}),
              (std::vector<double>{1, 2, 3, 4, 5, 6, 0.7, 8, 9}));
    EXPECT_EQ((std::vector<double>{b.angleSecao(), b.angleVista(), b.getComprimento(),
                                   get(b, &C::KgMetro), get(b, &C::Area)}),
              (std::vector<double>{0.7, 0.8, 900, 10, 11}));
  }
  {
    using Z = KvCantZLaminada;
    // 15 is the overall width, so the horizontal gap is 15 - 2*2 = 11. It is wide enough not to be
    // raised to the minimum, which would hide a swapped argument. The vertical gap of 6 is kept.
    Z a(o, e, KvObject::Secao, 1, 2, 3, 4, 15, 6, 0.7, 8, 9);
    Z b(o, KvObject::Secao, 1, 2, 3, 4, 15, 6, 900, 0.7, 0.8, 10, 11);
    EXPECT_EQ((std::vector<double>{get(a, &Z::Altura), get(a, &Z::Largura), get(a, &Z::Espessura),
                                   get(a, &Z::RaioDobra), get(a, &Z::AfastamentoH),
                                   get(a, &Z::AfastamentoV), a.angleSecao(), get(a, &Z::KgMetro),
                                   get(a, &Z::Area)}),
              (std::vector<double>{1, 2, 3, 4, 11, 6, 0.7, 8, 9}));
    // The length before the section angle and the view angle.
    EXPECT_EQ((std::vector<double>{b.getComprimento(), b.angleSecao(), b.angleVista(),
                                   get(b, &Z::KgMetro), get(b, &Z::Area)}),
              (std::vector<double>{900, 0.7, 0.8, 10, 11}));
  }
  {
    using I = KvILaminadoUSA;
    const I::ISolType odd = static_cast<I::ISolType>(5);  // AutoCalc leaves such a model's data
    // The full form gives each number its own value and puts the type last; in the short forms
    // below the type stands before the section angle.
    I a(o, e, KvObject::Secao, 1, 2, 3, 4, 0.05, 6, 7, 8, 0.9, 10, 11, odd);
    I b(o, KvObject::Secao, 1, 2, 3, 4, 0.05, 6, 7, 8, 0.9, 1.0, 1100, 12, 13, odd);
    I c(o, e, KvObject::Secao, 1, 2, 3, 4, odd, 0.5, 6, 7);
    I d(o, KvObject::Secao, 1, 2, 3, 4, odd, 0.5, 0.6, 800, 8, 9);
    auto numbers = [&](const I& m) {
      // t starts from a named type, so the 5 in the expected lists has to come from tipo.
      I::ISolType t = I::kRoundToes;
      m.tipo(t);
      return std::vector<double>{
          get(m, &I::Altura),  get(m, &I::Largura),    get(m, &I::Espessura),
          get(m, &I::DeslocF), get(m, &I::Inclinacao), get(m, &I::RaioDobra),
          get(m, &I::Raio1),   get(m, &I::EspMedia),   m.angleSecao(),
          get(m, &I::Area),    get(m, &I::KgMetro),    static_cast<double>(t)};
    };
    EXPECT_EQ(numbers(a), (std::vector<double>{1, 2, 3, 4, 0.05, 6, 7, 8, 0.9, 10, 11, 5}));
    EXPECT_EQ(numbers(b), (std::vector<double>{1, 2, 3, 4, 0.05, 6, 7, 8, 0.9, 12, 13, 5}));
    EXPECT_NEAR(b.angleVista(), 1.0, 1e-12);
    EXPECT_NEAR(b.getComprimento(), 1100, 1e-9);
    // The short form passes one number after the thickness, 4, and it reads back as both RaioDobra
    // and EspMedia. DeslocF, Inclinacao and Raio1 stay 0.
    EXPECT_EQ(numbers(c), (std::vector<double>{1, 2, 3, 0, 0, 4, 0, 4, 0.5, 6, 7, 5}));
    EXPECT_EQ(numbers(d), (std::vector<double>{1, 2, 3, 0, 0, 4, 0, 4, 0.5, 8, 9, 5}));
    EXPECT_NEAR(d.angleVista(), 0.6, 1e-12);
    EXPECT_NEAR(d.getComprimento(), 800, 1e-9);
  }
  {
    // A tube takes no section angle, so it reads 0, and the length of 700 comes from the two
    // points. The view is Superior here, unlike the other members in this test.
    KvTubo a(o, e, KvObject::Superior, 100, 90);
    // The view angle comes first and then the length, with no weight or area after them.
    KvTubo b(o, KvObject::Superior, 100, 90, 0.4, 900);
    EXPECT_EQ((std::vector<double>{get(a, &KvTubo::Diametro), get(a, &KvTubo::DiametroInt),
                                   a.angleSecao(), a.getComprimento()}),
              (std::vector<double>{100, 90, 0, 700}));
    EXPECT_NEAR(b.angleVista(), 0.4, 1e-12);
    EXPECT_NEAR(b.getComprimento(), 900, 1e-9);
    EXPECT_EQ(b.Vista(), KvObject::Superior);
  }
  {
    // EspMedia is the last section number, and EixoX is not an argument: it reads 0 in the list
    // below. The area comes before the weight.
    KvUULaminado a(o, e, KvObject::Secao, 1, 2, 3, 4, 5, 6, 7, 8, 0.9, 10, 11);
    KvUULaminado b(o, KvObject::Secao, 1, 2, 3, 4, 5, 6, 7, 8, 0.9, 1.0, 1100, 12, 13);
    EXPECT_EQ(
        (std::vector<double>{get(a, &KvUULaminado::Altura), get(a, &KvUULaminado::Largura),
                             get(a, &KvUULaminado::Espessura), get(a, &KvUULaminado::Afastamento),
                             get(a, &KvUULaminado::DeslocF), get(a, &KvUULaminado::RaioDobra),
                             get(a, &KvUULaminado::Raio1), get(a, &KvUULaminado::EspMedia),
                             get(a, &KvUULaminado::EixoX), a.angleSecao(),
                             get(a, &KvUULaminado::Area), get(a, &KvUULaminado::KgMetro)}),
        (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8, 0, 0.9, 10, 11}));
    EXPECT_NEAR(b.angleVista(), 1.0, 1e-12);
    EXPECT_NEAR(b.getComprimento(), 1100, 1e-9);
    EXPECT_EQ(b.getArea(), 12);
  }
}

// A record whose base part has no section generatrix: the pairs in T and U rebuild theirs.
TEST_F(KvRolledRecordTest, PairsRebuildAnEmptySection) {
  for (const char* which : {"angles in T", "angles in U"}) {
    std::unique_ptr<KvObject> m(memberRecordRow(which).make());
    SCOPED_TRACE(m->isA()->name());
    std::unique_ptr<KvObject> empty(blank(m.get()));
    // Recording the full output and the base output separately gives the place where the class's
    // own items start: at index base.items.size().
    kvtest::RecordingDwgFiler whole, base;
    m->dwgOutFields(&whole);
    m->KvObject::dwgOutFields(&base);
    kvdb::MemoryDwgFiler f;
    // The base part comes from the blank object, which has no section, and the loop then appends
    // the class items of the real member. The result is a record with all the numbers and no
    // nodes.
    empty->KvObject::dwgOutFields(&f);
    for (size_t i = base.items.size(); i < whole.items.size(); ++i)
      whole.items[i].write(&f, kvtest::Replay::kSame);
    f.rewind();
    // Confirms the premise: if the blank object already had nodes, the comparison below would not
    // show a rebuild.
    ASSERT_EQ(sectionOf(*empty).Qtd(), 0);
    std::unique_ptr<KvObject> back(blank(m.get()));
    ASSERT_EQ(back->dwgInFields(&f), Acad::eOk);
    // The member built by its constructor is the reference. The rebuilt section must have the same
    // nodes, so both ways have to derive them from the numbers alike.
    const KvGeratriz a = sectionOf(*m), b = sectionOf(*back);
    ASSERT_EQ(b.Qtd(), 16);
    expectSameNodes(&a, &b);
  }
}

}  // namespace
