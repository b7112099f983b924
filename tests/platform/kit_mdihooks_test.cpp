// The kit's MDI frame and child talk to the client-area object through its
// hooks: a frame that brings its own client object gets the MDI client
// subclassed through it and its tab configuration, preview mode, child
// activation, retitling and new icons reach it.
#include <bcgcb.h>

#include "mfc_fixture.h"

namespace tw::testing {
namespace {

// Swaps a recording object in for the kit's client area and checks which calls reach it. The frame
// returns its own client from GetMainClientArea, the kit's frame and children call the hooks on
// it, and each hook adds one line to a log shared with the fixture. Tests empty the log with Take
// before the step they examine, so an exact match also proves that nothing else was reported. The
// last test uses a frame without such an object and checks that the same calls do no harm.
class CRecordingClient : public CBCGMainClientAreaWnd {
 public:
  CallLog* log = nullptr;
  // A null window is logged as "activated " with no title.
  void OnChildActivated(CWnd* pWnd) override {
    CString text;
    if (pWnd) pWnd->GetWindowText(text);
    log->Add(Fmt("activated %s", static_cast<LPCTSTR>(text)));
  }
  void UpdateTabs(BOOL bActivateNew) override {
    // The child's new text is in place when the client hears of it.
    CString text;
    if (child) child->GetWindowText(text);
    log->Add(Fmt("update %d %s", bActivateNew, static_cast<LPCTSTR>(text)));
  }
  void Configure(BOOL bShowTabBar, BOOL bShowIcons, int nLocation, BOOL bHideWhenNoTab,
                 BOOL bHideWhenSingleTab) override {
    log->Add(Fmt("configure %d %d %d %d %d", bShowTabBar, bShowIcons, nLocation, bHideWhenNoTab, bHideWhenSingleTab));
  }
  void OnSetPreviewMode(BOOL bPreview) override { log->Add(Fmt("preview %d", bPreview)); }
  // UpdateTabs is not told which child changed, so the test names the one whose title is logged;
  // null logs an empty title.
  CWnd* child = nullptr;
};

class CTabbedFrame : public CBCGMDIFrameWnd {
 public:
  CRecordingClient m_client;
  CBCGMainClientAreaWnd& GetMainClientArea() override { return m_client; }
};

class KitMdiHooksTest : public MfcTest {
 protected:
  // The log has to be set before Create, since hooks called during creation write through it. What
  // creation logged is then dropped.
  void SetUp() override {
    frame = new CTabbedFrame;
    frame->m_client.log = &log;
    ASSERT_TRUE(frame->Create(nullptr, "Exemplar", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300)));
    log.Take();
  }
  // The child pointer is cleared first, so an update during destruction cannot read a child that
  // has already been deleted.
  void TearDown() override {
    frame->m_client.child = nullptr;
    frame->DestroyWindow();
  }
  // Points the client at the child before creating it, so that updates during creation can already
  // read its title.
  CBCGMDIChildWnd* NewChild(LPCTSTR title) {
    auto* child = new CBCGMDIChildWnd;
    frame->m_client.child = child;
    EXPECT_TRUE(child->Create(nullptr, title, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault,
                              frame));
    return child;
  }
  CallLog log;
  CTabbedFrame* frame = nullptr;
};

TEST_F(KitMdiHooksTest, TheFramesOwnClientObjectSubclassesTheMdiClient) {
  EXPECT_EQ(frame->m_hWndMDIClient, frame->m_client.m_hWnd);
  EXPECT_EQ(nullptr, frame->m_wndClientArea.m_hWnd);
  // The permanent handle map leads to the frame's own object, so messages of the MDI client pass
  // through it.
  EXPECT_EQ(&frame->m_client, CWnd::FromHandlePermanent(frame->m_hWndMDIClient));
}

TEST_F(KitMdiHooksTest, ConfigurationAndPreviewModeAreForwarded) {
  frame->ConfigureTabs(TRUE, FALSE, 1, FALSE, TRUE);
  frame->OnSetPreviewMode(TRUE);
  frame->OnSetPreviewMode(FALSE);
  EXPECT_EQ("configure 1 0 1 0 1 / preview 1 / preview 0", log.Take());
}

TEST_F(KitMdiHooksTest, ChildActivationRetitlingAndIconsReachTheClient) {
  CBCGMDIChildWnd* first = NewChild("first");
  // Creation titles the child, then MDI activates it.
  EXPECT_NE(std::string::npos, log.Take().find("activated first"));
  first->SetWindowText("renamed");
  EXPECT_EQ("update 1 renamed", log.Take());
  // Even a null icon counts as a change: the client gets one update with the title as it stands.
  first->SendMessage(WM_SETICON, ICON_SMALL, 0);
  EXPECT_EQ("update 1 renamed", log.Take());

  CBCGMDIChildWnd* second = NewChild("second");
  log.Take();
  first->MDIActivate();
  EXPECT_EQ("activated renamed", log.Take());
  // The recorded child is about to be destroyed, so the client must let go of it first.
  frame->m_client.child = nullptr;
  second->MDIDestroy();
  first->MDIDestroy();
}

TEST_F(KitMdiHooksTest, APlainKitFrameIgnoresTheHooks) {
  auto* plain = new CBCGMDIFrameWnd;
  ASSERT_TRUE(plain->Create(nullptr, "Plain", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200)));
  EXPECT_EQ(&plain->m_wndClientArea, &plain->GetMainClientArea());
  plain->ConfigureTabs(TRUE, TRUE, 1, FALSE, FALSE);
  auto* child = new CBCGMDIChildWnd;
  ASSERT_TRUE(child->Create(nullptr, "page", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault,
                            plain));
  child->SetWindowText("other");
  CString text;
  child->GetWindowText(text);
  EXPECT_EQ(CString("other"), text);
  plain->DestroyWindow();
}

}  // namespace
}  // namespace tw::testing
