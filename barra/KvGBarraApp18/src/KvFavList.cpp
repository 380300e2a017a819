// A bar record as a favourite-list item, and the profile and dimension texts of a record.
#include "KV_MorIX/KvConfigSection.h"
#include "KV_MorIX/KvGerenciadorFavoritos.h"
#include "KV_MorIX/KvPerfDataTable.h"
#include "KV_MorIX/KvPerfilTipo.h"
#include "KvGBarraAppInternal.h"
#include "KvObjects18/utils/KvFormat.h"
#include "win/Environment.h"

namespace {

// The settings of a favourite search: only dim[0] to dim[5] are compared.
CmpGBarraArgs searchArgs(const CmpGBarraArgs* args, int index) {
  // Three sources in order: the caller's settings with their own dimPrec, the module's settings,
  // then the built-in defaults when the module is not started.
  CmpGBarraArgs copy = KvCmpGBarraPadrao();
  if (args) {
    copy = *args;
  } else if (const CmpGBarraArgs* process = DefaultCmpGBarraCfg()) {
    copy = *process;
    // An index of -1 tightens the module's tolerance from, say, 0.05 to 0.005: a dimension of
    // 50.006 no longer matches an item of 50.
    if (index == -1) copy.dimPrec = 0.005;
  } else {
    copy.dimPrec = 0.05;
  }
  // Set last, so it overrides the flags of whichever source was copied. The list already fixes the
  // kind, and an item carries no length to compare.
  copy.cmpFlags = KvCmpGBarraDims;
  return copy;
}

// The favourites of the record's kind, read from the root's lists; false without the root.
bool openLists(KvGerenciadorFavoritos& lists, int kind, int studBolt) {
  const wchar_t* root = _wgetenv(L"RUVADID2010");
  if (!root) return false;
  lists.SetarCaminho(KvString(root) + L"\\Perfis\\Listas", 1);
  lists.SetarTipoDePerfil(kind, 1, studBolt);
  return true;
}

}  // namespace

KvString GeraListStr(const tagKV_GBARRA& barra) {
  // Writing follows the map lista and reading follows leitura, and the two can differ: kind 4
  // writes dim[0] twice, so 100, 75, 5 becomes 100, 100, 5.
  const KvPerfilCamposLista& map = GetPerfilTraits(barra.tipoPerfil).lista;
  // A zero inside the item is written as "0": an empty field would be dropped on reading
  // and move the later values one place. Zeros at the end stay empty fields.
  int last = -1;
  // Finds the last field that is not zero. For kind 2 with 100, 0, 5, 3 it is field 3, so the zero
  // in field 1 is written out as "0".
  for (int i = 0; i < map.quantos; ++i)
    if (barra.dim[map.dims[i]] != 0) last = i;
  KvString item;
  for (int i = 0; i < map.quantos; ++i) {
    if (i > 0) item += L"\t";
    const double value = barra.dim[map.dims[i]];
    if (value == 0 && i < last)
      item += L"0";
    else
      item += FormatInString(value);
  }
  return item;
}

int BarraFromListStr(const wchar_t* item, tagKV_GBARRA& barra) {
  KvStringList tokens;
  // A run of separators counts as one, which is why an empty field in the middle of an item would
  // vanish.
  KvString(item).SeparateNoRepeat(tokens, L"\t ");
  // Done before the kind is checked, so a kind that answers 0 still leaves the dimensions cleared.
  for (double& d : barra.dim) d = 0;
  const KvPerfilTraits& kind = GetPerfilTraits(barra.tipoPerfil);
  if (kind.tipo == kvPerfilNenhum || kind.leitura.quantos == 0) return 0;
  const double factor = kind.fatorMassa;
  const unsigned long places = static_cast<unsigned long>(kind.leitura.quantos);
  // Surplus tokens are ignored, and places without a token keep the 0 just set.
  const unsigned long count = tokens.length() < places ? tokens.length() : places;
  for (unsigned long k = 0; k < count; ++k) {
    const int target = kind.leitura.dims[k];
    // The token is used up without being stored, such as the profile name that opens an item of
    // kind 21.
    if (target == kvPerfilPula) continue;
    double value = static_cast<double>(tokens[k]);
    // The list's mass is scaled by the kind's factor: for kind 23, a pair of profiles, 12.5
    // becomes 25.
    if (target == 6) value *= factor;
    barra.dim[target] = value;
  }
  return 1;
}

int BarraFromListIndex(int n, tagKV_GBARRA& barra, int studBolt) {
  KvGerenciadorFavoritos lists;
  if (!openLists(lists, barra.tipoPerfil, studBolt)) return 0;
  KvString item;
  // The item is fetched before the record is written, so a missing item leaves the record as it
  // was.
  if (!lists.ValorItem(n, item)) return 0;
  BarraFromListStr(item, barra);
  return 1;
}

int FindInFavList(const tagKV_GBARRA& barra, int& index, KvString* text, const CmpGBarraArgs* args,
                  int studBolt) {
  // Must come before the loop: the incoming index chooses the tolerance, and a match overwrites
  // it.
  const CmpGBarraArgs copy = searchArgs(args, index);
  KvGerenciadorFavoritos lists;
  if (!openLists(lists, barra.tipoPerfil, studBolt)) return 0;
  // Starts as a copy because BarraFromListStr needs the kind to pick its map; the dimensions are
  // replaced for each item.
  tagKV_GBARRA scratch = barra;
  const int count = lists.NumLinhas();
  for (int i = 0; i < count; ++i) {
    KvString item;
    lists.ValorItem(i, item);
    BarraFromListStr(item, scratch);
    if (!CmpGBarra(barra, scratch, copy)) continue;
    index = i;
    if (text) {
      lists.VisualItem(i, *text);
      return 1;
    }
  }
  // Also reached after matches when text is null, so such a caller should pass an index it can
  // tell from a real one, such as -1.
  return 0;
}

void GetDimText(const tagKV_GBARRA& barra, const wchar_t* templ, KvString& out, int favourite) {
  if (favourite) {
    // Unset, the index asks for the finer tolerance of a search by dimensions.
    int index = -1;
    KvString visual;
    if (!FindInFavList(barra, index, &visual, nullptr, 0)) return;
    // Assigned only after a match, which keeps the caller's text when no favourite fits.
    out = templ;
    KvStringList pieces;
    // "U 150 x 12.2" splits into U, 150 and 12.2, numbered from <c1>. A placeholder with a higher
    // number stays in the text.
    visual.SeparateNoRepeat(pieces, L"x \t");
    for (unsigned long n = 0; n < pieces.length(); ++n) {
      const KvString name = KvString(L"<c") + KvString(static_cast<int>(n + 1)) + L">";
      out.ReplaceNoCase(name, pieces[n]);
    }
    return;
  }
  out = templ;
  KvStringList names;
  GetCamposText(barra.tipoPerfil, names, 0);
  // The mass name goes in front, so names[i] belongs to dim[i - 1] from i = 1 on. The limit of 7
  // admits it and six dimensions, and keeps a field name from reaching dim[6].
  names.addAt(KvString(L"p"), 0);
  const unsigned long count = names.length() < 7 ? names.length() : 7;
  for (unsigned long i = 0; i < count; ++i) {
    if (names[i].length() == 0) continue;
    const double value = i == 0 ? barra.dim[6] : barra.dim[i - 1];
    const KvString text(FormatInString(value));
    out.ReplaceNoCase(KvString(L"<") + names[i] + L">", text);
  }
}

int GetDimAndPerfText(const tagKV_GBARRA& barra, KvString& perfText, KvString& dimText) {
  if (!_wgetenv(L"RUVADID2010")) return 0;
  KvConfigSection secao(L"PerfDimText");
  if (!secao.Load(KvGBarraRootFile(L"\\Support\\DimTextCfgFile.cfg"))) return 0;
  // The file numbers kinds from 0: kind 4 reads perf.PerfString.3.
  const KvString n(static_cast<int>(barra.tipoPerfil - 1));
  int useFav = 0;
  secao.getVar(KvString(L"perf.UseFavList.") + n, useFav);
  // A key absent from the file leaves the caller's text in place; for dimText, that text then
  // serves as the template below.
  secao.getVar(KvString(L"perf.PerfString.") + n, perfText);
  secao.getVar(KvString(L"perf.DimString.") + n, dimText);
  if (useFav) {
    // GetDimText assigns the template to its output before filling it, so the template needs a
    // copy of its own. Without a matching favourite, the text stays the unfilled template.
    const KvString templ = perfText;
    GetDimText(barra, templ, perfText, useFav);
  }
  const KvString templ = dimText;
  GetDimText(barra, templ, dimText, useFav);
  return 1;
}

int VerificaBarra(const tagKV_GBARRA&, KvString*) { return 1; }
