// The covering plate drawn for AutoLISP from outline polylines and circle centres, its two
// dimensions sized by the style's dimension scale, and the arguments it refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../tests/TrussTestSupport.h"
#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/members/KvChapa.h"
#include "db/AcDbCircle.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDimension.h"
#include "db/AcDbPolyline.h"
#include "db/EntityLists.h"
#include "db/AcDbSymbolTable.h"
#include "ed/AcApDocument.h"
#include "ed/CommandLine.h"
#include "ed/SystemVariables.h"
#include "ed/Transcript.h"
#include "lisp/ArxLoad.h"
#include "lisp/Evaluator.h"
#include "rx/AcRxDynamicLinker.h"

namespace {

// Runs VirorizDesenhaChapa through the Lisp evaluator on a drawing built by the fixture, then
// reads the result back from the database. The helpers add outlines and dimension styles, and
// desenho walks the drawing and reduces plates and aligned dimensions to lists of numbers. The
// tests compare those lists with values worked out from a 200 by 100 rectangle. They rely on an
// otherwise empty drawing, since the calls mostly select everything with (ssget "X").
class KvChapaContornoTest : public TrussTest {
 protected:
  KvChapaContornoTest() : TrussTest({L"KvObjects18", kTrussModule}, true) {}
  // The printed value of the expression.
  static std::wstring lisp(const std::wstring& expression) {
    std::wstring value;
    // Only the printed value is kept, so a refusal shows up to the tests as the text nil.
    kvlisp::evaluate(expression, &value);
    return value;
  }
  // Into the current space, as the commands find it.
  void add(AcDbEntity* e) {
    ASSERT_TRUE(::append(e));
    e->close();
  }
  void retangulo() {
    auto* pl = new AcDbPolyline;
    const double pts[4][2] = {{0, 0}, {200, 0}, {200, 100}, {0, 100}};
    for (unsigned i = 0; i < 4; ++i) pl->addVertexAt(i, AcGePoint2d(pts[i][0], pts[i][1]));
    pl->setClosed(true);
    add(pl);
  }
  void estilo(const wchar_t* name, double scale) {
    AcDbDimStyleTable* t = nullptr;
    ASSERT_EQ(db->getDimStyleTable(t, AcDb::kForWrite), Acad::eOk);
    auto* rec = new AcDbDimStyleTableRecord;
    rec->setName(name);
    rec->setDimscale(scale);
    // The table and its record are both closed before the Lisp call, which has to be able to open
    // them again.
    t->add(rec);
    rec->close();
    t->close();
  }
  struct Desenho {
    std::vector<std::vector<double>> chapas;  // start x, y, length, width, thickness, view
    std::vector<std::vector<double>> cotas;   // dimension-line point x, y
  };
  Desenho desenho() {
    Desenho d;
    ads_name ent;
    // A null name starts at the first entity, and passing ent both ways steps on from there.
    for (int rc = acdbEntNext(nullptr, ent); rc == RTNORM; rc = acdbEntNext(ent, ent)) {
      AcDbObjectId id;
      acdbGetObjectId(id, ent);
      AcDbEntity* e = nullptr;
      if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) continue;
      if (KvChapa* c = KvChapa::cast(e)) {
        double len = 0;
        c->Comprimento(len);
        d.chapas.push_back({c->startPoint().x, c->startPoint().y, len, c->largura(), c->espessura(),
                            static_cast<double>(c->Vista())});
      } else if (AcDbAlignedDimension* a = AcDbAlignedDimension::cast(e)) {
        d.cotas.push_back({a->dimLinePoint().x, a->dimLinePoint().y});
      }
      e->close();
    }
    return d;
  }
};

TEST_F(KvChapaContornoTest, PlateCoversTheOutlineWithTheMarginAndDimensionsByTheStyleScale) {
  struct Caso {
    const wchar_t* estilo;
    double escala;
    int membros;
    std::vector<std::vector<double>> cotas;
  };
  // The dimension lines lie 17 times the scale outside the plate, whose edges are at y = -10 and x
  // = 210. Scale 2 gives -10 - 34 = -44 and 210 + 34 = 244; scale 1 gives -27 and 227.
  const Caso casos[] = {
      {L"", 1.0, 1, {}},
      {L"DOIS", 2.0, 3, {{210, -44}, {244, 110}}},
      {L"ZERO", 0.0, 3, {{210, -27}, {227, 110}}},  // a scale of 0 counts as 1
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message()
                 << "style '" << std::string(c.estilo, c.estilo + wcslen(c.estilo)) << "'");
    // Each case needs an empty drawing, because the selection takes whatever an earlier case left
    // behind.
    TearDown();
    SetUp();
    retangulo();
    if (c.estilo[0] != L'\0') estilo(c.estilo, c.escala);
    lisp(std::wstring(L"(setq r (VirorizDesenhaChapa (ssget \"X\") 8.0 10.0 \"") + c.estilo +
         L"\"))");
    // Without a style the returned set holds the plate alone; with one it also holds the two
    // dimensions.
    EXPECT_EQ(lisp(L"(sslength r)"), std::to_wstring(c.membros));
    const Desenho d = desenho();
    ASSERT_EQ(d.chapas.size(), 1u);
    // A margin of 10 on each side moves the corner to (-10,-10) and makes 200 by 100 into 220 by
    // 120.
    EXPECT_EQ(d.chapas[0], (std::vector<double>{-10, -10, 220, 120, 8, 4}));
    EXPECT_EQ(d.cotas, c.cotas);
  }
}

TEST_F(KvChapaContornoTest, CircleCentresCountAndRaisedCirclesDoNot) {
  retangulo();
  add(new AcDbCircle(AcGePoint3d(300, 50, 0), AcGeVector3d::kZAxis, 30));
  // Were this centre counted, the plate would reach past x = 900. The other circle counts by its
  // centre only: 300 + 10 is 310, which from -10 is a length of 320, and its radius of 30 adds
  // nothing.
  add(new AcDbCircle(AcGePoint3d(900, 900, 5), AcGeVector3d::kZAxis, 30));
  lisp(L"(VirorizDesenhaChapa (ssget \"X\") 8.0 10.0 \"\")");
  const Desenho d = desenho();
  ASSERT_EQ(d.chapas.size(), 1u);
  EXPECT_EQ(d.chapas[0], (std::vector<double>{-10, -10, 320, 120, 8, 4}));
}

TEST_F(KvChapaContornoTest, WrongOrMissingArgumentsGiveNilAndDrawNothing) {
  // An outline is present, so a nil below comes from the arguments and not from an empty
  // selection.
  retangulo();
  // Besides wrong kinds and missing arguments, the list includes whole numbers: 8 and 10 are
  // refused where 8.0 and 10.0 are accepted.
  const wchar_t* chamadas[] = {
      L"(VirorizDesenhaChapa 1 8.0 10.0 \"\")",
      L"(VirorizDesenhaChapa (ssget \"X\") 8 10.0 \"\")",
      L"(VirorizDesenhaChapa (ssget \"X\") 8.0 10 \"\")",
      L"(VirorizDesenhaChapa (ssget \"X\") 8.0 10.0 2.0)",
      L"(VirorizDesenhaChapa (ssget \"X\") 8.0 10.0)",
      L"(VirorizDesenhaChapa (ssget \"X\") 8.0)",
  };
  for (const wchar_t* chamada : chamadas) {
    SCOPED_TRACE(testing::Message() << std::string(chamada, chamada + wcslen(chamada)));
    EXPECT_EQ(lisp(chamada), L"nil");
  }
  EXPECT_TRUE(desenho().chapas.empty());
  // A selection without outlines gives nil too.
  lisp(L"(command \"_.LINE\" \"0,0\" \"10,10\" \"\")");
  EXPECT_EQ(lisp(L"(VirorizDesenhaChapa (ssget \"X\" '((0 . \"LINE\"))) 8.0 10.0 \"\")"), L"nil");
  EXPECT_TRUE(desenho().chapas.empty());
}

}  // namespace
