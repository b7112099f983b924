// tarnwick on an X display of the test's own: its main window maps as an X
// window, a user's clicks, wheel turns and keys on the display reach the
// page and the address edit, a window manager's size lays the page out
// again, and a window manager's close runs the program's normal exit.
#include <dirent.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <sys/stat.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>

#include "e2e_fixture.h"
#include "platform/testing/screen.h"
#include "png_pixels.h"

// Xlib last: its macros (Bool, None, Status) would clash with what comes before.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace tw::testing {
namespace {

class DisplayTest : public TarnwickTest {
 protected:
  // A client of the server that hears of every window mapped on its screen.
  static std::unique_ptr<Display, int (*)(Display*)> Watch(const XServer& server) {
    std::unique_ptr<Display, int (*)(Display*)> peer(XOpenDisplay(server.Name().c_str()), XCloseDisplay);
    if (peer) {
      XSelectInput(peer.get(), DefaultRootWindow(peer.get()), SubstructureNotifyMask);
      XSync(peer.get(), False);
    }
    return peer;
  }
  // The next X window mapped on the display whose class is "tarnwick";
  // waits on the server's events up to the program's usual bound.
  ::Window WaitForMapped(Display* d) {
    const std::uint64_t bound = DefaultWait();
    std::uint64_t waited = 0;
    for (;;) {
      while (XPending(d) > 0) {
        XEvent ev;
        XNextEvent(d, &ev);
        if (ev.type != MapNotify) continue;
        XClassHint cls{};
        if (!XGetClassHint(d, ev.xmap.window, &cls)) continue;
        const bool ours = std::string(cls.res_class ? cls.res_class : "") == "tarnwick";
        XFree(cls.res_name);
        XFree(cls.res_class);
        if (ours) return ev.xmap.window;
      }
      pollfd p{ConnectionNumber(d), POLLIN, 0};
      // A real event ends each wait; the bound only stops a program that
      // never maps a window.
      const int step = 100;
      if (poll(&p, 1, step) == 0) waited += step;
      if (waited >= bound) return 0;
    }
  }
};

// The sockets a process holds open: an X server holds one per client.
int Sockets(pid_t pid) {
  const std::string folder = "/proc/" + std::to_string(pid) + "/fd";
  DIR* d = opendir(folder.c_str());
  if (!d) return -1;
  int n = 0;
  while (dirent* e = readdir(d)) {
    struct stat st{};
    if (e->d_name[0] != '.' && stat((folder + "/" + e->d_name).c_str(), &st) == 0 && S_ISSOCK(st.st_mode)) ++n;
  }
  closedir(d);
  return n;
}

// xdotool on the display, as a user's hands.
bool Hands(const std::string& display, const std::string& args) {
  const std::string command = "DISPLAY=" + display + " xdotool " + args;
  return std::system(command.c_str()) == 0;
}

// The client area of a window on the screen, as the channel puts it.
RECT ScreenClient(const ControlClient& control, HWND hwnd) {
  std::istringstream in(DescribedValue(control.Describe(hwnd).text, "screen-client").value_or(""));
  LONG x = 0, y = 0, w = 0, h = 0;
  in >> x >> y >> w >> h;
  return RECT{x, y, x + w, y + h};
}

// The laid-out box of the element with this id; empty when none is listed.
RECT Box(const std::string& description, const std::string& id) {
  return DescribedBox(description, id).value_or(RECT{});
}

// The scroll position of a page's description and its greatest value.
std::pair<int, int> Scroll(const std::string& description) {
  std::istringstream in(DescribedValue(description, "scroll").value_or("-1 -1"));
  int y = -1, max = -1;
  in >> y >> max;
  return {y, max};
}

// The Edit inside the address bar (id 32882).
HWND AddressEdit(const std::vector<WindowLine>& tree) {
  HWND bar = nullptr;
  for (const WindowLine& w : tree)
    if (w.id == 32882) bar = w.hwnd;
  return EditBelow(tree, bar);
}

// tarnwick on an X server of the test's own, seen through a connection of
// the test's own.
class OnDisplayTest : public DisplayTest {
 protected:
  void Start(const std::vector<std::string>& args = {}) {
    ASSERT_TRUE(server.Ok()) << server.Failure();
    peer = Watch(server);
    ASSERT_NE(nullptr, peer);
    d = peer.get();
    program.Write("Tarnwick.ini", "[Generic]\r\nInitialize=0\r\nQueryDefaultBrowser=0\r\n");
    program.SetEnv("DISPLAY", server.Name());
    program.SetEnv("TWPLATFORM_HEADLESS", "0");
    main = StartMain(args);
    ASSERT_TRUE(main) << program.Report();
    x = WaitForMapped(d);
    ASSERT_NE(0u, x) << program.Report();
    ASSERT_TRUE(Control().Idle());
  }
  ControlClient Control() const { return program.Control(first); }
  bool Hand(const std::string& args) const { return Hands(server.Name(), args); }
  // Moves the pointer to the screen point and clicks button.
  bool ClickAt(LONG at_x, LONG at_y, int button = 1) const {
    return Hand("mousemove --sync " + std::to_string(at_x) + " " + std::to_string(at_y) + " click " +
                std::to_string(button));
  }

  // Waits for the page of that file, loaded and laid out with a box of the
  // element id, in the visible tab: its in-place window, that window's
  // description and its page window.
  struct Shown {
    HWND embedding = nullptr, page = nullptr;
    std::string description;
  };
  Shown WaitForPage(const std::string& file, const std::string& id) const {
    Shown shown;
    const bool seen = Control().WaitForView(
        [](const WindowLine& w) { return w.cls == "Shell Embedding" && w.visible; },
        [&](const ProgramView& v) {
          for (HWND h : v.described) {
            const std::string* text = v.Description(h);
            if (!text || text->find(file) == std::string::npos || DescribedValue(*text, "ready") != "4") continue;
            if (text->find("box \"" + id + "\"") == std::string::npos) continue;
            shown.embedding = h;
            shown.description = *text;
            return true;
          }
          return false;
        });
    if (!seen) return {};
    const auto tree = Control().Tree();
    HWND view = nullptr;
    for (const WindowLine& w : tree)
      if (w.parent == shown.embedding && w.cls == "Shell DocObject View") view = w.hwnd;
    for (const WindowLine& w : tree)
      if (view && w.parent == view && w.cls == "Internet Explorer_Server") shown.page = w.hwnd;
    return shown;
  }
  std::string Address(const std::string& file) const { return "file://" + program.program_folder() + "/pages/" + file; }

  XServer server;
  std::unique_ptr<Display, int (*)(Display*)> peer{nullptr, XCloseDisplay};
  Display* d = nullptr;
  ::Window x = 0;
  HWND main = nullptr;
};

TEST_F(OnDisplayTest, AClickOnALinkFollowsIt) {
  program.Write("pages/first.html",
                "<html><head><title>First</title></head><body><p>Before the link</p>"
                "<a id=link href=\"second.html\" style=\"display:block;width:240px;height:40px\">to the second page</a>"
                "</body></html>");
  program.Write("pages/second.html",
                "<html><head><title>Second</title></head><body><p id=here>The second page</p></body></html>");
  Start({Address("first.html")});
  const Shown first_page = WaitForPage("first.html", "link");
  ASSERT_TRUE(first_page.page) << Control().TreeText().text;
  const RECT link = Box(first_page.description, "link");
  ASSERT_GT(link.right, link.left) << first_page.description;
  const RECT page = ScreenClient(Control(), first_page.page);
  ASSERT_TRUE(ClickAt(page.left + link.left + 10, page.top + (link.top + link.bottom) / 2));
  EXPECT_TRUE(WaitForPage("second.html", "here").page) << Control().TreeText().text;
}

TEST_F(OnDisplayTest, TheWheelScrollsALongPage) {
  program.Write("pages/long.html",
                "<html><head><title>Long</title></head><body><div id=tall style=\"height:4000px\">tall</div>"
                "</body></html>");
  Start({Address("long.html")});
  const Shown shown = WaitForPage("long.html", "tall");
  ASSERT_TRUE(shown.page) << Control().TreeText().text;
  const auto [top, max] = Scroll(shown.description);
  ASSERT_EQ(0, top) << shown.description;
  ASSERT_GT(max, 0) << shown.description;
  // A click in the page gives it the focus the wheel goes to; then one
  // turn down, and another.
  const RECT page = ScreenClient(Control(), shown.page);
  const LONG at_x = (page.left + page.right) / 2, at_y = (page.top + page.bottom) / 2;
  ASSERT_TRUE(ClickAt(at_x, at_y));
  ASSERT_TRUE(Hand("click 5"));
  const int one = Scroll(Control().Describe(shown.embedding).text).first;
  EXPECT_GT(one, 0);
  ASSERT_TRUE(Hand("click 5"));
  const int two = Scroll(Control().Describe(shown.embedding).text).first;
  EXPECT_GT(two, one);
  ASSERT_TRUE(Hand("click 4"));
  EXPECT_EQ(one, Scroll(Control().Describe(shown.embedding).text).first);
}

TEST_F(OnDisplayTest, AResizeLaysThePageOutAtTheNewWidth) {
  program.Write("pages/half.html",
                "<html><head><title>Half</title></head><body style=\"margin:0\">"
                "<div id=half style=\"width:50%;height:20px;background:#cc0000\"></div></body></html>");
  Start({Address("half.html")});
  const Shown shown = WaitForPage("half.html", "half");
  ASSERT_TRUE(shown.page) << Control().TreeText().text;
  const RECT before = Box(shown.description, "half");
  const RECT page_before = ScreenClient(Control(), shown.page);
  ASSERT_GT(before.right, before.left) << shown.description;
  EXPECT_NEAR((page_before.right - page_before.left) / 2, before.right - before.left, 10);

  // As a window manager sizes it: the main window and the page window hear
  // WM_SIZE, and the page is laid out again at its new width.
  ASSERT_TRUE(Control().LogStart({main, shown.page}, {WM_SIZE}));
  const RECT client = ScreenClient(Control(), main);
  const int new_w = client.right - client.left - 300, new_h = client.bottom - client.top - 100;
  XResizeWindow(d, x, static_cast<unsigned>(new_w), static_cast<unsigned>(new_h));
  XSync(d, False);
  const std::string description = Control().Describe(shown.embedding).text;
  const std::string log = Control().LogRead().text;
  // Each line of the log begins with the window that heard it.
  std::set<std::uintptr_t> heard;
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);)
    if (line.find(" WM_SIZE ") != std::string::npos) heard.insert(std::stoull(line, nullptr, 16));
  EXPECT_TRUE(heard.count(reinterpret_cast<std::uintptr_t>(main))) << log;
  EXPECT_TRUE(heard.count(reinterpret_cast<std::uintptr_t>(shown.page))) << log;
  const RECT page_after = ScreenClient(Control(), shown.page);
  EXPECT_EQ(new_w, ScreenClient(Control(), main).right - ScreenClient(Control(), main).left);
  EXPECT_LT(page_after.right - page_after.left, page_before.right - page_before.left);
  const RECT after = Box(description, "half");
  EXPECT_LT(after.right - after.left, before.right - before.left) << description;
  EXPECT_NEAR((page_after.right - page_after.left) / 2, after.right - after.left, 10) << description;
}

TEST_F(OnDisplayTest, TypedKeysHaveAllEnteredWhenTheNextRequestIsAnswered) {
  Start();
  const HWND edit = AddressEdit(Control().Tree());
  ASSERT_TRUE(edit) << Control().TreeText().text;
  const RECT at = ScreenClient(Control(), edit);
  ASSERT_TRUE(ClickAt(at.left + 20, (at.top + at.bottom) / 2));
  ASSERT_TRUE(Control().Idle());
  // The program held still while the word is typed: every key of it waits
  // on the server when the program goes on, and each enters once the one
  // before it is taken. The request made at once sees the whole word.
  const std::string word = "abcdefghijklmnopqrstuvwxyz0123456789abcdefghij";
  ASSERT_EQ(0, ::kill(first, SIGSTOP));
  int status = 0;
  ASSERT_EQ(first, waitpid(first, &status, WUNTRACED));
  ASSERT_TRUE(WIFSTOPPED(status));
  const bool typed = Hand("type --delay 0 " + word);
  ASSERT_EQ(0, ::kill(first, SIGCONT));
  ASSERT_TRUE(typed);
  const std::string described = Control().Describe(edit).text;
  EXPECT_NE(std::string::npos, described.find(" \"" + word + "\"")) << described;
}

TEST_F(DisplayTest, TypedAddressLoadsAndTheServerShowsTheSnapshotsPixels) {
  XServer server;
  ASSERT_TRUE(server.Ok()) << server.Failure();
  std::unique_ptr<Display, int (*)(Display*)> peer = Watch(server);
  ASSERT_NE(nullptr, peer);
  Display* d = peer.get();
  program.Write("Tarnwick.ini",
                "[Generic]\r\nInitialize=0\r\nQueryDefaultBrowser=0\r\nActiveAddressBar=1\r\n");
  program.Write("pages/styled.html",
                "<html><head><title>Styled</title><style>"
                "#block{background:#3366cc;width:200px;height:80px}h1{font-size:32px}"
                "</style></head><body><div id=block></div><h1>Heading</h1><a href=\"next.html\">a link</a>"
                "<table><tr><td>left</td><td>right</td></tr></table></body></html>");
  const std::string address = "file://" + program.program_folder() + "/pages/styled.html";
  program.SetEnv("DISPLAY", server.Name());
  program.SetEnv("TWPLATFORM_HEADLESS", "0");
  HWND main = StartMain();
  ASSERT_TRUE(main) << program.Report();
  const ::Window x = WaitForMapped(d);
  ASSERT_NE(0u, x) << program.Report();
  ControlClient control = program.Control(first);
  ASSERT_TRUE(control.Idle());

  // The address edit, where the channel puts it on the screen.
  const HWND edit = AddressEdit(control.Tree());
  ASSERT_TRUE(edit) << control.TreeText().text;
  const RECT at = ScreenClient(control, edit);
  ASSERT_GT(at.right, at.left);
  const std::string click = "mousemove --sync " + std::to_string(at.left + 20) + " " +
                            std::to_string((at.top + at.bottom) / 2) + " click 1";
  ASSERT_TRUE(Hands(server.Name(), click));
  ASSERT_TRUE(control.Wait({"idle"}));
  ASSERT_TRUE(Hands(server.Name(), "type --delay 1 '" + address + "'"));
  ASSERT_TRUE(Hands(server.Name(), "key Return"));
  const bool loaded = control.WaitForView({}, [](const ProgramView& v) {
    for (const WindowLine& w : v.tree)
      if (w.cls == "AfxFrameOrView" && w.text == "Styled") return true;
    return false;
  });
  ASSERT_TRUE(loaded) << "the address edit reads " << control.Describe(edit).text;

  // After the sync, the server's image of the window is the snapshot's.
  RECT window{};
  for (const WindowLine& w : control.Tree())
    if (w.hwnd == main) window = w.rect;
  int differ = -1;
  // A caret that blinks between the two looks is looked at again.
  for (int attempt = 0; attempt < 3 && differ != 0; ++attempt) {
    ASSERT_TRUE(control.Idle());
    const RECT client = ScreenClient(control, main);
    const int w = client.right - client.left, h = client.bottom - client.top;
    XImage* img = XGetImage(d, x, 0, 0, static_cast<unsigned>(w), static_cast<unsigned>(h), AllPlanes, ZPixmap);
    ASSERT_NE(nullptr, img);
    const ControlAnswer shot = control.Snapshot(main);
    ASSERT_TRUE(shot) << shot.text;
    const SnapshotImage image = ReadSnapshot(shot.text);
    ASSERT_TRUE(image.ok());
    differ = 0;
    for (int yy = 0; yy < h; ++yy)
      for (int xx = 0; xx < w; ++xx)
        if (static_cast<long>(XGetPixel(img, xx, yy) & 0xFFFFFF) !=
            image.Pixel(xx + client.left - window.left, yy + client.top - window.top))
          ++differ;
    XDestroyImage(img);
  }
  EXPECT_EQ(0, differ) << "pixels differ between the server and the snapshot";

  // Sized as a window manager sizes it: the window hears WM_SIZE and has
  // the new size.
  ASSERT_TRUE(control.LogStart({main}, {WM_SIZE}));
  const RECT before = ScreenClient(control, main);
  const int new_w = before.right - before.left - 120, new_h = before.bottom - before.top - 60;
  XResizeWindow(d, x, static_cast<unsigned>(new_w), static_cast<unsigned>(new_h));
  XSync(d, False);
  ASSERT_TRUE(control.Idle());
  const std::string log = control.LogRead().text;
  std::ostringstream lp;
  lp << "lp=0x" << std::hex << std::uppercase << ((static_cast<unsigned>(new_h) << 16) | static_cast<unsigned>(new_w));
  EXPECT_NE(std::string::npos, log.find("0x0005 WM_SIZE")) << log;
  EXPECT_NE(std::string::npos, log.find(lp.str())) << log;
  const RECT after = ScreenClient(control, main);
  EXPECT_EQ(new_w, after.right - after.left);
  EXPECT_EQ(new_h, after.bottom - after.top);

  tw::testing::SendDeleteWindow(d, x);
  EXPECT_EQ(std::optional<int>(0), program.WaitForExit(first)) << program.Report();
}

TEST_F(DisplayTest, AHeadlessStartOpensNoConnection) {
  XServer server;
  ASSERT_TRUE(server.Ok()) << server.Failure();
  const int before = Sockets(server.Pid());
  ASSERT_GT(before, 0);
  program.Write("Tarnwick.ini", "[Generic]\r\nInitialize=0\r\nQueryDefaultBrowser=0\r\n");
  program.SetEnv("DISPLAY", server.Name());
  program.SetEnv("TWPLATFORM_HEADLESS", "1");
  ASSERT_TRUE(StartMain()) << program.Report();
  ASSERT_TRUE(program.Control(first).Idle());
  EXPECT_EQ(before, Sockets(server.Pid()));
  program.Kill(first);
  program.WaitForExit(first);
}

TEST_F(DisplayTest, TheMainWindowMapsAndTheWindowManagersCloseEndsTheProgram) {
  XServer server;
  ASSERT_TRUE(server.Ok()) << server.Failure();
  std::unique_ptr<Display, int (*)(Display*)> peer = Watch(server);
  ASSERT_NE(nullptr, peer);
  Display* d = peer.get();

  // A returning user who was asked about the default browser: the main
  // window is the only one that maps.
  program.Write("Tarnwick.ini", "[Generic]\r\nInitialize=0\r\nQueryDefaultBrowser=0\r\n");
  program.SetEnv("DISPLAY", server.Name());
  program.SetEnv("TWPLATFORM_HEADLESS", "0");
  HWND main = StartMain();
  ASSERT_TRUE(main) << program.Report();
  const ::Window x = WaitForMapped(d);
  ASSERT_NE(0u, x) << program.Report();

  char title[256] = {};
  GetWindowTextA(main, title, sizeof title);
  ASSERT_NE('\0', title[0]);
  XTextProperty name{};
  ASSERT_NE(0, XGetWMName(d, x, &name));
  EXPECT_EQ(std::string(title), std::string(reinterpret_cast<char*>(name.value), name.nitems));
  XFree(name.value);
  XClassHint cls{};
  ASSERT_NE(0, XGetClassHint(d, x, &cls));
  EXPECT_STREQ("tarnwick", cls.res_name);
  EXPECT_STREQ("tarnwick", cls.res_class);
  XFree(cls.res_name);
  XFree(cls.res_class);

  // As a window manager asks a window to close.
  tw::testing::SendDeleteWindow(d, x);
  EXPECT_EQ(std::optional<int>(0), program.WaitForExit(first)) << program.Report();
  EXPECT_NE(std::string::npos, ReadFileText(UserFile("Tarnwick.ini")).find("\r\nAlertQuit=")) << program.Report();
}

TEST_F(DisplayTest, ALostDisplayEndsTheProgramWithEverythingSaved) {
  XServer server;
  ASSERT_TRUE(server.Ok()) << server.Failure();
  std::unique_ptr<Display, int (*)(Display*)> peer = Watch(server);
  ASSERT_NE(nullptr, peer);
  program.Write("Tarnwick.ini", "[Generic]\r\nInitialize=0\r\nQueryDefaultBrowser=0\r\n");
  program.SetEnv("DISPLAY", server.Name());
  program.SetEnv("TWPLATFORM_HEADLESS", "0");
  ASSERT_TRUE(StartMain()) << program.Report();
  ASSERT_NE(0u, WaitForMapped(peer.get())) << program.Report();
  // The test's own connection goes first; then the server.
  peer.reset();
  server.Kill();
  EXPECT_EQ(std::optional<int>(0), program.WaitForExit(first)) << program.Report();
  EXPECT_NE(std::string::npos, ReadFileText(UserFile("Tarnwick.ini")).find("\r\nAlertQuit=")) << program.Report();
  // The toolbars' and the docking bars' lists, as a close writes them.
  EXPECT_EQ(0u, ReadFileText(UserFile("Customiz.ini")).find("<CURRENT_USER>\r\n"));
  EXPECT_NE(std::string::npos, ReadFileText(UserFile("Docking.ini")).find("-Summary]\r\nBars="));
}

}  // namespace
}  // namespace tw::testing
