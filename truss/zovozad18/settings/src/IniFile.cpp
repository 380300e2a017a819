#include "zovozad18/settings/IniFile.h"

#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "ed/Transcript.h"
#include "win/Crt.h"
#include "win/Environment.h"
#include "win/Codepage.h"
#include "win/Files.h"

namespace {

constexpr const wchar_t* kMensagem = L"\nNão foi possível abrir arquivo INI.\n";
constexpr std::size_t kCaminhoMax = 540;

wchar_t g_caminho[kCaminhoMax] = L"";
bool g_avisado = false;

bool chaveIgual(const std::wstring& line, const wchar_t* key) {
  const std::size_t n = std::min(line.find(L'='), line.size());
  return std::wcslen(key) == n && line.compare(0, n, key) == 0;
}

enum class Codificacao { Ansi, Utf8, Utf16Le, Utf16Be };

// One reading of the whole file: its lines without their ends and how it was written.
struct Leitura {
  bool aberto = false;
  bool inteiro = false;  // read to its end without an error
  Codificacao codificacao = Codificacao::Ansi;
  std::vector<std::wstring> linhas;
  bool avisada = false;   // its long lines were told
  bool alterada = false;  // keys set in a session and not yet written
};

int g_sessoes = 0;
std::unique_ptr<Leitura> g_lida;

// The 1252 characters of the bytes and the bytes of the characters (-1: none), made once: a
// file of megabytes is then converted in one pass.
struct Tabela1252 {
  wchar_t caractere[256];
  std::vector<int> byte = std::vector<int>(65536, -1);
  Tabela1252() {
    for (int b = 0; b < 256; ++b) {
      const char c = static_cast<char>(b);
      if (MultiByteToWideChar(1252, 0, &c, 1, &caractere[b], 1) != 1)
        caractere[b] = static_cast<wchar_t>(b);
    }
    for (int b = 255; b >= 0; --b) byte[static_cast<unsigned short>(caractere[b])] = b;
  }
};

const Tabela1252& tabela1252() {
  static const Tabela1252 tabela;
  return tabela;
}

std::wstring decodifica(const std::string& bytes, Codificacao& codificacao) {
  std::size_t inicio = 0;
  codificacao = Codificacao::Ansi;
  if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) {
    codificacao = Codificacao::Utf8;
    inicio = 3;
  } else if (bytes.compare(0, 2, "\xFF\xFE") == 0) {
    codificacao = Codificacao::Utf16Le;
    inicio = 2;
  } else if (bytes.compare(0, 2, "\xFE\xFF") == 0) {
    codificacao = Codificacao::Utf16Be;
    inicio = 2;
  }
  const char* dados = bytes.data() + inicio;
  const int tamanho = static_cast<int>(bytes.size() - inicio);
  std::wstring texto;
  if (codificacao == Codificacao::Utf16Le || codificacao == Codificacao::Utf16Be) {
    texto.reserve(static_cast<std::size_t>(tamanho) / 2);
    const bool le = codificacao == Codificacao::Utf16Le;
    for (int i = 0; i + 1 < tamanho; i += 2) {
      const unsigned char a = static_cast<unsigned char>(dados[i]);
      const unsigned char b = static_cast<unsigned char>(dados[i + 1]);
      texto.push_back(static_cast<wchar_t>(le ? (a | (b << 8)) : ((a << 8) | b)));
    }
    return texto;
  }
  if (tamanho == 0) return texto;
  const UINT pagina = codificacao == Codificacao::Utf8 ? CP_UTF8 : 1252;
  const int n = MultiByteToWideChar(pagina, 0, dados, tamanho, nullptr, 0);
  texto.resize(static_cast<std::size_t>(n > 0 ? n : 0));
  if (n > 0) MultiByteToWideChar(pagina, 0, dados, tamanho, texto.data(), n);
  return texto;
}

// Where the lines of a text are: CR LF, CR CR LF, LF and a lone CR each end one. The
// callback takes each line's start and length.
template <typename Texto, typename Linha>
void separaLinhas(const Texto& textoInteiro, Linha linha) {
  using C = typename Texto::value_type;
  const C* texto = textoInteiro.data();
  std::size_t inicio = 0;
  const std::size_t n = textoInteiro.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (texto[i] != C('\n') && texto[i] != C('\r')) continue;
    linha(inicio, i - inicio);
    if (texto[i] == C('\r') && i + 2 < n && texto[i + 1] == C('\r') && texto[i + 2] == C('\n'))
      i += 2;
    else if (texto[i] == C('\r') && i + 1 < n && texto[i + 1] == C('\n'))
      ++i;
    inicio = i + 1;
  }
  if (inicio < n) linha(inicio, n - inicio);
}

// The file's lines without their ends. 1252 text is split as bytes and each line converted
// on its own, so a line of megabytes is copied once.
std::vector<std::wstring> linhasDe(const std::string& bytes, Codificacao& codificacao) {
  std::vector<std::wstring> linhas;
  codificacao = Codificacao::Ansi;
  if (bytes.compare(0, 3, "\xEF\xBB\xBF") != 0 && bytes.compare(0, 2, "\xFF\xFE") != 0 &&
      bytes.compare(0, 2, "\xFE\xFF") != 0) {
    const wchar_t* tabela = tabela1252().caractere;
    separaLinhas(bytes, [&](std::size_t inicio, std::size_t tamanho) {
      std::wstring& linha = linhas.emplace_back(tamanho, L'\0');
      const unsigned char* de = reinterpret_cast<const unsigned char*>(bytes.data()) + inicio;
      wchar_t* para = linha.data();
      for (const unsigned char* fim = de + tamanho; de != fim; ++de, ++para) *para = tabela[*de];
    });
    return linhas;
  }
  const std::wstring texto = decodifica(bytes, codificacao);
  separaLinhas(texto, [&](std::size_t inicio, std::size_t tamanho) {
    linhas.emplace_back(texto, inicio, tamanho);
  });
  return linhas;
}

std::unique_ptr<Leitura> le() {
  auto leitura = std::make_unique<Leitura>();
  FILE* file = _wfopen(CaminhoCfg(), L"rb");
  if (file == nullptr) return leitura;
  leitura->aberto = true;
  std::string bytes;
  if (fseek(file, 0, SEEK_END) == 0) {
    const long tamanho = ftell(file);
    if (tamanho > 0) bytes.reserve(static_cast<std::size_t>(tamanho));
    fseek(file, 0, SEEK_SET);
  }
  char bloco[65536];
  std::size_t n = 0;
  while ((n = fread(bloco, 1, sizeof bloco, file)) > 0) bytes.append(bloco, n);
  leitura->inteiro = ferror(file) == 0;
  fclose(file);
  leitura->linhas = linhasDe(bytes, leitura->codificacao);
  return leitura;
}

// The reading of this call: the session's, or a fresh one that the caller drops.
Leitura& leitura(std::unique_ptr<Leitura>& propria) {
  if (g_sessoes > 0) {
    if (!g_lida) g_lida = le();
    return *g_lida;
  }
  propria = le();
  return *propria;
}

// Lines the reader cannot hold are told once per reading, with the file and the line.
void avisaLinhasLongas(Leitura& leitura) {
  if (leitura.avisada) return;
  leitura.avisada = true;
  for (std::size_t i = 0; i < leitura.linhas.size(); ++i)
    if (leitura.linhas[i].size() > static_cast<std::size_t>(IniFile::kLineMax))
      acutPrintf(L"\nArquivo %ls, linha %lu: mais de %d caracteres; linha ignorada.\n",
                 CaminhoCfg(), static_cast<unsigned long>(i + 1), IniFile::kLineMax);
}

// The lines in the file's encoding with CR LF ends; false when a character cannot be held.
bool codifica(const std::vector<std::wstring>& linhas, Codificacao codificacao,
              std::string& bytes) {
  std::size_t total = 0;
  for (const std::wstring& linha : linhas) total += linha.size() + 2;
  if (codificacao == Codificacao::Ansi) {
    // Line by line and by pointer: a file of megabytes in one quick pass.
    const int* tabela = tabela1252().byte.data();
    bytes.assign(total, '\0');
    char* para = bytes.data();
    for (const std::wstring& linha : linhas) {
      const wchar_t* de = linha.data();
      for (const wchar_t* fim = de + linha.size(); de != fim; ++de, ++para) {
        const int b = tabela[static_cast<unsigned short>(*de)];
        if (b < 0) return false;
        *para = static_cast<char>(b);
      }
      *para++ = '\r';
      *para++ = '\n';
    }
    return true;
  }
  std::wstring texto;
  texto.reserve(total);
  for (const std::wstring& linha : linhas) texto.append(linha).append(L"\r\n");
  switch (codificacao) {
    case Codificacao::Utf16Le:
    case Codificacao::Utf16Be: {
      const bool le = codificacao == Codificacao::Utf16Le;
      bytes = le ? "\xFF\xFE" : "\xFE\xFF";
      for (wchar_t c : texto) {
        const char a = static_cast<char>(c & 0xFF), b = static_cast<char>((c >> 8) & 0xFF);
        bytes.push_back(le ? a : b);
        bytes.push_back(le ? b : a);
      }
      return true;
    }
    case Codificacao::Ansi:
      return false;  // written above
    case Codificacao::Utf8: {
      bytes = "\xEF\xBB\xBF";
      if (texto.empty()) return true;
      const int chars = static_cast<int>(texto.size());
      const int n =
          WideCharToMultiByte(CP_UTF8, 0, texto.data(), chars, nullptr, 0, nullptr, nullptr);
      if (n <= 0) return false;
      bytes.resize(3 + static_cast<std::size_t>(n));
      WideCharToMultiByte(CP_UTF8, 0, texto.data(), chars, bytes.data() + 3, n, nullptr, nullptr);
      return true;
    }
  }
  return false;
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

IniFile::Sessao::Sessao() { ++g_sessoes; }

IniFile::Sessao::~Sessao() {
  if (g_sessoes == 1) Grava();
  if (--g_sessoes == 0) g_lida.reset();
}

int IniFile::GetKey(const wchar_t* key, wchar_t* value) {
  std::unique_ptr<Leitura> propria;
  Leitura& lida = leitura(propria);
  if (!lida.aberto) {
    if (!g_avisado) acutPrintf(kMensagem);
    g_avisado = true;
    return RTERROR;
  }
  g_avisado = false;
  avisaLinhasLongas(lida);
  for (const std::wstring& line : lida.linhas) {
    if (line.size() > static_cast<std::size_t>(kLineMax) || !chaveIgual(line, key)) continue;
    const std::size_t igual = line.find(L'=');
    std::wcscpy(value, igual == std::wstring::npos ? L"" : line.c_str() + igual + 1);
    return RTNORM;
  }
  return RTERROR;
}

namespace {

// The lines written over the file, whole beside it first, so a failure half-way loses nothing.
int grava(const std::vector<std::wstring>& lines, Codificacao codificacao) {
  std::string bytes;
  if (!codifica(lines, codificacao, bytes)) {
    acutPrintf(kMensagem);
    return RTERROR;
  }
  const std::wstring temporario = std::wstring(CaminhoCfg()) + L".tmp";
  FILE* file = _wfopen(temporario.c_str(), L"wb");
  if (file == nullptr) {
    acutPrintf(kMensagem);
    return RTERROR;
  }
  bool escrito = bytes.empty() || fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  escrito = fflush(file) == 0 && !ferror(file) && escrito;
  escrito = fclose(file) == 0 && escrito;
  if (!escrito || !MoveFileExW(temporario.c_str(), CaminhoCfg(), MOVEFILE_REPLACE_EXISTING)) {
    _wremove(temporario.c_str());
    acutPrintf(kMensagem);
    return RTERROR;
  }
  return RTNORM;
}

}  // namespace

int IniFile::SetKey(const wchar_t* key, const wchar_t* value) {
  const std::wstring novaLinha = std::wstring(key) + L"=" + value;
  std::unique_ptr<Leitura> propria;
  Leitura& lida = leitura(propria);
  if (lida.aberto && !lida.inteiro) {
    // What was not read would be lost from the file.
    acutPrintf(L"\nArquivo %ls: erro de leitura; o arquivo não foi gravado.\n", CaminhoCfg());
    return RTERROR;
  }
  avisaLinhasLongas(lida);
  // Every line is kept as it was, those the reader could not read too; only empty lines go.
  std::vector<std::wstring> lines;
  lines.reserve(lida.linhas.size() + 1);
  bool trocada = false;
  for (std::wstring& line : lida.linhas) {
    if (line.empty()) continue;
    if (!trocada && line.size() <= static_cast<std::size_t>(kLineMax) && chaveIgual(line, key)) {
      trocada = true;
      lines.push_back(novaLinha);
    } else {
      lines.push_back(std::move(line));
    }
  }
  if (!trocada) lines.push_back(novaLinha);
  if (!lida.aberto) lida.codificacao = Codificacao::Ansi;
  lida.aberto = lida.inteiro = true;
  lida.linhas = std::move(lines);
  // In a session the file is written once, when it ends (or at Grava).
  if (g_sessoes > 0) {
    lida.alterada = true;
    return RTNORM;
  }
  return grava(lida.linhas, lida.codificacao);
}

int IniFile::Sessao::Grava() {
  if (!g_lida || !g_lida->alterada) return RTNORM;
  g_lida->alterada = false;
  return grava(g_lida->linhas, g_lida->codificacao);
}
