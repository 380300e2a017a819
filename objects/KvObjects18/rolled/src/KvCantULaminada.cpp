// The pair of rolled angles in U.
#include "rolled/KvCantULaminada.h"

// Builds a pair of rolled angles in U from the overall width of the pair, where the stored number
// is the gap between the angles. The two full constructors turn one into the other, store the
// numbers, place the member and call Calcule, which has the section calculated and then
// regenerates. The shorter constructors supply a default reference point and delegate to them.
KV_MEMBER_DEFINE(KvCantULaminada, 1, 3071, KV_PERFIL_CANT_U_LAMINADA)

const KvMemberSpec<KvCantULaminada>& KvCantULaminada::spec() {
  static const KvMemberSpec<KvCantULaminada> s{
      L"CantULam",
      1,
      false,
      1,
      true,
      {&KvCantULaminada::m_Largura, &KvCantULaminada::m_Altura, &KvCantULaminada::m_Espessura,
       &KvCantULaminada::m_RaioDobra, &KvCantULaminada::m_Afastamento, &KvCantULaminada::m_KgMetro,
       &KvCantULaminada::m_EixoX, &KvCantULaminada::m_EixoY, &KvCantULaminada::m_Area},
      nullptr,
      false};
  return s;
}

KvCantULaminada::KvCantULaminada(AcGePoint3d& start, AcGePoint3d& end, KvVistas view, double Altura,
                                 double Largura, double Espessura, double EixoX, double EixoY,
                                 double RaioDobra, double largura, double angleSecao,
                                 double KgMetro, double Area) {
  // The last width, largura, is the overall one and Largura that of a single leg; they differ only
  // in the case of a letter. An overall width of 200 with legs of 65 stores a gap of 70. A largura
  // below twice Largura gives a negative gap, which is passed on as it is.
  setNumbers(Altura, Largura, Espessura, EixoX, EixoY, RaioDobra, largura - 2.0 * Largura, KgMetro,
             Area);
  placeFromPoints(start, end, view, angleSecao);
  Calcule();
}

KvCantULaminada::KvCantULaminada(AcGePoint3d& start, KvVistas view, double Altura, double Largura,
                                 double Espessura, double EixoX, double EixoY, double RaioDobra,
                                 double largura, double angleSecao, double angleVista,
                                 double comprimento, double KgMetro, double Area) {
  setNumbers(Altura, Largura, Espessura, EixoX, EixoY, RaioDobra, largura - 2.0 * Largura, KgMetro,
             Area);
  placeFromStart(start, view, comprimento, angleSecao, angleVista);
  Calcule();
}

// Passes largura on unchanged, since the full constructor takes off the two legs; subtracting here
// too would do it twice. The reference defaults to 0 and two thirds of Altura, so 120 gives 80.
KvCantULaminada::KvCantULaminada(AcGePoint3d& start, AcGePoint3d& end, KvVistas view, double Altura,
                                 double Largura, double Espessura, double RaioDobra, double largura,
                                 double angleSecao, double KgMetro, double Area)
    : KvCantULaminada(start, end, view, Altura, Largura, Espessura, 0.0, 2.0 * Altura / 3.0,
                      RaioDobra, largura, angleSecao, KgMetro, Area) {}

KvCantULaminada::KvCantULaminada(AcGePoint3d& start, KvVistas view, double Altura, double Largura,
                                 double Espessura, double RaioDobra, double largura,
                                 double angleSecao, double angleVista, double comprimento,
                                 double KgMetro, double Area)
    : KvCantULaminada(start, view, Altura, Largura, Espessura, 0.0, 2.0 * Altura / 3.0, RaioDobra,
                      largura, angleSecao, angleVista, comprimento, KgMetro, Area) {}

KvCantULaminada::KvCantULaminada(KvCantULaminada& source) : KvRolledAnglePair() {
  copyReference(source, false);
}

KvCantULaminada::KvCantULaminada(KvCantULaminada* source, int flag) { copyFlagged(source, flag); }

// Uses the view angle and length as placement left them, so a moved end point does not update them
// here.
void KvCantULaminada::Calcule() {
  assertWriteEnabled();
  CalculeSecao();
  regenerate();
}
