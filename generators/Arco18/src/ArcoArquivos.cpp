// The arched truss's data files (".KVI"), the file dialog that picks them and the settings
// file "TrelArco.cfg" with its dialog.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Arco.h"
#include "dcl/AdsDcl.h"
#include "ed/HostDialogs.h"
#include "ed/Transcript.h"
#include "lisp/AdsLisp.h"
#include "win/Crt.h"
#include "win/Environment.h"

namespace arco {

namespace {

std::wstring arquivoConfig() {
  // Without the variable the path starts at "\support", which Windows takes from the root of the
  // current drive.
  const wchar_t* raiz = _wgetenv(L"RUVADID2010");
  return std::wstring(raiz ? raiz : L"") + L"\\support\\TrelArco.cfg";
}

// One line of at most n - 1 characters; false at the end of the file.
bool linha(FILE* f, char* buf, int n) { return fgets(buf, n, f) != nullptr; }

// The line without its line break; whether it had one.
bool semQuebra(char* buf) {
  // Both characters are stripped in a loop, so "\r\n" goes as a whole. A false result means the
  // line was cut at the buffer size or was the last one and had no break; the header checks refuse
  // both.
  std::size_t n = std::strlen(buf);
  bool quebra = false;
  while (n > 0 && (buf[n - 1] == '\n' || buf[n - 1] == '\r')) quebra = true, buf[--n] = '\0';
  return quebra;
}

int inteiro(FILE* f) {
  // The end of the file and text that is not a number both give 0, so a short data file reads as
  // zeros from there on. Each call uses up one line, which makes the order of calls the file
  // format.
  char buf[100] = {};
  if (!linha(f, buf, sizeof buf)) return 0;
  return std::atoi(buf);
}

void escreve(FILE* f, const std::wstring& t) {
  // Each wide character is narrowed to one char by itself, with no code page conversion. That
  // suits the number texts written here.
  std::string s(t.begin(), t.end());
  fputs(s.c_str(), f);
  fputs("\n", f);
}

// A file chosen in the host's file dialog; false when none.
bool escolhe(const wchar_t* titulo, int flags, std::wstring& nome) {
  resbuf rb = {};
  if (acedGetFileD(titulo, estado().pasta.c_str(), L"KVI", flags, &rb) != RTNORM ||
      rb.restype != RTSTR || rb.resval.rstring == nullptr)
    return false;
  // The host allocates the string, so it is copied first and then freed here. On a false return
  // nome is untouched.
  nome = rb.resval.rstring;
  free(rb.resval.rstring);
  return true;
}

void botao(ads_callback_packet* p) {
  // The exit status travels in the tile's client data, so one callback serves the whole row of
  // buttons.
  ads_done_dialog(p->dialog, static_cast<int>(reinterpret_cast<std::intptr_t>(p->client_data)));
}

void cfgAltura(ads_callback_packet* p) {
  // The text and its number are kept in step: GravaConfig writes the text, while the accept check
  // reads the number. An empty or non-numeric entry counts as 0 and is accepted.
  estado().altura = p->value ? p->value : L"";
  estado().alturaI = _wtoi(estado().altura.c_str());
}
void cfgCotovelo(ads_callback_packet* p) {
  estado().cotovelo = p->value ? p->value : L"";
  estado().cotoveloI = _wtoi(estado().cotovelo.c_str());
}
void cfgAceita(ads_callback_packet* p) {
  // A negative value leaves the dialog open with a message. Status 1 is what DialogoConfig takes
  // as the order to save.
  if (estado().cotoveloI < 0) {
    ads_set_tile(p->dialog, L"error", L"Corrigir Cotovelo");
  } else if (estado().alturaI < 0) {
    ads_set_tile(p->dialog, L"error", L"Corrigir Altura");
  } else {
    ads_done_dialog(p->dialog, 1);
  }
}

}  // namespace

void LeConfig() {
  Estado& e = estado();
  FILE* f = _wfopen(arquivoConfig().c_str(), L"r");
  // With no settings file the defaults are 2000 for the elbow and 200 for the height. A file with
  // another header changes neither value.
  if (f == nullptr) {
    e.cotoveloI = 2000, e.cotovelo = L"2000";
    e.alturaI = 200, e.altura = L"200";
    return;
  }
  char buf[100] = {};
  if (linha(f, buf, sizeof buf) && std::strncmp(buf, "TrelArco - CFG", 14) == 0 && semQuebra(buf) &&
      std::strcmp(buf, "TrelArco - CFG") == 0) {
    // Nine characters fit, so a number of up to 8 digits is read together with its line break. The
    // height comes first and the elbow second, as GravaConfig writes them; a missing line gives 0.
    char v[10] = {};
    e.alturaI = linha(f, v, sizeof v) ? std::atoi(v) : 0;
    e.altura = std::to_wstring(e.alturaI);
    std::memset(v, 0, sizeof v);
    e.cotoveloI = linha(f, v, sizeof v) ? std::atoi(v) : 0;
    e.cotovelo = std::to_wstring(e.cotoveloI);
  }
  fclose(f);
}

bool GravaConfig() {
  FILE* f = _wfopen(arquivoConfig().c_str(), L"w");
  if (f == nullptr) return false;
  fputs("TrelArco - CFG\n", f);
  escreve(f, estado().altura);
  escreve(f, estado().cotovelo);
  fclose(f);
  return true;
}

bool GravaArquivo() {
  const Estado& e = estado();
  if (!e.temArquivo) return false;
  FILE* f = _wfopen(e.arquivo.c_str(), L"w");
  if (f == nullptr) return false;
  // The order of these lines is the file format, and CarregaArquivo reads them back by position
  // only. A change here needs the same change there.
  fputs("TrelArco\n", f);
  escreve(f, e.vao);
  escreve(f, e.flecha);
  escreve(f, e.h);
  escreve(f, e.vestirOn == 1 ? L"1" : L"0");
  escreve(f, e.vestir);
  escreve(f, e.cotarOn == 1 ? L"1" : L"0");
  escreve(f, e.modulo);
  escreve(f, e.qtd);
  // The list ends at its first 0, but the loader reads as many lines as the qtd text says, so the
  // two have to agree.
  for (int i = 1; i <= kMaxModulos && e.modulos[i] > 0; ++i)
    escreve(f, std::to_wstring(e.modulos[i]));
  fclose(f);
  return true;
}

bool CarregaArquivo(const std::wstring& nome) {
  Estado& e = estado();
  // The name is taken before the file is opened, so it becomes the current file even when loading
  // fails.
  e.temArquivo = true, e.arquivo = nome;
  FILE* f = _wfopen(nome.c_str(), L"r");
  if (f == nullptr) return false;
  char buf[100] = {};
  if (!linha(f, buf, sizeof buf) || !semQuebra(buf) || std::strcmp(buf, "TrelArco") != 0) {
    fclose(f);
    return false;
  }
  // Read first, taken only when the module count is one the list can hold.
  const int vao = inteiro(f), flecha = inteiro(f), h = inteiro(f), vestirOn = inteiro(f);
  // Initialisers in one declaration run from left to right, so these reads follow the order of the
  // lines in the file.
  const int vestir = inteiro(f), cotarOn = inteiro(f), modulo = inteiro(f), qtd = inteiro(f);
  // At most 99 modules are taken, which leaves position 100 free for the 0 that ends the list.
  if (qtd < 0 || qtd > 99) {
    fclose(f);
    return false;
  }
  Reinicia();
  // Set again because Reinicia has just put the state back to its start. It runs only after the
  // checks, so a refused file leaves the values alone.
  e.temArquivo = true, e.arquivo = nome;
  e.vaoI = vao, e.vao = std::to_wstring(vao);
  e.flechaI = flecha, e.flecha = std::to_wstring(flecha);
  e.h = std::to_wstring(h);
  e.vestirOn = vestirOn, e.vestir = std::to_wstring(vestir);
  e.cotarOn = cotarOn;
  e.modulo = std::to_wstring(modulo);
  e.qtd = std::to_wstring(qtd);
  // A file that ends early ends the list at the last module read.
  for (int i = 1; i <= qtd; ++i) {
    char m[100] = {};
    if (!linha(f, m, sizeof m)) break;
    e.modulos[i] = std::atoi(m);
  }
  fclose(f);
  return true;
}

void DialogoArquivos() {
  const wchar_t* raiz = _wgetenv(L"RUVADID2010");
  const std::wstring arquivo = std::wstring(raiz ? raiz : L"") + L"\\support\\file.dcl";
  // Status starts as cancel, so a dialog that cannot be loaded or opened changes nothing and goes
  // straight back to the main dialog.
  int dcl = -1, status = 16;
  ads_hdlg h = nullptr;
  if (ads_load_dialog(arquivo.c_str(), &dcl) == RTNORM && dcl >= 0) {
    if (ads_new_dialog(L"FILE", dcl, NULLCB, &h) == RTNORM && h != nullptr) {
      const struct {
        const wchar_t* tile;
        int status;
      } botoes[] = {{L"rename_bt", 11}, {L"delete_bt", 12}, {L"load_bt", 13},
                    {L"saveas_bt", 14}, {L"new_bt", 15},    {L"cancel", 16}};
      for (const auto& b : botoes) {
        ads_action_tile(h, b.tile, botao);
        ads_client_data_tile(h, b.tile, reinterpret_cast<void*>(std::intptr_t{b.status}));
      }
      ads_start_dialog(h, &status);
    }
    ads_unload_dialog(dcl);
  }
  Estado& e = estado();
  std::wstring nome;
  switch (status) {
    case 11:
      if (escolhe(L"Renomear Arquivo Atual", 8, nome)) e.temArquivo = true, e.arquivo = nome;
      break;
    case 12:
      acedAlert(L"Esta Funcao nao esta Disponivel");
      break;
    case 13:
      if (escolhe(L"Carrega Arquivo", 8, nome)) CarregaArquivo(nome);
      break;
    case 14:
      // The values are checked before a name is asked for, so data that fails the check never
      // reaches a file.
      if (Checa(e.vestirOn) != nullptr) {
        acedAlert(L"Dados Invalidos - Nao foi possivel Salvar Como");
      } else if (escolhe(L"Salvar como", 9, nome)) {
        e.temArquivo = true, e.arquivo = nome;
        GravaArquivo();
      }
      break;
    case 15:
      if (escolhe(L"Salvar como", 9, nome)) {
        // The reset waits until a name is chosen, so cancelling keeps the current data. The name
        // is set after it, or Reinicia could clear it.
        Reinicia();
        e.temArquivo = true, e.arquivo = nome;
      }
      break;
    default:
      break;
  }
  DialogoPrincipal();
}

int DialogoConfig() {
  Estado& e = estado();
  const std::wstring arquivo = e.pasta + L"config.dcl";
  int dcl = -1;
  ads_hdlg h = nullptr;
  const bool carregado = ads_load_dialog(arquivo.c_str(), &dcl) == RTNORM && dcl >= 0;
  if (!carregado || ads_new_dialog(L"CONFIG", dcl, NULLCB, &h) != RTNORM || h == nullptr) {
    acdbFail(L"Nao consigo Carregar DCL !!");
    // A dialog file that loaded but whose dialog did not open still has to be unloaded.
    if (carregado) ads_unload_dialog(dcl);
    return RTERROR;
  }
  short cx = 0, cy = 0;
  if (ads_dimensions_tile(h, L"figura", &cx, &cy) == RTNORM) {
    ads_start_image(h, L"figura");
    ads_slide_image(0, 0, cx, cy, (e.pasta + L"trelarco(config)").c_str());
    ads_end_image();
  }
  // Read before the tiles are filled, so the dialog shows what is on disk and not what Estado held
  // before.
  LeConfig();
  ads_set_tile(h, L"edit_altura", e.altura.c_str());
  ads_set_tile(h, L"edit_cotov", e.cotovelo.c_str());
  ads_action_tile(h, L"edit_altura", cfgAltura);
  ads_action_tile(h, L"edit_cotov", cfgCotovelo);
  ads_action_tile(h, L"accept", cfgAceita);
  int status = 0;
  ads_start_dialog(h, &status);
  if (status == 1) GravaConfig();
  ads_unload_dialog(dcl);
  return RTNORM;
}

}  // namespace arco
