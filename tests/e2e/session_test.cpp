// What the browser remembers across a restart, as a user sees it: the open
// tabs in "LastWnd.ini" and restored at the next start and by Restore
// Previous Session, the typed addresses in "History.ini" and the address
// combo, and the closed pages of Ctrl+W and Ctrl+L in the Closed URL panel
// and "CloseURL.ini".
#include "e2e_fixture.h"

#include <tuple>

namespace tw::testing {
namespace {

constexpr UINT kRestoreSession = 32905;

class SessionTest : public TarnwickTest {
 protected:
  // JavaScript, RunActiveX, Sound and Picture on: the word 0x35.
  static constexpr const char* kSwitches =
      "JavaScriptEnabled=1\r\nJavaEnabled=0\r\nRunActiveXEnabled=1\r\nDownloadActiveXEnabled=0\r\n"
      "SoundEnabled=1\r\nPictureEnabled=1\r\nVideoEnabled=0\r\n";
  void StartWith(const std::string& settings, const std::vector<std::string>& args = {}) {
    program.Write("Tarnwick.ini", "[Generic]\r\nInitialize=0\r\nQueryDefaultBrowser=0\r\n" + settings);
    main = StartMain(args);
    ASSERT_TRUE(main) << program.Report();
  }
  ControlClient Control() const { return program.Control(first); }
  void Exit() {
    Control().Post(main, WM_CLOSE, 0, 0);
    const std::optional<int> code = program.WaitForExit(first);
    ASSERT_TRUE(code) << program.failure();
    EXPECT_EQ(0, *code) << program.Errors(first);
  }
  // The tabs' captions, in the MDI client's Z order.
  std::string CaptionsOf(const ProgramView& view) const {
    std::string out;
    for (const WindowLine& w : view.tree)
      if (w.cls == "AfxFrameOrView" && w.parent && w.parent != main && w.text != "RHtmlView")
        out += (out.empty() ? "" : " ") + w.text;
    return out;
  }
  std::string Captions() const { return CaptionsOf(Control().Look()); }
  bool WaitForCaptions(const std::string& expected) const {
    return Control().WaitForView({}, [&](const ProgramView& v) { return CaptionsOf(v) == expected; }, 15000);
  }
  // Every page has loaded (ready state 4).
  bool WaitForPages() const {
    return Control().WaitForView(
        [](const WindowLine& w) { return w.cls == "Shell Embedding"; },
        [](const ProgramView& v) {
          for (HWND page : v.described) {
            const std::string* d = v.Description(page);
            if (!d || DescribedValue(*d, "ready") != "4") return false;
          }
          return true;
        },
        15000);
  }
  // "LastWnd.ini" of these pages ("url security period"), in the order
  // of its keys.
  static std::string LastWnd(const std::vector<std::tuple<std::string, int, int>>& pages) {
    std::string text = "[LastWindow]\r\nCount=" + std::to_string(pages.size()) + "\r\n";
    for (std::size_t i = 0; i < pages.size(); ++i) {
      const std::string n = std::to_string(i);
      text += "Item" + n + "_URL=\"" + std::get<0>(pages[i]) + "\"\r\n";
      text += "Item" + n + "_Security=" + std::to_string(std::get<1>(pages[i])) + "\r\n";
      text += "Item" + n + "_AutoRefresh=" + std::to_string(std::get<2>(pages[i])) + "\r\n";
    }
    return text + "\r\n";
  }
  HWND AddressEdit() const {
    const auto tree = Control().Tree();
    HWND bar = nullptr;
    for (const WindowLine& w : tree)
      if (w.id == 32882) bar = w.hwnd;
    return EditBelow(tree, bar);
  }
  HWND main = nullptr;
};

TEST_F(SessionTest, TheOpenTabsAreWrittenAtExitAndRestoredAtTheEndOfTheStripWithTheirSwitches) {
  StartWith(std::string(kSwitches) + "NewTabPosition=0\r\n");
  const std::string a = Page("A"), b = Page("B"), c = Page("C"), d = Page("D");
  for (const std::string& page : {a, b, c}) Control().SendCopyData(main, 0, 0, page + '\0');
  ASSERT_TRUE(WaitForCaptions("A B C")) << Captions();
  ASSERT_TRUE(WaitForPages());
  Exit();
  EXPECT_EQ(LastWnd({{a, 0x35, 0}, {b, 0x35, 0}, {c, 0x35, 0}}), ReadFileText(UserFile("LastWnd.ini")));

  // The previous run's pages with switches of their own and an address the
  // filter refuses among them; the start-up page comes first.
  program.Write("IgnorURL.ini", "[IgnoreURL]\r\nCount=1\r\nItem0=\"http://ignored.test/*\"\r\n");
  program.Write("Startup.ini", "[StartupURL]\r\nCount=1\r\nItem0=\"" + d + "\"\r\n");
  program.Write("LastWnd.ini",
                LastWnd({{a, 0x13F, 30}, {"http://ignored.test/x", 0, 0}, {b, 0x1A0, 15}, {c, 0x3F, 30}}));
  StartWith(std::string(kSwitches) + "RestoreLog=1\r\nStartupURL=1\r\nIgnoredURL=1\r\nIgnoredURLNewWindow=1\r\n");
  ASSERT_TRUE(WaitForPages());
  ASSERT_TRUE(WaitForCaptions("D A B C")) << Captions();
  ASSERT_TRUE(Control().Command(main, kRestoreSession));
  ASSERT_TRUE(Control().WaitForView({}, [&](const ProgramView& v) { return CaptionsOf(v).size() == 13; }, 15000))
      << Captions();
  ASSERT_TRUE(WaitForPages());
  Exit();
  // The restored tabs keep what they were given: 0x3F has no period.
  EXPECT_EQ(LastWnd({{d, 0x35, 0},
                     {a, 0x13F, 30},
                     {b, 0x1A0, 15},
                     {c, 0x3F, 0},
                     {a, 0x13F, 30},
                     {b, 0x1A0, 15},
                     {c, 0x3F, 0}}),
            ReadFileText(UserFile("LastWnd.ini")));
}

TEST_F(SessionTest, TypedAddressesComeBackInTheCombosOrder) {
  StartWith("ActiveAddressBar=1\r\n");
  const std::string a = Page("A"), b = Page("B");
  int x = 0;
  for (const std::string& page : {a, b}) {
    ASSERT_TRUE(WaitForPages());
    HWND edit = AddressEdit();
    ASSERT_TRUE(edit);
    x += 40;
    ASSERT_TRUE(Control().Click(edit, x, 5));
    ASSERT_TRUE(Control().Keys("Ctrl+A"));
    ASSERT_TRUE(Control().Type(page));
    ASSERT_TRUE(Control().Keys("Enter"));
  }
  ASSERT_TRUE(WaitForCaptions("B")) << Captions();
  Exit();
  const std::string history =
      "[History]\r\nSearchCount=0\r\nURLCount=2\r\nURL-data0=\"" + b + "\"\r\nURL-data1=\"" + a + "\"\r\n\r\n";
  EXPECT_EQ(history, ReadFileText(UserFile("History.ini")));

  StartWith("");
  HWND combo = nullptr;
  for (const WindowLine& w : Control().Tree())
    if (w.cls == "ComboBox") combo = w.hwnd;
  ASSERT_TRUE(combo);
  const std::string items = Control().Describe(combo).text;
  const std::size_t at = items.find(b);
  ASSERT_NE(std::string::npos, at) << items;
  EXPECT_LT(at, items.find(a)) << items;
  Exit();
  EXPECT_EQ(history, ReadFileText(UserFile("History.ini")));
}

TEST_F(SessionTest, CtrlWRecordsTheClosedPageAndCtrlLReopensIt) {
  program.Write("CloseURL.ini", "[ClosedURL]\r\nCount=1\r\nURL0=\"http://old.test/\"\r\nName0=\"old\"\r\n");
  StartWith("RemoveOpenClosedURL=0\r\nTerminateAddClosedURL=0\r\nActiveClosedURL=1\r\n", {Page("A")});
  ASSERT_TRUE(WaitForCaptions("A")) << Captions();
  ASSERT_TRUE(WaitForPages());
  Control().SendCopyData(main, 0, 0, Page("B") + '\0');
  ASSERT_TRUE(WaitForCaptions("A B")) << Captions();
  ASSERT_TRUE(WaitForPages());
  ASSERT_TRUE(Control().Keys("Ctrl+W"));
  ASSERT_TRUE(WaitForCaptions("B")) << Captions();
  // The explorer bar's Closed URL panel shows it on top too.
  ASSERT_TRUE(Control().Keys("Ctrl+4"));
  ASSERT_TRUE(Control().Idle(15000));
  HWND panel = nullptr;
  for (const WindowLine& w : Control().Tree())
    if (w.cls == "ListBox" && w.id == 12) panel = w.hwnd;
  ASSERT_TRUE(panel) << Control().TreeText().text;
  const std::string lines = Control().Describe(panel).text;
  EXPECT_NE(std::string::npos, lines.find("item 0 \"A\"\nitem 1 \"old\"\n")) << lines;
  ASSERT_TRUE(Control().Keys("Ctrl+L"));
  ASSERT_TRUE(WaitForCaptions("A B")) << Captions();
  ASSERT_TRUE(WaitForPages());
  Exit();
  // The page closed heads the list; Ctrl+L opened it and it stays.
  EXPECT_EQ("[ClosedURL]\r\nCount=2\r\nURL0=\"" + Page("A") +
                "\"\r\nName0=\"A\"\r\nURL1=\"http://old.test/\"\r\nName1=\"old\"\r\n\r\n",
            ReadFileText(UserFile("CloseURL.ini")));
}

}  // namespace
}  // namespace tw::testing
