#pragma once
// Lookup of byte resources (bitmaps, icons, cursors, toolbars...) for the
// areas that decode them.
#include <wintypes.h>

#include <cstdint>
#include <span>

#include "res/internal/binaries.h"

namespace tw::res {

// name and type as FindResourceA takes them. nullptr when absent (the last
// error is set as FindResourceA sets it).
const BinaryEntry* find_binary(LPCSTR name, LPCSTR type);
inline std::span<const std::uint8_t> bytes_of(const BinaryEntry& e) { return {e.data, e.size}; }

}  // namespace tw::res
