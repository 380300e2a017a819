/*
 * Reads model space back in two forms: desenho() sorts the entities by kind for checks on points,
 * layers and counts, while listaEntidades() turns a list of ids into text for confereGravado().
 * Both skip an entity that cannot be opened and close each one before the next. Neither tells new
 * entities from old, so a test that draws more than once has to erase the earlier ones or cut them
 * from the list. The fixture prepares the root, the settings and the layers, and supplies sample
 * records to assign to dadosBase before a drawer is called.
 */
#pragma once
// What the views and details add to the drawing, read back by kind and as recorded lists of
// entities compared with their copies in tests/golden, and the fixture that draws them.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include "Golden/Golden.h"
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

// The ends stay in the direction drawn; temLinha accepts them either way round.
struct Linha {
  std::wstring camada;
  AcGePoint3d de, ate;
};
struct Cota {
  AcGePoint3d p1, p2, linha;
  // The value the dimension itself computes, not a distance worked out from p1 and p2.
  double medida;
};
struct Texto {
  std::wstring conteudo, camada;
  AcGePoint3d local;
  // The MText attachment as a number: in AutoCAD 7 is bottom left and 9 bottom right.
  int fixacao;
  // altura is the nominal text height, while w and h are the extents of the text as laid out, on
  // which the leader's length depends.
  double altura, w, h;
  AcDbObjectId estilo;
};
struct Membro {
  std::wstring classe, camada;
  int vista;
  AcGePoint3d inicio;
  // Counts every hole of the member, so it can exceed the size of furos, which leaves out those
  // without a point in this view.
  int numFuros;
  std::vector<AcGePoint3d> furos;  // those on the face the view shows
};

// Everything the views added, by kind.
struct Desenho {
  std::vector<Linha> linhas;
  std::vector<Cota> cotas;
  std::vector<Texto> textos;
  // The vertices of each leader in order, starting at the tip.
  std::vector<std::vector<AcGePoint3d>> chamadas;
  std::vector<Membro> membros;
  std::vector<std::wstring> camadasSemNome;  // layers of dimensions and leaders

  // Matches the class name exactly and returns copies in drawing order, so an index into the
  // result follows the order in which the view added its members.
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

// Compares x and y within 1e-6 and ignores z.
inline bool perto(const AcGePoint3d& a, double x, double y) {
  return std::fabs(a.x - x) < 1e-6 && std::fabs(a.y - y) < 1e-6;
}
// Both ends have to match, in either order; a longer line that merely covers the segment does not
// count.
inline bool temLinha(const std::vector<Linha>& ls, double x1, double y1, double x2, double y2) {
  for (const Linha& l : ls)
    if ((perto(l.de, x1, y1) && perto(l.ate, x2, y2)) ||
        (perto(l.de, x2, y2) && perto(l.ate, x1, y1)))
      return true;
  return false;
}
// The recorded lists: one line per entity the view added, in the order it added them, with
// its points rounded to 1e-6 so that the last bits of the trigonometry do not show.
inline std::string num(double v) {
  char b[48];
  // Rounding can leave a negative zero: -0.0000001 becomes -0.000000, which is turned into
  // 0.000000 below so that the sign of a tiny error does not change a recorded list.
  std::snprintf(b, sizeof b, "%.6f", std::round(v * 1e6) / 1e6);
  std::string s = b;
  return s == "-0.000000" ? "0.000000" : s;
}
inline std::string pt(const AcGePoint3d& p) {
  return "(" + num(p.x) + "," + num(p.y) + "," + num(p.z) + ")";
}
// Writes a style by name, since object ids differ from one session to the next. A null id gives
// "-" and a record that cannot be opened gives "?".
inline std::string nomeRegistro(const AcDbObjectId& id) {
  if (id.isNull()) return "-";
  AcDbSymbolTableRecord* r = nullptr;
  if (acdbOpenObject(r, id, AcDb::kForRead) != Acad::eOk) return "?";
  AcString nome;
  r->getName(nome);
  r->close();
  return kvwin::toUtf8(nome.kwszPtr());
}

// Keeps the order of ids, which is part of what is compared. An entity of a kind not handled below
// still gets a line with its class and layer, so an unexpected addition shows up.
inline std::vector<std::string> listaEntidades(const std::vector<AcDbObjectId>& ids) {
  std::vector<std::string> r;
  for (const AcDbObjectId& id : ids) {
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) continue;
    std::string l = kvwin::toUtf8(e->isA()->name()) + " " + kvwin::toUtf8(e->layer().kwszPtr());
    // Outline edges wait here until the member's own line has been pushed, so that they follow it
    // in the list.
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
        // A hole with no point in this view keeps its axis and diameter in the list but gets no
        // "at" part.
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

// Compares with tests/golden/<name>.txt.
inline void confereGravado(const std::string& nome, const std::vector<std::string>& linhas) {
  // The path starts from the source directory, so the result does not depend on where the tests
  // are run.
  kvgolden::confere(
      std::filesystem::path(KV_TEST_SOURCE_DIR) / "tests" / "golden" / (nome + ".txt"), linhas);
}

class BaseColViews : public BaseColTest {
 protected:
  void SetUp() override {
    BaseColTest::SetUp();
    baseColDefineRaiz();
    ASSERT_TRUE(criaCfgPadrao());
    // Setting an entity's layer by name fails when the layer is not in the table, so the layers
    // the tests look for are created beforehand.
    for (const ACHAR* camada :
         {L"FAB-CHAPA", L"CHU-PILAR", L"PERFIL", L"L-HIDDEN", L"EIXO", L"REGUA80", L"REGUA120"})
      addLayer(camada);
  }

  // A welded I of 300 x 150 x 8 x 6.3, three 16 mm bolts at 120 (holes of 18), plates A 25,
  // B 150 x 10, no C, Af 48, Af1 50, Af2 50, arrangement 0.
  static VALORES soldado() {
    // In arrangement 0 this makes a plate 300 + 2 * 48 + 2 * 50 = 496 long and 2 * 50 + 2 * 120 =
    // 340 wide, the figures behind many expected points.
    VALORES v = {};
    v.tipo_perfil = 2, v.base_h = 300, v.base_b = 150, v.base_tf = 8, v.base_tw = 6.3;
    v.base_af = 48, v.diam_furo = 18, v.num_pernas = 3, v.esp_pernas = 120;
    v.ch_base_esp = 25, v.ch_b_altura = 150, v.ch_b_esp = 10, v.afasta_1 = 50, v.afasta_2 = 50;
    v.ch_base_continua = 1;
    return v;
  }
  static VALORES redondo(int tipo, int disposicao) {
    // Starts from the welded I, so the edge distances, the hole size and plate A carry over. The
    // plates B are then removed and plates C of 150 x 10 added.
    VALORES v = soldado();
    v.tipo_perfil = tipo, v.base_d = 200, v.base_tf = 8, v.disposicao = disposicao;
    v.esp_pernas = 100, v.ch_b_altura = 0, v.ch_b_esp = 0;
    v.ch_c_altura = 150, v.esp_chapa_c = 10;
    return v;
  }

  // Takes in all of model space at the time of the call, including anything drawn earlier in the
  // same test.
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
        // The strings and extents are copied while the text is still open, so the result can be
        // used after the entity is closed.
        d.textos.push_back({conteudo.kwszPtr(), camada, t->location(),
                            static_cast<int>(t->attachment()), t->textHeight(), t->actualWidth(),
                            t->actualHeight(), t->textStyle()});
      } else if (auto* ch = AcDbLeader::cast(e)) {
        std::vector<AcGePoint3d> vs;
        for (int i = 0; i < ch->numVertices(); ++i) vs.push_back(ch->vertexAt(i));
        d.chamadas.push_back(vs);
        d.camadasSemNome.push_back(camada);
      } else if (auto* k = KvObject::cast(e)) {
        // The view and the start point are placeholders at first and are filled in from the member
        // just below.
        Membro m{e->isA()->name(), camada, 0, AcGePoint3d(), k->numFuros(), {}};
        k->StartPoint(m.inicio);
        KvObject::KvVistas vista;
        k->Vista(vista, 0);
        m.vista = vista;
        for (int i = 0; i < k->numFuros(); ++i) {
          AcGePoint3d p;
          double diam = 0, str = 0, ang = 0;
          // Only holes whose point can be found in this view are kept, in drawing coordinates.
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
  // Returns a count instead of a yes or no, so a hole drilled twice at one point shows as 2.
  static int furosEm(const std::vector<AcGePoint3d>& fs, double x, double y) {
    return static_cast<int>(
        std::count_if(fs.begin(), fs.end(), [&](const AcGePoint3d& p) { return perto(p, x, y); }));
  }
};

}  // namespace basecolviewstest
