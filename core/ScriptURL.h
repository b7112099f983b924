#pragma once
// Texts that would run script rather than open a page.
#include <afx.h>

#include <string_view>

// TRUE when the text, past leading blanks and control characters, begins
// with "javascript:" or "vbscript:" in any case. Tabs and line breaks inside
// the scheme count for nothing, as URL parsers drop them. Text dropped or
// handed in from outside is refused when this holds.
BOOL IsScriptURL(std::string_view text);
