// A tab's content switches as a user works them in the running browser:
// the Security menu and a click on a status-bar pane reload one tab under
// its new switches while the other tab keeps its own, the panes follow the
// active tab, a group chosen from a pane's right-click popup sets all seven
// switches, and the default switches reach only tabs opened afterwards. What
// the engine did with each page's content is read from the channel's
// description of the tab's engine window.
#include "e2e_fixture.h"

#include <algorithm>

namespace tw::testing {
namespace {

// The program's command and pane ids.
constexpr UINT ID_SEC_TAB_ENABLE_JAVASCRIPT = 32855;
constexpr UINT ID_SEC_TAB_ENABLE_JAVA = 32854;
constexpr UINT ID_SEC_DEFAULT_ENABLE_JAVASCRIPT = 33024;
constexpr UINT ID_SEC_DEFAULT_LOAD_IMAGES = 33028;
constexpr UINT ID_INDICATOR_JAVASCRIPT = 32786;

constexpr long long kStatusBarId = 59393;  // AFX_IDW_STATUS_BAR
constexpr UINT kStatusPaneMenu = WM_APP + 303;

class SecurityTest : public TarnwickTest {
 protected:
  void SetUp() override {
    program.Write("SecGroup.ini",
                  "[SecurityGroup]\r\nCount=2\r\nItem0_Name=\"Pictures\"\r\nItem0_JavaScript=1\r\nItem0_Java=1\r\n"
                  "Item0_RunActiveX=1\r\nItem0_DownloadActiveX=1\r\nItem0_Picture=1\r\nItem0_Sound=0\r\n"
                  "Item0_Video=1\r\nItem1_Name=\"None\"\r\n");
    program.Write("Tarnwick.ini",
                  "[Generic]\r\nInitialize=0\r\nQueryDefaultBrowser=0\r\nAlertQuit=0\r\nRefreshSettingChanged=1\r\n"
                  "JavaScriptEnabled=1\r\nJavaEnabled=0\r\nRunActiveXEnabled=0\r\nDownloadActiveXEnabled=0\r\n"
                  "PictureEnabled=1\r\nSoundEnabled=1\r\nVideoEnabled=0\r\nActiveParameter=1\r\n");
  }
  // A page with one item of each kind the switches decide on.
  std::string ContentPage(const std::string& name) {
    const std::string path = "pages/" + name + ".html";
    program.Write(path, "<html><head><title>" + name + "</title></head><body>" + name +
                            "<script>x()</script><img src=p.png><bgsound src=s.wav><img dynsrc=v.avi>"
                            "<applet code=A.class></applet><object classid=\"clsid:1\"></object></body></html>");
    return "file://" + program.program_folder() + "/" + path;
  }
  ControlClient Control() const { return program.Control(first); }

  struct Tab {
    HWND child = nullptr;      // the MDI child
    HWND embedding = nullptr;  // its engine window
  };
  // The tabs by their pages' titles, and the active one's title.
  std::map<std::string, Tab> Tabs(std::string* pActive = nullptr) const {
    const ProgramView view =
        Control().Look([](const WindowLine& w) { return w.cls == "MDIClient" || w.cls == "Shell Embedding"; });
    std::map<std::string, Tab> tabs;
    const WindowLine* client = FindLine(view.tree, "MDIClient");
    if (!client) return tabs;
    HWND active = nullptr;
    if (const std::string* d = view.Description(client->hwnd))
      if (auto v = DescribedValue(*d, "active")) active = reinterpret_cast<HWND>(std::stoull(*v, nullptr, 16));
    for (const WindowLine& w : view.tree) {
      if (w.cls != "Shell Embedding") continue;
      const std::string* d = view.Description(w.hwnd);
      const std::optional<std::string> title = d ? DescribedValue(*d, "title") : std::nullopt;
      if (!title || Unquote(*title).empty()) continue;
      // Up to the MDI child that holds it.
      const WindowLine* line = &w;
      while (line && line->parent != client->hwnd) {
        const HWND up = line->parent;
        line = nullptr;
        for (const WindowLine& p : view.tree)
          if (p.hwnd == up) line = &p;
      }
      if (!line) continue;
      tabs[Unquote(*title)] = Tab{line->hwnd, w.hwnd};
      if (pActive && line->hwnd == active) *pActive = Unquote(*title);
    }
    return tabs;
  }
  // Waits until the tabs of these titles are all there.
  std::map<std::string, Tab> WaitForTabs(const std::vector<std::string>& titles) const {
    std::map<std::string, Tab> tabs;
    for (int i = 0; i < 300; ++i) {
      tabs = Tabs();
      if (std::all_of(titles.begin(), titles.end(), [&](const std::string& t) { return tabs.count(t) != 0; })) break;
      Control().Idle(100);
    }
    return tabs;
  }
  // What the engine did with the tab's top page, "image ... loaded|...".
  std::string Decisions(HWND embedding) const {
    const ControlAnswer a = Control().Describe(embedding);
    std::string out;
    std::istringstream in(a.text);
    for (std::string line; std::getline(in, line);)
      if (line.rfind("decision 0 ", 0) == 0) out += (out.empty() ? "" : "|") + line.substr(11);
    return out;
  }
  // Waits until the tab's decisions read so.
  bool WaitForDecisions(HWND embedding, const std::string& expected) const {
    for (int i = 0; i < 200; ++i) {
      if (Decisions(embedding) == expected) return true;
      Control().Idle(100);
    }
    return false;
  }
  HWND StatusBar() const {
    for (const WindowLine& w : Control().Tree())
      if (w.parent == main && w.id == kStatusBarId) return w.hwnd;
    return nullptr;
  }
  // The centre of a pane in the bar's client coordinates.
  POINT PaneCentre(int nPane) const {
    std::istringstream in(Control().Describe(StatusBar()).text);
    for (std::string line; std::getline(in, line);) {
      std::istringstream words(line);
      std::string word;
      int index = -1;
      LONG l = 0, t = 0, r = 0, b = 0;
      words >> word >> index >> l >> t >> r >> b;
      if (word == "pane-rect" && index == nPane) return {(l + r) / 2, (t + b) / 2};
    }
    ADD_FAILURE() << "no pane " << nPane;
    return {};
  }
  std::string PaneImage(int nPane) const {
    std::istringstream in(Control().Describe(StatusBar()).text);
    const std::string prefix = "pane-image " + std::to_string(nPane) + " ";
    for (std::string line; std::getline(in, line);)
      if (line.rfind(prefix, 0) == 0) return line.substr(prefix.size());
    return "";
  }
  // Waits until the pane's image is no longer `was`; the new one.
  std::string WaitForPaneChange(int nPane, const std::string& was) const {
    for (int i = 0; i < 100; ++i) {
      const std::string now = PaneImage(nPane);
      if (now != was) return now;
      Control().Idle(100);
    }
    return was;
  }
  void Activate(const Tab& tab) const {
    const std::vector<WindowLine> tree = Control().Tree();
    const WindowLine* client = FindLine(tree, "MDIClient");
    ASSERT_TRUE(client);
    ASSERT_TRUE(Control().Send(client->hwnd, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(tab.child), 0));
    ASSERT_TRUE(Control().Idle());
  }
  HWND OpenPopup() const {
    for (int i = 0; i < 100; ++i) {
      for (const WindowLine& w : Control().Tree())
        if (w.cls == "#32768" && w.visible) return w.hwnd;
      Control().Idle(50);
    }
    return nullptr;
  }

  bool WaitForPaneImage(int nPane, const std::string& expected) const {
    for (int i = 0; i < 100; ++i) {
      if (PaneImage(nPane) == expected) return true;
      Control().Idle(100);
    }
    return false;
  }
  // Loads the active tab's page again under the switches it has: a switch
  // toggled twice.
  void ReloadActiveTab() const {
    ASSERT_TRUE(Control().Command(main, ID_SEC_TAB_ENABLE_JAVA));
    ASSERT_TRUE(Control().Command(main, ID_SEC_TAB_ENABLE_JAVA));
    ASSERT_TRUE(Control().Idle());
  }

  HWND main = nullptr;
};

// The decisions a content page gets under the switches (images, videos,
// sounds, scripts, Java, ActiveX in the engine's order).
std::string Expected(const std::string& folder, bool bImages, bool bVideos, bool bSounds, bool bScripts, bool bJava,
                     bool bActiveX, bool bDownload) {
  const std::string base = "file://" + folder + "/pages/";
  std::string out = "image " + base + "p.png " + (bImages ? "loaded" : "skipped");
  out += "|video " + base + "v.avi " + (bVideos ? "loaded" : "skipped");
  out += "|sound " + base + "s.wav " + (bSounds ? "loaded" : "skipped");
  out += std::string("|script inline ") + (bScripts ? "allowed" : "blocked");
  out += std::string("|java A.class ") + (bJava ? "allowed" : "blocked");
  out += std::string("|control clsid:1 ") + (bActiveX ? "allowed" : "blocked");
  if (!bDownload) out += "|control clsid:1 not downloaded";
  return out;
}

TEST_F(SecurityTest, OneTabsSwitchesReloadItWhileTheOtherKeepsItsOwnAndThePanesFollow) {
  main = StartMain({ContentPage("A"), ContentPage("B")});
  ASSERT_TRUE(main) << program.Report();
  const std::string folder = program.program_folder();
  const std::string start = Expected(folder, true, false, true, true, false, false, false);
  std::map<std::string, Tab> tabs = WaitForTabs({"A", "B"});
  ASSERT_EQ(2u, tabs.size());
  ASSERT_TRUE(WaitForDecisions(tabs["A"].embedding, start)) << Decisions(tabs["A"].embedding);
  ASSERT_TRUE(WaitForDecisions(tabs["B"].embedding, start)) << Decisions(tabs["B"].embedding);
  Activate(tabs["A"]);
  std::string active;
  Tabs(&active);
  ASSERT_EQ("A", active);
  const std::string scriptsOnImage = PaneImage(3);

  // JavaScript off from the Security menu: A reloads with its scripts
  // blocked, B's still run.
  ASSERT_TRUE(Control().Command(main, ID_SEC_TAB_ENABLE_JAVASCRIPT));
  EXPECT_TRUE(WaitForDecisions(tabs["A"].embedding, Expected(folder, true, false, true, false, false, false, false)))
      << Decisions(tabs["A"].embedding);
  EXPECT_EQ(start, Decisions(tabs["B"].embedding));
  const std::string scriptsOffImage = WaitForPaneChange(3, scriptsOnImage);
  EXPECT_NE(scriptsOnImage, scriptsOffImage) << "pane 3 shows A's scripts off";

  // Images off with a click on their pane (pane 7).
  const std::string imagesOnImage = PaneImage(7);
  const POINT images = PaneCentre(7);
  ASSERT_TRUE(Control().Click(StatusBar(), images.x, images.y));
  EXPECT_TRUE(WaitForDecisions(tabs["A"].embedding, Expected(folder, false, false, true, false, false, false, false)))
      << Decisions(tabs["A"].embedding);
  EXPECT_EQ(start, Decisions(tabs["B"].embedding));
  const std::string imagesOffImage = WaitForPaneChange(7, imagesOnImage);
  EXPECT_NE(imagesOnImage, imagesOffImage);

  // The panes follow the active tab: B's scripts and images are on.
  Activate(tabs["B"]);
  EXPECT_NE(scriptsOffImage, WaitForPaneChange(3, scriptsOffImage));
  EXPECT_NE(imagesOffImage, WaitForPaneChange(7, imagesOffImage));
  Activate(tabs["A"]);
  EXPECT_TRUE(WaitForPaneImage(3, scriptsOffImage));
  EXPECT_TRUE(WaitForPaneImage(7, imagesOffImage));

  // A group from pane 3's right-click popup: all seven as the group says,
  // images on and sounds off.
  const POINT scripts = PaneCentre(3);
  ASSERT_TRUE(Control().Click(StatusBar(), scripts.x, scripts.y, 1, 1));
  const HWND popup = OpenPopup();
  ASSERT_TRUE(popup) << "no popup";
  const std::string items = Control().Describe(popup).text;
  EXPECT_NE(std::string::npos, items.find("\"&0: Pictures\"")) << items;
  EXPECT_NE(std::string::npos, items.find("\"&1: None\"")) << items;
  ASSERT_TRUE(Control().Keys("Down"));
  ASSERT_TRUE(Control().Keys("Enter"));
  const std::string group = Expected(folder, true, true, false, true, true, true, true);
  EXPECT_TRUE(WaitForDecisions(tabs["A"].embedding, group)) << Decisions(tabs["A"].embedding);
  // They stay so when the page loads again.
  ReloadActiveTab();
  EXPECT_TRUE(WaitForDecisions(tabs["A"].embedding, group)) << Decisions(tabs["A"].embedding);
  EXPECT_EQ(start, Decisions(tabs["B"].embedding));

  ASSERT_TRUE(Control().Post(main, WM_CLOSE, 0, 0));
  EXPECT_EQ(0, program.WaitForExit(first));
}

TEST_F(SecurityTest, DefaultSecurityChangesOnlyTabsOpenedAfterwards) {
  main = StartMain({ContentPage("A")});
  ASSERT_TRUE(main) << program.Report();
  const std::string folder = program.program_folder();
  const std::string start = Expected(folder, true, false, true, true, false, false, false);
  std::map<std::string, Tab> tabs = WaitForTabs({"A"});
  ASSERT_EQ(1u, tabs.size());
  ASSERT_TRUE(WaitForDecisions(tabs["A"].embedding, start)) << Control().Describe(tabs["A"].embedding).text;

  // Default JavaScript and images off.
  ASSERT_TRUE(Control().Command(main, ID_SEC_DEFAULT_ENABLE_JAVASCRIPT));
  ASSERT_TRUE(Control().Command(main, ID_SEC_DEFAULT_LOAD_IMAGES));
  ASSERT_TRUE(Control().Idle());
  // A second start opens B in the running browser.
  const pid_t second = program.Start({ContentPage("B")});
  ASSERT_GT(second, 0);
  EXPECT_EQ(0, program.WaitForExit(second));
  tabs = WaitForTabs({"A", "B"});
  ASSERT_EQ(2u, tabs.size());
  EXPECT_TRUE(WaitForDecisions(tabs["B"].embedding, Expected(folder, false, false, true, false, false, false, false)))
      << Decisions(tabs["B"].embedding);
  // A keeps its switches, also when it loads again.
  Activate(tabs["A"]);
  ReloadActiveTab();
  EXPECT_TRUE(WaitForDecisions(tabs["A"].embedding, start)) << Decisions(tabs["A"].embedding);

  // The defaults are saved with the settings.
  ASSERT_TRUE(Control().Post(main, WM_CLOSE, 0, 0));
  EXPECT_EQ(0, program.WaitForExit(first));
  const std::string ini = ReadFileText(UserFile("Tarnwick.ini"));
  EXPECT_NE(std::string::npos, ini.find("JavaScriptEnabled=0")) << ini;
  EXPECT_NE(std::string::npos, ini.find("PictureEnabled=0")) << ini;
}

// The pane popup's message carries a pointer into the program: sent from
// another process it is ignored, and the program goes on.
TEST_F(SecurityTest, APanePopupAskedForByAnotherProcessIsIgnored) {
  main = StartMain({ContentPage("A")});
  ASSERT_TRUE(main) << program.Report();
  EXPECT_EQ(0, SendMessageA(main, kStatusPaneMenu, ID_INDICATOR_JAVASCRIPT, 0x10));
  EXPECT_TRUE(PostMessageA(main, kStatusPaneMenu, ID_INDICATOR_JAVASCRIPT, 0x10));
  ASSERT_TRUE(Control().Idle());
  ASSERT_TRUE(Control().Ping());
  const auto tree = Control().Tree();
  EXPECT_FALSE(
      std::any_of(tree.begin(), tree.end(), [](const WindowLine& w) { return w.cls == "#32768" && w.visible; }));
  ASSERT_TRUE(Control().Post(main, WM_CLOSE, 0, 0));
  EXPECT_EQ(0, program.WaitForExit(first));
}

}  // namespace
}  // namespace tw::testing
