// A connection plug-in on the frame for tests: one of two rows (its AutoLISP function answers
// 1 or RTNORM) and a main routine whose insertion, settings and list steps only say that they
// ran, on the dialog teste.dcl. Its command KVTESTEINSTALA puts that dialog into the
// installation root and adds the plug-in's row to apoios.lst, so that the launcher can start it.
#include <cwchar>
#include <string>

#include "base/KvConnFrame.h"
#include "dcl/AdsDcl.h"
#include "ed/AcEdCommandStack.h"
#include "ed/Transcript.h"
#include "lisp/AdsLisp.h"
#include "rx/AcRx.h"
#include "win/Crt.h"
#include "win/Files.h"

#if KV_CONN_TEST_ROW == 1
#define KV_CONN_TEST_NAME L"1"
constexpr int kAnswer = RSRSLT;
#else
#define KV_CONN_TEST_NAME L"5100"
constexpr int kAnswer = RTNORM;
#endif

namespace {

const KvConnPlugin kRow = {L"KvConnTestFrame" KV_CONN_TEST_NAME,
                           L"KVTESTELIGA" KV_CONN_TEST_NAME,
                           L"kvtesteliga" KV_CONN_TEST_NAME,
                           L"kv_teste_ligacao" KV_CONN_TEST_NAME,
                           kAnswer,
                           L"teste",
                           L"teste\\teste.dcl",
                           L"teste",
                           4,
                           5,
                           6,
                           L"teste\\teste.cfg",
                           nullptr,
                           nullptr,
                           L"teste\\teste.kvi",
                           nullptr,
                           nullptr,
                           nullptr};

ACHAR gPrefix[260];
int gGerarLista = 0;
ACHAR gValor[10] = L"100";

void say(const ACHAR* what) { acutPrintf(L"\n%s: %s", kRow.lispName, what); }

void doneWith(ads_callback_packet* packet, int status) { ads_done_dialog(packet->dialog, status); }

void prepare(ads_hdlg dialog, bool first) {
  ads_action_tile(dialog, L"inserir", [](ads_callback_packet* p) {
    ads_get_tile(p->dialog, L"valor", gValor, 10);
    doneWith(p, 4);
  });
  ads_action_tile(dialog, L"configurar", [](ads_callback_packet* p) { doneWith(p, 5); });
  ads_action_tile(dialog, L"lista", [](ads_callback_packet* p) { doneWith(p, 6); });
  if (first) std::wcscpy(gValor, L"100");
  ads_set_tile(dialog, L"valor", gValor);
}

int mainRoutine() {
  KvConnMainSteps steps;
  steps.reset = [] { say(L"lista reiniciada"); };
  steps.prepare = &prepare;
  steps.insert = [] {
    acutPrintf(L"\n%s: inserção de %s (lista %d)", kRow.lispName, gValor, gGerarLista);
    return 1;
  };
  steps.settings = [] { say(L"configuração"); };
  steps.connectList = [] {
    say(L"lista conectada");
    return 1;
  };
  return KvConnRunMain(kRow, steps, gPrefix, 260, &gGerarLista);
}

// Copies the test dialog into the installation root and lists the plug-in in apoios.lst.
void instala() {
  ACHAR prefix[260];
  if (!KvConnZozazePrefix(prefix, 260)) return;
  _wmkdir((std::wstring(prefix) + kRow.folder).c_str());
  FILE* in = _wfopen(L"" KV_CONN_TEST_DCL, L"rb");
  const std::wstring dcl = std::wstring(prefix) + kRow.dclFile;
  FILE* out = in != nullptr ? _wfopen(dcl.c_str(), L"wb") : nullptr;
  if (out == nullptr) {
    if (in != nullptr) fclose(in);
    say(L"teste.dcl não copiado");
    return;
  }
  for (int c = fgetc(in); c != EOF; c = fgetc(in)) fputc(c, out);
  fclose(in);
  fclose(out);
  const std::wstring table = std::wstring(prefix) + L"apoios.lst";
  FILE* list = _wfopen(table.c_str(), L"a");
  if (list == nullptr) return;
  fwprintf(list, L"Ligação de teste %s\t%s\tcantoneira\tKvConnTestFrame%s.arx\n", KV_CONN_TEST_NAME,
           kRow.lispName, KV_CONN_TEST_NAME);
  fclose(list);
  say(L"instalada");
}

}  // namespace

// What the plug-in's AutoLISP function answers the host, as the frame's table calls it.
extern "C" KV_DLL_EXPORT int KvConnTestLispAnswer() {
  int count = 0;
  const LispFunctionRow* table = KvConnLispFunctions(&count);
  return count > 0 ? table[0].handler() : RTERROR;
}

KV_ACRX_ENTRY_POINT(AcRx::AppMsgCode msg, void* appId) {
  if (msg == AcRx::kInitAppMsg)
    acedRegCmds->addCommand(L"KVCONNTESTE" KV_CONN_TEST_NAME, L"KVTESTEINSTALA" KV_CONN_TEST_NAME,
                            L"KVTESTEINSTALA" KV_CONN_TEST_NAME, ACRX_CMD_MODAL, &instala);
  if (msg == AcRx::kUnloadAppMsg) acedRegCmds->removeGroup(L"KVCONNTESTE" KV_CONN_TEST_NAME);
  return KvConnEntryPoint(msg, appId, kRow, &mainRoutine);
}
