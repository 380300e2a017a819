// LIST of every rolled class at fixed linear units and precision: the class lines after the
// base lines, both blocks of the pairs.
#include <memory>
#include <string>

#include "RolledTestSupport.h"
#include "ed/Transcript.h"

namespace {

class KvRolledListTest : public RolledTest {
 protected:
  void SetUp() override {
    RolledTest::SetUp();
    db->setLunits(2);
    db->setLuprec(2);
  }
  static std::wstring classLines(const KvObject& m) {
    kved::clearTranscript();
    m.AcDbEntity::list();
    const std::wstring& t = kved::transcript();
    const std::wstring after = L"Versão KvObject: 0x0000000a\n";
    const size_t at = t.find(after);
    return at == std::wstring::npos ? t : t.substr(at + after.size());
  }
};

TEST_F(KvRolledListTest, GoldenTexts) {
  AcGePoint3d o(0, 0, 0);
  struct Case {
    std::unique_ptr<KvObject> m;
    const wchar_t* text;
  };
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
  for (const Case& c : cases) EXPECT_EQ(classLines(*c.m), c.text) << c.m->isA()->name();
}

TEST_F(KvRolledListTest, ProfileTags) {
  AcGePoint3d o(0, 0, 0);
  wchar_t text[kvMemberTextSize];
  struct Case {
    std::unique_ptr<KvObject> m;
    const wchar_t* tag;
  };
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
    wchar_t entry[kvMemberTextSize] = L"";
    c.m->getPerfilUsr(entry);
    EXPECT_STREQ(text, entry[0] != L'\0' ? entry : c.tag) << c.m->isA()->name();
  }
}

}  // namespace
