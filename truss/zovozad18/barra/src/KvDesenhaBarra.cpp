// The makers of the bar members: one per record kind, each building its class in the section
// form (position code 5) or the side form (the line's two ends) with the view and section angle
// its angle rule gives.
#include "zovozad18/barra/KvDesenhaBarra.h"

#include <cmath>

#include "KV_MorIX/KvPerfilTipo.h"
#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/members/KvBarraRedonda.h"
#include "KvObjects18/members/KvBox.h"
#include "KvObjects18/members/KvCaixaDobrado.h"
#include "KvObjects18/members/KvCantTDobrada.h"
#include "KvObjects18/members/KvCantUDobrada.h"
#include "KvObjects18/members/KvCantoneiraDobrada.h"
#include "KvObjects18/members/KvCartola.h"
#include "KvObjects18/members/KvIDobrado.h"
#include "KvObjects18/members/KvISoldado.h"
#include "KvObjects18/members/KvUDobrado.h"
#include "KvObjects18/members/KvXDobrado.h"
#include "KvObjects18/members/KvZDobrado.h"
#include "KvObjects18/rolled/Kv2ULaminado.h"
#include "KvObjects18/rolled/KvBNDuplaLaminada.h"
#include "KvObjects18/rolled/KvBNLaminado.h"
#include "KvObjects18/rolled/KvCantCruzLaminada.h"
#include "KvObjects18/rolled/KvCantLaminada.h"
#include "KvObjects18/rolled/KvCantLaminadaCaixa.h"
#include "KvObjects18/rolled/KvCantTEELaminada.h"
#include "KvObjects18/rolled/KvCantULaminada.h"
#include "KvObjects18/rolled/KvCantZLaminada.h"
#include "KvObjects18/rolled/KvILaminadoUSA.h"
#include "KvObjects18/rolled/KvTubo.h"
#include "KvObjects18/rolled/KvULaminado.h"
#include "KvObjects18/rolled/KvUULaminado.h"
#include "zovozad18/barra/KvXDataBarra.h"
#include "ge/AcGeContext.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/acut.h"
#include "zovozad18/settings/RezuvidCfg.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
// 2/3 and 1/3 as single-precision values: the angle axes stored in drawings were made with them.
constexpr double c1 = 0.666666686534881591796875;
constexpr double c3 = 0.3333333432674407958984375;
// D6 kg/m over the steel's 0.00785 kg/(m mm2).
constexpr double kAreaPorKg = 127.388535031847141;

using V = KvObject::KvVistas;

// The section angle of the side form by the rule A to D; no rule, or any code but 2-4, gives 0.
double regraAngulo(char regra, int posicao) {
  // Rows are the rules A to D, columns the position codes 2 to 4. Rule A with code 3 reads row 0,
  // column 1, and gives pi.
  static const double tabela[4][3] = {
      {3 * kPi / 2, kPi, kPi / 2},  // A
      {kPi / 2, kPi, 3 * kPi / 2},  // B
      {kPi / 2, 3 * kPi / 2, kPi},  // C
      {3 * kPi / 2, kPi / 2, kPi},  // D
  };
  // Keeps both indexes inside the table. A view rule 'V' also ends here, so such a kind is turned
  // only by its giroSecao.
  if (regra < 'A' || regra > 'D' || posicao < 2 || posicao > 4) return 0.0;
  return tabela[regra - 'A'][posicao - 2];
}

// The view of the rows whose position code chooses the view instead of the angle.
V regraVista(int posicao) {
  // Code 2 gives Inferior, 3 Direita and 4 Superior; any other code falls back to Esquerda, the
  // view that kinds without the 'V' rule get.
  static const V vistas[3] = {KvObject::Inferior, KvObject::Direita, KvObject::Superior};
  return posicao >= 2 && posicao <= 4 ? vistas[posicao - 2] : KvObject::Esquerda;
}

// The record unpacked under short names for the makers, with the traits of its kind. The side form
// must take its angle from x() and its view from lado(), so that the kind's rule is applied in one
// place.
struct Maker {
  tagKV_GBARRA b;
  const KvPerfilTraits& t;
  // True for code 5 only. DesenhaBarra rewrites code 6 to 5 before building a Maker, otherwise the
  // reverse section would be built in the side form.
  bool secao;
  AcGePoint3d s, e;
  double D0, D1, D2, D3, D4, D5, D6;
  double L, SA, VA, area;

  // The area is derived from the mass in D6: 7.85 kg/m gives 7.85 * 127.3885, or about 1000 mm2. A
  // record with D6 at zero gives area zero.
  explicit Maker(const tagKV_GBARRA& r)
      : b(r),
        t(GetPerfilTraits(r.tipoPerfil)),
        secao(r.posicao == 5),
        s(r.startPoint),
        e(r.endPoint),
        D0(r.dim[0]),
        D1(r.dim[1]),
        D2(r.dim[2]),
        D3(r.dim[3]),
        D4(r.dim[4]),
        D5(r.dim[5]),
        D6(r.dim[6]),
        L(r.comprimento),
        SA(r.angleSecao),
        VA(r.angleVista),
        area(r.dim[6] * kAreaPorKg) {}

  // The section angle of the side form: the kind's rule for the position code and its turn.
  double x() const { return t.giroSecao * kPi / 4 + regraAngulo(t.regraLado, b.posicao); }
  // The view of the side form: the left view, or the one the position code names.
  V lado() const { return t.regraLado == 'V' ? regraVista(b.posicao) : KvObject::Esquerda; }
};

constexpr double r90 = kPi / 2;
constexpr V sec = KvObject::Secao;

// Shows the pattern the makers follow. The section form is placed at the start point and takes the
// record's length, section angle and view angle. The side form takes both ends and x(), so
// comprimento, angleSecao and angleVista have no effect on it.
KvObject* soldado(Maker& m) {
  if (m.secao) return new KvISoldado(m.s, sec, m.D0, m.D1, m.D1, m.D3, m.D2, m.L, m.SA, m.VA, 0.0);
  return new KvISoldado(m.s, m.e, m.lado(), m.D0, m.D1, m.D1, m.D3, m.D2, m.x(), 0.0);
}

// A welded series: its catalogue's mass per metre goes with it.
KvObject* soldadoDeSerie(Maker& m) {
  KvObject* p = soldado(m);
  // The cast holds because soldado returns a KvISoldado on both of its paths. It must be changed
  // together with that function.
  static_cast<KvISoldado*>(p)->setKgMetro(m.D6);
  return p;
}

// One class serves three kinds through the last argument: 0 for the plain one, D4 for kvPerfilIEnr
// and -D4 for kvPerfilICartola. The sign is all that separates the last two here, so it must not
// be lost.
KvObject* iDobrado(Maker& m, double enrig) {
  if (m.secao)
    return new KvIDobrado(m.s, sec, m.D0, m.D1, m.D1, m.D2, m.D2, m.D3, m.L, m.SA, m.VA, enrig);
  return new KvIDobrado(m.s, m.e, m.lado(), m.D0, m.D1, m.D1, m.D2, m.D2, m.D3, m.x(), enrig);
}

// The last argument is 0 for kvPerfilU and D3 for kvPerfilUEnr; D1 and D2 each go in twice, giving
// both sides the same values.
KvObject* uDobrado(Maker& m, double enrig) {
  if (m.secao)
    return new KvUDobrado(m.s, sec, m.D0, m.D1, m.D1, m.D2, m.D2, r90, r90, m.L, m.SA, m.VA, enrig);
  return new KvUDobrado(m.s, m.e, m.lado(), m.D0, m.D1, m.D1, m.D2, m.D2, r90, r90, m.x(), enrig);
}

// Serves both kvPerfilL and kvPerfilBN. What differs between them comes from their traits: the
// angle and view of the side form, and the user name set afterwards.
KvObject* cantoneira(Maker& m) {
  if (m.secao)
    return new KvCantoneiraDobrada(m.s, sec, m.D0, m.D1, m.D2, m.D2, r90, m.L, m.SA, m.VA, 0.0);
  return new KvCantoneiraDobrada(m.s, m.e, m.lado(), m.D0, m.D1, m.D2, m.D2, r90, m.x(), 0.0);
}

// D3 goes in before D2, and the area before D6. Other rolled classes take D6 first, and since all
// of these are doubles the compiler accepts a swapped pair without complaint.
KvObject* iLaminado(Maker& m, KvILaminadoUSA::ISolType tipo) {
  if (m.secao)
    return new KvILaminadoUSA(m.s, sec, m.D0, m.D1, m.D3, m.D2, tipo, m.SA, m.VA, m.L, m.area,
                              m.D6);
  return new KvILaminadoUSA(m.s, m.e, m.lado(), m.D0, m.D1, m.D3, m.D2, tipo, m.x(), m.area, m.D6);
}

using Fabrica = KvObject* (*)(Maker&);
// Ties a kind to its maker. The table is searched from the top, so if a kind were listed twice
// only its first entry would be used.
struct Fabricante {
  int tipo;
  Fabrica fabrica;
};

// The member class of each kind, built from the record in the section or the side form.
const Fabricante kFabricantes[] = {
    {kvPerfilU, [](Maker& m) { return uDobrado(m, 0.0); }},
    {kvPerfilUEnr, [](Maker& m) { return uDobrado(m, m.D3); }},
    {kvPerfil2UFechado,
     [](Maker& m) -> KvObject* {
       // The fifth dimension is what remains of D3 after two D1: with D1 = 50 and D3 = 120 it is
       // 20. It stays at zero or above only while D3 is at least twice D1.
       if (m.secao)
         return new KvCaixaDobrado(m.s, sec, m.D0, m.D1, m.D2, m.D2, m.D3 - 2 * m.D1, m.L, m.SA,
                                   m.VA, 0.0);
       return new KvCaixaDobrado(m.s, m.e, m.lado(), m.D0, m.D1, m.D2, m.D2, m.D3 - 2 * m.D1, m.x(),
                                 0.0);
     }},
    {kvPerfil2UAberto, [](Maker& m) { return iDobrado(m, 0.0); }},
    {kvPerfilIEnr, [](Maker& m) { return iDobrado(m, m.D4); }},
    {kvPerfilICartola, [](Maker& m) { return iDobrado(m, -m.D4); }},
    {kvPerfilL, cantoneira},
    {kvPerfilBN, cantoneira},
    {kvPerfil2LAba,
     [](Maker& m) -> KvObject* {
       // D3 is passed whole here, whereas the closed pair in the next entry takes it less two D1.
       if (m.secao)
         return new KvCantTDobrada(m.s, sec, m.D0, m.D1, m.D2, m.D2, m.D3, m.L, m.SA, m.VA, 0.0);
       return new KvCantTDobrada(m.s, m.e, m.lado(), m.D0, m.D1, m.D2, m.D2, m.D3, m.x(), 0.0);
     }},
    {kvPerfil2LFechado,
     [](Maker& m) -> KvObject* {
       if (m.secao)
         return new KvCantUDobrada(m.s, sec, m.D0, m.D1, m.D2, m.D2, m.D3 - 2 * m.D1, m.L, m.SA,
                                   m.VA, 0.0);
       return new KvCantUDobrada(m.s, m.e, m.lado(), m.D0, m.D1, m.D2, m.D2, m.D3 - 2 * m.D1, m.x(),
                                 0.0);
     }},
    {kvPerfil2LCruz,
     [](Maker& m) -> KvObject* {
       if (m.secao)
         return new KvXDobrado(m.s, sec, m.D0, m.D1, m.D2, m.D2, r90, m.D3, m.L, m.SA, m.VA, 0.0);
       return new KvXDobrado(m.s, m.e, m.lado(), m.D0, m.D1, m.D2, m.D2, r90, m.D3, m.x(), 0.0);
     }},
    {kvPerfilCartola,
     [](Maker& m) -> KvObject* {
       if (m.secao) return new KvCartola(m.s, sec, m.D0, m.D1, m.D2, m.D2, m.D3, m.L, m.SA, m.VA);
       return new KvCartola(m.s, m.e, m.lado(), m.D0, m.D1, m.D2, m.D2, m.D3, m.x());
     }},
    {kvPerfilI, soldado},
    {kvPerfilVS, soldadoDeSerie},
    {kvPerfilCVS, soldadoDeSerie},
    {kvPerfilCS, soldadoDeSerie},
    {kvPerfilCaixa,
     [](Maker& m) -> KvObject* {
       // The same class as kvPerfil2UFechado, with the last two roles exchanged: that kind passes
       // D3 - 2 * D1 and then 0, while this one passes 0 and gives D3 as the last argument.
       if (m.secao)
         return new KvCaixaDobrado(m.s, sec, m.D0, m.D1, m.D2, m.D2, 0.0, m.L, m.SA, m.VA, m.D3);
       return new KvCaixaDobrado(m.s, m.e, m.lado(), m.D0, m.D1, m.D2, m.D2, 0.0, m.x(), m.D3);
     }},
    {kvPerfilLLam,
     [](Maker& m) -> KvObject* {
       // One and two thirds of D1 are passed as positions, so D1 = 60 gives about 20 and 40. The
       // single-precision constants must stay, or new members would differ slightly from those
       // already stored.
       if (m.secao)
         return new KvCantLaminada(m.s, sec, m.D0, m.D1, m.D2, c3 * m.D1, c1 * m.D1, m.D2, m.SA,
                                   m.VA, m.L, m.D6, m.area);
       return new KvCantLaminada(m.s, m.e, m.lado(), m.D0, m.D1, m.D2, c3 * m.D1, c1 * m.D1, m.D2,
                                 m.x(), m.D6, m.area);
     }},
    {kvPerfil2LLam,
     [](Maker& m) -> KvObject* {
       // D0 fills both leg arguments and D1 is not read; the two-thirds value is taken from D0 as
       // well. The kvPerfilLLLam entry does the same with its own class.
       if (m.secao)
         return new KvCantTEELaminada(m.s, sec, m.D0, m.D0, m.D2, 0.0, c1 * m.D0, m.D2, m.D3, m.SA,
                                      m.VA, m.L, m.D6, m.area);
       return new KvCantTEELaminada(m.s, m.e, m.lado(), m.D0, m.D0, m.D2, 0.0, c1 * m.D0, m.D2,
                                    m.D3, m.x(), m.D6, m.area);
     }},
    {kvPerfilLLLam,
     [](Maker& m) -> KvObject* {
       if (m.secao)
         return new KvCantULaminada(m.s, sec, m.D0, m.D0, m.D2, 0.0, c1 * m.D0, m.D2, m.D3, m.SA,
                                    m.VA, m.L, m.D6, m.area);
       return new KvCantULaminada(m.s, m.e, m.lado(), m.D0, m.D0, m.D2, 0.0, c1 * m.D0, m.D2, m.D3,
                                  m.x(), m.D6, m.area);
     }},
    {kvPerfilVVLam,
     [](Maker& m) -> KvObject* {
       // The area comes before D6 here, the reverse of the two kinds above.
       if (m.secao)
         return new KvBNDuplaLaminada(m.s, sec, m.D0, m.D2, m.D3, m.D2, 0.0, m.SA, m.VA, m.L,
                                      m.area, m.D6);
       return new KvBNDuplaLaminada(m.s, m.e, m.lado(), m.D0, m.D2, m.D3, m.D2, 0.0, m.x(), m.area,
                                    m.D6);
     }},
    {kvPerfilBNLam,
     [](Maker& m) -> KvObject* {
       // The factor 0.33 of D0 is projected at 45 degrees and made negative: D0 = 100 gives about
       // -23.3.
       const double eixoX = std::cos(kPi / 4) * (-0.33 * m.D0);
       if (m.secao)
         return new KvBNLaminado(m.s, sec, m.D0, m.D2, eixoX, m.D2, m.SA, m.VA, m.L, m.D6, m.area);
       return new KvBNLaminado(m.s, m.e, m.lado(), m.D0, m.D2, eixoX, m.D2, m.x(), m.D6, m.area);
     }},
    {kvPerfilILam, [](Maker& m) { return iLaminado(m, KvILaminadoUSA::kRoundToes); }},
    {kvPerfilIAmericano, [](Maker& m) { return iLaminado(m, KvILaminadoUSA::kSlopedFlanges); }},
    {kvPerfilULam,
     [](Maker& m) -> KvObject* {
       // Only this channel kind asks the class for its offset; the two double-channel kinds below
       // compute 2 * D2 + D1 / 6 themselves.
       const double desloc = KvULaminado::calcDeslocF(m.D1, m.D2);
       if (m.secao)
         return new KvULaminado(m.s, sec, m.D0, m.D1, m.D2, desloc, m.D2, m.D2, m.D1 / 3, m.D2,
                                m.SA, m.VA, m.L, m.area, m.D6);
       return new KvULaminado(m.s, m.e, m.lado(), m.D0, m.D1, m.D2, desloc, m.D2, m.D2, m.D1 / 3,
                              m.D2, m.x(), m.area, m.D6);
     }},
    {kvPerfilUULam,
     [](Maker& m) -> KvObject* {
       // With D1 = 60 and D2 = 8 the offset is 16 + 10 = 26.
       const double desloc = 2 * m.D2 + m.D1 / 6;
       if (m.secao)
         return new KvUULaminado(m.s, sec, m.D0, m.D1, m.D2, m.D3 - 2 * m.D1, desloc, m.D2, m.D2,
                                 m.D2, m.SA, m.VA, m.L, m.area, m.D6);
       return new KvUULaminado(m.s, m.e, m.lado(), m.D0, m.D1, m.D2, m.D3 - 2 * m.D1, desloc, m.D2,
                               m.D2, m.D2, m.x(), m.area, m.D6);
     }},
    {kvPerfil2ULam,
     [](Maker& m) -> KvObject* {
       // The offset is the same as for kvPerfilUULam, but D3 goes in whole instead of less two D1.
       const double desloc = 2 * m.D2 + m.D1 / 6;
       if (m.secao)
         return new Kv2ULaminado(m.s, sec, m.D0, m.D1, m.D2, m.D3, desloc, m.D2, m.D2, 0.0, m.D2,
                                 m.SA, m.VA, m.L, m.area, m.D6);
       return new Kv2ULaminado(m.s, m.e, m.lado(), m.D0, m.D1, m.D2, m.D3, desloc, m.D2, m.D2, 0.0,
                               m.D2, m.x(), m.area, m.D6);
     }},
    {kvPerfilZ,
     [](Maker& m) -> KvObject* {
       if (m.secao)
         return new KvZDobrado(m.s, sec, m.D0, m.D1, m.D3, m.D2, m.D2, r90, r90, m.L, m.SA, m.VA,
                               0.0, 0.0);
       // The first of the three zeros stands where other side forms pass x(), so the angle rule
       // and turn of the kind do not reach this member. kvPerfilLCruz and kvPerfilLZ also pass a
       // zero angle in the side form.
       return new KvZDobrado(m.s, m.e, m.lado(), m.D0, m.D1, m.D3, m.D2, m.D2, r90, r90, 0.0, 0.0,
                             0.0);
     }},
    {kvPerfilLCaixa,
     [](Maker& m) -> KvObject* {
       if (m.secao)
         return new KvCantLaminadaCaixa(m.s, sec, m.D0, m.D1, m.D2, m.D2, m.SA, m.VA, m.L, m.D6,
                                        m.area);
       return new KvCantLaminadaCaixa(m.s, m.e, m.lado(), m.D0, m.D1, m.D2, m.D2, m.x(), m.D6,
                                      m.area);
     }},
    {kvPerfilLCruz,
     [](Maker& m) -> KvObject* {
       if (m.secao)
         return new KvCantCruzLaminada(m.s, sec, m.D0, m.D1, m.D2, m.D2, m.D3, m.D4, m.SA, m.VA,
                                       m.L, m.D6, m.area);
       return new KvCantCruzLaminada(m.s, m.e, m.lado(), m.D0, m.D1, m.D2, m.D2, m.D3, m.D4, 0.0,
                                     m.D6, m.area);
     }},
    {kvPerfilLZ,
     [](Maker& m) -> KvObject* {
       // The length goes before the two angles here, while the kvPerfilLCruz section form above
       // takes it after them.
       if (m.secao)
         return new KvCantZLaminada(m.s, sec, m.D0, m.D1, m.D2, m.D2, m.D3, m.D4, m.L, m.SA, m.VA,
                                    m.D6, m.area);
       return new KvCantZLaminada(m.s, m.e, m.lado(), m.D0, m.D1, m.D2, m.D2, m.D3, m.D4, 0.0, m.D6,
                                  m.area);
     }},
    {kvPerfilRedondo,
     [](Maker& m) -> KvObject* {
       // Neither form takes a section angle, so angleSecao and x() are not used. The length comes
       // before the view angle here and after it in the tube below.
       if (m.secao) return new KvBarraRedonda(m.s, sec, m.D0, m.L, m.VA);
       return new KvBarraRedonda(m.s, m.e, m.lado(), m.D0);
     }},
    {kvPerfilTubo,
     [](Maker& m) -> KvObject* {
       // The second diameter is D0 less two D1: D0 = 100 and D1 = 5 give 90.
       if (m.secao) return new KvTubo(m.s, sec, m.D0, m.D0 - 2 * m.D1, m.VA, m.L);
       return new KvTubo(m.s, m.e, m.lado(), m.D0, m.D0 - 2 * m.D1);
     }},
    {kvPerfilBox,
     [](Maker& m) -> KvObject* {
       if (m.secao) return new KvBox(m.s, sec, m.D0, m.D1, m.D2, m.D2, m.L, m.SA, m.VA);
       return new KvBox(m.s, m.e, m.lado(), m.D0, m.D1, m.D2, m.D2, m.x());
     }},
    {kvPerfilIAcominas,
     [](Maker& m) -> KvObject* {
       // The same class as iLaminado, through its longer constructor: D2 is doubled in the fourth
       // dimension, and the type moves to the end of the list.
       if (m.secao)
         return new KvILaminadoUSA(m.s, sec, m.D0, m.D1, m.D3, 2 * m.D2, 0.0, m.D2, 0.0, m.D2, m.SA,
                                   m.VA, m.L, m.area, m.D6, KvILaminadoUSA::kSharpToes);
       return new KvILaminadoUSA(m.s, m.e, m.lado(), m.D0, m.D1, m.D3, 2 * m.D2, 0.0, m.D2, 0.0,
                                 m.D2, m.x(), m.area, m.D6, KvILaminadoUSA::kSharpToes);
     }},
    {kvPerfilIPSA,
     [](Maker& m) -> KvObject* {
       // The dimensions are interleaved as D0, D3, D1, D4, D2, D5, and the view follows them
       // instead of coming right after the points. This is the only maker that reads D5.
       if (m.secao)
         return new KvISoldado(m.s, m.D0, m.D3, m.D1, m.D4, m.D2, m.D5, m.L, sec, m.SA, m.VA, 0.0);
       return new KvISoldado(m.s, m.e, m.D0, m.D3, m.D1, m.D4, m.D2, m.D5, m.lado(), m.x(), 0.0);
     }},
};

// A kind without an entry gives null, which the callers report as no member. A new kind therefore
// needs a table entry before it can be drawn.
KvObject* constroi(Maker& m) {
  for (const Fabricante& f : kFabricantes)
    if (f.tipo == m.b.tipoPerfil) return f.fabrica(m);
  return nullptr;
}

// Looks at D0 to D5 only. D6 is a mass, so a record that holds nothing but D6 still counts as
// empty. One value at or above the tolerance, of either sign, is enough to draw.
bool semDimensoes(const tagKV_GBARRA& b) {
  const double tol = AcGeContext::gTol.equalPoint();
  for (int i = 0; i < 6; ++i)
    if (std::fabs(b.dim[i]) >= tol) return false;
  return true;
}

// Relies on the enumerators from Superior to Direita being consecutive and all side views; a view
// inserted between them would count as one too.
bool vistaLateral(const KvObject* m) {
  const int v = m->Vista();
  return v >= KvObject::Superior && v <= KvObject::Direita;
}

}  // namespace

void DesenhaBarra(const tagKV_GBARRA* barra, KvObject*& member) {
  member = nullptr;
  if (barra == nullptr || semDimensoes(*barra)) return;
  // Works on a copy, so the caller's record keeps its position code, its point order and its z
  // values.
  tagKV_GBARRA b = *barra;
  // Code 6 is the section seen from behind. The makers know only the plain section, so it is built
  // as code 5 and its view is changed afterwards.
  const bool verso = b.posicao == 6;
  if (verso) b.posicao = 5;
  ads_point p1 = {b.startPoint.x, b.startPoint.y, b.startPoint.z};
  ads_point p2 = {b.endPoint.x, b.endPoint.y, b.endPoint.z};
  const double direcao = acutAngle(p1, p2);
  // Turns a bar that points left. From (10,0) to (0,0) the angle is pi and the ends are swapped;
  // at exactly 90 degrees they stay, and at 270 they are swapped, so vertical bars run upwards. In
  // the section form this also decides the insertion point, while angleVista keeps the record's
  // value.
  if (direcao > kPi / 2 && direcao <= 3 * kPi / 2) std::swap(b.startPoint, b.endPoint);
  b.startPoint.z = b.endPoint.z = 0.0;

  Maker maker(b);
  KvObject* m = constroi(maker);
  if (m == nullptr) return;
  // Kinds that share a class can still be told apart by this name; where the traits give none, the
  // member keeps what its constructor set.
  if (maker.t.nomeUsuario != nullptr) m->setUserName(maker.t.nomeUsuario);

  m->settipoBarra(b.tipoBarra);
  SetEntityData(m, b.entityData);
  if (verso) {
    m->setVista(KvObject::SecaoVerso);
    m->Gera_KvVector();
  }
  // Applies only to a Montante or Diagonal in a side view while TipoDesenho is 0. Vestir is a
  // percentage, so 90 is passed as 0.9.
  if (vistaLateral(m) && TipoDesenho == 0 &&
      (b.tipoBarra == KvObject::Montante || b.tipoBarra == KvObject::Diagonal))
    m->SetToProjeto(1, Vestir / 100.0);
  member = m;
}

Acad::ErrorStatus DesenhaBarra(const tagKV_GBARRA* barra, AcDbObjectId& id) {
  // The id is cleared first, so a caller that ignores the status still holds a null id and not an
  // earlier member's.
  id = AcDbObjectId();
  KvObject* m = nullptr;
  DesenhaBarra(barra, m);
  // A null record, one without dimensions and an unknown kind all end here with the same status.
  if (m == nullptr) return Acad::eInvalidInput;
  // Until append succeeds the member belongs to this function and must be deleted. Afterwards the
  // database owns it, and it may only be closed.
  if (!append(m, id)) {
    delete m;
    id = AcDbObjectId();
    return Acad::eNoDatabase;
  }
  m->close();
  return Acad::eOk;
}

// The flag has no effect. A new member is first built in memory, so when the record gives none,
// the old one has not been touched.
int DesenhaOuSubstituiBarra(const tagKV_GBARRA* barra, KvObject* old, int /*flag*/) {
  KvObject* novo = nullptr;
  DesenhaBarra(barra, novo);
  if (novo == nullptr) return 2;

  // The face shift makes sense only along a shared axis, so section views and members that are not
  // parallel to the old one skip it and keep the record's position.
  if (old != nullptr && vistaLateral(novo) && old->direction().isParallelTo(novo->direction())) {
    const double va = novo->angleVista();
    const AcGePoint3d p = novo->startPoint();
    AcGePoint3d e[4];
    novo->viewExtremePoints(e);
    double ymin = 0.0, ymax = 0.0;
    for (int i = 0; i < 4; ++i) {
      // Turning the corners back by the view angle about the start point lays the axis level, so
      // that y alone measures the distance across the bar.
      e[i].rotateBy(-va, AcGeVector3d::kZAxis, p);
      if (i == 0 || e[i].y < ymin) ymin = e[i].y;
      if (i == 0 || e[i].y > ymax) ymax = e[i].y;
    }
    // The shift brings the chosen face onto the axis. With p.y = 0, ymin = -50 and ymax = 30, face
    // -1 moves the member by +50 and face 1 by -30; face 0 leaves it in place.
    const double desvio = FaceInsercao == -1 ? p.y - ymin : FaceInsercao == 1 ? p.y - ymax : 0.0;
    AcGeVector3d v(0.0, desvio, 0.0);
    // The shift was measured with the axis level, so it is turned to the bar's real direction
    // before use.
    v.rotateBy(va, AcGeVector3d::kZAxis);
    novo->transformByNoEixo(AcGeMatrix3d::translation(v));
  }

  if (old == nullptr) {
    // A failed append returns 2, the same value as a record that builds no member, so the caller
    // cannot tell these two apart.
    if (!append(novo)) {
      delete novo;
      return 2;
    }
    novo->close();
    return 0;
  }

  // The old member keeps its links until the hand-over has worked: a failed hand-over leaves
  // it exactly as it was.
  AcArray<AcDbObjectId> ligados;
  // Read now because the hand-over consumes the old object; the list is needed again once the new
  // member has taken its place.
  old->RelativeObj(ligados);
  // A record that names no layer or linetype keeps the old member's: the new one is never
  // appended, so nothing else gives it the drawing's.
  if (novo->layerId().isNull()) novo->setLayer(old->layerId());
  if (novo->linetypeId().isNull()) novo->setLinetype(old->linetypeId());
  // The swap reports success as eObjectToBeDeleted, not eOk, so the usual test against eOk would
  // treat every good hand-over as a failure.
  const Acad::ErrorStatus es = old->handOverTo(novo, true, true);
  if (es != Acad::eObjectToBeDeleted) {
    // The new member never entered the database, so it is deleted here. The old one stays open,
    // and closing it remains the caller's task.
    delete novo;
    return es;
  }
  // The id now names the new member: the old one's links go through it.
  novo->setRelativeObj(&ligados);
  // Must follow setRelativeObj: the new member needs the old one's list before it can drop those
  // links.
  novo->UnLinkMeObj();
  // After the hand-over the old object is no longer in the database, so it is deleted and not
  // closed. The new member now holds the id and the open state, which the close below ends. The
  // caller must not touch its old pointer again.
  delete old;
  novo->close();
  return 0;
}
