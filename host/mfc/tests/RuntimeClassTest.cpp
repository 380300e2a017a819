/*
 * Checks the framework's run-time class records from both ends: objects made from a record, and
 * objects asked which records they descend from. Three small classes carry the macros, two of them
 * creatable and one with type information alone. One test builds a dialog through its record and
 * runs it modally on a queued cancel line; the other compares kinds up, down and across the base
 * chain.
 */
#include <gtest/gtest.h>

#include <memory>

#include "ed/CommandLine.h"
#include "ed/DialogStack.h"
#include "ed/Transcript.h"
#include "mfc/afxwin.h"

namespace {

// A dialog creatable by its class, a window that only knows its class, and a plain object.
class Pane : public CDialog {
  DECLARE_DYNCREATE(Pane)

 public:
  // Creation by class passes no arguments, so the template id is fixed here.
  Pane() : CDialog(200) {}
  bool initialised = false;

 protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    initialised = true;
    return TRUE;
  }
};
IMPLEMENT_DYNCREATE(Pane, CDialog)

class Plain : public CWnd {
  DECLARE_DYNAMIC(Plain)
};
// This macro puts no factory in the record, so CreateObject on Plain gives null, unlike the two
// DYNCREATE classes.
IMPLEMENT_DYNAMIC(Plain, CWnd)

class Shape : public CObject {
  DECLARE_DYNCREATE(Shape)
};
IMPLEMENT_DYNCREATE(Shape, CObject)

TEST(RuntimeClass, ADialogMadeByItsClassIsAWholeDialog) {
  std::unique_ptr<CObject> made(RUNTIME_CLASS(Pane)->CreateObject());
  auto* pane = dynamic_cast<Pane*>(made.get());
  ASSERT_NE(pane, nullptr);
  EXPECT_EQ(made->GetRuntimeClass(), RUNTIME_CLASS(Pane));
  EXPECT_STREQ(made->GetRuntimeClass()->m_lpszClassName, "Pane");
  EXPECT_EQ(made->GetRuntimeClass()->m_nObjectSize, static_cast<int>(sizeof(Pane)));
  kved::resetDialogSession();
  kved::clearInput();
  kved::pushInput(L"{dialog cancel}");
  EXPECT_EQ(pane->DoModal(), IDCANCEL);
  EXPECT_TRUE(pane->initialised);
}

TEST(RuntimeClass, KindsFollowTheBasesAndOnlyCreatableClassesAreMade) {
  Plain plain;
  const CObject& asObject = plain;
  struct Case {
    CRuntimeClass* cls;
    BOOL kind;
  } cases[] = {{RUNTIME_CLASS(Plain), TRUE},
               {RUNTIME_CLASS(CWnd), TRUE},
               {RUNTIME_CLASS(CCmdTarget), TRUE},
               {RUNTIME_CLASS(CObject), TRUE},
               {RUNTIME_CLASS(CDialog), FALSE},
               {RUNTIME_CLASS(Shape), FALSE},
               {nullptr, FALSE}};
  // Plain's chain runs through CWnd, CCmdTarget and CObject; CDialog is another branch below CWnd,
  // so it answers FALSE.
  for (const Case& c : cases)
    EXPECT_EQ(asObject.IsKindOf(c.cls), c.kind) << (c.cls ? c.cls->m_lpszClassName : "null");
  EXPECT_EQ(RUNTIME_CLASS(Plain)->CreateObject(), nullptr);
  EXPECT_EQ(RUNTIME_CLASS(CWnd)->CreateObject(), nullptr);
  std::unique_ptr<CObject> shape(RUNTIME_CLASS(Shape)->CreateObject());
  ASSERT_NE(shape, nullptr);
  EXPECT_TRUE(shape->IsKindOf(RUNTIME_CLASS(CObject)));
  EXPECT_FALSE(shape->IsKindOf(RUNTIME_CLASS(CWnd)));
  EXPECT_FALSE(RUNTIME_CLASS(CObject)->IsDerivedFrom(RUNTIME_CLASS(Shape)));
}

}  // namespace
