#pragma once
// The VS_VERSIONINFO layout: finding a block in a file's bytes, the buffer
// handed to callers, and walking the block's tree.
#include <cstddef>
#include <optional>
#include <string_view>

#include <wintypes.h>

namespace tw::version {

// The first valid block in the bytes.
std::optional<std::string_view> find_block(std::string_view file);
// The caller's buffer: the block, then room for the ANSI strings.
size_t info_size(size_t block_size);
void fill_info(std::string_view block, void* out);
// sub_block as VerQueryValueA. Pointers point into info.
bool query(const void* info, std::string_view sub_block, void** value, UINT* size);

}  // namespace tw::version
