// The rebar's window procedure: one model per rebar, the RB_ messages, the
// children moved into their bands, the window fitted to its rows, the
// children's commands and notifications passed to the parent, and the
// user's drags and double clicks on the band headers.
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>

#include <user/input.h>
#include <user/paint.h>
#include <user/queue.h>
#include <user/styles.h>
#include <user/window.h>

#include "base/internal/fixme.h"
#include "user/src/control_rebar.h"
#include "user/internal/wnd.h"

namespace tw::user {

// Painting lives in control_rebar_paint.cpp.
LRESULT rebar_paint(HWND hwnd, const RebarModel& model);
LRESULT rebar_erase(HWND hwnd, const RebarModel& model, HDC dc);

namespace {

// One drag of a band header, from WM_LBUTTONDOWN to end_drag(). The band is remembered by serial
// because an index may name another band once bands are moved, inserted or deleted during the
// drag.
struct Drag {
  bool active = false;
  // Set once a mouse move changes the layout; end_drag() sends RBN_LAYOUTCHANGED only then.
  bool moved = false;
  unsigned serial = 0;
  int offset = 0;  // from the band's left edge to the point that was grabbed
};

// What one rebar window keeps between messages. The bands and their rectangles live in model; the
// rest belongs to the window procedure.
struct Rebar {
  RebarModel model;
  HWND notify = nullptr;  // RB_SETPARENT; the parent when null
  HFONT font = nullptr;
  bool fitting = false;  // our own SetWindowPos comes back as WM_SIZE
  // The height update() last dealt with. RBN_HEIGHTCHANGE goes out when the rows' height differs
  // from it.
  int last_height = -1;
  // Starts at 1, so the serial 0 of an idle Drag matches no inserted band.
  unsigned next_serial = 1;
  Drag drag;
};

// One map per thread, so a rebar is found on the thread that created it. Entries are made at
// WM_NCCREATE and erased at WM_NCDESTROY.
std::unordered_map<HWND, std::unique_ptr<Rebar>>& rebars() {
  thread_local std::unordered_map<HWND, std::unique_ptr<Rebar>> map;
  return map;
}

Rebar* rebar_of(HWND hwnd) {
  auto it = rebars().find(hwnd);
  return it == rebars().end() ? nullptr : it->second.get();
}

// A client rectangle starts at 0, so its right edge is the width.
int client_width(HWND hwnd) {
  RECT r{};
  GetClientRect(hwnd, &r);
  return r.right;
}

HWND notify_window(HWND hwnd, const Rebar& rb) { return rb.notify ? rb.notify : GetParent(hwnd); }

// Fills the common header in place and sends it. hdr is the first member of the larger
// notification structs, so the receiver can cast the pointer back to the full type. With nobody to
// tell the answer is 0, which on_lbuttondown() takes as consent to a drag.
LRESULT notify(HWND hwnd, const Rebar& rb, UINT code, NMHDR* hdr) {
  *hdr = NMHDR{hwnd, static_cast<UINT_PTR>(GetDlgCtrlID(hwnd)), code};
  HWND to = notify_window(hwnd, rb);
  return to ? SendMessageA(to, WM_NOTIFY, hdr->idFrom, reinterpret_cast<LPARAM>(hdr)) : 0;
}

// index must be valid here. dwMask tells the receiver which of the band's fields are filled in.
LRESULT notify_band(HWND hwnd, const Rebar& rb, UINT code, int index) {
  const RebarBand& b = rb.model.bands[index];
  NMREBAR nm{};
  nm.dwMask = RBNM_ID | RBNM_STYLE | RBNM_LPARAM;
  nm.uBand = static_cast<UINT>(index);
  nm.fStyle = b.style;
  nm.wID = b.id;
  nm.lParam = b.param;
  return notify(hwnd, rb, code, &nm.hdr);
}

// The index is unsigned, so a caller's -1 arrives as a huge number and fails this one test.
bool valid(const Rebar& rb, WPARAM index) { return index < rb.model.bands.size(); }

// --- layout --------------------------------------------------------------------

// Moves each child into its band (the parent may adjust the place through
// RBN_CHILDSIZE) and hides the children of hidden bands.
void place_children(HWND hwnd, Rebar& rb) {
  // Child rectangles are worked out for the present width first; the loop below reads them.
  rb.model.lay_out(client_width(hwnd));
  for (std::size_t i = 0; i < rb.model.bands.size(); ++i) {
    const RebarBand& b = rb.model.bands[i];
    // A child may have been destroyed without the band being told, so its handle is checked before
    // use.
    if (!b.child || !IsWindow(b.child)) continue;
    if (b.hidden()) {
      if (IsWindowVisible(b.child)) ShowWindow(b.child, SW_HIDE);
      continue;
    }
    NMREBARCHILDSIZE nm{};
    nm.uBand = static_cast<UINT>(i);
    nm.wID = b.id;
    nm.rcChild = b.child_rect;
    nm.rcBand = b.rect;
    RECT now{};
    GetWindowRect(b.child, &now);
    // GetWindowRect answers in screen coordinates while child_rect is in the rebar's client
    // coordinates. The two corners are mapped so that the rectangles can be compared.
    MapWindowPoints(nullptr, hwnd, reinterpret_cast<POINT*>(&now), 2);
    // A child already in place is neither announced nor moved. If the parent chose another place
    // through RBN_CHILDSIZE, the child differs from child_rect, so the parent is asked again at
    // each later layout.
    if (!EqualRect(&now, &b.child_rect)) {
      HWND child = b.child;
      notify(hwnd, rb, RBN_CHILDSIZE, &nm.hdr);
      // Read back from the notification and not from the band, since the handler may have changed
      // it.
      const RECT& c = nm.rcChild;
      SetWindowPos(child, nullptr, c.left, c.top, c.right - c.left, c.bottom - c.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // Shown after the move, so the child does not appear at its old place first. SW_SHOWNA leaves
    // the activation alone.
    if (!IsWindowVisible(b.child)) ShowWindow(b.child, SW_SHOWNA);
  }
}

// Lays the window along its parent (or keeps its place) at the rows' height.
void fit_window(HWND hwnd, Rebar& rb) {
  const LONG style = GetWindowLongA(hwnd, GWL_STYLE);
  HWND parent = GetParent(hwnd);
  // Left alone: a bar with CCS_NORESIZE, one without a parent, and a call that arrives while the
  // bar is already being resized.
  if ((style & CCS_NORESIZE) || !parent || rb.fitting) return;
  RECT pc{}, wr{};
  GetClientRect(parent, &pc);
  GetWindowRect(hwnd, &wr);
  const int width = (style & CCS_NOPARENTALIGN) ? wr.right - wr.left : pc.right;
  // The height depends on how the bands fall into rows at this width, so the layout comes before
  // bar_height().
  rb.model.lay_out(width);
  const int height = rb.model.bar_height();
  // SetWindowPos sends WM_SIZE before it returns. on_size() sees this flag and leaves at once;
  // without it the resize would start another fit from inside this one.
  rb.fitting = true;
  if (style & CCS_NOPARENTALIGN) {
    SetWindowPos(hwnd, nullptr, 0, 0, width, height, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
  } else {
    // CCS_BOTTOM is made of more than one bit and shares them with other alignment styles, so the
    // whole value is compared. In a parent 300 high, a bar of 40 at the bottom gets top 260.
    const bool bottom = (style & CCS_BOTTOM) == CCS_BOTTOM;
    SetWindowPos(hwnd, nullptr, 0, bottom ? pc.bottom - height : 0, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  rb.fitting = false;
}

// After any change of the bands: children placed, window fitted, and the
// parent told when the height changed.
void update(HWND hwnd, Rebar& rb) {
  place_children(hwnd, rb);
  InvalidateRect(hwnd, nullptr, TRUE);
  const int height = rb.model.bar_height();
  if (height == rb.last_height) return;
  // Stored before the window is fitted and the parent told, so a handler that sends a message back
  // does not get the same height announced again.
  rb.last_height = height;
  fit_window(hwnd, rb);
  // Placed a second time because fitting may have changed the width, and with it the bands'
  // rectangles.
  place_children(hwnd, rb);
  NMHDR nm{};
  notify(hwnd, rb, RBN_HEIGHTCHANGE, &nm);
}

// A fingerprint of the layout, compared before and after an operation to tell whether anything
// moved. One band in row 0 from 0 to 200 with its bottom at 24 gives "0:0,200,24;". Changes of
// text, colour or child do not show in it.
std::string rows_of(const RebarModel& m) {
  std::string s;
  for (const RebarBand& b : m.bands)
    s += std::to_string(b.row) + ":" + std::to_string(b.rect.left) + "," + std::to_string(b.rect.right) + "," +
         std::to_string(b.rect.bottom) + ";";
  return s;
}

// --- band info -------------------------------------------------------------------

template <typename Field>
bool covers(const REBARBANDINFOA* info, const Field REBARBANDINFOA::*field) {
  // The offset is measured on a probe object because the field comes as a member pointer. Callers
  // built for a shorter struct pass a smaller cbSize, and a field counts only if it ends within
  // that size: 4 bytes at offset 80 need a cbSize of at least 84.
  const REBARBANDINFOA probe{};
  const auto offset = reinterpret_cast<const char*>(&(probe.*field)) - reinterpret_cast<const char*>(&probe);
  return info->cbSize >= offset + sizeof(Field);
}

// The smallest struct accepted. Fields up to wID are then present without asking covers(); the
// later ones need that test.
bool usable(const REBARBANDINFOA* info) { return info && info->cbSize >= REBARBANDINFOA_V3_SIZE; }

// The window is hidden, not destroyed, and stays a child of the rebar.
void release_child(HWND child) {
  if (child && IsWindow(child)) ShowWindow(child, SW_HIDE);
}

// Copies the fields named in fMask and leaves the others as they were; for a new band those are
// the defaults of RebarBand. Nothing is laid out here, so callers follow it with update().
void set_info(HWND hwnd, RebarBand& b, const REBARBANDINFOA& info) {
  const UINT m = info.fMask;
  if (m & RBBIM_STYLE) b.style = info.fStyle;
  if (m & RBBIM_COLORS) {
    b.fore = info.clrFore;
    b.back = info.clrBack;
  }
  // A null lpText clears the text.
  if (m & RBBIM_TEXT) b.text = info.lpText ? info.lpText : "";
  if (m & RBBIM_IMAGE) b.image = info.iImage;
  if (m & RBBIM_CHILD) {
    // Setting the same child again must not hide it, so just a child that is being replaced is
    // released.
    if (b.child != info.hwndChild) release_child(b.child);
    b.child = info.hwndChild;
    // place_children() positions children in the rebar's client coordinates, which holds only for
    // windows whose parent is the rebar.
    if (b.child && GetParent(b.child) != hwnd) SetParent(b.child, hwnd);
  }
  if (m & RBBIM_CHILDSIZE) {
    b.min_child_cx = static_cast<int>(info.cxMinChild);
    b.min_child_cy = static_cast<int>(info.cyMinChild);
    // cyIntegral is the last of the three fields, so a struct that reaches it holds cyChild and
    // cyMaxChild too.
    if (covers(&info, &REBARBANDINFOA::cyIntegral)) {
      b.child_cy = static_cast<int>(info.cyChild);
      b.max_child_cy = static_cast<int>(info.cyMaxChild);
      b.integral = static_cast<int>(info.cyIntegral);
    }
  }
  if (m & RBBIM_SIZE) b.cx = static_cast<int>(info.cx);
  if (m & RBBIM_BACKGROUND) b.background = info.hbmBack;
  if (m & RBBIM_ID) b.id = info.wID;
  if ((m & RBBIM_IDEALSIZE) && covers(&info, &REBARBANDINFOA::cxIdeal)) b.ideal = static_cast<int>(info.cxIdeal);
  if ((m & RBBIM_LPARAM) && covers(&info, &REBARBANDINFOA::lParam)) b.param = info.lParam;
  if ((m & RBBIM_HEADERSIZE) && covers(&info, &REBARBANDINFOA::cxHeader)) b.header = static_cast<int>(info.cxHeader);
}

// The reverse of set_info(): fills the fields asked for in fMask, as far as the caller's struct
// reaches, and leaves the rest of it untouched.
void get_info(const RebarModel& model, const RebarBand& b, REBARBANDINFOA& info) {
  const UINT m = info.fMask;
  if (m & RBBIM_STYLE) info.fStyle = b.style;
  if (m & RBBIM_COLORS) {
    info.clrFore = b.fore;
    info.clrBack = b.back;
  }
  if ((m & RBBIM_TEXT) && info.lpText && info.cch > 0) {
    // cch counts the terminator: "Toolbar" with cch 5 gives "Tool" and a NUL. The test for cch > 0
    // above keeps the subtraction from wrapping.
    const std::size_t n = std::min<std::size_t>(b.text.size(), info.cch - 1);
    std::memcpy(info.lpText, b.text.data(), n);
    info.lpText[n] = '\0';
  }
  if (m & RBBIM_IMAGE) info.iImage = b.image;
  if (m & RBBIM_CHILD) info.hwndChild = b.child;
  if (m & RBBIM_CHILDSIZE) {
    info.cxMinChild = static_cast<UINT>(b.min_child_cx);
    info.cyMinChild = static_cast<UINT>(b.min_child_cy);
    if (covers(&info, &REBARBANDINFOA::cyIntegral)) {
      info.cyChild = static_cast<UINT>(b.child_cy);
      info.cyMaxChild = static_cast<UINT>(b.max_child_cy);
      info.cyIntegral = static_cast<UINT>(b.integral);
    }
  }
  if (m & RBBIM_SIZE) info.cx = static_cast<UINT>(b.cx);
  if (m & RBBIM_BACKGROUND) info.hbmBack = b.background;
  if (m & RBBIM_ID) info.wID = b.id;
  if ((m & RBBIM_IDEALSIZE) && covers(&info, &REBARBANDINFOA::cxIdeal)) info.cxIdeal = static_cast<UINT>(b.ideal);
  if ((m & RBBIM_LPARAM) && covers(&info, &REBARBANDINFOA::lParam)) info.lParam = b.param;
  // Answers the header width the model computes for the band, not the stored header value that
  // set_info() writes.
  if ((m & RBBIM_HEADERSIZE) && covers(&info, &REBARBANDINFOA::cxHeader))
    info.cxHeader = static_cast<UINT>(model.header_width(b, b.gripper));
}

// --- messages ------------------------------------------------------------------------

LRESULT rb_insertband(HWND hwnd, Rebar& rb, WPARAM wp, const REBARBANDINFOA* info) {
  if (!usable(info)) return FALSE;
  auto& bands = rb.model.bands;
  const auto at = static_cast<INT_PTR>(wp);
  // A negative position, or one past the end, appends. With 3 bands, -1, 3 and 9 all give index 3,
  // while 1 puts the new band before the present band 1.
  const std::size_t index = at < 0 || static_cast<std::size_t>(at) > bands.size() ? bands.size() : at;
  RebarBand b;
  // The serial stays with the band for its lifetime, whatever its index becomes.
  b.serial = rb.next_serial++;
  set_info(hwnd, b, *info);
  bands.insert(bands.begin() + static_cast<std::ptrdiff_t>(index), b);
  update(hwnd, rb);
  return TRUE;
}

LRESULT rb_deleteband(HWND hwnd, Rebar& rb, WPARAM index) {
  if (!valid(rb, index)) return FALSE;
  // Sent while the band is still in the model, so the handler can ask about it.
  notify_band(hwnd, rb, RBN_DELETINGBAND, static_cast<int>(index));
  if (!valid(rb, index)) return FALSE;  // the handler took it away
  // A copy, because the band's id, style, param and child are needed after the erase.
  RebarBand gone = rb.model.bands[index];
  rb.model.bands.erase(rb.model.bands.begin() + static_cast<std::ptrdiff_t>(index));
  release_child(gone.child);
  NMREBAR nm{};
  nm.dwMask = RBNM_ID | RBNM_STYLE | RBNM_LPARAM;
  nm.uBand = static_cast<UINT>(index);
  nm.fStyle = gone.style;
  nm.wID = gone.id;
  nm.lParam = gone.param;
  // Filled by hand and not through notify_band(), since the index no longer names the deleted
  // band.
  notify(hwnd, rb, RBN_DELETEDBAND, &nm.hdr);
  update(hwnd, rb);
  return TRUE;
}

LRESULT rb_setbandinfo(HWND hwnd, Rebar& rb, WPARAM index, const REBARBANDINFOA* info) {
  if (!valid(rb, index) || !usable(info)) return FALSE;
  set_info(hwnd, rb.model.bands[index], *info);
  update(hwnd, rb);
  return TRUE;
}

LRESULT rb_getbandinfo(Rebar& rb, WPARAM index, REBARBANDINFOA* info) {
  if (!valid(rb, index) || !usable(info)) return FALSE;
  get_info(rb.model, rb.model.bands[index], *info);
  return TRUE;
}

LRESULT rb_getrect(Rebar& rb, WPARAM index, RECT* out) {
  if (!valid(rb, index) || !out) return FALSE;
  *out = rb.model.bands[index].rect;
  return TRUE;
}

LRESULT rb_getbandborders(Rebar& rb, WPARAM index, RECT* out) {
  if (!valid(rb, index) || !out) return 0;
  const RebarModel& m = rb.model;
  const RebarBand& b = m.bands[index];
  // The left border is the header plus the child's edge, if the band has one. The other three
  // sides stay 0 without RBS_BANDBORDERS.
  const int edge = (b.style & RBBS_CHILDEDGE) ? RebarModel::kChildEdge : 0;
  *out = RECT{m.header_width(b, b.gripper) + edge, 0, 0, 0};
  if (m.style & RBS_BANDBORDERS) {
    // Each border is the gap between band and child. A band of 0..200 by 0..30 with a child of
    // 60..196 by 3..27 gives top 3, right 4 and bottom 3.
    out->top = b.child_rect.top - b.rect.top;
    out->right = b.rect.right - b.child_rect.right;
    out->bottom = b.rect.bottom - b.child_rect.bottom;
  }
  return 0;
}

LRESULT rb_hittest(Rebar& rb, RBHITTESTINFO* info) {
  // A missing struct gets the same answer as a point on no band.
  if (!info) return -1;
  info->iBand = rb.model.hit_test(info->pt, &info->flags);
  return info->iBand;
}

LRESULT rb_showband(HWND hwnd, Rebar& rb, WPARAM index, bool show) {
  if (!valid(rb, index)) return FALSE;
  UINT& style = rb.model.bands[index].style;
  // Only the style bit changes here; update() then lays out the bands and place_children() hides
  // or shows the child.
  style = show ? style & ~static_cast<UINT>(RBBS_HIDDEN) : style | RBBS_HIDDEN;
  update(hwnd, rb);
  return TRUE;
}

LRESULT rb_maximize(HWND hwnd, Rebar& rb, WPARAM index, bool ideal) {
  if (!valid(rb, index)) return 0;
  rb.model.maximize(static_cast<int>(index), ideal, client_width(hwnd));
  update(hwnd, rb);
  return 0;
}

LRESULT rb_minimize(HWND hwnd, Rebar& rb, WPARAM index) {
  if (!valid(rb, index)) return 0;
  rb.model.minimize(static_cast<int>(index));
  update(hwnd, rb);
  return 0;
}

LRESULT rb_moveband(HWND hwnd, Rebar& rb, WPARAM from, LPARAM to) {
  // If move() refuses, nothing is laid out again.
  if (!rb.model.move(static_cast<int>(from), static_cast<int>(to))) return FALSE;
  update(hwnd, rb);
  return TRUE;
}

// Serves both a click on the chevron, with lp 0, and RB_PUSHCHEVRON, whose lp is handed to the
// parent in lParamNM.
LRESULT push_chevron(HWND hwnd, Rebar& rb, WPARAM index, LPARAM lp) {
  if (!valid(rb, index)) return 0;
  const RebarBand& b = rb.model.bands[index];
  NMREBARCHEVRON nm{};
  nm.uBand = static_cast<UINT>(index);
  nm.wID = b.id;
  nm.lParam = b.param;
  // RB_PUSHCHEVRON may name a band that shows no chevron; the parent then gets the whole band to
  // place its menu by.
  nm.rc = b.chevron ? b.chevron_rect : b.rect;
  nm.lParamNM = lp;
  notify(hwnd, rb, RBN_CHEVRONPUSHED, &nm.hdr);
  return 0;
}

LRESULT rb_sizetorect(HWND hwnd, Rebar& rb, const RECT* r) {
  if (!r) return FALSE;
  const std::string before = rows_of(rb.model);
  // Keeps on_size() from fitting the bar back along its parent while it takes the given rectangle.
  // update() lays out the bands afterwards.
  rb.fitting = true;
  SetWindowPos(hwnd, nullptr, r->left, r->top, r->right - r->left, r->bottom - r->top, SWP_NOZORDER | SWP_NOACTIVATE);
  rb.fitting = false;
  update(hwnd, rb);
  // TRUE means the bands' layout changed, not merely that the window was moved.
  return rows_of(rb.model) != before ? TRUE : FALSE;
}

// slot refers to a colour in the model; the previous value is the message's answer.
LRESULT rb_setcolor(COLORREF& slot, LPARAM lp) {
  const COLORREF old = slot;
  slot = static_cast<COLORREF>(lp);
  return static_cast<LRESULT>(old);
}

// --- window ------------------------------------------------------------------------

LRESULT on_nccreate(HWND hwnd, WPARAM wp, LPARAM lp) {
  auto& map = rebars();
  // Drops entries whose window is gone without a WM_NCDESTROY having reached this map. erase()
  // returns the next iterator, so the loop steps forward in either case.
  for (auto it = map.begin(); it != map.end();) it = IsWindow(it->first) ? std::next(it) : map.erase(it);
  // Made before DefWindowProcA runs, so the state exists when WM_CREATE and other early messages
  // arrive.
  map[hwnd] = std::make_unique<Rebar>();
  return DefWindowProcA(hwnd, WM_NCCREATE, wp, lp);
}

LRESULT on_create(HWND hwnd, Rebar& rb, const CREATESTRUCTA* cs) {
  rb.model.style = cs ? static_cast<DWORD>(cs->style) : 0;
  fit_window(hwnd, rb);
  place_children(hwnd, rb);
  // Taken from the first layout, so that creating the bar does not count as a change of height in
  // the next update().
  rb.last_height = rb.model.bar_height();
  return 0;
}

LRESULT on_size(HWND hwnd, Rebar& rb) {
  // A resize of our own making; whoever set the flag does the layout.
  if (rb.fitting) return 0;
  const std::string before = rows_of(rb.model);
  fit_window(hwnd, rb);
  update(hwnd, rb);
  if (rb.model.style & RBS_AUTOSIZE) {
    NMRBAUTOSIZE nm{};
    // RBN_AUTOSIZE is sent for each outside resize of such a bar, and this field says whether the
    // bands really moved. rcTarget is the client area; rcActual has the same width but the height
    // of the rows.
    nm.fChanged = rows_of(rb.model) != before;
    GetClientRect(hwnd, &nm.rcTarget);
    nm.rcActual = RECT{0, 0, nm.rcTarget.right, rb.model.bar_height()};
    notify(hwnd, rb, RBN_AUTOSIZE, &nm.hdr);
  }
  return 0;
}

LRESULT on_stylechanged(HWND hwnd, Rebar& rb, WPARAM which, const STYLESTRUCT* ss) {
  // A change of the extended style arrives through the same message and is ignored.
  if (which == static_cast<WPARAM>(GWL_STYLE) && ss) {
    rb.model.style = ss->styleNew;
    update(hwnd, rb);
  }
  return 0;
}

// The children send their messages to the rebar because it is their parent. They are passed on
// unchanged, and the answer goes back to the child.
LRESULT forward(HWND hwnd, Rebar& rb, UINT msg, WPARAM wp, LPARAM lp) {
  HWND to = notify_window(hwnd, rb);
  return to ? SendMessageA(to, msg, wp, lp) : 0;
}

// --- mouse ---------------------------------------------------------------------------

int index_of_serial(const RebarModel& m, unsigned serial) {
  for (std::size_t i = 0; i < m.bands.size(); ++i)
    if (m.bands[i].serial == serial) return static_cast<int>(i);
  return -1;
}

LRESULT on_lbuttondown(HWND hwnd, Rebar& rb, LPARAM lp) {
  const POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
  UINT flags = 0;
  const int index = rb.model.hit_test(pt, &flags);
  if (flags == RBHT_CHEVRON) return push_chevron(hwnd, rb, static_cast<WPARAM>(index), 0);
  // A drag starts on the gripper or the caption; presses elsewhere do nothing.
  if (flags != RBHT_GRABBER && flags != RBHT_CAPTION) return 0;
  // A nonzero answer from the parent forbids the drag.
  if (notify_band(hwnd, rb, RBN_BEGINDRAG, index)) return 0;
  // Grabbing at x 125 a band that starts at 120 gives offset 5. When the mouse is later at 180,
  // on_mousemove() asks for a left edge at 175, so the band does not jump to the pointer.
  rb.drag = Drag{true, false, rb.model.bands[index].serial, pt.x - rb.model.bands[index].rect.left};
  // With the capture, moves and the button's release arrive even when the mouse has left the bar.
  SetCapture(hwnd);
  return 0;
}

// The row under y: -1 above the first, row_count() below the last.
int row_at(const RebarModel& m, int y) {
  // Start values that any band replaces. With rows at 0..24 and 26..50, y 10 gives 0, 25 gives -2,
  // 60 gives 2 and -3 gives -1. Without any placed band, top stays at its maximum and the answer
  // is -1.
  int top = INT32_MAX, bottom = INT32_MIN;
  for (const RebarBand& b : m.bands) {
    // A band with a negative row has no place on the bar and must not stretch its limits.
    if (b.row < 0) continue;
    top = std::min(top, static_cast<int>(b.rect.top));
    bottom = std::max(bottom, static_cast<int>(b.rect.bottom));
    if (y >= b.rect.top && y < b.rect.bottom) return b.row;
  }
  if (y < top) return -1;
  if (y >= bottom) return m.row_count();
  return -2;  // on a separator: stay
}

LRESULT on_mousemove(HWND hwnd, Rebar& rb, LPARAM lp) {
  if (!rb.drag.active) return 0;
  const int index = index_of_serial(rb.model, rb.drag.serial);
  // The band was deleted during the drag; moves are ignored until the drag ends.
  if (index < 0) return 0;
  const POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
  const std::string before = rows_of(rb.model);
  const int row = row_at(rb.model, pt.y);
  if (row != -2 && row != rb.model.bands[index].row) {
    rb.model.move_to_row(index, row, pt.x);
    // Laid out before the edge is dragged, since the drag below works on the band's place in its
    // new row.
    update(hwnd, rb);
  }
  // The grabbed point follows the mouse, in the band's new row too.
  rb.model.drag_edge(index_of_serial(rb.model, rb.drag.serial), pt.x - rb.drag.offset);
  update(hwnd, rb);
  // Stays set even if the band is dragged back to where it began.
  if (rows_of(rb.model) != before) rb.drag.moved = true;
  return 0;
}

LRESULT end_drag(HWND hwnd, Rebar& rb) {
  if (!rb.drag.active) return 0;
  const Drag drag = rb.drag;
  // Cleared before the capture is released: ReleaseCapture sends WM_CAPTURECHANGED, which comes
  // back to this function. The nested call finds no active drag and leaves, so RBN_ENDDRAG goes
  // out once.
  rb.drag = Drag{};
  if (GetCapture() == hwnd) ReleaseCapture();
  const int index = index_of_serial(rb.model, drag.serial);
  // A band deleted during the drag has no index to report, so its end passes without RBN_ENDDRAG.
  if (index >= 0) notify_band(hwnd, rb, RBN_ENDDRAG, index);
  NMHDR nm{};
  if (drag.moved) notify(hwnd, rb, RBN_LAYOUTCHANGED, &nm);
  return 0;
}

LRESULT on_lbuttondblclk(HWND hwnd, Rebar& rb, LPARAM lp) {
  const POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
  UINT flags = 0;
  const int index = rb.model.hit_test(pt, &flags);
  if (flags == RBHT_CHEVRON) return push_chevron(hwnd, rb, static_cast<WPARAM>(index), 0);
  if (flags != RBHT_GRABBER && flags != RBHT_CAPTION) return 0;
  RebarModel& m = rb.model;
  // A double click toggles the band. If the other bands in its row are already at their minimum
  // widths, it has all the room it can get and is minimized; otherwise it is maximized. With a
  // neighbour 150 wide whose minimum is 60 it grows; with the neighbour at 60 it shrinks. A band
  // alone in its row is minimized.
  bool others_at_minimum = true;
  for (std::size_t i = 0; i < m.bands.size(); ++i)
    if (static_cast<int>(i) != index && m.bands[i].row == m.bands[index].row &&
        m.bands[i].rect.right - m.bands[i].rect.left > m.min_width(m.bands[i]))
      others_at_minimum = false;
  if (others_at_minimum)
    m.minimize(index);
  else
    m.maximize(index, false, client_width(hwnd));
  update(hwnd, rb);
  NMHDR nm{};
  notify(hwnd, rb, RBN_LAYOUTCHANGED, &nm);
  return 0;
}

LRESULT on_ncdestroy(HWND hwnd) {
  // This frees the Rebar that rebar_proc still refers to, so nothing after it may touch that
  // state. That is why this function takes just the handle.
  rebars().erase(hwnd);
  return DefWindowProcA(hwnd, WM_NCDESTROY, 0, 0);
}

LRESULT unknown(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  // Reports messages in the control's own range that the switch does not handle, then gives them
  // the default treatment. WM_USER itself is answered in rebar_proc.
  if (msg > WM_USER && msg < WM_USER + 0x100) tw::detail::fixme("rebar WM_USER+" + std::to_string(msg - WM_USER));
  return DefWindowProcA(hwnd, msg, wp, lp);
}

template <typename T>
T* ptr(LPARAM lp) {
  return reinterpret_cast<T*>(lp);
}

LRESULT CALLBACK rebar_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) return on_nccreate(hwnd, wp, lp);
  Rebar* p = rebar_of(hwnd);
  // Messages before WM_NCCREATE or after WM_NCDESTROY find no state and get the default treatment.
  if (!p) return DefWindowProcA(hwnd, msg, wp, lp);
  Rebar& rb = *p;
  switch (msg) {
    case WM_CREATE: return on_create(hwnd, rb, ptr<const CREATESTRUCTA>(lp));
    case WM_SIZE: return on_size(hwnd, rb);
    case WM_STYLECHANGED: return on_stylechanged(hwnd, rb, wp, ptr<const STYLESTRUCT>(lp));
    case WM_SETFONT: rb.font = reinterpret_cast<HFONT>(wp); return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(rb.font);
    case WM_COMMAND: return forward(hwnd, rb, msg, wp, lp);
    case WM_NOTIFY: return forward(hwnd, rb, msg, wp, lp);
    case WM_USER: return 0;  // the dialog manager asks for a default button: none
    case WM_PAINT: return rebar_paint(hwnd, rb.model);
    case WM_ERASEBKGND: return rebar_erase(hwnd, rb.model, reinterpret_cast<HDC>(wp));
    case WM_LBUTTONDOWN: return on_lbuttondown(hwnd, rb, lp);
    case WM_MOUSEMOVE: return on_mousemove(hwnd, rb, lp);
    case WM_LBUTTONUP: return end_drag(hwnd, rb);
    // Losing the capture to another window ends the drag just as the button's release does;
    // whichever comes second finds nothing to do.
    case WM_CAPTURECHANGED: return end_drag(hwnd, rb);
    case WM_LBUTTONDBLCLK: return on_lbuttondblclk(hwnd, rb, lp);
    case RB_INSERTBANDA: return rb_insertband(hwnd, rb, wp, ptr<const REBARBANDINFOA>(lp));
    case RB_DELETEBAND: return rb_deleteband(hwnd, rb, wp);
    case RB_SETBANDINFOA: return rb_setbandinfo(hwnd, rb, wp, ptr<const REBARBANDINFOA>(lp));
    case RB_GETBANDINFOA: return rb_getbandinfo(rb, wp, ptr<REBARBANDINFOA>(lp));
    // Answers the window set before, or null if the parent was in use. Setting null returns the
    // notifications to the parent.
    case RB_SETPARENT: { HWND old = rb.notify; rb.notify = reinterpret_cast<HWND>(wp); return reinterpret_cast<LRESULT>(old); }
    case RB_HITTEST: return rb_hittest(rb, ptr<RBHITTESTINFO>(lp));
    case RB_GETRECT: return rb_getrect(rb, wp, ptr<RECT>(lp));
    case RB_GETBANDCOUNT: return static_cast<LRESULT>(rb.model.bands.size());
    case RB_GETROWCOUNT: return rb.model.row_count();
    case RB_GETROWHEIGHT: return valid(rb, wp) ? rb.model.row_height(rb.model.bands[wp].row) : 0;
    case RB_IDTOINDEX: return rb.model.index_of_id(static_cast<UINT>(wp));
    case RB_SETBKCOLOR: return rb_setcolor(rb.model.back, lp);
    case RB_GETBKCOLOR: return static_cast<LRESULT>(rb.model.back);
    case RB_SETTEXTCOLOR: return rb_setcolor(rb.model.text, lp);
    case RB_GETTEXTCOLOR: return static_cast<LRESULT>(rb.model.text);
    case RB_SIZETORECT: return rb_sizetorect(hwnd, rb, ptr<const RECT>(lp));
    case RB_GETBARHEIGHT: return rb.model.bar_height();
    case RB_MINIMIZEBAND: return rb_minimize(hwnd, rb, wp);
    // A nonzero lp asks for the band's ideal width.
    case RB_MAXIMIZEBAND: return rb_maximize(hwnd, rb, wp, lp != 0);
    case RB_GETBANDBORDERS: return rb_getbandborders(rb, wp, ptr<RECT>(lp));
    case RB_SHOWBAND: return rb_showband(hwnd, rb, wp, lp != 0);
    case RB_MOVEBAND: return rb_moveband(hwnd, rb, wp, lp);
    case RB_PUSHCHEVRON: return push_chevron(hwnd, rb, wp, lp);
    case WM_NCDESTROY: return on_ncdestroy(hwnd);
    default: return unknown(hwnd, msg, wp, lp);
  }
}

}  // namespace

void register_rebar_class() {
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  // Without CS_DBLCLKS the window would get no WM_LBUTTONDBLCLK, and the header's toggle would not
  // work.
  wc.style = CS_DBLCLKS | CS_GLOBALCLASS;
  wc.lpfnWndProc = rebar_proc;
  wc.lpszClassName = REBARCLASSNAMEA;
  register_system_class(wc);
}

}  // namespace tw::user
