// Fonts, TextOut and text measurement: the selected font matched to a real
// face, or the built-in fixed-cell font when there is none.
#include <array>
#include <cctype>
#include <cstring>
#include <map>
#include <mutex>
#include <unordered_map>

#include <winbase.h>
#include <winerror.h>
#include <winnls.h>

#include "base/internal/fixme.h"
#include "gdi/internal/text.h"
#include "gdi/src/font.h"
#include "text/internal/codepage.h"

namespace tw::gdi {
namespace {

// Code points of one code page's characters, filled as they are met.
struct CodePageChars {
  // A lead byte holds U+FFFD here, which decode uses when such a byte ends the text with no trail
  // byte after it.
  std::array<char32_t, 256> single{};
  std::array<bool, 256> lead{};
  // Keyed by the lead byte in the high half and the trail byte in the low half, so 0x82 0xA0 is
  // stored under 0x82A0.
  std::unordered_map<std::uint16_t, char32_t> pairs;
};

// Gives one code point for the bytes of one character, or U+FFFD when they do not convert. Only
// the first character of the result counts. A surrogate pair is joined: D83D DE00 gives 0x10000 +
// (0x3D << 10) + 0x200 = 0x1F600.
char32_t convert(UINT cp, std::string_view bytes) {
  auto u = tw::detail::to_utf16(cp, bytes);
  if (!u || u->invalid || u->text.empty()) return 0xFFFD;
  const char16_t hi = u->text[0];
  if (hi >= 0xD800 && hi < 0xDC00 && u->text.size() > 1)
    return 0x10000 + ((static_cast<char32_t>(hi) - 0xD800) << 10) + (u->text[1] - 0xDC00);
  return hi;
}

// The static map has no lock of its own, so the caller must hold decode's mutex for as long as it
// uses the returned table. The 256 single-byte entries are filled on the first request for a code
// page; pairs are left to decode.
CodePageChars& chars_of(UINT cp) {
  static std::map<UINT, std::unique_ptr<CodePageChars>> tables;
  auto& t = tables[cp];
  if (!t) {
    t = std::make_unique<CodePageChars>();
    for (int b = 0; b < 256; ++b) {
      const char c = static_cast<char>(b);
      t->lead[b] = tw::detail::is_lead_byte(cp, static_cast<unsigned char>(b));
      t->single[b] = b < 0x80 ? static_cast<char32_t>(b) : t->lead[b] ? 0xFFFD : convert(cp, std::string_view(&c, 1));
    }
  }
  return *t;
}

// The families fontconfig is asked for. The interface faces the program
// names draw in DejaVu Sans, Japanese faces in VL Gothic, fixed-pitch ones
// in DejaVu Sans Mono, serif ones in DejaVu Serif; a face name the layer
// does not know is asked for as it is, DejaVu Sans after it. VL Gothic
// follows each for the characters the first lacks (Japanese ones).
std::vector<std::string> families_for(const LOGFONTA& lf) {
  // Lower case with the spaces dropped, so "MS Sans Serif" and "ms sansserif" both look up
  // "mssansserif". The keys of known must be written in that form to be found.
  std::string name;
  bool ascii = true;
  for (const char* p = lf.lfFaceName; *p; ++p) {
    const auto c = static_cast<unsigned char>(*p);
    if (c >= 0x80) ascii = false;
    if (c != ' ') name += static_cast<char>(std::tolower(c));
  }
  static const std::map<std::string, const char*> known = {
      {"msshelldlg", "DejaVu Sans"},   {"msshelldlg2", "DejaVu Sans"}, {"mssansserif", "DejaVu Sans"},
      {"microsoftsansserif", "DejaVu Sans"}, {"tahoma", "DejaVu Sans"}, {"system", "DejaVu Sans"},
      {"msuigothic", "DejaVu Sans"},  {"mspgothic", "DejaVu Sans"},   {"arial", "DejaVu Sans"},
      {"helv", "DejaVu Sans"},        {"segoeui", "DejaVu Sans"},     {"verdana", "DejaVu Sans"},
      {"msgothic", "VL Gothic"},      {"msmincho", "VL Gothic"},      {"mspmincho", "VL Gothic"},
      {"meiryo", "VL Gothic"},        {"meiryoui", "VL Gothic"},      {"courier", "DejaVu Sans Mono"},
      {"couriernew", "DejaVu Sans Mono"}, {"fixedsys", "DejaVu Sans Mono"}, {"terminal", "DejaVu Sans Mono"},
      {"lucidaconsole", "DejaVu Sans Mono"}, {"consolas", "DejaVu Sans Mono"}, {"timesnewroman", "DejaVu Serif"},
      {"times", "DejaVu Serif"},      {"msserif", "DejaVu Serif"},    {"georgia", "DejaVu Serif"},
  };
  std::vector<std::string> out;
  // A face name with a byte of 0x80 or above is taken for a Japanese one and is not looked up.
  if (!ascii) {
    out.push_back("VL Gothic");
  } else if (auto it = known.find(name); it != known.end()) {
    out.push_back(it->second);
  } else if (!name.empty()) {
    out.push_back(lf.lfFaceName);
  }
  // The low two bits of lfPitchAndFamily are the pitch and the high four the family; either one
  // can ask for fixed pitch.
  const bool fixed = (lf.lfPitchAndFamily & 3) == FIXED_PITCH || (lf.lfPitchAndFamily & 0xF0) == FF_MODERN;
  if (out.empty()) out.push_back((lf.lfPitchAndFamily & 0xF0) == FF_ROMAN ? "DejaVu Serif" : "DejaVu Sans");
  // This also overrides a known proportional name: "Tahoma" with FIXED_PITCH becomes DejaVu Sans
  // Mono. It has to follow the default chosen for an empty name, so that a nameless fixed-pitch
  // request gets the mono face too.
  if (fixed && out.front() == "DejaVu Sans") out.front() = "DejaVu Sans Mono";
  out.push_back("VL Gothic");
  out.push_back("DejaVu Sans");
  return out;
}

fonts::Request request_for(const LOGFONTA& lf) {
  fonts::Request q;
  q.families = families_for(lf);
  // Widened before the sign is changed, because negating the lowest 32-bit value would overflow.
  const long long h = lf.lfHeight;
  // A negative height is the size of the characters themselves, a positive one that of the whole
  // cell: -12 asks for pixel_size 12, 16 for cell_height 16. Zero takes the built-in font's cell
  // height.
  if (h < 0) q.pixel_size = static_cast<int>(std::min<long long>(-h, 100000));
  else q.cell_height = h > 0 ? static_cast<int>(std::min<long long>(h, 100000)) : kCellH;
  q.weight = lf.lfWeight > 0 ? std::clamp<int>(lf.lfWeight, 1, 1000) : FW_NORMAL;
  q.italic = lf.lfItalic != 0;
  q.mono = lf.lfQuality == NONANTIALIASED_QUALITY;
  q.lang = lf.lfCharSet == SHIFTJIS_CHARSET ? "ja" : "en";
  return q;
}

const fonts::Metrics& builtin_metrics() {
  static const fonts::Metrics m = [] {
    fonts::Metrics b;
    b.em = kCellH - kGlyphTop;
    b.ascent = kAscent;
    b.descent = kDescent;
    b.ave_width = b.max_width = kCellW;
    b.underline_top = kUnderlineRow;
    b.strike_top = kStrikeRow;
    b.fixed_pitch = true;
    return b;
  }();
  return m;
}

// c must lie in 0x20 to 0x7E, as kGlyphs is indexed from the space; draw_builtin checks this. A
// row with bits 00100 becomes 001000 and lights column 2; in bold it becomes 001100 and lights
// columns 2 and 3.
void builtin_glyph(Surface& s, int x, int y, unsigned char c, std::uint32_t px, bool bold) {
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

// A hollow box for bytes the built-in font has no glyph for; cells says how wide.
void builtin_box(Surface& s, int x, int y, int cells, std::uint32_t px) {
  // The box is inset by kGlyphLeft at both ends of its cells, and both edges are inclusive, hence
  // the -1.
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

// Splits the bytes into characters, each with its code point, byte offset and byte length. In code
// page 932 the bytes 41 82 A0 give U+0041 at 0 with length 1 and U+3042 at 1 with length 2. The
// offsets let draw match an underline position given in bytes.
std::vector<TextChar> decode(std::string_view text) {
  static std::mutex mutex;
  std::vector<TextChar> out;
  out.reserve(text.size());
  const UINT cp = tw::detail::ansi_code_page();
  // Guards the shared tables, pairs included, which can grow during the loop below.
  std::lock_guard lock(mutex);
  CodePageChars& t = chars_of(cp);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (t.lead[b] && i + 1 < text.size()) {
      const auto key = static_cast<std::uint16_t>((b << 8) | static_cast<unsigned char>(text[i + 1]));
      auto it = t.pairs.find(key);
      // A pair that fails to convert is stored as U+FFFD as well, so it is converted only once.
      if (it == t.pairs.end()) it = t.pairs.emplace(key, convert(cp, text.substr(i, 2))).first;
      out.push_back(TextChar{it->second, static_cast<std::uint32_t>(i), 2});
      ++i;
    } else {
      out.push_back(TextChar{t.single[b], static_cast<std::uint32_t>(i), 1});
    }
  }
  return out;
}

// Matches the selected font to a face and keeps the result in the Font object, so later contexts
// with the same font reuse it. With no font selected, an all-zero LOGFONTA is matched on each
// construction. A null m_face means the built-in font from here on.
DcFont::DcFont(const Dc& dc) {
  auto f = find_as<Font>(dc.s.font, OBJ_FONT);
  if (f) {
    // Read by draw_builtin to thicken its glyphs; a real face gets its weight through request_for
    // instead.
    m_bold = f->lf.lfWeight >= FW_SEMIBOLD;
    m_underline = f->lf.lfUnderline != 0;
    m_strike = f->lf.lfStrikeOut != 0;
    const unsigned gen = fonts::generation();
    // The separate matched flag lets a null face count as an answer, so a failed match is not
    // repeated until the generation changes.
    if (!f->matched || f->generation != gen) {
      f->face = fonts::open(request_for(f->lf));
      f->matched = true;
      f->generation = gen;
    }
    m_face = f->face;
  } else {
    LOGFONTA lf{};
    m_face = fonts::open(request_for(lf));
  }
  m_metrics = m_face ? m_face->metrics() : builtin_metrics();
  if (f && f->lf.lfWeight) m_metrics.weight = f->lf.lfWeight;
}

// The built-in font gives a two-byte character two cells, which keeps this in step with width and
// draw_builtin.
int DcFont::advance(const TextChar& ch) const {
  return m_face ? m_face->advance(ch.c) : static_cast<int>(ch.len) * kCellW;
}

// Looks at the first character only, since different characters of one text may come from
// different files. Empty for the built-in font or an empty text.
std::string DcFont::file_for(std::string_view text) const {
  const std::vector<TextChar> chars = decode(text);
  return m_face && !chars.empty() ? m_face->file_for(chars.front().c) : std::string();
}

std::string font_file_for(HDC hdc, std::string_view text) {
  auto dc = find_dc(hdc);
  return dc ? DcFont(*dc).file_for(text) : std::string();
}

int DcFont::width(std::string_view text) const {
  // One cell per byte gives the same sum as advance would per character, without decoding.
  if (!m_face) return static_cast<int>(text.size()) * kCellW;
  int w = 0;
  for (const TextChar& ch : decode(text)) w += m_face->advance(ch.c);
  return w;
}

// x and y are the top left of the text cell in surface coordinates. underline_at is a byte index,
// with -1 for none, and a null bk leaves the background as it is. Returns the width drawn.
int DcFont::draw(Surface& s, int x, int y, std::string_view text, std::uint32_t px, int underline_at,
                 const std::uint32_t* bk) const {
  const int w = width(text);
  const int h = height();
  // Filled before any glyph, so that a glyph reaching into its neighbour's cell is not painted
  // over.
  if (bk) s.fill(RECT{x, y, x + w, y + h}, *bk);
  if (!m_face) {
    draw_builtin(s, x, y, text, px, underline_at);
  } else {
    const fonts::Metrics& m = m_metrics;
    const int base = y + m.ascent;
    int pen = x;
    for (const TextChar& ch : decode(text)) {
      const fonts::GlyphImage& g = m_face->glyph(ch.c);
      // The image is placed from the pen and the baseline: with y 10, ascent 12 and g.top 9 the
      // first row lands at 22 - 9 = 13.
      const int left = pen + g.left, top = base - g.top;
      // A glyph wholly outside the clip's columns leaves no pixel.
      const bool outside = left >= s.clip.right || left + g.width <= s.clip.left;
      for (int r = 0; r < g.height && !outside; ++r) {
        const std::uint8_t* row = g.coverage.data() + static_cast<std::size_t>(r) * g.width;
        for (int c = 0; c < g.width; ++c) s.blend(left + c, top + r, px, row[c]);
      }
      // The pen moves on for a clipped glyph too, or the characters after it would shift left.
      const int adv = m_face->advance(ch.c);
      // Either byte of a pair selects the whole character: one at 1 with length 2 is underlined
      // for index 1 or 2.
      if (underline_at >= 0 && static_cast<std::uint32_t>(underline_at) >= ch.at &&
          static_cast<std::uint32_t>(underline_at) < ch.at + ch.len)
        s.fill(RECT{pen, y + m.underline_top, pen + adv, y + m.underline_top + m.underline_size}, px);
      pen += adv;
    }
  }
  // Both branches meet here, as m_metrics holds the built-in values when there is no face. The
  // lines span the whole text width, spaces included.
  const fonts::Metrics& m = m_metrics;
  if (m_underline) s.fill(RECT{x, y + m.underline_top, x + w, y + m.underline_top + m.underline_size}, px);
  if (m_strike) s.fill(RECT{x, y + m.strike_top, x + w, y + m.strike_top + m.strike_size}, px);
  return w;
}

int DcFont::draw_builtin(Surface& s, int x, int y, std::string_view text, std::uint32_t px, int underline_at) const {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    const int cx = x + static_cast<int>(i) * kCellW;
    if (c >= 0x20 && c <= 0x7E) {
      builtin_glyph(s, cx, y, c, px, m_bold);
    } else if (c >= 0x80 && IsDBCSLeadByte(c) && i + 1 < text.size()) {
      builtin_box(s, cx, y, 2, px);
      // An index on the trail byte is moved back to the lead byte, because the loop skips the
      // trail byte and would never compare it.
      if (static_cast<int>(i + 1) == underline_at) underline_at = static_cast<int>(i);
      if (static_cast<int>(i) == underline_at) s.fill(RECT{cx, y + kUnderlineRow, cx + 2 * kCellW, y + kUnderlineRow + 1}, px);
      ++i;
      continue;
    } else {
      builtin_box(s, cx, y, 1, px);
    }
    if (static_cast<int>(i) == underline_at) s.fill(RECT{cx, y + kUnderlineRow, cx + kCellW, y + kUnderlineRow + 1}, px);
  }
  return static_cast<int>(text.size()) * kCellW;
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
  // families_for reads the name up to its NUL, so a caller's unterminated name must be cut here.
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
  // Compared with zero before narrowing, because a value such as 256 would turn into 0 as a BYTE.
  lf.lfItalic = static_cast<BYTE>(italic != 0);
  lf.lfUnderline = static_cast<BYTE>(underline != 0);
  lf.lfStrikeOut = static_cast<BYTE>(strike != 0);
  lf.lfCharSet = static_cast<BYTE>(charset);
  lf.lfOutPrecision = static_cast<BYTE>(out_precision);
  lf.lfClipPrecision = static_cast<BYTE>(clip_precision);
  lf.lfQuality = static_cast<BYTE>(quality);
  lf.lfPitchAndFamily = static_cast<BYTE>(pitch_family);
  // Copies at most LF_FACESIZE - 1 bytes; the zeroed structure supplies the terminator for a
  // longer name.
  if (face) std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return CreateFontIndirectA(&lf);
}

BOOL GetTextMetricsA(HDC hdc, LPTEXTMETRICA tm) {
  auto dc = find_dc(hdc);
  if (!dc || !tm) return FALSE;
  auto f = find_as<Font>(dc->s.font, OBJ_FONT);
  const DcFont font(*dc);
  const fonts::Metrics& m = font.metrics();
  *tm = TEXTMETRICA{};
  tm->tmHeight = m.height();
  tm->tmAscent = m.ascent;
  tm->tmDescent = m.descent;
  // The part of the cell height beyond the em size, held at zero for a face whose em is taller
  // than its cell.
  tm->tmInternalLeading = std::max(0, m.height() - m.em);
  tm->tmAveCharWidth = m.ave_width;
  tm->tmMaxCharWidth = m.max_width;
  tm->tmWeight = f && f->lf.lfWeight ? f->lf.lfWeight : FW_NORMAL;
  tm->tmDigitizedAspectX = tm->tmDigitizedAspectY = 96;
  tm->tmFirstChar = 0x20;
  tm->tmLastChar = 0xFF;
  tm->tmDefaultChar = '?';
  tm->tmBreakChar = ' ';
  tm->tmItalic = f ? f->lf.lfItalic : 0;
  tm->tmUnderlined = f ? f->lf.lfUnderline : 0;
  tm->tmStruckOut = f ? f->lf.lfStrikeOut : 0;
  // The low bit set means variable pitch; real faces are TrueType outlines.
  tm->tmPitchAndFamily = font.builtin() ? FF_DONTCARE
                                        : static_cast<BYTE>((m.fixed_pitch ? 0 : TMPF_FIXED_PITCH) | TMPF_VECTOR |
                                                            TMPF_TRUETYPE | (m.fixed_pitch ? FF_MODERN : FF_SWISS));
  tm->tmCharSet = f ? f->lf.lfCharSet : ANSI_CHARSET;
  return TRUE;
}

BOOL GetTextExtentPoint32A(HDC hdc, LPCSTR text, int count, LPSIZE size) {
  auto dc = find_dc(hdc);
  // A null text is accepted with a count of 0; the extent is then 0 wide but still one line high.
  if (!dc || !size || count < 0 || (count > 0 && !text)) return FALSE;
  const DcFont font(*dc);
  size->cx = font.width(std::string_view(text ? text : "", static_cast<std::size_t>(count)));
  size->cy = font.height();
  return TRUE;
}

namespace {

BOOL text_out(HDC hdc, int x, int y, UINT options, const RECT* rect, std::string_view text) {
  auto s = surface(hdc);
  if (!s) return FALSE;
  const DcState& st = s->dc->s;
  const DcFont font(*s->dc);
  const int width = font.width(text);
  // TA_CENTER includes the bit of TA_RIGHT, so the field is masked whole and compared, not tested
  // bit by bit. With x 100 and width 50, right alignment starts at 50 and centring at 75.
  switch (st.align & TA_CENTER) {
    case TA_RIGHT: x -= width; break;
    case TA_CENTER: x -= width / 2; break;
    default: break;
  }
  // Moves y from the bottom or the baseline to the top of the cell, which is what draw expects.
  switch (st.align & TA_BASELINE) {
    case TA_BOTTOM: y -= font.height(); break;
    case TA_BASELINE: y -= font.metrics().ascent; break;
    default: break;
  }
  const std::uint32_t bk = to_pixel(st.bk);
  // Filled in the background colour whatever bk_mode says, and before the text so that the text
  // stays on top. bk_mode decides only about the text's own cell.
  if (rect && (options & ETO_OPAQUE)) s->fill(s->to_device(*rect), bk);
  if (rect && (options & ETO_CLIPPED)) {
    const RECT r = s->to_device(*rect);
    s->narrow(r);
  }
  // The origin is added only now, after alignment has been worked out in the caller's coordinates.
  font.draw(*s, x + s->ox, y + s->oy, text, to_pixel(st.text), -1, st.bk_mode == OPAQUE ? &bk : nullptr);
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
