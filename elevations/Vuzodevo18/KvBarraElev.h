#pragma once
// The bar record of an elevation line or profile object, the profile families the module
// draws, and the current bar the commands and the bar dialog share.
#include "core/core.h"
#include "ge/AcGePoint3d.h"
#include "lisp/AdsLisp.h"

// The fields of the suite's bar record that elevations use, in its order.
struct KvBarraElev {
  double dim[7] = {};  // H, B, tf, tw, -, -, kg/m
  Adesk::Int32 tipoPerfil = 0;
  Adesk::Int32 tipoBarra = 0;
  Adesk::Int32 posicao = 0;  // 1-4 side views, 5 section
  double angleSecao = 0;
  double angleVista = 0;
  AcGePoint3d startPoint;
  AcGePoint3d endPoint;  // of a section: x holds its rotation
};

KvBarraElev& BarraAtual();

// Kind codes of the families 1 to 5 (I, VS, CVS, CS, ILam) and of the unavailable 9.
int CodigoPerfil(int familia);
// 1-5 the drawn families, 9 a kind without drawing, -1 any other kind.
int FamiliaPerfil(int kind);

// 1 for a profile object or an entity with a KV_BARRA record (read into barra), else 0; the
// points come from the line of the record's handle, or the entity's own line.
int GetXDataBarraElev(const ads_name ent, KvBarraElev& barra);
int GetBarraKvObject(const ads_name ent, KvBarraElev& barra);
// The record of another application laid out as KV_BARRA (the older elevation data): 1 when
// read, the points taken as GetXDataBarraElev takes them.
int LeRegistroApp(const ads_name ent, const wchar_t* app, KvBarraElev& barra);
