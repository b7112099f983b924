#pragma once
// Test driver of the Internet services: the user's URL cache as a test
// seeds and inspects it. The cache follows the registry's file
// (ScopedRegistry gives each test a fresh one).
#include <cstdint>
#include <string>

#include <wintypes.h>

namespace tw::testing {

// An entry of any type, as the engine or the URL history would add it.
void AddUrlCacheEntry(const std::string& url, DWORD type, std::uint64_t size = 0);
// Every entry, one line each in enumeration order: "0x<type> <url>" (a
// control character of the URL as \xNN).
std::string UrlCacheEntries();
// For its lifetime the entry is in use: DeleteUrlCacheEntryA refuses it.
class ScopedUrlCacheEntryInUse {
 public:
  explicit ScopedUrlCacheEntryInUse(std::string url);
  ~ScopedUrlCacheEntryInUse();
  ScopedUrlCacheEntryInUse(const ScopedUrlCacheEntryInUse&) = delete;
  ScopedUrlCacheEntryInUse& operator=(const ScopedUrlCacheEntryInUse&) = delete;

 private:
  std::string m_url;
};
// The Linux path of the cache's file ("" while the registry is memory only).
std::string UrlCacheFile();
// The process forgets the cache and reads its file again, as the next run
// of the program would.
void ReloadUrlCache();

}  // namespace tw::testing
