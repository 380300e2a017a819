// The end-connection step of the beam sheet: the sub-list of each end, the drawers of its type
// and where their details go.
#include "Zavu18/connections/KvLigacoesViga.h"

#include <set>

#include "Zavu18/connections/KvFechoLigacao.h"
#include "Zavu18/connections/KvLigacaoMesa.h"
#include "Zavu18/description/KvDescricaoViga.h"
#include "Zavu18/sections/KvSecaoViga.h"
#include "db/AcDbEntity.h"
#include "ed/Transcript.h"
#include "ge/AcGeMatrix3d.h"

int EndConnectionType(resbuf* endList, int modulus) {
  if (modulus == 0) return -1;
  return Inteiro(endList, 12) % modulus;
}

void ScaleAndLink(KvObject* beam, AcDbObjectId id, double f) {
  if (id.isNull()) return;
  KvObject* piece = nullptr;
  if (acdbOpenObject(piece, id, AcDb::kForWrite) != Acad::eOk || piece == nullptr) return;
  piece->ObjectScale(f, 1, 1);
  piece->close();
  if (beam != nullptr) beam->LinkPos(id);
}

void TranslateBy(AcDbObjectId id, const AcGeVector3d& D) {
  if (id.isNull()) return;
  AcDbEntity* e = nullptr;
  if (acdbOpenObject(e, id, AcDb::kForWrite) != Acad::eOk || e == nullptr) return;
  e->transformBy(AcGeMatrix3d::translation(D));
  e->close();
}

namespace {

// The drawers of the cleat angles, end plates, splice and fin plates are not built yet: each
// type says so once for each sheet.
class Pendentes {
 public:
  void conta(int tipo) {
    if (ditos_.insert(tipo).second)
      acutPrintf(L"\nLigação do tipo %d ainda não disponível: nada desenhado.", tipo);
  }

 private:
  std::set<int> ditos_;
};

AcGePoint3d secaoDireita(const KvFolhaViga& s) {
  return AcGePoint3d(s.BR.x + s.B / 2 + 800, s.BR.y + s.H / 2, s.BR.z);
}

AcGePoint3d secaoEsquerda(const KvFolhaViga& s) {
  return AcGePoint3d(s.BL.x - (s.B / 2 + 800), s.BL.y + s.H / 2, s.BL.z);
}

void secao(KvFolhaViga& s, const AcGePoint3d& onde, int modo) {
  if (!s.segundaVista) return;
  AcDbObjectId id;
  DrawBeamSection(onde, s.F, id, s.kind, s.G, modo);
}

// One sub-list for both ends.
void ambas(KvFolhaViga& s, resbuf* E, Pendentes& p) {
  switch (EndConnectionType(E, Inteiro(s.G, 0))) {
    case 2:
      DrawFlangeBoltingStart(E, s.G, s.beam, s.F, s.view2, s.flags, s.bolts);
      DrawFlangeBoltingEnd(E, s.G, s.beam, s.F, s.view2, s.flags, s.bolts, 0);
      break;
    case 6:
      secao(s, secaoDireita(s), kSecaoSimples);
      break;
    case 0:
    case 1:
    case 3:
    case 4:
    case 5:
      p.conta(EndConnectionType(E, Inteiro(s.G, 0)));
      break;
    default:
      break;
  }
}

void extremoA(KvFolhaViga& s, resbuf* E, Pendentes& p) {
  const int tipo = EndConnectionType(E, Inteiro(s.G, 0));
  if (tipo == 2)
    DrawFlangeBoltingStart(E, s.G, s.beam, s.F, s.view2, s.flags, s.bolts);
  else if (tipo == 6)
    secao(s, secaoEsquerda(s), kSecaoEspelhada);
  else if (tipo >= 0 && tipo <= 5)
    p.conta(tipo);
}

void extremoB(KvFolhaViga& s, resbuf* E, Pendentes& p) {
  const int tipo = EndConnectionType(E, Inteiro(s.G, 0));
  if (tipo == 2)
    DrawFlangeBoltingEnd(E, s.G, s.beam, s.F, s.view2, s.flags, s.bolts, 1);
  else if (tipo == 6)
    secao(s, secaoDireita(s), kSecaoSimples);
  else if (tipo >= 0 && tipo <= 5)
    p.conta(tipo);
}

}  // namespace

void DrawEndConnections(KvFolhaViga& s) {
  Pendentes pendentes;
  if (TextoInteiro(s.F, 6) % 2 == 0) {
    ambas(s, Lista(s.F, 7), pendentes);
    return;
  }
  extremoA(s, Lista(s.F, 8), pendentes);
  extremoB(s, Lista(s.F, 9), pendentes);
}
