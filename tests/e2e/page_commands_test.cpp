// The tab's page commands as a user reaches them in the running browser:
// the toolbar's Back drop-down lists the tab's history nearest first and
// its items go back that far; Shortcut to Desktop asks, then writes the
// page's shortcut file into the desktop folder; Find Selected String
// searches the page's selection with the selected engine.
#include "e2e_fixture.h"

#include <cstdio>
#include <filesystem>

#include "platform/testing/http_server.h"

namespace tw::testing {
namespace {

// Drives the running browser through a control client and checks what a user would see or find on
// disk. The first fixture starts the program on page A with its desktop folder redirected, and its
// test visits B and C by typed address, so the Back list and the shortcut question depend on that
// order of visits. The second fixture runs its own HTTP server and judges a search by the request
// that reaches it. Window lookups take a fresh window tree, and the waits poll until a condition
// holds or time runs out.
class PageCommandsTest : public TarnwickTest {
 protected:
  void SetUp() override {
    // The folder, the variable and the ini file must be in place before StartMain, because the
    // program starts with them. A fatal assertion here also keeps the test body from running.
    desktop = program.program_folder() + "/../shell-desktop";
    std::filesystem::create_directories(desktop);
    program.SetEnv("TWPLATFORM_SHELL_DESKTOP", desktop);
    program.Write("Tarnwick.ini",
                  "[Generic]\r\nInitialize=0\r\nQueryDefaultBrowser=0\r\nAlertQuit=0\r\nActiveAddressBar=1\r\n");
    main = StartMain({Page("A")});
    ASSERT_TRUE(main) << program.Report();
  }
  ControlClient Control() const { return program.Control(first); }
  // An empty cls accepts a window of any class. The first match in tree order wins, and null means
  // no window has the id.
  HWND WithId(int id, const std::string& cls = {}) const {
    for (const WindowLine& w : Control().Tree())
      if (w.id == id && (cls.empty() || w.cls == cls)) return w.hwnd;
    return nullptr;
  }
  HWND AddressEdit() const {
    const auto tree = Control().Tree();
    HWND bar = WithId(32882);
    return EditBelow(tree, bar);
  }
  // Joins the captions of the nested frames with spaces, for failure messages. Frames directly
  // under main and those still showing "RHtmlView" are left out.
  std::string Captions() const {
    std::string out;
    for (const WindowLine& w : Control().Tree())
      if (w.cls == "AfxFrameOrView" && w.parent && w.parent != main && w.text != "RHtmlView")
        out += (out.empty() ? "" : " ") + w.text;
    return out;
  }
  // Compares the whole caption, so "A" does not match a longer title containing it. Gives up with
  // false after 15 seconds.
  bool WaitForCaption(const std::string& expected) const {
    return Control().WaitForView({}, [&](const ProgramView& v) {
      for (const WindowLine& w : v.tree)
        if (w.cls == "AfxFrameOrView" && w.parent && w.parent != main && w.text == expected) return true;
      return false;
    }, 15000);
  }
  // A fatal assertion in this helper returns only from the helper, so the calling test goes on to
  // its next wait.
  void TypeAddress(const std::string& text) {
    HWND edit = AddressEdit();
    ASSERT_TRUE(edit) << Control().TreeText().text;
    // Each call clicks 40 pixels further right, at x 40 and then 80, so that two quick calls are
    // not taken by Windows as a double click on one spot.
    clicks += 40;
    ASSERT_TRUE(Control().Click(edit, clicks, 5));
    ASSERT_TRUE(Control().Keys("Ctrl+A"));
    ASSERT_TRUE(Control().Type(text));
    ASSERT_TRUE(Control().Keys("Enter"));
  }
  // "#32768" is the window class of Windows menus. The empty result for no match is what lets the
  // caller's loop keep polling.
  std::string PopupHolding(const std::string& what) const {
    for (const WindowLine& w : Control().Tree()) {
      if (w.cls != "#32768" || !w.visible) continue;
      const std::string items = Control().Describe(w.hwnd).text;
      if (items.find(what) != std::string::npos) return items;
    }
    return "";
  }
  std::string desktop;
  HWND main = nullptr;
  int clicks = 0;
};

TEST_F(PageCommandsTest, TheBackDropDownListsTheHistoryAndShortcutToDesktopWritesTheFile) {
  ASSERT_TRUE(WaitForCaption("A")) << Captions();
  TypeAddress(Page("B"));
  ASSERT_TRUE(WaitForCaption("B")) << Captions();
  TypeAddress(Page("C"));
  ASSERT_TRUE(WaitForCaption("C")) << Captions();

  // The Back button's arrow opens the history, nearest first.
  HWND toolbar = WithId(0xE800);
  ASSERT_TRUE(toolbar);
  const std::string buttons = Control().Describe(toolbar).text;
  // The trailing space ends the number, so a longer id that starts with the same digits cannot
  // match.
  const std::size_t back = buttons.find("id=32832 ");
  ASSERT_NE(std::string::npos, back) << buttons;
  const std::string line = buttons.substr(back, buttons.find('\n', back) - back);
  int left = 0, top = 0, right = 0, bottom = 0;
  ASSERT_EQ(4, std::sscanf(line.c_str() + line.find("rect=") + 5, "%d,%d,%d,%d", &left, &top, &right, &bottom)) << line;
  // Four pixels in from the right edge lands on the arrow instead of the button's face. With
  // rect=10,2,60,24 the click goes to 56,13.
  ASSERT_TRUE(Control().Click(toolbar, right - 4, (top + bottom) / 2));
  std::string items;
  // The menu may appear after the program first reports idle, so this asks again up to 100 times.
  // If it never appears, items stays empty and the checks below fail.
  for (int i = 0; i < 100 && items.empty(); ++i) {
    Control().Wait({"idle"}, 1000);
    items = PopupHolding("id=32923");
  }
  // The current page C is not listed: B, one step back, takes id 32923 and A, two steps back,
  // takes 32924.
  EXPECT_NE(std::string::npos, items.find("item 0 \"&0 B\" id=32923 ")) << items;
  EXPECT_NE(std::string::npos, items.find("item 1 \"&1 A\" id=32924 ")) << items;
  EXPECT_EQ(std::string::npos, items.find("item 2 ")) << items;
  // Its second item goes back two pages.
  ASSERT_TRUE(Control().Keys("1"));
  // The key is the mnemonic in "&1 A". Going back a single step would show B and time out here.
  ASSERT_TRUE(WaitForCaption("A")) << Captions();

  // File > Shortcut to Desktop: No writes nothing, Yes the page's file.
  ASSERT_TRUE(Control().Command(main, 32826));
  ASSERT_TRUE(Control().Wait({"window class \"#32770\" visible"}, 10000));
  const std::string question = Control().MessageBoxShown().text;
  EXPECT_NE(std::string::npos, question.find("Do you want to create a shortcut to 'A' on your Desktop?")) << question;
  EXPECT_NE(std::string::npos, question.find("A.url")) << question;
  ASSERT_TRUE(Control().AnswerMessageBox(IDNO));
  // Waiting for idle lets the program finish handling the answer, otherwise the file could be
  // missing merely because nothing had been done yet.
  ASSERT_TRUE(Control().Wait({"idle"}, 10000));
  EXPECT_FALSE(std::filesystem::exists(desktop + "/A.url"));
  ASSERT_TRUE(Control().Command(main, 32826));
  ASSERT_TRUE(Control().Wait({"window class \"#32770\" visible"}, 10000));
  ASSERT_TRUE(Control().AnswerMessageBox(IDYES));
  ASSERT_TRUE(Control().Wait({"idle"}, 10000));
  EXPECT_EQ("[InternetShortcut]\r\nURL=" + Page("A") + "\r\n", ReadFileText(desktop + "/A.url"));
  ASSERT_TRUE(Control().Post(main, WM_CLOSE, 0, 0));
  // The exit code must be present and zero, so an empty optional fails as well.
  EXPECT_EQ(std::optional<int>(0), program.WaitForExit(first));
}

class FindSelectedStringTest : public TarnwickTest {
 protected:
  FindSelectedStringTest()
      : server([](const std::string& request) {
          return HttpRequestPath(request) == "/page" ? HttpResponse("200 OK", "<title>Page</title>needle")
                                                    : HttpResponse("200 OK", "<title>Result</title>r");
        }) {}
  ControlClient Control() const { return program.Control(first); }
  // Ready means at least one page is described and each described page reports 4, after which the
  // program must also go idle. Without the check for an empty list the loop would pass before any
  // page existed.
  bool Settled() const {
    if (!Control().WaitForView(
            [](const WindowLine& w) { return w.cls == "Shell Embedding"; },
            [](const ProgramView& v) {
              for (HWND page : v.described) {
                const std::string* d = v.Description(page);
                if (!d || DescribedValue(*d, "ready") != "4") return false;
              }
              return !v.described.empty();
            },
            15000))
      return false;
    return static_cast<bool>(Control().Idle());
  }
  HttpServer server;
};

TEST_F(FindSelectedStringTest, TheSelectedWordIsSearchedWithTheSelectedEngine) {
  // The engine's address comes from the running server, so a search for needle requests
  // /s?q=needle from it.
  program.Write("Search.ini", "[SearchEngine]\r\nSearchEngineCount=1\r\nSearchEngine0_Name=\"Web\"\r\n"
                              "SearchEngine0_First=\"" + server.Url("/s?q=") + "\"\r\nSearchEngine0_Last=\"\"\r\n"
                              "SearchEngine0_Encode=1\r\n");
  program.Write("Tarnwick.ini", "[Generic]\r\nInitialize=0\r\nQueryDefaultBrowser=0\r\nAlertQuit=0\r\n"
                                "ActiveSearchBar=1\r\nSearchBarNewWindow=0\r\nSearchEngineIndex=0\r\n");
  HWND main = StartMain({server.Url("/page")});
  ASSERT_TRUE(main) << program.Report();
  // Select All must come after the page has loaded, or the word would not yet be there to select.
  ASSERT_TRUE(Settled());
  // Edit > Select All, then Edit > Find Selected String.
  ASSERT_TRUE(Control().Command(main, 57642));
  ASSERT_TRUE(Control().Command(main, 32984));
  // The view is ignored here. WaitForView serves only as a timed polling loop over the requests
  // the server has recorded.
  ASSERT_TRUE(Control().WaitForView({}, [&](const ProgramView&) {
    for (const std::string& r : server.requests())
      if (HttpRequestPath(r) == "/s?q=needle") return true;
    return false;
  }, 15000));
  ASSERT_TRUE(Control().Post(main, WM_CLOSE, 0, 0));
  EXPECT_EQ(std::optional<int>(0), program.WaitForExit(first));
}

}  // namespace
}  // namespace tw::testing
