// LoadImageA for .bmp files, and the whole-file read every image file goes
// through.
#include <vector>

#include <fileapi.h>
#include <handleapi.h>
#include <winbase.h>
#include <winerror.h>

#include "base/internal/fixme.h"
#include "gdi/internal/bmp.h"
#include "gdi/internal/image_sources.h"
#include "gdi/internal/objects.h"

using namespace tw::gdi;

namespace {

// Reads whole files into memory under a size limit and turns an image request into a GDI handle.
// LoadImageA first hands icons, cursors and resource bitmaps to their own loaders, so only a
// bitmap from a file goes through read_image_file, decode_bmp and make_loaded_bitmap in turn. A
// failed read and a failed decode leave different last errors.
constexpr DWORD kMaxBitmapFile = 256u << 20;

}  // namespace

std::optional<std::vector<std::uint8_t>> tw::gdi::read_image_file(LPCSTR name, DWORD max_bytes) {
  HANDLE h = CreateFileA(name, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return std::nullopt;
  DWORD high = 0;
  const DWORD size = GetFileSize(h, &high);
  std::optional<std::vector<std::uint8_t>> out;
  // GetFileSize returns 0xFFFFFFFF on failure, and a nonzero high half means 4 GB or more. The
  // limit is checked before the buffer is allocated.
  if (high == 0 && size != 0xFFFFFFFFu && size <= max_bytes) {
    std::vector<std::uint8_t> data(size);
    DWORD got = 0;
    // An empty file gives an empty vector, not nullopt; a short read is dropped whole.
    if (size == 0 || (ReadFile(h, data.data(), size, &got, nullptr) && got == size)) out = std::move(data);
  }
  CloseHandle(h);
  return out;
}

HANDLE LoadImageA(HINSTANCE instance, LPCSTR name, UINT type, int cx, int cy, UINT flags) {
  if (name && (type == IMAGE_ICON || type == IMAGE_CURSOR))
    return flags & LR_LOADFROMFILE ? load_icon_file(name, type, cx, cy, flags)
                                   : load_resource_image(instance, name, type, cx, cy, flags);
  if (name && type == IMAGE_BITMAP && !(flags & LR_LOADFROMFILE))
    return load_resource_image(instance, name, type, cx, cy, flags);
  if (type != IMAGE_BITMAP || !(flags & LR_LOADFROMFILE) || !name) {
    tw::detail::fixme("LoadImageA of type " + std::to_string(type) + (flags & LR_LOADFROMFILE ? " from a file" : " from resources"));
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto bytes = read_image_file(name, kMaxBitmapFile);
  if (!bytes) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return nullptr;
  }
  auto img = decode_bmp(*bytes);
  if (!img) {
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  return make_loaded_bitmap(*img, cx, cy, flags);
}
