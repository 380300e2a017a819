#pragma once
// The layout of a bill of materials: which columns the table shows, in which order and how
// wide, and the text settings, scale and grid colour it is drawn with. Here only what the
// table drawing reads; the fields keep their filed order.
#include "KV__MaterialList18/KvMaterialListExport.h"
#include "core/Adesk.h"

// One text setting: style name, height and colour index.
class KV__MATERIALLIST18_API ConfigTexts {
 public:
  wchar_t m_estilo[100] = {};
  double m_altura = 1.0;
  Adesk::UInt16 m_cor = 0;
};

// One column of the table. m_tipo says what it holds (1 LINHA ... 11 OBSERVACOES).
class KV__MATERIALLIST18_API KvDescItem {
 public:
  wchar_t m_titulo[40] = {};
  int m_mostra = 0;
  int m_tipo = 0;
  double m_largura = 0.0;  // before the list's scale
  int m_larguraChars = 0;
};

class KV__MATERIALLIST18_API ConfigListaMat {
 public:
  enum Textos { kCabecalho = 0, kRodape = 1, kConjunto = 2, kLinha = 3 };
  static constexpr int kNumItens = 11;

  ConfigTexts m_textos[4];
  KvDescItem m_itens[kNumItens];  // left to right
  int m_usaCabecalho = 0;
  wchar_t m_cabecalho[100] = {};
  int m_rodapePeso = 0;
  int m_rodapeArea = 0;
  int m_usaEscalaCota = 0;
  int m_perfilComDimensoes = 0;  // DIMENSOES shows Perfil, a blank and Dimensoes
  double m_escala = 1.0;
  Adesk::UInt16 m_corBorda = 5;
  int m_multiplicaConjunto = 0;  // assembly rows show count and weight for every assembly
};
