/*
 * Fills in the parts of a filer that can be built from its other typed calls. Addresses travel as
 * 64-bit integers and characters as 8-bit integers, so reading and writing must stay mirror
 * images. A null destination sets the filer's own status as well as the returned one. The
 * remaining methods are plain defaults: current version, and no reference handling.
 */
#include "db/AcDbDwgFiler.h"

namespace {

// A null destination is the caller's fault; the filer stops as for any failed read.
Acad::ErrorStatus refuse(AcDbDwgFiler& filer) {
  filer.setFilerStatus(Acad::eInvalidInput);
  return Acad::eInvalidInput;
}

}  // namespace

AcDbDwgFiler::~AcDbDwgFiler() = default;

Acad::ErrorStatus AcDbDwgFiler::dwgVersion(AcDb::AcDbDwgVersion& version,
                                           AcDb::MaintenanceReleaseVersion& maintenance) const {
  version = AcDb::kDHL_CURRENT;
  maintenance = AcDb::kMReleaseCurrent;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDwgFiler::readAddress(void** value) {
  if (!value) return refuse(*this);
  Adesk::UInt64 bits = 0;
  const Acad::ErrorStatus es = readUInt64(&bits);
  // The caller's pointer is written only after a good read, so a failed one leaves its old value
  // in place.
  if (es == Acad::eOk) *value = reinterpret_cast<void*>(static_cast<Adesk::UIntPtr>(bits));
  return es;
}

Acad::ErrorStatus AcDbDwgFiler::writeAddress(const void* value) {
  return writeUInt64(static_cast<Adesk::UInt64>(reinterpret_cast<Adesk::UIntPtr>(value)));
}

Acad::ErrorStatus AcDbDwgFiler::readChar(char* value) {
  if (!value) return refuse(*this);
  Adesk::Int8 byte = 0;
  const Acad::ErrorStatus es = readInt8(&byte);
  if (es == Acad::eOk) *value = static_cast<char>(byte);
  return es;
}

Acad::ErrorStatus AcDbDwgFiler::writeChar(char value) {
  return writeInt8(static_cast<Adesk::Int8>(value));
}

Acad::ErrorStatus AcDbDwgFiler::addReferences(AcDbIdRefQueue&) { return Acad::eOk; }

bool AcDbDwgFiler::usesReferences() const { return false; }

AcDb::AcDbDwgVersion AcDbDwgFiler::extendedDwgMaxVersion() const { return m_extendedMaxVersion; }

void AcDbDwgFiler::setExtendedDwgMaxVersion(AcDb::AcDbDwgVersion version) {
  m_extendedMaxVersion = version;
}
