// The column's elevation: the base dimension, the solid-web column, the dimensions shared with
// the latticed columns and the material-list rows.
#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <string>

#include "Derodud18/drawing/DesenhaPilar.h"
#include "KvObjects18/members/KvISoldado.h"
#include "KvObjects18/members/KvUDobrado.h"
#include "KvObjects18/utils/KvDimScale.h"
#include "ed/HostCommands.h"
#include "ed/SystemVariables.h"
#include "ed/Transcript.h"
#include "ge/acut.h"
#include "lisp/AdsLisp.h"
#include "win/Crt.h"
#include "win/Environment.h"

namespace {

// Any failure to read the scale gives 1.0, so an offset such as 25 * EscalaCota() then becomes 25
// plain drawing units.
double EscalaCota() {
  resbuf rb;
  rb.rbnext = nullptr;
  if (curDimScale(&rb) != RTNORM) return 1.0;
  return rb.resval.rreal;
}

void Polar(const ads_point p, double a, double r, ads_point out) { acutPolar(p, a, r, out); }

void Copia(ads_point destino, const ads_point origem) {
  for (int i = 0; i < 3; ++i) destino[i] = origem[i];
}

// Runs one DIM subcommand: the empty string accepts the measured text and "E" leaves DIM mode.
// Without that exit, the next command sent would be typed at the DIM prompt.
void CotaLinear(const wchar_t* tipo, const ads_point p1, const ads_point p2,
                const ads_point linha) {
  acedCommand(RTSTR, L"_.DIM", RTSTR, tipo, RTPOINT, p1, RTPOINT, p2, RTPOINT, linha, RTSTR, L"",
              RTSTR, L"E", RTNONE);
}

// S: how far the dimensions stand off the left face.
double Afastamento(const GeomPilar& g) { return g.base_af + g.afasta_2; }

// The vertical dimension of the solid-web column, from the underside of the base plate.
void CotaVertical(GeomPilar& g, const ads_point* linha) {
  // S only shifts the first extension line sideways, since the measurement is vertical. The top
  // point lies altura - esp_chapa_base above the insertion point, so adding the plate gives the
  // full height: 5980 + 20 reads 6000.
  const double S = Afastamento(g);
  ads_point D1, D2, D3;
  Polar(g.fcesq_ptini, kEsquerda, S, D1);
  Polar(D1, kBaixo, g.esp_chapa_base, D2);
  DimRestoreStyle(L"1-10");
  // A caller whose column leans out to the left passes its own position for the dimension line.
  // Otherwise the line is measured from the foot: with scale 10 and S 50 it stands 300 to the
  // left.
  if (linha)
    Copia(D3, *linha);
  else
    Polar(g.fcesq_ptini, kEsquerda, 25 * EscalaCota() + S, D3);
  CotaLinear(L"_VERTICAL", D2, g.fcesq_ptfim, D3);
}

// Appends to whatever texto already holds, which the "@" form in DescreveBarra depends on.
// Separators go only between measures, so 200, 75 and 3 get two.
void JuntaMedidas(DynText& texto, const double* medidas, int n) {
  for (int i = 0; i < n; ++i) {
    if (i > 0) texto.Append(L"x");
    texto.AppendReal(medidas[i]);
  }
}

// Opens the list with RTLB and the six texts but leaves it unclosed, so callers can still append a
// measured value or a point. Exporta adds the closing RTLE.
resbuf* ListaDaLinha(const TextosLista& l) {
  return acutBuildList(RTLB, RTSTR, l.quantidade.c_str(), RTSTR, l.tipo.c_str(), RTSTR,
                       l.dimensoes.c_str(), RTSTR, l.comprimento.c_str(), RTSTR, l.peso.c_str(),
                       RTSTR, l.reserva.c_str(), 0);
}

void Acrescenta(resbuf* lista, resbuf* item);

// The row as one list.
void Exporta(const wchar_t* simbolo, resbuf* lista) {
  // The closing mark must come last, so everything belonging to the row has to be appended before
  // this call.
  Acrescenta(lista, acutBuildList(RTLE, 0));
  if (acedPutSym(simbolo, lista) != RTNORM)
    acutPrintf(L"\nNao consigo exportar dados para lista de material.");
  // The chain is released whether or not the symbol was set, so a caller must not touch lista
  // after Exporta.
  acutRelRb(lista);
}

// Both texts are appended to, not assigned, so comprimento and peso must still be empty on entry.
// The weight comes from Volume() and not from the shortened length text.
void ComprimentoEPeso(TextosLista& linha, const BarraPilar& b) {
  wchar_t texto[32];
  // The length is cut, not rounded: 5980.9 is listed as 5980.
  swprintf(texto, 32, L"%d", static_cast<int>(std::trunc(acutDistance(b.ponto_ini, b.ponto_fim))));
  linha.comprimento.Append(texto);
  linha.peso.AppendReal(b.Volume() * 7.85e-6);
}

void Acrescenta(resbuf* lista, resbuf* item) {
  // lista must have at least one node. item may itself be a chain; it is linked, not copied, and
  // from then on is released together with lista.
  resbuf* fim = lista;
  while (fim->rbnext) fim = fim->rbnext;
  fim->rbnext = item;
}

// A row whose member was never placed: empty texts, nothing measured.
void ExportaLinhaVazia(TextosLista& linha) {
  linha.quantidade = L"";
  linha.tipo = L"";
  linha.dimensoes = L"";
  linha.reserva = L"";
  linha.comprimento = L"0";
  linha.peso = L"0";
  // Same shape as a filled row, six texts and one real, so whoever reads ML_PILAR needs no special
  // case and does not find the previous column's row there.
  resbuf* lista = ListaDaLinha(linha);
  Acrescenta(lista, acutBuildList(RTREAL, 0.0, 0));
  Exporta(L"ML_PILAR", lista);
}

// Places, draws and dimensions the column, then fills quantity, type and sizes in linha. It
// returns false for a missing lateral_1, an unknown tipo_pilar or a parallel column whose profile
// is not handled; the caller then exports an empty row.
bool ColocaAlmaCheia(GeomPilar& g, TextosLista& linha) {
  BarraPilar* l1 = g.lateral_1;
  if (l1 == nullptr) return false;
  const double W = g.base, Wt = g.topo, L = g.altura - g.esp_chapa_base;
  const double* O = g.ponto_insercao;
  Copia(g.fcesq_ptini, O);
  switch (g.tipo_pilar) {
    case 0: {
      // A parallel column has one width, so the top takes the base's value here, whatever was
      // entered for it.
      g.topo = g.base;
      ads_point A, K1, K2;
      Polar(O, kDireita, W, A);
      Polar(O, kCima, L, K1);
      Polar(A, kCima, L, K2);
      // Two channels facing each other. Each member line runs a third of the flange inside its
      // outer face: with B 75 it lies 25 in. Profile 1 without lateral_2 ends in the refusal
      // below.
      if (l1->codigo_perfil == 1 && g.lateral_2 != nullptr) {
        BarraPilar* l2 = g.lateral_2;
        const double b1 = l1->B, b2 = l2->B;
        Polar(O, kDireita, b1 / 3, l1->ponto_ini);
        Polar(K1, kDireita, b1 / 3, l1->ponto_fim);
        Polar(A, kEsquerda, b2 / 3, l2->ponto_ini);
        Polar(K2, kEsquerda, b2 / 3, l2->ponto_fim);
        l1->inclinacao = l2->inclinacao = 0;
        l1->orientacao_secao = 2;
        l2->orientacao_secao = 4;
        DesenhaBarraPilar(*l1);
        DesenhaBarraPilar(*l2);
        // Steps back by the same third that placed the member lines, so the faces land on the
        // column's outer edges.
        Polar(l1->ponto_fim, kEsquerda, b1 / 3, g.fcesq_ptfim);
        Polar(l2->ponto_ini, kDireita, b2 / 3, g.fcdir_ptini);
        Polar(l2->ponto_fim, kDireita, b2 / 3, g.fcdir_ptfim);
        linha.quantidade = L"2";
      } else if (l1->codigo_perfil == 10) {
        const double h = l1->H;
        Polar(O, kDireita, h / 2, l1->ponto_ini);
        Polar(K1, kDireita, h / 2, l1->ponto_fim);
        l1->orientacao_secao = 3;
        l1->inclinacao = 0;
        DesenhaBarraPilar(*l1);
        Polar(l1->ponto_fim, kEsquerda, h / 2, g.fcesq_ptfim);
        Polar(l1->ponto_ini, kDireita, h / 2, g.fcdir_ptini);
        Polar(l1->ponto_fim, kDireita, h / 2, g.fcdir_ptfim);
        linha.quantidade = L"1";
      } else {
        return false;
      }
      g.faces_definidas = true;
      CotaVertical(g, nullptr);
      break;
    }
    case 1: {
      // The left face is vertical and the right one slopes. The member line stays vertical, half
      // the smaller width from the left face. With W 400 and Wt 300 it lies at 150; the right face
      // is then 250 away at the foot (400 in all) and 150 at the top (300 in all).
      const double meio = (Wt < W ? Wt : W) / 2;
      Polar(O, kDireita, meio, l1->ponto_ini);
      Polar(l1->ponto_ini, kCima, L, l1->ponto_fim);
      Polar(l1->ponto_fim, kEsquerda, meio, g.fcesq_ptfim);
      if (Wt < W) {
        Polar(l1->ponto_ini, kDireita, W - Wt / 2, g.fcdir_ptini);
        Polar(l1->ponto_fim, kDireita, Wt / 2, g.fcdir_ptfim);
      } else {
        Polar(l1->ponto_ini, kDireita, W / 2, g.fcdir_ptini);
        Polar(l1->ponto_fim, kDireita, Wt - W / 2, g.fcdir_ptfim);
      }
      l1->inclinacao = 1;
      // The end depth, together with a nonzero inclinacao, makes DescreveBarra and
      // MedidaBarraLista treat the bar as tapered, so both must be set before those calls.
      l1->H_final = Wt;
      l1->orientacao_secao = 3;
      DesenhaBarraPilar(*l1);
      g.faces_definidas = true;
      CotaVertical(g, nullptr);
      linha.quantidade = L"1";
      break;
    }
    case 2: {
      ads_point A;
      Polar(O, kDireita, W, A);
      // Mirror of case 1: the right face at A is vertical, and the line runs half the smaller
      // width to its left. In the second branch O plus W / 2 is the same point as A minus W / 2.
      if (Wt < W)
        Polar(A, kEsquerda, Wt / 2, l1->ponto_ini);
      else
        Polar(O, kDireita, W / 2, l1->ponto_ini);
      Polar(l1->ponto_ini, kCima, L, l1->ponto_fim);
      Copia(g.fcdir_ptini, A);
      Polar(A, kCima, L, g.fcdir_ptfim);
      Polar(g.fcdir_ptfim, kEsquerda, Wt, g.fcesq_ptfim);
      Polar(g.fcdir_ptini, kEsquerda, W, g.fcesq_ptini);
      l1->inclinacao = 2;
      l1->H_final = Wt;
      l1->orientacao_secao = 3;
      DesenhaBarraPilar(*l1);
      g.faces_definidas = true;
      if (Wt < W) {
        CotaVertical(g, nullptr);
      } else {
        ads_point D3;
        // With a top at least as wide as the base, the upper left corner reaches furthest left, so
        // the dimension line is set off from there. With W 300, Wt 400 and scale 10 it stands 100
        // + 250 = 350 left of the foot.
        Polar(g.fcesq_ptfim, kEsquerda, 25 * EscalaCota(), D3);
        CotaVertical(g, &D3);
      }
      linha.quantidade = L"1";
      ads_point P;
      if (Wt < W)
        Copia(P, g.fcesq_ptini);
      else
        Polar(g.fcesq_ptini, kEsquerda, std::fabs(Wt - W - Afastamento(g)), P);
      CotaPerfil(g, *l1, P, kEsquerda);
      DescreveBarra(linha, *l1);
      // Returns here because the shared ending below would draw the profile leader a second time,
      // at the foot of the left face.
      return true;
    }
    default:
      return false;
  }
  CotaPerfil(g, *l1, g.fcesq_ptini, kEsquerda);
  DescreveBarra(linha, *l1);
  return true;
}

}  // namespace

// The style must already exist in the drawing; nothing here creates it. The closing "E" leaves DIM
// mode, as in CotaLinear.
void DimRestoreStyle(const wchar_t* nome) {
  acedCommand(RTSTR, L"_.DIM", RTSTR, L"RESTORE", RTSTR, nome, RTSTR, L"E", RTNONE);
}

void DesenhaPilar(GeomPilar& g) {
  // A lattice needs both chords and a module; such a column is refused before anything is
  // drawn.
  if (g.tipo_rezuvid >= 1 && g.tipo_rezuvid <= 7 &&
      (g.lateral_1 == nullptr || g.lateral_2 == nullptr || g.num_modulos < 1 ||
       g.modulos == nullptr))
    return;
  ads_point A, B0, C;
  // The insertion point lies on top of the base plate, so the base width is dimensioned from one
  // plate thickness lower.
  Polar(g.ponto_insercao, kBaixo, g.esp_chapa_base, A);
  Polar(A, kDireita, g.base, B0);
  DimRestoreStyle(L"1-10");
  Polar(A, kBaixo, 15 * EscalaCota(), C);
  CotaLinear(L"_HORIZONTAL", A, B0, C);
  // 0 is the solid web and 1 to 7 select a lattice pattern. Any other value leaves just the base
  // dimension drawn.
  if (g.tipo_rezuvid == 0)
    DesenhaPilarAlmaCheia(g);
  else if (g.tipo_rezuvid >= 1 && g.tipo_rezuvid <= 7)
    DesenhaPilarRezuviddo(g, g.tipo_rezuvid);
}

void DesenhaPilarAlmaCheia(GeomPilar& g) {
  TextosLista linha;
  // A true result implies that lateral_1 is not null. A refused column still writes its row, so
  // ML_PILAR is brought up to date either way.
  if (ColocaAlmaCheia(g, linha))
    ExportaListaMaterial(linha, *g.lateral_1);
  else
    ExportaLinhaVazia(linha);
}

void CotaModulos(GeomPilar& g, double a) {
  // Needs the nodes collected by the lattice drawing. A single module gets no chain, as its
  // dimension would only repeat the total.
  if (g.num_modulos == 1 || g.nos == nullptr || g.num_nos < 2) return;
  SetCurrentLayerCmd(L"DIM-10");
  DimRestoreStyle(L"1-10");
  const double s = 25 * EscalaCota(), S = Afastamento(g);
  // When the left side slopes outwards, the last node is the one furthest left, so the dimension
  // lines are set off from it and not from the first node.
  const bool ultimo = g.base < g.topo && g.tipo_pilar == 2;
  const double* primeiro = g.nos[0];
  const double* fim = g.nos[g.num_nos - 1];
  ads_point Q, F, baixo;
  if (ultimo)
    Polar(fim, a, s, Q);
  else
    Polar(primeiro, a, s + S, Q);
  // The chain starts under the base plate, so the first dimension includes it: a module of 1000 on
  // a 20 plate reads 1020.
  Polar(primeiro, kBaixo, g.esp_chapa_base, baixo);
  Polar(baixo, a, S, F);
  CotaLinear(L"_VERTICAL", F, g.nos[1], Q);
  // Each _CONT carries on from the dimension drawn just before, so no other dimension may come
  // between. The first one ended at node 1, hence the start at 2; four nodes give three
  // dimensions.
  for (int i = 2; i < g.num_nos; ++i)
    acedCommand(RTSTR, L"_.DIM", RTSTR, L"_CONT", RTPOINT, g.nos[i], RTSTR, L"", RTSTR, L"E",
                RTNONE);
  // The total goes 10 scaled units further out, at 35 instead of 25, to stay clear of the chain.
  const double s2 = s + 10 * EscalaCota();
  ads_point Q2;
  if (ultimo)
    Polar(fim, a, s2, Q2);
  else
    Polar(primeiro, a, s2 + S, Q2);
  CotaLinear(L"_VERTICAL", fim, F, Q2);
}

void CotaPerfil(GeomPilar& g, const BarraPilar& m, const ads_point P, double a) {
  DimRestoreStyle(L"1-10");
  const double s = 15 * EscalaCota(), S = Afastamento(g);
  const double Hc = g.altura;
  ads_point E, A, M, T;
  Polar(P, a, s + S, E);
  Polar(E, kBaixo, g.esp_chapa_base, A);
  Polar(A, kCima, Hc / 2, M);
  Polar(M, kCima, Hc / 2, T);
  // Two leaders with their arrowheads at foot and top meet at M, forming one vertical line over
  // the full height, plate included, with room for the label at its middle.
  acedCommand(RTSTR, L"_LEADER", RTPOINT, A, RTPOINT, M, RTPOINT, E, RTSTR, L"", RTSTR, L"", RTSTR,
              L"None", RTNONE);
  acedCommand(RTSTR, L"_LEADER", RTPOINT, T, RTPOINT, M, RTPOINT, T, RTSTR, L"", RTSTR, L"", RTSTR,
              L"None", RTNONE);
  resbuf attdia;
  attdia.rbnext = nullptr;
  const bool lido = acedGetVar(L"ATTDIA", &attdia) == RTNORM;
  resbuf zero;
  zero.rbnext = nullptr;
  zero.restype = RTSHORT;
  zero.resval.rint = 0;
  // With ATTDIA off, INSERT takes the attribute text from the command arguments. With it on, a
  // dialog would open and wait for the user.
  acedSetVar(L"ATTDIA", &zero);
  // The profile code comes from m but the sizes come from lateral_1 when there is one. The callers
  // pass lateral_1 as m, so the two agree.
  const BarraPilar& l1 = g.lateral_1 ? *g.lateral_1 : m;
  const wchar_t* bloco = nullptr;
  DynText texto;
  switch (m.codigo_perfil) {
    case 1: {
      const double v[] = {l1.H, l1.B, l1.t};
      bloco = L"\\BLOCOS\\TOOLS\\DIMEN\\D-USUP";
      JuntaMedidas(texto, v, 3);
      break;
    }
    case 10: {
      const double v[] = {l1.H, l1.B, l1.t, l1.d};
      bloco = L"\\BLOCOS\\TOOLS\\DIMEN\\D-I";
      JuntaMedidas(texto, v, 4);
      break;
    }
    case 4: {
      const double v[] = {l1.H, l1.H, l1.t};
      bloco = L"\\BLOCOS\\TOOLS\\DIMEN\\D-2LF";
      JuntaMedidas(texto, v, 3);
      break;
    }
    default:
      break;
  }
  // Profiles without a label block get the leaders alone.
  if (bloco != nullptr) {
    const double ds = EscalaCota();
    ads_point I;
    Polar(M, a, 1.5 * ds, I);
    const wchar_t* raiz = _wgetenv(L"RUVADID2010");
    // Without the environment variable the path simply starts at "\BLOCOS".
    const std::wstring caminho = std::wstring(raiz ? raiz : L"") + bloco;
    // The empty answer after the scale makes Y follow X, and the 90 degree rotation turns the
    // label along the vertical leader.
    acedCommand(RTSTR, L"_.INSERT", RTSTR, caminho.c_str(), RTPOINT, I, RTREAL, ds, RTSTR, L"",
                RTREAL, 90.0, RTSTR, texto.c_str(), RTSTR, L"", RTNONE);
  }
  // Put back only if it was read; otherwise attdia holds no usable value.
  if (lido) acedSetVar(L"ATTDIA", &attdia);
}

// Sets tipo, dimensoes and reserva afresh, so a row can be described again without texts piling
// up. It leaves quantidade alone because ColocaAlmaCheia fills that beforehand. An unlisted
// profile gets empty texts.
void DescreveBarra(TextosLista& linha, const BarraPilar& m) {
  linha.tipo = L"";
  linha.dimensoes = L"";
  const double H = m.H, B = m.B, t = m.t, d = m.d;
  switch (m.codigo_perfil) {
    case 1: {
      linha.tipo = L"[";
      const double v[] = {H, B, t};
      JuntaMedidas(linha.dimensoes, v, 3);
      break;
    }
    case 2:
    case 3: {
      linha.tipo = L"2[";
      const double v[] = {H, B, t, d};
      JuntaMedidas(linha.dimensoes, v, 4);
      break;
    }
    case 4: {
      linha.tipo = L"L";
      // Angles have equal legs, so H stands for both: 50 and 5 give 50x50x5.
      const double v[] = {H, H, t};
      JuntaMedidas(linha.dimensoes, v, 3);
      break;
    }
    case 5:
    case 6:
    case 7:
    case 8:
    case 11: {
      linha.tipo = m.codigo_perfil == 8 ? L"UENR" : m.codigo_perfil == 11 ? L"2UENR" : L"2L";
      const double v[] = {H, H, t, d};
      JuntaMedidas(linha.dimensoes, v, 4);
      break;
    }
    case 10: {
      linha.tipo = L"I";
      // A tapered bar shows both depths, start before end, in the form 300@400x150x8x6.
      if (m.inclinacao != 0) {
        linha.dimensoes.AppendReal(H);
        linha.dimensoes.Append(L"@");
        const double v[] = {m.H_final, B, t, d};
        JuntaMedidas(linha.dimensoes, v, 4);
      } else {
        const double v[] = {H, B, t, d};
        JuntaMedidas(linha.dimensoes, v, 4);
      }
      break;
    }
    default:
      break;
  }
  linha.reserva = L"";
}

double MedidaBarraLista(const BarraPilar& m) {
  AcGePoint3d ini(m.ponto_ini[0], m.ponto_ini[1], m.ponto_ini[2]);
  AcGePoint3d fim(m.ponto_fim[0], m.ponto_fim[1], m.ponto_fim[2]);
  const double meioPi = 3.14159265358979323846 / 2;
  switch (m.codigo_perfil) {
    case 1:
    case 2:
    case 3: {
      auto* u = new KvUDobrado(ini, fim, KvObject::Esquerda, m.H, m.B, m.B, m.t, 2 * m.t, meioPi,
                               meioPi, 0, 0);
      const double area = u->getAreaPintura();
      delete u;
      // Profiles 2 and 3 are pairs, while the temporary object models one channel, so its area
      // counts twice.
      return m.codigo_perfil == 1 ? area : 2 * area;
    }
    case 10: {
      if (m.inclinacao == 0) {
        // The thicknesses go in as the column's own data always gave them.
        auto* i = new KvISoldado(ini, fim, KvObject::Esquerda, m.H, m.B, m.B, m.t, m.d, 0, 0);
        const double peso = i->getPeso();
        delete i;
        return peso;
      }
      const double Lm = acutDistance(m.ponto_ini, m.ponto_fim);
      // Length of the sloping flange by Pythagoras: depths 300 and 1000 over a length of 2400 give
      // 2500.
      const double f = std::sqrt((m.H - m.H_final) * (m.H - m.H_final) + Lm * Lm);
      const double B = m.B, tf = m.t;
      return 2 * Lm * (m.H + m.H_final) / 2 + 2 * Lm * B + 2 * B * tf + f * B + 2 * f * tf +
             2 * B * tf;
    }
    case 11:
      return 2 * (m.H * m.t + 2 * m.t * (m.B - 2 * m.t) + 2 * m.d * m.t);
    default:
      return 0;
  }
}

void ExportaListaMaterial(TextosLista& linha, const BarraPilar& m) {
  // The texts must be complete before ListaDaLinha builds the row from them. The caller has
  // already set the quantity and called DescreveBarra.
  ComprimentoEPeso(linha, m);
  const double medida = MedidaBarraLista(m);
  resbuf* lista = ListaDaLinha(linha);
  Acrescenta(lista, acutBuildList(RTREAL, medida, 0));
  Exporta(L"ML_PILAR", lista);
}

void ExportaListaMaterialMI(TextosLista& linha, const BarraPilar& m) {
  ComprimentoEPeso(linha, m);
  // This row has the six texts only, with no measured value behind them.
  Exporta(L"ML_PILAR_MI", ListaDaLinha(linha));
}

namespace {

void ExportaTravessa(const wchar_t* simbolo, TextosLista& linha, const BarraPilar& m,
                     double altura) {
  ComprimentoEPeso(linha, m);
  // The lattice crossbars start at the first chord, which stands on the right in type 2, so the
  // middle of the bar is then reached by going left.
  const double r = Dados().tipo_pilar == 2 ? kEsquerda : kDireita;
  ads_point acima, M;
  Polar(m.ponto_ini, kCima, altura, acima);
  Polar(acima, r, acutDistance(m.ponto_ini, m.ponto_fim) / 2, M);
  resbuf* lista = ListaDaLinha(linha);
  Acrescenta(lista, acutBuildList(RTPOINT, M, 0));
  Exporta(simbolo, lista);
}

}  // namespace

void ExportaListaMaterialBase(TextosLista& linha, const BarraPilar& m) {
  // The base bar starts a third of B above the chord's foot, so the point ends a full B above it:
  // 25 + 50 for B 75.
  ExportaTravessa(L"ML_PILAR_BASE", linha, m, 2 * m.B / 3);
}

void ExportaListaMaterialTopo(TextosLista& linha, const BarraPilar& m) {
  // The top bar starts a third of B below the chord's end, so this brings the point level with
  // that end.
  ExportaTravessa(L"ML_PILAR_TOPO", linha, m, m.B / 3);
}
