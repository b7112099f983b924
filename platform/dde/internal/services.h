#pragma once
// The desktop's table of registered DDE service names ("dde.services"),
// shared by every process of the desktop. Each entry names the process and
// instance that registered it; entries of processes that ended count as
// gone and are dropped by the next writer. A process without a desktop
// keeps its registrations to itself.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <wintypes.h>

#include "user/internal/desktop_files.h"

namespace tw::dde::services {

struct Entry {
  user::desktop::Process process;
  DWORD instance = 0;
  DWORD window = 0;  // the instance's server window, which conversations reach
  std::string name;  // as its string handle spells it
  bool operator==(const Entry&) const = default;
};

constexpr std::string_view kFileName = "dde.services";
constexpr std::size_t kMaxName = 255;

// Pure codec. decode: nullopt when the bytes are not a table; "" is empty.
std::string encode(const std::vector<Entry>& entries);
std::optional<std::vector<Entry>> decode(std::string_view bytes);

// Adds the name for this process's instance (served by its window) unless
// it is there (compared case-blind). False when the table could not be
// written.
bool add(DWORD instance, DWORD window, const std::string& name);
// Removes the instance's entry of the name, or every entry of the instance
// when name is null. False when the table could not be written.
bool remove(DWORD instance, const std::string* name);
// The live entries, in registration order.
std::vector<Entry> list();

}  // namespace tw::dde::services
