#pragma once
// Writes the compiled tables as a C++ source of the tw_resources library
// (layout: platform/res/internal/module.h).
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "compile.h"

namespace rc {

// A C++ string literal of the bytes.
std::string cpp_literal(const std::string& bytes);
// The four hex digits of a language id that name its tables ("0409").
std::string language_tag(const CompiledLanguage& lang);
// "id, name" of a numbered or named resource (id 0 for a named one).
std::string name_fields(const ResourceName& name);
// The bytes as the body of an unsigned char array initialiser, 16 a line.
std::string byte_rows(const std::vector<std::uint8_t>& bytes);
// One row of a blob table: the resource's name and the array holding it.
std::string blob_entry(const ResourceName& name, const std::string& array);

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
