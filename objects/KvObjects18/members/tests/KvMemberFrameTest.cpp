// The frame every member class shares: registration, copies, lifetime.
#include <memory>
#include <string>

#include "MembersTestSupport.h"

namespace {

// A member class registered by no one, to see the frame before registration.
class KvProbeMember : public KvMember<KvProbeMember> {
 public:
  KV_MEMBER_DECLARE(KvProbeMember);
  KV_MEMBER_NUMBER(espessura)
  static const KvMemberSpec<KvProbeMember>& spec() {
    // Built on the first call and shared by all instances, as a function-local static.
    static const KvMemberSpec<KvProbeMember> s{
        L"P", 1, false, 0, false, {&KvProbeMember::m_espessura}, &KvProbeMember::m_espessura};
    return s;
  }
};

}  // namespace

// Invoked at global scope, which is why the unnamed namespace is closed before it and opened again
// after it.
KV_MEMBER_DEFINE(KvProbeMember, 1, 3071, KVPROBEMEMBER)

namespace {

using KvMemberFrameTest = MemberTest;

// Turns the question whether new T[2] compiles into a bool. It has to be a template: there an
// invalid expression makes the requires-expression false, while outside one it would be a compile
// error.
template <class T>
constexpr bool kArrayNewable = requires {
  new T[2];
};
static_assert(!kArrayNewable<KvUDobrado>, "members are never made as arrays");

// The probe class covers the life of a descriptor: null before rxInit, unchanged by a second
// rxInit, null again after deleteAcRxClass. The deletion also lets the test run twice in one
// process, as its first check expects no descriptor. KvUDobrado, registered already, then shows
// what the descriptor records.
TEST_F(KvMemberFrameTest, RegistrationRecordsTheClass) {
  EXPECT_EQ(KvProbeMember::desc(), nullptr);
  KvProbeMember::rxInit();
  AcRxClass* probe = KvProbeMember::desc();
  ASSERT_NE(probe, nullptr);
  KvProbeMember::rxInit();
  EXPECT_EQ(KvProbeMember::desc(), probe);
  deleteAcRxClass(probe);
  EXPECT_EQ(KvProbeMember::desc(), nullptr);

  AcRxClass* cls = KvUDobrado::desc();
  ASSERT_NE(cls, nullptr);
  EXPECT_STREQ(cls->name(), L"KvUDobrado");
  ASSERT_NE(cls->myParent(), nullptr);
  EXPECT_STREQ(cls->myParent()->name(), L"KvObject");
  int dwg = 0, maint = 0;
  cls->getClassVersion(dwg, maint);
  EXPECT_EQ(dwg, 29);
  EXPECT_EQ(maint, 2);
  EXPECT_EQ(cls->proxyFlags(), 3071);
  EXPECT_STREQ(cls->dxfName(), L"KVUDOBRADO");
  EXPECT_STREQ(cls->appName(), L"KvUDobrado");
  std::unique_ptr<AcRxObject> made(cls->create());
  ASSERT_NE(KvUDobrado::cast(made.get()), nullptr);
  EXPECT_EQ(KvUDobrado::cast(made.get())->Versao(), 2);
}

// Carries the abort message out of rxInit. The text is copied, so it does not depend on how long
// the message pointer stays valid.
struct AbortCalled {
  std::wstring text;
};
// Throwing keeps control from returning into the code that called the abort handler.
void throwingAbort(const ACHAR* message) { throw AbortCalled{message}; }

TEST_F(KvMemberFrameTest, AnotherDescriptorUnderTheNameIsAMismatch) {
  AcRxClass* real = KvUDobrado::gpDesc;
  // With the descriptor of KvObject in its place, rxInit finds something other than its own
  // descriptor registered under the class name.
  KvUDobrado::gpDesc = KvObject::desc();
  kvrx::AbortHandler old = kvrx::setAbortHandler(&throwingAbort);
  std::wstring text;
  try {
    KvUDobrado::rxInit();
  } catch (const AbortCalled& e) {
    text = e.text;
  }
  // Handler and descriptor are restored before the result is checked, because both are global and
  // later tests use them. Had nothing been thrown, text would still be empty and the comparison
  // would fail.
  kvrx::setAbortHandler(old);
  KvUDobrado::gpDesc = real;
  EXPECT_EQ(text, L"Class mismatch");
}

// A null pointer and a plain KvObject both cast to null, while a channel casts to its own class
// and to its base, giving the same object.
TEST_F(KvMemberFrameTest, CastTable) {
  std::unique_ptr<KvUDobrado> c(channel());
  KvObject other;
  EXPECT_EQ(KvUDobrado::cast(nullptr), nullptr);
  EXPECT_EQ(KvUDobrado::cast(&other), nullptr);
  EXPECT_EQ(KvUDobrado::cast(c.get()), c.get());
  EXPECT_EQ(KvObject::cast(c.get()), c.get());
}

// Takes an int so that the loops below can run over the view values 0 to 6.
int counts(const KvObject& m, int v) { return m.GetNumVertex(static_cast<KvObject::KvVistas>(v)); }

TEST_F(KvMemberFrameTest, CopiesOwnTheirOutlines) {
  std::unique_ptr<KvUDobrado> src(channel(15, KvObject::Superior));
  // A second view, so that flag 1 has more than one list to copy.
  src->Gera_KvVector(KvObject::Inferior);
  src->switchToVista(KvObject::Superior);
  KvFuro hole;
  hole.Add(AcGeVector3d(0, 0, 40), AcGeVector3d(0, 10, 40), 18, 0, 0);
  src->setFuros(&hole);

  // Flag 1 copies the vector lists of the views as they are, which the loop checks view by view.
  KvUDobrado all(src.get(), 1);
  for (int v = 0; v <= 6; ++v) EXPECT_EQ(counts(all, v), counts(*src, v)) << v;
  KvUDobrado ref(*src);  // the reference form with its default flag 1
  for (int v = 0; v <= 6; ++v) EXPECT_EQ(counts(ref, v), counts(*src, v)) << v;
  KvGeratriz s1, s2;
  src->GetSecao(s1);
  ref.GetSecao(s2);
  EXPECT_EQ(s2.Qtd(), s1.Qtd()) << "the reference copy keeps the section outline";

  // Flag 0 keeps the current view and builds it anew. The list of the Inferior view and the holes
  // are not carried over, though the source has both.
  KvUDobrado rebuilt(src.get(), 0);
  EXPECT_EQ(rebuilt.Vista(), KvObject::Superior);
  EXPECT_GT(rebuilt.GetNumVertex(), 0);
  EXPECT_EQ(counts(rebuilt, KvObject::Inferior), 0);
  KvFuro holes;
  rebuilt.Furos(holes, 0);
  EXPECT_EQ(holes.Qtd(), 0);

  // The nodes are saved now because the source is destroyed before the copies are read. A copy
  // that shared the outline would then be reading freed memory.
  const std::vector<OutlineNode> expected = nodesOf(src->Geratriz());
  EXPECT_NE(all.Geratriz(), src->Geratriz());
  src.reset();
  for (const KvUDobrado* c : {&all, &ref, &rebuilt}) {
    const std::vector<OutlineNode> got = nodesOf(c->Geratriz());
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i].x, expected[i].x);
  }

  // Assignment must replace the state of a default member with the outline and numbers of the
  // other, again without sharing the outline.
  KvUDobrado assigned;
  assigned = all;
  EXPECT_NE(assigned.Geratriz(), all.Geratriz());
  expectSameNodes(assigned.Geratriz(), all.Geratriz());
  double e = 0;
  assigned.espessura(e);
  EXPECT_EQ(e, 2.0);
}

TEST_F(KvMemberFrameTest, ObjectCopyOwnsItsParts) {
  std::unique_ptr<KvUDobrado> src(channel(0, KvObject::Superior));
  src->setUserName(L"V1");
  KvFuro hole;
  hole.Add(AcGeVector3d(0, 0, 40), AcGeVector3d(0, 10, 40), 18, 0, 0);
  src->setFuros(&hole);
  // The cast selects the copy constructor of KvObject, so the result is a plain KvObject holding
  // just the base parts of the channel.
  auto* copy = new KvObject(static_cast<const KvObject&>(*src));
  EXPECT_STREQ(copy->userName(), L"V1");
  EXPECT_NE(copy->userName(), src->userName());
  EXPECT_EQ(copy->GetNumVertex(), src->GetNumVertex());
  EXPECT_TRUE(copy->objectId().isNull());
  src.reset();
  KvFuro holes;
  copy->Furos(holes, 0);
  EXPECT_EQ(holes.Qtd(), 1);
  KvObject other;
  other = *copy;
  // The copy goes before the assigned object is read, so shared texts or vectors would show here
  // as well.
  delete copy;
  EXPECT_STREQ(other.userName(), L"V1");
  EXPECT_GT(other.GetNumVertex(), 0);
}

// A part marker is 6000 to 7000 in both measures: an exact 6000 (no thickness) ends a part too.
TEST_F(KvMemberFrameTest, PartMarkersSplitTheMeasures) {
  // The marker at x = 10 ends the first part, so the lengths are 0 to 10 and 20 to 30, and the gap
  // between them is not counted. One part takes the thickness 2.0 and the other marker - 6000: for
  // 6002 the area is 10 * 2 + 10 * 2 = 40, and for 6000 it stays 20.
  for (double marker : {6000.0, 6002.0, 6999.0}) {
    SCOPED_TRACE(marker);
    KvGeratriz g;
    g.Add(AcGeVector3d(0, 0, 0), 0);
    g.Add(AcGeVector3d(10, 0, 0), marker);
    g.Add(AcGeVector3d(20, 0, 0), 0);
    g.Add(AcGeVector3d(30, 0, 0), 0);
    g.Add(AcGeVector3d(0, 0, 0), 5000);
    const AcArray<double> l = KvObject::Calcula_LengthGeratriz(g);
    ASSERT_EQ(l.length(), 2);
    EXPECT_EQ(l[0], 10.0);
    EXPECT_EQ(l[1], 10.0);
    KvObject m;
    EXPECT_NEAR(m.Calcula_AreaGeratriz(g, 2.0), 20.0 + (marker - 6000.0) * 10.0, 1e-9);
  }
  // Past the marker range the bulge is no marker.
  KvGeratriz g;
  g.Add(AcGeVector3d(0, 0, 0), 0);
  // The upper end of the range is exclusive: 7000 splits nothing, so a single length comes back.
  g.Add(AcGeVector3d(10, 0, 0), 7000.0);
  g.Add(AcGeVector3d(20, 0, 0), 0);
  g.Add(AcGeVector3d(0, 0, 0), 5000);
  EXPECT_EQ(KvObject::Calcula_LengthGeratriz(g).length(), 1);
}

// Profile and dimension texts never pass their size.
TEST_F(KvMemberFrameTest, TextsAreCutToTheirSize) {
  // The eight characters beyond the size are a guard. They are filled with '#', so a write past
  // the size would show at text[kvMemberTextSize].
  wchar_t text[kvMemberTextSize + 8];
  for (wchar_t& c : text) c = L'#';
  const std::wstring longText(1000, L'a');
  kvCopyMemberText(text, longText.c_str());
  // The terminator takes the last place, which leaves room for kvMemberTextSize - 1 characters.
  EXPECT_EQ(std::wcslen(text), kvMemberTextSize - 1);
  EXPECT_EQ(text[kvMemberTextSize], L'#');
  // In plain decimal notation each 1e300 takes 301 digits, so five of them are far longer than
  // ordinary dimensions.
  kvJoinDimensions(text, {1e300, 1e300, 1e300, 1e300, 1e300});
  EXPECT_LT(std::wcslen(text), kvMemberTextSize);
}

}  // namespace
