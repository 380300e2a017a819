/*
 * Works out where the tie plates of a two-profile member stand, draws them, and dimensions the
 * pair of channels in section and in its views. NumeroDeEstacoes gives the number of stations and
 * EstacoesTravejamento fills their x offsets, so the buffer must be sized by the first before the
 * second runs. The offsets come in the order start, end, then inner ones, and code that singles
 * out the end plates relies on it. Chapa puts each plate in the drawing, links it to the member
 * and records its id. Small helpers also count the lines of a file and join the dialog's fields.
 */
#include "VaDurudi18/builtup/KvDobradosTravejados.h"

#include <cmath>
#include <cstdio>
#include <cwchar>
#include <vector>

#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/drawing/KvUsrLayer.h"
#include "KvObjects18/members/KvChapa.h"
#include "KvObjects18/utils/KvDimScale.h"
#include "VaDurudi18/input/KvEntradaPerfil.h"
#include "ed/Transcript.h"
#include "shared/KvRotinasComuns.h"
#include "win/Crt.h"

// Counts both ends: length 3100, width 100 and spacing 500 give 3000 / 500 = 6 steps and 7
// stations. A spacing that is zero, negative or NaN gives 0, a plate wider than the length gives
// 1, and more than a million steps gives 0, which keeps buffers sized from the result bounded.
int NumeroDeEstacoes(double comprimento, double largura, double espacamento) {
  if (!(espacamento > 0.0)) return 0;
  const double n = (comprimento - largura) / espacamento;
  if (!(n >= 0.0) || n > 1e6) return n > 1e6 ? 0 : 1;
  return RoundToInt(n) + 1;
}

void EstacoesTravejamento(double comprimento, double largura, double espacamento, double* xs,
                          int n) {
  if (n >= 1) xs[0] = 0.0;
  if (n >= 2) xs[1] = comprimento - largura;
  // With n = 7, spacing 500 and end offset 3000, this fills xs[2] to xs[6] with 500 to 2500.
  // Offsets are the near edge of each plate, hence L - C for the last one.
  for (int k = 1; k + 1 < n; ++k) xs[k + 1] = k * espacamento;
}

int ContaLinhasArquivo(const wchar_t* caminho) {
  FILE* arquivo = caminho != nullptr ? _wfopen(caminho, L"r") : nullptr;
  if (arquivo == nullptr) return 0;
  // Read in pieces: a line longer than one piece still counts once.
  int linhas = 0;
  bool aberta = false;
  wchar_t pedaco[200];
  while (fgetws(pedaco, 200, arquivo) != nullptr) {
    const std::size_t n = std::wcslen(pedaco);
    // A piece without a final newline leaves its line open; the next piece may close it, and one
    // still open at the end of the file is counted on return.
    aberta = n == 0 || pedaco[n - 1] != L'\n';
    if (!aberta) ++linhas;
  }
  fclose(arquivo);
  return linhas + (aberta ? 1 : 0);
}

const wchar_t* NomeCampo(int i) {
  static const wchar_t* const kCampos[5] = {L"h", L"b", L"t", L"a", L"e"};
  return i >= 0 && i < 5 ? kCampos[i] : nullptr;
}

std::wstring MontaEntradaCampos(ads_hdlg dialogo) {
  std::wstring entrada;
  for (int i = 0; i < 5; ++i) {
    wchar_t texto[512] = L"";
    // A tile that cannot be read becomes an empty field but keeps its tab, so the five values stay
    // in their positions.
    if (ads_get_tile(dialogo, NomeCampo(i), texto, 512) != RTNORM) texto[0] = L'\0';
    if (i > 0) entrada += L'\t';
    entrada += texto;
  }
  return entrada;
}

namespace kvdobrado {

void Chapa(AcGePoint3d p, KvObject::KvVistas vista, double largura, double espessura,
           double comprimento, double anguloSecao, double anguloVista, KvObject* membro,
           AcDbObjectIdArray& ids) {
  auto* placa = new KvChapa(p, vista, largura, espessura, comprimento, anguloSecao, anguloVista);
  wchar_t camada[] = L"vista-chapa";
  if (const wchar_t* usuario = KvLayerToUsr(camada)) placa->setLayer(usuario, true, false);
  AcDbObjectId id;
  // The plate belongs to this function until the append succeeds. On failure it is deleted here,
  // and neither the member nor ids hears of it.
  if (!append(placa, id)) {
    delete placa;
    acutPrintf(L"\nNão foi possível acrescentar a chapa ao desenho.");
    return;
  }
  placa->close();
  membro->LinkPos(id);
  ids.append(id);
}

void ChapasLongitudinais(const EstadoPerfil& e, const AcGePoint3d& r, double comprimentoChapa,
                         const LinhaChapas* linhas, int numLinhas, bool lateral, KvObject* membro,
                         AcDbObjectIdArray& ids) {
  const double c = e.LarguraTrav, l1 = e.Espacamento;
  const int n = NumeroDeEstacoes(e.Comprimento, c, l1);
  std::vector<double> xs(static_cast<std::size_t>(n));
  const int m = n;
  EstacoesTravejamento(e.Comprimento, c, l1, xs.data(), m);
  for (int linha = 0; linha < numLinhas; ++linha) {
    for (int k = 0; k < m; ++k) {
      // Seen from the side, the end plates of the first row show their face.
      const bool deFrente = !lateral || (linha == 0 && k < 2);
      Chapa(AcGePoint3d(r.x + xs[k], linhas[linha].y, r.z), linhas[linha].vista, c, e.T(),
            comprimentoChapa, deFrente ? 0.0 : -M_PI / 2, deFrente ? -M_PI / 2 : 0.0, membro, ids);
    }
  }
}

// A dimension that fails leaves a null id, so the caller can test the id alone.
void Cota(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& linha, AcDbObjectId& id) {
  id = AcDbObjectId::kNull;
  if (AddAlignedDim(a.x, a.y, a.z, b.x, b.y, b.z, linha.x, linha.y, linha.z, id, nullptr,
                    nullptr) != Acad::eOk)
    id = AcDbObjectId::kNull;
}

int ChapasDasDuasMesas(const EstadoPerfil& e, int) {
  // Counts from the stations, not from the plates drawn: a view from above draws one row, yet both
  // flanges are counted.
  return 2 * NumeroDeEstacoes(e.Comprimento, e.LarguraTrav, e.Espacamento);
}

void DeslocaVista(const EstadoPerfil& e, double d, AcGePoint3d& p) {
  static const int kGx[6] = {0, 0, 1, 0, 0, 1};
  static const int kGy[6] = {0, -1, -1, 0, 1, 1};
  // The views dialog allows codes up to 9; only 1 to 5 name a point of the member.
  if (e.PontoInsercao < 1 || e.PontoInsercao > 5) return;
  // Code 2 with length 3000 and d 50 moves p by -1500 and -50; code 3 leaves it in place. Entry 0
  // of the tables only fills the index.
  p.x -= kGx[e.PontoInsercao] * e.Comprimento / 2.0;
  p.y += kGy[e.PontoInsercao] * d;
}

void LimitesGap(const EstadoPerfil& e, double& minimo, double& maximo, int& editavel) {
  minimo = e.A() - 1.0;
  maximo = e.A();
  editavel = 0;
}
double AlturaGap(const EstadoPerfil& e) { return e.A(); }

// A side view needs a confirmed spacing and plate width, and a spacing that still fits the
// length: one longer than L - C (the length changed since) would leave no row of plates.
bool AceitoGap(const EstadoPerfil& e) {
  if (*GetPickNGoFlag() || e.Secao || !(e.A() > 0.0)) return true;
  const double l = e.Comprimento, c = e.LarguraTrav;
  if (e.EspacamentoConfirmado <= 0.0 || c <= 0.0) return false;
  // The station count also turns away a spacing of zero or one so small that the count falls back
  // to 0. Length 3000 and width 100 accept a spacing up to 2900, which gives exactly two stations.
  return e.EspacamentoConfirmado <= l - c && e.Espacamento <= l - c &&
         NumeroDeEstacoes(l, c, e.Espacamento) >= 2;
}

void SecaoI(const EstadoPerfil& e, AcGePoint3d& p) {
  static const int kFx[4] = {1, 0, -1, 0};
  static const int kFy[4] = {1, 1, 1, 0};
  const int i = e.PontoSecao >= 0 && e.PontoSecao < 4 ? e.PontoSecao : 3;
  // Code 0 with A 10, B 50 and H 100 moves p by -55 and +50, which leaves the picked point at the
  // lower right corner.
  p.x -= kFx[i] * (e.A() / 2.0 + e.B());
  p.y += kFy[i] * e.H() / 2.0;
}

void VistaI(const EstadoPerfil& e, AcGePoint3d& p) {
  const bool lateral = e.VistaEfetiva == KvObject::Esquerda || e.VistaEfetiva == KvObject::Direita;
  DeslocaVista(e, (lateral ? e.H() : 2.0 * e.B() + e.A()) / 2.0, p);
}

AcGePoint3d pt(const AcGePoint3d& p, double dx, double dy) {
  return AcGePoint3d(p.x + dx, p.y + dy, p.z);
}

int Cotas2U(const EstadoPerfil& e, const AcGePoint3d* p, AcDbObjectId* ids) {
  const double s = GetScale(), b = e.B(), a = e.A();
  const AcGePoint3d &bl = p[1], &tr = p[2], &br = p[3];
  const int v = e.VistaEfetiva;
  const AcGePoint3d baixo = pt(bl, 0.0, -10.0 * s);
  int n = 2;
  if (v == KvObject::Secao) {
    Cota(bl, pt(bl, b, 0.0), baixo, ids[2]);
    // Without a gap ids[3] is not written, though the count returned still covers it.
    if (a != 0.0) Cota(pt(bl, b, 0.0), pt(bl, b + a, 0.0), baixo, ids[3]);
    Cota(pt(bl, b + a, 0.0), br, baixo, ids[4]);
    n = 6;
  }
  Cota(bl, br, pt(bl, 0.0, -10.0 * s - (v != KvObject::Esquerda ? 7.0 * s : 0.0)), ids[0]);
  if (v == KvObject::Secao) Cota(pt(br, 0.0, e.T()), br, pt(br, 10.0 * s, 0.0), ids[5]);
  if (v == KvObject::Secao || v == KvObject::Esquerda || v == KvObject::Direita)
    Cota(tr, br, pt(br, 10.0 * s + (v != KvObject::Esquerda ? 7.0 * s : 0.0), 0.0), ids[1]);
  if (v == KvObject::Superior || v == KvObject::Inferior) {
    const double c = e.LarguraTrav, l1 = e.Espacamento;
    n = 4;
    if (a > 0.0) {
      // Plate centres lie half a width past their offsets: C 100 and spacing 500 put the second
      // and third at 550 and 1050.
      Cota(pt(bl, 0.0, b), pt(bl, c / 2.0 + l1, b), baixo, ids[4]);
      Cota(pt(bl, c / 2.0 + l1, b), pt(bl, c / 2.0 + 2.0 * l1, b), baixo, ids[5]);
      n = 6;
    }
    const AcGePoint3d lado = pt(tr, 10.0 * s, 0.0);
    Cota(tr, pt(tr, 0.0, -b), lado, ids[1]);
    Cota(pt(tr, 0.0, -b), pt(tr, 0.0, -b - a), lado, ids[2]);
    Cota(pt(tr, 0.0, -b - a), br, lado, ids[3]);
  }
  return n;
}

}  // namespace kvdobrado
