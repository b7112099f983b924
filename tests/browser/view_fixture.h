#pragma once
// The tab tests' fixture with loading that survives tabs closing while
// their pages load (a filter or a page closing its window).
#include <algorithm>
#include <string>
#include <vector>

#include "tabs_fixture.h"

namespace tw::testing {
namespace {

class ViewTest : public TabsTest {
 protected:
  // Runs every tab's navigation to its end; a tab closed meanwhile is
  // passed over.
  void LoadTabs() {
    for (int round = 0; round < 4; ++round) {
      std::vector<CQuillmarView*> views;
      GetAllBrowserViews(&views);
      for (CQuillmarView* pView : views) {
        std::vector<CQuillmarView*> now;
        GetAllBrowserViews(&now);
        if (std::find(now.begin(), now.end(), pView) == now.end()) continue;
        if (tw::engine::Browser* b = EngineOf(pView)) CompleteNavigation(*b);
      }
      runner->Pump();
    }
  }
  // A new active tab showing the served page http://<name>.test/.
  CQuillmarView* Open(const std::string& name, const std::string& body = {}) {
    ServePage(name, body);
    CQuillmarView* pView = Frame()->OpenNewWindow(PageURL(name).c_str(), TRUE);
    LoadTabs();
    return pView;
  }
  BOOL IsOpen(CQuillmarView* pView) {
    std::vector<CQuillmarView*> now;
    GetAllBrowserViews(&now);
    return std::find(now.begin(), now.end(), pView) != now.end();
  }
  static std::string DocTitle(CQuillmarView* pView) { return std::string(pView->GetDocument()->GetTitle()); }
};

}  // namespace
}  // namespace tw::testing
