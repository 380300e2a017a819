// DXF writing: groups and what every object has (handle, reactors, xdata), and the whole
// file in the order readers expect, each object's groups taken from its own dxfOutFields
// through a memory filer.
#include "DxfWriter.h"

#include <set>

namespace kvdxf {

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

void Writer::putGroup(TagWriter& w, const DxfGroup& g, bool flat) {
  switch (g.kind()) {
    case DxfValueKind::kString:
      w.text(g.code, g.text);
      break;
    case DxfValueKind::kPoint:
      if (flat)
        w.point2d(g.code, g.point.x, g.point.y);
      else
        w.point(g.code, g.point.x, g.point.y, g.point.z);
      break;
    case DxfValueKind::kDouble:
      w.real(g.code, g.real);
      break;
    case DxfValueKind::kBool:
      w.integer(g.code, g.integer ? 1 : 0);
      break;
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
    case DxfValueKind::kObjectId:
      w.handle(g.code, handleOf(g.id));
      break;
    case DxfValueKind::kNone:
      break;
    default:
      w.integer(g.code, g.integer);
      break;
  }
}

// Points that the format keeps two-dimensional: lightweight polyline vertices and hatch
// boundary vertices (the hatch's first 10 is its elevation point).
void Writer::putGroups(TagWriter& w, const GroupList& groups, const std::wstring& type, bool paper,
                       bool entity) {
  int tens = 0;
  // Angles of entities and records go to the file in degrees; a text's frame keeps radians.
  const bool degrees = entity && type != L"MTEXT";
  const bool flatTens = type == L"LWPOLYLINE" || type == L"VIEW", hatch = type == L"HATCH",
             vport = type == L"VPORT";
  for (const DxfGroup& g : groups) {
    bool flat = false;
    if (g.code == 10) {
      ++tens;
      flat = flatTens || (hatch && tens > 1);
    }
    // A viewport record's corners, centre, snap and grid are two-dimensional.
    if (vport && g.code >= 10 && g.code <= 15) flat = true;
    if (degrees && g.code >= 50 && g.code <= 58)
      w.put(g.code, formatDegrees(g.real));
    else
      putGroup(w, g, flat);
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
  w.handle(object->isKindOf(AcDbDimStyleTableRecord::desc()) ? 105 : 5,
           static_cast<Adesk::UInt64>(object->handle()));
  std::vector<std::uint64_t> reactors;
  for (int i = 0; i < persistent.length(); ++i)
    if (const std::uint64_t h = handleOf(persistent[i])) reactors.push_back(h);
  // A dictionary owned by an object names it as its reactor, as readers expect.
  if (AcDbDictionary::cast(object) && !owner.isNull() && object->objectId() != m_d.namedObjects &&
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
    if (const auto* p = AcDbProxyEntity::cast(object))
      className = p->originalClassName();
    else if (const auto* p = AcDbProxyObject::cast(object))
      className = p->originalClassName();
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

Acad::ErrorStatus Writer::run(std::string& out, std::wstring& error) {
  QuietReads quiet;
  if (!AcDbBlockTable::cast(object(m_d.blockTable)) ||
      !AcDbBlockTableRecord::cast(object(m_d.modelSpace))) {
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
  // The host's dimensions get graphics blocks of names no kept block has.
  std::set<std::wstring> blockNames;
  if (const auto* table = AcDbBlockTable::cast(object(m_d.blockTable))) {
    const AcDbObjectIdArray& ids = table->recordIds();
    for (int i = 0; i < ids.length(); ++i)
      if (const auto* rec = AcDbSymbolTableRecord::cast(object(ids[i])))
        blockNames.insert(lower(rec->name()));
  }
  int dimensions = 0;
  for (AcDbObjectId id : m_all)
    if (AcDbDimension::cast(object(id))) {
      while (blockNames.count(L"*d" + std::to_wstring(++dimensions))) {}
      m_dimBlocks[id] = {L"*D" + std::to_wstring(dimensions), newHandle()};
    }
  // The sections after the classes go straight into the caller's text; the header, which
  // gives the handle seed past every handle made on the way, is written last and put before.
  out.clear();
  TagWriter body(out);
  tables(body);
  blocks(body);
  entities(body);
  objects(body);
  if (!m_error.empty()) {
    out.clear();
    error = m_error;
    return Acad::eInvalidInput;
  }
  body.put(0, "EOF");
  TagWriter head;
  header(head);
  classes(head);
  out.insert(0, head.out());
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

Acad::ErrorStatus writeDxfFile(AcDbDatabase* db, const ACHAR* fileName,
                               const DxfWriteOptions& options, std::wstring* error) {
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
