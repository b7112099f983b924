#include "core/XMLSettingsFile.h"

#include <string_view>
#include <vector>

namespace {

const size_t npos = std::string_view::npos;

// A pattern found with the Knuth-Morris-Pratt automaton, so that a search
// stays linear in the text however long and repetitive a name is.
class CPatternFinder {
 public:
  explicit CPatternFinder(std::string pattern) : m_pattern(std::move(pattern)), m_fail(m_pattern.size(), 0) {
    for (size_t i = 1, k = 0; i < m_pattern.size(); ++i) {
      while (k > 0 && m_pattern[i] != m_pattern[k]) k = m_fail[k - 1];
      if (m_pattern[i] == m_pattern[k]) ++k;
      m_fail[i] = k;
    }
  }
  size_t Length() const { return m_pattern.size(); }
  // The first occurrence that starts at or after from and ends by to.
  size_t Find(std::string_view text, size_t from, size_t to) const {
    size_t j = 0;
    for (size_t i = from; i < to; ++i) {
      while (j > 0 && text[i] != m_pattern[j]) j = m_fail[j - 1];
      if (text[i] == m_pattern[j]) ++j;
      if (j == m_pattern.size()) return i + 1 - j;
    }
    return npos;
  }

 private:
  std::string m_pattern;
  std::vector<size_t> m_fail;
};

// The closing tag that matches an opening tag of name ending at from,
// looked for in [from, to): every '<' is checked for a further opening tag
// of the name (one level deeper, skipped) or a closing one (one level up).
// npos when there is none.
size_t FindMatchingClose(std::string_view text, size_t from, size_t to, std::string_view name) {
  CPatternFinder open("<" + std::string(name) + ">");
  CPatternFinder close("</" + std::string(name) + ">");
  size_t depth = 1, p = from;
  size_t next_close = npos;
  bool known = false;  // next_close is the first closing tag at or after p
  for (;;) {
    if (!known || next_close < p) {
      next_close = close.Find(text, p, to);
      known = true;
    }
    if (next_close == npos) return npos;
    // Only an opening tag that starts before the closing one comes first.
    size_t limit = next_close + open.Length() - 1 < to ? next_close + open.Length() - 1 : to;
    size_t next_open = open.Find(text, p, limit);
    if (next_open != npos) {
      ++depth;
      p = next_open + open.Length();
      continue;
    }
    if (--depth == 0) return next_close;
    p = next_close + close.Length();
  }
}

// One element at pos, within [pos, limit).
struct Element {
  std::string_view name;
  size_t content = 0, content_end = 0;
  size_t end = 0;       // where the text goes on after the element
  bool closed = false;  // false: no closing tag before limit
};

bool ReadElement(std::string_view text, size_t pos, size_t limit, Element& e) {
  if (pos >= limit || text[pos] != '<') return false;
  size_t gt = text.find('>', pos + 1);
  if (gt == npos || gt >= limit) return false;
  e.name = text.substr(pos + 1, gt - pos - 1);
  e.content = gt + 1;
  size_t close = FindMatchingClose(text, e.content, limit, e.name);
  e.closed = close != npos;
  e.content_end = e.closed ? close : limit;
  e.end = e.closed ? close + e.name.size() + 3 : limit;
  return true;
}

CString Text(std::string_view s) { return CString(s); }

// The value of a quoted content: without its first and last character (a
// lone quote gives an empty value).
CString QuotedValue(std::string_view content) {
  return Text(content.size() >= 2 ? content.substr(1, content.size() - 2) : std::string_view());
}

// The file read in text mode line by line and joined: LF and CR LF vanish.
std::string JoinLines(const char* p, size_t n) {
  std::string s;
  s.reserve(n);
  std::string_view rest(p, n);
  for (;;) {
    size_t lf = rest.find('\n');
    std::string_view line = rest.substr(0, lf);
    if (lf != npos && !line.empty() && line.back() == '\r') line.remove_suffix(1);
    s.append(line);
    if (lf == npos) return s;
    rest.remove_prefix(lf + 1);
  }
}

// Adds text as a text-mode file writes it: LF becomes CR LF.
void AppendText(std::string& out, const CString& s) {
  std::string_view rest(s.str());
  for (size_t lf; (lf = rest.find('\n')) != npos; rest.remove_prefix(lf + 1)) {
    out.append(rest.substr(0, lf));
    out += "\r\n";
  }
  out.append(rest);
}

void AppendTag(std::string& out, const char* open, const CString& name, const char* close) {
  out += open;
  AppendText(out, name);
  out += close;
}

}  // namespace

BOOL ParseKitSettingsText(const char* pData, size_t nSize, CXMLSettingsNode& root) {
  root.SetValue(CString());
  root.DeleteAllChildren();
  std::string joined = JoinLines(pData, nSize);
  std::string_view text(joined);

  Element top;
  if (!ReadElement(text, 0, text.size(), top)) return FALSE;
  root.SetName(Text(top.name));
  if (top.content == top.content_end) return top.closed;
  if (text[top.content] == '"') {
    if (!top.closed) return FALSE;
    root.SetValue(QuotedValue(text.substr(top.content, top.content_end - top.content)));
    return TRUE;
  }
  if (text[top.content] != '<') return FALSE;

  // Children are read with a stack of the open elements, never by recursion.
  struct Frame {
    CXMLSettingsNode* node;
    size_t pos, end;
    bool closed;
  };
  std::vector<Frame> stack{{&root, top.content, top.content_end, top.closed}};
  bool damaged = false;
  while (!stack.empty()) {
    Frame& frame = stack.back();
    if (frame.pos >= frame.end) {
      if (!frame.closed) {
        damaged = true;
        break;
      }
      stack.pop_back();
      continue;
    }
    // Children of the top node would lie stack.size() levels below the root.
    Element e;
    if (stack.size() > KIT_SETTINGS_MAX_DEPTH || !ReadElement(text, frame.pos, frame.end, e)) {
      damaged = true;
      break;
    }
    size_t length = e.content_end - e.content;
    if (length == 0 || text[e.content] == '"') {
      if (!e.closed) {  // a value cut short is not kept
        damaged = true;
        break;
      }
      CXMLSettingsNode* pLeaf = frame.node->AddChild(Text(e.name));
      if (length) pLeaf->SetValue(QuotedValue(text.substr(e.content, length)));
      frame.pos = e.end;
      continue;
    }
    if (text[e.content] != '<') {
      damaged = true;
      break;
    }
    CXMLSettingsNode* pBranch = frame.node->AddChild(Text(e.name));
    frame.pos = e.end;
    stack.push_back(Frame{pBranch, e.content, e.content_end, e.closed});
  }
  if (!damaged) return TRUE;
  // The nodes still open were cut by the damage: one without a complete
  // child yet has nothing worth keeping.
  for (size_t i = stack.size(); i-- > 1;) {
    CXMLSettingsNode* pNode = stack[i].node;
    if (!pNode->HasChildren()) pNode->GetParent()->DeleteChild(pNode);
  }
  return FALSE;
}

std::string FormatKitSettingsText(const CXMLSettingsNode& root) {
  std::string out;
  out.reserve(204800);
  struct Frame {
    const CXMLSettingsNode* node;
    POSITION next;
  };
  std::vector<Frame> stack;
  AppendTag(out, "<", root.GetName(), ">\r\n");
  stack.push_back(Frame{&root, root.GetFirstChildPosition()});
  while (!stack.empty()) {
    Frame& frame = stack.back();
    if (!frame.next) {
      AppendTag(out, "</", frame.node->GetName(), ">\r\n");
      stack.pop_back();
      continue;
    }
    const CXMLSettingsNode* pChild = frame.node->GetNextChild(frame.next);
    if (pChild->HasChildren()) {
      AppendTag(out, "<", pChild->GetName(), ">\r\n");
      stack.push_back(Frame{pChild, pChild->GetFirstChildPosition()});
    } else {
      AppendTag(out, "<", pChild->GetName(), ">\"");
      AppendText(out, pChild->GetValue());
      AppendTag(out, "\"</", pChild->GetName(), ">\r\n");
    }
  }
  return out;
}
