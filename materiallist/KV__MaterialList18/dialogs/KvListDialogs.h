#pragma once
// The list dialogs as the list commands open them: each runs one dialog modally with the
// module's resources current and answers what the dialog ended with.
#include "KV__MaterialList18/ConfigListaMat.h"
#include "KV__MaterialList18/KvMaterialListExport.h"
#include "KV__MaterialList18/ListEntry.h"
#include "KV__MaterialList18/dialogs/Cpage.h"
#include "KV__MaterialList18/dialogs/FormatMarca.h"
#include "db/AcDbObjectId.h"

// The list editor on the list entity: true after OK, with the edited content in content (the
// caller writes it into the entity). Marks of removed lines are erased only then.
KV__MATERIALLIST18_API bool RunEditLista(const AcDbObjectId& lista, ListEntry& content);

// The row page, shown again with its values after a refused row: IDOK or IDCANCEL.
KV__MATERIALLIST18_API int RunRowPage(Cpage1& page);

// The mark format dialog, shown again after each "Pick" with the values it holds: IDOK,
// IDCANCEL or FormatMarca::kPick.
KV__MATERIALLIST18_API int RunFormatMarca(FormatMarca& dlg);

// The list layout dialog. With a layout (properties mode) the dialog edits it and it is
// changed after OK; without one the default layout is read and saved. True after OK.
KV__MATERIALLIST18_API bool RunCfgListaMat(ConfigListaMat* layout);
