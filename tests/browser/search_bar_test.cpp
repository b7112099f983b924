// Searching from the search bar as the frame's loop takes it: Enter in the
// keyword edit (with Shift, Ctrl, Ctrl+Shift), shortcut prefixes, engine
// groups, the keyword history, the engine box and "Search.ini" at start and
// at exit.
#include "tabs_fixture.h"

#include <cstdio>
#include <filesystem>

#include <mshtml.h>

#include "bars/AddressBar.h"
#include "bars/FlatButton.h"
#include "browser/QuillmarViewInternal.h"
#include "platform/testing/keyboard.h"
#include "platform/testing/msgbox.h"
#include "platform/testing/oledrag.h"

namespace tw::testing {
namespace {

// Three engines on served pages: Web (shortcut g), News (shortcut n,
// encode 0) and a group of both with a name that is in no list.
const char* const kEngines =
    "[SearchEngine]\r\nSearchEngineCount=5\r\n"
    "SearchEngine0_Name=\"Web\"\r\nSearchEngine0_First=\"http://web.test/?q=\"\r\nSearchEngine0_Last=\"&x\"\r\n"
    "SearchEngine0_Encode=1\r\nSearchEngine0_Shortcut=7\r\nSearchEngine0_Icon=3\r\n"
    "SearchEngine1_Name=\"News\"\r\nSearchEngine1_First=\"http://news.test/?q=\"\r\nSearchEngine1_Last=\"\"\r\n"
    "SearchEngine1_Encode=0\r\nSearchEngine1_Shortcut=14\r\nSearchEngine1_Lock=1\r\nSearchEngine1_Icon=4\r\n"
    "SearchEngine2_Name=\"All\"\r\nSearchEngine2_First=\"group:Web|Beta||Twice\"\r\n"
    "SearchEngine3_Name=\"Twice\"\r\nSearchEngine3_First=\"group:Web\"\r\n"
    "SearchEngine4_Name=\"Twice\"\r\nSearchEngine4_First=\"http://twice.test/?q=\"\r\nSearchEngine4_Last=\"\"\r\n";

// The constructor lays down the engine list and the pages before a test calls StartWith, because
// the frame reads "Search.ini" as it starts. A test that needs another list, or a folder in its
// place, must change it before StartWith.
class SearchBarTest : public TabsTest {
 protected:
  SearchBarTest() {
    program.write("Search.ini", kEngines);
    // These are complete result addresses, built as First + encoded keyword + Last. The keyword "a
    // b&c~" gives "a+b%26c%7E" with Web's Encode=1 and "a%20b%26c~" with News's Encode=0, so a
    // wrong encoding leads to an address that is not served here.
    for (const char* url : {"http://web.test/?q=a+b%26c%7E&x", "http://news.test/?q=a%20b%26c~", "http://web.test/?q=news&x",
                            "http://news.test/?q=news", "http://twice.test/?q=k", "http://web.test/?q=k&x",
                            "http://news.test/?q=G%20news"})
      pages.Serve(url, "<html><head><title>r</title></head><body>r</body></html>");
    ServePage("a");
  }
  // The test's settings are appended to the common ones, so every line passed in needs its own
  // "\r\n". The tab order that the group test expects is the one obtained under NewTabPosition=3.
  bool StartWith(const std::string& settings) {
    return Start("AlertQuit=0\r\nNewTabPosition=3\r\nActiveSearchBar=1\r\n" + settings);
  }
  CSearchBar& Bar() { return Frame()->GetSearchBar(); }
  // Types the text into the keyword edit and presses Enter there, with the
  // keys given held.
  void Enter(const std::string& text, std::initializer_list<int> held = {}) {
    CWnd* pEdit = Bar().GetEdit();
    // A fatal assertion in a helper ends the helper alone; the calling test goes on to its own
    // expectations.
    ASSERT_NE(nullptr, pEdit);
    pEdit->SetFocus();
    pEdit->SetWindowText(text.c_str());
    ScopedKeyboard keys;
    // WM_KEYDOWN carries no Shift or Ctrl state, so the held keys must be down in the keyboard
    // state before the message is routed and must stay down until it has been handled.
    for (int vk : held) keys.Press(vk);
    MSG msg{pEdit->m_hWnd, WM_KEYDOWN, VK_RETURN, 1};
    // This follows the order of an MFC message loop: the windows from the edit up to the frame may
    // take the key first, and it is dispatched just when none of them did. Dispatching it
    // regardless could handle one Enter twice.
    if (!CWnd::WalkPreTranslateTree(Frame()->m_hWnd, &msg)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    for (int vk : held) keys.Release(vk);
    // Loads started by the key are finished here, so callers can compare TabURLs() straight away.
    LoadAll();
  }
  // Returns the entries newest first, joined by blanks. An entry may hold blanks itself, so "x
  // news N news g news" stands for three entries.
  std::string History() {
    std::string out;
    for (const CString& s : Frame()->GetSearchHistory()) out += (out.empty() ? "" : " ") + std::string(s);
    CComboBox& combo = Bar().GetKeywordCombo();
    std::string items;
    for (int i = 0; i < combo.GetCount(); ++i) {
      CString s;
      combo.GetLBText(i, s);
      items += (items.empty() ? "" : " ") + std::string(s);
    }
    EXPECT_EQ(out, items) << "the keyword box's list follows the history";
    return out;
  }
};

TEST_F(SearchBarTest, EnterOpensTheResultInANewTabAndShiftEnterInTheActiveOne) {
  // Shortcuts off: "a " would be one.
  ASSERT_TRUE(StartWith("SearchBarNewWindow=1\r\nSearchEngineIndex=0\r\nEnableSearchEngineShortcut=0\r\n"));
  // The count includes the group and both engines named "Twice"; equal names are not merged.
  EXPECT_EQ(5, Bar().GetEngineCombo().GetCount());
  EXPECT_EQ(0, Bar().GetEngineCombo().GetCurSel());
  Enter("a b&c~");
  // There was no tab before this search, so its result is the single address in the list.
  EXPECT_EQ("http://web.test/?q=a+b%26c%7E&x", TabURLs());
  EXPECT_EQ("a b&c~", History());
  EXPECT_EQ("a b&c~", std::string(Bar().GetKeywordText())) << "the edit keeps the text";
  // Encode 0, in the active tab with Shift.
  Bar().GetEngineCombo().SetCurSel(1);
  // CB_SETCURSEL sends no CBN_SELCHANGE, so the frame has to be told of the new selection by hand.
  // Without this call the setting would still name engine 0.
  Frame()->SelectSearchEngineFromCombo();
  EXPECT_EQ(1, Frame()->GetSettings().SearchEngineIndex);
  // 4 is the icon that the file gives News, not its place in the list.
  EXPECT_EQ(4, Bar().GetKeywordCombo().GetImage());
  // SearchBarNewWindow=1 makes plain Enter open a new tab and Shift turns that round: the existing
  // tab moves to the News address, and TabURLs() still shows one entry.
  Enter("a b&c~", {VK_SHIFT});
  EXPECT_EQ("http://news.test/?q=a%20b%26c~", TabURLs());
  // News has Lock=1. Either state is accepted: the lock still pending, or already applied.
  EXPECT_TRUE(GetActiveBrowserView()->m_bPendingNavigationLock || GetActiveBrowserView()->IsNavigationLocked())
      << "the engine's lock waits for the result";
  // An empty box does nothing.
  Enter("");
  EXPECT_EQ(1, Frame()->GetTabCount());
  EXPECT_EQ("a b&c~", History());
}

TEST_F(SearchBarTest, AShortcutPrefixNamesTheEngine) {
  ASSERT_TRUE(StartWith("SearchBarNewWindow=0\r\nSearchEngineIndex=1\r\n"));
  // News is the selected engine, so a result on Web shows that the prefix wins over the selection.
  // Shortcut=7 is the seventh letter, g; the two characters "g " are taken off and "news" alone
  // goes into the address.
  Enter("g news");
  EXPECT_EQ("http://web.test/?q=news&x", TabURLs());
  Enter("N news");
  EXPECT_EQ("http://news.test/?q=news", TabURLs()) << "the letter is compared lower-cased";
  // The answer is queued before the key is sent, because the box comes up while Enter() is still
  // running. That pending() is 0 afterwards shows that the box did appear.
  boxes.Answer(IDOK, "The shortcut key is not registered.");
  Enter("x news");
  EXPECT_EQ(0u, boxes.pending());
  EXPECT_EQ("http://news.test/?q=news", TabURLs()) << "nothing opened";
  // A search that fails for want of an engine is still recorded, so "x news" heads the list.
  EXPECT_EQ("x news N news g news", History()) << "the text as typed, prefix and all";
}

TEST_F(SearchBarTest, WithShortcutsOffThePrefixIsPartOfTheKeyword) {
  ASSERT_TRUE(StartWith("SearchBarNewWindow=0\r\nSearchEngineIndex=1\r\nEnableSearchEngineShortcut=0\r\n"));
  // The whole text goes to the selected engine, News: the capital G is kept and the blank becomes
  // %20 under Encode 0. With shortcuts on, the same text would have gone to Web.
  Enter("G news");
  EXPECT_EQ("http://news.test/?q=G%20news", TabURLs());
}

TEST_F(SearchBarTest, AGroupOpensItsMembersBehindAndNamesTheMissingOnce) {
  ASSERT_TRUE(StartWith("SearchBarNewWindow=0\r\nSearchEngineIndex=0\r\n"));
  // This tab is opened as the active one, so that the test can see the group's members open beside
  // it and leave it active.
  Frame()->OpenNewWindow(PageURL("a").c_str(), TRUE);
  LoadAll();
  Bar().GetEngineCombo().SetCurSel(2);
  Frame()->SelectSearchEngineFromCombo();
  boxes.Answer(IDOK, "Search engine [Beta] is not in the list.");
  // Engine 2 is "group:Web|Beta||Twice". Web and Twice open, Beta is reported, and the empty
  // member between the two bars is passed over without a box. SearchBarNewWindow=0 does not make
  // the members replace the active tab.
  Enter("k");
  EXPECT_EQ(0u, boxes.pending());
  EXPECT_EQ(1u, boxes.shown().size()) << boxes.Summary();
  // Twice is first a group and then an ordinary engine: the ordinary one.
  // Each opened next to the active tab, the later left of the earlier.
  EXPECT_EQ(PageURL("a") + " http://twice.test/?q=k http://web.test/?q=k&x", TabURLs());
  EXPECT_EQ(PageURL("a"), std::string(GetActiveBrowserView()->GetLocationURL()))
      << "the members' tabs are not activated";
}

TEST_F(SearchBarTest, TheHistoryKeepsItsCountAndMovesARepeatToTheFront) {
  ASSERT_TRUE(StartWith("SearchBarHistoryCount=3\r\n"));
  for (const char* text : {"a", "b", "c"}) Frame()->AddSearchHistory(text);
  EXPECT_EQ("c b a", History());
  // The repeated "b" moves from second place to the front instead of being listed twice, so the
  // count stays at three.
  Frame()->AddSearchHistory("b");
  EXPECT_EQ("b c a", History());
  // A fourth text exceeds the limit of three and pushes out the last entry: "b c a" becomes "d b
  // c".
  Frame()->AddSearchHistory("d");
  EXPECT_EQ("d b c", History());
  Frame()->GetSettings().SearchBarHistoryCount = 0;
  // With a count of 0 the new text is not recorded, and the entries already there are kept rather
  // than cleared.
  Frame()->AddSearchHistory("e");
  EXPECT_EQ("d b c", History());
}

TEST_F(SearchBarTest, CtrlEnterFindsCtrlShiftEnterHighlights) {
  ASSERT_TRUE(StartWith("SearchEngineIndex=0\r\n"));
  ClearBeeps();
  // Only blanks: no words, nothing at all.
  Enter("   ", {VK_CONTROL});
  EXPECT_EQ("", History());
  EXPECT_TRUE(Beeps().empty());
  // No tab to search in: a beep, and the words still head the history.
  Enter("w", {VK_CONTROL});
  Enter("h", {VK_CONTROL, VK_SHIFT});
  // Finding and highlighting without a tab give one beep apiece.
  EXPECT_EQ(2u, Beeps().size());
  EXPECT_EQ("h w", History());
  EXPECT_EQ(0, Frame()->GetTabCount()) << "no search ran";
  EXPECT_EQ(Bar().GetEdit()->m_hWnd, ::GetFocus()) << "the edit has the focus back";
}

// A tab on a page with a frame: the words of the search bar are found in
// the top document and highlighted in every document.
class SearchBarPageTest : public SearchBarTest {
 protected:
  // Both pages are served before the tab opens, since loading the outer page requests the inner
  // one as well.
  CQuillmarView* OpenFramed() {
    ServePage("inner", "one two");
    // In the text "one x one" the hits lie at 0-3 and 6-9, the offsets the find tests compare. The
    // iframe must stay last in the body, because Bodies() cuts the HTML off where its tag begins.
    ServePage("outer", "one x one<iframe src='http://inner.test/'></iframe>");
    Frame()->OpenNewWindow(PageURL("outer").c_str(), TRUE);
    LoadAll();
    return GetActiveBrowserView();
  }
  // The top document's selection as "start-end", "-" without one.
  static std::string Selected(CQuillmarView* pView) {
    tw::engine::Document* document = EngineOf(pView)->top().document();
    // The selection's type is checked first, because createRange() gives offsets to report just
    // for a text selection. A view without a document gives "-" as well.
    if (!document || document->selection().type() != "Text") return "-";
    const tw::engine::TextRange range = document->selection().createRange();
    return std::to_string(range.start()) + "-" + std::to_string(range.end());
  }
  // Every document's body HTML, joined by " | ".
  static std::string Bodies(CQuillmarView* pView) {
    std::string out;
    // The walk reaches the top document before the frame's, which fixes the order of the two parts
    // in the expected strings.
    WalkBrowserDocuments(pView->m_pBrowserApp, [&](IHTMLDocument2* pDocument) {
      IHTMLElement* pBody = nullptr;
      pDocument->get_body(&pBody);
      BSTR bstr = nullptr;
      if (pBody) pBody->get_innerHTML(&bstr);
      std::string html = std::string(CString(bstr));
      const size_t frame = html.find("<IFRAME");
      // The top document's HTML contains the frame element itself. Everything from that tag on is
      // dropped, so that the comparison covers the text and its spans.
      if (frame != std::string::npos) html.erase(frame);
      out += (out.empty() ? "" : " | ") + html;
      // By COM's rules the caller owns both results: the string must be freed and the body element
      // released, for each document visited.
      if (bstr) SysFreeString(bstr);
      if (pBody) pBody->Release();
    });
    return out;
  }
  // This is the markup as innerHTML returns it, with the tag name in capitals and the id before
  // the style. The expected strings are compared whole, so case, quotes and attribute order all
  // count.
  static std::string Span(const std::string& style, const std::string& text) {
    return "<SPAN id=\"Tarnwick_Search\" style=\"" + style + "\">" + text + "</SPAN>";
  }
};

TEST_F(SearchBarPageTest, CtrlEnterFindsTheNextHitAndWrapsWithABeep) {
  ASSERT_TRUE(StartWith("SearchEngineIndex=0\r\n"));
  CQuillmarView* pView = OpenFramed();
  ASSERT_NE(nullptr, pView);
  ClearBeeps();
  // Only the first word is looked for.
  Enter("one two", {VK_CONTROL});
  // The search starts at the top of "one x one", so the first hit is 0-3. The next Enter goes on
  // behind the current selection and reaches 6-9.
  EXPECT_EQ("0-3", Selected(pView));
  Enter("one two", {VK_CONTROL});
  EXPECT_EQ("6-9", Selected(pView));
  EXPECT_TRUE(Beeps().empty());
  Enter("one two", {VK_CONTROL});
  // The frame's document also contains "one", yet the third Enter returns to 0-3 in the top
  // document: finding does not step into frames, whereas highlighting does.
  EXPECT_EQ("0-3", Selected(pView)) << "past the last hit the first again";
  EXPECT_EQ(1u, Beeps().size());
  // Three searches with the same text leave a single entry.
  EXPECT_EQ("one two", History());
  EXPECT_EQ(Bar().GetEdit()->m_hWnd, ::GetFocus()) << "the edit has the focus back";
  boxes.Answer(IDOK, "Could not find keyword 'zz'.");
  Enter("zz", {VK_CONTROL});
  EXPECT_EQ(0u, boxes.pending());
  EXPECT_EQ("zz one two", History());
}

TEST_F(SearchBarPageTest, CtrlShiftEnterHighlightsInEveryFrameAndAgainReplaces) {
  // The styles are separated by a bar and handed to the words in order: "one" gets s0 and "two"
  // gets s1.
  ASSERT_TRUE(StartWith("SearchEngineIndex=0\r\nHilightStyle=\"s0|s1\"\r\n"));
  CQuillmarView* pView = OpenFramed();
  ASSERT_NE(nullptr, pView);
  Enter("one two", {VK_CONTROL, VK_SHIFT});
  EXPECT_EQ(Span("s0", "one") + " x " + Span("s0", "one") + " | " + Span("s0", "one") + " " + Span("s1", "two"),
            Bodies(pView));
  // "x" is now the first word and so takes s0. It occurs in the top document alone, but the inner
  // document loses its old spans too, which its plain "one two" shows.
  Enter("x", {VK_CONTROL, VK_SHIFT});
  EXPECT_EQ("one " + Span("s0", "x") + " one | one two", Bodies(pView)) << "the old spans are gone";
  EXPECT_EQ("x one two", History());
}

TEST_F(SearchBarPageTest, TheAddressMenusSearchPageAndHilightUseTheAddressText) {
  ASSERT_TRUE(StartWith("SearchEngineIndex=0\r\nHilightStyle=\"s0\"\r\n"));
  CQuillmarView* pView = OpenFramed();
  ASSERT_NE(nullptr, pView);
  CAddressBar& address = Frame()->GetAddressBar();
  address.GetEdit()->SetWindowText("one");
  // The command is given in capitals here and in small letters below; both forms are recognised.
  address.RunInternalCommand("SEARCHPAGE");
  EXPECT_EQ("0-3", Selected(pView));
  // The focus returns to the edit the command came from, here the address edit and not the keyword
  // edit.
  EXPECT_EQ(address.GetEdit()->m_hWnd, ::GetFocus());
  address.GetEdit()->SetWindowText("two");
  address.RunInternalCommand("hilight");
  EXPECT_EQ("one x one | one " + Span("s0", "two"), Bodies(pView));
  // Words taken from the address bar enter the same history as those typed into the search bar.
  EXPECT_EQ("two one", History());
  EXPECT_EQ("two", std::string(address.GetAddressText()));
}

TEST_F(SearchBarTest, TheEngineBoxClampsTheSelection) {
  ASSERT_TRUE(StartWith("SearchEngineIndex=7\r\n"));
  // Index 7 is past the end of five engines and becomes 4, the last one.
  EXPECT_EQ(4, Frame()->GetSettings().SearchEngineIndex);
  EXPECT_EQ(4, Bar().GetEngineCombo().GetCurSel());
  Frame()->SetSearchEngines(CSearchEngineList(3));
  // The box is refilled after the list is replaced. Index 4 no longer fits three engines and
  // becomes 2.
  Frame()->FillSearchEngineCombo();
  EXPECT_EQ(2, Frame()->GetSettings().SearchEngineIndex);
  // An engine without an address: the engine box takes the focus.
  Enter("a");
  EXPECT_EQ(0, Frame()->GetTabCount());
  EXPECT_EQ(Bar().GetEngineCombo().m_hWnd, ::GetFocus());
  Frame()->SetSearchEngines(CSearchEngineList());
  Frame()->FillSearchEngineCombo();
  // An empty list has no valid index, so the selection is -1 rather than 0.
  EXPECT_EQ(-1, Frame()->GetSettings().SearchEngineIndex);
  EXPECT_EQ(0, Bar().GetEngineCombo().GetCount());
  // An index outside the list searches nothing.
  Enter("a");
  EXPECT_EQ(0, Frame()->GetTabCount());
}

TEST_F(SearchBarTest, TheEditCommandsActOnTheSearchEdit) {
  ASSERT_TRUE(StartWith(""));
  CWnd* pEdit = Bar().GetEdit();
  pEdit->SetWindowText("words");
  pEdit->SetFocus();
  EXPECT_TRUE(Frame()->IsSearchBarFocused());
  EXPECT_FALSE(Frame()->IsAddressBarFocused());
  ClearBeeps();
  // The command is sent to the frame, not to the edit. It can reach the edit just because the edit
  // has the focus, so SetFocus() must come first.
  Frame()->SendMessage(WM_COMMAND, ID_EDIT_SELECT_ALL);
  DWORD start = 0, end = 0;
  // EM_GETSEL writes 32-bit values through both pointers, so the variables must be DWORDs. "words"
  // has five characters, hence 0 to 5 when all is selected.
  pEdit->SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(0u, start);
  EXPECT_EQ(5u, end);
  EXPECT_TRUE(Beeps().empty());
}

TEST_F(SearchBarTest, TheListIsWrittenAtExitUnlessItCouldNotBeRead) {
  ASSERT_TRUE(StartWith(""));
  Frame()->SetSearchEngines(CSearchEngineList(1));
  // The list is written during closing, so the file must not be read before Close() has returned.
  ASSERT_TRUE(runner->Close().has_value());
  EXPECT_EQ(0u, program.read("Search.ini").find("[SearchEngine]\r\nSearchEngineCount=1\r\n"));

  // A file that exists but cannot be read (here: no memory for its table)
  // is kept as it is at exit, not replaced by the empty list it gave.
  program.write("Search.ini", kEngines);
  CTestQuillmarApp again;
  AppRunner againRunner(again);
  ASSERT_TRUE(againRunner.Start());
  CMainFrame* pFrame = again.GetMainFrame();
  // The file is shown to be readable first, so the failure below comes from the allocations and
  // not from its contents.
  ASSERT_EQ(5u, pFrame->GetSearchEngines().size());
  FailNextAllocations(100);
  pFrame->LoadSearchEngines();
  // The failures are switched off directly after the load, because the expectations that follow
  // need memory of their own.
  FailNextAllocations(0);
  EXPECT_TRUE(pFrame->IsSearchEngineFileUnreadable());
  EXPECT_TRUE(pFrame->GetSearchEngines().empty());
  ASSERT_TRUE(againRunner.Close().has_value());
  EXPECT_EQ(kEngines, program.read("Search.ini"));
}

TEST_F(SearchBarTest, AFolderInPlaceOfTheFileIsAnUnreadableList) {
  // The fixture's constructor has already written the file, and a folder cannot be created while a
  // file holds its name.
  std::remove(program.linux_of("Search.ini").c_str());
  CreateDirectoryA(program.win("Search.ini").c_str(), nullptr);
  ASSERT_TRUE(StartWith("SearchEngineIndex=2\r\n"));
  EXPECT_TRUE(Frame()->IsSearchEngineFileUnreadable());
  // The stored index 2 has nothing to refer to, since an unreadable file gives an empty list.
  EXPECT_EQ(-1, Frame()->GetSettings().SearchEngineIndex);
  ASSERT_TRUE(runner->Close().has_value());
  EXPECT_TRUE(std::filesystem::is_directory(program.linux_of("Search.ini")));
}

TEST_F(SearchBarTest, RememberSearchEngineOffSelectsTheFirst) {
  ASSERT_TRUE(StartWith("RememberSearchEngine=0\r\nSearchEngineIndex=3\r\n"));
  EXPECT_EQ(0, Frame()->GetSettings().SearchEngineIndex);
  // Web's Icon is 3, which happens to equal the stored index. Engine 3 has no icon key, so the
  // image does tell the two engines apart.
  EXPECT_EQ(3, Bar().GetKeywordCombo().GetImage()) << "engine 0's icon";
}


TEST_F(SearchBarTest, TheKeywordEditTakesDroppedTextUntilTheFrameCloses) {
  ASSERT_TRUE(StartWith(""));
  HWND hEdit = Bar().GetEdit()->m_hWnd;
  // CF_TEXT data ends with a zero byte by definition, and a std::string does not put one into its
  // contents, so it is appended here.
  IDataObject* pData = MakeDataObject({{CF_TEXT, std::string("dropped words") + '\0'}});
  ASSERT_NE(nullptr, pData);
  EXPECT_NE(static_cast<DWORD>(DROPEFFECT_NONE), DragOnto(hEdit, POINT{5, 5}, pData));
  EXPECT_EQ("dropped words", std::string(Bar().GetKeywordText()));
  // Saving the state for exit ends the registration as a drop target while the window still
  // exists, so the same handle can be tried again.
  Frame()->SaveStateForExit();
  EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_NONE), DragOnto(hEdit, POINT{5, 5}, pData)) << "revoked at close";
  pData->Release();
}

TEST_F(SearchBarTest, TheEngineWidthIsClampedAndZeroHidesTheEngineBox) {
  struct Case {
    const char* setting;
    int width;
  };
  // The width is held between 0 and 1000: 5000 becomes 1000, -5 becomes 0, and 130 passes
  // unchanged.
  const Case cases[] = {{"0", 0}, {"5000", 1000}, {"-5", 0}, {"130", 130}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting);
    EXPECT_EQ(c.width, CSearchBar::EngineWidth(atoi(c.setting)));
  }
  ASSERT_TRUE(StartWith("_SearchEngineWidth=0\r\n_ShowReBarIcon=1\r\n"));
  EXPECT_FALSE(Bar().GetEngineCombo().IsWindowVisible());
  Bar().MoveWindow(0, 0, 400, 24);
  CRect rcKeyword;
  Bar().GetKeywordCombo().GetWindowRect(&rcKeyword);
  // GetWindowRect() gives screen coordinates; they are converted so that the sizes can be compared
  // with the bar's own 400 pixels.
  Bar().ScreenToClient(&rcKeyword);
  // Three 22-pixel buttons at the right, 3 pixels between.
  EXPECT_EQ(400 - 3 * 22 - 3, rcKeyword.Width());
  for (UINT nID : {ID_SEARCH_WEB, ID_SEARCH_FIND_PAGE, ID_SEARCH_HIGHLIGHT}) ASSERT_NE(nullptr, Bar().GetButton(nID));
  CRect rcWeb;
  Bar().GetButton(ID_SEARCH_WEB)->GetWindowRect(&rcWeb);
  Bar().ScreenToClient(&rcWeb);
  // The web button is the leftmost of the three, from 334 to 356.
  EXPECT_EQ(CRect(400 - 66, 0, 400 - 44, 22), rcWeb);
}

TEST_F(SearchBarTest, EnterInTheEngineListAndAChosenEngineSearch) {
  ASSERT_TRUE(StartWith("SearchBarNewWindow=0\r\nSearchEngineIndex=0\r\nOpenSearchEngineSelected=1\r\n"));
  Bar().GetKeywordCombo().SetWindowText("news");
  // Enter in the engine list: a web search with the keyword box's text.
  CURLCombo& engines = Bar().GetEngineCombo();
  engines.SetFocus();
  // The key is sent by hand because Enter() would move the focus to the keyword edit, and this
  // test is about Enter in the engine list.
  MSG msg{engines.m_hWnd, WM_KEYDOWN, VK_RETURN, 1};
  if (!CWnd::WalkPreTranslateTree(Frame()->m_hWnd, &msg)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  runner->Pump();
  LoadAll();
  EXPECT_EQ("http://web.test/?q=news&x", TabURLs());
  // With OpenSearchEngineSelected a new choice searches at once.
  engines.SetCurSel(1);
  // Setting the selection from code sends no notification, so the one a user's choice would cause
  // is sent here: control ID and code in wParam, the box's handle in lParam.
  Bar().SendMessage(WM_COMMAND, MAKEWPARAM(CSearchBar::kEngineComboID, CBN_SELCHANGE),
                    reinterpret_cast<LPARAM>(engines.m_hWnd));
  runner->Pump();
  LoadAll();
  EXPECT_EQ("http://news.test/?q=news", TabURLs());
  EXPECT_EQ(Bar().GetEdit()->m_hWnd, ::GetFocus());
}

TEST_F(SearchBarTest, FieldsOutOfRangeStillSearch) {
  program.write("Search.ini",
                "[SearchEngine]\r\nSearchEngineCount=1\r\nSearchEngine0_Name=\"Odd\"\r\n"
                "SearchEngine0_First=\"http://news.test/?q=\"\r\nSearchEngine0_Encode=99\r\n"
                "SearchEngine0_Shortcut=-3\r\nSearchEngine0_Icon=999\r\nSearchEngine0_Last=\"\"\r\n");
  ASSERT_TRUE(StartWith("SearchBarNewWindow=0\r\nSearchEngineIndex=0\r\n"));
  EXPECT_EQ(0, Bar().GetKeywordCombo().GetImage()) << "an icon beyond the images shows the first";
  // A negative shortcut is none, even for the character it would stand for.
  EXPECT_EQ(-1, Frame()->FindSearchEngineByShortcut(']'));
  // An unknown encoding is "Nothing".
  pages.Serve("http://news.test/?q=news%20x", "<html><head><title>r</title></head><body>r</body></html>");
  Enter("news x");
  // The blank becomes %20 and not +, which shows that Encode=99 is treated like 0.
  EXPECT_EQ("http://news.test/?q=news%20x", TabURLs());
}

// Enter in the address bar of a Japanese user: a keyword goes to the
// partner service with JavaScript on; local addresses open as typed.
class PartnerSearchTest : public SearchBarTest {
 protected:
  // Works as Enter() does, but in the address bar's edit, so the key takes the address bar's path.
  void EnterAddress(const std::string& text, std::initializer_list<int> held = {}) {
    CWnd* pEdit = Frame()->GetAddressBar().GetEdit();
    ASSERT_NE(nullptr, pEdit);
    pEdit->SetFocus();
    pEdit->SetWindowText(text.c_str());
    ScopedKeyboard keys;
    for (int vk : held) keys.Press(vk);
    MSG msg{pEdit->m_hWnd, WM_KEYDOWN, VK_RETURN, 1};
    if (!CWnd::WalkPreTranslateTree(Frame()->m_hWnd, &msg)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    for (int vk : held) keys.Release(vk);
    LoadAll();
  }
  static BOOL JavaScriptOf(CQuillmarView* pView) {
    BOOL b[7] = {};
    pView->GetSecurity(&b[0], &b[1], &b[2], &b[3], &b[4], &b[5], &b[6]);
    // The first of the seven flags is the JavaScript switch.
    return b[0];
  }
  // As a member, the code page is in force from before the frame starts until the test ends. It is
  // what makes the user Japanese here; without it the partner search does not apply.
  ScopedCodePage page{932};
  const std::string partner = "http://keyword.example.jp/cns.dll?type=ab&fm=590&agent=&bypass=2&partner=tarnwick&name=";
};

TEST_F(PartnerSearchTest, AKeywordGoesToTheServiceAndLocalAddressesOpenAsTyped) {
  pages.Serve(partner + "abc", "<html><head><title>p</title></head><body>p</body></html>");
  pages.Serve(partner + "def", "<html><head><title>p</title></head><body>p</body></html>");
  // JavaScript is off in the settings, so finding it on in the new tab can come just from the
  // partner search.
  ASSERT_TRUE(StartWith("JavaScriptEnabled=0\r\nActiveAddressBar=1\r\n"));
  // No tab: a new one, started with JavaScript on; the setting stays off.
  EnterAddress("abc");
  EXPECT_EQ(partner + "abc", TabURLs());
  EXPECT_TRUE(JavaScriptOf(GetActiveBrowserView()));
  EXPECT_EQ(0, Frame()->GetSettings().JavaScriptEnabled);
  // In the active tab: its JavaScript switch is turned on.
  EnterAddress(PageURL("a"));
  EXPECT_EQ(PageURL("a"), TabURLs());
  CQuillmarView* pView = GetActiveBrowserView();
  // The first flag switches the tab's JavaScript off again, so that the next keyword has something
  // to turn on.
  pView->SetSecurity(FALSE, FALSE, FALSE, FALSE, TRUE, TRUE, FALSE);
  EnterAddress("def");
  EXPECT_EQ(partner + "def", TabURLs());
  EXPECT_TRUE(JavaScriptOf(pView));
  // Schemes are recognised in either case, and a drive letter with its colon counts as a local
  // address.
  for (const char* text : {"about:blank", "ABOUT:blank", "file:x", "mailto:a", "data:text/plain,a", "C:\\temp"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(Frame()->IsKeywordForPartnerSearch(text));
  }
  EXPECT_TRUE(Frame()->IsKeywordForPartnerSearch("abc"));
  Frame()->GetSettings().EnableJWord = 0;
  EXPECT_FALSE(Frame()->IsKeywordForPartnerSearch("abc"));
}

TEST_F(SearchBarTest, NoPartnerServiceForAUserOfAnotherLanguage) {
  ASSERT_TRUE(StartWith(""));
  // The same "abc" qualifies under code page 932; the text alone does not decide.
  EXPECT_FALSE(Frame()->IsKeywordForPartnerSearch("abc"));
}

TEST_F(SearchBarTest, TypingALetterAndABlankShowsTheShortcutsEngineIcon) {
  ASSERT_TRUE(StartWith("SearchEngineIndex=0\r\n"));
  Bar().GetEdit()->SetFocus();
  auto image = [this] { return Bar().GetKeywordCombo().GetImage(); };
  auto type = [this](const char* text) {
    TypeText(text);
    // Pumping lets the edit's change be handled before the image is read.
    runner->Pump();
  };
  EXPECT_EQ(3, image());
  type("n");
  EXPECT_EQ(3, image());
  type(" ");
  // The blank is enough to switch the icon, with no keyword behind it yet. Icon 4 belongs to News,
  // whose shortcut 14 is n.
  EXPECT_EQ(4, image()) << "engine n's icon";
  PressKey(VK_BACK);
  runner->Pump();
  EXPECT_EQ(3, image()) << "the selected engine's again";
  PressKey(VK_BACK);
  // The second Backspace has emptied the edit, so the text is exactly "q ".
  type("q ");
  EXPECT_EQ(1, image()) << "no engine has q";
}

TEST_F(SearchBarTest, FindSelectedStringSearchesThePagesSelectionWithTheSelectedEngine) {
  ASSERT_TRUE(StartWith("SearchBarNewWindow=1\r\nSearchEngineIndex=0\r\nEnableSearchEngineShortcut=0\r\n"));
  pages.Serve("http://sel.test/", "<html><body>k</body></html>");
  CQuillmarView* pView = Frame()->OpenNewWindow("http://sel.test/", TRUE);
  LoadAll();
  ASSERT_NE(nullptr, pView);
  // No selection: nothing happens.
  pView->SendMessage(WM_COMMAND, ID_EDIT_FIND_SELECTED_STRING);
  LoadAll();
  EXPECT_EQ("http://sel.test/", TabURLs());
  // A text range made from the document covers its whole body, so "k" is what gets selected.
  EngineOf(pView)->top().document()->createTextRange().select();
  pView->SendMessage(WM_COMMAND, ID_EDIT_FIND_SELECTED_STRING);
  LoadAll();
  EXPECT_EQ("k", std::string(Bar().GetKeywordText()));
  // The result opens in a tab of its own, so its address is looked for within the list instead of
  // compared with all of it.
  EXPECT_NE(std::string::npos, TabURLs().find("http://web.test/?q=k&x")) << TabURLs();
}

}  // namespace
}  // namespace tw::testing
