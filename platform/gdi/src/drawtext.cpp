// DrawTextA: lines, word breaks, mnemonics, end ellipsis, alignment, in the
// selected font's widths.
#include <cstring>
#include <string>
#include <vector>

#include <winnls.h>

#include "base/internal/fixme.h"
#include "gdi/src/font.h"

using namespace tw::gdi;

namespace {

// Lays out and draws text in a rectangle. DrawTextA splits the text into lines, strips the '&'
// markers, then wraps and shortens the lines if asked, and finally measures them and either
// reports the size or draws. The order matters, because widths must be taken from the text without
// markers and the final widths from the finished lines. A mnemonic is a byte index into its own
// line's text, so each step that cuts a line must move or drop it.
struct Line {
  std::string text;
  int mnemonic = -1;  // byte index of the underlined character
};

// Removes '&' markers: "&x" underlines x, "&&" is one '&'.
Line strip_prefix(std::string_view raw, bool prefix) {
  Line line;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (prefix && raw[i] == '&') {
      // A lone '&' at the end marks nothing and is dropped.
      if (i + 1 >= raw.size()) break;
      ++i;
      // The first marker in a line wins. "A&B && C" gives "AB & C" with mnemonic 1.
      if (raw[i] != '&' && line.mnemonic < 0) line.mnemonic = static_cast<int>(line.text.size());
    }
    line.text += raw[i];
  }
  return line;
}

std::vector<std::string_view> split_lines(std::string_view text, bool single) {
  std::vector<std::string_view> out;
  if (single) {
    // In single-line mode, line break characters stay in the text.
    if (!text.empty()) out.push_back(text);
    return out;
  }
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    out.push_back(text.substr(start, i - start));
    // A CR LF pair is one break, while either character alone is a break as well.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  // A break at the very end adds no empty line: "a\n" is one line, but "a\n\nb" is three.
  if (start < text.size()) out.push_back(text.substr(start));
  return out;
}

// Closing punctuation of Japanese text, which never starts a line.
bool closes(char32_t c) {
  switch (c) {
    case 0x3001: case 0x3002: case 0xFF0C: case 0xFF0E: case 0x300D: case 0x300F: case 0xFF09: case 0x3009:
    case 0x300B: case 0x3011: case 0xFF1F: case 0xFF01: case 0x30FC: case 0xFF1A: case 0xFF1B: case 0x30FB:
      return true;
    default: return false;
  }
}

// Greedy breaks: at spaces (which are dropped) and between double-byte
// characters, the last that still fits; a word wider than the line stays
// whole.
void wrap(std::vector<Line>& lines, int width, const DcFont& font) {
  std::vector<Line> out;
  for (Line& l : lines) {
    const std::vector<TextChar> chars = decode(l.text);
    const std::size_t n = chars.size();
    std::vector<int> x(n + 1, 0);
    // Running sums: x[b] - x[a] is the width of characters a to b - 1, so no piece has to be
    // measured again.
    for (std::size_t i = 0; i < n; ++i) x[i + 1] = x[i] + font.advance(chars[i]);
    auto byte = [&](std::size_t k) { return k < n ? static_cast<std::size_t>(chars[k].at) : l.text.size(); };
    // Looks at the character before k, so k must be at least 1; the loop starts at start + 1.
    auto can_break = [&](std::size_t k) {
      if (chars[k].c == ' ') return true;
      return (chars[k - 1].len == 2 || chars[k].len == 2) && chars[k - 1].c != ' ' && !closes(chars[k].c);
    };
    std::size_t start = 0;
    while (start < n && x[n] - x[start] > width) {
      std::size_t cut = 0;
      // Keeps the last break that fits, or else takes the first one beyond the width. With 10-unit
      // characters and width 50, "one two three" breaks at 3, as the next break at 7 needs 70, and
      // ends up as three lines. A cut is always past start, so 0 can mean none and the outer loop
      // advances.
      for (std::size_t k = start + 1; k < n; ++k) {
        if (!can_break(k)) continue;
        if (x[k] - x[start] <= width) cut = k;
        else {
          if (!cut) cut = k;
          break;
        }
      }
      if (!cut) break;
      Line part{l.text.substr(byte(start), byte(cut) - byte(start)), -1};
      // The mnemonic goes to the piece that contains it, rebased to that piece's first byte.
      if (l.mnemonic >= static_cast<int>(byte(start)) && l.mnemonic < static_cast<int>(byte(cut)))
        part.mnemonic = l.mnemonic - static_cast<int>(byte(start));
      out.push_back(std::move(part));
      start = cut;
      while (start < n && chars[start].c == ' ') ++start;
    }
    const std::size_t from = byte(start);
    Line rest{l.text.substr(from), l.mnemonic >= static_cast<int>(from) ? l.mnemonic - static_cast<int>(from) : -1};
    out.push_back(std::move(rest));
  }
  lines = std::move(out);
}

// Cuts a line that does not fit and ends it with "...", keeping whole
// characters.
void end_ellipsis(Line& l, int width, const DcFont& font) {
  if (font.width(l.text) <= width) return;
  // May be negative in a very narrow box. Nothing is kept then and the line becomes just "...".
  const int room = width - font.width("...");
  std::size_t keep = 0;
  int used = 0;
  for (const TextChar& ch : decode(l.text)) {
    used += font.advance(ch);
    // With 10-unit characters and width 60, "abcdefgh" needs 80, which leaves room for 30 and
    // gives "abc...".
    if (used > room) break;
    keep = ch.at + ch.len;
  }
  l.text.resize(keep);
  l.text += "...";
  // The marked character was cut off, and the index would now point into the dots.
  if (l.mnemonic >= static_cast<int>(keep)) l.mnemonic = -1;
}

}  // namespace

int DrawTextA(HDC hdc, LPCSTR text, int count, LPRECT rect, UINT format) {
  auto s = surface(hdc);
  // Null text is accepted only with a count of 0, which also keeps strlen below from getting a
  // null pointer.
  if (!s || !rect || (!text && count != 0)) return 0;
  if (format & DT_EXPANDTABS) tw::detail::fixme("DrawTextA DT_EXPANDTABS");
  const std::string_view all(text ? text : "", count < 0 ? std::strlen(text) : static_cast<std::size_t>(count));
  const bool single = format & DT_SINGLELINE;
  const int box_w = rect->right - rect->left;

  std::vector<Line> lines;
  for (std::string_view raw : split_lines(all, single)) lines.push_back(strip_prefix(raw, !(format & DT_NOPREFIX)));
  const DcFont font(*s->dc);
  const int line_h = font.height();
  if ((format & DT_WORDBREAK) && !single) wrap(lines, box_w, font);
  if (format & DT_END_ELLIPSIS)
    for (Line& l : lines) end_ellipsis(l, box_w, font);

  std::vector<int> widths;
  int widest = 0;
  for (const Line& l : lines) widest = std::max(widest, widths.emplace_back(font.width(l.text)));
  const int height = static_cast<int>(lines.size()) * line_h;
  // Measuring only: the rectangle keeps its top left corner, takes the size of the text, and
  // nothing is drawn.
  if (format & DT_CALCRECT) {
    rect->right = rect->left + widest;
    rect->bottom = rect->top + height;
    return height;
  }

  int y = rect->top;
  // Vertical placement applies to single-line text only. In a box 40 high, a 16-unit line starts
  // at (40 - 16) / 2 = 12, and the call returns 12 + 16 = 28.
  if (single && (format & DT_VCENTER)) y = rect->top + (rect->bottom - rect->top - line_h) / 2;
  else if (single && (format & DT_BOTTOM)) y = rect->bottom - line_h;
  if (!(format & DT_NOCLIP)) {
    const RECT r = s->to_device(*rect);
    // Narrows this call's own surface, so the context's selected clip is unchanged.
    s->narrow(r);
  }
  const DcState& st = s->dc->s;
  const std::uint32_t fg = to_pixel(st.text), bk = to_pixel(st.bk);
  int line_y = y;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Line& l = lines[i];
    int x = rect->left;
    if (format & DT_CENTER) x = rect->left + (box_w - widths[i]) / 2;
    else if (format & DT_RIGHT) x = rect->right - widths[i];
    // DT_HIDEPREFIX drops the underline only; the '&' markers have already been removed.
    const int ul = (format & DT_HIDEPREFIX) ? -1 : l.mnemonic;
    font.draw(*s, x + s->ox, line_y + s->oy, l.text, fg, ul, st.bk_mode == OPAQUE ? &bk : nullptr);
    line_y += line_h;
  }
  // Measured from the top of the rectangle to the bottom of the text, so it includes the offset
  // from vertical placement.
  return y - rect->top + height;
}
