// Reads any bytes as the stream of frames another process writes on a
// desktop socket: every frame that decodes must encode and decode back to
// itself, and nothing may read past the bytes given.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/testing/xproc.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 256 * 1024) return 0;
  if (!tw::testing::WireBytesRoundTrip(std::string_view(reinterpret_cast<const char*>(data), size))) std::abort();
  return 0;
}
