// The link bar and the keyword search as a user meets them: a click on a
// link button opens its page in the active tab, a folder button drops its
// menu and the bookmark chosen there opens, and a word typed in the
// address bar with Ctrl+Enter opens the bookmark that matches it best.
#include "e2e_fixture.h"

#include <cstdint>
#include <filesystem>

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
  void StartWith(const QkmBytes& links, std::uint32_t nLinks, const QkmBytes& favorites, std::uint32_t nFavorites) {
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
                  "OpenThisFolder=0\r\nActiveLinksBar=1\r\nActiveAddressBar=1\r\n");
    main = StartMain();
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

}  // namespace
}  // namespace tw::testing
