#pragma once
// The thickness label of a plate in a detail: a leader from the plate, up and to the left,
// ending in a short tail under the number. The label owns its leader until it is drawn.
#include "LigTala.h"
#include "core/core.h"
#include "ge/AcGePoint3d.h"

class AcDbLeader;

class LIGTALA18_API Espessura {
 public:
  explicit Espessura(AcGePoint3d start);
  virtual ~Espessura();
  Espessura(const Espessura&) = delete;
  Espessura& operator=(const Espessura&) = delete;

  // The leader takes the style's "$7" child when the drawing has one; the scale becomes the
  // style's DIMSCALE (of the drawing for "DIMSTYLE", "ISO-25" for a missing name), adjusted
  // to the viewport. With neither style the scale stays.
  void SetDimStyle(const ACHAR* name);
  void SetScale(double scale) { m_scale = scale; }
  void SetValue(double value) { m_value = value; }
  // The elbow, then with a value the text and its tail; the text and the leader go to the
  // current space.
  void Draw();

 private:
  AcDbLeader* m_leader = nullptr;
  AcGePoint3d m_end;
  double m_value = 0.0;
  double m_scale = 1.0;
  int m_appended = 0;
};
