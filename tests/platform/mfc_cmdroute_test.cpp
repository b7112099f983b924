// The command route of a frame (active view, frame, application), the
// update pass that runs before a menu or accelerator command, and the update
// pass of a popup menu.
#include "mfc_fixture.h"
#include "platform/testing/menu.h"

namespace tw::testing {
namespace {

// The tests send commands, popup openings and key presses to a frame, or call its routing
// directly, and compare the order in which handlers ran with an expected string. The view, frame
// and application handlers all append to this one log; Take() joins the lines and empties it, so
// an expectation covers what ran since the log was last emptied. The application builds and links
// the frame and view when the runner starts it, and the fixture clears the log afterwards. Update
// handlers leave a second trace in the menu's state, which the popup tests read as text.
CallLog g_route;

// An id's entries in the three message maps decide its route, so a new id needs a matching set of
// entries. kNobody must stay out of all of them.
enum : UINT {
  kAll = 100,        // view, frame and application handle it
  kFrameApp = 101,   // frame and application
  kAppOnly = 102,    // application
  kNobody = 103,
  kViewEx = 104,     // the view's handler passes it on
  kViewOff = 105,    // the view's update handler disables it
  kContinue = 106,   // the view's update handler asks the frame too
  kRangeFirst = 200,
  kRangeLast = 209,
  kPlaceholder = 300,
  kEntryFirst = 301,
  kEntryLast = 309,
};

class CRouteView : public CWnd {
 protected:
  afx_msg void OnAll() { g_route.Add("view"); }
  // Returning FALSE tells the route that the command is not finished, so the search goes on and
  // the frame's handler for 104 runs next.
  afx_msg BOOL OnViewEx(UINT id) {
    g_route.Add(Fmt("view passes %u", id));
    return FALSE;
  }
  // The expected route for kViewOff is empty, so a line from here means the update pass was
  // ignored.
  afx_msg void OnViewOff() { g_route.Add("view: disabled command ran"); }
  afx_msg void OnUpdateAll(CCmdUI* ui) {
    g_route.Add("view update");
    ui->SetCheck(1);
  }
  afx_msg void OnUpdateViewOff(CCmdUI* ui) { ui->Enable(FALSE); }
  // An update handler normally ends the update route at its own target. ContinueRouting keeps it
  // going, which is how the frame gets to disable an item that the view has already seen.
  afx_msg void OnUpdateContinue(CCmdUI* ui) {
    g_route.Add("view update, continue");
    ui->ContinueRouting();
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CRouteView, CWnd)
  ON_COMMAND(kAll, &CRouteView::OnAll)
  ON_COMMAND_EX(kViewEx, &CRouteView::OnViewEx)
  ON_COMMAND(kViewOff, &CRouteView::OnViewOff)
  ON_UPDATE_COMMAND_UI(kAll, &CRouteView::OnUpdateAll)
  ON_UPDATE_COMMAND_UI(kViewOff, &CRouteView::OnUpdateViewOff)
  ON_UPDATE_COMMAND_UI(kContinue, &CRouteView::OnUpdateContinue)
END_MESSAGE_MAP()

int g_entries = 0;  // what the placeholder's update handler puts in its place

class CRouteFrame : public CFrameWnd {
 public:
  // Sets the member that routing reads to find the view. The focus is not touched, so the tests
  // that press keys set it themselves.
  void SetView(CWnd* view) { m_pViewActive = view; }

 protected:
  afx_msg void OnAll() { g_route.Add("frame"); }
  afx_msg void OnFrameApp() { g_route.Add("frame"); }
  afx_msg void OnViewEx() { g_route.Add("frame"); }
  afx_msg void OnContinue() { g_route.Add("frame: disabled command ran"); }
  afx_msg void OnRange(UINT id) { g_route.Add(Fmt("frame range %u", id)); }
  afx_msg void OnEntry(UINT id) { g_route.Add(Fmt("frame entry %u", id)); }
  afx_msg void OnUpdateAll(CCmdUI*) { g_route.Add("frame update"); }
  afx_msg void OnUpdateContinue(CCmdUI* ui) {
    g_route.Add("frame update");
    ui->Enable(FALSE);
  }
  // For item 203 the comparison gives 1 and for 204 it gives 0, so one handler checks R3 and
  // leaves R4 unchecked.
  afx_msg void OnUpdateRange(CCmdUI* ui) { ui->SetCheck(ui->m_nID == kRangeFirst + 3); }
  afx_msg void OnUpdateEntry(CCmdUI* ui) { ui->SetCheck(ui->m_nID == kEntryFirst + 1); }
  // The run-time list: the empty placeholder item is replaced by the
  // current entries (or by nothing).
  afx_msg void OnUpdatePlaceholder(CCmdUI* ui) {
    static const char* const kNames[] = {"one", "two", "three"};
    // The placeholder goes first so that its position is free. With two entries at index 0,
    // "After" slides to 0, the inserts take 0 and 1, and "After" ends at 2.
    ui->m_pMenu->DeleteMenu(ui->m_nIndex, MF_BYPOSITION);
    // g_entries must not exceed the three names above. With zero the loop adds nothing and the
    // next item moves into the placeholder's position.
    for (int i = 0; i < g_entries; ++i)
      ui->m_pMenu->InsertMenu(ui->m_nIndex + i, MF_BYPOSITION | MF_STRING, kEntryFirst + i,
                              Fmt("&%d: %s", i, kNames[i]).c_str());
    ui->m_bEnableChanged = TRUE;  // the new items are enabled
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CRouteFrame, CFrameWnd)
  ON_COMMAND(kAll, &CRouteFrame::OnAll)
  ON_COMMAND(kFrameApp, &CRouteFrame::OnFrameApp)
  ON_COMMAND(kViewEx, &CRouteFrame::OnViewEx)
  ON_COMMAND(kContinue, &CRouteFrame::OnContinue)
  ON_COMMAND_RANGE(kRangeFirst, kRangeLast, &CRouteFrame::OnRange)
  ON_COMMAND_RANGE(kEntryFirst, kEntryLast, &CRouteFrame::OnEntry)
  ON_UPDATE_COMMAND_UI(kAll, &CRouteFrame::OnUpdateAll)
  ON_UPDATE_COMMAND_UI(kContinue, &CRouteFrame::OnUpdateContinue)
  ON_UPDATE_COMMAND_UI_RANGE(kRangeFirst, kRangeLast, &CRouteFrame::OnUpdateRange)
  ON_UPDATE_COMMAND_UI_RANGE(kEntryFirst, kEntryLast, &CRouteFrame::OnUpdateEntry)
  ON_UPDATE_COMMAND_UI(kPlaceholder, &CRouteFrame::OnUpdatePlaceholder)
END_MESSAGE_MAP()

class CRouteApp : public CWinApp {
 public:
  // Frames delete themselves when their window is destroyed, so this one lives on the heap and the
  // application holds a plain pointer. The view does not delete itself and can be a member.
  CRouteFrame* frame = nullptr;
  CRouteView view;

  BOOL InitInstance() override {
    frame = new CRouteFrame;
    if (!frame->Create(nullptr, "Route")) return FALSE;
    // The pane id makes the frame's layout treat the view as the pane, so the rectangle given here
    // is only a start.
    if (!view.Create(nullptr, "view", WS_VISIBLE, CRect(0, 0, 100, 100), frame, AFX_IDW_PANE_FIRST)) return FALSE;
    frame->SetView(&view);
    m_pMainWnd = frame;
    frame->ShowWindow(SW_SHOW);
    return TRUE;
  }

 protected:
  // Mapped to both kAll and kFrameApp, which earlier targets take first. A line from here for
  // either would show that the route did not stop.
  afx_msg void OnAll() { g_route.Add("app"); }
  afx_msg void OnAppOnly() { g_route.Add("app"); }
  afx_msg void OnUpdateAppOnly(CCmdUI* ui) {
    g_route.Add("app update");
    ui->SetRadio(TRUE);
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CRouteApp, CWinApp)
  ON_COMMAND(kAll, &CRouteApp::OnAll)
  ON_COMMAND(kFrameApp, &CRouteApp::OnAll)
  ON_COMMAND(kAppOnly, &CRouteApp::OnAppOnly)
  ON_UPDATE_COMMAND_UI(kAppOnly, &CRouteApp::OnUpdateAppOnly)
  ON_COMMAND(ID_FILE_NEW, &CWinApp::OnFileNew)  // a handler of the base class
END_MESSAGE_MAP()

class CommandRouteTest : public MfcTest {
 protected:
  // The log is global, so the first clear drops what an earlier test left, and the second drops
  // what start-up and its pending messages logged.
  void SetUp() override {
    g_route.lines.clear();
    ASSERT_TRUE(runner.Start());
    runner.Pump();
    g_route.lines.clear();
  }
  // An id of 0 makes a separator. The caller owns the menu and must destroy it, unless it is
  // attached to another menu, which then destroys it too.
  HMENU Popup(std::initializer_list<std::pair<UINT, const char*>> items) {
    HMENU menu = ::CreatePopupMenu();
    for (auto [id, text] : items)
      ::AppendMenuA(menu, id ? MF_STRING : MF_SEPARATOR, id, text);
    return menu;
  }
  std::string OpenPopup(HMENU menu) {
    // The high word FALSE says this is not the system menu, whose items the framework leaves
    // alone. SendMessage returns after the update pass, so the state read next is final.
    app.frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(0, FALSE));
    return MenuState(menu);
  }
  CRouteApp app;
  // Declared after app because it is bound to it; members are destroyed in reverse order, so the
  // runner goes first.
  AppRunner runner{app};
};

TEST_F(CommandRouteTest, ACommandGoesToTheFirstTargetThatHandlesIt) {
  struct Case {
    const char* name;
    UINT id;
    const char* route;  // update handlers first: a menu command runs the update pass
  };
  // The range's update handler logs nothing, so 203 shows its command line alone. For kAll the
  // view's update and command handlers both end their search, and neither frame nor application
  // appears.
  static constexpr Case kCases[] = {
      {"the view first", kAll, "view update / view"},
      {"then the frame", kFrameApp, "frame"},
      {"then the application", kAppOnly, "app update / app"},
      {"nobody", kNobody, ""},
      {"an _EX handler passes it on", kViewEx, "view passes 104 / frame"},
      {"a range", kRangeFirst + 3, "frame range 203"},
      {"disabled by the view's update handler: nothing runs", kViewOff, ""},
      {"disabled after ContinueRouting by the frame", kContinue, "view update, continue / frame update"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // A notification code of 0 and no control handle mark this as a menu command, which is why the
    // update handlers run before the command's own.
    app.frame->SendMessage(WM_COMMAND, MAKEWPARAM(c.id, 0), 0);
    EXPECT_EQ(c.route, g_route.Take());
  }
}

TEST_F(CommandRouteTest, MenuUpdatePassSetsTheStateOfEveryItem) {
  HMENU sub = Popup({{kNobody, "Inner"}});
  HMENU menu = Popup({{kAll, "All"},
                      {kFrameApp, "FrameApp"},
                      {kAppOnly, "AppOnly"},
                      {kNobody, "Nobody"},
                      {0, nullptr},
                      {kViewOff, "ViewOff"},
                      {kContinue, "Continue"},
                      {kRangeFirst + 3, "R3"},
                      {kRangeFirst + 4, "R4"},
                      {SC_CLOSE, "Close"}});
  ::AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), "Sub");
  // No update handler and no handler: grayed. A popup item and a system
  // command are never grayed for that reason; a submenu is updated only
  // when it opens itself.
  EXPECT_EQ("[x]All|FrameApp|(*)AppOnly|(gray)Nobody|-|(gray)ViewOff|(gray)Continue|[x]R3|R4|Close|Sub[Inner]",
            OpenPopup(menu));
  // The order follows the items in the menu. ViewOff and the range items have update handlers too,
  // but those do not log.
  EXPECT_EQ("view update / app update / view update, continue / frame update", g_route.Take());
  ::DestroyMenu(menu);
}

TEST_F(CommandRouteTest, WithoutAutoMenuEnableItemsWithoutHandlersStayEnabled) {
  // This turns off the graying of items that lack a handler. ViewOff is still grayed, because its
  // update handler disables it explicitly.
  app.frame->m_bAutoMenuEnable = FALSE;
  HMENU menu = Popup({{kNobody, "Nobody"}, {kViewOff, "ViewOff"}});
  EXPECT_EQ("Nobody|(gray)ViewOff", OpenPopup(menu));
  ::DestroyMenu(menu);
}

TEST_F(CommandRouteTest, AnUpdateHandlerMayReplaceItsItemWithAList) {
  struct Case {
    const char* name;
    int entries;
    const char* menu;
  };
  static constexpr Case kCases[] = {
      {"two entries: the pass goes on over the new ones", 2, "&0: one|[x]&1: two|(gray)After"},
      {"three", 3, "&0: one|[x]&1: two|&2: three|(gray)After"},
      {"no entry: the next item is still updated", 0, "(gray)After"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    g_entries = c.entries;
    // The handler deletes the placeholder, so each case needs a fresh menu. "After" has no
    // handler, and its gray state proves the pass reached it although its index changed.
    HMENU menu = Popup({{kPlaceholder, ""}, {kNobody, "After"}});
    EXPECT_EQ(c.menu, OpenPopup(menu));
    ::DestroyMenu(menu);
  }
}

TEST_F(CommandRouteTest, AcceleratorsRunThroughTheUpdatePassToo) {
  // F6 is bound to 301, whose update handler does not log, so only the command shows. Ctrl+D
  // belongs to the command that the view disables.
  ACCEL keys[] = {{FVIRTKEY, VK_F5, kAll}, {FVIRTKEY | FCONTROL, 'D', kViewOff}, {FVIRTKEY, VK_F6, kEntryFirst}};
  app.frame->m_hAccelTable = ::CreateAcceleratorTableA(keys, 3);
  // Keys go to the focused window. With the view focused, the frame has to translate a key that
  // was meant for its child.
  app.view.SetFocus();
  g_route.lines.clear();
  PressKey(VK_F5);
  EXPECT_EQ("view update / view", g_route.Take());
  PressKey('D', kCtrl);
  EXPECT_EQ("", g_route.Take());
  PressKey(VK_F6);
  EXPECT_EQ("frame entry 301", g_route.Take());
  ::DestroyAcceleratorTable(app.frame->m_hAccelTable);
  // The frame outlives the table, so it must not keep the destroyed handle.
  app.frame->m_hAccelTable = nullptr;
}

TEST_F(CommandRouteTest, AnAcceleratorOfAGrayedMenuItemDoesNothing) {
  // The accelerator opens the item's popup first (WM_INITMENUPOPUP): the
  // update pass grays the item without a handler, and the key is eaten.
  HMENU bar = ::CreateMenu();
  HMENU popup = Popup({{kAll, "All"}, {kNobody, "Nobody"}});
  ::AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), "File");
  ASSERT_TRUE(::SetMenu(app.frame->m_hWnd, bar));
  ACCEL keys[] = {{FVIRTKEY, VK_F5, kAll}, {FVIRTKEY, VK_F6, kNobody}};
  app.frame->m_hAccelTable = ::CreateAcceleratorTableA(keys, 2);
  app.view.SetFocus();
  g_route.lines.clear();
  // F6 stands for kNobody, yet the pass covers the whole popup, so the update handler of kAll logs
  // a line.
  PressKey(VK_F6);
  EXPECT_EQ("view update", g_route.Take());  // the popup's update pass only
  EXPECT_EQ("[x]All|(gray)Nobody", MenuState(popup));
  PressKey(VK_F5);
  // The first update comes from opening the popup, the second from the check before the command
  // itself; then the handler runs.
  EXPECT_EQ("view update / view update / view", g_route.Take());
  ::SetMenu(app.frame->m_hWnd, nullptr);
  ::DestroyMenu(bar);
  ::DestroyAcceleratorTable(app.frame->m_hAccelTable);
  app.frame->m_hAccelTable = nullptr;
}

// An item that is a control: a button answers as a button.
LRESULT CALLBACK ButtonLikeProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // SetCheck asks a control for this code and sends the check message only to one that answers as
  // a button.
  if (msg == WM_GETDLGCODE) return 0x2000;  // DLGC_BUTTON
  if (msg == 0x00F1) {
    // Logging into the shared log shows that the check arrives after the update handler ran.
    g_route.Add(Fmt("BM_SETCHECK %d", static_cast<int>(wParam)));
    return 0;
  }
  return ::DefWindowProcA(hwnd, msg, wParam, lParam);
}

TEST_F(CommandRouteTest, UpdatePassOfAControlItem) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = ButtonLikeProc;
  wc.lpszClassName = "ButtonLike";
  ASSERT_NE(0, ::RegisterClassA(&wc));
  HWND button = ::CreateWindowExA(0, "ButtonLike", "old", WS_CHILD | WS_VISIBLE, 0, 0, 20, 20, app.frame->m_hWnd,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(kAll)), nullptr, nullptr);
  ::SetFocus(button);
  CCmdUI ui;
  ui.m_nID = kAll;
  // With m_pOther set and no menu, the CCmdUI methods act on this window. FromHandle returns a
  // temporary object, which must not be kept past idle time.
  ui.m_pOther = CWnd::FromHandle(button);
  ui.DoUpdate(app.frame, TRUE);  // the view's update handler checks it
  EXPECT_EQ("view update / BM_SETCHECK 1", g_route.Take());
  EXPECT_TRUE(::IsWindowEnabled(button));  // it has a handler
  ui.SetText("new");
  char text[16];
  ::GetWindowTextA(button, text, sizeof text);
  EXPECT_STREQ("new", text);
  ui.m_nID = kNobody;
  // Only the id has changed. No target handles 103, so the TRUE argument disables the same button
  // that stayed enabled for kAll.
  ui.DoUpdate(app.frame, TRUE);
  EXPECT_FALSE(::IsWindowEnabled(button));
  EXPECT_NE(button, ::GetFocus());  // a disabled control does not keep the focus
}

TEST_F(CommandRouteTest, AskingForAHandlerRunsNothing) {
  AFX_CMDHANDLERINFO info{nullptr, nullptr};
  // Passing a handler info makes the route record its target instead of calling the handler. The
  // view has no entry for 101, so the frame is reported.
  EXPECT_TRUE(app.frame->OnCmdMsg(kFrameApp, CN_COMMAND, nullptr, &info));
  EXPECT_EQ(app.frame, info.pTarget);
  // info still holds the frame from the call above, so the return value is what counts here.
  EXPECT_FALSE(app.frame->OnCmdMsg(kNobody, CN_COMMAND, nullptr, &info));
  EXPECT_EQ("", g_route.Take());
}

}  // namespace
}  // namespace tw::testing
