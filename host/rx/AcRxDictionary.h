#pragma once
// Named object dictionaries, the system registry that holds them, and services.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "rx/AcRxObject.h"

#define ACRX_CLASS_DICTIONARY L"ClassDictionary"
#define ACRX_SERVICE_DICTIONARY L"ServiceDictionary"
#define ACRX_DYNAMIC_LINKER L"DynamicLinker"
#define ACAD_EDITOR_OBJ L"AcEditor"

class AcRxDictionaryIterator;

// Keys are compared exactly (case matters), as class names are. The dictionary does not own
// its entries: whoever puts an object in takes it out and frees it.
class KVRX_API AcRxDictionary : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(AcRxDictionary);

  AcRxObject* at(const ACHAR* key) const;
  // Answers the object the key had before (null when none); a null key stores nothing.
  AcRxObject* atPut(const ACHAR* key, AcRxObject* object);
  // Answers the removed object, or null.
  AcRxObject* remove(const ACHAR* key);
  bool has(const ACHAR* key) const;
  Adesk::UInt32 numEntries() const;
  // Over the entries present now, by key; the caller deletes it.
  AcRxDictionaryIterator* newIterator(AcRx::DictIterType type = AcRx::kDictSorted) const;

 private:
  std::map<std::wstring, AcRxObject*> entries_;
};

class KVRX_API AcRxDictionaryIterator {
 public:
  explicit AcRxDictionaryIterator(std::vector<std::pair<std::wstring, AcRxObject*>> entries);
  bool done() const { return pos_ >= entries_.size(); }
  bool next();
  const ACHAR* key() const;
  AcRxObject* object() const;

 private:
  std::vector<std::pair<std::wstring, AcRxObject*>> entries_;
  std::size_t pos_ = 0;
};

// A named service: an object other modules find by name and hang their work on.
class KVRX_API AcRxService : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(AcRxService);

  AcRxObject* object() const { return object_; }
  // Answers the object held before.
  AcRxObject* setObject(AcRxObject* object);

 private:
  AcRxObject* object_ = nullptr;
};

// The system registry: "ClassDictionary", "ServiceDictionary", "DynamicLinker", "AcEditor"
// and the services the host areas add.
KVRX_API AcRxDictionary* acrxSysRegistry();

namespace kvrx {
KVRX_API AcRxDictionary* classDictionary();
KVRX_API AcRxDictionary* serviceDictionary();
// Puts a host object in both the system registry and the service dictionary, since modules
// look services up in either.
KVRX_API void registerHostService(const ACHAR* name, AcRxObject* object);
}  // namespace kvrx

#define acrxClassDictionary (::kvrx::classDictionary())
#define acrxServiceDictionary (::kvrx::serviceDictionary())
