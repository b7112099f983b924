// Waiting in a process through its control channel: conditions on what it
// shows, answered once they hold or with what it showed at the bound; the
// wait for idle; and the look that waits for what it showed to change.
#include <cstdio>
#include <future>

#include "control_fixture.h"

namespace tw::testing {
namespace {

class ControlWait : public XprocTest {
 protected:
  void SetUp() override {
    XprocTest::SetUp();
    RegisterDemoClass();
    child = std::make_unique<ChildProcess>(ServeDemo);
    frame = DemoFrame(*child);
    ASSERT_TRUE(frame);
    control = std::make_unique<ControlClient>(static_cast<DWORD>(child->pid()), 3000);
  }

  HWND Item(int id) const {
    for (const WindowLine& w : control->Tree())
      if (w.parent == frame && w.id == id) return w.hwnd;
    return nullptr;
  }
  std::string Pane0() const {
    return DescribedValue(control->Describe(Item(kDemoStatus)).text, "pane 0").value_or("(none)");
  }
  void Command(UINT id) const { ASSERT_TRUE(control->Command(frame, id)); }

  std::unique_ptr<ChildProcess> child;
  HWND frame = nullptr;
  std::unique_ptr<ControlClient> control;
};

constexpr int kTimedOut = 6;

std::string DigestText(std::uint64_t digest) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "0x%016llX", static_cast<unsigned long long>(digest));
  return buf;
}

TEST_F(ControlWait, EachConditionReadsTheProcessAsItIsNow) {
  const std::string f = Hex(HandleToValue(frame)), edit = Hex(HandleToValue(Item(kDemoEdit)));
  const std::string status = Hex(HandleToValue(Item(kDemoStatus)));
  struct Case {
    std::string_view name;
    std::string condition;
    bool holds;
    std::string seen;  // what the answer says of it
  };
  const Case kCases[] = {
      {"a top-level window by class and text", "window class \"DemoFrame\" text \"Demo\"", true, "window " + f},
      {"a class in another case", "window class \"demoframe\" visible", true, "window " + f},
      {"a child by id and parent", "window id 101 parent " + f, true, "window " + Hex(HandleToValue(Item(101)))},
      {"a top-level window named as one", "window class \"Edit\" parent 0", false, "no window matches"},
      {"a hidden window is not visible", "window id 104 visible", false, "no window matches"},
      {"a text matches whole", "window text \"Remem\"", false, "no window matches"},
      {"no window with that text", "no-window text \"Nothing\"", true, "no window matches"},
      {"a window that is there", "no-window class \"Edit\"", false, "window " + edit},
      {"a line of the description", "line " + status + " pane 0 \"Ready\" right=150 flags=0x0000", true,
       "pane 0 \"Ready\" right=150 flags=0x0000"},
      {"another line with the same key", "line " + status + " pane 0 \"Gone\" right=150 flags=0x0000", false,
       "pane 0 \"Ready\" right=150 flags=0x0000"},
      {"a key it lacks", "line " + edit + " colour red", false, "no line \"colour\""},
      {"a window that is not there", "line 0x7FFFFFF0 text \"\"", false, "no such window"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const ControlAnswer a = control->Wait({c.condition}, 0);
    EXPECT_EQ(c.holds ? 0 : kTimedOut, a.status) << a.text;
    EXPECT_EQ(c.holds ? c.seen + "\n" : "not yet " + c.seen + "\n", a.text);
  }
  // A text with quotes, backslashes and control characters, quoted as the
  // channel quotes, names the window whose text it is.
  const std::string odd = "say \"hi\" \\ \t\x01 there";
  ASSERT_TRUE(control->SendText(Item(kDemoEdit), WM_SETTEXT, 0, odd));
  const ControlAnswer quoted = control->Wait({"window class \"Edit\" text " + QuoteText(odd)}, 0);
  EXPECT_EQ("window " + edit + "\n", quoted.text);
  EXPECT_EQ(kTimedOut, control->Wait({"window text " + QuoteText(odd + " ")}, 0).status);
  // All must hold; the answer at the bound says which did.
  const ControlAnswer both = control->Wait({"window class \"Edit\"", "window class \"Nothing\""}, 50);
  EXPECT_EQ(kTimedOut, both.status);
  EXPECT_EQ("held window " + edit + "\nnot yet no window matches\n", both.text);
}

TEST_F(ControlWait, AWaitIsAnsweredOnceItsConditionsHold) {
  Command(204);  // in 100 ms: pane 0 "later" and a static "Late"
  const ControlAnswer a = control->Wait(
      {"window class \"Static\" text \"Late\" visible",
       "line " + Hex(HandleToValue(Item(kDemoStatus))) + " pane 0 \"later\" right=150 flags=0x0000"},
      DefaultWait());
  ASSERT_TRUE(a) << a.text;
  const HWND late = Item(kDemoLate);
  ASSERT_TRUE(late);
  EXPECT_EQ("window " + Hex(HandleToValue(late)) + "\npane 0 \"later\" right=150 flags=0x0000\n", a.text);
  // Gone-conditions wait too: here only the bound ends it.
  const ControlAnswer still = control->Wait({"no-window text \"Late\""}, 100);
  EXPECT_EQ(kTimedOut, still.status);
  EXPECT_EQ("not yet window " + Hex(HandleToValue(late)) + "\n", still.text);
  ASSERT_TRUE(control->Post(late, WM_CLOSE, 0, 0));
  EXPECT_TRUE(control->Wait({"no-window text \"Late\""}, DefaultWait()));
}

TEST_F(ControlWait, IdleWaitsForEveryQueuedMessage) {
  // The post is answered once the program has taken it; the chain it starts
  // goes on after that.
  Command(205);
  const ControlAnswer idle = control->Idle();
  ASSERT_TRUE(idle) << idle.text;
  EXPECT_EQ("idle\n", idle.text);
  EXPECT_EQ("\"chain 200\" right=150 flags=0x0000", Pane0());
}

TEST_F(ControlWait, IdleWaitsForWorkOffTheUiThread) {
  Command(206);
  const ControlAnswer busy = control->Idle(50);
  EXPECT_EQ(kTimedOut, busy.status);
  EXPECT_EQ("not yet busy: off-thread 1\n", busy.text);
  // The work ends on its thread without a message: the end itself wakes
  // the waiting program.
  auto later = std::async(std::launch::async, [&] { return control->Idle(DefaultWait()); });
  child->Tell("end");
  const ControlAnswer idle = later.get();
  EXPECT_TRUE(idle) << idle.text;
}

TEST_F(ControlWait, ALookWaitsForWhatItShowedToChange) {
  auto status = [](const WindowLine& w) { return w.cls == "msctls_statusbar32"; };
  const ProgramView first = control->Look(status);
  ASSERT_TRUE(first.ok);
  ASSERT_EQ(1u, first.described.size());
  const std::string changed = "changed " + DigestText(first.digest) + " " + Hex(HandleToValue(first.described[0]));
  // The program computes the same digest from what it shows: unchanged.
  const ControlAnswer same = control->Wait({changed}, 50);
  EXPECT_EQ(kTimedOut, same.status) << same.text;
  Command(200);  // pane 0 says "command 200"
  EXPECT_TRUE(control->Wait({changed}, 0));

  Command(205);
  ProgramView last;
  const bool done = control->WaitForView(
      status,
      [&](const ProgramView& v) {
        const std::string* d = v.Description(v.described.at(0));
        return d && DescribedValue(*d, "pane 0") == "\"chain 200\" right=150 flags=0x0000";
      },
      DefaultWait(), &last);
  EXPECT_TRUE(done) << (last.described.empty() ? "" : *last.Description(last.described[0]));
  // A view that never comes ends at the bound with the last look.
  EXPECT_FALSE(control->WaitForView(status, [](const ProgramView&) { return false; }, 100, &last));
  EXPECT_TRUE(last.ok);
}

TEST_F(ControlWait, AtMostSixtyFourWaitsArePendingAtOnce) {
  Command(207);
  std::vector<std::future<ControlAnswer>> waits;
  for (int i = 0; i < 64; ++i)
    waits.push_back(std::async(std::launch::async, [&] { return control->Wait({"window text \"Never\""}, 2000); }));
  ASSERT_EQ("pending 64", child->Hear(10000));
  const ControlAnswer more = control->Wait({"window text \"Never\""}, 2000);
  EXPECT_EQ(3, more.status) << more.text;  // unsupported
  EXPECT_EQ("too many waits at once", more.text);
  // One that holds at once is answered all the same.
  EXPECT_TRUE(control->Wait({"window class \"Edit\""}, 2000));
  for (auto& w : waits) EXPECT_EQ(kTimedOut, w.get().status);
}

TEST_F(ControlWait, ConditionsItCannotReadAreRefused) {
  struct Case {
    std::string_view name;
    std::string payload;
  };
  const Case kCases[] = {
      {"no condition", ""},
      {"an unknown condition", "sunrise"},
      {"an unknown key", "window colour \"red\""},
      {"a key without its value", "window class"},
      {"an open quote", "window text \"Demo"},
      {"a bad escape", "window text \"\\q\""},
      {"idle with words after it", "idle now"},
      {"a line without its text", "line 0x00020010"},
      {"a digest that is no number", "changed soon"},
      {"a digest's window that is no handle", "changed 0x1 here"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const ControlAnswer a = AskWithBytes(static_cast<DWORD>(child->pid()),
                                         ControlRequestBytes(18, nullptr, {1000}, c.payload));
    EXPECT_EQ(2, a.status) << a.text;  // bad request
    EXPECT_FALSE(a.text.empty());
  }
  EXPECT_TRUE(control->Ping());
}

}  // namespace
}  // namespace tw::testing
