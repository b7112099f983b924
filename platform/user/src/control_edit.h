#pragma once
// The standard edit control's window class ("Edit"); see <user/edit.h>.

namespace tw::user {

// Registers the class; a row of the system class table.
void register_edit_class();

}  // namespace tw::user
