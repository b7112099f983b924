#pragma once
// A DLGTEMPLATE with its items, written as the dialog manager reads it, for
// the layer's own dialogs (message boxes, choosers). Texts are ASCII; a
// dialog's own texts are set when it starts, in the ANSI code page.
#include <wintypes.h>
#include <winuser.h>

#include <vector>

namespace tw::detail {

class DialogTemplateWriter {
 public:
  void header(DWORD style, WORD items, short cx, short cy) {
    dword(style);
    dword(0);
    word(items);
    coords(0, 0, cx, cy);
    word(0);  // no menu
    word(0);  // the dialog class
    word(0);  // caption: set at WM_INITDIALOG
  }
  // class_atom: 0x80 button, 0x81 edit, 0x82 static, 0x85 combo box.
  void item(DWORD style, short x, short y, short cx, short cy, WORD id, WORD class_atom, const char* text) {
    while (m_bytes.size() % 4) m_bytes.push_back(0);
    dword(style | WS_CHILD | WS_VISIBLE);
    dword(0);
    coords(x, y, cx, cy);
    word(id);
    word(0xFFFF);
    word(class_atom);
    for (const char* c = text; *c; ++c) word(static_cast<WORD>(static_cast<unsigned char>(*c)));
    word(0);
    word(0);  // no creation data
  }
  const void* data() const { return m_bytes.data(); }

 private:
  void word(WORD v) {
    m_bytes.push_back(static_cast<BYTE>(v & 0xFF));
    m_bytes.push_back(static_cast<BYTE>(v >> 8));
  }
  void dword(DWORD v) {
    word(static_cast<WORD>(v & 0xFFFF));
    word(static_cast<WORD>(v >> 16));
  }
  void coords(short x, short y, short cx, short cy) {
    for (short v : {x, y, cx, cy}) word(static_cast<WORD>(v));
  }
  std::vector<BYTE> m_bytes;
};

}  // namespace tw::detail
