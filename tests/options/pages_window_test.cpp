// The pages of the explorer panels, favorites, windows, tabs, start and
// exit inside the options dialog: every box and field in and out, the
// controls that follow others, the checks of the number fields, the file
// choosers and the tab colours.
#include "options_fixture.h"

#include <gtest/gtest.h>

#include <bcgcolorbutton.h>

#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <afxwin.h>

#include "core/Settings.h"
#include "options/OptionPagesWindow.h"
#include "options/SAPrefsDlg.h"
#include "platform/testing/base.h"
#include "platform/testing/chooser.h"
#include "platform/testing/dialog.h"
#include "platform/testing/locale.h"
#include "platform/testing/mfc.h"
#include "platform/testing/msgbox.h"
#include "platform/testing/user.h"
#include "res/resource.h"

namespace tw::testing {
namespace {

// Every test here runs one page inside the options dialog through Run: it fills the page's
// members, checks the controls from within the callback, and after the dialog closes reads the
// members back. The global settings pointer is redirected to an object of the fixture for the
// length of each test, so a page that reads or writes settings touches only that object.
class WindowPagesTest : public OptionPageTest {
 protected:
  // The old pointer is saved before it is replaced, and the members are already built when this
  // body runs, so the global points at a complete object.
  WindowPagesTest() {
    m_pOldSettings = g_pSettings;
    g_pSettings = &settings;
  }
  // The destructor body runs before the members are destroyed, so the global is put back while the
  // fixture's settings still exist.
  ~WindowPagesTest() override { g_pSettings = m_pOldSettings; }

  // Each box alone: set in its member, it is the only box shown checked;
  // cleared there and the next one ticked, OK gives exactly that back.
  template <class Page>
  void CheckBoxesOneByOne(const std::vector<std::pair<int, int Page::*>>& boxes) {
    const size_t n = boxes.size();
    for (size_t i = 0; i < n; ++i) {
      SCOPED_TRACE("box " + std::to_string(boxes[i].first));
      Page page;
      // The other listed members are left as the page's constructor set them. They have to start
      // at 0, or the check of the boxes shown fails for every box but this one.
      page.*boxes[i].second = 1;
      // The last box wraps round to the first. With four boxes, i = 3 gives next = 0; with a
      // single box next is i itself, so it is cleared, ticked again and expected back as 1.
      const size_t next = (i + 1) % n;
      EXPECT_EQ(IDOK, Run(page, [&](DialogDriver& d, DialogDriver& p) {
                  for (size_t j = 0; j < n; ++j) EXPECT_EQ(j == i ? 1 : 0, p.Checked(boxes[j].first)) << boxes[j].first;
                  // Clearing has to come before ticking. In a list of one, where both calls hit
                  // the same box, the other order would leave it unticked and the check after OK
                  // would fail.
                  p.Check(boxes[i].first, false);
                  p.Check(boxes[next].first);
                  d.Press(IDOK);
                }));
      for (size_t j = 0; j < n; ++j)
        EXPECT_EQ(j == next ? 1 : 0, page.*boxes[j].second) << boxes[j].first;
    }
  }

  // The 32-bit range message hands both limits back through pointers, which works because the
  // control lives in this process. The older message would cut the limits to 16 bits.
  static std::pair<int, int> SpinRange(HWND spin) {
    int lower = 0, upper = 0;
    SendMessageA(spin, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lower), reinterpret_cast<LPARAM>(&upper));
    return {lower, upper};
  }

  // Only the permanent handle map returns the page's own C++ object; a temporary wrapper would be
  // a plain CWnd and the cast would give null. Null also comes back when the handle has no object
  // attached or one of another class, so check the result before first use.
  static CBCGColorButton* ColorButton(HWND hwnd) {
    return dynamic_cast<CBCGColorButton*>(CWnd::FromHandlePermanent(hwnd));
  }

  // This is the object behind the global pointer while a test runs. Set its fields before Run, so
  // that the page finds them when it opens.
  CSettings settings;
  TempFolder temp;

 private:
  CSettings* m_pOldSettings = nullptr;
};

TEST_F(WindowPagesTest, EveryBoxOfThePlainPagesIsItsOwnSetting) {
  CheckBoxesOneByOne<CQVExplorerFavoritesDlg>({{1163, &CQVExplorerFavoritesDlg::m_DblClkOpenAllItem},
                                               {1174, &CQVExplorerFavoritesDlg::m_EditDragAndDrop},
                                               {1045, &CQVExplorerFavoritesDlg::m_FavoriteFocusPage},
                                               {1171, &CQVExplorerFavoritesDlg::m_SingleExpand}});
  CheckBoxesOneByOne<CQVBootDlg>({{1072, &CQVBootDlg::m_IgnoreParameterGived},
                                  {1071, &CQVBootDlg::m_RestoreLog},
                                  {1205, &CQVBootDlg::m_IgnoreBootByControlKey}});
  // Control ids are unique only within a page: 1045 is the search bar box here but the focus box
  // on the favorites panel page. Each list must therefore be read together with its page type.
  CheckBoxesOneByOne<CQVTerminateDlg>({{1044, &CQVTerminateDlg::m_TerminateAddressBar},
                                       {1046, &CQVTerminateDlg::m_TerminateClosedURL},
                                       {1050, &CQVTerminateDlg::m_TerminateCookie},
                                       {1048, &CQVTerminateDlg::m_TerminateInternetHistory},
                                       {1047, &CQVTerminateDlg::m_TerminateInternetTemporary},
                                       {1045, &CQVTerminateDlg::m_TerminateSearchBar},
                                       {1196, &CQVTerminateDlg::m_ShutdownPennwold}});
  CheckBoxesOneByOne<CQVExplorerWindowListDlg>({{1180, &CQVExplorerWindowListDlg::m_WindowParentMode},
                                                {1187, &CQVExplorerWindowListDlg::m_WindowListFocusPage},
                                                {1186, &CQVExplorerWindowListDlg::m_WindowListSingleExpand},
                                                {1211, &CQVExplorerWindowListDlg::m_WindowCollapaseNonActive}});
}

TEST_F(WindowPagesTest, TheFavoritesAndWindowBoxesAreTheirOwnSettings) {
  // The width field holds a valid value, so OK passes.
  struct Favorites : CQVFavoriteDlg {
    // 300 lies within the accepted 200 to 9999. The helper builds its pages itself, so a derived
    // type is the way to give it a start value, and pointers to members of the base convert to the
    // derived type.
    Favorites() { m_FavoriteLength = 300; }
  };
  CheckBoxesOneByOne<Favorites>({{1047, &CQVFavoriteDlg::m_FavoriteAlwaysTop},
                                 {1162, &CQVFavoriteDlg::m_FavoriteAutoSave},
                                 {1044, &CQVFavoriteDlg::m_FavoriteNewWindow},
                                 {1046, &CQVFavoriteDlg::m_SetFavoriteLength},
                                 {1048, &CQVFavoriteDlg::m_SortFavorite},
                                 {1172, &CQVFavoriteDlg::m_SetCopyedFolder},
                                 {1173, &CQVFavoriteDlg::m_OpenThisFolder},
                                 {1174, &CQVFavoriteDlg::m_CloseBeforeOpenFolder}});
  struct Window : CQVWindowDlg {
    // The tab count must be between 1 and 256 for OK to close the dialog, and 10 satisfies that on
    // each round.
    Window() { m_TabCount = 10; }
  };
  CheckBoxesOneByOne<Window>({{1088, &CQVWindowDlg::m_ActiveNewWindow},
                              {1086, &CQVWindowDlg::m_BlankNewWindow},
                              {1089, &CQVWindowDlg::m_DoNotNewWindowLocked},
                              {1090, &CQVWindowDlg::m_SetTabCount},
                              {1044, &CQVWindowDlg::m_ActiveTarnwick},
                              {1100, &CQVWindowDlg::m_DoNotCloseNavigateLocked}});
  struct Tab : CQVTabDlg {
    // The tab width is accepted from 30 to 9999, so 100 keeps the number check out of the way of
    // the boxes.
    Tab() { m_TabWidth = 100; }
  };
  CheckBoxesOneByOne<Tab>({{1097, &CQVTabDlg::m_HideSingleTab},
                           {1092, &CQVTabDlg::m_LimitTabWidth},
                           {1053, &CQVTabDlg::m_ShowTabIcon},
                           {1164, &CQVTabDlg::m_TabBottom},
                           {1165, &CQVTabDlg::m_TabWheel},
                           {1093, &CQVTabDlg::m_ScrollTab}});
  CheckBoxesOneByOne<CQVExplorerSnapshotDlg>({{1044, &CQVExplorerSnapshotDlg::m_CloseBeforeOpenSnapshot}});
  CheckBoxesOneByOne<CQVDetachDlg>({{1201, &CQVDetachDlg::m_DetachTab}});
}

TEST_F(WindowPagesTest, TheWindowListDoubleClickActionFollowsSingleClickOpening) {
  CQVExplorerWindowListDlg page;
  // 12 is the last of the thirteen actions, Navigation Lock, and 1 is Context Menu. Using the end
  // of the list shows that the whole range of indexes is reachable.
  page.m_WindowListMButtonDown = 12;
  page.m_WindowListRButtonDown = 1;
  Run(page, [&](DialogDriver& d, DialogDriver& p) {
    const std::vector<std::string> actions{
        "Nothing", "Context Menu", "Close", "Close All", "Close Children", "Add to Favorites", "Save As",
        "Refresh", "Refresh Completely", "Stop", "Copy Title", "Copy URL", "Navigation Lock"};
    for (int id : {1195, 1198, 1209}) EXPECT_EQ(actions, p.Items(id)) << id;
    EXPECT_EQ(12, p.Selection(1198));
    EXPECT_EQ(1, p.Selection(1209));
    // Box 1186 starts cleared, and the double click combo is enabled only while that box is
    // ticked. The change has to show at once, not only after OK.
    EXPECT_FALSE(IsWindowEnabled(p.Item(1195)));
    p.Check(1186);
    EXPECT_TRUE(IsWindowEnabled(p.Item(1195)));
    p.Select(1195, 5);
    // Clearing the box disables the combo but keeps its selection, so entry 5, Add to Favorites,
    // is still stored on OK along with the cleared box.
    p.Check(1186, false);
    EXPECT_FALSE(IsWindowEnabled(p.Item(1195)));
    d.Press(IDOK);
  });
  EXPECT_EQ(5, page.m_WindowListLButtonDblClk);
  EXPECT_EQ(0, page.m_WindowListSingleExpand);
}

TEST_F(WindowPagesTest, TheClosedPageCountTakesAnyNumberItsSpinGoesTo1024) {
  CQVExplorerClosedURLDlg page;
  // 2000 is above the spin's upper limit of 1024. It has to appear unchanged, since a spin that
  // wrote its own position into the field would show a value from its range instead.
  page.m_MaxClosedURL = 2000;
  Run(page, [&](DialogDriver& d, DialogDriver& p) {
    EXPECT_EQ((std::pair<int, int>{0, 1024}), SpinRange(p.Item(1057)));
    EXPECT_EQ("2000", p.Text(1181)) << "the spin sets no position of its own";
    // 3000 is also beyond the spin's range, yet OK stores it without any message box: the limit
    // belongs to the arrows, not to typed numbers.
    p.SetText(1181, "3000");
    d.Press(IDOK);
  });
  EXPECT_EQ(3000, page.m_MaxClosedURL);
}

TEST_F(WindowPagesTest, AStoredFavoritesWidthOutOfRangeIsReportedAsThePageOpens) {
  CQVFavoriteDlg page;
  page.m_FavoriteLength = 100;
  page.m_SortPreferred = 1;
  // The answer has to be queued before Run because the box appears while the page is still
  // opening, before the callback gets control. The stored 100 is below the minimum of 200.
  boxes.Answer(IDOK, "Please enter an integer between 200 and 9999.");
  Run(page, [&](DialogDriver& d, DialogDriver& p) {
    EXPECT_EQ("100", p.Text(1050));
    EXPECT_EQ((std::pair<int, int>{200, 9999}), SpinRange(p.Item(1165)));
    EXPECT_TRUE(IsWindowEnabled(p.Item(1045)));
    // The width still fails its check; the folder order follows the
    // priority shown all the same.
    boxes.Answer(IDOK, "Please enter an integer between 200 and 9999.");
    p.Select(1166, 0);
    EXPECT_FALSE(IsWindowEnabled(p.Item(1045)));
    // 9999 is the highest accepted width. No further answer is queued, so OK must pass without
    // another message.
    p.SetText(1050, "9999");
    d.Press(IDOK);
  });
  EXPECT_EQ(9999, page.m_FavoriteLength);
}

TEST_F(WindowPagesTest, FavoritesFolderOptionsFollowPriorityAndTheFavoritesFolder) {
  CQVFavoriteDlg page;
  page.m_FavoriteLength = 500;
  page.m_SortPreferred = 0;
  // While box 1172 is ticked, box 1047 is disabled; clearing it below enables 1047 again.
  page.m_SetCopyedFolder = 1;
  page.m_SortType = 2;
  Run(page, [&](DialogDriver& d, DialogDriver& p) {
    EXPECT_EQ((std::vector<std::string>{"Number of visits", "A to Z", "Z to A"}), p.Items(1058));
    EXPECT_EQ((std::vector<std::string>{"Nothing", "Favorite", "Folder"}), p.Items(1166));
    EXPECT_EQ(2, p.Selection(1058));
    // Priority 0, Nothing, leaves the folder order control disabled. Choosing 2, Folder, enables
    // it and going back to 0 disables it, so the control follows each change and not just the
    // first one.
    EXPECT_FALSE(IsWindowEnabled(p.Item(1045)));
    EXPECT_FALSE(IsWindowEnabled(p.Item(1047)));
    p.Select(1166, 2);
    EXPECT_TRUE(IsWindowEnabled(p.Item(1045)));
    p.Check(1172, false);
    EXPECT_TRUE(IsWindowEnabled(p.Item(1047)));
    p.Select(1166, 0);
    EXPECT_FALSE(IsWindowEnabled(p.Item(1045)));
    d.Press(IDOK);
  });
  EXPECT_EQ(0, page.m_SortPreferred);
  EXPECT_EQ(0, page.m_SetCopyedFolder);
}

TEST_F(WindowPagesTest, TheFavoritesFileComesFromTheChooserOrTheDefault) {
  temp.write("Fav\\Mine.qkm", "x");
  // The chooser opens in this folder, which is why the recorded line below names it. The setting
  // is also where a chosen file's folder is written back.
  settings.FavoriteDir = temp.win_path().c_str();
  CQVFavoriteDlg page;
  page.m_FavoriteLength = 500;
  page.m_FavoriteFile = "Old.qkm";
  Choosers choosers;
  // Answers are used in the order they are queued, so the first press of the browse button is
  // cancelled and the second returns the file.
  choosers.Answer(kOpenChooser, std::nullopt);
  choosers.Answer(kOpenChooser, temp.win("Fav\\Mine.qkm"));
  // The dialog is left with Cancel on purpose: the folder is written to the settings when the file
  // is chosen, so it survives although the page's own changes are dropped.
  EXPECT_EQ(IDCANCEL, Run(page, [&](DialogDriver& d, DialogDriver& p) {
              p.Press(1118);
              EXPECT_EQ("Old.qkm", p.Text(1051)) << "a cancelled chooser changes nothing";
              EXPECT_EQ(temp.win_path(), std::string(settings.FavoriteDir));
              p.Press(1118);
              EXPECT_EQ(temp.win("Fav\\Mine.qkm"), p.Text(1051));
              // The default button puts in a bare file name, without the folder of the file chosen
              // just before.
              p.Press(1052);
              EXPECT_EQ("Favorite.qkm", p.Text(1051));
              d.Press(IDCANCEL);
            }));
  ASSERT_EQ(2u, choosers.shown().size());
  EXPECT_EQ("open \"Open\" in \"" + temp.win_path() +
                "\" ext qkm filter *Tarnwick Favorites files(*.qkm) flags 0x80804",
            choosers.shown()[0].line);
  EXPECT_EQ(temp.win("Fav\\"), std::string(settings.FavoriteDir)) << "the chosen folder stays, Cancel or not";
}

TEST_F(WindowPagesTest, TheFileButtonsKeepWhatTheUserSetWhileTheWidthIsWrong) {
  temp.write("Mine.qkm", "x");
  CQVFavoriteDlg page;
  page.m_FavoriteLength = 500;
  Choosers choosers;
  choosers.Answer(kOpenChooser, temp.win("Mine.qkm"));
  Run(page, [&](DialogDriver& d, DialogDriver& p) {
    // The width stays at 100 until the end, so each action that exchanges data with the page fails
    // the check once. The priority combo, the default button and the browse button each need their
    // own queued answer.
    p.SetText(1050, "100");
    p.Check(1173);
    boxes.Answer(IDOK, "Please enter an integer between 200 and 9999.");  // the priority's exchange
    p.Select(1166, 1);
    boxes.Answer(IDOK, "Please enter an integer between 200 and 9999.");
    p.Press(1052);
    EXPECT_EQ("Favorite.qkm", p.Text(1051));
    // A failed exchange leaves the members old. If the button then wrote all of them back to the
    // controls, the tick and the priority set above would be lost.
    EXPECT_EQ(1, p.Checked(1173));
    EXPECT_EQ(1, p.Selection(1166));
    boxes.Answer(IDOK, "Please enter an integer between 200 and 9999.");
    p.Press(1118);
    EXPECT_EQ(temp.win("Mine.qkm"), p.Text(1051));
    EXPECT_EQ(1, p.Checked(1173));
    // 200 is the lowest accepted width, so OK now passes and the edits made while the width was
    // wrong reach the members.
    p.SetText(1050, "200");
    d.Press(IDOK);
  });
  EXPECT_EQ(temp.win("Mine.qkm"), std::string(page.m_FavoriteFile));
  EXPECT_EQ(1, page.m_OpenThisFolder);
  EXPECT_EQ(1, page.m_SortPreferred);
}

TEST_F(WindowPagesTest, WindowActivationBoxesHaveAThirdStateAndTheLimitIsChecked) {
  const std::vector<std::pair<int, int CQVWindowDlg::*>> sources{
      {1087, &CQVWindowDlg::m_ActiveBlankWindow}, {1095, &CQVWindowDlg::m_ActiveClosedURL},
      {1092, &CQVWindowDlg::m_ActiveFavorites},   {1094, &CQVWindowDlg::m_ActiveLinksBar},
      {1096, &CQVWindowDlg::m_ActiveAddressBar},  {1097, &CQVWindowDlg::m_ActiveSearchBar},
      {1098, &CQVWindowDlg::m_ActiveDDE},         {1099, &CQVWindowDlg::m_ActiveParameter}};
  CQVWindowDlg page;
  // 0 is below the minimum of 1, but here no answer is queued for the opening: the page shows the
  // 0 and reports it only on OK.
  page.m_TabCount = 0;
  // The states run 0, 1, 2 and start again, so over the eight boxes the third and the sixth open
  // in the indeterminate state.
  for (size_t i = 0; i < sources.size(); ++i) page.*sources[i].second = static_cast<int>(i % 3);
  // The two position lists are ordered differently, so an index means nothing without its list: 2
  // is Left of Active Tab in the first but Always Last in the second. Right of Active Tab is 3
  // here and 4 for the closing case.
  page.m_NewTabPosition = 3;
  page.m_ActiveTabClosed = 4;
  Run(page, [&](DialogDriver& d, DialogDriver& p) {
    for (size_t i = 0; i < sources.size(); ++i)
      EXPECT_EQ(static_cast<int>(i % 3), p.Checked(sources[i].first)) << sources[i].first;
    EXPECT_EQ((std::vector<std::string>{"Always Last", "Always First", "Left of Active Tab", "Right of Active Tab"}),
              p.Items(1168));
    EXPECT_EQ((std::vector<std::string>{"Z Order", "Always First", "Always Last", "Left of Active Tab",
                                        "Right of Active Tab"}),
              p.Items(1169));
    EXPECT_EQ(3, p.Selection(1168));
    EXPECT_EQ(4, p.Selection(1169));
    EXPECT_EQ((std::pair<int, int>{1, 256}), SpinRange(p.Item(1093)));
    EXPECT_EQ("0", p.Text(1091));
    // Setting the state directly puts all the boxes in the indeterminate state, whose value is 2;
    // the members must give back that 2 and not a plain yes or no.
    for (const auto& s : sources) CheckDlgButton(p.hwnd(), s.first, BST_INDETERMINATE);
    p.Select(1168, 1);
    boxes.Answer(IDOK, "Please enter an integer between 1 and 256.");
    // A refused OK leaves the dialog open, so the next value can be tried in the same run. 0 and
    // 257 are each refused with one box, and 256, the upper limit, closes the dialog.
    d.Press(IDOK);
    p.SetText(1091, "257");
    boxes.Answer(IDOK, "Please enter an integer between 1 and 256.");
    d.Press(IDOK);
    p.SetText(1091, "256");
    d.Press(IDOK);
  });
  for (const auto& s : sources) EXPECT_EQ(2, page.*s.second) << s.first;
  EXPECT_EQ(256, page.m_TabCount);
  EXPECT_EQ(1, page.m_NewTabPosition);
}

TEST_F(WindowPagesTest, TabColoursShowTheirMembersAndAutomaticIsStoredAsMinusOne) {
  // The XP look must be off, or the first click on a colour button would bring up a warning that
  // no answer is queued for.
  settings._OfficeXPStyle = 0;
  CQVTabDlg page;
  // 5 is below the minimum width of 30. It is reported only on the first OK, after the colours
  // have been changed, so the refused OK must not lose them.
  page.m_TabWidth = 5;
  page.m_ActiveTabColor = static_cast<int>(RGB(1, 2, 3));
  page.m_DeactiveTabString = static_cast<int>(RGB(9, 8, 7));
  page.m_TabRightClick = 5;
  Run(page, [&](DialogDriver& d, DialogDriver& p) {
    const std::vector<std::string> actions{"Nothing", "Context Menu", "Close", "Refresh", "Back", "Navigation Lock"};
    for (int id : {1174, 1173, 1170}) EXPECT_EQ(actions, p.Items(id)) << id;
    EXPECT_EQ(5, p.Selection(1173));
    EXPECT_EQ((std::pair<int, int>{30, 9999}), SpinRange(p.Item(1095)));
    // Buttons 1178 and 1179 are the tab colours and 1052 and 1054 the text colours. The two
    // members not set above are expected at -1 from the constructor, which as a COLORREF is
    // 0xFFFFFFFF, the value for automatic.
    const struct {
      int id;
      COLORREF color;
      int automatic;
    } buttons[] = {{1178, RGB(1, 2, 3), COLOR_BTNFACE},
                   {1052, static_cast<COLORREF>(-1), COLOR_BTNTEXT},
                   {1179, static_cast<COLORREF>(-1), COLOR_BTNFACE},
                   {1054, RGB(9, 8, 7), COLOR_BTNTEXT}};
    for (const auto& b : buttons) {
      CBCGColorButton* pButton = ColorButton(p.Item(b.id));
      // The assertion stops before a null pointer is used. It leaves the callback only, not the
      // test around it.
      ASSERT_NE(nullptr, pButton) << b.id;
      EXPECT_EQ(b.color, pButton->GetColor()) << b.id;
      EXPECT_EQ(::GetSysColor(b.automatic), pButton->GetAutomaticColor()) << b.id;
      EXPECT_EQ("Automatic", std::string(pButton->GetAutomaticLabel()));
      EXPECT_EQ("Other", std::string(pButton->GetOtherLabel()));
      EXPECT_TRUE(pButton->IsAutomaticEnabled() && pButton->IsOtherEnabled());
      EXPECT_EQ(10, pButton->GetColumnsNumber());
    }
    // The first colour chooses the automatic entry from the palette, the
    // last a colour of it.
    CBCGColorButton* pFirst = ColorButton(p.Item(1178));
    // The click opens the palette, and the messages have to be pumped before its window can be
    // asked for.
    Click(ScreenPoint(p.Item(1178), 5, 5));
    PumpMessages();
    ASSERT_NE(nullptr, pFirst->GetPaletteWnd());
    // This point lies in the automatic entry at the top of the palette, so the colour becomes -1
    // instead of the system colour that the entry stands for.
    Click(ScreenPoint(pFirst->GetPaletteWnd(), 20, 10));
    EXPECT_EQ(static_cast<COLORREF>(-1), pFirst->GetColor());
    // This button gets its colour by a direct call, not through the palette. The other two stay
    // untouched to show that both -1 and a real colour come back unchanged.
    ColorButton(p.Item(1052))->SetColor(RGB(40, 50, 60));
    boxes.Answer(IDOK, "Please enter an integer between 30 and 9999.");
    d.Press(IDOK);
    p.SetText(1094, "30");
    d.Press(IDOK);
  });
  EXPECT_EQ(-1, page.m_ActiveTabColor);
  EXPECT_EQ(static_cast<int>(RGB(40, 50, 60)), page.m_ActiveTabString);
  EXPECT_EQ(-1, page.m_DeactiveTabColor);
  EXPECT_EQ(static_cast<int>(RGB(9, 8, 7)), page.m_DeactiveTabString);
  EXPECT_EQ(30, page.m_TabWidth);
}

TEST_F(WindowPagesTest, TheXPLookWarnsOnceAboutTabColoursAndBlocksNothing) {
  struct Case {
    int xp;
    bool warns;
  } cases[] = {{1, true}, {0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("XP look " + std::to_string(c.xp));
    settings._OfficeXPStyle = c.xp;
    CQVTabDlg page;
    page.m_TabWidth = 100;
    Run(page, [&](DialogDriver& d, DialogDriver& p) {
      // One answer is queued for three clicks, so only the first click may warn. Each case builds
      // a new page, and the warned flag starts afresh with it.
      if (c.warns) boxes.Answer(IDOK, "You can't change tab colors when you are using Office XP Style.");
      for (int id : {1179, 1054, 1178}) {
        Click(ScreenPoint(p.Item(id), 5, 5));
        PumpMessages();
        // The palette opens even after the warning, and it must be closed with Escape before the
        // next button is clicked. The pointer is null when no palette is open.
        if (CBCGColorButton* pButton = ColorButton(p.Item(id)); pButton->GetPaletteWnd())
          ::SendMessageA(pButton->GetPaletteWnd(), WM_KEYDOWN, VK_ESCAPE, 0);
      }
      EXPECT_EQ(c.warns, page.m_bWarned != FALSE);
      d.Press(IDCANCEL);
    });
  }
}

TEST_F(WindowPagesTest, DetachBrowseButtonsFillTheirOwnField) {
  temp.write("Normal.exe", "x");
  temp.write("Shift.exe", "x");
  CQVDetachDlg page;
  page.m_DetachTabApp = "keep.exe";
  Choosers choosers;
  // The answers go to the presses in order: 1203 gets the Shift file, the first press of 1202 is
  // cancelled and the second gets the normal file. A mixed-up field would show as the wrong name.
  choosers.Answer(kOpenChooser, temp.win("Shift.exe"));
  choosers.Answer(kOpenChooser, std::nullopt);
  choosers.Answer(kOpenChooser, temp.win("Normal.exe"));
  Run(page, [&](DialogDriver& d, DialogDriver& p) {
    p.Press(1203);
    EXPECT_EQ("keep.exe", p.Text(1050));
    EXPECT_EQ(temp.win("Shift.exe"), p.Text(1051));
    p.Press(1202);
    EXPECT_EQ("keep.exe", p.Text(1050)) << "a cancelled chooser changes nothing";
    p.Press(1202);
    d.Press(IDOK);
  });
  ASSERT_EQ(3u, choosers.shown().size());
  EXPECT_EQ("open \"Open\" ext exe filter *Executable Files(*.exe) flags 0x81804", choosers.shown()[0].line);
  EXPECT_EQ(temp.win("Normal.exe"), std::string(page.m_DetachTabApp));
  EXPECT_EQ(temp.win("Shift.exe"), std::string(page.m_DetachTabAppWithShift));
}

// What a page is made of apart from its texts and layout: each control's
// class, id and style, and each combo's item count.
TEST_F(WindowPagesTest, TheJapanesePagesHoldTheSameControlsAsTheEnglish) {
  // Each row makes its page through a plain function pointer, which lambdas without captures
  // convert to. A fresh page is needed for each language, because the skeleton builds and runs one
  // per call.
  struct Row {
    const char* name;
    std::unique_ptr<CSAPrefsSubDlg> (*make)();
  };
  const Row rows[] = {
      {"Favorites", [] { return std::unique_ptr<CSAPrefsSubDlg>(new CQVExplorerFavoritesDlg); }},
      {"Window Snapshot", [] { return std::unique_ptr<CSAPrefsSubDlg>(new CQVExplorerSnapshotDlg); }},
      {"Window List", [] { return std::unique_ptr<CSAPrefsSubDlg>(new CQVExplorerWindowListDlg); }},
      {"Closed URL", [] { return std::unique_ptr<CSAPrefsSubDlg>(new CQVExplorerClosedURLDlg); }},
      {"Favorites General",
       [] {
         auto p = std::make_unique<CQVFavoriteDlg>();
         // The lowest accepted width is enough here; without a valid one the page would report it
         // while opening and no answer is queued.
         p->m_FavoriteLength = 200;
         return std::unique_ptr<CSAPrefsSubDlg>(std::move(p));
       }},
      {"Window",
       [] {
         auto p = std::make_unique<CQVWindowDlg>();
         p->m_TabCount = 1;
         return std::unique_ptr<CSAPrefsSubDlg>(std::move(p));
       }},
      {"Tab",
       [] {
         auto p = std::make_unique<CQVTabDlg>();
         p->m_TabWidth = 30;
         return std::unique_ptr<CSAPrefsSubDlg>(std::move(p));
       }},
      {"Detach", [] { return std::unique_ptr<CSAPrefsSubDlg>(new CQVDetachDlg); }},
      {"Start", [] { return std::unique_ptr<CSAPrefsSubDlg>(new CQVBootDlg); }},
      {"Exit", [] { return std::unique_ptr<CSAPrefsSubDlg>(new CQVTerminateDlg); }},
  };
  // The groups are the class, the id, which may be negative, and the style in hex. The greedy
  // middle skips the text and makes the last hex number before the closing bracketed part count as
  // the style, so neither text nor layout enters the comparison.
  const std::regex control(R"(^\s*(\S+) (-?\d+) .* (0x[0-9A-Fa-f]+) \([^)]*\)$)");
  auto skeleton = [&](const Row& row, std::string* pFirstText) {
    std::unique_ptr<CSAPrefsSubDlg> page = row.make();
    std::string out;
    Run(*page, [&](DialogDriver& d, DialogDriver& p) {
      std::istringstream lines(p.Tree());
      std::string line;
      while (std::getline(lines, line)) {
        std::smatch m;
        if (!std::regex_search(line, m, control)) continue;
        out += m[1].str() + " " + m[2].str() + " " + m[3].str();
        const int id = std::stoi(m[2].str());
        // Only the number of entries is compared, since the entries themselves are translated.
        if (m[1].str() == "ComboBox") out += " items " + std::to_string(p.Items(id).size());
        out += "\n";
      }
      // The first child window serves as a sample of the page's texts. A control without text
      // gives an empty string.
      if (pFirstText) *pFirstText = ::GetWindowTextLengthA(::GetWindow(p.hwnd(), GW_CHILD)) > 0
                                        ? p.Text(::GetDlgCtrlID(::GetWindow(p.hwnd(), GW_CHILD)))
                                        : "";
      d.Press(IDCANCEL);
    });
    return out;
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::string english_text, japanese_text;
    const std::string english = skeleton(row, &english_text);
    std::string japanese;
    {
      // 0x0411 is the Japanese locale. The page is both built and opened inside this scope, and
      // the old locale returns before the next row makes its English page.
      ScopedThreadLocale japan(0x0411);
      japanese = skeleton(row, &japanese_text);
    }
    // If the pattern matched no line, both skeletons would be empty and equal, and the comparison
    // below would pass without having compared anything.
    EXPECT_FALSE(english.empty());
    EXPECT_EQ(english, japanese);
    // Differing text proves that the second run really loaded the Japanese page; two runs of the
    // English one would also have equal skeletons.
    EXPECT_NE(english_text, japanese_text) << "the Japanese page has its own texts";
  }
}

}  // namespace
}  // namespace tw::testing
