#pragma once
// The DXF reader, shared by the files of its sections. The file is read twice, as a stream
// of groups: a first pass checks the syntax and the handles and finds the version; the second
// makes every object in a database of its own, keeping the file's handles, filled through its
// dxfInFields from a memory filer, and only a complete read is swapped into the caller's
// database. Nothing is sized from a count in the file: every count group is ignored and the
// data itself decides.
#include <array>
#include <algorithm>
#include <cstring>
#include <cmath>
#include <map>
#include <memory>
#include <new>
#include <optional>
#include <set>
#include <unordered_map>
#include "DxfInternal.h"
#include "DxfTags.h"
#include "db/AcDb2dPolyline.h"
#include "db/AcDb3dPolyline.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbLayout.h"
#include "db/AcDbProxy.h"
#include "db/AcDbSymbolTable.h"
#include "dxf/DxfExchange.h"
#include "db/EntityFields.h"
#include "db/MemoryDxfFiler.h"
#include "db/StandardEntities.h"
#include "db/FileAccess.h"
#include "win/Paths.h"
#include "win/TextFiles.h"

namespace kvdxf {

using namespace kvdb;

// A group with the number the scan read ahead of its value (kNotRead when none).
struct ReadTag : Tag {
  std::uint64_t number = kNotRead;
  double radians = 0.0;  // of an angle whose number was read
};

// The value of a group whose code takes that form: read ahead, or parsed now.
inline bool realOf(const ReadTag& t, double& value) {
  if (t.number == kNotRead) return parseReal(t.value, value);
  std::memcpy(&value, &t.number, sizeof value);
  return true;
}
inline bool integerOf(const ReadTag& t, long long& value) {
  if (t.number == kNotRead) return parseInteger(t.value, value);
  value = static_cast<long long>(t.number);
  return true;
}
inline bool handleOf(const ReadTag& t, std::uint64_t& value) {
  if (t.number == kNotRead) return parseHandle(t.value, value);
  value = t.number;
  return true;
}

struct Failure {
  std::uint32_t line;
  std::wstring message;
};

// A read that began while the file was still being scanned and cannot go on so: it is read
// again from the start, after the scan.
struct ReadAgain {};

// Messages quote at most this much of a text from the file: a name may be a megabyte long.
inline constexpr size_t kQuoted = 40;

inline std::wstring shown(const std::wstring& s) {
  if (s.size() <= kQuoted) return s;
  return s.substr(0, kQuoted) + L"... (" + std::to_wstring(s.size()) + L" characters)";
}

inline std::wstring widenAll(std::string_view s) {
  std::wstring out;
  for (char c : s) out += static_cast<wchar_t>(static_cast<unsigned char>(c) < 0x80 ? c : '?');
  return out;
}

// A piece of the file's text for a message.
inline std::wstring widen(std::string_view s) {
  std::wstring out;
  for (char c : s.substr(0, kQuoted + 1))
    out += static_cast<wchar_t>(static_cast<unsigned char>(c) < 0x80 ? c : '?');
  if (s.size() > kQuoted) {
    out.resize(kQuoted);
    out += L"... (" + std::to_wstring(s.size()) + L" characters)";
  }
  return out;
}

inline std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

inline std::wstring hexText(std::uint64_t h) { return widen(formatHandle(h)); }

// The second and third coordinate of the point groups, which never stand alone: asked of
// every group read, so looked up.
struct CoordinateCodes {
  bool is[1072] = {};
  constexpr CoordinateCodes() {
    for (int code = 0; code < 1072; ++code)
      is[code] = (code >= 20 && code <= 37) || (code >= 120 && code <= 122) ||
                 (code >= 130 && code <= 132) || code == 220 || code == 230 ||
                 (code >= 1020 && code <= 1023) || (code >= 1030 && code <= 1033);
  }
};
inline constexpr CoordinateCodes kCoordinateCodes;
constexpr bool isCoordinateCode(int code) {
  return code >= 0 && code < 1072 && kCoordinateCodes.is[code];
}

// "*D12": the graphics of a dimension.
inline bool isDimensionBlock(const std::wstring& name) {
  return name.size() > 2 && name[0] == L'*' && (name[1] == L'D' || name[1] == L'd') &&
         std::all_of(name.begin() + 2, name.end(),
                     [](wchar_t c) { return c >= L'0' && c <= L'9'; });
}

// The first code of the point a coordinate code belongs to.
inline int pointCodeOf(int code) {
  if (code == 220 || code == 230) return 210;
  const int base = code >= 1000 ? 1000 : code >= 100 ? 100 : 0;
  return base + 10 + (code - base) % 10;
}

// The groups of an entity's own part that it reads itself (layer, linetype, colours ...).
inline bool isCommonEntityCode(int code) {
  return code == 8 || code == 6 || code == 62 || code == 420 || code == 440 || code == 48 ||
         code == 60 || code == 370;
}

// The entity's common groups other programs write and the host does not keep (paper space,
// layout, material, plot style, shadows, proxy graphics ...).
inline bool isEntityGroupNotKept(int code) {
  return code == 67 || code == 92 || code == 160 || code == 284 || code == 310 || code == 347 ||
         code == 348 || code == 390 || code == 410 || code == 430;
}

// Whether a memory filer gives a group parsed here back as it stands: no number narrowed to
// its code's width, a kind it files in place. (No text parsed holds a NUL: one is read as a
// blank.)
inline bool filedAsItIs(const DxfGroup& g, DxfValueKind kind) {
  switch (kind) {
    case DxfValueKind::kString:
    case DxfValueKind::kPoint:
    case DxfValueKind::kDouble:
    case DxfValueKind::kInt64:
    case DxfValueKind::kObjectId:
      return true;
    case DxfValueKind::kInt8:
      return static_cast<Adesk::Int8>(g.integer) == g.integer;
    case DxfValueKind::kBool:
      return g.integer == 0 || g.integer == 1;
    case DxfValueKind::kInt16:
      return static_cast<Adesk::Int16>(g.integer) == g.integer;
    case DxfValueKind::kInt32:
      return static_cast<Adesk::Int32>(g.integer) == g.integer;
    default:
      return false;
  }
}

// One group as read, with where it was and whether its point had no z.
struct Group {
  DxfGroup g;
  std::uint32_t line = 0;
  bool flat = false;
  double radians = 0.0;  // an angle group's degrees, converted exactly
  // The bytes its text was decoded from (null: none, or the text changed since), and in
  // which encoding: a group of a room that reads them again keeps its text.
  std::string_view source;
  bool sourceUtf8 = false;
  // The layer its text names, once found: kept while the room's group reads the same code
  // and text again.
  AcDbObjectId named;
};

// The record types the reader treats apart from the rest, told once per record.
enum class RecordKind : unsigned char {
  kOther,
  kPolyline,
  kLwPolyline,
  kVertex,
  kSeqEnd,
  kInsert,
  kAttrib,
  kAttdef,
  kText,
  kMText,
  kDimension,
  kLeader,
  kDictionary,
  kArc
};

RecordKind recordKind(const std::wstring& type);

// An object record: from its group 0 to the next.
struct Record {
  std::wstring type;
  RecordKind kind = RecordKind::kOther;
  std::uint32_t line = 0;
  size_t begin = 0, end = 0;  // tags after the group 0
  // Room for the groups of records of its type, kept by the reader between them (records
  // of a type have as many groups, nearly always); null: the reader's common room.
  std::vector<Group>* room = nullptr;
  // The record's groups where the scan holds them, when it asked for them so and they lie in
  // one piece with no comment among them (else null: the reader's copies). Valid until the
  // next record is read.
  const ScannedGroup* scanned = nullptr;
  std::uint32_t firstIndex = 0;  // of its first group, in the file's order
  size_t firstAngle = 0;         // of its first angle group, among the scan's angles
};

// The groups of a record as parse reads them: the reader's copies ...
struct CopiedTags {
  const ReadTag* tags;
  const ReadTag& operator[](size_t i) const { return tags[i]; }
  int code(size_t i) const { return tags[i].code; }
  bool real(size_t i, double& value) const { return realOf(tags[i], value); }
};

// ... or the scan's own, each made a tag as it is read.
struct ScannedTags {
  const ScannedGroup* groups;
  const char* bytes;
  std::uint32_t firstIndex;
  const double* angles;  // the record's first angle's radians
  // Angle groups before the group upTo: asked in order, counted on from the last.
  mutable size_t upTo = 0, anglesBefore = 0;
  static bool isAngle(unsigned code) { return code - 50u <= 8u; }
  int code(size_t i) const { return static_cast<int>(groups[i].word & 0x7FF); }
  bool real(size_t i, double& value) const {
    const ScannedGroup& g = groups[i];
    if (g.number == kNotRead) return parseReal(std::string_view(bytes + g.at, g.word >> 11), value);
    std::memcpy(&value, &g.number, sizeof value);
    return true;
  }
  ReadTag operator[](size_t i) const {
    const ScannedGroup& g = groups[i];
    ReadTag t;
    t.code = static_cast<int>(g.word & 0x7FF);
    t.value = std::string_view(bytes + g.at, g.word >> 11);
    t.line = 2 * (firstIndex + static_cast<std::uint32_t>(i)) + 1;
    t.number = g.number;
    if (isAngle(static_cast<unsigned>(t.code))) {
      if (i < upTo) upTo = anglesBefore = 0;
      for (; upTo < i; ++upTo) anglesBefore += isAngle(groups[upTo].word & 0x7FF);
      t.radians = angles[anglesBefore];
    }
    return t;
  }
};

// What a record says beyond its class's groups.
struct Parsed {
  std::uint64_t handle = 0;
  std::uint32_t handleLine = 0;
  AcDbObjectId owner;
  AcDbObjectId extDict;
  AcDbObjectIdArray reactors;
  std::vector<Group> groups;  // from the first subclass marker (or all, for R12), no xdata
  std::vector<Group> xdata;
  std::vector<Group> names;  // a DIMSTYLE's references given by name (or empty), as text
  bool markers = false;
  bool paper = false;
  // The layer record of the entity's one layer group, when its name is plain ASCII (which
  // every lookup folds alike): found once, by the reader.
  AcDbObjectId layer;
  int layerGroups = 0;
};

enum class TableType {
  kVport,
  kLtype,
  kLayer,
  kStyle,
  kView,
  kUcs,
  kAppid,
  kDimstyle,
  kBlockRecord
};

struct TableInfo {
  const ACHAR* name;
  TableType type;
};

inline const TableInfo kTableInfo[] = {
    {L"VPORT", TableType::kVport},
    {L"LTYPE", TableType::kLtype},
    {L"LAYER", TableType::kLayer},
    {L"STYLE", TableType::kStyle},
    {L"VIEW", TableType::kView},
    {L"UCS", TableType::kUcs},
    {L"APPID", TableType::kAppid},
    {L"DIMSTYLE", TableType::kDimstyle},
    {L"BLOCK_RECORD", TableType::kBlockRecord},
};

// readDxf with the scan cut in that many parts whatever the file's size (0: as readDxf
// does), so that a check can read a small file as a big one is read.
KVDXF_API Acad::ErrorStatus readDxfInParts(AcDbDatabase* db, std::string_view bytes,
                                           DxfReadReport* report, unsigned parts);

class Reader {
 public:
  // ahead: whether objects may be made while the file is still being scanned (else
  // ReadAgain never comes); parts: how many parts the scan cuts the file in (0: by its size
  // and the machine).
  Reader(std::string_view bytes, DxfReadReport& report, bool ahead = true, unsigned parts = 0)
      : m_bytes(bytes), m_report(report), m_load(&m_db), m_mayReadAhead(ahead), m_parts(parts) {}
  // Reads everything into the reader's own database; throws Failure.
  void run();
  AcDbDatabase& database() { return m_db; }

 private:
  [[noreturn]] void fail(std::uint32_t line, const std::wstring& message) {
    throw Failure{line, bounded(message)};
  }
  void repair(std::uint32_t line, const std::wstring& message, bool inOrder = false) {
    size_t at = m_report.repairs.size();
    // A repair found late still goes where its line is.
    if (inOrder && line)
      for (size_t i = 0; i < m_repairLines.size(); ++i)
        if (m_repairLines[i] > line) {
          at = i;
          break;
        }
    m_report.repairs.insert(
        m_report.repairs.begin() + static_cast<std::ptrdiff_t>(at),
        line ? L"line " + std::to_wstring(line) + L": " + bounded(message) : bounded(message));
    m_repairLines.insert(m_repairLines.begin() + static_cast<std::ptrdiff_t>(at), line);
  }
  // Whatever a message quotes, it stays a line long.
  static std::wstring bounded(const std::wstring& message) {
    if (message.size() <= 400) return message;
    return message.substr(0, 300) + L" ... " + message.substr(message.size() - 80);
  }

  // Tags.
  // The groups of the record being read.
  const ReadTag& tag(size_t i) const { return m_rec[i]; }
  // The group after them: the next record's group 0, or whatever stands there.
  bool more() const { return m_have; }
  const ReadTag& cur() const { return m_cur; }
  bool atZero(const char* value) const {
    return m_have && m_cur.code == 0 && trimmed(m_cur.value) == value;
  }
  void advance();
  std::wstring text(const Tag& t) {
    std::wstring out;
    textInto(t, out);
    return out;
  }
  void textInto(const Tag& t, std::wstring& out) {
    bool plain = false;
    if (!decodeText(t.value, m_utf8, out, &plain)) fail(t.line + 1, L"the text is not valid UTF-8");
    // The platform's texts end at a NUL: it would cut the rest off without a word.
    if (!plain && out.find(L'\0') != std::wstring::npos) {
      std::replace(out.begin(), out.end(), L'\0', L' ');
      if (!m_saidNul) repair(t.line + 1, L"the text holds a NUL byte; it is read as a blank");
      m_saidNul = true;
    }
  }
  // The next record, in a room of the reader's own that the next call reuses.
  // scanned: the record's groups may stay where the scan holds them (Record::scanned).
  const Record& record(bool scanned = false);
  Record m_record;
  std::string_view m_typeText;  // the text m_record's type was read from
  bool m_typeRead = false;
  // The types read lately, by their text: records of a few types take turns.
  struct TypeSeen {
    std::string_view text;
    std::wstring type;
    RecordKind kind = RecordKind::kOther;
    std::vector<Group> room;
  };
  std::array<TypeSeen, 8> m_typesSeen;
  size_t m_typesUsed = 0, m_typeNext = 0;
  void readType(std::string_view value, Record& rec);
  void prescan();

  // Values.
  AcDbObjectId idOf(std::uint64_t handle) {
    AcDbObjectId id;
    if (handle) m_db.getAcDbObjectId(id, true, AcDbHandle(handle));
    return id;
  }
  Group typed(size_t& i, size_t end);
  Group m_ownerGroup;  // a record's owner group, read in place
  // Inline where the groups of records are read: it runs for every group.
  [[gnu::always_inline]] inline void typedInto(size_t& i, size_t end, Group& out);
  // t: tags[i], as the caller read it. mayBeAlone: the code may be a point's y or z, which
  // must not stand alone (the caller knows it is not, for most groups).
  template <class Tags, bool mayBeAlone = true>
  [[gnu::always_inline]] inline void typedInto(const Tags& tags, const ReadTag& t, size_t& i,
                                               size_t end, Group& out);
  enum class ValueFault {
    kPointOrder,
    kPointEnd,
    kNumber,
    kInteger,
    kRange,
    kBinary,
    kHandle,
    kCode
  };
  [[noreturn, gnu::cold, gnu::noinline]] void failValue(const ReadTag& t, ValueFault fault,
                                                        long long value = 0);
  Parsed parse(const Record& rec, bool dimStyle = false);
  template <class Tags>
  void parseWith(const Tags& tags, const Record& rec, bool dimStyle, Parsed& p);
  // Groups of a record done with, kept for the next one's room.
  std::vector<Group> m_spareGroups;
  std::vector<Group>& roomOf(const Record& rec) { return rec.room ? *rec.room : m_spareGroups; }
  struct GiveBack {
    std::vector<Group>& room;
    Parsed& parsed;
    ~GiveBack() {
      if (parsed.groups.capacity() > room.capacity()) room.swap(parsed.groups);
    }
  };

  // Sections.
  // Whether it read the section's end too (an ENDSEC that variables followed).
  bool header();
  void applyHeader();
  void classes();
  void tables();
  void blocks();
  void entities();
  void objects();
  void skipSection(const std::wstring& name);
  void endOfSection(const std::wstring& name);
  void checkOpen(const ACHAR* name);

  // Objects.
  void bind(AcDbObject* object, Parsed& parsed, const Record& rec);
  void finishObject(AcDbObject* object, const Parsed& parsed, const Record& rec);
  bool fill(AcDbObject* object, const Parsed& parsed, const Record& rec, bool entity);
  bool fillByTable(AcDbEntity* entity, const FieldTableBase& table, const Parsed& parsed,
                   const Record& rec, bool degrees, bool& filled);
  std::vector<const DxfGroup*> m_byTableGroups;
  std::vector<DxfGroup> m_byTableAngles;
  // Why the last fill gave the record up (an application's class that could not read it);
  // empty for a record newer than its class.
  std::wstring m_fillRefused;
  AcDbObject* becomeProxy(AcDbObject* object, const Parsed& parsed, const Record& rec, bool entity);
  void setXData(AcDbObject* object, const Parsed& parsed, const Record& rec);
  void tableRecord(const Record& rec, TableType type, AcDbObjectId tableId);
  void entity(const Record& rec, AcDbObjectId block, bool inBlocks);
  void endSequence(std::uint32_t line, bool reported);
  AcDbEntity* newEntity(const Record& rec, const Parsed& parsed);
  AcDbObject* newObject(const Record& rec, const Parsed& parsed);
  AcDbObject* proxy(const Record& rec, const Parsed& parsed, bool entity,
                    const std::string& sequence = {});
  std::string groupText(const std::vector<Group>& groups);
  std::vector<Group> withMarkers(const Parsed& parsed, std::initializer_list<const ACHAR*> classes);
  void place(const Record& rec, Parsed& parsed, AcDbObjectId block, bool inBlocks,
             AcDbObject* object, bool isProxy);
  void meshPart(const Record& rec);
  void finishMesh();
  std::uint64_t freshHandle();
  void resolveNames(const Record& rec, Parsed& parsed);
  // False when the entity is to be left out.
  bool mendShape(const Record& rec, Parsed& parsed);
  void checkCount(const Parsed& parsed, int countCode, int itemCode, const ACHAR* what);
  void reportCount(long long count, std::uint32_t line, long long items, const ACHAR* what);
  bool keepOddName(AcDbSymbolTableRecord* record, const std::wstring& name, std::uint32_t line);
  void resolveDimStyleNames();
  void reportUndefinedBlocks();
  void dropRedrawnDimensionBlocks();
  void drawBlocklessDimensions();

  // Tables made on demand and the drawing's required records.
  static DatabaseLoader::Slot tableSlot(TableType type);
  AcDbObjectId ensureTable(TableType type);
  AcDbObjectId ensureRecord(TableType type, const ACHAR* name, std::uint32_t line, bool report);
  // The same for a name read: found without measuring it again.
  AcDbObjectId ensureRecord(TableType type, const std::wstring& name, std::uint32_t line,
                            bool report);
  AcDbObjectId addNew(AcDbObject* object);
  void finish();
  void checkBlockCycles();

  std::string_view m_bytes;
  DxfReadReport& m_report;
  AcDbDatabase m_db{false};
  DatabaseLoader m_load;
  TagReader m_in{std::string_view()};
  // The groups the prescan found, with their numbers read ahead, walked by the second pass
  // instead of scanning the text again. None when a value lies beyond what the scan's words
  // can hold; the second pass scans the text then.
  // Each piece is let go once the second pass has walked it, so that the list's room goes
  // to the objects being made.
  GroupScan m_scan;
  GroupScanner m_scanner;
  // The first pass: what it has found in the groups scanned so far.
  struct FirstPass {
    MarkWord section = MarkWord::kOther, type = MarkWord::kOther;
    std::string_view variable;  // the header variable whose value comes next
    bool pastHeader = false;    // a section after the header has begun
    bool lateHeader = false;    // a header variable met once the objects were being made
    bool any = false;
    std::vector<std::pair<std::uint64_t, std::uint32_t>> handles;  // handle, line
    size_t mark = 0;  // the next mark of m_scan to look at
    size_t next = 0;  // groups before this one were looked at
  } m_pass;
  // A group of the first pass: its text is t's when hasText, else the scan's.
  void look(const ReadTag& t, MarkWord word, bool hasText);
  void lookAhead();
  void endFirstPass();
  // The objects of a file whose header is behind are made while the rest is scanned: until
  // the whole scan is in, the database's handle seed stays this high, and no object may be
  // given a handle of the database's own (the file's handles decide the seed).
  static constexpr std::uint64_t kSeedAhead = std::uint64_t(1) << 62;
  bool m_mayReadAhead = true;
  unsigned m_parts = 0;
  bool m_readingAhead = false;
  bool m_scanIn = false;                 // the whole scan is in and the first pass is over
  std::optional<Failure> m_passFailure;  // the first pass's, met by a walk ahead
  // The rest of the scan and the end of the first pass, before anything that needs them.
  void awaitScan();
  void sections();
  // The next part of the scan, for a walk that has reached the end of those in.
  bool moreScanned();
  // The same for a walk whose next angle is at angle: the angles walked are let go.
  bool moreScannedAfter(size_t& angle);
  const ScannedGroup& scannedAt(size_t index) const;
  size_t m_piece = 0, m_slot = 0;  // the next group's place in m_scan
  size_t m_angle = 0;              // the next angle's in m_scan.angles
  size_t m_next = 0;               // groups walked
  bool m_packed = false;
  // The filer every record's groups go through, emptied for each.
  MemoryDxfFiler m_filer;
  ReadTag m_cur;
  bool m_have = false;
  std::uint32_t m_lastLine = 0;  // the code line of the last group read
  std::vector<ReadTag> m_rec;
  bool m_utf8 = false;
  int m_version = 1009;
  std::map<std::wstring, std::pair<std::wstring, bool>> m_classes;  // dxf name -> class, is entity
  struct HeaderValue {
    std::wstring name;
    std::uint32_t line = 0;
    std::vector<ReadTag> groups;
  };
  std::vector<HeaderValue> m_headerVars;
  std::uint64_t m_topHandle = 0;
  size_t m_handles = 0;
  struct Entry {
    AcDbObjectId dict;
    std::wstring name;
    AcDbObjectId value;
    std::uint32_t line;
  };
  std::vector<Entry> m_entries;
  struct LayerLinetype {
    AcDbObjectId layer;
    std::wstring linetype;
    std::uint32_t line;
  };
  std::vector<LayerLinetype> m_layerLinetypes;
  std::set<TableType> m_seenTables;
  // Extended data of table records read before the APPID table that registers its
  // applications (a layer's transparency): set once the tables are read.
  struct PendingXData {
    AcDbObjectId object;
    Parsed parsed;
    Record rec;
  };
  std::vector<PendingXData> m_pendingXData;
  void resolveLayerLinetypes();
  // Records by folded name, per table: lookups stay fast in files of many records.
  std::map<std::wstring, AcDbObjectId> m_names[9];
  struct ClassKinds {
    bool reference = false;  // a block reference: it may head attributes
    bool polyline = false;   // a 2D or 3D polyline: it heads vertices
    // Its table, when it reads its DXF groups by the table alone.
    const FieldTableBase* byTable = nullptr;
  };
  const ClassKinds& classKinds(const AcRxClass* cls);
  std::vector<std::pair<const AcRxClass*, ClassKinds>> m_classKinds;
  size_t m_lastKinds = 0;
  // The standard classes of the entity types met so far.
  std::vector<std::pair<std::wstring, const AcRxClass*>> m_entityClasses;
  AcDbObjectId findName(TableType type, const ACHAR* name) {
    return findName(type, std::wstring_view(name ? name : L""));
  }
  AcDbObjectId findName(TableType type, std::wstring_view raw) {
    // Every entity names its layer: each spelling found is kept as it was written, so that
    // it is folded only once. A record once named keeps its entry until the end.
    Spellings& spellings = m_spellings[static_cast<int>(type)];
    const std::uint64_t hash = Spellings::hashOf(raw);
    if (const AcDbObjectId* hit = spellings.find(raw, hash)) return *hit;
    m_folded.clear();
    for (const wchar_t c : raw) m_folded.push_back(static_cast<ACHAR>(std::towlower(c)));
    auto& names = m_names[static_cast<int>(type)];
    auto it = names.find(m_folded);
    if (it == names.end()) return AcDbObjectId();
    spellings.add(raw, hash, it->second);
    return it->second;
  }
  // Names as the file spells them, by their hash in a table of open addresses: a few
  // dozen in most files, asked for by nearly every entity.
  class Spellings {
   public:
    static std::uint64_t hashOf(std::wstring_view s) {
      std::uint64_t h = 14695981039346656037ull;
      for (const wchar_t c : s) h = (h ^ static_cast<std::uint32_t>(c)) * 1099511628211ull;
      return h ^ (h >> 29);
    }
    const AcDbObjectId* find(std::wstring_view name, std::uint64_t hash) const {
      if (m_entries.empty()) return nullptr;
      const size_t mask = m_entries.size() - 1;
      for (size_t k = hash & mask;; k = (k + 1) & mask) {
        const Entry& e = m_entries[k];
        if (e.id.isNull()) return nullptr;
        if (e.hash == hash && e.name == name) return &e.id;
      }
    }
    // A spelling not in the table yet, of a record (never null).
    void add(std::wstring_view name, std::uint64_t hash, AcDbObjectId id) {
      if (2 * (m_count + 1) > m_entries.size()) grow();
      place(Entry{hash, std::wstring(name), id});
      ++m_count;
    }
    void clear() {
      m_entries.clear();
      m_count = 0;
    }

   private:
    struct Entry {
      std::uint64_t hash = 0;
      std::wstring name;
      AcDbObjectId id;  // null: a free entry
    };
    void place(Entry&& entry) {
      const size_t mask = m_entries.size() - 1;
      size_t k = entry.hash & mask;
      while (!m_entries[k].id.isNull()) k = (k + 1) & mask;
      m_entries[k] = std::move(entry);
    }
    void grow() {
      std::vector<Entry> old(std::max<size_t>(32, 2 * m_entries.size()));
      old.swap(m_entries);
      for (Entry& e : old)
        if (!e.id.isNull()) place(std::move(e));
    }
    std::vector<Entry> m_entries;  // a power of two of them, at most half used
    size_t m_count = 0;
  };
  Spellings m_spellings[9];
  AcDbObjectId findName(TableType type, const std::wstring& name) {
    return findName(type, std::wstring_view(name));
  }
  std::wstring m_folded;
  std::vector<std::pair<AcDbObjectId, std::uint32_t>> m_insertLines;  // for the cycle message
  // A DIMSTYLE's style and blocks named instead of given by handle: resolved at the end,
  // when the blocks are read.
  struct NamedReference {
    AcDbObjectId style;
    int code;
    std::wstring name;
    std::uint32_t line;
  };
  std::vector<NamedReference> m_dimStyleNames;
  // Blocks inserted before their definition, reported only when none followed.
  std::vector<std::pair<std::wstring, std::uint32_t>> m_blocksMade;
  std::set<std::wstring> m_blocksDefined;        // folded names
  std::set<std::wstring> m_keptDimensionBlocks;  // folded names of the blocks dimensions name
  std::vector<AcDbObjectId> m_readDimensions;    // the host's kinds, as read
  bool m_saidOddName = false;
  bool m_saidNul = false;
  std::vector<std::wstring> m_unknownVars;
  std::vector<std::uint32_t> m_repairLines;  // the line of each repair reported
  // A mesh waiting for its vertices: kept whole, as it came, when its sequence ends.
  struct PendingMesh {
    Record rec;
    Parsed parsed;
    AcDbObjectId block;
    bool inBlocks = false;
    std::vector<std::pair<Record, Parsed>> parts;
  };
  std::unique_ptr<PendingMesh> m_mesh;
  // The open sequence: a polyline taking vertices or a reference taking attributes.
  AcDbEntity* m_seqHead = nullptr;
  std::uint32_t m_seqLine = 0;
  bool m_sawNod = false;
  std::uint64_t m_fileSeed = 0;
  std::pair<std::uint32_t, std::wstring> m_pendingCodePage{0, L""};
};

}  // namespace kvdxf
