/*
 * Implements the clipboard calls over a mirror held by this process, `clipboard()`, which is kept
 * in step with a copy shared between processes. Lookups sync the mirror before reading it; changes
 * edit the mirror, raise its sequence number and publish it. Setting, emptying, fetching and
 * enumerating data fail unless OpenClipboard has succeeded, while the queries for availability,
 * count, owner and sequence number work without it. Text stored as CF_TEXT or CF_UNICODETEXT is
 * offered in the other form too, and converted when that form is first fetched.
 */
#include "user/internal/clipboard.h"
#include "user/src/desktop_atoms.h"

#include "base/internal/fixme.h"

#include <algorithm>
#include <cstring>

#include <user/clipboard.h>
#include <winbase.h>
#include <winmem.h>
#include <winnls.h>

namespace tw::detail {
namespace {

// Formats whose data are not global memory blocks.
bool is_gdi_format(UINT format) {
  return format == CF_BITMAP || format == CF_PALETTE || format == CF_ENHMETAFILE;
}

bool has(UINT format) {
  const auto& e = clipboard().entries;
  return std::any_of(e.begin(), e.end(), [&](const ClipboardEntry& x) { return x.format == format; });
}

// The other text format a format can be converted from.
UINT conversion_source(UINT format) {
  if (format == CF_UNICODETEXT) return CF_TEXT;
  if (format == CF_TEXT) return CF_UNICODETEXT;
  return 0;
}

// Returns a new block that the caller owns, or nullptr if the source can't be locked or the
// allocation fails. The conversions get explicit lengths and so write no terminator; the extra
// zeroed character supplies it. "abc" gives n = 3 and a block of 4 WCHARs, and empty text gives a
// lone terminator.
HANDLE convert(UINT format, HANDLE from) {
  SIZE_T size = GlobalSize(from);
  const void* p = GlobalLock(from);
  if (!p) return nullptr;
  HANDLE out = nullptr;
  if (format == CF_UNICODETEXT) {
    const char* s = static_cast<const char*>(p);
    int len = static_cast<int>(strnlen(s, size));
    int n = MultiByteToWideChar(CP_ACP, 0, s, len, nullptr, 0);
    out = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<SIZE_T>(n + 1) * sizeof(WCHAR));
    if (void* q = out ? GlobalLock(out) : nullptr) {
      MultiByteToWideChar(CP_ACP, 0, s, len, static_cast<LPWSTR>(q), n);
      GlobalUnlock(out);
    }
  } else {
    const WCHAR* w = static_cast<const WCHAR*>(p);
    // The text may lack a terminator, so a unit counts only if it fits whole: with two-byte
    // WCHARs, a 5-byte block yields at most 2.
    int len = 0;
    while (static_cast<SIZE_T>(len + 1) * sizeof(WCHAR) <= size && w[len]) ++len;
    int n = WideCharToMultiByte(CP_ACP, 0, w, len, nullptr, 0, nullptr, nullptr);
    out = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<SIZE_T>(n + 1));
    if (void* q = out ? GlobalLock(out) : nullptr) {
      WideCharToMultiByte(CP_ACP, 0, w, len, static_cast<LPSTR>(q), n, nullptr, nullptr);
      GlobalUnlock(out);
    }
  }
  GlobalUnlock(from);
  return out;
}

bool check_open() {
  if (clipboard().open) return true;
  SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
  return false;
}

}  // namespace

ClipboardBlock::~ClipboardBlock() {
  if (m_handle && !is_gdi_format(m_format)) GlobalFree(m_handle);
}

Clipboard& clipboard() {
  // The table of memory blocks is made first so that it goes last: the
  // clipboard frees its blocks in it when the process ends.
  static const bool blocks_first = (GlobalSize(nullptr), true);
  (void)blocks_first;
  static Clipboard c;
  return c;
}

void clear_clipboard_data() {
  clipboard().entries.clear();
  ++clipboard().sequence;
  publish_clipboard();
}

// The shared hold is released while `open` still tells of it, since the fresh Clipboard forgets
// it. Registered names survive, and the sequence goes on from the synced value, so a reader can
// tell that the contents changed.
void reset_clipboard() {
  sync_clipboard();
  auto names = std::move(clipboard().registered);
  DWORD seq = clipboard().sequence;
  if (clipboard().open) close_shared_clipboard();
  clipboard() = Clipboard{};
  clipboard().registered = std::move(names);
  clipboard().sequence = seq + 1;
  publish_clipboard();
}

std::shared_ptr<ClipboardBlock> clipboard_block(UINT format) {
  sync_clipboard();
  auto& c = clipboard();
  // An exact match ends the search even when its block is null, so a format set without data is
  // not filled in by conversion.
  for (const auto& e : c.entries)
    if (e.format == format) return e.block;
  UINT source = conversion_source(format);
  if (!source) return nullptr;
  for (const auto& e : c.entries) {
    if (e.format != source || !e.block) continue;
    HANDLE h = convert(format, e.block->handle());
    if (!h) return nullptr;
    auto block = std::make_shared<ClipboardBlock>(format, h);
    // Keeping the result gives later calls the same handle, and the `synthesized` mark keeps it
    // from being published. The push can move the vector's storage, so the loop must not go on
    // after it.
    c.entries.push_back(ClipboardEntry{format, block, true});
    return block;
  }
  return nullptr;
}

std::vector<UINT> clipboard_formats() {
  sync_clipboard();
  std::vector<UINT> out;
  for (const auto& e : clipboard().entries) out.push_back(e.format);
  // With only CF_UNICODETEXT set, the list is CF_UNICODETEXT, CF_TEXT. Once converted, CF_TEXT has
  // an entry of its own, and the first test keeps it from being listed twice.
  for (UINT f : {CF_TEXT, CF_UNICODETEXT})
    if (!has(f) && has(conversion_source(f))) out.push_back(f);
  return out;
}

}  // namespace tw::detail

using tw::detail::clipboard;

BOOL OpenClipboard(HWND owner) {
  auto& c = clipboard();
  // The window that opened the clipboard may open it again. The local tests come first because
  // open_shared_clipboard records the hold as it succeeds. Without a desktop it doesn't report
  // kHeldElsewhere, so the clipboard still opens for this process.
  if (c.held_by_other || (c.open && c.opener != owner) ||
      tw::detail::open_shared_clipboard(owner) == tw::detail::SharedOpen::kHeldElsewhere) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  tw::detail::sync_clipboard();
  c.open = true;
  c.opener = owner;
  return TRUE;
}

BOOL CloseClipboard() {
  if (!tw::detail::check_open()) return FALSE;
  clipboard().open = false;
  clipboard().opener = nullptr;
  tw::detail::close_shared_clipboard();
  return TRUE;
}

BOOL EmptyClipboard() {
  if (!tw::detail::check_open()) return FALSE;
  // Set before the clearing, which publishes the owner; set afterwards, it would be replaced by
  // the shared value at the next sync.
  clipboard().owner = clipboard().opener;
  tw::detail::clear_clipboard_data();
  return TRUE;
}

// The clipboard takes over `data`: its ClipboardBlock frees it later, unless the format is a GDI
// one. Null data still adds the format, with no block behind it.
HANDLE SetClipboardData(UINT format, HANDLE data) {
  if (!tw::detail::check_open()) return nullptr;
  if (format == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto& e = clipboard().entries;
  // Replacing a format drops it and any conversion made from the old text.
  e.erase(std::remove_if(e.begin(), e.end(),
                         [&](const tw::detail::ClipboardEntry& x) {
                           return x.format == format || (x.synthesized && tw::detail::conversion_source(x.format) == format);
                         }),
          e.end());
  std::shared_ptr<tw::detail::ClipboardBlock> block;
  if (data) block = std::make_shared<tw::detail::ClipboardBlock>(format, data);
  e.push_back(tw::detail::ClipboardEntry{format, block, false});
  ++clipboard().sequence;
  tw::detail::publish_clipboard();
  return data;
}

HANDLE GetClipboardData(UINT format) {
  if (!tw::detail::check_open()) return nullptr;
  auto& c = clipboard();
  // Each call uses up one pending failure before any lookup takes place.
  if (c.fail_get_data > 0) {
    --c.fail_get_data;
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  auto block = tw::detail::clipboard_block(format);
  if (!block) {
    if (tw::detail::has(format))
      tw::detail::fixme("GetClipboardData of a delayed-rendering format");
    SetLastError(ERROR_SUCCESS);
    return nullptr;
  }
  return block->handle();
}

BOOL IsClipboardFormatAvailable(UINT format) {
  auto formats = tw::detail::clipboard_formats();
  return std::find(formats.begin(), formats.end(), format) != formats.end();
}

int CountClipboardFormats() { return static_cast<int>(tw::detail::clipboard_formats().size()); }

// Keeps no position between calls: the list is rebuilt and the previous format is found by value.
// The last error is cleared so that a caller can tell the end of the list from a failure, as both
// return 0.
UINT EnumClipboardFormats(UINT format) {
  if (!tw::detail::check_open()) return 0;
  auto formats = tw::detail::clipboard_formats();
  SetLastError(ERROR_SUCCESS);
  if (format == 0) return formats.empty() ? 0 : formats.front();
  auto it = std::find(formats.begin(), formats.end(), format);
  if (it == formats.end() || ++it == formats.end()) return 0;
  return *it;
}

HWND GetClipboardOwner() {
  tw::detail::sync_clipboard();
  return clipboard().owner;
}

// The names live in the desktop's atom table with the registered window
// messages; `registered` mirrors the ones this process knows, by value.
UINT RegisterClipboardFormatA(LPCSTR name) {
  const UINT value = tw::user::atoms::add(name);
  if (!value) return 0;
  auto& names = clipboard().registered;
  // Registered values count from 0xC000: 0xC002 uses index 2 and needs a table of 3 names.
  if (names.size() <= value - 0xC000) names.resize(value - 0xC000 + 1);
  if (names[value - 0xC000].empty()) names[value - 0xC000] = tw::user::atoms::name_of(value).value_or(name);
  return value;
}

int GetClipboardFormatNameA(UINT format, LPSTR buffer, int size) {
  std::optional<std::string> name = tw::user::atoms::name_of(format);
  if (!name || !buffer || size <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // Copies at most size - 1 characters and a terminator, so the result is the truncated length:
  // "Format" with size 4 gives "For" and 3.
  lstrcpynA(buffer, name->c_str(), size);
  return lstrlenA(buffer);
}

DWORD GetClipboardSequenceNumber() {
  tw::detail::sync_clipboard();
  return clipboard().sequence;
}
