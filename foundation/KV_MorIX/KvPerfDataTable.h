#pragma once
// The table of the 37 profile kinds: kinds 1 to 36 are section profiles, kind 37 the stud
// bolt (accepted only where a caller allows it, through a non-zero second argument).
#include "KV_MorIX/KvMorixExport.h"
#include "KV_MorIX/KvString.h"

// One row of the table.
struct ElementoCfgPerfil {
  const wchar_t* abreviatura;   // short name (null for the stud bolt)
  const wchar_t* slide;         // slide in the library "rezuvid" of the Support folder
  const wchar_t* campos;        // dimension field names, TAB-separated
  const wchar_t* camposEdit;    // one character per field, code 1 = typed by the user
  const wchar_t* arquivoLista;  // list shown to the user
  const wchar_t* arquivoDados;  // list with the full data, or null when the shown list is it
  const wchar_t* titulos;       // column titles, TAB-separated, or null (the field names serve)
  int editavel;                 // 1 when the user may add, change and delete entries
  const wchar_t* iconeSmall;    // 16 x 15 bitmap of the kind, or null
};

// Row 1 (kind 1); the 37 rows follow.
KV_MORIX_API const ElementoCfgPerfil* GetPerfDataTable();

// The short name of kinds 1-36; "Invalido/Multiplo" for any other kind.
KV_MORIX_API const wchar_t* GetPerfText(int kind);
// The slide; "prf_invalid" outside the table.
KV_MORIX_API const wchar_t* GetSlideName(int kind, int studBolt);
// The field names; "?\t?\t?\t?\t?\t?" outside the table.
KV_MORIX_API const wchar_t* GetCamposText(int kind, int studBolt);
// The field names split at the TABs (the list is cleared first); answers their number.
KV_MORIX_API unsigned long GetCamposText(int kind, KvStringList& fields, int studBolt);
// The edit flags; the empty text outside the table.
KV_MORIX_API const wchar_t* GetCamposEdit(int kind, int studBolt);
// The small icon of kinds 1-36; the empty text otherwise.
KV_MORIX_API const wchar_t* GetIconNameSmall(int kind);
// folder + "\Support\rezuvid(" + slide + ")": the slide inside the slide library.
KV_MORIX_API KvString GetSlidePath(const wchar_t* folder, int kind);
