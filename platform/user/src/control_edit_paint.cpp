// Painting of the "Edit" control: the background the parent gives for
// WM_CTLCOLOREDIT (WM_CTLCOLORSTATIC when read-only or disabled), the text
// in the control's font scrolled so the caret shows, the selection in the
// highlight colours while focused (always with ES_NOHIDESEL), ES_PASSWORD
// masking, the lines of a multi-line edit, and the caret as a one-pixel
// bar while focused. The frame (WS_BORDER, WS_EX_CLIENTEDGE) is the window's
// non-client area and is drawn with it.
#include <algorithm>
#include <vector>

#include "user/src/control_edit_model.h"
#include "user/src/control_paint.h"

namespace tw::user::ctl {
namespace {

constexpr int kMargin = 1;  // between the client edge and the text

struct Line {
  size_t start, end;  // byte offsets, the line break excluded
};

// One line for a single-line edit; lines split at CR LF (or a lone LF) for
// a multi-line one.
std::vector<Line> lines_of(const std::string& text, bool multi) {
  if (!multi) return {{0, text.size()}};
  std::vector<Line> out;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\n') continue;
    const size_t end = (i > start && text[i - 1] == '\r') ? i - 1 : i;
    out.push_back({start, end});
    start = i + 1;
  }
  out.push_back({start, text.size()});
  return out;
}

class Painter {
 public:
  Painter(HWND hwnd, HDC hdc, EditView& view, RECT client)
      : m_hwnd(hwnd), m_hdc(hdc), m_view(view), m_model(*view.model), m_client(client) {
    m_style = static_cast<DWORD>(GetWindowLongPtrA(hwnd, GWL_STYLE));
    m_multi = (m_style & ES_MULTILINE) != 0;
    m_mask = !m_multi && view.password_char ? view.password_char : 0;
    m_lines = lines_of(m_model.text(), m_multi);
  }

  void draw() {
    const bool enabled = IsWindowEnabled(m_hwnd) != FALSE;
    const bool dim = !enabled || (m_style & ES_READONLY);
    HBRUSH back = ask_colours(m_hwnd, m_hdc, dim ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT);
    FillRect(m_hdc, &m_client, back);
    use_font(m_hdc, m_view.font);
    TEXTMETRICA tm{};
    GetTextMetricsA(m_hdc, &tm);
    m_line_h = std::max<int>(1, tm.tmHeight);
    if (!enabled) SetTextColor(m_hdc, GetSysColor(COLOR_GRAYTEXT));
    const bool focused = GetFocus() == m_hwnd;
    const size_t caret_line = line_of(m_model.caret());
    scroll_to(caret_line);
    const bool show_selection = m_model.has_selection() && (focused || (m_style & ES_NOHIDESEL));
    const int visible = std::max(1, static_cast<int>(m_client.bottom - kMargin) / m_line_h);
    const size_t last = std::min(m_lines.size(), static_cast<size_t>(m_view.first_line + visible + 1));
    for (size_t i = static_cast<size_t>(m_view.first_line); i < last; ++i) draw_line(i, show_selection);
    if (focused) {
      const int x = x_of(caret_line, m_model.caret());
      PatBlt(m_hdc, x, y_of(caret_line), 1, m_line_h, DSTINVERT);
    }
  }

 private:
  // Characters from the line's start to pos: bytes, or characters when
  // masked (each shows as one mask character).
  int cells(const Line& line, size_t pos) const {
    pos = std::clamp(pos, line.start, line.end);
    if (!m_mask) return static_cast<int>(pos - line.start);
    int n = 0;
    for (size_t p = line.start; p < pos; p = m_model.next(p)) ++n;
    return n;
  }
  // Pixels from the line's start to pos, in the control's font.
  int px(const Line& line, size_t pos) const {
    pos = std::clamp(pos, line.start, line.end);
    const std::string s = shown(line, line.start, pos);
    SIZE size{0, 0};
    GetTextExtentPoint32A(m_hdc, s.c_str(), static_cast<int>(s.size()), &size);
    return size.cx;
  }
  size_t line_of(size_t pos) const {
    size_t i = 0;
    while (i + 1 < m_lines.size() && pos > m_lines[i].end) ++i;
    return i;
  }
  int room() const { return std::max(1, static_cast<int>(m_client.right - 2 * kMargin)); }

  // Moves the view the least that brings the caret into it, and back
  // toward the start when the text no longer fills it.
  void scroll_to(size_t caret_line) {
    const int rows = std::max(1, static_cast<int>(m_client.bottom - kMargin) / m_line_h);
    int& top = m_view.first_line;
    const int line = static_cast<int>(caret_line);
    top = std::clamp(top, 0, std::max(0, static_cast<int>(m_lines.size()) - rows));
    if (line < top) top = line;
    if (line >= top + rows) top = line - rows + 1;

    const Line& l = m_lines[caret_line];
    const int caret = px(l, m_model.caret());
    int& left = m_view.scroll_x;
    left = std::clamp(left, 0, std::max(0, px(l, l.end) - room()));
    if (caret < left) left = caret;
    if (caret > left + room()) left = caret - room();
  }

  // ES_CENTER / ES_RIGHT place a single line that fits.
  int align_offset(const Line& line) const {
    if (m_multi || m_view.scroll_x != 0) return 0;
    const int space = room() - px(line, line.end);
    if (space <= 0) return 0;
    if (m_style & ES_RIGHT) return space;
    if (m_style & ES_CENTER) return space / 2;
    return 0;
  }
  int x_of(size_t line, size_t pos) const {
    const Line& l = m_lines[line];
    return kMargin + align_offset(l) + px(l, pos) - m_view.scroll_x;
  }
  int y_of(size_t line) const { return kMargin + (static_cast<int>(line) - m_view.first_line) * m_line_h; }

  std::string shown(const Line& line, size_t from, size_t to) const {
    if (m_mask) return std::string(static_cast<size_t>(cells(line, to) - cells(line, from)), m_mask);
    return m_model.text().substr(from, to - from);
  }

  void draw_line(size_t index, bool show_selection) {
    const Line& l = m_lines[index];
    const int y = y_of(index);
    SetBkMode(m_hdc, TRANSPARENT);
    const std::string all = shown(l, l.start, l.end);
    TextOutA(m_hdc, x_of(index, l.start), y, all.c_str(), static_cast<int>(all.size()));
    if (!show_selection) return;
    const size_t from = std::max(l.start, m_model.sel_start()), to = std::min(l.end, m_model.sel_end());
    if (from >= to) return;
    const std::string sel = shown(l, from, to);
    const COLORREF text = SetTextColor(m_hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    const COLORREF bk = SetBkColor(m_hdc, GetSysColor(COLOR_HIGHLIGHT));
    SetBkMode(m_hdc, OPAQUE);
    TextOutA(m_hdc, x_of(index, from), y, sel.c_str(), static_cast<int>(sel.size()));
    SetTextColor(m_hdc, text);
    SetBkColor(m_hdc, bk);
  }

  HWND m_hwnd;
  HDC m_hdc;
  EditView& m_view;
  const edit::EditModel& m_model;
  RECT m_client;
  DWORD m_style = 0;
  bool m_multi = false;
  char m_mask = 0;
  int m_line_h = 13;
  std::vector<Line> m_lines;
};

}  // namespace

LRESULT paint_edit(HWND hwnd, HDC given, EditView& view) {
  if (!view.model) return 0;
  return paint(hwnd, given, [hwnd, &view](HDC hdc, RECT client) { Painter(hwnd, hdc, view, client).draw(); });
}

}  // namespace tw::user::ctl
