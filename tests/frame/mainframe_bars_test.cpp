// The main frame's bars: the rebar's bands in their order with ids, styles
// and sizes, the menu bar and the standard toolbar, the status bar's panes,
// the kit's look, and the pictures a skin replaces.
#include "../app/app_fixture.h"

#include <cstdio>

#include "core/Messages.h"
#include "frame/BandGrippers.h"
#include "frame/XPReBar.h"
#include "platform/testing/gdi.h"
#include "platform/testing/kit.h"
#include "platform/testing/paint.h"

namespace tw::testing {
namespace {

// Starts the program on a settings file written for the test, then reads the finished frame's bars
// back through Win32 and kit getters and compares them with expected values, often a whole bar as
// one text. The settings have to be in the file before the start. Tests that try several settings
// build an application and a runner per row and leave the fixture's own pair unstarted; each row
// closes its runner before the next begins. Clicks, commands and pixel checks work on the live
// windows.
class MainFrameBars : public AppTest {
 protected:
  // The settings are whole lines, each ending in \r\n, and land under [Generic]; without an
  // argument the section stays empty. A failed start comes back as false, so callers assert on it
  // before they touch the frame.
  bool Start(const std::string& settings = {}) {
    ExpectFrame();
    program.write("Tarnwick.ini", "[Generic]\r\n" + settings);
    return runner.Start();
  }
  // Usable only once the frame exists, and the reference dies with it.
  CReBarCtrl& ReBar() { return Frame()->GetReBar().GetReBarCtrl(); }
  AppRunner runner{app};
};

// A bitmap file of one colour.
void WriteSolidBitmap(const TempFolder& folder, const std::string& relative, int width, int height, COLORREF colour) {
  BmpFixture bmp;
  bmp.width = width;
  bmp.height = height;
  // The product is formed as an int before the cast, so it has to fit one; the largest picture
  // here, 300 by 20, needs 6000 pixels.
  bmp.pixels.assign(static_cast<size_t>(width * height), colour);
  const std::vector<std::uint8_t> bytes = MakeBmp(bmp);
  folder.write(relative, std::string(bytes.begin(), bytes.end()));
}

REBARBANDINFO BandInfo(CReBarCtrl& rebar, UINT nBand, UINT fMask) {
  // Zeroed first, so a field that fMask does not ask for reads as 0 instead of stack leftovers.
  REBARBANDINFO info = {};
  // The control tells the version of the structure by its size, so this has to be set before the
  // query.
  info.cbSize = sizeof info;
  info.fMask = fMask;
  rebar.GetBandInfo(nBand, &info);
  return info;
}

// The bands as "id style child-id min=WxH cx ideal", one line per band.
std::string DescribeBands(CReBarCtrl& rebar) {
  std::string out;
  // Bands are read by index, which is their order in the rebar, so comparing the text checks the
  // order too.
  for (UINT i = 0; i < rebar.GetBandCount(); ++i) {
    const REBARBANDINFO info =
        BandInfo(rebar, i, RBBIM_ID | RBBIM_STYLE | RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_SIZE | RBBIM_IDEALSIZE);
    char line[160];
    // The child is given by its control id because window handles differ from run to run; a band
    // without a child shows 0.
    std::snprintf(line, sizeof line, "%u 0x%X child=0x%X min=%ux%u cx=%u ideal=%u\n", info.wID, info.fStyle,
                  info.hwndChild ? GetDlgCtrlID(info.hwndChild) : 0, info.cxMinChild, info.cyMinChild, info.cx,
                  info.cxIdeal);
    out += line;
  }
  return out;
}

TEST_F(MainFrameBars, TheRebarHoldsTheMenuBarTheThrobberTheToolbarAndTheAddressBarInThatOrder) {
  struct Case {
    const char* name;
    const char* settings;
    bool throbber;
    const char* bands;  // %s: the menu bar's first item as WxH
  };
  // In the styles, bit 0x1 is RBBS_BREAK, which starts a new row. Band 32881 has 0xA0 in the first
  // case and so stays beside 32882; in the second it has 0xA1 and begins its own row.
  const Case cases[] = {
      {"large images, the throbber; the first run: the search band shares the address band's row",
       "LargeToolBar=1\r\n_ShowBusyAnimaion=1\r\n", true,
       "32949 0xA0 child=0xE806 min=%s cx=3000 ideal=3000\n"
       "108 0x22 child=0x6C min=28x20 cx=0 ideal=0\n"
       "32948 0xA1 child=0xE800 min=36x26 cx=648 ideal=648\n"
       "32882 0xA1 child=0x8072 min=0x24 cx=396 ideal=200\n"
       "32881 0xA0 child=0x8071 min=0x24 cx=358 ideal=300\n"
       "32880 0x2A1 child=0x8070 min=0x22 cx=0 ideal=0\n"},
      {"small images, no throbber: every later band one place up; not the first run: the address band is not "
       "maximised and the search band starts a row",
       "LargeToolBar=0\r\n_ShowBusyAnimaion=0\r\nInitialize=0\r\n", false,
       "32949 0xA0 child=0xE806 min=%s cx=3000 ideal=3000\n"
       "32948 0xA1 child=0xE800 min=32x22 cx=576 ideal=576\n"
       "32882 0xA1 child=0x8072 min=0x24 cx=0 ideal=200\n"
       "32881 0xA1 child=0x8071 min=0x24 cx=300 ideal=300\n"
       "32880 0x2A1 child=0x8070 min=0x22 cx=0 ideal=0\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CTestQuillmarApp rowApp;
    ExpectFrame();
    program.write("Tarnwick.ini", std::string("[Generic]\r\n") + c.settings);
    AppRunner rowRunner(rowApp);
    ASSERT_TRUE(rowRunner.Start());
    CMainFrame* pFrame = rowApp.GetMainFrame();
    // The item's size comes from the live menu bar, since it depends on the menu font and cannot
    // stand in the table as fixed numbers.
    CRect first;
    pFrame->GetMenuBar().GetItemRect(0, &first);
    char expected[512];
    // The table's text is itself the format, so it must hold exactly one %s and no other percent
    // sign. The temporary string lives until the call returns.
    std::snprintf(expected, sizeof expected, c.bands,
                  (std::to_string(first.Width()) + "x" + std::to_string(first.Height())).c_str());
    EXPECT_EQ(expected, DescribeBands(pFrame->GetReBar().GetReBarCtrl()));
    EXPECT_EQ(AFX_IDW_REBAR, pFrame->GetReBar().GetDlgCtrlID());
    EXPECT_EQ(static_cast<DWORD>(RBS_BANDBORDERS), pFrame->GetReBar().GetStyle() & RBS_BANDBORDERS);
    // Without the throbber its control has no window at all, which a null handle shows.
    EXPECT_EQ(c.throbber, pFrame->GetAnimateCtrl().GetSafeHwnd() != nullptr);
    // Compared as an optional, so a close that yields no exit code fails just as a nonzero code
    // does.
    EXPECT_EQ(std::optional<int>(0), rowRunner.Close());
  }
}

TEST_F(MainFrameBars, TheMenuBarAndTheToolbarLoseGripperAndBordersAndGetTips) {
  ASSERT_TRUE(Start("LargeToolBar=0\r\n"));
  CMainFrame* pFrame = Frame();
  // The complete style is compared, not a mask, so a leftover gripper or border bit would show.
  // The menu bar differs from the toolbar by CBRS_SIZE_DYNAMIC alone.
  const DWORD dwExpected = CBRS_ALIGN_TOP | CBRS_HIDE_INPLACE | CBRS_TOOLTIPS | CBRS_FLYBY;
  EXPECT_EQ(dwExpected | CBRS_SIZE_DYNAMIC, pFrame->GetMenuBar().GetBarStyle());
  EXPECT_EQ(dwExpected, pFrame->GetToolBar().GetBarStyle());
  // The element type is spelled out because the two pointers have different classes, from which a
  // braced list could not deduce a common one.
  for (CControlBar* pBar : std::initializer_list<CControlBar*>{&pFrame->GetMenuBar(), &pFrame->GetToolBar()}) {
    EXPECT_EQ(CRect(0, 0, 0, 0), pBar->GetBorders());
    EXPECT_EQ(static_cast<DWORD>(WS_CHILD | WS_VISIBLE), pBar->GetStyle() & (WS_CHILD | WS_VISIBLE));
  }
  EXPECT_TRUE(pFrame->GetMenuBar().IsCustomizeButton());
  EXPECT_TRUE(pFrame->GetToolBar().IsCustomizeButton());
  CString strText;
  pFrame->GetToolBar().GetWindowText(strText);
  EXPECT_EQ("Standard ToolBar", std::string(strText));
  EXPECT_EQ("&File>|&Edit>|&View>|F&avorites>|Secur&ity>|&Proxy>|Sc&ript>|&Tools>|&Window>|&Help>",
            DescribeMenuBar(pFrame->GetMenuBar()))
      << "the frame's menu while no tab is open";
  // The buttons of the resource, each with the next image; those that open
  // menus carry their drop-down's command (0: the menu only).
  std::string buttons;
  const CSkinToolBar& bar = pFrame->GetToolBar();
  // Counting starts at whatever image the first button has, so the test fixes the sequence and not
  // the place of the images in the shared list.
  const int nFirstImage = bar.GetButton(0)->GetImage();
  // Separators use up no image: the first five buttons take nFirstImage to nFirstImage + 4, and
  // 32920 after the separator must have nFirstImage + 5.
  for (int i = 0, nImage = nFirstImage; i < bar.GetCount(); ++i) {
    const CBCGToolbarButton* pButton = bar.GetButton(i);
    if (pButton->IsSeparator()) {
      buttons += "| ";
      continue;
    }
    // The count moves on whether or not the image matches, so one wrong image marks its own button
    // with an exclamation mark and does not shift the rest.
    buttons += std::to_string(pButton->m_nID) + (pButton->GetImage() == nImage++ ? " " : "! ");
  }
  EXPECT_EQ("32832 32831 32834 32836 32877 | 32920 33022 | 33069 33239 0 0 0 0 | 32845 32850 ", buttons);
}

TEST_F(MainFrameBars, TheMenuBarFillsItsBand) {
  ASSERT_TRUE(Start());
  CMainMenuBar& bar = Frame()->GetMenuBar();
  CReBarCtrl& rebar = ReBar();
  CRect band;
  ASSERT_TRUE(rebar.GetRect(rebar.IDToIndex(ID_BAND_MENU_BAR), &band));
  const CSize sizeButtons = bar.CalcLayout(LM_HORZ | LM_MRUWIDTH);
  // If the buttons filled the row by themselves, the next check could not tell a stretched bar
  // from an unstretched one.
  ASSERT_LT(sizeButtons.cx, band.Width()) << "the buttons alone are narrower than the row";
  // Docked horizontally, the bar takes its width from the band and its height from the buttons.
  EXPECT_EQ(CSize(band.Width(), sizeButtons.cy), bar.CalcLayout(LM_HORZ | LM_HORZDOCK));
  EXPECT_EQ(band.Height(), bar.CalcLayout(LM_VERTDOCK).cy);
}

TEST_F(MainFrameBars, TheStatusBarHasItsThirteenPanes) {
  ASSERT_TRUE(Start());
  CMainFrame* pFrame = Frame();
  EXPECT_EQ(AFX_IDW_STATUS_BAR, pFrame->GetStatusBar().GetDlgCtrlID());
  EXPECT_EQ(static_cast<DWORD>(CBRS_ALIGN_BOTTOM), pFrame->GetStatusBar().GetBarStyle() & CBRS_ALIGN_ANY);
  // One text for the whole bar, so a pane that is added, lost or moved, or whose tip changes,
  // breaks the comparison.
  EXPECT_EQ(
      "0* w0 i14x14 | 32803 w0 i14x14 | 32784 w40 | 32786 w0 i14x14 tip=Enable/Disable JavaScript | "
      "32787 w0 i14x14 tip=Enable/Disable Java | 32788 w0 i14x14 tip=Enable/Disable ActiveX | "
      "32789 w0 i14x14 tip=Enable/Disable ActiveX Download | 32791 w0 i14x14 tip=Enable/Disable Images | "
      "32790 w0 i14x14 tip=Enable/Disable Sounds | 32792 w0 i14x14 tip=Enable/Disable Videos | "
      "32821 w0 i14x14 | 32820 w0 i14x14 | 32819 w60",
      DescribeStatusBar(pFrame->GetStatusBar()));
}

TEST_F(MainFrameBars, PaneClicksBecomeCommandsAndTheRightButtonAsksForThePaneMenu) {
  struct Case {
    const char* name;
    int single_toggle;
    bool double_click;  // else a single left click
    // What the left button alone causes; the menu part is appended at the comparison, since every
    // row also clicks the right button.
    std::string expected;
  };
  const Case cases[] = {
      {"double click", 0, true, "command 32786|"},
      {"a single click does nothing", 0, false, ""},
      {"single toggle: the first click of a double click acts alone", 1, true, "command 32786|"},
      {"single toggle: a click", 1, false, "command 32786|"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CTestQuillmarApp rowApp;
    ExpectFrame();
    program.write("Tarnwick.ini", "[Generic]\r\n_StatusBarSingleToggle=" + std::to_string(c.single_toggle) + "\r\n");
    AppRunner rowRunner(rowApp);
    ASSERT_TRUE(rowRunner.Start());
    CMainFrame* pFrame = rowApp.GetMainFrame();
    CMainStatusBar& bar = pFrame->GetStatusBar();
    EXPECT_TRUE(bar.ArePaneClicksEnabled());
    CRect rect;
    // The pane is found by its command, so its place in the bar may change without harm to the
    // test.
    bar.GetItemRect(bar.CommandToIndex(ID_INDICATOR_JAVASCRIPT), &rect);
    // The clicks below take screen coordinates, while the bar gives the pane's rectangle in its
    // own.
    bar.ClientToScreen(&rect);
    ASSERT_FALSE(rect.IsRectEmpty());
    MessageLog log;
    // Watching begins after the start, so messages from the frame's creation do not reach the
    // text.
    log.Watch(pFrame->m_hWnd, "frame");
    if (c.double_click)
      DoubleClick(rect.CenterPoint());
    else
      Click(rect.CenterPoint());
    Click(rect.CenterPoint(), VK_RBUTTON);
    // Posted messages have to be delivered before the log is read.
    rowRunner.Pump();
    std::string heard;
    for (const LoggedMessage& m : log.messages()) {
      // The command id is the low word; the high word carries the notification code.
      if (m.message == WM_COMMAND) heard += "command " + std::to_string(LOWORD(m.wParam)) + "|";
      if (m.message == WM_STATUS_PANE_MENU) heard += "menu " + std::to_string(m.wParam) + "|";
    }
    // An exact match also catches repeats: had both clicks of a double click acted under the
    // single toggle, the text would begin with "command 32786|command 32786|".
    EXPECT_EQ(c.expected + "menu 32786|", heard);
    EXPECT_EQ(std::optional<int>(0), rowRunner.Close());
  }
}

TEST_F(MainFrameBars, TheKitsLookFollowsTheSettings) {
  struct Case {
    const char* name;
    const char* settings;
    BOOL xp;
    CSize menu_button, menu_image, button, image;
  };
  // In both rows a button is its image plus 6 pixels each way, as 14x13 gives 20x19, and compact
  // menus take 2 pixels off the menu image each way, 16x15 to 14x13.
  const Case cases[] = {
      {"XP look, compact menus, large images", "_OfficeXPStyle=1\r\n_CompactMenu=1\r\nLargeToolBar=1\r\n", TRUE,
       {20, 19}, {14, 13}, {26, 26}, {20, 20}},
      {"classic look, roomy menus, small images", "_OfficeXPStyle=0\r\n_CompactMenu=0\r\nLargeToolBar=0\r\n", FALSE,
       {22, 21}, {16, 15}, {22, 22}, {16, 16}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CTestQuillmarApp rowApp;
    ExpectFrame();
    program.write("Tarnwick.ini", std::string("[Generic]\r\n") + c.settings);
    AppRunner rowRunner(rowApp);
    ASSERT_TRUE(rowRunner.Start());
    CBCGVisualManager* pManager = CBCGVisualManager::GetInstance();
    EXPECT_EQ(c.xp, pManager->IsOfficeXPStyle());
    EXPECT_TRUE(pManager->IsLook2000());
    // These sizes are static in the kit and can outlive a row. The second row expects a different
    // value for each of the four, so leftovers of the first would fail it.
    EXPECT_EQ(c.menu_button, CBCGToolBar::GetMenuButtonSize());
    EXPECT_EQ(c.menu_image, CBCGToolBar::GetMenuImageSize());
    // The toolbar's resource decides the toolbar sizes.
    EXPECT_EQ(c.button, CBCGToolBar::GetButtonSize());
    EXPECT_EQ(c.image, CBCGToolBar::GetImageSize());
    EXPECT_TRUE(CBCGToolBar::IsQuickCustomization());
    EXPECT_FALSE(CBCGPopupMenu::AreMenuShadowsEnabled());
    EXPECT_STREQ("MS Shell Dlg", CBCGMenuBar::GetMenuFont().lfFaceName);
    EXPECT_EQ(std::optional<int>(0), rowRunner.Close());
  }
}

TEST_F(MainFrameBars, SkinFilesReplaceTheBuiltInPicturesTheyHold) {
  constexpr COLORREF kMain = RGB(200, 0, 0), kSecond = RGB(0, 200, 0), kStatus = RGB(0, 0, 200);
  struct Case {
    const char* name;
    std::vector<const char*> files;  // in skins\Blue
    bool main, second, status, background, folder;
  };
  const Case cases[] = {
      {"every file",
       {"TBarLN.bmp", "TBarLH.bmp", "StatusE.bmp", "Skin.bmp", "Folder.bmp"},
       true, true, true, true, true},
      {"the main set only: built-in second set", {"TBarLN.bmp"}, true, false, false, false, false},
      {"the second set alone changes nothing", {"TBarLH.bmp"}, false, false, false, false, false},
      {"no file", {}, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Declared before the application and the runner, so it is destroyed after them and the files
    // stay in place while the program runs.
    TempFolder skinless;  // a fresh program (and user) folder per row
    ScopedProgramFile file(skinless.linux_of("tarnwick"));
    for (const char* name : c.files) {
      const std::string f = name;
      const std::string path = "skins\\Blue\\" + f;
      // Fifteen images of 20x20 side by side, one for each button of the toolbar that is not a
      // separator.
      if (f == "TBarLN.bmp") WriteSolidBitmap(skinless, path, 15 * 20, 20, kMain);
      if (f == "TBarLH.bmp") WriteSolidBitmap(skinless, path, 15 * 20, 20, kSecond);
      if (f == "StatusE.bmp") WriteSolidBitmap(skinless, path, 140, 14, kStatus);
      if (f == "Skin.bmp") WriteSolidBitmap(skinless, path, 8, 8, kStatus);
      if (f == "Folder.bmp") WriteSolidBitmap(skinless, path, 32, 15, kStatus);
    }
    skinless.write("Tarnwick.ini", "[Generic]\r\nSkinName=Blue\r\nLargeToolBar=1\r\n_ShowBusyAnimaion=1\r\n");
    ExpectFrame();
    CTestQuillmarApp rowApp;
    AppRunner rowRunner(rowApp);
    ASSERT_TRUE(rowRunner.Start());
    CMainFrame* pFrame = rowApp.GetMainFrame();
    // The comparison with FALSE turns the BOOL into a bool, so any nonzero value equals true.
    EXPECT_EQ(c.main, pFrame->GetToolBar().IsMainFromSkin() != FALSE);
    const int nImage = pFrame->GetToolBar().GetButton(0)->GetImage();
    // Both sides are bools: where the skin has no main set, the row demands that the pixel is not
    // the skin's colour. One pixel is enough because the file is a single colour.
    EXPECT_EQ(c.main, CBCGToolBar::GetImages()->GetPixel(nImage, 5, 5) == kMain);
    EXPECT_EQ(c.second, CBCGToolBar::GetColdImages()->GetPixel(nImage, 5, 5) == kSecond);
    EXPECT_EQ(c.status, pFrame->GetStatusBar().GetPaneIconPixel(0, 5, 5) == kStatus);
    // The 32 pixels of width make two icons of 16. Rows without the file pass only if the built-in
    // list holds some other number of images.
    EXPECT_EQ(c.folder, pFrame->GetFavoritesImageList().GetImageCount() == 2) << "two icons in the skin's Folder.bmp";
    // The throbber's band has its own background whatever the skin; the
    // others have the skin's, when it has one.
    CReBarCtrl& rebar = pFrame->GetReBar().GetReBarCtrl();
    for (UINT i = 0; i < rebar.GetBandCount(); ++i) {
      const REBARBANDINFO info = BandInfo(rebar, i, RBBIM_ID | RBBIM_BACKGROUND);
      SCOPED_TRACE(info.wID);
      if (info.wID == IDC_THROBBER)
        EXPECT_NE(nullptr, info.hbmBack);
      else
        EXPECT_EQ(c.background, info.hbmBack != nullptr);
    }
    EXPECT_EQ(std::optional<int>(0), rowRunner.Close());
  }
}

TEST_F(MainFrameBars, UserImagesLiveWithTheFrame) {
  // With small images, 48 by 16 pixels make the three images counted below. The file has to exist
  // before the start.
  WriteSolidBitmap(program, "skins\\UserImgS.bmp", 48, 16, RGB(1, 2, 3));
  ASSERT_TRUE(Start("LargeToolBar=0\r\n"));
  // The addresses are equal: the kit points at the frame's own object and holds no copy, which is
  // why the pointer has to be cleared when the frame goes.
  EXPECT_EQ(&Frame()->GetUserImages(), CBCGToolBar::GetUserImages());
  EXPECT_EQ(3, CBCGToolBar::GetUserImages()->GetCount());
  EXPECT_EQ(std::optional<int>(0), runner.Close());
  EXPECT_EQ(nullptr, CBCGToolBar::GetUserImages()) << "the kit keeps no images of a frame that is gone";
}

TEST_F(MainFrameBars, TheXPLookPaintsTheGrippersAndTheRebarColour) {
  struct Case {
    const char* name;
    const char* settings;
    const char* gripper;  // the toolbar band's left column, rows top+4 .. top+7: s shadow, b rebar colour
  };
  const Case cases[] = {
      {"XP look with XP grippers", "_OfficeXPStyle=1\r\n_OfficeXPGrip=1\r\n", "sbsb"},
      {"XP look, the rebar's own grippers", "_OfficeXPStyle=1\r\n_OfficeXPGrip=0\r\n", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CTestQuillmarApp rowApp;
    ExpectFrame();
    program.write("Tarnwick.ini", std::string("[Generic]\r\n_ShowBusyAnimaion=0\r\n") + c.settings);
    AppRunner rowRunner(rowApp);
    ASSERT_TRUE(rowRunner.Start());
    CReBarCtrl& rebar = rowApp.GetMainFrame()->GetReBar().GetReBarCtrl();
    CRect band;
    // Looked up by id, because the band's index depends on whether the throbber is there.
    ASSERT_TRUE(rebar.GetRect(rebar.IDToIndex(ID_BAND_STANDARD_TOOLBAR), &band));
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW), bar = XPReBarColor();
    std::string column;
    for (int y = 4; y < 8; ++y) {
      const COLORREF p = WindowPixel(rebar.m_hWnd, band.left + 3, band.top + y);
      // A pixel of neither colour becomes a question mark, so a failure shows which of the four
      // rows is off.
      column += p == shadow ? 's' : p == bar ? 'b' : '?';
    }
    // With XP grippers the four rows must alternate, beginning with the shadow. With the rebar's
    // own grippers the exact drawing is left open, and the column just must not show the rebar
    // colour.
    if (c.gripper)
      EXPECT_EQ(c.gripper, column);
    else
      EXPECT_EQ(std::string::npos, column.find('b')) << column;
    EXPECT_EQ(std::optional<int>(0), rowRunner.Close());
  }
}

TEST_F(MainFrameBars, FixToolBarsTakesTheGrippersAwayAndBackAndLeavesTheThrobberAlone) {
  ASSERT_TRUE(Start("_ShowBusyAnimaion=1\r\n"));
  CReBarCtrl& rebar = ReBar();
  // Reads the styles afresh on each call, so the same lambda serves before and after every
  // command.
  auto styles = [&rebar] {
    std::string out;
    for (UINT i = 0; i < rebar.GetBandCount(); ++i) {
      char s[16];
      std::snprintf(s, sizeof s, "0x%X ", BandInfo(rebar, i, RBBIM_STYLE).fStyle);
      out += s;
    }
    return out;
  };
  // The check mark as a menu would ask for it.
  struct CheckProbe : CCmdUI {
    // Stays -1 if no handler sets the check, which keeps that case apart from 0, unchecked.
    int nCheck = -1;
    // The base versions act on a menu item or a control, and the probe has neither, so both
    // methods are replaced. The flag is still set, as CCmdUI does to note that a handler decided.
    void Enable(BOOL bOn) override { m_bEnableChanged = TRUE; }
    void SetCheck(int n) override { nCheck = n; }
  };
  auto checked = [this] {
    CheckProbe probe;
    probe.m_nID = ID_VIEW_FIX_TOOL_BARS;
    probe.DoUpdate(Frame(), FALSE);
    return probe.nCheck;
  };
  // Fixing swaps the gripper bit 0x80 for the no-gripper bit 0x100 and keeps the rest: 0xA0
  // becomes 0x120 and 0x2A1 becomes 0x321. The throbber, second in the list, stays 0x22
  // throughout.
  EXPECT_EQ("0xA0 0x22 0xA1 0xA1 0xA0 0x2A1 ", styles());
  EXPECT_EQ(0, checked());
  // Sent and not posted, so the command has run by the time the styles are read.
  Frame()->SendMessage(WM_COMMAND, ID_VIEW_FIX_TOOL_BARS);
  EXPECT_EQ("0x120 0x22 0x121 0x121 0x120 0x321 ", styles());
  EXPECT_EQ(1, checked());
  Frame()->SendMessage(WM_COMMAND, ID_VIEW_FIX_TOOL_BARS);
  EXPECT_EQ("0xA0 0x22 0xA1 0xA1 0xA0 0x2A1 ", styles());
  // One band freed by hand: the toolbar band's state decides for all.
  SetBandFixed(rebar, 0, TRUE);
  // Band 0 is now fixed while the toolbar's is not. A command that flipped each band by itself
  // would turn band 0 back to 0xA0; 0x120 shows that it follows the common new state.
  Frame()->SendMessage(WM_COMMAND, ID_VIEW_FIX_TOOL_BARS);
  EXPECT_EQ("0x120 0x22 0x121 0x121 0x120 0x321 ", styles());
}

}  // namespace
}  // namespace tw::testing
