// The end plate placed on the connection face, its bolt group, its drilled copies and its list
// row; the hole list it keeps.
#include "ApoiosDlg18/plate/CChapa.h"

#include <cmath>

#include "ApoiosDlg18/member/ApoiosMember.h"
#include "ApoiosDlg18/member/CViga_Pilar.h"
#include "KV__MaterialList18/Linha.h"
#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/drawing/KvUsrLayer.h"
#include "KvObjects18/members/KvChapa.h"
#include "ge/AcGeVector2d.h"

using apoios::Aberto;
using apoios::girado;
using apoios::kPi;

namespace {

// The drill passes the whole thickness.
void fura(KvObject* chapa, const AcGePoint3d& p, double espessura, double diametro, double stretch,
          double angulo) {
  // The vector is three thicknesses long, 48 for a plate of 16, and both callers set p one
  // thickness back in x from the plate's base point.
  chapa->FurarSecao(p, AcGeVector2d(3.0 * espessura, 0.0), diametro, stretch, angulo, 0, 0, 0);
}

// Both callers run this after a successful append and before close, while the entity is still open
// for write.
void camadaChapa(AcDbEntity* e) {
  wchar_t nome[] = L"CHU-CHAPA";
  e->setLayer(KvLayerToUsr(nome));
}

}  // namespace

// ---- CFuros --------------------------------------------------------------------------------

CFuros::CFuros() : m_pontos(0, 8), m_diametros(0, 8), m_stretches(0, 8), m_angulos(0, 8) {}

// The slot is appended with zeros first, because Define accepts an index only below m_num; Define
// then checks the values and fills it in.
int CFuros::Adiciona(AcGePoint3d ponto, double diametro, double stretch, double angulo) {
  ++m_num;
  m_atual = m_num - 1;
  m_pontos.append(ponto);
  m_diametros.append(0.0);
  m_stretches.append(0.0);
  m_angulos.append(0.0);
  if (Define(m_atual, ponto, diametro, stretch, angulo)) return 1;
  // A refused hole is taken off all four arrays so that they stay equally long. The cursor ends on
  // the last remaining hole, whichever was selected before, and at -1 when the list is empty.
  --m_num;
  m_pontos.setLogicalLength(m_num);
  m_diametros.setLogicalLength(m_num);
  m_stretches.setLogicalLength(m_num);
  m_angulos.setLogicalLength(m_num);
  m_atual = m_num - 1;
  return 0;
}

int CFuros::Define(int i, AcGePoint3d ponto, double diametro, double stretch, double angulo) {
  // Everything is checked before the first write, so a refused call leaves the old hole whole. A
  // stretch or angle of 0 is accepted, a diameter of 0 is not.
  if (diametro <= 0.0 || stretch < 0.0 || angulo < 0.0 || i < 0 || i >= m_num) return 0;
  m_pontos[i] = ponto;
  m_diametros[i] = diametro;
  m_stretches[i] = stretch;
  m_angulos[i] = angulo;
  return 1;
}

int CFuros::Seleciona(int i) {
  if (i < 0 || i >= m_num) return 0;
  m_atual = i;
  return 1;
}

// The range test covers both empty states, cursor 0 in a new list and -1 after a refused first
// hole. The getters then answer the origin or 0.
AcGePoint3d CFuros::getPonto() const {
  return m_atual >= 0 && m_atual < m_num ? m_pontos[m_atual] : AcGePoint3d::kOrigin;
}
double CFuros::getDiametro() const {
  return m_atual >= 0 && m_atual < m_num ? m_diametros[m_atual] : 0.0;
}
double CFuros::getStretch() const {
  return m_atual >= 0 && m_atual < m_num ? m_stretches[m_atual] : 0.0;
}
double CFuros::getAngulo() const {
  return m_atual >= 0 && m_atual < m_num ? m_angulos[m_atual] : 0.0;
}

// ---- CChapa --------------------------------------------------------------------------------

CChapa::CChapa(CViga_Pilar* vigaPilar, double largura, double comprimento, double espessura)
    : m_vigaPilar(vigaPilar),
      m_largura(largura),
      m_comprimento(comprimento),
      m_espessura(espessura) {
  // Posiciona reads the sizes and the pair, so it runs after the initialisers. The pair is not
  // owned and must outlive the plate, since later calls ask it for the face, the point and the
  // angle.
  m_ok = Posiciona();
}

// The pair must already have its connection point and face, otherwise nothing is drawn. Each
// successful call appends a new entity and asks the pair to move its member by another thickness.
int CChapa::Posiciona() {
  if (m_vigaPilar == nullptr || !m_vigaPilar->TemMembroInsercao()) return 0;
  const int face = m_vigaPilar->getFaceApoio();
  if (face == 0) return 0;
  const double a = m_vigaPilar->AnguloMembro();
  // The base point lies at mid-thickness on one end of the width, and the sign puts the plate
  // outside the face. On a top face at (1500, 200) with a member angle of π, a 200 by 16 plate
  // gets its base at (1600, 208) and covers y 200 to 216.
  const double y = face == 2 || face == 4 ? m_espessura / 2.0 : -m_espessura / 2.0;
  m_origem = m_vigaPilar->getPontoInsercao() + girado(AcGeVector3d(-m_largura / 2.0, y, 0.0), a);
  auto* chapa = new KvChapa(m_origem, KvObject::Secao, m_largura, m_espessura, m_comprimento, 0.0,
                            a - kPi / 2.0);
  if (!append(chapa, m_id)) {
    // An entity the drawing did not take still belongs to this code and has to be deleted here.
    delete chapa;
    m_id = AcDbObjectId::kNull;
    return 0;
  }
  camadaChapa(chapa);
  chapa->close();
  m_vigaPilar->AfastaEspessura(m_espessura);
  return 1;
}

// Rows are spaced by passo along the width and columns by gabarito along the length. Each spacing
// counts only when there is more than one row or column, and may equal the diameter.
int CChapa::FuracaoCabe(int nColunas, int nLinhas, double margemLargura, double margemComprimento,
                        double gabarito, double passo, double diametro) const {
  if (nLinhas > 1 && diametro > passo) return 0;
  if (nColunas > 1 && diametro > gabarito) return 0;
  // The group must be strictly smaller than the plate. Two rows 60 apart with 40 holes need 60 +
  // 40 = 100 and are refused on a width of 100; 22 holes need 82 and fit.
  if (!(m_largura > 2.0 * margemLargura + (nLinhas - 1) * passo + diametro)) return 0;
  if (!(m_comprimento > 2.0 * margemComprimento + (nColunas - 1) * gabarito + diametro)) return 0;
  return 1;
}

int CChapa::Furar(int nColunas, int nLinhas, double distBorda, double gabarito, double passo,
                  double diametro, double stretch, double angulo) {
  // Columns are drilled in mirrored pairs, so an odd number cannot be laid out.
  if (!m_ok || nColunas % 2 != 0) return 0;
  // With one pair of columns their spacing plays no part.
  if (nColunas == 2) gabarito = diametro;
  // For two columns gabarito now equals the diameter, which passes the spacing test; 18 holes then
  // need a length above 18 + 18 = 36.
  if (!FuracaoCabe(nColunas, nLinhas, 0.0, 0.0, gabarito, passo, diametro)) return 0;
  // r is the middle of the plate's width and length. Holes are kept relative to it so that
  // InsereVista can repeat them from another base point.
  const AcGePoint3d r = m_origem + AcGeVector3d(-m_espessura, m_largura / 2.0, m_comprimento / 2.0);
  Aberto<> chapa(m_id, AcDb::kForWrite);
  if (!chapa) return 0;
  // This centres the rows: two rows 60 apart on a width of 180 start at 60, so they stand at 60
  // and 120.
  const double y0 = (m_largura - (nLinhas - 1) * passo) / 2.0;
  for (int i = 0; i < nLinhas; ++i)
    for (int j = 0; j < nColunas / 2; ++j) {
      const double y = y0 + i * passo;
      // Each j gives one hole from either end, moving inwards by gabarito. With length 150 and
      // edge distance 35 the first pair is at 35 and 115, kept as -40 and 40 from r.
      for (const double z : {distBorda + j * gabarito, m_comprimento - distBorda - j * gabarito}) {
        const AcGePoint3d p = m_origem + AcGeVector3d(-m_espessura, y, z);
        fura(chapa.get(), p, m_espessura, diametro, stretch, angulo);
        m_furos.Adiciona(AcGePoint3d::kOrigin + (p - r), diametro, stretch, angulo);
      }
    }
  return 1;
}

// h1 and h2 are half the sizes seen in the view, base is where the copy starts and w is the angle
// it is drawn at. Without an anchor shift, ponto is the middle of the view.
AcDbObjectId CChapa::InsereVista(KvObject::KvVistas vista, AcGePoint3d ponto, int ancora,
                                 int semGiro) {
  if (!m_ok) return AcDbObjectId::kNull;
  double h1 = 0.0, h2 = 0.0, w = 0.0;
  AcGePoint3d base;
  if (vista == KvObject::Secao) {
    h1 = m_largura / 2.0;
    h2 = m_espessura / 2.0;
    // In both branches w is half a turn ahead of the turn given to the offset: 0 and π without
    // turning, otherwise angle - π/2 and angle + π/2.
    if (semGiro) {
      base = ponto + AcGeVector3d(-h1, -h2, 0.0);
      w = kPi;
    } else {
      base = ponto + girado(AcGeVector3d(-h1, -h2, 0.0), getAngulo() - kPi / 2.0);
      w = getAngulo() + kPi / 2.0;
    }
  } else if (vista == KvObject::Esquerda || vista == KvObject::Direita) {
    h1 = m_comprimento / 2.0;
    h2 = m_espessura / 2.0;
    base = ponto + AcGeVector3d(-h1, -h2, 0.0);
  } else {
    h1 = m_largura / 2.0;
    h2 = m_comprimento / 2.0;
    base = ponto + AcGeVector3d(h1, -h2, 0.0);
    w = kPi / 2.0;
  }
  // The rows are the signs of h1 and h2 for anchors 1 to 8; another number adds no shift. In a
  // side view of a 300 by 16 plate, anchor 8 adds (150, 8) and so puts the base exactly on ponto.
  static const double kAncora[8][2] = {{-1, 0},  {1, 0},  {0, -1}, {0, 1},
                                       {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
  if (ancora >= 1 && ancora <= 8)
    base += girado(AcGeVector3d(kAncora[ancora - 1][0] * h1, kAncora[ancora - 1][1] * h2, 0.0), w);
  auto* chapa = new KvChapa(base, vista, m_largura, m_espessura, m_comprimento, kPi / 2.0, w);
  AcDbObjectId id;
  if (!append(chapa, id)) {
    delete chapa;
    return AcDbObjectId::kNull;
  }
  // b is built from base just as r is from m_origem in Furar, so the stored offsets fit here
  // unchanged.
  const AcGePoint3d b = base + AcGeVector3d(-m_espessura, m_largura / 2.0, m_comprimento / 2.0);
  // Walking the holes moves the cursor, so a copy is walked and m_furos keeps its own selection.
  CFuros furos = m_furos;
  for (int i = 0; i < furos.getNum(); ++i) {
    furos.Seleciona(i);
    fura(chapa, b + furos.getPonto().asVector(), m_espessura, furos.getDiametro(),
         furos.getStretch(), furos.getAngulo());
  }
  camadaChapa(chapa);
  chapa->close();
  return id;
}

AcDbObjectId CChapa::InsereSegundaChapa() {
  if (!m_ok) return AcDbObjectId::kNull;
  // The added π reverses getAngulo, so p lies one thickness out from the face: (1500, 216) for a
  // 16 plate on a top face at y 200.
  const AcGePoint3d p = m_vigaPilar->getPontoInsercao() +
                        girado(AcGeVector3d(m_espessura, 0.0, 0.0), getAngulo() + kPi);
  const AcDbObjectId id = InsereVista(KvObject::Secao, p, 9, 0);
  // Posiciona already asked for one thickness; this second shift makes room for both plates.
  m_vigaPilar->AfastaEspessura(m_espessura);
  return id;
}

int CChapa::PontosNervura(AcGePoint3d& p1, AcGePoint3d& p2, double dist) const {
  // At exactly half the width both points meet at the connection point; beyond it p1 and p2 are
  // left untouched. A width of 200 with dist 30 gives points 140 apart.
  if (!m_ok || dist > m_largura / 2.0) return 0;
  const AcGeVector3d v =
      girado(AcGeVector3d(m_largura / 2.0 - dist, 0.0, 0.0), m_vigaPilar->AnguloMembro());
  p1 = m_vigaPilar->getPontoInsercao() + v;
  p2 = m_vigaPilar->getPontoInsercao() - v;
  return 1;
}

double CChapa::getAngulo() const {
  if (m_vigaPilar == nullptr) return 0.0;
  const int face = m_vigaPilar->getFaceApoio();
  // The normal points from the plate towards the face it sits on, opposite to the shift in
  // Posiciona. On a top face it points down, which mode 0 reports as 3π/2.
  const AcGeVector3d n(0.0, face == 2 || face == 4 ? -1.0 : 1.0, 0.0);
  return AnguloDirecao(girado(n, m_vigaPilar->AnguloMembro()), 0);
}

int CChapa::LinhaLista(Linha& linha) const {
  Aberto<> chapa(m_id, AcDb::kForRead);
  // The member library gives no material text yet: the column stays empty.
  wchar_t perfil[256] = L"", dimensoes[256] = L"", material[256] = L"";
  double comprimento = 0.0, peso = 0.0, area = 0.0;
  // A plate that cannot be opened still yields a row, with empty texts and zero figures, and the
  // result is 1 all the same.
  if (chapa) {
    chapa->getPerfilUsr(perfil);
    chapa->getDimensoes(dimensoes);
    comprimento = chapa->getComprimento();
    peso = chapa->getPeso();
    area = chapa->getAreaPintura();
  }
  // The weight is passed as both unit and total weight, which holds because the quantity is 1.
  Linha row(L"", 1, perfil, dimensoes, material, comprimento, peso, peso, area, L"Chapa");
  linha = row;
  return 1;
}
