#pragma once
// The animation control's clip, apart from its window: the AVI reader that
// turns the bytes of a clip into frames of pixels, and what the window
// procedure (control_animate.cpp) shows.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <commctrl.h>

namespace tw::user {

// Registers "SysAnimate32"; a row of the system class table.
void register_animate_class();

struct AviClip {
  int width = 0;
  int height = 0;
  std::uint32_t usec_per_frame = 0;
  // One entry per frame: width * height pixels 0x00RRGGBB, top row first.
  std::vector<std::vector<std::uint32_t>> frames;
};

// Reads a whole clip. False, with out emptied, for anything that is not a
// clip the control plays (see commctrl_animate.h); never reads outside
// [data, data + size). Clips are small: more than 4M pixels in all is refused.
bool read_avi(const std::uint8_t* data, std::size_t size, AviClip& out);

// The frame the control shows, -1 without a clip (for the test driver).
int animate_current_frame(HWND hwnd);

}  // namespace tw::user
