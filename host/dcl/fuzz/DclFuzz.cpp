// libFuzzer target for the DCL reader: any text must give dialogs or a message naming the
// file and line, never a crash, a stack overflow, a hang or a leak.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "dcl/DclModel.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Bytes as their 1252 characters would read, without the table: widening is enough to
  // reach every branch of the lexer.
  std::wstring text(data, data + size);
  kvdcl::DclFile file;
  std::wstring error;
  const bool read = kvdcl::readDclText(L"/nonexistent/fuzz.dcl", text, file, error);
  if (!read && error.find(L", line ") == std::wstring::npos) std::abort();
  return 0;
}
