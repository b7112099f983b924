// Popup menus: choosing by keyboard and mouse, grayed items, what the owner
// is told and in what order, TPM_RETURNCMD against WM_COMMAND, submenus
// filled when they open, the menu window in the window tree.
#include <string>

#include "platform/testing/menu.h"
#include "user_fixture.h"

namespace tw::testing {
namespace {

// Drives TrackPopupMenu, which runs its own message loop and returns only when the menu has ended.
// A test therefore hands its input to a PopupMenus object first, which plays it while the menu is
// open, and then calls Track and checks the result. The menu's positions are 0 Open, 1 Grayed, 2
// separator, 3 More and 4 Save. More's submenu starts empty and is filled by OwnerProc on
// WM_INITMENUPOPUP, so the owner must get its messages before the submenu can offer anything.
constexpr UINT kOpen = 101, kGrayed = 102, kSave = 103, kFilled = 201;
// Global because OwnerProc, a plain callback, has to recognise the submenu.
HMENU g_sub = nullptr;

// Fills its submenu when it opens, as programs do with placeholders.
LRESULT CALLBACK OwnerProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  // The count check keeps a later opening of the same menu from adding the item twice, as when two
  // keyboard cases enter the submenu.
  if (msg == WM_INITMENUPOPUP && reinterpret_cast<HMENU>(wp) == g_sub && GetMenuItemCount(g_sub) == 0)
    AppendMenuA(g_sub, MF_STRING, kFilled, "&Filled");
  return DefWindowProcA(hwnd, msg, wp, lp);
}

class Popup : public UserTest {
 protected:
  void SetUp() override {
    UserTest::SetUp();
    ASSERT_NE(0, Register("Owner", OwnerProc));
    owner = Top("owner", {0, 0, 400, 300}, WS_OVERLAPPEDWINDOW | WS_VISIBLE, "Owner");
    menu = CreatePopupMenu();
    g_sub = CreatePopupMenu();
    AppendMenuA(menu, MF_STRING, kOpen, "&Open\tCtrl+O");
    AppendMenuA(menu, MF_STRING | MF_GRAYED, kGrayed, "&Grayed");
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(g_sub), "&More");
    AppendMenuA(menu, MF_STRING, kSave, "&Save");
  }
  // Destroys the submenu too, since MF_POPUP attached it to this menu.
  void TearDown() override { DestroyMenu(menu); }
  // With TPM_RETURNCMD the result is the chosen id, or 0 when nothing was chosen; without it the
  // result is only success or failure.
  UINT Track(UINT flags = TPM_RETURNCMD) {
    return static_cast<UINT>(TrackPopupMenu(menu, flags, 50, 60, 0, owner, nullptr));
  }
  HWND owner = nullptr;
  HMENU menu = nullptr;
};

TEST_F(Popup, KeyboardChoosing) {
  struct Case {
    const char* name;
    std::vector<int> keys;
    UINT expected;
  };
  // Four downs pass Open, Grayed, More and Save, as the separator takes no stop. Two ups from
  // nothing reach Save, then More. Return on the grayed item leaves the menu open, so those cases
  // need Escape to let Track come back.
  const Case kCases[] = {
      {"first item", {VK_DOWN, VK_RETURN}, kOpen},
      {"the separator is skipped", {VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}, kSave},
      {"up from nothing starts at the end", {VK_UP, VK_RETURN}, kSave},
      {"a grayed item can be highlighted, not chosen", {VK_DOWN, VK_DOWN, VK_RETURN, VK_ESCAPE}, 0},
      {"into a submenu filled as it opens", {VK_UP, VK_UP, VK_RIGHT, VK_RETURN}, kFilled},
      {"left closes the submenu", {VK_UP, VK_UP, VK_RIGHT, VK_LEFT, VK_DOWN, VK_RETURN}, kSave},
      {"mnemonic", {'S'}, kSave},
      {"mnemonic of a grayed item chooses nothing", {'G', VK_ESCAPE}, 0},
      {"escape", {VK_ESCAPE}, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    PopupMenus popups;
    popups.Input([&](HMENU) {
      for (int k : c.keys) QueueKey(k);
    });
    EXPECT_EQ(c.expected, Track());
    EXPECT_TRUE(OpenPopupWindows().empty());
  }
}

TEST_F(Popup, MouseChoosing) {
  struct Case {
    const char* name;
    int position;
    int button;
    UINT flags;
    UINT expected;
  };
  static constexpr Case kCases[] = {
      {"left click", 4, VK_LBUTTON, TPM_RETURNCMD, kSave},
      {"right click without TPM_RIGHTBUTTON", 0, VK_RBUTTON, TPM_RETURNCMD, 0},
      {"right click with TPM_RIGHTBUTTON", 0, VK_RBUTTON, TPM_RETURNCMD | TPM_RIGHTBUTTON, kOpen},
      {"grayed item", 1, VK_LBUTTON, TPM_RETURNCMD, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    PopupMenus popups;
    popups.Input([&](HMENU) {
      // Asked for inside the callback because the item has a place on the screen only while the
      // menu is open.
      const RECT r = PopupItemRect(0, c.position);
      QueueClick(POINT{r.left + 5, r.top + 5}, c.button);
      QueueClick(POINT{390, 290});  // outside: ends the menu when the click did not
    });
    EXPECT_EQ(c.expected, Track(c.flags));
  }
}

TEST_F(Popup, ChoosingPostsACommandUnlessTheResultIsAsked) {
  {
    PopupMenus popups;
    popups.Choose(kOpen);
    EXPECT_EQ(TRUE, static_cast<BOOL>(Track(0)));
    EXPECT_EQ("posted owner WM_COMMAND\n", [&] {
      MessageLog log;
      log.Watch(owner, "owner");
      return PendingMessages();
    }());
    // Removes the posted WM_COMMAND, so the empty queue expected below speaks for the second call
    // alone.
    PumpMessages();
  }
  PopupMenus popups;
  popups.Choose(kOpen);
  EXPECT_EQ(kOpen, Track(TPM_RETURNCMD));
  EXPECT_EQ("", PendingMessages());
}

TEST_F(Popup, TheOwnerHearsTheMenuOpenAndCloseInOrder) {
  MessageLog log;
  log.Watch(owner, "owner");
  PopupMenus popups;
  popups.ChoosePath("More|Filled");
  EXPECT_EQ(kFilled, Track());
  // WM_MENUSELECT names an item that opens a submenu by position, here 3, and a plain item by its
  // id. Flags of 0xFFFF with a null menu say that the menu closed. The submenu is then reported
  // gone before the menu that holds it.
  const std::vector<ExpectedMessage> seq = {
      {"owner", WM_ENTERMENULOOP, TRUE},
      {"owner", WM_INITMENU, reinterpret_cast<WPARAM>(menu)},
      {"owner", WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), 0},
      {"owner", WM_MENUSELECT, MAKEWPARAM(3, MF_POPUP | MF_HILITE), reinterpret_cast<LPARAM>(menu)},
      {"owner", WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(g_sub), 3},
      {"owner", WM_MENUSELECT, MAKEWPARAM(kFilled, MF_HILITE), reinterpret_cast<LPARAM>(g_sub)},
      {"owner", WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0},
      {"owner", WM_UNINITMENUPOPUP, reinterpret_cast<WPARAM>(g_sub)},
      {"owner", WM_UNINITMENUPOPUP, reinterpret_cast<WPARAM>(menu)},
      {"owner", WM_EXITMENULOOP, TRUE},
  };
  // Other messages reach the owner in between; only the menu messages are compared.
  std::vector<LoggedMessage> kept;
  for (const LoggedMessage& m : log.messages())
    if (m.message == WM_ENTERMENULOOP || m.message == WM_INITMENU || m.message == WM_INITMENUPOPUP ||
        m.message == WM_MENUSELECT || m.message == WM_UNINITMENUPOPUP || m.message == WM_EXITMENULOOP)
      kept.push_back(m);
  EXPECT_EQ(seq.size(), kept.size());
  // Runs to the shorter length, so a missing or extra message still shows where the sequences
  // part.
  for (std::size_t i = 0; i < std::min(seq.size(), kept.size()); ++i) {
    SCOPED_TRACE(MessageName(seq[i].message));
    EXPECT_EQ(seq[i].message, kept[i].message);
    // A parameter left out of the expected entry is not compared, such as lParam of
    // WM_UNINITMENUPOPUP.
    if (seq[i].wParam) EXPECT_EQ(*seq[i].wParam, kept[i].wParam);
    if (seq[i].lParam) EXPECT_EQ(*seq[i].lParam, kept[i].lParam);
  }
}

TEST_F(Popup, NoNotifySendsNothing) {
  MessageLog log;
  log.Watch(owner, "owner");
  PopupMenus popups;
  popups.Choose(kSave);
  EXPECT_EQ(kSave, Track(TPM_RETURNCMD | TPM_NONOTIFY));
  // The range runs by message number and so covers more than menu messages, mouse input among
  // them. WM_COMMAND lies below it.
  for (const LoggedMessage& m : log.messages())
    EXPECT_TRUE(m.message < WM_INITMENU || m.message > WM_EXITMENULOOP) << MessageName(m.message);
}

TEST_F(Popup, TheMenuWindowIsATopLevelWindowWhileOpen) {
  PopupMenus popups;
  bool seen = false;
  popups.Input([&](HMENU) {
    // The system's class name for menu windows.
    HWND w = FindWindowA("#32768", nullptr);
    seen = w && IsWindowVisible(w) && GetAncestor(w, GA_PARENT) == GetDesktopWindow() && GetWindow(w, GW_OWNER) == owner;
    // Nothing else ends this menu, and Track would not return without it. Ending it this way
    // chooses nothing, hence the 0.
    EXPECT_TRUE(EndMenu());
  });
  EXPECT_EQ(0u, Track());
  EXPECT_TRUE(seen);
  EXPECT_EQ(nullptr, FindWindowA("#32768", nullptr));
  EXPECT_EQ("&Open\\tCtrl+O|(gray)&Grayed|-|&More[]|&Save", popups.shown()[0].items);
}

TEST_F(Popup, TimersAndPostsAreServedInsideTheMenuLoop) {
  PopupMenus popups;
  int fired = 0;
  // A timer callback cannot capture, so the local counter is reached through a static pointer, set
  // anew on each run.
  static int* s_fired = nullptr;
  s_fired = &fired;
  popups.Input([&](HMENU) {
    // Only this callback ends the menu, so Track returns just because the menu's loop dispatches
    // timer messages.
    SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR, DWORD) {
      ++*s_fired;
      EndMenu();
    });
  });
  EXPECT_EQ(0u, Track());
  EXPECT_EQ(1, fired);
}

}  // namespace
}  // namespace tw::testing
