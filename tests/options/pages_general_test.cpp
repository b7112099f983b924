// The pages of the general settings, the look and the bars: values in and
// out, the controls that follow others, the buttons that fill fields, and
// the checks of the number fields.
#include "options_fixture.h"

#include <gtest/gtest.h>

#include <string>

#include <afxwin.h>

#include "core/Messages.h"
#include "options/OptionPagesGeneral.h"
#include "options/SAPrefsDlg.h"
#include "platform/testing/base.h"
#include "platform/testing/dialog.h"
#include "platform/testing/mfc.h"
#include "platform/testing/msgbox.h"
#include "platform/testing/user.h"
#include "res/resource.h"

namespace tw::testing {
namespace {

// The tests share one course: set the page's members, let Run open the container with the page,
// work the controls in the lambda, then read the members again. In the lambda, d drives the
// container with its OK and Cancel buttons and p drives the page.
class GeneralPagesTest : public OptionPageTest {};

TEST_F(GeneralPagesTest, GeneralOneShowsAndTakesBackItsValues) {
  CQVGenericDlg page;
  page.m_LinkTarget = 1;
  page.m_Homepage = "http://home.test/";
  page.m_ShowProxy = 1;
  // Run returns the button that closed the container, so IDOK here also shows that the page
  // accepted its values.
  EXPECT_EQ(IDOK, Run(page, [](DialogDriver& d, DialogDriver& p) {
              EXPECT_EQ(1, p.Checked(1063));
              EXPECT_EQ("http://home.test/", p.Text(1068));
              EXPECT_FALSE(IsWindowVisible(p.Item(1206))) << "no user agent, no warning";
              p.Check(1064, false);
              ::SetFocus(::GetWindow(p.Item(1058), GW_CHILD));
              // The keys go to the edit field inside combo box 1058, which was given the focus
              // just before. Typing makes the field report its change as a user's input would, and
              // the warning depends on that.
              TypeText("Agent/1");
              EXPECT_TRUE(IsWindowVisible(p.Item(1206))) << "typing a user agent shows the warning";
              d.Press(IDOK);
            }));
  EXPECT_EQ(1, page.m_LinkTarget);
  // Clearing box 1064 comes back as 0, while the link target, which nobody touched, keeps its 1.
  EXPECT_EQ(0, page.m_ShowProxy);
  EXPECT_EQ("Agent/1", std::string(page.m_UserAgent));
}

TEST_F(GeneralPagesTest, FillingInTheHomePageLeavesTheUserAgentAsItWas) {
  CQVGenericDlg page;
  EXPECT_EQ(IDOK, Run(page, [](DialogDriver& d, DialogDriver& p) {
              // Agents of the list: the empty text begins every one of them.
              for (const char* agent : {"Mozilla/4.0 (compatible)", "Other/2.0"})
                SendMessageA(p.Item(1058), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(agent));
              // The button fills in the home page. A lookup of the empty agent text by its
              // beginning would match "Mozilla/4.0 (compatible)" at this moment, so the agent
              // field is checked here and its member again after OK.
              p.Press(1070);
              EXPECT_EQ("about:blank", p.Text(1068));
              EXPECT_EQ("", p.Text(1058));
              d.Press(IDOK);
            }));
  EXPECT_EQ("about:blank", std::string(page.m_Homepage));
  EXPECT_EQ("", std::string(page.m_UserAgent));
}

TEST_F(GeneralPagesTest, ExtendedMenuOptionsFollowTheirSwitchWhichWarnsWhenTurnedOn) {
  CQVGeneric2Dlg page;
  Run(page, [&](DialogDriver& d, DialogDriver& p) {
    EXPECT_FALSE(IsWindowEnabled(p.Item(1204)));
    EXPECT_FALSE(IsWindowEnabled(p.Item(1205)));
    // Queued before the box is checked, since the warning opens while the click is being handled.
    boxes.Answer(IDOK, "Extended Context Menu will appear instead");
    p.Check(1082);
    EXPECT_TRUE(IsWindowEnabled(p.Item(1204)));
    EXPECT_TRUE(IsWindowEnabled(p.Item(1205)));
    // No second answer is queued, as switching off must bring up no message.
    p.Check(1082, false);
    EXPECT_FALSE(IsWindowEnabled(p.Item(1205))) << "turning it off warns of nothing";
    d.Press(IDCANCEL);
  });
}

TEST_F(GeneralPagesTest, TheXPGripFollowsTheXPStyleAndTheFrameBoxIsTheInvertedSetting) {
  CQVDesignDlg page;
  page.m_bFrameClientArea = 1;
  Run(page, [&](DialogDriver& d, DialogDriver& p) {
    EXPECT_EQ(1, p.Checked(1045));
    // The grip box starts disabled because the style box 1044 is not checked yet. Checking it must
    // enable the grip at once, without closing the dialog.
    EXPECT_FALSE(IsWindowEnabled(p.Item(1047)));
    p.Check(1044);
    EXPECT_TRUE(IsWindowEnabled(p.Item(1047)));
    d.Press(IDOK);
  });
  EXPECT_EQ(1, page.m__OfficeXPStyle);
}

TEST_F(GeneralPagesTest, MouseOperationOffersTheClickActionsAndChecksTheRecognitionArea) {
  CQVMouseOperatorDlg page;
  // The names have to be added before Run, since the page fills its lists from them when it opens.
  // The stored action is an index into this array: 2 selects "Close" in list 1198.
  for (const char* name : {"Nothing", "Back", "Close"}) page.m_clickActionNames.Add(name);
  page.m_OperatorMButtonDown = 2;
  page.m_DblclkScrollRange = 0;
  Run(page, [&](DialogDriver& d, DialogDriver& p) {
    EXPECT_EQ((std::vector<std::string>{"Nothing", "Back", "Close"}), p.Items(1195));
    EXPECT_EQ(2, p.Selection(1198));
    // No action was set for this button, so its list shows no selection.
    EXPECT_EQ(-1, p.Selection(1195));
    // The range of 0 set above is below the minimum of 1, so the first OK brings up this message
    // and the dialog stays open. The second OK passes with 1024, the upper limit itself.
    boxes.Answer(IDOK, "Please enter an integer between 1 and 1024.");
    d.Press(IDOK);
    EXPECT_TRUE(IsWindowVisible(d.hwnd())) << "the dialog stays open";
    p.SetText(1050, "1024");
    d.Press(IDOK);
  });
  EXPECT_EQ(1024, page.m_DblclkScrollRange);
}

TEST_F(GeneralPagesTest, TheHistoryCountsTakeAnyNumberTheSpinOnlyGoesTo256) {
  CQVAddressBarDlg page;
  // Far above the 256 the spin reaches. Neither showing the number nor taking back the typed 6000
  // may cut it to that limit.
  page.m_AddressBarHistoryCount = 5000;
  Run(page, [&](DialogDriver& d, DialogDriver& p) {
    EXPECT_EQ("5000", p.Text(1144)) << "a stored count past the spin's range is shown as it is";
    p.SetText(1144, "6000");
    d.Press(IDOK);
  });
  EXPECT_EQ(6000, page.m_AddressBarHistoryCount);
}

TEST_F(GeneralPagesTest, TheExplorerBarMarginsAreCheckedOnTheirRanges) {
  CQVExplorerBarDlg page;
  page.m__ExplorerBarAutoVisibleBottom = page.m__ExplorerBarAutoVisibleLeft = 10;
  page.m__ExplorerBarAutoVisibleTop = page.m__ExplorerBarAutoVisibleRight = 10;
  // The time of 20 lies below its minimum of 50 and is what OK is refused for. The margins of 10
  // bring up no message of their own, as a single answer is queued.
  page.m__ExplorerBarAutoVisibleTime = 20;
  Run(page, [&](DialogDriver& d, DialogDriver&) {
    boxes.Answer(IDOK, "Please enter an integer between 50 and 10000.");
    d.Press(IDOK);
    // Needed to end the dialog, which the refused OK has left open.
    d.Press(IDCANCEL);
  });
  EXPECT_EQ(20, page.m__ExplorerBarAutoVisibleTime) << "Cancel takes nothing back";
}

}  // namespace
}  // namespace tw::testing
