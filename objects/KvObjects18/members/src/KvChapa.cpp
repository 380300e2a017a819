// The plate: its outline from the width, its own record, drawing, grips and thickness change.
#include "members/KvChapa.h"

#include <cmath>

#include "drawing/KvGeomUtils.h"
#include "ge/AcGeLine3d.h"
#include "ge/AcGeMatrix3d.h"

// Keeps a plate as a width, a thickness and a length, with an outline that is a single line as
// long as the width. The outline holds no thickness, so changing the thickness needs a new view
// but no new outline; the holes and the related plates then follow in setespessura. The plate
// writes its own DWG record, with its own version number and kind, after the base record. Cuts,
// drawing and hole storage go through the base class, with the axis hidden before each draw.
KV_MEMBER_DEFINE(KvChapa, 2, 3071, KVCHAPA)

namespace {
const double kPi = 3.14159265358979323846;
// Each save files this number, whatever version the plate was read from. Raise it together with a
// new branch in dwgInFields when a field is added.
constexpr Adesk::UInt16 kRecordVersion = 2;
// The DXF group of the plate kind, after the outline.
constexpr int kDxfType = 70;
}  // namespace

const KvMemberSpec<KvChapa>& KvChapa::spec() {
  static const KvMemberSpec<KvChapa> s{L"#",
                                       2,
                                       false,
                                       1,
                                       false,
                                       {&KvChapa::m_espessura, &KvChapa::m_largura},
                                       &KvChapa::m_espessura};
  return s;
}

KvChapa::KvChapa(AcGePoint3d& start, KvVistas view, double largura, double espessura, double length,
                 double angleSecao, double angleVista) {
  m_espessura = espessura;
  m_largura = largura;
  m_type = 0;
  setUserName(L"KvChapa");
  placeFromStart(start, view, length, angleSecao, angleVista);
  // A plate given no width becomes as wide as it is thick: width 0 and thickness 8 give a width of
  // 8. This must come before buildOutline, since the outline is drawn from the width.
  if (std::fabs(m_largura) < AcGeContext::gTol.equalPoint()) m_largura = m_espessura;
  buildOutline(start);
}

KvChapa::KvChapa(KvChapa& source, int flag) : KvMember() {
  copyMemberRef(source, flag);
  // Stops after the shared copy when an object is built from itself, as there is nothing else to
  // take over.
  if (&source == this) return;
  m_espessura = source.m_espessura;
  m_type = source.m_type;
  // A source without an outline leaves this copy without one too, so one is made from the width.
  // Flag 1 leaves the view unbuilt.
  if (geratriz == nullptr) {
    ensureGeratriz();
    if (flag != 1) rebuildView();
  }
}

KvChapa::KvChapa(KvChapa* source, int flag) {
  copyMember(source, flag);
  // copyMember receives the pointer before this test; only the plate's own fields below need a
  // real source.
  if (source == nullptr) return;
  m_type = source->m_type;
  if (geratriz == nullptr) {
    ensureGeratriz();
    if (flag != 1) rebuildView();
  }
}

void KvChapa::Create(AcGePoint3d start, double espessura, double length, double largura,
                     KvVistas view) {
  assertWriteEnabled();
  versao = 2;
  m_espessura = espessura;
  m_comprimento = length;
  m_largura = largura;
  setUserName(L"KvChapa");
  m_vista = view;
  m_angleSecao = 0.0;
  m_startPoint = start;
  // Along world X whatever the view angle says.
  m_endPoint = start + AcGeVector3d(length, 0.0, 0.0);
  buildOutline(start);
}

void KvChapa::Define_geratriz(KvGeratriz& g) {
  // Clearing first lets the outline be defined again on a list that already holds nodes; without
  // it the new nodes would follow the old ones.
  g.Clear();
  g.Add(AcGeVector3d(0, 0, 0), 0.0);
  g.Add(AcGeVector3d(0, m_largura, 0), 0.0);
  g.Add(AcGeVector3d(0, 0, 0), -5000.0);
}

void KvChapa::ensureGeratriz() {
  // An outline that already has nodes is kept as it is, even when it differs from the one the
  // width would give. Only a missing or empty one is filled.
  if (geratriz != nullptr && !geratriz->isEmpty()) return;
  if (geratriz == nullptr) geratriz = new KvGeratriz;
  Define_geratriz(*geratriz);
}

// ---- accessors -------------------------------------------------------------------------

double KvChapa::espessura() const {
  assertReadEnabled();
  return m_espessura;
}

Acad::ErrorStatus KvChapa::espessura(double& value) const {
  assertReadEnabled();
  value = m_espessura;
  return Acad::eOk;
}

double KvChapa::largura() const {
  assertReadEnabled();
  return m_largura;
}

KvChapa::CHAPA_SPECIFICATION KvChapa::getType() const {
  assertReadEnabled();
  return m_type;
}

void KvChapa::setType(CHAPA_SPECIFICATION type) {
  assertWriteEnabled();
  m_type = type;
}

Acad::ErrorStatus KvChapa::setespessura(double value) { return setespessura(value, 1); }

// Changes the thickness and, when propagate is not 0, stretches the holes to the new faces and
// hands the thickness to the related plates.
Acad::ErrorStatus KvChapa::setespessura(double value, int propagate) {
  assertWriteEnabled();
  const double old = m_espessura;
  // The holes are fetched while the old thickness still holds, because their end points are
  // corrected below by the difference between old and new.
  KvFuro holes;
  Furos(holes, 1);
  m_espessura = value;
  ensureGeratriz();
  rebuildView();
  // Related plates are called with 0 and stop here, so they do not call their own relatives in
  // turn and the change cannot run in circles.
  if (propagate == 0) return Acad::eOk;

  const double tol = AcGeContext::gTol.equalPoint();
  for (int i = 0; i < holes.Qtd(); ++i) {
    const AcGeVector3d ini = holes.getIni(i), fim = holes.getFim(i);
    const AcGeVector3d u = (fim - ini).normal(AcGeContext::gTol);
    // A hole in the plane of the plate does not cross it.
    if (std::fabs(u.x) < tol) continue;
    // Moves each end along the hole's own axis until it has gone half the growth in x. From 10 to
    // 16 a straight hole gains 3 at each end; one with direction (0.6, 0.8, 0) gains 5 along its
    // axis, which is again 3 in x. Dividing by u.x is why holes with almost no x part are skipped
    // above.
    const AcGeVector3d w = u * ((value - old) * 0.5 / u.x);
    holes.setFim(i, fim + w);
    holes.setIni(i, ini - w);
  }
  // The stored holes are removed before the corrected set is applied, otherwise the old and the
  // new ones would both be there. Holes skipped in the loop are still in the set and return
  // unmoved.
  RemoveFuros();
  AtualizaFuracao(&holes);

  AcArray<AcDbObjectId> ids;
  RelativeObj(ids);
  const double mine = getEspessura();
  for (int i = 0; i < ids.length(); ++i) {
    AcDbObject* obj = nullptr;
    // The class filter makes the open fail for related objects that are not plates, and those are
    // passed over.
    if (acdbOpenObject(obj, ids[i], AcDb::kForWrite, false, KvChapa::desc()) != Acad::eOk) continue;
    if (KvChapa* other = KvChapa::cast(obj)) other->setespessura(mine, 0);
    obj->close();
  }
  return Acad::eOk;
}

// ---- queries ---------------------------------------------------------------------------

double KvChapa::storedLength() const { return m_comprimento; }

double KvChapa::getVolume() const {
  assertReadEnabled();
  return storedLength() * m_espessura * m_largura;
}

// A plate of 1000 by 200 by 10 has a volume of 2000000 and gives 15.7, which subList prints as
// kgf.
double KvChapa::getPeso() const { return getVolume() * 7.85e-6; }

double KvChapa::getAreaPintura() const {
  assertReadEnabled();
  const double L = storedLength();
  // Adds the four narrow sides to the two broad faces. For 1000 by 200 by 10 that is 24000 +
  // 400000, scaled to 0.424.
  return (2.0 * (L + m_largura) * m_espessura + 2.0 * m_largura * L) * 1e-6;
}

double KvChapa::getArea() const {
  assertReadEnabled();
  AcArray<AcGePoint3d> p;
  AlinhaVertexes(p);
  double sum = 0.0;
  // Sums the cross products of neighbouring points; the absolute value below makes the direction
  // of travel irrelevant. No term joins the last point to the first, so the chain must end where
  // it began to give the enclosed area. Fewer than two points give 0.
  for (int i = 0; i + 1 < p.length(); ++i) sum += p[i].x * p[i + 1].y - p[i].y * p[i + 1].x;
  return std::fabs(sum) * 0.5;
}

double KvChapa::getAltura() {
  assertReadEnabled();
  // The width stands in for the height, since a plate has no separate one.
  return m_largura;
}

double KvChapa::getEspessura() {
  double e = 0.0;
  espessura(e);
  return e;
}

AcGeDoubleArray KvChapa::GeratrizLength() { return KvObject::GeratrizLength(); }

void KvChapa::getDimensoes(wchar_t* text) const {
  assertReadEnabled();
  kvJoinDimensions(text, {m_espessura, m_largura});
}

// Returns 0 as soon as one of four points on the hole's rim falls on the same side of a visible
// edge as the mirrored reference point, and 1 otherwise. Without a vertex list or a visible edge
// there is nothing to test against, and the answer is 1.
int KvChapa::FuroIsInside(KvVector& hole) const {
  assertReadEnabled();
  const KvObjectArray<KvVector>* list = currentVertexList(VistaIndefinida);
  if (list == nullptr) return 1;
  bool found = false;
  AcGePoint3d hi, lo;
  for (int i = 0; i < list->length(); ++i) {
    const KvVector& v = (*list)[i];
    if (v.type() != kKvVisibleEdge) continue;
    if (!found) {
      hi = lo = v.startPoint();
      found = true;
      continue;
    }
    for (const AcGePoint3d& p : {v.startPoint(), v.endPoint()}) {
      if (p.x > hi.x) hi = p;
      if (p.x < lo.x) lo = p;
    }
  }
  if (!found) return 1;
  const AcGePoint3d c((hi.x + lo.x) / 2.0, (hi.y + lo.y) / 2.0, 0.0);
  // The clearance counts as part of the hole. Radius 10 with clearance 1 gives 11, so each test
  // point lies about 7.78 from the centre in both x and y.
  const double r = hole.radius() + hole.folga();
  const AcGePoint3d o = hole.centerPoint();
  const AcGeVector3d d45(std::cos(kPi / 4.0), std::sin(kPi / 4.0), 0.0);
  const AcGeVector3d d135(std::cos(3.0 * kPi / 4.0), std::sin(3.0 * kPi / 4.0), 0.0);
  const AcGePoint3d tests[4] = {o + r * d45, o - r * d45, o + r * d135, o - r * d135};
  for (int i = 0; i < list->length(); ++i) {
    const KvVector& v = (*list)[i];
    if (v.type() != kKvVisibleEdge) continue;
    const AcGeLine3d edge(v.startPoint(), v.endPoint());
    AcGeMatrix3d m;
    m.setToMirroring(edge);
    AcGePoint3d mirrored = c;
    mirrored.transformBy(m);
    for (const AcGePoint3d& t : tests)
      if (toEqualSide(v.startPoint(), v.endPoint(), t, mirrored)) return 0;
  }
  return 1;
}

// ---- cuts ------------------------------------------------------------------------------

Acad::ErrorStatus KvChapa::Corte(KvObjectArray<KvVector>& contour, AcGePoint3d& side) {
  assertWriteEnabled();
  return KvObject::Corte(contour, side);
}

Acad::ErrorStatus KvChapa::Corte(AcGePoint3d& p1, AcGePoint3d& p2, AcGePoint3d& side, int, int b) {
  // The first integer is ignored. The base receives b in its place, followed by 0.
  return KvObject::Corte(p1, p2, side, b, 0);
}

// ---- drawing and grips -----------------------------------------------------------------

void KvChapa::hideAxis() {
  KvVector* axis = nullptr;
  // The flag is set on the stored axis vector itself, and both draw methods set it again, so an
  // axis made anew by a view rebuild is hidden as well.
  if (getVectorEixo(m_vista, axis, 0) == Acad::eOk && axis != nullptr) axis->setHidden(1);
}

Adesk::Boolean KvChapa::subWorldDraw(AcGiWorldDraw* wd) {
  hideAxis();
  return KvObject::subWorldDraw(wd);
}

void KvChapa::subViewportDraw(AcGiViewportDraw* vd) {
  hideAxis();
  KvObject::subViewportDraw(vd);
}

Acad::ErrorStatus KvChapa::subGetGripPoints(AcGePoint3dArray& grips, AcDbIntArray&,
                                            AcDbIntArray&) const {
  assertReadEnabled();
  // Outside the section view the grips are the points of the ordered outline; in the section view
  // they are the start points of all the vectors.
  if (m_vista != Secao) {
    AcArray<AcGePoint3d> chain;
    AlinhaVertexes(chain);
    for (int i = 0; i < chain.length(); ++i) grips.append(chain[i]);
    return Acad::eOk;
  }
  KvVector v;
  const int n = GetNumVertex(VistaIndefinida);
  for (int i = 0; i < n; ++i)
    if (GetVector(i, v)) grips.append(v.startPoint());
  return Acad::eOk;
}

Acad::ErrorStatus KvChapa::subMoveGripPointsAt(const AcDbIntArray&, const AcGeVector3d& offset) {
  assertWriteEnabled();
  if (offset.isZeroLength(AcGeContext::gTol)) return Acad::eOk;
  // Whichever grip was dragged, the whole plate follows.
  transformBy(AcGeMatrix3d::translation(offset));
  return Acad::eOk;
}

void KvChapa::subList() const {
  assertReadEnabled();
  AcDbEntity::subList();
  auto rtos = [](double v) {
    std::wstring s(100, L'\0');
    // The two -1 arguments select the drawing's current unit format and precision. The string is
    // then cut at the terminator, as it was created 100 characters long.
    acdbRToS(v, -1, -1, &s[0], 100);
    s.resize(std::wcslen(s.c_str()));
    return s;
  };
  const std::wstring dims = rtos(m_largura) + L"x" + rtos(storedLength());
  acutPrintf(L"\t\t\t\t%s%s\n", L"Dimensoes : ", dims.c_str());
  acutPrintf(L"\t\t\t\t%s%s\n", L"Espessura : ", rtos(m_espessura).c_str());
  acutPrintf(L"\t\t\t\t%s%s\n", L"Area de Pintura :", rtos(getAreaPintura()).c_str());
  acutPrintf(L"\t\t\t\t%s%6.2f%s", L"Peso :", getPeso(), L"kgf");
}

// ---- records ---------------------------------------------------------------------------

Acad::ErrorStatus KvChapa::dwgOutFields(AcDbDwgFiler* filer) const {
  assertReadEnabled();
  Acad::ErrorStatus es = KvObject::dwgOutFields(filer);
  if (es != Acad::eOk) return es;
  // A plate without its own outline files the one its width gives.
  KvGeratriz built;
  const KvGeratriz* g = geratriz;
  if (g == nullptr || g->isEmpty()) {
    // The cast is possible because Define_geratriz changes only the list passed to it and merely
    // reads the width, so the plate stays as it was.
    const_cast<KvChapa*>(this)->Define_geratriz(built);
    g = &built;
  }
  filer->writeUInt16(kRecordVersion);
  filer->writeDouble(m_espessura);
  filer->writeDouble(m_largura);
  const Adesk::UInt16 n = g->Qtd();
  filer->writeInt32(n);
  // The count filed is n, but n + 1 nodes follow, from index 0 up to and including n. dwgInFields
  // loops the same way, so the two must change together.
  for (Adesk::UInt16 i = 0; i <= n; ++i) {
    filer->writeVector3d(g->GetVertex(i));
    filer->writeDouble(g->GetBulge(i));
  }
  filer->writeUInt16(static_cast<Adesk::UInt16>(m_type));
  return filer->filerStatus();
}

Acad::ErrorStatus KvChapa::dwgInFields(AcDbDwgFiler* filer) {
  assertWriteEnabled();
  Acad::ErrorStatus es = KvObject::dwgInFields(filer);
  if (es != Acad::eOk) return es;
  Adesk::UInt16 ver = 0;
  if ((es = filer->readUInt16(&ver)) != Acad::eOk) return es;
  versao = ver;
  if (ver >= 1) {
    double e = 0.0, w = 0.0;
    Adesk::Int32 n = 0;
    if ((es = filer->readDouble(&e)) != Acad::eOk || (es = filer->readDouble(&w)) != Acad::eOk ||
        (es = filer->readInt32(&n)) != Acad::eOk)
      return es;
    // The count comes from the record and is checked before it drives the loop below.
    if (!kvValidNodeCount(n)) return Acad::eInvalidInput;
    auto* g = new KvGeratriz;
    for (Adesk::Int32 i = 0; i <= n; ++i) {
      AcGeVector3d v;
      double b = 0.0;
      if ((es = filer->readVector3d(&v)) != Acad::eOk ||
          (es = filer->readDouble(&b)) != Acad::eOk) {
        delete g;
        return es;
      }
      g->Add(v, b);
    }
    // Dimensions and outline are replaced only once all nodes have been read, so a read that fails
    // before this point leaves the old ones in place.
    m_espessura = e;
    m_largura = w;
    delete geratriz;
    geratriz = g;
  }
  // A plate filed before it had a kind is a plain one.
  if (ver == 1) m_type = 0;
  if (ver >= 2) {
    Adesk::UInt16 t = 0;
    if ((es = filer->readUInt16(&t)) != Acad::eOk) return es;
    m_type = t;
  }
  return filer->filerStatus();
}

// The base record, then the plate's own groups; a record of the base alone reads back as a
// default plate.
Acad::ErrorStatus KvChapa::dxfOutFields(AcDbDxfFiler* filer) const {
  assertReadEnabled();
  Acad::ErrorStatus es = KvObject::dxfOutFields(filer);
  if (es != Acad::eOk) return es;
  dxfOutClass(filer);
  filer->writeInt16(static_cast<AcDb::DxfCode>(kDxfType), static_cast<Adesk::Int16>(m_type));
  return filer->filerStatus();
}

Acad::ErrorStatus KvChapa::dxfInFields(AcDbDxfFiler* filer) {
  assertWriteEnabled();
  if (filer == nullptr) return Acad::eInvalidInput;
  Acad::ErrorStatus es = KvObject::dxfInFields(filer);
  // The filer's own error tells more than the base result and wins when there is one.
  if (es != Acad::eOk) return filer->filerStatus() != Acad::eOk ? filer->filerStatus() : es;
  if (!filer->atSubclassData(className())) {
    // The base data alone is a default member; anything else is not this class's record.
    if (!filer->atEOF() && !filer->atEndOfObject())
      filer->setError(Acad::eInvalidDxfCode, kvMemberDxfError);
    return filer->filerStatus();
  }
  if ((es = dxfInClass(filer)) != Acad::eOk) return es;
  resbuf rb;
  // The kind is optional. Any other group is pushed back so that whoever reads next still finds
  // it, and m_type keeps its value.
  if (filer->readItem(&rb) == Acad::eOk) {
    if (rb.restype == kDxfType)
      m_type = rb.resval.rint;
    else
      filer->pushBackItem();
  }
  return filer->filerStatus();
}
