// Reads any bytes as the desktop's table of DDE service names: what decodes
// must encode and decode back to the same entries.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "dde/internal/services.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 256 * 1024) return 0;
  auto entries = tw::dde::services::decode(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!entries) return 0;
  auto again = tw::dde::services::decode(tw::dde::services::encode(*entries));
  if (!again || *again != *entries) std::abort();
  return 0;
}
