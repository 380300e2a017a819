#include "KvLineReader.h"

#include <cwchar>

#include "win/win.h"

namespace kvmorix {

bool readLine(FILE* file, KvString& line) {
  line = L"";
  if (!file) return false;
  bool any = false;
  wchar_t buffer[1024];
  while (fgetws(buffer, 1024, file)) {
    any = true;
    line += buffer;
    size_t count = wcslen(buffer);
    if (count && buffer[count - 1] == L'\n') break;
  }
  return any;
}

bool readLineNoEnd(FILE* file, KvString& line) {
  if (!readLine(file, line)) return false;
  unsigned long count = line.length();
  if (count && line[static_cast<int>(count - 1)] == L'\n') line[static_cast<int>(count - 1)] = 0;
  return true;
}

}  // namespace kvmorix
