/*
 * Checks text conversion between Shift-JIS and UTF-16 in both directions, and the case-blind
 * string comparison under code page 1252.
 */
#include <gtest/gtest.h>

#include <string>

#include <windows.h>

#include "platform/testing/base.h"

TEST(CodePages, ShiftJisRoundTripsThroughUtf16) {
  const char sjis[] = "\x82\xa0\x88\x9f";  // あ亜
  WCHAR wide[8] = {};
  // Length -1 takes the terminator along: two characters and the null make 3, and on the way back
  // two double-byte characters and the null make 5.
  ASSERT_EQ(3, MultiByteToWideChar(932, 0, sjis, -1, wide, 8));
  EXPECT_EQ(u'\u3042', wide[0]);
  EXPECT_EQ(u'\u4e9c', wide[1]);
  char back[8] = {};
  ASSERT_EQ(5, WideCharToMultiByte(932, 0, wide, -1, back, 8, nullptr, nullptr));
  EXPECT_STREQ(sjis, back);
}

TEST(CodePages, CaseBlindComparisonFoldsToLowerCaseAndOrdersByCodePoint) {
  struct Case {
    const char* a;
    const char* b;
    int expected;
  };
  // Plain ASCII, and texts with letters of the code page beyond it.
  static constexpr Case kCases[] = {
      {"Gesture", "gESTURE", 0}, {"a", "B", -1},       {"[", "a", -1},          {"Z", "[", 1},
      {"abc", "ab", 1},          {"", "", 0},          {"\xC9t\xE9", "\xE9T\xC9", 0}, {"abc", "abc\xE9", -1},
      {"\xC9", "f", 1},          {"Ab\xE9", "aC", -1},
  };
  tw::testing::ScopedCodePage cp(1252);
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.a) + " / " + c.b);
    // "Z" folds to "z" (0x7A) and so sorts after "[" (0x5B); folding to upper case would reverse
    // that.
    EXPECT_EQ(c.expected, lstrcmpiA(c.a, c.b));
    EXPECT_EQ(-c.expected, lstrcmpiA(c.b, c.a));
  }
}
