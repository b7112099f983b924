// Icons in the notification area: adding, changing and removing them, and
// the clicks that reach their windows.
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/testing/shell.h"
#include "user_fixture.h"

namespace tw::testing {
namespace {

// WM_USER is 0x400 and 117 is 0x75, which gives the msg=0x475 in the expected descriptions.
constexpr UINT kTrayNotify = WM_USER + 117;
std::vector<std::string> g_heard;

// Notes each message from WM_USER upwards as "offset wParam lParam", so a left click on icon 1
// reads "117 1 514". The list is global because the procedure has no fixture object.
LRESULT CALLBACK TrayOwnerProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg >= WM_USER)
    g_heard.push_back(std::to_string(msg - WM_USER) + " " + std::to_string(wp) + " " + std::to_string(lp));
  return DefWindowProcA(h, msg, wp, lp);
}

NOTIFYICONDATAA Record(HWND hwnd, UINT id, UINT flags, UINT message = 0, HICON icon = nullptr,
                       const char* tip = "") {
  NOTIFYICONDATAA d;
  std::memset(&d, 0, sizeof d);
  d.cbSize = sizeof d;
  d.hWnd = hwnd;
  d.uID = id;
  d.uFlags = flags;
  d.uCallbackMessage = message;
  d.hIcon = icon;
  // The record is zeroed first and one byte less than the field is copied, so a long tip is cut
  // and still ends in a null.
  std::strncpy(d.szTip, tip, sizeof d.szTip - 1);
  return d;
}

std::string Hex(HWND h) {
  char buf[16];
  // Prints the low 32 bits as eight upper-case digits, to match the handles in the text of
  // DescribeTrayIcons.
  std::snprintf(buf, sizeof buf, "0x%08X", static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(h)));
  return buf;
}

class Tray : public UserTest {
 protected:
  void SetUp() override {
    UserTest::SetUp();
    ASSERT_NE(0, Register("TrayOwner", TrayOwnerProc));
    // The icons and the messages heard are kept outside the fixture, so what an earlier test left
    // must go before this one starts.
    ClearTrayIcons();
    g_heard.clear();
    frame = Top("Exemplar", {0, 0, 200, 100}, WS_OVERLAPPEDWINDOW, "TrayOwner");
    ASSERT_NE(nullptr, frame);
  }
  void TearDown() override {
    ClearTrayIcons();
    // A notice that a test has not taken itself makes it fail here.
    EXPECT_EQ(std::vector<std::string>{}, TakeFixmes());
  }
  // Dispatches until the queue is empty; posted callback messages reach TrayOwnerProc only through
  // this.
  void Pump() {
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
  }
  HWND frame = nullptr;
  // No icon is loaded: the tests just compare this value or look whether an icon is set.
  HICON icon = reinterpret_cast<HICON>(std::uintptr_t{0x241});
};

TEST_F(Tray, IconsAreAddedChangedAndRemovedById) {
  const std::string f = Hex(frame);
  struct Step {
    std::string_view name;
    DWORD command;
    UINT id, flags, message;
    bool with_icon;
    const char* tip;
    BOOL result;
    std::string shown;  // DescribeTrayIcons afterwards
  };
  // Each step starts from the icons the one before it left, so the order matters. Only fields
  // named in the flags count: the second id passes 0x999 and an icon with NIF_TIP alone and shows
  // msg=0x0 and no icon. NIF_ICON with a null handle takes the icon away.
  const Step kSteps[] = {
      {"delete before any add", NIM_DELETE, 1, 0, 0, false, "", FALSE, ""},
      {"modify before any add", NIM_MODIFY, 1, NIF_TIP, 0, false, "x", FALSE, ""},
      {"add with message, icon and tip", NIM_ADD, 1, NIF_MESSAGE | NIF_ICON | NIF_TIP, kTrayNotify, true, "Exemplar",
       TRUE, f + " #1 msg=0x475 \"Exemplar\" icon"},
      {"add the same id again", NIM_ADD, 1, NIF_TIP, 0, false, "again", FALSE,
       f + " #1 msg=0x475 \"Exemplar\" icon"},
      {"a second id: only the named fields", NIM_ADD, 2, NIF_TIP, 0x999, true, "Second", TRUE,
       f + " #1 msg=0x475 \"Exemplar\" icon\n" + f + " #2 msg=0x0 \"Second\""},
      {"modify the tip only", NIM_MODIFY, 1, NIF_TIP, 0, false, "Loading", TRUE,
       f + " #1 msg=0x475 \"Loading\" icon\n" + f + " #2 msg=0x0 \"Second\""},
      {"modify the icon away", NIM_MODIFY, 1, NIF_ICON, 0, false, "", TRUE,
       f + " #1 msg=0x475 \"Loading\"\n" + f + " #2 msg=0x0 \"Second\""},
      {"delete the first", NIM_DELETE, 1, 0, 0, false, "", TRUE, f + " #2 msg=0x0 \"Second\""},
      {"delete it again", NIM_DELETE, 1, 0, 0, false, "", FALSE, f + " #2 msg=0x0 \"Second\""},
      {"delete the second", NIM_DELETE, 2, 0, 0, false, "", TRUE, ""},
  };
  for (const Step& s : kSteps) {
    SCOPED_TRACE(s.name);
    // A refused command must leave the description as it was, so result and list are both checked
    // after each step.
    NOTIFYICONDATAA d = Record(frame, s.id, s.flags, s.message, s.with_icon ? icon : nullptr, s.tip);
    EXPECT_EQ(s.result, Shell_NotifyIconA(s.command, &d));
    EXPECT_EQ(s.shown, DescribeTrayIcons());
  }
}

TEST_F(Tray, AClickPostsTheCallbackMessage) {
  NOTIFYICONDATAA d = Record(frame, 1, NIF_MESSAGE | NIF_ICON | NIF_TIP, kTrayNotify, icon, "Exemplar");
  ASSERT_TRUE(Shell_NotifyIconA(NIM_ADD, &d));
  // Added without NIF_MESSAGE, so a click on it has nothing to post.
  NOTIFYICONDATAA silent = Record(frame, 2, NIF_TIP, 0, nullptr, "No message");
  ASSERT_TRUE(Shell_NotifyIconA(NIM_ADD, &silent));

  EXPECT_TRUE(ClickTrayIcon(frame, 1, WM_LBUTTONUP));
  EXPECT_TRUE(ClickTrayIcon(frame, 1, WM_RBUTTONUP));
  EXPECT_FALSE(ClickTrayIcon(frame, 2, WM_LBUTTONUP));  // no callback message
  EXPECT_FALSE(ClickTrayIcon(frame, 3, WM_LBUTTONUP));  // no such icon
  EXPECT_TRUE(g_heard.empty());                          // posted, not sent
  Pump();
  // wParam carries the icon's id and lParam the mouse message: 514 is WM_LBUTTONUP, 517 is
  // WM_RBUTTONUP.
  EXPECT_EQ((std::vector<std::string>{"117 1 514", "117 1 517"}), g_heard);

  const auto icons = ShownTrayIcons();
  ASSERT_EQ(2u, icons.size());
  EXPECT_EQ(frame, icons[0].hwnd);
  EXPECT_EQ(icon, icons[0].icon);
  EXPECT_EQ(kTrayNotify, icons[0].callback_message);
  EXPECT_EQ("Exemplar", icons[0].tip);
}

TEST_F(Tray, BadRecordsAreRefused) {
  NOTIFYICONDATAA small = Record(frame, 1, NIF_TIP, 0, nullptr, "x");
  small.cbSize = sizeof small - 1;
  NOTIFYICONDATAA no_window = Record(nullptr, 1, NIF_TIP, 0, nullptr, "x");
  // Valid in itself, so that in its case the unknown command 9 is the only reason to refuse.
  NOTIFYICONDATAA good = Record(frame, 1, NIF_TIP, 0, nullptr, "x");
  struct Case {
    std::string_view name;
    DWORD command;
    NOTIFYICONDATAA* data;
  };
  const Case kCases[] = {
      {"null record", NIM_ADD, nullptr},
      {"size too small", NIM_ADD, &small},
      {"no window", NIM_ADD, &no_window},
      {"unknown command", 9, &good},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(Shell_NotifyIconA(c.command, c.data));
  }
  // None of the refused calls may leave an icon behind.
  EXPECT_EQ("", DescribeTrayIcons());
}

TEST_F(Tray, ALargerRecordIsRead) {
  // A record of a later version, as big as the program declares it.
  struct {
    NOTIFYICONDATAA head;
    char later_fields[488];
  } big{};
  big.head = Record(frame, 1, NIF_MESSAGE | NIF_TIP, kTrayNotify, nullptr, "Exemplar");
  // The array after the head is 488 bytes by itself, so reading as much as cbSize names stays
  // inside big.
  big.head.cbSize = 488;
  EXPECT_TRUE(Shell_NotifyIconA(NIM_ADD, &big.head));
  EXPECT_EQ(Hex(frame) + " #1 msg=0x475 \"Exemplar\"", DescribeTrayIcons());
}

TEST_F(Tray, ATipIsCutToItsField) {
  NOTIFYICONDATAA d = Record(frame, 1, NIF_TIP);
  // Record left a terminator in the field; filling all of it removes that, so the reader has to
  // stop at the field's end by itself.
  std::memset(d.szTip, 'a', sizeof d.szTip);  // no terminator at all
  ASSERT_TRUE(Shell_NotifyIconA(NIM_ADD, &d));
  ASSERT_EQ(1u, ShownTrayIcons().size());
  // The 64-byte field yields 63 letters, the last place being kept for the terminator.
  EXPECT_EQ(std::string(63, 'a'), ShownTrayIcons()[0].tip);
}

TEST_F(Tray, IconsOfAGoneWindowAreForgotten) {
  NOTIFYICONDATAA d = Record(frame, 1, NIF_MESSAGE, kTrayNotify);
  ASSERT_TRUE(Shell_NotifyIconA(NIM_ADD, &d));
  // No NIM_DELETE is sent: the icon goes with its window, and a later delete with the same record
  // finds nothing.
  ASSERT_TRUE(DestroyWindow(frame));
  EXPECT_EQ("", DescribeTrayIcons());
  EXPECT_FALSE(ClickTrayIcon(frame, 1, WM_LBUTTONUP));
  EXPECT_FALSE(Shell_NotifyIconA(NIM_DELETE, &d));
}

TEST_F(Tray, LaterCommandsAndFlagsAnnounceThemselves) {
  // NIF_INFO leaves a notice, but the add still succeeds with the tip; NIM_SETVERSION leaves one
  // and returns FALSE.
  NOTIFYICONDATAA d = Record(frame, 1, NIF_TIP | NIF_INFO, 0, nullptr, "Exemplar");
  EXPECT_TRUE(Shell_NotifyIconA(NIM_ADD, &d));
  EXPECT_FALSE(Shell_NotifyIconA(NIM_SETVERSION, &d));
  // Taking the notices here also empties the list, which TearDown expects to find empty.
  EXPECT_EQ((std::vector<std::string>{"Shell_NotifyIcon NIF_INFO", "Shell_NotifyIcon NIM_SETVERSION"}), TakeFixmes());
  EXPECT_EQ(Hex(frame) + " #1 msg=0x0 \"Exemplar\"", DescribeTrayIcons());
}

}  // namespace
}  // namespace tw::testing
