// The list commands' dialogs over the dialogs' own runners: the commands keep their values in
// plain records, the dialogs in their members.
#include "KV__MaterialList18/commands/src/KvListCommandDialogs.h"

#include "KV__MaterialList18/dialogs/KvListDialogs.h"

namespace {

// Copies up to the first null character, so a text with an embedded null would be shortened here.
CString cs(const std::wstring& s) { return CString(s.c_str()); }
std::wstring ws(const CString& s) { return std::wstring(s.GetString()); }

}  // namespace

// The mode, the two ids and the layout only go in; the mark's text and the typed texts also come
// back.
int RunRowPage(KvRowPageValues& v) {
  Cpage1 page;
  page.m_modoConjunto = v.modoConjunto;
  page.m_listaId = v.lista;
  page.m_marcaId = v.marca;
  page.m_config = v.config;
  // wcsncpy writes no terminator when the text has 15 or more characters, so the next line sets
  // the sixteenth element itself.
  wcsncpy(page.m_textoMarca, v.textoMarca.c_str(), 15);
  page.m_textoMarca[15] = L'\0';
  page.m_item = cs(v.item);
  page.m_quantidade = cs(v.quantidade);
  page.m_perfil = cs(v.perfil);
  page.m_dimensoes = cs(v.dimensoes);
  page.m_material = cs(v.material);
  page.m_comprimento = cs(v.comprimento);
  page.m_pesoUnitario = cs(v.pesoUnitario);
  page.m_pesoTotal = cs(v.pesoTotal);
  page.m_areaPintura = cs(v.areaPintura);
  page.m_observacoes = cs(v.observacoes);
  page.m_nomeConjunto = cs(v.nomeConjunto);
  const int fim = RunRowPage(page);
  // Any answer but OK leaves v as it was, so a caller never sees half-edited values.
  if (fim != IDOK) return fim;
  v.textoMarca = page.m_textoMarca;
  v.item = ws(page.m_item);
  v.quantidade = ws(page.m_quantidade);
  v.perfil = ws(page.m_perfil);
  v.dimensoes = ws(page.m_dimensoes);
  v.material = ws(page.m_material);
  v.comprimento = ws(page.m_comprimento);
  v.pesoUnitario = ws(page.m_pesoUnitario);
  v.pesoTotal = ws(page.m_pesoTotal);
  v.areaPintura = ws(page.m_areaPintura);
  v.observacoes = ws(page.m_observacoes);
  v.nomeConjunto = ws(page.m_nomeConjunto);
  return fim;
}

int RunCfgListaMat(ConfigListaMat& config, int modoPropriedades) {
  // Default mode passes null and so never touches config; only properties mode hands it over for
  // editing.
  return RunCfgListaMat(modoPropriedades ? &config : nullptr) ? IDOK : IDCANCEL;
}

// Defined only here, so the commands can hold a pointer without seeing FormatMarca.
// NewMarkFormat's caller owns it and must end it with DeleteMarkFormat.
struct KvMarkFormat {
  explicit KvMarkFormat(int salvar) : dlg(nullptr, salvar) {}
  FormatMarca dlg;
};

KvMarkFormat* NewMarkFormat(int salvar) { return new KvMarkFormat(salvar); }

void DeleteMarkFormat(KvMarkFormat* f) { delete f; }

int RunMarkFormat(KvMarkFormat* f) {
  const int fim = RunFormatMarca(f->dlg);
  // Only the pick ending is translated into the header's constant; IDOK and IDCANCEL pass through
  // unchanged.
  return fim == FormatMarca::kPick ? kMarkFormatPick : fim;
}

int MarkFormatReadMark(KvMarkFormat* f, const AcDbObjectId& id) { return f->dlg.LeMarca(id); }

int MarkFormatReadMarks(KvMarkFormat* f, const AcArray<AcDbObjectId>& ids) {
  return f->dlg.LeMarcas(ids);
}

void MarkFormatApply(KvMarkFormat* f, const AcArray<AcDbObjectId>& ids) {
  f->dlg.AplicaEmMarcas(ids);
}
