#pragma once
// The plain-entity material table that several plug-ins draw: eight columns of fixed widths,
// lines and texts in model space along the world X axis, every cell text carrying the link
// of its row (KV_LIST: the listed entities; a bolt row: an application of its own).
#include <cstddef>
#include <string>

#include "core/core.h"
#include "db/AcDbObjectId.h"

struct ColunaTabela {
  const wchar_t* codigo;
  const wchar_t* titulo;
  int largura;  // in characters
};
extern const ColunaTabela kColunasTabela[8];
// Longer cell texts are cut to this.
constexpr std::size_t kMaxTextoCelula = 29;

// One plug-in's table, kept from row to row while the plug-in is loaded.
struct TabelaPlana {
  bool iniciada = false;
  double h = 2.03;  // the row unit: rows are 2h high, texts h
  double x0 = 0.0;
  double y = 0.0;          // top of the next row
  double direita[8] = {};  // right edge of each column
  double texto[8] = {};    // where each column's texts start
};

// One row: (link pos qtd prf dim cmp peu pet obs [point] [handle ...]). The link is the
// listed entity's handle, "BOLT" for a bolt row, or nil / a text under 2 characters for none.
// A point starts a new table there (user's coordinates, the user's system saved as "BOM");
// without one the row goes under the last, or starts a table at the origin when there is
// none yet. The texts go on camadaTexto. A list of fewer than nine items draws nothing.
// RTNORM.
int DesenhaLinhaTabelaPlana(TabelaPlana& tabela, const resbuf* lista,
                            const wchar_t* camadaTexto = L"POSICOES");

// The bolt applications in the order rows take them: BOLT, BOLTA ... BOLTZ, BOLTAA ...
std::wstring NomeBolt(int indice);

// KV_LIST on a cell: the listed entity's handle, the column code, then the handle texts of
// the rest of the list. RTNORM; 0 with "\nErro na entidade %lX" when the listed entity
// cannot be read; RTERROR when the application cannot be registered.
int SetListaCellXData(const ads_name listed, const ads_name cell, const wchar_t* column,
                      const resbuf* texts);
// A bolt row's data under app: RTERROR when app is registered already and again is 0 (the
// caller tries the next name), or when it cannot be registered; else RTNORM.
int SetBoltCellXData(const ads_name cell, const wchar_t* column, const wchar_t* app, int again);

// A LINE and a TEXT (current style, no justification) appended to model space at z 0; the
// text's id, null when it could not be added.
void AddLinhaModelSpace(const ads_point a, const ads_point b);
AcDbObjectId AddTextoModelSpace(const ads_point p, const wchar_t* texto, double altura,
                                double rotacao);
// The user's layer of a standard name made current through the layer command.
void SetCurrentLayerCmd(const wchar_t* nome);
