// Item lists made of any entries: the History panel's copy keeps every
// byte up to the terminator, two lists compare equal exactly when those
// bytes are equal, and appending adds the sizes. The same lists go to the
// shell's desktop folder, which refuses what it cannot read and never
// reads outside an entry.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <objbase.h>
#include <shlobj.h>

#include "bars/HistoryTree.h"

namespace {

// Entries from the input: a length byte, then that many bytes (as many as
// are left), until the input or 64 entries end. Sizes of 0 and 1 cannot
// be written, so every entry holds at least its size field.
std::vector<BYTE> MakeList(const std::uint8_t*& data, std::size_t& size) {
  std::vector<BYTE> list;
  for (int n = 0; size > 0 && n < 64; ++n) {
    std::size_t length = *data++;
    --size;
    if (length == 0xFF) break;  // this list ends here
    length = std::min(length, size);
    const USHORT cb = static_cast<USHORT>(length + 2);
    list.push_back(static_cast<BYTE>(cb & 0xFF));
    list.push_back(static_cast<BYTE>(cb >> 8));
    list.insert(list.end(), data, data + length);
    data += length;
    size -= length;
  }
  list.push_back(0);
  list.push_back(0);
  return list;
}

void Probe(IShellFolder* desktop, LPCITEMIDLIST pidl) {
  IShellFolder* folder = nullptr;
  if (SUCCEEDED(desktop->BindToObject(pidl, nullptr, IID_IShellFolder, reinterpret_cast<void**>(&folder))) && folder)
    folder->Release();
  STRRET name{};
  if (SUCCEEDED(desktop->GetDisplayNameOf(pidl, SHGDN_NORMAL, &name)) && name.uType == STRRET_WSTR)
    CoTaskMemFree(name.pOleStr);
  SFGAOF attributes = ~0u;
  desktop->GetAttributesOf(1, &pidl, &attributes);
  char path[MAX_PATH];
  SHGetPathFromIDListA(pidl, path);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 16 * 1024) return 0;
  static const bool initialised = SUCCEEDED(CoInitialize(nullptr));
  (void)initialised;
  const std::vector<BYTE> a = MakeList(data, size);
  const std::vector<BYTE> b = MakeList(data, size);
  auto A = reinterpret_cast<LPCITEMIDLIST>(a.data());
  auto B = reinterpret_cast<LPCITEMIDLIST>(b.data());
  if (CHistoryTree::GetIDListSize(A) != a.size() - 2) std::abort();
  LPITEMIDLIST copy = CHistoryTree::CopyIDList(A);
  if (!copy || std::memcmp(copy, a.data(), a.size()) != 0 || !CHistoryTree::IsSameIDList(copy, A)) std::abort();
  const bool equal = a == b;
  if (CHistoryTree::IsSameIDList(A, B) != (equal ? TRUE : FALSE)) std::abort();
  LPITEMIDLIST joined = CHistoryTree::AppendIDList(A, B);
  if (!joined || CHistoryTree::GetIDListSize(joined) != a.size() + b.size() - 4) std::abort();
  IShellFolder* desktop = nullptr;
  if (SUCCEEDED(SHGetDesktopFolder(&desktop)) && desktop) {
    Probe(desktop, A);
    Probe(desktop, joined);
    desktop->Release();
  }
  CoTaskMemFree(copy);
  CoTaskMemFree(joined);
  return 0;
}
