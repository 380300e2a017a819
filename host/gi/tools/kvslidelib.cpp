// kvslidelib LIBRARY.slb SLIDE.sld ...: bundles slides into a slide library, each under its
// file name without the extension.
#include <cstdio>
#include <string>
#include <vector>

#include "gi/Slide.h"
#include "win/Codepage.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: kvslidelib LIBRARY.slb SLIDE.sld ...\n");
    return 1;
  }
  std::vector<std::wstring> slides;
  for (int i = 2; i < argc; ++i) slides.push_back(kvwin::fromUtf8(argv[i]));
  std::wstring error;
  if (!kvgi::bundleSlides(kvwin::fromUtf8(argv[1]), slides, error)) {
    std::fprintf(stderr, "kvslidelib: %s\n", kvwin::toUtf8(error).c_str());
    return 2;
  }
  return 0;
}
