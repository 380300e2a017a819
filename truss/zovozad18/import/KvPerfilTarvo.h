#pragma once
// The section designations of the analysis program's models ("ILAM 200x26.6", "TUBO 60" ...)
// turned into a profile kind and the seven section dimensions of a bar; the masses per metre
// of rolled angles and channels come from the suite's profile lists.
#include <string>
#include <vector>

#include "zovozad18/RezuvidExport.h"
#include "core/Adesk.h"

// One bar of a plane model, and the result of the designation parser for either importer.
struct PriBarra {
  float xFim, yFim;         // end: the first node of the bar's pair, mm
  float xIni, yIni;         // start: the second node, mm
  Adesk::Int32 posicao;     // 1 to 4
  Adesk::Int32 tipoPerfil;  // 1 to 36; -1 none
  Adesk::Int32 tipoBarra;   // the values of KvObject::TipoBarra
  double d[7];              // in the field order of the kind; d[6] kg/m
};

// Splits a designation into its prefix and its numbers: a leading "*" and blanks skipped, then
// runs of characters other than tab, blank and "x"; a designation ending in a separator has a
// final empty token.
ZOVOZAD18_API void SeparaDesignacao(const char* texto, std::vector<std::string>& tokens);

// Fills kind and dimensions from the designation: 1 when its prefix is known (the kind stays -1
// when the designation is incomplete or no catalogue line matches), 0 otherwise with the record
// untouched. Fields the kind does not use keep their values.
ZOVOZAD18_API int InterpretaPerfilTarvo(const char* designacao, PriBarra& barra);

// The catalogue lookup of the kinds whose sections come from a list (rolled I, welded and
// American sections): the line matching height and the second number selects the favourite of
// the same number. 1 with kind and d[0] to d[6] set, 0 with the record untouched.
ZOVOZAD18_API int BuscaPerfilLista(int tipo, const std::vector<std::string>& tokens,
                                   PriBarra& barra);
