#pragma once
// The AutoLISP interface: external functions, the evaluator, module loading.
#include "lisp/AdsLisp.h"
#include "lisp/ArxLoad.h"
#include "lisp/Evaluator.h"
