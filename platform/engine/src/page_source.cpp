// The document written for the layout, with its bounds (contract in
// page_source.h).
#include "engine/src/page_source.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/src/dom_serialize.h"
#include "engine/src/dom_tags.h"
#include "engine/src/dom_text.h"

namespace tw::engine::page {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The double quote is escaped only for attribute values, which Element writes between double
// quotes; in text it falls through to the default case. The input a<"b" becomes a&lt;"b" as text
// and a&lt;&quot;b&quot; as an attribute.
void AppendEscaped(std::string& out, std::string_view text, bool attribute) {
  for (char c : text) {
    switch (c) {
      case '\0': break;  // the layout reads up to the first NUL
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"':
        if (attribute) {
          out += "&quot;";
          break;
        }
        [[fallthrough]];
      default: out += c;
    }
  }
}

// The names are in upper case because tagName() is compared that way throughout Writer;
// localName() is what goes into the markup.
bool IsTablePart(const std::string& tag) {
  return InList(tag, {"TABLE", "TBODY", "THEAD", "TFOOT", "TR", "TD", "TH", "CAPTION", "COLGROUP", "COL"});
}

// Reads leading white space, then digits up to the first other character: " 3x" gives 3, while
// "-2" and "" give 1 because no digit was read. "0" gives 0, which the clamp in Element raises to
// 1.
int ParseSpan(std::string_view v) {
  std::size_t i = 0;
  while (i < v.size() && std::isspace(static_cast<unsigned char>(v[i]))) ++i;
  long long n = 0;
  bool any = false;
  while (i < v.size() && IsDigit(v[i])) {
    // Capped after each digit, so n * 10 + 9 always fits a long long however many digits the page
    // wrote.
    n = std::min<long long>(n * 10 + (v[i] - '0'), 1LL << 40);
    any = true;
    ++i;
  }
  return any ? static_cast<int>(std::min<long long>(n, 1 << 30)) : 1;
}

// Walks one document in order and fills a PageSource that the caller owns. The stacks for tables,
// cells and floats follow the open elements, so each push in Element needs its pop after the
// children; the word count and the rule budget run over the whole document. Select has to come
// before Node, since the selection is recognised as the walk passes its text nodes.
class Writer {
 public:
  Writer(const Document& d, PageSource& out, bool indexed) : m_document(d), m_out(out), m_indexed(indexed) {
    // Every rule is matched against every element: the rules the page may
    // bring shrink as its elements grow.
    std::size_t elements = 0;
    CountElements(d, elements);
    elements = std::min(elements, kMaxElements);
    // With 100000 elements 200 rules are left; up to 10000 elements the quotient is 2000 or more
    // and kMaxRules decides. The lower limit of 1 avoids a division by zero for an empty document.
    const double pairs = kMaxElementRulePairs / static_cast<double>(std::max<std::size_t>(elements, 1));
    m_out.rulesLeft = std::min<std::size_t>(kMaxRules, static_cast<std::size_t>(pairs));
  }

  // Inside this class Node, Text and Element name the methods, so the tree's types have to be
  // written with their namespace. The document itself adds no depth; each element adds one for its
  // children.
  void Node(const tw::engine::Node& n, std::size_t depth) {
    switch (n.type()) {
      case NodeType::Document:
        for (const auto& c : n.children()) Node(*c, depth);
        return;
      case NodeType::Comment: return;
      case NodeType::Text: Text(static_cast<const tw::engine::Text&>(n).data(), n.parentElement(), &n); return;
      case NodeType::Element: Element(*n.asElement(), depth); return;
    }
  }

  // The selection from a place in one text node to a place in the same or
  // a later one (byte offsets in their data).
  void Select(const tw::engine::Node* start, std::size_t startOffset, const tw::engine::Node* end,
              std::size_t endOffset) {
    m_selStart = start;
    m_selStartOffset = startOffset;
    m_selEnd = end;
    m_selEndOffset = endOffset;
  }

 private:
  // Uses its own stack instead of recursion, so a deep tree costs heap and not call stack. The
  // order of visits does not matter, and counting ends once the bound is passed.
  static void CountElements(const tw::engine::Node& n, std::size_t& count) {
    std::vector<const tw::engine::Node*> stack{&n};
    while (!stack.empty() && count <= kMaxElements) {
      const tw::engine::Node* at = stack.back();
      stack.pop_back();
      if (at->isElement()) ++count;
      for (const auto& c : at->children()) stack.push_back(c.get());
    }
  }

  // PlainText passes neither parent nor node, so its text takes part in the word bound but not in
  // the style handling or the selection.
  void Text(std::string_view text, const tw::engine::Element* parent, const tw::engine::Node* node = nullptr) {
    if (parent && parent->is("STYLE")) {
      // BoundCss never returns more than the limit it was given, so this subtraction cannot wrap.
      // Successive STYLE elements draw on the same budget, and what remains is for the linked
      // sheets.
      m_out.rulesLeft -= BoundCss(text, m_out.rulesLeft, m_style);
      // The search runs over the bounded text, so an @media block that was cut away does not
      // count.
      if (m_style.find("@media") != std::string::npos) m_out.hasMedia = true;
      AppendEscapedRaw(m_style);
      // BoundCss appends to its output, so the buffer must be empty again before the next STYLE
      // text.
      m_style.clear();
      return;
    }
    if (parent && (parent->is("SCRIPT") || parent->is("NOSCRIPT"))) return;
    // Words beyond the bound are not laid out at all.
    std::size_t keep = 0;
    bool inWord = false;
    for (; keep < text.size(); ++keep) {
      const bool space = std::isspace(static_cast<unsigned char>(text[keep])) != 0;
      // A word is counted at its first character, and m_words carries on from node to node. Once
      // the bound is passed, each later node stops at its first word and keeps only its leading
      // white space.
      if (!space && !inWord && ++m_words > kMaxWords) break;
      inWord = !space;
    }
    // The selected part of this node, [from, to) in bytes.
    std::size_t from = 0, to = 0;
    // With "Hello world" selected from 6 to 11, "Hello " is written plain and "world" inside the
    // span. A node between the two ends keeps from at 0 and takes to from its size, so all of it
    // is selected.
    if (node && node == m_selStart) {
      m_inSelection = true;
      from = m_selStartOffset;
    }
    if (node && m_inSelection) {
      to = text.size();
      // This test follows the one for the start, so a selection that begins and ends in the same
      // node opens and closes here.
      if (node == m_selEnd) {
        to = m_selEndOffset;
        m_inSelection = false;
      }
    }
    // First to is limited to the kept text, then from to to; the substr calls below rely on from
    // <= to <= keep. A node outside the selection has both at 0 and takes the plain path.
    to = std::min(to, keep);
    from = std::min(from, to);
    if (from == to) {
      AppendEscaped(m_out.html, text.substr(0, keep), false);
      return;
    }
    AppendEscaped(m_out.html, text.substr(0, from), false);
    m_out.html += "<span style=\"background-color:#316ac5;color:#ffffff\">";
    AppendEscaped(m_out.html, text.substr(from, to - from), false);
    m_out.html += "</span>";
    AppendEscaped(m_out.html, text.substr(to, keep - to), false);
  }

  // Style text: the parser takes it raw up to "</style", which cannot
  // occur here unless the page's own text had it.
  void AppendEscapedRaw(const std::string& css) {
    std::size_t at = 0;
    for (;;) {
      // Each "</" is written as "<\/", which a CSS string reads as the same characters but the
      // HTML parser does not take for an end tag: content:"</b>" becomes content:"<\/b>".
      std::size_t close = css.find("</", at);
      if (close == std::string::npos) break;
      m_out.html.append(css, at, close - at);
      m_out.html += "<\\/";
      at = close + 2;
    }
    m_out.html.append(css, at, std::string::npos);
  }

  // The subtree's text, without tags.
  void PlainText(const tw::engine::Node& n) {
    // Element turns to this method past the depth bound, so the rest of the subtree is walked with
    // an explicit stack instead of more recursion.
    std::vector<const tw::engine::Node*> stack{&n};
    while (!stack.empty()) {
      const tw::engine::Node* at = stack.back();
      stack.pop_back();
      if (at->type() == NodeType::Text) {
        const tw::engine::Element* p = at->parentElement();
        // Text in raw text elements is left out, except in XMP and PLAINTEXT, whose content is
        // meant to be seen.
        if (!p || !IsRawTextElement(*p) || p->is("XMP") || p->is("PLAINTEXT"))
          Text(static_cast<const tw::engine::Text*>(at)->data(), nullptr);
        continue;
      }
      if (at->isElement() && (at->asElement()->is("SCRIPT") || at->asElement()->is("STYLE"))) continue;
      const auto kids = at->children();
      // Pushed in reverse so that the first child is popped first and the text comes out in
      // document order.
      for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(it->get());
      // The space keeps words of neighbouring blocks apart: two paragraphs "a" and "b" give " a b"
      // instead of "ab".
      if (at->isElement() && IsBlockElement(*at->asElement())) m_out.html += ' ';
    }
  }

  void Element(const tw::engine::Element& e, std::size_t depth) {
    const std::string& tag = e.tagName();
    if (tag == "SCRIPT") return;
    // The depth test also bounds the recursion between Element and Node; everything below this
    // point goes through PlainText.
    if (depth >= kMaxLayoutDepth || m_out.elements.size() >= kMaxElements) {
      PlainText(e);
      return;
    }
    // Cells past the bound of their row give their text only.
    if ((tag == "TD" || tag == "TH") && !m_cells.empty() && ++m_cells.back() > kMaxCellsPerRow) {
      PlainText(e);
      return;
    }
    // Tables nested past the bound lay out as blocks, parts and all.
    bool opensTable = false;
    bool flat = !m_tables.empty() && m_tables.back();
    if (tag == "TABLE") {
      // Only tables laid out as real tables are counted. With five of those open the sixth becomes
      // a block, and so does each table inside it, because the count stays at five.
      const int nested = static_cast<int>(std::count(m_tables.begin(), m_tables.end(), false));
      flat = nested >= kMaxTableNesting;
      m_tables.push_back(flat);
      opensTable = true;
    }
    const bool asBlock = flat && IsTablePart(tag);
    const std::string name = asBlock ? std::string("div") : e.localName();
    // The index is taken before the push, so it is the element's position in elements, and names
    // grows in step with it.
    const std::size_t index = m_out.elements.size();
    m_out.elements.push_back(&e);
    m_out.names.push_back(name);
    std::string& out = m_out.html;
    out += '<';
    out += name;
    if (m_indexed) {
      out += ' ';
      out += kIndexAttribute;
      out += "=\"";
      out += std::to_string(index);
      out += '"';
    }
    for (const Attribute& a : e.attributes()) {
      // A data-tw attribute of the page's own is dropped, since it could be mistaken for the index
      // written above.
      if (a.value.size() > kMaxAttributeBytes || a.name == kIndexAttribute) continue;
      std::string value;
      // colspan="5000" is written as "1000" and colspan="0" as "1". On a part written as a div the
      // value is copied as it stands.
      if (a.name == "colspan" && !asBlock) {
        value = std::to_string(std::clamp(ParseSpan(a.value), 1, kMaxColspan));
      } else if (a.name == "rowspan" && !asBlock) {
        value = std::to_string(std::clamp(ParseSpan(a.value), 1, kMaxRowspan));
      } else if (a.name == "style" || a.name == "width" || a.name == "height" || a.name == "size" ||
                 a.name == "border" || a.name == "cellpadding" || a.name == "cellspacing" || a.name == "hspace" ||
                 a.name == "vspace") {
        value = BoundCssNumbers(a.value);
        if (a.name == "style" && value.find("float") != std::string::npos) {
          // Floats beyond the bound of their block flow as blocks.
          if (!m_floats.empty() && ++m_floats.back() > kMaxFloatsPerBlock)
            for (std::size_t at = value.find("float"); at != std::string::npos; at = value.find("float", at + 1))
              value[at] = 'x';
        }
      } else {
        value = std::string(a.value);
      }
      out += ' ';
      out += a.name;
      out += "=\"";
      AppendEscaped(out, value, true);
      out += '"';
    }
    out += '>';
    if (tag == "LINK") NoteStylesheet(e);
    // Void elements get no children and no end tag, so they push no counters either.
    if (!IsVoidElement(e)) {
      if (tag == "TR") m_cells.push_back(0);
      m_floats.push_back(0);
      for (const auto& c : e.children()) Node(*c, depth + 1);
      m_floats.pop_back();
      if (tag == "TR") m_cells.pop_back();
      out += "</";
      out += name;
      out += '>';
    }
    // The push above comes after the last early return, so each table that was pushed reaches this
    // pop.
    if (opensTable) m_tables.pop_back();
  }

  // Sheets are kept in document order, up to 64. The rel value is compared in lower case, and
  // "alternate stylesheet" is passed over because such a sheet is not applied by default.
  void NoteStylesheet(const tw::engine::Element& e) {
    std::string rel = e.getAttribute("rel").value_or("");
    for (char& c : rel) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (rel.find("stylesheet") == std::string::npos || rel.find("alternate") != std::string::npos) return;
    const std::string url = m_document.elementUrl(e);
    if (!url.empty() && m_out.stylesheets.size() < 64) m_out.stylesheets.push_back(url);
  }

  const Document& m_document;
  PageSource& m_out;
  bool m_indexed;
  std::vector<bool> m_tables;  // open tables, true where laid out as blocks
  // Cells met so far in each open TR, the innermost last.
  std::vector<std::size_t> m_cells;
  // Floats met so far among the children of each open element, the innermost last.
  std::vector<std::size_t> m_floats;
  std::size_t m_words = 0;
  const tw::engine::Node* m_selStart = nullptr;
  const tw::engine::Node* m_selEnd = nullptr;
  std::size_t m_selStartOffset = 0, m_selEndOffset = 0;
  // Set from the start node until the end node has been written, across the nodes between them.
  bool m_inSelection = false;
  std::string m_style;
};

// A number at s[i] (digits, a point, an exponent); its end in end.
bool ReadNumber(std::string_view s, std::size_t i, std::size_t& end, double& value) {
  std::size_t j = i;
  while (j < s.size() && (IsDigit(s[j]) || s[j] == '.')) ++j;
  if (j == i) return false;
  // The exponent is taken only when a digit follows: "1e3" is read whole, while "1.5em" ends after
  // 1.5 and leaves the unit to the caller.
  if (j < s.size() && (s[j] == 'e' || s[j] == 'E')) {
    std::size_t k = j + 1;
    if (k < s.size() && (s[k] == '+' || s[k] == '-')) ++k;
    if (k < s.size() && IsDigit(s[k])) {
      while (k < s.size() && IsDigit(s[k])) ++k;
      j = k;
    }
  }
  const std::string text(s.substr(i, j - i));
  value = std::strtod(text.c_str(), nullptr);
  end = j;
  return true;
}

// Numbers within the bound are copied character for character; only larger ones are rewritten, so
// "width:250000px" becomes "width:100000px".
void AppendBoundedNumbers(std::string_view s, std::string& out) {
  for (std::size_t i = 0; i < s.size();) {
    const char c = s[i];
    if (c == '\0') {
      ++i;
      continue;
    }
    // A number not inside a name (#1e9ff, h1, x2 stay as they are).
    const bool starts = (IsDigit(c) || c == '.') &&
                        (i == 0 || !(std::isalnum(static_cast<unsigned char>(s[i - 1])) || s[i - 1] == '_' ||
                                     s[i - 1] == '#' || s[i - 1] == '-' || s[i - 1] == '.'));
    std::size_t end = i;
    double value = 0;
    if (starts && ReadNumber(s, i, end, value)) {
      // Written as a negated comparison so that NaN would be bounded too; 1e999 overflows to
      // infinity in strtod and also ends up here.
      if (!(value <= kMaxCssNumber)) out += "100000";
      else out.append(s.substr(i, end - i));
      i = end;
      continue;
    }
    // The test above refuses a digit after '-', so signed numbers are handled here: "-1e9px"
    // becomes "-100000px". After a letter or digit the '-' is part of a name and is copied.
    if (c == '-' && i + 1 < s.size() && (IsDigit(s[i + 1]) || s[i + 1] == '.') &&
        (i == 0 || !std::isalnum(static_cast<unsigned char>(s[i - 1])))) {
      if (ReadNumber(s, i + 1, end, value)) {
        out += '-';
        if (!(value <= kMaxCssNumber)) out += "100000";
        else out.append(s.substr(i + 1, end - i - 1));
        i = end;
        continue;
      }
    }
    out += c;
    ++i;
  }
}

}  // namespace

std::string BoundCssNumbers(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  AppendBoundedNumbers(value, out);
  return out;
}

std::size_t BoundCss(std::string_view css, std::size_t maxRules, std::string& out) {
  // Each block opened counts as a rule; the text stops before the block
  // past the bound, with the open blocks closed.
  std::size_t rules = 0, depth = 0, cut = css.size();
  bool quoted = false;
  char quote = 0;
  for (std::size_t i = 0; i < css.size(); ++i) {
    const char c = css[i];
    if (quoted) {
      // Steps over the escaped character, so that \" does not end the string.
      if (c == '\\') ++i;
      else if (c == quote) quoted = false;
      continue;
    }
    if (c == '"' || c == '\'') {
      quoted = true;
      quote = c;
    } else if (c == '/' && i + 1 < css.size() && css[i + 1] == '*') {
      const std::size_t close = css.find("*/", i + 2);
      // Leaves i on the closing '/', which the loop then passes; a comment that is never closed
      // ends the scan.
      i = close == std::string_view::npos ? css.size() : close + 1;
    } else if (c == '{') {
      // Nested blocks count as well: an @media block holding two rules uses three.
      if (rules == maxRules) {
        cut = i;
        break;
      }
      ++rules;
      ++depth;
    } else if (c == '}' && depth > 0) {
      --depth;
    }
  }
  std::string_view kept = css.substr(0, cut);
  if (cut < css.size()) {
    // Back to the end of the last whole rule.
    const std::size_t last = kept.rfind('}');
    kept = last == std::string_view::npos ? std::string_view() : kept.substr(0, last + 1);
  }
  AppendBoundedNumbers(kept, out);
  if (cut < css.size())
    for (std::size_t d = depth; d > 0; --d) out += '}';
  return rules;
}

std::pair<std::size_t, std::size_t> SelectionOffsets(const Document& document) {
  // The selection is kept beside the tree; reading it changes nothing.
  Document& d = const_cast<Document&>(document);
  // {0, 0} fails the start < end test in WritePageSource, so any other kind of selection is
  // written without colours.
  if (d.selection().type() != "Text") return {0, 0};
  const TextRange r = d.selection().createRange();
  return {r.start(), r.end()};
}

PageSource WritePageSource(const Document& document, bool indexed) {
  PageSource out;
  Writer writer(document, out, indexed);
  const auto [start, end] = SelectionOffsets(document);
  if (start < end) {
    const tw::engine::TextMap& map = tw::engine::DocumentText(const_cast<Document&>(document));
    // The selected characters that came from text nodes: the first and the
    // last (block breaks between them come from elements).
    std::size_t first = start, last = std::min(end, map.text.size());
    // Text recognises the ends of the selection by node, so both must lie in text nodes. For the
    // characters "\nab\n", selected whole, with breaks that come from elements, first moves from 0
    // to 1 and last from 4 to 3.
    auto fromText = [&](std::size_t i) {
      const tw::engine::Node* c = map.pointAt(i).container;
      return c && c->type() == NodeType::Text;
    };
    while (first < last && !fromText(first)) ++first;
    while (last > first && !fromText(last - 1)) --last;
    if (first < last) {
      const tw::engine::TreePoint a = map.pointAt(first), b = map.pointAfter(last);
      writer.Select(a.container, a.offset, b.container, b.offset);
    }
  }
  writer.Node(document, 0);
  return out;
}

}  // namespace tw::engine::page
