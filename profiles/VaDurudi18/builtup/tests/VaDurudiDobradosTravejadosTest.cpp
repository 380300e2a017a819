// The folded built-up members: two lipped U, two U and two hat sections in I with batten
// plates, and the box of two U closed by plates; their stations, plates, dimensions, OK rule,
// catalogue and bill-of-materials rows.
#include "VaDurudiTestSupport.h"

#include <cmath>

#include "KV__MaterialList18/KvMaterialList.h"
#include "KvObjects18/members/KvCaixaDobrado.h"
#include "KvObjects18/members/KvChapa.h"
#include "KvObjects18/members/KvIDobrado.h"
#include "KvObjects18/utils/KvDimScale.h"
#include "VaDurudi18/builtup/KvDobradosTravejados.h"
#include "VaDurudi18/commands/KvComandosPerfil.h"
#include "db/AcDbDimension.h"
#include "ed/HostCommands.h"
#include "ed/SystemVariables.h"
#include "ed/Transcript.h"
#include "win/Environment.h"

namespace {

using namespace perfiltest;

// Tests drive the commands by scripts of dialog lines, put together from the helpers below, and
// then read back what was drawn, linked, listed or said.
class DobradosTest : public PerfilTest {
 protected:
  void SetUp() override {
    PerfilTest::SetUp();
    // The tests edit these copies, not the installed lists. Without options copy_file fails on a
    // target that exists, so the folder must not hold the four yet.
    for (const char* lst : {"puaenr.lst", "pua.lst", "picart.lst", "puf.lst"})
      fs::copy_file(instalado_ / "Perfis" / "Listas" / lst, lista(lst));
  }
  // Values go to the tiles by position, so four of them leave e alone, as the profiles without a
  // lip need; more than five would run past kTiles.
  static std::vector<std::wstring> tiles(std::initializer_list<const wchar_t*> valores) {
    static const wchar_t* const kTiles[5] = {L"h", L"b", L"t", L"a", L"e"};
    std::vector<std::wstring> v;
    int i = 0;
    for (const wchar_t* x : valores)
      v.push_back(std::wstring(L"{dialog set ") + kTiles[i++] + L" " + x + L"}");
    return v;
  }
  // Setting vista0 to 0 leaves the section before the other view's dialog is opened. The ok at the
  // end closes that inner dialog, so a test still has to give the main one its own.
  static std::vector<std::wstring> vista(const std::vector<std::wstring>& linhas) {
    std::vector<std::wstring> v = {L"{dialog set vista0 0}", L"{dialog press OutraVista}"};
    v.insert(v.end(), linhas.begin(), linhas.end());
    v.push_back(L"{dialog ok}");
    return v;
  }
  static std::vector<std::wstring> travejar(const std::vector<std::wstring>& linhas) {
    std::vector<std::wstring> v = {L"{dialog press travejar}"};
    v.insert(v.end(), linhas.begin(), linhas.end());
    v.push_back(L"{dialog ok}");
    return v;
  }
  // Turns bare literals into a vector that can be joined to the other helpers' results with +.
  static std::vector<std::wstring> linhas(std::initializer_list<const wchar_t*> l) {
    return std::vector<std::wstring>(l.begin(), l.end());
  }
  // Plain values copied out of a plate, so that no plate stays open while a test compares them.
  struct Placa {
    AcGePoint3d inicio;
    KvObject::KvVistas vista;
    double largura, espessura, comprimento, anguloSecao, anguloVista;
    std::wstring camada;
  };
  std::vector<Placa> placas() const {
    std::vector<Placa> r;
    for (const AcDbObjectId& id : modelSpace(KvChapa::desc())) {
      KvChapa* c = nullptr;
      // A plate that cannot be opened is skipped, so the tests check the count before they look at
      // single plates.
      if (acdbOpenObject(c, id, AcDb::kForRead) != Acad::eOk) continue;
      double largura = 0;
      c->largura(largura);
      r.push_back({c->startPoint(), c->Vista(), largura, c->espessura(), c->getComprimento(),
                   c->angleSecao(), c->angleVista(), std::wstring(c->layer().kwszPtr())});
      c->close();
    }
    return r;
  }
  // Counts the dimensions or the plates linked to a member. A member that cannot be opened gives
  // -1, which cannot be mistaken for one with no links.
  int ligadas(const AcDbObjectId& id, bool cotas) const {
    KvObject* m = nullptr;
    if (acdbOpenObject(m, id, AcDb::kForRead) != Acad::eOk) return -1;
    AcArray<AcDbObjectId> ids;
    if (cotas)
      m->RelativeDim(ids);
    else
      m->RelativePos(ids);
    m->close();
    return ids.length();
  }
  // Counts the dimensions in the drawing, linked or not, so that a stray one shows up beside the
  // result of ligadas.
  std::size_t dimensoes() const { return modelSpace(AcDbDimension::desc()).size(); }
  static std::wstring usuario(const wchar_t* padrao) {
    wchar_t nome[256];
    KvUsrLayerName(padrao, nome);
    return nome;
  }
  // The message the last OK of the dialog left in its error tile.
  static bool disse(const wchar_t* mensagem) {
    // The search starts at the last OK, so a message left by an earlier one does not count; with
    // no OK in the transcript the answer is false.
    const std::wstring t = said();
    const std::size_t ok = t.rfind(L"{dialog ok}");
    return ok != std::wstring::npos && t.find(mensagem, ok) != std::wstring::npos;
  }
  // Empties the drawing and the transcript between the cases of a loop. Catalogues and the values
  // a command remembers are not touched, so a case has to set the tiles it depends on.
  void apaga() {
    for (const AcDbObjectId& id : modelSpace(AcDbEntity::desc())) {
      AcDbEntity* ent = nullptr;
      if (acdbOpenObject(ent, id, AcDb::kForWrite) == Acad::eOk) {
        ent->erase();
        ent->close();
      }
    }
    kved::clearTranscript();
  }
};

TEST(EstacoesTravejamento, ARowHasOnePlateAtEachStationAndNoneTwice) {
  struct Caso {
    double l, c, l1;
    int n;
    std::vector<double> xs;
  };
  // The two ends come first and then the inner plates from left to right. For 6000, 200 and 1160
  // the last start is 5800, which is also five spacings; it is listed once, giving 6. A spacing of
  // 700 in 1000 reaches the end plate at once and leaves 2, and a spacing of 0 gives none.
  const Caso casos[] = {
      {6000, 200, 1160, 6, {0, 5800, 1160, 2320, 3480, 4640}},
      {1000, 300, 350, 3, {0, 700, 350}},
      {1000, 300, 700, 2, {0, 700}},
      {1000, 300, 0, 0, {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.l1);
    const int n = NumeroDeEstacoes(c.l, c.c, c.l1);
    EXPECT_EQ(n, c.n);
    // With no stations the vector is empty and the call is made with n 0, which must write
    // nothing.
    std::vector<double> xs(static_cast<std::size_t>(n));
    EstacoesTravejamento(c.l, c.c, c.l1, xs.data(), n);
    EXPECT_EQ(xs, c.xs);
  }
}

TEST_F(DobradosTest, TheCatalogueLinesAreCountedWhateverTheirLength) {
  // A last line without a line break still counts, and 450 characters are one line, so the count
  // cannot depend on the size of a reading buffer.
  const struct {
    std::string texto;
    int linhas;
  } casos[] = {{"", 0}, {"a\r\nb\r\n", 2}, {"a\nb", 2}, {std::string(450, 'x') + "\n" + "y\n", 2}};
  for (const auto& c : casos) {
    escreve("conta.lst", c.texto);
    EXPECT_EQ(ContaLinhasArquivo(lista("conta.lst").wstring().c_str()), c.linhas) << c.texto.size();
  }
  // A file that does not exist counts as empty.
  EXPECT_EQ(ContaLinhasArquivo(lista("nenhum.lst").wstring().c_str()), 0);
}

TEST_F(DobradosTest, ALippedUSideViewGetsTwoRowsOfBattensLinkedDimensionedAndListed) {
  resbuf v{};
  v.restype = RTSHORT;
  // OSMODE and CMDECHO get known values before the run, so that the end of the test can tell
  // whether the command put them back.
  v.resval.rint = 35;
  acedSetVar(L"OSMODE", &v);
  v.resval.rint = 1;
  acedSetVar(L"CMDECHO", &v);
  kved::recordSentCommands(true);
  // Five parts over 6000 - 200 give a spacing of 1160, hence six stations in a row.
  run(L"pienrdobrado", tiles({L"200", L"75", L"2", L"20", L"25"}) +
                           vista(linhas({L"{dialog set l 6000}", L"{dialog set gerar_listamat 1}",
                                         L"{dialog set num_pecas 1}"})) +
                           travejar(linhas({L"{dialog set altura 100}", L"{dialog set largura 200}",
                                            L"{dialog set n_partes 5}"})) +
                           linhas({L"{dialog set dimensionar 1}", L"{dialog ok}", L"0,0",
                                   L"{dialog press 1114}", L"{dialog ok}"}));
  const std::vector<std::wstring> enviados = kved::sentCommands();
  kved::recordSentCommands(false);
  const std::vector<AcDbObjectId> m = modelSpace(KvIDobrado::desc());
  ASSERT_EQ(m.size(), 1u) << utf8(said());
  const std::vector<Placa> p = placas();
  // Two rows of six, the upper flange's first; the checks below rely on that order.
  ASSERT_EQ(p.size(), 12u);
  const double xs[6] = {0, 5800, 1160, 2320, 3480, 4640};
  for (std::size_t i = 0; i < p.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_DOUBLE_EQ(p[i].inicio.x, xs[i % 6]);
    // The rows run at mid-thickness of the flanges: 200 / 2 - 2 / 2 = 99.
    EXPECT_DOUBLE_EQ(p[i].inicio.y, i < 6 ? 99.0 : -99.0);
    EXPECT_EQ(p[i].vista, KvObject::Secao);
    EXPECT_DOUBLE_EQ(p[i].largura, 200.0);
    EXPECT_DOUBLE_EQ(p[i].comprimento, 20.0);
    // The first two plates drawn, the ends of the upper row, carry their quarter turn in the view
    // angle; the other ten, the lower row's ends among them, carry it in the section angle.
    EXPECT_DOUBLE_EQ(p[i].anguloSecao, i < 2 ? 0.0 : -M_PI / 2);
    EXPECT_DOUBLE_EQ(p[i].anguloVista, i < 2 ? -M_PI / 2 : 0.0);
    EXPECT_EQ(p[i].camada, usuario(L"VISTA-CHAPA"));
  }
  EXPECT_EQ(ligadas(m[0], false), 12);
  // A side view has the overall length and the height, and no partial dimensions.
  EXPECT_EQ(ligadas(m[0], true), 2);

  const std::vector<AcDbObjectId> listas = modelSpace(KvMaterialList::desc());
  ASSERT_EQ(listas.size(), 1u);
  KvMaterialList* lista = nullptr;
  ASSERT_EQ(acdbOpenObject(lista, listas[0], AcDb::kForRead), Acad::eOk);
  Linha membro, chapas;
  lista->GetLinhaOnEntry(membro, 0);
  // The plates share one entry after the member's, with the 12 as its quantity.
  lista->GetLinhaOnEntry(chapas, 1);
  lista->close();
  EXPECT_EQ(membro.Quantidade(), 1);
  EXPECT_STREQ(chapas.Perfil(), L"Chapa");
  EXPECT_EQ(chapas.Quantidade(), 12);
  EXPECT_STREQ(chapas.Observacoes(), L"Travejamento");

  // The rotation goes out as one command for the whole set; its 19 spaces are 1 + 12 + 2 + 2 + 1 +
  // 1.
  ASSERT_EQ(enviados.size(), 1u) << utf8(said());
  EXPECT_EQ(enviados[0].rfind(L"\"_.rotate\" ", 0), 0u);
  // Member, 12 plates, 2 dimensions, 2 marks, the end of the selection and the base point.
  EXPECT_EQ(std::count(enviados[0].begin(), enviados[0].end(), L' '), 19) << utf8(enviados[0]);
  EXPECT_NE(enviados[0].find(L"\"\" 0,0,0"), std::wstring::npos) << utf8(enviados[0]);
  // The rotation is still waiting for its angle, so it is cancelled before the two variables are
  // read.
  kved::cancelWaitingCommand();
  EXPECT_EQ(kved::intVariable(L"OSMODE"), 35);
  EXPECT_EQ(kved::intVariable(L"CMDECHO"), 1);
}

TEST_F(DobradosTest, ASectionGetsTwoBattensAcrossTheGapAndNoRow) {
  kved::recordSentCommands(true);
  for (const wchar_t* a : {L"20", L"0"}) {
    SCOPED_TRACE(utf8(a));
    apaga();
    // The bill of materials is asked for in the side view and the section chosen afterwards, which
    // shows that a section gives no list even with the request still set.
    run(L"pienrdobrado", tiles({L"200", L"75", L"2", a, L"25"}) +
                             vista(linhas({L"{dialog set l 3000}", L"{dialog set gerar_listamat 1}",
                                           L"{dialog set num_pecas 1}"})) +
                             linhas({L"{dialog set vista0 1}", L"{dialog pick ins_list 3}",
                                     L"{dialog set dimensionar 1}", L"{dialog ok}", L"100,100"}));
    const std::vector<AcDbObjectId> m = modelSpace(KvIDobrado::desc());
    ASSERT_EQ(m.size(), 1u) << utf8(said());
    // Without a gap its dimension is not made, which takes the count from 7 to 6.
    EXPECT_EQ(ligadas(m[0], true), a[0] == L'0' ? 6 : 7);
    EXPECT_EQ(dimensoes(), a[0] == L'0' ? 6u : 7u);
    EXPECT_TRUE(modelSpace(KvMaterialList::desc()).empty());
    const std::vector<Placa> p = placas();
    if (a[0] == L'0') {
      EXPECT_TRUE(p.empty());
      continue;
    }
    ASSERT_EQ(p.size(), 2u);
    // The point 100,100 is the centre: x is 100 - 20 / 2 = 90, and y is 100 + 99 and 100 - 99.
    EXPECT_EQ(p[0].inicio, AcGePoint3d(90, 199, 0));
    EXPECT_EQ(p[1].inicio, AcGePoint3d(90, 1, 0));
    for (const Placa& c : p) {
      // In a section the batten is as wide as the gap, as thick as the profile and 1 long.
      EXPECT_DOUBLE_EQ(c.largura, 20.0);
      EXPECT_DOUBLE_EQ(c.espessura, 2.0);
      EXPECT_DOUBLE_EQ(c.comprimento, 1.0);
      EXPECT_EQ(c.vista, KvObject::Secao);
      EXPECT_DOUBLE_EQ(c.anguloVista, 3 * M_PI / 2);
    }
  }
  // The rotation is offered for a section too.
  const std::vector<std::wstring> enviados = kved::sentCommands();
  kved::recordSentCommands(false);
  // One command for the run with a gap and one for the run without.
  EXPECT_EQ(enviados.size(), 2u);
}

TEST_F(DobradosTest, TheWebThicknessDimensionHasItsTextBesideTheWeb) {
  run(L"pienrdobrado", tiles({L"200", L"75", L"2", L"20", L"25"}) +
                           linhas({L"{dialog pick ins_list 3}", L"{dialog set dimensionar 1}",
                                   L"{dialog ok}", L"0,0"}));
  // The loop checks just the dimension it recognises, so without this flag the test would pass
  // when none was drawn.
  bool achou = false;
  for (const AcDbObjectId& id : modelSpace(AcDbAlignedDimension::desc())) {
    AcDbAlignedDimension* d = nullptr;
    ASSERT_EQ(acdbOpenObject(d, id, AcDb::kForRead), Acad::eOk);
    // A horizontal dimension of length 2 can be told apart: the others measure 75, 20, 75, 170, 25
    // and 200.
    if (d->xLine1Point().distanceTo(d->xLine2Point()) == 2.0 &&
        d->xLine1Point().y == d->xLine2Point().y) {
      achou = true;
      // From the web's outer face at mid-height, centred on the picked point.
      EXPECT_EQ(d->xLine1Point(), AcGePoint3d(-10, 0, 0));
      EXPECT_NEAR(d->textPosition().x, d->xLine1Point().x - 10 * GetScale(), 1e-9);
    }
    d->close();
  }
  EXPECT_TRUE(achou);
}

TEST_F(DobradosTest, TheOkRuleKeepsTheDialogOpenWithItsMessage) {
  struct Caso {
    const char* o_que;
    std::vector<std::wstring> linhas;
    const wchar_t* mensagem;
  };
  // Cancelling the other view's dialog leaves no length, and vista0 is set to 0 again to stay out
  // of the section. In the last case one part over 6000 gives a spacing of 5800, which no longer
  // fits once the length becomes 1000.
  const Caso casos[] = {
      {"no lip", tiles({L"200", L"75", L"2", L"20", L"0"}), L"Dados inválidos para gerar perfil."},
      {"no length",
       tiles({L"200", L"75", L"2", L"20", L"25"}) +
           linhas({L"{dialog set vista0 0}", L"{dialog press OutraVista}", L"{dialog cancel}",
                   L"{dialog set vista0 0}"}),
       L"Comprimento inválido para vista."},
      {"a gap and no battens",
       tiles({L"200", L"75", L"2", L"20", L"25"}) + vista(linhas({L"{dialog set l 6000}"})),
       L"Erro no Travejamento."},
      {"a spacing the new length no longer holds",
       tiles({L"200", L"75", L"2", L"20", L"25"}) + vista(linhas({L"{dialog set l 6000}"})) +
           travejar(linhas({L"{dialog set altura 100}", L"{dialog set largura 200}",
                            L"{dialog set n_partes 1}"})) +
           vista(linhas({L"{dialog set l 1000}"})),
       L"Erro no Travejamento."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.o_que);
    kved::clearTranscript();
    // The cancel after the OK closes the dialog that the refusal has kept open.
    run(L"pienrdobrado", c.linhas + linhas({L"{dialog ok}", L"{dialog cancel}"}));
    EXPECT_TRUE(disse(c.mensagem)) << utf8(said());
    // A refused OK draws nothing, so the cases need no clearing of the drawing between them.
    EXPECT_TRUE(modelSpace(KvIDobrado::desc()).empty());
  }
}

TEST_F(DobradosTest, BattensAndDimensionsStayLinkedThroughSavingAndExchange) {
  // The same member as in the side view test, so 12 plates and 2 dimensions are what must survive
  // both round trips.
  run(L"pienrdobrado", tiles({L"200", L"75", L"2", L"20", L"25"}) +
                           vista(linhas({L"{dialog set l 6000}"})) +
                           travejar(linhas({L"{dialog set altura 100}", L"{dialog set largura 200}",
                                            L"{dialog set n_partes 5}"})) +
                           linhas({L"{dialog set dimensionar 1}", L"{dialog ok}", L"0,0"}));
  const std::wstring dwg = (fs::path(kvwin::stateDir()) / "dobrado.kvd").wstring();
  const std::wstring dxf = (fs::path(kvwin::stateDir()) / "dobrado.dxf").wstring();
  run(L"SAVEAS", {dwg});
  run(L"OPEN", {dwg});
  // The member is looked up again after each loading, since ids from the drawing before it do not
  // carry over.
  ASSERT_EQ(modelSpace(KvIDobrado::desc()).size(), 1u);
  EXPECT_EQ(ligadas(modelSpace(KvIDobrado::desc())[0], false), 12);
  EXPECT_EQ(ligadas(modelSpace(KvIDobrado::desc())[0], true), 2);
  run(L"DXFOUT", {dxf});
  // A new drawing first, so that what is counted afterwards can come from the exchange file alone.
  run(L"NEW");
  run(L"DXFIN", {dxf});
  ASSERT_EQ(modelSpace(KvIDobrado::desc()).size(), 1u) << utf8(said());
  EXPECT_EQ(ligadas(modelSpace(KvIDobrado::desc())[0], false), 12);
  EXPECT_EQ(ligadas(modelSpace(KvIDobrado::desc())[0], true), 2);
}

TEST_F(DobradosTest, TheBattenHeightOfTheLippedUOutlivesTheRun) {
  // The main dialog is cancelled but the battening one ended in OK, which is enough for the height
  // to be kept.
  run(L"pienrdobrado",
      tiles({L"200", L"75", L"2", L"20", L"25"}) + vista(linhas({L"{dialog set l 6000}"})) +
          travejar(linhas({L"{dialog set altura 100}", L"{dialog set largura 200}"})) +
          linhas({L"{dialog cancel}"}));
  EXPECT_DOUBLE_EQ(EstadoDoComando(L"pienrdobrado")->AlturaTrav, 100.0);
  // Opening the dialog again must not set the height back to the gap of 20, as it would for the
  // profiles whose height is the gap.
  run(L"pienrdobrado", linhas({L"{dialog cancel}"}));
  EXPECT_DOUBLE_EQ(EstadoDoComando(L"pienrdobrado")->AlturaTrav, 100.0);
}

TEST_F(DobradosTest, TheFiveFieldCatalogueIsEditedAndWrittenBackWhole) {
  // The second entry has three fields, without gap and lip. Opening and cancelling must give back
  // the same bytes, so short entries are not filled out.
  escreve("puaenr.lst", "100\t40\t2\t0\t15\r\n150\t60\t2\r\n");
  run(L"pienrdobrado", linhas({L"{dialog cancel}"}));
  EXPECT_EQ(le("puaenr.lst"), "100\t40\t2\t0\t15\r\n150\t60\t2\r\n");
  // Adding the same values twice leaves one new entry, number 2. Entry 0 then gets a lip of 18 in
  // place of 15, and entry 2 is deleted, which leaves the two original lines with just that
  // change.
  run(L"pienrdobrado",
      linhas({L"{dialog pick lista 1}"}) + tiles({L"200", L"75", L"2", L"20", L"25"}) +
          linhas({L"{dialog press addtolist}", L"{dialog press addtolist}",
                  L"{dialog pick lista 0}", L"{dialog set e 18}", L"{dialog press substolist}",
                  L"{dialog pick lista 2}", L"{dialog press deltolist}", L"{dialog cancel}"}));
  EXPECT_EQ(le("puaenr.lst"), "100\t40\t2\t0\t18\r\n150\t60\t2\r\n") << utf8(said());
  // A three-field entry leaves the lip empty and reads as no gap.
  const std::wstring t = said();
  EXPECT_NE(t.find(L"a = \"0\""), std::wstring::npos);
  EXPECT_EQ(EstadoDoComando(L"pienrdobrado")->ItemLista, 0);
  EXPECT_NE(t.find(L"deltolist disabled"), std::wstring::npos) << utf8(t);
}

TEST_F(DobradosTest, EntriesTooLongForALineAreRefusedAndLongTilesAreSafe) {
  // A tile holds 79 characters: two long ones and the rest make 119.
  escreve("puaenr.lst", "");
  // The line is 79 + 31 + 1 + 2 + 2 characters and four tabs, 119 in all; with 30 in place of 31
  // it is 118, the longest that is kept.
  const std::wstring h(79, L'1'), longo(31, L'1'), cabe(30, L'1');
  run(L"pienrdobrado", tiles({h.c_str(), longo.c_str(), L"2", L"20", L"25"}) +
                           linhas({L"{dialog press addtolist}", L"{dialog cancel}"}));
  EXPECT_NE(said().find(L"Entrada longa demais para o catálogo."), std::wstring::npos)
      << utf8(said());
  const std::wstring seiscentos(600, L'9');
  // Tiles of 600 characters go through adding, substituting and the change of view. Two cancels
  // are needed because OutraVista opens a dialog of its own.
  run(L"pienrdobrado",
      tiles({seiscentos.c_str(), seiscentos.c_str(), L"2", L"20", L"25"}) +
          linhas({L"{dialog press addtolist}", L"{dialog press substolist}",
                  L"{dialog press OutraVista}", L"{dialog cancel}", L"{dialog cancel}"}));
  EXPECT_EQ(le("puaenr.lst"), "");
  // Exactly a line's worth is kept.
  run(L"pienrdobrado", tiles({h.c_str(), cabe.c_str(), L"2", L"20", L"25"}) +
                           linhas({L"{dialog press addtolist}", L"{dialog cancel}"}));
  // The two characters beyond 118 are the line break.
  EXPECT_EQ(le("puaenr.lst").size(), 118u + 2u);
}

TEST_F(DobradosTest, SubstituteAndDeleteNeedAnEntry) {
  escreve("puaenr.lst", "");
  // The list is empty and nothing is picked, so both buttons must leave the file as it was.
  run(L"pienrdobrado",
      tiles({L"200", L"75", L"2", L"20", L"25"}) +
          linhas({L"{dialog press substolist}", L"{dialog press deltolist}", L"{dialog cancel}"}));
  EXPECT_EQ(le("puaenr.lst"), "");
}

TEST_F(DobradosTest, AFailedWriteIsReportedAndNoRootTouchesNothing) {
  fs::remove(lista("puaenr.lst"));
  // A folder of that name makes the write fail without depending on file permissions.
  fs::create_directory(lista("puaenr.lst"));  // a folder where the file should be
  run(L"pienrdobrado", linhas({L"{dialog cancel}"}));
  EXPECT_NE(said().find(L"Não foi possível gravar o catálogo"), std::wstring::npos) << utf8(said());
  // The folder goes before the second half, or the last check could not tell that no file was
  // made.
  fs::remove(lista("puaenr.lst"));
  // An empty value removes the variable, so the command finds no root.
  _wputenv_s(L"RUVADID2010", L"");
  kved::clearTranscript();
  run(L"pienrdobrado", linhas({L"{dialog cancel}"}));
  EXPECT_NE(said().find(L"RUVADID2010"), std::wstring::npos);
  // The dialog's name is missing from the transcript: the command stops before opening it.
  EXPECT_EQ(said().find(L"p2uenr_geracao"), std::wstring::npos);
  EXPECT_FALSE(fs::exists(lista("puaenr.lst")));
}

TEST_F(DobradosTest, PickAndGoWithTheSectionSetInsertsOneSection) {
  // The flag is set in the other view's dialog and the section chosen after it. One point then
  // places the section, and the final cancel ends the dialog that returns for the next.
  run(L"pienrdobrado",
      tiles({L"200", L"75", L"2", L"20", L"25"}) + vista(linhas({L"{dialog set pickngo 1}"})) +
          linhas({L"{dialog set vista0 1}", L"{dialog ok}", L"0,0", L"{dialog cancel}"}));
  const std::vector<AcDbObjectId> m = modelSpace(KvIDobrado::desc());
  ASSERT_EQ(m.size(), 1u) << utf8(said());
  // A section keeps its two battens under pick-and-go, though podeTravejar refuses the battening
  // dialog there.
  EXPECT_EQ(placas().size(), 2u);
  KvObject* o = nullptr;
  ASSERT_EQ(acdbOpenObject(o, m[0], AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(o->Vista(), KvObject::Secao);
  o->close();
}

TEST_F(DobradosTest, TwoPlainUTakeTheGapAsBattenHeightAndFixedDimensionSlots) {
  escreve("pua.lst", "");
  run(L"pidobrado", tiles({L"200", L"75", L"3", L"12"}) +
                        linhas({L"{dialog press addtolist}", L"{dialog set a 0.5}",
                                L"{dialog press addtolist}", L"{dialog cancel}"}));
  // The gap of 12 is written as the fourth field, while with 0.5 the entry is written without one.
  EXPECT_EQ(le("pua.lst"), "200\t75\t3\t12\r\n200\t75\t3\r\n");

  struct Caso {
    const char* o_que;
    std::vector<std::wstring> linhas;
    int cotas;
    int placas;
  };
  // No height is given because it is the gap itself; four parts make five stations.
  const std::vector<std::wstring> trav =
      travejar(linhas({L"{dialog set largura 100}", L"{dialog set n_partes 4}"}));
  // With no lip to dimension, a section has one dimension fewer than the lipped U, 6 and 5. The
  // side view shows both rows, 2 x 5 plates, and the top view one.
  const Caso casos[] = {
      {"section", tiles({L"200", L"75", L"3", L"12"}), 6, 2},
      {"section without a gap", tiles({L"200", L"75", L"3", L"0"}), 5, 0},
      {"side view",
       tiles({L"200", L"75", L"3", L"12"}) + vista(linhas({L"{dialog set l 3000}"})) + trav, 2, 10},
      {"top view",
       tiles({L"200", L"75", L"3", L"12"}) +
           vista(linhas({L"{dialog set l 3000}", L"{dialog press fig2}"})) + trav,
       6, 5},
      {"top view without a gap",
       tiles({L"200", L"75", L"3", L"0"}) +
           vista(linhas({L"{dialog set l 3000}", L"{dialog press fig2}"})),
       4, 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.o_que);
    apaga();
    run(L"pidobrado", c.linhas + linhas({L"{dialog set dimensionar 1}", L"{dialog ok}", L"0,0"}));
    const std::vector<AcDbObjectId> m = modelSpace(KvIDobrado::desc());
    ASSERT_EQ(m.size(), 1u) << utf8(said());
    EXPECT_EQ(ligadas(m[0], true), c.cotas);
    EXPECT_EQ(placas().size(), static_cast<std::size_t>(c.placas));
    KvIDobrado* i = nullptr;
    ASSERT_EQ(acdbOpenObject(i, m[0], AcDb::kForRead), Acad::eOk);
    // Starts at 1 so that a getter that wrote nothing could not pass for a lip of 0.
    double enrig = 1;
    i->enrig(enrig);
    i->close();
    EXPECT_EQ(enrig, 0.0);
  }
  // The battening dialog shows the gap as the height and does not let it change.
  kved::clearTranscript();
  // Runs the side view case again, cancelled, to read the battening dialog's height tile out of
  // the transcript.
  run(L"pidobrado", casos[2].linhas + linhas({L"{dialog cancel}"}));
  const std::wstring t = said();
  const std::size_t altura = t.find(L" altura ");
  ASSERT_NE(altura, std::wstring::npos);
  // Cuts out the one transcript line of the tile, so that the value and the disabled mark are
  // known to belong to it.
  const std::wstring linha = t.substr(altura, t.find(L'\n', altura) - altura);
  EXPECT_NE(linha.find(L"= \"12\""), std::wstring::npos) << utf8(linha);
  EXPECT_NE(linha.find(L"(disabled)"), std::wstring::npos) << utf8(linha);
}

TEST_F(DobradosTest, TwoHatSectionsTurnTheirLipsOutward) {
  run(L"perfilicartola", tiles({L"100", L"50", L"2", L"12", L"20"}) +
                             linhas({L"{dialog set dimensionar 1}", L"{dialog ok}", L"0,0"}));
  const std::vector<AcDbObjectId> m = modelSpace(KvIDobrado::desc());
  ASSERT_EQ(m.size(), 1u) << utf8(said());
  KvIDobrado* i = nullptr;
  ASSERT_EQ(acdbOpenObject(i, m[0], AcDb::kForRead), Acad::eOk);
  double enrig = 0;
  i->enrig(enrig);
  i->close();
  // The lip of 20 reaches the member as -20, the sign that sets the hat apart from the lipped U.
  EXPECT_EQ(enrig, -20.0);
  EXPECT_EQ(ligadas(m[0], true), 7);
  EXPECT_EQ(placas().size(), 2u);
}

TEST_F(DobradosTest, TheBoxPlacesItsAxisByWholeMillimetresAndItsPlatesOverTheFlanges) {
  struct Caso {
    const char* o_que;
    std::vector<std::wstring> linhas;
    AcGePoint3d ponto;
    int cotas;
    int placas;
  };
  // The height of 150 lies between the opening, 200 - 2 x 75 = 50, and the whole width of 200.
  const std::vector<std::wstring> trav = travejar(linhas(
      {L"{dialog set altura 150}", L"{dialog set largura 100}", L"{dialog set n_partes 4}"}));
  // In the side view 301 / 2 is cut to 150, and in the section MID LEFT moves the axis by 150 / 2
  // = 75. The section with plates gives a height and no spacing, as it has no stations. From
  // above, the two spacing dimensions appear with the plates, 7 against 5.
  const Caso casos[] = {
      {"side view, code 4",
       tiles({L"301", L"75", L"3", L"200"}) +
           vista(linhas({L"{dialog set l 3000}", L"{dialog set insertionP 4}"})) + trav,
       {0, 150, 0},
       2,
       10},
      {"section with no opening and no plates, MID LEFT",
       tiles({L"300", L"75", L"3", L"150"}) + linhas({L"{dialog pick ins_list 3}"}),
       {75, 0, 0},
       5,
       0},  // the opening slot stays empty
      {"section with plates",
       tiles({L"300", L"75", L"3", L"200"}) + linhas({L"{dialog pick ins_list 4}"}) +
           travejar(linhas({L"{dialog set altura 150}"})),
       {0, 0, 0},
       6,
       2},
      {"top view with no opening and no plates",
       tiles({L"300", L"75", L"3", L"150"}) +
           vista(linhas({L"{dialog set l 3000}", L"{dialog press fig2}"})),
       {0, 0, 0},
       5,
       0},
      {"top view with plates",
       tiles({L"300", L"75", L"3", L"200"}) +
           vista(linhas({L"{dialog set l 3000}", L"{dialog press fig2}"})) + trav,
       {0, 0, 0},
       7,
       5},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.o_que);
    apaga();
    run(L"pcxdobrado", c.linhas + linhas({L"{dialog set dimensionar 1}", L"{dialog ok}", L"0,0"}));
    const std::vector<AcDbObjectId> m = modelSpace(KvCaixaDobrado::desc());
    ASSERT_EQ(m.size(), 1u) << utf8(said());
    KvObject* o = nullptr;
    ASSERT_EQ(acdbOpenObject(o, m[0], AcDb::kForRead), Acad::eOk);
    // The start point is compared whole, so an axis at 150.5 would fail the first case.
    EXPECT_EQ(o->startPoint(), c.ponto) << o->startPoint().x << "," << o->startPoint().y;
    o->close();
    EXPECT_EQ(ligadas(m[0], true), c.cotas);
    EXPECT_EQ(placas().size(), static_cast<std::size_t>(c.placas));
  }
}

TEST_F(DobradosTest, TheBoxRefusesPlatesThatCannotCloseIt) {
  struct Caso {
    const char* o_que;
    std::vector<std::wstring> linhas;
    const wchar_t* mensagem;
  };
  // A width of 100 gives an opening of -50. The plate rule refuses it first, but pick-and-go skips
  // that rule, and the same box is then stopped by the check of the data, with the other message.
  const Caso casos[] = {
      {"narrower than both flanges", tiles({L"300", L"75", L"3", L"100"}),
       L"Erro no Travejamento."},
      {"narrower than both flanges, pick-and-go",
       tiles({L"300", L"75", L"3", L"100"}) + vista(linhas({L"{dialog set pickngo 1}"})) +
           linhas({L"{dialog set vista0 0}"}),
       L"Dados inválidos para gerar perfil."},
      {"an opening and no plates",
       tiles({L"300", L"75", L"3", L"200"}) + vista(linhas({L"{dialog set l 3000}"})),
       L"Erro no Travejamento."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.o_que);
    kved::clearTranscript();
    run(L"pcxdobrado", c.linhas + linhas({L"{dialog ok}", L"{dialog cancel}"}));
    EXPECT_TRUE(disse(c.mensagem)) << utf8(said());
    EXPECT_TRUE(modelSpace(KvCaixaDobrado::desc()).empty());
  }
}

TEST_F(DobradosTest, ATopViewDrawsOneRowAndListsTheBattensOfBothFlanges) {
  run(L"pienrdobrado",
      tiles({L"200", L"75", L"2", L"20", L"25"}) +
          vista(linhas({L"{dialog set l 6000}", L"{dialog press fig2}",
                        L"{dialog set gerar_listamat 1}", L"{dialog set num_pecas 1}"})) +
          travejar(linhas({L"{dialog set altura 100}", L"{dialog set largura 200}",
                           L"{dialog set n_partes 5}"})) +
          linhas({L"{dialog ok}", L"0,0", L"{dialog press 1114}", L"{dialog ok}"}));
  const std::vector<Placa> p = placas();
  // One row of six is drawn, since the battens of the lower flange lie under those of the upper.
  ASSERT_EQ(p.size(), 6u) << utf8(said());
  for (const Placa& c : p) {
    // Half the gap of 20 from the axis.
    EXPECT_DOUBLE_EQ(c.inicio.y, 10.0);
    EXPECT_EQ(c.vista, KvObject::Direita);
  }
  const std::vector<AcDbObjectId> listas = modelSpace(KvMaterialList::desc());
  ASSERT_EQ(listas.size(), 1u);
  KvMaterialList* lista = nullptr;
  ASSERT_EQ(acdbOpenObject(lista, listas[0], AcDb::kForRead), Acad::eOk);
  Linha chapas;
  lista->GetLinhaOnEntry(chapas, 1);
  lista->close();
  // The list has twice the plates drawn: 6 stations on two flanges.
  EXPECT_EQ(chapas.Quantidade(), 12);
}

TEST_F(DobradosTest, PickAndGoBuildsBareBoxesEvenWithTheSectionSet) {
  // The four points are two pairs, one box for each, and the empty answer ends the picking. With
  // the section set the box is still placed by two points, unlike the lipped U.
  run(L"pcxdobrado", tiles({L"300", L"75", L"3", L"200"}) +
                         vista(linhas({L"{dialog set pickngo 1}"})) +
                         linhas({L"{dialog set vista0 1}", L"{dialog ok}", L"0,0", L"2000,0",
                                 L"0,500", L"1000,500", L""}));
  EXPECT_EQ(modelSpace(KvCaixaDobrado::desc()).size(), 2u) << utf8(said());
  // An opening of 50 without plates would be refused outside pick-and-go; here the boxes are drawn
  // bare.
  EXPECT_TRUE(placas().empty());
}

}  // namespace
