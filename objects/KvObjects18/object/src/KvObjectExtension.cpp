// The base of member extensions: link to the member, id, open-state checks and the record.
#include "object/KvObjectExtension.h"

#include <memory>

#include "db/MemoryDwgFiler.h"
#include "object/KvObject.h"

ACRX_DEFINE_MEMBERS(KvObjectExtension)
KVRX_DEFINE_PSEUDO_CONSTRUCTOR(KvObjectExtension)
KVRX_DEFINE_RXINIT(KvObjectExtension, AcRxObject, 0, 0, 0, &kvrxMakeKvObjectExtension, nullptr,
                   nullptr)

namespace {
const Adesk::UInt32 kExtensionRecordVersion = 1;
}

// Id 0 and a null link mean that the extension is not attached yet; addKvObjectExtension fills in
// both.
KvObjectExtension::KvObjectExtension() : m_curExtendedObj(nullptr), m_extensionId(0) {}

// Copies the link and id as they are. The copy is not in that member's array, so whoever attaches
// it elsewhere must set both again, as copyObjectPart does.
KvObjectExtension::KvObjectExtension(const KvObjectExtension& other)
    : AcRxObject(other),
      m_curExtendedObj(other.m_curExtendedObj),
      m_extensionId(other.m_extensionId) {}

KvObjectExtension& KvObjectExtension::operator=(const KvObjectExtension& other) {
  m_curExtendedObj = other.m_curExtendedObj;
  m_extensionId = other.m_extensionId;
  return *this;
}

KvObjectExtension::~KvObjectExtension() = default;

Acad::ErrorStatus KvObjectExtension::copyFrom(const AcRxObject* other) {
  const KvObjectExtension* src = KvObjectExtension::cast(other);
  // A null, an object of another class and the extension itself all count as nothing to copy, and
  // the result is eOk.
  if (src == nullptr || src == this) return Acad::eOk;
  // Reading the record overwrites the id with that of src. Saved here and restored at the end, it
  // keeps ids distinct within the member: copying from extension 7 into extension 2 leaves it as
  // 2.
  const Adesk::UInt32 ownId = m_extensionId;
  std::unique_ptr<AcDbDwgFiler> filer(acdbCreateMemoryFiler(AcDb::kDeepCloneFiler));
  if (filer == nullptr) return Acad::eOutOfMemory;
  src->dwgOutFieldsExtension(filer.get());
  // Writing leaves the filer at its end, so it must be rewound before it is read.
  filer->seek(0, AcDb::kSeekFromStart);
  dwgInFieldsExtension(filer.get());
  m_extensionId = ownId;
  return Acad::eOk;
}

Acad::ErrorStatus KvObjectExtension::getExtensionGripPoints(AcGePoint3dArray&, AcGeIntArray&,
                                                            AcGeIntArray&) const {
  return Acad::eNotImplementedYet;
}

Acad::ErrorStatus KvObjectExtension::moveExtensionGripPointsAt(const AcGeIntArray&,
                                                               const AcGeVector3d&, int) {
  return Acad::eNotImplementedYet;
}

// The base draws nothing and leaves the marker alone, so the numbering goes on as if it were
// absent.
int KvObjectExtension::extensionWorldDraw(int&, AcGiWorldDraw*) { return 1; }

Acad::ErrorStatus KvObjectExtension::dwgInFieldsExtension(AcDbDwgFiler* filer) {
  if (filer == nullptr) return Acad::eInvalidInput;
  Adesk::UInt32 version = 0;
  Acad::ErrorStatus es = filer->readUInt32(&version);
  if (es != Acad::eOk) return es;
  // A record from a later version is refused before its fields are read, as their layout is not
  // known here. Version 0 carries no id and leaves the present one.
  if (version > kExtensionRecordVersion) return Acad::eNotApplicable;
  if (version == 0) return Acad::eOk;
  Adesk::UInt32 id = 0;
  es = filer->readUInt32(&id);
  if (es != Acad::eOk) return es;
  // Assigned only after a good read, so a failed one keeps the old id.
  m_extensionId = id;
  return Acad::eOk;
}

Acad::ErrorStatus KvObjectExtension::dwgOutFieldsExtension(AcDbDwgFiler* filer) const {
  if (filer == nullptr) return Acad::eInvalidInput;
  // The version goes first because the reader decides by it what follows. A change of layout needs
  // a higher version number and a matching branch in dwgInFieldsExtension.
  filer->writeUInt32(kExtensionRecordVersion);
  filer->writeUInt32(m_extensionId);
  return Acad::eOk;
}

void KvObjectExtension::assertWriteEnabled(int autoUndo, int recordModified) {
  // An extension has no open state of its own, so it uses the member's. The AcDbObject version is
  // named explicitly, which bypasses overrides in KvObject. While unattached, the extension can be
  // changed freely.
  if (m_curExtendedObj != nullptr)
    m_curExtendedObj->AcDbObject::assertWriteEnabled(autoUndo, recordModified);
}

void KvObjectExtension::assertReadEnabled() const {
  if (m_curExtendedObj != nullptr) m_curExtendedObj->AcDbObject::assertReadEnabled();
}
