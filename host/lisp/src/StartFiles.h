#pragma once
namespace kvlisp::detail {
// Loads the document start files with the document as the current one.
void runStartFiles(void* doc);
}  // namespace kvlisp::detail
