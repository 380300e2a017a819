// A module's AutoLISP table, as each way of answering failures answers them.
#include "LispFixture.h"

namespace {

class FunctionTable : public LispFixture {};

struct Way {
  const char* module;
  int failure;    // the answer of a refused definition and of a code without a row
  bool reported;  // such a code is reported, and the AutoLISP call fails
  bool quiet;     // a function's status is dropped, and a call gives no value of its own
};

std::wstring answer(int status) { return L"[answer " + std::to_wstring(status) + L"]"; }

TEST_F(FunctionTable, EachWayAnswersItsFailures) {
  const Way ways[] = {
      {"KvLispTestTableReportRserr", RSERR, true, false},
      {"KvLispTestTableReportRterror", RTERROR, true, false},
      {"KvLispTestTableQuiet", RTERROR, false, true},
  };
  for (const Way& w : ways) {
    SCOPED_TRACE(w.module);
    kved::clearTranscript();
    const std::wstring path = modulePath(w.module);
    ASSERT_EQ(acedArxLoad(path.c_str()), RTNORM);
    // The row without a name is refused, and the rows after it stay undefined.
    EXPECT_TRUE(said(L"[defined " + std::to_wstring(w.failure) + L"]"));
    EXPECT_FALSE(kvlisp::evaluate(L"(tbl_after)"));

    EXPECT_EQ(eval(L"(tbl_value)"), L"7");
    EXPECT_EQ(eval(L"(TBL_ARGS 1 \"a\" 2.0)"), L"3");
    EXPECT_TRUE(said(L"[calls tbl_args]"));
    EXPECT_TRUE(said(answer(RTNORM)));

    kved::clearTranscript();
    EXPECT_TRUE(kvlisp::evaluate(L"(tbl_fail)"));
    EXPECT_TRUE(said(answer(w.quiet ? RTNORM : RTERROR)));

    // Past the table, and a row this build does not offer: its function is never called.
    for (const wchar_t* call : {L"(tbl_badcode)", L"(tbl_unoffered)"}) {
      kved::clearTranscript();
      std::wstring value = L"unset";
      EXPECT_EQ(kvlisp::evaluate(call, &value), !w.reported) << call;
      EXPECT_EQ(said(L"Received nonexistent function code."), w.reported) << call;
      EXPECT_TRUE(said(answer(w.failure))) << call;
      EXPECT_FALSE(said(L"[calls")) << call;
      if (w.quiet) {
        EXPECT_EQ(value, L"") << call;
      }
    }
    EXPECT_EQ(acedArxUnload(path.c_str()), RTNORM);
  }
}

}  // namespace
