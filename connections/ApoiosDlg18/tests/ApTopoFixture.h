#pragma once
// KVAPTOPO run past its dialog: the dialog filled with the usual connection, the plates drawn
// and the rows of the list the command made.
#include "KV__MaterialList18/KvMaterialList.h"
#include "KV__MaterialList18/Linha.h"
#include "tests/ApoiosMembers.h"

namespace apoiostest {

class ApTopo : public MembrosTest {
 protected:
  // The dialog filled with four bolts of 16 (no clearance in the settings), a plate of 16 and
  // Af1 to Af4 of 35, 40, 50 and 60, no stiffeners; then the answers.
  std::wstring apoio(std::vector<std::wstring> extra, const std::vector<std::wstring>& respostas) {
    std::vector<std::wstring> linhas = {L"{dialog set 9050 4}",  L"{dialog set 9051 16}",
                                        L"{dialog set 9049 16}", L"{dialog set 9039 35}",
                                        L"{dialog set 9045 40}", L"{dialog set 9046 50}",
                                        L"{dialog set 9047 60}", L"{dialog set 9076 0}"};
    linhas.insert(linhas.end(), extra.begin(), extra.end());
    linhas.push_back(L"{dialog ok}");
    linhas.insert(linhas.end(), respostas.begin(), respostas.end());
    return run(L"KVAPTOPO", linhas);
  }
  std::vector<AcDbObjectId> chapas() const { return modelSpace(KvChapa::desc()); }
  struct Row {
    int quantidade;
    double unitario, total, area;
    std::wstring obs;
  };
  std::vector<Row> linhasDaLista() {
    std::vector<Row> out;
    const std::vector<AcDbObjectId> listas = modelSpace(KvMaterialList::desc());
    if (listas.empty()) return out;
    KvMaterialList* l = nullptr;
    if (acdbOpenObject(l, listas.back(), AcDb::kForRead) != Acad::eOk) return out;
    for (int i = 0; i < l->NumLinhas(); ++i) {
      if (l->GetTypeOfLine(i) != 2) continue;
      Linha linha;
      l->GetLineOfTable(i, linha, 0);
      out.push_back({linha.Quantidade(), linha.PesoUnitario(), linha.PesoTotal(),
                     linha.AreaPintura(), linha.Observacoes()});
    }
    l->close();
    return out;
  }
};

}  // namespace apoiostest
