#pragma once
// Small helpers on NUL-terminated wide texts, working in place.
#include "KV_MorIX/KvMorixExport.h"

namespace Morix {
// Result of kvQueryVarInString.
enum ErrorStatus {
  eOk = 0,              // found; the value was copied
  eVarNotFound = 1,     // the name does not occur in the text
  eBufferTooSmall = 2,  // the value and its terminator do not fit the destination
  eNullArgument = 3,    // the text, the name or the destination is null
};
}  // namespace Morix

// Cuts the text at the first occurrence of the character (a NUL is written there) and
// answers the rest after it. When the character does not occur the text is unchanged and
// the text itself is answered. A null text or the character 0 answers null.
KV_MORIX_API wchar_t* CloseInChar(wchar_t* text, wchar_t ch);
// The same for the first character of the text that is any of the set; an empty set
// answers the text itself, a null text or set null.
KV_MORIX_API wchar_t* CloseInChar(wchar_t* text, const wchar_t* set);
// The same for the first character whose code is below the limit (32: the first control
// character). A null text or a limit of 0 answers null.
KV_MORIX_API wchar_t* CloseInMinChar(wchar_t* text, wchar_t limit);

// Case-blind search of the pattern in the text: the position in the text as passed, or
// null. An empty pattern matches at the start; a null argument answers null.
KV_MORIX_API wchar_t* stristr(const wchar_t* text, const wchar_t* pattern);

// Replaces every occurrence of one character by another, in place; answers the text.
KV_MORIX_API wchar_t* kvStrReplaceChr(wchar_t* text, wchar_t from, wchar_t to);
// Decimal commas to points, before a typed number is converted.
KV_MORIX_API wchar_t* kvStrCommaToDot(wchar_t* text);

// Picks the value of NAME out of a line of blank-separated NAME=value assignments (TABs
// count as blanks). The name matches only where an assignment starts (at the start of the
// text or after a blank), so "a" never matches inside "ta=". Unless caseSensitive is set,
// the search ignores case and the copied value comes out upper-cased. The value runs to the
// next blank or the end. A negative size means the destination is not measured. Nothing is
// written into the destination unless the answer is eOk.
KV_MORIX_API Morix::ErrorStatus kvQueryVarInString(const wchar_t* text, const wchar_t* name,
                                                   wchar_t* destination, int size,
                                                   int caseSensitive);

class KvStringList;
class KvString;
// Every line of a text file without its end: code page 1252, or UTF-8 or UTF-16 after a
// byte-order mark; lines end at CR LF, LF or CR. 1 when the whole file was read; 0 when it
// cannot be opened; -1 when a line is longer than maxLength characters or the read fails,
// with the lines before it in the list and "linha N: ..." in problem (when given).
KV_MORIX_API int KvLeLinhasTexto(const wchar_t* path, KvStringList& lines, unsigned long maxLength,
                                 KvString* problem);
