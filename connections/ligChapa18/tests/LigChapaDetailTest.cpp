// The single-plate connection's detail: the dimension tables, then on a real insertion the
// title, the axis, the dimensions with their style and scale, the fabrication plate's holes on
// either side, the trimmed elevation copy and a model left as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "KV__MaterialList18/KvMarca.h"
#include "KvObjects18/members/KvChapa.h"
#include "KvObjects18/members/KvISoldado.h"
#include "KvObjects18/types/KvFuro.h"
#include "LigChapa.h"
#include "LigChapaFixture.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDimension.h"
#include "db/AcDbLine.h"
#include "db/AcDbMText.h"
#include "db/AcDbObject.h"
#include "db/AcDbSymbolTable.h"

namespace chapadetailtest {

// Checks the detail drawing at two levels. The first test compares the dimension tables with
// numbers worked out by hand and needs no drawing; the others run the command with scripted
// answers and read the result back from model space. The fixture's connect builds a column and a
// beam and plays the dialog, while its helpers collect dimensions, title and member states. Where
// one test makes several connections they stand 20000 apart, so each can be told from the others
// by its x.
constexpr double kPi = 3.14159265358979323846;

// Only the height and the flange width are set, the two beam sizes the expected plate numbers come
// from.
MemberSectionData beamRecord() {
  MemberSectionData b;
  b.altura = 300;
  b.mesa = 200;
  return b;
}

// The flags keep their initial values, which mean centred and automatic gauge; ab therefore has no
// effect until a test sets centrada to 0.
ChapaParameters fourBolts() {
  ChapaParameters p;
  p.rows = 2;
  p.af1 = 100;
  p.t = 8;
  p.ab = 40;
  return p;
}

KvConnDimRow row(double rotation, AcGePoint3d a, AcGePoint3d b, AcGePoint3d line) {
  return {rotation, a, b, line};
}

TEST(ChapaDetailTables, FourBoltsOnA200FlangeGiveTheTablesOfBothDrawings) {
  // The beam of 300 by 200 with projections of 15 gives H = 300 + 30 and W = 200 + 30. The gauge
  // leaves g = 115 - 50 = 65, and one pitch of 100 leaves y0 = (330 - 100) / 2 = 115.
  const ChapaDetailPlate d = ChapaDetailPlateOf(fourBolts(), beamRecord(), 15, 15);
  EXPECT_DOUBLE_EQ(d.H, 330);
  EXPECT_DOUBLE_EQ(d.W, 230);
  EXPECT_DOUBLE_EQ(d.g, 65);
  EXPECT_DOUBLE_EQ(d.y0, 115);
  // With this scale the inner dimension lines stand 70 outside the plate, 7 s, and the overall
  // ones 120, 12 s.
  const double s = 10;
  const AcGePoint3d O(3000, 0, 0);
  auto at = [&](double x, double y) { return AcGePoint3d(O.x + x, O.y + y, 0); };
  const double V = kDimVertical, Hz = kDimHorizontal;
  // One pitch, the two edges to the rows, the height; the chain across and the width.
  const KvConnDimRows fab = {
      row(V, at(65, 115), at(65, 215), at(-70, 115)),
      row(V, at(0, 0), at(65, 115), at(-70, 0)),
      row(V, at(65, 215), at(0, 330), at(-70, 215)),
      row(V, at(0, 0), at(0, 330), at(-120, 0)),
      row(Hz, at(0, 0), at(65, 115), at(0, -70)),
      row(Hz, at(65, 115), at(165, 115), at(65, -70)),
      row(Hz, at(165, 115), at(230, 0), at(165, -70)),
      row(Hz, at(0, 0), at(230, 0), at(0, -120)),
  };
  EXPECT_EQ(ChapaFabricationDims(O, d, s), fab);
  // The end view: one pitch, two edges and the two half gauges of 50 about the centre.
  const AcGePoint3d P0(0, 0, 0);
  const KvConnDimRows end = ChapaEndViewDims(P0, d, s);
  // An assertion and not an expectation, because the lines below index into the result.
  ASSERT_EQ(end.size(), 5u);
  EXPECT_EQ(end[0],
            row(V, AcGePoint3d(65, 115, 0), AcGePoint3d(65, 215, 0), AcGePoint3d(-70, 115, 0)));
  // The gauge is split at the plate's centre, 230 / 2 = 115, into 65 to 115 and 115 to 165.
  EXPECT_EQ(end[3],
            row(Hz, AcGePoint3d(65, 115, 0), AcGePoint3d(115, 0, 0), AcGePoint3d(65, -70, 0)));
  EXPECT_EQ(end[4],
            row(Hz, AcGePoint3d(115, 0, 0), AcGePoint3d(165, 115, 0), AcGePoint3d(115, -70, 0)));
  EXPECT_DOUBLE_EQ(end[3].second.x - end[3].first.x, 50);
  EXPECT_DOUBLE_EQ(end[4].second.x - end[4].first.x, 50);
  // Six bolts: two pitches in each drawing.
  ChapaParameters six = fourBolts();
  // A third row adds one pitch to each table: 8 becomes 9 and 5 becomes 6.
  six.rows = 3;
  const ChapaDetailPlate d6 = ChapaDetailPlateOf(six, beamRecord(), 15, 15);
  EXPECT_EQ(ChapaFabricationDims(O, d6, s).size(), 9u);
  EXPECT_EQ(ChapaEndViewDims(P0, d6, s).size(), 6u);
  // Not centred: the last row Ab below the upper edge.
  six.centrada = 0;
  // Three rows span 200, so the first lies at 330 - 40 - 200 = 90 and the last at 290.
  const ChapaDetailPlate n = ChapaDetailPlateOf(six, beamRecord(), 15, 15);
  EXPECT_DOUBLE_EQ(n.y0 + 2 * n.af1, n.H - 40);
}

class ChapaDetail : public chapatest::ChapaTest {
 protected:
  // Stands along Y with its start at the given x. The flange of 300 differs from the beam's 200,
  // which lets a later test pick out the column copies.
  AcDbObjectId column(double x, double length = 3000) {
    AcGePoint3d base(x, 0, 0);
    return append(
        new KvISoldado(base, KvObject::Esquerda, 300, 300, 300, 8, 12.5, length, 0, kPi / 2, 0));
  }
  // Lies along X and is 2000 long; its height and flange are those of beamRecord, so the expected
  // tables fit the real insertion.
  AcDbObjectId beam(AcGePoint3d start) {
    return append(
        new KvISoldado(start, KvObject::Esquerda, 300, 200, 200, 6.3, 9.5, 2000, 0, 0, 0));
  }
  // The connection on the column at x, the beam at the level, right or left of it; the detail
  // at P0 when given.
  std::wstring connect(double x, double level, bool right, const wchar_t* P0,
                       AcDbObjectId* c = nullptr, AcDbObjectId* b = nullptr, double length = 3000) {
    const AcDbObjectId cc = column(x, length);
    // Either way the beam's near end is 400 from the column's axis: on the left it starts at x -
    // 2400 and ends at x - 400.
    const AcDbObjectId bb = beam(AcGePoint3d(right ? x + 400 : x - 2400, level, 0));
    if (c) *c = cc;
    if (b) *b = bb;
    // The point lies on the column's face, half its height of 300 from the axis.
    const std::wstring at =
        std::to_wstring(right ? x + 150 : x - 150) + L"," + std::to_wstring(level);
    // The order follows the prompts of the insertion: column, beam, point on the column, then the
    // question about the detail and, after a yes, its point.
    std::vector<std::wstring> answers = {pick(cc), pick(bb), at};
    if (P0 != nullptr) {
      answers.push_back(L"{dialog press sim}");
      answers.push_back(P0);
    } else {
      answers.push_back(L"{dialog press nao}");
    }
    // The tiles must be set before the insert button is pressed, so these lines come ahead of the
    // answers. Ab is set in every case but counts only when the settings are not centred.
    std::vector<std::wstring> all = {L"{dialog set t_num 4}",   L"{dialog set t_diam 16}",
                                     L"{dialog set t_af1 100}", L"{dialog set t_t 8}",
                                     L"{dialog set t_ab 40}",   L"{dialog press b_inserir}"};
    all.insert(all.end(), answers.begin(), answers.end());
    return run(L"KVAPOIOCHAPA", all);
  }
  // Opens every entity of the class for reading and closes it after the call, so f must neither
  // close the pointer nor keep it. A failed open ends the loop as a fatal failure of the test.
  template <typename T, typename F>
  void each(F f) {
    for (const AcDbObjectId& id : modelSpace(T::desc())) {
      AcDbEntity* e = nullptr;
      ASSERT_EQ(acdbOpenAcDbEntity(e, id, AcDb::kForRead), Acad::eOk);
      f(id, T::cast(e));
      e->close();
    }
  }
  std::vector<AcDbRotatedDimension*> dims;
  // Keeps the order in which model space returns the dimensions, because the tests compare whole
  // tables row by row. The style returned is that of the last dimension read.
  KvConnDimRows drawnDims(AcDbObjectId* style = nullptr) {
    KvConnDimRows out;
    each<AcDbRotatedDimension>([&](const AcDbObjectId&, AcDbRotatedDimension* d) {
      out.push_back({d->rotation(), d->xLine1Point(), d->xLine2Point(), d->dimLinePoint()});
      if (style) *style = d->dimensionStyle();
    });
    return out;
  }
  // Gives the origin when no title is found, which then fails the comparison in the test.
  AcGePoint3d titleAt() {
    AcGePoint3d at;
    each<AcDbMText>([&](const AcDbObjectId&, AcDbMText* t) {
      ACHAR* text = t->contents();
      if (std::wstring(text) == L"DETALHE CHAPA") at = t->location();
      // contents() hands out a new string that the caller has to delete.
      delete[] text;
    });
    return at;
  }
  void addStyle(const wchar_t* name, double dimscale) {
    AcDbDimStyleTable* table = nullptr;
    ASSERT_EQ(db->getDimStyleTable(table, AcDb::kForWrite), Acad::eOk);
    AcDbSymbolTableRecord* found = nullptr;
    // A name that is already in the table gets the new scale in place, since a second record
    // cannot carry the same name.
    if (table->getAt(name, found, AcDb::kForWrite) == Acad::eOk) {  // ISO-25 is there
      AcDbDimStyleTableRecord::cast(found)->setDimscale(dimscale);
      found->close();
    } else {
      auto* rec = new AcDbDimStyleTableRecord;
      rec->setName(name);
      rec->setDimscale(dimscale);
      EXPECT_EQ(table->add(rec), Acad::eOk);
      // Once added, the record belongs to the table and is closed, not deleted.
      rec->close();
    }
    table->close();
  }
  // What the detail could change in a member.
  struct State {
    int cuts = 0, holes = 0, links = 0;
    AcGePoint3d s, e;
    double length = 0;
  };
  // The x values are shifted back by dx, so members of two connections at different places can be
  // compared directly. An object that cannot be opened gives the empty state.
  State state(const AcDbObjectId& id, double dx) {
    State st;
    KvObject* m = nullptr;
    if (acdbOpenObject(m, id, AcDb::kForRead) != Acad::eOk) return st;
    st.cuts = m->numCortes();
    KvFuro f;
    m->Furos(f, 0);
    st.holes = f.Qtd();
    AcArray<AcDbObjectId> ids;
    m->RelativeObj(ids);
    st.links = ids.length();
    // A plate in section has no bar axis in the drawing: its start point stands for it.
    if (m->Vista(0) == KvObject::Secao) {
      m->StartPoint(st.s);
      st.e = st.s;
    } else {
      m->GetPointsOfEixoBarra(st.s, st.e);
    }
    st.s.x -= dx;
    st.e.x -= dx;
    m->Comprimento(st.length);
    m->close();
    return st;
  }
  static void expectSame(const State& a, const State& b) {
    EXPECT_EQ(a.cuts, b.cuts);
    EXPECT_EQ(a.holes, b.holes);
    EXPECT_EQ(a.links, b.links);
    EXPECT_TRUE(a.s.isEqualTo(b.s)) << a.s.x << "," << a.s.y << " vs " << b.s.x << "," << b.s.y;
    EXPECT_TRUE(a.e.isEqualTo(b.e));
    EXPECT_DOUBLE_EQ(a.length, b.length);
  }
};

TEST_F(ChapaDetail, FourBoltsCentredDrawTitleAxisAndBothTablesAtTheDrawingsScale) {
  // Without a settings file the current style is in use, so the scale is expected from the drawing
  // itself.
  db->setDimscale(10);
  const std::wstring said = connect(0, 1500, true, L"-9000,0");
  EXPECT_TRUE(has(said, L"Indique o ponto de inserção do detalhamento:-9000,0"))
      << kvwin::toUtf8(said);
  // O = P0 + (3000, 0); H 330, W 230, s 10.
  const AcGePoint3d title = titleAt();
  // The title is centred on the plate, 230 / 2 = 115 from its left edge, and stands 16 s above its
  // top: 330 + 160 = 490.
  EXPECT_NEAR(title.x, -6000 + 115, 1e-9);
  EXPECT_NEAR(title.y, 330 + 160, 1e-9);
  const ChapaDetailPlate d = ChapaDetailPlateOf(ChapaParams(), beamRecord(), 15, 15);
  KvConnDimRows expected = ChapaFabricationDims(AcGePoint3d(-6000, 0, 0), d, 10);
  const KvConnDimRows end = ChapaEndViewDims(AcGePoint3d(-9000, 0, 0), d, 10);
  // The fabrication plate's dimensions are drawn before those of the end view, and the comparison
  // depends on that order.
  expected.insert(expected.end(), end.begin(), end.end());
  AcDbObjectId style;
  EXPECT_EQ(drawnDims(&style), expected);
  EXPECT_EQ(style, db->dimstyle()) << "the drawing's own style, taken as they were made";
  // The bolt-line axis from the right line's first hole to 9 s above the plate.
  int axes = 0;
  each<AcDbLine>([&](const AcDbObjectId&, AcDbLine* l) {
    // The right bolt line is at W - g = 230 - 65 = 165 and its first hole at 115, which singles
    // the axis out from the other lines of the detail.
    if (!l->startPoint().isEqualTo(AcGePoint3d(-6000 + 165, 115, 0))) return;
    ++axes;
    EXPECT_TRUE(l->endPoint().isEqualTo(AcGePoint3d(-6000 + 165, 330 + 90, 0)));
  });
  EXPECT_EQ(axes, 1);
}

TEST_F(ChapaDetail, TheNamedStyleOrItsFallbackSetsTheScale) {
  // Two different scales show which style was used: 2 can only come from the named one and 5 from
  // the fallback.
  addStyle(L"ISO-25", 5);
  addStyle(L"Detalhe", 2);
  struct Case {
    const char* style;
    double s;
    bool named;
  } cases[] = {{"Detalhe", 2, true}, {"Falta", 5, false}};
  double x = 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.style);
    // Empties model space first, since the title and the dimensions are gathered from all of it
    // and the previous case would be mixed in.
    for (const AcDbObjectId& id : modelSpace()) {
      AcDbEntity* e = nullptr;
      if (acdbOpenAcDbEntity(e, id, AcDb::kForWrite) == Acad::eOk) {
        e->erase();
        e->close();
      }
    }
    // The lines are centred, Af, automatic, Ab1, Ab2, clearance, current style off and the style's
    // name; Ab and Af2 have no lines because their flags are on.
    write(folder / "ligchapa.cfg",
          std::string("1\r\n2\r\n1\r\n15\r\n15\r\n2\r\n0\r\n") + k.style + "\r\n");
    x += 20000;
    connect(x, 1500, true, (std::to_wstring(x - 9000) + L",0").c_str());
    // The title is at 330 + 32 = 362 for the named style and at 330 + 80 = 410 for the fallback.
    EXPECT_NEAR(titleAt().y, 330 + 16 * k.s, 1e-9);
    AcDbObjectId style;
    const KvConnDimRows rows = drawnDims(&style);
    // Four bolts give 8 dimensions on the fabrication plate and 5 in the end view.
    ASSERT_EQ(rows.size(), 13u);
    EXPECT_EQ(style == db->dimstyle(), !k.named)
        << "the current style when the named one is missing";
    // Row 3 is the plate's overall height, whose line stands 12 s to the left of the edge.
    EXPECT_NEAR(rows[3].line.x, x - 6000 - 12 * k.s, 1e-9);
  }
}

TEST_F(ChapaDetail, WithoutAnyStyleRecordTheDetailAndTheListStillCome) {
  AcDbDimStyleTable* table = nullptr;
  ASSERT_EQ(db->getDimStyleTable(table, AcDb::kForRead), Acad::eOk);
  AcDbObjectId iso;
  ASSERT_EQ(table->getAt(L"ISO-25", iso), Acad::eOk);
  table->close();
  AcDbObject* rec = nullptr;
  ASSERT_EQ(acdbOpenObject(rec, iso, AcDb::kForWrite), Acad::eOk);
  // Takes away the record the fallback relies on, so that only the drawing's own scale is left.
  rec->erase();
  rec->close();
  db->setDimscale(4);
  // Built by hand instead of through connect, because the list needs its own answers at both ends
  // of the script.
  const AcDbObjectId c = column(0);
  const AcDbObjectId b = beam(AcGePoint3d(400, 1500, 0));
  // The list is ticked before the insertion starts, but its point is asked for only after the
  // detail's, so 2000,4000 comes last.
  const std::wstring said =
      run(L"KVAPOIOCHAPA",
          {L"{dialog set gerar_listamat 1}", L"{dialog ok}", L"{dialog press b_inserir}", pick(c),
           pick(b), L"150,1500", L"{dialog press sim}", L"-9000,0", L"2000,4000"});
  EXPECT_TRUE(has(said, L"Indique o ponto de inserção da Lista de Materiais:2000,4000"))
      << kvwin::toUtf8(said);
  EXPECT_EQ(modelSpace(KvMarca::desc()).size(), 1u);
  EXPECT_EQ(drawnDims().size(), 13u) << "the dialog file's 4 bolts";
  EXPECT_NEAR(titleAt().y, 330 + 16 * 4, 1e-9) << "the drawing's DIMSCALE";
}

TEST_F(ChapaDetail, NotCentredTheFabricationPlateHasItsLastRowAbBelowTheTopOnEitherSide) {
  // The first flag is 0, so the second line is Ab and Af follows it; the automatic gauge is on and
  // the current style is used.
  write(folder / "ligchapa.cfg", "0\r\n2\r\n2\r\n1\r\n15\r\n15\r\n2\r\n1\r\n");
  double x = 0;
  // Both sides are tried because LayoutChapa counts the rows from opposite edges for the two
  // values of K.
  for (bool right : {true, false}) {
    SCOPED_TRACE(right);
    x += 20000;
    connect(x, 1500, right, (std::to_wstring(x - 9000) + L",0").c_str());
    std::vector<double> levels;
    each<KvChapa>([&](const AcDbObjectId&, KvChapa* p) {
      // The plate in the connection itself is drawn in section; this keeps only plates seen
      // face-on.
      if (p->Vista(0) != KvObject::Esquerda) return;
      KvFuro f;
      p->Furos(f, 0);
      for (int i = 0; i < f.Qtd(); ++i) {
        // Seen face-on, each hole is a circle at its centre.
        AcGePoint3d a;
        double dd = 0, ss = 0, aa = 0;
        // The fabrication plate starts 3000 to the right of the detail's point, at x - 6000. The
        // window of 1000 leaves out the plate of the previous pass, which is still in the drawing.
        if (p->wcsCoordFuro(i, a, dd, ss, aa, 0) == Acad::eOk && std::fabs(a.x - (x - 6000)) < 1000)
          levels.push_back(a.y);
      }
    });
    ASSERT_EQ(levels.size(), 4u);
    // The last row lies 40 below the top, at 290, and the first one pitch of 100 lower, at 190.
    EXPECT_NEAR(*std::max_element(levels.begin(), levels.end()), 330 - 40, 1e-9);
    EXPECT_NEAR(*std::min_element(levels.begin(), levels.end()), 330 - 140, 1e-9);
  }
}

TEST_F(ChapaDetail, TheModelIsLeftAsItWasAndTheCopiesCarryNoLinks) {
  AcDbObjectId c1, b1, c2, b2;
  // The first connection is made without a detail and serves as the measure: after the same
  // insertion with a detail, the members must have the same cuts, holes, links, axis and length.
  connect(0, 1500, true, nullptr, &c1, &b1);
  const AcDbObjectId p1 = modelSpace(KvChapa::desc()).back();
  connect(20000, 1500, true, L"11000,0", &c2, &b2);
  AcDbObjectId p2;
  each<KvChapa>([&](const AcDbObjectId& id, KvChapa* p) {
    // The first after p1; the elevation's copy comes later.
    if (p->Vista(0) == KvObject::Secao && id != p1 && p2.isNull()) p2 = id;
  });
  // Subtracting 20000 brings the second connection onto the place of the first.
  expectSame(state(c2, 20000), state(c1, 0));
  expectSame(state(b2, 20000), state(b1, 0));
  expectSame(state(p2, 20000), state(p1, 0));
  int copies = 0;
  each<KvObject>([&](const AcDbObjectId& id, KvObject* m) {
    // What remains after the six real members are left out belongs to the detail, and none of it
    // may be linked to another object.
    if (id == c1 || id == b1 || id == p1 || id == c2 || id == b2 || id == p2) return;
    ++copies;
    AcArray<AcDbObjectId> links;
    m->RelativeObj(links);
    EXPECT_EQ(links.length(), 0);
  });
  EXPECT_GE(copies, 9) << "fabrication plate, end view (3), plan (3), elevation (3)";
}

TEST_F(ChapaDetail, AShortColumnCopyIsNotCutOnThatSide) {
  struct Case {
    double length, level;
    // The level leaves 1500 on both sides, then 300 above and 500 below, then 300 on both. A side
    // of 300 is left whole and one of 500 is cut, hence 2, 1 and 0 cuts.
    int cuts;  // of the elevation's column copy
  } cases[] = {{3000, 1500, 2}, {800, 500, 1}, {600, 300, 0}};
  double x = 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.length);
    x += 20000;
    AcDbObjectId c;
    connect(x, k.level, true, (std::to_wstring(x - 9000) + L",0").c_str(), &c, nullptr, k.length);
    int found = 0;
    each<KvISoldado>([&](const AcDbObjectId& id, KvISoldado* m) {
      double mesa = 0;
      m->mesa1(mesa);
      // Leaves out the real column, the beams with their flange of 200 and the view objects.
      if (id == c || mesa != 300 || m->ObjectType() == KvObject::ObjetoVista) return;
      if (m->Vista(0) != KvObject::Esquerda) return;
      AcGePoint3d s, e;
      m->GetPointsOfEixoBarra(s, e);
      // Keeps to the surroundings of the detail's point at x - 9000; columns of the earlier cases
      // are at least 20000 away from their counterparts here.
      if (std::fabs(s.x - (x - 9000)) > 5000) return;
      ++found;
      EXPECT_EQ(m->numCortes(), k.cuts);
    });
    // Exactly one column copy must pass the filters, otherwise the check on its cuts might not
    // have run at all.
    EXPECT_EQ(found, 1);
  }
}

}  // namespace chapadetailtest
