#pragma once
// Test driver of the data protection: which key file stands for the user's.
#include <string>

#include "platform/testing/test_mode.h"

namespace tw::testing {

// For its lifetime the user's key is the file given (made on first use when
// missing), as the key of another user would be; the previous choice comes
// back at the end. Test programs otherwise use a key in memory only.
class ScopedProtectKey {
 public:
  explicit ScopedProtectKey(const std::string& linux_file);
  ~ScopedProtectKey();
  ScopedProtectKey(const ScopedProtectKey&) = delete;
  ScopedProtectKey& operator=(const ScopedProtectKey&) = delete;

 private:
  std::string m_previous;
  bool m_previous_set = false;
};

}  // namespace tw::testing
