// Window snapshots as a user keeps them: Save Window Snapshot with its
// dialog answered writes "Snapshot.ini" at once; Load Window Snapshot opens
// the pages with their switches; Delete All Snapshots asks first.
#include "e2e_fixture.h"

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
  void Exit() {
    Control().Post(main, WM_CLOSE, 0, 0);
    ASSERT_EQ(std::optional<int>(0), program.WaitForExit(first)) << program.Report();
  }
  HWND main = nullptr;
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

}  // namespace
}  // namespace tw::testing
