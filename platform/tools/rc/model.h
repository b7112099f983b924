#pragma once
// What the resource compiler collects from the scripts, per language.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "diagnostics.h"

namespace rc {

// A resource is named by a number or, when its name is not a defined
// number, by its text.
struct ResourceName {
  std::uint32_t id = 0;
  std::string text;  // empty for a numbered resource
  std::string display() const { return text.empty() ? std::to_string(id) : text; }
};

struct StringResource {
  std::string text;  // UTF-8, as written in the script
  Location loc;
};

// One node of a VERSIONINFO block tree: a BLOCK (children) or a VALUE.
struct VersionNode {
  std::string key;
  bool is_block = false;
  bool is_text = false;               // VALUE with string data
  std::string text;                   // is_text: UTF-8 without a terminating NUL
  std::vector<std::uint8_t> binary;   // !is_text: little-endian WORDs and DWORDs
  std::vector<VersionNode> children;  // is_block
  Location loc;
};

struct VersionInfo {
  ResourceName name;
  Location loc;
  std::uint16_t file_version[4] = {0, 0, 0, 0};
  std::uint16_t product_version[4] = {0, 0, 0, 0};
  std::uint32_t flags_mask = 0;
  std::uint32_t flags = 0;
  std::uint32_t os = 0;
  std::uint32_t type = 0;
  std::uint32_t subtype = 0;
  std::vector<VersionNode> blocks;
};

// One item of a MENU: a command (text and id; an empty text is a placeholder
// item that the program fills at run time), a separator, or a popup with
// its own items. flags holds the MF_ option bits written after the id
// (CHECKED, GRAYED, INACTIVE, MENUBARBREAK, MENUBREAK, HELP).
struct MenuItem {
  enum class Kind { Command, Separator, Popup };
  Kind kind = Kind::Command;
  std::string text;  // UTF-8, as written in the script
  std::uint16_t id = 0;
  std::uint16_t flags = 0;
  std::vector<MenuItem> items;  // Popup
  Location loc;
};

struct Menu {
  ResourceName name;
  Location loc;
  std::vector<MenuItem> items;
};

// One entry of an ACCELERATORS table, as the platform's ACCEL holds it.
struct Accelerator {
  std::uint8_t flags = 0;  // FVIRTKEY 0x01, FNOINVERT 0x02, FSHIFT 0x04, FCONTROL 0x08, FALT 0x10
  std::uint16_t key = 0;   // a virtual key with FVIRTKEY, else a character code
  std::uint16_t id = 0;
  Location loc;
};

struct AcceleratorTable {
  ResourceName name;
  Location loc;
  std::vector<Accelerator> entries;
};

struct Language {
  std::uint16_t langid = 0;
  std::uint16_t code_page = 0;
  std::string script;  // the script that set it first
  std::map<std::uint16_t, StringResource> strings;
  std::map<std::uint16_t, Location> fallbacks;  // ids marked to fall back to English
  std::vector<VersionInfo> versions;
  std::vector<Menu> menus;
  std::vector<AcceleratorTable> accelerators;
  // Numbered menus and accelerator tables that use the English resource.
  std::map<std::uint16_t, Location> menu_fallbacks;
  std::map<std::uint16_t, Location> accelerator_fallbacks;
};

struct ResourceSet {
  std::map<std::uint16_t, Language> languages;  // by language id
};

// The ANSI code page of a language's tables, or 0 when the compiler does not
// know it.
inline std::uint16_t code_page_of(std::uint16_t langid) {
  switch (langid & 0x3FF) {
    case 0x09:
      return 1252;  // English
    case 0x11:
      return 932;  // Japanese
    default:
      return 0;
  }
}

inline bool is_english(std::uint16_t langid) { return (langid & 0x3FF) == 0x09; }

}  // namespace rc
