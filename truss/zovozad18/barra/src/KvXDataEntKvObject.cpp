// The bar record derived from a member: each member class maps its own section numbers to the
// record's dimensions and its section angle to a position code.
#include <cmath>
#include <cwchar>
#include <initializer_list>
#include <utility>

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
#include "barra/KvXDataBarra.h"
#include "ge/AcGeLine3d.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

enum class Compara { Exata, Tolerante, Centesimo };

bool igual(double a, double b, Compara modo) {
  switch (modo) {
    case Compara::Exata:
      return a == b;
    case Compara::Tolerante:
      return AngleIsEqual(a, b) != 0;
    case Compara::Centesimo:
      return DoubleIsEqual(a, b, 0.01);
  }
  return false;
}

// The position of the first rule whose angle matches, else the last answer.
int regra(double a, Compara modo, std::initializer_list<std::pair<double, int>> regras, int senao) {
  for (const auto& [angulo, posicao] : regras)
    if (igual(a, angulo, modo)) return posicao;
  return senao;
}

int troca(int posicao, int a, int b) {
  if (posicao == a) return b;
  if (posicao == b) return a;
  return posicao;
}

template <class C, class T>
double num(const C* m, Acad::ErrorStatus (T::*get)(double&) const) {
  double v = 0.0;
  (m->*get)(v);
  return v;
}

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
  if (vista < KvObject::Superior || vista > KvObject::Direita) return;
  AcGePoint3d e[4];
  m->viewExtremePoints(e);
  const AcGePoint3d& s = m->startPoint();
  const AcGePoint3d& f = m->endPoint();
  auto sobre = [&](const AcGePoint3d& a, const AcGePoint3d& b) {
    if (a.isEqualTo(b)) return false;
    const AcGeLine3d linha(a, b);
    return linha.isOn(s) && linha.isOn(f);
  };
  int face = 0;
  if (sobre(e[0], e[2]))
    face = 1;
  else if (sobre(e[1], e[3]))
    face = -1;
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
  return regra(a, Compara::Tolerante, {{0.0, 1}, {kPi / 2, 4}, {kPi, 3}}, 2);
}

}  // namespace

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
  const bool invertido = b.endPoint.x < b.startPoint.x;

  detectaFaceReferencia(m, vista, invertido);
  GetEntityData(m, b.entityData);

  int pos = codigoGeral(vista, a);
  if (vista == KvObject::Secao || vista == KvObject::SecaoVerso)
    b.endPoint = AcGePoint3d(b.startPoint.x + b.comprimento, b.startPoint.y, b.startPoint.z);
  const bool esq = vista == KvObject::Esquerda;
  double* d = b.dim;
  const AcRxClass* c = m->isA();
  const auto E = Compara::Exata;
  const auto T = Compara::Tolerante;

  if (c == KvUDobrado::desc()) {
    auto* p = static_cast<KvUDobrado*>(m);
    d[0] = num(p, &KvUDobrado::altura), d[1] = num(p, &KvUDobrado::mesa1);
    d[2] = num(p, &KvUDobrado::espessura), d[3] = num(p, &KvUDobrado::enrig);
    b.tipoPerfil = d[3] != 0.0 ? 9 : 1;
    if (esq) pos = regra(a, E, {{0.0, 1}, {kPi / 2, 4}, {kPi, 3}}, 2);
    if (invertido) pos = troca(pos, 2, 4);
  } else if (c == KvCaixaDobrado::desc()) {
    auto* p = static_cast<KvCaixaDobrado*>(m);
    d[0] = num(p, &KvCaixaDobrado::altura), d[1] = num(p, &KvCaixaDobrado::mesa);
    d[2] = num(p, &KvCaixaDobrado::espessura);
    const double enrig = num(p, &KvCaixaDobrado::enrig);
    b.tipoPerfil = enrig != 0.0 ? 11 : 2;
    d[3] = enrig != 0.0 ? enrig : 2 * d[1] + num(p, &KvCaixaDobrado::gap);
    if (esq) pos = regra(a, E, {{0.0, 1}, {kPi / 2, 2}, {kPi, 3}}, 4);
  } else if (c == KvIDobrado::desc()) {
    auto* p = static_cast<KvIDobrado*>(m);
    d[0] = num(p, &KvIDobrado::altura), d[1] = num(p, &KvIDobrado::mesa1);
    d[2] = num(p, &KvIDobrado::espessura), d[3] = num(p, &KvIDobrado::gap);
    const double enrig = num(p, &KvIDobrado::enrig);
    b.tipoPerfil = enrig > 0 ? 32 : enrig < 0 ? 35 : 3;
    d[4] = enrig < 0 ? -enrig : enrig;
    if (esq) pos = regra(a, E, {{0.0, 1}, {kPi / 2, 2}, {kPi, 3}}, 4);
  } else if (c == KvCantoneiraDobrada::desc()) {
    auto* p = static_cast<KvCantoneiraDobrada*>(m);
    d[0] = num(p, &KvCantoneiraDobrada::aba1), d[1] = num(p, &KvCantoneiraDobrada::aba2);
    d[2] = num(p, &KvCantoneiraDobrada::espessura);
    const bool reto = a == 0.0 || a == kPi / 2 || a == kPi || a == 3 * kPi / 2;
    b.tipoPerfil = reto ? 4 : 16;
    if (esq)
      pos = regra(a, E,
                  {{0.0, 1},
                   {kPi / 2, 2},
                   {3 * kPi / 2, 3},
                   {kPi, 4},
                   {kPi / 4, 1},
                   {7 * kPi / 4, 2},
                   {5 * kPi / 4, 3}},
                  4);
    if (invertido && b.tipoPerfil == 4) pos = troca(troca(pos, 1, 2), 3, 4);
  } else if (c == KvCantTDobrada::desc() || c == KvCantUDobrada::desc()) {
    const bool u = c == KvCantUDobrada::desc();
    if (u) {
      auto* p = static_cast<KvCantUDobrada*>(m);
      d[0] = num(p, &KvCantUDobrada::aba1), d[1] = num(p, &KvCantUDobrada::aba2);
      d[2] = num(p, &KvCantUDobrada::espessura);
      d[3] = 2 * d[1] + num(p, &KvCantUDobrada::gap);
    } else {
      auto* p = static_cast<KvCantTDobrada*>(m);
      d[0] = num(p, &KvCantTDobrada::aba1), d[1] = num(p, &KvCantTDobrada::aba2);
      d[2] = num(p, &KvCantTDobrada::espessura), d[3] = num(p, &KvCantTDobrada::gap);
    }
    b.tipoPerfil = u ? 6 : 5;
    if (esq) pos = regra(a, E, {{0.0, 1}, {3 * kPi / 2, 2}, {kPi, 3}}, 4);
  } else if (c == KvXDobrado::desc()) {
    auto* p = static_cast<KvXDobrado*>(m);
    d[0] = num(p, &KvXDobrado::aba1), d[1] = num(p, &KvXDobrado::aba2);
    d[2] = num(p, &KvXDobrado::espessura), d[3] = num(p, &KvXDobrado::gap);
    b.tipoPerfil = 7;
    if (esq) pos = regra(a, E, {{0.0, 1}, {kPi / 2, 2}, {kPi, 3}}, 4);
  } else if (c == KvCartola::desc()) {
    auto* p = static_cast<KvCartola*>(m);
    d[0] = num(p, &KvCartola::altura), d[1] = num(p, &KvCartola::mesa);
    d[2] = num(p, &KvCartola::espessura), d[3] = num(p, &KvCartola::enrig);
    b.tipoPerfil = 8;
    if (esq) pos = regra(a, E, {{0.0, 1}, {3 * kPi / 2, 2}, {kPi, 3}}, 4);
  } else if (c == KvISoldado::desc()) {
    auto* p = static_cast<KvISoldado*>(m);
    const double mesa1 = num(p, &KvISoldado::mesa1), mesa2 = num(p, &KvISoldado::mesa2);
    const double tf1 = num(p, &KvISoldado::tf1), tf2 = num(p, &KvISoldado::tf2);
    const double tw = num(p, &KvISoldado::tw);
    d[0] = num(p, &KvISoldado::altura);
    if (DoubleIsEqual(mesa1, mesa2, 0.01) && DoubleIsEqual(tf1, tf2, 0.01)) {
      const wchar_t* nome = p->userName() != nullptr ? p->userName() : L"";
      b.tipoPerfil = std::wcscmp(nome, L"VS") == 0    ? 18
                     : std::wcscmp(nome, L"CVS") == 0 ? 19
                     : std::wcscmp(nome, L"CS") == 0  ? 20
                                                      : 10;
      d[1] = mesa1, d[2] = num(p, &KvISoldado::tf), d[3] = tw;
      if (b.tipoPerfil != 10) d[6] = num(p, &KvISoldado::KgMetro);
    } else {
      b.tipoPerfil = 34;
      d[1] = mesa2, d[2] = tf2, d[3] = mesa1, d[4] = tf1, d[5] = tw;
    }
    const double raw = b.angleSecao;
    if (vista == KvObject::Superior)
      pos = regra(raw, E, {{0.0, 2}, {kPi / 2, 3}, {kPi, 4}}, 1);
    else if (esq)
      pos = regra(raw, E, {{0.0, 1}, {kPi / 2, 2}, {kPi, 3}}, 4);
  } else if (c == KvCantLaminada::desc()) {
    auto* p = static_cast<KvCantLaminada*>(m);
    d[0] = num(p, &KvCantLaminada::Altura), d[1] = num(p, &KvCantLaminada::Largura);
    d[2] = num(p, &KvCantLaminada::Espessura), d[6] = num(p, &KvCantLaminada::KgMetro);
    b.tipoPerfil = 12;
    if (invertido) pos = troca(troca(pos, 1, 2), 3, 4);
  } else if (c == KvILaminadoUSA::desc()) {
    auto* p = static_cast<KvILaminadoUSA*>(m);
    d[0] = num(p, &KvILaminadoUSA::Altura), d[1] = num(p, &KvILaminadoUSA::Largura);
    d[2] = num(p, &KvILaminadoUSA::EspMedia), d[3] = num(p, &KvILaminadoUSA::Espessura);
    d[6] = num(p, &KvILaminadoUSA::KgMetro);
    KvILaminadoUSA::ISolType tipo = KvILaminadoUSA::kRoundToes;
    p->tipo(tipo);
    b.tipoPerfil = tipo == 1 ? 33 : tipo == 2 ? 36 : 21;
    if (esq) pos = regra(a, T, {{0.0, 1}, {kPi / 2, 2}, {kPi, 3}}, 4);
  } else if (c == KvCantTEELaminada::desc()) {
    auto* p = static_cast<KvCantTEELaminada*>(m);
    d[0] = num(p, &KvCantTEELaminada::Altura), d[1] = num(p, &KvCantTEELaminada::Largura);
    d[2] = num(p, &KvCantTEELaminada::Espessura);
    d[3] = num(p, &KvCantTEELaminada::Afastamento);
    d[6] = num(p, &KvCantTEELaminada::KgMetro);
    b.tipoPerfil = 13;
    if (esq) pos = regra(a, T, {{0.0, 1}, {3 * kPi / 2, 2}, {kPi, 3}}, 4);
  } else if (c == KvCantULaminada::desc()) {
    auto* p = static_cast<KvCantULaminada*>(m);
    d[0] = num(p, &KvCantULaminada::Altura), d[1] = num(p, &KvCantULaminada::Largura);
    d[2] = num(p, &KvCantULaminada::Espessura);
    d[3] = 2 * d[1] + num(p, &KvCantULaminada::Afastamento);
    d[6] = num(p, &KvCantULaminada::KgMetro);
    b.tipoPerfil = 14;
    if (esq) pos = regra(a, T, {{0.0, 1}, {3 * kPi / 2, 2}, {kPi, 3}}, 4);
  } else if (c == KvBNLaminado::desc()) {
    auto* p = static_cast<KvBNLaminado*>(m);
    d[0] = d[1] = num(p, &KvBNLaminado::Aba);
    d[2] = num(p, &KvBNLaminado::Espessura), d[6] = num(p, &KvBNLaminado::KgMetro);
    b.tipoPerfil = 17;
    if (esq) pos = regra(a, T, {{0.0, 1}, {3 * kPi / 2, 2}, {kPi, 3}}, 4);
  } else if (c == KvBNDuplaLaminada::desc()) {
    auto* p = static_cast<KvBNDuplaLaminada*>(m);
    d[0] = d[1] = num(p, &KvBNDuplaLaminada::Aba);
    d[2] = num(p, &KvBNDuplaLaminada::Espessura);
    d[3] = num(p, &KvBNDuplaLaminada::Afastamento);
    d[6] = num(p, &KvBNDuplaLaminada::KgMetro);
    b.tipoPerfil = 15;
    if (esq) pos = regra(a, T, {{0.0, 1}, {kPi / 2, 2}, {kPi, 3}}, 4);
  } else if (c == Kv2ULaminado::desc() || c == KvUULaminado::desc()) {
    const bool uu = c == KvUULaminado::desc();
    if (uu) {
      auto* p = static_cast<KvUULaminado*>(m);
      d[0] = num(p, &KvUULaminado::Altura), d[1] = num(p, &KvUULaminado::Largura);
      d[2] = num(p, &KvUULaminado::Espessura);
      d[3] = 2 * d[1] + num(p, &KvUULaminado::Afastamento);
      d[6] = num(p, &KvUULaminado::KgMetro);
    } else {
      auto* p = static_cast<Kv2ULaminado*>(m);
      d[0] = num(p, &Kv2ULaminado::Altura), d[1] = num(p, &Kv2ULaminado::Largura);
      d[2] = num(p, &Kv2ULaminado::Espessura), d[3] = num(p, &Kv2ULaminado::Afastamento);
      d[6] = num(p, &Kv2ULaminado::KgMetro);
    }
    b.tipoPerfil = uu ? 23 : 24;
    if (esq) pos = regra(a, T, {{0.0, 1}, {kPi / 2, 2}, {kPi, 3}}, 4);
  } else if (c == KvCantLaminadaCaixa::desc()) {
    auto* p = static_cast<KvCantLaminadaCaixa*>(m);
    d[0] = num(p, &KvCantLaminadaCaixa::Altura), d[1] = num(p, &KvCantLaminadaCaixa::Largura);
    d[2] = num(p, &KvCantLaminadaCaixa::Espessura);
    d[6] = num(p, &KvCantLaminadaCaixa::KgMetro);
    b.tipoPerfil = 26;
    if (esq) pos = regra(a, T, {{0.0, 1}, {kPi / 2, 2}, {kPi, 3}}, 4);
  } else if (c == KvULaminado::desc()) {
    auto* p = static_cast<KvULaminado*>(m);
    d[0] = num(p, &KvULaminado::Altura), d[1] = num(p, &KvULaminado::Largura);
    d[2] = num(p, &KvULaminado::Espessura), d[6] = num(p, &KvULaminado::KgMetro);
    b.tipoPerfil = 22;
    if (esq)
      pos = regra(a, Compara::Centesimo, {{0.0, 1}, {3 * kPi / 2, 2}, {kPi, 3}, {kPi / 2, 4}}, 1);
    if (invertido) pos = troca(pos, 2, 4);
  } else if (c == KvCantZLaminada::desc()) {
    auto* p = static_cast<KvCantZLaminada*>(m);
    d[0] = num(p, &KvCantZLaminada::Altura), d[1] = num(p, &KvCantZLaminada::Largura);
    d[2] = num(p, &KvCantZLaminada::Espessura);
    d[3] = 2 * d[1] + num(p, &KvCantZLaminada::AfastamentoH);
    d[4] = num(p, &KvCantZLaminada::AfastamentoV), d[6] = num(p, &KvCantZLaminada::KgMetro);
    b.tipoPerfil = 28;
    pos = regraParZ(vista, a);
  } else if (c == KvCantCruzLaminada::desc()) {
    auto* p = static_cast<KvCantCruzLaminada*>(m);
    d[0] = num(p, &KvCantCruzLaminada::Altura), d[1] = num(p, &KvCantCruzLaminada::Largura);
    d[2] = num(p, &KvCantCruzLaminada::Espessura);
    d[3] = num(p, &KvCantCruzLaminada::AfastamentoHor);
    d[4] = num(p, &KvCantCruzLaminada::AfastamentoVer);
    d[6] = num(p, &KvCantCruzLaminada::KgMetro);
    b.tipoPerfil = 27;
    if (vista != KvObject::Secao) pos = regraParZ(vista, a);
  } else if (c == KvZDobrado::desc()) {
    auto* p = static_cast<KvZDobrado*>(m);
    d[0] = num(p, &KvZDobrado::altura), d[1] = num(p, &KvZDobrado::mesa1);
    d[2] = num(p, &KvZDobrado::espessura), d[3] = num(p, &KvZDobrado::mesa2);
    b.tipoPerfil = 25;
    static const int porVista[] = {0, 4, 2, 1, 3};
    if (vista >= KvObject::Superior && vista <= KvObject::Direita) pos = porVista[vista];
  } else if (c == KvBarraRedonda::desc()) {
    d[0] = num(static_cast<KvBarraRedonda*>(m), &KvBarraRedonda::diametro);
    b.tipoPerfil = 29;
  } else if (c == KvTubo::desc()) {
    auto* p = static_cast<KvTubo*>(m);
    d[0] = num(p, &KvTubo::Diametro);
    d[1] = (d[0] - num(p, &KvTubo::DiametroInt)) / 2;
    d[6] = num(p, &KvTubo::KgMetro);
    b.tipoPerfil = 30;
    if (esq) pos = regra(a, E, {{0.0, 1}, {kPi / 2, 4}, {kPi, 3}}, 2);
  } else if (c == KvBox::desc()) {
    auto* p = static_cast<KvBox*>(m);
    d[0] = num(p, &KvBox::altura), d[1] = num(p, &KvBox::largura);
    d[2] = num(p, &KvBox::espessura);
    b.tipoPerfil = 31;
    if (esq) pos = regra(a, E, {{0.0, 1}, {kPi / 2, 4}, {kPi, 3}}, 2);
  } else {
    return 0;
  }
  b.posicao = pos;
  return 1;
}

int GetXDataEntKvObject(AcDbObjectId id, tagKV_GBARRA* barra) {
  AcDbEntity* e = nullptr;
  if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) return 0;
  int rc = 0;
  if (e->isKindOf(KvObject::desc())) rc = GetXDataEntKvObject(static_cast<KvObject*>(e), barra);
  e->close();
  return rc;
}
