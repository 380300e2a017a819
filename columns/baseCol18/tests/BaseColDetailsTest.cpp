// The fabrication details of plates A, B and C and the rows they put into the bill of
// materials: the holes, centre lines and dimensions by arrangement, the labels and titles, the
// hole symbol with its diameter, the lengths and quantities of the stiffeners, and the marks.
#include <gtest/gtest.h>

#include "BaseColRegistro.h"
#include "KV__MaterialList18/KvListaInterface.h"
#include "KV__MaterialList18/KvMarca.h"
#include "KV__MaterialList18/KvMaterialList.h"
#include "db/AcDbAttribute.h"
#include "db/AcDbBlockReference.h"
#include "ed/HostCommands.h"
#include "ed/SystemVariables.h"

namespace basecolviewstest {

// One row of the list as read back.
struct Row {
  std::wstring item, perfil, dimensoes, material, observacoes;
  int quantidade = 0;
  double comprimento = 0, pesoUnitario = 0, pesoTotal = 0, area = 0;
  int marcas = 0;
};

class BaseColDetails : public BaseColViews {
 protected:
  void SetUp() override {
    BaseColViews::SetUp();
    conexaoLista() = ConexaoLista();
  }
  void TearDown() override {
    KvArxCloseLista();
    BaseColViews::TearDown();
  }
  // A new list in mode 0 for one base, and the details' rows going to it.
  void abreLista() {
    AcDbObjectId lista;
    AcGePoint3d ponto(0, -2000, 0);
    ASSERT_EQ(KvArxOpenLista(1, lista, 0, L"", 1, marca, ponto), RTNORM);
    conexaoLista().quantidade = 1;
  }
  std::vector<Row> linhas() const {
    std::vector<Row> r;
    for (const AcDbObjectId& id : modelSpace(KvMaterialList::desc())) {
      KvMaterialList* lista = nullptr;
      if (acdbOpenObject(lista, id, AcDb::kForRead) != Acad::eOk) continue;
      for (int i = 0; i < lista->NumLinhas(); ++i) {
        ::Linha l;
        if (lista->GetLineOfTable(i, l, 1) != Acad::eOk) continue;
        auto t = [](const wchar_t* s) { return std::wstring(s != nullptr ? s : L""); };
        r.push_back({t(l.Item()), t(l.Perfil()), t(l.Dimensoes()), t(l.Material()),
                     t(l.Observacoes()), l.Quantidade(), l.Comprimento(), l.PesoUnitario(),
                     l.PesoTotal(), l.AreaPintura(), l.marcas().length()});
      }
      lista->close();
    }
    return r;
  }
  void apaga() {
    for (const AcDbObjectId& id : modelSpace()) {
      AcDbEntity* e = nullptr;
      if (acdbOpenObject(e, id, AcDb::kForWrite) == Acad::eOk) {
        e->erase();
        e->close();
      }
    }
  }
  static const Texto* texto(const Desenho& d, const std::wstring& inicio) {
    for (const Texto& t : d.textos)
      if (t.conteudo.rfind(inicio, 0) == 0) return &t;
    return nullptr;
  }
  // A row's Dimensoes and Comprimento for a plate of these three dimensions.
  static void confereDimensoes(const Row& r, double d1, double d2, double d3) {
    double d[3] = {d1, d2, d3};
    std::sort(d, d + 3);
    wchar_t texto[64];
    swprintf(texto, 64, L"%gx%g", d[0], d[1]);
    EXPECT_EQ(r.dimensoes, texto);
    EXPECT_NEAR(r.comprimento, d[2], 1e-9);
  }
  static std::vector<double> medidas(const Desenho& d) {
    std::vector<double> r;
    for (const Cota& c : d.cotas) r.push_back(c.medida);
    return r;
  }

  CCountMarca marca;
};

// listaChapa: "CH", the two smaller dimensions with "%g", the largest as the length, the totals
// quantity × unit, the mark linked to the row; without a list no row and no mark left behind.
TEST_F(BaseColDetails, ThePlateRows) {
  struct Caso {
    double d1, d2, d3;
    const wchar_t* dimensoes;
    double comprimento;
  } casos[] = {{400, 400, 25, L"25x400", 400}, {12.5, 150, 300, L"12.5x150", 300}};
  abreLista();
  const wchar_t* itens[] = {L"a", L"b"};
  for (int i = 0; i < 2; ++i) {
    const Caso& c = casos[i];
    AcGePoint3d ponta(10, 20, 0), posicao(30, 5, 0);
    EXPECT_EQ(
        listaChapa(3, c.d1, c.d2, c.d3, 10.5, 0.25, &ponta, &posicao, L"Chapa Base", 99, itens[i]),
        -1);
  }
  const std::vector<Row> r = linhas();
  ASSERT_EQ(r.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(r[i].item, itens[i]);
    EXPECT_EQ(r[i].perfil, L"CH");
    EXPECT_EQ(r[i].dimensoes, casos[i].dimensoes);
    EXPECT_EQ(r[i].material, L"");
    EXPECT_EQ(r[i].observacoes, L"Chapa Base");
    EXPECT_EQ(r[i].quantidade, 3);
    EXPECT_DOUBLE_EQ(r[i].comprimento, casos[i].comprimento);
    EXPECT_DOUBLE_EQ(r[i].pesoUnitario, 10.5);
    EXPECT_DOUBLE_EQ(r[i].pesoTotal, 31.5);
    EXPECT_DOUBLE_EQ(r[i].area, 0.75);
    EXPECT_EQ(r[i].marcas, 1);
  }
  const std::vector<AcDbObjectId> marcas = modelSpace(KvMarca::desc());
  ASSERT_EQ(marcas.size(), 2u);
  KvMarca* m = nullptr;
  ASSERT_EQ(acdbOpenObject(m, marcas[0], AcDb::kForRead), Acad::eOk);
  AcGePoint3d p;
  m->Ptini(p);
  m->close();
  EXPECT_TRUE(perto(p, 10, 20));

  // A row the list refuses (a mark it already has) and a row with no list open leave no mark.
  AcGePoint3d ponta(0, 0, 0), posicao(1, 1, 0);
  EXPECT_EQ(listaChapa(1, 400, 400, 25, 1, 1, &ponta, &posicao, L"Chapa Base", 0, L"a"), 0);
  EXPECT_EQ(modelSpace(KvMarca::desc()).size(), 2u);
  KvArxCloseLista();
  EXPECT_EQ(listaChapa(1, 400, 400, 25, 1, 1, &ponta, &posicao, L"Chapa Base", 0, L"c"), 0);
  EXPECT_EQ(modelSpace(KvMarca::desc()).size(), 2u);
  EXPECT_EQ(linhas().size(), 2u);
}

// Plate A of a welded I with the bolts inside at both ends, n = 3: two holes a row, no middle
// axis line, one spacing dimension of 2p; at the left end only, the left row lacks the middle
// hole, the axis lines stay and the spacing is p twice.
TEST_F(BaseColDetails, PlateAUnderTheWebOfAnI) {
  struct Caso {
    const char* nome;
    int tipo, m, furos, horizontais;
    std::vector<double> espacos;
  } casos[] = {{"kind 2, m = 3", 2, 3, 4, 2, {240}}, {"kind 5, m = 1", 5, 1, 5, 3, {120, 120}}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    VALORES& v = dadosBase = soldado();
    v.tipo_perfil = c.tipo, v.disposicao = c.m;
    const double eL = 48 + 8 + 15;
    detalheChapaA(AcGePoint3d(0, 0, 0), AcDbObjectId(), AcDbObjectId(), 1, L"a");
    const Desenho d = desenho();
    const std::vector<Membro> chapas = d.deClasse(L"KvChapa");
    ASSERT_EQ(chapas.size(), 1u);
    EXPECT_EQ(chapas[0].numFuros, c.furos);
    EXPECT_EQ(chapas[0].vista, KvObject::Esquerda);
    EXPECT_EQ(chapas[0].camada, L"FAB-CHAPA");
    int horizontais = 0;
    for (const Linha& l : d.naCamada(L"EIXO")) horizontais += l.de.y == l.ate.y;
    EXPECT_EQ(horizontais, c.horizontais);
    if (c.m == 3) {
      EXPECT_FALSE(temLinha(d.naCamada(L"EIXO"), eL, 170, 330 + 8, 170));
    }
    std::vector<double> espacos;
    for (const Cota& k : d.cotas)
      if (k.p1.x == eL && k.p2.x == eL) espacos.push_back(k.medida);
    ASSERT_EQ(espacos.size(), c.espacos.size());
    for (size_t i = 0; i < espacos.size(); ++i) EXPECT_NEAR(espacos[i], c.espacos[i], 1e-9);
    // One spacing leader per spacing dimension, beside the label's and the symbol's.
    EXPECT_EQ(d.chamadas.size(), 2 + c.espacos.size());
    apaga();
  }
}

// n = 1: the width is 2·a1, no spacing dimensions and no spacing leaders.
TEST_F(BaseColDetails, PlateAWithOneBoltARow) {
  VALORES& v = dadosBase = soldado();
  v.num_pernas = 1;
  detalheChapaA(AcGePoint3d(0, 0, 0), AcDbObjectId(), AcDbObjectId(), 1, L"a");
  const Desenho d = desenho();
  ASSERT_EQ(d.cotas.size(), 7u);
  EXPECT_NEAR(d.cotas[4].medida, 100, 1e-9) << "dimension 5, the width";
  EXPECT_EQ(d.chamadas.size(), 2u);
  EXPECT_EQ(d.deClasse(L"KvChapa")[0].numFuros, 2);
}

// A split plate of a welded I, 3 bases: the piece to l1 with one row at a2, no dimension 1, one
// axis line, no spacing leaders; the row of 2 pieces of length l1; the title 6x at L/4.
TEST_F(BaseColDetails, PlateAOfASplitBase) {
  VALORES& v = dadosBase = soldado();
  v.ch_base_continua = 0, v.ch_base_l1 = 200, v.num_pec = 3;
  const double L = 496, W = 340;
  abreLista();
  detalheChapaA(AcGePoint3d(100, 0, 0), AcDbObjectId(), AcDbObjectId(), 1, L"a");
  const Desenho d = desenho();
  const std::vector<AcGePoint3d> fs = furos(d.deClasse(L"KvChapa"));
  ASSERT_EQ(fs.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(furosEm(fs, 150, 50 + i * 120), 1) << i;
  EXPECT_EQ(d.naCamada(L"EIXO").size(), 1u);
  for (const Cota& c : d.cotas) EXPECT_FALSE(perto(c.p1, 100 + L - 50, W)) << "dimension 1";
  EXPECT_EQ(d.cotas.size(), 6u + 2u);
  EXPECT_EQ(d.chamadas.size(), 2u);
  const std::vector<Row> r = linhas();
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].quantidade, 2);
  confereDimensoes(r[0], 340, 25, 200);
  EXPECT_EQ(r[0].observacoes, L"Chapa Base");
  const Texto* t = texto(d, L"CHAPA");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->conteudo, L"CHAPA \"A\" (6x)");
  EXPECT_TRUE(perto(t->local, 100 + L / 4, W + 24));
  const std::vector<AcDbObjectId> marcas = modelSpace(KvMarca::desc());
  ASSERT_EQ(marcas.size(), 1u);
  KvMarca* m = nullptr;
  ASSERT_EQ(acdbOpenObject(m, marcas[0], AcDb::kForRead), Acad::eOk);
  AcGePoint3d p;
  m->Ptini(p);
  m->close();
  EXPECT_TRUE(perto(p, 100 + 200, 0)) << "the mark at the end of the piece";
}

// A tube on a square plate: side 2(af + a1) + D, n holes centred on each side, the axis lines
// both ways and round the bolt square, dimensions on all four sides.
TEST_F(BaseColDetails, PlateAOfATubeOnASquarePlate) {
  dadosBase = redondo(7, 0);
  const double W = 2 * (48 + 50) + 200, c = (W - 200) / 2;
  detalheChapaA(AcGePoint3d(0, 0, 0), AcDbObjectId(), AcDbObjectId(), 1, L"a");
  const Desenho d = desenho();
  const std::vector<AcGePoint3d> fs = furos(d.deClasse(L"KvChapa"));
  ASSERT_EQ(fs.size(), 12u);
  for (int j = 0; j < 3; ++j) {
    EXPECT_EQ(furosEm(fs, 50, c + j * 100), 1) << j;
    EXPECT_EQ(furosEm(fs, W - 50, c + j * 100), 1) << j;
    EXPECT_EQ(furosEm(fs, c + j * 100, 50), 1) << j;
    EXPECT_EQ(furosEm(fs, c + j * 100, W - 50), 1) << j;
  }
  EXPECT_EQ(d.naCamada(L"EIXO").size(), 2u * 3u + 4u);
  EXPECT_EQ(d.cotas.size(), 2u * 2u + 10u);
  const std::vector<double> m = medidas(d);
  EXPECT_NEAR(m.back(), W, 1e-9);
}

// The labels and title: "CH t" middle left at L/3 + 9s below the plate, on "REGUA120", 2s high;
// the title 3s high, bottom centre, 24s above, "(?x)" without a count of bases.
TEST_F(BaseColDetails, PlateALabelAndTitle) {
  VALORES& v = dadosBase = soldado();
  v.ch_base_esp = 16, v.num_pec = 0;
  const double s = 2, L = 496, W = 340;
  detalheChapaA(AcGePoint3d(0, 0, 0), AcDbObjectId(), AcDbObjectId(), s, L"a");
  const Desenho d = desenho();
  const Texto* ch = texto(d, L"CH ");
  ASSERT_NE(ch, nullptr);
  EXPECT_EQ(ch->conteudo, L"CH 16");
  EXPECT_EQ(ch->fixacao, AcDbMText::kMiddleLeft);
  EXPECT_EQ(ch->camada, L"REGUA120");
  EXPECT_DOUBLE_EQ(ch->altura, 2 * s);
  EXPECT_TRUE(perto(ch->local, L / 3 + 9 * s, -7 * s));
  const Texto* t = texto(d, L"CHAPA");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->conteudo, L"CHAPA \"A\" (?x)");
  EXPECT_EQ(t->fixacao, AcDbMText::kBottomCenter);
  EXPECT_DOUBLE_EQ(t->altura, 3 * s);
  EXPECT_TRUE(perto(t->local, L / 2, W + 24 * s));
  EXPECT_TRUE(modelSpace(KvMarca::desc()).empty()) << "no list connection: no row, no mark";
}

// The hole symbol: INSERT of the root's Basecol\IND_F4 at the leader's end, X scale s, two
// empty answers and the diameter with 9 digits; CMDECHO and ATTDIA back as they were.
TEST_F(BaseColDetails, TheHoleSymbol) {
  VALORES& v = dadosBase = soldado();
  v.diam_furo = 12.7 + 2;
  resbuf um;
  um.restype = RTSHORT;
  um.resval.rint = 1;
  acedSetVar(L"CMDECHO", &um);
  acedSetVar(L"ATTDIA", &um);
  kved::recordSentCommands(true);
  detalheChapaA(AcGePoint3d(0, 0, 0), AcDbObjectId(), AcDbObjectId(), 2, L"a");
  const std::vector<std::wstring> sent = kved::sentCommands();
  kved::recordSentCommands(false);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], L"\"INSERT\" \"" + root.wstring() +
                         L"\\Basecol\\IND_F4\" 514,410,0 2 \"\" \"\" \"14.7\"");
  for (const ACHAR* nome : {L"CMDECHO", L"ATTDIA"}) {
    resbuf rb;
    ASSERT_EQ(acedGetVar(nome, &rb), RTNORM);
    EXPECT_EQ(rb.resval.rint, 1) << kvwin::toUtf8(nome);
  }
  const std::vector<AcDbObjectId> refs = modelSpace(AcDbBlockReference::desc());
  ASSERT_EQ(refs.size(), 1u);
  AcDbBlockReference* ref = nullptr;
  ASSERT_EQ(acdbOpenObject(ref, refs[0], AcDb::kForRead), Acad::eOk);
  std::vector<std::wstring> valores;
  AcDbObjectIterator* it = ref->attributeIterator();
  for (; !it->done(); it->step()) {
    AcDbAttribute* a = nullptr;
    if (acdbOpenObject(a, it->objectId(), AcDb::kForRead) != Acad::eOk) continue;
    valores.push_back(a->textStringConst());
    a->close();
  }
  delete it;
  ref->close();
  EXPECT_EQ(valores, std::vector<std::wstring>{L"14.7"});
}

// Plates B by arrangement: the listed length and quantity, the dimensions each case has.
TEST_F(BaseColDetails, PlatesBByArrangement) {
  auto com = [](int tipo, int m, int q, int cont) {
    VALORES v = soldado();
    v.tipo_perfil = tipo, v.disposicao = m, v.npeq = q, v.ch_base_continua = cont;
    v.ch_base_l1 = 200, v.num_pec = 1;
    return v;
  };
  const double o = 48 + 50, R = 15;
  struct Caso {
    const char* nome;
    VALORES v;
    double comprimento;
    int quantidade;
    std::vector<double> medidas;
    const wchar_t* titulo;
  } casos[] = {
      {"m = 0, continuous", com(2, 0, 0, 1), 496, 2, {88, 88, 496, 10, 150, 320}, L"(2x)"},
      {"m = 2", com(2, 2, 0, 1), R + o + 300, 2, {88, R + o + 300, 10, 150, 413 - 88}, L"(2x)"},
      {"kind 5, m = 3", com(5, 3, 0, 1), 2 * R + 300, 2, {150, 330}, L"(2x)"},
      {"q = 3, m = 1", com(2, 1, 3, 1), o, 3, {o, 10, 150}, L"(3x)"},
      {"split", com(2, 0, 0, 0), 200, 4, {88, 200, 10, 150, 200 - 88}, L"(4x)"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    dadosBase = c.v;
    abreLista();
    detalheChapasB(AcGePoint3d(0, 0, 0), AcDbObjectId(), AcDbObjectId(), 1, L"b");
    const Desenho d = desenho();
    const std::vector<Row> r = linhas();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].quantidade, c.quantidade);
    confereDimensoes(r[0], 150, 10, c.comprimento);
    EXPECT_EQ(r[0].observacoes, L"Nervuras");
    EXPECT_EQ(r[0].marcas, 1);
    const std::vector<double> m = medidas(d);
    ASSERT_EQ(m.size(), c.medidas.size());
    for (size_t i = 0; i < m.size(); ++i) EXPECT_NEAR(m[i], c.medidas[i], 1e-9) << i;
    const Texto* t = texto(d, L"CHAPA");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->conteudo, std::wstring(L"CHAPA \"B\" ") + c.titulo);
    EXPECT_NE(texto(d, L"CH 10"), nullptr);
    KvArxCloseLista();
    apaga();
  }
}

// Plates B of a tube: the length from the plate's end to the column, 4 a base, the mark at its
// end; beside the column's edge there is nothing to make.
TEST_F(BaseColDetails, PlatesBOfATube) {
  VALORES& v = dadosBase = redondo(7, 1);
  v.ch_b_altura = 100, v.ch_b_esp = 10;
  const double LA = 2 * 98 + 200, l = LA / 2 - std::sqrt(100.0 * 100 - 45.0 * 45);
  abreLista();
  detalheChapasB(AcGePoint3d(0, 0, 0), AcDbObjectId(), AcDbObjectId(), 1, L"b");
  std::vector<Row> r = linhas();
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].quantidade, 4);
  confereDimensoes(r[0], 100, 10, l);
  const std::vector<AcDbObjectId> marcas = modelSpace(KvMarca::desc());
  ASSERT_EQ(marcas.size(), 1u);
  KvMarca* m = nullptr;
  ASSERT_EQ(acdbOpenObject(m, marcas[0], AcDb::kForRead), Acad::eOk);
  AcGePoint3d p;
  m->Ptini(p);
  m->close();
  EXPECT_TRUE(perto(p, l, 0));
  KvArxCloseLista();
  apaga();

  v.base_d = 80, v.esp_pernas = 120;  // 120/2 - 10/2 > 80/2
  abreLista();
  detalheChapasB(AcGePoint3d(0, 0, 0), AcDbObjectId(), AcDbObjectId(), 1, L"b");
  EXPECT_TRUE(linhas().empty());
  EXPECT_TRUE(modelSpace().size() <= 1u) << "at most the empty list";
  EXPECT_TRUE(desenho().membros.empty());
}

// Plates C: the length by kind and arrangement, the quantity, the title's count.
TEST_F(BaseColDetails, PlatesC) {
  VALORES i = soldado();
  i.ch_c_altura = 120, i.esp_chapa_c = 8, i.num_pec = 2;
  VALORES q = i;
  q.npeq = 1;
  VALORES t0 = redondo(7, 0), t1 = redondo(7, 1);
  t0.num_pec = t1.num_pec = 1;
  struct Caso {
    const char* nome;
    VALORES v;
    double comprimento;
    int quantidade;
    const wchar_t* titulo;
  } casos[] = {{"I", i, (340 - 150) / 2.0 - 10, 4, L"CHAPA \"C\" (8x)"},
               {"I, q = 1", q, (340 - 150) / 2.0, 4, L"CHAPA \"C\" (8x)"},
               {"tube, m = 0", t0, 396 * std::sqrt(2.0) / 2 - 100 - 5, 4, L"CHAPA \"C\" (4x)"},
               {"tube, m = 1", t1, (300 - 200) / 2.0, 2, L"CHAPA \"C\" (2x)"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    dadosBase = c.v;
    abreLista();
    detalheChapasC(AcGePoint3d(0, 0, 0), AcDbObjectId(), AcDbObjectId(), 1, L"c");
    const Desenho d = desenho();
    const std::vector<Row> r = linhas();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].quantidade, c.quantidade);
    confereDimensoes(r[0], c.v.ch_c_altura, c.v.esp_chapa_c, c.comprimento);
    EXPECT_EQ(r[0].observacoes, L"Nervuras");
    ASSERT_EQ(d.cotas.size(), 5u);
    EXPECT_NEAR(d.cotas[1].medida, c.comprimento, 1e-9);
    const Texto* t = texto(d, L"CHAPA");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->conteudo, c.titulo);
    EXPECT_TRUE(perto(t->local, c.comprimento / 2, c.v.ch_c_altura + 17));
    KvArxCloseLista();
    apaga();
  }
}

// The edge and the cut-out come from the settings, 10 and 15 without the file.
TEST_F(BaseColDetails, TheSettingsOfTheStiffeners) {
  VALORES& v = dadosBase = soldado();
  v.ch_c_altura = 120, v.esp_chapa_c = 8;
  write(cfgPath(), "0\r\n1\r\n1\r\n20\r\n3\r\n2\r\n30\r\n0\r\n");
  detalheChapasC(AcGePoint3d(0, 0, 0), AcDbObjectId(), AcDbObjectId(), 1, L"c");
  std::vector<double> m = medidas(desenho());
  ASSERT_EQ(m.size(), 5u);
  EXPECT_DOUBLE_EQ(m[0], 20);
  EXPECT_DOUBLE_EQ(m[3], 30);
  apaga();
  std::filesystem::remove(cfgPath());
  detalheChapasC(AcGePoint3d(0, 0, 0), AcDbObjectId(), AcDbObjectId(), 1, L"c");
  m = medidas(desenho());
  ASSERT_EQ(m.size(), 5u);
  EXPECT_DOUBLE_EQ(m[0], 10);
  EXPECT_DOUBLE_EQ(m[3], 15);
  EXPECT_DOUBLE_EQ(m[4], 10) << "the top edge kept by the chamfer";
}

// The recorded entity lists of the details.
TEST_F(BaseColDetails, TheDetailsMatchTheirRecordedLists) {
  using Detalhe = void (*)(AcGePoint3d, AcDbObjectId, AcDbObjectId, double, const ACHAR*);
  VALORES i = soldado();
  i.ch_c_altura = 120, i.esp_chapa_c = 8, i.num_pec = 1;
  VALORES im1 = i;
  im1.disposicao = 1, im1.npeq = 2;
  VALORES t1 = redondo(7, 1);
  t1.ch_b_altura = 100, t1.ch_b_esp = 10;
  struct Caso {
    const char* nome;
    VALORES v;
    Detalhe detalhe;
  } casos[] = {{"detalhe_a_i_m0", i, &detalheChapaA},
               {"detalhe_a_tubo_m0", redondo(7, 0), &detalheChapaA},
               {"detalhe_a_tubo_m1", t1, &detalheChapaA},
               {"detalhe_b_i_m0", i, &detalheChapasB},
               {"detalhe_b_i_m1_q2", im1, &detalheChapasB},
               {"detalhe_b_tubo_m1", t1, &detalheChapasB},
               {"detalhe_c_i_m0", i, &detalheChapasC}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    dadosBase = c.v;
    const std::vector<AcDbObjectId> antes = modelSpace();
    c.detalhe(AcGePoint3d(0, 0, 0), AcDbObjectId(), AcDbObjectId(), 2, L"a");
    std::vector<AcDbObjectId> novos = modelSpace();
    novos.erase(novos.begin(), novos.begin() + static_cast<std::ptrdiff_t>(antes.size()));
    confereGravado(c.nome, listaEntidades(novos));
  }
}

}  // namespace basecolviewstest
