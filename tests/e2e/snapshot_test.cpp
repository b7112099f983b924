// Window snapshots as a user keeps them: Save Window Snapshot with its
// dialog answered writes "Snapshot.ini" at once; Load Window Snapshot, by
// command and from the toolbar's drop-down list, opens the pages with their
// switches; the Window Snapshot panel renames a snapshot and edits one of its
// pages through its dialogs, moves and deletes snapshots; Delete All
// Snapshots asks first.
#include "e2e_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>

namespace tw::testing {
namespace {

constexpr UINT kSaveSnapshot = 32904, kSnapshot0 = 32934, kDeleteAllSnapshots = 32944;

class SnapshotTest : public TarnwickTest {
 protected:
  void Settings() {
    program.Write("Tarnwick.ini", "[Generic]\r\nInitialize=0\r\nQueryDefaultBrowser=0\r\nAlertQuit=0\r\n");
  }
  ControlClient Control() const { return program.Control(first); }
  // Every tab's page has loaded, and there are that many.
  bool WaitForPages(size_t count) const {
    return Control().WaitForView(
        [](const WindowLine& w) { return w.cls == "Shell Embedding"; },
        [count](const ProgramView& v) {
          if (v.described.size() != count) return false;
          for (HWND page : v.described) {
            const std::string* d = v.Description(page);
            if (!d || DescribedValue(*d, "ready") != "4") return false;
          }
          return true;
        },
        15000);
  }
  HWND Child(HWND parent, int id) const {
    for (const WindowLine& w : Control().Tree())
      if (w.parent == parent && w.id == id) return w.hwnd;
    return nullptr;
  }
  // Save Window Snapshot answered: the name, the page titled `uncheck`
  // unchecked (none when empty).
  void SaveSnapshot(const std::string& name, const std::string& uncheck) {
    ASSERT_TRUE(Control().Command(main, kSaveSnapshot));
    HWND dialog = program.WaitForCaption("Windows Snapshot");
    ASSERT_TRUE(dialog) << Control().TreeText().text;
    HWND edit = Child(dialog, 1098);
    HWND pages = Child(dialog, 1207);
    ASSERT_TRUE(edit && pages);
    const std::string proposed = DescribedValue(Control().Describe(edit).text, "text").value_or("");
    EXPECT_TRUE(std::regex_match(proposed, std::regex("\"\\d{4}/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d\""))) << proposed;
    ASSERT_TRUE(Control().SendText(edit, WM_SETTEXT, 0, name));
    if (!uncheck.empty()) {
      const std::string lines = Control().Describe(pages).text;
      const size_t at = lines.find(" \"" + uncheck + "\"\n");
      ASSERT_NE(at, std::string::npos) << lines;
      const int line = std::atoi(lines.c_str() + lines.rfind("item ", at) + 5);
      const int height = std::atoi(Control().Send(pages, LB_GETITEMHEIGHT, 0, 0).text.c_str());
      ASSERT_GT(height, 0);
      // A click on the line's box, as a user unchecks it.
      ASSERT_TRUE(Control().Click(pages, 4, line * height + height / 2));
      ASSERT_TRUE(Control().Idle());
      const std::string checks = DescribedValue(Control().Describe(pages).text, "checks").value_or("");
      EXPECT_EQ(checks[static_cast<size_t>(line) * 2], '0') << checks;
    }
    ASSERT_TRUE(Control().Command(dialog, IDOK));
    ASSERT_TRUE(Control().Idle());
  }
  // A click on a list box's line, as a user picks it; each at another
  // place, so that two never make a double click.
  void ClickLine(HWND list, int line) {
    const int height = std::atoi(Control().Send(list, LB_GETITEMHEIGHT, 0, 0).text.c_str());
    ASSERT_GT(height, 0);
    clicks_ += 10;
    ASSERT_TRUE(Control().Click(list, 10 + clicks_ % 150, line * height + height / 2));
    ASSERT_TRUE(Control().Idle());
  }
  // The value of `key` in the text of an INI file ("" when it is missing).
  static std::string IniValue(const std::string& file, const std::string& key) {
    const size_t at = file.find("\n" + key + "=");
    if (at == std::string::npos) return "";
    const size_t from = at + key.size() + 2;
    return file.substr(from, file.find("\r\n", from) - from);
  }
  void Exit() {
    Control().Post(main, WM_CLOSE, 0, 0);
    ASSERT_EQ(std::optional<int>(0), program.WaitForExit(first)) << program.Report();
  }
  HWND main = nullptr;
  int clicks_ = 0;
};

TEST_F(SnapshotTest, SaveWritesTheCheckedPagesAtOnceAndLoadOpensThemWithTheirSwitches) {
  Settings();
  const std::string a = Page("a"), b = Page("b"), c = Page("c");
  main = StartMain({a, b, c});
  ASSERT_TRUE(main) << program.Report();
  ASSERT_TRUE(WaitForPages(3));
  SaveSnapshot("Mine", "b");
  const std::string file = ReadFileText(UserFile("Snapshot.ini"));
  EXPECT_EQ(file.rfind("[Snapshot]\r\nCount=1\r\nSnapshot0_Count=2\r\nSnapshot0_Name=\"Mine\"\r\nSnapshot0_URL0=\"" + a +
                           "\"\r\nSnapshot0_Security0=",
                       0),
            0u)
      << file;
  EXPECT_NE(file.find("Snapshot0_URL1=\"" + c + "\""), std::string::npos) << file;
  EXPECT_EQ(file.find(b), std::string::npos) << file;
  Exit();

  // A snapshot written by hand: its pages open after the open tabs with
  // their switches (JavaScript ... Video off but images, locked, 15 s).
  program.Write("Snapshot.ini", "[Snapshot]\r\nCount=1\r\nSnapshot0_Count=2\r\nSnapshot0_Name=\"Two\"\r\n"
                                "Snapshot0_URL0=\"" + b + "\"\r\nSnapshot0_Security0=416\r\nSnapshot0_AutoRefresh0=15\r\n"
                                "Snapshot0_URL1=\"" + c + "\"\r\nSnapshot0_Security1=63\r\nSnapshot0_AutoRefresh1=0\r\n\r\n");
  main = StartMain({a});
  ASSERT_TRUE(main) << program.Report();
  ASSERT_TRUE(WaitForPages(1));
  ASSERT_TRUE(Control().Command(main, kSnapshot0));
  ASSERT_TRUE(WaitForPages(3));
  // Saving every tab again shows the switches each page was opened with.
  SaveSnapshot("Again", "");
  const std::string again = ReadFileText(UserFile("Snapshot.ini"));
  EXPECT_NE(again.find("Snapshot0_Name=\"Again\"\r\nSnapshot0_URL0=\"" + a + "\""), std::string::npos) << again;
  EXPECT_NE(again.find("Snapshot0_URL1=\"" + b + "\"\r\nSnapshot0_Security1=416\r\nSnapshot0_AutoRefresh1=15\r\n"),
            std::string::npos)
      << again;
  EXPECT_NE(again.find("Snapshot0_URL2=\"" + c + "\"\r\nSnapshot0_Security2=63\r\nSnapshot0_AutoRefresh2=0\r\n"),
            std::string::npos)
      << again;

  // Delete All asks before it empties the file.
  ASSERT_TRUE(Control().Command(main, kDeleteAllSnapshots));
  ASSERT_TRUE(Control().Idle());
  const ControlAnswer box = Control().MessageBoxShown();
  ASSERT_TRUE(box) << box.text;
  EXPECT_NE(box.text.find("Are you sure you want to delete all Window Snapshots?"), std::string::npos) << box.text;
  ASSERT_TRUE(Control().AnswerMessageBox(IDYES));
  ASSERT_TRUE(Control().Idle());
  EXPECT_EQ(ReadFileText(UserFile("Snapshot.ini")), "[Snapshot]\r\nCount=0\r\n\r\n");
  Exit();
}

TEST_F(SnapshotTest, TheToolbarListOpensASnapshotAndThePanelEditsMovesAndDeletesThem) {
  Settings();
  const std::string a = Page("a"), b = Page("b"), c = Page("c");
  program.Write("Snapshot.ini", "[Snapshot]\r\nCount=1\r\nSnapshot0_Count=2\r\nSnapshot0_Name=\"Old\"\r\n"
                                "Snapshot0_URL0=\"" + b + "\"\r\nSnapshot0_Security0=416\r\nSnapshot0_AutoRefresh0=15\r\n"
                                "Snapshot0_URL1=\"" + c + "\"\r\nSnapshot0_Security1=63\r\nSnapshot0_AutoRefresh1=0\r\n\r\n");
  main = StartMain({a});
  ASSERT_TRUE(main) << program.Report();
  ASSERT_TRUE(WaitForPages(1));
  SaveSnapshot("New & Co", "");
  // The switches the first page was opened with, as its snapshot keeps them.
  const std::string saved = ReadFileText(UserFile("Snapshot.ini"));
  const std::string security = IniValue(saved, "Snapshot0_Security0"), refresh = IniValue(saved, "Snapshot0_AutoRefresh0");
  ASSERT_FALSE(security.empty() || refresh.empty()) << saved;

  // The toolbar's Load Window Snapshot drop-down lists both, newest first,
  // the name's '&' doubled; its mnemonic opens the older one.
  HWND toolbar = nullptr;
  for (const WindowLine& w : Control().Tree())
    if (w.id == 0xE800) toolbar = w.hwnd;
  ASSERT_TRUE(toolbar);
  const std::string buttons = Control().Describe(toolbar).text;
  const size_t load = buttons.find(" text=\"Load Window Snapshot\" ");
  ASSERT_NE(std::string::npos, load) << buttons;
  const std::string button = buttons.substr(load, buttons.find('\n', load) - load);
  int left = 0, top = 0, right = 0, bottom = 0;
  ASSERT_EQ(4, std::sscanf(button.c_str() + button.find("rect=") + 5, "%d,%d,%d,%d", &left, &top, &right, &bottom))
      << button;
  ASSERT_TRUE(Control().Click(toolbar, right - 4, (top + bottom) / 2));
  std::string dropped;
  for (int i = 0; i < 100 && dropped.empty(); ++i) {
    Control().Wait({"idle"}, 1000);
    for (const WindowLine& w : Control().Tree())
      if (w.cls == "#32768" && w.visible) {
        const std::string items = Control().Describe(w.hwnd).text;
        if (items.find("id=32944") != std::string::npos) dropped = items;
      }
  }
  EXPECT_NE(std::string::npos, dropped.find("item 2 \"&0: New && Co\" id=32934 ")) << dropped;
  EXPECT_NE(std::string::npos, dropped.find("item 3 \"&1: Old\" id=32935 ")) << dropped;
  EXPECT_EQ(std::string::npos, dropped.find("item 4 ")) << dropped;
  ASSERT_TRUE(Control().Keys("1"));
  ASSERT_TRUE(WaitForPages(3));
  // Every tab saved again shows the switches each page was opened with.
  SaveSnapshot("All", "");

  // The Window Snapshot panel, Ctrl+2: the window is active again once the
  // dialog has gone.
  ASSERT_TRUE(Control().Keys("Ctrl+2"));
  ASSERT_TRUE(Control().Idle(15000));
  HWND panel = nullptr;
  for (const WindowLine& w : Control().Tree())
    if (w.cls == "ListBox" && w.id == 14 && w.visible) panel = w.hwnd;
  ASSERT_TRUE(panel) << Control().TreeText().text;
  const auto lines = [&] {
    const std::string text = Control().Describe(panel).text;
    // The lines and the selection, without the scroll position.
    const size_t from = text.find("item 0 "), to = text.find("top ");
    return from == std::string::npos ? text : text.substr(from, to == std::string::npos ? to : to - from);
  };
  EXPECT_EQ("item 0 \"All\"\nitem 1 \"New & Co\"\nitem 2 \"Old\"\nselection -1\n", lines());

  // Ctrl+E on "Old": renamed in dialog 254, its first page's refresh
  // changed from 15 seconds to two minutes in dialog 274.
  ClickLine(panel, 2);
  ASSERT_TRUE(Control().Keys("Ctrl+E"));
  HWND edit = program.WaitForCaption("Edit Window Snapshot");
  ASSERT_TRUE(edit) << Control().TreeText().text;
  HWND name = Child(edit, 1098), urls = Child(edit, 1132);
  ASSERT_TRUE(name && urls);
  EXPECT_EQ("\"Old\"", DescribedValue(Control().Describe(name).text, "text").value_or(""));
  const std::string pages = Control().Describe(urls).text;
  EXPECT_NE(std::string::npos, pages.find("item 0 \"" + b + "\"\nitem 1 \"" + c + "\"\n")) << pages;
  ASSERT_TRUE(Control().SendText(name, WM_SETTEXT, 0, "Renamed"));
  ClickLine(urls, 0);
  ASSERT_TRUE(Control().Command(edit, 1052));
  HWND page = program.WaitForCaption("Edit URL");
  ASSERT_TRUE(page) << Control().TreeText().text;
  HWND url = Child(page, 1099), every = Child(page, 1156);
  ASSERT_TRUE(url && every);
  EXPECT_EQ("\"" + b + "\"", DescribedValue(Control().Describe(url).text, "text").value_or(""));
  const std::string choices = Control().Describe(every).text;
  EXPECT_NE(std::string::npos, choices.find("item 0 \"Never\"\nitem 1 \"15 secs\"\n")) << choices;
  EXPECT_EQ("1", DescribedValue(choices, "selection").value_or("")) << choices;
  ASSERT_TRUE(Control().Send(every, CB_SETCURSEL, 4, 0));
  ASSERT_TRUE(Control().Command(page, IDOK));
  ASSERT_TRUE(Control().Wait({"no-window text \"Edit URL\""}, 10000));
  ASSERT_TRUE(Control().Command(edit, IDOK));
  ASSERT_TRUE(Control().Wait({"no-window text \"Edit Window Snapshot\""}, 10000));
  ASSERT_TRUE(Control().Idle());
  EXPECT_EQ("item 0 \"All\"\nitem 1 \"New & Co\"\nitem 2 \"Renamed\"\nselection 2\n", lines());

  // Ctrl+Down on the last does nothing; Ctrl+Up twice takes it to the top,
  // where Ctrl+Up does nothing; Ctrl+Down brings it back one line. A click
  // on its line gives the panel the keys again after the dialogs.
  ClickLine(panel, 2);
  struct Move {
    const char* keys;
    const char* shown;
  };
  for (const Move& m : {Move{"Ctrl+Down", "All|New & Co|Renamed|2"}, Move{"Ctrl+Up", "All|Renamed|New & Co|1"},
                        Move{"Ctrl+Up", "Renamed|All|New & Co|0"}, Move{"Ctrl+Up", "Renamed|All|New & Co|0"},
                        Move{"Ctrl+Down", "All|Renamed|New & Co|1"}}) {
    ASSERT_TRUE(Control().Keys(m.keys));
    ASSERT_TRUE(Control().Idle());
    const std::string text = Control().Describe(panel).text;
    std::string shown;
    for (int i = 0; i < 3; ++i) {
      const std::string item = "item " + std::to_string(i) + " \"";
      const size_t at = text.find(item);
      ASSERT_NE(std::string::npos, at) << text;
      shown += text.substr(at + item.size(), text.find("\"\n", at) - at - item.size()) + "|";
    }
    shown += DescribedValue(text, "selection").value_or("");
    EXPECT_EQ(m.shown, shown) << m.keys;
  }

  // Delete on the last line removes it without a question and leaves no
  // selection.
  ClickLine(panel, 2);
  ASSERT_TRUE(Control().Keys("Delete"));
  ASSERT_TRUE(Control().Idle());
  EXPECT_FALSE(Control().MessageBoxShown());
  EXPECT_EQ("item 0 \"All\"\nitem 1 \"Renamed\"\nselection -1\n", lines());
  Exit();

  EXPECT_EQ("[Snapshot]\r\nCount=2\r\n"
            "Snapshot0_Count=3\r\nSnapshot0_Name=\"All\"\r\n"
            "Snapshot0_URL0=\"" + a + "\"\r\nSnapshot0_Security0=" + security + "\r\nSnapshot0_AutoRefresh0=" + refresh + "\r\n"
            "Snapshot0_URL1=\"" + b + "\"\r\nSnapshot0_Security1=416\r\nSnapshot0_AutoRefresh1=15\r\n"
            "Snapshot0_URL2=\"" + c + "\"\r\nSnapshot0_Security2=63\r\nSnapshot0_AutoRefresh2=0\r\n"
            "Snapshot1_Count=2\r\nSnapshot1_Name=\"Renamed\"\r\n"
            "Snapshot1_URL0=\"" + b + "\"\r\nSnapshot1_Security0=416\r\nSnapshot1_AutoRefresh0=120\r\n"
            "Snapshot1_URL1=\"" + c + "\"\r\nSnapshot1_Security1=63\r\nSnapshot1_AutoRefresh1=0\r\n\r\n",
            ReadFileText(UserFile("Snapshot.ini")));
}

}  // namespace
}  // namespace tw::testing
