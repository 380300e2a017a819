#pragma once
// A beam body on the sheet as the driver leaves it for the detail drawers: the elevation (view
// Direita) added to the drawing, and its view from below linked to it.
#include <cmath>
#include <functional>

#include "KvObjects18/members/KvISoldado.h"
#include "KvObjects18/rolled/KvULaminado.h"
#include "KvObjects18/drawing/KvAppend.h"
#include "db/AcDbObjectId.h"
#include "Zavu18/testmodule/ZavuListaTeste.h"

struct CorpoTeste {
  AcDbObjectId body, view2;

  // A welded I of H x B x tf x tw, length L, starting at P.
  static CorpoTeste soldado(AcGePoint3d P, double H, double B, double tf, double tw, double L,
                            bool segunda) {
    CorpoTeste c;
    c.body = add(new KvISoldado(P, KvObject::Direita, H, B, B, tw, tf, L, 0, 0, 0));
    if (segunda) {
      AcGePoint3d V(P.x + L, P.y - B / 2 - 600, 0);
      c.view2 = add(
          new KvISoldado(V, KvObject::Inferior, H, B, B, tw, tf, L, 0, std::acos(-1.0), 0), c.body);
    }
    return c;
  }
  // A rolled channel H x B x t turned by the section angle.
  static CorpoTeste canal(AcGePoint3d P, double H, double B, double t, double L, double angulo,
                          bool segunda) {
    CorpoTeste c;
    c.body = add(new KvULaminado(P, KvObject::Direita, H, B, t, angulo, 0, L, 0, 0));
    if (segunda) {
      AcGePoint3d V(P.x + L, P.y - B / 2 - 600, 0);
      c.view2 =
          add(new KvULaminado(V, KvObject::Inferior, H, B, t, angulo, std::acos(-1.0), L, 0, 0),
              c.body);
    }
    return c;
  }

 private:
  static AcDbObjectId add(KvObject* o, AcDbObjectId liga = AcDbObjectId::kNull) {
    AcDbObjectId id;
    append(o, id);
    if (!liga.isNull()) {
      o->setObjectType(KvObject::ObjetoVista);
      o->swapStartEnd();
      o->LinkObj(liga);
    }
    o->close();
    return id;
  }
};

// An end sub-list: Hs 400, Bs 200, tfs 12.5, tws 8 (e = 48 and f = 104 for the remainders 0
// and 1), the bolts, diameter 16, the connection code and the cope selector.
inline void extremoTeste(ZavuListaTeste& l, const wchar_t* bolts, const wchar_t* seletor,
                         int codigo = 2) {
  l.textos({L"400", L"200", L"12.5", L"8", L"0", bolts, L"16"});
  for (int i = 7; i < 12; ++i) l.texto(L"0");
  l.inteiro(codigo);
  for (int i = 13; i < 37; ++i) l.texto(L"0");
  l.texto(seletor);
}

// Beam data: modulus 7, clearance 2, cope divisor 3, the kind, list flags and second view.
inline void dadosTeste(ZavuListaTeste& l, int kind, int flags, const wchar_t* segunda,
                       double f = 1) {
  l.inteiro(7).real(0).real(0).vazia().vazia().vazia().inteiro(2);
  l.real(0).texto(L"1").inteiro(0).inteiro(3);
  for (int i = 11; i < 23; ++i) l.texto(L"0");
  l.real(f).real(0).inteiro(flags).inteiro(kind).texto(L"0").texto(segunda);
}

// A profile description; items 6 to 9 (the end layout and its sub-lists) from the callback
// when given.
inline void perfilTeste(ZavuListaTeste& l, const wchar_t* H, const wchar_t* B, const wchar_t* tf,
                        const wchar_t* t, int rot,
                        const std::function<void(ZavuListaTeste&)>& extremos = nullptr) {
  l.textos({L"", L"0", H, B, tf, t});
  if (extremos)
    extremos(l);
  else
    l.textos({L"0", L"0", L"0", L"0"});
  for (int i = 10; i < 22; ++i) l.texto(L"0");
  l.inteiro(rot);
}
