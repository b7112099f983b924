/*
 * Serialises dialogs into the binary template the platform reads, and checks that spin controls
 * follow their edit. compile_dialogs makes one Builder per dialog; it appends header, font and
 * controls to a single buffer in a fixed order, and alignment is counted from that buffer's start.
 * A text that cannot be written is reported and replaced by an empty one, so a blob is stored even
 * for a faulty dialog.
 */
#include "dialogs.h"

#include <cctype>
#include <cstdio>

#include "convert.h"

namespace rc {
namespace {

constexpr std::uint32_t kDsSetFont = 0x40;
constexpr std::uint32_t kUdsAutoBuddy = 0x10;

void put16(std::vector<std::uint8_t>& b, std::uint32_t v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}
// Low word first, and low byte first within it: 0x50010000 becomes 00 00 01 50.
void put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
  put16(b, v & 0xFFFF);
  put16(b, v >> 16);
}
void align4(std::vector<std::uint8_t>& b) {
  while (b.size() % 4) b.push_back(0);
}
void put_text(std::vector<std::uint8_t>& b, const std::u16string& s) {
  for (char16_t c : s) put16(b, c);
  put16(b, 0);
}

bool iequals(const std::string& a, const char* b) {
  std::size_t i = 0;
  for (; i < a.size() && b[i]; ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  // Both must end together, so "Edit" does not match "EditBox".
  return i == a.size() && !b[i];
}

// The atoms of the platform's own classes, as templates name them.
std::uint16_t class_atom(const std::string& name) {
  // The order matters: the index is added to 0x80, so Edit gives 0x81 and ComboBox 0x85. A result
  // of zero tells the caller to write the name instead.
  static const char* const kNames[] = {"Button", "Edit", "Static", "ListBox", "ScrollBar", "ComboBox"};
  for (std::uint16_t i = 0; i < 6; ++i)
    if (iequals(name, kNames[i])) return static_cast<std::uint16_t>(0x80 + i);
  return 0;
}

std::string lang_name(std::uint16_t langid) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%04X", static_cast<unsigned>(langid));
  return buf;
}

class Builder {
 public:
  Builder(const Language& lang, const Dialog& d, Diagnostics& diag) : m_lang(lang), m_d(d), m_diag(diag) {}

  // Appends to m_b without clearing it, so a Builder serves for one call.
  std::vector<std::uint8_t> build() {
    const Dialog& d = m_d;
    // The words 1 and 0xFFFF mark the extended layout. It also swaps the order of style and
    // extended style, here and in the controls.
    if (d.extended) {
      put16(m_b, 1);
      put16(m_b, 0xFFFF);
      put32(m_b, d.help_id);
      put32(m_b, d.ex_style);
      put32(m_b, d.style);
    } else {
      put32(m_b, d.style);
      put32(m_b, d.ex_style);
    }
    put16(m_b, static_cast<std::uint32_t>(d.controls.size()));
    for (std::int16_t v : {d.x, d.y, d.cx, d.cy}) put16(m_b, static_cast<std::uint16_t>(v));
    put16(m_b, 0);  // no menu
    put16(m_b, 0);  // the dialog class
    put_text(m_b, text(d.caption, d.loc, "the caption"));
    // The platform goes by this style bit to decide whether font fields follow, so the bit is
    // tested rather than has_font; a mismatch would shift whatever comes after.
    if (d.style & kDsSetFont) {
      put16(m_b, d.font_size);
      if (d.extended) {
        put16(m_b, d.font_weight);
        m_b.push_back(d.font_italic);
        m_b.push_back(d.font_charset);
      }
      put_text(m_b, text(d.font_name, d.loc, "the font name"));
    }
    for (const DialogControl& c : d.controls) control(c);
    return m_b;
  }

 private:
  void control(const DialogControl& c) {
    // The platform expects each control on a 4-byte boundary. Padding goes before a control, so
    // the last one gets none after it.
    align4(m_b);
    if (m_d.extended) {
      put32(m_b, c.help_id);
      put32(m_b, c.ex_style);
      put32(m_b, c.style);
    } else {
      put32(m_b, c.style);
      put32(m_b, c.ex_style);
    }
    for (std::int16_t v : {c.x, c.y, c.cx, c.cy}) put16(m_b, static_cast<std::uint16_t>(v));
    if (m_d.extended)
      put32(m_b, c.id);
    else
      put16(m_b, c.id);
    if (std::uint16_t atom = class_atom(c.class_name)) {
      // 0xFFFF says that a number follows in place of a string: the class of an Edit control is
      // written FF FF 81 00.
      put16(m_b, 0xFFFF);
      put16(m_b, atom);
    } else {
      put_text(m_b, text(c.class_name, c.loc, "the class name"));
    }
    if (c.text_is_id) {
      put16(m_b, 0xFFFF);
      put16(m_b, c.text_id);
    } else {
      put_text(m_b, text(c.text, c.loc, "the text of control " + std::to_string(c.id)));
    }
    put16(m_b, 0);  // no creation data
  }

  std::u16string text(const std::string& utf8, const Location& loc, const std::string& what) {
    // The code page result serves just as a check, since the template itself holds UTF-16.
    Encoded e = utf8_to_code_page(utf8, m_lang.code_page);
    if (!e.ok) {
      if (e.bad.empty())
        m_diag.error(loc, "dialog " + m_d.name.display() + ": " + what + " is not valid UTF-8");
      else
        m_diag.error(loc, "dialog " + m_d.name.display() + ": " + what + ": character '" + e.bad +
                              "' cannot be written in code page " + std::to_string(m_lang.code_page) +
                              " of language " + lang_name(m_lang.langid));
      return {};
    }
    return utf8_to_utf16(utf8).value_or(std::u16string{});
  }

  const Language& m_lang;
  const Dialog& m_d;
  Diagnostics& m_diag;
  std::vector<std::uint8_t> m_b;
};

void check_buddies(const Dialog& d, Diagnostics& diag) {
  for (std::size_t i = 0; i < d.controls.size(); ++i) {
    const DialogControl& c = d.controls[i];
    if (!iequals(c.class_name, "msctls_updown32") || !(c.style & kUdsAutoBuddy)) continue;
    // Tested first because i - 1 would wrap around at zero.
    if (i == 0) {
      diag.error(c.loc, "spin control " + std::to_string(c.id) + " of dialog " + d.name.display() +
                            " is the first control: its buddy must come right before it");
    } else if (!iequals(d.controls[i - 1].class_name, "Edit")) {
      const DialogControl& prev = d.controls[i - 1];
      diag.error(c.loc, "spin control " + std::to_string(c.id) + " of dialog " + d.name.display() +
                            " follows control " + std::to_string(prev.id) + " of class " + prev.class_name +
                            ": its buddy edit must come right before it");
    }
  }
}

}  // namespace

void compile_dialogs(const Language& lang, CompiledLanguage& out, Diagnostics& diag) {
  for (const Dialog& d : lang.dialogs) {
    check_buddies(d, diag);
    out.dialogs.push_back({d.name, Builder(lang, d, diag).build()});
  }
}

}  // namespace rc
