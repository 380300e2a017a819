/*
 * Puts the suite into each AutoCAD release's own settings, or takes it out again, in two
 * independent ways. KvAtualizaPerfis walks the profiles in the current user's registry and
 * rewrites each support path that KvAtualizaSupportPath reports as changed. KvArquivosIniciais
 * edits the start files: Executa picks the files of each release, Le reads one into lines, Remove
 * or Adiciona decides about the lines, and Escreve replaces the file through a temporary one. Both
 * ways pass over a release whose entry is empty.
 */
#include "KvAcadConfig.h"

#include "mfc/afx.h"
#include "win/Crt.h"
#include "win/Files.h"
#include "win/Registry.h"

namespace {

CString SemBarraFinal(CString s) {
  while (!s.IsEmpty() && s[s.GetLength() - 1] == L'\\') s = s.Left(s.GetLength() - 1);
  return s;
}

bool MesmaPasta(const CString& a, const CString& b) {
  return _wcsicmp(SemBarraFinal(a), SemBarraFinal(b)) == 0;
}

// Only the line is lowered, so the text looked for must be given in lower case. The line comes by
// value because MakeLower changes it in place.
bool Contem(CString line, LPCWSTR what) { return line.MakeLower().Find(what) >= 0; }

}  // namespace

bool KvAtualizaSupportPath(const CString& path, const CString& folder, BOOL install,
                           CString& result) {
  CArray<CString, const CString&> folders;
  int start = 0;
  for (;;) {
    const int semi = path.Find(L';', start);
    folders.Add(path.Mid(start, semi < 0 ? -1 : semi - start));
    if (semi < 0) break;
    start = semi + 1;
  }
  bool present = false;
  for (INT_PTR i = 0; i < folders.GetSize(); ++i)
    present = present || MesmaPasta(folders[i], folder);
  if (install) {
    if (present) return false;
    result = path;
    // "C:\A" and "C:\A;" both become "C:\A;C:\KV": the separator is added only where the path does
    // not already end in one.
    if (!result.IsEmpty() && result[result.GetLength() - 1] != L';') result += L";";
    result += folder;
    return true;
  }
  if (!present) return false;
  result.Empty();
  // A flag rather than a test for an empty result: when the path starts with an empty folder, as
  // in ";C:\A", the result is still empty at the second folder, yet the semicolon between them
  // must be kept.
  bool first = true;
  for (INT_PTR i = 0; i < folders.GetSize(); ++i) {
    if (MesmaPasta(folders[i], folder)) continue;
    if (!first) result += L";";
    result += folders[i];
    first = false;
  }
  return true;
}

void KvAtualizaPerfis(const CString* productKeys, int releases, const CString& folder, BOOL install,
                      KvFalhasRegistro& falhas) {
  for (int r = 0; r < releases; ++r) {
    if (productKeys[r].IsEmpty()) continue;
    const CString profilesKey = productKeys[r] + L"\\Profiles";
    HKEY profiles = nullptr;
    LONG rc = RegOpenKeyExW(HKEY_CURRENT_USER, profilesKey, 0, KEY_ALL_ACCESS, &profiles);
    if (rc != ERROR_SUCCESS) {
      // A release without profiles has nothing to change; the next ones are still treated.
      if (rc != ERROR_FILE_NOT_FOUND) falhas.Adiciona(HKEY_CURRENT_USER, profilesKey, L"", rc);
      continue;
    }
    // Going up by index is sound because the loop changes only values below each profile and never
    // adds or deletes a profile key.
    for (DWORD i = 0;; ++i) {
      wchar_t name[261] = L"";
      // Set anew in each round, since RegEnumKeyExW takes the buffer's size here and returns the
      // name's length in its place.
      DWORD size = 261;
      if (RegEnumKeyExW(profiles, i, name, &size, nullptr, nullptr, nullptr, nullptr) !=
          ERROR_SUCCESS)
        break;
      const CString generalKey = profilesKey + L"\\" + name + L"\\General";
      HKEY general = nullptr;
      if (RegOpenKeyExW(HKEY_CURRENT_USER, generalKey, 0, KEY_ALL_ACCESS, &general) !=
          ERROR_SUCCESS)
        continue;
      CString acad;
      DWORD type = 0, bytes = 0;
      // The first query asks only for type and size; a missing, empty or non-text value leaves
      // acad empty.
      if (RegQueryValueExW(general, L"ACAD", nullptr, &type, nullptr, &bytes) == ERROR_SUCCESS &&
          (type == REG_SZ || type == REG_EXPAND_SZ) && bytes > 0) {
        wchar_t* buffer = acad.GetBuffer(static_cast<int>(bytes / sizeof(wchar_t)) + 1);
        DWORD got = bytes;
        if (RegQueryValueExW(general, L"ACAD", nullptr, &type, reinterpret_cast<BYTE*>(buffer),
                             &got) != ERROR_SUCCESS)
          buffer[0] = 0;
        // Registry texts may be stored without a final null, so one is put after the data. With
        // two-byte characters, 8 bytes fill places 0 to 3 and the null goes to 4, which is why the
        // buffer has one character more.
        buffer[bytes / sizeof(wchar_t)] = 0;
        acad.ReleaseBuffer();
      }
      CString updated;
      if (KvAtualizaSupportPath(acad, folder, install, updated)) {
        rc = RegSetValueExW(general, L"ACAD", 0, REG_SZ,
                            reinterpret_cast<const BYTE*>(updated.GetString()),
                            static_cast<DWORD>((updated.GetLength() + 1) * sizeof(wchar_t)));
        if (rc != ERROR_SUCCESS) falhas.Adiciona(HKEY_CURRENT_USER, generalKey, L"ACAD", rc);
      }
      RegCloseKey(general);
    }
    RegCloseKey(profiles);
  }
}

// Keeps pointers to the caller's arrays, not copies: both must outlive this object and have an
// entry for each release.
KvArquivosIniciais::KvArquivosIniciais(const CString* locations, const int* years, int releases)
    : m_locations(locations), m_years(years), m_releases(releases) {}

// A mention in upper or lower case counts, so both lines that Adiciona writes match, and so does a
// user's own line that names kv_morix.
bool KvArquivosIniciais::LinhaDaSuite(const CString& line) { return Contem(line, L"kv_morix"); }

// Narrower than LinhaDaSuite: the comment line that Adiciona writes does not name kv_morix.lsp, so
// alone it does not count as an installation.
bool KvArquivosIniciais::LinhaDeCarga(const CString& line) {
  return Contem(line, L"load") && Contem(line, L"kv_morix.lsp");
}

int KvArquivosIniciais::Executa(Modo modo) {
  // Starts from nothing, so a second pass with the same object does not show the failures of the
  // first.
  m_falhas.Empty();
  m_numFalhas = 0;
  for (int r = 0; r < m_releases; ++r) {
    if (m_locations[r].IsEmpty()) continue;
    CString base;
    // For 2010 the base ends in "\Support\acad2010", which gives acad2010doc.lsp and acad2010.lsp.
    // Installing touches only the first; removing clears the suite's lines from both.
    base.Format(L"%s\\Support\\acad%d", m_locations[r].GetString(), m_years[r]);
    if (modo == Remover) {
      Remove(base + L"doc.lsp");
      Remove(base + L".lsp");
    } else {
      Adiciona(base + L"doc.lsp");
    }
  }
  if (m_numFalhas > 0) {
    CString texto = L"Não foi possível abrir o(s) seguinte(s) arquivo(s):\n\n" + m_falhas +
                    L"Tente restaurar a instalação com privilégios de administrador\nou entre em "
                    L"contato com o suporte técnico.";
    ::MessageBoxW(nullptr, texto, L"KV_MorIX", MB_OK | MB_ICONERROR);
  }
  return m_numFalhas;
}

bool KvArquivosIniciais::Le(const CString& file, CArray<CString, const CString&>& lines,
                            CFileException& error) {
  CStdioFile in;
  if (!in.Open(file, CFile::modeRead | CFile::typeText, &error)) return false;
  CString line;
  while (in.ReadString(line)) lines.Add(line);
  in.Close();
  return true;
}

void KvArquivosIniciais::Remove(const CString& file) {
  CArray<CString, const CString&> lines;
  CFileException error;
  if (!Le(file, lines, error)) {
    // A file that does not exist has nothing to remove and is no failure.
    if (error.m_cause != CFileException::fileNotFound) Falha(file, error, L"Leitura");
    return;
  }
  CArray<CString, const CString&> kept;
  for (INT_PTR i = 0; i < lines.GetSize(); ++i)
    if (!LinhaDaSuite(lines[i])) kept.Add(lines[i]);
  // Without a line of the suite the file is not rewritten at all.
  if (kept.GetSize() != lines.GetSize()) Escreve(file, kept);
}

void KvArquivosIniciais::Adiciona(const CString& file) {
  CArray<CString, const CString&> lines;
  CFileException error;
  // A missing file goes on with no lines and is created below; other read errors stop here, as
  // writing would replace contents that were never read.
  if (!Le(file, lines, error) && error.m_cause != CFileException::fileNotFound) {
    Falha(file, error, L"Leitura");
    return;
  }
  for (INT_PTR i = 0; i < lines.GetSize(); ++i)
    if (LinhaDeCarga(lines[i])) return;
  // A blank line before the suite's lines; one left by an earlier installation serves.
  if (lines.GetSize() == 0 || !lines[lines.GetSize() - 1].IsEmpty()) lines.Add(L"");
  lines.Add(L";; Carrega menu do KV_MorIX e os aplicativos da suite em cada desenho");
  // The second argument is what load returns when it cannot load the file; without it AutoLISP
  // would raise an error in each drawing.
  lines.Add(L"(load \"kv_morix.lsp\" \"\")");
  Escreve(file, lines);
}

void KvArquivosIniciais::Escreve(const CString& file,
                                 const CArray<CString, const CString&>& lines) {
  // The temporary file lies in the target's own folder, so the move is a rename within one volume;
  // the flags used do not allow a copy to another.
  const CString temp = file + L".kvnovo";
  CStdioFile out;
  CFileException error;
  if (!out.Open(temp, CFile::modeCreate | CFile::modeWrite | CFile::typeText, &error)) {
    // Reports the user's file, not the temporary name that failed to open.
    error.m_strFileName = file;
    Falha(file, error, L"Escrita");
    return;
  }
  for (INT_PTR i = 0; i < lines.GetSize(); ++i) out.WriteString(lines[i] + L"\n");
  out.Close();
  if (!MoveFileExW(temp, file, MOVEFILE_REPLACE_EXISTING)) {
    CFileException replace;
    // Read before DeleteFileW runs, which could overwrite the last error. The cause is set to
    // accessDenied for every failed replacement; the system's code stays in m_lOsError.
    replace.m_lOsError = static_cast<LONG>(GetLastError());
    replace.m_cause = CFileException::accessDenied;
    replace.m_strFileName = file;
    DeleteFileW(temp);
    Falha(file, replace, L"Escrita");
  }
}

// Only collects the text and counts; Executa shows the box once, after all releases.
void KvArquivosIniciais::Falha(const CString& file, const CFileException& error, LPCWSTR modo) {
  wchar_t message[512] = L"";
  error.GetErrorMessage(message, 512);
  CString item;
  item.Format(L"Arquivo: %s\nErro: %s\nModo: %s\n\n", file.GetString(), message, modo);
  m_falhas += item;
  ++m_numFalhas;
}
