#pragma once
// How the plane report readers end: each bar a LINE carrying its bar record, the view zoomed
// onto them, then the loop in which the user picks groups of imported lines and gives them
// their real section, which turns them into members.
#include "KvGBarraApp18/KvGBarra.h"
#include "core/core.h"
#include "db/AcDbObjectId.h"
#include "ge/AcArray.h"
#include "ge/AcGePoint3d.h"
#include "zovozad18/RezuvidExport.h"

class KvObject3d;

// A LINE in the colour (256 by layer) appended to the current space and closed; eOk with its id.
ZOVOZAD18_API Acad::ErrorStatus DesenhaLinha(const AcGePoint3d& start, const AcGePoint3d& end,
                                             int color, AcDbObjectId& id);
ZOVOZAD18_API Acad::ErrorStatus DesenhaLinha(const AcGePoint3d& start, const AcGePoint3d& end,
                                             int color);
// The command form: "_.LINE" through the two points; the new line is the drawing's last entity.
// RTNORM with its name, else RTERROR.
ZOVOZAD18_API int DesenhaLinhaComando(const AcGePoint3d& start, const AcGePoint3d& end,
                                      ads_name line);

// How the spatial readers place each bar: appended to the current space, closed, its id kept
// for the plane picker; a bar that cannot be appended is deleted and false is answered.
ZOVOZAD18_API bool AcrescentaBarra3d(KvObject3d* barra, AcArray<AcDbObjectId>& ids);

// The corners of the lines a reader drew, and the zoom onto them.
class ZOVOZAD18_API ExtensaoImportacao {
 public:
  void Inclui(const AcGePoint3d& p);
  bool Vazia() const { return vazia; }
  // "_.ZOOM" on the corners, then "0.8x"; nothing when no line was drawn.
  void Zoom() const;
  double minX = 0, minY = 0, maxX = 0, maxY = 0;

 private:
  bool vazia = true;
};

// The completion loop. Without prompts the host's selection follows the loop's message; with
// both (STRAP) a selection with the add and remove prompts. Ends only on Esc.
ZOVOZAD18_API void ComplementaBarras(const wchar_t* promptAdd = nullptr,
                                     const wchar_t* promptRemove = nullptr);
