// DXF writing: the sections in the order readers expect, each object's groups taken from
// its own dxfOutFields through a memory filer. BLOCK/ENDBLK markers, layouts the database
// lacks and the pieces of exploded custom entities get handles above the seed, and the
// header's $HANDSEED is written past them.
#include <cmath>
#include <map>
#include <memory>
#include <set>

#include "DxfInternal.h"
#include "DxfTags.h"
#include "db/AcDb2dPolyline.h"
#include "db/AcDb3dPolyline.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbProxy.h"
#include "db/AcDbSymbolTable.h"
#include "dxf/DxfExchange.h"
#include "db/EntityFields.h"
#include "db/MemoryDxfFiler.h"
#include "db/StandardEntities.h"
#include "gi/GiRecorder.h"
#include "db/FileAccess.h"
#include "win/Paths.h"
#include "win/TextFiles.h"

namespace kvdxf {

const DimVarCode kDimVarCodes[] = {
    {L"dimscale", 40},  {L"dimasz", 41},    {L"dimexo", 42},   {L"dimdli", 43},    {L"dimexe", 44},
    {L"dimrnd", 45},    {L"dimtp", 47},     {L"dimtm", 48},    {L"dimtxt", 140},   {L"dimcen", 141},
    {L"dimtsz", 142},   {L"dimaltf", 143},  {L"dimlfac", 144}, {L"dimtvp", 145},   {L"dimtfac", 146},
    {L"dimgap", 147},   {L"dimtol", 71},    {L"dimlim", 72},   {L"dimtih", 73},    {L"dimtoh", 74},
    {L"dimse1", 75},    {L"dimse2", 76},    {L"dimtad", 77},   {L"dimzin", 78},    {L"dimalt", 170},
    {L"dimaltd", 171},  {L"dimtofl", 172},  {L"dimsah", 173},  {L"dimtix", 174},   {L"dimsoxd", 175},
    {L"dimclrd", 176},  {L"dimclre", 177},  {L"dimclrt", 178}, {L"dimadec", 179},  {L"dimunit", 270},
    {L"dimdec", 271},   {L"dimtdec", 272},  {L"dimaunit", 275}, {L"dimfrac", 276}, {L"dimlunit", 277},
    {L"dimdsep", 278},  {L"dimtmove", 279}, {L"dimjust", 280}, {L"dimsd1", 281},   {L"dimsd2", 282},
    {L"dimtolj", 283},  {L"dimtzin", 284},  {L"dimatfit", 289}, {L"dimupt", 288},  {L"dimtxsty", 340},
    {L"dimldrblk", 341}, {L"dimblk", 342},  {L"dimblk1", 343}, {L"dimblk2", 344},  {L"dimlwd", 371},
    {L"dimlwe", 372},
};
const size_t kDimVarCodeCount = sizeof kDimVarCodes / sizeof kDimVarCodes[0];

const HeaderVar kHeaderVars[] = {
    {L"$INSBASE", 10, L"insbase"},   {L"$EXTMIN", 10, L"extmin"},       {L"$EXTMAX", 10, L"extmax"},
    {L"$LTSCALE", 40, L"ltscale"},   {L"$TEXTSIZE", 40, L"textsize"},   {L"$TEXTSTYLE", 7, L"textstyle"},
    {L"$CLAYER", 8, L"clayer"},      {L"$CELTYPE", 6, L"celtype"},      {L"$CECOLOR", 62, L"cecolor"},
    {L"$CELTSCALE", 40, L"celtscale"}, {L"$CELWEIGHT", 370, L"celweight"}, {L"$DIMSTYLE", 2, L"dimstyle"},
    {L"$DIMSCALE", 40, L"dimscale"}, {L"$DIMASZ", 40, L"dimasz"},       {L"$DIMTXT", 40, L"dimtxt"},
    {L"$DIMGAP", 40, L"dimgap"},     {L"$DIMCLRT", 70, L"dimclrt"},     {L"$DIMTDEC", 70, L"dimtdec"},
    {L"$DIMDEC", 70, L"dimdec"},     {L"$DIMTXSTY", 7, L"dimtxsty"},    {L"$LUNITS", 70, L"lunits"},
    {L"$LUPREC", 70, L"luprec"},     {L"$AUNITS", 70, L"aunits"},       {L"$AUPREC", 70, L"auprec"},
    {L"$ANGBASE", 50, L"angbase"},   {L"$ANGDIR", 70, L"angdir"},       {L"$PDMODE", 70, L"pdmode"},
    {L"$PDSIZE", 40, L"pdsize"},     {L"$TILEMODE", 70, L"tilemode"},   {L"$UCSORG", 10, L"ucsorg"},
    {L"$UCSXDIR", 10, L"ucsxdir"},   {L"$UCSYDIR", 10, L"ucsydir"},
};
const size_t kHeaderVarCount = sizeof kHeaderVars / sizeof kHeaderVars[0];

int dimVarCode(const ACHAR* name) {
  for (const DimVarCode& v : kDimVarCodes)
    if (wcscmp(v.name, name) == 0) return v.code;
  return 0;
}


using namespace kvdb;

namespace {


struct CustomClass {
  std::wstring dxfName;
  std::wstring appName;
  int proxyFlags = 0;
  bool entity = false;
  int count = 0;
};

bool isStandardClass(const AcRxClass* cls) {
  const ACHAR* app = cls->appName();
  return app && wcscmp(app, L"AcDb") == 0;
}


class Writer {
public:
  Writer(AcDbDatabase* db, const DxfWriteOptions& options)
      : m_db(db), m_options(options), m_next(static_cast<Adesk::UInt64>(db->handseed())) {
    m_d.blockTable = db->blockTableId();
    m_d.layerTable = db->layerTableId();
    m_d.linetypeTable = db->linetypeTableId();
    m_d.textStyleTable = db->textStyleTableId();
    m_d.dimStyleTable = db->dimStyleTableId();
    m_d.regAppTable = db->regAppTableId();
    m_d.ucsTable = db->UCSTableId();
    m_d.viewTable = db->viewTableId();
    m_d.viewportTable = db->viewportTableId();
    m_d.namedObjects = db->namedObjectsDictionaryId();
    m_d.layouts = db->layoutDictionaryId();
    m_d.modelSpace = db->modelSpaceId();
    m_d.paperSpace = db->paperSpaceId();
  }

  Acad::ErrorStatus run(std::string& out, std::wstring& error);

private:
  // Handles and references.
  std::uint64_t handleOf(AcDbObjectId id) const {
    if (id.isNull() || id.database() != m_db || !written(id)) return 0;
    return static_cast<Adesk::UInt64>(id.handle());
  }
  bool written(AcDbObjectId id) const { return residentObject(id) != nullptr; }
  std::uint64_t newHandle() { return m_next++; }
  AcDbObject* object(AcDbObjectId id) const { return residentObject(id); }

  // Groups.
  bool groupsOf(const AcDbObject* object, GroupList& groups);
  void putGroup(TagWriter& w, const DxfGroup& g, bool flat);
  void putGroups(TagWriter& w, const GroupList& groups, const std::wstring& type, bool paper, bool entity);
  void putXData(TagWriter& w, const AcDbObject* object);
  void putPrefix(TagWriter& w, const AcDbObject* object);
  bool fail(const std::wstring& message) {
    if (m_error.empty()) m_error = message;
    return false;
  }
  std::wstring describe(const AcDbObject* object) const {
    ACHAR text[20];
    object->handle().getIntoAsciiBuffer(text);
    return std::wstring(object->isA()->name()) + L" " + text;
  }

  // Sections.
  void header(TagWriter& w);
  void classes(TagWriter& w);
  void tables(TagWriter& w);
  void table(TagWriter& w, const ACHAR* name, AcDbObjectId tableId);
  void record(TagWriter& w, const ACHAR* type, AcDbObjectId tableId, const AcDbSymbolTableRecord* rec);
  void blocks(TagWriter& w);
  void entities(TagWriter& w);
  void entity(TagWriter& w, AcDbObjectId id, bool paper);
  void exploded(TagWriter& w, const AcDbEntity* entity, bool paper);
  void primitives(TagWriter& w, const AcDbEntity* entity, std::uint64_t owner, bool paper);
  void objects(TagWriter& w);
  void dictionary(TagWriter& w, const AcDbDictionary* dict);
  void plainObject(TagWriter& w, const AcDbObject* object);
  void synthesizedLayout(TagWriter& w, std::uint64_t handle, const ACHAR* name, AcDbObjectId block, int order);

  std::wstring dxfTypeOf(const AcDbObject* object) const;
  void noteCustom(const AcDbObject* object);

  AcDbDatabase* m_db;
  // The database's tables, dictionaries and spaces.
  struct {
    AcDbObjectId blockTable, layerTable, linetypeTable, textStyleTable, dimStyleTable, regAppTable, ucsTable,
        viewTable, viewportTable, namedObjects, layouts, modelSpace, paperSpace;
  } m_d;
  // Every object, in handle order.
  std::vector<AcDbObjectId> m_all;
  DxfWriteOptions m_options;
  std::uint64_t m_next;
  std::wstring m_error;
  std::map<std::wstring, CustomClass> m_custom;
  std::map<AcDbObjectId, AcDbObjectId> m_seqEnds;  // owner -> its SEQEND
  // Layouts written for space blocks that have none: block -> handle.
  std::map<AcDbObjectId, std::uint64_t> m_madeLayouts;
  // Dimensions' graphics blocks ("*D1" ...): dimension -> block name and record handle.
  struct DimBlock {
    std::wstring name;
    std::uint64_t record = 0;
  };
  std::map<AcDbObjectId, DimBlock> m_dimBlocks;
};

bool Writer::groupsOf(const AcDbObject* object, GroupList& groups) {
  groups.clear();
  MemoryDxfFiler filer;
  const Acad::ErrorStatus es = object->dxfOutFields(&filer);
  if (es != Acad::eOk) return fail(L"cannot write the DXF fields of " + describe(object));
  filer.rewind();
  resbuf item;
  while (filer.readItem(&item) == Acad::eOk) {
    DxfGroup group;
    if (!groupFromResbuf(item, group)) return fail(L"unknown group code in " + describe(object));
    bool finite = true;
    if (group.kind() == DxfValueKind::kDouble) finite = std::isfinite(group.real);
    if (group.kind() == DxfValueKind::kPoint)
      finite = std::isfinite(group.point.x) && std::isfinite(group.point.y) && std::isfinite(group.point.z);
    if (!finite) return fail(L"a value that is not a number in group " + std::to_wstring(group.code) + L" of " + describe(object));
    groups.push_back(std::move(group));
  }
  return true;
}

void Writer::putGroup(TagWriter& w, const DxfGroup& g, bool flat) {
  switch (g.kind()) {
    case DxfValueKind::kString: w.text(g.code, g.text); break;
    case DxfValueKind::kPoint:
      if (flat) w.point2d(g.code, g.point.x, g.point.y);
      else w.point(g.code, g.point.x, g.point.y, g.point.z);
      break;
    case DxfValueKind::kDouble: w.real(g.code, g.real); break;
    case DxfValueKind::kBool: w.integer(g.code, g.integer ? 1 : 0); break;
    case DxfValueKind::kBinary: {
      static const char kHex[] = "0123456789ABCDEF";
      std::string hex;
      for (char c : g.bytes) {
        hex += kHex[(static_cast<unsigned char>(c) >> 4) & 0xF];
        hex += kHex[static_cast<unsigned char>(c) & 0xF];
      }
      w.put(g.code, hex);
      break;
    }
    case DxfValueKind::kObjectId: w.handle(g.code, handleOf(g.id)); break;
    case DxfValueKind::kNone: break;
    default: w.integer(g.code, g.integer); break;
  }
}

// Points that the format keeps two-dimensional: lightweight polyline vertices and hatch
// boundary vertices (the hatch's first 10 is its elevation point).
void Writer::putGroups(TagWriter& w, const GroupList& groups, const std::wstring& type, bool paper, bool entity) {
  int tens = 0;
  // Entity angles go to the file in degrees; a text's frame keeps radians.
  const bool degrees = entity && type != L"MTEXT";
  for (const DxfGroup& g : groups) {
    bool flat = false;
    if (g.code == 10) {
      ++tens;
      flat = type == L"LWPOLYLINE" || (type == L"HATCH" && tens > 1);
    }
    if (degrees && g.code >= 50 && g.code <= 58) w.put(g.code, formatDegrees(g.real));
    else putGroup(w, g, flat);
    if (paper && g.code == AcDb::kDxfSubclass && g.text == L"AcDbEntity") w.integer(67, 1);
  }
}

void Writer::putXData(TagWriter& w, const AcDbObject* object) {
  resbuf* chain = object->xData(nullptr);
  for (const resbuf* rb = chain; rb; rb = rb->rbnext) {
    const int code = rb->restype;
    if (code == 1004) {
      DxfGroup g;
      g.code = 1004;
      if (rb->resval.rbinary.buf && rb->resval.rbinary.clen > 0)
        g.bytes.assign(rb->resval.rbinary.buf, rb->resval.rbinary.buf + rb->resval.rbinary.clen);
      putGroup(w, g, false);
    } else if (code >= 1010 && code <= 1013) {
      w.point(code, rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]);
    } else if (code >= 1040 && code <= 1042) {
      w.real(code, rb->resval.rreal);
    } else if (code == 1070) {
      w.integer(code, rb->resval.rint);
    } else if (code == 1071) {
      w.integer(code, rb->resval.rlong);
    } else {
      w.text(code, rb->resval.rstring ? rb->resval.rstring : L"");
    }
  }
  if (chain) acutRelRb(chain);
}

// Handle, extension dictionary and persistent reactors: what comes before the owner.
void Writer::putPrefix(TagWriter& w, const AcDbObject* object) {
  const AcDbObjectIdArray persistent = persistentReactorIds(object);
  const AcDbObjectId owner = object->ownerId();
  w.handle(object->isKindOf(AcDbDimStyleTableRecord::desc()) ? 105 : 5, static_cast<Adesk::UInt64>(object->handle()));
  std::vector<std::uint64_t> reactors;
  for (int i = 0; i < persistent.length(); ++i)
    if (const std::uint64_t h = handleOf(persistent[i])) reactors.push_back(h);
  // A dictionary owned by an object names it as its reactor, as readers expect.
  if (AcDbDictionary::cast(object) && !owner.isNull() && object->objectId() != m_d.namedObjects &&
      std::find(reactors.begin(), reactors.end(), handleOf(owner)) == reactors.end() && handleOf(owner))
    reactors.insert(reactors.begin(), handleOf(owner));
  if (!reactors.empty()) {
    w.put(102, "{ACAD_REACTORS");
    for (std::uint64_t h : reactors) w.handle(330, h);
    w.put(102, "}");
  }
  if (const std::uint64_t x = handleOf(object->extensionDictionary())) {
    w.put(102, "{ACAD_XDICTIONARY");
    w.handle(360, x);
    w.put(102, "}");
  }
}

std::wstring Writer::dxfTypeOf(const AcDbObject* object) const {
  std::wstring dxfName;
  std::string groups;
  if (dxfProxyRecord(object, dxfName, groups)) return dxfName;
  if (AcDbProxyEntity::cast(object)) return L"ACAD_PROXY_ENTITY";
  if (AcDbProxyObject::cast(object)) return L"ACAD_PROXY_OBJECT";
  const ACHAR* name = object->isA()->dxfName();
  return name && *name ? std::wstring(name) : upper(object->isA()->name());
}

void Writer::noteCustom(const AcDbObject* object) {
  std::wstring dxfName, className;
  std::string groups;
  bool entity = AcDbEntity::cast(object) != nullptr;
  int flags = 0;
  std::wstring app = L"ObjectDBX Classes";
  if (dxfProxyRecord(object, dxfName, groups)) {
    if (const auto* p = AcDbProxyEntity::cast(object)) className = p->originalClassName();
    else if (const auto* p = AcDbProxyObject::cast(object)) className = p->originalClassName();
  } else {
    const AcRxClass* cls = object->isA();
    if (isStandardClass(cls) || object->isAProxy()) return;
    dxfName = dxfTypeOf(object);
    className = cls->name();
    if (cls->appName() && *cls->appName()) app = cls->appName();
    flags = cls->proxyFlags();
  }
  // A proxy of a type that had no CLASSES entry (an entity kind the host does not have)
  // is not a class of its own.
  if (className.empty() || className == dxfName) return;
  CustomClass& c = m_custom[className];
  c.dxfName = dxfName;
  c.appName = app;
  c.proxyFlags = flags;
  c.entity = entity;
  ++c.count;
}

// ---------------------------------------------------------------------------------------

void Writer::header(TagWriter& w) {
  w.put(0, "SECTION");
  w.put(2, "HEADER");
  w.put(9, "$ACADVER");
  w.put(1, "AC1024");
  w.put(9, "$ACADMAINTVER");
  w.integer(70, 6);
  w.put(9, "$DWGCODEPAGE");
  w.put(3, "ANSI_1252");
  for (size_t i = 0; i < kHeaderVarCount; ++i) {
    const HeaderVar& v = kHeaderVars[i];
    resbuf value;
    value.restype = RTNONE;
    value.rbnext = nullptr;
    if (getHeaderVar(m_db, v.var, value) != Acad::eOk) continue;
    w.text(9, v.dxfName);
    switch (value.restype) {
      case RTSHORT: w.integer(v.code, value.resval.rint); break;
      case RTLONG: w.integer(v.code, value.resval.rlong); break;
      case RTREAL: w.real(v.code, std::isfinite(value.resval.rreal) ? value.resval.rreal : 0.0); break;
      case RT3DPOINT:
      case RTPOINT: w.point(v.code, value.resval.rpoint[0], value.resval.rpoint[1], value.resval.rpoint[2]); break;
      case RTSTR:
        w.text(v.code, value.resval.rstring ? value.resval.rstring : L"");
        std::free(value.resval.rstring);
        break;
      default: w.integer(v.code, 0); break;
    }
  }
  w.put(9, "$HANDSEED");
  w.handle(5, m_next);
  w.put(0, "ENDSEC");
}

void Writer::classes(TagWriter& w) {
  w.put(0, "SECTION");
  w.put(2, "CLASSES");
  for (const auto& [name, c] : m_custom) {
    w.put(0, "CLASS");
    w.text(1, c.dxfName);
    w.text(2, name);
    w.text(3, c.appName);
    w.integer(90, c.proxyFlags);
    w.integer(91, c.count);
    w.integer(280, 0);
    w.integer(281, c.entity ? 1 : 0);
  }
  w.put(0, "ENDSEC");
}

void Writer::tables(TagWriter& w) {
  w.put(0, "SECTION");
  w.put(2, "TABLES");
  table(w, L"VPORT", m_d.viewportTable);
  table(w, L"LTYPE", m_d.linetypeTable);
  table(w, L"LAYER", m_d.layerTable);
  table(w, L"STYLE", m_d.textStyleTable);
  table(w, L"VIEW", m_d.viewTable);
  table(w, L"UCS", m_d.ucsTable);
  table(w, L"APPID", m_d.regAppTable);
  table(w, L"DIMSTYLE", m_d.dimStyleTable);
  table(w, L"BLOCK_RECORD", m_d.blockTable);
  w.put(0, "ENDSEC");
}

void Writer::table(TagWriter& w, const ACHAR* name, AcDbObjectId tableId) {
  const auto* tableObject = AcDbSymbolTable::cast(object(tableId));
  if (!tableObject) return;
  FilingHold hold(tableId);
  std::vector<const AcDbSymbolTableRecord*> records;
  const AcDbObjectIdArray& ids = tableObject->recordIds();
  for (int i = 0; i < ids.length(); ++i)
    if (const auto* rec = AcDbSymbolTableRecord::cast(object(ids[i]))) records.push_back(rec);
  w.put(0, "TABLE");
  w.text(2, name);
  putPrefix(w, tableObject);
  w.handle(330, 0);
  w.put(100, "AcDbSymbolTable");
  const bool blockTable = wcscmp(name, L"BLOCK_RECORD") == 0;
  w.integer(70, static_cast<long long>(records.size() + (blockTable ? m_dimBlocks.size() : 0)));
  if (wcscmp(name, L"DIMSTYLE") == 0) {
    w.put(100, "AcDbDimStyleTable");
    w.integer(71, static_cast<long long>(records.size()));
  }
  for (const AcDbSymbolTableRecord* rec : records) {
    FilingHold recordHold(rec->objectId());
    record(w, wcscmp(name, L"BLOCK_RECORD") == 0 ? L"BLOCK_RECORD" : name, tableId, rec);
  }
  if (blockTable) {
    for (const auto& [dim, block] : m_dimBlocks) {
      w.put(0, "BLOCK_RECORD");
      w.handle(5, block.record);
      w.handle(330, handleOf(tableId));
      w.put(100, "AcDbSymbolTableRecord");
      w.put(100, "AcDbBlockTableRecord");
      w.text(2, block.name);
      w.handle(340, 0);
      w.integer(70, 0);
      w.integer(280, 1);
      w.integer(281, 0);
    }
  }
  w.put(0, "ENDTAB");
}

void Writer::record(TagWriter& w, const ACHAR* type, AcDbObjectId tableId, const AcDbSymbolTableRecord* rec) {
  w.text(0, type);
  putPrefix(w, rec);
  w.handle(330, handleOf(tableId));
  w.put(100, "AcDbSymbolTableRecord");
  const int flags = rec->flagBits() & ~7;
  if (const auto* r = AcDbLayerTableRecord::cast(rec)) {
    w.put(100, "AcDbLayerTableRecord");
    w.text(2, r->name());
    w.integer(70, flags | (r->isFrozen() ? 1 : 0) | (r->VPDFLT() ? 2 : 0) | (r->isLocked() ? 4 : 0));
    const int color = r->color().colorIndex();
    w.integer(62, r->isOff() ? -color : color);
    AcString lt = recordName(r->linetypeObjectId());
    w.text(6, lt.isEmpty() ? L"Continuous" : lt.kwszPtr());
    if (!r->isPlottable()) w.integer(290, 0);
    w.integer(370, r->lineWeight());
  } else if (const auto* r = AcDbLinetypeTableRecord::cast(rec)) {
    w.put(100, "AcDbLinetypeTableRecord");
    w.text(2, r->name());
    w.integer(70, flags);
    const ACHAR* text = nullptr;
    r->comments(text);
    w.text(3, text ? text : L"");
    w.integer(72, 65);
    w.integer(73, r->numDashes());
    w.real(40, r->patternLength());
    for (int i = 0; i < r->numDashes(); ++i) {
      w.real(49, r->dashLengthAt(i));
      w.integer(74, 0);
    }
  } else if (const auto* r = AcDbTextStyleTableRecord::cast(rec)) {
    w.put(100, "AcDbTextStyleTableRecord");
    w.text(2, r->name());
    w.integer(70, flags | (r->isShapeFile() ? 1 : 0) | (r->isVertical() ? 4 : 0));
    w.real(40, r->textSize());
    w.real(41, r->xScale());
    w.real(50, r->obliquingAngle() * 180.0 / M_PI);
    w.integer(71, r->textGenerationFlags());
    w.real(42, r->priorSize());
    const ACHAR* font = nullptr;
    r->fileName(font);
    w.text(3, font ? font : L"");
    r->bigFontFileName(font);
    w.text(4, font ? font : L"");
  } else if (const auto* r = AcDbDimStyleTableRecord::cast(rec)) {
    w.put(100, "AcDbDimStyleTableRecord");
    w.text(2, r->name());
    w.integer(70, flags);
    if (*r->dimpost()) w.text(3, r->dimpost());
    auto put = [&](const ACHAR* name, auto value) {
      const int code = dimVarCode(name);
      if (!code) return;
      using V = std::decay_t<decltype(value)>;
      if constexpr (std::is_same_v<V, double>) w.real(code, value);
      else if constexpr (std::is_same_v<V, bool>) w.integer(code, value ? 1 : 0);
      else if constexpr (std::is_same_v<V, int>) w.integer(code, value);
      else if constexpr (std::is_same_v<V, AcCmColor>) w.integer(code, value.colorIndex());
      else if constexpr (std::is_same_v<V, AcDb::LineWeight>) w.integer(code, static_cast<int>(value));
      else if constexpr (std::is_same_v<V, AcDbObjectId>) {
        if (const std::uint64_t h = handleOf(value)) w.handle(code, h);
      }
    };
#define KVDB_DIMVAR_PUT(TYPE, NAME, SETTER, INIT) put(L## #NAME, r->NAME());
    KVDB_DIMVARS(KVDB_DIMVAR_PUT)
#undef KVDB_DIMVAR_PUT
  } else if (const auto* r = AcDbBlockTableRecord::cast(rec)) {
    w.put(100, "AcDbBlockTableRecord");
    w.text(2, r->name());
    std::uint64_t layout = handleOf(r->getLayoutId());
    if (!layout) {
      auto it = m_madeLayouts.find(r->objectId());
      if (it != m_madeLayouts.end()) layout = it->second;
    }
    w.handle(340, layout);
    w.integer(70, 0);
    w.integer(280, 1);
    w.integer(281, 0);
  } else if (const auto* r = AcDbUCSTableRecord::cast(rec)) {
    w.put(100, "AcDbUCSTableRecord");
    w.text(2, r->name());
    w.integer(70, flags);
    w.point(10, r->origin().x, r->origin().y, r->origin().z);
    w.point(11, r->xAxis().x, r->xAxis().y, r->xAxis().z);
    w.point(12, r->yAxis().x, r->yAxis().y, r->yAxis().z);
    w.integer(79, 0);
    w.real(146, 0.0);
  } else if (const auto* r = AcDbViewportTableRecord::cast(rec)) {
    w.put(100, "AcDbViewportTableRecord");
    w.text(2, r->name());
    w.integer(70, flags);
    w.point2d(10, r->lowerLeftCorner().x, r->lowerLeftCorner().y);
    w.point2d(11, r->upperRightCorner().x, r->upperRightCorner().y);
    w.point2d(12, r->centerPoint().x, r->centerPoint().y);
    w.point2d(13, 0, 0);
    w.point2d(14, 10, 10);
    w.point2d(15, 10, 10);
    w.point(16, r->viewDirection().x, r->viewDirection().y, r->viewDirection().z);
    w.point(17, r->target().x, r->target().y, r->target().z);
    w.real(40, r->height());
    w.real(41, r->height() > 0 ? r->width() / r->height() : 1.0);
    w.real(42, 50.0);
    w.real(43, 0.0);
    w.real(44, 0.0);
    w.real(50, 0.0);
    w.real(51, r->viewTwist() * 180.0 / M_PI);
    w.integer(71, 0);
    w.integer(72, 100);
    w.integer(73, 1);
    w.integer(74, 3);
    w.integer(75, 0);
    w.integer(76, 0);
    w.integer(77, 0);
    w.integer(78, 0);
  } else if (const auto* r = AcDbViewTableRecord::cast(rec)) {
    w.put(100, "AcDbViewTableRecord");
    w.text(2, r->name());
    w.integer(70, flags);
    w.real(40, r->height());
    w.point2d(10, r->centerPoint().x, r->centerPoint().y);
    w.real(41, r->width());
    w.point(11, r->viewDirection().x, r->viewDirection().y, r->viewDirection().z);
    w.point(12, r->target().x, r->target().y, r->target().z);
    w.real(42, 50.0);
    w.real(43, 0.0);
    w.real(44, 0.0);
    w.real(50, r->viewTwist() * 180.0 / M_PI);
    w.integer(71, 0);
  } else {
    w.put(100, "AcDbRegAppTableRecord");
    w.text(2, rec->name());
    w.integer(70, flags);
  }
}

// ---------------------------------------------------------------------------------------

void Writer::blocks(TagWriter& w) {
  w.put(0, "SECTION");
  w.put(2, "BLOCKS");
  const auto* table = AcDbBlockTable::cast(object(m_d.blockTable));
  const AcDbObjectIdArray& ids = table->recordIds();
  for (int i = 0; i < ids.length(); ++i) {
    const auto* block = AcDbBlockTableRecord::cast(object(ids[i]));
    if (!block) continue;
    FilingHold hold(ids[i]);
    const bool model = ids[i] == m_d.modelSpace;
    const bool paper = ids[i] == m_d.paperSpace;
    const std::uint64_t owner = handleOf(ids[i]);
    w.put(0, "BLOCK");
    w.handle(5, newHandle());
    w.handle(330, owner);
    w.put(100, "AcDbEntity");
    if (paper) w.integer(67, 1);
    w.put(8, "0");
    w.put(100, "AcDbBlockBegin");
    w.text(2, block->name());
    w.integer(70, (block->isAnonymous() ? 1 : 0) | (block->hasAttributeDefinitions() ? 2 : 0));
    w.point(10, block->origin().x, block->origin().y, block->origin().z);
    w.text(3, block->name());
    ACHAR* path = nullptr;
    block->pathName(path);
    w.text(1, path ? path : L"");
    delete[] path;
    // The spaces' entities go to ENTITIES.
    if (!model && !paper) {
      const AcDbObjectIdArray& entities = block->entityIds();
      for (int k = 0; k < entities.length(); ++k)
        if (written(entities[k])) entity(w, entities[k], false);
    }
    w.put(0, "ENDBLK");
    w.handle(5, newHandle());
    w.handle(330, owner);
    w.put(100, "AcDbEntity");
    if (paper) w.integer(67, 1);
    w.put(8, "0");
    w.put(100, "AcDbBlockEnd");
  }
  // Each dimension's graphics, which readers expect in a block of its own.
  for (const auto& [dim, block] : m_dimBlocks) {
    const auto* ent = AcDbEntity::cast(object(dim));
    if (!ent) continue;
    FilingHold hold(dim);
    w.put(0, "BLOCK");
    w.handle(5, newHandle());
    w.handle(330, block.record);
    w.put(100, "AcDbEntity");
    w.put(8, "0");
    w.put(100, "AcDbBlockBegin");
    w.text(2, block.name);
    w.integer(70, 1);
    w.point(10, 0, 0, 0);
    w.text(3, block.name);
    w.put(1, "");
    primitives(w, ent, block.record, false);
    w.put(0, "ENDBLK");
    w.handle(5, newHandle());
    w.handle(330, block.record);
    w.put(100, "AcDbEntity");
    w.put(8, "0");
    w.put(100, "AcDbBlockEnd");
  }
  w.put(0, "ENDSEC");
}

void Writer::entities(TagWriter& w) {
  w.put(0, "SECTION");
  w.put(2, "ENTITIES");
  for (AcDbObjectId space : {m_d.modelSpace, m_d.paperSpace}) {
    const auto* block = AcDbBlockTableRecord::cast(object(space));
    if (!block) continue;
    FilingHold hold(space);
    const AcDbObjectIdArray& entities = block->entityIds();
    for (int k = 0; k < entities.length(); ++k)
      if (written(entities[k])) entity(w, entities[k], space == m_d.paperSpace);
  }
  w.put(0, "ENDSEC");
}

void Writer::entity(TagWriter& w, AcDbObjectId id, bool paper) {
  const auto* ent = AcDbEntity::cast(object(id));
  if (!ent || !m_error.empty()) return;
  FilingHold hold(id);
  std::wstring dxfName;
  std::string rawGroups;
  const bool dxfProxy = dxfProxyRecord(ent, dxfName, rawGroups);
  const bool custom = !dxfProxy && !ent->isAProxy() && !isStandardClass(ent->isA());
  if (custom && m_options.explodeCustomEntities) {
    exploded(w, ent, paper);
    return;
  }
  const std::wstring type = dxfTypeOf(ent);
  w.text(0, type);
  putPrefix(w, ent);
  if (dxfProxy) {
    w.handle(330, handleOf(ent->ownerId()));
    w.out() += rawGroups;
    noteCustom(ent);
  } else if (ent->isAProxy()) {
    // A proxy from the host's own drawing file: its record is not DXF; only the common part.
    w.handle(330, handleOf(ent->ownerId()));
    w.put(100, "AcDbEntity");
    if (paper) w.integer(67, 1);
    w.text(8, ent->layer().kwszPtr());
    w.put(100, "AcDbProxyEntity");
    w.integer(90, 498);
  } else {
    GroupList groups;
    if (!groupsOf(ent, groups)) return;
    auto dim = m_dimBlocks.find(id);
    if (dim != m_dimBlocks.end()) {
      for (size_t i = 0; i < groups.size(); ++i)
        if (groups[i].code == AcDb::kDxfSubclass && groups[i].text == L"AcDbDimension") {
          groups.insert(groups.begin() + static_cast<std::ptrdiff_t>(i) + 1, DxfGroup::ofText(2, dim->second.name));
          break;
        }
    }
    putGroups(w, groups, type, paper, true);
    if (custom) noteCustom(ent);
  }
  putXData(w, ent);

  // The parts of complex entities, then their end marker.
  AcDbObjectIdArray parts;
  if (const auto* p = AcDb2dPolyline::cast(ent)) parts = p->vertexIds();
  else if (const auto* p = AcDb3dPolyline::cast(ent)) parts = p->vertexIds();
  else if (const auto* ref = AcDbBlockReference::cast(ent)) {
    std::unique_ptr<AcDbObjectIterator> it(ref->attributeIterator());
    for (; it && !it->done(); it->step()) parts.append(it->objectId());
    if (parts.isEmpty()) return;
  } else {
    return;
  }
  for (int i = 0; i < parts.length(); ++i)
    if (written(parts[i])) entity(w, parts[i], paper);
  auto seq = m_seqEnds.find(id);
  if (seq != m_seqEnds.end() && written(seq->second)) {
    entity(w, seq->second, paper);
  } else {
    w.put(0, "SEQEND");
    w.handle(5, newHandle());
    w.handle(330, handleOf(id));
    w.put(100, "AcDbEntity");
    if (paper) w.integer(67, 1);
    w.text(8, ent->layer().kwszPtr());
  }
}

// A custom entity as what it draws.
void Writer::exploded(TagWriter& w, const AcDbEntity* ent, bool paper) {
  primitives(w, ent, handleOf(ent->ownerId()), paper);
}

// What an entity draws, as plain entities owned by the block of the handle.
void Writer::primitives(TagWriter& w, const AcDbEntity* ent, std::uint64_t owner, bool paper) {
  kvgi::Record record;
  {
    kvgi::Recorder recorder(record);
    recorder.setDatabase(m_db);
    recorder.drawObject(const_cast<AcDbEntity*>(ent), ent->objectId());
  }
  auto begin = [&](const char* type, const kvgi::Primitive& p) {
    w.put(0, type);
    w.handle(5, newHandle());
    w.handle(330, owner);
    w.put(100, "AcDbEntity");
    if (paper) w.integer(67, 1);
    const AcString layer = recordName(p.traits.layer);
    w.text(8, layer.isEmpty() ? ent->layer().kwszPtr() : layer.kwszPtr());
    if (p.traits.color.isByColor() || p.traits.color.isByACI()) {
      const int index = p.traits.color.colorIndex();
      if (index > 0 && index < 256) w.integer(62, index);
    }
  };
  for (const kvgi::Primitive& p : record.primitives) {
    switch (p.kind) {
      case kvgi::PrimitiveKind::kPolyline:
      case kvgi::PrimitiveKind::kPolygon: {
        if (p.points.size() < 2) break;
        const bool closed = p.closed || p.kind == kvgi::PrimitiveKind::kPolygon;
        if (p.points.size() == 2 && !closed && p.bulges.empty()) {
          begin("LINE", p);
          w.put(100, "AcDbLine");
          w.point(10, p.points[0].x, p.points[0].y, p.points[0].z);
          w.point(11, p.points[1].x, p.points[1].y, p.points[1].z);
          break;
        }
        bool flat = true;
        for (const AcGePoint3d& q : p.points) flat = flat && q.z == p.points[0].z;
        if (flat) {
          begin("LWPOLYLINE", p);
          w.put(100, "AcDbPolyline");
          w.integer(90, static_cast<long long>(p.points.size()));
          w.integer(70, closed ? 1 : 0);
          if (p.points[0].z != 0) w.real(38, p.points[0].z);
          for (size_t i = 0; i < p.points.size(); ++i) {
            w.point2d(10, p.points[i].x, p.points[i].y);
            if (i < p.bulges.size() && p.bulges[i] != 0) w.real(42, p.bulges[i]);
          }
        } else {
          for (size_t i = 0; i + 1 < p.points.size() + (closed ? 1 : 0); ++i) {
            const AcGePoint3d& a = p.points[i];
            const AcGePoint3d& b = p.points[(i + 1) % p.points.size()];
            begin("LINE", p);
            w.put(100, "AcDbLine");
            w.point(10, a.x, a.y, a.z);
            w.point(11, b.x, b.y, b.z);
          }
        }
        break;
      }
      case kvgi::PrimitiveKind::kCircle:
      case kvgi::PrimitiveKind::kArc: {
        const AcGeVector3d n = p.normal.isZeroLength() ? AcGeVector3d::kZAxis : p.normal.normal();
        const AcGeVector3d ex = ecsX(n), ey = ecsY(n);
        const AcGeVector3d c(p.center.x, p.center.y, p.center.z);
        const bool full = p.kind == kvgi::PrimitiveKind::kCircle || std::fabs(p.sweep) >= 2 * M_PI - 1e-12;
        begin(full ? "CIRCLE" : "ARC", p);
        w.put(100, "AcDbCircle");
        w.point(10, c.dotProduct(ex), c.dotProduct(ey), c.dotProduct(n));
        w.real(40, p.radius);
        if (!n.isEqualTo(AcGeVector3d::kZAxis)) w.point(210, n.x, n.y, n.z);
        if (!full) {
          double start = std::atan2(p.startVector.dotProduct(ey), p.startVector.dotProduct(ex));
          double end = start + p.sweep;
          if (p.sweep < 0) std::swap(start, end);
          w.put(100, "AcDbArc");
          w.real(50, normalizedAngle(start) * 180.0 / M_PI);
          w.real(51, normalizedAngle(end) * 180.0 / M_PI);
        }
        break;
      }
      case kvgi::PrimitiveKind::kText: {
        if (p.text.empty()) break;
        begin("TEXT", p);
        w.put(100, "AcDbText");
        w.point(10, p.center.x, p.center.y, p.center.z);
        w.real(40, p.height > 0 ? p.height : 1.0);
        w.text(1, p.text);
        const double rotation = std::atan2(p.direction.y, p.direction.x);
        if (rotation != 0) w.real(50, normalizedAngle(rotation) * 180.0 / M_PI);
        w.put(100, "AcDbText");
        break;
      }
      default: break;  // shells, meshes and construction lines have no plain form here
    }
  }
}

// ---------------------------------------------------------------------------------------

void Writer::objects(TagWriter& w) {
  w.put(0, "SECTION");
  w.put(2, "OBJECTS");
  if (const auto* nod = AcDbDictionary::cast(object(m_d.namedObjects))) {
    FilingHold hold(m_d.namedObjects);
    dictionary(w, nod);
  }
  // Every other object that is not an entity or a table part, in handle order.
  for (AcDbObjectId id : m_all) {
    const AcDbObject* o = object(id);
    if (!o || !m_error.empty()) continue;
    if (AcDbEntity::cast(o) || AcDbSymbolTable::cast(o) || AcDbSymbolTableRecord::cast(o)) continue;
    if (o->objectId() == m_d.namedObjects) continue;
    FilingHold hold(id);
    if (const auto* dict = AcDbDictionary::cast(o)) dictionary(w, dict);
    else plainObject(w, o);
  }
  int order = 0;
  for (const auto& [block, handle] : m_madeLayouts)
    synthesizedLayout(w, handle, block == m_d.modelSpace ? L"Model" : L"Layout1", block, block == m_d.modelSpace ? 0 : ++order);
  w.put(0, "ENDSEC");
}

void Writer::dictionary(TagWriter& w, const AcDbDictionary* dict) {
  w.put(0, "DICTIONARY");
  putPrefix(w, dict);
  w.handle(330, handleOf(dict->ownerId()));
  w.put(100, "AcDbDictionary");
  if (dict->isTreatElementsAsHard()) w.integer(280, 1);
  w.integer(281, dict->mergeStyle());
  std::unique_ptr<AcDbDictionaryIterator> it(dict->newIterator());
  std::set<std::wstring> names;
  for (; it && !it->done(); it->next()) {
    const std::uint64_t h = handleOf(it->objectId());
    if (!h) continue;
    w.text(3, it->name());
    w.handle(dict->isTreatElementsAsHard() ? 360 : 350, h);
    names.insert(upper(it->name()));
  }
  if (dict->objectId() == m_d.layouts) {
    for (const auto& [block, handle] : m_madeLayouts) {
      const ACHAR* name = block == m_d.modelSpace ? L"Model" : L"Layout1";
      if (names.count(upper(name))) continue;
      w.text(3, name);
      w.handle(350, handle);
    }
  }
  putXData(w, dict);
}

void Writer::plainObject(TagWriter& w, const AcDbObject* o) {
  w.text(0, dxfTypeOf(o));
  putPrefix(w, o);
  std::wstring dxfName;
  std::string raw;
  if (dxfProxyRecord(o, dxfName, raw)) {
    w.handle(330, handleOf(o->ownerId()));
    w.out() += raw;
    noteCustom(o);
  } else if (o->isAProxy()) {
    w.handle(330, handleOf(o->ownerId()));
    w.put(100, "AcDbProxyObject");
    w.integer(90, 499);
  } else {
    GroupList groups;
    if (!groupsOf(o, groups)) return;
    // The owner group comes first, even when a class writes none.
    if (groups.empty() || groups.front().code != 330) w.handle(330, handleOf(o->ownerId()));
    putGroups(w, groups, dxfTypeOf(o), false, false);
    noteCustom(o);
  }
  putXData(w, o);
}

void Writer::synthesizedLayout(TagWriter& w, std::uint64_t handle, const ACHAR* name, AcDbObjectId block, int order) {
  const bool model = block == m_d.modelSpace;
  w.put(0, "LAYOUT");
  w.handle(5, handle);
  w.put(102, "{ACAD_REACTORS");
  w.handle(330, handleOf(m_d.layouts));
  w.put(102, "}");
  w.handle(330, handleOf(m_d.layouts));
  w.put(100, "AcDbPlotSettings");
  w.put(1, "");
  w.put(2, "none_device");
  w.put(4, "ISO_A3_(420.00_x_297.00_MM)");
  w.put(6, "");
  for (int code : {40, 41, 42, 43}) w.real(code, 7.5);
  w.real(44, 420.0);
  w.real(45, 297.0);
  for (int code : {46, 47, 48, 49, 140, 141}) w.real(code, 0.0);
  w.real(142, 1.0);
  w.real(143, 1.0);
  w.integer(70, model ? 1712 : 688);
  w.integer(72, 1);
  w.integer(73, 0);
  w.integer(74, 5);
  w.put(7, "");
  w.integer(75, 16);
  w.integer(76, 0);
  w.integer(77, 2);
  w.integer(78, 300);
  w.real(147, 1.0);
  w.real(148, 0.0);
  w.real(149, 0.0);
  w.put(100, "AcDbLayout");
  w.text(1, name);
  w.integer(70, 1);
  w.integer(71, order);
  w.point2d(10, 0, 0);
  w.point2d(11, 420, 297);
  w.point(12, 0, 0, 0);
  w.point(14, 0, 0, 0);
  w.point(15, 0, 0, 0);
  w.real(146, 0.0);
  w.point(13, 0, 0, 0);
  w.point(16, 1, 0, 0);
  w.point(17, 0, 1, 0);
  w.integer(76, 0);
  w.handle(330, handleOf(block));
}

Acad::ErrorStatus Writer::run(std::string& out, std::wstring& error) {
  QuietReads quiet;
  if (!AcDbBlockTable::cast(object(m_d.blockTable)) || !AcDbBlockTableRecord::cast(object(m_d.modelSpace))) {
    error = L"the database has no block table or model space";
    return Acad::eInvalidInput;
  }
  forEachObject(m_db, [&](AcDbObjectId id) { m_all.push_back(id); });
  for (AcDbObjectId id : m_all)
    if (const auto* end = AcDbSequenceEnd::cast(object(id))) m_seqEnds[end->ownerId()] = id;
  // Space blocks without a layout object get one, so that readers find their layouts.
  for (AcDbObjectId space : {m_d.modelSpace, m_d.paperSpace}) {
    const auto* block = AcDbBlockTableRecord::cast(object(space));
    if (!block) continue;
    FilingHold hold(space);
    if (!handleOf(block->getLayoutId()) && written(m_d.layouts)) m_madeLayouts[space] = newHandle();
  }
  int dimensions = 0;
  for (AcDbObjectId id : m_all)
    if (AcDbDimension::cast(object(id))) m_dimBlocks[id] = {L"*D" + std::to_wstring(++dimensions), newHandle()};
  TagWriter tablesOut, blocksOut, entitiesOut, objectsOut;
  tables(tablesOut);
  blocks(blocksOut);
  entities(entitiesOut);
  objects(objectsOut);
  if (!m_error.empty()) {
    error = m_error;
    return Acad::eInvalidInput;
  }
  TagWriter headerOut, classesOut;
  header(headerOut);
  classes(classesOut);
  out.clear();
  out.reserve(headerOut.out().size() + tablesOut.out().size() + blocksOut.out().size() + entitiesOut.out().size() +
              objectsOut.out().size() + 64);
  for (TagWriter* part : {&headerOut, &classesOut, &tablesOut, &blocksOut, &entitiesOut, &objectsOut}) out += part->out();
  TagWriter end;
  end.put(0, "EOF");
  out += end.out();
  return Acad::eOk;
}

}  // namespace

Acad::ErrorStatus writeDxf(AcDbDatabase* db, std::string& out, const DxfWriteOptions& options, std::wstring* error) {
  std::wstring message;
  if (!db) return Acad::eNullObjectPointer;
  Writer writer(db, options);
  const Acad::ErrorStatus es = writer.run(out, message);
  if (error) *error = message;
  return es;
}

Acad::ErrorStatus writeDxfFile(AcDbDatabase* db, const ACHAR* fileName, const DxfWriteOptions& options,
                               std::wstring* error) {
  if (!db) return Acad::eNullObjectPointer;
  if (!fileName || !*fileName) return Acad::eInvalidInput;
  std::string text;
  const Acad::ErrorStatus es = writeDxf(db, text, options, error);
  if (es != Acad::eOk) return es;
  if (!kvwin::writeFileAtomic(kvwin::hostPath(fileName), text)) {
    if (error) *error = std::wstring(L"cannot write the file ") + fileName;
    return Acad::eFileAccessErr;
  }
  return Acad::eOk;
}

}  // namespace kvdxf
