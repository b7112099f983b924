// The bars' shared free functions: file names made valid, double-byte
// characters walked whole.
#include <gtest/gtest.h>

#include "bars/BarUtil.h"
#include "platform/testing/base.h"

namespace tw::testing {
namespace {

TEST(MakeValidFileName, EachOfTheElevenCharactersBecomesAnUnderscore) {
  struct Case {
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"plain title", "plain title"},
      {"a\\b|c:d/e?f*g<h>i,j;k\"l", "a_b_c_d_e_f_g_h_i_j_k_l"},
      {"", ""},
      {"http://x.test/?q=1", "http___x.test__q=1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.expected, std::string(MakeValidFileName(c.text)));
  }
  EXPECT_EQ("", std::string(MakeValidFileName(nullptr)));
}

TEST(MakeValidFileName, TrailBytesThatLookLikeSeparatorsAreKept) {
  ScopedCodePage japanese(932);
  // 0x95 0x5C is one Shift_JIS character whose trail byte is a backslash;
  // 0x83 0x7C has a '|' for its trail byte.
  const char text[] = "\x95\x5C\\\x83\x7C|";
  EXPECT_EQ(std::string("\x95\x5C_\x83\x7C_"), std::string(MakeValidFileName(text)));
}

}  // namespace
}  // namespace tw::testing
