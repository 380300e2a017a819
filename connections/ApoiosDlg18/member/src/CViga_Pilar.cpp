// The pick of the beam and the column, the connection point on the beam face, the column
// brought to it and moved or cut by the plates; the welded I and cold-formed U adapters.
#include "ApoiosDlg18/member/CViga_Pilar.h"

#include <cmath>

#include "ApoiosDlg18/member/ApoiosMember.h"
#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/members/KvISoldado.h"
#include "KvObjects18/members/KvUDobrado.h"
#include "KvObjects18/utils/KvPicking.h"
#include "common/members/KvConnGeometry.h"
#include "ed/Prompts.h"
#include "ed/Transcript.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGeVector2d.h"

using apoios::Aberto;
using apoios::girado;
using apoios::kPi;
using apoios::kTol;

namespace {

// The member's axis ends; the origin twice when it does not open.
void eixo(AcDbObjectId id, AcGePoint3d& s, AcGePoint3d& e) {
  Aberto<> m(id, AcDb::kForRead);
  if (m) m->GetPointsOfEixo(s, e);
}

void transladar(AcDbObjectId id, const AcGeVector3d& v) {
  Aberto<AcDbEntity> e(id, AcDb::kForWrite);
  if (e) e->transformBy(AcGeMatrix3d::translation(v));
}

// wcsncpy writes no terminator when the question fills all 255 characters, so the last one is set
// by hand. Callers go on only with an answer of 1.
int simOuNao(const wchar_t* pergunta) {
  wchar_t texto[256];
  wcsncpy(texto, pergunta, 255);
  texto[255] = L'\0';
  int cancelado = 0;
  return getYesOrNo(texto, cancelado);
}

// One accepted member for the prompt: 1 picked, 0 cancelled.
int escolhe(const wchar_t* pedido, CPerfis& perfil) {
  // The inner loop asks again silently when nothing was hit, while a refused object breaks out of
  // it so that the prompt is printed again. Only a user break gives up.
  for (;;) {
    acutPrintf(L"%ls", pedido);
    for (;;) {
      AcDbObjectId id;
      int marker = 0;
      const Acad::ErrorStatus es = getObjectAndGsMarker(id, marker, L"");
      if (es == Acad::eUserBreak) return 0;
      if (es != Acad::eOk || id.isNull()) continue;
      const int tipo = perfil.Define(id);
      if (tipo == 1 || tipo == 2) return 1;
      if (tipo == -1) acutPrintf(L"\n** Perfil não contemplado nesse módulo **");
      break;
    }
  }
}

}  // namespace

// The result of Seleciona is dropped here, so a caller learns what was picked from temViga and
// temPilar.
CViga_Pilar::CViga_Pilar() {
  m_faceLinhasViga[0] = AcGePoint3dArray(0, 8);
  m_faceLinhasViga[1] = AcGePoint3dArray(0, 8);
  Seleciona();
}

// Cancelling at the beam leaves the object empty, while cancelling at the column keeps the beam
// alone, the case PosicionaMembroUnico serves. Picking the same member twice or declining a
// confirmation starts again from the beam, with both members cleared.
int CViga_Pilar::Seleciona() {
  for (;;) {
    Limpa();
    if (!escolhe(L"\nSelecione uma viga:", m_viga)) {
      Limpa();
      return 0;
    }
    m_bViga = 1;
    CarregaFaces();
    if (!escolhe(L"\nSelecione um pilar:", m_pilar)) return 1;
    m_bPilar = 1;
    if (m_viga.getId() == m_pilar.getId()) {
      acutPrintf(L"\n** Os objetos selecionados são os mesmos, faça novamente a seleção **");
      continue;
    }
    if (ConfirmaSelecao()) return 1;
  }
}

int CViga_Pilar::ConfirmaSelecao() {
  // Mode 3 measures steepness from 0 to pi/2, whichever way the axes were drawn. The question is
  // asked only when the beam is the steeper of the two.
  if (m_pilar.AnguloEixo(3) < m_viga.AnguloEixo(3) &&
      simOuNao(L"\nA viga escolhida é mais vertical que o Pilar, tem certeza da seleção? <S> "
               L"ou <<N>>:") != 1)
    return 0;
  // Mode 1 drops the sense of each axis: a beam at 0.2 and a column at 0.2 + pi/2 pass without a
  // question, drawn up or down.
  const double diferenca = std::fabs(m_viga.AnguloEixo(1) - m_pilar.AnguloEixo(1));
  if (std::fabs(diferenca - kPi / 2.0) > kTol &&
      simOuNao(L"\nViga e Pilar não são perpendiculares. Deseja continuar? <S> ou <<N>>:") != 1)
    return 0;
  return 1;
}

void CViga_Pilar::Limpa() {
  m_bViga = m_bPilar = 0;
  m_viga = CPerfis();
  m_pilar = CPerfis();
  m_faceLinhasViga[0].setLogicalLength(0);
  m_faceLinhasViga[1].setLogicalLength(0);
}

// Index 0 holds the upper line and 1 the lower. The lines are copies of the geometry at this
// moment, so both positioning methods load them again before using them.
void CViga_Pilar::CarregaFaces() {
  if (!m_bViga) return;
  m_faceLinhasViga[0] = m_viga.LinhaFaceSuperior();
  m_faceLinhasViga[1] = m_viga.LinhaFaceInferior();
}

AcDbObjectId CViga_Pilar::getIdViga() const {
  return m_bViga ? m_viga.getId() : AcDbObjectId::kNull;
}

AcDbObjectId CViga_Pilar::getIdPilar() const {
  return m_bPilar ? m_pilar.getId() : AcDbObjectId::kNull;
}

// Brings the direction into [pi/2, 3pi/2), so the angle points to the left: 0.2 becomes 0.2 + pi,
// and a level beam gives pi whichever way it was drawn. Without a beam the result is -1, outside
// that range.
double CViga_Pilar::AnguloViga() const {
  if (!m_bViga) return -1.0;
  double a = m_viga.AnguloEixo(1);
  if (a < kPi / 2.0) a += kPi;
  return a;
}

double CViga_Pilar::AlturaViga() const { return m_bViga ? m_viga.AlturaVista() : 0.0; }

// Stays 0 until an insertion point has been set, even when the beam is already known.
double CViga_Pilar::AlturaMembro() const { return m_tipoInsercao == 2 ? AlturaViga() : 0.0; }

double CViga_Pilar::BordaFace() const { return m_bViga ? m_viga.Aba(m_viga.getFace()) : 0.0; }

double CViga_Pilar::BordaFaceOposta() const {
  if (!m_bViga) return 0.0;
  int face = m_viga.getFace();
  ::InverteFace(face);
  return m_viga.Aba(face);
}

AcGeVector3dArray CViga_Pilar::ContornoFace() const {
  return m_bViga ? m_viga.ContornoAba(CodigoFace(m_face)) : AcGeVector3dArray();
}

AcGeVector3dArray CViga_Pilar::ContornoFaceOposta() const {
  return m_bViga ? m_viga.ContornoAbaOposta(CodigoFace(m_face)) : AcGeVector3dArray();
}

AcGePoint3d CViga_Pilar::PontoEsquerdoViga() const {
  if (!m_bViga) return AcGePoint3d::kOrigin;
  const AcGePoint3d s = m_viga.InicioEixo(), e = m_viga.FimEixo();
  return s.x < e.x ? s : e;
}

AcGePoint3d CViga_Pilar::PontoDireitoViga() const {
  if (!m_bViga) return AcGePoint3d::kOrigin;
  const AcGePoint3d s = m_viga.InicioEixo(), e = m_viga.FimEixo();
  return s.x > e.x ? s : e;
}

AcDbObjectId CViga_Pilar::InsereCopiaViga(int vista, AcGePoint3d ponto, int ancora) {
  AcDbObjectId id;
  if (!m_bViga) return id;
  const double a = m_viga.AnguloEixo(0);
  // InsereCopia gives a beam running left a half turn, so the copy extends back from its start.
  // With a length of 6000 and ponto.x = 100, the start goes to 6100 and the copy ends at 100,
  // unless opposite views add another half turn. View 0 gets no such turn and is left alone.
  if (kPi / 2.0 < a && a < 3.0 * kPi / 2.0) {
    if (vista == 1 || vista == 2) ::InverteFace(vista);
    if (vista != 0) ponto.x += m_viga.ComprimentoEixo();
  }
  m_viga.InsereCopia(id, vista, ponto, 1, ancora);
  return id;
}

AcDbObjectId CViga_Pilar::InsereCopiaPilar(int vista, AcGePoint3d ponto, int ancora) {
  AcDbObjectId id;
  if (!m_bPilar) return id;
  const double a = m_pilar.AnguloEixo(0);
  if (a > kPi && (vista == 3 || vista == 4)) ::InverteFace(vista);
  // A column drawn upwards is copied upwards from its start, so the start goes one length below
  // ponto. One drawn downwards already hangs from it. Both copies therefore end up below ponto,
  // unless InsereCopia adds a half turn for opposite views.
  if (a < kPi && vista != 0) ponto.y -= m_pilar.ComprimentoEixo();
  m_pilar.InsereCopia(id, vista, ponto, 0, ancora);
  return id;
}

// Compares directions as seen from the right end, where the beam lies near pi, far from the jump
// between 2pi and 0. For a beam from (0, 0) to (10, 0), the point (5, 2) is seen at about 2.76,
// less than pi, which gives 3. The point (5, -2) is seen at about 3.52 and gives 4, as does a
// point on the axis itself.
int CViga_Pilar::LadoNaViga(const AcGePoint3d& p) const {
  AcGePoint3d s, e;
  eixo(m_viga.getId(), s, e);
  const AcGePoint3d r = e.x >= s.x ? e : s, q = e.x >= s.x ? s : e;
  const double a1 = AcGeVector2d(q.x - r.x, q.y - r.y).angle();
  const double a2 = AcGeVector2d(p.x - r.x, p.y - r.y).angle();
  return a1 > a2 ? 3 : 4;
}

// Asks until a point falls within the length of the face line on its own side of the beam. m_face
// is set by each point tried, before that point is accepted, because it selects the line to test
// against.
int CViga_Pilar::PedePontoInsercao(AcGePoint3d& ponto) {
  for (int volta = 0;; ++volta) {
    if (volta > 0) acutPrintf(L"Ponto Inválido");
    ads_point pt;
    const int rc = acedGetPoint(nullptr, L"\nIndique o ponto de insercao na Dizu:", pt);
    if (rc == RTCAN || rc == RTERROR) return 0;
    // Enter gives no point: it counts as an invalid one.
    if (rc != RTNORM) continue;
    const AcGePoint3d p(pt[0], pt[1], 0.0);
    m_face = LadoNaViga(p);
    const AcGePoint3dArray& linha = m_faceLinhasViga[m_face == 4 ? 1 : 0];
    if (linha.length() < 2) continue;
    const AcGePoint3d a = linha[0], b = linha[1];
    const double xmin = std::fmin(a.x, b.x), xmax = std::fmax(a.x, b.x);
    // The strict test also guarantees that a.x and b.x differ, so the division below cannot be by
    // zero.
    if (!(xmin < p.x && p.x < xmax)) continue;
    // The vertical through the point meets the face line taken as unbounded.
    const double s = (p.x - a.x) / (b.x - a.x);
    ponto = a + s * (b - a);
    return 1;
  }
}

// Clearing m_tipoInsercao first makes TemMembroInsercao answer 0 after any early return. It is set
// to 2 only once the point is known and the column has been dealt with.
int CViga_Pilar::Posiciona(int /*tipo*/) {
  m_tipoInsercao = 0;
  if (!m_bViga || !m_bPilar) return 0;
  CarregaFaces();
  const AcDbObjectId viga = m_viga.getId(), pilar = m_pilar.getId();
  if (BeamMeetsColumnFaces(viga, pilar) == 2) {
    const AcGePoint3d s = m_pilar.InicioEixo(), e = m_pilar.FimEixo();
    // The middle of the column's axis tells whether the column stands above the beam or hangs
    // below it.
    m_face = LadoNaViga(s + (e - s) / 2.0);
    int doFim = m_face == 3 ? 1 : 0;
    const double a = m_viga.AnguloEixo(0);
    // Start and end change places for a beam drawn from right to left, so the choice made from the
    // face is reversed.
    if (kPi / 2.0 < a && a < 3.0 * kPi / 2.0) doFim = !doFim;
    AcGePoint3d p;
    // Without a point on the beam face the column would be cut anywhere: leave both alone.
    if (!FindColumnFacePoint(viga, pilar, p, doFim)) {
      acutPrintf(L"\nNão foi possível achar o ponto de apoio na face da viga.");
      return 0;
    }
    m_bAutomatico = 1;
    m_ptInsercao = p;
    // The part removed is the one towards the beam. A column on the upper face drawn upwards has
    // its start there, so the start side goes; drawn downwards, it loses the end side.
    m_pilar.CortaEm(p.distanceTo(s), (m_face == 3) == (e.y > s.y) ? 1 : 0);
  } else {
    AcGePoint3d p;
    if (!PedePontoInsercao(p)) return 0;
    m_ptInsercao = p;
    MovePilar(p);
  }
  m_tipoInsercao = 2;
  return 1;
}

// Needs exactly one member. The column is only asked for after a beam was accepted, so that member
// is the beam, and nothing is cut or moved.
int CViga_Pilar::PosicionaMembroUnico() {
  m_tipoInsercao = 0;
  if (m_bViga + m_bPilar != 1) return 0;
  CarregaFaces();
  AcGePoint3d p;
  if (!PedePontoInsercao(p)) return 0;
  m_ptInsercao = p;
  m_tipoInsercao = 2;
  return 1;
}

void CViga_Pilar::MovePilar(const AcGePoint3d& p) {
  AcGePoint3d s, e;
  eixo(m_pilar.getId(), s, e);
  // Brings the end nearest the beam to the point: on the upper face that is the lower end of the
  // column, the start if it was drawn upwards, and on the lower face it is the upper end.
  transladar(m_pilar.getId(), (m_face == 4) != (e.y > s.y) ? p - s : p - e);
}

// A column cut at the crossing is shortened by t at its beam end, while one that was moved keeps
// its length and is shifted away from the face. The effect adds up: two calls with the same t open
// a gap of 2t.
int CViga_Pilar::AfastaEspessura(double t) {
  if (!m_bViga || !m_bPilar || m_tipoInsercao == 0) return 0;
  if (m_bAutomatico) {
    const AcGePoint3d s = m_pilar.InicioEixo(), e = m_pilar.FimEixo();
    if ((m_face == 3) == (e.y > s.y))
      m_pilar.CortaEm(t, 1);
    else
      m_pilar.CortaEm(m_pilar.ComprimentoEixo() - t, 0);
    return 1;
  }
  AcGePoint3d a = m_viga.InicioEixo(), b = m_viga.FimEixo();
  // With a as the right end, ang points left whichever way the beam was drawn. For a level beam it
  // is pi, so the upper face gives pi/2, straight up, and the lower face 3pi/2, straight down.
  if (b.x > a.x) std::swap(a, b);
  const double ang = AnguloDirecao(b - a, 0);
  const double giro = m_face == 3 ? ang - kPi / 2.0 : ang + kPi / 2.0;
  transladar(m_pilar.getId(), girado(AcGeVector3d(t, 0.0, 0.0), giro));
  return 1;
}

// ---- the section adapters ------------------------------------------------------------------

double CISoldado::Altura() const {
  Aberto<KvISoldado> m(m_id, AcDb::kForRead);
  double v = 0.0;
  if (m) m->altura(v);
  return v;
}

double CISoldado::Mesa() const {
  Aberto<KvISoldado> m(m_id, AcDb::kForRead);
  double v = 0.0;
  if (m) m->mesa1(v);
  return v;
}

// The overhang on one side of the web: a flange of 200 with a web of 8 gives 96. Faces 1 and 2
// have none, and a member that does not open gives 0.
double CISoldado::Aba(int face) const {
  if (face != 3 && face != 4) return 0.0;
  Aberto<KvISoldado> m(m_id, AcDb::kForRead);
  double mesa = 0.0, tw = 0.0;
  if (m) {
    m->mesa1(mesa);
    m->tw(tw);
  }
  return (mesa - tw) / 2.0;
}

// Returns seven successive steps, not points; the caller supplies the start. With b = 200, tw = 8,
// h = 300 and tf = 12 they go 96 out, 12 up, 96 back, 276 up along the web, then 96 out, 12 up and
// 96 back. They rise by h in all and end at the x where they began.
AcGeVector3dArray CISoldado::ContornoAba(int /*face*/, int faceMembro) const {
  AcGeVector3dArray passos;
  if (faceMembro != 3 && faceMembro != 4) return passos;
  double h = 0.0, b = 0.0, tw = 0.0, tf = 0.0;
  {
    Aberto<KvISoldado> m(m_id, AcDb::kForRead);
    if (!m) return passos;
    m->altura(h);
    m->mesa1(b);
    m->tw(tw);
    m->tf(tf);
  }
  const double aba = b / 2.0 - tw / 2.0;
  for (const AcGeVector3d& v :
       {AcGeVector3d(aba, 0, 0), AcGeVector3d(0, tf, 0), AcGeVector3d(-aba, 0, 0),
        AcGeVector3d(0, h - 2.0 * tf, 0), AcGeVector3d(aba, 0, 0), AcGeVector3d(0, tf, 0),
        AcGeVector3d(-aba, 0, 0)})
    passos.append(v);
  return passos;
}

AcDbObjectId CISoldado::CriaCopia(AcGePoint3d ponto, int vista, double anguloVista,
                                  double anguloSecao) const {
  AcDbObjectId id;
  double h = 0.0, b = 0.0, tw = 0.0, tf = 0.0;
  AcGePoint3d s, e;
  {
    Aberto<KvISoldado> m(m_id, AcDb::kForRead);
    if (!m) return id;
    m->altura(h);
    m->mesa1(b);
    m->tw(tw);
    m->tf(tf);
    m->GetPointsOfEixo(s, e);
  }
  auto* copia = new KvISoldado(ponto, static_cast<KvObject::KvVistas>(vista), h, b, b, tw, tf,
                               s.distanceTo(e), anguloSecao, anguloVista, 0.0);
  // Until append succeeds the object belongs to this function and must be deleted. Afterwards the
  // database owns it, and it only has to be closed.
  if (!append(copia, id)) {
    delete copia;
    return AcDbObjectId::kNull;
  }
  copia->close();
  return id;
}

double CUDobrado::Altura() const {
  Aberto<KvUDobrado> m(m_id, AcDb::kForRead);
  double v = 0.0;
  if (m) m->altura(v);
  return v;
}

double CUDobrado::Mesa() const {
  Aberto<KvUDobrado> m(m_id, AcDb::kForRead);
  double v = 0.0;
  if (m) m->mesa1(v);
  return v;
}

// The web stands at one edge, so the whole flange less one thickness projects: 75 with a thickness
// of 3 gives 72. It is not halved as for the welded I.
double CUDobrado::Aba(int face) const {
  if (face != 4) return 0.0;
  Aberto<KvUDobrado> m(m_id, AcDb::kForRead);
  double mesa = 0.0, esp = 0.0;
  if (m) {
    m->mesa1(mesa);
    m->espessura(esp);
  }
  return mesa - esp;
}

// Follows the same seven steps as the welded I, with b - t as the overhang and t as the flange
// thickness. It is empty unless the member's face is 4, the side the flange is measured on.
AcGeVector3dArray CUDobrado::ContornoAba(int /*face*/, int faceMembro) const {
  AcGeVector3dArray passos;
  if (faceMembro != 4) return passos;
  double h = 0.0, b = 0.0, t = 0.0;
  {
    Aberto<KvUDobrado> m(m_id, AcDb::kForRead);
    if (!m) return passos;
    m->altura(h);
    m->mesa1(b);
    m->espessura(t);
  }
  for (const AcGeVector3d& v :
       {AcGeVector3d(b - t, 0, 0), AcGeVector3d(0, t, 0), AcGeVector3d(t - b, 0, 0),
        AcGeVector3d(0, h - 2.0 * t, 0), AcGeVector3d(b - t, 0, 0), AcGeVector3d(0, t, 0),
        AcGeVector3d(t - b, 0, 0)})
    passos.append(v);
  return passos;
}

AcDbObjectId CUDobrado::CriaCopia(AcGePoint3d ponto, int vista, double anguloVista,
                                  double anguloSecao) const {
  AcDbObjectId id;
  double h = 0.0, b1 = 0.0, b2 = 0.0, t = 0.0, raio = 0.0, ang = 0.0;
  AcGePoint3d s, e;
  {
    Aberto<KvUDobrado> m(m_id, AcDb::kForRead);
    if (!m) return id;
    m->altura(h);
    m->mesa1(b1);
    m->mesa2(b2);
    m->espessura(t);
    m->raio(raio);
    m->ang_int1(ang);
    m->GetPointsOfEixo(s, e);
  }
  int v = vista;
  GiraFace(v, anguloSecao);
  // A sixth is the difference between half the flange and the third that LinhaFace uses for a U: a
  // flange of 60 gives 60/2 - 60/3 = 10.
  const double passo = b1 / 6.0;
  if (v == 1 || v == 2) {
    double dir = anguloVista + kPi / 2.0;
    // With anguloVista 0, a copy in view 1 with no section turn moves up by the step, while view 3
    // with a section turn of pi/2 also shows face 1 but moves down. Faces 3 and 4 get no shift,
    // since their flange runs perpendicular to the drawing.
    if ((v == 1 && (vista == 3 || vista == 2)) || (v == 2 && (vista == 4 || vista == 1)))
      dir += kPi;
    ponto += girado(AcGeVector3d(passo, 0.0, 0.0), dir);
  } else if (v == 0) {
    ponto += girado(AcGeVector3d(passo, 0.0, 0.0), anguloVista + anguloSecao + kPi);
  }
  auto* copia = new KvUDobrado(ponto, static_cast<KvObject::KvVistas>(vista), h, b1, b2, t, raio,
                               ang, ang, s.distanceTo(e), anguloSecao, anguloVista, 0.0);
  if (!append(copia, id)) {
    delete copia;
    return AcDbObjectId::kNull;
  }
  copia->close();
  return id;
}

// ---- plane geometry ------------------------------------------------------------------------

void GiraPonto(AcGePoint3d& ponto, double angulo, const AcGePoint3d& centro) {
  ponto.rotateBy(angulo, AcGeVector3d::kZAxis, centro);
}

// Turns the points in place, and returns 1 for an empty array as well.
int GiraPontos(AcGePoint3dArray& pontos, double angulo, const AcGePoint3d& centro) {
  for (int i = 0; i < pontos.length(); ++i) GiraPonto(pontos[i], angulo, centro);
  return 1;
}

// Neighbouring quadrants overlap at their boundary, so a vector along +Y is in both 1 and 2. The
// extra terms in cases 1 and 4 carry the tolerance across the jump from 2pi to 0, which puts +X in
// both of them.
int NoQuadrante(AcGeVector3d v, int quadrante) {
  const double a = AnguloDirecao(v, 0);
  switch (quadrante) {
    case 1:
      return (-kTol <= a && a <= kPi / 2.0 + kTol) || a > 2.0 * kPi - kTol;
    case 2:
      return kPi / 2.0 - kTol <= a && a <= kPi + kTol;
    case 3:
      return kPi - kTol <= a && a <= 3.0 * kPi / 2.0 + kTol;
    case 4:
      return (3.0 * kPi / 2.0 - kTol <= a && a <= 2.0 * kPi + kTol) || a < kTol;
    default:
      return 0;
  }
}
