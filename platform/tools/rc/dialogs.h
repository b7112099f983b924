#pragma once
// Dialogs from the parsed scripts to the templates the program carries.
// Checks, each reported with the place of the fault:
//   - every caption, control text and font name can be written in the
//     language's code page;
//   - a spin control ("msctls_updown32") that takes its buddy automatically
//     (UDS_AUTOBUDDY) comes right after an "Edit" control, its buddy.
// Duplicate control ids in one dialog and duplicate dialogs are reported
// by the parser.
#include "compile.h"
#include "diagnostics.h"
#include "model.h"

namespace rc {

// Fills out.dialogs from lang.
void compile_dialogs(const Language& lang, CompiledLanguage& out, Diagnostics& diag);

}  // namespace rc
