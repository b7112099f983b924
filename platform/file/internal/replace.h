#pragma once
// The layer's one way to save a whole file: the new content goes to
// "<file>.tmp", is flushed, and only then takes the file's place. On any
// failure the temporary file is removed, the old file is untouched, the last
// error says why, and the result is FALSE.
#include <string_view>

#include <wintypes.h>

namespace tw::detail {

BOOL replace_file_contents(LPCSTR file, std::string_view bytes);

}  // namespace tw::detail
