// Looks for a version resource in any bytes, as GetFileVersionInfo does in a
// file, and asks it what GetFileVersionString and other callers ask. The
// last bytes of the input, after a 0xFF byte, are one more query.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include <windows.h>

#include "platform/testing/version.h"

namespace {

void Check(const void* info, const std::vector<unsigned char>& buffer, const std::string& query) {
  void* value = nullptr;
  UINT size = 0;
  if (!VerQueryValueA(info, query.c_str(), &value, &size)) return;
  const auto* p = static_cast<const unsigned char*>(value);
  // Every answer lies inside the caller's buffer (or is the empty string).
  bool inside = p >= buffer.data() && p + size <= buffer.data() + buffer.size();
  if (!inside && !(size == 1 && *p == 0)) std::abort();
  if (size) {
    volatile unsigned char sum = 0;
    for (UINT i = 0; i < size; ++i) sum = static_cast<unsigned char>(sum + p[i]);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 64 * 1024) return 0;
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::vector<unsigned char> info = tw::testing::VersionInfoFromFileBytes(bytes);
  if (info.empty()) return 0;
  Check(info.data(), info, "\\");
  Check(info.data(), info, "\\VarFileInfo\\Translation");
  void* value = nullptr;
  UINT len = 0;
  if (VerQueryValueA(info.data(), "\\VarFileInfo\\Translation", &value, &len) && len >= 4) {
    WORD pair[2];
    std::memcpy(pair, value, sizeof pair);
    char query[64];
    std::snprintf(query, sizeof query, "\\StringFileInfo\\%04x%04x\\FileVersion", pair[0], pair[1]);
    Check(info.data(), info, query);
  }
  size_t mark = bytes.rfind('\xFF');
  if (mark != std::string_view::npos) Check(info.data(), info, std::string(bytes.substr(mark + 1)));
  return 0;
}
