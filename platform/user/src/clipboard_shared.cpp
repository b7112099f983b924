// The clipboard shared by the processes of the desktop: one desktop file
// holds the clipboard's formats with their bytes, its owner, its sequence
// number and who holds it open. Each process keeps a mirror (clipboard()),
// brought up to date from the file before every look and written to it
// after every change.
#include <cstring>

#include <user/clipboard.h>
#include <winmem.h>

#include "base/internal/fixme.h"
#include "user/internal/clipboard.h"
#include "user/internal/desktop_files.h"
#include "user/internal/xproc_bytes.h"

namespace tw::detail {
namespace {

constexpr std::string_view kFile = "clipboard";
constexpr std::uint32_t kMagic = 0x31424354;  // "TCB1"

// What a GDI format holds is a handle of its process: only the format
// crosses.
bool is_local_format(UINT format) { return format == CF_BITMAP || format == CF_PALETTE || format == CF_ENHMETAFILE; }

struct SharedEntry {
  UINT format = 0;
  bool has_bytes = false;  // false: delayed rendering, or a format of the publisher's process
  std::string bytes;
};

struct Shared {
  DWORD sequence = 0;
  tw::user::desktop::Process publisher{};
  bool open = false;
  tw::user::desktop::Process opener_process{};
  DWORD opener = 0;
  DWORD owner = 0;
  std::vector<SharedEntry> entries;
};

std::string encode(const Shared& s) {
  tw::user::bytes::Writer w;
  w.u32(kMagic);
  w.u32(s.sequence);
  w.u32(s.publisher.pid);
  w.u64(s.publisher.start);
  w.u32(s.open ? 1 : 0);
  w.u32(s.opener_process.pid);
  w.u64(s.opener_process.start);
  w.u32(s.opener);
  w.u32(s.owner);
  w.u32(static_cast<std::uint32_t>(s.entries.size()));
  for (const SharedEntry& e : s.entries) {
    w.u32(e.format);
    w.u32(e.has_bytes ? 1 : 0);
    w.str(e.bytes);
  }
  return std::move(w.out());
}

// A damaged or missing file reads as an empty clipboard.
Shared decode(const std::string& bytes) {
  Shared s;
  tw::user::bytes::Reader r(bytes);
  if (r.u32() != kMagic) return Shared{};
  s.sequence = r.u32();
  s.publisher.pid = r.u32();
  s.publisher.start = r.u64();
  s.open = r.u32() != 0;
  s.opener_process.pid = r.u32();
  s.opener_process.start = r.u64();
  s.opener = r.u32();
  s.owner = r.u32();
  const std::uint32_t count = r.u32();
  for (std::uint32_t i = 0; r.ok() && i < count; ++i) {
    SharedEntry e;
    e.format = r.u32();
    e.has_bytes = r.u32() != 0;
    e.bytes = r.str(r.left());
    if (r.ok()) s.entries.push_back(std::move(e));
  }
  return r.ok() ? s : Shared{};
}

bool read_shared(Shared& s) {
  std::string bytes;
  if (!tw::user::desktop::read_file(kFile, bytes)) return false;
  s = decode(bytes);
  return true;
}

std::string block_bytes(HANDLE h) {
  const SIZE_T size = GlobalSize(h);
  const void* p = GlobalLock(h);
  if (!p) return {};
  std::string out(static_cast<const char*>(p), size);
  GlobalUnlock(h);
  return out;
}

HANDLE block_of(const std::string& bytes) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  if (void* p = h ? GlobalLock(h) : nullptr) {
    if (!bytes.empty()) std::memcpy(p, bytes.data(), bytes.size());
    GlobalUnlock(h);
  }
  return h;
}

DWORD synced_sequence = 0;  // the file's sequence the mirror holds

}  // namespace

void sync_clipboard() {
  Shared s;
  if (!read_shared(s) || s.sequence == 0) return;  // no desktop, or nothing published yet
  Clipboard& c = clipboard();
  c.owner = ValueToHandle<HWND>(s.owner);
  if (s.sequence == synced_sequence) return;
  synced_sequence = s.sequence;
  c.sequence = s.sequence;
  if (s.publisher == tw::user::desktop::self_process()) return;  // the mirror made it
  std::vector<ClipboardEntry> entries;
  for (const SharedEntry& e : s.entries) {
    std::shared_ptr<ClipboardBlock> block;
    if (e.has_bytes)
      if (HANDLE h = block_of(e.bytes)) block = std::make_shared<ClipboardBlock>(e.format, h);
    entries.push_back(ClipboardEntry{e.format, block, false});
  }
  c.entries = std::move(entries);
}

void publish_clipboard() {
  Clipboard& c = clipboard();
  DWORD published = 0;
  const bool ok = tw::user::desktop::update_file(kFile, [&](std::string& bytes) {
    Shared s = decode(bytes);
    s.sequence = std::max(s.sequence, c.sequence) + 1;
    s.publisher = tw::user::desktop::self_process();
    s.owner = HandleToValue(c.owner);
    s.entries.clear();
    for (const ClipboardEntry& e : c.entries) {
      if (e.synthesized) continue;
      SharedEntry out{e.format, false, {}};
      if (e.block && !is_local_format(e.format)) {
        out.has_bytes = true;
        out.bytes = block_bytes(e.block->handle());
      }
      s.entries.push_back(std::move(out));
    }
    published = s.sequence;
    bytes = encode(s);
    return true;
  });
  if (!ok) return;
  c.sequence = published;
  synced_sequence = published;
}

SharedOpen open_shared_clipboard(HWND opener) {
  SharedOpen result = SharedOpen::kNoDesktop;
  const auto self = tw::user::desktop::self_process();
  tw::user::desktop::update_file(kFile, [&](std::string& bytes) {
    Shared s = decode(bytes);
    const bool other = s.open && !(s.opener_process == self) && tw::user::desktop::alive(s.opener_process);
    if (other) {
      result = SharedOpen::kHeldElsewhere;
      return false;
    }
    s.open = true;
    s.opener_process = self;
    s.opener = HandleToValue(opener);
    bytes = encode(s);
    result = SharedOpen::kOpened;
    return true;
  });
  return result;
}

void close_shared_clipboard() {
  const auto self = tw::user::desktop::self_process();
  tw::user::desktop::update_file(kFile, [&](std::string& bytes) {
    Shared s = decode(bytes);
    if (!s.open || !(s.opener_process == self)) return false;
    s.open = false;
    s.opener_process = {};
    s.opener = 0;
    bytes = encode(s);
    return true;
  });
}

}  // namespace tw::detail
