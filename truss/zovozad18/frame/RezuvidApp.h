#pragma once
// The truss module's frame: its start and end, its AutoLISP functions and their dispatcher,
// and the conversion of the bar data of older drawings.
#include "zovozad18/RezuvidExport.h"
#include "core/core.h"

class RezuvidEditorReactor;

void InitRezuvidApp();
void UnloadRezuvidApp();
int DefineLispFunctions();
ZOVOZAD18_API int InvokeLispFunction();
// Gives each dependent entity of a bar the application named by its bar's handle.
ZOVOZAD18_API void ConverteXDataAntigo();

// One row of the AutoLISP table: its index is the function code.
struct RezuvidFuncao {
  const wchar_t* nome;
  int (*tratador)(resbuf* args);
};
constexpr int kTotalFuncoes = 39;
// The table itself (tests put handlers of their own into a row), and the live reactor
// (null while the module is not initialised).
ZOVOZAD18_API RezuvidFuncao* RezuvidFuncoes();
ZOVOZAD18_API RezuvidEditorReactor* RezuvidReactor();

// Handlers whose commands live in other parts of the module.
int KvImport(resbuf*);
int CotaBarra(resbuf*);
int CriaFuros(resbuf*);
int CriaLstTrel(resbuf*);
int FabBarra(resbuf*);
int IndicaRezuvid(resbuf*);
int CypecadIn(resbuf*);
int CypecadAssoc(resbuf*);
int StrapIn(resbuf*);
int SapIn(resbuf*);
int SapInConfig(resbuf*);
int SapUnitAssoc(resbuf*);
int StrapAssoc(resbuf*);
int AutometalAssoc(resbuf*);
int AutometalIn(resbuf*);
int KvSDNIn(resbuf*);
int KvSDNAssoc(resbuf*);
int KvPredios(resbuf*);
// Rows whose commands are not part of this build yet.
int FuncaoAusente(resbuf*);
// The commands "AJMARCASINT" and "AJMARCASEXT".
void AjMarcasInt();
void AjMarcasExt();
// Folder search, creation and removal: the string argument, else nil.
int DosDir(resbuf*);
int DosMakeDir(resbuf*);
int DosDelDir(resbuf*);
// The command "KVEXPLODE_KV".
void KvExplodeKv();
