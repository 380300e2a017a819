// A module with an AutoLISP function table, defined in every document: a list, a string, a
// failure, a command function, a counter, a code the table does not have, and a handler the
// host calls directly. It also registers one command.
#include "ed/AcEdCommandStack.h"
#include "ed/Selection.h"
#include "ed/Transcript.h"
#include "lisp/AdsLisp.h"
#include "rx/rx.h"

namespace {

int calls = 0;

// ("beam" 42 (1.0 2.0 3.0) args...)
int kvtList(resbuf* args) {
  ads_point p = {1.0, 2.0, 3.0};
  resbuf* list = acutBuildList(RTLB, RTSTR, L"beam", RTSHORT, 42, RT3DPOINT, p, 0);
  resbuf* tail = list;
  while (tail->rbnext) tail = tail->rbnext;
  tail->rbnext = acutRbDup(args);
  while (tail->rbnext) tail = tail->rbnext;
  tail->rbnext = acutNewRb(RTLE);
  int rc = acedRetList(list);
  acutRelRb(list);
  return rc;
}

int kvtStr(resbuf* args) {
  std::wstring text = L"hello";
  if (args && args->restype == RTSTR) text += std::wstring(L" ") + args->resval.rstring;
  return acedRetStr(text.c_str());
}

int kvtFail(resbuf*) {
  acutPrintf(L"\nkvt_fail ran");
  return RTERROR;
}

int kvtCmd(resbuf*) {
  acutPrintf(L"\nkvtcmd ran");
  acedRetVoid();
  return RTNORM;
}

int kvtCount(resbuf*) {
  acutPrintf(L"\nkvt_count %d", ++calls);
  return acedRetInt(calls);
}

int kvtDirect() {
  resbuf* args = acedGetArgs();
  bool refuse = args && args->restype == RTSTR && std::wstring(args->resval.rstring) == L"fail";
  acutRelRb(args);
  if (refuse) return RSERR;
  acedRetStr(L"direct");
  return RSRSLT;
}

// As a copy command takes its arguments: (kvt_copy SET FROM TO) answers (count dx dy), and
// refuses any other argument types.
int kvtCopy(resbuf* args) {
  const resbuf* ss = args;
  const resbuf* from = ss ? ss->rbnext : nullptr;
  const resbuf* to = from ? from->rbnext : nullptr;
  auto isPoint = [](const resbuf* rb) {
    return rb && (rb->restype == RTPOINT || rb->restype == RT3DPOINT);
  };
  if (!ss || ss->restype != RTPICKS || !isPoint(from) || !isPoint(to) || to->rbnext) {
    acdbFail(L"\nkvt_copy takes a selection set and two points.");
    return RTERROR;
  }
  Adesk::Int32 n = 0;
  acedSSLength(ss->resval.rlname, &n);
  resbuf* list = acutBuildList(RTLONG, n, RTREAL, to->resval.rpoint[0] - from->resval.rpoint[0],
                               RTREAL, to->resval.rpoint[1] - from->resval.rpoint[1], 0);
  int rc = acedRetList(list);
  acutRelRb(list);
  return rc;
}

// The number of arguments, a bracketed list counting as one.
int kvtItems(resbuf* args) {
  int items = 0, depth = 0;
  for (const resbuf* rb = args; rb; rb = rb->rbnext) {
    if (rb->restype == RTLB) {
      if (depth++ == 0) ++items;
    } else if (rb->restype == RTLE) {
      --depth;
    } else if (depth == 0) {
      ++items;
    }
  }
  return acedRetInt(items);
}

struct Row {
  const wchar_t* name;
  int (*fn)(resbuf*);
};
const Row table[] = {
    {L"kvt_list", kvtList},   {L"kvt_str", kvtStr},     {L"kvt_fail", kvtFail},
    {L"c:kvtcmd", kvtCmd},    {L"kvt_count", kvtCount}, {L"kvt_copy", kvtCopy},
    {L"kvt_items", kvtItems},
};
constexpr int rows = sizeof table / sizeof table[0];
constexpr int kBadCode = 99;
constexpr int kDirectCode = 100;

int defineFunctions() {
  for (int i = 0; i < rows; ++i)
    if (acedDefun(table[i].name, i) != RTNORM) return RSERR;
  if (acedDefun(L"kvt_badcode", kBadCode) != RTNORM) return RSERR;
  if (acedDefun(L"KVT_Direct", kDirectCode) != RTNORM) return RSERR;
  acedRegFunc(kvtDirect, kDirectCode);
  return RTNORM;
}

// Releases the argument list itself, as most dispatchers do.
int dispatch() {
  int code = acedGetFunCode();
  if (code < 0 || code >= rows) {
    acdbFail(L"\nReceived nonexistent function code.");
    return RTERROR;
  }
  resbuf* args = acedGetArgs();
  int rc = table[code].fn(args);
  acutRelRb(args);
  return rc;
}

void kvtDemand() { acutPrintf(L"\nkvtdemand ran"); }

}  // namespace

KV_ACRX_ENTRY_POINT(AcRx::AppMsgCode msg, void* pkt) {
  switch (msg) {
    case AcRx::kInitAppMsg:
      acrxUnlockApplication(pkt);
      acrxRegisterAppMDIAware(pkt);
      acedRegCmds->addCommand(L"KVLISPTEST", L"KVTDEMAND", L"KVTDEMAND", ACRX_CMD_MODAL,
                              &kvtDemand);
      break;
    case AcRx::kUnloadAppMsg:
      acedRegCmds->removeGroup(L"KVLISPTEST");
      break;
    case AcRx::kLoadDwgMsg:
      defineFunctions();
      break;
    case AcRx::kInvkSubrMsg:
      return dispatch() == RTNORM ? AcRx::kRetOK : static_cast<AcRx::AppRetCode>(RSERR);
    default:
      break;
  }
  return AcRx::kRetOK;
}
