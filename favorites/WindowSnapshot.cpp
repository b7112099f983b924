// The snapshot list and its file.
#include "favorites/WindowSnapshot.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <memory>
#include <new>
#include <vector>

#include <windows.h>

#include "core/IniTable.h"
#include "core/SaveFile.h"

namespace {

constexpr const char* kSection = "Snapshot";

// Key names, formatted into one buffer that lives as long as the helper.
class KeyName {
 public:
  LPCTSTR operator()(const char* fmt, int a) {
    std::snprintf(m_buf, sizeof m_buf, fmt, a);
    return m_buf;
  }
  LPCTSTR operator()(const char* fmt, int a, int b) {
    std::snprintf(m_buf, sizeof m_buf, fmt, a, b);
    return m_buf;
  }

 private:
  char m_buf[64];
};

// A key name built in place: "Snapshot", the snapshot's number, the
// suffix, and the page's number when it has one.
class NameBuilder {
 public:
  std::string_view operator()(int i, const char* suffix, int j = -1) {
    char* p = m_buf;
    std::memcpy(p, "Snapshot", 8);
    p += 8;
    p = std::to_chars(p, m_buf + sizeof m_buf, i).ptr;
    const size_t n = std::strlen(suffix);
    std::memcpy(p, suffix, n);
    p += n;
    if (j >= 0) p = std::to_chars(p, m_buf + sizeof m_buf, j).ptr;
    return std::string_view(m_buf, static_cast<size_t>(p - m_buf));
  }

 private:
  char m_buf[64];
};

// Reads a file in the very form the program writes: the section's header
// on the first line, then exactly the keys in the file's order, each line
// "name=value" ended by CR LF. Anything else (another order, other names,
// blanks around a name, a NUL, a missing key, a value longer than a get
// returns) gives FALSE, and the table's reading, which the result always
// equals, takes over.
class CanonicalReader {
 public:
  CanonicalReader(const char* data, size_t size) : m_p(data), m_end(data + size) {}

  bool Read(CWindowSnapshotList& snapshots) {
    snapshots.clear();
    // A NUL would end a line early, or the whole file.
    if (std::memchr(m_p, '\0', static_cast<size_t>(m_end - m_p))) return false;
    if (!Eat("[Snapshot]\r\n")) return false;
    int count = 0;
    if (!Int(count, "Count=")) return false;
    for (int i = 0; i < count; ++i) {
      // "Snapshot<i>", the start of every key of the snapshot.
      char prefix[32] = "Snapshot";
      const size_t nPrefix = static_cast<size_t>(std::to_chars(prefix + 8, prefix + sizeof prefix, i).ptr - prefix);
      m_prefix = std::string_view(prefix, nPrefix);
      CWindowSnapshot snapshot;
      int pages = 0;
      std::string_view text;
      if (!Int(pages, "_Count=") || !Text(text, "_Name=")) return false;
      snapshot.strName = CString(text);
      if (pages > 0) snapshot.pages.resize(static_cast<size_t>(pages));
      // The pages' three keys, "Snapshot<i>_URL" and so on, each followed
      // by the page's number and "=" in place.
      struct PageKey {
        char text[64];
        size_t base;
      } keys[3];
      const std::string_view suffixes[3] = {"_URL", "_Security", "_AutoRefresh"};
      for (int k = 0; k < 3; ++k) {
        std::memcpy(keys[k].text, prefix, nPrefix);
        std::memcpy(keys[k].text + nPrefix, suffixes[k].data(), suffixes[k].size());
        keys[k].base = nPrefix + suffixes[k].size();
      }
      for (int j = 0; j < pages; ++j) {
        CSessionPage& page = snapshot.pages[static_cast<size_t>(j)];
        char number[16] = {};
        char* end = std::to_chars(number, number + 15, j).ptr;
        *end++ = '=';
        const size_t nNumber = static_cast<size_t>(end - number);
        std::string_view key[3];
        for (int k = 0; k < 3; ++k) {
          std::memcpy(keys[k].text + keys[k].base, number, sizeof number);
          key[k] = std::string_view(keys[k].text, keys[k].base + nNumber);
        }
        if (!Text(text, key[0], true)) return false;
        page.strURL = CString(text);
        if (!Int(page.nSecurity, key[1], true) || !Int(page.nAutoRefresh, key[2], true)) return false;
      }
      snapshots.push_back(std::move(snapshot));
      m_prefix = {};
    }
    return true;
  }

 private:
  // Moves past the text when the bytes start with it. The bytes are
  // compared in overlapping words: keys are short.
  bool Eat(std::string_view text) {
    const size_t n = text.size();
    if (static_cast<size_t>(m_end - m_p) < n) return false;
    const char* a = m_p;
    const char* b = text.data();
    auto same8 = [](const char* x, const char* y) {
      std::uint64_t u, v;
      std::memcpy(&u, x, 8);
      std::memcpy(&v, y, 8);
      return u == v;
    };
    auto same4 = [](const char* x, const char* y) {
      std::uint32_t u, v;
      std::memcpy(&u, x, 4);
      std::memcpy(&v, y, 4);
      return u == v;
    };
    bool same = true;
    if (n >= 8) {
      for (size_t k = 0; k + 8 < n && same; k += 8) same = same8(a + k, b + k);
      same = same && same8(a + n - 8, b + n - 8);
    } else if (n >= 4) {
      same = same4(a, b) && same4(a + n - 4, b + n - 4);
    } else {
      for (size_t k = 0; k < n && same; ++k) same = a[k] == b[k];
    }
    if (same) m_p += n;
    return same;
  }
  // The key: the snapshot's prefix and the suffix, which ends with "=";
  // or, whole, a page's key.
  bool Key(std::string_view key, bool whole) { return (whole || Eat(m_prefix)) && Eat(key); }
  // The rest of the line, which must end with CR LF and hold no other CR
  // or LF (the table would split it there).
  bool Rest(std::string_view& rest) {
    const size_t left = static_cast<size_t>(m_end - m_p);
    const char* cr = static_cast<const char*>(std::memchr(m_p, '\r', left));
    if (!cr || cr + 1 >= m_end || cr[1] != '\n') return false;
    rest = std::string_view(m_p, static_cast<size_t>(cr - m_p));
    if (std::memchr(rest.data(), '\n', rest.size())) return false;
    m_p = cr + 2;
    return true;
  }
  bool Text(std::string_view& value, std::string_view key, bool whole = false) {
    std::string_view rest;
    if (!Key(key, whole) || !Rest(rest)) return false;
    // What the program writes needs no trimming: a quoted text, or nothing.
    if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"')
      value = rest.substr(1, rest.size() - 2);
    else
      value = IniTreatValue(rest);
    return value.size() <= INI_MAX_CSTRING;
  }
  bool Int(int& n, std::string_view key, bool whole = false) {
    if (!Key(key, whole)) return false;
    // A plain decimal of up to nine digits ended by CR LF, as the program
    // writes it; anything else the runtime's way.
    const char* q = m_p;
    const bool negative = q < m_end && *q == '-';
    if (negative) ++q;
    int v = 0;
    const char* digits = q;
    while (q < m_end && *q >= '0' && *q <= '9' && q - digits < 9) v = v * 10 + (*q++ - '0');
    if (q > digits && m_end - q >= 2 && q[0] == '\r' && q[1] == '\n') {
      n = negative ? -v : v;
      m_p = q + 2;
      return true;
    }
    std::string_view rest;
    if (!Rest(rest)) return false;
    n = IniParseInt(IniTreatValue(rest));
    return true;
  }

  const char* m_p;
  const char* m_end;
  std::string_view m_prefix;
};

}  // namespace

void ReadWindowSnapshotBytes(const char* data, size_t size, CWindowSnapshotList& snapshots) {
  if (CanonicalReader(data, size).Read(snapshots)) return;
  CIniTable table;
  if (!table.Load(data, size)) throw std::bad_alloc();
  ReadWindowSnapshots(table, snapshots);
}

BOOL WriteWindowSnapshotImage(const CWindowSnapshotList& snapshots, std::string& image) {
  try {
    image.clear();
    image.reserve(64 + snapshots.size() * 64);
    auto number = [&image](int n) {
      char buf[16];
      image.append(buf, static_cast<size_t>(std::to_chars(buf, buf + sizeof buf, n).ptr - buf));
    };
    // A value as a string set stores it: between quotes unless empty, each
    // CR and LF a blank.
    auto text = [&image](const CString& value) {
      const size_t n = std::strlen(value);
      if (n == 0) return;
      image += '"';
      const size_t at = image.size();
      image.append(static_cast<LPCTSTR>(value), n);
      for (size_t k = at; k < image.size(); ++k)
        if (image[k] == '\r' || image[k] == '\n') image[k] = ' ';
      image += '"';
    };
    NameBuilder name;
    image += "[Snapshot]\r\nCount=";
    number(static_cast<int>(snapshots.size()));
    image += "\r\n";
    int i = 0;
    for (const CWindowSnapshot& snapshot : snapshots) {
      image += name(i, "_Count");
      image += '=';
      number(static_cast<int>(snapshot.pages.size()));
      image += "\r\n";
      image += name(i, "_Name");
      image += '=';
      text(snapshot.strName);
      image += "\r\n";
      int j = 0;
      for (const CSessionPage& page : snapshot.pages) {
        image += name(i, "_URL", j);
        image += '=';
        text(page.strURL);
        image += "\r\n";
        image += name(i, "_Security", j);
        image += '=';
        number(page.nSecurity);
        image += "\r\n";
        image += name(i, "_AutoRefresh", j);
        image += '=';
        number(page.nAutoRefresh);
        image += "\r\n";
        ++j;
      }
      ++i;
    }
    image += "\r\n";
    return TRUE;
  } catch (const std::bad_alloc&) {
    image.clear();
    return FALSE;
  }
}

void ReadWindowSnapshots(const CIniTable& table, CWindowSnapshotList& snapshots) {
  snapshots.clear();
  int count = table.GetInt(kSection, "Count", 0);
  if (count <= 0) return;
  size_t keys = static_cast<size_t>(table.GetSectionKeyCount(kSection));
  size_t bound = keys > INI_LIST_SLACK ? keys : INI_LIST_SLACK;
  // The pages of all snapshots together share one allowance of the same size.
  size_t pagesLeft = bound;
  size_t n = static_cast<size_t>(count) < bound ? static_cast<size_t>(count) : bound;
  KeyName key;
  for (size_t i = 0; i < n; ++i) {
    int si = static_cast<int>(i);
    CWindowSnapshot snapshot;
    int pages = table.GetInt(kSection, key("Snapshot%d_Count", si), 0);
    snapshot.strName = table.GetCString(kSection, key("Snapshot%d_Name", si), "<error>");
    size_t m = pages > 0 ? static_cast<size_t>(pages) : 0;
    if (m > pagesLeft) m = pagesLeft;
    pagesLeft -= m;
    snapshot.pages.resize(m);
    for (size_t j = 0; j < m; ++j) {
      int pj = static_cast<int>(j);
      CSessionPage& page = snapshot.pages[j];
      page.strURL = table.GetCString(kSection, key("Snapshot%d_URL%d", si, pj), "<error-item>");
      page.nSecurity = table.GetInt(kSection, key("Snapshot%d_Security%d", si, pj), 0);
      page.nAutoRefresh = table.GetInt(kSection, key("Snapshot%d_AutoRefresh%d", si, pj), 0);
    }
    snapshots.push_back(std::move(snapshot));
  }
}

BOOL WriteWindowSnapshots(CIniTable& table, const CWindowSnapshotList& snapshots) {
  KeyName key;
  BOOL ok = table.SetInt(kSection, "Count", static_cast<int>(snapshots.size()));
  int i = 0;
  for (const CWindowSnapshot& snapshot : snapshots) {
    ok = ok && table.SetInt(kSection, key("Snapshot%d_Count", i), static_cast<int>(snapshot.pages.size()));
    ok = ok && table.SetString(kSection, key("Snapshot%d_Name", i), snapshot.strName);
    int j = 0;
    for (const CSessionPage& page : snapshot.pages) {
      ok = ok && table.SetString(kSection, key("Snapshot%d_URL%d", i, j), page.strURL);
      ok = ok && table.SetInt(kSection, key("Snapshot%d_Security%d", i, j), page.nSecurity);
      ok = ok && table.SetInt(kSection, key("Snapshot%d_AutoRefresh%d", i, j), page.nAutoRefresh);
      ++j;
    }
    if (!ok) return FALSE;
    ++i;
  }
  return ok;
}

BOOL LoadWindowSnapshotFile(LPCTSTR lpszPath, CWindowSnapshotList& snapshots) {
  snapshots.clear();
  HANDLE file = CreateFileA(lpszPath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                            nullptr);
  if (file == INVALID_HANDLE_VALUE) return FALSE;
  DWORD high = 0;
  DWORD size = GetFileSize(file, &high);
  BOOL ok = size != INVALID_FILE_SIZE && high == 0;
  std::unique_ptr<char[]> bytes;
  if (ok) {
    // Not cleared first: the read fills every byte.
    bytes.reset(new (std::nothrow) char[size > 0 ? size : 1]);
    ok = bytes != nullptr;
  }
  DWORD read = 0;
  if (ok && size > 0) ok = ReadFile(file, bytes.get(), size, &read, nullptr) && read == size;
  CloseHandle(file);
  if (!ok) return FALSE;
  try {
    ReadWindowSnapshotBytes(bytes.get(), size, snapshots);
  } catch (const std::bad_alloc&) {
    snapshots.clear();
    return FALSE;
  }
  return TRUE;
}

BOOL SaveWindowSnapshotFile(LPCTSTR lpszPath, const CWindowSnapshotList& snapshots) {
  std::string image;
  if (!WriteWindowSnapshotImage(snapshots, image)) return FALSE;
  return SaveFileContents(lpszPath, image.data(), image.size());
}
