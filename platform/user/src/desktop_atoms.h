#pragma once
// The desktop's atom table: the names of registered window messages and
// clipboard formats, shared by every process of the desktop in
// "atoms.table". The n-th name ever registered has the value 0xC000 + n, in
// every process; names compare case-blind and keep the spelling of their
// first registration. A process without a desktop keeps a table of its own.
#include <optional>
#include <string>

#include <wintypes.h>

namespace tw::user::atoms {

constexpr UINT kFirst = 0xC000;
constexpr UINT kLast = 0xFFFF;
constexpr std::size_t kMaxName = 255;

// The value of the name, registering it when new. 0 with
// ERROR_INVALID_PARAMETER for a null, empty or overlong name, with
// ERROR_NOT_ENOUGH_MEMORY when the table is full.
UINT add(LPCSTR name);
// The name of a registered value.
std::optional<std::string> name_of(UINT value);

}  // namespace tw::user::atoms
