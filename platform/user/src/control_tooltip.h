#pragma once
// Tooltips: the window procedure in control_tooltip.cpp keeps the tools of
// each tooltip window (rules in commctrl_tooltip.h).
#include <commctrl.h>

namespace tw::user {

// Registers "tooltips_class32"; a row of the system class table.
void register_tooltip_class();

}  // namespace tw::user
