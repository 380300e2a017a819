#pragma once
// Weld symbols and two helpers of the menus, each an AutoLISP function of the plug-in's table:
// the row's index is its function code.
#include "core/Export.h"
#include "core/core.h"

#define SOLDAS18_API KV_DLL_EXPORT

// (c:solda block scale): a leader from the joint to the symbol point and the block there.
SOLDAS18_API int KvSolda(resbuf* args);
// (setalayer name): the layer made current, created or thawed first.
SOLDAS18_API int KvSetaLayer(resbuf* args);
// (setadimstyle name): the dimension style made current; RTERROR when it is missing.
SOLDAS18_API int KvSetaDimStyle(resbuf* args);

// Defines every row of the table in the current document; RTERROR when one fails.
SOLDAS18_API int DefineLispFunctions();
// Calls the row of the current function code with the call's arguments and releases them;
// a code outside the table is reported and gives RTERROR.
SOLDAS18_API int InvokeLispFunction();
