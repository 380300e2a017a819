#pragma once
// How the host's process takes memory from the system.
#include <cstddef>

#include "win/WinTypes.h"

namespace kvwin {

// Sets the heap up for large drawings, once, at the start of a process: it grows in large
// steps, in large pages where the system offers them, and keeps what is freed for the next
// use instead of giving it back. A fresh page costs a fault, and a loaded drawing is made of
// millions of small blocks: without this, faults take more time than reading the file.
KVWIN_API void prepareHeap();

// Asks for large pages for a large block just taken (a file's text being written): such a
// block is mapped afresh, and in small pages every 4 KiB written costs a fault.
KVWIN_API void preferLargePages(void* block, std::size_t size);

}  // namespace kvwin
