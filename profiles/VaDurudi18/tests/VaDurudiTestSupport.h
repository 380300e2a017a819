#pragma once
// The drawing session the profile tests run in: the plug-in loaded over the core library and
// the bill of materials, and an installation root of the test's own holding the profile
// dialogs and the folded catalogues, so that write-backs touch nothing shared.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "KvObjects18/drawing/KvUsrLayer.h"
#include "KvObjects18/object/KvObject.h"
#include "KvSession/KvSession.h"
#include "ed/Transcript.h"
#include "win/Paths.h"
#include "win/Codepage.h"

namespace perfiltest {

namespace fs = std::filesystem;

class PerfilTest : public kvtest::Session {
 protected:
  PerfilTest() : Session({L"KvObjects18", L"KV__MaterialList18", L"VaDurudi18"}, true) {}

  void SetUp() override {
    Session::SetUp();
    instalado_ = fs::path(kvwin::installRoot());
    const fs::path instalada = instalado_ / "Perfis";
    root_ = useOwnRoot();
    fs::create_directories(root_ / "Perfis" / "Listas");
    for (const char* dcl : {"perfis.dcl", "vistas.dcl", "travejam.dcl"})
      fs::copy_file(instalada / dcl, root_ / "Perfis" / dcl);
    for (const char* lst :
         {"pu.lst", "pur.lst", "pltee.lst", "pz.lst", "pc.lst", "pl.lst", "pbox.lst"})
      fs::copy_file(instalada / "Listas" / lst, lista(lst));
    // The office's layers: members on PERFIL, plates on VISTA-CHAPA.
    fs::create_directories(root_ / "Prototipo");
    for (const char* cfg : {"LayersKV.cfg", "LayersUSR.cfg"})
      fs::copy_file(instalado_ / "Prototipo" / cfg, root_ / "Prototipo" / cfg);
    UsrLayerMain();  // as the start-up plug-in loads them
    kved::clearTranscript();
  }

  fs::path lista(const char* nome) const { return root_ / "Perfis" / "Listas" / nome; }
  void escreve(const char* nome, const std::string& texto) const {
    std::ofstream(lista(nome), std::ios::binary) << texto;
  }
  std::string le(const char* nome) const {
    std::ifstream in(lista(nome), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static std::wstring said() { return kved::transcript(); }
  static std::string utf8(const std::wstring& t) { return kvwin::toUtf8(t); }

  // The members in model space, in order.
  std::vector<AcDbObjectId> membros() const { return modelSpace(KvObject::desc()); }

  fs::path root_;
  fs::path instalado_;  // the installation root the modules come from
};

// The dialog lines that type a section and accept it.
inline std::vector<std::wstring> secao(const std::wstring& h, const std::wstring& b,
                                       const std::wstring& t) {
  return {L"{dialog set h " + h + L"}", L"{dialog set b " + b + L"}", L"{dialog set t " + t + L"}"};
}

inline std::vector<std::wstring> operator+(std::vector<std::wstring> a,
                                           const std::vector<std::wstring>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

}  // namespace perfiltest
