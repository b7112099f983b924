#pragma once
// A private-profile file as its lines, for the private-profile functions.
// Lines are kept as read, so that a write changes only the lines it must and
// comments, blank lines and the order survive.
//
// What a line is, after trimming blanks and tabs at both ends:
// - empty: a blank line;
// - beginning with ';': a comment, seen by no lookup and no listing;
// - beginning with '[': a section header; the name runs to the first ']' (to
//   the end of the line when there is none) and is trimmed;
// - holding '=': a key; the name before the first '=' and the value after it
//   are trimmed;
// - anything else: a line that no lookup finds and only the section's
//   listing of lines shows.
// Lines before the first header belong to no section.
//
// Names compare case-blind in the ANSI code page (lstrcmpiA); the first
// matching section, and within it the first matching key, is the one found;
// listings show duplicates as they stand.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw::detail {

class ProfileText {
 public:
  // Lines end at CR LF, LF or CR; a line is cut at its first NUL byte.
  void parse(std::string_view bytes);
  // Every line followed by CR LF; "" for a file without lines.
  std::string serialize() const;

  std::vector<std::string> section_names() const;
  // The key names of the first matching section (lines with '='); nullopt
  // when there is no such section.
  std::optional<std::vector<std::string>> key_names(std::string_view section) const;
  // The section's lines without comments and blank lines, keys as
  // "name=value" (trimmed name and value); nullopt when there is no section.
  std::optional<std::vector<std::string>> section_lines(std::string_view section) const;
  // The trimmed value of the key, quotes and all; nullptr when missing.
  const std::string* value(std::string_view section, std::string_view key) const;

  // The changes return true when the text changed. Names are trimmed. set
  // appends a missing section at the end (after a blank line when the file
  // has lines) and a missing key after the section's last non-blank line;
  // an existing key's line becomes "name=value" with its stored name.
  bool set(std::string_view section, std::string_view key, std::string_view value);
  bool remove_key(std::string_view section, std::string_view key);
  bool remove_section(std::string_view section);
  // Replaces the section's lines (or appends the section) with these lines.
  bool replace_section(std::string_view section, const std::vector<std::string>& lines);

 private:
  enum class Kind { blank, comment, header, key, other };
  struct Line {
    Kind kind = Kind::blank;
    std::string text;   // as read or written
    std::string name;   // header and key: trimmed name; other: trimmed text
    std::string value;  // key: trimmed value
  };
  struct Range {
    size_t header;  // index of the header line
    size_t end;     // one past the section's last line
  };
  static Line parse_line(std::string_view text);
  std::optional<Range> find_section(std::string_view name) const;
  std::optional<size_t> find_key(const Range& range, std::string_view name) const;
  Range append_section(std::string_view name);

  std::vector<Line> m_lines;
};

// Blanks and tabs removed at both ends.
std::string_view trim_profile_name(std::string_view s);

}  // namespace tw::detail
