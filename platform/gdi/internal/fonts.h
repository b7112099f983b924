#pragma once
// Real fonts: faces found through fontconfig and drawn through FreeType.
//
// A Font is one request (family, size, weight, slant, anti-aliasing)
// resolved to the face fontconfig matches first plus the faces it sorts
// after it, which give the characters the first face lacks. Faces are
// opened once per (file, index, pixel size); advances and glyph images are
// kept per face and character, so measuring and drawing the same text again
// only reads tables. Nothing here knows contexts or code pages: callers give
// Unicode code points, so the page drawing can share the faces and caches.
//
// Fontconfig reads the system's configuration with the home folder left
// out, so the same machine gives the same faces and pixels whoever runs it
// (or, as it is, the configuration FONTCONFIG_FILE names). When no usable face is found, open()
// returns nullptr and one line says so on standard error, once a process.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tw::gdi::fonts {

struct Request {
  // Families in order of preference, as fontconfig names them.
  std::vector<std::string> families;
  // The em size in pixels; when cell_height > 0 the em is chosen instead so
  // that ascent + descent of the first face is about cell_height.
  int pixel_size = 11;
  int cell_height = 0;
  int weight = 400;  // 100..900, 400 regular, 700 bold
  bool italic = false;
  bool mono = false;    // one-bit glyphs, no anti-aliasing
  std::string lang;     // "en", "ja": steers fontconfig's sort; empty: "en"
};

// Cell metrics in whole pixels, as the first face gives them.
struct Metrics {
  int em = 0;  // pixel size
  int ascent = 0, descent = 0;  // height = ascent + descent
  int ave_width = 0, max_width = 0;
  int underline_top = 0, underline_size = 1;  // rows from the top of the cell
  int strike_top = 0, strike_size = 1;
  int weight = 400;
  bool fixed_pitch = false;
  int height() const { return ascent + descent; }
};

// A glyph's coverage, 0..255 a pixel, rows top down. left and top place
// its top-left pixel from the pen on the baseline (top counts upward).
struct GlyphImage {
  int left = 0, top = 0;
  int width = 0, height = 0;
  std::vector<std::uint8_t> coverage;
};

class Font {
 public:
  virtual ~Font() = default;
  virtual const Metrics& metrics() const = 0;
  // The pen's advance for c, in whole pixels.
  virtual int advance(char32_t c) = 0;
  // The image of c, from the first face that has it (the first face's
  // missing-glyph image when none has). Valid while this Font lives.
  virtual const GlyphImage& glyph(char32_t c) = 0;
  // The font file and face index that draw c (for tests and callers that
  // draw through another library).
  virtual std::string file_for(char32_t c) = 0;
};

// The font for a request, shared among callers that ask the same; nullptr
// when fontconfig finds no usable face.
std::shared_ptr<Font> open(const Request& request);

// Whether open() can find faces at all (false: callers use a font of
// their own).
bool available();

// Forgets the configuration and every cache, and reads the configuration
// again at the next open() (FONTCONFIG_FILE may have changed); the
// generation counts these reloads so holders of a Font know to ask again.
// Fonts already handed out keep working. For the test driver.
void reload();
unsigned generation();

}  // namespace tw::gdi::fonts
