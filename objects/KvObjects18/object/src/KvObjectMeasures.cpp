// Measures of a member (length, weight, painting area, volume), the profile texts and the
// visibility of the axis line.
#include <cmath>
#include <cwchar>

#include "KV_MorIX/KvConfigSection.h"
#include "drawing/KvGeomUtils.h"
#include "object/KvObject.h"

namespace {
// kg per metre of a steel section per mm2 of area (density 7.85).
const double kSteelWeightFactor = 0.00785;
}  // namespace

// Derives a member's weight, painting area and volume from its real length and a few section
// figures. Those figures are zero in the definitions here, so with them alone the three results
// are zero too. The two outline walks, one for area and one for lengths, read the bulge of each
// vertex as a code: zero is a straight side, a magnitude under 1000 an arc, and 6000 up to 7000 a
// gap between parts. The axis methods work on the vector that getVectorEixo finds in the current
// view.
void KvObject::getPerfilUsr(wchar_t* text) const {
  assertReadEnabled();
  if (text == nullptr) return;
  // The buffer is emptied before the lookup, so a missing list or an unknown class name leaves an
  // empty text, not old contents.
  text[0] = L'\0';
  const KvConfigSection* names = GetNamesList();
  if (names == nullptr) return;
  KvString value;
  // Cut to the size of every member text (256 with the terminator).
  if (names->getVar(KvString(isA()->name()), value)) {
    const wchar_t* from = static_cast<const wchar_t*>(value);
    int n = 0;
    for (; n < 255 && from[n] != L'\0'; ++n) text[n] = from[n];
    text[n] = L'\0';
  }
}

void KvObject::getPerfil(wchar_t* text) const { getPerfilUsr(text); }

void KvObject::getDimensoes(wchar_t*) const { assertReadEnabled(); }

double KvObject::getComprimento() const {
  assertReadEnabled();
  if (isSecao() == Acad::eOk) return m_comprimento;
  if (m_projeto) return m_startPoint.distanceTo(m_endPoint);
  AcGePoint3d p[4];
  GetExtremePoints(p[0], p[1], p[2], p[3], 0, 0);
  return p[0].distanceTo(p[2]);
}

double KvObject::getPeso() const {
  assertReadEnabled();
  double w = 0.0;
  // Zero from getLinearWeight means no weight per metre is known, and the area stands in. An area
  // of 1000 mm2 gives 7.85 kg/m, and a length of 2000 mm then gives 15.7 kg.
  if (getLinearWeight(w) == 0) w = getArea() * kSteelWeightFactor;
  return getComprimentoReal() * w * 0.001;
}

int KvObject::getLinearWeight(double& w) const {
  w = 0.0;
  return 0;
}

double KvObject::getArea() const { return 0.0; }

double KvObject::getAreaPintura() const {
  assertReadEnabled();
  // Both end faces plus the side surface, from mm2 to m2. Area 1000, perimeter 400 and length 2000
  // give 802000 mm2, so 0.802.
  return (2.0 * getArea() + getComprimentoReal() * getPerimetro()) / 1000000.0;
}

double KvObject::getPerimetro() const { return 0.0; }
double KvObject::getAltura() { return 0.0; }
double KvObject::getEspessura() { return 0.0; }
double KvObject::getLargura() { return 0.0; }

AcGeDoubleArray KvObject::GeratrizLength() { return AcGeDoubleArray(); }

double KvObject::getVolume() const { return getArea() * getComprimentoReal(); }

double KvObject::Calcula_AreaGeratriz(KvGeratriz& c, double t) const {
  assertReadEnabled();
  double area = 0.0;
  const int n = c.Qtd();
  for (int i = 1; i < n; ++i) {
    // The bulge that shapes a side is stored on the vertex where the side starts, hence i - 1.
    // Fewer than two vertices give no side and an area of zero.
    const double b = c.GetBulge(static_cast<Adesk::UInt16>(i - 1));
    const double chord = (c.GetVertex(static_cast<Adesk::UInt16>(i)) -
                          c.GetVertex(static_cast<Adesk::UInt16>(i - 1)))
                             .length();
    if (b == 0.0) {
      area += t * chord;
    } else if (std::fabs(b) < 1000.0) {
      if (chord > 0.0) {
        double r = 0.0, theta = 0.0;
        Calcula_Bulge(b, chord, r, theta);
        const double outer = r + t / 2.0;
        const double inner = r - t / 2.0;
        // A sector of a ring with r on its centre line: r 10, t 2 and theta 1.5 give (121 - 81) *
        // 1.5 / 2 = 30.
        area += (outer * outer - inner * inner) * theta / 2.0;
      }
    } else if (b >= 6000.0 && b < 7000.0) {
      // The gap between two parts; the next part has its own thickness.
      t = b - 6000.0;
    }
  }
  return area;
}

AcArray<double> KvObject::Calcula_LengthGeratriz(KvGeratriz& c) {
  AcArray<double> lengths;
  double running = 0.0;
  const int n = c.Qtd();
  for (int i = 1; i < n; ++i) {
    const double b = c.GetBulge(static_cast<Adesk::UInt16>(i - 1));
    const double chord = (c.GetVertex(static_cast<Adesk::UInt16>(i)) -
                          c.GetVertex(static_cast<Adesk::UInt16>(i - 1)))
                             .length();
    if (b == 0.0) {
      running += chord;
    } else if (std::fabs(b) < 1000.0) {
      if (chord > 0.0) {
        double r = 0.0, theta = 0.0;
        Calcula_Bulge(b, chord, r, theta);
        running += r * theta;
      }
    } else if (b >= 6000.0 && b < 7000.0) {
      // A gap closes the running part, so two gaps yield three lengths. The last part is appended
      // after the loop, and an empty outline still yields one entry of zero.
      lengths.append(running);
      running = 0.0;
    }
  }
  lengths.append(running);
  return lengths;
}

int KvObject::IsProjeto() const {
  assertReadEnabled();
  return m_projeto;
}

void KvObject::showEixo(int show) {
  KvVector* axis = nullptr;
  // Without an axis the method leaves before asking for write access, so the member stays
  // unchanged.
  if (getVectorEixo(m_vista, axis, 0) != Acad::eOk) return;
  assertWriteEnabled();
  axis->setHidden(show == 0 ? 1 : 0);
  // The vector's mark rules from now on, not the outline's hidden-axis origin.
  if (!m_geratriz->isEmpty()) {
    const AcGeVector3d origin = m_geratriz->GetRefOrigin();
    m_geratriz->Troca(origin, 5000.0, m_geratriz->Qtd());
  }
}

void KvObject::hideEixo() { showEixo(0); }

int KvObject::isEixoVisible() const {
  KvVector* axis = nullptr;
  // A missing axis answers the same as a hidden one; hasEixo tells them apart.
  if (getVectorEixo(m_vista, axis, 0) != Acad::eOk) return 0;
  return axis->hidden() ? 0 : 1;
}
