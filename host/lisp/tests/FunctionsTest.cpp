/*
 * Tests the calls between Lisp and loaded modules. SetUp loads two of them: one provides
 * functions, the other has kvt_relay, which calls a function by name and so covers calls from
 * module to module. Arguments and results travel as resbuf chains, which the tests release with
 * acutRelRb. Definitions belong to a document as well as to a module, so later tests unload, open
 * and close in a set order and then check which functions remain.
 */
#include "LispFixture.h"

#include "db/AcDbDatabase.h"
#include "ed/AcApDocument.h"
#include "ed/AcEdCommandStack.h"
#include "ed/Selection.h"

namespace {

class Functions : public LispFixture {
 protected:
  void SetUp() override {
    LispFixture::SetUp();
    ASSERT_EQ(acedArxLoad(modulePath("KvLispTestFuncs").c_str()), RTNORM);
    ASSERT_EQ(acedArxLoad(modulePath("KvLispTestCaller").c_str()), RTNORM);
    kved::clearTranscript();
  }

  // Lists the type codes along the chain in order, RTLB and RTLE included, so one comparison
  // checks both structure and kinds. A null chain gives an empty vector.
  static std::vector<int> types(const resbuf* rb) {
    std::vector<int> out;
    for (; rb; rb = rb->rbnext) out.push_back(rb->restype);
    return out;
  }
};

struct FunctionCase {
  const wchar_t* text;
  const wchar_t* value;
};

TEST_F(Functions, ModulesFunctionsAnswerScriptsAndOtherModules) {
  // Arguments come back behind the three items of kvt_list, which shows how they survive the trip:
  // 70000 is beyond a 16-bit short and still arrives whole, and the symbol a returns as the string
  // "A". kvt_relay turns a failed acedInvoke into a string, so those rows succeed as expressions.
  // It reaches module functions, the built-in strcat and the user's lisp_side alike.
  const FunctionCase cases[] = {
      {L"(kvt_list)", L"(\"beam\" 42 (1.0 2.0 3.0))"},
      {L"(KVT_LIST 7 \"x\" '(1.0 2.0) 70000 nil '(a . 2))",
       L"(\"beam\" 42 (1.0 2.0 3.0) 7 \"x\" (1.0 2.0) 70000 nil (\"A\" . 2))"},
      {L"(kvt_str \"w\")", L"\"hello w\""},
      {L"(kvt_direct)", L"\"direct\""},
      {L"(kvt_relay \"KVT_LIST\" 1)", L"(\"beam\" 42 (1.0 2.0 3.0) 1)"},
      {L"(kvt_relay \"Kvt_Str\" \"z\")", L"\"hello z\""},
      {L"(kvt_relay \"kvt_direct\")", L"\"direct\""},
      {L"(kvt_relay \"strcat\" \"a\" \"b\")", L"\"ab\""},
      {L"(defun lisp_side (a) (list a a)) (kvt_relay \"LISP_SIDE\" 3)", L"(3 3)"},
      {L"(kvt_relay \"kvt_fail\")", L"\"invoke failed\""},
      {L"(kvt_relay \"kvt_badcode\")", L"\"invoke failed\""},
      {L"(kvt_relay \"kvt_direct\" \"fail\")", L"\"invoke failed\""},
      {L"(kvt_relay \"no_such_function\")", L"\"invoke failed\""},
      {L"(kvt_relay \"c:kvtcmd\")", L""},
  };
  for (const FunctionCase& c : cases) {
    kved::clearTranscript();
    std::wstring value;
    EXPECT_TRUE(kvlisp::evaluate(c.text, &value)) << c.text << "\n"
                                                  << kvwin::toUtf8(kved::transcript());
    EXPECT_EQ(value, c.value) << c.text;
  }
}

TEST_F(Functions, ModulesGetSelectionSetsPointsAndNestedListsAsBuilt) {
  AcApDocument* doc = acDocManager->openDocument(new AcDbDatabase(true, false), nullptr, true);
  acdbHostApplicationServices()->setWorkingDatabase(doc->database());
  eval(L"(entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 10.0 0.0 0.0)))");
  eval(L"(entmake '((0 . \"LINE\") (10 0.0 5.0 0.0) (11 10.0 5.0 0.0)))");
  kved::pushInput(L"{select window -1,-1 11,6}");
  kved::pushInput(L"");
  kved::pushInput(L"0,0");
  kved::pushInput(L"100,50");
  // The arguments are evaluated from left to right and take the queue in that order: ssget the
  // window and the empty line that ends the selection, then one line for each getpoint. The window
  // from -1,-1 to 11,6 encloses both lines, hence the 2.
  EXPECT_EQ(eval(L"(kvt_copy (ssget) (getpoint) (getpoint))"), L"(2 100.0 50.0)")
      << kvwin::toUtf8(kved::transcript());
  EXPECT_EQ(eval(L"(kvt_copy (ssget \"X\") '(0.0 0.0) '(5.0 5.0 0.0))"), L"(2 5.0 5.0)");
  kved::clearTranscript();
  EXPECT_EQ(eval(L"(kvt_copy (ssget \"X\") \"0,0\" '(5.0 5.0))"), L"nil");
  EXPECT_TRUE(said(L"kvt_copy takes a selection set and two points."));
  // A module's own set passed on by acedInvoke stays the module's: it is not freed under it.
  ads_name ss;
  ASSERT_EQ(acedSSGet(L"X", nullptr, nullptr, nullptr, ss), RTNORM);
  ads_point p = {0, 0, 0}, q = {1, 2, 0};
  // The zero ends the argument list. The set's length is asked for after args and result are
  // released, which shows that neither release freed the set.
  resbuf* args = acutBuildList(RTSTR, L"kvt_copy", RTPICKS, ss, RT3DPOINT, p, RT3DPOINT, q, 0);
  resbuf* result = nullptr;
  EXPECT_EQ(acedInvoke(args, &result), RTNORM);
  acutRelRb(result);
  acutRelRb(args);
  Adesk::Int32 n = 0;
  EXPECT_EQ(acedSSLength(ss, &n), RTNORM);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(acedSSFree(ss), RTNORM);
  // A nested list (a beam description) is one item.
  EXPECT_EQ(eval(L"(kvt_items \"IPE\" '(\"IPE200\" (0.0 0.0 0.0) ((8 . \"0\") 2)) 3)"), L"3");
  acDocManager->closeDocument(doc);
}

TEST_F(Functions, FailuresAreTheCallersErrors) {
  const FunctionCase cases[] = {
      {L"(kvt_fail)", L"kvt_fail ran"},
      {L"(kvt_badcode)", L"Application ERROR: Received nonexistent function code."},
      {L"(kvt_direct \"fail\")", L"; error: ADS request error"},
  };
  for (const FunctionCase& c : cases) {
    kved::clearTranscript();
    // The failing call sits inside setq, so r must keep the 1 given just before: the error ends
    // the expression ahead of the assignment.
    EXPECT_FALSE(kvlisp::evaluate(std::wstring(L"(setq r 1) (setq r ") + c.text + L")")) << c.text;
    EXPECT_TRUE(said(c.value)) << c.text << "\n" << kvwin::toUtf8(kved::transcript());
    EXPECT_TRUE(said(L"; error: ADS request error")) << c.text;
    EXPECT_EQ(eval(L"r"), L"1") << c.text;
  }
}

TEST_F(Functions, InvokeGivesTheResultAsAListTheCallerFrees) {
  resbuf* args = acutBuildList(RTSTR, L"kVt_LiSt", RTREAL, 0.5, 0);
  resbuf* result = nullptr;
  ASSERT_EQ(acedInvoke(args, &result), RTNORM);
  EXPECT_EQ(types(result), (std::vector<int>{RTLB, RTSTR, RTSHORT, RT3DPOINT, RTREAL, RTLE}));
  EXPECT_STREQ(result->rbnext->resval.rstring, L"beam");
  // From the opening list mark the nodes are beam, 42 and the point, so three steps reach it;
  // index 2 is z.
  EXPECT_EQ(result->rbnext->rbnext->rbnext->resval.rpoint[2], 3.0);
  acutRelRb(result);
  acutRelRb(args);

  struct Bad {
    resbuf* args;
    const char* why;
  } bad[] = {
      {nullptr, "no list"},
      {acutBuildList(RTSHORT, 1, 0), "no name"},
      {acutBuildList(RTSTR, L"", 0), "empty name"},
      {acutBuildList(RTSTR, L"kvt_list", RTLE, 0), "unbalanced"},
      {acutBuildList(RTSTR, L"kvt_fail", 0), "handler failed"},
  };
  for (Bad& b : bad) {
    // A non-null junk address, so that the null check proves acedInvoke writes the result pointer
    // also when it fails.
    result = reinterpret_cast<resbuf*>(1);
    EXPECT_EQ(acedInvoke(b.args, &result), RTERROR) << b.why;
    EXPECT_EQ(result, nullptr) << b.why;
    // acedInvoke leaves the argument list with the caller, also on failure.
    acutRelRb(b.args);
  }
}

TEST_F(Functions, OutsideACallThereIsNothingToAnswer) {
  EXPECT_EQ(acedGetFunCode(), RTERROR);
  EXPECT_EQ(acedGetArgs(), nullptr);
  EXPECT_EQ(acedRetStr(L"x"), RTERROR);
  EXPECT_EQ(acedRetT(), RTERROR);
  // Only a module can own a function.
  EXPECT_EQ(acedDefun(L"orphan", 0), RTERROR);
  EXPECT_EQ(acedRegFunc(nullptr, 0), RTERROR);
  EXPECT_EQ(acedUndef(L"kvt_list", 3), RTERROR);  // wrong code
  // Code 0 is the one kvt_list was defined with. The wrong code before it removed nothing, or this
  // call would fail; the repeat after it fails because the name is gone.
  EXPECT_EQ(acedUndef(L"KVT_LIST", 0), RTNORM);
  EXPECT_EQ(acedUndef(L"kvt_list", 0), RTERROR);
  EXPECT_FALSE(kvlisp::evaluate(L"(kvt_list)"));
}

TEST_F(Functions, SymbolsCarryValuesBothWays) {
  ads_point p = {1.0, 2.0, 3.0};
  // An RTLB directly followed by RTLE is an empty list and prints as nil. The symbol is read after
  // v is released, so its value must not depend on this chain.
  resbuf* v = acutBuildList(RTLB, RTSHORT, 1, RTSTR, L"s", RT3DPOINT, p, RTLB, RTLE, RTLE, 0);
  EXPECT_EQ(acedPutSym(L"Ml_Pilar", v), RTNORM);
  acutRelRb(v);
  EXPECT_EQ(eval(L"ml_pilar"), L"(1 \"s\" (1.0 2.0 3.0) nil)");

  kvlisp::evaluate(L"(setq insert_pt '(4.0 5.0 6.0) ter_pos 70000)");
  resbuf* got = nullptr;
  ASSERT_EQ(acedGetSym(L"INSERT_PT", &got), RTNORM);
  // The list of three reals comes back as one point node. The next symbol holds 70000, too large
  // for a short (32767), so it is RTLONG, and an unset symbol is RTNIL with a normal return.
  EXPECT_EQ(types(got), std::vector<int>{RT3DPOINT});
  acutRelRb(got);
  ASSERT_EQ(acedGetSym(L"ter_pos", &got), RTNORM);
  EXPECT_EQ(types(got), std::vector<int>{RTLONG});
  acutRelRb(got);
  ASSERT_EQ(acedGetSym(L"never_set", &got), RTNORM);
  EXPECT_EQ(types(got), std::vector<int>{RTNIL});
  acutRelRb(got);

  resbuf* nil = acutNewRb(RTNIL);
  EXPECT_EQ(acedPutSym(L"ml_pilar", nil), RTNORM);
  acutRelRb(nil);
  EXPECT_EQ(eval(L"ml_pilar"), L"nil");
  // An entity list: groups as dotted pairs, points as lists.
  resbuf* groups =
      acutBuildList(RTLB, RTDXF0, L"LINE", 8, L"Vigas", 10, p, 40, 2.5, 1001, L"KV_BARRA", RTLE, 0);
  resbuf* name = acutNewRb(-1);
  name->resval.rlname[0] = 0x7ff1;
  // The new node takes over the rest of the chain before RTLB is pointed at it; in the other order
  // the groups would be lost. Once linked in, it is released together with groups.
  name->rbnext = groups->rbnext;
  groups->rbnext = name;
  EXPECT_EQ(acedPutSym(L"ent", groups), RTNORM);
  acutRelRb(groups);
  EXPECT_EQ(
      eval(L"ent"),
      L"((-1 . <Entity name: 7ff1>) (0 . \"LINE\") (8 . \"Vigas\") (10 1.0 2.0 3.0) (40 . 2.5) "
      L"(1001 . \"KV_BARRA\"))");
  EXPECT_EQ(acedPutSym(nullptr, nullptr), RTERROR);
  EXPECT_EQ(acedGetSym(L"x", nullptr), RTERROR);
}

TEST_F(Functions, CommandFunctionsRunWhenTyped) {
  EXPECT_TRUE(kvlisp::runLispCommand(L"KvtCmd"));
  EXPECT_TRUE(said(L"kvtcmd ran"));
  EXPECT_FALSE(kvlisp::runLispCommand(L"kvt_list"));  // not a C: function

  kved::clearTranscript();
  EXPECT_EQ(kved::runCommandLine(L"kvtcmd"), kved::CommandStatus::Ran);
  EXPECT_TRUE(said(L"kvtcmd ran"));
  EXPECT_EQ(kved::runCommandLine(L"nosuchcommand"), kved::CommandStatus::Unknown);
}

TEST_F(Functions, UnloadingTakesTheModulesFunctionsAway) {
  ASSERT_EQ(acedArxUnload(L"kvlisptestfuncs"), RTNORM);
  // kvt_relay lives in the other module and still runs; the function it asks for is gone.
  EXPECT_EQ(eval(L"(kvt_relay \"kvt_list\")"), L"\"invoke failed\"");
  kved::clearTranscript();
  EXPECT_FALSE(kvlisp::evaluate(L"(kvt_direct)"));
  EXPECT_TRUE(said(L"no function definition: KVT_DIRECT"));
  EXPECT_EQ(acedRegCmds->lookupGlobalCmd(L"KVTDEMAND"), nullptr);

  // Loaded again, it defines them again for the open document.
  ASSERT_EQ(acedArxLoad(modulePath("KvLispTestFuncs").c_str()), RTNORM);
  EXPECT_EQ(eval(L"(kvt_direct)"), L"\"direct\"");
}

TEST_F(Functions, EachDocumentHasItsOwnDefinitions) {
  openDocument(&doc2_);  // every module defines its functions for it too
  // The first document's definition goes; the second's stays.
  ASSERT_EQ(acedUndef(L"kvt_str", 1), RTNORM);
  EXPECT_FALSE(kvlisp::evaluate(L"(kvt_str)"));
  // Up to here the first document answers, and its kvt_str is gone. After it closes, the second
  // document's definition is found, so acedUndef touched one document only.
  acrxDynamicLinker->documentClosing(&doc1_);
  EXPECT_EQ(eval(L"(kvt_str)"), L"\"hello\"");
  EXPECT_EQ(eval(L"(kvt_relay \"kvt_str\")"), L"\"hello\"");
}

TEST_F(Functions, ADocumentOpenBeforeTheModuleLoadsGetsItsDefinitions) {
  // SetUp loaded the module before the second document was opened, so it is unloaded to get both
  // documents open first.
  acedArxUnload(L"KvLispTestFuncs");
  openDocument(&doc2_);
  ASSERT_EQ(acedArxLoad(modulePath("KvLispTestFuncs").c_str()), RTNORM);  // told of both documents
  acrxDynamicLinker->documentClosing(&doc1_);
  EXPECT_EQ(eval(L"(kvt_str)"), L"\"hello\"");
}

}  // namespace

namespace {

class Script : public LispFixture {};

TEST_F(Script, LinesOfAScriptReachModulesFunctions) {
  ASSERT_EQ(acedArxLoad(modulePath("KvLispTestFuncs").c_str()), RTNORM);
  ASSERT_EQ(acedArxLoad(modulePath("KvLispTestCaller").c_str()), RTNORM);
  kved::clearTranscript();
  // The third and fourth lines form one expression, completed across two entries of the queue. The
  // failing second line must not stop those after it.
  for (const wchar_t* line : {L"(kvt_list 1)", L"(kvt_fail)", L"(kvt_relay \"kvt_str\"", L"\"s\")",
                              L"kvtcmd", L"(setq done T)"})
    kved::pushInput(line);
  EXPECT_EQ(kved::runQueuedCommands(), kved::CommandStatus::Ran);
  const std::wstring& t = kved::transcript();
  std::vector<std::wstring> expected = {L"(\"beam\" 42 (1.0 2.0 3.0) 1)",
                                        L"; error: ADS request error", L"\"hello s\"",
                                        L"kvtcmd ran", L"T"};
  std::size_t at = 0;
  for (const std::wstring& e : expected) {
    // Searching from the previous match makes the order count. A missing text leaves the position
    // alone, so it does not fail the ones after it.
    std::size_t found = t.find(e, at);
    EXPECT_NE(found, std::wstring::npos) << kvwin::toUtf8(e) << "\n" << kvwin::toUtf8(t);
    if (found != std::wstring::npos) at = found;
  }
}

}  // namespace
