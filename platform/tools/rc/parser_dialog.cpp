// DIALOG and DIALOGEX statements of the parser.
//
//   name DIALOG x, y, cx, cy             name DIALOGEX x, y, cx, cy [, helpid]
//   options, each on its own: STYLE expr, EXSTYLE expr, CAPTION "text",
//     FONT size, "face" (DIALOGEX: [, weight [, italic [, charset]]]),
//     LANGUAGE p, s, CHARACTERISTICS n, VERSION n
//   BEGIN controls END
//
// Controls (the defaults are ORed with WS_CHILD | WS_VISIBLE; a style
// written after the rectangle adds to the default, NOT x takes x away):
//   CONTROL "text", id, "class", style, x, y, cx, cy [, exstyle [, helpid]]
//   LTEXT / RTEXT / CTEXT / PUSHBUTTON / DEFPUSHBUTTON / CHECKBOX /
//   AUTOCHECKBOX / RADIOBUTTON / AUTORADIOBUTTON / GROUPBOX
//     "text", id, x, y, cx, cy [, style [, exstyle [, helpid]]]
//   EDITTEXT / COMBOBOX / LISTBOX / SCROLLBAR id, x, y, cx, cy [, style ...]
//   ICON "name" or number, id, x, y [, cx, cy [, style ...]]
// A dialog's menu and window class are not supported (reported).
#include <cstdio>

#include "parser.h"

namespace rc {
namespace {

constexpr std::uint32_t kWsChild = 0x40000000, kWsVisible = 0x10000000, kWsTabStop = 0x00010000,
                        kWsGroup = 0x00020000, kWsBorder = 0x00800000, kWsPopup = 0x80000000,
                        kWsSysMenu = 0x00080000, kWsCaption = 0x00C00000, kDsSetFont = 0x40;

struct ControlKind {
  const char* keyword;
  const char* class_name;
  std::uint32_t style;  // besides WS_CHILD | WS_VISIBLE
  bool has_text;
};
constexpr ControlKind kControlKinds[] = {
    {"LTEXT", "Static", 0x0000 | kWsGroup, true},
    {"RTEXT", "Static", 0x0002 | kWsGroup, true},
    {"CTEXT", "Static", 0x0001 | kWsGroup, true},
    {"PUSHBUTTON", "Button", 0x0000 | kWsTabStop, true},
    {"DEFPUSHBUTTON", "Button", 0x0001 | kWsTabStop, true},
    {"CHECKBOX", "Button", 0x0002 | kWsTabStop, true},
    {"AUTOCHECKBOX", "Button", 0x0003 | kWsTabStop, true},
    {"RADIOBUTTON", "Button", 0x0004, true},
    {"AUTORADIOBUTTON", "Button", 0x0009, true},
    {"GROUPBOX", "Button", 0x0007, true},
    {"EDITTEXT", "Edit", 0x0000 | kWsBorder | kWsTabStop, false},
    {"COMBOBOX", "ComboBox", 0x0001 | kWsTabStop, false},
    {"LISTBOX", "ListBox", 0x0001 | kWsBorder, false},
    {"SCROLLBAR", "ScrollBar", 0x0000, false},
    {"ICON", "Static", 0x0003, true},
};

std::string hex4(std::uint32_t v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%04X", static_cast<unsigned>(v));
  return buf;
}

}  // namespace

void Parser::dialog(const ResourceName& name, const Location& loc) { dialog_statement(name, loc, false); }
void Parser::dialogex(const ResourceName& name, const Location& loc) { dialog_statement(name, loc, true); }

std::int16_t Parser::coordinate(const char* what) {
  Location at = m_tok.loc;
  auto v = static_cast<std::int32_t>(expression().value);
  if (v < -32768 || v > 32767) m_diag.fatal(at, std::string(what) + " " + std::to_string(v) + " is out of range");
  return static_cast<std::int16_t>(v);
}

// "a | b | NOT c": ORs and removals applied in order to the base.
std::uint32_t Parser::style_expression(std::uint32_t base) {
  for (;;) {
    if (at_keyword("NOT")) {
      advance();
      base &= ~unary().value;
    } else {
      base |= and_expression().value;
    }
    if (!accept_punct("|")) return base;
  }
}

void Parser::dialog_statement(const ResourceName& name, const Location& loc, bool extended) {
  std::uint16_t langid = m_langid;
  resource_options(&langid);
  if (!code_page_of(langid)) m_diag.fatal(loc, "no ANSI code page is known for language " + hex4(langid));
  Dialog d;
  d.name = name;
  d.loc = loc;
  d.extended = extended;
  d.x = coordinate("x");
  expect_punct(",", "after the dialog's x");
  d.y = coordinate("y");
  expect_punct(",", "after the dialog's y");
  d.cx = coordinate("width");
  expect_punct(",", "after the dialog's width");
  d.cy = coordinate("height");
  if (extended && accept_punct(",")) d.help_id = expression().value;

  bool style_given = false, caption_given = false;
  std::uint32_t style = 0;
  for (;;) {
    if (at_keyword("STYLE")) {
      advance();
      style = style_expression(0);
      style_given = true;
    } else if (at_keyword("EXSTYLE")) {
      advance();
      d.ex_style = style_expression(0);
    } else if (at_keyword("CAPTION")) {
      advance();
      d.caption = string_literal("the CAPTION text");
      caption_given = true;
    } else if (at_keyword("FONT")) {
      advance();
      d.has_font = true;
      d.font_size = id_value("font size");
      expect_punct(",", "between the font size and its name");
      d.font_name = string_literal("the font name");
      if (extended && accept_punct(",")) {
        d.font_weight = id_value("font weight");
        if (accept_punct(",")) {
          d.font_italic = static_cast<std::uint8_t>(expression().value);
          if (accept_punct(",")) d.font_charset = static_cast<std::uint8_t>(expression().value);
        }
      }
    } else if (at_keyword("LANGUAGE") || at_keyword("CHARACTERISTICS") || at_keyword("VERSION")) {
      resource_options(&langid);
      if (!code_page_of(langid)) m_diag.fatal(loc, "no ANSI code page is known for language " + hex4(langid));
    } else if (at_keyword("MENU") || at_keyword("CLASS")) {
      m_diag.fatal(m_tok.loc, "dialog " + name.display() + ": " + m_tok.text + " is not supported in dialogs");
    } else {
      break;
    }
  }
  d.style = style_given ? style : (kWsPopup | kWsBorder | kWsSysMenu);
  if (caption_given) d.style |= kWsCaption;
  if (d.has_font) d.style |= kDsSetFont;
  expect_begin("of the dialog's controls");
  dialog_controls(d);

  Language& lang = language(langid);
  for (const Dialog& first : lang.dialogs) {
    if (first.name.id == name.id && first.name.text == name.text) {
      m_diag.error(loc, "dialog " + name.display() + " is defined twice in language " + hex4(langid) + " (first at " +
                            to_string(first.loc) + ")");
      return;
    }
  }
  lang.dialogs.push_back(std::move(d));
}

void Parser::dialog_controls(Dialog& d) {
  while (!accept_end()) {
    if (m_tok.kind == Tok::End) unexpected("END of dialog " + d.name.display());
    DialogControl c = dialog_control();
    // Every control of a dialog must be found by its id; IDC_STATIC (-1)
    // names the ones nobody looks for.
    if (c.id != 0xFFFF) {
      for (const DialogControl& e : d.controls) {
        if (e.id == c.id) {
          m_diag.error(c.loc, "control id " + std::to_string(c.id) + " is used twice in dialog " + d.name.display() +
                                  " (first at " + to_string(e.loc) + ")");
          break;
        }
      }
    }
    d.controls.push_back(std::move(c));
  }
}

DialogControl Parser::dialog_control() {
  DialogControl c;
  c.loc = m_tok.loc;
  if (m_tok.kind != Tok::Ident) unexpected("a control statement or END");
  const ControlKind* kind = nullptr;
  for (const ControlKind& k : kControlKinds)
    if (at_keyword(k.keyword)) kind = &k;
  bool generic = at_keyword("CONTROL");
  if (!kind && !generic) m_diag.fatal(m_tok.loc, "unknown dialog control statement " + m_tok.text);
  advance();

  auto text_or_number = [&] {
    if (m_tok.kind == Tok::String) {
      c.text = string_literal("the control's text");
    } else {
      c.text_is_id = true;
      c.text_id = id_value("resource id");
    }
    expect_punct(",", "after the control's text");
  };
  auto control_id = [&] {
    Location at = m_tok.loc;
    auto v = static_cast<std::int32_t>(expression().value);
    if (v == -1) v = 0xFFFF;
    if (v < 0 || v > 0xFFFF) m_diag.fatal(at, "control id " + std::to_string(v) + " is out of range 0..65535");
    c.id = static_cast<std::uint32_t>(v);
  };
  auto rectangle = [&](bool size_optional) {
    c.x = coordinate("x");
    expect_punct(",", "after the control's x");
    c.y = coordinate("y");
    if (size_optional && !accept_punct(",")) return;
    if (!size_optional) expect_punct(",", "after the control's y");
    c.cx = coordinate("width");
    expect_punct(",", "after the control's width");
    c.cy = coordinate("height");
  };
  auto tail = [&] {
    if (accept_punct(",")) {
      c.ex_style = style_expression(0);
      if (accept_punct(",")) c.help_id = expression().value;
    }
  };

  if (generic) {
    text_or_number();
    control_id();
    expect_punct(",", "after the control's id");
    if (m_tok.kind == Tok::String) {
      c.class_name = string_literal("the control's class");
    } else if (m_tok.kind == Tok::Ident) {
      c.class_name = m_tok.text;
      advance();
    } else {
      unexpected("the control's class");
    }
    expect_punct(",", "after the control's class");
    c.style = style_expression(kWsChild | kWsVisible);
    expect_punct(",", "after the control's style");
    rectangle(false);
    tail();
    return c;
  }

  c.class_name = kind->class_name;
  c.style = kWsChild | kWsVisible | kind->style;
  if (kind->has_text) text_or_number();
  control_id();
  expect_punct(",", "after the control's id");
  bool icon = std::string(kind->keyword) == "ICON";
  // An ICON's size may be left out.
  rectangle(icon);
  if (accept_punct(",")) {
    c.style = style_expression(c.style);
    tail();
  }
  return c;
}

}  // namespace rc
