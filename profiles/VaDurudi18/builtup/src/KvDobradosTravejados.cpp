#include "VaDurudi18/builtup/KvDobradosTravejados.h"

#include <cmath>
#include <cstdio>
#include <cwchar>
#include <vector>

#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/drawing/KvUsrLayer.h"
#include "KvObjects18/members/KvChapa.h"
#include "ed/Transcript.h"
#include "shared/KvRotinasComuns.h"
#include "win/Crt.h"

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

void Cota(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& linha, AcDbObjectId& id) {
  id = AcDbObjectId::kNull;
  if (AddAlignedDim(a.x, a.y, a.z, b.x, b.y, b.z, linha.x, linha.y, linha.z, id, nullptr,
                    nullptr) != Acad::eOk)
    id = AcDbObjectId::kNull;
}

int ChapasDasDuasMesas(const EstadoPerfil& e, int) {
  return 2 * NumeroDeEstacoes(e.Comprimento, e.LarguraTrav, e.Espacamento);
}

void DeslocaVista(const EstadoPerfil& e, double d, AcGePoint3d& p) {
  static const int kGx[6] = {0, 0, 1, 0, 0, 1};
  static const int kGy[6] = {0, -1, -1, 0, 1, 1};
  // The views dialog allows codes up to 9; only 1 to 5 name a point of the member.
  if (e.PontoInsercao < 1 || e.PontoInsercao > 5) return;
  p.x -= kGx[e.PontoInsercao] * e.Comprimento / 2.0;
  p.y += kGy[e.PontoInsercao] * d;
}

}  // namespace kvdobrado
