#pragma once
// Menus and accelerator tables from the parsed scripts to the generated
// tables. Checks, each reported with the place of the fault:
//   - every English menu and accelerator table exists in each other
//     language, or that language marks it with
//     #pragma fallback(MENU, id) / #pragma fallback(ACCELERATORS, id) (one
//     note per fallback); a language has none that English lacks, and marks
//     no fallback for one it defines or English lacks;
//   - a translated menu has the English menu's shape: the same items,
//     separators and popups in the same places, with the same ids (the
//     first difference of each menu is reported);
//   - a translated accelerator table runs the same commands in the same
//     order;
//   - every menu text can be written in its language's code page.
// Duplicate resource names and keys bound twice are reported by the parser.
#include "compile.h"
#include "diagnostics.h"
#include "model.h"

namespace rc {

void check_menus_against_english(const Language& english, const Language& lang, Diagnostics& diag);

// Fills out.menus and out.accelerators from lang.
void compile_menus(const Language& lang, CompiledLanguage& out, Diagnostics& diag);

}  // namespace rc
