// The URL history's store: entries by URL, read from and written to one
// text file. The file begins with a header line; each entry is one line of
// four tab-separated fields: last visit (decimal FILETIME), visit count,
// URL, title, with '\\', tab, CR and LF escaped as "\\\\", "\\t", "\\r", "\\n".
// A save writes a temporary file beside the old one and renames it over,
// so a failed save leaves the previous file whole.
#include "inet/internal/url_history.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include <winbase.h>

#include "registry/internal/store.h"

namespace tw::inet {
namespace {

constexpr char kHeader[] = "tarnwick-platform URL history 1";
// Lines longer than this are not entries this store wrote.
constexpr std::size_t kMaxLine = 1 << 20;

std::string escape(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (char c : s) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      case '\n': out += "\\n"; break;
      default: out += c;
    }
  }
  return out;
}

std::optional<std::string> unescape(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\\') {
      out += s[i];
      continue;
    }
    if (++i == s.size()) return std::nullopt;
    switch (s[i]) {
      case '\\': out += '\\'; break;
      case 't': out += '\t'; break;
      case 'r': out += '\r'; break;
      case 'n': out += '\n'; break;
      default: return std::nullopt;
    }
  }
  return out;
}

template <class T>
bool parse_number(std::string_view s, T* out) {
  if (s.empty()) return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), *out);
  return ec == std::errc() && p == s.data() + s.size();
}

std::uint64_t now_filetime() {
  FILETIME ft;
  GetSystemTimeAsFileTime(&ft);
  return (static_cast<std::uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
}

bool write_all(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

class Store {
 public:
  static Store& instance() {
    static Store s;
    return s;
  }

  std::recursive_mutex mutex;

  // The entries as the file holds them now.
  std::map<std::string, HistoryEntry, std::less<>>& entries() {
    const std::string file = current_file();
    if (file != m_file) {
      m_file = file;
      m_loaded = false;
      m_entries.clear();
    }
    if (!m_file.empty()) {
      const Stamp now = stamp_of(m_file);
      if (!m_loaded || now != m_stamp) load(now);
    }
    m_loaded = true;
    return m_entries;
  }

  void save() {
    if (m_file.empty()) return;
    std::string text = std::string(kHeader) + "\n";
    for (const auto& [url, e] : m_entries) {
      text += std::to_string(e.last_visited) + "\t" + std::to_string(e.visits) + "\t" + escape(url) + "\t" +
              escape(e.title) + "\n";
    }
    const std::string temp = m_file + ".new";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
      report("cannot be written");
      return;
    }
    const bool ok = write_all(fd, text) && ::fsync(fd) == 0;
    ::close(fd);
    if (!ok || ::rename(temp.c_str(), m_file.c_str()) != 0) {
      ::unlink(temp.c_str());
      report("cannot be written");
      return;
    }
    m_stamp = stamp_of(m_file);
  }

  void forget() {
    m_loaded = false;
    m_file = "\x01";
    m_entries.clear();
  }

  std::string current_file() const {
    const std::string& registry = tw::registry::Store::instance().file();
    if (registry.empty()) return {};
    const std::size_t slash = registry.find_last_of('/');
    return (slash == std::string::npos ? std::string() : registry.substr(0, slash + 1)) + "urlhistory";
  }

 private:
  struct Stamp {
    long long size = -1, mtime_ns = 0, inode = 0;
    bool operator==(const Stamp&) const = default;
  };

  static Stamp stamp_of(const std::string& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return {};
    return {static_cast<long long>(st.st_size), st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec,
            static_cast<long long>(st.st_ino)};
  }

  void report(const char* what) {
    std::fprintf(stderr, "tarnwick-platform: the URL history file %s %s\n", m_file.c_str(), what);
  }

  void load(const Stamp& stamp) {
    m_entries.clear();
    m_stamp = stamp;
    std::ifstream in(m_file, std::ios::binary);
    if (!in) return;  // no history yet
    std::string line;
    bool damaged = !std::getline(in, line) || line != kHeader;
    while (!damaged && std::getline(in, line)) {
      if (line.size() > kMaxLine) {
        damaged = true;
        break;
      }
      HistoryEntry e;
      std::string_view fields[4];
      std::string_view rest = line;
      int n = 0;
      for (; n < 4; ++n) {
        const std::size_t tab = rest.find('\t');
        if (n < 3 && tab == std::string_view::npos) break;
        fields[n] = n < 3 ? rest.substr(0, tab) : rest;
        if (n < 3) rest.remove_prefix(tab + 1);
      }
      std::optional<std::string> url, title;
      if (n < 4 || !parse_number(fields[0], &e.last_visited) || !parse_number(fields[1], &e.visits) ||
          !(url = unescape(fields[2])) || url->empty() || !(title = unescape(fields[3]))) {
        damaged = true;
        break;
      }
      e.url = *url;
      e.title = std::move(*title);
      m_entries[*url] = std::move(e);
    }
    if (damaged) {
      m_entries.clear();
      // Read once: the next save replaces the damaged file.
      report("is damaged; the history begins afresh");
    }
  }

  std::string m_file = "\x01";  // nothing read yet
  bool m_loaded = false;
  Stamp m_stamp;
  std::map<std::string, HistoryEntry, std::less<>> m_entries;
};

}  // namespace

void history_add_visit(std::string_view url, std::string_view title) {
  history_add_visit_at(url, title, now_filetime());
}

void history_add_visit_at(std::string_view url, std::string_view title, std::uint64_t when) {
  if (url.empty()) return;
  Store& s = Store::instance();
  std::lock_guard lock(s.mutex);
  auto& entries = s.entries();
  auto it = entries.find(url);
  if (it == entries.end()) {
    HistoryEntry e;
    e.url = std::string(url);
    it = entries.emplace(e.url, std::move(e)).first;
  }
  HistoryEntry& e = it->second;
  if (!title.empty()) e.title = std::string(title);
  e.last_visited = std::max(e.last_visited, when);
  if (e.visits < UINT32_MAX) ++e.visits;
  s.save();
}

bool history_delete(std::string_view url) {
  Store& s = Store::instance();
  std::lock_guard lock(s.mutex);
  auto& entries = s.entries();
  auto it = entries.find(url);
  if (it == entries.end()) return false;
  entries.erase(it);
  s.save();
  return true;
}

std::optional<HistoryEntry> history_find(std::string_view url) {
  Store& s = Store::instance();
  std::lock_guard lock(s.mutex);
  auto& entries = s.entries();
  auto it = entries.find(url);
  if (it == entries.end()) return std::nullopt;
  return it->second;
}

std::vector<HistoryEntry> history_entries() {
  Store& s = Store::instance();
  std::lock_guard lock(s.mutex);
  std::vector<HistoryEntry> out;
  out.reserve(s.entries().size());
  for (const auto& [url, e] : s.entries()) out.push_back(e);
  std::stable_sort(out.begin(), out.end(),
                   [](const HistoryEntry& a, const HistoryEntry& b) { return a.last_visited > b.last_visited; });
  return out;
}

void history_clear() {
  Store& s = Store::instance();
  std::lock_guard lock(s.mutex);
  s.entries().clear();
  s.save();
}

std::string history_file() {
  Store& s = Store::instance();
  std::lock_guard lock(s.mutex);
  return s.current_file();
}

void reload_history() {
  Store& s = Store::instance();
  std::lock_guard lock(s.mutex);
  s.forget();
}

bool history_records(std::string_view url) {
  auto starts = [&](std::string_view prefix) {
    if (url.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
      if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
    }
    return true;
  };
  return !url.empty() && !starts("about:") && !starts("data:") && !starts("javascript:") && !starts("res:");
}

}  // namespace tw::inet
