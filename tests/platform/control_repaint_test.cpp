// The control channel's repaint request: a window of another process
// painted again at once, headless and on an X display of the test's own,
// answered with the time it took and, on the display, the copy's share.
#include <memory>
#include <sstream>
#include <string>

#include "control_fixture.h"
#include "platform/testing/screen.h"

namespace tw::testing {
namespace {

constexpr std::uint32_t kRepaintOp = 23;
std::string g_display;  // the server the display child shows its windows on

int ServeDemoOnDisplay(ChildProcess& me) {
  Presenting shown(g_display);
  if (!shown.Ok()) return 3;
  return ServeDemo(me);
}

struct Timing {
  bool ok = false;
  long long whole = -1, copy = -1;
  bool headless = false;
};

// "whole US copy US" or "whole US headless", nothing more.
Timing Parse(const std::string& text) {
  Timing t;
  std::istringstream in(text);
  std::string word, what, rest;
  if (!(in >> word >> t.whole) || word != "whole" || !(in >> what)) return t;
  if (what == "headless") t.headless = true;
  else if (what != "copy" || !(in >> t.copy)) return t;
  t.ok = !(in >> rest) && t.whole >= 0;
  return t;
}

class ControlRepaint : public XprocTest {
 protected:
  void SetUp() override {
    XprocTest::SetUp();
    RegisterDemoClass();
  }
  void Start(int (*body)(ChildProcess&)) {
    child = std::make_unique<ChildProcess>(body);
    frame = DemoFrame(*child);
    ASSERT_TRUE(frame);
    control = std::make_unique<ControlClient>(static_cast<DWORD>(child->pid()), 3000);
  }
  HWND Edit() {
    for (const WindowLine& w : control->Tree())
      if (w.parent == frame && w.id == kDemoEdit) return w.hwnd;
    return nullptr;
  }

  std::unique_ptr<ChildProcess> child;
  HWND frame = nullptr;
  std::unique_ptr<ControlClient> control;
};

TEST_F(ControlRepaint, HeadlessTheRepaintIsTimedWithoutACopy) {
  Start(ServeDemo);
  for (const ControlAnswer& a : {control->Repaint(frame), control->RepaintAfter(Edit(), WM_SETTEXT, 0, 0)}) {
    ASSERT_TRUE(a) << a.text;
    const Timing t = Parse(a.text);
    EXPECT_TRUE(t.ok && t.headless) << a.text;
  }
  // The message reached the edit before the paint.
  ASSERT_TRUE(control->SendText(Edit(), WM_SETTEXT, 0, "typed"));
  ASSERT_TRUE(control->RepaintAfter(Edit(), WM_SETTEXT, 0, 0));
  EXPECT_EQ("0", control->Send(Edit(), WM_GETTEXTLENGTH, 0, 0).text);
}

TEST_F(ControlRepaint, ArgumentsItCannotUseAreRefused) {
  Start(ServeDemo);
  struct Case {
    const char* name;
    HWND hwnd;
    std::vector<std::uint64_t> args;
    int status;
  };
  constexpr int bad = 2, none = 1;  // the channel's "bad request" and "no such window"
  const Case cases[] = {
      {"no window", nullptr, {}, none},
      {"a handle of nothing", reinterpret_cast<HWND>(0x7fff0000), {}, none},
      {"one argument", frame, {WM_NULL}, bad},
      {"four arguments", frame, {WM_NULL, 0, 0, 0}, bad},
      {"a message beyond 32 bits", frame, {0x100000000ull, 0, 0}, bad},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ControlAnswer a =
        AskWithBytes(static_cast<DWORD>(child->pid()), ControlRequestBytes(kRepaintOp, c.hwnd, c.args, ""), 3000);
    EXPECT_EQ(c.status, a.status) << a.text;
  }
  EXPECT_TRUE(control->Ping());
}

TEST_F(ControlRepaint, OnADisplayTheCopyIsPartOfTheWhole) {
  XServer server;
  ASSERT_TRUE(server.Ok()) << server.Failure();
  g_display = server.Name();
  Start(ServeDemoOnDisplay);
  for (const ControlAnswer& a : {control->Repaint(frame), control->RepaintAfter(Edit(), WM_SETTEXT, 0, 0)}) {
    ASSERT_TRUE(a) << a.text;
    const Timing t = Parse(a.text);
    ASSERT_TRUE(t.ok && !t.headless) << a.text;
    EXPECT_GE(t.copy, 0);
    EXPECT_LE(t.copy, t.whole);
  }
}

}  // namespace
}  // namespace tw::testing
