#pragma once
// The whole browser started in-process (tests/app/app_fixture.h) with pages
// served from memory, and what a test of its tabs asks: open a page in a
// tab and let it load, the tabs' labels in strip order, the active one.
#include <algorithm>
#include <string>

#include "../app/app_fixture.h"

#include <engine/browser.h>
#include <engine/com_browser.h>

#include "browser/ChildFrame.h"
#include "browser/QuillmarDoc.h"
#include "browser/QuillmarView.h"
#include "browser/TabWnd.h"
#include "browser/TabbedMDIClient.h"
#include "platform/testing/engine.h"

namespace tw::testing {
namespace {

// The enabled state a menu item of the command would get from pTarget's
// route.
inline bool IsCommandEnabled(CCmdTarget* pTarget, UINT nID) {
  struct Probe : CCmdUI {
    bool bEnabled = true;
    void Enable(BOOL bOn) override {
      m_bEnableChanged = TRUE;
      bEnabled = bOn != FALSE;
    }
  } probe;
  probe.m_nID = nID;
  probe.DoUpdate(pTarget, TRUE);
  return probe.bEnabled;
}

class TabsTest : public AppTest {
 protected:
  // Starts the browser with these lines in [Generic] of "Tarnwick.ini".
  bool Start(const std::string& settings = {}, const std::string& command_line = {}) {
    ExpectFrame();
    program.write("Tarnwick.ini", "[Generic]\r\n" + settings);
    runner.emplace(app, command_line);
    return runner->Start();
  }
  // A page at http://<name>.test/ titled <name>.
  void ServePage(const std::string& name, const std::string& body = {}) {
    pages.Serve("http://" + name + ".test/", "<html><head><title>" + name + "</title></head><body>" + body +
                                                 "</body></html>");
  }
  static std::string PageURL(const std::string& name) { return "http://" + name + ".test/"; }

  static tw::engine::Browser* EngineOf(CQuillmarView* pView) {
    return pView && pView->m_pBrowserApp ? tw::engine::com::BrowserOf(pView->m_pBrowserApp) : nullptr;
  }
  // Runs every tab's navigation to its end, then the message loop.
  // A tab may close while its page loads (filters, a page closing
  // itself): each view is looked up again before it is used.
  void LoadAll() {
    for (int round = 0; round < 4; ++round) {
      std::vector<CQuillmarView*> views;
      GetAllBrowserViews(&views);
      for (CQuillmarView* pView : views)
        if (IsTabView(pView))
          if (tw::engine::Browser* b = EngineOf(pView)) CompleteNavigation(*b);
      runner->Pump();
    }
  }
  // The view is still one of the tabs' (it may have closed meanwhile).
  static bool IsTabView(CQuillmarView* pView) {
    std::vector<CQuillmarView*> now;
    GetAllBrowserViews(&now);
    return std::find(now.begin(), now.end(), pView) != now.end();
  }
  CBCGTabWnd& Strip() { return Frame()->GetTabbedClient().m_wndTabs; }
  // The labels in strip order, '*' after the active one.
  std::string Labels() {
    std::string out;
    for (int i = 0; i < Strip().m_nTabs; ++i) {
      if (!out.empty()) out += " ";
      out += std::string(Strip().GetTabLabel(i));
      if (i == Strip().m_nActiveTab) out += "*";
    }
    return out;
  }
  // The tabs' location URLs in strip order ("?" for a tab without a view).
  std::string TabURLs() {
    std::string out;
    for (int i = 0; i < Frame()->GetTabCount(); ++i) {
      CQuillmarView* pView = Frame()->GetTabView(i);
      out += (out.empty() ? "" : " ") + (pView ? std::string(pView->GetLocationURL()) : "?");
    }
    return out;
  }
  std::string ActiveLabel() {
    CQuillmarView* pView = GetActiveBrowserView();
    return pView ? std::string(pView->GetParentFrame()->GetTitle()) : "none";
  }

  ServedPages pages;
  std::optional<AppRunner> runner;
};

}  // namespace
}  // namespace tw::testing
