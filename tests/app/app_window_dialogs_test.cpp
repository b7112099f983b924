// The dialogs the frame's window commands open from the application: File >
// Open (and the "..." of Favorite Options) and Help > Bug Report.
#include "app_fixture.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <shlwapi.h>

#include <bcgkitres.h>

#include <algorithm>

#include "browser/QuillmarView.h"
#include "core/StringResource.h"
#include "favorites/FavoriteNode.h"
#include "options/BugReportDlg.h"
#include "platform/testing/chooser.h"
#include "platform/testing/clipboard.h"
#include "platform/testing/engine.h"

#include <engine/com_browser.h>

namespace tw::testing {
namespace {

// Scripts for the dialogs are queued with dialogs.Expect before the command is sent, because
// SendMessage returns only after the dialog has closed. A script stores what it sees in locals
// captured by reference, and the test compares them once SendMessage is back.
class AppWindowDialogs : public AppTest {
 protected:
  // Starts with the settings lines given (and an address history).
  void Start(const std::string& settings) {
    ExpectFrame();
    // The lines given land in the [Generic] section, so callers pass plain key=value lines, each
    // ended by CRLF. Both files are written before the runner starts, so that the application
    // finds them while it starts.
    program.write("Tarnwick.ini", "[Generic]\r\n" + settings);
    program.write("History.ini",
                  "[History]\r\nURLCount=2\r\nURL-data0=\"http://new.test/\"\r\nURL-data1=\"http://old.test/\"\r\n");
    ASSERT_TRUE(runner.Start());
  }
  // The address each tab shows, in tab order.
  std::vector<std::string> TabURLs() {
    std::vector<std::string> urls;
    for (int i = 0; i < Frame()->GetTabCount(); ++i) {
      CQuillmarView* pView = Frame()->GetTabView(i);
      // A tab without a view is left out, so the list can be shorter than GetTabCount. The
      // navigation is completed before the address is read, since the test's engine has to be told
      // to finish a load.
      if (!pView) continue;
      CompleteNavigation(*tw::engine::com::BrowserOf(pView->m_pBrowserApp));
      urls.emplace_back(pView->GetLocationURL());
    }
    return urls;
  }
  // The auto-complete flags SHAutoComplete left on an edit, -1 for none.
  static long AutoCompleteFlags(HWND hwndEdit) {
    // The property holds the flags plus one, so that flags of 0 still differ from the null
    // GetPropA returns when no property is set. A stored 7 gives 6, and nothing stored gives -1.
    const auto kept = reinterpret_cast<ULONG_PTR>(GetPropA(hwndEdit, TW_AUTOCOMPLETE_PROP));
    return kept ? static_cast<long>(kept - 1) : -1;
  }
  AppRunner runner{app};
  ServedPages pages;
};

TEST_F(AppWindowDialogs, OpenListsTheHistoryAndOpensTheTypedAddressInANewTab) {
  Start("");
  pages.Serve("http://typed.test/", "<title>Typed</title>");
  std::vector<std::string> items;
  std::string caption, initial;
  dialogs.Expect(IDD_OPEN_URL, [&](DialogDriver& d) {
    caption = d.Caption();
    items = d.Items(IDC_OPEN_URL_TEXT);
    initial = d.Text(IDC_OPEN_URL_TEXT);
    // The beginning of a history entry stays what was typed.
    d.SetText(IDC_OPEN_URL_TEXT, "http://typed.test/");
    d.Press(IDOK);
  });
  Frame()->SendMessage(WM_COMMAND, ID_FILE_OPEN_LOCATION);
  EXPECT_EQ("Open", caption);
  // The history is listed in the order of its URL-data numbers, with entry 0 on top.
  EXPECT_EQ((std::vector<std::string>{"http://new.test/", "http://old.test/"}), items);
  EXPECT_EQ("", initial);
  EXPECT_EQ(std::vector<std::string>{"http://typed.test/"}, TabURLs());

  // Cancel opens nothing; OK with nothing typed opens an empty tab.
  dialogs.Expect(IDD_OPEN_URL, [](DialogDriver& d) { d.Press(IDCANCEL); });
  // The tab of the typed address is still open, so Cancel leaves the count at 1 and the empty OK
  // below raises it to 2.
  Frame()->SendMessage(WM_COMMAND, ID_FILE_OPEN_LOCATION);
  EXPECT_EQ(1, Frame()->GetTabCount());
  dialogs.Expect(IDD_OPEN_URL, [](DialogDriver& d) { d.Press(IDOK); });
  Frame()->SendMessage(WM_COMMAND, ID_FILE_OPEN_LOCATION);
  EXPECT_EQ(2, Frame()->GetTabCount());
}

TEST_F(AppWindowDialogs, ShowKeyboardShortcutsListsTheFramesKeys) {
  Start("");
  std::vector<std::string> rows;
  dialogs.Expect(BCGKEYMAP_IDD, [&](DialogDriver& d) {
    rows = d.Items(BCGKEYMAP_IDC_LIST);
    d.Press(IDCANCEL);
  });
  Frame()->SendMessage(WM_COMMAND, ID_HELP_KEYBOARD_SHORTCUTS);
  // The command's name and its key have to stand in the same row. The other rows and their order
  // are left open, so new shortcuts don't break the test.
  const bool listed = std::any_of(rows.begin(), rows.end(), [](const std::string& row) {
    return row.find("Open") != std::string::npos && row.find("Ctrl+O") != std::string::npos;
  });
  EXPECT_TRUE(listed) << ::testing::PrintToString(rows);
}

TEST_F(AppWindowDialogs, OpenIsDisabledWhileTheTabLimitIsReached) {
  // The limit is one tab: the command is enabled while no tab is open and disabled as soon as the
  // first one exists.
  Start("SetTabCount=1\r\nTabCount=1\r\n");
  struct Probe : CCmdUI {
    bool bEnabled = true;
    void Enable(BOOL bOn) override {
      // The override only records the state, as the probe has neither a menu nor a control to
      // change. It must set m_bEnableChanged itself: with TRUE as its second argument, DoUpdate
      // otherwise takes the command as untouched and calls Enable again, with TRUE if a command
      // handler exists, which would hide that the update handler had disabled it.
      m_bEnableChanged = TRUE;
      bEnabled = bOn != FALSE;
    }
  };
  auto enabled = [&] {
    Probe probe;
    probe.m_nID = ID_FILE_OPEN_LOCATION;
    probe.DoUpdate(Frame(), TRUE);
    return probe.bEnabled;
  };
  EXPECT_TRUE(enabled());
  Frame()->OpenNewWindow("about:blank", TRUE);
  EXPECT_FALSE(enabled());
}

TEST_F(AppWindowDialogs, BrowseReplacesTheTextWithTheChosenFileAndCancelKeepsIt) {
  Start("");
  program.write("page.html", "<title>Chosen</title>");
  const std::string chosen = program.win("page.html");
  Choosers choosers;
  // The answers are used in order: the first Browse is cancelled, the second one returns the file.
  // The dialog stays open between them, so one script sees both results.
  choosers.Answer(kOpenChooser, std::nullopt).Answer(kOpenChooser, chosen);
  std::string afterCancel, afterChoice;
  dialogs.Expect(IDD_OPEN_URL, [&](DialogDriver& d) {
    d.SetText(IDC_OPEN_URL_TEXT, "typed");
    d.Press(IDC_OPEN_URL_BROWSE);
    afterCancel = d.Text(IDC_OPEN_URL_TEXT);
    d.Press(IDC_OPEN_URL_BROWSE);
    afterChoice = d.Text(IDC_OPEN_URL_TEXT);
    d.Press(IDOK);
  });
  Frame()->SendMessage(WM_COMMAND, ID_FILE_OPEN_LOCATION);
  EXPECT_EQ("typed", afterCancel);
  EXPECT_EQ(chosen, afterChoice);
  ASSERT_EQ(2u, choosers.shown().size());
  // The second chooser is the one examined, the one that returned the file.
  const std::string& line = choosers.shown()[1].line;
  EXPECT_NE(std::string::npos, line.find("ext html")) << line;
  EXPECT_NE(std::string::npos, line.find("filter *Supported files|HTML files(*.html;*.html)|")) << line;
  // File and path must exist, read-only hidden (the framework adds its own
  // bits).
  const std::size_t at = line.find("flags 0x");
  ASSERT_NE(std::string::npos, at) << line;
  // 0x1804 is OFN_FILEMUSTEXIST (0x1000), OFN_PATHMUSTEXIST (0x800) and OFN_HIDEREADONLY (0x4).
  // The eight characters of "flags 0x" are skipped so that stoul starts at the first hex digit,
  // and the mask lets other bits be set without failing the test.
  EXPECT_EQ(0x1804ul, std::stoul(line.substr(at + 8), nullptr, 16) & 0x1804ul) << line;
  ASSERT_EQ(1, Frame()->GetTabCount());
  CQuillmarView* pView = Frame()->GetTabView(0);
  ASSERT_NE(nullptr, pView);
  CompleteNavigation(*tw::engine::com::BrowserOf(pView->m_pBrowserApp));
  // Only the file's name is looked for, so the form in which the view reports a local path doesn't
  // matter.
  EXPECT_NE(std::string::npos, std::string(pView->GetLocationURL()).find("page.html"));
}

TEST_F(AppWindowDialogs, AutoCompleteFollowsItsTwoSettings) {
  // Start() isn't used here, because every row needs an application that starts with its own
  // settings file. The row's application is declared before its runner, so the runner is destroyed
  // first, and each row closes its application before the next one begins.
  ExpectFrame();
  struct Case {
    const char* name;
    int address, dialog;  // UseAutoComplete, UseFileDialogAutoComplete
  };
  // The last row sets the two apart: the address bar must have no auto-complete while the dialog's
  // edit has it.
  const Case kCases[] = {{"both on", 1, 1}, {"both off", 0, 0}, {"the dialog's only", 0, 1}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    program.write("Tarnwick.ini", "[Generic]\r\nUseAutoComplete=" + std::to_string(c.address) +
                                      "\r\nUseFileDialogAutoComplete=" + std::to_string(c.dialog) + "\r\n");
    CTestQuillmarApp rowApp;
    AppRunner rowRunner(rowApp);
    ASSERT_TRUE(rowRunner.Start());
    CMainFrame* pFrame = rowApp.GetMainFrame();
    // 6 is SHACF_URLHISTORY (2) plus SHACF_URLMRU (4), and -1 means that SHAutoComplete left
    // nothing on the edit.
    EXPECT_EQ(c.address ? 6 : -1, AutoCompleteFlags(pFrame->GetAddressBar().GetEdit()->GetSafeHwnd()));
    // -2 is neither of the two expected values, so a script that never ran can't pass for a
    // result.
    long dialogFlags = -2;
    dialogs.Expect(IDD_OPEN_URL, [&](DialogDriver& d) {
      // The dialog's item is a combo box, and the property sits on the edit inside it, which is
      // its first child window.
      dialogFlags = AutoCompleteFlags(GetWindow(d.Item(IDC_OPEN_URL_TEXT), GW_CHILD));
      d.Press(IDCANCEL);
    });
    pFrame->SendMessage(WM_COMMAND, ID_FILE_OPEN_LOCATION);
    EXPECT_EQ(c.dialog ? 6 : -1, dialogFlags);
    EXPECT_EQ(std::optional<int>(0), rowRunner.Close());
  }
}

TEST_F(AppWindowDialogs, FavoriteOptionsBrowseStartsWithTheURLAndTakesTheNewOne) {
  // The comment and report boxes are multi-line edits.
  session.ExpectFixme("Edit ES_MULTILINE (edits as one line)");
  Start("");
  CFavoriteItem item;
  item.m_strName = "Mark";
  item.m_strURL = "http://before.test/";
  std::string initial, shown;
  // This script is still running when Browse opens the second dialog: Press returns only after the
  // Open dialog has closed, so the text read next is already the new address. The script for the
  // inner dialog therefore has to be queued before EditFavoriteOptions is called, and after this
  // one, in the order in which the dialogs appear.
  dialogs.Expect(IDD_FAVORITE_OPTIONS, [&](DialogDriver& d) {
    EXPECT_TRUE(IsWindowEnabled(d.Item(IDC_FAV_BROWSE)));
    d.Press(IDC_FAV_BROWSE);
    shown = d.Text(IDC_FAV_URL);
    d.Press(IDOK);
  });
  dialogs.Expect(IDD_OPEN_URL, [&](DialogDriver& d) {
    initial = d.Text(IDC_OPEN_URL_TEXT);
    d.SetText(IDC_OPEN_URL_TEXT, "http://after.test/");
    d.Press(IDOK);
  });
  ASSERT_TRUE(Frame()->EditFavoriteOptions(item));
  EXPECT_EQ("http://before.test/", initial);
  EXPECT_EQ("http://after.test/", shown);
  // OK writes the edited address back into the caller's item.
  EXPECT_EQ("http://after.test/", std::string(item.m_strURL));
}

// The report of a known system and known settings, line by line.
TEST_F(AppWindowDialogs, TheBugReportMatchesItsFixture) {
  // The comment and report boxes are multi-line edits.
  session.ExpectFixme("Edit ES_MULTILINE (edits as one line)");
  // What the report takes from the machine is pinned before the application starts: the system
  // folder is an empty temporary one, and the Windows version, the memory figures (1 GiB and 256
  // MiB) and the engine's version in the registry are fixed. Otherwise the text would differ from
  // one machine to the next.
  TempFolder system;
  setenv("TWPLATFORM_SYSTEM_DIR", system.linux_path().c_str(), 1);
  ScopedWindowsVersion version(5, 1);
  ScopedMemoryStatus memory(1024ull << 20, 256ull << 20);
  registry.SetString("HKLM\\Software\\Microsoft\\Internet Explorer", "Version", "6.0.2900.2180");
  Start(
      "_OfficeXPStyle=0\r\nEnableMouseGesture=1\r\nProxyType=1\r\nLinkTarget=1\r\nTabMode=0\r\n"
      "UserAgent=\"Agent/1\"\r\nJavaEnabled=0\r\nDownloadActiveXEnabled=0\r\nSoundEnabled=0\r\n");
  std::string caption, report;
  dialogs.Expect(IDD_BUG_REPORT, [&](DialogDriver& d) {
    caption = d.Caption();
    report = d.Text(IDC_BUG_REPORT_TEXT);
    d.Press(IDCANCEL);
  });
  Frame()->SendMessage(WM_COMMAND, ID_HELP_BUG_REPORT);
  // The variable belongs to the whole process, so it is removed once the report has been made and
  // later tests don't see it.
  unsetenv("TWPLATFORM_SYSTEM_DIR");
  std::ifstream in(TW_SOURCE_DIR "/tests/app/fixtures/bug_report.txt", std::ios::binary);
  std::stringstream fixture;
  fixture << in.rdbuf();
  std::string expected;
  // The fixture is kept with bare LF line ends while the dialog's text has CRLF, so "a\nb" becomes
  // "a\r\nb". A fixture saved with CRLF would turn into "\r\r\n" and never match.
  for (char ch : fixture.str()) expected += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
  EXPECT_EQ("Bug Report", caption);
  EXPECT_EQ(expected, report);
}

TEST_F(AppWindowDialogs, TheReportsOptionLinesFollowTheSettings) {
  Start("");
  struct Case {
    const char* name;
    int proxy;
    bool switches_on;
    const char* agent;
    const char* proxy_line;
    const char* security_line;
    const char* agent_line;
  };
  // Proxy type 0 is the direct connection and 1 the system's proxy; the rows with 2 and -5 show
  // that values on either side of these count as user defined. The security line has one letter
  // for each of the seven switches, or a dash when it is off. An empty agent text means the
  // default one.
  const Case kCases[] = {
      {"direct, every switch on", 0, true, "", "* Proxy [ Connect Directly ]", "* Security [ SJXDIMV ]",
       "* UserAgent [ Default ]"},
      {"the system's proxy, every switch off", 1, false, "X", "* Proxy [ Internet Explorer Options ]",
       "* Security [ ------- ]", "* UserAgent [ Custom ]"},
      {"an entry of the list", 2, true, "", "* Proxy [ User Defined ]", "* Security [ SJXDIMV ]",
       "* UserAgent [ Default ]"},
      {"a stored value outside the modes", -5, true, "", "* Proxy [ User Defined ]", "* Security [ SJXDIMV ]",
       "* UserAgent [ Default ]"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    CSettings settings;
    settings.ProxyType = c.proxy;
    settings.UserAgent = c.agent;
    for (int* pSwitch : {&settings.JavaScriptEnabled, &settings.JavaEnabled, &settings.RunActiveXEnabled,
                         &settings.DownloadActiveXEnabled, &settings.PictureEnabled, &settings.SoundEnabled,
                         &settings.VideoEnabled})
      *pSwitch = c.switches_on ? 1 : 0;
    const std::string report(CBugReportDlg::BuildReport(settings));
    for (const char* line : {c.proxy_line, c.security_line, c.agent_line})
      EXPECT_NE(std::string::npos, report.find(std::string("\r\n") + line + "\r\n")) << line;
  }
}

TEST_F(AppWindowDialogs, CopyTakesTheEditedTextEachTimeAndKeepsTheDialogOpen) {
  // The comment and report boxes are multi-line edits.
  session.ExpectFixme("Edit ES_MULTILINE (edits as one line)");
  Start("");
  ScopedClipboard clipboard;
  std::optional<std::string> first, second;
  bool openAfterCopies = false;
  dialogs.Expect(IDD_BUG_REPORT, [&](DialogDriver& d) {
    // The copy button has the id IDOK and is the default button, yet pressing it doesn't end the
    // dialog. The script has to finish with IDCANCEL, or SendMessage would not return.
    EXPECT_EQ(IDOK, d.DefaultButton());
    d.SetText(IDC_BUG_REPORT_TEXT, "first text");
    d.Press(IDOK);
    // The clipboard is read between the two presses, because the second copy replaces the first
    // text.
    first = clipboard.Text();
    d.SetText(IDC_BUG_REPORT_TEXT, "second text");
    d.Press(IDOK);
    second = clipboard.Text();
    openAfterCopies = IsWindowVisible(d.hwnd()) != FALSE;
    d.Press(IDCANCEL);
  });
  Frame()->SendMessage(WM_COMMAND, ID_HELP_BUG_REPORT);
  EXPECT_EQ(std::optional<std::string>("first text"), first);
  EXPECT_EQ(std::optional<std::string>("second text"), second);
  EXPECT_TRUE(openAfterCopies);
}

TEST_F(AppWindowDialogs, TheReportsLinkOpensTheProductPageAndClosesTheDialog) {
  // The comment and report boxes are multi-line edits.
  session.ExpectFixme("Edit ES_MULTILINE (edits as one line)");
  Start("");
  // The address comes from the string resource, the same one the link is compared with below, so
  // the test needs no change when that string does.
  pages.Serve(std::string(LoadStringResource(IDS_PRODUCT_URL)), "<title>Product</title>");
  std::string link;
  dialogs.Expect(IDD_BUG_REPORT, [&](DialogDriver& d) {
    link = d.Text(IDC_PRODUCT_LINK);
    RECT r;
    GetClientRect(d.Item(IDC_PRODUCT_LINK), &r);
    // The point is 2 pixels from the link's left edge and at half its height. No button is pressed
    // afterwards: the click itself has to close the dialog for SendMessage to return.
    Click(ScreenPoint(d.Item(IDC_PRODUCT_LINK), 2, r.bottom / 2));
  });
  Frame()->SendMessage(WM_COMMAND, ID_HELP_BUG_REPORT);
  EXPECT_EQ(std::string(LoadStringResource(IDS_PRODUCT_URL)), link);
  EXPECT_EQ(std::vector<std::string>{link}, TabURLs());
}

TEST(BugReportSystem, TheSystemsNameByPlatformAndVersion) {
  struct Case {
    const char* name;
    DWORD platform, major, minor, build;
    const char* pack;
    const char* expected;
  };
  // Platform 0 is Win32s, 1 the 9x line and 2 NT. The service pack follows the name and a space,
  // untrimmed, so a system without one keeps the trailing space ("Windows95 "), and a version
  // without a known name gives just " ". In the 98 SE row the build 0x040A08AE holds the version
  // 4.10 in its high word and the build 0x08AE, which is 2222, in its low word; only the low word
  // tells it from 98 with its 1998.
  const Case kCases[] = {
      {"Win32s", 0, 3, 1, 0, "", "Win32S "},
      {"95", 1, 4, 0, 950, "", "Windows95 "},
      {"98 SE by the low word of the build", 1, 4, 10, 0x040A08AE, " A ", "Windows98SE  A "},
      {"98", 1, 4, 10, 1998, "", "Windows98 "},
      {"Me", 1, 4, 90, 3000, "", "WindowsMe "},
      {"another 9x minor", 1, 4, 20, 0, "", "Unknown Windows9x "},
      {"a 9x after Me", 1, 5, 0, 0, "", "Unknown Windows9x(Me or Later) "},
      {"NT 3.51", 2, 3, 51, 1057, "Service Pack 5", "WindowsNT 3.51 Service Pack 5"},
      {"NT 4", 2, 4, 0, 1381, "Service Pack 6", "WindowsNT 4.0 Service Pack 6"},
      {"XP", 2, 5, 1, 2600, "Service Pack 2", "WindowsXP Service Pack 2"},
      {"2000", 2, 5, 0, 2195, "Service Pack 4", "Windows2000 Service Pack 4"},
      {"Server 2003", 2, 5, 2, 3790, "", "Windows2000 "},
      {"a later NT", 2, 6, 0, 6000, "", " "},
      {"another platform", 3, 5, 1, 0, "", "<Unknown>"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    OSVERSIONINFO info = {};
    info.dwOSVersionInfoSize = sizeof info;
    info.dwPlatformId = c.platform;
    info.dwMajorVersion = c.major;
    info.dwMinorVersion = c.minor;
    info.dwBuildNumber = c.build;
    // One byte less than the field is copied, and info was zeroed above, so the text always ends
    // in a NUL.
    std::strncpy(info.szCSDVersion, c.pack, sizeof info.szCSDVersion - 1);
    EXPECT_EQ(c.expected, std::string(CBugReportDlg::FormatOSName(info)));
  }
  // A service-pack field filled to its end without a NUL is read to its end.
  OSVERSIONINFO full = {};
  full.dwPlatformId = 2;
  full.dwMajorVersion = 5;
  full.dwMinorVersion = 1;
  // This overwrites the closing zero as well, so nothing inside the field ends the text. The
  // expected name carries exactly as many letters as the field has bytes.
  std::memset(full.szCSDVersion, 'P', sizeof full.szCSDVersion);
  EXPECT_EQ("WindowsXP " + std::string(sizeof full.szCSDVersion, 'P'), std::string(CBugReportDlg::FormatOSName(full)));
}

TEST(BugReportSystem, TheEnginesVersionFromTheRegistry) {
  const char* kKey = "HKLM\\Software\\Microsoft\\Internet Explorer";
  struct Case {
    const char* name;
    DWORD type;
    std::string bytes;  // nothing stored when empty
    const char* expected;
  };
  // Texts with a NUL inside are built with an explicit length, as the constructor would stop at
  // the first NUL: "6.0.2900.2180" has 13 characters and makes 14 bytes with its NUL. The last row
  // stores the number 6 as four little-endian bytes, which must not be read as text.
  const Case kCases[] = {
      {"no key", REG_SZ, "", "<Unknown>"},
      {"a text", REG_SZ, std::string("6.0.2900.2180\0", 14), "6.0.2900.2180"},
      {"a text without its NUL", REG_SZ, "6.0.2800", "6.0.2800"},
      {"a number", REG_DWORD, std::string("\x06\0\0\0", 4), "<Unknown>"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Each row has a registry of its own, so the value of one row can't answer for the next.
    ScopedRegistry registry;
    if (!c.bytes.empty()) registry.SetRaw(kKey, "Version", c.type, c.bytes);
    EXPECT_EQ(c.expected, std::string(CBugReportDlg::GetIEVersion()));
  }
}

}  // namespace
}  // namespace tw::testing
