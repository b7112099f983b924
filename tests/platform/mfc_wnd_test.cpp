// CWnd: the handle map and its temporary objects, subclassing, and the
// object's life around its window's.
#include "mfc_fixture.h"

namespace tw::testing {
namespace {

CallLog g_life;

// A plain window class of the platform (not the framework's).
LRESULT CALLBACK PlainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_USER + 1) return 77;  // the class's own message
  return ::DefWindowProcA(hwnd, msg, wParam, lParam);
}

class WndTest : public MfcTest {
 protected:
  void SetUp() override {
    g_life.lines.clear();
    WNDCLASSA wc{};
    wc.lpfnWndProc = PlainProc;
    wc.lpszClassName = "Plain";
    ASSERT_NE(0, ::RegisterClassA(&wc));
  }
  static HWND Plain(const char* title) {
    return ::CreateWindowExA(0, "Plain", title, WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  }
};

class CLifeWnd : public CWnd {
 public:
  explicit CLifeWnd(bool fail_create = false) : m_fail(fail_create) {}
  ~CLifeWnd() override { g_life.Add("~CLifeWnd"); }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs) {
    g_life.Add("OnCreate");
    return m_fail ? -1 : CWnd::OnCreate(cs);
  }
  afx_msg void OnDestroy() {
    g_life.Add(Fmt("OnDestroy mapped=%d", CWnd::FromHandlePermanent(m_hWnd) == this));
    CWnd::OnDestroy();
  }
  afx_msg LRESULT OnUser2(WPARAM, LPARAM) {
    g_life.Add("OnUser2");
    return 5;
  }
  void PostNcDestroy() override {
    g_life.Add(Fmt("PostNcDestroy hwnd=%s", m_hWnd ? "set" : "null"));
    if (m_delete_self) delete this;
  }
  bool m_fail;

 public:
  bool m_delete_self = false;
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CLifeWnd, CWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_MESSAGE(WM_USER + 2, &CLifeWnd::OnUser2)
END_MESSAGE_MAP()

TEST_F(WndTest, TemporaryObjectsLastUntilIdleTime) {
  CWinApp app("Test");
  AppRunner runner(app);
  ASSERT_TRUE(runner.Start());
  HWND h = Plain("plain");
  CWnd* first = CWnd::FromHandle(h);
  ASSERT_NE(nullptr, first);
  EXPECT_EQ(h, first->m_hWnd);
  EXPECT_EQ(first, CWnd::FromHandle(h));  // the same object until idle time
  EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(h));
  EXPECT_EQ(nullptr, CWnd::FromHandle(nullptr));
  EXPECT_EQ(1u, TemporaryWindowObjects());
  runner.Idle();
  EXPECT_EQ(0u, TemporaryWindowObjects());
  EXPECT_EQ(h, CWnd::FromHandle(h)->m_hWnd);  // a new one
  EXPECT_EQ(1u, TemporaryWindowObjects());
  runner.Pump();
  EXPECT_EQ(0u, TemporaryWindowObjects());
}

// A handler that runs a loop with idle time (a modal box, a dialog) still
// holds the temporary objects it was given.
class CIdleInHandlerWnd : public CWnd {
 public:
  HWND other = nullptr;
  size_t kept = 0;

 protected:
  afx_msg LRESULT OnRunIdle(WPARAM, LPARAM) {
    CWnd::FromHandle(other);
    AfxGetApp()->OnIdle(0);
    kept = TemporaryWindowObjects();
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CIdleInHandlerWnd, CWnd)
  ON_MESSAGE(WM_APP, &CIdleInHandlerWnd::OnRunIdle)
END_MESSAGE_MAP()

TEST_F(WndTest, IdleTimeInsideAHandlerKeepsTemporaryObjects) {
  CWinApp app("Test");
  AppRunner runner(app);
  ASSERT_TRUE(runner.Start());
  CIdleInHandlerWnd wnd;
  ASSERT_TRUE(wnd.CreateEx(0, nullptr, "w", WS_OVERLAPPED, 0, 0, 50, 50, nullptr, nullptr));
  wnd.other = Plain("other");
  wnd.SendMessage(WM_APP);
  EXPECT_EQ(1u, wnd.kept);
  runner.Idle();
  EXPECT_EQ(0u, TemporaryWindowObjects());
}

TEST_F(WndTest, PermanentObjectLeavesTheMapAtNcDestroyThenPostNcDestroyRuns) {
  auto* wnd = new CLifeWnd;
  wnd->m_delete_self = true;
  ASSERT_TRUE(wnd->CreateEx(0, nullptr, "life", WS_OVERLAPPED, 0, 0, 50, 50, nullptr, nullptr));
  HWND h = wnd->m_hWnd;
  EXPECT_EQ(wnd, CWnd::FromHandlePermanent(h));
  EXPECT_EQ(wnd, CWnd::FromHandle(h));
  ::DestroyWindow(h);
  EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(h));
  EXPECT_EQ("OnCreate / OnDestroy mapped=1 / PostNcDestroy hwnd=null / ~CLifeWnd", g_life.Take());
}

TEST_F(WndTest, DestroyingTheObjectDestroysItsWindow) {
  HWND h = nullptr;
  {
    CLifeWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "life", WS_OVERLAPPED, 0, 0, 50, 50, nullptr, nullptr));
    h = wnd.m_hWnd;
  }
  EXPECT_FALSE(::IsWindow(h));
  EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(h));
  // What is left of the object at that time is a CWnd: its own handlers are gone.
  EXPECT_EQ("OnCreate / ~CLifeWnd", g_life.Take());
}

TEST_F(WndTest, FailedCreationEndsInPostNcDestroy) {
  auto* wnd = new CLifeWnd(/*fail_create=*/true);
  wnd->m_delete_self = true;
  EXPECT_FALSE(wnd->CreateEx(0, nullptr, "fails", WS_OVERLAPPED, 0, 0, 50, 50, nullptr, nullptr));
  EXPECT_EQ("OnCreate / OnDestroy mapped=1 / PostNcDestroy hwnd=null / ~CLifeWnd", g_life.Take());
}

TEST_F(WndTest, CreationInAMissingClassEndsInPostNcDestroy) {
  CLifeWnd wnd;
  EXPECT_FALSE(wnd.CreateEx(0, "NoSuchClass", "x", WS_OVERLAPPED, 0, 0, 50, 50, nullptr, nullptr));
  EXPECT_EQ(nullptr, wnd.m_hWnd);
  EXPECT_EQ("PostNcDestroy hwnd=null", g_life.Take());
}

TEST_F(WndTest, SubclassedWindowKeepsItsProcedureAsTheDefault) {
  HWND h = Plain("plain");
  CLifeWnd wnd;
  ASSERT_TRUE(wnd.SubclassWindow(h));
  EXPECT_FALSE(CLifeWnd().Attach(h));  // mapped already
  EXPECT_EQ(&wnd, CWnd::FromHandlePermanent(h));
  EXPECT_EQ(5, wnd.SendMessage(WM_USER + 2));   // the map
  EXPECT_EQ(77, wnd.SendMessage(WM_USER + 1));  // the class's procedure
  EXPECT_EQ(h, wnd.UnsubclassWindow());
  EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(h));
  EXPECT_EQ(0, ::SendMessageA(h, WM_USER + 2, 0, 0));
  EXPECT_EQ(77, ::SendMessageA(h, WM_USER + 1, 0, 0));
  EXPECT_EQ("~CLifeWnd / OnUser2", g_life.Take());  // the first: the object of the refused Attach
  ::DestroyWindow(h);
}

TEST_F(WndTest, SubclassDlgItemFindsTheChildById) {
  HWND parent = Plain("parent");
  HWND child = ::CreateWindowExA(0, "Plain", "c", WS_CHILD, 0, 0, 10, 10, parent,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(12)), nullptr, nullptr);
  CWnd parent_wnd;
  ASSERT_TRUE(parent_wnd.Attach(parent));
  CLifeWnd item;
  EXPECT_FALSE(item.SubclassDlgItem(13, &parent_wnd));
  ASSERT_TRUE(item.SubclassDlgItem(12, &parent_wnd));
  EXPECT_EQ(child, item.m_hWnd);
  EXPECT_EQ(&item, parent_wnd.GetDlgItem(12));
  EXPECT_EQ(parent, parent_wnd.Detach());
  ::DestroyWindow(parent);
  EXPECT_EQ(nullptr, item.m_hWnd);  // detached at WM_NCDESTROY
}

TEST_F(WndTest, ObjectOfAPlatformClassGetsItsCreationMessages) {
  CLifeWnd wnd;
  ASSERT_TRUE(wnd.CreateEx(0, "Plain", "p", WS_OVERLAPPED, 0, 0, 50, 50, nullptr, nullptr));
  EXPECT_EQ("OnCreate", g_life.Take());
  EXPECT_EQ(&wnd, CWnd::FromHandlePermanent(wnd.m_hWnd));
  EXPECT_EQ(5, wnd.SendMessage(WM_USER + 2));   // the map
  EXPECT_EQ(77, wnd.SendMessage(WM_USER + 1));  // the class's procedure, as the default
  // The class keeps its own procedure for the windows made after.
  HWND other = Plain("other");
  EXPECT_EQ(reinterpret_cast<LONG_PTR>(&PlainProc), ::GetWindowLongPtrA(other, GWLP_WNDPROC));
  EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(other));
  ::DestroyWindow(other);
  // At the end the window gets its class's procedure back.
  HWND h = wnd.m_hWnd;
  EXPECT_EQ(h, wnd.UnsubclassWindow());
  EXPECT_EQ(reinterpret_cast<LONG_PTR>(&PlainProc), ::GetWindowLongPtrA(h, GWLP_WNDPROC));
  ::DestroyWindow(h);
}

}  // namespace
}  // namespace tw::testing
