/*
 * Keeps settings in memory as named sections of keys, with every value stored as text. SetString
 * and SetInt both go through SetRaw, which replaces a key's value or adds the section and key as
 * needed. GetString and GetInt look the text up with Find and clean it with Treat before use.
 * Section and key names match without regard to case.
 */
#include "kit/src/memprofile.h"

#include <climits>
#include <cstdio>

#include <winnls.h>

namespace tw::kit {

namespace {

bool SameName(const std::string& stored, std::string_view query) {
  return lstrcmpiA(stored.c_str(), std::string(query).c_str()) == 0;
}

// Outer blanks go first, then one quote at each end, so blanks inside the quotes that SetString
// adds survive.
std::string_view Treat(std::string_view v) {
  size_t first = v.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  v = v.substr(first, v.find_last_not_of(" \t") - first + 1);
  if (!v.empty() && v.front() == '"') v.remove_prefix(1);
  if (!v.empty() && v.back() == '"') v.remove_suffix(1);
  return v;
}

int Atoi(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || (s[i] >= '\t' && s[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  long long v = 0;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
    v = v * 10 + (s[i] - '0');
    // Stopping one past INT_MAX prevents overflow on long digit strings and still lets -2147483648
    // come out exact; larger values are clamped below. "12ab" gives 12, and text without leading
    // digits gives 0.
    if (v > static_cast<long long>(INT_MAX) + 1) break;
  }
  if (negative) v = -v;
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return static_cast<int>(v);
}

}  // namespace

CMemProfile& CMemProfile::Instance() {
  static CMemProfile table;
  return table;
}

const CMemProfile::Section* CMemProfile::FindSection(std::string_view name) const {
  if (name.empty()) return nullptr;
  for (const Section& s : m_sections)
    if (SameName(s.name, name)) return &s;
  return nullptr;
}

const std::string* CMemProfile::Find(std::string_view section, std::string_view key) const {
  const Section* s = FindSection(section);
  if (!s || key.empty()) return nullptr;
  for (const Key& k : s->keys)
    if (SameName(k.name, key)) return &k.value;
  return nullptr;
}

std::string CMemProfile::GetString(std::string_view section, std::string_view key, std::string_view def) const {
  const std::string* v = Find(section, key);
  // The default is only for a missing key; a key with an empty value returns empty text.
  return std::string(v ? Treat(*v) : def);
}

int CMemProfile::GetInt(std::string_view section, std::string_view key, int def) const {
  const std::string* v = Find(section, key);
  return v ? Atoi(Treat(*v)) : def;
}

bool CMemProfile::SetRaw(std::string_view section, std::string_view key, std::string_view value) {
  if (section.empty() || key.empty()) return false;
  std::string clean(value);
  // Line breaks become spaces, so a stored value is always a single line.
  for (char& c : clean)
    if (c == '\r' || c == '\n') c = ' ';
  Section* s = const_cast<Section*>(FindSection(section));
  if (!s) {
    m_sections.push_back(Section{std::string(section), {}});
    s = &m_sections.back();
  }
  for (Key& k : s->keys) {
    if (SameName(k.name, key)) {
      k.value = std::move(clean);
      return true;
    }
  }
  s->keys.push_back(Key{std::string(key), std::move(clean)});
  return true;
}

bool CMemProfile::SetString(std::string_view section, std::string_view key, std::string_view value) {
  return SetRaw(section, key, value.empty() ? std::string() : "\"" + std::string(value) + "\"");
}

bool CMemProfile::SetInt(std::string_view section, std::string_view key, int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", value);
  return SetRaw(section, key, text);
}

}  // namespace tw::kit
