// Creating the suite's dimension styles, text styles and layers from the prototype tables;
// what the drawing has already is never changed.
#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

#include "KvObjects18/drawing/KvUsrLayer.h"
#include "KvPrototipo18/KvPrototipo.h"
#include "KvPrototipo18/KvPrototipoUtil.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbSymbolTable.h"
#include "ed/HostCommands.h"
#include "ed/SystemVariables.h"
#include "ed/Transcript.h"
#include "win/Crt.h"
#include "win/Environment.h"

namespace {

// The order is part of the file format: the first value line of a style goes to DIMALT, the second
// to DIMALTD, and so on. Moving or inserting a name shifts every value after it.
constexpr const wchar_t* kDimVars[] = {
    L"DIMALT",   L"DIMALTD",  L"DIMALTF",  L"DIMALTTD", L"DIMALTTZ", L"DIMALTU", L"DIMALTZ",
    L"DIMAPOST", L"DIMASSOC", L"DIMASZ",   L"DIMAUNIT", L"DIMBLK",   L"DIMBLK1", L"DIMBLK2",
    L"DIMCEN",   L"DIMCLRD",  L"DIMCLRE",  L"DIMCLRT",  L"DIMDEC",   L"DIMDLE",  L"DIMDLI",
    L"DIMEXE",   L"DIMEXO",   L"DIMFIT",   L"DIMGAP",   L"DIMJUST",  L"DIMLFAC", L"DIMLIM",
    L"DIMPOST",  L"DIMRND",   L"DIMSAH",   L"DIMSCALE", L"DIMSD1",   L"DIMSD2",  L"DIMSE1",
    L"DIMSE2",   L"DIMSHO",   L"DIMSOXD",  L"DIMTAD",   L"DIMTDEC",  L"DIMTFAC", L"DIMTIH",
    L"DIMTIX",   L"DIMTM",    L"DIMTOFL",  L"DIMTOH",   L"DIMTOL",   L"DIMTOLJ", L"DIMTP",
    L"DIMTSZ",   L"DIMTVP",   L"DIMTXSTY", L"DIMTXT",   L"DIMTZIN",  L"DIMUNIT", L"DIMUPT",
    L"DIMZIN",
};
constexpr int kTotalDimVars = static_cast<int>(sizeof kDimVars / sizeof kDimVars[0]);
// Each style in DimStyleUSR.cfg must supply this many lines, so a change here needs the same
// change in the file.
static_assert(kTotalDimVars == 57);

// Widths the files' readers keep (terminator not counted).
constexpr std::size_t kNomeMax = 510;
// A layer record is cut to this length before it is split, so fields beyond it read as empty.
constexpr std::size_t kRegistroLayerMax = 69;
constexpr std::size_t kNomeLayerMax = 511;
constexpr double kPi = 3.14159265358979323846;

AcDbDatabase* desenho() { return acdbHostApplicationServices()->workingDatabase(); }

// Also false when there is no drawing or the table does not open, so false alone does not prove
// that the style is missing.
bool temDimStyle(const wchar_t* nome) {
  AcDbDimStyleTable* t = nullptr;
  if (!desenho() || desenho()->getDimStyleTable(t, AcDb::kForRead) != Acad::eOk) return false;
  const bool tem = t->has(nome);
  t->close();
  return tem;
}

// The table is closed again before returning because KvTextStylesLoad opens it for writing next.
bool temTextStyle(const wchar_t* nome) {
  AcDbTextStyleTable* t = nullptr;
  if (!desenho() || desenho()->getTextStyleTable(t, AcDb::kForRead) != Acad::eOk) return false;
  const bool tem = t->has(nome);
  t->close();
  return tem;
}

// The names of a name file up to its "$" line (or its end).
bool lerNomes(const wchar_t* arquivo, std::vector<std::wstring>& nomes) {
  FILE* f = _wfopen(KvArquivoPrototipo(arquivo).c_str(), L"r");
  if (!f) return false;
  std::wstring linha;
  while (KvLerLinhaPrototipo(f, linha) && (linha.empty() || linha[0] != L'$'))
    nomes.push_back(linha.substr(0, kNomeMax));
  fclose(f);
  return true;
}

// Reads up to the line after the (n+1)-th marker line: one whose last character is "*". A
// marker longer than its width is read whole, so the values after it stay in step.
bool pularMarcadores(FILE* f, int n) {
  std::wstring linha;
  // Style 0 has a marker before its values too, so n = 2 passes three markers. A file that ends
  // earlier gives false.
  for (int vistos = 0; vistos <= n;) {
    if (!KvLerLinhaPrototipo(f, linha)) return false;
    if (!linha.empty() && linha.back() == L'*') ++vistos;
  }
  return true;
}

// The last character of the value picks its type: "abc%" is set as the string "abc", "2.5@" as the
// real 2.5 and "3" as the short 3. An empty line becomes the short 0. A refused value is only
// reported, and the load goes on.
void definirVariavel(const wchar_t* nome, const std::wstring& valor) {
  resbuf rb;
  // Declared outside the branches because rb points into it until acedSetVar has run.
  std::wstring texto;
  if (!valor.empty() && valor.back() == L'%') {
    texto = valor.substr(0, valor.size() - 1);
    rb.restype = RTSTR;
    rb.resval.rstring = texto.data();
  } else if (!valor.empty() && valor.back() == L'@') {
    rb.restype = RTREAL;
    rb.resval.rreal = _wtof(valor.substr(0, valor.size() - 1).c_str());
  } else {
    rb.restype = RTSHORT;
    rb.resval.rint = static_cast<short>(_wtoi(valor.c_str()));
  }
  if (acedSetVar(nome, &rb) != RTNORM)
    acutPrintf(L"\nValor inválido para %s: %s", nome, valor.c_str());
}

// Falls back to 1, echo on, when the variable cannot be read.
int lerEco() {
  resbuf rb;
  return acedGetVar(L"cmdecho", &rb) == RTNORM ? rb.resval.rint : 1;
}

void mudarEco(int valor) {
  resbuf rb;
  rb.restype = RTSHORT;
  rb.resval.rint = static_cast<short>(valor);
  acedSetVar(L"cmdecho", &rb);
}

// Splits at each ";" and pads with empty fields to at least seven, so callers may index 0 to 6
// unchecked. "A;7;X" gives A, 7, X and four empty fields, which _wtoi reads as 0.
std::vector<std::wstring> campos(const std::wstring& registro) {
  std::vector<std::wstring> f;
  std::size_t inicio = 0;
  for (;;) {
    const std::size_t fim = registro.find(L';', inicio);
    f.push_back(registro.substr(inicio, fim == std::wstring::npos ? fim : fim - inicio));
    if (fim == std::wstring::npos) break;
    inicio = fim + 1;
  }
  while (f.size() < 7) f.emplace_back();
  return f;
}

}  // namespace

// Without the variable the path starts at "\PROTOTIPO\", which is the root of the current drive.
std::wstring KvArquivoPrototipo(const wchar_t* nome) {
  const wchar_t* raiz = _wgetenv(L"RUVADID2010");
  return std::wstring(raiz ? raiz : L"") + L"\\PROTOTIPO\\" + nome;
}

bool KvLerLinhaPrototipo(FILE* f, std::wstring& linha) {
  linha.clear();
  // Tells a blank line from the end of the file: both leave linha empty, but only the blank line
  // consumed a character. A last line without a line end still counts.
  bool algo = false;
  for (wint_t c; (c = fgetwc(f)) != WEOF;) {
    algo = true;
    if (c == L'\n') break;
    linha += static_cast<wchar_t>(c);
  }
  if (!linha.empty() && linha.back() == L'\r') linha.pop_back();
  return algo;
}

// Each line advances the count, blank ones included, and the first of two equal names wins. Lines
// are cut to the same width as in lerNomes, so a long name still finds itself.
int KvPosicaoNome(const wchar_t* arquivo, const wchar_t* nome) {
  FILE* f = _wfopen(KvArquivoPrototipo(arquivo).c_str(), L"r");
  if (!f) return -2;
  std::wstring linha;
  for (int n = 0; KvLerLinhaPrototipo(f, linha); ++n) {
    if (_wcsicmp(linha.substr(0, kNomeMax).c_str(), nome) == 0) {
      fclose(f);
      return n;
    }
  }
  fclose(f);
  return -1;
}

// Builds each missing style by setting the drawing's dimension variables and saving them under the
// style's name. That disturbs the current style, so its name is taken first and restored at the
// end, after a failure as well. Styles made before a failure stay.
int KvDimStylesLoad() {
  const int eco = lerEco();
  // Keeps the dimstyle commands below from echoing their prompts.
  mudarEco(0);
  wchar_t atual[256];
  GetCurrentDimStyleName(atual, 256);
  std::vector<std::wstring> nomes;
  int rc = lerNomes(L"DimStyleKV.cfg", nomes) ? 0 : -1;
  for (const std::wstring& nome : nomes) {
    if (rc != 0) break;
    if (temDimStyle(nome.c_str())) continue;
    // Opened afresh for each style because pularMarcadores counts markers from the start of the
    // file.
    FILE* f = _wfopen(KvArquivoPrototipo(L"DimStyleUSR.cfg").c_str(), L"r");
    if (!f) {
      rc = -2;
      break;
    }
    const int n = KvPosicaoNome(L"DimStyleKV.cfg", nome.c_str());
    std::vector<std::wstring> valores;
    if (n >= 0 && pularMarcadores(f, n)) {
      std::wstring linha;
      while (static_cast<int>(valores.size()) < kTotalDimVars && KvLerLinhaPrototipo(f, linha))
        valores.push_back(linha);
    }
    fclose(f);
    // All values are read before the first is set, so a block cut short by the end of the file
    // changes no variable.
    if (static_cast<int>(valores.size()) < kTotalDimVars) {
      rc = -2;
      break;
    }
    for (int i = 0; i < kTotalDimVars; ++i) definirVariavel(kDimVars[i], valores[i]);
    // The temDimStyle test above keeps this sequence valid: for a name already in use the command
    // would ask one more question, whether to redefine it.
    acedCommand(RTSTR, L"dimstyle", RTSTR, L"s", RTSTR, nome.c_str(), RTNONE);
  }
  if (rc == 0)
    acutPrintf(L"\nDimStyles do prototipo KV_MORIX carregados com exito.");
  else
    acutPrintf(L"\nNao consegui carregar DimStyles do prototipo KV_MORIX.\"%s\"",
               rc == -1 ? L"DimStyleKV.cfg" : L"DimStyleUSR.cfg");
  mudarEco(eco);
  if (atual[0]) RestoreDimStyle(atual);
  return rc;
}

// Takes eight lines for each missing style, in the order of the setters below: font, big font,
// generation flags, vertical, oblique angle, prior size, text size and width factor.
int KvTextStylesLoad() {
  std::vector<std::wstring> nomes;
  int rc = lerNomes(L"TextStyleKV.cfg", nomes) ? 0 : -1;
  for (const std::wstring& nome : nomes) {
    if (rc != 0) break;
    if (temTextStyle(nome.c_str())) continue;
    const int n = KvPosicaoNome(L"TextStyleKV.cfg", nome.c_str());
    // A name that is not found leaves f null, so it ends with the same -2 as a file that does not
    // open.
    FILE* f = n >= 0 ? _wfopen(KvArquivoPrototipo(L"TextStyleUSR.cfg").c_str(), L"r") : nullptr;
    if (!f) {
      rc = -2;
      break;
    }
    std::vector<std::wstring> v;
    if (pularMarcadores(f, n)) {
      std::wstring linha;
      while (v.size() < 8 && KvLerLinhaPrototipo(f, linha)) v.push_back(linha);
    }
    fclose(f);
    if (v.size() < 8) {
      rc = -2;
      break;
    }
    auto* estilo = new AcDbTextStyleTableRecord;
    estilo->setName(nome.c_str());
    estilo->setFileName(v[0].c_str());
    estilo->setBigFontFileName(v[1].c_str());
    estilo->setTextGenerationFlags(static_cast<Adesk::UInt8>(_wtoi(v[2].c_str())));
    estilo->setIsVertical(_wtoi(v[3].c_str()) != 0);
    // The file holds degrees and the record wants radians: 15 becomes about 0.262.
    estilo->setObliquingAngle(_wtof(v[4].c_str()) * kPi / 180.0);
    estilo->setPriorSize(_wtof(v[5].c_str()));
    estilo->setTextSize(_wtof(v[6].c_str()));
    estilo->setXScale(_wtof(v[7].c_str()));
    AcDbTextStyleTable* t = nullptr;
    if (desenho() && desenho()->getTextStyleTable(t, AcDb::kForWrite) == Acad::eOk) {
      // Once added, the record belongs to the database and is only closed. Until then it is ours,
      // so both failure paths delete it.
      if (t->add(estilo) == Acad::eOk)
        estilo->close();
      else
        delete estilo;
      t->close();
    } else {
      delete estilo;
    }
  }
  if (rc == 0)
    acutPrintf(L"\nTextStyles do prototipo KV_MORIX carregados com exito.");
  else
    acutPrintf(L"\nNao consegui carregar textstyles do prototipo KV_MORIX.\"%s\"",
               rc == -1 ? L"TextStyleKV.cfg" : L"TextStyleUSR.cfg");
  return rc;
}

// Pairs the two files by position: the name's line number in LayersKV.cfg selects the record of
// that number in LayersUSR.cfg. A name without a record, or with an unusable colour, is skipped
// without making the load fail.
int KvLayersLoad() {
  FILE* f = _wfopen(KvArquivoPrototipo(L"LayersKV.cfg").c_str(), L"r");
  if (!f) {
    acutPrintf(L"\nNao consegui carregar layers do prototipo KV_MORIX.\"LayersKV.cfg\"");
    return -1;
  }
  // Read character by character: "$" or the end of the file ends the list.
  std::vector<std::wstring> nomes;
  std::wstring linha;
  // A name is added when its line end is read, and "$" stops the reading anywhere in a line, not
  // just at its start.
  for (wint_t c; (c = fgetwc(f)) != WEOF && c != L'$';) {
    if (c == L'\n') {
      nomes.push_back(linha);
      linha.clear();
    } else if (c != L'\r' && linha.size() < kNomeLayerMax) {
      linha += static_cast<wchar_t>(c);
    }
  }
  fclose(f);

  int rc = 0;
  for (const std::wstring& nome : nomes) {
    const int n = KvPosicaoNome(L"LayersKV.cfg", nome.c_str());
    if (n < 0) continue;
    FILE* usr = _wfopen(KvArquivoPrototipo(L"LayersUSR.cfg").c_str(), L"r");
    if (!usr) {
      rc = RTERROR;
      break;
    }
    std::wstring registro;
    bool achou = false;
    for (int i = 0; KvLerLinhaPrototipo(usr, registro);) {
      // Such lines take no number: "A", blank, "B" makes B record 1. A blank first line does
      // count, as record 0.
      if (registro.empty() && i > 0) continue;  // blank lines after the first record
      if (i++ == n) {
        achou = true;
        break;
      }
    }
    fclose(usr);
    if (!achou) continue;
    std::vector<std::wstring> c = campos(registro.substr(0, kRegistroLayerMax));
    const int cor = _wtoi(c[1].c_str());
    // Only the plain colour numbers pass. 0 is ByBlock, and also what _wtoi gives for text that is
    // no number; 256 is ByLayer.
    if (cor < 1 || cor > 255) continue;
    std::wstring layer = c[0], tipo = c[2];
    CreateUsrLayer(layer.data(), cor, tipo.data(), _wtoi(c[3].c_str()) != 0,
                   _wtoi(c[4].c_str()) != 0, _wtoi(c[5].c_str()) != 0, _wtoi(c[6].c_str()) != 0);
  }
  if (rc == 0)
    acutPrintf(L"\nLayers do prototipo KV_MORIX carregados com exito.");
  else
    acutPrintf(L"\nNao consegui carregar layers do prototipo KV_MORIX.\"LayersUSR.cfg\"");
  return rc;
}

void KvLayersLoadCmd() { KvLayersLoad(); }
void KvDimStylesLoadCmd() { KvDimStylesLoad(); }
void KvTextStylesLoadCmd() { KvTextStylesLoad(); }
// The three loads are independent: each prints its own message, and a failure in one does not stop
// the next.
void KvPrototipoLoadCmd() {
  KvDimStylesLoad();
  KvTextStylesLoad();
  KvLayersLoad();
}
