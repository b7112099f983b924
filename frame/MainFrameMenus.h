#pragma once
// The lists that fill the menus' placeholders at run time: their labels,
// caps and command ids.
//
// An entry's label is "&%c: %s": the mnemonic is the i-th character of
// "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ" (i from 0), '?' from the 37th
// entry on; window snapshots are numbered instead ("&%d: %s"). Each '&' of
// the entry's own text is doubled, so a title "A&B" reads "A&B" and keeps
// the mnemonic the label gives it.
#include <vector>

#include <afxwin.h>

enum : UINT {
  PROXY_FIRST_ID = 3584,
  PROXY_LAST_ID = 3839,
  SKIN_FIRST_ID = 17900,
  SKIN_LAST_ID = 17999,
  SNAPSHOT_FIRST_ID = 32934,
  USER_TOOLBAR_FIRST_ID = 32793,
  USER_TOOLBAR_LAST_ID = 32802,
};

// How many entries each list shows at most.
enum : int {
  PROXY_MENU_CAP = 255,
  CLOSED_PAGE_MENU_CAP = 16,
  SECURITY_GROUP_MENU_CAP = 158,
  SKIN_MENU_CAP = 99,
  SNAPSHOT_MENU_CAP = 10,
  // The back and forward drop-downs' static items shown without a travel log.
  TRAVEL_STATIC_ITEMS = 5,
  // The maximum width of the list menus, in pixels.
  LIST_MENU_MAX_WIDTH = 300,
};

TCHAR MenuEntryMnemonic(int nIndex);
CString MakeMenuEntryLabel(int nIndex, LPCTSTR lpszText);
CString MakeSnapshotEntryLabel(int nIndex, LPCTSTR lpszText);

// Appends the first nCap texts as "&%c: %s" items with ids nFirstID + i;
// returns how many were appended.
int AppendMenuEntries(HMENU hMenu, const std::vector<CString>& texts, UINT nFirstID, int nCap);

// The scripts' tree as the Script menu shows it: a script (its display
// name and index; its command is 19700 + index) or a folder of entries.
struct ScriptMenuEntry {
  CString strName;
  int nIndex = -1;
  BOOL bFolder = FALSE;
  std::vector<ScriptMenuEntry> children;
};
// A script file's name as the menu shows it: without its folder and
// without the part from its last '.'.
CString ScriptDisplayName(LPCTSTR lpszPath);
// Each entry as an item or a submenu; the mnemonics restart in every
// submenu.
void AppendScriptEntries(HMENU hMenu, const std::vector<ScriptMenuEntry>& entries);

// The position of the item with the command id at the menu's top level, or -1.
int FindMenuCommand(HMENU hMenu, UINT nID);

// The fillers of the placeholders, each given its list.
// The placeholder at nPlace goes; a non-empty list follows at the end,
// after one separator when bSeparator (proxies, closed pages: a separator
// the static items end with is not doubled, and goes with an empty list).
void FillListPlaceholder(HMENU hMenu, int nPlace, const std::vector<CString>& texts, UINT nFirstID, int nCap,
                         BOOL bSeparator);
// Nothing changes without a group; otherwise the groups are the popup.
void FillSecurityGroupMenu(HMENU hMenu, const std::vector<CString>& names);
// The popup becomes the list menu's first two items (Delete All Snapshots
// and a separator) and one "&%d: %s" item per snapshot.
void FillSnapshotMenu(HMENU hMenu, HMENU hListMenu, const std::vector<CString>& names);
// The popup becomes the static menu's first five items (or as many as
// nItems); empty without one (no tab).
void FillTravelMenu(HMENU hMenu, HMENU hStatic, int nItems = TRAVEL_STATIC_ITEMS);
