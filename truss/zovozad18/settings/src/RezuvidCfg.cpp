/*
 * Loads the general settings into global variables and the bolted bar's settings into a record,
 * both from the INI file, and writes that record back. Values pass through leReal or leInt, which
 * ask IniFile for the key's text and convert it, or hand back a default. The record is driven by
 * the table kCampos, which pairs a key with a field's offset, so loading and saving cover the same
 * fields. The public functions hold an IniFile::Sessao while they run, and the save ends with its
 * Grava.
 */
#include "zovozad18/settings/RezuvidCfg.h"

#include <cstddef>

#include "zovozad18/settings/IniFile.h"
#include "win/Crt.h"

double CordaoMinDeSolda = 0;
double FolgaEntreBarras = 0;
double FolgaSolda = 0;
double FolgaChapa = 0;
int CotaC1 = 0;
int CotaC2 = 0;
int CotaC3 = 0;
int OnPrompt = 0;
double CotaAf1 = 0;
double CotaAf2 = 0;
double EspGousset = 0;
int TipoGousset = 1;
int NumGoussets = 1;
int TipoDesenho = 1;
int Vestir = 50;
int AfastaBarra = 0;
int BOM = 0;
double CompTol = 0;
int CompTolUnit = 0;
int Insercao = 0;
int FabricaComPT = 1;

CfgBarraParafusada BarraParafusada;

namespace {

// The default covers a failed lookup only: text that is found but is no number converts to 0.
double leReal(const wchar_t* key, double otherwise) {
  IniFile ini;
  wchar_t value[IniFile::kLineMax + 1];
  return ini.GetKey(key, value) == RTNORM ? _wtof(value) : otherwise;
}

int leInt(const wchar_t* key, int otherwise) {
  IniFile ini;
  wchar_t value[IniFile::kLineMax + 1];
  return ini.GetKey(key, value) == RTNORM ? _wtoi(value) : otherwise;
}

// The record's fields in file order, with their keys and defaults.
struct Campo {
  const wchar_t* key;
  // Counted in bytes from the start of the record; campo reads an int there, so only int fields
  // may be listed.
  std::size_t offset;
  int otherwise;
};

#define KV_CAMPO(key, member, otherwise) \
  { key, offsetof(CfgBarraParafusada, member), otherwise }
// Element i lies i ints past the start of its array, and elements default to 0.
#define KV_ELEMENTO(key, member, i) \
  { key, offsetof(CfgBarraParafusada, member) + (i) * sizeof(int), 0 }

// A save calls SetKey in this order, so keys new to the file are added in it.
const Campo kCampos[] = {
    KV_CAMPO(L"BP_RB_1LINHA", RB_1Linha, 1),
    KV_CAMPO(L"BP_RB_2LINHAS", RB_2Linhas, 0),
    KV_CAMPO(L"BP_NUM_PARAFUSOS", NumParafusos, 0),
    KV_CAMPO(L"BP_DIAM_PARAFUSO", DiamParafuso, 0),
    KV_CAMPO(L"BP_FOLGA_PARAFUSO", FolgaParafuso, 2),
    KV_CAMPO(L"BP_EDT_A", EdtA, 0),
    KV_CAMPO(L"BP_EDT_B", EdtB, 0),
    KV_CAMPO(L"BP_EDT_C", EdtC, 0),
    KV_CAMPO(L"BP_EDT_F1", EdtF1, 0),
    KV_CAMPO(L"BP_EDT_F2", EdtF2, 0),
    KV_CAMPO(L"BP_EDT_F3", EdtF3, 0),
    KV_ELEMENTO(L"BP_COTA_C1", CotaC, 0),
    KV_ELEMENTO(L"BP_COTA_C2", CotaC, 1),
    KV_ELEMENTO(L"BP_COTA_C3", CotaC, 2),
    KV_ELEMENTO(L"BP_COTA_C4", CotaC, 3),
    KV_ELEMENTO(L"BP_COTA_C5", CotaC, 4),
    KV_ELEMENTO(L"BP_COTA_C6", CotaC, 5),
    KV_ELEMENTO(L"BP_COTA_C7", CotaC, 6),
    KV_CAMPO(L"BP_PROMPT", Prompt, 0),
    KV_ELEMENTO(L"BP_EDT_AF1", EdtAF, 0),
    KV_ELEMENTO(L"BP_EDT_AF2", EdtAF, 1),
    KV_ELEMENTO(L"BP_EDT_AF3", EdtAF, 2),
    KV_ELEMENTO(L"BP_EDT_AF4", EdtAF, 3),
    KV_CAMPO(L"EDT_EIXOTOGRIP", EdtEixoToGrip, 0),
};
static_assert(sizeof kCampos / sizeof kCampos[0] == 24);

#undef KV_CAMPO
#undef KV_ELEMENTO

int& campo(CfgBarraParafusada& cfg, const Campo& c) {
  return *reinterpret_cast<int*>(reinterpret_cast<char*>(&cfg) + c.offset);
}

}  // namespace

// The defaults repeat the variables' initial values, so a key taken out of the file resets its
// variable at the next load.
void LeCfgRezuvid() {
  IniFile::Sessao sessao;
  CordaoMinDeSolda = leReal(L"CordaoMinDeSolda", 0);
  FolgaEntreBarras = leReal(L"FolgaEntreBarras", 0);
  FolgaSolda = leReal(L"FolgaSolda", 0);
  FolgaChapa = leReal(L"FolgaChapa", 0);
  CotaC1 = leInt(L"CotaC1", 0);
  CotaC2 = leInt(L"CotaC2", 0);
  CotaC3 = leInt(L"CotaC3", 0);
  OnPrompt = leInt(L"OnPrompt", 0);
  CotaAf1 = leReal(L"CotaAf1", 0);
  CotaAf2 = leReal(L"CotaAf2", 0);
  EspGousset = leReal(L"EspGousset", 0);
  TipoGousset = leInt(L"TipoGousset", 1);
  NumGoussets = leInt(L"NumGoussets", 1);
  TipoDesenho = leInt(L"TipoDesenho", 1);
  Vestir = leInt(L"Vestir", 50);
  AfastaBarra = leInt(L"AfastaBarra", 0);
  BOM = leInt(L"BOM", 0);
  CompTol = leReal(L"CompTol", 0);
  CompTolUnit = leInt(L"CompTolUnit", 0);
  Insercao = leInt(L"Insercao", 0);
  FabricaComPT = leInt(L"FabricaComPT", 1);
}

void LeCfgBarraParafusada(CfgBarraParafusada& cfg) {
  IniFile::Sessao sessao;
  for (const Campo& c : kCampos) campo(cfg, c) = leInt(c.key, c.otherwise);
}

int GravaCfgBarraParafusada(const CfgBarraParafusada& cfg) {
  IniFile::Sessao sessao;
  // campo needs a record it may change, so the const one is read through a copy.
  CfgBarraParafusada copia = cfg;
  // One failed key does not stop the loop: the others are still tried, and the result stays
  // RTERROR.
  int rc = RTNORM;
  for (const Campo& c : kCampos) {
    wchar_t texto[16];
    _itow(campo(copia, c), texto, 10);
    IniFile ini;
    if (ini.SetKey(c.key, texto) != RTNORM) rc = RTERROR;
  }
  if (sessao.Grava() != RTNORM) rc = RTERROR;
  return rc;
}

void LeCfgSolda() {
  IniFile::Sessao sessao;
  FolgaEntreBarras = leReal(L"FolgaEntreBarras", 0);
  // The default is the value in force: a bead of 6 stays 6 without its key, while the two gaps
  // fall to 0.
  CordaoMinDeSolda = leReal(L"CordaoMinDeSolda", CordaoMinDeSolda);
  FolgaSolda = leReal(L"FolgaSolda", 0);
}
