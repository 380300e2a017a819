// The round bar and the tube: a circle's insertion points, the bar's diameter dimension, the
// tube built between two points with its bore checked, its section's thickness, diameter text
// and leader turning with it, its catalogue lines, and every member, dimension, text and
// leader of the welded, PSA, bar and tube commands through saving and DXF.
#include "VaDurudiTestSupport.h"

#include <cmath>

#include "KvObjects18/members/KvBarraRedonda.h"
#include "KvObjects18/members/KvISoldado.h"
#include "KvObjects18/rolled/KvTubo.h"
#include "KvObjects18/utils/KvDimScale.h"
#include "db/AcDbDimension.h"
#include "db/AcDbLeader.h"
#include "db/AcDbMText.h"
#include "ed/HostCommands.h"
#include "win/Paths.h"

namespace {

using namespace perfiltest;

// Fixture for the round bar and the tube: it lays out the catalogue lists, empties the drawing
// between the cases of a loop and reads a built member into a plain struct.
class PerfilRedondoTest : public PerfilTest {
 protected:
  // The tests overwrite some of these lists, so they work on copies of the installed ones.
  // copy_file fails when its target already exists, so each test has to start with none of them in
  // place.
  void SetUp() override {
    PerfilTest::SetUp();
    for (const char* lst : {"pbr.lst", "ptb.lst", "vi.lst", "vi_cs.lst", "cs.lst", "psa.lst"})
      fs::copy_file(instalado_ / "Perfis" / "Listas" / lst, lista(lst));
  }
  // Erases members, dimensions, texts and leaders alike, so that unico() finds one member in the
  // next case. An entity left open by a test cannot be opened for writing here; it is skipped and
  // stays in the drawing.
  void apaga() {
    for (const AcDbObjectId& id : modelSpace()) {
      AcDbEntity* e = nullptr;
      if (acdbOpenObject(e, id, AcDb::kForWrite) != Acad::eOk) continue;
      e->erase();
      e->close();
    }
  }
  // Values copied out of the member so that it can be closed at once. The defaults are what a test
  // sees when no member could be read.
  struct Membro {
    AcGePoint3d inicio;
    KvObject::KvVistas vista = KvObject::SemVista;
    double comprimento = 0.0;
    std::vector<AcDbObjectId> cotas;
  };
  // Uses EXPECT because gtest's ASSERT cannot return from a function that gives back a value. With
  // no member it returns the defaults, and with several it reads the last one after reporting the
  // wrong count.
  Membro unico() const {
    const std::vector<AcDbObjectId> m = membros();
    EXPECT_EQ(m.size(), 1u) << utf8(said());
    Membro r;
    KvObject* o = nullptr;
    if (m.empty() || acdbOpenObject(o, m.back(), AcDb::kForRead) != Acad::eOk) return r;
    r.inicio = o->startPoint();
    r.vista = o->Vista();
    r.comprimento = o->getComprimentoReal();
    AcArray<AcDbObjectId> cotas;
    o->RelativeDim(cotas);
    o->close();
    for (int k = 0; k < cotas.length(); ++k) r.cotas.push_back(cotas[k]);
    return r;
  }
  // Turns a braced list into a vector, since a braced list cannot be an operand of +.
  static std::vector<std::wstring> l(std::initializer_list<std::wstring> linhas) { return linhas; }
  // The tile di takes the wall thickness and not a bore: 100 and 5 give a tube with an inner
  // diameter of 90.
  static std::vector<std::wstring> tubo(const std::wstring& d, const std::wstring& t) {
    return {L"{dialog set d " + d + L"}", L"{dialog set di " + t + L"}"};
  }
  // Turns the section view off, opens the dialog for the other views, plays the given lines there
  // and closes it with its own ok. The caller still has to end the main dialog with another ok.
  static std::vector<std::wstring> vista(const std::vector<std::wstring>& linhas) {
    std::vector<std::wstring> v = {L"{dialog set vista0 0}", L"{dialog press OutraVista}"};
    v.insert(v.end(), linhas.begin(), linhas.end());
    v.push_back(L"{dialog ok}");
    return v;
  }
};

TEST_F(PerfilRedondoTest, ABarSectionLandsByItsCircleAndIsAMetreLong) {
  struct Caso {
    int ponto;
    AcGePoint3d esperado;
  };
  // The start point is the circle's centre, and the radius is 10. Point 0 puts the top of the
  // circle on the picked 0,0, so the centre lands at y = -10; points 1, 2 and 3 do the same with
  // the bottom, the right and the left side, and point 4 with the centre itself.
  const Caso casos[] = {
      {0, {0, -10, 0}}, {1, {0, 10, 0}}, {2, {-10, 0, 0}}, {3, {10, 0, 0}}, {4, {0, 0, 0}}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.ponto);
    apaga();
    run(L"perfilbarraredonda",
        l({L"{dialog set d 20}", L"{dialog pick ins_list " + std::to_wstring(c.ponto) + L"}",
           L"{dialog ok}", L"0,0", L"0"}));
    const Membro m = unico();
    EXPECT_NEAR(m.inicio.x, c.esperado.x, 1e-9);
    EXPECT_NEAR(m.inicio.y, c.esperado.y, 1e-9);
    EXPECT_EQ(m.vista, KvObject::Secao);
    // No length was given, and a section still gets 1000.
    EXPECT_NEAR(m.comprimento, 1000.0, 1e-9);
  }
}

TEST_F(PerfilRedondoTest, ABarSectionIsDimensionedAcrossItsCentreAndASideViewTwice) {
  run(L"perfilbarraredonda", l({L"{dialog set d 20}", L"{dialog pick ins_list 2}",
                                L"{dialog set dimensionar 1}", L"{dialog ok}", L"50,50", L"0"}));
  const Membro m = unico();
  ASSERT_EQ(m.cotas.size(), 1u);
  AcDbAlignedDimension* d = nullptr;
  ASSERT_EQ(acdbOpenObject(d, m.cotas[0], AcDb::kForRead), Acad::eOk);
  // Insertion point 2 puts the right side of the circle on the picked 50,50. The centre is then at
  // 40,50, and the diameter runs from x = 30 to x = 50.
  EXPECT_EQ(d->xLine1Point(), AcGePoint3d(30, 50, 0));
  EXPECT_EQ(d->xLine2Point(), AcGePoint3d(50, 50, 0));
  d->close();

  apaga();
  run(L"perfilbarraredonda", l({L"{dialog set d 20}"}) +
                                 vista({L"{dialog set l 1500}", L"{dialog set insertionP 2}"}) +
                                 l({L"{dialog set dimensionar 1}", L"{dialog ok}", L"0,0", L"0"}));
  const Membro v = unico();
  // Point 2 is the middle of the upper edge: the start lies half of 1500 to the left and one
  // radius of 10 below the picked point.
  EXPECT_NEAR(v.inicio.x, -750.0, 1e-9);
  EXPECT_NEAR(v.inicio.y, -10.0, 1e-9);
  EXPECT_EQ(v.vista, KvObject::Esquerda);
  ASSERT_EQ(v.cotas.size(), 2u);
  std::vector<double> medidas;
  for (const AcDbObjectId& id : v.cotas) {
    AcDbDimension* c = nullptr;
    ASSERT_EQ(acdbOpenObject(c, id, AcDb::kForRead), Acad::eOk);
    double x = 0.0;
    c->measurement(x);
    c->close();
    // Rounded to two decimals so that the whole vector can be compared exactly, order included.
    medidas.push_back(std::round(x * 100) / 100);
  }
  EXPECT_EQ(medidas, (std::vector<double>{20, 1500}));
}

TEST_F(PerfilRedondoTest, ATubeSectionHasItsBoreALengthAndADiameterTextOnALeader) {
  // Recording is on for this run alone, and the commands are taken before it is switched off. They
  // are checked at the end of the test, once the tube and its dimensions have been read.
  kved::recordSentCommands(true);
  run(L"perfiltubo",
      tubo(L"100", L"5") +
          l({L"{dialog pick ins_list 4}", L"{dialog set dimensionar 1}", L"{dialog ok}", L"0,0"}));
  const std::vector<std::wstring> enviados = kved::sentCommands();
  kved::recordSentCommands(false);
  const std::vector<AcDbObjectId> tubos = membros();
  ASSERT_EQ(tubos.size(), 1u) << utf8(said());
  KvTubo* t = nullptr;
  ASSERT_EQ(acdbOpenObject(t, tubos[0], AcDb::kForRead), Acad::eOk);
  double di = 0.0;
  t->DiametroInt(di);
  const double comprimento = t->getComprimentoReal();
  const AcGePoint3d inicio = t->startPoint();
  t->close();
  // The bore is the diameter less two walls: 100 - 2 * 5 = 90.
  EXPECT_EQ(di, 90.0);
  EXPECT_NEAR(comprimento, 1000.0, 1e-9);
  EXPECT_EQ(inicio, AcGePoint3d(0, 0, 0));

  // One dimension and the leader follow the tube; the text is not linked.
  const Membro m = unico();
  ASSERT_EQ(m.cotas.size(), 2u);
  AcDbAlignedDimension* espessura = nullptr;
  ASSERT_EQ(acdbOpenObject(espessura, m.cotas[0], AcDb::kForRead), Acad::eOk);
  double medida = 0.0;
  espessura->measurement(medida);
  espessura->close();
  EXPECT_DOUBLE_EQ(medida, 5.0);
  AcDbLeader* guia = nullptr;
  ASSERT_EQ(acdbOpenObject(guia, m.cotas[1], AcDb::kForRead), Acad::eOk);
  // The three vertices are the arrow, the corner and the end of the leg under the text. They are
  // copied here because the leader is closed before the text is opened.
  EXPECT_EQ(guia->numVertices(), 3);
  const AcDbObjectId anotacao = guia->annotationObjId();
  const AcGePoint3d seta = guia->vertexAt(0), canto = guia->vertexAt(1), fim = guia->vertexAt(2);
  guia->close();

  const std::vector<AcDbObjectId> textos = modelSpace(AcDbMText::desc());
  ASSERT_EQ(textos.size(), 1u);
  EXPECT_EQ(anotacao, textos[0]);
  AcDbMText* texto = nullptr;
  ASSERT_EQ(acdbOpenObject(texto, textos[0], AcDb::kForRead), Acad::eOk);
  // Distances and heights given in dimension units become drawing units by this factor, so the
  // checks hold whatever the scale is.
  const double s = GetScale();
  EXPECT_EQ(std::wstring(texto->text().kwszPtr()), L"100");
  // Height, colour and style come from the drawing's dimension variables, so that the text looks
  // like that of a real dimension.
  EXPECT_DOUBLE_EQ(texto->textHeight(), db->dimtxt() * s);
  EXPECT_EQ(texto->colorIndex(), db->dimclrt().colorIndex());
  EXPECT_EQ(texto->textStyle(), db->dimtxsty());
  // Above the corner, and the leader's last leg runs under the whole text.
  EXPECT_NEAR(texto->location().x, canto.x + s, 1e-9);
  // The text hangs from its upper edge, so its location is one whole text height plus a gap of one
  // unit above the corner.
  EXPECT_NEAR(texto->location().y, canto.y + texto->actualHeight() + s, 1e-9);
  // The text starts one unit after the corner and the leg ends one unit after the text, hence the
  // width plus two units.
  EXPECT_NEAR(fim.x - canto.x, texto->actualWidth() + 2 * s, 1e-9);
  // The corner is the outer circle's box's; the arrow is on the wall at 45 degrees.
  EXPECT_NEAR(canto.x, 50.0, 1e-9);
  EXPECT_NEAR(canto.y, 50.0, 1e-9);
  // A point on the outer circle at 45 degrees: 50 times the square root of 0.5, about 35.36 in x
  // and in y.
  EXPECT_NEAR(seta.x, 50.0 * std::sqrt(0.5), 1e-9);
  EXPECT_NEAR(seta.y, 50.0 * std::sqrt(0.5), 1e-9);
  texto->close();

  // The tube, its dimension, the text and the leader turn together.
  ASSERT_EQ(enviados.size(), 1u) << utf8(said());
  EXPECT_EQ(enviados[0].rfind(L"\"_.rotate\" ", 0), 0u) << utf8(enviados[0]);
  // Each turned entity adds one space to the command line. Four entities give six spaces here; a
  // member with only its mark gives four.
  EXPECT_EQ(std::count(enviados[0].begin(), enviados[0].end(), L' '), 6) << utf8(enviados[0]);
}

TEST_F(PerfilRedondoTest, ATubeWallMustLeaveABore) {
  struct Caso {
    const wchar_t* t;
    bool valido;
  };
  // For a diameter of 100 the bore is 100 - 2t. A wall of 50 leaves 0 and is refused, while 49
  // leaves 2 and is accepted; a wall of 0 is refused too, although it would leave the full
  // diameter.
  const Caso casos[] = {{L"100", false}, {L"0", false}, {L"50", false}, {L"49", true}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(utf8(c.t));
    apaga();
    kved::clearTranscript();
    // The cancel is for the refused sizes, whose dialog stays open after ok.
    run(L"perfiltubo", tubo(L"100", c.t) + l({L"{dialog ok}", L"{dialog cancel}", L"0,0", L"0"}));
    EXPECT_EQ(said().find(L"Dados inválidos para gerar perfil.") == std::wstring::npos, c.valido)
        << utf8(said());
    EXPECT_EQ(membros().size(), c.valido ? 1u : 0u);
  }
}

TEST_F(PerfilRedondoTest, CatalogueEntriesAreTheTypedTexts) {
  escreve("ptb.lst", "48.3\t3.68\r\n60.3\t3.91\r\n");
  run(L"perfiltubo", l({L"{dialog pick lista 1}"}) + tubo(L"73", L"5.16") +
                         l({L"{dialog press substolist}", L"{dialog cancel}"}));
  // The typed row takes the place of the picked one, and the texts are kept as typed, with no
  // zeros added. The change reaches the file although the dialog ends with cancel.
  EXPECT_EQ(le("ptb.lst"), "48.3\t3.68\r\n73\t5.16\r\n");
  // An equal row is not put twice.
  run(L"perfiltubo", l({L"{dialog pick lista 0}"}) + tubo(L"73", L"5.16") +
                         l({L"{dialog press substolist}", L"{dialog cancel}"}));
  // Row 0 was picked, but the typed size already stands in row 1, so row 0 is left as it was.
  EXPECT_EQ(le("ptb.lst"), "48.3\t3.68\r\n73\t5.16\r\n");
  escreve("pbr.lst", "16\r\n");
  run(L"perfilbarraredonda",
      l({L"{dialog set d 12.5}", L"{dialog press addtolist}", L"{dialog cancel}"}));
  // A new entry goes to the end of the list and is not sorted in, so 12.5 stands after 16.
  EXPECT_EQ(le("pbr.lst"), "16\r\n12.5\r\n");
}

TEST_F(PerfilRedondoTest, ATubeSideViewGetsThreeDimensions) {
  run(L"perfiltubo", tubo(L"100", L"5") +
                         vista({L"{dialog set l 2000}", L"{dialog set insertionP 4}"}) +
                         l({L"{dialog set dimensionar 1}", L"{dialog ok}", L"0,0", L"0"}));
  const Membro m = unico();
  // Point 4 is on the lower edge, so the axis lies one radius, 50, above the picked point.
  EXPECT_NEAR(m.inicio.y, 50.0, 1e-9);
  EXPECT_NEAR(m.comprimento, 2000.0, 1e-9);
  std::vector<double> medidas;
  for (const AcDbObjectId& id : m.cotas) {
    AcDbAlignedDimension* c = nullptr;
    ASSERT_EQ(acdbOpenObject(c, id, AcDb::kForRead), Acad::eOk);
    double x = 0.0;
    c->measurement(x);
    c->close();
    medidas.push_back(std::round(x * 100) / 100);
  }
  // The order is diameter, length and wall thickness. The diameter is a real dimension here, so
  // there is no text with a leader as in the section.
  EXPECT_EQ(medidas, (std::vector<double>{100, 2000, 5}));
  EXPECT_TRUE(modelSpace(AcDbMText::desc()).empty());
}

TEST_F(PerfilRedondoTest, BarsAndTubesArePickedAndGoneBetweenPoints) {
  // Each command takes its two points and then an empty answer that ends it. The lengths come from
  // the points: 2500 for the tube and 1000 for the bar.
  run(L"perfiltubo", tubo(L"60.3", L"3.91") + vista({L"{dialog set pickngo 1}"}) +
                         l({L"{dialog ok}", L"0,0", L"0,2500", L""}));
  run(L"perfilbarraredonda", l({L"{dialog set d 16}"}) + vista({L"{dialog set pickngo 1}"}) +
                                 l({L"{dialog ok}", L"100,0", L"1100,0", L""}));
  const std::vector<AcDbObjectId> m = membros();
  ASSERT_EQ(m.size(), 2u) << utf8(said());
  KvObject* o = nullptr;
  ASSERT_EQ(acdbOpenObject(o, m[0], AcDb::kForRead), Acad::eOk);
  // The typed cast gives null for another class, so this proves which command built which member.
  // The tube was built first and is therefore m[0].
  EXPECT_NE(KvTubo::cast(o), nullptr);
  EXPECT_NEAR(o->getComprimentoReal(), 2500.0, 1e-9);
  o->close();
  ASSERT_EQ(acdbOpenObject(o, m[1], AcDb::kForRead), Acad::eOk);
  EXPECT_NE(KvBarraRedonda::cast(o), nullptr);
  EXPECT_NEAR(o->getComprimentoReal(), 1000.0, 1e-9);
  o->close();
}

// What the drawing holds, in a form to compare: each entity's class and the numbers that place
// it.
class PerfilRedondoArquivoTest : public PerfilRedondoTest {
 protected:
  // Writes one line for each entity in model space. Object ids are left out because they differ
  // once a drawing is loaded again; the count of linked dimensions stands for them, and two
  // drawings can be compared as text.
  std::string retrato() const {
    std::string r;
    // One buffer for all the branches. snprintf cuts a longer text to its size and does not write
    // past the end.
    char linha[256];
    for (const AcDbObjectId& id : modelSpace()) {
      AcDbEntity* e = nullptr;
      if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) continue;
      r += utf8(e->isA()->name());
      if (auto* o = KvObject::cast(e)) {
        AcArray<AcDbObjectId> cotas;
        o->RelativeDim(cotas);
        std::snprintf(linha, sizeof linha, " at %.3f,%.3f length %.3f, %d linked",
                      o->startPoint().x, o->startPoint().y, o->getComprimentoReal(),
                      cotas.length());
        r += linha;
        if (auto* i = KvISoldado::cast(e)) {
          double kg = 0.0;
          i->KgMetro(kg);
          // A member without a name is written with an empty one, because a null pointer must not
          // reach %s. The string made by utf8() lives until the call has returned, so its c_str()
          // holds.
          std::snprintf(linha, sizeof linha, " %s %.2f kg/m",
                        i->userName() != nullptr ? utf8(i->userName()).c_str() : "", kg);
          r += linha;
        }
      } else if (auto* d = AcDbDimension::cast(e)) {
        double m = 0.0;
        d->measurement(m);
        std::snprintf(linha, sizeof linha, " %.2f", m);
        r += linha;
      } else if (auto* t = AcDbMText::cast(e)) {
        std::snprintf(linha, sizeof linha, " \"%s\" at %.3f,%.3f height %.3f colour %d",
                      utf8(t->text().kwszPtr()).c_str(), t->location().x, t->location().y,
                      t->textHeight(), t->colorIndex());
        r += linha;
      } else if (auto* g = AcDbLeader::cast(e)) {
        // The annotation is written as the class it leads to, or "none" when the id cannot be
        // opened. A leader that lost its text in a file then gives a different line.
        AcDbEntity* anotacao = nullptr;
        std::string alvo = "none";
        if (acdbOpenObject(anotacao, g->annotationObjId(), AcDb::kForRead) == Acad::eOk) {
          alvo = utf8(anotacao->isA()->name());
          anotacao->close();
        }
        std::snprintf(linha, sizeof linha, " %d vertices, annotation %s", g->numVertices(),
                      alvo.c_str());
        r += linha;
      }
      e->close();
      r += "\n";
    }
    return r;
  }
};

TEST_F(PerfilRedondoArquivoTest, MembersDimensionsTextAndLeaderSurviveSavingAndDxf) {
  run(L"pisoldado",
      l({L"{dialog set h 400}", L"{dialog set b 200}", L"{dialog set t 12.5}", L"{dialog set a 8}",
         L"{dialog set dimensionar 1}", L"{dialog ok}", L"0,0", L"0"}));
  // This member comes from a standard series, so its line in the portrait also proves that a mass
  // and a series name pass through the files, which a typed size with mass 0 would not show.
  run(L"pisoldado", l({L"{dialog set rb_cs 1}", L"{dialog pick lista 3}",
                       L"{dialog set dimensionar 1}", L"{dialog ok}", L"1000,0", L"0"}));
  run(L"perfilpsa", l({L"{dialog set h 500}", L"{dialog set bb 200}", L"{dialog set tb 12.5}",
                       L"{dialog set bc 300}", L"{dialog set tc 16}", L"{dialog set a 8}",
                       L"{dialog set dimensionar 1}", L"{dialog ok}", L"2000,0"}));
  run(L"perfilbarraredonda",
      l({L"{dialog set d 20}", L"{dialog set dimensionar 1}", L"{dialog ok}", L"3000,0", L"0"}));
  run(L"perfiltubo",
      tubo(L"100", L"5") + l({L"{dialog set dimensionar 1}", L"{dialog ok}", L"4000,0", L"0"}));
  const std::string antes = retrato();
  ASSERT_EQ(membros().size(), 5u) << utf8(said());
  // Checked before saving: a leader that never had its text would read "none" both before and
  // after, and the comparisons below would pass.
  ASSERT_NE(antes.find("annotation AcDbMText"), std::string::npos) << antes;

  const std::wstring dwg = (fs::path(kvwin::stateDir()) / "soldados.kvd").wstring();
  const std::wstring dxf = (fs::path(kvwin::stateDir()) / "soldados.dxf").wstring();
  run(L"SAVEAS", {dwg});
  run(L"OPEN", {dwg});
  // The drawing just opened is another database, so db is fetched again; retrato() would otherwise
  // not be sure to read the loaded one.
  db = acdbHostApplicationServices()->workingDatabase();
  EXPECT_EQ(retrato(), antes);
  run(L"DXFOUT", {dxf});
  // Empties the session first, so that what retrato() finds afterwards was read from the DXF.
  run(L"NEW");
  run(L"DXFIN", {dxf});
  db = acdbHostApplicationServices()->workingDatabase();
  EXPECT_EQ(retrato(), antes);
}

}  // namespace
