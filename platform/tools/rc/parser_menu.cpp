// MENU and ACCELERATORS statements of the parser.
#include <cctype>
#include <cstdio>

#include "parser.h"

namespace rc {
namespace {

// MF_ bits as the platform stores them in a menu template.
constexpr std::uint16_t kMfGrayed = 0x0001;
constexpr std::uint16_t kMfDisabled = 0x0002;
constexpr std::uint16_t kMfChecked = 0x0008;
constexpr std::uint16_t kMfMenuBarBreak = 0x0020;
constexpr std::uint16_t kMfMenuBreak = 0x0040;
constexpr std::uint16_t kMfHelp = 0x4000;

struct Option {
  const char* keyword;
  std::uint16_t bits;
};
constexpr Option kMenuOptions[] = {
    {"CHECKED", kMfChecked},           {"GRAYED", kMfGrayed},         {"INACTIVE", kMfDisabled},
    {"MENUBARBREAK", kMfMenuBarBreak}, {"MENUBREAK", kMfMenuBreak},   {"HELP", kMfHelp},
};

// ACCEL fVirt bits.
constexpr std::uint8_t kFVirtKey = 0x01;
constexpr std::uint8_t kFNoInvert = 0x02;
constexpr std::uint8_t kFShift = 0x04;
constexpr std::uint8_t kFControl = 0x08;
constexpr std::uint8_t kFAlt = 0x10;

struct AccelOption {
  const char* keyword;
  std::uint8_t bits;
};
// VIRTKEY and ASCII have no row because accelerator_entry() handles them apart: they choose how
// the key is read and exclude each other, while these four only add a bit.
constexpr AccelOption kAccelOptions[] = {
    {"NOINVERT", kFNoInvert}, {"SHIFT", kFShift}, {"CONTROL", kFControl}, {"ALT", kFAlt}};

// Pads to at least four digits, so 0x409 prints as 0x0409. A full 32-bit value takes 11 bytes with
// its prefix and terminator, which fits the buffer.
std::string hex4(std::uint32_t v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%04X", static_cast<unsigned>(v));
  return buf;
}

// A match needs both the number and the text to agree. The pointer refers into the vector, so it
// must be used before an element is added.
template <typename T>
const T* find_named(const std::vector<T>& list, const ResourceName& name) {
  for (const T& r : list)
    if (r.name.id == name.id && r.name.text == name.text) return &r;
  return nullptr;
}

// "Ctrl+Shift+F5" for the diagnostics.
std::string describe_key(const Accelerator& a) {
  std::string s;
  if (a.flags & kFControl) s += "Ctrl+";
  if (a.flags & kFShift) s += "Shift+";
  if (a.flags & kFAlt) s += "Alt+";
  // Without the virtual key bit the code is a character: 0x41 gives 'A' in quotes, and 3 gives
  // '^C' because '@' + 3 is C.
  if (!(a.flags & kFVirtKey)) {
    if (a.key >= 0x20 && a.key < 0x7F) return s + "'" + std::string(1, static_cast<char>(a.key)) + "'";
    if (a.key >= 1 && a.key <= 26) return s + "'^" + std::string(1, static_cast<char>('@' + a.key)) + "'";
    return s + "character " + std::to_string(a.key);
  }
  if ((a.key >= '0' && a.key <= '9') || (a.key >= 'A' && a.key <= 'Z')) return s + static_cast<char>(a.key);
  if (a.key >= 0x70 && a.key <= 0x87) return s + "F" + std::to_string(a.key - 0x70 + 1);
  return s + "virtual key " + std::to_string(a.key);
}

}  // namespace

// --- MENU ------------------------------------------------------------------

void Parser::menu(const ResourceName& name, const Location& loc) {
  // The language in force is only the starting value; resource_options() may replace it through
  // the pointer, so the code page check has to come after it.
  std::uint16_t langid = m_langid;
  resource_options(&langid);
  if (!code_page_of(langid)) m_diag.fatal(loc, "no ANSI code page is known for language " + hex4(langid));
  Menu m;
  m.name = name;
  m.loc = loc;
  expect_begin("of the MENU");
  menu_items(m.items, "MENU " + name.display());
  Language& lang = language(langid);
  // The duplicate test waits until the body has been read, so the parser stands after the menu's
  // END and can go on with the next statement. The first definition stays and this one is dropped;
  // the same name in another language is no clash.
  if (const Menu* first = find_named(lang.menus, name)) {
    m_diag.error(loc, "menu " + name.display() + " is defined twice in language " + hex4(langid) + " (first at " +
                          to_string(first->loc) + ")");
    return;
  }
  lang.menus.push_back(std::move(m));
}

// Reads up to and including the END that closes this level. A POPUP calls it again for its own
// items, so each level consumes just its own END, and a body without items leaves the list empty.
// `where` names the level in messages.
void Parser::menu_items(std::vector<MenuItem>& into, const std::string& where) {
  while (!accept_end()) {
    MenuItem item;
    item.loc = m_tok.loc;
    if (at_keyword("MENUITEM")) {
      advance();
      if (at_keyword("SEPARATOR")) {
        advance();
        item.kind = MenuItem::Kind::Separator;
      } else {
        item.text = string_literal("the text of the MENUITEM or SEPARATOR");
        expect_punct(",", "between the text and the id of the MENUITEM");
        item.id = id_value("menu item id");
        item.flags = menu_options();
      }
    } else if (at_keyword("POPUP")) {
      advance();
      item.kind = MenuItem::Kind::Popup;
      item.text = string_literal("the text of the POPUP");
      item.flags = menu_options();
      expect_begin("of the POPUP");
      menu_items(item.items, "POPUP \"" + item.text + "\"");
    } else if (m_tok.kind == Tok::End) {
      // Tok::End is the end of the input, not the END keyword, which accept_end() takes. The loop
      // depends on unexpected() not returning, or it would never get past this token.
      unexpected("END of the " + where);
    } else {
      unexpected("MENUITEM, POPUP or END in the " + where);
    }
    into.push_back(std::move(item));
  }
}

// Options after a MENUITEM's id or a POPUP's text, each preceded by an
// optional comma.
std::uint16_t Parser::menu_options() {
  std::uint16_t flags = 0;
  for (;;) {
    bool comma = accept_punct(",");
    const Option* found = nullptr;
    for (const Option& o : kMenuOptions)
      if (at_keyword(o.keyword)) found = &o;
    if (!found) {
      // A comma commits to an option. Without one, an unknown token just ends the list and is left
      // for the caller: for `, GRAYED CHECKED MENUITEM` the result is 0x0001 | 0x0008 = 0x0009 and
      // MENUITEM stays current.
      if (comma) unexpected("a menu option (CHECKED, GRAYED, INACTIVE, MENUBARBREAK, MENUBREAK, HELP)");
      return flags;
    }
    flags |= found->bits;
    advance();
  }
}

// --- ACCELERATORS ------------------------------------------------------------

void Parser::accelerators(const ResourceName& name, const Location& loc) {
  std::uint16_t langid = m_langid;
  resource_options(&langid);
  if (!code_page_of(langid)) m_diag.fatal(loc, "no ANSI code page is known for language " + hex4(langid));
  AcceleratorTable table;
  table.name = name;
  table.loc = loc;
  expect_begin("of the ACCELERATORS");
  while (!accept_end()) {
    if (m_tok.kind == Tok::End) unexpected("END of the ACCELERATORS " + name.display());
    Accelerator a = accelerator_entry();
    // The first entry of a key wins at run time; a second one is a mistake.
    for (const Accelerator& e : table.entries) {
      // NOINVERT is masked out because it does not change which key press matches. The virtual key
      // bit does count: the character 'A' and the virtual key A are both 65 yet do not clash. The
      // command ids play no part.
      if (e.key == a.key && (e.flags & ~kFNoInvert) == (a.flags & ~kFNoInvert)) {
        m_diag.error(a.loc, "key " + describe_key(a) + " is bound twice in ACCELERATORS " + name.display() +
                                " (first at " + to_string(e.loc) + ")");
        break;
      }
    }
    table.entries.push_back(a);
  }
  Language& lang = language(langid);
  if (const AcceleratorTable* first = find_named(lang.accelerators, name)) {
    m_diag.error(loc, "accelerator table " + name.display() + " is defined twice in language " + hex4(langid) +
                          " (first at " + to_string(first->loc) + ")");
    return;
  }
  lang.accelerators.push_back(std::move(table));
}

Accelerator Parser::accelerator_entry() {
  Accelerator a;
  a.loc = m_tok.loc;
  std::string key_text;
  bool is_text = m_tok.kind == Tok::String;
  if (is_text) {
    // The text is only kept here: how it becomes a key code depends on VIRTKEY, which comes after
    // the command id.
    key_text = string_literal("the key");
  } else {
    Location at = m_tok.loc;
    Value v = expression();
    if (v.value > 0xFFFF) m_diag.fatal(at, "key " + std::to_string(v.value) + " is out of range 0..65535");
    a.key = static_cast<std::uint16_t>(v.value);
  }
  expect_punct(",", "between the key and the command id");
  a.id = id_value("command id");

  bool virtkey = false, ascii = false;
  std::uint8_t options = 0;
  while (accept_punct(",")) {
    if (at_keyword("VIRTKEY")) {
      virtkey = true;
    } else if (at_keyword("ASCII")) {
      ascii = true;
    } else {
      const AccelOption* found = nullptr;
      for (const AccelOption& o : kAccelOptions)
        if (at_keyword(o.keyword)) found = &o;
      if (!found) unexpected("VIRTKEY, ASCII, NOINVERT, SHIFT, CONTROL or ALT");
      options |= found->bits;
    }
    advance();
  }
  if (virtkey && ascii) m_diag.fatal(a.loc, "an accelerator is either VIRTKEY or ASCII");

  if (is_text) {
    // "^X": Ctrl with a letter, typed as the control character.
    bool caret = key_text.size() == 2 && key_text[0] == '^';
    if (caret) {
      char c = static_cast<char>(std::toupper(static_cast<unsigned char>(key_text[1])));
      if (c < 'A' || c > 'Z') m_diag.fatal(a.loc, "\"^" + key_text.substr(1) + "\" needs a letter after ^");
      if (virtkey) m_diag.fatal(a.loc, "\"" + key_text + "\" is a control character; it cannot be VIRTKEY");
      // For "^c" this is 'C' - '@' = 67 - 64 = 3, the code of Ctrl+C.
      a.key = static_cast<std::uint16_t>(c - '@');
    } else if (key_text.size() == 1 && static_cast<unsigned char>(key_text[0]) < 0x80) {
      // With VIRTKEY "a" becomes 65, without it stays 97, so "a" and "A" are the same key only as
      // virtual keys.
      unsigned char c = static_cast<unsigned char>(key_text[0]);
      // A letter's virtual key is its capital.
      a.key = virtkey ? static_cast<std::uint16_t>(std::toupper(c)) : c;
    } else {
      m_diag.fatal(a.loc, "the key \"" + key_text + "\" must be one ASCII character or ^ and a letter");
    }
  } else if (!virtkey && !ascii) {
    // A numbered key without a type names a character, as with the usual
    // compilers; the program's scripts always say VIRTKEY.
    ascii = true;
  }
  // ALT and NOINVERT stay allowed for characters. A character carries the effect of Shift or Ctrl
  // in its own code, as "a", "A" and "^A" show.
  if (!virtkey && (options & (kFShift | kFControl)))
    m_diag.fatal(a.loc, "SHIFT and CONTROL apply to VIRTKEY accelerators only");
  a.flags = static_cast<std::uint8_t>(options | (virtkey ? kFVirtKey : 0));
  return a;
}

}  // namespace rc
