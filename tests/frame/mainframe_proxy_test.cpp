// The main frame's proxy list: "Proxy.ini" at start and exit, the mode
// handed to the URL library, the title, the Proxy menu's commands and the
// two dialogs as a user drives them.
#include <urlmon.h>
#include <urlmon_session.h>
#include <wininet.h>

#include "../browser/tabs_fixture.h"

#include "options/ProxyDialogs.h"
#include "res/resource.h"

namespace tw::testing {
namespace {

// The session's proxy as the URL library holds it: "access proxy|bypass".
std::string SessionProxy() {
  // The structure and the strings it points to share this one buffer. When it is too small the
  // call fails and sets size to the bytes needed, so one retry with that size is enough. A second
  // failure gives "?", which no expectation in these tests equals.
  std::vector<char> buffer(8192);
  DWORD size = static_cast<DWORD>(buffer.size());
  if (!InternetQueryOptionA(nullptr, INTERNET_OPTION_PROXY, buffer.data(), &size)) {
    buffer.resize(size);
    if (!InternetQueryOptionA(nullptr, INTERNET_OPTION_PROXY, buffer.data(), &size)) return "?";
  }
  // The two string pointers lead into buffer, so the text must be copied into the returned string
  // before the function ends. Either pointer may be null and then counts as empty: a direct
  // connection reads "1 |", a single proxy without exceptions "3 office.test:8080|".
  const auto* info = reinterpret_cast<const INTERNET_PROXY_INFO*>(buffer.data());
  return std::to_string(info->dwAccessType) + " " + (info->lpszProxy ? info->lpszProxy : "") + "|" +
         (info->lpszProxyBypass ? info->lpszProxyBypass : "");
}

// Builds the lines of record n for "Proxy.ini". Entry(2, "Lab", "lab.test", 80) gives
// Proxy2_Title="Lab", Proxy2_HTTP="lab.test" and Proxy2_HTTPPort=80, each with its line end. The
// text in more is appended untouched, so it has to carry the "Proxy<n>_" prefix and the line ends
// itself.
std::string Entry(int n, const std::string& title, const std::string& host, int port, const std::string& more = {}) {
  const std::string p = "Proxy" + std::to_string(n) + "_";
  return p + "Title=\"" + title + "\"\r\n" + p + "HTTP=\"" + host + "\"\r\n" + p + "HTTPPort=" + std::to_string(port) +
         "\r\n" + more;
}

// What the check mark of a command would be.
bool IsChecked(CCmdTarget* pTarget, UINT nID) {
  // Stands in for a menu item: the target's update handler calls SetCheck, which here only records
  // the value. If no handler sets a check, bChecked stays false and the command counts as
  // unchecked.
  struct Probe : CCmdUI {
    bool bChecked = false;
    void SetCheck(int nCheck) override { bChecked = nCheck != 0; }
  } probe;
  probe.m_nID = nID;
  probe.DoUpdate(pTarget, TRUE);
  return probe.bChecked;
}

// A proxy of this run before the program starts: what stays when the
// program hands nothing over.
void SetSessionProxy(const char* proxy) {
  // The setting belongs to the whole process, so it outlasts a single run of the program. Tests
  // that start several times have to set it again before each start.
  INTERNET_PROXY_INFO info{INTERNET_OPEN_TYPE_PROXY, proxy, ""};
  UrlMkSetSessionOption(INTERNET_OPTION_PROXY, &info, sizeof info, 0);
}

// Only a window object permanently attached to the handle is found, never a temporary wrapper, so
// the cast can reach the real CEditListBox. The result is null if the control is missing or of
// another class; callers assert on it before use.
CEditListBox* ListOf(DialogDriver& d) {
  return dynamic_cast<CEditListBox*>(CWnd::FromHandlePermanent(d.Item(IDC_PROXY_LIST)));
}

class MainFrameProxy : public TabsTest {
 protected:
  // Office and Lab leave out the same-settings key and load as entries with one host for all
  // protocols. Home turns it off and adds an FTP host, a local bypass and one excluded address, so
  // it yields "http=home.test:3128;ftp=ftp.test:21;" with the bypass "intra;<local>".
  void WriteProxies() {
    program.write("Proxy.ini", "[Proxy]\r\nCount=3\r\n" + Entry(0, "Office", "office.test", 8080) +
                                   Entry(1, "Home", "home.test", 3128,
                                         "Proxy1_SameSettings=0\r\nProxy1_FTP=\"ftp.test\"\r\nProxy1_FTPPort=21\r\n"
                                         "Proxy1_DisableLocal=1\r\nProxy1_DisableURL=\"intra\"\r\n") +
                                   Entry(2, "Lab", "lab.test", 80));
  }
  std::string Title() {
    CString s;
    Frame()->GetWindowText(s);
    return std::string(s);
  }
  // SendMessage returns only when the command's handler is done, including a modal dialog it runs.
  // Answers for dialogs and message boxes must therefore be queued before this call. The pump then
  // handles what the command left in the queue.
  void Command(UINT nID) {
    Frame()->SendMessage(WM_COMMAND, nID);
    runner->Pump();
  }
  CSettings& Settings() { return Frame()->GetSettings(); }
  // The dialogs' multi-line edits are single-line edits in the layer.
  void ExpectDialogs() { session.ExpectFixme("Edit ES_MULTILINE (edits as one line)"); }
};

TEST_F(MainFrameProxy, TheStoredModeIsAppliedAtStartAndTheTitleNamesTheEntry) {
  // The settings are what the file holds before the start; type and index are what must be in
  // force afterwards. They differ where a stored value is refused.
  struct Case {
    const char* name;
    std::string settings;
    std::string session;
    std::string title;
    int type, index;
  };
  // With three entries the valid indexes are 0 to 2, and the modes are 0 direct, 1 Internet
  // Options and 2 an entry of the list. One bad value resets both: mode 7 with the good index 1
  // ends as 0 and 0. A good index survives a mode that does not use it, as in the direct case,
  // which keeps 2.
  const Case cases[] = {
      {"an entry with all protocols", "ProxyType=2\r\nProxyIndex=0\r\n", "3 office.test:8080|", "Tarnwick <Office>", 2, 0},
      {"an entry per protocol", "ProxyType=2\r\nProxyIndex=1\r\n", "3 http=home.test:3128;ftp=ftp.test:21;|intra;<local>",
       "Tarnwick <Home>", 2, 1},
      {"the title without the name", "ProxyType=2\r\nProxyIndex=2\r\nShowProxy=0\r\n", "3 lab.test:80|", "Tarnwick", 2, 2},
      {"direct", "ProxyType=0\r\nProxyIndex=2\r\n", "1 |", "Tarnwick", 0, 2},
      {"Internet Options hand nothing over", "ProxyType=1\r\nProxyIndex=1\r\n", "3 before:1|", "Tarnwick", 1, 1},
      {"an index past the list", "ProxyType=2\r\nProxyIndex=3\r\n", "1 |", "Tarnwick", 0, 0},
      {"a negative index", "ProxyType=2\r\nProxyIndex=-5\r\n", "1 |", "Tarnwick", 0, 0},
      {"a mode out of range", "ProxyType=7\r\nProxyIndex=1\r\n", "1 |", "Tarnwick", 0, 0},
      {"a negative mode", "ProxyType=-1\r\nProxyIndex=1\r\n", "1 |", "Tarnwick", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Closing the program writes "Proxy.ini" anew, so each round starts from a fresh copy.
    WriteProxies();
    // Must come before Start. The marker "before:1" shows whether the program touched the session
    // at all: it survives only in the Internet Options case, and it also wipes out what the round
    // before had set.
    SetSessionProxy("before:1");
    ASSERT_TRUE(Start(c.settings));
    EXPECT_EQ(c.session, SessionProxy());
    EXPECT_EQ(c.title, Title());
    EXPECT_EQ(c.type, Settings().ProxyType);
    EXPECT_EQ(c.index, Settings().ProxyIndex);
    EXPECT_EQ(c.type == 0, IsChecked(Frame(), ID_PROXY_CONNECT_DIRECTLY));
    EXPECT_EQ(c.type == 1, IsChecked(Frame(), ID_PROXY_CONNECT_INTERNET_OPTIONS));
    // The entries' commands are numbered from 3584 in list order. At most one may be checked, and
    // none unless mode 2 is in force, even when the remembered index points at an entry.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(c.type == 2 && c.index == i, IsChecked(Frame(), 3584 + i)) << i;
    // The settings file is looked at only after the close, because the corrected values have to be
    // in it: a stored index of 3 must come back as ProxyType=0 and ProxyIndex=0.
    EXPECT_EQ(std::optional<int>(0), runner->Close());
    const std::string ini = program.read("Tarnwick.ini");
    // The line end is part of the search text, so that a longer number beginning with the same
    // digit does not match.
    EXPECT_NE(std::string::npos, ini.find("ProxyType=" + std::to_string(c.type) + "\r\n")) << ini;
    EXPECT_NE(std::string::npos, ini.find("ProxyIndex=" + std::to_string(c.index) + "\r\n")) << ini;
    // The finished run is let go before the next round writes its files and starts again.
    runner.reset();
  }
}

TEST_F(MainFrameProxy, TheMenuCommandsSwitchTheModeAndTheListIsWrittenAtExit) {
  WriteProxies();
  ASSERT_TRUE(Start("ProxyType=0\r\n"));
  EXPECT_EQ((std::vector<CString>{"Office", "Home", "Lab"}), Frame()->GetProxyTitles());
  // The third entry, index 2. Choosing it switches from direct to mode 2 and selects the entry in
  // one step.
  Command(3584 + 2);
  EXPECT_EQ("3 lab.test:80|", SessionProxy());
  EXPECT_EQ("Tarnwick <Lab>", Title());
  EXPECT_TRUE(IsChecked(Frame(), 3586));
  Command(ID_PROXY_CONNECT_DIRECTLY);
  EXPECT_EQ("1 |", SessionProxy());
  EXPECT_EQ("Tarnwick", Title());
  // Going direct drops the name from the title and the proxy from the session, but the index of
  // the last chosen entry is kept.
  EXPECT_EQ(2, Settings().ProxyIndex);
  // Switching to Internet Options shows a warning box, so its answer has to be waiting before the
  // command is sent.
  boxes.Answer(IDOK, "Please restart Tarnwick to activate your settings.");
  Command(ID_PROXY_CONNECT_INTERNET_OPTIONS);
  EXPECT_EQ(1, Settings().ProxyType);
  EXPECT_EQ(MB_ICONWARNING, boxes.shown().back().type & MB_ICONMASK);
  // The list as read; the file is replaced by the same entries.
  const std::string before = program.read("Proxy.ini");
  EXPECT_EQ(std::optional<int>(0), runner->Close());
  // A separate list loaded from the disk shows what was really written, independent of the frame's
  // own copy. Home's text per protocol checks that more than the titles survived.
  CProxyList back;
  ASSERT_TRUE(back.Load(program.win("Proxy.ini").c_str()));
  EXPECT_EQ((std::vector<CString>{"Office", "Home", "Lab"}), back.GetTitles());
  EXPECT_EQ(CString("http=home.test:3128;ftp=ftp.test:21;"), back[1].GetProxyText());
  EXPECT_NE(before, program.read("Proxy.ini"));  // written whole, with every key
}

TEST_F(MainFrameProxy, AddToProxyListAppendsAndRemembersItsText) {
  ExpectDialogs();
  WriteProxies();
  ASSERT_TRUE(Start("ProxyType=2\r\nProxyIndex=1\r\n"));
  // The script is only registered here; it runs when the command below opens the dialog. An empty
  // text and a clear check box are the state on first use.
  dialogs.Expect(IDD_ADD_PROXY, [](DialogDriver& d) {
    EXPECT_EQ("Add to Proxy List", d.Caption());
    EXPECT_EQ("", d.Text(IDC_ADD_PROXY_TEXT));
    EXPECT_EQ(0, d.Checked(IDC_ADD_PROXY_INITIALIZE));
    // Each line becomes one entry. "h1:3128" splits into host and port, while "h2" has no port and
    // gets 80. The host also serves as the title, as the check of entry 4 shows.
    d.SetText(IDC_ADD_PROXY_TEXT, "h1:3128\r\nh2");
    d.Press(IDOK);
  });
  boxes.Answer(IDOK, "2 proxy servers were added.");
  Command(ID_PROXY_ADD_TO_PROXY_LIST);
  EXPECT_EQ(MB_ICONINFORMATION, boxes.shown().back().type & MB_ICONMASK);
  // Three entries from the file plus two typed ones. The new ones stand at 3 and 4, so the indexes
  // of the old ones do not move.
  ASSERT_EQ(5u, Frame()->GetProxies().size());
  EXPECT_EQ(CString("h1"), Frame()->GetProxies()[3].HTTP);
  EXPECT_EQ(3128, Frame()->GetProxies()[3].HTTPPort);
  EXPECT_EQ(CString("h2"), Frame()->GetProxies()[4].Title);
  EXPECT_EQ(80, Frame()->GetProxies()[4].HTTPPort);
  // The entry in force stays in force.
  EXPECT_EQ(2, Settings().ProxyType);
  EXPECT_EQ("Tarnwick <Home>", Title());
  // Next time the dialog shows the last text; Cancel changes nothing.
  dialogs.Expect(IDD_ADD_PROXY, [](DialogDriver& d) {
    EXPECT_EQ("h1:3128\r\nh2", d.Text(IDC_ADD_PROXY_TEXT));
    d.Press(IDCANCEL);
  });
  Command(ID_PROXY_ADD_TO_PROXY_LIST);
  EXPECT_EQ(5u, Frame()->GetProxies().size());
}

// Replacing the list makes the old index meaningless. Only mode 2 depends on it, so only there
// does the program fall back to direct and tell the user; modes 0 and 1 go on as they were.
TEST_F(MainFrameProxy, EmptyingTheListFirstResetsOnlyAnEntryInForceAndAppliesThatAtOnce) {
  ExpectDialogs();
  struct Case {
    const char* name;
    std::string settings;
    std::string text;
    std::size_t entries;
    bool reset;  // string 262, then a direct connection
    int type;
    std::string session;
  };
  // In the last case the text holds nothing but line ends. Nothing is added, and the list is then
  // not emptied either, although the box is checked: all three entries and the proxy in force
  // remain.
  const Case cases[] = {
      {"an entry in force", "ProxyType=2\r\nProxyIndex=1\r\n", "new:8000", 1, true, 0, "1 |"},
      {"Internet Options stay", "ProxyType=1\r\n", "new:8000", 1, false, 1, "3 before:1|"},
      {"direct stays", "ProxyType=0\r\n", "a\r\nb", 2, false, 0, "1 |"},
      {"no lines: nothing happens", "ProxyType=2\r\nProxyIndex=1\r\n", "\r\n\r\n", 3, false, 2,
       "3 http=home.test:3128;ftp=ftp.test:21;|intra;<local>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteProxies();
    SetSessionProxy("before:1");
    ASSERT_TRUE(Start(c.settings));
    // The case is captured by reference, which holds because the script runs inside Command below,
    // within the same round.
    dialogs.Expect(IDD_ADD_PROXY, [&c](DialogDriver& d) {
      d.SetText(IDC_ADD_PROXY_TEXT, c.text);
      d.Check(IDC_ADD_PROXY_INITIALIZE);
      d.Press(IDOK);
    });
    // Three entries left means that nothing was added, so no count is reported. The number is left
    // out of the expected text because the cases add one or two entries.
    if (c.entries != 3) boxes.Answer(IDOK, "proxy servers were added.");
    if (c.reset) boxes.Answer(IDOK, "Choose a proxy server again");
    Command(ID_PROXY_ADD_TO_PROXY_LIST);
    EXPECT_EQ(c.entries, Frame()->GetProxies().size());
    EXPECT_EQ(c.type, Settings().ProxyType);
    EXPECT_EQ(c.session, SessionProxy());
    EXPECT_EQ("Tarnwick" + std::string(c.type == 2 ? " <Home>" : ""), Title());
    // No answer may be left over: this proves that each expected box really appeared, the notice
    // about the reset included.
    EXPECT_EQ(0u, boxes.pending());
    EXPECT_EQ(std::optional<int>(0), runner->Close());
    runner.reset();
  }
}

// The dialog can reorder, remove and rename entries, so the old index says nothing after OK. The
// title is looked up in the new list: Home at 1 is found at 0 after moving up. If the title is
// gone, mode and index both become 0.
TEST_F(MainFrameProxy, EditingTheListFindsTheEntryInForceByItsTitle) {
  ExpectDialogs();
  struct Case {
    const char* name;
    // Runs against the live list box while the dialog is open, before OK is pressed.
    std::function<void(CEditListBox&, DialogDriver&)> edit;
    bool lost;  // string 253, then a direct connection
    int index;
  };
  const Case cases[] = {
      {"renaming another entry keeps it", [](CEditListBox& box, DialogDriver&) {
         // Opens the line's in-place edit. The new text is taken over when the focus goes back to
         // the list, so the SetFocus call is part of the renaming.
         box.EditItem(0);
         box.GetEditWindow()->SetWindowText("Works");
         box.GetListWindow().SetFocus();
       }, false, 1},
      {"moving it up follows it", [](CEditListBox& box, DialogDriver&) {
         // The move acts on the selected line, so the selection has to be set first. The same
         // holds for OnDelete in the cases below.
         box.SelectItem(1);
         box.OnMoveUp();
       }, false, 0},
      {"deleting the one before follows it", [](CEditListBox& box, DialogDriver&) {
         box.SelectItem(0);
         box.OnDelete();
       }, false, 0},
      {"deleting it connects directly", [](CEditListBox& box, DialogDriver&) {
         box.SelectItem(1);
         box.OnDelete();
       }, true, 0},
      {"renaming it connects directly", [](CEditListBox& box, DialogDriver&) {
         box.EditItem(1);
         box.GetEditWindow()->SetWindowText("Away");
         box.GetListWindow().SetFocus();
       }, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteProxies();
    ASSERT_TRUE(Start("ProxyType=2\r\nProxyIndex=1\r\n"));
    dialogs.Expect(IDD_EDIT_PROXY_LIST, [&c](DialogDriver& d) {
      CEditListBox* box = ListOf(d);
      // A failed assertion here leaves only this script, not the whole test.
      ASSERT_NE(nullptr, box);
      c.edit(*box, d);
      d.Press(IDOK);
    });
    if (c.lost) boxes.Answer(IDOK, "Please choose a proxy server again.");
    Command(ID_PROXY_EDIT_PROXY_LIST);
    EXPECT_EQ(c.lost ? 0 : 2, Settings().ProxyType);
    EXPECT_EQ(c.index, Settings().ProxyIndex);
    EXPECT_EQ(c.lost ? "Tarnwick" : "Tarnwick <Home>", Title());
    // The list is in "Proxy.ini" as soon as OK returns.
    CProxyList saved;
    ASSERT_TRUE(saved.Load(program.win("Proxy.ini").c_str()));
    // Compared before the program closes, so the writing at exit cannot hide a missing save.
    EXPECT_EQ(Frame()->GetProxyTitles(), saved.GetTitles());
    EXPECT_EQ(std::optional<int>(0), runner->Close());
    runner.reset();
  }
}

TEST_F(MainFrameProxy, TheFieldsOfTheSelectedEntryAndTheirEnabling) {
  ExpectDialogs();
  WriteProxies();
  ASSERT_TRUE(Start("ProxyType=0\r\n"));
  dialogs.Expect(IDD_EDIT_PROXY_LIST, [](DialogDriver& d) {
    CEditListBox* box = ListOf(d);
    ASSERT_NE(nullptr, box);
    EXPECT_EQ(3, box->GetCount());
    EXPECT_EQ(0, box->GetSelItem());
    EXPECT_EQ("office.test", d.Text(IDC_PROXY_HTTP));
    EXPECT_EQ("8080", d.Text(IDC_PROXY_HTTP_PORT));
    EXPECT_EQ(1, d.Checked(IDC_PROXY_SAME_SETTINGS));
    EXPECT_TRUE(IsWindowEnabled(d.Item(IDC_PROXY_HTTP)));
    // Office uses one host for all protocols, so the FTP field is closed at first.
    EXPECT_FALSE(IsWindowEnabled(d.Item(IDC_PROXY_FTP)));
    // Clearing the same-settings check opens the four other rows.
    d.Check(IDC_PROXY_SAME_SETTINGS, false);
    for (int id : {IDC_PROXY_SECUE, IDC_PROXY_SECUE_PORT, IDC_PROXY_FTP, IDC_PROXY_GOPHER_PORT, IDC_PROXY_SOCKS})
      EXPECT_TRUE(IsWindowEnabled(d.Item(id))) << id;
    // Only the host is typed; the port keeps its default. That is why the entry's text further
    // down ends in "socks=socks.test:80;".
    d.SetText(IDC_PROXY_SOCKS, "socks.test");
    // Another line shows its own entry.
    box->SelectItem(1);
    EXPECT_EQ("home.test", d.Text(IDC_PROXY_HTTP));
    EXPECT_EQ("ftp.test", d.Text(IDC_PROXY_FTP));
    EXPECT_EQ("21", d.Text(IDC_PROXY_FTP_PORT));
    EXPECT_EQ("intra", d.Text(IDC_PROXY_DISABLE_URL));
    EXPECT_EQ(1, d.Checked(IDC_PROXY_DISABLE_LOCAL));
    // A new line: a new record, the other protocols closed.
    box->OnNew();
    box->GetEditWindow()->SetWindowText("Work");
    d.Key(VK_RETURN);
    EXPECT_EQ(4, box->GetCount());
    EXPECT_EQ(3, box->GetSelItem());
    EXPECT_EQ("", d.Text(IDC_PROXY_HTTP));
    EXPECT_EQ("80", d.Text(IDC_PROXY_HTTP_PORT));
    EXPECT_EQ("80", d.Text(IDC_PROXY_SOCKS_PORT));
    EXPECT_FALSE(IsWindowEnabled(d.Item(IDC_PROXY_SOCKS)));
    EXPECT_TRUE(IsWindowEnabled(d.Item(IDC_PROXY_DISABLE_URL)));
    d.SetText(IDC_PROXY_HTTP, "work.test");
    // The second line moved up carries all its fields.
    box->SelectItem(1);
    box->OnMoveUp();
    EXPECT_EQ(0, box->GetSelItem());
    EXPECT_EQ("home.test", d.Text(IDC_PROXY_HTTP));
    EXPECT_EQ("ftp.test", d.Text(IDC_PROXY_FTP));
    d.Press(IDOK);
  });
  Command(ID_PROXY_EDIT_PROXY_LIST);
  const CProxyList& list = Frame()->GetProxies();
  ASSERT_EQ(4u, list.size());
  EXPECT_EQ((std::vector<CString>{"Home", "Office", "Lab", "Work"}), Frame()->GetProxyTitles());
  // Office now lists its protocols one by one, and those without a host are left out. Work still
  // has the same settings for all and so yields the bare "work.test:80".
  EXPECT_EQ(CString("http=office.test:8080;socks=socks.test:80;"), list[1].GetProxyText());
  EXPECT_EQ(CString("work.test:80"), list[3].GetProxyText());
  EXPECT_EQ(CString("intra;<local>"), list[0].GetBypassText());

  // Deleting the selected line removes exactly that entry; an empty list
  // leaves every field closed.
  dialogs.Expect(IDD_EDIT_PROXY_LIST, [](DialogDriver& d) {
    CEditListBox* box = ListOf(d);
    ASSERT_NE(nullptr, box);
    box->SelectItem(2);
    box->OnDelete();
    EXPECT_EQ(2, box->GetSelItem());
    EXPECT_EQ("work.test", d.Text(IDC_PROXY_HTTP));
    EXPECT_EQ((std::vector<std::string>{"Home", "Office", "Work"}),
              (std::vector<std::string>{std::string(box->GetItemText(0)), std::string(box->GetItemText(1)),
                                        std::string(box->GetItemText(2))}));
    // Each pass removes the first line, so the count falls until the list is empty.
    while (box->GetCount() > 0) {
      box->SelectItem(0);
      box->OnDelete();
    }
    for (int id : {IDC_PROXY_HTTP, IDC_PROXY_HTTP_PORT, IDC_PROXY_SECUE, IDC_PROXY_SOCKS_PORT, IDC_PROXY_SAME_SETTINGS,
                   IDC_PROXY_DISABLE_LOCAL, IDC_PROXY_DISABLE_URL})
      EXPECT_FALSE(IsWindowEnabled(d.Item(id))) << id;
    d.Press(IDCANCEL);
  });
  Command(ID_PROXY_EDIT_PROXY_LIST);
  // Cancel drops all the deletions: the frame's list still has its four entries.
  EXPECT_EQ(4u, Frame()->GetProxies().size());
}

// While the user types, a field that cannot be read must not block the others from being stored.
// The complaint comes once, at OK, and the dialog stays open until the number is right.
TEST_F(MainFrameProxy, APortThatIsNoNumberKeepsItsValueAndOkReportsIt) {
  ExpectDialogs();
  WriteProxies();
  ASSERT_TRUE(Start("ProxyType=0\r\n"));
  dialogs.Expect(IDD_EDIT_PROXY_LIST, [this](DialogDriver& d) {
    CEditListBox* box = ListOf(d);
    ASSERT_NE(nullptr, box);
    box->SelectItem(1);
    // Typing a port that is not a number asks nothing; the fields typed
    // after it are stored all the same.
    d.SetText(IDC_PROXY_HTTP_PORT, "31x");
    d.SetText(IDC_PROXY_HTTP_PORT, "x");
    d.SetText(IDC_PROXY_FTP, "files.test");
    d.SetText(IDC_PROXY_SOCKS_PORT, "1080");
    EXPECT_TRUE(boxes.shown().empty());
    // OK reports the port and keeps the dialog open; with the port put
    // right it closes.
    boxes.Answer(IDOK, "Please enter an integer.");
    d.Press(IDOK);
    EXPECT_TRUE(IsWindow(d.hwnd()));
    // Exactly one box, although two bad texts were typed.
    EXPECT_EQ(1u, boxes.shown().size());
    d.SetText(IDC_PROXY_HTTP_PORT, "3129");
    d.Press(IDOK);
  });
  Command(ID_PROXY_EDIT_PROXY_LIST);
  // Entry 1 is Home, the line selected in the dialog. Its SOCKS port is stored although it has no
  // SOCKS host.
  const CProxyEntry& entry = Frame()->GetProxies()[1];
  EXPECT_EQ(3129, entry.HTTPPort);
  EXPECT_EQ(CString("files.test"), entry.FTP);
  EXPECT_EQ(1080, entry.SocksPort);
}

TEST_F(MainFrameProxy, ABadPortLeftOnCancelChangesNothing) {
  ExpectDialogs();
  WriteProxies();
  ASSERT_TRUE(Start("ProxyType=0\r\n"));
  dialogs.Expect(IDD_EDIT_PROXY_LIST, [](DialogDriver& d) {
    // The first line is selected when the dialog opens, so these edits concern Office. Cancel has
    // to leave without asking about the bad port and without keeping the good host typed after it.
    d.SetText(IDC_PROXY_HTTP_PORT, "x");
    d.SetText(IDC_PROXY_HTTP, "changed.test");
    d.Press(IDCANCEL);
  });
  Command(ID_PROXY_EDIT_PROXY_LIST);
  EXPECT_EQ(CString("office.test"), Frame()->GetProxies()[0].HTTP);
  EXPECT_EQ(8080, Frame()->GetProxies()[0].HTTPPort);
}

}  // namespace
}  // namespace tw::testing
