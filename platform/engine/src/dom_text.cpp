// innerText: the visible text of a subtree with its mapping back to nodes.
#include "engine/src/dom_text.h"
#include "engine/src/dom_tags.h"
#include "engine/src/range_edit.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <string_view>

namespace tw::engine {

namespace {

// A printable ASCII byte that is not white space: a character of its own.
bool IsPlainByte(char b) { return b > ' ' && b < 0x7F; }

// A no-break space (U+00A0) is not in this set, so the builder writes it as content and does not
// collapse it.
bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// Collapses white space and places line breaks the way a rendered page
// reads: a block starts and ends a line, a break is written only before
// further text (so none lead or trail), BR always breaks.
class TextBuilder {
 public:
  explicit TextBuilder(TextMap& map) : m_map(map) {}

  // Runs one text node through the pending state kept in the members. That state outlives the
  // call, so white space that ends one node and white space that starts the next collapse into one
  // space.
  void text(Text& node, bool preformatted) {
    std::string_view d = node.data();
    std::size_t i = 0;
    while (i < d.size()) {
      if (!preformatted && IsPlainByte(d[i])) {
        // A word of plain ASCII goes in at once.
        std::size_t end = i + 1;
        while (end < d.size() && IsPlainByte(d[end])) ++end;
        flushBreak();
        // The pending space goes out at the position of the first white space it stands for, with
        // that character's byte count. For "a b" the three characters stand at 0, 1 and 2 and can
        // share one run; for "a  b" the b stands at 3, so it opens a new run.
        if (m_space) emit(U' ', m_spacePoint, m_spaceBytes);
        m_space = false;
        m_lineStart = false;
        m_map.appendPlain(d.substr(i, end - i), TreePoint{&node, i});
        i = end;
        continue;
      }
      std::size_t at = i;
      char32_t c = next(d, i);
      TreePoint p{&node, at};
      if (preformatted) {
        flushBreak();
        // The carriage return of a CR LF pair in the data is dropped here and the line feed writes
        // both characters, so the pair gives one line break.
        if (c == '\r') continue;
        if (c == '\n') {
          // Both characters stand at the same position with a byte count of 0, which puts them in
          // a run that does not advance.
          emit(U'\r', p, 0);
          emit(U'\n', p, 0);
          m_lineStart = true;
          continue;
        }
        emitContent(c, p, i - at);
      } else if (IsSpace(c)) {
        // Only the first white space after content is remembered; at the start of a line none is.
        // It is written when content follows, so spaces at the end of a line disappear.
        if (!m_lineStart && !m_space) {
          m_space = true;
          m_spacePoint = p;
          m_spaceBytes = i - at;
        }
      } else {
        flushBreak();
        if (m_space) emit(U' ', m_spacePoint, m_spaceBytes);
        emitContent(c, p, i - at);
      }
    }
  }

  // A break still owed by a block is written before the BR's own: a DIV holding "a", then a BR,
  // then "b" gives two line breaks between a and b.
  void lineBreak(TreePoint p) {
    flushBreak();
    m_space = false;
    emit(U'\r', p, 0);
    emit(U'\n', p, 0);
    m_lineStart = true;
  }

  // Called at both edges of a block. While a break is pending or the line is still empty, a
  // further edge adds nothing, so the end of one DIV and the start of the next give one break,
  // placed at the first of the two edges.
  void block(TreePoint p) {
    m_space = false;
    if (!m_lineStart && !m_break) {
      m_break = true;
      m_breakPoint = p;
    }
  }

  // Separates a cell from text before it on the same line. The byte count is 0 because no
  // character of the data stands behind this space. The first cell of a row gets none, as the
  // row's own break is pending or the line is empty.
  void cell(TreePoint p) {
    if (!m_lineStart && !m_space && !m_break) {
      m_space = true;
      m_spacePoint = p;
      m_spaceBytes = 0;
    }
  }

 private:
  static char32_t next(std::string_view d, std::size_t& i) { return DecodeOneUtf8(d, i); }
  // Must run before a pending space is written: white space between two blocks can be pending
  // along with the break, and clearing m_space here keeps it from opening the new line.
  void flushBreak() {
    if (m_break) {
      m_break = false;
      m_space = false;
      emit(U'\r', m_breakPoint, 0);
      emit(U'\n', m_breakPoint, 0);
    }
  }
  void emitContent(char32_t c, TreePoint p, std::size_t bytes) {
    m_space = false;
    m_lineStart = false;
    emit(c, p, bytes);
  }
  void emit(char32_t c, TreePoint p, std::size_t bytes) { m_map.append(c, p, bytes); }

  TextMap& m_map;
  // True at first, so that leading white space and the opening edges of outer blocks write
  // nothing.
  bool m_lineStart = true;
  bool m_space = false;
  TreePoint m_spacePoint;
  std::size_t m_spaceBytes = 0;
  bool m_break = false;
  TreePoint m_breakPoint;
};

}  // namespace

// BuildTextMap skips the whole subtree of such an element. It asks this about children and not
// about the root it is given.
bool IsHiddenElement(const Element& e) {
  return InList(e.tagName(), {"SCRIPT", "STYLE", "HEAD", "TITLE", "TEMPLATE", "IFRAME", "FRAME", "FRAMESET",
                              "NOFRAMES", "NOEMBED", "OBJECT", "AREA", "MAP"});
}

// Such an element gets a line break at both edges. TD and TH are left out on purpose of the text's
// shape: BuildTextMap separates cells by a space, so a row reads as one line.
bool IsBlockElement(const Element& e) {
  return InList(e.tagName(), {"P",      "DIV",     "H1",         "H2",     "H3",      "H4",     "H5",
                              "H6",     "UL",      "OL",         "LI",     "DL",      "DT",     "DD",
                              "TABLE",  "TR",      "CAPTION",    "PRE",    "BLOCKQUOTE", "ADDRESS", "CENTER",
                              "FORM",   "FIELDSET", "HR",        "SECTION", "ARTICLE", "ASIDE", "HEADER",
                              "FOOTER", "NAV",     "MAIN",       "FIGURE", "LISTING", "XMP",    "PLAINTEXT",
                              "BODY",   "HTML",    "THEAD",      "TBODY",  "TFOOT",   "MENU",   "DIR"});
}

// Walks the tree in document order with a stack of its own, so deep nesting does not use up the
// call stack. The cast is needed because a TreePoint holds a pointer to a non-const Node; the walk
// itself changes no node.
TextMap BuildTextMap(const Node& rootConst) {
  Node& root = const_cast<Node&>(rootConst);
  TextMap map;
  // Room for every byte of text: white space collapses and characters take
  // several bytes, so this is rarely short, and a page's text is not
  // copied again and again while it grows.
  std::size_t bytes = 0;
  // The order of this walk does not matter, as it only adds up sizes. Text in hidden elements
  // counts too, and the 2 leaves room for a CR LF pair per text node.
  for (std::vector<const Node*> walk{&root}; !walk.empty();) {
    const Node* n = walk.back();
    walk.pop_back();
    if (n->type() == NodeType::Text) bytes += static_cast<const Text*>(n)->data().size() + 2;
    for (const auto& child : n->children()) walk.push_back(child.get());
  }
  map.text.reserve(bytes);
  TextBuilder b(map);
  struct Frame {
    Node* node;
    std::size_t next;  // next child to visit
    bool pre;
  };
  std::vector<Frame> stack{{&root, 0, false}};
  if (Element* e = root.asElement()) stack.back().pre = e->is("PRE") || e->is("TEXTAREA") || e->is("XMP");
  while (!stack.empty()) {
    // This reference points into the stack, so it must not be used after the push_back at the end
    // of the loop body, which may move the frames.
    Frame& f = stack.back();
    if (f.next >= f.node->children().size()) {
      Node* done = f.node;
      stack.pop_back();
      // The closing edge stands just after the element in its parent. The root gets neither edge,
      // since its parent lies outside the subtree.
      if (!stack.empty())
        if (Element* e = done->asElement(); e && IsBlockElement(*e))
          b.block(TreePoint{done->parent(), done->indexInParent() + 1});
      continue;
    }
    // The index moves on before the child is entered, so the walk resumes at the next sibling when
    // the child's frame is popped.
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

// Steps over one character in the node's data instead of asking for the next character's position,
// which may lie in another node. The character is decoded again from the data because an invalid
// byte shows as U+FFFD, three bytes when encoded, but takes one byte there.
TreePoint TextMap::pointAfter(std::size_t offset) const {
  if (offset == 0 || offset > text.size()) return pointAt(offset);
  TreePoint p = pointAt(offset - 1);
  if (p.container->type() != NodeType::Text) return pointAt(offset);
  std::string_view d = static_cast<const Text*>(p.container)->data();
  std::size_t i = p.offset;
  if (i < d.size()) DecodeOneUtf8(d, i);
  p.offset = i;
  return p;
}

namespace {

// Runs of a chunk stay below this many; a chunk that grows past it is
// split.
constexpr std::size_t kChunkRuns = 256;
// A run of characters wider than a byte is walked to find an offset, so
// it is kept short.
constexpr std::size_t kWideRun = 64;

std::size_t Utf8Length(char32_t c) { return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4; }

bool SamePoint(const TreePoint& a, const TreePoint& b) { return a.container == b.container && a.offset == b.offset; }

}  // namespace

// Returns the chunk index and the run index within it. Needs a map with at least one chunk and an
// offset inside the text: the first base and each chunk's first run start are 0, so both searches
// land past the first entry and the subtraction of 1 holds. With bases 0 and 300, offset 310 is
// looked up as 10 in the second chunk.
std::pair<std::size_t, std::size_t> TextMap::locate(std::size_t offset) const {
  auto c = std::upper_bound(m_chunks.begin(), m_chunks.end(), offset,
                            [](std::size_t o, const Chunk& chunk) { return o < chunk.base; });
  const std::size_t ci = static_cast<std::size_t>(c - m_chunks.begin()) - 1;
  const Chunk& chunk = m_chunks[ci];
  auto r = std::upper_bound(chunk.runs.begin(), chunk.runs.end(), offset - chunk.base,
                            [](std::size_t o, const TextRun& run) { return o < run.start; });
  return {ci, static_cast<std::size_t>(r - chunk.runs.begin()) - 1};
}

// start is the run's first character counted from the start of the text, not from its chunk, so
// callers pass it apart from the run.
TreePoint TextMap::pointIn(const TextRun& run, std::size_t start, std::size_t offset) const {
  TreePoint p = run.point;
  if (!run.advancing) return p;
  if (run.narrow) {
    p.offset += offset - start;
  } else {
    // Summing encoded lengths works because appendSlow lets a character follow another in a run
    // only if the earlier one took exactly its encoded length in the data. After a two-byte
    // character, the next one stands 2 further on.
    for (std::size_t i = start; i < offset; ++i) p.offset += Utf8Length(text[i]);
  }
  return p;
}

TreePoint TextMap::pointAt(std::size_t offset) const {
  if (offset >= text.size() || m_chunks.empty()) return endPoint;
  auto [c, r] = locate(offset);
  return pointIn(m_chunks[c].runs[r], runStart(c, r), offset);
}

// Needs at least one byte. The first goes through append, which settles whether it joins the last
// run or opens a new one; if that leaves a narrow run open, the rest belong to it and need no
// check of their own.
void TextMap::appendPlain(std::string_view bytes, TreePoint p) {
  append(static_cast<unsigned char>(bytes[0]), p, 1);
  if (!m_narrowRunOpen) {
    for (std::size_t k = 1; k < bytes.size(); ++k)
      append(static_cast<unsigned char>(bytes[k]), TreePoint{p.container, p.offset + k}, 1);
    return;
  }
  const std::size_t at = text.size();
  text.resize(at + bytes.size() - 1);
  for (std::size_t k = 1; k < bytes.size(); ++k) text[at + k - 1] = static_cast<unsigned char>(bytes[k]);
  // The next append compares its position with this one. A word of 4 bytes at offset 3 leaves 6
  // here, so a character at 7 continues the run.
  m_lastPoint.offset = p.offset + bytes.size() - 1;
}

// Decides whether c joins the last run or starts another. A run of one character can still become
// either kind; from the second character on its kind is fixed, and a character that does not fit
// opens a new run.
void TextMap::appendSlow(char32_t c, TreePoint p, std::size_t bytes) {
  const std::size_t at = text.size();
  bool joined = false;
  if (!m_chunks.empty()) {
    TextRun& run = m_chunks.back().runs.back();
    const std::size_t length = at - (m_chunks.back().base + run.start);
    const char32_t previous = text.back();
    // The previous character came from the bytes just before p: it and c
    // read one after the other from the same text node.
    const bool follows = p.container == m_lastPoint.container && p.container->type() == NodeType::Text &&
                         m_lastBytes > 0 && m_lastBytes == Utf8Length(previous) &&
                         p.offset == m_lastPoint.offset + m_lastBytes;
    const bool wide = Utf8Length(c) > 1;
    if (length == 1 && SamePoint(p, m_lastPoint)) {
      run.advancing = false;
      joined = true;
    } else if (length == 1 && follows) {
      run.advancing = true;
      run.narrow = !wide && Utf8Length(previous) == 1;
      joined = true;
    } else if (length > 1 && !run.advancing) {
      joined = SamePoint(p, m_lastPoint);
    } else if (length > 1 && follows && ((run.narrow && !wide) || length < kWideRun)) {
      // A narrow run may grow without limit, but one wide character makes the whole run wide. That
      // is allowed below kWideRun characters; after 100 one-byte characters, a two-byte one starts
      // a new run.
      run.narrow = run.narrow && !wide;
      joined = true;
    }
  }
  if (!joined) {
    if (m_chunks.empty() || m_chunks.back().runs.size() >= kChunkRuns) m_chunks.push_back(Chunk{at, {}});
    m_chunks.back().runs.push_back(TextRun{at - m_chunks.back().base, p, false, Utf8Length(c) == 1});
  }
  text.push_back(c);
  m_lastPoint = p;
  m_lastBytes = bytes;
  TextRun& last = m_chunks.back().runs.back();
  // A run of one character is of either kind; one that may go on through
  // its text node counts as advancing until a character says otherwise.
  const bool fromText = bytes == 1 && c < 0x80 && p.container->type() == NodeType::Text;
  if (!joined && fromText) last.advancing = true;
  // This flag lets the inline append and appendPlain skip the checks above, so it must be false
  // whenever the last run is not narrow and advancing or the last character was not a single ASCII
  // byte.
  m_narrowRunOpen = fromText && last.advancing && last.narrow;
}

// Gathers the runs of the touched chunks, cuts them at both ends, puts part's runs between and
// writes them back as new chunks. An empty range inserts, an empty part deletes, and ends past the
// text are clamped.
void TextMap::replace(std::size_t first, std::size_t last, const TextMap& part) {
  last = std::min(last, text.size());
  first = std::min(first, last);
  // The runs of the chunks that hold [first, last), counted from the start
  // of the text.
  std::size_t c0 = 0, c1 = 0;
  std::vector<TextRun> runs;
  std::size_t gatheredEnd = 0;
  if (!m_chunks.empty()) {
    // An insertion at the very end has no character to locate, so it takes the last chunk.
    c0 = first < text.size() ? locate(first).first : m_chunks.size() - 1;
    c1 = last > first ? locate(last - 1).first : c0;
    for (std::size_t c = c0; c <= c1; ++c)
      for (TextRun run : m_chunks[c].runs) {
        // From here until the new chunks are made, starts count from the beginning of the text, so
        // runs of different chunks can be compared and cut together.
        run.start += m_chunks[c].base;
        runs.push_back(run);
      }
    gatheredEnd = c1 + 1 < m_chunks.size() ? m_chunks[c1 + 1].base : text.size();
  }
  // Both ends become run boundaries; a run cut at last resumes there with
  // its own position.
  auto splitAt = [&](std::size_t offset) {
    // The end of the gathered runs is already a boundary: the next chunk or the end of the text
    // begins there.
    if (offset >= gatheredEnd) return;
    auto r = std::upper_bound(runs.begin(), runs.end(), offset, [](std::size_t o, const TextRun& run) { return o < run.start; });
    if (r == runs.begin()) return;
    --r;
    if (r->start == offset) return;
    TextRun tail = *r;
    // A narrow run that starts at 10 with node offset 0 and is cut at 14 resumes with start 14 and
    // node offset 4. A run that does not advance keeps its point.
    tail.point = pointIn(*r, r->start, offset);
    tail.start = offset;
    runs.insert(r + 1, tail);
  };
  splitAt(last);
  splitAt(first);
  // Signed, since the text may shrink: 2 characters in place of 5 give -3.
  const std::ptrdiff_t delta = static_cast<std::ptrdiff_t>(part.text.size()) - static_cast<std::ptrdiff_t>(last - first);
  std::vector<TextRun> spliced;
  spliced.reserve(runs.size() + 2 * kChunkRuns);
  std::size_t r = 0;
  for (; r < runs.size() && runs[r].start < first; ++r) spliced.push_back(runs[r]);
  while (r < runs.size() && runs[r].start < last) ++r;
  for (const Chunk& chunk : part.m_chunks)
    for (TextRun moved : chunk.runs) {
      moved.start += first + chunk.base;
      spliced.push_back(moved);
    }
  for (; r < runs.size(); ++r) {
    TextRun moved = runs[r];
    moved.start = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(moved.start) + delta);
    spliced.push_back(moved);
  }
  // The text changes only after both cuts, because pointIn reads the old characters of a wide run
  // to find where its tail resumes.
  if (part.text.size() == last - first)
    std::copy(part.text.begin(), part.text.end(), text.begin() + static_cast<std::ptrdiff_t>(first));
  else
    text.replace(first, last - first, part.text);
  // The spliced runs go back as chunks of at most kChunkRuns, in place of
  // the ones gathered; the later chunks move by the change in length.
  std::vector<Chunk> chunks;
  // Rounded up, then the runs are shared out evenly, so no small leftover chunk remains: 600 runs
  // give 3 chunks of 200, and 700 give 233, 233 and 234. With no runs left there are no chunks.
  const std::size_t pieces = (spliced.size() + kChunkRuns - 1) / kChunkRuns;
  for (std::size_t k = 0, i = 0; k < pieces; ++k) {
    Chunk chunk;
    chunk.base = spliced[i].start;
    const std::size_t n = (spliced.size() - i) / (pieces - k);
    chunk.runs.assign(spliced.begin() + static_cast<std::ptrdiff_t>(i), spliced.begin() + static_cast<std::ptrdiff_t>(i + n));
    for (TextRun& run : chunk.runs) run.start -= chunk.base;
    chunks.push_back(std::move(chunk));
    i += n;
  }
  const std::size_t gathered = m_chunks.empty() ? 0 : c1 - c0 + 1;
  // The runs of later chunks stay untouched, as their starts count from the base. This comes
  // before the erase because the indices still refer to the old layout.
  for (std::size_t c = c0 + gathered; c < m_chunks.size(); ++c)
    m_chunks[c].base = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(m_chunks[c].base) + delta);
  m_chunks.erase(m_chunks.begin() + static_cast<std::ptrdiff_t>(c0), m_chunks.begin() + static_cast<std::ptrdiff_t>(c0 + gathered));
  m_chunks.insert(m_chunks.begin() + static_cast<std::ptrdiff_t>(c0), std::make_move_iterator(chunks.begin()),
                  std::make_move_iterator(chunks.end()));
}

std::string TextMap::utf8() const { return EncodeUtf8(text); }

// The end is clamped first and the start against it, so a range that is reversed or past the text
// gives an empty string.
std::string TextMap::utf8(std::size_t start, std::size_t end) const {
  if (end > text.size()) end = text.size();
  if (start > end) start = end;
  return EncodeUtf8(std::u32string_view(text).substr(start, end - start));
}

// Needs i inside s. It moves i on by at least one byte even on bad input, so loops over a string
// come to an end.
char32_t DecodeOneUtf8(std::string_view s, std::size_t& i) {
  unsigned char b = static_cast<unsigned char>(s[i]);
  if (b < 0x80) {
    ++i;
    return b;
  }
  // The high bits of the first byte give the length; 0 marks a byte that cannot start a sequence.
  // For C3 A9 the length is 2, the first byte gives 3, and 3 shifted by 6 with 29 hex added is
  // U+00E9.
  std::size_t len = (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
  char32_t c = len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
  bool ok = len != 0 && i + len <= s.size();
  for (std::size_t k = 1; ok && k < len; ++k) {
    unsigned char t = static_cast<unsigned char>(s[i + k]);
    if ((t & 0xC0) != 0x80) ok = false;
    c = (c << 6) | (t & 0x3F);
  }
  static constexpr std::array<char32_t, 5> kMin{0, 0, 0x80, 0x800, 0x10000};
  // Refuses a value written in more bytes than it needs, such as C0 80 for 0, as well as
  // surrogates and values past U+10FFFF.
  if (ok && (c < kMin[len] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))) ok = false;
  if (!ok) {
    // One byte is passed over, not the whole attempted sequence, so a valid character after a
    // broken one survives: E2 82 followed by x gives U+FFFD twice, then x.
    ++i;
    return U'\uFFFD';
  }
  i += len;
  return c;
}

std::u32string DecodeUtf8(std::string_view s) {
  std::u32string out;
  // Each character takes at least one byte, so this room suffices.
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) out.push_back(DecodeOneUtf8(s, i));
  return out;
}

// The first byte carries the length and the top bits, each later one 6 bits: U+20AC becomes E2 82
// AC.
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
