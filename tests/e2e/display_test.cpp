// tarnwick on an X display of the test's own: its main window maps as an X
// window, and a window manager's close runs the program's normal exit.
#include <poll.h>

#include <memory>
#include <optional>
#include <string>

#include "e2e_fixture.h"
#include "platform/testing/screen.h"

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
