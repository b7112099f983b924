#pragma once
// The program's resources that are kept as bytes (bitmaps, icons, cursors,
// toolbars, user-defined types), as the resource compiler generates them
// beside the other tables. The generated file defines tw_resource_binaries();
// the runtime refers to it weakly, so a program linked without resources
// has none.
#include <cstdint>

namespace tw::res {

inline constexpr std::uint32_t kBinaryFormat = 1;

struct BinaryEntry {
  std::uint16_t langid;
  std::uint16_t type_id;      // RT_BITMAP 2, RT_GROUP_CURSOR 12, RT_GROUP_ICON 14, RT_TOOLBAR 241; 0 when named
  const char* type_name;      // capitals; nullptr when numbered
  std::uint16_t id;           // 0 when named
  const char* name;           // capitals; nullptr when numbered
  const unsigned char* data;  // BITMAP: the DIB without file header; ICON/CURSOR: the whole file
  std::uint32_t size;
};

struct BinaryModule {
  std::uint32_t format;  // kBinaryFormat
  const BinaryEntry* entries;
  std::uint32_t count;
};

}  // namespace tw::res

extern "C" const tw::res::BinaryModule* tw_resource_binaries();
