// Rows of the description check: which item of which list, and the type it must have.
#include "Zavu18/description/KvValidaViga.h"

#include <cwchar>
#include <vector>

#include "Zavu18/connections/KvCantoneirasLigacao.h"
#include "Zavu18/description/KvDescricaoViga.h"
#include "Zavu18/frame/ZavuFrame.h"
#include "ed/Transcript.h"

namespace {

// Checks a beam description before it is drawn, refusing it at the first item that does not fit.
// Small tables name the item numbers and types a list must hold, and confere() runs one table over
// one list. Further functions add what a table cannot express, such as allowed profile kinds,
// index ranges and gauges that must be tabled. The order matters: the plain readers answer 0 for a
// missing item, so a list passes its table before its values are used, and the two divisors are
// proved nonzero before any connection is looked at.
enum class Tipo { Ponto, Real, Inteiro, Texto, Lista };

// One requirement: item n, counted from 0, must have this type.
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

// Tries the matching reader and drops the value; only whether it could be read counts.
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

// The item number printed is the index counted from 0, as in the tables.
void recusa(const wchar_t* lista, int item, const wchar_t* motivo) {
  acutPrintf(L"\nDescrição da viga recusada: %s, item %d: %s.\n", lista, item, motivo);
}

template <int N>
bool confere(resbuf* lista, const wchar_t* nome, const Item (&itens)[N]) {
  // Stops at the first failure, so a refusal prints a single message.
  for (const Item& i : itens) {
    if (presente(lista, i)) continue;
    wchar_t motivo[64];
    swprintf(motivo, 64, L"esperado %ls", nomeTipo(i.tipo));
    recusa(nome, i.n, motivo);
    return false;
  }
  return true;
}

// Item 2 is the profile list and item 3 the beam data, the two lists the remaining checks work on.
constexpr Item kTopo[] = {{0, Tipo::Ponto}, {1, Tipo::Real}, {2, Tipo::Lista}, {3, Tipo::Lista}};

// Items 7, 8 and 9 are left out because the end layout in item 6 decides which of them must be
// there.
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

// Items needed whatever the connection type; item 12 holds the code the type is taken from.
constexpr Item kExtremo[] = {
    {0, Tipo::Texto}, {1, Tipo::Texto},    {2, Tipo::Texto},  {3, Tipo::Texto},
    {4, Tipo::Texto}, {12, Tipo::Inteiro}, {37, Tipo::Texto},
};

constexpr Item kReferenciaNivel[] = {{0, Tipo::Ponto}, {1, Tipo::Real}};

// Bolting through the bottom flange: bolts and diameter of the end, clearance and second view.
constexpr Item kExtremoTipo2[] = {{5, Tipo::Texto}, {6, Tipo::Texto}};
constexpr Item kDadosTipo2[] = {{6, Tipo::Inteiro}};

// One supported beam, a record in item 11 of the profile list.
constexpr Item kApoiada[] = {
    {0, Tipo::Texto},    {1, Tipo::Texto},    {3, Tipo::Texto},    {4, Tipo::Texto},
    {5, Tipo::Texto},    {6, Tipo::Texto},    {7, Tipo::Texto},    {8, Tipo::Texto},
    {9, Tipo::Texto},    {10, Tipo::Real},    {13, Tipo::Inteiro}, {15, Tipo::Texto},
    {17, Tipo::Inteiro}, {18, Tipo::Inteiro},
};
constexpr Item kDadosApoiadas[] = {
    {5, Tipo::Lista}, {6, Tipo::Inteiro}, {8, Tipo::Texto}, {9, Tipo::Inteiro}, {14, Tipo::Real}};
constexpr Item kExtremoApoiadas[] = {{13, Tipo::Texto}};

// Needed only when item 12 of the profile list is even, see confereConectores().
constexpr Item kDadosConectores[] = {{16, Tipo::Real}, {17, Tipo::Real}, {18, Tipo::Inteiro}};
constexpr Item kStud[] = {{0, Tipo::Texto}, {1, Tipo::Texto}, {2, Tipo::Texto}, {3, Tipo::Texto}};
constexpr Item kConectorU[] = {
    {0, Tipo::Texto}, {1, Tipo::Texto}, {2, Tipo::Texto}, {3, Tipo::Texto}, {4, Tipo::Texto}};
constexpr Item kDiafragma[] = {{0, Tipo::Texto}, {1, Tipo::Texto}};
constexpr Item kDadosDiafragmas[] = {{16, Tipo::Real}, {19, Tipo::Inteiro}};

bool ehCanal(int kind) { return kind == 2 || kind == 7; }

// An end of type 2 has a bolt pattern only on the I and channel kinds, for remainders 0 to 2.
bool confereTipo2(resbuf* extremo, const wchar_t* nome, resbuf* dados) {
  if (!confere(extremo, nome, kExtremoTipo2) || !confere(dados, L"dados da viga", kDadosTipo2))
    return false;
  const int kind = Inteiro(dados, 26);
  // Tested after the tables, so that a missing item is reported as missing and not as a wrong
  // value.
  if (kind == 3 || kind == 4) {
    recusa(nome, 12, L"ligação pela mesa inferior num perfil caixa");
    return false;
  }
  // The divisor was proved nonzero by the caller. With divisor 4 a selector of 6 leaves 2 and
  // passes, 7 leaves 3 and is refused; a negative selector can leave a negative remainder, hence
  // the lower bound.
  const int k = TextoInteiro(extremo, 37) % Inteiro(dados, 10);
  if (k < 0 || k > 2) {
    recusa(nome, 37, L"resto do seletor de recorte fora de 0 a 2");
    return false;
  }
  return true;
}

// Cleat angles: bolts, rows and sizes of the angle of its class; a rolled leg must have a gauge.
constexpr Item kExtremoTipo0[] = {
    {3, Tipo::Texto}, {5, Tipo::Texto}, {6, Tipo::Texto},  {7, Tipo::Texto},  {8, Tipo::Texto},
    {9, Tipo::Real},  {10, Tipo::Real}, {14, Tipo::Texto}, {18, Tipo::Texto},
};
// Sizes wanted when item 14 is not 1; the other class looks up a gauge instead.
constexpr Item kExtremoDobrada[] = {
    {15, Tipo::Texto}, {16, Tipo::Texto}, {17, Tipo::Texto}, {38, Tipo::Texto}};
constexpr Item kDadosTipo0[] = {
    {6, Tipo::Inteiro}, {7, Tipo::Real}, {8, Tipo::Texto}, {9, Tipo::Inteiro}, {12, Tipo::Real}};

// The fabrication detail names a rolled angle by its entry in the designations (beam data item
// 11) at the index of connection item 11.
constexpr Item kExtremoDesignacao[] = {{11, Tipo::Inteiro}};
constexpr Item kDadosDesignacao[] = {{11, Tipo::Lista}};

bool confereDesignacao(resbuf* extremo, const wchar_t* nome, resbuf* dados) {
  if (!confere(extremo, nome, kExtremoDesignacao) ||
      !confere(dados, L"dados da viga", kDadosDesignacao))
    return false;
  const int i = Inteiro(extremo, 11);
  // With three designations the index may be 0, 1 or 2; an empty list refuses any index.
  if (i < 0 || i >= rbCountItems(Lista(dados, 11))) {
    recusa(nome, 11, L"índice fora das designações do item 11 dos dados da viga");
    return false;
  }
  return true;
}

bool confereTipo0(resbuf* extremo, const wchar_t* nome, resbuf* dados) {
  if (!confere(extremo, nome, kExtremoTipo0) || !confere(dados, L"dados da viga", kDadosTipo0))
    return false;
  // Folded angles end here, since their sizes come from the list and need neither gauge nor
  // designation.
  if (TextoInteiro(extremo, 14) != 1) return confere(extremo, nome, kExtremoDobrada);
  double g = 0;
  // Only the existence of a gauge for this leg is tested; the value itself is dropped.
  if (!LerGabaritoCantoneira(dados, Real(extremo, 9), g)) {
    recusa(nome, 9, L"aba sem gabarito nos itens 3 e 5 dos dados da viga");
    return false;
  }
  // Only the detail of the second view reads the designation.
  return TextoInteiro(dados, 28) != 1 || confereDesignacao(extremo, nome, dados);
}

// End plates: bolts, rows, thickness and note; the extended plate has no sizes on the channels
// and the boxes.
constexpr Item kExtremoChapa[] = {{3, Tipo::Texto}, {5, Tipo::Texto}, {6, Tipo::Texto},
                                  {7, Tipo::Texto}, {8, Tipo::Texto}, {13, Tipo::Texto},
                                  {18, Tipo::Texto}};

bool confereChapa(resbuf* extremo, const wchar_t* nome, resbuf* dados, int tipo) {
  if (!confere(extremo, nome, kExtremoChapa)) return false;
  const int kind = Inteiro(dados, 26);
  // Type 1 is accepted on any kind; type 5 only on kinds 1, 5, 6, 8 and 9.
  if (tipo == 5 && (kind == 2 || kind == 3 || kind == 4 || kind == 7)) {
    recusa(nome, 12, L"chapa de topo estendida num perfil U ou caixa");
    return false;
  }
  return true;
}

// Fin plate with splice plates (3) or bolted straight to the beam's web (4): the plate, the
// bolt groups and the placing of the rows; the boxes have no single web to take them.
constexpr Item kExtremoTipo3[] = {
    {13, Tipo::Texto}, {19, Tipo::Texto}, {20, Tipo::Texto}, {21, Tipo::Texto},
    {22, Tipo::Texto}, {23, Tipo::Texto}, {24, Tipo::Texto}, {25, Tipo::Texto},
    {26, Tipo::Texto}, {27, Tipo::Texto}, {28, Tipo::Texto}, {29, Tipo::Texto},
    {30, Tipo::Texto}, {31, Tipo::Texto}, {32, Tipo::Texto}, {33, Tipo::Texto},
};
constexpr Item kExtremoTipo4[] = {{5, Tipo::Texto}, {6, Tipo::Texto},  {7, Tipo::Texto},
                                  {8, Tipo::Texto}, {13, Tipo::Texto}, {34, Tipo::Texto},
                                  {35, Tipo::Texto}};
constexpr Item kDadosAleta[] = {
    {6, Tipo::Inteiro}, {8, Tipo::Texto}, {9, Tipo::Inteiro}, {12, Tipo::Real}};
constexpr Item kDadosTipo3[] = {{13, Tipo::Texto}};

bool confereAleta(resbuf* extremo, const wchar_t* nome, resbuf* dados, int tipo) {
  // The call is written out in both branches because the two tables differ in length and confere()
  // takes the length from the array's type.
  if (tipo == 3 ? !confere(extremo, nome, kExtremoTipo3) : !confere(extremo, nome, kExtremoTipo4))
    return false;
  if (!confere(dados, L"dados da viga", kDadosAleta)) return false;
  if (tipo == 3 && !confere(dados, L"dados da viga", kDadosTipo3)) return false;
  const int kind = Inteiro(dados, 26);
  if (kind == 3 || kind == 4) {
    recusa(nome, 12, L"chapa de ligação na alma num perfil caixa");
    return false;
  }
  return true;
}

bool confereExtremo(resbuf* extremo, const wchar_t* nome, resbuf* dados) {
  if (!confere(extremo, nome, kExtremo)) return false;
  // The type is the remainder of the code: with modulus 10 a code of 25 is type 5. A remainder
  // outside 0 to 5 needs only the common items.
  const int tipo = Inteiro(extremo, 12) % Inteiro(dados, 0);
  if (tipo == 0) return confereTipo0(extremo, nome, dados);
  if (tipo == 1 || tipo == 5) return confereChapa(extremo, nome, dados, tipo);
  if (tipo == 2) return confereTipo2(extremo, nome, dados);
  if (tipo == 3 || tipo == 4) return confereAleta(extremo, nome, dados, tipo);
  return true;
}

bool confereApoiadas(resbuf* perfil, resbuf* dados, resbuf* extremo) {
  // Kept as a real because both the record test and the loop compare against it: 2.5 means three
  // turns and so needs three records.
  const double quantas = TextoReal(perfil, 10);
  if (quantas <= 0) return true;
  if (!confere(dados, L"dados da viga", kDadosApoiadas)) return false;
  std::vector<double> diametros;
  // Read here and not by a table, since a list of two or three reals arrives as a point, which the
  // list check would refuse.
  if (!LerReais(dados, 3, diametros)) {
    recusa(L"dados da viga", 3, L"esperada uma lista de diâmetros reais");
    return false;
  }
  const int tipo = Inteiro(extremo, 12) % Inteiro(dados, 0);
  if ((tipo == 1 || tipo == 5) && !confere(extremo, L"ligação da extremidade A", kExtremoApoiadas))
    return false;
  resbuf* registros = Lista(perfil, 11);
  if (quantas > rbCountItems(registros)) {
    recusa(L"descrição do perfil", 10, L"mais vigas apoiadas que registros no item 11");
    return false;
  }
  resbuf* gabaritos = Lista(dados, 5);
  for (int i = 0; i < quantas; ++i) {
    wchar_t nome[48];
    // Numbered from 1 in the message, unlike the items.
    swprintf(nome, 48, L"viga apoiada %d", i + 1);
    resbuf* S = nullptr;
    // A nil record passes this test with a null S and is then refused by confere() at its first
    // item.
    if (!LerLista(registros, i, S)) {
      recusa(L"descrição do perfil", 11, L"esperada uma lista por viga apoiada");
      return false;
    }
    if (!confere(S, nome, kApoiada)) return false;
    const int s = Inteiro(S, 17);
    // Only channels are held to these two orientations; for other kinds item 18 just has to be an
    // integer.
    if (ehCanal(s) && Inteiro(S, 18) != 0 && Inteiro(S, 18) != 180) {
      recusa(nome, 18, L"orientação do perfil U diferente de 0 e 180");
      return false;
    }
    // A remainder other than 0 is a connection without clip angles, which needs no gauge.
    if (Inteiro(S, 13) % 3 != 0) continue;
    // Clip angles: the gauge of the bolt diameter must be tabled.
    const int chave = static_cast<int>(Real(S, 10));
    int achado = -1;
    // Diameters are compared without decimals, so 19.05 matches 19. The search runs to the end and
    // the last match counts: 16, 20, 20 with key 20 gives index 2.
    for (size_t j = 0; j < diametros.size(); ++j)
      if (static_cast<int>(diametros[j]) == chave) achado = static_cast<int>(j);
    int g = 0;
    if (achado < 0) {
      recusa(nome, 10, L"diâmetro sem gabarito nos itens 3 e 5 dos dados da viga");
      return false;
    }
    // Diameters and gauges are parallel lists, so the index found in item 3 must also hold an
    // integer in item 5.
    if (!LerInteiro(gabaritos, achado, g)) {
      recusa(L"dados da viga", 5, L"gabarito inteiro em falta para o diâmetro");
      return false;
    }
  }
  return true;
}

bool confereConectores(resbuf* perfil, resbuf* dados) {
  // An odd number means no connectors, and their data may then be missing.
  if (Inteiro(perfil, 12) % 2 != 0) return true;
  if (!confere(dados, L"dados da viga", kDadosConectores)) return false;
  const wchar_t* k = nullptr;
  // The pointer is set for certain, because item 15 passed as a text in kDados before this runs;
  // wcscmp() could not take a null.
  LerTexto(dados, 15, k);
  if (wcscmp(k, L"stud") == 0) return confere(Lista(perfil, 13), L"dados dos conectores", kStud);
  if (wcscmp(k, L"u") == 0 || wcscmp(k, L"udob") == 0)
    return confere(Lista(perfil, 18), L"dados dos conectores U", kConectorU);
  recusa(L"dados da viga", 15, L"conector diferente de \"stud\", \"u\" e \"udob\"");
  return false;
}

bool confereDiafragmas(resbuf* perfil, resbuf* dados) {
  // An odd number means no diaphragms, as with the connectors.
  if (Inteiro(perfil, 17) % 2 != 0) return true;
  const int kind = Inteiro(dados, 26);
  // The same kinds for which DrawDiaphragms() returns without drawing.
  if (kind >= 3 && kind <= 6) {
    recusa(L"descrição do perfil", 17, L"diafragmas num perfil composto ou caixa");
    return false;
  }
  return confere(dados, L"dados da viga", kDadosDiafragmas) &&
         confere(Lista(perfil, 16), L"dados dos diafragmas", kDiafragma);
}

}  // namespace

bool ValidateBeamDescription(resbuf* description) {
  if (description == nullptr || description->restype != RTLB) {
    acutPrintf(L"\nDescrição da viga recusada: esperada uma lista.\n");
    return false;
  }
  // Lists 2 and 3 are fetched only once they are known to be lists. If one is nil it comes back
  // null and fails its own table below.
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
  // confereExtremo() and confereApoiadas() divide by this item.
  if (Inteiro(dados, 0) == 0) {
    recusa(L"dados da viga", 0, L"módulo do código de ligação 0");
    return false;
  }
  // confereTipo2() divides by this one, so both tests must stay ahead of the connection checks.
  if (Inteiro(dados, 10) == 0) {
    recusa(L"dados da viga", 10, L"divisor do seletor de recorte 0");
    return false;
  }
  const wchar_t* nome = nullptr;
  LerTexto(perfil, 15, nome);
  // A name of 26 characters passes and one of 27 is refused.
  if (static_cast<int>(wcslen(nome)) > kvNomeVigaMax) {
    recusa(L"descrição do perfil", 15, L"nome com mais de 26 caracteres");
    return false;
  }
  // kDados accepts nil for items 21 and 22; here a nil fails, as it has no item 0.
  if (!confere(Lista(dados, 21), L"referência de nível da extremidade A", kReferenciaNivel) ||
      !confere(Lista(dados, 22), L"referência de nível da extremidade B", kReferenciaNivel))
    return false;

  // The sub-lists the end layout chooses.
  const bool separadas = TextoInteiro(perfil, 6) % 2 != 0;
  // For a shared layout item 7 appears twice, which keeps the table at two entries and merely
  // tests it again.
  const Item sub[] = {{separadas ? 8 : 7, Tipo::Lista}, {separadas ? 9 : 7, Tipo::Lista}};
  if (!confere(perfil, L"descrição do perfil", sub)) return false;
  if (separadas) {
    if (!confereExtremo(Lista(perfil, 8), L"ligação da extremidade A", dados) ||
        !confereExtremo(Lista(perfil, 9), L"ligação da extremidade B", dados))
      return false;
  } else if (!confereExtremo(Lista(perfil, 7), L"ligação das extremidades", dados)) {
    return false;
  }
  // The supported beams are checked against the connection of end A, or against the shared one.
  return confereApoiadas(perfil, dados, Lista(perfil, separadas ? 8 : 7)) &&
         confereConectores(perfil, dados) && confereDiafragmas(perfil, dados);
}
