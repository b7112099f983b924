#pragma once
// The keyboard layout of the layer: US English, scan code set 1.
#include <wintypes.h>

namespace tw::user::keys {

BYTE scan_code(BYTE vk);
// Keys of the navigation cluster, right Ctrl / Alt, numeric-pad Divide...
bool extended(BYTE vk);
BYTE vk_of_scan(BYTE scan, bool extended);
// The character a key types, 0 when none. ctrl without alt gives the control
// characters (Ctrl+A is 1); ctrl with alt gives none.
int char_of(BYTE vk, bool shift, bool ctrl, bool alt, bool caps);
// The key and shift state (1 Shift, 2 Ctrl) that type ch, or -1.
SHORT key_of_char(CHAR ch);

}  // namespace tw::user::keys
