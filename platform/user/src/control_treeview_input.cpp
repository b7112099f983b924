// The tree view's hit tests, mouse, keys, scrolling and label editing
// (contract in commctrl_treeview.h).
#include <algorithm>
#include <cstdlib>
#include <vector>

#include <user/edit.h>

#include "user/src/control_paint.h"
#include "user/src/control_treeview_ops.h"

namespace tw::user::tree {

// Turns mouse, key, scroll and timer messages into selection, expansion, scrolling and label
// editing. input_message dispatches to the handlers, and hit_test tells the mouse handlers which
// item and part lie under a point. A press is kept in Control::press until a later message settles
// it: moving far enough makes it a drag, releasing makes it a click, losing the capture drops it.
// A click on the label of the selected item starts kEditTimer, which leads to edit_label; end_edit
// closes the edit. Notifications run the parent's code, so handlers that go on afterwards fetch
// the Control again and find items by handle.
HTREEITEM hit_test(HWND hwnd, Control& c, POINT pt, UINT& flags) {
  RECT client{};
  GetClientRect(hwnd, &client);
  flags = 0;
  if (pt.y < 0) flags |= TVHT_ABOVE;
  if (pt.y >= client.bottom) flags |= TVHT_BELOW;
  if (pt.x < 0) flags |= TVHT_TOLEFT;
  if (pt.x >= client.right) flags |= TVHT_TORIGHT;
  // Outside the client area flags may combine: (-3, -5) gives TVHT_ABOVE and TVHT_TOLEFT. Past
  // this point pt.y is not negative, which the row division relies on.
  if (flags) return nullptr;
  const std::vector<Item*> rows = c.model.rows();
  // With first_row 10 and rows 16 high, y = 40 gives 10 + 2 = row 12.
  const int index = c.model.first_row + pt.y / row_height(c);
  if (index < 0 || index >= static_cast<int>(rows.size())) {
    flags = TVHT_NOWHERE;
    return nullptr;
  }
  Item* item = rows[static_cast<std::size_t>(index)];
  Geometry g;
  // The result needs no check: geometry_of fails just for items in no row, and this one comes from
  // rows().
  geometry_of(hwnd, c, item, g);
  const DWORD style = style_of(hwnd);
  if (pt.x < g.level) {
    flags = TVHT_ONITEMINDENT;
    const bool button_shown = (style & TVS_HASBUTTONS) && Model::has_children(item) &&
                              (item->parent || (style & TVS_LINESATROOT));
    // The button answers in a box of 9 by 9 pixels around the middle of the last indent. With
    // level 38 and indent 19 the centre is 38 - 9 = 29, so x from 25 to 33 hits.
    const int centre = g.level - c.indent / 2, middle = (g.row.top + g.row.bottom) / 2;
    if (button_shown && std::abs(pt.x - centre) <= 4 && std::abs(pt.y - middle) <= 4) flags = TVHT_ONITEMBUTTON;
  } else if (pt.x < g.icon_left) {
    flags = TVHT_ONITEMSTATEICON;
  } else if (pt.x < g.label_left) {
    flags = TVHT_ONITEMICON;
  } else if (pt.x < g.label_right) {
    flags = TVHT_ONITEMLABEL;
  } else {
    flags = TVHT_ONITEMRIGHT;
  }
  return item->handle;
}

namespace {

POINT point_of(LPARAM lp) { return POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}; }

// Where a press selects: the icon or the label, the whole row with
// TVS_FULLROWSELECT.
bool selects_at(HWND hwnd, UINT hit) {
  if (hit & (TVHT_ONITEMICON | TVHT_ONITEMLABEL | TVHT_ONITEMSTATEICON)) return true;
  return (style_of(hwnd) & TVS_FULLROWSELECT) && (hit & (TVHT_ONITEMINDENT | TVHT_ONITEMRIGHT));
}

void scroll_to(HWND hwnd, Control& c, int first) {
  // Callers pass first as computed, possibly below 0 or past the last row; SB_BOTTOM, for one,
  // passes the row count itself.
  c.model.first_row = first;
  update_scroll(hwnd, c);
  ctl::repaint(hwnd);
}

LRESULT on_button_down(HWND hwnd, Control& c, bool right, LPARAM lp) {
  // Ending the edit keeps its text and notifies the parent, which may destroy the tree; c must not
  // be used after it.
  if (c.edit) end_edit(hwnd, false);
  Control* now = control_of(hwnd);
  if (!now) return 0;
  // A new press calls off a label edit that an earlier click has scheduled.
  KillTimer(hwnd, kEditTimer);
  const POINT pt = point_of(lp);
  UINT hit = 0;
  const HTREEITEM h = hit_test(hwnd, *now, pt, hit);
  // The button acts on the press itself and leaves no Press behind, so its release makes no click.
  if (!right && h && (hit & TVHT_ONITEMBUTTON)) {
    expand(hwnd, now->model.find(h), TVE_TOGGLE, true);
    if (IsWindow(hwnd)) SetFocus(hwnd);
    return 0;
  }
  if (GetFocus() != hwnd) SetFocus(hwnd);
  // SetFocus sends messages whose handlers may change the tree, hence the new lookup of control
  // and item.
  if (!(now = control_of(hwnd))) return 0;
  Item* item = now->model.find(h);
  // on_selected_label is fixed now, before the click can select: the click that first selects an
  // item must not also start editing it.
  now->press = Press{true, right, pt, item, hit,
                     item && item == now->model.selected && (hit & TVHT_ONITEMLABEL) != 0};
  SetCapture(hwnd);
  return 0;
}

LRESULT on_mouse_move(HWND hwnd, Control& c, WPARAM wp, LPARAM lp) {
  const POINT pt = point_of(lp);
  if (style_of(hwnd) & TVS_TRACKSELECT) {
    UINT hit = 0;
    Item* hot = c.model.find(hit_test(hwnd, c, pt, hit));
    // TVHT_ONITEM covers icon, label and state image; over the indent or right of the label
    // nothing is hot.
    if (!(hit & TVHT_ONITEM)) hot = nullptr;
    if (hot != c.model.hot) {
      c.model.hot = hot;
      ctl::repaint(hwnd);
    }
  }
  if (!c.press.active || !(wp & (c.press.right ? MK_RBUTTON : MK_LBUTTON))) return 0;
  const int dx = GetSystemMetrics(SM_CXDRAG), dy = GetSystemMetrics(SM_CYDRAG);
  // Either axis is enough, but the distance must be exceeded: with a metric of 4, a move by 4 is
  // still a click and one by 5 a drag.
  if (std::abs(pt.x - c.press.pt.x) <= dx && std::abs(pt.y - c.press.pt.y) <= dy) return 0;
  const Press press = c.press;
  // Copied and cleared first, because ReleaseCapture sends WM_CAPTURECHANGED, which resets
  // c.press. The press is used up even when no drag is reported, so the later release makes no
  // click.
  c.press = Press{};
  if (GetCapture() == hwnd) ReleaseCapture();
  if (!press.item || !(press.hit & TVHT_ONITEM) || (style_of(hwnd) & TVS_DISABLEDRAGDROP)) return 0;
  notify_tree(hwnd, press.right ? TVN_BEGINRDRAGA : TVN_BEGINDRAGA, 0, nullptr, press.item, press.pt);
  return 0;
}

LRESULT on_button_up(HWND hwnd, Control& c, bool right) {
  // Releases without a matching press end here, such as those after a drag, a button toggle or a
  // double click.
  if (!c.press.active || c.press.right != right) return 0;
  const Press press = c.press;
  c.press = Press{};
  if (GetCapture() == hwnd) ReleaseCapture();
  const HTREEITEM h = press.item ? press.item->handle : nullptr;
  // A nonzero answer from the parent suppresses the default handling, including the context menu.
  if (notify_simple(hwnd, right ? NM_RCLICK : NM_CLICK)) return 0;
  Control* now = control_of(hwnd);
  if (!now) return 0;
  if (right) {
    // The menu position is that of the press, not of the release.
    POINT screen = press.pt;
    ClientToScreen(hwnd, &screen);
    SendMessageA(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(screen.x, screen.y));
    return 0;
  }
  Item* item = now->model.find(h);
  if (!item || !selects_at(hwnd, press.hit)) return 0;
  if (press.on_selected_label && (style_of(hwnd) & TVS_EDITLABELS)) {
    // Waiting for the double click time lets a second click come first; on_double_click then stops
    // the timer and no edit opens.
    SetTimer(hwnd, kEditTimer, GetDoubleClickTime(), nullptr);
    return 0;
  }
  if (item == now->model.selected) {
    // A click on the selected, closed item opens it in single-expand mode.
    if ((style_of(hwnd) & TVS_SINGLEEXPAND) && !(item->state & TVIS_EXPANDED)) expand(hwnd, item, TVE_EXPAND, false);
    return 0;
  }
  select(hwnd, item, TVC_BYMOUSE, true);
  return 0;
}

LRESULT on_double_click(HWND hwnd, Control& c, LPARAM lp) {
  KillTimer(hwnd, kEditTimer);
  UINT hit = 0;
  const HTREEITEM h = hit_test(hwnd, c, point_of(lp), hit);
  if (h && (hit & TVHT_ONITEMBUTTON)) {
    // The button answers each press, the second of a double click too.
    expand(hwnd, c.model.find(h), TVE_TOGGLE, true);
    return 0;
  }
  if (notify_simple(hwnd, NM_DBLCLK)) return 0;
  Control* now = control_of(hwnd);
  if (!now || !h || !selects_at(hwnd, hit)) return 0;
  expand(hwnd, now->model.find(h), TVE_TOGGLE, true);
  return 0;
}

LRESULT on_key(HWND hwnd, Control& c, WPARAM vk) {
  NMTVKEYDOWN kd{};
  kd.wVKey = static_cast<WORD>(vk);
  notify_any(hwnd, TVN_KEYDOWN, &kd.hdr);
  Control* now = control_of(hwnd);
  if (!now) return 0;
  const std::vector<Item*> rows = now->model.rows();
  if (rows.empty()) return 0;
  Item* sel = now->model.selected;
  const auto at = std::find(rows.begin(), rows.end(), sel);
  // -1 when nothing is selected or the selection stands in no row; VK_DOWN then goes to row 0, as
  // does VK_UP.
  const int index = at == rows.end() ? -1 : static_cast<int>(at - rows.begin());
  const int last = static_cast<int>(rows.size()) - 1;
  RECT client{};
  GetClientRect(hwnd, &client);
  // One row less than fits, so that paging keeps a row in common: a client height of 100 with rows
  // of 16 gives 6 - 1 = 5. The lower bound of 1 keeps the keys working in a tiny window.
  const int page = std::max(1, client.bottom / row_height(*now) - 1);
  auto go = [&](int i) { select(hwnd, rows[static_cast<std::size_t>(std::clamp(i, 0, last))], TVC_BYKEYBOARD, true); };
  switch (vk) {
    case VK_UP: go(index <= 0 ? 0 : index - 1); break;
    case VK_DOWN: go(index + 1); break;
    case VK_HOME: go(0); break;
    case VK_END: go(last); break;
    case VK_PRIOR: go(index - page); break;
    case VK_NEXT: go(index + page); break;
    // Left first collapses an expanded item and moves to the parent on the next press. Right
    // mirrors this: it expands first, then moves to the first child.
    case VK_LEFT:
      if (!sel) break;
      if (sel->state & TVIS_EXPANDED)
        expand(hwnd, sel, TVE_COLLAPSE, true);
      else if (sel->parent)
        select(hwnd, sel->parent, TVC_BYKEYBOARD, true);
      break;
    case VK_RIGHT:
      if (!sel || !Model::has_children(sel)) break;
      if (!(sel->state & TVIS_EXPANDED))
        expand(hwnd, sel, TVE_EXPAND, true);
      else if (!sel->children.empty())
        select(hwnd, sel->children.front(), TVC_BYKEYBOARD, true);
      break;
    case VK_ADD: if (sel) expand(hwnd, sel, TVE_EXPAND, true); break;
    case VK_SUBTRACT: if (sel) expand(hwnd, sel, TVE_COLLAPSE, true); break;
    case VK_RETURN: notify_simple(hwnd, NM_RETURN); break;
    case VK_F2: if (sel && (style_of(hwnd) & TVS_EDITLABELS)) edit_label(hwnd, sel); break;
    default: break;
  }
  return 0;
}

LRESULT on_vscroll(HWND hwnd, Control& c, WPARAM wp) {
  RECT client{};
  GetClientRect(hwnd, &client);
  const int page = std::max(1, client.bottom / row_height(c));
  int first = c.model.first_row;
  switch (LOWORD(wp)) {
    case SB_LINEUP: first -= 1; break;
    case SB_LINEDOWN: first += 1; break;
    case SB_PAGEUP: first -= page; break;
    case SB_PAGEDOWN: first += page; break;
    case SB_THUMBPOSITION: case SB_THUMBTRACK: first = static_cast<short>(HIWORD(wp)); break;
    case SB_TOP: first = 0; break;
    case SB_BOTTOM: first = c.rows; break;
    // Other codes, such as SB_ENDSCROLL, neither scroll nor repaint.
    default: return 0;
  }
  scroll_to(hwnd, c, first);
  return 0;
}

}  // namespace

bool input_message(HWND hwnd, Control& c, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
  result = 0;
  switch (msg) {
    case WM_LBUTTONDOWN: result = on_button_down(hwnd, c, false, lp); return true;
    case WM_RBUTTONDOWN: result = on_button_down(hwnd, c, true, lp); return true;
    case WM_MOUSEMOVE: result = on_mouse_move(hwnd, c, wp, lp); return true;
    case WM_LBUTTONUP: result = on_button_up(hwnd, c, false); return true;
    case WM_RBUTTONUP: result = on_button_up(hwnd, c, true); return true;
    case WM_LBUTTONDBLCLK: result = on_double_click(hwnd, c, lp); return true;
    case WM_RBUTTONDBLCLK: result = notify_simple(hwnd, NM_RDBLCLK); return true;
    case WM_CAPTURECHANGED:
      // lp is the window that gains the capture. If the tree captures again while it already holds
      // the capture, the press stored just before must survive.
      if (reinterpret_cast<HWND>(lp) != hwnd) c.press = Press{};
      return true;
    case WM_MOUSELEAVE:
      if (c.model.hot) {
        c.model.hot = nullptr;
        ctl::repaint(hwnd);
      }
      return true;
    case WM_KEYDOWN: result = on_key(hwnd, c, wp); return true;
    case WM_GETDLGCODE: result = DLGC_WANTARROWS | DLGC_WANTCHARS; return true;
    case WM_VSCROLL: result = on_vscroll(hwnd, c, wp); return true;
    case WM_MOUSEWHEEL: {
      // Each full notch moves three rows: a delta of 240 gives 2 notches and scrolls up by 6.
      // Deltas below WHEEL_DELTA divide to 0 and do nothing.
      const int notches = GET_WHEEL_DELTA_WPARAM(wp) / WHEEL_DELTA;
      if (notches) scroll_to(hwnd, c, c.model.first_row - 3 * notches);
      return true;
    }
    case WM_TIMER:
      if (wp != kEditTimer) return false;
      // Timers repeat until killed, and this one must fire once. Other timer ids are reported as
      // not handled.
      KillTimer(hwnd, kEditTimer);
      if (c.model.selected) edit_label(hwnd, c.model.selected);
      return true;
    default: return false;
  }
}

// --- label editing -------------------------------------------------------------

namespace {

LRESULT CALLBACK edit_proc(HWND edit, UINT msg, WPARAM wp, LPARAM lp) {
  HWND tree = GetParent(edit);
  Control* c = control_of(tree);
  // Also needed after end_edit has cleared c->edit: the messages of the window's destruction still
  // pass through here and must reach the edit's own procedure, so edit_proc stays set.
  WNDPROC base = c ? c->edit_proc : DefWindowProcA;
  if (c && c->edit == edit) {
    switch (msg) {
      // Claims all keys, as a dialog would otherwise take Enter and Escape for its own buttons.
      case WM_GETDLGCODE: return DLGC_WANTALLKEYS | CallWindowProcA(base, edit, msg, wp, lp);
      case WM_KEYDOWN:
        if (wp == VK_RETURN || wp == VK_ESCAPE) {
          end_edit(tree, wp == VK_ESCAPE);
          return 0;
        }
        break;
      case WM_CHAR:
        // The characters that follow the Enter and Escape key presses are kept from the edit; 27
        // is Escape.
        if (wp == '\r' || wp == 27) return 0;
        break;
      case WM_KILLFOCUS: {
        // The edit handles the loss of focus first, because end_edit destroys its window.
        const LRESULT r = CallWindowProcA(base, edit, msg, wp, lp);
        end_edit(tree, false);
        return r;
      }
      default: break;
    }
  }
  return CallWindowProcA(base, edit, msg, wp, lp);
}

}  // namespace

HWND edit_label(HWND hwnd, Item* item) {
  Control* c = control_of(hwnd);
  if (!c || !item) return nullptr;
  if (c->edit) end_edit(hwnd, false);
  if (!(c = control_of(hwnd)) || !(item = c->model.find(item->handle))) return nullptr;
  const HTREEITEM h = item->handle;
  ensure_visible(hwnd, *c, item);
  SetFocus(hwnd);
  NMTVDISPINFOA begin{};
  fill_item(item, begin.item);
  // A nonzero answer forbids the edit. Otherwise the item is looked up once more, since the parent
  // may have deleted it.
  if (notify_any(hwnd, TVN_BEGINLABELEDITA, &begin.hdr)) return nullptr;
  if (!(c = control_of(hwnd)) || !(item = c->model.find(h))) return nullptr;
  Geometry g;
  if (!geometry_of(hwnd, *c, item, g)) return nullptr;
  RECT client{};
  GetClientRect(hwnd, &client);
  // Leaves some room to type: a label 30 wide gives 46, one 20 wide the minimum of 40. The call
  // below cuts the width at the client's right edge.
  const int width = std::max<int>(g.label_right - g.label_left + 16, 40);
  const std::string text = text_of(hwnd, *c, item);
  HWND edit = CreateWindowExA(0, "Edit", text.c_str(), WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL,
                              g.label_left, g.row.top, std::min<int>(width, client.right - g.label_left),
                              g.row.bottom - g.row.top, hwnd, nullptr, nullptr, nullptr);
  if (!edit || !(c = control_of(hwnd))) return nullptr;
  if (c->font) SendMessageA(edit, WM_SETFONT, reinterpret_cast<WPARAM>(c->font), 0);
  // Set before the procedure is replaced, as edit_proc treats keys and focus specially just for
  // the window stored here.
  c->edit = edit;
  c->editing = c->model.find(h);
  c->edit_proc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&edit_proc)));
  SendMessageA(edit, EM_SETSEL, 0, -1);
  SetFocus(edit);
  return edit;
}

bool end_edit(HWND hwnd, bool cancel) {
  Control* c = control_of(hwnd);
  if (!c || !c->edit) return false;
  HWND edit = c->edit;
  Item* item = c->editing;
  // Taken first, so that the focus leaving the edit below ends nothing twice.
  c->edit = nullptr;
  c->editing = nullptr;
  // One more than the length, for the terminator GetWindowTextA writes: "hello" needs a buffer of
  // 6. The resize then cuts it to the 5 characters copied.
  std::string text(static_cast<std::size_t>(std::max(0, GetWindowTextLengthA(edit))) + 1, '\0');
  text.resize(static_cast<std::size_t>(std::max(0, GetWindowTextA(edit, text.data(), static_cast<int>(text.size())))));
  if (item) {
    NMTVDISPINFOA info{};
    fill_item(item, info.item);
    info.item.mask = TVIF_HANDLE | TVIF_PARAM | TVIF_TEXT;
    // A null text tells the parent that the edit was cancelled; its answer is then ignored.
    info.item.pszText = cancel ? nullptr : text.data();
    info.item.cchTextMax = cancel ? 0 : static_cast<int>(text.size()) + 1;
    const HTREEITEM h = item->handle;
    const LRESULT keep = notify_any(hwnd, TVN_ENDLABELEDITA, &info.hdr);
    // The text is stored if the parent agrees and the item still exists.
    if ((c = control_of(hwnd)) && !cancel && keep)
      if (Item* now = c->model.find(h)) {
        now->text = text;
        // The typed text replaces a callback text for good, so the parent is no longer asked for
        // it. The item keeps its place among its siblings; order_changed just records that their
        // order may not match the texts.
        now->text_callback = false;
        c->model.order_changed(now->parent);
      }
  }
  // Asked before the edit is destroyed. Focus that has already moved to another window must not be
  // pulled back to the tree.
  const bool had_focus = GetFocus() == edit;
  DestroyWindow(edit);
  if (IsWindow(hwnd)) {
    if (had_focus) SetFocus(hwnd);
    ctl::repaint(hwnd);
  }
  return true;
}

}  // namespace tw::user::tree
