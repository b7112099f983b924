// Texts of run-time menu entries: a title's own '&' shows as itself.
#include <gtest/gtest.h>

#include "core/MenuText.h"

namespace {

// The mnemonic follows one '&' and ends in ": ", and the escaping applies to the text alone: 'A'
// with "A&B" gives "&A: A&&B". A '%' passes through unchanged.
TEST(MenuText, NumberedEntriesDoubleEveryAmpersandOfTheirText) {
  struct Case {
    TCHAR mnemonic;
    const char* text;
    const char* entry;
  };
  const Case cases[] = {
      {'0', "Plain title", "&0: Plain title"},
      {'A', "A&B", "&A: A&&B"},
      {'?', "&&& at both ends &", "&?: &&&&&& at both ends &&"},
      {'9', "", "&9: "},
      {'1', "100% of %s", "&1: 100% of %s"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(CString(c.entry), FormatNumberedMenuEntry(c.mnemonic, c.text));
  }
  EXPECT_EQ(CString("Tom && Jerry"), EscapeMenuAmpersands("Tom & Jerry"));
  // A null text is taken as an empty one.
  EXPECT_EQ(CString(""), EscapeMenuAmpersands(nullptr));
}

}  // namespace
