/*
 * Feeds Lisp source to the evaluator and compares the printed last value, or text in the
 * transcript, with literals. Many tests run a table of rows through one loop, and symbols or
 * functions that a row defines stay for the rows and calls after it. The transcript is emptied
 * before such runs, or a message left by an earlier row could satisfy a check. Later tests go
 * through the host's input queue: lines are pushed first, then taken by the expression or by a
 * running command.
 */
#include <fstream>

#include "db/AcDbDatabase.h"
#include "db/AcDbLine.h"
#include "ed/AcApDocument.h"
#include "db/EntityLists.h"
#include "ed/HostCommands.h"

#include "LispFixture.h"

namespace {

class Evaluator : public LispFixture {};

struct Case {
  const wchar_t* text;
  const wchar_t* value;
};

TEST_F(Evaluator, ReadsAndEvaluatesTheFormsOfScriptsAndStartFiles) {
  // Values are compared as printed, so a real shows six significant digits. In the row with h, the
  // call binds arg to 5 and a local b, returns 5, and leaves the outer b at 1 and arg unset, hence
  // (5 1 nil). fact walks its list by cdr: the car is 1, 2, 3 and then nil, which takes the else
  // branch.
  const Case cases[] = {
      {L"42", L"42"},
      {L"-7", L"-7"},
      {L"+3", L"3"},
      {L"2.5", L"2.5"},
      {L"2.", L"2.0"},
      {L".5", L"0.5"},
      {L"1e3", L"1000.0"},
      {L"3.14159265", L"3.14159"},
      {L"4294967296", L"4.29497e+09"},  // beyond 32 bits: a real
      {L"\"a\\\"b\\\\c\"", L"\"a\\\"b\\\\c\""},
      {L"\"tab\\there\"", L"\"tab\\there\""},
      {L"nil", L"nil"},
      {L"T", L"T"},
      {L"unset_symbol", L"nil"},
      {L"'abc", L"ABC"},
      {L"(quote (1 2.0 \"x\"))", L"(1 2.0 \"x\")"},
      {L"'(a . b)", L"(A . B)"},
      {L"'(1 (2 (3)) ())", L"(1 (2 (3)) nil)"},
      {L"(list 1 (list 2 3) \"s\")", L"(1 (2 3) \"s\")"},
      {L"(list)", L"nil"},
      {L"(car '(1 2))", L"1"},
      {L"(car nil)", L"nil"},
      {L"(cdr '(1 2))", L"(2)"},
      {L"(cdr '(1))", L"nil"},
      {L"(cdr '(1 . 2))", L"2"},
      {L"(cdr '(1 2 . 3))", L"(2 . 3)"},
      {L"(nth 1 '(a b c))", L"B"},
      {L"(nth 3 '(a b c))", L"nil"},
      {L"(nth -1 '(a b c))", L"nil"},
      {L"(strcat \"ab\" \"\" \"cd\")", L"\"abcd\""},
      {L"(strcat)", L"\"\""},
      {L"(setq x 3 y x) (list x y)", L"(3 3)"},
      {L"(setq x 3) (setq x nil) x", L"nil"},
      {L"(progn (setq a 1) (setq a (list a a)) a)", L"(1 1)"},
      {L"(progn)", L"nil"},
      {L"(if nil 1 2)", L"2"},
      {L"(if 0 1 2)", L"1"},
      {L"(if nil 1)", L"nil"},
      {L"(defun f (a b) (list b a)) (f 1 \"2\")", L"(\"2\" 1)"},
      {L"(defun g () 5)", L"G"},
      {L"(defun G () 5) (g)", L"5"},
      // Arguments and locals are bound for the call only.
      {L"(setq b 1) (defun h (arg / b) (setq b arg) b) (list (h 5) b arg)", L"(5 1 nil)"},
      {L"(defun fact (n) (if (car n) (fact (cdr n)) \"done\")) (fact '(1 2 3))", L"\"done\""},
      {L"; a comment\n 5 ; another", L"5"},
      {L";| a block\n comment |; 6", L"6"},
      {L"(princ)", L""},
      {L"", L""},
  };
  for (const Case& c : cases) {
    kved::clearTranscript();
    std::wstring value;
    // The return value tells whether the whole text ran without an error; the value is that of its
    // last expression. The transcript is printed on failure because the reason is reported there.
    EXPECT_TRUE(kvlisp::evaluate(c.text, &value)) << c.text << "\n"
                                                  << kvwin::toUtf8(kved::transcript());
    EXPECT_EQ(value, c.value) << c.text;
  }
}

TEST_F(Evaluator, ReportsAnErrorWithItsExpressionAndGoesOn) {
  // Declared before the table because a row keeps its c_str(). With 100000 open parentheses and no
  // closing one, the reader has to give its ordinary error for an unfinished list instead of
  // running out of native stack.
  const std::wstring deep = std::wstring(100000, L'(') + L"1";
  const Case cases[] = {
      {L"(nosuch 1)", L"; error: no function definition: NOSUCH"},
      {L"(car 1)", L"; error: bad argument type: consp 1"},
      {L"(strcat \"a\" 1)", L"; error: bad argument type: stringp 1"},
      {L"(nth \"1\" '(a))", L"; error: bad argument type: fixnump \"1\""},
      {L"(setq x)", L"; error: too few arguments"},
      {L"(setq 1 2)", L"; error: bad argument type: symbolp 1"},
      {L"(quote)", L"; error: too few arguments"},
      {L"(if)", L"; error: too few arguments"},
      {L"(if 1 2 3 4)", L"; error: too many arguments"},
      {L"(car '(1) '(2))", L"; error: too many arguments"},
      {L"(defun two (a b) a) (two 1)", L"; error: too few arguments"},
      {L"(1 2)", L"; error: bad function: 1"},
      {L"(defun loop () (loop)) (loop)", L"; error: stack overflow"},
      {L"(list 1", L"; error: malformed list on input"},
      {L")", L"; error: extra right paren on input"},
      {L"\"abc", L"; error: malformed string on input"},
      {deep.c_str(), L"; error: malformed list on input"},
      {L"(command \"_.NOSUCHCOMMAND\")", L"; error: invalid AutoCAD command"},
  };
  for (const Case& c : cases) {
    kved::clearTranscript();
    kvlisp::evaluate(c.text);
    EXPECT_TRUE(said(c.value)) << c.text << "\n" << kvwin::toUtf8(kved::transcript());
  }

  kved::clearTranscript();
  std::wstring value;
  // The failing call still evaluates its argument, which leaves z at 2, and the third expression
  // then builds (2 9) from it. So false means that something failed, not that evaluation stopped
  // or that there is no value.
  EXPECT_FALSE(kvlisp::evaluate(L"(setq z 1) (nosuch (setq z 2)) (setq z (list z 9))", &value));
  EXPECT_EQ(value, L"(2 9)");
  EXPECT_TRUE(said(L";   in (nosuch (setq z 2))")) << kvwin::toUtf8(kved::transcript());
  // A dynamic binding is undone also when the call fails.
  EXPECT_EQ(eval(L"(setq w 1) (defun bad (w) (nosuch)) (bad 5) w"), L"1");
}

// The limit is in bytes. At 1 MiB a string doubled from one character reaches 2^19 = 524288
// characters where wchar_t has two bytes, which fills the limit exactly and is still accepted. The
// next strcat fails before setq assigns, so s keeps that length.
TEST_F(Evaluator, AStringOrListsPastTheMemoryLimitEndTheExpression) {
  EXPECT_EQ(kvlisp::memoryLimit(), std::size_t{64} << 20);
  kvlisp::setMemoryLimit(std::size_t{1} << 20);
  // None of these loops ends by itself, so the memory error has to stop them. The lowered limit
  // keeps the slow ones short: the cons loop grows by one cell a pass, the last one by two
  // elements.
  const wchar_t* growing[] = {
      L"(setq s \"x\") (while t (setq s (strcat s s)))",
      L"(setq s \"xy\") (while t (setq s (vl-string-subst (strcat s s) s s)))",
      L"(setq l nil) (while t (setq l (cons 1 l)))",
      L"(setq l '(1)) (while t (setq l (append l l)))",
      L"(setq l '(1)) (while t (setq l (vl-string->list (strcat (vl-list->string l) \"ab\"))))",
  };
  for (const wchar_t* text : growing) {
    kved::clearTranscript();
    EXPECT_FALSE(kvlisp::evaluate(text)) << kvwin::toUtf8(text);
    EXPECT_TRUE(said(L"; error: insufficient memory")) << kvwin::toUtf8(text);
    // Once the value is let go, the same work goes on.
    EXPECT_EQ(eval(L"(setq s nil l nil) (length (cons 1 (list 2 3)))"), L"3")
        << kvwin::toUtf8(text);
  }
  // The string kept is the last one within the limit.
  EXPECT_EQ(eval(L"(setq s \"x\") (while t (setq s (strcat s s))) (strlen s)"),
            std::to_wstring((std::size_t{1} << 20) / sizeof(wchar_t)));
  // Zero selects the default rather than no memory. The limit outlasts a single evaluate call, so
  // it is put back here.
  kvlisp::setMemoryLimit(0);
  EXPECT_EQ(kvlisp::memoryLimit(), std::size_t{64} << 20);
}

TEST_F(Evaluator, PrincWritesTextAsItIs) {
  // princ returns its argument, so the value of the last call prints with its quotes while the
  // transcript has the bare text.
  EXPECT_EQ(eval(L"(princ \"a\\\"b\") (princ 12) (princ '(1 \"q\"))"), L"(1 \"q\")");
  EXPECT_EQ(kved::transcript(), L"a\"b12(1 q)");
}

TEST_F(Evaluator, LoadsFilesAndFindsThem) {
  std::filesystem::path file = dir_ / "Start Up.lsp";
  // Binary mode keeps the CRLF as written, and 0xE3 is the single byte for ã in code page 1252.
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before load opens it.
  std::ofstream(file, std::ios::binary)
      << "(setq loaded \"s\xe3o\")\r\n(defun kvt_twice (x)\r\n (list x x))\r\n";
  std::wstring path = kvwin::fromUtf8(file.string());
  std::wstring noSuffix = kvwin::fromUtf8((dir_ / "Start Up").string());

  EXPECT_EQ(eval(L"(load \"" + path + L"\")"), L"KVT_TWICE");
  EXPECT_EQ(eval(L"(list loaded (kvt_twice 1))"), L"(\"s\u00e3o\" (1 1))");
  EXPECT_EQ(eval(L"(load \"" + noSuffix + L"\")"), L"KVT_TWICE");
  EXPECT_EQ(eval(L"(findfile \"" + path + L"\")"), L"\"" + path + L"\"");
  EXPECT_EQ(eval(L"(findfile \"no such file.lsp\")"), L"nil");
  EXPECT_EQ(eval(L"(load \"no such file\" \"missing\")"), L"\"missing\"");
  kved::clearTranscript();
  EXPECT_FALSE(kvlisp::evaluate(L"(load \"no such file\")"));
  EXPECT_TRUE(said(L"; error: LOAD failed: \"no such file\""));
  EXPECT_FALSE(kvlisp::loadFile(L"no such file"));

  // A file with an error runs on after it; its load reports the failure.
  std::ofstream(dir_ / "bad.lsp", std::ios::binary)
      << "(setq before 1)\n(nosuch)\n(setq after 2)\n";
  EXPECT_FALSE(kvlisp::loadFile(kvwin::fromUtf8((dir_ / "bad.lsp").string())));
  EXPECT_EQ(eval(L"(list before after)"), L"(1 2)");
}

TEST_F(Evaluator, FindsFilesInThePlatformSupportFolder) {
  std::filesystem::create_directories(dir_ / "acad" / "Support");
  std::ofstream(dir_ / "acad" / "Support" / "menu.lsp", std::ios::binary) << "(setq menu 1)\n";
  // The registry value names the platform's folder, and the lookup adds Support below it.
  kvwin::Registry::setString(kvwin::Registry::Root::LocalMachine, kvlisp::kProductKey,
                             L"AcadLocation", kvwin::fromUtf8((dir_ / "acad").string()));
  EXPECT_NE(kvlisp::findFile(L"MENU.LSP"), L"");
  EXPECT_EQ(eval(L"(load \"menu\") menu"), L"1");
}

TEST_F(Evaluator, CommandLineEchoesValuesAndTakesFurtherLines) {
  kved::pushInput(L"  \"second\")");
  kved::pushInput(L"next line");
  // The expression is unfinished, so evaluateLisp takes a queued line to balance the parentheses.
  // The first line completes it and the second must stay in the queue for the next reader.
  EXPECT_EQ(kved::evaluateLisp(L"(list 1"), RTNORM);
  EXPECT_TRUE(said(L"(1 \"second\")"));
  std::wstring left;
  ASSERT_TRUE(kved::popInput(left));
  EXPECT_EQ(left, L"next line");

  resbuf* result = nullptr;
  EXPECT_EQ(kved::evaluateLisp(L"(list 1.5 2.5)", &result), RTNORM);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->restype, RTPOINT);
  acutRelRb(result);
  // result still holds the address just released, so the null check afterwards proves that a
  // failed call overwrites it.
  EXPECT_EQ(kved::evaluateLisp(L"(nosuch)", &result), RTERROR);
  EXPECT_EQ(result, nullptr);
}

TEST_F(Evaluator, CommandSendsEachArgumentAsOneAnswer) {
  std::vector<std::wstring> got;
  // Receives the arguments of (command) as a chain. It records strings as they are and other nodes
  // by type number, so the point shows up as RTPOINT, and it answers RTCAN to a first argument of
  // x to play a cancelled command.
  kvlisp::setCommandHook([&got](const resbuf* args) {
    for (const resbuf* rb = args; rb; rb = rb->rbnext)
      got.push_back(rb->restype == RTSTR ? rb->resval.rstring : std::to_wstring(rb->restype));
    return args && args->restype == RTSTR && std::wstring(args->resval.rstring) == L"x" ? RTCAN
                                                                                        : RTNORM;
  });
  EXPECT_EQ(eval(L"(command \"_.TEXT\" \"a b\" '(1.0 2.0))"), L"nil");
  EXPECT_EQ(got, (std::vector<std::wstring>{L"_.TEXT", L"a b", std::to_wstring(RTPOINT)}));
  got.clear();
  kved::clearTranscript();
  EXPECT_FALSE(kvlisp::evaluate(L"(command \"x\")"));
  EXPECT_TRUE(said(L"; error: Function cancelled"));
  // The hook captured got by reference, so it has to go before got is destroyed.
  kvlisp::setCommandHook(nullptr);
}

TEST_F(Evaluator, CommandRunsTheHostCommands) {
  AcApDocument* doc = acDocManager->openDocument(new AcDbDatabase(true, false), nullptr, true);
  acdbHostApplicationServices()->setWorkingDatabase(doc->database());
  auto lastLineEnd = [] {
    ads_name last;
    AcDbObjectId id;
    // This start value is returned when there is no last entity or it is not a line, so a missing
    // line cannot be mistaken for an expected end point.
    AcGePoint3d end(-1, -1, -1);
    AcDbLine* line = nullptr;
    if (acdbEntLast(last) == RTNORM && acdbGetObjectId(id, last) == Acad::eOk &&
        acdbOpenObject(line, id, AcDb::kForRead) == Acad::eOk) {
      end = line->endPoint();
      line->close();
    }
    return end;
  };
  EXPECT_EQ(eval(L"(command \"_.LINE\" '(0 0) '(10 0) \"\")"), L"nil");
  EXPECT_EQ(lastLineEnd(), AcGePoint3d(10, 0, 0)) << kvwin::toUtf8(kved::transcript());
  // A command goes on in the next (command) call ...
  EXPECT_EQ(eval(L"(command \"_.LINE\" '(0 0)) (command '(5 5 0) \"\")"), L"nil");
  EXPECT_EQ(lastLineEnd(), AcGePoint3d(5, 5, 0));
  // ... and, typed at the command line, with the user's next answers.
  for (const wchar_t* line : {L"(command \"_.LINE\" '(0 0))", L"7,7", L""}) kved::pushInput(line);
  // The first queued line leaves LINE waiting for a point; 7,7 supplies it and the empty line ends
  // the command.
  EXPECT_EQ(kved::runQueuedCommands(), kved::CommandStatus::Ran);
  EXPECT_EQ(lastLineEnd(), AcGePoint3d(7, 7, 0));
  EXPECT_FALSE(kved::hostCommandWaiting());
  // PAUSE hands one answer to the user.
  for (const wchar_t* line : {L"(command \"_.LINE\" pause '(1 1) \"\")", L"-3,0"})
    kved::pushInput(line);
  EXPECT_EQ(kved::runQueuedCommands(), kved::CommandStatus::Ran);
  EXPECT_EQ(lastLineEnd(), AcGePoint3d(1, 1, 0));
  EXPECT_EQ(kved::pendingInput(), 0u);
  kved::clearTranscript();
  // MOVE is a known command, so here the message comes from its answers and not from the name.
  EXPECT_FALSE(kvlisp::evaluate(L"(command \"_.MOVE\" \"\" \"nonsense\")"));
  EXPECT_TRUE(said(L"; error: invalid AutoCAD command"));
  acDocManager->closeDocument(doc);
}

}  // namespace

namespace {

class Variables : public LispFixture {};

TEST_F(Variables, GetvarAndSetvarGoThroughTheVariableTable) {
  // The second row also puts CMDECHO back to 1 after the first set it to 0. Names are found
  // whatever their case, and reading an unknown variable gives nil where setting one is an error.
  const Case cases[] = {
      {L"(setvar \"cmdecho\" 0) (getvar \"CMDECHO\")", L"0"},
      {L"(setvar \"CMDECHO\" 1)", L"1"},
      {L"(getvar \"no_such_variable\")", L"nil"},
  };
  for (const Case& c : cases) EXPECT_EQ(eval(c.text), c.value) << c.text;
  kved::clearTranscript();
  EXPECT_FALSE(kvlisp::evaluate(L"(setvar \"no_such_variable\" 1)"));
  EXPECT_TRUE(said(L"; error: AutoCAD variable setting rejected: \"no_such_variable\" 1"));
  EXPECT_FALSE(kvlisp::evaluate(L"(setvar \"CMDECHO\" \"text\")"));
}

}  // namespace
