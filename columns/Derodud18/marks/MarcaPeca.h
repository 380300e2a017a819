#pragma once
// Piece-mark balloons for the menus, and the queue of AutoLISP calls replayed on request.
#include "Derodud18/DerodudExport.h"
#include "core/core.h"

// (kv_put_marca p1 p2 text): the handle of the balloon's text, or nil after a wrong argument.
DERODUD18_API int kv_put_marca(resbuf* args);
// (kv_put_barras): replays the queued calls and empties the queue; nil.
DERODUD18_API int kv_put_barras(resbuf* args);
DERODUD18_API void ClearDeferredCalls();
// Leader from p1 to p2, a circle beyond p2, the text centred in it on REGUA80; the text's
// handle, which the caller frees.
DERODUD18_API wchar_t* DrawPieceMark(const ads_point p1, const ads_point p2, const wchar_t* texto);
