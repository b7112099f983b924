// Which texts would run script instead of opening a page.
#include <gtest/gtest.h>

#include <string>

#include "core/ScriptURL.h"

namespace tw {
namespace {

TEST(ScriptURL, SchemesThatRunScriptInAnyCaseAndAfterBlanks) {
  struct Case {
    std::string text;
    bool script;
  };
  const Case cases[] = {
      {"javascript:alert(1)", true},
      {"JavaScript:alert(1)", true},
      {"VBSCRIPT:msgbox 1", true},
      {"vbscript:", true},
      {"   javascript:x", true},
      {std::string("\x01\x1f\x7f javascript:x"), true},
      {std::string("\0javascript:x", 13), true},
      {"\t\r\njavascript:x", true},
      {"java\tscript:x", true},
      {"javascript", false},
      {"javascript x", false},
      {"http://example.com/?javascript:x", false},
      {"xjavascript:x", false},
      {"http://example.com/", false},
      {"about:blank", false},
      {"", false},
      {"   ", false},
      {"j", false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.script, IsScriptURL(c.text) != FALSE) << c.text;
}

}  // namespace
}  // namespace tw
