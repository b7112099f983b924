#include "core/IniTable.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

namespace {

const std::string_view kBlanks(" \t", 2);

// Input of blanks only gives an empty view; PrepareSection and PrepareKey test for that to keep
// such names out of the index.
std::string_view Trim(std::string_view s) {
  size_t first = s.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  size_t last = s.find_last_not_of(kBlanks);
  return s.substr(first, last - first + 1);
}

std::string_view Cut(std::string_view s, size_t max) { return s.size() > max ? s.substr(0, max) : s; }

// Vectors grow by doubling, so a long run of adds stays linear.
template <class Vector>
void Grow(Vector& v, size_t total) {
  // With capacity 4, a total of 5 reserves 8, while a total of 10 reserves exactly 10. Reserving
  // here is what lets the later push_back in a Commit call run without allocating.
  if (v.capacity() >= total) return;
  v.reserve(total > 2 * v.capacity() ? total : 2 * v.capacity());
}

// One element kept in place, more on the local heap: a single set allocates
// nothing beyond its value.
template <class T>
class SmallArray {
 public:
  explicit SmallArray(size_t n) {
    if (n > 1) m_many.resize(n);
  }
  // For n of 0 or 1 the vector stays empty and i is ignored, so index 0 is the only meaningful one
  // then.
  T& operator[](size_t i) { return m_many.empty() ? m_one : m_many[i]; }

 private:
  T m_one{};
  std::vector<T, CLocalHeapAllocator<T>> m_many;
};

// Byte for byte equality of two names. A name just written a byte at a time
// (an item name) is read back the same way: a wide load of bytes still on
// their way to memory waits for all of them.
bool SameBytes(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) return false;
  return true;
}

// A name as the setters take it: NULL as an empty name.
std::string_view NameOf(LPCTSTR name) { return name ? std::string_view(name) : std::string_view(); }

// "Item%d" names for the indexes 0, 1, 2, ... in turn (a list of 100,000
// items names 100,000 keys each way). The next index's name is the last one
// counted up by one in place; any other is written out in full. A name is
// valid until the next call.
class ItemNames {
 public:
  std::string_view operator()(INT_PTR i) {
    if (i == m_last + 1 && m_last >= 0)
      CountUp();
    else
      Write(i);
    m_last = i;
    return std::string_view(m_text, m_size);
  }

 private:
  void Write(INT_PTR i) {
    char digits[12];
    size_t n = 0;
    unsigned v = static_cast<unsigned>(static_cast<int>(i));
    do {
      digits[n++] = static_cast<char>('0' + v % 10);
      v /= 10;
    } while (v);
    std::memcpy(m_text, "Item", 4);
    for (size_t k = 0; k < n; ++k) m_text[4 + k] = digits[n - 1 - k];
    m_size = 4 + n;
    m_text[m_size] = 0;
  }
  void CountUp() {
    size_t at = m_size;
    while (at > 4 && m_text[at - 1] == '9') m_text[--at] = '0';
    if (at > 4) {
      ++m_text[at - 1];
      return;
    }
    m_text[4] = '1';  // all nines: one digit more
    m_text[m_size] = '0';
    m_text[++m_size] = 0;
  }

  char m_text[16];
  size_t m_size = 0;
  INT_PTR m_last = -1;
};

}  // namespace

// Trimming comes before the quotes, so blanks inside them survive: a stored [ " a " ] without the
// brackets reads as a with one blank on each side. The second empty test matters for a value that
// is a single quote, which the first step has already used up.
std::string_view IniTreatValue(std::string_view stored) {
  std::string_view v = Trim(stored);
  if (!v.empty() && v.front() == '"') v.remove_prefix(1);
  if (!v.empty() && v.back() == '"') v.remove_suffix(1);
  return v;
}

int IniParseInt(std::string_view text) {
  size_t i = 0;
  auto space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  while (i < text.size() && space(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long long v = 0;
  // One more than INT_MAX, the magnitude of INT_MIN. Once v exceeds it, further digits are skipped
  // but no longer added, so v peaks at 21474836489 and cannot overflow a long long. "2147483648"
  // therefore gives INT_MAX and "-2147483648" gives INT_MIN.
  const long long limit = static_cast<long long>(INT_MAX) + 1;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    if (v <= limit) v = v * 10 + (text[i] - '0');
  if (negative) return v >= limit ? INT_MIN : static_cast<int>(-v);
  return v > INT_MAX ? INT_MAX : static_cast<int>(v);
}

// --- Lookup -------------------------------------------------------------------

long CIniTable::FindSection(LPCTSTR name) const noexcept {
  // Refusing an empty name here keeps section 0 and blank headers, whose stored names are empty,
  // out of reach of lookups.
  if (!name || !*name) return -1;
  std::string_view q(name);
  return FindSection(IniNameKey(q), q);
}

// q is NUL-terminated and not empty.
long CIniTable::FindSection(const CIniNameKey& k, std::string_view q) const noexcept {
  if (!k.usable) return -1;
  // The slot only leads to candidates; the callback compares the hash and the full name, so
  // different names sharing a slot are not confused.
  return m_index.Find(k.slot, [&](DWORD i) { return IniNamesMatch(k, q, m_sections[i].text.First(), m_sections[i].hash); });
}

long CIniTable::FindKey(const Section& section, LPCTSTR name) noexcept {
  if (!name || !*name) return -1;
  return FindKey(section, std::string_view(name));
}

// q is NUL-terminated and not empty. The key after the one last found is
// tried first, before q is hashed: when its name is q byte for byte it
// matches by the rule, and being the first of its name it is the answer the
// index would give.
long CIniTable::FindKey(const Section& section, std::string_view q) noexcept {
  size_t next = section.next;
  if (next < section.keys.size() && section.keys[next].first && SameBytes(section.keys[next].text.First(), q)) {
    section.next = next + 1;
    return static_cast<long>(next);
  }
  return FindKey(section, IniNameKey(q), q);
}

long CIniTable::FindKey(const Section& section, const CIniNameKey& k, std::string_view q) noexcept {
  if (!k.usable) return -1;
  auto match = [&](size_t i) { return IniNamesMatch(k, q, section.keys[i].text.First(), section.keys[i].hash); };
  // The first key of a name that matches is the answer the index would give.
  size_t next = section.next;
  // The first flag is needed because this path bypasses the index: without it a later duplicate,
  // or a comment, standing at this position could be returned in place of the key that should win.
  // In a section holding Count, Item0, Item1, finding Item0 at 1 sets next to 2, and the request
  // for Item1 is answered with one comparison.
  if (next < section.keys.size() && section.keys[next].first && match(next)) {
    section.next = next + 1;
    return static_cast<long>(next);
  }
  long found = section.index.Find(k.slot, match);
  if (found >= 0) section.next = static_cast<size_t>(found) + 1;
  return found;
}

LPCTSTR CIniTable::FindValue(LPCTSTR section, LPCTSTR key) const noexcept {
  long s = FindSection(section);
  if (s < 0) return nullptr;
  long k = FindKey(m_sections[s], key);
  return k < 0 ? nullptr : m_sections[s].keys[k].text.SecondPtr();
}

CString CIniTable::GetCString(LPCTSTR section, LPCTSTR key, LPCTSTR def) const {
  LPCTSTR stored = FindValue(section, key);
  // Only a stored value loses blanks and quotes; def is returned as passed, apart from the length
  // cut.
  std::string_view v = stored ? IniTreatValue(stored) : std::string_view(def ? def : "");
  v = Cut(v, INI_MAX_CSTRING);
  return CString(v.data(), static_cast<int>(v.size()));
}

int CIniTable::GetInt(LPCTSTR section, LPCTSTR key, int def) const noexcept {
  LPCTSTR stored = FindValue(section, key);
  // def stands in for a missing key only. A key that is present but holds no digits gives 0, and a
  // quoted "12" gives 12.
  return stored ? IniParseInt(IniTreatValue(stored)) : def;
}

// --- Building -----------------------------------------------------------------

struct CIniTable::PendingSection {
  Section section;
  bool first = false;  // no earlier section of this name: it goes into the index
  DWORD slot = 0;
};

struct CIniTable::PendingKey {
  CIniPair text;
  LONG hash = 0;
  DWORD slot = 0;
  bool comment = false;
  bool first = false;  // no earlier key of this name: it goes into the index
};

// name is not empty. inPlace: name lies inside a loaded header line, whose
// bytes from the name to the line's end the table may change.
CIniTable::PendingSection CIniTable::PrepareSection(std::string_view name, CIniArena* arena, bool inPlace) {
  std::string_view header = Cut(name, INI_MAX_NAME);
  PendingSection p;
  // The header text is kept only where the name cannot stand for it.
  std::string_view trimmed = Trim(header);
  if (inPlace && !trimmed.empty()) {
    // The trimmed name ends before the ']', so the NULs of the name and of
    // the empty second text fall at the latest on the ']' and the line's end.
    char* block = const_cast<char*>(trimmed.data());
    block[trimmed.size()] = 0;
    block[trimmed.size() + 1] = 0;
    p.section.text = CIniPair::InPlace(block, trimmed.size(), 0);
  } else {
    p.section.text = CIniPair(trimmed, {trimmed.empty() ? header : std::string_view()}, false, arena);
  }
  trimmed = p.section.text.First();
  CIniNameKey key = IniNameKey(trimmed);
  p.section.hash = key.hash;
  p.slot = key.slot;
  p.first = !trimmed.empty() && FindSection(key, trimmed) < 0;
  if (m_sections.empty()) {
    Grow(m_sections, 2);
    m_sections.emplace_back();  // section 0, without keys: not visible
  }
  Grow(m_sections, m_sections.size() + 1);
  if (p.first) m_index.Reserve(m_sections.size() + 1);
  return p;
}

void CIniTable::CommitSection(PendingSection&& p) noexcept {
  // The position is taken before the push_back, so it is the one the new section gets.
  // PrepareSection must have run with no other section added in between, since it reserved room
  // for one.
  DWORD at = static_cast<DWORD>(m_sections.size());
  m_sections.push_back(std::move(p.section));
  if (p.first) m_index.Insert(p.slot, at);
}

// room: the keys about to be added to the section, this one among them.
CIniTable::PendingKey CIniTable::PrepareKey(Section& section, std::string_view name,
                                            std::initializer_list<std::string_view> value, bool comment, size_t room,
                                            CIniArena* arena) {
  PendingKey p;
  // The name is cut to INI_MAX_NAME first and trimmed after, so a cut that leaves blanks at the
  // end does not store them. The value goes in untrimmed.
  p.text = CIniPair(Trim(Cut(name, INI_MAX_NAME)), value, !comment, arena);
  p.comment = comment;
  if (!comment) {
    std::string_view stored = p.text.First();
    CIniNameKey key = IniNameKey(stored);
    p.hash = key.hash;
    p.slot = key.slot;
    // The search uses the stored, trimmed name, so "a " after "a" counts as a duplicate and is not
    // indexed.
    p.first = !stored.empty() && FindKey(section, key, stored) < 0;
  }
  // room covers the whole batch because no key of it has been appended yet: with 2 keys present
  // and 3 to add, each call asks for 5, and the three commits then fill positions 2, 3 and 4.
  Grow(section.keys, section.keys.size() + room);
  if (p.first) section.index.Reserve(section.keys.size() + room);
  return p;
}

void CIniTable::CommitKey(Section& section, PendingKey&& p) noexcept {
  DWORD at = static_cast<DWORD>(section.keys.size());
  section.keys.push_back(Key{std::move(p.text), p.hash, p.comment, p.first});
  if (p.first) section.index.Insert(p.slot, at);
}

// A header line opens a section, a '#' line is a comment of the current
// section, any other line a key of it (section 0 before the first header).
// The line's text is [line, stop); the bytes up to and with *stop are the
// table's to change.
void CIniTable::ParseLine(char* text, char* stop, size_t& current) {
  std::string_view line(text, static_cast<size_t>(stop - text));
  if (line.front() == '[') {
    // "[]" adds nothing; a header not ending in ']' is dropped.
    if (line.size() > 2 && line.back() == ']') {
      CommitSection(PrepareSection(line.substr(1, line.size() - 2), &m_arena, true));
      current = m_sections.size() - 1;
    }
    return;
  }
  Section& in = m_sections[current];
  size_t eq = line.front() == '#' ? std::string_view::npos : line.find('=');
  if (eq == std::string_view::npos) {
    // A comment, or a key without '=': the empty value needs room the line
    // may not have, so the texts are copied.
    AddLoadedKey(in, line, {}, line.front() == '#');
    return;
  }
  if (eq == 0) return;  // an empty key name
  // "name=value" in place: the kept name is moved up against the '=', which
  // becomes its NUL; the line's end becomes the value's.
  Grow(in.keys, in.keys.size() + 1);
  std::string_view name = Trim(Cut(line.substr(0, eq), INI_MAX_NAME));
  char* block = text + eq - name.size();
  if (!name.empty()) std::memmove(block, name.data(), name.size());
  block[name.size()] = 0;
  *stop = 0;
  size_t value = static_cast<size_t>(stop - (text + eq + 1));
  in.keys.push_back(Key{CIniPair::InPlace(block, name.size(), value), 0, false, false});
}

// A key of a file being loaded. Its hash and its place in the index come
// afterwards, for all keys of the section at once (IndexLoadedKeys). A line
// holds no CR or LF, so the value is stored as it is.
void CIniTable::AddLoadedKey(Section& section, std::string_view name, std::string_view value, bool comment) {
  Grow(section.keys, section.keys.size() + 1);
  CIniPair text(Trim(Cut(name, INI_MAX_NAME)), {value}, false, &m_arena);
  section.keys.push_back(Key{std::move(text), 0, comment, false});
}

// Hashes the keys of a loaded section and indexes the first of each name, in
// one pass over an index made large enough at once. The names are hashed a
// few keys ahead of their turn and their index slots fetched meanwhile, so
// that the walk does not wait for memory at every key.
void CIniTable::IndexLoadedKeys(Section& section) {
  const size_t n = section.keys.size();
  if (n == 0) return;
  section.index.Reserve(n);
  const size_t kAhead = 16;
  CIniNameKey ahead[kAhead];
  auto prepare = [&](size_t i) {
    const Key& key = section.keys[i];
    if (key.comment) return;
    ahead[i % kAhead] = IniNameKey(key.text.First());
    section.index.Prefetch(ahead[i % kAhead].slot);
  };
  for (size_t i = 0; i < n && i < kAhead; ++i) prepare(i);
  for (size_t i = 0; i < n; ++i) {
    Key& key = section.keys[i];
    CIniNameKey k = ahead[i % kAhead];
    if (i + kAhead < n) prepare(i + kAhead);
    if (key.comment) continue;
    key.hash = k.hash;
    std::string_view name = key.text.First();
    if (name.empty()) continue;
    auto match = [&](size_t j) { return IniNamesMatch(k, name, section.keys[j].text.First(), section.keys[j].hash); };
    key.first = !k.usable || section.index.Find(k.slot, match) < 0;
    if (key.first) section.index.Insert(k.slot, static_cast<DWORD>(i));
  }
}

BOOL CIniTable::Load(const void* data, size_t size) noexcept {
  if (!data) size = 0;
  try {
    CIniArena arena;
    arena.Reserve(size + 1);
    char* bytes = arena.Allocate(size + 1);
    if (size) std::memcpy(bytes, data, size);
    return LoadInPlace(std::move(arena), bytes, size);
  } catch (const std::bad_alloc&) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return FALSE;
  }
}

BOOL CIniTable::LoadInPlace(CIniArena&& arena, char* data, size_t size) noexcept {
  try {
    CIniTable fresh;
    fresh.m_arena = std::move(arena);
    fresh.m_sections.emplace_back();
    char* p = data;
    char* end = data + size;
    size_t current = 0;
    while (p < end && *p) {
      char* stop = const_cast<char*>(IniFindBreak(p, end, true));  // the end of the line's text: CR, LF, NUL or the end
      // The next line starts after the next run of CR and LF bytes, found
      // before the line is parsed (which may write over its end).
      char* next = stop;
      while (next < end && *next != '\r' && *next != '\n') ++next;
      while (next < end && (*next == '\r' || *next == '\n')) ++next;
      fresh.ParseLine(p, stop, current);
      p = next;
    }
    for (Section& section : fresh.m_sections) fresh.IndexLoadedKeys(section);
    *this = std::move(fresh);
    return TRUE;
  } catch (const std::bad_alloc&) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return FALSE;
  }
}

// --- Saving -------------------------------------------------------------------

// A section is written under its trimmed name; one whose name is empty (a
// header of blanks only) under the header it was opened with, so it stays a
// section of its own at the next load.
std::string_view CIniTable::HeaderText(const Section& section) {
  return section.text.First().empty() ? section.text.Second() : section.text.First();
}

BOOL CIniTable::SaveImage(CIniBytes& image) const noexcept {
  try {
    image.clear();
    // Every text is measured first, then copied once into the image's one
    // buffer.
    auto walk = [this](auto&& put) {
      for (size_t s = 0; s < m_sections.size(); ++s) {
        const Section& section = m_sections[s];
        if (section.keys.empty()) continue;  // a section that never received a key
        if (s > 0) {
          put("[");
          put(HeaderText(section));
          put("]\r\n");
        }
        for (const Key& key : section.keys) {
          std::string_view name = key.text.First();
          if (name.empty()) continue;  // a key name of blanks only
          put(name);
          if (!key.comment) {
            put("=");
            put(key.text.Second());
          }
          put("\r\n");
        }
        put("\r\n");
      }
    };
    size_t total = 0;
    walk([&](std::string_view text) { total += text.size(); });
    image.resize(total);
    char* out = image.data();
    walk([&](std::string_view text) {
      if (text.empty()) return;
      std::memcpy(out, text.data(), text.size());
      out += text.size();
    });
    return TRUE;
  } catch (const std::bad_alloc&) {
    image.clear();
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return FALSE;
  }
}

// --- Setting ------------------------------------------------------------------

// item(i) gives the i-th assignment; what it points to may change at the
// next call, so each pass asks again.
template <class Items>
BOOL CIniTable::Assign(LPCTSTR section, size_t count, Items&& item, bool refused) noexcept {
  if (!section) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  try {
    long s = FindSection(section);
    PendingSection added;
    if (s < 0) {
      if (!*section) refused = true;  // an empty name cannot be added
      else added = PrepareSection(section, nullptr, false);
    }
    Section& target = s < 0 ? added.section : m_sections[s];

    // What each item does: replace the value of a key within its block, or
    // take a block prepared for it (a key to add, or a value that does not
    // fit). Only the latter allocate, all before the first change.
    struct Plan {
      long replaces = -1;  // the key whose value it replaces, or -1 to add it
      bool inPlace = false;
    };
    SmallArray<Plan> plans(count);
    size_t missing = 0, blocks = 0;
    for (size_t i = 0; i < count && !refused; ++i) {
      const Assignment a = item(i);
      if (a.key.empty()) {
        refused = true;
        break;
      }
      Plan& plan = plans[i];
      plan.replaces = FindKey(target, a.key);
      if (plan.replaces < 0)
        ++missing;
      else
        plan.inPlace = target.keys[plan.replaces].text.CanReplaceSecond({a.prefix, a.value, a.suffix});
      if (!plan.inPlace) ++blocks;
    }
    if (refused) {
      if (s < 0 && *section) CommitSection(std::move(added));  // the section stays, the key is refused
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
    }
    SmallArray<PendingKey> pending(blocks);
    for (size_t i = 0, j = 0; i < count; ++i) {
      const Plan& plan = plans[i];
      if (plan.inPlace) continue;
      const Assignment a = item(i);
      if (plan.replaces < 0)
        pending[j++] = PrepareKey(target, a.key, {a.prefix, a.value, a.suffix}, false, missing, nullptr);
      else
        pending[j++].text = CIniPair(target.keys[plan.replaces].text.First(), {a.prefix, a.value, a.suffix}, true);
    }

    for (size_t i = 0, j = 0; i < count; ++i) {
      const Plan& plan = plans[i];
      if (plan.inPlace) {
        const Assignment a = item(i);
        target.keys[plan.replaces].text.ReplaceSecond({a.prefix, a.value, a.suffix}, true);
      } else if (plan.replaces < 0) {
        CommitKey(target, std::move(pending[j++]));
      } else {
        target.keys[plan.replaces].text = std::move(pending[j++].text);
      }
    }
    if (s < 0) CommitSection(std::move(added));
    return TRUE;
  } catch (const std::bad_alloc&) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return FALSE;
  }
}

BOOL CIniTable::SetRawString(LPCTSTR section, LPCTSTR key, LPCTSTR value) noexcept {
  Assignment a{NameOf(key), {}, value ? value : "", {}};
  return Assign(section, 1, [&](size_t) { return a; }, value == nullptr);
}

BOOL CIniTable::SetString(LPCTSTR section, LPCTSTR key, LPCTSTR value) noexcept {
  bool quote = value && *value;
  Assignment a{NameOf(key), quote ? "\"" : "", quote ? value : "", quote ? "\"" : ""};
  return Assign(section, 1, [&](size_t) { return a; }, false);
}

BOOL CIniTable::SetInt(LPCTSTR section, LPCTSTR key, int value) noexcept {
  char text[16];
  std::snprintf(text, sizeof text, "%d", value);
  Assignment a{NameOf(key), {}, text, {}};
  return Assign(section, 1, [&](size_t) { return a; }, false);
}

// The items are named as they are asked for, in one buffer: "Count" first,
// then "Item0", "Item1", ...
BOOL CIniTable::SetList(LPCTSTR section, const CStringArray& list) noexcept {
  const size_t n = static_cast<size_t>(list.GetSize());
  char count[16];
  std::snprintf(count, sizeof count, "%d", static_cast<int>(n));
  ItemNames names;
  auto item = [&](size_t i) {
    if (i == 0) return Assignment{"Count", {}, count, {}};
    std::string_view key = names(static_cast<INT_PTR>(i - 1));
    const CString& text = list[static_cast<INT_PTR>(i - 1)];
    bool quote = !text.IsEmpty();
    return Assignment{key, quote ? "\"" : "", std::string_view(text.GetString(), text.GetLength()), quote ? "\"" : ""};
  };
  return Assign(section, n + 1, item, false);
}

BOOL CIniTable::GetList(LPCTSTR section, CStringArray& list) const noexcept {
  list.RemoveAll();
  int count = GetInt(section, "Count", 0);
  if (count <= 0) return TRUE;
  long s = FindSection(section);  // found: Count came from it
  if (s < 0) return TRUE;
  const Section& from = m_sections[s];
  size_t bound = from.keys.size() > INI_LIST_SLACK ? from.keys.size() : INI_LIST_SLACK;
  INT_PTR n = static_cast<size_t>(count) < bound ? count : static_cast<INT_PTR>(bound);
  try {
    list.SetSize(n);
    ItemNames names;
    for (INT_PTR i = 0; i < n; ++i) {
      long k = FindKey(from, names(i));
      if (k < 0) continue;
      std::string_view v = Cut(IniTreatValue(from.keys[k].text.Second()), INI_MAX_CSTRING);
      list[i] = CString(v.data(), static_cast<int>(v.size()));
    }
    return TRUE;
  } catch (const std::bad_alloc&) {
    list.RemoveAll();
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return FALSE;
  }
}

int CIniTable::GetSectionKeyCount(LPCTSTR section) const noexcept {
  long s = FindSection(section);
  return s < 0 ? 0 : static_cast<int>(m_sections[s].keys.size());
}

// --- Reading in order ---------------------------------------------------------

int CIniTable::GetSectionCount() const noexcept {
  // A table that never received anything has no records at all, yet section 0 is still reported,
  // with an empty name and no keys.
  return m_sections.empty() ? 1 : static_cast<int>(m_sections.size());
}

LPCTSTR CIniTable::GetSectionName(int section) const noexcept {
  if (section == 0 && m_sections.empty()) return "";
  if (section < 0 || static_cast<size_t>(section) >= m_sections.size()) return nullptr;
  return m_sections[section].text.FirstPtr();
}

int CIniTable::GetKeyCount(int section) const noexcept {
  // Giving 0 for a bad section lets the key getters below check both numbers with one test before
  // they index m_sections.
  if (section < 0 || static_cast<size_t>(section) >= m_sections.size()) return 0;
  return static_cast<int>(m_sections[section].keys.size());
}

LPCTSTR CIniTable::GetKeyName(int section, int key) const noexcept {
  if (key < 0 || key >= GetKeyCount(section)) return nullptr;
  return m_sections[section].keys[key].text.FirstPtr();
}

LPCTSTR CIniTable::GetKeyValue(int section, int key) const noexcept {
  if (key < 0 || key >= GetKeyCount(section)) return nullptr;
  return m_sections[section].keys[key].text.SecondPtr();
}

BOOL CIniTable::IsComment(int section, int key) const noexcept {
  if (key < 0 || key >= GetKeyCount(section)) return FALSE;
  return m_sections[section].keys[key].comment ? TRUE : FALSE;
}
