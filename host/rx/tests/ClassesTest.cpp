// Runtime classes: registration, hierarchy, lazy lookup, creation, cloning, abort.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "rx/rx.h"

namespace {

// The sink is a plain function with no context argument, so the collected lines have to live at
// namespace scope; SetUp empties them before each test.
std::vector<std::wstring> gMessages;
void collect(const ACHAR* line) { gMessages.push_back(line); }

// The base class takes a narrow string, so the wide message is kept apart in text, where a test
// can compare it exactly.
struct AbortCalled : std::runtime_error {
  explicit AbortCalled(const std::wstring& m) : std::runtime_error("acrx_abort"), text(m) {}
  std::wstring text;
};
// Throwing leaves acrx_abort without returning to the code that called it and without ending the
// process, so the test can catch the abort and go on.
void throwingAbort(const ACHAR* message) { throw AbortCalled(message); }

// Captures the runtime's messages and its fatal aborts for one test.
class RxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gMessages.clear();
    // The setters return what was installed before. TearDown puts it back, so a test may install
    // another handler of its own, as DefaultAbortEndsTheProcess does.
    oldSink_ = kvrx::setMessageSink(&collect);
    oldAbort_ = kvrx::setAbortHandler(&throwingAbort);
  }
  void TearDown() override {
    kvrx::setMessageSink(oldSink_);
    kvrx::setAbortHandler(oldAbort_);
  }
  kvrx::MessageSink oldSink_ = nullptr;
  kvrx::AbortHandler oldAbort_ = nullptr;
};

}  // namespace

// A three-level hierarchy, with a value to copy.
class TBase : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(TBase);
  int value = 0;
  // TMid and TLeaf inherit this, so a TLeaf can be filled from any object of TBase's kind. The
  // cast gives null for a null or unrelated source, and value is then left untouched.
  Acad::ErrorStatus copyFrom(const AcRxObject* other) override {
    const TBase* src = TBase::cast(other);
    if (!src) return Acad::eWrongObjectType;
    value = src->value;
    return Acad::eOk;
  }
};
class TMid : public TBase {
 public:
  ACRX_DECLARE_MEMBERS(TMid);
};
class TLeaf : public TMid {
 public:
  ACRX_DECLARE_MEMBERS(TLeaf);
};
// No pseudo-constructor; and a class whose copyFrom is the default one.
class TAbstract : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(TAbstract);
};
class TNoCopy : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(TNoCopy);
};
// Registered by name elsewhere (as another module would), found by its desc later.
class TLate : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(TLate);
};
// Registered and deleted by its own test alone, so no other test depends on its class being there.
class TGone : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(TGone);
};

// The DXF form used for TLeaf carries more: its 29 and 9 come back from getClassVersion, its 3071
// from proxyFlags, and its last two arguments from dxfName and appName.
ACRX_CONS_DEFINE_MEMBERS(TBase, AcRxObject, 1)
ACRX_CONS_DEFINE_MEMBERS(TMid, TBase, 2)
ACRX_DXF_DEFINE_MEMBERS(TLeaf, TMid, 29, 9, 3071, KV_T_LEAF, TLeafApp)
ACRX_NO_CONS_DEFINE_MEMBERS(TAbstract, AcRxObject)
ACRX_CONS_DEFINE_MEMBERS(TNoCopy, AcRxObject, 1)
ACRX_DEFINE_MEMBERS(TLate)
void TLate::rxInit() {}
// Both overloads are empty, so TLate::gpDesc stays null until desc() finds a class registered
// under the name.
void TLate::rxInit(AppNameChangeFuncPtr) {}
ACRX_CONS_DEFINE_MEMBERS(TGone, AcRxObject, 1)

namespace {

// TLate and TGone are left out because their tests start from an unregistered class.
void registerTestClasses() {
  // Children first: the parents are linked when they come.
  TLeaf::rxInit();
  TMid::rxInit();
  TBase::rxInit();
  TAbstract::rxInit();
  TNoCopy::rxInit();
  acrxBuildClassHierarchy();
}

class ClassesTest : public RxTest {
 protected:
  // Runs once, before the first SetUp, so messages from this registration don't reach gMessages.
  // The classes stay registered between tests; a test that adds others deletes them itself.
  static void SetUpTestSuite() { registerTestClasses(); }
};

}  // namespace

TEST_F(ClassesTest, KindAndCastFollowTheHierarchy) {
  TBase base;
  TMid mid;
  TLeaf leaf;
  // Base pointers make isKindOf and cast work from the object's real class, not from the declared
  // type of the variable.
  const AcRxObject* objects[] = {&base, &mid, &leaf};
  AcRxClass* classes[] = {AcRxObject::desc(), TBase::desc(), TMid::desc(), TLeaf::desc()};
  // kind[object][class]
  const bool kind[3][4] = {
      {true, true, false, false}, {true, true, true, false}, {true, true, true, true}};
  for (int o = 0; o < 3; ++o) {
    for (int c = 0; c < 4; ++c) {
      SCOPED_TRACE(testing::Message() << "object " << o << ", class " << c);
      EXPECT_EQ(objects[o]->isKindOf(classes[c]), kind[o][c]);
      EXPECT_EQ(objects[o]->isA()->isDerivedFrom(classes[c]), kind[o][c]);
    }
    // Columns 1 to 3 of the table are TBase, TMid and TLeaf. For mid (o = 1) the row is true,
    // true, true, false, so the casts to TBase and TMid succeed and the one to TLeaf gives null.
    EXPECT_EQ(TBase::cast(objects[o]) != nullptr, kind[o][1]);
    EXPECT_EQ(TMid::cast(objects[o]) != nullptr, kind[o][2]);
    EXPECT_EQ(TLeaf::cast(objects[o]) != nullptr, kind[o][3]);
  }
  EXPECT_EQ(TLeaf::cast(objects[2]), &leaf);
  EXPECT_EQ(TLeaf::cast(nullptr), nullptr);
  EXPECT_FALSE(leaf.isKindOf(nullptr));
  // TAbstract is registered, but on another branch below AcRxObject; a shared root is not enough
  // for a cast.
  EXPECT_EQ(TAbstract::cast(&leaf), nullptr);
}

TEST_F(ClassesTest, RegistrationKeepsWhatWasGiven) {
  AcRxClass* leaf = TLeaf::desc();
  ASSERT_NE(leaf, nullptr);
  EXPECT_STREQ(leaf->name(), L"TLeaf");
  EXPECT_EQ(leaf->myParent(), TMid::desc());
  EXPECT_EQ(TMid::desc()->myParent(), TBase::desc());
  EXPECT_EQ(TBase::desc()->myParent(), AcRxObject::desc());
  EXPECT_EQ(AcRxObject::desc()->myParent(), nullptr);
  EXPECT_STREQ(leaf->dxfName(), L"KV_T_LEAF");
  EXPECT_STREQ(leaf->appName(), L"TLeafApp");
  EXPECT_EQ(leaf->proxyFlags(), 3071);
  int dwg = 0, maint = 0;
  EXPECT_EQ(leaf->getClassVersion(dwg, maint), 29);
  EXPECT_EQ(maint, 9);
  // TMid's macro takes no DXF or application name, and the class then answers null, not an empty
  // string.
  EXPECT_EQ(TMid::desc()->dxfName(), nullptr);
  EXPECT_EQ(TMid::desc()->appName(), nullptr);
  EXPECT_EQ(acrxClassDictionary->at(L"TLeaf"), leaf);
  // A class descriptor is itself an AcRxObject with a class of its own, which is why dictionary
  // entries can be checked with AcRxClass::cast.
  EXPECT_EQ(AcRxClass::cast(leaf), leaf);
  EXPECT_TRUE(leaf->isKindOf(AcRxClass::desc()));
}

TEST_F(ClassesTest, CreateByName) {
  struct Case {
    const ACHAR* name;
    AcRxClass* cls;  // null: nothing is created
  } cases[] = {
      {L"TLeaf", TLeaf::desc()}, {L"TBase", TBase::desc()}, {L"TAbstract", nullptr},
      {L"tleaf", nullptr},       {L"NoSuchClass", nullptr}, {L"", nullptr},
      {nullptr, nullptr},        {L"AcRxObject", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name ? c.name : L"(null)");
    AcRxObject* obj = kvrx::createByName(c.name);
    // A null obj must pair with a null cls. TAbstract and AcRxObject are registered but have
    // nothing to create them with; tleaf fails because the lookup respects case.
    EXPECT_EQ(obj ? obj->isA() : nullptr, c.cls);
    AcRxClass* cls = c.name ? AcRxClass::cast(acrxClassDictionary->at(c.name)) : nullptr;
    // Skips names that are registered but can't be created, since viaClass is dereferenced
    // unchecked.
    if (cls && c.cls) {
      AcRxObject* viaClass = cls->create();
      EXPECT_EQ(viaClass->isA(), c.cls);
      delete viaClass;
    }
    delete obj;
  }
}

TEST_F(ClassesTest, CloneCopiesThroughCopyFrom) {
  TLeaf leaf;
  leaf.value = 42;
  AcRxObject* copy = leaf.clone();
  ASSERT_NE(copy, nullptr);
  // The copy has the object's own class, although the copyFrom that fills it is inherited from
  // TBase.
  EXPECT_EQ(copy->isA(), TLeaf::desc());
  EXPECT_EQ(TLeaf::cast(copy)->value, 42);
  delete copy;

  TNoCopy noCopy;  // the default copyFrom answers eNotApplicable
  EXPECT_EQ(noCopy.copyFrom(&leaf), Acad::eNotApplicable);
  // The class can be created, but its copyFrom fails, and clone then answers null instead of a
  // half-filled object.
  EXPECT_EQ(noCopy.clone(), nullptr);
  TAbstract abstract;  // nothing to create it with
  EXPECT_EQ(abstract.clone(), nullptr);

  EXPECT_TRUE(leaf.isEqualTo(&leaf));
  EXPECT_FALSE(leaf.isEqualTo(&noCopy));
  EXPECT_EQ(leaf.comparedTo(&noCopy), AcRx::kNotOrderable);
}

TEST_F(ClassesTest, DuplicateRegistrationKeepsTheFirstClass) {
  Adesk::UInt32 before = acrxClassDictionary->numEntries();
  // Differs from the registered TLeaf in parent, version and names, so the checks below show that
  // none of the new DXF data replaced the old and no entry was added.
  AcRxClass* again = newAcRxClass(L"TLeaf", L"AcRxObject", 1, 1, 0, nullptr, L"OTHER", L"Other");
  EXPECT_EQ(again, TLeaf::desc());
  EXPECT_STREQ(again->dxfName(), L"KV_T_LEAF");
  EXPECT_EQ(acrxClassDictionary->numEntries(), before);
  ASSERT_EQ(gMessages.size(), 1u);
  EXPECT_NE(gMessages[0].find(L"TLeaf"), std::wstring::npos);

  // rxInit again is silent: the class is already this one.
  gMessages.clear();
  TLeaf::rxInit();
  EXPECT_EQ(TLeaf::desc(), again);
  EXPECT_TRUE(gMessages.empty());
}

TEST_F(ClassesTest, AnotherClassUnderTheNameIsAMismatch) {
  AcRxClass* real = TMid::gpDesc;
  // rxInit finds the registered TMid under the name while gpDesc points to TBase's class, and that
  // disagreement is what makes it abort.
  TMid::gpDesc = TBase::desc();  // as if another module's class had taken the name
  try {
    TMid::rxInit();
    ADD_FAILURE() << "no abort";
  } catch (const AbortCalled& e) {
    EXPECT_EQ(e.text, L"Class mismatch");
  }
  // gpDesc is static and later tests cast through it, so the real class must be put back.
  TMid::gpDesc = real;
  EXPECT_EQ(acrxClassDictionary->at(L"TMid"), real);
}

TEST_F(ClassesTest, AbortFormatsAndReachesTheHandler) {
  try {
    // In a wide format %s takes a wide string and %S a narrow one; swapping them would misread the
    // arguments.
    acrx_abort(L"%s %d %S", L"wide", 7, "narrow");
    ADD_FAILURE() << "acrx_abort returned";
  } catch (const AbortCalled& e) {
    EXPECT_EQ(e.text, L"wide 7 narrow");
  }
}

TEST_F(ClassesTest, DefaultAbortEndsTheProcess) {
  // Null selects the default handler, which ends the process. EXPECT_DEATH runs the call in a
  // child process and matches its error output, so the test run survives.
  kvrx::setAbortHandler(nullptr);
  EXPECT_DEATH(acrx_abort(L"Class mismatch"), "Class mismatch");
}

TEST_F(ClassesTest, DescIsLookedUpWhileUnset) {
  EXPECT_EQ(TLate::desc(), nullptr);
  TLate late;
  EXPECT_EQ(TLate::cast(&late), nullptr);  // unregistered: nothing is of its kind
  // Registers by name without touching TLate::gpDesc; the desc() call below finds the class and
  // fills it in.
  AcRxClass* cls = newAcRxClass(L"TLate", L"AcRxObject");
  EXPECT_EQ(TLate::desc(), cls);
  EXPECT_EQ(TLate::cast(&late), &late);
  deleteAcRxClass(cls);
  // Deletion also clears the macro's pointer, so a later desc() looks the name up again instead of
  // returning a freed class.
  EXPECT_EQ(TLate::gpDesc, nullptr);
}

TEST_F(ClassesTest, ParentsAreLinkedByNameWhenTheyCome) {
  AcRxClass* child = newAcRxClass(L"TChildFirst", L"TParentLater");
  // An unknown parent doesn't stop registration: the link stays null and the name is kept for
  // later.
  EXPECT_EQ(child->myParent(), nullptr);
  acrxBuildClassHierarchy();
  bool told = false;  // the missing parent
  for (const std::wstring& m : gMessages)
    told = told || m.find(L"TParentLater") != std::wstring::npos;
  EXPECT_TRUE(told);

  AcRxClass* parent = newAcRxClass(L"TParentLater", L"TBase");
  acrxBuildClassHierarchy();
  EXPECT_EQ(child->myParent(), parent);
  EXPECT_TRUE(child->isDerivedFrom(TBase::desc()));

  // Deleting the parent unlinks the child; a new parent of that name is linked again.
  deleteAcRxClass(parent);
  EXPECT_EQ(child->myParent(), nullptr);
  AcRxClass* parent2 = newAcRxClass(L"TParentLater", L"AcRxObject");
  // Linked on registration already, with no further acrxBuildClassHierarchy call.
  EXPECT_EQ(child->myParent(), parent2);
  deleteAcRxClass(child);
  deleteAcRxClass(parent2);
}

TEST_F(ClassesTest, ACycleOfParentsIsRefused) {
  AcRxClass* a = newAcRxClass(L"TCycleA", L"TCycleB");
  AcRxClass* b = newAcRxClass(L"TCycleB", L"TCycleA");
  acrxBuildClassHierarchy();
  // Either link may be the one refused, so the check only rules out that both hold. With both in
  // place, a walk up the parents would not end.
  EXPECT_FALSE(a->isDerivedFrom(b) && b->isDerivedFrom(a));
  EXPECT_FALSE(gMessages.empty());
  deleteAcRxClass(a);
  deleteAcRxClass(b);
}

TEST_F(ClassesTest, DeletedClassIsGoneAndCanComeBack) {
  TGone::rxInit();
  AcRxClass* first = TGone::desc();
  ASSERT_NE(first, nullptr);
  deleteAcRxClass(first);
  EXPECT_EQ(TGone::gpDesc, nullptr);
  EXPECT_FALSE(acrxClassDictionary->has(L"TGone"));
  EXPECT_EQ(kvrx::createByName(L"TGone"), nullptr);
  EXPECT_EQ(TGone::desc(), nullptr);

  TGone::rxInit();  // registered anew, no mismatch
  ASSERT_NE(TGone::desc(), nullptr);
  // Creation works again after the second registration, so the new class has its
  // pseudo-constructor too.
  AcRxObject* obj = kvrx::createByName(L"TGone");
  EXPECT_NE(TGone::cast(obj), nullptr);
  delete obj;
  deleteAcRxClass(TGone::desc());
  deleteAcRxClass(nullptr);
}

TEST_F(RxTest, DictionaryEntries) {
  AcRxDictionary d;
  TBase one, two;
  EXPECT_EQ(d.atPut(L"b", &one), nullptr);
  EXPECT_EQ(d.atPut(L"a", &two), nullptr);
  EXPECT_EQ(d.atPut(L"b", &two), &one);  // the replaced object comes back
  // A null key stores nothing: the count below is 2, for a and b.
  EXPECT_EQ(d.atPut(nullptr, &one), nullptr);
  EXPECT_EQ(d.numEntries(), 2u);
  EXPECT_TRUE(d.has(L"a"));
  EXPECT_FALSE(d.has(L"A"));
  EXPECT_FALSE(d.has(nullptr));
  EXPECT_EQ(d.at(nullptr), nullptr);

  AcRxDictionaryIterator* it = d.newIterator();
  d.remove(L"a");  // the iterator keeps what it started with
  std::wstring keys;
  for (; !it->done(); it->next()) keys += it->key();
  delete it;
  // Both keys appear although a was removed after the iterator was made, and in key order although
  // b was put first.
  EXPECT_EQ(keys, L"ab");
  EXPECT_EQ(d.remove(L"a"), nullptr);
  EXPECT_EQ(d.remove(L"b"), &two);
  EXPECT_EQ(d.numEntries(), 0u);
}

TEST_F(RxTest, SystemRegistryEntries) {
  AcRxDictionary* sys = acrxSysRegistry();
  EXPECT_EQ(sys->at(ACRX_CLASS_DICTIONARY), acrxClassDictionary);
  EXPECT_EQ(sys->at(ACRX_SERVICE_DICTIONARY), acrxServiceDictionary);
  EXPECT_EQ(AcRxDictionary::cast(sys->at(L"ClassDictionary")), acrxClassDictionary);
  // The linker and the editor are entered in both dictionaries, so a lookup through either must
  // succeed.
  for (AcRxDictionary* d : {sys, acrxServiceDictionary}) {
    EXPECT_EQ(AcRxDynamicLinker::cast(d->at(L"DynamicLinker")), acrxDynamicLinker);
    EXPECT_NE(d->at(L"AcEditor"), nullptr);
  }
  AcRxService* editor = AcRxService::cast(sys->at(ACAD_EDITOR_OBJ));
  ASSERT_NE(editor, nullptr);
  for (const ACHAR* name :
       {L"AcRxObject", L"AcRxClass", L"AcRxDictionary", L"AcRxService", L"AcRxDynamicLinker"})
    EXPECT_NE(AcRxClass::cast(acrxClassDictionary->at(name)), nullptr) << name;
}

namespace {
std::vector<std::wstring> gClassEvents;
void recordClass(bool added, const ACHAR* name) {
  gClassEvents.push_back((added ? L"+" : L"-") + std::wstring(name));
}
}  // namespace

TEST_F(ClassesTest, TheClassSinkHearsRegistrationAndDeletionOnly) {
  gClassEvents.clear();
  const kvrx::ClassSink old = kvrx::setClassSink(&recordClass);
  AcRxClass* a = newAcRxClass(L"TSinkA", L"AcRxObject");
  newAcRxClass(L"TSinkA", L"AcRxObject");  // a duplicate registers nothing
  AcRxClass* b = newAcRxClass(L"TSinkB", L"TSinkA");
  // The child goes before its parent, which fixes the order of the two deletion events expected
  // below.
  deleteAcRxClass(b);
  deleteAcRxClass(a);
  // The sink is process-wide and the fixture doesn't restore this one, so the test does it.
  kvrx::setClassSink(old);
  EXPECT_EQ(gClassEvents,
            (std::vector<std::wstring>{L"+TSinkA", L"+TSinkB", L"-TSinkB", L"-TSinkA"}));
}
