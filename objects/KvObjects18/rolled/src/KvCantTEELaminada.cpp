// The pair of rolled angles in T.
#include "rolled/KvCantTEELaminada.h"

// Builds a pair of rolled angles in T with a given gap, Afastamento, between them. Numbers go in
// through setNumbers, placement follows, and Calcule then refreshes the view angle and length, has
// the section calculated and regenerates. The shorter constructors only fill in a default
// reference point and delegate to the longer ones, so storing, placing and calculating happen once
// for each object.
KV_MEMBER_DEFINE(KvCantTEELaminada, 1, 3071, KV_PERFIL_CANT_TEE_LAMINADA)

const KvMemberSpec<KvCantTEELaminada>& KvCantTEELaminada::spec() {
  static const KvMemberSpec<KvCantTEELaminada> s{
      L"TEELam",
      1,
      false,
      1,
      true,
      {&KvCantTEELaminada::m_Largura, &KvCantTEELaminada::m_Altura, &KvCantTEELaminada::m_Espessura,
       &KvCantTEELaminada::m_RaioDobra, &KvCantTEELaminada::m_Afastamento,
       &KvCantTEELaminada::m_KgMetro, &KvCantTEELaminada::m_EixoX, &KvCantTEELaminada::m_EixoY,
       &KvCantTEELaminada::m_Area},
      nullptr,
      false};
  return s;
}

KvCantTEELaminada::KvCantTEELaminada(AcGePoint3d& start, AcGePoint3d& end, KvVistas view,
                                     double Altura, double Largura, double Espessura, double EixoX,
                                     double EixoY, double RaioDobra, double Afastamento,
                                     double angleSecao, double KgMetro, double Area) {
  // The order matters: placement and Calcule come after the numbers because the section is
  // calculated from them.
  setNumbers(Altura, Largura, Espessura, EixoX, EixoY, RaioDobra, Afastamento, KgMetro, Area);
  placeFromPoints(start, end, view, angleSecao);
  Calcule();
}

KvCantTEELaminada::KvCantTEELaminada(AcGePoint3d& start, KvVistas view, double Altura,
                                     double Largura, double Espessura, double EixoX, double EixoY,
                                     double RaioDobra, double Afastamento, double angleSecao,
                                     double angleVista, double comprimento, double KgMetro,
                                     double Area) {
  setNumbers(Altura, Largura, Espessura, EixoX, EixoY, RaioDobra, Afastamento, KgMetro, Area);
  placeFromStart(start, view, comprimento, angleSecao, angleVista);
  Calcule();
}

// Without a reference from the caller, EixoX is 0 and EixoY two thirds of Altura: a height of 90
// gives 60. This form differs from the long one only by having two doubles fewer, so leaving two
// arguments out of a long call still compiles and picks this one.
KvCantTEELaminada::KvCantTEELaminada(AcGePoint3d& start, AcGePoint3d& end, KvVistas view,
                                     double Altura, double Largura, double Espessura,
                                     double RaioDobra, double Afastamento, double angleSecao,
                                     double KgMetro, double Area)
    : KvCantTEELaminada(start, end, view, Altura, Largura, Espessura, 0.0, 2.0 * Altura / 3.0,
                        RaioDobra, Afastamento, angleSecao, KgMetro, Area) {}

// The same default reference for placement by start point, angle and length.
KvCantTEELaminada::KvCantTEELaminada(AcGePoint3d& start, KvVistas view, double Altura,
                                     double Largura, double Espessura, double RaioDobra,
                                     double Afastamento, double angleSecao, double angleVista,
                                     double comprimento, double KgMetro, double Area)
    : KvCantTEELaminada(start, view, Altura, Largura, Espessura, 0.0, 2.0 * Altura / 3.0, RaioDobra,
                        Afastamento, angleSecao, angleVista, comprimento, KgMetro, Area) {}

// The base is built empty and copyReference does the copying, so a new field has to be covered
// there and not in this constructor.
KvCantTEELaminada::KvCantTEELaminada(KvCantTEELaminada& source) : KvRolledAnglePair() {
  copyReference(source, false);
}

KvCantTEELaminada::KvCantTEELaminada(KvCantTEELaminada* source, int flag) {
  copyFlagged(source, flag);
}

void KvCantTEELaminada::Calcule() {
  assertWriteEnabled();
  // Angle and length are derived from the two points on each run, so after an end point has moved,
  // calling Calcule is enough to bring both up to date. They come before regenerate so that it
  // works with current values.
  m_angleVista = kvRolledAngleOf(m_startPoint, m_endPoint);
  m_comprimento = m_startPoint.distanceTo(m_endPoint);
  CalculeSecao();
  regenerate();
}
