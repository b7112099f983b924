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
  void LoadTabs() { LoadAll(); }
  // A new active tab showing the served page http://<name>.test/.
  CQuillmarView* Open(const std::string& name, const std::string& body = {}) {
    ServePage(name, body);
    CQuillmarView* pView = Frame()->OpenNewWindow(PageURL(name).c_str(), TRUE);
    LoadTabs();
    return pView;
  }
  BOOL IsOpen(CQuillmarView* pView) { return IsTabView(pView); }
  static std::string DocTitle(CQuillmarView* pView) { return std::string(pView->GetDocument()->GetTitle()); }
};

}  // namespace
}  // namespace tw::testing
