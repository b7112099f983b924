// Any bytes as the user's URL cache file, then the whole enumeration as
// callers read it, with record buffers of sizes the input chooses and every
// other entry deleted on the way: no read past a record, each URL after the
// one before, every entry enumerated once, and what was kept reads back the
// same from the file.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <windows.h>
#include <wininet.h>

#include "platform/testing/inet.h"
#include "platform/testing/registry.h"

namespace {

tw::testing::ScopedRegistry& Registry() {
  static auto* registry = new tw::testing::ScopedRegistry;
  return *registry;
}

int Count(const std::string& lines) {
  int n = 0;
  for (char c : lines) n += c == '\n';
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2 || size > 64 * 1024) return 0;
  Registry();
  const std::string file = tw::testing::UrlCacheFile();
  const unsigned first = data[0] * 2u, step = data[1];
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data + 2),
                                                               static_cast<std::streamsize>(size - 2));
  tw::testing::ReloadUrlCache();
  const int entries = Count(tw::testing::UrlCacheEntries());

  std::vector<char> buffer(first);
  auto info = [&] { return reinterpret_cast<LPINTERNET_CACHE_ENTRY_INFOA>(buffer.data()); };
  DWORD want = static_cast<DWORD>(buffer.size());
  HANDLE find = FindFirstUrlCacheEntryA(nullptr, buffer.empty() ? nullptr : info(), &want);
  while (!find && GetLastError() == ERROR_INSUFFICIENT_BUFFER) {
    if (want <= buffer.size()) std::abort();
    buffer.resize(want + step);
    want = static_cast<DWORD>(buffer.size());
    find = FindFirstUrlCacheEntryA(nullptr, info(), &want);
  }
  if (!find && GetLastError() != ERROR_NO_MORE_ITEMS) std::abort();
  int seen = 0;
  std::string last;
  while (find) {
    const char* url = info()->lpszSourceUrlName;
    if (url < buffer.data() || url + std::strlen(url) >= buffer.data() + buffer.size()) std::abort();
    if (seen > 0 && !(last < std::string(url))) std::abort();
    last = url;
    if (seen++ % 2 == 0 && !DeleteUrlCacheEntryA(url)) std::abort();
    want = static_cast<DWORD>(buffer.size());
    while (!FindNextUrlCacheEntryA(find, info(), &want)) {
      if (GetLastError() == ERROR_NO_MORE_ITEMS) {
        FindCloseUrlCache(find);
        find = nullptr;
        break;
      }
      if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || want <= buffer.size()) std::abort();
      buffer.resize(want);
      want = static_cast<DWORD>(buffer.size());
    }
  }
  if (seen != entries) std::abort();
  const std::string kept = tw::testing::UrlCacheEntries();
  tw::testing::ReloadUrlCache();
  if (tw::testing::UrlCacheEntries() != kept) std::abort();
  return 0;
}
