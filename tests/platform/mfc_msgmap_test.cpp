// Message maps: each entry unpacks its message into the typed handler; what
// no entry handles reaches the default procedure; reflection and
// notifications.
#include "mfc_fixture.h"

namespace tw::testing {
namespace {

// Handlers append one line per call and the tests compare the joined text, with " / " between
// lines. Take also empties the log: the notification loops further down call it case after case
// without a clear in between.
CallLog g_calls;
// A variable and not a constant, because registered message numbers are known only at run time and
// ON_REGISTERED_MESSAGE reads the number through the variable. The case table repeats the value as
// 0xC123, so the two must change together.
UINT g_registered = 0xC123;
constexpr UINT WM_TEST_APP = WM_APP + 5;

// Reduces a window argument to null or not null, so that the expected strings hold no handle or
// pointer that differs between runs.
const char* WndName(CWnd* w) { return w ? "wnd" : "null"; }

class CProbeWnd : public CWnd {
 protected:
  // The base result must be returned: a FALSE from WM_NCCREATE would end the creation and CreateEx
  // in SetUp would fail.
  afx_msg BOOL OnNcCreate(LPCREATESTRUCT cs) {
    g_calls.Add(Fmt("OnNcCreate %s", cs->lpszName));
    return CWnd::OnNcCreate(cs);
  }
  // Logs the size asked for in CreateEx, which is that of the whole window, while OnSize gets the
  // client size. A result of -1 here would make the creation fail.
  afx_msg int OnCreate(LPCREATESTRUCT cs) {
    g_calls.Add(Fmt("OnCreate %s %dx%d", cs->lpszName, cs->cx, cs->cy));
    return CWnd::OnCreate(cs);
  }
  afx_msg void OnSize(UINT type, int cx, int cy) { g_calls.Add(Fmt("OnSize %u %dx%d", type, cx, cy)); }
  afx_msg void OnMove(int x, int y) { g_calls.Add(Fmt("OnMove %d,%d", x, y)); }
  afx_msg void OnTimer(UINT_PTR id) { g_calls.Add(Fmt("OnTimer %u", static_cast<unsigned>(id))); }
  afx_msg void OnActivate(UINT state, CWnd* other, BOOL minimized) {
    g_calls.Add(Fmt("OnActivate %u %s %d", state, WndName(other), minimized));
  }
  afx_msg void OnShowWindow(BOOL show, UINT status) { g_calls.Add(Fmt("OnShowWindow %d %u", show, status)); }
  afx_msg void OnEndSession(BOOL ending) { g_calls.Add(Fmt("OnEndSession %d", ending)); }
  afx_msg BOOL OnCopyData(CWnd* from, COPYDATASTRUCT* cds) {
    g_calls.Add(Fmt("OnCopyData %s %s", WndName(from), static_cast<const char*>(cds->lpData)));
    return TRUE;
  }
  afx_msg void OnSetFocus(CWnd* old) { g_calls.Add(Fmt("OnSetFocus %s", WndName(old))); }
  afx_msg void OnLButtonDown(UINT flags, CPoint p) { g_calls.Add(Fmt("OnLButtonDown 0x%x (%d,%d)", flags, p.x, p.y)); }
  afx_msg void OnRButtonUp(UINT flags, CPoint p) { g_calls.Add(Fmt("OnRButtonUp 0x%x (%d,%d)", flags, p.x, p.y)); }
  // The distance arrives as a signed short, so a turn towards the user shows as -120 and not as
  // 65416.
  afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint p) {
    g_calls.Add(Fmt("OnMouseWheel 0x%x %d (%d,%d)", flags, delta, p.x, p.y));
    return TRUE;
  }
  afx_msg void OnKeyDown(UINT ch, UINT repeat, UINT flags) {
    g_calls.Add(Fmt("OnKeyDown %u %u 0x%x", ch, repeat, flags));
  }
  afx_msg void OnChar(UINT ch, UINT repeat, UINT flags) { g_calls.Add(Fmt("OnChar %u %u 0x%x", ch, repeat, flags)); }
  afx_msg void OnContextMenu(CWnd* w, CPoint p) { g_calls.Add(Fmt("OnContextMenu %s (%d,%d)", WndName(w), p.x, p.y)); }
  afx_msg void OnWindowPosChanged(WINDOWPOS* wp) { g_calls.Add(Fmt("OnWindowPosChanged %d,%d", wp->cx, wp->cy)); }
  // The result 42 differs from the 0 that the table expects for messages no entry handles, so a
  // lost return value shows up in the test.
  afx_msg LRESULT OnTestApp(WPARAM wp, LPARAM lp) {
    g_calls.Add(Fmt("OnTestApp %d %d", static_cast<int>(wp), static_cast<int>(lp)));
    return 42;
  }
  afx_msg LRESULT OnRegistered(WPARAM wp, LPARAM) {
    g_calls.Add(Fmt("OnRegistered %d", static_cast<int>(wp)));
    return 7;
  }
  afx_msg void OnClose() {
    g_calls.Add("OnClose");
    CWnd::OnClose();  // the default procedure destroys the window
  }
  // Records that the object is told last. It doesn't delete the object, because the window object
  // here is a member of the fixture and not on the heap.
  void PostNcDestroy() override { g_calls.Add("PostNcDestroy"); }
  DECLARE_MESSAGE_MAP()
};

// The ON_WM_ entries name no function: each macro binds a handler of fixed name and signature, so
// a renamed handler no longer compiles. ON_MESSAGE and ON_REGISTERED_MESSAGE take the number and
// the member function explicitly.
BEGIN_MESSAGE_MAP(CProbeWnd, CWnd)
  ON_WM_NCCREATE()
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_MOVE()
  ON_WM_TIMER()
  ON_WM_ACTIVATE()
  ON_WM_SHOWWINDOW()
  ON_WM_ENDSESSION()
  ON_WM_COPYDATA()
  ON_WM_SETFOCUS()
  ON_WM_LBUTTONDOWN()
  ON_WM_RBUTTONUP()
  ON_WM_MOUSEWHEEL()
  ON_WM_KEYDOWN()
  ON_WM_CHAR()
  ON_WM_CONTEXTMENU()
  ON_WM_WINDOWPOSCHANGED()
  ON_MESSAGE(WM_TEST_APP, &CProbeWnd::OnTestApp)
  ON_REGISTERED_MESSAGE(g_registered, &CProbeWnd::OnRegistered)
  ON_WM_CLOSE()
END_MESSAGE_MAP()

class MessageMapTest : public MfcTest {
 protected:
  // The log is cleared before the window is made and not after, so that the creation messages are
  // still in it when a test starts. Tests that don't want them clear the log themselves.
  void SetUp() override {
    g_calls.lines.clear();
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "probe", WS_OVERLAPPED, 10, 20, 100, 50, nullptr, nullptr));
  }
  void TearDown() override { g_calls.lines.clear(); }
  CProbeWnd wnd;
};

TEST_F(MessageMapTest, CreationMessagesReachTheObject) {
  // WM_SIZE and WM_MOVE speak of the client area. The window is 100x50 at 10,20; a client origin
  // of 13,42 means a frame of 3 at the left and 22 at the top, and with 3 more at the right and
  // bottom 94x25 remain.
  EXPECT_EQ("OnNcCreate probe / OnCreate probe 100x50 / OnSize 0 94x25 / OnMove 13,42", g_calls.Take());
  EXPECT_EQ(&wnd, CWnd::FromHandlePermanent(wnd.m_hWnd));
}

// The length 6 counts the terminating zero of "hello", which the handler needs because it prints
// the data as a C string. The struct lives at namespace scope so that the case table can hold its
// address.
COPYDATASTRUCT g_copy{0, 6, const_cast<char*>("hello")};
// The handler logs only the size, 30 and 40; the position 1,2 differs from it, so a mix-up of the
// fields would show.
WINDOWPOS g_pos{nullptr, nullptr, 1, 2, 30, 40, SWP_NOZORDER};

// Each case sends one raw message and checks two things: the line the handler logged, which shows
// how wParam and lParam were split, and the value that came back through SendMessage.
TEST_F(MessageMapTest, EachEntryUnpacksItsParameters) {
  struct Case {
    const char* name;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    const char* call;  // the handler's line, "" when none ran
    LRESULT result;
  };
  // Signed halves matter: MAKELPARAM(-5, 7) stores -5 as 0xFFFB, which must come back as -5 and
  // not 65531. For the key, 0x003F0001 splits into repeat count 1 (low word) and flags 0x3f (high
  // word). The button flags are 1 | 4 = 5.
  const Case kCases[] = {
      // window state
      {"size", WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(300, 200), "OnSize 2 300x200", 0},
      {"move is signed", WM_MOVE, 0, MAKELPARAM(-32000, -5), "OnMove -32000,-5", 0},
      {"timer", WM_TIMER, 7, 0, "OnTimer 7", 0},
      {"activate", WM_ACTIVATE, MAKEWPARAM(WA_CLICKACTIVE, 1), 0, "OnActivate 2 null 1", 0},
      {"show", WM_SHOWWINDOW, TRUE, SW_PARENTOPENING, "OnShowWindow 1 3", 0},
      {"end session", WM_ENDSESSION, TRUE, 0, "OnEndSession 1", 0},
      {"copy data", WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&g_copy), "OnCopyData null hello", TRUE},
      {"set focus", WM_SETFOCUS, 0, 0, "OnSetFocus null", 0},
      {"window pos", WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&g_pos), "OnWindowPosChanged 30,40", 0},
      // input
      {"button, signed point", WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(-5, 7), "OnLButtonDown 0x5 (-5,7)",
       0},
      {"right up", WM_RBUTTONUP, 0, MAKELPARAM(3, 4), "OnRButtonUp 0x0 (3,4)", 0},
      {"wheel", WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, -120), MAKELPARAM(100, 200), "OnMouseWheel 0x8 -120 (100,200)",
       TRUE},
      {"key", WM_KEYDOWN, VK_F5, 0x003F0001, "OnKeyDown 116 1 0x3f", 0},
      {"char", WM_CHAR, 'a', 1, "OnChar 97 1 0x0", 0},
      {"context menu by key", WM_CONTEXTMENU, 0, MAKELPARAM(-1, -1), "OnContextMenu null (-1,-1)", 0},
      // any message
      {"ON_MESSAGE", WM_TEST_APP, 1, 2, "OnTestApp 1 2", 42},
      {"ON_REGISTERED_MESSAGE", 0xC123, 3, 0, "OnRegistered 3", 7},
      {"another registered number", 0xC124, 3, 0, "", 0},
      {"unmapped", WM_USER + 9, 0, 0, "", 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Drops the creation lines before the first case, and whatever an earlier case may have left.
    g_calls.lines.clear();
    EXPECT_EQ(c.result, wnd.SendMessage(c.message, c.wParam, c.lParam));
    EXPECT_EQ(c.call, g_calls.Take());
  }
}

TEST_F(MessageMapTest, WindowArgumentsAreFrameworkObjects) {
  // Made through the platform call and not through a CWnd, so no object is mapped to this handle
  // when it arrives as a message argument.
  HWND other = ::CreateWindowExA(0, "AfxWnd", "other", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                                 nullptr);
  ASSERT_NE(nullptr, other);
  g_calls.lines.clear();
  // The high word of wParam is 0, hence minimized is 0 in the expected line; the handle in lParam
  // must reach the handler as a CWnd pointer.
  wnd.SendMessage(WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(other));
  EXPECT_EQ("OnActivate 1 wnd 0", g_calls.Take());
  // A window without an object gets a temporary one.
  EXPECT_EQ(1u, TemporaryWindowObjects());
  ::DestroyWindow(other);
}

TEST_F(MessageMapTest, UnhandledMessagesReachTheDefaultProcedure) {
  wnd.SetWindowText("changed");  // WM_SETTEXT has no entry
  CString text;
  wnd.GetWindowText(text);
  EXPECT_EQ("changed", text);
  // The hit point is in screen coordinates. The client area starts at 13,42 and is 94x25, so it
  // spans 13 to 107 and 42 to 67, and 50,50 lies inside.
  EXPECT_EQ(HTCLIENT, wnd.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(50, 50)));
}

TEST_F(MessageMapTest, BaseHandlerPassesTheMessageOnAndTheObjectIsReleasedLast) {
  g_calls.lines.clear();
  // Kept aside because m_hWnd is null once the window is gone, and the checks below still need the
  // old handle.
  HWND h = wnd.m_hWnd;
  wnd.SendMessage(WM_CLOSE);
  EXPECT_FALSE(::IsWindow(h));
  EXPECT_EQ(nullptr, wnd.m_hWnd);
  EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(h));
  EXPECT_EQ("OnClose / PostNcDestroy", g_calls.Take());
}

// --- commands and notifications from child controls -----------------------------------------

constexpr UINT kChildId = 40;
// Both maps have an entry for this code, so the test can tell which of them is asked first. The
// same holds for kCodeReflected among the commands.
constexpr UINT kNotifyReflected = 0x1001;
constexpr UINT kNotifyParent = 0x1002;
constexpr UINT kCodeReflected = 0x0300;
constexpr UINT kCodeParent = 0x0301;

class CChildControl : public CWnd {
 protected:
  // The result 5 against the parent's 9 tells from the SendMessage value alone which of the two
  // objects answered.
  afx_msg void OnReflectedNotify(NMHDR* hdr, LRESULT* result) {
    g_calls.Add(Fmt("child reflected notify 0x%x", hdr->code));
    *result = 5;
  }
  afx_msg void OnReflectedCommand() { g_calls.Add("child reflected command"); }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CChildControl, CWnd)
  ON_NOTIFY_REFLECT(kNotifyReflected, &CChildControl::OnReflectedNotify)
  ON_CONTROL_REFLECT(kCodeReflected, &CChildControl::OnReflectedCommand)
END_MESSAGE_MAP()

class CParentWnd : public CWnd {
 protected:
  // Serves two map entries, so it logs the code as well. If a reflected notification came through
  // to the parent, this line and the result 9 would give it away.
  afx_msg void OnControlNotify(NMHDR* hdr, LRESULT* result) {
    g_calls.Add(Fmt("parent notify 0x%x from %u", hdr->code, static_cast<unsigned>(hdr->idFrom)));
    *result = 9;
  }
  afx_msg void OnChildCode() { g_calls.Add("parent control code"); }
  // No case expects this line: it would appear only if the parent's map were asked although the
  // control had taken the command.
  afx_msg void OnChildReflectedCode() { g_calls.Add("parent saw the reflected code"); }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CParentWnd, CWnd)
  ON_NOTIFY(kNotifyParent, kChildId, &CParentWnd::OnControlNotify)
  ON_NOTIFY(kNotifyReflected, kChildId, &CParentWnd::OnControlNotify)
  ON_CONTROL(kCodeParent, kChildId, &CParentWnd::OnChildCode)
  ON_CONTROL(kCodeReflected, kChildId, &CParentWnd::OnChildReflectedCode)
END_MESSAGE_MAP()

TEST_F(MfcTest, NotificationsAreReflectedToTheControlBeforeTheParentsMap) {
  // The parent is declared first, so the child object is destroyed before it, while the parent's
  // window still exists.
  CParentWnd parent;
  CChildControl child;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, "parent", WS_OVERLAPPED, 0, 0, 200, 100, nullptr, nullptr));
  ASSERT_TRUE(child.Create(nullptr, "child", WS_VISIBLE, CRect(0, 0, 50, 20), &parent, kChildId));
  struct Case {
    const char* name;
    UINT code;
    const char* calls;
    LRESULT result;
  };
  static constexpr Case kNotifications[] = {
      {"reflected: the control handles it", kNotifyReflected, "child reflected notify 0x1001", 5},
      {"not reflected: the parent's entry", kNotifyParent, "parent notify 0x1002 from 40", 9},
      {"nobody", 0x1003, "", 0},
  };
  for (const Case& c : kNotifications) {
    SCOPED_TRACE(c.name);
    // The header names the sending control by handle as well as by id, as a real control would
    // fill it in; the message itself goes to the parent.
    NMHDR hdr{child.m_hWnd, kChildId, c.code};
    EXPECT_EQ(c.result, parent.SendMessage(WM_NOTIFY, kChildId, reinterpret_cast<LPARAM>(&hdr)));
    EXPECT_EQ(c.calls, g_calls.Take());
  }
  static constexpr Case kCommands[] = {
      {"reflected", kCodeReflected, "child reflected command", 1},
      {"not reflected", kCodeParent, "parent control code", 1},
  };
  for (const Case& c : kCommands) {
    SCOPED_TRACE(c.name);
    // The low word is the control's id and the high word its code: for the first case 0x0300 and
    // 40 give 0x03000028. The control's handle goes in lParam; a menu command would have 0 there.
    parent.SendMessage(WM_COMMAND, MAKEWPARAM(kChildId, c.code), reinterpret_cast<LPARAM>(child.m_hWnd));
    EXPECT_EQ(c.calls, g_calls.Take());
  }
}

}  // namespace
}  // namespace tw::testing
