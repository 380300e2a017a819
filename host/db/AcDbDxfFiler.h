#pragma once
// The group filer an object's dxfOutFields and dxfInFields talk to: a stream of
// (group code, value) items. Readers take items one at a time as result buffers, may push
// the last one back, and report a malformed record with setError.
#include <string>

#include "core/AcString.h"
#include "db/AcDb.h"
#include "db/AcDbObjectId.h"
#include "db/AcDbDwgFiler.h"

class KVDB_API AcDbDxfFiler {
 public:
  // kDfltPrec asks for the filer's own precision; 16 digits keep every double.
  enum { kDfltPrec = -1, kMaxPrec = 16 };

  AcDbDxfFiler() = default;
  AcDbDxfFiler(const AcDbDxfFiler&) = default;
  AcDbDxfFiler& operator=(const AcDbDxfFiler&) = default;
  virtual ~AcDbDxfFiler();

  virtual Acad::ErrorStatus filerStatus() const = 0;
  virtual AcDb::FilerType filerType() const = 0;
  virtual void setFilerStatus(Acad::ErrorStatus status) = 0;
  virtual void resetFilerStatus() = 0;

  virtual Acad::ErrorStatus dwgVersion(AcDb::AcDbDwgVersion& version,
                                       AcDb::MaintenanceReleaseVersion& maintenance) const;
  virtual bool includesDefaultValues() const = 0;

  // Digits written for a double when a write passes kDfltPrec; 16 unless set.
  virtual int precision() const;
  // Kept within 0..kMaxPrec.
  virtual void setPrecision(int digits);

  // Reading. A string or binary value that an item carries stays valid as long as the filer.
  virtual Acad::ErrorStatus readItem(resbuf* item) = 0;
  virtual Acad::ErrorStatus readResBuf(resbuf* item);
  // The next read returns the last item read again. Only one item can be pushed back.
  virtual Acad::ErrorStatus pushBackItem() = 0;
  virtual bool atEOF() = 0;
  // True, with the marker taken, when the next item is the subclass marker (group 100) of
  // that name; otherwise false and nothing is taken.
  virtual bool atSubclassData(const ACHAR* subclassName) = 0;
  virtual bool atEndOfObject() = 0;

  // Writing. The item's group code decides the value's type (resbuf member).
  virtual Acad::ErrorStatus writeItem(const resbuf& item) = 0;
  virtual Acad::ErrorStatus writeResBuf(const resbuf& item);

  virtual Acad::ErrorStatus writeObjectId(AcDb::DxfCode code, const AcDbObjectId& id) = 0;
  virtual Acad::ErrorStatus writeString(AcDb::DxfCode code, const ACHAR* value) = 0;
  virtual Acad::ErrorStatus writeString(AcDb::DxfCode code, const AcString& value) = 0;
  virtual Acad::ErrorStatus writeBChunk(AcDb::DxfCode code, const ads_binary& value) = 0;
  virtual Acad::ErrorStatus writeAcDbHandle(AcDb::DxfCode code, const AcDbHandle& value) = 0;
  virtual Acad::ErrorStatus writeInt8(AcDb::DxfCode code, Adesk::Int8 value) = 0;
  virtual Acad::ErrorStatus writeInt16(AcDb::DxfCode code, Adesk::Int16 value) = 0;
  virtual Acad::ErrorStatus writeInt32(AcDb::DxfCode code, Adesk::Int32 value) = 0;
  virtual Acad::ErrorStatus writeInt64(AcDb::DxfCode code, Adesk::Int64 value) = 0;
  virtual Acad::ErrorStatus writeUInt8(AcDb::DxfCode code, Adesk::UInt8 value) = 0;
  virtual Acad::ErrorStatus writeUInt16(AcDb::DxfCode code, Adesk::UInt16 value) = 0;
  virtual Acad::ErrorStatus writeUInt32(AcDb::DxfCode code, Adesk::UInt32 value) = 0;
  virtual Acad::ErrorStatus writeUInt64(AcDb::DxfCode code, Adesk::UInt64 value) = 0;
  virtual Acad::ErrorStatus writeBoolean(AcDb::DxfCode code, Adesk::Boolean value) = 0;
  virtual Acad::ErrorStatus writeBool(AcDb::DxfCode code, bool value) = 0;
  virtual Acad::ErrorStatus writeDouble(AcDb::DxfCode code, double value,
                                        int precision = kDfltPrec) = 0;
  // An angle in radians.
  virtual Acad::ErrorStatus writeAngle(AcDb::DxfCode code, double angle,
                                       int precision = kDfltPrec) = 0;
  virtual Acad::ErrorStatus writePoint2d(AcDb::DxfCode code, const AcGePoint2d& value,
                                         int precision = kDfltPrec) = 0;
  virtual Acad::ErrorStatus writePoint3d(AcDb::DxfCode code, const AcGePoint3d& value,
                                         int precision = kDfltPrec) = 0;
  virtual Acad::ErrorStatus writeVector2d(AcDb::DxfCode code, const AcGeVector2d& value,
                                          int precision = kDfltPrec) = 0;
  virtual Acad::ErrorStatus writeVector3d(AcDb::DxfCode code, const AcGeVector3d& value,
                                          int precision = kDfltPrec) = 0;
  virtual Acad::ErrorStatus writeScale3d(AcDb::DxfCode code, const AcGeScale3d& value,
                                         int precision = kDfltPrec) = 0;

  // Sets the filer's status and keeps the message (printf-style, %s a wide text) for the
  // host to report; the form without a status keeps the current status.
  void setError(Acad::ErrorStatus status, const ACHAR* format, ...);
  void setError(const ACHAR* format, ...);
  // The last message set, or the empty text.
  const ACHAR* errorMessage() const { return m_errorMessage.c_str(); }

 private:
  int m_precision = kMaxPrec;
  std::wstring m_errorMessage;
};
