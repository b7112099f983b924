#pragma once
// Files of the desktop folder that every process reads and rewrites whole
// (the atom table), and the identity of processes.
//
// A reader takes no lock: a writer replaces the file by renaming a complete
// new copy over it, so a reader sees the old bytes or the new ones, never a
// mix. Writers take an exclusive flock on "<name>.lock" for the whole
// read-change-write, so no change is lost between two processes.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include <wintypes.h>

namespace tw::user::desktop {

// The bytes of a file of the current desktop folder; false when the
// process has no desktop. A missing file reads as "".
bool read_file(std::string_view name, std::string& bytes);

// Reads the file under its lock and calls change with its bytes; when change
// returns true the changed bytes replace the file. False when the process
// has no desktop or the file could not be read or written (the old copy
// stays).
bool update_file(std::string_view name, const std::function<bool(std::string&)>& change);

// A process: its id and its start time (clock ticks after boot), so that an
// id the system gave to a later process does not pass for the old one.
struct Process {
  DWORD pid = 0;
  std::uint64_t start = 0;
  bool operator==(const Process&) const = default;
};
// This process (a forked child is a new one).
Process self_process();
// True while the process runs (a process that ended and was not yet reaped
// has ended).
bool alive(const Process& p);

}  // namespace tw::user::desktop
