// The welded I: a three-piece outline, each piece with its own thickness, and its series.
#include "members/KvISoldado.h"

#include <cmath>
#include <cwchar>

KV_MEMBER_DEFINE(KvISoldado, 4, 3071, KVISOLDADO)

namespace {
const wchar_t* const kSeries[] = {L"PS", L"VS", L"CVS", L"CS"};
// Flange thicknesses closer than this are one common thickness.
constexpr double kSameFlange = 0.01;
}  // namespace

const KvMemberSpec<KvISoldado>& KvISoldado::spec() {
  // dwgInFields reads these six fields by hand in the same order, so a change to the list needs
  // the same change there. The two separate flange thicknesses are not in it and are filed after
  // the outline.
  static const KvMemberSpec<KvISoldado> s{
      L"Isold",
      4,
      true,
      3,
      false,
      {&KvISoldado::m_tf, &KvISoldado::m_tw, &KvISoldado::m_altura, &KvISoldado::m_mesa1,
       &KvISoldado::m_mesa2, &KvISoldado::m_KgMetro},
      &KvISoldado::m_tf1};
  return s;
}

void KvISoldado::setFlanges(double tf1, double tf2) {
  m_tf1 = tf1;
  m_tf2 = tf2;
  // Thicknesses 9.5 and 9.505 give a common 9.5, while 9.5 and 12.5 give 0, the sign that there is
  // no common value.
  m_tf = std::fabs(tf1 - tf2) <= kSameFlange ? tf1 : 0.0;
}

KvISoldado::KvISoldado(AcGePoint3d& start, AcGePoint3d& end, KvVistas view, double altura,
                       double mesa1, double mesa2, double tw, double tf, double angleSecao,
                       double KgMetro) {
  m_altura = altura;
  m_mesa1 = mesa1;
  m_mesa2 = mesa2;
  m_tw = tw;
  m_tf = m_tf1 = m_tf2 = tf;
  m_KgMetro = KgMetro;
  placeFromPoints(start, end, view, angleSecao);
  buildOutline(start);
}

KvISoldado::KvISoldado(AcGePoint3d& start, KvVistas view, double altura, double mesa1, double mesa2,
                       double tw, double tf, double length, double angleSecao, double angleVista,
                       double KgMetro) {
  m_altura = altura;
  m_mesa1 = mesa1;
  m_mesa2 = mesa2;
  m_tw = tw;
  m_tf = m_tf1 = m_tf2 = tf;
  m_KgMetro = KgMetro;
  placeFromStart(start, view, length, angleSecao, angleVista);
  buildOutline(start);
}

// Takes the flanges before the web and the view after the dimensions, the reverse of the
// constructors with one flange thickness. The place of the view is what tells the overloads apart.
KvISoldado::KvISoldado(AcGePoint3d& start, AcGePoint3d& end, double altura, double mesa1,
                       double mesa2, double tf1, double tf2, double tw, KvVistas view,
                       double angleSecao, double KgMetro) {
  m_altura = altura;
  m_mesa1 = mesa1;
  m_mesa2 = mesa2;
  m_tw = tw;
  setFlanges(tf1, tf2);
  m_KgMetro = KgMetro;
  placeFromPoints(start, end, view, angleSecao);
  buildOutline(start);
}

KvISoldado::KvISoldado(AcGePoint3d& start, double altura, double mesa1, double mesa2, double tf1,
                       double tf2, double tw, double length, KvVistas view, double angleSecao,
                       double angleVista, double KgMetro) {
  m_altura = altura;
  m_mesa1 = mesa1;
  m_mesa2 = mesa2;
  m_tw = tw;
  setFlanges(tf1, tf2);
  m_KgMetro = KgMetro;
  placeFromStart(start, view, length, angleSecao, angleVista);
  buildOutline(start);
}

KvISoldado::KvISoldado(KvISoldado* source, int flag) {
  if (source != nullptr) {
    // Before the copy: the view it rebuilds takes the first flange's thickness.
    m_tf1 = source->m_tf1;
    m_tf2 = source->m_tf2;
  }
  copyMember(source, flag);
}

void KvISoldado::Define_geratriz(KvGeratriz& g) {
  assertWriteEnabled();
  const double h = m_altura, m1 = m_mesa1, m2 = m_mesa2, t1 = m_tf1, t2 = m_tf2;
  // The pieces are drawn on their middle planes, with the lower flange at y 0. For height 300 and
  // flanges of 10 and 20 the upper one lies at 285 and the web runs from 5 to 275, exactly between
  // the inner faces.
  const double top = h - t1 / 2.0 - t2 / 2.0;
  g.Add(AcGeVector3d(0, 0, 0), 0.0);
  // This node ends the lower flange and announces the thickness of the upper one, just as the node
  // closing the upper flange announces the web. The order of the pieces and of these thicknesses
  // must stay in step.
  g.Add(AcGeVector3d(m1, 0, 0), 6000.0 + t2);
  // Centres the upper flange over the lower: widths 200 and 150 put it from x 25 to 175.
  g.Add(AcGeVector3d((m1 - m2) / 2.0, top, 0), 0.0);
  g.Add(AcGeVector3d((m1 - m2) / 2.0 + m2, top, 0), 6000.0 + m_tw);
  g.Add(AcGeVector3d(m1 / 2.0, t1 / 2.0, 0), 0.0);
  g.Add(AcGeVector3d(m1 / 2.0, t1 / 2.0 + h - (t1 + t2), 0), 0.0);
  g.Add(AcGeVector3d(m1 / 2.0, h / 2.0 - t1 / 2.0, 0), 5000.0);
}

// ---- series ----------------------------------------------------------------------------

const wchar_t* KvISoldado::translateToName(SubType type) {
  const int i = static_cast<int>(type);
  // The range test guards the table against a value cast from outside the four series.
  return i >= 0 && i <= 3 ? kSeries[i] : nullptr;
}

// Stores the series as the user name, replacing any name the member had. An unknown series is
// refused and the name stays.
Acad::ErrorStatus KvISoldado::setSubType(SubType type) {
  const wchar_t* name = translateToName(type);
  if (name == nullptr) return Acad::eInvalidInput;
  return setUserName(name);
}

// Compares the user name exactly, including case. A missing name, or one that is no series, reads
// as PS.
KvISoldado::SubType KvISoldado::subType() const {
  const wchar_t* name = userName();
  if (name == nullptr) return PS;
  for (int i = 0; i <= 3; ++i)
    if (std::wcscmp(name, kSeries[i]) == 0) return static_cast<SubType>(i);
  return PS;
}

// ---- texts and measures ----------------------------------------------------------------

void KvISoldado::getPerfil(wchar_t* text) const {
  assertReadEnabled();
  if (text == nullptr) return;
  const wchar_t* name = userName();
  // A user name, and so a series, takes precedence; the general text is used only when the name is
  // missing or empty.
  if (name != nullptr && name[0] != L'\0') {
    kvCopyMemberText(text, name);
    return;
  }
  KvMember::getPerfil(text);
}

void KvISoldado::getDimensoes(wchar_t* text) const {
  assertReadEnabled();
  if (text == nullptr) return;
  std::wstring t = std::wstring(FormatInString(m_altura)) + L"x";
  t += std::wstring(FormatInString(m_mesa1)) + L"x";
  // The second width and the second thickness appear only when they differ from the first by the
  // tolerance. Height 300, widths 200 and 150, flanges 10 and 20 and web 8 give six numbers; equal
  // flanges give four.
  if (std::fabs(m_mesa1 - m_mesa2) >= kSameFlange)
    t += std::wstring(FormatInString(m_mesa2)) + L"x";
  t += std::wstring(FormatInString(m_tf1)) + L"x";
  if (std::fabs(m_tf1 - m_tf2) > kSameFlange) t += std::wstring(FormatInString(m_tf2)) + L"x";
  t += FormatInString(m_tw);
  kvCopyMemberText(text, t.c_str());
}

double KvISoldado::getPerimetro() const {
  assertReadEnabled();
  AcGePoint3d origin(0, 0, 0);
  KvISoldado tmp(origin, m_altura, m_mesa1, m_mesa2, m_tf1, m_tf2, m_tw, 0.0, Secao, 0.0, 0.0,
                 m_KgMetro);
  return kvEdgeLength(tmp);
}

double KvISoldado::getAltura() {
  assertReadEnabled();
  return m_altura;
}

double KvISoldado::getEspessura() {
  assertReadEnabled();
  // For flanges of different thickness m_tf is 0, so the web's thickness is returned.
  return m_tf > m_tw ? m_tf : m_tw;
}

double KvISoldado::getLargura() {
  assertReadEnabled();
  return m_mesa1 > m_mesa2 ? m_mesa1 : m_mesa2;
}

AcGeDoubleArray KvISoldado::GeratrizLength() {
  assertReadEnabled();
  AcGeDoubleArray out;
  if (geratriz == nullptr) return out;
  const AcArray<double> l = Calcula_LengthGeratriz(*geratriz);
  // Same order as the pieces in Define_geratriz, so each length is paired with its own thickness.
  // The result alternates thickness and length; any piece after the third counts as web.
  const double t[3] = {m_tf1, m_tf2, m_tw};
  for (int i = 0; i < l.length(); ++i) {
    out.append(i < 3 ? t[i] : m_tw);
    out.append(l[i]);
  }
  return out;
}

void KvISoldado::listLines() const {
  std::wstring dims = kvListNumbers({m_altura, m_mesa1}) + L"x";
  // Compared exactly here, so a difference of 0.005 shows in the listing although getDimensoes
  // leaves it out.
  if (m_mesa2 != m_mesa1) dims += kvListNumbers({m_mesa2}) + L"x";
  dims += kvListNumbers({m_tf1}) + L"x";
  if (m_tf2 != m_tf1) dims += kvListNumbers({m_tf2}) + L"x";
  dims += kvListNumbers({m_tw});
  kvListDimensionLine(dims);
  kvListAreaLine(getArea());
}

// ---- records ---------------------------------------------------------------------------

Acad::ErrorStatus KvISoldado::dwgOutFields(AcDbDwgFiler* filer) const {
  assertReadEnabled();
  Acad::ErrorStatus es = KvObject::dwgOutFields(filer);
  if (es != Acad::eOk) return es;
  dwgOutClass(filer);
  filer->writeDouble(m_tf1);
  filer->writeDouble(m_tf2);
  return filer->filerStatus();
}

Acad::ErrorStatus KvISoldado::dwgInFields(AcDbDwgFiler* filer) {
  assertWriteEnabled();
  Acad::ErrorStatus es = KvObject::dwgInFields(filer);
  if (es != Acad::eOk) return es;
// Returns from the whole method on the first failed read. The do/while form makes it one
// statement, so it can be the body of the loop below. It is not used while g is held, because that
// return would leak the list.
#define KV_READ(call)                          \
  do {                                         \
    if ((es = (call)) != Acad::eOk) return es; \
  } while (0)
  double first = 0.0;
  KV_READ(filer->readDouble(&first));
  // The marker separates the forms. Without it the double just read is already the first
  // dimension, the flange thickness.
  if (first != kvMemberMarker) {
    // The oldest form: the five dimensions only.
    m_tf = first;
    KV_READ(filer->readDouble(&m_tw));
    KV_READ(filer->readDouble(&m_altura));
    KV_READ(filer->readDouble(&m_mesa1));
    KV_READ(filer->readDouble(&m_mesa2));
    m_tf1 = m_tf2 = m_tf;
  } else {
    Adesk::UInt16 ver = 0;
    KV_READ(filer->readUInt16(&ver));
    for (double* v : {&m_tf, &m_tw, &m_altura, &m_mesa1, &m_mesa2, &m_KgMetro})
      KV_READ(filer->readDouble(v));
    Adesk::Int32 n = 0;
    KV_READ(filer->readInt32(&n));
    if (!kvValidNodeCount(n)) return Acad::eInvalidInput;
    auto* g = new KvGeratriz;
    // From version 3 the record holds one node more than its count. Older records stop at the
    // count, and the closing node is added after the loop.
    const Adesk::Int32 nodes = ver >= 3 ? n + 1 : n;
    for (Adesk::Int32 i = 0; i < nodes; ++i) {
      AcGeVector3d v;
      double b = 0.0;
      if ((es = filer->readVector3d(&v)) != Acad::eOk ||
          (es = filer->readDouble(&b)) != Acad::eOk) {
        delete g;
        return es;
      }
      g->Add(v, b);
    }
    if (ver < 3) g->Add(AcGeVector3d(0, 0, 0), 5000.0);
    // The old outline is dropped only after the new one has been read in full.
    delete geratriz;
    geratriz = g;
    if (ver >= 4) {
      KV_READ(filer->readDouble(&m_tf1));
      KV_READ(filer->readDouble(&m_tf2));
    } else {
      m_tf1 = m_tf2 = m_tf;
    }
  }
#undef KV_READ
  finishRead();
  return filer->filerStatus();
}

// The frame's groups, then both flange thicknesses, which a record without them takes from tf.
Acad::ErrorStatus KvISoldado::dxfOutFields(AcDbDxfFiler* filer) const {
  assertReadEnabled();
  Acad::ErrorStatus es = KvObject::dxfOutFields(filer);
  if (es != Acad::eOk) return es;
  dxfOutClass(filer);
  filer->writeDouble(AcDb::kDxfReal, m_tf1, AcDbDxfFiler::kMaxPrec);
  filer->writeDouble(AcDb::kDxfReal, m_tf2, AcDbDxfFiler::kMaxPrec);
  return filer->filerStatus();
}

Acad::ErrorStatus KvISoldado::dxfInFields(AcDbDxfFiler* filer) {
  const Acad::ErrorStatus es = KvMember::dxfInFields(filer);
  if (es != Acad::eOk || filer == nullptr) return es;
  // Both start from the common thickness, so a record with no extra groups, or with just the
  // first, still gives a value to each flange.
  double t[2] = {m_tf, m_tf};
  resbuf rb;
  for (double& v : t) {
    if (filer->readItem(&rb) != Acad::eOk) break;
    if (rb.restype != AcDb::kDxfReal) {
      // A group of another kind belongs to a later reader and is put back.
      filer->pushBackItem();
      break;
    }
    v = rb.resval.rreal;
  }
  m_tf1 = t[0];
  m_tf2 = t[1];
  return filer->filerStatus();
}
