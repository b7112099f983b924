// The main frame's window snapshots: Save Window Snapshot with its dialog,
// opening a snapshot with each page's switches, Delete All, the panels
// inside the explorer bar, and the two editing dialogs.
#include "../browser/view_fixture.h"

#include <cstdlib>
#include <ctime>

#include "browser/PageTitle.h"
#include "options/SnapshotDialogs.h"
#include "platform/testing/dialog.h"
#include "platform/testing/locale.h"
#include "platform/testing/msgbox.h"
#include "res/resource.h"

namespace tw::testing {
namespace {

// A click on line i's box in the dialog's check list.
void ClickCheckBox(DialogDriver& d, int i) {
  // LB_GETITEMRECT answers in the list's client coordinates, so the point is converted before the
  // click. Six pixels from the left edge lies inside the box, and the middle of the line's height
  // avoids its neighbours. The click toggles: a line that starts checked ends unchecked.
  HWND hList = d.Item(IDC_SNAPSHOT_PAGES);
  RECT r{};
  SendMessageA(hList, LB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
  Click(ScreenPoint(hList, r.left + 6, (r.top + r.bottom) / 2));
}

// The braces at the callers give each page as address, security flags and refresh seconds. The
// list is taken by value and moved into the snapshot.
CWindowSnapshot Snapshot(const char* name, std::vector<CSessionPage> pages) {
  CWindowSnapshot s;
  s.strName = name;
  s.pages = std::move(pages);
  return s;
}

// Joins the lines with "|" in list order, so one comparison covers count, order and text: two
// lines give "one|two" and an empty list gives "".
std::string PanelLines(CListBox& list) {
  std::string out;
  for (int i = 0; i < list.GetCount(); ++i) {
    CString text;
    list.GetText(i, text);
    out += (i ? "|" : "") + text.str();
  }
  return out;
}

class MainFrameSnapshots : public ViewTest {
 protected:
  // Locking only b gives it a flag that its neighbours lack, so a test can see whether the
  // switches or the lock followed the right page.
  void OpenThree() {
    a = Open("a");
    b = Open("b");
    c = Open("c");
    b->SetNavigationLock(TRUE);
  }
  // The handler runs to its end inside SendMessage, with any dialog or message box it opens.
  // Expected dialogs and answers must therefore be set up before this call. Pump then handles what
  // was posted; pages that have to load need LoadTabs as well.
  void Command(UINT nID) {
    Frame()->SendMessage(WM_COMMAND, nID);
    runner->Pump();
  }
  // These are plain pointers to views that belong to their tabs. One must not be used after its
  // tab has closed.
  CQuillmarView* a = nullptr;
  CQuillmarView* b = nullptr;
  CQuillmarView* c = nullptr;
};

TEST_F(MainFrameSnapshots, SaveWindowSnapshotKeepsTheCheckedPagesAndWritesTheFileAtOnce) {
  ASSERT_TRUE(Start());
  OpenThree();
  dialogs.Expect(IDD_SAVE_SNAPSHOT, [](DialogDriver& d) {
    EXPECT_EQ(d.Items(IDC_SNAPSHOT_PAGES), (std::vector<std::string>{"a", "b", "c"}));
    // The proposed name has the form "2004/02/03 09:05:07", which is 19 characters.
    EXPECT_EQ(d.Text(IDC_SNAPSHOT_NAME).size(), 19u);
    // The ampersand must reach the snapshot, the file and the panel as typed, neither doubled nor
    // dropped.
    d.SetText(IDC_SNAPSHOT_NAME, "A&B");
    // All lines start checked, so this click takes a out and leaves b and c.
    ClickCheckBox(d, 0);
    d.Press(IDOK);
  });
  Command(ID_WINDOW_SAVE_WINDOW_SNAPSHOT);
  ASSERT_EQ(Frame()->GetSnapshots().size(), 1u);
  const CWindowSnapshot& s = Frame()->GetSnapshots().front();
  EXPECT_STREQ(s.strName, "A&B");
  ASSERT_EQ(s.pages.size(), 2u);
  EXPECT_EQ(s.pages[0].strURL.str(), PageURL("b"));
  EXPECT_EQ(s.pages[0].nSecurity, static_cast<int>(b->GetSecurityFlags()));
  // 0x80 is the navigation lock that OpenThree set on b.
  EXPECT_TRUE(s.pages[0].nSecurity & 0x80);
  EXPECT_EQ(s.pages[1].strURL.str(), PageURL("c"));
  EXPECT_NE(program.read("Snapshot.ini").find("Snapshot0_Name=\"A&B\"\r\nSnapshot0_URL0=\"http://b.test/\""),
            std::string::npos);
  EXPECT_EQ(PanelLines(Frame()->GetExplorerBar().GetSnapshotList()), "A&B");

  // Every line unchecked stores nothing and leaves the file as it was.
  const std::string before = program.read("Snapshot.ini");
  // Reset clears every check, so OK finds no page to keep. A snapshot without pages is not added
  // by this command.
  dialogs.Expect(IDD_SAVE_SNAPSHOT, [](DialogDriver& d) {
    d.Press(IDC_SNAPSHOT_RESET);
    d.Press(IDOK);
  });
  Command(ID_WINDOW_SAVE_WINDOW_SNAPSHOT);
  EXPECT_EQ(Frame()->GetSnapshots().size(), 1u);
  EXPECT_EQ(program.read("Snapshot.ini"), before);
}

TEST_F(MainFrameSnapshots, ATabThatClosedWhileTheDialogWasOpenIsLeftOut) {
  ASSERT_TRUE(Start());
  OpenThree();
  dialogs.Expect(IDD_SAVE_SNAPSHOT, [&](DialogDriver& d) {
    // A page closes itself meanwhile.
    b->SetNavigationLock(FALSE);
    // The close goes to the frame around the view, and b is gone before OK is pressed. The dialog
    // still lists three lines, so the save must look at the tabs that are left and not trust pages
    // gathered earlier.
    b->GetParentFrame()->SendMessage(WM_CLOSE);
    d.Press(IDOK);
  });
  Command(ID_WINDOW_SAVE_WINDOW_SNAPSHOT);
  ASSERT_EQ(Frame()->GetSnapshots().size(), 1u);
  const CWindowSnapshot& s = Frame()->GetSnapshots().front();
  ASSERT_EQ(s.pages.size(), 2u);
  EXPECT_EQ(s.pages[0].strURL.str(), PageURL("a"));
  EXPECT_EQ(s.pages[1].strURL.str(), PageURL("c"));
}

TEST_F(MainFrameSnapshots, LoadingPagesAskFirstAndTheLimitRefuses) {
  ASSERT_TRUE(Start());
  ServePage("slow");
  // No LoadTabs follows yet, so the page is still loading when the command comes and the question
  // appears. After No, the dialog does not open.
  Frame()->OpenNewWindow(PageURL("slow").c_str(), TRUE);
  boxes.Answer(IDNO, "Some windows are currently being loaded.\nYou may not be able to save properly. Proceed anyway?");
  Command(ID_WINDOW_SAVE_WINDOW_SNAPSHOT);
  EXPECT_TRUE(Frame()->GetSnapshots().empty());
  // Loading is finished first; otherwise the question about loading pages could come instead of
  // the refusal at the limit.
  LoadTabs();
  CWindowSnapshotList& list = Frame()->GetSnapshotList();
  // Filled directly up to the limit, since saving that many through the dialog would add nothing
  // to the test. The command refuses before it shows its dialog, so none is expected here.
  for (int i = 0; i < kMaxWindowSnapshots; ++i) list.push_back(Snapshot("s", {{"about:blank", 0, 0}}));
  boxes.Answer(IDOK, "You can't add no more Window Snapshots.");
  Command(ID_WINDOW_SAVE_WINDOW_SNAPSHOT);
  EXPECT_EQ(list.size(), static_cast<size_t>(kMaxWindowSnapshots));
}

TEST_F(MainFrameSnapshots, OpeningASnapshotGivesEachPageItsSwitchesAtTheEndUnactivated) {
  ASSERT_TRUE(Start());
  ServePage("p");
  ServePage("q");
  a = Open("a");
  // 0x1A0 is bit 8 (the period counts), bit 7 (locked) and bit 5, so the 15 is used. 0x3F has bits
  // 0 to 5 only, so its 30 is ignored.
  Frame()->GetSnapshotList().push_back(
      Snapshot("s", {{CString(PageURL("p").c_str()), 0x1A0, 15}, {CString(PageURL("q").c_str()), 0x3F, 30}}));
  Command(ID_WINDOW_SNAPSHOT0);
  LoadTabs();
  EXPECT_EQ(TabURLs(), PageURL("a") + " " + PageURL("p") + " " + PageURL("q"));
  EXPECT_EQ(GetActiveBrowserView(), a);
  // Starts at -1, a value no page has, so the 15 below must have come from the call.
  int nPeriod = -1;
  EXPECT_EQ(Frame()->GetTabView(1)->GetSecurityFlags(&nPeriod), 0x1A0u);
  EXPECT_EQ(nPeriod, 15);
  EXPECT_TRUE(Frame()->GetTabView(1)->IsNavigationLocked());
  // Without bit 8 the period does not count.
  EXPECT_EQ(Frame()->GetTabView(2)->GetSecurityFlags(&nPeriod), 0x3Fu);
  EXPECT_EQ(nPeriod, 0);
  // An index past the list does nothing.
  Command(ID_WINDOW_SNAPSHOT0 + 5);
  EXPECT_EQ(Frame()->GetTabCount(), 3);
}

TEST_F(MainFrameSnapshots, WithCloseBeforeOpenTheOldTabsNoLongerCountAgainstTheLimit) {
  ASSERT_TRUE(Start("CloseBeforeOpenSnapshot=1\r\nSetTabCount=1\r\nTabCount=2\r\nDoNotCloseNavigateLocked=0\r\n"));
  a = Open("a");
  b = Open("b");
  ServePage("p");
  ServePage("q");
  // Two tabs already fill the limit of 2, and the snapshot brings two more. The pages fit only if
  // the old tabs are discounted before the limit is checked; otherwise they would be refused.
  Frame()->GetSnapshotList().push_back(
      Snapshot("s", {{CString(PageURL("p").c_str()), 0, 0}, {CString(PageURL("q").c_str()), 0, 0}}));
  Command(ID_WINDOW_SNAPSHOT0);
  LoadTabs();
  EXPECT_EQ(TabURLs(), PageURL("p") + " " + PageURL("q"));
}

TEST_F(MainFrameSnapshots, ClosingBeforeOpenKeepsLockedTabsWhenAsked) {
  ASSERT_TRUE(Start("CloseBeforeOpenSnapshot=1\r\nDoNotCloseNavigateLocked=1\r\n"));
  OpenThree();
  ServePage("p");
  Frame()->GetSnapshotList().push_back(Snapshot("s", {{CString(PageURL("p").c_str()), 0, 0}}));
  // From the panel, as a double-click or Enter would.
  CSnapshotList& panel = Frame()->GetExplorerBar().GetSnapshotList();
  // The snapshot went straight into the frame's list, so the panel has no line for it until Fill.
  // OpenSnapshot works on the selected line, which is why the selection comes before it.
  panel.Fill();
  panel.SetCurSel(0);
  panel.OpenSnapshot();
  LoadTabs();
  // a and c close, the locked b stays, and the snapshot's page opens behind it.
  EXPECT_EQ(TabURLs(), PageURL("b") + " " + PageURL("p"));
}

TEST_F(MainFrameSnapshots, DeleteAllAsksAndSavesTheEmptyList) {
  ASSERT_TRUE(Start());
  Frame()->GetSnapshotList().push_back(Snapshot("s", {{"about:blank", 0, 0}}));
  // Without this line in the panel, the count of 0 checked at the end would hold even if Delete
  // All never touched the panel.
  Frame()->GetExplorerBar().GetSnapshotList().Fill();
  EXPECT_TRUE(IsCommandEnabled(Frame(), ID_WINDOW_DELETE_ALL_SNAPSHOTS));
  boxes.Answer(IDNO, "Are you sure you want to delete all Window Snapshots?");
  Command(ID_WINDOW_DELETE_ALL_SNAPSHOTS);
  EXPECT_EQ(Frame()->GetSnapshots().size(), 1u);
  boxes.Answer(IDYES, "Are you sure you want to delete all Window Snapshots?");
  Command(ID_WINDOW_DELETE_ALL_SNAPSHOTS);
  EXPECT_TRUE(Frame()->GetSnapshots().empty());
  EXPECT_EQ(Frame()->GetExplorerBar().GetSnapshotList().GetCount(), 0);
  EXPECT_EQ(program.read("Snapshot.ini"), "[Snapshot]\r\nCount=0\r\n\r\n");
  EXPECT_FALSE(IsCommandEnabled(Frame(), ID_WINDOW_DELETE_ALL_SNAPSHOTS));
}

TEST_F(MainFrameSnapshots, TheFileFillsThePanelAtStartAndIsWrittenAtExit) {
  program.write("Snapshot.ini", "[Snapshot]\r\nCount=2\r\nSnapshot0_Count=0\r\nSnapshot0_Name=\"one\"\r\n"
                                "Snapshot1_Count=0\r\nSnapshot1_Name=\"two\"\r\n");
  ASSERT_TRUE(Start());
  EXPECT_EQ(PanelLines(Frame()->GetExplorerBar().GetSnapshotList()), "one|two");
  // The swap reaches the frame's own list and not just the panel, as the file written at exit
  // shows.
  Frame()->GetExplorerBar().GetSnapshotList().SwapSnapshots(0, 1);
  ASSERT_TRUE(runner->Close().has_value());
  EXPECT_EQ(program.read("Snapshot.ini"),
            "[Snapshot]\r\nCount=2\r\nSnapshot0_Count=0\r\nSnapshot0_Name=\"two\"\r\nSnapshot1_Count=0\r\n"
            "Snapshot1_Name=\"one\"\r\n\r\n");
}

TEST_F(MainFrameSnapshots, AClosedTabHeadsTheClosedURLPanel) {
  program.write("CloseURL.ini", "[ClosedURL]\r\nCount=1\r\nURL0=\"http://old/\"\r\nName0=\"Old\"\r\n");
  ASSERT_TRUE(Start("MaxClosedURL=2\r\n"));
  // The last run's closed pages show at start.
  EXPECT_EQ(PanelLines(Frame()->GetExplorerBar().GetClosedURLList()), "Old");
  for (const char* name : {"a", "b", "c"}) {
    CQuillmarView* pView = Open(name);
    pView->GetParentFrame()->SendMessage(WM_CLOSE);
    runner->Pump();
  }
  // With room for two the list goes from Old to a|Old, then b|a, then c|b: a new page enters at
  // the front and the oldest drops off the end.
  EXPECT_EQ(PanelLines(Frame()->GetExplorerBar().GetClosedURLList()), "c|b");
  // Open from the panel: the page stays in the list.
  CClosedURLList& panel = Frame()->GetExplorerBar().GetClosedURLList();
  panel.SetSel(1, TRUE);
  panel.OpenSelected();
  LoadTabs();
  EXPECT_EQ(TabURLs(), PageURL("b"));
  EXPECT_EQ(Frame()->GetClosedURLs().size(), 2u);
  panel.DeleteSelected();
  EXPECT_EQ(PanelLines(panel), "c");
  EXPECT_EQ(Frame()->GetClosedURLs(), std::deque<CString>{CString(PageURL("c").c_str())});
}

TEST(SnapshotName, IsTheLocalTimeWithEveryFieldAtItsWidth) {
  // 2004-02-03 09:05:07 in the zone of the clock (UTC here).
  const char* old = std::getenv("TZ");
  // Copied at once, because setenv may invalidate the pointer from getenv. Afterwards old is only
  // tested for null, to tell an unset TZ from one that was set.
  const std::string saved = old ? old : "";
  setenv("TZ", "UTC0", 1);
  // The C library takes up the changed TZ here; the same call after the restore keeps the zone
  // from leaking into later tests.
  tzset();
  {
    // The clock counts milliseconds since 1970. Month, day, hour, minute and second all have one
    // digit at this moment, so a missing leading zero would show in every field.
    ManualClock clock(1075799107000LL);
    EXPECT_STREQ(CMainFrame::ProposedSnapshotName(), "2004/02/03 09:05:07");
  }
  if (old)
    setenv("TZ", saved.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
}

// --- The editing dialogs ---------------------------------------------------------------

class SnapshotDialogs : public ViewTest {};

TEST_F(SnapshotDialogs, EditURLShowsTheRefreshChoiceOfTheStoredSeconds) {
  ASSERT_TRUE(Start());
  struct Case {
    int nSecurity, nSeconds;
    const char* shown;
    int storedSecurity, storedSeconds;
  } cases[] = {
      {0x100 | 0x01, 45, "1 min", 0x101, 60},
      {0x01, 45, "Never", 0x01, 0},
      {0x100, 0, "Never", 0x000, 0},
      {0x100, 15, "15 secs", 0x100, 15},
      {0x100, 121, "5 mins", 0x100, 300},
      {0xFF, 0, "Never", 0xFF, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    CEditURLDlg dlg(Frame());
    dlg.FromPage({"http://x/", c.nSecurity, c.nSeconds});
    dialogs.Expect(IDD_EDIT_URL, [&](DialogDriver& d) {
      const std::vector<std::string> items = d.Items(IDC_FAV_REFRESH);
      ASSERT_EQ(items, (std::vector<std::string>{"Never", "15 secs", "30 secs", "1 min", "2 mins", "5 mins"}));
      const int nShown = d.Selection(IDC_FAV_REFRESH);
      // A box without a selection reports -1, so the range is checked before the number is used as
      // an index.
      ASSERT_TRUE(nShown >= 0 && nShown < 6);
      EXPECT_EQ(items[static_cast<size_t>(nShown)], c.shown);
      EXPECT_EQ(d.Text(IDC_FAV_URL), "http://x/");
      EXPECT_EQ(d.Checked(IDC_FAV_JAVASCRIPT), c.nSecurity & 1);
      // The lock is bit 7, shifted down to the 0 or 1 that a check box reports: 0xFF gives 1 and
      // 0x101 gives 0.
      EXPECT_EQ(d.Checked(IDC_FAV_NAVIGATION_LOCK), (c.nSecurity >> 7) & 1);
      d.Press(IDOK);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    const CSessionPage page = dlg.ToPage();
    EXPECT_EQ(page.nSecurity, c.storedSecurity);
    EXPECT_EQ(page.nAutoRefresh, c.storedSeconds);
  }
}

TEST_F(SnapshotDialogs, TheRefreshChoicesComeInTheUsersLanguage) {
  // Both are set before Start, so the whole run sees them. The choices come out in Japanese
  // although the thread's locale is US English (0x409).
  ScopedCodePage codePage(932);
  ScopedThreadLocale locale(0x409);
  program.write("Japanese.ini", "");
  ASSERT_TRUE(Start());
  CEditURLDlg dlg(Frame());
  dialogs.Expect(IDD_EDIT_URL, [](DialogDriver& d) {
    // "Never", "15 s", "30 s", "1 min", "2 min", "5 min" in code page 932.
    EXPECT_EQ(d.Items(IDC_FAV_REFRESH),
              (std::vector<std::string>{"\x82\xB5\x82\xC8\x82\xA2", "15 \x95\x62", "30 \x95\x62", "1 \x95\xAA",
                                        "2 \x95\xAA", "5 \x95\xAA"}));
    d.Press(IDCANCEL);
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

TEST_F(SnapshotDialogs, EditWindowSnapshotAddsEditsMovesAndDeletesPages) {
  ASSERT_TRUE(Start());
  CEditSnapshotDlg dlg(Frame());
  // The dialog shows m_strName in its name field, so it is set beside the snapshot. OK writes the
  // edited name back into m_snapshot.
  dlg.m_snapshot = Snapshot("s", {{"u0", 0, 0}, {"u1", 0x101, 30}});
  dlg.m_strName = "s";
  dialogs.Expect(IDD_EDIT_SNAPSHOT, [&](DialogDriver& d) {
    EXPECT_EQ(d.Text(IDC_SNAPSHOT_NAME), "s");
    EXPECT_EQ(d.Items(IDC_EDIT_SNAPSHOT_PAGES), (std::vector<std::string>{"u0", "u1"}));
    // Add, cancelled: nothing; confirmed untouched: the preset address.
    dialogs.Expect(IDD_EDIT_URL, [](DialogDriver& u) { u.Press(IDCANCEL); });
    d.Press(IDC_EDIT_SNAPSHOT_ADD);
    EXPECT_EQ(d.Items(IDC_EDIT_SNAPSHOT_PAGES).size(), 2u);
    dialogs.Expect(IDD_EDIT_URL, [](DialogDriver& u) {
      EXPECT_EQ(u.Text(IDC_FAV_URL), "http://www.");
      EXPECT_EQ(u.Selection(IDC_FAV_REFRESH), 0);
      u.Press(IDOK);
    });
    d.Press(IDC_EDIT_SNAPSHOT_ADD);
    EXPECT_EQ(d.Items(IDC_EDIT_SNAPSHOT_PAGES), (std::vector<std::string>{"u0", "u1", "http://www."}));
    // The added page is selected at once, which lets the Down and Up that follow act on it.
    EXPECT_EQ(d.Selection(IDC_EDIT_SNAPSHOT_PAGES), 2);
    // Down on the last does nothing; Up moves it and keeps it selected.
    d.Press(IDC_EDIT_SNAPSHOT_DOWN);
    d.Press(IDC_EDIT_SNAPSHOT_UP);
    EXPECT_EQ(d.Items(IDC_EDIT_SNAPSHOT_PAGES), (std::vector<std::string>{"u0", "http://www.", "u1"}));
    EXPECT_EQ(d.Selection(IDC_EDIT_SNAPSHOT_PAGES), 1);
    // Edit line 2 (u1): its refresh shows 30 secs; a new address.
    d.Select(IDC_EDIT_SNAPSHOT_PAGES, 2);
    dialogs.Expect(IDD_EDIT_URL, [](DialogDriver& u) {
      // u1 carries 0x101 and 30 seconds; index 2 in Never, 15 secs, 30 secs is its choice.
      EXPECT_EQ(u.Selection(IDC_FAV_REFRESH), 2);
      u.SetText(IDC_FAV_URL, "u9");
      u.Press(IDOK);
    });
    d.Press(IDC_EDIT_SNAPSHOT_EDIT);
    // Deleting the last line leaves no selection.
    d.Press(IDC_EDIT_SNAPSHOT_DELETE);
    EXPECT_EQ(d.Items(IDC_EDIT_SNAPSHOT_PAGES), (std::vector<std::string>{"u0", "http://www."}));
    EXPECT_EQ(d.Selection(IDC_EDIT_SNAPSHOT_PAGES), -1);
    d.Select(IDC_EDIT_SNAPSHOT_PAGES, 0);
    // Up on the first line changes nothing, so u0 is still in front when the pages are checked.
    d.Press(IDC_EDIT_SNAPSHOT_UP);
    d.SetText(IDC_SNAPSHOT_NAME, "renamed");
    d.Press(IDOK);
  });
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_STREQ(dlg.m_snapshot.strName, "renamed");
  ASSERT_EQ(dlg.m_snapshot.pages.size(), 2u);
  EXPECT_STREQ(dlg.m_snapshot.pages[0].strURL, "u0");
  EXPECT_STREQ(dlg.m_snapshot.pages[1].strURL, "http://www.");
  // The page added with untouched presets has no switch set, and Never leaves the period bit off
  // too.
  EXPECT_EQ(dlg.m_snapshot.pages[1].nSecurity, 0);
}

TEST_F(SnapshotDialogs, ThePanelsEditKeepsTheSnapshotOnCancel) {
  ASSERT_TRUE(Start());
  Frame()->GetSnapshotList().push_back(Snapshot("s", {{"u0", 0, 0}}));
  CSnapshotList& panel = Frame()->GetExplorerBar().GetSnapshotList();
  panel.Fill();
  panel.SetCurSel(0);
  // The dialog must work on a copy: by the time of Cancel it has both a new page and a new name,
  // and neither may reach the frame's list.
  dialogs.Expect(IDD_EDIT_SNAPSHOT, [&](DialogDriver& d) {
    dialogs.Expect(IDD_EDIT_URL, [](DialogDriver& u) { u.Press(IDOK); });
    d.Press(IDC_EDIT_SNAPSHOT_ADD);
    d.SetText(IDC_SNAPSHOT_NAME, "other");
    d.Press(IDCANCEL);
  });
  panel.EditSnapshot();
  ASSERT_EQ(Frame()->GetSnapshots().size(), 1u);
  EXPECT_STREQ(Frame()->GetSnapshots()[0].strName, "s");
  EXPECT_EQ(Frame()->GetSnapshots()[0].pages.size(), 1u);
  dialogs.Expect(IDD_EDIT_SNAPSHOT, [&](DialogDriver& d) {
    d.SetText(IDC_SNAPSHOT_NAME, "other");
    d.Press(IDOK);
  });
  // The same change confirmed with OK reaches the frame's list and the panel's line together.
  panel.EditSnapshot();
  EXPECT_STREQ(Frame()->GetSnapshots()[0].strName, "other");
  EXPECT_EQ(PanelLines(panel), "other");
}

}  // namespace
}  // namespace tw::testing
