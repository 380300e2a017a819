// Two angles from one: the temporary angle the built-up members take their measures from.
#include "members/src/KvBuiltUpAngles.h"

// Supplies the built-up angle members with the outline, perimeter and listing of a single angle,
// each taken from a temporary KvCantoneiraDobrada. The outline needs the dimensions alone, while
// the perimeter and the listing use an angle placed at the origin in the section view. Mirroring
// the angle and working out the composite's area are left to the caller.
KvGeratriz kvAngleOutline(double aba1, double aba2, double espessura, double raio, double ang_int,
                          double enrig) {
  // The angle's centre line alone: its view would be made for nothing.
  KvCantoneiraDobrada angle;
  angle.setaba1(aba1);
  angle.setaba2(aba2);
  angle.setespessura(espessura);
  angle.setraio(raio);
  angle.setang_int(ang_int);
  angle.setenrig(enrig);
  KvGeratriz g;
  angle.Define_geratriz(g);
  return g;
}

double kvAnglePerimeter(double aba1, double aba2, double espessura, double raio, double ang_int,
                        double enrig) {
  AcGePoint3d o(0, 0, 0);
  KvCantoneiraDobrada angle(o, KvObject::Secao, aba1, aba2, espessura, raio, ang_int, 0.0, 0.0, 0.0,
                            enrig);
  // The edges of one angle are measured; a caller with a pair doubles the result.
  return kvEdgeLength(angle);
}

void kvListBuiltUpAngles(double aba1, double aba2, double espessura, double raio, double ang_int,
                         double length, double enrig, double gap, double area) {
  AcGePoint3d o(0, 0, 0);
  KvCantoneiraDobrada angle(o, KvObject::Secao, aba1, aba2, espessura, raio, ang_int, length, 0.0,
                            0.0, enrig);
  const std::wstring text = angle.listText();
  acutPrintf(L"\n%s\n", L"Dados da Cantoneira");
  kvListDimensionLine(text);
  kvListAreaLine(angle.getArea());
  acutPrintf(L"\n\n%s\n", L"Dados do Perfil Composto");
  // The composite repeats the angle's text and adds the gap as its last number, after the lip if
  // there is one.
  kvListDimensionLine(text + L"x" + kvListNumbers({gap}));
  kvListAreaLine(area);
}
