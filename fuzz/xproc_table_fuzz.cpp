// Reads any bytes as the desktop's window table file: what decodes must
// encode and decode back to itself.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/testing/xproc.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 256 * 1024) return 0;
  if (!tw::testing::WindowTableRoundTrip(std::string_view(reinterpret_cast<const char*>(data), size))) std::abort();
  return 0;
}
