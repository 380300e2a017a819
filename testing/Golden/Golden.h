#pragma once
// A recorded list of lines kept beside a test: compared line by line, or written anew for
// review when KV_UPDATE_GOLDEN=1 is in the environment.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace kvgolden {

inline void confere(const std::filesystem::path& arquivo, const std::vector<std::string>& linhas) {
  const std::string nome = arquivo.stem().string();
  const char* atualiza = std::getenv("KV_UPDATE_GOLDEN");
  if (atualiza && std::string(atualiza) == "1") {
    std::filesystem::create_directories(arquivo.parent_path());
    std::ofstream out(arquivo, std::ios::binary);
    for (const std::string& l : linhas) out << l << "\n";
    return;
  }
  std::ifstream in(arquivo, std::ios::binary);
  ASSERT_TRUE(in) << "no recorded list " << arquivo;
  std::vector<std::string> esperado;
  for (std::string l; std::getline(in, l);) esperado.push_back(l);
  for (std::size_t i = 0; i < std::min(linhas.size(), esperado.size()); ++i)
    ASSERT_EQ(linhas[i], esperado[i]) << nome << " line " << i + 1;
  ASSERT_EQ(linhas.size(), esperado.size()) << nome;
}

}  // namespace kvgolden
