// Test-only command: a welded I beam with its view from below and its section, bolted through
// the bottom flange at both ends, carrying two beams (clip angles and an end plate), with
// paired studs and diaphragms, for a picture.
#include "KvObjects18/object/KvObject.h"
#include "Zavu18/connections/KvLigacaoMesa.h"
#include "Zavu18/connectors/KvConectoresViga.h"
#include "Zavu18/sections/KvSecaoViga.h"
#include "Zavu18/supported/KvVigasApoiadas.h"
#include "Zavu18/tests/ZavuCorpoTeste.h"

namespace {

void apoiada(ZavuListaTeste& l, const wchar_t* x, const wchar_t* bolts, int conexao) {
  l.abre().textos({L"300", L"150", L"0", L"6.3", L"0", x, bolts, L"16", L"40", L"72.5"});
  l.real(16).textos({L"0", L"0"}).inteiro(conexao).textos({L"0", L"0", L"0"});
  l.inteiro(1).inteiro(0).fecha();
}

}  // namespace

void ZavuDetalhes() {
  // End sub-list: type 2, 4 bolts of 16 under a support 400 x 200.
  ZavuListaTeste E;
  extremoTeste(E, L"4", L"0", 2);
  ZavuListaTeste F;
  F.textos({L"", L"0", L"400", L"200", L"12.5", L"8", L"0"}).abre();
  extremoTeste(F, L"4", L"0", 2);
  F.fecha().vazia().vazia().texto(L"2").abre();
  apoiada(F, L"2000", L"6", 3);
  apoiada(F, L"4000", L"4", 1);
  F.fecha().inteiro(0);                                                      // 10 to 12
  F.abre().textos({L"300", L"19", L"100", L"DUPLO"}).fecha();                // 13
  F.textos({L"1", L"V1"}).abre().textos({L"600", L"8"}).fecha().inteiro(0);  // 14 to 17
  F.abre().textos({L"300", L"75", L"40", L"4.75", L"100"}).fecha();          // 18
  F.textos({L"", L"0", L"0"}).inteiro(0);                                    // 19 to 22
  ZavuListaTeste G;
  G.inteiro(7).real(0).real(0).abre().real(16).real(20).fecha().inteiro(0);
  G.abre().inteiro(60).inteiro(70).fecha().inteiro(2).real(0).texto(L"1").inteiro(50);
  G.inteiro(3).vazia().real(0).texto(L"0").real(0);             // 10 to 14
  G.texto(L"stud").real(300).real(300).inteiro(17).inteiro(8);  // 15 to 19
  for (int i = 20; i < 23; ++i) G.texto(L"0");
  G.real(1).real(0).inteiro(0).inteiro(1).texto(L"0").texto(L"1");  // 23 to 28

  const CorpoTeste corpo = CorpoTeste::soldado(AcGePoint3d(0, 0, 0), 400, 200, 12.5, 8, 6000, true);
  AcDbObjectId secao;
  DrawBeamSection(AcGePoint3d(6000 + 100 + 800, 0, 0), F.lista(), secao, 1, G.lista(),
                  kSecaoCotada);
  KvObject* body = nullptr;
  if (acdbOpenObject(body, corpo.body, AcDb::kForWrite) != Acad::eOk) return;
  AcGePoint3dArray bolts(0, 8);
  DrawFlangeBoltingStart(E.lista(), G.lista(), body, F.lista(), corpo.view2, 0, bolts);
  DrawFlangeBoltingEnd(E.lista(), G.lista(), body, F.lista(), corpo.view2, 0, bolts, 0);
  DrawSupportedBeams(E.lista(), body, G.lista(), F.lista());
  DrawShearConnectors(F.lista(), G.lista(), body, secao, 0);
  DrawDiaphragms(F.lista(), G.lista(), body, 0);
  body->close();
}
