/*
 * Serves the Global and Local functions from one heap, so both families share handles, tables and
 * failure counters. Each block is a C allocation recorded under its handle: the address itself for
 * a fixed block, a counter value for a movable one. Every operation looks the handle up first, and
 * an unknown one sets ERROR_INVALID_HANDLE. The test hooks make later allocations or locks fail on
 * demand.
 */
#include "base/internal/memory.h"

#include <cstdlib>
#include <cstring>
#include <unordered_map>

#include <winbase.h>
#include <winmem.h>

namespace tw::detail {
namespace {

struct Block {
  void* data = nullptr;
  // The size asked for, which may be 0 although one byte is then allocated.
  SIZE_T size = 0;
  bool movable = false;
  int locks = 0;
};

struct Heap {
  std::unordered_map<std::uintptr_t, Block> blocks;  // by handle value
  std::unordered_map<std::uintptr_t, std::uintptr_t> by_address;  // address -> handle (movable)
  std::uintptr_t next_movable = 0x10004;
  int fail_allocs = 0;
  int pass_allocs = 0;  // allocations that still succeed before fail_allocs apply
  int fail_locks = 0;
};

Heap& heap() {
  static Heap h;
  return h;
}

bool take_failure(int& counter) {
  if (counter <= 0) return false;
  --counter;
  return true;
}

// Passes are used up only while failures are pending. After fail_allocations_after(2, 1), two
// allocations succeed, the third fails and the fourth succeeds again.
bool take_alloc_failure() {
  auto& h = heap();
  if (h.fail_allocs > 0 && h.pass_allocs > 0) {
    --h.pass_allocs;
    return false;
  }
  return take_failure(h.fail_allocs);
}

HGLOBAL alloc(UINT flags, SIZE_T bytes) {
  auto& h = heap();
  if (take_alloc_failure()) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  // At least one byte is requested, because malloc(0) may return null and would look like a
  // failure. It also gives a fixed block of size 0 an address of its own to serve as handle.
  void* p = (flags & GMEM_ZEROINIT) ? std::calloc(bytes ? bytes : 1, 1) : std::malloc(bytes ? bytes : 1);
  if (!p) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  Block b{p, bytes, (flags & GMEM_MOVEABLE) != 0, 0};
  std::uintptr_t handle;
  if (b.movable) {
    handle = h.next_movable;
    h.next_movable += 8;
    h.by_address[reinterpret_cast<std::uintptr_t>(p)] = handle;
  } else {
    handle = reinterpret_cast<std::uintptr_t>(p);
  }
  h.blocks[handle] = b;
  return reinterpret_cast<HGLOBAL>(handle);
}

// The pointer stays valid while other blocks are added, since unordered_map does not move its
// elements, but not once this block is erased.
Block* find(HGLOBAL g) {
  auto& h = heap();
  auto it = h.blocks.find(reinterpret_cast<std::uintptr_t>(g));
  if (it != h.blocks.end()) return &it->second;
  SetLastError(ERROR_INVALID_HANDLE);
  return nullptr;
}

LPVOID lock(HGLOBAL g) {
  Block* b = find(g);
  if (!b) return nullptr;
  if (take_failure(heap().fail_locks)) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  // Only movable blocks count locks. A lock never moves data, so nested locks of a block return
  // the same address.
  if (b->movable) ++b->locks;
  return b->data;
}

BOOL unlock(HGLOBAL g) {
  Block* b = find(g);
  if (!b) return FALSE;
  if (b->movable && b->locks > 0) --b->locks;
  // FALSE has two meanings, and the last error tells them apart: NO_ERROR when no lock is left,
  // ERROR_INVALID_HANDLE for an unknown handle. A block locked twice returns TRUE at the first
  // unlock and FALSE at the second.
  SetLastError(NO_ERROR);
  return b->movable && b->locks > 0;
}

// Null means freed; a handle not in the table is returned unchanged. The lock count is not
// consulted, so a locked block is freed too.
HGLOBAL release(HGLOBAL g) {
  auto& h = heap();
  auto it = h.blocks.find(reinterpret_cast<std::uintptr_t>(g));
  if (it == h.blocks.end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return g;
  }
  if (it->second.movable) h.by_address.erase(reinterpret_cast<std::uintptr_t>(it->second.data));
  std::free(it->second.data);
  h.blocks.erase(it);
  return nullptr;
}

HGLOBAL realloc_block(HGLOBAL g, SIZE_T bytes, UINT flags) {
  auto& h = heap();
  Block* b = find(g);
  if (!b) return nullptr;
  if (take_alloc_failure()) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  // If this fails, the old block, its contents and its handle all stay valid, as nothing in the
  // tables has changed yet.
  void* p = std::realloc(b->data, bytes ? bytes : 1);
  if (!p) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  // Only the growth is cleared: from 10 to 16 bytes, bytes 10 to 15 become zero and the first 10
  // keep their contents.
  if ((flags & GMEM_ZEROINIT) && bytes > b->size) std::memset(static_cast<char*>(p) + b->size, 0, bytes - b->size);
  Block nb = *b;
  nb.data = p;
  nb.size = bytes;
  if (nb.movable) {
    // The old entry goes before the new one is added. If realloc kept the address both keys are
    // equal, and the other order would delete the fresh entry.
    h.by_address.erase(reinterpret_cast<std::uintptr_t>(b->data));
    h.by_address[reinterpret_cast<std::uintptr_t>(p)] = reinterpret_cast<std::uintptr_t>(g);
    *b = nb;
    return g;
  }
  // A fixed block's handle is its address, so it may change here and the caller must go on with
  // the returned one. This erase ends the life of *b, which is why nb was copied beforehand.
  h.blocks.erase(reinterpret_cast<std::uintptr_t>(g));
  h.blocks[reinterpret_cast<std::uintptr_t>(p)] = nb;
  return reinterpret_cast<HGLOBAL>(p);
}

}  // namespace

void fail_next_allocations(int n) {
  // Each of these hooks replaces the earlier plan instead of adding to it; passing 0 cancels the
  // failures.
  heap().fail_allocs = n;
  heap().pass_allocs = 0;
}
void fail_allocations_after(int pass, int n) {
  heap().fail_allocs = n;
  heap().pass_allocs = pass;
}
void fail_next_locks(int n) { heap().fail_locks = n; }
std::size_t live_memory_blocks() { return heap().blocks.size(); }

}  // namespace tw::detail

using namespace tw::detail;

HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes) { return alloc(flags, bytes); }
HGLOBAL GlobalReAlloc(HGLOBAL h, SIZE_T bytes, UINT flags) { return realloc_block(h, bytes, flags); }
LPVOID GlobalLock(HGLOBAL h) { return lock(h); }
BOOL GlobalUnlock(HGLOBAL h) { return unlock(h); }
SIZE_T GlobalSize(HGLOBAL h) {
  Block* b = find(h);
  // 0 can mean an unknown handle, with the last error set by find, or a block of zero bytes.
  return b ? b->size : 0;
}
HGLOBAL GlobalFree(HGLOBAL h) { return release(h); }
HLOCAL LocalAlloc(UINT flags, SIZE_T bytes) { return alloc(flags, bytes); }
HLOCAL LocalReAlloc(HLOCAL h, SIZE_T bytes, UINT flags) { return realloc_block(h, bytes, flags); }
LPVOID LocalLock(HLOCAL h) { return lock(h); }
BOOL LocalUnlock(HLOCAL h) { return unlock(h); }
SIZE_T LocalSize(HLOCAL h) { return GlobalSize(h); }
HLOCAL LocalFree(HLOCAL h) { return release(h); }
