// Bars made from lines by the bar creation command as a user runs it: the selection, the
// dialog, the members that replace the lines, the lines it keeps, the elevation mode, and the
// bar record handed to AutoLISP.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "../../tests/TrussTestSupport.h"
#include "KvObjects18/members/KvChapa.h"
#include "KvObjects18/members/KvIDobrado.h"
#include "KvObjects18/members/KvISoldado.h"
#include "barra/KvDesenhaBarra.h"
#include "barra/KvXDataBarra.h"
#include "create/KvCriaBarra.h"
#include "db/AcDbCircle.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbLine.h"
#include "db/AcDbSymbolTable.h"
#include "db/EntityLists.h"
#include "ed/AcApDocument.h"
#include "ed/CommandLine.h"
#include "ed/DialogStack.h"
#include "ed/Selection.h"
#include "ed/SystemVariables.h"
#include "ed/Transcript.h"
#include "lisp/AdsLisp.h"
#include "lisp/ArxLoad.h"
#include "lisp/Evaluator.h"
#include "rx/AcRxDynamicLinker.h"
#include "settings/RezuvidCfg.h"

namespace {

// Drives the command through scripted picks and dialog input, then inspects the drawing and the
// transcript. The insertion face, lacing flag and current record are globals of the module, so
// tests set the ones they depend on before calling.
class KvCriaBarraTest : public TrussTest {
 protected:
  KvCriaBarraTest() : TrussTest({L"KvObjects18", kTrussModule}, true) {}
  // The values in dims fill the leading dimensions in order; the others stay as ClearBarra left
  // them.
  static tagKV_GBARRA record(int kind, std::initializer_list<double> dims,
                             KvObject::TipoBarra tipo = KvObject::Barra, int pos = 1) {
    tagKV_GBARRA r = {};
    ClearBarra(r);
    r.tipoPerfil = kind;
    r.tipoBarra = tipo;
    r.posicao = pos;
    int i = 0;
    for (double d : dims) r.dim[i++] = d;
    return r;
  }
  // A line at height y, with a bar record when one is given.
  AcDbObjectId line(double y, const tagKV_GBARRA* bar = nullptr) {
    AcDbObjectId id = append(new AcDbLine(AcGePoint3d(0, y, 0), AcGePoint3d(1000, y, 0)));
    if (bar) SetXDataBarra(id, *bar);
    return id;
  }
  // An erased object cannot be opened normally, so a failed open counts as erased.
  static bool erased(AcDbObjectId id) {
    AcDbObject* o = nullptr;
    if (acdbOpenObject(o, id, AcDb::kForRead) != Acad::eOk) return true;
    o->close();
    return false;
  }
  // The members of the drawing, in order, as class name and record.
  struct Membro {
    std::wstring classe;
    tagKV_GBARRA barra;
  };
  // The ids are gathered first and the block table record closed before the entities are opened.
  // Entities that are not members, such as lines left in place, are skipped, so the size of the
  // result is the member count.
  std::vector<Membro> membros() {
    std::vector<Membro> out;
    AcDbBlockTableRecord* ms = nullptr;
    acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead);
    AcDbBlockTableRecordIterator* it = nullptr;
    ms->newIterator(it);
    std::vector<AcDbObjectId> ids;
    for (; !it->done(); it->step()) {
      AcDbObjectId id;
      it->getEntityId(id);
      ids.push_back(id);
    }
    delete it;
    ms->close();
    for (AcDbObjectId id : ids) {
      AcDbEntity* e = nullptr;
      if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) continue;
      KvObject* m = KvObject::cast(e);
      const std::wstring nome = e->isA()->name();
      e->close();
      if (!m) continue;
      Membro mb{nome, {}};
      GetXDataEntKvObject(id, &mb.barra);
      out.push_back(mb);
    }
    return out;
  }
  // The transcript is cleared first, so what is returned belongs to this expression alone.
  std::wstring lisp(const std::wstring& expression) {
    kved::clearTranscript();
    kved::runCommandLine(expression);
    return kved::transcript();
  }
  static bool has(const std::wstring& text, const wchar_t* what) {
    return text.find(what) != std::wstring::npos;
  }
  // Kind 3 is drawn as a KvIDobrado, and it is outside the kinds that elevation mode accepts.
  const tagKV_GBARRA kDuploU = record(3, {100, 50, 3, 10});
};

// The picked lines have no record, so the dialog opens on the default kind 1. Kind 3 on the new
// members therefore shows that the record came from the bar picked inside the dialog.
TEST_F(KvCriaBarraTest, SelectedLinesBecomeMembersOfTheRecordPicked) {
  const AcDbObjectId modelo = line(-500, &kDuploU);
  const AcDbObjectId linhas[] = {line(0), line(300), line(600)};
  // EditaDadosBarra copies Insercao into FaceInsercao; 0 skips the second, shifting draw, so the
  // members stay at the y of their lines.
  Insercao = 0;
  // The empty input ends the selection. Button 4054 leaves the dialog to pick a bar, after which
  // the dialog comes back and OK is pressed.
  script({pick(linhas[0]), pick(linhas[1]), pick(linhas[2]), L"", L"{dialog press 4054}",
          pick(modelo), L"{dialog ok}"});
  const std::wstring t = lisp(L"(c:criabar)");
  EXPECT_TRUE(has(t, L"Selecione entidades para criar Barras")) << t;
  for (AcDbObjectId id : linhas) EXPECT_TRUE(erased(id));
  // The model bar was picked in the dialog but not selected for conversion, so it stays a line.
  EXPECT_FALSE(erased(modelo));
  const auto m = membros();
  ASSERT_EQ(m.size(), 3u);
  const double ys[] = {0, 300, 600};
  for (std::size_t i = 0; i < m.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(m[i].classe, KvIDobrado::desc()->name());
    EXPECT_EQ(m[i].barra.tipoPerfil, 3);
    EXPECT_EQ(m[i].barra.posicao, 1);
    EXPECT_DOUBLE_EQ(m[i].barra.dim[3], 10.0);
    EXPECT_NEAR(m[i].barra.startPoint.y, ys[i], 1e-6);
    EXPECT_NEAR(m[i].barra.comprimento, 1000.0, 1e-6);
  }
}

// Four modules give five plate positions along each bar. A plate is 100 long on a bar of 1000, so
// the step is (1000 - 100) / 4 = 225.
TEST_F(KvCriaBarraTest, TickingLacingLacesTheNewMembers) {
  const AcDbObjectId modelo = line(-500, &kDuploU);
  const AcDbObjectId linhas[] = {line(0), line(300)};
  Insercao = 0;
  // The bar dialog with lacing ticked, then the lacing dialog: plate 100 by 6, four modules.
  script({pick(linhas[0]), pick(linhas[1]), L"", L"{dialog press 4054}", pick(modelo),
          L"{dialog set 4056 1}", L"{dialog ok}", L"{dialog set 4028 100}", L"{dialog set 4029 6}",
          L"{dialog set 4032 4}", L"{dialog ok}"});
  const std::wstring t = lisp(L"(c:criabar)");
  std::vector<double> placas, barras;
  // Plates are members too, so the class name separates them from the bars.
  for (const Membro& m : membros())
    (m.classe == KvChapa::desc()->name() ? placas : barras).push_back(m.barra.startPoint.x);
  ASSERT_EQ(barras.size(), 2u) << t;
  // Two faces of each bar at 0, 225, 450, 675 and 900 along it.
  std::vector<double> esperado;
  // Each position occurs four times, for two bars with two faces each, which makes 20 plates.
  for (double x : {0.0, 225.0, 450.0, 675.0, 900.0}) esperado.insert(esperado.end(), 4, x);
  ASSERT_EQ(placas.size(), esperado.size()) << t;
  // Positions are compared relative to the first plate and rounded, so the plates' own base point
  // offset does not matter.
  const double x0 = *std::min_element(placas.begin(), placas.end());
  for (double& x : placas) x = std::round(x - x0);
  std::sort(placas.begin(), placas.end());
  EXPECT_EQ(placas, esperado);
  // The flag outlives the command, and a direct call to CriaBarrasDeLinhas would read it.
  TravejarBarras = 0;
}

// A nonzero face makes CriaBarrasDeLinhas draw each member a second time. The test checks that
// this changes the member in place, leaving the returned id valid and adding no extra member.
TEST_F(KvCriaBarraTest, EveryInsertionFaceGivesOneMemberPerLine) {
  for (int face : {1, -1}) {
    SCOPED_TRACE(face);
    const AcDbObjectId linhas[] = {line(0, &kDuploU), line(300, &kDuploU)};
    ads_name ss = {0, 0}, e;
    acdbGetAdsName(e, linhas[0]);
    acedSSAdd(e, nullptr, ss);
    acdbGetAdsName(e, linhas[1]);
    acedSSAdd(e, ss, ss);
    // Called without the dialog, so the globals that the dialog would set are given here.
    FaceInsercao = face;
    TravejarBarras = 0;
    AcDbObjectIdArray ids;
    CriaBarrasDeLinhas(ss, ids);
    acedSSFree(ss);
    ASSERT_EQ(ids.length(), 2);
    for (int i = 0; i < ids.length(); ++i) {
      EXPECT_TRUE(erased(linhas[i]));
      EXPECT_FALSE(erased(ids[i]));
    }
    // Members from the first face remain in the drawing, so the count goes from 2 to 4.
    EXPECT_EQ(membros().size(), face == 1 ? 2u : 4u);
  }
  FaceInsercao = 0;
}

// The existing bar is picked first, so its record seeds the dialog and a plain OK gives kind 3 to
// the other line. The bar itself is reported and left out of the replacement.
TEST_F(KvCriaBarraTest, ALineThatIsABarAlreadyIsToldAndLeftAlone) {
  const AcDbObjectId bar = line(0, &kDuploU);
  const AcDbObjectId plain = line(300);
  Insercao = 0;
  script({pick(bar), pick(plain), L"", L"{dialog ok}"});
  const std::wstring t = lisp(L"(c:criabar)");
  EXPECT_TRUE(has(t, L"Barra ja definida para altera-la use infobar.")) << t;
  EXPECT_FALSE(erased(bar));
  EXPECT_TRUE(erased(plain));
  ASSERT_EQ(membros().size(), 1u);
  EXPECT_EQ(membros()[0].barra.tipoPerfil, 3);
}

// Records are stamped after OK, so a cancelled line must have neither a member nor extended data;
// GetXDataBarra returning 0 confirms the latter.
TEST_F(KvCriaBarraTest, CancellingTheDialogLeavesTheLinesAsTheyWere) {
  const AcDbObjectId plain = line(0);
  script({pick(plain), L"", L"{dialog cancel}"});
  lisp(L"(c:criabar)");
  EXPECT_FALSE(erased(plain));
  ads_name e;
  acdbGetAdsName(e, plain);
  tagKV_GBARRA r = {};
  EXPECT_EQ(GetXDataBarra(e, r), 0);
  EXPECT_TRUE(membros().empty());
}

// Kind 37 builds no member. Its line comes first in the set, so the test also shows that the loop
// goes on to the next line after a refusal.
TEST_F(KvCriaBarraTest, ALineWhoseRecordDrawsNothingKeepsItsLineAndRecord) {
  const tagKV_GBARRA semPerfil = record(37, {50, 50, 5});
  const AcDbObjectId nada = line(0, &semPerfil);
  const AcDbObjectId boa = line(300, &kDuploU);
  ads_name ss = {0, 0}, e;
  acdbGetAdsName(e, nada);
  acedSSAdd(e, nullptr, ss);
  acdbGetAdsName(e, boa);
  acedSSAdd(e, ss, ss);
  FaceInsercao = 0;
  TravejarBarras = 0;
  AcDbObjectIdArray ids;
  EXPECT_EQ(CriaBarrasDeLinhas(ss, ids), RTNORM);
  acedSSFree(ss);
  EXPECT_FALSE(erased(nada));
  acdbGetAdsName(e, nada);
  tagKV_GBARRA lido = {};
  EXPECT_EQ(GetXDataBarra(e, lido), 1);
  EXPECT_EQ(lido.tipoPerfil, 37);
  EXPECT_TRUE(has(kved::transcript(), L"a linha foi mantida")) << kved::transcript();
  EXPECT_TRUE(erased(boa));
  // The kept line adds no id, so the result can be shorter than the selection.
  ASSERT_EQ(ids.length(), 1);
  ASSERT_EQ(membros().size(), 1u);
}

// The first argument, 1, turns on the restriction. Kind 3 is not in the list, so the first pick
// changes nothing and the dialog returns; kind 10 with type Pilar passes both lists.
TEST_F(KvCriaBarraTest, ElevationModeTakesOnlyISections) {
  const tagKV_GBARRA pilar = record(10, {300, 150, 9.5, 6.3}, KvObject::Pilar);
  const AcDbObjectId u = line(-500, &kDuploU);
  const AcDbObjectId i = line(-800, &pilar);
  const AcDbObjectId plain = line(0);
  Insercao = 0;
  // The U section picked first is refused; the dialog keeps the I section picked after it.
  script({pick(plain), L"", L"{dialog press 4054}", pick(u), L"{dialog press 4054}", pick(i),
          L"{dialog ok}"});
  const std::wstring t = lisp(L"(c:criabar 1 0.5)");
  EXPECT_TRUE(erased(plain)) << t;
  // The line break right after the value in the last two entries rules out a trailing "disabled",
  // so it proves those two buttons are enabled.
  for (const wchar_t* botao :
       {L"4068 Button \"Barra\" value 0 disabled", L"4041 Button \"Bz Superior\" value 0 disabled",
        L"4043 Button \"Pilar\" value 1\n", L"4044 Button \"Dizu\" value 0\n"})
    EXPECT_TRUE(has(t, botao)) << botao;
  const auto m = membros();
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0].classe, KvISoldado::desc()->name());
  EXPECT_EQ(m[0].barra.tipoBarra, KvObject::Pilar);
}

// Members start in project mode with factor 0.8. The 0 expected for Pilar can then come just from
// AplicaProjecao, while the 1 for Barra shows that other types are left as they were.
TEST_F(KvCriaBarraTest, ProjectionShortensDizusAndSetsColumnsToDetailing) {
  struct Caso {
    KvObject::TipoBarra tipo;
    int projeto;
  } casos[] = {{KvObject::Dizu, 1}, {KvObject::Pilar, 0}, {KvObject::Barra, 1}};
  AcDbObjectIdArray ids;
  for (const Caso& c : casos) {
    tagKV_GBARRA r = record(10, {300, 150, 9.5, 6.3}, c.tipo);
    // No line supplies the geometry here, so the end point and length are filled in by hand.
    r.endPoint = AcGePoint3d(1000, 0, 0);
    r.comprimento = 1000;
    AcDbObjectId id;
    ASSERT_EQ(DesenhaBarra(&r, id), Acad::eOk);
    KvObject* m = nullptr;
    ASSERT_EQ(acdbOpenObject(m, id, AcDb::kForWrite), Acad::eOk);
    m->settipoBarra(c.tipo);
    m->SetToProjeto(1, 0.8);
    m->close();
    ids.append(id);
  }
  AplicaProjecao(ids, 0.5);
  for (int i = 0; i < ids.length(); ++i) {
    SCOPED_TRACE(i);
    KvObject* m = nullptr;
    ASSERT_EQ(acdbOpenObject(m, ids[i], AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(m->IsProjeto(), casos[i].projeto);
    m->close();
  }
}

// Covers the ways an entity can be answered: a bar with its own record, a plain line, an entity
// that is not a line, and lines carrying KV_ELEV data, which go to the elevation module.
TEST_F(KvCriaBarraTest, TheRecordOfABarGoesToAutoLisp) {
  const AcDbObjectId bar = line(0, &kDuploU);
  const AcDbObjectId plain = line(300);
  const AcDbObjectId circle = append(new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 5));
  const AcDbObjectId elev = line(600);
  // The application name has to be registered before extended data under it can be attached.
  acdbRegApp(L"KV_ELEV");
  ads_name e;
  acdbGetAdsName(e, elev);
  resbuf* lista = acdbEntGet(e);
  resbuf* fim = lista;
  while (fim->rbnext) fim = fim->rbnext;
  // Group -3 opens the extended data, 1001 names the application and 1070 is a 16-bit integer. A
  // single integer is enough to mark the line as an elevation bar without giving it a usable
  // record.
  fim->rbnext = acutBuildList(-3, 1001, L"KV_ELEV", 1070, 1, 0);
  ASSERT_EQ(acdbEntMod(lista), RTNORM);
  acutRelRb(lista);
  auto call = [&](AcDbObjectId id) {
    return lisp(L"(get_info_barra (handent \"" + handle(id) + L"\"))");
  };

  // In order: kind 3, type 0, position 1, dimensions 0 to 3, dimension 6, then the start and end
  // points without z.
  const std::wstring t = call(bar);
  EXPECT_TRUE(has(t, L"((3 0 1 100.0 50.0 3.0 10.0 0.0 (0.0 0.0) (1000.0 0.0)))")) << t;
  EXPECT_TRUE(has(call(plain), L"Operacao nao disponivel para esta barra.")) << call(plain);
  EXPECT_TRUE(has(call(circle), L"Entidade selecionada deve ser LINE.")) << call(circle);
  // The elevation module is found by the name the truss module asks for, and answers nil for
  // a line without a record.
  const std::wstring semRegistro = call(elev);
  EXPECT_TRUE(has(semRegistro, L"Nao consigo ler dados da barra.")) << semRegistro;
  EXPECT_FALSE(has(semRegistro, L"Cannot load")) << semRegistro;

  // Elevation lines answered by the elevation module, which the first call loads.
  struct Caso {
    const char* nome;
    short kind, tipo;
    const wchar_t* expected;
  } casos[] = {
      {"VS", 2, 6, L"((18 6 1 500.0 250.0 12.5 8.0 97.0 (0.0 900.0) (1000.0 900.0)))"},
      {"rolled I", 5, 1, L"((21 1 1 "},
      {"section", 1, 7, L"Operacao nao disponivel para esta barra."},
  };
  double y = 900;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const AcDbObjectId id = line(y);
    // Each case has its own line, at y 900, 1200 and 1500, which is why the first one expects
    // 900.0 in its points.
    y += 300;
    acdbGetAdsName(e, id);
    lista = acdbEntGet(e);
    fim = lista;
    while (fim->rbnext) fim = fim->rbnext;
    // The 1002 groups are the braces around the record. The three integers are kind, type and
    // position, and the five reals come back as the dimensions in the same order.
    fim->rbnext =
        acutBuildList(-3, 1001, L"KV_ELEV", 1002, L"{", 1070, c.kind, 1070, c.tipo, 1070, 1, 1040,
                      500.0, 1040, 250.0, 1040, 12.5, 1040, 8.0, 1040, 97.0, 1002, L"}", 0);
    ASSERT_EQ(acdbEntMod(lista), RTNORM);
    acutRelRb(lista);
    const std::wstring r = call(id);
    EXPECT_TRUE(has(r, c.expected)) << r;
  }
}

}  // namespace
