#pragma once
// What the plan and the front view share: the sizes of the base derived from the record, and
// the small steps every entity goes through (a plate, a hole, a cut, adding on a layer, a
// label with its leader).
#include "BaseCol.h"
#include "KvObjects18/members/KvChapa.h"
#include "db/AcDbEntity.h"

namespace basecolviews {

constexpr double kPi = 3.14159265358979323846;

// The sizes of the base both views draw from (lengths in mm).
struct Medidas {
  int n = 0;
  double s = 0, df = 0, H = 0, b = 0, t = 0, tw = 0, D = 0, a = 0, a1 = 0, a2 = 0, tA = 0, l1 = 0;
  double hB = 0, tB = 0, hC = 0, tC = 0;
  int cont = 1, q = 0, k = 0, m = 0;
  double r = 15;
  double W = 0, DP = 0, SW = 0, L = 0;
  double PL = 0, PR = 0;  // projection of the plate beyond the column at each end
  bool redondo = false, perfilI = false;
};
Medidas calculaMedidas(const VALORES& v);

// True (and u set) when a plate B of thickness tB at s/2 from the axis of a round column
// reaches it: u is the plate's length from the plate end to the column.
bool alcancaPilarRedondo(const Medidas& g, double& u);

KvChapa* chapa(AcGePoint3d inicio, KvObject::KvVistas vista, double largura, double espessura,
               double comprimento, double angSecao, double angVista);
// One anchor-bolt hole across the plate thickness at ordinate y, z from the plate's right end.
void fura(KvObject* membro, const AcGePoint3d& origem, double tA, double df, double y, double z);
// Cuts along p1-p2, removing the side of p3.
void corta(KvObject* membro, AcGePoint3d p1, AcGePoint3d p2, AcGePoint3d p3);
// Appends, gives the layer (none when null) and closes; an entity the drawing refuses is
// deleted and the view goes on.
void adiciona(AcDbEntity* entidade, const ACHAR* camada);
// Gives an entity already in the drawing its layer and closes it; null is ignored.
void fecha(AcDbEntity* entidade, const ACHAR* camada);
void adicionaLinha(const AcGePoint3d& de, const AcGePoint3d& ate, const ACHAR* camada);
// The id of a text style, or the drawing's current one when it has none of that name.
AcDbObjectId estiloTexto(const ACHAR* nome);
// A label on "REGUA80" with its leader from the tip: elbow (dx, dy)·7σ away, end 8σ + w away in
// x; the text 8σ from the tip at the elbow's height + h/3. dx is +1 (right) or -1 (left).
void rotulo(const ACHAR* texto, AcDbObjectId estilo, AcDbObjectId estiloChamada, double escala,
            const AcGePoint3d& ponta, int dx, int dy);

}  // namespace basecolviews
