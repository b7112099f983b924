// Favorites as a user keeps them: Ctrl+D on a page, the file written at
// exit, the bookmark in the explorer bar's panel after a restart, opened
// from there, and its raised visit count in the file at the next exit.
#include "e2e_fixture.h"

#include <cstdint>
#include <cstdlib>
#include <string>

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
  // Selected and opened with Enter, as a user in the panel would.
  const ControlAnswer root = Control().Send(panel, TVM_GETNEXTITEM, TVGN_ROOT, 0);
  const ControlAnswer child = Control().Send(panel, TVM_GETNEXTITEM, TVGN_CHILD, Handle(root));
  ASSERT_TRUE(Control().Send(panel, TVM_SELECTITEM, TVGN_CARET, Handle(child)));
  ASSERT_TRUE(Control().Send(panel, WM_KEYDOWN, VK_RETURN, 0));
  ASSERT_TRUE(WaitForPages());
  Exit();
  EXPECT_TRUE(FileWith("Home", url, 1) == ReadFileText(UserFile("Favorite.qkm")));
  EXPECT_EQ(2u, server.requests().size());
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

}  // namespace
}  // namespace tw::testing
