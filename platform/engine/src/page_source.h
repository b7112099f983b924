#pragma once
// The document as the layout reads it: the engine's tree written as UTF-8
// HTML, elements in the order of elements (their names as written in
// names), each carrying a "data-tw" attribute with its index there when
// asked, so that laid-out boxes lead back to the tree. What would make
// the layout slow or fatal is bounded here, before it is handed over; what
// lies beyond a bound is written as plain text (or left out, past the word
// bound), never dropped silently into a crash.
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <engine/dom.h>

namespace tw::engine::page {

inline constexpr const char* kIndexAttribute = "data-tw";

inline constexpr std::size_t kMaxLayoutDepth = 512;
inline constexpr int kMaxTableNesting = 5;  // deeper tables lay out as blocks
inline constexpr int kMaxColspan = 1000;
inline constexpr int kMaxRowspan = 65534;
inline constexpr std::size_t kMaxCellsPerRow = 1000;
inline constexpr std::size_t kMaxFloatsPerBlock = 500;
inline constexpr std::size_t kMaxElements = 100000;
inline constexpr std::size_t kMaxWords = 300000;
inline constexpr std::size_t kMaxAttributeBytes = 64 * 1024;
inline constexpr std::size_t kMaxRules = 2000;
inline constexpr double kMaxElementRulePairs = 2e7;
inline constexpr double kMaxCssNumber = 100000;  // pixels, ems, percents alike

struct PageSource {
  std::string html;
  std::vector<const Element*> elements;  // in document order; the data-tw index
  std::vector<std::string> names;         // each one's name as written ("div" for a table part laid out as a block)
  std::vector<std::string> stylesheets;  // <link rel=stylesheet> addresses, resolved
  bool hasMedia = false;                 // a sheet has @media rules: a new width restyles
  std::size_t rulesLeft = kMaxRules;     // what linked sheets may still bring
};

// The selection's text is written inside a span of the selection's colours.
PageSource WritePageSource(const Document& document, bool indexed);
// The document's selection as character offsets; {0, 0} when none.
std::pair<std::size_t, std::size_t> SelectionOffsets(const Document& document);

// CSS text bounded for the layout: at most maxRules rules, numbers beyond
// kMaxCssNumber written as that bound, NUL characters dropped. Returns the
// rules kept.
std::size_t BoundCss(std::string_view css, std::size_t maxRules, std::string& out);
// A style attribute or size attribute value with its numbers bounded.
std::string BoundCssNumbers(std::string_view value);

}  // namespace tw::engine::page
