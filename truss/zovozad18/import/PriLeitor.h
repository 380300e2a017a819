#pragma once
// The plane model file set of the analysis program: seven files of one base name (units,
// counts, nodes, pairs of nodes, positions, sections and bar types). The reader takes each
// file's bytes in turn and calls nothing of the host; each step answers the alert that ends
// the import, or null.
#include <cstddef>
#include <string>
#include <vector>

#include "zovozad18/RezuvidExport.h"
#include "zovozad18/import/KvPerfilTarvo.h"

// The offset by which the ".PRI" file raises each byte of its two counts, from its key.
ZOVOZAD18_API unsigned char PriDeslocamento(int chave);

class ZOVOZAD18_API PriLeitor {
 public:
  enum Passo { Cfg, Pri, Nos, Con, Ori, Max, Tip, kPassos };
  // ".CFG", ".PRI" ... in reading order.
  static const wchar_t* Extensao(int passo);
  // "Nao consigo encontrar arquivo .CFG" and the like.
  static std::wstring AlertaAusente(int passo);

  // Reads the step's file; null, or the alert that ends the import. The steps run in order.
  const wchar_t* Le(int passo, const unsigned char* bytes, std::size_t tamanho);

  int chave = 0;
  int numNos = 0;
  int numBarras = 0;
  double fator = 1.0;      // mm per file unit
  std::vector<float> nos;  // x, y pairs, file units
  std::vector<PriBarra> barras;
  // Per bar: the designation; whether both its nodes exist, else the first that does not.
  std::vector<std::string> designacoes;
  std::vector<char> valida;
  std::vector<int> noInexistente;

 private:
  const wchar_t* leCfg(const unsigned char* b, std::size_t n);
  const wchar_t* lePri(const unsigned char* b, std::size_t n);
  const wchar_t* leNos(const unsigned char* b, std::size_t n);
  const wchar_t* leCon(const unsigned char* b, std::size_t n);
  const wchar_t* leOri(const unsigned char* b, std::size_t n);
  const wchar_t* leMax(const unsigned char* b, std::size_t n);
  const wchar_t* leTip(const unsigned char* b, std::size_t n);
  std::wstring m_alerta;
};
