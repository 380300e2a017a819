// The layer-mapping editor: the user's names, colours, linetypes and states of the suite's
// logical layers, kept in "LayersUSR.cfg" of the prototype folder.
#include <cstdlib>
#include <cwchar>
#include <string>

#include "KvObjects18/drawing/KvUsrLayer.h"
#include "KvPrototipo18/KvPrototipo.h"
#include "KvPrototipo18/KvPrototipoUtil.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbSymbolTable.h"
#include "dcl/AdsDcl.h"
#include "ed/HostDialogs.h"
#include "ed/Transcript.h"
#include "lisp/AdsLisp.h"
#include "win/Crt.h"

namespace {

constexpr int kCampo = 33;  // a tile is read with at most 32 characters

// The DCL callbacks receive only their packet, so the table, the index of the layer on show and
// the linetype list are kept here between calls. KvLayerEdit resets it all on entry and frees the
// table and the list after the dialog ends.
struct Editor {
  ListaLayers* tabela = nullptr;
  int atual = 0;
  wchar_t** tiposLinha = nullptr;
  int totalTipos = 0;
  // Stays set until the next KvLayerEdit, so OK still warns about a name that was filtered at an
  // earlier layer change.
  bool filtrado = false;
};

Editor g_ed;

std::wstring arquivo(const wchar_t* nome) { return KvArquivoPrototipo(nome); }

// The constructor takes writable buffers, hence the local copies. The caller owns the table and
// compares m_status with RTNORM to learn whether the files were accepted.
ListaLayers* novaTabela(const std::wstring& nomes, const std::wstring& registros) {
  std::wstring padrao = arquivo(L"LayersKV.cfg"), n = nomes, r = registros;
  return new ListaLayers(padrao.data(), n.data(), r.data());
}

// Goes through the table twice: once to count, so that the array is allocated in one go, and once
// to copy the names. With 3 linetypes there are 4 slots, names in 0 to 2 and the end marker in 3.
// Without a database or table the list holds the marker alone.
void lerTiposLinha() {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  AcDbLinetypeTable* t = nullptr;
  int total = 0;
  if (db && db->getLinetypeTable(t, AcDb::kForRead) == Acad::eOk) {
    AcDbSymbolTableIterator* it = nullptr;
    for (t->newIterator(it); it && !it->done(); it->step()) ++total;
    delete it;
    AllocStringTable(&g_ed.tiposLinha, kvLayerSlotSize, static_cast<unsigned>(total + 1));
    int i = 0;
    for (t->newIterator(it); it && !it->done() && i < total; it->step(), ++i) {
      AcDbSymbolTableRecord* r = nullptr;
      // A record that does not open still uses up its slot, because the loop header advances the
      // iterator and i together.
      if (it->getRecord(r, AcDb::kForRead) != Acad::eOk) continue;
      const ACHAR* nome = nullptr;
      r->getName(nome);
      std::wcsncpy(g_ed.tiposLinha[i], nome ? nome : L"", kvLayerSlotSize - 1);
      r->close();
    }
    delete it;
    t->close();
  } else {
    AllocStringTable(&g_ed.tiposLinha, kvLayerSlotSize, 1);
  }
  std::wcscpy(g_ed.tiposLinha[total], kvDclListEnd);
  g_ed.totalTipos = total;
}

// The loop includes totalTipos itself because the end marker has a slot after the names. With no
// array it does nothing, and the reset fields make a second call harmless.
void liberarTiposLinha() {
  for (int i = 0; g_ed.tiposLinha && i <= g_ed.totalTipos; ++i) delete[] g_ed.tiposLinha[i];
  delete[] g_ed.tiposLinha;
  g_ed.tiposLinha = nullptr;
  g_ed.totalTipos = 0;
}

// Characters other than letters, digits, "$", "_" and "-" become "_".
void filtrar(wchar_t* nome) {
  for (wchar_t* c = nome; *c; ++c) {
    const bool valido = (*c >= L'A' && *c <= L'Z') || (*c >= L'a' && *c <= L'z') ||
                        (*c >= L'0' && *c <= L'9') || *c == L'$' || *c == L'_' || *c == L'-';
    // A space fails this test too: "Perfil 2" becomes "Perfil_2", and the flag makes cbAceitar
    // show its warning.
    if (!valido) {
      *c = L'_';
      g_ed.filtrado = true;
    }
  }
}

void pintarCor(ads_hdlg dlg) {
  short cx = 0, cy = 0;
  ads_dimensions_tile(dlg, L"pcolor", &cx, &cy);
  ads_start_image(dlg, L"pcolor");
  ads_fill_image(0, 0, cx, cy, g_ed.tabela->m_cores[g_ed.atual]);
  ads_end_image();
}

// Copies the tiles into the table entry of the current layer. The tiles hold one layer at a time,
// so the list, OK, save, save as and open callbacks run this before anything else. The colour is
// not read here because cbCor writes it straight to the table.
void guardarCampos(ads_hdlg dlg) {
  ListaLayers* t = g_ed.tabela;
  const int i = g_ed.atual;
  if (!t || i < 0 || i >= t->m_maxLayers) return;
  wchar_t valor[kCampo];
  ads_get_tile(dlg, L"stname", valor, kCampo);
  std::wcsncpy(t->m_nomesPadrao[i], valor, kvLayerSlotSize - 1);
  ads_get_tile(dlg, L"usrname", valor, kCampo);
  filtrar(valor);
  std::wcsncpy(t->m_nomesUsr[i], valor, kvLayerSlotSize - 1);
  ads_get_tile(dlg, L"pltlist", valor, kCampo);
  // A linetype the list does not show keeps what the layer had.
  if (valor[0]) {
    const int tipo = _wtoi(valor);
    // The tile gives a position as text. With 5 linetypes only 0 to 4 pass, so the 302 that
    // mostrar sets for an unlisted linetype changes nothing.
    if (tipo >= 0 && tipo < g_ed.totalTipos)
      std::wcsncpy(t->m_tiposLinha[i], g_ed.tiposLinha[tipo], kvLayerSlotSize - 1);
  }
  ads_get_tile(dlg, L"isoff", valor, kCampo);
  t->m_desligado[i] = _wtoi(valor) != 0;
  ads_get_tile(dlg, L"isfav", valor, kCampo);
  t->m_congelado[i] = _wtoi(valor) != 0;
  ads_get_tile(dlg, L"isfnv", valor, kCampo);
  t->m_congeladoNovaVp[i] = _wtoi(valor) != 0;
  ads_get_tile(dlg, L"islock", valor, kCampo);
  t->m_bloqueado[i] = _wtoi(valor) != 0;
}

// The reverse of guardarCampos: fills the tiles from the current entry. KvLayerEdit passes comCor
// as false for the fill it makes before ads_start_dialog.
void mostrar(ads_hdlg dlg, bool comCor = true) {
  ListaLayers* t = g_ed.tabela;
  const int i = g_ed.atual;
  if (!t || i < 0 || i >= t->m_maxLayers) return;
  ads_set_tile(dlg, L"stname", t->m_nomesPadrao[i]);
  ads_set_tile(dlg, L"usrname", t->m_nomesUsr[i]);
  wchar_t texto[16];
  swprintf(texto, 16, L"%d", FindDclListItem(g_ed.tiposLinha, t->m_tiposLinha[i]));
  ads_set_tile(dlg, L"pltlist", texto);
  ads_set_tile(dlg, L"isoff", t->m_desligado[i] ? L"1" : L"0");
  ads_set_tile(dlg, L"isfav", t->m_congelado[i] ? L"1" : L"0");
  ads_set_tile(dlg, L"isfnv", t->m_congeladoNovaVp[i] ? L"1" : L"0");
  ads_set_tile(dlg, L"islock", t->m_bloqueado[i] ? L"1" : L"0");
  if (comCor) pintarCor(dlg);
}

void preencherLayers(ads_hdlg dlg) { FillDclListTile(dlg, L"plist", g_ed.tabela->m_nomesUsr); }

// Nonzero means the file was written; callers turn zero into a message.
int gravar(const std::wstring& destino) {
  std::wstring d = destino;
  return g_ed.tabela->Save(d.data());
}

// Builds the table anew with the given records; an invalid file falls back to the backup.
void recarregar(ads_hdlg dlg, const std::wstring& registros) {
  // Back to the first layer, since an index into the old table may not exist in the new one.
  g_ed.atual = 0;
  delete g_ed.tabela;
  g_ed.tabela = novaTabela(arquivo(L"LayersUSR.cfg"), registros);
  // Both callers write the table in memory to LayersUSR.bkp before coming here, so this fallback
  // brings back what the user had instead of losing it to a bad file.
  if (g_ed.tabela->m_status != RTNORM) {
    acedAlert(L"Formato de arquivo inválido");
    delete g_ed.tabela;
    g_ed.tabela = novaTabela(arquivo(L"LayersUSR.cfg"), arquivo(L"LayersUSR.bkp"));
  }
  preencherLayers(dlg);
}

void cbLista(ads_callback_packet* cb) {
  // Must run before the index changes: the tiles still show the old layer, and would otherwise
  // overwrite the entry of the one just picked.
  guardarCampos(cb->dialog);
  g_ed.atual = _wtoi(cb->value);
  mostrar(cb->dialog);
}

// Asks for the colour through the AutoLISP function acad_colordlg. A cancelled dialog returns nil
// rather than a number, so the type test below leaves the colour as it was.
void cbCor(ads_callback_packet* cb) {
  resbuf* pedido =
      acutBuildList(RTSTR, L"acad_colordlg", RTSHORT, g_ed.tabela->m_cores[g_ed.atual], RTNIL, 0);
  if (!pedido) {
    acedAlert(L"Falha ao carregar janela de seleção de cores!");
    return;
  }
  resbuf* resposta = nullptr;
  if (acedInvoke(pedido, &resposta) == RTNORM && resposta &&
      (resposta->restype == RTSHORT || resposta->restype == RTLONG)) {
    g_ed.tabela->m_cores[g_ed.atual] =
        resposta->restype == RTSHORT ? resposta->resval.rint : resposta->resval.rlong;
    pintarCor(cb->dialog);
  }
  acutRelRb(resposta);
  acutRelRb(pedido);
}

void avisarGravacao(int ok) {
  acedAlert(ok ? L"Arquivo de configurações salvo."
               : L"Não foi possível abrir arquivo de configurações.");
}

void cbAceitar(ads_callback_packet* cb) {
  guardarCampos(cb->dialog);
  // When the write fails the dialog stays open with the edits still in the table. The filter
  // warning comes after a good write, so the file already has the changed names.
  if (!gravar(arquivo(L"LayersUSR.cfg"))) {
    acedAlert(L"Não foi possível abrir arquivo de configurações.");
    return;
  }
  if (g_ed.filtrado)
    acedAlert(
        L"Um ou mais layers continham caracteres ilegais e foram filtrados para "
        L"\"_\".\n\nOs caracteres válidos são:\n A-Z\n 0-9\n $ _ -");
  ads_done_dialog(cb->dialog, 1);
}

void cbSalvar(ads_callback_packet* cb) {
  guardarCampos(cb->dialog);
  avisarGravacao(gravar(arquivo(L"LayersUSR.cfg")));
}

void cbSalvarComo(ads_callback_packet* cb) {
  guardarCampos(cb->dialog);
  resbuf rb;
  // A new file that exists is only replaced once the user says so.
  if (acedGetFileD(L"Salvar como", nullptr, L"cfg", 1, &rb) != RTNORM) return;
  avisarGravacao(gravar(rb.resval.rstring));
  // The path returned by acedGetFileD belongs to the caller, and is released once the file is
  // written.
  std::free(rb.resval.rstring);
}

// Loads another file into the table only; LayersUSR.cfg changes when the user saves or presses OK.
// The backup has to be written before recarregar deletes the table. The final mostrar also runs
// after a cancelled choice, and then shows the name as filtered.
void cbAbrir(ads_callback_packet* cb) {
  guardarCampos(cb->dialog);
  resbuf rb;
  if (acedGetFileD(L"Abrir", nullptr, L"cfg;bkp", 0, &rb) == RTNORM) {
    const std::wstring escolhido = rb.resval.rstring;
    std::free(rb.resval.rstring);
    gravar(arquivo(L"LayersUSR.bkp"));
    recarregar(cb->dialog, escolhido);
  }
  mostrar(cb->dialog);
}

// Unlike opening a file, this writes LayersUSR.cfg at once, so cancelling the dialog afterwards
// does not undo it. If the factory file is invalid, the reload reads the user's file as it was
// last saved.
void cbRestaurar(ads_callback_packet* cb) {
  gravar(arquivo(L"LayersUSR.bkp"));
  KvLayerRestaurar();
  recarregar(cb->dialog, arquivo(L"LayersUSR.cfg"));
  mostrar(cb->dialog);
}

void cbCancelar(ads_callback_packet* cb) { ads_done_dialog(cb->dialog, 0); }

}  // namespace

// The factory file serves as both names and records. Its status is checked before saving, so an
// invalid one never replaces the user's mapping. It uses a table of its own, which lets it run as
// a command without the editor.
void KvLayerRestaurar() {
  ListaLayers* fabrica = novaTabela(arquivo(L"LayersMorix.bkp"), arquivo(L"LayersMorix.bkp"));
  if (fabrica->m_status != RTNORM) {
    acutPrintf(L"Impossível restaurar arquivo de layers.");
  } else {
    std::wstring destino = arquivo(L"LayersUSR.cfg");
    if (fabrica->Save(destino.data()))
      acutPrintf(L"Arquivo de layers restaurado com sucesso.");
    else
      acutPrintf(L"Não foi possível escrever arquivo de layers.");
  }
  delete fabrica;
}

// Runs one editing session: checks the files, loads the dialog, fills the tiles, ties the
// callbacks and waits. An invalid table ends it before any dialog is loaded.
void KvLayerEdit() {
  g_ed = Editor{};
  g_ed.tabela = novaTabela(arquivo(L"LayersUSR.cfg"), arquivo(L"LayersUSR.cfg"));
  if (g_ed.tabela->m_status != RTNORM) {
    delete g_ed.tabela;
    g_ed.tabela = nullptr;
    return;
  }
  int dclId = -1;
  ads_hdlg dlg = nullptr;
  if (ads_load_dialog(arquivo(L"prototipo.dcl").c_str(), &dclId) != RTNORM ||
      ads_new_dialog(L"KVLayers", dclId, NULLCB, &dlg) != RTNORM || !dlg) {
    acdbFail(L"\nNão Foi Possível Carregar DCL Protótipo");
    if (dclId >= 0) ads_unload_dialog(dclId);
    delete g_ed.tabela;
    g_ed.tabela = nullptr;
    return;
  }
  // Read only once the dialog exists, so the early returns above have no linetype list to free.
  lerTiposLinha();
  preencherLayers(dlg);
  FillDclListTile(dlg, L"pltlist", g_ed.tiposLinha);
  mostrar(dlg, false);
  ads_action_tile(dlg, L"plist", cbLista);
  ads_action_tile(dlg, L"pcolor", cbCor);
  ads_action_tile(dlg, L"accept", cbAceitar);
  ads_action_tile(dlg, L"stsave", cbSalvar);
  ads_action_tile(dlg, L"stsaveas", cbSalvarComo);
  ads_action_tile(dlg, L"stopen", cbAbrir);
  ads_action_tile(dlg, L"rest", cbRestaurar);
  ads_action_tile(dlg, L"cancel", cbCancelar);
  int status = 0;
  // Returns only when a callback ends the dialog. The callbacks use the table and the linetype
  // list, so both are freed after this, and saving has been done by then.
  ads_start_dialog(dlg, &status);
  ads_unload_dialog(dclId);
  delete g_ed.tabela;
  g_ed.tabela = nullptr;
  liberarTiposLinha();
}
