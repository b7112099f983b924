// The strip's painting: only the tabs in view are drawn, the active one
// last, and changes made together are painted once.
#include "tabwnd_fixture.h"

namespace tw::testing {
namespace {

// A strip that notes every tab it draws, by label.
class CNotingStrip : public CBCGTabWnd {
 public:
  void DrawTab(CDC* pDC, CBCGTabInfo* pTab, BOOL bActive) override {
    drawn.push_back(std::string(pTab->m_strText) + (bActive ? "*" : ""));
    CBCGTabWnd::DrawTab(pDC, pTab, bActive);
  }
  std::string Take() {
    std::string out;
    for (const std::string& d : drawn) out += (out.empty() ? "" : " ") + d;
    drawn.clear();
    return out;
  }
  std::vector<std::string> drawn;
};

class TabWndPaint : public TabWndTest {
 protected:
  void SetUp() override {
    auto noting = std::make_unique<CNotingStrip>();
    noted = noting.get();
    MakeStrip(TRUE, 300, std::move(noting));
  }
  // The labels of the tabs that lie at least partly in the tab area.
  std::string InView() const {
    std::string out;
    for (int i = 0; i < strip->m_nTabs; ++i) {
      CRect r, both;
      strip->GetTabRect(i, r);
      if (both.IntersectRect(&r, &strip->GetTabArea()))
        out += (out.empty() ? "" : " ") + std::string(strip->GetTabLabel(i)) + (i == strip->m_nActiveTab ? "*" : "");
    }
    return out;
  }
  // InView with the active tab moved to the end, as it is drawn.
  std::string InViewActiveLast() const {
    std::string out, active;
    std::istringstream words(InView());
    for (std::string w; words >> w;) {
      if (w.back() == '*')
        active = w;
      else
        out += (out.empty() ? "" : " ") + w;
    }
    return active.empty() ? out : out + (out.empty() ? "" : " ") + active;
  }
  CNotingStrip* noted = nullptr;
};

TEST_F(TabWndPaint, OnlyTheTabsInViewAreDrawnAndTheActiveOneLast) {
  for (int i = 0; i < 40; ++i) AddTab("t" + std::to_string(i));
  strip->SetActiveTab(1);
  noted->Take();
  strip->Invalidate();
  strip->UpdateWindow();
  const std::string drawn = noted->Take();
  EXPECT_EQ(InViewActiveLast(), drawn);
  EXPECT_EQ(std::string::npos, drawn.find("t39")) << "a tab far out of view";

  // Scrolled to the end: the tabs now in view, without the active one.
  for (int i = 0; i < 40; ++i) strip->ScrollTabsRight();
  strip->UpdateWindow();
  EXPECT_EQ(InViewActiveLast(), noted->Take());
  EXPECT_EQ(std::string::npos, InView().find("t1*"));
}

TEST_F(TabWndPaint, TabsAddedTogetherArePaintedOnce) {
  AddTab("a");
  strip->UpdateWindow();
  noted->Take();
  for (const char* label : {"b", "c", "d", "e"}) AddTab(label);
  strip->SetTabLabel(1, "bb");
  EXPECT_EQ("", noted->Take()) << "nothing is drawn before the strip is painted";
  strip->UpdateWindow();
  EXPECT_EQ("bb c d e a*", noted->Take());
}

TEST_F(TabWndPaint, ALockChangeRedrawsItsTabFromTheModel) {
  for (const char* label : {"a", "b", "c"}) AddTab(label);
  strip->SetActiveTab(0);
  strip->UpdateWindow();
  noted->Take();
  ASSERT_TRUE(strip->SetTabLocked(2, TRUE));
  EXPECT_TRUE(strip->GetModel().Tab(2)->locked);
  EXPECT_TRUE(strip->GetTabInfo(2)->m_bLocked) << "the drawn record follows the model";
  EXPECT_FALSE(strip->GetTabInfo(1)->m_bLocked);
  strip->UpdateWindow();
  const std::string drawn = noted->Take();
  EXPECT_NE(std::string::npos, drawn.find('c')) << "the locked tab is drawn again: " << drawn;
  EXPECT_EQ(std::string::npos, drawn.find('a')) << "a tab away from it is not: " << drawn;

  ASSERT_TRUE(strip->SetTabLocked(2, TRUE));
  strip->UpdateWindow();
  EXPECT_EQ("", noted->Take()) << "an unchanged lock draws nothing";
  EXPECT_TRUE(strip->IsTabLocked(2));

  ASSERT_TRUE(strip->SetTabLocked(2, FALSE));
  EXPECT_FALSE(strip->GetTabInfo(2)->m_bLocked);
  strip->UpdateWindow();
  EXPECT_NE(std::string::npos, noted->Take().find('c'));
  EXPECT_FALSE(strip->SetTabLocked(3, TRUE)) << "no such tab";
}

}  // namespace
}  // namespace tw::testing
