// Hole list.
#include "types/KvFuro.h"

#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint3d.h"

NoFuro::NoFuro(const NoFuro& src)
    : ini(src.ini), fim(src.fim), diametro(src.diametro), stretch(src.stretch), angle(src.angle),
      cdata(KvObjectModCData::cloneOf(src.cdata)) {}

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

Acad::ErrorStatus NoFuro::dwgInFields(AcDbDwgFiler* filer, Adesk::UInt16 version) {
  if (version == 0) return Acad::eOk;
  Acad::ErrorStatus es;
  if ((es = filer->readVector3d(&ini)) != Acad::eOk || (es = filer->readVector3d(&fim)) != Acad::eOk ||
      (es = filer->readDouble(&diametro)) != Acad::eOk || (es = filer->readDouble(&stretch)) != Acad::eOk ||
      (es = filer->readDouble(&angle)) != Acad::eOk)
    return es;
  return KvObjectModCData::auxDwgInFields(filer, cdata);
}

KvFuro::KvFuro(const KvFuro& src) { *this = src; }

void KvFuro::Clear() {
  NoFuro* n = m_head;
  while (n != nullptr) {
    NoFuro* next = n->next;
    delete n;
    n = next;
  }
  m_head = nullptr;
  m_Qtd = 0;
}

NoFuro* KvFuro::accessNode(int i) const {
  NoFuro* n = m_head;
  for (int k = 0; n != nullptr && k < i; ++k) n = n->next;
  return n;
}

NoFuro& KvFuro::nodeOrNowhere(int i) const {
  NoFuro* n = i < 0 ? nullptr : accessNode(i);
  if (n == nullptr) {
    // Reset on every miss, so a stray write never shows up in a later read.
    static NoFuro nowhere;
    nowhere = NoFuro();
    return nowhere;
  }
  return *n;
}

void KvFuro::appendNode(NoFuro* node) {
  node->next = nullptr;
  if (m_head == nullptr) {
    m_head = node;
  } else {
    NoFuro* tail = m_head;
    while (tail->next != nullptr) tail = tail->next;
    tail->next = node;
  }
  ++m_Qtd;
}

void KvFuro::Add(const NoFuro& node) { appendNode(new NoFuro(node)); }

void KvFuro::Add(const AcGeVector3d& ini, const AcGeVector3d& fim, double diametro, double stretch,
                 double angle) {
  NoFuro* node = new NoFuro();
  node->ini = ini;
  node->fim = fim;
  node->diametro = diametro;
  node->stretch = stretch;
  node->angle = angle;
  appendNode(node);
}

void KvFuro::Add(const KvFuro& list) {
  if (m_Qtd == 0) {
    *this = list;
    return;
  }
  if (&list == this) {
    const KvFuro copy(list);
    Add(copy);
    return;
  }
  for (const NoFuro* n = list.m_head; n != nullptr; n = n->next) Add(*n);
}

KvFuro& KvFuro::operator=(const KvFuro& src) {
  if (this == &src) return *this;
  Clear();
  for (const NoFuro* n = src.m_head; n != nullptr; n = n->next)
    Add(n->ini, n->fim, n->diametro, n->stretch, n->angle);
  return *this;
}

AcGeVector3d& KvFuro::getIni(int i) const { return nodeOrNowhere(i).ini; }
AcGeVector3d& KvFuro::getFim(int i) const { return nodeOrNowhere(i).fim; }
double KvFuro::getDiametro(int i) const { return nodeOrNowhere(i).diametro; }
double KvFuro::getStretch(int i) const { return nodeOrNowhere(i).stretch; }
double KvFuro::getAngle(int i) const { return nodeOrNowhere(i).angle; }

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
  if (NoFuro* n = isValidPos(i) ? accessNode(i) : nullptr) n->ini = v;
}
void KvFuro::setFim(int i, const AcGeVector3d& v) {
  if (NoFuro* n = isValidPos(i) ? accessNode(i) : nullptr) n->fim = v;
}
void KvFuro::setDiametro(int i, double d) {
  if (NoFuro* n = isValidPos(i) ? accessNode(i) : nullptr) n->diametro = d;
}
void KvFuro::setStretch(int i, double s) {
  if (NoFuro* n = isValidPos(i) ? accessNode(i) : nullptr) n->stretch = s;
}
void KvFuro::setAngle(int i, double a) {
  if (NoFuro* n = isValidPos(i) ? accessNode(i) : nullptr) n->angle = a;
}
void KvFuro::setNode(int i, const NoFuro& node) {
  NoFuro* n = isValidPos(i) ? accessNode(i) : nullptr;
  if (n == nullptr || n == &node) return;
  NoFuro* next = n->next;
  *n = node;
  n->next = next;
}

int KvFuro::contain(const NoFuro& node) const {
  const AcGePoint3d ini(node.ini.x, node.ini.y, node.ini.z);
  const AcGePoint3d fim(node.fim.x, node.fim.y, node.fim.z);
  for (const NoFuro* n = m_head; n != nullptr; n = n->next) {
    if (AcGePoint3d(n->ini.x, n->ini.y, n->ini.z).isEqualTo(ini) &&
        AcGePoint3d(n->fim.x, n->fim.y, n->fim.z).isEqualTo(fim))
      return 1;
  }
  return 0;
}

void KvFuro::removeFirst() {
  if (m_head == nullptr) return;
  NoFuro* n = m_head;
  m_head = n->next;
  delete n;
  --m_Qtd;
}

int KvFuro::removeAt(int i) {
  if (!isValidPos(i)) return 0;
  if (i == 0) {
    removeFirst();
    return 1;
  }
  NoFuro* before = accessNode(i - 1);
  if (before == nullptr || before->next == nullptr) return 0;
  NoFuro* removed = before->next;
  before->next = removed->next;
  delete removed;
  --m_Qtd;
  return 1;
}

void KvFuro::translateFuros(const AcGeVector3d& v) {
  for (NoFuro* n = m_head; n != nullptr; n = n->next) {
    n->ini += v;
    n->fim += v;
  }
}

void KvFuro::moveFuros(double d) {
  for (NoFuro* n = m_head; n != nullptr; n = n->next) {
    n->ini.z += d;
    n->fim.z += d;
  }
}

void KvFuro::rotateFuros(double a) {
  const AcGeMatrix3d r = AcGeMatrix3d::rotation(a, AcGeVector3d::kZAxis, AcGePoint3d::kOrigin);
  for (NoFuro* n = m_head; n != nullptr; n = n->next) {
    n->ini.transformBy(r);
    n->fim.transformBy(r);
  }
}

void KvFuro::inverteFuros(double L) {
  for (NoFuro* n = m_head; n != nullptr; n = n->next) {
    n->ini.z = L - n->ini.z;
    n->angle = 3.141592653589793 - n->angle;
  }
}

KvObjectModCData* KvFuro::accessCData(int i) const {
  const NoFuro* n = isValidPos(i) ? accessNode(i) : nullptr;
  return n != nullptr ? n->cdata : nullptr;
}

int KvFuro::setCData(int i, const KvObjectModCData* data) {
  NoFuro* n = isValidPos(i) ? accessNode(i) : nullptr;
  if (n == nullptr) return 0;
  KvObjectModCData::replaceIn(n->cdata, data);
  return 1;
}

void KvFuro::purgeCData(AcRxClass* cls) {
  for (NoFuro* n = m_head; n != nullptr; n = n->next) KvObjectModCData::purgeIn(n->cdata, cls);
}

Acad::ErrorStatus KvFuro::dwgOutFields(AcDbDwgFiler* filer) const {
  filer->writeUInt16(kListVersion);
  filer->writeUInt16(kHoleVersion);
  filer->writeUInt16(m_Qtd);
  for (const NoFuro* n = m_head; n != nullptr; n = n->next) n->dwgOutFields(filer, kHoleVersion);
  return filer->filerStatus();
}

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
  NoFuro* tail = nullptr;
  for (Adesk::UInt16 i = 0; i < n; ++i) {
    NoFuro* node = new NoFuro();
    es = node->dwgInFields(filer, holeVersion);
    if (es != Acad::eOk) {
      delete node;
      return es;
    }
    if (tail == nullptr) {
      appendNode(node);
    } else {
      tail->next = node;
      ++m_Qtd;
    }
    tail = node;
  }
  return Acad::eOk;
}
