// Stand-in for the list dialogs until they are built: each ends as a cancelled dialog would,
// so every command takes its cancel path. Replaced whole by the dialogs' own runners.
#include "KvListCommandDialogs.h"

#include "KV__MaterialList18/KvMarca.h"
#include "win/MessageBox.h"

int RunRowPage(KvRowPageValues&) { return IDCANCEL; }

bool RunEditLista(const AcDbObjectId&, ListEntry&) { return false; }

int RunCfgListaMat(ConfigListaMat&, int) { return IDCANCEL; }

struct KvMarkFormat {};

KvMarkFormat* NewMarkFormat(int) { return new KvMarkFormat; }

void DeleteMarkFormat(KvMarkFormat* dlg) { delete dlg; }

int RunMarkFormat(KvMarkFormat*) { return IDCANCEL; }

int MarkFormatReadMark(KvMarkFormat*, const AcDbObjectId& id) {
  KvMarca* m = nullptr;
  if (acdbOpenObject(m, id, AcDb::kForRead) != Acad::eOk) return 0;
  m->close();
  return 1;
}

int MarkFormatReadMarks(KvMarkFormat*, const AcArray<AcDbObjectId>& ids) {
  return ids.length() > 0 ? 1 : 0;
}

void MarkFormatApply(KvMarkFormat*, const AcArray<AcDbObjectId>&) {}
