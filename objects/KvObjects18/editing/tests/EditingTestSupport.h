#pragma once
// What the grip and stretch tests share: members with a hole, a cut plane and a cut-out, and
// where those show in the drawing.
#include <gtest/gtest.h>

#include <vector>

#include "LinksTestSupport.h"

struct Axes {
  AcGePoint3d a0, a1;  // member axis
  AcGePoint3d b0, b1;  // bar axis
};

inline Axes axesOf(KvObject* m) {
  Axes x;
  m->GetPointsOfEixo(x.a0, x.a1, 0);
  m->GetPointsOfEixo(x.b0, x.b1, 1);
  return x;
}

// Where the modifiers show in the current view: the hole centre, the side point of each cut
// plane and the first corner of each cut-out.
struct Shown {
  std::vector<AcGePoint3d> holes, planes, cutOuts;
};

inline Shown shownModifiers(KvTestRect* m) {
  Shown s;
  const KvObjectArray<KvVector>* list = m->list(KvObject::VistaIndefinida);
  for (int i = 0; i < list->length(); ++i)
    if ((*list)[i].type() == kKvHoleFace) s.holes.push_back((*list)[i].centerPoint());
  KvPlanoCorte planes;
  m->getCortes(planes, 1);
  for (int i = 0; i < planes.Qtd(); ++i)
    s.planes.push_back(planes.GetSide(static_cast<Adesk::UInt16>(i)));
  KvObjectRecorteArray cutOuts;
  m->getRecortesWCS(cutOuts);
  for (int i = 0; i < cutOuts.length(); ++i)
    s.cutOuts.push_back(AcGePoint3d(cutOuts[i].m_points[0].x, cutOuts[i].m_points[0].y, 0));
  return s;
}

inline void expectSame(const std::vector<AcGePoint3d>& got, const std::vector<AcGePoint3d>& want,
                       const char* what) {
  ASSERT_EQ(got.size(), want.size()) << what;
  for (std::size_t i = 0; i < got.size(); ++i)
    EXPECT_TRUE(got[i].isEqualTo(want[i], AcGeTol()))
        << what << " " << i << ": (" << got[i].x << ", " << got[i].y << ") for (" << want[i].x
        << ", " << want[i].y << ")";
}

inline void expectShown(const Shown& got, const Shown& want) {
  expectSame(got.holes, want.holes, "holes");
  expectSame(got.planes, want.planes, "planes");
  expectSame(got.cutOuts, want.cutOuts, "cut-outs");
}

class EditingTest : public LinksTest {
 protected:
  // A plate 1000 long along +X in view (100 wide from above): a hole at 500, a mitre through
  // the axis end and a cope off the top of the start; both axis ends stay on the outline.
  AcDbObjectId modified(KvObject::KvVistas view, const AcGePoint3d& start = AcGePoint3d(0, 0, 0),
                        KvObject::KvObjectType type = KvObject::ObjetoVista) {
    const AcDbObjectId id = place(view, start, 1000, type);
    with(id, [&](KvTestRect* m) {
      const AcGeVector3d o = start.asVector();
      EXPECT_EQ(m->FurarVista(AcGePoint3d(500, 20, 0) + o, 1.0, 18, 0, 0, -1, 0), Acad::eOk);
      AcGePoint3d p1 = AcGePoint3d(950, -50, 0) + o, p2 = AcGePoint3d(1050, 50, 0) + o;
      AcGePoint3d side = AcGePoint3d(1100, 0, 0) + o;
      EXPECT_EQ(m->Corte(p1, p2, side, 0, 0), Acad::eOk);
      AcArray<AcGePoint2d> points;
      AcArray<double> bulges;
      for (const AcGePoint3d& p :
           {AcGePoint3d(-100, 20, 0), AcGePoint3d(200, 20, 0), AcGePoint3d(200, 100, 0)}) {
        points.append(AcGePoint2d(p.x + o.x, p.y + o.y));
        bulges.append(0.0);
      }
      AcGePoint2d ref(start.x, start.y + 30);
      EXPECT_EQ(m->Recorte(points, bulges, ref), Acad::eOk);
    });
    return id;
  }
};
