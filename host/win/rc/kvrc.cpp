// kvrc: compiles a module's resource script into the C++ source of its resource table.
//   kvrc SCRIPT.rc -o OUT.cpp [-I DIR]... [--depfile OUT.d]
// A fault of the script is printed as "FILE:LINE: error: ..." and ends with status 1.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "rc/ResourceCompiler.h"

namespace {

std::string escapeDep(const std::string& path) {
  std::string out;
  for (char c : path) {
    if (c == ' ' || c == '#') out += '\\';
    if (c == '$') out += '$';
    out += c;
  }
  return out;
}

// Written only when changed, so that the module is not rebuilt for nothing.
bool writeIfChanged(const std::string& path, const std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (in) {
    std::string old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (old == text) return true;
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  std::string script, output, depfile;
  std::vector<std::string> includes;
  for (int k = 1; k < argc; ++k) {
    std::string a = argv[k];
    if ((a == "-o" || a == "-I" || a == "--depfile") && k + 1 < argc) {
      std::string v = argv[++k];
      if (a == "-o")
        output = v;
      else if (a == "-I")
        includes.push_back(v);
      else
        depfile = v;
    } else if (!a.empty() && a[0] != '-' && script.empty()) {
      script = a;
    } else {
      std::fprintf(stderr, "kvrc: unexpected argument \"%s\"\n", a.c_str());
      return 2;
    }
  }
  if (script.empty() || output.empty()) {
    std::fprintf(stderr, "usage: kvrc SCRIPT.rc -o OUT.cpp [-I DIR]... [--depfile OUT.d]\n");
    return 2;
  }
  kvrc::Compiled c = kvrc::compileResourceScript(script, includes);
  if (!c.ok) {
    std::fprintf(stderr, "%s\n", c.error.c_str());
    return 1;
  }
  if (!writeIfChanged(output, c.source)) {
    std::fprintf(stderr, "kvrc: cannot write \"%s\"\n", output.c_str());
    return 1;
  }
  if (!depfile.empty()) {
    std::string d = escapeDep(output) + ":";
    for (const auto& p : c.dependencies) d += " \\\n  " + escapeDep(p);
    if (!writeIfChanged(depfile, d + "\n")) {
      std::fprintf(stderr, "kvrc: cannot write \"%s\"\n", depfile.c_str());
      return 1;
    }
  }
  return 0;
}
