/*
 * Writes menus and accelerator tables as text for comparison in tests. Two functions call each
 * other to walk a menu: one joins the entries of a level, the other describes a single entry and
 * goes down into its submenu. MenuState gives the whole tree on one line, while DumpMenu gives
 * each top-level entry its own line. Accelerators are read from a copy of their table and named
 * key by key.
 */
#include "platform/testing/menu.h"

#include <cstdio>
#include <vector>

namespace tw::testing {
namespace {

// Goes through UTF-16, calling each conversion twice, first for the size and then for the text.
// Empty input returns early because the conversion treats a length of 0 as an error.
std::string to_utf8(const std::string& ansi) {
  if (ansi.empty()) return ansi;
  int n = MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), nullptr, 0);
  std::u16string wide(static_cast<std::size_t>(n), u'\0');
  MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), wide.data(), n);
  int m = WideCharToMultiByte(CP_UTF8, 0, wide.data(), n, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(m), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), n, out.data(), m, nullptr, nullptr);
  return out;
}

// Escapes the characters that give the output its structure, so a caption A|B reads A\|B and
// cannot pass for two entries. The state marks and # are not escaped.
std::string escape(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\\' || c == '|' || c == '[' || c == ']') out += '\\';
    if (c == '\t') {
      out += "\\t";
      continue;
    }
    out += c;
  }
  return out;
}

std::string item_text(HMENU menu, int position, const MenuFormat& format) {
  int n = GetMenuStringA(menu, static_cast<UINT>(position), nullptr, 0, MF_BYPOSITION);
  // The reported length leaves out the terminator, hence the extra byte; an empty caption still
  // gets a valid buffer.
  std::vector<char> buf(static_cast<std::size_t>(n) + 1, '\0');
  GetMenuStringA(menu, static_cast<UINT>(position), buf.data(), n + 1, MF_BYPOSITION);
  std::string text(buf.data());
  // Conversion comes before escaping: in a double-byte code page the second byte of a character
  // can equal a backslash, and escaping it first would split the character.
  return escape(format.utf8 ? to_utf8(text) : text);
}

std::string items(HMENU menu, const MenuFormat& format, const char* separator, int depth);

std::string item(HMENU menu, int position, const MenuFormat& format, int depth) {
  MENUITEMINFOA info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU;
  if (!GetMenuItemInfoA(menu, static_cast<UINT>(position), TRUE, &info)) return "<no item>";
  // Returns before the state flags are looked at, so a grayed separator is still a plain dash.
  if (info.fType & MFT_SEPARATOR) return "-";
  std::string s;
  // Gray wins when both bits are set, so (off) means disabled without being grayed.
  if (info.fState & MF_GRAYED)
    s += "(gray)";
  else if (info.fState & MF_DISABLED)
    s += "(off)";
  if (info.fState & MFS_CHECKED) s += (info.fType & MFT_RADIOCHECK) ? "(*)" : "[x]";
  if (info.fState & MFS_DEFAULT) s += "(default)";
  if (info.fType & MFT_MENUBREAK) s += "(break)";
  if (info.fType & MFT_MENUBARBREAK) s += "(barbreak)";
  if (info.fType & MFT_RIGHTJUSTIFY) s += "(right)";
  if (info.fType & MFT_BITMAP) {
    s += "(bitmap)";
  } else if (info.fType & MFT_OWNERDRAW) {
    s += "(ownerdraw)";
  } else {
    std::string text = item_text(menu, position, format);
    // An empty caption shows as a pair of quotes, unless a submenu follows whose brackets already
    // mark the entry.
    s += text.empty() && !info.hSubMenu ? "\"\"" : text;
  }
  // The depth limit ends the walk if a menu contains itself. Entries with a submenu return here
  // and so never show an id.
  if (info.hSubMenu) return s + "[" + (depth > 32 ? "..." : items(info.hSubMenu, format, "|", depth + 1)) + "]";
  if (format.ids) s += "#" + std::to_string(info.wID);
  return s;
}

std::string items(HMENU menu, const MenuFormat& format, const char* separator, int depth) {
  std::string s;
  int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    if (i > 0) s += separator;
    s += item(menu, i, format, depth);
  }
  return s;
}

std::string virtual_key_name(WORD key) {
  // The key codes of digits and capital letters equal their ASCII codes, so the code itself is the
  // name.
  if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) return std::string(1, static_cast<char>(key));
  if (key >= VK_F1 && key <= VK_F24) return "F" + std::to_string(key - VK_F1 + 1);
  if (key >= VK_NUMPAD0 && key <= VK_NUMPAD9) return "Num " + std::to_string(key - VK_NUMPAD0);
  struct Name {
    WORD key;
    const char* name;
  };
  static constexpr Name kNames[] = {
      {VK_BACK, "Backspace"}, {VK_TAB, "Tab"},      {VK_RETURN, "Enter"},   {VK_ESCAPE, "Esc"},
      {VK_SPACE, "Space"},    {VK_PRIOR, "PgUp"},   {VK_NEXT, "PgDn"},      {VK_END, "End"},
      {VK_HOME, "Home"},      {VK_LEFT, "Left"},    {VK_UP, "Up"},          {VK_RIGHT, "Right"},
      {VK_DOWN, "Down"},      {VK_INSERT, "Ins"},   {VK_DELETE, "Del"},     {VK_MULTIPLY, "Num *"},
      {VK_ADD, "Num +"},      {VK_SUBTRACT, "Num -"}, {VK_DECIMAL, "Num ."}, {VK_DIVIDE, "Num /"},
      {VK_OEM_4, "["},        {VK_OEM_6, "]"},      {VK_OEM_PLUS, "="},     {VK_OEM_MINUS, "-"},
      {VK_OEM_COMMA, ","},    {VK_OEM_PERIOD, "."}, {VK_APPS, "Apps"},
  };
  for (const Name& n : kNames)
    if (n.key == key) return n.name;
  char buf[16];
  // Keys outside the table keep their number, so two unknown keys still differ in the output.
  std::snprintf(buf, sizeof buf, "VK 0x%02X", static_cast<unsigned>(key));
  return buf;
}

}  // namespace

// With ids on, a File popup reads like &File[&Open#101|-|E&xit#102].
std::string MenuState(HMENU menu, MenuFormat format) {
  if (!IsMenu(menu)) return "<not a menu>";
  return items(menu, format, "|", 0);
}

// Submenus stay inside their parent's line, with their entries separated by bars.
std::string DumpMenu(HMENU menu, MenuFormat format) {
  if (!IsMenu(menu)) return "<not a menu>\n";
  std::string s;
  int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) s += item(menu, i, format, 0) + "\n";
  return s;
}

std::string AcceleratorKeyName(BYTE fVirt, WORD key) {
  std::string s;
  if (fVirt & FVIRTKEY) {
    if (fVirt & FCONTROL) s += "Ctrl+";
    if (fVirt & FSHIFT) s += "Shift+";
    if (fVirt & FALT) s += "Alt+";
    s += virtual_key_name(key);
  } else {
    // In a character entry Alt is the one modifier shown; Control and Shift bits are passed over.
    if (fVirt & FALT) s += "Alt+";
    // Codes 1 to 26 are control characters: 3 added to '@' gives C, shown as '^C'.
    if (key >= 1 && key <= 26)
      s += "'^" + std::string(1, static_cast<char>('@' + key)) + "'";
    else if (key >= 0x20 && key < 0x7F)
      s += "'" + std::string(1, static_cast<char>(key)) + "'";
    else
      s += "character " + std::to_string(key);
  }
  if (fVirt & FNOINVERT) s += " (noinvert)";
  return s;
}

std::string DescribeAccelerators(HACCEL table) {
  // With no destination the call returns the number of entries. A table with none gives the same
  // text as a bad handle.
  int n = CopyAcceleratorTableA(table, nullptr, 0);
  if (n <= 0) return "<not an accelerator table>";
  std::vector<ACCEL> entries(static_cast<std::size_t>(n));
  CopyAcceleratorTableA(table, entries.data(), n);
  std::string s;
  for (const ACCEL& a : entries) s += AcceleratorKeyName(a.fVirt, a.key) + " " + std::to_string(a.cmd) + "\n";
  return s;
}

}  // namespace tw::testing
