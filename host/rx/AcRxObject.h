#pragma once
// The root of the runtime classes, and the macros that give a class its runtime identity.
#include <new>

#include "rx/AcRx.h"

class AcRxClass;
class AcRxObject;

// Called when a class's application name must change for an older save version.
typedef void (*AppNameChangeFuncPtr)(const AcRxClass* classObj, ACHAR*& newAppName, int saveVer);

namespace kvrx {
// The registered class of that name, kept in *slot; null while no class has the name. A slot
// bound here or by registerClass is cleared when its class is deleted.
KVRX_API AcRxClass* lookupClass(AcRxClass** slot, const ACHAR* className);
// The registration done by a class's rxInit: nothing when *slot is already the registered
// class of that name, the fatal "Class mismatch" when another class holds the name, else a
// new registration kept in *slot.
KVRX_API void registerClass(AcRxClass** slot, const ACHAR* className, const ACHAR* parentName,
                            int dwgVersion, int maintVersion, int proxyFlags,
                            AcRxObject* (*pseudoConstructor)(), const ACHAR* dxfName,
                            const ACHAR* appName, AppNameChangeFuncPtr appNameChange);
}  // namespace kvrx

#define KVRX_WIDEN2(text) L##text
#define KVRX_WIDEN(text) KVRX_WIDEN2(text)
#define KVRX_WSTR(token) KVRX_WIDEN(#token)

// In a class body: desc, cast, isA, rxInit and the class pointer gpDesc.
#define ACRX_DECLARE_MEMBERS(CLASS_NAME)                                         \
 public:                                                                         \
  static AcRxClass* gpDesc;                                                      \
  static AcRxClass* desc();                                                      \
  static CLASS_NAME* cast(const AcRxObject* inPtr) {                             \
    return (inPtr == nullptr || !inPtr->isKindOf(CLASS_NAME::desc()))            \
               ? nullptr                                                         \
               : const_cast<CLASS_NAME*>(static_cast<const CLASS_NAME*>(inPtr)); \
  }                                                                              \
  virtual AcRxClass* isA() const;                                                \
  static void rxInit();                                                          \
  static void rxInit(AppNameChangeFuncPtr appNameChangeFunc)

// gpDesc, desc (looked up by name while unset) and isA; rxInit is left to the class.
#define ACRX_DEFINE_MEMBERS(CLASS_NAME)                                           \
  AcRxClass* CLASS_NAME::gpDesc = nullptr;                                        \
  AcRxClass* CLASS_NAME::desc() {                                                 \
    return CLASS_NAME::gpDesc != nullptr                                          \
               ? CLASS_NAME::gpDesc                                               \
               : ::kvrx::lookupClass(&CLASS_NAME::gpDesc, KVRX_WSTR(CLASS_NAME)); \
  }                                                                               \
  AcRxClass* CLASS_NAME::isA() const { return CLASS_NAME::desc(); }

#define KVRX_DEFINE_RXINIT(CLASS_NAME, PARENT_CLASS, DWG_VER, MAINT_VER, PROXY_FLAGS, CONS,    \
                           DXF_NAME, APP_NAME)                                                 \
  void CLASS_NAME::rxInit() { CLASS_NAME::rxInit(nullptr); }                                   \
  void CLASS_NAME::rxInit(AppNameChangeFuncPtr appNameChangeFunc) {                            \
    ::kvrx::registerClass(&CLASS_NAME::gpDesc, KVRX_WSTR(CLASS_NAME), KVRX_WSTR(PARENT_CLASS), \
                          DWG_VER, MAINT_VER, PROXY_FLAGS, CONS, DXF_NAME, APP_NAME,           \
                          appNameChangeFunc);                                                  \
  }

// An abstract class: no pseudo-constructor.
#define ACRX_NO_CONS_DEFINE_MEMBERS(CLASS_NAME, PARENT_CLASS) \
  ACRX_DEFINE_MEMBERS(CLASS_NAME)                             \
  KVRX_DEFINE_RXINIT(CLASS_NAME, PARENT_CLASS, 0, 0, 0, nullptr, nullptr, nullptr)

// The pseudo-constructor answers null when memory runs out.
#define KVRX_DEFINE_PSEUDO_CONSTRUCTOR(CLASS_NAME) \
  static AcRxObject* kvrxMake##CLASS_NAME() { return new (std::nothrow) CLASS_NAME(); }

#define ACRX_CONS_DEFINE_MEMBERS(CLASS_NAME, PARENT_CLASS, VERNO) \
  ACRX_DEFINE_MEMBERS(CLASS_NAME)                                 \
  KVRX_DEFINE_PSEUDO_CONSTRUCTOR(CLASS_NAME)                      \
  KVRX_DEFINE_RXINIT(CLASS_NAME, PARENT_CLASS, VERNO, 0, 0, &kvrxMake##CLASS_NAME, nullptr, nullptr)

// DXF_NAME and APP are written as bare names: KV_THING, KvThingApp.
#define ACRX_DXF_DEFINE_MEMBERS(CLASS_NAME, PARENT_CLASS, DWG_VERSION, MAINTENANCE_VERSION,   \
                                PROXY_FLAGS, DXF_NAME, APP)                                   \
  ACRX_DEFINE_MEMBERS(CLASS_NAME)                                                             \
  KVRX_DEFINE_PSEUDO_CONSTRUCTOR(CLASS_NAME)                                                  \
  KVRX_DEFINE_RXINIT(CLASS_NAME, PARENT_CLASS, DWG_VERSION, MAINTENANCE_VERSION, PROXY_FLAGS, \
                     &kvrxMake##CLASS_NAME, KVRX_WSTR(DXF_NAME), KVRX_WSTR(APP))

class KVRX_API AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(AcRxObject);

  AcRxObject() = default;
  AcRxObject(const AcRxObject&) = default;
  AcRxObject& operator=(const AcRxObject&) = default;
  virtual ~AcRxObject();

  // True when this object's class is aClass or derives from it; false for a null class.
  bool isKindOf(const AcRxClass* aClass) const;

  // A new object of the same class (its pseudo-constructor) given this one's contents through
  // copyFrom; null when the class cannot be created or copyFrom fails.
  virtual AcRxObject* clone() const;
  virtual Acad::ErrorStatus copyFrom(const AcRxObject* other);
  // By default an object equals only itself and has no order.
  virtual bool isEqualTo(const AcRxObject* other) const;
  virtual AcRx::Ordering comparedTo(const AcRxObject* other) const;
};
