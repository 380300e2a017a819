// The section views: entities per mode, the dimensions and weld of the dimensioned welded I,
// the titles and their raise, rotation, gap and lip.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KvObjects18/object/KvObject.h"
#include "KvSession/KvSession.h"
#include "Zavu18/sections/KvSecaoViga.h"
#include "Zavu18/testmodule/ZavuListaTeste.h"
#include "db/AcDbDimension.h"
#include "db/AcDbMText.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbText.h"
#include "db/Conversions.h"

namespace {

// Draws beam sections of several kinds and modes into the model space and reads back the
// dimensions, titles, outline corners and weld symbol. The fixture's desenha builds the two input
// lists and calls the section drawer; cotas and titulos then return dimensions and texts in model
// space order, and the tests index them by that order. Reordering what a drawer appends therefore
// breaks these tests even if the picture stays the same. Entities pile up within a test unless
// limpa erases them.
struct Cota {
  AcGePoint3d a, b, linha;
  std::wstring texto;
};

class ZavuSecaoTest : public kvtest::Session {
 protected:
  ZavuSecaoTest() : Session({L"KvObjects18"}) {}
  // Draws the section of the kind with those numbers.
  AcDbObjectId desenha(int kind, int modo, const wchar_t* H, const wchar_t* B, const wchar_t* tf,
                       const wchar_t* t, const wchar_t* gap = L"0", const wchar_t* lip = L"0",
                       int rotacao = 0, int conectores = 1, const wchar_t* conector = L"stud",
                       AcGePoint3d P = AcGePoint3d(0, 0, 0)) {
    ZavuListaTeste perfil;
    PerfilSecaoTeste(perfil, H, B, tf, t, gap, lip, rotacao, conectores);
    ZavuListaTeste dados;
    // One leading item and fourteen zeros come first, so the connector name lands at index 15 of
    // the list.
    dados.inteiro(7);
    for (int i = 1; i < 15; ++i) dados.inteiro(0);
    dados.texto(conector);
    // Starts null and stays null when the kind has no section to draw, which the last test relies
    // on.
    AcDbObjectId id;
    DrawBeamSection(P, perfil.lista(), id, kind, dados.lista(), modo);
    return id;
  }
  std::vector<Cota> cotas() {
    std::vector<Cota> v;
    for (const AcDbObjectId& id : modelSpace(AcDbAlignedDimension::desc())) {
      AcDbAlignedDimension* d = nullptr;
      if (acdbOpenObject(d, id, AcDb::kForRead) != Acad::eOk) continue;
      // The string is allocated for the caller: it is copied into the Cota first and then freed.
      // An empty text means that the dimension shows its measured value.
      ACHAR* t = d->dimensionText();
      v.push_back({d->xLine1Point(), d->xLine2Point(), d->dimLinePoint(), t ? t : L""});
      acutDelString(t);
      d->close();
    }
    return v;
  }
  std::vector<std::pair<std::wstring, AcGePoint3d>> titulos() {
    std::vector<std::pair<std::wstring, AcGePoint3d>> v;
    for (const AcDbObjectId& id : modelSpace(AcDbMText::desc())) {
      AcDbMText* m = nullptr;
      if (acdbOpenObject(m, id, AcDb::kForRead) != Acad::eOk) continue;
      ACHAR* c = m->contents();
      v.push_back({c, m->location()});
      acutDelString(c);
      // Checked inside the helper, so a test that reads titles also verifies their height.
      EXPECT_DOUBLE_EQ(m->textHeight(), 38.0);
      m->close();
    }
    return v;
  }
  // Erases what the last case drew.
  void limpa() {
    // Erasing needs the entity open for write. Callers then expect exactly one title or a fixed
    // number of dimensions, counted from an empty drawing.
    for (const AcDbObjectId& id : modelSpace()) {
      AcDbEntity* e = nullptr;
      if (acdbOpenObject(e, id, AcDb::kForWrite) != Acad::eOk) continue;
      e->erase();
      e->close();
    }
  }
  // Returns void because gtest's fatal assertions need that. A failed open ends this helper, not
  // the test that called it, and leaves the corners as they were.
  void cantos(const AcDbObjectId& id, AcGePoint3d& BL, AcGePoint3d& TR, AcGePoint3d& BR) {
    KvObject* o = nullptr;
    ASSERT_EQ(acdbOpenObject(o, id, AcDb::kForRead), Acad::eOk);
    AcGePoint3d TL;
    o->GetLimitPointsOfFaces(TL, BL, TR, BR);
    o->close();
  }
};

TEST_F(ZavuSecaoTest, ModesAddTheSectionAloneTitledOrMirrored) {
  desenha(1, kSecaoSimples, L"300", L"150", L"12.5", L"8");
  EXPECT_EQ(modelSpace().size(), 1u);
  desenha(1, kSecaoApoio, L"300", L"150", L"12.5", L"8");
  // One entity from the first call plus two from this one, the section and its title.
  EXPECT_EQ(modelSpace().size(), 3u);
  ASSERT_EQ(titulos().size(), 1u);
  EXPECT_EQ(titulos()[0].first, L"VIGA DE APOIO");
  EXPECT_EQ(titulos()[0].second, AcGePoint3d(-150, 300, 0)) << "a welded I's title is not raised";

  // A channel faces one way: mirrored about the vertical through P it faces the other.
  const AcGePoint3d P(1000, 0, 0);
  const AcDbObjectId plano =
      desenha(7, kSecaoSimples, L"200", L"75", L"0", L"8", L"0", L"0", 0, 1, L"stud", P);
  const AcDbObjectId espelho =
      desenha(7, kSecaoEspelhada, L"200", L"75", L"0", L"8", L"0", L"0", 0, 1, L"stud", P);
  // Three entities from before plus one for each channel: mirroring must not leave an unmirrored
  // copy behind.
  EXPECT_EQ(modelSpace().size(), 5u);
  AcDbExtents a, b;
  AcDbEntity* e = nullptr;
  ASSERT_EQ(acdbOpenObject(e, plano, AcDb::kForRead), Acad::eOk);
  e->getGeomExtents(a);
  e->close();
  ASSERT_EQ(acdbOpenObject(e, espelho, AcDb::kForRead), Acad::eOk);
  e->getGeomExtents(b);
  e->close();
  // Mirroring about x = 1000 sends x to 2000 - x, so the left edge of one outline comes from the
  // right edge of the other.
  EXPECT_NEAR(b.minPoint().x, 2 * P.x - a.maxPoint().x, 1e-6);
  EXPECT_NEAR(b.maxPoint().x, 2 * P.x - a.minPoint().x, 1e-6);
  // Without this the two checks above would also pass for an outline symmetric about P that was
  // never mirrored.
  EXPECT_NE(a.minPoint().x, b.minPoint().x);
}

TEST_F(ZavuSecaoTest, DimensionedWeldedIHasItsThicknessesHeightWidthAndWebWeld) {
  const AcDbObjectId id = desenha(1, kSecaoCotada, L"300", L"150", L"12.5", L"8");
  AcGePoint3d BL, TR, BR;
  cantos(id, BL, TR, BR);
  const auto c = cotas();
  ASSERT_EQ(c.size(), 4u);
  // Flange thickness, height outside it, web thickness, width.
  EXPECT_EQ(c[0].a, BR);
  EXPECT_EQ(c[0].b, BR + AcGeVector3d(0, 12.5, 0));
  EXPECT_EQ(c[0].linha, BR + AcGeVector3d(150, 0, 0));
  EXPECT_EQ(c[1].b, TR);
  EXPECT_EQ(c[1].linha, BR + AcGeVector3d(250, 0, 0));
  EXPECT_EQ(c[2].texto, L"8.00");
  // The web is centred in the width: 150 / 2 - 8 / 2 = 71 for its left face and 71 + 8 = 79 for
  // its right, measured at half the height of 300.
  EXPECT_EQ(c[2].a, BL + AcGeVector3d(71, 150, 0));
  EXPECT_EQ(c[2].b, BL + AcGeVector3d(79, 150, 0));
  EXPECT_EQ(c[3].a, BL);
  EXPECT_EQ(c[3].linha, BR + AcGeVector3d(0, -150, 0));
  EXPECT_EQ(c[0].texto, L"") << "the others show the measured value";

  // The weld symbol: size 8, both sides, mirrored to the left, at the web's foot.
  bool tamanho = false;
  for (const AcDbObjectId& t : modelSpace(AcDbText::desc())) {
    AcDbText* x = nullptr;
    ASSERT_EQ(acdbOpenObject(x, t, AcDb::kForRead), Acad::eOk);
    tamanho = tamanho || std::wstring(x->textStringConst()) == L"8";
    x->close();
  }
  EXPECT_TRUE(tamanho);
  // Left face of the web, 71, on top of the bottom flange, 12.5. The symbol's leader must start
  // here, which is how the loop tells it from the other polylines.
  const AcGePoint3d pe = BL + AcGeVector3d(71, 12.5, 0);
  int seta = 0, filete = 0;
  for (const AcDbObjectId& p : modelSpace(AcDbPolyline::desc())) {
    AcDbPolyline* pl = nullptr;
    ASSERT_EQ(acdbOpenObject(pl, p, AcDb::kForRead), Acad::eOk);
    AcGePoint2d v0, v3;
    pl->getPointAt(0, v0);
    if (v0.isEqualTo(AcGePoint2d(pe.x, pe.y))) {
      ++seta;
      pl->getPointAt(3, v3);
      EXPECT_LT(v3.x, pe.x) << "side -1: the reference line runs left";
    }
    // A one-sided triangle has three vertices; the two-sided one goes on to a point on the other
    // side and back to its start, which makes five.
    if (pl->numVerts() == 5) ++filete;
    pl->close();
  }
  EXPECT_EQ(seta, 1);
  EXPECT_EQ(filete, 1) << "the triangle drawn on both sides";
  ASSERT_EQ(titulos().size(), 1u);
  EXPECT_EQ(titulos()[0].first, L"SECAO DA VIGA");
}

TEST_F(ZavuSecaoTest, TitleOfTheBeamsSectionRisesOverItsConnectors) {
  struct Caso {
    int kind, conectores;
    const wchar_t* conector;
    AcGePoint3d esperado;
  };
  // H 300, B 150; the stud is 100 long, the channel piece 50 high.
  const Caso casos[] = {
      {1, 0, L"stud", {-150, 400, 0}}, {1, 0, L"u", {-150, 350, 0}},
      {1, 0, L"udob", {-150, 300, 0}}, {1, 1, L"stud", {-150, 300, 0}},
      {1, 0, L"Stud", {-150, 300, 0}}, {8, 1, L"stud", {-150, 450, 0}},
      {5, 1, L"stud", {-300, 450, 0}},
  };
  for (const Caso& c : casos) {
    limpa();
    desenha(c.kind, kSecaoCotada, L"300", L"150", L"12.5", L"8", L"0", L"0", 0, c.conectores,
            c.conector);
    const auto t = titulos();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].second, c.esperado) << c.kind << " " << c.conectores << " "
                                       << std::string(c.conector, c.conector + wcslen(c.conector));
  }
}

TEST_F(ZavuSecaoTest, WeldedIThroughItsOwnDrawerIsTitledWithAccents) {
  AcDbObjectId id;
  // Called directly, this drawer appends the width third and the web thickness fourth, the reverse
  // of the order in the dimensioned test above.
  DrawWeldedISection(AcGePoint3d(0, 0, 0), 400, 200, 12.5, 8, id, kSecaoCotada);
  ASSERT_EQ(titulos().size(), 1u);
  EXPECT_EQ(titulos()[0].first, L"SEÇÃO DA VIGA");
  const auto c = cotas();
  ASSERT_EQ(c.size(), 4u);
  EXPECT_EQ(c[2].texto, L"") << "the width before the web thickness";
  EXPECT_EQ(c[3].texto, L"8.00");
  // Mode 3 draws it plain.
  DrawWeldedISection(AcGePoint3d(0, 0, 0), 400, 200, 12.5, 8, id, kSecaoEspelhada);
  // One section from each of the two calls.
  EXPECT_EQ(modelSpace(KvObject::desc()).size(), 2u);
}

TEST_F(ZavuSecaoTest, ChannelsTurnExceptAsTheBeamsOwnSection) {
  for (int kind : {2, 7}) {
    for (int modo : {kSecaoSimples, kSecaoCotada}) {
      const AcDbObjectId id = desenha(kind, modo, L"200", L"75", L"0", L"3", L"0", L"0", 180);
      KvObject* o = nullptr;
      ASSERT_EQ(acdbOpenObject(o, id, AcDb::kForRead), Acad::eOk);
      // The list asks for 180 degrees. The plain mode turns the channel by pi, while the
      // dimensioned mode leaves it at 0.
      EXPECT_NEAR(o->angleSecao(), modo == kSecaoCotada ? 0.0 : 3.14159265358979, 1e-9)
          << kind << " mode " << modo;
      o->close();
    }
  }
}

TEST_F(ZavuSecaoTest, GapAndLipGetTheirDimensionsOnlyWhenPresent) {
  struct Caso {
    int kind;
    const wchar_t *gap, *lip;
    size_t dimensoes;
    double larguraY;
  };
  // Height, web thickness, then gap, width, lip.
  const Caso casos[] = {
      {5, L"0", L"0", 3, -150},  {5, L"20", L"0", 4, -250}, {6, L"20", L"25", 5, -250},
      {3, L"0", L"25", 3, -150}, {4, L"0", L"25", 4, -150}, {6, L"0", L"0", 3, -150},
  };
  for (const Caso& c : casos) {
    limpa();
    const AcDbObjectId id = desenha(c.kind, kSecaoCotada, L"200", L"75", L"0", L"3", c.gap, c.lip);
    AcGePoint3d BL, TR, BR;
    cantos(id, BL, TR, BR);
    const auto d = cotas();
    ASSERT_EQ(d.size(), c.dimensoes) << c.kind;
    const bool comGap = std::wstring(c.gap) != L"0";
    // Height and web thickness take places 0 and 1; a gap takes place 2 and pushes the width to 3.
    const Cota& largura = d[comGap ? 3 : 2];
    EXPECT_EQ(largura.a, BL) << c.kind;
    EXPECT_DOUBLE_EQ(largura.linha.y, BR.y + c.larguraY) << c.kind;
  }
}

TEST_F(ZavuSecaoTest, KindOutsideTheTableDrawsOnlyTheTitle) {
  for (int kind : {0, 10}) {
    const AcDbObjectId id = desenha(kind, kSecaoApoio, L"300", L"150", L"12.5", L"8");
    EXPECT_TRUE(id.isNull());
  }
  // One title from each pass of the loop and no section; the dimensioned call below adds just a
  // third title, without dimensions.
  EXPECT_EQ(modelSpace().size(), 2u);
  const AcDbObjectId id = desenha(0, kSecaoCotada, L"300", L"150", L"12.5", L"8");
  EXPECT_TRUE(id.isNull());
  EXPECT_EQ(modelSpace().size(), 3u);
}

}  // namespace
