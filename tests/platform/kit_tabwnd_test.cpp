// The kit's plain tab window: tabs and their windows, activation by call
// and click with the parent told, layout at the top or the bottom, images.
#include <bcgcb.h>

#include "mfc_fixture.h"
#include "platform/testing/kit.h"

namespace tw::testing {
namespace {

class TabParent : public CWnd {
 public:
  std::vector<int> changes;
  BOOL Make() {
    return CreateEx(0, AfxRegisterWndClass(0), "Bar", WS_POPUP | WS_VISIBLE, 0, 0, 200, 300, nullptr, nullptr);
  }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == BCGM_CHANGE_ACTIVE_TAB) changes.push_back(static_cast<int>(wParam));
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

class KitTabWndTest : public MfcTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(parent.Make());
    ASSERT_TRUE(tabs.Create(CBCGOriginalTabWnd::STYLE_3D, CRect(0, 0, 200, 300), &parent, 10,
                            CBCGOriginalTabWnd::LOCATION_TOP));
    list = ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, 5, 0);
    tabs.SetImageList(list);
    for (int i = 0; i < 3; ++i) {
      panels[i] = CreateWindowExA(0, "Static", "", WS_CHILD, 0, 0, 10, 10, tabs.GetSafeHwnd(),
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(11 + i)), nullptr, nullptr);
      tabs.AddTab(CWnd::FromHandle(panels[i]), i == 1 ? "" : (i == 0 ? "Favorites" : "History"));
      tabs.SetTabIcon(i, static_cast<UINT>(i));
    }
  }
  void TearDown() override {
    parent.DestroyWindow();
    ImageList_Destroy(list);
  }
  std::string Visible() const {
    std::string s;
    for (HWND p : panels) s += IsWindowVisible(p) ? '1' : '0';
    return s;
  }
  TabParent parent;
  CBCGOriginalTabWnd tabs;
  HIMAGELIST list = nullptr;
  HWND panels[3] = {};
};

TEST_F(KitTabWndTest, TheActiveTabsWindowAloneShowsAndTheParentHears) {
  EXPECT_EQ(3, tabs.GetTabsNum());
  EXPECT_EQ(0, tabs.GetActiveTab());
  EXPECT_EQ("100", Visible());
  EXPECT_TRUE(tabs.SetActiveTab(2));
  EXPECT_EQ("001", Visible());
  EXPECT_TRUE(tabs.SetActiveTab(2));
  EXPECT_FALSE(tabs.SetActiveTab(3));
  CRect second;
  ASSERT_TRUE(tabs.GetTabRect(1, second));
  POINT p = second.CenterPoint();
  ::ClientToScreen(tabs.GetSafeHwnd(), &p);
  Click(p);
  EXPECT_EQ(1, tabs.GetActiveTab());
  EXPECT_EQ("010", Visible());
  EXPECT_EQ((std::vector<int>{0, 2, 1}), parent.changes);
  EXPECT_EQ(
      "kind tabs\n"
      "tab 0 \"Favorites\" image=0 window=" + Fmt("0x%08X", static_cast<unsigned>(HandleToValue(panels[0]))) + " active=0\n"
      "tab 1 \"\" image=1 window=" + Fmt("0x%08X", static_cast<unsigned>(HandleToValue(panels[1]))) + " active=1\n"
      "tab 2 \"History\" image=2 window=" + Fmt("0x%08X", static_cast<unsigned>(HandleToValue(panels[2]))) + " active=0\n"
      "location top\nflat 0\n",
      DescribeKitWindow(tabs.GetSafeHwnd()));
}

TEST_F(KitTabWndTest, TheWindowsFillWhatTheTabRowLeaves) {
  struct Case {
    const char* name;
    CBCGOriginalTabWnd::Location location;
    BOOL flat;
    const char* area;
  };
  const Case cases[] = {
      {"top", CBCGOriginalTabWnd::LOCATION_TOP, FALSE, "(2,24,198,298)"},
      {"bottom", CBCGOriginalTabWnd::LOCATION_BOTTOM, FALSE, "(2,2,198,276)"},
      {"bottom, flat", CBCGOriginalTabWnd::LOCATION_BOTTOM, TRUE, "(1,1,199,277)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tabs.SetLocation(c.location);
    tabs.SetFlatFrame(c.flat);
    EXPECT_EQ(c.area, RectIn(tabs.GetSafeHwnd(), panels[0]));
    CRect tab;
    tabs.GetTabRect(0, tab);
    EXPECT_EQ(c.location == CBCGOriginalTabWnd::LOCATION_TOP ? 0 : 278, tab.top);
  }
  // An image-only tab is its image and the padding wide.
  CRect icon_only;
  tabs.GetTabRect(1, icon_only);
  EXPECT_EQ(28, icon_only.Width());
}

}  // namespace
}  // namespace tw::testing
