#pragma once
// What the clipping tests share: plain vertex lists, exact list comparison and a picture of a
// member's current view for a person to look at.
#include <filesystem>
#include <string>
#include <vector>

#include "gi/GiPicture.h"
#include "giscene/GiScene.h"
#include "tests/KvObjectTestSupport.h"
#include "win/Paths.h"

struct Piece {
  KvVectorType kind;
  double sx, sy, ex, ey;
  int hidden = 0;
};

inline KvVector edge(double sx, double sy, double ex, double ey, KvVectorType kind = kKvVisibleEdge,
                     KvVectorFlag flag = kKvOutlineEdge) {
  KvVector v(AcGePoint3d(sx, sy, 0), AcGePoint3d(ex, ey, 0), kind);
  v.setVectorFlag(flag);
  return v;
}

inline AcArray<AcGePoint2d> pts(std::initializer_list<AcGePoint2d> l) {
  AcArray<AcGePoint2d> a;
  for (const AcGePoint2d& p : l) a.append(p);
  return a;
}

inline AcArray<double> zeros(int n) {
  AcArray<double> a;
  for (int i = 0; i < n; ++i) a.append(0.0);
  return a;
}

// The list, vector by vector: kind, start, end (1e-9) and hidden mark.
inline void expectList(const KvObjectArray<KvVector>& list, const std::vector<Piece>& want) {
  std::string got;
  for (int i = 0; i < list.length(); ++i) {
    const KvVector& v = list[i];
    got += std::to_string(v.type()) + " (" + std::to_string(v.startPoint().x) + "," +
           std::to_string(v.startPoint().y) + ")-(" + std::to_string(v.endPoint().x) + "," +
           std::to_string(v.endPoint().y) + ") h" + std::to_string(v.hidden()) + "\n";
  }
  SCOPED_TRACE(got);
  ASSERT_EQ(list.length(), static_cast<int>(want.size()));
  for (int i = 0; i < list.length(); ++i) {
    const KvVector& v = list[i];
    const Piece& w = want[static_cast<size_t>(i)];
    EXPECT_EQ(v.type(), w.kind) << "vector " << i;
    expectPoint(v.startPoint(), w.sx, w.sy);
    expectPoint(v.endPoint(), w.ex, w.ey);
    EXPECT_EQ(v.hidden(), w.hidden) << "vector " << i;
  }
}

// A copy of the member drawn alone into <state>/clipping/<name>.png.
inline void picture(const KvTestRect& m, const std::string& name) {
  const std::filesystem::path dir = std::filesystem::path(kvwin::stateDir()) / "clipping";
  std::filesystem::create_directories(dir);
  AcDbDatabase* previous = acdbHostApplicationServices()->workingDatabase();
  auto* picDb = new AcDbDatabase;
  acdbHostApplicationServices()->setWorkingDatabase(picDb);
  auto* copy = new KvTestRect(m);
  AcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(acdbOpenObject(ms, picDb->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  AcDbObjectId id;
  ASSERT_EQ(ms->appendAcDbEntity(id, copy), Acad::eOk);
  copy->close();
  ms->close();
  EXPECT_EQ(
      kvgi::writeDatabasePicture(picDb, (dir / (name + ".png")).wstring(), kvgi::PictureOptions()),
      Acad::eOk);
  acdbHostApplicationServices()->setWorkingDatabase(previous);
  delete picDb;
}
