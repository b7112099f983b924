// Reading dialog templates, DLGTEMPLATE and DLGTEMPLATEEX alike.
#include <cstring>

#include <winnls.h>

#include "base/internal/fixme.h"
#include "user/internal/dialog.h"

namespace tw::user {
namespace {

// Turns a binary dialog template into a DialogTemplate that create_dialog can use.
// read_dialog_template moves a Reader forward through the header, the optional font and then the
// items, so fields must be read in exactly their stored order, even those whose values are
// dropped. Both template formats end in the same structure, with texts converted to the ANSI code
// page. A null template, a menu or a window class gives no result.
class Reader {
 public:
  explicit Reader(const BYTE* p) : m_base(p), m_p(p) {}
  WORD word() {
    WORD v;
    // Copied bytewise because the position need not be aligned for the type.
    std::memcpy(&v, m_p, 2);
    m_p += 2;
    return v;
  }
  DWORD dword() {
    DWORD v;
    std::memcpy(&v, m_p, 4);
    m_p += 4;
    return v;
  }
  short coord() { return static_cast<short>(word()); }
  BYTE byte() { return *m_p++; }
  // Alignment counts from the start of the template, not from the memory address.
  void align4() {
    while ((m_p - m_base) % 4) ++m_p;
  }
  // A UTF-16 text in the ANSI code page.
  std::string text() {
    std::u16string w;
    for (WORD c = word(); c; c = word()) w.push_back(static_cast<char16_t>(c));
    // The conversion call treats a length of zero as an error, so an empty text returns early.
    if (w.empty()) return {};
    // The first call only measures. The length is passed explicitly, so the count includes no
    // terminator.
    int n = WideCharToMultiByte(CP_ACP, 0, reinterpret_cast<LPCWSTR>(w.data()), static_cast<int>(w.size()), nullptr,
                                0, nullptr, nullptr);
    std::string s(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
    if (n > 0)
      WideCharToMultiByte(CP_ACP, 0, reinterpret_cast<LPCWSTR>(w.data()), static_cast<int>(w.size()), s.data(), n,
                          nullptr, nullptr);
    return s;
  }
  // A name field: 0 (none), 0xFFFF and a number, or a text.
  struct Name {
    bool none = false;
    std::optional<WORD> number;
    std::string text;
  };
  Name name() {
    Name n;
    WORD first;
    // Looks at the word without moving on, because in a text it is the first character and text()
    // must read it again.
    std::memcpy(&first, m_p, 2);
    if (first == 0) {
      m_p += 2;
      n.none = true;
    } else if (first == 0xFFFF) {
      m_p += 2;
      n.number = word();
    } else {
      n.text = text();
    }
    return n;
  }

 private:
  const BYTE* m_base;
  const BYTE* m_p;
};

const char* atom_class(WORD atom) {
  switch (atom) {
    case 0x80: return "Button";
    case 0x81: return "Edit";
    case 0x82: return "Static";
    case 0x83: return "ListBox";
    case 0x84: return "ScrollBar";
    case 0x85: return "ComboBox";
    default: return nullptr;
  }
}

}  // namespace

std::optional<DialogTemplate> read_dialog_template(const void* templ) {
  if (!templ) return std::nullopt;
  Reader r(static_cast<const BYTE*>(templ));
  DialogTemplate t;
  WORD first = r.word(), second = r.word();
  // In the older format these two words are the halves of the style: 0x0000 and 0x8000 would make
  // 0x80000000.
  t.extended = first == 1 && second == 0xFFFF;
  if (t.extended) {
    t.help_id = r.dword();
    t.ex_style = r.dword();
    t.style = r.dword();
  } else {
    t.style = static_cast<DWORD>(first) | (static_cast<DWORD>(second) << 16);
    t.ex_style = r.dword();
  }
  WORD count = r.word();
  t.x = r.coord();
  t.y = r.coord();
  t.cx = r.coord();
  t.cy = r.coord();
  if (!r.name().none) {
    tw::detail::fixme("dialog template with a menu");
    return std::nullopt;
  }
  if (!r.name().none) {
    tw::detail::fixme("dialog template with a window class");
    return std::nullopt;
  }
  t.caption = r.text();
  // The font fields are present only with this style bit; reading them without it would shift
  // everything after them.
  if (t.style & DS_SETFONT) {
    t.font_size = r.word();
    if (t.extended) {
      r.word();  // weight
      r.byte();  // italic
      r.byte();  // charset
    }
    t.font_name = r.text();
  }
  for (WORD i = 0; i < count; ++i) {
    // Items start on a 4-byte boundary, while the texts before them can end on any even offset.
    r.align4();
    DialogItem item;
    if (t.extended) {
      item.help_id = r.dword();
      item.ex_style = r.dword();
      item.style = r.dword();
    } else {
      // The two style words come in the opposite order to the extended format.
      item.style = r.dword();
      item.ex_style = r.dword();
    }
    item.x = r.coord();
    item.y = r.coord();
    item.cx = r.coord();
    item.cy = r.coord();
    // The id takes four bytes in the extended format and two in the older one.
    item.id = t.extended ? r.dword() : r.word();
    Reader::Name cls = r.name();
    if (cls.number) {
      const char* name = atom_class(*cls.number);
      // An unlisted number becomes a name such as "#144" for 0x90, which create_items then looks
      // up like any other class.
      item.class_name = name ? name : "#" + std::to_string(*cls.number);
    } else {
      item.class_name = cls.text;
    }
    Reader::Name text = r.name();
    // A number in the text field names a resource, so it is kept apart and the item's text stays
    // empty.
    if (text.number)
      item.text_id = text.number;
    else
      item.text = text.text;
    WORD extra = r.word();
    for (WORD b = 0; b < extra; ++b) r.byte();  // creation data: not passed on
    t.items.push_back(std::move(item));
  }
  return t;
}

}  // namespace tw::user
