// Which charset a page is read in, and its text in UTF-8.
#include <gtest/gtest.h>

#include <engine/charset.h>
#include <engine/dom.h>
#include <engine/parse.h>

#include <string>

namespace {

using tw::engine::CharsetSource;
using tw::engine::ChooseCharset;

// The source is checked beside the name because one name can come from several places: in the
// first row the user's choice and the meta tag both say shift_jis, yet the mark gives utf-8.
TEST(EngineCharset, EvidenceRanksMarkThenChoiceThenHeaderThenMetaThenDefault) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* contentType;
    const char* forced;
    const char* name_expected;
    CharsetSource source;
  };
  // A meta tag that can be read as plain bytes cannot sit in UTF-16 text, so a utf-16 claim there
  // yields utf-8. An unknown label counts as no evidence: nonsense, bogus and klingon fail at
  // three ranks in turn and the default is left.
  const Case kCases[] = {
      {"byte-order mark beats all", "\xEF\xBB\xBF<meta charset=shift_jis>", "text/html; charset=euc-jp", "shift_jis",
       "utf-8", CharsetSource::ByteOrderMark},
      {"user's choice beats the header", "x", "text/html; charset=utf-8", "Shift-JIS", "shift_jis",
       CharsetSource::Forced},
      {"header beats meta", "<meta charset=shift_jis>", "text/html; Charset=\"EUC-JP\"", "", "euc-jp",
       CharsetSource::HttpHeader},
      {"meta charset", "<html><head><META CHARSET='x-sjis'>", "text/html", "", "shift_jis", CharsetSource::Meta},
      {"meta http-equiv", "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">", "", "", "utf-8",
       CharsetSource::Meta},
      {"meta claiming utf-16 reads utf-8", "<meta charset=utf-16>", "", "", "utf-8", CharsetSource::Meta},
      {"unknown labels fall through", "<meta charset=klingon>", "text/html; charset=bogus", "nonsense",
       "windows-1252", CharsetSource::Default},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // No other source in the table offers windows-1252, so getting it means that everything above
    // the default was passed over.
    auto choice = ChooseCharset(c.bytes, c.contentType, "windows-1252", c.forced);
    EXPECT_EQ(choice.name, c.name_expected);
    EXPECT_EQ(choice.source, c.source);
  }
}

TEST(EngineCharset, LabelsMapToCodePages) {
  struct Case {
    const char* label;
    const char* canonical;
    UINT codePage;
  };
  // Canonical names are lower case with outer spaces trimmed. An unknown label gives an empty name
  // and code page 0.
  static constexpr Case kCases[] = {
      {"Shift_JIS", "shift_jis", 932}, {" utf-8 ", "utf-8", 65001},       {"ISO-8859-1", "iso-8859-1", 28591},
      {"euc-jp", "euc-jp", 51932},     {"iso-2022-jp", "iso-2022-jp", 50220}, {"nope", "", 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(tw::engine::CanonicalCharset(c.label), c.canonical);
    // The raw label goes in here too, so each function has to cope with case and spaces by itself.
    EXPECT_EQ(tw::engine::CodePageFromCharset(c.label), c.codePage);
  }
}

TEST(EngineCharset, PagesDecodeToUtf8) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* contentType;
    const char* defaultCharset;
    const char* title;
    const char* charset;
  };
  // Titles are expected as UTF-8 bytes: \xE9 in windows-1252 becomes \xC3\xA9, and the stray \xFF
  // becomes \xEF\xBF\xBD, which is U+FFFD. The literals are split before the b because a hex
  // escape would otherwise swallow it as one more digit.
  const Case kCases[] = {
      // "日本" in Shift_JIS and in EUC-JP.
      {"shift_jis by meta", "<meta charset=shift_jis><title>\x93\xFA\x96\x7B</title>", "", "windows-1252",
       "\xE6\x97\xA5\xE6\x9C\xAC", "shift_jis"},
      {"euc-jp by header", "<title>\xC6\xFC\xCB\xDC</title>", "text/html; charset=EUC-JP", "windows-1252",
       "\xE6\x97\xA5\xE6\x9C\xAC", "euc-jp"},
      {"default code page", "<title>caf\xE9</title>", "", "windows-1252", "caf\xC3\xA9", "windows-1252"},
      {"utf-8 mark skipped", "\xEF\xBB\xBF<title>\xC3\xA9</title>", "", "shift_jis", "\xC3\xA9", "utf-8"},
      {"invalid utf-8 replaced", "<meta charset=utf-8><title>a\xFF" "b</title>", "", "windows-1252",
       "a\xEF\xBF\xBD" "b", "utf-8"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    tw::engine::PageSource source;
    source.url = "http://h/";
    source.bytes = c.bytes;
    source.contentType = c.contentType;
    source.defaultCharset = c.defaultCharset;
    auto doc = tw::engine::ParseDocument(source);
    EXPECT_EQ(doc->title(), c.title);
    // The document still names the charset its bytes came in, although its text is UTF-8 by now.
    EXPECT_EQ(doc->charset(), c.charset);
    EXPECT_EQ(doc->url(), "http://h/");
  }
}

}  // namespace
