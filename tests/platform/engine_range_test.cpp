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
  // An empty bookmark means a first search, over the whole text.
  if (!bookmark.empty()) {
    if (!r.moveToBookmark(bookmark)) return false;
    // Without this step the same hit would be found again. The bookmark also sets the end to the
    // end of the hit, so the end has to go back out: after a hit at [0,3) the search covers
    // everything from 1 on.
    r.moveStart("Character", 1);
    r.moveEnd("Textedit", 1);
  }
  if (!r.findText(word, 0, 0)) return false;
  // Reached only on a hit. A miss leaves the bookmark, the selection and the scroll requests as
  // they were.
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
  // The break between the paragraphs counts as two characters, so the second hit starts at 11 + 2
  // + 12 = 25.
  EXPECT_EQ(second.start(), std::string("Tea for two\r\nand two for ").size());
  EXPECT_FALSE(FindNext(*doc, "tea", bookmark));
  // The failed third search must leave the second hit selected and add no scroll request.
  EXPECT_EQ(doc->selection().type(), "Text");
  ASSERT_EQ(doc->scrollRequests().size(), 2u);
  EXPECT_EQ(doc->scrollRequests()[1].start, second.start());
  EXPECT_TRUE(doc->scrollRequests()[1].alignTop);
}

// Offsets count the text alone, without the tags around "words": "words" starts at 5, "WORD" at
// 11, and the "word" inside "sword" at 17. The whole word case with matching capitals finds
// nothing, because "Word" and "WORD" differ in case and the other two are only parts of longer
// words.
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
    // Each case needs a new range, since a hit narrows the range to the match.
    TextRange r = doc->createTextRange();
    EXPECT_EQ(r.findText(c.text, c.count, c.flags), c.found);
    if (c.found)
      EXPECT_EQ(r.start(), c.start);
    else
      EXPECT_EQ(r.text(), "Word words WORD sword");  // a miss leaves the range
  }
}

// A move returns how far the end really went, with its sign, and unit names ignore case. The six
// letters give ends from 0 to 6.
TEST(EngineRange, MovingEndsByCharacterAndTextedit) {
  auto doc = ParseHtml("<p>abcdef</p>");
  TextRange r = doc->createTextRange();
  EXPECT_EQ(r.moveStart("character", 2), 2);
  EXPECT_EQ(r.moveEnd("Character", -1), -1);
  EXPECT_EQ(r.text(), "cde");
  // The start goes from 2 to the limit at 6, hence 4 and not 10. The end was at 5 and is pushed
  // along so that it never lies before the start.
  EXPECT_EQ(r.moveStart("character", 10), 4);  // clamped, drags the end along
  EXPECT_EQ(r.start(), 6u);
  EXPECT_EQ(r.end(), 6u);
  // With this unit an end goes all the way to the start or end of the text and counts as one unit,
  // or 0 if it was there already.
  EXPECT_EQ(r.moveStart("Textedit", -1), -1);
  EXPECT_EQ(r.moveEnd("textedit", 1), 0);  // already at the end
  EXPECT_EQ(r.text(), "abcdef");
  EXPECT_EQ(r.moveEnd("textedit", -1), -1);
  EXPECT_EQ(r.start(), 0u);
  EXPECT_EQ(r.end(), 0u);
  r.moveEnd("textedit", 1);
  // False collapses to the end of the range, true to its start.
  r.collapse(false);
  EXPECT_EQ(r.start(), 6u);
  EXPECT_EQ(r.text(), "");
  // Shows that the known units log nothing, so the one message expected below must come from
  // "sentence". An unknown unit moves nothing and returns 0.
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
  // A bookmark reads "TWBM:start:end". Besides the malformed ones, this refuses an end before the
  // start (5:2) and an end past the 11 characters of the text (0:999). A refused bookmark leaves
  // the range as it was.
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
  // With nothing selected there is still a range to work with, and it is empty.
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

// Text that exactly fills an element comes without its tags, but one more character, as in "bold
// ", brings them in. Elements covered in part are written with both tags around the covered piece.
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

// Each character of the body's text with the elements it lies in, as
// "c:P B|": what it looks like, whatever the elements were split into.
std::string Formatting(const tw::engine::Node& node, const std::string& around = "") {
  std::string out;
  for (const auto& child : node.children()) {
    if (child->type() == tw::engine::NodeType::Text) {
      for (char c : static_cast<const tw::engine::Text&>(*child).data()) out += std::string(1, c) + ":" + around + "|";
    } else if (const tw::engine::Element* e = child->asElement()) {
      std::string tag = e->tagName();
      for (const auto& a : e->attributes()) tag += std::string("[") + std::string(a.name) + "=" + std::string(a.value) + "]";
      out += Formatting(*child, around + tag + " ");
    }
  }
  return out;
}

// Pasting a range's own HTML over it leaves every character in the
// elements it was in, whichever elements the range cuts or covers; where
// it covers them whole, the page is as it was.
TEST(EngineRange, PastingARangesOwnHtmlKeepsEachCharactersElements) {
  struct Case {
    const char* word;
    bool same;  // the body's HTML stays as it was, not only its look
  };
  static constexpr Case kCases[] = {
      {"marker", true}, {"x marker", true}, {"abcd", true},  {"efg", true},  {"d efg", true},  {"bcd", false},
      {"mar", true},    {"arke", false},    {"abc", false},  {"ark", false}, {"bc", true},      {"c", true},
  };
  const char* const page = "<p>x <b title=t>mar</b>ker <i>a<u>bc</u></i>d e<s>fg</s></p>";
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.word);
    auto doc = ParseHtml(page);
    const std::string before = doc->body()->innerHTML();
    const std::string look = Formatting(*doc->body());
    TextRange r = doc->createTextRange();
    ASSERT_TRUE(r.findText(c.word));
    r.pasteHTML(r.htmlText());
    EXPECT_EQ(Formatting(*doc->body()), look);
    if (c.same) EXPECT_EQ(doc->body()->innerHTML(), before);
    EXPECT_EQ(r.text(), c.word);
  }
}

// Wraps every occurrence in a span, as highlighting does, then unwraps.
TEST(EngineRange, PastingOverEachOccurrenceHighlightsAndUnwrappingRestores) {
  const char* page = "<p>A cat, a <i>cat</i> and cats.</p><div>cat</div>";
  auto doc = ParseHtml(page);
  // Taken from the parsed page and not from the source, because writing it back changes the case
  // of the tags.
  std::string before = doc->body()->innerHTML();
  TextRange r = doc->createTextRange();
  int wrapped = 0;
  while (r.findText("cat")) {
    // After the paste the range covers the new content, so the steps below can move on from it as
    // from an ordinary hit.
    r.pasteHTML("<span id='hl' style='background-color:yellow;'>" + r.htmlText() + "</span>");
    EXPECT_EQ(r.text(), "cat");
    r.moveStart("Character", 1);
    r.moveEnd("Textedit", 1);
    // Ends the test if a hit is found over and over, where the loop would otherwise not finish.
    ASSERT_LT(++wrapped, 10);
  }
  // The match inside "cats" counts too, which makes four.
  EXPECT_EQ(wrapped, 4);
  EXPECT_EQ(doc->body()->innerText(), "A cat, a cat and cats.\r\ncat");
  // The spans are gathered first and changed afterwards, because unwrapping alters the tree being
  // listed. Each pointer is not used again once its element has been replaced.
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

// Every character's own HTML: the tree positions the text maps each offset
// and the one after it to, read back through ranges.
std::vector<std::string> CharacterHtml(Document& doc) {
  const std::size_t n = doc.createTextRange().end();
  std::vector<std::string> out;
  for (std::size_t i = 0; i < n; ++i) out.push_back(TextRange(doc, i, i + 1).htmlText());
  return out;
}

// Characters wider than a byte, bytes that are no UTF-8, collapsed white
// space and preformatted breaks: each offset still names its own bytes.
TEST(EngineRange, EachCharacterCoversItsOwnBytes) {
  std::string page = "<p>";
  for (int i = 0; i < 150; ++i) page += i % 3 == 2 ? "x" : "\xE8\xAA\x9E";  // long runs of 3-byte characters
  page += "</p><p>a\xC3\xA9  <i id=bad>b</i> \xF0\x9F\x98\x80" "d</p><pre>p\r\nq\n r</pre><p>e<br>f<b>g</b>h</p>";
  auto doc = ParseHtml(page);
  // The parser makes every text UTF-8; an edit may still store other bytes.
  static_cast<tw::engine::Text*>(doc->getElementById("bad")->firstChild())->setData("b\xFF\xFF" "c");
  const std::string text = doc->createTextRange().text();
  std::vector<std::string> chars;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t n = 1;
    const unsigned char b = static_cast<unsigned char>(text[i]);
    if (b >= 0xF0) n = 4; else if (b >= 0xE0) n = 3; else if (b >= 0xC0) n = 2;
    chars.push_back(text.substr(i, n));
    i += n;
  }
  // Characters that stand for bytes that were no UTF-8 show those bytes.
  const std::vector<std::string> html = CharacterHtml(*doc);
  ASSERT_EQ(html.size(), chars.size());
  int replaced = 0;
  for (std::size_t i = 0; i < chars.size(); ++i) {
    SCOPED_TRACE(i);
    if (chars[i] == "\r" || chars[i] == "\n") continue;
    if (chars[i] == "\xEF\xBF\xBD") {
      EXPECT_EQ(html[i], "\xFF");
      ++replaced;
      continue;
    }
    EXPECT_EQ(html[i], chars[i]);
  }
  EXPECT_EQ(replaced, 2);
  TextRange r = doc->createTextRange();
  ASSERT_TRUE(r.findText("b\xEF\xBF\xBD\xEF\xBF\xBD" "c"));
  EXPECT_EQ(r.htmlText(), "b\xFF\xFF" "c");
  r = doc->createTextRange();
  ASSERT_TRUE(r.findText("\xE8\xAA\x9Ex\xE8\xAA\x9E", -1));
  EXPECT_EQ(r.htmlText(), "\xE8\xAA\x9Ex\xE8\xAA\x9E");
}

// The kept text after many edits, some of which change its length, maps
// offsets where a text built afresh for the same tree does: the same edits
// on a second copy of the page whose text is built anew before each one
// give the same tree and the same HTML for every character.
TEST(EngineRange, MendedTextMapsOffsetsAsAFreshOne) {
  std::string page;
  for (int i = 0; i < 60; ++i)
    page += "<p>w" + std::to_string(i) + " mark <i>it</i>  mark\xC3\xA9 " + (i % 7 == 0 ? "<br>" : "") + "end</p>";
  auto mended = ParseHtml(page);
  auto fresh = ParseHtml(page);
  TextRange r = mended->createTextRange();
  int edits = 0;
  while (r.findText("mark")) {
    SCOPED_TRACE(edits);
    // Most wrap the word in a span; every fifth writes a longer text.
    const std::string html = ++edits % 5 == 0 ? std::string("marked up") : "<span id='hl'>" + r.htmlText() + "</span>";
    fresh->touch();
    TextRange f(*fresh, r.start(), r.end());
    ASSERT_EQ(f.text(), "mark");
    f.pasteHTML(html);
    r.pasteHTML(html);
    fresh->touch();
    const std::size_t n = fresh->createTextRange().end();
    for (std::size_t i = edits; i < n; i += 97)
      ASSERT_EQ(TextRange(*mended, i, i + 1).htmlText(), TextRange(*fresh, i, i + 1).htmlText()) << i;
    r.collapse(false);
    r.moveEnd("Textedit", 1);
    ASSERT_LT(edits, 1000);
  }
  EXPECT_EQ(edits, 120);
  EXPECT_EQ(mended->body()->innerHTML(), fresh->body()->innerHTML());
  EXPECT_TRUE(CharacterHtml(*mended) == CharacterHtml(*fresh));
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
      // An inline element the span covers whole goes with it, as in its
      // HTML; one it cuts is split there.
      {"across elements", "<p>a<b>bc</b>d</p>", "bcd", "X", "<P>aX</P>"},
      {"cutting an element", "<p>a<b>bc</b>d</p>", "cd", "X", "<P>a<B>b</B>X</P>"},
      {"an element's own text", "<p>a<b>bc</b>d</p>", "bc", "X", "<P>a<B>X</B>d</P>"},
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
  // The copy moves on its own; outer must stay at [2,8) for the comparisons.
  TextRange inner = outer.duplicate();
  inner.moveStart("character", 2);
  inner.moveEnd("character", -2);  // [4,6)
  // The first word of the name picks the end of the calling range and the last word that of the
  // argument. StartToEnd compares outer's 2 with inner's 6 and gives -1; EndToStart compares 8
  // with 4 and gives 1.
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
  // The offsets [0,10) would hold [4,6), but ranges of different documents never contain one
  // another.
  EXPECT_FALSE(otherDoc->createTextRange().inRange(inner));
}

TEST(EngineRange, RangesClampAfterTheTextShrinks) {
  auto doc = ParseHtml("<p id=p>a long text here</p>");
  TextRange r = doc->createTextRange();
  ASSERT_TRUE(r.findText("here"));
  doc->getElementById("p")->setInnerText("short");
  // The range stood at [12,16) and the text now has 5 characters, so both ends fall back to 5 and
  // it is empty. A bookmark beyond the text is refused rather than clamped.
  EXPECT_EQ(r.end(), 5u);
  EXPECT_EQ(r.text(), "");
  EXPECT_FALSE(r.moveToBookmark("TWBM:10:14"));
}

}  // namespace
