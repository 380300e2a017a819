#pragma once
// STRAP calculation reports and profile tables read into models: the node table that tells a
// plane model from a spatial one, the plane and the spatial readings of nodes, properties and
// bars, and the searches of a section in the profile table. Works on the files' lines and
// calls nothing of the host; the import commands draw what it reads.
#include <string>
#include <string_view>
#include <vector>

#include "zovozad18/RezuvidExport.h"

// The lines of a code page 1252 text, each without its line feed and the carriage returns
// before it; nothing else is cut. A last line without a line feed counts, an empty tail not.
ZOVOZAD18_API std::vector<std::wstring> StrapLinhas(const std::string& bytes);
// The line up to its first carriage return or line feed (how the spatial reader takes lines).
ZOVOZAD18_API std::wstring_view StrapCorta(std::wstring_view linha);

// Fields at commas and semicolons, every separator ending one (empty fields kept); a double
// quote at the start and one at the end of a non-empty field are removed.
ZOVOZAD18_API std::vector<std::wstring> StrapCampos(std::wstring_view linha);
// Fields between any of the delimiters: with vazios every delimiter ends a field (k delimiters
// give k + 1 fields), without it runs of delimiters give no empty field.
ZOVOZAD18_API std::vector<std::wstring> StrapSepara(std::wstring_view texto,
                                                    std::wstring_view delimitadores, bool vazios);
// The decimal number (sign, digits, point, exponent) at the start of a text after blanks; 0
// without one. The integer likewise, kept within 32 bits.
ZOVOZAD18_API double StrapNumero(std::wstring_view texto);
ZOVOZAD18_API int StrapInteiro(std::wstring_view texto);

struct StrapNo {
  int numero = 0;
  double x = 0, y = 0, z = 0;
};

// The node table as the command reads it before it chooses a reader: points are the first,
// third and second report coordinates; a number already read is not read again.
struct ZOVOZAD18_API StrapNosIniciais {
  bool valido = false;  // a first line of exactly four fields
  std::vector<StrapNo> nos;
  // Some node differs from the first by more than 0.01 in x, some in y and some in z.
  bool espacial = false;
  void Le(const std::vector<std::wstring>& linhas);
};

// One bar: its node numbers, its section (the plane reader: the property name; the spatial
// one: the property number as written) and its rotation (spatial only).
struct StrapBarra {
  int inicio = 0, fim = 0;
  std::wstring secao;
  bool comSecao = true;  // the plane reader: the property number names a property
  double giro = 0;
};

// A node line of the plane reader: field k (1 to 3) becomes x when k - 1 is colunaX and y when
// it is colunaY, times the factor; runs of separators give no empty field.
ZOVOZAD18_API StrapNo StrapLeNo(std::wstring_view linha, int colunaX, int colunaY, int fator);

// The plane reading: nodes, property names by the version's rule, bars.
struct ZOVOZAD18_API StrapModelo2D {
  enum Falha { Nenhuma, SemNos, SemBarras };
  Falha falha = Nenhuma;
  std::vector<StrapNo> nos;
  std::vector<std::wstring> propriedades;
  std::vector<StrapBarra> barras;
  void Le(const std::vector<std::wstring>& linhas, int versao, int colunaX, int colunaY, int fator);
};

// The plane reader's section search: the header "#" + the name's first word, the size its
// other words joined; the description is "#" + series, the size line and the 6 lines after it.
enum StrapBusca { StrapEncontrado, StrapSemTamanho, StrapSemSerie };
ZOVOZAD18_API StrapBusca StrapDescricao2D(const std::vector<std::wstring>& tabela,
                                          const std::wstring& nome, std::wstring& cabecalho,
                                          std::wstring& tamanho, std::wstring& descricao);

// The spatial reading: property descriptions and the version they tell, bars.
struct ZOVOZAD18_API StrapModelo3D {
  int versao = 0;  // 0 none seen, 1 "7.2", 2 "7.3 ou maior"
  std::vector<std::wstring> descricoes;
  std::vector<StrapBarra> barras;
  void Le(const std::vector<std::wstring>& linhas);
};

// The fixed-column fields of a size of the series in the profile table lines: 0 with the 37
// fields, 5 when the series was not found, 6 when the series was but not the size (END, or
// the table ending before the line after the size's five continuation lines).
ZOVOZAD18_API int StrapProcuraPerfil(const std::vector<std::wstring>& tabela,
                                     const std::wstring& serie, const std::wstring& tamanho,
                                     std::vector<std::wstring>& campos);
