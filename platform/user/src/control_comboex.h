#pragma once
// The extended combo box ("ComboBoxEx32"; behaviour in commctrl_comboex.h).
#include <string>

#include <wintypes.h>

namespace tw::user {

// Registers "ComboBoxEx32"; a row of the system class table.
void register_comboex_class();
// "count N", "item I \"text\" image=N selimage=N" per item, "selection I",
// "dropped 0|1".
std::string describe_comboex(HWND hwnd);

}  // namespace tw::user
