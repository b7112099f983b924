// Any bytes as mouse and key input on a tab strip of a few tabs: the first
// byte gives the number of tabs and the active one, then each three bytes
// are one event (what: press, release, move, double click of any button,
// another window taking the capture, Ctrl+PgUp / Ctrl+PgDn; where: a point
// on or around the strip). After every event the strip's tabs are a
// permutation of the tabs that were opened, one of them active, and no drag
// outlives the left button.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>
#include <vector>

#include <sanitizer/lsan_interface.h>
#include <windows.h>

#include "browser/TabWnd.h"
#include "core/Settings.h"
#include "platform/testing/base.h"
#include "platform/testing/user.h"

namespace {

struct Strip {
  tw::testing::ManualClock clock;
  tw::testing::UserSession session;
  CSettings settings;
  CWnd parent;
  CWnd other;
  CBCGTabWnd strip;
  std::vector<std::unique_ptr<CWnd>> pages;

  Strip() {
    g_pSettings = &settings;
    settings.LimitTabWidth = FALSE;
    if (!parent.CreateEx(0, AfxRegisterWndClass(0), "parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 200,
                         nullptr, nullptr) ||
        !other.CreateEx(0, AfxRegisterWndClass(0), "other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 500, 0, 100, 100,
                        nullptr, nullptr) ||
        !strip.Create(CBCGTabWnd::STYLE_3D_SCROLLED, CRect(0, 0, 360, 150), &parent, 1))
      std::abort();
  }
  void Reset(int nTabs) {
    strip.RemoveAllTabs();
    for (auto& page : pages) page->DestroyWindow();
    pages.clear();
    for (int i = 0; i < nTabs; ++i) {
      auto page = std::make_unique<CWnd>();
      const std::string label(static_cast<size_t>(1 + i * 3), static_cast<char>('a' + i));
      if (!page->Create(AfxRegisterWndClass(0), label.c_str(), WS_CHILD | WS_VISIBLE, CRect(0, 160, 10, 170), &parent,
                        100 + static_cast<UINT>(i)))
        std::abort();
      strip.InsertTab(page.get(), label.c_str());
      pages.push_back(std::move(page));
    }
  }
  void Check() const {
    std::set<CWnd*> open, shown;
    for (const auto& page : pages) open.insert(page.get());
    for (int i = 0; i < strip.GetTabsNum(); ++i) shown.insert(strip.GetTabWindow(i));
    if (strip.GetTabsNum() != static_cast<int>(pages.size()) || shown != open) std::abort();
    if (strip.GetActiveTab() < 0 || strip.GetActiveTab() >= strip.GetTabsNum()) std::abort();
    if (strip.IsDragging() && ::GetCapture() != strip.GetSafeHwnd()) std::abort();
  }
};

Strip& TheStrip() {
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
  __lsan::ScopedDisabler disabler;
#endif
#endif
  static Strip* strip = new Strip;
  return *strip;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  TheStrip();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1 || size > 3 * 200 + 1) return 0;
  using namespace tw::testing;
  Strip& s = TheStrip();
  s.Reset(1 + data[0] % 12);
  s.strip.SetActiveTab((data[0] / 12) % s.strip.GetTabsNum());
  const HWND hStrip = s.strip.GetSafeHwnd();
  static const int buttons[] = {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON};
  for (std::size_t i = 1; i + 2 < size; i += 3) {
    const int button = buttons[(data[i] >> 4) % 3];
    const POINT at = ScreenPoint(hStrip, static_cast<int>(data[i + 1]) * 2 - 40, static_cast<int>(data[i + 2]) - 20);
    switch (data[i] & 0x0F) {
      case 0: case 1: MouseDown(at, button); break;
      case 2: case 3: MouseUp(at, button); break;
      case 4: case 5: case 6: MoveMouse(at); break;
      case 7: DoubleClick(at, button); break;
      case 8: s.other.SetCapture(); ::ReleaseCapture(); break;
      case 9: case 10: {
        KeyDown(VK_CONTROL);
        MSG msg{hStrip, WM_KEYDOWN, static_cast<WPARAM>((data[i] & 0x0F) == 9 ? VK_PRIOR : VK_NEXT), 0, 0, {}};
        s.strip.PreTranslateMessage(&msg);
        KeyUp(VK_CONTROL);
        break;
      }
      case 11: s.strip.ScrollTabsRight(); break;
      case 12: s.strip.ScrollTabsLeft(); break;
      default: PumpMessages(); break;
    }
    s.Check();
  }
  for (int button : buttons)
    if (::GetKeyState(button) & 0x8000) MouseUp(ScreenPoint(hStrip, 1, 1), button);
  PumpMessages();
  s.Check();
  if (s.strip.IsDragging()) std::abort();
  return 0;
}
