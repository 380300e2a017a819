// A module that reports every application message it gets, registers a class and a command
// group at init and removes them at unload.
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "ed/AcEdCommandStack.h"
#include "ed/Transcript.h"
#include "rx/rx.h"

class KvHostTestThing : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(KvHostTestThing);
};

ACRX_DXF_DEFINE_MEMBERS(KvHostTestThing, AcRxObject, 29, 1, 0, KV_HOST_TEST_THING, KvHostTestModule)

namespace {

std::wstring gLog;
void* gAppId = nullptr;
// Documents are named doc1, doc2 ... in the order first seen, so that output is the same
// on every run.
std::map<void*, int> gDocuments;

const wchar_t* messageName(AcRx::AppMsgCode msg) {
  switch (msg) {
    case AcRx::kInitAppMsg: return L"kInitAppMsg";
    case AcRx::kUnloadAppMsg: return L"kUnloadAppMsg";
    case AcRx::kLoadDwgMsg: return L"kLoadDwgMsg";
    case AcRx::kUnloadDwgMsg: return L"kUnloadDwgMsg";
    case AcRx::kInvkSubrMsg: return L"kInvkSubrMsg";
    default: return L"other";
  }
}

void record(AcRx::AppMsgCode msg, void* pkt) {
  std::wstring entry = messageName(msg);
  if (msg == AcRx::kLoadDwgMsg || msg == AcRx::kUnloadDwgMsg) {
    auto it = gDocuments.emplace(pkt, static_cast<int>(gDocuments.size()) + 1).first;
    entry += L" doc" + std::to_wstring(it->second);
  }
  gLog += entry + L"\n";
  acutPrintf(L"\nKvHostTestModule: %s", entry.c_str());
}

// KV_HOST_TEST_MODULE_FAIL=init or =unload makes that message answer kRetError.
bool failing(const char* what) {
  const char* v = std::getenv("KV_HOST_TEST_MODULE_FAIL");
  return v && std::strcmp(v, what) == 0;
}

void hostHello() { acutPrintf(L"\nMódulo de teste: olá"); }

}  // namespace

extern "C" KV_DLL_EXPORT const wchar_t* kvHostTestModuleLog() { return gLog.c_str(); }
extern "C" KV_DLL_EXPORT void* kvHostTestModuleAppId() { return gAppId; }

KV_ACRX_ENTRY_POINT(AcRx::AppMsgCode msg, void* pkt) {
  record(msg, pkt);
  switch (msg) {
    case AcRx::kInitAppMsg:
      if (failing("init")) return AcRx::kRetError;
      gAppId = pkt;
      acrxUnlockApplication(pkt);
      acrxRegisterAppMDIAware(pkt);
      KvHostTestThing::rxInit();
      acrxBuildClassHierarchy();
      acedRegCmds->addCommand(L"KV_HOST_TEST", L"HOSTHELLO", L"HOSTHELLO", ACRX_CMD_MODAL, &hostHello);
      break;
    case AcRx::kUnloadAppMsg:
      if (failing("unload")) return AcRx::kRetError;
      acedRegCmds->removeGroup(L"KV_HOST_TEST");
      deleteAcRxClass(KvHostTestThing::desc());
      break;
    default:
      break;
  }
  return AcRx::kRetOK;
}
