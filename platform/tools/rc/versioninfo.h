#pragma once
// The binary VS_VERSIONINFO of a VERSIONINFO resource, as the platform lays it
// out: nodes of {WORD wLength, WORD wValueLength, WORD wType, WCHAR key[],
// padding to 32 bits, value, padding, children}, keys and text values in
// UTF-16LE, the root's value a VS_FIXEDFILEINFO (signature 0xFEEF04BD).
#include <cstdint>
#include <vector>

#include "diagnostics.h"
#include "model.h"

namespace rc {

// Empty (reported) when a key or value is not valid UTF-8 or a node grows
// past 64 KiB.
std::vector<std::uint8_t> build_version_blob(const VersionInfo& info, Diagnostics& diag);

}  // namespace rc
