// The round bar: its section circle, its explode and its small record.
#include "members/KvBarraRedonda.h"

#include "db/AcDbCircle.h"
#include "drawing/KvGeomUtils.h"

// Models a solid round bar from one stored number, the diameter. The placing constructors store
// it, set the position and let Calcule build the circular outline and generate the current view,
// while the copying ones take the outline with the copied data. Area, perimeter and the three
// extents are worked out from the diameter on request. The DWG and DXF writers put the base data
// before this class's data, and the readers rely on that order.
KV_MEMBER_DEFINE(KvBarraRedonda, 1, 3071, KVBARRAREDONDA)

namespace {
const double kPi = 3.14159265358979323846;
}  // namespace

const KvMemberSpec<KvBarraRedonda>& KvBarraRedonda::spec() {
  static const KvMemberSpec<KvBarraRedonda> s{
      L"B.red", 1, false, 1, true, {&KvBarraRedonda::m_diametro}, nullptr, false};
  return s;
}

KvBarraRedonda::KvBarraRedonda(AcGePoint3d& start, KvVistas view, double diametro, double length,
                               double angleVista) {
  m_diametro = diametro;
  // A round section looks the same at any section angle, so 0 is passed here and in the two-point
  // constructor.
  placeFromStart(start, view, length, 0.0, angleVista);
  Calcule();
}

KvBarraRedonda::KvBarraRedonda(AcGePoint3d& start, AcGePoint3d& end, KvVistas view,
                               double diametro) {
  m_diametro = diametro;
  placeFromPoints(start, end, view, 0.0);
  Calcule();
}

// The frame's reference copy; the section outline comes with the copied data, so another
// flag only generates the current view from it.
KvBarraRedonda::KvBarraRedonda(KvBarraRedonda& source, int flag) : KvMember() {
  copyMemberRef(source, flag);
  if (&source != this && flag != 1) {
    KvGeratriz none;
    AcGePoint3d start = m_startPoint;
    Gera_KvVector(start, none, m_vista, 0.0, 1);
  }
}

KvBarraRedonda::KvBarraRedonda(KvBarraRedonda* source, int flag) : KvMember() {
  if (source == nullptr) return;
  copyMemberRef(*source, flag);
  if (flag != 1) {
    KvGeratriz none;
    AcGePoint3d start = m_startPoint;
    Gera_KvVector(start, none, m_vista, 0.0, 1);
  }
}

void KvBarraRedonda::Calcule() {
  assertWriteEnabled();
  const double r = m_diametro / 2.0;
  const double b = Calcula_Bulge(kPi / 2.0, 0);
  // Four quarter arcs run from the left point through the bottom, right and top and back to the
  // left. A node's bulge shapes the segment that leaves it, so the closing node has 0. A diameter
  // of 20 puts the nodes at (-10, 0), (0, -10), (10, 0) and (0, 10).
  m_geratriz->Add(AcGeVector3d(-r, 0, 0), 0.0);
  m_geratriz->Add(AcGeVector3d(-r, 0, 0), b);
  m_geratriz->Add(AcGeVector3d(0, -r, 0), b);
  m_geratriz->Add(AcGeVector3d(r, 0, 0), b);
  m_geratriz->Add(AcGeVector3d(0, r, 0), b);
  m_geratriz->Add(AcGeVector3d(-r, 0, 0), 0.0);
  // The 5000 marks the reference node, here the centre of the circle, which is not a point of the
  // outline.
  m_geratriz->Add(AcGeVector3d(0, 0, 0), 5000.0);
  KvGeratriz none;
  AcGePoint3d start = m_startPoint;
  Gera_KvVector(start, none, m_vista, 0.0, 1);
}

void KvBarraRedonda::getDimensoes(wchar_t* text) const {
  assertReadEnabled();
  if (text == nullptr) return;
  // %%c is AutoCAD's control code for the diameter sign, so drawn text shows the sign before the
  // number.
  const std::wstring t = std::wstring(L"%%c") + FormatInString(m_diametro);
  kvCopyMemberText(text, t.c_str());
}

double KvBarraRedonda::getArea() const {
  assertReadEnabled();
  // A diameter of 20 gives about 314.16.
  return m_diametro * (m_diametro * kPi) / 4.0;
}

double KvBarraRedonda::getPerimetro() const {
  assertReadEnabled();
  return m_diametro * kPi;
}

double KvBarraRedonda::getAltura() {
  assertReadEnabled();
  return m_diametro;
}

double KvBarraRedonda::getEspessura() {
  assertReadEnabled();
  return m_diametro;
}

double KvBarraRedonda::getLargura() {
  assertReadEnabled();
  return m_diametro;
}

AcGeDoubleArray KvBarraRedonda::GeratrizLength() { return KvObject::GeratrizLength(); }

void KvBarraRedonda::subList() const {
  assertReadEnabled();
  KvObject::subList();
  ACHAR d[100] = L"", a[100] = L"";
  // The two -1 arguments make acdbRToS use the drawing's current linear units and precision.
  acdbRToS(m_diametro, -1, -1, d, 100);
  acdbRToS(getArea(), -1, -1, a, 100);
  acutPrintf(L"\n%s:\t%s", L"Diametro", d);
  acutPrintf(L"\n%s:\t%s", L"Área da seção   ", a);
}

Acad::ErrorStatus KvBarraRedonda::subExplode(AcDbVoidPtrArray& out) const {
  // Only the section view becomes a true circle, centred on the start point; the other views
  // explode as the base class does.
  if (m_vista != Secao) return KvObject::subExplode(out);
  assertReadEnabled();
  auto* c = new (std::nothrow) AcDbCircle(m_startPoint, AcGeVector3d::kZAxis, m_diametro / 2.0);
  if (c == nullptr) return Acad::eOk;
  c->setLayer(layerId());
  out.append(c);
  return Acad::eOk;
}

Acad::ErrorStatus KvBarraRedonda::dwgOutFields(AcDbDwgFiler* filer) const {
  assertReadEnabled();
  Acad::ErrorStatus es = KvObject::dwgOutFields(filer);
  if (es != Acad::eOk) return es;
  // dwgInFields reads the version and then the diameter, so both methods must change together.
  filer->writeInt16(static_cast<Adesk::Int16>(versao));
  filer->writeDouble(m_diametro);
  return filer->filerStatus();
}

Acad::ErrorStatus KvBarraRedonda::dwgInFields(AcDbDwgFiler* filer) {
  assertWriteEnabled();
  Acad::ErrorStatus es = KvObject::dwgInFields(filer);
  if (es != Acad::eOk) return es;
  Adesk::Int16 ver = 0;
  if ((es = filer->readInt16(&ver)) != Acad::eOk) return es;
  // A record newer than version 1 may hold data unknown here; eMakeMeProxy has the database keep
  // it as a proxy.
  if (ver > 1) return Acad::eMakeMeProxy;
  if ((es = filer->readDouble(&m_diametro)) != Acad::eOk) return es;
  versao = 1;
  return filer->filerStatus();
}

// The base data, then the class groups; the outline is rebuilt from the diameter read.
Acad::ErrorStatus KvBarraRedonda::dxfOutFields(AcDbDxfFiler* filer) const {
  assertReadEnabled();
  Acad::ErrorStatus es = KvObject::dxfOutFields(filer);
  if (es != Acad::eOk) return es;
  return dxfOutClass(filer);
}

Acad::ErrorStatus KvBarraRedonda::dxfInFields(AcDbDxfFiler* filer) {
  assertWriteEnabled();
  if (filer == nullptr) return Acad::eInvalidInput;
  // A record of nothing at all, as bars were once filed, is a default bar.
  resbuf rb;
  if (filer->readItem(&rb) != Acad::eOk) return Acad::eOk;
  // The item was read only to see whether there is one; it goes back so that the base class starts
  // at the first group.
  filer->pushBackItem();
  Acad::ErrorStatus es = KvObject::dxfInFields(filer);
  if (es != Acad::eOk) return filer->filerStatus() != Acad::eOk ? filer->filerStatus() : es;
  if (!filer->atSubclassData(className())) {
    // The base data alone is a default member; anything else is not this class's record.
    if (!filer->atEOF() && !filer->atEndOfObject())
      filer->setError(Acad::eInvalidDxfCode, kvMemberDxfError);
    return filer->filerStatus();
  }
  if ((es = dxfInClass(filer)) != Acad::eOk) return es;
  // Calcule appends its seven nodes, so an outline already present would otherwise stay in front
  // of the new one.
  m_geratriz->Clear();
  Calcule();
  return filer->filerStatus();
}
