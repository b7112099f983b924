#pragma once
// The tables of the program's resources as the resource compiler generates
// them (a source file of the tw_resources library) and the runtime reads
// them. The generated file defines tw_resource_module(); the runtime refers
// to it weakly, so a program linked without resources has none.
#include <cstdint>

namespace tw::res {

inline constexpr std::uint32_t kModuleFormat = 1;

struct StringEntry {
  std::uint16_t id;
  std::uint16_t length;  // bytes, without the terminating NUL
  const char* text;      // in the language's ANSI code page, NUL-terminated
};

// A resource kept as the bytes the platform would hold (VERSIONINFO,
// dialog templates).
struct BlobEntry {
  std::uint16_t id;  // 0 when named
  const char* name;  // nullptr when numbered
  const unsigned char* data;
  std::uint32_t size;
};

// A menu item, in the order of a depth-first walk: a popup's items follow
// it directly.
struct MenuItemEntry {
  std::uint16_t flags;  // MF_ bits as stored: MF_POPUP, MF_SEPARATOR, MF_CHECKED, MF_GRAYED, ...
  std::uint16_t id;     // 0 for popups and separators
  std::uint16_t count;  // MF_POPUP: the number of its own items
  const char* text;     // in the language's ANSI code page, NUL-terminated
};

struct MenuEntry {
  std::uint16_t id;            // 0 when named
  const char* name;            // nullptr when numbered; capitals
  const MenuItemEntry* items;  // nullptr for an empty menu
  std::uint32_t count;         // top-level items
};

// An accelerator as the platform's ACCEL holds it.
struct AccelEntry {
  std::uint8_t flags;  // FVIRTKEY, FNOINVERT, FSHIFT, FCONTROL, FALT
  std::uint16_t key;
  std::uint16_t cmd;
};

struct AcceleratorEntry {
  std::uint16_t id;  // 0 when named
  const char* name;  // nullptr when numbered; capitals
  const AccelEntry* entries;
  std::uint32_t count;
};

struct LanguageTable {
  std::uint16_t langid;
  std::uint16_t code_page;
  const StringEntry* strings;  // sorted by id
  std::uint32_t string_count;
  const BlobEntry* versions;
  std::uint32_t version_count;
  const MenuEntry* menus;
  std::uint32_t menu_count;
  const AcceleratorEntry* accelerators;
  std::uint32_t accelerator_count;
  // Dialog templates as the platform holds them (DLGTEMPLATE or
  // DLGTEMPLATEEX, texts in UTF-16), 4-byte aligned.
  const BlobEntry* dialogs;
  std::uint32_t dialog_count;
};

struct Module {
  std::uint32_t format;            // kModuleFormat
  const LanguageTable* languages;  // English first
  std::uint32_t language_count;
};

}  // namespace tw::res

extern "C" const tw::res::Module* tw_resource_module();
