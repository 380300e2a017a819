// Member outlines: lines parallel to the axis, one per edge of the section seen in the view.
#include <algorithm>
#include <cstdlib>
#include <cwchar>

#include "Derodud18/drawing/DesenhaPilar.h"
#include "KvObjects18/drawing/KvUsrLayer.h"
#include "db/Conversions.h"
#include "ed/HostCommands.h"
#include "ed/SystemVariables.h"
#include "ed/Transcript.h"
#include "ge/acut.h"

namespace {

Adesk::Int32 modo_eixo = 0;

struct VariaveisSalvas {
  resbuf cmdecho, clayer, blipmode, osmode;
  bool clayerLido = false;
};
VariaveisSalvas salvas;

// Mode 1 puts the axis at mid-width; any other mode splits the width in thirds, so 90 gives 30 and
// 60. The two factors add up to 1 and keep the full width.
double FatorMenor() { return modo_eixo == 1 ? 0.5 : 0.3333333333333333; }
double FatorMaior() { return modo_eixo == 1 ? 0.5 : 0.6666666666666666; }

// How a side's offset runs along the member: r1 at P1, r2 at P2.
struct Linha {
  int lado;  // +1 the plus side (q + 1.5708), -1 the minus side (q + 4.7124)
  double r1, r2;
  const wchar_t* camada;
};

// Moves p to where the line s-e meets the horizontal through base. The 0 makes acdbInters treat
// both lines as endless, so the 100 only sets a direction. Without an intersection, as for a
// horizontal member, p keeps its value.
void Corta(ads_point p, const ads_point s, const ads_point e, const ads_point base) {
  ads_point outro;
  acutPolar(base, kDireita, 100, outro);
  ads_point x;
  if (acdbInters(s, e, base, outro, 0, x) == RTNORM)
    for (int i = 0; i < 3; ++i) p[i] = x[i];
}

void DesenhaLinha(const BarraPilar& b, double q, const Linha& l, bool aparar) {
  const double a = l.lado > 0 ? q + kCima : q + kBaixo;
  ads_point s, e;
  acutPolar(b.ponto_ini, a, l.r1, s);
  acutPolar(b.ponto_fim, a, l.r2, e);
  if (aparar) {
    // Both cuts are worked out from the uncut line, and a failed one leaves its end where the
    // offset put it.
    ads_point s2 = {s[0], s[1], s[2]}, e2 = {e[0], e[1], e[2]};
    Corta(s2, s, e, b.ponto_ini);
    Corta(e2, s, e, b.ponto_fim);
    for (int i = 0; i < 3; ++i) s[i] = s2[i], e[i] = e2[i];
  }
  SetCurrentLayerCmd(l.camada);
  // The empty string ends the LINE command, which would otherwise wait for more points.
  acedCommand(RTSTR, L"_.LINE", RTPOINT, s, RTPOINT, e, RTSTR, L"", RTNONE);
}

void DesenhaLinhas(const BarraPilar& b, double q, const Linha* linhas, int n, bool aparar) {
  for (int i = 0; i < n; ++i) DesenhaLinha(b, q, linhas[i], aparar);
}

// The cross-section of a U, web on the left: sixteen vertices by steps from P1.
void SecaoU(const BarraPilar& b) {
  // Needs H of at least 4t and B of at least 2t, or some steps turn negative and the outline folds
  // over itself. With H 200, B 75 and t 5 the path reaches x 75, returns along the inside, and
  // stops at 10 above P1, where the C option closes it.
  const double H = b.H, B = b.B, t = b.t;
  const struct {
    double direcao, passo;
  } passos[15] = {{kDireita, 2 * t},  {kDireita, B - 2 * t},
                  {kCima, t},         {kEsquerda, B - 2 * t},
                  {kEsquerda, t},     {kCima, t},
                  {kCima, H - 4 * t}, {kCima, t},
                  {kDireita, t},      {kDireita, B - 2 * t},
                  {kCima, t},         {kEsquerda, B - 2 * t},
                  {kEsquerda, 2 * t}, {kBaixo, 2 * t},
                  {kBaixo, H - 4 * t}};
  ads_point v[16];
  for (int i = 0; i < 3; ++i) v[0][i] = b.ponto_ini[i];
  for (int i = 0; i < 15; ++i) acutPolar(v[i], passos[i].direcao, passos[i].passo, v[i + 1]);
  SetCurrentLayerCmd(L"PERFIL");
  acedCommand(RTSTR, L"_.PLINE", RTPOINT, v[0], RTPOINT, v[1], RTPOINT, v[2], RTPOINT, v[3],
              RTPOINT, v[4], RTPOINT, v[5], RTPOINT, v[6], RTPOINT, v[7], RTPOINT, v[8], RTPOINT,
              v[9], RTPOINT, v[10], RTPOINT, v[11], RTPOINT, v[12], RTPOINT, v[13], RTPOINT, v[14],
              RTPOINT, v[15], RTSTR, L"C", RTNONE);
}

}  // namespace

void SetCurrentLayerCmd(const wchar_t* nome) {
  wchar_t padrao[256];
  std::wcsncpy(padrao, nome, 255);
  padrao[255] = L'\0';
  // Without a user layer the standard name is used as given.
  const wchar_t* usr = KvLayerToUsr(padrao);
  acedCommand(RTSTR, L"_.LAYER", RTSTR, L"S", RTSTR, usr ? usr : nome, RTSTR, L"", RTNONE);
}

int GetModoEixo() { return modo_eixo; }
void SetModoEixo(int modo) { modo_eixo = modo; }

// Gives the same direction whichever end comes first, always pointing to the right or straight up.
// At 120 degrees the smaller angle is 2.094, above kCima, so it becomes 5.236, or 300 degrees. A
// vertical member stays upward because kCima is slightly more than pi/2.
double DirecaoEixoDireita(const ads_point p1, const ads_point p2) {
  double q = std::min(acutAngle(p1, p2), acutAngle(p2, p1));
  if (q > kCima) q += kEsquerda;
  return q;
}

// There is one set of saved values, so calls must not be nested: a second one before
// RestauraVariaveis would save the zeros set here.
void SalvaVariaveis() {
  acedGetVar(L"CMDECHO", &salvas.cmdecho);
  salvas.clayerLido = acedGetVar(L"CLAYER", &salvas.clayer) == RTNORM;
  acedGetVar(L"BLIPMODE", &salvas.blipmode);
  acedGetVar(L"OSMODE", &salvas.osmode);
  resbuf zero;
  zero.rbnext = nullptr;
  zero.restype = RTSHORT;
  zero.resval.rint = 0;
  acedSetVar(L"CMDECHO", &zero);
  acedSetVar(L"BLIPMODE", &zero);
  // With object snap on, the points given to the commands could jump to nearby geometry.
  acedSetVar(L"OSMODE", &zero);
}

void RestauraVariaveis() {
  if (salvas.clayerLido) acedSetVar(L"CLAYER", &salvas.clayer);
  acedSetVar(L"BLIPMODE", &salvas.blipmode);
  acedSetVar(L"OSMODE", &salvas.osmode);
  acedSetVar(L"CMDECHO", &salvas.cmdecho);
  // acedGetVar allocated the layer name, so it is freed here, after CLAYER has been set from it.
  if (salvas.clayerLido && salvas.clayer.restype == RTSTR) {
    std::free(salvas.clayer.resval.rstring);
    salvas.clayer.resval.rstring = nullptr;
  }
  salvas.clayerLido = false;
}

void DesenhaBarraPilar(const BarraPilar& barra) {
  SalvaVariaveis();
  switch (barra.codigo_perfil) {
    case 1:
      DesenhaBarraU(barra);
      break;
    case 4:
      DesenhaBarraL(barra);
      break;
    case 10:
      DesenhaBarraI(barra);
      break;
    default:
      // An unknown code draws nothing but still reaches RestauraVariaveis, as any new case must.
      acutPrintf(L"\nWarning: Perfil Desconhecido.");
      break;
  }
  RestauraVariaveis();
}

void DesenhaBarraU(const BarraPilar& b) {
  const double q = DirecaoEixoDireita(b.ponto_ini, b.ponto_fim);
  const bool aparar = b.inclinacao != 0;
  switch (b.orientacao_secao) {
    case 1:
    case 3: {
      SetModoEixo(1);
      const wchar_t* interna = b.orientacao_secao == 1 ? L"PERFIL" : L"L-HIDDEN";
      // The web or the open side faces the viewer, so the flanges appear at both edges: H 200 and
      // t 10 give lines at 90 and 100 on each side. The orientation only decides whether the inner
      // lines are hidden.
      const double h = b.H * FatorMenor();
      const Linha l[] = {{+1, h - b.t, h - b.t, interna},
                         {+1, h, h, L"PERFIL"},
                         {-1, h - b.t, h - b.t, interna},
                         {-1, h, h, L"PERFIL"}};
      DesenhaLinhas(b, q, l, 4, aparar);
      break;
    }
    case 2: {
      SetModoEixo(2);
      // Seen from the side, with the web on the narrow part: B 75 and t 5 give a hidden line at 20
      // and edges at 25 and 50. Orientation 4 mirrors this.
      const double m = b.B * FatorMenor(), M = b.B * FatorMaior();
      const Linha l[] = {
          {+1, m - b.t, m - b.t, L"L-HIDDEN"}, {+1, m, m, L"PERFIL"}, {-1, M, M, L"PERFIL"}};
      DesenhaLinhas(b, q, l, 3, aparar);
      break;
    }
    case 4: {
      SetModoEixo(2);
      const double m = b.B * FatorMenor(), M = b.B * FatorMaior();
      const Linha l[] = {
          {+1, M, M, L"PERFIL"}, {-1, m, m, L"PERFIL"}, {-1, m - b.t, m - b.t, L"L-HIDDEN"}};
      DesenhaLinhas(b, q, l, 3, aparar);
      break;
    }
    case 5:
      SecaoU(b);
      break;
    default:
      break;
  }
}

void DesenhaBarraL(const BarraPilar& b) {
  SetModoEixo(2);
  // Taken from P1 to P2 as given, so swapping the ends moves the leg to the other side, unlike in
  // DesenhaBarraU.
  const double q = acutAngle(b.ponto_ini, b.ponto_fim);
  const bool aparar = b.inclinacao != 0;
  const double m = b.B * FatorMenor(), M = b.B * FatorMaior(), mt = m - b.t;
  const wchar_t* P = L"PERFIL";
  const wchar_t* O = L"L-HIDDEN";
  // Orientations 1 and 3 put the leg on the plus side, 2 and 4 on the minus side; in 1 and 2 its
  // inner face is hidden.
  switch (b.orientacao_secao) {
    case 1: {
      const Linha l[] = {{+1, mt, mt, O}, {+1, m, m, P}, {-1, M, M, P}};
      DesenhaLinhas(b, q, l, 3, aparar);
      break;
    }
    case 2: {
      const Linha l[] = {{+1, M, M, P}, {-1, mt, mt, O}, {-1, m, m, P}};
      DesenhaLinhas(b, q, l, 3, aparar);
      break;
    }
    case 3: {
      const Linha l[] = {{+1, mt, mt, P}, {+1, m, m, P}, {-1, M, M, P}};
      DesenhaLinhas(b, q, l, 3, aparar);
      break;
    }
    case 4: {
      const Linha l[] = {{+1, M, M, P}, {-1, mt, mt, P}, {-1, m, m, P}};
      DesenhaLinhas(b, q, l, 3, aparar);
      break;
    }
    default:
      break;
  }
}

void DesenhaBarraI(const BarraPilar& b) {
  SetModoEixo(1);
  const double q = acutAngle(b.ponto_ini, b.ponto_fim);
  const double f = FatorMenor();
  const double t = b.t;
  const wchar_t* P = L"PERFIL";
  if (b.orientacao_secao == 1 || b.orientacao_secao == 3) {
    const double h = b.H * f, hf = b.H_final * f;
    if (b.inclinacao == 0) {
      const Linha l[] = {
          {+1, h - t, h - t, P}, {+1, h, h, P}, {-1, h - t, h - t, P}, {-1, h, h, P}};
      DesenhaLinhas(b, q, l, 4, false);
      return;
    }
    // The straight side keeps its offset; the other runs to the width at P2.
    const int reto = b.inclinacao == 1 ? +1 : -1;
    const int inclinado = -reto;
    // The narrower end is centred on the axis. With H 300 and H_final 200, the straight side stays
    // at 100 and the other runs from 200 to 100, giving widths of 300 at P1 and 200 at P2. In the
    // other branch, 200 to 300 runs from 100 to 200.
    if (b.H_final < b.H) {
      const Linha l[] = {{reto, hf - t, hf - t, P},
                         {reto, hf, hf, P},
                         {inclinado, b.H - hf - t, hf - t, P},
                         {inclinado, b.H - hf, hf, P}};
      DesenhaLinhas(b, q, l, 4, false);
    } else {
      const Linha l[] = {{reto, h - t, h - t, P},
                         {reto, h, h, P},
                         {inclinado, h - t, b.H_final - h - t, P},
                         {inclinado, h, b.H_final - h, P}};
      DesenhaLinhas(b, q, l, 4, false);
    }
    return;
  }
  if (b.orientacao_secao == 2 || b.orientacao_secao == 4) {
    // The hidden web lines lie on the web faces.
    const double mesa = b.B * f, alma = b.d * f;
    const Linha l[] = {{+1, mesa, mesa, P},
                       {+1, alma, alma, L"L-HIDDEN"},
                       {-1, mesa, mesa, P},
                       {-1, alma, alma, L"L-HIDDEN"}};
    DesenhaLinhas(b, q, l, 4, false);
  }
}
