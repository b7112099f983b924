#pragma once
// Lookup in the generated resource tables by the thread's language.
#include <wintypes.h>

#include "res/internal/module.h"

namespace tw::res {

// The resource module linked into the program, or nullptr when there is none.
const Module* linked_module();
// The table of the thread's language (Japanese for primary language 0x11,
// otherwise English), or nullptr.
const LanguageTable* thread_table();
// The string of id in the thread's language, else in English; table receives
// the table it came from. nullptr when neither has it.
const StringEntry* find_string(UINT id, const LanguageTable** table);

}  // namespace tw::res
