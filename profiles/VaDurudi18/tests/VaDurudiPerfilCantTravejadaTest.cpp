// Built-up pairs of angles: folded side by side and in cross, rolled in T, side by side and on
// their points. Their OK rules, reference points, plates, dimensions and bill-of-materials rows,
// and the rolled pairs' mass and area from the catalogue row.
#include "VaDurudiLaminadoSupport.h"

#include <algorithm>
#include <utility>

#include "KV__MaterialList18/KvMaterialList.h"
#include "KvObjects18/members/KvCantUDobrada.h"
#include "KvObjects18/members/KvChapa.h"
#include "KvObjects18/rolled/KvCantTEELaminada.h"
#include "VaDurudi18/commands/KvComandosPerfil.h"
#include "db/AcDbDimension.h"

namespace {

using namespace perfiltest;
using Linhas = std::vector<std::wstring>;

// Scripts the commands for pairs of angles through their dialogs and checks what lands in the
// drawing. The static builders turn sizes into dialog lines, run() plays them, and the readers
// open the stored entities and return plain copies or counts. Members and plates share the model
// space and are told apart by class. The usual script gives sizes, views, battening, OK and then
// the insertion point. Commands keep state, which EstadoDoComando reads, so tests retype their
// sizes and call apaga() before counting again.
class CantTravejadaTest : public LaminadoTest {
 protected:
  void SetUp() override {
    LaminadoTest::SetUp();
    // copy_file without options throws when the target exists, so the base SetUp must not have put
    // these two lists in place.
    for (const char* lst : {"plf.lst", "plv.lst"})
      fs::copy_file(instalado_ / "Perfis" / "Listas" / lst, lista(lst));
  }
  // The members without their plates, in order.
  std::vector<AcDbObjectId> membros() const {
    // Hides the base version, whose result includes the plates, so membros().size() is 1 even for
    // a pair with five plates. An entity that does not open is left out.
    std::vector<AcDbObjectId> r;
    for (const AcDbObjectId& id : LaminadoTest::membros()) {
      AcDbEntity* e = nullptr;
      if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) continue;
      if (!e->isKindOf(KvChapa::desc())) r.push_back(id);
      e->close();
    }
    return r;
  }
  Membro unico() const {
    // EXPECT because a fatal ASSERT cannot be used in a function that returns a value. Without a
    // member the test goes on with a default Membro; with several it gets the last.
    const std::vector<AcDbObjectId> m = membros();
    EXPECT_EQ(m.size(), 1u) << utf8(said());
    return m.empty() ? Membro{} : membro(m.back());
  }
  // Where a section inserted at the point with insertion choice 0 starts, against CENTER.
  AcGePoint3d deslocamento(const wchar_t* comando, const Linhas& l) {
    // Both runs insert at 0,0, so the starts differ only by the section's own shift. The first run
    // picks nothing in ins_list and so counts on the dialog opening at choice 0. Each run needs an
    // empty drawing because unico() expects one member.
    apaga();
    run(comando, l + kOkEm(L"0,0"));
    const AcGePoint3d escolha = unico().inicio;
    apaga();
    run(comando, l + Linhas{L"{dialog pick ins_list 2}"} + kOkEm(L"0,0"));
    const AcGePoint3d centro = unico().inicio;
    apaga();
    return AcGePoint3d(escolha.x - centro.x, escolha.y - centro.y, 0);
  }
  static Linhas kOkEm(const wchar_t* ponto) { return Linhas{L"{dialog ok}", ponto}; }
  // Tile a is the overall width for the U pairs but the gap for the T and the crosses.
  static Linhas tiles(const wchar_t* h, const wchar_t* b, const wchar_t* t, const wchar_t* a) {
    return secao(h, b, t) + Linhas{std::wstring(L"{dialog set a ") + a + L"}"};
  }
  // The inner OK closes the battening dialog and confirms its spacing; the caller must still send
  // the main dialog's OK.
  static Linhas travejar(const Linhas& l) {
    return Linhas{L"{dialog press travejar}"} + l + Linhas{L"{dialog ok}"};
  }
  // What the dialog said to the last OK; the dialog is then cancelled.
  std::wstring respostaAoOk(const wchar_t* comando, const Linhas& l) {
    // The lines in l may hold a nested dialog's OK, so the search runs from the end to reach the
    // main one. Without any OK the result is empty, and looking for a message in it fails.
    kved::clearTranscript();
    run(comando, l + Linhas{L"{dialog ok}", L"{dialog cancel}"});
    const std::wstring t = said();
    const std::size_t ok = t.rfind(L"{dialog ok}");
    return ok == std::wstring::npos ? L"" : t.substr(ok);
  }
  struct Chapa {
    AcGePoint3d inicio;
    KvObject::KvVistas vista;
    double anguloSecao, anguloVista, comprimento;
  };
  std::vector<Chapa> placas() const {
    std::vector<Chapa> r;
    for (const AcDbObjectId& id : modelSpace(KvChapa::desc())) {
      KvChapa* c = nullptr;
      if (acdbOpenObject(c, id, AcDb::kForRead) != Acad::eOk) continue;
      r.push_back(
          {c->startPoint(), c->Vista(), c->angleSecao(), c->angleVista(), c->getComprimentoReal()});
      c->close();
    }
    return r;
  }
  // Keeps the model space order, which the tests rely on: the two end plates first, then the inner
  // ones.
  std::vector<double> xs() const {
    std::vector<double> r;
    for (const Chapa& c : placas()) r.push_back(c.inicio.x);
    return r;
  }
  // The rotated dimensions linked to the member: their rotations and extension points.
  struct Girada {
    double rotacao;
    AcGePoint3d p1, p2;
  };
  static std::vector<Girada> giradas(const AcDbObjectId& membro) {
    std::vector<Girada> r;
    KvObject* o = nullptr;
    if (acdbOpenObject(o, membro, AcDb::kForRead) != Acad::eOk) return r;
    AcArray<AcDbObjectId> cotas;
    o->RelativeDim(cotas);
    o->close();
    for (int i = 0; i < cotas.length(); ++i) {
      AcDbRotatedDimension* d = nullptr;
      // The typed open fails for an object of another class, so dimensions that are not rotated
      // are passed over: the folded U section has six linked dimensions and yields one here.
      if (acdbOpenObject(d, cotas[i], AcDb::kForRead) != Acad::eOk) continue;
      r.push_back({d->rotation(), d->xLine1Point(), d->xLine2Point()});
      d->close();
    }
    return r;
  }
  static int ligadas(const AcDbObjectId& id, bool cotas) {
    KvObject* m = nullptr;
    // A member that does not open gives -1, since 0 could pass for a member without links.
    if (acdbOpenObject(m, id, AcDb::kForRead) != Acad::eOk) return -1;
    AcArray<AcDbObjectId> ids;
    if (cotas)
      m->RelativeDim(ids);
    else
      m->RelativePos(ids);
    m->close();
    return ids.length();
  }
  // The plate count of the one bill of materials' plate row; -1 without it.
  int chapasNaLista(int* linhas = nullptr) const {
    // Row 0 is the member's and row 1 the plates', so a plate count needs two rows. The early
    // returns leave linhas unwritten, so callers must give it a starting value.
    const std::vector<AcDbObjectId> listas = modelSpace(KvMaterialList::desc());
    if (listas.size() != 1u) return -1;
    KvMaterialList* l = nullptr;
    if (acdbOpenObject(l, listas[0], AcDb::kForRead) != Acad::eOk) return -1;
    Linha placas;
    const int n = l->NumLinhas();
    if (n > 1) l->GetLinhaOnEntry(placas, 1);
    l->close();
    if (linhas != nullptr) *linhas = n;
    return n > 1 ? placas.Quantidade() : -1;
  }
};

const Linhas kCota = {L"{dialog set dimensionar 1}"};
const Linhas kOk = {L"{dialog ok}"};
const Linhas kLista = {L"{dialog press 1114}", L"{dialog ok}"};

TEST_F(CantTravejadaTest, TheFoldedUTakesTheGapFromTheOverallWidthAndChecksItsPlates) {
  run(L"pcantudob", tiles(L"90", L"50", L"3", L"108") + travejar({L"{dialog set altura 50}"}) +
                        kOk + Linhas{L"0,0"});
  ASSERT_EQ(membros().size(), 1u) << utf8(said());
  KvCantUDobrada* u = nullptr;
  ASSERT_EQ(acdbOpenObject(u, membros()[0], AcDb::kForRead), Acad::eOk);
  double gap = 0.0;
  u->gap(gap);
  u->close();
  // a - 2b = 108 - 2 x 50 = 8; the gap itself is not typed.
  EXPECT_DOUBLE_EQ(gap, 8.0);
  const AcGePoint3d d = deslocamento(
      L"pcantudob", tiles(L"90", L"50", L"3", L"108") + travejar({L"{dialog set altura 50}"}));
  EXPECT_NEAR(d.x, -54, 1e-9);
  EXPECT_NEAR(d.y, -30, 1e-9);  // RIGHT

  // The gap below 0 fails the battens' rule before the data check.
  EXPECT_NE(
      respostaAoOk(L"pcantudob", tiles(L"90", L"50", L"3", L"90")).find(L"Erro no Travejamento."),
      std::wstring::npos);
  // The battening dialog takes plates up to a + 2b = 208; the legs hold them to a - 2t = 102.
  const std::wstring alto = respostaAoOk(
      L"pcantudob", tiles(L"90", L"50", L"3", L"108") + travejar({L"{dialog set altura 150}"}));
  EXPECT_NE(alto.find(L"Dados inválidos para gerar perfil."), std::wstring::npos) << utf8(alto);
  // The state holds the 150, so the battening dialog took it and the refusal came from the main
  // OK.
  EXPECT_DOUBLE_EQ(EstadoDoComando(L"pcantudob")->AlturaTrav, 150.0);
  EXPECT_TRUE(membros().empty());
}

TEST_F(CantTravejadaTest, TheFoldedUSectionMeasuresItsHeightToTheFootAndTheTopViewItsPlates) {
  run(L"pcantudob", tiles(L"90", L"50", L"3", L"108") + travejar({L"{dialog set altura 50}"}) +
                        kCota + kOk + Linhas{L"0,0"});
  ASSERT_EQ(membros().size(), 1u) << utf8(said());
  KvObject* m = nullptr;
  ASSERT_EQ(acdbOpenObject(m, membros()[0], AcDb::kForRead), Acad::eOk);
  AcGePoint3d f[4];
  m->GetLimitPointsOfFaces(f[0], f[1], f[2], f[3]);
  m->close();
  EXPECT_EQ(ligadas(membros()[0], true), 6);
  const std::vector<Girada> g = giradas(membros()[0]);
  ASSERT_EQ(g.size(), 1u);
  // Comparing points, not just the measure, ties the dimension to the member's own limit points.
  EXPECT_EQ(g[0].p1, f[0]);
  EXPECT_EQ(g[0].p2, f[1]);
  EXPECT_EQ(placas().size(), 1u);

  apaga();
  run(L"pcantudob", tiles(L"90", L"50", L"3", L"108") +
                        vista({L"{dialog set l 3000}", L"{dialog press fig2}"}) +
                        travejar({L"{dialog set altura 60}", L"{dialog set largura 50}",
                                  L"{dialog set n_partes 4}"}) +
                        kCota + kOk + Linhas{L"0,0"});
  ASSERT_EQ(membros().size(), 1u) << utf8(said());
  EXPECT_EQ(ligadas(membros()[0], true), 7);
  EXPECT_EQ(placas().size(), 5u);
  // The spacing dimensions stand at the plates' edge, (a - A) / 2 above the lower face.
  const Membro u = membro(membros()[0]);
  // (3000 - 50) / 4 = 737.5, the length less one plate over the number of parts. The search leaves
  // its place in the list open.
  EXPECT_NE(std::find(u.cotas.begin(), u.cotas.end(), 737.5), u.cotas.end());
}

TEST_F(CantTravejadaTest, TheFoldedCrossAlwaysHasPlatesTheGapLongAtTheConfirmedSpacing) {
  run(L"pcantxdob", tiles(L"60", L"60", L"3", L"8") + kCota + kOk + Linhas{L"100,100"});
  ASSERT_EQ(membros().size(), 1u) << utf8(said());
  ASSERT_EQ(placas().size(), 1u);
  EXPECT_DOUBLE_EQ(placas()[0].comprimento, 8.0);
  EXPECT_EQ(placas()[0].vista, KvObject::Direita);
  EXPECT_EQ(ligadas(membros()[0], true), 3);
  const std::vector<Girada> g = giradas(membros()[0]);
  ASSERT_EQ(g.size(), 2u);
  for (const Girada& d : g) {
    EXPECT_DOUBLE_EQ(d.rotacao, M_PI / 4);
    // The leg is measured along 45 degrees: its points were turned about its bend.
    const double c = std::sqrt(0.5);
    // Projects the line between the points on the 45 degree direction, whose unit vector is (c,
    // c). With fabs the order of the two points does not matter.
    EXPECT_NEAR(std::fabs((d.p1.x - d.p2.x) * c + (d.p1.y - d.p2.y) * c), 60.0, 1e-9);
  }

  const AcGePoint3d d = deslocamento(L"pcantxdob", tiles(L"60", L"60", L"3", L"8"));
  // 60 x sin 45 = 42.4264 is the leg's reach; x adds half of the gap, 4.
  EXPECT_NEAR(d.x, -46.4264, 1e-4);  // RIGHT DOWN
  EXPECT_NEAR(d.y, 42.4264, 1e-4);

  // A side view needs the battening confirmed in this run.
  const std::wstring semTrav =
      respostaAoOk(L"pcantxdob", tiles(L"60", L"60", L"3", L"8") + vista({L"{dialog set l 3000}"}));
  EXPECT_NE(semTrav.find(L"Erro no Travejamento."), std::wstring::npos) << utf8(semTrav);

  apaga();
  run(L"pcantxdob", tiles(L"60", L"60", L"3", L"8") +
                        vista({L"{dialog set l 3000}", L"{dialog set gerar_listamat 1}",
                               L"{dialog set num_pecas 1}"}) +
                        travejar({L"{dialog set largura 500}", L"{dialog set n_partes 4}"}) +
                        kCota + kOk + Linhas{L"0,0"} + kLista);
  ASSERT_EQ(membros().size(), 1u) << utf8(said());
  // (3000 - 500) / 4 = 625. The end plates start at 0 and 3000 - 500 = 2500, the inner ones at
  // multiples of 625.
  EXPECT_DOUBLE_EQ(EstadoDoComando(L"pcantxdob")->Espacamento, 625.0);
  EXPECT_EQ(xs(), (std::vector<double>{0, 2500, 625, 1250, 1875}));
  for (const Chapa& c : placas()) EXPECT_DOUBLE_EQ(c.comprimento, 8.0);
  EXPECT_EQ(chapasNaLista(), 5);
  EXPECT_EQ(ligadas(membros()[0], true), 3);

  apaga();
  run(L"pcantxdob", tiles(L"60", L"60", L"3", L"8") +
                        vista({L"{dialog set l 3000}", L"{dialog press fig2}"}) +
                        travejar({L"{dialog set largura 500}", L"{dialog set n_partes 4}"}) +
                        kCota + kOk + Linhas{L"0,0"});
  ASSERT_EQ(membros().size(), 1u) << utf8(said());
  EXPECT_EQ(ligadas(membros()[0], true), 6);
  for (const Chapa& c : placas()) EXPECT_EQ(c.vista, KvObject::Direita);
}

// A row of 100 x 100 x 8 at 12.2 kg/m: the pair weighs 24.4 kg/m over 2 x 12.2 x 127.1848 mm2.
TEST_F(CantTravejadaTest, TheRolledPairsTakeTwiceTheRowsMassAndArea) {
  escreve("pl_lam.lst", "100\t100\t8\t12.2\r\n");
  const struct {
    const wchar_t* comando;
    const wchar_t* a;
    Linhas trav;
  } casos[] = {
      {L"pcanttelam", L"0", {}},
      {L"pcantulam", L"216", travejar({L"{dialog set altura 100}"})},
      {L"pcantcruzlam", L"10", {}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(utf8(c.comando));
    apaga();
    // Tile a is set before the row is picked, so the result also depends on the row leaving it
    // alone. The U's gap is then 216 - 2 x 100 = 16, and the U is the one pair here that needs
    // battening confirmed for a section.
    run(c.comando, Linhas{L"{dialog set a " + std::wstring(c.a) + L"}", L"{dialog pick lista 0}"} +
                       c.trav + kOk + Linhas{L"0,0"});
    const Membro m = unico();
    EXPECT_DOUBLE_EQ(m.kgMetro, 24.4);
    // The area follows from the mass, 24.4 x 127.1848; the plain outline would give 2 x 192 x 8 =
    // 3072.
    EXPECT_NEAR(m.area, 3103.30912, 1e-9);
  }
  KvCantTEELaminada* t = nullptr;
  apaga();
  run(L"pcanttelam", Linhas{L"{dialog set a 7}", L"{dialog pick lista 0}"} +
                         travejar({L"{dialog set altura 20}"}) + kOk + Linhas{L"0,0"});
  const std::vector<AcDbObjectId> ts = modelSpace(KvCantTEELaminada::desc());
  ASSERT_EQ(ts.size(), 1u);
  ASSERT_EQ(acdbOpenObject(t, ts[0], AcDb::kForRead), Acad::eOk);
  double eixoY = 0.0, afastamento = 0.0;
  t->EixoY(eixoY);
  t->Afastamento(afastamento);
  t->close();
  EXPECT_NEAR(eixoY, 200.0 / 3, 1e-9);
  EXPECT_DOUBLE_EQ(afastamento, 7.0);  // the row leaves tile a as it was
  // Typed numbers are not the row's: no mass.
  apaga();
  // The typed sizes equal the row that is then picked. Only the later t = 9 departs from it, and
  // that is enough to drop the mass.
  run(L"pcantulam", tiles(L"100", L"100", L"8", L"216") + Linhas{L"{dialog pick lista 0}"} +
                        Linhas{L"{dialog set t 9}"} + travejar({L"{dialog set altura 100}"}) + kOk +
                        Linhas{L"0,0"});
  EXPECT_DOUBLE_EQ(unico().kgMetro, 0.0);
  EXPECT_EQ(le("pl_lam.lst"), "100\t100\t8\t12.2\r\n");
  EXPECT_EQ(said().find(L"the tile addtolist is enabled"), std::wstring::npos);
}

TEST_F(CantTravejadaTest, TheRolledTWithoutPlatesHasNoSpacingsAndAMemberRowOnly) {
  escreve("pl_lam.lst", "100\t100\t8\t12.2\r\n");
  run(L"pcanttelam", Linhas{L"{dialog pick lista 0}"} +
                         vista({L"{dialog set l 3000}", L"{dialog press fig2}",
                                L"{dialog set gerar_listamat 1}", L"{dialog set num_pecas 1}"}) +
                         kCota + kOk + Linhas{L"0,0"} + kLista);
  ASSERT_EQ(membros().size(), 1u) << utf8(said());
  EXPECT_TRUE(placas().empty());
  EXPECT_EQ(ligadas(membros()[0], true), 5);
  int linhas = 0;
  // -1 alone could also mean that there is no list, so the row count is read too: 1 proves that
  // the list exists and holds the member's row.
  EXPECT_EQ(chapasNaLista(&linhas), -1);
  EXPECT_EQ(linhas, 1);
}

TEST_F(CantTravejadaTest, TheRolledUCountsItsPlatesFromTheFirstToTheLast) {
  // The empty v is the section and the other a side view; the pair is refused without battening in
  // both.
  for (const Linhas& v : {Linhas{}, vista({L"{dialog set l 1000}"})}) {
    const std::wstring r = respostaAoOk(L"pcantulam", tiles(L"90", L"100", L"8", L"216") + v);
    EXPECT_NE(r.find(L"Erro no Travejamento."), std::wstring::npos) << utf8(r);
  }
  const AcGePoint3d d = deslocamento(
      L"pcantulam", tiles(L"90", L"100", L"8", L"216") + travejar({L"{dialog set altura 100}"}));
  // Half of a = 216, while -30 is a third of h = 90, as for the folded U.
  EXPECT_NEAR(d.x, -108, 1e-9);  // RIGHT
  EXPECT_NEAR(d.y, -30, 1e-9);

  apaga();
  run(L"pcantulam", tiles(L"90", L"100", L"8", L"216") +
                        vista({L"{dialog set l 1000}", L"{dialog set gerar_listamat 1}",
                               L"{dialog set num_pecas 1}"}) +
                        travejar({L"{dialog set altura 100}", L"{dialog set largura 300}",
                                  L"{dialog set n_partes 2}"}) +
                        kOk + Linhas{L"0,0"} + kLista);
  // (1000 - 300) / 2 = 350, and the last plate starts at 1000 - 300 = 700.
  EXPECT_EQ(xs(), (std::vector<double>{0, 700, 350}));
  EXPECT_EQ(chapasNaLista(), 3);

  apaga();
  run(L"pcantulam", tiles(L"90", L"100", L"8", L"216") +
                        vista({L"{dialog set l 1000}", L"{dialog press fig2}"}) +
                        travejar({L"{dialog set altura 100}", L"{dialog set largura 100}",
                                  L"{dialog set n_partes 2}"}) +
                        kCota + kOk + Linhas{L"0,0"});
  ASSERT_EQ(membros().size(), 1u) << utf8(said());
  EXPECT_EQ(ligadas(membros()[0], true), 7);
  // 450 is the spacing, (1000 - 100) / 2. After the overall width of 216 come the leg, the gap of
  // 216 - 2 x 100 = 16 and the other leg.
  EXPECT_EQ(unico().cotas, (std::vector<double>{1000, 500, 450, 216, 100, 16, 100}));
}

TEST_F(CantTravejadaTest, TheRolledPairOnItsPointsNeedsItsBattensConfirmed) {
  run(L"pcantcruzlam", tiles(L"100", L"75", L"8", L"10") + kOk + Linhas{L"0,0"});
  EXPECT_EQ(placas().size(), 1u);
  const AcGePoint3d d = deslocamento(L"pcantcruzlam", tiles(L"100", L"75", L"8", L"10"));
  EXPECT_NEAR(d.x, -75.7107, 1e-4);  // RIGHT DOWN
  EXPECT_NEAR(d.y, 70.7107, 1e-4);
  kved::clearTranscript();
  // In a section the battening button is off, so unlike the U this pair has nothing to confirm
  // there.
  run(L"pcantcruzlam", tiles(L"100", L"75", L"8", L"10") + Linhas{L"{dialog press travejar}"} +
                           kOk + Linhas{L"{dialog cancel}"});
  EXPECT_NE(said().find(L"the tile travejar is disabled"), std::wstring::npos) << utf8(said());

  const std::wstring cancelado = respostaAoOk(
      L"pcantcruzlam",
      tiles(L"100", L"75", L"8", L"10") + vista({L"{dialog set l 3000}"}) +
          Linhas{L"{dialog press travejar}", L"{dialog set largura 100}", L"{dialog cancel}"});
  EXPECT_NE(cancelado.find(L"Erro no Travejamento."), std::wstring::npos) << utf8(cancelado);
  // The cancelled dialog leaves a spacing in the state, but the confirmed one stays 0 and OK
  // refuses. A leftover Espacamento therefore does not count as battening.
  EXPECT_GT(EstadoDoComando(L"pcantcruzlam")->Espacamento, 0.0);
  EXPECT_DOUBLE_EQ(EstadoDoComando(L"pcantcruzlam")->EspacamentoConfirmado, 0.0);

  // The top view measures each angle's reach, sin 45 times the greater leg.
  for (const auto& [b, w] : {std::pair{L"75", 70.71}, std::pair{L"120", 84.85}}) {
    apaga();
    run(L"pcantcruzlam", tiles(L"100", b, L"8", L"10") +
                             vista({L"{dialog set l 3000}", L"{dialog press fig2}"}) +
                             travejar({L"{dialog set largura 100}", L"{dialog set n_partes 4}"}) +
                             kCota + kOk + Linhas{L"0,0"});
    const Membro v = unico();
    ASSERT_EQ(v.cotas.size(), 6u) << utf8(said());
    // 100 x 0.7071 = 70.71 while b is 75, and 120 x 0.7071 = 84.85 once b is the greater leg. The
    // exact comparison needs measures held to two decimals.
    EXPECT_DOUBLE_EQ(v.cotas[3], w);
    EXPECT_DOUBLE_EQ(v.cotas[4], 10.0);
    EXPECT_EQ(placas().size(), 5u);
  }
}

// Counted from the first plate to the last, a length cut after the battening can leave room
// for fewer than the two end plates: OK refuses it.
TEST_F(CantTravejadaTest, AShorterLengthWithRoomForFewerThanTwoPlatesIsRefused) {
  const struct {
    const wchar_t* comando;
    Linhas linhas;
  } casos[] = {
      {L"pcantxdob", tiles(L"60", L"60", L"3", L"8")},
      {L"pcantulam", tiles(L"90", L"100", L"8", L"216") + travejar({L"{dialog set altura 100}"})},
      {L"pcantcruzlam", tiles(L"100", L"75", L"8", L"10")},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(utf8(c.comando));
    // Battening confirmed at l = 3000 fixes the spacing at (3000 - 100) / 4 = 725. The length must
    // change after that: in the reverse order the spacing would be worked out for the new length
    // and the case would not arise.
    const Linhas battened = c.linhas + vista({L"{dialog set l 3000}"}) +
                            travejar({L"{dialog set largura 100}", L"{dialog set n_partes 4}"});
    const std::wstring curto = respostaAoOk(c.comando, battened + vista({L"{dialog set l 300}"}));
    // (300 - 100) / 725 = 0.28 rounds to 0 spacings, which leaves one plate where two are the
    // least.
    EXPECT_NE(curto.find(L"Erro no Travejamento."), std::wstring::npos) << utf8(curto);
    EXPECT_TRUE(membros().empty());
    // A longer one gets every plate it has room for.
    run(c.comando, battened + vista({L"{dialog set l 6000}"}) + kOk + Linhas{L"0,0"});
    EXPECT_EQ(placas().size(), 9u);  // (6000 - 100) / 725 rounds to 8 spacings
    apaga();
  }
}

TEST_F(CantTravejadaTest, PlatesAndDimensionsStayLinkedThroughSavingAndExchange) {
  const struct {
    const wchar_t* comando;
    Linhas linhas;
  } casos[] = {
      {L"pcantxdob", tiles(L"60", L"60", L"3", L"8")},
      {L"pcantulam", tiles(L"90", L"100", L"8", L"216") + travejar({L"{dialog set altura 100}"})},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(utf8(c.comando));
    apaga();
    run(c.comando, c.linhas + vista({L"{dialog set l 3000}"}) +
                       travejar({L"{dialog set largura 100}", L"{dialog set n_partes 4}"}) + kCota +
                       kOk + Linhas{L"0,0"});
    ASSERT_EQ(membros().size(), 1u) << utf8(said());
    // Taken before saving, as the reference for both round trips.
    const int chapas = ligadas(membros()[0], false), cotas = ligadas(membros()[0], true);
    EXPECT_EQ(chapas, 5);
    const std::wstring dwg = (fs::path(kvwin::stateDir()) / "cant.kvd").wstring();
    const std::wstring dxf = (fs::path(kvwin::stateDir()) / "cant.dxf").wstring();
    run(L"SAVEAS", {dwg});
    // Reading the file back makes the counts below come from the stored links, not from those in
    // memory.
    run(L"OPEN", {dwg});
    ASSERT_EQ(membros().size(), 1u);
    EXPECT_EQ(ligadas(membros()[0], false), chapas);
    EXPECT_EQ(ligadas(membros()[0], true), cotas);
    run(L"DXFOUT", {dxf});
    // Without an empty drawing the import would add a second member to the open one.
    run(L"NEW");
    run(L"DXFIN", {dxf});
    ASSERT_EQ(membros().size(), 1u) << utf8(said());
    EXPECT_EQ(ligadas(membros()[0], false), chapas);
    EXPECT_EQ(ligadas(membros()[0], true), cotas);
  }
}

}  // namespace
