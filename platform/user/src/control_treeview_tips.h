#pragma once
// The tree view's own tooltip, its bold font and its callback texts read
// into a caller's buffer (contract in commctrl_treeview.h).
#include <string>

#include <commctrl.h>

namespace tw::user::tree {

struct Control;
struct Item;

// What the tree keeps for its tooltip and its bold font.
struct TipState {
  HWND own = nullptr;             // the tooltip the tree made itself (destroyed with it)
  HTREEITEM seen = nullptr;       // the item the mouse was last over
  HTREEITEM item = nullptr;       // the item the tool stands for now
  bool in_place = false;          // a cut label: the tip lies over the label
  bool tool_added = false;        // the tool is on the tooltip that tool_on names
  HWND tool_on = nullptr;         // the tooltip that holds the tool
  std::string text;               // what the tip shows, as last asked for
  HFONT bold = nullptr;           // the bold face of bold_of, made when first needed
  HFONT bold_of = nullptr;        // the font the bold one was made from
};

// At WM_CREATE: the tree's tooltip, unless TVS_NOTOOLTIPS.
void create_tips(HWND hwnd, Control& c);
// At WM_NCDESTROY: the tooltip the tree made and its bold font go.
void destroy_tips(HWND hwnd, Control& c);
// A mouse message to the tree: passed on to its tooltip, whose one tool
// follows the item under the mouse; with TVS_TRACKSELECT the tree asks to
// hear when the mouse leaves it, so that the hot item goes then.
void track_mouse(HWND hwnd, Control& c, UINT msg, WPARAM wp, LPARAM lp);
// WM_NOTIFY to the tree from its tooltip: TTN_GETDISPINFO gives the item's
// text, TTN_SHOW places a cut label's tip over the label. False for any
// other notification.
bool tips_notify(HWND hwnd, Control& c, NMHDR* hdr, LRESULT& result);

// The font an item's label is drawn and measured in: the tree's font, or
// its bold face for TVIS_BOLD.
HFONT label_font(HWND hwnd, Control& c, const Item* item);
int label_width(HWND hwnd, Control& c, const Item* item, const std::string& text);

// TVM_GETITEM's text of a callback item: the parent writes into the
// caller's buffer (or answers with a pointer of its own); what comes back is
// cut to the buffer, never half of a double-byte character, and terminated.
void callback_text_into(HWND hwnd, Control& c, Item* item, LPSTR out, int size);

}  // namespace tw::user::tree
