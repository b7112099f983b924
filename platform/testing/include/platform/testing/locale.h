#pragma once
// The thread locale for a test: sets it for the object's lifetime and then
// puts back exactly what was there before (also "no locale set", under which
// GetThreadLocale follows the ANSI code page).
#include <wintypes.h>

namespace tw::testing {

class ScopedThreadLocale {
 public:
  explicit ScopedThreadLocale(LCID lcid);
  ~ScopedThreadLocale();
  ScopedThreadLocale(const ScopedThreadLocale&) = delete;
  ScopedThreadLocale& operator=(const ScopedThreadLocale&) = delete;

 private:
  LCID m_previous;
};

}  // namespace tw::testing
