// Menus and their items: what the program builds, changes and reads, shown
// through the driver's one-line state.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include <windows.h>

#include "platform/testing/base.h"
#include "platform/testing/menu.h"
#include "platform/testing/user.h"

namespace {

using tw::testing::MenuFormat;
using tw::testing::MenuState;

// Builds menus through the Win32 calls and compares them as one line of text, in which "|"
// separates items, brackets hold a popup's items and marks such as "(gray)" come before the text.
// Many tests start from SampleBar and fetch the inner popups with GetSubMenu; others build a small
// menu for each table row, so one row's change can't affect another. The tests cover lifetime and
// ownership of submenus, lookup by position or by command, insertion, reading into buffers, and
// radio groups. A popup belongs to the menu it is appended to, so destroying the outermost menu
// ends a test unless something was detached.
constexpr MenuFormat kIds{.ids = true};

// "&File[&Open...#1|-|&Recent[""#2]]|&Help[&About#3]"
HMENU SampleBar() {
  // Built from the innermost popup outwards, because AppendMenuA needs the finished handle of a
  // submenu. The caller destroys the returned bar, and that covers file, recent and help too.
  HMENU recent = CreatePopupMenu();
  AppendMenuA(recent, MF_STRING, 2, "");
  HMENU file = CreatePopupMenu();
  AppendMenuA(file, MF_STRING, 1, "&Open...");
  AppendMenuA(file, MF_SEPARATOR, 0, nullptr);
  AppendMenuA(file, MF_POPUP, reinterpret_cast<UINT_PTR>(recent), "&Recent");
  HMENU help = CreatePopupMenu();
  AppendMenuA(help, MF_STRING, 3, "&About");
  HMENU bar = CreateMenu();
  AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File");
  AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(help), "&Help");
  return bar;
}

TEST(Menu, HandlesAreDistinctAndNeverZero) {
  HMENU a = CreateMenu();
  HMENU b = CreatePopupMenu();
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  // Handles must fit in 32 bits even where a pointer is wider, as Win32 lets programs store them
  // in 32-bit values.
  EXPECT_LE(reinterpret_cast<std::uintptr_t>(a), 0xFFFFFFFFu);
  EXPECT_TRUE(IsMenu(a));
  EXPECT_TRUE(DestroyMenu(a));
  // The value in a is now a stale handle. The later calls must recognize it as such: destroying
  // fails with an error, and counting gives -1 instead of 0, which would mean an empty menu.
  EXPECT_FALSE(IsMenu(a));
  SetLastError(0);
  EXPECT_FALSE(DestroyMenu(a));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_MENU_HANDLE));
  EXPECT_EQ(GetMenuItemCount(a), -1);
  EXPECT_FALSE(IsMenu(nullptr));
  DestroyMenu(b);
}

TEST(Menu, StateStringShowsItemsMarksAndIds) {
  HMENU bar = SampleBar();
  // The same menu in three forms: without ids, with ids, and with one line for each item of the
  // bar. The item with empty text shows as \"\", so it can't be mistaken for a missing one.
  EXPECT_EQ(MenuState(bar), "&File[&Open...|-|&Recent[\"\"]]|&Help[&About]");
  EXPECT_EQ(MenuState(bar, kIds), "&File[&Open...#1|-|&Recent[\"\"#2]]|&Help[&About#3]");
  EXPECT_EQ(tw::testing::DumpMenu(bar, kIds), "&File[&Open...#1|-|&Recent[\"\"#2]]\n&Help[&About#3]\n");

  HMENU m = CreatePopupMenu();
  AppendMenuA(m, MF_STRING | MF_CHECKED, 10, "&Lock");
  AppendMenuA(m, MF_STRING | MF_GRAYED, 11, "Paste");
  AppendMenuA(m, MF_STRING | MF_DISABLED, 12, "Off");
  // The tab that separates the text from its shortcut is written as \\t in the state string.
  AppendMenuA(m, MF_STRING | MF_DEFAULT | MF_MENUBREAK, 13, "Open\tEnter");
  // The text contains the characters the state string uses for structure, so they come back
  // escaped with a backslash, as does the backslash itself.
  AppendMenuA(m, MF_STRING | MF_HELP | MF_MENUBARBREAK, 14, "a|b[c]\\");
  // For bitmap and owner-drawn items the last argument is a handle or the program's own value
  // instead of text. It must not be read as a string, and the state names just the kind of item.
  AppendMenuA(m, MF_BITMAP, 15, reinterpret_cast<LPCSTR>(static_cast<ULONG_PTR>(0x1234)));
  AppendMenuA(m, MF_OWNERDRAW, 16, reinterpret_cast<LPCSTR>(static_cast<ULONG_PTR>(77)));
  EXPECT_EQ(MenuState(m),
            "[x]&Lock|(gray)Paste|(off)Off|(default)(break)Open\\tEnter|(barbreak)(right)a\\|b\\[c\\]\\\\|"
            "(bitmap)|(ownerdraw)");
  EXPECT_EQ(MenuState(nullptr), "<not a menu>");
  DestroyMenu(m);
  DestroyMenu(bar);
}

TEST(Menu, DestroyingAMenuDestroysItsSubmenus) {
  HMENU bar = SampleBar();
  // The inner handles are fetched first, as there is no way to reach them through bar once it is
  // destroyed.
  HMENU file = GetSubMenu(bar, 0);
  HMENU recent = GetSubMenu(file, 2);
  ASSERT_TRUE(IsMenu(recent));
  EXPECT_TRUE(DestroyMenu(bar));
  EXPECT_FALSE(IsMenu(file));
  EXPECT_FALSE(IsMenu(recent));
}

TEST(Menu, RemoveKeepsTheSubmenuDeleteAndModifyDestroyIt) {
  HMENU bar = SampleBar();
  HMENU file = GetSubMenu(bar, 0);
  HMENU help = GetSubMenu(bar, 1);
  HMENU recent = GetSubMenu(file, 2);

  // RemoveMenu takes the item out but leaves its popup alive, and the test now owns recent.
  EXPECT_TRUE(RemoveMenu(file, 2, MF_BYPOSITION));
  EXPECT_TRUE(IsMenu(recent));
  EXPECT_EQ(MenuState(bar), "&File[&Open...|-]|&Help[&About]");

  // Turning a popup item into a command destroys the popup it had, so help is dead although
  // DestroyMenu was not called on it.
  EXPECT_TRUE(ModifyMenuA(bar, 1, MF_BYPOSITION | MF_STRING, 40, "&Quit"));
  EXPECT_FALSE(IsMenu(help));
  EXPECT_EQ(MenuState(bar, kIds), "&File[&Open...#1|-]|&Quit#40");

  // DeleteMenu differs from RemoveMenu in just this: the popup is destroyed along with the item.
  EXPECT_TRUE(DeleteMenu(bar, 0, MF_BYPOSITION));
  EXPECT_FALSE(IsMenu(file));
  EXPECT_EQ(MenuState(bar), "&Quit");
  // Needed because recent was detached above; destroying bar no longer reaches it.
  DestroyMenu(recent);
  DestroyMenu(bar);
}

TEST(Menu, ByCommandFindsTheFirstItemDepthFirst) {
  HMENU bar = SampleBar();
  HMENU file = GetSubMenu(bar, 0);
  // 2 sits in a popup of a popup; by position 2 of the bar is nothing.
  EXPECT_EQ(CheckMenuItem(bar, 2, MF_BYCOMMAND | MF_CHECKED), static_cast<DWORD>(MF_UNCHECKED));
  // The return value is the state before the call. The first call found the item unchecked; this
  // one finds the mark which that call set.
  EXPECT_EQ(CheckMenuItem(bar, 2, MF_BYCOMMAND | MF_CHECKED), static_cast<DWORD>(MF_CHECKED));
  // By position there is no search into popups. The bar has positions 0 and 1, so 2 fails with -1,
  // while the same number as a command was found two levels down.
  EXPECT_EQ(CheckMenuItem(bar, 2, MF_BYPOSITION | MF_CHECKED), static_cast<DWORD>(-1));
  EXPECT_EQ(CheckMenuItem(bar, 99, MF_BYCOMMAND | MF_CHECKED), static_cast<DWORD>(-1));
  // The three calls chain: each returns what the one before it set, first enabled, then grayed,
  // then disabled. The last leaves the item enabled, so the state below shows no mark on About.
  EXPECT_EQ(EnableMenuItem(bar, 3, MF_BYCOMMAND | MF_GRAYED), MF_ENABLED);
  EXPECT_EQ(EnableMenuItem(bar, 3, MF_BYCOMMAND | MF_DISABLED), MF_GRAYED);
  EXPECT_EQ(EnableMenuItem(bar, 3, MF_BYCOMMAND | MF_ENABLED), MF_DISABLED);
  EXPECT_EQ(EnableMenuItem(bar, 99, MF_BYCOMMAND | MF_GRAYED), -1);
  EXPECT_EQ(MenuState(bar), "&File[&Open...|-|&Recent[[x]\"\"]]|&Help[&About]");

  // The same id twice: the earlier one, an item before a later popup's.
  AppendMenuA(file, MF_STRING, 3, "Also 3");
  InsertMenuA(bar, 0, MF_BYPOSITION | MF_STRING, 3, "First 3");
  // Id 3 now occurs three times: at the front of the bar, at the end of File and in Help. Just the
  // first one met turns gray.
  EnableMenuItem(bar, 3, MF_BYCOMMAND | MF_GRAYED);
  EXPECT_EQ(MenuState(bar), "(gray)First 3|&File[&Open...|-|&Recent[[x]\"\"]|Also 3]|&Help[&About]");
  DestroyMenu(bar);
}

TEST(Menu, InsertPlacesTheItem) {
  struct Case {
    std::string_view name;
    // An index or a command id, depending on flags.
    UINT position;
    UINT flags;
    BOOL ok;
    std::string_view expected;
  };
  constexpr Case kCases[] = {
      {"first", 0, MF_BYPOSITION, TRUE, "new|a[b|c]|d"},
      {"middle", 1, MF_BYPOSITION, TRUE, "a[b|c]|new|d"},
      {"-1 appends", static_cast<UINT>(-1), MF_BYPOSITION, TRUE, "a[b|c]|d|new"},
      {"past the end appends", 7, MF_BYPOSITION, TRUE, "a[b|c]|d|new"},
      {"before a command in a popup", 12, MF_BYCOMMAND, TRUE, "a[b|new|c]|d"},
      {"before a missing command", 99, MF_BYCOMMAND, FALSE, "a[b|c]|d"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a fresh \"a[b|c]|d\", where b, c and d have the ids 11, 12 and 13.
    HMENU sub = CreatePopupMenu();
    AppendMenuA(sub, MF_STRING, 11, "b");
    AppendMenuA(sub, MF_STRING, 12, "c");
    HMENU m = CreateMenu();
    AppendMenuA(m, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), "a");
    AppendMenuA(m, MF_STRING, 13, "d");
    SetLastError(0);
    // By command, the new item goes into the menu that holds the id, not necessarily m: id 12 is c
    // inside sub, which gives \"a[b|new|c]|d\". A position past the end appends, but a missing
    // command fails and changes nothing.
    EXPECT_EQ(InsertMenuA(m, c.position, c.flags | MF_STRING, 20, "new"), c.ok);
    if (!c.ok) EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MENU_ITEM_NOT_FOUND));
    EXPECT_EQ(MenuState(m), c.expected);
    DestroyMenu(m);
  }
}

TEST(Menu, ReadingItems) {
  HMENU bar = SampleBar();
  HMENU file = GetSubMenu(bar, 0);
  EXPECT_EQ(GetMenuItemCount(bar), 2);
  EXPECT_EQ(GetMenuItemCount(file), 3);
  struct Case {
    std::string_view name;
    int position;
    UINT id;
    bool popup;
  };
  // A popup and a missing position both report the id -1, so GetSubMenu is what tells them apart.
  // The separator has the id 0 it was appended with.
  constexpr Case kCases[] = {
      {"command", 0, 1, false},
      {"separator", 1, 0, false},
      {"popup", 2, static_cast<UINT>(-1), true},
      {"past the end", 3, static_cast<UINT>(-1), false},
      {"negative", -1, static_cast<UINT>(-1), false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(GetMenuItemID(file, c.position), c.id);
    EXPECT_EQ(GetSubMenu(file, c.position) != nullptr, c.popup);
  }
  // Zero is a real answer, an enabled and unchecked text item; failure is -1, as for id 42 below.
  EXPECT_EQ(GetMenuState(file, 0, MF_BYPOSITION), 0u);
  EXPECT_EQ(GetMenuState(file, 1, MF_BYPOSITION), static_cast<UINT>(MF_SEPARATOR));
  // A popup: its flags in the low byte, the number of its items above.
  EXPECT_EQ(GetMenuState(file, 2, MF_BYPOSITION), static_cast<UINT>((1 << 8) | MF_POPUP));
  // File has three items, so the result is 0x300 | 0x10 = 0x310. The count covers its direct items
  // and leaves out the one inside Recent.
  EXPECT_EQ(GetMenuState(bar, 0, MF_BYPOSITION), static_cast<UINT>((3 << 8) | MF_POPUP));
  // Both changes go through bar although item 1 lies in File, and GetMenuState finds it the same
  // way. The flags combine to 8 | 1 = 9.
  CheckMenuItem(bar, 1, MF_BYCOMMAND | MF_CHECKED);
  EnableMenuItem(bar, 1, MF_BYCOMMAND | MF_GRAYED);
  EXPECT_EQ(GetMenuState(bar, 1, MF_BYCOMMAND), static_cast<UINT>(MF_CHECKED | MF_GRAYED));
  EXPECT_EQ(GetMenuState(bar, 42, MF_BYCOMMAND), static_cast<UINT>(-1));
  DestroyMenu(bar);
}

TEST(Menu, MenuStringIsCutWithoutSplittingACharacter) {
  // In code page 932 the byte 0x83 starts a two-byte character, so the text is 2 + 2 + 4 = 8 bytes
  // long. The code page has to be set first, since the cut depends on it.
  tw::testing::ScopedCodePage cp(932);
  HMENU m = CreatePopupMenu();
  AppendMenuA(m, MF_STRING, 1, "\x83\x74\x83\x40(&F)");  // ファ(&F)
  AppendMenuA(m, MF_SEPARATOR, 0, nullptr);
  struct Case {
    std::string_view name;
    UINT item;
    UINT flags;
    // The buffer size in bytes, including the closing NUL; result leaves the NUL out.
    int size;
    int result;
    std::string_view text;  // what the buffer holds
  };
  // Size 5 leaves 4 bytes for text, exactly two characters. Size 4 leaves 3, which would end on a
  // lone lead byte, so the copy stops after 2.
  constexpr Case kCases[] = {
      {"whole", 1, MF_BYCOMMAND, 16, 8, "\x83\x74\x83\x40(&F)"},
      {"cut after a character", 0, MF_BYPOSITION, 5, 4, "\x83\x74\x83\x40"},
      {"cut inside a character", 0, MF_BYPOSITION, 4, 2, "\x83\x74"},
      {"room for the NUL only", 0, MF_BYPOSITION, 1, 0, ""},
      {"separator has no text", 1, MF_BYPOSITION, 16, 0, ""},
      {"no such item", 5, MF_BYCOMMAND, 16, 0, "SSSS"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    char buf[16];
    // The filler tells an empty result from an untouched buffer: a separator writes \"\", while a
    // missing item leaves \"SSSS\". The NUL at index 4 ends the string in that second case.
    std::memset(buf, 'S', sizeof buf);
    buf[4] = '\0';
    EXPECT_EQ(GetMenuStringA(m, c.item, buf, c.size, c.flags), c.result);
    EXPECT_EQ(std::string(buf), c.text);
  }
  // Without a buffer the call returns the full length, so a caller can size one.
  EXPECT_EQ(GetMenuStringA(m, 1, nullptr, 0, MF_BYCOMMAND), 8);
  DestroyMenu(m);
}

TEST(Menu, ItemInfoReadsTheFieldsItIsAskedFor) {
  HMENU bar = SampleBar();
  HMENU file = GetSubMenu(bar, 0);
  HMENU recent = GetSubMenu(file, 2);
  CheckMenuItem(file, 1, MF_BYCOMMAND | MF_CHECKED);

  MENUITEMINFOA info;
  // Fields not named in fMask must keep this pattern, which the check of dwItemData relies on. The
  // members set below have to come after the fill.
  std::memset(&info, 0x5A, sizeof info);
  char text[32];
  std::memset(text, 'S', sizeof text);
  info.cbSize = sizeof info;
  info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_STRING | MIIM_SUBMENU;
  info.dwTypeData = text;
  // On the way in, cch is the capacity with the NUL; on the way out, it is the text length without
  // it, here 8 for \"&Open...\".
  info.cch = sizeof text;
  ASSERT_TRUE(GetMenuItemInfoA(file, 0, TRUE, &info));
  EXPECT_EQ(info.fType, static_cast<UINT>(MFT_STRING));
  EXPECT_EQ(info.fState, static_cast<UINT>(MFS_CHECKED));
  EXPECT_EQ(info.wID, 1u);
  EXPECT_EQ(info.hSubMenu, nullptr);
  EXPECT_STREQ(text, "&Open...");
  EXPECT_EQ(info.cch, 8u);
  EXPECT_EQ(info.dwItemData, static_cast<ULONG_PTR>(0x5A5A5A5A5A5A5A5Aull));  // not asked: untouched

  // The length alone; then a buffer too small.
  info.fMask = MIIM_STRING;
  info.dwTypeData = nullptr;
  ASSERT_TRUE(GetMenuItemInfoA(file, 0, TRUE, &info));
  EXPECT_EQ(info.cch, 8u);
  info.dwTypeData = text;
  // Has to be set again, because the call before wrote the length 8 into it. Room for 4 holds
  // \"&Op\" and the NUL, so 3 comes back; the call still succeeds when it cuts the text.
  info.cch = 4;
  ASSERT_TRUE(GetMenuItemInfoA(file, 0, TRUE, &info));
  EXPECT_STREQ(text, "&Op");
  EXPECT_EQ(info.cch, 3u);

  // The same structure serves two items: the popup must yield the handle GetSubMenu gave, and the
  // separator its type.
  info.fMask = MIIM_SUBMENU | MIIM_FTYPE;
  ASSERT_TRUE(GetMenuItemInfoA(file, 2, TRUE, &info));
  EXPECT_EQ(info.hSubMenu, recent);
  ASSERT_TRUE(GetMenuItemInfoA(file, 1, TRUE, &info));
  EXPECT_EQ(info.fType, static_cast<UINT>(MFT_SEPARATOR));

  SetLastError(0);
  EXPECT_FALSE(GetMenuItemInfoA(file, 9, TRUE, &info));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MENU_ITEM_NOT_FOUND));
  // The size identifies the layout of the structure, so an unknown one is refused before the item
  // matters. This comes last as it leaves info unusable.
  info.cbSize = 12;
  SetLastError(0);
  EXPECT_FALSE(GetMenuItemInfoA(file, 0, TRUE, &info));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  DestroyMenu(bar);
}

TEST(Menu, ItemInfoChangesAndInsertsItems) {
  HMENU m = CreatePopupMenu();
  AppendMenuA(m, MF_STRING, 1, "One");
  // A writable array, because dwTypeData is not a pointer to const even when the text is just
  // read.
  char renamed[] = "&Uno";
  MENUITEMINFOA info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_STRING | MIIM_ID | MIIM_STATE | MIIM_DATA;
  info.dwTypeData = renamed;
  info.wID = 11;
  info.fState = MFS_GRAYED | MFS_CHECKED;
  info.dwItemData = 99;
  // FALSE means that 1 is a command id. The item is found by its old id, and wID then gives it the
  // new one, so later calls must use 11.
  ASSERT_TRUE(SetMenuItemInfoA(m, 1, FALSE, &info));
  EXPECT_EQ(MenuState(m, kIds), "(gray)[x]&Uno#11");

  char two[] = "Two";
  MENUITEMINFOA add{};
  add.cbSize = sizeof add;
  add.fMask = MIIM_FTYPE | MIIM_STRING | MIIM_ID;
  // A radio item shows no mark until it is checked, so the state below is plain \"Two#2\".
  add.fType = MFT_RADIOCHECK;
  add.dwTypeData = two;
  add.wID = 2;
  ASSERT_TRUE(InsertMenuItemA(m, 0, TRUE, &add));
  MENUITEMINFOA sep{};
  sep.cbSize = sizeof sep;
  sep.fMask = MIIM_FTYPE;
  sep.fType = MFT_SEPARATOR;
  ASSERT_TRUE(InsertMenuItemA(m, 11, FALSE, &sep));  // before the item of id 11
  HMENU sub = CreatePopupMenu();
  MENUITEMINFOA pop{};
  pop.cbSize = sizeof pop;
  pop.fMask = MIIM_STRING | MIIM_SUBMENU;
  char popup_text[] = "Sub";
  pop.dwTypeData = popup_text;
  pop.hSubMenu = sub;
  // Position -1 appends. The menu takes over sub, which DestroyMenu(m) at the end cleans up.
  ASSERT_TRUE(InsertMenuItemA(m, static_cast<UINT>(-1), TRUE, &pop));
  EXPECT_EQ(MenuState(m, kIds), "Two#2|-|(gray)[x]&Uno#11|Sub[]");

  MENUITEMINFOA data{};
  data.cbSize = sizeof data;
  data.fMask = MIIM_DATA;
  // The value was set before three items were inserted around this one, so it must move with the
  // item and not stay with its position.
  ASSERT_TRUE(GetMenuItemInfoA(m, 11, FALSE, &data));
  EXPECT_EQ(data.dwItemData, 99u);

  // A submenu that is not a menu leaves the item as it was.
  MENUITEMINFOA bad{};
  bad.cbSize = sizeof bad;
  // Two fields are requested and just one is bad. The call must not apply half of them, so the id
  // stays 2 instead of becoming 77.
  bad.fMask = MIIM_SUBMENU | MIIM_ID;
  bad.hSubMenu = reinterpret_cast<HMENU>(static_cast<ULONG_PTR>(0x7FFFFFF0));
  bad.wID = 77;
  EXPECT_FALSE(SetMenuItemInfoA(m, 0, TRUE, &bad));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_MENU_HANDLE));
  EXPECT_EQ(GetMenuItemID(m, 0), 2u);
  DestroyMenu(m);
}

TEST(Menu, RadioItemChecksOneOfAGroup) {
  struct Case {
    // All three are ids or all three are positions, depending on flags.
    std::string_view name;
    UINT first, last, check, flags;
    BOOL ok;
    std::string_view expected;
  };
  // Item a lies outside the ranges and keeps its plain check throughout. In \"check outside the
  // range\" the call fails, yet b has lost its mark, because the items from 11 to 12 are cleared
  // all the same. With first after last the range is empty, so b keeps its mark.
  constexpr Case kCases[] = {
      {"by command", 11, 13, 12, MF_BYCOMMAND, TRUE, "[x]a|b|(*)c|d|-|e"},
      {"by position", 1, 3, 3, MF_BYPOSITION, TRUE, "[x]a|b|c|(*)d|-|e"},
      {"range across a separator", 1, 5, 5, MF_BYPOSITION, TRUE, "[x]a|b|c|d|-|(*)e"},
      {"check outside the range", 11, 12, 14, MF_BYCOMMAND, FALSE, "[x]a|b|c|d|-|e"},
      {"first after last", 13, 11, 12, MF_BYCOMMAND, FALSE, "[x]a|(*)b|c|d|-|e"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    HMENU m = CreatePopupMenu();
    AppendMenuA(m, MF_STRING | MF_CHECKED, 10, "a");
    AppendMenuA(m, MF_STRING, 11, "b");
    AppendMenuA(m, MF_STRING, 12, "c");
    AppendMenuA(m, MF_STRING, 13, "d");
    AppendMenuA(m, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(m, MF_STRING, 14, "e");
    // A group of one: it gives b the radio mark and leaves the check on a alone. Each case can
    // then show whether the old choice was cleared.
    CheckMenuRadioItem(m, 11, 11, 11, MF_BYCOMMAND);  // b starts as the group's choice
    EXPECT_EQ(CheckMenuRadioItem(m, c.first, c.last, c.check, c.flags), c.ok);
    EXPECT_EQ(MenuState(m), c.expected);
    DestroyMenu(m);
  }
}

}  // namespace
