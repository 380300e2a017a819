/*
 * Keeps, for each profile code, the series names tied to it, and turns the section descriptions of
 * three import sources into bar records. The names live in a linked list of codes that starts at
 * head; loading and saving share one text format and differ between sources in the file name
 * alone. To parse a description, its tokens are collected, the code picks a rule string from the
 * source's table, and aplica runs that string to write the dimensions and the profile type.
 */
#include "zovozad18/import/KvSeriesImportacao.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <string>
#include <vector>

#include "win/Crt.h"
#include "win/Environment.h"
#include "zovozad18/import/KvListasImportacao.h"
#include "zovozad18/import/KvParametrosImportacao.h"

namespace {

// Success is -1 and failure 0, so a caller has to test for nonzero; comparing with 1 would miss
// it.
constexpr int kVerdadeiro = -1;

std::wstring caminhoSupport(const wchar_t* arquivo) {
  const wchar_t* raiz = _wgetenv(L"RUVADID2010");
  return std::wstring(raiz != nullptr ? raiz : L"") + L"\\SUPPORT\\" + arquivo;
}

// One line without its line end, read whole whatever its length; false at the end of the file.
bool leLinha(FILE* f, std::wstring& linha) {
  linha.clear();
  wchar_t buf[256];
  bool leu = false;
  while (fgetws(buf, 256, f) != nullptr) {
    leu = true;
    linha += buf;
    if (!linha.empty() && linha.back() == L'\n') break;
  }
  while (!linha.empty() && (linha.back() == L'\n' || linha.back() == L'\r')) linha.pop_back();
  return leu;
}

// The rules that fill a record from tokens: "k:n" dimension k takes token n, followed by "*"
// (times 10), "/" (divided by 10), "|" (absolute value), "m" (mass per metre of an area in
// cm2), "M" (twice that); "7:w" the welded I section's mass from dimensions 1 to 4.
struct Regra {
  int kind;  // 0: no rule, the kind not set
  // Fields run from left to right, so 7:w has to follow the fields that set dimensions 1 to 4.
  // Dimensions count from 1 and tokens from 0.
  const char* campos;
};

const Regra kNenhuma{0, ""};

// Two dimensions may take the same token, as in "1:2 2:2", where one size serves for both. Code 33
// is stored as kind 21, so the kind in the record need not equal the code asked for.
Regra regraCype(int code) {
  switch (code) {
    case 1:
    case 2:
    case 3:
    case 31:
      return {code, "1:2 2:3 3:4"};
    case 4:
    case 5:
    case 6:
    case 7:
    case 16:
      return {code, "1:2 2:2 3:4"};
    case 8:
    case 9:
    case 10:
    case 11:
      return {code, "1:2 2:3 3:5 4:4"};
    case 12:
    case 17:
      return {code, "1:2 2:2 3:4 7:5m"};
    case 13:
    case 14:
    case 15:
      return {code, "1:2 2:2 3:4 7:5M"};
    case 18:
    case 19:
    case 20:
      return {code, "1:2 2:3 3:5 4:4 7:w"};
    case 21:
    case 33:
      return {21, "1:2 2:3 3:5 4:4 7:6m"};
    case 25:
      return {code, "1:2 2:3 3:4 4:5"};
    case 30:
      return {code, "1:2 2:3"};
    case 32:
    case 35:
      return {code, "1:2 2:3 3:4 4:5 5:6"};
    case 34:
      return {code, "1:2 2:3 3:4 4:5 5:6 6:7"};
    default:
      return kNenhuma;
  }
}

// The highest token read here is 7, which BarraFromTokens relies on when it pads to eight tokens;
// a rule that reads further needs more padding there.
Regra regraAutoMetal(int code) {
  switch (code) {
    case 1:
    case 4:
    case 12:
    case 16:
    case 17:
      return {code, "1:2 2:3 3:4 7:5"};
    case 2:
    case 3:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
    case 13:
    case 14:
    case 15:
    case 18:
    case 19:
    case 20:
    case 21:
      return {code, "1:2 2:3 3:4 4:5 7:6"};
    case 33:
      return {21, "1:2 2:3 3:4 4:5 7:6"};
    case 30:
      return {code, "1:2 2:3"};
    case 31:
      return {code, "1:2 2:3 3:4"};
    case 32:
    case 35:
      return {code, "1:2 2:3 3:4 4:5 5:6"};
    case 34:
      return {code, "1:2 2:3 3:4 4:5 5:6 6:7"};
    default:
      return kNenhuma;
  }
}

// The codes both STRAP layouts read alike.
Regra regraStrapComum(int code) {
  switch (code) {
    case 10:
      return {code, "1:3 2:4 3:6 4:5"};
    case 12:
    case 13:
    case 14:
    case 15:
    case 17:
      return {code, "1:3 2:3 3:5 7:2/"};
    case 16:
      return {code, "1:3 2:3 3:5"};
    case 18:
    case 19:
    case 20:
    case 21:
      return {code, "1:3 2:4 3:6 4:5 7:2/"};
    case 33:
      return {21, "1:3 2:4 3:6 4:5 7:2/"};
    case 32:
    case 35:
      return {code, "1:2 2:3 3:4 4:5 5:6"};
    case 34:
      return {code, "1:2 2:3 3:4 4:5 5:6 6:7"};
    default:
      return kNenhuma;
  }
}

Regra regraStrap72(int code) {
  switch (code) {
    case 1:
    case 2:
    case 3:
    case 5:
      return {code, "1:3 2:4 3:5"};
    case 4:
    case 6:
    case 7:
      return {code, "1:3 2:3 3:5"};
    case 8:
      return {code, "1:3 2:4 3:5 4:7"};
    case 9:
    case 11:
      return {code, "1:2 2:3 3:5 4:4"};
    case 30:
      return {code, "1:2 2:3"};
    case 31:
      return {code, "1:2 2:3 3:4"};
    default:
      return regraStrapComum(code);
  }
}

Regra regraStrap73(int code) {
  switch (code) {
    case 1:
    case 2:
    case 3:
      return {code, "1:3* 2:4* 3:5"};
    case 4:
    case 5:
    case 6:
    case 7:
      return {code, "1:3* 2:3* 3:5"};
    case 8:
    case 9:
    case 11:
      // Token 17 needs at least 18 words; with fewer, aplica returns false. The sign of the value
      // is dropped.
      return {code, "1:3* 2:4* 3:5 4:17|"};
    case 30:
      return {code, "1:3 2:4"};
    case 31:
      return {code, "1:3 2:4 3:5"};
    default:
      return regraStrapComum(code);
  }
}

double valor(const std::wstring& token) { return std::wcstod(token.c_str(), nullptr); }

// Applies the rule; false when it reads a token the description does not have.
bool aplica(const Regra& regra, const std::vector<std::wstring>& tokens, tagKV_GBARRA& barra) {
  if (regra.kind == 0) return true;
  for (const char* p = regra.campos; *p != '\0';) {
    while (*p == ' ') ++p;
    if (*p == '\0') break;
    const int k = static_cast<int>(std::strtol(p, const_cast<char**>(&p), 10));
    ++p;  // ':'
    double& d = barra.dim[k - 1];
    if (*p == 'w') {
      ++p;
      const double h = barra.dim[0], b = barra.dim[1], tf = barra.dim[2], tw = barra.dim[3];
      // Two flanges plus the web between them, for sizes in mm, times a metre of length and
      // 7.85e-6 kg per mm3. With h 200, b 100, tf 10 and tw 6 the area is 2000 + 1080 = 3080 mm2
      // and the mass 24.178 kg/m.
      d = (2 * b * tf + (h - tf - tf) * tw) * 1000 * 7.85e-6;
      continue;
    }
    const size_t n = static_cast<size_t>(std::strtol(p, const_cast<char**>(&p), 10));
    // A missing token stops the rule midway: dimensions already written stay written, while
    // tipoPerfil keeps its old value.
    if (n >= tokens.size()) return false;
    double v = valor(tokens[n]);
    switch (*p) {
      case '*':
        v *= 10, ++p;
        break;
      case '/':
        v /= 10, ++p;
        break;
      case '|':
        v = std::fabs(v), ++p;
        break;
      case 'm':
        // An area of 10 cm2 is 1000 mm2, so a metre weighs 7.85 kg; the M case gives 15.7.
        v = v * 100 * 1000 * 7.85e-6, ++p;
        break;
      case 'M':
        v = v * 2 * 100 * 1000 * 7.85e-6, ++p;
        break;
      default:
        break;
    }
    d = v;
  }
  barra.tipoPerfil = regra.kind;
  return true;
}

std::vector<std::wstring> palavras(const wchar_t* texto) {
  WStrList l;
  SeparaPalavras(texto, l);
  std::vector<std::wstring> out;
  for (int i = 0; i < l.GetCount(); ++i) out.emplace_back(l.GetAt(i));
  return out;
}

}  // namespace

CypeCadSeries::CypeCadSeries() : head(nullptr) {}

CypeCadSeries::~CypeCadSeries() {
  while (head != nullptr) {
    Codigo* c = head;
    head = c->next;
    delete c->names;
    delete c;
  }
}

CypeCadSeries::Codigo* CypeCadSeries::Find(int code) const {
  for (Codigo* c = head; c != nullptr; c = c->next)
    if (c->code == code) return c;
  return nullptr;
}

int CypeCadSeries::Load() { return LoadFile(L"CypeAssoc.lst"); }
int CypeCadSeries::Save() { return SaveFile(L"CypeAssoc.lst"); }
int AutoMetalSeries::Load() { return LoadFile(L"AutoMetalAssoc.lst"); }
int AutoMetalSeries::Save() { return SaveFile(L"AutoMetalAssoc.lst"); }
int StrapSeries::Load() { return LoadFile(L"StrapAssoc.lst"); }
int StrapSeries::Save() { return SaveFile(L"StrapAssoc.lst"); }

// A line such as "?12?" opens code 12, and the lines after it are its names until the next such
// line; names before the first code are ignored. The list is not cleared first, so loading adds to
// it. Returns 0 when the file cannot be opened.
int CypeCadSeries::LoadFile(const wchar_t* fileName) {
  FILE* f = _wfopen(caminhoSupport(fileName).c_str(), L"rt");
  if (f == nullptr) return 0;
  std::wstring linha;
  bool temCodigo = false;
  int codigo = 0;
  while (leLinha(f, linha)) {
    if (!linha.empty() && linha[0] == L'?') {
      codigo = _wtoi(linha.c_str() + 1);
      temCodigo = true;
      AddCode(codigo);
    } else if (temCodigo) {
      AddSeries(codigo, linha.c_str());
    }
  }
  fclose(f);
  return kVerdadeiro;
}

int CypeCadSeries::SaveFile(const wchar_t* fileName) {
  FILE* f = _wfopen(caminhoSupport(fileName).c_str(), L"wt");
  if (f == nullptr) return 0;
  for (const Codigo* c = head; c != nullptr; c = c->next) {
    // A code with no names is left out, so it does not come back on the next load.
    if (c->names == nullptr || c->names->GetCount() == 0) continue;
    fwprintf(f, L"?%d?\n", c->code);
    for (int i = 0; i < c->names->GetCount(); ++i) {
      fputws(c->names->GetAt(i), f);
      fputws(L"\n", f);
    }
  }
  fclose(f);
  return kVerdadeiro;
}

int CypeCadSeries::AddCode(int code) {
  if (Find(code) != nullptr) return kVerdadeiro;
  // fim points at the link to fill, head or the last node's next, so an empty list needs no case
  // of its own.
  Codigo** fim = &head;
  while (*fim != nullptr) fim = &(*fim)->next;
  *fim = new Codigo{code, nullptr, nullptr};
  return kVerdadeiro;
}

int CypeCadSeries::AddSeries(int code, const wchar_t* name) {
  if (name == nullptr) return 0;
  AddCode(code);
  Codigo* c = Find(code);
  if (c->names == nullptr) c->names = new WStrList;
  if (!c->names->Contains(name)) c->names->Append(name);
  return kVerdadeiro;
}

int CypeCadSeries::RemoveSeriesAt(int code, int index) {
  Codigo* c = Find(code);
  if (c == nullptr) return 0;
  if (c->names != nullptr) c->names->RemoveAt(index);
  return kVerdadeiro;
}

int CypeCadSeries::GetSeriesCount(int code) {
  const Codigo* c = Find(code);
  return c == nullptr || c->names == nullptr ? 0 : c->names->GetCount();
}

// The caller owns the copy in text. The old buffer is released with delete[], so text must come in
// as null or as memory from new[]; on failure it is left alone.
int CypeCadSeries::GetSeriesAt(int code, int index, wchar_t*& text) {
  const Codigo* c = Find(code);
  if (c == nullptr || c->names == nullptr || index < 0 || index >= c->names->GetCount()) return 0;
  const wchar_t* nome = c->names->GetAt(index);
  const size_t n = std::wcslen(nome);
  wchar_t* copia = new wchar_t[n + 1];
  std::wmemcpy(copia, nome, n + 1);
  delete[] text;
  text = copia;
  return kVerdadeiro;
}

// With cut nonzero the name is first reduced to its series part, so "HE200" is looked up as "HE";
// otherwise it is looked up whole.
int CypeCadSeries::HasSeries(const wchar_t* name, int cut) {
  if (name == nullptr) return 0;
  std::wstring procurado = name;
  if (cut) {
    std::vector<wchar_t> out(procurado.size() + 1);
    GetSeriesName(name, out.data(), static_cast<int>(out.size()));
    procurado = out.data();
  }
  for (const Codigo* c = head; c != nullptr; c = c->next)
    if (c->names != nullptr && c->names->Contains(procurado.c_str())) return kVerdadeiro;
  return 0;
}

// Keeps the first character whatever it is, then goes on up to a blank or digit: "W 360" gives "W"
// and "2L50" gives "2L". A result longer than the buffer is cut to outSize - 1 characters and is
// still terminated.
void CypeCadSeries::GetSeriesName(const wchar_t* name, wchar_t* out, int outSize) {
  if (out == nullptr || outSize <= 0) return;
  int n = 0;
  if (name != nullptr && name[0] != L'\0') {
    n = 1;
    while (name[n] != L'\0' && name[n] != L' ' && !(name[n] >= L'0' && name[n] <= L'9')) ++n;
  }
  if (n > outSize - 1) n = outSize - 1;
  if (n > 0) std::wmemcpy(out, name, static_cast<size_t>(n));
  out[n] = L'\0';
}

int CypeCadSeries::GetCodeOfSeries(const wchar_t* name) {
  if (name == nullptr) return 0;
  for (const Codigo* c = head; c != nullptr; c = c->next)
    if (c->names != nullptr && c->names->Contains(name)) return c->code;
  return 0;
}

int CypeCadSeries::BarraFromDescription(int code, const wchar_t* description, tagKV_GBARRA& barra) {
  std::vector<std::wstring> tokens;
  std::wstring atual;
  for (const wchar_t* p = description != nullptr ? description : L"";; ++p) {
    // The terminating null also ends a token, so the last one is stored before the loop breaks.
    // Empty tokens are dropped and take no index: in "A||B", B is token 1.
    if (*p == L'|' || *p == L'\x00B3' || *p == L'\0') {
      if (!atual.empty()) {
        if (atual.size() >= 400) return 0;
        tokens.push_back(atual);
      }
      atual.clear();
      if (*p == L'\0') break;
    } else {
      atual += *p;
    }
  }
  if (tokens.empty()) return 0;
  // Reached only with at least one token, so an empty description leaves the record untouched. A
  // code without a rule then yields zero dimensions and still succeeds.
  for (double& d : barra.dim) d = 0;
  barra.tipoBarra = static_cast<KvObject::TipoBarra>(0);
  return aplica(regraCype(code), tokens, barra) ? kVerdadeiro : 0;
}

int StrapSeries::BarraFromDescription(int code, const wchar_t* description, tagKV_GBARRA& barra) {
  const std::vector<std::wstring> tokens = palavras(description);
  // Many rules set no fourth dimension, so a value left from an earlier bar is cleared here; other
  // dimensions that the rule does not name keep what they held.
  barra.dim[3] = 0;
  barra.tipoBarra = static_cast<KvObject::TipoBarra>(0);
  const Regra r = ParametrosImportacao.versaoStrap == 72 ? regraStrap72(code) : regraStrap73(code);
  return aplica(r, tokens, barra) ? kVerdadeiro : 0;
}

int AutoMetalSeries::BarraFromTokens(int code, const WStrList& tokens, tagKV_GBARRA& barra) {
  std::vector<std::wstring> t;
  for (int i = 0; i < tokens.GetCount(); ++i) t.emplace_back(tokens.GetAt(i));
  // Stays in force when the code has no rule; otherwise aplica replaces it with the rule's kind,
  // 21 for code 33.
  barra.tipoPerfil = code;
  barra.dim[3] = 0;
  barra.tipoBarra = static_cast<KvObject::TipoBarra>(0);
  const Regra r = regraAutoMetal(code);
  // Tokens the reader did not pass read as 0 here: this parser always succeeds.
  while (r.kind != 0 && t.size() < 8) t.emplace_back();
  aplica(r, t, barra);
  return kVerdadeiro;
}
