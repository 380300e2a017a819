#include "zovozad18/settings/IniFile.h"

#include <cstdlib>
#include <cwchar>
#include <new>
#include <string>

#include "ed/Transcript.h"
#include "win/Crt.h"
#include "win/Environment.h"
#include "win/Files.h"

namespace {

constexpr const wchar_t* kMensagem = L"\nNão foi possível abrir arquivo INI.\n";
constexpr std::size_t kCaminhoMax = 540;

wchar_t g_caminho[kCaminhoMax] = L"";
bool g_avisado = false;

// The line without its line feed.
void semFimDeLinha(wchar_t* line) {
  std::size_t n = std::wcslen(line);
  if (n > 0 && line[n - 1] == L'\n') line[--n] = L'\0';
}

bool chaveIgual(const wchar_t* line, const wchar_t* key) {
  const wchar_t* igual = std::wcschr(line, L'=');
  std::size_t n = igual ? static_cast<std::size_t>(igual - line) : std::wcslen(line);
  return std::wcslen(key) == n && std::wcsncmp(line, key, n) == 0;
}

}  // namespace

void ConstroiCaminhoCfg() {
  const wchar_t* raiz = _wgetenv(L"RUVADID2010");
  if (raiz == nullptr) {
    g_caminho[0] = L'\0';
    return;
  }
  swprintf(g_caminho, kCaminhoMax, L"%s\\SUPPORT\\REZUVID.INI", raiz);
}

const wchar_t* CaminhoCfg() { return g_caminho; }

int IniLineList::Append(const wchar_t* text, int length) {
  if (text == nullptr || length < 1) return RTERROR;
  Node* node = new (std::nothrow) Node{nullptr, length, nullptr};
  wchar_t* copy = new (std::nothrow) wchar_t[static_cast<std::size_t>(length)];
  if (node == nullptr || copy == nullptr) {
    delete node;
    delete[] copy;
    return RTERROR;
  }
  std::wcsncpy(copy, text, static_cast<std::size_t>(length) - 1);
  copy[length - 1] = L'\0';
  node->text = copy;
  if (m_tail == nullptr)
    m_head = node;
  else
    m_tail->next = node;
  m_tail = node;
  return RTNORM;
}

void IniLineList::Clear() {
  while (m_head != nullptr) {
    Node* next = m_head->next;
    delete[] m_head->text;
    delete m_head;
    m_head = next;
  }
  m_tail = nullptr;
}

void IniFile::EsqueceAviso() { g_avisado = false; }

int IniFile::GetKey(const wchar_t* key, wchar_t* value) {
  m_file = _wfopen(CaminhoCfg(), L"rt");
  if (m_file == nullptr) {
    if (!g_avisado) acutPrintf(kMensagem);
    g_avisado = true;
    return RTERROR;
  }
  g_avisado = false;
  wchar_t line[kLineMax + 1];
  int rc = RTERROR;
  while (fgetws(line, kLineMax + 1, m_file) != nullptr) {
    semFimDeLinha(line);
    if (!chaveIgual(line, key)) continue;
    const wchar_t* igual = std::wcschr(line, L'=');
    std::wcscpy(value, igual ? igual + 1 : L"");
    rc = RTNORM;
    break;
  }
  fclose(m_file);
  m_file = nullptr;
  return rc;
}

int IniFile::SetKey(const wchar_t* key, const wchar_t* value) {
  const std::wstring novaLinha = std::wstring(key) + L"=" + value;
  const int novoTamanho = static_cast<int>(novaLinha.size()) + 1;
  IniLineList lines;
  bool trocada = false;
  bool perdida = false;
  m_file = _wfopen(CaminhoCfg(), L"rt");
  if (m_file != nullptr) {
    wchar_t line[kLineMax + 1];
    while (!perdida && fgetws(line, kLineMax + 1, m_file) != nullptr) {
      semFimDeLinha(line);
      const int n = static_cast<int>(std::wcslen(line));
      if (n < 3) continue;
      if (!trocada && chaveIgual(line, key)) {
        trocada = true;
        perdida = lines.Append(novaLinha.c_str(), novoTamanho) != RTNORM;
      } else {
        perdida = lines.Append(line, n + 1) != RTNORM;
      }
    }
    fclose(m_file);
    m_file = nullptr;
  }
  if (!trocada && !perdida) perdida = lines.Append(novaLinha.c_str(), novoTamanho) != RTNORM;
  if (perdida) {
    // A line that cannot be kept would be lost from the file: leave the file as it is.
    acutPrintf(kMensagem);
    return RTERROR;
  }

  // Written whole beside the old file first, so a failure half-way loses nothing.
  const std::wstring temporario = std::wstring(CaminhoCfg()) + L".tmp";
  m_file = _wfopen(temporario.c_str(), L"wt+");
  if (m_file == nullptr) {
    acutPrintf(kMensagem);
    return RTERROR;
  }
  for (const IniLineList::Node* node = lines.head(); node != nullptr; node = node->next)
    fwprintf(m_file, L"%s\n", node->text);
  bool escrito = fflush(m_file) == 0 && !ferror(m_file);
  escrito = fclose(m_file) == 0 && escrito;
  m_file = nullptr;
  if (!escrito || !MoveFileExW(temporario.c_str(), CaminhoCfg(), MOVEFILE_REPLACE_EXISTING)) {
    _wremove(temporario.c_str());
    acutPrintf(kMensagem);
    return RTERROR;
  }
  return RTNORM;
}
