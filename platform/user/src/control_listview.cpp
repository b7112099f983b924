// The list view in report mode: its model, notifications, input and painting.
#include "user/src/control_listview.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_map>

#include <user/styles.h>
#include <user/window.h>
#include <winnls.h>

#include "base/internal/fixme.h"
#include "user/internal/control_channel.h"
#include "user/src/control_paint.h"
#include "user/internal/wnd.h"

namespace tw::user {

int ListViewModel::place(const std::string& text, int sort, int wanted) const {
  const int n = static_cast<int>(rows.size());
  if (sort == 0) return std::clamp(wanted, 0, n);
  int at = 0;
  while (at < n) {
    const int cmp = lstrcmpiA(rows[static_cast<size_t>(at)].texts[0].c_str(), text.c_str());
    if (sort > 0 ? cmp > 0 : cmp < 0) break;
    ++at;
  }
  return at;
}

std::string ListViewModel::text(int row, int column) const {
  if (row < 0 || row >= static_cast<int>(rows.size()) || column < 0) return {};
  const ListViewRow& r = rows[static_cast<size_t>(row)];
  return column < static_cast<int>(r.texts.size()) ? r.texts[static_cast<size_t>(column)] : std::string();
}

namespace {

DWORD style_of(HWND h) { return static_cast<DWORD>(GetWindowLongPtrA(h, GWL_STYLE)); }

std::unordered_map<HWND, std::unique_ptr<ListViewModel>>& views() {
  thread_local std::unordered_map<HWND, std::unique_ptr<ListViewModel>> map;
  return map;
}

ListViewModel* model_of(HWND hwnd) {
  auto it = views().find(hwnd);
  return it == views().end() ? nullptr : it->second.get();
}

int sort_of(HWND hwnd) {
  const DWORD style = style_of(hwnd);
  return (style & LVS_SORTASCENDING) ? 1 : (style & LVS_SORTDESCENDING) ? -1 : 0;
}

LRESULT notify(HWND hwnd, UINT code, NMHDR* hdr) {
  hdr->hwndFrom = hwnd;
  hdr->idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(hwnd));
  hdr->code = code;
  HWND parent = GetParent(hwnd);
  return parent ? SendMessageA(parent, WM_NOTIFY, hdr->idFrom, reinterpret_cast<LPARAM>(hdr)) : 0;
}

LRESULT notify_item(HWND hwnd, UINT code, int item, UINT new_state, UINT old_state, UINT changed, LPARAM param) {
  NMLISTVIEW nm{};
  nm.iItem = item;
  nm.uNewState = new_state;
  nm.uOldState = old_state;
  nm.uChanged = changed;
  nm.lParam = param;
  return notify(hwnd, code, &nm.hdr);
}

// Row metrics from the control's font.
struct Metrics {
  int header = 0;
  int row = 0;
};
Metrics metrics_of(HWND hwnd) {
  HDC hdc = GetDC(hwnd);
  auto font = reinterpret_cast<HFONT>(SendMessageA(hwnd, WM_GETFONT, 0, 0));
  HGDIOBJ old = font ? SelectObject(hdc, font) : nullptr;
  TEXTMETRICA tm{};
  GetTextMetricsA(hdc, &tm);
  if (old) SelectObject(hdc, old);
  ReleaseDC(hwnd, hdc);
  const int h = std::max(8, static_cast<int>(tm.tmHeight));
  Metrics m;
  m.row = h + 2;
  m.header = (style_of(hwnd) & LVS_NOCOLUMNHEADER) ? 0 : h + 6;
  return m;
}

// Changes one row's state under mask, asking and telling the parent; false
// when the parent kept it or the row went meanwhile.
bool change_state(HWND hwnd, int item, UINT state, UINT mask) {
  ListViewModel* m = model_of(hwnd);
  if (!m || item < 0 || item >= static_cast<int>(m->rows.size())) return false;
  const UINT old_state = m->rows[static_cast<size_t>(item)].state;
  const UINT new_state = (old_state & ~mask) | (state & mask);
  if (new_state == old_state) return true;
  const LPARAM param = m->rows[static_cast<size_t>(item)].param;
  if (notify_item(hwnd, LVN_ITEMCHANGING, item, new_state, old_state, LVIF_STATE, param)) return false;
  m = model_of(hwnd);
  if (!m || item >= static_cast<int>(m->rows.size())) return false;
  // One selection at a time: the other selected rows are cleared first.
  if ((new_state & LVIS_SELECTED) && !(old_state & LVIS_SELECTED) && (style_of(hwnd) & LVS_SINGLESEL))
    for (int i = 0; i < static_cast<int>(m->rows.size()); ++i)
      if (i != item && (m->rows[static_cast<size_t>(i)].state & LVIS_SELECTED)) {
        change_state(hwnd, i, 0, LVIS_SELECTED);
        m = model_of(hwnd);
        if (!m || item >= static_cast<int>(m->rows.size())) return false;
      }
  // Only one row holds the focus.
  if ((new_state & LVIS_FOCUSED) && !(old_state & LVIS_FOCUSED))
    for (ListViewRow& r : m->rows) r.state &= ~LVIS_FOCUSED;
  m->rows[static_cast<size_t>(item)].state = new_state;
  ctl::repaint(hwnd);
  notify_item(hwnd, LVN_ITEMCHANGED, item, new_state, old_state, LVIF_STATE, param);
  return true;
}

BOOL set_state(HWND hwnd, int item, UINT state, UINT mask) {
  ListViewModel* m = model_of(hwnd);
  if (!m) return FALSE;
  if (item >= 0) return change_state(hwnd, item, state, mask) ? TRUE : FALSE;
  for (int i = 0; m && i < static_cast<int>(m->rows.size()); ++i, m = model_of(hwnd)) change_state(hwnd, i, state, mask);
  return TRUE;
}

void copy_out(const std::string& text, LPSTR buffer, int size) {
  if (!buffer || size <= 0) return;
  const size_t n = std::min(text.size(), static_cast<size_t>(size - 1));
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
}

LRESULT insert_item(HWND hwnd, ListViewModel& m, const LVITEMA* in) {
  if (!in || in->iSubItem != 0) return -1;
  ListViewRow row;
  std::string text;
  if ((in->mask & LVIF_TEXT) && in->pszText) {
    if (in->pszText == LPSTR_TEXTCALLBACKA)
      tw::detail::fixme("list view LPSTR_TEXTCALLBACK");
    else
      text = in->pszText;
  }
  row.texts.push_back(text);
  if (in->mask & LVIF_PARAM) row.param = in->lParam;
  const UINT state = (in->mask & LVIF_STATE) ? (in->state & in->stateMask) : 0;
  const int at = m.place(text, sort_of(hwnd), in->iItem);
  m.rows.insert(m.rows.begin() + at, std::move(row));
  ctl::repaint(hwnd);
  notify_item(hwnd, LVN_INSERTITEM, at, 0, 0, 0, m.rows[static_cast<size_t>(at)].param);
  if (state) change_state(hwnd, at, state, in->stateMask);
  return at;
}

BOOL set_text(ListViewModel& m, int item, int column, LPCSTR text) {
  if (item < 0 || item >= static_cast<int>(m.rows.size()) || column < 0) return FALSE;
  ListViewRow& r = m.rows[static_cast<size_t>(item)];
  if (static_cast<int>(r.texts.size()) <= column) r.texts.resize(static_cast<size_t>(column) + 1);
  r.texts[static_cast<size_t>(column)] = text && text != LPSTR_TEXTCALLBACKA ? text : "";
  return TRUE;
}

BOOL set_item(HWND hwnd, ListViewModel& m, const LVITEMA* in) {
  if (!in || in->iItem < 0 || in->iItem >= static_cast<int>(m.rows.size())) return FALSE;
  if (in->mask & LVIF_TEXT) set_text(m, in->iItem, in->iSubItem, in->pszText);
  if (in->iSubItem == 0 && (in->mask & LVIF_PARAM)) m.rows[static_cast<size_t>(in->iItem)].param = in->lParam;
  ctl::repaint(hwnd);
  if (in->iSubItem == 0 && (in->mask & LVIF_STATE)) return change_state(hwnd, in->iItem, in->state, in->stateMask);
  return TRUE;
}

BOOL get_item(const ListViewModel& m, LVITEMA* out) {
  if (!out || out->iItem < 0 || out->iItem >= static_cast<int>(m.rows.size())) return FALSE;
  const ListViewRow& r = m.rows[static_cast<size_t>(out->iItem)];
  if (out->mask & LVIF_TEXT) copy_out(m.text(out->iItem, out->iSubItem), out->pszText, out->cchTextMax);
  if (out->mask & LVIF_PARAM) out->lParam = r.param;
  if (out->mask & LVIF_STATE) out->state = r.state & out->stateMask;
  return TRUE;
}

BOOL delete_item(HWND hwnd, ListViewModel& m, int item) {
  if (item < 0 || item >= static_cast<int>(m.rows.size())) return FALSE;
  notify_item(hwnd, LVN_DELETEITEM, item, 0, 0, 0, m.rows[static_cast<size_t>(item)].param);
  ListViewModel* now = model_of(hwnd);
  if (!now || item >= static_cast<int>(now->rows.size())) return FALSE;
  now->rows.erase(now->rows.begin() + item);
  now->top = std::min(now->top, std::max(0, static_cast<int>(now->rows.size()) - 1));
  ctl::repaint(hwnd);
  return TRUE;
}

BOOL delete_all(HWND hwnd, ListViewModel& m) {
  NMLISTVIEW nm{};
  nm.iItem = -1;
  // A non-zero answer asks for no LVN_DELETEITEM per row.
  const bool quiet = notify(hwnd, LVN_DELETEALLITEMS, &nm.hdr) != 0;
  ListViewModel* now = model_of(hwnd);
  if (!now) return FALSE;
  if (!quiet)
    for (int i = 0; i < static_cast<int>(now->rows.size()); ++i)
      notify_item(hwnd, LVN_DELETEITEM, i, 0, 0, 0, now->rows[static_cast<size_t>(i)].param);
  now = model_of(hwnd);
  if (!now) return FALSE;
  now->rows.clear();
  now->top = 0;
  ctl::repaint(hwnd);
  (void)m;
  return TRUE;
}

LRESULT next_item(const ListViewModel& m, int start, UINT flags) {
  for (int i = start + 1; i < static_cast<int>(m.rows.size()); ++i) {
    const UINT state = m.rows[static_cast<size_t>(i)].state;
    if ((flags & LVNI_SELECTED) && !(state & LVIS_SELECTED)) continue;
    if ((flags & LVNI_FOCUSED) && !(state & LVIS_FOCUSED)) continue;
    return i;
  }
  return -1;
}

LRESULT find_item(const ListViewModel& m, int start, const LVFINDINFOA* info) {
  if (!info) return -1;
  const int n = static_cast<int>(m.rows.size());
  for (int i = start + 1; i < n; ++i) {
    const ListViewRow& r = m.rows[static_cast<size_t>(i)];
    if ((info->flags & LVFI_PARAM) && r.param == info->lParam) return i;
    if ((info->flags & (LVFI_STRING | LVFI_PARTIAL)) && info->psz) {
      const std::string& t = r.texts[0];
      if (info->flags & LVFI_PARTIAL) {
        const size_t len = std::strlen(info->psz);
        if (t.size() >= len && lstrcmpiA(t.substr(0, len).c_str(), info->psz) == 0) return i;
      } else if (lstrcmpiA(t.c_str(), info->psz) == 0) {
        return i;
      }
    }
  }
  return -1;
}

int row_at(HWND hwnd, const ListViewModel& m, int y) {
  const Metrics mt = metrics_of(hwnd);
  if (y < mt.header) return -2;  // the header
  const int row = m.top + (y - mt.header) / std::max(1, mt.row);
  return row < static_cast<int>(m.rows.size()) ? row : -1;
}

int per_page(HWND hwnd) {
  RECT r{};
  GetClientRect(hwnd, &r);
  const Metrics mt = metrics_of(hwnd);
  return std::max(1, static_cast<int>(r.bottom - r.top - mt.header) / std::max(1, mt.row));
}

void ensure_visible(HWND hwnd, ListViewModel& m, int item) {
  if (item < 0 || item >= static_cast<int>(m.rows.size())) return;
  const int page = per_page(hwnd);
  if (item < m.top) m.top = item;
  if (item >= m.top + page) m.top = item - page + 1;
  ctl::repaint(hwnd);
}

// A click on a row selects it alone and gives it the focus.
void select_only(HWND hwnd, int item) {
  ListViewModel* m = model_of(hwnd);
  if (!m) return;
  for (int i = 0; m && i < static_cast<int>(m->rows.size()); ++i, m = model_of(hwnd))
    if (i != item && (m->rows[static_cast<size_t>(i)].state & LVIS_SELECTED)) change_state(hwnd, i, 0, LVIS_SELECTED);
  if (item >= 0) change_state(hwnd, item, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

LRESULT on_button(HWND hwnd, ListViewModel& m, LPARAM lp, bool dbl) {
  SetFocus(hwnd);
  ListViewModel* now = model_of(hwnd);
  if (!now) return 0;
  const int y = static_cast<short>(HIWORD(lp));
  const int row = row_at(hwnd, *now, y);
  if (row == -2) {
    if (!(style_of(hwnd) & LVS_NOSORTHEADER)) {
      // Which column the click was in.
      int x = static_cast<short>(LOWORD(lp)), left = 0, column = -1;
      for (int i = 0; i < static_cast<int>(now->columns.size()); ++i) {
        if (x >= left && x < left + now->columns[static_cast<size_t>(i)].width) column = i;
        left += now->columns[static_cast<size_t>(i)].width;
      }
      if (column >= 0) {
        NMLISTVIEW nm{};
        nm.iItem = -1;
        nm.iSubItem = column;
        notify(hwnd, LVN_COLUMNCLICK, &nm.hdr);
      }
    }
    return 0;
  }
  select_only(hwnd, row);
  NMHDR hdr{};
  notify(hwnd, dbl ? NM_DBLCLK : NM_CLICK, &hdr);
  (void)m;
  return 0;
}

LRESULT on_key(HWND hwnd, ListViewModel& m, WPARAM vk) {
  if (vk != VK_UP && vk != VK_DOWN && vk != VK_HOME && vk != VK_END) return 0;
  const int n = static_cast<int>(m.rows.size());
  if (n == 0) return 0;
  int focus = static_cast<int>(next_item(m, -1, LVNI_FOCUSED));
  int target = 0;
  if (vk == VK_HOME) target = 0;
  else if (vk == VK_END) target = n - 1;
  else if (focus < 0) target = 0;
  else target = std::clamp(focus + (vk == VK_UP ? -1 : 1), 0, n - 1);
  select_only(hwnd, target);
  if (ListViewModel* now = model_of(hwnd)) ensure_visible(hwnd, *now, target);
  return 0;
}

LRESULT paint_listview(HWND hwnd, HDC given, const ListViewModel& m) {
  const Metrics mt = metrics_of(hwnd);
  const bool focused = GetFocus() == hwnd;
  const bool show_always = (style_of(hwnd) & LVS_SHOWSELALWAYS) != 0;
  return ctl::paint(hwnd, given, [&](HDC hdc, RECT r) {
    FillRect(hdc, &r, GetSysColorBrush(COLOR_WINDOW));
    ctl::use_font(hdc, reinterpret_cast<HFONT>(SendMessageA(hwnd, WM_GETFONT, 0, 0)));
    SetBkMode(hdc, TRANSPARENT);
    const auto cell_text = [&](const std::string& text, RECT cell, int fmt) {
      cell.left += 4;
      cell.right -= 4;
      const UINT align = fmt == LVCFMT_RIGHT ? DT_RIGHT : fmt == LVCFMT_CENTER ? DT_CENTER : DT_LEFT;
      DrawTextA(hdc, text.c_str(), static_cast<int>(text.size()), &cell,
                align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    };
    int left = r.left;
    if (mt.header > 0)
      for (const ListViewColumn& c : m.columns) {
        RECT cell{left, r.top, left + c.width, r.top + mt.header};
        FillRect(hdc, &cell, GetSysColorBrush(COLOR_BTNFACE));
        DrawEdge(hdc, &cell, EDGE_RAISED, BF_RECT);
        SetTextColor(hdc, GetSysColor(COLOR_BTNTEXT));
        cell_text(c.text, cell, c.fmt);
        left += c.width;
      }
    int y = r.top + mt.header;
    for (int i = m.top; i < static_cast<int>(m.rows.size()) && y < r.bottom; ++i, y += mt.row) {
      const ListViewRow& row = m.rows[static_cast<size_t>(i)];
      const bool selected = (row.state & LVIS_SELECTED) && (focused || show_always);
      left = r.left;
      for (size_t c = 0; c < m.columns.size(); ++c) {
        RECT cell{left, y, left + m.columns[c].width, y + mt.row};
        const bool lit = selected && (c == 0 || (m.ex_style & LVS_EX_FULLROWSELECT));
        if (lit) FillRect(hdc, &cell, GetSysColorBrush(focused ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
        SetTextColor(hdc, GetSysColor(lit && focused ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        cell_text(m.text(i, static_cast<int>(c)), cell, m.columns[c].fmt);
        left += m.columns[c].width;
      }
      if (focused && (row.state & LVIS_FOCUSED)) {
        RECT f{r.left, y, std::max(left, static_cast<int>(r.left) + 1), y + mt.row};
        DrawFocusRect(hdc, &f);
      }
    }
  });
}

LRESULT listview_message(HWND hwnd, ListViewModel& m, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_PAINT: return paint_listview(hwnd, nullptr, m);
    case WM_PRINTCLIENT: return paint_listview(hwnd, reinterpret_cast<HDC>(wp), m);
    case WM_LBUTTONDOWN: return on_button(hwnd, m, lp, false);
    case WM_LBUTTONDBLCLK: return on_button(hwnd, m, lp, true);
    case WM_KEYDOWN: return on_key(hwnd, m, wp);
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
      ctl::repaint(hwnd);
      NMHDR hdr{};
      notify(hwnd, msg == WM_SETFOCUS ? NM_SETFOCUS : NM_KILLFOCUS, &hdr);
      return 0;
    }
    case LVM_GETITEMCOUNT: return static_cast<LRESULT>(m.rows.size());
    case LVM_INSERTITEMA: return insert_item(hwnd, m, reinterpret_cast<const LVITEMA*>(lp));
    case LVM_SETITEMA: return set_item(hwnd, m, reinterpret_cast<const LVITEMA*>(lp));
    case LVM_GETITEMA: return get_item(m, reinterpret_cast<LVITEMA*>(lp));
    case LVM_DELETEITEM: return delete_item(hwnd, m, static_cast<int>(wp));
    case LVM_DELETEALLITEMS: return delete_all(hwnd, m);
    case LVM_GETNEXTITEM: return next_item(m, static_cast<int>(wp), static_cast<UINT>(LOWORD(lp)));
    case LVM_FINDITEMA: return find_item(m, static_cast<int>(wp), reinterpret_cast<const LVFINDINFOA*>(lp));
    case LVM_ENSUREVISIBLE:
      ensure_visible(hwnd, m, static_cast<int>(wp));
      return TRUE;
    case LVM_INSERTCOLUMNA: {
      const auto* in = reinterpret_cast<const LVCOLUMNA*>(lp);
      if (!in) return -1;
      ListViewColumn c;
      if ((in->mask & LVCF_TEXT) && in->pszText) c.text = in->pszText;
      if (in->mask & LVCF_WIDTH) c.width = std::max(0, in->cx);
      if (in->mask & LVCF_FMT) c.fmt = in->fmt & 3;
      const int at = std::clamp(static_cast<int>(wp), 0, static_cast<int>(m.columns.size()));
      m.columns.insert(m.columns.begin() + at, c);
      if (at > 0)
        for (ListViewRow& r : m.rows)
          if (static_cast<int>(r.texts.size()) > at) r.texts.insert(r.texts.begin() + at, std::string());
      ctl::repaint(hwnd);
      return at;
    }
    case LVM_GETCOLUMNA: {
      auto* out = reinterpret_cast<LVCOLUMNA*>(lp);
      const int i = static_cast<int>(wp);
      if (!out || i < 0 || i >= static_cast<int>(m.columns.size())) return FALSE;
      const ListViewColumn& c = m.columns[static_cast<size_t>(i)];
      if (out->mask & LVCF_TEXT) copy_out(c.text, out->pszText, out->cchTextMax);
      if (out->mask & LVCF_WIDTH) out->cx = c.width;
      if (out->mask & LVCF_FMT) out->fmt = c.fmt;
      if (out->mask & LVCF_SUBITEM) out->iSubItem = i;
      return TRUE;
    }
    case LVM_SETCOLUMNA: {
      const auto* in = reinterpret_cast<const LVCOLUMNA*>(lp);
      const int i = static_cast<int>(wp);
      if (!in || i < 0 || i >= static_cast<int>(m.columns.size())) return FALSE;
      ListViewColumn& c = m.columns[static_cast<size_t>(i)];
      if ((in->mask & LVCF_TEXT) && in->pszText) c.text = in->pszText;
      if (in->mask & LVCF_WIDTH) c.width = std::max(0, in->cx);
      if (in->mask & LVCF_FMT) c.fmt = in->fmt & 3;
      ctl::repaint(hwnd);
      return TRUE;
    }
    case LVM_DELETECOLUMN: {
      const int i = static_cast<int>(wp);
      if (i < 0 || i >= static_cast<int>(m.columns.size())) return FALSE;
      m.columns.erase(m.columns.begin() + i);
      for (ListViewRow& r : m.rows)
        if (i > 0 && static_cast<int>(r.texts.size()) > i) r.texts.erase(r.texts.begin() + i);
      ctl::repaint(hwnd);
      return TRUE;
    }
    case LVM_GETCOLUMNWIDTH: {
      const int i = static_cast<int>(wp);
      return i >= 0 && i < static_cast<int>(m.columns.size()) ? m.columns[static_cast<size_t>(i)].width : 0;
    }
    case LVM_SETCOLUMNWIDTH: {
      const int i = static_cast<int>(wp);
      if (i < 0 || i >= static_cast<int>(m.columns.size())) return FALSE;
      m.columns[static_cast<size_t>(i)].width = std::max(0, static_cast<int>(static_cast<short>(LOWORD(lp))));
      ctl::repaint(hwnd);
      return TRUE;
    }
    case LVM_GETTOPINDEX: return m.top;
    case LVM_GETCOUNTPERPAGE: return per_page(hwnd);
    case LVM_SETITEMSTATE: {
      const auto* in = reinterpret_cast<const LVITEMA*>(lp);
      return in ? set_state(hwnd, static_cast<int>(wp), in->state, in->stateMask) : FALSE;
    }
    case LVM_GETITEMSTATE: {
      const int i = static_cast<int>(wp);
      return i >= 0 && i < static_cast<int>(m.rows.size()) ? (m.rows[static_cast<size_t>(i)].state & lp) : 0;
    }
    case LVM_GETITEMTEXTA: {
      auto* out = reinterpret_cast<LVITEMA*>(lp);
      if (!out) return 0;
      const std::string text = m.text(static_cast<int>(wp), out->iSubItem);
      copy_out(text, out->pszText, out->cchTextMax);
      return out->pszText && out->cchTextMax > 0 ? static_cast<LRESULT>(std::strlen(out->pszText)) : 0;
    }
    case LVM_SETITEMTEXTA: {
      const auto* in = reinterpret_cast<const LVITEMA*>(lp);
      if (!in) return FALSE;
      const BOOL ok = set_text(m, static_cast<int>(wp), in->iSubItem, in->pszText);
      ctl::repaint(hwnd);
      return ok;
    }
    case LVM_GETSELECTEDCOUNT:
      return std::count_if(m.rows.begin(), m.rows.end(), [](const ListViewRow& r) { return r.state & LVIS_SELECTED; });
    case LVM_SETEXTENDEDLISTVIEWSTYLE: {
      const DWORD old = m.ex_style;
      const DWORD mask = wp ? static_cast<DWORD>(wp) : 0xFFFFFFFFu;
      m.ex_style = (m.ex_style & ~mask) | (static_cast<DWORD>(lp) & mask);
      ctl::repaint(hwnd);
      return old;
    }
    case LVM_GETEXTENDEDLISTVIEWSTYLE: return m.ex_style;
    case WM_NCDESTROY:
      views().erase(hwnd);
      return DefWindowProcA(hwnd, msg, wp, lp);
    default:
      if (msg >= LVM_FIRST && msg < LVM_FIRST + 0x100)
        tw::detail::fixme("list view LVM_FIRST+" + std::to_string(msg - LVM_FIRST));
      return DefWindowProcA(hwnd, msg, wp, lp);
  }
}

LRESULT CALLBACK listview_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    auto& map = views();
    for (auto it = map.begin(); it != map.end();) it = IsWindow(it->first) ? std::next(it) : map.erase(it);
    map[hwnd] = std::make_unique<ListViewModel>();
    return DefWindowProcA(hwnd, msg, wp, lp);
  }
  ListViewModel* m = model_of(hwnd);
  if (!m) return DefWindowProcA(hwnd, msg, wp, lp);
  return listview_message(hwnd, *m, msg, wp, lp);
}

}  // namespace

std::string describe_listview(HWND hwnd) {
  ListViewModel* m = model_of(hwnd);
  if (!m) return {};
  using tw::detail::quote_text;
  std::string out = "columns";
  for (const ListViewColumn& c : m->columns) out += " " + quote_text(c.text) + ":" + std::to_string(c.width);
  out += "\n";
  for (size_t i = 0; i < m->rows.size(); ++i) {
    const ListViewRow& r = m->rows[i];
    out += std::string("row ") + ((r.state & LVIS_SELECTED) ? "*" : " ") + ((r.state & LVIS_FOCUSED) ? "f" : " ");
    for (size_t c = 0; c < std::max<size_t>(1, m->columns.size()); ++c)
      out += " " + quote_text(m->text(static_cast<int>(i), static_cast<int>(c)));
    out += "\n";
  }
  // Where the rows in view lie (client coordinates), for a click on one.
  RECT client{};
  GetClientRect(hwnd, &client);
  const Metrics mt = metrics_of(hwnd);
  int width = 0;
  for (const ListViewColumn& c : m->columns) width += c.width;
  if (width <= 0) width = client.right - client.left;
  int y = static_cast<int>(client.top) + mt.header;
  for (int i = m->top; i < static_cast<int>(m->rows.size()) && y < client.bottom; ++i, y += mt.row)
    out += "row-rect " + std::to_string(i) + " " + std::to_string(client.left) + "," + std::to_string(y) + "," +
           std::to_string(client.left + width) + "," + std::to_string(y + mt.row) + "\n";
  return out;
}

void register_listview_class() {
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.style = CS_GLOBALCLASS | CS_DBLCLKS;
  wc.lpfnWndProc = listview_proc;
  wc.lpszClassName = WC_LISTVIEWA;
  register_system_class(wc);
}

}  // namespace tw::user
