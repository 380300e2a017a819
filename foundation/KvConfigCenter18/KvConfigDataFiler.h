#pragma once
// A DWG filer that files an object's values as numbered variables of a configuration-centre
// section: run the object's dwgOutFields / dwgInFields against it.
//
// Each value filed is the next variable "<prefix>.<n>" (n in lower-case hexadecimal from 0;
// prefix "DefDataPref" by default). Integers and booleans are hexadecimal 32-bit texts,
// doubles "<low 32 bits>,<high 32 bits>" of their IEEE pattern in hexadecimal, strings the
// text itself. Points and vectors store nothing but take 2 or 3 numbers; ids, handles,
// chunks, 64-bit values, scale factors and raw bytes store nothing and take none, so a
// write and a later read of one object meet the same numbers. Every call answers eOk; a
// value that is absent leaves the caller's variable as it was.
#include "KvConfigCenter18/KvConfigCenter.h"
#include "KvConfigCenter18/KvConfigExport.h"
#include "db/AcDbDwgFiler.h"

class KV_CONFIGCENTER_API KvConfigDataFiler : public AcDbDwgFiler {
 public:
  KvConfigDataFiler();
  KvConfigDataFiler(const KvConfigDataFiler& other);
  KvConfigDataFiler& operator=(const KvConfigDataFiler& other);
  ~KvConfigDataFiler() override;

  // Binds the filer to a section opened with KvConfigCenter::openSection and to its centre;
  // the counter stays where it is.
  void setCfgData(void* section, KvConfigCenter* center);
  // A copy of the text; null goes back to "DefDataPref".
  void setDataPrefix(const wchar_t* prefix);
  void resetDataCounter();

  Acad::ErrorStatus filerStatus() const override;
  AcDb::FilerType filerType() const override;
  void setFilerStatus(Acad::ErrorStatus status) override;
  void resetFilerStatus() override;

  Acad::ErrorStatus readHardOwnershipId(AcDbHardOwnershipId* id) override;
  Acad::ErrorStatus writeHardOwnershipId(const AcDbHardOwnershipId& id) override;
  Acad::ErrorStatus readSoftOwnershipId(AcDbSoftOwnershipId* id) override;
  Acad::ErrorStatus writeSoftOwnershipId(const AcDbSoftOwnershipId& id) override;
  Acad::ErrorStatus readHardPointerId(AcDbHardPointerId* id) override;
  Acad::ErrorStatus writeHardPointerId(const AcDbHardPointerId& id) override;
  Acad::ErrorStatus readSoftPointerId(AcDbSoftPointerId* id) override;
  Acad::ErrorStatus writeSoftPointerId(const AcDbSoftPointerId& id) override;

  Acad::ErrorStatus readInt8(Adesk::Int8* value) override;
  Acad::ErrorStatus writeInt8(Adesk::Int8 value) override;

  Acad::ErrorStatus readString(AcString& value) override;
  Acad::ErrorStatus writeString(const AcString& value) override;
  // Frees the caller's old string (delete[]) and gives a new copy, or null when absent.
  Acad::ErrorStatus readString(ACHAR** value) override;
  Acad::ErrorStatus writeString(const ACHAR* value) override;

  Acad::ErrorStatus readBChunk(ads_binary* value) override;
  Acad::ErrorStatus writeBChunk(const ads_binary& value) override;
  Acad::ErrorStatus readAcDbHandle(AcDbHandle* value) override;
  Acad::ErrorStatus writeAcDbHandle(const AcDbHandle& value) override;

  Acad::ErrorStatus readInt64(Adesk::Int64* value) override;
  Acad::ErrorStatus writeInt64(Adesk::Int64 value) override;
  Acad::ErrorStatus readInt32(Adesk::Int32* value) override;
  Acad::ErrorStatus writeInt32(Adesk::Int32 value) override;
  Acad::ErrorStatus readInt16(Adesk::Int16* value) override;
  Acad::ErrorStatus writeInt16(Adesk::Int16 value) override;
  Acad::ErrorStatus readUInt64(Adesk::UInt64* value) override;
  Acad::ErrorStatus writeUInt64(Adesk::UInt64 value) override;
  Acad::ErrorStatus readUInt32(Adesk::UInt32* value) override;
  Acad::ErrorStatus writeUInt32(Adesk::UInt32 value) override;
  Acad::ErrorStatus readUInt16(Adesk::UInt16* value) override;
  Acad::ErrorStatus writeUInt16(Adesk::UInt16 value) override;
  Acad::ErrorStatus readUInt8(Adesk::UInt8* value) override;
  Acad::ErrorStatus writeUInt8(Adesk::UInt8 value) override;

  Acad::ErrorStatus readBoolean(Adesk::Boolean* value) override;
  Acad::ErrorStatus writeBoolean(Adesk::Boolean value) override;
  Acad::ErrorStatus readBool(bool* value) override;
  Acad::ErrorStatus writeBool(bool value) override;

  Acad::ErrorStatus readDouble(double* value) override;
  Acad::ErrorStatus writeDouble(double value) override;
  Acad::ErrorStatus readPoint2d(AcGePoint2d* value) override;
  Acad::ErrorStatus writePoint2d(const AcGePoint2d& value) override;
  Acad::ErrorStatus readPoint3d(AcGePoint3d* value) override;
  Acad::ErrorStatus writePoint3d(const AcGePoint3d& value) override;
  Acad::ErrorStatus readVector2d(AcGeVector2d* value) override;
  Acad::ErrorStatus writeVector2d(const AcGeVector2d& value) override;
  Acad::ErrorStatus readVector3d(AcGeVector3d* value) override;
  Acad::ErrorStatus writeVector3d(const AcGeVector3d& value) override;
  Acad::ErrorStatus readScale3d(AcGeScale3d* value) override;
  Acad::ErrorStatus writeScale3d(const AcGeScale3d& value) override;

  Acad::ErrorStatus readBytes(void* buffer, Adesk::UIntPtr byteCount) override;
  Acad::ErrorStatus writeBytes(const void* buffer, Adesk::UIntPtr byteCount) override;

  Acad::ErrorStatus seek(Adesk::Int64 offset, int method) override;
  Adesk::Int64 tell() const override;

  Acad::ErrorStatus readChar(char* value) override;
  Acad::ErrorStatus writeChar(char value) override;

 private:
  KvConfig::ErrorStatus writeNext(const wchar_t* text);
  // A new copy of the current variable (free it with delete[]); the counter moves on
  // whether or not it was there.
  KvConfig::ErrorStatus readNext(wchar_t*& text);
  // The next variable read as a hexadecimal 32-bit number; false when absent.
  bool readHex(Adesk::UInt32& value);
  const wchar_t* dataPrefix() const;
  void buildVarName(wchar_t*& name) const;

  void* m_section;
  KvConfigCenter* m_center;
  Adesk::UInt32 m_counter;
  wchar_t* m_prefix;
};
