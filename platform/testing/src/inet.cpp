/*
 * Fills, lists and reloads the URL cache for tests, and marks an entry as in use while a scoped
 * object lives.
 */
#include "platform/testing/inet.h"

#include <cstdio>

#include "inet/internal/url_cache.h"

namespace tw::testing {

void AddUrlCacheEntry(const std::string& url, DWORD type, std::uint64_t size) {
  tw::inet::cache_add_entry(url, type, size);
}

std::string UrlCacheEntries() {
  std::string out;
  for (const auto& e : tw::inet::cache_entries()) {
    char type[16];
    std::snprintf(type, sizeof type, "0x%X ", static_cast<unsigned>(e.type));
    out += type;
    for (unsigned char c : e.url) {
      // Control characters are escaped, so a newline in a URL shows as \x0A and cannot pass for
      // the end of an entry. The unsigned type keeps bytes from 0x80 up out of the escape.
      if (c >= 0x20) {
        out += static_cast<char>(c);
      } else {
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\x%02X", c);
        out += hex;
      }
    }
    out += "\n";
  }
  return out;
}

ScopedUrlCacheEntryInUse::ScopedUrlCacheEntryInUse(std::string url) : m_url(std::move(url)) {
  tw::inet::cache_set_in_use(m_url, true);
}

ScopedUrlCacheEntryInUse::~ScopedUrlCacheEntryInUse() { tw::inet::cache_set_in_use(m_url, false); }

std::string UrlCacheFile() { return tw::inet::cache_file(); }

void ReloadUrlCache() { tw::inet::cache_reload(); }

}  // namespace tw::testing
