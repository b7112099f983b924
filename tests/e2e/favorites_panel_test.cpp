// Favorites as a user keeps them: Ctrl+D on a page, the file written at
// exit, the bookmark in the Favorites menu and the explorer bar's panel
// after a restart, opened from both, and its raised visit count in the
// file at the next exit; the panel tried as a new user would, from showing
// the bar to copying and pasting a folder and a damaged clipboard block.
#include "e2e_fixture.h"

#include <cstdint>
#include <cstdlib>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/testing/http_server.h"

namespace tw::testing {
namespace {

// The favorites file's bytes, little-endian, assembled by hand.
struct FileBytes {
  std::string s;
  FileBytes& u8(std::uint8_t v) {
    s += static_cast<char>(v);
    return *this;
  }
  FileBytes& u32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) u8(static_cast<std::uint8_t>(v >> (8 * i)));
    return *this;
  }
  FileBytes& str(const std::string& text) {
    u32(static_cast<std::uint32_t>(text.size()));
    s += text;
    return *this;
  }
  // Name, comment, three reserved, individual, nine settings, flags.
  FileBytes& node(const std::string& name, const std::string& comment, std::uint32_t flags,
                  std::uint32_t switches = 0) {
    str(name).str(comment);
    for (int i = 0; i < 4; ++i) u32(0);
    // The first seven settings on when asked; the lock and the period 0.
    for (int i = 0; i < 9; ++i) u32(i < 7 ? switches : 0);
    return u32(flags);
  }
  FileBytes& folder(const std::string& name, const std::string& comment, std::uint32_t flags) {
    return node(name, comment, flags).u32(0);
  }
  FileBytes& item(const std::string& name, const std::string& url, std::uint32_t visits, std::uint32_t switches) {
    return node(name, "", 0, switches).str(url).u32(visits);
  }
};

// The whole file with one bookmark in the favorites root, or in the links
// root with the tab's switches (all on) from the Add to Favorites dialog.
std::string FileWith(const std::string& title, const std::string& url, std::uint32_t visits, bool links = false) {
  FileBytes b;
  b.s = std::string("QKM-FORMAT\x1A", 11);
  b.u8(101).u8(0);
  b.folder("Links", "Please add pages you want to show link bar here.", 5).u32(links ? 1 : 0);
  if (links) b.u8(1).item(title, url, visits, 1);
  b.folder("Favorites", "Please add your favorite pages here.", 3).u32(links ? 0 : 1);
  if (!links) b.u8(1).item(title, url, visits, 0);
  return b.s;
}

LPARAM Handle(const ControlAnswer& answer) { return static_cast<LPARAM>(std::strtoll(answer.text.c_str(), nullptr, 0)); }

class FavoritesPanelTest : public TarnwickTest {
 protected:
  void Settings(const std::string& more) {
    program.Write("Tarnwick.ini",
                  "[Generic]\r\nInitialize=0\r\nQueryDefaultBrowser=0\r\nAlertQuit=0\r\n" + more);
  }
  ControlClient Control() const { return program.Control(first); }
  bool WaitForPages() const {
    return Control().WaitForView(
        [](const WindowLine& w) { return w.cls == "Shell Embedding"; },
        [](const ProgramView& v) {
          if (v.described.empty()) return false;
          for (HWND page : v.described) {
            const std::string* d = v.Description(page);
            if (!d || DescribedValue(*d, "ready") != "4") return false;
          }
          return true;
        },
        15000);
  }
  // The favorites panel: the tree view with id 11.
  HWND Panel() const {
    for (const WindowLine& w : Control().Tree())
      if (w.cls == "SysTreeView32" && w.id == 11) return w.hwnd;
    return nullptr;
  }
  void Exit() {
    Control().Post(main, WM_CLOSE, 0, 0);
    ASSERT_EQ(std::optional<int>(0), program.WaitForExit(first)) << program.Report();
  }
  bool PanelVisible() const {
    for (const WindowLine& w : Control().Tree())
      if (w.cls == "SysTreeView32" && w.id == 11) return w.visible;
    return false;
  }
  // The panel's rows as a user sees them: each shown item's name and depth.
  struct Row {
    std::string name;
    int depth;
  };
  std::vector<Row> Rows(HWND panel) const {
    std::vector<Row> rows;
    std::vector<bool> open{true};  // whether the items of each depth show
    std::istringstream lines(Control().Describe(panel).text);
    std::string line;
    const std::regex item(R"re(item \d+ depth=(\d+) "([^"]*)"(.*))re");
    std::smatch m;
    while (std::getline(lines, line)) {
      if (!std::regex_match(line, m, item)) continue;
      const int depth = std::stoi(m[1]);
      open.resize(static_cast<std::size_t>(depth) + 1);
      if (open[static_cast<std::size_t>(depth)]) rows.push_back({m[2], depth});
      open.push_back(open[static_cast<std::size_t>(depth)] && m[3].str().find(" expanded") != std::string::npos);
    }
    return rows;
  }
  // The rows as one text: "name" indented by two blanks a level.
  std::string Shown(HWND panel) const {
    std::string out;
    for (const Row& r : Rows(panel)) out += std::string(2 * r.depth, ' ') + r.name + "\n";
    return out;
  }
  // A point on the label of the row showing name (client coordinates).
  LPARAM On(HWND panel, const std::string& name, int dy = 0, int dx = 0) const {
    const int height = static_cast<int>(Handle(Control().Send(panel, TVM_GETITEMHEIGHT, 0, 0)));
    const int indent = static_cast<int>(Handle(Control().Send(panel, TVM_GETINDENT, 0, 0)));
    const std::vector<Row> rows = Rows(panel);
    for (std::size_t i = 0; i < rows.size(); ++i)
      if (rows[i].name == name)
        return MAKELPARAM(rows[i].depth * indent + 16 + 3 + 12 + dx, static_cast<int>(i) * height + height / 2 + dy);
    ADD_FAILURE() << "no row " << name << " in\n" << Shown(panel);
    return 0;
  }
  // The panel's context menu on a row, and the keys that choose in it.
  void ContextCommand(HWND panel, const std::string& row, const std::string& keys, int dx = 0) const {
    const LPARAM at = On(panel, row, 0, dx);
    ASSERT_TRUE(Control().Click(panel, GET_X_LPARAM(at), GET_Y_LPARAM(at), 1));
    ASSERT_TRUE(Control().Wait({"window class \"#32768\" visible"}, 10000));
    ASSERT_TRUE(Control().Keys(keys));
  }
  // The dialog with the caption: its name field set and OK pressed.
  void NameInDialog(const std::string& caption, const std::string& name) {
    HWND dialog = program.WaitForCaption(caption);
    ASSERT_TRUE(dialog) << Control().TreeText().text;
    HWND edit = nullptr;
    for (const WindowLine& w : Control().Tree())
      if (w.parent == dialog && w.id == 1098) edit = w.hwnd;
    ASSERT_TRUE(edit);
    ASSERT_TRUE(Control().SendText(edit, WM_SETTEXT, 0, name));
    ASSERT_TRUE(Control().Command(dialog, IDOK));
    ASSERT_TRUE(Control().Idle());
  }
  // The text of the message box that shows now.
  std::string BoxText() const {
    if (!Control().Wait({"window class \"#32770\" visible"}, 10000)) return "<no box>";
    return Control().MessageBoxShown().text;
  }
  HWND main = nullptr;
};

TEST_F(FavoritesPanelTest, CtrlDKeepsThePageAndThePanelOpensItAfterARestart) {
  HttpServer server([](const std::string&) { return HttpResponse("200 OK", "<title>Home</title>h"); });
  const std::string url = server.Url("/a.html");
  Settings("SetCopyedFolder=0\r\n");
  main = StartMain({url});
  ASSERT_TRUE(main) << program.Report();
  ASSERT_TRUE(WaitForPages());
  ASSERT_TRUE(Control().Keys("Ctrl+D"));
  ASSERT_TRUE(Control().Idle());
  Exit();
  EXPECT_TRUE(FileWith("Home", url, 0) == ReadFileText(UserFile("Favorite.qkm")));

  main = StartMain();
  ASSERT_TRUE(main) << program.Report();
  HWND panel = Panel();
  ASSERT_TRUE(panel) << Control().TreeText().text;
  const ControlAnswer shown = Control().Describe(panel);
  EXPECT_NE(std::string::npos, shown.text.find("item 1 depth=1 \"Home\" image=0")) << shown.text;
  // The Favorites menu's first entry opens it.
  ASSERT_TRUE(Control().Command(main, 10001));
  ASSERT_TRUE(WaitForPages());
  // Selected and opened with Enter, as a user in the panel would.
  const ControlAnswer root = Control().Send(panel, TVM_GETNEXTITEM, TVGN_ROOT, 0);
  const ControlAnswer child = Control().Send(panel, TVM_GETNEXTITEM, TVGN_CHILD, Handle(root));
  ASSERT_TRUE(Control().Send(panel, TVM_SELECTITEM, TVGN_CARET, Handle(child)));
  ASSERT_TRUE(Control().Send(panel, WM_KEYDOWN, VK_RETURN, 0));
  ASSERT_TRUE(WaitForPages());
  Exit();
  // Each opening counted.
  EXPECT_TRUE(FileWith("Home", url, 2) == ReadFileText(UserFile("Favorite.qkm")));
  EXPECT_EQ(3u, server.requests().size());
}

TEST_F(FavoritesPanelTest, WithSetCopyedFolderTheDialogPutsThePageInTheChosenFolder) {
  HttpServer server([](const std::string&) { return HttpResponse("200 OK", "<title>Home</title>h"); });
  const std::string url = server.Url("/a.html");
  Settings("SetCopyedFolder=1\r\n");
  main = StartMain({url});
  ASSERT_TRUE(main) << program.Report();
  ASSERT_TRUE(WaitForPages());
  ASSERT_TRUE(Control().Keys("Ctrl+D"));
  HWND dialog = program.WaitForCaption("Add to Favorites");
  ASSERT_TRUE(dialog) << Control().TreeText().text;
  HWND folders = nullptr;
  for (const WindowLine& w : Control().Tree())
    if (w.parent == dialog && w.id == 1174) folders = w.hwnd;
  ASSERT_TRUE(folders);
  // The links root is the second root of the dialog's folder tree.
  const ControlAnswer first_root = Control().Send(folders, TVM_GETNEXTITEM, TVGN_ROOT, 0);
  const ControlAnswer links = Control().Send(folders, TVM_GETNEXTITEM, TVGN_NEXT, Handle(first_root));
  ASSERT_TRUE(Control().Send(folders, TVM_SELECTITEM, TVGN_CARET, Handle(links)));
  ASSERT_TRUE(Control().Command(dialog, IDOK));
  ASSERT_TRUE(Control().Idle());
  Exit();
  EXPECT_EQ(FileWith("Home", url, 0, true), ReadFileText(UserFile("Favorite.qkm")));
}

TEST_F(FavoritesPanelTest, ANewUserEditsCopiesAndPastesInThePanel) {
  FileBytes file;
  file.s = std::string("QKM-FORMAT\x1A", 11);
  file.u8(101).u8(0);
  file.folder("Links", "Please add pages you want to show link bar here.", 5).u32(0);
  file.folder("Favorites", "Please add your favorite pages here.", 3).u32(2);
  file.u8(2).folder("Folder One", "", 0).u32(0);
  file.u8(1).item("Alpha Page", "http://127.0.0.1:9/a", 0, 0);
  program.Write("Favorite.qkm", file.s);
  Settings("SingleExpand=0\r\n");
  main = StartMain();
  ASSERT_TRUE(main) << program.Report();
  HWND panel = Panel();
  ASSERT_TRUE(panel) << Control().TreeText().text;
  // The bar shows from the start; Ctrl+I hides it, Ctrl+1 brings the
  // favorites back.
  ASSERT_TRUE(PanelVisible());
  ASSERT_TRUE(Control().Keys("Ctrl+I"));
  ASSERT_TRUE(Control().Idle());
  ASSERT_FALSE(PanelVisible());
  ASSERT_TRUE(Control().Keys("Ctrl+1"));
  ASSERT_TRUE(Control().Idle());
  ASSERT_TRUE(PanelVisible());
  ASSERT_EQ("Favorites\n  Folder One\n  Alpha Page\nLinks\n", Shown(panel));

  // New Folder on the root, Properties renaming the bookmark.
  ContextCommand(panel, "Favorites", "F");
  NameInDialog("Folder Options", "Second Folder");
  ContextCommand(panel, "Alpha Page", "Up Enter");
  NameInDialog("Favorite Options", "Beta Page");
  EXPECT_EQ("Favorites\n  Folder One\n  Beta Page\n  Second Folder\nLinks\n", Shown(panel));

  // The bookmark dragged onto the first folder goes into it.
  const LPARAM from = On(panel, "Beta Page");
  const LPARAM to = On(panel, "Folder One");
  ASSERT_TRUE(Control().Post(panel, WM_LBUTTONDOWN, MK_LBUTTON, from));
  ASSERT_TRUE(Control().Post(panel, WM_MOUSEMOVE, MK_LBUTTON, On(panel, "Beta Page", -6)));
  ASSERT_TRUE(Control().Post(panel, WM_MOUSEMOVE, MK_LBUTTON, to));
  ASSERT_TRUE(Control().Post(panel, WM_LBUTTONUP, 0, to));
  ASSERT_TRUE(Control().Idle());
  ASSERT_TRUE(Control().Send(panel, TVM_EXPAND, TVE_EXPAND,
                             Handle(Control().Send(panel, TVM_GETNEXTITEM, TVGN_CHILD,
                                                   Handle(Control().Send(panel, TVM_GETNEXTITEM, TVGN_ROOT, 0))))));
  EXPECT_EQ("Favorites\n  Folder One\n    Beta Page\n  Second Folder\nLinks\n", Shown(panel));

  // Delete asks first.
  const LPARAM second = On(panel, "Second Folder");
  ASSERT_TRUE(Control().Click(panel, GET_X_LPARAM(second), GET_Y_LPARAM(second)));
  ASSERT_TRUE(Control().Keys("Delete"));
  EXPECT_NE(std::string::npos, BoxText().find("Second Folder"));
  ASSERT_TRUE(Control().AnswerMessageBox(IDYES));
  ASSERT_TRUE(Control().Idle());

  // Copy of the folder: the block is its length, the folder mark and the
  // folder's tree as the file writes it.
  ContextCommand(panel, "Folder One", "C");
  ASSERT_TRUE(Control().Idle());
  FileBytes tree;
  tree.folder("Folder One", "", 0).u32(1).u8(1).item("Beta Page", "http://127.0.0.1:9/a", 0, 0);
  FileBytes block;
  block.u32(static_cast<std::uint32_t>(tree.s.size())).u8(1);
  block.s += tree.s;
  const ControlAnswer copied = Control().ClipboardData("Tarnwick-Favorite");
  ASSERT_TRUE(copied) << copied.text;
  EXPECT_TRUE(block.s == copied.text) << copied.text.size() << " bytes, not " << block.s.size();
  // Pasted on the links root.
  ContextCommand(panel, "Links", "P");
  ASSERT_TRUE(Control().Idle());
  ASSERT_TRUE(Control().Send(panel, TVM_EXPAND, TVE_EXPAND, Handle(Control().Send(panel, TVM_GETNEXTITEM, TVGN_NEXT,
                                                                      Handle(Control().Send(panel, TVM_GETNEXTITEM, TVGN_ROOT, 0))))));
  EXPECT_EQ("Favorites\n  Folder One\n    Beta Page\nLinks\n  Folder One\n", Shown(panel).substr(0, 60));

  // A block that claims more than it holds is refused.
  std::string damaged = block.s;
  damaged[0] = static_cast<char>(damaged[0] + 40);
  ASSERT_TRUE(Control().SetClipboardData("Tarnwick-Favorite", damaged));
  // A little to the right: a second click on the same spot would be a
  // double click.
  ContextCommand(panel, "Links", "P", 10);
  EXPECT_NE(std::string::npos, BoxText().find("Read error.")) << Control().TreeText().text;
  ASSERT_TRUE(Control().AnswerMessageBox(IDOK));
  ASSERT_TRUE(Control().Idle());

  Exit();
  FileBytes saved;
  saved.s = std::string("QKM-FORMAT\x1A", 11);
  saved.u8(101).u8(0);
  saved.folder("Links", "Please add pages you want to show link bar here.", 5).u32(1).u8(2);
  saved.s += tree.s;
  saved.folder("Favorites", "Please add your favorite pages here.", 3).u32(1).u8(2);
  saved.s += tree.s;
  EXPECT_TRUE(saved.s == ReadFileText(UserFile("Favorite.qkm")));
}

}  // namespace
}  // namespace tw::testing
