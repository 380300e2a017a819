// kvstandinslides LIBRARY.slb: writes the slide library of the profile pictures the dialogs
// name: one simple stand-in per name (a frame, and a section or a cross), made at build time.
// kvstandinslides --slide NAME FILE.sld: the stand-in of one name as a slide file.
// kvstandinslides --library FILE.slb NAME...: a library of the stand-ins of those names.
#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "KV_MorIX/KvPerfDataTable.h"
#include "gi/Slide.h"

namespace {

using kvgi::SlideRecord;
using Kind = SlideRecord::Kind;

void color(kvgi::Slide& s, int c) { s.records.push_back({Kind::kColor, {c, 0, 0, 0}}); }
void line(kvgi::Slide& s, int x0, int y0, int x1, int y1) {
  s.records.push_back({Kind::kVector, {x0, y0, x1, y1}});
}
void box(kvgi::Slide& s, int x0, int y0, int x1, int y1) {
  s.records.push_back({Kind::kFill, {4, -1, 0, 0}});
  for (auto [x, y] : {std::pair{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}})
    s.records.push_back({Kind::kFill, {x, y, 0, 0}});
  s.records.push_back({Kind::kFill, {4, -1, 0, 0}});
}

// A frame; a section for the profiles (an I for the I kinds, an angle for the rest), a red
// cross for the invalid and other pictures; the view number as that many ticks.
kvgi::Slide standIn(const std::wstring& name, int view) {
  kvgi::Slide s;
  s.highX = 400, s.highY = 300, s.aspect = 400.0 / 300.0;
  color(s, 7);
  line(s, 10, 10, 390, 10), line(s, 390, 10, 390, 290);
  line(s, 390, 290, 10, 290), line(s, 10, 290, 10, 10);
  const bool invalid = name.rfind(L"prf_invalid", 0) == 0 || name == L"studbolt";
  if (name.rfind(L"furacao_", 0) == 0) {
    // A bar seen from the side with its bolt holes: one row or two along it.
    color(s, 2);
    line(s, 30, 100, 370, 100), line(s, 370, 100, 370, 200);
    line(s, 370, 200, 30, 200), line(s, 30, 200, 30, 100);
    color(s, 1);
    const bool duas = name.back() == L'2';
    for (int y : duas ? std::vector<int>{130, 170} : std::vector<int>{150})
      for (int x : {60, 100, 140, 260, 300, 340}) box(s, x - 6, y - 6, x + 6, y + 6);
  } else if (invalid) {
    color(s, 1);
    line(s, 60, 40, 340, 260), line(s, 60, 260, 340, 40);
  } else if (name.rfind(L"pvi", 0) == 0 || name.rfind(L"pi", 0) == 0) {
    color(s, 4);
    box(s, 100, 230, 300, 260), box(s, 185, 70, 215, 230), box(s, 100, 40, 300, 70);
  } else {
    color(s, 2);
    box(s, 120, 40, 150, 260), box(s, 150, 40, 300, 70);
  }
  color(s, 3);
  for (int k = 0; k < view; ++k) line(s, 20 + 10 * k, 20, 20 + 10 * k, 35);
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--slide") {
    const std::string name = argv[2];
    const std::string bytes = kvgi::slideBytes(standIn(std::wstring(name.begin(), name.end()), 0));
    std::ofstream out(argv[3], std::ios::binary);
    if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return 2;
    return 0;
  }
  if (argc >= 4 && std::string(argv[1]) == "--library") {
    std::vector<std::pair<std::wstring, std::string>> slides;
    for (int i = 3; i < argc; ++i) {
      const std::string name = argv[i];
      const std::wstring nome(name.begin(), name.end());
      slides.emplace_back(nome, kvgi::slideBytes(standIn(nome, 0)));
    }
    const std::string bytes = kvgi::slideLibraryBytes(slides);
    std::ofstream out(argv[2], std::ios::binary);
    if (bytes.empty() || !out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
      std::fprintf(stderr, "kvstandinslides: %s cannot be written\n", argv[2]);
      return 2;
    }
    return 0;
  }
  if (argc != 2) {
    std::fprintf(stderr, "usage: kvstandinslides LIBRARY.slb\n");
    return 1;
  }
  std::vector<std::pair<std::wstring, std::string>> slides;
  std::set<std::wstring> seen;
  auto add = [&](const std::wstring& name, int view) {
    if (seen.insert(name).second) slides.emplace_back(name, kvgi::slideBytes(standIn(name, view)));
  };
  add(L"prf_invalid", 0);
  add(L"prf_invalid_pos", 0);
  for (int kind = 1; kind <= 37; ++kind) {
    const std::wstring name = GetSlideName(kind, 1);
    add(name, 0);
    // The position pictures: the name up to its first underscore and the view.
    const std::wstring stem = name.substr(0, name.find(L'_'));
    for (int view = 1; view <= 4; ++view) add(stem + L"_vista" + std::to_wstring(view), view);
  }
  // The hole layouts of the drilling dialog.
  for (const wchar_t* l : {L"a", L"b", L"c", L"d"})
    for (const wchar_t* n : {L"1", L"2"}) add(std::wstring(L"furacao_") + l + n, 0);
  const std::string bytes = kvgi::slideLibraryBytes(slides);
  std::ofstream out(argv[1], std::ios::binary);
  if (bytes.empty() || !out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
    std::fprintf(stderr, "kvstandinslides: %s cannot be written\n", argv[1]);
    return 2;
  }
  return 0;
}
