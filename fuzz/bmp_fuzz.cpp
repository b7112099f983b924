// Fuzz target: the .bmp decoder behind LoadImageA must refuse or decode any
// bytes without reading past them.
#include <cstddef>
#include <cstdint>

#include "platform/testing/gdi.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  int w = 0, h = 0;
  tw::testing::DecodeBmpBytes(data, size, &w, &h);
  return 0;
}
