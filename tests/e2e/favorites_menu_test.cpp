// The link bar and the keyword search as a user meets them: a click on a
// link button opens its page in the active tab, a folder button drops its
// menu and the bookmark chosen there opens, and a word typed in the
// address bar with Ctrl+Enter opens the bookmark that matches it best; the
// editing tool started and handed a page; both exports from the File menu
// and the imports that bring the tree back; a file of a newer version.
#include "e2e_fixture.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <regex>

namespace tw::testing {
namespace {

// Little-endian bytes of a favorites file.
struct QkmBytes {
  std::string s;
  QkmBytes& u8(std::uint8_t v) {
    s += static_cast<char>(v);
    return *this;
  }
  QkmBytes& u32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) u8(static_cast<std::uint8_t>(v >> (8 * i)));
    return *this;
  }
  QkmBytes& str(const std::string& text) {
    u32(static_cast<std::uint32_t>(text.size()));
    s += text;
    return *this;
  }
  QkmBytes& node(const std::string& name, std::uint32_t flags = 0) {
    str(name).str("");
    for (int i = 0; i < 4 + 9; ++i) u32(0);
    return u32(flags);
  }
  // A folder record and its child count; a bookmark record with its type.
  QkmBytes& folder(const std::string& name, std::uint32_t children, std::uint32_t flags = 0) {
    return node(name, flags).u32(0).u32(children);
  }
  QkmBytes& subfolder(const std::string& name, std::uint32_t children) { return u8(2).folder(name, children); }
  QkmBytes& item(const std::string& name, const std::string& url) { return u8(1).node(name).str(url).u32(0); }
};

class FavoritesMenuTest : public TarnwickTest {
 protected:
  void StartWith(const QkmBytes& links, std::uint32_t nLinks, const QkmBytes& favorites, std::uint32_t nFavorites,
                 const std::vector<std::string>& args = {}) {
    QkmBytes file;
    file.s = std::string("QKM-FORMAT\x1A", 11);
    file.u8(101).u8(0);
    file.folder("Links", nLinks, 5);
    file.s += links.s;
    file.folder("Favorites", nFavorites, 3);
    file.s += favorites.s;
    program.Write("Favorite.qkm", file.s);
    program.Write("Tarnwick.ini",
                  "[Generic]\r\nInitialize=0\r\nQueryDefaultBrowser=0\r\nNewTabPosition=3\r\nLinksBarNewWindow=0\r\n"
                  "OpenThisFolder=0\r\nActiveLinksBar=1\r\nActiveAddressBar=1\r\nAlertQuit=0\r\nShutdownPennwold=1\r\n");
    main = StartMain(args);
    ASSERT_TRUE(main) << program.Report();
  }
  ControlClient Control() const { return program.Control(first); }
  HWND WindowWithId(int id, const std::string& cls = {}) const {
    for (const WindowLine& w : Control().Tree())
      if (w.id == id && (cls.empty() || w.cls == cls)) return w.hwnd;
    return nullptr;
  }
  std::string CaptionsOf(const ProgramView& view) const {
    std::string out;
    for (const WindowLine& w : view.tree)
      if (w.cls == "AfxFrameOrView" && w.parent && w.parent != main && w.text != "RHtmlView")
        out += (out.empty() ? "" : " ") + w.text;
    return out;
  }
  std::string Captions() const { return CaptionsOf(Control().Look()); }
  // The text of the message box or chooser that shows next.
  std::string Shown(bool chooser = false) const {
    if (!Control().Wait({"window class \"#32770\" visible"}, 10000)) return "<nothing shown>";
    return (chooser ? Control().ChooserShown() : Control().MessageBoxShown()).text;
  }
  // The favorites panel's description.
  std::string Panel() const {
    HWND panel = WindowWithId(11, "SysTreeView32");
    return panel ? Control().Describe(panel).text : std::string("<no panel>");
  }
  bool WaitForCaptions(const std::string& expected) const {
    return Control().WaitForView({}, [&](const ProgramView& v) { return CaptionsOf(v) == expected; }, 15000);
  }
  HWND main = nullptr;
};

TEST_F(FavoritesMenuTest, LinkButtonsOpenTheirPagesAndAFolderDropsItsMenu) {
  QkmBytes links;
  links.item("A", Page("A")).subfolder("F", 1).item("B", Page("B"));
  StartWith(links, 2, QkmBytes(), 0);
  HWND bar = WindowWithId(32880);
  ASSERT_TRUE(bar) << Control().TreeText().text;
  const std::string buttons = Control().Describe(bar).text;
  EXPECT_NE(std::string::npos, buttons.find("button 0 id=18000")) << buttons;
  EXPECT_NE(std::string::npos, buttons.find("button 1 id=18001")) << buttons;
  // The first button, clicked near its left edge: without a tab it opens one.
  ASSERT_TRUE(Control().Click(bar, 4, 6));
  ASSERT_TRUE(WaitForCaptions("A")) << Captions();
  // The folder button drops its menu; its bookmark opens in the active tab.
  ASSERT_TRUE(Control().Command(main, 18001));
  ASSERT_TRUE(Control().Wait({"window class \"#32768\" visible"}, 10000));
  ASSERT_TRUE(Control().Keys("Down Enter"));
  EXPECT_TRUE(WaitForCaptions("B")) << "the same tab: " << Captions();
}

TEST_F(FavoritesMenuTest, CtrlEnterWithAWordOpensTheBestScoringBookmark) {
  QkmBytes favorites;
  favorites.item("The weekly news digest", Page("Long")).item("News", Page("Best")).item("Other", Page("Other"));
  // An address menu without a default entry: Ctrl+Enter searches the
  // favorites.
  program.Write("AddrMenu.ini", "Search &Favorites|tarnwick:SEARCHFAVORITES\r\n");
  StartWith(QkmBytes(), 0, favorites, 3);
  HWND combo = nullptr;
  for (const WindowLine& w : Control().Tree())
    if (w.cls == "ComboBox") combo = w.hwnd;
  ASSERT_TRUE(combo);
  HWND edit = nullptr;
  for (const WindowLine& w : Control().Tree())
    if (w.cls == "Edit" && w.parent == combo) edit = w.hwnd;
  ASSERT_TRUE(edit) << Control().TreeText().text;
  ASSERT_TRUE(Control().Click(edit, 10, 5));
  ASSERT_TRUE(Control().Type("news"));
  ASSERT_TRUE(Control().Keys("Ctrl+Enter"));
  EXPECT_TRUE(WaitForCaptions("Best")) << Captions();
}

TEST_F(FavoritesMenuTest, OrganizeFavoritesSavesStartsTheToolAndReadsWhatItWrote) {
  program.Place(TW_MARKWRIGHT_PATH, "Markwright.exe");
  program.Write("Tarnwick.ini",
                "[Generic]\r\nInitialize=0\r\nQueryDefaultBrowser=0\r\nAlertQuit=0\r\nShutdownPennwold=1\r\n"
                "FavoriteNewWindow=1\r\nActiveFavorites=1\r\n");
  main = StartMain();
  ASSERT_TRUE(main) << program.Report();
  ASSERT_FALSE(std::filesystem::exists(UserFile("Favorite.qkm")));
  // Ctrl+B: the file is saved first, then the tool starts on it (a path it
  // could not read whole would leave it without a file).
  ASSERT_TRUE(Control().Keys("Ctrl+B"));
  HWND editor = nullptr;
  for (int i = 0; i < 200 && !editor; ++i) {
    editor = FindWindowA("Markwright", nullptr);
    if (!editor) Control().Idle(100);
  }
  ASSERT_TRUE(editor) << program.Report();
  // Whatever happens below, the tool ends with the test.
  struct CloseTool {
    HWND hwnd;
    ~CloseTool() { PostMessageA(hwnd, WM_CLOSE, 0, 0); }
  } closeTool{editor};
  EXPECT_EQ(255u, ReadFileText(UserFile("Favorite.qkm")).size());
  // A bookmark added in the tool: its change report makes the program read
  // the file again, and the bookmark is in the menu (10001) and opens.
  const std::string page = Page("E");
  const std::string added = "E\n" + page;
  COPYDATASTRUCT cds{1, static_cast<DWORD>(added.size()), const_cast<char*>(added.data())};
  ASSERT_EQ(TRUE, SendMessageA(editor, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds)));
  ASSERT_TRUE(Control().Idle());
  const std::string written = ReadFileText(UserFile("Favorite.qkm"));
  ASSERT_NE(std::string::npos, written.find(page));
  ASSERT_TRUE(Control().Command(main, 10001));
  EXPECT_TRUE(WaitForCaptions("E")) << Captions();
  // The exit leaves the tool's file as it wrote it and closes the tool.
  ASSERT_TRUE(Control().Post(main, WM_CLOSE, 0, 0));
  EXPECT_EQ(0, program.WaitForExit(first));
  EXPECT_EQ(written, ReadFileText(UserFile("Favorite.qkm")));
}

TEST_F(FavoritesMenuTest, WhileTheToolRunsCtrlDHandsItThePageAndThePanelRefusesEdits) {
  program.Place(TW_MARKWRIGHT_PATH, "Markwright.exe");
  QkmBytes favorites;
  favorites.item("Kept", "http://127.0.0.1:9/k");
  const std::string page = Page("Handed");
  StartWith(QkmBytes(), 0, favorites, 1, {page});
  ASSERT_TRUE(WaitForCaptions("Handed")) << Captions();
  ASSERT_TRUE(Control().Keys("Ctrl+B"));
  HWND editor = nullptr;
  for (int i = 0; i < 200 && !editor; ++i) {
    editor = FindWindowA("Markwright", nullptr);
    if (!editor) Control().Idle(100);
  }
  ASSERT_TRUE(editor) << program.Report();
  struct CloseTool {
    HWND hwnd;
    ~CloseTool() { PostMessageA(hwnd, WM_CLOSE, 0, 0); }
  } closeTool{editor};
  // Ctrl+D on a page: the tool takes it, writes its file and reports the
  // change; the panel shows what the tool wrote.
  ASSERT_TRUE(Control().Keys("Ctrl+D"));
  ASSERT_TRUE(Control().WaitForView([](const WindowLine& w) { return w.cls == "SysTreeView32" && w.id == 11; },
                                    [](const ProgramView& v) {
                                      for (const ControlAnswer& d : v.descriptions)
                                        if (d.text.find("\"Handed\"") != std::string::npos) return true;
                                      return false;
                                    },
                                    15000))
      << Panel();
  EXPECT_NE(std::string::npos, ReadFileText(UserFile("Favorite.qkm")).find(page));
  // An edit in the panel meanwhile: the tool owns the file.
  HWND panel = WindowWithId(11, "SysTreeView32");
  const ControlAnswer root = Control().Send(panel, TVM_GETNEXTITEM, TVGN_ROOT, 0);
  const ControlAnswer kept = Control().Send(panel, TVM_GETNEXTITEM, TVGN_CHILD, std::strtoll(root.text.c_str(), nullptr, 0));
  ASSERT_TRUE(Control().Send(panel, TVM_SELECTITEM, TVGN_CARET, std::strtoll(kept.text.c_str(), nullptr, 0)));
  ASSERT_TRUE(Control().Post(panel, WM_KEYDOWN, VK_DELETE, 0));
  EXPECT_NE(std::string::npos, Shown().find("You can't execute it while Pennwold is running."));
  ASSERT_TRUE(Control().AnswerMessageBox(IDOK));
  ASSERT_TRUE(Control().Idle());
  EXPECT_NE(std::string::npos, Panel().find("\"Kept\""));
}

TEST_F(FavoritesMenuTest, BothExportsWriteTheTreeAndImportingThemRebuildsIt) {
  // The system's Favorites folder as the user's registry names it.
  const std::string folder = program.folder().win("fav");
  std::filesystem::create_directories(program.folder().linux_of("fav"));
  std::string quoted;
  for (char c : folder) quoted += c == '\\' ? std::string("\\\\") : std::string(1, c);
  std::ofstream(program.folder().linux_of("registry"), std::ios::binary)
      << "Tarnwick platform registry 1\n"
         "[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders]\n"
         "\"Favorites\"=sz:\"" << quoted << "\"\n";
  QkmBytes links, favorites;
  links.item("Bar", "http://bar.example/");
  favorites.subfolder("News & <More>", 1).item("A/B: c", "http://a.example/?x=1&y=2").item("Top", "http://top.example/");
  StartWith(links, 1, favorites, 2);

  ASSERT_TRUE(Control().Command(main, 33004));
  EXPECT_NE(std::string::npos, Shown(true).find("Please select the folder:"));
  ASSERT_TRUE(Control().AnswerChooser(folder));
  EXPECT_NE(std::string::npos, Shown().find("Successfully exported favorites."));
  ASSERT_TRUE(Control().AnswerMessageBox(IDOK));
  ASSERT_TRUE(Control().Idle());
  const auto files = FilesBelow(program.folder().linux_of("fav"));
  ASSERT_EQ(3u, files.size());
  for (const auto& [name, url] : std::map<std::string, std::string>{{"Links/Bar.url", "URL=http://bar.example/"},
                                                                     {"News & _More_/A_B_ c.url", "URL=http://a.example/?x=1&y=2"},
                                                                     {"Top.url", "URL=http://top.example/"}}) {
    ASSERT_TRUE(files.count(name)) << name;
    EXPECT_NE(std::string::npos, files.at(name).find("[InternetShortcut]")) << files.at(name);
    EXPECT_NE(std::string::npos, files.at(name).find(url)) << files.at(name);
  }

  const std::string html = program.folder().win("b.html");
  ASSERT_TRUE(Control().Command(main, 33014));
  EXPECT_NE(std::string::npos, Shown(true).find("save"));
  ASSERT_TRUE(Control().AnswerChooser(html));
  EXPECT_NE(std::string::npos, Shown().find("Finished exporting favorites."));
  ASSERT_TRUE(Control().AnswerMessageBox(IDOK));
  ASSERT_TRUE(Control().Idle());
  const std::string written =
      std::regex_replace(ReadFileText(program.folder().linux_of("b.html")), std::regex("ADD_DATE=\"[0-9]+\""), "ADD_DATE=\"T\"");
  EXPECT_EQ(
      "<!DOCTYPE NETSCAPE-Bookmark-file-1>\r\n<!-- This is an automatically generated file.\r\n"
      "It will be read and overwritten.\r\nDo Not Edit! -->\r\n<TITLE>Bookmarks</TITLE>\r\n<H1>Bookmarks</H1>\r\n"
      "<DL><p>\r\n"
      "    <DT><H3 FOLDED ADD_DATE=\"T\">News &amp; &lt;More&gt;</H3>\r\n"
      "    <DL><p>\r\n"
      "        <DT><A HREF=\"http://a.example/?x=1&amp;y=2\">A/B: c</A>\r\n"
      "    </DL><p>\r\n"
      "    <DT><A HREF=\"http://top.example/\">Top</A>\r\n"
      "</DL><p>\r\n",
      written);
  ASSERT_TRUE(Control().Post(main, WM_CLOSE, 0, 0));
  ASSERT_EQ(std::optional<int>(0), program.WaitForExit(first));

  // A new start with nothing: both imports bring the tree back.
  std::filesystem::remove(UserFile("Favorite.qkm"));
  first = -1;
  main = StartMain();
  ASSERT_TRUE(main) << program.Report();
  ASSERT_TRUE(Control().Command(main, 32968));
  EXPECT_NE(std::string::npos, Shown().find("Create 'Internet Explorer Favorites' folder"));
  ASSERT_TRUE(Control().AnswerMessageBox(IDNO));
  const std::string chooser = Shown(true);
  EXPECT_NE(std::string::npos, chooser.find("folder \"" + quoted + "\"")) << "the registry's folder first: " << chooser;
  ASSERT_TRUE(Control().AnswerChooser(folder));
  EXPECT_NE(std::string::npos, Shown().find("Successfully imported favorites."));
  ASSERT_TRUE(Control().AnswerMessageBox(IDOK));
  ASSERT_TRUE(Control().Command(main, 33015));
  EXPECT_NE(std::string::npos, Shown().find("Create 'Netscape bookmarks' folder"));
  ASSERT_TRUE(Control().AnswerMessageBox(IDYES));
  Shown(true);
  ASSERT_TRUE(Control().AnswerChooser(html));
  EXPECT_NE(std::string::npos, Shown().find("Finished importing favorites."));
  ASSERT_TRUE(Control().AnswerMessageBox(IDOK));
  ASSERT_TRUE(Control().Idle());
  // The links' button is back, and the panel shows both imports.
  EXPECT_NE(std::string::npos, Control().Describe(WindowWithId(32880)).text.find("button 0 id=18000"));
  std::string names;
  const std::regex item(R"re(item \d+ depth=(\d+) "([^"]*)")re");
  const std::string panel = Panel();
  for (std::sregex_iterator i(panel.begin(), panel.end(), item), end; i != end; ++i)
    names += std::string(2 * std::stoi((*i)[1]), ' ') + (*i)[2].str() + "\n";
  EXPECT_EQ(
      "Favorites\n  News & _More_\n    A_B_ c\n  Top\n  Netscape bookmarks\n    News & <More>\n      A/B: c\n    Top\n"
      "Links\n  Bar\n",
      names);
}

TEST_F(FavoritesMenuTest, AFileOfANewerVersionIsReportedAndLeftAsItIs) {
  QkmBytes file;
  file.s = std::string("QKM-FORMAT\x1A", 11);
  file.u8(102).u8(0);
  file.folder("Links", 0, 5).folder("Favorites", 1, 3).item("New", "http://new.example/");
  program.Write("Favorite.qkm", file.s);
  program.Write("Tarnwick.ini", "[Generic]\r\nInitialize=0\r\nQueryDefaultBrowser=0\r\nAlertQuit=0\r\n");
  first = program.Start();
  ASSERT_GT(first, 0) << program.failure();
  ASSERT_TRUE(program.WaitForChannel(first)) << program.Report();
  EXPECT_NE(std::string::npos, Shown().find("Failed to import the Tarnwick Favorites File")) << program.Report();
  ASSERT_TRUE(Control().AnswerMessageBox(IDOK));
  main = program.WaitForWindow("", "Tarnwick-Mutex");
  ASSERT_TRUE(main) << program.Report();
  ASSERT_TRUE(Control().Post(main, WM_CLOSE, 0, 0));
  // The exit cannot save over it and says so.
  EXPECT_NE(std::string::npos, Shown().find("Exit Tarnwick without saving?"));
  ASSERT_TRUE(Control().AnswerMessageBox(IDYES));
  ASSERT_EQ(std::optional<int>(0), program.WaitForExit(first));
  EXPECT_TRUE(file.s == ReadFileText(UserFile("Favorite.qkm")));
}

}  // namespace
}  // namespace tw::testing
