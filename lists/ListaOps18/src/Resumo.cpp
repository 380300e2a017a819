// Summary lists (one row per profile and dimensions) and lists without double profiles (each
// built-up double profile written as the single profile it is made of).
#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <string>

#include "KV_MorIX/KvString.h"
#include "KvGBarraApp18/KvGBarra.h"
#include "ListaOps18/ListaOps.h"
#include "ed/Transcript.h"

namespace {

// Adds one line into a merged row (or makes the row) with the multiplier x.
void juntar(std::vector<LinhaLida>& linhas, LinhaLida& l, int x, bool manterMarcas,
            std::wstring& rotulo) {
  for (LinhaLida& r : linhas) {
    if (r.perfil != l.perfil || r.dimensoes != l.dimensoes) continue;
    r.areaPintura += x * l.areaPintura;
    r.comprimento += l.quantidade * x * l.comprimento;
    r.pesoTotal += x * l.pesoTotal;
    r.pesoUnitario += l.quantidade * x * l.pesoUnitario;
    if (manterMarcas) r.marcas.insert(r.marcas.end(), l.marcas.begin(), l.marcas.end());
    return;
  }
  LinhaLida& r = linhas.emplace_back();
  *r.origem = *l.origem;
  r.marcas = manterMarcas ? l.marcas : std::vector<AcDbObjectId>();
  r.perfil = l.perfil;
  r.dimensoes = l.dimensoes;
  r.material = l.material;
  r.origem->SetItem(rotulo.c_str());
  r.areaPintura = x * l.areaPintura;
  r.comprimento = l.quantidade * x * l.comprimento;
  r.pesoTotal = x * l.pesoTotal;
  r.pesoUnitario = l.quantidade * x * l.pesoUnitario;
  r.quantidade = 1;
  r.tipo = 0;
  ProximaMarca(rotulo);
}

// The profile text of a record that carries only the kind (the probe's dimensions stay).
std::wstring textoPerfil(tagKV_GBARRA& sonda, int tipo, KvString& perfil) {
  KvString dim;
  sonda.tipoPerfil = tipo;
  GetDimAndPerfText(sonda, perfil, dim);
  return static_cast<const wchar_t*>(static_cast<wchar_t*>(perfil));
}

int ContarTiposDePerfil() {
  tagKV_GBARRA sonda{};
  KvString a, b;
  for (int i = 0; i < 37; ++i) {
    const std::wstring ta = textoPerfil(sonda, i, a);
    const std::wstring tb = textoPerfil(sonda, i + 1, b);
    if (ta == tb && ta != L"<c1>") return i;
  }
  return 37;
}

// The numbers of a Dimensoes text between the lower-case letters x.
std::vector<double> numeros(const std::wstring& dim) {
  std::vector<double> q;
  std::size_t inicio = 0;
  while (inicio <= dim.size()) {
    std::size_t fim = dim.find(L'x', inicio);
    if (fim == std::wstring::npos) fim = dim.size();
    if (fim > inicio) q.push_back(std::wcstod(dim.substr(inicio, fim - inicio).c_str(), nullptr));
    inicio = fim + 1;
  }
  return q;
}

// One row of the conversion table: the new kind, which numbers go to d0 ... d6 (-1: left
// alone) and the factor of d6.
struct Conversao {
  int de[12];
  int para;
  int indice[7];
  double fator6;
};

const Conversao kConversoes[] = {
    {{2, 3}, 1, {0, 1, 2, -1, -1, -1, -1}, 1},
    {{5, 6, 7}, 4, {0, 1, 2, -1, -1, -1, -1}, 1},
    {{11}, 9, {0, 1, 2, 3, -1, -1, -1}, 1},
    {{32}, 9, {0, 1, 2, 4, -1, -1, -1}, 1},
    {{13, 14, 15, 27, 28}, 12, {0, 1, 2, -1, -1, -1, -1}, 1},
    {{26}, 12, {0, 1, 2, -1, -1, -1, 3}, 1},
    {{23, 24}, 22, {0, 1, 2, -1, -1, -1, 4}, 0.5},
    {{35}, 8, {1, 0, 2, 4, -1, -1, -1}, 1},
};

const Conversao* conversaoDe(int tipo) {
  for (const Conversao& c : kConversoes)
    for (int k : c.de)
      if (k != 0 && k == tipo) return &c;
  return nullptr;
}

bool converter(LinhaLida& l, int tipo, tagKV_GBARRA& sonda) {
  const Conversao* c = conversaoDe(tipo);
  if (c == nullptr) return false;
  const std::vector<double> q = numeros(l.dimensoes);
  int precisa = 0;
  for (int k : c->indice) precisa = k + 1 > precisa ? k + 1 : precisa;
  // A text with fewer numbers than its row reads is left as it stands.
  if (static_cast<int>(q.size()) < precisa) return false;
  sonda.tipoPerfil = c->para;
  for (int d = 0; d < 7; ++d)
    if (c->indice[d] >= 0) sonda.dim[d] = q[c->indice[d]] * (d == 6 ? c->fator6 : 1.0);
  KvString perfil, dim;
  GetDimAndPerfText(sonda, perfil, dim);
  l.perfil = static_cast<wchar_t*>(perfil);
  l.dimensoes = static_cast<wchar_t*>(dim);
  l.quantidade *= 2;
  l.pesoUnitario /= 2;
  return true;
}

// The rows of the first snapshot with every double profile converted.
void SepararPerfisDuplos(Listas& listas, bool manterMarcas) {
  if (listas.empty()) return;
  listas.resize(1);
  const int n = ContarTiposDePerfil();
  tagKV_GBARRA sonda{};
  for (LinhaLida& l : listas[0].linhas) {
    if (!manterMarcas) l.marcas.clear();
    for (int k = 1; k < n; ++k) {
      KvString perfil;
      if (l.perfil == textoPerfil(sonda, k, perfil)) {
        converter(l, k, sonda);
        break;
      }
    }
  }
}

void indisponivel() { acutPrintf(L"\nComando não disponível nesta versão.\n"); }

}  // namespace

ListaLida ResumirListas(Listas& listas, bool manterMarcas) {
  ListaLida resultado;
  std::wstring rotulo = L"a";
  for (ListaLida& lista : listas) {
    std::vector<LinhaLida> juntas;
    int e = 1;
    for (LinhaLida& l : lista.linhas) {
      if (l.tipo == 1) {
        e = l.quantidade;
        continue;
      }
      if (l.tipo == 0) e = 1;
      juntar(juntas, l, e, manterMarcas, rotulo);
    }
    for (LinhaLida& j : juntas) {
      bool achou = false;
      for (LinhaLida& r : resultado.linhas) {
        if (r.perfil != j.perfil || r.dimensoes != j.dimensoes) continue;
        r.areaPintura += j.areaPintura;
        r.comprimento += j.comprimento;
        r.pesoTotal += j.pesoTotal;
        r.pesoUnitario += j.pesoUnitario;
        achou = true;
        break;
      }
      if (!achou) resultado.linhas.push_back(std::move(j));
    }
  }
  if (manterMarcas && !listas.empty()) {
    resultado.inicio = listas[0].inicio;
    resultado.origem = listas[0].origem;
  }
  resultado.numLinhas = static_cast<int>(resultado.linhas.size());
  return resultado;
}

void KvListaResume() {
  Listas listas = LerListas(SelecionarListas());
  if (listas.empty()) return;
  Listas resumo;
  resumo.push_back(ResumirListas(listas, false));
  CriarListaNova(resumo, false, false);
}

void KvListSemPerfDuplo() {
  Listas listas = LerListas(SelecionarListas());
  if (listas.empty()) return;
  SepararPerfisDuplos(listas, false);
  CriarListaNova(listas, false, false);
}

// The truss plug-in's list commands are not in this build yet.
void KvCriaListaResume() { indisponivel(); }
void KvCriaListSemPerfDuplo() { indisponivel(); }
