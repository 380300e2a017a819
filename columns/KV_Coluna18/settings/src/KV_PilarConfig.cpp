// The drawing settings of the column command and their file "coluna.cfg".
#include <cstdio>
#include <cstdlib>
#include <cwchar>

#include "KV_Coluna18/settings/KV_Config.h"
#include "KV_MorIX/KvString.h"
#include "KV_MorIX/KvTextUtils.h"
#include "KvObjects18/utils/KvDimScale.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbSymbolTable.h"
#include "win/Crt.h"
#include "win/Environment.h"
#include "win/WinTypes.h"

namespace {

// Grava writes this line and Le demands it, letter case aside, so changing it makes Le refuse the
// files already saved.
constexpr const wchar_t* kCabecalho = L"[Configuração - KvPilar]";
constexpr int kLinhaMax = 512;

// The new text is copied before the old one is released, so valor may point into the field's
// present text. The field may be null, but what it holds must come from new[], as delete[]
// releases it.
void troca(wchar_t*& campo, const wchar_t* valor) {
  wchar_t* novo = kvStrDup(valor);
  delete[] campo;
  campo = novo;
}

// A null on either side leaves destino untouched. No length is passed, so the caller's buffer has
// to hold the whole text and its terminator.
bool copia(const wchar_t* texto, wchar_t* destino) {
  if (destino == nullptr || texto == nullptr) return false;
  wcscpy(destino, texto);
  return true;
}

// The value of the first line that holds the key (anywhere, without regard to case): what
// follows its first '=' up to the line end or a ';' remark. False when no line holds it.
bool valorDaChave(FILE* file, const wchar_t* chave, wchar_t* valor) {
  // Each search starts again at the top, so the order of the lines in the file does not matter; if
  // a key stands in two lines, the first one counts.
  rewind(file);
  wchar_t linha[kLinhaMax];
  while (fgetws(linha, kLinhaMax, file) != nullptr) {
    if (stristr(linha, chave) == nullptr) continue;
    // For "TitleColor=7 ; verde era 3" the rest after '=' is "7 ; verde era 3", and the cut at ';'
    // leaves "7 ". A line that holds the key but no '=' gives an empty value.
    wchar_t* resto = CloseInChar(linha, L'=');
    if (resto == linha) resto = linha + wcslen(linha);
    CloseInChar(resto, L"\n\r;");
    // Fits because valor has kLinhaMax characters, as many as the line it was cut from; a caller
    // with a smaller buffer would be overrun.
    wcscpy(valor, resto);
    return true;
  }
  return false;
}

void leTexto(FILE* file, const wchar_t* chave, wchar_t*& campo) {
  wchar_t valor[kLinhaMax];
  if (!valorDaChave(file, chave, valor)) return;
  wchar_t* texto = valor;
  // With quotes, only what stands between the first two is kept, so blanks outside them drop out:
  // "1-50" followed by a blank gives 1-50. Without quotes the value is taken as it stands, blanks
  // included.
  wchar_t* aspas = wcschr(valor, L'"');
  if (aspas != nullptr) {
    texto = aspas + 1;
    CloseInChar(texto, L'"');
  }
  troca(campo, texto);
}

void leInteiro(FILE* file, const wchar_t* chave, int& campo) {
  wchar_t valor[kLinhaMax];
  // wcstol skips leading blanks and stops at the first character that is no digit, so "7 " gives
  // 7. A key that is missing leaves the field alone, while a value without digits sets it to 0.
  if (valorDaChave(file, chave, valor)) campo = static_cast<int>(wcstol(valor, nullptr, 10));
}

void leReal(FILE* file, const wchar_t* chave, double& campo) {
  wchar_t valor[kLinhaMax];
  if (valorDaChave(file, chave, valor)) campo = wcstod(valor, nullptr);
}

double alturaDoEstilo(AcDbDatabase* db, const wchar_t* nome) {
  AcDbTextStyleTable* tabela = nullptr;
  // The drawing's current text size is the answer unless the named style is found, so a null name,
  // an unreadable table or an unknown style all end in a usable height.
  double altura = db->textsize();
  if (nome == nullptr || db->getTextStyleTable(tabela, AcDb::kForRead) != Acad::eOk) return altura;
  AcDbSymbolTableRecord* registro = nullptr;
  if (tabela->getAt(nome, registro, AcDb::kForRead) == Acad::eOk) {
    if (auto* estilo = AcDbTextStyleTableRecord::cast(registro)) altura = estilo->textSize();
    // The record and the table are closed on each path that opened them; an object left open would
    // make later attempts to open it for write fail.
    registro->close();
  }
  tabela->close();
  return altura;
}

}  // namespace

// Padrao can run here because the field initialisers have already set the texts to null, which
// troca may delete. mensagem stays null until a save or a read sets it.
KV_PilarConfig::KV_PilarConfig() { Padrao(); }

KV_PilarConfig::~KV_PilarConfig() {
  for (wchar_t* texto : {estiloCota, estiloTitulo, estiloQtd, layerPilar, layerViga, layerSolda,
                         layerVista, mensagem})
    delete[] texto;
}

// Leaves mensagem, escalaCota, corCota, alturaTitulo and alturaQtd as they are. layerSolda and
// layerVista get their values only here, since neither Grava nor Le handles them.
void KV_PilarConfig::Padrao() {
  troca(estiloCota, L"1-10");
  troca(estiloTitulo, L"REGUA175");
  troca(estiloQtd, L"REGUA100");
  troca(layerPilar, L"FAB-PILAR");
  troca(layerViga, L"FAB-VIGA");
  troca(layerSolda, L"Dim-12");
  troca(layerVista, L"VISTA-CHAPA");
  corTitulo = 3;
  corQtd = 4;
  corTerreno = 3;
  correcaoEmenda = 1;
  primeiraCota = 10.0;
  outrasCotas = 7.0;
  nivelInicial = 0.0;
  alturaTextoCota = 2.0;
  alturaTextoAux = 2.0;
  folgaParafuso = 10.0;
}

void KV_PilarConfig::EstiloCota(const wchar_t* s) { troca(estiloCota, s); }
void KV_PilarConfig::EstiloTitulo(const wchar_t* s) { troca(estiloTitulo, s); }
void KV_PilarConfig::EstiloQtd(const wchar_t* s) { troca(estiloQtd, s); }
void KV_PilarConfig::LayerPilar(const wchar_t* s) { troca(layerPilar, s); }
void KV_PilarConfig::LayerViga(const wchar_t* s) { troca(layerViga, s); }
void KV_PilarConfig::Mensagem(const wchar_t* s) { troca(mensagem, s); }

bool KV_PilarConfig::CopiaEstiloCota(wchar_t* d) const { return copia(estiloCota, d); }
bool KV_PilarConfig::CopiaEstiloTitulo(wchar_t* d) const { return copia(estiloTitulo, d); }
bool KV_PilarConfig::CopiaEstiloQtd(wchar_t* d) const { return copia(estiloQtd, d); }
bool KV_PilarConfig::CopiaLayerViga(wchar_t* d) const { return copia(layerViga, d); }
bool KV_PilarConfig::CopiaLayerPilar(wchar_t* d) const { return copia(layerPilar, d); }

wchar_t* KV_PilarConfig::CaminhoPadrao(wchar_t* destino) const {
  // Without the variable the path becomes \coluna\coluna.cfg, counted from the root of the current
  // drive.
  const wchar_t* raiz = _wgetenv(L"RUVADID2010");
  swprintf(destino, MAX_PATH, L"%s%s%s", raiz != nullptr ? raiz : L"", L"\\coluna",
           L"\\coluna.cfg");
  // Handing the buffer back lets GravaPadrao and LePadrao pass the call straight on as an
  // argument.
  return destino;
}

bool KV_PilarConfig::Grava(const wchar_t* arquivo) {
  // Mode "w" empties an existing file as soon as it opens. When the open fails, mensagem keeps its
  // earlier text, so the caller has to go by the result.
  FILE* file = arquivo != nullptr ? _wfopen(arquivo, L"w") : nullptr;
  if (file == nullptr) return false;
  const wchar_t* t = L"%s=\"%s\"\n";
  const wchar_t* n = L"%s=%d\n";
  // %f writes six decimals: 7.0 becomes 7.000000, and finer digits are rounded away on a save.
  const wchar_t* r = L"%s=%f\n";
  fwprintf(file, L"%s\n", kCabecalho);
  fwprintf(file, t, L"DimStyle", estiloCota ? estiloCota : L"");
  fwprintf(file, t, L"TitleStyle", estiloTitulo ? estiloTitulo : L"");
  fwprintf(file, t, L"QtdStyle", estiloQtd ? estiloQtd : L"");
  fwprintf(file, n, L"TitleColor", corTitulo);
  fwprintf(file, n, L"QtdColor", corQtd);
  fwprintf(file, r, L"FirstDim", primeiraCota);
  fwprintf(file, r, L"OtherDim", outrasCotas);
  fwprintf(file, t, L"LayerPilar", layerPilar ? layerPilar : L"");
  fwprintf(file, t, L"LayerViga", layerViga ? layerViga : L"");
  fwprintf(file, n, L"GndColor", corTerreno);
  fwprintf(file, r, L"NivelInicial", nivelInicial);
  fwprintf(file, n, L"CorrecaoEmenda", correcaoEmenda);
  fwprintf(file, r, L"FolgaParaf", folgaParafuso);
  fclose(file);
  Mensagem(L"Arquivo salvo com sucesso.");
  return true;
}

bool KV_PilarConfig::GravaPadrao() {
  wchar_t caminho[MAX_PATH];
  return Grava(CaminhoPadrao(caminho));
}

bool KV_PilarConfig::Le(const wchar_t* arquivo) {
  FILE* file = arquivo != nullptr ? _wfopen(arquivo, L"r") : nullptr;
  if (file == nullptr) return false;
  wchar_t linha[kLinhaMax];
  if (fgetws(linha, kLinhaMax, file) == nullptr) {
    fclose(file);
    return false;
  }
  CloseInChar(linha, L"\n\r");
  // The header is checked before any setting is touched, so a foreign file changes nothing but
  // mensagem. A file that is missing or empty has already returned above without a message.
  if (_wcsicmp(linha, kCabecalho) != 0) {
    fclose(file);
    Mensagem(L"Arquivo inválido.");
    return false;
  }
  // The keys must match those in Grava. One that is absent keeps the field's present value, which
  // need not be the default.
  leTexto(file, L"DimStyle", estiloCota);
  leTexto(file, L"TitleStyle", estiloTitulo);
  leTexto(file, L"QtdStyle", estiloQtd);
  leInteiro(file, L"TitleColor", corTitulo);
  leInteiro(file, L"QtdColor", corQtd);
  leReal(file, L"FirstDim", primeiraCota);
  leReal(file, L"OtherDim", outrasCotas);
  leTexto(file, L"LayerPilar", layerPilar);
  leTexto(file, L"LayerViga", layerViga);
  leInteiro(file, L"GndColor", corTerreno);
  leReal(file, L"NivelInicial", nivelInicial);
  leInteiro(file, L"CorrecaoEmenda", correcaoEmenda);
  leReal(file, L"FolgaParaf", folgaParafuso);
  fclose(file);
  // Has to follow the reading of the style names, because the scale and heights are looked up
  // under them.
  Recalcula();
  Mensagem(L"Leitura concludida com sucesso.");
  return true;
}

bool KV_PilarConfig::LePadrao() {
  wchar_t caminho[MAX_PATH];
  return Le(CaminhoPadrao(caminho));
}

void KV_PilarConfig::Recalcula() {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  // With no working drawing the derived values stay as they were, and Le still succeeds.
  if (db == nullptr) return;
  bool achou = false;
  AcDbDimStyleTable* tabela = nullptr;
  if (estiloCota != nullptr && db->getDimStyleTable(tabela, AcDb::kForRead) == Acad::eOk) {
    AcDbSymbolTableRecord* registro = nullptr;
    if (tabela->getAt(estiloCota, registro, AcDb::kForRead) == Acad::eOk) {
      // achou is set only once a record was really read, so a missing table, style or cast all
      // lead to the fallback below.
      if (auto* estilo = AcDbDimStyleTableRecord::cast(registro)) {
        escalaCota = kvAdjustDimScale(estilo->dimscale());
        alturaTextoCota = estilo->dimtxt();
        corCota = estilo->dimclrt().colorIndex();
        achou = true;
      }
      registro->close();
    }
    tabela->close();
  }
  // Fallback to the drawing's own current dimension settings, so scale, height and colour come
  // together from one source.
  if (!achou) {
    escalaCota = kvAdjustDimScale(db->dimscale());
    alturaTextoCota = db->dimtxt();
    corCota = db->dimclrt().colorIndex();
  }
  alturaTitulo = alturaDoEstilo(db, estiloTitulo);
  alturaQtd = alturaDoEstilo(db, estiloQtd);
}
