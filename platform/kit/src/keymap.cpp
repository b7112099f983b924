// The kit's keyboard map: the frame's accelerator table as rows of command
// texts and keys, in a dialog of the kit's resources.
#include <bcgcb.h>
#include <bcgkeymap.h>

#include <cstdio>
#include <map>

// Lists a frame's accelerators, one row per command, in an owner-drawn list box. GetRows copies
// the accelerator table, groups its keys by command and joins the command's text and its keys with
// a tab. OnInitDialog puts these rows into the list as strings; when the list asks for an item to
// be drawn, WindowProc passes it to DrawRow, which splits the string at the tab into two columns.
// The tab is thus the contract between GetRows and DrawRow.
IMPLEMENT_DYNAMIC(CBCGKeyboardMapDlg, CDialog)

namespace {

// Names of the keys that are no letter or digit.
const char* key_name(WORD vk) {
  switch (vk) {
    case VK_BACK: return "Backspace";
    case VK_TAB: return "Tab";
    case VK_RETURN: return "Enter";
    case VK_PAUSE: return "Pause";
    case VK_ESCAPE: return "Esc";
    case VK_SPACE: return "Space";
    case VK_PRIOR: return "PgUp";
    case VK_NEXT: return "PgDn";
    case VK_END: return "End";
    case VK_HOME: return "Home";
    case VK_LEFT: return "Left";
    case VK_UP: return "Up";
    case VK_RIGHT: return "Right";
    case VK_DOWN: return "Down";
    case VK_INSERT: return "Ins";
    case VK_DELETE: return "Del";
    case VK_MULTIPLY: return "Num *";
    case VK_ADD: return "Num +";
    case VK_SUBTRACT: return "Num -";
    case VK_DECIMAL: return "Num .";
    case VK_DIVIDE: return "Num /";
    case VK_BROWSER_BACK: return "Browser Back";
    case VK_BROWSER_FORWARD: return "Browser Forward";
    case VK_BROWSER_REFRESH: return "Browser Refresh";
    case VK_BROWSER_STOP: return "Browser Stop";
    case VK_BROWSER_SEARCH: return "Browser Search";
    case VK_BROWSER_FAVORITES: return "Browser Favorites";
    case VK_BROWSER_HOME: return "Browser Home";
    case VK_OEM_1: return ";";
    case VK_OEM_PLUS: return "=";
    case VK_OEM_COMMA: return ",";
    case VK_OEM_MINUS: return "-";
    case VK_OEM_PERIOD: return ".";
    case VK_OEM_2: return "/";
    case VK_OEM_3: return "`";
    case VK_OEM_4: return "[";
    case VK_OEM_5: return "\\";
    case VK_OEM_6: return "]";
    case VK_OEM_7: return "'";
    // KeyText takes nullptr as the sign to show the key's number instead.
    default: return nullptr;
  }
}

std::vector<ACCEL> entries_of(HACCEL table) {
  // With no buffer the call only returns the number of entries, which sizes the vector for the
  // second call. A null table gives an empty vector.
  const int count = table ? ::CopyAcceleratorTableA(table, nullptr, 0) : 0;
  std::vector<ACCEL> entries(static_cast<std::size_t>(count > 0 ? count : 0));
  if (count > 0) ::CopyAcceleratorTableA(table, entries.data(), count);
  return entries;
}

// A menu item's text without its mnemonic marks ("&&" stays one "&") and
// without the key column after a tab.
std::string plain_menu_text(const char* text) {
  std::string out;
  for (const char* p = text; *p && *p != '\t'; ++p) {
    if (*p == '&') {
      // A single mark is skipped, while of a double one the second is kept: "Save && E&xit"
      // followed by a tab and "Ctrl+Q" becomes "Save & Exit".
      if (p[1] != '&') continue;
      ++p;
    }
    out += *p;
  }
  return out;
}

// The text of the command's item in the menu or its submenus, found depth
// first; false when the menu holds none.
bool menu_text(HMENU menu, UINT id, std::string& out, int depth = 0) {
  const int count = menu ? ::GetMenuItemCount(menu) : 0;
  // Bounds the recursion, so a menu nested too deeply ends the search of that branch and not the
  // stack.
  if (depth > 16) return false;
  for (int i = 0; i < count; ++i) {
    if (HMENU sub = ::GetSubMenu(menu, i)) {
      if (menu_text(sub, id, out, depth + 1)) return true;
      // An item that opens a submenu is not compared itself, only what lies below it.
      continue;
    }
    if (::GetMenuItemID(menu, i) != id) continue;
    char text[256] = {};
    ::GetMenuStringA(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
    out = plain_menu_text(text);
    // An item with the right command but no text does not end the search; a later one may have a
    // label.
    if (!out.empty()) return true;
  }
  return false;
}

// Tries the menus in order, then the command's string resource, then falls back to the bare
// number, so a row has some text. The menu bar's menu is asked first because a kit frame with a
// menu bar has its window menu taken off, and GetMenu then finds nothing.
std::string command_text(CFrameWnd* frame, UINT id) {
  std::string text;
  std::vector<HMENU> menus;
  if (frame->IsKindOf(RUNTIME_CLASS(CBCGMDIFrameWnd))) menus.push_back(static_cast<CBCGMDIFrameWnd*>(frame)->GetMenuBarMenu());
  menus.push_back(frame->m_hMenuDefault);
  menus.push_back(::GetMenu(frame->m_hWnd));
  for (HMENU m : menus)
    if (m && menu_text(m, id, text)) return text;
  CString prompt;
  if (prompt.LoadString(id)) {
    text = static_cast<LPCTSTR>(prompt);
    // Only the part before the newline is kept, which in the framework's prompt strings is the
    // status text; the tooltip follows it. Without a newline, find gives npos and the whole text
    // stays.
    text = text.substr(0, text.find('\n'));
    if (!text.empty()) return text;
  }
  return std::to_string(id);
}

}  // namespace

CBCGKeyboardMapDlg::CBCGKeyboardMapDlg(CFrameWnd* pWndParentFrame)
    : CDialog(BCGKEYMAP_IDD, pWndParentFrame), m_pFrame(pWndParentFrame) {}

CBCGKeyboardMapDlg::~CBCGKeyboardMapDlg() = default;

// Modifiers come first, in a fixed order, then the key. Each branch appends something, so the
// result is never empty, and GetRows relies on that.
std::string CBCGKeyboardMapDlg::KeyText(const ACCEL& accel) {
  std::string out;
  if (accel.fVirt & FCONTROL) out += "Ctrl+";
  if (accel.fVirt & FSHIFT) out += "Shift+";
  if (accel.fVirt & FALT) out += "Alt+";
  const WORD key = accel.key;
  if (!(accel.fVirt & FVIRTKEY)) {
    // A character: a control character is Ctrl and its letter.
    if (key >= 1 && key <= 26)
      out += "Ctrl+" + std::string(1, static_cast<char>('A' + key - 1));
    else
      out += static_cast<char>(key);
  } else if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) {
    // Virtual key codes of digits and capital letters equal their character codes, so the key is
    // its own text.
    out += static_cast<char>(key);
  } else if (key >= VK_F1 && key <= VK_F1 + 23) {
    // VK_F1 to VK_F24 are consecutive: VK_F1 + 4 gives "F5".
    out += "F" + std::to_string(key - VK_F1 + 1);
  } else if (key >= VK_NUMPAD0 && key <= VK_NUMPAD0 + 9) {
    out += "Num " + std::to_string(key - VK_NUMPAD0);
  } else if (const char* name = key_name(key)) {
    out += name;
  } else {
    char code[16];
    // A WORD has at most five digits, so "#65535" and its terminator fit the buffer.
    std::snprintf(code, sizeof code, "#%u", static_cast<unsigned>(key));
    out += code;
  }
  return out;
}

std::vector<std::string> CBCGKeyboardMapDlg::GetRows(CFrameWnd* pFrame) {
  std::vector<std::string> rows;
  if (!pFrame || !pFrame->m_hWnd) return rows;
  // The map sorts by command number, so this vector keeps the order in which commands first appear
  // in the table.
  std::vector<WORD> order;
  std::map<WORD, std::string> keys;
  for (const ACCEL& a : entries_of(pFrame->m_hAccelTable)) {
    std::string& k = keys[a.cmd];
    // An empty string means that the command has not been seen yet. Two entries for one command,
    // Ctrl+C and Ctrl+Ins, give one row with "Ctrl+C, Ctrl+Ins".
    if (k.empty()) order.push_back(a.cmd);
    k += (k.empty() ? "" : ", ") + KeyText(a);
  }
  for (WORD id : order) rows.push_back(command_text(pFrame, id) + "\t" + keys[id]);
  return rows;
}

BOOL CBCGKeyboardMapDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  HWND list = ::GetDlgItem(m_hWnd, BCGKEYMAP_IDC_LIST);
  if (list)
    for (const std::string& row : GetRows(m_pFrame))
      ::SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.c_str()));
  return TRUE;
}

LRESULT CBCGKeyboardMapDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // An owner-drawn control's parent gets this message, with the control's identifier in wParam;
  // TRUE says it was handled.
  if (message == WM_DRAWITEM && wParam == BCGKEYMAP_IDC_LIST && lParam) {
    DrawRow(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    return TRUE;
  }
  return CDialog::WindowProc(message, wParam, lParam);
}

void CBCGKeyboardMapDlg::DrawRow(const DRAWITEMSTRUCT& dis) {
  // The item number is -1 when the list is empty and only the focus is to be shown.
  if (dis.itemID == static_cast<UINT>(-1)) return;
  const LRESULT length = ::SendMessageA(dis.hwndItem, LB_GETTEXTLEN, dis.itemID, 0);
  if (length < 0) return;
  // LB_GETTEXTLEN leaves out the terminator that LB_GETTEXT writes, hence one character more here
  // and the resize after the call.
  std::string row(static_cast<std::size_t>(length) + 1, '\0');
  ::SendMessageA(dis.hwndItem, LB_GETTEXT, dis.itemID, reinterpret_cast<LPARAM>(row.data()));
  row.resize(static_cast<std::size_t>(length));
  const std::size_t tab = row.find('\t');
  const std::string text = row.substr(0, tab);
  const std::string keys = tab == std::string::npos ? std::string() : row.substr(tab + 1);
  const bool selected = (dis.itemState & ODS_SELECTED) != 0;
  RECT r = dis.rcItem;
  ::FillRect(dis.hDC, &r, ::GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  ::SetBkMode(dis.hDC, TRANSPARENT);
  ::SetTextColor(dis.hDC, ::GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  // The keys take the right two fifths.
  const int split = r.left + (r.right - r.left) * 3 / 5;
  // For a row from 0 to 300 the split is at 180: the text runs from 2 to 176 and the keys from 180
  // to 298, so the columns never touch.
  RECT left{r.left + 2, r.top, split - 4, r.bottom};
  RECT right{split, r.top, r.right - 2, r.bottom};
  // DT_NOPREFIX draws an "&" as it is; the mnemonic marks were already taken out of menu texts.
  const UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
  ::DrawTextA(dis.hDC, text.c_str(), static_cast<int>(text.size()), &left, format);
  ::DrawTextA(dis.hDC, keys.c_str(), static_cast<int>(keys.size()), &right, format);
  // Drawn last, since the fill of the row would cover it.
  if (dis.itemState & ODS_FOCUS) ::DrawFocusRect(dis.hDC, &r);
}
