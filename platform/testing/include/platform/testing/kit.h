#pragma once
// Readable state of the kit's bars, one comparable string each.
#include <bcgcb.h>

#include <string>

namespace tw::testing {

// The buttons in order, separated by " ": "32832:0" (id:image), "|" for a
// separator; suffixes "!" disabled, "*" checked, "v" drop-down.
std::string DescribeToolBar(const CBCGToolBar& bar);
// The panes in order, separated by " | ": id, then "*" when it stretches,
// "w<width>" of its text, "i<w>x<h>" with an image, "p<curr>/<total>" with
// a progress bar, '"text"' when it has a text and "tip=..." with a tip.
std::string DescribeStatusBar(const CBCGStatusBar& bar);
// The items of a menu bar by their texts, separated by "|": "&File>" for
// an item with a popup, "Help=57664" for a command item, "!" disabled.
std::string DescribeMenuBar(const CBCGMenuBar& bar);
// The control channel's lines for a kit window (kit/internal/describe_bars.h):
// a tab window's "kind tabs", "tab I ...", "location ...", "flat ...".
std::string DescribeKitWindow(HWND hwnd);

}  // namespace tw::testing
