#pragma once
// Test driver of menus and accelerator tables: what a user sees of a menu as
// one comparable string, and an accelerator table as lines.
//
// Menu notation (MenuState), items separated by "|":
//   &Open...          a command item (its text as stored, '&' included)
//   ""                a command item with an empty text (a placeholder)
//   -                 a separator
//   &File[...]        a popup and its items
//   (bitmap)          a bitmap item; (ownerdraw) an owner-drawn one
// Marks in front of an item, in this order:
//   (gray)            grayed (MF_GRAYED); (off) disabled, not grayed
//   [x]               checked; (*) checked as a radio item
//   (default)         the default item
//   (break) (barbreak) (right)   MF_MENUBREAK, MF_MENUBARBREAK, MF_HELP
// With ids, a command item ends in "#id": &Open...#32884.
// In texts, "\", "|", "[" and "]" are written "\\", "\|", "\[", "\]" and a
// tab "\t".
//
//   EXPECT_EQ(MenuState(menu), "&File[&Open...|-|[x]&Lock|(gray)&Paste]|&Edit[]");
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include <windows.h>

namespace tw::testing {

struct MenuFormat {
  bool ids = false;   // "#id" after each command item
  bool utf8 = false;  // texts converted from the ANSI code page to UTF-8
};

// "<not a menu>" for a handle that is not a menu.
std::string MenuState(HMENU menu, MenuFormat format = {});
// One line per top-level item, each as MenuState writes an item, "\n" after
// each line: a menu bar reads one popup per line.
std::string DumpMenu(HMENU menu, MenuFormat format = {});

// "Ctrl+Shift+F5", "Alt+Left", "Ctrl+Num +", "Alt+[", "'a'", "'^A'" (ASCII
// entries), with " (noinvert)" for FNOINVERT.
std::string AcceleratorKeyName(BYTE fVirt, WORD key);
// One line per entry in table order: "<key name> <command id>\n"; "<not an
// accelerator table>" for a handle that is not one.
std::string DescribeAccelerators(HACCEL table);


// Popup menus (TrackPopupMenuEx). A test says how to answer each popup it
// expects, in order; a popup shown when no answer is queued fails the test
// (with its items) and is dismissed, and so do answers never used.
//
//   PopupMenus popups;
//   popups.ChoosePath("Auto Refresh|1: 15 secs");   // texts without '&'
//   ... code that calls TrackPopupMenu ...
//   EXPECT_EQ(popups.shown()[0].items, "&Close|-|...");
//
// Input answers let the menu loop run on input the action queues (QueueKey,
// QueueClick...: queued, not pumped), as a user's keys and clicks.
struct ShownPopup {
  HWND owner = nullptr;
  HMENU menu = nullptr;
  std::string items;  // MenuState of the popup as it opened (after WM_INITMENUPOPUP)
  POINT at{};
  UINT flags = 0;
  bool expected = false;
};

class PopupMenus {
 public:
  PopupMenus();
  ~PopupMenus();
  PopupMenus(const PopupMenus&) = delete;
  PopupMenus& operator=(const PopupMenus&) = delete;

  PopupMenus& Choose(UINT id);                 // the command, in the popup or a submenu
  PopupMenus& ChoosePath(std::string path);    // item texts from the popup down, "|" between
  PopupMenus& Dismiss();
  PopupMenus& Input(std::function<void(HMENU popup)> queue_input);
  const std::vector<ShownPopup>& shown() const { return m_shown; }

 private:
  struct Responder {
    int kind = 0;
    UINT id = 0;
    std::string path;
    std::function<void(HMENU)> input;
  };
  void* m_previous = nullptr;
  std::deque<Responder> m_responders;
  std::vector<ShownPopup> m_shown;
  friend struct PopupAccess;
};

// Input for the menu loop, queued without pumping.
void QueueKey(int vk);
void QueueChar(char ch);  // the key that types ch on the US layout
void QueueMouseMove(POINT screen);
void QueueClick(POINT screen, int button = VK_LBUTTON);
// The screen rectangle of an item of an open popup: level 0 is the popup,
// 1 its open submenu...; empty when there is none.
RECT PopupItemRect(int level, int position);
// The menu windows ("#32768") open now, outermost first.
std::vector<HWND> OpenPopupWindows();

}  // namespace tw::testing
