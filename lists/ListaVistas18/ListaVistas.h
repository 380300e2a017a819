#pragma once
// The collection of purlins, sag rods, tie rods and bracing members that the roof and facade
// generators draw: their settings files, the AutoLISP functions that collect them, their
// dialogs and the rows they make in a bill of materials.
#include <string>
#include <vector>

#include "core/Export.h"
#include "core/core.h"

#define LISTAVISTAS18_API KV_DLL_EXPORT

// The five member kinds, in the order their settings are loaded.
enum TipoMembro { kTercas = 0, kCorRig, kCorFlex, kTirantes, kCtv, kNumTipos };

// Where each setting sits in its kind's values (file order).
namespace cfg {
enum Tercas { A = 0, B, C, E, G, PerfilTer, DimTer, DensTer, FolgaMontagem, MarcaTer, AreaTer };
enum CorRig { PerfilRig = 0, DimRig, FolgaRig, DensRig, MarcaRig, AreaRig };
// The fifth line (the number of lines) is held apart, as an integer.
enum CorFlex {
  PerfilFlex = 0,
  DimFlex,
  AcrescimoFlex,
  DensFlex,
  PrumadasFlex,
  MarcaFlex,
  AreaFlex
};
enum Tirantes { PerfilTir = 0, DimTir, DensTir, AcrescimoTir, MarcaTir, AreaTir };
enum Ctv { D1 = 0, D2, D3, D4, AjusteCtv, PerfilCtv, DimCtv, DensCtv, MarcaCtv, AreaCtv };
}  // namespace cfg

// ---- Settings files ----------------------------------------------------------------------
// A kind's values as text, in file order (the flexible rods' fifth one unused).
LISTAVISTAS18_API std::vector<std::wstring>& ConfigMembro(int tipo);
// The flexible sag rods' number of lines (1 or 2).
LISTAVISTAS18_API int& PrumadasFlex();
// The kind's mark prefix, section, dimension text, linear weight and painting area.
LISTAVISTAS18_API std::wstring& MarcaMembro(int tipo);
// The file of a kind for a variant: the installation root, then the variant's name (none for
// a variant other than 1 or 2).
LISTAVISTAS18_API std::wstring ArquivoConfig(int tipo, int variante);
// Replaces the kind's values by its file's (alert and defaults when it is missing or invalid).
LISTAVISTAS18_API void LerConfig(int tipo, int variante);
// Writes the kind's file; 0 with the writer's alert when it cannot be opened.
LISTAVISTAS18_API int GravarConfig(int tipo, int variante);
// The kind's defaults, without reading anything.
LISTAVISTAS18_API void ConfigPadrao(int tipo);

// ---- Collection state --------------------------------------------------------------------
struct GrupoMembro {
  std::wstring marca;
  Adesk::Int32 chave = 0;  // mm: the grouping length
  Adesk::Int32 conta = 0;
};
LISTAVISTAS18_API const std::vector<GrupoMembro>& GruposMembro(int tipo);
LISTAVISTAS18_API int VarianteAtual();
LISTAVISTAS18_API const std::wstring& PastaDialogos();
// The current toggles, and the saved sets of variants 1 and 2 (index variant - 1).
LISTAVISTAS18_API int* TogglesAtuais();
LISTAVISTAS18_API int* TogglesSalvos(int variante);

// The length class of a tie rod or bracing diagonal: n x 50 + 25, n the integer part of
// diagonal / 50 rounded to 10 significant digits.
LISTAVISTAS18_API Adesk::Int32 ClasseComprimento(double diagonal);

// ---- AutoLISP ----------------------------------------------------------------------------
LISTAVISTAS18_API int DefineLispFunctions();
LISTAVISTAS18_API int InvokeLispFunction();

// The collection dialog and the kinds' configuration dialogs (RTNORM; they report their own
// failures).
LISTAVISTAS18_API void DialogoColeta();
LISTAVISTAS18_API void DialogoConfig(int tipo);

// (insere_bom point [quantity [assembly]]): the groups as rows of a bill of materials.
LISTAVISTAS18_API int InsereBom(resbuf* args);
