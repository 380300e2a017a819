/*
 * Counts, searches and shows string arrays that carry no length of their own. The search and the
 * fill both count first, and touch neither entries nor tile when no marker turns up.
 */
#include "KvPrototipo18/KvPrototipoUtil.h"

#include <cstdlib>
#include <cwchar>

#include "ed/HostCommands.h"
#include "ed/SystemVariables.h"
#include "win/Crt.h"

namespace {
// Bounds the scan of an unmarked array; the marker must be at index 999 or lower.
constexpr int kMaxEntries = 1000;
}

int CountDclListItems(wchar_t** items) {
  for (int i = 0; i < kMaxEntries; ++i)
    if (_wcsicmp(items[i], kvDclListEnd) == 0) return i;
  return kvDclNoEndMarker;
}

int FindDclListItem(wchar_t** items, const wchar_t* text) {
  const int n = CountDclListItems(items);
  if (n == kvDclNoEndMarker) return kvDclNoEndMarker;
  for (int i = 0; i < n; ++i)
    if (std::wcscmp(items[i], text) == 0) return i;
  return kvDclNotInList;
}

int FillDclListTile(ads_hdlg dialog, const wchar_t* key, wchar_t** items) {
  const int n = CountDclListItems(items);
  if (n == kvDclNoEndMarker) return kvDclNoEndMarker;
  const int rc = ads_start_list(dialog, key, LIST_NEW, 0);
  for (int i = 0; i < n; ++i) ads_add_list(items[i]);
  ads_end_list();
  return rc;
}
