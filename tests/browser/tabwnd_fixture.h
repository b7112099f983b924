#pragma once
// A tab strip on its own: a top-level parent, plain windows standing for the
// tabs (they have no browser view, so a removal falls back to the window
// after the removed one), the settings the strip reads, and the strip as
// one string ("a *b c", the active tab marked).
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <afxwin.h>

#include "browser/TabWnd.h"
#include "core/Messages.h"
#include "core/Settings.h"
#include "platform/testing/base.h"
#include "platform/testing/user.h"

namespace tw::testing {
namespace {

// The strip's parent; while recording it notes the strip's reports to the
// main window, one line each, points in the strip's client coordinates.
class CRecordingParent : public CWnd {
 public:
  std::string Take() {
    std::string out;
    for (const std::string& line : lines) out += (out.empty() ? "" : "\n") + line;
    lines.clear();
    return out;
  }
  std::vector<std::string> lines;
  HWND hStrip = nullptr;
  BOOL recording = FALSE;
  LRESULT dropResult = 0;

 protected:
  std::string Point(POINT screen) const {
    ::ScreenToClient(hStrip, &screen);
    return "(" + std::to_string(screen.x) + "," + std::to_string(screen.y) + ")";
  }
  std::string Tab(LPARAM lParam) const {
    CWnd* wnd = reinterpret_cast<CWnd*>(lParam);
    if (!wnd) return "none";
    CString title;
    wnd->GetWindowText(title);
    return std::string(title);
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (recording) {
      if (message == WM_TAB_DRAG_OVER)
        lines.push_back("drag over " + Point(*reinterpret_cast<POINT*>(wParam)) + " " + Tab(lParam));
      else if (message == WM_TAB_DROP)
        lines.push_back("drop " + Point(*reinterpret_cast<POINT*>(wParam)) + " " + Tab(lParam));
      else if (message == WM_TAB_DETACHED)
        lines.push_back("detached " + Point(POINT{static_cast<LONG>(wParam), static_cast<LONG>(lParam)}));
      else if (message == WM_COMMAND)
        lines.push_back("command " + std::to_string(LOWORD(wParam)));
      else if (message == BCGM_ONCHANGE_ACTIVE_TAB)
        lines.push_back("active " + std::to_string(static_cast<int>(wParam)));
      else if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK)
        lines.push_back(std::string(message == WM_LBUTTONDOWN ? "press" : "double click") + " parent (" +
                        std::to_string(GET_X_LPARAM(lParam)) + "," + std::to_string(GET_Y_LPARAM(lParam)) + ")");
    }
    if (message == WM_TAB_DROP) return dropResult;
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

class TabWndTest : public ::testing::Test {
 protected:
  TabWndTest() {
    CWnd::DeleteTempMap();
    previous = g_pSettings;
    g_pSettings = &settings;
    settings.LimitTabWidth = FALSE;
    settings.TabScrollOffset = 40;
  }
  ~TabWndTest() override {
    if (strip) strip->DestroyWindow();
    strip.reset();
    for (auto& page : pages) page->DestroyWindow();
    if (parent.GetSafeHwnd()) parent.DestroyWindow();
    g_pSettings = previous;
  }
  // The strip (a CBCGTabWnd unless one is given) in a parent of that client
  // width; rows on top, margin 0.
  void MakeStrip(BOOL bButtons, int nWidth = 600, std::unique_ptr<CBCGTabWnd> pStrip = nullptr) {
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                nWidth + 40, 300, nullptr, nullptr));
    strip = pStrip ? std::move(pStrip) : std::make_unique<CBCGTabWnd>();
    ASSERT_TRUE(strip->Create(bButtons ? CBCGTabWnd::STYLE_3D_SCROLLED : CBCGTabWnd::STYLE_3D, CRect(0, 0, nWidth, 200),
                              &parent, 1));
    parent.hStrip = strip->GetSafeHwnd();
  }
  // A tab window titled label, appended.
  CWnd* AddTab(const std::string& label) {
    auto page = std::make_unique<CWnd>();
    EXPECT_TRUE(page->Create(AfxRegisterWndClass(0), label.c_str(), WS_CHILD | WS_VISIBLE, CRect(0, 210, 10, 220),
                             &parent, 100 + static_cast<UINT>(pages.size())));
    CWnd* wnd = page.get();
    pages.push_back(std::move(page));
    strip->InsertTab(wnd, label.c_str());
    return wnd;
  }
  // The strip emptied and its tab windows gone, then one tab of each label.
  void ResetTabs(std::initializer_list<const char*> labels) {
    strip->RemoveAllTabs();
    for (auto& page : pages) page->DestroyWindow();
    pages.clear();
    for (const char* label : labels) AddTab(label);
  }
  std::string State() const {
    std::string out;
    for (int i = 0; i < strip->m_nTabs; ++i) {
      if (!out.empty()) out += " ";
      if (i == strip->m_nActiveTab) out += "*";
      out += std::string(strip->GetTabLabel(i));
    }
    return out;
  }
  int Width(int i) const {
    CRect r;
    strip->GetTabRect(i, r);
    return r.Width();
  }

  ManualClock clock;
  UserSession session;
  CSettings settings;
  CSettings* previous = nullptr;
  CRecordingParent parent;
  std::unique_ptr<CBCGTabWnd> strip;
  std::vector<std::unique_ptr<CWnd>> pages;
};

}  // namespace
}  // namespace tw::testing
