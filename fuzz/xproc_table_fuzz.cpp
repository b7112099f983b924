// Reads any bytes as the desktop's window table file: what decodes must
// encode and decode back to itself, every window must be found by its
// handle, and changes made in place must leave a sound table.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/testing/xproc.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 256 * 1024) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (!tw::testing::WindowTableRoundTrip(bytes)) std::abort();
  if (!tw::testing::WindowTableChangesHold(bytes)) std::abort();
  return 0;
}
