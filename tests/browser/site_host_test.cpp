// The engine's host in a tab: the context menu decision, the host
// information, script errors and page messages.
#include "tabs_fixture.h"

#include "browser/OleControlSite.h"
#include "core/Messages.h"
#include "platform/testing/menu.h"

namespace tw::testing {
namespace {

// Raises engine events in one loaded tab and checks where the control site sends them: to the
// frame, the engine, the output or nowhere. SetUp opens the view and loads its page; a test then
// sets flags and settings, calls a helper on the view's engine browser and reads logged messages,
// recorded decisions, output lines or timer ticks. Host flags, the output sink and the list of
// script error lines are static in ROleControlSite, so they outlast a view and have to be reset.
class SiteHostTest : public TabsTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Start());
    ServePage("a");
    view = Frame()->OpenNewWindow(PageURL("a").c_str(), TRUE);
    ASSERT_NE(nullptr, view);
    LoadAll();
    // Emptied last, so that lines kept from an earlier test or from loading this page do not count
    // in a test's size check.
    ROleControlSite::s_scriptErrorLines.RemoveAll();
  }
  void TearDown() override { ROleControlSite::SetHostFlags(0); }

  ROleControlSite* Site() const { return static_cast<ROleControlSite*>(view->m_wndBrowser.m_pCtrlSite); }
  // Returns null when the site does not answer the interface. A pointer that does come back
  // carries a reference, which the caller has to release.
  IDocHostUIHandler* Handler() const {
    IDocHostUIHandler* p = nullptr;
    Site()->ExternalQueryInterface(IID_IDocHostUIHandler, reinterpret_cast<void**>(&p));
    return p;
  }

  CQuillmarView* view = nullptr;
};

TEST_F(SiteHostTest, ContextMenuChoosesBetweenThePageMenuAndTheEngines) {
  struct Case {
    const char* name;
    int kind;
    bool page_menu;  // ShowPageMenu (host flag 0x2)
    bool in_link;
    bool in_text_area;
    bool ctrl;
    bool left_button;
    bool expect_own;
  };
  // Ctrl turns the choice round: a selection goes to the page menu with the flag off and to the
  // engine with it on. A link with the flag on stays with the engine until in_link is set; a
  // control looks at in_text_area instead. A table goes to the engine even with the flag and both
  // settings on.
  static constexpr Case kCases[] = {
      {"page, flag on", CONTEXT_MENU_DEFAULT, true, false, false, false, false, true},
      {"page, flag off", CONTEXT_MENU_DEFAULT, false, false, false, false, false, false},
      {"selection, flag off, ctrl", CONTEXT_MENU_TEXTSELECT, false, false, false, true, false, true},
      {"selection, flag on, ctrl", CONTEXT_MENU_TEXTSELECT, true, false, false, true, false, false},
      {"selection, flag on, left button", CONTEXT_MENU_TEXTSELECT, true, false, false, false, true, false},
      {"link, not extended", CONTEXT_MENU_ANCHOR, true, false, false, false, false, false},
      {"link, not extended, ctrl", CONTEXT_MENU_ANCHOR, false, false, false, true, false, true},
      {"link, extended", CONTEXT_MENU_ANCHOR, true, true, false, false, false, true},
      {"image, extended, flag off", CONTEXT_MENU_IMAGE, false, true, false, false, false, false},
      {"control, text area extended", CONTEXT_MENU_CONTROL, true, false, true, false, false, true},
      {"control, not extended", CONTEXT_MENU_CONTROL, true, true, false, false, false, false},
      {"table, never", CONTEXT_MENU_TABLE, true, true, true, false, false, false},
  };
  tw::engine::Browser* browser = EngineOf(view);
  ASSERT_NE(nullptr, browser);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ROleControlSite::SetHostFlags(c.page_menu ? DOCHOSTUIFLAG_DISABLE_HELP_MENU : 0);
    g_pSettings->EnableExtendedMenuInLink = c.in_link;
    g_pSettings->EnableExtendedMenuInTextArea = c.in_text_area;
    // The engine's list grows from row to row, so the check takes the difference: after two engine
    // menus the next one gives 3 - 2 = 1.
    const size_t decisions = browser->top().decisions().size();
    MessageLog log;
    log.Watch(Frame()->m_hWnd, "frame");
    // The frame shows the page menu it is asked for; the user closes it.
    PopupMenus popups;
    if (c.expect_own) popups.Dismiss();
    // The keys are held across the request because the choice depends on them, and released before
    // the next row so that they do not alter it.
    if (c.ctrl) KeyDown(VK_CONTROL);
    if (c.left_button) KeyDown(VK_LBUTTON);
    PageContextMenu(*browser, c.kind, POINT{10, 20});
    if (c.left_button) KeyUp(VK_LBUTTON);
    if (c.ctrl) KeyUp(VK_CONTROL);
    int own = 0;
    for (const LoggedMessage& m : log.messages())
      if (m.message == WM_SHOW_PAGE_MENU) {
        ++own;
        EXPECT_EQ(c.left_button ? 1 : 0, m.lParam);
      }
    EXPECT_EQ(c.expect_own ? 1 : 0, own);
    EXPECT_EQ(c.expect_own ? 0u : 1u, browser->top().decisions().size() - decisions);
  }
}

TEST_F(SiteHostTest, HostInfoCarriesTheClassWideFlags) {
  IDocHostUIHandler* handler = Handler();
  ASSERT_NE(nullptr, handler);
  EXPECT_EQ(E_POINTER, handler->GetHostInfo(nullptr));
  ROleControlSite::SetHostFlags(0x44082);
  DOCHOSTUIINFO info;
  // Filled with junk to show which fields the call writes: cbSize and dwDoubleClick must be
  // overwritten, the style pointer left alone. That pointer is compared, not followed.
  info.cbSize = 0xAAAA;
  info.dwFlags = 0;
  info.dwDoubleClick = 0xBBBB;
  info.pchHostCss = reinterpret_cast<OLECHAR*>(0x1234);
  info.pchHostNS = nullptr;
  EXPECT_EQ(S_OK, handler->GetHostInfo(&info));
  // The 32-bit size of the structure: three 4-byte numbers and two 4-byte pointers make 20.
  EXPECT_EQ(20u, info.cbSize);
  EXPECT_EQ(0x44082u, info.dwFlags);
  EXPECT_EQ(0u, info.dwDoubleClick);
  EXPECT_EQ(reinterpret_cast<OLECHAR*>(0x1234), info.pchHostCss);  // untouched
  // The nested interface is the site's: it answers the site's others.
  IOleCommandTarget* target = nullptr;
  EXPECT_EQ(S_OK, handler->QueryInterface(IID_IOleCommandTarget, reinterpret_cast<void**>(&target)));
  ASSERT_NE(nullptr, target);
  EXPECT_EQ(static_cast<HRESULT>(OLECMDERR_E_NOTSUPPORTED), target->QueryStatus(nullptr, 0, nullptr, nullptr));
  // The two errors tell a wrong group from a wrong command: no group or a foreign GUID gives
  // UNKNOWNGROUP, while the host's own group with command 39 gives NOTSUPPORTED.
  EXPECT_EQ(static_cast<HRESULT>(OLECMDERR_E_UNKNOWNGROUP), target->Exec(nullptr, 40, 0, nullptr, nullptr));
  EXPECT_EQ(static_cast<HRESULT>(OLECMDERR_E_UNKNOWNGROUP), target->Exec(&IID_IOleCommandTarget, 40, 0, nullptr, nullptr));
  EXPECT_EQ(static_cast<HRESULT>(OLECMDERR_E_NOTSUPPORTED),
            target->Exec(&CGID_DocHostCommandHandler, 39, 0, nullptr, nullptr));
  target->Release();
  handler->Release();
}

HWND ScriptErrorWindow() { return ::FindWindowA("Internet Explorer_TridentDlgFrame", nullptr); }

TEST_F(SiteHostTest, ScriptErrorsGoToTheOutputOrToTheEnginesDialog) {
  struct Case {
    const char* name;
    bool ignore_dialog;
    bool super_silent;
    bool on_output;
    bool expect_dialog;
    int expect_lines;
  };
  // The output setting does not replace the dialog by itself: the first row has on_output set and
  // still gets the dialog with 0 lines.
  static constexpr Case kCases[] = {
      {"both off: the engine's dialog", false, false, true, true, 0},
      {"ignore dialog, to the output", true, false, true, false, 1},
      {"super silent, not to the output", false, true, false, false, 0},
  };
  tw::engine::Browser* browser = EngineOf(view);
  ASSERT_NE(nullptr, browser);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    g_pSettings->IgnoreDialog = c.ignore_dialog;
    g_pSettings->SuperSilentMode = c.super_silent;
    g_pSettings->ShowScriptErrorOnOutput = c.on_output;
    // The frame's output bar takes the lines.
    COutputBar& output = Frame()->GetOutputBar();
    output.ResetContent();
    PageScriptError(*browser, 12, 5, 800, "Object expected");
    runner->Pump();
    HWND dialog = ScriptErrorWindow();
    EXPECT_EQ(c.expect_dialog, dialog != nullptr);
    // Left open, it would be found again by the next row, which expects none.
    if (dialog) ::DestroyWindow(dialog);
    ASSERT_EQ(c.expect_lines, output.GetCount());
    EXPECT_EQ(0, ROleControlSite::s_scriptErrorLines.GetSize());
    if (c.expect_lines)
      EXPECT_EQ("**ScriptError** Line 12: char 5: code 800: Object expected - [http://a.test/]",
                output.GetString(0).str());
  }
}

TEST_F(SiteHostTest, OutputLinesGoToTheSinkThatTookThemOver) {
  std::vector<std::string> taken;
  ROleControlSite::SetOutputLineSink([&](const CString& line) { taken.emplace_back(line); });
  g_pSettings->IgnoreDialog = 1;
  g_pSettings->ShowScriptErrorOnOutput = 1;
  PageScriptError(*EngineOf(view), 1, 2, 3, "x");
  // The sink refers to the local vector but is held by the class, so it is cleared before an
  // assertion can leave the test.
  ROleControlSite::SetOutputLineSink(nullptr);
  ASSERT_EQ(1u, taken.size());
  EXPECT_EQ(0, ROleControlSite::s_scriptErrorLines.GetSize());
}

TEST_F(SiteHostTest, PageMessagesArmTheDialogTimerOrAreDropped) {
  tw::engine::Browser* browser = EngineOf(view);
  ASSERT_NE(nullptr, browser);
  // The frame's dialog timer fires within 10 ms of the message.
  auto dialog_timer_ticks = [&] {
    // The log starts before the clock moves, or the tick would be missed. The timer is killed
    // afterwards, so that the next call counts what a later message armed.
    MessageLog log;
    log.Watch(Frame()->m_hWnd, "frame");
    clock.advance(10);
    int ticks = 0;
    for (const LoggedMessage& m : log.messages()) ticks += m.message == WM_TIMER && m.wParam == 2;
    ::KillTimer(Frame()->m_hWnd, 2);
    return ticks;
  };
  g_pSettings->SuperSilentMode = 1;
  PageShowsMessage(*browser, "Hello");  // no box: a box nobody expects fails the test
  EXPECT_EQ(0, dialog_timer_ticks());

  g_pSettings->SuperSilentMode = 0;
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    boxes.Answer(IDOK, "Hello");
    PageShowsMessage(*browser, "Hello");
    EXPECT_EQ(1, dialog_timer_ticks());
  }
}

}  // namespace
}  // namespace tw::testing
