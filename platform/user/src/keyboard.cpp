// The US English keyboard layout: scan codes and characters of keys.
#include "user/internal/keyboard.h"

#include <cctype>
#include <cstring>

#include <user/input.h>

namespace tw::user::keys {
namespace {

// One row ties a virtual key to its scan code. extended separates keys that share a code: 0x47 is
// VK_NUMPAD7 without it and VK_HOME with it.
struct Key {
  BYTE vk;
  BYTE scan;
  bool extended;
};

// Row order matters to vk_of_scan, which returns the first row that fits. VK_NUMPAD5 stands before
// VK_CLEAR, so 0x4C without the extended flag gives the digit key. Each vk has one row, so find_vk
// does not depend on the order.
constexpr Key kKeys[] = {
    {VK_ESCAPE, 0x01, false}, {'1', 0x02, false}, {'2', 0x03, false}, {'3', 0x04, false}, {'4', 0x05, false},
    {'5', 0x06, false}, {'6', 0x07, false}, {'7', 0x08, false}, {'8', 0x09, false}, {'9', 0x0A, false},
    {'0', 0x0B, false}, {VK_OEM_MINUS, 0x0C, false}, {VK_OEM_PLUS, 0x0D, false}, {VK_BACK, 0x0E, false},
    {VK_TAB, 0x0F, false}, {'Q', 0x10, false}, {'W', 0x11, false}, {'E', 0x12, false}, {'R', 0x13, false},
    {'T', 0x14, false}, {'Y', 0x15, false}, {'U', 0x16, false}, {'I', 0x17, false}, {'O', 0x18, false},
    {'P', 0x19, false}, {VK_OEM_4, 0x1A, false}, {VK_OEM_6, 0x1B, false}, {VK_RETURN, 0x1C, false},
    {VK_CONTROL, 0x1D, false}, {VK_LCONTROL, 0x1D, false}, {VK_RCONTROL, 0x1D, true}, {'A', 0x1E, false},
    {'S', 0x1F, false}, {'D', 0x20, false}, {'F', 0x21, false}, {'G', 0x22, false}, {'H', 0x23, false},
    {'J', 0x24, false}, {'K', 0x25, false}, {'L', 0x26, false}, {VK_OEM_1, 0x27, false}, {VK_OEM_7, 0x28, false},
    {VK_OEM_3, 0x29, false}, {VK_SHIFT, 0x2A, false}, {VK_LSHIFT, 0x2A, false}, {VK_OEM_5, 0x2B, false},
    {'Z', 0x2C, false}, {'X', 0x2D, false}, {'C', 0x2E, false}, {'V', 0x2F, false}, {'B', 0x30, false},
    {'N', 0x31, false}, {'M', 0x32, false}, {VK_OEM_COMMA, 0x33, false}, {VK_OEM_PERIOD, 0x34, false},
    {VK_OEM_2, 0x35, false}, {VK_DIVIDE, 0x35, true}, {VK_RSHIFT, 0x36, false}, {VK_MULTIPLY, 0x37, false},
    {VK_MENU, 0x38, false}, {VK_LMENU, 0x38, false}, {VK_RMENU, 0x38, true}, {VK_SPACE, 0x39, false},
    {VK_CAPITAL, 0x3A, false}, {VK_F1, 0x3B, false}, {VK_F2, 0x3C, false}, {VK_F3, 0x3D, false},
    {VK_F4, 0x3E, false}, {VK_F5, 0x3F, false}, {VK_F6, 0x40, false}, {VK_F7, 0x41, false}, {VK_F8, 0x42, false},
    {VK_F9, 0x43, false}, {VK_F10, 0x44, false}, {VK_NUMLOCK, 0x45, false}, {VK_SCROLL, 0x46, false},
    {VK_NUMPAD7, 0x47, false}, {VK_HOME, 0x47, true}, {VK_NUMPAD8, 0x48, false}, {VK_UP, 0x48, true},
    {VK_NUMPAD9, 0x49, false}, {VK_PRIOR, 0x49, true}, {VK_SUBTRACT, 0x4A, false}, {VK_NUMPAD4, 0x4B, false},
    {VK_LEFT, 0x4B, true}, {VK_NUMPAD5, 0x4C, false}, {VK_CLEAR, 0x4C, false}, {VK_NUMPAD6, 0x4D, false},
    {VK_RIGHT, 0x4D, true}, {VK_ADD, 0x4E, false}, {VK_NUMPAD1, 0x4F, false}, {VK_END, 0x4F, true},
    {VK_NUMPAD2, 0x50, false}, {VK_DOWN, 0x50, true}, {VK_NUMPAD3, 0x51, false}, {VK_NEXT, 0x51, true},
    {VK_NUMPAD0, 0x52, false}, {VK_INSERT, 0x52, true}, {VK_DECIMAL, 0x53, false}, {VK_DELETE, 0x53, true},
    {VK_F11, 0x57, false}, {VK_F12, 0x58, false}, {VK_LWIN, 0x5B, true}, {VK_RWIN, 0x5C, true},
    {VK_APPS, 0x5D, true},
};

const Key* find_vk(BYTE vk) {
  for (const Key& k : kKeys)
    if (k.vk == vk) return &k;
  return nullptr;
}

// Unshifted and shifted characters of the printing keys other than letters.
struct Printing {
  BYTE vk;
  char plain;
  char shifted;
};
// char_of searches this table by key and key_of_char by character. The numeric-pad operators are
// left out and handled in char_of, so '*' maps back to Shift+8 (0x138) and not to VK_MULTIPLY.
constexpr Printing kPrinting[] = {
    {'1', '1', '!'}, {'2', '2', '@'}, {'3', '3', '#'}, {'4', '4', '$'}, {'5', '5', '%'}, {'6', '6', '^'},
    {'7', '7', '&'}, {'8', '8', '*'}, {'9', '9', '('}, {'0', '0', ')'}, {VK_OEM_1, ';', ':'},
    {VK_OEM_PLUS, '=', '+'}, {VK_OEM_COMMA, ',', '<'}, {VK_OEM_MINUS, '-', '_'}, {VK_OEM_PERIOD, '.', '>'},
    {VK_OEM_2, '/', '?'}, {VK_OEM_3, '`', '~'}, {VK_OEM_4, '[', '{'}, {VK_OEM_5, '\\', '|'},
    {VK_OEM_6, ']', '}'}, {VK_OEM_7, '\'', '"'}, {VK_SPACE, ' ', ' '},
};

}  // namespace

BYTE scan_code(BYTE vk) {
  const Key* k = find_vk(vk);
  return k ? k->scan : 0;
}

bool extended(BYTE vk) {
  const Key* k = find_vk(vk);
  return k && k->extended;
}

// The first pass wants code and extended flag to agree and passes over the left-hand names, so
// 0x2A gives VK_SHIFT and 0x1D gives VK_CONTROL. The second pass ignores the flag: 0x5B exists
// only as an extended key, yet still gives VK_LWIN when ext is false. An unknown code gives 0.
BYTE vk_of_scan(BYTE scan, bool ext) {
  for (const Key& k : kKeys)
    if (k.scan == scan && k.extended == ext && k.vk != VK_LSHIFT && k.vk != VK_LCONTROL && k.vk != VK_LMENU)
      return k.vk;
  for (const Key& k : kKeys)
    if (k.scan == scan) return k.vk;
  return 0;
}

int char_of(BYTE vk, bool shift, bool ctrl, bool alt, bool caps) {
  // This test must come first, since the letter and Ctrl branches below look at ctrl alone. Alt
  // without Ctrl changes nothing here.
  if (ctrl && alt) return 0;
  if (vk >= 'A' && vk <= 'Z') {
    if (ctrl) return vk - 'A' + 1;
    // Shift and Caps Lock cancel each other: with both on, 'A' (0x41) becomes 'a' (0x61). Caps
    // Lock has no effect outside this letter branch.
    return (shift != caps) ? vk : vk - 'A' + 'a';
  }
  // Every case of this switch returns, so the code below runs only without Ctrl. That is how Enter
  // can give '\n' here and '\r' there.
  if (ctrl) {
    switch (vk) {
      case VK_OEM_4: return 0x1B;
      case VK_OEM_5: return 0x1C;
      case VK_OEM_6: return 0x1D;
      case VK_RETURN: return '\n';
      case VK_BACK: return 0x7F;
      case VK_SPACE: return ' ';
      case VK_ESCAPE: return 0x1B;
      default: return 0;
    }
  }
  switch (vk) {
    case VK_RETURN: return '\r';
    case VK_BACK: return '\b';
    case VK_TAB: return '\t';
    case VK_ESCAPE: return 0x1B;
    case VK_MULTIPLY: return '*';
    case VK_ADD: return '+';
    case VK_SUBTRACT: return '-';
    case VK_DECIMAL: return '.';
    case VK_DIVIDE: return '/';
    default: break;
  }
  // The digits do not depend on Shift or on Num Lock: VK_NUMPAD7 is always '7'.
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) return '0' + (vk - VK_NUMPAD0);
  for (const Printing& p : kPrinting)
    if (p.vk == vk) return shift ? p.shifted : p.plain;
  return 0;
}

// The low byte of the result is the virtual key and the high byte the shift state: 'a' gives 0x41,
// 'A' gives 0x141.
SHORT key_of_char(CHAR c) {
  // CHAR may be signed. Without the cast, values above 0x7F would turn negative, which toupper
  // does not accept and the range tests would misjudge.
  const unsigned char ch = static_cast<unsigned char>(c);
  if (ch >= 'a' && ch <= 'z') return static_cast<SHORT>(std::toupper(ch));
  if (ch >= 'A' && ch <= 'Z') return static_cast<SHORT>(0x100 | ch);
  // These must be tested before the Ctrl+letter range below, which contains four of them. '\t' is
  // 9 and would otherwise come out as Ctrl+I (0x249) instead of the Tab key.
  switch (ch) {
    case '\r': return VK_RETURN;
    case '\n': return 0x200 | VK_RETURN;
    case '\b': return VK_BACK;
    case '\t': return VK_TAB;
    case 0x1B: return VK_ESCAPE;
    default: break;
  }
  // The inverse of the Ctrl branch for letters in char_of: 3 gives 'A' + 2, which is 'C', so the
  // result is 0x243.
  if (ch >= 1 && ch <= 26) return static_cast<SHORT>(0x200 | ('A' + ch - 1));
  for (const Printing& p : kPrinting) {
    if (p.plain == static_cast<char>(ch)) return p.vk;
    if (p.shifted == static_cast<char>(ch)) return static_cast<SHORT>(0x100 | p.vk);
  }
  return -1;
}

}  // namespace tw::user::keys

UINT MapVirtualKeyA(UINT code, UINT type) {
  using namespace tw::user::keys;
  switch (type) {
    case MAPVK_VK_TO_VSC: return code <= 0xFF ? scan_code(static_cast<BYTE>(code)) : 0;
    // No extended flag can be passed in, so a shared code such as 0x48 gives the numeric-pad key,
    // VK_NUMPAD8.
    case MAPVK_VSC_TO_VK: return code <= 0xFF ? vk_of_scan(static_cast<BYTE>(code), false) : 0;
    case MAPVK_VK_TO_CHAR: {
      int ch = code <= 0xFF ? char_of(static_cast<BYTE>(code), false, false, false, false) : 0;
      // char_of without Shift types a lower-case letter, but this mapping reports the capital: 'A'
      // gives 0x41, not 0x61.
      if (code >= 'A' && code <= 'Z') ch = static_cast<int>(code);
      return static_cast<UINT>(ch);
    }
    default: return 0;
  }
}

SHORT VkKeyScanA(CHAR ch) { return tw::user::keys::key_of_char(ch); }
