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

// One control of a DIALOG or DIALOGEX: the class by name (the six classes
// of the platform are written as their atoms in the template), the text (or
// a resource number, for ICON), and the final style with WS_CHILD and the
// statement's defaults applied.
struct DialogControl {
  std::string class_name;
  std::string text;          // UTF-8
  bool text_is_id = false;   // text_id names a resource (ICON "name" stays a text)
  std::uint16_t text_id = 0;
  std::uint32_t id = 0;      // 0xFFFF for IDC_STATIC (-1)
  std::uint32_t style = 0;
  std::uint32_t ex_style = 0;
  std::uint32_t help_id = 0;
  std::int16_t x = 0, y = 0, cx = 0, cy = 0;
  Location loc;
};

struct Dialog {
  ResourceName name;
  Location loc;
  bool extended = false;  // DIALOGEX
  std::int16_t x = 0, y = 0, cx = 0, cy = 0;
  std::uint32_t style = 0;
  std::uint32_t ex_style = 0;
  std::uint32_t help_id = 0;
  std::string caption;  // UTF-8
  bool has_font = false;
  std::uint16_t font_size = 0, font_weight = 0;
  std::uint8_t font_italic = 0, font_charset = 0;
  std::string font_name;  // UTF-8
  std::vector<DialogControl> controls;
};

// A resource kept as bytes: BITMAP, ICON, CURSOR and user-defined types
// read from a file beside the script, and TOOLBAR in its binary layout
// (version 1, image width, height, button count, then the button ids with
// 0 for separators, all WORDs). BITMAP drops the file header, as the
// platform stores it; ICON and CURSOR keep the whole .ico/.cur file.
struct BinaryResource {
  ResourceName name;
  std::uint16_t type_id = 0;  // RT_BITMAP 2, RT_GROUP_CURSOR 12, RT_GROUP_ICON 14, RT_TOOLBAR 241...; 0 when named
  std::string type_name;      // capitals; empty when the type is numbered
  std::vector<std::uint8_t> data;
  Location loc;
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
  std::vector<BinaryResource> binaries;
  std::vector<Dialog> dialogs;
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
