// Any bytes as the layer's URL history file: the reader either refuses
// them (the history begins afresh) or what it read writes out and reads
// back the same.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/testing/history.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 64 * 1024) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string once = tw::testing::ReformatHistoryFile(text);
  if (once.empty()) return 0;
  if (tw::testing::ReformatHistoryFile(once) != once) std::abort();
  return 0;
}
