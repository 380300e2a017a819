// The column face drawing: the recorded entity list of a two-piece column with cleats on Norte
// and a welded beam on Leste, its titles, marks, links and level symbol, the retry after a
// cancelled point, the faces without beams, and the bill of materials.
#include <cstdlib>
#include <map>

#include "Golden/Golden.h"
#include "../../tests/ColunaTestSupport.h"
#include "KV_Coluna18/drawing/KV_Desenho.h"
#include "KV__MaterialList18/Conjunto.h"
#include "KV__MaterialList18/KvMarca.h"
#include "KV__MaterialList18/KvMaterialList.h"
#include "KvObjects18/object/KvObject.h"
#include "shared/KvCotas.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDimension.h"
#include "db/AcDbLeader.h"
#include "db/AcDbLine.h"
#include "db/AcDbMText.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbSymbolTable.h"
#include "db/AcDbText.h"

namespace desenho_test {

namespace fs = std::filesystem;

std::string num(double v) {
  // Values that would print as 0.000 or -0.000 become plain zero, so a tiny negative rounding
  // error does not change a recorded line.
  if (std::fabs(v) < 5e-4) v = 0.0;
  char b[32];
  std::snprintf(b, sizeof b, "%.3f", v);
  std::string s = b;
  while (s.back() == '0') s.pop_back();
  // The zeros are trimmed only as far as the point, which "%.3f" always writes: 100.000 becomes
  // "100." and then "100", while 12.500 stops at "12.5".
  if (s.back() == '.') s.pop_back();
  return s;
}

std::string pt(const AcGePoint3d& p) {
  return "(" + num(p.x) + "," + num(p.y) + "," + num(p.z) + ")";
}

std::string nomeRegistro(AcDbObjectId id) {
  // "-" stands for no record at all and "?" for one that cannot be opened, so the two stay
  // distinct in a recorded line.
  if (id.isNull()) return "-";
  AcDbSymbolTableRecord* r = nullptr;
  if (acdbOpenObject(r, id, AcDb::kForRead) != Acad::eOk) return "?";
  AcString nome;
  r->getName(nome);
  r->close();
  return kvcoluna_test::narrow(nome.kwszPtr());
}

// Builds one line per entity: class, layer and then the geometry of the kinds known here; other
// kinds show class and layer only. The wording matters beyond the golden file, because tests below
// search these lines for "measure 6000 ", "rotation 3.142" and "holes 0 ".
std::string linhaEntidade(AcDbEntity* e) {
  std::string l =
      kvcoluna_test::narrow(e->isA()->name()) + " " + kvcoluna_test::narrow(e->layer().kwszPtr());
  if (auto* li = AcDbLine::cast(e)) {
    l += " " + pt(li->startPoint()) + " " + pt(li->endPoint()) + " colour " +
         std::to_string(li->colorIndex());
  } else if (auto* o = AcDbOrdinateDimension::cast(e)) {
    double m = 0;
    o->measurement(m);
    l += " " + pt(o->definingPoint()) + " " + pt(o->leaderEndPoint()) + " origin " +
         pt(o->origin()) + " measure " + num(m) + " style " + nomeRegistro(o->dimensionStyle());
  } else if (auto* r = AcDbRotatedDimension::cast(e)) {
    double m = 0;
    r->measurement(m);
    l += " " + pt(r->xLine1Point()) + " " + pt(r->xLine2Point()) + " " + pt(r->dimLinePoint()) +
         " rotation " + num(r->rotation()) + " measure " + num(m) + " style " +
         nomeRegistro(r->dimensionStyle());
  } else if (auto* c = AcDbAlignedDimension::cast(e)) {
    double m = 0;
    c->measurement(m);
    l += " " + pt(c->xLine1Point()) + " " + pt(c->xLine2Point()) + " " + pt(c->dimLinePoint()) +
         " measure " + num(m) + " style " + nomeRegistro(c->dimensionStyle());
  } else if (auto* t = AcDbMText::cast(e)) {
    AcString conteudo;
    t->contents(conteudo);
    l += " \"" + kvcoluna_test::narrow(conteudo.kwszPtr()) + "\" " + pt(t->location()) +
         " height " + num(t->textHeight()) + " colour " + std::to_string(t->colorIndex()) +
         " style " + nomeRegistro(t->textStyle());
  } else if (auto* tx = AcDbText::cast(e)) {
    l += " \"" + kvcoluna_test::narrow(tx->textString()) + "\" " + pt(tx->position());
  } else if (auto* ch = AcDbLeader::cast(e)) {
    for (int i = 0; i < ch->numVertices(); ++i) l += " " + pt(ch->vertexAt(i));
    l += " style " + nomeRegistro(ch->dimensionStyle()) +
         (ch->annotationObjId().isNull() ? " no note" : " note");
  } else if (auto* pl = AcDbPolyline::cast(e)) {
    for (unsigned i = 0; i < pl->numVerts(); ++i) {
      AcGePoint3d p;
      pl->getPointAt(i, p);
      l += " " + pt(p);
    }
  } else if (auto* k = KvObject::cast(e)) {
    KvObject::KvVistas vista;
    k->Vista(vista, 0);
    // The name may be null, and is then written as empty.
    const wchar_t* nome = k->userName();
    l += " view " + std::to_string(static_cast<int>(vista)) + " " + pt(k->startPoint()) + " type " +
         std::to_string(static_cast<int>(k->ObjectType())) + " angles " + num(k->angleSecao()) +
         "," + num(k->angleVista()) + " holes " + std::to_string(k->numFuros()) + " name " +
         kvcoluna_test::narrow(nome != nullptr ? nome : L"");
  }
  return l;
}

// Compares with drawing/tests/golden/<name>.txt.
void confereGravado(const std::string& nome, const std::vector<std::string>& linhas) {
  kvgolden::confere(fs::path(KV_TEST_SOURCE_DIR) / "drawing" / "tests" / "golden" / (nome + ".txt"),
                    linhas);
}

// SetUp builds one column that the tests alter before drawing. A test notes the size of model
// space, calls desenha and passes the old size to novas, which leaves just the entities of that
// drawing; lista and textos turn them into strings to compare.
class DesenhoTest : public ColunaTest {
 protected:
  void SetUp() override {
    ColunaTest::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so it has to be checked
    // here before the settings are touched.
    if (HasFatalFailure()) return;
    // These settings are fixed because the expected results depend on them: the clearance of 2
    // turns a 20 mm bolt into the 22 of the hole note, and the splice correction would change the
    // piece lengths.
    vigas().folgaFuro = 2;
    vigas().distPrimeiroFuro = 50;
    vigas().furacaoCentrada = false;
    cfg().correcaoEmenda = 0;
    cfg().Recalcula();
    for (const wchar_t* camada :
         {L"Dim-12", L"FAB-PILAR", L"FAB-VIGA", L"G-SIMBOLO", L"EIXO", L"VISTA-CHAPA"})
      addLayer(camada);

    // A VS 300 x 200 column of two 3000 pieces with floors at 2000, 4000 and 6000.
    pilar.tipo = 0;
    pilar.subTipo = 1;
    pilar.altura = 300;
    pilar.largura = 200;
    pilar.tf = 12.5;
    pilar.tw = 8;
    pilar.comprimento = 3000;
    // The sizes set on the column itself are first stored in piece 0, and then the second piece is
    // inserted after it.
    pilar.GravaTrecho(0);
    pilar.InsereTrecho(1);
    pilar.PropagaTipo();
    wcscpy(pilar.nome, L"P1");
    pilar.quantidade = 2;
    pilar.pavimentos.Redistribui(3, 6000);
    // Web cleats of six 20 mm bolts in two columns on Norte, floors 1 and 2; a welded beam on
    // Leste, floor 3.
    for (int j = 0; j < 2; ++j) {
      KV_Viga v;
      // The beam level is taken from the floor, so the cleats sit at 2000 and 4000: one group in
      // the lower piece, which ends at 3000, and one in the upper.
      perfilViga(v, pilar.pavimentos.Nivel(j));
      EXPECT_TRUE(v.apoio.DefineTipo(0));
      LinhaApoio& l = *v.apoio.Linha(0);
      l.classe = 1;
      l.lados = 2;
      l.diametro = 20;
      l.numParafusos = 6;
      l.af = 75;
      l.gabarito = 45;
      ASSERT_TRUE(pilar.AdicionaViga(v, j, 0));
    }
    KV_Viga soldada;
    perfilViga(soldada, pilar.pavimentos.Nivel(2));
    // Type 6 is the support for which desenhaFace draws a weld mark.
    EXPECT_TRUE(soldada.apoio.DefineTipo(6));
    ASSERT_TRUE(pilar.AdicionaViga(soldada, 2, 1));
    // Bit 0 is Norte and bit 1 is Leste, the two faces that were given beams above.
    pilar.facesComVigas = 1 | 2;
  }
  static void perfilViga(KV_Viga& v, double nivel) {
    v.tipo = 0;
    v.altura = 300;
    v.largura = 150;
    v.tf = 9.5;
    // The weld mark cuts this thickness to a whole number, hence the size text "6" that the tests
    // look for.
    v.tw = 6.3;
    v.comprimento = 5000;
    v.nivel = nivel;
  }
  static KV_PilarConfig& cfg() { return *PilarConfig(); }

  int desenha(const std::vector<std::wstring>& respostas) {
    // The transcript is emptied first, so a test that searches it sees only what this drawing
    // printed. With an empty list of answers the request for a point fails, which is how the
    // cancelled case is made.
    kved::clearTranscript();
    script(respostas);
    return DesenhaPilar(pilar);
  }
  // Relies on model space listing entities in the order they were appended: everything from
  // position antes onwards is new.
  std::vector<AcDbObjectId> novas(std::size_t antes) const {
    std::vector<AcDbObjectId> todas = modelSpace();
    return std::vector<AcDbObjectId>(todas.begin() + static_cast<std::ptrdiff_t>(antes),
                                     todas.end());
  }
  static std::vector<std::string> lista(const std::vector<AcDbObjectId>& ids) {
    std::vector<std::string> r;
    for (AcDbObjectId id : ids) {
      AcDbEntity* e = nullptr;
      if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) continue;
      r.push_back(linhaEntidade(e));
      e->close();
    }
    return r;
  }
  static std::vector<std::string> textos(const std::vector<AcDbObjectId>& ids) {
    std::vector<std::string> r;
    for (AcDbObjectId id : ids) {
      // Opening through an AcDbMText pointer fails for any other class, so this also filters out
      // the entities that are not MText.
      AcDbMText* t = nullptr;
      if (acdbOpenObject(t, id, AcDb::kForRead) != Acad::eOk) continue;
      AcString c;
      t->contents(c);
      r.push_back(kvcoluna_test::narrow(c.kwszPtr()));
      t->close();
    }
    return r;
  }
  // The step between faces of this column: M + G + W + F + 2 O with W = F (two pieces).
  double passo() const {
    // W = F holds only while no hole note is drawn, since a wider note raises W. The test that
    // uses this step draws no face at all.
    const double F = cfg().primeiraCota * cfg().escalaCota;
    return 300 + 100 + F + F + 2 * cfg().outrasCotas * cfg().escalaCota;
  }

  KV_Pilar pilar;
};

bool contem(const std::vector<std::string>& v, const std::string& s) {
  return std::find(v.begin(), v.end(), s) != v.end();
}

}  // namespace desenho_test

using desenho_test::confereGravado;
using desenho_test::contem;
using desenho_test::DesenhoTest;

// The order of the entities counts as well as their content, so drawing the same things in another
// sequence also fails here. The insertion point is away from the origin, so a part left unmoved
// would show in its coordinates.
TEST_F(DesenhoTest, RecordedEntityList) {
  const std::size_t antes = modelSpace().size();
  ASSERT_EQ(desenha({L"1000,500"}), 1) << kvcoluna_test::narrow(kved::transcript());
  confereGravado("coluna-vs", lista(novas(antes)));
}

TEST_F(DesenhoTest, TitlesWeldLinksAndLevelSymbol) {
  const std::size_t antes = modelSpace().size();
  ASSERT_EQ(desenha({L"1000,500"}), 1);
  // The column starts at rotation 0, and a drawing that succeeds leaves the half turn in it.
  EXPECT_EQ(pilar.rotacao, 2);
  const std::vector<AcDbObjectId> ids = novas(antes);
  const std::vector<std::string> t = textos(ids);
  // In the hole note %%c is the diameter sign and \P an MText line break. The 22 is the bolt of 20
  // plus the clearance of 2 set in SetUp.
  for (const char* s : {"Pilar P1", "(2x)", "Norte", "Sul", "Leste", "Oeste", "Face Norte",
                        "Face Leste", "Furos %%c22\\P6 paraf. %%c20 A325"})
    EXPECT_TRUE(contem(t, s)) << s;
  EXPECT_FALSE(contem(t, "Face Sul"));

  int secoes = 0, faces = 0, vigasDesenhadas = 0, comFuros = 0, solda = 0, eixos = 0;
  std::vector<double> facesX;
  std::vector<AcGePoint3d> pontasDeLinha;
  for (AcDbObjectId id : ids) {
    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForRead), Acad::eOk);
    const std::wstring camada = e->layer().kwszPtr();
    if (auto* k = KvObject::cast(e)) {
      KvObject::KvVistas vista;
      k->Vista(vista, 0);
      // The view tells the members apart: Superior is a piece in a face elevation, and the rest
      // are sections, told apart by layer into the column's own and the beams.
      if (vista == KvObject::Superior) {
        ++faces;
        EXPECT_EQ(k->ObjectType(), KvObject::ObjetoPai);
        if (k->numFuros() > 0) ++comFuros;
        // The pieces of one face share their x, so a value is added only when x changes: four
        // members give two faces.
        if (facesX.empty() || facesX.back() != k->startPoint().x)
          facesX.push_back(k->startPoint().x);
      } else if (camada == L"FAB-PILAR") {
        ++secoes;
        EXPECT_STREQ(k->userName(), L"VS");
      } else {
        EXPECT_EQ(camada, L"FAB-VIGA");
        ++vigasDesenhadas;
      }
    } else if (camada == L"Dim-12") {
      // Only the entities of the weld mark are on this layer, whatever their class.
      ++solda;
      if (auto* tx = AcDbText::cast(e)) {
        EXPECT_STREQ(tx->textString(), L"6");
      }
    } else if (auto* l = AcDbLine::cast(e)) {
      if (camada == L"EIXO") ++eixos;
      pontasDeLinha.push_back(l->startPoint());
      pontasDeLinha.push_back(l->endPoint());
    }
    e->close();
  }
  // The section alone: the temporary pieces are gone.
  EXPECT_EQ(secoes, 1);
  // Two faces of two pieces each.
  EXPECT_EQ(faces, 4);
  EXPECT_EQ(vigasDesenhadas, 3);
  // Every face's pieces are linked copies of the drilled pieces: each holds its piece's holes.
  EXPECT_EQ(comFuros, 4);
  // Leader, tail, fillet and size text of the weld mark on "Dim-12".
  EXPECT_EQ(solda, 4);
  // One axis for each cleat group on Norte; the welded beam on Leste has no holes.
  EXPECT_EQ(eixos, 2);
  // The level symbol's block stands at (P.x + M + F, P.y), P at the last face (Leste).
  ASSERT_EQ(facesX.size(), 2u);
  // 300 is M, the larger of depth 300 and width 200, and 500 is the y of the insertion point.
  const AcGePoint3d simbolo(facesX[1] + 300 + cfg().primeiraCota * cfg().escalaCota, 500, 0);
  EXPECT_TRUE(std::any_of(pontasDeLinha.begin(), pontasDeLinha.end(),
                          [&](const AcGePoint3d& p) { return p.isEqualTo(simbolo); }));
  EXPECT_TRUE(contem(lista(ids), "AcDbText 0 \"0.00\" (1771.833,503.2,0)"));
}

TEST_F(DesenhoTest, CancelledPointLeavesTheColumnAsItWas) {
  const std::size_t antes = modelSpace().size();
  // Starts from 1 so that a half turn taken too early would show up as 3, in the column and,
  // through PropagaTipo, in its pieces.
  pilar.rotacao = 1;
  pilar.PropagaTipo();
  EXPECT_EQ(desenha({}), RTCAN);
  EXPECT_EQ(pilar.rotacao, 1);
  EXPECT_EQ(pilar.Trecho(1)->rotacao, 1);
  EXPECT_EQ(modelSpace().size(), antes);
  EXPECT_NE(kved::transcript().find(L"Indique o ponto de insercao: "), std::wstring::npos);
}

// Faces chosen and faces with beams without a common one: the section, its texts, the ground
// line one step left of P0 up to P0 and the level symbol one step left too.
TEST_F(DesenhoTest, NoCommonFaceDrawsSectionGroundAndSymbol) {
  // 4 is the bit of Sul, while the beams are on bits 1 and 2, so the two masks have nothing in
  // common.
  pilar.faces = 4;
  const std::size_t antes = modelSpace().size();
  ASSERT_EQ(desenha({L"1000,500"}), 1);
  const std::vector<AcDbObjectId> ids = novas(antes);
  const std::vector<std::string> t = textos(ids);
  EXPECT_FALSE(contem(t, "Face Norte"));
  EXPECT_TRUE(contem(t, "Pilar P1"));
  bool terreno = false, simbolo = false;
  // With no face drawn P ends one step left of P0, and the symbol stands M + F to the right of
  // that.
  const AcGePoint3d base(1000 - passo() + 300 + cfg().primeiraCota * cfg().escalaCota, 500, 0);
  for (AcDbObjectId id : ids) {
    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForRead), Acad::eOk);
    if (auto* k = KvObject::cast(e)) {
      KvObject::KvVistas vista;
      k->Vista(vista, 0);
      // No face elevation may appear; the column section is the KvObject left to find.
      EXPECT_EQ(vista, KvObject::Secao);
    }
    if (auto* l = AcDbLine::cast(e)) {
      // The ground line is recognised by its colour, which DesenhaPilar sets on it directly.
      if (l->colorIndex() == cfg().corTerreno) {
        terreno = true;
        EXPECT_TRUE(l->startPoint().isEqualTo(AcGePoint3d(1000 - passo(), 500, 0)));
        EXPECT_TRUE(l->endPoint().isEqualTo(AcGePoint3d(1000, 500, 0)));
      }
      simbolo = simbolo || l->startPoint().isEqualTo(base) || l->endPoint().isEqualTo(base);
    }
    e->close();
  }
  EXPECT_TRUE(terreno);
  EXPECT_TRUE(simbolo);
}

TEST_F(DesenhoTest, BillOfMaterialsOneRowPerPiece) {
  ASSERT_TRUE(load(L"KV__MaterialList18"));
  pilar.listaMaterial = 1;
  const std::size_t antes = modelSpace().size();
  // The second answer accepts the dialog that opens for the list, after the point has been given.
  ASSERT_EQ(desenha({L"1000,500", L"{dialog ok}"}), 1);
  EXPECT_NE(kved::transcript().find(L"Pilar P1"), std::wstring::npos);
  std::vector<AcGePoint3d> pontas;
  AcDbObjectId idLista;
  for (AcDbObjectId id : novas(antes)) {
    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForRead), Acad::eOk);
    if (auto* m = KvMarca::cast(e)) {
      AcGePoint3d p;
      m->Ptini(p);
      pontas.push_back(p);
    }
    if (KvMaterialList::cast(e)) idLista = id;
    e->close();
  }
  // Marks at the third limit points (top right) of the pieces of the first face drawn.
  ASSERT_EQ(pontas.size(), 2u);
  // x is 1000 plus half the width of 200. The pieces end 3000 and 6000 above the base at 500,
  // hence 3500 and 6500.
  EXPECT_TRUE(pontas[0].isEqualTo(AcGePoint3d(1100, 3500, 0))) << desenho_test::pt(pontas[0]);
  EXPECT_TRUE(pontas[1].isEqualTo(AcGePoint3d(1100, 6500, 0))) << desenho_test::pt(pontas[1]);
  ASSERT_FALSE(idLista.isNull());
  KvMaterialList* lista = nullptr;
  ASSERT_EQ(acdbOpenObject(lista, idLista, AcDb::kForRead), Acad::eOk);
  // The rows, inside the assembly the dialog proposed or loose.
  std::vector<std::wstring> materiais;
  std::vector<double> comprimentos;
  for (int e = 0; e < lista->NumEntries(); ++e) {
    Conjunto conjunto;
    Linha linha;
    // An entry is either an assembly, whose rows are read one by one, or a loose row; both kinds
    // go into the same two lists, so the checks below do not depend on which it was.
    if (lista->GetConjuntoOnEntry(conjunto, e) == Acad::eOk) {
      for (int i = 0; i < conjunto.NumLinhas(); ++i) {
        Linha r;
        conjunto.GetLinha(r, i);
        materiais.push_back(r.Material() != nullptr ? r.Material() : L"<null>");
        comprimentos.push_back(r.Comprimento());
      }
    } else if (lista->GetLinhaOnEntry(linha, e) == Acad::eOk) {
      materiais.push_back(linha.Material() != nullptr ? linha.Material() : L"<null>");
      comprimentos.push_back(linha.Comprimento());
    }
  }
  lista->close();
  ASSERT_EQ(materiais.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(materiais[i], L"ACO");
    EXPECT_DOUBLE_EQ(comprimentos[i], 3000);
  }
}

// A cancelled list dialog lists nothing; the dimension style current before is current after.
TEST_F(DesenhoTest, CancelledListDialogListsNothing) {
  ASSERT_TRUE(load(L"KV__MaterialList18"));
  pilar.listaMaterial = 1;
  wchar_t antesEstilo[256];
  GetCurrentDimStyleName(antesEstilo, 256);
  const std::size_t antes = modelSpace().size();
  // The drawing still returns 1: cancelling the list does not undo the column already drawn.
  ASSERT_EQ(desenha({L"1000,500", L"{dialog cancel}"}), 1);
  for (AcDbObjectId id : novas(antes)) {
    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(KvMarca::cast(e), nullptr);
    EXPECT_EQ(KvMaterialList::cast(e), nullptr);
    e->close();
  }
  // listaMaterial switches the current dimension style before the dialog opens, so the cancelled
  // path has to restore it as well.
  wchar_t depois[256];
  GetCurrentDimStyleName(depois, 256);
  EXPECT_STREQ(depois, antesEstilo);
}

// One piece: no overall height dimension. The splice correction moves each splice up by twice
// the depth of the piece below, so the drawing changes the piece lengths.
TEST_F(DesenhoTest, OnePieceAndSpliceCorrection) {
  // Counts overall heights. The dimension of a single piece is an aligned one and is not counted,
  // even at 6000, and the space after the number keeps longer values such as 6000.5 from matching.
  auto alturaTotal = [&](const std::vector<AcDbObjectId>& ids) {
    int n = 0;
    for (const std::string& l : lista(ids))
      if (l.rfind("AcDbRotatedDimension", 0) == 0 && l.find("measure 6000 ") != std::string::npos)
        ++n;
    return n;
  };
  cfg().correcaoEmenda = 1;
  std::size_t antes = modelSpace().size();
  ASSERT_EQ(desenha({L"1000,500"}), 1);
  // The splice at 3000 moves up by 2 * 300, so the pieces become 3600 and 2400 and the total stays
  // 6000.
  EXPECT_DOUBLE_EQ(pilar.Trecho(0)->comprimento, 3600);
  EXPECT_DOUBLE_EQ(pilar.Trecho(1)->comprimento, 2400);
  // Once per face drawn.
  EXPECT_EQ(alturaTotal(novas(antes)), 2);

  cfg().correcaoEmenda = 0;
  ASSERT_TRUE(pilar.RemoveTrecho(1));
  // The remaining piece takes the full 6000, so an overall dimension drawn by mistake would have
  // the very length that alturaTotal looks for.
  pilar.Trecho(0)->comprimento = 6000;
  // Taken again so that the two overall dimensions of the first drawing are not counted a second
  // time.
  antes = modelSpace().size();
  ASSERT_EQ(desenha({L"5000,500"}), 1);
  EXPECT_EQ(alturaTotal(novas(antes)), 0);
}

// A weld mark's layer that the drawing lacks: the mark goes on the current layer.
TEST_F(DesenhoTest, WeldMarkWithoutItsLayerGoesOnTheCurrentOne) {
  // The settings are shared, so the pointer to the layer name is kept to be put back.
  wchar_t* antes = cfg().layerSolda;
  wchar_t semCamada[] = L"SOLDA-INEXISTENTE";
  cfg().layerSolda = semCamada;
  const std::size_t inicio = modelSpace().size();
  const int rc = desenha({L"1000,500"});
  // Restored before the first ASSERT, which could leave the test early and let the settings point
  // at the local array semCamada after it is gone.
  cfg().layerSolda = antes;
  ASSERT_EQ(rc, 1);
  int tamanhos = 0;
  for (AcDbObjectId id : novas(inicio)) {
    AcDbText* t = nullptr;
    if (acdbOpenObject(t, id, AcDb::kForRead) != Acad::eOk) continue;
    // The size text, 6.3 cut to 6, is what identifies the weld mark here, since its layer is the
    // very thing under test.
    if (std::wstring(t->textString()) == L"6") {
      ++tamanhos;
      EXPECT_STREQ(t->layer().kwszPtr(), L"0");
    }
    t->close();
  }
  EXPECT_EQ(tamanhos, 1);
}

// A cleat pair whose gauge height lies in no piece (a beam above the column): no gauge
// dimensions for it, and its holes drill nothing.
TEST_F(DesenhoTest, GaugeOutsideEveryPieceIsSkipped) {
  ::Pavimento* p = nullptr;
  ASSERT_TRUE(pilar.pavimentos.Pavimento(0, p));
  // Switches off both cleated beams on Norte, so that the only holes left to draw would come from
  // the beam on Leste.
  p->Liga(0, false);
  ASSERT_TRUE(pilar.pavimentos.Pavimento(1, p));
  p->Liga(0, false);
  // Turns the welded support of the third floor into a cleat, so that this beam now has bolt
  // holes.
  pilar.pavimentos.Dizu(2, 1)->apoio.DefineTipo(0);
  LinhaApoio& l = *pilar.pavimentos.Dizu(2, 1)->apoio.Linha(0);
  l.classe = 1;
  l.lados = 2;
  l.diametro = 20;
  l.numParafusos = 6;
  l.af = 75;
  // The column ends at 6000. A beam 300 deep with its level at 6500 reaches down only to 6200, so
  // it lies wholly above the top piece.
  pilar.pavimentos.Dizu(2, 1)->nivel = 6500;
  pilar.facesComVigas = 2;
  const std::size_t antes = modelSpace().size();
  ASSERT_EQ(desenha({L"1000,500"}), 1);
  int horizontais = 0, furos = 0;
  for (const std::string& s : lista(novas(antes))) {
    // The edge dimensions of gabaritos are turned by a half turn and the height ones by a quarter,
    // so this text picks out the gauges alone.
    if (s.find("rotation 3.142") != std::string::npos) ++horizontais;
    // Counts the members whose line does not say "holes 0 ", that is, those that received at least
    // one hole.
    if (s.rfind("KvISoldado", 0) == 0 && s.find("holes 0 ") == std::string::npos) ++furos;
  }
  EXPECT_EQ(horizontais, 0);
  EXPECT_EQ(furos, 0);
}
