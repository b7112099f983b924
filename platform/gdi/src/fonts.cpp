// Faces matched by fontconfig, opened and drawn by FreeType, and the caches
// that keep text drawing cheap.
#include "gdi/internal/fonts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <unordered_map>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

namespace tw::gdi::fonts {
namespace {

// Sizes beyond this are drawn at it: a glyph image grows with the square.
constexpr int kMaxPixelSize = 512;
// Caches of requests and faces start afresh past these counts (fonts
// handed out keep their faces).
constexpr std::size_t kMaxFonts = 256;
constexpr std::size_t kMaxFaces = 128;

// One face file at one pixel size, with its glyphs by (index, synthesis).
struct SizedFace {
  FT_Face face = nullptr;
  int em = 0;
  // References handed out by image_of point into this map. An unordered_map keeps its elements in
  // place when it grows, so they hold as long as the face does.
  std::unordered_map<std::uint64_t, GlyphImage> images;
  std::unordered_map<std::uint64_t, int> advances;
  ~SizedFace() {
    if (face) FT_Done_Face(face);
  }
};

// Shared state of all fonts. FreeType's library and faces must not be used by two threads at once,
// so glyph loading and the caches are guarded by the one mutex.
struct Registry {
  std::recursive_mutex mutex;
  // Kept across reload(): fonts handed out earlier still hold faces opened from it.
  FT_Library library = nullptr;
  FcConfig* config = nullptr;
  bool loaded = false;
  bool warned = false;
  unsigned generation = 0;
  // By key_of(request). A null value is a remembered failure, so a request without a usable font
  // is not sorted again until the map is cleared.
  std::map<std::string, std::shared_ptr<Font>> fonts;
  std::map<std::string, std::shared_ptr<SizedFace>> faces;
  // Units per em, ascent and descent of each file and index, for choosing
  // the em of a cell height without opening the face at a size.
  std::map<std::string, std::array<int, 3>> extents;
};

// Allocated and not freed, so that it is still there for code that runs during static destruction,
// such as ConfigAtExit below.
Registry& registry() {
  static Registry* r = new Registry;
  return *r;
}

// Fontconfig keeps parts of a configuration where a leak checker cannot
// follow them: the configuration goes when the process ends.
struct ConfigAtExit {
  ~ConfigAtExit() {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    // The cached fonts release their font sets before the configuration those were sorted from is
    // destroyed.
    r.fonts.clear();
    if (r.config) FcConfigDestroy(r.config);
    r.config = nullptr;
  }
} config_at_exit;

// The configuration, read once: the system's files (or FONTCONFIG_FILE),
// without the home folder's fonts and settings.
FcConfig* config(Registry& r) {
  if (r.loaded) return r.config;
  // Set before the attempt, so a failed load is not repeated on every call; callers must expect a
  // null configuration until reload() clears the flag.
  r.loaded = true;
  if (!r.library && FT_Init_FreeType(&r.library) != 0) r.library = nullptr;
  // A configuration named by FONTCONFIG_FILE is read as it is (fontconfig
  // cannot read one without fonts with the home folder left out).
  const char* named = std::getenv("FONTCONFIG_FILE");
  // The setting is process-wide. The call returns the previous value, which is put back once the
  // files are read.
  const FcBool home = FcConfigEnableHome(named && *named ? FcTrue : FcFalse);
  r.config = FcInitLoadConfigAndFonts();
  FcConfigEnableHome(home);
  return r.config;
}

// Fonts of the same file, index and em share one SizedFace, and with it the cached glyphs. Returns
// null on failure; that is remembered by the asking font (m_failed), not here.
std::shared_ptr<SizedFace> open_face(Registry& r, const std::string& file, int index, int em) {
  const std::string key = file + '\n' + std::to_string(index) + '\n' + std::to_string(em);
  if (auto it = r.faces.find(key); it != r.faces.end()) return it->second;
  auto f = std::make_shared<SizedFace>();
  if (!r.library || FT_New_Face(r.library, file.c_str(), index, &f->face) != 0) {
    f->face = nullptr;
    return nullptr;
  }
  // Faces with only fixed bitmaps are refused. On this return the destructor of f closes the face
  // again.
  if (!FT_IS_SCALABLE(f->face) || FT_Set_Pixel_Sizes(f->face, 0, static_cast<FT_UInt>(em)) != 0) return nullptr;
  f->em = em;
  // Drops the map's references only. A font keeps its own in m_faces, so the raw pointers in its
  // Where entries stay good.
  if (r.faces.size() >= kMaxFaces) r.faces.clear();
  r.faces.emplace(key, f);
  return f;
}

// Ascent and descent in font units, as a cell height counts them.
std::pair<int, int> vertical_extent(FT_Face face) {
  // The Windows ascent and descent of the OS/2 table come first. Without them the face's own
  // values serve; FreeType gives the descender as negative below the baseline, hence the sign
  // change.
  if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2)); os2 && os2->usWinAscent + os2->usWinDescent > 0)
    return {os2->usWinAscent, os2->usWinDescent};
  return {face->ascender, -face->descender};
}

// Font units to pixels, rounded to nearest: 1491 units at em 16 with 2048 units per em are 11.65,
// so 12.
int scaled(long units, int em, int upem) {
  return static_cast<int>(std::lround(static_cast<double>(units) * em / std::max(upem, 1)));
}

// Fontconfig's pattern of one sorted font: its file, index, weight, slant
// and characters.
struct Candidate {
  std::string file;
  int index = 0;
  int weight = FC_WEIGHT_REGULAR;
  int slant = FC_SLANT_ROMAN;
  FcCharSet* chars = nullptr;  // owned by the font set
};

// One request's font: fontconfig's sorted candidates, of which the first that opens gives the
// metrics and the others fill in characters it lacks. Fallback faces are opened when a character
// first needs them. start() must have succeeded before anything else is called, because where()
// falls back on the face it opened.
class FtFont : public Font {
 public:
  // Takes ownership of set. The chars pointers copied into the candidates point into it, so it has
  // to live as long as the font.
  FtFont(Registry& r, const Request& req, FcFontSet* set) : m_registry(r), m_request(req), m_set(set) {
    for (int i = 0; i < set->nfont; ++i) {
      Candidate c;
      FcChar8* file = nullptr;
      // Entries without a file are left out, so a slot number indexes m_candidates, m_faces and
      // m_failed, not set->fonts.
      if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) != FcResultMatch) continue;
      c.file = reinterpret_cast<const char*>(file);
      FcPatternGetInteger(set->fonts[i], FC_INDEX, 0, &c.index);
      FcPatternGetInteger(set->fonts[i], FC_WEIGHT, 0, &c.weight);
      FcPatternGetInteger(set->fonts[i], FC_SLANT, 0, &c.slant);
      FcPatternGetCharSet(set->fonts[i], FC_CHARSET, 0, &c.chars);
      m_candidates.push_back(std::move(c));
    }
    m_faces.resize(m_candidates.size());
    m_failed.resize(m_candidates.size(), false);
    m_ascii.fill(Where{});
  }
  ~FtFont() override { FcFontSetDestroy(m_set); }

  // Opens the first face and takes the cell metrics from it; false when it
  // cannot be opened.
  bool start() {
    for (std::size_t i = 0; i < m_candidates.size(); ++i) {
      if (m_candidates[i].file.empty()) continue;
      const int em = em_for(m_candidates[i]);
      if (em <= 0) continue;
      // Must be set before face(i), which opens at m_em. Fallback faces are later opened at this
      // same em, so their glyphs match the first face in size.
      m_em = em;
      if (!face(i)) continue;
      m_first = i;
      take_metrics();
      return true;
    }
    return false;
  }

  const Metrics& metrics() const override { return m_metrics; }

  int advance(char32_t c) override {
    std::lock_guard lock(m_registry.mutex);
    const Where w = where(c);
    if (!w.face) return 0;
    return advance_of(*w.face, w.glyph, synthesis(w.slot));
  }

  // The reference stays valid while this font is held: m_faces keeps the face, and the face keeps
  // its images.
  const GlyphImage& glyph(char32_t c) override {
    std::lock_guard lock(m_registry.mutex);
    static const GlyphImage none;
    const Where w = where(c);
    if (!w.face) return none;
    return image_of(*w.face, w.glyph, synthesis(w.slot));
  }

  std::string file_for(char32_t c) override {
    std::lock_guard lock(m_registry.mutex);
    const Where w = where(c);
    return w.face ? m_candidates[w.slot].file : std::string();
  }

 private:
  struct Where {
    SizedFace* face = nullptr;
    FT_UInt glyph = 0;
    std::size_t slot = 0;
  };
  // Bits that, together with the glyph index, form the key of the glyph caches, so one face can
  // hold plain and synthesised forms side by side.
  enum Synthesis : unsigned { kEmbolden = 1, kOblique = 2, kMono = 4 };

  // The em for the request in c's face; 0 when c cannot be opened.
  int em_for(const Candidate& c) {
    const std::string key = c.file + '\n' + std::to_string(c.index);
    auto it = m_registry.extents.find(key);
    // A file that does not open, or is not scalable, is stored with zeros and so is not probed
    // again before reload(). The caller make() has already checked that the library exists.
    if (it == m_registry.extents.end()) {
      std::array<int, 3> e{0, 0, 0};
      FT_Face probe = nullptr;
      if (FT_New_Face(m_registry.library, c.file.c_str(), c.index, &probe) == 0) {
        if (FT_IS_SCALABLE(probe)) {
          const auto [up, down] = vertical_extent(probe);
          e = {probe->units_per_EM, up, down};
        }
        FT_Done_Face(probe);
      }
      it = m_registry.extents.emplace(key, e).first;
    }
    const auto [upem, up, down] = it->second;
    if (upem <= 0) return 0;
    int em = m_request.pixel_size;
    // A cell height takes precedence over the pixel size and covers ascent plus descent. Height 16
    // in a face with 2048 units per em, 1854 up and 434 down gives 16 * 2048 / 2288 = 14.3, so em
    // 14.
    if (m_request.cell_height > 0)
      em = static_cast<int>(std::lround(static_cast<double>(m_request.cell_height) * upem / std::max(up + down, 1)));
    return std::clamp(em, 1, kMaxPixelSize);
  }

  // Tries to open a slot's face once and remembers failure. The pointer returned is owned by
  // m_faces.
  SizedFace* face(std::size_t slot) {
    if (!m_faces[slot] && !m_failed[slot]) {
      m_faces[slot] = open_face(m_registry, m_candidates[slot].file, m_candidates[slot].index, m_em);
      m_failed[slot] = !m_faces[slot];
    }
    return m_faces[slot].get();
  }

  unsigned synthesis(std::size_t slot) const {
    unsigned s = m_request.mono ? kMono : 0;
    const Candidate& c = m_candidates[slot];
    // Adds only what the matched face lacks: a request for 700 met by a regular face is
    // emboldened, one met by a bold face is not. The two numbers are on different scales,
    // OpenType's for the request and fontconfig's for the candidate.
    if (m_request.weight >= 600 && c.weight < FC_WEIGHT_DEMIBOLD) s |= kEmbolden;
    if (m_request.italic && c.slant == FC_SLANT_ROMAN) s |= kOblique;
    return s;
  }

  // Needs m_first and m_em, and the face open. Ascent and descent come first because the line
  // positions below are measured from and clamped to them.
  void take_metrics() {
    FT_Face f = m_faces[m_first]->face;
    const int upem = f->units_per_EM;
    const auto [up, down] = vertical_extent(f);
    Metrics& m = m_metrics;
    m.em = m_em;
    m.ascent = std::max(1, scaled(up, m_em, upem));
    m.descent = std::max(0, scaled(down, m_em, upem));
    m.weight = m_request.weight;
    m.fixed_pitch = FT_IS_FIXED_WIDTH(f);
    auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(f, FT_SFNT_OS2));
    m.ave_width = os2 && os2->xAvgCharWidth > 0 ? std::max(1, scaled(os2->xAvgCharWidth, m_em, upem))
                                                : std::max(1, advance_unlocked('x'));
    m.max_width = std::max(m.ave_width, scaled(f->max_advance_width, m_em, upem));
    m.underline_size = std::max(1, scaled(f->underline_thickness, m_em, upem));
    // Rows count down from the cell's top, so the baseline is at row ascent, while the font's
    // position is negative below it and marks the stroke's middle. Ascent 12, em 16, 2048 units
    // per em, position -217 and a thickness of 1 pixel give 12 + 2 - 0 = row 14.
    m.underline_top = m.ascent + std::max(1, scaled(-f->underline_position, m_em, upem)) - m.underline_size / 2;
    // Keeps the line inside the cell where the descent has room for it, and never above the
    // baseline row.
    m.underline_top = std::clamp(m.underline_top, m.ascent, std::max(m.ascent, m.height() - m.underline_size));
    if (os2 && os2->yStrikeoutSize > 0) {
      m.strike_size = std::max(1, scaled(os2->yStrikeoutSize, m_em, upem));
      // The strikeout position is counted upwards from the baseline: 530 units at em 16 of 2048
      // are 4 pixels, so with ascent 12 the stroke starts at row 8.
      m.strike_top = m.ascent - scaled(os2->yStrikeoutPosition, m_em, upem);
    } else {
      m.strike_size = m.underline_size;
      m.strike_top = m.ascent - m.ascent / 3;
    }
    m.strike_top = std::clamp(m.strike_top, 0, std::max(0, m.ascent - 1));
  }

  // For take_metrics, which runs while open() holds the mutex.
  int advance_unlocked(char32_t c) {
    const Where w = where(c);
    return w.face ? advance_of(*w.face, w.glyph, synthesis(w.slot)) : 0;
  }

  // The first face (in fontconfig's order) that has c; the first face's
  // missing glyph when none has.
  Where where(char32_t c) {
    // A null face marks an ASCII entry not looked up yet. Other characters go through the map.
    if (c < m_ascii.size() && m_ascii[c].face) return m_ascii[c];
    if (auto it = m_chars.find(c); it != m_chars.end()) return it->second;
    Where w;
    for (std::size_t i = m_first; i < m_candidates.size(); ++i) {
      // Fontconfig's character set is asked first, so a fallback file is not opened for a
      // character it does not list. The first face is open already and is asked directly.
      if (i != m_first && (!m_candidates[i].chars || !FcCharSetHasChar(m_candidates[i].chars, c))) continue;
      SizedFace* f = face(i);
      if (!f) continue;
      const FT_UInt g = FT_Get_Char_Index(f->face, c);
      // Glyph 0 is the missing glyph: the face itself has the last word over the listed character
      // set.
      if (g == 0) continue;
      w = Where{f, g, i};
      break;
    }
    // The missing glyph is cached like a found one, so the candidates are not walked again for
    // that character.
    if (!w.face) w = Where{m_faces[m_first].get(), 0, m_first};
    if (c < m_ascii.size()) m_ascii[c] = w;
    else m_chars.emplace(c, w);
    return w;
  }

  FT_Int32 load_flags(unsigned synth) const {
    // Embedded bitmaps are shut out because slanting works on outlines. The hinting target has to
    // agree with the render mode chosen in image_of.
    return FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP | ((synth & kMono) ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_NORMAL);
  }

  // The result lies in the face's single glyph slot and is overwritten by the next load, so
  // callers read it at once.
  bool load(SizedFace& f, FT_UInt glyph, unsigned synth) {
    if (FT_Load_Glyph(f.face, glyph, load_flags(synth)) != 0) return false;
    if (synth & kOblique) FT_GlyphSlot_Oblique(f.face->glyph);
    if (synth & kEmbolden) FT_GlyphSlot_Embolden(f.face->glyph);
    return true;
  }

  int advance_of(SizedFace& f, FT_UInt glyph, unsigned synth) {
    const std::uint64_t key = (static_cast<std::uint64_t>(synth) << 32) | glyph;
    if (auto it = f.advances.find(key); it != f.advances.end()) return it->second;
    // Advances are in 1/64 pixel; adding 32 rounds to nearest, so 480 (7.5 pixels) becomes 8. A
    // glyph that fails to load is cached with advance 0.
    const int a = load(f, glyph, synth) ? static_cast<int>((f.face->glyph->advance.x + 32) >> 6) : 0;
    f.advances.emplace(key, a);
    return a;
  }

  const GlyphImage& image_of(SizedFace& f, FT_UInt glyph, unsigned synth) {
    const std::uint64_t key = (static_cast<std::uint64_t>(synth) << 32) | glyph;
    if (auto it = f.images.find(key); it != f.images.end()) return it->second;
    GlyphImage img;
    // When loading or rendering fails, the empty image is cached and returned, and the glyph draws
    // nothing.
    if (load(f, glyph, synth) &&
        FT_Render_Glyph(f.face->glyph, (synth & kMono) ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL) == 0) {
      const FT_GlyphSlot slot = f.face->glyph;
      const FT_Bitmap& b = slot->bitmap;
      img.left = slot->bitmap_left;
      img.top = slot->bitmap_top;
      img.width = static_cast<int>(b.width);
      img.height = static_cast<int>(b.rows);
      img.coverage.assign(static_cast<std::size_t>(img.width) * img.height, 0);
      for (int y = 0; y < img.height; ++y) {
        // Rows are stepped by pitch, not width, since FreeType may pad them. The copy in coverage
        // has no padding.
        const unsigned char* row = b.buffer + static_cast<std::ptrdiff_t>(y) * b.pitch;
        for (int x = 0; x < img.width; ++x) {
          std::uint8_t v = 0;
          // Monochrome rows hold eight pixels a byte, leftmost in the top bit: x = 10 is byte 1,
          // mask 0x20. They become 0 or 255, so both modes yield the same kind of coverage.
          if (b.pixel_mode == FT_PIXEL_MODE_MONO) v = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
          else if (b.pixel_mode == FT_PIXEL_MODE_GRAY) v = row[x];
          img.coverage[static_cast<std::size_t>(y) * img.width + x] = v;
        }
      }
      f.advances.emplace(key, static_cast<int>((slot->advance.x + 32) >> 6));
    }
    return f.images.emplace(key, std::move(img)).first->second;
  }

  Registry& m_registry;
  Request m_request;
  FcFontSet* m_set;
  std::vector<Candidate> m_candidates;
  std::vector<std::shared_ptr<SizedFace>> m_faces;
  std::vector<bool> m_failed;  // faces that would not open
  std::size_t m_first = 0;
  int m_em = 0;
  Metrics m_metrics;
  std::array<Where, 128> m_ascii;
  std::unordered_map<char32_t, Where> m_chars;
};

// Has to include whatever in the request affects the result, or two different requests would share
// a font. Family "Sans", cell height 16, weight 400 and language "en" give "Sans,", a newline and
// "0 16 400 - a en".
std::string key_of(const Request& q) {
  std::string k;
  for (const std::string& f : q.families) k += f + ',';
  k += '\n' + std::to_string(q.pixel_size) + ' ' + std::to_string(q.cell_height) + ' ' + std::to_string(q.weight) +
       (q.italic ? " i" : " -") + (q.mono ? " m " : " a ") + q.lang;
  return k;
}

std::shared_ptr<Font> make(Registry& r, const Request& q) {
  FcConfig* cfg = config(r);
  if (!cfg || !r.library) return nullptr;
  FcPattern* p = FcPatternCreate();
  for (const std::string& f : q.families) FcPatternAddString(p, FC_FAMILY, reinterpret_cast<const FcChar8*>(f.c_str()));
  FcPatternAddDouble(p, FC_PIXEL_SIZE, q.cell_height > 0 ? q.cell_height : q.pixel_size);
  FcPatternAddInteger(p, FC_WEIGHT, FcWeightFromOpenType(std::clamp(q.weight, 1, 1000)));
  FcPatternAddInteger(p, FC_SLANT, q.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(p, FC_SCALABLE, FcTrue);
  // With no language in the pattern, FcDefaultSubstitute would take it from the process's locale,
  // and the choice of faces would vary with it.
  const std::string lang = q.lang.empty() ? "en" : q.lang;
  FcPatternAddString(p, FC_LANG, reinterpret_cast<const FcChar8*>(lang.c_str()));
  // Both substitutions must come before the sort: first the configuration's rules, then defaults
  // for what is still unset.
  FcConfigSubstitute(cfg, p, FcMatchPattern);
  FcDefaultSubstitute(p);
  FcResult result = FcResultNoMatch;
  // FcTrue trims fonts that add no characters to those before them, which keeps the fallback list
  // short.
  FcFontSet* set = FcFontSort(cfg, p, FcTrue, nullptr, &result);
  FcPatternDestroy(p);
  if (!set) return nullptr;
  if (set->nfont == 0) {
    FcFontSetDestroy(set);
    return nullptr;
  }
  // From here the font owns set, so a failed start() frees it through the destructor.
  auto font = std::make_shared<FtFont>(r, q, set);
  if (!font->start()) return nullptr;
  return font;
}

}  // namespace

std::shared_ptr<Font> open(const Request& request) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  const std::string key = key_of(request);
  if (auto it = r.fonts.find(key); it != r.fonts.end()) return it->second;
  std::shared_ptr<Font> font = make(r, request);
  if (!font && !r.warned) {
    r.warned = true;
    std::fprintf(stderr, "twplatform: no usable font found through fontconfig; text is drawn in the built-in font\n");
  }
  if (r.fonts.size() >= kMaxFonts) r.fonts.clear();
  r.fonts.emplace(key, font);
  return font;
}

bool available() {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  FcConfig* cfg = config(r);
  if (!cfg || !r.library) return false;
  // This set belongs to the configuration and is not destroyed here.
  FcFontSet* set = FcConfigGetFonts(cfg, FcSetSystem);
  return set && set->nfont > 0;
}

// Fonts already handed out go on working with their own faces and font sets. Callers that keep
// fonts can compare generation() to learn that theirs predate the reload.
void reload() {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  r.fonts.clear();
  r.faces.clear();
  r.extents.clear();
  if (r.config) FcConfigDestroy(r.config);
  r.config = nullptr;
  r.loaded = false;
  r.warned = false;
  ++r.generation;
}

unsigned generation() {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  return r.generation;
}

}  // namespace tw::gdi::fonts
