// The control channel's clipboard requests: the desktop's clipboard as this
// process sees it, and setting it as a program would (contract in
// control_protocol.h).
#include <cstdio>
#include <cstring>

#include <user/clipboard.h>
#include <winmem.h>

#include "user/internal/control_channel.h"
#include "user/internal/control_requests.h"

namespace tw::user::control {
namespace {

// Indexed by format number, CF_TEXT being 1 and CF_DIBV5 17. Slot 0 is null as no format has that
// number, so lookups start at 1.
const char* const kStandard[] = {nullptr,      "CF_TEXT",  "CF_BITMAP",  "CF_METAFILEPICT", "CF_SYLK",
                                 "CF_DIF",     "CF_TIFF",  "CF_OEMTEXT", "CF_DIB",          "CF_PALETTE",
                                 "CF_PENDATA", "CF_RIFF",  "CF_WAVE",    "CF_UNICODETEXT",  "CF_ENHMETAFILE",
                                 "CF_HDROP",   "CF_LOCALE", "CF_DIBV5"};

// A format without a name comes out as its decimal number, which format_of reads back to the same
// format.
std::string name_of(UINT format) {
  if (format >= 1 && format <= 17) return kStandard[format];
  char name[256] = {};
  if (GetClipboardFormatNameA(format, name, sizeof name) > 0) return name;
  return std::to_string(format);
}

// A format named by its standard name, a registered name or its number.
UINT format_of(const std::string& name) {
  for (UINT f = 1; f <= 17; ++f)
    if (name == kStandard[f]) return f;
  // The whole name must be digits to count as a number: "13" is format 13, while "13x" is
  // registered as a name.
  char* end = nullptr;
  const unsigned long n = std::strtoul(name.c_str(), &end, 10);
  if (!name.empty() && !*end) return static_cast<UINT>(n);
  return RegisterClipboardFormatA(name.c_str());
}

// Copies the whole block by its size, zeros included, so binary formats come through. A handle
// that cannot be locked gives an empty string.
std::string bytes_of(HANDLE h) {
  const char* p = static_cast<const char*>(GlobalLock(h));
  if (!p) return {};
  std::string out(p, GlobalSize(h));
  GlobalUnlock(h);
  return out;
}

// Holds the clipboard open for one request.
struct Opened {
  bool ok = OpenClipboard(nullptr) != FALSE;
  ~Opened() {
    if (ok) CloseClipboard();
  }
};

}  // namespace

// An empty payload asks for the summary, any other names one format whose raw bytes are the
// answer. The bytes are copied before open is destroyed, as the handle belongs to the clipboard.
Outcome clipboard(const std::string& payload) {
  Opened open;
  if (!open.ok) return {Status::kUnsupported, "the clipboard is held by another window"};
  if (!payload.empty()) {
    HANDLE h = GetClipboardData(format_of(payload));
    if (!h) return {Status::kUnsupported, "no " + payload + " on the clipboard"};
    return {Status::kOk, bytes_of(h)};
  }
  std::string out = "formats";
  for (UINT f = EnumClipboardFormats(0); f; f = EnumClipboardFormats(f)) out += " " + name_of(f);
  char owner[16];
  std::snprintf(owner, sizeof owner, "0x%08X", static_cast<unsigned>(HandleToValue(GetClipboardOwner())));
  out += std::string("\nowner ") + owner + "\nsequence " + std::to_string(GetClipboardSequenceNumber()) + "\n";
  if (HANDLE h = IsClipboardFormatAvailable(CF_TEXT) ? GetClipboardData(CF_TEXT) : nullptr) {
    const std::string bytes = bytes_of(h);
    // The text ends at its first zero or, if it has none, at the end of the block.
    out += "text " + tw::detail::quote_text(std::string(bytes.c_str(), strnlen(bytes.c_str(), bytes.size()))) + "\n";
  }
  return {Status::kOk, out};
}

Outcome set_clipboard(const std::vector<std::uint64_t>& args, const std::string& payload) {
  if (args.size() > 1 || (args.size() == 1 && args[0] != 1)) return {Status::kBadRequest, "set-clipboard takes {} or {1}"};
  UINT format = CF_TEXT;
  // Plain text gets its terminating zero here. The {1} form stores its bytes unchanged, so
  // "CF_TEXT", a line end and "abc" store three bytes, and any terminator is up to the sender.
  std::string bytes = payload + std::string(1, '\0');
  if (!args.empty()) {
    const std::size_t nl = payload.find('\n');
    if (nl == std::string::npos || nl == 0) return {Status::kBadRequest, "a format's name, a line end, the bytes"};
    format = format_of(payload.substr(0, nl));
    bytes = payload.substr(nl + 1);
  }
  // Reached with the number "0" or when registering the name failed, before the clipboard is
  // opened or emptied.
  if (!format) return {Status::kBadRequest, "not a format"};
  Opened open;
  if (!open.ok) return {Status::kUnsupported, "the clipboard is held by another window"};
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  if (void* p = h ? GlobalLock(h) : nullptr) {
    std::memcpy(p, bytes.data(), bytes.size());
    GlobalUnlock(h);
  }
  // The block is allocated before EmptyClipboard, so running out of memory leaves the old contents
  // in place. Once SetClipboardData succeeds the clipboard owns h, which is why it is freed on
  // failure alone.
  if (!h || !EmptyClipboard() || !SetClipboardData(format, h)) {
    if (h) GlobalFree(h);
    return {Status::kUnsupported, "the clipboard took nothing"};
  }
  return {Status::kOk, "sequence " + std::to_string(GetClipboardSequenceNumber())};
}

}  // namespace tw::user::control
