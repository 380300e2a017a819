// The piece mark of a bar: on a bar drawn as lines it points at the drawn profile, off the
// axis by the kind and position code; on a member at a place along one edge of its view.
#include <cmath>

#include "KV__MaterialList18/KvMarca.h"
#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/object/KvObject.h"
#include "db/AcDbLine.h"
#include "db/EntityLists.h"
#include "zovozad18/barra/KvXDataBarra.h"
#include "zovozad18/bom/KvListaTrelica.h"
#include "zovozad18/shared/KvTrelicaUtil.h"

namespace {

// A quarter turn to twelve decimals; added to an angle it gives the direction square to it.
constexpr double kAnguloReto = 1.570796326795;
constexpr double kOitavo = 0.7853981633975;
constexpr double kPi = 3.14159265358979323846;

// Of unit length, so multiplying by a distance offsets a point by just that distance in the XY
// plane.
AcGeVector3d direcao(double a) { return AcGeVector3d(std::cos(a), std::sin(a), 0.0); }

AcGePoint3d plano(const AcGePoint3d& p) { return AcGePoint3d(p.x, p.y, 0.0); }

// How far from the axis the arrow of a bar drawn as lines stands, by kind and position code
// 1 to 4; the sections and kinds without an entry point at the axis itself.
double afastamento(const tagKV_GBARRA& b) {
  const double D0 = b.dim[0], D1 = b.dim[1], D2 = b.dim[2], D3 = b.dim[3];
  const double s = std::sin(kOitavo), c = std::cos(kOitavo);
  const int codigo = b.posicao;
  if (codigo < 1 || codigo > 4) return 0.0;
  // Picks the entry for the current code, code 1 being the first. The range check has to come
  // before it, because codigo - 1 indexes v directly.
  auto por = [codigo](double c1, double c2, double c3, double c4) {
    const double v[4] = {c1, c2, c3, c4};
    return v[codigo - 1];
  };
  switch (b.tipoPerfil) {
    case 1:
    case 9:
      // With D0 = 100 and D1 = 50, codes 1 and 3 give 50, code 2 gives 16.67 and code 4 gives
      // 33.33.
      return por(D0 / 2, D1 / 3, D0 / 2, 2 * D1 / 3);
    case 2:
      return por(D0 / 2, D3 / 2, D0 / 2, D3 / 2);
    case 3:
      return por(D0 / 2, (2 * D1 + D3) / 2, D0 / 2, (2 * D1 + D3) / 2);
    case 10:
    case 21:
      return por(D0 / 2, D1 / 2, D0 / 2, D1 / 2);
    case 4:
    case 12:
      return por(D1 / 3, 2 * D1 / 3, D1 / 3, 2 * D1 / 3);
    case 5:
    case 13:
      return por(D1 / 3, (2 * D0 + D3) / 2, 2 * D1 / 3, (2 * D0 + D3) / 2);
    case 6:
    case 14:
      return por(D1 / 3, D3 / 2, 2 * D1 / 3, D3 / 2);
    case 7:
    case 15:
      // s and c are both about 0.7071, so D1 = 50 gives 35.36 for codes 1 and 3.
      return por(s * D1, (2 * c * D1 + D3) / 2, s * D1, (2 * c * D1 + D3) / 2);
    case 8:
      return por(D0 / 3, (D1 + 2 * D3) / 2, 2 * D0 / 3, (D1 + 2 * D3) / 2);
    case 11:
    case 18:
    case 19:
    case 20:
      return por(D0 / 2, D1 / 2, D0 / 2, D1 / 2);
    case 16:
    case 17:
      return por(s * D1, c * D1 / 3, s * D1, 2 * c * D1 / 3);
    case 22:
      return por(D0 / 2, 2 * D1 / 3, D0 / 2, D1 / 3);
    case 23:
    case 24:
      return por(D0 / 2, D3 / 2 + D1, D0 / 2, D3 / 2 + D1);
    case 25:
      return por(D0 / 2, D1 - D2 / 2, D0 / 2, D1 - D2 / 2);
    case 26:
      // One distance for all four codes: D0 = 100 and D2 = 50 give 60.355.
      return D2 * 0.2071 + D0 / 2;
    case 27:
      return por(D3 / 2 + D0, D2 / 2 + D0, D3 / 2 + D0, D2 / 2 + D0);
    case 28:
      return por(D3 / 2 + D0, D2 / 2, D3 / 2 + D0, D2 / 2);
    case 29:
    case 30:
      return D0 / 2;
    default:
      return 0.0;
  }
}

// Reads the scale through a mark that lives on the stack and never enters the drawing.
// CriaMarcaBarra multiplies its 5-unit tail by the result.
double escalaMarca() {
  KvMarca padrao;
  padrao.ReadConfigs();
  double escala = 1.0;
  padrao.Escala(escala);
  return escala;
}

// The member's extreme points back in the drawing: the member reports them in its own frame.
void extremosNoDesenho(KvObject* m, AcGePoint3d e[4]) {
  m->GetExtremePoints(e[0], e[1], e[2], e[3], 0, 1);
  AcGePoint3d a, b, inicio;
  m->GetPointsOfEixo(a, b, 0);
  m->StartPoint(inicio);
  const AcGeVector3d eixo = b - a;
  // An axis of no length has no direction, so it counts as unturned.
  double giro = eixo.isZeroLength() ? 0.0 : std::atan2(eixo.y, eixo.x);
  KvObject::KvVistas vista = KvObject::Superior;
  m->Vista(vista, 0);
  // In a section view the turn comes from the member's angles and not from its axis: 30 and 10
  // degrees give 40 for Secao and 20 for SecaoVerso.
  if (vista == KvObject::Secao || vista == KvObject::SecaoVerso) {
    double angVista = 0.0, angSecao = 0.0;
    m->AngleVista(angVista);
    m->AngleSecao(angSecao);
    giro = vista == KvObject::Secao ? angVista + angSecao : angVista - angSecao;
  }
  // The turn goes about the start point, which itself stays in place; z is dropped from centre and
  // results alike.
  for (int i = 0; i < 4; ++i)
    e[i] = plano(e[i].rotateBy(giro, AcGeVector3d::kZAxis, plano(inicio)));
}

}  // namespace

// Finds P, where the arrow points, and Q, the other end of the mark, then appends the mark.
// Returns -1 with its handle text in handle, or 0 when the entity has no id, its axis cannot be
// read or the append fails.
int CriaMarcaBarra(ads_name barra, const wchar_t* textoMarca, TextBuffer& handle, int,
                   const PosicaoMarca* tabela) {
  const double escala = escalaMarca();
  // Fills the global BarraCorrente that afastamento gets below. A record that cannot be read
  // leaves tipoPerfil at 0, which has no offset, so the arrow then points at the axis.
  LeBarraCorrente(barra);

  AcDbObjectId id;
  if (acdbGetObjectId(id, barra) != Acad::eOk) return 0;
  const bool membro = IsKvObject(barra) != 0;
  AcGePoint3d p1, p2;
  if (membro) {
    KvObject* m = nullptr;
    if (acdbOpenObject(m, id, AcDb::kForRead) != Acad::eOk) return 0;
    m->GetPointsOfEixo(p1, p2);
    m->close();
  } else if (!GetPontosLinha(barra, p1, p2)) {
    return 0;
  }
  p1 = plano(p1);
  p2 = plano(p2);
  const ads_point a = {p1.x, p1.y, 0.0}, b = {p2.x, p2.y, 0.0};
  const double angulo = GetReadableAngle(a, b);
  const AcGePoint3d meio = p1 + (p2 - p1) * 0.5;

  AcGePoint3d P, Q;
  if (!membro) {
    const AcGeVector3d lado = direcao(angulo + kAnguloReto);
    P = meio + lado * afastamento(BarraCorrente);
    Q = P + lado * (5.0 * escala);
  } else {
    KvObject* m = nullptr;
    if (acdbOpenObject(m, id, AcDb::kForRead) == Acad::eOk) {
      AcGePoint3d e[4];
      extremosNoDesenho(m, e);
      KvObject::TipoBarra tipo = KvObject::Barra;
      m->tipoBarra(tipo);
      double v = 0.0;
      m->AngleVista(v);
      m->close();
      if (tabela != nullptr) {
        // A role outside the table takes row 0, so a table passed in must hold kTiposMarca
        // entries.
        const int t = tipo >= 0 && tipo < kTiposMarca ? tipo : 0;
        const double f = tabela[t].HorPerCent * 0.01;
        // Vert 0 measures from e[0] towards e[2], any other value from e[1] towards e[3], with the
        // tail turned the opposite way. HorPerCent 25 on an edge 1000 long puts P 250 from its
        // start.
        if (tabela[t].Vert == 0) {
          P = e[0] + (e[2] - e[0]) * f;
          Q = P + direcao(v + kAnguloReto) * (5.0 * escala);
        } else {
          P = e[1] + (e[3] - e[1]) * f;
          Q = P + direcao(v - kAnguloReto) * (5.0 * escala);
        }
      } else {
        // Without a table the mark goes halfway along the edge whose first corner has the greater
        // y, e[0] on a tie. Taking e[1] adds half a turn, so the tail points as it does for that
        // edge in the table case.
        AcGePoint3d base = e[0];
        if (e[0].y < e[1].y) {
          v += kPi;
          base = e[1];
        }
        P = base + (e[2] - e[0]) * 0.5;
        Q = P + direcao(v + kAnguloReto) * (5.0 * escala);
      }
    } else {
      // When the member cannot be opened again, the middle of the axis serves and row 0 alone
      // chooses the side. An axis of no length leaves lado zero, so Q falls on P.
      AcGeVector3d lado = p2 - p1;
      if (!lado.isZeroLength()) lado.normalize();
      lado.rotateBy(kPi / 2, AcGeVector3d::kZAxis);
      if (tabela != nullptr && tabela[0].Vert != 0) lado = -lado;
      P = meio;
      Q = P + lado * (5.0 * escala);
    }
  }

  P = plano(P);
  Q = plano(Q);
  auto* marca = new KvMarca(P, Q, textoMarca);
  AcDbObjectId idMarca;
  // Until append succeeds the mark belongs to this function and must be deleted here; afterwards
  // the database owns it and it is only closed.
  if (!append(marca, idMarca)) {
    delete marca;
    return 0;
  }
  marca->close();
  AcDbEntity* lida = nullptr;
  if (acdbOpenObject(lida, idMarca, AcDb::kForRead) != Acad::eOk) return 0;
  wchar_t texto[17] = L"";
  lida->objectId().handle().getIntoAsciiBuffer(texto, 17);
  lida->close();
  handle.Assign(texto);
  return -1;
}
