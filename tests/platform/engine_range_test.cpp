// Text ranges and the selection: find, move, bookmarks, paste, compare.
#include <gtest/gtest.h>

#include <engine/dom.h>
#include <engine/parse.h>

#include <string>
#include <vector>

#include "platform/testing/base.h"

namespace {

using tw::engine::Document;
using tw::engine::kFindMatchCase;
using tw::engine::kFindWholeWord;
using tw::engine::ParseHtml;
using tw::engine::TextRange;

// The find step the browser repeats: from a bookmark, go one character on
// and search to the end of the text.
bool FindNext(Document& doc, const std::string& word, std::string& bookmark) {
  TextRange r = doc.createTextRange();
  if (!bookmark.empty()) {
    if (!r.moveToBookmark(bookmark)) return false;
    r.moveStart("Character", 1);
    r.moveEnd("Textedit", 1);
  }
  if (!r.findText(word, 0, 0)) return false;
  bookmark = r.getBookmark();
  r.select();
  r.scrollIntoView(true);
  return true;
}

TEST(EngineRange, FindingAgainContinuesAfterTheLastHit) {
  auto doc = ParseHtml("<p>Tea for two</p><p>and two for tea</p>");
  std::string bookmark;
  ASSERT_TRUE(FindNext(*doc, "tea", bookmark));
  EXPECT_EQ(doc->selection().createRange().start(), 0u);
  ASSERT_TRUE(FindNext(*doc, "tea", bookmark));
  TextRange second = doc->selection().createRange();
  EXPECT_EQ(second.text(), "tea");
  EXPECT_EQ(second.start(), std::string("Tea for two\r\nand two for ").size());
  EXPECT_FALSE(FindNext(*doc, "tea", bookmark));
  EXPECT_EQ(doc->selection().type(), "Text");
  ASSERT_EQ(doc->scrollRequests().size(), 2u);
  EXPECT_EQ(doc->scrollRequests()[1].start, second.start());
  EXPECT_TRUE(doc->scrollRequests()[1].alignTop);
}

TEST(EngineRange, FindFlagsAndDirection) {
  struct Case {
    const char* name;
    const char* text;
    long count;
    long flags;
    bool found;
    std::size_t start;
  };
  // Body text: "Word words WORD sword"
  static constexpr Case kCases[] = {
      {"case blind by default", "word", 0, 0, true, 0},
      {"match case", "WORD", 0, kFindMatchCase, true, 11},
      {"whole word skips longer words", "word", 0, kFindWholeWord | kFindMatchCase, false, 0},
      {"whole word case blind", "words", 0, kFindWholeWord, true, 5},
      {"backward finds the last", "word", -1, 0, true, 17},
      {"absent", "ward", 0, 0, false, 0},
      {"empty text finds nothing", "", 0, 0, false, 0},
  };
  auto doc = ParseHtml("Word <b>words</b> WORD sword");
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    TextRange r = doc->createTextRange();
    EXPECT_EQ(r.findText(c.text, c.count, c.flags), c.found);
    if (c.found)
      EXPECT_EQ(r.start(), c.start);
    else
      EXPECT_EQ(r.text(), "Word words WORD sword");  // a miss leaves the range
  }
}

TEST(EngineRange, MovingEndsByCharacterAndTextedit) {
  auto doc = ParseHtml("<p>abcdef</p>");
  TextRange r = doc->createTextRange();
  EXPECT_EQ(r.moveStart("character", 2), 2);
  EXPECT_EQ(r.moveEnd("Character", -1), -1);
  EXPECT_EQ(r.text(), "cde");
  EXPECT_EQ(r.moveStart("character", 10), 4);  // clamped, drags the end along
  EXPECT_EQ(r.start(), 6u);
  EXPECT_EQ(r.end(), 6u);
  EXPECT_EQ(r.moveStart("Textedit", -1), -1);
  EXPECT_EQ(r.moveEnd("textedit", 1), 0);  // already at the end
  EXPECT_EQ(r.text(), "abcdef");
  EXPECT_EQ(r.moveEnd("textedit", -1), -1);
  EXPECT_EQ(r.start(), 0u);
  EXPECT_EQ(r.end(), 0u);
  r.moveEnd("textedit", 1);
  r.collapse(false);
  EXPECT_EQ(r.start(), 6u);
  EXPECT_EQ(r.text(), "");
  EXPECT_TRUE(tw::testing::TakeFixmes().empty());
  EXPECT_EQ(r.moveStart("sentence", 1), 0);
  auto fixmes = tw::testing::TakeFixmes();
  ASSERT_EQ(fixmes.size(), 1u);
  EXPECT_NE(fixmes[0].find("sentence"), std::string::npos);
}

TEST(EngineRange, BookmarksMoveARangeBackOrFail) {
  auto doc = ParseHtml("<p>hello world</p>");
  TextRange r = doc->createTextRange();
  ASSERT_TRUE(r.findText("world"));
  std::string mark = r.getBookmark();
  TextRange other = doc->createTextRange();
  ASSERT_TRUE(other.moveToBookmark(mark));
  EXPECT_TRUE(other.isEqual(r));
  for (const char* bad : {"", "garbage", "TWBM:", "TWBM:1", "TWBM:x:2", "TWBM:5:2", "TWBM:0:999"}) {
    SCOPED_TRACE(bad);
    TextRange t = doc->createTextRange();
    EXPECT_FALSE(t.moveToBookmark(bad));
    EXPECT_EQ(t.text(), "hello world");
  }
}

TEST(EngineRange, SelectionFollowsSelectAndEmpty) {
  auto doc = ParseHtml("<p>pick me</p>");
  EXPECT_EQ(doc->selection().type(), "None");
  EXPECT_EQ(doc->selection().createRange().text(), "");
  TextRange r = doc->createTextRange();
  r.moveStart("character", 5);
  r.select();
  EXPECT_EQ(doc->selection().type(), "Text");
  EXPECT_EQ(doc->selection().createRange().text(), "me");
  EXPECT_EQ(doc->selection().createRange().htmlText(), "me");
  doc->selection().empty();
  EXPECT_EQ(doc->selection().type(), "None");
}

TEST(EngineRange, HtmlTextClipsPartlyCoveredNodes) {
  struct Case {
    const char* name;
    const char* find;
    const char* html;
  };
  static constexpr Case kCases[] = {
      {"inside one text", "wo", "wo"},
      {"text filling an element", "bold", "bold"},
      {"whole element and more", "bold ", "<B>bold</B> "},
      {"across elements", "ld and lin", "<B>ld</B> and <A href=\"x\">lin</A>"},
  };
  auto doc = ParseHtml("two <b>bold</b> and <a href=x>link</a>");
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    TextRange r = doc->createTextRange();
    ASSERT_TRUE(r.findText(c.find));
    EXPECT_EQ(r.htmlText(), c.html);
  }
}

// Wraps every occurrence in a span, as highlighting does, then unwraps.
TEST(EngineRange, PastingOverEachOccurrenceHighlightsAndUnwrappingRestores) {
  const char* page = "<p>A cat, a <i>cat</i> and cats.</p><div>cat</div>";
  auto doc = ParseHtml(page);
  std::string before = doc->body()->innerHTML();
  TextRange r = doc->createTextRange();
  int wrapped = 0;
  while (r.findText("cat")) {
    r.pasteHTML("<span id='hl' style='background-color:yellow;'>" + r.htmlText() + "</span>");
    EXPECT_EQ(r.text(), "cat");
    r.moveStart("Character", 1);
    r.moveEnd("Textedit", 1);
    ASSERT_LT(++wrapped, 10);
  }
  EXPECT_EQ(wrapped, 4);
  EXPECT_EQ(doc->body()->innerText(), "A cat, a cat and cats.\r\ncat");
  std::vector<tw::engine::Element*> spans;
  for (auto* e : doc->getElementsByTagName("SPAN"))
    if (e->id() == "hl") spans.push_back(e);
  EXPECT_EQ(spans.size(), 4u);
  for (auto* e : spans) e->setOuterHTML(e->innerHTML());
  EXPECT_EQ(doc->body()->innerText(), "A cat, a cat and cats.\r\ncat");
  EXPECT_EQ(doc->getElementById("hl"), nullptr);
  EXPECT_EQ(doc->body()->innerHTML(), before);
}

// The text ranges keep the body's text between edits and mend only the
// block an edit touched: after every paste the kept text reads as the tree
// does, and ranges found afterwards cover exactly their words.
TEST(EngineRange, TextKeptAcrossPastesMatchesTheTree) {
  auto doc = ParseHtml(
      "<div>one <b>two</b> three<p>four  five</p>six</div><pre>seven\n  eight</pre>"
      "<table><tr><td>nine</td><td>ten</td></tr></table><p>eleven <br>twelve</p>tail");
  struct Edit {
    const char* word;
    const char* html;  // "" wraps the word in a span
  };
  const Edit edits[] = {{"two", ""},        {"four", "<span>4</span>"}, {"five", "five <i>and</i> more"},
                        {"eight", ""},      {"nine", "9"},            {"eleven", "<p>new</p>"},
                        {"twelve", "<br>"}, {"tail", "the end"},     {"three", ""}};
  const char* const later[] = {"one", "six", "seven", "ten", "more", "new", "end"};
  for (const Edit& edit : edits) {
    SCOPED_TRACE(edit.word);
    TextRange r = doc->createTextRange();
    ASSERT_TRUE(r.findText(edit.word));
    const std::string html = *edit.html ? std::string(edit.html) : "<span id='hl'>" + r.htmlText() + "</span>";
    r.pasteHTML(html);
    EXPECT_EQ(doc->createTextRange().text(), doc->body()->innerText());
  }
  for (const char* word : later) {
    SCOPED_TRACE(word);
    TextRange r = doc->createTextRange();
    ASSERT_TRUE(r.findText(word));
    EXPECT_EQ(r.htmlText(), word);
  }
}

// An edit to a text node's data is a change of the tree: the kept text
// does not outlive it.
TEST(EngineRange, ChangingATextNodeRenewsTheText) {
  auto doc = ParseHtml("<p>alpha</p>");
  ASSERT_TRUE(doc->createTextRange().findText("alpha"));
  auto* text = static_cast<tw::engine::Text*>(doc->body()->firstChild()->firstChild());
  text->setData("beta");
  EXPECT_EQ(doc->createTextRange().text(), "beta");
  EXPECT_FALSE(doc->createTextRange().findText("alpha"));
}

TEST(EngineRange, PasteReplacesTheCoveredContent) {
  struct Case {
    const char* name;
    const char* html;
    const char* find;  // "" pastes at the collapsed start
    const char* paste;
    const char* body;
  };
  static constexpr Case kCases[] = {
      {"within a text", "<p>one two three</p>", "two", "<b>2</b>", "<P>one <B>2</B> three</P>"},
      {"across elements", "<p>a<b>bc</b>d</p>", "bcd", "X", "<P>a<B>X</B></P>"},
      {"across blocks", "<p>one</p><p>two</p>", "e\r\ntw", "-", "<P>on-</P><P>o</P>"},
      {"collapsed inserts", "<p>xy</p>", "", "<i>0</i>", "<P><I>0</I>xy</P>"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    auto doc = ParseHtml(c.html);
    TextRange r = doc->createTextRange();
    if (*c.find)
      ASSERT_TRUE(r.findText(c.find));
    else
      r.collapse(true);
    r.pasteHTML(c.paste);
    EXPECT_EQ(doc->body()->innerHTML(), c.body);
  }
}

TEST(EngineRange, ComparingEndPoints) {
  auto doc = ParseHtml("<p>0123456789</p>");
  TextRange outer = doc->createTextRange();
  outer.moveStart("character", 2);
  outer.moveEnd("character", -2);  // [2,8)
  TextRange inner = outer.duplicate();
  inner.moveStart("character", 2);
  inner.moveEnd("character", -2);  // [4,6)
  struct Case {
    const char* how;
    int outerToInner;
    int innerToItself;
  };
  static constexpr Case kCases[] = {
      {"StartToStart", -1, 0}, {"StartToEnd", -1, -1}, {"EndToStart", 1, 1}, {"EndToEnd", 1, 0},
      {"startToStart", -1, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.how);
    EXPECT_EQ(outer.compareEndPoints(c.how, inner), c.outerToInner);
    EXPECT_EQ(inner.compareEndPoints(c.how, inner), c.innerToItself);
  }
  EXPECT_TRUE(outer.inRange(inner));
  EXPECT_FALSE(inner.inRange(outer));
  EXPECT_FALSE(outer.isEqual(inner));
  EXPECT_TRUE(outer.isEqual(outer.duplicate()));
  auto otherDoc = ParseHtml("<p>0123456789</p>");
  EXPECT_FALSE(otherDoc->createTextRange().inRange(inner));
}

TEST(EngineRange, RangesClampAfterTheTextShrinks) {
  auto doc = ParseHtml("<p id=p>a long text here</p>");
  TextRange r = doc->createTextRange();
  ASSERT_TRUE(r.findText("here"));
  doc->getElementById("p")->setInnerText("short");
  EXPECT_EQ(r.end(), 5u);
  EXPECT_EQ(r.text(), "");
  EXPECT_FALSE(r.moveToBookmark("TWBM:10:14"));
}

}  // namespace
