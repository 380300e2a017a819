// The lines of holes of a purlin set, its section's drilling and the axis lines.
#include "GeraTerca18/DesenhoTerca.h"
#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/drawing/KvUsrLayer.h"
#include "db/AcDbLine.h"

int LinhasCorrentes(const DadosTerca& dados) {
  // The dialog keeps 1 to 3; a data file may hold anything, and no count may leave the span
  // without a part.
  const int n = dados.Furacao.LinhasCorrentes;
  return n < 1 ? 1 : (n > 3 ? 3 : n);
}

// Rebuilds d.Linhas and d.Trechos from the dialog's data; both are emptied first, so a second call
// does not add to the first. It needs d.XRefEsq, d.XRefDir, the two XApoio positions and the
// overhang flags set beforehand, and it must run before FuraSecao and DesenhaEixos, which only
// walk d.Linhas.
void MontaLinhasDeFuros(DesenhoTerca& d) {
  using L = LinhaDeFuros;
  const DadosTerca& dados = d.Dados;
  const auto& f = dados.Furacao;
  const int A = f.A, B = f.B, C = f.C, E = f.E, n = LinhasCorrentes(dados);
  auto& linhas = d.Linhas;
  linhas.setLogicalLength(0);
  if (dados.MaoFrancesa.Usar) {
    linhas.append(
        L(L::TipoMaoFrancesa, 1, dados.MaoFrancesa.Posicao + d.XRefEsq, dados.MaoFrancesa.Dametro));
    linhas.append(
        L(L::TipoMaoFrancesa, 0, d.XRefDir - dados.MaoFrancesa.Posicao, dados.MaoFrancesa.Dametro));
  }
  if (d.BeiradoEsq) linhas.append(L(L::TipoEixo, 0, d.XApoioEsq, 0));
  if (d.BeiradoDir) linhas.append(L(L::TipoEixo, 0, d.XApoioDir, 0));
  linhas.append(L(L::TipoOblongoDuplo, 0, d.XRefEsq + A, 0));
  linhas.append(L(L::TipoOblongoDuplo, 2, d.XRefDir - A, 0));
  linhas.append(L(L::TipoOblongoSimples, 0, d.XRefEsq + A + B, 0));
  linhas.append(L(L::TipoOblongoSimples, 1, d.XRefDir - A - B, 0));

  // Span parts: the remainder's millimetres sit symmetrically from the middle (odd count) or
  // from the ends (even count) inward.
  const int m = n + 1;
  // n lines cut the span into m = n + 1 whole parts. A span of 6001 in three parts leaves 1, which
  // goes to the middle: 2000, 2001, 2000. A span of 6002 leaves 2, one for each end: 2001, 2000,
  // 2001. In four parts, 6003 gives 1501, 1501, 1500, 1501. The parts add up to the span at this
  // point.
  const int vao = d.Item.Vao;
  auto& t = d.Trechos;
  t.setLogicalLength(0);
  for (int i = 0; i < m; ++i) t.append(vao / m);
  const int r = vao % m;
  int frente = 0, tras = m - 1;
  const bool meio = (m % 2 == 1) && (r % 2 == 1);
  for (int i = 0; i < r; ++i) {
    if (meio) {
      if (i == 0)
        ++t[m / 2];
      else if (i % 2 == 1)
        ++t[frente++];
      else
        ++t[tras--];
    } else if (i % 2 == 0) {
      ++t[frente++];
    } else {
      ++t[tras--];
    }
  }
  // An overhang gets a slotted pair beyond its support. Without one, Folga comes off the end part
  // instead. A shorter t[0] moves every intermediate axis left by Folga, while a shorter last part
  // moves none, as the sums below stop before it.
  if (d.BeiradoEsq)
    linhas.append(L(L::TipoOblongoDuplo, 0, d.XApoioEsq - A - dados.Folga, 0));
  else
    t[0] -= dados.Folga;
  if (d.BeiradoDir)
    linhas.append(L(L::TipoOblongoDuplo, 0, d.XApoioDir + A + dados.Folga, 0));
  else
    t[m - 1] -= dados.Folga;

  // One or three lines get a slot on both sides of each axis. With x at 3000, E at 50 and C at 40,
  // the round pairs fall at 2950 and 3050 and the slots at 2910 and 3090. Two lines get a slot on
  // their outer side alone, so the middle part has none.
  if (n != 2) {
    int cum = 0;
    for (int i = 0; i < n; ++i) {
      cum += t[i];
      const double x = d.XApoioEsq + cum;
      const int k = i == 0 ? 2 : 0;
      linhas.append(L(L::TipoEixo, 0, x, 0));
      linhas.append(L(L::TipoOblongoSimples, 0, x - E - C, 0));
      linhas.append(L(L::TipoOblongoSimples, 0, x + E + C, 0));
      linhas.append(L(L::TipoCorrente, k, x - E, 0));
      linhas.append(L(L::TipoCorrente, k, x + E, 0));
    }
  } else {
    const double x1 = d.XApoioEsq + t[0];
    linhas.append(L(L::TipoEixo, 0, x1, 0));
    linhas.append(L(L::TipoOblongoSimples, 0, x1 - E - C, 0));
    linhas.append(L(L::TipoCorrente, 2, x1 - E, 0));
    linhas.append(L(L::TipoCorrente, 2, x1 + E, 0));
    const double x2 = x1 + t[1];
    linhas.append(L(L::TipoEixo, 0, x2, 0));
    linhas.append(L(L::TipoOblongoSimples, 0, x2 + E + C, 0));
    linhas.append(L(L::TipoCorrente, 0, x2 - E, 0));
    linhas.append(L(L::TipoCorrente, 0, x2 + E, 0));
  }
}

// Turns each entry of d.Linhas into holes in the section member: one or two by its type, none for
// TipoEixo, which exists for the drawing alone. The position along the purlin becomes the z of the
// drilling point.
void FuraSecao(DesenhoTerca& d) {
  AcGePoint3d base;
  d.MembroSecao->StartPoint(base);
  base.x = d.CantosSecao[0].x;
  // Drilling runs from corner 0 towards corner 2 within the section plane, starting at the x of
  // corner 0.
  const AcGeVector2d dir(d.CantosSecao[2].x - d.CantosSecao[0].x,
                         d.CantosSecao[2].y - d.CantosSecao[0].y);
  // A G of 75 gives 37, so the two holes sit 74 apart.
  const double meioG = d.Dados.Furacao.G / 2;  // integer division, as the pair is symmetric
  for (int i = 0; i < d.Linhas.length(); ++i) {
    const LinhaDeFuros& l = d.Linhas[i];
    auto fura = [&](double y, double diametro, double stretch) {
      d.MembroSecao->FurarSecao(base + AcGeVector3d(0, y, l.Posicao), dir, diametro, stretch, 0, 0,
                                0, 0);
    };
    switch (l.Tipo) {
      case LinhaDeFuros::TipoMaoFrancesa:
        fura(0, l.Diametro, 0);
        break;
      case LinhaDeFuros::TipoCorrente:
        fura(meioG, 9, 0);
        fura(-meioG, 9, 0);
        break;
      case LinhaDeFuros::TipoOblongoSimples:
        fura(0, 14, 26);
        break;
      case LinhaDeFuros::TipoOblongoDuplo:
        fura(meioG, 11, 9);
        fura(-meioG, 11, 9);
        break;
      default:
        break;
    }
  }
}

// Draws one vertical line per entry of d.Linhas, plain axes included, and gathers the ids in
// d.PosicoesVista in the same order; an entry whose line cannot be appended has no id there.
void DesenhaEixos(DesenhoTerca& d) {
  const double Off = d.Off();
  static constexpr double kAltura[] = {0.5, 3.25, 4.25};
  for (int i = 0; i < d.Linhas.length(); ++i) {
    const LinhaDeFuros& l = d.Linhas[i];
    const double x = d.Ponto.x + l.Posicao;
    // The level picks how far the line rises above corner 0, in multiples of Off; a level outside
    // the table uses the lowest height instead of reading past it.
    const int nivel = l.NivelEixo >= 0 && l.NivelEixo <= 2 ? l.NivelEixo : 0;
    auto* linha = new AcDbLine(AcGePoint3d(x, d.CantosSecao[1].y - 0.5 * Off, 0),
                               AcGePoint3d(x, d.CantosSecao[0].y + kAltura[nivel] * Off, 0));
    linha->setLayer(KvLayerToUsr(const_cast<wchar_t*>(L"EIXO")), Adesk::kTrue, false);
    AcDbObjectId id;
    // Until append succeeds the line belongs to this function and must be deleted. Afterwards the
    // database owns it, and it may only be closed.
    if (!append(linha, id)) {
      delete linha;
      continue;
    }
    linha->close();
    d.PosicoesVista.append(id);
  }
}
