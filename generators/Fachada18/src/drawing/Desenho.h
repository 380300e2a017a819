#pragma once
// What the parts of the facade drawing share: the commands they send, the calls to the
// collection of members, and the facade being drawn.
#include <string>

#include "../Interno.h"
#include "core/core.h"

namespace fch {

// One facade: its insertion point (floor level, first column), module widths and columns, and
// the heights the purlin spacings give.
struct Facade {
  double P[3] = {};
  const Adesk::Int32* modulos = nullptr;
  int n = 0;  // modules; n + 1 columns
  double x[kMaxInter + 1] = {};
  int k = 0;              // purlin intervals
  double a1 = 0, a2 = 0;  // column top to top purlin, floor to lowest purlin
  double Yc = 0;          // column top
  double Yt = 0;          // top purlin
};

Facade montaFacade(const double P[3], const Adesk::Int32* modulos);
// The height of purlin j (0 the top one).
double alturaTerca(const Facade& f, int j);

// "clayer" to the user's layer of a logical name.
void camada(const wchar_t* logico);
// One "_.LINE" through the points, ended by an empty answer.
void linha(const double a[3], const double b[3]);
void linha(const double (*pontos)[3], int n);
// The handle of the drawing's last entity, empty when there is none.
std::wstring ultimoHandle();
// A function of the collection through acedInvoke; both lists are released, the answer unread.
void invoca(resbuf* args);

// The frame: columns, floor, purlins, sag rods and tie rods.
void desenhaQuadro(const Facade& f);
// The braced modules (by rule or by picks), their X panels, then the dimensions.
void desenhaContraventamento(const Facade& f);
void desenhaCotas(const Facade& f);

}  // namespace fch
