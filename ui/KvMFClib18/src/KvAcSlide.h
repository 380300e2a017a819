#pragma once
// A slide as read from a slide file, a slide library or a module's resource: its drawing
// area and its drawing records, in file order.
#include <cstdint>
#include <vector>

#include "win/Windows.h"

// One kept record: the head word and up to six data bytes.
struct KvAcSlideComponent {
  std::uint16_t head = 0;
  std::uint8_t data[6] = {0, 0, 0, 0, 0, 0};
  int kind() const { return head >> 8; }
};

class KvAcSlide {
 public:
  enum Result {
    kOk = 0,
    kCannotOpen = 1,
    kTruncated = 2,
    kNotASlide = 3,
    kNotInLibrary = 4,
    kNoResource = 5
  };

  // A slide file, or "<library>(<slide>)" for a slide of "<library>.slb".
  int read(const wchar_t* path);
  int read(HINSTANCE module, const wchar_t* name, const wchar_t* type);
  // A slide from bytes that start with its header.
  int read(const std::uint8_t* bytes, std::size_t size);

  std::uint16_t highX = 0, highY = 0;
  double aspect = 0.0;
  std::vector<KvAcSlideComponent> components;
};
