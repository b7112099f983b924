/*
 * Serves byte resources from the table linked into the program. FindResourceA has find_binary pick
 * an entry by type, name and language, and packs the entry's index into a handle; LoadResource,
 * LockResource and SizeofResource turn that handle back into the entry through entry_of. Nothing
 * is allocated or copied, so there is nothing to free.
 */
#include <res/resdata.h>
#include <winbase.h>
#include <winerror.h>
#include <winnls.h>

#include <cctype>
#include <cstdlib>
#include <string>

#include "res/internal/binary_lookup.h"
#include "res/internal/tables.h"

// Defined by the generated source of tw_resources; weak, as the other tables.
extern "C" __attribute__((weak)) const tw::res::BinaryModule* tw_resource_binaries();

namespace tw::res {
namespace {

constexpr ULONG_PTR kHandleBase = 0x00C00000;

// True for a null pointer too, which is why find_binary rejects null before any matching.
bool is_number(LPCSTR p) { return (reinterpret_cast<ULONG_PTR>(p) >> 16) == 0; }

// A name or type as a number (MAKEINTRESOURCE or "#123"), or -1 for a text.
long number_of(LPCSTR p) {
  if (is_number(p)) return static_cast<long>(reinterpret_cast<ULONG_PTR>(p));
  if (p[0] == '#' && std::isdigit(static_cast<unsigned char>(p[1]))) return std::strtol(p + 1, nullptr, 10);
  return -1;
}

bool same_text(const char* stored, LPCSTR wanted) {
  if (!stored) return false;
  // Stops at the first end of either text; the final comparison holds only if both end there, so
  // AVI does not match AVIX.
  for (; *stored && *wanted; ++stored, ++wanted)
    if (std::toupper(static_cast<unsigned char>(*stored)) != std::toupper(static_cast<unsigned char>(*wanted)))
      return false;
  return *stored == *wanted;
}

bool type_matches(const BinaryEntry& e, LPCSTR type) {
  long n = number_of(type);
  if (n < 0) return same_text(e.type_name, type);
  // Icons and cursors are kept whole: the single-image and group types
  // find the same file.
  if (n == 3) n = 14;
  if (n == 1) n = 12;
  return !e.type_name && e.type_id == n;
}

bool name_matches(const BinaryEntry& e, LPCSTR name) {
  long n = number_of(name);
  if (n < 0) return same_text(e.name, name);
  return !e.name && e.id == n;
}

const BinaryModule* linked() {
  // A weak function that was not linked has a null address, so this test must precede the call.
  if (!tw_resource_binaries) return nullptr;
  const BinaryModule* m = tw_resource_binaries();
  return m && m->format == kBinaryFormat ? m : nullptr;
}

}  // namespace

const BinaryEntry* find_binary(LPCSTR name, LPCSTR type) {
  const BinaryModule* m = linked();
  if (!name || !type || !m) {
    SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
    return nullptr;
  }
  const LanguageTable* own = thread_table();
  const WORD own_primary = own ? PRIMARYLANGID(own->langid) : LANG_ENGLISH;
  bool any_of_type = false;
  const BinaryEntry* english = nullptr;
  for (std::uint32_t i = 0; i < m->count; ++i) {
    const BinaryEntry& e = m->entries[i];
    if (!type_matches(e, type)) continue;
    any_of_type = true;
    if (!name_matches(e, name)) continue;
    WORD primary = PRIMARYLANGID(e.langid);
    // An entry in the thread's language wins at once, while the first English one is only
    // remembered, since a better one may still follow.
    if (primary == own_primary) return &e;
    if (primary == LANG_ENGLISH && !english) english = &e;
  }
  if (english) return english;
  SetLastError(any_of_type ? ERROR_RESOURCE_NAME_NOT_FOUND : ERROR_RESOURCE_TYPE_NOT_FOUND);
  return nullptr;
}

namespace {

const BinaryEntry* entry_of(const void* handle) {
  const BinaryModule* m = linked();
  ULONG_PTR v = reinterpret_cast<ULONG_PTR>(handle);
  // Handles are base + (index + 1) * 4: entry 0 is 0x00C00004 and entry 2 is 0x00C0000C. Smaller
  // values are rejected before the subtraction could wrap, and the index is checked against count
  // below.
  if (!m || v < kHandleBase + 4 || (v - kHandleBase) % 4 != 0) return nullptr;
  ULONG_PTR index = (v - kHandleBase) / 4 - 1;
  return index < m->count ? &m->entries[index] : nullptr;
}

}  // namespace
}  // namespace tw::res

HRSRC FindResourceA(HMODULE, LPCSTR name, LPCSTR type) {
  const tw::res::BinaryEntry* e = tw::res::find_binary(name, type);
  if (!e) return nullptr;
  // A found entry proves that the weak function is linked.
  const auto index = static_cast<ULONG_PTR>(e - tw_resource_binaries()->entries);
  return reinterpret_cast<HRSRC>(tw::res::kHandleBase + (index + 1) * 4);
}

HGLOBAL LoadResource(HMODULE, HRSRC res) {
  // The loaded handle is the resource handle itself: the bytes never move.
  return tw::res::entry_of(res) ? reinterpret_cast<HGLOBAL>(res) : nullptr;
}

LPVOID LockResource(HGLOBAL data) {
  const tw::res::BinaryEntry* e = tw::res::entry_of(data);
  return e ? const_cast<unsigned char*>(e->data) : nullptr;
}

DWORD SizeofResource(HMODULE, HRSRC res) {
  const tw::res::BinaryEntry* e = tw::res::entry_of(res);
  return e ? e->size : 0;
}

// FALSE is what the platform's FreeResource returns on success.
BOOL FreeResource(HGLOBAL) { return FALSE; }
