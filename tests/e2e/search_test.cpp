// Searching from the search bar as a user does: a click in the keyword
// edit, the words, Enter (or Shift+Enter). The engines of "Search.ini"
// point at a local HTTP server, which sees the encoded keyword arrive.
#include "e2e_fixture.h"

#include <algorithm>

#include "platform/testing/http_server.h"

namespace tw::testing {
namespace {

class SearchTest : public TarnwickTest {
 protected:
  SearchTest()
      : server([](const std::string&) { return HttpResponse("200 OK", "<title>Result</title>r"); }) {}

  // Engine lines for "Search.ini": name, address before and after, encode,
  // shortcut.
  struct Engine {
    std::string name, first, last;
    int encode = 1, shortcut = 0;
  };
  void Engines(const std::vector<Engine>& engines) {
    std::string text = "[SearchEngine]\r\nSearchEngineCount=" + std::to_string(engines.size()) + "\r\n";
    for (size_t i = 0; i < engines.size(); ++i) {
      const std::string k = "SearchEngine" + std::to_string(i) + "_";
      text += k + "Name=\"" + engines[i].name + "\"\r\n" + k + "First=\"" + engines[i].first + "\"\r\n" + k +
              "Last=\"" + engines[i].last + "\"\r\n" + k + "Encode=" + std::to_string(engines[i].encode) + "\r\n" +
              k + "Shortcut=" + std::to_string(engines[i].shortcut) + "\r\n";
    }
    program.Write("Search.ini", text);
  }
  void Start(const std::string& settings) {
    program.Write("Tarnwick.ini", "[Generic]\r\nInitialize=0\r\nQueryDefaultBrowser=0\r\nNewTabPosition=3\r\n"
                                  "ActiveSearchBar=1\r\nSearchBarNewWindow=1\r\nSearchEngineIndex=0\r\n" +
                                      settings);
    main = StartMain();
    ASSERT_TRUE(main) << program.Report();
    ASSERT_TRUE(Control().Idle());
  }
  ControlClient Control() const { return program.Control(first); }
  // The first window of the class inside the search bar (id 32881).
  HWND InSearchBar(const std::string& cls) const {
    const auto tree = Control().Tree();
    HWND bar = nullptr;
    for (const WindowLine& w : tree)
      if (w.id == 32881) bar = w.hwnd;
    for (const WindowLine& w : tree) {
      if (w.cls != cls) continue;
      for (HWND p = w.parent; p;) {
        if (p == bar) return w.hwnd;
        const WindowLine* up = nullptr;
        for (const WindowLine& x : tree)
          if (x.hwnd == p) up = &x;
        p = up ? up->parent : nullptr;
      }
    }
    return nullptr;
  }
  // The keyword edit takes the words as typed, then the keys.
  void Search(const std::string& text, const std::string& keys) {
    HWND edit = InSearchBar("Edit");
    ASSERT_TRUE(edit) << Control().TreeText().text;
    clicks += 20;
    ASSERT_TRUE(Control().Click(edit, clicks, 5));
    ASSERT_TRUE(Control().Keys("Ctrl+A"));
    ASSERT_TRUE(Control().Type(text));
    ASSERT_TRUE(Control().Keys(keys));
  }
  // Every page has loaded and nothing is left to do.
  bool Settled() const {
    if (!Control().WaitForView(
            [](const WindowLine& w) { return w.cls == "Shell Embedding"; },
            [](const ProgramView& v) {
              for (HWND page : v.described) {
                const std::string* d = v.Description(page);
                if (!d || DescribedValue(*d, "ready") != "4") return false;
              }
              return true;
            },
            15000))
      return false;
    return static_cast<bool>(Control().Idle());
  }
  // The paths the server was asked for, in order.
  std::vector<std::string> Paths() {
    std::vector<std::string> out;
    for (const std::string& r : server.requests()) out.push_back(HttpRequestPath(r));
    return out;
  }
  int Tabs() const {
    int n = 0;
    for (const WindowLine& w : Control().Tree())
      if (w.cls == "Shell Embedding") ++n;
    return n;
  }
  // The message box waiting now, answered with OK; empty when none.
  std::string TakeBox() const {
    const ControlAnswer box = Control().MessageBoxShown();
    if (!box) return {};
    Control().AnswerMessageBox(IDOK);
    return box.text;
  }

  HttpServer server;
  HWND main = nullptr;
  int clicks = 0;
};

TEST_F(SearchTest, EnterOpensTheEncodedKeywordInANewTabAndShiftEnterInTheActiveOne) {
  Engines({{"Plus", server.Url("/plus?q="), "&end=1", 1}, {"Raw", server.Url("/raw?q="), "", 0}});
  // Shortcuts off: "a " would name an engine.
  Start("EnableSearchEngineShortcut=0\r\n");
  Search("a b&c~", "Enter");
  ASSERT_TRUE(Settled());
  EXPECT_EQ(std::vector<std::string>{"/plus?q=a+b%26c%7E&end=1"}, Paths());
  EXPECT_EQ(1, Tabs());
  // The second engine, chosen in the engine box.
  const auto [bar, keyword, engines] = FindSearchBar(Control().Tree());
  ASSERT_TRUE(bar && keyword && engines) << Control().TreeText().text;
  ASSERT_TRUE(Control().Send(engines, CB_SETCURSEL, 1, 0));
  ASSERT_TRUE(Control().Send(bar, WM_COMMAND, MAKEWPARAM(2, CBN_SELCHANGE), reinterpret_cast<LPARAM>(engines)));
  Search("a b&c~", "Shift+Enter");
  ASSERT_TRUE(Settled());
  EXPECT_EQ("/raw?q=a%20b%26c~", Paths().back());
  EXPECT_EQ(1, Tabs()) << "Shift inverts the new tab: the active one navigated";
  // The keyword heads the keyword box, once.
  const std::string items = Control().Describe(keyword).text;
  EXPECT_NE(std::string::npos, items.find("count 1\nitem 0 \"a b&c~\"\n")) << items;
}

TEST_F(SearchTest, ShortcutsNameTheEngineAndAnUnknownLetterSaysSo) {
  Engines({{"Web", server.Url("/web?q="), "", 1, 0}, {"Go", server.Url("/go?q="), "", 1, 7}});
  Start("");
  Search("g news", "Enter");
  ASSERT_TRUE(Settled());
  EXPECT_EQ(std::vector<std::string>{"/go?q=news"}, Paths());
  Search("x news", "Enter");
  ASSERT_TRUE(Control().Wait({"window class \"#32770\""}));
  EXPECT_NE(std::string::npos, TakeBox().find("The shortcut key is not registered.")) << Control().TreeText().text;
  ASSERT_TRUE(Settled());
  EXPECT_EQ(1u, Paths().size()) << "nothing searched";
}

TEST_F(SearchTest, AGroupOpensItsMembersBehindAndNamesAMissingOneOnce) {
  Engines({{"Group", "group:Alpha|Beta|Delta", "", 0},
           {"Alpha", server.Url("/alpha?q="), "", 1},
           {"Delta", server.Url("/delta?q="), "", 1}});
  Start("");
  Search("k", "Enter");
  ASSERT_TRUE(Control().Wait({"window class \"#32770\""}));
  EXPECT_NE(std::string::npos, TakeBox().find("Search engine [Beta] is not in the list."));
  ASSERT_TRUE(Settled());
  EXPECT_EQ("", TakeBox()) << "one box only";
  std::vector<std::string> paths = Paths();
  std::sort(paths.begin(), paths.end());
  EXPECT_EQ((std::vector<std::string>{"/alpha?q=k", "/delta?q=k"}), paths);
  EXPECT_EQ(2, Tabs());
}

TEST_F(SearchTest, UnderTheJapaneseCodePageUtf8ArrivesAsItsThreeBytes) {
  program.SetEnv("TWPLATFORM_ACP", "932");
  Engines({{"Utf8", server.Url("/u?q="), "", 2}, {"Euc", server.Url("/e?q="), "", 3}});
  Start("EnableSearchEngineShortcut=0\r\n");
  HWND edit = InSearchBar("Edit");
  ASSERT_TRUE(edit);
  ASSERT_TRUE(Control().Click(edit, 10, 5));
  // "あ" in code page 932.
  ASSERT_TRUE(Control().SendText(edit, WM_SETTEXT, 0, "\x82\xA0"));
  ASSERT_TRUE(Control().Keys("Enter"));
  ASSERT_TRUE(Settled());
  EXPECT_EQ(std::vector<std::string>{"/u?q=%E3%81%82"}, Paths());
}

}  // namespace
}  // namespace tw::testing
