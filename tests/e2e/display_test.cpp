// tarnwick on an X display of the test's own: its main window maps as an X
// window, and a window manager's close runs the program's normal exit.
#include <dirent.h>
#include <poll.h>
#include <sys/stat.h>

#include <cstdlib>
#include <memory>
#include <optional>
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

TEST_F(DisplayTest, TypedAddressLoadsAndTheServerShowsTheSnapshotsPixels) {
  XServer server;
  ASSERT_TRUE(server.Ok()) << server.Failure();
  std::unique_ptr<Display, int (*)(Display*)> peer(XOpenDisplay(server.Name().c_str()), XCloseDisplay);
  ASSERT_NE(nullptr, peer);
  Display* d = peer.get();
  XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
  XSync(d, False);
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
  const auto tree = control.Tree();
  HWND bar = nullptr, edit = nullptr;
  for (const WindowLine& w : tree)
    if (w.id == 32882) bar = w.hwnd;
  // The Edit inside the address bar (id 32882).
  auto parent_of = [&](HWND h) -> HWND {
    for (const WindowLine& w : tree)
      if (w.hwnd == h) return w.parent;
    return nullptr;
  };
  for (const WindowLine& w : tree) {
    if (w.cls != "Edit") continue;
    for (HWND p = w.parent; p && !edit; p = parent_of(p))
      if (p == bar) edit = w.hwnd;
  }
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
  std::unique_ptr<Display, int (*)(Display*)> peer(XOpenDisplay(server.Name().c_str()), XCloseDisplay);
  ASSERT_NE(nullptr, peer);
  Display* d = peer.get();
  XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
  XSync(d, False);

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
  std::unique_ptr<Display, int (*)(Display*)> peer(XOpenDisplay(server.Name().c_str()), XCloseDisplay);
  ASSERT_NE(nullptr, peer);
  XSelectInput(peer.get(), DefaultRootWindow(peer.get()), SubstructureNotifyMask);
  XSync(peer.get(), False);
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
}

}  // namespace
}  // namespace tw::testing
