// The symmetry-axis entity: its symbol, editing protocol and records.
#include <cmath>
#include <memory>

#include "SimetriaTestSupport.h"
#include "db/AcDbDxfFiler.h"
#include "ed/AcEdCommandStack.h"
#include "db/MemoryDwgFiler.h"
#include "db/MemoryDxfFiler.h"
#include "gi/GiRecorder.h"

namespace {

// Checks a single axis object, mostly without adding it to a drawing: registration, symbol
// geometry, drawing, explosion, snaps, grips and stored records. CalculaPontos supplies the eight
// symbol points that the drawing and explosion tests compare against, so its own test pins them to
// independent numbers first. The record tests write fields through in-memory filers, rewind them
// and read into a second axis, more than once and also from damaged input. The angles in the
// expected values are measured from +X, while the symbol's default axis is +Y.
constexpr double kPi = 3.14159265358979323846;

// Gives a unit vector in the XY plane, counted counterclockwise from +X: polar(90) is the default
// axis up to rounding.
AcGeVector3d polar(double degrees) {
  return AcGeVector3d(std::cos(degrees * kPi / 180.0), std::sin(degrees * kPi / 180.0), 0.0);
}

// Compares each coordinate with an absolute tolerance of 1e-9, because points built from sines and
// cosines rarely match to the last bit; the label tells which point failed.
void expectNear(const AcGePoint3d& got, const AcGePoint3d& want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-9) << what;
  EXPECT_NEAR(got.y, want.y, 1e-9) << what;
  EXPECT_NEAR(got.z, want.z, 1e-9) << what;
}

class KvSimetriaEntityTest : public SimetriaTest {};

}  // namespace

TEST_F(KvSimetriaEntityTest, RegistersTheClassAndTheCommandsTransparent) {
  AcRxClass* cls = KvSimetria::desc();
  ASSERT_NE(cls, nullptr);
  ASSERT_NE(cls->myParent(), nullptr);
  EXPECT_STREQ(cls->myParent()->name(), L"AcDbEntity");
  EXPECT_STREQ(cls->dxfName(), L"KVSIMERIA");
  EXPECT_STREQ(cls->appName(), L"KvSimetria");
  int dwg = 0, maint = 0;
  cls->getClassVersion(dwg, maint);
  EXPECT_EQ(dwg, 29);
  EXPECT_EQ(maint, 1);
  EXPECT_EQ(cls->proxyFlags(), 0);
  // Both names must lead to a command of the module's group, so that removing the group on unload
  // takes both away.
  for (const wchar_t* name : {L"KvSimetriaEixo", L"KvSimetria"}) {
    AcEdCommand* command = acedRegCmds->lookupGlobalCmd(name);
    ASSERT_NE(command, nullptr) << name;
    EXPECT_STREQ(command->groupName(), L"SIMETRIA_COMMANDS");
    EXPECT_EQ(command->commandFlags(), ACRX_CMD_TRANSPARENT);
    // Global and local names are the same, so both lookups must reach the same command object.
    EXPECT_EQ(acedRegCmds->lookupLocalCmd(name), command);
  }
}

// The arms stand at -30 and +30 degrees to the axis; the heads point back at -135 and +135.
TEST_F(KvSimetriaEntityTest, SymbolPointsFollowTheAxisAndTheScale) {
  const struct {
    AcGePoint3d base;
    // The second case moves the base off the origin, including z, and changes the scale, so an
    // offset left unscaled or a dropped z shows up.
    double scale;
  } cases[] = {{AcGePoint3d(0, 0, 0), 1.0}, {AcGePoint3d(100, -50, 7), 2.5}};
  for (const auto& c : cases) {
    KvSimetria s(c.base, c.scale);
    AcGePoint3d p[8];
    s.CalculaPontos(p);
    const double k = c.scale;
    // The default axis stands at 90 degrees, so the arms at -30 and +30 lie along 60 and 120.
    const AcGeVector3d right = polar(60), left = polar(120);
    // The tip is 7 units out along the arm: 7 cos 60 = 3.5 and 7 sin 60 = 6.062. At scale 2.5 that
    // makes 17.5 units.
    expectNear(p[1], c.base + AcGeVector3d(3.5, 6.0621778264910704, 0) * k, "p1");
    expectNear(p[5], c.base + AcGeVector3d(-3.5, 6.0621778264910704, 0) * k, "p5");
    // The arm's tail lies on the far side of the base, 5 units back; p3 lies 4 units forward,
    // short of the tip at 7.
    expectNear(p[0], c.base - 5 * k * right, "p0");
    expectNear(p[3], c.base + 4 * k * right, "p3");
    // The head runs back from the tip at 90 - 135 = -45 degrees; its mirror image uses 90 + 135 =
    // 225.
    expectNear(p[2], p[1] + 8 * k * polar(-45), "p2");
    expectNear(p[4], c.base - 5 * k * left, "p4");
    expectNear(p[7], c.base + 4 * k * left, "p7");
    expectNear(p[6], p[5] + 8 * k * polar(225), "p6");
  }
}

TEST_F(KvSimetriaEntityTest, ConstructorScaleFromTheDrawing) {
  const struct {
    double given, dimscale, want;
  } cases[] = {
      {2.5, 40.0, 2.5},    // given: kept
      {-1.0, 40.0, 40.0},  // negative: the drawing's dimension scale
      {-1.0, 0.0, 1.0},    // ... which, at 0, is the model-space viewport's ratio
      {0.0, 40.0, 1.0},    // 0 given: the viewport's ratio too
  };
  for (const auto& c : cases) {
    // Must come before the axis is made, since the constructor settles the scale from the drawing.
    db->setDimscale(c.dimscale);
    KvSimetria s(AcGePoint3d(1, 2, 3), c.given);
    // The last case shows that a given 0 does not fall back to the dimension scale: 40 is set, yet
    // 1 comes out.
    EXPECT_DOUBLE_EQ(s.scale(), c.want) << c.given << " " << c.dimscale;
    EXPECT_EQ(s.basePoint(), AcGePoint3d(1, 2, 3));
    EXPECT_EQ(s.axis(), AcGeVector3d(0, 1, 0));
  }
}

TEST_F(KvSimetriaEntityTest, RotationTurnsTheSymbolScalingKeepsItsSize) {
  KvSimetria s(AcGePoint3d(10, 0, 0), 1.0);
  // Turning about the base point itself keeps the base still, so only the direction of the symbol
  // changes.
  s.transformBy(AcGeMatrix3d::rotation(kPi / 2, AcGeVector3d::kZAxis, AcGePoint3d(10, 0, 0)));
  AcGePoint3d p[8];
  s.CalculaPontos(p);
  expectNear(s.basePoint(), AcGePoint3d(10, 0, 0), "base");
  // The axis now points along -X: p1 is the old one turned a quarter.
  expectNear(p[1], AcGePoint3d(10 - 6.0621778264910704, 3.5, 0), "p1 turned");

  KvSimetria t(AcGePoint3d(10, 5, 0), 1.0);
  // Scaling about the origin moves the base from (10, 5) to (20, 10), but the symbol's own scale
  // must stay 1.
  t.transformBy(AcGeMatrix3d::scaling(2.0, AcGePoint3d::kOrigin));
  EXPECT_EQ(t.basePoint(), AcGePoint3d(20, 10, 0));
  EXPECT_EQ(t.scale(), 1.0);
  t.CalculaPontos(p);
  // The tip is still 7 units from the base; had the symbol grown with the matrix it would be 14.
  EXPECT_NEAR(p[1].distanceTo(t.basePoint()), 7.0, 1e-9);
}

// Records what the axis draws, once at rest and once while dragging, and checks the order, colour
// and marker of each shape.
TEST_F(KvSimetriaEntityTest, DrawsFilledHeadsArmsAndLabel) {
  KvSimetria s(AcGePoint3d(0, 0, 0), 2.0);
  AcGePoint3d p[8];
  s.CalculaPontos(p);
  for (bool dragging : {false, true}) {
    kvgi::Record record;
    kvgi::Recorder recorder(record);
    recorder.setDragging(dragging);
    recorder.drawObject(&s);
    std::vector<const kvgi::Primitive*> shapes;
    const kvgi::Primitive* label = nullptr;
    for (const auto& prim : record.primitives) {
      if (prim.kind == kvgi::PrimitiveKind::kText)
        label = &prim;
      else
        shapes.push_back(&prim);
    }
    // While dragging, the two filled heads are left out and only the two arms remain.
    ASSERT_EQ(shapes.size(), dragging ? 2u : 4u);
    // Runs on from the heads to the arms, because the shapes are checked in the order in which
    // they were drawn.
    size_t i = 0;
    if (!dragging) {
      for (int head = 0; head < 2; ++head, ++i) {
        EXPECT_EQ(shapes[i]->kind, kvgi::PrimitiveKind::kPolygon);
        EXPECT_TRUE(shapes[i]->isFilled());
        EXPECT_EQ(shapes[i]->traits.color.colorIndex(), 1);
        EXPECT_EQ(shapes[i]->marker, head + 1);
        EXPECT_EQ(shapes[i]->points.front(), p[head == 0 ? 1 : 5]);
      }
    }
    for (int arm = 0; arm < 2; ++arm, ++i) {
      EXPECT_EQ(shapes[i]->kind, kvgi::PrimitiveKind::kPolyline);
      EXPECT_FALSE(shapes[i]->isFilled());
      EXPECT_EQ(shapes[i]->traits.color.colorIndex(), 5);
      // Markers follow drawing order: the arms carry 3 and 4 at rest, but 1 and 2 while dragging,
      // when no heads come before them.
      EXPECT_EQ(shapes[i]->marker, static_cast<Adesk::LongPtr>(i + 1));
      ASSERT_EQ(shapes[i]->points.size(), 4u);
      // The first arm runs from p0 to p3 and the second from p4 to p7, each through its own tip.
      EXPECT_EQ(shapes[i]->points.front(), p[arm * 4]);
      EXPECT_EQ(shapes[i]->points.back(), p[arm * 4 + 3]);
    }
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, L"KV_");
    EXPECT_TRUE(label->raw);
    // The height follows the symbol's scale, which is 2.0 here.
    EXPECT_NEAR(label->height, 4.0, 1e-12);
    expectNear(label->center, p[4], "label");
    // At scale 2, p0 is (-5, -8.66) and p4 is (5, -8.66), so the label reads along +X, across the
    // axis.
    EXPECT_TRUE(label->textLook().direction.isCodirectionalTo(p[4] - p[0]));
    // The drawing has no such style yet; this is the contrast to the styled label below.
    EXPECT_NE(label->textLook().styleName, L"REGUA80");
  }

  // With the drawing's style "REGUA80" the label takes its font and width, at its own size.
  auto* regua = new AcDbTextStyleTableRecord;
  regua->setName(L"REGUA80");
  regua->setXScale(0.8);
  AcDbTextStyleTable* table = nullptr;
  ASSERT_EQ(db->getTextStyleTable(table, AcDb::kForWrite), Acad::eOk);
  ASSERT_EQ(table->add(regua), Acad::eOk);
  // After add the table owns the record, so it is closed and not deleted.
  regua->close();
  table->close();
  kvgi::Record styled;
  kvgi::Recorder recorder(styled);
  recorder.drawObject(&s);
  ASSERT_FALSE(styled.primitives.empty());
  // The label is drawn last, so it is the final primitive.
  const kvgi::Primitive& label = styled.primitives.back();
  ASSERT_EQ(label.kind, kvgi::PrimitiveKind::kText);
  EXPECT_EQ(label.textLook().styleName, L"REGUA80");
  EXPECT_NEAR(label.textLook().widthFactor, 0.8, 1e-12);
  // The style changes font and width only; the height is the same 4.0 as without it.
  EXPECT_NEAR(label.height, 4.0, 1e-12);
}

TEST_F(KvSimetriaEntityTest, ExplodesIntoSixBlueLines) {
  KvSimetria s(AcGePoint3d(5, 5, 0), 1.0);
  AcGePoint3d p[8];
  s.CalculaPontos(p);
  AcDbVoidPtrArray parts;
  ASSERT_EQ(s.explode(parts), Acad::eOk);
  ASSERT_EQ(parts.length(), 6);
  // Pairs of point numbers: each arm is an open chain of three lines, and nothing joins p3 to p4.
  const int ends[6][2] = {{0, 1}, {1, 2}, {2, 3}, {4, 5}, {5, 6}, {6, 7}};
  for (int i = 0; i < 6; ++i) {
    // explode hands over new entities that belong to the caller; the smart pointer frees each one,
    // even when a check ends the test early.
    std::unique_ptr<AcDbEntity> part(static_cast<AcDbEntity*>(parts[i]));
    auto* line = AcDbLine::cast(part.get());
    ASSERT_NE(line, nullptr) << i;
    EXPECT_EQ(line->colorIndex(), 5);
    EXPECT_EQ(line->startPoint(), p[ends[i][0]]);
    EXPECT_EQ(line->endPoint(), p[ends[i][1]]);
  }
}

// Asks for snaps, grips and subentity paths by marker, inside and outside the symbol's range, and
// checks what is answered where there is nothing to give.
TEST_F(KvSimetriaEntityTest, SnapsGripsAndSubentityPaths) {
  KvSimetria s(AcGePoint3d(3, 4, 0), 1.0);
  const struct {
    AcDb::OsnapMode mode;
    Adesk::GsMarker marker;
    bool snaps;
  } snaps[] = {{AcDb::kOsModeMid, 1, true},  {AcDb::kOsModeCen, 6, true},
               {AcDb::kOsModeMid, 0, false}, {AcDb::kOsModeCen, 7, false},
               {AcDb::kOsModeEnd, 3, false}, {AcDb::kOsModeIns, 3, false}};
  for (const auto& c : snaps) {
    AcGePoint3dArray points;
    AcDbIntArray geom;
    EXPECT_EQ(s.getOsnapPoints(c.mode, c.marker, AcGePoint3d(), AcGePoint3d(), AcGeMatrix3d(),
                               points, geom),
              Acad::eOk);
    // A snap without a point is not an error: the status stays eOk and the array stays empty.
    ASSERT_EQ(points.length(), c.snaps ? 1 : 0) << c.mode << " " << c.marker;
    if (c.snaps) {
      EXPECT_EQ(points[0], AcGePoint3d(3, 4, 0));
    }
  }

  AcGePoint3dArray grips;
  AcDbIntArray modes, geom;
  ASSERT_EQ(s.getGripPoints(grips, modes, geom), Acad::eOk);
  ASSERT_EQ(grips.length(), 1);
  EXPECT_EQ(grips[0], AcGePoint3d(3, 4, 0));
  AcDbIntArray first;
  // Index 0 names the single grip, the base point.
  first.append(0);
  ASSERT_EQ(s.moveGripPointsAt(first, AcGeVector3d(10, 0, 0)), Acad::eOk);
  EXPECT_EQ(s.basePoint(), AcGePoint3d(13, 4, 0));
  // Dragging the grip is a pure move: the direction is untouched.
  EXPECT_EQ(s.axis(), AcGeVector3d(0, 1, 0));

  const struct {
    AcDb::SubentType type;
    Adesk::GsMarker marker;
    Acad::ErrorStatus status;
    std::vector<Adesk::GsMarker> indexes;
  } paths[] = {{AcDb::kEdgeSubentType, 0, Acad::eInvalidInput, {}},
               {AcDb::kEdgeSubentType, 3, Acad::eOk, {2}},
               {AcDb::kVertexSubentType, 2, Acad::eOk, {1, 2}},
               {AcDb::kFaceSubentType, 2, Acad::eOk, {}},
               {AcDb::kEdgeSubentType, -1, Acad::eOk, {}}};
  for (const auto& c : paths) {
    // Starts at an impossible count, so a call that leaves it unset is caught, also in the cases
    // that expect none.
    int count = -1;
    AcDbFullSubentPath* found = nullptr;
    EXPECT_EQ(
        s.getSubentPathsAtGsMarker(c.type, c.marker, AcGePoint3d(), AcGeMatrix3d(), count, found),
        c.status);
    ASSERT_EQ(count, static_cast<int>(c.indexes.size())) << c.type << " " << c.marker;
    for (int i = 0; i < count; ++i) {
      EXPECT_EQ(found[i].subentId().type(), c.type);
      EXPECT_EQ(found[i].subentId().index(), c.indexes[static_cast<size_t>(i)]);
    }
    // The array was allocated for the caller, who frees it; deleting null is harmless when there
    // were no paths.
    delete[] found;
  }

  // Starts from a box unrelated to the symbol, to show that the call reports eOk and leaves the
  // box as it was.
  AcDbExtents extents(AcGePoint3d(1, 1, 1), AcGePoint3d(2, 2, 2));
  EXPECT_EQ(s.getGeomExtents(extents), Acad::eOk);
  EXPECT_EQ(extents.minPoint(), AcGePoint3d(1, 1, 1));
  EXPECT_EQ(s.subentPtr(AcDbFullSubentPath(AcDb::kEdgeSubentType, 0)), nullptr);
  AcDbLine other(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 10, 0));
  AcGePoint3dArray crossings;
  EXPECT_EQ(s.intersectWith(&other, AcDb::kOnBothOperands, crossings), Acad::eOk);
  EXPECT_EQ(crossings.length(), 0);
}

// Reading a record into an axis that holds a list already (undo, clone translation) must not
// add the ids a second time.
TEST_F(KvSimetriaEntityTest, DwgRecordRoundTripsAndReplacesTheList) {
  const AcDbObjectId a = addLine(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 10, 0));
  const AcDbObjectId b = addLine(AcGePoint3d(1, 0, 0), AcGePoint3d(1, 10, 0));
  KvSimetria source(AcGePoint3d(1, 2, 3), 2.5);
  source.transformBy(AcGeMatrix3d::rotation(kPi / 2, AcGeVector3d::kZAxis));
  source.appendMirror(a);
  source.appendMirror(b);
  kvdb::MemoryDwgFiler filer(AcDb::kFileFiler);
  ASSERT_EQ(source.dwgOutFields(&filer), Acad::eOk);

  KvSimetria target;
  // The target starts with an id of its own, so even the first pass has to replace a list and not
  // just fill an empty one.
  target.appendMirror(b);
  for (int pass = 0; pass < 2; ++pass) {
    // The reader begins where the filer stands, so each pass must go back to the start.
    filer.seek(0, AcDb::kSeekFromStart);
    ASSERT_EQ(target.dwgInFields(&filer), Acad::eOk);
    EXPECT_TRUE(target.basePoint().isEqualTo(source.basePoint()));
    EXPECT_TRUE(target.axis().isEqualTo(source.axis()));
    EXPECT_EQ(target.scale(), 2.5);
    const AcDbObjectIdArray ids = target.NotMirror();
    // The second pass reads into an axis already holding both ids; appending would give four.
    ASSERT_EQ(ids.length(), 2) << "pass " << pass;
    EXPECT_EQ(ids[0], a);
    EXPECT_EQ(ids[1], b);
  }

  // A record cut short after its first id: the filer's error, and the list holds that id.
  kvdb::MemoryDwgFiler cut(AcDb::kFileFiler);
  // The entity's own fields come first in the record, then version, base point, axis, scale, count
  // and ids; the lines below must keep that order.
  source.AcDbEntity::dwgOutFields(&cut);
  cut.writeInt16(1);
  cut.writePoint3d(AcGePoint3d(1, 2, 3));
  cut.writeVector3d(AcGeVector3d(0, 1, 0));
  cut.writeDouble(1.0);
  // The count promises a million ids and only one follows, so the reader has to stop at the
  // filer's first error and not trust the count.
  cut.writeInt32(1000000);
  cut.writeHardPointerId(AcDbHardPointerId(a));
  cut.seek(0, AcDb::kSeekFromStart);
  KvSimetria shortened;
  EXPECT_NE(shortened.dwgInFields(&cut), Acad::eOk);
  AcDbObjectIdArray only;
  only.append(a);
  EXPECT_EQ(shortened.NotMirror(), only);

  // A newer record: 301, and only the version has changed.
  kvdb::MemoryDwgFiler newer(AcDb::kFileFiler);
  source.AcDbEntity::dwgOutFields(&newer);
  newer.writeInt16(2);
  newer.writePoint3d(AcGePoint3d(9, 9, 9));
  // Only the version and a base point follow the entity fields, and that is enough: the reader
  // must stop at the version.
  newer.seek(0, AcDb::kSeekFromStart);
  KvSimetria fresh(AcGePoint3d(4, 4, 4), 1.0);
  EXPECT_EQ(fresh.dwgInFields(&newer), Acad::eMakeMeProxy);
  EXPECT_EQ(fresh.version(), 2);
  // The record holds (9, 9, 9), so the old point shows that nothing after the version was taken
  // over.
  EXPECT_EQ(fresh.basePoint(), AcGePoint3d(4, 4, 4));
}

TEST_F(KvSimetriaEntityTest, DxfRecordRoundTripsAndRefusesAWrongGroup) {
  const AcDbObjectId a = addLine(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 10, 0));
  const AcDbObjectId b = addLine(AcGePoint3d(1, 0, 0), AcGePoint3d(1, 10, 0));
  // A third, and the turn by 0.3 radians below, give coordinates without a short decimal form, so
  // digits lost in the record would show.
  KvSimetria source(AcGePoint3d(1.0 / 3.0, 2, 3), 2.5);
  source.transformBy(AcGeMatrix3d::rotation(0.3, AcGeVector3d::kZAxis));
  source.appendMirror(a);
  source.appendMirror(b);
  kvdb::MemoryDxfFiler filer;
  ASSERT_EQ(source.dxfOutFields(&filer), Acad::eOk);
  KvSimetria target;
  // As in the DWG test, the list is not empty before the first read.
  target.appendMirror(a);
  for (int pass = 0; pass < 2; ++pass) {
    filer.rewind();
    ASSERT_EQ(target.dxfInFields(&filer), Acad::eOk);
    EXPECT_EQ(target.basePoint(), source.basePoint());
    EXPECT_EQ(target.axis(), source.axis());
    EXPECT_EQ(target.scale(), 2.5);
    EXPECT_EQ(target.NotMirror(), source.NotMirror()) << "pass " << pass;
  }

  // Each field in its turn replaced by a group of another code.
  const int codes[] = {170, 10, 11, 40, 170, 340};
  // Writes six records, each with exactly one field spoiled, so every position's check is tried
  // separately.
  for (size_t wrong = 0; wrong < std::size(codes); ++wrong) {
    kvdb::MemoryDxfFiler bad;
    source.AcDbEntity::dxfOutFields(&bad);
    // The subclass marker stays correct in every record, so the refusal comes from the spoiled
    // field and not from the header.
    bad.writeString(AcDb::kDxfSubclass, L"KvSimetria");
    for (size_t i = 0; i < std::size(codes); ++i) {
      // Code 62 stands nowhere in the expected list, so it is wrong at whichever position it
      // replaces.
      const int code = i == wrong ? 62 : codes[i];
      switch (code) {
        case 170:
          // The value 1 fits both uses of the code: a version the reader accepts, and a count that
          // matches the single id after it.
          bad.writeInt16(static_cast<AcDb::DxfCode>(170), 1);
          break;
        case 10:
        case 11:
          bad.writePoint3d(static_cast<AcDb::DxfCode>(code), AcGePoint3d(1, 1, 0));
          break;
        case 40:
          bad.writeDouble(static_cast<AcDb::DxfCode>(40), 3.0);
          break;
        case 340:
          bad.writeObjectId(static_cast<AcDb::DxfCode>(340), a);
          break;
        default:
          bad.writeInt16(static_cast<AcDb::DxfCode>(62), 1);
          break;
      }
    }
    bad.rewind();
    // A fresh axis for each record, so nothing read from an earlier one can carry over.
    KvSimetria into;
    EXPECT_EQ(into.dxfInFields(&bad), Acad::eInvalidDxfCode) << "field " << wrong;
    // Besides the status, the filer must carry the module's own message, the same one for every
    // field.
    EXPECT_STREQ(bad.errorMessage(), L"\nKV_Simetria erro ao ler DXF.");
  }
}
