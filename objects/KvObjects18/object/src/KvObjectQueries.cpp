// Small queries: inverted views, bar-role names, the standard layer ids, axis tests.
#include "object/KvObject.h"
#include "win/Crt.h"

// Answers small questions about views, bar roles and the axis. Inferior and Esquerda count as
// inverted, Superior and Direita do not, and other views give 0 with eInvalidInput, a status the
// shorter overloads drop. Role names are matched through tipoBarraStr in both directions, while
// testEixo tells whether a chosen axis end lies on an edge of the current view.
int KvObject::isInverted(KvVistas v, Acad::ErrorStatus& es) {
  switch (v) {
    case Inferior:
    case Esquerda:
      es = Acad::eOk;
      return 1;
    case Superior:
    case Direita:
      es = Acad::eOk;
      return 0;
    default:
      es = Acad::eInvalidInput;
      return 0;
  }
}

int KvObject::isInverted(KvVistas v) {
  Acad::ErrorStatus es = Acad::eOk;
  return isInverted(v, es);
}

int KvObject::verifyInversion(KvVistas v1, KvVistas v2, Acad::ErrorStatus& es) {
  Acad::ErrorStatus es1 = Acad::eOk;
  Acad::ErrorStatus es2 = Acad::eOk;
  const int i1 = isInverted(v1, es1);
  const int i2 = isInverted(v2, es2);
  // The caller's es is written only on failure, so it must be set to eOk beforehand. If both views
  // fail, the second status wins.
  if (es1 != Acad::eOk) es = es1;
  if (es2 != Acad::eOk) es = es2;
  return i1 != i2 ? 1 : 0;
}

int KvObject::verifyInversion(KvVistas v1, KvVistas v2) {
  Acad::ErrorStatus es = Acad::eOk;
  return verifyInversion(v1, v2, es);
}

const wchar_t* KvObject::nomeTipoBarra(TipoBarra t) {
  const wchar_t* name = tipoBarraStr(t);
  return name != nullptr ? name : L"";
}

KvObject::TipoBarra KvObject::tipoBarra(const wchar_t* name) {
  if (name != nullptr) {
    // The bound has to match the roles tipoBarraStr can name: it answers null for 10, and its
    // result goes straight into the comparison.
    for (int i = 0; i <= 9; ++i) {
      if (_wcsicmp(name, tipoBarraStr(static_cast<TipoBarra>(i))) == 0)
        return static_cast<TipoBarra>(i);
    }
  }
  return static_cast<TipoBarra>(-1);
}

int KvObject::testEixo(int preferStart) {
  assertReadEnabled();
  KvVector axis;
  if (!GetVectorEixo(m_vista, axis)) return 0;
  const KvObjectArray<KvVector>& list = m_vertexLists[literalIndex(m_vista)];
  AcGePoint3d e[4];
  GetExtremePoints(e[0], e[1], e[2], e[3], 0, 0);
  const AcGeVector3d a = axis.endPoint() - axis.startPoint();
  const double d1 = axis.startPoint().distanceTo(e[0]);
  const double d2 = axis.startPoint().distanceTo(e[2]);
  const AcGePoint3d r = d2 > d1 && preferStart != 0 ? axis.startPoint() : axis.endPoint();
  for (int i = 0; i < list.length(); ++i) {
    const KvVector& v = list[i];
    const AcGeVector3d dir = v.endPoint() - v.startPoint();
    // Edges that run along the axis, the axis itself among them, cannot close its end.
    if (dir.isParallelTo(a)) continue;
    // The point's distance from the edge: the sum of the distances to the two ends would
    // let a point 0.002 off a 10 mm edge pass as on it.
    const double len2 = dir.lengthSqrd();
    double t = len2 > 0.0 ? (r - v.startPoint()).dotProduct(dir) / len2 : 0.0;
    // Clamping keeps the nearest point on the edge. A point projecting to 12 on a 10 mm edge gives
    // t = 1.2, cut to 1, so its distance is taken from the edge's end.
    t = t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t);
    if (r.distanceTo(v.startPoint() + t * dir) < 0.001) return 1;
  }
  return 0;
}

void KvObject::updateVectorModified(AcGeVector3d&, AcGeVector3d, AcGeVector3d) {}

void KvObject::newOffset(AcGeVector3d&, AcGeVector3d&, const AcArray<int>&) {}
