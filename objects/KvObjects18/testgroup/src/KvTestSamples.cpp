// Sample members and galleries of the test group. Every value that is not picked is fixed
// here. The galleries lay their members out on a grid wide enough that no two of them overlap
// in a picture; the single samples sit where a developer expects them and are moved apart by
// the platform's commands when several are looked at together.
#include <cmath>

#include "db/AcDb2dPolyline.h"
#include "db/AcDbDimension.h"
#include "ge/AcGeLine3d.h"
#include "members/KvBarraRedonda.h"
#include "members/KvBox.h"
#include "members/KvCaixaDobrado.h"
#include "members/KvCantTDobrada.h"
#include "members/KvCantUDobrada.h"
#include "members/KvCantoneiraDobrada.h"
#include "members/KvCartola.h"
#include "members/KvChapa.h"
#include "members/KvIDobrado.h"
#include "members/KvISoldado.h"
#include "members/KvUDobrado.h"
#include "members/KvXDobrado.h"
#include "members/KvZDobrado.h"
#include "rolled/Kv2ULaminado.h"
#include "rolled/KvBNDuplaLaminada.h"
#include "rolled/KvBNLaminado.h"
#include "rolled/KvCantCruzLaminada.h"
#include "rolled/KvCantLaminada.h"
#include "rolled/KvCantLaminadaCaixa.h"
#include "rolled/KvCantTEELaminada.h"
#include "rolled/KvCantULaminada.h"
#include "rolled/KvCantZLaminada.h"
#include "rolled/KvILaminadoUSA.h"
#include "rolled/KvTubo.h"
#include "rolled/KvULaminado.h"
#include "rolled/KvUULaminado.h"
#include "testgroup/src/KvTestCommands.h"

namespace kvtest {

namespace {

using V = KvObject::KvVistas;

constexpr double kPi = 3.14159265358979323846;
constexpr double kRight = kPi / 2;

// The side views in their order, with the view angles the galleries give them.
constexpr V kSides[4] = {KvObject::Superior, KvObject::Inferior, KvObject::Esquerda,
                         KvObject::Direita};
constexpr double kSideAngles[4] = {kRight, -kRight, 0.0, 0.0};

// Galleries: class c in column c, 1000 apart; its section at y 0, its side views above it.
constexpr double kCell = 1000.0;

AcGePoint3d at(double x, double y) { return AcGePoint3d(x, y, 0); }

// A member added and closed; its id (null when it could not be added).
AcDbObjectId place(KvObject* member) { return addClosed(member); }

// Four holes of one diameter along lines through the section, every passage drilled.
void drillSection(KvObject* m, const AcGePoint3d& start, double h, double d, double stretch,
                  double angle, int count) {
  const double depth = 50.0;
  const AcGePoint3d lines[3] = {AcGePoint3d(start.x - 1000, start.y + h * 0.25, depth),
                                AcGePoint3d(start.x - 1000, start.y - h * 0.25, depth),
                                AcGePoint3d(start.x + 20, start.y + 1000, depth)};
  const AcGeVector2d dirs[3] = {AcGeVector2d(1, 0), AcGeVector2d(1, 0), AcGeVector2d(0, -1)};
  for (int i = 0; i < count && i < 3; ++i)
    m->FurarSecao(lines[i], dirs[i], d, stretch, angle, -1, 0, 0);
}

// The folded U that many scenarios start from: 300 x 100 x 100 x 10, radius 10, square.
KvUDobrado* u300(AcGePoint3d& s, AcGePoint3d& e, V view) {
  return new KvUDobrado(s, e, view, 300, 100, 100, 10, 10, kRight, kRight, 0, 0);
}
KvUDobrado* u300(AcGePoint3d& s, V view, double length, double angleSecao, double angleVista) {
  return new KvUDobrado(s, view, 300, 100, 100, 10, 10, kRight, kRight, length, angleSecao,
                        angleVista, 0);
}

// The U section with three holes at (0, -500) and its four side views of length 100 at
// x 1000 + 500 k, typed as views; linked to the section when link is set.
void uWithViews(double stretch, double angle, bool link) {
  AcGePoint3d s = at(0, -500), e = at(400, -500);
  KvUDobrado* section = u300(s, e, KvObject::Secao);
  AcDbObjectId sectionId = add(section);
  if (sectionId.isNull()) return;
  drillSection(section, s, 300, 10, stretch, angle, 3);
  section->close();
  for (int k = 0; k < 4; ++k) {
    AcGePoint3d p = at(1000 + 500 * k, -500);
    KvUDobrado* view = u300(p, kSides[k], 100, 0, 0);
    view->setObjectType(KvObject::ObjetoVista);
    if (add(view).isNull()) continue;
    if (link) view->LinkObj(sectionId);
    view->close();
  }
}

// One class of the folded gallery: the section between two points and the side views of
// length 100 from a start point.
template <typename Section, typename Side>
void foldedColumn(int column, Section section, Side side) {
  const double x = column * kCell;
  AcGePoint3d s = at(x, 0), e = at(x + 400, 0);
  place(section(s, e));
  for (int k = 0; k < 4; ++k) {
    AcGePoint3d p = at(x, kCell * (k + 1));
    place(side(p, kSides[k], kSideAngles[k]));
  }
}

}  // namespace

void perfis() {
  auto* chapa = new KvChapa;
  chapa->Create(AcGePoint3d::kOrigin, 5, 200, 100, KvObject::Esquerda);
  if (add(chapa).isNull()) return;
  AcArray<AcDbObjectId> linked;
  chapa->RelativeObj(linked);
  chapa->close();
  AcDbEntity* first = nullptr;
  if (linked.length() > 0 && acdbOpenObject(first, linked[0], AcDb::kForWrite) == Acad::eOk) {
    first->erase();
    first->close();
  }
}

void dob() {
  foldedColumn(
      0,
      [](AcGePoint3d& s, AcGePoint3d& e) {
        return new KvXDobrado(s, e, KvObject::Secao, 60, 60, 3, 3, kRight, 10, 0, 0);
      },
      [](AcGePoint3d& s, V v, double a) {
        return new KvXDobrado(s, v, 60, 60, 3, 3, kRight, 10, 100, 0, a, 0);
      });
  // A welded I of 300 x 150, web 8, flanges 12.5: 43.9 kg/m.
  foldedColumn(
      1,
      [](AcGePoint3d& s, AcGePoint3d& e) {
        return new KvISoldado(s, e, 300, 150, 150, 12.5, 12.5, 8, KvObject::Secao, 0, 43.9);
      },
      [](AcGePoint3d& s, V v, double a) {
        return new KvISoldado(s, v, 300, 150, 150, 8, 12.5, 100, 0, a, 43.9);
      });
  foldedColumn(
      2,
      [](AcGePoint3d& s, AcGePoint3d& e) {
        return new KvCaixaDobrado(s, e, KvObject::Secao, 150, 60, 3, 3, 12, 0, 20);
      },
      [](AcGePoint3d& s, V v, double a) {
        return new KvCaixaDobrado(s, v, 150, 60, 3, 3, 12, 100, 0, a, 20);
      });
  foldedColumn(
      3,
      [](AcGePoint3d& s, AcGePoint3d& e) {
        return new KvIDobrado(s, e, KvObject::Secao, 150, 60, 60, 3, 3, 12, 0, 20);
      },
      [](AcGePoint3d& s, V v, double a) {
        return new KvIDobrado(s, v, 150, 60, 60, 3, 3, 12, 100, 0, a, 20);
      });
  foldedColumn(
      4,
      [](AcGePoint3d& s, AcGePoint3d& e) {
        return new KvUDobrado(s, e, KvObject::Secao, 150, 60, 60, 3, 3, kRight, kRight, 0, 20);
      },
      [](AcGePoint3d& s, V v, double a) {
        return new KvUDobrado(s, v, 150, 60, 60, 3, 3, kRight, kRight, 100, 0, a, 20);
      });
  foldedColumn(
      5,
      [](AcGePoint3d& s, AcGePoint3d& e) {
        return new KvCantTDobrada(s, e, KvObject::Secao, 60, 60, 3, 3, 10, 0, 0);
      },
      [](AcGePoint3d& s, V v, double a) {
        return new KvCantTDobrada(s, v, 60, 60, 3, 3, 10, 100, 0, a, 0);
      });
  foldedColumn(
      6,
      [](AcGePoint3d& s, AcGePoint3d& e) {
        return new KvCartola(s, e, KvObject::Secao, 100, 75, 2, 2, 20, 0);
      },
      [](AcGePoint3d& s, V v, double a) {
        return new KvCartola(s, v, 100, 75, 2, 2, 20, 100, 0, a);
      });
  AcGePoint3d z = at(7 * kCell, 0), ze = at(7 * kCell + 400, 0);
  place(new KvZDobrado(z, ze, KvObject::Secao, 150, 60, 60, 2, 3, kRight, kRight, 0, 20, 0));
}

namespace {

// A rolled class of the angle gallery: the section at (-500, y0) and the side views of
// length 600 at (0, y0 + 500 k).
template <typename Make>
void rolledRow(double y0, Make make) {
  AcGePoint3d s = at(-500, y0);
  place(make(s, KvObject::Secao));
  for (int k = 0; k < 4; ++k) {
    AcGePoint3d p = at(0, y0 + 500 * k);
    place(make(p, kSides[k]));
  }
}

}  // namespace

void lam() {
  // L 100 x 70 x 7 (root radius 9): 13.6 cm2, 10.7 kg/m.
  auto angle = [](AcGePoint3d& s, V v) {
    return new KvCantLaminada(s, v, 100, 70, 7, 20, 30, 9, 0, 0, 600, 10.7, 1360);
  };
  AcGePoint3d s = at(-500, 0);
  const AcDbObjectId section = place(angle(s, KvObject::Secao));
  AcDbObjectId sides[4];
  KvCantLaminada* right = nullptr;
  for (int k = 0; k < 4; ++k) {
    AcGePoint3d p = at(0, 500 * k);
    KvCantLaminada* m = angle(p, kSides[k]);
    if (kSides[k] == KvObject::Superior) m->hideEixo();
    sides[k] = add(m);
    if (sides[k].isNull()) continue;
    if (kSides[k] == KvObject::Direita)
      right = m;  // copied below, then closed
    else
      m->close();
  }
  if (right != nullptr) {
    auto* copy = new KvCantLaminada(right, KvObject::Secao);
    right->close();
    // Beside the side view it comes from, so that the two do not overlap.
    copy->transformBy(AcGeMatrix3d::translation(AcGeVector3d(-500, 0, 0)));
    if (!add(copy).isNull()) {
      copy->setObjectType(KvObject::ObjetoVista);
      AcDbObjectId order[5] = {sides[0], section, sides[1], sides[2], sides[3]};
      for (AcDbObjectId& id : order)
        if (!id.isNull()) copy->LinkObj(id);
      AcGePoint3d hole = copy->startPoint();
      hole.z = 20;
      copy->FurarSecao(hole, AcGeVector2d(0, 100), 10, 0, 0, 0, 0, 0);
      copy->close();
    }
  }
  // T of two L 100 x 70 x 7 set 10 apart, and L 100 x 100 x 7 (13.6 cm2 each side).
  rolledRow(2500, [](AcGePoint3d& p, V v) {
    return new KvCantTEELaminada(p, v, 100, 70, 7, 9, 10, 0, 0, 600, 21.4, 2720);
  });
  rolledRow(5000, [](AcGePoint3d& p, V v) {
    return new KvBNLaminado(p, v, 100, 7, 27, 12, 0, 0, 600, 10.7, 1360);
  });
}

void furo() {
  AcDbObjectId first;
  for (int i = 0; i < 5; ++i) {
    AcGePoint3d s = at(150 * i, 0), e = at(400 + 150 * i, 0);
    auto* m = new KvCantoneiraDobrada(s, e, KvObject::Secao, 50, 60, 5, 10, kRight, 0, 0);
    if (i > 0) m->setObjectType(KvObject::ObjetoVista);
    const AcDbObjectId id = add(m);
    if (id.isNull()) continue;
    if (i == 0) {
      first = id;
      drillSection(m, s, 60, 10, 0, 0, 2);
    }
    if (i == 1 && !first.isNull()) m->LinkObj(first);
    if (i == 4) drillSection(m, s, 60, 10, 0, 0, 1);
    m->close();
  }
  uWithViews(0, 0, false);
  AcGePoint3d s = at(3000, -500);
  place(u300(s, KvObject::Secao, 400, 0, 0));
}

void vigaI() {
  // 400 x 200 x 200, web and flanges 10: 7,800 mm2, 61.2 kg/m.
  AcGePoint3d s = at(10, 0);
  const AcDbObjectId side =
      place(new KvISoldado(s, KvObject::Direita, 400, 200, 200, 10, 10, 3000, 0, 0, 61.2));
  KvISoldado* first = nullptr;
  if (side.isNull() || acdbOpenObject(first, side, AcDb::kForWrite) != Acad::eOk) return;
  first->hideEixo();
  first->close();
  AcGePoint3d p = at(-500, 0);
  auto* second = new KvISoldado(p, KvObject::Secao, 400, 200, 200, 10, 10, 3000, 0, 0, 61.2);
  second->setObjectType(KvObject::ObjetoVista);
  AcDbObjectId secondId = add(second);
  if (secondId.isNull()) return;
  second->ObjectScale(0.5, 0.5, 1);
  second->close();
  if (acdbOpenObject(first, side, AcDb::kForWrite) != Acad::eOk) return;
  first->LinkObj(secondId);
  first->ObjectScale(0.5, 0.5, 1);
  first->close();
}

void cota() {
  AcGePoint3d s = at(-400, -500);
  KvUDobrado* m = u300(s, KvObject::Direita, 100, 0, 0);
  if (add(m).isNull()) return;
  const AcGePoint3d x1(-400, -350, 0), x2(-300, -350, 0), line(-400, -200, 0);
  AcDbObjectId aligned = addClosed(new AcDbAlignedDimension(x1, x2, line));
  if (!aligned.isNull()) m->LinkDim(aligned);
  auto* rotated = new AcDbRotatedDimension(kPi / 4, x1, x2, line);
  AcDbObjectId rotatedId = add(rotated);
  if (!rotatedId.isNull()) {
    onUserLayer(rotated, L"DIM-12");
    rotated->close();
    m->LinkDim(rotatedId);
  }
  m->ObjectScale(1, 1, 1);
  m->close();
}

void kvul() {
  // A channel 200 x 100 x 5, flanges 8 on average: 24 cm2, 18.8 kg/m.
  AcGePoint3d s = AcGePoint3d::kOrigin;
  auto* m = new KvULaminado(s, KvObject::Secao, 200, 100, 5, KvULaminado::calcDeslocF(100, 5), 8, 4,
                            28, 8, 0, 0, 1000, 2400, 18.8);
  if (add(m).isNull()) return;
  onUserLayer(m, L"PERFIL");
  m->ObjectScale(0.5, 0.5, 1);
  m->close();
}

void kvil() {
  // An I 200 x 100, web 5.6, flanges 8.5 on average sloped 0.05, the mean thickness taken a
  // quarter of the outstand in: 27 cm2, 21.2 kg/m.
  AcGePoint3d s = AcGePoint3d::kOrigin;
  place(new KvILaminadoUSA(s, KvObject::Secao, 200, 100, 5.6, (100 - 5.6) / 4, 0.05, 8, 3.2, 8.5, 0,
                           0, 1000, 2700, 21.2, KvILaminadoUSA::kSlopedFlanges));
}

void zDob() {
  AcGePoint3d s = AcGePoint3d::kOrigin;
  place(new KvZDobrado(s, KvObject::Secao, 100, 50, 60, 4, 4, kRight, kRight, 1000, 0, 0, 0, 0));
}

void uul() {
  // Two channels 300 x 50 x 3 set 185 apart, flanges 6 on average: 2 x 16.5 cm2, 25.9 kg/m.
  AcGePoint3d s = AcGePoint3d::kOrigin;
  place(new Kv2ULaminado(s, KvObject::Secao, 300, 50, 3, 185, KvULaminado::calcDeslocF(50, 3), 6, 3,
                         10, 6, 0, 0, 1000, 3300, 25.9));
}

void ul() {
  // A channel 300 x 50 x 3, flanges 6 on average: 16.5 cm2, 13.0 kg/m.
  AcGePoint3d s = AcGePoint3d::kOrigin;
  place(new KvULaminado(s, KvObject::Secao, 300, 50, 3, KvULaminado::calcDeslocF(50, 3), 6, 3, 10,
                        6, 0, 0, 1000, 1650, 13.0));
}

void bndl() {
  // Two L 50 x 50 x 5.5 set 80 apart, root radius 7, centroid 14.2 from the back:
  // 2 x 5.27 cm2, 8.28 kg/m.
  AcGePoint3d s = at(-400, 0);
  place(new KvBNDuplaLaminada(s, KvObject::Secao, 50, 5.5, 80, 7, 14.2, 0, 0, 1000, 1054, 8.28));
}

void bnl() {
  // L 50 x 50 x 5.5: 5.27 cm2, 4.14 kg/m.
  AcGePoint3d s = at(1000, 0);
  place(new KvBNLaminado(s, KvObject::Secao, 50, 5.5, 14.2, 7, 0, 0, 1000, 4.14, 527));
}

void ccl() {
  // Four L 50 x 60 x 5.5 in a cross, 10 apart both ways: 4 x 5.8 cm2, 18.2 kg/m.
  AcGePoint3d s = at(100, 100);
  place(new KvCantCruzLaminada(s, KvObject::Esquerda, 50, 60, 5.5, 7, 10, 10, 0, 0, 1000, 18.2,
                               2320));
}

void clc() {
  // Two L 50 x 60 x 5.5 toe to toe: 2 x 5.8 cm2, 9.1 kg/m.
  AcGePoint3d s = at(100, 100);
  place(new KvCantLaminadaCaixa(s, KvObject::Secao, 50, 60, 5.5, 7, 0, 0, 1000, 9.1, 1160));
}

void ctel() {
  AcGePoint3d s = at(110, 110);
  place(new KvCantTEELaminada(s, KvObject::Secao, 50, 60, 5.5, 7, 10, 0, 0, 1000, 9.1, 1160));
}

void cul() {
  // Two L 50 x 40 x 5.5, 110 over all: 2 x 4.7 cm2, 7.4 kg/m.
  AcGePoint3d s = at(110, 110);
  place(new KvCantULaminada(s, KvObject::Secao, 50, 40, 5.5, 6, 110, 0, 0, 1000, 7.4, 940));
}

void czl() {
  // Two L 50 x 50 x 5.5, 150 over all and 10 apart upright: 2 x 5.27 cm2, 8.28 kg/m.
  AcGePoint3d s = at(110, 110);
  place(new KvCantZLaminada(s, KvObject::Secao, 50, 50, 5.5, 7, 150, 10, 1000, 0, 0, 8.28, 1054));
}

void uula() {
  // Two channels 200 x 100 x 5 back to back, 50 apart: 2 x 24 cm2, 37.7 kg/m.
  AcGePoint3d s = at(110, 110);
  auto* m = new KvUULaminado(s, KvObject::Secao, 200, 100, 5, 50, KvULaminado::calcDeslocF(100, 5),
                             8, 4, 8, 0, 0, 1000, 4800, 37.7);
  if (add(m).isNull()) return;
  onUserLayer(m, L"PERFIL");
  m->close();
}

void furo3d() {
  AcGePoint3d s = at(0, -500), e = at(400, -500);
  KvUDobrado* m = u300(s, e, KvObject::Direita);
  m->FurarSecao(AcGePoint3d(45, -660, -30), AcGeVector2d(0, 15), 10, 0, 0, 0, 0, 0);
  m->FurarSecao(AcGePoint3d(15, -365, -40), AcGeVector2d(0, 15), 10, 0, 0, 0, 0, 0);
  m->FurarSecao(AcGePoint3d(15, -500, -35), AcGeVector2d(-100, 0), 10, 0, 0, 0, 0, 0);
  place(m);
}

void ob() { uWithViews(30, kPi / 3, true); }

void ch() {
  auto* chapa = new KvChapa;
  chapa->Create(AcGePoint3d::kOrigin, 5, 200, 100, KvObject::SecaoVerso);
  place(chapa);
}

void idob() {
  AcGePoint3d s = AcGePoint3d::kOrigin;
  place(new KvIDobrado(s, KvObject::Secao, 300, 100, 100, 10, 10, 0, 100, kPi / 8, kPi / 8, 0));
}

void br() {
  AcGePoint3d s = AcGePoint3d::kOrigin;
  place(new KvBarraRedonda(s, KvObject::Secao, 100, 1000, 0));
}

void tub() {
  AcGePoint3d s = AcGePoint3d::kOrigin;
  place(new KvTubo(s, KvObject::Secao, 100, 10, 0, 1000));
}

void furo2() {
  // Translated first, then rotated, then mirrored.
  const AcGeLine3d axis(AcGePoint3d(100, 0, 0), AcGeVector3d(-0.5, 1, 0));
  const AcGeMatrix3d m = AcGeMatrix3d::mirroring(axis) *
                         AcGeMatrix3d::rotation(kPi / 8, AcGeVector3d::kZAxis) *
                         AcGeMatrix3d::translation(AcGeVector3d(200, 0, 0));
  AcGePoint3d s = AcGePoint3d::kOrigin;
  KvUDobrado* u = u300(s, KvObject::Secao, 100, 0, 0);
  if (add(u).isNull()) return;
  u->transformBy(m);
  u->close();
}

void kvbox() {
  AcGePoint3d s = AcGePoint3d::kOrigin;
  auto* box = new KvBox(s, KvObject::Direita, 300, 100, 6, 12, 100, 0, 0);
  if (add(box).isNull()) return;
  box->AlteraComprimento(500);
  box->close();
}

void clone() {
  AcGePoint3d s = AcGePoint3d::kOrigin;
  place(new KvChapa(s, KvObject::Esquerda, 1000, 10, 2000, 0, 0));
}

void corte() {
  AcGePoint3d s = AcGePoint3d::kOrigin;
  KvUDobrado* u = u300(s, KvObject::Esquerda, 2000, 0, 0);
  if (add(u).isNull()) return;
  AcGePoint3d p1(1000, 500, 0), p2(1000, -500, 0), side(1001, 0, 0);
  u->Corte(p1, p2, side, 1, 0);
  u->close();
}

void sec() {
  AcGePoint3d s = AcGePoint3d::kOrigin;
  place(u300(s, KvObject::Secao, 100, kPi / 3, kPi / 3));
}

void cud() {
  AcGePoint3d s = at(5000, 0), e = at(5400, 0);
  place(new KvCantUDobrada(s, e, KvObject::Secao, 50, 60, 3, 3, 30, 0, 0));
}

void exbulge() {
  AcGePoint3dArray vertices;
  vertices.append(AcGePoint3d(0, 0, 0));
  vertices.append(AcGePoint3d(1000, 1000, 0));
  AcGeDoubleArray bulges;
  bulges.append(std::tan(-kPi / 8));
  bulges.append(std::tan(kPi / 8));
  addClosed(new AcDb2dPolyline(AcDb::k2dSimplePoly, vertices, 0, Adesk::kFalse, 0, 0, &bulges));
}

void testeSetPoints() {
  AcGePoint3d s = AcGePoint3d::kOrigin, e = at(600, 0);
  KvUDobrado* u = u300(s, e, KvObject::Esquerda);
  AcDbIntArray grip;
  grip.append(0);
  u->moveGripPointsAt(grip, AcGeVector3d(-100, 0, 0));
  grip[0] = 1;
  u->moveGripPointsAt(grip, AcGeVector3d(100, 0, 0));
  u->transformByNoEixo(AcGeMatrix3d::translation(AcGeVector3d(0, 300, 0)));
  const AcGePoint3d p(1000, 1000, 0);
  u->SetPointsOfEixoBarra(p, p + 800 * AcGeVector3d(std::cos(kPi / 4), std::sin(kPi / 4), 0));
  place(u);
}

}  // namespace kvtest
