#pragma once
// Writing to a stream the way its open mode says (inside the library).
#include <cstdio>
#include <string>

namespace kvwin::detail {

// Bytes as given; '\n' becomes CR LF on a text-mode stream.
bool writeBytes(FILE* file, const char* data, std::size_t size);
// 1252 on a stream opened here, UTF-8 on any other; *lossy when a character had no byte.
bool writeWide(FILE* file, const std::wstring& text, bool* lossy);

}  // namespace kvwin::detail
