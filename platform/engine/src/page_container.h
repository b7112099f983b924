/*
 * Gives the layout library its view of the platform: fonts, text measuring, drawing, pictures,
 * stylesheets and the size of the view. PageLayout's Impl owns one container and passes its
 * address to each document it makes, so the container has to outlive that document. Before a
 * parse, Impl configures the settings, drops the old pictures, sets the base address and fills in
 * the rule budget and the media flag; the library then calls back into the overrides while it
 * parses, renders and draws. The drawing handle those calls receive is the cairo context, cast to
 * an integer by PageLayout::Draw.
 */
#pragma once
// The layout's window on the world (litehtml's document_container): fonts,
// measuring and drawing with cairo, pictures and stylesheets from what has
// been fetched, the view's size. UI thread.
#include <litehtml/litehtml.h>

#include <cairo.h>

#include <string>
#include <vector>

#include "engine/src/page_layout.h"

namespace tw::engine::page {

class PageContainer final : public litehtml::document_container {
 public:
  PageContainer() = default;
  ~PageContainer();

  // Keeps a copy. PageLayout::Update compares the pictures value held here with the new one to
  // decide on a remake, so configure after that comparison.
  void configure(const LayoutSettings& settings) { m_settings = settings; }
  const LayoutSettings& settings() const { return m_settings; }
  // Pictures decoded so far, by address.
  void forget_pictures();
  // A budget handed out by reference: Build sets it from the page source, then subtracts what
  // BoundCss reports for each linked sheet.
  std::size_t& rules_left() { return m_rules_left; }
  // Set when the page or a linked sheet has media rules; a resize then re-evaluates them without a
  // new parse.
  bool& has_media() { return m_has_media; }

  litehtml::uint_ptr create_font(const litehtml::tchar_t* faceName, int size, int weight, litehtml::font_style italic,
                                 unsigned int decoration, litehtml::font_metrics* fm) override;
  void delete_font(litehtml::uint_ptr hFont) override;
  int text_width(const litehtml::tchar_t* text, litehtml::uint_ptr hFont) override;
  void draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text, litehtml::uint_ptr hFont,
                 litehtml::web_color color, const litehtml::position& pos) override;
  // Multiplies before dividing, as pt / 72 would be 0 for small sizes: 10pt gives 960 / 72 = 13,
  // the fraction dropped.
  int pt_to_px(int pt) const override { return pt * 96 / 72; }
  int get_default_font_size() const override;
  const litehtml::tchar_t* get_default_font_name() const override { return "serif"; }
  void draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) override;
  void load_image(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, bool redraw_on_ready) override;
  void get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, litehtml::size& sz) override;
  void draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) override;
  void draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders, const litehtml::position& draw_pos,
                    bool root) override;
  void set_caption(const litehtml::tchar_t*) override {}
  void set_base_url(const litehtml::tchar_t* base_url) override { m_base = base_url ? base_url : ""; }
  // Links, clicks and cursor changes have no effect here; finding the element at a point is done
  // by PageLayout::ElementAt.
  void link(const std::shared_ptr<litehtml::document>&, const litehtml::element::ptr&) override {}
  void on_anchor_click(const litehtml::tchar_t*, const litehtml::element::ptr&) override {}
  void set_cursor(const litehtml::tchar_t*) override {}
  void transform_text(litehtml::tstring& text, litehtml::text_transform tt) override;
  void import_css(litehtml::tstring& text, const litehtml::tstring& url, litehtml::tstring& baseurl) override;
  void set_clip(const litehtml::position& pos, const litehtml::border_radiuses& bdr_radius, bool valid_x,
                bool valid_y) override;
  void del_clip() override;
  void get_client_rect(litehtml::position& client) const override;
  std::shared_ptr<litehtml::element> create_element(const litehtml::tchar_t*, const litehtml::string_map&,
                                                    const std::shared_ptr<litehtml::document>&) override {
    // Null tells the library to make its own element for the tag.
    return nullptr;
  }
  void get_media_features(litehtml::media_features& media) const override;
  void get_language(litehtml::tstring& language, litehtml::tstring& culture) const override;
  void split_text(const char* text, const std::function<void(const litehtml::tchar_t*)>& on_word,
                  const std::function<void(const litehtml::tchar_t*)>& on_space) override;

  // The base address stylesheets and pictures resolve against.
  void set_document_url(std::string url) { m_base = std::move(url); }

  struct Picture;

 private:
  std::string Resolve(const char* src, const char* base) const;
  Picture* FindPicture(const std::string& url);
  void ApplyClips(cairo_t* cr) const;

  LayoutSettings m_settings;
  // Written by both set_document_url and set_base_url, so the later call wins.
  std::string m_base;
  std::vector<litehtml::position> m_clips;
  std::size_t m_rules_left = 0;
  bool m_has_media = false;
  std::vector<std::pair<std::string, Picture*>> m_pictures;
};

// Whether a line may break before c; false for closing punctuation and
// what else never starts a line.
bool MayStartLine(char32_t c);
// Characters laid out one by one: a line may break between any two.
bool IsCjk(char32_t c);

}  // namespace tw::engine::page
