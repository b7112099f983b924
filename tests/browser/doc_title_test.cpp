// The tab document's title: at most 79 bytes, never a split character.
#include <gtest/gtest.h>

#include <string>

#include "browser/QuillmarDoc.h"
#include "platform/testing/base.h"

namespace tw::testing {
namespace {

std::string TitleAfterSetTitle(const std::string& title) {
  CQuillmarDoc doc;
  doc.SetTitle(title.c_str());
  return std::string(doc.GetTitle());
}

TEST(DocTitleTest, KeepsAtMost79BytesOnCharacterBoundaries) {
  const std::string a77(77, 'a'), a78(78, 'a'), a79(79, 'a');
  struct Case {
    const char* name;
    UINT code_page;
    std::string title;
    std::string expected;
  };
  const Case cases[] = {
      {"empty", 1252, "", ""},
      {"79 single bytes kept whole", 1252, a79, a79},
      {"80 single bytes cut to 79", 1252, a79 + "b", a79},
      {"high bytes are single in 1252", 1252, a78 + "\x88\x9F", a78 + "\x88"},
      // Code page 932: 0x88 0x9F is one character.
      {"double-byte at 79th byte cut to 78", 932, a78 + "\x88\x9F", a78},
      {"double-byte ending at 79th byte kept", 932, a77 + "\x88\x9F" + "z", a77 + "\x88\x9F"},
      // The trail byte 0x88 lies in the lead range; counting from the start
      // shows it ends a character, so nothing is split or lost.
      {"trail byte in lead range", 932, a77 + "\x88\x88" + "\x88\x9F", a77 + "\x88\x88"},
      {"short Japanese title kept", 932, "\x93\xfa\x96\x7b", "\x93\xfa\x96\x7b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedCodePage code_page(c.code_page);
    EXPECT_EQ(c.expected, TitleAfterSetTitle(c.title));
  }
}

TEST(DocTitleTest, NewDocumentHasAnEmptyTitle) {
  CQuillmarDoc doc;
  doc.SetTitle("old");
  EXPECT_TRUE(doc.OnNewDocument());
  EXPECT_EQ("", std::string(doc.GetTitle()));
}

}  // namespace
}  // namespace tw::testing
