#pragma once
// The column tests' session: the object library loaded, AutoLISP connected, the commands the
// drawing sends recorded; helpers that read the AutoLISP symbols and build records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Derodud18/drawing/DesenhaPilar.h"
#include "KvSession/KvSession.h"
#include "core/core.h"
#include "ed/HostCommands.h"
#include "lisp/AdsLisp.h"
#include "win/Crt.h"
#include "win/Environment.h"

namespace derodud_test {

class ColunaTest : public kvtest::Session {
 protected:
  ColunaTest() : Session({L"KvObjects18"}, true) {}
  void SetUp() override {
    Session::SetUp();
    kved::recordSentCommands(true);
  }

  // The commands sent since the last call, the installation root written as <root>.
  static std::vector<std::wstring> enviados() {
    std::vector<std::wstring> linhas = kved::sentCommands();
    const wchar_t* raiz = _wgetenv(L"RUVADID2010");
    const std::wstring r = raiz ? raiz : L"";
    for (std::wstring& l : linhas) {
      const std::size_t at = r.empty() ? std::wstring::npos : l.find(r);
      if (at != std::wstring::npos) l.replace(at, r.size(), L"<root>");
    }
    kved::recordSentCommands(false);
    kved::recordSentCommands(true);
    return linhas;
  }

  // An AutoLISP value as it would print: strings quoted, reals with six decimals, lists in
  // parentheses, entity names as <ename>; "nil" for an unset symbol.
  static std::wstring simbolo(const wchar_t* nome) {
    resbuf* rb = nullptr;
    if (acedGetSym(nome, &rb) != RTNORM || rb == nullptr) return L"nil";
    std::wstring s;
    for (const resbuf* r = rb; r; r = r->rbnext) {
      wchar_t num[64];
      switch (r->restype) {
        case RTLB:
          s += L"(";
          continue;
        case RTLE:
          if (!s.empty() && s.back() == L' ') s.pop_back();
          s += L") ";
          continue;
        case RTSTR:
          s += L"\"" + std::wstring(r->resval.rstring) + L"\"";
          break;
        case RTREAL:
          swprintf(num, 64, L"%.6f", r->resval.rreal);
          s += num;
          break;
        case RTSHORT:
          s += std::to_wstring(r->resval.rint);
          break;
        case RTPOINT:
        case RT3DPOINT:
          swprintf(num, 64, L"(%.4f %.4f)", r->resval.rpoint[0], r->resval.rpoint[1]);
          s += num;
          break;
        case RTNIL:
          s += L"nil";
          break;
        case RTT:
          s += L"T";
          break;
        case RTENAME:
          s += L"<ename>";
          break;
        default:
          s += L"?";
          break;
      }
      s += L" ";
    }
    acutRelRb(rb);
    while (!s.empty() && s.back() == L' ') s.pop_back();
    return s;
  }

  static void limpaSimbolos() {
    resbuf nil;
    nil.rbnext = nullptr;
    nil.restype = RTNIL;
    for (const wchar_t* n : {L"ML_PILAR", L"ML_PILAR_MI", L"ML_PILAR_BASE", L"ML_PILAR_TOPO"})
      acedPutSym(n, &nil);
  }
};

inline BarraPilar Barra(int codigo, double H, double B, double t, double d = 0, int lado = 1) {
  BarraPilar b;
  b.codigo_perfil = codigo;
  b.H = H;
  b.B = B;
  b.t = t;
  b.d = d;
  b.lado = lado;
  return b;
}

inline void Ponto(ads_point p, double x, double y, double z = 0) {
  p[0] = x;
  p[1] = y;
  p[2] = z;
}

}  // namespace derodud_test
