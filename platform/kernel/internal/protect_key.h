#pragma once
// Where the data protection keeps the user's key; only the test mode and the
// test driver choose.
#include <string>

namespace tw::testing {
struct ProtectDriverKey;
}

namespace tw::kernel {

class ProtectKey {
  friend struct tw::testing::ProtectDriverKey;
  friend bool use_memory_protect_key();
  ProtectKey() = default;
};

// file: the key file to use from now on; empty: a key that lives in this
// process's memory only (made on first use). The key in use is forgotten.
void set_protect_key_file(ProtectKey, const std::string& file);
// The file set last ("" for memory), and whether one was set at all.
std::string protect_key_file(ProtectKey, bool* set);

// The test mode's choice: a key in memory.
bool use_memory_protect_key();

}  // namespace tw::kernel
