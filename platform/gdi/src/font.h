#pragma once
// The font a context draws with, shared by TextOutA, ExtTextOutA, DrawTextA
// and the measuring calls: the selected LOGFONTA matched to a real face
// (fonts.h), or the built-in fixed-cell font when no face is found.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gdi/internal/fonts.h"
#include "gdi/src/surface.h"

namespace tw::gdi {

// The built-in font: glyphs for printable ASCII in 7 x 13 cells.
struct Glyph {
  unsigned char rows[9];
};
extern const Glyph kGlyphs[95];

constexpr int kCellW = TW_FONT_CELL_WIDTH;
constexpr int kCellH = TW_FONT_CELL_HEIGHT;
constexpr int kGlyphTop = 3;   // cell row of glyph row 0
constexpr int kGlyphLeft = 1;  // cell column of glyph column 0
constexpr int kAscent = 10;
constexpr int kDescent = kCellH - kAscent;
constexpr int kUnderlineRow = 11;
constexpr int kStrikeRow = 7;

// One character of text in the ANSI code page: its code point and its bytes.
struct TextChar {
  char32_t c;
  std::uint32_t at;  // offset of its first byte
  std::uint32_t len;  // 1, or 2 for a double-byte character
};
std::vector<TextChar> decode(std::string_view text);

class DcFont {
 public:
  explicit DcFont(const Dc& dc);

  const fonts::Metrics& metrics() const { return m_metrics; }
  int height() const { return m_metrics.height(); }
  bool builtin() const { return !m_face; }

  int advance(const TextChar& ch) const;
  // The font file that draws the first character of text; empty for the
  // built-in font.
  std::string file_for(std::string_view text) const;
  int width(std::string_view text) const;
  // Draws text with its cell's top-left corner at device (x, y) in colour
  // px; underline_at is the byte offset of one character to underline (the
  // mnemonic) or -1. With bk, the cells are first filled with it. Returns
  // the width.
  int draw(Surface& s, int x, int y, std::string_view text, std::uint32_t px, int underline_at = -1,
           const std::uint32_t* bk = nullptr) const;

 private:
  int draw_builtin(Surface& s, int x, int y, std::string_view text, std::uint32_t px, int underline_at) const;

  std::shared_ptr<fonts::Font> m_face;
  fonts::Metrics m_metrics;
  bool m_bold = false, m_underline = false, m_strike = false;
};

}  // namespace tw::gdi
