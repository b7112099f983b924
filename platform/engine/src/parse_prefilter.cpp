// The nesting bound applied to the page's text before parsing.
#include "engine/src/parse_prefilter.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <span>
#include <unordered_map>
#include <vector>

namespace tw::engine {

namespace {

// Bit flags, because one name can belong to several groups: hr is both kVoid and kClosesParagraph.
enum : unsigned { kVoid = 1, kRawText = 2, kClosesParagraph = 4 };

// What the scanner needs to know of a tag name, looked up once per tag.
unsigned Kind(std::string_view name) {
  // Built once, on the first call. The keys are views of string literals, so they stay valid for
  // the whole run.
  static const std::unordered_map<std::string_view, unsigned> kKinds = [] {
    std::unordered_map<std::string_view, unsigned> m;
    for (std::string_view n : {"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "param",
                               "source", "track", "wbr", "basefont", "bgsound", "frame", "keygen", "image",
                               "isindex"})
      m[n] |= kVoid;
    for (std::string_view n : {"script", "style", "textarea", "title", "xmp", "iframe", "noembed", "noframes",
                               "noscript"})
      m[n] |= kRawText;
    for (std::string_view n : {"p", "div", "ul", "ol", "dl", "h1", "h2", "h3", "h4", "h5", "h6", "table", "pre",
                               "blockquote", "form", "hr", "address", "center", "section", "article", "aside",
                               "header", "footer", "nav", "menu", "fieldset", "figure", "main", "listing", "dir",
                               "details"})
      m[n] |= kClosesParagraph;
    return m;
  }();
  // The lookup is exact, so callers must pass a lowercase name; the scanner folds names before it
  // gets here.
  auto it = kKinds.find(name);
  return it == kKinds.end() ? 0 : it->second;
}

bool IsVoid(std::string_view n) { return Kind(n) & kVoid; }
bool IsRawText(std::string_view n) { return Kind(n) & kRawText; }
bool ClosesParagraph(std::string_view n) { return Kind(n) & kClosesParagraph; }

using Names = std::span<const std::string_view>;

// The open elements a start tag implicitly closes when one is near the top.
Names Closes(std::string_view n) {
  // Static storage matters: the function returns spans over these arrays, which must outlive the
  // call.
  static constexpr std::string_view kLi[] = {"li"}, kDef[] = {"dt", "dd"}, kCell[] = {"td", "th"},
                                    kRow[] = {"tr", "td", "th"},
                                    kSection[] = {"tbody", "thead", "tfoot", "tr", "td", "th"},
                                    kOption[] = {"option"}, kGroup[] = {"optgroup", "option"},
                                    kRuby[] = {"rb", "rt", "rp"}, kA[] = {"a"}, kButton[] = {"button"};
  if (n == "li") return kLi;
  if (n == "dt" || n == "dd") return kDef;
  if (n == "td" || n == "th") return kCell;
  if (n == "tr") return kRow;
  if (n == "tbody" || n == "thead" || n == "tfoot") return kSection;
  if (n == "option") return kOption;
  if (n == "optgroup") return kGroup;
  if (n == "rb" || n == "rt" || n == "rp") return kRuby;
  if (n == "a") return kA;
  if (n == "button") return kButton;
  return {};
}

constexpr std::size_t kNearTop = 8;

// Walks the markup once, keeping a stack of open element names to estimate the depth. Text is
// copied to m_out only when a tag is dropped, in runs that end at that tag, so m_out is complete
// only after run has returned true and appended the tail.
class Scanner {
 public:
  Scanner(std::string_view in, std::size_t maxDepth, std::string& out) : m_in(in), m_max(maxDepth), m_out(out) {}

  bool run() {
    std::size_t i = 0;
    while (true) {
      i = m_in.find('<', i);
      if (i == std::string_view::npos) break;
      // The position returned by tag lies past the '<' it was given, so the loop moves forward on
      // malformed input too.
      i = tag(i);
    }
    if (!m_dropped) return false;
    m_out.append(m_in.substr(m_copied));
    return true;
  }

 private:
  // Handles the markup at '<' at position at; returns where scanning goes on.
  std::size_t tag(std::size_t at) {
    std::string_view rest = m_in.substr(at);
    if (rest.starts_with("<!--")) {
      std::size_t e = m_in.find("-->", at + 4);
      // An unterminated comment swallows the rest of the page.
      return e == std::string_view::npos ? m_in.size() : e + 3;
    }
    if (rest.starts_with("<!") || rest.starts_with("<?")) return skipTo(at, '>');
    bool end = rest.starts_with("</");
    std::size_t p = at + (end ? 2 : 1);
    std::size_t nameStart = p;
    // A '<' not followed by a letter is plain text, as in "a < b"; the search resumes one
    // character later.
    if (p >= m_in.size() || !std::isalpha(static_cast<unsigned char>(m_in[p]))) return at + 1;
    while (p < m_in.size() && !std::isspace(static_cast<unsigned char>(m_in[p])) && m_in[p] != '/' && m_in[p] != '>')
      ++p;
    std::string name(m_in.substr(nameStart, p - nameStart));
    // Stack entries, the name tables and the dropped counts are compared exactly, so folding here
    // makes "<DIV>" and "</div>" match.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::size_t close = attributesEnd(p);
    // close is one past the '>', so the character before the bracket is at close - 2. For "<g/>"
    // at 0, close is 4 and index 2 holds the slash.
    bool selfClosing = close > at + 1 && close <= m_in.size() && m_in[close - 2] == '/';
    if (end)
      endTag(name, at, close);
    else
      startTag(name, at, close, selfClosing);
    // Markup inside script, style and the like is text and must not count as nesting. Scanning
    // resumes at the matching end tag.
    if (!end && IsRawText(name)) return rawTextEnd(name, close);
    // Nothing ends a plaintext element, so no tag can follow it.
    if (!end && name == "plaintext") return m_in.size();
    return close;
  }

  // Position just past the '>' that ends a tag, honouring quoted values.
  std::size_t attributesEnd(std::size_t p) {
    // Holds the quote character while inside a value, so the first '>' in title="a>b" does not end
    // the tag. If the quote is never closed, the tag runs to the end of the input.
    char quote = 0;
    for (; p < m_in.size(); ++p) {
      char c = m_in[p];
      if (quote) {
        if (c == quote) quote = 0;
      } else if (c == '"' || c == '\'') {
        // Quotes open a value only after '='.
        std::size_t q = p;
        while (q > 0 && std::isspace(static_cast<unsigned char>(m_in[q - 1]))) --q;
        if (q > 0 && m_in[q - 1] == '=') quote = c;
      } else if (c == '>') {
        return p + 1;
      }
    }
    return m_in.size();
  }

  std::size_t skipTo(std::size_t at, char c) {
    std::size_t e = m_in.find(c, at);
    return e == std::string_view::npos ? m_in.size() : e + 1;
  }

  std::size_t rawTextEnd(const std::string& name, std::size_t from) {
    std::size_t p = from;
    while (true) {
      p = m_in.find("</", p);
      if (p == std::string_view::npos) return m_in.size();
      std::string_view cand = m_in.substr(p + 2, name.size());
      // name is already lowercase, so only the page's side is folded.
      bool same = cand.size() == name.size() && std::equal(cand.begin(), cand.end(), name.begin(), [](char a, char b) {
                    return std::tolower(static_cast<unsigned char>(a)) == b;
                  });
      if (same) return p;  // the end tag itself is scanned as a tag
      p += 2;
    }
  }

  void popTo(std::size_t index) { m_stack.resize(index); }

  // Index of the nearest open element named one of names among the top few.
  std::ptrdiff_t findNear(Names names) const {
    // Looks at the top kNearTop entries only, which bounds the cost per start tag: with 20 open
    // elements, indices 19 down to 12 are checked.
    std::size_t stop = m_stack.size() > kNearTop ? m_stack.size() - kNearTop : 0;
    for (std::size_t i = m_stack.size(); i > stop; --i)
      if (std::find(names.begin(), names.end(), m_stack[i - 1]) != names.end()) return static_cast<std::ptrdiff_t>(i - 1);
    return -1;
  }

  void startTag(const std::string& name, std::size_t at, std::size_t close, bool selfClosing) {
    // Void elements hold no content, so they never go on the stack and are never dropped.
    if (IsVoid(name)) return;
    // The slash closes an element only inside svg or math; in HTML "<div/>" still opens a div.
    if (selfClosing && m_foreign > 0) return;
    static constexpr std::string_view kP[] = {"p"};
    // Implied closes run before the depth check, so replacing a sibling costs no depth. With a
    // limit of 2 and ul, li open, a new li first pops the old one and then fits.
    if (Names closes = Closes(name); !closes.empty())
      if (auto i = findNear(closes); i >= 0) popTo(static_cast<std::size_t>(i));
    if (ClosesParagraph(name))
      if (auto i = findNear(kP); i >= 0) popTo(static_cast<std::size_t>(i));
    if (m_stack.size() >= m_max) {
      drop(at, close);
      // Remembers that one end tag of this name has to be dropped too, or it would close an outer
      // element that was kept.
      ++m_droppedNames[name];
      return;
    }
    if (name == "svg" || name == "math") ++m_foreign;
    m_stack.push_back(name);
  }

  void endTag(const std::string& name, std::size_t at, std::size_t close) {
    // Dropped elements lie deeper than those on the stack, so their end tags come first. With a
    // limit of 2, "<b><b><b>x</b></b></b>" loses the third start tag and the first end tag, giving
    // "<b><b>x</b></b>".
    auto d = m_droppedNames.find(name);
    if (d != m_droppedNames.end() && d->second > 0) {
      --d->second;
      drop(at, close);
      return;
    }
    // Closes the nearest element of that name and all those opened inside it. An end tag without a
    // match changes nothing and stays in the text.
    for (std::size_t i = m_stack.size(); i > 0; --i) {
      if (m_stack[i - 1] == name) {
        for (std::size_t k = i - 1; k < m_stack.size(); ++k)
          if (m_stack[k] == "svg" || m_stack[k] == "math") --m_foreign;
        popTo(i - 1);
        return;
      }
    }
  }

  // Copies the text since the last drop and then steps over the tag. Calls must come in ascending
  // order of position, or at - m_copied would wrap.
  void drop(std::size_t at, std::size_t close) {
    m_out.append(m_in.substr(m_copied, at - m_copied));
    m_copied = close;
    m_dropped = true;
  }

  std::string_view m_in;
  std::size_t m_max;
  std::string& m_out;
  // Lowercase names of the open elements, outermost first; never longer than m_max.
  std::vector<std::string> m_stack;
  // For each name, the number of dropped start tags whose end tags are still awaited.
  std::map<std::string, std::size_t> m_droppedNames;
  int m_foreign = 0;
  // Everything in m_in before this offset has been copied to m_out or dropped.
  std::size_t m_copied = 0;
  bool m_dropped = false;
};

}  // namespace

bool FlattenDeepNesting(std::string_view html, std::size_t maxDepth, std::string& out) {
  // A page with fewer tags than the limit cannot nest past it.
  if (static_cast<std::size_t>(std::count(html.begin(), html.end(), '<')) <= maxDepth) return false;
  // A separate buffer, so out stays untouched when nothing is dropped.
  std::string result;
  if (!Scanner(html, maxDepth, result).run()) return false;
  out = std::move(result);
  return true;
}

}  // namespace tw::engine
