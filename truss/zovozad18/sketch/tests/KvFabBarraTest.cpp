// c:fabbarra run as a user would: a drilled diagonal drawn as lines listed by the truss list and
// sketched with everything; the variants of work points, end order and holes with the label of
// a plain-entity table; a gusset outline; the refusals, Esc at every prompt with CMDECHO back,
// the missing general-command module and the missing installation root.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../../tests/TrussTestSupport.h"
#include "KV__MaterialList18/ConfigListaMat.h"
#include "KV__MaterialList18/KvMarca.h"
#include "KV__MaterialList18/KvMaterialList.h"
#include "KV__MaterialList18/Linha.h"
#include "KvGBarraApp18/KvGBarra.h"
#include "KvObjects18/members/KvChapa.h"
#include "KvObjects18/object/KvObject.h"
#include "KvObjects18/types/DclFuracao.h"
#include "KvObjects18/types/KvVector.h"
#include "barra/KvDesenhaBarra.h"
#include "KvObjects18/drawing/KvUsrLayer.h"
#include "barra/KvXDataBarra.h"
#include "bom/KvListaTrelica.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbCircle.h"
#include "db/AcDbLeader.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbSymbolTable.h"
#include "db/AcDbText.h"
#include "db/EntityLists.h"
#include "ed/HostCommands.h"
#include "ed/Selection.h"
#include "ed/SystemVariables.h"
#include "ed/Transcript.h"
#include "frame/RezuvidApp.h"
#include "lisp/AdsLisp.h"
#include "lisp/Evaluator.h"
#include "settings/IniFile.h"
#include "settings/RezuvidCfg.h"
#include "sketch/KvFabBarra.h"
#include "win/Codepage.h"

namespace fs = std::filesystem;

namespace {

// Position of the command in the table RezuvidFuncoes(). Moving entries there without changing
// this number makes every test below run another handler.
constexpr int kLinhaFabBarra = 14;

// What a TEXT entity's list says of it: groups 1 and 8 for text and layer, 11 for the alignment
// point, 72 and 73 for the alignment codes, 40 and 50 for height and rotation. A group that is
// absent leaves its zero.
struct Texto {
  std::wstring valor, camada;
  AcGePoint3d alinhamento;
  int h = 0, v = 0;
  double altura = 0, rotacao = 0;
};

class FabBarraTest : public TrussTest {
 protected:
  // Zudiduva18 is needed for the bar copy: the test that unloads it gets the refusal from
  // copiaBarra.
  FabBarraTest()
      : TrussTest({L"KvObjects18", L"KV__MaterialList18", L"Zudiduva18", L"listamat18"}, true) {}
  void SetUp() override {
    TrussTest::SetUp();
    root = useOwnRoot();
    fs::create_directories(root / "SUPPORT");
    fs::create_directories(root / "Basecol");
    fs::copy_file(fs::path(KV_TEST_ROOT) / "Support" / "gripparafusos.dcl",
                  root / "SUPPORT" / "gripparafusos.dcl", fs::copy_options::overwrite_existing);
    fs::copy_file(fs::path(KV_TEST_ROOT) / "Basecol" / "ind_f1.dwg",
                  root / "Basecol" / "ind_f1.dwg", fs::copy_options::overwrite_existing);
    ConstroiCaminhoCfg();
    IniFile::EsqueceAviso();
    // Saved before the assignments below change them. TearDown puts them back by index, so the two
    // orders must stay the same.
    guardado = {FabricaComPT, CotaC1, CotaC2, CotaC3, OnPrompt};
    af = {CotaAf1, CotaAf2};
    parafusada = BarraParafusada;
    // The offsets are chosen to differ: a drilled bar's label uses 3.55 + 10 = 13.55 and an
    // undrilled one's 3.55 + 8 = 11.55, so an expected position shows which branch was taken.
    FabricaComPT = 1;
    CotaC1 = 1;
    CotaC2 = CotaC3 = 0;
    OnPrompt = 0;
    CotaAf1 = 8;
    CotaAf2 = 4;
    for (int& c : BarraParafusada.CotaC) c = 0;
    BarraParafusada.CotaC[0] = 1;  // the outer chain: offset AF4
    BarraParafusada.EdtAF[3] = 10;
    BarraParafusada.Prompt = 0;
    TipoDesenho = 1;
    BOM = 0;
    ContadorMarcasTrelica().Reset();
    ContadorMarcasTrelica().SetNumeric();
    // Every plotted size in the tests is multiplied by ten: 3.55 becomes 35.5 and the 10 of
    // leaders and marks becomes 100.
    variavel(L"DIMSCALE", 10.0);
    // No decimals, so the lengths in the labels read "1500" and "300".
    variavel(L"DIMTDEC", 0);
    // The command sets CMDECHO to 0 while it runs; starting from 1 lets the tests see that it was
    // put back.
    variavel(L"CMDECHO", 1);
    acdbRegApp(L"KV_BARRA");
    // The sketch's layers, as the drawing prototype brings them.
    for (const wchar_t* c : {L"REGUA120", L"COTAS", L"POSICOES"})
      addLayer(KvLayerToUsr(const_cast<wchar_t*>(c)));
    // Messages from the setup are dropped, so a search in the transcript sees those of the test
    // alone.
    kved::clearTranscript();
  }
  void TearDown() override {
    FabricaComPT = guardado[0];
    CotaC1 = guardado[1];
    CotaC2 = guardado[2];
    CotaC3 = guardado[3];
    OnPrompt = guardado[4];
    CotaAf1 = af[0];
    CotaAf2 = af[1];
    BarraParafusada = parafusada;
    TrussTest::TearDown();
    // Comes after the base class has finished, so that the paths and settings are read again in
    // the environment it leaves behind.
    ConstroiCaminhoCfg();
    LeCfgRezuvid();
  }

  // The literal's type picks the overload and with it the buffer type: 10.0 is sent as a real, 0
  // and 1 as short integers.
  static void variavel(const wchar_t* nome, double valor) {
    resbuf rb = {nullptr, RTREAL, {}};
    rb.resval.rreal = valor;
    ASSERT_EQ(acedSetVar(nome, &rb), RTNORM);
  }
  static void variavel(const wchar_t* nome, int valor) {
    resbuf rb = {nullptr, RTSHORT, {}};
    rb.resval.rint = static_cast<short>(valor);
    ASSERT_EQ(acedSetVar(nome, &rb), RTNORM);
  }
  // An unreadable variable gives -1, which fails the comparison with 1 instead of passing
  // unnoticed.
  static int cmdecho() {
    resbuf rb;
    return acedGetVar(L"CMDECHO", &rb) == RTNORM ? rb.resval.rint : -1;
  }

  // An angle 50x50x5 drawn as lines along u from the origin: its carrying line in the middle,
  // the lower face 25 to the right of it, the leg's inner line and the upper face.
  void barra(const AcGeVector3d& u, double comprimento, bool furada) {
    // The normal to the left of u, which must have unit length for the offsets to be true
    // distances. For (0.6, 0.8) it is (-0.8, 0.6), and a length of 1500 ends at (900, 1200).
    const AcGeVector3d n = AcGeVector3d(-u.y, u.x, 0);
    const AcGePoint3d a(0, 0, 0), b = a + u * comprimento;
    tagKV_GBARRA r = {};
    ClearBarra(r);
    r.tipoPerfil = 4;
    r.posicao = 1;
    r.dim[0] = r.dim[1] = 50;
    r.dim[2] = 5;
    r.dim[6] = 3.77;
    ResetEntityData(r.entityData);
    carregadora = addLine(a, b);
    SetXDataBarra(carregadora, r);
    // This handle ties the bar together: the other lines and the holes carry it, and the command
    // finds them through it.
    h = handle(carregadora);
    // Extended data is accepted only under registered application names, and the lines below use
    // the handle itself as one.
    acdbRegApp(h.c_str());
    for (double d : {-25.0, -20.0, 25.0}) {
      const AcDbObjectId l = addLine(a + n * d, b + n * d);
      ads_name e;
      acdbGetAdsName(e, l);
      // Two blocks go on the line: the bar's values with the carrying line's handle under
      // KV_BARRA, then the handle again under the application named after it.
      resbuf* xd = acutBuildList(1001, L"KV_BARRA", 1002, L"{", 1070, 4, 1070, 0, 1070, 1, 1040,
                                 50.0, 1040, 50.0, 1040, 5.0, 1040, 0.0, 1040, 0.0, 1040, 0.0, 1040,
                                 3.77, 1000, h.c_str(), 1002, L"}", 1001, h.c_str(), 1002, L"{",
                                 1000, h.c_str(), 1002, L"}", 0);
      AcDbEntity* ent = nullptr;
      ASSERT_EQ(acdbOpenObject(ent, l, AcDb::kForWrite), Acad::eOk);
      ent->setXData(xd);
      ent->close();
      acutRelRb(xd);
    }
    if (!furada) return;
    // These values give the leader distance 30 + 30 + 50 x 3 = 210 and the hole diameter 16 + 2 =
    // 18 that the tests expect.
    CfgBarraParafusada f;
    f.NumParafusos = 3;
    f.DiamParafuso = 16;
    f.FolgaParafuso = 2;
    f.EdtA = 25;
    f.EdtC = 50;
    f.EdtF1 = f.EdtF2 = 30;
    // Three holes from each end, 50 apart. For a length of 1500 the far ones stand at 1340, 1390
    // and 1440.
    for (double x : {60.0, 110.0, 160.0, comprimento - 160, comprimento - 110, comprimento - 60}) {
      const AcGePoint3d c = a + u * x;
      auto* p = new AcDbPolyline;
      // The vertices lie 9 apart, so donuts(), which looks for 10, doesn't count a hole as a work
      // point.
      p->addVertexAt(0, AcGePoint2d(c.x - 4.5, c.y));
      p->addVertexAt(1, AcGePoint2d(c.x + 4.5, c.y));
      p->setClosed(true);
      p->setConstantWidth(9);
      ads_name e;
      acdbGetAdsName(e, append(p));
      SetXDataFurosBarra(e, h.c_str(), f);
    }
  }
  // A TEXT mark and its row of the plain-entity table.
  AcDbObjectId marcaTabela(const AcGePoint3d& onde, const wchar_t* pos) {
    auto* t = new AcDbText(onde, pos);
    t->setHeight(25);
    const AcDbObjectId id = append(t);
    // The row's values come back in the label as "(2x) 12  L 50x50x5 L = 1500" when pos is 12. A
    // failure is reported with EXPECT because ASSERT can't be used in a function that returns a
    // value.
    EXPECT_TRUE(kvlisp::evaluate(L"(kv_add_lista \"" + handle(id) + L"\" \"" + pos +
                                 L"\" \"2\" \"L\" \"50x50x5\" \"1500\" \"5,66\" \"11,31\" \"\" "
                                 L"'(0.0 -6000.0))"));
    return id;
  }
  // The sketch with the answers given; the copy lands at (3000, 0).
  void croquis(const std::vector<std::wstring>& respostas) {
    // The answers are queued first, then the handler is called straight from the command table. It
    // asks for the piece, the mark and the insertion point, in that order.
    script(respostas);
    RezuvidFuncoes()[kLinhaFabBarra].tratador(nullptr);
  }
  static std::wstring pickEm(const AcGePoint3d& p) {
    return L"{pick " + std::to_wstring(p.x) + L"," + std::to_wstring(p.y) + L"}";
  }
  // Choosing by handle leaves no doubt about the entity, whatever else is drawn at the same place.
  static std::wstring porHandle(const AcDbObjectId& id) { return L"{handle " + handle(id) + L"}"; }

  std::vector<Texto> textos() const {
    std::vector<Texto> out;
    for (const AcDbObjectId& id : modelSpace(AcDbText::desc())) {
      ads_name e;
      acdbGetAdsName(e, id);
      resbuf* d = acdbEntGet(e);
      Texto t;
      bool texto = false;
      for (const resbuf* r = d; r != nullptr; r = r->rbnext) {
        // The group for the entity type may come under either code. Comparing the name keeps out
        // classes derived from AcDbText, such as attribute definitions.
        if (r->restype == 0 || r->restype == RTDXF0)
          texto = std::wstring(r->resval.rstring) == L"TEXT";
        if (r->restype == 1) t.valor = r->resval.rstring;
        if (r->restype == 8) t.camada = r->resval.rstring;
        // Justified text is anchored at its second point, group 11; group 10 depends on the width
        // of the letters.
        if (r->restype == 11)
          t.alinhamento.set(r->resval.rpoint[0], r->resval.rpoint[1], r->resval.rpoint[2]);
        if (r->restype == 40) t.altura = r->resval.rreal;
        if (r->restype == 50) t.rotacao = r->resval.rreal;
        if (r->restype == 72) t.h = r->resval.rint;
        if (r->restype == 73) t.v = r->resval.rint;
      }
      acutRelRb(d);
      if (texto) out.push_back(t);
    }
    return out;
  }
  std::vector<Texto> textos(const std::wstring& valor) const {
    std::vector<Texto> out;
    for (const Texto& t : textos())
      if (t.valor == valor) out.push_back(t);
    return out;
  }
  // The polylines of a layer (the donuts of the work points).
  std::vector<AcGePoint3d> donuts() const {
    std::vector<AcGePoint3d> out;
    const std::wstring camada = KvLayerToUsr(const_cast<wchar_t*>(L"REGUA120"));
    for (const AcDbObjectId& id : modelSpace(AcDbPolyline::desc())) {
      AcDbPolyline* p = nullptr;
      if (acdbOpenObject(p, id, AcDb::kForRead) != Acad::eOk) continue;
      if (camada == p->layer().kwszPtr() && p->numVerts() == 2) {
        AcGePoint2d a, b;
        p->getPointAt(0, a);
        p->getPointAt(1, b);
        // DONUT draws two vertices on the middle line of its ring: inside 0 and outside 20 put
        // them 10 apart, and their midpoint is the centre. Another DIMSCALE in SetUp would need
        // another number here.
        if (std::fabs(a.distanceTo(b) - 10) < 1e-6)
          out.emplace_back((a.x + b.x) / 2, (a.y + b.y) / 2, 0);
      }
      p->close();
    }
    return out;
  }
  static std::wstring said() { return kved::transcript(); }
  // A mark "G1" off the truss and the row of a list entity that holds it.
  AcDbObjectId marcaDeLista() {
    AcGePoint3d a(-200, -200, 0), b(-150, -150, 0);
    // The mark is added first because the row needs its id, and the list is added before the mark
    // can point back to it. Both links are needed: rotuloDaMarca goes from mark to list and then
    // searches the list for the mark.
    const AcDbObjectId marca = append(new KvMarca(a, b, L"G1"));
    ConfigListaMat layout;
    layout.m_usaEscalaCota = 0;
    AcGePoint3d onde(0, -2000, 0);
    auto* lista = new KvMaterialList(onde, layout);
    // Quantity 2, item G1, profile CH and length 300 are what the label "(2x) G1  CH 8x300x250 L =
    // 300" is made of.
    Linha row(L"G1", 2, L"CH", L"8x300x250", L"A36", 300.0, 4.7, 9.4, 0.15, nullptr);
    AcDbSoftPointerId soft = marca;
    row.AddObjId(soft);
    lista->InsertLinhaAt(row, -1);
    const AcDbObjectId idLista = append(lista);
    KvMarca* m = nullptr;
    EXPECT_EQ(acdbOpenObject(m, marca, AcDb::kForWrite), Acad::eOk);
    m->setListaDeMaterial(AcDbSoftPointerId(idLista));
    m->close();

    return marca;
  }

  fs::path root;
  AcDbObjectId carregadora;
  std::wstring h;
  // FabricaComPT, CotaC1, CotaC2, CotaC3 and OnPrompt, in this order; af holds CotaAf1 and
  // CotaAf2.
  std::vector<int> guardado;
  std::vector<double> af;
  CfgBarraParafusada parafusada;
};

// The diagonal (0.6, 0.8) 1500 long, drilled with three bolts of 16 a row, listed, its mark
// picked, sketched at (3000, 0): it lies from 3000 to 4500 with its lower face 25 below.
TEST_F(FabBarraTest, DrilledBarDrawnAsLinesIsSketchedWithItsListRow) {
  const AcGeVector3d u(0.6, 0.8, 0);
  barra(u, 1500, true);
  // Answers for building the list: its dialog is accepted and the point places it well below the
  // bar.
  script({L"{dialog ok}", L"0,-3000"});
  AcArray<AcDbObjectId> ids;
  ids.append(carregadora);
  AcGePoint3d origem(0, 0, 0);
  ASSERT_EQ(CreateListFromIds(ids, origem, L"Treliça", 0), RTNORM) << kvwin::toUtf8(said());
  const auto marcas = modelSpace(KvMarca::desc());
  ASSERT_EQ(marcas.size(), 1u) << kvwin::toUtf8(said());
  const auto listas = modelSpace(KvMaterialList::desc());
  ASSERT_EQ(listas.size(), 1u);
  Linha row;
  {
    KvMaterialList* l = nullptr;
    ASSERT_EQ(acdbOpenObject(l, listas[0], AcDb::kForRead), Acad::eOk);
    AcDbObjectId m = marcas[0];
    int n = -1;
    // The row is read with the same calls as rotuloDaMarca uses, so the expected label follows
    // what the list really holds. Just the length is written out, to check its format.
    ASSERT_NE(l->FindMarca(m, n), 0);
    ASSERT_EQ(l->GetLineOfTable(n, row, 1), 0);
    l->close();
  }
  const std::wstring item = row.Item();
  const std::wstring esperado = L"(" + std::to_wstring(row.Quantidade()) + L"x) " + item + L"  " +
                                row.Perfil() + L" " + row.Dimensoes() + L" L = 1500";

  kved::clearTranscript();
  // Recording is limited to the sketch, so a dimension command found below can't come from the
  // list built before.
  kved::recordSentCommands(true);
  croquis({pickEm(AcGePoint3d(0, 0, 0)), porHandle(marcas[0]), L"3000,0"});
  const auto enviados = kved::sentCommands();
  kved::recordSentCommands(false);
  EXPECT_EQ(cmdecho(), 1);

  // The work points at both ends, 2 x 10 across, and "PT" standing outside each end.
  const auto d = donuts();
  ASSERT_EQ(d.size(), 2u) << kvwin::toUtf8(said());
  // The nearer of the two is taken because the order of the donuts isn't part of what is tested.
  EXPECT_NEAR(std::fmin(d[0].distanceTo({3000, 0, 0}), d[1].distanceTo({3000, 0, 0})), 0, 1e-6);
  const auto pt = textos(L"PT");
  ASSERT_EQ(pt.size(), 2u);
  for (const Texto& t : pt) {
    EXPECT_NEAR(t.altura, 35.5, 1e-9);
    // Alignment code 2 is right, which belongs at the left end so that the text runs away from the
    // bar.
    const bool esquerda = t.h == 2;  // right-aligned: the left end's
    EXPECT_NEAR(t.alinhamento.x, esquerda ? 3000 - 35.5 : 4500 + 35.5, 1e-6);
    EXPECT_NEAR(t.alinhamento.y, 0, 1e-6);
    EXPECT_EQ(t.v, 2);
  }
  // Without this, two texts at the same end would pass the loop above.
  EXPECT_NE(pt[0].h, pt[1].h);

  // c:cotabarra ran on the copy: the hole chains stand below it.
  bool cotou = false;
  for (const std::wstring& c : enviados) cotou = cotou || c.find(L"\"_.DIM\"") == 0;
  EXPECT_TRUE(cotou);

  // The leader straight up from 210 right of the left end, the indicator at its end.
  const auto leaders = modelSpace(AcDbLeader::desc());
  ASSERT_EQ(leaders.size(), 1u) << kvwin::toUtf8(said());
  {
    AcDbLeader* l = nullptr;
    ASSERT_EQ(acdbOpenObject(l, leaders[0], AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(l->numVertices(), 2);
    // 3000 + 210 along the axis, then 10 x s = 100 straight up to the block.
    EXPECT_NEAR(l->vertexAt(0).distanceTo({3210, 0, 0}), 0, 1e-6);
    EXPECT_NEAR(l->vertexAt(1).distanceTo({3210, 100, 0}), 0, 1e-6);
    l->close();
  }
  // The entity after the INSERT is its attribute, read here for the diameter. The block's scale,
  // rotation and point are checked together with it as one printed list.
  EXPECT_TRUE(
      kvlisp::evaluate(L"(setq ind (entget (ssname (ssget \"X\" '((0 . \"INSERT\"))) 0)) "
                       L"att (entget (entnext (cdr (assoc -1 ind)))))"));
  std::wstring ind;
  ASSERT_TRUE(
      kvlisp::evaluate(L"(list (cdr (assoc 41 ind)) (if (assoc 50 ind) (cdr (assoc 50 ind)) 0.0) "
                       L"(cdr (assoc 1 att)) (cdr (assoc 10 ind)))",
                       &ind));
  EXPECT_EQ(ind, L"(10.0 0.0 \"18\" (3210.0 100.0 0.0))");

  // The label under the lower face at the middle, e = 3.55 + AF4 of the outer chain.
  const auto rotulo = textos(esperado);
  ASSERT_EQ(rotulo.size(), 1u) << kvwin::toUtf8(esperado);
  EXPECT_EQ(rotulo[0].camada, std::wstring(KvLayerToUsr(const_cast<wchar_t*>(L"POSICOES"))));
  EXPECT_EQ(rotulo[0].h, 1);
  EXPECT_EQ(rotulo[0].v, 3);
  EXPECT_NEAR(rotulo[0].alinhamento.x, 3750, 1e-6);
  // The lower face is at -25 and the label 13.55 x 10 = 135.5 below it, at -160.5.
  EXPECT_NEAR(rotulo[0].alinhamento.y, -25 - 13.55 * 10, 1e-6);
  // The copy has the list's mark too.
  const auto depois = modelSpace(KvMarca::desc());
  // The bar's own mark and the copy's. The check of the second relies on the model space being
  // listed in order of creation.
  ASSERT_EQ(depois.size(), 2u);
  KvMarca* m = nullptr;
  ASSERT_EQ(acdbOpenObject(m, depois[1], AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(std::wstring(m->text()), item);
  m->close();
}

// Runs the same bar through four variants with its mark in a plain-entity table, changing the work
// points, the direction and the holes, and checks what appears and where. The label text is the
// same in all of them; its height follows the holes.
TEST_F(FabBarraTest, WorkPointsEndOrderAndHolesDecideWhatIsDrawn) {
  struct Caso {
    const char* what;
    int pt;
    bool invertida, furada;
    // In plotted units: 3.55 + 10 for a drilled bar and 3.55 + 8 for an undrilled one, multiplied
    // by the scale of 10 in the check.
    double e;  // label offset below the lower face
  } casos[] = {
      {"drilled", 1, false, true, 13.55},
      {"second end left of the first", 1, true, true, 13.55},
      {"no work points", 0, false, true, 13.55},
      {"no holes: CotaAf1 by CotaC1", 1, false, false, 3.55 + 8},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.what);
    // Each variant starts from an empty model space, since the checks count entities.
    for (const AcDbObjectId& id : modelSpace()) {
      AcDbEntity* e = nullptr;
      ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForWrite), Acad::eOk);
      e->erase();
      e->close();
    }
    FabricaComPT = c.pt;
    // Pointing down-left, the rotation leaves the second end at the left.
    const AcGeVector3d u = c.invertida ? AcGeVector3d(-0.6, -0.8, 0) : AcGeVector3d(0.6, 0.8, 0);
    barra(u, 1500, c.furada);
    const AcDbObjectId t = marcaTabela({-300, 0, 0}, L"12");
    croquis({pickEm(AcGePoint3d(0, 0, 0)), porHandle(t), L"3000,0"});
    EXPECT_EQ(cmdecho(), 1);
    EXPECT_EQ(donuts().size(), c.pt ? 2u : 0u);
    const auto pt = textos(L"PT");
    ASSERT_EQ(pt.size(), c.pt ? 2u : 0u);
    // Turned about its lower end: the reversed bar runs from 2100 to 3600 at y -1200, its
    // second end at the left, its lower face 25 below.
    const double x0 = c.invertida ? 2100 : 3000, y0 = c.invertida ? -1200 : 0;
    for (const Texto& p : pt) {
      EXPECT_NEAR(p.alinhamento.x, p.h == 2 ? x0 - 35.5 : x0 + 1500 + 35.5, 1e-6);
      EXPECT_NEAR(p.alinhamento.y, y0, 1e-6);
    }
    if (c.pt) {
      // With both texts present their alignments must differ, one for each end.
      EXPECT_NE(pt[0].h, pt[1].h);
    }
    EXPECT_EQ(modelSpace(AcDbLeader::desc()).size(), c.furada ? 1u : 0u);
    const auto rotulo = textos(L"(2x) 12  L 50x50x5 L = 1500");
    ASSERT_EQ(rotulo.size(), 1u) << kvwin::toUtf8(said());
    EXPECT_NEAR(rotulo[0].alinhamento.x, x0 + 750, 1e-6);
    EXPECT_NEAR(rotulo[0].alinhamento.y, y0 - 25 - c.e * 10, 1e-6);
    // A table row has no Item: the copy gets no mark.
    EXPECT_TRUE(modelSpace(KvMarca::desc()).empty());
  }
}

// A diagonal member: c:cotabarra gets its lower face (the dimension line CotaAf1 + CotaAf2
// below it), and the leader of a drilled one stands where the vertical d right of its first
// face's left end meets its axis.
TEST_F(FabBarraTest, MemberIsDimensionedFromItsLowerFaceAndPointedAtItsAxis) {
  for (const bool furada : {false, true}) {
    SCOPED_TRACE(furada ? "drilled" : "plain");
    // The second pass must not find the first one's members, texts or leaders.
    for (const AcDbObjectId& id : modelSpace()) {
      AcDbEntity* e = nullptr;
      ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForWrite), Acad::eOk);
      e->erase();
      e->close();
    }
    tagKV_GBARRA r = {};
    ClearBarra(r);
    r.tipoPerfil = 4;
    r.posicao = 1;
    r.dim[0] = r.dim[1] = 50;
    r.dim[2] = 5;
    r.startPoint.set(0, 0, 0);
    // Sides 900 and 1200 give the length 1500 set below.
    r.endPoint.set(900, 1200, 0);
    r.comprimento = 1500;
    ResetEntityData(r.entityData);
    AcDbObjectId m;
    ASSERT_EQ(DesenhaBarra(&r, m), Acad::eOk);
    if (furada) {
      KvObject* o = nullptr;
      ASSERT_EQ(acdbOpenObject(o, m, AcDb::kForWrite), Acad::eOk);
      // The same hole values as in barra(), so the leader again stands 210 from the left end of
      // the face.
      DclFuracao d;
      d.rb1Linha = 1;
      d.numParafusos = 3;
      d.diamParafuso = 16;
      d.folgaParafuso = 2;
      d.c = 50;
      d.f1 = d.f2 = 30;
      o->SetFuracaoByRezuvid(d);
      o->close();
    }
    const AcDbObjectId t = marcaTabela({-300, 300, 0}, L"12");
    kved::clearTranscript();
    kved::recordSentCommands(true);
    croquis({pick(m), porHandle(t), L"3000,0"});
    const auto enviados = kved::sentCommands();
    kved::recordSentCommands(false);
    const auto membros = modelSpace(KvObject::desc());
    // The original and its copy; the copy is read as the second one.
    ASSERT_EQ(membros.size(), 2u) << kvwin::toUtf8(said());
    KvObject* o = nullptr;
    ASSERT_EQ(acdbOpenObject(o, membros[1], AcDb::kForRead), Acad::eOk);
    AcGePoint3d a, b;
    o->GetPointsOfEixo(a, b);
    // The expected positions are taken from the copy's own geometry, so the test holds without
    // fixed coordinates for the turned member.
    KvVector f1, f2;
    ASSERT_NE(o->GetFacesExternas(f1, f2, nullptr, nullptr), 0);
    o->close();
    EXPECT_NEAR(a.y, b.y, 1e-6);  // turned horizontal
    // Chosen by the start points' y, as leCopia does.
    const double inferior = std::fmin(f1.startPoint().y, f2.startPoint().y);
    const auto rotulo = textos(L"(2x) 12  L 50x50x5 L = 1500");
    ASSERT_EQ(rotulo.size(), 1u) << kvwin::toUtf8(said());
    EXPECT_NEAR(rotulo[0].alinhamento.x, (a.x + b.x) / 2, 1e-6);
    const double e = furada ? 13.55 : 3.55 + 8;
    EXPECT_NEAR(rotulo[0].alinhamento.y, inferior - e * 10, 1e-6);
    if (!furada) {
      std::wstring dim;
      for (const std::wstring& c : enviados)
        if (c.find(L"\"_.DIM\"") == 0) dim = c;
      ASSERT_FALSE(dim.empty()) << kvwin::toUtf8(said());
      // Its last point: the dimension line, (8 + 4) x 10 below the lower face.
      const std::size_t fim = dim.rfind(L" \"\" \"E\"");
      const std::wstring linha =
          dim.substr(dim.rfind(L' ', fim - 1) + 1, fim - dim.rfind(L' ', fim - 1) - 1);
      const double y = std::stod(linha.substr(linha.find(L',') + 1));
      // CotaAf1 + CotaAf2 = 8 + 4, times 10, is 120 below the face.
      EXPECT_NEAR(y, inferior - 120, 1e-3) << kvwin::toUtf8(dim);
      EXPECT_TRUE(modelSpace(AcDbLeader::desc()).empty());
      continue;
    }
    const auto leaders = modelSpace(AcDbLeader::desc());
    ASSERT_EQ(leaders.size(), 1u) << kvwin::toUtf8(said());
    AcDbLeader* l = nullptr;
    ASSERT_EQ(acdbOpenObject(l, leaders[0], AcDb::kForRead), Acad::eOk);
    // The left end of the first face, not of the axis, is where the distance of 210 starts.
    const double esquerda = std::fmin(f1.startPoint().x, f1.endPoint().x);
    EXPECT_NEAR(l->vertexAt(0).x, esquerda + 210, 1e-6);
    EXPECT_NEAR(l->vertexAt(0).y, a.y, 1e-6);
    EXPECT_NEAR(l->vertexAt(1).y, a.y + 100, 1e-6);
    l->close();
  }
}

// Runs the command to each of its early exits. A script that runs out of answers acts as Esc, so
// every case also ends at the prompt after its last answer, and both the number of entities and
// CMDECHO must be as before.
TEST_F(FabBarraTest, RefusalsAndEscAtEveryPromptEndQuietlyWithCmdechoBack) {
  barra(AcGeVector3d(1, 0, 0), 1500, false);
  // With radius 20 around (-500, -500), the pick at (-520, -500) falls on the circle itself.
  auto* circulo = new AcDbCircle(AcGePoint3d(-500, -500, 0), AcGeVector3d::kZAxis, 20);
  const AcDbObjectId c = append(circulo);
  // A plain line with no bar data passes the type check and is refused for its missing record.
  const AcDbObjectId solta = addLine({-500, 500, 0}, {500, 500, 0});
  auto* t = new AcDbText(AcGePoint3d(-300, 300, 0), L"12");
  t->setHeight(25);
  const AcDbObjectId marca = append(t);
  const std::wstring naBarra = pickEm({0, 0, 0});
  struct Caso {
    const char* what;
    std::vector<std::wstring> respostas;
    const wchar_t* mensagem;
  } casos[] = {
      {"Esc at the piece", {}, nullptr},
      {"a circle", {pickEm({-520, -500, 0})}, L"\nEntidade selecionada deve ser Barra ou Gousset."},
      {"a line without a record", {pickEm({0, 500, 0})}, L"\nBarra ainda nao definida."},
      {"Esc at the mark", {naBarra}, nullptr},
      {"a mark that is no text",
       {naBarra, porHandle(c)},
       L"\nSelecione o texto da marca de posicao."},
      {"Esc at the insertion point", {naBarra, porHandle(marca)}, nullptr},
  };
  (void)solta;
  const std::size_t antes = modelSpace().size();
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.what);
    kved::clearTranscript();
    croquis(k.respostas);
    EXPECT_EQ(cmdecho(), 1);
    // None of the cases gets past the insertion point, and nothing is drawn before that.
    EXPECT_EQ(modelSpace().size(), antes);
    if (k.mensagem != nullptr) {
      EXPECT_NE(said().find(k.mensagem), std::wstring::npos) << kvwin::toUtf8(said());
    }
    // These messages belong to the steps after the prompts, which no case may reach.
    EXPECT_EQ(said().find(L"\nNao consigo"), std::wstring::npos);
  }
}

// Two stops after the prompts, with different remains. Without a table the command ends after the
// copy has been drawn; without the module no copy is made. CMDECHO must come back in both.
TEST_F(FabBarraTest, WithoutTheGeneralCommandsOrAListTheSketchStops) {
  barra(AcGeVector3d(1, 0, 0), 1500, false);
  auto* t = new AcDbText(AcGePoint3d(-300, 300, 0), L"12");
  t->setHeight(25);
  const AcDbObjectId marca = append(t);
  const std::vector<std::wstring> respostas = {pickEm({0, 0, 0}), porHandle(marca), L"3000,0"};
  // No plain-entity table: the copy and its dimensions stay, no label.
  const std::size_t antes = modelSpace().size();
  croquis(respostas);
  EXPECT_NE(said().find(L"\nNao consigo localizar lista de material da peca."), std::wstring::npos)
      << kvwin::toUtf8(said());
  // The bar is four lines, so more than four new entities means that something was drawn beyond
  // the copied lines.
  EXPECT_GT(modelSpace().size(), antes + 4);
  EXPECT_TRUE(textos(L"(x)   L = ").empty());
  EXPECT_EQ(cmdecho(), 1);

  ASSERT_TRUE(unload(L"Zudiduva18"));
  // Counted again because the first run left its sketch in the drawing.
  const std::size_t agora = modelSpace().size();
  kved::clearTranscript();
  croquis(respostas);
  EXPECT_NE(said().find(L"\nNao consigo gerar croquis da barra."), std::wstring::npos)
      << kvwin::toUtf8(said());
  EXPECT_EQ(modelSpace().size(), agora);
  EXPECT_EQ(cmdecho(), 1);
}

// The variable is read after the leader is drawn, so its absence costs the block alone: the
// leader, label and work points must still be there.
TEST_F(FabBarraTest, WithoutTheInstallationRootOnlyTheIndicatorIsLeftOut) {
  barra(AcGeVector3d(1, 0, 0), 1500, true);
  const AcDbObjectId t = marcaTabela({-300, 300, 0}, L"12");
  unsetenv("RUVADID2010");
  croquis({pickEm({0, 0, 0}), porHandle(t), L"3000,0"});
  const std::wstring aviso = L"\nRUVADID2010 nao definida: indicador de furos nao inserido.";
  const std::size_t p = said().find(aviso);
  ASSERT_NE(p, std::wstring::npos) << kvwin::toUtf8(said());
  // A second search after the first hit shows that the message is given once.
  EXPECT_EQ(said().find(aviso, p + 1), std::wstring::npos);
  EXPECT_EQ(modelSpace(AcDbLeader::desc()).size(), 1u);
  EXPECT_TRUE(modelSpace(AcDbBlockReference::desc()).empty());
  EXPECT_EQ(textos(L"(2x) 12  L 50x50x5 L = 1500").size(), 1u);
  EXPECT_EQ(textos(L"PT").size(), 2u);
}

// A gusset outline: copied as it stands, labelled under its centre, nothing else drawn.
TEST_F(FabBarraTest, GussetOutlineIsCopiedAndLabelledBelowItsCentre) {
  // The application name has to be registered before the gusset's data can be attached.
  acdbRegApp(L"CHAPA_GOUSSET");
  auto* p = new AcDbPolyline;
  // An uneven outline: its box is 300 x 250 with the centre at (150, 125), while the mean of the
  // vertices would be at y 87.5, so the label's place tells the two apart.
  const AcGePoint2d vs[] = {{0, 0}, {300, 0}, {300, 250}, {0, 100}};
  for (unsigned i = 0; i < 4; ++i) p->addVertexAt(i, vs[i]);
  p->setClosed(true);
  const AcDbObjectId g = append(p);
  ads_name n;
  acdbGetAdsName(n, g);
  SetXDataChapaGousset(n);
  ASSERT_EQ(IsChapaGousset(n), 1);
  const AcDbObjectId t = marcaTabela({-300, 300, 0}, L"G1");
  kved::recordSentCommands(true);
  // The pick is the base of the copy, so everything moves by 3000 - 150 = 2850 and the centre goes
  // to (3000, 125).
  croquis({pickEm({150, 0, 0}), porHandle(t), L"3000,0"});
  const auto enviados = kved::sentCommands();
  kved::recordSentCommands(false);
  EXPECT_EQ(modelSpace(AcDbPolyline::desc()).size(), 2u) << kvwin::toUtf8(said());
  for (const std::wstring& c : enviados) EXPECT_EQ(c.find(L"\"_.DIM\""), std::wstring::npos) << c;
  EXPECT_TRUE(donuts().empty());
  EXPECT_TRUE(textos(L"PT").empty());
  EXPECT_TRUE(modelSpace(AcDbLeader::desc()).empty());
  const auto rotulo = textos(L"(2x) G1  L 50x50x5 L = 1500");
  ASSERT_EQ(rotulo.size(), 1u) << kvwin::toUtf8(said());
  // Code 4 is middle alignment, so the label is centred on its point both ways.
  EXPECT_EQ(rotulo[0].h, 4);
  EXPECT_NEAR(rotulo[0].altura, 20.3, 1e-9);
  EXPECT_NEAR(rotulo[0].rotacao, 0, 1e-12);
  // Half of 300 plus 6 x 10 is 210 below the centre, which puts the label at y -85.
  EXPECT_TRUE(rotulo[0].alinhamento.isEqualTo({3000, 125 - 210, 0}, AcGeTol()))
      << rotulo[0].alinhamento.x << "," << rotulo[0].alinhamento.y;
  double maior = 0, menor = 0;
  AcGePoint3d centro;
  // Measured on the original, still in its place.
  ASSERT_TRUE(ExtensaoGousset(n, maior, menor, centro));
  EXPECT_DOUBLE_EQ(maior, 300);
  EXPECT_DOUBLE_EQ(menor, 250);
  EXPECT_TRUE(centro.isEqualTo({150, 125, 0}));
}

// A gusset whose mark belongs to a list entity: the copy's mark from its second vertex at 45
// degrees to its first edge, 10 x s long, with the row's Item.
TEST_F(FabBarraTest, GussetOfAListGetsItsMarkAtFortyFiveDegrees) {
  acdbRegApp(L"CHAPA_GOUSSET");
  auto* p = new AcDbPolyline;
  const AcGePoint2d vs[] = {{0, 0}, {300, 0}, {300, 250}, {0, 100}};
  for (unsigned i = 0; i < 4; ++i) p->addVertexAt(i, vs[i]);
  p->setClosed(true);
  ads_name n;
  acdbGetAdsName(n, append(p));
  SetXDataChapaGousset(n);
  // The mark comes from a list entity, so the item is known and the copy gets a mark of its own,
  // which a table row doesn't give.
  const AcDbObjectId marca = marcaDeLista();
  croquis({pickEm({150, 0, 0}), porHandle(marca), L"3000,0"});
  const auto marcas = modelSpace(KvMarca::desc());
  ASSERT_EQ(marcas.size(), 2u) << kvwin::toUtf8(said());
  KvMarca* m = nullptr;
  ASSERT_EQ(acdbOpenObject(m, marcas[1], AcDb::kForRead), Acad::eOk);
  AcGePoint3d p1, p2;
  m->Ptini(p1);
  m->Ptnext(p2);
  EXPECT_EQ(std::wstring(m->text()), L"G1");
  m->close();
  // The second vertex (300, 0) moved by the 2850 of the copy.
  EXPECT_NEAR(p1.distanceTo({3150, 0, 0}), 0, 1e-6);
  const double r = 100 / std::sqrt(2.0);
  EXPECT_NEAR(p2.distanceTo({3150 - r, -r, 0}), 0, 1e-6) << p2.x << "," << p2.y;
  EXPECT_EQ(textos(L"(2x) G1  CH 8x300x250 L = 300").size(), 1u) << kvwin::toUtf8(said());
}

// A plate member: copied as it stands, its label half its longer side + 6 x s under the centre
// of its own view's limits, its mark from the end of its first edge at 45 degrees to it.
TEST_F(FabBarraTest, PlateGussetIsLabelledByItsViewLimitsAndMarkedFromItsFirstEdge) {
  AcGePoint3d o(0, 0, 0);
  const AcDbObjectId g = append(new KvChapa(o, KvObject::Superior, 300, 8, 400, 0, 0));
  const AcDbObjectId marca = marcaDeLista();
  croquis({pick(g), porHandle(marca), L"3000,0"});
  const auto chapas = modelSpace(KvChapa::desc());
  ASSERT_EQ(chapas.size(), 2u) << kvwin::toUtf8(said());
  ads_name copia;
  acdbGetAdsName(copia, chapas[1]);
  double maior = 0, menor = 0;
  AcGePoint3d centro;
  // Measured on the copy, since the label is placed from the copy's limits.
  ASSERT_TRUE(ExtensaoGousset(copia, maior, menor, centro));
  EXPECT_GE(maior, menor);
  KvVector aresta;
  {
    KvObject* c = nullptr;
    ASSERT_EQ(acdbOpenObject(c, chapas[1], AcDb::kForRead), Acad::eOk);
    // Compares the longer side with the limits asked directly from the plate, so the label check
    // below doesn't rest on ExtensaoGousset alone.
    EXPECT_NEAR(
        maior,
        std::fmax(c->GetMaxX(KvObject::VistaIndefinida) - c->GetMinX(KvObject::VistaIndefinida),
                  c->GetMaxY(KvObject::VistaIndefinida) - c->GetMinY(KvObject::VistaIndefinida)),
        1e-9);
    // Finds the first edge of type 2 in the order marcaGousset searches. The step isn't taken once
    // the edge is found, so aresta keeps it.
    for (int i = 0; c->GetVector(i, aresta) && aresta.type() != 2; ++i) {}
    c->close();
  }
  ASSERT_EQ(aresta.type(), 2);
  const auto rotulo = textos(L"(2x) G1  CH 8x300x250 L = 300");
  ASSERT_EQ(rotulo.size(), 1u) << kvwin::toUtf8(said());
  // Half the longer side plus 6 x 10 straight down from the centre.
  EXPECT_NEAR(rotulo[0].alinhamento.distanceTo(centro - AcGeVector3d(0, maior / 2 + 60, 0)), 0,
              1e-6);
  const auto marcas = modelSpace(KvMarca::desc());
  ASSERT_EQ(marcas.size(), 2u);
  KvMarca* m = nullptr;
  ASSERT_EQ(acdbOpenObject(m, marcas[1], AcDb::kForRead), Acad::eOk);
  AcGePoint3d p1, p2;
  m->Ptini(p1);
  m->Ptnext(p2);
  m->close();
  EXPECT_NEAR(p1.distanceTo(aresta.endPoint()), 0, 1e-6);
  // The edge's own direction opened by 45 degrees; the mark's second point lies 10 x s = 100 along
  // it.
  const double a = aresta.direction() + kPi / 4;
  EXPECT_NEAR(p2.distanceTo(p1 + AcGeVector3d(std::cos(a), std::sin(a), 0) * 100), 0, 1e-6);
}

// Uses the two table functions directly, without running the command. Two marks have rows in the
// same drawing, so a search by handle has to keep the cells of one and leave those of the other.
TEST_F(FabBarraTest, TableCellsAreFoundByTheHandleAndTheirColumnKey) {
  auto* t = new AcDbText(AcGePoint3d(-300, 300, 0), L"7");
  const AcDbObjectId marca = append(t);
  const AcDbObjectId outra = marcaTabela({-300, 600, 0}, L"8");
  // The values PRF, DIM and CMP repeat their column keys, so a value read from the wrong column
  // shows at once.
  ASSERT_TRUE(kvlisp::evaluate(L"(kv_add_lista \"" + handle(marca) +
                               L"\" \"7\" \"\" \"PRF\" \"DIM\" \"CMP\" \"1\" \"2\" \"\")"));
  (void)outra;
  ads_name todas, linha = {0, 0};
  resbuf filtro[2] = {{nullptr, -3, {}}, {nullptr, 1001, {}}};
  filtro[0].rbnext = &filtro[1];
  filtro[1].resval.rstring = const_cast<wchar_t*>(L"KV_LIST");
  ASSERT_EQ(acedSSGet(L"X", nullptr, nullptr, filtro, todas), RTNORM);
  Adesk::Int32 n = 0;
  acedSSLength(todas, &n);
  const std::wstring h7 = handle(marca);
  // Gathers the row as rotuloDaTabela does: the first cell creates the set and the others join it.
  for (Adesk::Int32 i = 0; i < n; ++i) {
    ads_name e;
    acedSSName(todas, i, e);
    if (TemHandleNaLista(h7.c_str(), e)) acedSSAdd(e, linha[0] ? linha : nullptr, linha);
  }
  wchar_t v[64];
  ASSERT_TRUE(ValorCelulaLista(linha, L"POS", v, 64));
  EXPECT_STREQ(v, L"7");
  ASSERT_TRUE(ValorCelulaLista(linha, L"CMP", v, 64));
  EXPECT_STREQ(v, L"CMP");
  // The buffer still holds "CMP" from the reading before, so an empty text afterwards proves that
  // an unknown key clears it.
  EXPECT_FALSE(ValorCelulaLista(linha, L"XYZ", v, 64));
  EXPECT_STREQ(v, L"");
  ads_name celula;
  ASSERT_EQ(acedSSName(linha, 0, celula), RTNORM);
  EXPECT_TRUE(TemHandleNaLista(h7.c_str(), celula));
  EXPECT_FALSE(TemHandleNaLista(L"FFFFF", celula));
  acedSSFree(linha);
  acedSSFree(todas);
}

}  // namespace
