// KV_IMPORT as a user runs it, and the exported readers: a plane model drawn as members and
// lines, its alerts, a ".kv3" model placed at a point and handed to the plane picker, and the
// bars, codes and answers the exports give.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "../../tests/TrussTestSupport.h"
#include "KvObject3d18/bar/KvObject3d.h"
#include "KvObjects18/object/KvObject.h"
#include "TarvoFixtures.h"
#include "db/AcDbLine.h"
#include "ed/Transcript.h"
#include "import/KvImportaTarvo.h"
#include "lisp/AdsLisp.h"

namespace {

// Gives the file to KV_IMPORT through its dialog and judges the import by the transcript and by
// the lines and members left in model space. Models are written to a folder of the test's own.
class KvImportaTarvoTest : public TrussTest {
 protected:
  KvImportaTarvoTest() : TrussTest({L"KvObjects18", L"KvObject3d18", kTrussModule}, true) {}
  void SetUp() override {
    TrussTest::SetUp();
    pasta =
        std::filesystem::path(::testing::TempDir()) /
        ("tarvo-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(pasta);
    std::filesystem::create_directories(pasta);
  }
  void TearDown() override {
    // One test swaps this global pointer for a function that fails. Putting it back here, not in
    // that test, restores it even when an assertion ends the test early.
    KvImportaPriDoComando = &ImportaPri;
    TrussTest::TearDown();
    std::filesystem::remove_all(pasta);
  }
  // The file's answer goes in front of the others because the file dialog is the command's first
  // prompt. The list is taken by value, so the caller's isn't changed.
  std::wstring importa(const std::filesystem::path& arquivo,
                       std::vector<std::wstring> depois = {}) {
    depois.insert(depois.begin(), L"{file " + arquivo.wstring() + L"}");
    script(depois);
    kved::clearTranscript();
    kved::runCommandLine(L"(c:kv_import)");
    return kved::transcript();
  }
  static bool tem(const std::wstring& t, const std::wstring& o) {
    return t.find(o) != std::wstring::npos;
  }
  struct Linha {
    AcGePoint3d a, b;
  };
  std::vector<Linha> linhas() {
    std::vector<Linha> out;
    for (AcDbObjectId id : modelSpace(AcDbLine::desc())) {
      AcDbLine* l = nullptr;
      if (acdbOpenObject(l, id, AcDb::kForRead) != Acad::eOk) continue;
      out.push_back({l->startPoint(), l->endPoint()});
      l->close();
    }
    return out;
  }
  std::filesystem::path pasta;
};

tarvo::PriSpec porticoImporta() {
  tarvo::PriSpec m;
  m.cfg = "Tarvo\r\nM\r\n";
  // Coordinates are in metres, as the .CFG text says, and are drawn times 1000. Bars name nodes
  // from 1, with the end before the start: {3, 7} runs from node 7, (10, 20), to node 3, (6, 3).
  m.nos = {{0, 0}, {0, 3}, {6, 3}, {6, 0}, {1.5f, 2}, {0, 0}, {10, 20}};
  m.con = {{1, 2}, {3, 7}, {2, 3}};
  // The first and third descriptions are recognised and become members; the second is not and
  // becomes a plain line. That is the two members and one line the first test counts.
  m.max = {"TUBO 60 4", "XYZ 1", "[ 100 50 3"};
  m.ori = {1, 2.5f, 3};
  return m;
}

tarvo::Kv3Spec modeloImporta(bool texto = true) {
  tarvo::Kv3Spec m;
  m.texto = texto;
  // Points are already in drawing units and are named from 0, unlike the nodes of the plane model.
  // The third value of a bar is the code that the exports hand back.
  m.pontos = {{0, 0, 0}, {6000, 0, 0}, {6000, 0, 3000}};
  m.barras = {{0, 1, 11, "TUBO 60 4", 1, 24}, {1, 2, 12, "XYZ 3", 0, 24}, {2, 0, 13, "", 2, 7}};
  return m;
}

TEST_F(KvImportaTarvoTest, APlaneModelBecomesMembersAndLines) {
  const auto base = tarvo::gravaPri(pasta / "portico", porticoImporta());
  const std::wstring t = importa(pasta / "portico.PRI");
  EXPECT_FALSE(tem(t, L"Problemas")) << t;
  const auto membros = modelSpace(KvObject::desc());
  ASSERT_EQ(membros.size(), 2u) << t;
  // The unknown section is a line from its start (node 7) to its end (node 3).
  const auto l = linhas();
  ASSERT_EQ(l.size(), 1u);
  EXPECT_TRUE(l[0].a.isEqualTo(AcGePoint3d(10000, 20000, 0)));
  EXPECT_TRUE(l[0].b.isEqualTo(AcGePoint3d(6000, 3000, 0)));
  KvObject* tubo = nullptr;
  ASSERT_EQ(acdbOpenObject(tubo, membros[0], AcDb::kForRead), Acad::eOk);
  // Members run left to right: the tube from node 2 to node 1 stands on x = 0.
  EXPECT_NEAR(tubo->startPoint().x, 0, 1e-9);
  EXPECT_NEAR(tubo->endPoint().x, 0, 1e-9);
  tubo->close();
}

TEST_F(KvImportaTarvoTest, EachMissingFileIsAlertedAndNothingIsDrawn) {
  for (int passo = 0; passo < PriLeitor::kPassos; ++passo) {
    SCOPED_TRACE(passo);
    // The whole set is written again on each round, so exactly one file is missing at a time and
    // the alert can be tied to its step.
    const auto base = tarvo::gravaPri(pasta / "p", porticoImporta());
    std::filesystem::path falta = base;
    // += joins the extension to the name as it stands, where / would make it a file inside a
    // folder.
    falta += std::filesystem::path(PriLeitor::Extensao(passo));
    std::filesystem::remove(falta);
    const std::wstring t = importa(pasta / "p.pri");
    EXPECT_TRUE(tem(t, PriLeitor::AlertaAusente(passo))) << t;
    EXPECT_TRUE(modelSpace().empty());
  }
  struct Caso {
    std::string cfg;
    const wchar_t* alerta;
  };
  // The first text stops before the unit line, so the file can't be read; the second has that
  // line, but with a unit that isn't accepted.
  for (const Caso& c : {Caso{"Tarvo\r\n", L"Nao consigo ler arquivo .CFG"},
                        Caso{"Tarvo\r\nPES\r\n", L"Unidades invalidas no arquivo .CFG"}}) {
    tarvo::PriSpec m = porticoImporta();
    m.cfg = c.cfg;
    tarvo::gravaPri(pasta / "p", m);
    const std::wstring t = importa(pasta / "p.pri");
    EXPECT_TRUE(tem(t, c.alerta)) << t;
    EXPECT_TRUE(modelSpace().empty());
  }
}

TEST_F(KvImportaTarvoTest, ShortFilesAndMissingNodes) {
  tarvo::PriSpec curto = porticoImporta();
  // A file shorter than the count promises stops the import before anything is drawn, even though
  // three of the four bars could be read.
  curto.numBarras = 4;  // the pairs file holds three
  tarvo::gravaPri(pasta / "curto", curto);
  std::wstring t = importa(pasta / "curto.pri");
  EXPECT_TRUE(tem(t, L"Nao consigo ler arquivo .CON")) << t;
  EXPECT_TRUE(modelSpace().empty());

  tarvo::PriSpec buraco = porticoImporta();
  // A bar with a missing node, in contrast, is skipped alone. Node 9 is past the seven there are
  // and node 0 is below the first; bar 1 is sound, and its unknown section makes it the single
  // line expected.
  buraco.con = {{1, 2}, {3, 9}, {0, 1}};
  buraco.max = {"XYZ", "XYZ", "XYZ"};
  tarvo::gravaPri(pasta / "buraco", buraco);
  t = importa(pasta / "buraco.pri");
  EXPECT_TRUE(tem(t, L"\nBarra 2: nó 9 inexistente.")) << t;
  EXPECT_TRUE(tem(t, L"\nBarra 3: nó 0 inexistente.")) << t;
  EXPECT_EQ(linhas().size(), 1u);
}

TEST_F(KvImportaTarvoTest, AFailedPlaneImportIsTold) {
  // The files are complete, so the failure comes from the replaced function alone. A lambda can
  // stand in for a function pointer because it captures nothing.
  KvImportaPriDoComando = [](const wchar_t*) { return RTERROR; };
  tarvo::gravaPri(pasta / "p", porticoImporta());
  EXPECT_TRUE(tem(importa(pasta / "p.pri"), L"\nProblemas na importacao dos dados."));
}

TEST_F(KvImportaTarvoTest, AModelIsPlacedAtThePointAndHandedToThePlanePicker) {
  tarvo::grava(pasta / "modelo.KV3", tarvo::kv3(modeloImporta()));
  // The plane picker is left with Esc (no answer).
  const std::wstring t = importa(pasta / "modelo.KV3", {L"1000,2000,500"});
  EXPECT_TRUE(tem(t, L"Indique o ponto de inserção da estrutura:")) << t;
  const auto barras = modelSpace(KvObject3d::desc());
  ASSERT_EQ(barras.size(), 3u) << t;
  struct Esperado {
    AcGePoint3d a, b;
    int perfil;
    double beta;
    const wchar_t* misc;
  };
  // The point is added without any scaling: (6000, 0, 0) plus (1000, 2000, 500) is (7000, 2000,
  // 500). The first bar's text holds a quarter turn, 1.570796, and its beta angle is the full turn
  // less that, 3 * pi / 2.
  const Esperado esperados[] = {
      {{1000, 2000, 500},
       {7000, 2000, 500},
       30,
       3 * kPi / 2,
       L"H=60.000000 B=4.000000 T=0.000000 D=0.000000 A=0.000000 E=0.000000 P=0.000000 "
       L"ANG=1.570796"},
      {{7000, 2000, 500}, {7000, 2000, 3500}, 0, 0, L"ANG=0.000000"},
      // A line without a record has no section and no turn.
      {{7000, 2000, 3500}, {1000, 2000, 500}, 0, 0, L"ANG=0.000000"},
  };
  for (std::size_t k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    KvObject3d* b = nullptr;
    ASSERT_EQ(acdbOpenObject(b, barras[k], AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(b->startPoint().isEqualTo(esperados[k].a));
    EXPECT_TRUE(b->endPoint().isEqualTo(esperados[k].b));
    EXPECT_EQ(b->PerfilCode(), esperados[k].perfil);
    EXPECT_NEAR(b->betaAngle(), esperados[k].beta, 1e-12);
    const std::wstring misc = b->miscelaneaStr() ? b->miscelaneaStr() : L"";
    EXPECT_TRUE(tem(misc, esperados[k].misc)) << misc;
    b->close();
  }
}

TEST_F(KvImportaTarvoTest, ACancelledPointImportsAtTheOrigin) {
  // The binary form of the model is used here, so both forms get imported. With no answer for the
  // point, the second bar starts at the model's own (6000, 0, 0).
  tarvo::grava(pasta / "m.kv3", tarvo::kv3(modeloImporta(false)));
  importa(pasta / "m.kv3");
  const auto barras = modelSpace(KvObject3d::desc());
  ASSERT_EQ(barras.size(), 3u);
  KvObject3d* b = nullptr;
  ASSERT_EQ(acdbOpenObject(b, barras[1], AcDb::kForRead), Acad::eOk);
  EXPECT_TRUE(b->startPoint().isEqualTo(AcGePoint3d(6000, 0, 0)));
  b->close();
}

TEST_F(KvImportaTarvoTest, ModelsWithoutLinesOrCutShortAreTold) {
  tarvo::grava(pasta / "vazio.kv3", "TEXT4\nnada\n");
  EXPECT_TRUE(tem(importa(pasta / "vazio.kv3"), L"\nNão foi possível importar arquivo."));
  EXPECT_TRUE(tem(importa(pasta / "nenhum.kv3"), L"\nNão foi possível importar arquivo."));
  tarvo::Kv3Spec m = modeloImporta();
  // Index 7 is outside the three points. Reading stops at that bar, so the third is lost as well,
  // though its points exist, and the message counts 1.
  m.barras[1].i = 7;
  tarvo::grava(pasta / "parte.kv3", tarvo::kv3(m));
  const std::wstring t = importa(pasta / "parte.kv3", {L"0,0"});
  EXPECT_TRUE(tem(t, L"\nArquivo KV3 incompleto: 1 barras importadas.")) << t;
  EXPECT_EQ(modelSpace(KvObject3d::desc()).size(), 1u);
  // Another extension: nothing happens.
  tarvo::grava(pasta / "x.txt", tarvo::kv3(modeloImporta()));
  // The drawing still holds the bar from the cut model, so an unchanged count of 1 is what shows
  // that nothing was added.
  importa(pasta / "x.txt");
  EXPECT_EQ(modelSpace(KvObject3d::desc()).size(), 1u);
}

TEST_F(KvImportaTarvoTest, ExportsReadWithoutDrawing) {
  // The wide path is the file opened: a name whose characters differ only above their low
  // byte names another file.
  tarvo::grava(pasta / "\xC5\x81modelo.kv3", tarvo::kv3(modeloImporta()));  // UTF-8 on disk
  tarvo::Kv3Spec outro = modeloImporta();
  // The two models differ in size so that the count tells which file was opened. U+0141 has the
  // low byte 0x41, the letter A: a path cut to low bytes would find this one and give 1 instead of
  // 3.
  outro.barras.resize(1);
  tarvo::grava(pasta / L"Amodelo.kv3", tarvo::kv3(outro));
  KvObject3dArray barras;
  CArray<int, int> codigos;
  const std::wstring largo = pasta.wstring() + L"/\u0141modelo.kv3";
  EXPECT_EQ(readKvObjects3dFromFileKv3(largo.c_str(), barras, codigos), 3);
  ASSERT_EQ(codigos.GetSize(), 3);
  EXPECT_EQ(codigos[0], 11);
  EXPECT_EQ(codigos[2], 13);
  EXPECT_TRUE(modelSpace().empty());
  // The bars were not added to the drawing, so the caller owns them and deletes them. RemoveAll
  // then drops the dead pointers, since the same array is filled again below.
  for (INT_PTR k = 0; k < barras.GetSize(); ++k) delete barras[k];
  barras.RemoveAll();

  struct Caso {
    std::wstring resposta;
    int resultado;
    INT_PTR barras;
  };
  tarvo::grava(pasta / "vazio.kv3", "BINA");
  tarvo::gravaPri(pasta / "p", porticoImporta());
  // A plane model chosen here is answered like a dialog left, with RTCAN, while a ".kv3" with
  // nothing to read is an error. The codes match the bars in number in all four cases, none at all
  // included.
  const Caso casos[] = {
      {L"{file " + (pasta / L"Amodelo.kv3").wstring() + L"}", RTNORM, 1},
      {L"{file " + (pasta / L"vazio.kv3").wstring() + L"}", RTERROR, 0},
      {L"{file " + (pasta / L"p.PRI").wstring() + L"}", RTCAN, 0},
      {L"{file}", RTCAN, 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.resposta);
    script({c.resposta});
    CArray<int, int> cs;
    EXPECT_EQ(ImportKvObjects(barras, cs), c.resultado);
    EXPECT_EQ(barras.GetSize(), c.barras);
    EXPECT_EQ(cs.GetSize(), c.barras);
    for (INT_PTR k = 0; k < barras.GetSize(); ++k) delete barras[k];
    barras.RemoveAll();
  }
  script({L"{file " + (pasta / L"Amodelo.kv3").wstring() + L"}"});
  // The form without codes reads the same file with the same result, for callers that need just
  // the bars.
  EXPECT_EQ(ImportKvObjects(barras), RTNORM);
  EXPECT_EQ(barras.GetSize(), 1);
  for (INT_PTR k = 0; k < barras.GetSize(); ++k) delete barras[k];
  EXPECT_TRUE(modelSpace().empty());
}

}  // namespace
