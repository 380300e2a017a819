#include "win/Memory.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace kvwin {

namespace {
constexpr std::size_t kMiB = 1024 * 1024;
// What the heap takes from the system at a time, and what it may keep unused at its end.
constexpr std::size_t kStep = 256 * kMiB;
constexpr std::size_t kLargePage = 2 * kMiB;
}  // namespace

void prepareHeap() {
  static bool done = false;
  if (done) return;
  done = true;
  mallopt(M_TOP_PAD, static_cast<int>(kStep));
  mallopt(M_TRIM_THRESHOLD, static_cast<int>(2 * kStep));
  // Blocks up to the largest the heap may hold come from it too, so that a freed file
  // buffer is used again rather than mapped afresh.
  mallopt(M_MMAP_THRESHOLD, static_cast<int>(32 * kMiB));
  // One growth now, so that the step just reserved can be marked for large pages (a later
  // growth is a region of its own, in small pages, which is only slower).
  const auto before = reinterpret_cast<std::uintptr_t>(sbrk(0));
  // volatile: a block allocated and freed unused may be left out by the compiler.
  void* volatile probe = std::malloc(kMiB);
  const auto after = reinterpret_cast<std::uintptr_t>(sbrk(0));
  std::free(probe);
  if (after > before) preferLargePages(reinterpret_cast<void*>(before), after - before);
}

void preferLargePages(void* block, std::size_t size) {
  const auto start = reinterpret_cast<std::uintptr_t>(block);
  const std::uintptr_t begin = (start + kLargePage - 1) & ~(kLargePage - 1);
  const std::uintptr_t end = (start + size) & ~(kLargePage - 1);
  if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

}  // namespace kvwin
