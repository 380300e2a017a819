// The AutoLISP library: exact values, errors, entities, selection sets and prompts answered
// by the script.
#include <fstream>
#include <iterator>

#include "db/AcDbDatabase.h"
#include "db/Conversions.h"
#include "ed/AcApDocument.h"
#include "ed/Selection.h"
#include "win/Environment.h"

#include "LispFixture.h"

namespace {

// A text as prin1 shows it.
std::wstring quoted(const std::wstring& s) {
  // Escapes just the quote and the backslash, then adds the outer quotes. It builds expected
  // values from texts known only at run time or kept without quotes in a table.
  std::wstring out = L"\"";
  for (wchar_t c : s) {
    if (c == L'"' || c == L'\\') out += L'\\';
    out += c;
  }
  return out + L"\"";
}

struct LibraryCase {
  const wchar_t* text;
  const wchar_t* value;
};

class Library : public LispFixture {
 protected:
  void SetUp() override {
    LispFixture::SetUp();
    doc_ = acDocManager->openDocument(new AcDbDatabase(true, false), nullptr, true);
    acdbHostApplicationServices()->setWorkingDatabase(doc_->database());
  }
  void TearDown() override {
    acDocManager->closeDocument(doc_);
    LispFixture::TearDown();
  }

  // Rows run in order in one session, and later rows may use symbols set by earlier ones. A row
  // passes if its text ran without an error and its last value prints as given.
  void expectValues(const std::vector<LibraryCase>& cases) {
    for (const LibraryCase& c : cases) {
      kved::clearTranscript();
      std::wstring value;
      EXPECT_TRUE(kvlisp::evaluate(c.text, &value)) << kvwin::toUtf8(c.text) << "\n"
                                                    << kvwin::toUtf8(kved::transcript());
      EXPECT_EQ(value, c.value) << kvwin::toUtf8(c.text);
    }
  }

  // Puts the lines in the host's input queue. Prompts take them in the same order, so this has to
  // come before the expression that asks.
  static void answers(std::initializer_list<const wchar_t*> lines) {
    for (const wchar_t* l : lines) kved::pushInput(l);
  }

  AcApDocument* doc_ = nullptr;
};

TEST_F(Library, NumbersWrapAt32BitsAndRealsPrintWithSixDigits) {
  // Integers keep the low 32 bits: 2147483647 + 1 gives -2147483648, and 65536 * 65536 = 2^32
  // leaves 0. Integer division cuts toward zero and rem takes the sign of the dividend, so -7 by 2
  // is -3 and -7 rem 3 is -1. One real operand makes a sum real, as in (+ 1 2.0). A negative count
  // for lsh shifts right: 16 by -2 is 4.
  expectValues({
      {L"(+ 40 2)", L"42"},
      {L"(+)", L"0"},
      {L"(+ 1 2.0)", L"3.0"},
      {L"(- 5)", L"-5"},
      {L"(- 10 1 2)", L"7"},
      {L"(* 2 3 4)", L"24"},
      {L"(/ 7 2)", L"3"},
      {L"(/ -7 2)", L"-3"},
      {L"(/ 7 2.0)", L"3.5"},
      {L"(rem -7 3)", L"-1"},
      {L"(rem 7.5 2)", L"1.5"},
      {L"(fix -3.7)", L"-3"},
      {L"(fix 3)", L"3"},
      {L"(float 3)", L"3.0"},
      {L"(1+ 2147483647)", L"-2147483648"},
      {L"(1- -2147483648)", L"2147483647"},
      {L"(* 65536 65536)", L"0"},
      {L"(abs -4)", L"4"},
      {L"(abs -2.5)", L"2.5"},
      {L"(min 3 1 2)", L"1"},
      {L"(max 1 5.0 3)", L"5.0"},
      {L"(gcd 12 18)", L"6"},
      {L"(sqrt 16)", L"4.0"},
      {L"(expt 2 10)", L"1024"},
      {L"(expt 2 0.5)", L"1.41421"},
      {L"(exp 0)", L"1.0"},
      {L"(log 1)", L"0.0"},
      {L"(sin 0)", L"0.0"},
      {L"(cos 0)", L"1.0"},
      {L"(atan 1 1)", L"0.785398"},
      {L"(atan 1)", L"0.785398"},
      {L"pi", L"3.14159"},
      {L"(logand 12 10)", L"8"},
      {L"(logior 12 10)", L"14"},
      {L"(lsh 1 4)", L"16"},
      {L"(lsh 16 -2)", L"4"},
      {L"(~ 5)", L"-6"},
      {L"(list (= 1 1.0) (= 1 2) (/= 1 2) (< 1 2 3) (< 1 3 2) (> 3 2) (<= 2 2) (>= 1 2))",
       L"(T nil T T nil T T nil)"},
      {L"(< \"abc\" \"abd\")", L"T"},
      {L"(list (minusp -1) (zerop 0.0) (numberp 1) (numberp \"1\"))", L"(T T T nil)"},
      {L"1e300", L"1e+300"},
  });
}

TEST_F(Library, LogicControlAndFunctionsAsValues) {
  // In the while row s is assigned before i within one setq, so it adds 0 to 4 and ends at 10.
  // foreach binds x for the loop only, so it reads nil afterwards. eq compares identity, so two
  // lists written out separately need equal. The third argument of equal is a tolerance: 1.05 is
  // within 0.1 of 1.0, 1.2 is not. A cond clause without a body returns its test, here 5.
  expectValues({
      {L"(list (and 1 2) (and 1 nil) (or nil 2) (or nil nil) (not nil) (null 1))",
       L"(T nil T nil T nil)"},
      {L"(list (eq 'a 'a) (setq l '(1 2)) (eq l l) (eq '(1 2) '(1 2)) (equal '(1 2) '(1 2)))",
       L"(T (1 2) T nil T)"},
      {L"(list (equal 1.0 1.05 0.1) (equal 1.0 1.2 0.1) (equal '(1.0 \"a\") '(1.001 \"a\") 0.01))",
       L"(T nil T)"},
      {L"(cond ((= 1 2) 'a) ((= 1 1) 'b) (t 'c))", L"B"},
      {L"(cond (nil 1) (5))", L"5"},
      {L"(setq i 0 s 0) (while (< i 5) (setq s (+ s i) i (1+ i))) s", L"10"},
      {L"(setq n 0) (repeat 4 (setq n (+ n 2)))", L"8"},
      {L"(setq acc nil) (foreach x '(1 2 3) (setq acc (cons x acc))) (list acc x)",
       L"((3 2 1) nil)"},
      {L"(mapcar '+ '(1 2) '(10 20))", L"(11 22)"},
      {L"(mapcar (function (lambda (x) (* x x))) '(1 2 3))", L"(1 4 9)"},
      {L"(mapcar 'car '((1 2) (3 4)))", L"(1 3)"},
      {L"(apply 'max '(1 5 3))", L"5"},
      {L"(apply '(lambda (a b) (- a b)) '(5 3))", L"2"},
      {L"((lambda (x) (* x 2)) 21)", L"42"},
      {L"(setq f +) (f 1 2)", L"3"},
      {L"(defun sq (x) (* x x)) (apply 'sq '(5))", L"25"},
      {L"(progn (set 'q 7) q)", L"7"},
      {L"(list (boundp 'q) (boundp 'nothing_here))", L"(T nil)"},
      {L"(mapcar 'type (list 1 1.0 \"s\" 'a '(1) car nil))", L"(INT REAL STR SYM LIST SUBR nil)"},
      {L"(defun u () 1) (type u)", L"USUBR"},
      {L"(eval (read \"(+ 1 2)\"))", L"3"},
      {L"(read \"(a . 2)\")", L"(A . 2)"},
      {L"(eval '(list 1 2))", L"(1 2)"},
  });
}

TEST_F(Library, ListsShareTheirCells) {
  // vl-some takes its lists in step: = compares 1 with 3, then 2 with 2 and succeeds.
  // acad_strlsort ignores case, since by character code C would come before a. vl-position counts
  // from 0, and subst replaces both matches, giving (1 9 3 9). nil is a list and an atom. big
  // stays bound after the long-list row, so the last row is what releases its 200000 cells.
  expectValues({
      {L"(cons 1 '(2 3))", L"(1 2 3)"},
      {L"(cons 1 2)", L"(1 . 2)"},
      {L"(append '(1 2) '(3) nil '(4 5))", L"(1 2 3 4 5)"},
      {L"(append)", L"nil"},
      {L"(assoc 8 '((0 . \"LINE\") (8 . \"0\")))", L"(8 . \"0\")"},
      {L"(assoc 9 '((0 . \"LINE\")))", L"nil"},
      {L"(length '(1 2 3))", L"3"},
      {L"(length nil)", L"0"},
      {L"(reverse '(1 2 3))", L"(3 2 1)"},
      {L"(member 2 '(1 2 3))", L"(2 3)"},
      {L"(last '(1 2 3))", L"3"},
      {L"(subst 9 2 '(1 2 3 2))", L"(1 9 3 9)"},
      {L"(list (cadr '(1 2 3)) (caddr '(1 2 3)) (cddr '(1 2 3)) (caar '((1) 2)) (cdar '((1 5) 2)))",
       L"(2 3 (3) 1 (5))"},
      {L"(cadddr '(1 2 3 4))", L"4"},
      {L"(cddddr '(1 2 3 4 5))", L"(5)"},
      {L"(vl-position 3 '(1 2 3))", L"2"},
      {L"(vl-position 7 '(1 2 3))", L"nil"},
      {L"(vl-remove 2 '(1 2 3 2))", L"(1 3)"},
      {L"(vl-remove-if 'minusp '(1 -2 3))", L"(1 3)"},
      {L"(vl-remove-if-not 'minusp '(1 -2 3))", L"(-2)"},
      {L"(vl-member-if 'minusp '(1 -2 3))", L"(-2 3)"},
      {L"(list (vl-some '= '(1 2) '(3 2)) (vl-every 'numberp '(1 2)) (vl-every 'numberp '(1 "
       L"\"a\")))",
       L"(T T nil)"},
      {L"(vl-sort '(3 1 2) '<)", L"(1 2 3)"},
      {L"(vl-sort '(\"b\" \"a\") '>)", L"(\"b\" \"a\")"},
      {L"(acad_strlsort '(\"b\" \"C\" \"a\"))", L"(\"a\" \"b\" \"C\")"},
      {L"(list (listp nil) (listp '(1)) (listp 1) (atom 1) (atom '(1)) (atom nil))",
       L"(T T nil T nil T)"},
      {L"(nth 1 '(a b c))", L"B"},
      // A long list is built and let go in linear time, without recursion.
      {L"(setq big nil i 0) (repeat 200000 (setq big (cons i big) i (1+ i))) (setq big (reverse "
       L"big)) "
       L"(list (length big) (car big) (last big)) ",
       L"(200000 0 199999)"},
      {L"(setq big nil)", L"nil"},
  });
}

TEST_F(Library, StringsAndConversions) {
  ACHAR rtos[64], angtos[64];
  // The expected texts come from the database library's own conversions, so rtos and angtos are
  // held to the same output instead of to a copy typed here.
  acdbRToS(12.3456, 2, 2, rtos, 64);
  acdbAngToS(1.0, 1, 4, angtos, 64);
  // substr counts from 1, so 2 and 3 pick bcd from abcdef, while vl-string-search counts from 0: b
  // is at 1, and at 3 when the search starts at 2. vl-string-subst replaces the first match only.
  // atoi stops at the first character that is no digit and gives 0 when the text starts with none.
  // The quoted() temporaries live until this call returns, long enough for the pointers kept in
  // the rows.
  expectValues({
      {L"(substr \"abcdef\" 2 3)", L"\"bcd\""},
      {L"(substr \"abcdef\" 4)", L"\"def\""},
      {L"(substr \"abc\" 9)", L"\"\""},
      {L"(strlen \"abc\" \"de\")", L"5"},
      {L"(strcase \"não\")", L"\"NÃO\""},
      {L"(strcase \"AÇO\" T)", L"\"aço\""},
      {L"(list (itoa -12) (atoi \"42abc\") (atoi \"x\") (atof \"2.5\"))", L"(\"-12\" 42 0 2.5)"},
      {L"(list (chr 65) (chr 227) (ascii \"A\") (ascii \"ã\"))", L"(\"A\" \"ã\" 65 227)"},
      {L"(rtos 12.3456 2 2)", quoted(rtos).c_str()},
      {L"(angtos 1.0 1 4)", quoted(angtos).c_str()},
      {L"(distof \"12.5\")", L"12.5"},
      {L"(distof \"abc\")", L"nil"},
      {L"(angtof \"90\" 0)", L"1.5708"},
      {L"(list (wcmatch \"IPE200\" \"IPE*\") (wcmatch \"HEA\" \"IPE*,UPN*\"))", L"(T nil)"},
      {L"(list (vl-string-search \"b\" \"abcb\") (vl-string-search \"b\" \"abcb\" 2) "
       L"(vl-string-search \"z\" \"a\"))",
       L"(1 3 nil)"},
      {L"(vl-string-subst \"X\" \"b\" \"abcb\")", L"\"aXcb\""},
      {L"(list (vl-string-trim \" \" \"  a b  \") (vl-string-left-trim \" \" \" a \") "
       L"(vl-string-right-trim \" \" \" a \"))",
       L"(\"a b\" \"a \" \" a\")"},
      {L"(vl-string-translate \"ab\" \"xy\" \"abc\")", L"\"xyc\""},
      {L"(vl-string->list \"AB\")", L"(65 66)"},
      {L"(vl-list->string '(65 66))", L"\"AB\""},
      {L"(vl-princ-to-string '(1 \"a\"))", L"\"(1 a)\""},
      {L"(list (strcat \"a\" \"b\") (strcat))", L"(\"ab\" \"\")"},
  });
  kved::clearTranscript();
  eval(L"(prin1 \"q\") (print 5) (terpri) (prompt \"p\") (alert \"hey\")");
  // prin1 keeps the quotes, print puts a newline before and a blank after the 5, and terpri adds
  // the newline before p.
  EXPECT_TRUE(said(L"\"q\"\n5 \np")) << kvwin::toUtf8(kved::transcript());
  EXPECT_TRUE(said(L"hey"));
}

TEST_F(Library, FilesAreWrittenAndReadInCodePage1252) {
  std::wstring path = kvwin::fromUtf8((dir_ / "out.txt").string());
  // The strings built here live until the call returns, so their c_str() pointers hold. write-line
  // ends its line and princ does not, so the second read gives 12 and the third finds the end of
  // the file and gives nil. A file that cannot be opened is nil, not an error.
  expectValues({
      {(L"(setq f (open \"" + path + L"\" \"w\")) (write-line \"sé\" f) (princ 12 f) (close f)")
           .c_str(),
       L"nil"},
      {(L"(setq f (open \"" + path +
        L"\" \"r\")) (list (read-line f) (read-line f) (read-line f) (close f))")
           .c_str(),
       L"(\"sé\" \"12\" nil nil)"},
      {L"(open \"/no/such/folder/x.txt\" \"w\")", L"nil"},
  });
  // Read back in binary to see the bytes themselves: é is the one byte 0xE9 and the line ends with
  // CR LF.
  std::ifstream in(dir_ / "out.txt", std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes, "s\xe9\r\n12");
}

TEST_F(Library, Geometry) {
  // The line from (0 0) to (1 1) ends before the crossing at (5 5), so inters gives nil; a last
  // argument of nil extends both lines without end and the point is found. polar does not round:
  // the cosine of pi/2 in double precision is 6.12323e-17, not 0.
  expectValues({
      {L"(distance '(0 0) '(3 4))", L"5.0"},
      {L"(distance '(0 0 0) '(3 4 12))", L"13.0"},
      {L"(polar '(1 1 0) 0 2)", L"(3.0 1.0 0.0)"},
      {L"(polar '(0 0) (/ pi 2) 1)", L"(6.12323e-17 1.0)"},
      {L"(angle '(0 0) '(0 5))", L"1.5708"},
      {L"(inters '(0 0 0) '(10 10 0) '(0 10 0) '(10 0 0))", L"(5.0 5.0 0.0)"},
      {L"(inters '(0 0) '(1 1) '(0 10) '(10 0))", L"nil"},
      {L"(inters '(0 0) '(1 1) '(0 10) '(10 0) nil)", L"(5.0 5.0)"},
      {L"(trans '(1 2 3) 0 1)", L"(1.0 2.0 3.0)"},
  });
}

TEST_F(Library, ErrorsEndTheExpressionWithTheirMessage) {
  // Each row is tried three ways: with no *error* defined, so the message goes to the transcript;
  // with a user's *error*; and inside vl-catch-all-apply. The table holds the bare message, and
  // the loop adds the prefix or the quotes that each way needs.
  const LibraryCase cases[] = {
      {L"(+ 1 \"a\")", L"bad argument type: numberp \"a\""},
      {L"(substr 1 2)", L"bad argument type: stringp 1"},
      {L"(car 1)", L"bad argument type: consp 1"},
      {L"(length 5)", L"bad argument type: listp 5"},
      {L"(cons 1)", L"too few arguments"},
      {L"(abs 1 2)", L"too many arguments"},
      {L"(/ 1 0)", L"divide by zero"},
      {L"(/ 1.0 0)", L"divide by zero"},
      {L"(rem 1 0)", L"divide by zero"},
      {L"(sqrt -1)", L"function undefined for argument: -1"},
      {L"(log 0)", L"function undefined for argument: 0"},
      {L"(exp 1000)", L"floating-point overflow"},
      {L"(no_such_fn)", L"no function definition: NO_SUCH_FN"},
      {L"(exit)", L"quit / exit abort"},
      {L"(quit)", L"quit / exit abort"},
      {L"(ssname 1 0)", L"bad argument type: lselsetp 1"},
      {L"(entget \"x\")", L"bad argument type: lentityp \"x\""},
  };
  for (const LibraryCase& c : cases) {
    kved::clearTranscript();
    EXPECT_FALSE(kvlisp::evaluate(c.text)) << kvwin::toUtf8(c.text);
    EXPECT_TRUE(said(L"; error: " + std::wstring(c.value))) << kvwin::toUtf8(c.text) << "\n"
                                                            << kvwin::toUtf8(kved::transcript());
    // A user's *error* gets the same message instead.
    kved::clearTranscript();
    eval(L"(defun *error* (msg) (setq got msg) (princ (strcat \"handled: \" msg)))");
    eval(c.text);
    EXPECT_EQ(eval(L"got"), quoted(c.value)) << kvwin::toUtf8(c.text);
    EXPECT_FALSE(said(L"; error:")) << kvwin::toUtf8(kved::transcript());
    // vl-catch-all-apply gives it as an error object, *error* untouched.
    eval(L"(setq got nil)");
    // The failing text goes into a lambda that vl-catch-all-apply calls. Passed directly it would
    // be evaluated as an argument, before the catch is in place.
    std::wstring wrapped = std::wstring(L"'(lambda () ") + c.text + L")";
    EXPECT_EQ(eval(L"(setq e (vl-catch-all-apply " + wrapped +
                   L")) (list (vl-catch-all-error-p e) (vl-catch-all-error-message e) got)"),
              L"(T " + quoted(c.value) + L" nil)");
    // Without this the handler would answer the next row's first evaluation, and the default
    // report looked for there would be missing.
    eval(L"(setq *error* nil)");
  }
  expectValues({
      {L"(vl-catch-all-apply '+ '(1 2))", L"3"},
      {L"(vl-catch-all-error-p 3)", L"nil"},
      {L"(type (vl-catch-all-apply '/ '(1 0)))", L"VL-CATCH-ALL-APPLY-ERROR"},
  });
  // A function's local *error* is found while its bindings hold, and they go afterwards.
  kved::clearTranscript();
  eval(
      L"(defun c:job (/ *error* keep) (defun *error* (m) (princ (strcat \"cleanup \" m))) (setq "
      L"keep 1) (/ 1 0))");
  eval(L"(c:job)");
  EXPECT_TRUE(said(L"cleanup divide by zero")) << kvwin::toUtf8(kved::transcript());
  // keep was set to 1 inside the call, and the outer *error* was cleared at the end of the loop,
  // so nil for both means the local values are gone.
  EXPECT_EQ(eval(L"(list *error* keep)"), L"(nil nil)");
}

TEST_F(Library, EntitiesAndSelectionSets) {
  // The rows depend on their order. l names the first line throughout: it moves to layer KV_MOVED,
  // gets extended data, is deleted by entdel and brought back by a second entdel. With another
  // line and a circle added, ssget finds 2 lines, ssadd makes it 3 and ssdel 2 again; ssdel
  // changes the set s holds without a new setq. The OR filter matches the circle by type and l by
  // layer, so it also gives 2.
  expectValues({
      {L"(setq e (entmake '((0 . \"LINE\") (8 . \"ZERO\") (10 0.0 0.0 0.0) (11 10.0 0.0 0.0)))) "
       L"(car e)",
       L"(0 . \"LINE\")"},
      {L"(type (entlast))", L"ENAME"},
      {L"(setq l (entlast)) (cdr (assoc 8 (entget l)))", L"\"ZERO\""},
      {L"(cdr (assoc 11 (entget l)))", L"(10.0 0.0 0.0)"},
      {L"(setq d (entget l)) (entmod (subst (cons 8 \"KV_MOVED\") (assoc 8 d) d)) (cdr (assoc 8 "
       L"(entget l)))",
       L"\"KV_MOVED\""},
      {L"(cdr (assoc 2 (tblsearch \"LAYER\" \"KV_MOVED\")))", L"\"KV_MOVED\""},
      {L"(type (tblobjname \"LAYER\" \"0\"))", L"ENAME"},
      {L"(cdr (assoc 2 (tblnext \"LAYER\" T)))", L"\"0\""},
      {L"(list (regapp \"KV_APP\") (regapp \"KV_APP\"))", L"(\"KV_APP\" nil)"},
      {L"(entmod (append (entget l) '((-3 (\"KV_APP\" (1000 . \"tag\")))))) (cadr (assoc -3 "
       L"(entget l '(\"KV_APP\"))))",
       L"(\"KV_APP\" (1000 . \"tag\"))"},
      {L"(list (eq (handent (cdr (assoc 5 (entget l)))) l) (entnext l))", L"(T nil)"},
      {L"(list (equal (entdel l) l) (entget l) (entlast))", L"(T nil nil)"},
      {L"(entdel l) (cdr (assoc 8 (entget l)))", L"\"KV_MOVED\""},
      {L"(eq (entupd l) l)", L"T"},
      {L"(entmake '((0 . \"LINE\") (10 5.0 0.0 0.0) (11 5.0 9.0 0.0))) "
       L"(entmake '((0 . \"CIRCLE\") (10 0.0 0.0 0.0) (40 . 1.0))) "
       L"(setq s (ssget \"X\" '((0 . \"LINE\")))) (sslength s)",
       L"2"},
      {L"(list (eq (ssname s 0) l) (ssname s 9) (type s))", L"(T nil PICKSET)"},
      {L"(setq c (entlast) s (ssadd c s)) (list (sslength s) (eq (ssmemb c s) c))", L"(3 T)"},
      {L"(ssdel c s) (list (sslength s) (ssmemb c s))", L"(2 nil)"},
      {L"(sslength (ssadd))", L"0"},
      {L"(sslength (ssget \"X\" '((-4 . \"<OR\") (0 . \"CIRCLE\") (8 . \"KV_MOVED\") (-4 . "
       L"\"OR>\"))))",
       L"2"},
      {L"(ssget \"X\" '((0 . \"ARC\")))", L"nil"},
  });
  kved::clearTranscript();
  EXPECT_FALSE(kvlisp::evaluate(L"(entmod '((0 . \"LINE\") (10 . \"x\")))"));
  EXPECT_TRUE(said(L"; error: bad DXF group: (10 . \"x\")"));

  // Sets no value holds are freed: a loop of ssget leaves only the one still held.
  eval(L"(setq s nil c nil)");
  // Counted after s and c are dropped, so that sets held from the table do not blur the figure.
  std::size_t before = kved::liveSelectionSets();
  // The 3 are the two lines and the circle from the table. Each setq lets go of the set before it,
  // so after 10000 rounds one more set than before is alive.
  EXPECT_EQ(eval(L"(repeat 10000 (setq s (ssget \"X\"))) (sslength s)"), L"3");
  EXPECT_EQ(kved::liveSelectionSets(), before + 1);
  eval(L"(setq s nil)");
  EXPECT_EQ(kved::liveSelectionSets(), before);
}

TEST_F(Library, PromptsTakeTheScriptsAnswers) {
  struct Prompt {
    std::vector<const wchar_t*> answers;
    const wchar_t* text;
    const wchar_t* value;
  };
  // After (initget 7) getint refuses 0, -2 and an empty answer and takes 5. Keywords may be
  // shortened: n gives Não, and S makes getpoint return Sim in place of a point. In acad_colordlg
  // a second argument of nil rules out bylayer, so the prompt goes on to red, which is 1; without
  // it bylayer is 256. An empty answer keeps the colour offered, while Esc gives nil.
  const Prompt cases[] = {
      {{L"10,20"}, L"(getpoint)", L"(10.0 20.0 0.0)"},
      {{L"3,4"}, L"(getpoint '(0 0) \"Next: \")", L"(3.0 4.0 0.0)"},
      {{L"3,4"}, L"(getcorner '(0 0 0) \"Corner: \")", L"(3.0 4.0 0.0)"},
      {{L""}, L"(getpoint)", L"nil"},
      {{L"0", L"-2", L"", L"5"}, L"(initget 7) (getint \"Count: \")", L"5"},
      {{L"n"}, L"(initget \"Sim Não\") (getkword \"Continuar? [Sim/Não]: \")", L"\"Não\""},
      {{L"S"}, L"(initget 1 \"Sim Não\") (getpoint)", L"\"Sim\""},
      {{L"a b  c"}, L"(getstring T \"Name: \")", L"\"a b  c\""},
      {{L"5"}, L"(getdist)", L"5.0"},
      {{L"2.5"}, L"(getreal)", L"2.5"},
      {{L"90"}, L"(getangle)", L"1.5708"},
      {{L"90"}, L"(getorient)", L"1.5708"},
      {{L"{file C:\\kv\\lista.txt}"},
       L"(getfiled \"Lista\" \"\" \"txt\" 0)",
       L"\"C:\\\\kv\\\\lista.txt\""},
      {{L"{file lista}"}, L"(getfiled \"Lista\" \"\" \"txt\" 1)", L"\"lista.txt\""},
      {{L"{file}"}, L"(getfiled \"Lista\" \"\" \"txt\" 0)", L"nil"},
      {{L"3"}, L"(acad_colordlg 1)", L"3"},
      {{L"bylayer", L"red"}, L"(acad_colordlg 1 nil)", L"1"},
      {{L"bylayer"}, L"(acad_colordlg 1)", L"256"},
      {{L""}, L"(acad_colordlg 5)", L"5"},
      {{L"{esc}"}, L"(acad_colordlg 5)", L"nil"},
      {{L"{dialog set color 3}", L"{dialog ok}"}, L"(acad_colordlg 1)", L"3"},
      {{L"{dialog set color bylayer}", L"{dialog set color red}", L"{dialog ok}"},
       L"(acad_colordlg 5 nil)",
       L"1"},
      {{L"{dialog set color 3}", L"{dialog cancel}"}, L"(acad_colordlg 5)", L"nil"},
  };
  for (const Prompt& c : cases) {
    // Drops answers that a failed row left over, which would otherwise reach the next prompt.
    kved::clearInput();
    for (const wchar_t* l : c.answers) kved::pushInput(l);
    kved::clearTranscript();
    std::wstring value;
    EXPECT_TRUE(kvlisp::evaluate(c.text, &value)) << kvwin::toUtf8(c.text) << "\n"
                                                  << kvwin::toUtf8(kved::transcript());
    EXPECT_EQ(value, c.value) << kvwin::toUtf8(c.text) << "\n" << kvwin::toUtf8(kved::transcript());
    // An empty queue shows that refused answers were used up too, and that no prompt ended early.
    EXPECT_EQ(kved::pendingInput(), 0u) << kvwin::toUtf8(c.text);
  }
  // Without T the answer ends at a blank; the rest answers the next prompt.
  answers({L"a b"});
  EXPECT_EQ(eval(L"(list (getstring) (getstring))"), L"(\"a\" \"b\")");

  eval(L"(entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 10.0 0.0 0.0)))");
  answers({L"{pick 5,0}"});
  // The pick at 5,0 lies on the line from 0,0 to 10,0. entsel returns a list of the entity and the
  // picked point.
  EXPECT_EQ(eval(L"(setq p (entsel)) (list (eq (car p) (entlast)) (cadr p))"),
            L"(T (5.0 0.0 0.0))");
  answers({L"{pick 50,50}"});
  EXPECT_EQ(eval(L"(entsel \"Pick: \")"), L"nil");

  // Esc ends the whole expression, the bindings of the calls come back, the script goes on.
  kved::clearTranscript();
  answers({L"{esc}"});
  // ask makes v local and sets it to 5 before the prompt. Esc ends the call inside getpoint, so
  // after is never set, and v is the outer 1 again.
  EXPECT_FALSE(
      kvlisp::evaluate(L"(setq v 1) (defun ask (/ v) (setq v 5) (getpoint) (setq after 1)) (ask)"));
  EXPECT_TRUE(said(L"; error: Function cancelled"));
  EXPECT_EQ(eval(L"(list v after)"), L"(1 nil)");
  // No answer left is Esc too.
  EXPECT_FALSE(kvlisp::evaluate(L"(getint)"));
}

TEST_F(Library, SettingsLiveInTheRegistryThenTheEnvironment) {
  EXPECT_EQ(eval(L"(setenv \"KvLispSetting\" \"on\")"), L"\"on\"");
  kvwin::Registry::reload();  // as the next session reads it
  EXPECT_EQ(eval(L"(getenv \"KvLispSetting\")"), L"\"on\"");
  // Set in the process environment and not through setenv, so getenv has to fall back on the
  // environment to find it.
  _wputenv_s(L"KV_LISP_ENV_TEST", L"from env");
  EXPECT_EQ(eval(L"(getenv \"KV_LISP_ENV_TEST\")"), L"\"from env\"");
  EXPECT_EQ(eval(L"(getenv \"KV_LISP_NOT_SET\")"), L"nil");
}

}  // namespace
