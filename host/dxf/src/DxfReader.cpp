// DXF reading. The file is split into tags and checked as a whole first (syntax, handles);
// then every object is made in a database of its own, keeping the file's handles, filled
// through its dxfInFields from a memory filer, and only a complete read is swapped into
// the caller's database. Nothing is sized from a count in the file: every count group is
// ignored and the data itself decides.
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <new>
#include <set>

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

namespace {


struct Failure {
  std::uint32_t line;
  std::wstring message;
};

std::wstring widen(std::string_view s) {
  std::wstring out;
  for (char c : s) out += static_cast<wchar_t>(static_cast<unsigned char>(c) < 0x80 ? c : '?');
  return out;
}


std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

std::wstring hexText(std::uint64_t h) { return widen(formatHandle(h)); }

// The second and third coordinate of the point groups, which never stand alone.
bool isCoordinateCode(int code) {
  return (code >= 20 && code <= 37) || (code >= 120 && code <= 122) || (code >= 130 && code <= 132) || code == 220 ||
         code == 230 || (code >= 1020 && code <= 1023) || (code >= 1030 && code <= 1033);
}

// "*D12": the graphics of a dimension.
bool isDimensionBlock(const std::wstring& name) {
  return name.size() > 2 && name[0] == L'*' && (name[1] == L'D' || name[1] == L'd') &&
         std::all_of(name.begin() + 2, name.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; });
}

// The first code of the point a coordinate code belongs to.
int pointCodeOf(int code) {
  if (code == 220 || code == 230) return 210;
  const int base = code >= 1000 ? 1000 : code >= 100 ? 100 : 0;
  return base + 10 + (code - base) % 10;
}

// One group as read, with where it was and whether its point had no z.
struct Group {
  DxfGroup g;
  std::uint32_t line = 0;
  bool flat = false;
  double radians = 0.0;  // an angle group's degrees, converted exactly
};

// An object record: from its group 0 to the next.
struct Record {
  std::wstring type;
  std::uint32_t line = 0;
  size_t begin = 0, end = 0;  // tags after the group 0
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
  bool markers = false;
  bool paper = false;
};

enum class TableType { kVport, kLtype, kLayer, kStyle, kView, kUcs, kAppid, kDimstyle, kBlockRecord };

struct TableInfo {
  const ACHAR* name;
  TableType type;
};

const TableInfo kTableInfo[] = {
    {L"VPORT", TableType::kVport}, {L"LTYPE", TableType::kLtype},     {L"LAYER", TableType::kLayer},
    {L"STYLE", TableType::kStyle}, {L"VIEW", TableType::kView},       {L"UCS", TableType::kUcs},
    {L"APPID", TableType::kAppid}, {L"DIMSTYLE", TableType::kDimstyle}, {L"BLOCK_RECORD", TableType::kBlockRecord},
};

class Reader {
public:
  Reader(std::string_view bytes, DxfReadReport& report) : m_bytes(bytes), m_report(report), m_load(&m_db) {}
  // Reads everything into the reader's own database; throws Failure.
  void run();
  AcDbDatabase& database() { return m_db; }

private:
  [[noreturn]] void fail(std::uint32_t line, const std::wstring& message) { throw Failure{line, message}; }
  void repair(std::uint32_t line, const std::wstring& message) {
    m_report.repairs.push_back(line ? L"line " + std::to_wstring(line) + L": " + message : message);
  }

  // Tags.
  // The groups of the record being read.
  const Tag& tag(size_t i) const { return m_rec[i]; }
  // The group after them: the next record's group 0, or whatever stands there.
  bool more() const { return m_have; }
  const Tag& cur() const { return m_cur; }
  bool atZero(const char* value) const { return m_have && m_cur.code == 0 && trimmed(m_cur.value) == value; }
  void advance();
  std::wstring text(const Tag& t) {
    std::wstring out;
    if (!decodeText(t.value, m_utf8, out)) fail(t.line + 1, L"the text is not valid UTF-8");
    return out;
  }
  Record record();
  void prescan();

  // Values.
  AcDbObjectId idOf(std::uint64_t handle) {
    AcDbObjectId id;
    if (handle) m_db.getAcDbObjectId(id, true, AcDbHandle(handle));
    return id;
  }
  Group typed(size_t& i, size_t end);
  Parsed parse(const Record& rec, bool dimStyle = false);

  // Sections.
  void header();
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
  AcDbObject* becomeProxy(AcDbObject* object, const Parsed& parsed, const Record& rec, bool entity);
  void setXData(AcDbObject* object, const Parsed& parsed, const Record& rec);
  void tableRecord(const Record& rec, TableType type, AcDbObjectId tableId);
  void entity(const Record& rec, AcDbObjectId block, bool inBlocks);
  void endSequence(std::uint32_t line, bool reported);
  AcDbEntity* newEntity(const Record& rec, const Parsed& parsed);
  AcDbObject* newObject(const Record& rec, const Parsed& parsed);
  AcDbObject* proxy(const Record& rec, const Parsed& parsed, bool entity);
  void resolveNames(const Record& rec, Parsed& parsed);
  void checkCount(const Parsed& parsed, int countCode, int itemCode, const ACHAR* what);

  // Tables made on demand and the drawing's required records.
  static DatabaseLoader::Slot tableSlot(TableType type);
  AcDbObjectId ensureTable(TableType type);
  AcDbObjectId ensureRecord(TableType type, const ACHAR* name, std::uint32_t line, bool report);
  AcDbObjectId addNew(AcDbObject* object);
  void finish();
  void checkBlockCycles();

  std::string_view m_bytes;
  DxfReadReport& m_report;
  AcDbDatabase m_db{false};
  DatabaseLoader m_load;
  TagReader m_in{std::string_view()};
  Tag m_cur;
  bool m_have = false;
  std::uint32_t m_lastLine = 0;  // the code line of the last group read
  std::vector<Tag> m_rec;
  bool m_utf8 = false;
  int m_version = 1009;
  std::map<std::wstring, std::pair<std::wstring, bool>> m_classes;  // dxf name -> class, is entity
  struct HeaderValue {
    std::wstring name;
    std::uint32_t line = 0;
    std::vector<Tag> groups;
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
  void resolveLayerLinetypes();
  // Records by folded name, per table: lookups stay fast in files of many records.
  std::map<std::wstring, AcDbObjectId> m_names[9];
  AcDbObjectId findName(TableType type, const std::wstring& name) {
    auto& names = m_names[static_cast<int>(type)];
    auto it = names.find(lower(name.c_str()));
    return it == names.end() ? AcDbObjectId() : it->second;
  }
  std::map<AcDbObjectId, std::uint32_t> m_lines;  // INSERTs, for the cycle message
  // The open sequence: a polyline taking vertices or a reference taking attributes.
  AcDbEntity* m_seqHead = nullptr;
  std::uint32_t m_seqLine = 0;
  bool m_sawNod = false;
  std::uint64_t m_fileSeed = 0;
  std::pair<std::uint32_t, std::wstring> m_pendingCodePage{0, L""};
};

// ---------------------------------------------------------------------------------------
// Tags

void Reader::advance() {
  while ((m_have = m_in.next(m_cur))) {
    m_lastLine = m_cur.line;
    // Comments go wherever they are.
    if (m_cur.code != 999) return;
  }
  if (m_in.failed()) fail(m_in.error().line, widen(m_in.error().message));
}

Record Reader::record() {
  Record rec;
  rec.type = upper(text(m_cur));
  // Names are short; blanks around them are not part of them.
  while (!rec.type.empty() && rec.type.back() == L' ') rec.type.pop_back();
  while (!rec.type.empty() && rec.type.front() == L' ') rec.type.erase(rec.type.begin());
  rec.line = m_cur.line;
  m_rec.clear();
  for (advance(); m_have && m_cur.code != 0; advance()) m_rec.push_back(m_cur);
  rec.begin = 0;
  rec.end = m_rec.size();
  return rec;
}

// Version, code page and handles, before any object is made: a pass of its own over the
// text, which checks every group's syntax too.
void Reader::prescan() {
  std::string_view section, type, variable;
  TagReader in(m_bytes);
  std::vector<std::pair<std::uint64_t, std::uint32_t>> handles;  // handle, line
  handles.reserve(m_bytes.size() / 256);
  bool any = false;
  Tag t;
  while (in.next(t)) {
    if (t.code == 999) continue;
    any = true;
    if (!variable.empty()) {
      const Tag& v = t;
      if (variable == "$ACADVER") {
        const std::string_view ver = trimmed(v.value);
        long long number = 0;
        if (ver.size() != 6 || ver.substr(0, 2) != "AC" || !parseInteger(ver.substr(2), number))
          fail(v.line + 1, L"'" + widen(ver) + L"' is not a DXF version");
        if (number > 1032) fail(v.line + 1, L"version " + widen(ver) + L" is newer than AC1032, the last this reader knows");
        m_version = static_cast<int>(number);
      } else if (variable == "$DWGCODEPAGE") {
        std::string page(trimmed(v.value));
        for (char& c : page) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (page != "ANSI_1252") m_pendingCodePage = {v.line, widen(page)};
      } else if (variable == "$HANDSEED") {
        std::uint64_t seed = 0;
        if (!parseHandle(v.value, seed)) fail(v.line + 1, L"$HANDSEED '" + widen(v.value) + L"' is not hexadecimal");
        m_fileSeed = seed;
      }
      variable = {};
    }
    if (t.code == 0) {
      type = trimmed(t.value);
      continue;
    }
    if (type == "SECTION" && t.code == 2) section = trimmed(t.value);
    if (section == "HEADER" && t.code == 9) {
      variable = trimmed(t.value);
      continue;
    }
    const bool handleCode = type == "DIMSTYLE" ? t.code == 105 : t.code == 5;
    if (!handleCode || section == "HEADER" || section == "CLASSES") continue;
    std::uint64_t h = 0;
    if (!parseHandle(t.value, h)) fail(t.line + 1, L"the handle '" + widen(t.value) + L"' is not hexadecimal");
    if (h) handles.emplace_back(h, t.line);
  }
  if (in.failed()) fail(in.error().line, widen(in.error().message));
  if (!any) fail(1, L"the file holds no DXF groups");
  // A handle used twice: the first second use in the file is the one reported.
  std::sort(handles.begin(), handles.end());
  const std::pair<std::uint64_t, std::uint32_t>* twice = nullptr;
  std::uint32_t firstLine = 0;
  for (size_t i = 1; i < handles.size(); ++i) {
    if (handles[i].first != handles[i - 1].first) continue;
    size_t first = i - 1;
    while (first > 0 && handles[first - 1].first == handles[i].first) --first;
    if (!twice || handles[i].second < twice->second) {
      twice = &handles[i];
      firstLine = handles[first].second;
    }
  }
  if (twice)
    fail(twice->second, L"the handle " + hexText(twice->first) + L" is used twice (first at line " + std::to_wstring(firstLine) + L")");
  m_handles = handles.size();
  if (!handles.empty()) m_topHandle = handles.back().first;
}

// A group with its value in the type its code implies; a point takes its y and z.
Group Reader::typed(size_t& i, size_t end) {
  const Tag& t = tag(i);
  Group out;
  out.line = t.line;
  out.g.code = t.code;
  if (isCoordinateCode(t.code))
    fail(t.line, L"group " + std::to_wstring(t.code) + L" without the group " + std::to_wstring(pointCodeOf(t.code)) +
                     L" of its point before it (point codes out of order)");
  auto number = [&](const Tag& at, double& v) {
    if (!parseReal(at.value, v))
      fail(at.line + 1, L"'" + widen(trimmed(at.value)) + L"' is not a number (group " + std::to_wstring(at.code) + L")");
  };
  switch (out.g.kind()) {
    case DxfValueKind::kString: out.g.text = text(t); break;
    case DxfValueKind::kPoint: {
      double x = 0, y = 0, z = 0;
      number(t, x);
      if (i + 1 >= end || tag(i + 1).code != t.code + 10)
        fail(t.line, L"group " + std::to_wstring(t.code) + L" is not followed by its group " + std::to_wstring(t.code + 10) +
                         L" (point codes out of order)");
      number(tag(++i), y);
      if (i + 1 < end && tag(i + 1).code == t.code + 20) number(tag(++i), z);
      else out.flat = true;
      out.g.point.set(x, y, z);
      break;
    }
    case DxfValueKind::kDouble:
      number(t, out.g.real);
      if (t.code >= 50 && t.code <= 58) radiansOf(t.value, out.radians);
      break;
    case DxfValueKind::kInt8:
    case DxfValueKind::kInt16:
    case DxfValueKind::kInt32:
    case DxfValueKind::kInt64:
    case DxfValueKind::kBool: {
      long long v = 0;
      if (!parseInteger(t.value, v))
        fail(t.line + 1, L"'" + widen(trimmed(t.value)) + L"' is not an integer (group " + std::to_wstring(t.code) + L")");
      const DxfValueKind kind = out.g.kind();
      const bool fits = kind == DxfValueKind::kInt16 ? v >= -32768 && v <= 32767
                        : kind == DxfValueKind::kInt8 ? v >= -32768 && v <= 32767
                        : kind == DxfValueKind::kInt32 ? v >= -2147483648LL && v <= 4294967295LL
                                                       : true;
      if (!fits) fail(t.line + 1, std::to_wstring(v) + L" is out of range for group " + std::to_wstring(t.code));
      // Unsigned 32-bit values (colours, flags) are kept as their signed pattern.
      out.g.integer = kind == DxfValueKind::kInt32 && v > 2147483647LL ? static_cast<Adesk::Int32>(static_cast<Adesk::UInt32>(v)) : v;
      break;
    }
    case DxfValueKind::kBinary:
      if (!parseHex(t.value, out.g.bytes) || out.g.bytes.size() > 32767)
        fail(t.line + 1, L"group " + std::to_wstring(t.code) + L" holds no binary data in hexadecimal");
      break;
    case DxfValueKind::kObjectId: {
      std::uint64_t h = 0;
      if (!parseHandle(t.value, h))
        fail(t.line + 1, L"the handle '" + widen(trimmed(t.value)) + L"' is not hexadecimal (group " + std::to_wstring(t.code) + L")");
      out.g.id = idOf(h);
      break;
    }
    case DxfValueKind::kNone: fail(t.line, L"group code " + std::to_wstring(t.code) + L" does not exist");
  }
  return out;
}

Parsed Reader::parse(const Record& rec, bool dimStyle) {
  Parsed p;
  bool inXData = false;
  for (size_t i = rec.begin; i < rec.end; ++i) {
    const Tag& t = tag(i);
    if (t.code == 1001) inXData = true;
    if (inXData) {
      if (t.code < 1000) fail(t.line, L"group " + std::to_wstring(t.code) + L" after the extended data");
      p.xdata.push_back(typed(i, rec.end));
      continue;
    }
    if (!p.markers && (t.code == (dimStyle ? 105 : 5))) {
      parseHandle(t.value, p.handle);  // checked by the prescan
      p.handleLine = t.line;
      continue;
    }
    if (t.code == 102 && !p.markers) {
      // Application groups: the reactors and the extension dictionary.
      const std::string_view name = trimmed(t.value);
      size_t k = i + 1;
      for (; k < rec.end && tag(k).code != 102; ++k) {
        Group g = typed(k, rec.end);
        if (g.g.kind() != DxfValueKind::kObjectId || g.g.id.isNull()) continue;
        if (name == "{ACAD_XDICTIONARY" && g.g.code == 360) p.extDict = g.g.id;
        else if (name == "{ACAD_REACTORS") p.reactors.append(g.g.id);
      }
      if (k >= rec.end) fail(t.line, L"the group 102 '" + widen(name) + L"' is not closed");
      i = k;
      continue;
    }
    if (!p.markers && t.code == 330 && p.groups.empty()) {
      Group g = typed(i, rec.end);
      p.owner = g.g.id;
      continue;
    }
    if (t.code == 100) p.markers = true;
    Group g = typed(i, rec.end);
    if (g.g.code == 67 && g.g.integer == 1) p.paper = true;
    p.groups.push_back(std::move(g));
  }
  return p;
}

// ---------------------------------------------------------------------------------------
// Objects

AcDbObjectId Reader::addNew(AcDbObject* object) {
  AcDbObjectId id;
  m_db.addAcDbObject(id, object);
  object->close();
  return id;
}

// The object takes the record's handle (a new one when it has none).
void Reader::bind(AcDbObject* object, Parsed& parsed, const Record& rec) {
  if (!parsed.handle) {
    if (m_version > 1009) repair(rec.line, L"the " + rec.type + L" has no handle; it gets a new one");
    m_db.addAcDbObject(object);
    object->close();
    return;
  }
  if (m_load.bind(object, parsed.handle) != Acad::eOk) {
    delete object;
    fail(parsed.handleLine, L"the handle " + hexText(parsed.handle) + L" is used twice");
  }
}

// Owner, extension dictionary and reactors: the reader's part of every object.
void Reader::finishObject(AcDbObject* object, const Parsed& parsed, const Record&) {
  if (!parsed.owner.isNull() && object->ownerId().isNull()) m_load.setOwner(object, parsed.owner);
  if (!parsed.extDict.isNull()) m_load.setExtensionDictionary(object, parsed.extDict);
  for (int i = 0; i < parsed.reactors.length(); ++i)
    if (parsed.reactors[i] != object->ownerId()) m_load.addPersistentReactor(object, parsed.reactors[i]);
}

void Reader::setXData(AcDbObject* object, const Parsed& parsed, const Record& rec) {
  if (parsed.xdata.empty()) return;
  resbuf* head = nullptr;
  resbuf** tail = &head;
  for (const Group& x : parsed.xdata) {
    resbuf* rb = nullptr;
    if (x.g.code == 1001) {
      if (x.g.text.empty()) fail(x.line, L"an extended data group without its application name");
      if (findName(TableType::kAppid, x.g.text).isNull()) {
        if (!sameName(x.g.text.c_str(), L"ACAD"))
          repair(x.line, L"the application '" + x.g.text + L"' of the extended data was not registered; it is now");
        ensureRecord(TableType::kAppid, x.g.text.c_str(), x.line, false);
      }
    }
    if (x.g.code == 1005) {
      rb = acutNewRb(1005);
      rb->resval.rstring = kvcore::rbDupString(x.g.text.c_str());
    } else {
      rb = groupToResbuf(x.g);
    }
    *tail = rb;
    tail = &rb->rbnext;
  }
  Acad::ErrorStatus es;
  {
    FilingHold hold(object->objectId(), true);
    es = object->setXData(head);
  }
  acutRelRb(head);
  if (es != Acad::eOk) fail(parsed.xdata.front().line, L"the extended data of the " + rec.type + L" is not valid (status " + std::to_wstring(static_cast<int>(es)) + L")");
}

// The class's groups through its dxfInFields. The entity's common groups the host does not
// keep (paper space flag, true colours, plot styles ...) are left out, and a record without
// subclass markers (R12) gets the class's own.
bool Reader::fill(AcDbObject* object, const Parsed& parsed, const Record& rec, bool entity) {
  MemoryDxfFiler filer;
  const bool degrees = entity && rec.type != L"MTEXT";
  auto put = [&](const Group& group) {
    DxfGroup g = group.g;
    if (degrees && g.code >= 50 && g.code <= 58) g.real = group.radians;
    if (writeGroup(&filer, g) != Acad::eOk)
      fail(rec.line, L"group " + std::to_wstring(g.code) + L" of the " + rec.type + L" cannot be filed");
  };
  if (!parsed.owner.isNull()) filer.writeObjectId(AcDb::kDxfSoftPointerId, parsed.owner);
  auto marker = [](const DxfGroup& g) {
    Group out;
    out.g = g;
    return out;
  };
  auto common = [](int code) { return code == 8 || code == 6 || code == 62 || code == 48 || code == 60 || code == 370; };
  if (entity && !parsed.markers) {
    put(marker(DxfGroup::ofText(100, L"AcDbEntity")));
    for (const Group& g : parsed.groups)
      if (common(g.g.code)) put(g);
    if (const FieldTableBase* table = fieldTableFor(object->isA())) {
      GroupList own;
      table->getGroups(object, own, true);
      if (!own.empty() && own.front().code == 100) put(marker(own.front()));
    }
    for (const Group& g : parsed.groups)
      if (!common(g.g.code)) put(g);
  } else {
    bool inEntity = false;
    for (const Group& g : parsed.groups) {
      if (g.g.code == 100) inEntity = g.g.text == L"AcDbEntity";
      else if (entity && inEntity && !common(g.g.code)) continue;
      put(g);
    }
  }
  filer.rewind();
  Acad::ErrorStatus es;
  {
    FilingHold hold(object->objectId(), true);
    es = object->dxfInFields(&filer);
  }
  // A record newer than its class: kept as it came, as a proxy.
  if (es == Acad::eMakeMeProxy) return false;
  if (es != Acad::eOk || filer.filerStatus() != Acad::eOk) {
    std::wstring why = filer.errorMessage();
    while (!why.empty() && (why.front() == L'\n' || why.front() == L' ')) why.erase(why.begin());
    fail(rec.line, L"the " + rec.type + L" cannot be read" + (why.empty() ? L"" : L": " + why));
  }
  return true;
}

// Puts a proxy of the record in the place of an object bound to its handle.
AcDbObject* Reader::becomeProxy(AcDbObject* object, const Parsed& parsed, const Record& rec, bool entity) {
  AcDbObject* made = proxy(rec, parsed, entity);
  m_load.replace(object, made);
  repair(rec.line, L"the " + rec.type + L" is newer than its class here; it is kept as a proxy");
  return made;
}

AcDbObject* Reader::proxy(const Record& rec, const Parsed& parsed, bool entity) {
  TagWriter w;
  for (const Group& g : parsed.groups) {
    switch (g.g.kind()) {
      case DxfValueKind::kString: w.text(g.g.code, g.g.text); break;
      case DxfValueKind::kPoint:
        if (g.flat) w.point2d(g.g.code, g.g.point.x, g.g.point.y);
        else w.point(g.g.code, g.g.point.x, g.g.point.y, g.g.point.z);
        break;
      case DxfValueKind::kDouble: w.real(g.g.code, g.g.real); break;
      case DxfValueKind::kBinary: {
        static const char kHex[] = "0123456789ABCDEF";
        std::string hex;
        for (char c : g.g.bytes) {
          hex += kHex[(static_cast<unsigned char>(c) >> 4) & 0xF];
          hex += kHex[static_cast<unsigned char>(c) & 0xF];
        }
        w.put(g.g.code, hex);
        break;
      }
      case DxfValueKind::kObjectId: w.handle(g.g.code, g.g.id.isNull() ? 0 : static_cast<Adesk::UInt64>(g.g.id.handle())); break;
      default: w.integer(g.g.code, g.g.integer); break;
    }
  }
  auto it = m_classes.find(rec.type);
  const std::wstring className = it != m_classes.end() ? it->second.first : rec.type;
  return newDxfProxy(className, rec.type, entity, w.out());
}

// Layers, styles and blocks an entity names but the tables lack.
void Reader::resolveNames(const Record& rec, Parsed& parsed) {
  bool hasLayer = false;
  for (auto it = parsed.groups.begin(); it != parsed.groups.end();) {
    Group& g = *it;
    if (g.g.code == 8) {
      hasLayer = true;
      if (g.g.text.empty()) {
        repair(g.line, L"an empty layer name; the entity goes to layer 0");
        g.g.text = L"0";
      }
      ensureRecord(TableType::kLayer, g.g.text.c_str(), g.line, true);
    } else if (g.g.code == 6) {
      if (!sameName(g.g.text.c_str(), L"ByLayer") && !sameName(g.g.text.c_str(), L"ByBlock") &&
          findName(TableType::kLtype, g.g.text).isNull()) {
        repair(g.line, L"the linetype '" + g.g.text + L"' is not in the LTYPE table; the entity takes its layer's");
        it = parsed.groups.erase(it);
        continue;
      }
    } else if (g.g.code == 7 && (rec.type == L"TEXT" || rec.type == L"MTEXT" || rec.type == L"ATTDEF" || rec.type == L"ATTRIB")) {
      if (!g.g.text.empty()) ensureRecord(TableType::kStyle, g.g.text.c_str(), g.line, true);
    } else if (g.g.code == 3 && (rec.type == L"DIMENSION" || rec.type == L"LEADER")) {
      if (!g.g.text.empty()) ensureRecord(TableType::kDimstyle, g.g.text.c_str(), g.line, true);
    } else if (g.g.code == 2 && rec.type == L"INSERT") {
      if (g.g.text.empty()) fail(g.line, L"an INSERT without a block name");
      if (findName(TableType::kBlockRecord, g.g.text).isNull()) {
        repair(g.line, L"the block '" + g.g.text + L"' is not defined; an empty one is made");
        ensureRecord(TableType::kBlockRecord, g.g.text.c_str(), g.line, false);
      }
    }
    ++it;
  }
  if (!hasLayer) {
    ensureRecord(TableType::kLayer, L"0", 0, false);
    Group g;
    g.g = DxfGroup::ofText(8, L"0");
    g.line = rec.line;
    // The layer belongs to the common part, before the class's groups.
    auto at = parsed.groups.begin();
    if (parsed.markers && at != parsed.groups.end() && at->g.code == 100) ++at;
    parsed.groups.insert(at, g);
  }
}

// Counts in the file are never trusted: the items decide, and a count that disagrees is
// reported.
void Reader::checkCount(const Parsed& parsed, int countCode, int itemCode, const ACHAR* what) {
  const Group* count = nullptr;
  long long items = 0;
  for (const Group& g : parsed.groups) {
    if (g.g.code == countCode && !count) count = &g;
    if (g.g.code == itemCode) ++items;
  }
  if (count && count->g.integer >= 0 && count->g.integer != items)
    repair(count->line, L"the count " + std::to_wstring(count->g.integer) + L" disagrees with the " + std::to_wstring(items) +
                            L" " + what + L" that follow; they decide");
}

AcDbEntity* Reader::newEntity(const Record& rec, const Parsed& parsed) {
  auto flags = [&](int code) {
    for (const Group& g : parsed.groups)
      if (g.g.code == code) return g.g.integer;
    return Adesk::Int64(0);
  };
  const std::wstring& type = rec.type;
  const AcRxClass* cls = nullptr;
  if (type == L"POLYLINE") {
    const auto f = flags(70);
    if (f & (16 | 64)) return nullptr;  // meshes: not a host class
    cls = (f & 8) ? AcDb3dPolyline::desc() : AcDb2dPolyline::desc();
  } else if (type == L"DIMENSION") {
    switch (flags(70) & 0x0F) {
      case 0: cls = AcDbRotatedDimension::desc(); break;
      case 1: cls = AcDbAlignedDimension::desc(); break;
      case 6: cls = AcDbOrdinateDimension::desc(); break;
      default: return nullptr;
    }
  } else if (type == L"ATTRIB") {
    cls = AcDbAttribute::desc();
  } else if (type == L"VERTEX") {
    cls = AcDb2dPolyline::cast(m_seqHead) ? AcDb2dVertex::desc() : AcDb3dPolylineVertex::desc();
  } else if (type == L"SEQEND") {
    cls = AcDbSequenceEnd::desc();
  } else {
    cls = standardEntityClass(type.c_str());
  }
  AcRxObject* made = nullptr;
  if (cls) {
    made = cls->create();
  } else if (auto it = m_classes.find(type); it != m_classes.end()) {
    made = kvrx::createByName(it->second.first.c_str());
  }
  AcDbEntity* entity = AcDbEntity::cast(made);
  if (made && !entity) delete made;
  return entity;
}

AcDbObject* Reader::newObject(const Record& rec, const Parsed&) {
  static const std::pair<const ACHAR*, const ACHAR*> kKnown[] = {
      {L"LAYOUT", L"AcDbLayout"}, {L"PLOTSETTINGS", L"AcDbPlotSettings"}, {L"XRECORD", L"AcDbXrecord"}};
  const ACHAR* className = nullptr;
  for (const auto& [dxfName, name] : kKnown)
    if (rec.type == dxfName) className = name;
  std::wstring custom;
  if (!className) {
    auto it = m_classes.find(rec.type);
    if (it == m_classes.end()) return nullptr;
    custom = it->second.first;
    className = custom.c_str();
  }
  AcRxObject* made = kvrx::createByName(className);
  AcDbObject* object = AcDbObject::cast(made);
  if (made && (!object || AcDbEntity::cast(object))) {
    delete made;
    return nullptr;
  }
  return object;
}

void Reader::endSequence(std::uint32_t line, bool reported) {
  if (!m_seqHead) return;
  if (reported) repair(line, L"the sequence begun at line " + std::to_wstring(m_seqLine) + L" has no SEQEND; it ends here");
  m_seqHead = nullptr;
}

void Reader::entity(const Record& rec, AcDbObjectId block, bool inBlocks) {
  const bool part = rec.type == L"VERTEX" || rec.type == L"ATTRIB" || rec.type == L"SEQEND";
  if (!part) endSequence(rec.line, true);
  if (part && !m_seqHead) fail(rec.line, L"a " + rec.type + L" without the POLYLINE or INSERT it belongs to");
  if (rec.type == L"SEQEND") {
    m_seqHead = nullptr;
    return;
  }
  if (rec.type == L"VERTEX" && AcDbBlockReference::cast(m_seqHead)) fail(rec.line, L"a VERTEX after an INSERT");
  if (rec.type == L"ATTRIB" && !AcDbBlockReference::cast(m_seqHead)) fail(rec.line, L"an ATTRIB after a POLYLINE");

  Parsed parsed = parse(rec);
  resolveNames(rec, parsed);
  if (rec.type == L"LWPOLYLINE") checkCount(parsed, 90, 10, L"vertices");
  AcDbEntity* ent = newEntity(rec, parsed);
  AcDbObject* object = ent;
  const bool isProxy = !ent;
  if (isProxy) {
    if (part) fail(rec.line, L"a " + rec.type + L" of an unknown kind");
    object = proxy(rec, parsed, true);
  }
  if (part) {
    // Vertices and attributes join their head, which gives them their handles.
    std::unique_ptr<AcDbEntity> owned(ent);
    // Names (layer, style) resolve in the drawing being read.
    ent->setIntendedDatabase(&m_db);
    if (!fill(ent, parsed, rec, true)) fail(rec.line, L"the " + rec.type + L" is newer than its class here");
    setXData(ent, parsed, rec);
    FilingHold headHold(m_seqHead->objectId(), true);
    Acad::ErrorStatus es = Acad::eOk;
    if (auto* p = AcDb2dPolyline::cast(m_seqHead)) es = p->appendVertex(AcDb2dVertex::cast(ent));
    else if (auto* p3 = AcDb3dPolyline::cast(m_seqHead)) es = p3->appendVertex(AcDb3dPolylineVertex::cast(ent));
    else if (auto* ref = AcDbBlockReference::cast(m_seqHead)) {
      es = ref->appendAttribute(AcDbAttribute::cast(ent));
      if (es == Acad::eOk) ent->close();
    }
    if (es != Acad::eOk) fail(rec.line, L"the " + rec.type + L" cannot join its sequence");
    owned.release();
    return;
  }
  // Entities of ENTITIES go to the space their owner or paper space flag names.
  AcDbObjectId owner = block;
  if (!inBlocks) {
    const auto* ownerBlock = AcDbBlockTableRecord::cast(residentObject(parsed.owner));
    if (ownerBlock && (ownerBlock->isLayout() || parsed.owner == m_load.slot(DatabaseLoader::Slot::kModelSpace) || parsed.owner == m_load.slot(DatabaseLoader::Slot::kPaperSpace)))
      owner = parsed.owner;
    else
      owner = parsed.paper ? ensureRecord(TableType::kBlockRecord, ACDB_PAPER_SPACE, 0, false)
                           : ensureRecord(TableType::kBlockRecord, ACDB_MODEL_SPACE, 0, false);
  }
  parsed.owner = owner;
  bind(object, parsed, rec);
  if (!isProxy && !fill(object, parsed, rec, true)) {
    object = becomeProxy(object, parsed, rec, true);
    ent = nullptr;
  }
  finishObject(object, parsed, rec);
  m_load.setOwner(object, owner);
  m_load.appendEntity(owner, object->objectId());
  setXData(object, parsed, rec);
  if (auto* ref = AcDbBlockReference::cast(object)) {
    m_lines[object->objectId()] = rec.line;
    for (const Group& g : parsed.groups)
      if (g.g.code == 66 && g.g.integer) {
        m_seqHead = ref;
        m_seqLine = rec.line;
      }
  } else if (AcDb2dPolyline::cast(object) || AcDb3dPolyline::cast(object)) {
    m_seqHead = ent;
    m_seqLine = rec.line;
  }
}

// ---------------------------------------------------------------------------------------
// Tables

DatabaseLoader::Slot Reader::tableSlot(TableType type) {
  using S = DatabaseLoader::Slot;
  switch (type) {
    case TableType::kVport: return S::kViewportTable;
    case TableType::kLtype: return S::kLinetypeTable;
    case TableType::kLayer: return S::kLayerTable;
    case TableType::kStyle: return S::kTextStyleTable;
    case TableType::kView: return S::kViewTable;
    case TableType::kUcs: return S::kUcsTable;
    case TableType::kAppid: return S::kRegAppTable;
    case TableType::kDimstyle: return S::kDimStyleTable;
    case TableType::kBlockRecord: return S::kBlockTable;
  }
  return S::kBlockTable;
}

AcDbSymbolTable* newTable(TableType type) {
  switch (type) {
    case TableType::kVport: return new AcDbViewportTable;
    case TableType::kLtype: return new AcDbLinetypeTable;
    case TableType::kLayer: return new AcDbLayerTable;
    case TableType::kStyle: return new AcDbTextStyleTable;
    case TableType::kView: return new AcDbViewTable;
    case TableType::kUcs: return new AcDbUCSTable;
    case TableType::kAppid: return new AcDbRegAppTable;
    case TableType::kDimstyle: return new AcDbDimStyleTable;
    case TableType::kBlockRecord: return new AcDbBlockTable;
  }
  return nullptr;
}

AcDbSymbolTableRecord* newRecord(TableType type) {
  switch (type) {
    case TableType::kVport: return new AcDbViewportTableRecord;
    case TableType::kLtype: return new AcDbLinetypeTableRecord;
    case TableType::kLayer: return new AcDbLayerTableRecord;
    case TableType::kStyle: return new AcDbTextStyleTableRecord;
    case TableType::kView: return new AcDbViewTableRecord;
    case TableType::kUcs: return new AcDbUCSTableRecord;
    case TableType::kAppid: return new AcDbRegAppTableRecord;
    case TableType::kDimstyle: return new AcDbDimStyleTableRecord;
    case TableType::kBlockRecord: return new AcDbBlockTableRecord;
  }
  return nullptr;
}

AcDbObjectId Reader::ensureTable(TableType type) {
  const DatabaseLoader::Slot slot = tableSlot(type);
  if (m_load.slot(slot).isNull()) m_load.setSlot(slot, addNew(newTable(type)));
  return m_load.slot(slot);
}

AcDbObjectId Reader::ensureRecord(TableType type, const ACHAR* name, std::uint32_t line, bool report) {
  const AcDbObjectId table = ensureTable(type);
  AcDbObjectId id = findName(type, name);
  if (!id.isNull()) return id;
  AcDbSymbolTableRecord* rec = newRecord(type);
  if (rec->setName(name) != Acad::eOk) {
    delete rec;
    fail(line, L"'" + std::wstring(name) + L"' is not a valid name");
  }
  if (auto* layer = AcDbLayerTableRecord::cast(rec)) layer->setLinetypeObjectId(ensureRecord(TableType::kLtype, L"Continuous", 0, false));
  id = addNew(rec);
  m_load.setOwner(rec, table);
  m_load.appendRecord(table, id);
  m_names[static_cast<int>(type)][lower(name)] = id;
  if (type == TableType::kBlockRecord) {
    if (sameName(name, ACDB_MODEL_SPACE)) m_load.setSlot(DatabaseLoader::Slot::kModelSpace, id);
    if (sameName(name, ACDB_PAPER_SPACE)) m_load.setSlot(DatabaseLoader::Slot::kPaperSpace, id);
  }
  // The records every drawing has are made without a word.
  const bool standard = sameName(name, L"0") || sameName(name, L"Standard");
  if (report && !standard) {
    const ACHAR* kind = type == TableType::kLayer ? L"layer" : type == TableType::kStyle ? L"text style" : L"dimension style";
    repair(line, std::wstring(L"the ") + kind + L" '" + name + L"' was not defined; it is now");
  }
  return id;
}

void Reader::tableRecord(const Record& rec, TableType type, AcDbObjectId tableId) {
  Parsed parsed = parse(rec, type == TableType::kDimstyle);
  if (type == TableType::kLtype) checkCount(parsed, 73, 49, L"dashes");
  std::wstring name;
  for (const Group& g : parsed.groups)
    if (g.g.code == 2) name = g.g.text;
  if (name.empty()) fail(rec.line, L"a " + rec.type + L" record without its name (group 2)");
  // Dimension graphics blocks: the host draws its dimensions itself.
  if (type == TableType::kBlockRecord && isDimensionBlock(name)) return;
  if (!findName(type, name).isNull()) fail(rec.line, L"a second " + rec.type + L" named '" + name + L"'");
  AcDbSymbolTableRecord* r = newRecord(type);
  if (r->setName(name.c_str()) != Acad::eOk) {
    delete r;
    fail(rec.line, L"'" + name + L"' is not a valid " + rec.type + L" name");
  }
  bind(r, parsed, rec);
  {
    FilingHold hold(r->objectId(), true);
  const double toRadians = M_PI / 180.0;
  Adesk::Int16 flags = 0;
  std::vector<double> dashes;
  for (const Group& gr : parsed.groups) {
    const DxfGroup& g = gr.g;
    if (g.code == 70) flags = static_cast<Adesk::Int16>(g.integer);
    if (auto* layer = AcDbLayerTableRecord::cast(r)) {
      if (g.code == 62) {
        AcCmColor color;
        color.setColorIndex(static_cast<Adesk::UInt16>(g.integer < 0 ? -g.integer : g.integer));
        layer->setColor(color);
        layer->setIsOff(g.integer < 0);
      } else if (g.code == 6) {
        // The LTYPE table may come after this one: resolved at the end of the tables.
        m_layerLinetypes.push_back({r->objectId(), g.text.empty() ? L"Continuous" : g.text, gr.line});
      } else if (g.code == 290) {
        layer->setIsPlottable(g.integer != 0);
      } else if (g.code == 370) {
        layer->setLineWeight(static_cast<AcDb::LineWeight>(g.integer));
      }
    } else if (auto* lt = AcDbLinetypeTableRecord::cast(r)) {
      if (g.code == 3) lt->setComments(g.text.c_str());
      else if (g.code == 40) lt->setPatternLength(g.real);
      else if (g.code == 49) dashes.push_back(g.real);
    } else if (auto* style = AcDbTextStyleTableRecord::cast(r)) {
      if (g.code == 40) style->setTextSize(g.real);
      else if (g.code == 41) style->setXScale(g.real);
      else if (g.code == 50) style->setObliquingAngle(g.real * toRadians);
      else if (g.code == 71) style->setTextGenerationFlags(static_cast<Adesk::UInt8>(g.integer));
      else if (g.code == 42) style->setPriorSize(g.real);
      else if (g.code == 3) style->setFileName(g.text.c_str());
      else if (g.code == 4) style->setBigFontFileName(g.text.c_str());
    } else if (auto* dim = AcDbDimStyleTableRecord::cast(r)) {
      if (g.code == 3) dim->setDimpost(g.text.c_str());
      auto take = [&](auto& setter, auto sample) {
        using V = std::decay_t<decltype(sample)>;
        if constexpr (std::is_same_v<V, double>) setter(g.real);
        else if constexpr (std::is_same_v<V, bool>) setter(g.integer != 0);
        else if constexpr (std::is_same_v<V, int>) setter(static_cast<int>(g.integer));
        else if constexpr (std::is_same_v<V, AcDb::LineWeight>) setter(static_cast<AcDb::LineWeight>(g.integer));
        else if constexpr (std::is_same_v<V, AcCmColor>) {
          AcCmColor c;
          c.setColorIndex(static_cast<Adesk::UInt16>(g.integer));
          setter(c);
        } else if constexpr (std::is_same_v<V, AcDbObjectId>) {
          setter(g.id);
        }
      };
#define KVDB_DIMVAR_TAKE(TYPE, NAME, SETTER, INIT)                                  \
  if (g.code == dimVarCode(L## #NAME) && g.code != 0) {                        \
    auto setter = [&](const TYPE& v) { dim->SETTER(v); };                           \
    take(setter, TYPE(INIT));                                                       \
  }
      KVDB_DIMVARS(KVDB_DIMVAR_TAKE)
#undef KVDB_DIMVAR_TAKE
    } else if (auto* block = AcDbBlockTableRecord::cast(r)) {
      if (g.code == 340 && !g.id.isNull()) block->setLayoutId(g.id);
    } else if (auto* ucs = AcDbUCSTableRecord::cast(r)) {
      if (g.code == 10) ucs->setOrigin(g.point);
      else if (g.code == 11) ucs->setXAxis(g.point.asVector());
      else if (g.code == 12) ucs->setYAxis(g.point.asVector());
    } else if (auto* vp = AcDbViewportTableRecord::cast(r)) {
      if (g.code == 10) vp->setLowerLeftCorner(AcGePoint2d(g.point.x, g.point.y));
      else if (g.code == 11) vp->setUpperRightCorner(AcGePoint2d(g.point.x, g.point.y));
      else if (g.code == 12) vp->setCenterPoint(AcGePoint2d(g.point.x, g.point.y));
      else if (g.code == 16) vp->setViewDirection(g.point.asVector());
      else if (g.code == 17) vp->setTarget(g.point);
      else if (g.code == 40) vp->setHeight(g.real);
      else if (g.code == 41) vp->setWidth(g.real * vp->height());
      else if (g.code == 51) vp->setViewTwist(g.real * toRadians);
    } else if (auto* view = AcDbViewTableRecord::cast(r)) {
      if (g.code == 10) view->setCenterPoint(AcGePoint2d(g.point.x, g.point.y));
      else if (g.code == 11) view->setViewDirection(g.point.asVector());
      else if (g.code == 12) view->setTarget(g.point);
      else if (g.code == 40) view->setHeight(g.real);
      else if (g.code == 41) view->setWidth(g.real);
      else if (g.code == 50) view->setViewTwist(g.real * toRadians);
    }
  }
  if (auto* layer = AcDbLayerTableRecord::cast(r)) {
    layer->setIsFrozen((flags & 1) != 0);
    layer->setVPDFLT((flags & 2) != 0);
    layer->setIsLocked((flags & 4) != 0);
  } else if (auto* lt = AcDbLinetypeTableRecord::cast(r)) {
    lt->setNumDashes(static_cast<int>(dashes.size()));
    for (size_t i = 0; i < dashes.size(); ++i) lt->setDashLengthAt(static_cast<int>(i), dashes[i]);
  } else if (auto* style = AcDbTextStyleTableRecord::cast(r)) {
    style->setIsShapeFile((flags & 1) != 0);
    style->setIsVertical((flags & 4) != 0);
  }
  r->setFlagBits(static_cast<Adesk::Int16>(flags & ~7));
  }
  finishObject(r, parsed, rec);
  m_load.setOwner(r, tableId);
  m_load.appendRecord(tableId, r->objectId());
  m_names[static_cast<int>(type)][lower(name.c_str())] = r->objectId();
  setXData(r, parsed, rec);
  if (type == TableType::kBlockRecord) {
    if (sameName(name.c_str(), ACDB_MODEL_SPACE)) m_load.setSlot(DatabaseLoader::Slot::kModelSpace, r->objectId());
    if (sameName(name.c_str(), ACDB_PAPER_SPACE)) m_load.setSlot(DatabaseLoader::Slot::kPaperSpace, r->objectId());
  }
}

// ---------------------------------------------------------------------------------------
// Sections

void Reader::endOfSection(const std::wstring& name) {
  if (!more()) fail(m_lastLine ? m_lastLine + 1 : 1, L"the file ends inside the section " + name + L" (ENDSEC missing)");
}

void Reader::skipSection(const std::wstring& name) {
  while (more() && !atZero("ENDSEC")) {
    if (atZero("SECTION") || atZero("EOF")) fail(cur().line, L"the section " + name + L" is not closed (ENDSEC missing)");
    advance();
  }
  endOfSection(name);
}

void Reader::header() {
  while (more() && cur().code != 0) {
    const Tag& t = cur();
    if (t.code != 9) fail(t.line, L"group " + std::to_wstring(t.code) + L" where a header variable name (group 9) belongs");
    HeaderValue value;
    value.name = upper(text(t));
    value.line = t.line;
    for (advance(); more() && cur().code != 9 && cur().code != 0; advance()) value.groups.push_back(cur());
    m_headerVars.push_back(std::move(value));
  }
}

void Reader::checkOpen(const ACHAR* name) {
  if (atZero("SECTION") || atZero("EOF")) fail(cur().line, std::wstring(L"the section ") + name + L" is not closed (ENDSEC missing)");
}

void Reader::classes() {
  while (more() && !atZero("ENDSEC")) {
    checkOpen(L"CLASSES");
    if (cur().code != 0) fail(cur().line, L"group " + std::to_wstring(cur().code) + L" outside a CLASS");
    if (!atZero("CLASS")) fail(cur().line, L"'" + widen(cur().value) + L"' in the CLASSES section");
    Record rec = record();
    Parsed p = parse(rec);
    std::wstring dxfName, className;
    bool entity = false;
    for (const Group& g : p.groups) {
      if (g.g.code == 1) dxfName = upper(g.g.text);
      else if (g.g.code == 2) className = g.g.text;
      else if (g.g.code == 281) entity = g.g.integer != 0;
    }
    if (dxfName.empty() || className.empty()) fail(rec.line, L"a CLASS without its DXF name (1) or class name (2)");
    m_classes[dxfName] = {className, entity};
  }
}

void Reader::tables() {
  while (more() && !atZero("ENDSEC")) {
    checkOpen(L"TABLES");
    if (cur().code != 0) fail(cur().line, L"group " + std::to_wstring(cur().code) + L" outside a table");
    if (!atZero("TABLE")) fail(cur().line, L"'" + widen(trimmed(cur().value)) + L"' where a TABLE belongs");
    Record head = record();
    Parsed p = parse(head);
    std::wstring name;
    for (const Group& g : p.groups)
      if (g.g.code == 2) name = upper(g.g.text);
    // R2000 and later files name the table before the first marker.
    for (size_t i = head.begin; i < head.end && name.empty(); ++i)
      if (tag(i).code == 2) name = upper(text(tag(i)));
    const TableInfo* info = nullptr;
    for (const TableInfo& t : kTableInfo)
      if (name == t.name) info = &t;
    AcDbObjectId tableId;
    if (info) {
      const DatabaseLoader::Slot slot = tableSlot(info->type);
      if (!m_seenTables.insert(info->type).second) fail(head.line, L"a second " + name + L" table");
      if (m_load.slot(slot).isNull()) {
        AcDbSymbolTable* table = newTable(info->type);
        bind(table, p, head);
        finishObject(table, p, head);
        m_load.setSlot(slot, table->objectId());
      }
      tableId = m_load.slot(slot);
    }
    while (true) {
      if (!more()) endOfSection(L"TABLES");
      if (atZero("ENDTAB")) {
        record();
        break;
      }
      if (atZero("ENDSEC") || atZero("EOF") || atZero("SECTION") || atZero("TABLE"))
        fail(cur().line, L"the table " + name + L" is not closed (ENDTAB missing)");
      Record rec = record();
      if (!info) continue;  // a table the host does not keep
      const bool matches = rec.type == name;
      if (!matches) fail(rec.line, L"a " + rec.type + L" record in the " + name + L" table");
      tableRecord(rec, info->type, tableId);
    }
  }
  resolveLayerLinetypes();
}

void Reader::resolveLayerLinetypes() {
  for (const LayerLinetype& l : m_layerLinetypes) {
    auto* layer = AcDbLayerTableRecord::cast(residentObject(l.layer));
    if (!layer) continue;
    AcDbObjectId lt = findName(TableType::kLtype, l.linetype);
    if (lt.isNull()) {
      // The standard ones every drawing has are made without a word.
      if (!sameName(l.linetype.c_str(), L"Continuous"))
        repair(l.line, L"the linetype '" + l.linetype + L"' of the layer is not in the LTYPE table; the layer takes Continuous");
      lt = ensureRecord(TableType::kLtype, L"Continuous", 0, false);
    }
    FilingHold hold(l.layer, true);
    layer->setLinetypeObjectId(lt);
  }
  m_layerLinetypes.clear();
  // Layers that named none.
  const auto* table = AcDbSymbolTable::cast(residentObject(m_load.slot(DatabaseLoader::Slot::kLayerTable)));
  if (!table) return;
  const AcDbObjectIdArray& ids = table->recordIds();
  for (int i = 0; i < ids.length(); ++i) {
    auto* layer = AcDbLayerTableRecord::cast(residentObject(ids[i]));
    if (!layer || !layer->linetypeObjectId().isNull()) continue;
    const AcDbObjectId continuous = ensureRecord(TableType::kLtype, L"Continuous", 0, false);
    FilingHold hold(ids[i], true);
    layer->setLinetypeObjectId(continuous);
  }
}

void Reader::blocks() {
  while (more() && !atZero("ENDSEC")) {
    checkOpen(L"BLOCKS");
    if (cur().code != 0) fail(cur().line, L"group " + std::to_wstring(cur().code) + L" outside a block");
    if (!atZero("BLOCK")) fail(cur().line, L"'" + widen(trimmed(cur().value)) + L"' outside a block (BLOCK missing)");
    Record head = record();
    Parsed p = parse(head);
    std::wstring name, path, description;
    AcGePoint3d origin;
    for (const Group& g : p.groups) {
      if (g.g.code == 2) name = g.g.text;
      else if (g.g.code == 10) origin = g.g.point;
      else if (g.g.code == 1) path = g.g.text;
      else if (g.g.code == 4) description = g.g.text;
    }
    if (name.empty()) fail(head.line, L"a BLOCK without its name (group 2)");
    const bool skipped = isDimensionBlock(name);
    AcDbObjectId block;
    if (skipped)
      ;
    else if (const auto* rec = AcDbBlockTableRecord::cast(residentObject(p.owner)); rec && sameName(rec->name(), name.c_str()))
      block = p.owner;
    else
      block = ensureRecord(TableType::kBlockRecord, name.c_str(), head.line, false);
    if (auto* rec = AcDbBlockTableRecord::cast(residentObject(block))) {
      FilingHold hold(block, true);
      rec->setOrigin(origin);
      if (!path.empty()) rec->setPathName(path.c_str());
      if (!description.empty()) rec->setComments(description.c_str());
    }
    while (true) {
      if (!more()) endOfSection(L"BLOCKS");
      if (atZero("ENDBLK")) {
        endSequence(cur().line, true);
        record();
        break;
      }
      if (atZero("ENDSEC") || atZero("EOF") || atZero("SECTION") || atZero("BLOCK"))
        fail(cur().line, L"the block '" + name + L"' is not closed (ENDBLK missing)");
      Record rec = record();
      if (!skipped) entity(rec, block, true);
    }
  }
}

void Reader::entities() {
  while (more() && !atZero("ENDSEC")) {
    if (cur().code != 0) fail(cur().line, L"group " + std::to_wstring(cur().code) + L" outside an entity");
    if (atZero("SECTION") || atZero("EOF")) fail(cur().line, L"the section ENTITIES is not closed (ENDSEC missing)");
    entity(record(), AcDbObjectId(), false);
  }
  endSequence(more() ? cur().line : 0, true);
}

void Reader::objects() {
  while (more() && !atZero("ENDSEC")) {
    if (cur().code != 0) fail(cur().line, L"group " + std::to_wstring(cur().code) + L" outside an object");
    if (atZero("SECTION") || atZero("EOF")) fail(cur().line, L"the section OBJECTS is not closed (ENDSEC missing)");
    Record rec = record();
    Parsed parsed = parse(rec);
    if (rec.type == L"DICTIONARY") {
      auto* dict = new AcDbDictionary;
      bind(dict, parsed, rec);
      {
        FilingHold hold(dict->objectId(), true);
      std::wstring name;
      std::uint32_t nameLine = 0;
      for (const Group& g : parsed.groups) {
        if (g.g.code == 280) dict->setTreatElementsAsHard(g.g.integer != 0);
        else if (g.g.code == 281 && g.g.integer >= 0 && g.g.integer <= 5)
          dict->setMergeStyle(static_cast<AcDb::DuplicateRecordCloning>(g.g.integer));
        else if (g.g.code == 3) {
          name = g.g.text;
          nameLine = g.line;
        } else if ((g.g.code == 350 || g.g.code == 360) && !name.empty()) {
          m_entries.push_back({dict->objectId(), name, g.g.id, nameLine});
          name.clear();
        }
      }
      }
      finishObject(dict, parsed, rec);
      setXData(dict, parsed, rec);
      // The first dictionary of the section is the named object dictionary.
      if (!m_sawNod) {
        m_sawNod = true;
        m_load.setSlot(DatabaseLoader::Slot::kNamedObjects, dict->objectId());
        m_load.setOwner(dict, AcDbObjectId());
      }
      continue;
    }
    AcDbObject* object = newObject(rec, parsed);
    const bool isProxy = !object;
    if (isProxy) object = proxy(rec, parsed, false);
    bind(object, parsed, rec);
    if (!isProxy && !fill(object, parsed, rec, false)) object = becomeProxy(object, parsed, rec, false);
    finishObject(object, parsed, rec);
    setXData(object, parsed, rec);
  }
}

// ---------------------------------------------------------------------------------------

void Reader::checkBlockCycles() {
  // Each block's INSERTs, then a walk that reports the first block reached from itself.
  std::map<AcDbObjectId, std::vector<std::pair<AcDbObjectId, AcDbObjectId>>> inserts;  // block -> (insert, target)
  forEachObject(&m_db, [&](AcDbObjectId id) {
    if (const auto* ref = AcDbBlockReference::cast(residentObject(id)))
      inserts[ref->ownerId()].push_back({id, ref->blockTableRecord()});
  });
  // An explicit stack: a file may nest blocks deeper than the call stack goes.
  std::map<AcDbObjectId, int> state;  // 1 on the path, 2 done
  for (const auto& [root, list] : inserts) {
    if (state[root] != 0) continue;
    std::vector<std::pair<AcDbObjectId, size_t>> path{{root, 0}};
    state[root] = 1;
    while (!path.empty()) {
      auto& [block, next] = path.back();
      const auto& edges = inserts[block];
      if (next >= edges.size()) {
        state[block] = 2;
        path.pop_back();
        continue;
      }
      const auto [insert, target] = edges[next++];
      if (state[target] == 1) {
        const std::uint32_t line = m_lines.count(insert) ? m_lines[insert] : 0;
        fail(line, L"the block '" + std::wstring(recordName(target).kwszPtr()) + L"' inserts itself");
      }
      if (state[target] == 0) {
        state[target] = 1;
        path.push_back({target, 0});
      }
    }
  }
}

// What every drawing has, the dictionaries' entries, the header, the handle seed.
void Reader::finish() {
  resolveLayerLinetypes();
  const AcDbObjectId cont = ensureRecord(TableType::kLtype, L"Continuous", 0, false);
  ensureRecord(TableType::kLtype, L"ByBlock", 0, false);
  ensureRecord(TableType::kLtype, L"ByLayer", 0, false);
  ensureRecord(TableType::kLayer, L"0", 0, false);
  ensureRecord(TableType::kStyle, L"Standard", 0, false);
  ensureRecord(TableType::kDimstyle, L"Standard", 0, false);
  ensureRecord(TableType::kAppid, L"ACAD", 0, false);
  ensureRecord(TableType::kVport, L"*Active", 0, false);
  ensureTable(TableType::kView);
  ensureTable(TableType::kUcs);
  ensureRecord(TableType::kBlockRecord, ACDB_MODEL_SPACE, 0, false);
  ensureRecord(TableType::kBlockRecord, ACDB_PAPER_SPACE, 0, false);
  (void)cont;
  if (m_load.slot(DatabaseLoader::Slot::kNamedObjects).isNull() || !AcDbDictionary::cast(residentObject(m_load.slot(DatabaseLoader::Slot::kNamedObjects)))) m_load.setSlot(DatabaseLoader::Slot::kNamedObjects, addNew(new AcDbDictionary));
  for (const Entry& e : m_entries) {
    AcDbObject* value = residentObject(e.value);
    auto* dict = AcDbDictionary::cast(residentObject(e.dict));
    if (!value || !dict) {
      repair(e.line, L"the dictionary entry '" + e.name + L"' names no object; it is left out");
      continue;
    }
    AcDbObjectId id;
    Acad::ErrorStatus es;
    {
      FilingHold hold(e.dict, true);
      es = dict->setAt(e.name.c_str(), value, id);
    }
    if (es != Acad::eOk) repair(e.line, L"the dictionary entry '" + e.name + L"' is not valid; it is left out");
    if (e.dict == m_load.slot(DatabaseLoader::Slot::kNamedObjects) && sameName(e.name.c_str(), L"ACAD_LAYOUT") && AcDbDictionary::cast(value))
      m_load.setSlot(DatabaseLoader::Slot::kLayouts, e.value);
  }
  if (m_load.slot(DatabaseLoader::Slot::kLayouts).isNull()) {
    auto* layouts = new AcDbDictionary;
    auto* nod = AcDbDictionary::cast(residentObject(m_load.slot(DatabaseLoader::Slot::kNamedObjects)));
    AcDbObjectId id;
    {
      FilingHold hold(m_load.slot(DatabaseLoader::Slot::kNamedObjects), true);
      nod->setAt(L"ACAD_LAYOUT", layouts, id);
    }
    layouts->close();
    m_load.setSlot(DatabaseLoader::Slot::kLayouts, id);
  }
  // Header variables, now that the records they name exist.
  AcGePoint3d extMin = m_db.extmin(), extMax = m_db.extmax();
  bool sawExtents = false;
  for (const HeaderValue& value : m_headerVars) {
    const std::wstring& name = value.name;
    const HeaderVar* var = nullptr;
    for (size_t i = 0; i < kHeaderVarCount; ++i)
      if (name == kHeaderVars[i].dxfName) var = &kHeaderVars[i];
    if (!var || value.groups.empty()) continue;
    // The header's dimension values are those of the current style, read with the style.
    if (name.compare(0, 4, L"$DIM") == 0 && name != L"$DIMSTYLE") continue;
    m_rec = value.groups;
    size_t i = 0;
    Group g = typed(i, m_rec.size());
    resbuf rb;
    rb.rbnext = nullptr;
    switch (g.g.kind()) {
      case DxfValueKind::kPoint:
        rb.restype = RT3DPOINT;
        rb.resval.rpoint[0] = g.g.point.x;
        rb.resval.rpoint[1] = g.g.point.y;
        rb.resval.rpoint[2] = g.g.point.z;
        break;
      case DxfValueKind::kDouble:
        rb.restype = RTREAL;
        rb.resval.rreal = g.g.real;
        break;
      case DxfValueKind::kString:
        rb.restype = RTSTR;
        rb.resval.rstring = const_cast<ACHAR*>(g.g.text.c_str());
        break;
      default:
        rb.restype = RTSHORT;
        rb.resval.rint = static_cast<short>(g.g.integer);
        break;
    }
    if (name == L"$EXTMIN" || name == L"$EXTMAX") {
      (name == L"$EXTMIN" ? extMin : extMax) = g.g.point;
      sawExtents = true;
      continue;
    }
    if (setHeaderVar(&m_db, var->var, rb) != Acad::eOk)
      repair(g.line, L"the value of " + name + L" is not valid here; the default is kept");
  }
  if (sawExtents) m_load.setExtents(extMin, extMax);
  // What the header did not name: the standard records.
  if (m_db.clayer().isNull()) m_db.setClayer(findRecord(m_db.layerTableId(), L"0"));
  if (m_db.celtype().isNull()) m_db.setCeltype(findRecord(m_db.linetypeTableId(), L"ByLayer"));
  if (m_db.textstyle().isNull()) m_db.setTextstyle(findRecord(m_db.textStyleTableId(), L"Standard"));
  if (m_db.dimstyle().isNull()) m_db.setDimstyle(findRecord(m_db.dimStyleTableId(), L"Standard"));
  checkBlockCycles();
  // Space blocks without a layout (older files, minimal ones) get theirs, as every drawing
  // has them.
  ensureLayouts(&m_db);
  // Handles named but never defined stay ids of erased objects.
  m_load.closeUnreadHandles();
  AcDbHandle seed(m_fileSeed);
  if (m_db.handseed() < seed) m_db.setHandseed(seed);
}

void Reader::run() {
  if (m_bytes.size() >= 18 && m_bytes.substr(0, 18) == "AutoCAD Binary DXF") fail(1, L"binary DXF is not read, only ASCII");
  prescan();
  m_utf8 = m_version >= 1021;
  if (m_pendingCodePage.first && !m_utf8)
    repair(m_pendingCodePage.first, L"code page " + m_pendingCodePage.second + L" is read as ANSI_1252");
  m_db.setHandseed(AcDbHandle(m_topHandle + 1));
  m_rec.reserve(64);

  m_in = TagReader(m_bytes);
  advance();
  bool sawEof = false;
  while (more()) {
    if (atZero("EOF")) {
      sawEof = true;
      break;
    }
    const Tag t = cur();
    if (!atZero("SECTION")) {
      if (t.code == 0) fail(t.line, L"'" + widen(trimmed(t.value)) + L"' outside a section");
      fail(t.line, L"group " + std::to_wstring(t.code) + L" outside a section");
    }
    advance();
    if (!more() || cur().code != 2) fail(t.line, L"a SECTION without its name (group 2)");
    const std::wstring name = upper(text(cur()));
    advance();
    if (name == L"HEADER") header();
    else if (name == L"CLASSES") classes();
    else if (name == L"TABLES") tables();
    else if (name == L"BLOCKS") blocks();
    else if (name == L"ENTITIES") entities();
    else if (name == L"OBJECTS") objects();
    else skipSection(name);
    endOfSection(name);
    if (!atZero("ENDSEC")) {
      const Tag& bad = cur();
      fail(bad.line, L"the section " + name + L" is not closed (ENDSEC missing before '" + widen(trimmed(bad.value)) + L"')");
    }
    advance();
  }
  if (!sawEof) repair(m_lastLine + 1, L"the file ends without EOF");
  finish();
}

}  // namespace

Acad::ErrorStatus readDxf(AcDbDatabase* db, std::string_view bytes, DxfReadReport* report) {
  DxfReadReport local;
  DxfReadReport& out = report ? *report : local;
  out = DxfReadReport();
  if (!db) return Acad::eNullObjectPointer;
  if (hasOpenObjects(db)) {
      out.error = L"the drawing has objects open";
      return Acad::eWasOpenForWrite;
    }
  kvdb::QuietReads quiet;
  std::unique_ptr<Reader> reader;
  try {
    reader = std::make_unique<Reader>(bytes, out);
    reader->run();
  } catch (const Failure& failure) {
    out.error = failure.line ? L"line " + std::to_wstring(failure.line) + L": " + failure.message : failure.message;
    out.errorLine = static_cast<int>(failure.line);
    out.repairs.clear();
    return Acad::eInvalidDxfCode;
  } catch (const std::bad_alloc&) {
    out.error = L"not enough memory to read the drawing";
    out.repairs.clear();
    return Acad::eOutOfMemory;
  }
  // Everything was read: the reader's store becomes the database's.
  swapContents(db, &reader->database());
  return Acad::eOk;
}

Acad::ErrorStatus readDxfFile(AcDbDatabase* db, const ACHAR* fileName, DxfReadReport* report) {
  DxfReadReport local;
  DxfReadReport& out = report ? *report : local;
  out = DxfReadReport();
  if (!db) return Acad::eNullObjectPointer;
  if (!fileName || !*fileName) return Acad::eInvalidInput;
  const auto bytes = kvwin::readFileBytes(kvwin::hostPath(fileName));
  if (!bytes) {
    out.error = std::wstring(L"cannot open the file ") + fileName;
    return Acad::eFileNotFound;
  }
  return readDxf(db, *bytes, &out);
}

}  // namespace kvdxf
