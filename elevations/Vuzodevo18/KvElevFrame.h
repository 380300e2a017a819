#pragma once
// The elevation plug-in's frame: its settings, the bracket around every AutoLISP call, the
// settings and text dialogs, and the selection routines its commands share.
#include <string>

#include "lisp/AdsLisp.h"

// The settings of the module, one record for the process; texts hold at most 19 characters.
struct ElevCfg {
  static constexpr int kTextoMax = 19;
  int af1 = 25;
  int af2 = 25;
  int af3 = 25;
  int af4 = 25;
  int d = 6;
  int vestir = 100;
  wchar_t txtSup[kTextoMax + 1] = L"EL";
  wchar_t txtInf[kTextoMax + 1] = L"TOPO PISO";
  int prompt = 0;
  wchar_t base[kTextoMax + 1] = L"000";
  int folga = 100;
  int cotaEixo = 1;
  int grout = 0;
  // Fixed, never stored.
  int espBase = 30;
  double alturaTexto = 2.54;
};

ElevCfg& CfgElev();

// A growing text that a dialog hands back.
class DynText {
 public:
  DynText& operator=(const wchar_t* text) {
    m_text = text ? text : L"";
    return *this;
  }
  const wchar_t* c_str() const { return m_text.c_str(); }

 private:
  std::wstring m_text;
};

// Builds the settings path from RUVADID2010 and reads the settings; without the variable the
// defaults stay, no file is touched and the user is told once.
void ElevInit();
void ElevUnload();

// Around each AutoLISP call: echo, snaps and blips off, associative dimensions on, world
// coordinates; everything as the user had it afterwards. Nested calls leave it to the
// outermost one.
void SalvaVarsElev();
void RestauraVarsElev();

int ConfigElevDlg(resbuf* args);
// 1 accepted, 0 cancelled, RTERROR without the dialog; texto gets what was typed.
int GetTextoDlg(const wchar_t* titulo, const wchar_t* rotulo, DynText& texto);

// Selection routines of the elevation commands. A handle buffer holds 17 characters.
int GetHandleBarra(const ads_name ent, wchar_t* handle);
int SelLinhasBarra(const wchar_t* handle, ads_name ss);
void ApagaLinhasBarra(const wchar_t* handle);
void AparaLinhas(const ads_point p1, const ads_point p2, const ads_name ss);
int TemXDataApp(const ads_name ent, const wchar_t* app);
double AnguloBarra(const ads_point p, const ads_point q);

// Own copies of the shared entity helpers.
bool IsBarra(const ads_name ent);
bool IsLineEnt(const ads_name ent);
int GetXDataBarraHandle(const ads_name ent, wchar_t* handle);
int GetEntityGroup(const ads_name ent, int group, resbuf* value);
int SetDxfGroup(const ads_name ent, int group, const resbuf* value);
