// The connection drawers through the whole sheet: one sub-list for both ends lists its piece
// once for both and counts both ends' bolts, the end plate's face view on the box and built-up
// kinds, and at half scale every piece and note of end B stands at the scaled end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "KV__MaterialList18/KvListaInterface.h"
#include "KV__MaterialList18/KvMaterialList.h"
#include "KvObjects18/members/KvChapa.h"
#include "KvObjects18/object/KvObject.h"
#include "KvSession/KvSession.h"
#include "Zavu18/testmodule/ZavuListaTeste.h"
#include "db/AcDbDimension.h"
#include "db/AcDbMText.h"
#include "ed/Transcript.h"
#include "win/Codepage.h"

namespace {

struct ExtremosEntidade {
  AcGePoint3d min, max;
};

class ZavuFolhaLigacoesTest : public kvtest::Session {
 protected:
  ZavuFolhaLigacoesTest() : Session({L"KvObjects18", L"KV__MaterialList18", L"Zavu18"}, true) {}

  void limpa() {
    for (const AcDbObjectId& id : modelSpace()) {
      AcDbEntity* e = nullptr;
      if (acdbOpenObject(e, id, AcDb::kForWrite) != Acad::eOk) continue;
      e->erase();
      e->close();
    }
  }

  bool desenha(const VigaTeste& v) {
    limpa();
    ZavuListaTeste d;
    DescricaoVigaTeste(d, v);
    script({L"{dialog ok}"});
    resbuf* nome = acutBuildList(RTSTR, L"gerencia_desenho_corpo_viga_ARX", 0);
    nome->rbnext = d.lista();
    resbuf* resultado = nullptr;
    const int rc = acedInvoke(nome, &resultado);
    nome->rbnext = nullptr;
    acutRelRb(nome);
    const bool t = rc == RTNORM && resultado != nullptr && resultado->restype == RTT;
    acutRelRb(resultado);
    return t;
  }

  std::deque<Linha> linhas() {
    std::deque<Linha> v;
    const std::vector<AcDbObjectId> listas = modelSpace(KvMaterialList::desc());
    if (listas.empty()) return v;
    KvMaterialList* lista = nullptr;
    if (acdbOpenObject(lista, listas[0], AcDb::kForRead) != Acad::eOk) return v;
    for (int i = 0; i < lista->NumLinhas(); ++i) lista->GetLineOfTable(i, v.emplace_back(), 1);
    lista->close();
    return v;
  }

  // Every entity but the list, by its class and its extents to a hundredth.
  std::multimap<std::wstring, ExtremosEntidade> entidades() {
    std::multimap<std::wstring, ExtremosEntidade> m;
    for (const AcDbObjectId& id : modelSpace()) {
      AcDbEntity* e = nullptr;
      if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) continue;
      AcDbExtents x;
      const bool tem = e->getGeomExtents(x) == Acad::eOk;
      const std::wstring classe = e->isA()->name();
      e->close();
      if (!tem || classe == L"KvMaterialList") continue;
      auto r = [](double v) { return std::round(v * 100) / 100; };
      const AcGePoint3d a = x.minPoint(), b = x.maxPoint();
      m.insert({classe, {AcGePoint3d(r(a.x), r(a.y), 0), AcGePoint3d(r(b.x), r(b.y), 0)}});
    }
    return m;
  }
};

std::wstring textoDe(const wchar_t* t) { return t ? t : L""; }

bool mesmosExtremos(const ExtremosEntidade& a, const ExtremosEntidade& b) {
  return a.min.distanceTo(b.min) < 1e-6 && a.max.distanceTo(b.max) < 1e-6;
}

TEST_F(ZavuFolhaLigacoesTest, SharedEndsListThePieceOnceForBothAndCountBothEndsBolts) {
  struct Caso {
    const char* nome;
    int kind, codigo;
    const wchar_t* perfil;
    int quantidade, parafusos;
  } casos[] = {
      // Two angles an end on an I, one on a channel; one plate an end.
      {"cleat angles on an I", 1, 0, L"L lam", 4, 8},
      {"cleat angle on a channel", 7, 0, L"L lam", 2, 8},
      {"flush end plate", 1, 1, L"Ch", 2, 8},
      {"extended end plate: eight an end", 1, 5, L"Ch", 2, 16},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    kved::clearTranscript();
    ASSERT_TRUE(desenha({.kind = c.kind,
                         .tf = c.kind == 7 ? L"0" : L"12.5",
                         .ambos = {.Ls = L"50", .codigo = c.codigo},
                         .cantoneiraA = 220,
                         .cantoneiraB = 220}))
        << kvwin::toUtf8(kved::transcript());
    int pecas = 0, linhasParafusos = 0;
    std::deque<Linha> todas = linhas();
    for (Linha& l : todas) {
      if (textoDe(l.Perfil()) == c.perfil) {
        ++pecas;
        EXPECT_EQ(l.Quantidade(), c.quantidade);
      } else if (textoDe(l.Item()).starts_with(L"Bolt")) {
        ++linhasParafusos;
        EXPECT_EQ(l.Quantidade(), c.parafusos) << "both ends in one row";
        EXPECT_STREQ(l.Observacoes(), L"L min");
      }
    }
    EXPECT_EQ(pecas, 1) << "end B adds no row";
    EXPECT_EQ(linhasParafusos, 1);
  }
}

TEST_F(ZavuFolhaLigacoesTest, BothEndsCleatAnglesSpanTheSameHeights) {
  // Two rows of 70, 35 from the angle's ends: the angle is 140 long. Rows from the top (50 below
  // the beam's top) or centred on the depth.
  for (const wchar_t* centra : {L"0", L"1"}) {
    SCOPED_TRACE(kvwin::toUtf8(centra));
    ASSERT_TRUE(desenha({.flags = 0,
                         .layout = L"1",
                         .ambos = {.Ls = L"50", .codigo = 0},
                         .fimB = {.Ls = L"50", .codigo = 0},
                         .cantoneiraA = 140,
                         .cantoneiraB = 140,
                         .centraFuros = centra}));
    std::vector<std::pair<double, double>> alturas;
    for (const AcDbObjectId& id : modelSpace(KvObject::desc())) {
      KvObject* o = nullptr;
      if (acdbOpenObject(o, id, AcDb::kForRead) != Acad::eOk) continue;
      AcGePoint3d p1, p2, p3, p4;
      o->GetLimitPointsOfFaces(p1, p2, p3, p4);
      const bool elevacao = std::wstring(o->isA()->name()) == L"KvCantLaminada" &&
                            o->Vista() == KvObject::Direita && p1.y > -400;
      o->close();
      if (elevacao)
        alturas.push_back({std::min({p1.y, p2.y, p3.y, p4.y}), std::max({p1.y, p2.y, p3.y, p4.y})});
    }
    ASSERT_EQ(alturas.size(), 2u);
    EXPECT_NEAR(alturas[0].first, alturas[1].first, 1e-6);
    EXPECT_NEAR(alturas[0].second, alturas[1].second, 1e-6);
    // The beam's depth is 300 about its axis at y 0.
    if (centra == std::wstring(L"1")) {
      EXPECT_NEAR(alturas[0].first, -70, 1e-6);
    } else {
      EXPECT_NEAR(alturas[0].second, 150 - 50 + 35, 1e-6);
    }
    // The bolt callouts point at the top row of each end, at one height.
    std::vector<double> chamadas;
    for (const AcDbObjectId& id : modelSpace(AcDbMText::desc())) {
      AcDbMText* m = nullptr;
      if (acdbOpenObject(m, id, AcDb::kForRead) != Acad::eOk) continue;
      if (std::wstring(m->contents()) == L"4 paraf. %%c16") chamadas.push_back(m->location().y);
      m->close();
    }
    ASSERT_EQ(chamadas.size(), 2u);
    EXPECT_NEAR(chamadas[0], chamadas[1], 1e-6);
  }
}

TEST_F(ZavuFolhaLigacoesTest, EndPlateFaceViewOnTheBoxAndBuiltUpKinds) {
  // B 150, gap 20, wall 8: the plate is 2B + c + 30 = 350 long across the section of 2B + c.
  // The boxes have their bolt columns (2B + c)/2 = 160 apart, dimensioned in one piece; the
  // I of two channels (B + tw + c) = 178 apart, in two halves about the centre line.
  struct Caso {
    int kind, codigo;
    std::vector<double> gabarito;
  } casos[] = {
      {3, 1, {160}},    {4, 1, {160}},    {5, 1, {89, 89}},
      {6, 1, {89, 89}}, {5, 5, {89, 89}}, {6, 5, {89, 89}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.kind) + ", type " + std::to_string(c.codigo));
    kved::clearTranscript();
    ASSERT_TRUE(desenha({.kind = c.kind,
                         .gap = L"20",
                         .lip = L"15",
                         .flags = 0,
                         .ambos = {.Ls = L"50", .codigo = c.codigo}}))
        << kvwin::toUtf8(kved::transcript());
    // The section right of the elevation, at SR, and the plate behind it.
    const std::vector<AcDbObjectId> membros = modelSpace(KvObject::desc());
    ASSERT_FALSE(membros.empty());
    AcGePoint3d TL, BL, TR, BR;
    KvObject* corpo = nullptr;
    ASSERT_EQ(acdbOpenObject(corpo, membros[0], AcDb::kForRead), Acad::eOk);
    corpo->GetLimitPointsOfFaces(TL, BL, TR, BR);
    corpo->close();
    const AcGePoint3d SR(BR.x + 75 + 800, BR.y + 150, BR.z);
    double secaoMin = 0, secaoMax = 0, placaMin = 0, placaMax = 0, placaFundo = 0;
    int secoes = 0, placas = 0;
    for (const AcDbObjectId& id : membros) {
      KvObject* o = nullptr;
      if (acdbOpenObject(o, id, AcDb::kForRead) != Acad::eOk) continue;
      AcGePoint3d inicio, p1, p2, p3, p4;
      o->StartPoint(inicio);
      o->GetLimitPointsOfFaces(p1, p2, p3, p4);
      const bool chapa = o->isKindOf(KvChapa::desc());
      const KvObject::KvVistas vista = o->Vista();
      o->close();
      const double xmin = std::min({p1.x, p2.x, p3.x, p4.x});
      const double xmax = std::max({p1.x, p2.x, p3.x, p4.x});
      if (!chapa && vista == KvObject::Secao && inicio.distanceTo(SR) < 1e-6) {
        ++secoes;
        secaoMin = xmin;
        secaoMax = xmax;
      } else if (chapa && vista == KvObject::Direita && xmax > SR.x && xmin < SR.x) {
        ++placas;
        placaMin = xmin;
        placaMax = xmax;
        placaFundo = std::min({p1.y, p2.y, p3.y, p4.y});
      }
    }
    ASSERT_EQ(secoes, 1);
    ASSERT_EQ(placas, 1);
    EXPECT_NEAR(secaoMax - secaoMin, 320, 1e-6);
    EXPECT_NEAR(placaMin, secaoMin - 15, 1e-6);
    EXPECT_NEAR(placaMax, secaoMax + 15, 1e-6);
    std::vector<double> gabarito;
    for (const AcDbObjectId& id : modelSpace(AcDbAlignedDimension::desc())) {
      AcDbAlignedDimension* d = nullptr;
      if (acdbOpenObject(d, id, AcDb::kForRead) != Acad::eOk) continue;
      const AcGePoint3d linha = d->dimLinePoint();
      double v = 0;
      d->measurement(v);
      d->close();
      if (std::abs(linha.y - (placaFundo - 150)) < 1e-6 && linha.x >= placaMin - 1e-6 &&
          linha.x <= placaMax + 1e-6)
        gabarito.push_back(std::round(v * 100) / 100);
    }
    EXPECT_EQ(gabarito, c.gabarito);
  }
}

TEST_F(ZavuFolhaLigacoesTest, AtHalfScaleEveryEndBPieceAndNoteStandsAtTheScaledEnd) {
  // End A has no piece; end B's entities are those a sheet with no piece at end B lacks. Of
  // them, the section beside the elevation (right of x 5500) and the fabrication details (under
  // y -1250) stand where the sheet puts its views; everything else belongs to the elevation or
  // the view from below and must lie within 400 of the scaled end B (x 2500).
  const int codigos[] = {0, 1, 5, 2};
  auto viga = [](int codigo) {
    return VigaTeste{.f = 0.5,
                     .layout = L"1",
                     .ambos = {.Ls = L"50", .codigo = 6},
                     .fimB = {.Ls = L"50", .codigo = codigo},
                     .cantoneiraA = 220,
                     .cantoneiraB = 220};
  };
  ASSERT_TRUE(desenha(viga(6)));
  const std::multimap<std::wstring, ExtremosEntidade> semPeca = entidades();
  for (int codigo : codigos) {
    SCOPED_TRACE("type " + std::to_string(codigo) + " at end B");
    kved::clearTranscript();
    ASSERT_TRUE(desenha(viga(codigo))) << kvwin::toUtf8(kved::transcript());
    int vistas = 0, doFimB = 0;
    for (const auto& [classe, x] : entidades()) {
      const auto [de, ate] = semPeca.equal_range(classe);
      if (std::any_of(de, ate, [&](const auto& par) { return mesmosExtremos(par.second, x); }))
        continue;
      if (x.min.x > 5500 || x.max.y < -1250) {
        ++vistas;
        continue;
      }
      ++doFimB;
      EXPECT_TRUE(x.min.x > 2100 && x.max.x < 2900)
          << kvwin::toUtf8(classe) << " from " << x.min.x << ", " << x.min.y << " to " << x.max.x
          << ", " << x.max.y;
    }
    EXPECT_GT(doFimB, 0);
    if (codigo != 2) {
      EXPECT_GT(vistas, 0) << "the section and the details";
    }
  }
}

}  // namespace
