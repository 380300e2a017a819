// VGTREL run in the host as a user runs it: the dialog's checks, the three views and the rows
// of the bill of materials.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "KV__MaterialList18/KvMaterialList.h"
#include "KV__MaterialList18/Linha.h"
#include "KvObjects18/drawing/KvUsrLayer.h"
#include "KvSession/KvSession.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbCircle.h"
#include "db/AcDbLine.h"
#include "db/AcDbPolyline.h"
#include "ed/HostCommands.h"
#include "ed/SystemVariables.h"
#include "ed/Transcript.h"

namespace {

// Loads the module into a host session, feeds VGTREL scripted dialog answers and checks what it
// leaves behind. Three sources are read: the returned output for messages, the recorded commands
// for text and for geometry that is later rounded, and the model space for lines, circles,
// polylines and list rows. Dados describes one dialog filling, vgtrel runs it plainly and comLista
// runs it with the list connected. Tests that run the command repeatedly erase the drawing in
// between, because the checks look at the whole model space.
const std::wstring kModulo = L"" KV_TEST_ROOT "/Support/VigaTrel18.arx";

// A copy of one list row, so the values remain usable after the list is closed.
struct Row {
  std::wstring item;
  int qtd = 0;
  std::wstring perfil, dim;
  double comp = 0, unit = 0, total = 0, area = 0;
};

// The defaults pass all the dialog's checks, so a case names only what it changes. A null nome or
// a zero qtd leaves that field untouched.
struct Dados {
  const wchar_t* telha = L"telha_barro";
  int vao = 6000, b = 400, a = 300;
  const wchar_t* nome = nullptr;
  int qtd = 0;
};

class VigaTrelTest : public kvtest::Session {
 protected:
  VigaTrelTest() : Session({L"KvObjects18", L"KV__MaterialList18"}, true) {}
  // The session must be up before the layer tables, and these come before the module. Clearing the
  // transcript last keeps the loading messages out of what the tests read.
  void SetUp() override {
    Session::SetUp();
    // The shipped layer tables, as the suite's start-up loads them.
    UsrLayerInit();
    UsrLayerMain();
    ASSERT_TRUE(load(kModulo));
    kved::clearTranscript();
  }
  // Undoes SetUp in reverse: the layer tables go while the session is still running.
  void TearDown() override {
    UsrLayerExit();
    Session::TearDown();
  }
  // KvLayerToUsr gets a writable buffer, and its result is copied into the returned string before
  // n goes away.
  static std::wstring usuario(const wchar_t* logico) {
    std::wstring n(logico);
    return KvLayerToUsr(n.data());
  }

  static std::vector<std::wstring> campos(const Dados& d) {
    std::vector<std::wstring> s = {L"{dialog set " + std::wstring(d.telha) + L" 1}",
                                   L"{dialog set edt_vao " + std::to_wstring(d.vao) + L"}",
                                   L"{dialog set edt_b " + std::to_wstring(d.b) + L"}",
                                   L"{dialog set edt_a_vtl " + std::to_wstring(d.a) + L"}"};
    if (d.nome) s.push_back(L"{dialog set edt_nome " + std::wstring(d.nome) + L"}");
    if (d.qtd) s.push_back(L"{dialog set edt_num_vtl " + std::to_wstring(d.qtd) + L"}");
    return s;
  }
  // The dialog filled, OK pressed, then the answers given.
  std::wstring vgtrel(const Dados& d, std::vector<std::wstring> depois = {L"0,0"}) {
    std::vector<std::wstring> s = campos(d);
    s.push_back(L"{dialog press accept}");
    s.insert(s.end(), depois.begin(), depois.end());
    return run(L"VGTREL", s);
  }
  // With the list toggle on: rows into a new assembly "TT" (not multiplied), marks from 7.
  std::wstring comLista(const Dados& d) {
    // The order follows the dialogs: the toggle closes the purlin dialog, the next four answers go
    // to the list connection, accept goes to the reopened purlin dialog, and the last answers the
    // insertion point.
    std::vector<std::wstring> s = campos(d);
    s.insert(s.end(),
             {L"{dialog set tg_gerarmt 1}", L"{dialog set 1121 TT}", L"{dialog press 1126}",
              L"{dialog set 1125 7}", L"{dialog ok}", L"{dialog press accept}", L"0,0"});
    return run(L"VGTREL", s);
  }

  template <class T>
  std::vector<T*> abertos() {
    // The entities come back open for reading, so each call needs a matching fecha; otherwise a
    // later open for writing, as in the erase loops, would fail.
    std::vector<T*> out;
    for (const AcDbObjectId& id : modelSpace(T::desc())) {
      T* e = nullptr;
      if (acdbOpenObject(e, id, AcDb::kForRead) == Acad::eOk) out.push_back(e);
    }
    return out;
  }
  template <class T>
  static void fecha(std::vector<T*>& v) {
    for (T* e : v) e->close();
  }
  // Accepts the ends in either order, within 1e-6 in x and y, and ignores z. Layer and number of
  // matches are not checked.
  bool temLinha(double x0, double y0, double x1, double y1) {
    auto linhas = abertos<AcDbLine>();
    bool achou = false;
    for (AcDbLine* l : linhas) {
      const AcGePoint3d a = l->startPoint(), b = l->endPoint();
      auto perto = [](const AcGePoint3d& p, double x, double y) {
        return std::fabs(p.x - x) < 1e-6 && std::fabs(p.y - y) < 1e-6;
      };
      if ((perto(a, x0, y0) && perto(b, x1, y1)) || (perto(a, x1, y1) && perto(b, x0, y0)))
        achou = true;
    }
    fecha(linhas);
    return achou;
  }
  std::vector<Row> linhas() {
    std::vector<Row> out;
    const std::vector<AcDbObjectId> listas = modelSpace(KvMaterialList::desc());
    // Returns no rows unless the model space holds exactly one list, so a second list shows up as
    // a failed row count.
    if (listas.size() != 1) return out;
    KvMaterialList* l = nullptr;
    if (acdbOpenObject(l, listas[0], AcDb::kForRead) != Acad::eOk) return out;
    for (int i = 0; i < l->NumLinhas(); ++i) {
      Linha r;
      if (l->GetLineOfTable(i, r, 0) != 0) continue;
      // Turns a null text into an empty one and copies it before the list is closed.
      auto s = [](wchar_t* t) { return std::wstring(t ? t : L""); };
      out.push_back({s(r.Item()), r.Quantidade(), s(r.Perfil()), s(r.Dimensoes()), r.Comprimento(),
                     r.PesoUnitario(), r.PesoTotal(), r.AreaPintura()});
    }
    l->close();
    return out;
  }
  static bool disse(const std::wstring& out, const std::wstring& t) {
    return out.find(t) != std::wstring::npos;
  }
};

// Each case: what the dialog shows, and whether the purlin is drawn.
TEST_F(VigaTrelTest, AcceptCheckInItsOrder) {
  struct Caso {
    Dados d;
    const wchar_t* mensagem;
    bool desenha;
  };
  const wchar_t* aviso = L"Alert: Valor de A excede o recomendado.";
  // Fields left out take the defaults of Dados, so the first case is refused for its span alone.
  // Pairs such as 918 and 919, or 420 and 351, stand on either side of a check, and the two cases
  // with the warning must still draw.
  const Caso casos[] = {
      {{L"telha_barro", 10001},
       L"Alert: Vão deve ser menor que 10 metros para telha de barro.",
       false},
      {{L"telha_fibro", 8501},
       L"Alert: Vão deve ser menor que 8,5 metros para telha de "
       L"fibrocimento.",
       false},
      {{L"telha_metalica", 8600},
       L"Alert: Vão deve ser menor que 8,5 metros para telha metálica.",
       false},
      {{L"telha_barro", 0}, L"error = \"Verifique valor do vao.\"", false},
      {{L"telha_barro", 6000, 0}, L"error = \"Verifique valor de B.\"", false},
      // No whole lacing module fits: refused before the module computation.
      {{L"telha_barro", 800, 400}, L"error = \"Verifique valor do vao.\"", false},
      {{L"telha_barro", 918, 500}, L"error = \"Verifique valor do vao.\"", false},
      {{L"telha_barro", 919, 500, 300}, nullptr, true},
      {{L"telha_barro", 6000, 400, 0}, L"error = \"Verifique valor de A.\"", false},
      {{L"telha_barro", 6000, 400, 420},
       L"error = \"Valor de A deve estar entre 400 e 250 mm.\"",
       false},
      {{L"telha_barro", 6000, 400, 249},
       L"error = \"Valor de A deve estar entre 400 e 250 mm.\"",
       false},
      {{L"telha_barro", 6000, 400, 260}, aviso, true},
      {{L"telha_barro", 6000, 400, 351}, aviso, true},
      {{L"telha_barro", 9500, 400, 320}, nullptr, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.d.vao);
    SCOPED_TRACE(c.d.a);
    // Without this, a message from an earlier case could satisfy the next one.
    kved::clearTranscript();
    const std::wstring out = vgtrel(c.d);
    if (c.mensagem) {
      EXPECT_TRUE(disse(out, c.mensagem)) << out;
    }
    if (c.desenha) {
      EXPECT_TRUE(disse(out, L"ends with status 1")) << out;
      // A case with no message must also stay free of the warning about A.
      if (c.mensagem == nullptr) {
        EXPECT_FALSE(disse(out, aviso));
      }
      EXPECT_FALSE(modelSpace().empty());
    } else {
      EXPECT_FALSE(disse(out, L"ends with status 1")) << out;
      EXPECT_TRUE(modelSpace().empty());
    }
    // Empties the model space for the next case, since a refused one is recognised by an empty
    // drawing.
    for (const AcDbObjectId& id : modelSpace()) {
      AcDbEntity* e = nullptr;
      if (acdbOpenObject(e, id, AcDb::kForWrite) == Acad::eOk) {
        e->erase();
        e->close();
      }
    }
  }
}

TEST_F(VigaTrelTest, ListToggleNeedsACountAndACancelledConnectionTurnsItOff) {
  // The first half accepts the connection with no count given, so OK is refused and nothing is
  // drawn.
  std::vector<std::wstring> s = campos({});
  s.insert(s.end(), {L"{dialog set tg_gerarmt 1}", L"{dialog press 1114}", L"{dialog ok}",
                     L"{dialog press accept}"});
  std::wstring out = run(L"VGTREL", s);
  EXPECT_TRUE(disse(out, L"error = \"Defina numero de tercas VTL.\"")) << out;
  EXPECT_TRUE(modelSpace().empty());

  kved::clearTranscript();
  // The second half cancels the connection. The toggle falls back to 0, so the purlin is drawn but
  // no list appears.
  s = campos({L"telha_barro", 6000, 400, 300, nullptr, 2});
  s.insert(s.end(),
           {L"{dialog set tg_gerarmt 1}", L"{dialog cancel}", L"{dialog press accept}", L"0,0"});
  out = run(L"VGTREL", s);
  EXPECT_TRUE(disse(out, L"ends with status 1")) << out;
  EXPECT_FALSE(modelSpace().empty());
  EXPECT_TRUE(modelSpace(KvMaterialList::desc()).empty());
}

TEST_F(VigaTrelTest, CancelledPointDrawsNothingAndRestoresTheAids) {
  resbuf rb = {};
  rb.restype = RTSHORT;
  // Any value other than 0 would do, since the command itself sets OSMODE to 0 while it runs.
  rb.resval.rint = 33;
  acedSetVar(L"OSMODE", &rb);
  // The dialog is accepted and the escape answers the insertion point, so the command returns
  // before the first view.
  vgtrel({}, {L"{esc}"});
  EXPECT_TRUE(modelSpace().empty());
  acedGetVar(L"OSMODE", &rb);
  EXPECT_EQ(rb.resval.rint, 33);
}

// Span 6000, B 400: d 465, n 12, span kept.
TEST_F(VigaTrelTest, SideViewChordsAndLacing) {
  // Recording is on for this one run only, so the search below sees no other commands.
  kved::recordSentCommands(true);
  vgtrel({L"telha_barro", 6000, 400, 300, L"TT-1", 4});
  const std::vector<std::wstring> sent = kved::sentCommands();
  kved::recordSentCommands(false);
  // Clay at 6000 is group 0, with 5/8 x 1/8 in for both chords.
  const double a1 = 15.875, t1 = 3.175, a2 = 15.875;
  // The chord is 20 shorter than the span, hence 5980.
  EXPECT_TRUE(temLinha(0, 0, 5980, 0));
  EXPECT_TRUE(temLinha(0, -a1, 5980, -a1));
  EXPECT_TRUE(temLinha(0, -t1, 5980, -t1));
  // 215 is half of B plus 15, and 5765 is 5980 - 215.
  EXPECT_TRUE(temLinha(215, -300, 5765, -300));
  EXPECT_TRUE(temLinha(215, -(300 - a2), 5765, -(300 - a2)));
  // The top face's second chord, A below the first one's outer face.
  const double v = -(300 + 2100);
  EXPECT_TRUE(temLinha(0, v - 300, 5980, v - 300));

  // The side view's zigzag: 12 Vs from x 200 to x 5780, as sent before it was rounded.
  std::size_t pline = 0;
  // The start -5.675 is t1 + 2.5 below the top. It singles out the side view, because the top
  // face's zigzag starts 2400 lower and the angle outlines start at -3.175.
  while (pline < sent.size() && sent[pline].find(L"\"_.PLINE\" 200,-5.675") == std::wstring::npos)
    ++pline;
  ASSERT_LT(pline, sent.size());
  // Each pass of the drawing loop sends one lower and one upper point together, so entry k holds
  // module k. Entry 11 ends at 200 + 11 x 465 = 5315, entry 12 is the last module with the lowered
  // end, and entry 13 sets the fillet radius.
  EXPECT_NE(sent[pline + 1].find(L"432.5,-300"), std::wstring::npos) << sent[pline + 1];
  EXPECT_NE(sent[pline + 11].find(L"5315,0"), std::wstring::npos) << sent[pline + 11];
  EXPECT_NE(sent[pline + 12].find(L"5547.5,-300"), std::wstring::npos) << sent[pline + 12];
  EXPECT_NE(sent[pline + 12].find(L"5780,-5.675"), std::wstring::npos) << sent[pline + 12];
  EXPECT_NE(sent[pline + 13].find(L"\"_.FILLET\" \"RA\" 7.9375"), std::wstring::npos);

  // The axis rounded on EIXO and its two offsets dl/2 away on VISTA-DIAG, in both views.
  auto polis = abertos<AcDbPolyline>();
  int eixo = 0, diag = 0;
  for (AcDbPolyline* p : polis) {
    const std::wstring layer = p->layer().kwszPtr();
    if (layer == usuario(L"EIXO")) ++eixo;
    if (layer == usuario(L"VISTA-DIAG")) ++diag;
  }
  fecha(polis);
  // One axis for each of the two laced views, and two bar edges for each axis. The profile
  // outlines are polylines too, but lie on another layer.
  EXPECT_EQ(eixo, 2);
  EXPECT_EQ(diag, 4);

  bool titulo = false;
  // The title is sent as a command argument of its own, so the whole entry is compared.
  for (const std::wstring& l : sent)
    titulo = titulo || l == L"\"TERCA REZUVIDDA TRIANGULAR TT-1 (4x)\"";
  EXPECT_TRUE(titulo);
}

TEST_F(VigaTrelTest, TitleWithoutNameOrCount) {
  kved::recordSentCommands(true);
  vgtrel({});
  const std::vector<std::wstring> sent = kved::sentCommands();
  kved::recordSentCommands(false);
  bool titulo = false;
  // With no count the blank stays inside the brackets, and with no name the brackets follow the
  // fixed text directly.
  for (const std::wstring& l : sent) titulo = titulo || l == L"\"TERCA REZUVIDDA TRIANGULAR ( x)\"";
  EXPECT_TRUE(titulo);
}

// Clay 9000 is group 3: 7/8 in chords and 5/16 in lacing.
TEST_F(VigaTrelTest, SectionBarsAndEndCrossAngles) {
  vgtrel({L"telha_barro", 9000, 400, 300});
  const double vao = 9000;  // 8580 is 20 modules of 429
  auto circulos = abertos<AcDbCircle>();
  std::vector<AcGePoint3d> centros;
  for (AcDbCircle* c : circulos) {
    EXPECT_NEAR(c->radius(), 7.9375 / 2, 1e-9);
    // The centres are copied so the circles can be closed before the checks.
    centros.push_back(c->center());
  }
  fecha(circulos);
  ASSERT_EQ(centros.size(), 4u);
  // The section is placed 500 to the right of the purlin's final span, here at 9500.
  const double sx = vao + 500;
  auto tem = [&](double x, double y) {
    for (const AcGePoint3d& p : centros)
      if (std::fabs(p.x - x) < 1e-9 && std::fabs(p.y - y) < 1e-9) return true;
    return false;
  };
  // 7.14375 is the leg thickness 3.175 plus the bar radius 3.96875, so the bar touches both inner
  // faces.
  EXPECT_TRUE(tem(sx + 7.14375, -7.14375));
  EXPECT_TRUE(tem(sx + 300 - 7.14375, -7.14375));

  // The top face's end cross angles mirror each other about (span - 20) / 2.
  const double a1 = 22.225, t1 = 3.175, v = -(300 + 2100), c = vao - 20;
  // The three positions are one edge of the angle, its other edge and the hidden one; c - x gives
  // their mirror images at the far end.
  for (double x : {200.0, 200.0 + a1, 200.0 + t1}) {
    EXPECT_TRUE(temLinha(x, v - t1, x, v - (300 - t1))) << x;
    EXPECT_TRUE(temLinha(c - x, v - t1, c - x, v - (300 - t1))) << x;
  }
}

// Clay 9500 is group 4: 7/8 in top chords, a 1 in bottom chord and 3/8 in lacing.
TEST_F(VigaTrelTest, ClayNineAndAHalfMetresIsGroupFour) {
  vgtrel({L"telha_barro", 9500, 400, 320});
  auto circulos = abertos<AcDbCircle>();
  ASSERT_EQ(circulos.size(), 4u);
  for (AcDbCircle* c : circulos) EXPECT_EQ(c->radius(), 9.525 / 2);
  fecha(circulos);
  EXPECT_TRUE(temLinha(0, -22.225, 9500 - 20, -22.225));
  // The 1 in bottom chord puts its upper edge at -274.6; its ends depend on B and the span alone.
  EXPECT_TRUE(temLinha(215, -(300 - 25.4), 9500 - 20 - 215, -(300 - 25.4)));
}

TEST_F(VigaTrelTest, FiveRowsWithConsecutiveMarks) {
  // Two purlins, so the quantities are 4 top chords, 2 bottom chords, 4 side lacing bars, 4 cross
  // angles and 2 top lacing bars.
  comLista({L"telha_barro", 6000, 400, 300, nullptr, 2});
  const std::vector<Row> r = linhas();
  ASSERT_EQ(r.size(), 6u);  // the assembly's header, then the five rows
  const wchar_t* marcas[] = {L"7", L"8", L"9", L"10", L"11"};
  const wchar_t* perfis[] = {L"L", L"T", L"%%C ", L"L", L"%%C"};
  const int qtds[] = {4, 2, 4, 4, 2};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(r[i + 1].item, marcas[i]);
    EXPECT_EQ(r[i + 1].perfil, perfis[i]);
    EXPECT_EQ(r[i + 1].qtd, qtds[i]);
  }
  EXPECT_EQ(r[1].dim, L"5/8x1/8\"");
  EXPECT_DOUBLE_EQ(r[1].comp, 6000);
  // The weight is taken over the 5980 drawn while the row shows the span of 6000; the total is
  // four times the unit weight, 16.9832.
  EXPECT_NEAR(r[1].unit, 4.2458, 1e-9);
  EXPECT_NEAR(r[1].total, 16.9832, 1e-9);
  // 6000 - 20 - 400 - 30, the length of the bottom chord as drawn.
  EXPECT_NEAR(r[2].comp, 5550, 1e-9);
  // Twelve modules have 24 legs, each the diagonal of half a module, 232.5, and the depth of 300.
  EXPECT_NEAR(r[3].comp, 24 * std::sqrt(232.5 * 232.5 + 300.0 * 300.0), 1e-9);
  EXPECT_NEAR(r[3].comp, 9109.14, 0.01);
  EXPECT_EQ(r[3].dim, L"5/16\"");
  EXPECT_NEAR(r[4].comp, 300 - 2 * 3.175 - 4, 1e-9);
  // Equals the side lacing here only because A is also 300; with another A the two lengths differ.
  EXPECT_NEAR(r[5].comp, 24 * std::sqrt(300.0 * 300.0 + 232.5 * 232.5), 1e-9);
  const double pi = 3.141592653589793;
  const double p = 4 * 15.875 - 6 * 3.175 + 2 * pi * 3.175;
  // Painting areas of all the row's pieces, as its weight; a bar's round its circumference.
  EXPECT_NEAR(r[1].area, 4 * p * 6000e-6, 1e-9);
  // Two pieces, each painted as twice the top chord's perimeter over the span.
  EXPECT_NEAR(r[2].area, 2 * 2 * p * 6000e-6, 1e-9);
  EXPECT_NEAR(r[3].area, 4 * pi * 7.9375 * r[3].comp * 1e-6, 1e-9);
  EXPECT_NEAR(r[4].area, 4 * p * r[4].comp * 1e-6, 1e-9);
  EXPECT_NEAR(r[5].area, 2 * pi * 7.9375 * r[5].comp * 1e-6, 1e-9);
}

// The adjustment holds for one run only.
TEST_F(VigaTrelTest, FibreCementLacingThenClay) {
  // Fibre cement at 7000 is group 3, where the lacing goes from 5/16 to 3/8 in.
  comLista({L"telha_fibro", 7000, 400, 300, nullptr, 1});
  std::vector<Row> r = linhas();
  ASSERT_EQ(r.size(), 6u);
  EXPECT_EQ(r[3].dim, L"3/8\"");
  EXPECT_EQ(r[5].dim, L"3/8\"");
  // The thicker bar is still weighed with the group's 0.39 kg/m.
  EXPECT_NEAR(r[3].unit, r[3].comp * 0.39 / 1000, 1e-9);
  EXPECT_EQ(r[1].dim, L"7/8x1/8\"");

  // The first list has to go, because linhas returns nothing when it finds two.
  for (const AcDbObjectId& id : modelSpace()) {
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForWrite) == Acad::eOk) {
      e->erase();
      e->close();
    }
  }
  // Clay at the same span is group 1, with 3/4 in chords. The lacing must read 5/16 again, which
  // would fail if the first run had changed the member table or left its adjusted members in use.
  comLista({L"telha_barro", 7000, 400, 300, nullptr, 1});
  r = linhas();
  ASSERT_EQ(r.size(), 6u);
  EXPECT_EQ(r[3].dim, L"5/16\"");
  EXPECT_EQ(r[1].dim, L"3/4x1/8\"");
}

}  // namespace
