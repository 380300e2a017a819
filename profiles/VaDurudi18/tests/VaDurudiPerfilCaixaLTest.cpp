// The folded box and folded angle commands: insertion points, the angle's turned views,
// dimensions per view and the catalogue the box shares with the lipped U.
#include "VaDurudiTestSupport.h"

#include <cmath>

#include "KvObjects18/members/KvCaixaDobrado.h"
#include "KvObjects18/members/KvCantoneiraDobrada.h"

namespace {

using namespace perfiltest;

class PerfilCaixaLTest : public PerfilTest {
 protected:
  static std::vector<std::wstring> tiles(const std::wstring& h, const std::wstring& b,
                                         const std::wstring& t, const std::wstring& a) {
    return std::vector<std::wstring>{L"{dialog set a " + a + L"}"} + secao(h, b, t);
  }
  static std::vector<std::wstring> vista(const std::vector<std::wstring>& linhas) {
    std::vector<std::wstring> v = {L"{dialog set vista0 0}", L"{dialog press OutraVista}"};
    v.insert(v.end(), linhas.begin(), linhas.end());
    v.push_back(L"{dialog ok}");
    return v;
  }
  void apaga() {
    for (const AcDbObjectId& id : membros()) {
      AcDbEntity* e = nullptr;
      if (acdbOpenObject(e, id, AcDb::kForWrite) != Acad::eOk) continue;
      e->erase();
      e->close();
    }
  }
  struct Membro {
    AcGePoint3d inicio;
    KvObject::KvVistas vista = KvObject::SemVista;
    double angulo = 0.0;
    int cotas = 0;
  };
  Membro unico() const {
    const std::vector<AcDbObjectId> m = membros();
    EXPECT_EQ(m.size(), 1u);
    Membro r;
    KvObject* o = nullptr;
    if (m.empty() || acdbOpenObject(o, m[0], AcDb::kForRead) != Acad::eOk) return r;
    AcArray<AcDbObjectId> cotas;
    o->RelativeDim(cotas);
    r = {o->startPoint(), o->Vista(), o->angleSecao(), cotas.length()};
    o->close();
    return r;
  }
};

TEST_F(PerfilCaixaLTest, SectionsLandByTheirInsertionPoints) {
  struct Caso {
    const wchar_t* comando;
    std::vector<std::wstring> dims;
    int ponto;
    AcGePoint3d esperado;
    int cotas;
  };
  const Caso casos[] = {
      {L"pcxdoben", tiles(L"150", L"60", L"2", L"20"), 0, {-60, 75, 0}, 5},
      {L"pcxdoben", tiles(L"150", L"60", L"2", L"20"), 3, {60, 0, 0}, 5},
      {L"pcantdob", tiles(L"60", L"30", L"2", L"0"), 0, {-20, -20, 0}, 3},
      {L"pcantdob", tiles(L"60", L"30", L"2", L"0"), 1, {10, 40, 0}, 3},
      {L"pcantdob", tiles(L"60", L"30", L"2", L"0"), 2, {0, 0, 0}, 3},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(utf8(c.comando) + " " + std::to_string(c.ponto));
    apaga();
    run(c.comando, c.dims + std::vector<std::wstring>{
                                L"{dialog pick ins_list " + std::to_wstring(c.ponto) + L"}",
                                L"{dialog set dimensionar 1}", L"{dialog ok}", L"0,0"});
    const Membro m = unico();
    EXPECT_EQ(m.inicio, c.esperado);
    EXPECT_EQ(m.cotas, c.cotas);
  }
}

TEST_F(PerfilCaixaLTest, TheAngleTurnsItsUpperAndRightViews) {
  struct Caso {
    const char* o_que;
    std::vector<std::wstring> linhas;
    KvObject::KvVistas vista;
    double angulo, y;
  };
  const Caso casos[] = {
      {"view 3, point 4: two thirds of h up",
       {L"{dialog set insertionP 4}"},
       KvObject::Esquerda,
       0.0,
       40.0},
      {"view 1 becomes 2 turned", {L"{dialog press fig2}"}, KvObject::Inferior, M_PI, 0.0},
      {"view 4 becomes 3 turned, point 1 by the view chosen",
       {L"{dialog press fig4}", L"{dialog set insertionP 1}"},
       KvObject::Esquerda,
       M_PI,
       -20.0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.o_que);
    apaga();
    std::vector<std::wstring> linhas = {L"{dialog set l 1000}"};
    linhas.insert(linhas.end(), c.linhas.begin(), c.linhas.end());
    run(L"pcantdob",
        tiles(L"60", L"30", L"2", L"5") + vista(linhas) +
            std::vector<std::wstring>{L"{dialog set dimensionar 1}", L"{dialog ok}", L"0,0"});
    const Membro m = unico();
    EXPECT_EQ(m.vista, c.vista);
    EXPECT_DOUBLE_EQ(m.angulo, c.angulo);
    EXPECT_DOUBLE_EQ(m.inicio.y, c.y);
    EXPECT_EQ(m.cotas, 2);
  }
  // Pick-and-go keeps the view chosen, unturned.
  apaga();
  run(L"pcantdob", tiles(L"60", L"30", L"2", L"5") +
                       vista({L"{dialog set pickngo 1}", L"{dialog press fig2}"}) +
                       std::vector<std::wstring>{L"{dialog ok}", L"0,0", L"1000,0", L""});
  const Membro m = unico();
  EXPECT_EQ(m.vista, KvObject::Superior);
  EXPECT_DOUBLE_EQ(m.angulo, 0.0);
}

TEST_F(PerfilCaixaLTest, TheBoxSharesTheLippedUCatalogueAndTheAnglesTileAIsTextOnly) {
  run(L"pcxdoben", tiles(L"300", L"100", L"3", L"30") +
                       std::vector<std::wstring>{L"{dialog press addtolist}", L"{dialog cancel}"});
  kved::clearTranscript();
  run(L"pudoben", {L"{dialog cancel}"});
  EXPECT_NE(le("pur.lst").find("300\t100\t3\t30\r\n"), std::string::npos);
  EXPECT_NE(said().find(L"list_box lista [8 entries]"), std::wstring::npos) << utf8(said());

  // A different whole number in a gives a new entry; the member ignores it.
  escreve("pl.lst", "60\t30\t2\t5\r\n");
  run(L"pcantdob", std::vector<std::wstring>{L"{dialog pick lista 0}", L"{dialog set a 7}",
                                             L"{dialog press addtolist}", L"{dialog ok}", L"0,0"});
  EXPECT_EQ(le("pl.lst"), "60\t30\t2\t5\r\n60\t30\t2\t7\r\n");
  KvCantoneiraDobrada* l = nullptr;
  ASSERT_EQ(acdbOpenObject(l, membros()[0], AcDb::kForRead), Acad::eOk);
  double enrig = -1;
  l->enrig(enrig);
  l->close();
  EXPECT_DOUBLE_EQ(enrig, 0.0);
}

}  // namespace
