#pragma once
// Test driver of the common controls: their state as one comparable line,
// read through the controls' own messages.
#include <string>

#include <windows.h>

namespace tw::testing {

// A status bar as "[Ready:98|@:40|!Progress 40:60]": each part's text and
// the width of its rectangle, marks before the text: "@" an icon, "!" SBT_POPOUT,
// "-" SBT_NOBORDERS, "#" SBT_OWNERDRAW (then the data in hex instead of a
// text). Simple mode shows the simple pane only: "[=Loading:400]".
std::string StatusBarState(HWND bar);

// A progress bar as "40 in 0..100 step 10". The step is read by setting it
// back (PBM_SETSTEP returns the previous one).
std::string ProgressState(HWND bar);

// A tree view as "*Favorites(A B+ !C|) Links+": the items in order, the
// children of an expanded item in parentheses after it; "*" marks the
// selected item, "!" the drop-highlighted one, "+" after an item that has
// children but is collapsed, "|" the insert mark before or after an item.
std::string TreeState(HWND tree);
// An item's text (cut at 1023 bytes).
std::string TreeItemText(HWND tree, HTREEITEM item);
// The item reached by the texts from the top level down ("Favorites/A"),
// nullptr when there is none.
HTREEITEM TreeItem(HWND tree, const std::string& path);
// The item under the mouse that TVS_TRACKSELECT makes hot; nullptr: none.
HTREEITEM TreeHotItem(HWND tree);
// The control channel's description of a tree view: "count N", one "item"
// line each, "tooltip 0x... shown 0|1 text \"...\"" and the rest.
std::string TreeDescription(HWND tree);

}  // namespace tw::testing
