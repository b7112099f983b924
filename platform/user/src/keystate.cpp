#include "user/internal/keystate.h"

#include <array>

#include <user/keystate.h>

namespace tw::detail {
namespace {

struct KeyState {
  bool down = false;
  bool toggled = false;
  bool pressed_since_query = false;
};

std::array<KeyState, 256>& keys() {
  static std::array<KeyState, 256> k;
  return k;
}

// The generic key of a left or right key, or 0.
int generic_of(int vk) {
  switch (vk) {
    case VK_LSHIFT:
    case VK_RSHIFT: return VK_SHIFT;
    case VK_LCONTROL:
    case VK_RCONTROL: return VK_CONTROL;
    case VK_LMENU:
    case VK_RMENU: return VK_MENU;
    default: return 0;
  }
}

void set(int vk, bool down) {
  KeyState& k = keys()[static_cast<size_t>(vk)];
  // Only a change from up to down counts, so repeated down events of a held key do not flip the
  // toggle again.
  if (down && !k.down) {
    k.toggled = !k.toggled;
    k.pressed_since_query = true;
  }
  k.down = down;
}

}  // namespace

void key_event(int vk, bool down) {
  if (vk <= 0 || vk > 255) return;
  if (vk == VK_SHIFT) vk = VK_LSHIFT;
  if (vk == VK_CONTROL) vk = VK_LCONTROL;
  if (vk == VK_MENU) vk = VK_LMENU;
  set(vk, down);
  if (int g = generic_of(vk)) {
    int left = g == VK_SHIFT ? VK_LSHIFT : g == VK_CONTROL ? VK_LCONTROL : VK_LMENU;
    // The right key's code is the left one's plus 1. The generic key stays down until both are up.
    bool either = keys()[static_cast<size_t>(left)].down || keys()[static_cast<size_t>(left + 1)].down;
    set(g, either);
  }
}

void reset_keys() { keys().fill(KeyState{}); }

}  // namespace tw::detail

SHORT GetAsyncKeyState(int vk) {
  if (vk <= 0 || vk > 255) return 0;
  auto& k = tw::detail::keys()[static_cast<size_t>(vk)];
  unsigned v = (k.down ? 0x8000u : 0u) | (k.pressed_since_query ? 1u : 0u);
  // Reading uses up the low bit, so a second query without a new press returns it clear.
  k.pressed_since_query = false;
  return static_cast<SHORT>(v);
}

SHORT GetKeyState(int vk) {
  if (vk <= 0 || vk > 255) return 0;
  const auto& k = tw::detail::keys()[static_cast<size_t>(vk)];
  unsigned v = (k.down ? 0xFF80u : 0u) | (k.toggled ? 1u : 0u);
  return static_cast<SHORT>(v);
}
