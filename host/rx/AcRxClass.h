#pragma once
// Runtime classes: registration by name in the class dictionary, parents, creation.
#include <string>

#include "rx/AcRxObject.h"

class KVRX_API AcRxClass : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(AcRxClass);

  AcRxClass(const AcRxClass&) = delete;
  AcRxClass& operator=(const AcRxClass&) = delete;
  ~AcRxClass() override;

  const ACHAR* name() const { return name_.c_str(); }
  // Null for the root class, and while the parent is not registered yet.
  AcRxClass* myParent() const { return parent_; }
  // True for the class itself and for every class it derives from.
  bool isDerivedFrom(const AcRxClass* other) const;

  // A new object through the pseudo-constructor; null without one, or when it fails.
  AcRxObject* create() const;

  // Null when the registration gave none.
  const ACHAR* dxfName() const { return hasDxfName_ ? dxfName_.c_str() : nullptr; }
  const ACHAR* appName() const { return hasAppName_ ? appName_.c_str() : nullptr; }
  int proxyFlags() const { return proxyFlags_; }
  // Answers the DWG version and sets both.
  int getClassVersion(int& dwgVer, int& maintVer) const;
  AppNameChangeFuncPtr appNameCallbackPtr() const { return appNameChange_; }

 private:
  AcRxClass() = default;
  friend struct ClassRegistryAccess;

  std::wstring name_;
  std::wstring parentName_;
  AcRxClass* parent_ = nullptr;
  int dwgVersion_ = 0;
  int maintVersion_ = 0;
  int proxyFlags_ = 0;
  AcRxObject* (*pseudoConstructor_)() = nullptr;
  std::wstring dxfName_;
  bool hasDxfName_ = false;
  std::wstring appName_;
  bool hasAppName_ = false;
  AppNameChangeFuncPtr appNameChange_ = nullptr;
};

// Registers a class in the class dictionary and links it to its parent when the parent is
// registered (else acrxBuildClassHierarchy links it later). A name that is registered already
// answers the class that has it, with a warning; nothing is duplicated.
KVRX_API AcRxClass* newAcRxClass(const ACHAR* className, const ACHAR* parentClassName,
                                 int proxyFlags = 0, AcRxObject* (*pseudoConstructor)() = nullptr,
                                 const ACHAR* dxfName = nullptr, const ACHAR* appName = nullptr);
KVRX_API AcRxClass* newAcRxClass(const ACHAR* className, const ACHAR* parentClassName, int dwgVer,
                                 int maintVer, int proxyFlags = 0,
                                 AcRxObject* (*pseudoConstructor)() = nullptr,
                                 const ACHAR* dxfName = nullptr, const ACHAR* appName = nullptr,
                                 AppNameChangeFuncPtr appNameChangeFunc = nullptr);

// Links every class whose parent was not registered when it was.
KVRX_API void acrxBuildClassHierarchy();

// Removes the class from the dictionary and frees it. Classes that still name it as their
// parent are unlinked (and relinked by name when it is registered again).
KVRX_API void deleteAcRxClass(AcRxClass* pClassObj);

// Fatal error: the message goes to the abort handler, then the process aborts.
[[noreturn]] KVRX_API void acrx_abort(const ACHAR* format, ...);

namespace kvrx {

// A new object of the named class; null when no such class or it cannot be created.
KVRX_API AcRxObject* createByName(const ACHAR* className);

// Receives acrx_abort's message. A handler may throw (tests do) to leave acrx_abort; when it
// returns, the process aborts. Null restores the default (message to stderr).
using AbortHandler = void (*)(const ACHAR* message);
KVRX_API AbortHandler setAbortHandler(AbortHandler handler);

// Where the runtime's warnings and load failures go, one line each without its end. The
// editor points it at the transcript; null restores the default (stderr).
using MessageSink = void (*)(const ACHAR* line);
KVRX_API MessageSink setMessageSink(MessageSink sink);
KVRX_API void message(const std::wstring& line);

// Told of every class registered (added true) and every class deleted, by name, as it
// happens; tests record a module's start-up and unload with it. Null: nobody is told.
using ClassSink = void (*)(bool added, const ACHAR* name);
KVRX_API ClassSink setClassSink(ClassSink sink);

}  // namespace kvrx
