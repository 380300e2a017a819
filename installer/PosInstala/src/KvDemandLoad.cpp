/*
 * Registers the suite's applications for loading by AutoCAD, or removes them, below the
 * Applications key of each release in HKEY_LOCAL_MACHINE. A fixed table gives each application's
 * load controls, file and commands. Executa walks it and hands each entry to SetLoadCtrls,
 * SetLoader and AddCommand, which repeat the work for the releases that have a product key. When
 * uninstalling, the same walk runs, but the first two delete the application's whole key and
 * AddCommand does nothing. Registry failures are added to the caller's list and the walk goes on
 * with the next entry.
 */
#include "KvDemandLoad.h"

#include "win/Registry.h"

namespace {

// One application to register. A command list split over several literals needs a blank at the end
// of each piece but the last, as the compiler joins them directly and two names would become one.
struct Entrada {
  LPCWSTR app;
  DWORD loadCtrls;
  LPCWSTR path;
  // Global command names separated by blanks; "GLOBAL>LOCAL" where the local name differs.
  LPCWSTR commands;
};

// Written in this order. The first 16 get their load controls before any entry is written.
const Entrada kEntradas[] = {
    {L"KV__OBJECTS", 12, L"\\SUPPORT\\KVOBJECTS", L""},
    {L"KV__COMMANDS", 12, L"\\SUPPORT\\COMMANDS", L""},
    {L"KV__ELEVACAO", 12, L"\\ELEVACAO\\ELEVACAO",
     L"CRIAPILAR PUTBASE RECUAVIGA ALINHAELEV COTAELEV CONFIGELEV MARCAELEV TEXTOVIGA TEXTOPILAR "
     L"DRAWSECAO INFOELEV CHAMFRAELEV LISTAELEV MARCAEIXO_INF MARCAEIXO_SUP MARCAEIXO_ESQ "
     L"MARCAEIXO_DIR JOINLINES BREAKLINES INDICAELEV"},
    {L"KV__ESCALA", 12, L"\\UTIL\\ESCALA", L"ESCALA"},
    {L"KV__FUROS", 12, L"\\FUROS\\FUROS", L"CHFUROS"},
    {L"KV__LISTAMAT", 12, L"\\SUPPORT\\LISTAMAT", L""},
    {L"KV__VIGATREL", 12, L"\\VIGATREL\\VIGATREL", L"VGTREL"},
    {L"KV__NAVEGADOR", 12, L"\\SUPPORT\\NAVEGADOR", L""},
    {L"KV__SOLDAS", 12, L"\\SUPPORT\\SOLDAS", L""},
    {L"KV__REZUVID", 12, L"\\SUPPORT\\REZUVID", L""},
    {L"KV__ARCO", 12, L"\\REZUVID\\ARCO\\ARCO", L"TRELARCO"},
    {L"KV__PERFIS", 12, L"\\PERFIS\\VADURUDI",
     L"PUDOBRADO PIDOBRADO PCXDOBRADO PCARTOLA PCXDOBEN PCANTDOB PCANTTDOB PCANTUDOB PCANTXDOB "
     L"PZDOBRADO PUDOBEN PISOLDADO PILAMINADO PCANTLAM PCANTTELAM PCANTULAM PCANTCRUZLAM "
     L"PERFILULAMINADO PERFIL2ULAM PERFILUULAMINADO CANTONEIRACAIXALAMINADA BNLAMINADO "
     L"PERFILCANTZLAMINADO PERFILCANTCRUZLAMINADO PERFILBARRAREDONDA PERFILTUBO PERFILICARTOLA "
     L"PERFILPSA PERFILBOX"},
    {L"KV__CHAPA", 12, L"\\CHAPA\\CHAPA", L"CHAPAPAD CHAPAGEN"},
    {L"KV__UNIBOM", 12, L"\\SUPPORT\\UNIBOM", L"KV__KVMARCA KV__KVLINHA"},
    {L"KV__LABEL", 12, L"\\LABEL\\KVLABEL", L"KVLABEL"},
    {L"KV__INIT", 2, L"SUPPORT\\KVINIT", L""},
    {L"KV__BASECOL", 4, L"\\BASECOL\\BASECOL", L"BASECOL"},
    {L"KV__COLUNA", 4, L"\\COLUNA\\KV_Coluna", L"KVCOLUNA"},
    {L"KV__TERCA", 4, L"\\TERCA\\GERATERCA", L"GERATERCA"},
    {L"KV__APOIOS", 4, L"\\APOIOS\\APOIOS", L"KVAPOIOS"},
    {L"KV__APOIOS_LIGCANT", 4, L"\\APOIOS\\LIGCANT\\LIGCANT", L"KVAPOIOCANT"},
    {L"KV__APOIOS_LIGCHAPA", 4, L"\\APOIOS\\LIGCHAPA\\LIGCHAPA", L"KVAPOIOCHAPA"},
    {L"KV__APOIOS_LIGMOM1", 4, L"\\APOIOS\\LIGMOM1\\LIGMOM1_", L"KVAPOIOMOM1"},
    {L"KV__APOIOS_LIGMOM2", 4, L"\\APOIOS\\LIGMOM2\\LIGMOM2_", L"KVAPOIOMOM2"},
    {L"KV__APOIOS_LIGTALA", 4, L"\\APOIOS\\LIGTALA\\LIGTALA", L"KVAPOIOTALA"},
    {L"KV__EDITANOME", 4, L"\\SUPPORT\\EDITANOME", L"KVEDITANOME KVDIMEDIT"},
    {L"KV__LISTAOPS", 4, L"\\SUPPORT\\LISTAOPS",
     L"KVLISTAJOIN KVLISTARESUME KVLISTAORDENAAZ KVLISTAORDENAZA KVLISTSEMPERFDUPLO "
     L"KVCRIALISTSEMPERFDUPLO KVCRIALISTARESUME"},
    {L"KV__APOIOSDLG", 4, L"\\APOIOS\\APOIOSDLG", L"KVCOTAR KVAPTOPO"},
    {L"KV_MATRIZFUROS", 4, L"\\FUROS\\MatrizFuros", L"MATRIZFUROS"},
    {L"KV_SIMETRIA", 13, L"\\Support\\KvSimetria", L"KVSIMETRIA KVSIMETRIAEIXO"},
    {L"KV_CONTRAFLECHA", 4, L"\\ContraFlecha\\ContraFlechaMaker", L"KVCONTRAFLECHAMAKER"},
    {L"KV_LAJESIMBOLO", 4, L"\\Laje\\laje", L"LAJE>LAGE LAJE_CONFIG>LAGE_CONFIG"},
};
// Counts from the top of the table, through KV__INIT. An entry added, removed or moved within that
// part needs this number changed with it.
constexpr int kEntradasComCargaPrimeiro = 16;

}  // namespace

int KvDemandLoadEntryCount() { return static_cast<int>(sizeof kEntradas / sizeof kEntradas[0]); }

KvDemandLoad::KvDemandLoad(const CString* productKeys, int releases, const CString& root,
                           BOOL uninstall, KvFalhasRegistro& falhas)
    : m_productKeys(productKeys),
      m_releases(releases),
      m_root(root),
      m_uninstall(uninstall),
      m_falhas(falhas) {}

// Installing writes Loader, Name, Group and Commands for one entry after another; only the load
// controls are split into an early and a late group. Uninstalling reaches each entry through both
// SetLoadCtrls and SetLoader, which does no harm because a key already gone counts as deleted.
void KvDemandLoad::Executa() {
  const int n = KvDemandLoadEntryCount();
  for (int i = 0; i < kEntradasComCargaPrimeiro; ++i)
    SetLoadCtrls(kEntradas[i].app, kEntradas[i].loadCtrls);
  for (int i = 0; i < n; ++i) {
    const Entrada& e = kEntradas[i];
    SetLoader(e.app, e.path);
    CString commands = e.commands;
    int start = 0;
    // "LAJE>LAGE LAJE_CONFIG>LAGE_CONFIG" is cut at place 9 and the next name starts at 10; no
    // further blank is found, so the second runs to the end at 33 and start becomes 34, which ends
    // the loop. An empty list never enters it, so no Commands key is made.
    while (start < commands.GetLength()) {
      int blank = commands.Find(L' ', start);
      if (blank < 0) blank = commands.GetLength();
      CString command = commands.Mid(start, blank - start);
      start = blank + 1;
      // Two blanks in a row give an empty name, which would otherwise be written as the key's
      // default value.
      if (command.IsEmpty()) continue;
      // "LAJE>LAGE" has its arrow at 4: global LAJE, local LAGE. Without an arrow both names are
      // the same.
      const int arrow = command.Find(L'>');
      CString global = arrow < 0 ? command : command.Left(arrow);
      CString local = arrow < 0 ? command : command.Mid(arrow + 1);
      AddCommand(e.app, global, local);
    }
    // The remaining entries get their load controls last, once their loader and commands have been
    // written.
    if (i >= kEntradasComCargaPrimeiro) SetLoadCtrls(e.app, e.loadCtrls);
  }
}

// Relative to the registry root. The application's name must stay the last part, since
// ApagaEntrada splits the key at its last backslash.
CString KvDemandLoad::ChaveDoApp(int release, LPCWSTR app) const {
  return m_productKeys[release] + L"\\Applications\\" + app;
}

// Opens the key or creates it with any missing parents, so callers need not know whether it was
// there. Null means that the failure is already recorded; otherwise the caller must close the
// handle.
HKEY KvDemandLoad::AbreChave(const CString& key) {
  HKEY h = nullptr;
  DWORD disposition = 0;
  LONG r = RegCreateKeyExW(HKEY_LOCAL_MACHINE, key, 0, nullptr, REG_OPTION_NON_VOLATILE,
                           KEY_ALL_ACCESS, nullptr, &h, &disposition);
  if (r != ERROR_SUCCESS) {
    m_falhas.Adiciona(HKEY_LOCAL_MACHINE, key, L"", r);
    return nullptr;
  }
  return h;
}

void KvDemandLoad::SetValor(HKEY key, const CString& path, LPCWSTR name, DWORD type,
                            const BYTE* data, DWORD size) {
  LONG r = RegSetValueExW(key, name, 0, type, data, size);
  if (r != ERROR_SUCCESS) m_falhas.Adiciona(HKEY_LOCAL_MACHINE, path, name, r);
}

// Size in bytes with the final null, as RegSetValueExW expects for a text: "LAGE" counts 5
// characters, which is 10 bytes where wchar_t has two.
static DWORD TamanhoDoTexto(const CString& s) {
  return static_cast<DWORD>((s.GetLength() + 1) * sizeof(wchar_t));
}

void KvDemandLoad::SetLoadCtrls(LPCWSTR app, DWORD value) {
  for (int r = 0; r < m_releases; ++r) {
    if (m_productKeys[r].IsEmpty()) continue;
    const CString key = ChaveDoApp(r, app);
    // The whole application key goes, not just this value, and with it Loader, Name, Group and
    // Commands.
    if (m_uninstall) {
      ApagaEntrada(key);
      continue;
    }
    HKEY h = AbreChave(key);
    if (!h) return;  // the later releases keep what they have of this entry
    SetValor(h, key, L"LOADCTRLS", REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
    RegCloseKey(h);
  }
}

// Leading slashes are dropped because the table has paths with and without one and the format adds
// its own. With root C:\KV, both "\UTIL\ESCALA" and "UTIL\ESCALA" give C:\KV\UTIL\ESCALA18.arx.
void KvDemandLoad::SetLoader(LPCWSTR app, LPCWSTR path) {
  CString file = path;
  while (!file.IsEmpty() && (file[0] == L'\\' || file[0] == L'/')) file = file.Mid(1);
  CString loader;
  loader.Format(L"%s\\%s18.arx", m_root.GetString(), file.GetString());
  for (int r = 0; r < m_releases; ++r) {
    if (m_productKeys[r].IsEmpty()) continue;
    const CString key = ChaveDoApp(r, app);
    if (m_uninstall) {
      ApagaEntrada(key);
      continue;
    }
    HKEY h = AbreChave(key);
    if (!h) return;
    SetValor(h, key, L"Loader", REG_SZ, reinterpret_cast<const BYTE*>(loader.GetString()),
             TamanhoDoTexto(loader));
    RegCloseKey(h);
    const CString nome = app;
    // Each of the two subkeys gets one value whose name and data are both the application's name.
    // If one cannot be opened, the other is still tried.
    for (LPCWSTR sub : {L"Name", L"Group"}) {
      const CString subKey = key + L"\\" + sub;
      if (HKEY s = AbreChave(subKey)) {
        SetValor(s, subKey, app, REG_SZ, reinterpret_cast<const BYTE*>(nome.GetString()),
                 TamanhoDoTexto(nome));
        RegCloseKey(s);
      }
    }
  }
}

void KvDemandLoad::AddCommand(LPCWSTR app, LPCWSTR global, LPCWSTR local) {
  // The commands lie below the application's key, which SetLoader has already dealt with when
  // uninstalling.
  if (m_uninstall) return;
  const CString localName = local;
  for (int r = 0; r < m_releases; ++r) {
    if (m_productKeys[r].IsEmpty()) continue;
    // The value's name is the global command and its data the local one, so writing a command
    // again replaces it instead of adding a second.
    const CString key = ChaveDoApp(r, app) + L"\\Commands";
    HKEY h = AbreChave(key);
    if (!h) continue;
    SetValor(h, key, global, REG_SZ, reinterpret_cast<const BYTE*>(localName.GetString()),
             TamanhoDoTexto(localName));
    RegCloseKey(h);
  }
}

// Splits the key into parent and name because ApagaArvore deletes a key through its open parent:
// "...\Applications\KV__ESCALA" becomes "...\Applications" and "KV__ESCALA".
void KvDemandLoad::ApagaEntrada(const CString& key) {
  const int slash = key.ReverseFind(L'\\');
  const CString parentPath = key.Left(slash);
  HKEY parent = nullptr;
  LONG r = RegOpenKeyExW(HKEY_LOCAL_MACHINE, parentPath, 0, KEY_ALL_ACCESS, &parent);
  if (r == ERROR_FILE_NOT_FOUND) return;  // no "Applications" key: nothing to delete
  if (r != ERROR_SUCCESS) {
    m_falhas.Adiciona(HKEY_LOCAL_MACHINE, parentPath, L"", r);
    return;
  }
  ApagaArvore(parent, parentPath, key.Mid(slash + 1));
  RegCloseKey(parent);
}

// Deletes depth first, since RegDeleteKeyW refuses a key that still has subkeys. True means the
// key is gone, whether deleted now or earlier; a failure is recorded where it happens and passed
// up as false.
bool KvDemandLoad::ApagaArvore(HKEY parent, const CString& parentPath, const CString& name) {
  const CString path = parentPath + L"\\" + name;
  HKEY h = nullptr;
  LONG r = RegOpenKeyExW(parent, name, 0, KEY_ALL_ACCESS, &h);
  if (r == ERROR_FILE_NOT_FOUND) return true;  // deleted already
  if (r != ERROR_SUCCESS) {
    m_falhas.Adiciona(HKEY_LOCAL_MACHINE, path, L"", r);
    return false;
  }
  // Always the first remaining subkey, until none is left; one that stays ends the loop.
  for (;;) {
    wchar_t sub[261] = L"";
    DWORD size = 261;
    // Index 0 each time, because every deletion moves the remaining subkeys down; a rising index
    // would skip some. Another error here also ends the loop, and if subkeys remain the deletion
    // below fails and is recorded.
    if (RegEnumKeyExW(h, 0, sub, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    if (!ApagaArvore(h, path, sub)) {
      RegCloseKey(h);
      return false;
    }
  }
  // Closed before the deletion, as Windows keeps a deleted key until its last handle is closed.
  RegCloseKey(h);
  r = RegDeleteKeyW(parent, name);
  if (r != ERROR_SUCCESS) {
    m_falhas.Adiciona(HKEY_LOCAL_MACHINE, path, L"", r);
    return false;
  }
  return true;
}
