// The block browser NAV and the small file functions of the plug-in.
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <new>

#include "Navegador18/KvBlocos.h"
#include "Navegador18/KvNavegador.h"
#include "dcl/AdsDcl.h"
#include "ed/HostCommands.h"
#include "ed/HostDialogs.h"
#include "ed/Prompts.h"
#include "ed/SystemVariables.h"
#include "ed/Transcript.h"
#include "lisp/AdsLisp.h"
#include "win/Crt.h"
#include "win/Environment.h"
#include "win/Files.h"

namespace {

// The browser's state: the list and selection live for one NAV, the scale for the session.
struct Navegador {
  GrupoBlocos* grupos = nullptr;
  // Zero-based positions in the linked lists, matching the rows of the two list boxes.
  int grupo = 0;
  int entrada = 0;
  int explodir = 0;
  // Set only by cbAceitar; it tells KvNav, once the dialog is gone, that a block is to be
  // inserted.
  bool inserir = false;
  wchar_t arquivoDsc[600] = L"";
  // Stays -1 while no DCL file is loaded.
  int dclId = -1;
};

Navegador g_nav;
// Zero means no scale has been given yet; cbAceitar refuses it.
double g_escala = 0.0;

// The add-block dialog's choices.
struct NovoBloco {
  // Points into g_nav.grupos and is not owned here.
  GrupoBlocos* grupo = nullptr;
  wchar_t pasta[kvPastaMax + 1] = L"";
  wchar_t arquivo[kvArquivoMax + 1] = L"";
  wchar_t descricao[kvDescricaoMax + 1] = L"";
  // Either a slide file's path or a library with the slide's name in brackets, as in
  // "lib.slb(ch1)".
  wchar_t slide[kvSlideMax + 1] = L"";
  int biblioteca = 0;
};

NovoBloco g_novo;

// The destination needs room for max + 1 characters. wcsncpy leaves a text of max or more
// characters without a terminator, so one is set by hand.
void copiar(wchar_t* destino, const wchar_t* origem, int max) {
  std::wcsncpy(destino, origem, static_cast<std::size_t>(max));
  destino[max] = L'\0';
}

// Looks the entry up afresh from the two positions, so no pointer is kept across a removal.
// Callers must expect null, as when the library is empty.
EntradaBloco* entradaAtual() {
  return KvEntradaNaPosicao(KvGrupoNaPosicao(g_nav.grupos, g_nav.grupo), g_nav.entrada);
}

// Rows follow the order of the linked list, which lets the callbacks turn a row number straight
// into a group with KvGrupoNaPosicao. Both the main and the add-block dialog use it.
void preencherGrupos(ads_hdlg dlg, const wchar_t* tile) {
  ads_start_list(dlg, tile, LIST_NEW, 0);
  for (GrupoBlocos* g = g_nav.grupos; g; g = g->proximo) ads_add_list(g->nome);
  ads_end_list();
}

// Without a current group the list is still opened and closed, which empties it.
void preencherArquivos(ads_hdlg dlg) {
  ads_start_list(dlg, L"k_arquivos", LIST_NEW, 0);
  if (GrupoBlocos* g = KvGrupoNaPosicao(g_nav.grupos, g_nav.grupo))
    for (EntradaBloco* e = g->entradas; e; e = e->proxima) ads_add_list(e->arquivo());
  ads_end_list();
}

void mostrarSlide(ads_hdlg dlg, const wchar_t* tile, const wchar_t* slide) {
  short cx = 0, cy = 0;
  ads_dimensions_tile(dlg, tile, &cx, &cy);
  ads_start_image(dlg, tile);
  // Wipes the slide drawn before, so an entry without one leaves a blank image.
  ads_fill_image(0, 0, cx, cy, 0);
  if (slide && *slide) {
    wchar_t caminho[kvSlideMax + 600];
    KvResolverCaminho(slide, caminho, kvSlideMax + 600);
    ads_slide_image(0, 0, cx, cy, caminho);
  }
  ads_end_image();
}

// Carries the state in g_nav and g_escala to the tiles. The lists must be filled first, because
// the positions set here select rows in them.
void atualizar(ads_hdlg dlg) {
  wchar_t texto[32];
  swprintf(texto, 32, L"%d", g_nav.grupo);
  ads_set_tile(dlg, L"k_grupos", texto);
  swprintf(texto, 32, L"%d", g_nav.entrada);
  ads_set_tile(dlg, L"k_arquivos", texto);
  ads_set_tile(dlg, L"tg_explodir", g_nav.explodir ? L"1" : L"0");
  if (g_escala != 0.0) {
    // Rounds only what is shown: a scale of 1.256 reads "1.26" while g_escala keeps 1.256.
    swprintf(texto, 32, L"%.2f", g_escala);
    ads_set_tile(dlg, L"k_escala", texto);
  }
  EntradaBloco* e = entradaAtual();
  mostrarSlide(dlg, L"k_imagem", e ? e->slide() : nullptr);
  ads_set_tile(dlg, L"k_texto2", e ? e->descricao() : L"");
}

void gravar() { KvGravarBlocos(g_nav.arquivoDsc, g_nav.grupos); }

// ---- Add-block dialog ----------------------------------------------------------------------

void cbListaGrupos(ads_callback_packet* cb) {
  g_novo.grupo = KvGrupoNaPosicao(g_nav.grupos, _wtoi(cb->value));
  if (g_novo.grupo) ads_set_tile(cb->dialog, L"k_group", g_novo.grupo->nome);
}

// Takes a typed group name: an exact, case-sensitive match selects the existing group, and any
// other non-empty name creates one at the end of the list.
void cbGrupo(ads_callback_packet* cb) {
  // Walks the links rather than the nodes. When nothing matches, fim rests on the null link at the
  // end, so the new group is attached the same way to an empty list as to a filled one.
  GrupoBlocos** fim = &g_nav.grupos;
  for (; *fim; fim = &(*fim)->proximo) {
    if (std::wcscmp((*fim)->nome, cb->value) == 0) {
      g_novo.grupo = *fim;
      return;
    }
  }
  if (!*cb->value) return;
  auto* g = new (std::nothrow) GrupoBlocos;
  if (!g) {
    acutPrintf(L"\nMemoria insuficiente.");
    return;
  }
  copiar(g->nome, cb->value, kvGrupoNomeMax);
  *fim = g;
  g_novo.grupo = g;
  // Refilled so that the rows again match the positions cbListaGrupos looks up.
  preencherGrupos(cb->dialog, L"lst_k_groups");
}

void cbBloco(ads_callback_packet* cb) {
  if (!g_novo.grupo) {
    ads_set_tile(cb->dialog, L"error", L"Defina grupo para o bloco.");
    return;
  }
  resbuf rb;
  if (acedGetFileD(L"Selecione Bloco", nullptr, L"dwg", 0, &rb) != RTNORM) return;
  const wchar_t* caminho = rb.resval.rstring;
  const wchar_t* barra = std::wcsrchr(caminho, L'\\');
  if (!barra) barra = std::wcsrchr(caminho, L'/');
  const wchar_t* nome = barra ? barra + 1 : caminho;
  // Counts the characters up to and including the last separator: for "C:\B\x.dwg" it is 5, giving
  // the folder "C:\B\" and the file "x.dwg". A name without a separator leaves the folder empty,
  // which cbAceitarNovo refuses.
  const int tamanhoPasta = static_cast<int>(nome - caminho);
  copiar(g_novo.pasta, caminho, tamanhoPasta < kvPastaMax ? tamanhoPasta : kvPastaMax);
  copiar(g_novo.arquivo, nome, kvArquivoMax);
  for (wchar_t* c = g_novo.arquivo; *c; ++c) *c = static_cast<wchar_t>(towlower(*c));
  ads_set_tile(cb->dialog, L"sld_name", g_novo.arquivo);
  // The file dialog's string belongs to the caller, so it is released after the parts are copied.
  std::free(rb.resval.rstring);
}

void cbBiblioteca(ads_callback_packet* cb) {
  g_novo.biblioteca = _wtoi(cb->value);
  // A slide name makes sense only inside a library, so the field follows the toggle.
  ads_mode_tile(cb->dialog, L"k_nome_slide", g_novo.biblioteca ? MODE_ENABLE : MODE_DISABLE);
}

void cbSlide(ads_callback_packet* cb) {
  resbuf rb;
  if (acedGetFileD(L"Selecione Slide", nullptr, g_novo.biblioteca ? L"slb" : L"sld", 0, &rb) !=
      RTNORM)
    return;
  copiar(g_novo.slide, rb.resval.rstring, kvSlideMax);
  std::free(rb.resval.rstring);
  // A library alone names no slide to draw; cbNomeSlide shows the picture once the name is added.
  if (!g_novo.biblioteca) mostrarSlide(cb->dialog, L"img1", g_novo.slide);
}

void cbNomeSlide(ads_callback_packet* cb) {
  const std::size_t n = std::wcslen(g_novo.slide);
  // A closing bracket means a slide name is already attached, so a second one is not appended. A
  // slide must be chosen first.
  if (n < 2 || g_novo.slide[n - 1] == L')') return;
  wchar_t slide[kvSlideMax + 1];
  // "c:\s\lib.slb" and "ch1" become "c:\s\lib.slb(ch1)".
  swprintf(slide, kvSlideMax + 1, L"%s(%s)", g_novo.slide, cb->value);
  copiar(g_novo.slide, slide, kvSlideMax);
  mostrarSlide(cb->dialog, L"img1", g_novo.slide);
}

void cbDescricao(ads_callback_packet* cb) { copiar(g_novo.descricao, cb->value, kvDescricaoMax); }

void cbAceitarNovo(ads_callback_packet* cb) {
  // The description is the one field that may stay empty.
  if (!g_novo.grupo || !*g_novo.pasta || !*g_novo.arquivo || !*g_novo.slide) {
    ads_set_tile(cb->dialog, L"error", L"Defina dados ou press. CANCEL.");
    return;
  }
  auto* e = new (std::nothrow) EntradaBloco;
  if (!e) {
    acutPrintf(L"\nMemoria Insuficiente.");
    ads_done_dialog(cb->dialog, 0);
    return;
  }
  e->definir(g_novo.pasta, g_novo.arquivo, g_novo.descricao, g_novo.slide);
  // From here the entry belongs to the group's list and is freed with it, not here.
  KvAdicionarEntrada(g_novo.grupo, e);
  gravar();
  ads_done_dialog(cb->dialog, 1);
}

void cbCancelarNovo(ads_callback_packet* cb) {
  g_novo.grupo = nullptr;
  ads_done_dialog(cb->dialog, 0);
}

// Runs the add-block dialog on top of the main one. The choices are reset first, so nothing from
// an earlier run is carried over, and the main dialog is refreshed only when cbAceitarNovo ended
// it with 1.
void adicionarBloco(ads_hdlg principal) {
  g_novo = NovoBloco{};
  ads_hdlg dlg = nullptr;
  if (ads_new_dialog(L"nav_add_block", g_nav.dclId, NULLCB, &dlg) != RTNORM || !dlg) {
    acutPrintf(L"\nNao consigo encontrar definicao da DCL.");
    return;
  }
  preencherGrupos(dlg, L"lst_k_groups");
  ads_mode_tile(dlg, L"k_nome_slide", MODE_DISABLE);
  ads_action_tile(dlg, L"lst_k_groups", cbListaGrupos);
  ads_action_tile(dlg, L"k_group", cbGrupo);
  ads_action_tile(dlg, L"bt_bloco", cbBloco);
  ads_action_tile(dlg, L"k_biblioteca", cbBiblioteca);
  ads_action_tile(dlg, L"bt_slide", cbSlide);
  ads_action_tile(dlg, L"k_nome_slide", cbNomeSlide);
  ads_action_tile(dlg, L"k_descricao", cbDescricao);
  ads_action_tile(dlg, L"accept", cbAceitarNovo);
  ads_action_tile(dlg, L"cancel", cbCancelarNovo);
  int status = 0;
  ads_start_dialog(dlg, &status);
  if (status == 1) {
    preencherGrupos(principal, L"k_grupos");
    preencherArquivos(principal);
    atualizar(principal);
  }
}

// ---- Remove confirmation -------------------------------------------------------------------

void cbConfirmar(ads_callback_packet* cb) { ads_done_dialog(cb->dialog, 1); }
void cbNaoConfirmar(ads_callback_packet* cb) { ads_done_dialog(cb->dialog, 0); }

void removerBloco(ads_hdlg principal) {
  ads_hdlg dlg = nullptr;
  if (ads_new_dialog(L"confirm_nav", g_nav.dclId, NULLCB, &dlg) != RTNORM || !dlg) {
    acutPrintf(L"\nNao consigo encontrar definicao da DCL.");
    return;
  }
  ads_action_tile(dlg, L"accept", cbConfirmar);
  ads_action_tile(dlg, L"cancel", cbNaoConfirmar);
  int status = 0;
  ads_start_dialog(dlg, &status);
  if (status != 1) return;
  // Positions that match no entry change nothing, and the file is then not rewritten.
  if (!KvRemoverEntrada(g_nav.grupos, g_nav.grupo, g_nav.entrada)) return;
  gravar();
  // Removing a group's last entry removes the group too, which shifts the later positions, so the
  // selection goes back to the start before the lists are refilled.
  g_nav.grupo = 0;
  g_nav.entrada = 0;
  preencherGrupos(principal, L"k_grupos");
  preencherArquivos(principal);
  atualizar(principal);
}

// ---- Main dialog ---------------------------------------------------------------------------

void cbGrupos(ads_callback_packet* cb) {
  g_nav.grupo = _wtoi(cb->value);
  // The old position belonged to another group's entries.
  g_nav.entrada = 0;
  preencherArquivos(cb->dialog);
  atualizar(cb->dialog);
}

void cbArquivos(ads_callback_packet* cb) {
  GrupoBlocos* g = KvGrupoNaPosicao(g_nav.grupos, g_nav.grupo);
  if (!g || !g->entradas) return;
  g_nav.entrada = _wtoi(cb->value);
  EntradaBloco* e = entradaAtual();
  mostrarSlide(cb->dialog, L"k_imagem", e ? e->slide() : nullptr);
  ads_set_tile(cb->dialog, L"k_texto2", e ? e->descricao() : L"");
}

void cbExplodir(ads_callback_packet* cb) { g_nav.explodir = _wtoi(cb->value); }
// Text that is not a number reads as 0.0, which cbAceitar then refuses.
void cbEscala(ads_callback_packet* cb) { g_escala = _wtof(cb->value); }
// Status 2 is what makes KvNav show the slide and open the dialog again; 1 and 0 end its loop.
void cbPreview(ads_callback_packet* cb) { ads_done_dialog(cb->dialog, 2); }
void cbAdicionar(ads_callback_packet* cb) { adicionarBloco(cb->dialog); }
void cbRemover(ads_callback_packet* cb) { removerBloco(cb->dialog); }

void cbAceitar(ads_callback_packet* cb) {
  if (g_escala == 0.0) {
    ads_set_tile(cb->dialog, L"error", L"Defina a escala do bloco");
    return;
  }
  g_nav.inserir = true;
  ads_done_dialog(cb->dialog, 1);
}

void cbCancelar(ads_callback_packet* cb) { ads_done_dialog(cb->dialog, 0); }

void liberar() {
  KvLiberarBlocos(g_nav.grupos);
  g_nav.grupos = nullptr;
}

// Falls back to 1, echo on, when the variable cannot be read.
int lerCmdecho() {
  resbuf rb;
  return acedGetVar(L"CMDECHO", &rb) == RTNORM ? rb.resval.rint : 1;
}

void mudarCmdecho(int valor) {
  resbuf rb;
  rb.restype = RTSHORT;
  rb.resval.rint = static_cast<short>(valor);
  acedSetVar(L"CMDECHO", &rb);
}

}  // namespace

// Runs one NAV: reads the library, keeps the dialog going until it is accepted or cancelled, then
// asks for a point and sends the insert command. The list is freed on the way out; an accepted
// dialog leaves its choice in g_nav, which is read after the dialog has closed.
int KvNav(resbuf* args) {
  liberar();
  g_nav.grupo = 0;
  g_nav.entrada = 0;
  g_nav.explodir = 0;
  g_nav.inserir = false;
  // Only a real is taken, so (c:nav 2.0) sets the scale, while (c:nav 2) and (c:nav) keep the
  // session's one. Passing 0.0 clears it.
  if (args && args->restype == RTREAL) g_escala = args->resval.rreal;

  KvArquivoBlocos(g_nav.arquivoDsc, 600);
  bool ok = false;
  g_nav.grupos = KvLerBlocos(g_nav.arquivoDsc, ok);
  if (!ok) return RSERR;

  wchar_t dcl[600];
  const wchar_t* raiz = _wgetenv(L"RUVADID2010");
  swprintf(dcl, 600, L"%s\\SUPPORT\\NAV.DCL", raiz ? raiz : L"");
  ads_hdlg dlg = nullptr;
  if (ads_load_dialog(dcl, &g_nav.dclId) != RTNORM ||
      ads_new_dialog(L"navegador", g_nav.dclId, NULLCB, &dlg) != RTNORM || !dlg) {
    acutPrintf(L"\nNao consigo encontrar definicao da DCL.");
    // The DCL may have loaded even though the dialog did not open, so it is unloaded here.
    if (g_nav.dclId >= 0) ads_unload_dialog(g_nav.dclId);
    g_nav.dclId = -1;
    liberar();
    return RSERR;
  }
  for (;;) {
    // Each pass has a new dialog handle, so the callbacks and lists are set up again; the
    // selection survives in g_nav.
    ads_action_tile(dlg, L"k_grupos", cbGrupos);
    ads_action_tile(dlg, L"k_arquivos", cbArquivos);
    ads_action_tile(dlg, L"tg_explodir", cbExplodir);
    ads_action_tile(dlg, L"k_escala", cbEscala);
    ads_action_tile(dlg, L"bt_preview", cbPreview);
    ads_action_tile(dlg, L"bt_add_block", cbAdicionar);
    ads_action_tile(dlg, L"bt_remove_bloco", cbRemover);
    ads_action_tile(dlg, L"accept", cbAceitar);
    ads_action_tile(dlg, L"cancel", cbCancelar);
    preencherGrupos(dlg, L"k_grupos");
    preencherArquivos(dlg);
    atualizar(dlg);
    int status = 0;
    ads_start_dialog(dlg, &status);
    if (status != 2) break;
    if (EntradaBloco* e = entradaAtual()) {
      // The user's echo setting is saved before the commands run and put back after the alert
      // closes.
      const int eco = lerCmdecho();
      mudarCmdecho(0);
      wchar_t slide[kvSlideMax + 600];
      KvResolverCaminho(e->slide(), slide, kvSlideMax + 600);
      // The slide is drawn in the drawing window, which is why the dialog had to close first. The
      // alert holds it on screen until the redraw clears it.
      acedCommand(RTSTR, L"_.vslide", RTSTR, slide, RTNONE);
      acedAlert(L"Press Ok para retornar.");
      acedCommand(RTSTR, L"_.redraw", RTNONE);
      mudarCmdecho(eco);
    }
    dlg = nullptr;
    if (ads_new_dialog(L"navegador", g_nav.dclId, NULLCB, &dlg) != RTNORM || !dlg) break;
  }
  ads_unload_dialog(g_nav.dclId);
  g_nav.dclId = -1;

  EntradaBloco* e = entradaAtual();
  if (g_nav.inserir && e) {
    wchar_t pasta[kvPastaMax + 600];
    KvResolverCaminho(e->pasta(), pasta, kvPastaMax + 600);
    wchar_t nome[kvPastaMax + 700];
    // The leading "*" makes INSERT bring in the block's separate objects instead of a reference,
    // as in "*C:\KV\sub\blk.dwg".
    swprintf(nome, kvPastaMax + 700, L"%s%s%s", g_nav.explodir ? L"*" : L"", pasta, e->arquivo());
    ads_point ponto;
    int rc;
    // An empty answer asks again; only a cancel gives up, and it frees the list first.
    while ((rc = acedGetPoint(nullptr, L"\nPonto de insercao: ", ponto)) != RTNORM) {
      if (rc == RTCAN) {
        liberar();
        return RTCAN;
      }
    }
    // The two forms answer different prompts. An exploded insert takes one scale and then the
    // rotation, so one empty string follows; a plain one also asks for the Y scale, so the first
    // empty string makes it equal to X and the second accepts the default rotation.
    if (g_nav.explodir)
      acedCommand(RTSTR, L"_.insert", RTSTR, nome, RTPOINT, ponto, RTREAL, g_escala, RTSTR, L"",
                  RTNONE);
    else
      acedCommand(RTSTR, L"_.insert", RTSTR, nome, RTPOINT, ponto, RTREAL, g_escala, RTSTR, L"",
                  RTSTR, L"", RTNONE);
  }
  liberar();
  acedRetVoid();
  return RTNORM;
}

int KvFileRename(resbuf*) {
  resbuf antigo, novo;
  if (acedGetFileD(L"Arquivo para renomear", nullptr, L"kvi", 0, &antigo) != RTNORM) {
    acedRetVoid();
    return RTNORM;
  }
  // The flag 1 asks for a new file name, where the first dialog's 0 asks for an existing file.
  // Cancelling here still releases the first name below.
  if (acedGetFileD(L"Novo nome para o arquivo", nullptr, L"kvi", 1, &novo) == RTNORM) {
    if (_wrename(antigo.resval.rstring, novo.resval.rstring) != 0)
      acedAlert(L"Nao consigo renomear arquivo");
    std::free(novo.resval.rstring);
  }
  std::free(antigo.resval.rstring);
  acedRetVoid();
  return RTNORM;
}

int KvFileErase(resbuf*) {
  resbuf arquivo;
  if (acedGetFileD(L"Arquivo para apagar", nullptr, L"kvi", 0, &arquivo) == RTNORM) {
    _wremove(arquivo.resval.rstring);  // a failure is not told
    std::free(arquivo.resval.rstring);
  }
  acedRetVoid();
  return RTNORM;
}

int KvGetMorixVer(resbuf*) {
  acedRetInt(4);
  return RTNORM;
}
