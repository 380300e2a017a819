// Holes for supported beams: rows and columns drilled in the web, their axes, dimensions and
// callouts, and the chain of positions along the bottom of the beam.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "KvObjects18/types/KvFuro.h"
#include "KvSession/KvSession.h"
#include "Zavu18/supported/KvFurosApoiadas.h"
#include "Zavu18/supported/KvVigasApoiadas.h"
#include "Zavu18/tests/ZavuCorpoTeste.h"
#include "db/AcDbDimension.h"
#include "db/AcDbLeader.h"
#include "db/AcDbLine.h"
#include "ed/Transcript.h"

namespace {

struct Apoiada {
  const wchar_t* bolts = L"6";
  int conexao = 3;  // clip angles
  int kind = 1;
  int orientacao = 0;
  const wchar_t* altura = L"300";
  const wchar_t* passo = L"72.5";
};

// A supported beam 300 x 150, web 6.3, top at the beam's top, axis at 2000, bolts of 16,
// edge 40, pitch 72.5.
void registro(ZavuListaTeste& l, const Apoiada& a) {
  l.abre().textos({a.altura, L"150", L"0", L"6.3", L"0", L"2000", a.bolts, L"16", L"40", a.passo});
  l.real(16).textos({L"0", L"0"}).inteiro(a.conexao).textos({L"0", L"0", L"0"});
  l.inteiro(a.kind).inteiro(a.orientacao).fecha();
}

// Beam data: modulus 7, gauges 60 and 70 for 16 and 20, clearance 2, setback 10, rows on the
// supported beam's depth, the kind.
void dados(ZavuListaTeste& l, int kind) {
  l.inteiro(7).real(0).real(0).abre().real(16).real(20).fecha().inteiro(0);
  l.abre().inteiro(60).inteiro(70).fecha().inteiro(2).real(10).texto(L"1").inteiro(50);
  l.inteiro(1).vazia().real(0).texto(L"0").real(0);
  for (int i = 15; i < 26; ++i) l.texto(L"0");
  l.inteiro(kind);
}

// The profile: level 0 at the top, flange 200 (150 for the channel), web 8, one record.
void perfil(ZavuListaTeste& l, const Apoiada& a, int rot, const wchar_t* B = L"200") {
  l.textos({L"", L"0", L"400", B, L"12.5", L"8", L"0", L"0", L"0", L"0", L"1"}).abre();
  registro(l, a);
  l.fecha();
  for (int i = 12; i < 22; ++i) l.texto(L"0");
  l.inteiro(rot);
}

void extremo(ZavuListaTeste& l) {
  for (int i = 0; i < 12; ++i) l.texto(L"0");
  l.inteiro(0);  // cleat angles: the setback at both ends
}

struct Resultado {
  std::vector<AcGeVector3d> furos;
  size_t linhas = 0, leaders = 0;
  std::vector<double> medidas;  // of the dimensions, in order
};

class ZavuApoiadasTest : public kvtest::Session {
 protected:
  ZavuApoiadasTest() : Session({L"KvObjects18"}) {}

  Resultado desenha(const Apoiada& a, int kind = 1, int rot = 0) {
    const size_t linhas = modelSpace(AcDbLine::desc()).size();
    const size_t leaders = modelSpace(AcDbLeader::desc()).size();
    const size_t dims = modelSpace(AcDbAlignedDimension::desc()).size();
    ZavuListaTeste E, G, F;
    extremo(E);
    dados(G, kind);
    perfil(F, a, rot, kind == 1 ? L"200" : L"150");
    const CorpoTeste corpo =
        kind == 1 ? CorpoTeste::soldado(AcGePoint3d(0, 0, 0), 400, 200, 12.5, 8, 6000, false)
                  : CorpoTeste::canal(AcGePoint3d(0, 0, 0), 400, 150, 8, 6000,
                                      rot == 180 ? std::acos(-1.0) : 0, false);
    KvObject* body = nullptr;
    EXPECT_EQ(acdbOpenObject(body, corpo.body, AcDb::kForWrite), Acad::eOk);
    DrawSupportedBeams(E.lista(), body, G.lista(), F.lista());
    Resultado r;
    KvFuro furos;
    body->Furos(furos, 0);
    for (int i = 0; i < furos.Qtd(); ++i) r.furos.push_back(furos.getIni(i));
    body->close();
    r.linhas = modelSpace(AcDbLine::desc()).size() - linhas;
    r.leaders = modelSpace(AcDbLeader::desc()).size() - leaders;
    const std::vector<AcDbObjectId> todas = modelSpace(AcDbAlignedDimension::desc());
    for (size_t i = dims; i < todas.size(); ++i) {
      const AcDbObjectId& id = todas[i];
      AcDbAlignedDimension* d = nullptr;
      if (acdbOpenObject(d, id, AcDb::kForRead) != Acad::eOk) continue;
      r.medidas.push_back(d->xLine1Point().distanceTo(d->xLine2Point()));
      d->close();
    }
    return r;
  }
};

TEST_F(ZavuApoiadasTest, ClipAnglesOnAnIGiveThreeRowsInTwoColumns) {
  kved::clearTranscript();
  const Resultado r = desenha({});
  ASSERT_EQ(r.furos.size(), 6u);
  // The gauge 60 from each face of the web; rows from 200 - 37.5 - 40 down by 72.5.
  EXPECT_NEAR(r.furos[0].z, 2000 - 60 - 3.15, 1e-9);
  EXPECT_NEAR(r.furos[1].z, 2000 + 60 + 3.15, 1e-9);
  EXPECT_EQ(r.linhas, 3u) << "two columns and the supported beam's axis";
  EXPECT_EQ(r.leaders, 2u) << "the callout and the leader joining the columns";
  // Horizontal: both columns, each half; vertical: to the first row, then two pitches; then
  // the positions from the setback to the axis and on to the other end's setback.
  ASSERT_EQ(r.medidas.size(), 8u);
  const double entre = 2 * (60 + 3.15);
  EXPECT_NEAR(r.medidas[0], entre, 1e-9);
  EXPECT_NEAR(r.medidas[1], entre / 2, 1e-9);
  EXPECT_NEAR(r.medidas[3], 77.5, 1e-9);
  EXPECT_NEAR(r.medidas[4], 72.5, 1e-9) << "the chain steps by the real pitch";
  EXPECT_NEAR(r.medidas[5], 72.5, 1e-9);
  EXPECT_NEAR(r.medidas[6], 2010, 1e-9);
  EXPECT_NEAR(r.medidas[7], 4010, 1e-9);
  EXPECT_EQ(kved::transcript(), L"");
}

TEST_F(ZavuApoiadasTest, AChannelHasOneColumnOnItsSideAndNoJoiningLeader) {
  for (int orientacao : {0, 180}) {
    SCOPED_TRACE(orientacao);
    // Six rows of 60 on an angle of 380, centred on a supported depth of 400.
    const Resultado r =
        desenha({.kind = 2, .orientacao = orientacao, .altura = L"400", .passo = L"60"});
    ASSERT_EQ(r.furos.size(), 6u);
    for (const AcGeVector3d& f : r.furos) EXPECT_NEAR(f.z, r.furos[0].z, 1e-9);
    EXPECT_EQ(r.furos[0].z > 2000, orientacao == 0);
    EXPECT_EQ(r.linhas, 2u);
    EXPECT_EQ(r.leaders, 1u);
    EXPECT_EQ(r.medidas.size(), 1u + 6u + 2u);
  }
}

TEST_F(ZavuApoiadasTest, UnknownKindIsToldOnceAndDrilledAsAWeldedI) {
  kved::clearTranscript();
  const Resultado r = desenha({.kind = 12});
  EXPECT_EQ(r.furos.size(), 6u);
  const std::wstring t = kved::transcript();
  EXPECT_NE(t.find(L"Viga apoiada desconhecida: 12, usando valor padrão para alma."),
            std::wstring::npos);
  EXPECT_EQ(t.find(L"desconhecida"), t.rfind(L"desconhecida"));
}

TEST_F(ZavuApoiadasTest, AnEndPlateOfOneBoltDrillsAndAnnotatesNothing) {
  Resultado r = desenha({.bolts = L"1", .conexao = 1});
  EXPECT_EQ(r.furos.size(), 0u);
  EXPECT_EQ(r.linhas, 0u);
  EXPECT_EQ(r.leaders, 0u);
  EXPECT_EQ(r.medidas.size(), 2u) << "the positions only";
}

TEST_F(ZavuApoiadasTest, AnEndPlateHasTwoColumnsAQuarterOfTheFlangeOut) {
  const Resultado r = desenha({.bolts = L"4", .conexao = 1});
  ASSERT_EQ(r.furos.size(), 4u);
  EXPECT_NEAR(r.furos[0].z, 2000 - 37.5, 1e-9);
  EXPECT_NEAR(r.furos[1].z, 2000 + 37.5, 1e-9);
  EXPECT_NEAR(r.furos[0].y - r.furos[2].y, 72.5, 1e-9);
}

TEST_F(ZavuApoiadasTest, ATurnedChannelBeamDrillsUpwards) {
  const Resultado r = desenha({}, 2, 180);
  ASSERT_EQ(r.furos.size(), 6u);
  EXPECT_NEAR(r.furos[2].y - r.furos[0].y, 72.5, 1e-9) << "rows go up from the lower flange";
  // Drawn mirrored back: the chain starts 77.5 below the top, as on the I beam.
  ASSERT_EQ(r.medidas.size(), 8u);
  EXPECT_NEAR(r.medidas[3], 77.5, 1e-9);
}

}  // namespace
