#pragma once
// The standard edit control's window class ("Edit"); see <user/edit.h>.

#include <string>

#include <wintypes.h>

namespace tw::user {

// Registers the class; a row of the system class table.
void register_edit_class();

// What a person sees of a password edit's text: the mask character once per
// character (a double-byte character of the ANSI code page is one). The
// text itself for any other window. Reads no message, so any thread may ask.
std::string shown_text(HWND hwnd, const std::string& text);

}  // namespace tw::user
