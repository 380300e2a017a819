#pragma once
// Symbol tables and their records: blocks, layers, linetypes, text styles, dimension
// styles, registered applications, UCSs, views and viewports. A table owns its records,
// keeps them in the order they were added, and finds them by name without regard to case.
#include <memory>

#include "db/AcDbEntity.h"
#include "ge/AcGePoint2d.h"

class AcDbSymbolTableRecord;
class AcDbSymbolTableIterator;
class AcDbBlockTableRecordIterator;

namespace kvdb {

// The walk both table iterators make over a copy of their ids: either way, erased ones
// skipped on request.
class KVDB_API IdCursor {
 public:
  explicit IdCursor(AcDbObjectIdArray ids);
  void start(bool atBeginning, bool skipDeleted);
  bool done() const { return m_index < 0 || m_index >= m_ids.length(); }
  void step(bool forward, bool skipDeleted);
  // eInvalidIndex once done.
  Acad::ErrorStatus current(AcDbObjectId& id) const;
  // eInvalidInput for an id not in the walk; the position then stays.
  Acad::ErrorStatus seek(AcDbObjectId id);

 private:
  void skip(bool forward, bool skipDeleted);
  AcDbObjectIdArray m_ids;
  int m_index = 0;
};

}  // namespace kvdb

class KVDB_API AcDbSymbolTable : public AcDbObject {
 public:
  ACRX_DECLARE_MEMBERS(AcDbSymbolTable);
  ~AcDbSymbolTable() override;

  // Erased records are found only with getErased; of several records of one name the
  // one not erased wins.
  Acad::ErrorStatus getAt(const ACHAR* entryName, AcDbObjectId& recordId,
                          bool getErasedRecord = false) const;
  Acad::ErrorStatus getAt(const ACHAR* entryName, AcDbSymbolTableRecord*& pRec,
                          AcDb::OpenMode openMode, bool openErasedRec = false) const;
  bool has(const ACHAR* name) const;
  bool has(AcDbObjectId id) const;
  // Adds a new record (not in a database) with a unique, valid name: eDuplicateRecordName,
  // eInvalidSymbolTableName. The table must be open for write.
  Acad::ErrorStatus add(AcDbSymbolTableRecord* pRecord);
  Acad::ErrorStatus add(AcDbObjectId& recordId, AcDbSymbolTableRecord* pRecord);
  Acad::ErrorStatus newIterator(AcDbSymbolTableIterator*& pIterator, bool atBeginning = true,
                                bool skipDeleted = true) const;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* pFiler) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* pFiler) const override;
  // Record ids that name no object are removed.
  Acad::ErrorStatus audit(AcDbAuditInfo* pAuditInfo) override;

  // The record ids in table order, erased ones included.
  const AcDbObjectIdArray& recordIds() const { return m_records; }

 protected:
  AcDbSymbolTable();
  // The class a record of this table must have.
  virtual AcRxClass* recordClass() const;

 private:
  friend struct TableAccess;
  struct NameIndex;
  AcDbObjectIdArray m_records;
  // The records by case-blind name, built at the first lookup and kept up to date by adds and
  // renames; anything else that changes the records or their names drops it.
  mutable std::unique_ptr<NameIndex> m_names;
};

class KVDB_API AcDbSymbolTableIterator {
 public:
  virtual ~AcDbSymbolTableIterator();
  void start(bool atBeginning = true, bool skipDeleted = true);
  bool done() const;
  void step(bool forward = true, bool skipDeleted = true);
  Acad::ErrorStatus getRecordId(AcDbObjectId& id) const;
  Acad::ErrorStatus getRecord(AcDbSymbolTableRecord*& pRecord,
                              AcDb::OpenMode openMode = AcDb::kForRead,
                              bool openErasedRec = false) const;
  Acad::ErrorStatus seek(AcDbObjectId id);

 protected:
  friend class AcDbSymbolTable;
  explicit AcDbSymbolTableIterator(AcDbObjectIdArray ids);
  kvdb::IdCursor m_cursor;
};

class AcDbSymbolTableRecord;
namespace kvdb {
// The record's name among the shared texts (an entity keeps its layer's name so).
const ACHAR* sharedName(const AcDbSymbolTableRecord* record);
}  // namespace kvdb

class KVDB_API AcDbSymbolTableRecord : public AcDbObject {
 public:
  ACRX_DECLARE_MEMBERS(AcDbSymbolTableRecord);
  ~AcDbSymbolTableRecord() override;

  // getName(ACHAR*&) gives a new text the caller frees with acutDelString.
  Acad::ErrorStatus getName(ACHAR*& pName) const;
  Acad::ErrorStatus getName(AcString& sName) const;
  Acad::ErrorStatus getName(const ACHAR*& pName) const;
  const ACHAR* name() const { return m_name.kwszPtr(); }
  // Names are 1..255 characters without <>/\":;?*|,=` (eInvalidSymbolTableName), unique
  // in the table (eDuplicateRecordName).
  Acad::ErrorStatus setName(const ACHAR* pName);
  bool isDependent() const { return false; }
  bool isResolved() const { return true; }
  // Group 70 flags beyond the record's own (a record sets its own bits from them).
  Adesk::Int16 flagBits() const { return m_flags; }
  void setFlagBits(Adesk::Int16 flags);

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* pFiler) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* pFiler) const override;

 protected:
  AcDbSymbolTableRecord();

 private:
  friend const ACHAR* kvdb::sharedName(const AcDbSymbolTableRecord* record);
  AcString m_name;
  mutable const ACHAR* m_sharedName = nullptr;  // found once the name is asked so
  Adesk::Int16 m_flags = 0;
};

// Declares a table class and its record's class in one go.
#define KVDB_DECLARE_TABLE(TABLE)                 \
  class KVDB_API TABLE : public AcDbSymbolTable { \
   public:                                        \
    ACRX_DECLARE_MEMBERS(TABLE);                  \
    TABLE();                                      \
    ~TABLE() override;                            \
                                                  \
   protected:                                     \
    AcRxClass* recordClass() const override;      \
  };

KVDB_DECLARE_TABLE(AcDbBlockTable)
KVDB_DECLARE_TABLE(AcDbLayerTable)
KVDB_DECLARE_TABLE(AcDbLinetypeTable)
KVDB_DECLARE_TABLE(AcDbTextStyleTable)
KVDB_DECLARE_TABLE(AcDbDimStyleTable)
KVDB_DECLARE_TABLE(AcDbRegAppTable)
KVDB_DECLARE_TABLE(AcDbUCSTable)
KVDB_DECLARE_TABLE(AcDbViewTable)
KVDB_DECLARE_TABLE(AcDbViewportTable)

#undef KVDB_DECLARE_TABLE

// A property of a record: getter, setter (checked for write), and its member.
#define KVDB_RECORD_PROPERTY(TYPE, GETTER, SETTER, MEMBER, INIT) \
 public:                                                         \
  TYPE GETTER() const {                                          \
    assertReadEnabled();                                         \
    return MEMBER;                                               \
  }                                                              \
  void SETTER(const TYPE& value) {                               \
    assertWriteEnabled();                                        \
    MEMBER = value;                                              \
  }                                                              \
                                                                 \
 private:                                                        \
  TYPE MEMBER = INIT;

// Block definitions. *Model_Space and *Paper_Space are layouts; entities appended here are
// owned by the record.
class KVDB_API AcDbBlockTableRecord : public AcDbSymbolTableRecord {
 public:
  ACRX_DECLARE_MEMBERS(AcDbBlockTableRecord);
  AcDbBlockTableRecord();
  ~AcDbBlockTableRecord() override;

  // The record must be in a database and open for write; the entity is new (not in a
  // database). It is added with the next handle, owned here and left open for write as it
  // was: the caller closes it.
  Acad::ErrorStatus appendAcDbEntity(AcDbEntity* pEntity);
  Acad::ErrorStatus appendAcDbEntity(AcDbObjectId& pOutputId, AcDbEntity* pEntity);
  // Iterators over the entities in the order appended, erased ones skipped unless asked.
  Acad::ErrorStatus newIterator(AcDbBlockTableRecordIterator*& pIterator, bool atBeginning = true,
                                bool skipDeleted = true) const;

  bool isLayout() const;
  AcDbObjectId getLayoutId() const;
  Acad::ErrorStatus setLayoutId(AcDbObjectId id);
  bool isAnonymous() const { return name()[0] == L'*' && !isLayout(); }
  bool hasAttributeDefinitions() const;
  Acad::ErrorStatus comments(ACHAR*& pString) const;
  Acad::ErrorStatus setComments(const ACHAR* pString);
  Acad::ErrorStatus pathName(ACHAR*& pPath) const;
  Acad::ErrorStatus setPathName(const ACHAR* pathStr);

  const AcDbObjectIdArray& entityIds() const { return m_entities; }

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* pFiler) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* pFiler) const override;
  // Entity ids that name no object are removed, an entity that names another owner is
  // given this one, and a layout that is gone is unlinked.
  Acad::ErrorStatus audit(AcDbAuditInfo* pAuditInfo) override;

  KVDB_RECORD_PROPERTY(AcGePoint3d, origin, setOrigin, m_origin, AcGePoint3d())

 private:
  friend struct BlockAccess;
  AcDbObjectIdArray m_entities;
  AcDbObjectId m_layout;
  AcString m_comments;
  AcString m_path;
  // The handles a file gave the block's BLOCK and ENDBLK records (0: none).
  Adesk::UInt64 m_beginHandle = 0;
  Adesk::UInt64 m_endHandle = 0;
};

class KVDB_API AcDbBlockTableRecordIterator {
 public:
  ~AcDbBlockTableRecordIterator();
  void start(bool atBeginning = true, bool skipDeleted = true);
  bool done() const;
  void step(bool forward = true, bool skipDeleted = true);
  Acad::ErrorStatus getEntityId(AcDbObjectId& entityId) const;
  Acad::ErrorStatus getEntity(AcDbEntity*& pEntity, AcDb::OpenMode openMode = AcDb::kForRead,
                              bool openErasedEntity = false) const;
  Acad::ErrorStatus seek(AcDbObjectId id);
  Acad::ErrorStatus seek(const AcDbEntity* pEntity);

 private:
  friend class AcDbBlockTableRecord;
  explicit AcDbBlockTableRecordIterator(AcDbObjectIdArray ids);
  kvdb::IdCursor m_cursor;
};

class KVDB_API AcDbLayerTableRecord : public AcDbSymbolTableRecord {
 public:
  ACRX_DECLARE_MEMBERS(AcDbLayerTableRecord);
  AcDbLayerTableRecord();
  ~AcDbLayerTableRecord() override;

  bool isFrozen() const {
    assertReadEnabled();
    return m_frozen;
  }
  Acad::ErrorStatus setIsFrozen(bool frozen);
  bool isOff() const {
    assertReadEnabled();
    return m_off;
  }
  void setIsOff(bool off);
  bool VPDFLT() const {
    assertReadEnabled();
    return m_frozenInNewViewports;
  }
  void setVPDFLT(bool frozen);
  bool isLocked() const {
    assertReadEnabled();
    return m_locked;
  }
  void setIsLocked(bool locked);
  AcCmColor color() const {
    assertReadEnabled();
    return m_color;
  }
  void setColor(const AcCmColor& color);
  AcDbObjectId linetypeObjectId() const {
    assertReadEnabled();
    return m_linetype;
  }
  Acad::ErrorStatus setLinetypeObjectId(AcDbObjectId id);

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* pFiler) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* pFiler) const override;

  KVDB_RECORD_PROPERTY(bool, isPlottable, setIsPlottable, m_plottable, true)
 public:
  AcDb::LineWeight lineWeight() const {
    assertReadEnabled();
    return m_lineWeight;
  }
  // eInvalidInput for a number that is no line weight.
  Acad::ErrorStatus setLineWeight(AcDb::LineWeight weight);
  KVDB_RECORD_PROPERTY(AcString, description, setDescription, m_description, AcString())

 private:
  bool m_frozen = false;
  bool m_off = false;
  bool m_frozenInNewViewports = false;
  bool m_locked = false;
  AcCmColor m_color = [] {
    AcCmColor c;
    c.setColorIndex(7);
    return c;
  }();
  AcDbHardPointerId m_linetype;
  AcDb::LineWeight m_lineWeight = AcDb::kLnWtByLwDefault;
};

class KVDB_API AcDbLinetypeTableRecord : public AcDbSymbolTableRecord {
 public:
  ACRX_DECLARE_MEMBERS(AcDbLinetypeTableRecord);
  AcDbLinetypeTableRecord();
  ~AcDbLinetypeTableRecord() override;

  Acad::ErrorStatus comments(ACHAR*& pString) const;
  Acad::ErrorStatus comments(const ACHAR*& pString) const;
  Acad::ErrorStatus setComments(const ACHAR* pString);
  Acad::ErrorStatus asciiDescription(ACHAR*& pString) const { return comments(pString); }
  Acad::ErrorStatus setAsciiDescription(const ACHAR* pString) { return setComments(pString); }
  double patternLength() const;
  Acad::ErrorStatus setPatternLength(double patternLength);
  int numDashes() const;
  Acad::ErrorStatus setNumDashes(int count);
  // Positive dashes are drawn, negative are gaps, 0 a dot.
  double dashLengthAt(int index) const;
  Acad::ErrorStatus setDashLengthAt(int index, double value);
  bool isScaledToFit() const;
  void setIsScaledToFit(bool scaledToFit);

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* pFiler) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* pFiler) const override;

 private:
  AcString m_comments;
  double m_patternLength = 0.0;
  AcGeDoubleArray m_dashes;
  bool m_scaledToFit = false;
};

class KVDB_API AcDbTextStyleTableRecord : public AcDbSymbolTableRecord {
 public:
  ACRX_DECLARE_MEMBERS(AcDbTextStyleTableRecord);
  AcDbTextStyleTableRecord();
  ~AcDbTextStyleTableRecord() override;

  Acad::ErrorStatus fileName(ACHAR*& fileName) const;
  Acad::ErrorStatus fileName(const ACHAR*& fileName) const;
  Acad::ErrorStatus setFileName(const ACHAR* fileName);
  Acad::ErrorStatus bigFontFileName(ACHAR*& fileName) const;
  Acad::ErrorStatus bigFontFileName(const ACHAR*& fileName) const;
  Acad::ErrorStatus setBigFontFileName(const ACHAR* fileName);
  // The size 0 means "ask at each text".
  double textSize() const {
    assertReadEnabled();
    return m_textSize;
  }
  Acad::ErrorStatus setTextSize(double size);
  double xScale() const {
    assertReadEnabled();
    return m_xScale;
  }
  Acad::ErrorStatus setXScale(double xScale);
  double obliquingAngle() const {
    assertReadEnabled();
    return m_oblique;
  }
  Acad::ErrorStatus setObliquingAngle(double obliquingAngle);
  double priorSize() const {
    assertReadEnabled();
    return m_priorSize;
  }
  Acad::ErrorStatus setPriorSize(double priorSize);
  Adesk::Boolean isVertical() const {
    assertReadEnabled();
    return m_vertical;
  }
  void setIsVertical(Adesk::Boolean vertical);
  Adesk::Boolean isShapeFile() const {
    assertReadEnabled();
    return m_shapeFile;
  }
  void setIsShapeFile(Adesk::Boolean shape);
  // Group 71: 2 backward, 4 upside down.
  Adesk::UInt8 textGenerationFlags() const {
    assertReadEnabled();
    return m_generation;
  }
  void setTextGenerationFlags(Adesk::UInt8 flags);

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* pFiler) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* pFiler) const override;

 private:
  AcString m_fileName = AcString(L"txt");
  AcString m_bigFont;
  double m_textSize = 0.0;
  double m_xScale = 1.0;
  double m_oblique = 0.0;
  double m_priorSize = 2.5;
  Adesk::Boolean m_vertical = Adesk::kFalse;
  Adesk::Boolean m_shapeFile = Adesk::kFalse;
  Adesk::UInt8 m_generation = 0;
};

// The dimension variables a style record carries: type, name (the getter is the lower-case
// name, the setter set + capitalised), default. One list drives the members, their
// filing, copies and the database header values. Drawing files keep the later ones after the
// others, from the format that added them on.
#define KVDB_DIMVARS(X) KVDB_DIMVARS_FIRST(X) KVDB_DIMVARS_LATER(X)
#define KVDB_DIMVARS_LATER(X) X(double, dimdle, setDimdle, 0.0)
#define KVDB_DIMVARS_FIRST(X)                                \
  X(double, dimscale, setDimscale, 1.0)                      \
  X(double, dimasz, setDimasz, 2.5)                          \
  X(double, dimexo, setDimexo, 0.625)                        \
  X(double, dimdli, setDimdli, 3.75)                         \
  X(double, dimexe, setDimexe, 1.25)                         \
  X(double, dimtp, setDimtp, 0.0)                            \
  X(double, dimtm, setDimtm, 0.0)                            \
  X(double, dimtxt, setDimtxt, 2.5)                          \
  X(double, dimcen, setDimcen, 2.5)                          \
  X(double, dimtsz, setDimtsz, 0.0)                          \
  X(double, dimaltf, setDimaltf, 0.0394)                     \
  X(double, dimlfac, setDimlfac, 1.0)                        \
  X(double, dimtvp, setDimtvp, 0.0)                          \
  X(double, dimtfac, setDimtfac, 1.0)                        \
  X(double, dimgap, setDimgap, 0.625)                        \
  X(double, dimrnd, setDimrnd, 0.0)                          \
  X(bool, dimtol, setDimtol, false)                          \
  X(bool, dimlim, setDimlim, false)                          \
  X(bool, dimtih, setDimtih, false)                          \
  X(bool, dimtoh, setDimtoh, false)                          \
  X(bool, dimse1, setDimse1, false)                          \
  X(bool, dimse2, setDimse2, false)                          \
  X(int, dimtad, setDimtad, 1)                               \
  X(int, dimzin, setDimzin, 8)                               \
  X(bool, dimalt, setDimalt, false)                          \
  X(int, dimaltd, setDimaltd, 3)                             \
  X(bool, dimtofl, setDimtofl, true)                         \
  X(bool, dimsah, setDimsah, false)                          \
  X(bool, dimtix, setDimtix, false)                          \
  X(bool, dimsoxd, setDimsoxd, false)                        \
  X(AcCmColor, dimclrd, setDimclrd, AcCmColor())             \
  X(AcCmColor, dimclre, setDimclre, AcCmColor())             \
  X(AcCmColor, dimclrt, setDimclrt, AcCmColor())             \
  X(int, dimadec, setDimadec, 0)                             \
  X(int, dimunit, setDimunit, 2)                             \
  X(int, dimdec, setDimdec, 2)                               \
  X(int, dimtdec, setDimtdec, 2)                             \
  X(int, dimaunit, setDimaunit, 0)                           \
  X(int, dimfrac, setDimfrac, 0)                             \
  X(int, dimlunit, setDimlunit, 2)                           \
  X(int, dimdsep, setDimdsep, 46)                            \
  X(int, dimtmove, setDimtmove, 0)                           \
  X(int, dimjust, setDimjust, 0)                             \
  X(bool, dimsd1, setDimsd1, false)                          \
  X(bool, dimsd2, setDimsd2, false)                          \
  X(int, dimtolj, setDimtolj, 0)                             \
  X(int, dimtzin, setDimtzin, 8)                             \
  X(int, dimatfit, setDimatfit, 3)                           \
  X(bool, dimupt, setDimupt, false)                          \
  X(AcDbObjectId, dimtxsty, setDimtxsty, AcDbObjectId())     \
  X(AcDbObjectId, dimldrblk, setDimldrblk, AcDbObjectId())   \
  X(AcDbObjectId, dimblk, setDimblk, AcDbObjectId())         \
  X(AcDbObjectId, dimblk1, setDimblk1, AcDbObjectId())       \
  X(AcDbObjectId, dimblk2, setDimblk2, AcDbObjectId())       \
  X(AcDb::LineWeight, dimlwd, setDimlwd, AcDb::kLnWtByBlock) \
  X(AcDb::LineWeight, dimlwe, setDimlwe, AcDb::kLnWtByBlock)

// Dimension variables that are enumerations take only their values.
namespace kvdb {
template <class T>
constexpr bool validDimvar(const T&) {
  return true;
}
constexpr bool validDimvar(const AcDb::LineWeight& value) { return isLineWeight(value); }
}  // namespace kvdb

class KVDB_API AcDbDimStyleTableRecord : public AcDbSymbolTableRecord {
 public:
  ACRX_DECLARE_MEMBERS(AcDbDimStyleTableRecord);
  AcDbDimStyleTableRecord();
  ~AcDbDimStyleTableRecord() override;

#define KVDB_DIMVAR_ACCESS(TYPE, NAME, SETTER, INIT)           \
  TYPE NAME() const {                                          \
    assertReadEnabled();                                       \
    return m_##NAME;                                           \
  }                                                            \
  Acad::ErrorStatus SETTER(const TYPE& value) {                \
    if (!kvdb::validDimvar(value)) return Acad::eInvalidInput; \
    assertWriteEnabled();                                      \
    m_##NAME = value;                                          \
    return Acad::eOk;                                          \
  }
  KVDB_DIMVARS(KVDB_DIMVAR_ACCESS)
#undef KVDB_DIMVAR_ACCESS

  // Text prefix and suffix ("<>" stands for the measurement).
  const ACHAR* dimpost() const {
    assertReadEnabled();
    return m_dimpost.kwszPtr();
  }
  Acad::ErrorStatus setDimpost(const ACHAR* text);

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* pFiler) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* pFiler) const override;

 protected:
  // A changed style draws its dimensions again.
  Acad::ErrorStatus subClose() override;

 private:
#define KVDB_DIMVAR_MEMBER(TYPE, NAME, SETTER, INIT) TYPE m_##NAME = INIT;
  KVDB_DIMVARS(KVDB_DIMVAR_MEMBER)
#undef KVDB_DIMVAR_MEMBER
  AcString m_dimpost;
};

namespace kvdb {
// A dimension style may have a child per kind of dimension, named "<style>$<kind>", whose
// values that kind uses instead of the style's own.
enum DimStyleChildKind {
  kDimChildLinear = 0,  // rotated and aligned
  kDimChildAngular = 2,
  kDimChildDiameter = 3,
  kDimChildRadius = 4,
  kDimChildOrdinate = 6,
  kDimChildLeader = 7,
};
// "STD$7" for ("STD", 7).
KVDB_API AcString dimStyleChildName(const ACHAR* parentName, int kind);
// Whether a style name is a child's: "<style>$<digits>".
KVDB_API bool isDimStyleChildName(const ACHAR* name);
// The style a dimension of the kind uses: the style's live child of that kind, else the
// style itself (a child is never looked up from a child).
KVDB_API AcDbObjectId dimStyleForKind(AcDbObjectId styleId, int kind);
}  // namespace kvdb

class KVDB_API AcDbRegAppTableRecord : public AcDbSymbolTableRecord {
 public:
  ACRX_DECLARE_MEMBERS(AcDbRegAppTableRecord);
  AcDbRegAppTableRecord();
  ~AcDbRegAppTableRecord() override;
};

class KVDB_API AcDbUCSTableRecord : public AcDbSymbolTableRecord {
 public:
  ACRX_DECLARE_MEMBERS(AcDbUCSTableRecord);
  AcDbUCSTableRecord();
  ~AcDbUCSTableRecord() override;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* pFiler) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* pFiler) const override;

  KVDB_RECORD_PROPERTY(AcGePoint3d, origin, setOrigin, m_origin, AcGePoint3d())
  KVDB_RECORD_PROPERTY(AcGeVector3d, xAxis, setXAxis, m_xAxis, AcGeVector3d(1, 0, 0))
  KVDB_RECORD_PROPERTY(AcGeVector3d, yAxis, setYAxis, m_yAxis, AcGeVector3d(0, 1, 0))
};

// What views and viewports share.
class KVDB_API AcDbAbstractViewTableRecord : public AcDbSymbolTableRecord {
 public:
  ACRX_DECLARE_MEMBERS(AcDbAbstractViewTableRecord);
  ~AcDbAbstractViewTableRecord() override;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* pFiler) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* pFiler) const override;

  KVDB_RECORD_PROPERTY(AcGePoint2d, centerPoint, setCenterPoint, m_center, AcGePoint2d())
  KVDB_RECORD_PROPERTY(double, height, setHeight, m_height, 1.0)
  KVDB_RECORD_PROPERTY(double, width, setWidth, m_width, 1.0)
  KVDB_RECORD_PROPERTY(AcGePoint3d, target, setTarget, m_target, AcGePoint3d())
  KVDB_RECORD_PROPERTY(AcGeVector3d, viewDirection, setViewDirection, m_direction,
                       AcGeVector3d(0, 0, 1))
  KVDB_RECORD_PROPERTY(double, viewTwist, setViewTwist, m_twist, 0.0)

 protected:
  AcDbAbstractViewTableRecord();
};

class KVDB_API AcDbViewTableRecord : public AcDbAbstractViewTableRecord {
 public:
  ACRX_DECLARE_MEMBERS(AcDbViewTableRecord);
  AcDbViewTableRecord();
  ~AcDbViewTableRecord() override;
};

class KVDB_API AcDbViewportTableRecord : public AcDbAbstractViewTableRecord {
 public:
  ACRX_DECLARE_MEMBERS(AcDbViewportTableRecord);
  AcDbViewportTableRecord();
  ~AcDbViewportTableRecord() override;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* pFiler) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* pFiler) const override;

  KVDB_RECORD_PROPERTY(AcGePoint2d, lowerLeftCorner, setLowerLeftCorner, m_lowerLeft,
                       AcGePoint2d(0, 0))
  KVDB_RECORD_PROPERTY(AcGePoint2d, upperRightCorner, setUpperRightCorner, m_upperRight,
                       AcGePoint2d(1, 1))
};

// Model and paper space names.
inline constexpr const ACHAR* ACDB_MODEL_SPACE = L"*Model_Space";
inline constexpr const ACHAR* ACDB_PAPER_SPACE = L"*Paper_Space";

// Registers an application name in the working database's APPID table: RTNORM when
// registered now, RTERROR when it was registered before, the name is not valid or there is
// no working database.
KVDB_API int acdbRegApp(const ACHAR* appname);

// Loads a linetype (or every one, for "*") from a .lin file into the database (the working
// one when null). eFileNotFound, eKeyNotFound for a name the file does not have,
// eDuplicateRecordName for a single linetype the database has already.
KVDB_API Acad::ErrorStatus acdbLoadLineTypeFile(const ACHAR* ltname, const ACHAR* fname,
                                                AcDbDatabase* pDb = nullptr);

namespace kvdb {
// The same for a given database: eOk when registered now or before.
KVDB_API Acad::ErrorStatus registerApp(AcDbDatabase* db, const ACHAR* appname);
}  // namespace kvdb
