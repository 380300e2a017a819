// Load and save of a profile catalogue through the text-line list, against a plain read and
// write of the same file with the same run-time functions; prints both and their ratio.
// Usage: VaDurudi18_catalogue_benchmark [lines]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "shared/KvStrList.h"
#include "win/Crt.h"

namespace {

double seconds(const std::function<void()>& body) {
  const auto start = std::chrono::steady_clock::now();
  body();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  const int n = argc > 1 ? std::atoi(argv[1]) : 100000;
  if (n <= 0) {
    fprintf(stderr, "usage: %s [lines]\n", argv[0]);
    return 2;
  }
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "kv-catalogue-bench";
  std::filesystem::create_directories(dir);
  const std::wstring source = (dir / "pu.lst").wstring();
  const std::wstring copy = (dir / "copy.lst").wstring();
  const std::wstring saved = (dir / "saved.lst").wstring();
  FILE* f = _wfopen(source.c_str(), L"wt");
  if (f == nullptr) return 1;
  for (int i = 0; i < n; ++i)
    fwprintf(f, L"%d\t%d\t%d.%02d\n", 100 + i % 300, 40 + i % 60, 2, i % 100);
  fclose(f);

  auto plainRun = [&] {
    std::vector<std::wstring> lines;
    wchar_t line[KvStrList::kMaxLine + 1];
    FILE* in = _wfopen(source.c_str(), L"rt");
    while (fgetws(line, KvStrList::kMaxLine + 1, in) != nullptr) lines.emplace_back(line);
    fclose(in);
    FILE* out = _wfopen(copy.c_str(), L"wt");
    for (const std::wstring& l : lines) fputws(l.c_str(), out);
    fclose(out);
  };
  plainRun();  // the file is in the cache for both runs
  const double plain = seconds(plainRun);
  int count = 0;
  const double list = seconds([&] {
    KvStrList l;
    l.Load(source.c_str());
    l.Save(saved.c_str());
    count = l.count();
  });
  printf(
      "catalogue of %d lines: KvStrList Load+Save %.3f s, plain read/write %.3f s, "
      "ratio %.2f\n",
      count, list, plain, plain > 0 ? list / plain : 0.0);
  std::filesystem::remove_all(dir);
  return count == n ? 0 : 1;
}
