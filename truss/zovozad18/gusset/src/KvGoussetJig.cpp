// The sorted segment list of the outline joins and the rectangle dragged for a gusset plate.
#include <new>

#include "db/AcDbPolyline.h"
#include "ge/AcGePoint2d.h"
#include "zovozad18/gusset/KvGoussetPlaca.h"

// Keeps the list in ascending length. The search passes equal lengths, so ties stay in insertion
// order: 5, 3, 5 is stored as 3, first 5, second 5. A failed allocation leaves the list unchanged.
int ListaSegmentos::Insere(const AcGePoint3d& s, const AcGePoint3d& e) {
  No* no = new (std::nothrow) No{s, e, s.distanceTo(e), nullptr, nullptr};
  if (no == nullptr) return RTERROR;
  No* depois = m_primeiro;
  while (depois != nullptr && depois->comprimento <= no->comprimento) depois = depois->proximo;
  no->proximo = depois;
  // With no longer segment the node goes to the tail; in an empty list m_ultimo is null, so it
  // becomes the head too.
  no->anterior = depois != nullptr ? depois->anterior : m_ultimo;
  if (no->anterior != nullptr)
    no->anterior->proximo = no;
  else
    m_primeiro = no;
  if (depois != nullptr)
    depois->anterior = no;
  else
    m_ultimo = no;
  ++m_qtd;
  return RTNORM;
}

// n counts from zero, the shortest segment; out of range leaves s and e untouched.
int ListaSegmentos::Enesimo(int n, AcGePoint3d& s, AcGePoint3d& e) const {
  if (n < 0 || n >= m_qtd) return RTERROR;
  const No* no = m_primeiro;
  for (int i = 0; i < n; ++i) no = no->proximo;
  s = no->s;
  e = no->e;
  return RTNORM;
}

int ListaSegmentos::Maior(AcGePoint3d& s, AcGePoint3d& e) const {
  if (m_ultimo == nullptr) return RTERROR;
  // Walks back from the tail over equal lengths, so among the longest the first inserted wins.
  const No* no = m_ultimo;
  while (no->anterior != nullptr && no->anterior->comprimento == no->comprimento) no = no->anterior;
  s = no->s;
  e = no->e;
  return RTNORM;
}

void ListaSegmentos::Limpa() {
  while (m_primeiro != nullptr) {
    // The successor is read before its node is deleted.
    No* proximo = m_primeiro->proximo;
    delete m_primeiro;
    m_primeiro = proximo;
  }
  m_ultimo = nullptr;
  m_qtd = 0;
}

KvGoussetJig::KvGoussetJig(AcDbPolyline* pline, const AcGePoint3d& base,
                           const AcGeVector3d& direcao)
    : m_pline(pline), m_base(base), m_direcao(direcao) {}

KvGoussetJig::~KvGoussetJig() = default;

AcGePoint3d& KvGoussetJig::AmostraAnterior() {
  // One static value shared by all jigs, so it outlasts a single drag.
  static AcGePoint3d anterior;
  return anterior;
}

AcEdJig::DragStatus KvGoussetJig::arrasta() {
  setDispPrompt(L"\nIndique o ponto final: ");
  return drag();
}

AcEdJig::DragStatus KvGoussetJig::sampler() {
  setUserInputControls(
      static_cast<UserInputControls>(kNoZeroResponseAccepted | kNoNegativeResponseAccepted));
  AcGePoint3d p;
  const DragStatus status = acquirePoint(p);
  if (status != kNormal) return status;
  // The rectangle follows the cursor even when an unchanged sample is the drag's answer.
  m_cursor = p;
  if (p.isEqualTo(AmostraAnterior())) return kNoChange;
  AmostraAnterior() = p;
  return status;
}

Adesk::Boolean KvGoussetJig::update() {
  const AcGeVector3d s = m_cursor - m_base;
  const AcGeVector3d d = m_direcao.length() > 0.0 ? m_direcao.normal() : AcGeVector3d::kXAxis;
  // Splits the diagonal into a part along the direction and the rest across it. Base (0,0),
  // direction (1,0) and cursor (40,25) give (40,0) and (0,25), hence corners (0,0), (40,0),
  // (40,25), (0,25).
  const AcGeVector3d ao_longo = d * s.dotProduct(d);
  const AcGeVector3d atraves = s - ao_longo;
  const AcGePoint3d cantos[4] = {m_base, m_base + ao_longo, m_cursor, m_base + atraves};
  // Drops the previous sample's vertices before the four new ones are added.
  m_pline->reset(Adesk::kFalse, 0);
  for (unsigned int i = 0; i < 4; ++i)
    m_pline->addVertexAt(i, AcGePoint2d(cantos[i].x, cantos[i].y), 0.0, -1.0, -1.0);
  m_pline->setClosed(Adesk::kTrue);
  return Adesk::kTrue;
}

AcDbEntity* KvGoussetJig::entity() const { return m_pline; }
