// DWG and DXF records of a member. The DWG record carries the whole description; version 10
// adds, after the fields of version 9, what older records lost: the splits, the
// visual-representation limits, the cropping objects and the custom data of holes and cut
// planes. The reader takes every version from 0 to 10 and leaves the object at the current one.
#include <cmath>
#include <cstring>

#include "object/KvObject.h"
#include "object/KvObjectExtension.h"
#include "rx/AcRxClass.h"
#include "rx/AcRxDictionary.h"

namespace {

// Both DXF failure paths, refuse and the next lambda in dxfInFields, hand this same text to the
// filer.
const wchar_t* const kDxfReadError = L"\nKV_MorIX erro ao ler DXF.";
const wchar_t* const kSubclass = L"KvObject";
// The DXF form did not change with the DWG record's version 10.
const Adesk::Int16 kDxfVersion = 9;

// The ids whose objects still open: what a drawing being saved keeps of the dimensions.
AcDbObjectIdArray openableIds(const AcDbObjectIdArray& ids) {
  // A null or erased id fails to open and drops out; the ids that remain keep their order.
  AcDbObjectIdArray kept;
  for (int i = 0; i < ids.length(); ++i) {
    AcDbEntity* ent = nullptr;
    if (acdbOpenAcDbEntity(ent, ids[i], AcDb::kForRead) == Acad::eOk && ent != nullptr) {
      // Closed at once because the status is all that matters here; an entity left open for read
      // would block a later open for write.
      ent->close();
      kept.append(ids[i]);
    }
  }
  return kept;
}

// A count read from a record: refused when negative or beyond what the type holds.
bool validCount(Adesk::Int32 n, Adesk::Int32 max) { return n >= 0 && n <= max; }

// NaN and infinities fail the first test, and the bound is inclusive: 1e100 passes and 1e101 does
// not. Values within the bound can still be squared (1e200) without overflowing a double.
bool usable(double v) { return std::isfinite(v) && std::fabs(v) <= 1e100; }
bool usable(const AcGePoint3d& p) { return usable(p.x) && usable(p.y) && usable(p.z); }
bool usable(const AcGeVector3d& v) { return usable(v.x) && usable(v.y) && usable(v.z); }

// A DXF record this class does not read: the reader keeps it as it came.
Acad::ErrorStatus refuse(AcDbDxfFiler* filer) {
  // The error is set on the filer as well as returned, so a caller that looks at filerStatus sees
  // the same failure.
  filer->setError(Acad::eInvalidDxfCode, kDxfReadError);
  return Acad::eInvalidDxfCode;
}

}  // namespace

// Walks the numbers the readers have put into the member and stops at the first one usable
// rejects. It reads the lists and the pointed-to planes, outline and holes, so it must run after
// those are in place. dxfInFields calls it for each complete record, dwgInFields just for drawing
// files.
bool KvObject::valuesUsable() const {
  for (double v :
       {m_angleVista, m_comprimento, m_angleSecao, m_projetoFactor, m_xScale, m_yScale, m_zScale,
        m_zCoordIni, m_zCoordEnd, m_visualRepStart, m_visualRepEnd, m_visualRepScale})
    if (!usable(v)) return false;
  if (!usable(m_normal) || !usable(m_startPoint) || !usable(m_endPoint)) return false;
  // All seven view lists are examined, not just the one of the current view, so a bad number left
  // in another list also fails the member.
  for (int v = 0; v <= 6; ++v)
    for (int i = 0; i < m_vertexLists[v].length(); ++i) {
      const KvVector& k = m_vertexLists[v][i];
      if (!usable(k.startPoint()) || !usable(k.midPoint()) || !usable(k.endPoint()) ||
          !usable(k.direction()) || !usable(k.radius()) || !usable(k.folga()))
        return false;
    }
  for (Adesk::UInt16 i = 0; i < m_planosCorte->Qtd(); ++i) {
    double a = 0, b = 0, c = 0, d = 0;
    // The plane is tested through its coefficients because those four doubles are what the record
    // stores.
    m_planosCorte->GetPlane(i).getCoefficients(a, b, c, d);
    if (!usable(a) || !usable(b) || !usable(c) || !usable(d) || !usable(m_planosCorte->GetSide(i)))
      return false;
  }
  // Qtd is one less than the number of stored vertices, hence the inclusive loop: q = 4 means
  // indices 0 to 4. With q = 0 nothing is looked up. The 16-bit index could not pass q = 65535 and
  // the loop would not end, which is why dwgInFields accepts 65534 at most.
  const Adesk::UInt16 q = m_geratriz->Qtd();
  for (Adesk::UInt16 i = 0; q > 0 && i <= q; ++i)
    if (!usable(m_geratriz->GetVertex(i)) || !usable(m_geratriz->GetBulge(i))) return false;
  for (int i = 0; i < m_furos->Qtd(); ++i)
    if (!usable(m_furos->getIni(i)) || !usable(m_furos->getFim(i)) ||
        !usable(m_furos->getDiametro(i)) || !usable(m_furos->getStretch(i)) ||
        !usable(m_furos->getAngle(i)))
      return false;
  return true;
}

// Writes the fields in the exact order dwgInFields reads them. The record has no field tags, so a
// field added, dropped or moved here must be matched there behind a version test, or everything
// after it is misread.
Acad::ErrorStatus KvObject::dwgOutFields(AcDbDwgFiler* filer) const {
  assertReadEnabled();
  if (filer == nullptr) return Acad::eInvalidInput;
  Acad::ErrorStatus es = Acad::eOk;
  // With m_dataOnly set the entity's own part is left out; the reading side must have the flag set
  // too, or it would take the member's first fields for entity data.
  if (!m_dataOnly) {
    es = AcDbEntity::dwgOutFields(filer);
    if (es != Acad::eOk) return es;
  }
  // The current version goes out rather than m_version, since the layout below is the current one
  // whatever record the member was read from.
  filer->writeInt16(static_cast<Adesk::Int16>(kCurrentVersion));
  filer->writeString(m_userName != nullptr ? m_userName : L"");
  filer->writeUInt16(static_cast<Adesk::UInt16>(m_vista));
  filer->writeUInt16(m_material);
  filer->writeUInt16(static_cast<Adesk::UInt16>(m_objectType));
  // A view without a list of its own writes an empty list, so the reader still finds a list at
  // this place.
  const int l = literalIndex(m_vista);
  es =
      l >= 0 ? m_vertexLists[l].dwgOutFields(filer) : KvObjectArray<KvVector>().dwgOutFields(filer);
  if (es != Acad::eOk) return es;

  filer->writeVector3d(m_normal);
  filer->writeDouble(m_angleVista);
  // In memory the elevations live apart from the points. They are joined for the record and split
  // again on reading: start (10, 20, 0) with m_zCoordIni 5 is filed as (10, 20, 5).
  filer->writePoint3d(AcGePoint3d(m_startPoint.x, m_startPoint.y, m_zCoordIni));
  filer->writePoint3d(AcGePoint3d(m_endPoint.x, m_endPoint.y, m_zCoordEnd));
  filer->writeDouble(m_comprimento);
  filer->writeDouble(m_angleSecao);
  unsigned char bytes[DclFuracao::kBytes];
  m_dclFuracao->toBytes(bytes);
  filer->writeBytes(bytes, DclFuracao::kBytes);
  filer->writeBoolean(m_projeto ? Adesk::kTrue : Adesk::kFalse);
  filer->writeDouble(m_projetoFactor);
  // The count precedes the planes, and each plane takes five items: four coefficients and the side
  // point. The custom data of the planes comes at the end of the record.
  filer->writeInt32(m_planosCorte->Qtd());
  for (Adesk::UInt16 i = 0; i < m_planosCorte->Qtd(); ++i) {
    double a = 0, b = 0, c = 0, d = 0;
    m_planosCorte->GetPlane(i).getCoefficients(a, b, c, d);
    filer->writeDouble(a);
    filer->writeDouble(b);
    filer->writeDouble(c);
    filer->writeDouble(d);
    filer->writePoint3d(m_planosCorte->GetSide(i));
  }

  dwgOutIdArray(*m_relativeObj, filer);
  const Adesk::UInt16 q = m_geratriz->Qtd();
  // The filed number is Qtd, not the number of pairs that follow: q = 4 is followed by five vertex
  // and bulge pairs, q = 0 by none.
  filer->writeInt32(q);
  if (q > 0) {
    for (Adesk::UInt16 i = 0; i <= q; ++i) {
      filer->writeVector3d(m_geratriz->GetVertex(i));
      filer->writeDouble(m_geratriz->GetBulge(i));
    }
  }
  filer->writeInt32(m_furos->Qtd());
  for (int i = 0; i < m_furos->Qtd(); ++i) {
    filer->writeVector3d(m_furos->getIni(i));
    filer->writeVector3d(m_furos->getFim(i));
    filer->writeDouble(m_furos->getDiametro(i));
    filer->writeDouble(m_furos->getStretch(i));
    filer->writeDouble(m_furos->getAngle(i));
  }
  filer->writeDouble(m_xScale);
  filer->writeDouble(m_yScale);
  filer->writeDouble(m_zScale);
  // A drawing being saved keeps only the dimensions that still exist; undo and copies keep all.
  if (filer->filerType() == AcDb::kFileFiler)
    dwgOutIdArray(openableIds(*m_relativeDim), filer);
  else
    dwgOutIdArray(*m_relativeDim, filer);
  dwgOutIdArray(*m_relativePos, filer);
  filer->writeInt16(static_cast<Adesk::Int16>(m_tipoBarra));
  es = m_recortes[0].dwgOutFields(filer);
  if (es == Acad::eOk) es = m_recortes[1].dwgOutFields(filer);
  if (es != Acad::eOk) return es;

  // The ids are looked up again just before they are written, so the record refers to the layers
  // as they are now.
  loadLayersIds();
  filer->writeHardPointerId(kv_laHiddenId);
  filer->writeHardPointerId(kv_laHideFace);
  filer->writeHardPointerId(kv_laEixoId);
  // The slot count includes empty slots, because an extension is known by its position in the
  // array.
  filer->writeInt32(m_extensions.length());
  for (int i = 0; i < m_extensions.length(); ++i) {
    const KvObjectExtension* ext = m_extensions[i];
    // An empty class name stands for an empty slot and has no data after it; the reader skips it
    // and keeps the slot.
    if (ext == nullptr) {
      filer->writeString(L"");
      continue;
    }
    // The class name comes before the data because the reader must create an object of that class
    // before it can let it read its own fields.
    filer->writeString(ext->isA()->name());
    es = ext->dwgOutFieldsExtension(filer);
    if (es != Acad::eOk) return es;
  }

  es = m_splits.dwgOutFields(filer);
  if (es != Acad::eOk) return es;
  filer->writeDouble(m_visualRepStart);
  filer->writeDouble(m_visualRepEnd);
  filer->writeDouble(m_visualRepScale);
  // Marks only live while a cropping object is open: they are not filed.
  filer->writeInt32(m_croppingIds.length());
  // Each id is followed by a mode. If the mode list is shorter than the id list, 1 is written in
  // its place, so the pairs stay aligned for the reader.
  for (int i = 0; i < m_croppingIds.length(); ++i) {
    filer->writeSoftPointerId(m_croppingIds[i]);
    filer->writeInt32(i < m_croppingModes.length() ? m_croppingModes[i] : 1);
  }
  // One custom-data record per hole and per cut plane, in list order.
  for (int i = 0; i < m_furos->Qtd(); ++i) {
    es = KvObjectModCData::auxDwgOutFields(filer, m_furos->accessCData(i));
    if (es != Acad::eOk) return es;
  }
  for (int i = 0; i < m_planosCorte->Qtd(); ++i) {
    es = KvObjectModCData::auxDwgOutFields(filer, m_planosCorte->accessCData(i));
    if (es != Acad::eOk) return es;
  }
  return filer->filerStatus();
}

// Reads the record in blocks, each guarded by the version that introduced it, so an older record
// simply passes over the later blocks. A version 4 record, for instance, goes through the blocks
// for 1 and 3 and leaves the rest alone. A failure returns at once, and the fields read up to then
// keep their new values.
Acad::ErrorStatus KvObject::dwgInFields(AcDbDwgFiler* filer) {
  assertWriteEnabled();
  if (filer == nullptr) return Acad::eInvalidInput;
  forgetSideDrawn();
  Acad::ErrorStatus es = Acad::eOk;
  if (!m_dataOnly) {
    es = AcDbEntity::dwgInFields(filer);
    if (es != Acad::eOk) return es;
  }
  // Every item is checked: a short or damaged record stops with its status.
#define KV_READ(call)               \
  do {                              \
    es = (call);                    \
    if (es != Acad::eOk) return es; \
  } while (0)

  // The unsigned conversion lets one comparison catch both ends: a filed -1 becomes 65535, which
  // is above the current version and makes the object a proxy. A proxy preserves data this code
  // cannot interpret.
  Adesk::Int16 rawVersion = 0;
  KV_READ(filer->readInt16(&rawVersion));
  const Adesk::UInt16 version = static_cast<Adesk::UInt16>(rawVersion);
  m_version = static_cast<Version>(version);
  if (version > kCurrentVersion) return Acad::eMakeMeProxy;

  // A version 0 record has nothing after its number, so the member keeps the values it had and
  // goes on to the closing steps.
  if (version >= 1) {
    AcString name;
    KV_READ(filer->readString(name));
    // An empty name becomes null again, the counterpart of the writer's empty string for a null
    // name.
    setUserName(name.isEmpty() ? nullptr : name.kwszPtr());
    Adesk::UInt16 view = 0, material = 0, type = 0;
    KV_READ(filer->readUInt16(&view));
    KV_READ(filer->readUInt16(&material));
    KV_READ(filer->readUInt16(&type));
    // A view outside 0..6 names no vertex list: the record is not one this reader knows.
    if (view > 6) return Acad::eInvalidInput;
    m_vista = static_cast<KvVistas>(view);
    m_material = material;
    m_objectType = static_cast<KvObjectType>(type);
    // Records before version 7 hold lists 0 to 4 whatever the view; later ones hold the list of
    // their view alone. With view 3, version 6 reads five lists and version 7 reads list 3.
    // Reading the wrong number would shift every field that follows.
    if (version < 7) {
      for (int v = 0; v <= 4; ++v) KV_READ(m_vertexLists[v].dwgInFields(filer));
    } else {
      KV_READ(m_vertexLists[view].dwgInFields(filer));
    }
    KV_READ(filer->readVector3d(&m_normal));
    KV_READ(filer->readDouble(&m_angleVista));
    KV_READ(filer->readPoint3d(&m_startPoint));
    KV_READ(filer->readPoint3d(&m_endPoint));
    // The elevations are taken from the points before their z is cleared; in the other order they
    // would be lost.
    m_zCoordIni = m_startPoint.z;
    m_zCoordEnd = m_endPoint.z;
    m_startPoint.z = 0.0;
    m_endPoint.z = 0.0;
    KV_READ(filer->readDouble(&m_comprimento));
    KV_READ(filer->readDouble(&m_angleSecao));
    unsigned char bytes[DclFuracao::kBytes];
    KV_READ(filer->readBytes(bytes, DclFuracao::kBytes));
    m_dclFuracao->fromBytes(bytes, DclFuracao::kBytes);
    Adesk::Boolean projeto = Adesk::kFalse;
    KV_READ(filer->readBoolean(&projeto));
    m_projeto = projeto ? 1 : 0;
    KV_READ(filer->readDouble(&m_projetoFactor));
    // A fresh object is needed because Add appends: planes from an earlier state of the member
    // would otherwise stay in front of those in the record.
    delete m_planosCorte;
    m_planosCorte = new KvPlanoCorte;
    Adesk::Int32 n = 0;
    KV_READ(filer->readInt32(&n));
    // The limit matches the 16-bit index by which the planes are walked elsewhere.
    if (!validCount(n, 0xFFFF)) return Acad::eInvalidInput;
    for (Adesk::Int32 i = 0; i < n; ++i) {
      double a = 0, b = 0, c = 0, d = 0;
      AcGePoint3d side;
      KV_READ(filer->readDouble(&a));
      KV_READ(filer->readDouble(&b));
      KV_READ(filer->readDouble(&c));
      KV_READ(filer->readDouble(&d));
      KV_READ(filer->readPoint3d(&side));
      m_planosCorte->Add(AcGePlane(a, b, c, d), side);
    }
  }

  if (version >= 3) {
    delete m_relativeObj;
    m_relativeObj = new AcArray<AcDbObjectId>(0, 8);
    KV_READ(dwgInIdArray(*m_relativeObj, filer));
    Adesk::Int32 q = 0;
    KV_READ(filer->readInt32(&q));
    // One less than the limit for planes and holes, since q stands for q + 1 vertices: 65534 gives
    // indices 0 to 65534, which a 16-bit index can still step past.
    if (!validCount(q, 0xFFFE)) return Acad::eInvalidInput;
    delete m_geratriz;
    m_geratriz = new KvGeratriz;
    if (q > 0) {
      for (Adesk::Int32 i = 0; i <= q; ++i) {
        AcGeVector3d v;
        double bulge = 0;
        KV_READ(filer->readVector3d(&v));
        KV_READ(filer->readDouble(&bulge));
        m_geratriz->Add(v, bulge);
      }
    }
    delete m_furos;
    m_furos = new KvFuro;
    Adesk::Int32 h = 0;
    KV_READ(filer->readInt32(&h));
    if (!validCount(h, 0xFFFF)) return Acad::eInvalidInput;
    for (Adesk::Int32 i = 0; i < h; ++i) {
      AcGeVector3d ini, fim;
      double diametro = 0, stretch = 0, angle = 0;
      KV_READ(filer->readVector3d(&ini));
      KV_READ(filer->readVector3d(&fim));
      KV_READ(filer->readDouble(&diametro));
      KV_READ(filer->readDouble(&stretch));
      // Version 3 holes have no angle in the record; reading one would swallow the next field, so
      // they keep the 0 set above.
      if (version >= 4) KV_READ(filer->readDouble(&angle));
      m_furos->Add(ini, fim, diametro, stretch, angle);
    }
    KV_READ(filer->readDouble(&m_xScale));
    KV_READ(filer->readDouble(&m_yScale));
    KV_READ(filer->readDouble(&m_zScale));
    delete m_relativeDim;
    m_relativeDim = new AcArray<AcDbObjectId>(0, 8);
    delete m_relativePos;
    m_relativePos = new AcArray<AcDbObjectId>(0, 8);
    KV_READ(dwgInIdArray(*m_relativeDim, filer));
    KV_READ(dwgInIdArray(*m_relativePos, filer));
    // Versions 3 and 4 do not file the role, so this value stands for them; from version 5 on the
    // next block replaces it.
    m_tipoBarra = Barra;
  }
  if (version >= 5) {
    Adesk::Int16 role = 0;
    KV_READ(filer->readInt16(&role));
    // The step through the unsigned type undoes the writer's narrowing: 40000 is filed as -25536
    // and comes back as 40000 instead of a negative enum value.
    m_tipoBarra = static_cast<TipoBarra>(static_cast<Adesk::UInt16>(role));
  }
  if (version >= 6) {
    KV_READ(m_recortes[0].dwgInFields(filer));
    KV_READ(m_recortes[1].dwgInFields(filer));
  }
  if (version >= 9) {
    // The layers stay those of the layer table.
    AcDbHardPointerId layer;
    // The three layer ids are read and dropped, since the reader has to move past them to reach
    // the extension count.
    for (int i = 0; i < 3; ++i) KV_READ(filer->readHardPointerId(&layer));
    Adesk::Int32 e = 0;
    KV_READ(filer->readInt32(&e));
    if (!validCount(e, 0x7FFFFF)) return Acad::eInvalidInput;
    // The member owns its extensions, so the old ones are deleted before the array forgets their
    // pointers.
    for (int i = 0; i < m_extensions.length(); ++i) delete m_extensions[i];
    // All slots first: whatever stops the reading, the record's slot count is kept, so the
    // slots not read stay empty and are written back as such.
    m_extensions.setLogicalLength(0);
    for (Adesk::Int32 i = 0; i < e; ++i) m_extensions.append(nullptr);
    for (Adesk::Int32 i = 0; i < e; ++i) {
      AcString className;
      KV_READ(filer->readString(className));
      if (className.isEmpty()) continue;
      // The class is found by name among those registered at run time. A name that is unknown, or
      // that belongs to no KvObjectExtension, makes the whole member a proxy, because the length
      // of the extension's data is unknown and the rest could not be reached.
      AcRxClass* cls = AcRxClass::cast(acrxClassDictionary->at(className.kwszPtr()));
      AcRxObject* made = cls != nullptr ? cls->create() : nullptr;
      KvObjectExtension* ext = KvObjectExtension::cast(made);
      if (ext == nullptr) {
        delete made;
        return Acad::eMakeMeProxy;
      }
      // Until it is stored in its slot the extension belongs to this function, hence the delete
      // when its own reading fails.
      es = ext->dwgInFieldsExtension(filer);
      if (es != Acad::eOk) {
        delete ext;
        return es;
      }
      // The link back to this member is set before the extension goes into the array, so an
      // extension found there knows its owner.
      ext->setCurExtendedObj(this);
      m_extensions[i] = ext;
    }
  }
  if (version >= 10) {
    KV_READ(m_splits.dwgInFields(filer));
    KV_READ(filer->readDouble(&m_visualRepStart));
    KV_READ(filer->readDouble(&m_visualRepEnd));
    KV_READ(filer->readDouble(&m_visualRepScale));
    Adesk::Int32 c = 0;
    KV_READ(filer->readInt32(&c));
    if (!validCount(c, 0x7FFFFF)) return Acad::eInvalidInput;
    // The three cropping lists run in parallel: they are cleared together and grow together, so
    // one index gives the id, mode and mark of the same object. Marks restart at 0.
    m_croppingIds.setLogicalLength(0);
    m_croppingModes.setLogicalLength(0);
    m_croppingMarks.setLogicalLength(0);
    for (Adesk::Int32 i = 0; i < c; ++i) {
      AcDbSoftPointerId id;
      Adesk::Int32 mode = 0;
      KV_READ(filer->readSoftPointerId(&id));
      KV_READ(filer->readInt32(&mode));
      m_croppingIds.append(id);
      m_croppingModes.append(mode);
      m_croppingMarks.append(0);
    }
    // The loop length comes from the holes read in the version 3 block, which a version 10 record
    // has always gone through by now.
    for (int i = 0; i < m_furos->Qtd(); ++i) {
      KvObjectModCData* data = nullptr;
      es = KvObjectModCData::auxDwgInFields(filer, data);
      if (es == Acad::eOk) m_furos->setCData(i, data);
      // The record is deleted whether it was read or not, and before the status is tested, so a
      // failed read does not leak it.
      delete data;
      if (es != Acad::eOk) return es;
    }
    for (int i = 0; i < m_planosCorte->Qtd(); ++i) {
      KvObjectModCData* data = nullptr;
      es = KvObjectModCData::auxDwgInFields(filer, data);
      if (es == Acad::eOk) m_planosCorte->setCData(i, data);
      delete data;
      if (es != Acad::eOk) return es;
    }
  }
#undef KV_READ

  // A drawing file's member that holds no usable values is refused: the drawing keeps its
  // record as it was.
  if (filer->filerType() == AcDb::kFileFiler && !valuesUsable()) return Acad::eInvalidInput;
  m_version = kCurrentVersion;
  // The corners are measured after all the fields are in. If the first and third coincide, the
  // outline has no extent between its ends and Gera_KvVector runs first, because generateEixoBarra
  // measures the same corners. The status of generateEixoBarra is not used: a view that needs no
  // axis is not a reading error.
  AcGePoint3d p[4];
  GetExtremePoints(p[0], p[1], p[2], p[3], 0, 0);
  if (p[0].isEqualTo(p[2])) Gera_KvVector();
  generateEixoBarra();
  return filer->filerStatus();
}

// Writes a shorter record than the DWG form: it ends with the cut planes, so the section outline,
// holes, scales, related ids and extensions are not in it. Many groups share one code, so
// dxfInFields tells them apart by their order alone.
Acad::ErrorStatus KvObject::dxfOutFields(AcDbDxfFiler* filer) const {
  assertReadEnabled();
  if (filer == nullptr) return Acad::eInvalidInput;
  if (!m_dataOnly) AcDbEntity::dxfOutFields(filer);
  filer->writeString(AcDb::kDxfSubclass, kSubclass);
  filer->writeInt16(AcDb::kDxfXInt16, kDxfVersion);
  filer->writeString(AcDb::kDxfText, m_userName != nullptr ? m_userName : L"");
  filer->writeInt16(AcDb::kDxfXInt16, static_cast<Adesk::Int16>(m_vista));
  filer->writeInt16(AcDb::kDxfXInt16, static_cast<Adesk::Int16>(m_material));
  filer->writeInt16(AcDb::kDxfXInt16, static_cast<Adesk::Int16>(m_objectType));
  const int l = literalIndex(m_vista);
  const Acad::ErrorStatus es =
      l >= 0 ? m_vertexLists[l].dxfOutFields(filer) : KvObjectArray<KvVector>().dxfOutFields(filer);
  if (es != Acad::eOk) return es;
  // Maximum precision is asked for the normal and the end points, which would otherwise be rounded
  // in a text file.
  filer->writeVector3d(AcDb::kDxfNormalX, m_normal, AcDbDxfFiler::kMaxPrec);
  filer->writeDouble(AcDb::kDxfReal, m_angleVista);
  filer->writePoint3d(AcDb::kDxfXCoord, m_startPoint, AcDbDxfFiler::kMaxPrec);
  filer->writePoint3d(AcDb::kDxfXCoord, m_endPoint, AcDbDxfFiler::kMaxPrec);
  filer->writeDouble(AcDb::kDxfReal, m_comprimento);
  filer->writeDouble(AcDb::kDxfReal, m_angleSecao);
  unsigned char bytes[DclFuracao::kBytes];
  m_dclFuracao->toBytes(bytes);
  // The chunk does not hold the data, it points at the local buffer, which must stay alive until
  // writeBChunk returns.
  ads_binary chunk;
  chunk.clen = static_cast<short>(DclFuracao::kBytes);
  chunk.buf = reinterpret_cast<char*>(bytes);
  filer->writeBChunk(AcDb::kDxfBinaryChunk, chunk);
  filer->writeInt16(AcDb::kDxfXInt16, static_cast<Adesk::Int16>(m_projeto));
  filer->writeDouble(AcDb::kDxfReal, m_projetoFactor);
  filer->writeInt32(AcDb::kDxfInt32, m_planosCorte->Qtd());
  for (Adesk::UInt16 i = 0; i < m_planosCorte->Qtd(); ++i) {
    double a = 0, b = 0, c = 0, d = 0;
    m_planosCorte->GetPlane(i).getCoefficients(a, b, c, d);
    filer->writeDouble(AcDb::kDxfReal, a);
    filer->writeDouble(AcDb::kDxfReal, b);
    filer->writeDouble(AcDb::kDxfReal, c);
    filer->writeDouble(AcDb::kDxfReal, d);
    filer->writePoint3d(AcDb::kDxfXCoord, m_planosCorte->GetSide(i));
  }
  return filer->filerStatus();
}

Acad::ErrorStatus KvObject::dxfInFields(AcDbDxfFiler* filer) {
  assertWriteEnabled();
  if (filer == nullptr) return Acad::eInvalidInput;
  forgetSideDrawn();
  if (!m_dataOnly)
    if (const Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer); es != Acad::eOk) return es;
  // A record that ends with the entity's groups is a default member (as some classes once
  // wrote theirs); one that goes on without this marker is not a member's and is refused,
  // never read as a member of default values.
  if (!filer->atSubclassData(kSubclass))
    return filer->atEOF() || filer->atEndOfObject() ? filer->filerStatus() : refuse(filer);
  // Holds just the group read last, so each value is taken out before next is called again.
  resbuf rb;
  bool failed = false;
  // The next group, required to carry that code; another one ends the record.
  auto next = [&](int code) {
    // After a failure no further group is read, so the first error and its position stay as they
    // are.
    if (failed) return false;
    const Acad::ErrorStatus read = filer->readItem(&rb);
    if (read == Acad::eOk && rb.restype == code) return true;
    // The unexpected group is handed back, leaving it for whoever reads the filer next.
    if (read == Acad::eOk) filer->pushBackItem();
    filer->setError(Acad::eInvalidDxfCode, kDxfReadError);
    failed = true;
    return false;
  };
  if (!next(AcDb::kDxfXInt16)) return filer->filerStatus();
  // A newer record is kept as it came, as its DWG form is; it is never read as defaults.
  if (rb.resval.rint > kDxfVersion) return Acad::eMakeMeProxy;
  m_version = static_cast<Version>(rb.resval.rint);
  if (rb.resval.rint != kDxfVersion) return filer->filerStatus();
  // The member in memory is at the current version, 10, although its DXF record says 9.
  m_version = kCurrentVersion;

  if (!next(AcDb::kDxfText)) return filer->filerStatus();
  setUserName(rb.resval.rstring != nullptr && rb.resval.rstring[0] != L'\0' ? rb.resval.rstring
                                                                            : nullptr);
  if (!next(AcDb::kDxfXInt16)) return filer->filerStatus();
  const int view = rb.resval.rint;
  // The view is tested before it is stored, because it serves as the index into m_vertexLists a
  // few lines below.
  if (literalIndex(static_cast<KvVistas>(view)) < 0) {
    filer->setError(Acad::eInvalidDxfCode, kDxfReadError);
    return filer->filerStatus();
  }
  m_vista = static_cast<KvVistas>(view);
  if (!next(AcDb::kDxfXInt16)) return filer->filerStatus();
  m_material = static_cast<unsigned short>(rb.resval.rint);
  if (!next(AcDb::kDxfXInt16)) return filer->filerStatus();
  m_objectType = static_cast<KvObjectType>(rb.resval.rint);
  if (m_vertexLists[view].dxfInFields(filer) != Acad::eOk) return refuse(filer);
  if (!next(AcDb::kDxfNormalX)) return filer->filerStatus();
  m_normal.set(rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]);
  if (!next(AcDb::kDxfReal)) return filer->filerStatus();
  m_angleVista = rb.resval.rreal;
  if (!next(AcDb::kDxfXCoord)) return filer->filerStatus();
  m_startPoint.set(rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]);
  if (!next(AcDb::kDxfXCoord)) return filer->filerStatus();
  m_endPoint.set(rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]);
  if (!next(AcDb::kDxfReal)) return filer->filerStatus();
  m_comprimento = rb.resval.rreal;
  if (!next(AcDb::kDxfReal)) return filer->filerStatus();
  m_angleSecao = rb.resval.rreal;
  if (!next(AcDb::kDxfBinaryChunk)) return filer->filerStatus();
  // A short chunk leaves the rest of the record zero.
  delete m_dclFuracao;
  m_dclFuracao = new DclFuracao;
  // A negative length is treated as 0 bytes.
  m_dclFuracao->fromBytes(rb.resval.rbinary.buf,
                          rb.resval.rbinary.clen > 0 ? rb.resval.rbinary.clen : 0);
  if (!next(AcDb::kDxfXInt16)) return filer->filerStatus();
  m_projeto = rb.resval.rint;
  if (!next(AcDb::kDxfReal)) return filer->filerStatus();
  m_projetoFactor = rb.resval.rreal;
  if (!next(AcDb::kDxfInt32)) return filer->filerStatus();
  const Adesk::Int32 n = rb.resval.rlong;
  if (!validCount(n, 0xFFFF)) return refuse(filer);
  if (n > 0) {
    delete m_planosCorte;
    m_planosCorte = new KvPlanoCorte;
    for (Adesk::Int32 i = 0; i < n; ++i) {
      double c[4];
      // The four reals arrive in the order a, b, c, d in which dxfOutFields wrote them.
      for (double& v : c) {
        if (!next(AcDb::kDxfReal)) return filer->filerStatus();
        v = rb.resval.rreal;
      }
      if (!next(AcDb::kDxfXCoord)) return filer->filerStatus();
      m_planosCorte->Add(
          AcGePlane(c[0], c[1], c[2], c[3]),
          AcGePoint3d(rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]));
    }
  }
  // Unlike in the DWG reader, this test does not depend on the kind of filer. It comes before
  // generateEixoBarra so that no axis is computed from unusable numbers.
  if (!valuesUsable()) return refuse(filer);
  generateEixoBarra();
  return filer->filerStatus();
}

// Reads the member's fields without the entity's part, as written by dwgOutFieldsData. The status
// is kept in a local so the flag is cleared however dwgInFields returns; left set, the next
// ordinary read would skip the entity data.
Acad::ErrorStatus KvObject::dwgInFieldsData(AcDbDwgFiler* filer) {
  assertWriteEnabled();
  m_dataOnly = 1;
  const Acad::ErrorStatus es = dwgInFields(filer);
  m_dataOnly = 0;
  return es;
}

// The flag is a switch for dwgOutFields and not part of the filed state, so it is changed through
// a const_cast and put back before returning.
Acad::ErrorStatus KvObject::dwgOutFieldsData(AcDbDwgFiler* filer) const {
  assertReadEnabled();
  KvObject* self = const_cast<KvObject*>(this);
  self->m_dataOnly = 1;
  const Acad::ErrorStatus es = dwgOutFields(filer);
  self->m_dataOnly = 0;
  return es;
}

// The DXF counterpart of dwgInFieldsData; it expects a record that starts at the subclass marker.
Acad::ErrorStatus KvObject::dxfInFieldsData(AcDbDxfFiler* filer) {
  assertWriteEnabled();
  m_dataOnly = 1;
  const Acad::ErrorStatus es = dxfInFields(filer);
  m_dataOnly = 0;
  return es;
}

// Output from here has no entity groups, so it pairs with dxfInFieldsData.
Acad::ErrorStatus KvObject::dxfOutFieldsData(AcDbDxfFiler* filer) const {
  assertReadEnabled();
  KvObject* self = const_cast<KvObject*>(this);
  self->m_dataOnly = 1;
  const Acad::ErrorStatus es = dxfOutFields(filer);
  self->m_dataOnly = 0;
  return es;
}

// Copies the description while this member keeps its own entity data. Both flags are set around
// copyFrom, so field filing on either side leaves the entity's part out, and both are cleared
// whatever the result. Copying onto itself returns early with success.
Acad::ErrorStatus KvObject::copyDataFrom(KvObject* src) {
  if (src == nullptr) return Acad::eInvalidInput;
  if (src == this) return Acad::eOk;
  assertWriteEnabled();
  m_dataOnly = 1;
  src->m_dataOnly = 1;
  const Acad::ErrorStatus es = copyFrom(src);
  src->m_dataOnly = 0;
  m_dataOnly = 0;
  return es;
}
