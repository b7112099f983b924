// The main frame's window and tab commands in a running browser: closing
// the tabs already seen, tab switching and the arrangements, the bars and
// the browser keys; full screen with the bars its settings name and what
// leaving it stores; the window hiding behind its notification icon.
#include "../browser/view_fixture.h"

#include "core/Messages.h"
#include "core/Paths.h"
#include "core/StringResource.h"
#include "platform/testing/menu.h"
#include "platform/testing/msgbox.h"
#include "platform/testing/shell.h"
#include "res/resource.h"

namespace tw::testing {
namespace {

// The check mark a menu item of the command would get from pTarget's route.
bool IsCommandChecked(CCmdTarget* pTarget, UINT nID) {
  // MFC's update routing calls SetCheck on the object that is passed along, so overriding it
  // catches the mark without a menu. If no handler sets a check, bChecked stays false and the
  // command reads as unchecked.
  struct Probe : CCmdUI {
    bool bChecked = false;
    void SetCheck(int nCheck) override { bChecked = nCheck != 0; }
  } probe;
  probe.m_nID = nID;
  probe.DoUpdate(pTarget, TRUE);
  return probe.bChecked;
}

// Turns a rectangle into text such as "-4,-4 1027,772", so that a failed comparison prints all
// four edges.
std::string Corners(const CRect& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

class MainFrameWindow : public ViewTest {
 protected:
  // The recorded icons are cleared after each test of this fixture, so a test that stops with the
  // window still hidden does not leave its icon to the next one's count.
  ~MainFrameWindow() override { ClearTrayIcons(); }
  static std::string WindowRect(CWnd* pWnd) {
    CRect rect;
    pWnd->GetWindowRect(&rect);
    return Corners(rect);
  }
  // Reads the title from the document and not from the tab's label, so it does not depend on how
  // the label is drawn or shortened.
  CString Title(int nTab) { return Frame()->GetTabView(nTab)->GetDocument()->GetTitle(); }
  std::string Titles() {
    std::string out;
    for (int i = 0; i < Frame()->GetTabCount(); ++i) out += (out.empty() ? "" : " ") + std::string(Title(i));
    return out;
  }
};

// With border b by c the rectangle runs from -(b + 3), -(c + 3) to W + b + 2, H + c + 3. For
// 1024x768 and a border of 1 that is -4, -4 to 1027, 772, which is 1031 wide and 776 high. The
// horizontal overhang is one pixel smaller on the right than on the left.
TEST(FullScreenGeometry, TheBordersLieJustOffTheScreen) {
  struct Case {
    CSize screen, border;
    CRect expected;
  };
  const Case cases[] = {
      {{1024, 768}, {1, 1}, {-4, -4, 1027, 772}},
      {{800, 600}, {0, 0}, {-3, -3, 802, 603}},
      {{1280, 1024}, {2, 3}, {-5, -6, 1284, 1030}},
  };
  for (const Case& c : cases) {
    const CRect rect = CMainFrame::FullScreenRect(c.screen, c.border);
    EXPECT_EQ(Corners(c.expected), Corners(rect)) << c.screen.cx << "x" << c.screen.cy;
    // Width W + 2b + 5 and height H + 2c + 6.
    EXPECT_EQ(c.screen.cx + 2 * c.border.cx + 5, rect.Width());
    EXPECT_EQ(c.screen.cy + 2 * c.border.cy + 6, rect.Height());
  }
}

// The bars shown before and those the settings name differ on purpose, so that each direction has
// something to change. The link bar goes from hidden to shown and back, the output bar from shown
// to hidden and back. Changes made in full screen go into the FullScreen settings and must not
// leak into the normal layout.
TEST_F(MainFrameWindow, FullScreenCoversTheScreenWithTheNamedBarsAndLeavingItStoresWhatWasShown) {
  ASSERT_TRUE(Start("FullScreenToolBar=0\r\nFullScreenAddressBar=1\r\nFullScreenLinksBar=1\r\n"
                    "FullScreenStatusBar=1\r\nFullScreenTabBar=0\r\nShowTabBar=1\r\n"));
  Open("a");
  CMainFrame* pFrame = Frame();
  // The link bar hidden before, the output bar shown.
  pFrame->ShowBand(ID_VIEW_LINK_BAR, FALSE);
  // The command toggles, so the check after it also makes sure that the output bar was hidden at
  // the start.
  pFrame->SendMessage(WM_COMMAND, ID_VIEW_OUTPUT_BAR);
  ASSERT_TRUE(pFrame->GetOutputBar().IsVisible());
  // Taken before the switch as the place the window has to return to exactly.
  const std::string before = WindowRect(pFrame);
  ASSERT_TRUE(pFrame->GetStyle() & WS_CAPTION);

  pFrame->SendMessage(WM_COMMAND, ID_VIEW_FULL_SCREEN);
  EXPECT_TRUE(pFrame->IsInFullScreen());
  EXPECT_EQ(1, pFrame->GetSettings().FullScreen);
  EXPECT_FALSE(pFrame->GetStyle() & WS_CAPTION);
  EXPECT_EQ(Corners(CMainFrame::FullScreenRect(CSize(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)),
                                               CSize(GetSystemMetrics(SM_CXBORDER), GetSystemMetrics(SM_CYBORDER)))),
            WindowRect(pFrame));
  EXPECT_FALSE(pFrame->IsBandShown(ID_BAND_STANDARD_TOOLBAR));
  EXPECT_TRUE(pFrame->IsBandShown(ID_VIEW_ADDRESS_BAR));
  EXPECT_TRUE(pFrame->IsBandShown(ID_VIEW_LINK_BAR));
  EXPECT_TRUE(pFrame->IsBandShown(ID_BAND_MENU_BAR)) << "the menu bar stays";
  EXPECT_TRUE(pFrame->GetStatusBar().IsVisible());
  EXPECT_FALSE(pFrame->GetOutputBar().IsVisible());
  // The tab bar has no separate flag for this: its ordinary setting is overwritten during full
  // screen, and so it has to be put back on leaving.
  EXPECT_EQ(0, pFrame->GetSettings().ShowTabBar);
  EXPECT_TRUE(IsCommandChecked(pFrame, ID_VIEW_FULL_SCREEN));

  // What the user changes meanwhile is what the next full screen shows.
  pFrame->SendMessage(WM_COMMAND, ID_VIEW_ADDRESS_BAR);
  // Hidden directly and not by a command, so leaving has to read the bar's actual state to store
  // it.
  pFrame->ShowControlBar(&pFrame->GetStatusBar(), FALSE, FALSE);
  pFrame->SendMessage(WM_COMMAND, ID_VIEW_FULL_SCREEN);
  EXPECT_FALSE(pFrame->IsInFullScreen());
  // A reference to the live settings, so the checks further down see the current values.
  const CSettings& s = pFrame->GetSettings();
  EXPECT_EQ(0, s.FullScreen);
  EXPECT_TRUE(pFrame->GetStyle() & WS_CAPTION);
  EXPECT_EQ(before, WindowRect(pFrame));
  EXPECT_EQ(0, s.FullScreenToolBar);
  // The address bar was shown when full screen began and hidden by the user during it. The 0 is
  // remembered for the next full screen, while the bar itself comes back in the normal window.
  EXPECT_EQ(0, s.FullScreenAddressBar);
  EXPECT_EQ(1, s.FullScreenLinksBar);
  EXPECT_EQ(0, s.FullScreenStatusBar);
  EXPECT_EQ(0, s.FullScreenTabBar);
  // The bars as they were before.
  EXPECT_TRUE(pFrame->GetOutputBar().IsVisible());
  EXPECT_TRUE(pFrame->IsBandShown(ID_BAND_STANDARD_TOOLBAR));
  EXPECT_TRUE(pFrame->IsBandShown(ID_VIEW_ADDRESS_BAR));
  EXPECT_FALSE(pFrame->IsBandShown(ID_VIEW_LINK_BAR));
  EXPECT_TRUE(pFrame->GetStatusBar().IsVisible());
  EXPECT_EQ(1, s.ShowTabBar);
  EXPECT_FALSE(IsCommandChecked(pFrame, ID_VIEW_FULL_SCREEN));
  ASSERT_TRUE(runner->Close().has_value());
}

// There was no normal window before this full screen, so the caption and the status bar must come
// back without the user ever having seen them. Saving for the exit leaves full screen but keeps
// the setting at 1, whereas leaving by the command stores 0.
TEST_F(MainFrameWindow, AStartInFullScreenEndsWithTheWindowBackAndTheSettingStillOn) {
  ASSERT_TRUE(Start("FullScreen=1\r\nFullScreenStatusBar=0\r\n"));
  CMainFrame* pFrame = Frame();
  EXPECT_TRUE(pFrame->IsInFullScreen());
  EXPECT_FALSE(pFrame->GetStatusBar().IsVisible());
  pFrame->SaveStateForExit();
  EXPECT_FALSE(pFrame->IsInFullScreen());
  EXPECT_TRUE(pFrame->GetStyle() & WS_CAPTION);
  EXPECT_TRUE(pFrame->GetStatusBar().IsVisible());
  EXPECT_EQ(1, pFrame->GetSettings().FullScreen) << "the next start is in full screen";
  ASSERT_TRUE(runner->Close().has_value());
}

// The icon belongs to the hidden state of the window: it appears with the hiding and is gone once
// the click has brought the window back. The explicit command works although the setting for the
// tray is 0.
TEST_F(MainFrameWindow, MinimizeToTheTrayShowsTheIconWhateverUseTaskTraySaysAndAClickBringsTheWindowBack) {
  ASSERT_TRUE(Start("UseTaskTray=0\r\n"));
  CMainFrame* pFrame = Frame();
  pFrame->SendMessage(WM_COMMAND, ID_VIEW_MINIMIZE_SYSTEM_TRAY);
  runner->Pump();
  EXPECT_FALSE(pFrame->IsWindowVisible());
  const std::vector<TrayIcon> icons = ShownTrayIcons();
  ASSERT_EQ(1u, icons.size());
  EXPECT_EQ(pFrame->m_hWnd, icons[0].hwnd);
  EXPECT_EQ(1u, icons[0].id);
  EXPECT_EQ(0x475u, icons[0].callback_message);
  EXPECT_EQ("Tarnwick", icons[0].tip);
  EXPECT_NE(nullptr, icons[0].icon);

  // wParam carries the icon's id and lParam the mouse message. Id 2 does not belong to the frame,
  // whose icon has id 1, so the button message must have no effect.
  EXPECT_EQ(0, pFrame->SendMessage(WM_TRAY_NOTIFY, 2, WM_LBUTTONUP)) << "another icon's message";
  EXPECT_EQ(0, pFrame->SendMessage(WM_TRAY_NOTIFY, 1, WM_MOUSEMOVE));
  // Pumped before looking, so that a restore that was merely posted would show up too.
  runner->Pump();
  EXPECT_FALSE(pFrame->IsWindowVisible());

  ASSERT_TRUE(ClickTrayIcon(pFrame->m_hWnd, 1, WM_LBUTTONUP));
  runner->Pump();
  EXPECT_TRUE(pFrame->IsWindowVisible());
  EXPECT_FALSE(pFrame->IsIconic());
  EXPECT_EQ("", DescribeTrayIcons());
  ASSERT_TRUE(runner->Close().has_value());
}

// The menu is run twice, once for each of its two entries. The window has to be hidden again in
// between, since Restore has just shown it.
TEST_F(MainFrameWindow, TheIconsMenuRestoresWithoutRunningACommandAndItsExitEndsTheProgram) {
  ASSERT_TRUE(Start());
  CMainFrame* pFrame = Frame();
  pFrame->SendMessage(WM_COMMAND, ID_VIEW_MINIMIZE_SYSTEM_TRAY);
  runner->Pump();
  {
    // Lives in its own block, so this recorder is gone before the next one is set up for the
    // second menu.
    PopupMenus popups;
    popups.ChoosePath("Restore");
    // A handled icon message returns 1, in contrast to the 0 for the ignored ones in the test
    // above.
    EXPECT_EQ(1, pFrame->SendMessage(WM_TRAY_NOTIFY, 1, WM_RBUTTONUP));
    runner->Pump();
    ASSERT_EQ(1u, popups.shown().size());
    EXPECT_EQ("&Restore|-|E&xit", popups.shown()[0].items);
  }
  EXPECT_TRUE(pFrame->IsWindowVisible());
  // Restore shares its id with Online Help, which would open a tab.
  EXPECT_EQ(0, pFrame->GetTabCount());
  pFrame->SendMessage(WM_COMMAND, ID_VIEW_MINIMIZE_SYSTEM_TRAY);
  runner->Pump();
  PopupMenus popups;
  popups.ChoosePath("Exit");
  pFrame->SendMessage(WM_TRAY_NOTIFY, 1, WM_RBUTTONUP);
  runner->Pump();
  ASSERT_TRUE(runner->quit_pending());
  // The Exit entry has already ended the program, so the runner just finishes here, where the
  // other tests close the window themselves.
  runner->Finish();
}

// The menu runs its own modal loop inside SendMessage. What has to happen while it is open is
// therefore handed over beforehand as a callback, and the checks follow once the menu is gone.
TEST_F(MainFrameWindow, ThePageMenuOpensAtTheCursorUnlessAMenuIsOpenAlready) {
  ASSERT_TRUE(Start());
  Open("a");
  SetCursorPos(50, 60);
  // The count is taken before the menu and compared after it, so beeps from the start of the
  // program do not matter.
  const std::size_t beeps = Beeps().size();
  PopupMenus popups;
  popups.Input([&](HMENU) {
    // A second request while the menu is open shows nothing more.
    Frame()->SendMessage(WM_SHOW_PAGE_MENU);
    // Closes the menu. Without a key in the queue the modal loop would go on and the outer
    // SendMessage would not return.
    QueueKey(VK_ESCAPE);
  });
  EXPECT_EQ(0, Frame()->SendMessage(WM_SHOW_PAGE_MENU));
  ASSERT_EQ(1u, popups.shown().size());
  // A position of 0 means that the menu begins with these items; what follows them is left open.
  // Both are gray because the tab has just one page in its history.
  EXPECT_EQ(0u, popups.shown()[0].items.find("(gray)&Back|(gray)&Forward|")) << popups.shown()[0].items;
  EXPECT_EQ(50, popups.shown()[0].at.x);
  EXPECT_EQ(60, popups.shown()[0].at.y);
  EXPECT_EQ(beeps, Beeps().size()) << "the page menu is registered";
  ASSERT_TRUE(runner->Close().has_value());
}

// The focus is put by hand where it does not belong, and the pump then gives the frame its idle
// time to correct it. The message counts tell a focus that was left alone from one that was moved
// away and came back.
TEST_F(MainFrameWindow, IdleTimeBringsAStrayFocusIntoTheActivePageAndLeavesTheBarsTheirs) {
  ASSERT_TRUE(Start("_ForceFocus=1\r\n"));
  CQuillmarView* a = Open("a");
  CQuillmarView* b = Open("b");
  ASSERT_EQ(b, Frame()->GetActiveTabView());
  ASSERT_EQ(Frame()->m_hWnd, GetForegroundWindow());
  // How often the frame was told to put the focus into the page.
  auto focusViews = [](MessageLog& log) {
    int n = 0;
    for (const LoggedMessage& m : log.messages())
      if (m.message == WM_COMMAND && LOWORD(m.wParam) == ID_FOCUS_VIEW) ++n;
    return n;
  };
  {
    // The tab's own window holds it: into the page.
    MessageLog log;
    log.Watch(Frame()->m_hWnd, "frame");
    ::SetFocus(b->m_hWnd);
    // Idle time may come more than once in a pump, which is why at least one focus command is
    // asked for and not exactly one.
    runner->Pump();
    EXPECT_LE(1, focusViews(log));
  }
  // Another tab's page: the active tab takes it.
  ::SetFocus(a->m_hWnd);
  runner->Pump();
  const HWND hFocus = GetFocus();
  // The page's own window is a child of the view, so either of the two may end up with the focus.
  EXPECT_TRUE(hFocus == b->m_hWnd || ::IsChild(b->m_hWnd, hFocus)) << hFocus;
  {
    // The address bar keeps it.
    MessageLog log;
    log.Watch(Frame()->m_hWnd, "frame");
    CWnd* pEdit = Frame()->GetAddressBar().GetEdit();
    ASSERT_NE(nullptr, pEdit);
    const HWND hEdit = pEdit->m_hWnd;
    ::SetFocus(hEdit);
    runner->Pump();
    EXPECT_EQ(hEdit, GetFocus());
    EXPECT_EQ(0, focusViews(log));
  }
  {
    // So does the output bar's list.
    Frame()->SendMessage(WM_COMMAND, ID_VIEW_OUTPUT_BAR);
    // Set up after the output bar's command, so that whatever showing the bar sends to the frame
    // is not counted.
    MessageLog log;
    log.Watch(Frame()->m_hWnd, "frame");
    const HWND hList = Frame()->GetOutputBar().GetListBox().m_hWnd;
    ::SetFocus(hList);
    runner->Pump();
    EXPECT_EQ(hList, GetFocus());
    EXPECT_EQ(0, focusViews(log));
  }
  // Switched off, nothing moves.
  Frame()->GetSettings()._ForceFocus = 0;
  ::SetFocus(a->m_hWnd);
  runner->Pump();
  // Tab a is not the active one, so with the setting on this focus would have moved to b, as it
  // did above.
  EXPECT_EQ(a->m_hWnd, GetFocus());
  ASSERT_TRUE(runner->Close().has_value());
}

// Each command is sent twice, so every setting ends where it began. The start values mix 1 and 0,
// which tests both directions of the flip, and the check mark has to follow the setting at each
// step.
TEST_F(MainFrameWindow, TheSwitchesOfTheViewMenuFlipTheirSettingsAndMarks) {
  ASSERT_TRUE(Start("ShowTabBar=1\r\nShowURLOnly=0\r\nIgnoreTitleChange=1\r\nCheckClipboard=0\r\n"));
  CSettings& s = Frame()->GetSettings();
  struct Case {
    UINT id;
    // Points into the frame's live settings, so a value can be read again after each command.
    int* setting;
  };
  const Case cases[] = {{ID_VIEW_TAB_BAR, &s.ShowTabBar},
                        {ID_VIEW_ONLY_URL_ON_STATUS_BAR, &s.ShowURLOnly},
                        {ID_VIEW_DISABLE_TITLE_CHANGE, &s.IgnoreTitleChange},
                        {ID_TOOLS_MONITOR_CLIPBOARD, &s.CheckClipboard}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const int before = *c.setting;
    EXPECT_EQ(before != 0, IsCommandChecked(Frame(), c.id));
    Frame()->SendMessage(WM_COMMAND, c.id);
    // The negation yields 0 or 1, so the setting has to hold exactly that and not just some other
    // nonzero value.
    EXPECT_EQ(!before, *c.setting);
    EXPECT_EQ(before == 0, IsCommandChecked(Frame(), c.id));
    Frame()->SendMessage(WM_COMMAND, c.id);
    EXPECT_EQ(before, *c.setting);
  }
  ASSERT_TRUE(runner->Close().has_value());
}

TEST_F(MainFrameWindow, HidingTheAddressBarSendsTheFocusBackToThePageAndShowingItTakesIt) {
  ASSERT_TRUE(Start());
  Open("a");
  CMainFrame* pFrame = Frame();
  ASSERT_TRUE(IsCommandChecked(pFrame, ID_VIEW_ADDRESS_BAR));
  pFrame->SendMessage(WM_COMMAND, ID_VIEW_ADDRESS_BAR);
  EXPECT_FALSE(pFrame->IsBandShown(ID_VIEW_ADDRESS_BAR));
  EXPECT_FALSE(IsCommandChecked(pFrame, ID_VIEW_ADDRESS_BAR));
  MSG msg;
  // The focus command is posted, not sent, so it waits in the queue here. It is taken off and not
  // left there, because running it later would pull the focus out of the address bar again.
  ASSERT_TRUE(PeekMessageA(&msg, pFrame->m_hWnd, WM_COMMAND, WM_COMMAND, PM_REMOVE));
  EXPECT_EQ(static_cast<WPARAM>(ID_FOCUS_VIEW), msg.wParam);
  pFrame->SendMessage(WM_COMMAND, ID_VIEW_ADDRESS_BAR);
  EXPECT_TRUE(pFrame->IsBandShown(ID_VIEW_ADDRESS_BAR));
  // Showing the bar moves the focus at once, without any pumping.
  EXPECT_EQ(pFrame->GetAddressBar().GetEdit()->m_hWnd, GetFocus());
  // The link bar the same way, without the focus.
  pFrame->SendMessage(WM_COMMAND, ID_VIEW_LINK_BAR);
  EXPECT_FALSE(pFrame->IsBandShown(ID_VIEW_LINK_BAR));
  EXPECT_FALSE(IsCommandChecked(pFrame, ID_VIEW_LINK_BAR));
  pFrame->SendMessage(WM_COMMAND, ID_VIEW_LINK_BAR);
  EXPECT_TRUE(IsCommandChecked(pFrame, ID_VIEW_LINK_BAR));
  ASSERT_TRUE(runner->Close().has_value());
}

// Hiding and showing follow the same pattern as for the address bar. The focus commands are then
// run with the bar already visible, where they are the only cause of a move.
TEST_F(MainFrameWindow, TheSearchBarHidesAndShowsWithTheFocusAndItsFocusCommandsReachTheEditAndTheEngines) {
  ASSERT_TRUE(Start());
  Open("a");
  CMainFrame* pFrame = Frame();
  CSearchBar& bar = pFrame->GetSearchBar();
  ASSERT_TRUE(IsCommandChecked(pFrame, ID_VIEW_SEARCH_BAR));
  pFrame->SendMessage(WM_COMMAND, ID_VIEW_SEARCH_BAR);
  EXPECT_FALSE(pFrame->IsBandShown(ID_VIEW_SEARCH_BAR));
  EXPECT_FALSE(IsCommandChecked(pFrame, ID_VIEW_SEARCH_BAR));
  MSG msg;
  ASSERT_TRUE(PeekMessageA(&msg, pFrame->m_hWnd, WM_COMMAND, WM_COMMAND, PM_REMOVE));
  EXPECT_EQ(static_cast<WPARAM>(ID_FOCUS_VIEW), msg.wParam);
  pFrame->SendMessage(WM_COMMAND, ID_VIEW_SEARCH_BAR);
  EXPECT_TRUE(pFrame->IsBandShown(ID_VIEW_SEARCH_BAR));
  EXPECT_TRUE(IsCommandChecked(pFrame, ID_VIEW_SEARCH_BAR));
  EXPECT_EQ(bar.GetEdit()->m_hWnd, GetFocus());

  pFrame->SendMessage(WM_COMMAND, ID_FOCUS_SEARCH_ENGINE);
  // The focus may sit in the combo box itself or in a child window inside it, so both are
  // accepted.
  EXPECT_TRUE(GetFocus() == bar.GetEngineCombo().m_hWnd || ::IsChild(bar.GetEngineCombo().m_hWnd, GetFocus()));
  // Moves the focus out of the search bar first, so that the next command has to bring it back.
  pFrame->SendMessage(WM_COMMAND, ID_FOCUS_ADDRESS_BAR);
  pFrame->SendMessage(WM_COMMAND, ID_FOCUS_SEARCH_BAR);
  EXPECT_EQ(bar.GetEdit()->m_hWnd, GetFocus());
  ASSERT_TRUE(runner->Close().has_value());
}

// The focus starts in the address bar, a place neither command has a reason to pick, so finding it
// there afterwards shows that it was not touched. The history grows by one entry for each command,
// with the newest in front.
TEST_F(MainFrameWindow, FindAndHighlightOfTheSearchBarTakeItsTextWithoutMovingTheFocus) {
  ASSERT_TRUE(Start());
  Open("a", "<p>alpha and gamma</p>");
  CMainFrame* pFrame = Frame();
  CSearchBar& bar = pFrame->GetSearchBar();
  pFrame->SendMessage(WM_COMMAND, ID_FOCUS_ADDRESS_BAR);
  const HWND hFocus = GetFocus();
  // The text is set without a key press, so the commands have to read it from the edit when they
  // run.
  bar.GetEdit()->SetWindowText("alpha beta");
  pFrame->SendMessage(WM_COMMAND, ID_EDIT_FIND_SEARCHBAR_STRING);
  ASSERT_EQ(1u, pFrame->GetSearchHistory().size());
  EXPECT_STREQ("alpha beta", pFrame->GetSearchHistory().front());
  EXPECT_EQ(hFocus, GetFocus());
  bar.GetEdit()->SetWindowText("gamma");
  pFrame->SendMessage(WM_COMMAND, ID_EDIT_HIGHLIGHT_SEARCHBAR_STRING);
  ASSERT_EQ(2u, pFrame->GetSearchHistory().size());
  EXPECT_STREQ("gamma", pFrame->GetSearchHistory().front());
  EXPECT_EQ(hFocus, GetFocus());
  // Both act in the page: no search opens a tab.
  EXPECT_EQ(1, pFrame->GetTabCount());
  ASSERT_TRUE(runner->Close().has_value());
}

// Stands for the dialogs above the frame: answers Open with a text and
// records what was asked.
struct RecordingCommandHost : CWindowCommandHost {
  CString strAnswer;
  BOOL bAnswer = TRUE;
  // One entry for each call in the order they came. "open()" with nothing inside means that the
  // dialog was given an empty text and a parent window.
  std::string calls;
  BOOL RunOpenLocationDialog(CWnd* pParent, CString& strText) override {
    calls += std::string("open(") + (strText.IsEmpty() ? "" : "text") + (pParent ? "" : ",orphan") + ") ";
    // The text is filled in even when the answer is FALSE, so a caller that ignored the result
    // would open the address after a Cancel.
    strText = strAnswer;
    return bAnswer;
  }
  void RunBugReportDialog(CWnd*) override { calls += "bug "; }
  void RunKeyboardMapDialog(CFrameWnd*) override { calls += "keys "; }
};

// The frame reaches these dialogs through an interface, so the test can answer in their place. It
// first runs the three commands without a host, then with one that accepts, then with one that
// cancels.
TEST_F(MainFrameWindow, OpenBugReportAndKeyboardMapGoThroughTheCommandHost) {
  ASSERT_TRUE(Start("ActiveNewWindow=0\r\n"));
  CMainFrame* pFrame = Frame();
  // Without a host they do nothing (the application hands the frame its own
  // at start).
  pFrame->SetWindowCommandHost(nullptr);
  for (UINT nID : {ID_FILE_OPEN_LOCATION, ID_HELP_BUG_REPORT, ID_HELP_KEYBOARD_SHORTCUTS})
    pFrame->SendMessage(WM_COMMAND, nID);
  EXPECT_EQ(0, pFrame->GetTabCount());

  RecordingCommandHost host;
  pFrame->SetWindowCommandHost(&host);
  CQuillmarView* a = Open("a");
  ServePage("b");
  host.strAnswer = PageURL("b").c_str();
  pFrame->SendMessage(WM_COMMAND, ID_FILE_OPEN_LOCATION);
  LoadTabs();
  EXPECT_EQ(PageURL("a") + " " + PageURL("b"), TabURLs());
  EXPECT_EQ(a, pFrame->GetActiveTabView()) << "ActiveNewWindow=0 opens it behind";
  // The answer text still names page b, so the FALSE alone must keep a third tab from opening.
  host.bAnswer = FALSE;
  pFrame->SendMessage(WM_COMMAND, ID_FILE_OPEN_LOCATION);
  LoadTabs();
  EXPECT_EQ(2, pFrame->GetTabCount()) << "Cancel opens nothing";

  pFrame->SendMessage(WM_COMMAND, ID_HELP_BUG_REPORT);
  pFrame->SendMessage(WM_COMMAND, ID_HELP_KEYBOARD_SHORTCUTS);
  EXPECT_EQ("open() open() bug keys ", host.calls);
  // The host is a local object and the frame holds a pointer to it, so the pointer is cleared
  // before the frame closes and the object goes out of scope.
  pFrame->SetWindowCommandHost(nullptr);
  ASSERT_TRUE(runner->Close().has_value());
}

TEST_F(MainFrameWindow, TheHomeAndHelpPagesOpenInNewTabs) {
  ASSERT_TRUE(Start("UserHomepage=1\r\nHomepage=http://home.test/\r\nActiveNewWindow=1\r\n"));
  ServePage("home");
  // The addresses come from the same string resources the expectation below uses, so a changed
  // address needs no change here.
  pages.Serve(std::string(LoadStringResource(IDS_ONLINE_HELP_URL)), "<title>Help</title>");
  pages.Serve(std::string(LoadStringResource(IDS_FAQ_URL)), "<title>FAQ</title>");
  Frame()->SendMessage(WM_COMMAND, ID_VIEW_HOME_PAGE);
  LoadTabs();
  Frame()->SendMessage(WM_COMMAND, ID_HELP_ONLINE_HELP);
  LoadTabs();
  Frame()->SendMessage(WM_COMMAND, ID_HELP_FAQ);
  LoadTabs();
  EXPECT_EQ("http://home.test/ " + std::string(LoadStringResource(IDS_ONLINE_HELP_URL)) + " " +
                std::string(LoadStringResource(IDS_FAQ_URL)),
            TabURLs());
  ASSERT_TRUE(runner->Close().has_value());
}

// Each tab covers one case. State 3 is what the command closes: a has it and goes, and b with
// state 2 stays. Tabs c and d have state 3 too, but c is locked and d is active.
TEST_F(MainFrameWindow, CloseAlreadyBrowsedClosesTheSeenTabsButTheActiveAndTheLockedOnes) {
  ASSERT_TRUE(Start("AlertCloseRead=1\r\nDoNotCloseNavigateLocked=1\r\n"));
  CQuillmarView* a = Open("a");
  CQuillmarView* b = Open("b");
  CQuillmarView* c = Open("c");
  CQuillmarView* d = Open("d");
  ASSERT_EQ(d, Frame()->GetActiveTabView());
  Frame()->SetTabState(a, 3);
  Frame()->SetTabState(b, 2);
  Frame()->SetTabState(c, 3);
  Frame()->SetTabState(d, 3);
  c->SetNavigationLock(TRUE);
  ASSERT_TRUE(IsCommandEnabled(Frame(), ID_WINDOW_CLOSE_ALREADY_BROWSED));
  // Answering No first shows that the question is asked before anything is closed: all four tabs
  // are still there.
  boxes.Answer(IDNO, "close already browsed windows");
  Frame()->SendMessage(WM_COMMAND, ID_WINDOW_CLOSE_ALREADY_BROWSED);
  runner->Pump();
  EXPECT_EQ("a b c d", Titles());
  boxes.Answer(IDYES, "close already browsed windows");
  Frame()->SendMessage(WM_COMMAND, ID_WINDOW_CLOSE_ALREADY_BROWSED);
  runner->Pump();
  EXPECT_EQ("b c d", Titles());
  c->SetNavigationLock(FALSE);
  ASSERT_TRUE(runner->Close().has_value());
}

// The star in the labels marks the active tab. From the last tab, Next goes to the first, and
// Previous from there returns to the last, so both ends are wrapped.
TEST_F(MainFrameWindow, NextAndPreviousWindowWrapAndNeedTwoTabs) {
  ASSERT_TRUE(Start());
  Open("a");
  EXPECT_FALSE(IsCommandEnabled(Frame(), ID_WINDOW_NEXT_WINDOW));
  EXPECT_FALSE(IsCommandEnabled(Frame(), ID_WINDOW_PREVIOUS_WINDOW));
  Open("b");
  Open("c");
  ASSERT_EQ("a b c*", Labels());
  Frame()->SendMessage(WM_COMMAND, ID_WINDOW_NEXT_WINDOW);
  runner->Pump();
  EXPECT_EQ("a* b c", Labels());
  Frame()->SendMessage(WM_COMMAND, ID_WINDOW_PREVIOUS_WINDOW);
  runner->Pump();
  EXPECT_EQ("a b c*", Labels());
  ASSERT_TRUE(runner->Close().has_value());
}

// In tab mode the arrangement commands are disabled. Switching the mode also changes the style of
// the MDI client window, which clips its children only outside tab mode; both are checked in each
// direction.
TEST_F(MainFrameWindow, TheArrangementsWaitForTabModeToBeLeft) {
  ASSERT_TRUE(Start("TabMode=1\r\n"));
  Open("a");
  const UINT arrangements[] = {ID_WINDOW_CASCADE, ID_WINDOW_ARRANGE, ID_WINDOW_TILE_HORZ, ID_WINDOW_TILE_VERT};
  for (UINT id : arrangements) EXPECT_FALSE(IsCommandEnabled(Frame(), id)) << id;
  // FromHandle may return a temporary object that MFC deletes in idle time, so the pointer must
  // not be kept across a pump.
  CWnd* pClient = CWnd::FromHandle(Frame()->m_hWndMDIClient);
  EXPECT_FALSE(pClient->GetStyle() & WS_CLIPCHILDREN);
  Frame()->SendMessage(WM_COMMAND, ID_VIEW_TAB_MODE);
  EXPECT_EQ(0, Frame()->GetSettings().TabMode);
  EXPECT_TRUE(pClient->GetStyle() & WS_CLIPCHILDREN);
  for (UINT id : arrangements) EXPECT_TRUE(IsCommandEnabled(Frame(), id)) << id;
  Frame()->SendMessage(WM_COMMAND, ID_VIEW_TAB_MODE);
  EXPECT_EQ(1, Frame()->GetSettings().TabMode);
  EXPECT_FALSE(pClient->GetStyle() & WS_CLIPCHILDREN);
  ASSERT_TRUE(runner->Close().has_value());
}

TEST_F(MainFrameWindow, TheBrowserKeysReachTheActiveTabAsBackAndForward) {
  ASSERT_TRUE(Start());
  auto appCommand = [&](int nCommand) {
    // The command number travels in the high word of lParam.
    return Frame()->SendMessage(WM_APPCOMMAND, 0, MAKELPARAM(0, nCommand));
  };
  // The command posted to the view's window, taken off its queue; 0: none.
  auto posted = [](CQuillmarView* pView) -> WPARAM {
    MSG msg;
    // Removing the message keeps the navigation from running and leaves the queue empty for the
    // next check.
    return PeekMessageA(&msg, pView->m_hWnd, WM_COMMAND, WM_COMMAND, PM_REMOVE) ? msg.wParam : 0;
  };
  EXPECT_EQ(FALSE, appCommand(APPCOMMAND_BROWSER_BACKWARD)) << "no tab";
  Open("a");
  CQuillmarView* pView = Open("b");
  ASSERT_EQ(pView, Frame()->GetActiveTabView());
  EXPECT_EQ(TRUE, appCommand(APPCOMMAND_BROWSER_BACKWARD));
  EXPECT_EQ(static_cast<WPARAM>(ID_VIEW_BACK), posted(pView));
  EXPECT_EQ(TRUE, appCommand(APPCOMMAND_BROWSER_FORWARD));
  EXPECT_EQ(static_cast<WPARAM>(ID_VIEW_FORWARD), posted(pView));
  EXPECT_EQ(FALSE, appCommand(7)) << "another command";
  // Nothing may be left for the view when the frame reports the command as not handled.
  EXPECT_EQ(0u, posted(pView));
  ASSERT_TRUE(runner->Close().has_value());
}

// The three states build on one another: no help file, then the page, then the compiled file
// beside it. The compiled file is preferred, so the page is opened in a tab only while the other
// is absent.
TEST_F(MainFrameWindow, LocalHelpOpensTheHelpFileTheProgramFolderHolds) {
  ASSERT_TRUE(Start("ActiveNewWindow=1\r\n"));
  // Neither file: where to put them.
  boxes.Answer(IDOK, "help.chm or help.html");
  Frame()->SendMessage(WM_COMMAND, ID_HELP_LOCAL_HELP);
  EXPECT_EQ(1u, boxes.shown().size());
  EXPECT_EQ(0, Frame()->GetTabCount());
  // The page in a new tab.
  program.write("help.html", "<title>Help</title>");
  Frame()->SendMessage(WM_COMMAND, ID_HELP_LOCAL_HELP);
  LoadTabs();
  ASSERT_EQ(1, Frame()->GetTabCount());
  EXPECT_NE(std::string::npos, std::string(Frame()->GetTabView(0)->GetLocationURL()).find("help.html"));
  // The compiled help first, opened by the shell.
  program.write("help.chm", "");
  // Records what is handed to the shell, so no help viewer has to start.
  Launches launches;
  Frame()->SendMessage(WM_COMMAND, ID_HELP_LOCAL_HELP);
  ASSERT_EQ(1u, launches.all().size());
  EXPECT_EQ("open", launches.all()[0].verb);
  EXPECT_EQ(std::string(GetAppPath() + "help.chm"), launches.all()[0].file);
  EXPECT_EQ(SW_SHOWNORMAL, launches.all()[0].show);
  // Still the one tab from the step before: the page is not opened in addition to the compiled
  // help.
  EXPECT_EQ(1, Frame()->GetTabCount());
  ASSERT_TRUE(runner->Close().has_value());
}

TEST_F(MainFrameWindow, WorkOfflineFlipsTheConnectionStateAndItsCheckMark) {
  ASSERT_TRUE(Start());
  ASSERT_FALSE(Frame()->IsOffline(TRUE));
  Frame()->SendMessage(WM_COMMAND, ID_FILE_WORK_OFFLINE);
  EXPECT_TRUE(Frame()->IsOffline(TRUE));
  // Both forms of the query have to agree straight after the command.
  EXPECT_TRUE(Frame()->IsOffline(FALSE));
  EXPECT_TRUE(IsCommandChecked(Frame(), ID_FILE_WORK_OFFLINE));
  Frame()->SendMessage(WM_COMMAND, ID_FILE_WORK_OFFLINE);
  EXPECT_FALSE(Frame()->IsOffline(TRUE));
  EXPECT_FALSE(IsCommandChecked(Frame(), ID_FILE_WORK_OFFLINE));
  ASSERT_TRUE(runner->Close().has_value());
}

// The setting starts at 1, is saved as 0 for the restored child and as 1 again after maximising.
// Each result differs from the value before it, so neither can be a leftover. Saving can be
// repeated while the frame goes on running.
TEST_F(MainFrameWindow, TheExitRemembersWhetherTheActiveTabWasMaximised) {
  ASSERT_TRUE(Start("TabMode=0\r\nMaxChild=1\r\n"));
  Open("a");
  CMDIChildWnd* pChild = Frame()->MDIGetActive();
  ASSERT_NE(nullptr, pChild);
  Frame()->MDIRestore(pChild);
  ASSERT_FALSE(pChild->GetStyle() & WS_MAXIMIZE);
  Frame()->SaveStateForExit();
  EXPECT_EQ(0, Frame()->GetSettings().MaxChild);
  Frame()->MDIMaximize(pChild);
  Frame()->SaveStateForExit();
  EXPECT_EQ(1, Frame()->GetSettings().MaxChild);
  ASSERT_TRUE(runner->Close().has_value());
}

}  // namespace
}  // namespace tw::testing
