#pragma once
// The tree view's operations that its window, input and painting files
// share. Each may send notifications; a caller that holds an Item* looks it
// up again by its handle afterwards (the parent may delete items or the
// window meanwhile).
#include "user/src/control_treeview_control.h"

namespace tw::user::tree {

Control* control_of(HWND hwnd);

// Selects item (nullptr: none) with TVN_SELCHANGING / TVN_SELCHANGED;
// false when refused. single_expand: the change may expand and collapse
// (TVS_SINGLEEXPAND).
bool select(HWND hwnd, Item* item, UINT action, bool single_expand);
void single_expand_to(HWND hwnd, HTREEITEM old_handle, HTREEITEM new_handle);
// TVE_ code; by_user: notifies every time, not only the first.
BOOL expand(HWND hwnd, Item* item, UINT code, bool by_user);
// Scrolls so that the item's row shows (its ancestors are expanded).
void ensure_visible(HWND hwnd, Control& c, Item* item);
// nullptr deletes all.
BOOL delete_item(HWND hwnd, Item* item);
void update_scroll(HWND hwnd, Control& c);
HTREEITEM hit_test(HWND hwnd, Control& c, POINT pt, UINT& flags);

HWND edit_label(HWND hwnd, Item* item);
// Ends the editing (cancel: the text is dropped); false when none runs.
bool end_edit(HWND hwnd, bool cancel);

// Mouse, keys and timers; true when msg is one of them (result set).
bool input_message(HWND hwnd, Control& c, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);

void fill_item(const Item* item, TVITEMA& out);
LRESULT notify_tree(HWND hwnd, UINT code, UINT action, const Item* old_item, const Item* new_item, POINT pt);
LRESULT notify_simple(HWND hwnd, UINT code);
LRESULT notify_any(HWND hwnd, UINT code, NMHDR* hdr);

}  // namespace tw::user::tree
