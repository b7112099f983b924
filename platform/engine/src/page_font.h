#pragma once
// Faces for the page drawing: cairo scaled fonts matched by fontconfig,
// with the advance of every code point measured once per font. A character
// the face lacks is drawn from the fallback face (VL Gothic, which carries
// the Japanese characters). UI thread.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <cairo.h>

namespace tw::engine::page {

struct PageGlyph {
  unsigned long index = 0;
  bool fallback = false;  // from the fallback face
  double advance = 0;
};

class PageFont {
 public:
  // family: a CSS font-family list ("Arial, sans-serif"); size in pixels.
  PageFont(std::string_view family, int size, int weight, bool italic);
  ~PageFont();
  PageFont(const PageFont&) = delete;
  PageFont& operator=(const PageFont&) = delete;

  bool ok() const { return m_primary != nullptr; }
  int size() const { return m_size; }
  int ascent() const { return m_ascent; }
  int descent() const { return m_descent; }
  int height() const { return m_height; }
  int x_height() const { return m_x_height; }

  const PageGlyph& glyph(char32_t c);
  // The width of UTF-8 text, rounded up to whole pixels.
  int width(std::string_view utf8);
  // Draws UTF-8 text with its baseline at (x, y) in the current source.
  void draw(cairo_t* cr, std::string_view utf8, double x, double y);

 private:
  cairo_scaled_font_t* m_primary = nullptr;
  cairo_scaled_font_t* m_fallback = nullptr;
  int m_size = 16, m_ascent = 0, m_descent = 0, m_height = 0, m_x_height = 0;
  std::unordered_map<char32_t, PageGlyph> m_glyphs;
  std::vector<cairo_glyph_t> m_run;
};

// One font per (family, size, weight, italic), kept for the process: pages
// laid out again find their fonts ready. nullptr when no face at all is
// found (the caller draws nothing then, and one line on stderr says why).
PageFont* FindPageFont(std::string_view family, int size, int weight, bool italic);

// The next code point of UTF-8 text (invalid bytes as U+FFFD).
char32_t NextCodePoint(std::string_view s, std::size_t& i);

}  // namespace tw::engine::page
