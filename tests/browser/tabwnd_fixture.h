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
#include "core/Settings.h"
#include "platform/testing/base.h"
#include "platform/testing/user.h"

namespace tw::testing {
namespace {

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
  CWnd parent;
  std::unique_ptr<CBCGTabWnd> strip;
  std::vector<std::unique_ptr<CWnd>> pages;
};

}  // namespace
}  // namespace tw::testing
