// Entry point and the VGTREL command: drawing aids saved and switched off, the dialog, the
// lacing module, the insertion point and the three views.
#include "VigaTrel.h"
#include "db/Conversions.h"
#include "ed/Prompts.h"
#include "ed/SystemVariables.h"
#include "lisp/AdsLisp.h"
#include "lisp/LispFunctionTable.h"
#include "rx/AcRx.h"
#include "rx/AcRxDynamicLinker.h"

namespace {

// Registers VGTREL and runs it: the dialog settles the data, the module computation fixes the
// lacing, and the three views are drawn from one picked point. Auxilios wraps the run, so the
// drawing aids return to their old values however it ends.
const wchar_t* const kVars[] = {L"CMDECHO", L"CLAYER",    L"BLIPMODE",
                                L"ATTDIA",  L"TEXTSTYLE", L"OSMODE"};
constexpr int kNumVars = sizeof kVars / sizeof kVars[0];

struct Auxilios {
  resbuf salvos[kNumVars] = {};
  Auxilios() {
    for (int i = 0; i < kNumVars; ++i) {
      // Marks the entry as unread, so the destructor skips a variable that could not be fetched.
      salvos[i].restype = RTNONE;
      acedGetVar(kVars[i], &salvos[i]);
    }
    for (const wchar_t* v : {L"CMDECHO", L"BLIPMODE", L"ATTDIA", L"OSMODE"}) {
      resbuf rb = {};
      rb.restype = RTSHORT;
      rb.resval.rint = 0;
      acedSetVar(v, &rb);
    }
    resbuf estilo = {};
    estilo.restype = RTSTR;
    estilo.resval.rstring = const_cast<wchar_t*>(L"STANDARD");
    acedSetVar(L"TEXTSTYLE", &estilo);
  }
  // Runs on each return from Vgtrel, also after a cancel. The strings acedGetVar handed out are
  // freed once they are set back.
  ~Auxilios() {
    for (int i = 0; i < kNumVars; ++i) {
      if (salvos[i].restype == RTNONE) continue;
      acedSetVar(kVars[i], &salvos[i]);
      if (salvos[i].restype == RTSTR) acutDelString(salvos[i].resval.rstring);
    }
  }
};

int Vgtrel() {
  Auxilios auxilios;
  if (vt::Dialogo() != RTNORM) return RTNORM;
  vt::Estado& e = vt::estado();
  const vt::Modulo m = vt::CalculaModulo(e.vao, e.b);
  // The views use the adjusted span: 1000 with B 400 becomes 920, one module of 500.
  e.d = m.d, e.n = m.n, e.vao = m.vao;
  ads_point p;
  if (acedGetPoint(nullptr, L"\nPonto de insercao : ", p) != RTNORM) return RTNORM;
  vt::MembrosEfetivos(e.telha, e.grupo, e.efetivo);
  vt::DesenhaVistaLateral(p);
  // The top face goes A + 2100 below the side view.
  const ads_point v = {p[0], p[1] - (e.a + 2100), p[2]};
  vt::DesenhaFaceSuperior(v);
  const ads_point s = {p[0] + e.vao + 500, p[1], p[2]};
  vt::DesenhaCorte(s);
  return RTNORM;
}

}  // namespace

// Its one function registers its own handler: nothing to dispatch on a call.
KV_ACRX_ENTRY_POINT(AcRx::AppMsgCode msg, void* appId) {
  return lispModuleEntryPoint(
      msg, appId,
      [] {
        if (acedDefun(L"C:VGTREL", 0) == RTNORM) acedRegFunc(&Vgtrel, 0);
      },
      [] {});
}
