#pragma once
// Test driver of version resources: builds VS_VERSIONINFO blocks in the
// platform's binary layout, for tests to embed in files.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <wintypes.h>

namespace tw::testing {

struct VersionStringTable {
  std::string key;  // language and code page in hex, "040904b0"
  std::vector<std::pair<std::string, std::string>> strings;  // UTF-8 name, value
};

struct VersionSpec {
  DWORD file_version_ms = 0x00010000, file_version_ls = 0;
  DWORD product_version_ms = 0x00010000, product_version_ls = 0;
  // "\VarFileInfo\Translation": language, code page pairs; none: no
  // VarFileInfo at all.
  std::vector<std::pair<WORD, WORD>> translations{{0x0409, 0x04B0}};
  std::vector<VersionStringTable> tables;
};

// The block's bytes, as a resource compiler writes them.
std::string BuildVersionResource(const VersionSpec& spec);

// What GetFileVersionInfoA fills for a file of these bytes; empty when the
// bytes hold no version resource. For fuzzing.
std::vector<unsigned char> VersionInfoFromFileBytes(std::string_view bytes);

}  // namespace tw::testing
