#pragma once
// Message and result codes of the runtime, and the entry point every module exports.
#include "core/core.h"

#define KVRX_API KV_DLL_EXPORT

namespace AcRx {

// Messages the host sends to a module's entry point. The numbers are the platform's.
enum AppMsgCode {
  kNullMsg = 0,
  kInitAppMsg = 1,
  kUnloadAppMsg = 2,
  kLoadDwgMsg = 3,
  kUnloadDwgMsg = 4,
  kInvkSubrMsg = 5,
  kCfgMsg = 6,
  kEndMsg = 7,
  kQuitMsg = 8,
  kSaveMsg = 9,
  kDependencyMsg = 10,
  kNoDependencyMsg = 11,
  kOleUnloadAppMsg = 12,
  kPreQuitMsg = 13,
  kInitDialogMsg = 14,
  kEndDialogMsg = 15,
  kSuspendMsg = 16,
};

enum AppRetCode {
  kRetOK = 0,
  kRetError = 3,
};

enum Ordering {
  kLessThan = -1,
  kEqual = 0,
  kGreaterThan = 1,
  kNotOrderable = 2,
};

enum DictIterType {
  kDictSorted = 0,
  kDictCollated = 1,
};

}  // namespace AcRx

// A command or AutoLISP handler.
typedef void (*AcRxFunctionPtr)();

// Declared here with default visibility, so that a module's definition is exported even when
// it is written without the attribute.
extern "C" KV_DLL_EXPORT AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId);

// Opens the definition of a module's entry point:
//   KV_ACRX_ENTRY_POINT(AcRx::AppMsgCode msg, void* appId) { ... }
#define KV_ACRX_ENTRY_POINT extern "C" KV_DLL_EXPORT AcRx::AppRetCode acrxEntryPoint
