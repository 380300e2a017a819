// Hole list.
#include "types/KvFuro.h"

#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint3d.h"

// Keeps a list of holes, where a node holds two end vectors, a diameter, a stretch, an angle and
// custom data that it owns. List calls reach a node by position: the getters answer a missing
// position from a shared scratch node, while the setters drop the write. The geometric moves walk
// the chain from its head and change nodes in place. Filing puts a list version and a hole version
// ahead of the count, and reading passes the hole version to each node so that it knows which
// fields to expect.
NoFuro::NoFuro(const NoFuro& src)
    : ini(src.ini),
      fim(src.fim),
      diametro(src.diametro),
      stretch(src.stretch),
      angle(src.angle),
      cdata(KvObjectModCData::cloneOf(src.cdata)) {}

// The chain link is not assigned, so a node keeps its place in its own list when it takes
// another's values. The custom data is replaced by a clone, which leaves the two nodes with
// separate objects to delete.
NoFuro& NoFuro::operator=(const NoFuro& src) {
  if (this == &src) return *this;
  ini = src.ini;
  fim = src.fim;
  diametro = src.diametro;
  stretch = src.stretch;
  angle = src.angle;
  KvObjectModCData::replaceIn(cdata, src.cdata);
  return *this;
}

NoFuro::~NoFuro() { delete cdata; }

Acad::ErrorStatus NoFuro::dwgOutFields(AcDbDwgFiler* filer, Adesk::UInt16) const {
  filer->writeVector3d(ini);
  filer->writeVector3d(fim);
  filer->writeDouble(diametro);
  filer->writeDouble(stretch);
  filer->writeDouble(angle);
  KvObjectModCData::auxDwgOutFields(filer, cdata);
  return filer->filerStatus();
}

// Version 0 carries no fields, so the node keeps its present values and the filer does not
// advance. Otherwise the fields must be read in the order in which dwgOutFields writes them.
Acad::ErrorStatus NoFuro::dwgInFields(AcDbDwgFiler* filer, Adesk::UInt16 version) {
  if (version == 0) return Acad::eOk;
  Acad::ErrorStatus es;
  if ((es = filer->readVector3d(&ini)) != Acad::eOk ||
      (es = filer->readVector3d(&fim)) != Acad::eOk ||
      (es = filer->readDouble(&diametro)) != Acad::eOk ||
      (es = filer->readDouble(&stretch)) != Acad::eOk ||
      (es = filer->readDouble(&angle)) != Acad::eOk)
    return es;
  return KvObjectModCData::auxDwgInFields(filer, cdata);
}

KvFuro::KvFuro(const KvFuro& src) { *this = src; }

void KvFuro::Clear() { m_nodes.clear(); }

// References from two misses name the same object, and the second miss resets what the first one
// returned. Use such a reference before the next lookup.
NoFuro& KvFuro::nodeOrNowhere(int i) const {
  NoFuro* n = m_nodes.at(i);
  if (n == nullptr) {
    // Reset on every miss, so a stray write never shows up in a later read.
    static NoFuro nowhere;
    nowhere = NoFuro();
    return nowhere;
  }
  return *n;
}

void KvFuro::Add(const NoFuro& node) { m_nodes.append(new NoFuro(node)); }

void KvFuro::Add(const AcGeVector3d& ini, const AcGeVector3d& fim, double diametro, double stretch,
                 double angle) {
  NoFuro* node = new NoFuro();
  node->ini = ini;
  node->fim = fim;
  node->diametro = diametro;
  node->stretch = stretch;
  node->angle = angle;
  m_nodes.append(node);
}

void KvFuro::Add(const KvFuro& list) {
  if (Qtd() == 0) {
    *this = list;
    return;
  }
  if (&list == this) {
    // The copy keeps the walk apart from the list that is growing. A list of 3 holes added to
    // itself ends with 6.
    const KvFuro copy(list);
    Add(copy);
    return;
  }
  list.m_nodes.forEach([this](const NoFuro& n) { Add(n); });
}

KvFuro& KvFuro::operator=(const KvFuro& src) {
  if (this == &src) return *this;
  Clear();
  src.m_nodes.forEach(
      [this](const NoFuro& n) { Add(n.ini, n.fim, n.diametro, n.stretch, n.angle); });
  return *this;
}

AcGeVector3d& KvFuro::getIni(int i) const { return nodeOrNowhere(i).ini; }
AcGeVector3d& KvFuro::getFim(int i) const { return nodeOrNowhere(i).fim; }
double KvFuro::getDiametro(int i) const { return nodeOrNowhere(i).diametro; }
double KvFuro::getStretch(int i) const { return nodeOrNowhere(i).stretch; }
double KvFuro::getAngle(int i) const { return nodeOrNowhere(i).angle; }

// Returns a detached value: changing it does not touch the list, and the custom data is not
// carried along.
NoFuro KvFuro::getNo(int i) const {
  const NoFuro& n = nodeOrNowhere(i);
  NoFuro copy;
  copy.ini = n.ini;
  copy.fim = n.fim;
  copy.diametro = n.diametro;
  copy.stretch = n.stretch;
  copy.angle = n.angle;
  return copy;
}

void KvFuro::setIni(int i, const AcGeVector3d& v) {
  if (NoFuro* n = validNode(i)) n->ini = v;
}
void KvFuro::setFim(int i, const AcGeVector3d& v) {
  if (NoFuro* n = validNode(i)) n->fim = v;
}
void KvFuro::setDiametro(int i, double d) {
  if (NoFuro* n = validNode(i)) n->diametro = d;
}
void KvFuro::setStretch(int i, double s) {
  if (NoFuro* n = validNode(i)) n->stretch = s;
}
void KvFuro::setAngle(int i, double a) {
  if (NoFuro* n = validNode(i)) n->angle = a;
}
void KvFuro::setNode(int i, const NoFuro& node) {
  NoFuro* n = validNode(i);
  if (n == nullptr || n == &node) return;
  NoFuro* next = n->next;
  *n = node;
  n->next = next;
}

// A match needs both ends in the same order, within the default AcGe tolerance. A hole with its
// ends swapped does not match, and diameter, stretch and angle are not compared.
int KvFuro::contain(const NoFuro& node) const {
  const AcGePoint3d ini(node.ini.x, node.ini.y, node.ini.z);
  const AcGePoint3d fim(node.fim.x, node.fim.y, node.fim.z);
  for (const NoFuro* n = m_nodes.head(); n != nullptr; n = n->next) {
    if (AcGePoint3d(n->ini.x, n->ini.y, n->ini.z).isEqualTo(ini) &&
        AcGePoint3d(n->fim.x, n->fim.y, n->fim.z).isEqualTo(fim))
      return 1;
  }
  return 0;
}

void KvFuro::removeFirst() { m_nodes.removeAt(0); }

int KvFuro::removeAt(int i) { return m_nodes.removeAt(i) ? 1 : 0; }

void KvFuro::translateFuros(const AcGeVector3d& v) {
  for (NoFuro* n = m_nodes.head(); n != nullptr; n = n->next) {
    n->ini += v;
    n->fim += v;
  }
}

void KvFuro::moveFuros(double d) {
  for (NoFuro* n = m_nodes.head(); n != nullptr; n = n->next) {
    n->ini.z += d;
    n->fim.z += d;
  }
}

// The axis runs through the origin, so z is kept: an end at (10, 0, 5) turned by pi/2 goes to (0,
// 10, 5).
void KvFuro::rotateFuros(double a) {
  const AcGeMatrix3d r = AcGeMatrix3d::rotation(a, AcGeVector3d::kZAxis, AcGePoint3d::kOrigin);
  for (NoFuro* n = m_nodes.head(); n != nullptr; n = n->next) {
    n->ini.transformBy(r);
    n->fim.transformBy(r);
  }
}

void KvFuro::inverteFuros(double L) {
  for (NoFuro* n = m_nodes.head(); n != nullptr; n = n->next) {
    n->ini.z = L - n->ini.z;
    n->angle = 3.141592653589793 - n->angle;
  }
}

Acad::ErrorStatus KvFuro::dwgOutFields(AcDbDwgFiler* filer) const {
  filer->writeUInt16(kListVersion);
  filer->writeUInt16(kHoleVersion);
  filer->writeUInt16(Qtd());
  m_nodes.forEach([filer](const NoFuro& n) { n.dwgOutFields(filer, kHoleVersion); });
  return filer->filerStatus();
}

// Both versions are checked before Clear, so a newer record, or a list version of 0, leaves the
// present holes in place. A failure after that leaves the holes read so far.
Acad::ErrorStatus KvFuro::dwgInFields(AcDbDwgFiler* filer) {
  Adesk::UInt16 listVersion = 0;
  Adesk::UInt16 holeVersion = 0;
  Adesk::UInt16 n = 0;
  Acad::ErrorStatus es = filer->readUInt16(&listVersion);
  if (es != Acad::eOk) return es;
  if (listVersion > kListVersion) return Acad::eMakeMeProxy;
  if (listVersion == 0) return Acad::eOk;
  if ((es = filer->readUInt16(&holeVersion)) != Acad::eOk) return es;
  if (holeVersion > kHoleVersion) return Acad::eMakeMeProxy;
  Clear();
  if ((es = filer->readUInt16(&n)) != Acad::eOk) return es;
  for (Adesk::UInt16 i = 0; i < n; ++i) {
    NoFuro* node = new NoFuro();
    es = node->dwgInFields(filer, holeVersion);
    if (es != Acad::eOk) {
      delete node;
      return es;
    }
    m_nodes.append(node);
  }
  return Acad::eOk;
}
