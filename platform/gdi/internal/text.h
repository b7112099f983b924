#pragma once
// What the test driver asks of the text calls.
#include <string>
#include <string_view>

#include <wingdi.h>

namespace tw::gdi {

// The font file that draws the first character of text (ANSI code page) in
// the context's font; empty for the built-in font or a bad context.
std::string font_file_for(HDC hdc, std::string_view text);

}  // namespace tw::gdi
