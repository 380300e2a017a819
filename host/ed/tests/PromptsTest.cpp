// Prompts answered from the input queue: values, keywords, refusals and the transcript.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ed/CommandLine.h"
#include "ed/Prompts.h"
#include "ed/SystemVariables.h"
#include "ed/Transcript.h"

namespace {

// The input queue, the system variables and the transcript are reached through free functions and
// outlive a single test, so each test depends on SetUp to start with no unread answers, default
// variables and an empty transcript.
class PromptsTest : public ::testing::Test {
 protected:
  // Tests also call this by hand between table rows, because the framework runs it once per test
  // and not once per row. The open transcript line is ended before the transcript is cleared; the
  // other order could leave a line end at the start of the next transcript.
  void SetUp() override {
    kved::clearInput();
    kved::resetSystemVariables();
    kved::endTranscriptLine();
    kved::clearTranscript();
  }
  // Lines are added behind whatever is still unread, so a test that feeds twice relies on the
  // earlier answers having been used up.
  void feed(const std::vector<std::wstring>& lines) {
    for (const auto& l : lines) kved::pushInput(l);
  }
};

// Each wide character is cut down to one char, which is readable for ASCII alone. That is enough
// here because the result goes only into trace labels and failure messages.
std::string narrow(const std::wstring& w) { return std::string(w.begin(), w.end()); }

}  // namespace

// With LASTPOINT at 5,5,7, "@2<90" gives 5 + 2·cos 90° = 5 and 5 + 2·sin 90° = 7 and keeps z = 7,
// while "2<0" is measured from the origin and gives 2,0,0. With ORTHOMODE on and base 1,1, the
// pick 10,3 lies 9 across and 2 up, so the longer axis wins and y falls back to 1; the pick 2,9
// keeps y and gets x = 1.
TEST_F(PromptsTest, Points) {
  // The coordinates count only in rows whose rc is RTNORM; the zeros in the other rows are
  // fillers. Answers that are refused stand before the one that is taken, so a row also shows that
  // the prompt asks again.
  struct Case {
    std::vector<std::wstring> answers;
    bool withBase;
    int orthomode;
    int rc;
    double x, y, z;
  } cases[] = {
      {{L"10,20"}, false, 0, RTNORM, 10, 20, 0},
      {{L" 1.5 , -2 , 3 "}, false, 0, RTNORM, 1.5, -2, 3},
      {{L"@3,4"}, false, 0, RTNORM, 8, 9, 7},  // from LASTPOINT 5,5,7
      {{L"@2<90"}, false, 0, RTNORM, 5, 7, 7},
      {{L"2<0"}, false, 0, RTNORM, 2, 0, 0},
      {{L"@"}, false, 0, RTNORM, 5, 5, 7},
      {{L"x", L"1,2,3,4", L"1,", L"3,4"}, false, 0, RTNORM, 3, 4, 0},  // refused, then taken
      {{L"{pick 10,3}"},
       true,
       1,
       RTNORM,
       10,
       1,
       0},  // a pick is held to the axes of the base 1,1,0
      {{L"{pick 2,9}"}, true, 1, RTNORM, 1, 9, 0},
      {{L"10,3"}, true, 1, RTNORM, 10, 3, 0},  // typed coordinates are exact
      {{L"{pick 10,3}"}, true, 0, RTNORM, 10, 3, 0},
      {{L"{pick}", L"{handle 1A}", L"{select all}", L"6,6"},
       false,
       0,
       RTNORM,
       6,
       6,
       0},  // refused forms
      {{L""}, false, 0, RTNONE, 0, 0, 0},
      {{L"{esc}", L"1,1"}, false, 0, RTCAN, 0, 0, 0},
      {{}, false, 0, RTCAN, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answers.empty() ? std::string("(none)") : narrow(c.answers[0]));
    // This has to come before LASTPOINT and ORTHOMODE are set, since it resets the system
    // variables. It also drops answers that a cancelled row did not read, such as the 1,1 after
    // {esc}.
    SetUp();
    ads_point last = {5, 5, 7};
    kved::setHostPointVariable(L"LASTPOINT", last);
    kved::setHostVariable(L"ORTHOMODE", c.orthomode);
    feed(c.answers);
    // The result starts at -1,-1,-1, which is no row's expected coordinate, so a component the
    // prompt left unwritten shows up as a failure.
    ads_point base = {1, 1, 0}, pt = {-1, -1, -1};
    EXPECT_EQ(acedGetPoint(c.withBase ? base : nullptr, L"\nPoint: ", pt), c.rc);
    if (c.rc == RTNORM) {
      EXPECT_DOUBLE_EQ(pt[0], c.x);
      EXPECT_NEAR(pt[1], c.y, 1e-12);
      EXPECT_DOUBLE_EQ(pt[2], c.z);
      ads_point lp;
      // A point that was taken becomes the new LASTPOINT, which is what a later "@" answer is
      // measured from.
      ASSERT_TRUE(kved::pointVariable(L"LASTPOINT", lp));
      EXPECT_DOUBLE_EQ(lp[0], c.x);
    }
  }
}

// RSG_NONEG refuses -1 but takes 0, although its message speaks of a positive value. An empty line
// gives RTNONE, is asked again under RSG_NONULL, and becomes arbitrary input with RTKWORD once
// RSG_OTHER is added.
TEST_F(PromptsTest, NumbersAndTheirControls) {
  struct Case {
    int bits;
    std::vector<std::wstring> answers;
    int rc;
    int value;
    const wchar_t* message;  // told before the answer taken, or null
  } cases[] = {
      {0, {L"42"}, RTNORM, 42, nullptr},
      {0, {L"-7"}, RTNORM, -7, nullptr},
      {0, {L"2.5", L"3"}, RTNORM, 3, L"Requires an integer value."},
      {0, {L"40000", L"1"}, RTNORM, 1, L"Requires an integer between -32768 and 32767."},
      {RSG_NOZERO, {L"0", L"5"}, RTNORM, 5, L"Value must be nonzero."},
      {RSG_NONEG, {L"-1", L"0"}, RTNORM, 0, L"Value must be positive."},
      {0, {L""}, RTNONE, 0, nullptr},
      {RSG_NONULL, {L"", L"9"}, RTNORM, 9, nullptr},
      {RSG_NONULL | RSG_OTHER, {L""}, RTKWORD, 0, nullptr},
      {RSG_OTHER, {L"abc"}, RTKWORD, 0, nullptr},
      {RSG_NOZERO,
       {L"0"},
       RTCAN,
       0,
       L"Value must be nonzero."},  // the script ends at the repeated prompt
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(narrow(c.answers[0]));
    SetUp();
    feed(c.answers);
    // The control bits hold for one prompt, so they are set anew in each row, right before the
    // call they are meant for.
    acedInitGet(c.bits, nullptr);
    // No row expects -99, so a call that reports RTNORM without storing a number is caught.
    int v = -99;
    EXPECT_EQ(acedGetInt(L"\nN: ", &v), c.rc);
    if (c.rc == RTNORM) {
      EXPECT_EQ(v, c.value);
    }
    if (c.message) {
      // The prompt text is appended to the message in the search, so a match proves both that the
      // reason was told and that the question came again directly after it.
      EXPECT_NE(kved::transcript().find(std::wstring(c.message) + L"\nN: "), std::wstring::npos)
          << narrow(kved::transcript());
    }
  }
  // Control applies to the next prompt only.
  SetUp();
  // One acedInitGet is followed by two prompts: the first takes 1 under RSG_NOZERO, the second
  // accepts 0 because the bits are used up by then.
  acedInitGet(RSG_NOZERO, nullptr);
  feed({L"1", L"0"});
  int v;
  EXPECT_EQ(acedGetInt(L"N: ", &v), RTNORM);
  EXPECT_EQ(acedGetInt(L"N: ", &v), RTNORM);
  EXPECT_EQ(v, 0);

  SetUp();
  // Three lines answer two prompts: "1e2" is 100, then "abc" is refused with the numeric message
  // and ".5" is taken by the same call.
  feed({L"1e2", L"abc", L".5"});
  double r;
  EXPECT_EQ(acedGetReal(L"R: ", &r), RTNORM);
  EXPECT_DOUBLE_EQ(r, 100.0);
  EXPECT_EQ(acedGetReal(L"R: ", &r), RTNORM);
  EXPECT_DOUBLE_EQ(r, 0.5);
  EXPECT_NE(kved::transcript().find(L"Requires numeric value."), std::wstring::npos);
  // The queue is empty here, so reading an answer would end in RTCAN; RTERROR shows that the null
  // result pointer is what decides.
  EXPECT_EQ(acedGetInt(L"N: ", nullptr), RTERROR);
}

TEST_F(PromptsTest, DistancesAndAngles) {
  ads_point base = {1, 1, 0};
  double d;
  // These five lines serve four calls, because the third call asks for two points. The first
  // answer, 4,5, lies 3 across and 4 up from the base 1,1, hence 5.0, and it also sets the
  // LASTPOINT that "@0,3" starts from.
  feed({L"4,5", L"2.5", L"@0,3", L"@3,4", L"4,5,12"});
  EXPECT_EQ(acedGetDist(base, L"D: ", &d), RTNORM);
  EXPECT_DOUBLE_EQ(d, 5.0);
  EXPECT_EQ(acedGetDist(nullptr, L"D: ", &d), RTNORM);
  EXPECT_DOUBLE_EQ(d, 2.5);
  // Without a base, a point asks for the second one: 4,8 then 7,12.
  EXPECT_EQ(acedGetDist(nullptr, L"D: ", &d), RTNORM);
  EXPECT_DOUBLE_EQ(d, 5.0);
  EXPECT_NE(kved::transcript().find(L"D: @0,3\nSpecify second point: @3,4"), std::wstring::npos)
      << narrow(kved::transcript());
  // Without RSG_2D the distance from 1,1,0 to 4,5,12 would be the square root of 9 + 16 + 144,
  // which is 13; dropping z leaves 5.
  acedInitGet(RSG_2D, nullptr);
  EXPECT_EQ(acedGetDist(base, L"D: ", &d), RTNORM);
  EXPECT_DOUBLE_EQ(d, 5.0);  // 4,5,12 measured in the plane

  double a;
  // Typed angles are degrees and results are radians brought into one positive turn, so -90 comes
  // back as 3π/2. The last two lines belong to one call, which without a base asks for both ends
  // of the direction.
  feed({L"90", L"-90", L"1,2", L"0,0", L"3,3"});
  EXPECT_EQ(acedGetAngle(nullptr, L"A: ", &a), RTNORM);
  EXPECT_DOUBLE_EQ(a, M_PI / 2);
  EXPECT_EQ(acedGetOrient(nullptr, L"A: ", &a), RTNORM);
  EXPECT_DOUBLE_EQ(a, 3 * M_PI / 2);
  EXPECT_EQ(acedGetAngle(base, L"A: ", &a), RTNORM);
  EXPECT_DOUBLE_EQ(a, M_PI / 2);
  EXPECT_EQ(acedGetAngle(nullptr, L"A: ", &a), RTNORM);  // 0,0 then 3,3
  EXPECT_DOUBLE_EQ(a, M_PI / 4);
  // ANGBASE turns what acedGetAngle measures, not what acedGetOrient measures.
  kved::setHostVariable(L"ANGBASE", M_PI / 2);
  // The same point is given twice: from base 1,1 it lies straight up, at 90°. Measured from an
  // ANGBASE of 90° that is 0, and without it π/2.
  feed({L"1,2", L"1,2"});
  EXPECT_EQ(acedGetAngle(base, L"A: ", &a), RTNORM);
  // A tolerance is used because the expected value is zero, where a comparison in units of the
  // last place would reject even a tiny rounding residue.
  EXPECT_NEAR(a, 0.0, 1e-12);
  EXPECT_EQ(acedGetOrient(base, L"A: ", &a), RTNORM);
  EXPECT_DOUBLE_EQ(a, M_PI / 2);

  ads_point corner;
  // A corner is dragged from a first corner, so a call without a base point is an error and no
  // answer is asked for.
  EXPECT_EQ(acedGetCorner(nullptr, L"C: ", corner), RTERROR);
}

// The capitals of a listed word are the shortest form accepted: "LInhas" takes "lin" but not "l",
// and "eXit" takes "x" but not "ex". Words after the underscore are the ones returned, matched by
// position, so "n" against "Sim Não _ Yes No" finds the second word and answers "No".
TEST_F(PromptsTest, Keywords) {
  // RTCAN in a row means the word was refused: the prompt asks again, finds the queue empty and
  // cancels. Such rows have no keyword to compare.
  struct Case {
    const wchar_t* list;
    const wchar_t* typed;
    int rc;
    const wchar_t* keyword;
  } cases[] = {
      {L"Sim Não", L"Sim", RTNORM, L"Sim"},
      {L"Sim Não", L"s", RTNORM, L"Sim"},
      {L"Sim Não", L"si", RTNORM, L"Sim"},
      {L"Sim Não", L"NÃO", RTNORM, L"Não"},
      {L"Sim Não", L"Simm", RTCAN, nullptr},  // refused; the script then has nothing more
      {L"Sim Não _ Yes No", L"n", RTNORM, L"No"},
      {L"Sim Não _ Yes No", L"_yes", RTNORM, L"Yes"},
      {L"Yes No,_ Y N, YES NO", L"no", RTNORM, L"N"},
      {L"Yes No,_ Y N, YES NO", L"y", RTNORM, L"Y"},
      {L"Multiple ,_ M, MULTIPLE", L"mul", RTNORM, L"M"},
      {L"NO YES,_ N Y, NO YES", L"N", RTCAN, nullptr},  // all capitals: the whole word
      {L"NO YES,_ N Y, NO YES", L"yes", RTNORM, L"Y"},
      {L"LInhas", L"l", RTCAN, nullptr},
      {L"LInhas", L"lin", RTNORM, L"LInhas"},
      {L"eXit Undo", L"x", RTNORM, L"eXit"},
      {L"eXit Undo", L"ex", RTCAN, nullptr},
      {L"LTYPE,LT Color", L"lt", RTNORM, L"LTYPE"},
      {L"Sim Não", L"", RTNONE, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(narrow(std::wstring(c.list) + L" / " + c.typed));
    SetUp();
    kved::pushInput(c.typed);
    acedInitGet(0, c.list);
    wchar_t kw[64] = L"?";
    EXPECT_EQ(acedGetKword(L"\nK: ", kw), c.rc);
    if (c.keyword) {
      EXPECT_STREQ(kw, c.keyword);
    }
  }
  // Keywords at a point prompt, and arbitrary input.
  SetUp();
  feed({L"Sim", L"whatever"});
  ads_point pt;
  wchar_t text[64];
  // The point prompt itself returns just RTKWORD; the matched word has to be fetched with
  // acedGetInput, which gives the full "Sim". With RSG_OTHER the typed text comes back unchanged
  // even though it matches no keyword.
  acedInitGet(0, L"Sim Não");
  EXPECT_EQ(acedGetPoint(nullptr, L"P: ", pt), RTKWORD);
  EXPECT_EQ(acedGetInput(text), RTNORM);
  EXPECT_STREQ(text, L"Sim");
  acedInitGet(RSG_OTHER, L"Sim Não");
  EXPECT_EQ(acedGetPoint(nullptr, L"P: ", pt), RTKWORD);
  EXPECT_EQ(acedGetInput(text), RTNORM);
  EXPECT_STREQ(text, L"whatever");
  feed({L"1,1"});
  EXPECT_EQ(acedGetPoint(nullptr, L"P: ", pt), RTNORM);
  // The last prompt ended with a point, so there is no keyword to fetch.
  EXPECT_EQ(acedGetInput(text), RTERROR);
  wchar_t small[3];
  feed({L"Sim"});
  acedInitGet(0, L"Sim Não");
  // Three characters leave room for two letters and the terminator, so "Sim" is cut to "Si" and
  // the cut is reported instead of passing as success.
  EXPECT_EQ(acedGetKword(L"K: ", small, 3), RTINPUTTRUNCATED);
  EXPECT_STREQ(small, L"Si");
}

TEST_F(PromptsTest, Strings) {
  wchar_t buf[133];
  // Five lines give seven answers, because "uma duas  três" is split over three calls. The {text}
  // form hands over what follows it literally, so the inner braces are not read as a pick.
  feed({L"  duas palavras  ", L"uma duas  três", L"", L"{text {pick 1,2}}", L"(+ 1 2)"});
  EXPECT_EQ(acedGetString(1, L"S: ", buf), RTNORM);
  EXPECT_STREQ(buf, L"duas palavras");
  // Without spaces a blank ends the answer; the rest is the next one.
  EXPECT_EQ(acedGetString(0, L"S: ", buf), RTNORM);
  EXPECT_STREQ(buf, L"uma");
  EXPECT_EQ(acedGetString(0, L"S: ", buf), RTNORM);
  EXPECT_STREQ(buf, L"duas");
  // The argument 1 lets blanks into the answer, so this call takes all that is left of the split
  // line, with the blanks in front of it trimmed.
  EXPECT_EQ(acedGetString(1, L"S: ", buf), RTNORM);
  EXPECT_STREQ(buf, L"três");
  EXPECT_EQ(acedGetString(1, L"S: ", buf), RTNORM);
  EXPECT_STREQ(buf, L"");
  EXPECT_EQ(acedGetString(1, L"S: ", buf), RTNORM);
  EXPECT_STREQ(buf, L"{pick 1,2}");
  // No evaluator is registered: the expression is its own text.
  EXPECT_EQ(acedGetString(1, L"S: ", buf), RTNORM);
  EXPECT_STREQ(buf, L"(+ 1 2)");
  EXPECT_EQ(acedGetString(1, L"S: ", buf), RTCAN);
  wchar_t small[4];
  feed({L"abcdef"});
  // Room for four characters means three letters and the terminator.
  EXPECT_EQ(acedGetString(1, L"S: ", small, 4), RTINPUTTRUNCATED);
  EXPECT_STREQ(small, L"abc");
  EXPECT_EQ(acedGetString(1, L"S: ", nullptr, 4), RTERROR);
}

TEST_F(PromptsTest, AnswersFromAutoLisp) {
  // The evaluator reports failure through its return code and success through a result list, a
  // point for "(pt)" and the short 12 for other expressions.
  kved::setLispEvaluator([](const std::wstring& expr, resbuf** result) {
    if (expr == L"(fail)") return RTERROR;
    static ads_point p = {1, 2, 3};
    if (result)
      *result = expr == L"(pt)" ? acutBuildList(RT3DPOINT, p, 0) : acutBuildList(RTSHORT, 12, 0);
    return RTNORM;
  });
  // The integer prompt uses up two lines: "(fail)" is refused when the evaluator reports an error,
  // then "(n)" gives 12.
  feed({L"(pt)", L"(fail)", L"(n)"});
  ads_point pt;
  EXPECT_EQ(acedGetPoint(nullptr, L"P: ", pt), RTNORM);
  EXPECT_DOUBLE_EQ(pt[2], 3.0);
  int n;
  EXPECT_EQ(acedGetInt(L"N: ", &n), RTNORM);
  EXPECT_EQ(n, 12);
  // SetUp does not reset the evaluator. Left registered, it would answer "(+ 1 2)" in the Strings
  // test, which expects the expression's own text.
  kved::setLispEvaluator(nullptr);
}

TEST_F(PromptsTest, ExpressionAtATextPromptIsOneAnswer) {
  // A stand-in evaluator: the prompt side is what is tested, not the functions.
  kved::setLispEvaluator([](const std::wstring& expr, resbuf** result) {
    if (expr == L"(strcat \"2\" \"A\")")
      *result = acutBuildList(RTSTR, L"2A", 0);
    else if (expr == L"(strcat \"a\" \" b\")")
      *result = acutBuildList(RTSTR, L"a b", 0);
    else
      return RTERROR;
    return RTNORM;
  });
  feed({L"(strcat \"2\" \"A\")", L"(strcat \"a\" \" b\")", L"(no such thing)", L"next"});
  wchar_t buf[133];
  // The prompts run with argument 0, where a blank normally ends an answer. Neither the blanks in
  // the expression nor the one in its value "a b" may split it, and an expression the evaluator
  // rejects comes back as typed.
  for (const wchar_t* want : {L"2A", L"a b", L"(no such thing)", L"next"}) {
    ASSERT_EQ(acedGetString(0, L"H: ", buf), RTNORM);
    EXPECT_STREQ(buf, want);
  }
  EXPECT_EQ(acedGetString(0, L"H: ", buf), RTCAN);  // nothing of the expressions was left over
  kved::setLispEvaluator(nullptr);
}

TEST_F(PromptsTest, TranscriptShowsPromptsAndAnswers) {
  feed({L"1,2", L"x", L"3,4"});
  ads_point pt;
  acedPrompt(L"\nHello");
  acedGetPoint(nullptr, L"\nFirst: ", pt);
  acedGetPoint(nullptr, L"Second: ", pt);  // starts its own line after an answer
  // The queue is empty by now, so this prompt is cancelled and the transcript shows the *Cancel*
  // mark where the answer would be.
  acedGetPoint(nullptr, L"Third: ", pt);
  kved::endTranscriptLine();
  EXPECT_EQ(kved::transcript(),
            L"\nHello\nFirst: 1,2\nSecond: x\nInvalid point.\nSecond: 3,4\nThird: \n*Cancel*\n");
  SetUp();
  feed({L"{frob}", L"1,1"});
  acedGetPoint(nullptr, L"\nP: ", pt);
  kved::endTranscriptLine();
  EXPECT_EQ(kved::transcript(),
            L"\nP: {frob}\nScript answer not understood: {frob} is not a script form\nP: 1,1\n");
}

// One input event: the key of a typed line, a pick, a right click; Esc and an empty queue
// cancel, and a line that is no event is told and the next one taken.
TEST_F(PromptsTest, GrReadTakesOneEvent) {
  // For a key, value[0] holds the character code, 13 standing for an empty line; for a pick or a
  // right click all three numbers are the point, with z = 0 when it was not given.
  struct Case {
    std::vector<std::wstring> lines;
    int rc;
    int type;
    short restype;
    double value[3];
  } cases[] = {
      {{L"x"}, RTNORM, 2, RTSHORT, {'x'}},
      {{L"abc"}, RTNORM, 2, RTSHORT, {'a'}},
      {{L""}, RTNORM, 2, RTSHORT, {13}},
      {{L"{pick 4,5}"}, RTNORM, 3, RT3DPOINT, {4, 5, 0}},
      {{L"{rclick 1,2,3}"}, RTNORM, 25, RT3DPOINT, {1, 2, 3}},
      {{L"{handle 1A}", L"q"}, RTNORM, 2, RTSHORT, {'q'}},
      {{L"{esc}"}, RTCAN, 0, 0, {}},
      {{}, RTCAN, 0, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines.empty() ? std::string("(none)") : narrow(c.lines[0]));
    kved::clearInput();
    feed(c.lines);
    int type = 0;
    resbuf rb{};
    ASSERT_EQ(acedGrRead(0, &type, &rb), c.rc);
    // A cancelled read has no event to compare, so the type and the buffer are left unchecked.
    if (c.rc != RTNORM) continue;
    EXPECT_EQ(type, c.type);
    ASSERT_EQ(rb.restype, c.restype);
    if (c.restype == RTSHORT) {
      EXPECT_EQ(rb.resval.rint, static_cast<short>(c.value[0]));
    } else {
      for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(rb.resval.rpoint[i], c.value[i]);
    }
    // Exactly one event is taken.
    std::wstring rest;
    // popInput returns false on an empty queue. For "abc" this means the whole line is used up
    // although just its first letter was delivered.
    EXPECT_FALSE(kved::popInput(rest));
  }
  feed({L"{handle 1A}"});
  int type = 0;
  resbuf rb{};
  acedGrRead(0, &type, &rb);
  EXPECT_NE(kved::transcript().find(L"Script answer not understood"), std::wstring::npos);
  EXPECT_EQ(acedGrRead(0, nullptr, &rb), RTERROR);
}
