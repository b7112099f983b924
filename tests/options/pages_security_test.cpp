// The pages of the browsing switches, scripts, tray, mail client and
// confirmations: values in and out, the box that follows the script switch,
// the tray icon chooser and the mail client's file chooser.
#include "options_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <afxwin.h>
#include <commctrl.h>

#include "options/OptionPagesSecurity.h"
#include "options/SAPrefsDlg.h"
#include "platform/testing/base.h"
#include "platform/testing/chooser.h"
#include "platform/testing/dialog.h"
#include "platform/testing/locale.h"
#include "platform/testing/mfc.h"
#include "platform/testing/msgbox.h"
#include "platform/testing/paint.h"
#include "platform/testing/user.h"
#include "res/resource.h"

namespace tw::testing {
namespace {

// The tests share the fixture's Run, which shows a page inside the options dialog, and its boxes,
// which answer the message boxes a page brings up.
class SecurityPagesTest : public OptionPageTest {};

// Every box of a page against its member: its label, shown as handed in,
// and each one turned over comes back turned over. Each round starts the
// boxes from one bit of their row number, so across the rounds no two rows
// start alike in every round: two boxes bound to each other's member show.
struct BoxRow {
  int id;
  const char* label;
};

template <class Page>
struct PageBoxes {
  // Each row ties a control id and its label to the member the box should be bound to. The pointer
  // to member lets one routine read and write the fields of different page classes.
  std::vector<std::pair<BoxRow, int Page::*>> rows;
};

template <class Page, class RunFn>
void CheckEveryBox(RunFn run, const PageBoxes<Page>& table) {
  // Runs one round for each bit needed to number the rows: 12 rows take four rounds, and so do 9.
  // A table needs at least two rows, since with a single one the loop condition fails at once and
  // nothing is checked.
  const size_t n = table.rows.size();
  for (int bit = 0; (size_t{1} << bit) < n; ++bit) {
    SCOPED_TRACE("round " + std::to_string(bit));
    // Row 5 is 101 in binary and starts checked in rounds 0 and 2 and clear in the others. Row 4
    // is 100 and differs from it in round 0, so if their boxes were exchanged, that round would
    // show it.
    auto start = [bit](size_t row) { return static_cast<int>((row >> bit) & 1); };
    // A new page for each round, so that no value is carried over from the one before.
    Page page;
    for (size_t i = 0; i < n; ++i) page.*(table.rows[i].second) = start(i);
    EXPECT_EQ(IDOK, run(page, [&](DialogDriver& d, DialogDriver& p) {
                for (size_t i = 0; i < n; ++i) {
                  const BoxRow& box = table.rows[i].first;
                  EXPECT_EQ(std::string(box.label), p.Text(box.id));
                  EXPECT_EQ(start(i), p.Checked(box.id)) << box.label;
                  // Sets the opposite of the starting value. All boxes are turned in one pass and
                  // compared only after OK, when the page has written its members.
                  p.Check(box.id, start(i) == 0);
                }
                d.Press(IDOK);
              }));
    // The members now have to be the reverse of the start. A box that is shown correctly but never
    // written back fails here.
    for (size_t i = 0; i < n; ++i) EXPECT_EQ(1 - start(i), page.*(table.rows[i].second)) << table.rows[i].first.label;
  }
}

TEST_F(SecurityPagesTest, SecurityBoxesShowAndTakeBackTheirMembers) {
  PageBoxes<CQVSecurityDlg> table{{
      {{1080, "Allow &Cookies"}, &CQVSecurityDlg::m_bAllowCookies},
      {{1078, "Enable ActiveX &Download"}, &CQVSecurityDlg::m_DownloadActiveXEnabled},
      {{1055, "Do not Use Cac&he"}, &CQVSecurityDlg::m_IgnoreCache},
      {{1056, "Close Error D&ialogs"}, &CQVSecurityDlg::m_IgnoreDialog},
      {{1076, "Enable &Java"}, &CQVSecurityDlg::m_JavaEnabled},
      {{1075, "Enable Java&Script"}, &CQVSecurityDlg::m_JavaScriptEnabled},
      {{1079, "Load &Images"}, &CQVSecurityDlg::m_PictureEnabled},
      {{1074, "&Refresh page if security settings are changed"}, &CQVSecurityDlg::m_RefreshSettingChanged},
      {{1077, "Enable Active&X"}, &CQVSecurityDlg::m_RunActiveXEnabled},
      {{1054, "Allow S&ession Cookies"}, &CQVSecurityDlg::m_bAllowSessionCookies},
      {{1050, "Play S&ounds"}, &CQVSecurityDlg::m_SoundEnabled},
      {{1051, "Play &Videos"}, &CQVSecurityDlg::m_VideoEnabled},
  }};
  // Run belongs to the fixture, and CheckEveryBox is a free function, so the lambda carries the
  // call across. It takes the page by its base class and works for any page of the dialog.
  CheckEveryBox([this](CSAPrefsSubDlg& page, auto check) { return Run(page, check); }, table);
}

TEST_F(SecurityPagesTest, ConfirmBoxesShowAndTakeBackTheirMembers) {
  PageBoxes<CQVAlertDlg> table{{
      {{1082, "Conf&irm when closing Tarnwick"}, &CQVAlertDlg::m_AlertQuit},
      {{1084, "Confirm when closing &all windows"}, &CQVAlertDlg::m_AlertCloseAllWindow},
      {{1083, "Confirm when closing all windows on the &right"}, &CQVAlertDlg::m_AlertCloseRightWindow},
      {{1074, "Confirm when closing wi&ndows other than the active window"}, &CQVAlertDlg::m_AlertCloseNotActiveWindow},
      {{1044, "Confirm when deleting &Favorites"}, &CQVAlertDlg::m_AlertRemoveFavorite},
      {{1045, "Warn when a &selected link will open multiple windows"}, &CQVAlertDlg::m_AlertOpenSelectedLink},
      {{1085, "Confirm when closing all windows on the &left"}, &CQVAlertDlg::m_AlertCloseLeftWindow},
      {{1075, "Confirm when closing already browsed win&dows"}, &CQVAlertDlg::m_AlertCloseRead},
      {{1046, "Warn when cl&osing Tarnwick if downloading"}, &CQVAlertDlg::m_bAlertQuitDownloading},
  }};
  CheckEveryBox([this](CSAPrefsSubDlg& page, auto check) { return Run(page, check); }, table);
}

TEST_F(SecurityPagesTest, TheOnLoadBoxFollowsTheScriptSwitchWhichAsksForARestartEachTimeItIsSet) {
  CQVScriptDlg page;
  // The dependent box starts checked while the switch it depends on is off, so the test can tell a
  // disabled box from a cleared one.
  page.m_EnableOnLoadScript = 1;
  EXPECT_EQ(IDOK, Run(page, [&](DialogDriver& d, DialogDriver& p) {
              EXPECT_FALSE(IsWindowEnabled(p.Item(1198)));
              EXPECT_EQ(1, p.Checked(1198));
              // The answer has to be ready before the box is checked, because the message appears
              // while the click is being handled.
              boxes.Answer(IDOK, "Please restart Tarnwick to activate Scripts menu");
              p.Check(1197);
              EXPECT_TRUE(IsWindowEnabled(p.Item(1198)));
              p.Check(1197, false);
              EXPECT_FALSE(IsWindowEnabled(p.Item(1198)));
              EXPECT_EQ(1, p.Checked(1198)) << "disabled, the box keeps its value";
              boxes.Answer(IDOK, "Registry information will be added the next time you start Tarnwick.");
              p.Check(1197);
              d.Press(IDOK);
            }));
  ASSERT_EQ(2u, boxes.shown().size()) << "clearing the switch warns of nothing";
  // The type combines buttons and icon in one number; the mask leaves only the icon bits for the
  // comparison.
  EXPECT_EQ(static_cast<UINT>(MB_ICONWARNING), boxes.shown()[0].type & MB_ICONMASK);
  EXPECT_EQ(1, page.m_EnableScript);
  // The value was on the page through every enabling and disabling, and it is written back as it
  // was.
  EXPECT_EQ(1, page.m_EnableOnLoadScript);
}

// The tray page: the chosen icon drawn left of the spin, matched pixel for
// pixel against the icon drawn on the page's own background.
class TrayPageTest : public SecurityPagesTest {
 protected:
  // Where the page draws its icon, in page client coordinates.
  static POINT IconOrigin(HWND page) {
    RECT rc;
    GetWindowRect(GetDlgItem(page, 1057), &rc);
    // Converts the rectangle from screen to page coordinates. A RECT is passed as two points, its
    // top left and bottom right corners.
    MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&rc), 2);
    // The square begins 20 pixels left of the spin and is centred on its height. With the spin's
    // left at 100, top at 50 and bottom at 74, the origin is 80, 54.
    return {rc.left - 20, rc.top + (rc.bottom - rc.top - 16) / 2};
  }

  // Whether the 16x16 square at the origin shows the tray icon resource.
  static ::testing::AssertionResult ShowsIcon(HWND page, UINT nIconId) {
    const POINT at = IconOrigin(page);
    // Taken three pixels left of the square, where the icon cannot cover the background.
    const COLORREF background = WindowPixel(page, at.x - 3, at.y);
    HICON hIcon = static_cast<HICON>(LoadImage(AfxGetResourceHandle(), MAKEINTRESOURCE(nIconId), IMAGE_ICON, 16, 16, 0));
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    // The bitmap is made to match the screen and not the memory context, because a new memory
    // context holds a monochrome bitmap and one made to match it would lose the colours.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 16, 16);
    HGDIOBJ old = SelectObject(mem, bitmap);
    HBRUSH brush = CreateSolidBrush(background);
    RECT all{0, 0, 16, 16};
    // The background goes under the icon first, so that its transparent parts compare equal to
    // those on the page.
    FillRect(mem, &all, brush);
    DrawIconEx(mem, 0, 0, hIcon, 16, 16, 0, nullptr, DI_NORMAL);
    int differing = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x)
        if (GetPixel(mem, x, y) != WindowPixel(page, at.x + x, at.y + y)) ++differing;
    // A bitmap cannot be deleted while it is selected into a device context, so the old one goes
    // back first.
    SelectObject(mem, old);
    DeleteObject(bitmap);
    DeleteObject(brush);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
    DestroyIcon(hIcon);
    if (differing) return ::testing::AssertionFailure() << differing << " pixels differ from icon " << nIconId;
    return ::testing::AssertionSuccess();
  }

  static void ClickSpin(HWND page, bool up) {
    HWND spin = GetDlgItem(page, 1057);
    RECT rc;
    GetClientRect(spin, &rc);
    // The up arrow is the upper half of the control and the down arrow the lower. A quarter and
    // three quarters of the height hit the middle of each: y = 6 and y = 18 for a height of 24.
    Click(ScreenPoint(spin, rc.right / 2, up ? rc.bottom / 4 : rc.bottom * 3 / 4));
  }
};

TEST_F(TrayPageTest, TheSpinStepsTheIconChoiceWithinItsRangeAndTheIconShowsLeftOfIt) {
  UINT ids[CQVTaskTrayDlg::kIconCount];
  CQVTaskTrayDlg::GetIconIds(ids);
  CQVTaskTrayDlg page;
  page.m_TrayIcon = 2;
  page.m_UseTaskTray = 1;
  EXPECT_EQ(IDOK, Run(page, [&](DialogDriver& d, DialogDriver& p) {
              EXPECT_TRUE(ShowsIcon(p.hwnd(), ids[2]));
              // Without this check, a comparison that accepted every icon would go unnoticed.
              EXPECT_FALSE(ShowsIcon(p.hwnd(), ids[3])) << "the icons are told apart";
              // Each row: the arrow clicked, the choice after it.
              const struct {
                bool up;
                int choice;
              } steps[] = {{true, 3}, {true, 4}, {true, 4}, {false, 3}, {false, 2}, {false, 1}, {false, 0}, {false, 0}, {true, 1}};
              // Starting from 2, the choice climbs to 4 and stays there on a further click, then
              // falls to 0 and stays there too. The last step up shows that the clicks past the
              // end were not counted.
              for (const auto& step : steps) {
                ClickSpin(p.hwnd(), step.up);
                // The member changes with the click itself, before OK is pressed.
                EXPECT_EQ(step.choice, page.m_TrayIcon);
                EXPECT_TRUE(ShowsIcon(p.hwnd(), ids[step.choice])) << "after a step to " << step.choice;
              }
              EXPECT_EQ(1, p.Checked(1044));
              p.Check(1045);
              d.Press(IDOK);
            }));
  EXPECT_EQ(1, page.m_TrayIcon);
  EXPECT_EQ(1, page.m_ActiveTaskTray);
}

TEST_F(TrayPageTest, AStoredChoiceOutOfRangeShowsTheLastIconAndStaysUntilTheSpinMoves) {
  UINT ids[CQVTaskTrayDlg::kIconCount];
  CQVTaskTrayDlg::GetIconIds(ids);
  CQVTaskTrayDlg kept;
  kept.m_TrayIcon = 7;
  EXPECT_EQ(IDOK, Run(kept, [&](DialogDriver& d, DialogDriver& p) {
              // The highest index is 4, so 7 is shown as the last icon. Only the drawing is
              // limited; the member keeps its 7, even through OK.
              EXPECT_TRUE(ShowsIcon(p.hwnd(), ids[4]));
              ClickSpin(p.hwnd(), true);
              EXPECT_EQ(7, kept.m_TrayIcon) << "no step up past the last icon";
              d.Press(IDOK);
            }));
  EXPECT_EQ(7, kept.m_TrayIcon);

  CQVTaskTrayDlg stepped;
  stepped.m_TrayIcon = 7;
  Run(stepped, [&](DialogDriver& d, DialogDriver& p) {
    // The steps count down from the stored 7 and not from the icon on show. The first three clicks
    // therefore lead to 6, 5 and 4, all drawn as the last icon, and only the fourth reaches a
    // different one.
    for (int expected : {6, 5, 4, 3}) {
      ClickSpin(p.hwnd(), false);
      EXPECT_EQ(expected, stepped.m_TrayIcon);
    }
    EXPECT_TRUE(ShowsIcon(p.hwnd(), ids[3]));
    d.Press(IDOK);
  });

  CQVTaskTrayDlg below;
  below.m_TrayIcon = -3;
  Run(below, [&](DialogDriver& d, DialogDriver& p) {
    // Below the range it is the first icon that stands in.
    EXPECT_TRUE(ShowsIcon(p.hwnd(), ids[0]));
    d.Press(IDCANCEL);
  });
}

TEST_F(SecurityPagesTest, TheTrayIconsAreTheClassicOneBeforeXP) {
  UINT ids[CQVTaskTrayDlg::kIconCount];
  {
    // Windows XP reports itself as 5.1 and Windows 2000 as 5.0. Each setting lasts for its own
    // block only, so the two do not overlap.
    ScopedWindowsVersion xp(5, 1);
    CQVTaskTrayDlg::GetIconIds(ids);
    EXPECT_EQ(static_cast<UINT>(IDI_TRAY_ICON0), ids[0]);
  }
  {
    ScopedWindowsVersion w2000(5, 0);
    CQVTaskTrayDlg::GetIconIds(ids);
    EXPECT_EQ(static_cast<UINT>(IDI_TRAY_ICON0_CLASSIC), ids[0]);
  }
  // The array still holds the ids fetched under 5.0. Only the first one depends on the version;
  // the other four are the same icons as usual.
  EXPECT_EQ((std::vector<UINT>{IDI_TRAY_ICON1, IDI_TRAY_ICON2, IDI_TRAY_ICON3, IDI_TRAY_ICON4}),
            std::vector<UINT>(ids + 1, ids + 5));
}

TEST_F(SecurityPagesTest, BrowseChoosesTheMailClientAndKeepsWhatWasTyped) {
  TempFolder temp;
  temp.write("Mail\\client.exe", "MZ");
  Choosers choosers;
  CQVMailerDlg page;
  page.m_MailerPath = "C:\\old.exe";
  page.m_MailerArgument = "/to %M";
  page.m_UserMailer = 1;
  EXPECT_EQ(IDOK, Run(page, [&](DialogDriver& d, DialogDriver& p) {
              EXPECT_EQ("C:\\old.exe", p.Text(1096));
              EXPECT_EQ("/to %M", p.Text(1097));
              // Typed but not yet stored in the member, which still says "/to %M". If Browse
              // refilled the page from its members, this text would be lost.
              p.SetText(1097, "-compose %M");
              // An empty answer stands for a cancelled chooser. The second answer names a file
              // that exists in the temporary folder.
              choosers.Answer(kOpenChooser, std::nullopt);
              p.Press(1051);
              EXPECT_EQ("C:\\old.exe", p.Text(1096)) << "a cancelled chooser changes nothing";
              choosers.Answer(kOpenChooser, temp.win("Mail\\client.exe"));
              p.Press(1051);
              EXPECT_EQ(temp.win("Mail\\client.exe"), p.Text(1096));
              EXPECT_EQ("-compose %M", p.Text(1097));
              d.Press(IDOK);
            }));
  ASSERT_EQ(2u, choosers.shown().size());
  EXPECT_EQ("open \"Open\" ext exe filter *Executable Files(*.exe) flags 0x81804", choosers.shown()[1].line);
  EXPECT_EQ(temp.win("Mail\\client.exe"), std::string(page.m_MailerPath));
  EXPECT_EQ("-compose %M", std::string(page.m_MailerArgument));
  EXPECT_EQ(1, page.m_UserMailer);
}

TEST(SecurityPageStrings, CaptionsAndTheMailFilterInBothLanguages) {
  // The Japanese literals are written in pieces because a hex escape takes in all the hex digits
  // that follow it: "\x83" directly followed by "e" would be read as one number too large for a
  // char.
  const struct {
    UINT id;
    const char* english;
    const char* japanese;  // code page 932
  } cases[] = {
      {IDS_PAGE_SECURITY, "Security", "\x83" "Z\x83" "L\x83" "\x85" "\x83" "\x8A" "\x83" "e\x83" "B"},
      {IDS_PAGE_SCRIPT, "Script", "\x83" "X\x83" "N\x83" "\x8A" "\x83" "v\x83" "g"},
      {IDS_PAGE_TASK_TRAY, "System Tray", "\x83" "V\x83" "X\x83" "e\x83" "\x80" " \x83" "g\x83" "\x8C" "\x83" "C"},
      {IDS_PAGE_MAILER, "E-mail", "\x93" "d\x8E" "q\x83" "\x81" "\x81" "[\x83" "\x8B"},
      {IDS_PAGE_ALERT, "Confirm", "\x8A" "m\x94" "F"},
      {IDS_EXECUTABLE_FILE_FILTER, "Executable Files(*.exe)|*.exe||",
       "\x8E" "\xC0" "\x8D" "s\x83" "t\x83" "@\x83" "C\x83" "\x8B" "(*.exe)|*.exe||"},
  };
  for (const auto& c : cases) {
    char text[256];
    {
      ScopedCodePage cp(1252);
      ScopedThreadLocale locale(0x0409);
      // The load returns the number of characters, or 0 if there is no such string. Building the
      // text from that count gives an empty string on failure, so the comparison fails instead of
      // reading what the buffer held before.
      const int n = LoadStringA(nullptr, c.id, text, sizeof text);
      EXPECT_EQ(c.english, std::string(text, n > 0 ? n : 0));
    }
    // The English settings ended with the block above, so the same id is now looked up under the
    // Japanese ones alone.
    ScopedCodePage cp(932);
    ScopedThreadLocale locale(0x0411);
    const int n = LoadStringA(nullptr, c.id, text, sizeof text);
    EXPECT_EQ(c.japanese, std::string(text, n > 0 ? n : 0)) << c.english;
  }
}

TEST_F(SecurityPagesTest, TheConfirmPageIsInJapaneseUnderAJapaneseLocale) {
  ScopedCodePage cp(932);
  ScopedThreadLocale locale(0x0411);
  CQVAlertDlg page;
  Run(page, [](DialogDriver& d, DialogDriver& p) {
    // The label comes from the dialog template of the thread's language. The mnemonic follows the
    // text in parentheses, and the ampersand is still part of what the control returns.
    EXPECT_EQ("Tarnwick \x82" "\xF0" "\x95" "\xC2" "\x82" "\xB6" "\x82" "\xE9" "\x82" "\xC6" "\x82" "\xAB" "\x82"
              "\xC9" "\x8A" "m\x94" "F\x82" "\xB7" "\x82" "\xE9" "(&I)",
              p.Text(1082));
    d.Press(IDCANCEL);
  });
}

}  // namespace
}  // namespace tw::testing
