#pragma once
// The registry file's text form, bytes to trees and back. No file access.
//
//   Tarnwick platform registry 1
//   [HKEY_CURRENT_USER\Software\Classes\.htm]
//   @=sz:"htmlfile"
//   "Flags"=dword:0000000a
//   "Blob"=hex(3):01,ff
//
// A key line names every key that has values or no subkeys (parents are
// implied). In key names '%', '\', '[', ']' and control bytes are written as
// %HH; in quoted names and strings '"', '\' and control bytes as \", \\ and
// \xHH. Strings are "sz:"/"expand:" only when they end in their one NUL;
// any other data is hex(type).
#include <string>
#include <string_view>

#include "registry/internal/tree.h"

namespace tw::registry {

std::string encode(const Trees& trees);
// Reads what it can: a line it cannot read is skipped. Returns false when
// some line was skipped or the header is missing.
bool decode(std::string_view text, Trees& trees);

}  // namespace tw::registry
