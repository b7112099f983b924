// Finding text in a tab's page, highlighting search words in every frame
// and removing the highlight again.
#include "view_fixture.h"

#include <engine/dom.h>
#include <engine/parse.h>
#include <mshtml.h>

#include <string>

#include "browser/PageHighlight.h"
#include "browser/QuillmarViewInternal.h"
#include "platform/testing/base.h"
#include "platform/testing/clipboard.h"
#include "platform/testing/shell.h"
#include "res/resource.h"

namespace tw::testing {
namespace {

class ViewFindTest : public ViewTest {
 protected:
  // A page whose body holds top text and a frame holding frame text.
  CQuillmarView* OpenFramed(const std::string& top, const std::string& frame) {
    // The inner page must be served before the outer one is opened, since loading the outer page
    // requests the frame at once.
    ServePage("inner", frame);
    return Open("outer", top + "<iframe src='http://inner.test/'></iframe>");
  }
  // The selection of the top document as "start-end", "-" without one.
  std::string Selected(CQuillmarView* pView) {
    tw::engine::Document* document = EngineOf(pView)->top().document();
    // A document may be absent, and a selection of another type than "Text" has no characters to
    // report; both give "-".
    if (!document || document->selection().type() != "Text") return "-";
    // Positions count characters of the document's text, with the end exclusive: the first two
    // characters give "0-2".
    const tw::engine::TextRange range = document->selection().createRange();
    return std::to_string(range.start()) + "-" + std::to_string(range.end());
  }
  // Every document's body: its inner HTML, or its text.
  static std::vector<std::string> Bodies(CQuillmarView* pView, bool text) {
    // One entry per document in the order of the walk, the top document first and then its frame.
    // A document without a body still adds an empty string, so the indexes stay in step.
    std::vector<std::string> out;
    WalkBrowserDocuments(pView->m_pBrowserApp, [&](IHTMLDocument2* pDocument) {
      IHTMLElement* pBody = nullptr;
      pDocument->get_body(&pBody);
      BSTR bstr = nullptr;
      if (pBody) text ? pBody->get_innerText(&bstr) : pBody->get_innerHTML(&bstr);
      // The conversion goes through the current code page and takes a null string as empty. Text
      // outside the code page needs BodyHtml instead.
      out.emplace_back(CString(bstr));
      if (bstr) SysFreeString(bstr);
      if (pBody) pBody->Release();
    });
    return out;
  }
  static int Count(const std::string& text, const std::string& piece) {
    int n = 0;
    // The search moves on by one character, so overlapping pieces count too: "aa" occurs twice in
    // "aaa".
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
    return n;
  }
};

TEST(SplitSearchWordsTest, SplitsAtBothBlanksAndKeepsDoubleByteCharactersWhole) {
  // Under code page 932 the bytes 81 40 are the full-width blank and 83 is a lead byte. Other code
  // pages would split these texts differently.
  ScopedCodePage page(932);
  struct Case {
    const char* text;
    std::vector<std::string> words;
  };
  // The literal "a\x81\x40" "b" is in two parts because a hex escape takes as many hex digits as
  // follow, and the "b" would become part of it.
  const Case kCases[] = {
      {"a b", {"a", "b"}},
      {"  a   b  ", {"a", "b"}},
      {"a\x81\x40" "b", {"a", "b"}},
      // "メ@": the second byte of the katakana and the '@' are no blank.
      {"\x83\x81\x40", {"\x83\x81\x40"}},
      {"\x81\x40\x81\x40", {}},
      {"", {}},
      {"\x83", {"\x83"}},  // a lone lead byte at the end stays
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    CStringArray words;
    SplitSearchWords(c.text, words);
    std::vector<std::string> got;
    for (INT_PTR i = 0; i < words.GetSize(); ++i) got.emplace_back(words[i]);
    EXPECT_EQ(c.words, got);
  }
}

// The outer text has "aa" at 0, 1 and 7. The next search starts one character after the start of
// the last hit, not after its end, so the overlapping hit 1-3 is found. The frame's own "aa" is no
// stop on the way round.
TEST_F(ViewFindTest, FindingAgainSelectsTheNextHitAndWrapsWithABeep) {
  ASSERT_TRUE(Start());
  CQuillmarView* pView = OpenFramed("aaa xy aa", "aa");
  ASSERT_NE(nullptr, pView);
  // Beeps from loading are dropped, so the list holds only those made by the searches.
  ClearBeeps();
  for (const char* expected : {"0-2", "1-3", "7-9"}) {
    EXPECT_TRUE(pView->FindText("aa", 0, FALSE));
    EXPECT_EQ(expected, Selected(pView));
  }
  EXPECT_TRUE(Beeps().empty());
  // The fourth search finds nothing after 7-9, starts again at the top and reports the wrap with a
  // single beep.
  EXPECT_TRUE(pView->FindText("aa", 0, FALSE));
  EXPECT_EQ("0-2", Selected(pView));
  EXPECT_EQ(std::vector<UINT>{1}, Beeps());
  // Another text starts from the top.
  EXPECT_TRUE(pView->FindText("xy", 0, FALSE));
  EXPECT_EQ("4-6", Selected(pView));
}

TEST_F(ViewFindTest, AnAbsentWordShowsTheBoxOrTheStatusTextAndBeeps) {
  ASSERT_TRUE(Start());
  CQuillmarView* pView = Open("p", "some text");
  ASSERT_NE(nullptr, pView);
  g_pSettings->_PageSearchModalDialog = 1;
  // The answer is queued before the search, because the message box is modal and would otherwise
  // wait inside FindText.
  boxes.Answer(IDOK, "Could not find keyword 'zz'.");
  EXPECT_FALSE(pView->FindText("zz", 0, FALSE));
  ClearBeeps();
  // With the box switched off the same failure goes to the status bar, accompanied by a beep.
  g_pSettings->_PageSearchModalDialog = 0;
  EXPECT_FALSE(pView->FindText("zz", 0, FALSE));
  EXPECT_EQ("Can't find keyword.", std::string(Frame()->GetStatusBar().GetPaneText(0)));
  EXPECT_EQ(std::vector<UINT>{1}, Beeps());
  ClearBeeps();
  // TRUE as the last argument makes the search quiet: it still returns FALSE but does not beep.
  EXPECT_FALSE(pView->FindText("zz", 0, TRUE));
  EXPECT_TRUE(Beeps().empty());
}

TEST_F(ViewFindTest, ABookmarkPastAShorterReloadedPageWrapsToTheFirstHit) {
  ASSERT_TRUE(Start());
  CQuillmarView* pView = Open("r", "one two three four five six seven eight nine ten key");
  ASSERT_NE(nullptr, pView);
  // The hit lies at 49-52, and the search remembers that place for the next call.
  ASSERT_TRUE(pView->FindText("key", 0, FALSE));
  // The new page is just three characters long, so the remembered place lies well past its end.
  ServePage("r", "key");
  pView->Refresh();
  LoadTabs();
  ClearBeeps();
  // The stale place must count as "nothing further on": the search wraps, selects 0-3 and beeps
  // once, as for an ordinary wrap.
  EXPECT_TRUE(pView->FindText("key", 0, FALSE));
  EXPECT_EQ("0-3", Selected(pView));
  EXPECT_EQ(std::vector<UINT>{1}, Beeps());
}

TEST_F(ViewFindTest, AFullWidthBlankIsNotFoundAcrossCharacters) {
  ScopedCodePage page(932);
  ASSERT_TRUE(Start());
  // Served directly, because the page needs its own content type; the charset makes the engine
  // decode the three bytes as two characters.
  pages.Serve("http://sj.test/", "<html><body>\x83\x81\x40</body></html>", "text/html; charset=shift_jis");
  CQuillmarView* pView = Frame()->OpenNewWindow("http://sj.test/", TRUE);
  LoadTabs();
  ASSERT_NE(nullptr, pView);
  // The bytes 81 40 do occur in the page, but as the second half of one character and the '@'
  // after it. A search by bytes would find them, one by characters must not.
  EXPECT_FALSE(pView->FindText("\x81\x40", 0, TRUE));
  EXPECT_TRUE(pView->FindText("\x83\x81\x40", 0, TRUE));
  // Three bytes were searched for, but the selection counts two characters.
  EXPECT_EQ("0-2", Selected(pView));
}

TEST_F(ViewFindTest, SelectedLinksOpenAfterTheQuestionPerDocumentAndCopyTakesTheLastDocuments) {
  ASSERT_TRUE(Start());
  std::string many;
  // Each link has an address of its own, so twelve links are counted however duplicates are
  // treated.
  for (int i = 0; i < 12; ++i) many += "<a href='l" + std::to_string(i) + ".html'>x</a> ";
  CQuillmarView* pView = OpenFramed(many, "see <a href='/f.html'>frame link</a> here");
  ASSERT_NE(nullptr, pView);
  // Everything selected in both documents.
  for (tw::engine::Frame* frame : {&EngineOf(pView)->top(), EngineOf(pView)->top().children()[0].get()})
    frame->document()->createTextRange().select();
  g_pSettings->AlertOpenSelectedLink = 1;
  const int nTabs = Frame()->GetTabCount();
  // The question is asked for each document by itself. "No" skips the twelve links of the top
  // document but does not stop the walk, so the frame's link still opens.
  boxes.Answer(IDNO, "You have selected 12 links");
  pView->SendMessage(WM_COMMAND, ID_FILE_OPEN_SELECTED_LINK);
  EXPECT_EQ(nTabs + 1, Frame()->GetTabCount()) << "the frame's one link opens without a question";
  boxes.Answer(IDYES, "You have selected 12 links");
  pView->SendMessage(WM_COMMAND, ID_FILE_OPEN_SELECTED_LINK);
  // This time 12 links from the top document and 1 from the frame open, on top of the tab added in
  // the first round.
  EXPECT_EQ(nTabs + 1 + 13, Frame()->GetTabCount());
  EXPECT_EQ(pView, GetActiveBrowserView()) << "opened in the background";

  ScopedClipboard clipboard;
  pView->SendMessage(WM_COMMAND, ID_EDIT_COPY_URL_SELECTED_AREA);
  // Each document with selected links replaces the clipboard's content, so the frame, visited
  // last, wins. Its "/f.html" is resolved against inner.test, not against the outer page.
  EXPECT_EQ("http://inner.test/f.html\r\n", clipboard.Text().value_or("(none)"));
}

TEST_F(ViewFindTest, SourceForSelectedAreaWritesTheFirstSelectionAndOpensIt) {
  ASSERT_TRUE(Start());
  CQuillmarView* pView = OpenFramed("top", "<b>one</b>\r\ntwo\nthree");
  ASSERT_NE(nullptr, pView);
  Launches launches;
  // Nothing selected: nothing written or opened.
  pView->SendMessage(WM_COMMAND, ID_VIEW_SOURCE_FOR_SELECTED_AREA);
  EXPECT_TRUE(launches.all().empty());
  EXPECT_FALSE(program.exists("_SelSrc.txt"));
  // Only the frame gets a selection, so the first selection has to be looked for beyond the top
  // document.
  EngineOf(pView)->top().children()[0]->document()->createTextRange().select();
  // An older file is put in place to show that it is overwritten and not kept or appended to.
  program.write("_SelSrc.txt", "old");
  pView->SendMessage(WM_COMMAND, ID_VIEW_SOURCE_FOR_SELECTED_AREA);
  ASSERT_EQ(1u, launches.all().size());
  EXPECT_EQ("ShellExecute", launches.all()[0].api);
  EXPECT_EQ("open", launches.all()[0].verb);
  EXPECT_EQ(program.win("_SelSrc.txt"), launches.all()[0].file);
  const std::string text = program.read("_SelSrc.txt");
  // The engine writes tag names in capitals. The bare line feed after "two" becomes a full line
  // end, while the one already complete after "one" is not doubled.
  EXPECT_NE(std::string::npos, text.find("<B>one</B>\r\ntwo\r\nthree")) << text;
  // A shell that cannot open it: the error box.
  launches.FailNext();
  boxes.Answer(IDOK, "Failed to launch application.");
  pView->SendMessage(WM_COMMAND, ID_VIEW_SOURCE_FOR_SELECTED_AREA);
  ASSERT_FALSE(boxes.shown().empty());
  // The mask 0xF0 keeps the icon bits of the box type and drops those for buttons and options.
  EXPECT_EQ(UINT(MB_ICONERROR), boxes.shown().back().type & 0xF0);
}

TEST_F(ViewFindTest, HighlightWrapsEveryWordInEveryFrameAndRemovalLeavesTheTextAsItWas) {
  ASSERT_TRUE(Start());
  CQuillmarView* pView = OpenFramed("ab b aaaa <b id='Tw'>keep</b>", "b ab aa");
  ASSERT_NE(nullptr, pView);
  // Taken before any highlighting, as the measure for the later comparisons: highlighting may add
  // tags but must not change the visible text.
  const std::vector<std::string> texts = Bodies(pView, true);
  ASSERT_EQ(2u, texts.size());

  // Styles are separated by '|' and matched to the words in order, S1 for "ab" and S2 for "b". The
  // top text "ab b aaaa" gets three spans: one around "ab", one around the "b" inside it and one
  // around the lone "b".
  pView->HighlightWords("ab b", 0, "S1|S2", "Tw");
  std::vector<std::string> html = Bodies(pView, false);
  // "ab" once per document, "b" inside it and alone.
  EXPECT_EQ(3, Count(html[0], "<SPAN id=\"Tw\"")) << html[0];
  EXPECT_EQ(1, Count(html[1], "style=\"S1\"")) << html[1];
  // The frame text "b ab aa" has "b" alone and once more inside the highlighted "ab", where the
  // second word is wrapped within the first one's span.
  EXPECT_EQ(2, Count(html[1], "style=\"S2\"")) << html[1];
  EXPECT_EQ(texts, Bodies(pView, true));

  // Back-to-back hits are all wrapped; again first removes the earlier
  // spans.
  pView->HighlightWords("aa", 0, "", "Tw");
  html = Bodies(pView, false);
  // An empty style falls back to a yellow background. In "aaaa" the hits do not overlap, so there
  // are two, unlike FindText, which would step by one character.
  EXPECT_EQ(2, Count(html[0], "background-color:yellow")) << html[0];
  EXPECT_EQ(1, Count(html[1], "background-color:yellow")) << html[1];
  EXPECT_EQ(0, Count(html[0], "S1"));

  // Highlighted once more, so that the removal has nested spans to undo.
  pView->HighlightWords("ab b", 0, "S1|S2", "Tw");
  pView->RemoveHighlight("Tw");
  html = Bodies(pView, false);
  EXPECT_EQ(0, Count(html[0], "<SPAN")) << html[0];
  EXPECT_EQ(0, Count(html[1], "<SPAN")) << html[1];
  // Removal goes by tag as well as by id: the page's own B element also carries the id "Tw" and
  // must survive.
  EXPECT_EQ(1, Count(html[0], "<B id=\"Tw\">keep</B>")) << "another element of that id stays";
  EXPECT_EQ(texts, Bodies(pView, true));
}

// The body's inner HTML in the engine's own characters.
std::u16string BodyHtml(IHTMLDocument2* pDocument) {
  IHTMLElement* pBody = nullptr;
  pDocument->get_body(&pBody);
  BSTR bstr = nullptr;
  if (pBody) pBody->get_innerHTML(&bstr);
  // The length comes from the string itself and the characters stay UTF-16, so nothing passes
  // through the code page. A null result gives an empty string.
  std::u16string html = bstr ? std::u16string(bstr, SysStringLen(bstr)) : std::u16string();
  SysFreeString(bstr);
  if (pBody) pBody->Release();
  return html;
}

// A word that a tag cuts takes the tag into its span as the page has it,
// with characters that the code page lacks, and gets it back at removal.
TEST(PageHighlightTest, ATagTheWordCutsKeepsCharactersOutsideTheCodePage) {
  // The title holds two characters as UTF-8 bytes, and the B element ends in the middle of
  // "marker", so the word begins inside the tag and ends outside it.
  auto page = tw::engine::ParseHtml("<p>x <b title='\xE6\x97\xA5\xE6\x9C\xAC'>mar</b>ker y</p>");
  IDispatch* pDisp = tw::engine::com::DocumentObject(page.get());
  IHTMLDocument2* pDocument = nullptr;
  pDisp->QueryInterface(IID_IHTMLDocument2, reinterpret_cast<void**>(&pDocument));
  // The queried interface holds a reference of its own, so the first one can go at once; pDocument
  // is released at the end.
  pDisp->Release();
  ASSERT_NE(nullptr, pDocument);
  const std::u16string before = BodyHtml(pDocument);
  // Makes sure that the title arrived intact in the first place, else an unchanged body would
  // prove nothing.
  ASSERT_NE(std::u16string::npos, before.find(u"title=\"\u65E5\u672C\""));
  CStringArray words, styles;
  words.Add("marker");
  styles.Add("S");
  HighlightDocument(pDocument, words, styles, "Tw", 0);
  const std::u16string lit = BodyHtml(pDocument);
  // The span opens before the B tag and closes after "ker", so the whole element lies inside it
  // and the nesting stays valid.
  EXPECT_NE(std::u16string::npos, lit.find(u"<SPAN id=\"Tw\" style=\"S\"><B title=\"\u65E5\u672C\">mar</B>ker</SPAN>"));
  // Removal has to restore the markup exactly, including the tag and its title, and not just the
  // visible text.
  RemoveHighlightDocument(pDocument, "Tw");
  EXPECT_TRUE(before == BodyHtml(pDocument));
  pDocument->Release();
}

}  // namespace
}  // namespace tw::testing
