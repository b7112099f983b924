#pragma once
// From the parsed scripts to the tables the program carries: strings in each
// language's ANSI code page, version resources as binary blobs. Checks, each
// reported with the place of the fault:
//   - every English string exists in each other language, or that language
//     marks it with #pragma fallback(id) (one note per fallback);
//   - a fallback mark names an English string that the language does not
//     translate; a language has no string that English lacks;
//   - every text can be written in its language's code page;
//   - menus and accelerator tables: see menus.h;
//   - dialogs: see dialogs.h.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "diagnostics.h"
#include "model.h"

namespace rc {

struct CompiledVersion {
  ResourceName name;
  std::vector<std::uint8_t> blob;
};

// A menu item of the generated table (module.h): depth first, a popup's
// items right after it.
struct CompiledMenuItem {
  std::uint16_t flags = 0;  // MF_ bits, with MF_POPUP / MF_SEPARATOR for those kinds
  std::uint16_t id = 0;
  std::uint16_t count = 0;  // a popup's direct items
  std::string text;         // bytes in the language's code page
};

struct CompiledMenu {
  ResourceName name;
  std::uint32_t count = 0;  // top-level items
  std::vector<CompiledMenuItem> items;
};

// A dialog template as the platform holds it (DLGTEMPLATE or DLGTEMPLATEEX,
// texts in UTF-16), built by dialogs.cpp.
struct CompiledDialog {
  ResourceName name;
  std::vector<std::uint8_t> blob;
};

struct CompiledLanguage {
  std::uint16_t langid = 0;
  std::uint16_t code_page = 0;
  std::vector<std::pair<std::uint16_t, std::string>> strings;  // by id, bytes in code_page
  std::vector<CompiledVersion> versions;
  std::vector<CompiledMenu> menus;
  std::vector<AcceleratorTable> accelerators;
  std::vector<CompiledDialog> dialogs;
};

// Languages in id order; English first. Faults are reported to diag.
std::vector<CompiledLanguage> compile(const ResourceSet& set, Diagnostics& diag);

}  // namespace rc
