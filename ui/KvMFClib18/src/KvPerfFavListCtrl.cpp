// The picker's favourite list: the catalogue of the kind, read from its display file.
#include <vector>

#include "KV_MorIX/KvGerenciadorFavoritos.h"
#include "KV_MorIX/KvPerfilTipo.h"
#include "KV_MorIX/KvString.h"
#include "KvMFClib18/KvPerfDlgCtrl.h"
#include "mfc/afx.h"
#include "win/Environment.h"

namespace {
constexpr int kKinds = 36;
constexpr DWORD kNoSortHeader = 0x8000;  // LVS_NOSORTHEADER
}  // namespace

BEGIN_MESSAGE_MAP(CKvPerfFavListCtrl, CListCtrl)
ON_NOTIFY_REFLECT(LVN_ITEMCHANGED, OnItemchanged)
ON_NOTIFY_REFLECT(NM_CLICK, OnClick)
END_MESSAGE_MAP()

void CKvPerfFavListCtrl::PreSubclassWindow() {
  // Single selection is what lets SelectedIndex stop at the first selected item; it returns -1
  // when there is none.
  const DWORD style = GetStyle();
  ::SetWindowLongPtr(m_hWnd, GWL_STYLE,
                     static_cast<LONG_PTR>((style & ~LVS_EDITLABELS) | LVS_REPORT | LVS_SINGLESEL |
                                           kNoSortHeader));
  SetExtendedStyle(GetExtendedStyle() | LVS_EX_FULLROWSELECT);
  CListCtrl::PreSubclassWindow();
}

int CKvPerfFavListCtrl::studBolt() const { return m_coord ? m_coord->isStudBoltEnabled() : 0; }

int CKvPerfFavListCtrl::SelectedIndex() const { return GetNextItem(-1, LVNI_SELECTED); }

// Rebuilds columns and items from scratch. Kind 0 or a missing window leaves the list untouched,
// and the kind already shown is read again only with force.
void CKvPerfFavListCtrl::SetPerfilEx(int kind, int force) {
  if (kind == 0 || !m_hWnd) return;
  if (!force && kind == m_kind) return;
  const int stud = studBolt();
  DeleteAllItems();
  // Removing column 0 moves the next one into its place, so this runs until no column is left.
  while (DeleteColumn(0)) {}

  KvStringList titles;
  KvString(KvGerenciadorFavoritos::TituloLista(kind, stud)).SeparateNoRepeat(titles, L"\t");
  const int columns = static_cast<int>(titles.length());
  for (int c = 0; c < columns; ++c) InsertColumn(c, titles[c], LVCFMT_LEFT);
  if (columns > 0) SetColumnWidth(columns - 1, LVSCW_AUTOSIZE);

  std::vector<bool> wide(static_cast<std::size_t>(columns), false);
  const wchar_t* root = _wgetenv(L"RUVADID2010");
  CStdioFile file;
  CString path;
  if (root)
    path.Format(L"%s\\Perfis\\Listas\\%s", root,
                KvGerenciadorFavoritos::NomeArquivoVisual(kind, stud));
  // Without the environment variable or the file, the list keeps its titles and has no items.
  if (root && file.Open(path, CFile::modeRead | CFile::typeText)) {
    CString line;
    int n = 0;
    while (file.ReadString(line)) {
      KvStringList fields;
      KvString(static_cast<const wchar_t*>(line)).SeparateNoRepeat(fields, L"\t");
      // An empty line is no entry: the items stay in step with the favourites' data lines.
      if (fields.length() == 0) continue;
      LVITEMW item{};
      item.mask = LVIF_TEXT | LVIF_PARAM;
      item.iItem = n;
      // The control copies the text on insertion, so the pointer need not outlive fields, which
      // ends with this pass.
      item.pszText = const_cast<LPWSTR>(static_cast<const wchar_t*>(fields[0]));
      // n counts entries, not file lines, so it equals the item's position while the items stay in
      // insertion order. ItemSelected relies on that: OnItemchanged hands it lParam, OnClick hands
      // it iItem.
      item.lParam = n;
      const int at =
          static_cast<int>(SendMessage(LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
      for (unsigned long f = 0; f < fields.length(); ++f) {
        if (f > 0) SetItemText(at, static_cast<int>(f), fields[f]);
        if (static_cast<int>(f) < columns && fields[f].length() > titles[f].length())
          wide[f] = true;
      }
      ++n;
    }
    file.Close();
  }
  // A column is fitted to its contents if some field has more characters than the title, such as 6
  // against 4, and otherwise to its header. On the last column the header setting also stretches
  // it over the remaining width.
  for (int c = 0; c < columns; ++c)
    SetColumnWidth(c, wide[static_cast<std::size_t>(c)] && c != columns - 1
                          ? LVSCW_AUTOSIZE
                          : LVSCW_AUTOSIZE_USEHEADER);
  RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
  m_kind = kind;
}

int CKvPerfFavListCtrl::SetPerfil(int kind) {
  if (m_coord) return m_coord->setPerfil(kind);
  if (kind < 0 || kind > kKinds) return 0;
  if (m_client) m_client->tipoPerfil = kind;
  SetPerfilEx(kind, 0);
  return 1;
}

void CKvPerfFavListCtrl::ForceReload() { SetPerfilEx(m_coord ? m_coord->getPerfil() : m_kind, 1); }

void CKvPerfFavListCtrl::SetGBClient(tagKV_GBARRA* record) {
  if (m_coord || !record) return;
  if (!SetPerfil(record->tipoPerfil)) record->tipoPerfil = m_kind;
  m_client = record;
}

void CKvPerfFavListCtrl::ItemSelected(int item) {
  if (m_coord) {
    tagKV_GBARRA* record = m_coord->getGBClient();
    if (!record) return;
    BarraFromListIndex(item, *record, m_coord->isStudBoltEnabled());
    m_coord->UpdateData(0);
  } else if (m_client) {
    BarraFromListIndex(item, *m_client, 0);
  }
}

void CKvPerfFavListCtrl::OnItemchanged(NMHDR* header, LRESULT* result) {
  auto* change = reinterpret_cast<NMLISTVIEW*>(header);
  // Moving from row 2 to row 5 reports a change for both; the row that lost the selection is
  // ignored.
  if ((change->uChanged & LVIF_STATE) && (change->uNewState & LVIS_SELECTED))
    ItemSelected(static_cast<int>(change->lParam));
  *result = 0;
}

void CKvPerfFavListCtrl::OnClick(NMHDR* header, LRESULT* result) {
  // A click on the row already selected changes no state, so without this handler the entry could
  // not be applied again after its dimensions were edited.
  ItemSelected(reinterpret_cast<NMITEMACTIVATE*>(header)->iItem);
  *result = 0;
}

void CKvPerfFavListCtrl::SetDimSelected(tagKV_GBARRA& record) {
  // The fields cleared below are cleared in a copy, so the caller's record keeps its values.
  tagKV_GBARRA copy = record;
  // The catalogue is matched by its dimensions: the mass per metre, and the leg gaps of the
  // paired rolled kinds, play no part.
  if (copy.dim[6] != 0) {
    copy.dim[6] = 0;
    if (GetPerfilTraits(copy.tipoPerfil).afastamentoFora) copy.dim[3] = copy.dim[4] = 0;
  }
  int index = -1;
  FindInFavList(copy, index, nullptr, DefaultCmpGBarraCfg(), studBolt());
  // The upper bound covers a match that has no displayed item, as when the display file could not
  // be read.
  if (index < 0 || index >= GetItemCount()) return;
  // Newly selecting an item sends LVN_ITEMCHANGED, so OnItemchanged and ItemSelected run for it
  // before this call returns.
  SetItemState(index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  EnsureVisible(index, TRUE);
}
