#pragma once
// The two model files of the SAP program, read from their text without the host: the older
// keyword file (SYSTEM, JOINT, FRAME SECTION and FRAME blocks) and the tabular export (named
// tables of Name=value rows). The readers keep what the file says, in its units; the steps
// that need the user (unit factors, box kinds) are the caller's and come in as values or
// callbacks.
#include <cstddef>
#include <string>
#include <vector>

#include "zovozad18/RezuvidExport.h"

// A text file of the code page 1252 as wide characters.
ZOVOZAD18_API std::wstring TextoSap(const unsigned char* bytes, std::size_t tamanho);

struct SapJunta {
  int numero;
  double x, y, z;
};

// ---- the keyword file ---------------------------------------------------------------------

// One section: its texts, kind and dimensions (in the order of the T= list).
struct FSItem {
  std::wstring nome, material, forma = L"I";
  int tipo = 0;
  std::vector<double> dims;
  double massa = 0;  // kg/m
  bool temArea = false;
  double area = 0;  // as read
};

struct SapBarraTexto {
  int numero, noI, noJ;
  std::wstring secao;
  double angulo;  // degrees
};

struct ZOVOZAD18_API SapTextoModelo {
  bool temSystem = false;
  // The line after SYSTEM named both units.
  bool temUnidades = false;
  std::wstring comprimento, forca;
  // Whether each block was found (the import's codes 4, 6 and 5 when not).
  bool temJuntas = false, temSecoes = false, temBarras = false;
  std::vector<SapJunta> juntas;
  std::vector<FSItem> secoes;
  std::vector<SapBarraTexto> barras;

  // Rows are read whole, however long; a row whose cut fields are too short is skipped.
  void Le(const std::wstring& texto);
};

// The kind of a section from its shape code, with its dimensions scaled by the length factor
// and adjusted as the kind needs, and its mass per metre. tipoBox is asked only for a box.
ZOVOZAD18_API void AjustaSecaoSap(FSItem& secao, double fator, int (*tipoBox)());

// ---- the tabular export -------------------------------------------------------------------

struct CSapV8Frame {
  int numero, JointI, JointJ;
  std::wstring secao;  // empty until the assignment table names it
};

struct CSapV8Section {
  int tipo = 0;
  double area = 0;
  std::wstring nome, forma, misc;
  std::vector<double> dims;
};

struct ZOVOZAD18_API CSapV8Model {
  std::wstring unidades;  // CurrUnits
  std::vector<SapJunta> juntas;
  std::vector<CSapV8Frame> barras;
  std::vector<CSapV8Section> secoes;

  // The tables: 0, or the code of the first missing one (3 units, 4 joints, 5 frames,
  // 6 assignments or sections).
  int Le(const std::wstring& texto);
  // Coordinates, dimensions by the factor, areas by its square.
  void Escala(double fator);
};

// The value of a field of a row: the name's first place in the row (also inside a longer
// name), past the name and "=", up to the closing quote of a quoted value or the next blank.
ZOVOZAD18_API bool ValorCampoSapV8(const std::wstring& linha, const wchar_t* nome,
                                   std::wstring& valor);
// The kind of a shape text; tipoBox gives that of "Box/Tube".
ZOVOZAD18_API int TipoPerfilSapV8(const std::wstring& forma, int (*tipoBox)());
// The dimension text of a section of its kind, its mass per metre from its area.
ZOVOZAD18_API std::wstring MiscSapV8(const CSapV8Section& secao);
// The length unit of a CurrUnits text: between the first ", " and the second; "" without them.
ZOVOZAD18_API std::wstring UnidadeComprimentoSapV8(const std::wstring& unidades);
