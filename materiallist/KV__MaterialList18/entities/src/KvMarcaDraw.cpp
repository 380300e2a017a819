// How a piece mark looks: its drawing and its explosion into plain entities. Drawing only
// reads the mark; what it derives (shoulder end, text position, style record) is stored by
// the operations that open the mark for write, so that a redraw never changes the record.
#include <cmath>
#include <cwchar>

#include "KV__MaterialList18/KvMarca.h"
#include "db/AcDbCircle.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbLine.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbSolid.h"
#include "db/AcDbSymbolTable.h"
#include "db/AcDbText.h"
#include "gi/AcGi.h"
#include "gi/AcGiTextStyle.h"
#include "giscene/GiScene.h"

namespace {

const AcGeVector3d kX(1, 0, 0);
const AcGeVector3d kY(0, 1, 0);
const AcGeVector3d kZ(0, 0, 1);

// A marker is set before each part, so that a pick can tell them apart; leader and shoulder have
// their own.
enum Marcador { kInferior = 1, kLinha = 2, kOmbro = 3, kSuperior = 4, kTexto = 5 };

// The unit XY vector from a to b; zero when they meet in plan.
AcGeVector3d planDir(const AcGePoint3d& a, const AcGePoint3d& b) {
  AcGeVector3d v(b.x - a.x, b.y - a.y, 0);
  const double length = v.length();
  return length > 0.0 ? v / length : AcGeVector3d(0, 0, 0);
}

// Right for a leader going right (or straight up), left otherwise.
AcGeVector3d lado(const AcGeVector3d& u) {
  if (u.x > 0) return kX;
  if (u.x < 0) return -kX;
  return u.y > 0 ? kX : -kX;
}

// The shoulder's direction as drawn.
AcGeVector3d ombro(const AcGeVector3d& u) { return u.x < 0 ? -kX : kX; }

AcGeVector3d rodado(const AcGeVector3d& v, double angle) {
  AcGeVector3d r = v;
  return r.rotateBy(angle, kZ);
}

AcGeVector3d unitario(double degrees) {
  // atan(1) is pi/4, so 45 degrees gives pi/4 and 90 gives pi/2.
  const double a = degrees * std::atan(1.0) / 45.0;
  return AcGeVector3d(std::cos(a), std::sin(a), 0);
}

AcDbObjectId styleRecord(const wchar_t* name) {
  AcDbObjectId id;
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  AcDbTextStyleTable* table = nullptr;
  if (db == nullptr || db->getTextStyleTable(table, AcDb::kForRead) != Acad::eOk) return id;
  table->getAt(name, id, true);
  table->close();
  return id;
}

// The corners of the square (1) or diamond (2) frame of the text.
void cantos(int geom, const AcGePoint3d& ptfim, const AcGeVector3d& t, double r,
            AcGePoint3d (&p)[4]) {
  // Here ptfim is the middle of the near side. With r = 10, ptfim at the origin and t to the
  // right, the corners are (0, 5), (10, 5), (10, -5) and (0, -5).
  if (geom == 1) {
    p[0] = ptfim + AcGeVector3d(0, r / 2, 0);
    p[3] = ptfim - AcGeVector3d(0, r / 2, 0);
    p[1] = p[0] + t * r;
    p[2] = p[3] + t * r;
    return;
  }
  // Here ptfim is the corner nearest the leader and r the diagonal. With r = 10 the side d is
  // 7.07, so going right from the origin the corners are (0, 0), (5, 5), (10, 0) and (5, -5);
  // going left they mirror in x.
  const AcGeVector3d a = unitario(t.x >= 0 ? 45 : 135);
  const AcGeVector3d b = unitario(t.x >= 0 ? -45 : 225);
  const double d = std::sqrt(2.0) * r / 2;
  p[0] = ptfim;
  p[1] = p[0] + a * d;
  p[2] = p[1] + b * d;
  p[3] = p[0] + b * d;
}

}  // namespace

KvMarca::Figura KvMarca::figura() const {
  AcGiTextStyle style;
  return figura(style);
}

// A bound style record wins; otherwise the style is sought by name, and STANDARD stands in when
// that fails, with f.estilo left unset. The style passed in comes back loaded and sized, ready for
// the text call of worldDrawBlocoSuperior.
KvMarca::Figura KvMarca::figura(AcGiTextStyle& style) const {
  Figura f;
  const double s = m_escala;
  if (m_hpTextStyle.isNull()) {
    if (fromAcDbTextStyle(style, m_textStyleName.kwszPtr()) == Acad::eOk) {
      f.estilo = styleRecord(m_textStyleName.kwszPtr());
      f.estiloPeloNome = !f.estilo.isNull();
      if (f.estiloPeloNome) fromAcDbTextStyle(style, f.estilo);
    } else {
      fromAcDbTextStyle(style, L"STANDARD");
    }
  } else {
    fromAcDbTextStyle(style, m_hpTextStyle);
    f.estilo = m_hpTextStyle;
  }
  // Set after the loads above, which fill in the style and would replace this size.
  style.setTextSize(m_alturaTexto * s);

  f.u = planDir(m_ptini, m_ptnext);
  f.ptfim = m_folgaSup < 1 ? m_ptnext : m_ptnext + ombro(f.u) * m_folgaSup * s;
  f.t = m_folgaSup >= 1 ? planDir(m_ptnext, f.ptfim) : lado(f.u);
  // A knee that meets the shoulder end in plan has no direction of its own.
  if (f.t.length() == 0.0) f.t = lado(f.u);
  const double chars = static_cast<double>(m_text.length());
  // One character's width, with r leaving half a character free at each end. Three characters of
  // height 2.5 at scale 10 and x scale 1 give n = 25, r = 100 and a margin of 12.5.
  f.n = style.xScale() * m_alturaTexto * s;
  f.r = (chars + 1) * f.n;

  // For these shapes the stored text position is kept instead of a computed one.
  if (m_geomSup > 3) {
    f.pttext = m_pttext;
    return f;
  }
  const double margem = m_geomSup == 3 ? m_folgaSup * s : (f.r - chars * f.n) / 2;
  // Text runs to the right even when the label lies to the left, so there it starts at the far
  // end: in the example above 75 + 12.5 = 87.5 from ptfim.
  f.pttext = f.t.x >= 0 ? f.ptfim + f.t * margem : f.ptfim + f.t * (chars * f.n + margem);
  f.pttext -= AcGeVector3d(0, m_alturaTexto / 2 * s, 0);
  return f;
}

// The leader and the label box: what the mark covers, so that it can follow what it marks.
Acad::ErrorStatus KvMarca::subGetGeomExtents(AcDbExtents& extents) const {
  assertReadEnabled();
  const Figura f = figura();
  const AcGePoint3d centro = f.ptfim + f.t * (f.r / 2);
  const AcGeVector3d meia(f.r / 2, f.r / 2, 0);
  extents = AcDbExtents();
  for (const AcGePoint3d& p : {m_ptini, m_ptnext, f.ptfim, centro - meia, centro + meia})
    extents.addPoint(p);
  return Acad::eOk;
}

void KvMarca::guardaFigura() {
  const Figura f = figura();
  m_ptfim = f.ptfim;
  m_pttext = f.pttext;
  // The style is bound to its record only in the drawing that holds it: a mark not yet
  // appended keeps resolving its style by name.
  if (m_hpTextStyle.isNull() && f.estiloPeloNome && !objectId().isNull()) m_hpTextStyle = f.estilo;
}

Adesk::Boolean KvMarca::subWorldDraw(AcGiWorldDraw* wd) {
  assertReadEnabled();
  if (wd == nullptr) return Adesk::kTrue;
  if (drawTick()) worldDrawBlocoInferior(wd);
  worldDrawLinha(wd);
  worldDrawBlocoSuperior(wd);
  // kTrue tells the graphics system that this drawing serves every viewport, so no per-viewport
  // drawing is asked for.
  return Adesk::kTrue;
}

void KvMarca::worldDrawBlocoInferior(AcGiWorldDraw* wd) {
  AcGiSubEntityTraits& traits = wd->subEntityTraits();
  traits.setSelectionMarker(kInferior);
  traits.setColor(m_colorInf);
  const AcGeVector3d u = planDir(m_ptini, m_ptnext);
  const double tick = m_tickness * m_escala;
  switch (m_geomInf) {
    case 0: {
      traits.setFillType(kAcGiFillAlways);
      const double a = std::atan(1.0 / 6.0);
      // The symbol is an arrowhead with its tip on m_ptini and two sides of length tick, each 9.46
      // degrees off the leader. A tick of 6 puts the back corners 5.92 along the leader and 0.99
      // to either side.
      const AcGePoint3d points[3] = {m_ptini, m_ptini + rodado(u, -a) * tick,
                                     m_ptini + rodado(u, a) * tick};
      wd->geometry().polygon(3, points);
      return;
    }
    case 1:
      traits.setFillType(kAcGiFillNever);
      break;
    case 2:
      traits.setFillType(wd->isDragging() ? kAcGiFillNever : kAcGiFillAlways);
      break;
    default:
      break;
  }
  // The circle touches m_ptini and ends one tick along the leader, where worldDrawLinha starts the
  // line.
  wd->geometry().circle(m_ptini + u * 0.5 * tick, 0.5 * tick, kZ);
}

void KvMarca::worldDrawLinha(AcGiWorldDraw* wd) {
  AcGiSubEntityTraits& traits = wd->subEntityTraits();
  traits.setSelectionMarker(kLinha);
  traits.setColor(m_colorSup);
  traits.setFillType(kAcGiFillNever);
  const AcGeVector3d u = planDir(m_ptini, m_ptnext);
  const AcGePoint3d leader[2] = {drawTick() ? m_ptini + u * m_tickness * m_escala : m_ptini,
                                 m_ptnext};
  wd->geometry().polyline(2, leader);
  const AcGePoint3d shoulder[2] = {m_ptnext, m_ptnext + ombro(u) * m_folgaSup * m_escala};
  traits.setSelectionMarker(kOmbro);
  wd->geometry().polyline(2, shoulder);
}

void KvMarca::worldDrawBlocoSuperior(AcGiWorldDraw* wd) {
  AcGiTextStyle style;
  // This overload also hands back the style, so the text is drawn with the size and width that the
  // frame was computed from.
  const Figura f = figura(style);
  AcGiSubEntityTraits& traits = wd->subEntityTraits();
  traits.setSelectionMarker(kSuperior);
  traits.setColor(m_colorSup);
  traits.setFillType(kAcGiFillNever);
  switch (m_geomSup) {
    case 0: {
      const AcGePoint3d c = f.ptfim + f.t * (f.r / 2);
      // Two half circles of radius n joined by straight lines, r wide and 2n high. With n = 25 and
      // r = 100 the arc centres lie 25 either side of c; for a single character half is 0 and the
      // arcs form a full circle.
      const double half = f.r / 2 - f.n;
      wd->geometry().circularArc(c + AcGeVector3d(half, 0, 0), f.n, kZ, -kY, M_PI);
      wd->geometry().circularArc(c - AcGeVector3d(half, 0, 0), f.n, kZ, kY, M_PI);
      const AcGePoint3d top[2] = {AcGePoint3d(c.x - half, c.y + f.n, 0),
                                  AcGePoint3d(c.x + half, c.y + f.n, 0)};
      const AcGePoint3d bottom[2] = {AcGePoint3d(c.x - half, c.y - f.n, 0),
                                     AcGePoint3d(c.x + half, c.y - f.n, 0)};
      wd->geometry().polyline(2, top);
      wd->geometry().polyline(2, bottom);
      break;
    }
    case 1:
    case 2: {
      AcGePoint3d p[4];
      cantos(m_geomSup, f.ptfim, f.t, f.r, p);
      wd->geometry().polygon(4, p);
      break;
    }
    default:
      break;
  }
  traits.setSelectionMarker(kTexto);
  traits.setColor(m_colorText);
  traits.setFillType(kAcGiFillNever);
  // A length of -1 reads the text up to its terminator, and the raw flag keeps percent codes from
  // being interpreted.
  wd->geometry().text(f.pttext, kZ, kX, m_text.kwszPtr(), -1, Adesk::kTrue, style);
}

Acad::ErrorStatus KvMarca::subExplode(AcDbVoidPtrArray& entitySet) const {
  assertReadEnabled();
  const double s = m_escala;
  const AcGeVector3d u = planDir(m_ptini, m_ptnext);
  const double tick = m_tickness * s;
  // Nothing here is added to a database: the new entities go out through entitySet and belong to
  // the caller.
  auto add = [&](AcDbEntity* entity, Adesk::UInt16 color) {
    entity->setColorIndex(color);
    entitySet.append(entity);
  };

  if (m_geomInf == 1 || m_geomInf == 2) {
    add(new AcDbCircle(m_ptini + u * tick / 2, kZ, tick / 2), m_colorInf);
  } else if (m_geomInf == 0) {
    const double a = std::atan(1.0 / 6.0);
    add(new AcDbSolid(m_ptini, m_ptini + rodado(u, -a) * tick, m_ptini + rodado(u, a) * tick),
        m_colorInf);
  }
  add(new AcDbLine(m_ptini + u * tick, m_ptnext), m_colorSup);
  add(new AcDbLine(m_ptnext, m_ptnext + ombro(u) * m_folgaSup * s), m_colorSup);

  const Figura f = figura();
  if (m_geomSup == 0) {
    add(new AcDbCircle(f.ptfim + f.t * (f.r / 2), kZ, f.r / 2), m_colorSup);
  } else if (m_geomSup == 1 || m_geomSup == 2) {
    AcGePoint3d p[4];
    cantos(m_geomSup, f.ptfim, f.t, f.r, p);
    // The polyline is not flagged as closed, so a fifth vertex repeats the first.
    auto* outline = new AcDbPolyline(5);
    for (unsigned int i = 0; i < 5; ++i)
      outline->addVertexAt(i, AcGePoint2d(p[i % 4].x, p[i % 4].y));
    add(outline, m_colorSup);
  }
  add(new AcDbText(f.pttext, m_text.kwszPtr(), f.estilo, m_alturaTexto * s, 0), m_colorText);
  return Acad::eOk;
}
