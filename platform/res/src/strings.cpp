#include <winbase.h>
#include <winerror.h>
#include <winnls.h>
#include <winres_rt.h>

#include <cstring>
#include <string>

#include "res/internal/module.h"
#include "res/internal/tables.h"
#include "text/internal/codepage.h"

int LoadStringA(HINSTANCE, UINT id, LPSTR buffer, int size) {
  if (!buffer || size < 1) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  buffer[0] = '\0';
  const tw::res::LanguageTable* table = nullptr;
  const tw::res::StringEntry* entry = tw::res::find_string(id, &table);
  if (!entry) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return 0;
  }
  UINT acp = GetACP();
  std::string text(entry->text, entry->length);
  if (table->code_page != acp) {
    // The tables hold each language's own code page; the caller gets the
    // process's ANSI code page, with '?' for what it cannot show.
    auto wide = tw::detail::to_utf16(table->code_page, text);
    auto bytes = wide ? tw::detail::from_utf16(acp, wide->text) : std::nullopt;
    if (bytes) text = std::move(bytes->text);
  }
  std::size_t n = text.size();
  std::size_t room = static_cast<std::size_t>(size) - 1;
  if (n > room) {
    // Cut before a double-byte character that would not fit whole.
    n = 0;
    while (n < room) {
      std::size_t step = tw::detail::is_lead_byte(acp, static_cast<unsigned char>(text[n])) ? 2 : 1;
      if (n + step > room) break;
      n += step;
    }
  }
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return static_cast<int>(n);
}
