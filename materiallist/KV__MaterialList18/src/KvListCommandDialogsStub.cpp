// Stand-in for the list dialogs until they are built: each ends as a cancelled dialog would,
// so every command takes its cancel path. Replaced whole by the dialogs' own runners.
#include "KvListCommandDialogs.h"

#include "win/MessageBox.h"

int RunRowPage(KvRowPageValues&) { return IDCANCEL; }

bool RunEditLista(const AcDbObjectId&, ListEntry&) { return false; }

int RunCfgListaMat(ConfigListaMat&, int) { return IDCANCEL; }
