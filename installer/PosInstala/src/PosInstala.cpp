/*
 * Runs the whole configuration inside InitInstance and keeps its outcome for ExitInstance. Executa
 * first only reads and asks: switches, open AutoCAD windows, releases, the user's choice, the
 * suite's root. Any of these can end the run before something is changed. After that it updates
 * profiles, start files and demand-load entries, going on past failures and reporting them at the
 * end. An empty string in m_productKeys or m_locations marks a release that the later steps leave
 * out.
 */
#include "PosInstala.h"

#include "KvAcadConfig.h"
#include "KvDemandLoad.h"
#include "KvDialogos.h"
#include "win/Environment.h"
#include "win/Process.h"
#include "win/Registry.h"

namespace {

const wchar_t kAcadKey[] = L"SOFTWARE\\Autodesk\\AutoCAD\\";
const wchar_t kSuiteKey[] = L"SOFTWARE\\Borvane\\KV_MorIX2010\\";
const int kYears[CPosInstalaApp::kReleases] = {2010, 2011, 2012};

// A REG_SZ value of at most size bytes; empty when it cannot be read.
CString LeTexto(HKEY root, const CString& key, LPCWSTR name, REGSAM access, DWORD size) {
  HKEY h = nullptr;
  if (RegOpenKeyExW(root, key, 0, access, &h) != ERROR_SUCCESS) return CString();
  CString text;
  // For size 520 this gives 260 characters, and the buffer gets a 261st for the terminator.
  const int chars = static_cast<int>(size / sizeof(wchar_t));
  wchar_t* buffer = text.GetBuffer(chars + 1);
  DWORD type = 0, bytes = size;
  const LONG r = RegQueryValueExW(h, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &bytes);
  // Registry data need not end in a null, so one is set right after the bytes read: 520 bytes put
  // it at index 260, the last one. A failed read or another type puts it at index 0, which makes
  // the text empty.
  buffer[r == ERROR_SUCCESS && type == REG_SZ ? std::min<int>(chars, bytes / sizeof(wchar_t)) : 0] =
      0;
  text.ReleaseBuffer();
  RegCloseKey(h);
  return text;
}

}  // namespace

CPosInstalaApp::CPosInstalaApp() : CWinApp(L"PosInstala") {}

BOOL CPosInstalaApp::InitInstance() {
  CWinApp::InitInstance();
  // Kept in a member because InitInstance can only return a BOOL; ExitInstance hands it on as the
  // exit code.
  m_resultado = Executa();
  // No main window: the program ends here.
  return FALSE;
}

CPosInstalaApp::Resultado CPosInstalaApp::Executa() {
  LeSwitches();
  if (!FechaAcad()) return kNaoExecutado;
  LeReleases();
  if (!EscolheReleases()) return kNaoExecutado;
  if (!LeRoot()) return kNaoExecutado;

  KvFalhasRegistro falhas;
  // Stays empty for a release without a product key, which is how KvDemandLoad knows to pass over
  // it.
  CString productPaths[kReleases];
  for (int r = 0; r < kReleases; ++r)
    if (!m_productKeys[r].IsEmpty())
      productPaths[r] = kAcadKey + m_releases[r] + L"\\" + m_productKeys[r];
  KvAtualizaPerfis(productPaths, kReleases, m_root + L"\\Support", !m_uninstall, falhas);

  KvArquivosIniciais arquivos(m_locations, kYears, kReleases);
  // Old lines are removed in both modes. When installing, this comes before the adding, so that
  // repeated runs leave one load line and not several.
  int falhasDeArquivos = arquivos.Executa(KvArquivosIniciais::Remover);
  if (!m_uninstall) falhasDeArquivos += arquivos.Executa(KvArquivosIniciais::Adicionar);

  KvDemandLoad(productPaths, kReleases, m_root, m_uninstall, falhas).Executa();

  // What could not be changed is told, and the run does not claim success.
  if (falhas.GetSize() > 0)
    ::MessageBoxW(nullptr, falhas.Texto(), L"KV_MorIX", MB_OK | MB_ICONERROR);
  if (falhas.GetSize() > 0 || falhasDeArquivos > 0) return kFalhas;
  // Silent mode drops only this box; the dialogs and the error boxes still appear.
  if (!m_uninstall && !m_silent)
    ::MessageBoxW(nullptr, L"Instalação concluida com sucesso. Clique em Ok para continuar.",
                  L"KV_MorIX", MB_OK | MB_ICONINFORMATION);
  return kConcluido;
}

void CPosInstalaApp::LeSwitches() {
  CString line = GetCommandLineW();
  line.MakeLower();
  m_uninstall = line.Find(L"/uninstall") >= 0 || line.Find(L"-uninstall") >= 0;
  m_silent = line.Find(L"/silent") >= 0 || line.Find(L"-silent") >= 0;
}

bool CPosInstalaApp::FechaAcad() {
  KvTitulos titles;
  KvJanelas handles;
  KvProcuraJanelasAcad(titles, handles);
  if (titles.GetSize() == 0) return true;
  KvAskToCloseAcadDlg dlg(&titles, &handles);
  return dlg.DoModal() == IDOK;
}

void CPosInstalaApp::LeReleases() {
  static const wchar_t* const kNames[kReleases] = {L"R18.0", L"R18.1", L"R18.2"};
  for (int r = 0; r < kReleases; ++r) {
    m_releases[r] = kNames[r];
    // The product key comes from the current user's registry, while AcadLocation below comes from
    // the machine's, under a path that needs this key.
    m_productKeys[r] =
        LeTexto(HKEY_CURRENT_USER, kAcadKey + m_releases[r], L"CurVer", KEY_READ, 520);
  }
  for (int r = 0; r < kReleases; ++r)
    m_locations[r] =
        m_productKeys[r].IsEmpty()
            ? CString()
            : LeTexto(HKEY_LOCAL_MACHINE, kAcadKey + m_releases[r] + L"\\" + m_productKeys[r],
                      L"AcadLocation", KEY_READ, 520);
}

bool CPosInstalaApp::EscolheReleases() {
  // Uninstalling treats every release with a product key.
  if (m_uninstall) return true;
  // A release counts as installed only with an AcadLocation; a product key alone is not enough.
  int installed = 0;
  for (int r = 0; r < kReleases; ++r)
    if (!m_locations[r].IsEmpty()) ++installed;
  if (installed == 0) {
    AfxMessageBox(
        L"Não foi encontrada nenhuma instalação do AutoCAD compativel com esta instalação do "
        L"KV_MorIX.\nVocê poderá retomar esta instalação a qualquer momento, após a instalação do "
        L"AutoCAD,\natravés do menu Iniciar.",
        MB_OK | MB_ICONWARNING);
    return false;
  }
  // With one installed release nothing is asked and nothing is cleared, so another release that
  // has only a product key is still treated.
  if (installed == 1) return true;
  CKvInstallAcadSelectDlg dlg;
  for (int r = 0; r < kReleases; ++r) dlg.m_instalado[r] = !m_locations[r].IsEmpty();
  if (dlg.DoModal() != IDOK) return false;
  for (int r = 0; r < kReleases; ++r)
    if (dlg.m_marcado[r] != BST_CHECKED) {
      // Both are emptied: the key keeps the registry steps away from this release, the location
      // keeps the start files untouched.
      m_productKeys[r].Empty();
      m_locations[r].Empty();
    }
  return true;
}

bool CPosInstalaApp::LeRoot() {
  HKEY h = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kSuiteKey, 0, KEY_QUERY_VALUE, &h) != ERROR_SUCCESS) {
    AfxMessageBox(L"KV_MorIX não encontrado.Verifique a Instalação. Contate Borvane.", MB_OK);
    return false;
  }
  // 1030 bytes are 515 characters; the array has 516, and the last one, index 515, is set to null
  // below in case the stored value has no terminator.
  wchar_t root[1030 / sizeof(wchar_t) + 1] = L"";
  DWORD type = 0, bytes = 1030;
  const LONG r =
      RegQueryValueExW(h, L"RUVADID2010", nullptr, &type, reinterpret_cast<BYTE*>(root), &bytes);
  RegCloseKey(h);
  if (r != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) {
    AfxMessageBox(
        L"Variável de ambiente do KV_MorIX não encontrada.\nVerifique a Instalação. Contate "
        L"Borvane.",
        MB_OK);
    return false;
  }
  root[1030 / sizeof(wchar_t)] = 0;
  m_root = root;
  return true;
}
