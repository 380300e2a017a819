// DXF writing: groups and what every object has (handle, reactors, xdata), and the whole
// file in the order readers expect, each object's groups taken from its own dxfOutFields
// through a memory filer.
#include "DxfWriter.h"

#include <set>

#include "win/Memory.h"

namespace kvdxf {

namespace {
// The kinds of the group codes, copied once: the filer asks for every group it writes.
struct GroupKinds {
  DxfValueKind kinds[1072];
  GroupKinds() {
    for (int code = 0; code < 1072; ++code) kinds[code] = dxfValueKind(code);
  }
};
const GroupKinds kGroupKinds;

inline DxfValueKind kindOf(int code) {
  return static_cast<unsigned>(code) < 1072u ? kGroupKinds.kinds[code] : dxfValueKind(code);
}
}  // namespace

bool Writer::groupsOf(const AcDbObject* object, GroupList& groups) {
  groups.clear();
  MemoryDxfFiler filer;
  const Acad::ErrorStatus es = object->dxfOutFields(&filer);
  if (es != Acad::eOk) return fail(L"cannot write the DXF fields of " + describe(object));
  if (!filer.takeGroups(groups)) return fail(L"unknown group code in " + describe(object));
  for (const DxfGroup& group : groups) {
    bool finite = true;
    if (group.kind() == DxfValueKind::kDouble) finite = std::isfinite(group.real);
    if (group.kind() == DxfValueKind::kPoint)
      finite = std::isfinite(group.point.x) && std::isfinite(group.point.y) &&
               std::isfinite(group.point.z);
    if (!finite)
      return fail(L"a value that is not a number in group " + std::to_wstring(group.code) +
                  L" of " + describe(object));
  }
  return true;
}

// Formats groups as a record of the type wants them: lightweight polyline, view and later
// hatch vertices two-dimensional (the hatch's first 10 is its elevation point), a viewport
// record's corners, centre, snap and grid too, angles of entities and records in degrees (a
// text's frame keeps radians), the paper-space flag after the entity marker, and a dimension's
// graphics block after its marker. As a filer it takes an object's dxfOutFields directly,
// with the kinds and narrowing of a memory filer, so that nothing is held per group.
class Writer::Sink : public AcDbDxfFiler {
 public:
  Sink(Writer& writer, TagWriter& w, const SinkShape& shape, bool paper,
       const std::wstring* dimensionBlock = nullptr)
      : m_writer(writer),
        m_w(w),
        m_paper(paper),
        m_degrees(shape.degrees),
        m_flatTens(shape.flatTens),
        m_hatch(shape.hatch),
        m_vport(shape.vport),
        m_dimensionBlock(dimensionBlock) {}

  // A group as it is held, its value written as it stands.
  void put(const DxfGroup& g) {
    switch (g.kind()) {
      case DxfValueKind::kString:
        text(g.code, g.text);
        break;
      case DxfValueKind::kPoint:
        point(g.code, g.point.x, g.point.y, g.point.z);
        break;
      case DxfValueKind::kDouble:
        real(g.code, g.real);
        break;
      case DxfValueKind::kBool:
        integer(g.code, g.integer ? 1 : 0);
        break;
      case DxfValueKind::kBinary:
        binary(g.code, g.bytes.data(), g.bytes.size());
        break;
      case DxfValueKind::kObjectId:
        m_w.handle(g.code, m_writer.handleOf(g.id));
        break;
      case DxfValueKind::kNone:
        break;
      default:
        integer(g.code, g.integer);
        break;
    }
  }
  // The code of the first value that is not a finite number; 0 when all are.
  int nonFinite() const { return m_nonFinite; }

  Acad::ErrorStatus filerStatus() const override { return m_status; }
  AcDb::FilerType filerType() const override { return AcDb::kFileFiler; }
  void setFilerStatus(Acad::ErrorStatus status) override { m_status = status; }
  void resetFilerStatus() override { m_status = Acad::eOk; }
  bool includesDefaultValues() const override { return false; }

  // Nothing to read: it only writes.
  Acad::ErrorStatus readItem(resbuf* item) override {
    if (item) item->restype = static_cast<short>(AcDb::kDxfEnd);
    return MemoryDxfFiler::kPastEnd;
  }
  Acad::ErrorStatus pushBackItem() override { return MemoryDxfFiler::kBadArgument; }
  bool atEOF() override { return true; }
  bool atSubclassData(const ACHAR*) override { return false; }
  bool atEndOfObject() override { return true; }

  Acad::ErrorStatus writeItem(const resbuf& rb) override {
    Acad::ErrorStatus status = Acad::eOk;
    return writeResbufValue(*this, rb, status) ? status : fail(MemoryDxfFiler::kWrongGroup);
  }
  Acad::ErrorStatus writeObjectId(AcDb::DxfCode code, const AcDbObjectId& id) override {
    if (kindOf(code) != DxfValueKind::kObjectId) return fail(MemoryDxfFiler::kWrongGroup);
    m_w.handle(code, m_writer.handleOf(id));
    return Acad::eOk;
  }
  Acad::ErrorStatus writeString(AcDb::DxfCode code, const ACHAR* value) override {
    if (kindOf(code) != DxfValueKind::kString) return fail(MemoryDxfFiler::kWrongGroup);
    text(code, value ? std::wstring_view(value) : std::wstring_view());
    return Acad::eOk;
  }
  Acad::ErrorStatus writeString(AcDb::DxfCode code, const AcString& value) override {
    return writeString(code, value.kwszPtr());
  }
  Acad::ErrorStatus writeBChunk(AcDb::DxfCode code, const ads_binary& value) override {
    if (value.clen < 0 || (value.clen > 0 && !value.buf)) return fail(MemoryDxfFiler::kBadArgument);
    if (kindOf(code) != DxfValueKind::kBinary) return fail(MemoryDxfFiler::kWrongGroup);
    binary(code, value.buf, static_cast<size_t>(value.clen));
    return Acad::eOk;
  }
  Acad::ErrorStatus writeAcDbHandle(AcDb::DxfCode code, const AcDbHandle& value) override {
    ACHAR text[17];
    value.getIntoAsciiBuffer(text);
    return writeString(code, text);
  }
  Acad::ErrorStatus writeInt8(AcDb::DxfCode code, Adesk::Int8 value) override {
    return putSigned(code, value);
  }
  Acad::ErrorStatus writeInt16(AcDb::DxfCode code, Adesk::Int16 value) override {
    return putSigned(code, value);
  }
  Acad::ErrorStatus writeInt32(AcDb::DxfCode code, Adesk::Int32 value) override {
    return putSigned(code, value);
  }
  Acad::ErrorStatus writeInt64(AcDb::DxfCode code, Adesk::Int64 value) override {
    return putSigned(code, value);
  }
  Acad::ErrorStatus writeUInt8(AcDb::DxfCode code, Adesk::UInt8 value) override {
    return putUnsigned(code, value);
  }
  Acad::ErrorStatus writeUInt16(AcDb::DxfCode code, Adesk::UInt16 value) override {
    return putUnsigned(code, value);
  }
  Acad::ErrorStatus writeUInt32(AcDb::DxfCode code, Adesk::UInt32 value) override {
    return putUnsigned(code, value);
  }
  Acad::ErrorStatus writeUInt64(AcDb::DxfCode code, Adesk::UInt64 value) override {
    return putUnsigned(code, value);
  }
  Acad::ErrorStatus writeBoolean(AcDb::DxfCode code, Adesk::Boolean value) override {
    return putSigned(code, value != 0 ? 1 : 0);
  }
  Acad::ErrorStatus writeBool(AcDb::DxfCode code, bool value) override {
    return putSigned(code, value ? 1 : 0);
  }
  Acad::ErrorStatus writeDouble(AcDb::DxfCode code, double value, int) override {
    return putReal(code, value);
  }
  Acad::ErrorStatus writeAngle(AcDb::DxfCode code, double angle, int) override {
    return putReal(code, angle);
  }
  Acad::ErrorStatus writePoint2d(AcDb::DxfCode code, const AcGePoint2d& value, int) override {
    return putPoint(code, value.x, value.y, 0);
  }
  Acad::ErrorStatus writePoint3d(AcDb::DxfCode code, const AcGePoint3d& value, int) override {
    return putPoint(code, value.x, value.y, value.z);
  }
  Acad::ErrorStatus writeVector2d(AcDb::DxfCode code, const AcGeVector2d& value, int) override {
    return putPoint(code, value.x, value.y, 0);
  }
  Acad::ErrorStatus writeVector3d(AcDb::DxfCode code, const AcGeVector3d& value, int) override {
    return putPoint(code, value.x, value.y, value.z);
  }
  // A point group takes the three factors at once; a real group starts three reals (41, 42
  // and 43 of a block reference).
  Acad::ErrorStatus writeScale3d(AcDb::DxfCode code, const AcGeScale3d& value, int) override {
    if (kindOf(code) == DxfValueKind::kPoint) return putPoint(code, value.sx, value.sy, value.sz);
    if (kindOf(code) != DxfValueKind::kDouble || kindOf(code + 2) != DxfValueKind::kDouble)
      return fail(MemoryDxfFiler::kWrongGroup);
    for (int i = 0; i < 3; ++i) {
      const Acad::ErrorStatus es = putReal(code + i, value[i]);
      if (es != Acad::eOk) return es;
    }
    return Acad::eOk;
  }

 private:
  static bool isIntegerKind(DxfValueKind kind) {
    return kind == DxfValueKind::kInt8 || kind == DxfValueKind::kInt16 ||
           kind == DxfValueKind::kInt32 || kind == DxfValueKind::kInt64 ||
           kind == DxfValueKind::kBool;
  }
  // The widths of integer groups: a value fits signed or unsigned.
  static Adesk::UInt64 unsignedLimit(DxfValueKind kind) {
    switch (kind) {
      case DxfValueKind::kBool:
        return 1;
      case DxfValueKind::kInt8:
        return 0xFF;
      case DxfValueKind::kInt16:
        return 0xFFFF;
      case DxfValueKind::kInt32:
        return 0xFFFFFFFFull;
      default:
        return ~0ull;
    }
  }
  static Adesk::Int64 signedLimit(DxfValueKind kind) {
    switch (kind) {
      case DxfValueKind::kBool:
        return 0;
      case DxfValueKind::kInt8:
        return -0x80;
      case DxfValueKind::kInt16:
        return -0x8000;
      case DxfValueKind::kInt32:
        return -0x80000000ll;
      default:
        return INT64_MIN;
    }
  }
  // A filed integer reads back as its group's bit pattern (65535 in a 16-bit group is -1).
  void filedInteger(int code, DxfValueKind kind, Adesk::Int64 value) {
    switch (kind) {
      case DxfValueKind::kInt8:
        return integer(code, static_cast<short>(value));
      case DxfValueKind::kBool:
        return integer(code, static_cast<short>(value) ? 1 : 0);
      case DxfValueKind::kInt16:
        return integer(code, static_cast<short>(static_cast<Adesk::UInt16>(value)));
      case DxfValueKind::kInt32:
        return integer(code, static_cast<Adesk::Int32>(static_cast<Adesk::UInt32>(value)));
      default:
        return integer(code, value);
    }
  }
  Acad::ErrorStatus putSigned(int code, Adesk::Int64 value) {
    const DxfValueKind kind = kindOf(code);
    if (!isIntegerKind(kind)) return fail(MemoryDxfFiler::kWrongGroup);
    if (value < signedLimit(kind) ||
        (value > 0 && static_cast<Adesk::UInt64>(value) > unsignedLimit(kind)))
      return fail(MemoryDxfFiler::kWrongGroup);
    filedInteger(code, kind, value);
    return Acad::eOk;
  }
  Acad::ErrorStatus putUnsigned(int code, Adesk::UInt64 value) {
    const DxfValueKind kind = kindOf(code);
    if (!isIntegerKind(kind) || value > unsignedLimit(kind))
      return fail(MemoryDxfFiler::kWrongGroup);
    filedInteger(code, kind, static_cast<Adesk::Int64>(value));
    return Acad::eOk;
  }
  Acad::ErrorStatus putReal(int code, double value) {
    if (kindOf(code) != DxfValueKind::kDouble) return fail(MemoryDxfFiler::kWrongGroup);
    real(code, value);
    return Acad::eOk;
  }
  Acad::ErrorStatus putPoint(int code, double x, double y, double z) {
    if (kindOf(code) != DxfValueKind::kPoint) return fail(MemoryDxfFiler::kWrongGroup);
    point(code, x, y, z);
    return Acad::eOk;
  }
  Acad::ErrorStatus fail(Acad::ErrorStatus status) {
    m_status = status;
    return status;
  }

  void text(int code, std::wstring_view value) {
    m_w.text(code, value);
    if (code != AcDb::kDxfSubclass) return;
    if (m_paper && value == L"AcDbEntity") m_w.integer(67, 1);
    if (m_dimensionBlock && value == L"AcDbDimension") {
      m_w.text(2, *m_dimensionBlock);
      m_dimensionBlock = nullptr;
    }
  }
  void point(int code, double x, double y, double z) {
    if (!m_nonFinite && !(std::isfinite(x) && std::isfinite(y) && std::isfinite(z)))
      m_nonFinite = code;
    bool flat = false;
    if (code == 10) {
      ++m_tens;
      flat = m_flatTens || (m_hatch && m_tens > 1);
    }
    if (m_vport && code >= 10 && code <= 15) flat = true;
    if (flat)
      m_w.point2d(code, x, y);
    else
      m_w.point(code, x, y, z);
  }
  void real(int code, double value) {
    if (!m_nonFinite && !std::isfinite(value)) m_nonFinite = code;
    if (m_degrees && code >= 50 && code <= 58)
      m_w.degrees(code, value);
    else
      m_w.real(code, value);
  }
  void integer(int code, long long value) { m_w.integer(code, value); }
  void binary(int code, const char* bytes, size_t size) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string hex;
    hex.reserve(size * 2);
    for (size_t i = 0; i < size; ++i) {
      hex += kHex[(static_cast<unsigned char>(bytes[i]) >> 4) & 0xF];
      hex += kHex[static_cast<unsigned char>(bytes[i]) & 0xF];
    }
    m_w.put(code, hex);
  }

  Writer& m_writer;
  TagWriter& m_w;
  const bool m_paper, m_degrees, m_flatTens, m_hatch, m_vport;
  const std::wstring* m_dimensionBlock;
  int m_tens = 0;
  int m_nonFinite = 0;
  Acad::ErrorStatus m_status = Acad::eOk;
};

Writer::SinkShape Writer::sinkShape(const std::wstring& type, bool entity) {
  SinkShape shape;
  shape.degrees = entity && type != L"MTEXT";
  shape.flatTens = type == L"LWPOLYLINE" || type == L"VIEW";
  shape.hatch = type == L"HATCH";
  shape.vport = type == L"VPORT";
  return shape;
}

void Writer::putGroups(TagWriter& w, const GroupList& groups, const std::wstring& type, bool paper,
                       bool entity) {
  Sink sink(*this, w, sinkShape(type, entity), paper);
  for (const DxfGroup& g : groups) sink.put(g);
}

bool Writer::streamGroups(TagWriter& w, const AcDbObject* object, const SinkShape& shape,
                          bool paper, const std::wstring* dimensionBlock) {
  Sink sink(*this, w, shape, paper, dimensionBlock);
  if (object->dxfOutFields(&sink) != Acad::eOk)
    return fail(L"cannot write the DXF fields of " + describe(object));
  if (sink.nonFinite())
    return fail(L"a value that is not a number in group " + std::to_wstring(sink.nonFinite()) +
                L" of " + describe(object));
  return true;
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
      Sink(*this, w, SinkShape(), false).put(g);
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
  const ClassFacts& facts = factsOf(object);
  w.handle(facts.dimStyle ? 105 : 5, static_cast<Adesk::UInt64>(object->handle()));
  std::vector<std::uint64_t> reactors;
  for (int i = 0; i < persistent.length(); ++i)
    if (const std::uint64_t h = handleOf(persistent[i])) reactors.push_back(h);
  // A dictionary owned by an object names it as its reactor, as readers expect.
  if (facts.dictionary && !owner.isNull() && object->objectId() != m_d.namedObjects &&
      std::find(reactors.begin(), reactors.end(), handleOf(owner)) == reactors.end() &&
      handleOf(owner))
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

Writer::ClassFacts Writer::classFacts(const AcDbObject* object) {
  const AcRxClass* cls = object->isA();
  ClassFacts f;
  if (!cls) return f;
  f.entity = cls->isDerivedFrom(AcDbEntity::desc());
  f.proxy = object->isAProxy();
  f.standard = isStandardClass(cls);
  f.tableOrRecord = cls->isDerivedFrom(AcDbSymbolTable::desc()) ||
                    cls->isDerivedFrom(AcDbSymbolTableRecord::desc());
  f.sequenceEnd = cls->isDerivedFrom(AcDbSequenceEnd::desc());
  f.dimension = cls->isDerivedFrom(AcDbDimension::desc());
  f.dimStyle = !f.entity && cls->isDerivedFrom(AcDbDimStyleTableRecord::desc());
  f.dictionary = !f.entity && cls->isDerivedFrom(AcDbDictionary::desc());
  if (cls->isDerivedFrom(AcDb2dPolyline::desc()))
    f.parts = ClassFacts::kVertices2d;
  else if (cls->isDerivedFrom(AcDb3dPolyline::desc()))
    f.parts = ClassFacts::kVertices3d;
  else if (cls->isDerivedFrom(AcDbBlockReference::desc()))
    f.parts = ClassFacts::kAttributes;
  f.type = classDxfType(object);
  f.shape = sinkShape(f.type, true);
  return f;
}

std::wstring Writer::dxfTypeOf(const AcDbObject* object) const {
  std::wstring dxfName;
  std::string groups;
  if (dxfProxyRecord(object, dxfName, groups)) return dxfName;
  return classDxfType(object);
}

std::wstring Writer::classDxfType(const AcDbObject* object) {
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
    if (const auto* p = AcDbProxyEntity::cast(object))
      className = p->originalClassName();
    else if (const auto* p = AcDbProxyObject::cast(object))
      className = p->originalClassName();
  } else {
    const AcRxClass* cls = object->isA();
    if (isStandardClass(cls) || object->isAProxy()) return;
    dxfName = classDxfType(object);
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

Acad::ErrorStatus Writer::run(std::string& out, std::wstring& error, OffsetDrain* drain) {
  QuietReads quiet;
  if (!AcDbBlockTable::cast(object(m_d.blockTable)) ||
      !AcDbBlockTableRecord::cast(object(m_d.modelSpace))) {
    error = L"the database has no block table or model space";
    return Acad::eInvalidInput;
  }
  forEachObject(m_db, [&](AcDbObjectId id) { m_all.push_back(id); });
  // Space blocks without a layout object get one, so that readers find their layouts.
  for (AcDbObjectId space : {m_d.modelSpace, m_d.paperSpace}) {
    const auto* block = AcDbBlockTableRecord::cast(object(space));
    if (!block) continue;
    FilingHold hold(space);
    if (!handleOf(block->getLayoutId()) && written(m_d.layouts)) m_madeLayouts[space] = newHandle();
  }
  // A dimension's graphics are its own block; one without gets a block of a name no kept
  // block has.
  const auto ownBlockWritten = [&](const AcDbDimension* dim) {
    const AcDbObjectId block = dim ? dim->dimBlockId() : AcDbObjectId();
    return !block.isNull() && block.database() == m_db && written(block);
  };
  std::set<std::wstring> blockNames;
  if (const auto* table = AcDbBlockTable::cast(object(m_d.blockTable))) {
    const AcDbObjectIdArray& ids = table->recordIds();
    for (int i = 0; i < ids.length(); ++i)
      if (const auto* rec = AcDbSymbolTableRecord::cast(object(ids[i])))
        blockNames.insert(lower(rec->name()));
  }
  for (const std::wstring& name : blockNames) {
    if (name.size() < 3 || name.compare(0, 2, L"*u") != 0) continue;
    if (name.find_first_not_of(L"0123456789", 2) != std::wstring::npos || name.size() > 14)
      continue;
    m_plainBlockBase = std::max(m_plainBlockBase, std::stoll(name.substr(2)) + 1);
  }
  // One look at every object (a large drawing's objects are far apart in memory).
  int dimensions = 0;
  for (AcDbObjectId id : m_all) {
    const AcDbObject* o = object(id);
    if (!o) continue;
    const ClassFacts& facts = factsOf(o);
    if (!facts.entity) {
      if (!facts.tableOrRecord) m_others.push_back(id);
    } else if (facts.sequenceEnd) {
      m_seqEnds[o->ownerId()] = id;
    } else if (facts.dimension && !ownBlockWritten(AcDbDimension::cast(o))) {
      while (blockNames.count(L"*d" + std::to_wstring(++dimensions))) {}
      m_dimBlocks[id] = {L"*D" + std::to_wstring(dimensions), newHandle()};
    }
  }
  // Other programs print the extents the header gives.
  m_db->updateExt();
  // The sections after the classes go straight into the caller's text, after the header and
  // classes as they stand before them. Those give the handle seed past every handle made on
  // the way and the counts of custom objects, so they are written again at the end: over
  // the first ones when they take the same room (nearly always), else in their place.
  TagWriter first;
  header(first);
  classes(first);
  const size_t front = first.out().size();
  out.clear();
  // Room for the whole text at once (most records take a few hundred bytes), so that it is
  // not copied as it grows: memory never written to costs nothing.
  out.reserve(drain ? kPiece + 65536 : std::max(out.capacity(), m_all.size() * 320 + 65536));
  if (!drain) kvwin::preferLargePages(out.data(), out.capacity());
  out.assign(first.out());
  TagWriter body(out);
  if (drain) body.drainInto(drain, kPiece);
  tables(body);
  blocks(body);
  entities(body);
  objects(body);
  body.out();  // the text as it stands, before it is used here
  if (!m_error.empty()) {
    out.clear();
    error = m_error;
    return Acad::eInvalidInput;
  }
  body.put(0, "EOF");
  body.out();
  TagWriter head;
  header(head);
  classes(head);
  const std::string& text = head.out();
  if (drain && body.drained()) {
    if (body.drainFailed() || !drain->take(out)) return Acad::eFileAccessErr;
    if (text.size() != front) return Acad::eNotApplicable;
    return drain->takeAt(0, text) ? Acad::eOk : Acad::eFileAccessErr;
  }
  if (text.size() == front)
    std::memcpy(out.data(), text.data(), front);
  else
    out.replace(0, front, text);
  if (drain && !drain->take(out)) return Acad::eFileAccessErr;
  return Acad::eOk;
}

Acad::ErrorStatus writeDxf(AcDbDatabase* db, std::string& out, const DxfWriteOptions& options,
                           std::wstring* error) {
  std::wstring message;
  if (!db) return Acad::eNullObjectPointer;
  Writer writer(db, options);
  const Acad::ErrorStatus es = writer.run(out, message);
  if (error) *error = message;
  return es;
}

namespace {
// The text goes to the file as it is made, a piece at a time, so that a large drawing's
// text is never held whole (a fresh block of hundreds of megabytes costs more than writing).
class FileDrain : public Writer::OffsetDrain {
 public:
  explicit FileDrain(kvwin::AtomicFile& file) : m_file(file) {}
  bool take(std::string_view text) override { return m_file.write(text.data(), text.size()); }
  bool takeAt(std::uint64_t offset, std::string_view text) override {
    return m_file.writeAt(offset, text.data(), text.size());
  }

 private:
  kvwin::AtomicFile& m_file;
};
}  // namespace

Acad::ErrorStatus writeDxfFile(AcDbDatabase* db, const ACHAR* fileName,
                               const DxfWriteOptions& options, std::wstring* error) {
  if (!db) return Acad::eNullObjectPointer;
  if (!fileName || !*fileName) return Acad::eInvalidInput;
  const std::string path = kvwin::hostPath(fileName);
  const std::wstring cannot = std::wstring(L"cannot write the file ") + fileName;
  {
    kvwin::AtomicFile file(path);
    if (!file.ok()) {
      file.commit();  // gives the reason to GetLastError
      if (error) *error = cannot;
      return Acad::eFileAccessErr;
    }
    FileDrain drain(file);
    std::string piece;
    std::wstring message;
    Acad::ErrorStatus es = Writer(db, options).run(piece, message, &drain);
    if (error) *error = message;
    if (es == Acad::eOk && !file.commit()) es = Acad::eFileAccessErr;
    if (es == Acad::eFileAccessErr && error) *error = cannot;
    // A header that grew on the way is written with the text whole.
    if (es != Acad::eNotApplicable) return es;
  }
  std::string text;
  const Acad::ErrorStatus es = writeDxf(db, text, options, error);
  if (es != Acad::eOk) return es;
  if (!kvwin::writeFileAtomic(path, text)) {
    if (error) *error = cannot;
    return Acad::eFileAccessErr;
  }
  return Acad::eOk;
}

std::wstring Writer::blockName(const ACHAR* name) const {
  std::wstring out = name ? name : L"";
  if (!m_options.explodeCustomEntities || out.size() < 2 || out[0] != L'*' ||
      (out[1] != L'D' && out[1] != L'd'))
    return out;
  const std::wstring rest = out.substr(2);
  if (!rest.empty() && rest.size() < 12 &&
      rest.find_first_not_of(L"0123456789") == std::wstring::npos)
    return L"*U" + std::to_wstring(m_plainBlockBase + std::stoll(rest));
  return L"*U" + std::to_wstring(m_plainBlockBase) + L"D" + rest;
}

}  // namespace kvdxf
