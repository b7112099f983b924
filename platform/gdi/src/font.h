#pragma once
// The built-in fixed-cell font: cell layout and the glyph renderer shared by
// TextOutA and DrawTextA.
#include <string_view>

#include "gdi/src/surface.h"

namespace tw::gdi {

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

struct TextStyle {
  bool bold = false, underline = false, strike = false;
};
TextStyle style_of(const Dc& dc);

// Draws text with its cells' top-left corner at device (x, y) in colour px;
// underline_at is the index of one byte to underline (the mnemonic) or -1.
// In OPAQUE mode the cells are first filled with bk. Returns the width.
int draw_text(Surface& s, int x, int y, std::string_view text, std::uint32_t px, const TextStyle& st,
              int underline_at = -1, const std::uint32_t* bk = nullptr);

}  // namespace tw::gdi
