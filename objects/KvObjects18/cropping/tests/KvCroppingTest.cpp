// Cropping: a column behind a beam, kept current as the beam moves, goes, comes back or is
// undone, and after the drawing is saved and read again.
#include "LinksTestSupport.h"
#include <string>
#include <vector>

#include "win/Paths.h"

// Checks cropping on bars 100 wide, mostly a column along Y crossed by a beam along X. The fixture
// builds and appends the bars, and the tests change them through the member's own calls, the
// database or host commands. Results are read back as the middles of the covered outline edges:
// the column has two long edges, at x = -50 and x = 50, so each crossing beam gives two points
// whose y tells where the beam is. A second check looks for the column among the beam's persistent
// reactors.
ACRX_DXF_DEFINE_MEMBERS(KvTestRect, KvObject, 29, 9, 3071, KV_TEST_RECT, KvCroppingTests)

namespace {

// Counts the write closes that changed the member.
struct CloseCounter : AcDbObjectReactor {
  // Attached to the column as a transient reactor, it lets a test tell exactly one change from
  // none or several.
  int changes = 0;
  void modified(const AcDbObject*) override { ++changes; }
};

// The middles of the outline edges hidden or drawn as hidden lines, in list order.
std::vector<AcGePoint3d> covered(KvTestRect* m) {
  std::vector<AcGePoint3d> out;
  const KvObjectArray<KvVector>* list = m->list(KvObject::VistaIndefinida);
  for (int i = 0; i < list->length(); ++i) {
    const KvVector& v = (*list)[i];
    if (v.vectorFlag() != kKvOutlineEdge) continue;
    // Both modes count as covered: one sets the hidden flag on the piece, the other leaves it
    // shown but turns its type into kKvHiddenEdge.
    if (v.hidden() != 0 || v.type() == kKvHiddenEdge) out.push_back(v.midPoint());
  }
  return out;
}

// The vectors of the member's current view, copied.
std::vector<KvVector> vectors(KvTestRect* m) {
  std::vector<KvVector> out;
  const KvObjectArray<KvVector>* list = m->list(KvObject::VistaIndefinida);
  for (int i = 0; i < list->length(); ++i) out.push_back((*list)[i]);
  return out;
}

}  // namespace

class CroppingTest : public LinksTest {
 protected:
  // A 100 x 100 bar in view 1 from start along angle; projeto draws it as a projection.
  AcDbObjectId bar(const AcGePoint3d& start, double angle, double len, int projeto = 0) {
    auto* m = new KvTestRect(100, 100);
    m->buildGeratriz();
    m->setVista(KvObject::Superior);
    m->setStartPoint(start);
    // The end follows from start, angle and length: (0, -500, 0) with a quarter turn and 1000 ends
    // at (0, 500, 0).
    m->setendPoint(start + len * AcGeVector3d(std::cos(angle), std::sin(angle), 0));
    m->setAngleVista(angle);
    m->setComprimento(len);
    m->setObjectType(KvObject::ObjetoVista);
    // Draws the bar from the values set above, so it has to follow them.
    m->Gera_KvVector();
    const AcDbObjectId id = append(m);
    if (projeto != 0) with(id, [&](KvTestRect* p) { p->SetToProjeto(1, 1.0); });
    return id;
  }
  // The column from (0, -500) up to (0, 500) and the beam from (-500, 0) to (500, 0), both
  // 100 wide; the beam crops the column.
  void columnAndBeam(int flag = 1) {
    column = bar(AcGePoint3d(0, -500, 0), kTestPi / 2, 1000);
    beam = bar(AcGePoint3d(-500, 0, 0), 0.0, 1000);
    // addCroppingObject asks for a regeneration at close, so the cut is drawn once the column has
    // been closed again, not inside the lambda.
    with(column, [&](KvTestRect* m) { ASSERT_EQ(m->addCroppingObject(beam, flag), Acad::eOk); });
  }
  std::vector<AcGePoint3d> coveredOf(const AcDbObjectId& id) {
    std::vector<AcGePoint3d> out;
    KvTestRect* m = nullptr;
    if (acdbOpenObject(m, id, AcDb::kForRead) == Acad::eOk) {
      out = covered(m);
      m->close();
    }
    return out;
  }
  // Two covered edges across the column at x, y.
  static void expectCoveredAt(const std::vector<AcGePoint3d>& got, double y, double x = 0) {
    // The beam covers y from -50 to 50 of each long edge when it lies at 0, so the two covered
    // pieces have their middles at (-50, 0) and (50, 0).
    ASSERT_EQ(got.size(), 2u);
    for (const AcGePoint3d& p : got) {
      EXPECT_NEAR(std::fabs(p.x - x), 50, 1e-6);
      EXPECT_NEAR(p.y, y, 1e-6);
    }
  }
  bool reacts(const AcDbObjectId& notifier, const AcDbObjectId& reactor) {
    AcDbObject* o = nullptr;
    // The last argument lets an erased notifier be opened as well.
    if (acdbOpenObject(o, notifier, AcDb::kForRead, true) != Acad::eOk) return false;
    bool found = false;
    const AcDbVoidPtrArray* list = o->reactors();
    // The list may be null when nothing is attached, and it may also hold transient reactors,
    // which have no object id and must be sorted out before one is read.
    for (int i = 0; list && i < list->length(); ++i)
      if (acdbIsPersistentReactor((*list)[i]) &&
          acdbPersistentReactorObjectId((*list)[i]) == reactor)
        found = true;
    o->close();
    return found;
  }
  void move(const AcDbObjectId& id, const AcGeVector3d& by) {
    with(id, [&](KvTestRect* m) {
      ASSERT_EQ(m->transformBy(AcGeMatrix3d::translation(by)), Acad::eOk);
    });
  }
  AcDbObjectId column, beam;
};

TEST_F(CroppingTest, TheBeamHidesOrDashesThePartOfTheColumnBehindIt) {
  for (int flag : {1, 0}) {
    SCOPED_TRACE(flag);
    // The second round adds a fresh pair beside the first, and column and beam then name the new
    // pair.
    columnAndBeam(flag);
    const auto got = coveredOf(column);
    expectCoveredAt(got, 0);
    with(column, [&](KvTestRect* m) {
      ASSERT_EQ(m->croppingModes().length(), 1);
      // addCroppingObject turns a nonzero flag into mode 1 and zero into mode 2.
      EXPECT_EQ(m->croppingModes()[0], flag ? 1 : 2);
      for (const KvVector& v : vectors(m)) {
        if (v.vectorFlag() != kKvOutlineEdge) continue;
        // The cut leaves pieces from 50 to 500 on both sides, with middles at y = 275 and -275,
        // and the end edges lie at 500 and -500, so only the covered pieces fall within 50 of the
        // axis.
        const bool inside = std::fabs(v.midPoint().y) < 50;
        // Hidden in mode 1; in mode 2 drawn as hidden lines instead.
        EXPECT_EQ(v.hidden() != 0, inside && flag != 0);
        EXPECT_EQ(v.type() == kKvHiddenEdge, inside && flag == 0);
      }
    });
    EXPECT_TRUE(reacts(beam, column));
    EXPECT_TRUE(coveredOf(beam).empty()) << "the beam itself stays whole";
  }
}

TEST_F(CroppingTest, SelfOrMutualCroppingIsRefusedAndAddingAgainOnlyChangesTheMode) {
  columnAndBeam(1);
  // A plain line is no KvObject, so the typed open inside addCroppingObject fails and its status
  // comes back unchanged.
  const AcDbObjectId line = [&] {
    auto* l = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
    return append(l);
  }();
  with(beam, [&](KvTestRect* m) {
    EXPECT_EQ(m->addCroppingObject(beam, 1), Acad::eNotApplicable);
    EXPECT_EQ(m->addCroppingObject(column, 1), Acad::eNotApplicable)
        << "the column is cropped by it";
    EXPECT_EQ(m->addCroppingObject(line, 1), Acad::eNotThatKindOfClass);
    EXPECT_EQ(m->numCropping(), 0);
  });
  // The refusal comes before any registration, so no reactor may be left on the column.
  EXPECT_FALSE(reacts(column, beam));
  with(column, [&](KvTestRect* m) {
    EXPECT_EQ(m->addCroppingObject(beam, 0), Acad::eOk);
    EXPECT_EQ(m->numCropping(), 1);
    EXPECT_EQ(m->croppingModes()[0], 2);
    AcArray<AcDbObjectId> ids;
    m->croppingObjects(ids);
    ASSERT_EQ(ids.length(), 1);
    EXPECT_EQ(ids[0], beam);
  });
  AcDbObject* o = nullptr;
  ASSERT_EQ(acdbOpenObject(o, beam, AcDb::kForRead), Acad::eOk);
  // Adding the beam a second time took the branch that changes only the mode.
  EXPECT_EQ(o->reactors()->length(), 1) << "registered once";
  o->close();
  // The new mode is drawn: dashed now.
  with(column, [&](KvTestRect* m) {
    for (const KvVector& v : vectors(m)) EXPECT_EQ(v.hidden(), 0);
  });
  expectCoveredAt(coveredOf(column), 0);
}

TEST_F(CroppingTest, MovingTheBeamRegeneratesTheColumnOnceAtTheBeamsClose) {
  columnAndBeam();
  CloseCounter counter;
  with(column, [&](KvTestRect* m) { m->addReactor(&counter); });
  // Attaching the counter opened and closed the column too, so the count starts afresh here.
  counter.changes = 0;

  // The group joins the beam's move with the column's regeneration at the beam's close, so a
  // single undo takes back both.
  kvdb::beginUndoGroup(db);
  KvTestRect* b = nullptr;
  ASSERT_EQ(acdbOpenObject(b, beam, AcDb::kForWrite), Acad::eOk);
  ASSERT_EQ(b->transformBy(AcGeMatrix3d::translation(AcGeVector3d(0, 200, 0))), Acad::eOk);
  // Up to here modified has only set the mark; objectClosed acts on it when the beam is closed.
  expectCoveredAt(coveredOf(column), 0);  // not while the beam is open
  b->close();
  kvdb::endUndoGroup(db);
  EXPECT_EQ(counter.changes, 1);
  expectCoveredAt(coveredOf(column), 200);
  with(column, [&](KvTestRect* m) { EXPECT_EQ(m->croppingMarks()[0], 0); });
  counter.changes = 0;

  // Undo puts both back as they were, with the mark clear and no regeneration.
  ASSERT_EQ(kvdb::undoLast(db), Acad::eOk);
  expectCoveredAt(coveredOf(column), 0);
  // The undo restores the column's stored state, and modified ignores changes made while undoing,
  // so the counter must not move.
  EXPECT_EQ(counter.changes, 0);
  with(column, [&](KvTestRect* m) {
    EXPECT_EQ(m->croppingMarks()[0], 0);
    m->removeReactor(&counter);
  });

  // A beam opened and changed but cancelled leaves the column alone.
  ASSERT_EQ(acdbOpenObject(b, beam, AcDb::kForWrite), Acad::eOk);
  b->transformBy(AcGeMatrix3d::translation(AcGeVector3d(0, 300, 0)));
  // The transform has set the mark, and the cancel notification clears it before the close could
  // use it.
  b->cancel();
  expectCoveredAt(coveredOf(column), 0);
  with(column, [&](KvTestRect* m) { EXPECT_EQ(m->croppingMarks()[0], 0); });
}

TEST_F(CroppingTest, AnErasedBeamLeavesTheListsAndUnerasingBringsNothingBack) {
  columnAndBeam();
  // The beam's erase reaches the column through erased, which drops the entry from all three
  // arrays and asks for a regeneration at close.
  with(beam, [&](KvTestRect* m) { ASSERT_EQ(m->erase(), Acad::eOk); });
  EXPECT_TRUE(coveredOf(column).empty()) << "regenerated at its close";
  with(column, [&](KvTestRect* m) {
    EXPECT_EQ(m->numCropping(), 0);
    EXPECT_EQ(m->croppingModes().length(), 0);
    EXPECT_EQ(m->croppingMarks().length(), 0);
  });
  KvTestRect* b = nullptr;
  // An erased object opens only when the last argument is true.
  ASSERT_EQ(acdbOpenObject(b, beam, AcDb::kForWrite, true), Acad::eOk);
  ASSERT_EQ(b->erase(false), Acad::eOk);
  b->close();
  // The unerase is notified with erasing false, which erased ignores, so the column stays whole
  // although the beam is back.
  with(column, [&](KvTestRect* m) { EXPECT_EQ(m->numCropping(), 0); });
  EXPECT_TRUE(coveredOf(column).empty());
}

TEST_F(CroppingTest, ClosingRegeneratesOnlyAModifiedMemberOrOneAskedTo) {
  columnAndBeam();
  // Spoil the view behind the member's back, then see whether a close draws it again.
  auto spoil = [](KvTestRect* m) {
    KvObjectArray<KvVector>* list = m->list(KvObject::VistaIndefinida);
    // Clears the hidden flags directly in the list, without telling the member. If covered edges
    // show up again afterwards, the view must have been drawn anew.
    for (int i = 0; i < list->length(); ++i) (*list)[i].setHidden(0);
  };
  with(column, [&](KvTestRect* m) { spoil(m); });
  EXPECT_TRUE(coveredOf(column).empty()) << "an unchanged close does not regenerate";
  with(column, [&](KvTestRect* m) {
    spoil(m);
    // The explicit request alone must be enough, with no property changed.
    m->setToRegenAtClose();
  });
  expectCoveredAt(coveredOf(column), 0);
  with(column, [&](KvTestRect* m) {
    spoil(m);
    // An ordinary property change must lead to the regeneration without a request.
    m->setMaterial(3);
  });
  expectCoveredAt(coveredOf(column), 0);
}

TEST_F(CroppingTest, ErasingTheColumnKeepsItsListButLeavesTheBeam) {
  columnAndBeam();
  with(column, [&](KvTestRect* m) { ASSERT_EQ(m->erase(), Acad::eOk); });
  EXPECT_FALSE(reacts(beam, column));
  KvTestRect* c = nullptr;
  ASSERT_EQ(acdbOpenObject(c, column, AcDb::kForRead, true), Acad::eOk);
  // The list outlives the erase, because an unerase uses it to register with the croppers again.
  EXPECT_EQ(c->numCropping(), 1);
  c->close();
  move(beam, AcGeVector3d(0, 100, 0));  // nobody hears it
}

TEST_F(CroppingTest, RemovingCroppingObjectsUnregistersAndRegeneratesAtOnce) {
  columnAndBeam();
  // A second beam 300 higher, so the pieces covered by the two beams do not touch and can be told
  // apart by y.
  const AcDbObjectId second = bar(AcGePoint3d(-500, 300, 0), 0.0, 1000);
  with(column, [&](KvTestRect* m) {
    ASSERT_EQ(m->addCroppingObject(second, 1), Acad::eOk);
    // Adding asks only for a regeneration at close, but the column is still open here, so it is
    // drawn by hand. Two beams across two long edges give the four pieces.
    m->Gera_KvVector();
    EXPECT_EQ(covered(m).size(), 4u);
    ASSERT_EQ(m->removeCroppingObject(beam), Acad::eOk);
    EXPECT_EQ(m->numCropping(), 1);
    // Removal regenerates at once, so the result can be read before the column is closed.
    expectCoveredAt(covered(m), 300);
  });
  EXPECT_FALSE(reacts(beam, column));
  EXPECT_TRUE(reacts(second, column));
  with(column, [&](KvTestRect* m) {
    m->removeAllCroppingObjects();
    EXPECT_EQ(m->numCropping(), 0);
    EXPECT_TRUE(covered(m).empty());
    // A null id fails at the open, before the arrays are looked at.
    EXPECT_EQ(m->removeCroppingObject(AcDbObjectId()), Acad::eNullObjectId);
  });
  EXPECT_FALSE(reacts(second, column));
}

TEST_F(CroppingTest, AProjectionWithoutContoursCropsByItsRectangle) {
  // Drawn as a projection the beam keeps only its two long lines: no closed contour.
  struct Case {
    const char* what;
    AcGePoint3d start;
    double angle;
  } cases[] = {{"along X", {-500, 0, 0}, 0.0}, {"drawn backwards", {500, 0, 0}, kTestPi}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    column = bar(AcGePoint3d(0, -500, 0), kTestPi / 2, 1000);
    beam = bar(c.start, c.angle, 1000, 1);
    with(beam, [&](KvTestRect* m) {
      // Confirms the premise first: no visible edge is left that spans less than 1 in x, so the
      // contour is open and the rectangle has to do the cropping.
      for (const KvVector& v : vectors(m))
        EXPECT_FALSE(v.type() == kKvVisibleEdge && std::fabs(v.startPoint().x - v.endPoint().x) < 1)
            << "an end edge is left";
    });
    with(column, [&](KvTestRect* m) { ASSERT_EQ(m->addCroppingObject(beam, 1), Acad::eOk); });
    expectCoveredAt(coveredOf(column), 0);
  }
}

TEST_F(CroppingTest, AfterSavingAndReadingAgainAMovedBeamStillRegeneratesTheColumn) {
  columnAndBeam();
  const std::string dir = kvwin::stateDir();
  const std::wstring path = std::wstring(dir.begin(), dir.end()) + L"/cropping.kvd";
  ASSERT_EQ(db->saveAs(path.c_str()), Acad::eOk);
  // Object ids hold only for the open database, while handles are saved with the drawing, so the
  // objects are found again by handle.
  const AcDbHandle columnHandle = column.handle(), beamHandle = beam.handle();
  acDocManager->closeAllDocuments();
  // Built without default contents, because readDwgFile fills the database.
  doc = acDocManager->openDocument(new AcDbDatabase(false), nullptr, true);
  ASSERT_NE(doc, nullptr);
  db = doc->database();
  ASSERT_EQ(db->readDwgFile(path.c_str()), Acad::eOk);
  ASSERT_EQ(db->getAcDbObjectId(column, false, columnHandle), Acad::eOk);
  ASSERT_EQ(db->getAcDbObjectId(beam, false, beamHandle), Acad::eOk);
  expectCoveredAt(coveredOf(column), 0);
  move(beam, AcGeVector3d(0, -250, 0));
  // Nothing registers the column again after the reading, so this passes only if both its list and
  // the beam's reactor came back from the saved drawing.
  expectCoveredAt(coveredOf(column), -250);
}

// A copy lists its original's croppers and is registered on them as it is made, so its hidden
// piece follows the beam; undo takes back the copy and its registration, and an erased copy
// leaves the beam until it is unerased.
TEST_F(CroppingTest, ACopyOfACroppedColumnFollowsTheBeamAndUndoTakesItsRegistrationBack) {
  column = bar(AcGePoint3d(0, -500, 0), kTestPi / 2, 1000);
  // Three times the usual length, from x = -500 to 2500, so that it also crosses the copy placed
  // at x = 1000.
  beam = bar(AcGePoint3d(-500, 0, 0), 0.0, 3000);
  with(column, [&](KvTestRect* m) { ASSERT_EQ(m->addCroppingObject(beam, 1), Acad::eOk); });
  auto copyColumn = [&] {
    run(L"COPY", {pick(column), L"", L"0,0", L"1000,0", L""});
    const std::vector<AcDbObjectId> all = modelSpace(KvTestRect::desc());
    // New entities go to the end of model space, so the last one of this class is the copy just
    // made.
    return all.empty() ? AcDbObjectId() : all.back();
  };
  const AcDbObjectId copy = copyColumn();
  ASSERT_FALSE(copy == column || copy == beam || copy.isNull());
  EXPECT_TRUE(reacts(beam, copy));
  EXPECT_TRUE(reacts(beam, column));
  expectCoveredAt(coveredOf(copy), 0, 1000);
  run(L"MOVE", {pick(beam), L"", L"0,0", L"0,200"});
  expectCoveredAt(coveredOf(copy), 200, 1000);
  expectCoveredAt(coveredOf(column), 200);

  // Takes back two commands, the MOVE and the COPY before it.
  run(L"UNDO", {L"2"});
  EXPECT_TRUE(copy.isErased());
  EXPECT_FALSE(reacts(beam, copy));
  EXPECT_TRUE(reacts(beam, column));
  expectCoveredAt(coveredOf(column), 0);

  // The first copy was undone, so the erase and unerase are tried on a new one.
  const AcDbObjectId again = copyColumn();
  ASSERT_FALSE(again == column || again == beam || again.isNull());
  with(again, [&](KvTestRect* m) { ASSERT_EQ(m->erase(), Acad::eOk); });
  EXPECT_FALSE(reacts(beam, again));
  KvTestRect* c = nullptr;
  ASSERT_EQ(acdbOpenObject(c, again, AcDb::kForWrite, true), Acad::eOk);
  // The unerase runs subErase with false, which registers the copy with the beam from the list it
  // kept.
  ASSERT_EQ(c->erase(false), Acad::eOk);
  c->close();
  EXPECT_TRUE(reacts(beam, again));
  move(beam, AcGeVector3d(0, -250, 0));
  expectCoveredAt(coveredOf(again), -250, 1000);
}
