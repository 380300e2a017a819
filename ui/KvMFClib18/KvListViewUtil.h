#pragma once
// Helpers for report-style list views, and the library's install-root setter.
#include "mfc/afxcmn.h"
#include "mfc/afxtempl.h"

#include "KvMFClib18/KvMFClibExport.h"

// Every column sized to fit its heading and its texts.
KVMFCLIB18_API void listViewAutoSizeColumns(CListCtrl* list);
// Called from the list's click handler with the click's notification: a click beside the
// items gives the focused item back its selection when nothing is selected any more.
KVMFCLIB18_API void listViewNoUnselect(NMHDR* notification, CListCtrl* list);
// Appends, in ascending order, the index of every item having any of the state bits.
KVMFCLIB18_API void listViewGetSelectedItems(CListCtrl* list, CArray<int, int>& items,
                                             int stateMask);

// Kept for callers that still pass the install root; the library reads RUVADID2010 itself.
KVMFCLIB18_API void setKvMfcLibMorixPath(const wchar_t* root);
