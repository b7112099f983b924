#pragma once
// A page laid out for drawing: the engine's document handed to litehtml
// (through page_source.h) and drawn with cairo. The body's CSS zoom scales
// the whole layout; a frameset page splits the view by its rows and cols and
// frames and inline frames lay out their own documents in their places. The layout is a view of the
// document: made when first drawn or asked about, made again when the
// document's version, the width or the text size changes, never written
// back into the tree. Boxes lead back to the tree's elements by index.
// UI thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <engine/dom.h>
#include <wintypes.h>

typedef struct _cairo cairo_t;

namespace tw::engine::page {

const char* DefaultStylesheet();

// What the layout reads from its surroundings.
struct LayoutSettings {
  int width = 0;         // the layout's width in pixels (clamped to 1..20,000)
  int height = 0;        // the view's height (media queries, fixed boxes)
  int textSize = 2;      // 0 smallest .. 4 largest; 2 is 16 px
  bool pictures = true;  // the download control lets pictures load
  // The bytes of a subresource already fetched (stylesheet, picture);
  // nullptr when it is not (yet) there.
  std::function<const std::string*(const std::string& url)> resource;
};

class PageLayout {
 public:
  PageLayout();
  ~PageLayout();
  PageLayout(const PageLayout&) = delete;
  PageLayout& operator=(const PageLayout&) = delete;

  // Lays out again when something it depends on changed; true when it did.
  bool Update(const Document& document, const LayoutSettings& settings);
  // Forgets the layout: the next Update makes it anew (a resource arrived).
  void Invalidate();

  int width() const;
  int height() const;  // the document's height, at least 0
  // Draws the part of the page in clip (view coordinates, the page scrolled
  // by scrollY) into cr, whose origin is the view's corner.
  void Draw(cairo_t* cr, int scrollY, const RECT& clip);
  // The same into 0x00RRGGBB pixels, top-down rows of width (benchmarks,
  // fuzzing).
  void DrawInto(std::uint32_t* pixels, int width, int height, int scrollY, const RECT& clip);

  // The element whose box is at a point of the page (page coordinates),
  // an element of a frame's document inside a frame; nullptr over none.
  const Element* ElementAt(int x, int y) const;
  // The element's border box in page coordinates; nullopt for an element
  // that has no box (not laid out, display none, beyond the bounds).
  std::optional<RECT> BoxOf(const Element& element) const;
  // Its content box in the layout's own coordinates (before the zoom).
  std::optional<RECT> ContentBoxOf(const Element& element) const;

  class Impl;

 private:
  std::unique_ptr<Impl> m_impl;
};

// Text sizes 0..4 as a factor of the default font size.
double TextSizeScale(int textSize);

}  // namespace tw::engine::page
