// ESCALA in the host: geometry scaled, dimensions keeping their values with their text grown,
// and the ends that change nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KvSession/KvSession.h"
#include "db/AcDbDimension.h"
#include "db/Conversions.h"
#include "db/AcDbLine.h"
#include "db/AcDbMText.h"
#include "db/AcDbSymbolTable.h"
#include "db/AcDbText.h"
#include "ed/HostCommands.h"
#include "ed/SystemVariables.h"
#include "ed/Transcript.h"
#include "lisp/Evaluator.h"
#include "win/Codepage.h"

namespace {

// Loads the plug-in into a host session and calls c:escala with scripted answers, as a user would.
// Tests first build the same small drawing with desenho, then call escala and reopen the entities
// to see what became of them. The dimension is judged by three things: its stored text, the text
// it shows and the height of the MText in its block. Cases that must change nothing also check
// that no command was sent.
const std::wstring kModule = L"" KV_TEST_ROOT "/Support/Escala18.arx";

class EscalaTest : public kvtest::Session {
 protected:
  EscalaTest() : Session({kModule}, true) {}
  void SetUp() override {
    Session::SetUp();
    kved::clearTranscript();
  }

  // A line, a text and a horizontal dimension of the line, 100 long.
  void desenho() {
    linha = addLine(AcGePoint3d(10, 10, 0), AcGePoint3d(110, 10, 0));
    auto* t = new AcDbText(AcGePoint3d(10, 30, 0), L"NOTA", AcDbObjectId::kNull, 5.0, 0.0);
    texto = append(t);
    // Measures the line from x 10 to x 110, so the dimension shows 100; the empty string accepts
    // that text.
    ASSERT_EQ(acedCommand(RTSTR, L"_.DIM", RTSTR, L"HOR", RTPOINT, pt(10, 10), RTPOINT, pt(110, 10),
                          RTPOINT, pt(60, -10), RTSTR, L"", RTSTR, L"E", RTNONE),
              RTNORM);
    // The dimension just made is the last one in model space.
    cota = modelSpace(AcDbDimension::desc()).back();
  }
  // The command keeps only pointers, so the points of one call need separate storage. The eight
  // buffers are reused in turn: a pointer is good until eight more calls have been made, and
  // desenho uses three at once.
  static const double* pt(double x, double y) {
    static double p[8][3];
    static int i = 0;
    double* r = p[i++ % 8];
    r[0] = x, r[1] = y, r[2] = 0;
    return r;
  }
  // The answers are queued before the evaluation that reads them; the result is the printed value,
  // "nil" for c:escala.
  static std::wstring escala(const std::vector<std::wstring>& respostas) {
    script(respostas);
    std::wstring valor;
    kvlisp::evaluate(L"(c:escala)", &valor);
    return valor;
  }
  struct Cota {
    std::wstring texto, mostra;
    double altura = 0;
  };
  // The height stays 0 when the block holds no MText.
  Cota leCota() {
    Cota c;
    AcDbDimension* d = nullptr;
    EXPECT_EQ(acdbOpenObject(d, cota, AcDb::kForRead), Acad::eOk);
    if (d == nullptr) return c;
    ACHAR* t = d->dimensionText();
    c.texto = t;
    // dimensionText returns a string that the caller must free.
    acutDelString(t);
    c.mostra = d->formattedMeasurement().kwszPtr();
    const AcDbObjectId bloco = d->dimBlockId();
    d->close();
    AcDbBlockTableRecord* b = nullptr;
    EXPECT_EQ(acdbOpenObject(b, bloco, AcDb::kForRead), Acad::eOk);
    const AcDbObjectIdArray& ids = b->entityIds();
    for (int i = 0; i < ids.length(); ++i) {
      AcDbMText* m = nullptr;
      // Lines and other entities of the block fail to open as MText and are passed over.
      if (acdbOpenObject(m, ids[i], AcDb::kForRead) != Acad::eOk) continue;
      c.altura = m->textHeight();
      m->close();
    }
    b->close();
    return c;
  }
  AcGePoint3d fim() {
    AcDbLine* l = nullptr;
    EXPECT_EQ(acdbOpenObject(l, linha, AcDb::kForRead), Acad::eOk);
    const AcGePoint3d p = l->endPoint();
    l->close();
    return p;
  }
  AcDbObjectId linha, texto, cota;
};

bool diz(const std::wstring& t, const std::wstring& s) { return t.find(s) != std::wstring::npos; }

TEST_F(EscalaTest, GeometryDoublesWhileTheDimensionKeepsItsValueWithTextTwiceAsHigh) {
  desenho();
  const Cota antes = leCota();
  ASSERT_EQ(antes.mostra, L"100");
  // The empty answer ends the selection; then come the factor and the base point.
  EXPECT_EQ(escala({L"{select all}", L"", L"2", L"10,10"}), L"nil");
  // From base 10 the end goes to 10 + (110 - 10) * 2 = 210.
  EXPECT_TRUE(fim().isEqualTo(AcGePoint3d(210, 10, 0)));
  AcDbText* t = nullptr;
  ASSERT_EQ(acdbOpenObject(t, texto, AcDb::kForRead), Acad::eOk);
  EXPECT_DOUBLE_EQ(t->height(), 10.0);
  // The text was 20 above the base point and is now 40 above it: 10 + 40 = 50.
  EXPECT_TRUE(t->position().isEqualTo(AcGePoint3d(10, 50, 0)));
  t->close();
  const Cota depois = leCota();
  // The stored text is now a fixed 100, so the doubled line does not turn it into 200.
  EXPECT_EQ(depois.texto, L"100");
  EXPECT_EQ(depois.mostra, L"100");
  EXPECT_DOUBLE_EQ(depois.altura, 2 * antes.altura);
  // The style and scale stay as the dimension set them; the rest is given back.
  EXPECT_DOUBLE_EQ(kved::realVariable(L"DIMSCALE"), 2.0);
  EXPECT_EQ(kved::intVariable(L"CMDECHO"), 1);
  EXPECT_EQ(kved::stringVariable(L"CLAYER"), L"0");
}

TEST_F(EscalaTest, AnOverrideBecomesTheTextItShowed) {
  desenho();
  AcDbDimension* d = nullptr;
  ASSERT_EQ(acdbOpenObject(d, cota, AcDb::kForWrite), Acad::eOk);
  d->setDimensionText(L"<> mm");
  d->close();
  escala({L"{select all}", L"", L"3", L"0,0"});
  // The measured value and its suffix were frozen together before the scaling, so the factor 3
  // does not appear in them.
  EXPECT_EQ(leCota().texto, L"100 mm");
  // A dimension showing no text (an override of one space) has no text to take: it keeps it.
  ASSERT_EQ(acdbOpenObject(d, cota, AcDb::kForWrite), Acad::eOk);
  // The block then has no MText, so congela leaves the override alone and atualiza returns before
  // setting a scale.
  d->setDimensionText(L" ");
  d->close();
  escala({L"{select all}", L"", L"2", L"0,0"});
  const Cota nada = leCota();
  EXPECT_EQ(nada.texto, L" ");
  EXPECT_EQ(nada.mostra, L"");
}

TEST_F(EscalaTest, EndsThatChangeNothing) {
  desenho();
  const Cota antes = leCota();
  for (const auto& respostas :
       std::vector<std::vector<std::wstring>>{{L"{select all}", L"", L"2", L"{esc}"},
                                              {L"{select all}", L"", L"{esc}"},
                                              {L"{esc}"},
                                              {L""}}) {
    kved::recordSentCommands(false);
    kved::recordSentCommands(true);
    EXPECT_EQ(escala(respostas), L"nil");
    // Every question comes before the first change, so an answer that stops the function leaves no
    // command behind.
    EXPECT_TRUE(kved::sentCommands().empty());
    EXPECT_TRUE(fim().isEqualTo(AcGePoint3d(110, 10, 0)));
    EXPECT_EQ(leCota().texto, antes.texto);
  }
  // The base point is asked again after an empty answer.
  escala({L"{select all}", L"", L"2", L"", L"10,10"});
  EXPECT_TRUE(fim().isEqualTo(AcGePoint3d(210, 10, 0)));
}

TEST_F(EscalaTest, ANegativeFactorReachesScaleAndTheDimensionsUseOne) {
  desenho();
  const Cota antes = leCota();
  kved::recordSentCommands(true);
  escala({L"{select all}", L"", L"-1", L"0,0"});
  bool enviado = false;
  for (const std::wstring& s : kved::sentCommands())
    enviado = enviado || (s.rfind(L"\"_.SCALE\" ", 0) == 0 && diz(s, L" 0,0 -1"));
  EXPECT_TRUE(enviado) << testing::PrintToString(kved::sentCommands());
  // SCALE receives -1, but for the dimension text a factor that is not positive counts as 1, so
  // the height stays the same.
  EXPECT_DOUBLE_EQ(leCota().altura, antes.altura);
}

TEST_F(EscalaTest, DimensionsWhoseStyleCannotServeAreSkipped) {
  desenho();
  // A style without a text height: told, and that dimension keeps its scale.
  AcDbDimStyleTableRecord* r = nullptr;
  AcDbDimension* d = nullptr;
  ASSERT_EQ(acdbOpenObject(d, cota, AcDb::kForRead), Acad::eOk);
  const AcDbObjectId estilo = d->dimensionStyle();
  d->close();
  ASSERT_EQ(acdbOpenObject(r, estilo, AcDb::kForWrite), Acad::eOk);
  r->setDimtxt(0.0);
  r->close();
  escala({L"{select all}", L"", L"2", L"0,0"});
  EXPECT_TRUE(diz(kved::transcript(), L"Erro com o dimensionamento."));
  // A zero DIMTXT would be the divisor of the new scale, so atualiza stops before DIMSCALE is set.
  EXPECT_DOUBLE_EQ(kved::realVariable(L"DIMSCALE"), 1.0);
  // The geometry is scaled all the same: from base 0,0 the end 110,10 doubles to 220,20.
  EXPECT_TRUE(fim().isEqualTo(AcGePoint3d(220, 20, 0)));

  // A style that is gone: the alert, and the scaling still done.
  ASSERT_EQ(acedCommand(RTSTR, L"_.DIMSTYLE", RTSTR, L"s", RTSTR, L"OUTRO", RTNONE), RTNORM);
  ASSERT_EQ(acdbOpenObject(d, cota, AcDb::kForWrite), Acad::eOk);
  AcDbObjectId outro;
  {
    AcDbDimStyleTable* tabela = nullptr;
    ASSERT_EQ(db->getDimStyleTable(tabela, AcDb::kForRead), Acad::eOk);
    tabela->getAt(L"OUTRO", outro);
    tabela->close();
  }
  d->setDimensionStyle(outro);
  d->close();
  // Standard is made current again before OUTRO is erased, so that only the dimension still refers
  // to the erased style.
  ASSERT_EQ(acedCommand(RTSTR, L"_.DIMSTYLE", RTSTR, L"r", RTSTR, L"Standard", RTNONE), RTNORM);
  ASSERT_EQ(acdbOpenObject(r, outro, AcDb::kForWrite), Acad::eOk);
  r->erase();
  r->close();
  kved::clearTranscript();
  escala({L"{select all}", L"", L"0.5", L"0,0"});
  EXPECT_TRUE(diz(kved::transcript(), L"Nao consigo handle do DIM"));
  // The factor 0.5 brings the end back from 220,20 to 110,10.
  EXPECT_TRUE(fim().isEqualTo(AcGePoint3d(110, 10, 0)));
}

}  // namespace
