/*
 * Holds the settings, the drawing-state bracket and the entity-data helpers that the elevation
 * commands share. ElevInit fills one settings record from the INI file, and ConfigElevDlg edits
 * the same record and writes it back. SalvaVarsElev and RestauraVarsElev must be called in pairs,
 * since a depth counter decides which call really saves and which one restores. The entity
 * routines work on extended data under KV_BARRA: a bar entity has no handle in that record, while
 * its outline lines hold the bar's handle there, so the code can go from either to the other.
 */
#include "Vuzodevo18/KvElevFrame.h"

#include <cmath>
#include <cwchar>
#include <string>

#include "Vuzodevo18/KvElevIniFile.h"
#include "db/AcDbEntity.h"
#include "db/AcDbObject.h"
#include "db/Conversions.h"
#include "db/EntityLists.h"
#include "dcl/AdsDcl.h"
#include "ed/Coordinates.h"
#include "ed/HostCommands.h"
#include "ed/Selection.h"
#include "ed/SystemVariables.h"
#include "ed/Transcript.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/acut.h"
#include "win/Crt.h"
#include "win/Environment.h"

namespace {

// CfgElev hands out a reference to this one record, so what the dialog changes is seen at once by
// callers that kept the reference.
ElevCfg g_cfg;

// An unset variable gives an empty string here. ElevInit reads the variable itself because it has
// to know when it is unset.
std::wstring raiz() {
  const wchar_t* r = _wgetenv(L"RUVADID2010");
  return r ? r : L"";
}

// The destination needs kTextoMax + 1 characters. wcsncpy writes no terminator when the source
// fills the count, so the last position is closed by hand and longer text is cut.
void copiaTexto(wchar_t* destino, const wchar_t* origem) {
  std::wcsncpy(destino, origem, ElevCfg::kTextoMax);
  destino[ElevCfg::kTextoMax] = L'\0';
}

// A key that cannot be read leaves the field as it was, which is how the defaults survive. A key
// present without digits gives 0, as _wtoi does.
void leInteiro(IniFile& ini, const wchar_t* key, int& campo) {
  wchar_t valor[IniFile::kLineMax + 1];
  if (ini.GetKey(key, valor) == RTNORM) campo = _wtoi(valor);
}

// The value goes through a full line buffer first, because GetKey copies without knowing the size
// of the field.
void leTexto(IniFile& ini, const wchar_t* key, wchar_t* campo) {
  wchar_t valor[IniFile::kLineMax + 1];
  if (ini.GetKey(key, valor) == RTNORM) copiaTexto(campo, valor);
}

// ---- bracket ----------------------------------------------------------------------------

struct VarsSalvas {
  // Filled by the outermost SalvaVarsElev and used by the matching RestauraVarsElev. CLAYER is the
  // one string among them, so its buffer has to be released afterwards.
  resbuf cmdecho{}, clayer{}, blipmode{}, osmode{}, dimassoc{};
  AcGeMatrix3d ucs;
};
VarsSalvas g_vars;
// Number of open brackets. Just the steps from 0 to 1 and from 1 back to 0 touch the drawing, so a
// command may call another that has its own bracket.
int g_profundidade = 0;

void setShort(const wchar_t* nome, int valor) {
  resbuf rb{};
  rb.restype = RTSHORT;
  rb.resval.rint = static_cast<short>(valor);
  acedSetVar(nome, &rb);
}

// Compares the sixteen entries with an absolute tolerance, so that rounding in the last digits
// does not count as a different UCS.
bool mesmaMatriz(const AcGeMatrix3d& a, const AcGeMatrix3d& b) {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      if (std::fabs(a(i, j) - b(i, j)) > 1e-12) return false;
  return true;
}

// ---- dialogs ----------------------------------------------------------------------------

struct Campo {
  const wchar_t* tile;
  // Given to the dialog as the tile's client data, so it must keep its address until the dialog
  // has ended.
  wchar_t buffer[IniFile::kLineMax + 1];
};

// The settings dialog's tiles, in the order the file is written.
enum {
  // These values index kChaves, kTiles and the two arrays inside ConfigElevDlg. A new entry needs
  // its place in all four, or values will land in the wrong setting.
  kAf1,
  kAf2,
  kAf3,
  kAf4,
  kVestir,
  kD,
  kTxtSup,
  kTxtInf,
  kPrompt,
  kBase,
  kFolga,
  kCota,
  kGrout,
  kCampos
};
const wchar_t* const kChaves[kCampos] = {L"EDT_AF1",    L"EDT_AF2",  L"EDT_AF3",    L"EDT_AF4",
                                         L"EDT_VESTIR", L"EDT_D",    L"EDT_TXTSUP", L"EDT_TXTINF",
                                         L"TG_PROMPT",  L"EDT_BASE", L"EDT_FOLGA",  L"TG_COTAEIXO",
                                         L"EDT_GROUT"};
// One name differs from its key by more than case (TG_COTAEIXO, tg_cotaseixo), so this table
// cannot be derived from kChaves.
const wchar_t* const kTiles[kCampos] = {L"edt_af1",    L"edt_af2",  L"edt_af3",    L"edt_af4",
                                        L"edt_vestir", L"edt_d",    L"edt_txtsup", L"edt_txtinf",
                                        L"tg_prompt",  L"edt_base", L"edt_folga",  L"tg_cotaseixo",
                                        L"edt_grout"};

// The client data must be a buffer of kLineMax + 1 characters. The callbacks write there and not
// into g_cfg, so Cancel has nothing to undo.
void copiaValor(ads_callback_packet* cb) {
  wchar_t* buffer = static_cast<wchar_t*>(cb->client_data);
  std::wcsncpy(buffer, cb->value ? cb->value : L"", IniFile::kLineMax);
  buffer[IniFile::kLineMax] = L'\0';
}

// Turning the toggle on greys out edt_af1, and turning it off frees it again. The value is stored
// first, as for the other tiles.
void tgPrompt(ads_callback_packet* cb) {
  copiaValor(cb);
  ads_mode_tile(cb->dialog, L"edt_af1", _wtoi(cb->value) != 0 ? MODE_DISABLE : MODE_ENABLE);
}

// The client data is the buffer of the edt_vestir tile, kept current by copiaValor. Whole numbers
// from 11 to 100 close the dialog with status 1; with 10, for instance, the message is shown and
// the dialog stays open.
void aceitaCfg(ads_callback_packet* cb) {
  const int vestir = _wtoi(static_cast<const wchar_t*>(cb->client_data));
  if (vestir > 10 && vestir <= 100) {
    ads_done_dialog(cb->dialog, 1);
    return;
  }
  ads_set_tile(cb->dialog, L"error", L"Vestir deve ser maior que 10 e menor que 100.");
}

void cancela(ads_callback_packet* cb) { ads_done_dialog(cb->dialog, 0); }
void aceita(ads_callback_packet* cb) { ads_done_dialog(cb->dialog, 1); }

std::wstring arquivoElev(const wchar_t* nome) { return raiz() + L"\\ELEVACAO\\" + nome; }

void mostraSlide(ads_hdlg dlg, const wchar_t* tile, const std::wstring& slide) {
  short cx = 0, cy = 0;
  // The slide is scaled to the size the tile really has, so that size is asked for before drawing.
  ads_dimensions_tile(dlg, tile, &cx, &cy);
  ads_start_image(dlg, tile);
  ads_slide_image(0, 0, cx, cy, slide.c_str());
  ads_end_image();
}

// ---- entities ---------------------------------------------------------------------------

resbuf* xdataDe(const ads_name ent, const wchar_t* app) {
  // The application list is needed for this one call and is released here. The returned list
  // belongs to the caller, who must release it.
  resbuf* apps = acutBuildList(RTSTR, app, 0);
  resbuf* lista = acdbEntGetX(ent, apps);
  acutRelRb(apps);
  return lista;
}

// The item behind the application's 1001 name in an entity list, or null.
const resbuf* itemsDaApp(const resbuf* lista, const wchar_t* app) {
  // The result is also null when the name is the last item of the list, so a null does not prove
  // that the application is absent. temApp answers that question.
  for (const resbuf* rb = lista; rb; rb = rb->rbnext)
    if (rb->restype == 1001 && rb->resval.rstring && std::wcscmp(rb->resval.rstring, app) == 0)
      return rb->rbnext;
  return nullptr;
}

bool temApp(const resbuf* lista, const wchar_t* app) {
  for (const resbuf* rb = lista; rb; rb = rb->rbnext)
    if (rb->restype == 1001 && rb->resval.rstring && std::wcscmp(rb->resval.rstring, app) == 0)
      return true;
  return false;
}

// The 1000 handle of a KV_BARRA record, before its closing brace, or null.
const resbuf* handleDoRegistro(const resbuf* lista) {
  // The search ends at the next 1001 or at the closing brace, so a 1000 string that belongs to
  // another application or lies behind the record is not taken for the handle.
  for (const resbuf* rb = itemsDaApp(lista, L"KV_BARRA"); rb && rb->restype != 1001;
       rb = rb->rbnext) {
    if (rb->restype == 1002 && rb->resval.rstring && std::wcscmp(rb->resval.rstring, L"}") == 0)
      return nullptr;
    if (rb->restype == 1000) return rb;
  }
  return nullptr;
}

}  // namespace

ElevCfg& CfgElev() { return g_cfg; }

void ElevInit() {
  // Defaults go in first, and each key found in the file then replaces its own field. A later call
  // therefore starts afresh and keeps nothing of the earlier settings.
  g_cfg = ElevCfg();
  const wchar_t* r = _wgetenv(L"RUVADID2010");
  if (!r) {
    // With no path defined, ConfigElevDlg still changes the settings in memory but skips the
    // saving.
    DefineCaminhoIniElev(nullptr);
    acutPrintf(L"\nRUVADID2010 nao definida: configuracao padrao de Elevacoes, sem arquivo.\n");
    return;
  }
  const std::wstring caminho = std::wstring(r) + L"\\ELEVACAO\\ELEVACAO.INI";
  // The path has to be set before the first read below, since IniFile asks for it on each GetKey.
  DefineCaminhoIniElev(caminho.c_str());
  IniFile ini;
  leInteiro(ini, L"EDT_AF1", g_cfg.af1);
  leInteiro(ini, L"EDT_AF2", g_cfg.af2);
  leInteiro(ini, L"EDT_AF3", g_cfg.af3);
  leInteiro(ini, L"EDT_AF4", g_cfg.af4);
  leInteiro(ini, L"EDT_VESTIR", g_cfg.vestir);
  leInteiro(ini, L"EDT_D", g_cfg.d);
  leTexto(ini, L"EDT_TXTSUP", g_cfg.txtSup);
  leTexto(ini, L"EDT_TXTINF", g_cfg.txtInf);
  leInteiro(ini, L"TG_PROMPT", g_cfg.prompt);
  leTexto(ini, L"EDT_BASE", g_cfg.base);
  leInteiro(ini, L"EDT_FOLGA", g_cfg.folga);
  leInteiro(ini, L"TG_COTAEIXO", g_cfg.cotaEixo);
  leInteiro(ini, L"EDT_GROUT", g_cfg.grout);
}

void ElevUnload() { DefineCaminhoIniElev(nullptr); }

void SalvaVarsElev() {
  // An inner call just raises the depth. Saving again here would overwrite the user's values with
  // the ones set below.
  if (g_profundidade++ > 0) return;
  acedGetVar(L"CMDECHO", &g_vars.cmdecho);
  acedGetVar(L"CLAYER", &g_vars.clayer);
  acedGetVar(L"BLIPMODE", &g_vars.blipmode);
  acedGetVar(L"OSMODE", &g_vars.osmode);
  acedGetVar(L"DIMASSOC", &g_vars.dimassoc);
  g_vars.ucs = AcGeMatrix3d::kIdentity;
  // Read before the switch to world; otherwise RestauraVarsElev would take the world system for
  // the user's own.
  acedGetCurrentUCS(g_vars.ucs);
  // Turned off ahead of the UCS command, so that the command does not echo.
  setShort(L"CMDECHO", 0);
  setShort(L"BLIPMODE", 0);
  setShort(L"OSMODE", 0);
  setShort(L"DIMASSOC", 1);
  acedCommand(RTSTR, L"_.UCS", RTSTR, L"WORLD", RTNONE);
}

void RestauraVarsElev() {
  // The first test keeps an unmatched call from taking the depth below zero. At depth 2 the call
  // lowers it to 1 and leaves; the next one restores.
  if (g_profundidade == 0 || --g_profundidade > 0) return;
  acedCommand(RTSTR, L"_.UCS", RTSTR, L"PREV", RTNONE);
  // A command of the call may have moved the UCS history on: the matrix read at the start
  // is the user's.
  AcGeMatrix3d agora;
  if (acedGetCurrentUCS(agora) == Acad::eOk && !mesmaMatriz(agora, g_vars.ucs))
    acedSetCurrentUCS(g_vars.ucs);
  acedSetVar(L"CLAYER", &g_vars.clayer);
  acedSetVar(L"BLIPMODE", &g_vars.blipmode);
  acedSetVar(L"OSMODE", &g_vars.osmode);
  acedSetVar(L"DIMASSOC", &g_vars.dimassoc);
  // CMDECHO comes back after the UCS command above has run, which keeps that command silent too.
  acedSetVar(L"CMDECHO", &g_vars.cmdecho);
  if (g_vars.clayer.restype == RTSTR) {
    // acedGetVar allocates the string of a text variable, and it can be released once the layer
    // has been set back. The pointer and the type are then cleared, so the old buffer is not
    // released a second time.
    acutDelString(g_vars.clayer.resval.rstring);
    g_vars.clayer.resval.rstring = nullptr;
  }
  g_vars.clayer.restype = RTNONE;
}

int ConfigElevDlg(resbuf*) {
  int dcl = -1;
  ads_hdlg dlg = nullptr;
  if (ads_load_dialog(arquivoElev(L"cfgelev.dcl").c_str(), &dcl) != RTNORM ||
      ads_new_dialog(L"cfg_elev", dcl, NULLCB, &dlg) != RTNORM || !dlg) {
    acutPrintf(L"\nNao consigo localizar DCL %s", L"cfg_elev");
    // The file may have loaded although the dialog did not open; dcl is then no longer -1 and must
    // be unloaded.
    if (dcl >= 0) ads_unload_dialog(dcl);
    return RTNORM;
  }
  static Campo campos[kCampos];
  // The zeros hold the places of the three text tiles, which are filled from their own fields in
  // the loop below.
  const int inteiros[kCampos] = {
      g_cfg.af1, g_cfg.af2,    g_cfg.af3, g_cfg.af4,   g_cfg.vestir,   g_cfg.d,    0,
      0,         g_cfg.prompt, 0,         g_cfg.folga, g_cfg.cotaEixo, g_cfg.grout};
  for (int i = 0; i < kCampos; ++i) {
    campos[i].tile = kTiles[i];
    if (i == kTxtSup)
      std::wcscpy(campos[i].buffer, g_cfg.txtSup);
    else if (i == kTxtInf)
      std::wcscpy(campos[i].buffer, g_cfg.txtInf);
    else if (i == kBase)
      std::wcscpy(campos[i].buffer, g_cfg.base);
    else
      swprintf(campos[i].buffer, IniFile::kLineMax + 1, L"%d", inteiros[i]);
    ads_set_tile(dlg, kTiles[i], campos[i].buffer);
    ads_client_data_tile(dlg, kTiles[i], campos[i].buffer);
    ads_action_tile(dlg, kTiles[i], i == kPrompt ? &tgPrompt : &copiaValor);
  }
  // Callbacks run on user action, so the greyed state that belongs to the stored toggle has to be
  // set once by hand.
  if (g_cfg.prompt != 0) ads_mode_tile(dlg, L"edt_af1", MODE_DISABLE);
  ads_client_data_tile(dlg, L"accept", campos[kVestir].buffer);
  ads_action_tile(dlg, L"accept", &aceitaCfg);
  ads_action_tile(dlg, L"cancel", &cancela);
  mostraSlide(dlg, L"img_1", arquivoElev(L"slidecfg"));
  int status = 0;
  ads_start_dialog(dlg, &status);
  if (status == 1) {
    // Same order as the enum. A null marks a text setting, which is copied separately and cut to
    // kTextoMax.
    int* alvos[kCampos] = {&g_cfg.af1,   &g_cfg.af2,      &g_cfg.af3,  &g_cfg.af4,    &g_cfg.vestir,
                           &g_cfg.d,     nullptr,         nullptr,     &g_cfg.prompt, nullptr,
                           &g_cfg.folga, &g_cfg.cotaEixo, &g_cfg.grout};
    for (int i = 0; i < kCampos; ++i)
      if (alvos[i]) *alvos[i] = _wtoi(campos[i].buffer);
    copiaTexto(g_cfg.txtSup, campos[kTxtSup].buffer);
    copiaTexto(g_cfg.txtInf, campos[kTxtInf].buffer);
    copiaTexto(g_cfg.base, campos[kBase].buffer);
    if (CaminhoIniElev()) {
      IniFile ini;
      // Each SetKey rewrites the whole file with one line changed, so keys unknown to this dialog
      // stay in it.
      for (int i = 0; i < kCampos; ++i) ini.SetKey(kChaves[i], campos[i].buffer);
    }
  }
  ads_unload_dialog(dcl);
  return RTNORM;
}

// Returns the dialog status, 1 for accept and 0 for cancel, or RTERROR when the dialog cannot be
// shown. After cancel, texto still receives what was typed, so the caller must look at the status
// before using it.
int GetTextoDlg(const wchar_t* titulo, const wchar_t* rotulo, DynText& texto) {
  int dcl = -1;
  ads_hdlg dlg = nullptr;
  if (ads_load_dialog(arquivoElev(L"dclgettexto.dcl").c_str(), &dcl) != RTNORM ||
      ads_new_dialog(L"gettexto", dcl, NULLCB, &dlg) != RTNORM || !dlg) {
    acutPrintf(L"\nNao consigo localizar DCL %s", L"gettexto");
    if (dcl >= 0) ads_unload_dialog(dcl);
    return RTERROR;
  }
  static wchar_t buffer[IniFile::kLineMax + 1];
  // The buffer is static and would otherwise still hold the text of the previous call.
  buffer[0] = L'\0';
  ads_action_tile(dlg, L"accept", &aceita);
  ads_action_tile(dlg, L"cancel", &cancela);
  ads_client_data_tile(dlg, L"edt_text", buffer);
  ads_action_tile(dlg, L"edt_text", &copiaValor);
  ads_set_tile(dlg, L"title_bar", titulo);
  ads_set_tile(dlg, L"title_edt", rotulo);
  int status = 0;
  ads_start_dialog(dlg, &status);
  ads_unload_dialog(dcl);
  texto = buffer;
  return status;
}

// ---- selection routines -----------------------------------------------------------------

bool IsBarra(const ads_name ent) {
  resbuf* lista = xdataDe(ent, L"KV_BARRA");
  // Both kinds of entity carry the KV_BARRA name; a handle inside the record marks an outline
  // line, and its absence marks the bar itself.
  const bool barra = temApp(lista, L"KV_BARRA") && !handleDoRegistro(lista);
  acutRelRb(lista);
  return barra;
}

// The first group 0 holds the entity type, so the search stops there.
bool IsLineEnt(const ads_name ent) {
  resbuf* lista = acdbEntGet(ent);
  bool linha = false;
  for (const resbuf* rb = lista; rb; rb = rb->rbnext)
    if (rb->restype == 0) {
      linha = rb->resval.rstring && std::wcscmp(rb->resval.rstring, L"LINE") == 0;
      break;
    }
  acutRelRb(lista);
  return linha;
}

// The caller's buffer needs 17 characters, 16 hexadecimal digits and the terminator. It is left
// untouched when there is no handle.
int GetXDataBarraHandle(const ads_name ent, wchar_t* handle) {
  resbuf* lista = xdataDe(ent, L"KV_BARRA");
  const resbuf* h = handleDoRegistro(lista);
  if (h && h->resval.rstring) {
    std::wcsncpy(handle, h->resval.rstring, 16);
    handle[16] = L'\0';
  }
  acutRelRb(lista);
  return h ? 1 : 0;
}

int GetEntityGroup(const ads_name ent, int group, resbuf* value) {
  resbuf* lista = acdbEntGet(ent);
  int rc = RTERROR;
  for (const resbuf* rb = lista; rb; rb = rb->rbnext)
    if (rb->restype == group) {
      value->restype = rb->restype;
      value->resval = rb->resval;
      // The copy shares its string pointer with the list released below, so for text groups it is
      // cleared. Callers can use this routine for numbers and points.
      if (rb->restype >= 1 && rb->restype <= 9) value->resval.rstring = nullptr;
      rc = RTNORM;
      break;
    }
  acutRelRb(lista);
  return rc;
}

// Meant for point groups: three coordinates are copied over the first match, and the whole list is
// then handed back to the host.
int SetDxfGroup(const ads_name ent, int group, const resbuf* value) {
  resbuf* lista = acdbEntGet(ent);
  int rc = RTERROR;
  for (resbuf* rb = lista; rb; rb = rb->rbnext)
    if (rb->restype == group) {
      std::memcpy(rb->resval.rpoint, value->resval.rpoint, sizeof(ads_point));
      rc = acdbEntMod(lista);
      break;
    }
  acutRelRb(lista);
  return rc;
}

int GetHandleBarra(const ads_name ent, wchar_t* handle) {
  // An outline line answers with the handle stored in its record, and a bar with its own, so
  // callers need not know which one was picked.
  if (!IsBarra(ent)) return GetXDataBarraHandle(ent, handle);
  AcDbObjectId id;
  AcDbEntity* e = nullptr;
  if (acdbGetObjectId(id, ent) != Acad::eOk ||
      acdbOpenAcDbEntity(e, id, AcDb::kForRead) != Acad::eOk) {
    // No entity has handle 0, so a later acdbHandEnt on it fails.
    std::wcscpy(handle, L"0");
    return 1;
  }
  e->objectId().handle().getIntoAsciiBuffer(handle, 17);
  e->close();
  return 1;
}

// Outline lines carry the bar's handle as an application name too, which lets the host find them
// by filter. On RTNORM the caller must free the set.
int SelLinhasBarra(const wchar_t* handle, ads_name ss) {
  resbuf* filtro = acutBuildList(-3, 1001, L"KV_BARRA", 1001, handle, 0);
  const int rc = acedSSGet(L"X", nullptr, nullptr, filtro, ss);
  acutRelRb(filtro);
  return rc;
}

// The outline goes first, by its handle name, and then the bar entity itself. If no line is found,
// the bar is still deleted.
void ApagaLinhasBarra(const wchar_t* handle) {
  resbuf* filtro = acutBuildList(-3, 1001, handle, 0);
  ads_name ss;
  if (acedSSGet(L"X", nullptr, nullptr, filtro, ss) == RTNORM) {
    Adesk::Int32 n = 0;
    acedSSLength(ss, &n);
    if (n > 0) acedCommand(RTSTR, L"_.ERASE", RTPICKS, ss, RTSTR, L"", RTNONE);
    acedSSFree(ss);
  }
  acutRelRb(filtro);
  ads_name barra;
  if (acdbHandEnt(handle, barra) == RTNORM) acdbEntDel(barra);
}

void AparaLinhas(const ads_point p1, const ads_point p2, const ads_name ss) {
  Adesk::Int32 n = 0;
  if (acedSSLength(ss, &n) != RTNORM) return;
  for (Adesk::Int32 i = 0; i < n; ++i) {
    ads_name ent;
    if (acedSSName(ss, i, ent) != RTNORM || !IsLineEnt(ent)) continue;
    resbuf ini{}, fim{};
    if (GetEntityGroup(ent, 10, &ini) != RTNORM || GetEntityGroup(ent, 11, &fim) != RTNORM)
      continue;
    ads_point x;
    // The 0 treats both as endless lines, so the cutting line need not reach the entity. Parallel
    // lines have no crossing and are skipped.
    if (acdbInters(ini.resval.rpoint, fim.resval.rpoint, p1, p2, 0, x) != RTNORM) continue;
    const double dIni = acutDistance(ini.resval.rpoint, x);
    const double dFim = acutDistance(fim.resval.rpoint, x);
    const double dLinha = acutDistance(ini.resval.rpoint, fim.resval.rpoint);
    resbuf novo{};
    novo.restype = RT3DPOINT;
    std::memcpy(novo.resval.rpoint, x, sizeof(ads_point));
    // The end nearer the crossing moves to it, if the crossing is nearer to that end than the line
    // is long. For a line from 0 to 10, a crossing at 3 moves the start to 3, one at 12 stretches
    // the end to 12, and one at 25 changes nothing. At 5 the distances are equal and the end
    // moves.
    if (dFim > dIni && dLinha > dIni)
      SetDxfGroup(ent, 10, &novo);
    else if (dLinha > dFim)
      SetDxfGroup(ent, 11, &novo);
  }
}

int TemXDataApp(const ads_name ent, const wchar_t* app) {
  resbuf* lista = xdataDe(ent, app);
  const bool tem = temApp(lista, app);
  acutRelRb(lista);
  return tem ? 1 : 0;
}

// Gives the same angle whichever way the bar was drawn, turned so that text along it reads
// upright. Drawn at 135 or 315 degrees, the smaller is 135, which is above 90 and becomes 315. A
// vertical bar stays at 90, because the limit is rounded slightly above half of pi.
double AnguloBarra(const ads_point p, const ads_point q) {
  const double a = acutAngle(p, q);
  const double b = acutAngle(q, p);
  double ang = a < b ? a : b;
  if (ang > 1.570796326795) ang += 3.14159265359;
  return ang;
}
