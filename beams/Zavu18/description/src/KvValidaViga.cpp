// Rows of the description check: which item of which list, and the type it must have.
#include "Zavu18/description/KvValidaViga.h"

#include <cwchar>

#include "Zavu18/description/KvDescricaoViga.h"
#include "Zavu18/frame/ZavuFrame.h"
#include "ed/Transcript.h"

namespace {

enum class Tipo { Ponto, Real, Inteiro, Texto, Lista };

struct Item {
  int n;
  Tipo tipo;
};

const wchar_t* nomeTipo(Tipo t) {
  switch (t) {
    case Tipo::Ponto:
      return L"um ponto";
    case Tipo::Real:
      return L"um número real";
    case Tipo::Inteiro:
      return L"um número inteiro";
    case Tipo::Texto:
      return L"um texto";
    case Tipo::Lista:
      return L"uma lista";
  }
  return L"";
}

bool presente(resbuf* lista, const Item& i) {
  double r;
  int n;
  const wchar_t* t;
  AcGePoint3d p;
  resbuf* l;
  switch (i.tipo) {
    case Tipo::Ponto:
      return LerPonto(lista, i.n, p);
    case Tipo::Real:
      return LerReal(lista, i.n, r);
    case Tipo::Inteiro:
      return LerInteiro(lista, i.n, n);
    case Tipo::Texto:
      return LerTexto(lista, i.n, t);
    case Tipo::Lista:
      return LerLista(lista, i.n, l);
  }
  return false;
}

void recusa(const wchar_t* lista, int item, const wchar_t* motivo) {
  acutPrintf(L"\nDescrição da viga recusada: %s, item %d: %s.\n", lista, item, motivo);
}

template <int N>
bool confere(resbuf* lista, const wchar_t* nome, const Item (&itens)[N]) {
  for (const Item& i : itens) {
    if (presente(lista, i)) continue;
    wchar_t motivo[64];
    swprintf(motivo, 64, L"esperado %ls", nomeTipo(i.tipo));
    recusa(nome, i.n, motivo);
    return false;
  }
  return true;
}

constexpr Item kTopo[] = {{0, Tipo::Ponto}, {1, Tipo::Real}, {2, Tipo::Lista}, {3, Tipo::Lista}};

constexpr Item kPerfil[] = {
    {0, Tipo::Texto},  {1, Tipo::Texto},    {2, Tipo::Texto},    {3, Tipo::Texto},
    {4, Tipo::Texto},  {5, Tipo::Texto},    {6, Tipo::Texto},    {10, Tipo::Texto},
    {11, Tipo::Lista}, {12, Tipo::Inteiro}, {13, Tipo::Lista},   {14, Tipo::Texto},
    {15, Tipo::Texto}, {16, Tipo::Lista},   {17, Tipo::Inteiro}, {18, Tipo::Lista},
    {20, Tipo::Texto}, {21, Tipo::Texto},   {22, Tipo::Inteiro},
};

// What the driver, the copes and the section views read; the connection drawers add theirs.
constexpr Item kDados[] = {
    {0, Tipo::Inteiro},  {1, Tipo::Real},   {2, Tipo::Real},     {7, Tipo::Real},
    {10, Tipo::Inteiro}, {15, Tipo::Texto}, {20, Tipo::Texto},   {21, Tipo::Lista},
    {22, Tipo::Lista},   {23, Tipo::Real},  {25, Tipo::Inteiro}, {26, Tipo::Inteiro},
    {27, Tipo::Texto},   {28, Tipo::Texto},
};

constexpr Item kExtremo[] = {
    {0, Tipo::Texto}, {1, Tipo::Texto},    {2, Tipo::Texto},  {3, Tipo::Texto},
    {4, Tipo::Texto}, {12, Tipo::Inteiro}, {37, Tipo::Texto},
};

constexpr Item kReferenciaNivel[] = {{0, Tipo::Ponto}, {1, Tipo::Real}};

}  // namespace

bool ValidateBeamDescription(resbuf* description) {
  if (description == nullptr || description->restype != RTLB) {
    acutPrintf(L"\nDescrição da viga recusada: esperada uma lista.\n");
    return false;
  }
  if (!confere(description, L"descrição da viga", kTopo)) return false;
  resbuf* perfil = Lista(description, 2);
  resbuf* dados = Lista(description, 3);
  if (!confere(perfil, L"descrição do perfil", kPerfil)) return false;
  if (!confere(dados, L"dados da viga", kDados)) return false;

  const int kind = Inteiro(dados, 26);
  if (kind < 1 || kind > 9) {
    recusa(L"dados da viga", 26, L"tipo de perfil fora de 1 a 9");
    return false;
  }
  if (Inteiro(dados, 0) == 0) {
    recusa(L"dados da viga", 0, L"módulo do código de ligação 0");
    return false;
  }
  if (Inteiro(dados, 10) == 0) {
    recusa(L"dados da viga", 10, L"divisor do seletor de recorte 0");
    return false;
  }
  const wchar_t* nome = nullptr;
  LerTexto(perfil, 15, nome);
  if (static_cast<int>(wcslen(nome)) > kvNomeVigaMax) {
    recusa(L"descrição do perfil", 15, L"nome com mais de 26 caracteres");
    return false;
  }
  if (!confere(Lista(dados, 21), L"referência de nível da extremidade A", kReferenciaNivel) ||
      !confere(Lista(dados, 22), L"referência de nível da extremidade B", kReferenciaNivel))
    return false;

  // The sub-lists the end layout chooses.
  const bool separadas = TextoInteiro(perfil, 6) % 2 != 0;
  const Item sub[] = {{separadas ? 8 : 7, Tipo::Lista}, {separadas ? 9 : 7, Tipo::Lista}};
  if (!confere(perfil, L"descrição do perfil", sub)) return false;
  if (separadas) {
    return confere(Lista(perfil, 8), L"ligação da extremidade A", kExtremo) &&
           confere(Lista(perfil, 9), L"ligação da extremidade B", kExtremo);
  }
  return confere(Lista(perfil, 7), L"ligação das extremidades", kExtremo);
}
