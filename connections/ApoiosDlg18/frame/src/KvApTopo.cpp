// The command routines. KVAPTOPO takes the connection's values in the dialog "Apoio 2", picks
// the members, places the plate (two with a column), drills the bolts and lists the plate. The
// stiffeners and the detail join later. KVCOTAR says it is not available yet.
#include <algorithm>
#include <memory>

#include "ApoiosDlg18/dialogs/DlgApoio2.h"
#include "ApoiosDlg18/frame/ApoiosFrame.h"
#include "ApoiosDlg18/member/CPerfis.h"
#include "ApoiosDlg18/member/CViga_Pilar.h"
#include "ApoiosDlg18/plate/CChapa.h"
#include "KV__MaterialList18/CCountMarca.h"
#include "KV__MaterialList18/KvListaInterface.h"
#include "KV__MaterialList18/Linha.h"
#include "common/members/KvConnInsertion.h"
#include "ed/Transcript.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Lists the plate: one row, counted twice when a column closes the connection with a second
// plate. Cancel in the list dialog or no list point adds nothing.
void ListaChapa(const CChapa& chapa, int doisMembros) {
  int novaLista = 0, modo = 0, quantidade = 1;
  AcDbObjectId lista;
  wchar_t conjunto[100] = L"Apoio";
  CCountMarca marca;
  if (KvArxConnectLista(novaLista, lista, modo, conjunto, marca, quantidade) == 0) return;
  AcGePoint3d ponto;
  if (KvConnGetPoint(L"\nIndique o ponto de inserção da lista:", ponto) != RTNORM) return;
  ponto.z = 0.0;
  KvArxOpenLista(novaLista, lista, modo, conjunto, quantidade, marca, ponto);
  Linha linha;
  chapa.LinhaLista(linha);
  wchar_t item[32] = L"";
  KvArxGetMarca(item);
  linha.SetItem(item);
  if (doisMembros) {
    linha.SetQuantidade(2);
    linha.SetPesoTotal(2.0 * linha.PesoTotal());
    linha.SetAreaPintura(2.0 * linha.AreaPintura());
  }
  KvArxAddToLista(linha);
  KvArxCloseLista();
}

}  // namespace

void KvApTopo() {
  // Everything below is owned here and released on every way out.
  const auto dialogo = std::make_unique<DlgApoio2>(nullptr);
  if (dialogo->DoModal() != IDOK) return;

  const auto vigaPilar = std::make_unique<CViga_Pilar>();
  int doisMembros = 0;
  if (vigaPilar->Posiciona(2))
    doisMembros = 1;
  else if (!vigaPilar->PosicionaMembroUnico())
    return;

  const double af1 = dialogo->getAf1(), af2 = dialogo->getAf2(), af3 = dialogo->getAf3(),
               af4 = dialogo->getAf4();
  // W across the member (perpendicular to the drawing), L along it.
  double W = 0.0;
  {
    const CPerfis viga(vigaPilar->getIdViga());
    W = viga.ProfundidadeVista() + 2.0 * af1 + 2.0 * af2;
  }
  if (doisMembros) {
    const CPerfis pilar(vigaPilar->getIdPilar());
    const double profundidade = pilar.ProfundidadeVista();
    const double wc = profundidade - pilar.Aba(pilar.getFace()) + 2.0 * af1 + 2.0 * af2;
    W = std::max(W, std::max(wc, profundidade));
  }
  const int n = dialogo->getNumParafusos();
  const int linhas = n / 2;
  const double L = n > 2 ? 2.0 * af3 + (linhas - 1) * af4 : 2.0 * af3;

  CChapa chapa(vigaPilar.get(), L, W, dialogo->getEspChapa());
  if (!chapa.getOk()) return;
  const double furo = dialogo->getDiametroFuro();
  const int oblongo = dialogo->getOblongo() == 1;
  if (!chapa.Furar(2, linhas, af1, 0.0, af4, furo, oblongo ? furo : 0.0, oblongo ? kPi / 2 : 0.0)) {
    acutPrintf(L"\nOs furos não cabem na chapa.");
    return;
  }
  if (doisMembros) chapa.InsereSegundaChapa();

  if (dialogo->getListar()) ListaChapa(chapa, doisMembros);
}

void KvCotar() {
  acutPrintf(L"\nKVCOTAR: o dimensionamento de peças ainda não está disponível.\n");
}
