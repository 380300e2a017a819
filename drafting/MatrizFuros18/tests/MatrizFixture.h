#pragma once
// The drawing session of the hole-matrix tests and readers of what a run drew.
#include <cmath>
#include <vector>

#include "KvSession/KvSession.h"
#include "MatrizFuros18/MatrizFuros.h"
#include "db/AcDbLine.h"

class MatrizTest : public kvtest::Session {
 protected:
  MatrizTest() : Session({L"KvObjects18", L"MatrizFuros18"}, true) {}

  // Round holes of 20, 3 rows at 50, 4 columns at 60, one block, no annotation.
  static MatrizFuros padrao() {
    MatrizFuros m;
    m.linhas = 3;
    m.colunas = 4;
    m.blocos = 1;
    m.interLinhas = 50;
    m.interColunas = 60;
    m.interBlocos = 300;
    m.diametro = 20;
    m.comprimento = 50;
    return m;
  }

  struct Segmento {
    AcGePoint3d a, b;
    double comprimento() const { return a.distanceTo(b); }
  };
  std::vector<Segmento> linhas() {
    std::vector<Segmento> out;
    for (const AcDbObjectId& id : modelSpace(AcDbLine::desc())) {
      AcDbLine* l = nullptr;
      if (acdbOpenObject(l, id, AcDb::kForRead) != Acad::eOk) continue;
      out.push_back({l->startPoint(), l->endPoint()});
      l->close();
    }
    return out;
  }
};

inline bool perto(double a, double b) { return std::fabs(a - b) < 1e-6; }
