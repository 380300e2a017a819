#pragma once
// Custom data that another module attaches to a modifier (hole, cut plane, cut-out, split) to
// remember why it exists. Filed with the modifier as the subclass's class name followed by the
// subclass's own record, and created again by name when read, so a subclass must be registered
// with a creation function before a drawing that holds its data is read.
#include "KvObjects18/KvObjectsExport.h"
#include "core/core.h"
#include "db/AcDbDwgFiler.h"
#include "rx/AcRxObject.h"

class KVOBJECTS18_API KvObjectModCData : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(KvObjectModCData);

  KvObjectModCData() = default;
  // The base holds nothing to copy.
  KvObjectModCData(const KvObjectModCData&) : AcRxObject() {}
  KvObjectModCData& operator=(const KvObjectModCData&) { return *this; }
  ~KvObjectModCData() override;

  // Copies other's record through a deep-clone filer. other must be of this object's class:
  // eNullObjectPointer for null, eWrongObjectType for another class, else the reader's status.
  Acad::ErrorStatus copyFrom(const AcRxObject* other) override;

  virtual Acad::ErrorStatus dwgInFieldsCData(AcDbDwgFiler* filer) = 0;
  virtual Acad::ErrorStatus dwgOutFieldsCData(AcDbDwgFiler* filer) const = 0;
  // 0 keeps the data out of copies and clones (it is still saved with the drawing).
  virtual int saveOnCopy() const;
  virtual void list() const;

  // The custom-data record of one modifier: the class name ("" when there is none or when a
  // copy leaves it out), then the subclass's record.
  static Acad::ErrorStatus auxDwgOutFields(AcDbDwgFiler* filer, const KvObjectModCData* data);
  // Reads that record into the slot (whatever it held is deleted first). A class that is not
  // registered, cannot be created or is no custom data answers 301 with the slot null; a
  // failing read of the name or of the subclass record answers that status with the slot null.
  static Acad::ErrorStatus auxDwgInFields(AcDbDwgFiler* filer, KvObjectModCData*& slot);

  // A clone of data, null for null (or when the clone fails).
  static KvObjectModCData* cloneOf(const KvObjectModCData* data);
  // 1 when data is to be purged for cls: cls null, or data's class is cls or derives from it.
  static int matchesPurge(const KvObjectModCData* data, const AcRxClass* cls);
  // A modifier's slot takes a clone of data (none for null), freeing what it held.
  static void replaceIn(KvObjectModCData*& slot, const KvObjectModCData* data);
  // Frees the slot's data when it matches cls as for matchesPurge.
  static void purgeIn(KvObjectModCData*& slot, const AcRxClass* cls);
};
