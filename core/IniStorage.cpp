#include "core/IniStorage.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace {

// Bytes from 0x80 up pass through unchanged, and no locale is consulted.
char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

// The index uses only the low bits of a slot, so the high bits are folded down into them here.
DWORD Mix(std::uint64_t h) {
  DWORD x = static_cast<DWORD>(h ^ (h >> 32));
  x ^= x >> 16;
  x *= 0x85EBCA6Bu;
  x ^= x >> 13;
  x *= 0xC2B2AE35u;
  x ^= x >> 16;
  return x;
}

const std::uint64_t kFnvStart = 0xCBF29CE484222325ull;
const std::uint64_t kFnvPrime = 0x100000001B3ull;
const size_t kLocalWide = 512;
const size_t kArenaBlock = 64 * 1024;

// The slot of a name holding a byte 0x80-0xFF: the lower-cased UTF-16 form
// that lstrcmpi compares (CharLowerBuffW of MultiByteToWideChar), mixed with
// IniHash. Such a name never matches an ASCII one, since no fold of the code
// page turns a character outside ASCII into ASCII; the top bit keeps the two
// kinds of slot apart.
DWORD WideSlot(std::string_view name, LONG hash, bool& usable) noexcept {
  WCHAR local[kLocalWide];
  std::vector<WCHAR> heap;
  WCHAR* wide = local;
  size_t room = kLocalWide;
  // Names of up to 512 bytes stay on the stack and cannot fail for lack of memory.
  if (name.size() > kLocalWide) {
    try {
      heap.resize(name.size());
    } catch (const std::bad_alloc&) {
      usable = false;
      return 0;
    }
    wide = heap.data();
    room = heap.size();
  }
  // The program's code pages never give more UTF-16 units than bytes.
  int n = MultiByteToWideChar(CP_ACP, 0, name.data(), static_cast<int>(name.size()), wide, static_cast<int>(room));
  if (n < 0) n = 0;
  CharLowerBuffW(wide, static_cast<DWORD>(n));
  // Seeding with IniHash separates no names that match, because the rule demands equal IniHash
  // anyway. If the conversion yields nothing, the slot rests on this seed alone and the name
  // comparison has to tell such names apart.
  std::uint64_t h = kFnvStart ^ static_cast<DWORD>(hash);
  for (int i = 0; i < n; ++i) h = (h ^ static_cast<std::uint16_t>(wide[i])) * kFnvPrime;
  return Mix(h) | 0x80000000u;
}

bool FoldedEqual(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  return true;
}

size_t PartsSize(std::initializer_list<std::string_view> parts) {
  size_t total = 0;
  for (std::string_view part : parts) total += part.size();
  return total;
}

// Writes the parts one after the other and a NUL; returns the length. The
// parts are searched for CR and LF where they are, not in the copy just
// written (reading back bytes still being stored stalls).
size_t PutParts(char* out, std::initializer_list<std::string_view> parts, bool clean) {
  char* p = out;
  bool breaks = false;
  for (std::string_view part : parts) {
    if (part.empty()) continue;
    if (clean && !breaks) breaks = IniFindBreak(part.data(), part.data() + part.size(), false) != part.data() + part.size();
    std::memcpy(p, part.data(), part.size());
    p += part.size();
  }
  *p = 0;
  if (breaks) {
    for (char* q = out; (q = const_cast<char*>(IniFindBreak(q, p, false))) < p; ++q) *q = ' ';
  }
  return static_cast<size_t>(p - out);
}

}  // namespace

// Eight bytes are tested at a time: in (w - 0x01..) & ~w & 0x80.. the lowest
// flagged byte is the first zero byte of the word w (flags above a zero byte
// may be false, the lowest one never is).
const char* IniFindBreak(const char* p, const char* end, bool nul) noexcept {
  if constexpr (std::endian::native == std::endian::little) {
    const std::uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
    auto zeroes = [&](std::uint64_t w) { return (w - ones) & ~w & highs; };
    const std::uint64_t keep = nul ? highs : 0;
    while (end - p >= 8) {
      std::uint64_t w;
      std::memcpy(&w, p, 8);
      std::uint64_t hit = (zeroes(w) & keep) | zeroes(w ^ (ones * '\r')) | zeroes(w ^ (ones * '\n'));
      if (hit) return p + (std::countr_zero(hit) >> 3);
      p += 8;
    }
  }
  while (p < end && *p != '\r' && *p != '\n' && !(nul && *p == 0)) ++p;
  return p;
}

// "AB" gives 98 + 2 * 97 = 292. Each further byte doubles the weight of the earlier ones, so in a
// name longer than 32 bytes only the last 32 still count.
LONG IniHash(std::string_view name) {
  DWORD h = 0;
  for (char c : name) h = static_cast<DWORD>(static_cast<LONG>(static_cast<signed char>(FoldAscii(c)))) + 2 * h;
  return static_cast<LONG>(h);
}

LONG IniHash(LPCTSTR name) { return name ? IniHash(std::string_view(name)) : 0; }

// Eight bytes of a name with ASCII capitals folded to small letters: a byte
// below 0x80 is a capital when adding 0x3F sets its top bit ('A' and up) and
// adding 0x25 does not ('Z' and below); no sum carries into the next byte.
std::uint64_t FoldWord(std::uint64_t w) noexcept {
  const std::uint64_t lows = 0x7F7F7F7F7F7F7F7Full, highs = 0x8080808080808080ull;
  std::uint64_t t = w & lows;
  std::uint64_t capital = (t + 0x3F3F3F3F3F3F3F3Full) & ~(t + 0x2525252525252525ull) & ~w & highs;
  return w | (capital >> 2);
}

// ASCII names are keyed by their bytes with capitals folded: two of them match
// exactly when those are equal, with no call of lstrcmpi. The name is taken
// eight bytes at a time (with its length), so that the strong hash costs one
// multiplication per eight bytes rather than one per byte.
CIniNameKey IniNameKey(std::string_view name) noexcept {
  CIniNameKey k;
  DWORD h = 0;
  std::uint64_t strong = kFnvStart ^ name.size();
  std::uint64_t high = 0;
  for (size_t at = 0; at < name.size(); at += 8) {
    size_t n = name.size() - at < 8 ? name.size() - at : 8;
    std::uint64_t word = 0;
    if (n == 8 && std::endian::native == std::endian::little) {
      std::memcpy(&word, name.data() + at, 8);
    } else {
      for (size_t i = 0; i < n; ++i)
        word |= static_cast<std::uint64_t>(static_cast<unsigned char>(name[at + i])) << (8 * i);
    }
    word = FoldWord(word);
    high |= word;
    for (size_t i = 0; i < n; ++i)
      h = static_cast<DWORD>(static_cast<LONG>(static_cast<signed char>(word >> (8 * i)))) + 2 * h;
    strong = (strong ^ word) * kFnvPrime;
    strong ^= strong >> 29;
  }
  k.ascii = (high & 0x8080808080808080ull) == 0;
  k.hash = static_cast<LONG>(h);
  k.slot = k.ascii ? (Mix(strong) & 0x7FFFFFFFu) : WideSlot(name, k.hash, k.usable);
  return k;
}

bool IniNamesMatch(const CIniNameKey& key, std::string_view query, std::string_view record, LONG recordHash) {
  // More than a shortcut: names that lstrcmpi calls equal still differ here if their sums do. In
  // code page 1252, "Ä" and "ä" count as -60 and -28.
  if (key.hash != recordHash) return false;
  if (key.ascii) return FoldedEqual(query, record);
  if (query == record) return true;
  return lstrcmpi(query.data(), record.data()) == 0;
}

// --- CIniArena ----------------------------------------------------------------

CIniArena::CIniArena(CIniArena&& other) noexcept
    : m_blocks(std::move(other.m_blocks)), m_pNext(other.m_pNext), m_nLeft(other.m_nLeft) {
  other.m_blocks.clear();
  other.m_pNext = nullptr;
  other.m_nLeft = 0;
}

CIniArena& CIniArena::operator=(CIniArena&& other) noexcept {
  if (this != &other) {
    // Frees the old blocks at once, so no pair still in use may point into them.
    Release();
    m_blocks = std::move(other.m_blocks);
    m_pNext = other.m_pNext;
    m_nLeft = other.m_nLeft;
    other.m_blocks.clear();
    other.m_pNext = nullptr;
    other.m_nLeft = 0;
  }
  return *this;
}

CIniArena::~CIniArena() { Release(); }

void CIniArena::Release() noexcept {
  for (char* block : m_blocks) LocalFree(block);
  m_blocks.clear();
  m_pNext = nullptr;
  m_nLeft = 0;
}

void CIniArena::Reserve(size_t bytes) {
  if (bytes <= m_nLeft) return;
  // Growing the list first means push_back cannot throw and leak the new block.
  m_blocks.reserve(m_blocks.size() + 1);
  char* block = CLocalHeapAllocator<char>().allocate(bytes);
  m_blocks.push_back(block);
  // Whatever was left of the previous block is not handed out any more; it is freed with the
  // arena.
  m_pNext = block;
  m_nLeft = bytes;
}

char* CIniArena::Allocate(size_t bytes) {
  if (bytes > m_nLeft) Reserve(bytes > kArenaBlock ? bytes : kArenaBlock);
  char* p = m_pNext;
  m_pNext += bytes;
  m_nLeft -= bytes;
  return p;
}

// --- CIniPair -----------------------------------------------------------------

CIniPair::CIniPair(std::string_view first, std::initializer_list<std::string_view> second, bool clean,
                   CIniArena* arena) {
  size_t total = PartsSize(second);
  // The 2 is for both NULs: "Count" with "12" takes 9 bytes, and the second string starts at
  // offset 6.
  size_t bytes = first.size() + total + 2;
  m_pBlock = arena ? arena->Allocate(bytes) : CLocalHeapAllocator<char>().allocate(bytes);
  m_bOwned = arena == nullptr;
  m_nFirst = static_cast<UINT>(first.size());
  if (!first.empty()) std::memcpy(m_pBlock, first.data(), first.size());
  m_pBlock[m_nFirst] = 0;
  m_nSecond = m_nRoom = PutParts(m_pBlock + m_nFirst + 1, second, clean);
}

CIniPair CIniPair::InPlace(char* block, size_t first, size_t second) noexcept {
  CIniPair pair;
  pair.m_pBlock = block;
  pair.m_nFirst = static_cast<UINT>(first);
  pair.m_nSecond = pair.m_nRoom = second;
  return pair;
}

CIniPair::CIniPair(CIniPair&& other) noexcept
    : m_pBlock(other.m_pBlock),
      m_nSecond(other.m_nSecond),
      m_nRoom(other.m_nRoom),
      m_nFirst(other.m_nFirst),
      m_bOwned(other.m_bOwned) {
  other.m_pBlock = nullptr;
  other.m_bOwned = false;
}

CIniPair& CIniPair::operator=(CIniPair&& other) noexcept {
  if (this != &other) {
    Free();
    m_pBlock = other.m_pBlock;
    m_nSecond = other.m_nSecond;
    m_nRoom = other.m_nRoom;
    m_nFirst = other.m_nFirst;
    m_bOwned = other.m_bOwned;
    other.m_pBlock = nullptr;
    other.m_bOwned = false;
  }
  return *this;
}

CIniPair::~CIniPair() { Free(); }

void CIniPair::Free() noexcept {
  // An arena piece may lie inside a larger block, so only the arena can free it.
  if (m_pBlock && m_bOwned) LocalFree(m_pBlock);
  m_pBlock = nullptr;
}

bool CIniPair::CanReplaceSecond(std::initializer_list<std::string_view> parts) const noexcept {
  if (!m_pBlock || PartsSize(parts) > m_nRoom) return false;
  const char* begin = m_pBlock;
  // The range covers the whole block, name included, because memcpy must not read from bytes it is
  // overwriting.
  const char* end = m_pBlock + m_nFirst + 1 + m_nRoom + 1;
  for (std::string_view part : parts)
    if (!part.empty() && part.data() < end && part.data() + part.size() > begin) return false;
  return true;
}

void CIniPair::ReplaceSecond(std::initializer_list<std::string_view> parts, bool clean) noexcept {
  // Call only after CanReplaceSecond agreed. m_nRoom keeps its value, so a shortened string can
  // grow back to the block's full room.
  m_nSecond = PutParts(m_pBlock + m_nFirst + 1, parts, clean);
}

// --- CIniNameIndex ------------------------------------------------------------

void CIniNameIndex::Reserve(size_t records) {
  size_t need = 2 * records + 2;  // at most half full
  if (m_slots.size() >= need) return;
  // The size stays a power of two, as the masks require: 7 records need 16 slots, 8 need 18 and
  // get 32.
  size_t size = m_slots.empty() ? 16 : m_slots.size();
  while (size < need) size *= 2;
  // Filled aside and swapped in last, so a failed allocation leaves the old index intact. The
  // stored slots suffice to place the entries again without their names.
  std::vector<Slot, CLocalHeapAllocator<Slot>> slots(size, Slot{0, 0});
  for (const Slot& s : m_slots) {
    if (!s.record1) continue;
    size_t i = s.slot & (size - 1);
    while (slots[i].record1) i = (i + 1) & (size - 1);
    slots[i] = s;
  }
  m_slots.swap(slots);
}

// Does not look for duplicates; that is left to the caller. With 16 slots, 0x2F starts at 15 and,
// if that is taken, goes on at 0. The loop ends only because Reserve leaves free slots.
void CIniNameIndex::Insert(DWORD slot, DWORD record) noexcept {
  size_t mask = m_slots.size() - 1;
  size_t i = slot & mask;
  while (m_slots[i].record1) i = (i + 1) & mask;
  m_slots[i] = Slot{slot, record + 1};
}
