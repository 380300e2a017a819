// The bar record on lines and on the entities drawn around a bar: its exact items, what the
// reader accepts, the dependants found and erased by the bar's handle, and the dimension check.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../../tests/TrussTestSupport.h"
#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/members/KvBarraRedonda.h"
#include "KvObjects18/members/KvCantoneiraDobrada.h"
#include "KvObjects18/members/KvChapa.h"
#include "KvObjects18/members/KvISoldado.h"
#include "barra/KvXDataBarra.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbLine.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbSymbolTable.h"
#include "db/EntityLists.h"
#include "ed/AcApDocument.h"
#include "ed/Selection.h"
#include "ed/SystemVariables.h"
#include "ed/Transcript.h"
#include "rx/AcRxDynamicLinker.h"

namespace {

// Puts bar data on plain lines and polylines as extended data, reads it back, and follows the ties
// between a bar and the entities drawn around it. Entities are added with add() or line(), tagged
// by the SetXData functions or by a hand-made chain through xdata(), and then compared as raw
// items or as the record a reader returns. The tie is the bar's handle, stored as text on its
// dependants, so the bar has to be in the drawing before they can be tagged. Members need no such
// chain, as their record is worked out from the object.
class KvXDataBarraTest : public TrussTest {
 protected:
  // The database takes over the entity and it is closed here, so a caller goes on with the id and
  // not with the pointer it passed in.
  static AcDbObjectId add(AcDbEntity* e) {
    AcDbObjectId id;
    EXPECT_TRUE(::append(e, id));
    e->close();
    return id;
  }
  static AcDbObjectId line(AcGePoint3d a, AcGePoint3d b) { return add(new AcDbLine(a, b)); }
  // ads_name is an array type and cannot be returned by value; the wrapper lets an id be turned
  // into one inside a call. A temporary Name lives until the end of the full expression, long
  // enough for the call it is passed to.
  struct Name {
    ads_name n;
    explicit Name(AcDbObjectId id) { acdbGetAdsName(n, id); }
    operator ads_name&() { return n; }
  };
  // The chain must begin with its 1001 item, whose text is registered as the application. The
  // chain is released at the end, so a caller passes it once and does not touch it again.
  static void xdata(AcDbObjectId id, resbuf* data) {
    acdbRegApp(data->resval.rstring);
    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForWrite), Acad::eOk);
    e->setXData(data);
    e->close();
    acutRelRb(data);
  }
  // The entity's data of one application (all with null), "code value" per item.
  static std::vector<std::wstring> items(AcDbObjectId id, const wchar_t* app) {
    std::vector<std::wstring> out;
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) return out;
    resbuf* rb = e->xData(app);
    e->close();
    for (resbuf* p = rb; p; p = p->rbnext) {
      std::wstring v;
      // Reals are cut to the first five characters of their six-decimal text: 100 becomes "100.0",
      // 9.1 becomes "9.100". Expected strings must follow that form.
      if (p->restype == 1070)
        v = std::to_wstring(p->resval.rint);
      else if (p->restype == 1040)
        v = std::to_wstring(p->resval.rreal).substr(0, 5);
      else
        v = p->resval.rstring ? p->resval.rstring : L"";
      out.push_back(std::to_wstring(p->restype) + L" " + v);
    }
    acutRelRb(rb);
    return out;
  }
  // The last argument of the open lets an erased entity be reached; without it the open would fail
  // and the answer would be false.
  static bool erased(AcDbObjectId id) {
    AcDbObject* o = nullptr;
    if (acdbOpenObject(o, id, AcDb::kForRead, true) != Acad::eOk) return false;
    const bool e = o->isErased();
    o->close();
    return e;
  }
  // Dimensions not listed stay 0 from the initialisation, which the consistency cases use for
  // missing values. The list must not be longer than dim.
  static tagKV_GBARRA record(int kind, std::vector<double> dims) {
    tagKV_GBARRA b = {};
    b.tipoPerfil = kind;
    b.tipoBarra = static_cast<KvObject::TipoBarra>(2);
    b.posicao = 3;
    for (std::size_t i = 0; i < dims.size(); ++i) b.dim[i] = dims[i];
    return b;
  }
};

// The record is written twice, by name and by id, and the second must replace the first, so
// nothing of kind 9 remains. The form is the application name, a brace, three shorts for kind, bar
// type and position, seven reals for dim[0] to dim[6], and the closing brace.
TEST_F(KvXDataBarraTest, RecordOnALineHasTheFixedItemsAndReadsBack) {
  const AcDbObjectId id = line({10, 20, 300}, {900, 20, 300});
  xdata(id, acutBuildList(1001, L"OUTRA", 1000, L"fica", 0));
  SetXDataBarra(Name(id), record(9, {100, 50, 3, 17}));
  SetXDataBarra(id, record(12, {100, 50, 6, 1.5, 2.5, 3.5, 9.1}));

  EXPECT_EQ(
      items(id, L"KV_BARRA"),
      (std::vector<std::wstring>{L"1001 KV_BARRA", L"1002 {", L"1070 12", L"1070 2", L"1070 3",
                                 L"1040 100.0", L"1040 50.00", L"1040 6.000", L"1040 1.500",
                                 L"1040 2.500", L"1040 3.500", L"1040 9.100", L"1002 }"}));
  EXPECT_EQ(items(id, L"OUTRA").size(), 2u);  // other applications keep their data

  // Filled with other values first, so that a field the reader leaves alone shows up.
  tagKV_GBARRA got = record(1, {7, 7, 7, 7, 7, 7, 7});
  ASSERT_EQ(GetXDataBarra(Name(id), got), 1);
  EXPECT_EQ(got.tipoPerfil, 12);
  EXPECT_EQ(static_cast<int>(got.tipoBarra), 2);
  EXPECT_EQ(got.posicao, 3);
  const double want[7] = {100, 50, 6, 1.5, 2.5, 3.5, 9.1};
  for (int i = 0; i < 7; ++i) EXPECT_DOUBLE_EQ(got.dim[i], want[i]) << i;
  EXPECT_EQ(got.startPoint, AcGePoint3d(10, 20, 0));  // the line's elevation is dropped
  EXPECT_EQ(got.endPoint, AcGePoint3d(900, 20, 0));
  // 256 is the colour index for ByLayer.
  EXPECT_EQ(got.entityData.colorIndex, 256);
}

// The elevation module's lines: five reals (D0 to D3 and D6) and the handle of the bar line,
// whose points the record takes.
TEST_F(KvXDataBarraTest, ElevationChainReadsFiveRealsAndTheBarLinePoints) {
  const AcDbObjectId bar = line({0, 0, 0}, {500, 250, 0});
  const AcDbObjectId drawn = line({0, 40, 0}, {500, 290, 0});
  xdata(drawn, acutBuildList(1001, L"KV_BARRA", 1002, L"{", 1070, 22, 1070, 1, 1070, 2, 1040, 200.0,
                             1040, 75.0, 1040, 8.0, 1040, 1.0, 1040, 25.3, 1000,
                             handle(bar).c_str(), 1002, L"}", 0));
  tagKV_GBARRA got = record(1, {7, 7, 7, 7, 7, 7, 7});
  ASSERT_EQ(GetXDataBarra(Name(drawn), got), 1);
  EXPECT_EQ(got.tipoPerfil, 22);
  const double want[7] = {200, 75, 8, 1, 0, 0, 25.3};
  for (int i = 0; i < 7; ++i) EXPECT_DOUBLE_EQ(got.dim[i], want[i]) << i;
  EXPECT_EQ(got.startPoint, AcGePoint3d(0, 0, 0));
  EXPECT_EQ(got.endPoint, AcGePoint3d(500, 250, 0));

  // Room for the 16 hexadecimal digits of a 64-bit handle and the terminator.
  wchar_t h[17] = {};
  EXPECT_EQ(GetXDataBarraHandle(Name(drawn), h), RTNORM);
  EXPECT_EQ(std::wstring(h), handle(bar));
  EXPECT_EQ(GetBarraHandle(Name(drawn), h), RTNORM);
  EXPECT_EQ(std::wstring(h), handle(bar));
}

// Chains that do not have the record's form are no record: the kind stays, nothing is read
// past the end, and the line still gives its points.
TEST_F(KvXDataBarraTest, MalformedChainsAreNoRecord) {
  struct Case {
    const char* what;
    resbuf* chain;
  };
  const Case cases[] = {
      {"three reals", acutBuildList(1001, L"KV_BARRA", 1002, L"{", 1070, 4, 1070, 1, 1070, 1, 1040,
                                    1.0, 1040, 2.0, 1040, 3.0, 1002, L"}", 0)},
      {"no closing brace", acutBuildList(1001, L"KV_BARRA", 1002, L"{", 1070, 4, 1070, 1, 1070, 1,
                                         1040, 1.0, 1040, 2.0, 1040, 3.0, 1040, 4.0, 1040, 5.0, 0)},
      {"shorts cut short", acutBuildList(1001, L"KV_BARRA", 1002, L"{", 1070, 4, 0)},
      {"no opening brace",
       acutBuildList(1001, L"KV_BARRA", 1070, 4, 1070, 1, 1070, 1, 1040, 1.0, 1040, 2.0, 1040, 3.0,
                     1040, 4.0, 1040, 5.0, 1002, L"}", 0)},
      {"a text for a short",
       acutBuildList(1001, L"KV_BARRA", 1002, L"{", 1000, L"x", 1070, 1, 1070, 1, 1040, 1.0, 1040,
                     2.0, 1040, 3.0, 1040, 4.0, 1040, 5.0, 1002, L"}", 0)},
  };
  for (const Case& c : cases) {
    const AcDbObjectId id = line({1, 2, 3}, {4, 5, 6});
    // xdata releases the chain, so a row of the table can be used once.
    xdata(id, c.chain);
    tagKV_GBARRA got = record(31, {7, 7, 7, 7, 7, 7, 7});
    EXPECT_EQ(GetXDataBarra(Name(id), got), 0) << c.what;
    EXPECT_EQ(got.tipoPerfil, 31) << c.what;
    for (double d : got.dim) EXPECT_EQ(d, 0.0) << c.what;
    EXPECT_EQ(got.endPoint, AcGePoint3d(4, 5, 0)) << c.what;
  }
  // A line with no data at all acts the same way, and as it is neither a bar nor tied to one,
  // GetBarraHandle gives RTERROR.
  const AcDbObjectId plain = line({1, 2, 3}, {8, 9, 10});
  tagKV_GBARRA got = {};
  EXPECT_EQ(GetXDataBarra(Name(plain), got), 0);
  EXPECT_EQ(got.startPoint, AcGePoint3d(1, 2, 0));
  wchar_t h[17] = {};
  EXPECT_EQ(GetBarraHandle(Name(plain), h), RTERROR);
}

// A bar line with closing lines, hole symbols and hole axes: each carries its own data and
// the bar-handle application; they are found and erased by the handle.
TEST_F(KvXDataBarraTest, DependantsAreTiedToTheirBarByHandle) {
  const AcDbObjectId bar = line({0, 0, 0}, {1000, 0, 0});
  SetXDataBarra(Name(bar), record(4, {50, 50, 5}));
  const std::wstring h = handle(bar);
  wchar_t got[17] = {};
  // For the bar itself the function returns its own handle and 1; for an elevation line tied to a
  // bar it returns the stored handle and RTNORM. The two results tell a bar from its dependant.
  EXPECT_EQ(GetBarraHandle(Name(bar), got), 1);
  EXPECT_EQ(std::wstring(got), h);

  const AcDbObjectId fecha = line({0, -25, 0}, {0, 25, 0});
  const AcDbObjectId eixo = line({300, -40, 0}, {300, 40, 0});
  const AcDbObjectId furo = line({299, 0, 0}, {301, 0, 0});
  const AcDbObjectId alheio = line({0, 500, 0}, {10, 500, 0});
  SetXDataFechaBarra(Name(fecha), h.c_str());
  SetXDataEixoFuros(Name(eixo), h.c_str());
  CfgBarraParafusada layout;
  // Eleven different values, 10 to 20, make a swapped pair of fields visible when the layout is
  // read back.
  int* fields[] = {&layout.RB_1Linha,    &layout.RB_2Linhas,    &layout.NumParafusos,
                   &layout.DiamParafuso, &layout.FolgaParafuso, &layout.EdtA,
                   &layout.EdtB,         &layout.EdtC,          &layout.EdtF1,
                   &layout.EdtF2,        &layout.EdtF3};
  for (int i = 0; i < 11; ++i) *fields[i] = 10 + i;
  SetXDataFurosBarra(Name(furo), h.c_str(), layout);
  // Tied to another handle, so it must outlive the erasing of this bar.
  SetXDataFechaBarra(Name(alheio), L"FFFF");

  EXPECT_EQ(items(fecha, L"FECHABARRA"),
            (std::vector<std::wstring>{L"1001 FECHABARRA", L"1002 {", L"1000 " + h, L"1002 }"}));
  // The axis has the bar's handle itself as an application name, which is why its items are asked
  // for by h and not by a fixed name.
  EXPECT_EQ(items(eixo, h.c_str()),
            (std::vector<std::wstring>{L"1001 " + h, L"1002 {", L"1000 " + h, L"1002 }"}));
  const std::vector<std::wstring> furos = items(furo, L"FUROSBARRA");
  // Name, opening brace, handle, eleven shorts and closing brace make 15. Index 13 is the eleventh
  // short, 10 + 10 = 20.
  ASSERT_EQ(furos.size(), 15u);
  EXPECT_EQ(furos[2], L"1000 " + h);
  EXPECT_EQ(furos[13], L"1070 20");

  CfgBarraParafusada back;
  ASSERT_EQ(GetFuracaoBarra(h.c_str(), back), 1);
  for (int i = 0; i < 11; ++i) {
    int* b[] = {&back.RB_1Linha,     &back.RB_2Linhas, &back.NumParafusos, &back.DiamParafuso,
                &back.FolgaParafuso, &back.EdtA,       &back.EdtB,         &back.EdtC,
                &back.EdtF1,         &back.EdtF2,      &back.EdtF3};
    EXPECT_EQ(*b[i], 10 + i) << i;
  }
  // The entity tied to FFFF is a closing line and holds no hole layout, so there is nothing to
  // read.
  EXPECT_EQ(GetFuracaoBarra(L"FFFF", back), 0);

  ads_name ss;
  // Cleared first, so that the text looked for below comes from SelLinhasBarra. The hole axis
  // carries the handle application, yet that alone does not make it an outline line.
  kved::clearTranscript();
  SelLinhasBarra(h.c_str(), ss);  // the bar line itself carries no handle item
  EXPECT_NE(kved::transcript().find(L"Problema"), std::wstring::npos);

  // The closing line is erased on its own first, and the surviving axis shows that the call goes
  // no further. ApagaBarra then takes the bar with its axis and hole symbol.
  ApagaFechaBarra(h.c_str());
  EXPECT_TRUE(erased(fecha));
  EXPECT_FALSE(erased(eixo));
  ApagaBarra(h.c_str());
  for (AcDbObjectId id : {bar, eixo, furo}) EXPECT_TRUE(erased(id));
  EXPECT_FALSE(erased(alheio));
}

// The same calls serve both forms of bar: for a line bar the layout lies in separate entities
// found by handle, for a member it is set on the object itself.
TEST_F(KvXDataBarraTest, HoleLayoutIsClearedFromLineBarsAndMembers) {
  const AcDbObjectId bar = line({0, 0, 0}, {1000, 0, 0});
  const std::wstring h = handle(bar);
  const AcDbObjectId eixo = line({300, -40, 0}, {300, 40, 0});
  const AcDbObjectId furo = line({299, 0, 0}, {301, 0, 0});
  const AcDbObjectId fecha = line({0, -25, 0}, {0, 25, 0});
  SetXDataEixoFuros(Name(eixo), h.c_str());
  SetXDataFurosBarra(Name(furo), h.c_str(), CfgBarraParafusada{});
  SetXDataFechaBarra(Name(fecha), h.c_str());
  ApagaFuracaoBarra(h.c_str());
  EXPECT_TRUE(erased(eixo));
  EXPECT_TRUE(erased(furo));
  // A closing line belongs to the bar and not to its holes, so it must survive.
  EXPECT_FALSE(erased(fecha));

  AcGePoint3d a(0, 0, 0), b(900, 0, 0);
  auto* m = new KvBarraRedonda(a, b, KvObject::Superior, 20);
  DclFuracao pattern;
  pattern.numParafusos = 3;
  pattern.diamParafuso = 16;
  pattern.f3 = 44;
  m->SetFuracaoByRezuvid(pattern);
  // The handle is taken once the member is in the drawing; add() has closed m by then, so the
  // pattern had to be set before.
  const std::wstring hm = handle(add(m));
  CfgBarraParafusada got;
  ASSERT_EQ(GetFuracaoBarra(hm.c_str(), got), 1);
  EXPECT_EQ(got.NumParafusos, 3);
  EXPECT_EQ(got.DiamParafuso, 16);
  EXPECT_EQ(got.EdtF3, 44);
  ApagaFuracaoBarra(hm.c_str());
  EXPECT_EQ(GetFuracaoBarra(hm.c_str(), got), 0);
}

// An outline line carries two groups of data: a KV_BARRA record ending in the bar's handle, and an
// application named by that handle. The bar line has neither here, so the count is 1.
TEST_F(KvXDataBarraTest, OutlineLinesAreSelectedByTheirBarHandle) {
  const AcDbObjectId bar = line({0, 0, 0}, {1000, 0, 0});
  const std::wstring h = handle(bar);
  const AcDbObjectId drawn = line({0, 40, 0}, {1000, 40, 0});
  xdata(drawn,
        acutBuildList(1001, L"KV_BARRA", 1002, L"{", 1070, 22, 1070, 1, 1070, 2, 1040, 200.0, 1040,
                      75.0, 1040, 8.0, 1040, 1.0, 1040, 25.3, 1000, h.c_str(), 1002, L"}", 0));
  // setXData replaces data application by application, so this second call keeps the KV_BARRA
  // group written above.
  xdata(drawn, acutBuildList(1001, h.c_str(), 1002, L"{", 1000, h.c_str(), 1002, L"}", 0));
  ads_name ss;
  SelLinhasBarra(h.c_str(), ss);
  Adesk::Int32 n = 0;
  ASSERT_EQ(acedSSLength(ss, &n), RTNORM);
  EXPECT_EQ(n, 1);
  acedSSFree(ss);
}

TEST_F(KvXDataBarraTest, GussetPlatesAreKvChapaOrTaggedPolylines) {
  // These globals are what SetXDataChapaGousset writes: 9.5 comes back as the real and 2 as the
  // short.
  EspGousset = 9.5;
  NumGoussets = 2;
  auto* pl = new AcDbPolyline;
  pl->addVertexAt(0, AcGePoint2d(0, 0));
  pl->addVertexAt(1, AcGePoint2d(100, 0));
  const AcDbObjectId poly = add(pl);
  const AcDbObjectId ln = line({0, 0, 0}, {1, 1, 0});
  EXPECT_EQ(IsChapaGousset(Name(poly)), 0);
  SetXDataChapaGousset(Name(poly));
  // The line gets the same call as the polyline and must still be turned down: the tag is not
  // enough, the entity type counts too.
  SetXDataChapaGousset(Name(ln));
  EXPECT_EQ(items(poly, L"CHAPA_GOUSSET"),
            (std::vector<std::wstring>{L"1001 CHAPA_GOUSSET", L"1002 {", L"1040 9.500", L"1070 2",
                                       L"1002 }"}));
  EXPECT_EQ(IsChapaGousset(Name(poly)), 1);
  EXPECT_EQ(IsChapaGousset(Name(ln)), 0);
  AcGePoint3d origin(0, 0, 0);
  const AcDbObjectId chapa = add(new KvChapa(origin, KvObject::Superior, 200, 10, 500, 0, 0));
  // A KvChapa is accepted by its class, without a tag.
  EXPECT_EQ(IsChapaGousset(Name(chapa)), 1);
}

// The check gives 1 for a usable record and 0 with a text otherwise. Kinds 0 and -3 pass
// unchecked, even with negative sizes, while 37 is refused. Lower limits on d include the bound:
// kind 2 with B = 50 needs 100, so 90 fails and 100 passes. Kind 28 measures against H instead, 2
// * 100 = 200, so 199 fails.
TEST_F(KvXDataBarraTest, ConsistencyCheckMessages) {
  struct Case {
    int kind;
    std::vector<double> dims;
    const wchar_t* message;  // null: valid
  };
  // What a slot holds depends on the kind: dim[1] is B for kind 1 but t for kind 27, and dim[3] is
  // d for kind 9, tw for kind 21 and Bc for kind 34. Zero is not wrong everywhere: d = 0 fails for
  // kind 9 and passes for kind 3, where -1 fails.
  const Case cases[] = {
      {0, {-1, -1}, nullptr},
      {-3, {}, nullptr},
      {1, {0, 1, 1}, L"Verifique o valor de H"},
      {37, {1}, L"Perfil Inválido"},
      {1, {100, 0, 1}, L"Verifique o valor de B"},
      {22, {100, 50, 0}, L"Verifique o valor de t"},
      {9, {100, 50, 3, 0}, L"Verifique o valor de d"},
      {3, {100, 50, 3, 0}, nullptr},
      {3, {100, 50, 3, -1}, L"Verifique o valor de d"},
      {2, {100, 50, 3, 90}, L"Valor de d deve ser >= 2 * B."},
      {2, {100, 50, 3, 100}, nullptr},
      {6, {100, 50, 3, 99}, L"Valor de d deve ser >= 2 * B."},
      {14, {60, 0, 5, 119}, L"Valor de d deve ser >= 2 * B."},  // B is taken from H
      {14, {60, 0, 5, 120}, nullptr},
      {18, {300, 150, 0, 5}, L"Verifique o valor de tf"},
      {21, {300, 150, 8, 0}, L"Verifique o valor de tw"},
      {27, {100, 0, 1, 1}, L"Verifique o valor de t"},
      {27, {100, 8, 0, 1}, L"Verifique o valor de AH"},
      {28, {100, 0, 1, 1, 1}, L"Verifique o valor de b"},
      {28, {100, 50, 5, 199, 1}, L"Valor de AH deve ser >= 2 * H."},
      {28, {100, 50, 5, 200, 0}, L"Verifique o valor de AV"},
      {29, {20}, nullptr},
      {30, {5, 5}, L"t deve ser menor que Re."},
      {30, {5, 0}, L"t deve ser um valor real positivo."},
      {31, {100, 0, 3}, L"B deve ser um valor real positivo."},
      {31, {100, 50, 0}, L"t deve ser um valor real positivo."},
      {32, {100, 50, 3, 0, 1}, L"Verifique o valor de G"},
      {32, {100, 50, 3, 1, 0}, L"Verifique o valor de d"},
      {34, {300, 150, 8, 0, 8, 5}, L"Verifique o valor de Bc"},
      {34, {300, 150, 8, 200, 8, 0}, L"Verifique o valor de tw"},
      {35, {100, 50, 3, 0, 1}, L"Verifique o valor de A"},
      {35, {100, 50, 3, 1, 0}, L"Verifique o valor de E"},
  };
  for (const Case& c : cases) {
    tagKV_GBARRA b = record(c.kind, c.dims);
    // This start text must survive a valid check, which shows that the buffer is written on a
    // refusal alone.
    wchar_t message[128] = L"untouched";
    const int rc = ConsistencyCheck(b, message);
    EXPECT_EQ(rc, c.message ? 0 : 1) << c.kind;
    EXPECT_EQ(std::wstring(message), c.message ? c.message : L"untouched") << c.kind;
    // A null buffer is allowed and must not change the result. The record has been through one
    // check by now, so a kind 14 row comes in with its B already filled.
    EXPECT_EQ(ConsistencyCheck(b, nullptr), rc) << c.kind;
  }
  // The check changes the caller's record: a zero B in kind 14 is replaced by H, so dim[1] goes
  // from 0 to 60 and d is held against 2 * 60 = 120.
  tagKV_GBARRA b = record(14, {60, 0, 5, 120});
  ConsistencyCheck(b, nullptr);
  EXPECT_EQ(b.dim[1], 60.0);
}

TEST_F(KvXDataBarraTest, MembersReadBackAsRecords) {
  AcGePoint3d a(100, 50, 0), b(1100, 50, 0);
  auto angle = [&](double section) {
    // The same folded angle at different turns: at pi / 4 it reads as kind 16 with code 1, square
    // to the axes as kind 4, where 3 pi / 2 is code 3.
    return add(
        new KvCantoneiraDobrada(a, b, KvObject::Esquerda, 50, 40, 3, 3, kPi / 2, section, 0));
  };
  // Reused for the reads below without being cleared, so values left over from an earlier member
  // would show.
  tagKV_GBARRA r = {};
  ASSERT_EQ(GetXDataEntKvObject(angle(kPi / 4), &r), 1);
  EXPECT_EQ(r.tipoPerfil, 16);
  EXPECT_EQ(r.posicao, 1);
  ASSERT_EQ(GetXDataEntKvObject(angle(0), &r), 1);
  EXPECT_EQ(r.tipoPerfil, 4);
  EXPECT_EQ(r.dim[0], 50);
  EXPECT_EQ(r.dim[1], 40);
  EXPECT_EQ(r.dim[2], 3);
  EXPECT_EQ(r.startPoint, a);
  EXPECT_EQ(r.endPoint, b);
  ASSERT_EQ(GetXDataEntKvObject(angle(3 * kPi / 2), &r), 1);
  EXPECT_EQ(r.posicao, 3);

  // The two KvISoldado constructors order their arguments differently: here the web of 8 comes
  // before the flange of 12.5, in the call further down it follows both flange thicknesses.
  auto* vs = new KvISoldado(a, b, KvObject::Superior, 400, 200, 200, 8, 12.5, 0, 55.7);
  vs->setUserName(L"VS");
  ASSERT_EQ(GetXDataEntKvObject(add(vs), &r), 1);
  EXPECT_EQ(r.tipoPerfil, 18);
  EXPECT_EQ(r.dim[6], 55.7);
  EXPECT_EQ(r.dim[3], 8);
  EXPECT_EQ(r.posicao, 2);  // view 1, raw angle 0
  auto* unequal =
      new KvISoldado(a, b, 400, 200, 200.02, 12.5, 12.5, 8, KvObject::Superior, 0, 55.7);
  unequal->setUserName(L"VS");
  ASSERT_EQ(GetXDataEntKvObject(add(unequal), &r), 1);
  // The flanges differ by 0.02, so the VS name no longer counts and the slots change: 200.02 in
  // dim[1], 200 in dim[3] and the web of 8 in dim[5].
  EXPECT_EQ(r.tipoPerfil, 34);
  EXPECT_DOUBLE_EQ(r.dim[1], 200.02);
  EXPECT_EQ(r.dim[3], 200);
  EXPECT_EQ(r.dim[5], 8);
  // r still held 55.7 here from the member before, so the reader has to clear the slot.
  EXPECT_EQ(r.dim[6], 0);

  // Through GetXDataBarra too: a member is its own record.
  ASSERT_EQ(GetXDataBarra(Name(add(new KvBarraRedonda(a, KvObject::Secao, 20, 700, 0))), r), 1);
  EXPECT_EQ(r.tipoPerfil, 29);
  EXPECT_EQ(r.posicao, 5);
  // Seen end on, the bar still gives a record with a line: the end point is the start moved by the
  // length, 700, along x.
  EXPECT_EQ(r.endPoint, AcGePoint3d(a.x + 700, a.y, a.z));
  ASSERT_EQ(GetXDataEntKvObject(add(new KvBarraRedonda(a, KvObject::SecaoVerso, 20, 700, 0)), &r),
            1);
  EXPECT_EQ(r.posicao, 6);

  const AcDbObjectId chapa = add(new KvChapa(a, KvObject::Superior, 200, 10, 500, 0, 0));
  r.tipoPerfil = 3;
  // Neither a plate nor a plain line has a bar record, so both calls give 0.
  EXPECT_EQ(GetXDataEntKvObject(chapa, &r), 0);
  EXPECT_EQ(GetXDataEntKvObject(line(a, b), &r), 0);
}

// The position code of a member without a rule of its own, by view and section angle.
TEST_F(KvXDataBarraTest, GeneralPositionCodeByViewAndAngle) {
  struct Case {
    KvObject::KvVistas view;
    int codes[4];  // angles 0, pi/2, 3pi/2, pi
  };
  const Case cases[] = {{KvObject::Superior, {4, 3, 2, 1}},
                        {KvObject::Inferior, {2, 1, 4, 3}},
                        {KvObject::Direita, {3, 4, 1, 2}},
                        {KvObject::Esquerda, {1, 2, 3, 4}}};
  // Not in rising order, as pi comes last; the codes of the cases follow this order, so the two
  // lists must be changed together.
  const double angles[] = {0, kPi / 2, 3 * kPi / 2, kPi};
  for (const Case& c : cases)
    for (int i = 0; i < 4; ++i) {
      AcGePoint3d a(0, 0, 0), b(800, 0, 0);
      auto* bar = new KvBarraRedonda(a, b, c.view, 16);
      // This constructor takes no section angle, so it is set here, before add() closes the bar.
      bar->setAngleSecao(angles[i]);
      tagKV_GBARRA r = {};
      ASSERT_EQ(GetXDataEntKvObject(add(bar), &r), 1);
      EXPECT_EQ(r.posicao, c.codes[i]) << c.view << " " << i;
      EXPECT_EQ(r.dim[0], 16);
    }
}

}  // namespace
