#include "zovozad18/frame/RezuvidEditorReactor.h"

#include <cstdlib>

#include "ed/Coordinates.h"
#include "ed/HostCommands.h"
#include "ed/SystemVariables.h"
#include "shared/TempVarOverride.h"

namespace {

void setShort(const wchar_t* name, short value) {
  resbuf rb{};
  rb.restype = RTSHORT;
  rb.resval.rint = value;
  acedSetVar(name, &rb);
}

void save(const wchar_t* name, resbuf& into) {
  into = resbuf{};
  if (acedGetVar(name, &into) != RTNORM) into.restype = RTNONE;
}

void putBack(const wchar_t* name, resbuf& saved) {
  if (saved.restype != RTNONE) acedSetVar(name, &saved);
}

void release(resbuf& saved) {
  if (saved.restype == RTSTR) std::free(saved.resval.rstring);
  saved = resbuf{};
  saved.restype = RTNONE;
}

// The host command with its echo held off.
void ucs(const wchar_t* option) {
  resbuf zero{};
  zero.restype = RTSHORT;
  zero.resval.rint = 0;
  TempVarOverride echo(L"CMDECHO", &zero);
  acedCommand(RTSTR, L"_.UCS", RTSTR, option, RTNONE);
}

}  // namespace

RezuvidEditorReactor::~RezuvidEditorReactor() {
  release(m_clayer);
  release(m_layerDaChamada);
}

void RezuvidEditorReactor::commandWillStart(const ACHAR*) {
  // A command started inside one the guard is holding counts too, so that the outer one's
  // end is the one that restores.
  if (m_lispDepth <= 0 && m_commandDepth <= 0) return;
  if (m_commandDepth == 0) {
    save(L"CMDECHO", m_cmdecho);
    save(L"ATTDIA", m_attdia);
    save(L"CLAYER", m_clayer);
    save(L"BLIPMODE", m_blipmode);
    save(L"OSMODE", m_osmode);
    save(L"DIMASSOC", m_dimassoc);
    setShort(L"CMDECHO", 0);
    setShort(L"BLIPMODE", 0);
    setShort(L"OSMODE", 0);
    setShort(L"ATTDIA", 0);
    setShort(L"DIMASSOC", 1);
  }
  ++m_commandDepth;
}

void RezuvidEditorReactor::commandEnded(const ACHAR*) { commandOver(); }
void RezuvidEditorReactor::commandCancelled(const ACHAR*) { commandOver(); }
void RezuvidEditorReactor::commandFailed(const ACHAR*) { commandOver(); }

// Whatever the AutoLISP depth: a command the module left waiting ends after its call has
// returned, and the user's values must still come back.
void RezuvidEditorReactor::commandOver() {
  if (m_commandDepth <= 0) return;
  if (--m_commandDepth > 0) return;
  putBack(L"CLAYER", m_clayer);
  putBack(L"ATTDIA", m_attdia);
  putBack(L"BLIPMODE", m_blipmode);
  putBack(L"OSMODE", m_osmode);
  putBack(L"DIMASSOC", m_dimassoc);
  putBack(L"CMDECHO", m_cmdecho);
  release(m_clayer);
  if (m_ucsPendente && m_lispDepth <= 0) {
    acedSetCurrentUCS(m_ucsDaChamada);
    m_ucsPendente = false;
  }
}

void RezuvidEditorReactor::BeginLispCall() {
  if (m_lispDepth == 0) {
    // While a command an earlier call left is waiting, the UCS the user had is still that
    // call's, and a UCS command would be taken as the waiting command's answer.
    if (!m_ucsPendente) acedGetCurrentUCS(m_ucsDaChamada);
    m_ucsPendente = false;
    if (m_commandDepth == 0)
      ucs(L"WORLD");
    else
      acedSetCurrentUCS(AcGeMatrix3d::kIdentity);
    release(m_layerDaChamada);
    save(L"CLAYER", m_layerDaChamada);
  }
  ++m_lispDepth;
}

void RezuvidEditorReactor::EndLispCall() {
  if (--m_lispDepth != 0) return;
  // A command the call left waiting would take the UCS command as its own answer: the UCS
  // comes back when that command ends.
  if (m_commandDepth == 0)
    ucs(L"PREV");
  else
    m_ucsPendente = true;
  putBack(L"CLAYER", m_layerDaChamada);
  release(m_layerDaChamada);
}
