#pragma once
// Writes the compiled tables as a C++ source of the tw_resources library
// (layout: platform/res/src/module.h).
#include <ostream>
#include <string>
#include <vector>

#include "compile.h"

namespace rc {

// A C++ string literal of the bytes.
std::string cpp_literal(const std::string& bytes);

// The menu and accelerator tables of one language (codegen_menu.cpp), and
// the fields of its LanguageTable row that name them.
void generate_menus(std::ostream& o, const CompiledLanguage& lang);
std::string menu_table_fields(const CompiledLanguage& lang);

// The dialog templates of one language (codegen_dialog.cpp), and the fields
// of its LanguageTable row that name them.
void generate_dialogs(std::ostream& o, const CompiledLanguage& lang);
std::string dialog_table_fields(const CompiledLanguage& lang);

// The table of byte resources (bitmaps, icons, toolbars...) of every
// language, appended to the generated source (codegen_binary.cpp).
std::string generate_binary_source(const ResourceSet& set);

std::string generate_source(const std::vector<CompiledLanguage>& languages, const std::vector<std::string>& scripts);

}  // namespace rc
