// The section-view command: an I column or beam chosen in the bar dialog, drawn as its
// section at each point the user gives.
#include "zovozad18/shared/KvRecursosModulo.h"
#include "zovozad18/edit/KvSecaoVP.h"

#include "zovozad18/barra/KvDesenhaBarra.h"
#include "zovozad18/barra/KvXDataBarra.h"
#include "zovozad18/dialogs/KvInfoBarDialog.h"
#include "ed/AcApDocument.h"
#include "ed/Prompts.h"
#include "ed/Selection.h"
#include "lisp/AdsLisp.h"
#include "ge/AcGePoint3d.h"
#include "win/Modules.h"

namespace {

// The I sections, and the column and beam types, in the order the dialog offers them.
constexpr int kPerfisI[] = {10, 18, 19, 20, 21, 33, 36};
constexpr int kTipos[] = {KvObject::Pilar, KvObject::Dizu};
constexpr double kComprimento = 1000.0;
constexpr double kMeiaVolta = 1.5707963267948966;

bool permitido(const CArray<int, int>& lista, int valor) {
  for (INT_PTR i = 0; i < lista.GetSize(); ++i)
    if (lista[i] == valor) return true;
  return false;
}

// A picked bar's record replaces the dialog's only when it is one of the dialog's sections;
// the position shown stays.
void escolheBarra(CKvInfoBarDialog& dlg) {
  ads_name ent;
  ads_point p;
  if (acedEntSel(L"\nSelecione a barra:", ent, p) != RTNORM) return;
  tagKV_GBARRA escolhida = dlg.m_barra;
  if (GetXDataBarra(ent, escolhida) != 1) return;
  if (!permitido(dlg.m_perfisPermitidos, escolhida.tipoPerfil) ||
      !permitido(dlg.m_tiposPermitidos, escolhida.tipoBarra))
    return;
  escolhida.posicao = dlg.m_barra.posicao;
  dlg.m_barra = escolhida;
}

}  // namespace

int KvElevSecaoVP(resbuf*) {
  RecursosDoModulo recursos;
  CKvInfoBarDialog dlg;
  dlg.m_titulo = L"Barra";
  for (int kind : kPerfisI) dlg.m_perfisPermitidos.Add(kind);
  for (int tipo : kTipos) dlg.m_tiposPermitidos.Add(tipo);
  dlg.m_barra.posicao = 1;
  dlg.m_opcoes = 0;

  INT_PTR rc;
  while ((rc = dlg.DoModal()) == CKvInfoBarDialog::ResPick) escolheBarra(dlg);
  if (rc == IDOK) {
    tagKV_GBARRA secao = dlg.m_barra;
    secao.angleSecao = (secao.posicao - 1) * kMeiaVolta;
    secao.posicao = 5;
    secao.comprimento = kComprimento;
    ads_point p;
    while (acedGetPoint(nullptr, L"\nPonto de inserção:", p) == RTNORM) {
      secao.startPoint.set(p[0], p[1], p[2]);
      secao.endPoint = secao.startPoint + AcGeVector3d(1.0, 0.0, 0.0);
      AcDbObjectId id;
      DesenhaBarra(&secao, id);
    }
  }
  acedRetVoid();
  return RTNORM;
}
