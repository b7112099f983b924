// CHtmlView in a frame: the WebBrowser control created through the
// program's control site, a navigation of a served page with the event
// virtuals in order, and the frame objects of the events.
#include <afxhtml.h>

#include <engine/com_browser.h>

#include "mfc_fixture.h"
#include "platform/testing/engine.h"
#include "platform/testing/occ.h"

namespace tw::testing {
namespace {

// Hosts a CHtmlView in a frame window and checks how it creates its control, reports navigation
// and handles a failed creation. The fixture installs a manager whose sites bump this counter, so
// a count of 1 proves the control came through that manager. LoggingView writes its event
// overrides into one log, and tests compare that text. A navigation test serves its pages, then
// calls CreateView, Navigate2 and Complete in that order, since Complete needs the browser that
// CreateView made.
int g_sites = 0;

class CountingSite : public COleControlSite {
 public:
  explicit CountingSite(COleControlContainer* cont) : COleControlSite(cont) { ++g_sites; }
};

class CountingManager : public COccManager {
 public:
  COleControlSite* CreateSite(COleControlContainer* cont) override { return new CountingSite(cont); }
};

// COM guarantees a stable pointer only for IID_IUnknown, so both sides are queried for it before
// comparing. Null on either side, or on both, gives false. Each successful query adds a reference,
// which is released after the comparison.
bool SameObject(IUnknown* a, IUnknown* b) {
  IUnknown* ua = nullptr;
  IUnknown* ub = nullptr;
  if (a) a->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&ua));
  if (b) b->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&ub));
  const bool same = ua && ua == ub;
  if (ua) ua->Release();
  if (ub) ub->Release();
  return same;
}

class LoggingView : public CHtmlView {
 public:
  CallLog log;
  // Copied into *pbCancel by OnBeforeNavigate2 and not reset there, so TRUE cancels every later
  // navigation too.
  BOOL m_cancelNext = FALSE;
  long m_lockIcon = -1;

  void OnBeforeNavigate2(LPCTSTR url, DWORD flags, LPCTSTR target, CByteArray& post, LPCTSTR headers,
                         BOOL* pbCancel) override {
    log.Add(Fmt("BeforeNavigate2 %s flags=0x%lx target=%s post=%d headers=%s", url, static_cast<unsigned long>(flags),
                target, static_cast<int>(post.GetSize()), headers));
    *pbCancel = m_cancelNext;
  }
  void OnDownloadBegin() override { log.Add("DownloadBegin"); }
  void OnNavigateComplete2(LPCTSTR url) override { log.Add(Fmt("NavigateComplete2 %s", url)); }
  void OnTitleChange(LPCTSTR title) override { log.Add(Fmt("TitleChange %s", title)); }
  void OnCommandStateChange(long command, BOOL enable) override {
    log.Add(Fmt("CommandStateChange %ld %d", command, enable));
  }
  void OnDocumentComplete(LPCTSTR url) override {
    // Records the ready state at the moment of the event, so the log shows whether the browser
    // already counted as complete by then.
    log.Add(Fmt("DocumentComplete %s rs=%d", url, static_cast<int>(GetReadyState())));
  }
  void OnDownloadComplete() override { log.Add("DownloadComplete"); }
  // The frame argument, as the program compares it with the top browser.
  void DocumentComplete(LPDISPATCH pDisp, VARIANT* URL) override {
    // Logged before the base call, because the base method is what calls OnDocumentComplete. The
    // log therefore reads "(top) / DocumentComplete ...", with the marker directly before its
    // event.
    log.Add(SameObject(pDisp, m_pBrowserApp) ? "(top)" : "(frame)");
    CHtmlView::DocumentComplete(pDisp, URL);
  }
  void OnSetSecureLockIcon(long icon) { m_lockIcon = icon; }

  DECLARE_EVENTSINK_MAP()
};

// The ID here must equal the control's child ID, and VTS_I4 must match the handler's single long
// parameter. Events not listed here fall through to the CHtmlView map.
BEGIN_EVENTSINK_MAP(LoggingView, CHtmlView)
  ON_EVENT(LoggingView, AFX_IDW_PANE_FIRST, DISPID_SETSECURELOCKICON, OnSetSecureLockIcon, VTS_I4)
END_EVENTSINK_MAP()

class HtmlViewTest : public MfcTest {
 protected:
  HtmlViewTest() {
    CoInitialize(nullptr);
    // Must come before CreateView, because the control's site is requested from the manager
    // installed at that time.
    AfxEnableControlContainer(&manager);
    g_sites = 0;
    frame = new CFrameWnd;
    frame->Create(nullptr, "frame");
    // Never deleted by the fixture: like the frame, a view deletes itself when its window is
    // destroyed.
    view = new LoggingView;
  }
  ~HtmlViewTest() override {
    // Takes the child view and its control down while COM and the manager are still in place. The
    // manager pointer is replaced next, before the member it refers to is destroyed.
    frame->DestroyWindow();
    AfxEnableControlContainer(nullptr);
    CoUninitialize();
  }
  BOOL CreateView() {
    return view->Create(nullptr, nullptr, AFX_WS_DEFAULT_VIEW, CRect(0, 0, 300, 200), frame, AFX_IDW_PANE_FIRST);
  }
  // Runs the browser's steps to the end (served pages need no network).
  void Complete() {
    tw::engine::Browser* browser = tw::engine::com::BrowserOf(view->m_pBrowserApp);
    ASSERT_NE(nullptr, browser);
    // A fatal assertion only returns from this helper, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well.
    ASSERT_TRUE(CompleteNavigation(*browser));
  }

  CountingManager manager;
  ServedPages pages;
  CFrameWnd* frame;
  LoggingView* view;
};

TEST_F(HtmlViewTest, CreatesTheControlThroughTheProgramsSite) {
  ASSERT_TRUE(CreateView());
  EXPECT_EQ(1, g_sites);
  ASSERT_NE(nullptr, view->m_pBrowserApp);
  EXPECT_TRUE(SameObject(view->m_wndBrowser.GetControlUnknown(), view->m_pBrowserApp));
  // The control's window fills the view and follows its size.
  ASSERT_NE(nullptr, view->m_wndBrowser.m_hWnd);
  EXPECT_EQ(view->m_hWnd, ::GetParent(view->m_wndBrowser.m_hWnd));
  view->MoveWindow(0, 0, 240, 120);
  CRect client, rect;
  view->GetClientRect(&client);
  view->m_wndBrowser.GetWindowRect(&rect);
  // GetWindowRect answers in screen coordinates, so the rectangle is converted before it can be
  // compared with the client area.
  view->ScreenToClient(&rect);
  // One pixel of border on each side: 240 - 2 = 238.
  EXPECT_EQ(client.Width(), 240 - 2);  // inside the view's border
  EXPECT_TRUE(client == rect) << rect.left << "," << rect.top << "," << rect.right << "," << rect.bottom;
  // Nothing navigated yet.
  EXPECT_EQ("", std::string(view->GetLocationURL()));
  EXPECT_EQ(READYSTATE_UNINITIALIZED, view->GetReadyState());
}

TEST_F(HtmlViewTest, NavigatingAServedPageCallsTheEventVirtualsInOrder) {
  pages.Serve("http://a.test/", "<html><head><title>A page</title></head><body>hi</body></html>");
  ASSERT_TRUE(CreateView());
  view->Navigate2("http://a.test/", 0, nullptr, "X-Test: 1\r\n");
  ASSERT_NO_FATAL_FAILURE(Complete());
  // The whole sequence is compared as one string, so a missing, extra or reordered event fails.
  // The request header must arrive unchanged, and rs=4 shows that the page is already complete
  // when DocumentComplete is raised.
  EXPECT_EQ(
      "BeforeNavigate2 http://a.test/ flags=0x0 target= post=0 headers=X-Test: 1\r\n / DownloadBegin / "
      "NavigateComplete2 http://a.test/ / TitleChange A page / CommandStateChange 2 0 / CommandStateChange 1 0 / "
      "(top) / DocumentComplete http://a.test/ rs=4 / DownloadComplete",
      view->log.Take());
  EXPECT_EQ("http://a.test/", std::string(view->GetLocationURL()));
  EXPECT_EQ("A page", std::string(view->GetLocationName()));
  EXPECT_EQ(READYSTATE_COMPLETE, view->GetReadyState());
  EXPECT_FALSE(view->GetBusy());
  LPDISPATCH doc = view->GetHtmlDocument();
  EXPECT_NE(nullptr, doc);
  // GetHtmlDocument hands over a reference that the caller has to release.
  if (doc) doc->Release();
}

TEST_F(HtmlViewTest, CancellingBeforeNavigate2StopsTheNavigation) {
  pages.Serve("http://a.test/", "<title>A</title>");
  ASSERT_TRUE(CreateView());
  view->m_cancelNext = TRUE;
  view->Navigate2("http://a.test/");
  // Read before Complete runs, so the event must have been raised synchronously.
  EXPECT_EQ("BeforeNavigate2 http://a.test/ flags=0x0 target= post=0 headers=", view->log.Take())
      << "decided inside Navigate2";
  // Runs whatever steps might be left. The empty log afterwards proves that no DownloadBegin or
  // later event followed the cancelled one.
  ASSERT_NO_FATAL_FAILURE(Complete());
  EXPECT_EQ("", view->log.Take());
  EXPECT_EQ("", std::string(view->GetLocationURL()));
}

TEST_F(HtmlViewTest, FramesCompleteBeforeTheTopWithTheirOwnObject) {
  pages.Serve("http://a.test/", "<title>F</title><iframe src=\"http://a.test/in.html\"></iframe>");
  pages.Serve("http://a.test/in.html", "<title>in</title>");
  ASSERT_TRUE(CreateView());
  view->Navigate2("http://a.test/");
  ASSERT_NO_FATAL_FAILURE(Complete());
  std::string all = view->log.Take();
  const auto frame_done = all.find("(frame) / DocumentComplete http://a.test/in.html");
  const auto top_done = all.find("(top) / DocumentComplete http://a.test/ rs=4");
  EXPECT_NE(std::string::npos, frame_done) << all;
  // Needed besides the order check: a missing top entry gives npos, the largest value, and the
  // less-than test alone would still pass.
  EXPECT_NE(std::string::npos, top_done) << all;
  EXPECT_LT(frame_done, top_done) << all;
}

TEST_F(HtmlViewTest, ACreationFailureLeavesNoWindow) {
  // The control cannot be made: Create answers FALSE and the view's window
  // is gone again (and with it the view object, as views end).
  ScopedInprocClass failing(CLSID_WebBrowser, [](REFIID, void** ppv) -> HRESULT {
    *ppv = nullptr;
    return E_OUTOFMEMORY;
  });
  EXPECT_FALSE(CreateView());
  // The object went away with its window, so the old pointer must not be used again.
  view = nullptr;
  EXPECT_EQ(nullptr, frame->GetDlgItem(AFX_IDW_PANE_FIRST));
  // The frame has no control container until one is needed, so a null pointer counts as zero
  // sites.
  EXPECT_EQ(0, frame->m_pCtrlCont ? frame->m_pCtrlCont->GetSiteCount() : 0);
}

}  // namespace
}  // namespace tw::testing
