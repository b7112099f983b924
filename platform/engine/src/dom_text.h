#pragma once
// The text of a subtree as the engine shows it (innerText), character by
// character, with the tree position each character came from. Text ranges
// are offsets into this text; the map turns them back into tree positions.
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <engine/dom.h>

namespace tw::engine {

// A position in the tree: inside a Text node (offset in bytes of its data)
// or between the children of another node (offset = child index).
struct TreePoint {
  Node* container = nullptr;
  std::size_t offset = 0;
};

// A stretch of the text whose characters all come from one place in the
// tree: one after another out of one text node's data (each taking its
// UTF-8 length there), or all at one position (a line break, or a space
// that stands for white space or a cell boundary).
struct TextRun {
  std::size_t start = 0;   // its first character, counted from its chunk's base
  TreePoint point;         // the position just before its first character
  bool advancing = false;  // characters follow each other in point.container's data
  bool narrow = true;      // every character one byte there
};

// A page's text is millions of characters but only tens of thousands of
// runs; the runs sit in chunks of a bounded size, so that an edit splices
// one chunk and shifts the bases of the later ones rather than moving every
// run after it.
class TextMap {
 public:
  std::u32string text;
  TreePoint endPoint;  // the position after the last character
  // text with every character folded to lower case, made when a search
  // without match case first needs it; empty until then.
  mutable std::u32string folded;

  std::string utf8() const;
  std::string utf8(std::size_t start, std::size_t end) const;
  // The position just before text[offset]; endPoint at or past the end.
  TreePoint pointAt(std::size_t offset) const;
  // The position just after text[offset - 1]: where a span that ends at
  // offset stops, so that it does not reach into what follows.
  TreePoint pointAfter(std::size_t offset) const;

  // Adds character c standing at p, which took bytes bytes of p's text
  // node (0 when it stands for something else).
  void append(char32_t c, TreePoint p, std::size_t bytes) {
    // Most characters are one-byte ones right after the last, in its run.
    if (m_narrowRunOpen && bytes == 1 && c < 0x80 && p.container == m_lastPoint.container &&
        p.offset == m_lastPoint.offset + 1) {
      text.push_back(c);
      m_lastPoint = p;
      return;
    }
    appendSlow(c, p, bytes);
  }
  // Adds the one-byte characters bytes, which start at p in its text node.
  void appendPlain(std::string_view bytes, TreePoint p);
  // Replaces the characters [first, last) by part's, with part's tree
  // positions; the characters after last keep theirs.
  void replace(std::size_t first, std::size_t last, const TextMap& part);

  // f(first, last, point) for each run in text order: characters [first,
  // last) all lie in point.container.
  template <class F>
  void forEachRun(F f) const {
    for (std::size_t c = 0; c < m_chunks.size(); ++c)
      for (std::size_t r = 0; r < m_chunks[c].runs.size(); ++r) f(runStart(c, r), runEnd(c, r), m_chunks[c].runs[r].point);
  }
  // The longest stretch of whole runs around text[offset] whose containers
  // all pass keep; {0, 0} when text[offset]'s does not.
  template <class Keep>
  std::pair<std::size_t, std::size_t> stretchAround(std::size_t offset, Keep keep) const {
    if (offset >= text.size() || m_chunks.empty()) return {0, 0};
    auto [c, r] = locate(offset);
    if (!keep(m_chunks[c].runs[r].point.container)) return {0, 0};
    std::size_t fc = c, fr = r, lc = c, lr = r;
    for (;;) {
      std::size_t pc = fc, pr = fr;
      if (pr > 0) {
        --pr;
      } else if (pc > 0) {
        --pc;
        pr = m_chunks[pc].runs.size() - 1;
      } else {
        break;
      }
      if (!keep(m_chunks[pc].runs[pr].point.container)) break;
      fc = pc, fr = pr;
    }
    for (;;) {
      std::size_t nc = lc, nr = lr + 1;
      if (nr == m_chunks[nc].runs.size()) ++nc, nr = 0;
      if (nc == m_chunks.size() || !keep(m_chunks[nc].runs[nr].point.container)) break;
      lc = nc, lr = nr;
    }
    return {runStart(fc, fr), runEnd(lc, lr)};
  }

 private:
  struct Chunk {
    std::size_t base = 0;  // where its first run starts
    std::vector<TextRun> runs;
  };
  std::pair<std::size_t, std::size_t> locate(std::size_t offset) const;
  std::size_t runStart(std::size_t c, std::size_t r) const { return m_chunks[c].base + m_chunks[c].runs[r].start; }
  std::size_t runEnd(std::size_t c, std::size_t r) const {
    if (r + 1 < m_chunks[c].runs.size()) return runStart(c, r + 1);
    return c + 1 < m_chunks.size() ? m_chunks[c + 1].base : text.size();
  }
  TreePoint pointIn(const TextRun& run, std::size_t start, std::size_t offset) const;
  void appendSlow(char32_t c, TreePoint p, std::size_t bytes);

  std::vector<Chunk> m_chunks;
  // Where the last appended character stood and how many bytes it took.
  TreePoint m_lastPoint;
  std::size_t m_lastBytes = 0;
  // The last run is an advancing one of one-byte characters, and the last
  // character took one byte.
  bool m_narrowRunOpen = false;
};

TextMap BuildTextMap(const Node& root);

// A character as a search without match case compares it.
char32_t FoldedChar(char32_t c);

// The map of the document's range root (the body, else the document), built
// once per state of the tree. The reference lasts until the next call after
// a tree change.
const TextMap& DocumentText(Document& d);

// Elements whose content the engine does not show as text.
bool IsHiddenElement(const Element& e);
bool IsBlockElement(const Element& e);

// Invalid bytes decode one by one as U+FFFD.
char32_t DecodeOneUtf8(std::string_view s, std::size_t& i);
std::u32string DecodeUtf8(std::string_view s);
void AppendUtf8(std::string& out, char32_t c);
std::string EncodeUtf8(std::u32string_view s);

}  // namespace tw::engine
