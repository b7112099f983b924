// Loads any bytes as an INI file, answers every lookup, reads every list and
// saves. Checks that indexed lookups give what a walk over the records by the
// matching rule gives, and that a saved table saves again to the same bytes.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/IniTable.h"
#include "platform/testing/base.h"

namespace {

const size_t kMaxInput = 64 * 1024;
const int kMaxLookups = 256;
const int kMaxLists = 32;

struct Record {
  int section;
  int key;  // -1: the section itself
  LONG hash;
};

// The first matching section, then its first matching key, found by walking
// every record: the rule the index must agree with.
LPCTSTR WalkFind(const CIniTable& table, const std::vector<Record>& records, LPCTSTR section, LPCTSTR key) {
  if (!*section || !*key) return nullptr;
  LONG sh = IniHash(section), kh = IniHash(key);
  int found = -1;
  for (const Record& r : records) {
    if (found < 0) {
      if (r.key < 0 && r.section > 0 && r.hash == sh && *table.GetSectionName(r.section) &&
          lstrcmpi(table.GetSectionName(r.section), section) == 0)
        found = r.section;
      continue;
    }
    if (r.section != found) break;
    LPCTSTR name = table.GetKeyName(r.section, r.key);
    if (r.key >= 0 && !table.IsComment(r.section, r.key) && *name && r.hash == kh && lstrcmpi(name, key) == 0)
      return table.GetKeyValue(r.section, r.key);
  }
  return nullptr;
}

std::vector<Record> RecordsOf(const CIniTable& table) {
  std::vector<Record> records;
  for (int s = 0; s < table.GetSectionCount(); ++s) {
    records.push_back({s, -1, IniHash(table.GetSectionName(s))});
    for (int k = 0; k < table.GetKeyCount(s); ++k) records.push_back({s, k, IniHash(table.GetKeyName(s, k))});
  }
  return records;
}

std::string FlipAsciiCase(std::string s) {
  for (char& c : s) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    else if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  return s;
}

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > kMaxInput) size = kMaxInput;
  // The first byte picks the code page that names with bytes 0x80-0xFF are
  // compared in.
  tw::testing::ScopedCodePage page(size > 0 && (data[0] & 1) ? 932 : 1252);
  CIniTable table;
  if (!table.Load(data, size)) return 0;

  std::vector<Record> records = RecordsOf(table);
  int lookups = 0;
  for (int s = 0; s < table.GetSectionCount() && lookups < kMaxLookups; ++s) {
    std::string section = table.GetSectionName(s);
    for (int k = 0; k < table.GetKeyCount(s) && lookups < kMaxLookups; ++k, ++lookups) {
      std::string key = table.GetKeyName(s, k);
      for (const std::string& name : {key, FlipAsciiCase(key)}) {
        Check(table.FindValue(section.c_str(), name.c_str()) == WalkFind(table, records, section.c_str(), name.c_str()));
        table.GetCString(section.c_str(), name.c_str(), "default");
        table.GetInt(section.c_str(), name.c_str(), 0);
      }
    }
  }
  for (int s = 1; s < table.GetSectionCount() && s <= kMaxLists; ++s) {
    CStringArray list;
    table.GetList(table.GetSectionName(s), list);
  }

  CIniBytes image;
  Check(table.SaveImage(image));
  // A key whose trimmed name begins with '[' or '#' reads back as a header or
  // a comment, and one of blanks only is not saved (its section may then
  // vanish at the next save); any other table saves again to the same bytes,
  // and a table loaded from a saved image always does.
  bool plain = true;
  for (const Record& r : records) {
    if (r.key < 0 || table.IsComment(r.section, r.key)) continue;
    char first = *table.GetKeyName(r.section, r.key);
    if (first == '[' || first == '#' || first == 0) plain = false;
  }
  CIniTable again;
  Check(again.Load(image.data(), image.size()));
  CIniBytes second;
  Check(again.SaveImage(second));
  if (plain) Check(image == second);
  CIniTable third;
  Check(third.Load(second.data(), second.size()));
  CIniBytes image3;
  Check(third.SaveImage(image3));
  Check(image3 == second);

  // Sets after the load keep the index and the walk in agreement.
  int sets = 0;
  for (int s = 1; s < table.GetSectionCount() && sets < 16; ++s) {
    std::string section = table.GetSectionName(s);
    for (int k = 0; k < table.GetKeyCount(s) && sets < 16; ++k, ++sets) {
      std::string key = FlipAsciiCase(table.GetKeyName(s, k));
      if (!table.SetRawString(section.c_str(), key.c_str(), "v\r\n[x]")) continue;
      records = RecordsOf(table);
      LPCTSTR value = table.FindValue(section.c_str(), key.c_str());
      Check(value == WalkFind(table, records, section.c_str(), key.c_str()));
      Check(value && std::string(value) == "v  [x]");
    }
  }
  return 0;
}
