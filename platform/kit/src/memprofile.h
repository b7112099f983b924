#pragma once
// CMemProfile: the process-wide table behind the kit's own store. Sections
// and keys as in an INI file, with its reading rules, but never read from or
// written to any file:
// - names compare case-blind in the ANSI code page (lstrcmpiA); the first
//   match counts; empty names find nothing and cannot be set;
// - a value is read with blanks and tabs trimmed at both ends and then one
//   double quote removed at its start and one at its end, each where present;
// - a set turns CR and LF into blanks; SetString stores a non-empty text
//   between double quotes, so its blanks survive the reading rule.
#include <string>
#include <string_view>
#include <vector>

namespace tw::kit {

class CMemProfile {
 public:
  static CMemProfile& Instance();

  // The stored value, or nullptr when the section or key is missing.
  const std::string* Find(std::string_view section, std::string_view key) const;
  std::string GetString(std::string_view section, std::string_view key, std::string_view def) const;
  // The runtime's atoi of the read value (saturating), def when missing.
  int GetInt(std::string_view section, std::string_view key, int def) const;

  bool SetRaw(std::string_view section, std::string_view key, std::string_view value);
  bool SetString(std::string_view section, std::string_view key, std::string_view value);
  bool SetInt(std::string_view section, std::string_view key, int value);

  void Clear() { m_sections.clear(); }

 private:
  struct Key {
    std::string name, value;
  };
  struct Section {
    std::string name;
    std::vector<Key> keys;
  };
  const Section* FindSection(std::string_view name) const;
  std::vector<Section> m_sections;
};

}  // namespace tw::kit
