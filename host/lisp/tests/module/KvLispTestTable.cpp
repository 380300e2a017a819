// A module whose AutoLISP table answers failures as KV_TABLE_FAILURE says; it is built once
// for each way. It prints what the table answers, and each call it runs on a row.
#include "ed/Transcript.h"
#include "lisp/LispFunctionTable.h"
#include "rx/rx.h"

namespace {

int tblValue(resbuf*) { return acedRetInt(7); }

int tblFail(resbuf*) { return RTERROR; }

// The number of arguments.
int tblArgs(resbuf* args) {
  int n = 0;
  for (const resbuf* rb = args; rb; rb = rb->rbnext) ++n;
  return acedRetInt(n);
}

// The row with no name is refused: the row after it stays undefined.
const LispFunction kRows[] = {
    {L"tbl_value", &tblValue}, {L"tbl_unoffered", nullptr},
    {L"tbl_fail", &tblFail},   {L"tbl_args", &tblArgs},
    {L"", &tblValue},          {L"tbl_after", &tblValue},
};
constexpr LispFunctionTable kTable(kRows, KV_TABLE_FAILURE);

// Codes the table serves nothing for, defined by hand: past its end and its unoffered row.
constexpr int kBadCode = 99;
constexpr int kUnofferedCode = 1;

int invoke() {
  return kTable.invoke([](const LispFunction& row, auto& call) {
    acutPrintf(L"\n[calls %ls]", row.name);
    return call();
  });
}

}  // namespace

KV_ACRX_ENTRY_POINT(AcRx::AppMsgCode msg, void* pkt) {
  switch (msg) {
    case AcRx::kInitAppMsg:
      acrxUnlockApplication(pkt);
      acrxRegisterAppMDIAware(pkt);
      break;
    case AcRx::kLoadDwgMsg:
      acutPrintf(L"\n[defined %d]", kTable.define());
      acedDefun(L"tbl_badcode", kBadCode);
      acedDefun(L"tbl_unoffered", kUnofferedCode);
      break;
    case AcRx::kUnloadDwgMsg:
      kTable.undefine();
      break;
    case AcRx::kInvkSubrMsg:
      acutPrintf(L"\n[answer %d]", invoke());
      break;
    default:
      break;
  }
  return AcRx::kRetOK;
}
