#pragma once
// The frame every connection plug-in is built on: its row of names and statuses, the entry
// point that registers its command in "DIALOG_COMMANDS" and its AutoLISP function in every
// document, and the loop of its main dialog.
#include "core/core.h"
#include "dcl/AdsDcl.h"
#include "rx/AcRx.h"

constexpr const ACHAR* kDialogCommandsGroup = L"DIALOG_COMMANDS";

// One connection plug-in. Files are relative to "%RUVADID2010%\Zozaze\"; a plug-in without a
// help dialog has null help fields.
struct KvConnPlugin {
  const ACHAR* module;      // "ligCant18"
  const ACHAR* globalName;  // command
  const ACHAR* localName;
  const ACHAR* lispName;  // AutoLISP function
  int lispResult;         // what the function answers the host: 1 (RSRSLT) or RTNORM
  const ACHAR* folder;    // the plug-in's folder
  const ACHAR* dclFile;   // main dialog file and name
  const ACHAR* dialogName;
  int insertStatus;  // main dialog statuses
  int settingsStatus;
  int listStatus;
  const ACHAR* settingsFile;
  const ACHAR* settingsDcl;  // settings dialog file and name
  const ACHAR* settingsDialog;
  const ACHAR* lastValuesFile;
  const ACHAR* helpDcl;  // help dialog file, name and slide
  const ACHAR* helpDialog;
  const ACHAR* helpSlide;
};

// The five connections' rows, by module name (any case); null for another name.
const KvConnPlugin* KvConnFindPlugin(const ACHAR* module);

// The plug-in's AutoLISP functions, one row each: the row index is the function code.
struct LispFunctionRow {
  const ACHAR* name;
  int (*handler)();
};

// The module's table (one row: the plug-in's function, running its main routine and
// answering its lispResult); count gets the number of rows.
const LispFunctionRow* KvConnLispFunctions(int* count);

// The body of a connection plug-in's acrxEntryPoint: answers kRetOK to every message. init
// unlocks the module, makes it MDI-aware and registers the command (modal: it opens dialogs,
// picks and inserts); unload removes that command; load document defines the AutoLISP
// function; invoke runs it. mainRoutine is the command's and the function's body.
AcRx::AppRetCode KvConnEntryPoint(AcRx::AppMsgCode msg, void* appId, const KvConnPlugin& plugin,
                                  int (*mainRoutine)());

// The steps of the entry point, for the plug-in set up by KvConnEntryPoint.
Acad::ErrorStatus RegisterDialogCommand();
// Removes the plug-in's own command; the group goes with its last command, so the other
// plug-ins sharing it keep theirs.
Acad::ErrorStatus RemoveDialogCommandsGroup();
// RTNORM, or RTERROR at the first function that cannot be defined or registered.
int RegisterLispFunctions();

// The launcher folder "%RUVADID2010%\Zozaze\" into prefix (size characters). False, after
// the alert "Variável de ambiente RUVADID2010 não definida.", when the variable is not set or
// the path does not fit.
bool KvConnZozazePrefix(ACHAR* prefix, int size);

// What a plug-in's main routine does in its dialog loop; the frame runs the loop.
struct KvConnMainSteps {
  // Resets the list state and the piece-mark counter (the list library's, so the plug-in's).
  void (*reset)() = nullptr;
  // Attaches the tile actions and fills the tiles; first is true on the first showing.
  void (*prepare)(ads_hdlg dialog, bool first) = nullptr;
  // The insertion: nonzero ends the loop, 0 shows the dialog again (unless insertEnds).
  int (*insert)() = nullptr;
  bool insertEnds = false;
  void (*settings)() = nullptr;
  // Connects a bill of materials: nonzero when connected.
  int (*connectList)() = nullptr;
};

// The main routine's shape: the folder prefix (into prefix, ending with a backslash), the
// reset, the plug-in's DCL file, then its dialog in a loop keyed on the plug-in's statuses,
// with the toggle "gerar_listamat" set from *generateList. The host status of the last
// dialog-library call.
int KvConnRunMain(const KvConnPlugin& plugin, const KvConnMainSteps& steps, ACHAR* prefix,
                  int prefixSize, int* generateList);
