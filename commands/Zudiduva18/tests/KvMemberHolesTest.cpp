// Editing one hole of a member through its dialog: the values written back, delete, move and
// copy, the refused values and the cases where moving is not offered.
#include "../src/KvMemberCommands.h"
#include "ZudiduvaTestSupport.h"
#include "ed/HostDialogs.h"
#include "ed/DialogStack.h"
#include "ed/WinMessages.h"
#include "win/Resources.h"

#include <ostream>

namespace {

// A hole as its place along the member, its diameter and its stretch.
struct Hole {
  double z, diametro, stretch;
  bool operator==(const Hole&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Hole& h) {
  return os << "{" << h.z << ", " << h.diametro << ", " << h.stretch << "}";
}

std::vector<Hole> holesOf(const AcDbObjectId& id) {
  std::vector<Hole> out;
  KvObject* m = nullptr;
  if (acdbOpenObject(m, id, AcDb::kForRead) != Acad::eOk) return out;
  KvFuro f;
  m->Furos(f, 0);
  m->close();
  for (int i = 0; i < f.Qtd(); ++i)
    out.push_back({std::round(f.getIni(i).z * 1000) / 1000, f.getDiametro(i), f.getStretch(i)});
  return out;
}

// The vertex the member draws for hole index in its current view.
KvVector holeVector(const AcDbObjectId& id, int index) {
  KvObject* m = nullptr;
  KvVector out;
  if (acdbOpenObject(m, id, AcDb::kForRead) != Acad::eOk) return out;
  KvVector* v = nullptr;
  if (m->getFuroVertex(v, index)) out = *v;
  m->close();
  return out;
}

}  // namespace

class EditHoleTest : public ZudiduvaTest {
 protected:
  void SetUp() override {
    ZudiduvaTest::SetUp();
    kved::resetDialogSession();
    drilledPlate();
  }
  // A plate along X seen from above with one round hole of 18 at 500.
  void drilledPlate() {
    m = plate(AcGePoint3d(0, 0, 0), 1000);
    KvObject* member = nullptr;
    ASSERT_EQ(acdbOpenObject(member, m, AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(member->FurarVista(AcGePoint3d(500, 0, 0), 1.0, 18, 0, 0, -1, 0), Acad::eOk);
    member->close();
  }
  void edit(const std::vector<std::wstring>& lines) {
    for (const auto& l : lines) kved::pushInput(l);
    EditHole(m, holeVector(m, 0));
  }
  AcDbObjectId m;
};

TEST_F(EditHoleTest, OkWritesTheDiameterAndStretchOnlyForValidValues) {
  struct Case {
    std::vector<std::wstring> lines;
    Hole hole;
    int status;
  } cases[] = {
      {{L"{dialog set 1027 22}", L"{dialog ok}"}, {500, 22, 0}, 1},
      {{L"{dialog press 1033}", L"{dialog set 1031 40}", L"{dialog ok}"}, {500, 18, 22}, 1},
      // Round whatever the length says.
      {{L"{dialog set 1031 40}", L"{dialog ok}"}, {500, 18, 0}, 1},
      // Refused: no diameter, or an oblong length shorter than the diameter; the dialog stays.
      {{L"{dialog set 1027 0}", L"{dialog ok}", L"{dialog cancel}"}, {500, 18, 0}, 2},
      {{L"{dialog press 1033}", L"{dialog set 1031 10}", L"{dialog ok}", L"{dialog cancel}"},
       {500, 18, 0},
       2},
  };
  for (const Case& c : cases) {
    drilledPlate();
    kved::clearTranscript();
    edit(c.lines);
    EXPECT_EQ(holesOf(m), std::vector<Hole>{c.hole}) << kvwin::toUtf8(said());
    EXPECT_NE(said().find(L"ends with status " + std::to_wstring(c.status) + L"."),
              std::wstring::npos)
        << kvwin::toUtf8(said());
    EXPECT_EQ(kved::pendingInput(), 0u);
  }
}

TEST_F(EditHoleTest, DeleteMoveAndCopy) {
  edit({L"{dialog press 1036}", L"700,0"});  // Copiar leaves the old hole
  EXPECT_EQ(holesOf(m), (std::vector<Hole>{{500, 18, 0}, {700, 18, 0}}));
  // Mover keeps the old hole's values whatever the edits say.
  edit({L"{dialog set 1027 30}", L"{dialog press 1035}", L"300,0"});
  EXPECT_EQ(holesOf(m), (std::vector<Hole>{{700, 18, 0}, {300, 18, 0}}));
  edit({L"{dialog press 1034}"});
  EXPECT_EQ(holesOf(m), (std::vector<Hole>{{300, 18, 0}}));
  // No point given: nothing moves.
  edit({L"{dialog press 1035}"});
  EXPECT_EQ(holesOf(m), (std::vector<Hole>{{300, 18, 0}}));
}

TEST_F(EditHoleTest, AMoveThatCannotDrillKeepsTheHole) {
  edit({L"{dialog press 1035}", L"500,900"});
  EXPECT_EQ(holesOf(m), (std::vector<Hole>{{500, 18, 0}})) << kvwin::toUtf8(said());
}

TEST_F(EditHoleTest, MovingIsNotOfferedInASectionNorForAHoleOutline) {
  // A hole drawn as its outline.
  KvObject* member = nullptr;
  ASSERT_EQ(acdbOpenObject(member, m, AcDb::kForWrite), Acad::eOk);
  KvVector* found = nullptr;
  int position = 0;
  ASSERT_TRUE(member->getFuroVertex(found, 0, position));
  KvVector outline = *found;
  outline.setType(kKvHoleSide);
  member->UpdateVector(position, outline);
  member->close();
  edit({L"{dialog press 1035}", L"{dialog press 1036}", L"{dialog cancel}"});
  EXPECT_EQ(kved::refusedDialogActions(), 2) << kvwin::toUtf8(said());
  EXPECT_EQ(holesOf(m), (std::vector<Hole>{{500, 18, 0}}));

  // A member drawn as a section, with a hole and a vertex standing for it.
  kved::resetDialogSession();
  m = plate(AcGePoint3d(0, 0, 0), 1000, 0.0, KvObject::Secao);
  ASSERT_EQ(acdbOpenObject(member, m, AcDb::kForWrite), Acad::eOk);
  KvFuro holes;
  holes.Add(AcGeVector3d(0, 0, 500), AcGeVector3d(0, 10, 500), 18, 0, 0);
  member->setFuros(&holes);
  KvVector face;
  ASSERT_TRUE(member->GetVector(KvObject::Secao, 1, face));
  face.setType(kKvHoleFace);
  face.setIndexFur(0);
  ASSERT_TRUE(member->UpdateVector(KvObject::Secao, 1, face));
  member->close();
  kved::clearTranscript();
  for (const wchar_t* l : {L"{dialog press 1035}", L"{dialog cancel}"}) kved::pushInput(l);
  EditHole(m, face);
  EXPECT_EQ(kved::refusedDialogActions(), 1) << kvwin::toUtf8(said());
  EXPECT_EQ(holesOf(m), (std::vector<Hole>{{500, 18, 0}}));
}

// Cut between two holes and kept both ways, each half still edits the hole it kept.
TEST_F(EditHoleTest, EachHalfOfACutEditsTheHoleItKept) {
  KvObject* member = nullptr;
  ASSERT_EQ(acdbOpenObject(member, m, AcDb::kForWrite), Acad::eOk);
  EXPECT_EQ(member->FurarVista(AcGePoint3d(200, 0, 0), 1.0, 18, 0, 0, -1, 0), Acad::eOk);
  member->close();
  run({L"KVCORTE", L"{pick 100,5}", L"350,-100", L"350,100", L"100,0", L"Não"});
  ads_name last;
  AcDbObjectId copy;
  ASSERT_EQ(acdbEntLast(last), RTNORM);
  ASSERT_EQ(acdbGetObjectId(copy, last), Acad::eOk);
  ASSERT_NE(copy, m) << kvwin::toUtf8(said());
  for (const AcDbObjectId& half : {m, copy}) {
    ASSERT_EQ(holesOf(half).size(), 1u) << kvwin::toUtf8(said());
    for (const wchar_t* l : {L"{dialog set 1027 22}", L"{dialog ok}"}) kved::pushInput(l);
    EditHole(half, holeVector(half, 0));
    EXPECT_EQ(holesOf(half)[0].diametro, 22) << kvwin::toUtf8(said());
  }
  kved::clearInput();
}

TEST_F(EditHoleTest, AVertexWithoutItsHoleIsRefusedWithAMessage) {
  // An edge marked as a hole outline has no hole behind it.
  const AcDbObjectId bare = plate(AcGePoint3d(0, 500, 0), 1000);
  for (const AcDbObjectId& id : {bare, m}) {
    KvObject* member = nullptr;
    ASSERT_EQ(acdbOpenObject(member, id, AcDb::kForWrite), Acad::eOk);
    KvVector v;
    member->GetVector(1, v);
    v.setType(kKvHoleSide);
    v.setIndexFur(-1);
    member->UpdateVector(1, v);
    member->close();
  }
  KvVector picked;
  picked.setIndexFur(-1);
  kved::clearTranscript();
  EditHole(bare, picked);
  EXPECT_EQ(said(), L"\nFuração não encontrada na barra.");
  kved::clearTranscript();
  EditHole(m, picked);
  EXPECT_EQ(said(), L"\nEste furo é inválido ou não pode ser editado.");
  // No vertex for the index: silent.
  kved::clearTranscript();
  picked.setIndexFur(7);
  EditHole(m, picked);
  EXPECT_EQ(said(), L"");
  // A vertex naming a hole past the list: nothing to edit, nothing drilled.
  KvObject* member = nullptr;
  ASSERT_EQ(acdbOpenObject(member, m, AcDb::kForWrite), Acad::eOk);
  KvVector stale;
  member->GetVector(2, stale);
  stale.setType(kKvHoleSide);
  stale.setIndexFur(3);
  member->UpdateVector(2, stale);
  member->close();
  kved::clearTranscript();
  for (const wchar_t* l : {L"{dialog press 1036}", L"700,0"}) kved::pushInput(l);
  picked.setIndexFur(3);
  EditHole(m, picked);
  EXPECT_EQ(said(), L"\nEste furo é inválido ou não pode ser editado.");
  kved::clearInput();
  EXPECT_EQ(holesOf(m), (std::vector<Hole>{{500, 18, 0}}));
}

class DrillTest : public ZudiduvaTest {
 protected:
  // Drills through the member's menu, clicked at the point, with those answers.
  void drill(const AcGePoint3d& at, const std::vector<std::wstring>& lines,
             const wchar_t* item = L"&Redondo") {
    kved::resetDialogSession();
    // A hole edited outside a command leaves its last prompt on the command line, and the
    // member menu waits for an idle one: any command ending brings back "Command: ".
    run({L"(princ)"});
    static const wchar_t* chosen;
    chosen = item;
    kvwin::setPopupMenuAnswer([](HMENU menu) { return itemNamed(menu, chosen); });
    for (const auto& l : lines) kved::pushInput(l);
    EXPECT_TRUE(kved::mouseClick(kved::MouseEvent::RightClick, at));
    kved::runQueuedCommands();
    kved::answerBoxesAndMenusFromScript();
  }
};

TEST_F(DrillTest, ASideViewDrillsWithTheValuesTheDialogShowsAtEachPoint) {
  const AcDbObjectId m = plate(AcGePoint3d(0, 0, 0), 1000);
  drill(AcGePoint3d(200, 5, 0),
        {L"{dialog set 1047 18}", L"500,0", L"{dialog press 1038}", L"{dialog set 1048 10}",
         L"600,0", L"{dialog set 1048 40}", L"700,0", L"{dialog press 1037}", L"800,0",
         L"{dialog set 1047 0}", L"{dialog ok}", L"900,0"});
  EXPECT_EQ(holesOf(m),
            (std::vector<Hole>{{500, 18, 0}, {600, 18, 0}, {700, 18, 22}, {800, 18, 0}}))
      << kvwin::toUtf8(said());
  // Seen from above, "Todas" starts unchecked.
  EXPECT_NE(said().find(L"1040 Button \"Todas\" value 0"), std::wstring::npos)
      << kvwin::toUtf8(said());
  // OK with no diameter ended the prompt: the last point was never asked for.
  EXPECT_NE(said().find(L"furação: {esc}"), std::wstring::npos) << kvwin::toUtf8(said());
  EXPECT_EQ(said().find(L"furação: 900,0"), std::wstring::npos);
}

TEST_F(DrillTest, ASectionDrillsAtTheDepthFromItsEndOnlyInsideTheMember) {
  // Seen from the back the depth counts from the other end.
  for (auto [view, y] : {std::pair{KvObject::Secao, 0}, {KvObject::SecaoVerso, 1000}}) {
    const AcDbObjectId m = plate(AcGePoint3d(0, y, 0), 1000, 0.0, view);
    const std::wstring from = L"0," + std::to_wstring(y - 50), to = L"0," + std::to_wstring(y + 50);
    drill(AcGePoint3d(0, y, 0),
          {L"{dialog set 1045 300}", from, to, L"{dialog set 1045 2000}", from, to,
           L"{dialog set 1045 -1}", from, to, L"{dialog set 1047 0}", L"{dialog ok}"});
    const double z = view == KvObject::Secao ? 300.0 : 700.0;
    EXPECT_EQ(holesOf(m), (std::vector<Hole>{{z, 10, 0}})) << view << kvwin::toUtf8(said());
    EXPECT_NE(said().find(L"inicial: {esc}"), std::wstring::npos) << kvwin::toUtf8(said());
    kved::clearTranscript();
  }
}

namespace {

// Every value of each hole of the member, to 0.001: start, end, diameter, stretch, angle.
std::vector<std::wstring> nodesOf(const AcDbObjectId& id) {
  std::vector<std::wstring> out;
  KvObject* m = nullptr;
  if (acdbOpenObject(m, id, AcDb::kForRead) != Acad::eOk) return out;
  KvFuro f;
  m->Furos(f, 0);
  m->close();
  const auto r = [](double v) {
    wchar_t s[32];
    std::swprintf(s, 32, L"%.3f", std::fabs(v) < 5e-4 ? 0.0 : v);
    return std::wstring(s);
  };
  for (int i = 0; i < f.Qtd(); ++i) {
    const AcGeVector3d a = f.getIni(i), b = f.getFim(i);
    out.push_back(r(a.x) + L"," + r(a.y) + L"," + r(a.z) + L" " + r(b.x) + L"," + r(b.y) + L"," +
                  r(b.z) + L" d" + r(f.getDiametro(i)) + L" s" + r(f.getStretch(i)) + L" a" +
                  r(f.getAngle(i)));
  }
  return out;
}

}  // namespace

TEST_F(DrillTest, EachSideViewStartsTodasAsItsViewSaysAndCancelEndsThePrompt) {
  struct Case {
    KvObject::KvVistas view;
    const wchar_t *todas, *face;
  };
  const Case cases[] = {
      {KvObject::Superior, L"1040 Button \"Todas\" value 0", L"1041 Edit \"1\"\n"},
      {KvObject::Inferior, L"1040 Button \"Todas\" value 0", L"1041 Edit \"1\"\n"},
      {KvObject::Esquerda, L"1040 Button \"Todas\" value 1", L"1041 Edit \"1\" disabled\n"},
      {KvObject::Direita, L"1040 Button \"Todas\" value 1", L"1041 Edit \"1\" disabled\n"},
  };
  for (const Case& c : cases) {
    const double y = 3000.0 * static_cast<int>(c.view);
    const AcDbObjectId m = plate(AcGePoint3d(0, y, 0), 1000, 0.0, c.view);
    const std::wstring at = L"," + std::to_wstring(static_cast<int>(y));
    kved::clearTranscript();
    // The point after Cancel reaches the command line, not the prompt.
    drill(AcGePoint3d(200, y, 0), {L"{dialog cancel}", L"600" + at});
    EXPECT_NE(said().find(c.todas), std::wstring::npos) << c.view << kvwin::toUtf8(said());
    EXPECT_NE(said().find(c.face), std::wstring::npos) << c.view;
    EXPECT_NE(said().find(L"furação: {esc}"), std::wstring::npos) << c.view;
    EXPECT_EQ(said().find(L"furação: 600"), std::wstring::npos) << c.view;
    EXPECT_TRUE(holesOf(m).empty()) << c.view;
  }
  // Cancel keeps what was drilled before it.
  const AcDbObjectId m = plate(AcGePoint3d(0, 0, 0), 1000);
  drill(AcGePoint3d(200, 5, 0), {L"{dialog set 1047 18}", L"500,0", L"{dialog cancel}"});
  EXPECT_EQ(nodesOf(m), std::vector<std::wstring>{
                            L"0.000,200.000,500.000 0.000,0.000,500.000 d18.000 s0.000 a3.142"});
}

TEST_F(DrillTest, ASectionSeenFromTheBackMirrorsTheHolesDirection) {
  struct Case {
    KvObject::KvVistas view;
    int y;
    const wchar_t* hole;
  };
  const Case cases[] = {
      {KvObject::Secao, 0, L"0.000,0.000,300.000 5.000,8.333,300.000 d10.000 s0.000 a3.142"},
      {KvObject::SecaoVerso, 1000,
       L"0.000,0.000,700.000 -5.000,8.333,700.000 d10.000 s0.000 a0.000"},
  };
  for (const Case& c : cases) {
    const AcDbObjectId m = plate(AcGePoint3d(0, c.y, 0), 1000, 0.0, c.view);
    drill(AcGePoint3d(0, c.y, 0),
          {L"{dialog set 1045 300}", L"-30," + std::to_wstring(c.y - 50),
           L"30," + std::to_wstring(c.y + 50), L"{dialog set 1047 0}", L"{dialog ok}"});
    EXPECT_EQ(nodesOf(m), std::vector<std::wstring>{c.hole}) << c.view << kvwin::toUtf8(said());
  }
}

TEST_F(DrillTest, ClosingTheDialogEndsThePromptOnlyWhenItWouldDrillNothing) {
  struct Case {
    const char* what;
    KvObject::KvVistas view;
    std::vector<std::wstring> lines;
    std::vector<Hole> holes;
    const wchar_t* ended;  // the end of the prompt that took the ESC; null when none did
  };
  const Case cases[] = {
      // The values last shown stay for the points that follow.
      {"side view, closed with a diameter",
       KvObject::Superior,
       {L"{dialog set 1047 18}", L"{dialog close}", L"500,0"},
       {{500, 18, 0}},
       nullptr},
      {"side view, closed without one",
       KvObject::Superior,
       {L"{dialog set 1047 0}", L"{dialog close}", L"500,0"},
       {},
       L"furação: "},
      {"side view, oblong without a length",
       KvObject::Superior,
       {L"{dialog press 1038}", L"{dialog close}", L"500,0"},
       {},
       L"furação: "},
      {"section, closed without a diameter",
       KvObject::Secao,
       {L"{dialog set 1047 0}", L"{dialog close}", L"0,-50"},
       {},
       L"inicial: "},
  };
  for (const Case& c : cases) {
    const AcDbObjectId m = plate(AcGePoint3d(0, 0, 0), 1000, 0.0, c.view);
    kved::clearTranscript();
    drill(AcGePoint3d(c.view == KvObject::Secao ? 0 : 200, c.view == KvObject::Secao ? 0 : 5, 0),
          c.lines);
    EXPECT_EQ(holesOf(m), c.holes) << c.what << kvwin::toUtf8(said());
    if (c.ended) {
      const std::wstring prompt = c.ended;
      EXPECT_NE(said().find(prompt + L"{esc}"), std::wstring::npos)
          << c.what << kvwin::toUtf8(said());
      // The point after the close reached the command line, not the prompt.
      EXPECT_EQ(said().find(prompt + c.lines.back()), std::wstring::npos) << c.what;
    } else {
      EXPECT_EQ(said().find(L"{esc}"), std::wstring::npos) << c.what << kvwin::toUtf8(said());
    }
    acDocManager->closeAllDocuments();
    doc = acDocManager->openDocument(new AcDbDatabase(true, false), nullptr, true);
    db = doc->database();
  }
}
