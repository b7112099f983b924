#pragma once
// Test mode of the layer. A test program that includes any driver header of
// the registry, clipboard, keyboard, message boxes or processes enters it
// before main: the registry is kept in memory only (never the user's own
// file), launched programs are recorded and never started, message boxes
// that no test expects are reported (see msgbox.h), and the desktop is a
// private folder of the process unless TWPLATFORM_DESKTOP names one (see
// xproc.h). Drivers then narrow this
// per test (ScopedRegistry, Launches, MessageBoxes, ...).

namespace tw::testing {

// Idempotent; returns true.
bool EnterTestMode();

namespace detail {
inline const bool g_test_mode_entered = EnterTestMode();
}  // namespace detail

}  // namespace tw::testing
