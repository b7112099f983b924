/*
 * Lets tests read an animation control's current frame and run the AVI reader over bytes in
 * memory.
 */
#include "platform/testing/animate.h"

#include "user/internal/control_animate.h"

namespace tw::testing {

int AnimateFrame(HWND animation) { return tw::user::animate_current_frame(animation); }

bool DecodeAviBytes(const std::uint8_t* data, std::size_t size, DecodedAvi* out) {
  tw::user::AviClip clip;
  const bool ok = tw::user::read_avi(data, size, clip);
  // Filled whether or not the read succeeded; out may be null.
  if (out) {
    out->width = clip.width;
    out->height = clip.height;
    out->usec_per_frame = clip.usec_per_frame;
    out->frames = std::move(clip.frames);
  }
  return ok;
}

}  // namespace tw::testing
