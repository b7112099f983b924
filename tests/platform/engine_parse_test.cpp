// Parsing pages into the engine's document model: malformed markup reads as
// a browser reads it, and hostile nesting stays bounded.
#include <gtest/gtest.h>

#include <engine/dom.h>
#include <engine/parse.h>

#include <string>

namespace {

using tw::engine::Document;
using tw::engine::Element;
using tw::engine::ParseHtml;

TEST(EngineParse, MalformedMarkupParsesAsABrowserReadsIt) {
  struct Case {
    const char* name;
    const char* html;
    const char* body;
  };
  static constexpr Case kCases[] = {
      {"implied paragraph ends", "<p>a<p>b", "<P>a</P><P>b</P>"},
      {"misnested formatting", "<b><i>x</b>y</i>", "<B><I>x</I></B><I>y</I>"},
      {"table without its closes", "<table><tr><td>1</table>", "<TABLE><TBODY><TR><TD>1</TD></TR></TBODY></TABLE>"},
      {"stray end tag ignored", "a</div>b", "ab"},
      {"unquoted attribute", "<a href=x.html title=t>l</a>", "<A href=\"x.html\" title=\"t\">l</A>"},
      {"unknown element kept", "<foo-bar x=1>t</foo-bar>", "<FOO-BAR x=\"1\">t</FOO-BAR>"},
      {"entities decoded and written back", "a&amp;b &lt; &nbsp;c", "a&amp;b &lt; &nbsp;c"},
      {"unterminated tag", "text<div class=", "text"},
      {"comment kept", "x<!-- note -->y", "x<!-- note -->y"},
      {"script text raw", "x<script>if (a < b) x();</script>", "x<SCRIPT>if (a < b) x();</SCRIPT>"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    auto doc = ParseHtml(c.html);
    // Stops the test before the next line uses a missing body.
    ASSERT_NE(doc->body(), nullptr);
    EXPECT_EQ(doc->body()->innerHTML(), c.body);
  }
}

TEST(EngineParse, EmptyInputStillHasHtmlHeadAndBody) {
  // None of these inputs holds any content, and the last has only end tags in the wrong order. The
  // three elements must still be there, with an empty body.
  for (const char* html : {"", "<!DOCTYPE html>", "<html>", "</html></body>"}) {
    SCOPED_TRACE(html);
    auto doc = ParseHtml(html);
    ASSERT_NE(doc->documentElement(), nullptr);
    EXPECT_NE(doc->head(), nullptr);
    ASSERT_NE(doc->body(), nullptr);
    EXPECT_EQ(doc->body()->innerHTML(), "");
  }
}

std::size_t DeepestElement(const Document& doc) {
  std::size_t deepest = 0;
  // Goes through the flat list of elements and asks each for its depth, so the check itself does
  // not recurse however deep the tree is. The result is 0 for a document without elements.
  for (Element* e : doc.all()) deepest = std::max(deepest, e->depth());
  return deepest;
}

TEST(EngineParse, DeepNestingIsFlattenedBeyondTheBoundAndKeepsItsText) {
  struct Case {
    const char* name;
    const char* open;
    const char* close;
    int repeat;
  };
  // The repeat counts openings of the whole string, so "mixed" with 2000 nests 6000 elements. The
  // "unclosed inline" case has nothing to close and leaves its elements open to the end of the
  // input.
  static constexpr Case kCases[] = {
      {"blocks", "<div>", "</div>", 100000},
      {"formatting", "<b>", "</b>", 5000},
      {"unclosed inline", "<span>", "", 5000},
      {"mixed", "<div><span><i>", "</i></span></div>", 2000},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    std::string html;
    for (int i = 0; i < c.repeat; ++i) html += c.open;
    html += "bottom";
    for (int i = 0; i < c.repeat; ++i) html += c.close;
    // Comes after all the end tags, to show that text following the flattened part is not lost
    // either.
    html += "<p>after</p>";
    auto doc = ParseHtml(html);
    // The bound itself is allowed; only going beyond it fails.
    EXPECT_LE(DeepestElement(*doc), tw::engine::kMaxTreeDepth);
    std::string text = doc->body()->innerText();
    EXPECT_NE(text.find("bottom"), std::string::npos);
    EXPECT_NE(text.find("after"), std::string::npos);
  }
}

TEST(EngineParse, NestingWithinTheBoundIsLeftAlone) {
  std::string html;
  for (int i = 0; i < 300; ++i) html += "<div>";
  html += "x";
  // The divs are never closed, so the end of the input has to close them, and all 300 must still
  // be there.
  auto doc = ParseHtml(html);
  EXPECT_EQ(doc->getElementsByTagName("DIV").size(), 300u);
  // Sibling lists close their items, so long lists are not deep.
  std::string list = "<ul>";
  for (int i = 0; i < 2000; ++i) list += "<li>item";
  auto listDoc = ParseHtml(list);
  EXPECT_EQ(listDoc->getElementsByTagName("LI").size(), 2000u);
}

// The context decides which tags are accepted: cells keep their tags when parsed as the content of
// a TR. The holder is always a div and serves only to write the nodes out.
TEST(EngineParse, FragmentsParseInTheirContext) {
  struct Case {
    const char* name;
    const char* context;
    const char* html;
    const char* expected;
  };
  static constexpr Case kCases[] = {
      {"body content", "DIV", "<b>x</b>y", "<B>x</B>y"},
      {"cells in a row", "TR", "<td>1</td><td>2</td>", "<TD>1</TD><TD>2</TD>"},
      {"unknown context reads as body", "NOSUCH", "<p>p", "<P>p</P>"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Element holder("div");
    // The returned list lives until the loop ends, so each node can be moved out of it and handed
    // to the holder.
    for (auto& n : tw::engine::ParseFragment(c.html, c.context)) holder.appendChild(std::move(n));
    EXPECT_EQ(holder.innerHTML(), c.expected);
  }
}

}  // namespace
