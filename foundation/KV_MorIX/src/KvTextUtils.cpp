/*
 * Cuts, searches and edits zero-terminated wide text. The cutting functions and the character
 * replacement work in the caller's buffer, while the case-blind search and the variable query work
 * on private copies, so their input stays unchanged.
 */
#include "KV_MorIX/KvTextUtils.h"

#include <cwchar>
#include <vector>

#include "win/win.h"

namespace {

std::vector<wchar_t> copyOf(const wchar_t* text) {
  return std::vector<wchar_t>(text, text + wcslen(text) + 1);
}

}  // namespace

// Cuts a=b at = into a and answers b. Without a match it answers text itself, which a successful
// cut cannot do. A ch of 0 is refused because wcschr would find the terminator and the result
// would lie behind it.
wchar_t* CloseInChar(wchar_t* text, wchar_t ch) {
  if (!text || !ch) return nullptr;
  wchar_t* found = wcschr(text, ch);
  if (!found) return text;
  *found = 0;
  return found + 1;
}

wchar_t* CloseInChar(wchar_t* text, const wchar_t* set) {
  if (!text || !set) return nullptr;
  for (wchar_t* p = text; *p; ++p)
    if (wcschr(set, *p)) {
      *p = 0;
      return p + 1;
    }
  return text;
}

// With limit ! the cut falls on the first blank or control character.
wchar_t* CloseInMinChar(wchar_t* text, wchar_t limit) {
  if (!text || !limit) return nullptr;
  for (wchar_t* p = text; *p; ++p)
    if (*p < limit) {
      *p = 0;
      return p + 1;
    }
  return text;
}

wchar_t* stristr(const wchar_t* text, const wchar_t* pattern) {
  if (!text || !pattern) return nullptr;
  std::vector<wchar_t> upperText = copyOf(text), upperPattern = copyOf(pattern);
  _wcsupr(upperText.data());
  _wcsupr(upperPattern.data());
  const wchar_t* found = wcsstr(upperText.data(), upperPattern.data());
  if (!found) return nullptr;
  // Upper-casing in place keeps positions, so the offset in the copy holds in the original.
  return const_cast<wchar_t*>(text) + (found - upperText.data());
}

// Zero may be the new character: the loop still runs to the old end.
wchar_t* kvStrReplaceChr(wchar_t* text, wchar_t from, wchar_t to) {
  if (!text) return nullptr;
  for (wchar_t* p = text; *p; ++p)
    if (*p == from) *p = to;
  return text;
}

wchar_t* kvStrCommaToDot(wchar_t* text) { return kvStrReplaceChr(text, L',', L'.'); }

Morix::ErrorStatus kvQueryVarInString(const wchar_t* text, const wchar_t* name,
                                      wchar_t* destination, int size, int caseSensitive) {
  if (!text || !name || !destination) return Morix::eNullArgument;
  std::vector<wchar_t> line = copyOf(text);
  std::vector<wchar_t> key = copyOf(name);
  // Goes in before the terminator, so a becomes a= and key.size() - 1 is its length.
  key.insert(key.end() - 1, L'=');
  if (!caseSensitive) {
    _wcsupr(line.data());
    _wcsupr(key.data());
  }
  kvStrReplaceChr(line.data(), L'\t', L' ');

  const wchar_t* begin = line.data();
  const wchar_t* found = wcsstr(begin, key.data());
  // A match inside a longer name ("a=" in "ta=") is not the variable.
  while (found && found != begin && found[-1] != L' ') found = wcsstr(found + 1, key.data());
  if (!found) return Morix::eVarNotFound;

  const wchar_t* value = found + (key.size() - 1);
  size_t count = wcscspn(value, L" ");
  // The terminator counts: 12 needs a size of 3. A negative size turns the check off.
  if (size >= 0 && count + 1 > static_cast<size_t>(size)) return Morix::eBufferTooSmall;
  wmemcpy(destination, value, count);
  destination[count] = 0;
  return Morix::eOk;
}
