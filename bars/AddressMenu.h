#pragma once
// The popup menu of the address menu, built from its entry list.
//
// Entry i that runs something (kinds 1-4) becomes a string item with
// command id i + 1; separators become separators; a submenu begin opens a
// popup titled with its text that takes the entries up to its matching end
// (all following entries when there is none); a submenu end at the top
// level ends the menu there. The item of entry 0 alone is the menu's
// default (bold) item, whatever the entries' default marks say.
//
// Nesting deeper than kMaxAddressMenuDepth popups is flattened: the deeper
// begin and its matching end are passed over and their entries join the
// deepest popup, so a file of endless "[" lines still gives a menu.
#include <afxwin.h>

#include "bars/AddressMenuItem.h"

constexpr int kMaxAddressMenuDepth = 16;

// A new popup menu for the entries; the caller destroys it. NULL when no
// menu could be created.
HMENU BuildAddressMenu(const CAddressMenuList& items);

// The entry a command id chosen from that menu stands for; NULL for an id
// that names none.
const CAddressMenuItem* AddressMenuItemFromCommand(const CAddressMenuList& items, UINT nID);
