// Custom data of modifiers: runtime class and the record filed by class name.
#include "types/KvObjectModCData.h"

#include <memory>

#include "db/MemoryDwgFiler.h"
#include "rx/AcRxClass.h"
#include "rx/AcRxDictionary.h"

// Lets owners keep optional custom data behind one pointer and copy, purge or file it without
// knowing the fields of its subclass. A filed record starts with the runtime class name, which the
// reader looks up to create the right object before that object reads its own fields. Owners hold
// the pointer in a slot, and the slot functions delete what they replace, so a slot must be null
// or own its object.
ACRX_NO_CONS_DEFINE_MEMBERS(KvObjectModCData, AcRxObject)

KvObjectModCData::~KvObjectModCData() = default;

int KvObjectModCData::saveOnCopy() const { return 1; }

void KvObjectModCData::list() const {}

Acad::ErrorStatus KvObjectModCData::copyFrom(const AcRxObject* other) {
  if (other == nullptr) return Acad::eNullObjectPointer;
  // Another class's record would be read as this one's.
  if (other->isA() != isA()) return Acad::eWrongObjectType;
  const KvObjectModCData* src = static_cast<const KvObjectModCData*>(other);
  std::unique_ptr<AcDbDwgFiler> filer(acdbCreateMemoryFiler(AcDb::kDeepCloneFiler));
  if (filer == nullptr) return Acad::eOutOfMemory;
  Acad::ErrorStatus es = src->dwgOutFieldsCData(filer.get());
  if (es != Acad::eOk) return es;
  // Writing left the position at the end, so reading has to start again from 0.
  filer->seek(0, AcDb::kSeekFromStart);
  return dwgInFieldsCData(filer.get());
}

KvObjectModCData* KvObjectModCData::cloneOf(const KvObjectModCData* data) {
  if (data == nullptr) return nullptr;
  AcRxObject* copy = data->clone();
  KvObjectModCData* cdata = KvObjectModCData::cast(copy);
  if (cdata == nullptr) delete copy;
  return cdata;
}

int KvObjectModCData::matchesPurge(const KvObjectModCData* data, const AcRxClass* cls) {
  if (data == nullptr) return 0;
  return cls == nullptr || data->isKindOf(cls) ? 1 : 0;
}

void KvObjectModCData::replaceIn(KvObjectModCData*& slot, const KvObjectModCData* data) {
  // Cloning comes before the delete because data may be the very object the slot holds.
  KvObjectModCData* copy = cloneOf(data);
  delete slot;
  slot = copy;
}

void KvObjectModCData::purgeIn(KvObjectModCData*& slot, const AcRxClass* cls) {
  if (!matchesPurge(slot, cls)) return;
  delete slot;
  slot = nullptr;
}

Acad::ErrorStatus KvObjectModCData::auxDwgOutFields(AcDbDwgFiler* filer,
                                                    const KvObjectModCData* data) {
  if (data != nullptr) {
    const AcDb::FilerType type = filer->filerType();
    // Data that declines copying is left out for these three filer types only; other filers still
    // receive it.
    if ((type == AcDb::kCopyFiler || type == AcDb::kDeepCloneFiler ||
         type == AcDb::kWblockCloneFiler) &&
        data->saveOnCopy() == 0)
      data = nullptr;
  }
  if (data == nullptr) {
    filer->writeString(L"");
    return filer->filerStatus();
  }
  filer->writeString(data->isA()->name());
  data->dwgOutFieldsCData(filer);
  return filer->filerStatus();
}

Acad::ErrorStatus KvObjectModCData::auxDwgInFields(AcDbDwgFiler* filer, KvObjectModCData*& slot) {
  delete slot;
  slot = nullptr;
  ACHAR* name = nullptr;
  if (filer->readString(&name) != Acad::eOk || name == nullptr) {
    delete[] name;
    return Acad::eNotApplicable;
  }
  Acad::ErrorStatus result = Acad::eOk;
  if (name[0] != L'\0') {
    // A class that is not registered, or that cannot create an object, ends as eMakeMeProxy with
    // the slot null.
    AcRxClass* cls = AcRxClass::cast(acrxClassDictionary->at(name));
    // The subclass's record cannot be skipped without its reader: the caller stops here.
    AcRxObject* object = cls != nullptr ? cls->create() : nullptr;
    KvObjectModCData* data = KvObjectModCData::cast(object);
    if (data == nullptr) {
      delete object;
      result = Acad::eMakeMeProxy;
    } else {
      result = data->dwgInFieldsCData(filer);
      // A subclass may report eOk although the filer failed, so both results must be good before
      // the slot takes the object.
      if (result == Acad::eOk) result = filer->filerStatus();
      if (result == Acad::eOk)
        slot = data;
      else
        delete data;
    }
  }
  delete[] name;
  return result;
}
