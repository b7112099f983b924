// Fuzz target: the animation control's AVI reader must refuse or read any
// bytes without reading past them.
#include <cstddef>
#include <cstdint>

#include "platform/testing/animate.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tw::testing::DecodedAvi clip;
  tw::testing::DecodeAviBytes(data, size, &clip);
  return 0;
}
