#pragma once
// Dialog templates of the generated resource tables.
#include <wintypes.h>

namespace tw::res {

// The template named by name (MAKEINTRESOURCE id or a name, case-blind) in
// the thread's language, else in English; nullptr when neither has it.
const void* find_dialog_template(LPCSTR name);

}  // namespace tw::res
