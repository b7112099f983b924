#pragma once
// The clipboard's state inside the layer, for the OLE clipboard and the test
// driver.
#include <memory>
#include <string>
#include <vector>

#include <wintypes.h>

namespace tw::detail {

// A block the clipboard owns. It is freed when the last holder lets go: the
// clipboard when the data are replaced, or a medium lent out by the OLE
// clipboard after that.
class ClipboardBlock {
 public:
  ClipboardBlock(UINT format, HANDLE h) : m_format(format), m_handle(h) {}
  ~ClipboardBlock();
  ClipboardBlock(const ClipboardBlock&) = delete;
  ClipboardBlock& operator=(const ClipboardBlock&) = delete;
  HANDLE handle() const { return m_handle; }

 private:
  UINT m_format;
  HANDLE m_handle;
};

struct ClipboardEntry {
  UINT format = 0;
  std::shared_ptr<ClipboardBlock> block;  // NULL for delayed rendering
  bool synthesized = false;               // a conversion offered for another text format
};

struct Clipboard {
  std::vector<ClipboardEntry> entries;  // in the order set
  bool open = false;
  HWND opener = nullptr;
  HWND owner = nullptr;
  bool held_by_other = false;       // test driver: another window holds it
  int fail_get_data = 0;            // test driver: GetClipboardData failures to come
  DWORD sequence = 1;
  std::vector<std::string> registered;  // names of 0xC000, 0xC001, ... this process registered ("" between)
};

Clipboard& clipboard();
// Frees every block and forgets the formats (not the registered names).
void clear_clipboard_data();
// Frees everything and forgets every state but the registered names.
void reset_clipboard();
// The block of a format, offering the text conversions; NULL when missing.
std::shared_ptr<ClipboardBlock> clipboard_block(UINT format);
// Every format available, conversions included, in enumeration order.
std::vector<UINT> clipboard_formats();

// The desktop's clipboard (clipboard_shared.cpp). sync_clipboard brings the
// mirror up to date when another process changed the clipboard;
// publish_clipboard writes the mirror's formats and owner after a change of
// this process (a GDI format crosses as its number only). Without a desktop
// both do nothing and the clipboard is the process's own.
void sync_clipboard();
void publish_clipboard();
enum class SharedOpen { kOpened, kHeldElsewhere, kNoDesktop };
// Opens the desktop's clipboard for this process's window, unless a live
// process of the desktop holds it.
SharedOpen open_shared_clipboard(HWND opener);
void close_shared_clipboard();

}  // namespace tw::detail
