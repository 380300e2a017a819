// The string builder: appends grow the text, assign replaces it, numbers by their fraction.
#include <gtest/gtest.h>

#include <string>

#include "settings/TextBuffer.h"

namespace {

TEST(TextBuffer, AppendsAssignsAndNumbers) {
  TextBuffer b;
  EXPECT_EQ(b.Text(), nullptr);
  EXPECT_EQ(b.Append(L"C:\\KV"), -1);
  EXPECT_EQ(b.Append(L"\\SUPPORT\\"), -1);
  EXPECT_STREQ(b.Text(), L"C:\\KV\\SUPPORT\\");
  b.Assign(L"L=");
  EXPECT_STREQ(b.Text(), L"L=");
  b.Append(L"");
  EXPECT_STREQ(b.Text(), L"L=");

  struct Case {
    double x;
    const wchar_t* text;
  };
  const Case cases[] = {
      {2.0, L"2"},
      {2.25, L"2.25"},
      {3.5, L"3.50"},
      {0.0, L"0"},
      {1500.0, L"1500"},
      // A negative number keeps its fraction too.
      {-2.25, L"-2.25"},
      {-7.0, L"-7"},
  };
  for (const Case& c : cases) {
    TextBuffer n;
    n.AppendReal(c.x);
    EXPECT_STREQ(n.Text(), c.text) << c.x;
  }
  TextBuffer joined;
  joined.Append(L"x = ");
  joined.AppendReal(12.75);
  EXPECT_STREQ(joined.Text(), L"x = 12.75");
}

}  // namespace
