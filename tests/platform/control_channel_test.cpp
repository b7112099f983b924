// The control channel of a process, driven from another one: reading its
// windows, sending and posting to them, giving input, logging messages,
// answering its message boxes, and what it does with requests it cannot serve.
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

#include "control_fixture.h"

namespace tw::testing {
namespace {

// The child is started by the tests and not by SetUp, so a test can change its surroundings first
// (the code page), skip before anything runs (the peer test) or serve another child instead. Every
// handle and client below is only usable after StartDemo has succeeded.
class ControlChannel : public XprocTest {
 protected:
  void SetUp() override {
    XprocTest::SetUp();
    RegisterDemoClass();
  }

  // A child serving the demo window; frame and control are set when it came up.
  void StartDemo() {
    child = std::make_unique<ChildProcess>(ServeDemo);
    frame = DemoFrame(*child);
    ASSERT_TRUE(frame);
    control = std::make_unique<ControlClient>(static_cast<DWORD>(child->pid()), 3000);
  }

  // Asks for a fresh tree on every call, so the handle is never stale. Only direct children of the
  // frame match: an equal id deeper down or in another top-level window is passed over. Null when
  // no child has the id.
  HWND Item(int id) {
    for (const WindowLine& w : control->Tree())
      if (w.parent == frame && w.id == id) return w.hwnd;
    return nullptr;
  }

  // A missing key comes back as "(none)", which is not an error here: the password test compares
  // with it to show that a key has gone.
  std::string Described(int id, std::string_view key) {
    ControlAnswer a = control->Describe(Item(id));
    EXPECT_TRUE(a) << a.text;
    return DescribedValue(a.text, key).value_or("(none)");
  }

  std::unique_ptr<ChildProcess> child;
  HWND frame = nullptr;
  std::unique_ptr<ControlClient> control;
};

// Flattens the tree into one line per window, indented two blanks per depth, so that a test can
// search for whole lines. A child edit gives `  Edit "" #100 (10,10,210,30) visible`. "visible"
// and "disabled" appear only when they apply, so a line ending right after its rectangle means
// hidden and enabled.
std::string Summary(const std::vector<WindowLine>& tree) {
  std::string out;
  for (const WindowLine& w : tree) {
    out += std::string(static_cast<std::size_t>(w.depth) * 2, ' ') + w.cls + " \"" + w.text + "\" #" +
           std::to_string(w.id) + " (" + std::to_string(w.rect.left) + "," + std::to_string(w.rect.top) + "," +
           std::to_string(w.rect.right) + "," + std::to_string(w.rect.bottom) + ")" + (w.visible ? " visible" : "") +
           (w.enabled ? "" : " disabled") + "\n";
  }
  return out;
}

TEST_F(ControlChannel, TheTreeListsEveryWindowWithItsState) {
  StartDemo();
  const std::vector<WindowLine> tree = control->Tree();
  ASSERT_FALSE(tree.empty());
  EXPECT_EQ(frame, tree[0].hwnd);
  EXPECT_EQ(nullptr, tree[0].parent);
  // WS_CHILD is in the mask but not in the expected value, so the comparison also proves that the
  // frame does not have that style.
  EXPECT_EQ(DWORD(WS_VISIBLE | WS_CAPTION), tree[0].style & DWORD(WS_VISIBLE | WS_CAPTION | WS_CHILD));
  // Only the left edge of the status bar is pinned down. The search string ends at the first
  // comma, leaving the other edges and the flags unchecked.
  const std::string status_line = "  msctls_statusbar32 \"\" #102 (" + std::to_string(0) + ",";
  const std::string summary = Summary(tree);
  EXPECT_NE(std::string::npos, summary.find("DemoFrame \"Demo\" #0 (20,20,420,320) visible\n")) << summary;
  EXPECT_NE(std::string::npos, summary.find("  Edit \"\" #100 (10,10,210,30) visible\n")) << summary;
  EXPECT_NE(std::string::npos, summary.find("  Button \"Remember\" #101 (10,40,130,60) visible\n")) << summary;
  EXPECT_NE(std::string::npos, summary.find("  Button \"Later\" #103 (140,40,220,60) visible disabled\n")) << summary;
  // The newline straight after the rectangle is the check that the progress bar is listed although
  // it is hidden.
  EXPECT_NE(std::string::npos, summary.find("  msctls_progress32 \"\" #104 (10,70,210,86)\n")) << summary;
  EXPECT_NE(std::string::npos, summary.find(status_line)) << summary;
  // The searches above would still pass with extra windows in the list. The count closes that gap:
  // the frame and its five children, ids 100 to 104.
  EXPECT_EQ(6u, tree.size()) << summary;
}

TEST_F(ControlChannel, DescribeReadsWhatEachControlHolds) {
  StartDemo();
  ASSERT_TRUE(control->SendText(Item(kDemoEdit), WM_SETTEXT, 0, "hello \"you\""));
  ASSERT_TRUE(control->Send(Item(kDemoCheck), BM_SETCHECK, BST_CHECKED, 0));
  struct Case {
    std::string_view name;
    int id;
    std::string_view key, value;
  };
  // Text values are expected in their quoted form, so the quotes set above come back with a
  // backslash before each. The selection is 0 0 because WM_SETTEXT leaves the caret at the start.
  const Case kCases[] = {
      {"the edit's text, quoted", kDemoEdit, "text", "\"hello \\\"you\\\"\""},
      {"the edit's selection", kDemoEdit, "sel", "0 0"},
      {"a check box's kind", kDemoCheck, "kind", "auto-checkbox"},
      {"a check box's check", kDemoCheck, "check", "1"},
      {"the status bar's parts", kDemoStatus, "parts", "2"},
      {"a status pane", kDemoStatus, "pane 0", "\"Ready\" right=150 flags=0x0000"},
      {"the last pane runs to the edge", kDemoStatus, "pane 1", "\"\" right=-1 flags=0x0000"},
      {"the progress bar", kDemoProgress, "pos", "40"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.value, Described(c.id, c.key));
  }
  // A handle that belongs to no window is an answer with status 1 and a reason, not a broken
  // connection.
  ControlAnswer unknown = control->Describe(ValueToHandle<HWND>(0x7FFFFFF0));
  EXPECT_EQ(static_cast<int>(1), unknown.status) << unknown.text;
  EXPECT_EQ("no such window", unknown.text);
}

TEST_F(ControlChannel, APasswordEditShowsItsMaskNeverItsText) {
  // In the Japanese code page a double-byte character is one mark.
  ScopedCodePage japanese(932);
  StartDemo();
  ASSERT_TRUE(control->Send(Item(kDemoEdit), EM_SETPASSWORDCHAR, '#', 0));
  // Type names no window: the keys go to the window with the focus, which is the edit once the
  // demo has come up.
  ASSERT_TRUE(control->Type("pw9"));
  // Puts an empty selection behind the three typed characters, so that EM_REPLACESEL inserts and
  // replaces nothing. The text is then five bytes but four characters, 3 + 1, and the mask must
  // have four marks. Counting bytes would give five.
  ASSERT_TRUE(control->Send(Item(kDemoEdit), EM_SETSEL, 3, 3));
  ASSERT_TRUE(control->SendText(Item(kDemoEdit), EM_REPLACESEL, 0, "\x83\x65"));
  EXPECT_EQ("\"####\"", Described(kDemoEdit, "text"));
  EXPECT_EQ("\"#\"", Described(kDemoEdit, "password"));
  const std::vector<WindowLine> tree = control->Tree();
  const WindowLine* edit = FindLine(tree, "Edit");
  ASSERT_NE(nullptr, edit);
  EXPECT_EQ("####", edit->text);
  const std::string clear = QuoteText("pw9\x83\x65");
  // The real text must not satisfy a condition either, since a match would confirm a guess at the
  // password.
  EXPECT_FALSE(control->Wait({"window class \"Edit\" text " + clear}, 0)) << "a wait tells nothing either";
  // The counterpart with the mask does match. This shows that the refusal above comes from the
  // masked text and not from a condition that could not match at all.
  EXPECT_TRUE(control->Wait({"window class \"Edit\" text \"####\""}, 0));
  // Without the mask the text shows again.
  ASSERT_TRUE(control->Send(Item(kDemoEdit), EM_SETPASSWORDCHAR, 0, 0));
  EXPECT_EQ("(none)", Described(kDemoEdit, "password"));
  EXPECT_EQ(clear, Described(kDemoEdit, "text"));
}

TEST_F(ControlChannel, InputIsTakenBeforeTheAnswer) {
  StartDemo();
  ControlAnswer typed = control->Type("ab Hi!");
  ASSERT_TRUE(typed) << typed.text;
  // Read with no wait in between: the answer to Type may only come once the edit has taken every
  // character.
  EXPECT_EQ("\"ab Hi!\"", Described(kDemoEdit, "text"));
  // Traced on "ab Hi!" with the caret at the end: Backspace takes the "!", Left steps in front of
  // the "i", and the second Backspace takes the "H", leaving "ab i".
  ASSERT_TRUE(control->Keys("Backspace Left Backspace"));
  EXPECT_EQ("\"ab i\"", Described(kDemoEdit, "text"));
  ControlAnswer clicked = control->Click(Item(kDemoCheck));
  ASSERT_TRUE(clicked) << clicked.text;
  EXPECT_EQ("1", Described(kDemoCheck, "check"));
  ControlAnswer focus = control->Focus();
  // The click moved the focus from the edit to the check box, while the frame stays the active and
  // foreground window. The capture is zero again because the click included the button's release.
  EXPECT_EQ("focus " + Hex(HandleToValue(Item(kDemoCheck))) + " active " + Hex(HandleToValue(frame)) +
                " foreground " + Hex(HandleToValue(frame)) + " capture 0x00000000",
            focus.text);
}

TEST_F(ControlChannel, PointerStepsPressMoveAndReleaseAnyButtonWithKeysHeld) {
  StartDemo();
  ASSERT_TRUE(control->LogStart({}, {WM_MOUSEMOVE, WM_RBUTTONDOWN, WM_RBUTTONUP, WM_MOUSEWHEEL, WM_XBUTTONDOWN,
                                     WM_XBUTTONUP}));
  // A point of the frame's client area beside its controls.
  ControlAnswer moved = control->Pointer(
      "press:R@320,200 Ctrl+move@330,200 release:R@330,200 Shift+wheel:-120@330,200 press:X2@330,200 "
      "release:X2@330,200");
  ASSERT_TRUE(moved) << moved.text;
  const std::string log = control->LogRead().text;
  // wp combines the key flags (right button 2, Shift 4, Ctrl 8, X2 0x40) with a high word. The
  // move has 8 + 2 = 0xA, and the release no longer counts its own button. The wheel puts -120,
  // which is 0xFF88, above Shift. The X2 press puts button number 2 above 0x40. The blank that
  // ends each entry keeps "wp=0x2 " from matching "wp=0x20040 ".
  const std::vector<std::string> expected = {
      "WM_RBUTTONDOWN wp=0x2 ",  "WM_MOUSEMOVE wp=0xA ",       "WM_RBUTTONUP wp=0x0 ",
      "0x020A - wp=0xFF880004 ", "0x020B - wp=0x20040 ", "0x020C - wp=0x20000 ",
  };
  std::size_t at = 0;
  // Each search begins where the last one hit, so the order is checked while other messages may
  // lie between.
  for (const std::string& e : expected) {
    const std::size_t found = log.find(e, at);
    ASSERT_NE(std::string::npos, found) << e << " in\n" << log;
    at = found;
  }
  struct Bad {
    const char* steps;
    const char* why;
  };
  const Bad bad[] = {
      {"press:Q@10,10", "a button is L, R, M, X1 or X2: press:Q@10,10"},
      {"move@-1,10", "the point is off the screen: move@-1,10"},
      {"move@10", "a pointer step is ACTION@X,Y: move@10"},
      {"jump@10,10", "unknown pointer step: jump@10,10"},
      {"wheel:x@10,10", "a wheel step's delta is a number: wheel:x@10,10"},
      {"", "no pointer step"},
      {"down:Win", "a held key is Ctrl, Shift or Alt: down:Win"},
  };
  // A step that cannot be read has status 2, and the reason repeats the step as it was written. An
  // empty request has no step to repeat.
  for (const Bad& b : bad) {
    ControlAnswer refused = control->Pointer(b.steps);
    EXPECT_EQ(2, refused.status) << b.steps;
    EXPECT_EQ(b.why, refused.text);
  }
}

// A key pressed by a step stays held, across requests, until let go.
TEST_F(ControlChannel, PointerStepsHoldAKeyUntilItIsLetGo) {
  StartDemo();
  ASSERT_TRUE(control->LogStart({}, {WM_MOUSEMOVE}));
  ASSERT_TRUE(control->Pointer("down:Ctrl move@320,200"));
  // The first move of this second request still has wp=0x8, the Ctrl flag left by the request
  // before. After up:Ctrl the last move has 0.
  ASSERT_TRUE(control->Pointer("move@330,200 up:Ctrl move@340,200"));
  const std::string log = control->LogRead().text;
  std::size_t at = 0;
  for (const char* e : {"WM_MOUSEMOVE wp=0x8 ", "WM_MOUSEMOVE wp=0x8 ", "WM_MOUSEMOVE wp=0x0 "}) {
    const std::size_t found = log.find(e, at);
    ASSERT_NE(std::string::npos, found) << e << " in\n" << log;
    // The first two entries are the same string. Without the + 1 the second search would find the
    // first line again and one move would count twice.
    at = found + 1;
  }
}

TEST_F(ControlChannel, APostedCommandRunsBeforeTheAnswer) {
  StartDemo();
  // The command is posted, yet the status pane is read right after the answer, so the answer has
  // to wait until the frame has handled the message.
  ControlAnswer posted = control->Command(frame, 200);
  ASSERT_TRUE(posted) << posted.text;
  EXPECT_EQ("\"command 200\" right=150 flags=0x0000", Described(kDemoStatus, "pane 0"));
}

TEST_F(ControlChannel, TheLogShowsChosenMessagesInOrder) {
  StartDemo();
  const UINT ping = RegisterWindowMessageA("Demo-Ping");
  // The list names WM_COPYDATA only. With the last argument true the registered message is
  // expected in the log as well, while WM_USER + 1 stays out.
  ASSERT_TRUE(control->LogStart({frame}, {WM_COPYDATA}, true));
  auto copy = [&](const char* text) {
    // The size includes the closing zero: "%activate" has 9 characters and is logged with size=10
    // and a final \x00. SendMessageA returns after the receiver is done, so the structure may live
    // on the stack.
    COPYDATASTRUCT cds{0, static_cast<DWORD>(std::strlen(text) + 1), const_cast<char*>(text)};
    return SendMessageA(frame, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds));
  };
  copy("%activate");
  copy("http://example.com/");
  SendMessageA(frame, ping, 5, 0);
  SendMessageA(frame, WM_USER + 1, 0, 0);  // not chosen
  // Registered messages get their number at run time, between 0xC000 and 0xFFFF, so the expected
  // text is built from it. Six characters and the closing zero fit into the eight bytes.
  char registered[8];
  std::snprintf(registered, sizeof registered, "0x%04X", ping);
  const std::string h = Hex(HandleToValue(frame));
  // For WM_COPYDATA the log has lp=0x0 in place of the structure's address, and then the tag, size
  // and data it pointed to.
  EXPECT_EQ(h + " sent 0x004A WM_COPYDATA wp=0x0 lp=0x0 tag=0 size=10 data=\"%activate\\x00\"\n" + h +
                " sent 0x004A WM_COPYDATA wp=0x0 lp=0x0 tag=0 size=20 data=\"http://example.com/\\x00\"\n" + h +
                " sent " + registered + " \"Demo-Ping\" wp=0x5 lp=0x0\n",
            control->LogRead().text);
  ASSERT_TRUE(control->LogStop());
  copy("after");
  // Empty for two reasons that must both hold: "after" was sent once logging had stopped, and the
  // entries read above are not given a second time.
  EXPECT_EQ("", control->LogRead().text);
}

TEST_F(ControlChannel, AMessageBoxWaitsForItsAnswer) {
  StartDemo();
  // The command's handler is still inside the modal message box when this answer arrives. If the
  // channel waited for the handler to return, the box could never be answered from here.
  ASSERT_TRUE(control->Command(frame, 201));
  // The box is a dialog of its own: "box <handle> caption text buttons...".
  const std::string box = control->MessageBoxShown().text;
  EXPECT_EQ(0u, box.find("box 0x")) << box;
  EXPECT_NE(std::string::npos, box.find(" \"Demo\" \"Save changes?\" buttons 6 7 default 6")) << box;
  // The box offers 6 (IDYES) and 7 (IDNO). Any other button is refused with status 2 and leaves
  // the box open, which the next answer relies on.
  EXPECT_EQ(2, control->AnswerMessageBox(IDCANCEL).status) << "not a button of the box";
  ControlAnswer answered = control->AnswerMessageBox(IDNO);
  ASSERT_TRUE(answered) << answered.text;
  // The frame writes this text after the box has returned 7 to it, so the answer above must come
  // later than that.
  EXPECT_EQ("\"answer 7\" right=150 flags=0x0000", Described(kDemoStatus, "pane 0"));
  EXPECT_EQ(3, control->MessageBoxShown().status) << "no box is waiting";
}

TEST_F(ControlChannel, TheBeepsOfTheProcessAreListedOldestFirst) {
  StartDemo();
  EXPECT_EQ("beeps 0", control->Beeps().text);
  ASSERT_TRUE(control->Command(frame, 208));
  // The first number is the count and the rest are the beeps themselves. One run of the command
  // adds the pair 16 0, a second run makes it "4 16 0 16 0".
  EXPECT_EQ("beeps 2 16 0", control->Beeps().text);
  ASSERT_TRUE(control->Command(frame, 208));
  EXPECT_EQ("beeps 4 16 0 16 0", control->Beeps().text) << "reading them forgets none";
}

TEST_F(ControlChannel, APopupMenuTakesTheChannelsKeys) {
  StartDemo();
  ASSERT_TRUE(control->Command(frame, 203));
  const std::vector<WindowLine> tree = control->Tree();
  const WindowLine* popup = FindLine(tree, "#32768");
  ASSERT_TRUE(popup) << control->TreeText().text;
  // The separator takes a position of its own, so the positions run from 0 to 3 and "selected"
  // counts it too.
  const std::string items =
      "item 0 \"&Open\" id=300 checked=0 enabled=1\n"
      "item 1 -\n"
      "item 2 \"&Close\" id=301 checked=0 enabled=0\n"
      "item 3 \"&Lock\" id=302 checked=1 enabled=1\n";
  const std::string shown = control->Describe(popup->hwnd).text;
  EXPECT_NE(std::string::npos, shown.find("selected -1\n" + items)) << shown;
  // Over the separator; the grayed item is passed on the way.
  ASSERT_TRUE(control->Keys("Down Down Down"));
  // Traced from -1: the first Down selects 0, the second skips the separator and lands on the
  // grayed 2, the third reaches 3. Enter then picks id 302.
  EXPECT_EQ("3", DescribedValue(control->Describe(popup->hwnd).text, "selected").value_or("(none)"));
  ASSERT_TRUE(control->Keys("Enter"));
  EXPECT_EQ("\"popup 302\" right=150 flags=0x0000", Described(kDemoStatus, "pane 0"));
}

TEST_F(ControlChannel, RequestsItCannotServeAreRefused) {
  StartDemo();
  const HWND edit = Item(kDemoEdit);
  struct Case {
    std::string_view name;
    std::string bytes;
    int status;
  };
  // A well-formed request follows the bytes of each case on the same stream, while the answer
  // checked is the one for the bad request in front of it.
  const std::string ping = ControlRequestBytes(15, nullptr, {}, "", 9);
  // Status 1 stands for a window that does not exist, 2 for a request that makes no sense as
  // given. The lParam of WM_SETTEXT is an address, which means nothing across processes, so it is
  // refused when posted and needs a payload when sent.
  const Case kCases[] = {
      {"an unknown request", ControlRequestBytes(99, nullptr, {}, ""), 2},
      {"a window of nobody", ControlRequestBytes(2, ValueToHandle<HWND>(0x7FFFFFF0), {}, ""), 1},
      {"a pointer message posted", ControlRequestBytes(4, edit, {WM_SETTEXT, 0, 1}, ""), 2},
      {"a pointer message sent without its payload", ControlRequestBytes(3, edit, {WM_SETTEXT, 0, 1, 0}, ""), 2},
      {"a send without its arguments", ControlRequestBytes(3, edit, {WM_USER}, ""), 2},
      {"keys that name no key", ControlRequestBytes(5, nullptr, {}, "Ctrl+Nokey"), 2},
      {"a click off the screen", ControlRequestBytes(7, edit, {5000, 5000}, ""), 2},
      {"a log of a message that is no number", ControlRequestBytes(9, nullptr, {}, "WM_X"), 2},
      // Damaged frames: the sequence number is read, the rest does not add up.
      {"too many arguments", [] {
         std::string b = ControlRequestBytes(15, nullptr, {}, "");
         // The sum adds up the fields in front of the count, giving byte 21. It has to follow any
         // change to the frame's layout.
         b[4 + 1 + 8 + 4 + 4] = 100;  // the argument count
         return b;
       }(), 2},
      {"a payload longer than the frame", [] {
         std::string b = ControlRequestBytes(15, nullptr, {}, "ab");
         // The payload "ab" is the last two bytes and its four-byte length stands before it, so
         // size - 6 is the low byte of that length. It goes from 2 to 50 with no bytes added.
         b[b.size() - 6] = 50;  // the payload's length
         return b;
       }(), 2},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ControlAnswer a = AskWithBytes(static_cast<DWORD>(child->pid()), c.bytes + ping, 3000);
    EXPECT_EQ(c.status, a.status) << a.text;
  }
  // None of the refused requests may have stopped the child from serving others.
  ControlAnswer still = control->Ping();
  EXPECT_TRUE(still) << still.text;
}

TEST_F(ControlChannel, AProcessThatDoesNotServeItSaysSo) {
  ChildProcess plain([](ChildProcess& me) { return ServeWindow(me); });
  // Waiting for the window first makes sure that the process is up, so status 4 means it does not
  // serve the channel and not that it has yet to start.
  ASSERT_TRUE(ChildWindow(plain));
  ControlAnswer a = ControlClient(static_cast<DWORD>(plain.pid()), 3000).Ping();
  EXPECT_EQ(4, a.status) << a.text;
}

TEST_F(ControlChannel, APeerOfAnotherUserIsRefused) {
  if (geteuid() != 0) GTEST_SKIP() << "acting as another user needs root";
  StartDemo();
  // Open the way to the socket for everyone: only the peer check is left.
  const std::string path = ProcessSocketPath(static_cast<DWORD>(child->pid()));
  ASSERT_EQ(0, chmod(folder.linux_path().c_str(), 0711));
  ASSERT_EQ(0, chmod(folder.linux_of("desktop").c_str(), 0711));
  ASSERT_EQ(0, chmod(path.c_str(), 0666));
  // Strictly less, because path.copy writes no closing zero: the last byte of the zeroed sun_path
  // has to stay free for it.
  ASSERT_LT(path.size(), sizeof(sockaddr_un{}.sun_path));
  const std::string request = ControlRequestBytes(1, nullptr, {}, "");
  // The exit code tells how far the stranger got: 2 could not change user, 3 could not connect, 4
  // saw nothing happen in time, 5 received data, 0 was turned away.
  ChildProcess stranger([&](ChildProcess&) {
    // The group has to go first: once setuid has given up root, setgid would no longer be
    // permitted.
    if (setgid(65534) != 0 || setuid(65534) != 0) return 2;
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    path.copy(addr.sun_path, path.size());
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) return 3;
    (void)send(fd, request.data(), request.size(), MSG_NOSIGNAL);  // it may be closed already
    // The tree never comes: the connection is closed unanswered.
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 3000) <= 0) return 4;
    char c;
    // Zero is an orderly close. A negative result counts too, since closing with the request still
    // unread can reset the connection. One byte received is a failure.
    return recv(fd, &c, 1, MSG_DONTWAIT) <= 0 ? 0 : 5;
  });
  EXPECT_EQ(0, stranger.Wait()) << "the connection is closed without an answer";
  EXPECT_TRUE(control->Ping()) << "the owner's own requests are still served";
}

}  // namespace
}  // namespace tw::testing
