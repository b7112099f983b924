// Reads any bytes as the layer's registry file and writes it back: what is
// written must read back to itself (the store's own form is a fixed point),
// whatever the input held.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/testing/registry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 64 * 1024) return 0;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string once = tw::testing::ReformatRegistryFile(text);
  std::string twice = tw::testing::ReformatRegistryFile(once);
  if (once != twice) std::abort();
  return 0;
}
