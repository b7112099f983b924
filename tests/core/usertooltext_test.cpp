// The "{URL}" of the user tools: what the URL becomes inside a command line.
#include <gtest/gtest.h>

#include "core/UserToolText.h"

namespace {

// Runs each URL through EncodeURLForToolArgument: quotes, blanks and control bytes, 0x7F included,
// must come back as % and two upper-case hex digits, while an existing escape such as %41 stays as
// it is. Bytes from 0x80 up pass unchanged, unlike in EncodeNonURIBytes, where \xE9 becomes %E9.
TEST(UserToolText, QuotesBlanksAndControlCharactersOfTheURLAreEncoded) {
  struct Case {
    const char* name;
    const char* url;
    const char* encoded;
  };
  const Case cases[] = {
      {"a plain URL", "http://a.test/x?q=1&r=%41", "http://a.test/x?q=1&r=%41"},
      {"a quote", "http://a.test/?q=\"x\"", "http://a.test/?q=%22x%22"},
      {"blanks", "file:///C:/My Pages/a b.html", "file:///C:/My%20Pages/a%20b.html"},
      {"control characters", "http://a.test/\t\r\n\x01\x1F\x7F.", "http://a.test/%09%0D%0A%01%1F%7F."},
      {"double-byte characters stay", "http://a.test/\x83\x65\x83\x58\x83\x67", "http://a.test/\x83\x65\x83\x58\x83\x67"},
      {"high bytes stay", "http://a.test/\xE9\xFF", "http://a.test/\xE9\xFF"},
      {"empty", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CString(c.encoded), EncodeURLForToolArgument(c.url));
  }
}

// The mark is matched by case, and quotes belonging to the text itself stay. An inserted URL is
// not searched again: with "{URL}" as the URL, rescanning would find the mark anew each time.
TEST(UserToolText, EveryURLFieldOfATextTakesTheEncodedURL) {
  struct Case {
    const char* text;
    const char* url;
    const char* expanded;
  };
  const Case cases[] = {
      {"\"{URL}\"", "http://a.test/a b", "\"http://a.test/a%20b\""},
      {"{URL} {URL}", "http://a.test/", "http://a.test/ http://a.test/"},
      {"-open {URL} -new", "", "-open  -new"},
      {"no field", "http://a.test/", "no field"},
      {"{url} stays", "http://a.test/", "{url} stays"},
      {"{URL}", "{URL}", "{URL}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(CString(c.expanded), ExpandUserToolURL(c.text, c.url));
  }
}

}  // namespace
