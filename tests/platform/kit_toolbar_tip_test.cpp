// The kit toolbar's tooltips: each button a tool, the text asked of the
// frame with the button's id, the button's own tip when the frame gives none.
#include <cstring>

#include "kit_fixture.h"

namespace tw::testing {
namespace {

class CTipFrame : public CFrameWnd {
 public:
  std::vector<UINT> asked;

 protected:
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
    auto* hdr = reinterpret_cast<NMHDR*>(lParam);
    if (hdr->code == TTN_NEEDTEXTA) {
      asked.push_back(static_cast<UINT>(hdr->idFrom));
      if (hdr->idFrom == 18001) std::strcpy(reinterpret_cast<NMTTDISPINFOA*>(lParam)->szText, "http://example.test/");
      return TRUE;
    }
    return CFrameWnd::OnNotify(wParam, lParam, pResult);
  }
};

class KitToolBarTipTest : public MfcTest {
 protected:
  void SetUp() override {
    frame = new CTipFrame;
    ASSERT_TRUE(frame->Create(nullptr, "Exemplar", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300)));
    ASSERT_TRUE(bar.CreateEx(frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(0, 0, 0, 0), 32880));
    auto* news = new CBCGToolbarButton(18000, -1, "News");
    auto* mail = new CBCGToolbarButton(18001, -1, "Mail");
    bar.InsertButton(news);
    bar.InsertSeparator();
    bar.InsertButton(mail);
    bar.AdjustLayout();
    frame->RecalcLayout();
  }
  void TearDown() override { frame->DestroyWindow(); }
  std::string TipAt(int index) {
    CRect r;
    bar.GetItemRect(index, &r);
    POINT p = r.CenterPoint();
    ::ClientToScreen(bar.GetSafeHwnd(), &p);
    MoveMouse(POINT{p.x, p.y + 200});  // away first
    clock.advance(1000);
    MoveMouse(p);
    clock.advance(600);
    HWND tip = bar.GetToolTip()->GetSafeHwnd();
    if (!IsWindowVisible(tip)) return "(hidden)";
    char text[256] = {};
    ::GetWindowTextA(tip, text, sizeof text);
    return text;
  }
  CTipFrame* frame = nullptr;
  CBCGToolBar bar;
};

TEST_F(KitToolBarTipTest, TheFrameGivesTheTextOrTheButtonsTipServes) {
  ASSERT_NE(nullptr, bar.GetToolTip());
  EXPECT_EQ(2, bar.GetToolTip()->GetToolCount());  // no tool for the separator
  EXPECT_EQ("http://example.test/", TipAt(2));
  EXPECT_EQ("News", TipAt(0));
  EXPECT_EQ((std::vector<UINT>{18001, 18000}), frame->asked);
  // The tools follow the layout.
  bar.RemoveButton(0);
  bar.AdjustLayout();
  EXPECT_EQ(1, bar.GetToolTip()->GetToolCount());
}

}  // namespace
}  // namespace tw::testing

namespace tw::testing {
namespace {

using KitTextButtonTest = KitToolBarTipTest;

TEST_F(KitTextButtonTest, TextButtonsTakeTheirTextsWidthAndTheBarsImageSize) {
  auto width = [&](int index) {
    CRect r;
    bar.GetItemRect(index, &r);
    return r.Width();
  };
  for (int i : {0, 2}) {
    bar.GetButton(i)->m_bText = TRUE;
    bar.GetButton(i)->SetImage(0);
  }
  const CSize shared = CBCGToolBar::GetButtonSize();
  ASSERT_TRUE(bar.SetLockedSizes(CSize(23, 22), CSize(0, 15)));
  bar.AdjustLayout();
  const int news = width(0), mail = width(2);
  EXPECT_GT(news, 6);
  EXPECT_EQ(CSize(0, 15), bar.GetLockedImageSize());
  EXPECT_EQ(shared, CBCGToolBar::GetButtonSize()) << "the shared sizes stay";
  ASSERT_TRUE(bar.SetLockedSizes(CSize(23, 22), CSize(16, 15)));
  bar.AdjustLayout();
  EXPECT_EQ(news + 20, width(0));
  EXPECT_EQ(mail + 20, width(2));
  CRect first, second;
  bar.GetItemRect(0, &first);
  bar.GetItemRect(2, &second);
  EXPECT_EQ(first.right + 8, second.left) << "side by side, the separator between";
  EXPECT_FALSE(bar.SetLockedSizes(CSize(10, 10), CSize(16, 15)));
}

}  // namespace
}  // namespace tw::testing
