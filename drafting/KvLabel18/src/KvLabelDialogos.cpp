// The name dialog and the configuration dialog it opens.
#include <cmath>
#include <cwchar>
#include <string>
#include <vector>

#include "KvLabel18/KvLabel.h"
#include "KvLabel18/src/KvLabelFrame.h"
#include "db/TableLists.h"
#include "dcl/AdsDcl.h"
#include "ed/SystemVariables.h"
#include "lisp/AdsLisp.h"
#include "win/Crt.h"

namespace {

// The names the configuration dialog lists, by position.
std::vector<std::wstring> gEstilosDim, gEstilosTexto;

// The default limit is the width of a value in the settings file. A limit of 0 returns the text
// whole, as the style lists' positions are read.
std::wstring tile(ads_hdlg h, const wchar_t* chave, int max = 9) {
  ACHAR valor[512] = {0};
  ads_get_tile(h, chave, valor, 512);
  std::wstring t = valor;
  if (max > 0 && static_cast<int>(t.size()) > max) t.resize(static_cast<std::size_t>(max));
  return t;
}

// A whole number: its real value and its integer value agree (an empty text is 0).
bool inteiro(const std::wstring& t) {
  // For "2.5" the real value is 2.5 and the integer 2, so it is refused; "5" gives 5 both ways.
  const double v = _wtof(t.c_str());
  return v == static_cast<double>(_wtoi(t.c_str()));
}

// Empty when the variable cannot be read or is not a string. The host allocates the string, so it
// is copied first and then released.
std::wstring variavel(const wchar_t* nome) {
  resbuf rb;
  std::wstring t;
  if (acedGetVar(nome, &rb) != RTNORM || rb.restype != RTSTR) return t;
  if (rb.resval.rstring != nullptr) t = rb.resval.rstring;
  free(rb.resval.rstring);
  return t;
}

// The first call asks for the start of the table and the following ones move on. Group 2 of each
// record is its name, and each record's buffers are released before the next. With semFilhos a
// name holding a "$", such as "OUTRO$0", is left out as a child style.
std::vector<std::wstring> nomesDaTabela(const wchar_t* tabela, bool semFilhos) {
  std::vector<std::wstring> nomes;
  for (resbuf* r = acdbTblNext(tabela, 1); r != nullptr; r = acdbTblNext(tabela)) {
    for (const resbuf* g = r; g != nullptr; g = g->rbnext)
      if (g->restype == 2 && g->resval.rstring != nullptr) {
        const std::wstring nome = g->resval.rstring;
        if (!(semFilhos && nome.find(L'$') != std::wstring::npos)) nomes.push_back(nome);
        break;
      }
    acutRelRb(r);
  }
  return nomes;
}

// Compares without regard to case. A name not found gives 0, the first entry of the list.
int posicao(const std::vector<std::wstring>& nomes, const std::wstring& nome) {
  for (std::size_t i = 0; i < nomes.size(); ++i)
    if (_wcsicmp(nomes[i].c_str(), nome.c_str()) == 0) return static_cast<int>(i);
  return 0;
}

// ads_end_list must close a list that was started, and a list that did not start takes no entries.
bool preenche(ads_hdlg h, const wchar_t* chave, const std::vector<std::wstring>& nomes) {
  if (ads_start_list(h, chave, LIST_NEW, 0) != RTNORM) return false;
  for (const std::wstring& n : nomes) ads_add_list(n.c_str());
  ads_end_list();
  return true;
}

// While the current style is to be used, the list beside the toggle is disabled.
void emCorrente(ads_callback_packet* p, const wchar_t* toggle, const wchar_t* lista) {
  const bool liga = p->value != nullptr && std::wcscmp(p->value, L"1") == 0;
  ads_set_tile(p->dialog, toggle, liga ? L"1" : L"0");
  ads_mode_tile(p->dialog, lista, liga ? MODE_DISABLE : MODE_ENABLE);
}
void emDimCorrente(ads_callback_packet* p) { emCorrente(p, L"dimcorrente", L"popdimstyle"); }
void emTextoCorrente(ads_callback_packet* p) { emCorrente(p, L"textcorrente", L"poptextstyle"); }
void nada(ads_callback_packet*) {}

// The inverse of posicao. A position outside the list gives an empty name, which LabelGravaArquivo
// reads as "keep the stored style".
std::wstring nomeEm(const std::vector<std::wstring>& nomes, const std::wstring& pos) {
  const int i = _wtoi(pos.c_str());
  return i >= 0 && i < static_cast<int>(nomes.size()) ? nomes[static_cast<std::size_t>(i)] : L"";
}

// Moves the tiles into the run and the values, then saves the file at once, so these settings stay
// even if the name dialog is cancelled afterwards. A refused increment returns before
// ads_done_dialog, and the dialog stays open.
void emAceitarConfig(ads_callback_packet* p) {
  LabelExecucao& run = LabelRun();
  std::wstring* l = LabelLinhas();
  run.incremento = tile(p->dialog, L"incremento");
  l[9] = tile(p->dialog, L"entidade");
  const std::wstring ponto = tile(p->dialog, L"ponto");
  l[10] = tile(p->dialog, L"automatico");
  const int semi = _wtoi(tile(p->dialog, L"semiauto").c_str());
  run.semiAuto = semi;
  run.dimCorrente = _wtoi(tile(p->dialog, L"dimcorrente").c_str());
  run.textoCorrente = _wtoi(tile(p->dialog, L"textcorrente").c_str());
  if (ponto == L"1") l[9] = L"0";
  // The mode is one value: 0 manual, 1 automatic, 2 semi-automatic. The automatic tile yields just
  // 0 or 1, so semi-automatic is put in here.
  if (_wtoi(l[10].c_str()) == 0 && semi == 1) l[10] = L"2";
  if (!inteiro(run.incremento)) {
    ads_set_tile(p->dialog, L"error", L"Insira apenas números inteiros para o Incremento.");
    return;
  }
  run.posicaoDim = tile(p->dialog, L"popdimstyle", 0);
  // Turns the position back into a name through the list emConfig filled, so the list must not
  // change while the dialog is open.
  run.estiloDim = nomeEm(gEstilosDim, run.posicaoDim);
  run.posicaoTexto = tile(p->dialog, L"poptextstyle", 0);
  run.estiloTexto = nomeEm(gEstilosTexto, run.posicaoTexto);
  run.configConfirmada = true;
  const LabelComando& c = LabelEstado();
  // The save takes the number as given, so before any number has been confirmed the stored one is
  // passed.
  LabelGravaArquivo(c.nome, c.numero.empty() ? l[1] : c.numero);
  ads_done_dialog(p->dialog, 1);
}

// Runs inside the name dialog: ads_start_dialog returns when this dialog closes, and the name
// dialog then goes on. The order is load, create, fill the tiles, attach the actions, start,
// unload.
void emConfig(ads_callback_packet*) {
  int dcl = -1;
  const std::wstring caminho = LabelPasta() + L"\\Config.dcl";
  ads_hdlg h = nullptr;
  if (ads_load_dialog(caminho.c_str(), &dcl) != RTNORM || dcl < 0 ||
      ads_new_dialog(L"Configuracoes", dcl, NULLCB, &h) != RTNORM || h == nullptr) {
    // The file may have loaded although the dialog was not made, so it is unloaded here.
    if (dcl >= 0) ads_unload_dialog(dcl);
    acdbFail(L"Não foi possível inicializar dialog chamada \"Configurações\"\n");
    return;
  }
  // Read again so that the tiles show what is in the file now.
  LabelLeArquivo();
  const std::wstring* l = LabelLinhas();
  ads_set_tile(h, L"incremento", l[2].c_str());
  if (l[9] == L"0") ads_set_tile(h, L"ponto", L"1");
  if (l[9] == L"1") ads_set_tile(h, L"entidade", L"1");
  const int modo = _wtoi(l[10].c_str());
  ads_set_tile(h, modo == 1 ? L"automatico" : modo == 2 ? L"semiauto" : L"manual", L"1");
  // Text styles are listed whole; the dimension styles go without their children.
  gEstilosTexto = nomesDaTabela(L"STYLE", false);
  gEstilosDim = nomesDaTabela(L"DIMSTYLE", true);
  if (!preenche(h, L"poptextstyle", gEstilosTexto))
    acdbFail(L"Não foi possível carregar TEXTSTYLE\n");
  if (!preenche(h, L"popdimstyle", gEstilosDim)) acdbFail(L"Não foi possível carregar DIMSTYLE\n");
  // A blank line in the file selects the drawing's current style instead of a stored position.
  const int posDim =
      l[5].empty() ? posicao(gEstilosDim, variavel(L"DIMSTYLE")) : _wtoi(l[5].c_str());
  const int posTexto =
      l[6].empty() ? posicao(gEstilosTexto, variavel(L"TEXTSTYLE")) : _wtoi(l[6].c_str());
  ads_set_tile(h, L"popdimstyle", std::to_wstring(posDim).c_str());
  ads_set_tile(h, L"poptextstyle", std::to_wstring(posTexto).c_str());
  // The toggle's callback does not run for a value set here, so the list is disabled by hand.
  if (l[7] == L"1") {
    ads_set_tile(h, L"dimcorrente", L"1");
    ads_mode_tile(h, L"popdimstyle", MODE_DISABLE);
  }
  if (l[8] == L"1") {
    ads_set_tile(h, L"textcorrente", L"1");
    ads_mode_tile(h, L"poptextstyle", MODE_DISABLE);
  }
  ads_action_tile(h, L"dimcorrente", emDimCorrente);
  ads_action_tile(h, L"textcorrente", emTextoCorrente);
  ads_action_tile(h, L"ponto", nada);
  ads_action_tile(h, L"entidade", nada);
  ads_action_tile(h, L"accept", emAceitarConfig);
  int status = 0;
  ads_start_dialog(h, &status);
  ads_unload_dialog(dcl);
}

// Takes the fields into the state, checks the number and saves. A number that is not whole shows
// the message and leaves the dialog open, with nothing written.
void emAceitarNome(ads_callback_packet* p) {
  LabelComando& c = LabelEstado();
  c.nome = tile(p->dialog, L"nome");
  c.numero = tile(p->dialog, L"radical");
  // The configuration dialog may have changed the mode since this dialog opened, so the file is
  // read before the mode is tested.
  LabelLeArquivo();
  if (_wtoi(LabelLinhas()[10].c_str()) == 1) {
    c.autoConfirmado = true;
    // Tells KvLabelCmd to use the typed number for this label without stepping it.
    c.primeiroLabel = false;
  }
  if (!inteiro(c.numero)) {
    ads_set_tile(p->dialog, L"error", L"Insira apenas números inteiros para o Radical.");
    return;
  }
  c.cancelado = false;
  LabelGravaArquivo(c.nome, c.numero);
  ads_done_dialog(p->dialog, 1);
}

void emCancelarNome(ads_callback_packet* p) {
  LabelEstado().cancelado = true;
  ads_done_dialog(p->dialog, 0);
}

}  // namespace

// Fills the fields from values already read, so LabelLeArquivo must run first, as KvLabelCmd does.
// The typed fields come back through LabelEstado, not through the result.
int LabelDialogoNome() {
  int dcl = -1;
  ads_hdlg h = nullptr;
  const std::wstring caminho = LabelPasta() + L"\\KVLabel.dcl";
  if (LabelPasta().empty() || ads_load_dialog(caminho.c_str(), &dcl) != RTNORM || dcl < 0 ||
      ads_new_dialog(L"KVLabel", dcl, NULLCB, &h) != RTNORM || h == nullptr) {
    if (dcl >= 0) ads_unload_dialog(dcl);
    acdbFail(L"Não foi possível inicializar dialog chamada \"KVLabel\"\n");
    return -1;
  }
  const std::wstring* l = LabelLinhas();
  ads_set_tile(h, L"nome", l[0].c_str());
  // Proposes the number after the stored one: 5 with an increment of 2 shows 7.
  ads_set_tile(h, L"radical", std::to_wstring(_wtoi(l[1].c_str()) + _wtoi(l[2].c_str())).c_str());
  ads_action_tile(h, L"config", emConfig);
  ads_action_tile(h, L"accept", emAceitarNome);
  ads_action_tile(h, L"cancel", emCancelarNome);
  int status = 0;
  ads_start_dialog(h, &status);
  ads_unload_dialog(dcl);
  // The status is what the callbacks gave ads_done_dialog: 1 from accept, 0 from cancel.
  return status == 1 ? 1 : 0;
}
