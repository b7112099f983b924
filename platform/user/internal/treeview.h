#pragma once
// What the tree view keeps that no message of its own reads: for the test
// driver and the control channel.
#include <string>

#include <commctrl.h>

namespace tw::detail {

struct TreeInsertMark {
  HTREEITEM item = nullptr;  // nullptr: no mark
  bool after = false;
};
// False when hwnd is no tree view of this thread.
bool tree_insert_mark(HWND hwnd, TreeInsertMark& out);
// The item under the mouse with TVS_TRACKSELECT (nullptr: none).
HTREEITEM tree_hot_item(HWND hwnd);
// What the control channel says of the tree ("" for no tree view).
std::string tree_description(HWND hwnd);

}  // namespace tw::detail
