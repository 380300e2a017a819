#pragma once
// The dialogs the list commands open, each run modally with the module's resources current.
// The commands see only these calls: what the dialogs are made of stays with them.
#include <string>

#include "KV__MaterialList18/ConfigListaMat.h"
#include "KV__MaterialList18/KvMaterialListExport.h"
#include "KV__MaterialList18/ListEntry.h"
#include "db/AcDbObjectId.h"
#include "ge/AcArray.h"

// What the row page shows and hands back. The same values go in at every showing, so a page
// shown again after a refused row keeps what the user typed.
struct KvRowPageValues {
  int modoConjunto = 0;  // 1: the row goes into an assembly chosen on the page
  AcDbObjectId lista;    // null for a list still to be made
  AcDbObjectId marca;
  ConfigListaMat config;  // the layout of a list still to be made
  std::wstring textoMarca;
  std::wstring item, quantidade, perfil, dimensoes, material, comprimento, pesoUnitario, pesoTotal,
      areaPintura, observacoes, nomeConjunto;
};

// The row page: IDOK or IDCANCEL.
int RunRowPage(KvRowPageValues& page);
// The list editor on an entity: true after OK with the edited entries in content.
KV__MATERIALLIST18_API bool RunEditLista(const AcDbObjectId& lista, ListEntry& content);
// The list layout dialog: in default mode (modoPropriedades 0) it reads and saves the default
// layout itself; in properties mode it edits config. IDOK or IDCANCEL.
int RunCfgListaMat(ConfigListaMat& config, int modoPropriedades);

// The mark format dialog of one command, kept with its values across its "Pick" endings.
struct KvMarkFormat;
constexpr int kMarkFormatPick = 20;
// salvar 1: its OK writes the mark format file.
KvMarkFormat* NewMarkFormat(int salvar);
void DeleteMarkFormat(KvMarkFormat* dlg);
// IDOK, IDCANCEL or kMarkFormatPick.
int RunMarkFormat(KvMarkFormat* dlg);
// 1 when the entity read as a piece mark and its format went into the dialog.
int MarkFormatReadMark(KvMarkFormat* dlg, const AcDbObjectId& id);
// The values the marks share; the others are shown undetermined.
int MarkFormatReadMarks(KvMarkFormat* dlg, const AcArray<AcDbObjectId>& ids);
void MarkFormatApply(KvMarkFormat* dlg, const AcArray<AcDbObjectId>& ids);
