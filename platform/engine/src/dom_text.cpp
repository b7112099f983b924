// innerText: the visible text of a subtree with its mapping back to nodes.
#include "engine/src/dom_text.h"
#include "engine/src/dom_tags.h"
#include "engine/src/range_edit.h"

#include <array>
#include <string_view>

namespace tw::engine {

namespace {

bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// Collapses white space and places line breaks the way a rendered page
// reads: a block starts and ends a line, a break is written only before
// further text (so none lead or trail), BR always breaks.
class TextBuilder {
 public:
  explicit TextBuilder(TextMap& map) : m_map(map) {}

  void text(Text& node, bool preformatted) {
    std::string_view d = node.data();
    std::size_t i = 0;
    while (i < d.size()) {
      std::size_t at = i;
      char32_t c = next(d, i);
      TreePoint p{&node, at};
      if (preformatted) {
        flushBreak();
        if (c == '\r') continue;
        if (c == '\n') {
          emit(U'\r', p);
          emit(U'\n', p);
          m_lineStart = true;
          continue;
        }
        emitContent(c, p);
      } else if (IsSpace(c)) {
        if (!m_lineStart && !m_space) {
          m_space = true;
          m_spacePoint = p;
        }
      } else {
        flushBreak();
        if (m_space) emit(U' ', m_spacePoint);
        emitContent(c, p);
      }
    }
  }

  void lineBreak(TreePoint p) {
    flushBreak();
    m_space = false;
    emit(U'\r', p);
    emit(U'\n', p);
    m_lineStart = true;
  }

  void block(TreePoint p) {
    m_space = false;
    if (!m_lineStart && !m_break) {
      m_break = true;
      m_breakPoint = p;
    }
  }

  void cell(TreePoint p) {
    if (!m_lineStart && !m_space && !m_break) {
      m_space = true;
      m_spacePoint = p;
    }
  }

 private:
  static char32_t next(std::string_view d, std::size_t& i) { return DecodeOneUtf8(d, i); }
  void flushBreak() {
    if (m_break) {
      m_break = false;
      m_space = false;
      emit(U'\r', m_breakPoint);
      emit(U'\n', m_breakPoint);
    }
  }
  void emitContent(char32_t c, TreePoint p) {
    m_space = false;
    m_lineStart = false;
    emit(c, p);
  }
  void emit(char32_t c, TreePoint p) {
    m_map.text.push_back(c);
    m_map.points.push_back(p);
  }

  TextMap& m_map;
  bool m_lineStart = true;
  bool m_space = false;
  TreePoint m_spacePoint;
  bool m_break = false;
  TreePoint m_breakPoint;
};

}  // namespace

bool IsHiddenElement(const Element& e) {
  return InList(e.tagName(), {"SCRIPT", "STYLE", "HEAD", "TITLE", "TEMPLATE", "IFRAME", "FRAME", "FRAMESET",
                              "NOFRAMES", "NOEMBED", "OBJECT", "AREA", "MAP"});
}

bool IsBlockElement(const Element& e) {
  return InList(e.tagName(), {"P",      "DIV",     "H1",         "H2",     "H3",      "H4",     "H5",
                              "H6",     "UL",      "OL",         "LI",     "DL",      "DT",     "DD",
                              "TABLE",  "TR",      "CAPTION",    "PRE",    "BLOCKQUOTE", "ADDRESS", "CENTER",
                              "FORM",   "FIELDSET", "HR",        "SECTION", "ARTICLE", "ASIDE", "HEADER",
                              "FOOTER", "NAV",     "MAIN",       "FIGURE", "LISTING", "XMP",    "PLAINTEXT",
                              "BODY",   "HTML",    "THEAD",      "TBODY",  "TFOOT",   "MENU",   "DIR"});
}

TextMap BuildTextMap(const Node& rootConst) {
  Node& root = const_cast<Node&>(rootConst);
  TextMap map;
  // Room for every byte of text: white space collapses and characters take
  // several bytes, so this is rarely short, and a page's text is not
  // copied again and again while it grows.
  std::size_t bytes = 0;
  for (std::vector<const Node*> walk{&root}; !walk.empty();) {
    const Node* n = walk.back();
    walk.pop_back();
    if (n->type() == NodeType::Text) bytes += static_cast<const Text*>(n)->data().size() + 2;
    for (const auto& child : n->children()) walk.push_back(child.get());
  }
  map.text.reserve(bytes);
  map.points.reserve(bytes);
  TextBuilder b(map);
  struct Frame {
    Node* node;
    std::size_t next;  // next child to visit
    bool pre;
  };
  std::vector<Frame> stack{{&root, 0, false}};
  if (Element* e = root.asElement()) stack.back().pre = e->is("PRE") || e->is("TEXTAREA") || e->is("XMP");
  while (!stack.empty()) {
    Frame& f = stack.back();
    if (f.next >= f.node->children().size()) {
      Node* done = f.node;
      stack.pop_back();
      if (!stack.empty())
        if (Element* e = done->asElement(); e && IsBlockElement(*e))
          b.block(TreePoint{done->parent(), done->indexInParent() + 1});
      continue;
    }
    Node* child = f.node->children()[f.next++].get();
    bool pre = f.pre;
    if (child->type() == NodeType::Text) {
      b.text(static_cast<Text&>(*child), pre);
      continue;
    }
    Element* e = child->asElement();
    if (!e || IsHiddenElement(*e)) continue;
    TreePoint before{f.node, child->indexInParent()};
    if (e->is("BR")) {
      b.lineBreak(before);
      continue;
    }
    if (IsBlockElement(*e)) b.block(before);
    if (e->is("TD") || e->is("TH")) b.cell(before);
    stack.push_back({e, 0, pre || e->is("PRE") || e->is("TEXTAREA") || e->is("XMP") || e->is("LISTING")});
  }
  map.endPoint = TreePoint{&root, root.children().size()};
  return map;
}

const TextMap& DocumentText(Document& d) {
  if (TextMap* kept = d.keptText()) return *kept;
  return d.keepText(BuildTextMap(RangeRoot(d)));
}

TreePoint TextMap::pointAfter(std::size_t offset) const {
  if (offset == 0 || offset > points.size()) return pointAt(offset);
  TreePoint p = points[offset - 1];
  if (p.container->type() != NodeType::Text) return pointAt(offset);
  std::string_view d = static_cast<const Text*>(p.container)->data();
  std::size_t i = p.offset;
  if (i < d.size()) DecodeOneUtf8(d, i);
  p.offset = i;
  return p;
}

std::string TextMap::utf8() const { return EncodeUtf8(text); }

std::string TextMap::utf8(std::size_t start, std::size_t end) const {
  if (end > text.size()) end = text.size();
  if (start > end) start = end;
  return EncodeUtf8(std::u32string_view(text).substr(start, end - start));
}

char32_t DecodeOneUtf8(std::string_view s, std::size_t& i) {
  unsigned char b = static_cast<unsigned char>(s[i]);
  if (b < 0x80) {
    ++i;
    return b;
  }
  std::size_t len = (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
  char32_t c = len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
  bool ok = len != 0 && i + len <= s.size();
  for (std::size_t k = 1; ok && k < len; ++k) {
    unsigned char t = static_cast<unsigned char>(s[i + k]);
    if ((t & 0xC0) != 0x80) ok = false;
    c = (c << 6) | (t & 0x3F);
  }
  static constexpr std::array<char32_t, 5> kMin{0, 0, 0x80, 0x800, 0x10000};
  if (ok && (c < kMin[len] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))) ok = false;
  if (!ok) {
    ++i;
    return U'\uFFFD';
  }
  i += len;
  return c;
}

std::u32string DecodeUtf8(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) out.push_back(DecodeOneUtf8(s, i));
  return out;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

std::string EncodeUtf8(std::u32string_view s) {
  std::string out;
  out.reserve(s.size());
  for (char32_t c : s) AppendUtf8(out, c);
  return out;
}

}  // namespace tw::engine
