// What the options dialog's OK does at once in the running browser: the
// tab strip moves to the bottom, a tab limit refuses the tab beyond it, a
// lower count of closed pages leaves the newest in the panel, a gesture
// composed on its page runs its command when drawn, a new engine searches
// at its prefix, a new security group is offered and applies to the tab, a
// new
// start-up URL opens at the next start, and the default-browser and cookie
// checks reach the system (the next dialog reads them back).
#include "options_fixture.h"

#include "platform/testing/http_server.h"

#include <cstdio>

namespace tw::testing {
namespace {

// A click on a button of an edit-list box, by its name in the box's
// description ("new", "delete", "up", "down").
bool ClickListButton(const ControlClient& control, HWND box, const std::string& name) {
  // The value holds name=handle entries, the handle in hexadecimal. For "new" the search is for
  // "new=", and the number starts name.size() + 1, so 4, characters after the match; stoull stops
  // at the first character that is no hex digit. Without the value or the name nothing is clicked.
  const std::optional<std::string> buttons = DescribedValue(control.Describe(box).text, "buttons");
  if (!buttons) return false;
  const std::size_t at = buttons->find(name + "=");
  if (at == std::string::npos) return false;
  return control.Click(reinterpret_cast<HWND>(std::stoull(buttons->substr(at + name.size() + 1), nullptr, 16))).ok;
}

// The index of the first item of a combo's description with that text, -1
// when none has it.
int ItemIndex(const std::string& described, const std::string& text) {
  // Item lines read "item N", then a quoted text, so stoi from offset 5 reads N and stops at what
  // follows. Each item line must hold a quote, since substr throws when find gives npos.
  std::istringstream in(described);
  for (std::string line; std::getline(in, line);)
    if (line.rfind("item ", 0) == 0 && Unquote(line.substr(line.find('"'))) == text)
      return std::stoi(line.substr(5));
  return -1;
}

class OptionsEffectsTest : public OptionsTest {
 protected:
  // Quiet() opens the [Generic] section and the given settings follow it, so they must be key
  // lines of that section, each ended by \r\n. The pages are opened in the order given, but
  // nothing here waits for them; callers go on with WaitForChildren.
  void StartWithPages(const std::string& settings, const std::vector<std::string>& pages) {
    StartWith({{"Tarnwick.ini", Quiet() + "NewTabPosition=0\r\nActiveNewWindow=0\r\n" + settings}});
    for (const std::string& name : pages) Open(name);
  }
  void Open(const std::string& name) { Control().SendCopyData(main, 0, 0, Page(name) + '\0'); }
  // The labels of the MDI children, in the tree's order ("" when none).
  std::vector<std::string> Children() const {
    // Buttons under the MDI client are left out. Without an MDI client the list is empty, which a
    // caller can't tell from a client without pages.
    std::vector<std::string> out;
    const std::vector<WindowLine> tree = Control().Tree();
    const WindowLine* client = FindLine(tree, "MDIClient");
    for (const WindowLine& w : tree)
      if (client && w.parent == client->hwnd && w.cls != "Button") out.push_back(w.text);
    // The result is in ascending order whatever the order of the windows, so an expected list has
    // to be written sorted too: {"A", "B"}, not {"B", "A"}.
    std::sort(out.begin(), out.end());
    return out;
  }
  bool WaitForChildren(const std::vector<std::string>& expected) const {
    return Control().WaitForView({}, [&](const ProgramView&) { return Children() == expected; }, 20000);
  }
  // Where the tab of that label lies within the strip's window (its
  // tooltip tool's rectangle), and the strip window's height; false when
  // no tool has the label.
  bool TabPlace(const std::string& label, RECT* tab, int* height) const {
    // Two passes over one view: the tooltips' descriptions give the tool's window and rectangle,
    // then the tree gives that window's height. When several tools carry the label, the last one
    // counts.
    const ProgramView view = Control().Look([](const WindowLine& w) { return w.cls == "tooltips_class32"; });
    HWND owner = nullptr;
    for (const WindowLine& tip : view.tree) {
      const std::string* described = view.Description(tip.hwnd);
      std::istringstream in(described ? *described : std::string());
      for (std::string line; std::getline(in, line);) {
        if (line.rfind("tool ", 0) != 0 || DescribedField(line, "text") != label) continue;
        owner = reinterpret_cast<HWND>(std::stoull(DescribedField(line, "window"), nullptr, 16));
        int l = 0, t = 0, r = 0, b = 0;
        std::sscanf(DescribedField(line, "rect").c_str(), "%d,%d,%d,%d", &l, &t, &r, &b);
        *tab = RECT{l, t, r, b};
      }
    }
    for (const WindowLine& w : view.tree)
      if (owner && w.hwnd == owner) {
        *height = w.rect.bottom - w.rect.top;
        return true;
      }
    return false;
  }
  // The check state of a control of a page, as the next dialog shows it.
  std::string CheckShown(const std::string& page, int id) {
    // Cancel ends the dialog, so the description is taken before it, and the value is what a newly
    // opened dialog loaded rather than what a click left. The texts in parentheses equal neither
    // "0" nor "1", so a comparison fails and names the reason.
    if (!OpenOptions() || !GoTo(page)) return "(no page)";
    const std::optional<std::string> check = DescribedValue(Described(PageItem(id)), "check");
    Control().Click(DialogItem(IDCANCEL));
    DialogGone();
    return check.value_or("(no check)");
  }
};

// The click toggles the check, so the start with TabBottom=0 is what makes it turn the option on.
// PressOk returns once the dialog is gone and the program idle, and the place is read straight
// after, without a restart.
TEST_F(OptionsEffectsTest, TabBottomMovesTheStripBelowThePagesAtOnce) {
  StartWithPages("TabBottom=0\r\n", {"A", "B"});
  ASSERT_TRUE(WaitForChildren({"A", "B"})) << Control().TreeText().text;
  RECT tab{};
  int height = 0;
  ASSERT_TRUE(TabPlace("A", &tab, &height)) << Control().TreeText().text;
  // Half the height separates the two places: with a window 400 high, the tab's lower edge must be
  // less than 200 here, and its upper edge more than 200 after OK.
  EXPECT_LT(tab.bottom, height / 2) << "at the top first";
  ASSERT_TRUE(OpenOptions());
  ASSERT_TRUE(GoTo("Tab"));
  ASSERT_TRUE(Control().Click(PageItem(1164)));
  ASSERT_TRUE(PressOk());
  ASSERT_TRUE(TabPlace("A", &tab, &height));
  EXPECT_GT(tab.top, height / 2) << "at the bottom now";
  Exit();
}

TEST_F(OptionsEffectsTest, ClosedUrlMaxFiveLeavesTheFiveNewestInThePanel) {
  const std::vector<std::string> names = {"P0", "P1", "P2", "P3", "P4", "P5", "P6", "P7"};
  StartWithPages("MaxClosedURL=60\r\n", names);
  ASSERT_TRUE(WaitForChildren(names)) << Control().TreeText().text;
  // Closed in the order P0 to P7, which makes P7 the newest. The tree is read again for each name
  // as the windows go, and the parent is checked so that only the pages themselves are closed.
  for (const std::string& name : names)
    for (const WindowLine& w : Control().Tree())
      if (w.text == name && w.cls != "Button" && w.parent && FindLine(Control().Tree(), "MDIClient") &&
          w.parent == FindLine(Control().Tree(), "MDIClient")->hwnd)
        ASSERT_TRUE(Control().Post(w.hwnd, WM_CLOSE, 0, 0));
  // The closes were only posted; the panel must not be read until they are handled.
  ASSERT_TRUE(Control().Idle(20000));
  ASSERT_TRUE(Control().Command(main, 33053));  // View > Explorer Bar > Closed URL
  ASSERT_TRUE(Control().Idle(20000));
  // The panel's list: the visible list box holding the closed pages.
  const auto items = [&] {
    std::vector<std::string> out;
    for (const WindowLine& w : Control().Tree()) {
      if (w.cls != "ListBox" || !w.visible) continue;
      std::istringstream in(Described(w.hwnd));
      std::vector<std::string> lines;
      for (std::string line; std::getline(in, line);)
        if (line.rfind("item ", 0) == 0) lines.push_back(Unquote(line.substr(line.find('"'))));
      if (!lines.empty()) out = lines;
    }
    return out;
  };
  const std::vector<std::string> before = items();
  // Fatal when it fails, because before.begin() + 5 below needs at least five rows.
  ASSERT_EQ(8u, before.size()) << Control().TreeText().text;
  ASSERT_TRUE(OpenOptions());
  ASSERT_TRUE(GoTo("Closed URL"));
  ASSERT_TRUE(Control().SendText(PageItem(1181), WM_SETTEXT, 0, "5"));
  ASSERT_TRUE(PressOk());
  EXPECT_EQ(std::vector<std::string>(before.begin(), before.begin() + 5), items()) << "the newest come first";
  Exit();
}

TEST_F(OptionsEffectsTest, AGestureComposedAndAddedRunsItsCommandWhenDrawn) {
  program.Write("Gesture.ini", "[MouseGesture]\r\nCount=0\r\n");
  StartWithPages("EnableMouseGesture=1\r\n", {"A", "B"});
  ASSERT_TRUE(WaitForChildren({"A", "B"}));
  ASSERT_TRUE(OpenOptions());
  ASSERT_TRUE(GoTo("Mouse Gesture"));
  HWND page = PageShown();
  // The category, as a user's choice tells the page; then its command.
  HWND category = PageItem(1058);
  const int file = ItemIndex(Described(category), "&File");
  ASSERT_GE(file, 0) << Described(category);
  ASSERT_TRUE(Control().Send(category, CB_SETCURSEL, static_cast<WPARAM>(file), 0));
  // CB_SETCURSEL sends no CBN_SELCHANGE to the parent, so the page is told by hand. Only then is
  // the command box read, since its items belong to the chosen category.
  ASSERT_TRUE(Control().Send(page, WM_COMMAND, MAKEWPARAM(1058, CBN_SELCHANGE), reinterpret_cast<LPARAM>(category)));
  HWND command = PageItem(1059);
  const int close = ItemIndex(Described(command), "&Close");
  ASSERT_GE(close, 0) << Described(command);
  ASSERT_TRUE(Control().Send(command, CB_SETCURSEL, static_cast<WPARAM>(close), 0));
  // Left, then Down, composed with the direction buttons.
  ASSERT_TRUE(Control().Click(PageItem(1190)));
  ASSERT_TRUE(Control().Click(PageItem(1186)));
  // Each direction adds its letter and a blank, so two clicks give "L D ", and the outer quotes
  // belong to the described value.
  EXPECT_EQ("\"L D \"", DescribedValue(Described(PageItem(1050)), "text").value_or("(none)"));
  ASSERT_TRUE(Control().Click(PageItem(1138)));
  EXPECT_NE(std::string::npos, Described(PageItem(1188)).find("\"L D \" \"&Close\"")) << Described(PageItem(1188));
  ASSERT_TRUE(PressOk());

  // Drawn with the right button on the page: left 16 pixels, then down.
  POINT origin{-1, -1};
  for (const WindowLine& w : Control().Tree()) {
    if (w.cls != "Internet Explorer_Server" || !w.visible) continue;
    std::istringstream in(Described(w.hwnd));
    for (std::string line; std::getline(in, line);)
      if (line.rfind("screen-client ", 0) == 0) {
        // The prefix "screen-client " is 14 characters long; the two numbers after it are where
        // the page's client area starts on the screen. An origin still at -1 means no visible page
        // gave them, which the check after the loop catches.
        int x = -1, y = -1;
        std::sscanf(line.c_str() + 14, "%d %d", &x, &y);
        origin = POINT{x, y};
      }
  }
  ASSERT_GE(origin.x, 0);
  // Turns a point on the page into a screen position. With the origin at 200,150 the press lands
  // at 300,250, the first move at 284,250 and the second at 284,266: 16 to the left, then 16 down.
  const auto at = [&](const char* action, int x, int y) {
    return std::string(action) + "@" + std::to_string(origin.x + x) + "," + std::to_string(origin.y + y);
  };
  ASSERT_TRUE(Control().Pointer(at("press:R", 100, 100) + " " + at("move", 84, 100) + " " + at("move", 84, 116) +
                                " " + at("release:R", 84, 116)));
  EXPECT_TRUE(Control().WaitForView({}, [&](const ProgramView&) { return Children().size() == 1; }, 20000))
      << "the gesture closed a tab";
  Exit();
}

TEST_F(OptionsEffectsTest, ANewEngineSearchesAtItsPrefix) {
  // Started first because its address goes into Search.ini. Every request gets the same page, so
  // the engines are told apart by the path asked for, /old or /new.
  HttpServer server([](const std::string&) { return HttpResponse("200 OK", "<title>Result</title>r"); });
  program.Write("Search.ini", "[SearchEngine]\r\nSearchEngineCount=1\r\nSearchEngine0_Name=\"Old\"\r\n"
                              "SearchEngine0_First=\"" + server.Url("/old?q=") + "\"\r\nSearchEngine0_Encode=1\r\n");
  StartWithPages("ActiveSearchBar=1\r\nSearchBarNewWindow=0\r\nSearchEngineIndex=0\r\nEnableSearchEngineShortcut=0\r\n",
                 {"A"});
  ASSERT_TRUE(WaitForChildren({"A"}));
  ASSERT_TRUE(OpenOptions());
  ASSERT_TRUE(GoTo("Search Engine"));
  HWND box = PageItem(1119);
  ASSERT_TRUE(ClickListButton(Control(), box, "new")) << Described(box);
  ASSERT_TRUE(Control().Type("Local"));
  ASSERT_TRUE(Control().Keys("Enter"));
  ASSERT_TRUE(Control().Idle());
  // The prefix field set next belongs to the selected engine, so the new row has to be the
  // selected one, or the text would land on "Old".
  EXPECT_NE(std::string::npos, Described(box).find("\"Local\" selected=1")) << Described(box);
  ASSERT_TRUE(Control().SendText(PageItem(1050), WM_SETTEXT, 0, server.Url("/new?q=")));
  ASSERT_TRUE(PressOk());

  // The search bar's engine box holds it now: chosen there, it searches.
  const auto [bar, keyword, engines] = FindSearchBar(Control().Tree());
  ASSERT_TRUE(bar && keyword && engines) << Control().TreeText().text;
  const int local = ItemIndex(Described(engines), "Local");
  ASSERT_EQ(1, local) << Described(engines);
  ASSERT_TRUE(Control().Send(engines, CB_SETCURSEL, 1, 0));
  ASSERT_TRUE(Control().Send(bar, WM_COMMAND, MAKEWPARAM(2, CBN_SELCHANGE), reinterpret_cast<LPARAM>(engines)));
  HWND edit = EditBelow(Control().Tree(), keyword);
  ASSERT_TRUE(edit);
  ASSERT_TRUE(Control().Click(edit, 20, 5));
  ASSERT_TRUE(Control().Type("word"));
  ASSERT_TRUE(Control().Keys("Enter"));
  // The request must be the prefix with the typed word appended, "/new?q=" and "word". Other
  // requests in the list are passed over, and the look repeats until the search has reached the
  // server.
  EXPECT_TRUE(Control().WaitForView({}, [&](const ProgramView&) {
    for (const std::string& r : server.requests())
      if (HttpRequestPath(r) == "/new?q=word") return true;
    return false;
  }, 20000)) << server.requests().size();
  Exit();
}

TEST_F(OptionsEffectsTest, ANewSecurityGroupIsOfferedAndAppliesToTheTab) {
  program.Write("SecGroup.ini",
                "[SecurityGroup]\r\nCount=1\r\nItem0_Name=\"Open\"\r\nItem0_JavaScript=1\r\nItem0_Java=1\r\n"
                "Item0_RunActiveX=1\r\nItem0_DownloadActiveX=1\r\nItem0_Picture=1\r\nItem0_Sound=1\r\n"
                "Item0_Video=1\r\n");
  program.Write("pages/p.png", "");
  program.Write("pages/Content.html",
                "<html><head><title>Content</title></head><body><script>x()</script><img src=p.png></body></html>");
  StartWith({{"Tarnwick.ini", Quiet()}});
  Control().SendCopyData(main, 0, 0, "file://" + program.program_folder() + "/pages/Content.html" + '\0');
  ASSERT_TRUE(WaitForChildren({"Content"}));
  const auto decisions = [&] {
    // Joins the lines that start with "decision 0 " (11 characters, cut off) with "|" between
    // them. Only the first Shell Embedding window is read; without one the text "(no page)"
    // matches no search below.
    for (const WindowLine& w : Control().Tree()) {
      if (w.cls != "Shell Embedding") continue;
      std::istringstream in(Described(w.hwnd));
      std::string out;
      for (std::string line; std::getline(in, line);)
        if (line.rfind("decision 0 ", 0) == 0) out += (out.empty() ? "" : "|") + line.substr(11);
      return out;
    }
    return std::string("(no page)");
  };
  const std::string image = "image file://" + program.program_folder() + "/pages/p.png ";
  // The image has to load under the first settings, otherwise a later "skipped" would prove
  // nothing.
  ASSERT_TRUE(Control().WaitForView({}, [&](const ProgramView&) { return decisions().find(image + "loaded") != std::string::npos; }, 20000))
      << decisions();

  // A group "Bare" without scripts and images.
  ASSERT_TRUE(OpenOptions());
  ASSERT_TRUE(GoTo("Security Group"));
  HWND box = PageItem(1119);
  ASSERT_TRUE(ClickListButton(Control(), box, "new")) << Described(box);
  ASSERT_TRUE(Control().Type("Bare"));
  ASSERT_TRUE(Control().Keys("Enter"));
  ASSERT_TRUE(Control().Idle());
  // A click toggles, so a check is clicked only when it is on; this works whatever state a new
  // group starts with.
  for (int id : {1044, 1148})
    if (DescribedValue(Described(PageItem(id)), "check") == "1") ASSERT_TRUE(Control().Click(PageItem(id)));
  ASSERT_TRUE(PressOk());

  // Offered beside the first (the status bar's group popup lists the
  // frame's groups), and its command sets the tab's switches.
  HWND status = nullptr;
  for (const WindowLine& w : Control().Tree())
    if (w.parent == main && w.id == 59393) status = w.hwnd;
  ASSERT_TRUE(status);
  std::istringstream panes(Described(status));
  int x = -1, y = -1;
  for (std::string line; std::getline(panes, line);) {
    int index = -1, l = 0, t = 0, r = 0, b = 0;
    // Only a complete line counts, with all five numbers read, and of those the pane with index 3.
    // Its centre is clicked: a pane from 400 to 460 across and 0 to 20 down gives 430,10.
    if (std::sscanf(line.c_str(), "pane-rect %d %d %d %d %d", &index, &l, &t, &r, &b) == 5 && index == 3) {
      x = (l + r) / 2;
      y = (t + b) / 2;
    }
  }
  ASSERT_GE(x, 0);
  ASSERT_TRUE(Control().Click(status, x, y, 1, 1));
  std::string items;
  Control().WaitForView({}, [&](const ProgramView& v) {
    for (const WindowLine& w : v.tree)
      if (w.cls == "#32768" && w.visible) items = Described(w.hwnd);
    return !items.empty();
  });
  EXPECT_NE(std::string::npos, items.find("\"&1: Bare\"")) << items;
  // The first Down highlights the first entry, the second the one below it, so this counts on
  // "Bare" being the second.
  ASSERT_TRUE(Control().Keys("Down"));
  ASSERT_TRUE(Control().Keys("Down"));
  ASSERT_TRUE(Control().Keys("Enter"));
  EXPECT_TRUE(Control().WaitForView({}, [&](const ProgramView&) {
    const std::string d = decisions();
    return d.find(image + "skipped") != std::string::npos && d.find("script inline blocked") != std::string::npos;
  }, 20000)) << decisions();
  Exit();
}

TEST_F(OptionsEffectsTest, ALimitOfTwoRefusesTheThirdTab) {
  // Starts without the limit and with a count far above two, so the refusal can only come from
  // what the dialog sets.
  StartWithPages("SetTabCount=0\r\nTabCount=32\r\n", {"A"});
  ASSERT_TRUE(WaitForChildren({"A"}));
  ASSERT_TRUE(OpenOptions());
  ASSERT_TRUE(GoTo("Window"));
  ASSERT_TRUE(Control().Click(PageItem(1090)));
  ASSERT_TRUE(Control().SendText(PageItem(1091), WM_SETTEXT, 0, "2"));
  ASSERT_TRUE(PressOk());
  Open("B");
  ASSERT_TRUE(WaitForChildren({"A", "B"}));
  Open("C");
  // WaitForChildren({"A", "B"}) would be satisfied before "C" was even handled, so the test waits
  // for idle instead and then reads the list.
  ASSERT_TRUE(Control().Idle(20000));
  if (Control().MessageBoxShown()) ASSERT_TRUE(Control().AnswerMessageBox(IDOK));
  ASSERT_TRUE(Control().Idle(20000));
  EXPECT_EQ((std::vector<std::string>{"A", "B"}), Children());
  Exit();
}

TEST_F(OptionsEffectsTest, ANewStartupUrlOpensAtTheNextStart) {
  const std::string url = Page("Boot");
  StartWith({{"Tarnwick.ini", Quiet() + "StartupURL=1\r\n"}});
  ASSERT_TRUE(OpenOptions());
  ASSERT_TRUE(GoTo("Startup URL"));
  HWND box = PageItem(1119);
  ASSERT_TRUE(box);
  ASSERT_TRUE(ClickListButton(Control(), box, "new")) << Described(box);
  ASSERT_TRUE(Control().Type(url));
  ASSERT_TRUE(Control().Keys("Enter"));
  EXPECT_NE(std::string::npos, Described(box).find(QuoteText(url))) << Described(box);
  ASSERT_TRUE(PressOk());
  const auto lines = SectionKeys(Exit().at("Startup.ini"), "StartupURL");
  EXPECT_EQ("\"" + url + "\"", lines.count("Item0") ? lines.at("Item0") : "(none)");
  // No files are given, so the program starts with the ones the first run wrote.
  StartWith({});
  EXPECT_TRUE(WaitForChildren({"Boot"})) << Control().TreeText().text;
  Exit();
}

TEST_F(OptionsEffectsTest, DefaultBrowserAndCookieChecksReachTheSystem) {
  StartWith({{"Tarnwick.ini", Quiet()}});
  // The clicks below toggle, so the sequence of expected values holds only from these two states:
  // 1060 goes 0, 1, 0 and 1080 goes 1, 0, 1, 0.
  ASSERT_EQ("0", CheckShown("General 1", 1060));
  ASSERT_EQ("1", CheckShown("Security", 1080)) << "cookies allowed at first";
  struct Step {
    const char* page;
    int id;
    const char* after;
  };
  // Each click is seen by the next dialog, which asks the system again.
  for (const Step& s : {Step{"General 1", 1060, "1"}, Step{"General 1", 1060, "0"}, Step{"Security", 1080, "0"},
                        Step{"Security", 1080, "1"}, Step{"Security", 1080, "0"}}) {
    SCOPED_TRACE(std::string(s.page) + " " + std::to_string(s.id) + " -> " + s.after);
    ASSERT_TRUE(OpenOptions());
    ASSERT_TRUE(GoTo(s.page));
    ASSERT_TRUE(Control().Click(PageItem(s.id)));
    ASSERT_TRUE(PressOk());
    EXPECT_EQ(s.after, CheckShown(s.page, s.id));
  }
  Exit();
  // Cleared last: the Internet zone disallows cookies.
  const std::string registry = ReadFileText(program.folder().linux_of("registry"));
  // The last step leaves cookies off, so the registry text read after the exit must hold the value
  // 3 for them. The search covers the whole text and isn't tied to a key.
  EXPECT_NE(std::string::npos, registry.find("\"1A02\"=dword:00000003")) << registry;
}

}  // namespace
}  // namespace tw::testing
