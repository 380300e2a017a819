#pragma once
// What the tests of the fin-plate connections share: the end sub-list of types 3 and 4, the
// beam data they read, and readers of what a drawer added.
#include <cmath>
#include <string>
#include <vector>

#include "KV__MaterialList18/KvListaInterface.h"
#include "KV__MaterialList18/KvMaterialList.h"
#include "KvObjects18/object/KvObject.h"
#include "KvObjects18/types/KvFuro.h"
#include "KvSession/KvSession.h"
#include "Zavu18/testmodule/ZavuListaTeste.h"
#include "db/AcDbDimension.h"
#include "db/AcDbLine.h"
#include "db/AcDbMText.h"

// A supporting beam Hs x Bs x tfs x tws = 500 x 200 x 16 x 10 whose top flange meets the beam's
// top (Ls = tfs: no copes), a 12.5 plate; the splice groups (type 3) and the web group (type 4).
struct LigacaoAleta {
  const wchar_t* Bs = L"200";
  const wchar_t* tws = L"10";
  int codigo = 3;
  const wchar_t* t = L"12.5";
  // Type 4: bolts, diameter, edge, pitch, one column, two columns.
  const wchar_t* n = L"3";
  const wchar_t* d = L"16";
  const wchar_t* e = L"40";
  const wchar_t* p = L"70";
  const wchar_t* o = L"1";
  const wchar_t* c2 = L"0";
  // Type 3: beam side (A) and fin side (B).
  const wchar_t* oA = L"1";
  const wchar_t* oB = L"1";
  const wchar_t* cA = L"0";
  const wchar_t* cB = L"0";
  const wchar_t* w = L"0";
  const wchar_t* dA = L"16";
  const wchar_t* nA = L"2";
  const wchar_t* eA = L"40";
  const wchar_t* pA = L"70";
  const wchar_t* dB = L"20";
  const wchar_t* nB = L"3";
  const wchar_t* eB = L"35";
  const wchar_t* pB = L"75";
};

inline void extremoAleta(ZavuListaTeste& l, const LigacaoAleta& c) {
  l.textos({L"500", c.Bs, L"16", c.tws, L"16", c.n, c.d, c.e, c.p, L"0", L"0", L"0"});
  l.inteiro(c.codigo).texto(c.t);
  l.textos({L"0", L"0", L"0", L"0", L"0", L"NOTA VIGA", L"NOTA ALETA"});
  l.textos({c.oA, c.oB, c.cA, c.cB, c.w, c.dA, c.nA, c.eA, c.pA, c.dB, c.nB, c.eB, c.pB});
  l.textos({c.o, c.c2, L"0", L"0"});
}

struct DadosAleta {
  int kind = 1;
  int flags = 1;
  const wchar_t* centra = L"1";   // item 8
  int abaixoDoTopo = 60;          // item 9
  double g = 30;                  // item 12
  const wchar_t* duas = L"0";     // item 13
  const wchar_t* segunda = L"0";  // item 28
};

// Modulus 7, clearance 2, cope divisor 3.
inline void dadosAleta(ZavuListaTeste& l, const DadosAleta& d) {
  l.inteiro(7).real(0).real(0).vazia().vazia().vazia().inteiro(2);
  l.real(0).texto(d.centra).inteiro(d.abaixoDoTopo).inteiro(3).texto(L"0").real(d.g);
  l.texto(d.duas);
  for (int i = 14; i < 23; ++i) l.texto(L"0");
  l.real(1).real(0).inteiro(d.flags).inteiro(d.kind).texto(L"0").texto(d.segunda);
}

// A profile H x B x tf x tw with the end sub-list at item 7 (layout "0", shared) or at items 8
// and 9 (layout "1").
inline void perfilAleta(ZavuListaTeste& l, const wchar_t* H, const wchar_t* B, const wchar_t* tf,
                        const wchar_t* tw, const wchar_t* layout, const LigacaoAleta& a,
                        const LigacaoAleta& b) {
  l.textos({L"", L"0", H, B, tf, tw, layout});
  for (const LigacaoAleta* c : {&a, &a, &b}) {
    l.abre();
    extremoAleta(l, *c);
    l.fecha();
  }
  for (int i = 10; i < 20; ++i) l.texto(L"0");
  l.textos({L"20", L"0"}).inteiro(0);
}

inline int numeroDeFuros(AcDbObjectId id) {
  KvObject* o = nullptr;
  if (acdbOpenObject(o, id, AcDb::kForRead) != Acad::eOk) return -1;
  KvFuro f;
  o->Furos(f, 0);
  const int n = f.Qtd();
  o->close();
  return n;
}

// The holes' start vectors, rounded to hundredths.
inline std::vector<AcGeVector3d> inicioDosFuros(AcDbObjectId id) {
  std::vector<AcGeVector3d> v;
  KvObject* o = nullptr;
  if (acdbOpenObject(o, id, AcDb::kForRead) != Acad::eOk) return v;
  KvFuro f;
  o->Furos(f, 0);
  auto r = [](double x) { return std::round(x * 100) / 100; };
  for (int i = 0; i < f.Qtd(); ++i) {
    const AcGeVector3d& p = f.getIni(i);
    v.push_back(AcGeVector3d(r(p.x), r(p.y), r(p.z)));
  }
  o->close();
  return v;
}

inline void cantosDe(AcDbObjectId id, AcGePoint3d& LT, AcGePoint3d& LB, AcGePoint3d& RT,
                     AcGePoint3d& RB) {
  KvObject* o = nullptr;
  if (acdbOpenObject(o, id, AcDb::kForRead) != Acad::eOk) return;
  o->GetLimitPointsOfFaces(LT, LB, RT, RB);
  o->close();
}

// Measurements of the dimensions from position desde on, rounded to hundredths.
inline std::vector<double> medidas(const std::vector<AcDbObjectId>& todas, size_t desde = 0) {
  std::vector<double> m;
  for (size_t i = desde; i < todas.size(); ++i) {
    AcDbDimension* d = nullptr;
    if (acdbOpenObject(d, todas[i], AcDb::kForRead) != Acad::eOk) continue;
    double v = 0;
    d->measurement(v);
    m.push_back(std::round(v * 100) / 100);
    d->close();
  }
  return m;
}

struct TextoDesenhado {
  std::wstring conteudo;
  AcGePoint3d onde;
  double altura = 0;
  int cor = 0;
};

inline std::vector<TextoDesenhado> textosDesenhados(const std::vector<AcDbObjectId>& ids) {
  std::vector<TextoDesenhado> v;
  for (const AcDbObjectId& id : ids) {
    AcDbMText* m = nullptr;
    if (acdbOpenObject(m, id, AcDb::kForRead) != Acad::eOk) continue;
    v.push_back({m->contents(), m->location(), m->textHeight(), m->colorIndex()});
    m->close();
  }
  return v;
}

// The lines as (start, end) pairs.
inline std::vector<std::pair<AcGePoint3d, AcGePoint3d>> linhasDesenhadas(
    const std::vector<AcDbObjectId>& ids) {
  std::vector<std::pair<AcGePoint3d, AcGePoint3d>> v;
  for (const AcDbObjectId& id : ids) {
    AcDbLine* l = nullptr;
    if (acdbOpenObject(l, id, AcDb::kForRead) != Acad::eOk) continue;
    v.emplace_back(l->startPoint(), l->endPoint());
    l->close();
  }
  return v;
}

// The rows of the last list of model space: dimensions text and quantity.
struct LinhaLida {
  std::wstring item, perfil, dimensoes;
  int q = 0;
  double comprimento = 0;
};

inline std::vector<LinhaLida> linhasDaLista(const std::vector<AcDbObjectId>& listas) {
  std::vector<LinhaLida> r;
  KvMaterialList* l = nullptr;
  if (listas.empty() || acdbOpenObject(l, listas.back(), AcDb::kForRead) != Acad::eOk) return r;
  for (int i = 0; i < l->NumLinhas(); ++i) {
    Linha row;
    l->GetLineOfTable(i, row, 1);
    r.push_back({row.Item(), row.Perfil(), row.Dimensoes(), row.Quantidade(), row.Comprimento()});
  }
  l->close();
  return r;
}
