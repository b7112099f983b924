// Any bytes as a drop block that another program hands over with
// WM_DROPFILES: the receiver reads the count, each path's length and the
// paths into small and large buffers, the point, and frees the drop. No read
// may leave the block, and every copy ends within its buffer.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <shellapi.h>
#include <windows.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 64 * 1024) return 0;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size ? size : 1);
  if (!block) return 0;
  if (size) {
    void* p = GlobalLock(block);
    std::memcpy(p, data, size);
    GlobalUnlock(block);
  }
  HDROP drop = reinterpret_cast<HDROP>(block);
  const UINT count = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
  if (count > size) std::abort();  // every path takes at least one byte
  for (UINT i = 0; i < count && i < 256; ++i) {
    const UINT length = DragQueryFileA(drop, i, nullptr, 0);
    char small[4] = {'x', 'x', 'x', 'x'};
    const UINT copied = DragQueryFileA(drop, i, small, 3);
    if (copied > 2 || small[copied] != '\0' || small[3] != 'x') std::abort();
    char big[MAX_PATH];
    const UINT whole = DragQueryFileA(drop, i, big, MAX_PATH);
    if (whole >= MAX_PATH || big[whole] != '\0' || (length < MAX_PATH && whole != length)) std::abort();
  }
  POINT point{};
  DragQueryPoint(drop, &point);
  DragFinish(drop);
  return 0;
}
