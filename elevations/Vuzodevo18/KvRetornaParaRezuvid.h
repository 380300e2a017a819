#pragma once

#include "lisp/AdsLisp.h"

// (RETORNAPARAREZUVID ename): the bar record of an elevation line as
// (kind tipoBarra posicao d0 d1 d2 d3 d6 start end), or nil with a message.
int RetornaParaRezuvid(resbuf* args);
