// Regenerating a view: the stored description (section outline, holes, placement, modifiers)
// becomes the view's vertex list, always from scratch and at scale 1.
#include <cmath>

#include "object/KvObject.h"

namespace {
const double kPi = 3.14159265358979323846;

// A view's working outlines, kept between views so that each fills the room of the one before
// instead of growing its own; a view made while another is being made takes fresh ones.
struct ViewOutlines {
  KvGeratriz w, outline, lines;
  bool busy = false;
};

class ViewOutlinesLease {
 public:
  ViewOutlinesLease() {
    thread_local ViewOutlines kept;
    if (!kept.busy) m_kept = &kept;
    ViewOutlines& o = get();
    o.busy = true;
    o.outline.Clear();
    o.lines.Clear();
  }
  ~ViewOutlinesLease() { get().busy = false; }
  ViewOutlinesLease(const ViewOutlinesLease&) = delete;
  ViewOutlinesLease& operator=(const ViewOutlinesLease&) = delete;
  ViewOutlines& get() { return m_kept != nullptr ? *m_kept : m_own; }

 private:
  ViewOutlines* m_kept = nullptr;
  ViewOutlines m_own;
};
}  // namespace

void KvObject::Gera_KvVector(AcGePoint3d& start, KvGeratriz& g, KvVistas vista, double thickness,
                             int keep) {
  assertWriteEnabled();
  m_startPoint = start;
  if (keep == 0) {
    KvGeratriz outline;
    gera_Secao(g, outline, thickness);
  }
  Gera_KvVector(vista);
}

void KvObject::Gera_KvVector() { Gera_KvVector(m_vista); }

void KvObject::Gera_KvVector(KvVistas vista) {
  assertWriteEnabled();
  if (m_geratriz->Qtd() == 0) return;
  // The view being built is current from here on, so that taking the scale off and putting
  // it back acts on its own list and leaves the others alone.
  const KvVistas saved = m_vista;
  m_vista = vista;
  // The round trip to scale 1 is the member's own: its linked dimensions and marks would only
  // come back where they were.
  const double sx = m_xScale, sy = m_yScale, sz = m_zScale;
  ObjectScale(1.0, 1.0, 1.0, 0);

  ViewOutlinesLease lease;
  KvGeratriz& w = lease.get().w;
  w = *m_geratriz;
  const bool side = isSecao(vista) == 2;
  AuditFuros();
  KvFuro holes(*m_furos);
  ajustaGeratriz(vista, w);
  if (m_projeto == 0 && w.Qtd() > 0)
    ajustaFuros(vista, holes, AcGePoint3d::kOrigin + w.GetRefOrigin());

  KvGeratriz& outline = lease.get().outline;
  KvGeratriz& lines = lease.get().lines;
  if (vista == Secao || vista == SecaoVerso)
    outline = w;
  else if (side)
    gera_Vista(w, outline, lines, holes);

  AcGePoint3d p1, p2;
  bool restore = false;
  KvVector* axis = nullptr;
  if (side && getVectorEixo(vista, axis) == Acad::eOk) {
    p1 = axis->startPoint();
    p2 = axis->endPoint();
    KvVector* bar = nullptr;
    if (getVectorEixoBarra(vista, bar) == Acad::eOk) {
      m_startPoint = bar->startPoint();
      m_endPoint = bar->endPoint();
      restore = true;
    }
    if (!(m_endPoint - m_startPoint).isCodirectionalTo(p2 - p1)) {
      m_startPoint = p1;
      m_endPoint = p2;
    }
  }
  m_endPoint = m_startPoint + AcGeVector3d(std::cos(m_angleVista), std::sin(m_angleVista), 0.0) *
                                  (m_comprimento / m_xScale);
  int hidden = 0;
  if (getVectorEixo(vista, axis) == Acad::eOk) hidden = axis->hidden();

  KvVector_In(vista, outline, lines);
  desenhaFurosSecao();

  if (restore && getVectorEixo(vista, axis) == Acad::eOk) {
    axis->set(p1, p2);
    m_startPoint = p1;
    m_endPoint = p2;
  }
  if (getVectorEixo(vista, axis) == Acad::eOk) axis->setHidden(hidden);

  if (m_projeto != 0) {
    SetToProjeto(m_projeto, m_projetoFactor);
  } else {
    AplicaSplits();
    AplicaCortes();
    AplicaRecortes();
    AplicaRepLimits();
  }
  ObjectScale(sx, sy, sz, 0);
  AplicaCropping();
  m_comprimento = getComprimento();
  m_vista = saved;
  noteSideDrawn(vista);
}

Acad::ErrorStatus KvObject::ajustaFuros(KvVistas vista, KvFuro& holes,
                                        const AcGePoint3d& origin) const {
  assertReadEnabled();
  Gira_furacao(holes, m_angleSecao);
  switch (vista) {
    case Inferior:
      Gira_furacao(holes, kPi);
      Mirror_furacao(holes, origin);
      break;
    case Esquerda:
      Gira_furacao(holes, -kPi / 2.0);
      Mirror_furacao(holes, origin);
      break;
    case Direita:
      Gira_furacao(holes, kPi / 2.0);
      break;
    case SecaoVerso:
      Mirror_furacao(holes, origin);
      break;
    case VistaIndefinida:
      return Acad::eNotApplicable;
    default:
      break;
  }
  return Acad::eOk;
}

Acad::ErrorStatus KvObject::ajustaFuros(KvFuro& holes, const AcGePoint3d& origin) const {
  return ajustaFuros(m_vista, holes, origin);
}
