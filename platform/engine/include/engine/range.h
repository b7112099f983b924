#pragma once
// Text ranges and the selection. A range is a pair of character offsets
// (Unicode code points) over the body's text as innerText shows it; the
// offsets map back to nodes when a range is serialised or replaced. A range
// holds no node pointers, so an edit elsewhere cannot leave it dangling: its
// offsets are clamped to the text as it is when next used.
// Included by dom.h; include that one.
#include <cstddef>
#include <string>
#include <string_view>

namespace tw::engine {

class Document;

// findText flags, with the platform's values.
inline constexpr long kFindWholeWord = 2;
inline constexpr long kFindMatchCase = 4;

class TextRange {
 public:
  TextRange(Document& document, std::size_t start, std::size_t end);

  Document& document() const { return *m_document; }
  std::size_t start() const;
  std::size_t end() const;

  std::string text() const;      // UTF-8, blocks separated by "\r\n"
  std::string htmlText() const;  // the covered nodes, partial ones clipped

  // Searches the range (count >= 0: forward from its start; < 0: backward
  // from its end) and, when found, moves the range onto the occurrence.
  // A miss leaves the range as it was.
  bool findText(std::string_view text, long count = 0, long flags = 0);

  // unit "character" (either case) moves by count characters; "textedit"
  // moves to the end (count > 0) or the start (count < 0) of the text. A
  // start that passes the end drags the end along, and the other way round.
  // Returns the number of units moved; other units move nothing (FIXME).
  long moveStart(std::string_view unit, long count);
  long moveEnd(std::string_view unit, long count);
  void collapse(bool toStart = true);
  // Makes this range the document's selection.
  void select();
  TextRange duplicate() const { return *this; }

  // An opaque string that moveToBookmark takes back; false (range
  // unchanged) for a string that is not one of ours or that points past the
  // end of the current text.
  std::string getBookmark() const;
  bool moveToBookmark(std::string_view bookmark);

  // Replaces the covered content by the parsed fragment; the range then
  // covers the pasted text.
  void pasteHTML(std::string_view html);

  // how: "StartToStart", "StartToEnd", "EndToStart", "EndToEnd": compares
  // this range's first-named end with other's second; -1, 0 or 1.
  // Ranges of different documents compare as 0 and inRange/isEqual fail.
  int compareEndPoints(std::string_view how, const TextRange& other) const;
  bool inRange(const TextRange& other) const;  // other lies within this
  bool isEqual(const TextRange& other) const;
  void scrollIntoView(bool alignTop = true);

 private:
  void clamp() const;
  Document* m_document;
  mutable std::size_t m_start;
  mutable std::size_t m_end;
};

// The document's selection: empty ("None") or one text range ("Text").
class Selection {
 public:
  explicit Selection(Document& document) : m_document(&document) {}
  std::string type() const { return m_selected ? "Text" : "None"; }
  // The selected range; a collapsed range at the start when nothing is.
  TextRange createRange() const;
  void empty() { m_selected = false; m_start = m_end = 0; }
  void set(std::size_t start, std::size_t end);

 private:
  Document* m_document;
  bool m_selected = false;
  std::size_t m_start = 0;
  std::size_t m_end = 0;
};

}  // namespace tw::engine
