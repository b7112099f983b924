/*
 * Feeds key events into the shared key state and resets it at both ends of a ScopedKeyboard's
 * life, so no key stays down.
 */
#include "platform/testing/keyboard.h"

#include "user/internal/keystate.h"

namespace tw::testing {

ScopedKeyboard::ScopedKeyboard() { tw::detail::reset_keys(); }
ScopedKeyboard::~ScopedKeyboard() { tw::detail::reset_keys(); }

void ScopedKeyboard::Press(int vk) { tw::detail::key_event(vk, true); }
void ScopedKeyboard::Release(int vk) { tw::detail::key_event(vk, false); }

void ScopedKeyboard::Tap(int vk) {
  Press(vk);
  Release(vk);
}

}  // namespace tw::testing
