#pragma once
// The facade generator: the state its dialogs edit, kept for the whole session and shared by
// every drawing, the settings and dialog-state files, the purlin spacings and their measuring
// from a drawn column section, and the AutoLISP functions the menu code calls.
#include <string>
#include <vector>

#include "core/Export.h"
#include "core/core.h"

#define FACHADA18_API KV_DLL_EXPORT

// Places of the spacing list: 99 spacings and the 0 that ends them.
constexpr int kMaxInter = 100;

// The facade state. Dialog values are decimal texts, as they go to and from the tiles.
struct EstadoFachada {
  std::wstring pastaBase;      // ends in a separator
  std::wstring pastaDialogos;  // base + "fachada\": DCL files, slides, Fachada.cfg
  std::wstring arquivoSwap;    // base + "vistas.swp"

  int linhasCorrentes = 0;  // sag-rod lines per module, 1 to 3
  std::wstring edit_pedir, rigidas_tg, cima_tg, edit_passo, manual_tg, bom_sim, plat_sim, edit_plat;
  std::wstring edit_aft1, edit_aft2, edit_inter, edit_qtd_inter, edit_pos, edit_valor;
  Adesk::Int32 inter[kMaxInter] = {};  // top down, mm; ends at the first 0
  Adesk::Int32 vao = 0;                // height the spacings fill
  int tercasConfirmadas = 0;
  int swapLido = 0;
  // Set when the facade dialog handed over to the import, and by an import: the next run of
  // the dialog starts from this state, not from the file confirmed before.
  int swapDesatualizado = 0;

  // Settings ("Fachada.cfg").
  std::wstring cotar_inter_tg, edit_aft1_cfg, edit_aft2_cfg;

  // Import.
  Adesk::Int32 alturaPilar = 0;  // mm
  int importado = 0;
  int fatorUnidade = 1;    // mm per drawing unit: 1, 10, 1000
  int modoImportacao = 1;  // 1 picking, 0 automatic

  // Drawing: the roof values of the last drawing (the sawtooth orientation apart) and the
  // flag set while the lateral facade is drawn.
  Adesk::Int32 valoresTelhado[5] = {};
  Adesk::Int32 orientacaoShed = 1;
  int lateral = 0;
  // Set by each drawing and kept after it: the insertion point (the lateral facade's once the
  // call ends), the module widths of both facades (99 and the 0 that ends them), the labelling,
  // the roof type, the ridge level, the balloon counter and the braced modules (start, end X).
  double pontoInsercao[3] = {};
  Adesk::Int32 modulosOitao[kMaxInter] = {};
  Adesk::Int32 modulosLateral[kMaxInter] = {};
  int rotulagem = 1;
  int tipoTelhado = 0;
  double cumeeira = 0;
  int contadorBalao = 0;
  int qtdContraventados = 0;
  double contraventados[50][2] = {};
};

FACHADA18_API EstadoFachada& Fachada();

// ---- Frame and files ---------------------------------------------------------------------
// The base folder given, the state as a new session has it, the settings read.
FACHADA18_API void ReinicializaFachada(const std::wstring& pastaBase);
// Defaults 50, 200, "0" for a missing or foreign file.
FACHADA18_API void LerConfigFachada();
// Nothing is written (nor told) when the file cannot be made.
FACHADA18_API void GravarConfigFachada();
// True when the file was read; a missing or foreign one changes nothing.
FACHADA18_API bool LerSwap();
FACHADA18_API void GravarSwap();
// Eave height (+ parapet) less both distances; shown while the purlin dialog is open.
FACHADA18_API void RecalculaVao();
// The number of spacings before the end mark, and their sum.
FACHADA18_API int QtdInter();
FACHADA18_API long long SomaInter();

// ---- Dialogs -----------------------------------------------------------------------------
// The facade dialog's status (1, 0, 1010), or -1 when its file cannot be loaded.
FACHADA18_API int DialogoFachada();
FACHADA18_API void DialogoConfigFachada();
FACHADA18_API void DialogoTercas();

// ---- Spacing list ------------------------------------------------------------------------
enum ModoLista { kPorEspacamento = 1, kPorQuantidade = 2, kAtualiza = 4 };
// Makes the list by spacing or by count (or only refreshes it); false when the span or the
// value typed is not positive (the list is then empty).
FACHADA18_API bool MontaLista(int modo);
// The rows of the list tile, "1       1500".
FACHADA18_API std::wstring LinhaInter(int posicao, Adesk::Int32 valor);

// ---- Import ------------------------------------------------------------------------------
// The import dialog and, when confirmed, the import; the dialog's status (0 when its file
// cannot be loaded).
FACHADA18_API int ImportaFachada();
// Fills the distances and the list from measured values (mm, top down).
FACHADA18_API void PreencheMedidas(const std::vector<double>& medidas);
// Eave and parapet heights against the measured column: 1 after an import, 2 eave changed, 3
// parapet changed (2 and 3 only once a column was measured).
FACHADA18_API void AcoplaPeDireito(int modo);

// ---- Drawing -----------------------------------------------------------------------------
// (desenha_fachada point gable-widths lateral-widths any integer labelling roof-type values...):
// both facades; nil. RTERROR, with nothing drawn, for a missing or mistyped argument or a list
// of more than 99 widths.
FACHADA18_API int DesenhaFachada(resbuf* args);

// ---- AutoLISP ----------------------------------------------------------------------------
FACHADA18_API int DefineLispFunctions();
FACHADA18_API int InvokeLispFunction();
