// System variables: types, defaults, read-only ones, ranges, per-document values, reactors.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

#include "db/AcDbDatabase.h"
#include "db/AcDbSymbolTable.h"
#include "ed/AcApDocument.h"
#include "ed/AcEdCommandStack.h"
#include "ed/CommandLine.h"
#include "ed/SystemVariables.h"

namespace {

// The text types differ by which union member is filled, so restype and the member must agree:
// RTSHORT goes with rint, RTREAL with rreal, RTSTR with rstring.
resbuf shortRb(int v) {
  resbuf rb;
  rb.restype = RTSHORT;
  rb.resval.rint = static_cast<short>(v);
  return rb;
}
resbuf realRb(double v) {
  resbuf rb;
  rb.restype = RTREAL;
  rb.resval.rreal = v;
  return rb;
}
// The buffer borrows the text instead of copying it, so the text must outlive the buffer. Literals
// do. Such a buffer must not be freed, unlike the strings acedGetVar hands out.
resbuf textRb(const wchar_t* v) {
  resbuf rb;
  rb.restype = RTSTR;
  rb.resval.rstring = const_cast<wchar_t*>(v);
  return rb;
}

// Gives a named buffer whose address can be taken inside a single call. The buffer is shared: the
// next call overwrites it, so use one result before asking for another.
resbuf& textRbStatic(const wchar_t* v) {
  static resbuf rb;
  rb = textRb(v);
  return rb;
}

// Session variables outlive a test, so they go back to their defaults before each one. Closing the
// documents afterwards keeps per-document values and the working database from reaching the next
// test.
class SystemVariablesTest : public ::testing::Test {
 protected:
  void SetUp() override { kved::resetSystemVariables(); }
  void TearDown() override { acDocManager->closeAllDocuments(); }
};

}  // namespace

TEST_F(SystemVariablesTest, DefaultsAndTypes) {
  // A row fills number or text according to type; the other field stays 0 or nullptr and is not
  // compared.
  struct Case {
    const wchar_t* name;
    short type;
    double number;        // RTSHORT/RTREAL
    const wchar_t* text;  // RTSTR
  } cases[] = {
      {L"CMDECHO", RTSHORT, 1, nullptr},    {L"cmdecho", RTSHORT, 1, nullptr},
      {L"OSMODE", RTSHORT, 4133, nullptr},  {L"TILEMODE", RTSHORT, 1, nullptr},
      {L"CVPORT", RTSHORT, 2, nullptr},     {L"ERRNO", RTSHORT, 0, nullptr},
      {L"DEMANDLOAD", RTSHORT, 3, nullptr}, {L"DIMSCALE", RTREAL, 1.0, nullptr},
      {L"DIMTXT", RTREAL, 2.5, nullptr},    {L"DIMTDEC", RTSHORT, 2, nullptr},
      {L"CMDACTIVE", RTSHORT, 0, nullptr},  {L"ACADVER", RTSTR, 0, L"18.0s (LMS Tech)"},
      {L"CLAYER", RTSTR, 0, L"0"},          {L"TEXTSTYLE", RTSTR, 0, L"Standard"},
      {L"CMDNAMES", RTSTR, 0, L""},         {L"CECOLOR", RTSTR, 0, L"BYLAYER"},
  };
  for (const Case& c : cases) {
    resbuf rb;
    SCOPED_TRACE(std::string(c.name, c.name + wcslen(c.name)));
    ASSERT_EQ(acedGetVar(c.name, &rb), RTNORM);
    EXPECT_EQ(rb.restype, c.type);
    if (c.type == RTSHORT) {
      EXPECT_EQ(rb.resval.rint, c.number);
    }
    if (c.type == RTREAL) {
      EXPECT_DOUBLE_EQ(rb.resval.rreal, c.number);
    }
    if (c.type == RTSTR) {
      EXPECT_STREQ(rb.resval.rstring, c.text);
      // acedGetVar allocates the string for its caller, who has to free it once it has been
      // compared.
      std::free(rb.resval.rstring);
    }
  }
  resbuf rb;
  // The two point types are told apart: SCREENSIZE comes back as a 2D point, UCSXDIR as a 3D one
  // whose x is 1.0 by default.
  ASSERT_EQ(acedGetVar(L"SCREENSIZE", &rb), RTNORM);
  EXPECT_EQ(rb.restype, RTPOINT);
  ASSERT_EQ(acedGetVar(L"UCSXDIR", &rb), RTNORM);
  EXPECT_EQ(rb.restype, RT3DPOINT);
  EXPECT_DOUBLE_EQ(rb.resval.rpoint[0], 1.0);
  EXPECT_EQ(acedGetVar(L"NOSUCHVAR", &rb), RTERROR);
  EXPECT_EQ(acedGetVar(nullptr, &rb), RTERROR);
  EXPECT_EQ(acedGetVar(L"CMDECHO", nullptr), RTERROR);
  for (const wchar_t* name :
       {L"DIMALT", L"DIMFIT", L"DIMUNIT", L"DIMZIN", L"DIMASSOC", L"ATTDIA", L"BLIPMODE"})
    EXPECT_NE(kved::findSystemVariable(name), nullptr) << std::string(name, name + wcslen(name));
  // The lower-case name finds the same entry. inDrawing separates values kept per drawing, such as
  // CLAYER, from session ones such as CMDECHO.
  EXPECT_TRUE(kved::findSystemVariable(L"dimstyle")->readOnly);
  EXPECT_TRUE(kved::findSystemVariable(L"CLAYER")->inDrawing);
  EXPECT_FALSE(kved::findSystemVariable(L"CMDECHO")->inDrawing);
}

// The rows run in order on the same variables, so the checks after the loop see the last accepted
// value. A short is accepted for the real DIMSCALE, but a real is refused for the short CMDECHO,
// even 0.0.
TEST_F(SystemVariablesTest, SettingChecksTypeRangeAndReadOnly) {
  resbuf p3;
  p3.restype = RT3DPOINT;
  p3.resval.rpoint[0] = 1;
  p3.resval.rpoint[1] = 2;
  p3.resval.rpoint[2] = 3;
  struct Case {
    const wchar_t* name;
    resbuf value;
    int rc;
  } cases[] = {
      {L"CMDECHO", shortRb(0), RTNORM},     {L"CMDECHO", shortRb(2), RTERROR},
      {L"CMDECHO", realRb(0.0), RTERROR},   {L"CMDECHO", textRb(L"0"), RTERROR},
      {L"DIMSCALE", shortRb(10), RTNORM},   {L"DIMSCALE", realRb(2.5), RTNORM},
      {L"OSMODE", shortRb(33), RTNORM},     {L"OSMODE", shortRb(-1), RTERROR},
      {L"LUNITS", shortRb(6), RTERROR},     {L"CLAYER", textRb(L"KV_VIGAS"), RTNORM},
      {L"ACADVER", textRb(L"x"), RTERROR},  {L"CMDACTIVE", shortRb(1), RTERROR},
      {L"DIMSTYLE", textRb(L"X"), RTERROR}, {L"VIEWSIZE", realRb(10), RTERROR},
      {L"LASTPOINT", p3, RTNORM},           {L"LASTPOINT", shortRb(1), RTERROR},
      {L"NOSUCHVAR", shortRb(1), RTERROR},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name, c.name + wcslen(c.name)));
    EXPECT_EQ(acedSetVar(c.name, &c.value), c.rc);
  }
  // The first row stored 0; the later 2, 0.0 and "0" were refused and left it alone. DIMSCALE
  // likewise went to 10 and then to 2.5.
  EXPECT_EQ(kved::intVariable(L"CMDECHO"), 0);
  EXPECT_DOUBLE_EQ(kved::realVariable(L"DIMSCALE"), 2.5);
  // No document is open in this test, so CLAYER takes a layer name without looking for the layer.
  // With a drawing open, an unknown layer is refused.
  EXPECT_EQ(kved::stringVariable(L"clayer"), L"KV_VIGAS");
  ads_point lp;
  ASSERT_TRUE(kved::pointVariable(L"LASTPOINT", lp));
  EXPECT_DOUBLE_EQ(lp[2], 3.0);
  EXPECT_EQ(acedSetVar(L"CMDECHO", nullptr), RTERROR);
  // The host may set what the user may not.
  EXPECT_EQ(kved::setHostVariable(L"VIEWSIZE", 100.0), RTNORM);
  EXPECT_DOUBLE_EQ(kved::realVariable(L"VIEWSIZE"), 100.0);
  kved::resetSystemVariables();
  EXPECT_EQ(kved::intVariable(L"CMDECHO"), 1);
}

// Values follow the current document: opening one makes it current, and setCurDocument switches
// back. CLAYER therefore changes with the document, while CMDECHO keeps its 0 across both.
TEST_F(SystemVariablesTest, DrawingVariablesBelongToTheirDocument) {
  AcApDocument* first = acDocManager->openDocument(nullptr, nullptr, false);
  EXPECT_EQ(kved::setHostVariable(L"CLAYER", L"A"), RTNORM);
  EXPECT_EQ(kved::setHostVariable(L"CMDECHO", 0), RTNORM);
  AcApDocument* second = acDocManager->openDocument(nullptr, L"C:\\Obras\\Galpao.dwg", false);
  EXPECT_EQ(kved::stringVariable(L"CLAYER"), L"0");
  EXPECT_EQ(kved::intVariable(L"CMDECHO"), 0);  // a session variable
  EXPECT_EQ(kved::stringVariable(L"DWGNAME"), L"Galpao.dwg");
  // The path is split after its last backslash, which stays with the prefix: "C:\Obras\" and
  // "Galpao.dwg". A document opened without a path has DWGTITLED 0.
  EXPECT_EQ(kved::stringVariable(L"DWGPREFIX"), L"C:\\Obras\\");
  EXPECT_EQ(kved::intVariable(L"DWGTITLED"), 1);
  acDocManager->setCurDocument(first);
  EXPECT_EQ(kved::stringVariable(L"CLAYER"), L"A");
  EXPECT_EQ(kved::intVariable(L"DWGTITLED"), 0);
  // A new document that happens to reuse a closed one's address starts from the defaults.
  acDocManager->closeDocument(first);
  acDocManager->closeDocument(second);
  acDocManager->openDocument(nullptr, nullptr, false);
  EXPECT_EQ(kved::stringVariable(L"CLAYER"), L"0");
}

namespace {

// Keeps the calls in order, so a test can check that the warning comes before the outcome. A
// refused change is also announced, then reported with ok false.
struct VarReactor : AcEditorReactor {
  std::vector<std::wstring> log;
  void sysVarWillChange(const ACHAR* name) override {
    log.push_back(std::wstring(L"will ") + name);
  }
  void sysVarChanged(const ACHAR* name, Adesk::Boolean ok) override {
    log.push_back(std::wstring(ok ? L"changed " : L"failed ") + name);
  }
};

// Run as a command, it reads the variables while it is active and pushes them into the input
// queue, where the test pops them after the command has ended.
void showActive() {
  kved::pushInput(kved::stringVariable(L"CMDNAMES") + L" " +
                  std::to_wstring(kved::intVariable(L"CMDACTIVE")));
}

}  // namespace

TEST_F(SystemVariablesTest, ReactorsAndCommandState) {
  VarReactor r;
  acedEditor->addReactor(&r);
  resbuf one = shortRb(1), two = shortRb(2);
  acedSetVar(L"orthomode", &one);
  acedSetVar(L"ORTHOMODE", &two);
  // The reactor is a local object, so it is taken off the editor before it goes out of scope.
  acedEditor->removeReactor(&r);
  // Names arrive in upper case even when set as "orthomode". The value 2 is out of range, hence
  // the "failed" entry.
  EXPECT_EQ(r.log, (std::vector<std::wstring>{L"will ORTHOMODE", L"changed ORTHOMODE",
                                              L"will ORTHOMODE", L"failed ORTHOMODE"}));

  acedRegCmds->addCommand(L"KVT_VARS", L"KVSHOWACTIVE", nullptr, 0, &showActive);
  // Starts from an empty queue, so the line popped below is the one the command pushed.
  kved::clearInput();
  EXPECT_EQ(kved::runCommandLine(L"kvshowactive"), kved::CommandStatus::Ran);
  std::wstring seen;
  ASSERT_TRUE(kved::popInput(seen));
  // CMDNAMES shows the registered name, not the lower-case text typed, and CMDACTIVE is 1 while
  // the command runs.
  EXPECT_EQ(seen, L"KVSHOWACTIVE 1");
  acedRegCmds->removeGroup(L"KVT_VARS");
}

TEST_F(SystemVariablesTest, TheDrawingsHeaderHoldsItsVariables) {
  // The first argument builds the default contents, which supply layer "0", the "Standard"
  // dimension style and the block table used below.
  auto* db = new AcDbDatabase(true, false);
  acDocManager->openDocument(db, nullptr, true);
  EXPECT_EQ(acdbHostApplicationServices()->workingDatabase(), db);
  EXPECT_EQ(kved::stringVariable(L"CLAYER"), L"0");
  EXPECT_EQ(kved::stringVariable(L"DIMSTYLE"), L"Standard");
  EXPECT_EQ(acedSetVar(L"CLAYER", &textRbStatic(L"NO SUCH LAYER")),
            RTERROR);  // the layer must exist
  resbuf scale = realRb(20.0), units = shortRb(9);
  EXPECT_EQ(acedSetVar(L"DIMSCALE", &scale), RTNORM);
  // Setting the variable writes the database header, and reading it gives the header's value back,
  // so both show 20.0.
  EXPECT_DOUBLE_EQ(db->dimscale(), 20.0);
  EXPECT_DOUBLE_EQ(kved::realVariable(L"DIMSCALE"), 20.0);
  EXPECT_EQ(acedSetVar(L"LUNITS", &units),
            RTERROR);  // checked against the range before the drawing
  // The refused 9 never reached the header, which keeps its default of 2.
  EXPECT_EQ(db->lunits(), 2);
  // Variables the header does not hold stay with the editor.
  EXPECT_EQ(kved::stringVariable(L"CECOLOR"), L"BYLAYER");
  // The arrow variables take the platform's names: a standard kind makes its block, "." and ""
  // are closed filled, a name of no block is refused and changes nothing.
  const struct {
    const wchar_t* name;
    const wchar_t* variable;
    int status;
    const wchar_t* shown;
  } arrows[] = {
      {L"_ARCHTICK", L"DIMBLK", RTNORM, L"ArchTick"},
      {L"oblique", L"DIMBLK1", RTNORM, L"Oblique"},
      {L"NO SUCH BLOCK", L"DIMBLK1", RTERROR, L"Oblique"},
      {L".", L"DIMBLK", RTNORM, L""},
      {L"_DOT", L"DIMLDRBLK", RTNORM, L"Dot"},
      {L"", L"DIMLDRBLK", RTNORM, L""},
  };
  for (const auto& a : arrows) {
    EXPECT_EQ(acedSetVar(a.variable, &textRbStatic(a.name)), a.status)
        << std::string(a.name, a.name + std::wcslen(a.name));
    EXPECT_EQ(kved::stringVariable(a.variable), a.shown)
        << std::string(a.name, a.name + std::wcslen(a.name));
  }
  AcDbBlockTable* blocks = nullptr;
  ASSERT_EQ(db->getBlockTable(blocks, AcDb::kForRead), Acad::eOk);
  // The blocks keep their underscore and stay in the drawing, although later rows set DIMBLK and
  // DIMLDRBLK back to closed filled.
  EXPECT_TRUE(blocks->has(L"_ArchTick"));
  EXPECT_TRUE(blocks->has(L"_Dot"));
  // The table was opened for reading and has to be closed before its drawing goes away.
  blocks->close();
  acDocManager->closeAllDocuments();
  // Closing the document also withdraws its database as the working one, so no stale pointer is
  // left there.
  EXPECT_EQ(acdbHostApplicationServices()->workingDatabase(), nullptr);
}
