#pragma once
// What the archive's parts share: its maps, and the check that a count read
// from an archive can be there before anything is allocated for it.
#include <unordered_map>
#include <vector>

#include <afx.h>

// The archive's object and class maps.
struct CArchive::Maps {
  // Storing: what was written, object or class, with its index.
  std::unordered_map<const void*, DWORD> stored;
  // Loading: what each index stands for. Index 0 is the NULL object.
  struct Slot {
    void* p;
    bool is_class;
    UINT schema;  // the schema read for a class
  };
  std::vector<Slot> loaded{Slot{nullptr, false, 0}};
};

namespace tw::detail {

// Throws CArchiveException::endOfFile unless the archive's file holds at
// least `bytes` more bytes after its position.
void RequireArchiveBytes(CArchive& ar, ULONGLONG bytes);
// The same for `count` items of at least `item_size` bytes each.
void RequireArchiveItems(CArchive& ar, ULONGLONG count, ULONGLONG item_size);

}  // namespace tw::detail
