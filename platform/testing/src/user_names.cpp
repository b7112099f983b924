// Names of window messages and styles for the driver's printouts.
#include <cstdio>
#include <string>

#include "platform/testing/user.h"

namespace tw::testing {
namespace {

// One table row: a constant's value and its spelling, used for messages and style bits alike.
struct Name {
  UINT value;
  const char* name;
};

// The # operator takes the argument before macro expansion, so the text is the constant's name and
// not its number, and the two cannot drift apart.
#define N(x) {x, #x}
// Searched from the front, so if two constants share a value, the earlier row supplies the name.
constexpr Name kMessages[] = {
    N(WM_NULL), N(WM_CREATE), N(WM_DESTROY), N(WM_MOVE), N(WM_SIZE), N(WM_ACTIVATE), N(WM_SETFOCUS),
    N(WM_KILLFOCUS), N(WM_ENABLE), N(WM_SETREDRAW), N(WM_SETTEXT), N(WM_GETTEXT), N(WM_GETTEXTLENGTH),
    N(WM_PAINT), N(WM_CLOSE), N(WM_QUERYENDSESSION), N(WM_QUIT), N(WM_QUERYOPEN), N(WM_ERASEBKGND),
    N(WM_SYSCOLORCHANGE), N(WM_ENDSESSION), N(WM_SHOWWINDOW), N(WM_SETTINGCHANGE), N(WM_ACTIVATEAPP),
    N(WM_CANCELMODE), N(WM_SETCURSOR), N(WM_MOUSEACTIVATE), N(WM_CHILDACTIVATE), N(WM_GETMINMAXINFO),
    N(WM_NEXTDLGCTL), N(WM_DRAWITEM), N(WM_MEASUREITEM), N(WM_SETFONT), N(WM_GETFONT),
    N(WM_WINDOWPOSCHANGING), N(WM_WINDOWPOSCHANGED), N(WM_COPYDATA), N(WM_NOTIFY), N(WM_HELP),
    N(WM_CONTEXTMENU), N(WM_STYLECHANGING), N(WM_STYLECHANGED), N(WM_GETICON), N(WM_SETICON), N(WM_NCCREATE),
    N(WM_NCDESTROY), N(WM_NCCALCSIZE), N(WM_NCHITTEST), N(WM_NCPAINT), N(WM_NCACTIVATE), N(WM_GETDLGCODE),
    N(WM_NCMOUSEMOVE), N(WM_NCLBUTTONDOWN), N(WM_NCLBUTTONUP), N(WM_NCLBUTTONDBLCLK), N(WM_NCRBUTTONDOWN),
    N(WM_NCRBUTTONUP), N(WM_NCRBUTTONDBLCLK), N(WM_NCMBUTTONDOWN), N(WM_NCMBUTTONUP), N(WM_NCMBUTTONDBLCLK),
    N(WM_NCXBUTTONDOWN), N(WM_NCXBUTTONUP), N(WM_NCXBUTTONDBLCLK), N(WM_KEYDOWN), N(WM_KEYUP), N(WM_CHAR),
    N(WM_DEADCHAR), N(WM_SYSKEYDOWN), N(WM_SYSKEYUP), N(WM_SYSCHAR), N(WM_SYSDEADCHAR), N(WM_INITDIALOG),
    N(WM_COMMAND), N(WM_SYSCOMMAND), N(WM_TIMER), N(WM_HSCROLL), N(WM_VSCROLL), N(WM_INITMENU),
    N(WM_INITMENUPOPUP), N(WM_MENUSELECT), N(WM_MENUCHAR), N(WM_ENTERIDLE), N(WM_UNINITMENUPOPUP),
    N(WM_MOUSEMOVE), N(WM_LBUTTONDOWN), N(WM_LBUTTONUP), N(WM_LBUTTONDBLCLK), N(WM_RBUTTONDOWN),
    N(WM_RBUTTONUP), N(WM_RBUTTONDBLCLK), N(WM_MBUTTONDOWN), N(WM_MBUTTONUP), N(WM_MBUTTONDBLCLK),
    N(WM_MOUSEWHEEL), N(WM_XBUTTONDOWN), N(WM_XBUTTONUP), N(WM_XBUTTONDBLCLK), N(WM_MOUSEHWHEEL),
    N(WM_PARENTNOTIFY), N(WM_ENTERMENULOOP), N(WM_EXITMENULOOP), N(WM_CAPTURECHANGED), N(WM_ENTERSIZEMOVE),
    N(WM_EXITSIZEMOVE), N(WM_DROPFILES), N(WM_MOUSEHOVER), N(WM_MOUSELEAVE), N(WM_CUT), N(WM_COPY),
    N(WM_PASTE), N(WM_CLEAR), N(WM_UNDO), N(WM_HOTKEY), N(WM_PRINT), N(WM_PRINTCLIENT), N(WM_APPCOMMAND),
};

// WS_GROUP, WS_TABSTOP and the minimize and maximize box bits are left out because they overlap:
// 0x20000 is both WS_GROUP and WS_MINIMIZEBOX. StyleNames settles those by window kind. The order
// here is the order in the printout.
constexpr Name kStyles[] = {
    N(WS_POPUP), N(WS_CHILD), N(WS_MINIMIZE), N(WS_VISIBLE), N(WS_DISABLED), N(WS_CLIPSIBLINGS),
    N(WS_CLIPCHILDREN), N(WS_MAXIMIZE), N(WS_BORDER), N(WS_DLGFRAME), N(WS_VSCROLL), N(WS_HSCROLL),
    N(WS_SYSMENU), N(WS_THICKFRAME),
};

// Bits without a row here still appear in the printout, as one hex number at the end.
constexpr Name kExStyles[] = {
    N(WS_EX_DLGMODALFRAME), N(WS_EX_NOPARENTNOTIFY), N(WS_EX_TOPMOST), N(WS_EX_ACCEPTFILES),
    N(WS_EX_TRANSPARENT), N(WS_EX_MDICHILD), N(WS_EX_TOOLWINDOW), N(WS_EX_WINDOWEDGE), N(WS_EX_CLIENTEDGE),
    N(WS_EX_CONTEXTHELP), N(WS_EX_CONTROLPARENT), N(WS_EX_STATICEDGE), N(WS_EX_APPWINDOW), N(WS_EX_NOACTIVATE),
};
#undef N

std::string hex(unsigned long long v) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "0x%llx", v);
  return buf;
}

void add(std::string& out, const std::string& part) {
  if (!out.empty()) out += "|";
  out += part;
}

}  // namespace

// Exact names come first, then offsets from a base, then plain hex, so an unknown message still
// gets a distinct text.
std::string MessageName(UINT message) {
  for (const Name& n : kMessages)
    if (n.value == message) return n.name;
  if (message == WM_APP) return "WM_APP";
  if (message == WM_USER) return "WM_USER";
  // 0x8003 gives WM_APP+3. From 0xC000 up lie registered messages, whose numbers are assigned at
  // run time, so they fall through to hex.
  if (message >= WM_APP && message < 0xC000) return "WM_APP+" + std::to_string(message - WM_APP);
  // 0x0405 gives WM_USER+5. The upper bound is already ensured by the test above.
  if (message >= WM_USER && message < WM_APP) return "WM_USER+" + std::to_string(message - WM_USER);
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%04x", message);
  return buf;
}

std::string StyleNames(DWORD style, DWORD ex_style, bool child) {
  std::string out;
  // WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so both bits must be set. Testing it first
  // and clearing it keeps a captioned window from being listed with the two separate names.
  if ((style & WS_CAPTION) == WS_CAPTION) {
    add(out, "WS_CAPTION");
    style &= ~static_cast<DWORD>(WS_CAPTION);
  }
  for (const Name& n : kStyles)
    if (style & n.value) {
      add(out, n.name);
      // Clearing each named bit leaves just the unnamed ones for the hex remainder.
      style &= ~static_cast<DWORD>(n.value);
    }
  // The same two bits mean group and tab stop on a child, but minimize and maximize box on a
  // top-level window.
  if (child) {
    if (style & WS_GROUP) add(out, "WS_GROUP");
    if (style & WS_TABSTOP) add(out, "WS_TABSTOP");
  } else {
    if (style & WS_MINIMIZEBOX) add(out, "WS_MINIMIZEBOX");
    if (style & WS_MAXIMIZEBOX) add(out, "WS_MAXIMIZEBOX");
  }
  // Drops the upper half, whose bits have been named by now, and keeps the 16 bits that belong to
  // the window class. A child style of 0x50010003 prints as WS_CHILD|WS_VISIBLE|WS_TABSTOP|0x3.
  style &= 0xFFFF;
  if (style) add(out, hex(style));
  if (out.empty()) out = "0";
  std::string ex;
  for (const Name& n : kExStyles)
    if (ex_style & n.value) {
      add(ex, n.name);
      ex_style &= ~static_cast<DWORD>(n.value);
    }
  // An extended style of 0x80008 prints as WS_EX_TOPMOST|0x80000, since the higher bit has no row.
  if (ex_style) add(ex, hex(ex_style));
  if (!ex.empty()) out += " [ex " + ex + "]";
  return out;
}

}  // namespace tw::testing
