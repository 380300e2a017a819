// The command routine KVAPTOPO: it takes the connection's values in the dialog "Apoio 2", picks
// the members, places the plate (two with a column), drills the bolts, adds the stiffeners,
// draws the detail and lists the plate and the stiffeners.
#include <algorithm>
#include <memory>

#include "ApoiosDlg18/detail/Detalhe.h"
#include "ApoiosDlg18/dialogs/DlgApoio2.h"
#include "ApoiosDlg18/frame/ApoiosFrame.h"
#include "ApoiosDlg18/member/CPerfis.h"
#include "ApoiosDlg18/member/CViga_Pilar.h"
#include "ApoiosDlg18/plate/CChapa.h"
#include "ApoiosDlg18/settings/DlgCfgApoio2.h"
#include "ApoiosDlg18/stiffener/CNervura.h"
#include "KV__MaterialList18/CCountMarca.h"
#include "KV__MaterialList18/KvListaInterface.h"
#include "KV__MaterialList18/Linha.h"
#include "common/members/KvConnInsertion.h"
#include "ed/Transcript.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// One stiffener row of kind, counted vezes times; a kind that drew nothing adds no row.
void ListaNervura(const CNervura& nervura, int vezes) {
  Linha linha;
  if (!nervura.LinhaLista(linha)) return;
  wchar_t item[32] = L"";
  KvArxGetNextMarca(item);
  KvArxGetMarca(item);
  linha.SetItem(item);
  // The row's quantity scales its total weight and paint area.
  linha.SetQuantidade(vezes);
  KvArxAddToLista(linha);
}

// Lists the plate, counted twice when a column closes the connection with a second plate, and
// the stiffeners: one row when both kinds are alike, else one per kind. Cancel in the list
// dialog or no list point adds nothing.
void Lista(const CChapa& chapa, int doisMembros, const CNervura* n1, const CNervura* n2, int n) {
  int novaLista = 0, modo = 0, quantidade = 1;
  AcDbObjectId lista;
  wchar_t conjunto[128] = L"Apoio";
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
  if (doisMembros) linha.SetQuantidade(2);
  KvArxAddToLista(linha);
  if (n1 != nullptr && n2 != nullptr) {
    if (n1->getLargura() == n2->getLargura() && n1->getEspessura() == n2->getEspessura() &&
        n1->getComprimento() == n2->getComprimento()) {
      ListaNervura(*n1, n + 2);
    } else {
      ListaNervura(*n1, n / 2 + 1);
      ListaNervura(*n2, n / 2 + 1);
    }
  }
  KvArxCloseLista();
}

// The stiffeners of the elevation: both kinds at the plate ends, then between the bolt rows,
// stepping from the first end towards the other on every face. 0 when the inset leaves no
// room on the plate.
int Nervuras(const DlgApoio2& dialogo, const CViga_Pilar& vigaPilar, const CChapa& chapa,
             std::unique_ptr<CNervura>& n1, std::unique_ptr<CNervura>& n2) {
  const double tn = dialogo.getEspNervura();
  const double hn = dialogo.getAlturaAutomatica()
                        ? vigaPilar.AlturaMembro() * dialogo.m_percAltura / 100.0
                        : dialogo.getAltNervura();
  const double fn = dialogo.m_folgaNervura;
  AcGePoint3d p1, p2;
  if (!chapa.PontosNervura(p1, p2, tn / 2.0 + fn)) return 0;
  const double profundidade = CPerfis(vigaPilar.getIdViga()).ProfundidadeVista();
  const double folga = (chapa.getComprimento() - profundidade) / 2.0;
  n1 = std::make_unique<CNervura>(hn, folga + vigaPilar.BordaFace(), tn);
  n2 = std::make_unique<CNervura>(hn, folga + vigaPilar.BordaFaceOposta(), tn);
  n1->m_folga = fn;
  n2->m_folga = fn;
  const double ang = chapa.getAngulo();
  for (CNervura* k : {n1.get(), n2.get()})
    for (const AcGePoint3d& p : {p1, p2}) k->Insere(p, KvObject::Secao, ang, 4);
  AcGePoint3d e1, e2;
  chapa.PontosNervura(e1, e2, 0.0);
  const AcGeVector3d rumo = (e2 - e1).normal();
  const double af3 = dialogo.getAf3(), af4 = dialogo.getAf4();
  const AcGePoint3d q0 = e1 + rumo * (af3 + af4 / 2.0);
  const int linhas = dialogo.getNumParafusos() / 2;
  for (int k = 0; k < linhas - 1; ++k) {
    const AcGePoint3d q = q0 + rumo * (k * af4);
    n1->Insere(q, KvObject::Secao, ang, 4);
    n2->Insere(q, KvObject::Secao, ang, 4);
  }
  n1->setContorno(vigaPilar.ContornoFace());
  n2->setContorno(vigaPilar.ContornoFaceOposta());
  n1->setBorda(dialogo.m_bordaNervura);
  n2->setBorda(dialogo.m_bordaNervura);
  n1->setRecorteSolda(dialogo.m_recorteSolda);
  n2->setRecorteSolda(dialogo.m_recorteSolda);
  return 1;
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

  // The settings name the dimension style of the detail drawing.
  const auto config = std::make_unique<DlgCfgApoio2>(nullptr);
  const CString estiloCota = config->getDimStyle();

  std::unique_ptr<CNervura> n1, n2;
  if (dialogo->getNervuras()) {
    if (!Nervuras(*dialogo, *vigaPilar, chapa, n1, n2)) return;
    DesenhaDetalhe(estiloCota, vigaPilar.get(), &chapa, n1.get(), n2.get(), dialogo->getAf4());
  } else {
    DesenhaDetalhe(estiloCota, vigaPilar.get(), &chapa, nullptr, nullptr, 0.0);
  }

  if (dialogo->getListar()) Lista(chapa, doisMembros, n1.get(), n2.get(), n);
}
