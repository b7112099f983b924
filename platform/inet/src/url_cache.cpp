// The user's URL cache: the store, its file, and the enumeration and
// deletion functions of WinINet.
//
// The file is a journal: a header line, then one line per change, "+" with
// an entry's whole record or "-" with the URL of an entry removed. Each
// change is one write at the end, so a process that is killed loses nothing
// it had done; when the journal holds several times the live entries it is
// written afresh into a temporary file that then replaces it.
#include <wininet.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <winbase.h>
#include <winerror.h>
#include <urlmon.h>

#include "base/internal/environment.h"
#include "base/internal/fixme.h"
#include "base/internal/handles.h"
#include "inet/internal/url_cache.h"
#include "inet/src/zonemanager.h"
#include "registry/internal/store.h"

namespace tw::inet {
namespace {

constexpr char kHeader[] = "Tarnwick platform URL cache 1\n";
constexpr char kCookiePrefix[] = "Cookie:";
// The journal is written afresh once it holds more than this many lines a
// live entry, plus the spare: the file stays within a few times its live
// size, and deleting most of a large cache rewrites it only a few times.
constexpr std::size_t kJournalSlack = 2;
constexpr std::size_t kJournalSpare = 1000;

struct Entry {
  DWORD type = NORMAL_CACHE_ENTRY;
  std::uint64_t size = 0;
  std::int64_t modified = 0;
  // A cookie entry's cookies, one line each (see url_cache.h).
  std::vector<std::string> cookies;
};

std::int64_t now_ticks() {
  FILETIME ft{};
  GetSystemTimeAsFileTime(&ft);
  return static_cast<std::int64_t>((static_cast<std::uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime);
}

void escape_into(std::string& out, std::string_view text) {
  static const char kHex[] = "0123456789ABCDEF";
  for (unsigned char c : text) {
    if (c < 0x20 || c == '%' || c == 0x7F) {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
}

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool unescape(std::string_view text, std::string& out) {
  out.clear();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    if (i + 2 >= text.size()) return false;
    const int hi = hex_value(text[i + 1]), lo = hex_value(text[i + 2]);
    if (hi < 0 || lo < 0) return false;
    out += static_cast<char>(hi * 16 + lo);
    i += 2;
  }
  return true;
}

template <class Int>
bool parse_number(std::string_view text, int base, Int& out) {
  if (text.empty() || text.size() > 20) return false;
  unsigned long long v = 0;
  for (char c : text) {
    const int d = hex_value(c);
    if (d < 0 || d >= base) return false;
    const unsigned long long next = v * static_cast<unsigned>(base) + static_cast<unsigned>(d);
    if (next / static_cast<unsigned>(base) != v) return false;
    v = next;
  }
  out = static_cast<Int>(v);
  if (static_cast<unsigned long long>(out) != v) return false;
  return true;
}

std::vector<std::string_view> split(std::string_view line, char sep) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = line.find(sep, start);
    parts.push_back(line.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return parts;
    start = at + 1;
  }
}

// --- cookies ------------------------------------------------------------------

struct CookieKey {
  std::string domain, path, name;
  auto operator<=>(const CookieKey&) const = default;
};

// The fields of a cookie line; false for a line that is not one.
bool cookie_fields(const std::string& line, CookieKey& key, bool& session, long long* expires = nullptr) {
  const std::vector<std::string_view> f = split(line, '\t');
  if (f.size() != 7) return false;
  std::string_view domain = f[0];
  if (domain.starts_with("#HttpOnly_")) domain.remove_prefix(10);
  if (domain.starts_with(".")) domain.remove_prefix(1);
  if (domain.empty()) return false;
  key = {std::string(domain), std::string(f[2]), std::string(f[5])};
  long long when = 0;
  if (!parse_number(f[4], 10, when)) return false;
  session = when == 0;
  if (expires) *expires = when;
  return true;
}

std::string user_name() {
  const std::string& name = tw::detail::environment().user_name;
  return name.empty() ? std::string("user") : name;
}

std::string cookie_entry_url(const CookieKey& key) {
  std::string path = key.path.empty() ? std::string("/") : key.path;
  return kCookiePrefix + user_name() + "@" + key.domain + path;
}

// The cookies of an entry that reach the file: those with an expiry.
std::string persistent_cookie_text(const Entry& e) {
  std::string text;
  for (const std::string& line : e.cookies) {
    CookieKey key;
    bool session = true;
    if (!cookie_fields(line, key, session) || session) continue;
    if (!text.empty()) text += '\n';
    text += line;
  }
  return text;
}

// A cookie entry whose cookies all end with the run.
bool session_only(const Entry& e) {
  return (e.type & COOKIE_CACHE_ENTRY) && !e.cookies.empty() && persistent_cookie_text(e).empty();
}

// --- the store ----------------------------------------------------------------

// Where an open enumeration goes on: the entry after the one it read last,
// kept valid while entries go (a removal of that entry moves it on).
struct Cursor {
  std::map<std::string, Entry>::iterator next;
  // The entry read last, while it is there: callers delete what they just
  // read, found here without a search.
  std::map<std::string, Entry>::iterator current;
  bool has_current = false;
  std::uint64_t epoch = 0;  // the store's epoch it belongs to
};

class Store {
 public:
  std::mutex mutex;
  std::map<std::string, Entry> entries;
  std::set<std::string> in_use;
  std::set<Cursor*> cursors;
  // Moves on whenever the entries are read afresh: cursors of an older
  // epoch find their place by URL instead.
  std::uint64_t epoch = 1;

  // Loads the store of the registry's current file (again, when that changed).
  void Use() {
    const std::string& registry = tw::registry::Store::instance().file();
    std::string file = registry.empty() ? std::string() : registry + ".urlcache";
    if (m_loaded && file == m_file) return;
    Close();
    m_file = std::move(file);
    m_loaded = true;
    ++epoch;
    entries.clear();
    m_lines = 0;
    if (!m_file.empty()) Load();
  }

  void Forget() {
    Close();
    m_loaded = false;
    ++epoch;
    entries.clear();
  }

  const std::string& file() const { return m_file; }

  void Put(const std::string& url, const Entry& e) {
    entries[url] = e;
    if (m_file.empty()) return;
    // A cookie entry of session cookies alone is not for the next run.
    if (session_only(e)) {
      std::string line = "-\t";
      escape_into(line, url);
      line += '\n';
      return Append(line);
    }
    std::string line = "+\t";
    AppendRecord(line, url, e);
    Append(line);
  }

  void Remove(std::map<std::string, Entry>::iterator it) {
    const std::string url = it->first;
    for (Cursor* c : cursors) {
      if (c->epoch != epoch) continue;
      if (c->next == it) ++c->next;
      if (c->has_current && c->current == it) c->has_current = false;
    }
    entries.erase(it);
    if (m_file.empty()) return;
    std::string line = "-\t";
    escape_into(line, url);
    line += '\n';
    Append(line);
  }

 private:
  static void AppendRecord(std::string& line, const std::string& url, const Entry& e) {
    char numbers[80];
    std::snprintf(numbers, sizeof numbers, "%X\t%llu\t%lld\t", static_cast<unsigned>(e.type),
                  static_cast<unsigned long long>(e.size), static_cast<long long>(e.modified));
    line += numbers;
    escape_into(line, url);
    line += '\t';
    escape_into(line, persistent_cookie_text(e));
    line += '\n';
  }

  void Load() {
    std::string text;
    if (!ReadFile(text)) return;  // none yet
    std::vector<CacheRecord> records;
    if (!parse_cache_text(text, records)) {
      std::fprintf(stderr, "urlcache: %s is damaged; the cache begins afresh\n", m_file.c_str());
      Rewrite();
      return;
    }
    for (CacheRecord& r : records) {
      if (r.type == 0xFFFFFFFFu) {
        entries.erase(r.url);
        continue;
      }
      Entry e;
      e.type = r.type;
      e.size = r.size;
      e.modified = r.modified;
      // Only the cookies a run would have written: a line that is none,
      // or has no expiry, is not kept, nor an entry left without any.
      if (!r.data.empty()) {
        for (std::string_view line : split(r.data, '\n')) {
          CookieKey key;
          bool session = true;
          std::string text(line);
          if (cookie_fields(text, key, session) && !session) e.cookies.push_back(std::move(text));
        }
        if (e.cookies.empty()) {
          entries.erase(r.url);
          continue;
        }
      }
      entries[r.url] = std::move(e);
    }
    m_lines = records.size();
    if (m_lines > kJournalSlack * entries.size() + kJournalSpare) Rewrite();
  }

  bool ReadFile(std::string& text) {
    const int fd = ::open(m_file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char buf[65536];
    for (;;) {
      const ssize_t n = ::read(fd, buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      text.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return true;
  }

  static bool WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      done += static_cast<std::size_t>(n);
    }
    return true;
  }

  void Report(const char* what) {
    if (m_reported) return;
    m_reported = true;
    std::fprintf(stderr, "urlcache: cannot %s %s: %s\n", what, m_file.c_str(), std::strerror(errno));
  }

  // The live entries into a new file that replaces the journal once whole.
  void Rewrite() {
    Close();
    std::string text = kHeader;
    for (const auto& [url, e] : entries) {
      if (session_only(e)) continue;
      text += "+\t";
      AppendRecord(text, url, e);
    }
    const std::string temp = m_file + ".new";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return Report("write");
    const bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
    ::close(fd);
    if (!ok || ::rename(temp.c_str(), m_file.c_str()) != 0) {
      ::unlink(temp.c_str());
      return Report("write");
    }
    m_lines = entries.size();
  }

  void Append(const std::string& line) {
    if (m_fd < 0) {
      m_fd = ::open(m_file.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
      if (m_fd < 0) {
        if (errno != ENOENT) return Report("write");
        Rewrite();  // a new file: its header and what is held already
        return;
      }
    }
    if (!WriteAll(m_fd, line)) return Report("write");
    if (++m_lines > kJournalSlack * entries.size() + kJournalSpare) Rewrite();
  }

  void Close() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
  }

  std::string m_file;
  bool m_loaded = false;
  bool m_reported = false;
  int m_fd = -1;
  std::size_t m_lines = 0;
};

Store& store() {
  static Store* s = new Store;  // used until the process ends, by workers too
  return *s;
}

// --- enumeration ----------------------------------------------------------------

enum class Pattern { kAll, kCookies, kHistory };

bool matches(Pattern p, const Entry& e) {
  switch (p) {
    case Pattern::kAll: return true;
    case Pattern::kCookies: return (e.type & COOKIE_CACHE_ENTRY) != 0;
    case Pattern::kHistory: return (e.type & URLHISTORY_CACHE_ENTRY) != 0;
  }
  return false;
}

class Enumeration final : public tw::detail::KernelObject {
 public:
  explicit Enumeration(Pattern p) : pattern(p) {}
  ~Enumeration() override {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    s.cursors.erase(&cursor);
  }
  Pattern pattern;
  bool started = false;
  std::string last;  // the URL of the entry read last
  Cursor cursor;
};

void to_filetime(std::int64_t ticks, FILETIME& ft) {
  ft.dwLowDateTime = static_cast<DWORD>(static_cast<std::uint64_t>(ticks) & 0xFFFFFFFFu);
  ft.dwHighDateTime = static_cast<DWORD>(static_cast<std::uint64_t>(ticks) >> 32);
}

// The next entry of the enumeration into the caller's record; the
// enumeration moves on only when the record held it.
BOOL read_next(Enumeration& en, LPINTERNET_CACHE_ENTRY_INFOA info, LPDWORD size) {
  if (!size) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  Store& s = store();
  std::lock_guard lock(s.mutex);
  s.Use();
  auto it = !en.started                    ? s.entries.begin()
            : en.cursor.epoch == s.epoch ? en.cursor.next
                                         : s.entries.upper_bound(en.last);
  while (it != s.entries.end() && !matches(en.pattern, it->second)) ++it;
  if (it == s.entries.end()) {
    SetLastError(ERROR_NO_MORE_ITEMS);
    return FALSE;
  }
  const std::string& url = it->first;
  const std::size_t needed = sizeof(INTERNET_CACHE_ENTRY_INFOA) + url.size() + 1;
  if (needed > 0xFFFFFFFFu) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return FALSE;
  }
  if (!info || *size < needed) {
    *size = static_cast<DWORD>(needed);
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  const Entry& e = it->second;
  std::memset(info, 0, sizeof *info);
  info->dwStructSize = sizeof *info;
  char* text = reinterpret_cast<char*>(info) + sizeof *info;
  std::memcpy(text, url.c_str(), url.size() + 1);
  info->lpszSourceUrlName = text;
  info->CacheEntryType = e.type;
  info->dwSizeLow = static_cast<DWORD>(e.size & 0xFFFFFFFFu);
  info->dwSizeHigh = static_cast<DWORD>(e.size >> 32);
  to_filetime(e.modified, info->LastModifiedTime);
  to_filetime(e.modified, info->LastAccessTime);
  to_filetime(e.modified, info->LastSyncTime);
  *size = static_cast<DWORD>(needed);
  en.started = true;
  en.last = url;
  en.cursor.next = std::next(it);
  en.cursor.current = it;
  en.cursor.has_current = true;
  en.cursor.epoch = s.epoch;
  s.cursors.insert(&en.cursor);
  return TRUE;
}

}  // namespace

bool parse_cache_text(const std::string& text, std::vector<CacheRecord>& out) {
  out.clear();
  std::string_view rest(text);
  if (!rest.starts_with(kHeader)) return false;
  rest.remove_prefix(sizeof kHeader - 1);
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    if (end == std::string_view::npos) return false;  // a record cut short
    const std::vector<std::string_view> f = split(rest.substr(0, end), '\t');
    rest.remove_prefix(end + 1);
    CacheRecord r;
    if (f.size() == 2 && f[0] == "-") {
      if (!unescape(f[1], r.url) || r.url.empty()) return false;
      r.type = 0xFFFFFFFFu;  // a removal
    } else if (f.size() == 6 && f[0] == "+") {
      if (!parse_number(f[1], 16, r.type) || r.type == 0xFFFFFFFFu || !parse_number(f[2], 10, r.size)) return false;
      std::string_view modified = f[3];
      const bool negative = modified.starts_with("-");
      if (negative) modified.remove_prefix(1);
      std::uint64_t ticks = 0;
      if (!parse_number(modified, 10, ticks) || ticks > 0x7FFFFFFFFFFFFFFFull) return false;
      r.modified = negative ? -static_cast<std::int64_t>(ticks) : static_cast<std::int64_t>(ticks);
      if (!unescape(f[4], r.url) || r.url.empty() || !unescape(f[5], r.data)) return false;
    } else {
      return false;
    }
    // A source URL is a C string to every caller.
    if (r.url.find('\0') != std::string::npos) return false;
    out.push_back(std::move(r));
  }
  return true;
}

void cache_add_entry(const std::string& url, DWORD type, std::uint64_t size) {
  if (url.empty()) return;
  Store& s = store();
  std::lock_guard lock(s.mutex);
  s.Use();
  Entry e;
  e.type = type;
  e.size = size;
  e.modified = now_ticks();
  s.Put(url, e);
}

void cache_add_page(const std::string& url, std::uint64_t size) { cache_add_entry(url, NORMAL_CACHE_ENTRY, size); }

std::vector<CacheEntryView> cache_entries() {
  Store& s = store();
  std::lock_guard lock(s.mutex);
  s.Use();
  std::vector<CacheEntryView> out;
  out.reserve(s.entries.size());
  for (const auto& [url, e] : s.entries) out.push_back({url, e.type, e.size});
  return out;
}

std::vector<std::string> stored_cookies() {
  Store& s = store();
  std::lock_guard lock(s.mutex);
  s.Use();
  std::vector<std::string> out;
  for (auto it = s.entries.lower_bound(kCookiePrefix); it != s.entries.end() && it->first.starts_with(kCookiePrefix);
       ++it)
    if (it->second.type & COOKIE_CACHE_ENTRY) out.insert(out.end(), it->second.cookies.begin(), it->second.cookies.end());
  return out;
}

void store_cookies(const std::vector<std::string>& sent, const std::vector<std::string>& kept) {
  // A cookie the server expired may still be listed, with its expiry past
  // (the network library's clock: the system's time).
  const long long unix_now = static_cast<long long>(std::time(nullptr));
  std::map<CookieKey, const std::string*> now;
  for (const std::string& line : kept) {
    CookieKey key;
    bool session = false;
    long long expires = 0;
    if (cookie_fields(line, key, session, &expires) && (session || expires > unix_now)) now[key] = &line;
  }
  std::set<CookieKey> gone;
  for (const std::string& line : sent) {
    CookieKey key;
    bool session = false;
    if (cookie_fields(line, key, session) && !now.count(key)) gone.insert(key);
  }
  Store& s = store();
  std::lock_guard lock(s.mutex);
  s.Use();
  // Each cookie entry touched, with its cookies as they are now.
  std::map<std::string, Entry> touched;
  auto entry_of = [&](const CookieKey& key) -> Entry& {
    const std::string url = cookie_entry_url(key);
    auto t = touched.find(url);
    if (t != touched.end()) return t->second;
    Entry e;
    e.type = NORMAL_CACHE_ENTRY | COOKIE_CACHE_ENTRY;
    if (auto it = s.entries.find(url); it != s.entries.end() && (it->second.type & COOKIE_CACHE_ENTRY)) e = it->second;
    return touched.emplace(url, std::move(e)).first->second;
  };
  auto drop = [](Entry& e, const CookieKey& key) {
    std::erase_if(e.cookies, [&](const std::string& line) {
      CookieKey k;
      bool session = false;
      return cookie_fields(line, k, session) && k == key;
    });
  };
  for (const CookieKey& key : gone) drop(entry_of(key), key);
  for (const auto& [key, line] : now) {
    Entry& e = entry_of(key);
    drop(e, key);
    e.cookies.push_back(*line);
  }
  const std::int64_t ticks = now_ticks();
  for (auto& [url, e] : touched) {
    auto it = s.entries.find(url);
    if (e.cookies.empty()) {
      if (it != s.entries.end()) s.Remove(it);
      continue;
    }
    if (it != s.entries.end() && it->second.cookies == e.cookies) continue;
    e.modified = ticks;
    e.size = 0;
    for (const std::string& line : e.cookies) e.size += line.size() + 1;
    s.Put(url, e);
  }
}

bool cookies_allowed() { return zone_action_policy(URLZONE_INTERNET, URLACTION_COOKIES, URLPOLICY_ALLOW) != URLPOLICY_DISALLOW; }

void cache_set_in_use(const std::string& url, bool in_use) {
  Store& s = store();
  std::lock_guard lock(s.mutex);
  if (in_use) s.in_use.insert(url);
  else s.in_use.erase(url);
}

std::string cache_file() {
  Store& s = store();
  std::lock_guard lock(s.mutex);
  s.Use();
  return s.file();
}

void cache_reload() {
  Store& s = store();
  std::lock_guard lock(s.mutex);
  s.Forget();
}

}  // namespace tw::inet

using tw::inet::Enumeration;
using tw::inet::Pattern;

HANDLE FindFirstUrlCacheEntryA(LPCSTR lpszUrlSearchPattern, LPINTERNET_CACHE_ENTRY_INFOA lpFirstCacheEntryInfo,
                               LPDWORD lpcbCacheEntryInfo) {
  Pattern pattern = Pattern::kAll;
  const std::string_view text = lpszUrlSearchPattern ? lpszUrlSearchPattern : "";
  auto is = [&](std::string_view name) {
    return text.size() == name.size() && std::equal(text.begin(), text.end(), name.begin(), [](char a, char b) {
             return std::tolower(static_cast<unsigned char>(a)) == b;
           });
  };
  if (is("cookie:")) {
    pattern = Pattern::kCookies;
  } else if (is("visited:")) {
    pattern = Pattern::kHistory;
  } else if (!text.empty() && text != "*.*") {
    tw::detail::fixme("FindFirstUrlCacheEntryA pattern " + std::string(text));
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto en = std::make_shared<Enumeration>(pattern);
  if (!tw::inet::read_next(*en, lpFirstCacheEntryInfo, lpcbCacheEntryInfo)) return nullptr;
  return tw::detail::add_handle(en);
}

BOOL FindNextUrlCacheEntryA(HANDLE hEnumHandle, LPINTERNET_CACHE_ENTRY_INFOA lpNextCacheEntryInfo,
                            LPDWORD lpcbCacheEntryInfo) {
  auto en = tw::detail::find_handle_as<Enumeration>(hEnumHandle);
  if (!en) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return tw::inet::read_next(*en, lpNextCacheEntryInfo, lpcbCacheEntryInfo);
}

BOOL FindCloseUrlCache(HANDLE hEnumHandle) {
  if (!tw::detail::find_handle_as<Enumeration>(hEnumHandle) || !tw::detail::remove_handle(hEnumHandle)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}

BOOL DeleteUrlCacheEntryA(LPCSTR lpszUrlName) {
  if (!lpszUrlName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  auto& s = tw::inet::store();
  std::lock_guard lock(s.mutex);
  s.Use();
  auto it = s.entries.end();
  for (tw::inet::Cursor* c : s.cursors)
    if (c->epoch == s.epoch && c->has_current && c->current->first == lpszUrlName) it = c->current;
  if (it == s.entries.end()) it = s.entries.find(lpszUrlName);
  if (it == s.entries.end()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return FALSE;
  }
  if (s.in_use.count(it->first)) {
    SetLastError(ERROR_SHARING_VIOLATION);
    return FALSE;
  }
  s.Remove(it);
  return TRUE;
}
