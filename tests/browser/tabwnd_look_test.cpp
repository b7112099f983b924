// The strip's drawing by pixels in the kit's two looks, for an active and
// an inactive tab, locked or not, with and without a frame round the pages,
// the row on top and at the bottom.
#include "tabwnd_fixture.h"

#include <bcgvisual.h>

#include <set>

#include "browser/TabStripLook.h"
#include "platform/testing/paint.h"

namespace tw::testing {
namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 160, 0);
constexpr COLORREF kNavy = RGB(0, 0, 120);
constexpr COLORREF kActiveText = RGB(200, 0, 0);
constexpr COLORREF kInactiveText = RGB(120, 0, 120);

struct LookCase {
  bool xp;
  bool active;
  bool locked;
  int margin;
  bool top;
};

std::string Name(const LookCase& c) {
  return std::string(c.xp ? "xp" : "classic") + (c.active ? " active" : " inactive") + (c.locked ? " locked" : "") +
         " margin " + std::to_string(c.margin) + (c.top ? " top" : " bottom");
}

HBITMAP SolidBitmap(int cx, int cy, COLORREF clr) {
  HDC screen = ::GetDC(nullptr);
  HDC dc = ::CreateCompatibleDC(screen);
  HBITMAP bitmap = ::CreateCompatibleBitmap(screen, cx, cy);
  HGDIOBJ old = ::SelectObject(dc, bitmap);
  RECT r{0, 0, cx, cy};
  HBRUSH brush = ::CreateSolidBrush(clr);
  ::FillRect(dc, &r, brush);
  ::DeleteObject(brush);
  ::SelectObject(dc, old);
  ::DeleteDC(dc);
  ::ReleaseDC(nullptr, screen);
  return bitmap;
}

class TabWndLook : public TabWndTest {
 protected:
  void SetUp() override {
    settings.ActiveTabColor = static_cast<int>(kGreen);
    settings.ActiveTabString = static_cast<int>(kActiveText);
    settings.DeactiveTabColor = static_cast<int>(kNavy);
    settings.DeactiveTabString = static_cast<int>(kInactiveText);
    settings.ShowTabIcon = TRUE;
    settings._OfficeXPStyle = FALSE;
    settings.VisualStudioDotNET = FALSE;
    // Image 0 is the lock (red), image 1 the tab's own (blue).
    images = ::ImageList_Create(16, 16, ILC_COLOR24, 2, 0);
    for (COLORREF clr : {kRed, kBlue}) {
      HBITMAP bitmap = SolidBitmap(16, 16, clr);
      ::ImageList_Add(images, bitmap, nullptr);
      ::DeleteObject(bitmap);
    }
    MakeStrip(TRUE, 600);
    strip->SetImageList(images);
    for (const char* label : {"first page", "second page", "third page"}) AddTab(label);
    for (int i = 0; i < 3; ++i) strip->SetTabImage(i, 1);
  }
  void TearDown() override {
    CBCGVisualManager::SetDefaultManager(RUNTIME_CLASS(CBCGVisualManager));
    if (strip) strip->DestroyWindow();
    strip.reset();
    ::ImageList_Destroy(images);
  }
  void Apply(const LookCase& c) {
    settings._OfficeXPStyle = c.xp;
    CBCGVisualManager::SetDefaultManager(c.xp ? RUNTIME_CLASS(CBCGVisualManagerXP) : RUNTIME_CLASS(CBCGVisualManager));
    strip->SetLocation(c.top ? CBCGTabWnd::LOCATION_TOP : CBCGTabWnd::LOCATION_BOTTOM);
    strip->SetBorderMargin(c.margin);
    strip->SetActiveTab(c.active ? 1 : 0);
    strip->SetTabLocked(1, c.locked);
    strip->RecalcLayout();
    strip->Invalidate();
    PaintPending();
  }
  COLORREF At(int x, int y) const { return WindowPixel(strip->GetSafeHwnd(), x, y); }
  // The colours in a rectangle of the strip.
  std::set<COLORREF> Colours(const CRect& r) const {
    std::set<COLORREF> out;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) out.insert(At(x, y));
    return out;
  }

  HIMAGELIST images = nullptr;
};

TEST_F(TabWndLook, EachLookDrawsTheTabItsWay) {
  std::vector<LookCase> cases;
  for (bool xp : {false, true})
    for (bool active : {false, true})
      for (bool locked : {false, true})
        for (int margin : {0, 2})
          for (bool top : {true, false}) cases.push_back({xp, active, locked, margin, top});
  const COLORREF face = CTabStripLook::Face(), hi = CTabStripLook::Highlight(), shadow = CTabStripLook::Shadow();
  const COLORREF dark = CTabStripLook::DarkShadow(), text = CTabStripLook::Text();
  const COLORREF barBack = CTabStripLook::XPBarBackground();
  ASSERT_NE(barBack, hi);
  ASSERT_NE(barBack, face);
  for (const LookCase& c : cases) {
    SCOPED_TRACE(Name(c));
    Apply(c);
    CRect r;
    ASSERT_TRUE(strip->GetTabRect(1, r));
    const int midY = (r.top + r.bottom) / 2;
    // The background left of the icon: the colour settings in the classic
    // look only.
    COLORREF back = c.xp ? (c.active ? face : barBack) : (c.active ? kGreen : kNavy);
    EXPECT_EQ(back, At(r.left + 2, midY));
    // The left and right edges.
    EXPECT_EQ(c.xp ? (c.active ? hi : barBack) : hi, At(r.left, midY));
    EXPECT_EQ(c.xp ? (c.active ? dark : shadow) : RGB(0, 0, 0), At(r.right - 1, midY));
    // The edge away from the pages; toward them the tab stays open.
    if (!c.xp) {
      const int far = c.top ? r.top + (c.active ? 0 : 2) : r.bottom - 1 - (c.active ? 0 : 2);
      EXPECT_EQ(c.top ? hi : RGB(0, 0, 0), At(r.CenterPoint().x, far));
    }
    // The lock image replaces the tab's own while icons are shown.
    EXPECT_EQ(c.locked ? kRed : kBlue, At(r.left + 12, midY));
    // The label: engraved when locked, else in the look's text colour.
    const std::set<COLORREF> label = Colours(CRect(r.left + 24, r.top + 4, r.right - 4, r.bottom - 4));
    const COLORREF own = c.xp ? (c.active ? text : shadow) : (c.active ? kActiveText : kInactiveText);
    if (!c.locked || own != shadow) EXPECT_EQ(c.locked ? 0u : 1u, label.count(own));
    EXPECT_EQ(c.locked ? 1u : 0u, label.count(hi));
    if (c.locked) EXPECT_EQ(1u, label.count(shadow));
    // The frame round the pages: the outer edge only with a margin.
    CRect client;
    strip->GetClientRect(&client);
    const CRect& page = strip->GetPageArea();
    const CRect& area = strip->GetTabArea();
    const int frameY = c.top ? area.bottom + 2 : area.top - 3;
    if (c.margin > 0) {
      EXPECT_EQ(c.top ? hi : dark, At(client.Width() / 2, frameY));
      EXPECT_EQ(hi, At(0, (page.top + page.bottom) / 2));
      EXPECT_EQ(dark, At(client.right - 1, (page.top + page.bottom) / 2));
      EXPECT_EQ(face, At(page.left - 1, (page.top + page.bottom) / 2));
      EXPECT_EQ(face, At(client.Width() / 2, c.top ? page.top - 1 : page.bottom));
    } else {
      // A band in the face colour, then the pages, which reach the sides.
      EXPECT_EQ(face, At(client.Width() / 2, c.top ? page.top - 1 : page.bottom));
      EXPECT_EQ(0, page.left);
    }
  }
}

// The strip's buttons: raised in the classic look, flat in the XP look
// until the mouse is over one.
TEST_F(TabWndLook, TheButtonsAreDrawnInTheLook) {
  for (bool xp : {false, true}) {
    SCOPED_TRACE(xp ? "xp" : "classic");
    Apply({xp, true, false, 0, true});
    CWnd* button = strip->GetButton(CTabStripButton::close);
    ASSERT_NE(nullptr, button);
    CRect r;
    button->GetClientRect(&r);
    const HWND hButton = button->GetSafeHwnd();
    EXPECT_EQ(xp ? CTabStripLook::XPBarBackground() : CTabStripLook::Highlight(), WindowPixel(hButton, 0, 0));
    EXPECT_EQ(xp ? CTabStripLook::XPBarBackground() : CTabStripLook::DarkShadow(),
              WindowPixel(hButton, r.right - 1, r.bottom - 1));
    EXPECT_EQ(xp ? CTabStripLook::XPBarBackground() : CTabStripLook::Face(), WindowPixel(hButton, 3, r.bottom - 3));
  }
}

TEST_F(TabWndLook, ALockedTabShowsItsOwnImageWhileIconsAreOff) {
  settings.ShowTabIcon = FALSE;
  Apply({false, false, true, 0, true});
  CRect r;
  ASSERT_TRUE(strip->GetTabRect(1, r));
  EXPECT_EQ(kBlue, At(r.left + 12, (r.top + r.bottom) / 2));
}

}  // namespace
}  // namespace tw::testing
