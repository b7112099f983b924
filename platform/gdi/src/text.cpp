// Fonts, TextOut and text measurement in the built-in fixed-cell font.
#include <cstring>

#include <winbase.h>
#include <winerror.h>
#include <winnls.h>

#include "base/internal/fixme.h"
#include "gdi/src/font.h"

namespace tw::gdi {

TextStyle style_of(const Dc& dc) {
  TextStyle st;
  if (auto f = find_as<Font>(dc.s.font, OBJ_FONT)) {
    st.bold = f->lf.lfWeight >= FW_SEMIBOLD;
    st.underline = f->lf.lfUnderline != 0;
    st.strike = f->lf.lfStrikeOut != 0;
  }
  return st;
}

namespace {

void glyph(Surface& s, int x, int y, unsigned char c, std::uint32_t px, bool bold) {
  const Glyph& g = kGlyphs[c - 0x20];
  for (int r = 0; r < 9; ++r) {
    const unsigned bits = g.rows[r];
    // Bold smears each row one column to the right.
    const unsigned wide = bold ? (bits << 1) | bits : bits << 1;
    for (int col = 0; col < 6; ++col) {
      // wide holds the row shifted one left: column 0 is bit 5, column 5 bit 0.
      const bool on = (wide >> (5 - col)) & 1;
      if (on) s.put(x + kGlyphLeft + col, y + kGlyphTop + r, px);
    }
  }
}

// A hollow box for bytes the font has no glyph for; cells says how wide.
void box(Surface& s, int x, int y, int cells, std::uint32_t px) {
  const int l = x + kGlyphLeft, r = x + cells * kCellW - kGlyphLeft - 1;
  const int t = y + kGlyphTop, b = y + kGlyphTop + 6;
  for (int i = l; i <= r; ++i) {
    s.put(i, t, px);
    s.put(i, b, px);
  }
  for (int j = t; j <= b; ++j) {
    s.put(l, j, px);
    s.put(r, j, px);
  }
}

}  // namespace

int draw_text(Surface& s, int x, int y, std::string_view text, std::uint32_t px, const TextStyle& st,
              int underline_at, const std::uint32_t* bk) {
  const int width = static_cast<int>(text.size()) * kCellW;
  if (bk) s.fill(RECT{x, y, x + width, y + kCellH}, *bk);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    const int cx = x + static_cast<int>(i) * kCellW;
    if (c >= 0x20 && c <= 0x7E) {
      glyph(s, cx, y, c, px, st.bold);
    } else if (c >= 0x80 && IsDBCSLeadByte(c) && i + 1 < text.size()) {
      box(s, cx, y, 2, px);
      if (static_cast<int>(i + 1) == underline_at) underline_at = static_cast<int>(i);
      if (static_cast<int>(i) == underline_at) s.fill(RECT{cx, y + kUnderlineRow, cx + 2 * kCellW, y + kUnderlineRow + 1}, px);
      ++i;
      continue;
    } else {
      box(s, cx, y, 1, px);
    }
    if (static_cast<int>(i) == underline_at) s.fill(RECT{cx, y + kUnderlineRow, cx + kCellW, y + kUnderlineRow + 1}, px);
  }
  if (st.underline) s.fill(RECT{x, y + kUnderlineRow, x + width, y + kUnderlineRow + 1}, px);
  if (st.strike) s.fill(RECT{x, y + kStrikeRow, x + width, y + kStrikeRow + 1}, px);
  return width;
}

}  // namespace tw::gdi

using namespace tw::gdi;

HFONT CreateFontIndirectA(const LOGFONTA* lf) {
  if (!lf) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto f = std::make_shared<Font>();
  f->lf = *lf;
  f->lf.lfFaceName[LF_FACESIZE - 1] = 0;
  return static_cast<HFONT>(add_object(f));
}

HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strike, DWORD charset, DWORD out_precision, DWORD clip_precision,
                  DWORD quality, DWORD pitch_family, LPCSTR face) {
  LOGFONTA lf{};
  lf.lfHeight = height;
  lf.lfWidth = width;
  lf.lfEscapement = escapement;
  lf.lfOrientation = orientation;
  lf.lfWeight = weight;
  lf.lfItalic = static_cast<BYTE>(italic != 0);
  lf.lfUnderline = static_cast<BYTE>(underline != 0);
  lf.lfStrikeOut = static_cast<BYTE>(strike != 0);
  lf.lfCharSet = static_cast<BYTE>(charset);
  lf.lfOutPrecision = static_cast<BYTE>(out_precision);
  lf.lfClipPrecision = static_cast<BYTE>(clip_precision);
  lf.lfQuality = static_cast<BYTE>(quality);
  lf.lfPitchAndFamily = static_cast<BYTE>(pitch_family);
  if (face) std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return CreateFontIndirectA(&lf);
}

BOOL GetTextMetricsA(HDC hdc, LPTEXTMETRICA tm) {
  auto dc = find_dc(hdc);
  if (!dc || !tm) return FALSE;
  auto f = find_as<Font>(dc->s.font, OBJ_FONT);
  *tm = TEXTMETRICA{};
  tm->tmHeight = kCellH;
  tm->tmAscent = kAscent;
  tm->tmDescent = kDescent;
  tm->tmInternalLeading = kGlyphTop;
  tm->tmAveCharWidth = kCellW;
  tm->tmMaxCharWidth = kCellW;
  tm->tmWeight = f && f->lf.lfWeight ? f->lf.lfWeight : FW_NORMAL;
  tm->tmDigitizedAspectX = tm->tmDigitizedAspectY = 96;
  tm->tmFirstChar = 0x20;
  tm->tmLastChar = 0xFF;
  tm->tmDefaultChar = '?';
  tm->tmBreakChar = ' ';
  tm->tmItalic = f ? f->lf.lfItalic : 0;
  tm->tmUnderlined = f ? f->lf.lfUnderline : 0;
  tm->tmStruckOut = f ? f->lf.lfStrikeOut : 0;
  tm->tmPitchAndFamily = FF_DONTCARE;  // the low bit clear means fixed pitch
  tm->tmCharSet = f ? f->lf.lfCharSet : ANSI_CHARSET;
  return TRUE;
}

BOOL GetTextExtentPoint32A(HDC hdc, LPCSTR text, int count, LPSIZE size) {
  if (!find_dc(hdc) || !size || count < 0 || (count > 0 && !text)) return FALSE;
  size->cx = count * kCellW;
  size->cy = kCellH;
  return TRUE;
}

namespace {

BOOL text_out(HDC hdc, int x, int y, UINT options, const RECT* rect, std::string_view text) {
  auto s = surface(hdc);
  if (!s) return FALSE;
  const DcState& st = s->dc->s;
  const int width = static_cast<int>(text.size()) * kCellW;
  switch (st.align & TA_CENTER) {
    case TA_RIGHT: x -= width; break;
    case TA_CENTER: x -= width / 2; break;
    default: break;
  }
  switch (st.align & TA_BASELINE) {
    case TA_BOTTOM: y -= kCellH; break;
    case TA_BASELINE: y -= kAscent; break;
    default: break;
  }
  const std::uint32_t bk = to_pixel(st.bk);
  if (rect && (options & ETO_OPAQUE)) s->fill(s->to_device(*rect), bk);
  if (rect && (options & ETO_CLIPPED)) {
    const RECT r = s->to_device(*rect);
    s->clip = RECT{std::max(s->clip.left, r.left), std::max(s->clip.top, r.top), std::min(s->clip.right, r.right),
                   std::min(s->clip.bottom, r.bottom)};
  }
  draw_text(*s, x + s->ox, y + s->oy, text, to_pixel(st.text), style_of(*s->dc), -1,
            st.bk_mode == OPAQUE ? &bk : nullptr);
  return TRUE;
}

}  // namespace

BOOL TextOutA(HDC hdc, int x, int y, LPCSTR text, int count) {
  if (count < 0 || (count > 0 && !text)) return FALSE;
  return text_out(hdc, x, y, 0, nullptr, std::string_view(text ? text : "", static_cast<std::size_t>(count)));
}

BOOL ExtTextOutA(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count, const INT* dx) {
  if (dx) tw::detail::fixme("ExtTextOutA with character widths");
  if (count > 0 && !text) return FALSE;
  return text_out(hdc, x, y, options, rect, std::string_view(text ? text : "", count));
}
