#pragma once
// The desktop: the state that every process of one user on the layer shares.
// It lives in one folder (mode 0700): $TWPLATFORM_DESKTOP when set, else
// "twplatform" under $XDG_RUNTIME_DIR, else "/tmp/twplatform-<uid>" (a
// private folder is made instead when that name is taken by someone else).
// It holds the counter that user handles are drawn from, the table of
// top-level windows (wintable.h), the atom table of registered messages and
// clipboard formats (desktop_atoms.h), one socket per process that carries
// messages between processes (xproc.h), and the kernel's named objects.
#include <cstdint>
#include <string>
#include <string_view>

#include <wintypes.h>

#include "user/internal/driver_key.h"
#include "user/internal/xproc_key.h"

namespace tw::user {
namespace desktop {

// The folder, made on first use. Empty when no folder could be made.
const std::string& folder();

// Reserves count values of the named counter (an 8-byte little-endian file
// in the folder, incremented under an exclusive lock) and returns the first.
// Values start at 0; every process on the desktop gets distinct ones.
std::uint64_t reserve(std::string_view counter, std::uint32_t count);

// Points the process at another desktop folder ("" : back to the default).
void set_folder(const std::string& path, DriverKey);
// Changes whenever the process moves to another desktop folder.
unsigned generation();

// Test mode: unless $TWPLATFORM_DESKTOP names a folder, the default desktop
// is a fresh private folder of this process, shared by its forked children
// and removed when the process exits, so that test processes running side
// by side never see each other's windows.
void use_private_default(XprocKey);

}  // namespace desktop

// Fixed handles, the same in every process.
constexpr DWORD kDesktopHandle = 0x00010010;
constexpr DWORD kMessageRootHandle = 0x00010014;

// A new user handle (window, hook): even, at least 0x20000, never 0, never
// one this process still uses, distinct between the processes of a desktop.
// in_use tells whether this process still uses a value.
DWORD allocate_user_handle(bool (*in_use)(DWORD));
// True when this process drew the value from the desktop (its windows and
// hooks, live or gone); such a handle never names another process's window.
bool allocated_here(DWORD value);

}  // namespace tw::user
