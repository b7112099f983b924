#include "file/internal/profile_text.h"

#include <winnls.h>

namespace tw::detail {

namespace {

// Compares without regard to case by the platform's own rules, not only for ASCII letters.
bool same_name(const std::string& stored, const std::string& query) {
  return lstrcmpiA(stored.c_str(), query.c_str()) == 0;
}

}  // namespace

// Returns a view into s, so s must outlive the result. Only spaces and tabs are trimmed, and a
// string of nothing else gives an empty view.
std::string_view trim_profile_name(std::string_view s) {
  size_t first = s.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  size_t last = s.find_last_not_of(" \t");
  return s.substr(first, last - first + 1);
}

ProfileText::Line ProfileText::parse_line(std::string_view text) {
  Line line;
  // The untrimmed text is kept for serialize: "  Width = 10 " is stored as it stands, with name
  // "Width" and value "10".
  line.text = std::string(text);
  std::string_view t = trim_profile_name(text);
  if (t.empty()) return line;
  if (t.front() == ';') {
    line.kind = Kind::comment;
  } else if (t.front() == '[') {
    line.kind = Kind::header;
    std::string_view name = t.substr(1);
    size_t close = name.find(']');
    // A missing ']' is accepted, and text after the first one is ignored for the name: "[a" and
    // "[a]b" both name section a.
    if (close != std::string_view::npos) name = name.substr(0, close);
    line.name = std::string(trim_profile_name(name));
  } else if (size_t eq = t.find('='); eq != std::string_view::npos) {
    line.kind = Kind::key;
    line.name = std::string(trim_profile_name(t.substr(0, eq)));
    line.value = std::string(trim_profile_name(t.substr(eq + 1)));
  } else {
    line.kind = Kind::other;
    line.name = std::string(t);
  }
  return line;
}

void ProfileText::parse(std::string_view bytes) {
  m_lines.clear();
  size_t i = 0;
  while (i < bytes.size()) {
    // CR, LF and CR LF each end one line. A line end at the close of the file adds no empty line
    // after it.
    size_t end = bytes.find_first_of("\r\n", i);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view text = bytes.substr(i, end - i);
    // Anything from a NUL to the end of its line is dropped, and so is lost when the text is
    // written back.
    if (size_t nul = text.find('\0'); nul != std::string_view::npos) text = text.substr(0, nul);
    m_lines.push_back(parse_line(text));
    i = end;
    if (i < bytes.size() && bytes[i] == '\r') {
      ++i;
      if (i < bytes.size() && bytes[i] == '\n') ++i;
    } else if (i < bytes.size()) {
      ++i;  // LF
    }
  }
}

std::string ProfileText::serialize() const {
  std::string out;
  size_t size = 0;
  for (const Line& line : m_lines) size += line.text.size() + 2;
  out.reserve(size);
  for (const Line& line : m_lines) {
    out += line.text;
    // Each line ends in CR LF, the last one too, whatever the file used before.
    out += "\r\n";
  }
  return out;
}

// The first header with a matching name wins, so a later section of the same name is not searched.
// The range runs from the header up to, but not including, the next header or the end.
std::optional<ProfileText::Range> ProfileText::find_section(std::string_view name) const {
  std::string query(trim_profile_name(name));
  for (size_t i = 0; i < m_lines.size(); ++i) {
    if (m_lines[i].kind != Kind::header || !same_name(m_lines[i].name, query)) continue;
    size_t end = i + 1;
    while (end < m_lines.size() && m_lines[end].kind != Kind::header) ++end;
    return Range{i, end};
  }
  return std::nullopt;
}

std::optional<size_t> ProfileText::find_key(const Range& range, std::string_view name) const {
  std::string query(trim_profile_name(name));
  for (size_t i = range.header + 1; i < range.end; ++i)
    if (m_lines[i].kind == Kind::key && same_name(m_lines[i].name, query)) return i;
  return std::nullopt;
}

// Names come in file order, and a repeated section is listed each time.
std::vector<std::string> ProfileText::section_names() const {
  std::vector<std::string> names;
  for (const Line& line : m_lines)
    if (line.kind == Kind::header) names.push_back(line.name);
  return names;
}

std::optional<std::vector<std::string>> ProfileText::key_names(std::string_view section) const {
  auto range = find_section(section);
  if (!range) return std::nullopt;
  std::vector<std::string> names;
  for (size_t i = range->header + 1; i < range->end; ++i)
    if (m_lines[i].kind == Kind::key) names.push_back(m_lines[i].name);
  return names;
}

std::optional<std::vector<std::string>> ProfileText::section_lines(std::string_view section) const {
  auto range = find_section(section);
  if (!range) return std::nullopt;
  std::vector<std::string> lines;
  for (size_t i = range->header + 1; i < range->end; ++i) {
    const Line& line = m_lines[i];
    // Rebuilt from the parsed parts, so "a = 1" is returned as "a=1"; comments and blank lines are
    // left out.
    if (line.kind == Kind::key) lines.push_back(line.name + "=" + line.value);
    else if (line.kind == Kind::other) lines.push_back(line.name);
  }
  return lines;
}

// The pointer refers into m_lines and must not be used after a parse or an edit.
const std::string* ProfileText::value(std::string_view section, std::string_view key) const {
  auto range = find_section(section);
  if (!range) return nullptr;
  auto at = find_key(*range, key);
  return at ? &m_lines[*at].value : nullptr;
}

ProfileText::Range ProfileText::append_section(std::string_view name) {
  // Puts a blank line before the new header, except at the start of the text or after an existing
  // blank line.
  if (!m_lines.empty() && m_lines.back().kind != Kind::blank) m_lines.push_back(Line{});
  m_lines.push_back(parse_line("[" + std::string(trim_profile_name(name)) + "]"));
  return Range{m_lines.size() - 1, m_lines.size()};
}

bool ProfileText::set(std::string_view section, std::string_view key, std::string_view value) {
  auto range = find_section(section);
  if (!range) range = append_section(section);
  if (auto at = find_key(*range, key)) {
    // Keeps the stored spelling of the name but drops spaces around '='. Setting "width" to 12
    // over "Width = 10" gives "Width=12".
    std::string text = m_lines[*at].name + "=" + std::string(value);
    // Compares whole lines, so a mere difference in spacing counts as a change.
    if (text == m_lines[*at].text) return false;
    m_lines[*at] = parse_line(text);
    return true;
  }
  size_t insert = range->end;
  while (insert > range->header + 1 && m_lines[insert - 1].kind == Kind::blank) --insert;
  Line line = parse_line(std::string(trim_profile_name(key)) + "=" + std::string(value));
  m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(insert), std::move(line));
  return true;
}

bool ProfileText::remove_key(std::string_view section, std::string_view key) {
  auto range = find_section(section);
  if (!range) return false;
  auto at = find_key(*range, key);
  if (!at) return false;
  // Only the first match goes; a later duplicate in the section then becomes the one found.
  m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(*at));
  return true;
}

bool ProfileText::remove_section(std::string_view section) {
  auto range = find_section(section);
  if (!range) return false;
  // Comments and blank lines up to the next header go with the section.
  m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(range->header),
                m_lines.begin() + static_cast<std::ptrdiff_t>(range->end));
  return true;
}

bool ProfileText::replace_section(std::string_view section, const std::vector<std::string>& lines) {
  auto range = find_section(section);
  if (!range) range = append_section(section);
  std::vector<Line> body;
  for (const std::string& text : lines) body.push_back(parse_line(text));
  // A section that another one follows keeps a blank line before it.
  if (range->end < m_lines.size()) body.push_back(Line{});
  auto first = m_lines.begin() + static_cast<std::ptrdiff_t>(range->header + 1);
  m_lines.erase(first, m_lines.begin() + static_cast<std::ptrdiff_t>(range->end));
  // The position is worked out again because erase invalidates iterators from that point on; the
  // index still holds, as nothing before it moved.
  m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(range->header + 1), body.begin(), body.end());
  return true;
}

}  // namespace tw::detail
