// LIST of every member class at fixed linear units and precision: the class lines after the
// base lines.
#include <memory>
#include <string>

#include "MembersTestSupport.h"
#include "ed/Transcript.h"

namespace {

class KvMemberListTest : public MemberTest {
 protected:
  // Linear units 2 are decimal and precision 2 gives two places, which the expected texts depend
  // on. Both are set on the database after the base set-up.
  void SetUp() override {
    MemberTest::SetUp();
    db->setLunits(2);
    db->setLuprec(2);
  }
  // What LIST prints after the base lines.
  static std::wstring classLines(const KvObject& m) {
    // The transcript is cleared first, so it holds this one listing. If the last base line is not
    // found, the whole transcript is returned and the failed comparison shows what was printed.
    kved::clearTranscript();
    m.AcDbEntity::list();
    const std::wstring& t = kved::transcript();
    const std::wstring after = L"Versão KvObject: 0x0000000a\n";
    const size_t at = t.find(after);
    return at == std::wstring::npos ? t : t.substr(at + after.size());
  }
};

TEST_F(KvMemberListTest, GoldenTexts) {
  AcGePoint3d o(0, 0, 0);
  const double q = kTestPi / 2;
  struct Case {
    std::unique_ptr<KvObject> m;
    const wchar_t* text;
  };
  // The areas can be checked by hand. In the first case the flat parts are 92 + 46 + 56 = 194,
  // times 2 gives 388, and two quarter rings between radius 2 and 4 add 18.85, making 406.85.
  // Composite areas are doubled before rounding: 390.265 prints as 390.27, its double as 780.53.
  Case cases[] = {
      {std::unique_ptr<KvObject>(
           new KvUDobrado(o, KvObject::Secao, 100, 50, 60, 2, 2, q, q, 0, 0, 0, 0)),
       L"\nDimensões       100.00x60.00x2.00\nÁrea da seção   406.85 mm2"},
      {std::unique_ptr<KvObject>(
           new KvUDobrado(o, KvObject::Secao, 100, 50, 50, 2, 2, q, q, 0, 0, 0, -15)),
       L"\nDimensões       100.00x50.00x2.00x15.00\nÁrea da seção   433.70 mm2"},
      {std::unique_ptr<KvObject>(
           new KvIDobrado(o, KvObject::Secao, 100, 40, 40, 2, 3, 10, 0, 0, 0, 15)),
       L"\nDados do Perfil\n\nDimensões       100.00x40.00x2.00x15.00\nÁrea da seção   390.27 mm2"
       L"\n\nDados do Perfil Composto\n\nDimensões       100.00x40.00x2.00x15.00x10.00\nÁrea da "
       L"seção   780.53 mm2"},
      {std::unique_ptr<KvObject>(
           new KvCaixaDobrado(o, KvObject::Secao, 100, 50, 2, 3, 10, 0, 0, 0, 0)),
       L"\nDados do Perfil\n\nDimensões       100.00x50.00x2.00\nÁrea da seção   385.13 mm2"
       L"\n\nDados do Perfil Composto\n\nDimensões       100.00x50.00x2.00x10.00\nÁrea da seção   "
       L"770.27 mm2"},
      {std::unique_ptr<KvObject>(new KvBox(o, KvObject::Secao, 200, 100, 4, 4, 0, 0, 0)),
       L"\nDimensões       200.00x100.00x4.00\nÁrea da seção   2294.80 mm2"},
      {std::unique_ptr<KvObject>(new KvUser), L""},
  };
  for (const Case& c : cases) EXPECT_EQ(classLines(*c.m), c.text) << c.m->isA()->name();
}

}  // namespace
