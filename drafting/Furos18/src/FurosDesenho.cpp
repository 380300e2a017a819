// Drawing a hole pattern: the insertion point, then for each block the holes or slots, their
// centre lines and, when asked, the dimensions and leaders, all through the host's commands.
#include <cwchar>
#include <string>

#include "Furos18/Furos.h"
#include "Furos18/src/FurosFrame.h"
#include "KvObjects18/drawing/KvUsrLayer.h"
#include "db/Conversions.h"
#include "db/EntityLists.h"
#include "ed/HostCommands.h"
#include "ed/Prompts.h"
#include "ed/SystemVariables.h"
#include "variaveis/KvVariaveis.h"
#include "ed/Transcript.h"
#include "lisp/AdsLisp.h"
#include "win/Crt.h"

namespace {

// Turns the accepted settings into host commands. FurosDesenha asks for an insertion point, builds
// a Grupo for it and lets blocos draw block after block: holes or slots first, then centre lines,
// then dimensions if asked. Grupo keeps one moving origin, the lower left hole of the current
// block, which its drawing methods read and blocos shifts. Entities just made are recognised by
// comparing the drawing's last entity before and after a command.
double numero(const std::wstring& t) { return _wtof(t.c_str()); }
int inteiro(const std::wstring& t) { return _wtoi(t.c_str()); }

// Makes a layer current, so that what the next commands draw lands on it. The name goes to
// KvLayerToUsr in a local buffer, cut at 63 characters.
void camada(const wchar_t* logica) {
  wchar_t nome[64];
  std::wcsncpy(nome, logica, 63);
  nome[63] = 0;
  gravarTexto(L"CLAYER", KvLayerToUsr(nome));
}

struct Ponto {
  ads_point p;
  Ponto(double x, double y, double z = 0) { p[X] = x, p[Y] = y, p[Z] = z; }
};

bool mesma(const ads_name a, const ads_name b) { return a[0] == b[0] && a[1] == b[1]; }

// The entity a command just made: the drawing's last one, when it is not the one before.
bool nova(const ads_name antes, bool haviaAntes, ads_name e) {
  // With an empty drawing beforehand there is nothing to compare, so an entity found now counts as
  // new.
  if (acdbEntLast(e) != RTNORM) return false;
  return !(haviaAntes && mesma(e, antes));
}

std::wstring rtos(double v) {
  ACHAR t[64];
  // Mode 2 is decimal notation, here with two decimals, so lengths sent through it are rounded to
  // hundredths.
  acdbRToS(v, 2, 2, t, 64);
  return t;
}

std::wstring polar(const std::wstring& distancia, int angulo) {
  // A point relative to the last one: 14 and 90 give "@14<90".
  return L"@" + distancia + L"<" + std::to_wstring(angulo);
}

class Grupo {
 public:
  // Keeps a reference to the settings, so they must outlive the group.
  explicit Grupo(const FurosConfig& c)
      : c_(c),
        R_(inteiro(c.linhas)),
        C_(inteiro(c.colunas)),
        Sr_(numero(c.interLinhas)),
        Sc_(numero(c.interColunas)),
        D_(numero(c.diametro)) {}

  // The origin of the first block from the insertion point.
  void origem(const ads_point P) {
    const double r = numero(c_.linhas), col = numero(c_.colunas);
    o_[X] = P[X];
    // The array grows up and to the right, so drawing starts at the lower left hole. The insertion
    // point is by default the top left one: 3 rows at 42 from y 200 start at 200 - 84 = 116.
    o_[Y] = P[Y] - (r - 1) * Sr_;
    o_[Z] = P[Z];
    // Adding 4 keeps the remainder in 0 to 3 for a negative index too. Place 2 is the middle of
    // the top row, 3 its right end and 0 the centre of the block; 2 columns at 42 from x 100 start
    // at 79 for place 2.
    switch (((c_.indice % 4) + 4) % 4) {
      case 2:
        o_[X] = P[X] - (col - 1) * Sc_ / 2;
        break;
      case 3:
        o_[X] = P[X] - (col - 1) * Sc_;
        break;
      case 0:
        o_[X] = P[X] - (col - 1) * Sc_ / 2;
        o_[Y] = P[Y] - (r - 1) * Sr_ / 2;
        break;
      default:
        break;
    }
  }

  void blocos() {
    const int b = inteiro(c_.blocos);
    // The first block is drawn whatever the count says.
    for (int i = 0; i == 0 || i < b; ++i) {
      if (c_.oblongos)
        oblongo();
      else
        furos();
      eixos();
      if (c_.cotar) cotas();
      // Moved last, since the holes, lines and dimensions of one block share the same origin.
      o_[X] += numero(c_.afastamento);
    }
  }

 private:
  void arranjo(const ads_name e) {
    const std::wstring r = std::to_wstring(R_), col = std::to_wstring(C_);
    // ARRAY asks for a row distance only with several rows and for a column distance only with
    // several columns, so the answers must match the case. A single hole needs no array.
    if (C_ > 1 && R_ > 1)
      acedCommand(RTSTR, L"_.ARRAY", RTENAME, e, RTSTR, L"", RTSTR, L"r", RTSTR, r.c_str(), RTSTR,
                  col.c_str(), RTSTR, c_.interLinhas.c_str(), RTSTR, c_.interColunas.c_str(),
                  RTNONE);
    else if (C_ > 1)
      acedCommand(RTSTR, L"_.ARRAY", RTENAME, e, RTSTR, L"", RTSTR, L"r", RTSTR, r.c_str(), RTSTR,
                  col.c_str(), RTSTR, c_.interColunas.c_str(), RTNONE);
    else if (R_ > 1)
      acedCommand(RTSTR, L"_.ARRAY", RTENAME, e, RTSTR, L"", RTSTR, L"r", RTSTR, r.c_str(), RTSTR,
                  col.c_str(), RTSTR, c_.interLinhas.c_str(), RTNONE);
  }

  void furos() {
    camada(L"CHU-FUROS");
    ads_name antes, e;
    const bool havia = acdbEntLast(antes) == RTNORM;
    // An inner diameter of 0 makes a filled disc; the empty answer ends the repeated request for
    // centres.
    acedCommand(RTSTR, L"_.DONUT", RTREAL, 0.0, RTSTR, c_.diametro.c_str(), RTPOINT, o_, RTSTR, L"",
                RTNONE);
    // Without this check a failed DONUT would leave arranjo copying an entity that was there
    // before.
    if (!nova(antes, havia, e)) {
      acutPrintf(L"\nNao consegui capturar furo");
      return;
    }
    arranjo(e);
  }

  void junta(const ads_name polilinha) {
    // The first empty answer closes the selection, the second leaves PEDIT.
    acedCommand(RTSTR, L"_.PEDIT", RTENAME, polilinha, RTSTR, L"JOIN", RTSTR, L"LAST", RTSTR, L"",
                RTSTR, L"", RTNONE);
  }

  void oblongo() {
    const double L = numero(c_.comprimento);
    // The length includes both round ends: 20 by 14 leaves a straight part of 6, with the arc
    // centres 3 to either side of the slot's centre.
    const std::wstring r = rtos(D_ / 2), s = rtos(L - D_);
    const bool vertical = c_.vertical.compare(c_.horizontal) > 0;
    const int a = vertical ? 90 : 0;
    // p1 is the centre of the first arc and p3 its starting point, where the last line must end to
    // close the outline.
    Ponto p1(o_[X] - (L - D_) / 2, o_[Y], o_[Z]), p3(p1.p[X], o_[Y] + D_ / 2, o_[Z]);
    if (vertical) {
      p1 = Ponto(o_[X], o_[Y] - (L - D_) / 2, o_[Z]);
      p3 = Ponto(o_[X] - D_ / 2, p1.p[Y], o_[Z]);
    }
    camada(L"CHU-FUROS");
    ads_name antes, e;
    const bool havia = acdbEntLast(antes) == RTNORM;
    acedCommand(RTSTR, L"ZOOM", RTSTR, L"c", RTPOINT, o_, RTSTR, L"500", RTNONE);
    acedCommand(RTSTR, L"_.ARC", RTSTR, L"C", RTPOINT, p1.p, RTSTR, polar(r, a + 90).c_str(), RTSTR,
                polar(r, a - 90).c_str(), RTNONE);
    if (nova(antes, havia, e)) {
      // Y accepts turning the arc into a polyline, which the joins need. The result is then looked
      // up again instead of relying on the arc's name.
      acedCommand(RTSTR, L"_.PEDIT", RTENAME, e, RTSTR, L"Y", RTSTR, L"", RTNONE);
      ads_name polilinha;
      if (acdbEntLast(polilinha) == RTNORM) {
        // An empty first answer carries on from the end of the previous piece. The outline runs
        // half circle, side, half circle, side back to p3, and each piece is joined before the
        // next is drawn.
        acedCommand(RTSTR, L"_.LINE", RTSTR, L"", RTSTR, polar(s, a).c_str(), RTSTR, L"", RTNONE);
        junta(polilinha);
        acedCommand(RTSTR, L"_.ARC", RTSTR, L"", RTSTR, polar(c_.diametro, a + 90).c_str(), RTNONE);
        junta(polilinha);
        acedCommand(RTSTR, L"_.LINE", RTSTR, L"", RTPOINT, p3.p, RTSTR, L"", RTNONE);
        junta(polilinha);
      }
    }
    acedCommand(RTSTR, L"ZOOM", RTSTR, L"p", RTNONE);
    // Asked again after the joins, so that e names the finished outline for arranjo.
    if (!nova(antes, havia, e)) {
      acutPrintf(L"\nNao consegui capturar oblongo");
      return;
    }
    arranjo(e);
  }

  static void linha(const Ponto& a, const Ponto& b) {
    acedCommand(RTSTR, L"._LINE", RTPOINT, a.p, RTPOINT, b.p, RTSTR, L"", RTNONE);
  }

  void eixos() {
    camada(L"EIXO");
    const double C = numero(c_.colunas), R = numero(c_.linhas);
    // The lines reach two diameters past the outer holes: 3 rows at 42 from y 116 with diameter 14
    // give 88 to 228.
    const double baixo = o_[Y] - 2 * D_, alto = o_[Y] + (R - 1) * Sr_ + 2 * D_;
    // One line is drawn even when the spacing is 0, and the cap of 10000 bounds the loop.
    for (int k = 0; k == 0 || (k * Sc_ < C * Sc_ && k < 10000); ++k)
      linha(Ponto(o_[X] + k * Sc_, baixo, o_[Z]), Ponto(o_[X] + k * Sc_, alto, o_[Z]));
    const double esquerda = o_[X] - 2 * D_;
    // With dimensions the row lines go on past the leaders, which stand one column spacing beyond
    // the last column: x 198 against 184 for the default pattern at 100.
    const double direita = c_.cotar ? o_[X] + C * Sc_ + D_ : o_[X] + (C - 1) * Sc_ + 2 * D_;
    for (int k = 0; k == 0 || (k * Sr_ < R * Sr_ && k < 10000); ++k)
      linha(Ponto(esquerda, o_[Y] + k * Sr_, o_[Z]), Ponto(direita, o_[Y] + k * Sr_, o_[Z]));
  }

  void cotas() {
    camada(L"DIM-12");
    // The current style is noted before "1-12" replaces it, and restored at the end.
    const std::wstring estilo = lerTexto(L"DIMSTYLE");
    acedCommand(RTSTR, L"_.DIMSTYLE", RTSTR, L"restore", RTSTR, L"1-12", RTNONE);
    const double y0 = o_[Y] + (R_ - 1) * Sr_ + 2 * D_;
    // Each gap between neighbouring columns gets one dimension, so a single column gets none. The
    // text is the spacing as typed, and "e" leaves DIM mode.
    for (int k = 0; C_ > 1 && k < C_ - 1; ++k) {
      const Ponto a(o_[X] + k * Sc_, y0), b(a.p[X] + Sc_, y0), e(a.p[X], y0 + 150);
      acedCommand(RTSTR, L"_.DIM", RTSTR, L"horizontal", RTPOINT, a.p, RTPOINT, b.p, RTPOINT, e.p,
                  RTSTR, c_.interColunas.c_str(), RTSTR, L"e", RTNONE);
    }
    const double x0 = o_[X] - 2 * D_;
    for (int k = 0; R_ > 1 && k < R_ - 1; ++k) {
      const Ponto a(x0, o_[Y] + k * Sr_), b(x0, a.p[Y] + Sr_), e(x0 - 150, a.p[Y]);
      acedCommand(RTSTR, L"_.DIM", RTSTR, L"vertical", RTPOINT, a.p, RTPOINT, b.p, RTPOINT, e.p,
                  RTSTR, c_.interLinhas.c_str(), RTSTR, L"e", RTNONE);
    }
    const Ponto q(o_[X] + numero(c_.colunas) * Sc_, o_[Y] + (numero(c_.linhas) - 1) * Sr_);
    const std::wstring texto = c_.oblongos ? L"OBLONGOS %%c" + c_.diametro + L"x" + c_.comprimento
                                           : L"FUROS %%c" + c_.diametro;
    // The leader rises with the hole size: diameter 14 gives 2 * 14 + 75 = 103, sent as "@0,103".
    const std::wstring ate = L"@0," + FurosNumero(2 * D_ + 75);
    acedCommand(RTSTR, L"_.DIM", RTSTR, L"leader", RTPOINT, q.p, RTSTR, ate.c_str(), RTSTR, L"",
                RTSTR, texto.c_str(), RTSTR, L"exit", RTNONE);
    for (int k = 0; R_ > 1 && k < R_ - 1; ++k) {
      const Ponto a(q.p[X], o_[Y] + k * Sr_), b(q.p[X], o_[Y] + (k + 1) * Sr_);
      ads_name antes;
      // Noted anew for each leader, so the erasing below stops once the last entity is the one
      // from before it.
      const bool havia = acdbEntLast(antes) == RTNORM;
      acedCommand(RTSTR, L"_.DIM", RTSTR, L"leader", RTPOINT, a.p, RTPOINT, b.p, RTSTR, L"", RTSTR,
                  L" ", RTSTR, L"e", RTNONE);
      // The row marks stay as bare lines: what the leader made beside them goes, and nothing
      // the drawing had before it.
      for (int i = 0; i < 2; ++i) {
        ads_name ultima;
        if (!nova(antes, havia, ultima)) break;
        acedCommand(RTSTR, L"_.ERASE", RTENAME, ultima, RTSTR, L"", RTNONE);
      }
    }
    acedCommand(RTSTR, L"_.DIMSTYLE", RTSTR, L"restore", RTSTR, estilo.c_str(), RTNONE);
  }

  const FurosConfig& c_;
  int R_, C_;
  double Sr_, Sc_, D_;
  ads_point o_ = {0, 0, 0};
};

// The insertion point, picked or built from two references and two distances; false on Esc.
bool pontoDeInsercao(const FurosConfig& c, ads_point P) {
  if (!c.porDistancias) return acedGetPoint(nullptr, L"\nPonto de Insercao: ", P) == RTNORM;
  ads_point H, V;
  ads_real dh = 0, dv = 0;
  if (acedGetPoint(nullptr, L"\nPonto de Referencia Horizontal: ", H) != RTNORM) return false;
  if (acedGetDist(nullptr, L"\nDistancia Horizontal: ", &dh) != RTNORM) return false;
  if (acedGetPoint(nullptr, L"\nPonto de Referencia Vertical: ", V) != RTNORM) return false;
  if (acedGetDist(nullptr, L"\nDistancia Vertical: ", &dv) != RTNORM) return false;
  // X comes from the first reference and Y from the second; their other coordinates play no part.
  // 10,500 with 30 and 900,20 with 5 give 40,25.
  P[X] = H[X] + dh;
  P[Y] = V[Y] + dv;
  P[Z] = H[Z];
  return true;
}

}  // namespace

// Leaving the loop by any of its breaks reaches the lines that give back CLAYER and CMDECHO.
void FurosDesenha() {
  const FurosConfig& c = FurosAtual();
  const short cmdecho = lerCurto(L"CMDECHO");
  gravarCurto(L"CMDECHO", 0);
  const std::wstring clayer = lerTexto(L"CLAYER");
  for (;;) {
    ads_point P;
    if (!pontoDeInsercao(c, P)) break;
    Grupo g(c);
    g.origem(P);
    // Running object snaps could pull the sent points onto nearby geometry, so they are off while
    // drawing but on again for the user's next pick.
    const short osmode = lerCurto(L"OSMODE");
    gravarCurto(L"OSMODE", 0);
    g.blocos();
    gravarCurto(L"OSMODE", osmode);
    if (!FurosRepetir()) break;
    // A repeated drawing ends with the switch off, answered "Nao" or left with Esc.
    ACHAR resposta[64] = {0};
    // An empty answer, or one not starting with N, goes on to another insertion point.
    if (acedGetString(0, L"\n... Continua? <Sim/Nao>: ", resposta, 64) != RTNORM ||
        resposta[0] == L'N' || resposta[0] == L'n') {
      FurosRepetir() = false;
      break;
    }
  }
  gravarTexto(L"CLAYER", clayer);
  gravarCurto(L"CMDECHO", cmdecho);
}
