/*
 * Helpers for list controls that fit column widths, keep a selection after a click on empty space,
 * and collect the items in a given state.
 */
#include "KvMFClib18/KvListViewUtil.h"

void listViewAutoSizeColumns(CListCtrl* list) {
  if (!list) return;
  CHeaderCtrl* header = list->GetHeaderCtrl();
  int columns = header ? header->GetItemCount() : 0;
  for (int c = 0; c < columns; ++c) list->SetColumnWidth(c, LVSCW_AUTOSIZE_USEHEADER);
}

void listViewNoUnselect(NMHDR* notification, CListCtrl* list) {
  if (!list || !notification) return;
  auto* click = reinterpret_cast<NMITEMACTIVATE*>(notification);
  LVHITTESTINFO hit{};
  hit.pt = click->ptAction;
  list->SubItemHitTest(&hit);
  if (!(hit.flags & LVHT_NOWHERE)) return;
  if (list->GetNextItem(-1, LVNI_SELECTED) >= 0) return;
  // The focus mark outlives the lost selection, so it tells which item to select again.
  for (int i = list->GetNextItem(-1, LVNI_FOCUSED); i >= 0; i = list->GetNextItem(i, LVNI_FOCUSED))
    list->SetItemState(i, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

// Appends the indexes in ascending order; what the array already holds stays.
void listViewGetSelectedItems(CListCtrl* list, CArray<int, int>& items, int stateMask) {
  if (!list) return;
  for (int i = 0, n = list->GetItemCount(); i < n; ++i)
    if (list->GetItemState(i, static_cast<UINT>(stateMask))) items.Add(i);
}

void setKvMfcLibMorixPath(const wchar_t*) {}
