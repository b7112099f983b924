// Links and texts dropped on a tab of the strip: the tab under the drop
// navigates to the text (CF_TEXT before the URL format); script texts, a
// locked tab and drops beside the tabs do nothing.
#include "tabs_fixture.h"

#include <map>

#include "browser/TabDropTarget.h"
#include "platform/testing/oledrag.h"

namespace tw::testing {
namespace {

class TabDrop : public TabsTest {
 protected:
  TabDrop() {
    for (const char* name : {"a", "b", "c", "d"}) ServePage(name);
  }
  void SetUp() override {
    ASSERT_TRUE(Start("NewTabPosition=0\r\n"));
    first = Frame()->OpenNewWindow(PageURL("a").c_str(), TRUE);
    second = Frame()->OpenNewWindow(PageURL("b").c_str(), FALSE);
    LoadAll();
    ASSERT_EQ(PageURL("a") + " " + PageURL("b"), TabURLs());
  }
  POINT OnTab(int nIndex) {
    CRect r;
    Strip().GetTabRect(nIndex, r);
    return POINT{r.CenterPoint().x, r.CenterPoint().y};
  }
  // Drops the formats at the point of the strip; the effect given.
  DWORD Drop(POINT client, const std::map<CLIPFORMAT, std::string>& formats) {
    IDataObject* data = MakeDataObject(formats);
    const DWORD effect = DragOnto(Strip().GetSafeHwnd(), client, data);
    data->Release();
    LoadAll();
    return effect;
  }
  static CLIPFORMAT URL() { return CTabBarDropTarget::URLFormat(); }
  static std::string Z(const std::string& s) { return s + std::string(1, '\0'); }

  CQuillmarView* first = nullptr;
  CQuillmarView* second = nullptr;
};

TEST_F(TabDrop, ALinkDroppedOnATabNavigatesThatTabAndTheTextWins) {
  EXPECT_EQ(DROPEFFECT_COPY, Drop(OnTab(1), {{CF_TEXT, Z(PageURL("c"))}, {URL(), Z(PageURL("d"))}}));
  EXPECT_EQ(PageURL("a") + " " + PageURL("c"), TabURLs());
  EXPECT_EQ(DROPEFFECT_COPY, Drop(OnTab(0), {{URL(), Z(PageURL("d"))}}));
  EXPECT_EQ(PageURL("d") + " " + PageURL("c"), TabURLs());
}

TEST_F(TabDrop, WithoutTheURLFormatOrBesideTheTabsNothingIsDropped) {
  CRect last;
  Strip().GetTabRect(1, last);
  const POINT beside{last.right + 20, last.CenterPoint().y};
  EXPECT_EQ(DROPEFFECT_NONE, Drop(beside, {{CF_TEXT, Z(PageURL("c"))}, {URL(), Z(PageURL("c"))}}));
  EXPECT_EQ(DROPEFFECT_NONE, Drop(OnTab(1), {{CF_TEXT, Z(PageURL("c"))}}));
  EXPECT_EQ(PageURL("a") + " " + PageURL("b"), TabURLs());
}

// A page sets its own drag data: a script text dropped on another site's
// tab would run there. Before, the text was navigated unchecked.
TEST_F(TabDrop, AScriptTextDoesNothing) {
  for (const std::string& text : {std::string("javascript:location='") + PageURL("c") + "'",
                                   std::string(" \t\x01JavaScript:location='") + PageURL("c") + "'",
                                   std::string("VBScript:location.href=\"") + PageURL("c") + "\""}) {
    Drop(OnTab(1), {{CF_TEXT, Z(text)}, {URL(), Z(text)}});
    EXPECT_EQ(PageURL("a") + " " + PageURL("b"), TabURLs()) << text;
    EXPECT_EQ("a b", std::string(Strip().GetTabLabel(0)) + " " + std::string(Strip().GetTabLabel(1))) << text;
  }
}

TEST_F(TabDrop, ALockedTabRefuses) {
  second->SetNavigationLock(TRUE);
  Drop(OnTab(1), {{CF_TEXT, Z(PageURL("c"))}, {URL(), Z(PageURL("c"))}});
  EXPECT_EQ(PageURL("a") + " " + PageURL("b"), TabURLs());
}

// A CF_TEXT block without a NUL is read to its end, never past it.
TEST_F(TabDrop, ATextBlockWithoutNulIsReadToItsSize) {
  Drop(OnTab(1), {{CF_TEXT, PageURL("c")}, {URL(), Z(PageURL("d"))}});
  EXPECT_EQ(PageURL("a") + " " + PageURL("c"), TabURLs());
}

}  // namespace
}  // namespace tw::testing
