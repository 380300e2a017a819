#pragma once
// The registered commands, in groups, found by global or local name without regard to case.
#include <string>

#include "ed/EdExport.h"
#include "rx/AcRxObject.h"
#include "win/WinTypes.h"

// Command flags.
constexpr Adesk::Int32 ACRX_CMD_MODAL = 0x00000000;
constexpr Adesk::Int32 ACRX_CMD_TRANSPARENT = 0x00000001;
constexpr Adesk::Int32 ACRX_CMD_USEPICKSET = 0x00000002;
constexpr Adesk::Int32 ACRX_CMD_REDRAW = 0x00000004;
constexpr Adesk::Int32 ACRX_CMD_NOPERSPECTIVE = 0x00000008;
constexpr Adesk::Int32 ACRX_CMD_NOMULTIPLE = 0x00000010;
constexpr Adesk::Int32 ACRX_CMD_NOTILEMODE = 0x00000020;
constexpr Adesk::Int32 ACRX_CMD_NOPAPERSPACE = 0x00000040;

#define ACRX_COMMAND_DOCK L"ACAD_REGISTERED_COMMANDS"

class AcEdUIContext;

class KVED_API AcEdCommand : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(AcEdCommand);

  AcRxFunctionPtr functionAddr() const { return function_; }
  Adesk::Int32 commandFlags() const { return flags_; }
  const ACHAR* globalName() const { return globalName_.c_str(); }
  const ACHAR* localName() const { return localName_.c_str(); }
  const ACHAR* groupName() const { return groupName_.c_str(); }
  AcEdUIContext* UIContext() const { return uiContext_; }
  int functionCode() const { return functionCode_; }
  HINSTANCE resourceHandle() const { return resourceHandle_; }

 private:
  AcEdCommand() = default;
  friend class AcEdCommandStack;

  std::wstring groupName_;
  std::wstring globalName_;
  std::wstring localName_;
  Adesk::Int32 flags_ = 0;
  AcRxFunctionPtr function_ = nullptr;
  AcEdUIContext* uiContext_ = nullptr;
  int functionCode_ = -1;
  HINSTANCE resourceHandle_ = nullptr;
};

// Groups are searched newest first; inside a group, names are unique without regard to case.
class KVED_API AcEdCommandStack : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(AcEdCommandStack);

  AcEdCommandStack();
  ~AcEdCommandStack() override;

  // eInvalidInput for a missing group or global name, a name with blanks, or no function;
  // eDuplicateKey when the group has a command of that global or local name. A null local
  // name is the global one.
  Acad::ErrorStatus addCommand(const ACHAR* cmdGroupName, const ACHAR* cmdGlobalName,
                               const ACHAR* cmdLocalName, Adesk::Int32 commandFlags,
                               AcRxFunctionPtr functionAddr, AcEdUIContext* UIContext = nullptr,
                               int fcode = -1, HINSTANCE hResourceHandle = nullptr,
                               AcEdCommand** cmdPtrRet = nullptr);

  AcEdCommand* lookupGlobalCmd(const ACHAR* cmdName) const;
  AcEdCommand* lookupLocalCmd(const ACHAR* cmdName) const;
  // By the global name or by the local one; every group is searched.
  AcEdCommand* lookupCmd(const ACHAR* cmdName, bool globalFlag, bool allGroupsFlag = true,
                         bool skipUndefed = false) const;

  // eInvalidInput when the group or the command is not there.
  Acad::ErrorStatus removeCmd(const ACHAR* cmdGroupName, const ACHAR* cmdGlobalName);
  Acad::ErrorStatus removeGroup(const ACHAR* groupName);

 private:
  struct Impl;
  Impl* impl_;
};

namespace kved {
// The one command stack, also found as "ACAD_REGISTERED_COMMANDS" in the system registry.
KVED_API AcEdCommandStack* commandStack();
}  // namespace kved

#define acedRegCmds (::kved::commandStack())

struct AcEdCommandStruc {
  AcRxFunctionPtr fcnAddr;
  Adesk::Int32 flags;
  void* app;
  HINSTANCE hResHandle;
};

// 1 with retStruc filled when a registered command has the name (global or local), else 0.
KVED_API int acedCmdLookup(const ACHAR* cmdStr, int globalLookup, AcEdCommandStruc* retStruc,
                           int skipUndef = 0);
