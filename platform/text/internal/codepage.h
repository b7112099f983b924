#pragma once
// Conversions between code pages and UTF-16 through the C library's iconv.
#include <optional>
#include <string>
#include <string_view>

#include <wintypes.h>

namespace tw::detail {

// The ANSI code page of the process.
UINT ansi_code_page();
void set_ansi_code_page(UINT cp);
// CP_ACP, CP_THREAD_ACP and CP_OEMCP resolved to a real number.
UINT resolve_code_page(UINT cp);
// The iconv name of a code page, or nullptr when the layer does not know it.
const char* iconv_name(UINT cp);
bool is_lead_byte(UINT cp, unsigned char b);

struct Converted {
  std::u16string text;
  bool invalid = false;  // some input could not be converted
};
struct ConvertedBytes {
  std::string text;
  bool used_default = false;
};
// Invalid input becomes U+FFFD (to wide) or default_char (to bytes).
std::optional<Converted> to_utf16(UINT cp, std::string_view bytes);
std::optional<ConvertedBytes> from_utf16(UINT cp, std::u16string_view text, char default_char = '?');

// The thread locale as SetThreadLocale left it: 0 while the thread has set
// none (GetThreadLocale then follows the ANSI code page).
LCID thread_locale_setting();
void set_thread_locale_setting(LCID lcid);

// Simple case folding of one UTF-16 unit (letters of the scripts the
// program's code pages hold).
char16_t fold_lower(char16_t c);
char16_t fold_upper(char16_t c);

}  // namespace tw::detail
