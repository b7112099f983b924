#include "platform/testing/protect.h"

#include "kernel/internal/protect_key.h"

namespace tw::testing {

struct ProtectDriverKey {
  static tw::kernel::ProtectKey key() { return {}; }
};

ScopedProtectKey::ScopedProtectKey(const std::string& linux_file) {
  m_previous = tw::kernel::protect_key_file(ProtectDriverKey::key(), &m_previous_set);
  tw::kernel::set_protect_key_file(ProtectDriverKey::key(), linux_file);
}

ScopedProtectKey::~ScopedProtectKey() {
  // A test program never goes back to the user's own file: without an
  // earlier choice the key stays in memory.
  tw::kernel::set_protect_key_file(ProtectDriverKey::key(), m_previous_set ? m_previous : std::string());
}

}  // namespace tw::testing
