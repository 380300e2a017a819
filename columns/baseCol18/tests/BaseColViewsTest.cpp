// The plan, front and side views of the base: what they add to the drawing for the arrangements
// that matter, the holes on the real plates, the labels measured with the text's own extents,
// the view drawn at a picked column and the record a generation leaves behind.
#include <gtest/gtest.h>

#include "BaseColRegistro.h"

namespace basecolviewstest {

// Plan of a welded I, m = 3, n = 5: rows 0, 1, 3, 4 drilled at each end, the middle row without
// its axis line, its gap spanned by one dimension.
TEST_F(BaseColViews, PlanOfAWeldedIWithTheBoltsInside) {
  VALORES& v = dadosBase = soldado();
  v.disposicao = 3, v.num_pernas = 5, v.esp_pernas = 60;
  const double r = 15, L = 2 * r + 300, W = 100 + 4 * 60, zIn = r + 48 + 8;
  desenhaPlantaBase(AcGePoint3d(1000, 2000, 0), AcDbObjectId(), AcDbObjectId(), 1);
  const Desenho d = desenho();

  const std::vector<Membro> chapas = d.deClasse(L"KvChapa");
  ASSERT_EQ(chapas.size(), 3u) << "A and two long B";
  const std::vector<AcGePoint3d> fs = furos(chapas);
  EXPECT_EQ(fs.size(), 8u);
  for (int i : {0, 1, 3, 4}) {
    EXPECT_EQ(furosEm(fs, 1000 + zIn, 2050 + i * 60), 1) << i;
    EXPECT_EQ(furosEm(fs, 1000 + L - zIn, 2050 + i * 60), 1) << i;
  }
  ASSERT_EQ(d.deClasse(L"KvISoldado").size(), 1u);
  EXPECT_EQ(d.deClasse(L"KvISoldado")[0].camada, L"PERFIL");

  const std::vector<Linha> eixos = d.naCamada(L"EIXO");
  EXPECT_EQ(eixos.size(), 4u + 2u);
  EXPECT_FALSE(temLinha(eixos, 1000 + zIn, 2170, 1000 + L - zIn, 2170)) << "middle row";
  EXPECT_TRUE(temLinha(eixos, 1000 + zIn, 2230, 1000 + L - zIn, 2230));
  EXPECT_TRUE(temLinha(eixos, 1000 + zIn, 2050, 1000 + zIn, 2000 + W - 50));

  std::vector<double> medidas;
  for (const Cota& c : d.cotas) medidas.push_back(c.medida);
  ASSERT_EQ(medidas.size(), 4u);
  EXPECT_NEAR(medidas[0], 60, 1e-6);
  EXPECT_NEAR(medidas[1], 120, 1e-6);
  EXPECT_NEAR(medidas[2], 60, 1e-6);
  EXPECT_NEAR(medidas[3], L - 2 * zIn, 1e-6);
  for (const std::wstring& c : d.camadasSemNome) EXPECT_EQ(c, L"0") << "no layer set";
}

// m = 1, n = 1: the left end has no hole, the right end one; only the overall dimension.
TEST_F(BaseColViews, PlanWithOneBoltInsideAtTheLeft) {
  VALORES& v = dadosBase = soldado();
  v.disposicao = 1, v.num_pernas = 1;
  const double r = 15, L = r + 300 + 48 + 50, W = 100;
  desenhaPlantaBase(AcGePoint3d(0, 0, 0), AcDbObjectId(), AcDbObjectId(), 1);
  const Desenho d = desenho();
  const std::vector<AcGePoint3d> fs = furos(d.deClasse(L"KvChapa"));
  ASSERT_EQ(fs.size(), 1u);
  EXPECT_TRUE(perto(fs[0], L - 50, 50));
  EXPECT_TRUE(temLinha(d.naCamada(L"EIXO"), r + 48 + 8, W / 2, L - 50, W / 2));
  ASSERT_EQ(d.cotas.size(), 1u);
  EXPECT_NEAR(d.cotas[0].medida, L - 50 - (r + 48 + 8), 1e-6);
}

// A round bar on a square plate: 4n holes, four diagonal plates C, axes both ways and the
// bolt square, the label from the middle of the right edge.
TEST_F(BaseColViews, PlanOfARoundBarOnASquarePlate) {
  dadosBase = redondo(6, 0);
  const double W = 2 * (48 + 50) + 200, Vl = (W - 200) / 2;
  desenhaPlantaBase(AcGePoint3d(0, 0, 0), AcDbObjectId(), AcDbObjectId(), 1);
  const Desenho d = desenho();
  const std::vector<Membro> chapas = d.deClasse(L"KvChapa");
  ASSERT_EQ(chapas.size(), 1u + 4u);
  const std::vector<AcGePoint3d> fs = furos(chapas);
  EXPECT_EQ(fs.size(), 12u);
  for (int j = 0; j < 3; ++j) {
    EXPECT_EQ(furosEm(fs, 50, Vl + j * 100), 1) << j;
    EXPECT_EQ(furosEm(fs, W - 50, Vl + j * 100), 1) << j;
    EXPECT_EQ(furosEm(fs, Vl + j * 100, 50), 1) << j;
    EXPECT_EQ(furosEm(fs, Vl + j * 100, W - 50), 1) << j;
  }
  int secoes = 0;
  for (const Membro& m : chapas) secoes += m.vista == KvObject::Secao;
  EXPECT_EQ(secoes, 4) << "the diagonal plates C";
  EXPECT_EQ(d.naCamada(L"EIXO").size(), 6u + 4u);
  EXPECT_EQ(d.deClasse(L"KvBarraRedonda").size(), 1u);
  EXPECT_EQ(d.cotas.size(), 4u);
  ASSERT_EQ(d.chamadas.size(), 1u);
  EXPECT_TRUE(perto(d.chamadas[0][0], W, W / 2));
}

// A split base plate of channels: end pieces with their own holes, plates B split at the same
// lines; in front "CH-A" at l1 - 20 and no bottom-edge lines when l1 >= g2.
TEST_F(BaseColViews, SplitPlateOfChannels) {
  VALORES& v = dadosBase = soldado();
  v.tipo_perfil = 1, v.base_h = 200, v.base_b = 75, v.base_tf = 3, v.base_d = 200;
  v.ch_base_continua = 0, v.ch_base_l1 = 180;
  const double L = 200 + 2 * 48 + 2 * 50;
  desenhaPlantaBase(AcGePoint3d(0, 0, 0), AcDbObjectId(), AcDbObjectId(), 1);
  Desenho d = desenho();
  EXPECT_EQ(d.deClasse(L"KvUDobrado").size(), 2u);
  const std::vector<Membro> chapas = d.deClasse(L"KvChapa");
  ASSERT_EQ(chapas.size(), 2u + 4u) << "two pieces of A, four of B";
  const std::vector<AcGePoint3d> fs = furos(chapas);
  EXPECT_EQ(fs.size(), 6u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(furosEm(fs, 50, 50 + i * 120), 1);
    EXPECT_EQ(furosEm(fs, L - 50, 50 + i * 120), 1);
  }

  desenhaVistaFrontal(AcGePoint3d(0, 1000, 0), AcDbObjectId(), AcDbObjectId(), 1, 0);
  d = desenho();
  // g2 = (L - D)/2 + b = 173 <= l1: no bottom-edge lines, only the stub.
  for (const Linha& l : d.naCamada(L"PERFIL")) EXPECT_NE(l.de.y, l.ate.y) << "a horizontal line";
  const auto chA = std::find_if(d.textos.begin(), d.textos.end(), [](const Texto& t) {
    return t.conteudo == L"CH-A" && t.local.y > 500;
  });
  ASSERT_NE(chA, d.textos.end());
  EXPECT_NEAR(chA->local.x, 180 - 20 + 8, 1e-6);
}

// q = 3 with m = 1: no long plates B; one central and two lateral stiffeners at the right end.
TEST_F(BaseColViews, SmallStiffenersOnlyWhereTheBoltsAreOutside) {
  VALORES& v = dadosBase = soldado();
  v.npeq = 3, v.disposicao = 1;
  desenhaPlantaBase(AcGePoint3d(0, 0, 0), AcDbObjectId(), AcDbObjectId(), 1);
  const std::vector<Membro> chapas = desenho().deClasse(L"KvChapa");
  ASSERT_EQ(chapas.size(), 1u + 3u);
  int secoes = 0;
  for (const Membro& m : chapas) secoes += m.vista == KvObject::Secao;
  EXPECT_EQ(secoes, 3);
}

// A tube with no plates B or C: the ring in plan; in front a stub 400 high with hidden inner
// walls, and only plate A among the plates.
TEST_F(BaseColViews, TubeWithoutStiffeners) {
  VALORES& v = dadosBase = redondo(7, 1);
  v.ch_c_altura = v.esp_chapa_c = 0;
  desenhaPlantaBase(AcGePoint3d(0, 0, 0), AcDbObjectId(), AcDbObjectId(), 1);
  desenhaVistaFrontal(AcGePoint3d(0, 1000, 0), AcDbObjectId(), AcDbObjectId(), 1, 0);
  const Desenho d = desenho();
  ASSERT_EQ(d.deClasse(L"KvTubo").size(), 1u);
  EXPECT_EQ(d.deClasse(L"KvChapa").size(), 2u) << "plate A in each view";
  const std::vector<Linha> ocultas = d.naCamada(L"L-HIDDEN");
  ASSERT_EQ(ocultas.size(), 2u);
  EXPECT_NEAR(ocultas[0].ate.y - ocultas[0].de.y, 400, 1e-6);
  EXPECT_EQ(d.naCamada(L"PERFIL").size(), 2u);
  int labels = 0;
  for (const Texto& t : d.textos) labels += t.conteudo != L"CH-A";
  EXPECT_EQ(labels, 0);
}

// Front of an I with m = 1, n = 5: row 2 has four holes (the web), row 1 five.
TEST_F(BaseColViews, FrontLeavesOutTheBoltUnderTheWeb) {
  for (int tipo : {2, 5}) {
    SCOPED_TRACE(tipo);
    VALORES& v = dadosBase = soldado();
    v.tipo_perfil = tipo, v.disposicao = 1, v.num_pernas = 5, v.esp_pernas = 60;
    desenhaVistaFrontal(AcGePoint3d(0, 0, 0), AcDbObjectId(), AcDbObjectId(), 1, 0);
    const Desenho d = desenho();
    const std::vector<Membro> chapas = d.deClasse(L"KvChapa");
    ASSERT_FALSE(chapas.empty());
    int total = 0;
    for (const Membro& m : chapas) total += m.numFuros;
    EXPECT_EQ(total, 9);
    for (const AcDbObjectId& id : modelSpace()) {
      AcDbEntity* e = nullptr;
      if (acdbOpenObject(e, id, AcDb::kForWrite) == Acad::eOk) {
        e->erase();
        e->close();
      }
    }
  }
}

// The labels: height 2σ, leader tip, elbow and end, text 8σ from the tip at the elbow's height
// plus h/3, attachment 7 going right and 9 going left.
TEST_F(BaseColViews, LabelsSitOnTheirLeaders) {
  VALORES& v = dadosBase = soldado();
  v.disposicao = 2;
  const double s = 2, e = 10, r = 15, EL = 48 + 50, L = r + 300 + EL;
  desenhaVistaFrontal(AcGePoint3d(0, 0, 0), AcDbObjectId(), AcDbObjectId(), s, 0);
  const Desenho d = desenho();
  ASSERT_EQ(d.textos.size(), 2u);
  ASSERT_EQ(d.chamadas.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    const Texto& t = d.textos[i];
    const std::vector<AcGePoint3d>& c = d.chamadas[i];
    SCOPED_TRACE(kvwin::toUtf8(t.conteudo));
    EXPECT_EQ(t.camada, L"REGUA80");
    EXPECT_DOUBLE_EQ(t.altura, 2 * s);
    EXPECT_GT(t.w, 0);
    ASSERT_EQ(c.size(), 3u);
    const int dx = t.conteudo == L"CH-A" ? 1 : -1;
    const int dy = t.conteudo == L"CH-A" ? -1 : 1;
    const AcGePoint3d tip = c[0];
    EXPECT_TRUE(perto(c[1], tip.x + dx * 7 * s, tip.y + dy * 7 * s));
    EXPECT_TRUE(perto(c[2], tip.x + dx * (8 * s + t.w), tip.y + dy * 7 * s));
    EXPECT_TRUE(perto(t.local, tip.x + dx * 8 * s, tip.y + dy * 7 * s + t.h / 3));
    EXPECT_EQ(t.fixacao, dx > 0 ? 7 : 9);
    EXPECT_EQ(t.estilo, db->textstyle()) << "no REGUA100: the current style";
  }
  EXPECT_TRUE(perto(d.chamadas[0][0], L / 3, -12.5));
  EXPECT_TRUE(perto(d.chamadas[1][0], (EL - e) * 2 / 3, 12.5 + e + (150 - e) * 2 / 3));
}

// Plates B that cannot reach a round column are not drawn, in either view.
TEST_F(BaseColViews, RoundPlatesBBeyondTheColumnAreLeftOut) {
  VALORES& v = dadosBase = redondo(7, 1);
  v.base_d = 80, v.esp_pernas = 120, v.ch_b_altura = 100, v.ch_b_esp = 10;
  desenhaPlantaBase(AcGePoint3d(0, 0, 0), AcDbObjectId(), AcDbObjectId(), 1);
  desenhaVistaFrontal(AcGePoint3d(0, 1000, 0), AcDbObjectId(), AcDbObjectId(), 1, 0);
  const Desenho d = desenho();
  EXPECT_EQ(d.deClasse(L"KvChapa").size(), 2u + 2u + 1u) << "A and C in plan, A and C in front";
  for (const Texto& t : d.textos) EXPECT_NE(t.conteudo, L"CH-B");
  // Two rows of bolts, one at each end of the plan's plate.
  const double L = 2 * (48 + 50) + 80, V = (100 + 2 * 120 - 2 * 120) / 2;
  const std::vector<AcGePoint3d> fs = furos(d.deClasse(L"KvChapa"));
  for (int j = 0; j < 3; ++j) {
    EXPECT_EQ(furosEm(fs, 50, V + j * 120), 1) << j;
    EXPECT_EQ(furosEm(fs, L - 50, V + j * 120), 1) << j;
  }
}

// At a picked column: an I seen at π/2 in view 1 gets the plates of the front view on the
// column's layer; at π/4 nothing; a round bar on a square plate whatever the angle.
TEST_F(BaseColViews, TheFrontViewAtThePickedColumn) {
  instalaVistas(baseColDrawers());
  baseColDrawers().planta = nullptr;
  struct Caso {
    const char* nome;
    VALORES v;
    double angulo;
    bool desenha;
  } casos[] = {{"I at pi/2", soldado(), kPi / 2, true},
               {"I at pi/4", soldado(), kPi / 4, false},
               {"bar at pi/4", redondo(6, 0), kPi / 4, true}};
  for (Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    c.v.pilar_sel = 1;
    dadosBase = c.v;
    script({});  // the origin prompt is cancelled
    EXPECT_NE(geraDetalhe(AcGePoint3d(500, 500, 0), c.angulo, 1), 0);
    const Desenho d = desenho();
    EXPECT_EQ(!d.membros.empty(), c.desenha);
    for (const Membro& m : d.membros) EXPECT_EQ(m.camada, L"CHU-PILAR");
    EXPECT_TRUE(d.linhas.empty() && d.textos.empty() && d.chamadas.empty());
    if (c.desenha && c.v.tipo_perfil == 2) {
      // Plate A's underside at the column's base point less t_A, from x - H/2 - Af - Af2.
      const Membro& a = d.membros.back();
      EXPECT_EQ(a.numFuros, 6);
      EXPECT_TRUE(perto(a.inicio, 500 - 150 - 98, 500 - 12.5));
    }
    for (const AcDbObjectId& id : modelSpace()) {
      AcDbEntity* e = nullptr;
      if (acdbOpenObject(e, id, AcDb::kForWrite) == Acad::eOk) {
        e->erase();
        e->close();
      }
    }
  }
}

// A generation with small stiffeners and the bolts inside at both ends drops the plates B
// from what it draws, not from the user's record.
TEST_F(BaseColViews, TheGenerationKeepsTheUsersPlatesB) {
  instalaVistas(baseColDrawers());
  // The side view draws plate A in section: only the views with plates B face-on are looked at.
  baseColDrawers().lateral = nullptr;
  VALORES& v = dadosBase = soldado();
  v.npeq = 1, v.disposicao = 3;
  script({L"0,0"});
  EXPECT_EQ(geraDetalhe(AcGePoint3d(0, 0, 0), 0, 1), 0);
  EXPECT_DOUBLE_EQ(dadosBase.ch_b_altura, 150);
  EXPECT_DOUBLE_EQ(dadosBase.ch_b_esp, 10);
  EXPECT_EQ(&dadosDesenho(), &dadosBase) << "the copy lives only during the run";
  for (const Membro& m : desenho().deClasse(L"KvChapa")) EXPECT_TRUE(m.vista != KvObject::Secao);
}

// The recorded entity lists of both views over the arrangements above: each case draws the plan,
// then the front view, and compares what each added with its recorded copy.
TEST_F(BaseColViews, TheViewsMatchTheirRecordedLists) {
  struct Caso {
    const char* nome;
    VALORES v;
  };
  std::vector<Caso> casos;
  auto soldadoCom = [](int tipo, int m, int n, double s) {
    VALORES v = soldado();
    v.tipo_perfil = tipo, v.disposicao = m, v.num_pernas = n, v.esp_pernas = s;
    return v;
  };
  casos.push_back({"i_m3_n5", soldadoCom(2, 3, 5, 60)});
  casos.push_back({"i_m1_n1", soldadoCom(2, 1, 1, 120)});
  casos.push_back({"barra_m0", redondo(6, 0)});
  VALORES u = soldado();
  u.tipo_perfil = 1, u.base_h = 200, u.base_b = 75, u.base_tf = 3, u.base_d = 200;
  u.ch_base_continua = 0, u.ch_base_l1 = 180;
  casos.push_back({"u_cont0", u});
  VALORES q = soldadoCom(2, 1, 3, 120);
  q.npeq = 3;
  casos.push_back({"i_q3_m1", q});
  casos.push_back({"tubo_m1", redondo(7, 1)});
  casos.push_back({"i_m1_n5", soldadoCom(2, 1, 5, 60)});
  casos.push_back({"il_m1_n5", soldadoCom(5, 1, 5, 60)});
  VALORES semBC = soldado();
  semBC.ch_b_altura = semBC.ch_b_esp = 0;
  casos.push_back({"i_sem_b_c", semBC});

  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    for (int vista = 0; vista < 2; ++vista) {
      dadosBase = c.v;
      const std::vector<AcDbObjectId> antes = modelSpace();
      if (vista == 0)
        desenhaPlantaBase(AcGePoint3d(0, 0, 0), AcDbObjectId(), AcDbObjectId(), 1);
      else
        desenhaVistaFrontal(AcGePoint3d(0, 0, 0), AcDbObjectId(), AcDbObjectId(), 1, 0);
      std::vector<AcDbObjectId> novos = modelSpace();
      novos.erase(novos.begin(), novos.begin() + static_cast<std::ptrdiff_t>(antes.size()));
      confereGravado(std::string(c.nome) + (vista == 0 ? "_planta" : "_frontal"),
                     listaEntidades(novos));
    }
  }
}

// The side view's plates by case: plate A and the plates B in section, the plates C face-on; the
// stub's lines by kind; the label of plate C only when there are plates C.
TEST_F(BaseColViews, TheSideViewByCase) {
  const double W = 340;
  auto comC = [](VALORES v) {
    v.ch_c_altura = 120, v.esp_chapa_c = 8;
    return v;
  };
  VALORES q1 = comC(soldado()), q3m2 = comC(soldado()), il = comC(soldado());
  q1.npeq = 1;
  q3m2.npeq = 3, q3m2.disposicao = 2;
  il.tipo_perfil = 5;
  // Each case is also compared with its recorded list, tests/golden/<name>.txt.
  struct Caso {
    const char* nome;
    VALORES v;
    std::vector<double> secoes;  // x of the plates in section, plate A first
    int faces, perfil, ocultas, eixos, textos;
  } casos[] = {
      {"lateral_i_sem_c", soldado(), {0, 90, W - 90}, 0, 2, 2, 1, 0},
      {"lateral_i_q1", q1, {0, W / 2}, 2, 2, 2, 1, 1},
      {"lateral_i_q3_m2", q3m2, {0}, 2, 2, 2, 1, 1},
      {"lateral_barra_m1", redondo(6, 1), {0}, 2, 2, 0, 0, 1},
      {"lateral_il_c", il, {0, 90, W - 90}, 2, 2, 2, 1, 1},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    dadosBase = c.v;
    desenhaVistaLateral(AcGePoint3d(1000, 0, 0), AcDbObjectId(), AcDbObjectId(), 1, 0);
    confereGravado(c.nome, listaEntidades(modelSpace()));
    const Desenho d = desenho();
    std::vector<double> secoes;
    int faces = 0;
    for (const Membro& m : d.deClasse(L"KvChapa")) {
      EXPECT_EQ(m.camada, L"FAB-CHAPA");
      if (m.vista == KvObject::Secao) secoes.push_back(m.inicio.x - 1000);
      faces += m.vista == KvObject::Esquerda;
    }
    std::sort(secoes.begin(), secoes.end());
    ASSERT_EQ(secoes.size(), c.secoes.size());
    for (size_t i = 0; i < secoes.size(); ++i) EXPECT_NEAR(secoes[i], c.secoes[i], 1e-6) << i;
    EXPECT_EQ(faces, c.faces);
    EXPECT_EQ(d.naCamada(L"PERFIL").size(), static_cast<size_t>(c.perfil));
    EXPECT_EQ(d.naCamada(L"L-HIDDEN").size(), static_cast<size_t>(c.ocultas));
    EXPECT_EQ(d.naCamada(L"EIXO").size(), static_cast<size_t>(c.eixos));
    ASSERT_EQ(d.textos.size(), static_cast<size_t>(c.textos));
    EXPECT_EQ(d.chamadas.size(), static_cast<size_t>(c.textos));
    if (c.textos == 1) {
      EXPECT_EQ(d.textos[0].conteudo, L"CH-C");
    }
    for (const AcDbObjectId& id : modelSpace()) {
      AcDbEntity* e = nullptr;
      if (acdbOpenObject(e, id, AcDb::kForWrite) == Acad::eOk) {
        e->erase();
        e->close();
      }
    }
  }
}

// The stub of an I: hidden web faces (b - tw)/2 inside its faces, the centre line at W/2; the
// plates C with their chamfer and clip; the label's tip on plate C2, (u_C - e)/3 from the edge.
TEST_F(BaseColViews, TheSideViewOfAnI) {
  VALORES& v = dadosBase = soldado();
  v.ch_c_altura = 120, v.esp_chapa_c = 8;
  const double W = 340, xs = (W - 150) / 2, iw = (150 - 6.3) / 2, e = 10, r = 15;
  desenhaVistaLateral(AcGePoint3d(0, 0, 0), AcDbObjectId(), AcDbObjectId(), 2, 0);
  const Desenho d = desenho();
  const double hCol = 3 * 150, Y = 12.5;
  const std::vector<Linha> ocultas = d.naCamada(L"L-HIDDEN");
  EXPECT_TRUE(temLinha(ocultas, xs + iw, Y, xs + iw, Y + hCol));
  EXPECT_TRUE(temLinha(ocultas, xs + 150 - iw, Y, xs + 150 - iw, Y + hCol));
  EXPECT_TRUE(temLinha(d.naCamada(L"EIXO"), W / 2, Y, W / 2, Y + hCol));
  ASSERT_EQ(d.chamadas.size(), 1u);
  const double uC = (W - 150 - 10) / 2 - 5, vC = (uC - e) / 3;
  EXPECT_TRUE(perto(d.chamadas[0][0], W - vC, e + (120 - e) / 3 + 12.5));
  // C1 at the left edge and C2 at the right, (W - SW)/2 - tB long, cut at both corners.
  const double lC = (W - 150) / 2 - 10;
  std::vector<Membro> faces;
  for (const Membro& m : d.deClasse(L"KvChapa"))
    if (m.vista == KvObject::Esquerda) faces.push_back(m);
  ASSERT_EQ(faces.size(), 2u);
  EXPECT_TRUE(perto(faces[0].inicio, 0, Y));
  EXPECT_TRUE(perto(faces[1].inicio, W - lC, Y));
  const std::vector<std::string> lista = listaEntidades(modelSpace());
  int cortadas = 0;
  for (const std::string& l : lista) {
    const std::string topo = "(" + num(lC - e) + "," + num(Y + 120) + ",0.000000)";
    const std::string clip = "(" + num(lC - r) + "," + num(Y) + ",0.000000)";
    if (l.find("edge") != std::string::npos && l.find(topo) != std::string::npos) ++cortadas;
    if (l.find("edge") != std::string::npos && l.find(clip) != std::string::npos) ++cortadas;
  }
  EXPECT_GE(cortadas, 2) << "the chamfer's and the clip's corners on C1";
}

// At a picked I seen at angle 0 in view 1: the plates of the side view on the column's layer,
// plate A centred on the column with its top face at the column's base point.
TEST_F(BaseColViews, TheSideViewAtThePickedColumn) {
  instalaVistas(baseColDrawers());
  VALORES& v = dadosBase = soldado();
  v.pilar_sel = 1;
  script({});
  EXPECT_NE(geraDetalhe(AcGePoint3d(500, 500, 0), 0, 1), 0);
  const Desenho d = desenho();
  ASSERT_EQ(d.membros.size(), 3u) << "A and the two plates B";
  for (const Membro& m : d.membros) {
    EXPECT_EQ(m.camada, L"CHU-PILAR");
    EXPECT_EQ(m.vista, KvObject::Secao);
  }
  EXPECT_TRUE(d.linhas.empty() && d.textos.empty() && d.chamadas.empty());
  const auto a = std::find_if(d.membros.begin(), d.membros.end(),
                              [](const Membro& m) { return m.numFuros > 0; });
  ASSERT_NE(a, d.membros.end());
  EXPECT_TRUE(perto(a->inicio, 500 - 340 / 2.0, 500 - 12.5));
}

// A round column has no small stiffeners: the side view clears them in the record it draws
// from, which in a generation is the run's copy.
TEST_F(BaseColViews, TheSideViewClearsTheStiffenersOfTheCopy) {
  VALORES v = redondo(7, 1);
  v.npeq = 2;
  dadosBase = v;
  desenhaVistaLateral(AcGePoint3d(0, 0, 0), AcDbObjectId(), AcDbObjectId(), 1, 0);
  EXPECT_EQ(dadosBase.npeq, 0) << "outside a generation the record itself";
  instalaVistas(baseColDrawers());
  dadosBase = v;
  script({L"0,0"});
  EXPECT_EQ(geraDetalhe(AcGePoint3d(0, 0, 0), 0, 1), 0);
  EXPECT_EQ(dadosBase.npeq, 2) << "the user's choice stays";
}

// The recorded entity lists of the side view.
TEST_F(BaseColViews, TheSideViewMatchesItsRecordedLists) {
  std::vector<std::pair<const char*, VALORES>> casos;
  VALORES i = soldado();
  i.ch_c_altura = 120, i.esp_chapa_c = 8;
  casos.push_back({"lateral_i_c", i});
  VALORES q = i;
  q.npeq = 3, q.disposicao = 1;
  casos.push_back({"lateral_i_q3_m1", q});
  VALORES u = soldado();
  u.tipo_perfil = 1, u.base_h = 200, u.base_b = 75, u.base_tf = 3, u.base_d = 200;
  u.ch_base_continua = 0, u.ch_base_l1 = 180;
  casos.push_back({"lateral_u_cont0", u});
  VALORES t = redondo(7, 1);
  t.ch_b_altura = 100, t.ch_b_esp = 10;
  casos.push_back({"lateral_tubo_m1", t});
  VALORES cl = soldado();
  cl.tipo_perfil = 4, cl.base_h = 75, cl.base_b = 160, cl.base_tf = 6.3, cl.base_d = 300;
  cl.disposicao = 2;
  casos.push_back({"lateral_cl_m2", cl});
  for (const auto& [nome, valores] : casos) {
    SCOPED_TRACE(nome);
    dadosBase = valores;
    const std::vector<AcDbObjectId> antes = modelSpace();
    desenhaVistaLateral(AcGePoint3d(0, 0, 0), AcDbObjectId(), AcDbObjectId(), 1, 0);
    std::vector<AcDbObjectId> novos = modelSpace();
    novos.erase(novos.begin(), novos.begin() + static_cast<std::ptrdiff_t>(antes.size()));
    confereGravado(nome, listaEntidades(novos));
  }
}

}  // namespace basecolviewstest
