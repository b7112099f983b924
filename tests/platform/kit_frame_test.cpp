// The kit's MDI frame: the saved state is recorded while the frame and its
// bars still exist, the placement comes back, the menu bar gets the menu.
#include <bcgcb.h>

#include "mfc_fixture.h"

namespace tw::testing {
namespace {

// Runs the kit's MDI frame through closing, restoring and menu handover and checks the results
// through window handles and a recorder. The application object counts the saves and probes the
// stored frame handle during each one, so a test has to store that handle between Create and
// WM_CLOSE. The menu test installs a hook that keeps the last menu and default flag given to a
// fake bar, and the fixture removes the hook after each test.
class CKitApp : public CWinApp, public CBCGWorkspace {
 public:
  CKitApp() : CBCGWorkspace(TRUE) {}
  HWND frame = nullptr;
  int saves = 0;
  bool frame_alive_at_save = false;
  void SaveCustomState() override {
    ++saves;
    frame_alive_at_save = ::IsWindow(frame) && ::IsWindowVisible(frame);
  }
};

// Points at no object; RecordBarMenu only compares it, and the test installs that hook before
// handing the address to a frame.
CBCGMenuBar* const kFakeBar = reinterpret_cast<CBCGMenuBar*>(0x1000);
HMENU g_barMenu = nullptr;
BOOL g_barDefault = -1;
void RecordBarMenu(CBCGMenuBar* bar, HMENU menu, BOOL bDefault) {
  EXPECT_EQ(kFakeBar, bar);
  g_barMenu = menu;
  g_barDefault = bDefault;
}

class KitFrameTest : public MfcTest {
 protected:
  void TearDown() override {
    BCGCBCleanUp();
    CBCGMDIFrameWnd::SetMenuBarHook(nullptr);
  }
  CKitApp app;
};

TEST_F(KitFrameTest, ClosingRecordsTheStateBeforeTheWindowGoes) {
  auto* frame = new CBCGMDIFrameWnd;
  ASSERT_TRUE(frame->Create(nullptr, "Exemplar", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(10, 20, 410, 320)));
  EXPECT_EQ(frame, app.m_pMainWnd);
  EXPECT_EQ(frame->m_hWndMDIClient, frame->m_wndClientArea.m_hWnd);
  // MFC frames delete themselves when their window goes, so the handle is kept for the checks
  // after WM_CLOSE.
  app.frame = frame->m_hWnd;
  frame->SendMessage(WM_CLOSE);
  EXPECT_EQ(1, app.saves);
  EXPECT_TRUE(app.frame_alive_at_save);
  EXPECT_FALSE(::IsWindow(app.frame));

  // The next frame comes back where the last one was, maximised or not.
  auto* next = new CBCGMDIFrameWnd;
  // Created 200 by 100 at the origin, so the rectangle checked below can only come from LoadState.
  ASSERT_TRUE(next->Create(nullptr, "Exemplar", WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 100)));
  EXPECT_TRUE(app.LoadState(next));
  CRect placed;
  next->GetWindowRect(&placed);
  EXPECT_EQ(CRect(10, 20, 410, 320), placed);
  EXPECT_EQ(SW_SHOWNORMAL, app.m_nCmdShow);
  next->DestroyWindow();
}

TEST_F(KitFrameTest, TheMenuBarTakesTheFramesMenuAndTheActiveChildsMenu) {
  CBCGMDIFrameWnd::SetMenuBarHook(RecordBarMenu);
  HMENU own = ::CreateMenu();
  HMENU shared = ::CreateMenu();
  auto* frame = new CBCGMDIFrameWnd;
  ASSERT_TRUE(frame->Create(nullptr, "Exemplar", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300)));
  ::SetMenu(frame->m_hWnd, own);
  frame->SetMenuBar(kFakeBar);
  EXPECT_EQ(nullptr, ::GetMenu(frame->m_hWnd));  // the bar shows it instead
  EXPECT_EQ(own, g_barMenu);
  EXPECT_TRUE(g_barDefault);

  auto* child = new CMDIChildWnd;
  child->m_hMenuShared = shared;
  ASSERT_TRUE(child->Create(nullptr, "page", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault,
                            frame));
  EXPECT_EQ(shared, g_barMenu);
  EXPECT_FALSE(g_barDefault);
  EXPECT_EQ(shared, frame->GetMenuBarMenu());
  EXPECT_EQ(nullptr, ::GetMenu(frame->m_hWnd));
  // With the only child gone, the frame's own menu returns with the default flag set.
  child->MDIDestroy();
  EXPECT_EQ(own, g_barMenu);
  EXPECT_TRUE(g_barDefault);
  frame->SetMenuBar(nullptr);
  frame->DestroyWindow();
  ::DestroyMenu(shared);
}

}  // namespace
}  // namespace tw::testing
