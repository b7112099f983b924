#pragma once
// Test driver of the edit control: its whole state as one string.
#include <string>

#include <windows.h>

namespace tw::testing {

// The edit's text with the selection in brackets ("ab[cd]e") or the caret
// as a bar when nothing is selected ("ab|cde"), then " *" when the modify
// flag is on. Read through WM_GETTEXT, EM_GETSEL and EM_GETMODIFY.
std::string EditState(HWND edit);

}  // namespace tw::testing
