// Faces of the page drawing (contract in page_font.h).
#include "engine/src/page_font.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <tuple>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// The test is nested because a compiler without __has_feature could not parse the call in the same
// condition.
#define TW_PAGE_FONT_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
// The other way a compiler announces the address sanitizer. If both tests hold, the second
// definition is identical and therefore allowed.
#define TW_PAGE_FONT_ASAN 1
#endif
#ifdef TW_PAGE_FONT_ASAN
// fontconfig keeps a little of its configuration beyond any handle while it
// loads it: not ours to free. Weak, so that another part of the layer may
// say the same.
extern "C" __attribute__((weak)) const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
#endif

namespace tw::engine::page {
namespace {

// Strips blanks and quotes from both ends in any mix, then lowercases, so that FaceName can
// compare exactly: ' "Arial" ' becomes arial.
std::string Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '"' || s.front() == '\''))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '"' || s.back() == '\'')) s.remove_suffix(1);
  std::string out(s);
  // The cast to unsigned char is needed because tolower is undefined for negative values, which
  // bytes of UTF-8 names can be where char is signed.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// CSS generic families are the DejaVu faces; other names go to fontconfig.
std::string FaceName(const std::string& name) {
  if (name == "serif" || name == "times" || name == "times new roman") return "DejaVu Serif";
  if (name == "sans-serif" || name == "arial" || name == "helvetica" || name == "verdana" || name == "tahoma" ||
      name == "ms pgothic" || name == "ms ui gothic")
    return "DejaVu Sans";
  if (name == "monospace" || name == "courier" || name == "courier new") return "DejaVu Sans Mono";
  if (name == "cursive" || name == "fantasy") return "DejaVu Serif";
  return name;
}

// Families are given in order of preference. The caller owns the returned font and must destroy
// it; nullptr means that no usable face was found.
cairo_scaled_font_t* MakeScaledFont(const std::vector<std::string>& families, int size, int weight, bool italic) {
  FcPattern* pattern = FcPatternCreate();
  for (const std::string& f : families)
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(f.c_str()));
  FcPatternAddDouble(pattern, FC_PIXEL_SIZE, size);
  // Two weights are told apart: 500 asks for regular, 600 for bold. FindPageFont's key uses the
  // same threshold, so change both together.
  FcPatternAddInteger(pattern, FC_WEIGHT, weight >= 600 ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  // Both substitutions have to run before the match: they add the configured aliases and fill in
  // the properties the pattern leaves open.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  // Picks the closest installed font, so an unknown family name still gives a face.
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return nullptr;
  cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(match);
  FcPatternDestroy(match);
  if (!face) return nullptr;
  cairo_matrix_t font_matrix, ctm;
  // The matrix scales the font's unit square to size pixels and the other stays identity, so
  // extents and advances come out in pixels.
  cairo_matrix_init_scale(&font_matrix, size, size);
  cairo_matrix_init_identity(&ctm);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
  cairo_scaled_font_t* font = cairo_scaled_font_create(face, &font_matrix, &ctm, options);
  cairo_font_options_destroy(options);
  cairo_font_face_destroy(face);
  // cairo reports failure through an object in an error state, not a null pointer, hence the
  // status check and the destroy.
  if (cairo_scaled_font_status(font) != CAIRO_STATUS_SUCCESS) {
    cairo_scaled_font_destroy(font);
    return nullptr;
  }
  return font;
}

// Index 0 is the font's missing glyph; a null font or a face that cannot be locked gives the same
// answer, so callers test one value.
unsigned long GlyphIndex(cairo_scaled_font_t* font, char32_t c) {
  if (!font) return 0;
  FT_Face face = cairo_ft_scaled_font_lock_face(font);
  if (!face) return 0;
  const unsigned long index = FT_Get_Char_Index(face, c);
  cairo_ft_scaled_font_unlock_face(font);
  return index;
}

}  // namespace

// Requires i < s.size() and moves i forward by at least one byte, so loops over a text end
// whatever the bytes are.
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
  const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = b(i);
  int extra = 0;
  char32_t cp = 0;
  if (c < 0x80) {
    ++i;
    return c;
  }
  if ((c & 0xE0) == 0xC0) extra = 1, cp = c & 0x1F;
  else if ((c & 0xF0) == 0xE0) extra = 2, cp = c & 0x0F;
  else if ((c & 0xF8) == 0xF0) extra = 3, cp = c & 0x07;
  else {
    ++i;
    return 0xFFFD;
  }
  for (int k = 1; k <= extra; ++k) {
    // A cut or broken sequence uses up its first byte alone, so what follows is read afresh: E3 41
    // gives U+FFFD, then A.
    if (i + k >= s.size() || (b(i + k) & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    // Each following byte adds six bits: E3 81 82 goes 0x3, 0xC1, 0x3042.
    cp = (cp << 6) | (b(i + k) & 0x3F);
  }
  i += static_cast<std::size_t>(extra) + 1;
  return cp > 0x10FFFF ? 0xFFFD : cp;
}

PageFont::PageFont(std::string_view family, int size, int weight, bool italic) : m_size(size) {
  std::vector<std::string> families;
  std::size_t at = 0;
  // The end is included so that the last name, which has no comma after it, is handled; at then
  // passes the end. "Arial, sans-serif" gives two names, and an empty list one empty name, which
  // is dropped.
  while (at <= family.size()) {
    std::size_t comma = family.find(',', at);
    if (comma == std::string_view::npos) comma = family.size();
    std::string name = Trimmed(family.substr(at, comma - at));
    if (!name.empty()) families.push_back(FaceName(name));
    at = comma + 1;
  }
  families.push_back("DejaVu Serif");
  m_primary = MakeScaledFont(families, size, weight, italic);
  m_fallback = MakeScaledFont({"VL PGothic", "VL Gothic"}, size, weight, false);
  if (!m_primary) {
    // With the fallback moved to primary, m_fallback is null and glyph() skips its second lookup.
    // If both are null, ok() is false and the metrics stay 0.
    std::swap(m_primary, m_fallback);
    if (!m_primary) return;
  }
  cairo_font_extents_t e;
  cairo_scaled_font_extents(m_primary, &e);
  m_ascent = static_cast<int>(std::ceil(e.ascent));
  m_descent = static_cast<int>(std::ceil(e.descent));
  // Ascent and descent are rounded up separately and may exceed the font's height: 14.2 and 3.1
  // become 15 + 4 = 19, where a height of 17.3 gives 18.
  m_height = std::max(static_cast<int>(std::ceil(e.height)), m_ascent + m_descent);
  cairo_text_extents_t x;
  cairo_scaled_font_text_extents(m_primary, "x", &x);
  // The bearing is negative for ink above the baseline, hence the sign change.
  m_x_height = std::max(1, static_cast<int>(std::round(-x.y_bearing)));
}

PageFont::~PageFont() {
  if (m_primary) cairo_scaled_font_destroy(m_primary);
  if (m_fallback) cairo_scaled_font_destroy(m_fallback);
}

// Measures a code point on first use and caches it. The reference survives later insertions, as
// unordered_map does not move its elements. Call it on a font that is ok().
const PageGlyph& PageFont::glyph(char32_t c) {
  auto it = m_glyphs.find(c);
  if (it != m_glyphs.end()) return it->second;
  PageGlyph g;
  g.index = GlyphIndex(m_primary, c);
  // ASCII stays with the primary face even when missing there; if neither face has the character,
  // index 0 draws the primary's missing glyph.
  if (g.index == 0 && m_fallback && c > 0x7F) {
    if (const unsigned long other = GlyphIndex(m_fallback, c)) {
      g.index = other;
      g.fallback = true;
    }
  }
  cairo_glyph_t one{g.index, 0, 0};
  cairo_text_extents_t ext;
  cairo_scaled_font_glyph_extents(g.fallback ? m_fallback : m_primary, &one, 1, &ext);
  g.advance = ext.x_advance;
  return m_glyphs.emplace(c, g).first->second;
}

int PageFont::width(std::string_view utf8) {
  double w = 0;
  for (std::size_t i = 0; i < utf8.size();) w += glyph(NextCodePoint(utf8, i)).advance;
  // The small allowance keeps summed rounding errors from adding a pixel: 30.001 gives 30, 30.2
  // gives 31.
  return static_cast<int>(std::ceil(w - 0.01));
}

void PageFont::draw(cairo_t* cr, std::string_view utf8, double x, double y) {
  // Runs of glyphs of one face each.
  bool fallback = false;
  // Draws the pending run with the face named by fallback, so it must run before that flag changes
  // and once more after the loop.
  auto flush = [&] {
    if (m_run.empty()) return;
    cairo_set_scaled_font(cr, fallback ? m_fallback : m_primary);
    cairo_show_glyphs(cr, m_run.data(), static_cast<int>(m_run.size()));
    m_run.clear();
  };
  m_run.clear();
  for (std::size_t i = 0; i < utf8.size();) {
    const PageGlyph& g = glyph(NextCodePoint(utf8, i));
    if (g.fallback != fallback) {
      flush();
      fallback = g.fallback;
    }
    m_run.push_back(cairo_glyph_t{g.index, x, y});
    // Adds the same unrounded advances as width(), so drawn text agrees with its measure.
    x += g.advance;
  }
  flush();
}

PageFont* FindPageFont(std::string_view family, int size, int weight, bool italic) {
  using Key = std::tuple<std::string, int, bool, bool>;
  // Allocated and not deleted, so the returned pointers stay valid until the process ends.
  static auto* fonts = new std::map<Key, std::unique_ptr<PageFont>>;
  // Clamped before the key is built, so sizes 0 and 1 share one entry.
  size = std::clamp(size, 1, 512);
  Key key{std::string(family), size, weight >= 600, italic};
  auto it = fonts->find(key);
  if (it == fonts->end()) {
    auto font = std::make_unique<PageFont>(family, size, weight, italic);
    if (!font->ok()) {
      static bool told = false;
      if (!told) std::fprintf(stderr, "tarnwick: no usable font for pages (fontconfig found none)\n");
      told = true;
      // The null is stored too, so a failed lookup is not repeated for the same key.
      font.reset();
    }
    it = fonts->emplace(std::move(key), std::move(font)).first;
  }
  return it->second.get();
}

}  // namespace tw::engine::page
