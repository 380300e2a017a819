// The camber maker on small trusses of lines (and of members): the dialog's limits, where each
// node goes, the web ends re-attached, and the selections, points and chords it refuses.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "KvSession/KvSession.h"
#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/members/KvChapa.h"
#include "db/AcDbCircle.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbLine.h"
#include "ed/AcApDocument.h"
#include "ed/AcEdCommandStack.h"
#include "ed/CommandLine.h"
#include "ed/SystemVariables.h"
#include "ed/Transcript.h"
#include "lisp/ArxLoad.h"
#include "lisp/Evaluator.h"
#include "rx/AcRxDynamicLinker.h"
#include "win/Environment.h"
#include "win/Codepage.h"

namespace {

// A point in the plane of the truss; linha places it at z 0, and the two circle helpers below take
// the same pairs.
struct Ponto {
  double x, y;
};

// The height at x of the circle through a, b and c (the upper half).
double naCircunferencia(Ponto a, Ponto b, Ponto c, double x) {
  // Zero when the three points are in line, so a camber of 0 has no circle here. For (0,0),
  // (5000,50), (10000,0) it is -1000000, which gives the centre (5000, -249975) and the radius
  // 250025.
  const double d = 2 * (a.x * (b.y - c.y) + b.x * (c.y - a.y) + c.x * (a.y - b.y));
  const double a2 = a.x * a.x + a.y * a.y, b2 = b.x * b.x + b.y * b.y, c2 = c.x * c.x + c.y * c.y;
  const double ux = (a2 * (b.y - c.y) + b2 * (c.y - a.y) + c2 * (a.y - b.y)) / d;
  const double uy = (a2 * (c.x - b.x) + b2 * (a.x - c.x) + c2 * (b.x - a.x)) / d;
  const double r = std::hypot(a.x - ux, a.y - uy);
  // The plus sign takes the upper of the two crossings, right while the centre lies below the
  // nodes. x must be within one radius of the centre, or the root is of a negative number.
  return uy + std::sqrt(r * r - (x - ux) * (x - ux));
}

// The circle with its top at the apex passing through the node n: its height at x.
double arcoComTopo(Ponto apice, Ponto n, double x) {
  // Mirroring n across the apex's vertical forces the centre onto that vertical, so the apex is
  // the top, as arcoAteApice demands. For the apex (2500,80) and n (10000,0) the mirror is
  // (-5000,0). n may share neither the apex's x nor its height, or the three points give no
  // circle.
  const Ponto espelho{2 * apice.x - n.x, n.y};
  return naCircunferencia(n, apice, espelho, x);
}

// A test fills the three bar lists, contraFlecha replays the command on them as typed input, and
// pontos reads the bars back from the drawing. The lists are only ids: clearing them leaves the
// bars drawn but out of the next selection.
class ContraFlechaTest : public kvtest::Session {
 protected:
  ContraFlechaTest() : Session({L"KvObjects18", L"KvContraFlechaMaker18"}, true) {}

  static AcDbObjectId linha(Ponto a, Ponto b) {
    auto* l = new AcDbLine(AcGePoint3d(a.x, a.y, 0), AcGePoint3d(b.x, b.y, 0));
    AcDbObjectId id;
    if (!::append(l, id)) {
      // A line that was not appended still belongs to the caller, and the id returned is then
      // null.
      delete l;
      return id;
    }
    // The line is closed here because the command opens it again for write.
    l->close();
    return id;
  }
  // Answers one selection prompt: a pick for each bar, then the empty line that ends the
  // selection. The truss, the bottom chord and the top chord each need a call of their own, in
  // that order.
  static void seleciona(std::vector<std::wstring>& in, const std::vector<AcDbObjectId>& ids) {
    for (const AcDbObjectId& id : ids) in.push_back(pick(id));
    in.push_back(L"");
  }
  // Opens the entity itself instead of calling LePontosBarra, so a wrong reading there is not
  // hidden. The result is empty when the entity cannot be opened or is neither a line nor a
  // member.
  static std::vector<AcGePoint3d> pontos(const AcDbObjectId& id) {
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) return {};
    std::vector<AcGePoint3d> out;
    if (auto* l = AcDbLine::cast(e)) {
      out = {l->startPoint(), l->endPoint()};
    } else if (auto* m = KvObject::cast(e)) {
      AcGePoint3d s, f;
      m->GetPointsOfEixoBarra(s, f);
      out = {s, f};
    }
    e->close();
    return out;
  }
  // Queues the lines and runs them as the user typed them.
  static void run(const std::vector<std::wstring>& lines) {
    // Everything is queued before anything runs, because the command takes its later answers from
    // the same queue.
    for (const auto& l : lines) kved::pushInput(l);
    kved::runQueuedCommands();
  }
  static std::wstring said() { return kved::transcript(); }

  // A truss 10000 long and 1000 high: chords in four bars, a vertical at every node and a
  // diagonal in each panel.
  void trelica() {
    const double xs[] = {0, 2500, 5000, 7500, 10000};
    for (int i = 0; i < 4; ++i) {
      // The tests rely on this order: inferior[i] and superior[i] span panel i, web[0] to web[4]
      // are the verticals from left to right, and web[5] to web[8] are the diagonals.
      inferior.push_back(linha({xs[i], 0}, {xs[i + 1], 0}));
      superior.push_back(linha({xs[i], 1000}, {xs[i + 1], 1000}));
    }
    for (double x : xs) web.push_back(linha({x, 0}, {x, 1000}));
    // Drawn from the top down, so the end is lower than the start and AplicaContraFlecha ties the
    // start to the top chord; the verticals, drawn upwards, take the other branch.
    for (int i = 0; i < 4; ++i) web.push_back(linha({xs[i], 1000}, {xs[i + 1], 0}));
  }
  // Built afresh on each call, so a bar that a test adds to a list before running the command is
  // part of the truss selected.
  std::vector<AcDbObjectId> todas() const {
    std::vector<AcDbObjectId> all = inferior;
    all.insert(all.end(), superior.begin(), superior.end());
    all.insert(all.end(), web.begin(), web.end());
    return all;
  }
  // The command up to the dialog, with the given dialog actions and then the point answers.
  void contraFlecha(const std::vector<std::wstring>& dialogo,
                    const std::vector<std::wstring>& respostas) {
    std::vector<std::wstring> in = {L"KVCONTRAFLECHAMAKER"};
    // The whole truss comes first because each chord bar picked afterwards is looked up in it and
    // taken out.
    seleciona(in, todas());
    seleciona(in, inferior);
    seleciona(in, superior);
    in.insert(in.end(), dialogo.begin(), dialogo.end());
    in.insert(in.end(), respostas.begin(), respostas.end());
    run(in);
  }
  // Where the ends of these bars are, bar by bar.
  std::vector<std::vector<AcGePoint3d>> onde(const std::vector<AcDbObjectId>& ids) const {
    // Taken before and after a run, two of these show whether any end has moved.
    std::vector<std::vector<AcGePoint3d>> out;
    for (const AcDbObjectId& id : ids) out.push_back(pontos(id));
    return out;
  }

  std::vector<AcDbObjectId> inferior, superior, web;
};

void esperaEm(const AcGePoint3d& p, double x, double y, const char* que) {
  EXPECT_NEAR(p.x, x, 1e-9) << que;
  EXPECT_NEAR(p.y, y, 1e-9) << que;
  // A camber acts in the plane only, so an end that leaves z 0 is an error too.
  EXPECT_NEAR(p.z, 0.0, 1e-9) << que;
}

}  // namespace

// The pick at height 300 is off the chord on purpose: only its vertical counts, and the apex is c
// above the chord at 5000. With the apex at mid-span the left and right arcs belong to the same
// circle, so one circle through both ends and the apex gives every expected height.
TEST_F(ContraFlechaTest, AtMidSpanTheBottomNodesFollowOneCircleAndTheWebsFollowThem) {
  // 50 as asked; a small camber (a huge radius) and one near the limit (a deep arc).
  for (double c : {50.0, 5.0, 900.0}) {
    SCOPED_TRACE(c);
    // Each pass draws a new truss; without this the bars moved in the pass before would be
    // selected again.
    inferior.clear(), superior.clear(), web.clear();
    trelica();
    // A horizontal web member: its start goes to the bottom chord, its end to the top chord.
    const AcDbObjectId horizontal = linha({3000, 400}, {7000, 400});
    // Added last, so the indices of the verticals and diagonals stay as trelica set them.
    web.push_back(horizontal);
    kved::clearTranscript();
    // No chord is chosen here, so the checks below also fix what the dialog does untouched: only
    // the bottom chord moves.
    contraFlecha({L"{dialog set contraflecha " + std::to_wstring(c) + L"}", L"{dialog ok}"},
                 {L"5000,300"});
    // The distance between the chords is 1000 and the command prints it less 1.
    EXPECT_NE(said().find(L"\nValor máximo de Contra-Flecha = 999.00\n"), std::wstring::npos);

    const Ponto l{0, 0}, a{5000, c}, r{10000, 0};
    auto y = [&](double x) { return naCircunferencia(l, a, r, x); };
    const double xs[] = {0, 2500, 5000, 7500, 10000};
    const double alturas[] = {0, y(2500), c, y(7500), 0};
    // A straight line to the apex would pass 2500 at 0.5 c. For c = 50 the circle is there at
    // about 37.501, just over the 37.5 asked for.
    EXPECT_GT(alturas[1], 0.75 * c);  // the circle, not a straight line to the apex
    for (int i = 0; i < 4; ++i) {
      const auto p = pontos(inferior[i]);
      // The indexing below needs both ends, and pontos may return none.
      ASSERT_EQ(p.size(), 2u);
      esperaEm(p[0], xs[i], alturas[i], "bottom start");
      esperaEm(p[1], xs[i + 1], alturas[i + 1], "bottom end");
      const auto t = pontos(superior[i]);
      esperaEm(t[0], xs[i], 1000, "top chord stays");
      esperaEm(t[1], xs[i + 1], 1000, "top chord stays");
    }
    for (int i = 0; i < 5; ++i) {
      const auto v = pontos(web[i]);
      esperaEm(v[0], xs[i], alturas[i], "vertical's lower end on the moved chord");
      esperaEm(v[1], xs[i], 1000, "vertical's upper end on the unmoved top chord");
    }
    for (int i = 0; i < 4; ++i) {
      const auto d = pontos(web[5 + i]);
      esperaEm(d[0], xs[i], 1000, "diagonal's upper end");
      esperaEm(d[1], xs[i + 1], alturas[i + 1], "diagonal's lower end");
    }
    // 3000 lies on the moved bar from 2500 to 5000, a straight bar.
    const auto h = pontos(horizontal);
    // The end lands on the straight bar between two nodes, not on the arc. For c = 50 that is
    // 37.50 + 12.50 * 500 / 2500, about 40.00, while the arc at 3000 is at about 42.00.
    esperaEm(h[0], 3000, alturas[1] + (c - alturas[1]) * 500 / 2500, "horizontal start");
    // Both ends were at 400; on equal heights the start counts as the lower end, so this one goes
    // up to the top chord.
    esperaEm(h[1], 7000, 1000, "horizontal end");
  }
}

TEST_F(ContraFlechaTest, AnOffCentrePickGivesTwoArcsTopAtThePickAndBothChordsRise) {
  trelica();
  // With dois_banzos at 1 and banzo_inf at 0, cbAceitar computes 0 + 2 * 1 - 1 = 1, the option
  // that moves both chords.
  contraFlecha({L"{dialog set dois_banzos 1}", L"{dialog set contraflecha 80}", L"{dialog ok}"},
               {L"2500,0"});
  const Ponto apice{2500, 80};
  const double xs[] = {0, 2500, 5000, 7500, 10000};
  // Left of the pick the circle through the left end; right of it the one through the right.
  const double alturas[] = {0, 80, arcoComTopo(apice, {10000, 0}, 5000),
                            arcoComTopo(apice, {10000, 0}, 7500), 0};
  // Checks the helper itself: its circle must pass through the node it was given.
  EXPECT_NEAR(arcoComTopo(apice, {0, 0}, 0), 0, 1e-9);
  // The left circle is symmetric about 2500, so at 5000 it is back at 0. Using it on the wrong
  // side of the apex would therefore show clearly against 71.11.
  EXPECT_GT(alturas[2], arcoComTopo(apice, {0, 0}, 5000));
  for (int i = 0; i < 4; ++i) {
    const auto p = pontos(inferior[i]);
    esperaEm(p[0], xs[i], alturas[i], "bottom start");
    esperaEm(p[1], xs[i + 1], alturas[i + 1], "bottom end");
    const auto t = pontos(superior[i]);
    // The rise is measured from the old bottom chord on the node's own vertical, so a top node
    // gains exactly what the bottom node under it gains.
    esperaEm(t[0], xs[i], 1000 + alturas[i], "top start rises with the bottom");
    esperaEm(t[1], xs[i + 1], 1000 + alturas[i + 1], "top end rises with the bottom");
  }
  for (int i = 0; i < 4; ++i) {
    const auto d = pontos(web[5 + i]);
    // Holds only if the web is re-attached after both chords have moved; the second diagonal then
    // runs from (2500, 1080) to about (5000, 71.11).
    esperaEm(d[0], xs[i], 1000 + alturas[i], "diagonal's upper end on the moved top chord");
    esperaEm(d[1], xs[i + 1], alturas[i + 1], "diagonal's lower end");
  }
}

TEST_F(ContraFlechaTest, TheDialogTakesACamberBelowTheDistanceAndRefusesTheRest) {
  struct Caso {
    const wchar_t* texto;
    bool aceito;
  };
  // The distance is 1000 and both limits are excluded. 999.5 passes although the maximum printed
  // is 999.00, because the check uses the full distance. "12abc" fails on what follows the number,
  // while the blanks around 20 are skipped.
  const Caso casos[] = {
      {L"1000", false},  {L"1000.0001", false}, {L"0", false}, {L"-5", false},
      {L"abc", false},   {L"12abc", false},     {L"", false},  {L"999.5", true},
      {L"999.99", true}, {L" 20 ", true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.texto, c.texto + std::wcslen(c.texto)));
    inferior.clear(), superior.clear(), web.clear();
    trelica();
    kved::clearTranscript();
    std::vector<std::wstring> dialogo = {
        std::wstring(L"{dialog set contraflecha ") + c.texto + L"}", L"{dialog ok}"};
    // A refused value leaves the dialog open, so it has to be cancelled, and then no point is
    // asked for.
    if (!c.aceito) dialogo.push_back(L"{dialog cancel}");
    contraFlecha(dialogo,
                 c.aceito ? std::vector<std::wstring>{L"5000,0"} : std::vector<std::wstring>{});
    const bool recusado = said().find(L"Valor para Contra-Flecha invalido") != std::wstring::npos;
    EXPECT_EQ(recusado, !c.aceito);
    const double esperado = c.aceito ? std::wcstod(c.texto, nullptr) : 0.0;
    // This node is right under the pick, so its height is the camber itself, or 0 when nothing was
    // applied.
    esperaEm(pontos(inferior[1])[1], 5000, esperado, "mid node");
  }
}

TEST_F(ContraFlechaTest, APointOverAnExtremeNodeOrBesideTheChordIsAskedAgain) {
  trelica();
  // Any value other than the command's 33 would do; it makes both the change and the return to the
  // old setting visible.
  kved::setHostVariable(L"OSMODE", 7);
  // Over the ends one arc would have no run; beside the chord no bar is met.
  contraFlecha({L"{dialog set contraflecha 50}", L"{dialog ok}"},
               {L"0,500", L"10000,0", L"-500,0", L"20000,0",
                L"(progn (setq osm (getvar \"OSMODE\")) '(5000.0 0.0))"});
  const std::wstring out = said();
  int refusals = 0;
  for (std::size_t at = out.find(L"\nPonto Inválido para Contra-Flecha!\n");
       at != std::wstring::npos; at = out.find(L"\nPonto Inválido para Contra-Flecha!\n", at + 1))
    ++refusals;
  // Two picks fail because an arc would have no run, two because their vertical meets no bar.
  EXPECT_EQ(refusals, 4);
  // Exactly 50, so the refused points before it left no camber behind.
  esperaEm(pontos(inferior[1])[1], 5000, 50, "applied at the fifth point");
  esperaEm(pontos(inferior[0])[0], 0, 0, "left end");
  std::wstring osm;
  EXPECT_TRUE(kvlisp::evaluate(L"osm", &osm));
  // The last answer is a Lisp expression that reads OSMODE while the command is waiting for the
  // point, then gives the point itself.
  EXPECT_EQ(osm, L"33");  // end point and intersection snaps while the point is asked
  EXPECT_EQ(kved::intVariable(L"OSMODE"), 7);
}

TEST_F(ContraFlechaTest, RefusedSelectionsAndCancelledStepsMoveNothing) {
  trelica();
  const AcDbObjectId fora = linha({0, -500}, {10000, -500});
  auto* circulo = new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 10);
  AcDbObjectId idCirculo;
  ASSERT_TRUE(::append(circulo, idCirculo));
  circulo->close();
  // Must outlive the table of cases, which keeps pointers into it.
  const std::wstring alerta =
      L"Alguma barra do Banzo nao pertence a Estrutura anterior ou barra selecionada repetida";
  struct Caso {
    const char* que;
    std::vector<std::wstring> entrada;
    const wchar_t* dito;  // null: the command ends without a word of its own
  };
  std::vector<std::wstring> soCirculo = {L"KVCONTRAFLECHAMAKER"};
  // The class filter drops the circle, which leaves the truss list empty.
  seleciona(soCirculo, {idCirculo});
  std::vector<std::wstring> foraDaEstrutura = {L"KVCONTRAFLECHAMAKER"};
  seleciona(foraDaEstrutura, todas());
  // The first bar is accepted and the second is not in the truss, so the refusal comes in the
  // middle of the list.
  seleciona(foraDaEstrutura, {inferior[0], fora});
  std::vector<std::wstring> repetida = {L"KVCONTRAFLECHAMAKER"};
  seleciona(repetida, todas());
  seleciona(repetida, inferior);
  // inferior[2] left the truss list with the bottom chord, so it is no longer found when the top
  // chord claims it.
  seleciona(repetida, {superior[0], inferior[2]});
  std::vector<std::wstring> semSuperior = {L"KVCONTRAFLECHAMAKER"};
  seleciona(semSuperior, todas());
  seleciona(semSuperior, inferior);
  semSuperior.push_back(L"{esc}");
  std::vector<std::wstring> cancelado = {L"KVCONTRAFLECHAMAKER"};
  seleciona(cancelado, todas());
  seleciona(cancelado, inferior);
  seleciona(cancelado, superior);
  cancelado.insert(cancelado.end(), {L"{dialog set contraflecha 50}", L"{dialog cancel}"});
  std::vector<std::wstring> semPonto = cancelado;
  // Same answers as the cancelled run, but with the dialog accepted; the empty line then declines
  // the point.
  semPonto.back() = L"{dialog ok}";
  semPonto.push_back(L"");
  const Caso casos[] = {
      {"nothing selected", {L"KVCONTRAFLECHAMAKER", L"{esc}"}, nullptr},
      {"no line in the selection", soCirculo, L"\nA seleção não contém linhas."},
      {"a chord bar outside the truss", foraDaEstrutura, alerta.c_str()},
      {"a bar in both chords", repetida, alerta.c_str()},
      {"top chord selection cancelled", semSuperior, nullptr},
      {"dialog cancelled", cancelado, nullptr},
      {"no point given", semPonto, nullptr},
  };
  // One snapshot serves all cases, since none of them may move a bar.
  const auto antes = onde(todas());
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    kved::clearTranscript();
    run(c.entrada);
    // Nothing left in the queue means the command went as far as the case's last answer and took
    // no other path out.
    EXPECT_EQ(kved::pendingInput(), 0u);
    if (c.dito) {
      EXPECT_NE(said().find(c.dito), std::wstring::npos);
    } else {
      EXPECT_EQ(said().find(alerta), std::wstring::npos);
      EXPECT_EQ(said().find(L"A seleção não contém"), std::wstring::npos);
    }
    EXPECT_EQ(onde(todas()), antes);
  }
}

TEST_F(ContraFlechaTest, WithNoTopNodeOverTheBottomChordThereIsNoMaximumAndNoDialog) {
  inferior.push_back(linha({0, 0}, {10000, 0}));
  // Both top nodes lie past 10000, where the bottom chord ends, so no vertical reaches it.
  superior.push_back(linha({12000, 1000}, {20000, 1000}));
  web.push_back(linha({10000, 0}, {12000, 1000}));
  const auto antes = onde(todas());
  contraFlecha({L"{dialog set contraflecha 50}", L"{dialog ok}"}, {});
  const std::wstring out = said();
  EXPECT_NE(out.find(L"Não foi possível calcular o valor máximo de Contra-Flecha"),
            std::wstring::npos);
  EXPECT_EQ(out.find(L"Valor máximo de Contra-Flecha ="), std::wstring::npos);
  // The command must return before opening the dialog, even though answers for it are waiting.
  EXPECT_EQ(out.find(L"Dialog ContraFlecha"), std::wstring::npos);
  EXPECT_EQ(onde(todas()), antes);
}

TEST_F(ContraFlechaTest, WithoutItsDialogFileTheCommandFailsAndMovesNothing) {
  trelica();
  const std::wstring raiz = _wgetenv(L"RUVADID2010");
  // The dialog's path is built from this variable, so the file is not found and loading it fails.
  _wputenv_s(L"RUVADID2010", (raiz + L"/nenhuma").c_str());
  const auto antes = onde(todas());
  contraFlecha({}, {});
  // Put back before the checks, so that the tests after this one find the dialog again.
  _wputenv_s(L"RUVADID2010", raiz.c_str());
  EXPECT_NE(said().find(L"Impossivel inicializar a janela \"config\"\n"), std::wstring::npos);
  EXPECT_EQ(onde(todas()), antes);
}

TEST_F(ContraFlechaTest, TheChordChoiceIsSwitchedOnAndOffAndMembersMoveByTheirBarAxis) {
  // A bottom chord of two plates seen from above, lines for the rest.
  AcGePoint3d a(0, 0, 0), b(5000, 0, 0);
  // The second plate starts at 5000, where the axis of the first one ends, so the two share the
  // node under the apex.
  for (AcGePoint3d* start : {&a, &b}) {
    auto* m = new KvChapa(*start, KvObject::Superior, 200, 10, 5000, 0, 0);
    AcDbObjectId id;
    ASSERT_TRUE(::append(m, id));
    m->close();
    inferior.push_back(id);
  }
  superior.push_back(linha({0, 1000}, {5000, 1000}));
  superior.push_back(linha({5000, 1000}, {10000, 1000}));
  web.push_back(linha({5000, 0}, {5000, 1000}));
  // With the choice switched off the radio buttons cannot be touched; on again they can.
  contraFlecha({L"{dialog press nao}", L"{dialog set dois_banzos 1}", L"{dialog press sim}",
                L"{dialog set dois_banzos 1}", L"{dialog set contraflecha 40}", L"{dialog ok}"},
               {L"5000,0"});
  const std::wstring out = said();
  EXPECT_NE(out.find(L"banzo_inf disabled; dois_banzos disabled"), std::wstring::npos);
  // The first attempt to choose both chords is refused; only the one made after "sim" counts, and
  // the top chord at 1040 proves that it did.
  EXPECT_NE(out.find(L"the tile dois_banzos is disabled"), std::wstring::npos);
  EXPECT_NE(out.find(L"banzo_inf enabled; dois_banzos enabled"), std::wstring::npos);
  esperaEm(pontos(inferior[0])[0], 0, 0, "member start");
  esperaEm(pontos(inferior[0])[1], 5000, 40, "member end at the apex");
  esperaEm(pontos(inferior[1])[0], 5000, 40, "next member from the apex");
  esperaEm(pontos(superior[0])[1], 5000, 1040, "top chord rises too");
  esperaEm(pontos(web[0])[0], 5000, 40, "web follows the member");
  esperaEm(pontos(web[0])[1], 5000, 1040, "web follows the top chord");
}

TEST_F(ContraFlechaTest, TheCommandIsTransparentAndLeavesWithItsModule) {
  AcEdCommand* cmd = acedRegCmds->lookupGlobalCmd(L"kvcontraflechamaker");
  ASSERT_NE(cmd, nullptr);
  EXPECT_EQ(cmd->commandFlags() & ACRX_CMD_TRANSPARENT, ACRX_CMD_TRANSPARENT);
  EXPECT_NE(acedRegCmds->lookupLocalCmd(L"KVCONTRAFLECHAMAKER"), nullptr);
  // Unloading sends the module its unload message, and the whole command group goes with it.
  ASSERT_TRUE(acrxDynamicLinker->unloadModule(L"KvContraFlechaMaker18"));
  EXPECT_EQ(acedRegCmds->lookupGlobalCmd(L"kvcontraflechamaker"), nullptr);
}

TEST_F(ContraFlechaTest, TheLargestCamberIsTheShortestVerticalFromATopNodeToTheBottomChord) {
  struct Caso {
    std::vector<std::pair<Ponto, Ponto>> baixo, alto;
    const wchar_t* dito;
  };
  // Each text is the shortest vertical less 1. Under the sloping chord it is 1000 - 500 = 500 at x
  // 10000, printed as 499.00. In the last case the node at height 300 is left out, so 800 counts
  // and not 300.
  const Caso casos[] = {
      {{{{0, 0}, {10000, 0}}}, {{{0, 1000}, {10000, 1000}}}, L"= 999.00\n"},
      // A rising top chord: the shortest vertical is at its low end.
      {{{{0, 0}, {10000, 0}}},
       {{{0, 600}, {5000, 1100}}, {{5000, 1100}, {10000, 1600}}},
       L"= 599.00\n"},
      // A sloping bottom chord under a level top chord.
      {{{{0, 0}, {5000, 250}}, {{5000, 250}, {10000, 500}}},
       {{{0, 1000}, {10000, 1000}}},
       L"= 499.00\n"},
      // A top node beyond the bottom chord has no vertical to it and counts for nothing.
      {{{{0, 0}, {10000, 0}}}, {{{-2000, 300}, {5000, 800}}}, L"= 799.00\n"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(kvwin::toUtf8(c.dito));
    inferior.clear(), superior.clear(), web.clear();
    for (const auto& [a, b] : c.baixo) inferior.push_back(linha(a, b));
    for (const auto& [a, b] : c.alto) superior.push_back(linha(a, b));
    kved::clearTranscript();
    // The maximum is printed before the dialog opens, so cancelling there is enough to read it.
    contraFlecha({L"{dialog cancel}"}, {});
    EXPECT_NE(said().find(std::wstring(L"\nValor máximo de Contra-Flecha ") + c.dito),
              std::wstring::npos);
  }
}
