/*
 * Works directly on the layer's clipboard state, so a test can play another program that holds or
 * fills the clipboard. That state is shared, and ScopedClipboard resets it at both ends of its
 * life. Text and Owner sync before they read, and PutText publishes after it wrote.
 */
#include "platform/testing/clipboard.h"

#include <cstring>
#include <memory>

#include <user/clipboard.h>
#include <winmem.h>

#include "user/internal/clipboard.h"

namespace tw::testing {

using tw::detail::clipboard;

ScopedClipboard::ScopedClipboard() { tw::detail::reset_clipboard(); }
ScopedClipboard::~ScopedClipboard() { tw::detail::reset_clipboard(); }

void ScopedClipboard::HoldByOtherOwner(bool held) { clipboard().held_by_other = held; }
void ScopedClipboard::FailNextGetData(int n) { clipboard().fail_get_data = n; }

HWND ScopedClipboard::OtherWindow() { return ValueToHandle<HWND>(0x7FFF0000u); }

// Acts as a copy made elsewhere: the old data goes, one CF_TEXT block with its terminating NUL
// comes in, OtherWindow() becomes the owner and the sequence number rises, all before the state is
// published.
void ScopedClipboard::PutText(const std::string& text) {
  auto& c = clipboard();
  tw::detail::clear_clipboard_data();
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
  std::memcpy(GlobalLock(h), text.c_str(), text.size() + 1);
  GlobalUnlock(h);
  c.entries.push_back(tw::detail::ClipboardEntry{CF_TEXT, std::make_shared<tw::detail::ClipboardBlock>(CF_TEXT, h), false});
  c.owner = OtherWindow();
  ++c.sequence;
  tw::detail::publish_clipboard();
}

std::optional<std::string> ScopedClipboard::Text() const {
  tw::detail::sync_clipboard();
  for (const auto& e : clipboard().entries) {
    if (e.format != CF_TEXT || !e.block) continue;
    HANDLE h = e.block->handle();
    SIZE_T size = GlobalSize(h);
    const char* p = static_cast<const char*>(GlobalLock(h));
    if (!p) return std::nullopt;
    // The block's size bounds the scan, as the data need not contain a NUL.
    std::string s(p, strnlen(p, size));
    GlobalUnlock(h);
    return s;
  }
  return std::nullopt;
}

std::string ScopedClipboard::Formats() const {
  static const char* const kNames[] = {nullptr,     "CF_TEXT",   "CF_BITMAP", "CF_METAFILEPICT", "CF_SYLK",
                                       "CF_DIF",    "CF_TIFF",   "CF_OEMTEXT", "CF_DIB",         "CF_PALETTE",
                                       "CF_PENDATA", "CF_RIFF",  "CF_WAVE",   "CF_UNICODETEXT", "CF_ENHMETAFILE",
                                       "CF_HDROP",  "CF_LOCALE", "CF_DIBV5"};
  std::string out;
  for (UINT f : tw::detail::clipboard_formats()) {
    if (!out.empty()) out += ' ';
    // Slot 0 of kNames is null, so the range has to start at 1.
    if (f >= 1 && f <= 17) {
      out += kNames[f];
    } else if (f >= 0xC000 && f - 0xC000 < clipboard().registered.size()) {
      // Registered formats are numbered from 0xC000, so 0xC002 is registered[2].
      out += clipboard().registered[f - 0xC000];
    } else {
      // Other formats print in decimal: 0x81 comes out as 129.
      out += std::to_string(f);
    }
  }
  return out;
}

bool ScopedClipboard::IsOpen() const { return clipboard().open; }
HWND ScopedClipboard::Owner() const {
  tw::detail::sync_clipboard();
  return clipboard().owner;
}

}  // namespace tw::testing
