// The layout's container: fonts, text, boxes and borders drawn with cairo
// (contract in page_container.h).
#include "engine/src/page_container.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/src/dom_url.h"
#include "engine/src/page_font.h"
#include "engine/src/page_picture.h"
#include "engine/src/page_source.h"

namespace tw::engine::page {
namespace {

// What litehtml holds as a font. The decoration is kept here because draw_text is not given it.
// font is null if none was found, and the handle does not own it: delete_font frees only the
// handle.
struct FontHandle {
  PageFont* font;
  unsigned decoration;
};

void SetColor(cairo_t* cr, const litehtml::web_color& c) {
  cairo_set_source_rgba(cr, c.red / 255.0, c.green / 255.0, c.blue / 255.0, c.alpha / 255.0);
}

bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

}  // namespace

// Settings run from 0 to 4 with 2 as the neutral one, and values outside are clamped. A 16 pixel
// font becomes 12 at 0 and 24 at 4.
double TextSizeScale(int textSize) {
  static constexpr double kScale[] = {0.75, 0.875, 1.0, 1.25, 1.5};
  return kScale[std::clamp(textSize, 0, 4)];
}

bool IsCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) ||   // radicals, kana, CJK symbols and ideographs
         (c >= 0xAC00 && c <= 0xD7AF) ||   // hangul
         (c >= 0xF900 && c <= 0xFAFF) ||   // compatibility ideographs
         (c >= 0xFE30 && c <= 0xFE4F) ||   // compatibility forms
         (c >= 0xFF00 && c <= 0xFFEF) ||   // full- and half-width forms
         (c >= 0x20000 && c <= 0x2FFFF);
}

// False for closing punctuation, small kana and repeat or length marks, and for the ASCII closers
// and stops. split_text keeps these with the text before them.
bool MayStartLine(char32_t c) {
  switch (c) {
    case U'、': case U'。': case U'，': case U'．': case U'・': case U'：': case U'；': case U'？': case U'！':
    case U'）': case U'」': case U'』': case U'】': case U'〕': case U'〉': case U'》': case U'］': case U'｝':
    case U'〟': case U'’': case U'”': case U'ー': case U'ぁ': case U'ぃ': case U'ぅ': case U'ぇ': case U'ぉ':
    case U'っ': case U'ゃ': case U'ゅ': case U'ょ': case U'ゎ': case U'ァ': case U'ィ': case U'ゥ': case U'ェ':
    case U'ォ': case U'ッ': case U'ャ': case U'ュ': case U'ョ': case U'ヮ': case U'ヵ': case U'ヶ': case U'々':
    case U'ゝ': case U'ゞ': case U'ヽ': case U'ヾ': case U'｡': case U'､': case U'｣': case U'ｰ': case U'ｯ':
    case U')': case U']': case U'}': case U',': case U'.': case U'!': case U'?': case U':': case U';':
      return false;
    default:
      return true;
  }
}

PageContainer::~PageContainer() { forget_pictures(); }

// m_pictures owns its pictures through raw pointers, so each is destroyed before the list is
// emptied. The destructor calls this too, and an empty list is fine.
void PageContainer::forget_pictures() {
  for (auto& p : m_pictures) DestroyPicture(p.second);
  m_pictures.clear();
}

litehtml::uint_ptr PageContainer::create_font(const litehtml::tchar_t* faceName, int size, int weight,
                                              litehtml::font_style italic, unsigned int decoration,
                                              litehtml::font_metrics* fm) {
  // Size 16 at text size 3 gives 20. The bounds keep a tiny size from rounding to 0 and a huge one
  // from going past 512.
  const int scaled = std::clamp(static_cast<int>(std::lround(size * TextSizeScale(m_settings.textSize))), 1, 512);
  PageFont* font = FindPageFont(faceName ? faceName : "serif", scaled, weight, italic == litehtml::fontStyleItalic);
  if (fm) {
    if (font) {
      fm->ascent = font->ascent();
      fm->descent = font->descent();
      fm->height = font->height();
      fm->x_height = font->x_height();
    } else {
      // With no font the metrics are estimated so that layout can go on: for 20 pixels, ascent 16,
      // descent 4, height 20 and x-height 10.
      fm->ascent = scaled * 4 / 5;
      fm->descent = scaled / 5;
      fm->height = scaled;
      fm->x_height = scaled / 2;
    }
    // Decorated text needs its spaces drawn as well, or an underline would break between words.
    fm->draw_spaces = decoration != 0;
  }
  return reinterpret_cast<litehtml::uint_ptr>(new FontHandle{font, decoration});
}

void PageContainer::delete_font(litehtml::uint_ptr hFont) { delete reinterpret_cast<FontHandle*>(hFont); }

int PageContainer::text_width(const litehtml::tchar_t* text, litehtml::uint_ptr hFont) {
  auto* h = reinterpret_cast<FontHandle*>(hFont);
  if (!h || !text) return 0;
  const std::string_view s(text);
  // Without a font the width is 8 pixels per byte, not per character: a three-byte UTF-8 character
  // counts as 24.
  if (!h->font) return static_cast<int>(s.size()) * 8;
  return h->font->width(s);
}

void PageContainer::draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text, litehtml::uint_ptr hFont,
                              litehtml::web_color color, const litehtml::position& pos) {
  auto* cr = reinterpret_cast<cairo_t*>(hdc);
  auto* h = reinterpret_cast<FontHandle*>(hFont);
  if (!cr || !h || !h->font || !text) return;
  cairo_save(cr);
  ApplyClips(cr);
  SetColor(cr, color);
  // pos.y is the top of the text, while the font draws from its baseline.
  const double baseline = pos.y + h->font->ascent();
  h->font->draw(cr, text, pos.x, baseline);
  if (h->decoration) {
    const int w = h->font->width(text);
    // A sixteenth of the font size, at least one pixel: 16 gives 1 and 40 gives 3, since 2.5
    // rounds up.
    const double thick = std::max(1.0, std::round(h->font->size() / 16.0));
    auto line = [&](double y) {
      cairo_rectangle(cr, pos.x, std::round(y), w, thick);
      cairo_fill(cr);
    };
    if (h->decoration & litehtml::font_decoration_underline) line(baseline + 1 + thick / 2);
    if (h->decoration & litehtml::font_decoration_linethrough) line(baseline - h->font->x_height() / 2.0);
    if (h->decoration & litehtml::font_decoration_overline) line(pos.y);
  }
  cairo_restore(cr);
}

int PageContainer::get_default_font_size() const { return 16; }

void PageContainer::draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) {
  auto* cr = reinterpret_cast<cairo_t*>(hdc);
  if (!cr) return;
  cairo_save(cr);
  ApplyClips(cr);
  SetColor(cr, marker.color);
  const litehtml::position& p = marker.pos;
  switch (marker.marker_type) {
    case litehtml::list_style_type_none: break;
    case litehtml::list_style_type_circle:
      cairo_set_line_width(cr, 1);
      // The radius is half a pixel short so that the one pixel stroke stays inside the box: a
      // width of 8 gives radius 3.5 and an outer edge at 4.
      cairo_arc(cr, p.x + p.width / 2.0, p.y + p.height / 2.0, std::max(1.0, p.width / 2.0 - 0.5), 0, 2 * M_PI);
      cairo_stroke(cr);
      break;
    case litehtml::list_style_type_square:
      cairo_rectangle(cr, p.x, p.y, p.width, p.height);
      cairo_fill(cr);
      break;
    case litehtml::list_style_type_disc:
      cairo_arc(cr, p.x + p.width / 2.0, p.y + p.height / 2.0, std::max(1.0, p.width / 2.0), 0, 2 * M_PI);
      cairo_fill(cr);
      break;
    // Types not named above are all drawn as decimal numbers.
    default:
      // Numbered markers: the number and a point, ending at the marker's box.
      if (auto* h = reinterpret_cast<FontHandle*>(marker.font); h && h->font) {
        const std::string label = std::to_string(marker.index) + ".";
        const int w = h->font->width(label);
        h->font->draw(cr, label, p.x + p.width - w, p.y + p.height);
      }
      break;
  }
  cairo_restore(cr);
}

// A null or empty base falls back to the page's own. Loading, measuring and drawing all resolve
// through here, so they arrive at the same key in m_pictures.
std::string PageContainer::Resolve(const char* src, const char* base) const {
  const std::string b = base && *base ? base : m_base;
  return ResolveUrl(b, src ? src : "");
}

PageContainer::Picture* PageContainer::FindPicture(const std::string& url) {
  for (auto& p : m_pictures)
    if (p.first == url) return p.second;
  return nullptr;
}

void PageContainer::load_image(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, bool) {
  if (!m_settings.pictures || !src || !*src) return;
  const std::string url = Resolve(src, baseurl);
  if (FindPicture(url)) return;
  // When the resource is not there nothing is stored, so a later call asks for it again.
  const std::string* bytes = m_settings.resource ? m_settings.resource(url) : nullptr;
  if (!bytes) return;  // not there (yet): an empty box of its size
  // Past 1024 pictures no more are decoded; the others measure as 0 by 0 and are not drawn.
  if (m_pictures.size() < 1024) m_pictures.emplace_back(url, DecodePicture(*bytes));
}

void PageContainer::get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl,
                                   litehtml::size& sz) {
  sz.width = sz.height = 0;
  if (!src || !*src) return;
  if (Picture* p = FindPicture(Resolve(src, baseurl))) {
    sz.width = PictureWidth(p);
    sz.height = PictureHeight(p);
  }
}

void PageContainer::draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) {
  auto* cr = reinterpret_cast<cairo_t*>(hdc);
  if (!cr) return;
  cairo_save(cr);
  ApplyClips(cr);
  cairo_rectangle(cr, bg.clip_box.x, bg.clip_box.y, bg.clip_box.width, bg.clip_box.height);
  // cairo_paint below fills the whole clip region, so without this clip the color would spread
  // beyond the box.
  cairo_clip(cr);
  if (bg.color.alpha) {
    SetColor(cr, bg.color);
    cairo_paint(cr);
  }
  if (!bg.image.empty()) {
    if (Picture* p = FindPicture(Resolve(bg.image.c_str(), bg.baseurl.c_str()))) {
      // A size of 0 or less in either direction means the picture's own size there.
      const int w = bg.image_size.width > 0 ? bg.image_size.width : PictureWidth(p);
      const int h = bg.image_size.height > 0 ? bg.image_size.height : PictureHeight(p);
      const bool rx = bg.repeat == litehtml::background_repeat_repeat || bg.repeat == litehtml::background_repeat_repeat_x;
      const bool ry = bg.repeat == litehtml::background_repeat_repeat || bg.repeat == litehtml::background_repeat_repeat_y;
      // Position and size place one tile, the two flags repeat it across and down, and the clip
      // box bounds the area.
      DrawPicture(cr, p, bg.position_x, bg.position_y, w, h, rx, ry, bg.clip_box.x, bg.clip_box.y,
                  bg.clip_box.width, bg.clip_box.height);
    }
  }
  cairo_restore(cr);
}

void PageContainer::draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& b, const litehtml::position& p,
                                 bool) {
  auto* cr = reinterpret_cast<cairo_t*>(hdc);
  if (!cr) return;
  cairo_save(cr);
  ApplyClips(cr);
  // Any visible style is drawn as a filled rectangle.
  auto side = [&](const litehtml::border& s, double x, double y, double w, double h) {
    if (s.width <= 0 || s.style == litehtml::border_style_none || s.style == litehtml::border_style_hidden) return;
    SetColor(cr, s.color);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
  };
  side(b.top, p.x, p.y, p.width, b.top.width);
  side(b.bottom, p.x, p.bottom() - b.bottom.width, p.width, b.bottom.width);
  // Left and right run the full height and come last, so they cover the corners of top and bottom.
  side(b.left, p.x, p.y, b.left.width, p.height);
  side(b.right, p.right() - b.right.width, p.y, b.right.width, p.height);
  cairo_restore(cr);
}

// Changes ASCII letters only, whose cases lie 32 apart; the bytes of longer UTF-8 characters are
// outside these ranges and stay as they are. Capitalize looks at the first byte alone.
void PageContainer::transform_text(litehtml::tstring& text, litehtml::text_transform tt) {
  if (tt == litehtml::text_transform_uppercase) {
    for (char& c : text)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  } else if (tt == litehtml::text_transform_lowercase) {
    for (char& c : text)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  } else if (tt == litehtml::text_transform_capitalize && !text.empty() && text[0] >= 'a' && text[0] <= 'z') {
    text[0] = static_cast<char>(text[0] - 32);
  }
}

void PageContainer::import_css(litehtml::tstring& text, const litehtml::tstring& url, litehtml::tstring& baseurl) {
  text.clear();
  const std::string address = Resolve(url.c_str(), baseurl.c_str());
  // Set after the address was resolved against the old base, and even if the sheet is absent.
  // Relative addresses inside the sheet then start from the sheet itself, not from the page.
  baseurl = address;
  const std::string* bytes = m_settings.resource ? m_settings.resource(address) : nullptr;
  if (!bytes) return;  // not there (yet)
  // The rule budget is shared by the imported sheets: what this one uses is no longer there for
  // the next.
  m_rules_left -= BoundCss(*bytes, m_rules_left, text);
  // The flag is only raised here, so one sheet with a media query is enough, whatever the later
  // ones hold.
  if (text.find("@media") != std::string::npos) m_has_media = true;
}

// Clips form a stack that del_clip pops. The corner radii are not used: a clip is its plain
// rectangle.
void PageContainer::set_clip(const litehtml::position& pos, const litehtml::border_radiuses&, bool, bool) {
  m_clips.push_back(pos);
}

void PageContainer::del_clip() {
  if (!m_clips.empty()) m_clips.pop_back();
}

// cairo intersects each clip with those before it, so nested clips can only narrow the area.
// Callers wrap this in cairo_save and cairo_restore, without which the clip would stay on for
// later drawing.
void PageContainer::ApplyClips(cairo_t* cr) const {
  for (const litehtml::position& c : m_clips) {
    cairo_rectangle(cr, c.x, c.y, c.width, c.height);
    cairo_clip(cr);
  }
}

void PageContainer::get_client_rect(litehtml::position& client) const {
  client = litehtml::position(0, 0, m_settings.width, m_settings.height);
}

void PageContainer::get_media_features(litehtml::media_features& media) const {
  media.type = litehtml::media_type_screen;
  media.width = m_settings.width;
  media.height = m_settings.height;
  // The screen is a fixed 1024 by 768 at 96 dots per inch, whatever the size of the view, so media
  // queries on the device do not depend on the machine.
  media.device_width = 1024;
  media.device_height = 768;
  media.color = 8;
  media.color_index = 0;
  media.monochrome = 0;
  media.resolution = 96;
}

void PageContainer::get_language(litehtml::tstring& language, litehtml::tstring& culture) const {
  language = "en";
  culture.clear();
}

// Words end at white space, and between CJK characters, which break
// anywhere; closing punctuation stays with what comes before it.
void PageContainer::split_text(const char* text, const std::function<void(const litehtml::tchar_t*)>& on_word,
                               const std::function<void(const litehtml::tchar_t*)>& on_space) {
  const std::string_view s(text ? text : "");
  std::string word;
  bool afterCjk = false;
  auto flush = [&] {
    // The pointer is good only during the call, as the buffer is cleared right after; a callback
    // that keeps the word must copy it.
    if (!word.empty()) on_word(word.c_str());
    word.clear();
  };
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t at = i;
    // Moves i past the whole character, so the slice below holds all its UTF-8 bytes.
    const char32_t c = NextCodePoint(s, i);
    const std::string_view bytes = s.substr(at, i - at);
    if (IsSpace(c)) {
      flush();
      afterCjk = false;
      on_space(std::string(bytes).c_str());
      continue;
    }
    // afterCjk is left as it was, so the break comes after the mark: "あ。い" gives "あ。" and "い".
    if (!MayStartLine(c)) {
      word.append(bytes);
      continue;
    }
    // Breaks before a CJK character and also after one: "ab漢字cd" gives "ab", "漢", "字" and "cd".
    if (IsCjk(c) || afterCjk) flush();
    word.append(bytes);
    afterCjk = IsCjk(c);
  }
  flush();
}

}  // namespace tw::engine::page
