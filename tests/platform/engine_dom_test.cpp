// The engine's document model: elements and attributes, collections with
// resolved addresses, frames, the inline style, serialisation and text.
#include <gtest/gtest.h>

#include <engine/dom.h>
#include <engine/parse.h>

#include <string>
#include <vector>

namespace {

using tw::engine::Document;
using tw::engine::Element;
using tw::engine::ParseHtml;

// Joins the tag names with single spaces in the order given, so a whole collection can be compared
// as one string; an empty collection gives "".
std::string Tags(const std::vector<Element*>& elements) {
  std::string out;
  for (Element* e : elements) out += (out.empty() ? "" : " ") + e->tagName();
  return out;
}

TEST(EngineDom, ElementsReportUpperCaseTagsAndAttributesInOrder) {
  // The markup has no html, head or body tags; the parser supplies them, as the tag list below
  // shows. White space in the title is trimmed and collapsed to single spaces.
  auto doc = ParseHtml("<title> My \n Page </title><div ID=main class='a b' data-x=1><p>t</p></div>");
  EXPECT_EQ(doc->title(), "My Page");
  EXPECT_EQ(Tags(doc->all()), "HTML HEAD TITLE BODY DIV P");
  Element* div = doc->getElementById("main");
  ASSERT_NE(div, nullptr);
  EXPECT_EQ(div->className(), "a b");
  std::string names;
  for (auto& a : div->attributes()) names += std::string(a.name) + "=" + std::string(a.value) + ";";
  EXPECT_EQ(names, "id=main;class=a b;data-x=1;");
  EXPECT_EQ(div->getAttribute("DATA-X"), "1");
  // Attribute names match without regard to case, so this replaces the existing class value where
  // it stands, between id and data-x, and adds no second attribute.
  div->setAttribute("Class", "c");
  EXPECT_EQ(div->outerHTML(), "<DIV id=\"main\" class=\"c\" data-x=\"1\"><P>t</P></DIV>");
  EXPECT_EQ(div->firstChild()->parentElement(), div);
  EXPECT_EQ(div->parentElement(), doc->body());
}

TEST(EngineDom, LinksImagesAndFramesResolveAgainstTheBase) {
  auto doc = ParseHtml(
      "<base href='/root/'><a href='a.html'>1</a><a name=n>no href</a><map><area href='../b.html'></map>"
      "<img src='i.png'><form action=f></form><iframe src='//cdn.example/f.html'></iframe>",
      "http://host.example/dir/page.html");
  EXPECT_EQ(doc->baseUrl(), "http://host.example/root/");
  std::vector<std::string> links;
  for (Element* e : doc->links()) links.push_back(doc->elementUrl(*e));
  EXPECT_EQ(links, (std::vector<std::string>{"http://host.example/root/a.html", "http://host.example/b.html"}));
  ASSERT_EQ(doc->images().size(), 1u);
  EXPECT_EQ(doc->elementUrl(*doc->images()[0]), "http://host.example/root/i.png");
  EXPECT_EQ(doc->forms().size(), 1u);
  ASSERT_EQ(doc->frames().size(), 1u);
  Element* frame = doc->frames()[0];
  EXPECT_EQ(doc->elementUrl(*frame), "http://cdn.example/f.html");

  // Parsing an iframe loads nothing; its document is null until one is set. Setting it hands
  // ownership to the element and links the child back to both the parent document and the frame
  // element.
  EXPECT_EQ(frame->contentDocument(), nullptr);
  frame->setContentDocument(ParseHtml("<p>child</p>", "http://cdn.example/f.html"));
  Document* child = frame->contentDocument();
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(child->parentDocument(), doc.get());
  EXPECT_EQ(child->frameElement(), frame);
}

TEST(EngineDom, FramesetPagesListTheirFramesInOrder) {
  auto doc = ParseHtml("<frameset cols='50%,50%'><frame src=left.html><frame src=right.html></frameset>",
                       "file:///Z:/pages/index.html");
  ASSERT_NE(doc->body(), nullptr);
  // On a frameset page the FRAMESET element takes the place of the body.
  EXPECT_EQ(doc->body()->tagName(), "FRAMESET");
  std::vector<std::string> urls;
  for (Element* f : doc->frames()) urls.push_back(doc->elementUrl(*f));
  EXPECT_EQ(urls, (std::vector<std::string>{"file:///Z:/pages/left.html", "file:///Z:/pages/right.html"}));
}

TEST(EngineDom, RelativeAddressesResolve) {
  struct Case {
    const char* name;
    const char* base;
    const char* href;
    const char* expected;
  };
  static constexpr Case kCases[] = {
      {"sibling", "http://h/a/b/c.html", "d.html", "http://h/a/b/d.html"},
      {"parent", "http://h/a/b/c.html", "../d.html", "http://h/a/d.html"},
      {"above the root", "http://h/a/", "../../x", "http://h/x"},
      {"root relative", "http://h/a/b?q", "/x?y#z", "http://h/x?y#z"},
      {"scheme relative", "https://h/a", "//other/p", "https://other/p"},
      {"query only", "http://h/a/b?old#f", "?new", "http://h/a/b?new"},
      {"fragment only", "http://h/a/b?q#old", "#new", "http://h/a/b?q#new"},
      {"absolute kept", "http://h/a", " mailto:x@y ", "mailto:x@y"},
      {"dot segments", "http://h/a/b/", "./c/./d/../e", "http://h/a/b/c/e"},
      {"host without path", "http://h", "x", "http://h/x"},
      {"not hierarchical", "about:blank", "x.html", "x.html"},
      {"backslashes", "http://h/a/", "b\\c.html", "http://h/a/b/c.html"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // With no base element in the page, the address given to the parser is the base.
    auto doc = ParseHtml("", c.base);
    EXPECT_EQ(doc->resolveUrl(c.href), c.expected);
  }
}

TEST(EngineDom, InlineStyleReadsAndWritesZoom) {
  struct Case {
    const char* name;
    const char* style;  // nullptr: no style attribute
    const char* zoomBefore;
    const char* zoomSet;
    const char* styleAfter;
  };
  // Writing one property rewrites the whole attribute: names become lower case and a single space
  // follows each colon, so margin:0 comes back as margin: 0. The order stays. Removing the last
  // declaration removes the style attribute as well, hence the null styleAfter.
  static constexpr Case kCases[] = {
      {"no style", nullptr, nullptr, "1.20", "zoom: 1.20"},
      {"percent kept as written", "zoom:150%", "150%", "1.60", "zoom: 1.60"},
      {"other declarations kept in order", "color: red; ZOOM: 2; margin:0", "2", "1.10",
       "color: red; zoom: 1.10; margin: 0"},
      {"empty value removes", "zoom: 2", "2", "", nullptr},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // A null style has to produce a page without the attribute, which is a different case from an
    // empty one.
    auto doc = ParseHtml(c.style ? std::string("<body style='") + c.style + "'>x" : std::string("x"));
    Element* body = doc->body();
    auto before = body->styleProperty("zoom");
    EXPECT_EQ(before.has_value(), c.zoomBefore != nullptr);
    if (c.zoomBefore) EXPECT_EQ(*before, c.zoomBefore);
    body->setStyleProperty("zoom", c.zoomSet);
    auto after = body->getAttribute("style");
    EXPECT_EQ(after.has_value(), c.styleAfter != nullptr);
    if (c.styleAfter) EXPECT_EQ(*after, c.styleAfter);
  }
}

TEST(EngineDom, OuterHtmlSetToInnerHtmlUnwrapsAnElement) {
  auto doc = ParseHtml("<p>one <span id=hl style='color:red'>two <b>2</b></span> three</p>");
  Element* span = doc->getElementById("hl");
  ASSERT_NE(span, nullptr);
  // The span is replaced by its own content, so it has left the document after this call and the
  // pointer isn't used again.
  EXPECT_TRUE(span->setOuterHTML(span->innerHTML()));
  EXPECT_EQ(doc->body()->innerHTML(), "<P>one two <B>2</B> three</P>");
  EXPECT_EQ(doc->getElementById("hl"), nullptr);

  Element* p = doc->getElementsByTagName("P")[0];
  p->setInnerHTML("<i>new</i>");
  EXPECT_EQ(p->outerHTML(), "<P><I>new</I></P>");
  // Text is taken literally: the < becomes a character of a text node and is escaped only when the
  // content is written out as HTML.
  p->setInnerText("a < b");
  EXPECT_EQ(p->innerHTML(), "a &lt; b");
  // An element without a parent has no place to put the replacement, so the call reports false.
  Element detached("div");
  EXPECT_FALSE(detached.setOuterHTML("<p>x</p>"));
}

TEST(EngineDom, InnerTextShowsWhatThePageReads) {
  struct Case {
    const char* name;
    const char* html;
    const char* text;
  };
  // Where one block ends and the next begins, as between "one" and "two", there is a single line
  // break, whereas each br counts: two in a row leave an empty line. Breaks are \r\n, also for the
  // \n inside pre. Cells of a row are joined by a space.
  static constexpr Case kCases[] = {
      {"white space collapses", "  a \n\t b  ", "a b"},
      {"blocks break lines", "x<p>one</p><div>two</div>y", "x\r\none\r\ntwo\r\ny"},
      {"br breaks", "a<br>b<br><br>c", "a\r\nb\r\n\r\nc"},
      {"hidden content left out", "a<script>s()</script><style>p{}</style>b", "ab"},
      {"preformatted kept", "<pre>a  b\nc</pre>", "a  b\r\nc"},
      {"cells separated", "<table><tr><td>1</td><td>2</td></tr><tr><td>3</td></tr></table>", "1 2\r\n3"},
      {"inline elements join", "a<b>b</b><i> c</i>", "ab c"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ParseHtml(c.html)->body()->innerText(), c.text);
  }
}

TEST(EngineDom, SiblingLinksAndEditsKeepPositions) {
  auto doc = ParseHtml("<div id=d><i>1</i><b>2</b><u>3</u></div>");
  Element* d = doc->getElementById("d");
  Element* b = d->children()[1]->asElement();
  EXPECT_EQ(b->previousSibling()->asElement()->tagName(), "I");
  EXPECT_EQ(b->nextSibling()->asElement()->tagName(), "U");
  std::uint64_t version = doc->version();
  // The caller receives ownership of the removed node. The remaining siblings move up, so b goes
  // from index 1 to 0, and the document's version changes.
  auto removed = d->removeChild(0);
  EXPECT_NE(doc->version(), version);
  EXPECT_EQ(b->indexInParent(), 0u);
  EXPECT_EQ(removed->ownerDocument(), nullptr);
  // Only two children are left, so index 99 means the end. Once inserted, the node has its owner
  // document again.
  d->insertChild(99, std::move(removed));
  EXPECT_EQ(d->innerHTML(), "<B>2</B><U>3</U><I>1</I>");
  EXPECT_EQ(d->lastChild()->ownerDocument(), doc.get());
}

// A parsed page keeps its nodes together; each rule below is about a node
// leaving that storage or being edited in it.
TEST(EngineDom, NodesTakenFromAParsedPageOutliveThePage) {
  // The class value is deliberately longer than sixteen bytes, so that a long string is also
  // carried along when its element leaves the page.
  auto doc = ParseHtml("<div id=d class='a long class value over sixteen bytes'>kept <b>text</b><!--c--></div><p>x</p>");
  std::unique_ptr<tw::engine::Node> div = doc->body()->removeChild(0);
  // The weak pointers tell whether a node still exists without touching it, which is the only
  // valid way to ask once the page is gone.
  std::weak_ptr<const void> pLife = doc->body()->firstChild()->lifetime();
  std::weak_ptr<const void> divLife = div->lifetime();
  // Destroys the page and the paragraph still in it. The div was taken out before, so it stays
  // alive with no owner document.
  doc.reset();
  EXPECT_TRUE(pLife.expired());
  EXPECT_FALSE(divLife.expired());
  EXPECT_EQ(div->ownerDocument(), nullptr);
  EXPECT_EQ(div->asElement()->outerHTML(),
            "<DIV id=\"d\" class=\"a long class value over sixteen bytes\">kept <B>text</B><!--c--></DIV>");
  auto other = ParseHtml("<p>other</p>");
  // Ownership passes to the second page, so resetting that page below finally ends the div.
  other->body()->appendChild(std::move(div));
  EXPECT_EQ(other->body()->innerText(), "other\r\nkept text");
  other.reset();
  EXPECT_TRUE(divLife.expired());
}

TEST(EngineDom, EditsToParsedNodesKeepEveryOtherValue) {
  auto doc = ParseHtml("<p id=p title=t>a<i>b</i></p><svg viewBox='0 0 1 1'></svg><my-Tag Data-Q=1>u</my-Tag>");
  Element* p = doc->getElementById("p");
  p->setAttribute("title", "a title longer than sixteen bytes");
  p->setAttribute("lang", "en");
  EXPECT_TRUE(p->removeAttribute("id"));
  EXPECT_FALSE(p->removeAttribute("id"));
  // With id removed, title is attribute 0. The concatenation builds a separate string before
  // setAttribute runs, so the old value isn't read while it is being replaced.
  p->setAttribute("title", std::string(p->attributes()[0].value) + "!");
  static_cast<tw::engine::Text*>(p->firstChild())->setData("first text, now long enough for the heap");
  // The new data is cut from the node's own long text, leaving "first".
  static_cast<tw::engine::Text*>(p->firstChild())->setData(static_cast<tw::engine::Text*>(p->firstChild())->data().substr(0, 5));
  // The parsed child list was made at its exact size: these grow it.
  for (const char* tag : {"u", "s", "q"}) p->appendChild(std::make_unique<Element>(tag));
  // Goes in front of "first" without merging with it: the two stay separate nodes, though the
  // markup reads 0first. That is why the i element is at index 2 below.
  p->insertChild(0, std::make_unique<tw::engine::Text>("0"));
  EXPECT_EQ(p->outerHTML(), "<P title=\"a title longer than sixteen bytes!\" lang=\"en\">0first<I>b</I><U></U><S></S><Q></Q></P>");
  EXPECT_EQ(p->children()[2]->indexInParent(), 2u);
  EXPECT_EQ(p->lastChild()->previousSibling()->asElement()->tagName(), "S");

  Element* svg = doc->getElementsByTagName("SVG")[0];
  // Attribute names are stored in lower case even on svg elements, so viewBox is found as viewbox.
  EXPECT_EQ(svg->attributes()[0].name, "viewbox");
  Element* custom = doc->getElementsByTagName("MY-TAG")[0];
  EXPECT_EQ(custom->localName(), "my-tag");
  EXPECT_EQ(custom->getAttribute("data-q"), "1");
  EXPECT_EQ(custom->outerHTML(), "<MY-TAG data-q=\"1\">u</MY-TAG>");
}

TEST(EngineDom, AFrameDocumentGoesWithItsElement) {
  auto doc = ParseHtml("<iframe src=a.html></iframe><iframe src=b.html></iframe>");
  std::vector<Element*> frames = doc->frames();
  ASSERT_EQ(frames.size(), 2u);
  frames[0]->setContentDocument(ParseHtml("<p>a</p>"));
  frames[1]->setContentDocument(ParseHtml("<p>b</p>"));
  // Taken while both documents exist, to show below which action ends which document.
  std::weak_ptr<const void> aLife = frames[0]->contentDocument()->lifetime();
  std::weak_ptr<const void> bLife = frames[1]->contentDocument()->lifetime();
  // Setting a new document destroys the one the frame held; the other frame's document is
  // untouched.
  frames[1]->setContentDocument(ParseHtml("<p>c</p>"));
  EXPECT_TRUE(bLife.expired());
  EXPECT_EQ(frames[1]->contentDocument()->body()->innerText(), "c");
  EXPECT_EQ(frames[0]->contentDocument()->body()->innerText(), "a");
  // The returned node isn't kept, so the iframe is destroyed at once and its document with it.
  // frames[0] dangles from here on; only frames[1] may still be used.
  frames[0]->parent()->removeChild(frames[0]->indexInParent());
  EXPECT_TRUE(aLife.expired());
  frames[1]->setContentDocument(nullptr);
  EXPECT_EQ(frames[1]->contentDocument(), nullptr);
}

TEST(EngineDom, FragmentsStillParseWhenEveryArenaIsInUse) {
  // Each parse keeps its nodes in an arena of its own, and nodes name their
  // arena by a 16-bit number: hold more fragments than there are numbers.
  std::vector<std::unique_ptr<tw::engine::Node>> held;
  // 16 bits give 65,536 numbers, so 70,000 held fragments exceed them by 4,464.
  held.reserve(70000);
  for (int i = 0; i < 70000; ++i) {
    // Odd fragments are elements with an attribute and a child, even ones bare text. Either way
    // there is exactly one node, and holding it keeps the fragment's storage in use.
    auto nodes = tw::engine::ParseFragment(i % 2 ? "<b t=1>x</b>" : "y", "DIV");
    ASSERT_EQ(nodes.size(), 1u);
    held.push_back(std::move(nodes.front()));
  }
  // One text and one element from each end: the first pair was parsed while numbers were
  // plentiful, the last pair after more fragments were held than there are numbers.
  for (int i : {0, 1, 69998, 69999}) {
    SCOPED_TRACE(i);
    const tw::engine::Node& n = *held[static_cast<std::size_t>(i)];
    if (i % 2) {
      ASSERT_TRUE(n.isElement());
      EXPECT_EQ(n.asElement()->outerHTML(), "<B t=\"1\">x</B>");
    } else {
      EXPECT_EQ(static_cast<const tw::engine::Text&>(n).data(), "y");
    }
  }
  // Freed in any order, the numbers come back for new parses.
  held.erase(held.begin(), held.begin() + 35000);
  // The first 35,000 were freed by the erase and the rest go here, so nothing from the loop is
  // held when the next page is parsed.
  held.clear();
  auto doc = ParseHtml("<p title=again>after</p>");
  EXPECT_EQ(doc->body()->innerHTML(), "<P title=\"again\">after</P>");
}

}  // namespace
