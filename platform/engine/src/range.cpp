// Text ranges over the body text and the document's selection.
#include <engine/dom.h>

#include <algorithm>
#include <charconv>

#include "base/internal/fixme.h"
#include "engine/src/dom_text.h"
#include "engine/src/range_edit.h"
#include "text/internal/codepage.h"

namespace tw::engine {

namespace {

// Bookmarks read as this tag, the start, a colon and the end: a range from 3 to 8 gives
// "TWBM:3:8".
constexpr std::string_view kBookmarkTag = "TWBM:";

std::size_t TextLength(Document& d) { return DocumentText(d).text.size(); }

// Compares ASCII words without regard to case. The casts to unsigned char matter, since tolower is
// undefined for a negative char.
bool SameWord(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Beyond ASCII, everything counts as a word character except the no-break space (0xA0) and the
// ideographic space (0x3000).
bool IsWordChar(char32_t c) {
  if (c < 0x80) return std::isalnum(static_cast<int>(c)) || c == '_';
  return c != 0xA0 && c != 0x3000;
}

// The folded copy is made on first use and kept in the map. It counts as current when its length
// equals the text's, so code that changes the text without changing its length must refold or
// clear it, as MendText does.
const std::u32string& Folded(const TextMap& map) {
  if (map.folded.size() != map.text.size()) {
    // A copy folded in place: no pass that only zeroes it first.
    map.folded = map.text;
    for (char32_t& c : map.folded) c = FoldedChar(c);
  }
  return map.folded;
}

// An edge fails only when the characters on both sides of it are word characters: "cat" is refused
// in "concat" because n and c touch. len must not be 0.
bool WholeWordAt(const std::u32string& hay, std::size_t at, std::size_t len) {
  if (at > 0 && IsWordChar(hay[at - 1]) && IsWordChar(hay[at])) return false;
  std::size_t e = at + len;
  if (e < hay.size() && IsWordChar(hay[e]) && IsWordChar(hay[e - 1])) return false;
  return true;
}

// The whole string must be digits: an empty string, a sign, trailing characters or a value too
// large for size_t all fail.
bool ParseNumber(std::string_view s, std::size_t& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size() && !s.empty();
}

}  // namespace

// Folds one character to exactly one, so an offset found in folded text is valid in the original.
// Characters from 0x10000 up stay as they are.
char32_t FoldedChar(char32_t c) {
  // Most of a page's text is ASCII: fold it here without the call.
  if (c < 0x80) return c >= 'A' && c <= 'Z' ? c + 32 : c;
  if (c < 0x10000) return tw::detail::fold_lower(static_cast<char16_t>(c));
  return c;
}

TextRange Document::createTextRange() { return TextRange(*this, 0, TextLength(*this)); }

TextRange::TextRange(Document& document, std::size_t start, std::size_t end)
    : m_document(&document), m_start(std::min(start, end)), m_end(std::max(start, end)) {}

// Offsets are not adjusted when the page's text changes, so methods call this before using them.
// The end is cut first and the start then held to it: 40 to 60 becomes 40 to 50 in a text of 50,
// and 30 to 30 in a text of 30.
void TextRange::clamp() const {
  std::size_t len = TextLength(*m_document);
  m_end = std::min(m_end, len);
  m_start = std::min(m_start, m_end);
}

std::size_t TextRange::start() const {
  clamp();
  return m_start;
}

std::size_t TextRange::end() const {
  clamp();
  return m_end;
}

std::string TextRange::text() const {
  clamp();
  return DocumentText(*m_document).utf8(m_start, m_end);
}

std::string TextRange::htmlText() const {
  clamp();
  return RangeHtml(*m_document, m_start, m_end);
}

// Searches inside the current range and shrinks the range to the match; without a match the range
// stays as it was. Only the sign of count is used: zero or more finds the first match, a negative
// count the last.
bool TextRange::findText(std::string_view text, long count, long flags) {
  clamp();
  std::u32string needle = DecodeUtf8(text);
  if (needle.empty()) return false;
  const TextMap& map = DocumentText(*m_document);
  if (m_end - m_start < needle.size()) return false;
  bool matchCase = (flags & kFindMatchCase) != 0;
  bool whole = (flags & kFindWholeWord) != 0;
  if (!matchCase) std::transform(needle.begin(), needle.end(), needle.begin(), FoldedChar);
  // Only the range is searched: the view ends where the range does.
  const std::u32string_view hay = std::u32string_view(matchCase ? map.text : Folded(map)).substr(0, m_end);
  // The last offset where the needle still fits; the length check above keeps this from wrapping
  // below zero.
  const std::size_t last = m_end - needle.size();
  auto take = [&](std::size_t at) {
    m_start = at;
    m_end = at + needle.size();
    return true;
  };
  if (count >= 0) {
    for (std::size_t at = hay.find(needle, m_start); at != std::u32string_view::npos && at <= last;
         at = hay.find(needle, at + 1))
      if (!whole || WholeWordAt(map.text, at, needle.size())) return take(at);
  } else {
    // A hit at 0 must end the loop: at - 1 would wrap to the largest value and restart the search
    // from the end.
    for (std::size_t at = hay.rfind(needle, last); at != std::u32string_view::npos && at >= m_start;
         at = at == 0 ? std::u32string_view::npos : hay.rfind(needle, at - 1))
      if (!whole || WholeWordAt(map.text, at, needle.size())) return take(at);
  }
  return false;
}

long TextRange::moveStart(std::string_view unit, long count) {
  clamp();
  std::size_t len = TextLength(*m_document);
  std::size_t before = m_start;
  // The return value is the distance really moved: from 3 with a count of -5 the start stops at 0
  // and the result is -3.
  if (SameWord(unit, "character")) {
    long target = static_cast<long>(m_start) + count;
    m_start = static_cast<std::size_t>(std::clamp(target, 0L, static_cast<long>(len)));
  } else if (SameWord(unit, "textedit")) {
    if (count == 0) return 0;
    m_start = count > 0 ? len : 0;
    return m_start == before ? 0 : (count > 0 ? 1 : -1);
  } else {
    tw::detail::fixme("IHTMLTxtRange::moveStart unit " + std::string(unit));
    return 0;
  }
  if (m_start > m_end) m_end = m_start;
  return static_cast<long>(m_start) - static_cast<long>(before);
}

long TextRange::moveEnd(std::string_view unit, long count) {
  clamp();
  std::size_t len = TextLength(*m_document);
  std::size_t before = m_end;
  if (SameWord(unit, "character")) {
    long target = static_cast<long>(m_end) + count;
    m_end = static_cast<std::size_t>(std::clamp(target, 0L, static_cast<long>(len)));
  } else if (SameWord(unit, "textedit")) {
    if (count == 0) return 0;
    m_end = count > 0 ? len : 0;
    if (m_end < m_start) m_start = m_end;
    return m_end == before ? 0 : (count > 0 ? 1 : -1);
  } else {
    tw::detail::fixme("IHTMLTxtRange::moveEnd unit " + std::string(unit));
    return 0;
  }
  // An end moved before the start takes the start with it, leaving an empty range.
  if (m_end < m_start) m_start = m_end;
  return static_cast<long>(m_end) - static_cast<long>(before);
}

void TextRange::collapse(bool toStart) {
  clamp();
  if (toStart)
    m_end = m_start;
  else
    m_start = m_end;
}

void TextRange::select() {
  clamp();
  m_document->selection().set(m_start, m_end);
}

std::string TextRange::getBookmark() const {
  clamp();
  return std::string(kBookmarkTag) + std::to_string(m_start) + ":" + std::to_string(m_end);
}

// The range changes only after every check has passed. A bookmark that reaches past the present
// text is refused, not cut to fit.
bool TextRange::moveToBookmark(std::string_view bookmark) {
  if (!bookmark.starts_with(kBookmarkTag)) return false;
  std::string_view rest = bookmark.substr(kBookmarkTag.size());
  std::size_t colon = rest.find(':');
  if (colon == std::string_view::npos) return false;
  std::size_t s = 0, e = 0;
  if (!ParseNumber(rest.substr(0, colon), s) || !ParseNumber(rest.substr(colon + 1), e)) return false;
  if (s > e || e > TextLength(*m_document)) return false;
  m_start = s;
  m_end = e;
  return true;
}

void TextRange::pasteHTML(std::string_view html) {
  clamp();
  std::size_t before = TextLength(*m_document);
  std::size_t covered = m_end - m_start;
  ReplaceRange(*m_document, m_start, m_end, html);
  std::size_t after = TextLength(*m_document);
  // The new end comes from the text's length, as markup adds no characters of its own. With 100
  // characters, a range of 10 to 20 and 95 characters afterwards, 90 were kept, so 5 are new and
  // the range becomes 10 to 15.
  std::size_t kept = before - covered;
  m_end = m_start + (after > kept ? after - kept : 0);
  clamp();
}

// The first word of how picks this range's end, the last word the other's. A result of 0 also
// covers an unknown how and a range of another document.
int TextRange::compareEndPoints(std::string_view how, const TextRange& other) const {
  if (other.m_document != m_document) return 0;
  std::size_t mine, theirs;
  if (SameWord(how, "StartToStart")) {
    mine = start(), theirs = other.start();
  } else if (SameWord(how, "StartToEnd")) {
    mine = start(), theirs = other.end();
  } else if (SameWord(how, "EndToStart")) {
    mine = end(), theirs = other.start();
  } else if (SameWord(how, "EndToEnd")) {
    mine = end(), theirs = other.end();
  } else {
    return 0;
  }
  return mine < theirs ? -1 : mine > theirs ? 1 : 0;
}

bool TextRange::inRange(const TextRange& other) const {
  return other.m_document == m_document && other.start() >= start() && other.end() <= end();
}

bool TextRange::isEqual(const TextRange& other) const {
  return other.m_document == m_document && other.start() == start() && other.end() == end();
}

void TextRange::scrollIntoView(bool alignTop) {
  clamp();
  m_document->recordScroll({m_start, m_end, alignTop});
}

TextRange Selection::createRange() const { return TextRange(*m_document, m_start, m_end); }

// Takes the ends in either order. Equal ends keep their position but do not count as selected.
void Selection::set(std::size_t start, std::size_t end) {
  m_start = std::min(start, end);
  m_end = std::max(start, end);
  m_selected = m_end > m_start;
}

}  // namespace tw::engine
