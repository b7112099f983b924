// DrawTextA: lines, word breaks, mnemonics, end ellipsis, alignment.
#include <cstring>
#include <string>
#include <vector>

#include <winnls.h>

#include "base/internal/fixme.h"
#include "gdi/src/font.h"

using namespace tw::gdi;

namespace {

struct Line {
  std::string text;
  int mnemonic = -1;  // byte index of the underlined character
};

// Removes '&' markers: "&x" underlines x, "&&" is one '&'.
Line strip_prefix(std::string_view raw, bool prefix) {
  Line line;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (prefix && raw[i] == '&') {
      if (i + 1 >= raw.size()) break;
      ++i;
      if (raw[i] != '&' && line.mnemonic < 0) line.mnemonic = static_cast<int>(line.text.size());
    }
    line.text += raw[i];
  }
  return line;
}

std::vector<std::string_view> split_lines(std::string_view text, bool single) {
  std::vector<std::string_view> out;
  if (single) {
    if (!text.empty()) out.push_back(text);
    return out;
  }
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    out.push_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) out.push_back(text.substr(start));
  return out;
}

int width_of(const std::string& s) { return static_cast<int>(s.size()) * kCellW; }

// Greedy breaks at spaces; a word wider than the line stays whole.
void wrap(std::vector<Line>& lines, int width) {
  std::vector<Line> out;
  for (Line& l : lines) {
    std::size_t start = 0;
    while (width_of(l.text.substr(start)) > width) {
      const std::size_t max_chars = static_cast<std::size_t>(std::max(width, 0) / kCellW);
      std::size_t cut = l.text.rfind(' ', start + max_chars);
      if (cut == std::string::npos || cut < start) cut = l.text.find(' ', start + max_chars);
      if (cut == std::string::npos) break;
      Line part{l.text.substr(start, cut - start), -1};
      if (l.mnemonic >= static_cast<int>(start) && l.mnemonic < static_cast<int>(cut))
        part.mnemonic = l.mnemonic - static_cast<int>(start);
      out.push_back(std::move(part));
      start = cut + 1;
      while (start < l.text.size() && l.text[start] == ' ') ++start;
    }
    Line rest{l.text.substr(start), l.mnemonic >= static_cast<int>(start) ? l.mnemonic - static_cast<int>(start) : -1};
    out.push_back(std::move(rest));
  }
  lines = std::move(out);
}

// Cuts a line that does not fit and ends it with "...", keeping double-byte
// characters whole.
void end_ellipsis(Line& l, int width) {
  if (width_of(l.text) <= width) return;
  const int room = std::max(0, width / kCellW - 3);
  std::size_t keep = 0;
  while (keep < l.text.size()) {
    const std::size_t step = IsDBCSLeadByte(static_cast<BYTE>(l.text[keep])) && keep + 1 < l.text.size() ? 2 : 1;
    if (static_cast<int>(keep + step) > room) break;
    keep += step;
  }
  l.text.resize(keep);
  l.text += "...";
  if (l.mnemonic >= static_cast<int>(keep)) l.mnemonic = -1;
}

}  // namespace

int DrawTextA(HDC hdc, LPCSTR text, int count, LPRECT rect, UINT format) {
  auto s = surface(hdc);
  if (!s || !rect || (!text && count != 0)) return 0;
  if (format & DT_EXPANDTABS) tw::detail::fixme("DrawTextA DT_EXPANDTABS");
  const std::string_view all(text ? text : "", count < 0 ? std::strlen(text) : static_cast<std::size_t>(count));
  const bool single = format & DT_SINGLELINE;
  const int box_w = rect->right - rect->left;

  std::vector<Line> lines;
  for (std::string_view raw : split_lines(all, single)) lines.push_back(strip_prefix(raw, !(format & DT_NOPREFIX)));
  if ((format & DT_WORDBREAK) && !single) wrap(lines, box_w);
  if (format & DT_END_ELLIPSIS)
    for (Line& l : lines) end_ellipsis(l, box_w);

  int widest = 0;
  for (const Line& l : lines) widest = std::max(widest, width_of(l.text));
  const int height = static_cast<int>(lines.size()) * kCellH;
  if (format & DT_CALCRECT) {
    rect->right = rect->left + widest;
    rect->bottom = rect->top + height;
    return height;
  }

  int y = rect->top;
  if (single && (format & DT_VCENTER)) y = rect->top + (rect->bottom - rect->top - kCellH) / 2;
  else if (single && (format & DT_BOTTOM)) y = rect->bottom - kCellH;
  if (!(format & DT_NOCLIP)) {
    const RECT r = s->to_device(*rect);
    s->clip = RECT{std::max(s->clip.left, r.left), std::max(s->clip.top, r.top), std::min(s->clip.right, r.right),
                   std::min(s->clip.bottom, r.bottom)};
  }
  const DcState& st = s->dc->s;
  const std::uint32_t fg = to_pixel(st.text), bk = to_pixel(st.bk);
  const TextStyle style = style_of(*s->dc);
  int line_y = y;
  for (const Line& l : lines) {
    int x = rect->left;
    if (format & DT_CENTER) x = rect->left + (box_w - width_of(l.text)) / 2;
    else if (format & DT_RIGHT) x = rect->right - width_of(l.text);
    const int ul = (format & DT_HIDEPREFIX) ? -1 : l.mnemonic;
    draw_text(*s, x + s->ox, line_y + s->oy, l.text, fg, style, ul, st.bk_mode == OPAQUE ? &bk : nullptr);
    line_y += kCellH;
  }
  return y - rect->top + height;
}
