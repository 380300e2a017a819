#pragma once
// A DXF filer that collects (group code, value) items in memory and reads them back in
// order. Each value is held in the type its group code implies (see DxfGroups.h); a write
// whose value does not fit its code fails with kWrongGroup and stores nothing. Values are
// kept exactly: precision matters only to a filer that writes text.
#include <forward_list>
#include <memory>
#include <string>
#include <vector>

#include "db/AcDbDxfFiler.h"
#include "db/DxfGroups.h"

namespace kvdb {

struct DxfGroup;

class KVDB_API MemoryDxfFiler : public AcDbDxfFiler {
 public:
  // The statuses this filer answers of its own.
  static constexpr Acad::ErrorStatus kPastEnd = Acad::eInvalidIndex;  // read after the last item
  static constexpr Acad::ErrorStatus kWrongGroup =
      Acad::eInvalidDxfCode;  // unknown code, or value of another type
  static constexpr Acad::ErrorStatus kBadArgument =
      Acad::eInvalidInput;  // null item, nothing to push back ...

  explicit MemoryDxfFiler(AcDb::FilerType type = AcDb::kFileFiler);
  ~MemoryDxfFiler() override;

  void setFilerType(AcDb::FilerType type) { m_type = type; }
  // Back to the first item, to read what was written.
  void rewind();
  // Empty again, status and message cleared, as a new filer: one filer serves many records.
  void clear();
  Adesk::Int64 itemCount() const { return static_cast<Adesk::Int64>(m_items.size()); }
  // Hands every item over as groups, each as readItem and groupFromResbuf would give it, and
  // leaves the filer empty: what a writer of records takes without copying each value twice.
  // False (and nothing appended) when an item has a code of no known kind.
  bool takeGroups(std::vector<DxfGroup>& out);
  // readItem and groupFromResbuf in one step, with no copy lent: known is false for a code of
  // no known kind (the group then holds only its code).
  Acad::ErrorStatus readGroup(DxfGroup& group, bool& known);
  // writeGroup in one step, without the typed calls: what a reader of records files.
  Acad::ErrorStatus writeGroup(const DxfGroup& group);
  // Files the group as writeGroup does; where a read would give it back as it is, the
  // group itself is handed to readGroupInPlace, so it must stay as it is until the filer is
  // cleared.
  Acad::ErrorStatus lendGroup(const DxfGroup& group);
  // The next group: the one lent for it, or else a copy appended to copies (copied says
  // which; the copy may move with the next one appended). Null past the end.
  // The lists a reader of the filer's groups works in (FieldTableBase::dxfIn), kept from one
  // record to the next; a read within a read gets lists of its own.
  class ReadRoom {
   public:
    explicit ReadRoom(MemoryDxfFiler& filer);
    ~ReadRoom();
    ReadRoom(const ReadRoom&) = delete;
    ReadRoom& operator=(const ReadRoom&) = delete;
    std::vector<DxfGroup>& copies() { return m_lists.copies; }
    std::vector<const DxfGroup*>& refs() { return m_lists.refs; }

   private:
    friend class MemoryDxfFiler;
    struct Lists {
      std::vector<DxfGroup> copies;
      std::vector<const DxfGroup*> refs;
      bool busy = false;
    };
    Lists m_own;
    Lists& m_lists;
  };

  // Inline: a reader of records asks it for every group.
  const DxfGroup* readGroupInPlace(std::vector<DxfGroup>& copies, bool& known, bool& copied) {
    if (m_position < m_items.size() && m_items[m_position].lent) {
      const DxfGroup* lent = m_items[m_position++].lent;
      m_canPushBack = true;
      known = true;
      copied = false;
      return lent;
    }
    return readCopy(copies, known, copied);
  }

  Acad::ErrorStatus filerStatus() const override { return m_status; }
  AcDb::FilerType filerType() const override { return m_type; }
  void setFilerStatus(Acad::ErrorStatus status) override { m_status = status; }
  void resetFilerStatus() override { m_status = Acad::eOk; }
  bool includesDefaultValues() const override { return false; }

  // The item's restype is its group code. At the end, restype is kDxfEnd and the answer
  // kPastEnd; the filer's status is left to the reader, who knows whether the end was
  // expected. A string or binary value stays valid, and owned by the filer, until clear()
  // or the filer's end, whatever is written meanwhile: do not free it.
  Acad::ErrorStatus readItem(resbuf* item) override;
  Acad::ErrorStatus pushBackItem() override;
  bool atEOF() override { return m_position >= m_items.size(); }
  bool atSubclassData(const ACHAR* subclassName) override;
  // At the end, or before a group 0 (the start of the next object).
  bool atEndOfObject() override {
    return m_position >= m_items.size() || m_items[m_position].code == AcDb::kDxfStart;
  }

  // Writes append after the last item, wherever reading stands.
  Acad::ErrorStatus writeItem(const resbuf& item) override;
  Acad::ErrorStatus writeObjectId(AcDb::DxfCode code, const AcDbObjectId& id) override;
  Acad::ErrorStatus writeString(AcDb::DxfCode code, const ACHAR* value) override;
  Acad::ErrorStatus writeString(AcDb::DxfCode code, const AcString& value) override;
  Acad::ErrorStatus writeBChunk(AcDb::DxfCode code, const ads_binary& value) override;
  // As its upper-case hexadecimal text, in a text group (5, 105, 320 ...).
  Acad::ErrorStatus writeAcDbHandle(AcDb::DxfCode code, const AcDbHandle& value) override;
  // Integers go to any integer group whose width holds the value, signed or unsigned.
  Acad::ErrorStatus writeInt8(AcDb::DxfCode code, Adesk::Int8 value) override;
  Acad::ErrorStatus writeInt16(AcDb::DxfCode code, Adesk::Int16 value) override;
  Acad::ErrorStatus writeInt32(AcDb::DxfCode code, Adesk::Int32 value) override;
  Acad::ErrorStatus writeInt64(AcDb::DxfCode code, Adesk::Int64 value) override;
  Acad::ErrorStatus writeUInt8(AcDb::DxfCode code, Adesk::UInt8 value) override;
  Acad::ErrorStatus writeUInt16(AcDb::DxfCode code, Adesk::UInt16 value) override;
  Acad::ErrorStatus writeUInt32(AcDb::DxfCode code, Adesk::UInt32 value) override;
  Acad::ErrorStatus writeUInt64(AcDb::DxfCode code, Adesk::UInt64 value) override;
  // Filed as 0 or 1.
  Acad::ErrorStatus writeBoolean(AcDb::DxfCode code, Adesk::Boolean value) override;
  Acad::ErrorStatus writeBool(AcDb::DxfCode code, bool value) override;
  Acad::ErrorStatus writeDouble(AcDb::DxfCode code, double value,
                                int precision = kDfltPrec) override;
  Acad::ErrorStatus writeAngle(AcDb::DxfCode code, double angle,
                               int precision = kDfltPrec) override;
  // Two-dimensional values are filed with z = 0.
  Acad::ErrorStatus writePoint2d(AcDb::DxfCode code, const AcGePoint2d& value,
                                 int precision = kDfltPrec) override;
  Acad::ErrorStatus writePoint3d(AcDb::DxfCode code, const AcGePoint3d& value,
                                 int precision = kDfltPrec) override;
  Acad::ErrorStatus writeVector2d(AcDb::DxfCode code, const AcGeVector2d& value,
                                  int precision = kDfltPrec) override;
  Acad::ErrorStatus writeVector3d(AcDb::DxfCode code, const AcGeVector3d& value,
                                  int precision = kDfltPrec) override;
  Acad::ErrorStatus writeScale3d(AcDb::DxfCode code, const AcGeScale3d& value,
                                 int precision = kDfltPrec) override;

 private:
  struct Item {
    int code = 0;
    DxfValueKind kind = DxfValueKind::kNone;
    // In the filer's text store, NUL-ended.
    const ACHAR* text = nullptr;
    size_t length = 0;
    double coords[3] = {0, 0, 0};
    Adesk::Int64 integer = 0;
    AcDbObjectId id;
    const DxfGroup* lent = nullptr;  // the group itself, which a read gives back unchanged
  };

  Acad::ErrorStatus fail(Acad::ErrorStatus status);
  // readGroupInPlace for an item not lent: a copy.
  const DxfGroup* readCopy(std::vector<DxfGroup>& copies, bool& known, bool& copied);
  void toGroup(const Item& item, DxfGroup& group) const;
  // A new item for the code when the code's values are of one of the kinds; else null.
  Item* add(int code, std::initializer_list<DxfValueKind> kinds);
  Acad::ErrorStatus putSigned(int code, Adesk::Int64 value);
  Acad::ErrorStatus putUnsigned(int code, Adesk::UInt64 value);
  Acad::ErrorStatus putReal(int code, double value);
  Acad::ErrorStatus putPoint(int code, double x, double y, double z);

  // A copy of the text in the store; stays where it is until clear().
  const ACHAR* store(const ACHAR* text, size_t length);

  std::vector<Item> m_items;
  ReadRoom::Lists m_readLists;
  size_t m_position = 0;
  bool m_canPushBack = false;
  // The texts of the items and the copies readItem lends, in blocks that never move: writes
  // only ever add to them, so a lent text stays valid however many items are written after
  // it, until clear().
  std::vector<std::unique_ptr<ACHAR[]>> m_texts;
  size_t m_textsUsed = 0;  // of the last block
  size_t m_textsRoom = 0;  // of the last block
  // Copies of binary values handed out in result buffers (rare); a list never moves them.
  std::forward_list<std::vector<char>> m_lentBytes;
  // The bytes of binary items, apart so that an item stays plain data (its integer is the
  // index here).
  std::vector<std::vector<char>> m_binaries;
  Acad::ErrorStatus m_status = Acad::eOk;
  AcDb::FilerType m_type;
};

// A result buffer's value through the filer's typed writes, chosen by its group code's value
// kind; false, with nothing written, for a code that carries no value.
KVDB_API bool writeResbufValue(AcDbDxfFiler& filer, const resbuf& rb, Acad::ErrorStatus& status);

}  // namespace kvdb
