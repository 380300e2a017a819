// The shared parts of the profile commands: catalogue entries from the dialog, the drag and
// the two-point input, the rotate command left waiting, the views and bar-type dialogs.
#include "VaDurudiTestSupport.h"

#include <cmath>

#include "KvObjects18/members/KvUDobrado.h"
#include "VaDurudi18/dialogs/KvDialogosPerfil.h"
#include "VaDurudi18/engine/KvPerfilUtil.h"
#include "VaDurudi18/input/KvEntradaPerfil.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbSymbolTable.h"
#include "ed/DialogStack.h"
#include "ed/HostCommands.h"
#include "ed/SystemVariables.h"

namespace {

using namespace perfiltest;

class PartesTest : public PerfilTest {
 protected:
  // A dialog of perfis.dcl, made and not started.
  ads_hdlg abre(const wchar_t* nome) {
    const std::wstring dcl = (root_ / "Perfis" / "perfis.dcl").wstring();
    EXPECT_EQ(ads_load_dialog(dcl.c_str(), &dclId_), RTNORM);
    ads_hdlg h = nullptr;
    EXPECT_EQ(ads_new_dialog(nome, dclId_, NULLCB, &h), RTNORM);
    return h;
  }
  void TearDown() override {
    ads_term_dialog();
    if (dclId_ >= 0) ads_unload_dialog(dclId_);
    PerfilTest::TearDown();
  }
  static KvUDobrado* novoU(AcGePoint3d inicio, AcGePoint3d fim) {
    return new KvUDobrado(inicio, fim, KvObject::Esquerda, 150, 60, 60, 2, 2, M_PI / 2, M_PI / 2,
                          0.0, 0.0);
  }
  int dclId_ = -1;
};

TEST_F(PartesTest, CatalogueEntriesFromTheTiles) {
  struct Caso {
    const wchar_t* a;  // null: a dialog without tile a
    const wchar_t* entrada;
  };
  const Caso casos[] = {{L"12", L"150\t60\t2\t12"}, {L"2.5", L"150\t60\t2\t2.5"},
                        {L"0", L"150\t60\t2"},      {L"0.5", L"150\t60\t2"},
                        {L"", L"150\t60\t2"},       {nullptr, L"150\t60\t2"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.a ? utf8(c.a) : "no tile a");
    ads_hdlg h = abre(c.a ? L"pur_geracao" : L"pu_geracao");
    ads_set_tile(h, L"h", L"150");
    ads_set_tile(h, L"b", L"60");
    ads_set_tile(h, L"t", L"2");
    if (c.a) ads_set_tile(h, L"a", c.a);
    wchar_t saida[320];
    EXPECT_STREQ(MontaEntradaLista(h, saida, 320), c.entrada);
    // A buffer too small for the entry gets what fits.
    wchar_t curto[6];
    EXPECT_STREQ(MontaEntradaLista(h, curto, 6), L"150\t6");
    ads_term_dialog();
    ads_unload_dialog(dclId_);
    dclId_ = -1;
  }
}

TEST_F(PartesTest, PathsThatDoNotFitAreRefused) {
  wchar_t caminho[kvTamanhoCaminho];
  EXPECT_STREQ(MontaCaminho(L"C:\\KV", L"\\Perfis\\", L"Listas\\", L"pu.lst", caminho),
               L"C:\\KV\\Perfis\\Listas\\pu.lst");
  const std::wstring longa(505, L'r');
  EXPECT_EQ(MontaCaminho(longa.c_str(), L"\\Perfis\\", L"Listas\\", L"pu.lst", caminho), nullptr);
  EXPECT_STREQ(caminho, L"");
}

TEST_F(PartesTest, TheDragStretchesAndTurnsTheMemberOrDeletesIt) {
  KvObjectJig::reiniciaAmostra();
  {
    KvObjectJig jig(novoU(AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0)));
    script({L"0,3000"});
    EXPECT_EQ(jig.ArrastaPerfil(), AcEdJig::kNormal);
  }
  ASSERT_EQ(membros().size(), 1u);
  KvObject* m = nullptr;
  ASSERT_EQ(acdbOpenObject(m, membros()[0], AcDb::kForRead), Acad::eOk);
  EXPECT_NEAR(m->getComprimentoReal(), 3000.0, 1e-6);
  EXPECT_NEAR(m->endPoint().x, 0.0, 1e-6);
  EXPECT_NEAR(m->endPoint().y, 3000.0, 1e-6);
  m->close();
  EXPECT_EQ(KvObjectJig::amostraAnterior(), AcGePoint3d(0, 3000, 0));

  // The cursor back on the previous sample changes nothing.
  KvUDobrado* outro = novoU(AcGePoint3d(0, 0, 0), AcGePoint3d(500, 0, 0));
  {
    KvObjectJig jig(outro);
    script({L"0,3000"});
    EXPECT_EQ(jig.sampler(), AcEdJig::kNoChange);
    script({L"200,0"});
    EXPECT_EQ(jig.sampler(), AcEdJig::kNormal);
    EXPECT_EQ(KvObjectJig::amostraAnterior(), AcGePoint3d(200, 0, 0));
    // Cancelled: the member is deleted, nothing is added.
    kved::clearInput();
    EXPECT_EQ(jig.ArrastaPerfil(), AcEdJig::kCancel);
  }
  EXPECT_EQ(membros().size(), 1u);
}

TEST_F(PartesTest, TwoPointsWithARubberBand) {
  AcGePoint3d a, b;
  script({L"10,20", L"10,520"});
  EXPECT_EQ(PedePontosPerfil(a, b), RTNORM);
  EXPECT_EQ(a, AcGePoint3d(10, 20, 0));
  EXPECT_EQ(b, AcGePoint3d(10, 520, 0));
  script({L"10,20"});
  EXPECT_EQ(PedePontosPerfil(a, b), RTCAN);
  kved::clearInput();
  EXPECT_EQ(PedePontosPerfil(a, b), RTCAN);
}

TEST_F(PartesTest, TheRotateCommandWaitsOnWhatWasMadeUnlessItsLayerIsHeld) {
  const AcDbObjectId membro = append(novoU(AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0)));
  const AcDbObjectId cota = addLine(AcGePoint3d(0, -10, 0), AcGePoint3d(1000, -10, 0));
  const AcDbObjectId marca = addLine(AcGePoint3d(0, 0, 0), AcGePoint3d(-10, 10, 0));
  auto handle = [](const AcDbObjectId& id) {
    ACHAR h[20] = {};
    id.handle().getIntoAsciiBuffer(h, 20);
    return std::wstring(h);
  };
  resbuf v{};
  v.restype = RTSHORT;
  v.resval.rint = 35;
  acedSetVar(L"OSMODE", &v);
  v.resval.rint = 1;
  acedSetVar(L"CMDECHO", &v);
  kved::recordSentCommands(true);
  const AcDbObjectId cotas[3] = {cota, AcDbObjectId::kNull, AcDbObjectId::kNull};
  EXPECT_EQ(RotacionaObjetos(AcGePoint3d(5, 5, 0), membro, cotas, 3, marca, nullptr, 0,
                             AcDbObjectId::kNull, AcDbObjectId::kNull),
            RTNORM);
  EXPECT_EQ(kved::sentCommands(),
            (std::vector<std::wstring>{L"\"_.rotate\" " + handle(membro) + L" " + handle(cota) +
                                       L" " + handle(marca) + L" \"\" 5,5,0"}));
  EXPECT_TRUE(kved::hostCommandWaiting());
  kved::cancelWaitingCommand();
  EXPECT_EQ(kved::intVariable(L"OSMODE"), 35);
  EXPECT_EQ(kved::intVariable(L"CMDECHO"), 1);

  // A frozen, locked or off layer: nothing is started.
  for (int estado = 0; estado < 3; ++estado) {
    const std::wstring nome = L"PRESA" + std::to_wstring(estado);
    const AcDbObjectId camada = addLayer(nome.c_str());
    AcDbLayerTableRecord* r = nullptr;
    ASSERT_EQ(acdbOpenObject(r, camada, AcDb::kForWrite), Acad::eOk);
    if (estado == 0) r->setIsFrozen(true);
    if (estado == 1) r->setIsLocked(true);
    if (estado == 2) r->setIsOff(true);
    r->close();
    KvUDobrado* u = novoU(AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0));
    u->setLayer(camada);
    const AcDbObjectId id = append(u);
    kved::recordSentCommands(false);
    kved::recordSentCommands(true);
    EXPECT_EQ(RotacionaObjetos(AcGePoint3d(0, 0, 0), id, nullptr, 0, AcDbObjectId::kNull, nullptr,
                               0, AcDbObjectId::kNull, AcDbObjectId::kNull),
              0);
    EXPECT_TRUE(kved::sentCommands().empty()) << estado;
  }
  kved::recordSentCommands(false);
}

TEST_F(PartesTest, TheViewsDialogKeepsItsValuesInRangeAndRefusesWhatIsMissing) {
  int vista = 3, ip = 3, secao = 0, lista = 0, pecas = 0;
  double comprimento = 0.0;
  *GetPickNGoFlag() = 0;
  // 7 becomes 5, 0 becomes 1; both errors are shown before the dialog is accepted.
  script({L"{dialog set insertionP 7}", L"{dialog ok}", L"{dialog set l 2500.7}",
          L"{dialog set gerar_listamat 1}", L"{dialog ok}", L"{dialog set num_pecas 2}",
          L"{dialog ok}"});
  EXPECT_EQ(DialogoVistas(L"pu", &vista, &ip, &comprimento, &secao, &lista, &pecas, 4), 0);
  EXPECT_NE(said().find(L"Erro: comprimento inválido."), std::wstring::npos) << utf8(said());
  EXPECT_NE(said().find(L"Erro: número de peças inválido."), std::wstring::npos);
  EXPECT_EQ(ip, 5);
  EXPECT_DOUBLE_EQ(comprimento, 2500.7);
  EXPECT_EQ(lista, 1);
  EXPECT_EQ(pecas, 2);

  // The length shows cut to a whole number; two views leave fig3 and fig4 inert.
  script({L"{dialog set insertionP 0}", L"{dialog press fig3}", L"{dialog press fig4}",
          L"{dialog ok}"});
  EXPECT_EQ(DialogoVistas(L"pu", &vista, &ip, &comprimento, &secao, &lista, &pecas, 2), 0);
  EXPECT_EQ(ip, 1);
  EXPECT_EQ(vista, 3);
  EXPECT_DOUBLE_EQ(comprimento, 2500.0);
  script({L"{dialog press fig2}", L"{dialog ok}"});
  DialogoVistas(L"pu", &vista, &ip, &comprimento, &secao, &lista, &pecas, 2);
  EXPECT_EQ(vista, KvObject::Superior);

  // Pick-and-go disables six tiles and needs no length.
  comprimento = 0.0;
  kved::clearTranscript();
  script({L"{dialog set pickngo 1}", L"{dialog set l 100}", L"{dialog set ip 2}",
          L"{dialog press pick}", L"{dialog set gerar_listamat 0}", L"{dialog set num_pecas 1}",
          L"{dialog set insertionP 2}", L"{dialog ok}"});
  EXPECT_EQ(DialogoVistas(L"pu", &vista, &ip, &comprimento, &secao, &lista, &pecas, 4), 0);
  for (const wchar_t* tile : {L"l", L"ip", L"pick", L"gerar_listamat", L"num_pecas", L"insertionP"})
    EXPECT_NE(said().find(std::wstring(L"the tile ") + tile + L" is disabled"), std::wstring::npos)
        << utf8(tile);
  EXPECT_EQ(*GetPickNGoFlag(), 1);
  EXPECT_DOUBLE_EQ(comprimento, 0.0);

  // Cancelled with no length and no pick-and-go: the section comes back on.
  *GetPickNGoFlag() = 0;
  secao = 0;
  script({L"{dialog set l 300}", L"{dialog cancel}"});
  DialogoVistas(L"pu", &vista, &ip, &comprimento, &secao, &lista, &pecas, 4);
  EXPECT_EQ(secao, 1);
  EXPECT_DOUBLE_EQ(comprimento, 0.0);
  comprimento = 10.0;
  secao = 0;
  script({L"{dialog cancel}"});
  DialogoVistas(L"pu", &vista, &ip, &comprimento, &secao, &lista, &pecas, 4);
  EXPECT_EQ(secao, 0);
}

TEST_F(PartesTest, TheViewsDialogTakesAPickedLength) {
  int vista = 3, ip = 3, secao = 0, lista = 0, pecas = 0;
  double comprimento = 0.0;
  *GetPickNGoFlag() = 0;
  script({L"{dialog press pick}", L"0,0", L"0,1250", L"{dialog ok}"});
  EXPECT_EQ(DialogoVistas(L"pu", &vista, &ip, &comprimento, &secao, &lista, &pecas, 4), 0);
  EXPECT_DOUBLE_EQ(comprimento, 1250.0);
  // Without vistas.dcl: an alert and 2, nothing changed.
  fs::remove(root_ / "Perfis" / "vistas.dcl");
  EXPECT_EQ(DialogoVistas(L"pu", &vista, &ip, &comprimento, &secao, &lista, &pecas, 4), 2);
  EXPECT_NE(said().find(L"Não Foi Possível Carregar DCL Perfis"), std::wstring::npos);
  EXPECT_DOUBLE_EQ(comprimento, 1250.0);
}

TEST_F(PartesTest, TheBarTypeDialogSetsTheRoleOnlyOnOk) {
  int tipo = 2;
  ads_callback_packet pacote{};
  pacote.client_data = &tipo;
  script({L"{dialog press bt_pilar}", L"{dialog cancel}"});
  DialogoTipoBarra(&pacote);
  EXPECT_EQ(tipo, 2);
  script({L"{dialog press bt_terca}", L"{dialog ok}"});
  DialogoTipoBarra(&pacote);
  EXPECT_EQ(tipo, KvObject::Terca);
  // Without the dialog file the role stays, silently.
  fs::remove(root_ / "Perfis" / "perfis.dcl");
  kved::clearTranscript();
  script({L"{dialog press bt_mt}", L"{dialog ok}"});
  DialogoTipoBarra(&pacote);
  kved::clearInput();
  EXPECT_EQ(tipo, KvObject::Terca);
}

}  // namespace
