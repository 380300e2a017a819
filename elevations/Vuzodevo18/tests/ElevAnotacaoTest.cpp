// The annotation commands played by the scripted user: dimension chains, level marks, axis
// balloons and piece names, and the face helpers behind them.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ElevTestSupport.h"
#include "KvObjects18/members/KvISoldado.h"
#include "KvSession/KvSession.h"
#include "Vuzodevo18/KvAnotacaoElev.h"
#include "db/AcDbAttribute.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbDimension.h"
#include "db/AcDbLeader.h"
#include "db/AcDbLine.h"
#include "db/AcDbSymbolTable.h"
#include "db/AcDbText.h"
#include "db/EntityLists.h"
#include "ed/HostCommands.h"
#include "ed/Selection.h"
#include "ed/Transcript.h"
#include "lisp/AdsLisp.h"

namespace fs = std::filesystem;

namespace {

// Plays the annotation commands against a drawing of its own and checks what they leave there. A
// test first calls carrega, because the settings file has to be in place before the module loads,
// then draws lines or members and hands a command its scripted answers in prompt order. The
// results are read back through cotas, blocos and textos, which copy them out of the database into
// plain structs, so no object is still open when the next command runs. The outline lines of a bar
// are kept in contorno for tests that need their ids.
class ElevAnotacaoTest : public kvtest::Session {
 protected:
  ElevAnotacaoTest() : Session({L"KvObjects18"}, true) {}
  void SetUp() override {
    Session::SetUp();
    // The application name must be registered before xdata attaches data under it; otherwise
    // acdbEntMod rejects the list.
    acdbRegApp(L"KV_BARRA");
  }
  // The module on an own root with the installed dialogs and blocks and these settings.
  void carrega(const char* ini = "") {
    // Copies the installed folder first and writes the settings over it afterwards, so the test's
    // ini text wins over an installed one. Loading comes last. A test that wants other settings
    // unloads the module before calling this again. The assertion at the end returns only from
    // this helper, not from the test that called it.
    const fs::path instalada(KV_TEST_ROOT);
    const fs::path raiz = useOwnRoot();
    fs::copy(instalada / "ELEVACAO", raiz / "ELEVACAO",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    std::ofstream(raiz / "ELEVACAO" / "ELEVACAO.INI", std::ios::binary) << ini;
    ASSERT_TRUE(load(kElevModule));
  }
  // Appends the chain x, which must begin with the -3 group, to the entity's own list and writes
  // the whole list back. The call takes ownership of x: once linked, it is released together with
  // the list, so a caller must neither free nor reuse it. The entity must exist, since the walk to
  // the tail needs at least one node.
  void xdata(const AcDbObjectId& id, resbuf* x) {
    ads_name n;
    acdbGetAdsName(n, id);
    resbuf* lista = acdbEntGet(n);
    resbuf* fim = lista;
    while (fim->rbnext) fim = fim->rbnext;
    fim->rbnext = x;
    EXPECT_EQ(acdbEntMod(lista), RTNORM);
    acutRelRb(lista);
  }
  static std::wstring handle(const AcDbObjectId& id) {
    // A handle is at most 16 hexadecimal digits, plus the terminator.
    wchar_t h[17];
    id.handle().getIntoAsciiBuffer(h);
    return h;
  }
  // A bar line and its outline: the lines parallel to it at the offsets, each tagged with the
  // bar's handle and an application of that name.
  AcDbObjectId barraComContorno(const AcGePoint3d& a, const AcGePoint3d& b,
                                const std::vector<double>& offsets) {
    const AcDbObjectId barra = addLine(a, b);
    xdata(barra, acutBuildList(-3, 1001, L"KV_BARRA", 1002, L"{", 1070, 10, 1070, 5, 1070, 1, 1040,
                               300.0, 1040, 150.0, 1040, 9.5, 1040, 6.3, 1040, 0.0, 1002, L"}", 0));
    const std::wstring h = handle(barra);
    // The outline lines carry a second xdata section under the bar's handle, so that handle has to
    // be a registered application before the first of them is tagged.
    acdbRegApp(h.c_str());
    // The unit normal is the bar's direction turned 90 degrees counterclockwise, so positive
    // offsets lie to the left of a-b. For a bar from (0,0) to (0,3000) it is (-1,0): offset 75
    // lands at x = -75 and offset -75 at x = 75.
    const AcGeVector3d n = AcGeVector3d(a.y - b.y, b.x - a.x, 0).normal();
    for (double o : offsets) {
      const AcDbObjectId l = addLine(a + n * o, b + n * o);
      xdata(l, acutBuildList(-3, 1001, L"KV_BARRA", 1002, L"{", 1070, 10, 1070, 5, 1070, 1, 1040,
                             300.0, 1040, 150.0, 1040, 9.5, 1040, 6.3, 1040, 0.0, 1000, h.c_str(),
                             1002, L"}", 1001, h.c_str(), 1000, L"contorno", 0));
      // Ids are appended in the order of the offsets, so contorno[i] belongs to offsets[i] as long
      // as a test draws a single outlined bar. A second call would add to the list, not restart
      // it.
      contorno.push_back(l);
    }
    return barra;
  }
  struct Cota {
    double rotacao;
    AcGePoint3d p1, p2, linha;
  };
  // Tests index this list in the order the command drew the dimensions, and dimensions from an
  // earlier run in the same test come first. One that fails to open is skipped and shows up as a
  // wrong count.
  std::vector<Cota> cotas() {
    std::vector<Cota> v;
    for (const AcDbObjectId& id : modelSpace(AcDbRotatedDimension::desc())) {
      AcDbRotatedDimension* d = nullptr;
      if (acdbOpenObject(d, id, AcDb::kForRead) != Acad::eOk) continue;
      v.push_back({d->rotation(), d->xLine1Point(), d->xLine2Point(), d->dimLinePoint()});
      d->close();
    }
    return v;
  }
  struct Bloco {
    std::wstring nome;
    AcGePoint3d ponto;
    std::vector<std::wstring> textos;
  };
  std::vector<Bloco> blocos() {
    std::vector<Bloco> v;
    for (const AcDbObjectId& id : modelSpace(AcDbBlockReference::desc())) {
      AcDbBlockReference* ref = nullptr;
      if (acdbOpenObject(ref, id, AcDb::kForRead) != Acad::eOk) continue;
      Bloco b{L"", ref->position(), {}};
      AcDbBlockTableRecord* btr = nullptr;
      if (acdbOpenObject(btr, ref->blockTableRecord(), AcDb::kForRead) == Acad::eOk) {
        const ACHAR* nome = nullptr;
        btr->getName(nome);
        // The name pointer belongs to the block table record, so it is copied before the record is
        // closed.
        b.nome = nome ? nome : L"";
        btr->close();
      }
      // The caller owns the iterator and deletes it after the walk. The attribute texts keep the
      // order of the walk, which the tests compare as a whole vector.
      AcDbObjectIterator* it = ref->attributeIterator();
      for (; !it->done(); it->step()) {
        AcDbAttribute* a = nullptr;
        if (acdbOpenObject(a, it->objectId(), AcDb::kForRead) != Acad::eOk) continue;
        b.textos.push_back(a->textStringConst());
        a->close();
      }
      delete it;
      ref->close();
      v.push_back(b);
    }
    return v;
  }
  struct Texto {
    std::wstring valor;
    AcGePoint3d ponto;
    double rotacao, altura;
  };
  std::vector<Texto> textos() {
    std::vector<Texto> v;
    for (const AcDbObjectId& id : modelSpace(AcDbText::desc())) {
      AcDbText* t = nullptr;
      if (acdbOpenObject(t, id, AcDb::kForRead) != Acad::eOk) continue;
      v.push_back({t->textStringConst(), t->position(), t->rotation(), t->height()});
      t->close();
    }
    return v;
  }
  static bool tem(const std::wstring& texto, const std::wstring& parte) {
    return texto.find(parte) != std::wstring::npos;
  }
  // Counts occurrences, used to tell how often a prompt was shown. The search resumes one
  // character after each hit, so overlapping matches count too: "aa" is found twice in "aaa".
  static int vezes(const std::wstring& texto, const std::wstring& parte) {
    int n = 0;
    for (std::size_t i = texto.find(parte); i != std::wstring::npos; i = texto.find(parte, i + 1))
      ++n;
    return n;
  }
  std::vector<AcDbObjectId> contorno;
};

constexpr double kPiAnotacao = 3.14159265358979323846;

// Horizontal beams are measured vertically, columns horizontally, a face at 45 degrees
// horizontally; each dimension of the chain starts at the end of the one before.
TEST_F(ElevAnotacaoTest, CotaElevChainsTheDimensionKindByTheFaceDirection) {
  carrega();
  const AcDbObjectId vigas[] = {addLine({0, 3000, 0}, {4000, 3000, 0}),
                                addLine({0, 6000, 0}, {4000, 6000, 0})};
  const AcDbObjectId inclinada = addLine({1000, 7000, 0}, {2000, 8000, 0});
  const AcDbObjectId pilar = addLine({5000, 0, 0}, {5000, 3000, 0});
  const std::wstring t = run(L"COTAELEV", {L"-500,0", L"-1000,0", pick(vigas[0]), pick(vigas[1]),
                                           pick(inclinada), pick(pilar)});
  // No host command may be left waiting for input once the scripted answers are used up.
  EXPECT_FALSE(kved::hostCommandWaiting());
  const auto c = cotas();
  ASSERT_EQ(c.size(), 4u) << t;
  EXPECT_NEAR(c[0].rotacao, kPiAnotacao / 2, 1e-12);
  EXPECT_NEAR(c[1].rotacao, kPiAnotacao / 2, 1e-12);
  EXPECT_NEAR(c[2].rotacao, 0, 1e-12);
  EXPECT_NEAR(c[3].rotacao, 0, 1e-12);
  EXPECT_EQ(c[0].p1, AcGePoint3d(-500, 0, 0));
  EXPECT_EQ(c[0].p2, AcGePoint3d(0, 3000, 0));
  // The dimension line af1 beyond the end nearer the side point, along the face.
  EXPECT_TRUE(c[0].linha.isEqualTo({-25, 3000, 0})) << c[0].linha.x << "," << c[0].linha.y;
  for (std::size_t i = 1; i < c.size(); ++i) EXPECT_EQ(c[i].p1, c[i - 1].p2) << i;
  // Of the two ends of the sloping face, (1000,7000) is the one nearer the side point (-1000,0),
  // and it becomes the measured point.
  EXPECT_EQ(c[2].p2, AcGePoint3d(1000, 7000, 0));
  EXPECT_EQ(c[3].p2, AcGePoint3d(5000, 0, 0));
}

// With "prompt" the user places each dimension line at the pause.
TEST_F(ElevAnotacaoTest, CotaElevWithPromptTakesEachDimensionLineFromTheUser) {
  carrega("TG_PROMPT=1\n");
  const AcDbObjectId v1 = addLine({0, 3000, 0}, {4000, 3000, 0});
  const AcDbObjectId v2 = addLine({0, 6000, 0}, {4000, 6000, 0});
  // The answers alternate here: each picked face is followed by the point for its dimension line.
  // Without the prompt setting the picks follow one another directly.
  run(L"COTAELEV", {L"0,0", L"-1000,0", pick(v1), L"-300,1500", pick(v2), L"-300,4500"});
  EXPECT_FALSE(kved::hostCommandWaiting());
  const auto c = cotas();
  ASSERT_EQ(c.size(), 2u);
  EXPECT_DOUBLE_EQ(c[0].linha.x, -300);
  EXPECT_DOUBLE_EQ(c[1].linha.x, -300);
  // The chain continues from the measured point of the first dimension, not from where the user
  // placed its line.
  EXPECT_EQ(c[1].p1, AcGePoint3d(0, 3000, 0));
}

// A member in face mode is picked by its face's marker; in axis mode the member's axis stands
// for it.
TEST_F(ElevAnotacaoTest, CotaElevOnMembersByFaceAndByAxis) {
  carrega("TG_COTAEIXO=0\n");
  AcGePoint3d ini(0, 3000, 0), fim(4000, 3000, 0);
  append(new KvISoldado(ini, fim, KvObject::Esquerda, 300, 150, 150, 6.3, 9.5, 0, 0));
  std::wstring t = run(L"COTAELEV", {L"-500,0", L"-1000,0", L"{pick 2000,3150}"});
  auto c = cotas();
  ASSERT_EQ(c.size(), 1u) << t;
  // The axis runs at y = 3000 and the member is 300 deep, so the picked face lies 150 above it, at
  // 3150.
  EXPECT_NEAR(c[0].p2.y, 3150, 1e-9);

  // A cross-section has no axis: picked in axis mode it is asked again.
  unload(kElevModule);
  carrega("TG_COTAEIXO=1\n");
  AcGePoint3d centro(8000, 0, 0);
  // Start and end are the same point, so the section offers no axis direction to measure.
  append(new KvISoldado(centro, centro, KvObject::Secao, 300, 150, 150, 6.3, 9.5, 0, 0));
  t = run(L"COTAELEV", {L"-500,0", L"-1000,0", L"{pick 8000,150}", L"{pick 2000,3150}"});
  // Three prompts: the refused section, the accepted beam, and the one that follows the accepted
  // pick.
  EXPECT_EQ(vezes(t, L"\nSelecione proxima face/eixo: "), 3) << t;
  c = cotas();
  ASSERT_EQ(c.size(), 2u);
  // The first dimension is left from the face-mode run, so the new one is c[1]. The pick was on
  // the face at 3150, yet the measured point is the axis end at 3000.
  EXPECT_TRUE(c[1].p2.isEqualTo({0, 3000, 0})) << c[1].p2.x << "," << c[1].p2.y;
}

TEST_F(ElevAnotacaoTest, MarcaElevCountsTheLevelsFromTheBase) {
  carrega();
  const AcDbObjectId acima = addLine({500, 3500.7, 0}, {3000, 3500.7, 0});
  const AcDbObjectId abaixo = addLine({500, -1200.5, 0}, {3000, -1200.5, 0});
  // The empty answer to the side prompt is not accepted, so the prompt appears a second time and
  // takes 1000,0.
  const std::wstring t = run(L"MARCAELEV", {L"0,0", L"", L"1000,0", pick(acima), pick(abaixo)});
  EXPECT_FALSE(kved::hostCommandWaiting());
  EXPECT_EQ(vezes(t, L"\nSelecione lado para as cotas: "), 2) << t;
  const auto b = blocos();
  ASSERT_EQ(b.size(), 3u) << t;
  // The base gets its own mark at 000. Levels lose their fraction rather than being rounded,
  // 3500.7 giving 3500 and -1200.5 giving -1200, and the fixed "EL + " stays in front of a
  // negative level.
  const wchar_t* const niveis[] = {L"EL + 000", L"EL + 3500", L"EL + -1200"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(_wcsicmp(b[i].nome.c_str(), L"blkelevacao"), 0) << b[i].nome;
    EXPECT_EQ(b[i].textos, (std::vector<std::wstring>{L"TOPO PISO", niveis[i]}));
  }
  // The level line of a face runs from where the vertical through the start meets it.
  bool linhaDoNivel = false;
  // The face itself starts only at x = 500, so a line from x = 0 to 25 at its height can only come
  // from the command.
  for (const AcDbObjectId& id : modelSpace(AcDbLine::desc())) {
    AcDbLine* l = nullptr;
    ASSERT_EQ(acdbOpenObject(l, id, AcDb::kForRead), Acad::eOk);
    linhaDoNivel |=
        l->startPoint().isEqualTo({0, 3500.7, 0}) && l->endPoint().isEqualTo({25, 3500.7, 0});
    l->close();
  }
  EXPECT_TRUE(linhaDoNivel);
  // The step: two leaders and its text, d high, by every mark.
  EXPECT_EQ(modelSpace(AcDbLeader::desc()).size(), 6u);
  const auto tx = textos();
  ASSERT_EQ(tx.size(), 3u);
  EXPECT_EQ(tx[0].valor, L"6");
  EXPECT_NEAR(tx[0].rotacao, kPiAnotacao / 2, 1e-12);
}

// d 0: the mark line and the block, no step; d below 0: the level lines alone.
TEST_F(ElevAnotacaoTest, MarcaElevStepByD) {
  struct Caso {
    const char* ini;
    // Both counts cover two marks, the base and the one face. With d at 0 each mark has a level
    // line and a mark line, hence 4 lines and 2 blocks; below 0 only the 2 level lines remain. The
    // face drawn by the test is the extra 1 in the comparison.
    std::size_t linhas, blocos;
  } casos[] = {{"EDT_D=0\n", 4, 2}, {"EDT_D=-5\n", 2, 0}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.ini);
    carrega(c.ini);
    const AcDbObjectId face = addLine({500, 3000, 0}, {3000, 3000, 0});
    run(L"MARCAELEV", {L"0,0", L"-1000,0", pick(face)});
    EXPECT_EQ(modelSpace(AcDbLine::desc()).size(), c.linhas + 1);
    EXPECT_EQ(blocos().size(), c.blocos);
    EXPECT_TRUE(modelSpace(AcDbLeader::desc()).empty());
    EXPECT_TRUE(textos().empty());
    // Both cases share one drawing, so everything is erased before the next one counts its
    // entities.
    for (const AcDbObjectId& id : modelSpace()) {
      AcDbEntity* e = nullptr;
      ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForWrite), Acad::eOk);
      e->erase();
      e->close();
    }
    unload(kElevModule);
  }
}

// Face mode on a line bar: the outer face of its outline nearer the pick; a bar without
// outline ends the command.
TEST_F(ElevAnotacaoTest, MarcaElevOnTheOuterFacesOfALineBar) {
  // The negative d leaves just the level lines, which marcada then recognises by their height.
  carrega("TG_COTAEIXO=0\nEDT_D=-1\n");
  // With the normal pointing up, the outline lies at y = 3150, 3140, 2860 and 2850, so the pick at
  // 2850 is on the lower outer line.
  barraComContorno({500, 3000, 0}, {3000, 3000, 0}, {150, 140, -140, -150});
  std::wstring t = run(L"MARCAELEV", {L"0,0", L"1000,0", L"{pick 1500,2850}"});
  const auto marcada = [&](double y) {
    for (const AcDbObjectId& id : modelSpace(AcDbLine::desc())) {
      AcDbLine* l = nullptr;
      if (acdbOpenObject(l, id, AcDb::kForRead) != Acad::eOk) continue;
      const bool sim = l->startPoint().isEqualTo({0, y, 0}) && l->endPoint().isEqualTo({25, y, 0});
      l->close();
      if (sim) return true;
    }
    return false;
  };
  EXPECT_TRUE(marcada(2850)) << t;
  const AcDbObjectId solta = addLine({500, 8000, 0}, {3000, 8000, 0});
  // This line carries the bar data, but no outline line refers to its handle, so there is no outer
  // face to choose.
  xdata(solta, acutBuildList(-3, 1001, L"KV_BARRA", 1002, L"{", 1070, 10, 1070, 5, 1070, 1, 1040,
                             300.0, 1040, 150.0, 1040, 9.5, 1040, 6.3, 1040, 0.0, 1002, L"}", 0));
  t = run(L"MARCAELEV", {L"0,0", L"1000,0", pick(solta), L"{pick 1500,2850}"});
  EXPECT_TRUE(tem(t, L"\nErro: entidade nao e Dizu/Pilar.")) << t;
  EXPECT_FALSE(marcada(8000));
}

TEST_F(ElevAnotacaoTest, FacesExternasLinhasTakesTheOuterPair) {
  carrega();
  // The offsets are deliberately out of order: the outer pair, 75 and -75, sits at indexes 1 and
  // 3.
  barraComContorno({0, 0, 0}, {0, 3000, 0}, {-70, 75, 70, -75});
  const auto conjunto = [&](std::size_t n) {
    ads_name ss;
    acedSSAdd(nullptr, nullptr, ss);
    for (std::size_t i = 0; i < n; ++i) {
      ads_name e;
      acdbGetAdsName(e, contorno[i]);
      acedSSAdd(e, ss, ss);
    }
    // An ads_name is an array and cannot be returned, so its two values travel in a vector and are
    // put back together by the caller.
    return std::vector<Adesk::LongPtr>{ss[0], ss[1]};
  };
  const auto faces = [&](std::size_t n, AcDbObjectId& f1, AcDbObjectId& f2) {
    std::vector<Adesk::LongPtr> v = conjunto(n);
    ads_name ss = {v[0], v[1]}, a = {0, 0}, b = {0, 0};
    const int rc = FacesExternasLinhas(ss, a, b);
    // The set is freed before the result is looked at, so it is released on failure as well. The
    // ids are converted only on success; otherwise f1 and f2 keep their earlier values.
    acedSSFree(ss);
    if (rc) {
      acdbGetObjectId(f1, a);
      acdbGetObjectId(f2, b);
    }
    return rc;
  };
  AcDbObjectId f1, f2;
  ASSERT_EQ(faces(4, f1, f2), 1);
  EXPECT_EQ(f1, contorno[1]);
  EXPECT_EQ(f2, contorno[3]);
  // A single line serves as both faces, while an empty set yields 0.
  ASSERT_EQ(faces(1, f1, f2), 1);
  EXPECT_EQ(f1, contorno[0]);
  EXPECT_EQ(f2, contorno[0]);
  EXPECT_EQ(faces(0, f1, f2), 0);

  // The face nearer the point, and the side of the marks.
  ads_name a, b, escolhida;
  acdbGetAdsName(a, contorno[1]);
  acdbGetAdsName(b, contorno[3]);
  // contorno[3] lies at x = 75, 5 away from this point, and contorno[1] at x = -75, 155 away.
  const ads_point perto = {80, 10, 0};
  EscolheFaceLinhas(a, b, perto, escolhida);
  AcDbObjectId id;
  acdbGetObjectId(id, escolhida);
  EXPECT_EQ(id, contorno[3]);
  const ads_point o = {0, 0, 0};
  // Points to the right of the origin give 0 and points to the left give pi. Exactly on the
  // vertical the height decides: straight above gives 0, straight below gives pi.
  struct Lado {
    ads_point p;
    double s;
  } lados[] = {{{100, 0, 0}, 0},
               {{0, 100, 0}, 0},
               {{-1, 100, 0}, kPiAnotacao},
               {{-100, 0, 0}, kPiAnotacao},
               {{0, -100, 0}, kPiAnotacao},
               {{1, -100, 0}, 0}};
  for (const Lado& l : lados) EXPECT_DOUBLE_EQ(LadoMarcas(o, l.p), l.s) << l.p[0] << "," << l.p[1];
}

TEST_F(ElevAnotacaoTest, MarcaEixoDrawsItsLineAndBalloonFromTheNearerEnd) {
  carrega();
  addLine({0, 0, 0}, {0, 3000, 0});
  std::wstring t = run(L"MARCAEIXO_INF", {L"0,100", L"{dialog set edt_text A}", L"{dialog ok}"});
  EXPECT_FALSE(kved::hostCommandWaiting());
  const auto b = blocos();
  ASSERT_EQ(b.size(), 1u) << t;
  EXPECT_EQ(_wcsicmp(b[0].nome.c_str(), L"bolainf"), 0) << b[0].nome;
  EXPECT_EQ(b[0].ponto, AcGePoint3d(0, 25, 0));
  EXPECT_EQ(b[0].textos, std::vector<std::wstring>{L"A"});
  const auto linhas = modelSpace(AcDbLine::desc());
  // The first line is the axis drawn by the test and the second is the one the command added.
  ASSERT_EQ(linhas.size(), 2u);
  AcDbLine* l = nullptr;
  ASSERT_EQ(acdbOpenObject(l, linhas[1], AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(l->startPoint(), AcGePoint3d(0, 0, 0));
  EXPECT_EQ(l->endPoint(), AcGePoint3d(0, 25, 0));
  l->close();
  // A cancelled text dialog draws nothing; the other three rows turn the line their way.
  run(L"MARCAEIXO_SUP", {L"0,2900", L"{dialog cancel}"});
  EXPECT_EQ(blocos().size(), 1u);
  run(L"MARCAEIXO_DIR", {L"0,2900", L"{dialog set edt_text 2}", L"{dialog ok}"});
  const auto b2 = blocos();
  ASSERT_EQ(b2.size(), 2u);
  EXPECT_EQ(_wcsicmp(b2[1].nome.c_str(), L"bolald"), 0) << b2[1].nome;
  // The pick at y = 2900 is nearer the end at 3000, so the balloon is placed level with that end,
  // 25 to its left.
  EXPECT_TRUE(b2[1].ponto.isEqualTo({-25, 3000, 0}));
}

TEST_F(ElevAnotacaoTest, TextoVigaAndTextoPilarPlaceTheNameByDragging) {
  carrega();
  // The dialog is accepted but the drag is escaped, and no text may stay behind in the drawing.
  std::wstring t = run(L"TEXTOVIGA", {L"{dialog set edt_text V1}", L"{dialog ok}", L"{esc}"});
  EXPECT_TRUE(textos().empty()) << t;
  t = run(L"TEXTOPILAR", {L"{dialog set edt_text P1}", L"{dialog ok}", L"500,700"});
  const auto tx = textos();
  ASSERT_EQ(tx.size(), 1u) << t;
  EXPECT_EQ(tx[0].valor, L"P1");
  EXPECT_TRUE(tx[0].ponto.isEqualTo({500, 700, 0}));
  EXPECT_NEAR(tx[0].rotacao, kPiAnotacao / 2, 1e-12);
  EXPECT_DOUBLE_EQ(tx[0].altura, 2.03);
  // Cancelling the dialog ends the command before any dragging, so no point is scripted and the
  // single text from before remains.
  run(L"TEXTOVIGA", {L"{dialog cancel}"});
  EXPECT_EQ(textos().size(), 1u);
}

}  // namespace
