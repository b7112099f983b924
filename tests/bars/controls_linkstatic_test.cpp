// The hyperlink of the about and bug report dialogs: its URL and look, the
// hover, and the click that opens a new, active tab and closes the dialog.
#include "bars/LinkStatic.h"
#include "browser/QuillmarView.h"
#include "controls_fixture.h"

namespace tw::testing {
namespace {

// The dialog stand-in: keeps the system commands it is sent.
class CLinkHost : public CWnd {
 public:
  std::vector<UINT> sysCommands;

 protected:
  // The base class is not called, so SC_CLOSE is only recorded and the window survives for the
  // checks that follow.
  afx_msg void OnSysCommand(UINT nID, LPARAM) { sysCommands.push_back(nID); }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CLinkHost, CWnd)
  ON_WM_SYSCOMMAND()
END_MESSAGE_MAP()

class LinkStaticTest : public ControlsTest {
 protected:
  void SetUp() override {
    StartApp();
    // The statics are made as children of this window, which makes it the parent that receives the
    // link's close command.
    ASSERT_TRUE(dialog.CreateEx(0, nullptr, "dialog", WS_CHILD | WS_VISIBLE, 0, 0, 300, 100, host.m_hWnd, nullptr));
  }
  // Makes a plain static 200 wide at x = 10, so its left edge, centre and right edge are at 10,
  // 110 and 210 before a link attaches to it.
  HWND MakeStatic(const char* text, DWORD style = 0) {
    return ::CreateWindowExA(0, "STATIC", text, WS_CHILD | WS_VISIBLE | style, 10, 10, 200, 30, dialog.m_hWnd,
                             reinterpret_cast<HMENU>(500), nullptr, nullptr);
  }
  CLinkHost dialog;
  CLinkStatic link;
};

TEST_F(LinkStaticTest, TheTextAndTheURLFillEachOther) {
  struct Case {
    const char* name;
    const char* text;
    const char* url;
    const char* shown;
    const char* target;
  };
  const Case cases[] = {
      {"URL from the text", "http://t.test/", "", "http://t.test/", "http://t.test/"},
      {"text from the URL", "", "http://u.test/", "http://u.test/", "http://u.test/"},
      {"both kept", "Home", "http://u.test/", "Home", "http://u.test/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CLinkStatic other;
    // The URL is set before the window is attached, because attaching is the moment when an empty
    // text or an empty URL is filled from the other.
    other.SetURL(c.url);
    ASSERT_TRUE(other.SubclassWindow(MakeStatic(c.text)));
    CString shown;
    other.GetWindowText(shown);
    EXPECT_EQ(c.shown, std::string(shown));
    EXPECT_EQ(c.target, std::string(other.GetURL()));
    // MakeStatic does not ask for SS_NOTIFY, so attaching must add it. Without that style a static
    // lets mouse hits through to its parent and the link would get no clicks.
    EXPECT_TRUE(other.GetStyle() & SS_NOTIFY);
    other.DestroyWindow();
  }
}

TEST_F(LinkStaticTest, ItFitsItsTextKeepingTheAlignedEdge) {
  struct Case {
    const char* name;
    DWORD style;
    int edge;  // 0 left, 1 centre, 2 right
  };
  const Case cases[] = {{"left", 0, 0}, {"centred", SS_CENTER, 1}, {"right", SS_RIGHT, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CLinkStatic other;
    ASSERT_TRUE(other.SubclassWindow(MakeStatic("Go", c.style)));
    CRect rc;
    other.GetWindowRect(&rc);
    dialog.ScreenToClient(&rc);
    EXPECT_LT(rc.Width(), 200);
    const int at[] = {rc.left, rc.CenterPoint().x, rc.right};
    // The edge named by the alignment stays put while the others move in: a right-aligned text 20
    // wide would run from 190 to 210.
    const int expected[] = {10, 110, 210};
    // Halving an odd width can shift the centre by one pixel.
    EXPECT_NEAR(expected[c.edge], at[c.edge], 1);
    EXPECT_EQ(10, rc.top);
    other.DestroyWindow();
  }
}

TEST_F(LinkStaticTest, TheHoverEndsWhenTheMouseHasLeft) {
  ASSERT_TRUE(link.SubclassWindow(MakeStatic("http://t.test/")));
  MoveMouse(ScreenPoint(link.m_hWnd, 3, 3));
  EXPECT_TRUE(link.IsHot());
  EXPECT_NE(nullptr, ::GetCursor()) << "the hand";
  // The timer runs while the mouse rests on the link and must not end the hover by itself.
  clock.advance(100);
  EXPECT_TRUE(link.IsHot());
  MoveMouse(ScreenPoint(dialog.m_hWnd, 280, 90));
  // The link learns that the mouse has left from its timer, so the clock has to advance before the
  // state is read.
  clock.advance(100);
  EXPECT_FALSE(link.IsHot());
  EXPECT_EQ("", PendingMessages()) << "the timer is gone";
}

TEST_F(LinkStaticTest, AClickOpensAnActiveTabAndClosesTheDialog) {
  ASSERT_TRUE(link.SubclassWindow(MakeStatic("http://t.test/")));
  const int tabs = Frame()->GetTabCount();
  Click(ScreenPoint(link.m_hWnd, 3, 3));
  EXPECT_EQ(tabs + 1, Frame()->GetTabCount());
  ASSERT_NE(nullptr, GetActiveBrowserView());
  EXPECT_TRUE(link.IsVisited());
  // The mouse has not moved off the link, so it is the click that ends the hover.
  EXPECT_FALSE(link.IsHot());
  // Exactly one system command reaches the parent. The link asks it to close and does not destroy
  // it directly.
  EXPECT_EQ(std::vector<UINT>{SC_CLOSE}, dialog.sysCommands);
}

}  // namespace
}  // namespace tw::testing
