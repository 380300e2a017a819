/*
 * Serves the interface texts of each profile kind (abbreviation, slide, dimension names, edit
 * flags, small icon) from one constant table indexed by kind number. The accessors go through
 * row(), which turns a kind counted from 1 into a table row or null, and on null they answer with
 * a fixed placeholder, so callers get usable text for a bad kind too. The stud bolt, kind 37, is
 * reached only by a caller that asks for it with a nonzero studBolt.
 */
#include "KV_MorIX/KvPerfDataTable.h"

namespace {

// Edit flags: one character of code 1 per field the user types.
#define KV_E1 L"\x01"
// A hex escape runs until a character that is no hex digit, here the next backslash, so this is
// two characters of code 1 and not one large code.
#define KV_E2 L"\x01\x01"
#define KV_E3 L"\x01\x01\x01"
#define KV_E4 L"\x01\x01\x01\x01"
#define KV_E5 L"\x01\x01\x01\x01\x01"
#define KV_E6 L"\x01\x01\x01\x01\x01\x01"

// Column headings separated by tabs, in the same form as the dimension names of a row.
const wchar_t* const kLamTitles = L"H\tB\tt\tKg/m";
const wchar_t* const kWeldedTitles = L"Tipo\tH\tKg/m";

// The row's place is its kind less one: "[" is kind 1 at index 0, "I Americano" is kind 36 at
// index 35. Rows can't be reordered or inserted without renumbering the kinds. Rows with empty
// edit flags are those with 0 in the column before the icon. The stud bolt row has null for its
// abbreviation and icon, and two flags for four names.
const ElementoCfgPerfil kTable[37] = {
    {L"[", L"pud_secao", L"H\tB\tt", KV_E3, L"pu.lst", nullptr, nullptr, 1, L"KVB_PERFILU16"},
    {L"[]", L"pufd_secao", L"H\tB\tt\td", KV_E4, L"puf.lst", nullptr, nullptr, 1,
     L"KVB_PERFIL2UF16"},
    {L"][", L"puad_secao", L"H\tB\tt\td", KV_E4, L"pua.lst", nullptr, nullptr, 1,
     L"KVB_PERFIL2UA16"},
    {L"L", L"pld_secao", L"H\tB\tt", KV_E3, L"pl.lst", nullptr, nullptr, 1, L"KVB_PERFILL16"},
    {L"LLa", L"pla_secao", L"H\tB\tt\td", KV_E4, L"pltee.lst", nullptr, nullptr, 1,
     L"KVB_PERFIL2LA16"},
    {L"LLf", L"plf_secao", L"H\tB\tt\td", KV_E4, L"plf.lst", nullptr, nullptr, 1,
     L"KVB_PERFIL2LF16"},
    {L">-<", L"plv_secao", L"H\tB\tt\td", KV_E4, L"plv.lst", nullptr, nullptr, 1,
     L"KVB_PERFILLVV16"},
    {L"CART", L"pcart_secao", L"H\tB\tt\td", KV_E4, L"pc.lst", nullptr, nullptr, 1,
     L"KVB_PERFILCART16"},
    {L"UEnr", L"puenr_secao", L"H\tB\tt\td", KV_E4, L"pur.lst", nullptr, nullptr, 1,
     L"KVB_PERFILUENR16"},
    {L"I", L"pvi_secao", L"H\tB\ttf\ttw", KV_E4, L"vi.lst", nullptr, nullptr, 1, L"KVB_PERFILI16"},
    {L"CAIXA", L"pcaixa_secao", L"H\tB\tt\td", KV_E4, L"pur.lst", nullptr, nullptr, 1,
     L"KVB_PERFILCAIXA16"},
    {L"LLam", L"pllam_secao", L"H\tB\tt", L"", L"pl_lam.lst", nullptr, kLamTitles, 0,
     L"KVB_PERFILLLAM16"},
    {L"2LLam", L"p2llam_secao", L"H\tB\tt\td", L"", L"pl_lam.lst", nullptr, kLamTitles, 0,
     L"KVB_PERFIL2LLAM16"},
    {L"LLLam", L"pllflam_secao", L"H\tB\tt\td", L"", L"pl_lam.lst", nullptr, kLamTitles, 0,
     L"KVB_PERF2LFLAM16"},
    {L"VVLam", L"plvlam_secao", L"H\tB\tt\td", L"", L"pl_lam.lst", nullptr, kLamTitles, 0,
     L"KVB_PERFVVLAM16"},
    {L"BN", L"pldbn_secao", L"H\tB\tt", KV_E3, L"pl.lst", nullptr, nullptr, 1, L"KVB_BN16"},
    {L"BNLam", L"pllbn_secao", L"H\tB\tt", L"", L"pl_lam.lst", nullptr, kLamTitles, 0,
     L"KVB_BNLAM16"},
    {L"VS", L"pvi_secao", L"H\tB\ttf\ttw", L"", L"vi_vs.lst", L"vs.lst", kWeldedTitles, 0,
     L"KVB_PERFILI16"},
    {L"CVS", L"pvi_secao", L"H\tB\ttf\ttw", L"", L"vi_cvs.lst", L"cvs.lst", kWeldedTitles, 0,
     L"KVB_PERFILI16"},
    {L"CS", L"pvi_secao", L"H\tB\ttf\ttw", L"", L"vi_cs.lst", L"cs.lst", kWeldedTitles, 0,
     L"KVB_PERFILI16"},
    {L"ILam", L"pvil_secao", L"H\tB\ttf\ttw", L"", L"vi_lam.lst", L"ipe.lst", kWeldedTitles, 0,
     L"KVB_PERFILIL16"},
    {L"ULam", L"pul_secao", L"H\tB\tt", L"", L"pu_lam.lst", nullptr, kLamTitles, 0, L"KVB_ULAM16"},
    {L"UULam", L"puul_secao", L"H\tB\tt\td", L"", L"pu_lam.lst", nullptr, kLamTitles, 0,
     L"KVB_UULAM16"},
    {L"2ULam", L"p2ul_secao", L"H\tB\tt\tA", L"", L"pu_lam.lst", nullptr, kLamTitles, 0,
     L"KVB_2ULAM16"},
    {L"Z", L"pz_secao", L"H\tB\tt\td", KV_E4, L"pz.lst", nullptr, nullptr, 1, L"KVB_PERFILZ16"},
    {L"LCaixa", L"plcaixa_secao", L"H\tB\tt", L"", L"pl_lam.lst", nullptr, kLamTitles, 0,
     L"KVB_CANTCXLAM16"},
    {L"LCruz", L"plcruz_secao", L"H\tB\tt\tAH\tAV", L"", L"pl_lam.lst", nullptr, kLamTitles, 0,
     L"KVB_CANTCRUZLAM16"},
    {L"LZ", L"plz_secao", L"H\tB\tt\tAH\tAV", L"", L"pl_lam.lst", nullptr, kLamTitles, 0,
     L"KVB_CANTZLAM16"},
    {L"O", L"pbr_secao", L"D", KV_E1, L"pbr.lst", nullptr, nullptr, 1, L"KVB_BARRAREDONDA16"},
    {L"Tubo", L"ptubo_secao", L"D\tt", KV_E2, L"ptb.lst", nullptr, nullptr, 1, L"KVB_TUBO16"},
    {L"Box", L"pbox_secao", L"H\tB\tt", KV_E3, L"pbox.lst", nullptr, nullptr, 1,
     L"KVB_PERFILBOX16"},
    {L"IEnr", L"ienr_secao", L"H\tB\tt\tG\td", KV_E5, L"puaenr.lst", nullptr, nullptr, 1,
     L"KVB_PERFILIENR16"},
    {L"I Acominas", L"pvil_secao", L"H\tB\ttf\ttw", L"", L"BitolasAcoMinas.lst",
     L"DadosAcoMinas.lst", L"Bitolas", 0, L"KVB_PERFILILAM16"},
    {L"I PSA", L"pipsa_secao", L"H\tBb\ttfb\tBc\ttfc\ttw", KV_E6, L"psa.lst", nullptr, nullptr, 1,
     L"KVB_PERFILIASI16"},
    {L"I Cartola", L"picart_secao", L"H\tB\tt\tA\tE", KV_E5, L"picart.lst", nullptr, nullptr, 1,
     L"KVB_PERFILICART16"},
    {L"I Americano", L"pvil_secao", L"H\tB\ttf\ttw", L"", L"vi_usa.lst", L"vi_usa_dados.lst",
     L"H\tKg/m", 0, L"KVB_PERFILIUSA16"},
    {nullptr, L"studbolt", L"C\tD\tDc\tAc", KV_E2, L"StudBolt.lst", L"StudBolt.lst",
     L"C\tD\tDc\tAc", 1, nullptr},
};

// Both the stud bolt's kind and the table's row count, so its row has to stay last.
constexpr int kStudBolt = 37;

// Kind 36 gives index 35 whatever studBolt is; kind 37 gives index 36 with studBolt set and null
// without it; 0, negative numbers and 38 give null.
const ElementoCfgPerfil* row(int kind, int studBolt) {
  if (kind >= 1 && kind < kStudBolt) return &kTable[kind - 1];
  if (kind == kStudBolt && studBolt) return &kTable[kStudBolt - 1];
  return nullptr;
}

}  // namespace

// The bare array, without its length or a range check: the caller indexes it with kind - 1 and has
// to expect the nulls of the last row.
const ElementoCfgPerfil* GetPerfDataTable() { return kTable; }

// Passing 0 keeps the stud bolt row out, whose abbreviation is null, so kind 37 gets the invalid
// text.
const wchar_t* GetPerfText(int kind) {
  const ElementoCfgPerfil* r = row(kind, 0);
  return r ? r->abreviatura : L"Invalido/Multiplo";
}

const wchar_t* GetSlideName(int kind, int studBolt) {
  const ElementoCfgPerfil* r = row(kind, studBolt);
  return r ? r->slide : L"prf_invalid";
}

const wchar_t* GetCamposText(int kind, int studBolt) {
  const ElementoCfgPerfil* r = row(kind, studBolt);
  return r ? r->campos : L"?\t?\t?\t?\t?\t?";
}

// An unknown kind splits the six question marks of the placeholder, so the caller has fields to
// show there as well.
unsigned long GetCamposText(int kind, KvStringList& fields, int studBolt) {
  KvString(GetCamposText(kind, studBolt)).Separate(fields, L"\t");
  return fields.length();
}

const wchar_t* GetCamposEdit(int kind, int studBolt) {
  const ElementoCfgPerfil* r = row(kind, studBolt);
  return r ? r->camposEdit : L"";
}

// Kind 37 gives empty text like any kind out of range, since row() gets 0 here.
const wchar_t* GetIconNameSmall(int kind) {
  const ElementoCfgPerfil* r = row(kind, 0);
  return r && r->iconeSmall ? r->iconeSmall : L"";
}

// The slide name goes in parentheses after the library's path: kind 1 gives
// folder\Support\rezuvid(pud_secao), and kind 37 ends in (prf_invalid).
KvString GetSlidePath(const wchar_t* folder, int kind) {
  return KvString(folder) + L"\\Support\\rezuvid(" + GetSlideName(kind, 0) + L")";
}
