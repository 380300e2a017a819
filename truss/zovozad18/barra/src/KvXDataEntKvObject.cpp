// The bar record derived from a member: each member class maps its own section numbers to the
// record's dimensions and its kind; the kind's rule maps its section angle to a position code.
#include <cmath>
#include <cwchar>
#include <initializer_list>
#include <utility>

#include "KV_MorIX/KvPerfilTipo.h"
#include "KvGelib18/KvGeSort.h"
#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/drawing/KvGeomUtils.h"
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
#include "ge/AcGeLine3d.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Exact mode suits angles that come out as the same double as the constant, such as kPi / 2; a
// slightly rotated section needs one of the tolerant modes. An unknown mode matches nothing.
bool igual(double a, double b, int modo) {
  switch (modo) {
    case kvAnguloExato:
      return a == b;
    case kvAnguloTolerante:
      return AngleIsEqual(a, b) != 0;
    case kvAnguloCentesimo:
      return DoubleIsEqual(a, b, 0.01);
  }
  return false;
}

// The position of the first rule whose angle matches, else the last answer.
int regra(double a, int modo, std::initializer_list<std::pair<double, int>> regras, int senao) {
  for (const auto& [angulo, posicao] : regras)
    if (igual(a, angulo, modo)) return posicao;
  return senao;
}

// Exchanges two codes and passes others through: troca(2, 2, 4) gives 4, troca(4, 2, 4) gives 2
// and troca(3, 2, 4) stays 3.
int troca(int posicao, int a, int b) {
  if (posicao == a) return b;
  if (posicao == b) return a;
  return posicao;
}

// C and T are deduced separately because a getter inherited from a base class has a member pointer
// of the base type. The status is not examined, so a getter that sets nothing yields 0.0.
template <class C, class T>
double num(const C* m, Acad::ErrorStatus (T::*get)(double&) const) {
  double v = 0.0;
  (m->*get)(v);
  return v;
}

// Gives the starting position code, which posicaoDaRegra may replace. The column is 0 for an angle
// of zero, 1 for a quarter turn, 2 for three quarters and 3 for everything else, half a turn
// included. Inferior at kPi / 2 reads row 1, column 1 and gives 1. The comparisons are exact, so
// an angle slightly off a quarter turn also lands in column 3.
int codigoGeral(int vista, double a) {
  int coluna = 3;
  if (a == 0.0)
    coluna = 0;
  else if (a == kPi / 2)
    coluna = 1;
  else if (a == 3 * kPi / 2)
    coluna = 2;
  static const int tabela[][4] = {{4, 3, 2, 1}, {2, 1, 4, 3}, {3, 4, 1, 2}, {1, 2, 3, 4}};
  switch (vista) {
    case KvObject::Secao:
      return 5;
    case KvObject::SecaoVerso:
      return 6;
    case KvObject::Superior:
      return tabela[0][coluna];
    case KvObject::Inferior:
      return tabela[1][coluna];
    case KvObject::Direita:
      return tabela[2][coluna];
    default:
      return tabela[3][coluna];
  }
}

// Which face of the member lies on its axis line, in a side view.
void detectaFaceReferencia(const KvObject* m, int vista, bool invertido) {
  // Leaves FaceInsercao alone outside the side views. The range test relies on the side views
  // having consecutive values from Superior to Direita.
  if (vista < KvObject::Superior || vista > KvObject::Direita) return;
  AcGePoint3d e[4];
  m->viewExtremePoints(e);
  const AcGePoint3d& s = m->startPoint();
  const AcGePoint3d& f = m->endPoint();
  auto sobre = [&](const AcGePoint3d& a, const AcGePoint3d& b) {
    // Two equal points define no line, so that pair is discarded before AcGeLine3d is built. The
    // line is unbounded, so the member's ends may lie beyond the extreme points and still count as
    // on it.
    if (a.isEqualTo(b)) return false;
    const AcGeLine3d linha(a, b);
    return linha.isOn(s) && linha.isOn(f);
  };
  int face = 0;
  if (sobre(e[0], e[2]))
    face = 1;
  else if (sobre(e[1], e[3]))
    face = -1;
  // For a member drawn from right to left the two faces change places: an axis on the e[1] to e[3]
  // side gives -1, which becomes 1. Zero stays zero.
  FaceInsercao = invertido ? -face : face;
}

// The angle rule of the Z and cross angle pairs.
int regraParZ(int vista, double angulo) {
  double a = angulo;
  if (vista == KvObject::Superior)
    a += kPi / 2;
  else if (vista == KvObject::Inferior)
    a += 3 * kPi / 2;
  else if (vista == KvObject::Direita)
    a += kPi;
  return regra(a, kvAnguloTolerante, {{0.0, 1}, {kPi / 2, 4}, {kPi, 3}}, 2);
}

// The kind of the member's class in that variant (the user name tells the welded series).
int tipoDe(const KvObject* m, int variante) {
  return KvPerfilTipoDaClasse(m->isA()->name(), variante, m->userName());
}

// Each member class's section numbers as the record's dimensions; the answer is the kind.
using Leitor = int (*)(KvObject* m, double a, double* d);
struct LeitorDeClasse {
  // Holds the desc function rather than its result, so the class is asked for at lookup and the
  // static table does not depend on the classes being registered when it is initialised.
  AcRxClass* (*classe)();
  Leitor leitor;
};

// Searched from top to bottom by exact class. A new member class needs an entry here, otherwise
// GetXDataEntKvObject answers 0 for it.
const LeitorDeClasse kLeitores[] = {
    {KvUDobrado::desc,
     [](KvObject* m, double, double* d) {
       auto* p = static_cast<KvUDobrado*>(m);
       d[0] = num(p, &KvUDobrado::altura), d[1] = num(p, &KvUDobrado::mesa1);
       d[2] = num(p, &KvUDobrado::espessura), d[3] = num(p, &KvUDobrado::enrig);
       // A stiffener other than zero selects variant 1, so the same class yields two kinds.
       return tipoDe(m, d[3] != 0.0 ? 1 : 0);
     }},
    {KvCaixaDobrado::desc,
     [](KvObject* m, double, double* d) {
       auto* p = static_cast<KvCaixaDobrado*>(m);
       d[0] = num(p, &KvCaixaDobrado::altura), d[1] = num(p, &KvCaixaDobrado::mesa);
       d[2] = num(p, &KvCaixaDobrado::espessura);
       const double enrig = num(p, &KvCaixaDobrado::enrig);
       // d[3] has two meanings, told apart by the variant: the stiffener when there is one,
       // otherwise the overall width. With a flange of 50 and a gap of 10, that width is 2 * 50 +
       // 10 = 110.
       d[3] = enrig != 0.0 ? enrig : 2 * d[1] + num(p, &KvCaixaDobrado::gap);
       return tipoDe(m, enrig != 0.0 ? 1 : 0);
     }},
    {KvIDobrado::desc,
     [](KvObject* m, double, double* d) {
       auto* p = static_cast<KvIDobrado*>(m);
       d[0] = num(p, &KvIDobrado::altura), d[1] = num(p, &KvIDobrado::mesa1);
       d[2] = num(p, &KvIDobrado::espessura), d[3] = num(p, &KvIDobrado::gap);
       const double enrig = num(p, &KvIDobrado::enrig);
       // The sign of the stiffener goes into the variant and its size into d[4]. A value of -15
       // gives d[4] = 15 and variant 2, while 15 gives the same size and variant 1.
       d[4] = enrig < 0 ? -enrig : enrig;
       return tipoDe(m, enrig > 0 ? 1 : enrig < 0 ? 2 : 0);
     }},
    {KvCantoneiraDobrada::desc,
     [](KvObject* m, double a, double* d) {
       auto* p = static_cast<KvCantoneiraDobrada*>(m);
       d[0] = num(p, &KvCantoneiraDobrada::aba1), d[1] = num(p, &KvCantoneiraDobrada::aba2);
       d[2] = num(p, &KvCantoneiraDobrada::espessura);
       // Here the angle affects the kind as well as the position: a section at an exact multiple
       // of a quarter turn is variant 0, any other rotation is variant 1.
       const bool reto = a == 0.0 || a == kPi / 2 || a == kPi || a == 3 * kPi / 2;
       return tipoDe(m, reto ? 0 : 1);
     }},
    {KvCantTDobrada::desc,
     [](KvObject* m, double, double* d) {
       auto* p = static_cast<KvCantTDobrada*>(m);
       d[0] = num(p, &KvCantTDobrada::aba1), d[1] = num(p, &KvCantTDobrada::aba2);
       d[2] = num(p, &KvCantTDobrada::espessura), d[3] = num(p, &KvCantTDobrada::gap);
       return tipoDe(m, 0);
     }},
    {KvCantUDobrada::desc,
     [](KvObject* m, double, double* d) {
       auto* p = static_cast<KvCantUDobrada*>(m);
       d[0] = num(p, &KvCantUDobrada::aba1), d[1] = num(p, &KvCantUDobrada::aba2);
       d[2] = num(p, &KvCantUDobrada::espessura);
       // Uses d[1], so it must come after that assignment. Legs of 50 with a gap of 8 are recorded
       // as 108, the overall width, unlike KvCantTDobrada, which records the bare gap.
       d[3] = 2 * d[1] + num(p, &KvCantUDobrada::gap);
       return tipoDe(m, 0);
     }},
    {KvXDobrado::desc,
     [](KvObject* m, double, double* d) {
       auto* p = static_cast<KvXDobrado*>(m);
       d[0] = num(p, &KvXDobrado::aba1), d[1] = num(p, &KvXDobrado::aba2);
       d[2] = num(p, &KvXDobrado::espessura), d[3] = num(p, &KvXDobrado::gap);
       return tipoDe(m, 0);
     }},
    {KvCartola::desc,
     [](KvObject* m, double, double* d) {
       auto* p = static_cast<KvCartola*>(m);
       d[0] = num(p, &KvCartola::altura), d[1] = num(p, &KvCartola::mesa);
       d[2] = num(p, &KvCartola::espessura), d[3] = num(p, &KvCartola::enrig);
       return tipoDe(m, 0);
     }},
    {KvISoldado::desc,
     [](KvObject* m, double, double* d) {
       auto* p = static_cast<KvISoldado*>(m);
       const double mesa1 = num(p, &KvISoldado::mesa1), mesa2 = num(p, &KvISoldado::mesa2);
       const double tf1 = num(p, &KvISoldado::tf1), tf2 = num(p, &KvISoldado::tf2);
       const double tw = num(p, &KvISoldado::tw);
       d[0] = num(p, &KvISoldado::altura);
       // Flanges that differ by more than the 0.01 tolerance make the section asymmetric, and the
       // layout of d changes: the second flange goes first and the web thickness moves from d[3]
       // to d[5]. Flanges of 200 x 9.5 and 150 x 8 with a web of 6.3 give d[1] to d[5] = 150, 8,
       // 200, 9.5, 6.3.
       if (!DoubleIsEqual(mesa1, mesa2, 0.01) || !DoubleIsEqual(tf1, tf2, 0.01)) {
         d[1] = mesa2, d[2] = tf2, d[3] = mesa1, d[4] = tf1, d[5] = tw;
         return tipoDe(m, 1);
       }
       d[1] = mesa1, d[2] = num(p, &KvISoldado::tf), d[3] = tw;
       const int tipo = tipoDe(m, 0);
       // A welded series keeps its catalogue's mass per metre.
       if (tipo != kvPerfilI) d[6] = num(p, &KvISoldado::KgMetro);
       return tipo;
     }},
    {KvCantLaminada::desc,
     [](KvObject* m, double, double* d) {
       auto* p = static_cast<KvCantLaminada*>(m);
       d[0] = num(p, &KvCantLaminada::Altura), d[1] = num(p, &KvCantLaminada::Largura);
       d[2] = num(p, &KvCantLaminada::Espessura), d[6] = num(p, &KvCantLaminada::KgMetro);
       return tipoDe(m, 0);
     }},
    {KvILaminadoUSA::desc,
     [](KvObject* m, double, double* d) {
       auto* p = static_cast<KvILaminadoUSA*>(m);
       d[0] = num(p, &KvILaminadoUSA::Altura), d[1] = num(p, &KvILaminadoUSA::Largura);
       d[2] = num(p, &KvILaminadoUSA::EspMedia), d[3] = num(p, &KvILaminadoUSA::Espessura);
       d[6] = num(p, &KvILaminadoUSA::KgMetro);
       // The starting value stands if the getter does not set it. The enumeration's number is
       // passed on directly as the variant, so its values have to agree with the table behind
       // KvPerfilTipoDaClasse.
       KvILaminadoUSA::ISolType tipo = KvILaminadoUSA::kRoundToes;
       p->tipo(tipo);
       return tipoDe(m, tipo);
     }},
    {KvCantTEELaminada::desc,
     [](KvObject* m, double, double* d) {
       auto* p = static_cast<KvCantTEELaminada*>(m);
       d[0] = num(p, &KvCantTEELaminada::Altura), d[1] = num(p, &KvCantTEELaminada::Largura);
       d[2] = num(p, &KvCantTEELaminada::Espessura);
       d[3] = num(p, &KvCantTEELaminada::Afastamento);
       d[6] = num(p, &KvCantTEELaminada::KgMetro);
       return tipoDe(m, 0);
     }},
    {KvCantULaminada::desc,
     [](KvObject* m, double, double* d) {
       auto* p = static_cast<KvCantULaminada*>(m);
       d[0] = num(p, &KvCantULaminada::Altura), d[1] = num(p, &KvCantULaminada::Largura);
       d[2] = num(p, &KvCantULaminada::Espessura);
       // Records the overall width of the pair instead of the gap, so whoever needs the gap must
       // subtract 2 * d[1].
       d[3] = 2 * d[1] + num(p, &KvCantULaminada::Afastamento);
       d[6] = num(p, &KvCantULaminada::KgMetro);
       return tipoDe(m, 0);
     }},
    {KvBNLaminado::desc,
     [](KvObject* m, double, double* d) {
       auto* p = static_cast<KvBNLaminado*>(m);
       // One leg size fills both dimensions, since this class has equal legs.
       d[0] = d[1] = num(p, &KvBNLaminado::Aba);
       d[2] = num(p, &KvBNLaminado::Espessura), d[6] = num(p, &KvBNLaminado::KgMetro);
       return tipoDe(m, 0);
     }},
    {KvBNDuplaLaminada::desc,
     [](KvObject* m, double, double* d) {
       auto* p = static_cast<KvBNDuplaLaminada*>(m);
       d[0] = d[1] = num(p, &KvBNDuplaLaminada::Aba);
       d[2] = num(p, &KvBNDuplaLaminada::Espessura);
       d[3] = num(p, &KvBNDuplaLaminada::Afastamento);
       d[6] = num(p, &KvBNDuplaLaminada::KgMetro);
       return tipoDe(m, 0);
     }},
    {KvUULaminado::desc,
     [](KvObject* m, double, double* d) {
       auto* p = static_cast<KvUULaminado*>(m);
       d[0] = num(p, &KvUULaminado::Altura), d[1] = num(p, &KvUULaminado::Largura);
       d[2] = num(p, &KvUULaminado::Espessura);
       d[3] = 2 * d[1] + num(p, &KvUULaminado::Afastamento);
       d[6] = num(p, &KvUULaminado::KgMetro);
       return tipoDe(m, 0);
     }},
    {Kv2ULaminado::desc,
     [](KvObject* m, double, double* d) {
       auto* p = static_cast<Kv2ULaminado*>(m);
       d[0] = num(p, &Kv2ULaminado::Altura), d[1] = num(p, &Kv2ULaminado::Largura);
       // Keeps the bare gap in d[3], whereas KvUULaminado stores the overall width there; the kind
       // tells a reader of the record which one it has.
       d[2] = num(p, &Kv2ULaminado::Espessura), d[3] = num(p, &Kv2ULaminado::Afastamento);
       d[6] = num(p, &Kv2ULaminado::KgMetro);
       return tipoDe(m, 0);
     }},
    {KvCantLaminadaCaixa::desc,
     [](KvObject* m, double, double* d) {
       auto* p = static_cast<KvCantLaminadaCaixa*>(m);
       d[0] = num(p, &KvCantLaminadaCaixa::Altura), d[1] = num(p, &KvCantLaminadaCaixa::Largura);
       d[2] = num(p, &KvCantLaminadaCaixa::Espessura);
       d[6] = num(p, &KvCantLaminadaCaixa::KgMetro);
       return tipoDe(m, 0);
     }},
    {KvULaminado::desc,
     [](KvObject* m, double, double* d) {
       auto* p = static_cast<KvULaminado*>(m);
       d[0] = num(p, &KvULaminado::Altura), d[1] = num(p, &KvULaminado::Largura);
       d[2] = num(p, &KvULaminado::Espessura), d[6] = num(p, &KvULaminado::KgMetro);
       return tipoDe(m, 0);
     }},
    {KvCantZLaminada::desc,
     [](KvObject* m, double, double* d) {
       auto* p = static_cast<KvCantZLaminada*>(m);
       d[0] = num(p, &KvCantZLaminada::Altura), d[1] = num(p, &KvCantZLaminada::Largura);
       d[2] = num(p, &KvCantZLaminada::Espessura);
       // Horizontally the overall width is stored, but vertically the bare gap goes to d[4].
       // KvCantCruzLaminada, by contrast, stores both gaps bare.
       d[3] = 2 * d[1] + num(p, &KvCantZLaminada::AfastamentoH);
       d[4] = num(p, &KvCantZLaminada::AfastamentoV), d[6] = num(p, &KvCantZLaminada::KgMetro);
       return tipoDe(m, 0);
     }},
    {KvCantCruzLaminada::desc,
     [](KvObject* m, double, double* d) {
       auto* p = static_cast<KvCantCruzLaminada*>(m);
       d[0] = num(p, &KvCantCruzLaminada::Altura), d[1] = num(p, &KvCantCruzLaminada::Largura);
       d[2] = num(p, &KvCantCruzLaminada::Espessura);
       d[3] = num(p, &KvCantCruzLaminada::AfastamentoHor);
       d[4] = num(p, &KvCantCruzLaminada::AfastamentoVer);
       d[6] = num(p, &KvCantCruzLaminada::KgMetro);
       return tipoDe(m, 0);
     }},
    {KvZDobrado::desc,
     [](KvObject* m, double, double* d) {
       auto* p = static_cast<KvZDobrado*>(m);
       d[0] = num(p, &KvZDobrado::altura), d[1] = num(p, &KvZDobrado::mesa1);
       // d[3] is the second flange here, not a stiffener as in KvUDobrado.
       d[2] = num(p, &KvZDobrado::espessura), d[3] = num(p, &KvZDobrado::mesa2);
       return tipoDe(m, 0);
     }},
    {KvBarraRedonda::desc,
     [](KvObject* m, double, double* d) {
       d[0] = num(static_cast<KvBarraRedonda*>(m), &KvBarraRedonda::diametro);
       return tipoDe(m, 0);
     }},
    {KvTubo::desc,
     [](KvObject* m, double, double* d) {
       auto* p = static_cast<KvTubo*>(m);
       d[0] = num(p, &KvTubo::Diametro);
       // The wall thickness follows from the two diameters: 60 outside and 52 inside give (60 -
       // 52) / 2 = 4.
       d[1] = (d[0] - num(p, &KvTubo::DiametroInt)) / 2;
       d[6] = num(p, &KvTubo::KgMetro);
       return tipoDe(m, 0);
     }},
    {KvBox::desc,
     [](KvObject* m, double, double* d) {
       auto* p = static_cast<KvBox*>(m);
       d[0] = num(p, &KvBox::altura), d[1] = num(p, &KvBox::largura);
       d[2] = num(p, &KvBox::espessura);
       return tipoDe(m, 0);
     }},
};

// Table angles are counted in eighths of a turn, so an entry of 2 means kPi / 2. Multiplying
// before dividing by 4 gives for 6 the very same double as 3 * kPi / 2, which the exact mode
// depends on. The first match wins, and senao answers when there is none.
int regraDeAngulos(double a, int comparacao, const KvPerfilAngulos& r) {
  for (int i = 0; i < r.quantos; ++i)
    if (igual(a, r.angulos[i][0] * kPi / 4, comparacao)) return r.angulos[i][1];
  return r.senao;
}

// The position code by the kind's rule, from the code of the view and the angle.
int posicaoDaRegra(const KvPerfilRegraLeitura& r, int pos, int vista, double a, double bruto,
                   bool invertido) {
  const bool lateral = vista >= KvObject::Superior && vista <= KvObject::Direita;
  // The special rules return at once, so neither the angle tables nor the exchange for inverted
  // members applies to them.
  switch (r.especial) {
    case kvRegraParZ:
      return regraParZ(vista, a);
    case kvRegraParZForaDaSecao:
      return vista != KvObject::Secao ? regraParZ(vista, a) : pos;
    case kvRegraPorVista: {
      // Indexed directly by the view, so the side views must have values no greater than 4. The
      // test on lateral keeps other views from reaching the table.
      static const int porVista[] = {0, 4, 2, 1, 3};
      return lateral ? porVista[vista] : pos;
    }
    default:
      break;
  }
  // Some kinds compare the section angle as the member stores it, others the one that went through
  // GetAngle.
  const double angulo = r.anguloBruto ? bruto : a;
  // The tables replace the general code in these two views alone, and just when the kind supplies
  // entries. In other cases pos keeps the value from codigoGeral.
  if (vista == KvObject::Superior && r.superior.quantos > 0)
    pos = regraDeAngulos(angulo, r.comparacao, r.superior);
  else if (vista == KvObject::Esquerda && r.esquerda.quantos > 0)
    pos = regraDeAngulos(angulo, r.comparacao, r.esquerda);
  if (invertido && r.troca == kvTroca24) pos = troca(pos, 2, 4);
  // The two pairs share no code, so the inner exchange cannot be undone by the outer one: 1
  // becomes 2 and stays 2, and 3 becomes 4.
  if (invertido && r.troca == kvTrocaLados) pos = troca(troca(pos, 1, 2), 3, 4);
  return pos;
}

}  // namespace

// Fills the record from an open member and returns 1, or 0 for a null argument or a class without
// a reader. In the latter case the points, angles, length and entity data are already written and
// the dimensions are zero, but tipoPerfil and posicao keep their earlier values.
int GetXDataEntKvObject(KvObject* m, tagKV_GBARRA* barra) {
  if (m == nullptr || barra == nullptr) return 0;
  tagKV_GBARRA& b = *barra;
  b.tipoBarra = m->tipoBarra();
  const int vista = m->Vista();
  b.angleSecao = m->angleSecao();
  b.angleVista = m->angleVista();
  b.startPoint = m->startPoint();
  b.endPoint = m->endPoint();
  m->Comprimento(b.comprimento);
  for (double& d : b.dim) d = 0.0;
  const double a = GetAngle(b.angleSecao);
  // Taken from the member's own end point, so it has to be computed before the section views
  // replace that point below.
  const bool invertido = b.endPoint.x < b.startPoint.x;

  detectaFaceReferencia(m, vista, invertido);
  GetEntityData(m, b.entityData);

  int pos = codigoGeral(vista, a);
  if (vista == KvObject::Secao || vista == KvObject::SecaoVerso)
    b.endPoint = AcGePoint3d(b.startPoint.x + b.comprimento, b.startPoint.y, b.startPoint.z);
  const AcRxClass* c = m->isA();
  for (const LeitorDeClasse& l : kLeitores) {
    // Compares the exact class, so an object of a class derived from a listed one does not match.
    // This is what makes the readers' casts valid.
    if (c != l.classe()) continue;
    b.tipoPerfil = l.leitor(m, a, b.dim);
    const KvPerfilTraits& t = GetPerfilTraits(b.tipoPerfil);
    // Has to follow the reader, because the rule belongs to the kind the reader has just found.
    // Both the normalised and the raw angle are passed, and the rule chooses between them.
    b.posicao = posicaoDaRegra(t.regraLeitura, pos, vista, a, b.angleSecao, invertido);
    return 1;
  }
  return 0;
}

// GetXDataBarra comes through here for members. The object is closed after the record has been
// filled, since the pointer is valid only while it is open. An entity of another kind, or one that
// does not open, gives 0 with the record untouched.
int GetXDataEntKvObject(AcDbObjectId id, tagKV_GBARRA* barra) {
  AcDbEntity* e = nullptr;
  if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) return 0;
  int rc = 0;
  if (e->isKindOf(KvObject::desc())) rc = GetXDataEntKvObject(static_cast<KvObject*>(e), barra);
  e->close();
  return rc;
}
