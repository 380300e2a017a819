// The plan and the front view of the base: what they add to the drawing for the arrangements
// that matter, the holes on the real plates, the labels measured with the text's own extents,
// the view drawn at a picked column and the record a generation leaves behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BaseColFixture.h"
#include "KvObjects18/members/KvChapa.h"
#include "KvObjects18/members/KvISoldado.h"
#include "KvObjects18/object/KvObject.h"
#include "KvObjects18/rolled/KvTubo.h"
#include "db/AcDbDimension.h"
#include "db/AcDbLeader.h"
#include "db/AcDbLine.h"
#include "db/AcDbMText.h"
#include "db/AcDbSymbolTable.h"

namespace basecolviewstest {

using basecoltest::BaseColTest;
constexpr double kPi = 3.14159265358979323846;

struct Linha {
  std::wstring camada;
  AcGePoint3d de, ate;
};
struct Cota {
  AcGePoint3d p1, p2, linha;
  double medida;
};
struct Texto {
  std::wstring conteudo, camada;
  AcGePoint3d local;
  int fixacao;
  double altura, w, h;
  AcDbObjectId estilo;
};
struct Membro {
  std::wstring classe, camada;
  int vista;
  AcGePoint3d inicio;
  int numFuros;
  std::vector<AcGePoint3d> furos;  // those on the face the view shows
};

// Everything the views added, by kind.
struct Desenho {
  std::vector<Linha> linhas;
  std::vector<Cota> cotas;
  std::vector<Texto> textos;
  std::vector<std::vector<AcGePoint3d>> chamadas;
  std::vector<Membro> membros;
  std::vector<std::wstring> camadasSemNome;  // layers of dimensions and leaders

  std::vector<Membro> deClasse(const wchar_t* classe) const {
    std::vector<Membro> r;
    for (const Membro& m : membros)
      if (m.classe == classe) r.push_back(m);
    return r;
  }
  std::vector<Linha> naCamada(const wchar_t* camada) const {
    std::vector<Linha> r;
    for (const Linha& l : linhas)
      if (l.camada == camada) r.push_back(l);
    return r;
  }
};

bool perto(const AcGePoint3d& a, double x, double y) {
  return std::fabs(a.x - x) < 1e-6 && std::fabs(a.y - y) < 1e-6;
}
bool temLinha(const std::vector<Linha>& ls, double x1, double y1, double x2, double y2) {
  for (const Linha& l : ls)
    if ((perto(l.de, x1, y1) && perto(l.ate, x2, y2)) ||
        (perto(l.de, x2, y2) && perto(l.ate, x1, y1)))
      return true;
  return false;
}
// The recorded lists: one line per entity the view added, in the order it added them, with
// its points rounded to 1e-6 so that the last bits of the trigonometry do not show.
std::string num(double v) {
  char b[48];
  std::snprintf(b, sizeof b, "%.6f", std::round(v * 1e6) / 1e6);
  std::string s = b;
  return s == "-0.000000" ? "0.000000" : s;
}
std::string pt(const AcGePoint3d& p) {
  return "(" + num(p.x) + "," + num(p.y) + "," + num(p.z) + ")";
}
std::string nomeRegistro(const AcDbObjectId& id) {
  if (id.isNull()) return "-";
  AcDbSymbolTableRecord* r = nullptr;
  if (acdbOpenObject(r, id, AcDb::kForRead) != Acad::eOk) return "?";
  AcString nome;
  r->getName(nome);
  r->close();
  return kvwin::toUtf8(nome.kwszPtr());
}

std::vector<std::string> listaEntidades(const std::vector<AcDbObjectId>& ids) {
  std::vector<std::string> r;
  for (const AcDbObjectId& id : ids) {
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) continue;
    std::string l = kvwin::toUtf8(e->isA()->name()) + " " + kvwin::toUtf8(e->layer().kwszPtr());
    std::vector<std::string> arestas;
    if (auto* li = AcDbLine::cast(e)) {
      l += " " + pt(li->startPoint()) + " " + pt(li->endPoint());
    } else if (auto* c = AcDbAlignedDimension::cast(e)) {
      double m = 0;
      c->measurement(m);
      l += " " + pt(c->xLine1Point()) + " " + pt(c->xLine2Point()) + " " + pt(c->dimLinePoint()) +
           " measure " + num(m) + " style " + nomeRegistro(c->dimensionStyle());
    } else if (auto* t = AcDbMText::cast(e)) {
      AcString conteudo;
      t->contents(conteudo);
      l += " \"" + kvwin::toUtf8(conteudo.kwszPtr()) + "\" " + pt(t->location()) + " attach " +
           std::to_string(static_cast<int>(t->attachment())) + " height " + num(t->textHeight()) +
           " style " + nomeRegistro(t->textStyle());
    } else if (auto* ch = AcDbLeader::cast(e)) {
      for (int i = 0; i < ch->numVertices(); ++i) l += " " + pt(ch->vertexAt(i));
      l += " style " + nomeRegistro(ch->dimensionStyle());
    } else if (auto* k = KvObject::cast(e)) {
      KvObject::KvVistas vista;
      k->Vista(vista, 0);
      double comprimento = 0;
      k->Comprimento(comprimento);
      l += " view " + std::to_string(static_cast<int>(vista)) + " " + pt(k->startPoint()) + " " +
           pt(k->endPoint()) + " length " + num(comprimento) + " angles " + num(k->angleSecao()) +
           "," + num(k->angleVista()) + " holes " + std::to_string(k->numFuros());
      // Each hole's axis as the member holds it, and where it meets the face the view shows.
      KvFuro furos;
      k->Furos(furos, 0);
      for (int i = 0; i < furos.Qtd(); ++i) {
        const AcGeVector3d &a = furos.getIni(i), &b = furos.getFim(i);
        l += " | " + pt(AcGePoint3d(a.x, a.y, a.z)) + "-" + pt(AcGePoint3d(b.x, b.y, b.z)) + " d" +
             num(furos.getDiametro(i));
        AcGePoint3d p;
        double diam = 0, str = 0, ang = 0;
        if (k->wcsCoordFuro(i, p, diam, str, ang, 0) == Acad::eOk) l += " at " + pt(p);
      }
      // The outline the view shows, which carries the cuts and chamfers.
      for (int i = 0; i < k->GetNumVertex(); ++i) {
        KvVector v;
        if (!k->GetVector(i, v)) continue;
        arestas.push_back("  edge " + std::to_string(static_cast<int>(v.type())) + " " +
                          pt(v.startPoint()) + " " + pt(v.midPoint()) + " " + pt(v.endPoint()));
      }
    }
    e->close();
    r.push_back(l);
    r.insert(r.end(), arestas.begin(), arestas.end());
  }
  return r;
}

// Compares with tests/golden/<name>.txt; KV_UPDATE_GOLDEN=1 writes it instead.
void confereGravado(const std::string& nome, const std::vector<std::string>& linhas) {
  namespace fs = std::filesystem;
  const fs::path arquivo = fs::path(KV_TEST_SOURCE_DIR) / "tests" / "golden" / (nome + ".txt");
  const char* atualiza = std::getenv("KV_UPDATE_GOLDEN");
  if (atualiza && std::string(atualiza) == "1") {
    fs::create_directories(arquivo.parent_path());
    std::ofstream out(arquivo, std::ios::binary);
    for (const std::string& l : linhas) out << l << "\n";
    return;
  }
  std::ifstream in(arquivo, std::ios::binary);
  ASSERT_TRUE(in) << "no recorded list " << arquivo;
  std::vector<std::string> esperado;
  for (std::string l; std::getline(in, l);) esperado.push_back(l);
  for (std::size_t i = 0; i < std::min(linhas.size(), esperado.size()); ++i)
    ASSERT_EQ(linhas[i], esperado[i]) << nome << " line " << i + 1;
  ASSERT_EQ(linhas.size(), esperado.size()) << nome;
}

class BaseColViews : public BaseColTest {
 protected:
  void SetUp() override {
    BaseColTest::SetUp();
    baseColDefineRaiz();
    ASSERT_TRUE(criaCfgPadrao());
    for (const ACHAR* camada :
         {L"FAB-CHAPA", L"CHU-PILAR", L"PERFIL", L"L-HIDDEN", L"EIXO", L"REGUA80"})
      addLayer(camada);
  }

  // A welded I of 300 x 150 x 8 x 6.3, three 16 mm bolts at 120 (holes of 18), plates A 25,
  // B 150 x 10, no C, Af 48, Af1 50, Af2 50, arrangement 0.
  static VALORES soldado() {
    VALORES v = {};
    v.tipo_perfil = 2, v.base_h = 300, v.base_b = 150, v.base_tf = 8, v.base_tw = 6.3;
    v.base_af = 48, v.diam_furo = 18, v.num_pernas = 3, v.esp_pernas = 120;
    v.ch_base_esp = 25, v.ch_b_altura = 150, v.ch_b_esp = 10, v.afasta_1 = 50, v.afasta_2 = 50;
    v.ch_base_continua = 1;
    return v;
  }
  static VALORES redondo(int tipo, int disposicao) {
    VALORES v = soldado();
    v.tipo_perfil = tipo, v.base_d = 200, v.base_tf = 8, v.disposicao = disposicao;
    v.esp_pernas = 100, v.ch_b_altura = 0, v.ch_b_esp = 0;
    v.ch_c_altura = 150, v.esp_chapa_c = 10;
    return v;
  }

  Desenho desenho() const {
    Desenho d;
    for (const AcDbObjectId& id : modelSpace()) {
      AcDbEntity* e = nullptr;
      if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) continue;
      const std::wstring camada = e->layer().kwszPtr();
      if (auto* l = AcDbLine::cast(e)) {
        d.linhas.push_back({camada, l->startPoint(), l->endPoint()});
      } else if (auto* c = AcDbAlignedDimension::cast(e)) {
        double m = 0;
        c->measurement(m);
        d.cotas.push_back({c->xLine1Point(), c->xLine2Point(), c->dimLinePoint(), m});
        d.camadasSemNome.push_back(camada);
      } else if (auto* t = AcDbMText::cast(e)) {
        AcString conteudo;
        t->contents(conteudo);
        d.textos.push_back({conteudo.kwszPtr(), camada, t->location(),
                            static_cast<int>(t->attachment()), t->textHeight(), t->actualWidth(),
                            t->actualHeight(), t->textStyle()});
      } else if (auto* ch = AcDbLeader::cast(e)) {
        std::vector<AcGePoint3d> vs;
        for (int i = 0; i < ch->numVertices(); ++i) vs.push_back(ch->vertexAt(i));
        d.chamadas.push_back(vs);
        d.camadasSemNome.push_back(camada);
      } else if (auto* k = KvObject::cast(e)) {
        Membro m{e->isA()->name(), camada, 0, AcGePoint3d(), k->numFuros(), {}};
        k->StartPoint(m.inicio);
        KvObject::KvVistas vista;
        k->Vista(vista, 0);
        m.vista = vista;
        for (int i = 0; i < k->numFuros(); ++i) {
          AcGePoint3d p;
          double diam = 0, str = 0, ang = 0;
          if (k->wcsCoordFuro(i, p, diam, str, ang, 0) == Acad::eOk) m.furos.push_back(p);
        }
        d.membros.push_back(m);
      }
      e->close();
    }
    return d;
  }
  static std::vector<AcGePoint3d> furos(const std::vector<Membro>& ms) {
    std::vector<AcGePoint3d> r;
    for (const Membro& m : ms) r.insert(r.end(), m.furos.begin(), m.furos.end());
    return r;
  }
  static int furosEm(const std::vector<AcGePoint3d>& fs, double x, double y) {
    return static_cast<int>(
        std::count_if(fs.begin(), fs.end(), [&](const AcGePoint3d& p) { return perto(p, x, y); }));
  }
};

// Plan of a welded I, m = 3, n = 5: rows 0, 1, 3, 4 drilled at each end, the middle row without
// its axis line, its gap spanned by one dimension.
TEST_F(BaseColViews, PlanOfAWeldedIWithTheBoltsInside) {
  VALORES& v = dadosBase = soldado();
  v.disposicao = 3, v.num_pernas = 5, v.esp_pernas = 60;
  const double r = 15, L = 2 * r + 300, W = 100 + 4 * 60, zIn = r + 48 + 8;
  desenhaPlantaBase(AcGePoint3d(1000, 2000, 0), AcDbObjectId(), AcDbObjectId(), 1);
  const Desenho d = desenho();

  const std::vector<Membro> chapas = d.deClasse(L"KvChapa");
  ASSERT_EQ(chapas.size(), 3u) << "A and two long B";
  const std::vector<AcGePoint3d> fs = furos(chapas);
  EXPECT_EQ(fs.size(), 8u);
  for (int i : {0, 1, 3, 4}) {
    EXPECT_EQ(furosEm(fs, 1000 + zIn, 2050 + i * 60), 1) << i;
    EXPECT_EQ(furosEm(fs, 1000 + L - zIn, 2050 + i * 60), 1) << i;
  }
  ASSERT_EQ(d.deClasse(L"KvISoldado").size(), 1u);
  EXPECT_EQ(d.deClasse(L"KvISoldado")[0].camada, L"PERFIL");

  const std::vector<Linha> eixos = d.naCamada(L"EIXO");
  EXPECT_EQ(eixos.size(), 4u + 2u);
  EXPECT_FALSE(temLinha(eixos, 1000 + zIn, 2170, 1000 + L - zIn, 2170)) << "middle row";
  EXPECT_TRUE(temLinha(eixos, 1000 + zIn, 2230, 1000 + L - zIn, 2230));
  EXPECT_TRUE(temLinha(eixos, 1000 + zIn, 2050, 1000 + zIn, 2000 + W - 50));

  std::vector<double> medidas;
  for (const Cota& c : d.cotas) medidas.push_back(c.medida);
  ASSERT_EQ(medidas.size(), 4u);
  EXPECT_NEAR(medidas[0], 60, 1e-6);
  EXPECT_NEAR(medidas[1], 120, 1e-6);
  EXPECT_NEAR(medidas[2], 60, 1e-6);
  EXPECT_NEAR(medidas[3], L - 2 * zIn, 1e-6);
  for (const std::wstring& c : d.camadasSemNome) EXPECT_EQ(c, L"0") << "no layer set";
}

// m = 1, n = 1: the left end has no hole, the right end one; only the overall dimension.
TEST_F(BaseColViews, PlanWithOneBoltInsideAtTheLeft) {
  VALORES& v = dadosBase = soldado();
  v.disposicao = 1, v.num_pernas = 1;
  const double r = 15, L = r + 300 + 48 + 50, W = 100;
  desenhaPlantaBase(AcGePoint3d(0, 0, 0), AcDbObjectId(), AcDbObjectId(), 1);
  const Desenho d = desenho();
  const std::vector<AcGePoint3d> fs = furos(d.deClasse(L"KvChapa"));
  ASSERT_EQ(fs.size(), 1u);
  EXPECT_TRUE(perto(fs[0], L - 50, 50));
  EXPECT_TRUE(temLinha(d.naCamada(L"EIXO"), r + 48 + 8, W / 2, L - 50, W / 2));
  ASSERT_EQ(d.cotas.size(), 1u);
  EXPECT_NEAR(d.cotas[0].medida, L - 50 - (r + 48 + 8), 1e-6);
}

// A round bar on a square plate: 4n holes, four diagonal plates C, axes both ways and the
// bolt square, the label from the middle of the right edge.
TEST_F(BaseColViews, PlanOfARoundBarOnASquarePlate) {
  dadosBase = redondo(6, 0);
  const double W = 2 * (48 + 50) + 200, Vl = (W - 200) / 2;
  desenhaPlantaBase(AcGePoint3d(0, 0, 0), AcDbObjectId(), AcDbObjectId(), 1);
  const Desenho d = desenho();
  const std::vector<Membro> chapas = d.deClasse(L"KvChapa");
  ASSERT_EQ(chapas.size(), 1u + 4u);
  const std::vector<AcGePoint3d> fs = furos(chapas);
  EXPECT_EQ(fs.size(), 12u);
  for (int j = 0; j < 3; ++j) {
    EXPECT_EQ(furosEm(fs, 50, Vl + j * 100), 1) << j;
    EXPECT_EQ(furosEm(fs, W - 50, Vl + j * 100), 1) << j;
    EXPECT_EQ(furosEm(fs, Vl + j * 100, 50), 1) << j;
    EXPECT_EQ(furosEm(fs, Vl + j * 100, W - 50), 1) << j;
  }
  int secoes = 0;
  for (const Membro& m : chapas) secoes += m.vista == KvObject::Secao;
  EXPECT_EQ(secoes, 4) << "the diagonal plates C";
  EXPECT_EQ(d.naCamada(L"EIXO").size(), 6u + 4u);
  EXPECT_EQ(d.deClasse(L"KvBarraRedonda").size(), 1u);
  EXPECT_EQ(d.cotas.size(), 4u);
  ASSERT_EQ(d.chamadas.size(), 1u);
  EXPECT_TRUE(perto(d.chamadas[0][0], W, W / 2));
}

// A split base plate of channels: end pieces with their own holes, plates B split at the same
// lines; in front "CH-A" at l1 - 20 and no bottom-edge lines when l1 >= g2.
TEST_F(BaseColViews, SplitPlateOfChannels) {
  VALORES& v = dadosBase = soldado();
  v.tipo_perfil = 1, v.base_h = 200, v.base_b = 75, v.base_tf = 3, v.base_d = 200;
  v.ch_base_continua = 0, v.ch_base_l1 = 180;
  const double L = 200 + 2 * 48 + 2 * 50;
  desenhaPlantaBase(AcGePoint3d(0, 0, 0), AcDbObjectId(), AcDbObjectId(), 1);
  Desenho d = desenho();
  EXPECT_EQ(d.deClasse(L"KvUDobrado").size(), 2u);
  const std::vector<Membro> chapas = d.deClasse(L"KvChapa");
  ASSERT_EQ(chapas.size(), 2u + 4u) << "two pieces of A, four of B";
  const std::vector<AcGePoint3d> fs = furos(chapas);
  EXPECT_EQ(fs.size(), 6u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(furosEm(fs, 50, 50 + i * 120), 1);
    EXPECT_EQ(furosEm(fs, L - 50, 50 + i * 120), 1);
  }

  desenhaVistaFrontal(AcGePoint3d(0, 1000, 0), AcDbObjectId(), AcDbObjectId(), 1, 0);
  d = desenho();
  // g2 = (L - D)/2 + b = 173 <= l1: no bottom-edge lines, only the stub.
  for (const Linha& l : d.naCamada(L"PERFIL")) EXPECT_NE(l.de.y, l.ate.y) << "a horizontal line";
  const auto chA = std::find_if(d.textos.begin(), d.textos.end(), [](const Texto& t) {
    return t.conteudo == L"CH-A" && t.local.y > 500;
  });
  ASSERT_NE(chA, d.textos.end());
  EXPECT_NEAR(chA->local.x, 180 - 20 + 8, 1e-6);
}

// q = 3 with m = 1: no long plates B; one central and two lateral stiffeners at the right end.
TEST_F(BaseColViews, SmallStiffenersOnlyWhereTheBoltsAreOutside) {
  VALORES& v = dadosBase = soldado();
  v.npeq = 3, v.disposicao = 1;
  desenhaPlantaBase(AcGePoint3d(0, 0, 0), AcDbObjectId(), AcDbObjectId(), 1);
  const std::vector<Membro> chapas = desenho().deClasse(L"KvChapa");
  ASSERT_EQ(chapas.size(), 1u + 3u);
  int secoes = 0;
  for (const Membro& m : chapas) secoes += m.vista == KvObject::Secao;
  EXPECT_EQ(secoes, 3);
}

// A tube with no plates B or C: the ring in plan; in front a stub 400 high with hidden inner
// walls, and only plate A among the plates.
TEST_F(BaseColViews, TubeWithoutStiffeners) {
  VALORES& v = dadosBase = redondo(7, 1);
  v.ch_c_altura = v.esp_chapa_c = 0;
  desenhaPlantaBase(AcGePoint3d(0, 0, 0), AcDbObjectId(), AcDbObjectId(), 1);
  desenhaVistaFrontal(AcGePoint3d(0, 1000, 0), AcDbObjectId(), AcDbObjectId(), 1, 0);
  const Desenho d = desenho();
  ASSERT_EQ(d.deClasse(L"KvTubo").size(), 1u);
  EXPECT_EQ(d.deClasse(L"KvChapa").size(), 2u) << "plate A in each view";
  const std::vector<Linha> ocultas = d.naCamada(L"L-HIDDEN");
  ASSERT_EQ(ocultas.size(), 2u);
  EXPECT_NEAR(ocultas[0].ate.y - ocultas[0].de.y, 400, 1e-6);
  EXPECT_EQ(d.naCamada(L"PERFIL").size(), 2u);
  int labels = 0;
  for (const Texto& t : d.textos) labels += t.conteudo != L"CH-A";
  EXPECT_EQ(labels, 0);
}

// Front of an I with m = 1, n = 5: row 2 has four holes (the web), row 1 five.
TEST_F(BaseColViews, FrontLeavesOutTheBoltUnderTheWeb) {
  for (int tipo : {2, 5}) {
    SCOPED_TRACE(tipo);
    VALORES& v = dadosBase = soldado();
    v.tipo_perfil = tipo, v.disposicao = 1, v.num_pernas = 5, v.esp_pernas = 60;
    desenhaVistaFrontal(AcGePoint3d(0, 0, 0), AcDbObjectId(), AcDbObjectId(), 1, 0);
    const Desenho d = desenho();
    const std::vector<Membro> chapas = d.deClasse(L"KvChapa");
    ASSERT_FALSE(chapas.empty());
    int total = 0;
    for (const Membro& m : chapas) total += m.numFuros;
    EXPECT_EQ(total, 9);
    for (const AcDbObjectId& id : modelSpace()) {
      AcDbEntity* e = nullptr;
      if (acdbOpenObject(e, id, AcDb::kForWrite) == Acad::eOk) {
        e->erase();
        e->close();
      }
    }
  }
}

// The labels: height 2σ, leader tip, elbow and end, text 8σ from the tip at the elbow's height
// plus h/3, attachment 7 going right and 9 going left.
TEST_F(BaseColViews, LabelsSitOnTheirLeaders) {
  VALORES& v = dadosBase = soldado();
  v.disposicao = 2;
  const double s = 2, e = 10, r = 15, EL = 48 + 50, L = r + 300 + EL;
  desenhaVistaFrontal(AcGePoint3d(0, 0, 0), AcDbObjectId(), AcDbObjectId(), s, 0);
  const Desenho d = desenho();
  ASSERT_EQ(d.textos.size(), 2u);
  ASSERT_EQ(d.chamadas.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    const Texto& t = d.textos[i];
    const std::vector<AcGePoint3d>& c = d.chamadas[i];
    SCOPED_TRACE(kvwin::toUtf8(t.conteudo));
    EXPECT_EQ(t.camada, L"REGUA80");
    EXPECT_DOUBLE_EQ(t.altura, 2 * s);
    EXPECT_GT(t.w, 0);
    ASSERT_EQ(c.size(), 3u);
    const int dx = t.conteudo == L"CH-A" ? 1 : -1;
    const int dy = t.conteudo == L"CH-A" ? -1 : 1;
    const AcGePoint3d tip = c[0];
    EXPECT_TRUE(perto(c[1], tip.x + dx * 7 * s, tip.y + dy * 7 * s));
    EXPECT_TRUE(perto(c[2], tip.x + dx * (8 * s + t.w), tip.y + dy * 7 * s));
    EXPECT_TRUE(perto(t.local, tip.x + dx * 8 * s, tip.y + dy * 7 * s + t.h / 3));
    EXPECT_EQ(t.fixacao, dx > 0 ? 7 : 9);
    EXPECT_EQ(t.estilo, db->textstyle()) << "no REGUA100: the current style";
  }
  EXPECT_TRUE(perto(d.chamadas[0][0], L / 3, -12.5));
  EXPECT_TRUE(perto(d.chamadas[1][0], (EL - e) * 2 / 3, 12.5 + e + (150 - e) * 2 / 3));
}

// Plates B that cannot reach a round column are not drawn, in either view.
TEST_F(BaseColViews, RoundPlatesBBeyondTheColumnAreLeftOut) {
  VALORES& v = dadosBase = redondo(7, 1);
  v.base_d = 80, v.esp_pernas = 120, v.ch_b_altura = 100, v.ch_b_esp = 10;
  desenhaPlantaBase(AcGePoint3d(0, 0, 0), AcDbObjectId(), AcDbObjectId(), 1);
  desenhaVistaFrontal(AcGePoint3d(0, 1000, 0), AcDbObjectId(), AcDbObjectId(), 1, 0);
  const Desenho d = desenho();
  EXPECT_EQ(d.deClasse(L"KvChapa").size(), 2u + 2u + 1u) << "A and C in plan, A and C in front";
  for (const Texto& t : d.textos) EXPECT_NE(t.conteudo, L"CH-B");
  // Two rows of bolts, one at each end of the plan's plate.
  const double L = 2 * (48 + 50) + 80, V = (100 + 2 * 120 - 2 * 120) / 2;
  const std::vector<AcGePoint3d> fs = furos(d.deClasse(L"KvChapa"));
  for (int j = 0; j < 3; ++j) {
    EXPECT_EQ(furosEm(fs, 50, V + j * 120), 1) << j;
    EXPECT_EQ(furosEm(fs, L - 50, V + j * 120), 1) << j;
  }
}

// At a picked column: an I seen at π/2 in view 1 gets the plates of the front view on the
// column's layer; at π/4 nothing; a round bar on a square plate whatever the angle.
TEST_F(BaseColViews, TheFrontViewAtThePickedColumn) {
  instalaVistas(baseColDrawers());
  baseColDrawers().planta = nullptr;
  struct Caso {
    const char* nome;
    VALORES v;
    double angulo;
    bool desenha;
  } casos[] = {{"I at pi/2", soldado(), kPi / 2, true},
               {"I at pi/4", soldado(), kPi / 4, false},
               {"bar at pi/4", redondo(6, 0), kPi / 4, true}};
  for (Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    c.v.pilar_sel = 1;
    dadosBase = c.v;
    script({});  // the origin prompt is cancelled
    EXPECT_NE(geraDetalhe(AcGePoint3d(500, 500, 0), c.angulo, 1), 0);
    const Desenho d = desenho();
    EXPECT_EQ(!d.membros.empty(), c.desenha);
    for (const Membro& m : d.membros) EXPECT_EQ(m.camada, L"CHU-PILAR");
    EXPECT_TRUE(d.linhas.empty() && d.textos.empty() && d.chamadas.empty());
    if (c.desenha && c.v.tipo_perfil == 2) {
      // Plate A's underside at the column's base point less t_A, from x - H/2 - Af - Af2.
      const Membro& a = d.membros.back();
      EXPECT_EQ(a.numFuros, 6);
      EXPECT_TRUE(perto(a.inicio, 500 - 150 - 98, 500 - 12.5));
    }
    for (const AcDbObjectId& id : modelSpace()) {
      AcDbEntity* e = nullptr;
      if (acdbOpenObject(e, id, AcDb::kForWrite) == Acad::eOk) {
        e->erase();
        e->close();
      }
    }
  }
}

// A generation with small stiffeners and the bolts inside at both ends drops the plates B
// from what it draws, not from the user's record.
TEST_F(BaseColViews, TheGenerationKeepsTheUsersPlatesB) {
  instalaVistas(baseColDrawers());
  VALORES& v = dadosBase = soldado();
  v.npeq = 1, v.disposicao = 3;
  script({L"0,0"});
  EXPECT_EQ(geraDetalhe(AcGePoint3d(0, 0, 0), 0, 1), 0);
  EXPECT_DOUBLE_EQ(dadosBase.ch_b_altura, 150);
  EXPECT_DOUBLE_EQ(dadosBase.ch_b_esp, 10);
  EXPECT_EQ(&dadosDesenho(), &dadosBase) << "the copy lives only during the run";
  for (const Membro& m : desenho().deClasse(L"KvChapa")) EXPECT_TRUE(m.vista != KvObject::Secao);
}

// The recorded entity lists of both views over the arrangements above: each case draws the plan,
// then the front view, and compares what each added with its recorded copy.
TEST_F(BaseColViews, TheViewsMatchTheirRecordedLists) {
  struct Caso {
    const char* nome;
    VALORES v;
  };
  std::vector<Caso> casos;
  auto soldadoCom = [](int tipo, int m, int n, double s) {
    VALORES v = soldado();
    v.tipo_perfil = tipo, v.disposicao = m, v.num_pernas = n, v.esp_pernas = s;
    return v;
  };
  casos.push_back({"i_m3_n5", soldadoCom(2, 3, 5, 60)});
  casos.push_back({"i_m1_n1", soldadoCom(2, 1, 1, 120)});
  casos.push_back({"barra_m0", redondo(6, 0)});
  VALORES u = soldado();
  u.tipo_perfil = 1, u.base_h = 200, u.base_b = 75, u.base_tf = 3, u.base_d = 200;
  u.ch_base_continua = 0, u.ch_base_l1 = 180;
  casos.push_back({"u_cont0", u});
  VALORES q = soldadoCom(2, 1, 3, 120);
  q.npeq = 3;
  casos.push_back({"i_q3_m1", q});
  casos.push_back({"tubo_m1", redondo(7, 1)});
  casos.push_back({"i_m1_n5", soldadoCom(2, 1, 5, 60)});
  casos.push_back({"il_m1_n5", soldadoCom(5, 1, 5, 60)});
  VALORES semBC = soldado();
  semBC.ch_b_altura = semBC.ch_b_esp = 0;
  casos.push_back({"i_sem_b_c", semBC});

  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    for (int vista = 0; vista < 2; ++vista) {
      dadosBase = c.v;
      const std::vector<AcDbObjectId> antes = modelSpace();
      if (vista == 0)
        desenhaPlantaBase(AcGePoint3d(0, 0, 0), AcDbObjectId(), AcDbObjectId(), 1);
      else
        desenhaVistaFrontal(AcGePoint3d(0, 0, 0), AcDbObjectId(), AcDbObjectId(), 1, 0);
      std::vector<AcDbObjectId> novos = modelSpace();
      novos.erase(novos.begin(), novos.begin() + static_cast<std::ptrdiff_t>(antes.size()));
      confereGravado(std::string(c.nome) + (vista == 0 ? "_planta" : "_frontal"),
                     listaEntidades(novos));
    }
  }
}

}  // namespace basecolviewstest
