// The weld symbol and the layer and dimension-style helpers. Everything is drawn and set by
// sending the host's commands, with the command echo off and put back as it was.
#include <cwchar>
#include <string>

#include "Soldas18/Soldas.h"
#include "db/EntityLists.h"
#include "db/TableLists.h"
#include "ed/HostCommands.h"
#include "ed/Prompts.h"
#include "ed/SystemVariables.h"
#include "variaveis/KvVariaveis.h"
#include "ed/Transcript.h"
#include "lisp/AdsLisp.h"
#include "win/Crt.h"

namespace {

int lerCmdecho() {
  resbuf rb;
  if (acedGetVar(L"CMDECHO", &rb) != RTNORM || rb.restype != RTSHORT) return 1;
  return rb.resval.rint;
}

void gravarCmdecho(int valor) {
  resbuf rb;
  rb.rbnext = nullptr;
  rb.restype = RTSHORT;
  rb.resval.rint = static_cast<short>(valor);
  acedSetVar(L"CMDECHO", &rb);
}

// The one text argument of a helper; null when there is none or it is of another type.
const wchar_t* argumentoTexto(const resbuf* args) {
  if (args == nullptr || args->restype != RTSTR || args->resval.rstring == nullptr) return nullptr;
  return args->resval.rstring;
}

bool mesmaEntidade(const ads_name a, const ads_name b) { return a[0] == b[0] && a[1] == b[1]; }

}  // namespace

int KvSolda(resbuf* args) {
  acedRetNil();
  const wchar_t* bloco = argumentoTexto(args);
  if (bloco == nullptr || args->rbnext == nullptr) return RTNORM;
  const resbuf* arg = args->rbnext;
  double escala = 0.0;
  if (arg->restype == RTREAL)
    escala = arg->resval.rreal;
  else if (arg->restype == RTSHORT)
    escala = arg->resval.rint;
  else if (arg->restype == RTLONG)
    escala = arg->resval.rlong;
  // A scale the insertion would refuse draws nothing rather than a leader with no symbol.
  if (!(escala > 0.0)) return RTNORM;

  const int cmdecho = lerCmdecho();
  gravarCmdecho(0);
  const std::wstring estilo = lerTexto(L"DIMSTYLE");

  ads_point p1, p2;
  if (acedGetPoint(nullptr, L"\nPonto inicial: ", p1) != RTNORM ||
      acedGetPoint(p1, L"\nPonto final: ", p2) != RTNORM) {
    gravarCmdecho(cmdecho);
    return RTNORM;
  }

  acedCommand(RTSTR, L"_.dim", RTSTR, L"restore", RTSTR, L"SETA", RTSTR, L"e", RTNONE);
  resbuf rb;
  rb.rbnext = nullptr;
  rb.restype = RTREAL;
  rb.resval.rreal = escala;
  acedSetVar(L"DIMSCALE", &rb);
  const std::wstring layer = lerTexto(L"CLAYER");
  gravarTexto(L"CLAYER", L"G-SIMBOLO");

  // What was last before the leader: the erasures below take the leader's own parts only,
  // never an entity the drawing had.
  ads_name antes = {0, 0};
  const bool haviaAntes = acdbEntLast(antes) == RTNORM;
  ads_point a = {p1[X], p1[Y], 0.0}, b = {p2[X], p2[Y], 0.0};
  acedCommand(RTSTR, L"_.dim", RTSTR, L"_leader", RTPOINT, a, RTPOINT, b, RTSTR, L"", RTSTR, L"",
              RTSTR, L"E", RTNONE);
  for (int i = 0; i < 2; ++i) {
    ads_name ultima;
    if (acdbEntLast(ultima) != RTNORM) break;
    if (haviaAntes && mesmaEntidade(ultima, antes)) break;
    acedCommand(RTSTR, L"_.erase", RTENAME, ultima, RTSTR, L"", RTNONE);
  }

  acedCommand(RTSTR, L"_.insert", RTSTR, bloco, RTPOINT, b, RTREAL, escala, RTSTR, L"", RTSTR, L"",
              RTNONE);

  gravarTexto(L"CLAYER", layer);
  acedCommand(RTSTR, L"_.dim", RTSTR, L"restore", RTSTR, estilo.c_str(), RTSTR, L"e", RTNONE);
  gravarCmdecho(cmdecho);
  return RTNORM;
}

int KvSetaLayer(resbuf* args) {
  acedRetNil();
  const wchar_t* nome = argumentoTexto(args);
  if (nome == nullptr) return RTNORM;
  const int cmdecho = lerCmdecho();
  gravarCmdecho(0);
  resbuf* registro = acdbTblSearch(L"LAYER", nome, 0);
  if (registro == nullptr) {
    acedCommand(RTSTR, L"_.LAYER", RTSTR, L"MAKE", RTSTR, nome, RTSTR, L"", RTNONE);
  } else {
    for (const resbuf* rb = registro; rb != nullptr; rb = rb->rbnext)
      if (rb->restype == 70 && (rb->resval.rint & 1) != 0) {
        acedCommand(RTSTR, L"_.LAYER", RTSTR, L"THAW", RTSTR, nome, RTSTR, L"", RTNONE);
        break;
      }
  }
  acedCommand(RTSTR, L"_.LAYER", RTSTR, L"_SET", RTSTR, nome, RTSTR, L"", RTNONE);
  acutRelRb(registro);
  gravarCmdecho(cmdecho);
  return RTNORM;
}

int KvSetaDimStyle(resbuf* args) {
  acedRetNil();
  const wchar_t* nome = argumentoTexto(args);
  if (nome == nullptr || wcscmp(nome, L"*UNNAMED") == 0) return RTNORM;
  resbuf* registro = acdbTblSearch(L"DIMSTYLE", nome, 0);
  const int cmdecho = lerCmdecho();
  gravarCmdecho(0);
  if (registro == nullptr) {
    acutPrintf(L"\nEstilo de dimensionamento %s nao existe.\n", nome);
    gravarCmdecho(cmdecho);
    return RTERROR;
  }
  acedCommand(RTSTR, L"_.DIM", RTSTR, L"_RESTORE", RTSTR, nome, RTSTR, L"E", RTNONE);
  acutRelRb(registro);
  gravarCmdecho(cmdecho);
  return RTNORM;
}
