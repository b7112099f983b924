#pragma once
// The in-process Internet Shortcut class (see intshcut.h) and the ".url"
// file format it reads and writes.
#include <optional>
#include <string>
#include <string_view>

#include <intshcut.h>

namespace tw::inet {

HRESULT create_internet_shortcut(REFIID riid, void** ppv);

// The value of the first key "URL" in a section "[InternetShortcut]" of the
// file's bytes; nullopt when there is none. A value stops at a NUL byte.
std::optional<std::string> parse_url_file(std::string_view bytes);
// The bytes of a shortcut file holding the URL (no URL line when empty).
std::string format_url_file(std::string_view url);

}  // namespace tw::inet
