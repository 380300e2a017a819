#pragma once
// Writers of the SAP program's two model files for the tests, as the readers document them:
// the keyword file's blocks and the tabular export's named tables of Name=value rows.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace sap {

// The keyword file: SYSTEM with its units line, then JOINT, FRAME SECTION and FRAME blocks,
// each closed by an empty line. An empty block text leaves the block out.
struct TextoSpec {
  std::string system =
      "SYSTEM\r\n  DOF=UX,UY,UZ,RX,RY,RZ  LENGTH=m  FORCE=KN  PAGE=SECTIONS\r\n\r\n";
  std::string juntas =
      "JOINT\r\n  1  X=0  Y=0  Z=0\r\n  2  X=2  Y=0  Z=0\r\n  3  X=2  Y=0  Z=3\r\n\r\n";
  std::string secoes =
      "FRAME SECTION\r\n  NAME=W1  MAT=STEEL  SH=I  T=0.3,0.15,0.01,0.008  A=0.005\r\n\r\n";
  std::string barras = "FRAME\r\n  1  J=1,2  SEC=W1  ANG=30\r\n  2  J=2,3  SEC=W1\r\n\r\n";
  std::string texto() const { return "; a model\r\n" + system + juntas + secoes + barras; }
};

// A table's header line.
inline std::string tabela(const std::string& nome) { return "TABLE:  \"" + nome + "\"\r\n"; }

struct TabelaSpec {
  std::string unidades = "KN, m, C";
  std::vector<std::string> juntas = {
      "Joint=1   CoordSys=GLOBAL   GlobalX=0   GlobalY=0   GlobalZ=0",
      "Joint=2   CoordSys=GLOBAL   GlobalX=2   GlobalY=0   GlobalZ=0",
      "Joint=3   CoordSys=GLOBAL   GlobalX=2   GlobalY=0   GlobalZ=3"};
  std::vector<std::string> frames = {"Frame=1   JointI=1   JointJ=2   IsCurved=No"};
  std::vector<std::string> cabos = {"Frame=2   JointI=2   JointJ=3   IsCurved=No"};
  std::vector<std::string> atribuicoes = {"Frame=1   AnalSect=W1   DesignSect=W1",
                                          "Frame=2   AnalSect=L1   DesignSect=L1"};
  std::vector<std::string> secoes = {
      "SectionName=W1   Shape=\"I/Wide Flange\"   t3=0.3   t2=0.15   tf=0.01   tw=0.008   "
      "t2b=0.15   tfb=0.01   Area=0.005",
      "SectionName=L1   Shape=Angle   t3=0.1   t2=0.1   tf=0.008   tw=0.008   Area=0.0015"};
  bool controle = true;
  std::string texto() const {
    std::string t = "File C:\\modelo.$2k was saved\r\n\r\n";
    if (controle)
      t += tabela("PROGRAM CONTROL") + "   ProgramName=SAP2000   Version=14.0.0   CurrUnits=\"" +
           unidades + "\"   MergeTol=0.001\r\n\r\n";
    auto bloco = [&t](const char* nome, const std::vector<std::string>& linhas) {
      if (linhas.empty()) return;
      t += tabela(nome);
      for (const std::string& l : linhas) t += "   " + l + "\r\n";
      t += "\r\n";
    };
    bloco("JOINT COORDINATES", juntas);
    bloco("CONNECTIVITY - FRAME", frames);
    bloco("CONNECTIVITY - FRAME/CABLE", cabos);
    bloco("FRAME SECTION ASSIGNMENTS", atribuicoes);
    bloco("FRAME SECTION PROPERTIES 01 - GENERAL", secoes);
    return t + "END TABLE DATA\r\n";
  }
};

inline std::filesystem::path grava(const std::filesystem::path& caminho, const std::string& bytes) {
  std::ofstream(caminho, std::ios::binary) << bytes;
  return caminho;
}

}  // namespace sap
