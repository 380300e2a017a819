#pragma once
// The fields of the standard entities, declared once per class as a table of group codes:
// the table writes and reads the class's DXF fields and its part of an AutoLISP entity
// list (acdbEntGet, acdbEntMod, acdbEntMake), so the three always agree.
#include <algorithm>
#include <cstring>
#include <cwchar>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "db/DxfGroups.h"
#include "db/db.h"
#include "ge/AcGePoint3d.h"
#include "rx/rx.h"

class AcDbEntity;

class AcDbObject;

namespace kvdb {

// One (group code, value) pair, the value held as the code's kind (DxfGroups.h).
struct KVDB_API DxfGroup {
  int code = 0;
  std::wstring text;
  AcGePoint3d point;
  double real = 0.0;
  Adesk::Int64 integer = 0;
  AcDbObjectId id;
  std::vector<char> bytes;

  DxfValueKind kind() const { return dxfValueKind(code); }
  // Values compare as their kind: points and reals exactly.
  bool operator==(const DxfGroup& other) const;

  static DxfGroup ofText(int code, const std::wstring& value);
  static DxfGroup ofReal(int code, double value);
  static DxfGroup ofPoint(int code, const AcGePoint3d& value);
  static DxfGroup ofInt(int code, Adesk::Int64 value);
  static DxfGroup ofId(int code, const AcDbObjectId& value);
};
using GroupList = std::vector<DxfGroup>;

// A text against a literal (a subclass marker): lengths first, as most differ.
template <size_t N>
inline bool textIs(const std::wstring& text, const wchar_t (&literal)[N]) {
  return text.size() == N - 1 && std::memcmp(text.data(), literal, (N - 1) * sizeof(wchar_t)) == 0;
}

// Writes the group through the filer call its kind asks for.
KVDB_API Acad::ErrorStatus writeGroup(AcDbDxfFiler* filer, const DxfGroup& group);
// The group a result buffer carries (restype the code; RTDXF0 stands for 0; -1, -2 and -5
// carry entity names). False for a code of no known kind.
KVDB_API bool groupFromResbuf(const resbuf& rb, DxfGroup& group);
// A new result buffer (strings and chunks malloc'd, as acutRelRb frees them).
KVDB_API resbuf* groupToResbuf(const DxfGroup& group);

// A list of groups to fill for a moment, kept on the thread between uses so that its room is
// made once; one per depth, as a table's writing may run inside another's.
class KVDB_API ScratchGroups {
 public:
  ScratchGroups();
  ~ScratchGroups();
  ScratchGroups(const ScratchGroups&) = delete;
  ScratchGroups& operator=(const ScratchGroups&) = delete;
  GroupList& list() { return *m_list; }

 private:
  GroupList* m_list;
};

// What a field's setter knows about the groups read so far in one pass.
class KVDB_API ReadContext {
 public:
  // How many groups of the code this pass has taken, the current one included.
  int count(int code) const {
    // Setters ask for one code again and again (a vertex's widths, its point's).
    if (m_asked < m_used && m_first[m_asked].first == code) return m_first[m_asked].second;
    for (int i = 0; i < m_used; ++i)
      if (m_first[i].first == code) {
        m_asked = i;
        return m_first[i].second;
      }
    return m_counts.empty() ? 0 : countBeyond(code);
  }
  void note(int code) {
    // The codes of a repeated part (a vertex's point, widths and bulge) come round in the
    // order they were first noted: the one after the last is tried first.
    if (m_after < m_used && m_first[m_after].first == code) {
      ++m_first[m_after++].second;
      return;
    }
    for (int i = 0; i < m_used; ++i)
      if (m_first[i].first == code) {
        ++m_first[i].second;
        m_after = i + 1;
        return;
      }
    if (m_used < static_cast<int>(std::size(m_first)) && m_counts.empty()) {
      m_first[m_used++] = {code, 1};
      m_after = m_used;
      return;
    }
    noteBeyond(code);
  }

 private:
  // A record has few codes of its own: they are counted in place, any more in the vector.
  int countBeyond(int code) const;
  void noteBeyond(int code);
  std::pair<int, int> m_first[16];
  int m_used = 0;
  int m_after = 0;          // the entry after the one noted last
  mutable int m_asked = 0;  // the entry asked for last
  std::vector<std::pair<int, int>> m_counts;
};

// The type-free face of a class's table, found by class (kvdb::fieldTableFor).
class KVDB_API FieldTableBase {
 public:
  virtual ~FieldTableBase();
  // The runtime class name the table belongs to ("AcDbLine").
  virtual const ACHAR* className() const = 0;
  // The class's groups, each subclass's under its marker (group 100). Optional fields at
  // their default are left out unless includeDefaults.
  virtual void getGroups(const AcDbObject* object, GroupList& out, bool includeDefaults) const = 0;
  // Applies groups of the class's codes, in order (markers choose among fields that share a
  // code); other codes are skipped. missingRequired names the first required group absent
  // from the list when the caller asks for that check (acdbEntMake), with eMissingDxfField.
  virtual Acad::ErrorStatus setGroups(AcDbObject* object, const GroupList& groups, bool requireAll,
                                      int* missingRequired = nullptr) const = 0;
  // The same for groups given by pointer (a memory filer's, read in place).
  virtual Acad::ErrorStatus setGroupPointers(AcDbObject* object, const DxfGroup* const* groups,
                                             size_t count, bool requireAll,
                                             int* missingRequired = nullptr) const = 0;
  // The class's groups as getGroups gives them, each written through the filer as soon as
  // it is made; stops at the first write that fails.
  virtual Acad::ErrorStatus writeGroups(const AcDbObject* object, AcDbDxfFiler* filer,
                                        bool includeDefaults) const = 0;
  // Whether the class has a field of the code (under that subclass marker, when given).
  virtual bool claims(int code, const ACHAR* subclass = nullptr) const = 0;
  virtual bool hasSubclass(std::wstring_view subclass) const = 0;

  // The DXF forms: markers and fields through the filer. Reading stops before group 0, at
  // the end, or before a marker of another class (a derived class's own data).
  Acad::ErrorStatus dxfOut(const AcDbObject* object, AcDbDxfFiler* filer) const;
  Acad::ErrorStatus dxfIn(AcDbObject* object, AcDbDxfFiler* filer) const;
  // Whether the class's part of a record goes on with the group: not another class's marker,
  // nor before the class's first marker a group of a class above it. sawMarker follows.
  bool takesNext(const DxfGroup& group, bool& sawMarker) const {
    const bool ours = group.code == AcDb::kDxfSubclass ? hasSubclass(group.text)
                                                       : sawMarker || claims(group.code);
    sawMarker = sawMarker || (ours && group.code == AcDb::kDxfSubclass);
    return ours;
  }
};

// The table of a class and its nearest parent that has one; null when none.
KVDB_API const FieldTableBase* fieldTableFor(const AcRxClass* cls);

// The standard entities read their DXF through the entity's own part and their table alone:
// each registers its table so (at its source file's set-up). The table of exactly this class
// when it is one of them, else null.
KVDB_API bool markDxfInByTable(const FieldTableBase* table);
KVDB_API const FieldTableBase* dxfInByTableOf(const AcRxClass* cls);
// What the dxfInFields of such an entity does with a memory filer holding these groups, each
// as the filer gives it back (no value narrowed, no text with a NUL), taken straight from the
// groups: a reader of whole drawings fills its entities so. On a bad value the status says
// so and message why. layer, when given, is the record the layer group names, found by the
// caller in the entity's database: it is taken instead of being found again.
KVDB_API Acad::ErrorStatus dxfInByTable(AcDbEntity* entity, const FieldTableBase& table,
                                        const DxfGroup* const* groups, size_t count,
                                        std::wstring& message, AcDbObjectId layer = AcDbObjectId());
// Registers a table under its class name; the table lives as long as the process (a
// static of its class's source file), so registration may come before the class's rxInit.
KVDB_API void registerFieldTable(const FieldTableBase* table);

template <class T>
struct Field {
  const ACHAR* subclass;
  int code;
  // Appends the field's groups (several for a repeated field); null when another field
  // of the table writes this code (a vertex's widths with its point).
  void (*get)(const T& object, GroupList& out);
  // Takes one group of the code; an error leaves the rest unread.
  Acad::ErrorStatus (*set)(T& object, const DxfGroup& group, const ReadContext& context);
  // Left out of lists and files while it holds this value (code 0: always written).
  DxfGroup omitAt{};
  bool required = false;
  // Writes the field's groups straight through a filer (left out at their default unless
  // includeDefaults), with no list of groups in between; null where only get makes them.
  Acad::ErrorStatus (*put)(const T& object, AcDbDxfFiler* filer, bool includeDefaults) = nullptr;
};

template <class T>
class FieldTable : public FieldTableBase {
 public:
  FieldTable(const ACHAR* className, std::vector<Field<T>> fields)
      : m_className(className), m_fields(std::move(fields)) {
    // Each code's field, when only one field has it: a record's groups are matched by code.
    m_byCode.assign(kIndexedCodes, kNoField);
    for (size_t i = 0; i < m_fields.size(); ++i) {
      const int code = m_fields[i].code;
      const ACHAR* subclass = m_fields[i].subclass;
      if (std::none_of(m_subclasses.begin(), m_subclasses.end(),
                       [&](const ACHAR* known) { return std::wcscmp(known, subclass) == 0; }))
        m_subclasses.push_back(subclass);
      if (code < 0 || code >= kIndexedCodes) continue;
      m_byCode[code] = m_byCode[code] == kNoField ? static_cast<short>(i) : kSeveral;
    }
    m_subclassViews.assign(m_subclasses.begin(), m_subclasses.end());
    registerFieldTable(this);
  }

  const ACHAR* className() const override { return m_className; }

  void getGroups(const AcDbObject* object, GroupList& out, bool includeDefaults) const override {
    const T& typed = *static_cast<const T*>(object);
    const ACHAR* current = nullptr;
    ScratchGroups scratch;
    GroupList& produced = scratch.list();
    for (const Field<T>& field : m_fields) {
      if (!current || (current != field.subclass && std::wcscmp(current, field.subclass) != 0)) {
        current = field.subclass;
        out.push_back(DxfGroup::ofText(AcDb::kDxfSubclass, current));
      }
      if (!field.get) continue;
      produced.clear();
      field.get(typed, produced);
      if (!includeDefaults && field.omitAt.code != 0 && produced.size() == 1 &&
          produced[0] == field.omitAt)
        continue;
      out.insert(out.end(), std::make_move_iterator(produced.begin()),
                 std::make_move_iterator(produced.end()));
    }
  }

  Acad::ErrorStatus writeGroups(const AcDbObject* object, AcDbDxfFiler* filer,
                                bool includeDefaults) const override {
    const T& typed = *static_cast<const T*>(object);
    const ACHAR* current = nullptr;
    ScratchGroups scratch;
    GroupList& produced = scratch.list();
    for (const Field<T>& field : m_fields) {
      if (!current || (current != field.subclass && std::wcscmp(current, field.subclass) != 0)) {
        current = field.subclass;
        const Acad::ErrorStatus es = filer->writeString(AcDb::kDxfSubclass, current);
        if (es != Acad::eOk) return es;
      }
      if (field.put) {
        const Acad::ErrorStatus es = field.put(typed, filer, includeDefaults);
        if (es != Acad::eOk) return es;
        continue;
      }
      if (!field.get) continue;
      produced.clear();
      field.get(typed, produced);
      if (!includeDefaults && field.omitAt.code != 0 && produced.size() == 1 &&
          produced[0] == field.omitAt)
        continue;
      for (const DxfGroup& group : produced) {
        const Acad::ErrorStatus es = writeGroup(filer, group);
        if (es != Acad::eOk) return es;
      }
    }
    return Acad::eOk;
  }

  Acad::ErrorStatus setGroups(AcDbObject* object, const GroupList& groups, bool requireAll,
                              int* missingRequired) const override {
    return apply(
        object, groups.size(), [&](size_t i) -> const DxfGroup& { return groups[i]; }, requireAll,
        missingRequired);
  }
  Acad::ErrorStatus setGroupPointers(AcDbObject* object, const DxfGroup* const* groups,
                                     size_t count, bool requireAll,
                                     int* missingRequired) const override {
    return apply(
        object, count, [&](size_t i) -> const DxfGroup& { return *groups[i]; }, requireAll,
        missingRequired);
  }

  bool claims(int code, const ACHAR* subclass) const override {
    return find(code, subclass) != nullptr;
  }

  bool hasSubclass(std::wstring_view subclass) const override {
    return findSubclass(subclass) != nullptr;
  }

 private:
  template <class At>
  Acad::ErrorStatus apply(AcDbObject* object, size_t count, const At& at, bool requireAll,
                          int* missingRequired) const {
    T& typed = *static_cast<T*>(object);
    if (requireAll) {
      for (const Field<T>& field : m_fields) {
        if (!field.required) continue;
        bool present = false;
        for (size_t i = 0; i < count && !present; ++i) present = at(i).code == field.code;
        if (!present) {
          if (missingRequired) *missingRequired = field.code;
          return Acad::eMissingDxfField;
        }
      }
    }
    ReadContext context;
    const ACHAR* subclass = nullptr;
    for (size_t i = 0; i < count; ++i) {
      const DxfGroup& group = at(i);
      if (group.code == AcDb::kDxfSubclass) {
        subclass = findSubclass(group.text);
        continue;
      }
      const Field<T>* field = find(group.code, subclass);
      if (!field || !field->set) continue;
      context.note(group.code);
      const Acad::ErrorStatus es = field->set(typed, group, context);
      if (es != Acad::eOk) return es;
    }
    return Acad::eOk;
  }

  // The first field's spelling of the marker, looked up among the table's few markers.
  const ACHAR* findSubclass(std::wstring_view subclass) const {
    for (const std::wstring_view known : m_subclassViews)
      if (known == subclass) return known.data();
    return nullptr;
  }
  // The field of the code under the subclass, else the first of the code anywhere.
  const Field<T>* find(int code, const ACHAR* subclass) const {
    if (code >= 0 && code < kIndexedCodes) {
      const short at = m_byCode[static_cast<size_t>(code)];
      if (at == kNoField) return nullptr;
      if (at != kSeveral) return &m_fields[static_cast<size_t>(at)];
    }
    const Field<T>* any = nullptr;
    for (const Field<T>& field : m_fields) {
      if (field.code != code) continue;
      if (subclass && std::wcscmp(field.subclass, subclass) == 0) return &field;
      if (!any) any = &field;
    }
    return any;
  }

  static constexpr int kIndexedCodes = 1072;  // every DXF group code
  static constexpr short kNoField = -1, kSeveral = -2;
  const ACHAR* m_className;
  std::vector<Field<T>> m_fields;
  std::vector<short> m_byCode;
  std::vector<const ACHAR*> m_subclasses;          // each marker once, in the fields' order
  std::vector<std::wstring_view> m_subclassViews;  // the same, measured once
};

}  // namespace kvdb
