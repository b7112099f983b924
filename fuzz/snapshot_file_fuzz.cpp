// Reads any bytes as "Snapshot.ini": the list stays within the keys the
// section holds, the straight reading of the bytes equals the table's, the
// image written straight equals the table's, and reading it again gives
// the same list.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/IniTable.h"
#include "favorites/WindowSnapshot.h"

namespace {
const size_t kMaxInput = 64 * 1024;

bool Same(const CWindowSnapshotList& a, const CWindowSnapshotList& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].strName != b[i].strName || a[i].pages.size() != b[i].pages.size()) return false;
    for (size_t j = 0; j < a[i].pages.size(); ++j) {
      const CSessionPage& p = a[i].pages[j];
      const CSessionPage& q = b[i].pages[j];
      if (p.strURL != q.strURL || p.nSecurity != q.nSecurity || p.nAutoRefresh != q.nAutoRefresh) return false;
    }
  }
  return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > kMaxInput) size = kMaxInput;
  CIniTable table;
  if (!table.Load(data, size)) std::abort();
  CWindowSnapshotList list;
  ReadWindowSnapshots(table, list);

  // Fewer lines than bytes, so the keys of any section are fewer too.
  size_t bound = size > INI_LIST_SLACK ? size : INI_LIST_SLACK;
  size_t pages = 0;
  for (const CWindowSnapshot& s : list) pages += s.pages.size();
  if (list.size() > bound || pages > bound) std::abort();

  CWindowSnapshotList straight;
  ReadWindowSnapshotBytes(reinterpret_cast<const char*>(data), size, straight);
  if (!Same(list, straight)) std::abort();

  CIniTable written;
  if (!WriteWindowSnapshots(written, list)) std::abort();
  CIniBytes image;
  if (!written.SaveImage(image)) std::abort();
  std::string direct;
  if (!WriteWindowSnapshotImage(list, direct)) std::abort();
  if (direct != std::string(image.begin(), image.end())) std::abort();
  CIniTable loaded;
  if (!loaded.Load(image.data(), image.size())) std::abort();
  CWindowSnapshotList back;
  ReadWindowSnapshots(loaded, back);
  if (!Same(list, back)) std::abort();
  ReadWindowSnapshotBytes(direct.data(), direct.size(), back);
  if (!Same(list, back)) std::abort();
  return 0;
}
