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
#include <string>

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

}  // namespace tw::testing
