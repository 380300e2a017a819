// The column pick: one-member columns, the refused placements, the confirmation, the
// complementary member with its checks, and the widths and views of two-member columns.
#include <gtest/gtest.h>

#include "BaseColFixture.h"
#include "ed/CommandLine.h"
#include "ed/Transcript.h"
#include "KvObjects18/members/KvCantoneiraDobrada.h"
#include "KvObjects18/members/KvISoldado.h"
#include "KvObjects18/members/KvUDobrado.h"

namespace {

using basecoltest::BaseColTest;

// A right angle, used both for the bends of the members and for a section turned by a quarter.
constexpr double kRight = 1.5707963267948966;

class BaseColPick : public BaseColTest {
 protected:
  // A member standing from (x, y) up 3000.
  AcDbObjectId channel(double x, KvObject::KvVistas view, double angle, double mesa = 60,
                       double y = 0) {
    AcGePoint3d s(x, y, 0), e(x, y + 3000, 0);
    // mesa is passed for both flanges, so a case that changes it keeps the channel symmetric.
    return append(new KvUDobrado(s, e, view, 150, mesa, mesa, 3, 3, kRight, kRight, angle, 0));
  }
  AcDbObjectId angleMember(double x, KvObject::KvVistas view, double angle, double y = 0) {
    AcGePoint3d s(x, y, 0), e(x, y + 3000, 0);
    return append(new KvCantoneiraDobrada(s, e, view, 60, 60, 3, 3, kRight, angle, 0));
  }
  // Runs the pick with the answers given: its result, and the transcript in said.
  int pick(const std::vector<std::wstring>& answers) {
    // The transcript is cleared after the script is loaded and before the pick, so said holds this
    // pick alone.
    baseColDefineRaiz();
    script(answers);
    kved::clearTranscript();
    // Reset each time, so that a refused pick cannot pass on the values of the one before.
    pilar = DadosPilar();
    const int result = selecionaPilar(pilar);
    said = kved::transcript();
    // A pick that ends early leaves answers unread, and the next pick would otherwise take them as
    // its own.
    kved::clearInput();
    return result;
  }
  using BaseColTest::pick;

  // Filled by the latest pick; the tests read it straight after the call, before another pick
  // resets it.
  DadosPilar pilar = {};
  std::wstring said;
};

TEST_F(BaseColPick, OneMemberColumnsAreTakenAndViewCopiesAndOtherEntitiesRefused) {
  AcGePoint3d s(500, 200, 0), e(500, 3200, 0);
  const AcDbObjectId i =
      append(new KvISoldado(s, e, KvObject::Esquerda, 300, 150, 150, 6.3, 8, 0, 0));
  // -1 is the result for a column whose sizes are all known; the open cases below return 2 or 3.
  EXPECT_EQ(pick({pick(i)}), -1) << kvwin::toUtf8(said);
  EXPECT_EQ(pilar.tipo, 2);
  EXPECT_DOUBLE_EQ(pilar.h, 300);
  EXPECT_DOUBLE_EQ(pilar.t, 8);
  EXPECT_DOUBLE_EQ(pilar.tw, 6.3);
  // The member runs from y = 200 to y = 3200.
  EXPECT_DOUBLE_EQ(pilar.y, 200) << "the lower end";
  {
    AcGePoint3d s3(3000, 0, 0), e3(3000, 3000, 0);
    const AcDbObjectId up =
        append(new KvISoldado(s3, e3, KvObject::Superior, 300, 150, 150, 6.3, 8, kRight, 0));
    EXPECT_EQ(pick({pick(up)}), -1);
    EXPECT_EQ(pilar.vista, 1);
    EXPECT_EQ(pilar.angSecao, kRight);
  }
  AcGePoint3d s2(900, 0, 0), e2(900, 3000, 0);
  auto* copy = new KvISoldado(s2, e2, KvObject::Esquerda, 300, 150, 150, 6.3, 8, 0, 0);
  // The section and placement match the first member, which was accepted, so the object type alone
  // causes the refusal.
  copy->setObjectType(KvObject::ObjetoVista);
  EXPECT_EQ(pick({pick(append(copy))}), 0);
  EXPECT_TRUE(has(said, L"Alert: Este módulo não pode ser utilizado em vistas!"));
  // Something that is not a member gives 1, apart from the 0 of a refusal or a cancelled prompt.
  EXPECT_EQ(pick({pick(addLine(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 100, 0)))}), 1);
  EXPECT_EQ(pick({L"{esc}"}), 0);
}

TEST_F(BaseColPick, AChannelIsRefusedOrTakenAsOneOfTwoByItsPlacement) {
  EXPECT_EQ(pick({pick(channel(0, KvObject::Direita, 0))}), 0);
  EXPECT_TRUE(has(said, L"Alert: Este perfil não é contemplado neste módulo!"))
      << kvwin::toUtf8(said);
  // This placement is turned down at once, without asking whether the channel is one of two.
  EXPECT_FALSE(has(said, L"Dialog confirma"));
  // Members stand apart: a pick finds the entity at its point.
  EXPECT_EQ(pick({pick(channel(1000, KvObject::Esquerda, 0)), L"{dialog press sim}"}), 2)
      << kvwin::toUtf8(said);
  // One channel seen this way does not tell the distance to its partner, so d stays 0, and no
  // second pick is asked for.
  EXPECT_EQ(pilar.d, 0.0);
  EXPECT_EQ(pilar.vista, 3);
  EXPECT_EQ(pilar.tipo, 1);
  // The same placement as the one just taken: answering no ends in the alert of an unsupported
  // section.
  EXPECT_EQ(pick({pick(channel(2000, KvObject::Esquerda, 0)), L"{dialog press nao}"}), 0);
  EXPECT_TRUE(has(said, L"Alert: Este perfil não é contemplado neste módulo!"));
}

TEST_F(BaseColPick, TwoChannelsMustMatchInEverySize) {
  // A difference of 0.5 is refused and one of 1e-7 is let through, so the sizes are compared with
  // a tolerance between the two.
  struct Case {
    double mesa;
    int result;
  } cases[] = {{60.5, 0}, {60 + 1e-7, -1}};
  double x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mesa);
    const AcDbObjectId first = channel(x, KvObject::Inferior, 0);
    const AcDbObjectId second = channel(x + 300, KvObject::Superior, 0, c.mesa);
    // Picked between the two channels: it draws an alert, but the prompt goes on and still takes
    // the second member.
    const AcDbObjectId line = addLine(AcGePoint3d(x - 50, 0, 0), AcGePoint3d(x - 50, 100, 0));
    EXPECT_EQ(pick({pick(first), L"{dialog press sim}", pick(line), pick(second)}), c.result)
        << kvwin::toUtf8(said);
    EXPECT_TRUE(has(said, L"Alert: Este não é um perfil válido para o pilar neste módulo"));
    if (c.result == 0) {
      EXPECT_TRUE(has(said,
                      L"Alert: O Perfil selecionado não possui medidas semelhantes "
                      L"em:\n\n\t-Mesa (b)\n"))
          << kvwin::toUtf8(said);
      // The alert lists just the sizes that differ, and both channels are 150 high.
      EXPECT_FALSE(has(said, L"Altura (H)"));
    } else {
      // The 300 between the members plus a third of the 60 flange on each side, 340. The
      // comparison leaves no room for the extra 1e-7, so the flange comes from the first member.
      EXPECT_DOUBLE_EQ(pilar.d, 300 + 2 * 60.0 / 3);
      EXPECT_EQ(pilar.vista, 2);
      EXPECT_DOUBLE_EQ(pilar.x, x + 150);
    }
    // Moves the next pair well away, since a pick finds what stands at its point.
    x += 2000;
  }
}

TEST_F(BaseColPick, TwoAnglesStandAtOneHeightAndAskHowTheyAreSeen) {
  const AcDbObjectId first = angleMember(0, KvObject::Esquerda, 0);
  // A difference of only 0.01 in the height of the feet is enough for a refusal.
  EXPECT_EQ(pick({pick(first), L"{dialog press sim}",
                  pick(angleMember(400, KvObject::Superior, 0, 0.01))}),
            0);
  EXPECT_TRUE(has(said,
                  L"Alert: Impossível implementar base  de pilar em perfis com posicões "
                  L"não iguais!"))
      << kvwin::toUtf8(said);
  const AcDbObjectId second = angleMember(200, KvObject::Superior, 0);
  EXPECT_EQ(pick({pick(first), L"{dialog press sim}", pick(second), L"{dialog press frontal}"}), 3)
      << kvwin::toUtf8(said);
  EXPECT_EQ(pilar.vista, 1);
  // The overall size is 200 + 2 * 20 = 240. Seen from the front it goes to tw and d is left open;
  // seen from the side, below, the same 240 goes to d.
  EXPECT_DOUBLE_EQ(pilar.tw, 200 + 2 * 60.0 / 3);
  EXPECT_EQ(pilar.d, 0.0);
  EXPECT_EQ(pilar.tipo, 3);
  EXPECT_EQ(pick({pick(first), L"{dialog press sim}", pick(second), L"{dialog press lateral}"}), 3);
  EXPECT_EQ(pilar.vista, 3);
  EXPECT_DOUBLE_EQ(pilar.d, 200 + 2 * 60.0 / 3);
  // Facing away from each other they make no column.
  EXPECT_EQ(
      pick({pick(first), L"{dialog press sim}", pick(angleMember(-200, KvObject::Superior, 0))}),
      0);
  EXPECT_TRUE(has(said, L"Alert: Este módulo não pode implementar base de pilar nestes perfis!"))
      << kvwin::toUtf8(said);
}

TEST_F(BaseColPick, APickInTheBaseDialogLocksTheSectionAndAskedWidthsStayOpen) {
  const AcDbObjectId first = angleMember(0, KvObject::Esquerda, 0);
  const AcDbObjectId second = angleMember(200, KvObject::Superior, 0);
  const std::wstring said =
      dialog({L"{dialog set dn 20}", L"{dialog press pick_btn}", pick(first), L"{dialog press sim}",
              pick(second), L"{dialog press frontal}"});
  // The dialog is shown again after the pick. Searching from the end finds that last display, as
  // the earlier one still has the fields unlocked.
  const std::size_t again = said.rfind(L"Dialog base_pilar:");
  ASSERT_NE(again, std::wstring::npos) << kvwin::toUtf8(said);
  const std::wstring shown = said.substr(again);
  // A value typed before the pick must survive the dialog being closed and reopened.
  EXPECT_TRUE(has(shown, L"edit_box dn \"Diâmetro:\" = \"20\"")) << kvwin::toUtf8(shown);
  EXPECT_TRUE(has(shown, L"edit_box base_h = \"60\" (disabled)"));
  EXPECT_TRUE(has(shown, L"edit_box base_d = \"0\"")) << "the width still to give";
  // The pair was seen from the front, so the pick could not supply d, and the field has to stay
  // editable.
  EXPECT_FALSE(has(shown, L"edit_box base_d = \"0\" (disabled)"));
  EXPECT_TRUE(has(shown, L"edit_box base_tw = \"240\" (disabled)"));
  EXPECT_EQ(dadosBase.tipo_perfil, 3);
  EXPECT_EQ(dadosBase.pilar_sel, 1);
  // A line is no column: the dialog says so.
  const std::wstring other =
      dialog({L"{dialog press pick_btn}",
              pick(addLine(AcGePoint3d(5000, 0, 0), AcGePoint3d(5000, 1, 0)))});
  EXPECT_TRUE(has(other, L"Este perfil não é contemplado neste modulo\"")) << kvwin::toUtf8(other);
}

}  // namespace
