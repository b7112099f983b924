// The generated tables of menus and accelerator tables (layout:
// platform/res/internal/module.h).
#include <cstdio>

#include "codegen.h"

namespace rc {
namespace {

// Pads to at least four digits, so 0x10 is written as 0x0010.
std::string hex_flags(unsigned v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%04X", v);
  return buf;
}

}  // namespace

// Writes the item arrays first and then the tables that point to them, as C++ needs a name
// declared before use. Both passes build an array's name from the language tag and its index.
void generate_menus(std::ostream& o, const CompiledLanguage& lang) {
  const std::string tag = language_tag(lang);
  for (std::size_t m = 0; m < lang.menus.size(); ++m) {
    const CompiledMenu& menu = lang.menus[m];
    // An empty menu gets no array, but its index is still used up, so later names match; its row
    // below holds nullptr.
    if (menu.items.empty()) continue;
    o << "\n// menu " << menu.name.display() << "\nconst MenuItemEntry kMenu" << tag << "_" << m << "[] = {\n";
    for (const CompiledMenuItem& item : menu.items)
      o << "    {" << hex_flags(item.flags) << ", " << item.id << ", " << item.count << ", " << cpp_literal(item.text)
        << "},\n";
    o << "};\n";
  }
  if (!lang.menus.empty()) {
    o << "\nconst MenuEntry kMenus" << tag << "[] = {\n";
    for (std::size_t m = 0; m < lang.menus.size(); ++m) {
      const CompiledMenu& menu = lang.menus[m];
      o << "    {" << name_fields(menu.name) << ", "
        << (menu.items.empty() ? std::string("nullptr") : "kMenu" + tag + "_" + std::to_string(m)) << ", "
        << menu.count << "},\n";
    }
    o << "};\n";
  }

  for (std::size_t t = 0; t < lang.accelerators.size(); ++t) {
    const AcceleratorTable& table = lang.accelerators[t];
    if (table.entries.empty()) continue;
    o << "\n// accelerator table " << table.name.display() << "\nconst AccelEntry kAccel" << tag << "_" << t
      << "[] = {\n";
    for (const Accelerator& a : table.entries) {
      char buf[64];
      // Three 32-bit values at their widest make a row of 42 characters, which fits the buffer.
      std::snprintf(buf, sizeof buf, "    {0x%02X, %u, %u},\n", static_cast<unsigned>(a.flags),
                    static_cast<unsigned>(a.key), static_cast<unsigned>(a.id));
      o << buf;
    }
    o << "};\n";
  }
  if (!lang.accelerators.empty()) {
    o << "\nconst AcceleratorEntry kAccelerators" << tag << "[] = {\n";
    for (std::size_t t = 0; t < lang.accelerators.size(); ++t) {
      const AcceleratorTable& table = lang.accelerators[t];
      o << "    {" << name_fields(table.name) << ", "
        << (table.entries.empty() ? std::string("nullptr") : "kAccel" + tag + "_" + std::to_string(t)) << ", "
        << table.entries.size() << "},\n";
    }
    o << "};\n";
  }
}

// Makes the same emptiness tests as generate_menus, so a row names only tables that were written.
// Each part starts with a comma because it continues a row: two menus and no accelerators for 0409
// give ", kMenus0409, 2, nullptr, 0".
std::string menu_table_fields(const CompiledLanguage& lang) {
  const std::string tag = language_tag(lang);
  std::string s;
  s += lang.menus.empty() ? ", nullptr, 0" : ", kMenus" + tag + ", " + std::to_string(lang.menus.size());
  s += lang.accelerators.empty() ? ", nullptr, 0"
                                 : ", kAccelerators" + tag + ", " + std::to_string(lang.accelerators.size());
  return s;
}

}  // namespace rc
