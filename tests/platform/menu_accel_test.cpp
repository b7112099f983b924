// Accelerator tables, keys turned into commands, and menus on windows.
#include <string>
#include <string_view>
#include <vector>

#include "platform/testing/keyboard.h"
#include "platform/testing/menu.h"
#include "user_fixture.h"

namespace tw::testing {
namespace {

// Exercises accelerator tables directly, then through TranslateAcceleratorA, and finally the menu
// bar a window owns. The TranslateAccelerators fixture makes a visible frame whose messages go
// into a log; a test puts its entries in table, and Translate clears the log and hands over one
// message built by hand. Commands and Received then turn the log into text, so a comparison shows
// both what was sent and in which order. AcceleratorsAndMenu adds a nested menu to the same frame,
// because an id that also belongs to a menu item takes a longer path. The frame's window procedure
// and the tests share g_enable_on_popup, which SetUp resets.
constexpr LPARAM kAltContext = 1 << 29;  // WM_SYS* lParam: Alt was down

TEST(Accelerators, CreateCopyDestroy) {
  SetLastError(0);
  // A missing entry array and a count of zero are refused separately; the second check passes a
  // valid entry, so the count alone causes its failure.
  EXPECT_EQ(CreateAcceleratorTableA(nullptr, 1), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  ACCEL one{FVIRTKEY, 'A', 1};
  EXPECT_EQ(CreateAcceleratorTableA(&one, 0), nullptr);

  // One entry of each kind: a virtual key with a modifier, a plain character, and a virtual key
  // with FNOINVERT. The third also carries the extra bit 0x80, which leaves no trace in the
  // description expected below.
  ACCEL entries[] = {{FVIRTKEY | FCONTROL, 'A', 100}, {0, 'a', 101}, {FVIRTKEY | FNOINVERT | 0x80, VK_F5, 102}};
  HACCEL table = CreateAcceleratorTableA(entries, 3);
  ASSERT_NE(table, nullptr);
  // A null destination asks for the number of entries and copies nothing.
  EXPECT_EQ(CopyAcceleratorTableA(table, nullptr, 0), 3);
  ACCEL copy[3];
  // The fill makes unwritten entries recognizable: cmd is two bytes wide, so an untouched one
  // reads 0x5A5A.
  std::memset(copy, 0x5A, sizeof copy);
  EXPECT_EQ(CopyAcceleratorTableA(table, copy, 2), 2);
  EXPECT_EQ(copy[1].key, 'a');
  EXPECT_EQ(copy[2].cmd, 0x5A5A);  // beyond count: untouched
  EXPECT_EQ(DescribeAccelerators(table), "Ctrl+A 100\n'a' 101\nF5 (noinvert) 102\n");

  EXPECT_TRUE(DestroyAcceleratorTable(table));
  SetLastError(0);
  // The handle is dead after the first destroy, so a second destroy fails with an error and a copy
  // from it reports 0 entries.
  EXPECT_FALSE(DestroyAcceleratorTable(table));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_ACCEL_HANDLE));
  EXPECT_EQ(CopyAcceleratorTableA(table, nullptr, 0), 0);
}

LRESULT CALLBACK FrameProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
// It is global because a window procedure is a plain callback with no access to the fixture. Zero
// turns the behaviour off.
UINT g_enable_on_popup = 0;  // a command id the frame enables when its popup opens

// For WM_INITMENUPOPUP, wParam is the popup about to open. Enabling by command also searches that
// popup's submenus, so the message for view already reaches item 200 inside bars. The message
// still goes on to DefWindowProcA.
LRESULT CALLBACK FrameProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_INITMENUPOPUP && g_enable_on_popup)
    EnableMenuItem(reinterpret_cast<HMENU>(wp), g_enable_on_popup, MF_BYCOMMAND | MF_ENABLED);
  return DefWindowProcA(hwnd, msg, wp, lp);
}

class TranslateAccelerators : public UserTest {
 protected:
  void SetUp() override {
    UserTest::SetUp();
    ASSERT_NE(0, Register("Frame", FrameProc));
    frame = Top("frame", {0, 0, 400, 300}, WS_OVERLAPPEDWINDOW | WS_VISIBLE, "Frame");
    g_enable_on_popup = 0;
    log.Watch(frame, "frame");
  }
  // The table belongs to the fixture once a test stores it in the member, so tests don't destroy
  // it themselves.
  void TearDown() override { DestroyAcceleratorTable(table); }

  // Sends msg through the table; returns its result. The log holds what the
  // frame received.
  int Translate(UINT message, WPARAM wp, LPARAM lp = 0) {
    // Without this, messages from window setup or from an earlier call would be mixed into the
    // next expected string.
    log.Clear();
    // The message never passes through the queue; modifiers come from the keyboard state and from
    // lParam, not from earlier key messages.
    MSG msg{frame, message, wp, lp, 0, {0, 0}};
    return TranslateAcceleratorA(frame, table, &msg);
  }

  // Writes each WM_COMMAND as id/high word/lParam and a space, so entry 100 gives "100/1/0 ". The
  // high word 1 marks an accelerator as the source, and lParam is 0 because no control sent it. An
  // empty string means that no command arrived.
  std::string Commands() const {
    std::string s;
    for (const auto& m : log.messages())
      if (m.message == WM_COMMAND)
        s += std::to_string(LOWORD(m.wParam)) + "/" + std::to_string(HIWORD(m.wParam)) + "/" +
             std::to_string(m.lParam) + " ";
    return s;
  }

  HWND frame = nullptr;
  HACCEL table = nullptr;
  MessageLog log;
};

TEST_F(TranslateAccelerators, KeysAndModifiersMatchExactly) {
  // The ids all differ, so the expected text tells which entry matched. VK_F5 appears twice, as
  // 103 and 108, to show that table order decides, and {0, 1, 105} is the character code that
  // Ctrl+A produces.
  ACCEL entries[] = {
      {FVIRTKEY | FCONTROL, 'A', 100}, {FVIRTKEY | FCONTROL | FSHIFT, 'A', 101}, {FVIRTKEY | FALT, 'D', 102},
      {FVIRTKEY, VK_F5, 103},          {0, 'a', 104},                             {0, 1, 105},
      {FALT, 'x', 106},                {FVIRTKEY | FNOINVERT, VK_ESCAPE, 107},    {FVIRTKEY, VK_F5, 108},
  };
  table = CreateAcceleratorTableA(entries, static_cast<int>(std::size(entries)));
  struct Case {
    std::string_view name;
    // Virtual keys pressed before the message is translated; separate from key, which is the one
    // the message carries.
    std::vector<int> held;
    UINT message;
    WPARAM key;
    LPARAM lParam;
    int result;
    std::string_view commands;
  };
  // The "Alt+D by the context bit" case holds no key at all: kAltContext in lParam is enough.
  // Ctrl+Alt+D fails although 102 is Alt+D, since a modifier too many is as much a mismatch as one
  // missing.
  const Case kCases[] = {
      {"Ctrl+A", {VK_CONTROL}, WM_KEYDOWN, 'A', 0, 1, "100/1/0 "},
      {"Ctrl+Shift+A", {VK_CONTROL, VK_SHIFT}, WM_KEYDOWN, 'A', 0, 1, "101/1/0 "},
      {"right Ctrl is Ctrl", {VK_RCONTROL}, WM_KEYDOWN, 'A', 0, 1, "100/1/0 "},
      {"A alone", {}, WM_KEYDOWN, 'A', 0, 0, ""},
      {"Shift+A has no entry", {VK_SHIFT}, WM_KEYDOWN, 'A', 0, 0, ""},
      {"Alt+D held", {VK_MENU}, WM_SYSKEYDOWN, 'D', kAltContext, 1, "102/1/0 "},
      {"Alt+D by the context bit", {}, WM_SYSKEYDOWN, 'D', kAltContext, 1, "102/1/0 "},
      {"Ctrl+Alt+D is another key", {VK_CONTROL, VK_MENU}, WM_KEYDOWN, 'D', 0, 0, ""},
      {"the first of two entries wins", {}, WM_KEYDOWN, VK_F5, 0, 1, "103/1/0 "},
      {"Ctrl+F5 has no entry", {VK_CONTROL}, WM_KEYDOWN, VK_F5, 0, 0, ""},
      {"a key going up", {}, WM_KEYUP, VK_F5, 0, 0, ""},
      {"the character a", {}, WM_CHAR, 'a', 0, 1, "104/1/0 "},
      {"characters keep their case", {VK_SHIFT}, WM_CHAR, 'A', 0, 0, ""},
      {"Ctrl+A typed as a character", {VK_CONTROL}, WM_CHAR, 1, 0, 1, "105/1/0 "},
      {"Alt+x", {VK_MENU}, WM_SYSCHAR, 'x', kAltContext, 1, "106/1/0 "},
      {"x without Alt", {}, WM_CHAR, 'x', 0, 0, ""},
      {"a virtual key is not a character", {}, WM_CHAR, VK_F5, 0, 0, ""},
      {"NOINVERT changes nothing here", {}, WM_KEYDOWN, VK_ESCAPE, 0, 1, "107/1/0 "},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // Declared inside the loop so that keys held for one case don't carry over to the next. They
    // must be down before Translate, which is when the modifiers are compared.
    ScopedKeyboard keys;
    for (int vk : c.held) keys.Press(vk);
    EXPECT_EQ(Translate(c.message, c.key, c.lParam), c.result);
    EXPECT_EQ(Commands(), c.commands);
  }
}

TEST_F(TranslateAccelerators, BadArguments) {
  ACCEL entry{FVIRTKEY, VK_F5, 1};
  table = CreateAcceleratorTableA(&entry, 1);
  // This message matches the entry in the table, so each 0 below comes from the bad argument and
  // not from a missing match.
  MSG msg{frame, WM_KEYDOWN, VK_F5, 0, 0, {0, 0}};
  SetLastError(0);
  EXPECT_EQ(TranslateAcceleratorA(reinterpret_cast<HWND>(static_cast<ULONG_PTR>(0x7FFFFFF0)), table, &msg), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
  EXPECT_EQ(TranslateAcceleratorA(frame, nullptr, &msg), 0);
  EXPECT_EQ(TranslateAcceleratorA(frame, table, nullptr), 0);
}

// The frame's menu: "&View[&Bars[Status#200]|Tabs#201]"; F1 runs 200, F2
// 201, F3 300, which no menu item has.
class AcceleratorsAndMenu : public TranslateAccelerators {
 protected:
  // The base goes first because SetMenu needs the frame. The menus are built from the inside out:
  // a popup's handle must exist before it can be appended to its parent.
  void SetUp() override {
    TranslateAccelerators::SetUp();
    bars = CreatePopupMenu();
    AppendMenuA(bars, MF_STRING, 200, "Status");
    view = CreatePopupMenu();
    AppendMenuA(view, MF_POPUP, reinterpret_cast<UINT_PTR>(bars), "&Bars");
    AppendMenuA(view, MF_STRING, 201, "Tabs");
    bar = CreateMenu();
    AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(view), "&View");
    ASSERT_TRUE(SetMenu(frame, bar));
    ACCEL entries[] = {{FVIRTKEY, VK_F1, 200}, {FVIRTKEY, VK_F2, 201}, {FVIRTKEY, VK_F3, 300}};
    table = CreateAcceleratorTableA(entries, 3);
  }
  // Destroying bar takes view and bars with it, as they are its submenus.
  void TearDown() override {
    TranslateAccelerators::TearDown();
    DestroyMenu(bar);
  }

  // The messages the frame got, in order: "WM_INITMENU bar, WM_INITMENUPOPUP view 0, WM_COMMAND 200".
  std::string Received() const {
    std::string s;
    // Handles differ from run to run, so they are replaced by member names; an unknown menu shows
    // as "?".
    auto menu = [&](WPARAM wp) {
      HMENU m = reinterpret_cast<HMENU>(wp);
      return std::string(m == bar ? "bar" : m == view ? "view" : m == bars ? "bars" : "?");
    };
    // No message is filtered out here, unlike in Commands, so an unexpected one makes the
    // comparison fail. For WM_INITMENUPOPUP the low word of lParam is the popup's position in its
    // parent and the high word tells whether it is the window menu. Both popups sit at position 0,
    // hence "0,0" twice.
    for (const auto& m : log.messages()) {
      if (!s.empty()) s += ", ";
      if (m.message == WM_INITMENU)
        s += "WM_INITMENU " + menu(m.wParam);
      else if (m.message == WM_INITMENUPOPUP)
        s += "WM_INITMENUPOPUP " + menu(m.wParam) + " " + std::to_string(LOWORD(m.lParam)) + "," +
             std::to_string(HIWORD(m.lParam));
      else if (m.message == WM_COMMAND)
        s += "WM_COMMAND " + std::to_string(LOWORD(m.wParam));
      else
        s += MessageName(m.message);
    }
    return s;
  }

  HMENU bar = nullptr, view = nullptr, bars = nullptr;
};

TEST_F(AcceleratorsAndMenu, TheMenuIsPreparedAsIfOpenedThenTheCommandSent) {
  // Item 200 lies in bars, inside view, so both popups are announced from the outside in before
  // the command. Item 201 lies directly in view, so bars is not announced for F2, and 300 is in no
  // menu, so its command goes out with no preparation.
  EXPECT_EQ(Translate(WM_KEYDOWN, VK_F1), 1);
  EXPECT_EQ(Received(), "WM_INITMENU bar, WM_INITMENUPOPUP view 0,0, WM_INITMENUPOPUP bars 0,0, WM_COMMAND 200");
  EXPECT_EQ(Translate(WM_KEYDOWN, VK_F2), 1);
  EXPECT_EQ(Received(), "WM_INITMENU bar, WM_INITMENUPOPUP view 0,0, WM_COMMAND 201");
  EXPECT_EQ(Translate(WM_KEYDOWN, VK_F3), 1);
  EXPECT_EQ(Received(), "WM_COMMAND 300");
}

TEST_F(AcceleratorsAndMenu, ADisabledItemSendsNoCommand) {
  EnableMenuItem(bar, 200, MF_BYCOMMAND | MF_GRAYED);
  EnableMenuItem(bar, 201, MF_BYCOMMAND | MF_DISABLED);
  // The result is still 1: the key counts as handled although no command follows, so a message
  // loop would not process it further.
  EXPECT_EQ(Translate(WM_KEYDOWN, VK_F1), 1);
  EXPECT_EQ(Received(), "WM_INITMENU bar, WM_INITMENUPOPUP view 0,0, WM_INITMENUPOPUP bars 0,0");
  EXPECT_EQ(Translate(WM_KEYDOWN, VK_F2), 1);
  EXPECT_EQ(Received(), "WM_INITMENU bar, WM_INITMENUPOPUP view 0,0");
  // The frame's update when the popup opens decides.
  g_enable_on_popup = 200;
  // The item is still gray when the key arrives. FrameProc enables it during WM_INITMENUPOPUP for
  // view, and the state is looked at after that, so the command is sent this time.
  EXPECT_EQ(Translate(WM_KEYDOWN, VK_F1), 1);
  EXPECT_EQ(Received(), "WM_INITMENU bar, WM_INITMENUPOPUP view 0,0, WM_INITMENUPOPUP bars 0,0, WM_COMMAND 200");
}

TEST_F(AcceleratorsAndMenu, MinimizedDisabledOrCapturedWindow) {
  struct Case {
    std::string_view name;
    // Plain function pointers suffice because the lambdas capture nothing; the frame is passed in.
    void (*set_up)(HWND);
    void (*tear_down)(HWND);
    std::string_view menu_item;  // after F2
    std::string_view no_item;    // after F3
  };
  // Translate returns 1 in all three states; what differs is the messages. With the mouse
  // captured, the menu command is sent without preparation, while a minimized or disabled frame
  // gets no command for a menu item.
  const Case kCases[] = {
      {"minimized: only commands outside the menu", [](HWND w) { ShowWindow(w, SW_MINIMIZE); },
       [](HWND w) { ShowWindow(w, SW_RESTORE); }, "WM_INITMENU bar, WM_INITMENUPOPUP view 0,0", "WM_COMMAND 300"},
      {"disabled: nothing prepared, only commands outside the menu", [](HWND w) { EnableWindow(w, FALSE); },
       [](HWND w) { EnableWindow(w, TRUE); }, "", "WM_COMMAND 300"},
      {"mouse captured: nothing prepared", [](HWND w) { SetCapture(w); }, [](HWND) { ReleaseCapture(); },
       "WM_COMMAND 201", "WM_COMMAND 300"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // Messages caused by the state change don't disturb the comparison, as Translate clears the
    // log first.
    c.set_up(frame);
    EXPECT_EQ(Translate(WM_KEYDOWN, VK_F2), 1);
    EXPECT_EQ(Received(), c.menu_item);
    EXPECT_EQ(Translate(WM_KEYDOWN, VK_F3), 1);
    EXPECT_EQ(Received(), c.no_item);
    // Puts the frame back to normal, since the next case reuses it.
    c.tear_down(frame);
  }
}

class WindowMenu : public UserTest {};

TEST_F(WindowMenu, TheMenuBarOfATopLevelWindow) {
  HWND top = Top("top", {0, 0, 300, 200});
  // For a child window the menu argument holds its control id, here 5. That is why SetMenu is
  // refused below, and why the id must still be 5 afterwards.
  HWND child = Child(top, 5, {0, 0, 10, 10});
  HMENU bar = CreateMenu();
  EXPECT_EQ(GetMenu(top), nullptr);
  EXPECT_TRUE(SetMenu(top, bar));
  EXPECT_EQ(GetMenu(top), bar);
  EXPECT_TRUE(DrawMenuBar(top));

  SetLastError(0);
  EXPECT_FALSE(SetMenu(child, bar));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CHILD_WINDOW_MENU));
  EXPECT_EQ(GetMenu(child), nullptr);
  EXPECT_EQ(GetDlgCtrlID(child), 5);

  // A handle that was once a menu, so the failure is about its lifetime. The window must keep its
  // earlier bar.
  HMENU gone = CreateMenu();
  DestroyMenu(gone);
  SetLastError(0);
  EXPECT_FALSE(SetMenu(top, gone));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_MENU_HANDLE));
  EXPECT_EQ(GetMenu(top), bar);

  // A null menu detaches the bar without destroying it. From here on the window no longer cleans
  // it up, so the test has to.
  EXPECT_TRUE(SetMenu(top, nullptr));
  EXPECT_EQ(GetMenu(top), nullptr);
  EXPECT_TRUE(IsMenu(bar));  // detached, still the caller's
  DestroyMenu(bar);
}

}  // namespace
}  // namespace tw::testing
