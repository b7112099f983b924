#pragma once
// Test driver of the animation control: the frame it shows, and its AVI
// reader on bytes (for the fuzz target and the decoding tests).
#include <cstddef>
#include <cstdint>
#include <vector>

#include <windows.h>

namespace tw::testing {

// The frame the control shows; -1 without a clip.
int AnimateFrame(HWND animation);

struct DecodedAvi {
  int width = 0;
  int height = 0;
  unsigned usec_per_frame = 0;
  // Each frame's pixels, top row first, as 0x00RRGGBB.
  std::vector<std::vector<std::uint32_t>> frames;
};
// False for bytes the control refuses.
bool DecodeAviBytes(const std::uint8_t* data, std::size_t size, DecodedAvi* out);

}  // namespace tw::testing
