#pragma once
// The user's URL cache as the rest of the layer sees it. The store lives in
// a file beside the registry's ("<registry file>.urlcache"), follows the
// registry when a test points it elsewhere, and is memory only while the
// registry is. All functions are safe from any thread.
#include <cstdint>
#include <string>
#include <vector>

#include <wintypes.h>

namespace tw::inet {

struct CacheEntryView {
  std::string url;
  DWORD type = 0;
  std::uint64_t size = 0;
};

// A page fetched: a normal entry of that URL, its size, the time now.
void cache_add_page(const std::string& url, std::uint64_t size);
// An entry of any type (the URL history's, tests'); replaces one of the
// same URL.
void cache_add_entry(const std::string& url, DWORD type, std::uint64_t size = 0);
// Every entry, in enumeration order.
std::vector<CacheEntryView> cache_entries();

// Cookies in the network library's one-line form ("domain\tTRUE|FALSE\tpath\t
// TRUE|FALSE\texpires\tname\tvalue"; a leading "#HttpOnly_" kept). Each
// cookie entry of the cache ("Cookie:<user>@<domain><path>") holds the
// cookies of one domain and path.
std::vector<std::string> stored_cookies();
// After a transfer that started with `sent` and ended with `kept`: the
// cookies of `kept` are stored (replacing those of the same domain, path and
// name), those of `sent` no longer in `kept` are removed. Cookies without an
// expiry (session cookies) are kept in memory only.
void store_cookies(const std::vector<std::string>& sent, const std::vector<std::string>& kept);

// The Internet zone lets cookies be stored and sent (URL action 0x1A02 is
// not URLPOLICY_DISALLOW).
bool cookies_allowed();

// An entry in use cannot be deleted (ERROR_SHARING_VIOLATION) until it is
// let go (tests).
void cache_set_in_use(const std::string& url, bool in_use);

// The store's file as it is on disk now ("" when memory only); the store
// forgets what it holds and reads the file again at the next use (tests).
std::string cache_file();
void cache_reload();

// Reads a store's text: the entries it holds, or false for a damaged one.
// (The loader's own parser, for the fuzz target.)
struct CacheRecord {
  std::string url;
  DWORD type = 0;
  std::uint64_t size = 0;
  std::int64_t modified = 0;  // FILETIME ticks
  std::string data;
};
bool parse_cache_text(const std::string& text, std::vector<CacheRecord>& out);

}  // namespace tw::inet
