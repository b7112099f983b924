#pragma once
// The statements of resource scripts that the compiler understands:
//   LANGUAGE primary, sub
//   STRINGTABLE [options] BEGIN id [,] "text" ... END
//   name VERSIONINFO fixed-info... BEGIN BLOCK/VALUE ... END
//   name MENU [options] BEGIN items END, the items being
//     MENUITEM "text", id [[,] option]...   options CHECKED GRAYED INACTIVE
//                                           MENUBARBREAK MENUBREAK HELP
//     MENUITEM SEPARATOR
//     POPUP "text" [[,] option]... BEGIN items END
//   name ACCELERATORS [options] BEGIN key, id [, type] [, option]... END
//     key: "A" (a character), "^A" (Ctrl and a letter, as a character), a
//     number or a virtual-key name (VK_F1...); type VIRTKEY or ASCII
//     (the default); options SHIFT, CONTROL, ALT, NOINVERT
//   #pragma fallback(id, ...)   (ids of this language that use the English text)
//   #pragma fallback(MENU, id, ...), #pragma fallback(ACCELERATORS, id, ...)
//                               (resources of this language taken from English)
//   name BITMAP "file.bmp", name ICON "file.ico", name CURSOR "file.cur",
//   name TYPE "file" (a user-defined type, by name or number): the file's
//     bytes, read from the folder of the script that names it
//   name TOOLBAR cx, cy BEGIN BUTTON id ... SEPARATOR ... END
//   name DLGINIT BEGIN raw data END: control id, message, the length as
//     two WORDs, that many bytes, ..., 0 (numbers are WORDs, strings their
//     bytes in the language's code page); the lengths are checked
//   name DIALOG x, y, cx, cy / name DIALOGEX x, y, cx, cy [, helpid]: see
//     parser_dialog.cpp for the options and control statements
// Resource types are rows of one table (kResourceTypes): a new type such as
// MENU or DIALOG is a new row and a new member function. Any other statement
// is reported as an error with its file and line.
#include <cstdint>
#include <string>

#include "model.h"
#include "preprocessor.h"

namespace rc {

class Parser {
 public:
  Parser(Preprocessor& pp, Diagnostics& diag, ResourceSet& out, std::string script);
  // Parses the whole script into the set. A syntax error is reported and
  // thrown as Fatal; faults that do not stop parsing (duplicate ids) are
  // reported and parsing goes on.
  void run();

 private:
  using TypeHandler = void (Parser::*)(const ResourceName& name, const Location& loc);
  struct ResourceType {
    const char* keyword;
    TypeHandler handler;
  };
  static const ResourceType kResourceTypes[];

  struct Value {
    std::uint32_t value = 0;
    bool is_long = false;
  };

  void advance();
  bool at_keyword(const char* keyword) const;
  bool at_punct(const char* p) const;
  bool accept_punct(const char* p);
  void expect_punct(const char* p, const char* what);
  void expect_begin(const char* what);
  bool accept_end();
  [[noreturn]] void unexpected(const std::string& wanted);

  Value expression();
  Value and_expression();
  Value additive();
  Value unary();
  std::uint16_t id_value(const char* what);
  std::string string_literal(const std::string& what);
  void resource_options(std::uint16_t* langid);

  void statement();
  void language_statement();
  void stringtable_statement();
  void fallback_pragma(const Token& t);
  void versioninfo(const ResourceName& name, const Location& loc);
  void version_items(std::vector<VersionNode>& into, const char* what);
  void menu(const ResourceName& name, const Location& loc);
  void menu_items(std::vector<MenuItem>& into, const std::string& where);
  std::uint16_t menu_options();
  void accelerators(const ResourceName& name, const Location& loc);
  Accelerator accelerator_entry();

  // DIALOG and DIALOGEX (parser_dialog.cpp).
  void dialog(const ResourceName& name, const Location& loc);
  void dialogex(const ResourceName& name, const Location& loc);
  void dialog_statement(const ResourceName& name, const Location& loc, bool extended);
  void dialog_controls(Dialog& d);
  DialogControl dialog_control();
  std::uint32_t style_expression(std::uint32_t base);
  std::int16_t coordinate(const char* what);

  // BITMAP, ICON, CURSOR, TOOLBAR, DLGINIT and user-defined types
  // (parser_binary.cpp).
  void bitmap(const ResourceName& name, const Location& loc);
  void icon(const ResourceName& name, const Location& loc);
  void cursor(const ResourceName& name, const Location& loc);
  void toolbar(const ResourceName& name, const Location& loc);
  void dlginit(const ResourceName& name, const Location& loc);
  void user_resource(const ResourceName& name, const Token& type, const Location& loc);
  std::vector<std::uint8_t> resource_file(const std::string& what);
  void add_binary(BinaryResource res);

  Language& language(std::uint16_t langid);

  Preprocessor& m_pp;
  Diagnostics& m_diag;
  ResourceSet& m_out;
  std::string m_script;
  Token m_tok;
  std::uint16_t m_langid = 0x0409;  // until the first LANGUAGE statement
};

}  // namespace rc
