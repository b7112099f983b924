#pragma once
// The storage under CIniTable: local-heap memory for its records, and the
// index that finds the first record of a name by the matching rule. The INI
// format itself lives in IniTable.h.
#include <cstddef>
#include <initializer_list>
#include <new>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <afx.h>

// IniHash: h = c + 2h over the bytes taken as signed 8-bit values, ASCII
// capitals folded to small letters first; 32-bit, wrapping.
LONG IniHash(LPCTSTR name);
LONG IniHash(std::string_view name);

// The first CR or LF byte in [p, end), or with nul the first CR, LF or NUL
// byte; end when there is none.
const char* IniFindBreak(const char* p, const char* end, bool nul) noexcept;

// Allocates from the local heap (LocalAlloc); throws std::bad_alloc when it
// runs out, which the table turns into FALSE at its boundary.
template <class T>
struct CLocalHeapAllocator {
  typedef T value_type;
  typedef std::true_type is_always_equal;
  typedef std::true_type propagate_on_container_move_assignment;
  CLocalHeapAllocator() noexcept = default;
  template <class U>
  CLocalHeapAllocator(const CLocalHeapAllocator<U>&) noexcept {}
  T* allocate(size_t n) {
    if (n > static_cast<size_t>(-1) / sizeof(T)) throw std::bad_alloc();
    void* p = LocalAlloc(LMEM_FIXED, n * sizeof(T));
    if (!p) throw std::bad_alloc();
    return static_cast<T*>(p);
  }
  void deallocate(T* p, size_t) noexcept { LocalFree(p); }
  template <class U>
  bool operator==(const CLocalHeapAllocator<U>&) const noexcept { return true; }
};

// The same for bytes that are written before they are read (a file's image,
// a buffer a file is read into): growing the vector leaves the new bytes as
// they are instead of zeroing megabytes that are overwritten at once.
template <class T>
struct CLocalHeapBufferAllocator : CLocalHeapAllocator<T> {
  template <class U>
  struct rebind {
    typedef CLocalHeapBufferAllocator<U> other;
  };
  CLocalHeapBufferAllocator() noexcept = default;
  template <class U>
  CLocalHeapBufferAllocator(const CLocalHeapBufferAllocator<U>&) noexcept {}
  template <class U>
  void construct(U* p) noexcept(std::is_nothrow_default_constructible_v<U>) {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
};

typedef std::vector<char, CLocalHeapBufferAllocator<char>> CIniBytes;

// Space for the texts of a loaded file: a few large blocks handed out in
// pieces and freed all together with the arena, so that a file of 100,000
// lines costs a handful of allocations instead of 100,000.
class CIniArena {
 public:
  CIniArena() noexcept = default;
  CIniArena(CIniArena&& other) noexcept;
  CIniArena& operator=(CIniArena&& other) noexcept;
  CIniArena(const CIniArena&) = delete;
  CIniArena& operator=(const CIniArena&) = delete;
  ~CIniArena();

  // Room for `bytes` more in one block (the pages are only touched as used).
  void Reserve(size_t bytes);
  char* Allocate(size_t bytes);  // throws std::bad_alloc

 private:
  void Release() noexcept;
  std::vector<char*, CLocalHeapAllocator<char*>> m_blocks;
  char* m_pNext = nullptr;
  size_t m_nLeft = 0;
};

// Two NUL-terminated strings in one block: a key's name and value, or a
// section's name and the header text it was opened with.
class CIniPair {
 public:
  CIniPair() noexcept = default;
  // second is the concatenation of the parts; with clean, each CR and LF in
  // them becomes a blank. The block comes from the arena when one is given
  // (and lives as long as the arena), otherwise from the local heap. Throws
  // std::bad_alloc.
  CIniPair(std::string_view first, std::initializer_list<std::string_view> second, bool clean,
           CIniArena* arena = nullptr);
  // A pair already laid out where it lives: the first string's `first` bytes
  // at block, a NUL, then the second string's `second` bytes and a NUL. The
  // memory belongs to whoever owns block (a loaded file's arena).
  static CIniPair InPlace(char* block, size_t first, size_t second) noexcept;
  CIniPair(CIniPair&& other) noexcept;
  CIniPair& operator=(CIniPair&& other) noexcept;
  CIniPair(const CIniPair&) = delete;
  CIniPair& operator=(const CIniPair&) = delete;
  ~CIniPair();

  std::string_view First() const noexcept { return {FirstPtr(), m_nFirst}; }
  std::string_view Second() const noexcept { return {SecondPtr(), m_nSecond}; }
  LPCTSTR FirstPtr() const noexcept { return m_pBlock ? m_pBlock : ""; }
  LPCTSTR SecondPtr() const noexcept { return m_pBlock ? m_pBlock + m_nFirst + 1 : ""; }

  // Whether ReplaceSecond can take these parts without a new block: they fit
  // in the room of the old second string and none of them points into it.
  bool CanReplaceSecond(std::initializer_list<std::string_view> parts) const noexcept;
  void ReplaceSecond(std::initializer_list<std::string_view> parts, bool clean) noexcept;

 private:
  void Free() noexcept;
  char* m_pBlock = nullptr;
  size_t m_nSecond = 0;
  size_t m_nRoom = 0;  // longest second string the block holds
  UINT m_nFirst = 0;
  bool m_bOwned = false;  // the block is the pair's own, not the arena's
};

// How the index keys a name. IniHash alone spreads names poorly (a shifted
// sum: "Item12" and "Item04" collide, and 100,000 list items fall into a few
// hundred values), so the slot is a strong hash of the form that the matching
// rule compares; the rule itself then confirms each candidate.
struct CIniNameKey {
  LONG hash = 0;     // IniHash
  DWORD slot = 0;    // the index's hash
  bool ascii = true;
  bool usable = true;  // false: a very long name that found no memory for its key; it matches nothing
};
CIniNameKey IniNameKey(std::string_view name) noexcept;
// The matching rule: equal IniHash, and lstrcmpi finds the names equal.
// query and record must be NUL-terminated at their ends.
bool IniNamesMatch(const CIniNameKey& key, std::string_view query, std::string_view record, LONG recordHash);

// Open-addressing index from name keys to record numbers; it keeps the first
// record of each name only and asks its caller to compare names.
class CIniNameIndex {
 public:
  // Makes room for `records` entries in all. Throws std::bad_alloc.
  void Reserve(size_t records);
  // Adds an entry; Reserve must have made room for it.
  void Insert(DWORD slot, DWORD record) noexcept;
  // Starts fetching the memory a Find or Insert of this slot reads first.
  void Prefetch(DWORD slot) const noexcept {
    if (!m_slots.empty()) __builtin_prefetch(&m_slots[slot & (m_slots.size() - 1)]);
  }
  // The record of the first entry with this slot that match(record) accepts, or -1.
  template <class Match>
  long Find(DWORD slot, Match match) const {
    if (m_slots.empty()) return -1;
    size_t mask = m_slots.size() - 1;
    for (size_t i = slot & mask; m_slots[i].record1; i = (i + 1) & mask)
      if (m_slots[i].slot == slot && match(m_slots[i].record1 - 1)) return static_cast<long>(m_slots[i].record1 - 1);
    return -1;
  }

 private:
  struct Slot {
    DWORD slot;
    DWORD record1;  // record number + 1; 0 marks a free slot
  };
  std::vector<Slot, CLocalHeapAllocator<Slot>> m_slots;
};
