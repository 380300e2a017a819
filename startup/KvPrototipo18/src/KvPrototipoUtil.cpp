#include "KvPrototipo18/KvPrototipoUtil.h"

#include <cstdlib>
#include <cwchar>

#include "ed/HostCommands.h"
#include "ed/SystemVariables.h"
#include "win/Crt.h"

namespace {
constexpr int kMaxEntries = 1000;
}

void GetCurrentDimStyleName(wchar_t* name, int size) {
  name[0] = L'\0';
  resbuf rb;
  if (acedGetVar(L"dimstyle", &rb) != RTNORM) return;
  if (rb.restype == RTSTR && rb.resval.rstring) {
    std::wcsncpy(name, rb.resval.rstring, static_cast<std::size_t>(size - 1));
    name[size - 1] = L'\0';
    std::free(rb.resval.rstring);
  }
}

void RestoreDimStyle(const wchar_t* name) {
  resbuf eco;
  const bool temEco = acedGetVar(L"CMDECHO", &eco) == RTNORM;
  resbuf zero;
  zero.restype = RTSHORT;
  zero.resval.rint = 0;
  acedSetVar(L"CMDECHO", &zero);
  acedCommand(RTSTR, L"_.dimstyle", RTSTR, L"r", RTSTR, name, RTNONE);
  if (temEco) acedSetVar(L"CMDECHO", &eco);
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
