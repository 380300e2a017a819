#pragma once
// The binary filer an object's dwgOutFields and dwgInFields talk to. The host's own filers
// serve the drawing file, copies, deep and wblock clones and undo; a module may implement
// the interface itself to file an object's fields somewhere else.
//
// Every read and write answers an Acad::ErrorStatus; once a filer's status is an error,
// the host's filers refuse further reads and writes with that status, so a record that
// went wrong stops instead of reading garbage.
#include "core/AcString.h"
#include "db/AcDb.h"
#include "db/AcDbObjectId.h"

class AcGePoint2d;
class AcGePoint3d;
class AcGeVector2d;
class AcGeVector3d;
class AcGeScale3d;
class AcDbIdRefQueue;

// A counted run of bytes, as result buffers carry it.
using ads_binary = resbuf::ads_u_val::ads_binary;

class KVDB_API AcDbDwgFiler {
 public:
  AcDbDwgFiler() = default;
  AcDbDwgFiler(const AcDbDwgFiler&) = default;
  AcDbDwgFiler& operator=(const AcDbDwgFiler&) = default;
  virtual ~AcDbDwgFiler();

  virtual Acad::ErrorStatus filerStatus() const = 0;
  virtual AcDb::FilerType filerType() const = 0;
  virtual void setFilerStatus(Acad::ErrorStatus status) = 0;
  virtual void resetFilerStatus() = 0;

  // The format version being read or written: the current one unless a filer says otherwise.
  virtual Acad::ErrorStatus dwgVersion(AcDb::AcDbDwgVersion& version,
                                       AcDb::MaintenanceReleaseVersion& maintenance) const;

  virtual Acad::ErrorStatus readHardOwnershipId(AcDbHardOwnershipId* id) = 0;
  virtual Acad::ErrorStatus writeHardOwnershipId(const AcDbHardOwnershipId& id) = 0;
  virtual Acad::ErrorStatus readSoftOwnershipId(AcDbSoftOwnershipId* id) = 0;
  virtual Acad::ErrorStatus writeSoftOwnershipId(const AcDbSoftOwnershipId& id) = 0;
  virtual Acad::ErrorStatus readHardPointerId(AcDbHardPointerId* id) = 0;
  virtual Acad::ErrorStatus writeHardPointerId(const AcDbHardPointerId& id) = 0;
  virtual Acad::ErrorStatus readSoftPointerId(AcDbSoftPointerId* id) = 0;
  virtual Acad::ErrorStatus writeSoftPointerId(const AcDbSoftPointerId& id) = 0;

  virtual Acad::ErrorStatus readInt8(Adesk::Int8* value) = 0;
  virtual Acad::ErrorStatus writeInt8(Adesk::Int8 value) = 0;

  virtual Acad::ErrorStatus readString(AcString& value) = 0;
  virtual Acad::ErrorStatus writeString(const AcString& value) = 0;
  // The text read is a new array owned by the caller, freed with delete[] (acutDelString);
  // whatever *value held before is not freed. Writing a null pointer writes the empty text.
  virtual Acad::ErrorStatus readString(ACHAR** value) = 0;
  virtual Acad::ErrorStatus writeString(const ACHAR* value) = 0;

  // The bytes read are a new char array owned by the caller, freed with delete[]
  // (null for an empty chunk).
  virtual Acad::ErrorStatus readBChunk(ads_binary* value) = 0;
  virtual Acad::ErrorStatus writeBChunk(const ads_binary& value) = 0;

  virtual Acad::ErrorStatus readAcDbHandle(AcDbHandle* value) = 0;
  virtual Acad::ErrorStatus writeAcDbHandle(const AcDbHandle& value) = 0;

  virtual Acad::ErrorStatus readInt64(Adesk::Int64* value) = 0;
  virtual Acad::ErrorStatus writeInt64(Adesk::Int64 value) = 0;
  virtual Acad::ErrorStatus readInt32(Adesk::Int32* value) = 0;
  virtual Acad::ErrorStatus writeInt32(Adesk::Int32 value) = 0;
  virtual Acad::ErrorStatus readInt16(Adesk::Int16* value) = 0;
  virtual Acad::ErrorStatus writeInt16(Adesk::Int16 value) = 0;
  virtual Acad::ErrorStatus readUInt64(Adesk::UInt64* value) = 0;
  virtual Acad::ErrorStatus writeUInt64(Adesk::UInt64 value) = 0;
  virtual Acad::ErrorStatus readUInt32(Adesk::UInt32* value) = 0;
  virtual Acad::ErrorStatus writeUInt32(Adesk::UInt32 value) = 0;
  virtual Acad::ErrorStatus readUInt16(Adesk::UInt16* value) = 0;
  virtual Acad::ErrorStatus writeUInt16(Adesk::UInt16 value) = 0;
  virtual Acad::ErrorStatus readUInt8(Adesk::UInt8* value) = 0;
  virtual Acad::ErrorStatus writeUInt8(Adesk::UInt8 value) = 0;

  virtual Acad::ErrorStatus readBoolean(Adesk::Boolean* value) = 0;
  virtual Acad::ErrorStatus writeBoolean(Adesk::Boolean value) = 0;
  virtual Acad::ErrorStatus readBool(bool* value) = 0;
  virtual Acad::ErrorStatus writeBool(bool value) = 0;

  virtual Acad::ErrorStatus readDouble(double* value) = 0;
  virtual Acad::ErrorStatus writeDouble(double value) = 0;
  virtual Acad::ErrorStatus readPoint2d(AcGePoint2d* value) = 0;
  virtual Acad::ErrorStatus writePoint2d(const AcGePoint2d& value) = 0;
  virtual Acad::ErrorStatus readPoint3d(AcGePoint3d* value) = 0;
  virtual Acad::ErrorStatus writePoint3d(const AcGePoint3d& value) = 0;
  virtual Acad::ErrorStatus readVector2d(AcGeVector2d* value) = 0;
  virtual Acad::ErrorStatus writeVector2d(const AcGeVector2d& value) = 0;
  virtual Acad::ErrorStatus readVector3d(AcGeVector3d* value) = 0;
  virtual Acad::ErrorStatus writeVector3d(const AcGeVector3d& value) = 0;
  virtual Acad::ErrorStatus readScale3d(AcGeScale3d* value) = 0;
  virtual Acad::ErrorStatus writeScale3d(const AcGeScale3d& value) = 0;

  // A raw block of exactly byteCount bytes.
  virtual Acad::ErrorStatus readBytes(void* buffer, Adesk::UIntPtr byteCount) = 0;
  virtual Acad::ErrorStatus writeBytes(const void* buffer, Adesk::UIntPtr byteCount) = 0;

  // A pointer, meaningful only within the process (copies and undo); filed as a UInt64.
  virtual Acad::ErrorStatus readAddress(void** value);
  virtual Acad::ErrorStatus writeAddress(const void* value);

  // method is an AcDb::FilerSeekType.
  virtual Acad::ErrorStatus seek(Adesk::Int64 offset, int method) = 0;
  virtual Adesk::Int64 tell() const = 0;

  // A single character, filed as an Int8.
  virtual Acad::ErrorStatus readChar(char* value);
  virtual Acad::ErrorStatus writeChar(char value);

  // Deep clone and wblock filers collect the ids a record refers to; others do not.
  virtual Acad::ErrorStatus addReferences(AcDbIdRefQueue& queue);
  virtual bool usesReferences() const;

  virtual AcDb::AcDbDwgVersion extendedDwgMaxVersion() const;
  virtual void setExtendedDwgMaxVersion(AcDb::AcDbDwgVersion version);

 private:
  AcDb::AcDbDwgVersion m_extendedMaxVersion = AcDb::kDHL_CURRENT;
};
