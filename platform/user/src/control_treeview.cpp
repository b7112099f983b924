// The tree view's window: items, expansion, selection and the notifications
// (contract in commctrl_treeview.h). Mouse, keys and label editing are in
// control_treeview_input.cpp, the painting in control_treeview_paint.cpp.
#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_map>

#include "base/internal/fixme.h"
#include "user/src/control_paint.h"
#include "user/src/control_treeview_control.h"
#include "user/src/control_treeview_ops.h"
#include "user/internal/wnd.h"

namespace tw::user::tree {

// Runs tree view windows: it stores items, expands and selects them, measures rows and tells the
// parent window what happens. Messages enter through treeview_proc, which finds the window's
// Control in a per-thread map and passes it to message, and from there to one function per task.
// Those functions change c.model, keep c.rows equal to the number of rows that expansion shows,
// then call update_scroll and repaint. Notifications are sent synchronously, so the parent may
// delete items or destroy the window in the middle of an operation. Code that goes on afterwards
// therefore keeps item handles and looks up the Control and items again. The Control exists from
// WM_NCCREATE to WM_NCDESTROY.
std::unordered_map<HWND, std::unique_ptr<Control>>& controls() {
  // Each thread has its own map, so lookups take no lock and a window is found only from the
  // thread that received its WM_NCCREATE. The unique_ptr keeps a Control at a fixed address when
  // the map rehashes.
  thread_local std::unordered_map<HWND, std::unique_ptr<Control>> map;
  return map;
}

// Returns null once WM_NCDESTROY has erased the entry, which is how callers learn that a
// notification handler destroyed the window.
Control* control_of(HWND hwnd) {
  auto it = controls().find(hwnd);
  return it == controls().end() ? nullptr : it->second.get();
}

DWORD style_of(HWND hwnd) { return static_cast<DWORD>(GetWindowLongPtrA(hwnd, GWL_STYLE)); }

// A positive item_height wins; otherwise the icon height counts, but at least 16: icons 32 high
// give 32, icons 12 high give 16. The result is never below 1, so callers may divide by it.
int row_height(const Control& c) {
  if (c.item_height > 0) return c.item_height;
  int cx = 0, cy = 0;
  if (c.normal && ImageList_GetIconSize(c.normal, &cx, &cy)) return std::max(16, cy);
  return 16;
}

// Without a device context the width is estimated at 8 pixels a byte, so "abcd" gives 32. The old
// font goes back into the context before it is released.
int text_width(HWND hwnd, const Control& c, const std::string& text) {
  HDC dc = GetDC(hwnd);
  if (!dc) return static_cast<int>(text.size()) * 8;
  HGDIOBJ old = SelectObject(dc, c.font ? c.font : GetStockObject(DEFAULT_GUI_FONT));
  SIZE sz{};
  GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &sz);
  SelectObject(dc, old);
  ReleaseDC(hwnd, dc);
  return sz.cx;
}

namespace {

// A missing list counts as width 0, so the columns in geometry_of close up where there are no
// images.
int image_width(HIMAGELIST list) {
  int cx = 0, cy = 0;
  return list && ImageList_GetIconSize(list, &cx, &cy) ? cx : 0;
}

}  // namespace

// Works out an item's row and columns in client coordinates; false if the item is null or under a
// closed ancestor. Scrolled-out items still succeed, with a row outside the client area. With
// height 16 and first_row 2, the item at position 5 gets index 3 and the row 48 to 64; the item at
// position 1 gets -16 to 0.
bool geometry_of(HWND hwnd, const Control& c, const Item* item, Geometry& g) {
  if (!item) return false;
  for (const Item* p = item->parent; p; p = p->parent)
    if (!(p->state & TVIS_EXPANDED)) return false;
  const std::vector<Item*> rows = c.model.rows();
  const auto at = std::find(rows.begin(), rows.end(), item);
  if (at == rows.end()) return false;
  const int index = static_cast<int>(at - rows.begin()) - c.model.first_row;
  const int h = row_height(c);
  RECT client{};
  GetClientRect(hwnd, &client);
  g.row = RECT{0, index * h, client.right, (index + 1) * h};
  const DWORD style = style_of(hwnd);
  // Root items are indented one extra level only if TVS_LINESATROOT comes with buttons or lines to
  // draw there. With indent 20, an item of depth 1 then starts at 40 instead of 20.
  const bool at_root = (style & TVS_LINESATROOT) && (style & (TVS_HASBUTTONS | TVS_HASLINES));
  g.level = (Model::depth(item) + (at_root ? 1 : 0)) * c.indent;
  g.state_left = g.level;
  g.icon_left = g.state_left + ((item->state & TVIS_STATEIMAGEMASK) ? image_width(c.state) : 0);
  g.label_left = g.icon_left + image_width(c.normal);
  // For a callback item this sends TVN_GETDISPINFOA to the parent, and the answer may be stored in
  // the item; hence the casts in a function that otherwise only reads.
  std::string text = text_of(hwnd, const_cast<Control&>(c), const_cast<Item*>(item));
  g.label_right = g.label_left + label_width(hwnd, const_cast<Control&>(c), item, text) + 4;
  return true;
}

namespace {

HWND parent_of(HWND hwnd) { return GetParent(hwnd); }

// Sends WM_NOTIFY and waits for the answer. hdr must be the first member of the larger structure,
// because the parent casts the pointer back. Without a parent the answer is 0, which select and
// expand read as consent.
LRESULT notify(HWND hwnd, UINT code, NMHDR* hdr) {
  hdr->hwndFrom = hwnd;
  hdr->idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(hwnd));
  hdr->code = code;
  HWND parent = parent_of(hwnd);
  if (!parent) return 0;
  return SendMessageA(parent, WM_NOTIFY, hdr->idFrom, reinterpret_cast<LPARAM>(hdr));
}

}  // namespace

// Gives the stored text, or asks the parent when the item was set to LPSTR_TEXTCALLBACKA. The
// result is empty if the window or item is gone after the question, or if the parent set pszText
// to null.
std::string text_of(HWND hwnd, Control& c, Item* item) {
  if (!item->text_callback) return item->text;
  char buffer[1024] = {};
  NMTVDISPINFOA info{};
  info.item.mask = TVIF_TEXT;
  info.item.hItem = item->handle;
  info.item.state = item->state;
  info.item.lParam = item->param;
  info.item.pszText = buffer;
  info.item.cchTextMax = sizeof buffer;
  // Taken before sending: if the handler deletes the item, its pointer can't be read any more, but
  // the handle can still be looked up.
  const HTREEITEM handle = item->handle;
  notify(hwnd, TVN_GETDISPINFOA, &info.hdr);
  Control* now = control_of(hwnd);
  if (!now || !now->model.find(handle) || !info.item.pszText) return {};
  // The parent may fill the buffer or point pszText at its own string; either way at most 1023
  // bytes are read.
  std::string text(info.item.pszText, strnlen(info.item.pszText, sizeof buffer - 1));
  // With TVIF_DI_SETITEM the parent asks the tree to keep the text, so the item becomes an
  // ordinary one and later calls no longer ask.
  if (info.item.mask & TVIF_DI_SETITEM) {
    item->text = text;
    item->text_callback = false;
    now->model.order_changed(item->parent);
  }
  (void)c;
  return text;
}

// Resolves I_IMAGECALLBACK by asking the parent on each call; unlike text_of, it doesn't store the
// answer. If the parent fills in nothing, the zeroed structure yields image 0. The item isn't
// touched after the notification.
int image_of(HWND hwnd, Control& c, Item* item, bool selected) {
  const int image = selected ? item->selected_image : item->image;
  if (image != I_IMAGECALLBACK) return image;
  NMTVDISPINFOA info{};
  info.item.mask = selected ? TVIF_SELECTEDIMAGE : TVIF_IMAGE;
  info.item.hItem = item->handle;
  info.item.state = item->state;
  info.item.lParam = item->param;
  notify(hwnd, TVN_GETDISPINFOA, &info.hdr);
  (void)c;
  return selected ? info.item.iSelectedImage : info.item.iImage;
}

// A null item leaves the structure zeroed, with mask 0, which is how a notification says there is
// no old or new item. pszText points into the item's own string, so it holds only while the item
// lives and its text stays unchanged.
void fill_item(const Item* item, TVITEMA& out) {
  out = TVITEMA{};
  if (!item) return;
  out.mask = TVIF_HANDLE | TVIF_STATE | TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_TEXT | TVIF_CHILDREN;
  out.hItem = item->handle;
  out.state = item->state;
  out.stateMask = 0xFFFF;
  out.pszText = const_cast<LPSTR>(item->text.c_str());
  out.cchTextMax = static_cast<int>(item->text.size()) + 1;
  out.iImage = item->image;
  out.iSelectedImage = item->selected_image;
  out.cChildren = Model::has_children(item) ? 1 : 0;
  out.lParam = item->param;
}

// Returns the parent's answer. For TVN_SELCHANGINGA and TVN_ITEMEXPANDINGA a nonzero answer
// refuses the change.
LRESULT notify_tree(HWND hwnd, UINT code, UINT action, const Item* old_item, const Item* new_item, POINT pt) {
  NMTREEVIEWA nm{};
  nm.action = action;
  fill_item(old_item, nm.itemOld);
  fill_item(new_item, nm.itemNew);
  nm.ptDrag = pt;
  return notify(hwnd, code, &nm.hdr);
}

LRESULT notify_simple(HWND hwnd, UINT code) {
  NMHDR hdr{};
  return notify(hwnd, code, &hdr);
}

// notify has internal linkage; this gives other files a way to send structures that the two
// helpers above don't build.
LRESULT notify_any(HWND hwnd, UINT code, NMHDR* hdr) { return notify(hwnd, code, hdr); }

namespace {

// The rows below an expanded item: what expanding or collapsing it changes.
int rows_below(const Item* item) {
  // The item's own TVIS_EXPANDED isn't read, so the count is the same before and after the flag
  // changes. A closed child plus an open child with two closed children gives 1 + (1 + 2) = 4.
  int n = 0;
  for (const Item* c : item->children) n += 1 + ((c->state & TVIS_EXPANDED) ? rows_below(c) : 0);
  return n;
}

// Looks only at the ancestors, not at the scroll position: an item scrolled out of the window
// still counts as a row.
bool in_rows(const Item* item) {
  for (const Item* p = item->parent; p; p = p->parent)
    if (!(p->state & TVIS_EXPANDED)) return false;
  return true;
}

}  // namespace

// Call it after c.rows, the row height or the client size changes. It pulls first_row back into
// range and sets or clears WS_VSCROLL. In a client area 100 high with rows of 16, six rows fit, so
// with 20 rows first_row may be at most 14.
void update_scroll(HWND hwnd, Control& c) {
  RECT client{};
  GetClientRect(hwnd, &client);
  const int h = row_height(c);
  const int fit = std::max(1, (client.bottom - client.top) / h);
  c.model.first_row = std::clamp(c.model.first_row, 0, std::max(0, c.rows - fit));
  const DWORD style = style_of(hwnd);
  const bool want = !(style & TVS_NOSCROLL) && c.rows * h > client.bottom - client.top;
  // Written only when the bit differs. Setting the style brings WM_STYLECHANGED, whose handler
  // calls this function again; that second call finds the bit right and stops.
  if (want != ((style & WS_VSCROLL) != 0))
    SetWindowLongPtrA(hwnd, GWL_STYLE, static_cast<LONG_PTR>(want ? style | WS_VSCROLL : style & ~WS_VSCROLL));
}

// Moves the selection; a null item clears it. False means that the parent refused, or that the
// window or the wanted item vanished on the way. Selecting what is already selected succeeds
// without a notification.
bool select(HWND hwnd, Item* item, UINT action, bool single_expand) {
  Control* c = control_of(hwnd);
  if (!c || c->model.selected == item) return true;
  const HTREEITEM wanted = item ? item->handle : nullptr;
  // Closed ancestors are opened first so that the item gets a row. They stay open even if the
  // parent then refuses the selection.
  if (item)
    for (Item* p = item->parent; p; p = p->parent)
      if (!(p->state & TVIS_EXPANDED)) expand(hwnd, p, TVE_EXPAND, true);
  c = control_of(hwnd);
  if (!c) return false;
  item = wanted ? c->model.find(wanted) : nullptr;
  if (wanted && !item) return false;
  Item* old = c->model.selected;
  const HTREEITEM old_handle = old ? old->handle : nullptr;
  if (notify_tree(hwnd, TVN_SELCHANGINGA, action, old, item, POINT{})) return false;
  c = control_of(hwnd);
  if (!c) return false;
  item = wanted ? c->model.find(wanted) : nullptr;
  // The handler may have deleted the old selection; it is then null, and TVN_SELCHANGEDA goes out
  // without an old item.
  old = old_handle ? c->model.find(old_handle) : nullptr;
  if (wanted && !item) return false;
  if (old) old->state &= ~TVIS_SELECTED;
  if (item) item->state |= TVIS_SELECTED;
  // The flags and the selected pointer change before TVN_SELCHANGEDA is sent, so a handler that
  // asks for TVGN_CARET gets the new item.
  c->model.selected = item;
  notify_tree(hwnd, TVN_SELCHANGEDA, action, old, item, POINT{});
  c = control_of(hwnd);
  if (c && item) ensure_visible(hwnd, *c, item);
  // Only callers that pass single_expand get this. The moves made by expand and delete_item pass
  // false, so closing or deleting a branch doesn't open another one.
  if (c && single_expand && (style_of(hwnd) & TVS_SINGLEEXPAND) && item && c->model.find(wanted))
    single_expand_to(hwnd, old_handle, wanted);
  if (c) ctl::repaint(hwnd);
  return true;
}

// Carries out TVS_SINGLEEXPAND after a selection change, but not during a label edit. The parent's
// answer can separately keep the old branch open (TVNRET_SKIPOLD) and the new one closed
// (TVNRET_SKIPNEW); a held Ctrl key also keeps the old one open.
void single_expand_to(HWND hwnd, HTREEITEM old_handle, HTREEITEM new_handle) {
  Control* c = control_of(hwnd);
  if (!c || c->edit) return;
  NMTREEVIEWA nm{};
  fill_item(c->model.find(old_handle), nm.itemOld);
  fill_item(c->model.find(new_handle), nm.itemNew);
  const LRESULT answer = notify(hwnd, TVN_SINGLEEXPAND, &nm.hdr);
  // The old selection and its ancestors close, up to the first one that
  // holds the new selection.
  if (!(answer & TVNRET_SKIPOLD) && !(GetKeyState(VK_CONTROL) & 0x8000)) {
    // If C lies under B under A and the new selection D lies under A, then C and B close and the
    // walk stops at A. It goes by handles because each collapse may run parent code.
    for (HTREEITEM at = old_handle; at;) {
      if (!(c = control_of(hwnd))) return;
      Item* old = c->model.find(at);
      Item* now = c->model.find(new_handle);
      if (!old || (now && Model::within(now, old))) break;
      // The next step is read before the collapse, whose notifications could delete this item.
      at = old->parent ? old->parent->handle : nullptr;
      if (old->state & TVIS_EXPANDED) expand(hwnd, old, TVE_COLLAPSE, false);
    }
  }
  if (!(c = control_of(hwnd)) || (answer & TVNRET_SKIPNEW)) return;
  Item* item = c->model.find(new_handle);
  if (item && !(item->state & TVIS_EXPANDED)) expand(hwnd, item, TVE_EXPAND, false);
}

// Opens, closes or toggles an item. With by_user the parent hears of each change; without it, only
// until the item carries TVIS_EXPANDEDONCE. FALSE covers a refusal, an item without children and a
// collapse of a closed item; expanding an open item returns TRUE and does nothing.
BOOL expand(HWND hwnd, Item* item, UINT code, bool by_user) {
  Control* c = control_of(hwnd);
  if (!c || !item) return FALSE;
  // The low two bits hold the action: 1 collapse, 2 expand, 3 toggle. Flags such as
  // TVE_COLLAPSERESET lie above them and are tested on code itself.
  UINT action = code & 3;
  if (action == TVE_TOGGLE) action = (item->state & TVIS_EXPANDED) ? TVE_COLLAPSE : TVE_EXPAND;
  if (action == 0) return FALSE;
  if (action == TVE_COLLAPSE && !(item->state & TVIS_EXPANDED)) {
    // A reset drops the children even if the item is already closed. Clearing TVIS_EXPANDEDONCE
    // makes the next expansion notify again, so the parent can refill the item.
    if (code & TVE_COLLAPSERESET) {
      item->state &= ~TVIS_EXPANDEDONCE;
      // A copy, because delete_item takes entries out of item->children while the loop runs.
      const std::vector<Item*> kids = item->children;
      for (Item* k : kids) delete_item(hwnd, k);
    }
    return FALSE;
  }
  if (action == TVE_EXPAND && !Model::has_children(item)) return FALSE;
  if (action == TVE_EXPAND && (item->state & TVIS_EXPANDED)) return TRUE;
  const HTREEITEM handle = item->handle;
  const bool tell = by_user || !(item->state & TVIS_EXPANDEDONCE);
  if (tell && notify_tree(hwnd, TVN_ITEMEXPANDINGA, action, nullptr, item, POINT{})) return FALSE;
  c = control_of(hwnd);
  // Parents often add or remove children while handling TVN_ITEMEXPANDINGA, so the item is found
  // again before its rows are counted.
  if (!c || !(item = c->model.find(handle))) return FALSE;
  const bool shown = in_rows(item);
  if (action == TVE_EXPAND) {
    item->state |= TVIS_EXPANDED;
    // Children inserted during TVN_ITEMEXPANDINGA weren't counted by insert, since the item was
    // still closed; rows_below counts them here. Under a closed ancestor nothing is added: those
    // rows count when the ancestor opens.
    if (shown) c->rows += rows_below(item);
  } else {
    if (shown) c->rows -= rows_below(item);
    item->state &= ~TVIS_EXPANDED;
    if (code & TVE_COLLAPSERESET) {
      item->state &= ~TVIS_EXPANDEDONCE;
      const std::vector<Item*> kids = item->children;
      for (Item* k : kids) delete_item(hwnd, k);
      c = control_of(hwnd);
      if (!c || !(item = c->model.find(handle))) return TRUE;
    }
  }
  if (tell) {
    item->state |= TVIS_EXPANDEDONCE;
    notify_tree(hwnd, TVN_ITEMEXPANDEDA, action, nullptr, item, POINT{});
  }
  c = control_of(hwnd);
  if (!c) return TRUE;
  update_scroll(hwnd, *c);
  item = c->model.find(handle);
  // A selection inside the closed branch would have no row any more, so it moves up to the item
  // that was closed.
  if (action == TVE_COLLAPSE && item && c->model.selected && c->model.selected != item &&
      Model::within(c->model.selected, item))
    select(hwnd, item, TVC_UNKNOWN, false);
  ctl::repaint(hwnd);
  return TRUE;
}

// Scrolls as little as possible. With six rows fitting and first_row 2, position 10 gives
// first_row 5, so rows 5 to 10 show. An item under a closed ancestor has no row and changes
// nothing; callers open the ancestors first and repaint afterwards.
void ensure_visible(HWND hwnd, Control& c, Item* item) {
  const std::vector<Item*> rows = c.model.rows();
  const auto at = std::find(rows.begin(), rows.end(), item);
  if (at == rows.end()) return;
  const int index = static_cast<int>(at - rows.begin());
  RECT client{};
  GetClientRect(hwnd, &client);
  const int fit = std::max(1, client.bottom / row_height(c));
  if (index < c.model.first_row) c.model.first_row = index;
  if (index >= c.model.first_row + fit) c.model.first_row = index - fit + 1;
}

namespace {

// The items from these down, each after what is below it, siblings in order.
void collect_below(const std::vector<Item*>& items, std::vector<std::pair<HTREEITEM, LPARAM>>& out) {
  for (const Item* i : items) {
    collect_below(i->children, out);
    out.emplace_back(i->handle, i->param);
  }
}

}  // namespace

// Deletes an item with all below it, or the whole tree if item is null. The order matters: choose
// the next selection, end a label edit in the branch, tell the parent, erase, recount, then
// select.
BOOL delete_item(HWND hwnd, Item* item) {
  Control* c = control_of(hwnd);
  if (!c) return FALSE;
  Item* selected = c->model.selected;
  Item* next = nullptr;
  // If the selection goes too, its successor is the next sibling, else the parent, else, for a
  // root item, the previous sibling. Deleting the last of roots A, B, C selects B; if they were
  // children of P, it would select P.
  if (item && selected && Model::within(selected, item)) {
    const std::vector<Item*>& sibs = c->model.siblings_of(item);
    const auto at = std::find(sibs.begin(), sibs.end(), item);
    if (at + 1 != sibs.end())
      next = *(at + 1);
    else if (item->parent)
      next = item->parent;
    else if (at != sibs.begin())
      next = *(at - 1);
  }
  const HTREEITEM next_handle = next ? next->handle : nullptr;
  if (c->editing && (!item || Model::within(c->editing, item))) end_edit(hwnd, true);
  c = control_of(hwnd);
  if (!c) return FALSE;
  // The parent hears of each item while the tree still holds it, the deepest
  // first; then the items go.
  std::vector<std::pair<HTREEITEM, LPARAM>> going;
  collect_below(item ? std::vector<Item*>{item} : c->model.roots(), going);
  const HTREEITEM handle = item ? item->handle : nullptr;
  // The list holds handles and parameters rather than pointers, so it stays usable if a handler
  // changes the tree between two notifications.
  for (const auto& [h, param] : going) {
    NMTREEVIEWA nm{};
    nm.itemOld.mask = TVIF_HANDLE | TVIF_PARAM;
    nm.itemOld.hItem = h;
    nm.itemOld.lParam = param;
    notify(hwnd, TVN_DELETEITEMA, &nm.hdr);
    if (!control_of(hwnd)) return TRUE;
  }
  c = control_of(hwnd);
  if (handle) {
    // A handler may already have deleted the item. The callback is empty because the parent has
    // been told of each item above.
    if (Item* still = c->model.find(handle)) c->model.erase(still, [](Item*) {});
  } else {
    c->model.erase(nullptr, [](Item*) {});
  }
  // Counted afresh rather than subtracted, because handlers may have inserted, opened or deleted
  // other items meanwhile.
  c->rows = static_cast<int>(c->model.rows().size());
  c = control_of(hwnd);
  if (!c) return TRUE;
  update_scroll(hwnd, *c);
  // If a handler has already selected something else, that choice stays.
  if (Item* now = c->model.find(next_handle); now && !c->model.selected) select(hwnd, now, TVC_UNKNOWN, false);
  ctl::repaint(hwnd);
  return TRUE;
}

namespace {

// Reads only the fields named in the mask; the rest keep the defaults of Item. Returns the new
// handle, or 0 if the model doesn't accept the position.
LRESULT insert(HWND hwnd, Control& c, const TVINSERTSTRUCTA* is) {
  if (!is) return 0;
  Item fields;
  const TVITEMA& in = is->item;
  if (in.mask & TVIF_TEXT) {
    // LPSTR_TEXTCALLBACKA is a marker and not a readable string, so it must be tested before
    // pszText is copied.
    if (in.pszText == LPSTR_TEXTCALLBACKA)
      fields.text_callback = true;
    else if (in.pszText)
      fields.text = in.pszText;
  }
  if (in.mask & TVIF_IMAGE) fields.image = in.iImage;
  if (in.mask & TVIF_SELECTEDIMAGE) fields.selected_image = in.iSelectedImage;
  if (in.mask & TVIF_PARAM) fields.param = in.lParam;
  if (in.mask & TVIF_CHILDREN) fields.children_flag = in.cChildren;
  // The selection and drop highlight bits are left out: they must match model.selected and
  // model.drop, which an insertion doesn't change.
  if (in.mask & TVIF_STATE) fields.state = in.state & in.stateMask & ~(TVIS_SELECTED | TVIS_DROPHILITED);
  Item* item = c.model.insert(is->hParent, is->hInsertAfter, std::move(fields));
  if (!item) return 0;
  // An item under a closed parent adds no row, so neither the count, the scroll range nor the
  // picture changes.
  if (in_rows(item)) {
    c.rows += 1 + ((item->state & TVIS_EXPANDED) ? rows_below(item) : 0);
    update_scroll(hwnd, c);
    ctl::repaint(hwnd);
  }
  return reinterpret_cast<LRESULT>(item->handle);
}

// TVGN_ relations.
LRESULT next_item(HWND hwnd, Control& c, UINT code, HTREEITEM h) {
  Item* item = c.model.find(h);
  auto handle = [](const Item* i) { return reinterpret_cast<LRESULT>(i ? i->handle : nullptr); };
  auto sibling = [&](int step) -> LRESULT {
    if (!item) return 0;
    const std::vector<Item*>& sibs = c.model.siblings_of(item);
    // The position after the step is checked before use: a step of -1 from the first sibling gives
    // -1 and so 0.
    const auto at = std::find(sibs.begin(), sibs.end(), item) - sibs.begin() + step;
    return at >= 0 && at < static_cast<std::ptrdiff_t>(sibs.size()) ? handle(sibs[static_cast<std::size_t>(at)]) : 0;
  };
  auto visible = [&](int step) -> LRESULT {
    const std::vector<Item*> rows = c.model.rows();
    const auto it = std::find(rows.begin(), rows.end(), item);
    if (!item || it == rows.end()) return 0;
    const auto at = it - rows.begin() + step;
    return at >= 0 && at < static_cast<std::ptrdiff_t>(rows.size()) ? handle(rows[static_cast<std::size_t>(at)]) : 0;
  };
  switch (code & 0xFF) {
    case TVGN_ROOT: return c.model.roots().empty() ? 0 : handle(c.model.roots().front());
    case TVGN_NEXT: return sibling(1);
    case TVGN_PREVIOUS: return sibling(-1);
    case TVGN_PARENT: return item ? handle(item->parent) : 0;
    case TVGN_CHILD:
      if (!h || h == TVI_ROOT) return c.model.roots().empty() ? 0 : handle(c.model.roots().front());
      return item && !item->children.empty() ? handle(item->children.front()) : 0;
    case TVGN_FIRSTVISIBLE: {
      const std::vector<Item*> rows = c.model.rows();
      return c.model.first_row < static_cast<int>(rows.size()) ? handle(rows[static_cast<std::size_t>(c.model.first_row)]) : 0;
    }
    case TVGN_NEXTVISIBLE: return visible(1);
    case TVGN_PREVIOUSVISIBLE: return visible(-1);
    case TVGN_LASTVISIBLE: {
      const std::vector<Item*> rows = c.model.rows();
      return rows.empty() ? 0 : handle(rows.back());
    }
    case TVGN_DROPHILITE: return handle(c.model.drop);
    case TVGN_CARET: return handle(c.model.selected);
    default: tw::detail::fixme("tree view TVM_GETNEXTITEM " + std::to_string(code)); return 0;
  }
}

LRESULT select_item(HWND hwnd, Control& c, UINT code, HTREEITEM h) {
  Item* item = c.model.find(h);
  // A null handle is valid and clears the selection or the drop highlight; a handle that is no
  // longer in the tree fails.
  if (h && !item) return FALSE;
  switch (code & 0xFF) {
    case TVGN_CARET: return select(hwnd, item, TVC_UNKNOWN, true) ? TRUE : FALSE;
    case TVGN_DROPHILITE:
      // The old item loses its flag before the new one gets it, so one item at most is
      // highlighted, even if the same item is named twice.
      if (c.model.drop) c.model.drop->state &= ~TVIS_DROPHILITED;
      c.model.drop = item;
      if (item) item->state |= TVIS_DROPHILITED;
      ctl::repaint(hwnd);
      return TRUE;
    case TVGN_FIRSTVISIBLE: {
      if (!item) return FALSE;
      const std::vector<Item*> rows = c.model.rows();
      const auto at = std::find(rows.begin(), rows.end(), item);
      if (at == rows.end()) return FALSE;
      // update_scroll may lower this again: with 20 rows of which six fit, asking for position 18
      // ends at 14, and the item shows further down.
      c.model.first_row = static_cast<int>(at - rows.begin());
      update_scroll(hwnd, c);
      ctl::repaint(hwnd);
      return TRUE;
    }
    default: tw::detail::fixme("tree view TVM_SELECTITEM " + std::to_string(code)); return FALSE;
  }
}

// Copies at most size - 1 bytes, never half of a double-byte character.
void copy_text(const std::string& text, LPSTR out, int size) {
  if (!out || size <= 0) return;
  std::size_t n = 0;
  const std::size_t limit = static_cast<std::size_t>(size - 1);
  while (n < text.size()) {
    const std::size_t step = IsDBCSLeadByte(static_cast<BYTE>(text[n])) && n + 1 < text.size() ? 2 : 1;
    // With size 4, the limit is 3 bytes. For "ab" followed by a two-byte character, n stops at 2,
    // because 2 + 2 exceeds 3, and "ab" is copied.
    if (n + step > limit) break;
    n += step;
  }
  std::memcpy(out, text.data(), n);
  out[n] = '\0';
}

LRESULT get_item(HWND hwnd, Control& c, TVITEMA* out) {
  if (!out) return FALSE;
  Item* item = c.model.find(out->hItem);
  if (!item) return FALSE;
  const UINT mask = out->mask;
  if (mask & TVIF_TEXT) {
    if (item->text_callback)
      callback_text_into(hwnd, c, item, out->pszText, out->cchTextMax);
    else
      copy_text(item->text, out->pszText, out->cchTextMax);
  }
  // Asking the parent for a callback text may have deleted the item, so it is found again before
  // the other fields are read.
  if (!(item = c.model.find(out->hItem))) return FALSE;
  // Image indexes are given as stored: an item with I_IMAGECALLBACK reports that value, and the
  // parent isn't asked.
  if (mask & TVIF_IMAGE) out->iImage = item->image;
  if (mask & TVIF_SELECTEDIMAGE) out->iSelectedImage = item->selected_image;
  if (mask & TVIF_PARAM) out->lParam = item->param;
  if (mask & TVIF_STATE) out->state = item->state & out->stateMask;
  // A nonzero children_flag is passed on unchanged; otherwise the answer, 0 or 1, comes from the
  // actual children.
  if (mask & TVIF_CHILDREN) out->cChildren = item->children_flag ? item->children_flag : (item->children.empty() ? 0 : 1);
  return TRUE;
}

LRESULT set_item(HWND hwnd, Control& c, const TVITEMA* in) {
  if (!in) return FALSE;
  Item* item = c.model.find(in->hItem);
  if (!item) return FALSE;
  if (in->mask & TVIF_TEXT) {
    item->text_callback = in->pszText == LPSTR_TEXTCALLBACKA;
    item->text = item->text_callback || !in->pszText ? std::string() : std::string(in->pszText);
    c.model.order_changed(item->parent);
  }
  if (in->mask & TVIF_IMAGE) item->image = in->iImage;
  if (in->mask & TVIF_SELECTEDIMAGE) item->selected_image = in->iSelectedImage;
  if (in->mask & TVIF_PARAM) item->param = in->lParam;
  if (in->mask & TVIF_CHILDREN) item->children_flag = in->cChildren;
  if (in->mask & TVIF_STATE) {
    // Selection, drop highlight and expansion go through their messages.
    const UINT kept = TVIS_SELECTED | TVIS_DROPHILITED | TVIS_EXPANDED;
    const UINT mask = in->stateMask & ~kept;
    item->state = (item->state & ~mask) | (in->state & mask);
    // The exclusive or finds a real change of TVIS_EXPANDED, so setting it twice doesn't adjust
    // c.rows twice. No expansion notification is sent on this path.
    if ((in->stateMask & TVIS_EXPANDED) && ((in->state ^ item->state) & TVIS_EXPANDED)) {
      const bool shown = in_rows(item);
      if (in->state & TVIS_EXPANDED) {
        item->state |= TVIS_EXPANDED;
        if (shown) c.rows += rows_below(item);
      } else {
        if (shown) c.rows -= rows_below(item);
        item->state &= ~TVIS_EXPANDED;
      }
      update_scroll(hwnd, c);
    }
  }
  ctl::repaint(hwnd);
  return TRUE;
}

LRESULT item_rect(HWND hwnd, Control& c, BOOL label_only, RECT* inout) {
  if (!inout) return FALSE;
  HTREEITEM h;
  // The caller puts the item handle into the first bytes of the rectangle that receives the
  // answer, so it must be read before the rectangle is written. memcpy reads it without treating
  // the RECT as another type.
  std::memcpy(&h, inout, sizeof h);
  Geometry g;
  if (!geometry_of(hwnd, c, c.model.find(h), g)) return FALSE;
  *inout = label_only ? RECT{g.label_left, g.row.top, g.label_right, g.row.bottom} : g.row;
  return TRUE;
}

// Orders items by the text they show, ignoring case; a callback item may have to ask the parent
// during a comparison.
struct ByText {
  HWND hwnd;
  Control* c;
  bool operator()(Item* a, Item* b) const {
    return lstrcmpiA(text_of(hwnd, *c, a).c_str(), text_of(hwnd, *c, b).c_str()) < 0;
  }
};

// Null and TVI_ROOT both mean the top level; any other handle must exist. The sort is stable, so
// equal items keep their order. The caller's function gets the items' lParam values, not their
// handles. The number of rows stays the same, so c.rows isn't touched.
LRESULT sort_children(HWND hwnd, Control& c, HTREEITEM parent, bool deep, const TVSORTCB* cb) {
  Item* p = (!parent || parent == TVI_ROOT) ? nullptr : c.model.find(parent);
  if (parent && parent != TVI_ROOT && !p) return FALSE;
  std::vector<Item*>& list = p ? p->children : const_cast<std::vector<Item*>&>(c.model.roots());
  if (cb && cb->lpfnCompare)
    std::stable_sort(list.begin(), list.end(),
                     [cb](Item* a, Item* b) { return cb->lpfnCompare(a->param, b->param, cb->lParam) < 0; });
  else
    std::stable_sort(list.begin(), list.end(), ByText{hwnd, &c});
  c.model.order_changed(p);
  if (deep)
    for (Item* k : list) sort_children(hwnd, c, k->handle, true, cb);
  ctl::repaint(hwnd);
  return TRUE;
}

// Any value of which other than TVSIL_STATE means the normal list. The old list is returned, not
// destroyed. Scrolling is worked out again because the row height may follow the icon height.
LRESULT set_image_list(HWND hwnd, Control& c, WPARAM which, HIMAGELIST list) {
  HIMAGELIST& slot = which == TVSIL_STATE ? c.state : c.normal;
  HIMAGELIST old = slot;
  slot = list;
  update_scroll(hwnd, c);
  ctl::repaint(hwnd);
  return reinterpret_cast<LRESULT>(old);
}

LRESULT set_colour(HWND hwnd, COLORREF& slot, COLORREF value) {
  const COLORREF old = slot;
  slot = value;
  ctl::repaint(hwnd);
  return static_cast<LRESULT>(old);
}

LRESULT on_nccreate(HWND hwnd, WPARAM wp, LPARAM lp) {
  auto& map = controls();
  // Drops entries whose windows no longer exist before adding the new one. erase returns the next
  // iterator, so the loop goes on correctly after a removal.
  for (auto it = map.begin(); it != map.end();) it = IsWindow(it->first) ? std::next(it) : map.erase(it);
  map[hwnd] = std::make_unique<Control>();
  return DefWindowProcA(hwnd, WM_NCCREATE, wp, lp);
}

LRESULT on_ncdestroy(HWND hwnd) {
  if (Control* c = control_of(hwnd)) {
    // The parent hears of the items that go with the window.
    std::vector<std::pair<HTREEITEM, LPARAM>> gone;
    // Here the items leave the model first and the parent hears afterwards, so a handler can no
    // longer look them up by handle; lParam still tells it which data belongs to each one.
    c->model.erase(nullptr, [&](Item* i) { gone.emplace_back(i->handle, i->param); });
    for (const auto& [handle, param] : gone) {
      NMTREEVIEWA nm{};
      nm.itemOld.mask = TVIF_HANDLE | TVIF_PARAM;
      nm.itemOld.hItem = handle;
      nm.itemOld.lParam = param;
      notify(hwnd, TVN_DELETEITEMA, &nm.hdr);
    }
  }
  // The Control goes only after the notifications, so messages that handlers send to the tree
  // still find it.
  controls().erase(hwnd);
  return DefWindowProcA(hwnd, WM_NCDESTROY, 0, 0);
}

LRESULT unknown(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg >= TV_FIRST && msg < TV_FIRST + 0x100) tw::detail::fixme("tree view TV_FIRST+" + std::to_string(msg - TV_FIRST));
  return DefWindowProcA(hwnd, msg, wp, lp);
}

// Most cases read h, the lParam taken as an item handle; it has a meaning only for messages that
// carry one there.
LRESULT message(HWND hwnd, Control& c, UINT msg, WPARAM wp, LPARAM lp) {
  const auto h = reinterpret_cast<HTREEITEM>(lp);
  if (msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST) {
    track_mouse(hwnd, c, msg, wp, lp);
    // track_mouse can run code that destroys the window, and c would then refer to a deleted
    // Control. The address is only compared, not followed.
    if (control_of(hwnd) != &c) return 0;
  }
  switch (msg) {
    case WM_CREATE: create_tips(hwnd, c); return 0;
    case WM_DESTROY: destroy_tips(hwnd, c); return DefWindowProcA(hwnd, msg, wp, lp);
    case WM_NOTIFY: {
      LRESULT result = 0;
      if (tips_notify(hwnd, c, reinterpret_cast<NMHDR*>(lp), result)) return result;
      return DefWindowProcA(hwnd, msg, wp, lp);
    }
    case TVM_INSERTITEMA: return insert(hwnd, c, reinterpret_cast<const TVINSERTSTRUCTA*>(lp));
    case TVM_DELETEITEM:
      // An unknown handle must be turned away here: find would give null for it, and delete_item
      // takes null as an order to delete everything.
      if (h && h != TVI_ROOT && !c.model.find(h)) return FALSE;
      return delete_item(hwnd, (h && h != TVI_ROOT) ? c.model.find(h) : nullptr);
    case TVM_EXPAND: return expand(hwnd, c.model.find(h), static_cast<UINT>(wp), false);
    case TVM_GETITEMRECT: return item_rect(hwnd, c, static_cast<BOOL>(wp), reinterpret_cast<RECT*>(lp));
    case TVM_GETCOUNT: return c.model.count();
    case TVM_GETINDENT: return c.indent;
    case TVM_SETINDENT: c.indent = std::max(0, static_cast<int>(wp)); ctl::repaint(hwnd); return 0;
    case TVM_GETIMAGELIST: return reinterpret_cast<LRESULT>(wp == TVSIL_STATE ? c.state : c.normal);
    case TVM_SETIMAGELIST: return set_image_list(hwnd, c, wp, reinterpret_cast<HIMAGELIST>(lp));
    case TVM_GETNEXTITEM: return next_item(hwnd, c, static_cast<UINT>(wp), h);
    case TVM_SELECTITEM: return select_item(hwnd, c, static_cast<UINT>(wp), h);
    case TVM_GETITEMA: return get_item(hwnd, c, reinterpret_cast<TVITEMA*>(lp));
    case TVM_SETITEMA: return set_item(hwnd, c, reinterpret_cast<const TVITEMA*>(lp));
    case TVM_EDITLABELA: return reinterpret_cast<LRESULT>(edit_label(hwnd, c.model.find(h)));
    case TVM_GETEDITCONTROL: return reinterpret_cast<LRESULT>(c.edit);
    case TVM_ENDEDITLABELNOW: return end_edit(hwnd, wp != 0) ? TRUE : FALSE;
    case TVM_GETVISIBLECOUNT: {
      RECT client{};
      GetClientRect(hwnd, &client);
      // Counts whole rows only: a client area 100 high with rows of 16 gives 6.
      return client.bottom / row_height(c);
    }
    case TVM_HITTEST: {
      auto* info = reinterpret_cast<TVHITTESTINFO*>(lp);
      if (!info) return 0;
      info->hItem = hit_test(hwnd, c, info->pt, info->flags);
      return reinterpret_cast<LRESULT>(info->hItem);
    }
    case TVM_CREATEDRAGIMAGE: tw::detail::fixme("tree view TVM_CREATEDRAGIMAGE"); return 0;
    case TVM_SORTCHILDREN: return sort_children(hwnd, c, h, wp != 0, nullptr);
    case TVM_SORTCHILDRENCB: {
      const auto* cb = reinterpret_cast<const TVSORTCB*>(lp);
      return cb ? sort_children(hwnd, c, cb->hParent, wp != 0, cb) : FALSE;
    }
    case TVM_ENSUREVISIBLE: {
      Item* item = c.model.find(h);
      if (!item) return FALSE;
      // The item needs a row before it can be scrolled to. The ancestors open as if by the user,
      // so the parent hears of each and may refuse, in which case ensure_visible finds no row.
      for (Item* p = item->parent; p; p = p->parent)
        if (!(p->state & TVIS_EXPANDED)) expand(hwnd, p, TVE_EXPAND, true);
      Control* now = control_of(hwnd);
      if (!now || !(item = now->model.find(h))) return FALSE;
      ensure_visible(hwnd, *now, item);
      ctl::repaint(hwnd);
      return TRUE;
    }
    case TVM_SETTOOLTIPS: {
      HWND old = c.tooltips;
      c.tooltips = reinterpret_cast<HWND>(wp);
      return reinterpret_cast<LRESULT>(old);
    }
    case TVM_GETTOOLTIPS: return reinterpret_cast<LRESULT>(c.tooltips);
    case TVM_SETINSERTMARK:
      if (h && !c.model.find(h)) return FALSE;
      c.model.mark = c.model.find(h);
      c.model.mark_after = wp != 0;
      ctl::repaint(hwnd);
      return TRUE;
    case TVM_SETITEMHEIGHT: {
      const int old = row_height(c);
      // -1 goes back to the height that row_height derives from the icons; other values are at
      // least 1, so 0 becomes 1. The answer is the height in effect before, even if it was
      // derived.
      c.item_height = static_cast<int>(static_cast<short>(wp)) == -1 ? -1 : std::max(1, static_cast<int>(wp));
      update_scroll(hwnd, c);
      ctl::repaint(hwnd);
      return old;
    }
    case TVM_GETITEMHEIGHT: return row_height(c);
    case TVM_SETBKCOLOR: return set_colour(hwnd, c.back, static_cast<COLORREF>(lp));
    case TVM_GETBKCOLOR: return static_cast<LRESULT>(c.back);
    case TVM_SETTEXTCOLOR: return set_colour(hwnd, c.text, static_cast<COLORREF>(lp));
    case TVM_GETTEXTCOLOR: return static_cast<LRESULT>(c.text);
    case TVM_SETLINECOLOR: return set_colour(hwnd, c.line, static_cast<COLORREF>(lp));
    case TVM_GETLINECOLOR: return static_cast<LRESULT>(c.line);
    case TVM_SETINSERTMARKCOLOR: return set_colour(hwnd, c.mark_colour, static_cast<COLORREF>(lp));
    case TVM_GETINSERTMARKCOLOR: return static_cast<LRESULT>(c.mark_colour);
    case TVM_GETITEMSTATE: {
      const Item* item = c.model.find(reinterpret_cast<HTREEITEM>(wp));
      return item ? static_cast<LRESULT>(item->state & static_cast<UINT>(lp)) : 0;
    }
    case WM_SETFONT: c.font = reinterpret_cast<HFONT>(wp); if (lp) ctl::repaint(hwnd); return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(c.font);
    case WM_SIZE: update_scroll(hwnd, c); ctl::repaint(hwnd); return 0;
    case WM_STYLECHANGED: update_scroll(hwnd, c); ctl::repaint(hwnd); return 0;
    case WM_PAINT: return paint(hwnd, c, nullptr);
    case WM_PRINTCLIENT: return paint(hwnd, c, reinterpret_cast<HDC>(wp));
    case WM_ERASEBKGND: return 1;  // the painting fills every pixel
    case WM_SETFOCUS: case WM_KILLFOCUS:
      notify_simple(hwnd, msg == WM_SETFOCUS ? NM_SETFOCUS : NM_KILLFOCUS);
      ctl::repaint(hwnd);
      return 0;
    default: {
      LRESULT result = 0;
      if (input_message(hwnd, c, msg, wp, lp, result)) return result;
      return unknown(hwnd, msg, wp, lp);
    }
  }
}

// WM_NCCREATE and WM_NCDESTROY are handled first because they create and remove the Control that
// message needs. Messages that arrive before or after its life get the default handling.
LRESULT CALLBACK treeview_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) return on_nccreate(hwnd, wp, lp);
  if (msg == WM_NCDESTROY) return on_ncdestroy(hwnd);
  Control* c = control_of(hwnd);
  if (!c) return DefWindowProcA(hwnd, msg, wp, lp);
  return message(hwnd, *c, msg, wp, lp);
}

}  // namespace
}  // namespace tw::user::tree

namespace tw::user {

void register_treeview_class() {
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  // CS_DBLCLKS is needed for double-click messages; without it the second click arrives as a plain
  // button press. CS_GLOBALCLASS lets every module in the process use the class.
  wc.style = CS_GLOBALCLASS | CS_DBLCLKS;
  wc.lpfnWndProc = tree::treeview_proc;
  wc.lpszClassName = WC_TREEVIEWA;
  register_system_class(wc);
}

}  // namespace tw::user
