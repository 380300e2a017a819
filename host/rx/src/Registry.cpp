/*
 * Keeps the one registry of the process: the runtime classes, the services, the system dictionary
 * and the dynamic linker, built at first use. A class's rxInit comes through registerClass to
 * addClass, which enters the class by name and links it to its parent; isKindOf, clone and
 * createByName depend on those entries and links. The gpDesc variables that hold a class pointer
 * are remembered as slots, so that deleting a class can clear them and unloading a module can drop
 * those in its image. Messages, fatal errors and class changes can be passed to handlers set by
 * the host.
 */
#include "Registry.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "win/Codepage.h"
#include "win/Crt.h"

using kvrx::detail::Registry;

// The one door to AcRxClass's private state.
struct ClassRegistryAccess {
  // Leaves parent_ alone; linkParent sets it once the parent is registered.
  static AcRxClass* make(const ACHAR* name, const ACHAR* parentName, int dwgVer, int maintVer,
                         int proxyFlags, AcRxObject* (*cons)(), const ACHAR* dxfName,
                         const ACHAR* appName, AppNameChangeFuncPtr appNameChange) {
    AcRxClass* cls = new AcRxClass();
    cls->name_ = name;
    cls->parentName_ = parentName ? parentName : L"";
    cls->dwgVersion_ = dwgVer;
    cls->maintVersion_ = maintVer;
    cls->proxyFlags_ = proxyFlags;
    cls->pseudoConstructor_ = cons;
    // Keeps "no DXF name" apart from an empty one, which dxfName_ alone cannot do. hasAppName_
    // does the same for the application name.
    cls->hasDxfName_ = dxfName != nullptr;
    cls->dxfName_ = dxfName ? dxfName : L"";
    cls->hasAppName_ = appName != nullptr;
    cls->appName_ = appName ? appName : L"";
    cls->appNameChange_ = appNameChange;
    return cls;
  }
  static const std::wstring& parentName(const AcRxClass* cls) { return cls->parentName_; }
  static void setParent(AcRxClass* cls, AcRxClass* parent) { cls->parent_ = parent; }
};

namespace {
kvrx::ClassSink gClassSink = nullptr;

// Only compares addresses, so it may be given a pointer to a class already deleted.
bool isLive(const Registry& r, const AcRxClass* cls) {
  return std::find(r.live.begin(), r.live.end(), cls) != r.live.end();
}

// Links cls to its parent by name when the parent is registered and the link makes no cycle.
bool linkParent(Registry& r, AcRxClass* cls) {
  const std::wstring& parentName = ClassRegistryAccess::parentName(cls);
  if (parentName.empty()) return true;
  AcRxClass* parent = static_cast<AcRxClass*>(r.classes.at(parentName.c_str()));
  // Not an error yet: addClass tries again when a class of that name arrives.
  if (!parent) return false;
  // Say A names B as its parent and is registered first, then B names A. B is linked to A, and the
  // later attempt to link A to B is refused here. A class naming itself is refused too. The walk
  // in isDerivedFrom would not end without this test.
  if (parent->isDerivedFrom(cls)) {
    kvrx::message(L"Class \"" + std::wstring(cls->name()) + L"\" cannot derive from \"" +
                  parentName + L"\", which derives from it.");
    return false;
  }
  ClassRegistryAccess::setParent(cls, parent);
  return true;
}

AcRxClass* addClass(Registry& r, const ACHAR* name, const ACHAR* parentName, int dwgVer,
                    int maintVer, int proxyFlags, AcRxObject* (*cons)(), const ACHAR* dxfName,
                    const ACHAR* appName, AppNameChangeFuncPtr appNameChange) {
  if (!name || !*name) {
    kvrx::message(L"A class without a name cannot be registered.");
    return nullptr;
  }
  // The first registration wins. The caller gets the existing class, and its own arguments are
  // dropped.
  if (AcRxObject* existing = r.classes.at(name)) {
    kvrx::message(L"Class \"" + std::wstring(name) +
                  L"\" is registered already; the registered class is kept.");
    return static_cast<AcRxClass*>(existing);
  }
  AcRxClass* cls = ClassRegistryAccess::make(name, parentName, dwgVer, maintVer, proxyFlags, cons,
                                             dxfName, appName, appNameChange);
  r.classes.atPut(name, cls);
  r.live.push_back(cls);
  // Told before the linking, so the sink cannot count on the parent being set.
  if (gClassSink) gClassSink(true, cls->name());
  // The result is ignored because a parent may properly come later; acrxBuildClassHierarchy
  // reports those still missing.
  linkParent(r, cls);
  // A child registered before this class finds its parent now.
  for (AcRxClass* other : r.live)
    if (other != cls && !other->myParent() && ClassRegistryAccess::parentName(other) == name)
      linkParent(r, other);
  return cls;
}

// Works on r throughout. The static in registry() is still being initialised while this runs, so
// nothing called from here may call registry().
Registry* makeRegistry() {
  Registry* r = new Registry();
  // Comes first, so that the classes below find their parent at once.
  addClass(*r, L"AcRxObject", nullptr, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
  for (const ACHAR* name : {L"AcRxClass", L"AcRxDictionary", L"AcRxService", L"AcRxDynamicLinker"})
    addClass(*r, name, L"AcRxObject", 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
  r->linker = new AcRxDynamicLinker();
  r->sys.atPut(ACRX_CLASS_DICTIONARY, &r->classes);
  r->sys.atPut(ACRX_SERVICE_DICTIONARY, &r->services);
  // The linker and the editor can be found in both dictionaries, under the same keys.
  for (AcRxDictionary* d : {&r->sys, &r->services}) {
    d->atPut(ACRX_DYNAMIC_LINKER, r->linker);
    d->atPut(ACAD_EDITOR_OBJ, &r->editor);
  }
  return r;
}

void defaultSink(const ACHAR* line) {
  // A null line prints as an empty one.
  std::string text = kvwin::toUtf8(line ? line : L"") + "\n";
  fputs(text.c_str(), stderr);
  fflush(stderr);
}

kvrx::MessageSink gSink = nullptr;
kvrx::AbortHandler gAbortHandler = nullptr;

}  // namespace

namespace kvrx::detail {

// Built on the first call, so static initialisers can use it in whatever order they run. It is
// held by a pointer and not deleted, so it also outlasts static destructors, including those of
// modules.
Registry& registry() {
  static Registry* r = makeRegistry();
  return *r;
}

// A slot may be a variable in a module's own data. If it were kept after the unmapping,
// deleteAcRxClass would write null into memory that is gone. It must therefore run before dlclose,
// while dladdr can still place the address. The classes themselves stay registered.
void dropSlotsIn(const void* imageBase) {
  Registry& r = registry();
  for (auto it = r.slots.begin(); it != r.slots.end();) {
    Dl_info info{};
    if (dladdr(it->second, &info) && info.dli_fbase == imageBase)
      it = r.slots.erase(it);
    else
      ++it;
  }
}

}  // namespace kvrx::detail

namespace {

// A class may have several slots, but each is stored once for it, however often it is looked up. A
// null class binds nothing.
void bindSlot(Registry& r, AcRxClass* cls, AcRxClass** slot) {
  if (!cls || !slot) return;
  auto range = r.slots.equal_range(cls);
  for (auto it = range.first; it != range.second; ++it)
    if (it->second == slot) return;
  r.slots.emplace(cls, slot);
}

}  // namespace

// ---- AcRxObject ------------------------------------------------------------------------

ACRX_DEFINE_MEMBERS(AcRxObject)
void AcRxObject::rxInit() { kvrx::detail::registry(); }
// AcRxObject is registered by makeRegistry, so building the registry is all there is to do, and
// the callback is not used. gpDesc is filled by the first desc().
void AcRxObject::rxInit(AppNameChangeFuncPtr) { kvrx::detail::registry(); }

AcRxObject::~AcRxObject() = default;

// Also false when the object's own class is not registered, since isA then gives null.
bool AcRxObject::isKindOf(const AcRxClass* aClass) const {
  const AcRxClass* mine = isA();
  return aClass && mine && mine->isDerivedFrom(aClass);
}

AcRxObject* AcRxObject::clone() const {
  const AcRxClass* cls = isA();
  AcRxObject* copy = cls ? cls->create() : nullptr;
  if (copy && copy->copyFrom(this) != Acad::eOk) {
    delete copy;
    copy = nullptr;
  }
  return copy;
}

// A class that does not override this cannot be cloned: clone makes the new object, gets this
// answer and deletes it again.
Acad::ErrorStatus AcRxObject::copyFrom(const AcRxObject*) { return Acad::eNotApplicable; }

bool AcRxObject::isEqualTo(const AcRxObject* other) const { return other == this; }

AcRx::Ordering AcRxObject::comparedTo(const AcRxObject*) const { return AcRx::kNotOrderable; }

// ---- AcRxClass -------------------------------------------------------------------------

ACRX_NO_CONS_DEFINE_MEMBERS(AcRxClass, AcRxObject)

AcRxClass::~AcRxClass() = default;

// A class counts as derived from itself: with B deriving from A, B answers true for both B and A,
// and A only for A.
bool AcRxClass::isDerivedFrom(const AcRxClass* other) const {
  if (!other) return false;
  // Links are only made without cycles, so the walk ends.
  for (const AcRxClass* c = this; c; c = c->parent_)
    if (c == other) return true;
  return false;
}

AcRxObject* AcRxClass::create() const {
  if (!pseudoConstructor_) return nullptr;
  // A constructor that throws counts as a failed creation, so callers have only null to test for.
  try {
    return pseudoConstructor_();
  } catch (...) {
    return nullptr;
  }
}

int AcRxClass::getClassVersion(int& dwgVer, int& maintVer) const {
  dwgVer = dwgVersion_;
  maintVer = maintVersion_;
  return dwgVersion_;
}

AcRxClass* newAcRxClass(const ACHAR* className, const ACHAR* parentClassName, int proxyFlags,
                        AcRxObject* (*pseudoConstructor)(), const ACHAR* dxfName,
                        const ACHAR* appName) {
  return addClass(kvrx::detail::registry(), className, parentClassName, 0, 0, proxyFlags,
                  pseudoConstructor, dxfName, appName, nullptr);
}

AcRxClass* newAcRxClass(const ACHAR* className, const ACHAR* parentClassName, int dwgVer,
                        int maintVer, int proxyFlags, AcRxObject* (*pseudoConstructor)(),
                        const ACHAR* dxfName, const ACHAR* appName,
                        AppNameChangeFuncPtr appNameChangeFunc) {
  return addClass(kvrx::detail::registry(), className, parentClassName, dwgVer, maintVer,
                  proxyFlags, pseudoConstructor, dxfName, appName, appNameChangeFunc);
}

void acrxBuildClassHierarchy() {
  Registry& r = kvrx::detail::registry();
  for (AcRxClass* cls : r.live) {
    if (cls->myParent() || ClassRegistryAccess::parentName(cls).empty()) continue;
    // linkParent fails for a missing parent and for a cycle. It reports the cycle itself, so the
    // second lookup limits this message to the missing parent.
    if (!linkParent(r, cls) && !r.classes.at(ClassRegistryAccess::parentName(cls).c_str()))
      kvrx::message(L"Class \"" + std::wstring(cls->name()) + L"\": its parent class \"" +
                    ClassRegistryAccess::parentName(cls) + L"\" is not registered.");
  }
}

void deleteAcRxClass(AcRxClass* pClassObj) {
  if (!pClassObj) return;
  Registry& r = kvrx::detail::registry();
  // Makes a second deletion of the same class harmless, as the pointer is looked for but not read.
  if (!isLive(r, pClassObj)) {
    kvrx::message(L"deleteAcRxClass: not a registered class.");
    return;
  }
  // Told first, while the name can still be read.
  if (gClassSink) gClassSink(false, pClassObj->name());
  // The entry goes only if it still leads to this class; another object put under the name stays.
  if (r.classes.at(pClassObj->name()) == pClassObj) r.classes.remove(pClassObj->name());
  r.live.erase(std::find(r.live.begin(), r.live.end(), pClassObj));
  // The children keep their parent's name, so registering the parent again links them anew through
  // addClass.
  for (AcRxClass* other : r.live)
    if (other->myParent() == pClassObj) ClassRegistryAccess::setParent(other, nullptr);
  auto range = r.slots.equal_range(pClassObj);
  // The next desc() then looks the class up by name and does not return a freed pointer.
  for (auto it = range.first; it != range.second; ++it) *it->second = nullptr;
  r.slots.erase(range.first, range.second);
  delete pClassObj;
}

void acrx_abort(const ACHAR* format, ...) {
  std::wstring text;
  if (format) {
    va_list args;
    va_start(args, format);
    text = kvwin::vformatW(format, args);
    va_end(args);
  }
  // A handler that returns does not prevent the end: the text still goes to stderr, past any sink
  // set by setMessageSink, and the process aborts.
  if (gAbortHandler) gAbortHandler(text.c_str());
  defaultSink((L"Fatal error: " + text).c_str());
  std::abort();
}

namespace kvrx {

AcRxClass* lookupClass(AcRxClass** slot, const ACHAR* className) {
  Registry& r = detail::registry();
  // Not AcRxClass::cast: that needs AcRxClass::desc, which comes here while its gpDesc is unset,
  // and the two would call each other without end.
  AcRxClass* cls = className ? static_cast<AcRxClass*>(r.classes.at(className)) : nullptr;
  // An unknown name leaves null in the slot, so desc() asks again at the next call and finds a
  // class registered in the meantime.
  if (slot) {
    *slot = cls;
    bindSlot(r, cls, slot);
  }
  return cls;
}

void registerClass(AcRxClass** slot, const ACHAR* className, const ACHAR* parentName,
                   int dwgVersion, int maintVersion, int proxyFlags,
                   AcRxObject* (*pseudoConstructor)(), const ACHAR* dxfName, const ACHAR* appName,
                   AppNameChangeFuncPtr appNameChange) {
  Registry& r = detail::registry();
  if (slot && *slot) {
    // The same class under the name means rxInit has run before, and nothing is done. If the name
    // is no longer registered, the code goes on and the slot gets a new class.
    if (AcRxObject* registered = className ? r.classes.at(className) : nullptr) {
      if (registered == *slot) return;
      acrx_abort(L"Class mismatch");
    }
  }
  // With an empty slot and a name already taken, this gives back the existing class, and the slot
  // is bound to that one.
  AcRxClass* cls = addClass(r, className, parentName, dwgVersion, maintVersion, proxyFlags,
                            pseudoConstructor, dxfName, appName, appNameChange);
  if (slot) {
    *slot = cls;
    bindSlot(r, cls, slot);
  }
}

AcRxObject* createByName(const ACHAR* className) {
  if (!className) return nullptr;
  AcRxObject* entry = detail::registry().classes.at(className);
  // cast passes null through, so an unknown name needs no test of its own, and it rejects an entry
  // that is not a class.
  AcRxClass* cls = AcRxClass::cast(entry);
  return cls ? cls->create() : nullptr;
}

AbortHandler setAbortHandler(AbortHandler handler) {
  AbortHandler old = gAbortHandler;
  gAbortHandler = handler;
  return old;
}

// Null brings back defaultSink. The old sink is returned so that a caller can restore it
// afterwards.
MessageSink setMessageSink(MessageSink sink) {
  MessageSink old = gSink;
  gSink = sink;
  return old;
}

// The sink gets true for a class added and false for one about to be deleted. Classes registered
// before it was set are not reported.
ClassSink setClassSink(ClassSink sink) {
  ClassSink old = gClassSink;
  gClassSink = sink;
  return old;
}

void message(const std::wstring& line) { (gSink ? gSink : defaultSink)(line.c_str()); }

AcRxDictionary* classDictionary() { return &detail::registry().classes; }
AcRxDictionary* serviceDictionary() { return &detail::registry().services; }

// An object already under the name is replaced in both dictionaries but not deleted.
void registerHostService(const ACHAR* name, AcRxObject* object) {
  if (!name) return;
  Registry& r = detail::registry();
  r.sys.atPut(name, object);
  r.services.atPut(name, object);
}

AcRxDynamicLinker* dynamicLinker() { return detail::registry().linker; }

}  // namespace kvrx

AcRxDictionary* acrxSysRegistry() { return &kvrx::detail::registry().sys; }

// ---- Dictionaries and services ---------------------------------------------------------

ACRX_NO_CONS_DEFINE_MEMBERS(AcRxDictionary, AcRxObject)

AcRxObject* AcRxDictionary::at(const ACHAR* key) const {
  if (!key) return nullptr;
  auto it = entries_.find(key);
  return it == entries_.end() ? nullptr : it->second;
}

AcRxObject* AcRxDictionary::atPut(const ACHAR* key, AcRxObject* object) {
  if (!key) return nullptr;
  // A new key starts as null here, so a null result means either a new key or one that held null.
  AcRxObject*& entry = entries_[key];
  AcRxObject* old = entry;
  entry = object;
  return old;
}

// Gives the object back without deleting it.
AcRxObject* AcRxDictionary::remove(const ACHAR* key) {
  if (!key) return nullptr;
  auto it = entries_.find(key);
  if (it == entries_.end()) return nullptr;
  AcRxObject* old = it->second;
  entries_.erase(it);
  return old;
}

// A key stored with a null object counts as present, although at() answers null for it.
bool AcRxDictionary::has(const ACHAR* key) const { return key && entries_.count(key) != 0; }

Adesk::UInt32 AcRxDictionary::numEntries() const {
  return static_cast<Adesk::UInt32>(entries_.size());
}

AcRxDictionaryIterator* AcRxDictionary::newIterator(AcRx::DictIterType) const {
  // The iterator gets its own copy of the entries, so later changes to the dictionary neither
  // disturb it nor show in it. The objects are not copied. The caller deletes the iterator.
  return new AcRxDictionaryIterator({entries_.begin(), entries_.end()});
}

AcRxDictionaryIterator::AcRxDictionaryIterator(
    std::vector<std::pair<std::wstring, AcRxObject*>> entries)
    : entries_(std::move(entries)) {}

bool AcRxDictionaryIterator::next() {
  // Stops at the size, so further calls at the end change nothing.
  if (pos_ < entries_.size()) ++pos_;
  return !done();
}

const ACHAR* AcRxDictionaryIterator::key() const {
  // Points into the iterator's own copy and is valid no longer than the iterator.
  return done() ? nullptr : entries_[pos_].first.c_str();
}

AcRxObject* AcRxDictionaryIterator::object() const {
  return done() ? nullptr : entries_[pos_].second;
}

ACRX_NO_CONS_DEFINE_MEMBERS(AcRxService, AcRxObject)

AcRxObject* AcRxService::setObject(AcRxObject* object) {
  AcRxObject* old = object_;
  object_ = object;
  return old;
}
