/*
 * Converts two double-byte characters to UTF-16 and back; a length of -1 includes the NUL, giving
 * three units, then five bytes.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include "platform/testing/base.h"

TEST(CodePages, ShiftJisRoundTripsThroughUtf16) {
  const char sjis[] = "\x82\xa0\x88\x9f";  // あ亜
  WCHAR wide[8] = {};
  ASSERT_EQ(3, MultiByteToWideChar(932, 0, sjis, -1, wide, 8));
  EXPECT_EQ(u'\u3042', wide[0]);
  EXPECT_EQ(u'\u4e9c', wide[1]);
  char back[8] = {};
  ASSERT_EQ(5, WideCharToMultiByte(932, 0, wide, -1, back, 8, nullptr, nullptr));
  EXPECT_STREQ(sjis, back);
}
