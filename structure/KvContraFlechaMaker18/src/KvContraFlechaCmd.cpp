// The command: the truss and its two chords selected, the largest camber told, the camber and
// the chords to move asked in the dialog "ContraFlecha", then the place of the apex.
#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <string>

#include "KvContraFlecha.h"
#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/object/KvObject.h"
#include "KvObjects18/utils/KvPicking.h"
#include "db/AcDbLine.h"
#include "dcl/AdsDcl.h"
#include "ed/Selection.h"
#include "ed/Transcript.h"
#include "lisp/AdsLisp.h"
#include "shared/KvFuncoesComuns.h"
#include "shared/TempVarOverride.h"
#include "win/Crt.h"
#include "win/Environment.h"

namespace {

enum class Selecao { Feita, Falhou, Cancelada };

// Takes the chord's bars out of the truss list. A bar that is not there (not of the truss, or
// taken already by this chord or the other) fails the selection.
Selecao selecionaBanzo(AcDbObjectIdArray& estrutura, AcDbObjectIdArray& banzo) {
  ads_name ss;
  int rc;
  while ((rc = acedSSGet(nullptr, nullptr, nullptr, nullptr, ss)) != RTNORM)
    if (rc == RTCAN) return Selecao::Cancelada;
  AcDbObjectIdArray ids;
  SelSetToIds(ids, ss);
  acedSSFree(ss);
  for (int i = 0; i < ids.length(); ++i) {
    banzo.append(ids[i]);
    int onde = -1;
    if (!estrutura.find(ids[i], onde)) return Selecao::Falhou;
    estrutura.removeAt(onde);
  }
  return Selecao::Feita;
}

// A number and nothing else but blanks around it.
bool leNumero(const wchar_t* texto, double& valor) {
  wchar_t* resto = nullptr;
  valor = std::wcstod(texto, &resto);
  if (resto == texto) return false;
  while (std::iswspace(*resto)) ++resto;
  return *resto == L'\0';
}

void cbAceitar(ads_callback_packet* pk) {
  auto* dados = static_cast<ContraFlechaDados*>(pk->client_data);
  wchar_t inferior[8], dois[8], texto[256];
  ads_get_tile(pk->dialog, L"banzo_inf", inferior, 8);
  ads_get_tile(pk->dialog, L"dois_banzos", dois, 8);
  ads_get_tile(pk->dialog, L"contraflecha", texto, 256);
  double valor = 0.0;
  if (dados && leNumero(texto, valor) && valor > 0.0 && valor < dados->maximo) {
    dados->contraFlecha = valor;
    dados->opcaoBanzos = _wtoi(inferior) + 2 * _wtoi(dois) - 1;
    ads_done_dialog(pk->dialog, DLGOK);
    return;
  }
  ads_set_tile(pk->dialog, L"error", L"Valor para Contra-Flecha invalido");
}

void cbEscolheBanzos(ads_callback_packet* pk) {
  wchar_t sim[8];
  ads_get_tile(pk->dialog, L"sim", sim, 8);
  const int modo = _wtoi(sim) == 1 ? MODE_ENABLE : MODE_DISABLE;
  ads_mode_tile(pk->dialog, L"banzo_inf", modo);
  ads_mode_tile(pk->dialog, L"dois_banzos", modo);
}

// True when the dialog ended with OK; the record then holds the camber and the chords.
bool dialogo(ContraFlechaDados& dados) {
  const wchar_t* raiz = _wgetenv(L"RUVADID2010");
  const std::wstring arquivo =
      std::wstring(raiz ? raiz : L"") + L"\\ContraFlecha\\contraflecha.dcl";
  int dclId = -1;
  ads_hdlg dlg = nullptr;
  if (ads_load_dialog(arquivo.c_str(), &dclId) != RTNORM ||
      ads_new_dialog(L"ContraFlecha", dclId, NULLCB, &dlg) != RTNORM || !dlg) {
    acdbFail(L"Impossivel inicializar a janela \"config\"\n");
    if (dclId >= 0) ads_unload_dialog(dclId);
    return false;
  }
  ads_action_tile(dlg, L"accept", cbAceitar);
  ads_action_tile(dlg, L"sim", cbEscolheBanzos);
  ads_action_tile(dlg, L"nao", cbEscolheBanzos);
  ads_client_data_tile(dlg, L"accept", &dados);
  int status = 0;
  ads_start_dialog(dlg, &status);
  ads_unload_dialog(dclId);
  return status == DLGOK;
}

}  // namespace

void KvContraFlechaMaker() {
  acutPrintf(L"Selecione a Estrutura para aplicar a Contra-Flecha:");
  ads_name ss;
  if (acedSSGet(nullptr, nullptr, nullptr, nullptr, ss) != RTNORM) return;
  FiltraSelecaoPorClasse(ss, AcDbLine::desc(), KvObject::desc(), nullptr);
  AcDbObjectIdArray estrutura;
  SelSetToIds(estrutura, ss);
  acedSSFree(ss);
  if (estrutura.isEmpty()) {
    acutPrintf(L"\nA seleção não contém linhas.");
    return;
  }
  const AcDbObjectIdArray copia = estrutura;

  AcDbObjectIdArray inferior, superior;
  const wchar_t* prompts[] = {L"Selecione as barras do Banzo Inferior:",
                              L"Selecione as barras do Banzo Superior:"};
  AcDbObjectIdArray* banzos[] = {&inferior, &superior};
  for (int i = 0; i < 2; ++i) {
    acutPrintf(L"%s", prompts[i]);
    const Selecao s = selecionaBanzo(estrutura, *banzos[i]);
    if (s == Selecao::Cancelada) return;
    if (s == Selecao::Falhou) {
      acedAlert(
          L"Alguma barra do Banzo nao pertence a Estrutura anterior ou barra selecionada "
          L"repetida");
      return;
    }
  }

  ContraFlechaDados dados;
  if (!ContraFlechaMaxima(inferior, superior, dados.maximo)) {
    // Nothing to compare a camber with: no top-chord node stands over the bottom chord.
    acutPrintf(
        L"\nNão foi possível calcular o valor máximo de Contra-Flecha: nenhum nó do Banzo "
        L"Superior está sobre o Banzo Inferior.\n");
    return;
  }
  acutPrintf(L"\nValor máximo de Contra-Flecha = %.2f\n", dados.maximo - 1.0);
  if (!dialogo(dados)) return;

  resbuf snap{};
  snap.restype = RTSHORT;
  snap.resval.rint = 33;  // end point and intersection
  TempVarOverride osmode(L"OSMODE", &snap);
  for (;;) {
    AcGePoint3d ponto;
    if (getWCSpoint(ponto,
                    const_cast<wchar_t*>(L"Selecione o local para aplicar a Contra-Flecha:")) == 0)
      return;
    if (AplicaContraFlecha(inferior, superior, copia, ponto, dados.opcaoBanzos, dados.contraFlecha))
      return;
    acutPrintf(L"\nPonto Inválido para Contra-Flecha!\n");
  }
}
