// The member class itself: registration, defaults, the bulk copy, names and view predicates.
#include <stdexcept>
#include <string>

#include "ge/AcGeContext.h"
#include "tests/KvObjectTestSupport.h"

// Tests the member class through KvTestRect, a small concrete member registered here. The cases
// cover construction defaults, class registration, what CopiaDados takes over, name and view
// lookups, rotation of the section, real length, and how links and holes are stored. Many preset
// an output to a value the call would not give, so that an unwritten result shows up. The
// CopiaDados cases share a fixture with a fully filled source and a target holding data of its
// own.
ACRX_DXF_DEFINE_MEMBERS(KvTestRect, KvObject, 29, 9, 3071, KV_TEST_RECT, KvObjectTests)

namespace {

// Carries the abort message as wide text, which the narrow runtime_error base cannot hold.
struct AbortCalled : std::runtime_error {
  explicit AbortCalled(const std::wstring& m) : std::runtime_error("acrx_abort"), text(m) {}
  std::wstring text;
};
// Throwing leaves rxInit at the point of the abort and lets the test go on to compare the message.
void throwingAbort(const ACHAR* message) { throw AbortCalled(message); }

}  // namespace

TEST_F(KvObjectTest, NewMemberHasTheDocumentedDefaults) {
  KvTestRect m;
  EXPECT_EQ(m.Vista(), KvObject::VistaIndefinida);
  EXPECT_EQ(m.ObjectType(), KvObject::ObjetoPai);
  EXPECT_EQ(m.material(), 0);
  EXPECT_EQ(m.tipoBarra(), KvObject::Barra);
  // Starts at 0 so that the 10 below can only come from the call.
  KvObject::Version v = static_cast<KvObject::Version>(0);
  m.KvObjectVersion(v);
  EXPECT_EQ(v, 10);
  EXPECT_TRUE(m.normal().isEqualTo(AcGeVector3d::kZAxis));
  EXPECT_EQ(m.projetoFactor(), 100.0);
  EXPECT_EQ(m.IsProjeto(), 0);
  double x = 0, y = 0, z = 0;
  m.Xscale(x);
  m.Yscale(y);
  m.Zscale(z);
  EXPECT_EQ(x, 1.0);
  EXPECT_EQ(y, 1.0);
  EXPECT_EQ(z, 1.0);
  EXPECT_EQ(m.visualRepStart(), 0.0);
  EXPECT_EQ(m.visualRepEnd(), 1.0);
  EXPECT_EQ(m.visualRepScale(), 1.0);
  EXPECT_EQ(m.userName(), nullptr);
  EXPECT_EQ(m.numCropping(), 0);
  EXPECT_EQ(m.numKvObjectExtensions(), 0);
  for (int view = 0; view <= 6; ++view)
    EXPECT_EQ(m.GetNumVertex(static_cast<KvObject::KvVistas>(view)), 0) << view;
  EXPECT_EQ(m.zCoordIni(), 0.0);
  EXPECT_EQ(m.zCoordEnd(), 0.0);
}

// The constructor writes the global tolerance, so creating any member affects later geometry
// comparisons in the whole process. Loose values are set first, since 1e-8 might already be in
// force.
TEST_F(KvObjectTest, ConstructionSetsTheProcessTolerance) {
  AcGeTol loose;
  loose.setEqualPoint(0.5);
  loose.setEqualVector(0.25);
  AcGeContext::gTol = loose;
  KvTestRect m;
  EXPECT_EQ(AcGeContext::gTol.equalPoint(), 1e-8);
  EXPECT_EQ(AcGeContext::gTol.equalVector(), 1e-8);
}

TEST_F(KvObjectTest, CastRecognisesMembersOnly) {
  EXPECT_EQ(KvObject::cast(nullptr), nullptr);
  KvTestRect m;
  EXPECT_EQ(KvObject::cast(&m), &m);
  AcDbLine line;
  // A line is an entity too, but not a member, so the cast must refuse it.
  EXPECT_EQ(KvObject::cast(&line), nullptr);
  EXPECT_STREQ(KvObject::desc()->name(), L"KvObject");
  EXPECT_STREQ(KvObject::desc()->dxfName(), L"KV_OBJECT");
  EXPECT_STREQ(KvObject::desc()->appName(), L"KvObject");
  EXPECT_EQ(KvObject::desc()->proxyFlags(), 3071);
  int dwg = 0, maint = 0;
  KvObject::desc()->getClassVersion(dwg, maint);
  EXPECT_EQ(dwg, 29);
  EXPECT_EQ(maint, 9);
  EXPECT_EQ(KvObject::desc()->myParent(), AcDbEntity::desc());
}

TEST_F(KvObjectTest, SecondRegistrationIsHarmlessAndAnotherDescriptorIsAMismatch) {
  AcRxClass* real = KvObject::desc();
  // The descriptor must stay the same object, as a new one would break comparisons with pointers
  // taken earlier.
  KvObject::rxInit();
  EXPECT_EQ(KvObject::desc(), real);

  kvrx::AbortHandler before = kvrx::setAbortHandler(&throwingAbort);
  KvObject::gpDesc = AcDbLine::desc();  // as if another module's class had taken the name
  std::wstring text;
  try {
    KvObject::rxInit();
  } catch (const AbortCalled& e) {
    text = e.text;
  }
  // The descriptor and the abort handler are global, so both are restored before the checks; later
  // tests would otherwise see the line's class as KvObject.
  KvObject::gpDesc = real;
  kvrx::setAbortHandler(before);
  EXPECT_EQ(text, L"Class mismatch");
  EXPECT_EQ(KvObject::desc(), real);
}

TEST_F(KvObjectTest, CreatedByNameThroughTheClassDictionary) {
  AcRxObject* made = kvrx::createByName(L"KvObject");
  ASSERT_NE(made, nullptr);
  KvObject* m = KvObject::cast(made);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->Vista(), KvObject::VistaIndefinida);
  // The object was not added to a database, so the test has to delete it.
  delete made;
}

// A source that differs from the defaults in every field CopiaDados may touch.
class CopiaDadosTest : public KvObjectTest {
 protected:
  void SetUp() override {
    KvObjectTest::SetUp();
    src.setUserName(L"V1");
    src.setMaterial(7);
    src.setObjectType(KvObject::ObjetoVista);
    src.setAngleSecao(0.5);
    // Sets the view to Superior and the view angle to 0.25, and fills that view's list with the 6
    // vectors counted by the tests below.
    src.buildSide(KvObject::Superior, AcGePoint3d(1, 2, 0), 0.25, 300);
    src.buildGeratriz();
    src.setXscale(2);
    src.setProjeto(1);
    src.furos().Add(AcGeVector3d(0, 0, 10), AcGeVector3d(0, 10, 10), 14, 0, 0);
    src.planos().Add(AcGePlane(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis), AcGePoint3d(0, 0, 1));
    AcArray<AcDbObjectId> ids;
    // A null id is enough, because the copy tests look only at the number of links.
    ids.append(AcDbObjectId::kNull);
    src.setRelativeObj(&ids);
    DclFuracao d;
    // A bolt count above zero is needed for GetFuracaoByRezuvid to answer 1, which
    // expectDescriptionCopied relies on.
    d.numParafusos = 4;
    src.SetFuracaoByRezuvid(d);

    // From here the target gets data that CopiaDados must leave alone with either flag;
    // expectUntouchedExtras checks it.
    dst.setZCoordIni(5);
    dst.setZCoordEnd(6);
    dst.settipoBarra(KvObject::Pilar);
    dst.recortes(0).append(KvObjectRecorte());
    dst.splits().append(KvObjectSplit());
    dst.addKvObjectExtension(new KvObjectExtension);
    dst.buildSide(KvObject::Esquerda, AcGePoint3d::kOrigin, 0, 50);  // list 3 only
  }
  void expectUntouchedExtras() {
    EXPECT_EQ(dst.zCoordIni(), 5.0);
    EXPECT_EQ(dst.zCoordEnd(), 6.0);
    EXPECT_EQ(dst.tipoBarra(), KvObject::Pilar);
    EXPECT_EQ(dst.recortes(0).length(), 1);
    EXPECT_EQ(dst.splits().length(), 1);
    EXPECT_EQ(dst.numKvObjectExtensions(), 1);
  }
  // Fields copied with both flags. The target starts with another view, size and name, so each
  // match comes from the copy.
  void expectDescriptionCopied() {
    EXPECT_STREQ(dst.userName(), L"V1");
    EXPECT_EQ(dst.material(), 7);
    EXPECT_EQ(dst.ObjectType(), KvObject::ObjetoVista);
    EXPECT_EQ(dst.Vista(), KvObject::Superior);
    EXPECT_EQ(dst.angleSecao(), 0.5);
    EXPECT_EQ(dst.angleVista(), 0.25);
    EXPECT_TRUE(dst.startPoint().isEqualTo(src.startPoint()));
    EXPECT_TRUE(dst.endPoint().isEqualTo(src.endPoint()));
    EXPECT_EQ(dst.IsProjeto(), 1);
    EXPECT_EQ(dst.geratriz().Qtd(), 5);
    DclFuracao d;
    EXPECT_EQ(dst.GetFuracaoByRezuvid(d), 1);
  }
  KvTestRect src{100, 10};
  KvTestRect dst{20, 20};
};

// The view changes to Superior, yet the vector lists stay: Superior is still empty and the
// target's own 6 vectors remain under Esquerda. The x scale also keeps its default of 1, not the
// source's 2.
TEST_F(CopiaDadosTest, FlagZeroCopiesTheDescriptionOnly) {
  dst.CopiaDados(&src, 0);
  expectDescriptionCopied();
  expectUntouchedExtras();
  EXPECT_EQ(dst.GetNumVertex(KvObject::Superior), 0);
  EXPECT_EQ(dst.GetNumVertex(KvObject::Esquerda), 6);
  EXPECT_EQ(dst.furos().Qtd(), 0);
  EXPECT_EQ(dst.planos().Qtd(), 0);
  double x = 0;
  dst.Xscale(x);
  EXPECT_EQ(x, 1.0);
  AcArray<AcDbObjectId> ids;
  dst.RelativeObj(ids);
  EXPECT_EQ(ids.length(), 0);
}

// Lists are replaced, not merged: the source's empty Esquerda list wipes the target's 6 vectors.
TEST_F(CopiaDadosTest, FlagOneAlsoCopiesListsScalesLinksHolesAndPlanes) {
  dst.CopiaDados(&src, 1);
  expectDescriptionCopied();
  expectUntouchedExtras();
  EXPECT_EQ(dst.GetNumVertex(KvObject::Superior), 6);
  EXPECT_EQ(dst.GetNumVertex(KvObject::Esquerda), 0);  // src has it empty
  EXPECT_EQ(dst.furos().Qtd(), 1);
  EXPECT_EQ(dst.planos().Qtd(), 1);
  double x = 0;
  dst.Xscale(x);
  EXPECT_EQ(x, 2.0);
  AcArray<AcDbObjectId> ids;
  dst.RelativeObj(ids);
  EXPECT_EQ(ids.length(), 1);
}

// The target first has a name, so the null must come from the copy. The later call with a null
// source has to leave the view taken from src in place.
TEST_F(CopiaDadosTest, ANullNameStaysNullAndNullSourceIsIgnored) {
  src.setUserName(nullptr);
  dst.setUserName(L"old");
  dst.CopiaDados(&src, 0);
  EXPECT_EQ(dst.userName(), nullptr);
  dst.CopiaDados(nullptr, 1);
  EXPECT_EQ(dst.Vista(), KvObject::Superior);
}

TEST_F(KvObjectTest, UserNameCopiesIntoTheCallersBuffer) {
  KvTestRect m;
  // The initial text shows that a member without a name still writes an empty string into the
  // buffer.
  wchar_t buf[16] = L"xx";
  EXPECT_EQ(m.UserName(nullptr), Acad::eNotApplicable);
  EXPECT_EQ(m.UserName(buf), Acad::eOk);
  EXPECT_STREQ(buf, L"");
  m.setUserName(L"Viga 1");
  m.UserName(buf);
  EXPECT_STREQ(buf, L"Viga 1");
}

// The size counts the terminator: Secao has 5 letters, so 6 fits and 5 fails, and SecaoVerso needs
// 11. A failed call leaves the buffer as it was. Numbers 5 and 9 both read Desconhecida, while -1
// is refused.
TEST_F(KvObjectTest, VistaStrCopiesOnlyWhatFits) {
  struct Case {
    int view;
    unsigned size;
    int result;
    const wchar_t* text;
  };
  const Case cases[] = {
      {0, 6, 1, L"Secao"},     {6, 6, 0, L"unset"},         {6, 11, 1, L"SecaoVerso"},
      {1, 32, 1, L"Superior"}, {2, 32, 1, L"Inferior"},     {3, 32, 1, L"Esquerda"},
      {4, 32, 1, L"Direita"},  {5, 32, 1, L"Desconhecida"}, {9, 32, 1, L"Desconhecida"},
      {-1, 32, 0, L"unset"},   {0, 5, 0, L"unset"},
  };
  for (const Case& c : cases) {
    wchar_t buf[32] = L"unset";
    EXPECT_EQ(KvObject::vistaStr(static_cast<KvObject::KvVistas>(c.view), buf, c.size), c.result)
        << c.view;
    EXPECT_STREQ(buf, c.text) << c.view;
  }
}

TEST_F(KvObjectTest, BarRoleNames) {
  EXPECT_STREQ(KvObject::tipoBarraStr(KvObject::Barra), L"Barra");
  EXPECT_STREQ(KvObject::tipoBarraStr(KvObject::BanzoSuperior), L"Banzo Superior");
  EXPECT_STREQ(KvObject::tipoBarraStr(KvObject::Terca), L"Terca");
  EXPECT_EQ(KvObject::tipoBarraStr(static_cast<KvObject::TipoBarra>(10)), nullptr);
  EXPECT_EQ(KvObject::tipoBarraStr(static_cast<KvObject::TipoBarra>(-1)), nullptr);
  EXPECT_STREQ(KvObject::nomeTipoBarra(static_cast<KvObject::TipoBarra>(10)), L"");
  // Looking a role up by name ignores case, so differently typed texts find the same role.
  EXPECT_EQ(KvObject::tipoBarra(L"banzo superior"), KvObject::BanzoSuperior);
  EXPECT_EQ(KvObject::tipoBarra(L"TERCA"), KvObject::Terca);
  EXPECT_EQ(KvObject::tipoBarra(L"Treli\u00e7a"), -1);
  EXPECT_EQ(KvObject::tipoBarra(static_cast<const wchar_t*>(nullptr)), -1);
  KvTestRect m;
  // The setter takes a number beyond the known roles, and the name lookup then answers null.
  m.settipoBarra(static_cast<KvObject::TipoBarra>(12));
  EXPECT_EQ(m.tipoBarraStr(), nullptr);
}

// Fixes the codes other methods compare against: isSecao gives 2 for the four side views, 0 for
// Secao and SecaoVerso, and 1 for anything else. A change to these numbers would alter the length,
// scaling and view-switching code as well.
TEST_F(KvObjectTest, ViewPredicates) {
  struct Case {
    int view;
    int secao;
    int perfil;
    int inverted;
    Acad::ErrorStatus invertedStatus;
  };
  const Case cases[] = {
      {0, 0, 0, 0, Acad::eInvalidInput}, {1, 2, 1, 0, Acad::eOk},
      {2, 2, 1, 1, Acad::eOk},           {3, 2, 1, 1, Acad::eOk},
      {4, 2, 1, 0, Acad::eOk},           {5, 1, 0, 0, Acad::eInvalidInput},
      {6, 0, 0, 0, Acad::eInvalidInput}, {-1, 1, 0, 0, Acad::eInvalidInput},
  };
  for (const Case& c : cases) {
    const auto v = static_cast<KvObject::KvVistas>(c.view);
    EXPECT_EQ(KvObject::isSecao(v), c.secao) << c.view;
    EXPECT_EQ(KvObject::isVistaPerfil(v), c.perfil) << c.view;
    Acad::ErrorStatus es = Acad::eOk;
    EXPECT_EQ(KvObject::isInverted(v, es), c.inverted) << c.view;
    EXPECT_EQ(es, c.invertedStatus) << c.view;
  }
  Acad::ErrorStatus es = Acad::eOk;
  EXPECT_EQ(KvObject::verifyInversion(KvObject::Superior, KvObject::Inferior), 1);
  EXPECT_EQ(KvObject::verifyInversion(KvObject::Inferior, KvObject::Esquerda), 0);
  // Secao counts as not inverted and Inferior as inverted, so the answer is 1 even though the
  // status reports an unusable view.
  EXPECT_EQ(KvObject::verifyInversion(KvObject::Secao, KvObject::Inferior, es), 1);
  EXPECT_EQ(es, Acad::eInvalidInput);
}

// The quarter number k is reported even when the angle is refused: 0.78 is 0.497 of a quarter and
// rounds to 0, 0.8 is 0.509 and rounds to 1. The accepted deviation lies between 0.0001 and 0.01,
// wide enough for 3pi/2 typed with eight decimals.
TEST_F(KvObjectTest, IsRetRotatedAcceptsAnglesNearAQuarterTurnOnEitherSide) {
  struct Case {
    double angle;
    int result;
    int k;
  };
  const Case cases[] = {
      {0.0, 1, 0},
      {kTestPi, 1, 2},
      {kTestPi / 2 + 0.0001, 1, 1},
      {kTestPi / 2 - 0.0001, 1, 1},  // just below counts too
      {4.71238898, 1, 3},            // 3pi/2 as typed
      {kTestPi / 2 - 0.01, 0, 1},
      {0.78, 0, 0},
      {0.8, 0, 1},
  };
  for (const Case& c : cases) {
    KvTestRect m;
    m.setAngleSecao(c.angle);
    int k = -9;
    EXPECT_EQ(m.isRetRotated(k), c.result) << c.angle;
    EXPECT_EQ(k, c.k) << c.angle;
    EXPECT_EQ(m.isRetRotated(), c.result) << c.angle;
  }
}

// An argument of 1 turns back a quarter, so 0 becomes 3pi/2 and not -pi/2. Two turns forward then
// pass a full circle and end at pi/2.
TEST_F(KvObjectTest, OrthoRotateSecNormalises) {
  KvTestRect m;
  m.orthoRotateSec(1);
  EXPECT_NEAR(m.angleSecao(), 3 * kTestPi / 2, 1e-12);
  m.orthoRotateSec(0);
  m.orthoRotateSec(0);
  EXPECT_NEAR(m.angleSecao(), kTestPi / 2, 1e-12);
}

TEST_F(KvObjectTest, GetVistaRealFollowsTheSectionRotation) {
  struct Case {
    int view;
    double angle;
    int real;
    int inverted;
  };
  // Columns are view, section angle, the face really seen and its inversion. Esquerda turned by
  // pi/2 shows Superior inverted, and -pi/2 must give the same as 3pi/2. View 5 takes the table's
  // last row.
  const Case cases[] = {
      {3, kTestPi / 2, 1, 1},  {3, 0.78, 3, 0},        {1, 0, 1, 0},
      {1, kTestPi, 2, 1},      {2, kTestPi / 2, 3, 0}, {4, 3 * kTestPi / 2, 1, 0},
      {4, -kTestPi / 2, 1, 0}, {4, 4.71238898, 1, 0},  {5, 0, 3, 1},
      {5, kTestPi, 4, 0},
  };
  for (const Case& c : cases) {
    KvTestRect m;
    m.setVista(static_cast<KvObject::KvVistas>(c.view));
    m.setAngleSecao(c.angle);
    int inv = -1;
    EXPECT_EQ(m.GetVistaReal(inv), c.real) << c.view << " " << c.angle;
    EXPECT_EQ(inv, c.inverted) << c.view << " " << c.angle;
    // The orthogonal test agrees with the view it names.
    EXPECT_EQ(m.isRetRotated(), std::fabs(c.angle - 0.78) < 1e-9 ? 0 : 1);
  }
  // For the two section views the rotation is ignored and the inversion output must stay
  // untouched, hence the preset -7.
  for (int view : {0, 6}) {
    KvTestRect m;
    m.setVista(static_cast<KvObject::KvVistas>(view));
    m.setAngleSecao(kTestPi / 2);
    int inv = -7;
    EXPECT_EQ(m.GetVistaReal(inv), view);
    EXPECT_EQ(inv, -7);
  }
}

// The stored length 500 at scale 0.5 gives 1000. With projection on, the 200 between the ends
// gives 400, and in a section the stored length counts again although projection is still on.
TEST_F(KvObjectTest, GetComprimentoRealDividesByTheScale) {
  KvTestRect m;
  m.buildSide(KvObject::Superior, AcGePoint3d::kOrigin, 0, 500);
  m.setXscale(0.5);
  EXPECT_DOUBLE_EQ(m.getComprimentoReal(), 1000.0);
  // In projection the drawn distance between the ends counts.
  m.setProjeto(1);
  m.setendPoint(AcGePoint3d(200, 0, 0));
  EXPECT_DOUBLE_EQ(m.getComprimentoReal(), 400.0);
  m.setVista(KvObject::Secao);
  EXPECT_DOUBLE_EQ(m.getComprimentoReal(), 1000.0);
}

// The inverse of the case above: in a side view 1000 real is stored as 500 at scale 0.5, while a
// section stores the 1000 as given.
TEST_F(KvObjectTest, SetComprimentoRealScalesOnlyInSideViews) {
  KvTestRect m;
  m.setXscale(0.5);
  m.setVista(KvObject::Direita);
  m.setComprimentoReal(1000);
  double len = 0;
  m.Comprimento(len);
  EXPECT_EQ(len, 500.0);
  m.setVista(KvObject::Secao);
  m.setComprimentoReal(1000);
  m.Comprimento(len);
  EXPECT_EQ(len, 1000.0);
}

TEST_F(KvObjectTest, RelativeArraysAreCopiesAndNullIsRefused) {
  KvTestRect m;
  EXPECT_EQ(m.setRelativeDim(nullptr), Acad::eInvalidInput);
  AcArray<AcDbObjectId> ids;
  AcDbLine* line = new AcDbLine(AcGePoint3d::kOrigin, AcGePoint3d(1, 0, 0));
  const AcDbObjectId lineId = append(line);
  ids.append(lineId);
  EXPECT_EQ(m.setRelativeObj(&ids), Acad::eOk);
  // Emptying the caller's array must not affect the member, which shows that it kept its own copy.
  ids.setLogicalLength(0);
  EXPECT_EQ(m.isLinkedTo(lineId), 1);
  EXPECT_EQ(m.isLinkedTo(AcDbObjectId::kNull), 0);
  AcArray<AcDbObjectId> back;
  m.RelativeObj(back);
  ASSERT_EQ(back.length(), 1);
  EXPECT_EQ(back[0], lineId);
  // The member itself was not added to a database, so it has no valid id, whatever it is linked
  // to.
  EXPECT_EQ(m.hasValidId(), 0);
}

// With the second argument 1, holes come back relative to the outline's reference origin: (10, 10)
// less (5, 7) is (5, 3). With 0 they come back as stored.
TEST_F(KvObjectTest, HoleFurosRelativeMovesTheReferenceOriginToTheOrigin) {
  KvTestRect m;
  m.buildGeratriz();
  // Places the reference origin at (5, 7) through a vertex marked 5000 at the end of the outline.
  m.geratriz().Troca(AcGeVector3d(5, 7, 0), 5000, m.geratriz().Qtd());
  KvFuro f;
  f.Add(AcGeVector3d(10, 10, 0), AcGeVector3d(10, 10, 20), 14, 0, 0);
  m.setFuros(&f);
  KvFuro got;
  m.Furos(got, 0);
  EXPECT_TRUE(got.getIni(0).isEqualTo(AcGeVector3d(10, 10, 0)));
  m.Furos(got, 1);
  EXPECT_TRUE(got.getIni(0).isEqualTo(AcGeVector3d(5, 3, 0)));
  EXPECT_EQ(m.setFuros(nullptr), Acad::eInvalidInput);
}

TEST_F(KvObjectTest, FuracaoRecordKeepsTheDialogSwitches) {
  KvTestRect m;
  DclFuracao d;
  EXPECT_EQ(m.GetFuracaoByRezuvid(d), 0);
  DclFuracao in;
  // Every word gets its index plus one, so a word landing in the wrong place would show. This also
  // makes the bolt count nonzero, which the answer 1 below depends on.
  for (int i = 0; i < 24; ++i) in.word(i) = i + 1;
  m.SetFuracaoByRezuvid(in);
  DclFuracao out;
  EXPECT_EQ(m.GetFuracaoByRezuvid(out), 1);
  EXPECT_EQ(out.word(2), 3);
  EXPECT_EQ(out.word(23), 24);
  EXPECT_EQ(out.word(11), 0);  // the switches are not taken over by assignment
  // No bolts: no pattern, yet the record is still handed out.
  in.numParafusos = 0;
  m.SetFuracaoByRezuvid(in);
  DclFuracao none;
  // The return value tells whether there is a pattern, not whether the record was filled: words 0
  // and 3 still arrive as 1 and 4.
  EXPECT_EQ(m.GetFuracaoByRezuvid(none), 0);
  EXPECT_EQ(none.word(0), 1);
  EXPECT_EQ(none.word(3), 4);
}
