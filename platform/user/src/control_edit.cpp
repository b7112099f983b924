// The edit control's window procedure: one line per message, each calling a
// handler that works on the control's EditModel and tells the parent.
#include "user/src/control_edit.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

#include <user/clipboard.h>
#include <user/edit.h>
#include <user/keystate.h>
#include <user/messages.h>
#include <user/msgbox.h>
#include <user/queue.h>
#include <user/styles.h>
#include <user/window.h>
#include <winmem.h>
#include <winnls.h>

#include "base/internal/fixme.h"
#include "user/src/control_edit_model.h"
#include "user/src/control_paint.h"
#include "user/internal/wnd.h"

namespace tw::user {

namespace {

using edit::Change;
using edit::EditModel;

// The state of each edit, by handle. Kept apart from the window so that a
// reset of the window system, which runs no procedure, leaves nothing
// unreachable; a handle made again starts afresh at WM_NCCREATE.
struct EditState {
  EditModel model;
  // Zero for a plain edit. A nonzero mask also blocks copy and cut, and makes a double click
  // select the whole line.
  char password_char = 0;
  BYTE pending_lead = 0;  // lead byte of a double-byte character being typed
  // The handle given by WM_SETFONT, never deleted here; null leaves the device context's own font
  // in use.
  HFONT font = nullptr;
  ctl::EditView view;  // where the picture is scrolled
};
using StatePtr = std::shared_ptr<EditState>;

// Guards the map alone, not the EditState objects, which handlers use without a lock.
std::mutex g_mutex;
std::map<HWND, StatePtr>& states() {
  static auto* m = new std::map<HWND, StatePtr>;
  return *m;
}

// Returns a shared reference, so a handler's state outlives the map entry when the window is
// destroyed in the middle of a message.
StatePtr state_of(HWND hwnd) {
  std::lock_guard lock(g_mutex);
  auto it = states().find(hwnd);
  return it == states().end() ? nullptr : it->second;
}

DWORD style_of(HWND hwnd) { return static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE)); }
bool has(HWND hwnd, DWORD style) { return (style_of(hwnd) & style) != 0; }
bool key_down(int vk) { return (GetKeyState(vk) & 0x8000) != 0; }

// Sent synchronously, so the parent's code runs before this returns. The IsWindow test drops later
// notifications once the parent has destroyed the edit: if EN_UPDATE does so, EN_CHANGE is not
// sent.
void notify(HWND hwnd, WORD code) {
  HWND parent = GetParent(hwnd);
  if (!parent || !IsWindow(hwnd)) return;
  SendMessageA(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), code), reinterpret_cast<LPARAM>(hwnd));
}

// EN_MAXTEXT first (the refusal is known before the text changes), then
// EN_UPDATE and EN_CHANGE for a change. The parent may destroy the edit
// in any of them.
void announce(HWND hwnd, Change c) {
  if (c.truncated) notify(hwnd, EN_MAXTEXT);
  if (c.changed) {
    notify(hwnd, EN_UPDATE);
    notify(hwnd, EN_CHANGE);
  }
}

// Letters as ES_UPPERCASE / ES_LOWERCASE want them (single-byte ASCII
// letters; double-byte characters are left alone).
std::string cased(HWND hwnd, std::string text) {
  DWORD style = style_of(hwnd);
  if (!(style & (ES_UPPERCASE | ES_LOWERCASE))) return text;
  for (size_t i = 0; i < text.size(); ++i) {
    BYTE b = static_cast<BYTE>(text[i]);
    // Skips the trail byte as well, because it can have the value of an ASCII letter, such as
    // 0x61, and changing it would turn the pair into another character.
    if (IsDBCSLeadByte(b) && i + 1 < text.size()) {
      ++i;
      continue;
    }
    if ((style & ES_UPPERCASE) && b >= 'a' && b <= 'z') text[i] = static_cast<char>(b - 'a' + 'A');
    if ((style & ES_LOWERCASE) && b >= 'A' && b <= 'Z') text[i] = static_cast<char>(b - 'A' + 'a');
  }
  return text;
}

// --- handlers -----------------------------------------------------------------

LRESULT OnNcCreate(HWND hwnd, const CREATESTRUCTA* cs) {
  auto s = std::make_shared<EditState>();
  LPCSTR name = cs ? cs->lpszName : nullptr;
  // A value up to 0xFFFF is a resource ordinal in place of a pointer and must not be read as text.
  if (name && reinterpret_cast<std::uintptr_t>(name) > 0xFFFF) s->model.set_text(name);
  if (cs && (cs->style & ES_PASSWORD)) s->password_char = '*';
  if (cs && (cs->style & ES_MULTILINE)) tw::detail::fixme("Edit ES_MULTILINE (edits as one line)");
  {
    // Stored before DefWindowProcA runs, so messages sent from there find the state. Assignment
    // also replaces an entry left over from an earlier window with the same handle.
    std::lock_guard lock(g_mutex);
    states()[hwnd] = s;
  }
  return DefWindowProcA(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(cs));
}

// Drops only the map's reference; the one held by EditMessage keeps the state alive until the
// message has been handled.
void OnNcDestroy(HWND hwnd) {
  std::lock_guard lock(g_mutex);
  states().erase(hwnd);
}

LRESULT OnSetText(HWND hwnd, EditState& s, LPCSTR text) {
  s.model.set_text(text ? text : "");
  // Forgets a half-typed double-byte character, whose lead byte would otherwise join the next byte
  // typed into the new text.
  s.pending_lead = 0;
  // Hands the model's text to the default procedure, so that the window's own copy agrees with it.
  DefWindowProcA(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(s.model.text().c_str()));
  // Old and new text are not compared: a single-line edit announces a change even when the same
  // text is set again, and a multiline one announces nothing.
  if (!has(hwnd, ES_MULTILINE)) announce(hwnd, Change{true, false});
  return TRUE;
}

// The size includes the terminator, and a character that does not fit whole is left out. With size
// 4 and a text of "ab" plus a double-byte character, n reaches 2, the next step would make 4 > 3,
// and the result is "ab" with 2 returned.
LRESULT OnGetText(EditState& s, WPARAM size, LPSTR buffer) {
  if (!buffer || size == 0) return 0;
  const std::string& t = s.model.text();
  size_t n = 0;
  while (n < t.size()) {  // whole characters only
    size_t step = s.model.next(n) - n;
    if (n + step > size - 1) break;
    n += step;
  }
  std::memcpy(buffer, t.data(), n);
  buffer[n] = '\0';
  return static_cast<LRESULT>(n);
}

// The step for user edits, kept for undo in every case; OnReplaceSel goes to the model directly
// because its caller decides about undo.
void Replace(HWND hwnd, EditState& s, const std::string& text, bool limited, EditModel::Kind kind) {
  announce(hwnd, s.model.replace(text, limited, true, kind));
}

void OnChar(HWND hwnd, EditState& s, BYTE c) {
  std::string typed;
  // A double-byte character arrives as two WM_CHAR messages. The waiting lead byte is tested
  // first, since its trail byte may itself look like a lead byte or a plain letter.
  if (s.pending_lead) {
    typed = {static_cast<char>(s.pending_lead), static_cast<char>(c)};
    s.pending_lead = 0;
  } else if (IsDBCSLeadByte(c)) {
    s.pending_lead = c;
    return;
  } else {
    switch (c) {
      // The control codes go back through the window procedure as messages, so a subclass sees
      // them just like the same commands sent by a program.
      case 0x03: SendMessageA(hwnd, WM_COPY, 0, 0); return;   // Ctrl+C
      case 0x16: SendMessageA(hwnd, WM_PASTE, 0, 0); return;  // Ctrl+V
      case 0x18: SendMessageA(hwnd, WM_CUT, 0, 0); return;    // Ctrl+X
      case 0x1A: SendMessageA(hwnd, WM_UNDO, 0, 0); return;   // Ctrl+Z
      case 0x08:                                               // Backspace
        if (has(hwnd, ES_READONLY)) return;
        // Without a selection the character before the caret is selected and then replaced by
        // nothing. At the start of the text that selection is empty, so nothing is removed.
        if (!s.model.has_selection()) s.model.select(s.model.prev(s.model.caret()), s.model.caret());
        Replace(hwnd, s, "", false, EditModel::Kind::Other);
        return;
      default: break;
    }
    if (c < 0x20 || c == 0x7F) return;  // Tab, Enter, Esc, Ctrl+letters: not text here
    typed = std::string(1, static_cast<char>(c));
  }
  if (has(hwnd, ES_READONLY)) return;
  // Holds typed characters to digits; a double-byte character fails on its size. OnPaste and
  // OnReplaceSel do not consult ES_NUMBER.
  if (has(hwnd, ES_NUMBER) && !(typed.size() == 1 && typed[0] >= '0' && typed[0] <= '9')) {
    MessageBeep(0xFFFFFFFF);
    return;
  }
  Replace(hwnd, s, cased(hwnd, typed), true, EditModel::Kind::Typing);
}

// Extending keeps the anchor, otherwise both ends meet at the target. With anchor 2 and caret 5,
// moving to 6 selects 2 to 6 when extending and leaves a bare caret at 6 when not.
void Move(EditState& s, size_t to, bool extend) {
  s.model.select(extend ? s.model.anchor() : to, to);
}

void OnKeyDown(HWND hwnd, EditState& s, int vk) {
  EditModel& m = s.model;
  bool shift = key_down(VK_SHIFT), ctrl = key_down(VK_CONTROL);
  switch (vk) {
    case VK_LEFT:
      // An unshifted arrow first collapses a selection to the edge on its side: with 2 to 5
      // selected, Left goes to 2 and Right to 5, without a further step. With Shift the caret
      // itself moves by one character.
      Move(s, (m.has_selection() && !shift) ? m.sel_start() : m.prev(m.caret()), shift);
      break;
    case VK_RIGHT:
      Move(s, (m.has_selection() && !shift) ? m.sel_end() : m.next(m.caret()), shift);
      break;
    case VK_HOME: Move(s, 0, shift); break;
    case VK_END: Move(s, m.text().size(), shift); break;
    case VK_DELETE:
      if (shift) {
        SendMessageA(hwnd, WM_CUT, 0, 0);
        break;
      }
      if (has(hwnd, ES_READONLY)) break;
      // Mirrors Backspace: takes the character after the caret, or an empty selection at the end
      // of the text.
      if (!m.has_selection()) m.select(m.caret(), m.next(m.caret()));
      Replace(hwnd, s, "", false, EditModel::Kind::Other);
      break;
    case VK_INSERT:
      if (ctrl) SendMessageA(hwnd, WM_COPY, 0, 0);
      else if (shift) SendMessageA(hwnd, WM_PASTE, 0, 0);
      break;
    default: break;
  }
}

void OnCopy(HWND hwnd, EditState& s) {
  if (s.password_char || !s.model.has_selection()) return;
  // Copied out before the clipboard is touched, because emptying it can send a message to its
  // previous owner, whose code might alter this edit.
  std::string text = s.model.selected();
  if (!OpenClipboard(hwnd)) return;
  EmptyClipboard();
  // Clipboard memory must be movable, and CF_TEXT data ends in a zero byte, hence the extra one.
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
  if (void* p = h ? GlobalLock(h) : nullptr) {
    std::memcpy(p, text.c_str(), text.size() + 1);
    GlobalUnlock(h);
    // Once SetClipboardData succeeds the system owns the block and it must not be freed here; on
    // failure it is still ours to free.
    if (!SetClipboardData(CF_TEXT, h)) GlobalFree(h);
  }
  CloseClipboard();
}

void OnClear(HWND hwnd, EditState& s) {
  if (has(hwnd, ES_READONLY) || !s.model.has_selection()) return;
  Replace(hwnd, s, "", false, EditModel::Kind::Other);
}

void OnCut(HWND hwnd, EditState& s) {
  // Tested before OnCopy, so a refused cut leaves the clipboard as it was.
  if (s.password_char || has(hwnd, ES_READONLY)) return;
  OnCopy(hwnd, s);
  OnClear(hwnd, s);
}

void OnPaste(HWND hwnd, EditState& s) {
  if (has(hwnd, ES_READONLY) || !OpenClipboard(hwnd)) return;
  std::string text;
  if (HANDLE h = GetClipboardData(CF_TEXT)) {
    if (const char* p = static_cast<const char*>(GlobalLock(h))) {
      // The length is bounded by the block's size, so data without a terminator is not read past
      // its end. The text is copied and the clipboard closed before Replace, whose notifications
      // run the parent's code.
      text.assign(p, strnlen(p, GlobalSize(h)));
      GlobalUnlock(h);
    }
  }
  CloseClipboard();
  // One line takes the first line of the clipboard's text.
  if (size_t eol = text.find_first_of("\r\n"); eol != std::string::npos) text.resize(eol);
  // Text that begins with a line break has been cut to nothing, and then the selection is left in
  // place rather than deleted.
  if (!text.empty()) Replace(hwnd, s, cased(hwnd, text), true, EditModel::Kind::Other);
}

LRESULT OnUndo(HWND hwnd, EditState& s) {
  if (has(hwnd, ES_READONLY) || !s.model.can_undo()) return FALSE;
  announce(hwnd, s.model.undo());
  return TRUE;
}

LRESULT OnGetSel(EditState& s, DWORD* start, DWORD* end) {
  if (start) *start = static_cast<DWORD>(s.model.sel_start());
  if (end) *end = static_cast<DWORD>(s.model.sel_end());
  // The packed result has 16 bits for each position. A selection from 3 to 10 returns 0x000A0003;
  // one from 3 to 70000 returns -1, though the pointers above still receive both values.
  if (s.model.sel_end() > 0xFFFF) return -1;
  return MAKELONG(s.model.sel_start(), s.model.sel_end());
}

void OnSetSel(EditState& s, LONG_PTR start, LONG_PTR end) {
  size_t len = s.model.text().size();
  if (start < 0) {  // -1: no selection, the caret stays
    s.model.select(s.model.caret(), s.model.caret());
    return;
  }
  // A negative end means the end of the text, so 0 and -1 select everything. Start becomes the
  // anchor and end the caret, which may lie before it; the model clamps both, so 5 and 100 in a
  // text of 10 bytes select 5 to 10.
  size_t e = end < 0 ? len : static_cast<size_t>(end);
  s.model.select(static_cast<size_t>(start), e);
}

// Applies to read-only edits too, as no style is tested. With can_undo false the model also
// forgets the undo step it had.
LRESULT OnReplaceSel(HWND hwnd, EditState& s, BOOL can_undo, LPCSTR text) {
  std::string t = text ? text : "";
  announce(hwnd, s.model.replace(t, true, can_undo != FALSE));
  return 0;
}

LRESULT OnSetLimit(HWND hwnd, EditState& s, WPARAM limit) {
  // Zero asks for the largest limit. The model only stores the value, so text already longer than
  // a new limit stays whole.
  if (limit == 0) limit = has(hwnd, ES_MULTILINE) ? 0xFFFFFFFFu : 0x7FFFFFFEu;
  s.model.set_limit(limit);
  return 0;
}

LRESULT OnGetLine(EditState& s, LPSTR buffer) {
  if (!buffer) return 0;
  WORD size = 0;
  // The buffer's first word is its capacity and must be read before the text overwrites it; memcpy
  // is used because a char buffer need not be aligned. A capacity of 4 with "abcdef" gives "abcd"
  // and returns 4.
  std::memcpy(&size, buffer, sizeof size);
  const std::string& t = s.model.text();
  size_t n = std::min<size_t>(size, t.size());
  std::memcpy(buffer, t.data(), n);  // no terminator, as the caller's size says
  return static_cast<LRESULT>(n);
}

LRESULT OnLineLength(EditState& s, LONG_PTR index) {
  const EditModel& m = s.model;
  // A negative index asks for the unselected characters: 10 bytes with 2 to 5 selected give 7.
  if (index < 0) return static_cast<LRESULT>(m.text().size() - (m.sel_end() - m.sel_start()));
  return static_cast<LRESULT>(m.text().size());
}

void SetStyleBit(HWND hwnd, DWORD bit, bool on) {
  DWORD style = style_of(hwnd);
  SetWindowLongA(hwnd, GWL_STYLE, static_cast<LONG>(on ? (style | bit) : (style & ~bit)));
}

// The model's view of masking is password_char; the ES_PASSWORD bit is kept in step for code that
// reads the style.
LRESULT OnSetPasswordChar(HWND hwnd, EditState& s, char c) {
  s.password_char = c;
  SetStyleBit(hwnd, ES_PASSWORD, c != 0);
  return 0;
}

LRESULT OnGetDlgCode(HWND hwnd) {
  // Keeps characters and arrows from the dialog manager. Enter, Tab and Esc are claimed only by a
  // multiline edit, so in a single-line one they still work the dialog.
  LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
  if (has(hwnd, ES_MULTILINE)) code |= DLGC_WANTALLKEYS;
  return code;
}

void OnLButtonDown(HWND hwnd) {
  tw::detail::fixme("Edit WM_LBUTTONDOWN (caret placement by mouse)");
  SetFocus(hwnd);
}

// The character under x (client coordinates) on the line as it is shown:
// the text scrolled by the view's horizontal offset, in the edit's font, one
// pixel in from the client edge, placed as ES_CENTER / ES_RIGHT place a
// line that fits. The line's end when x lies beyond its last character.
size_t char_at(HWND hwnd, const EditState& s, int x) {
  const std::string& text = s.model.text();
  // When there is no line break the search gives npos, the largest size_t, so min yields the
  // text's size.
  const size_t line_end = std::min(text.find_first_of("\r\n"), text.size());
  HDC dc = GetDC(hwnd);
  // Widths have to be measured in the font the text is painted with, or the hit would drift from
  // the picture.
  const HGDIOBJ old_font = s.font ? SelectObject(dc, s.font) : nullptr;
  auto width = [&](size_t from, size_t to) {
    SIZE sz{};
    if (to > from) GetTextExtentPoint32A(dc, text.data() + from, static_cast<int>(to - from), &sz);
    return static_cast<int>(sz.cx);
  };
  constexpr int kMargin = 1;
  int left = kMargin - s.view.scroll_x;
  RECT client{};
  GetClientRect(hwnd, &client);
  if (s.view.scroll_x == 0 && !has(hwnd, ES_MULTILINE)) {
    // With a client 100 wide and a line of 40, room is 98 - 40 = 58: right alignment starts the
    // line at 59, centring at 30. A line that does not fit stays at the left margin.
    const int room = (client.right - 2 * kMargin) - width(0, line_end);
    if (room > 0 && has(hwnd, ES_RIGHT)) left += room;
    else if (room > 0 && has(hwnd, ES_CENTER)) left += room / 2;
  }
  size_t at = line_end;
  // Each right edge is measured from the line's start, not summed per character. With characters 8
  // pixels wide and left at 1, x = 10 is not below 9 but is below 17, so the answer is 1. An x
  // left of the text gives 0.
  for (size_t p = 0; p < line_end; p = s.model.next(p))
    if (x < left + width(0, s.model.next(p))) {
      at = p;
      break;
    }
  // The old font goes back before the release, so the caller's font is not left selected in the
  // context.
  if (old_font) SelectObject(dc, old_font);
  ReleaseDC(hwnd, dc);
  return at;
}

// Letters, digits, '_' and double-byte characters make words; spaces and
// tabs a run of their own; every other character stands alone.
int char_class(const std::string& text, size_t at) {
  // Taken as unsigned because isalnum is undefined for negative values. The position must be the
  // start of a character and below the text's size.
  const auto c = static_cast<unsigned char>(text[at]);
  if (IsDBCSLeadByte(c) || std::isalnum(c) || c == '_' || c >= 0x80) return 0;
  if (c == ' ' || c == '\t') return 1;
  return 2;
}

// A double click selects the word under the pointer (or the run of spaces,
// or the one mark) and leaves the focus where the first click put it.
void OnLButtonDblClk(HWND hwnd, EditState& s, int x) {
  if (GetFocus() != hwnd) SetFocus(hwnd);
  // Handling the focus change may have sent the focus elsewhere or destroyed the edit; then
  // nothing is selected.
  if (GetFocus() != hwnd) return;
  const std::string& text = s.model.text();
  const size_t line_end = std::min(text.find_first_of("\r\n"), text.size());
  if (s.password_char) {
    // A masked text shows no words.
    s.model.select(0, line_end);
    return;
  }
  size_t at = char_at(hwnd, s, x);
  // Beyond the text: its last word.
  if (at >= line_end) {
    if (line_end == 0) return;
    at = s.model.prev(line_end);
  }
  const int kind = char_class(text, at);
  size_t start = at, end = s.model.next(at);
  // Grows the selection over neighbours of the same class, stepping by whole characters. In "foo
  // bar" a hit at 5 moves start back to 4, where the space stops it, and end on to 7. A lone mark,
  // class 2, is not extended.
  if (kind != 2) {
    while (start > 0) {
      const size_t before = s.model.prev(start);
      if (char_class(text, before) != kind) break;
      start = before;
    }
    while (end < line_end && char_class(text, end) == kind) end = s.model.next(end);
  }
  s.model.select(start, end);
}

LRESULT OnPaint(HWND hwnd, EditState& s, HDC given) {
  // The view is refreshed from the state at each painting, so handlers change the state alone. The
  // model pointer stays good because both live in the same EditState. A null context means
  // WM_PAINT; WM_PRINTCLIENT supplies its own.
  s.view.model = &s.model;
  s.view.password_char = s.password_char;
  s.view.font = s.font;
  return ctl::paint_edit(hwnd, given, s.view);
}

// Messages after which the edit may look different: text, selection,
// focus, font, styles, size.
bool changes_look(UINT msg) {
  // Decides by message alone, even if nothing changed in the end. WM_LBUTTONDOWN is absent because
  // the focus change it causes arrives as WM_SETFOCUS.
  switch (msg) {
    case WM_SETTEXT: case WM_CHAR: case WM_KEYDOWN: case WM_CUT: case WM_PASTE: case WM_CLEAR:
    case WM_UNDO: case EM_UNDO: case WM_SETFOCUS: case WM_KILLFOCUS: case WM_SETFONT: case WM_ENABLE:
    case EM_SETSEL: case EM_REPLACESEL: case EM_SETPASSWORDCHAR: case EM_SETREADONLY: case WM_SIZE:
    case WM_LBUTTONDBLCLK:
    case WM_STYLECHANGED: return true;
    default: return false;
  }
}

LRESULT EditMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) return OnNcCreate(hwnd, reinterpret_cast<const CREATESTRUCTA*>(lp));
  // Held for the whole call, so the reference s stays valid even if a notification destroys the
  // window. Messages outside the span from WM_NCCREATE to WM_NCDESTROY find no state and take the
  // default path.
  StatePtr sp = state_of(hwnd);
  if (!sp) return DefWindowProcA(hwnd, msg, wp, lp);
  EditState& s = *sp;
  LPSTR str = reinterpret_cast<LPSTR>(lp);
  switch (msg) {
    case WM_NCDESTROY: OnNcDestroy(hwnd); break;
    case WM_SETTEXT: return OnSetText(hwnd, s, str);
    case WM_GETTEXT: return OnGetText(s, wp, str);
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(s.model.text().size());
    case WM_CHAR: OnChar(hwnd, s, static_cast<BYTE>(wp)); return 0;
    case WM_KEYDOWN: OnKeyDown(hwnd, s, static_cast<int>(wp)); return 0;
    case WM_COPY: OnCopy(hwnd, s); return 0;
    case WM_CUT: OnCut(hwnd, s); return 0;
    case WM_PASTE: OnPaste(hwnd, s); return 0;
    case WM_CLEAR: OnClear(hwnd, s); return 0;
    case WM_UNDO:
    case EM_UNDO: return OnUndo(hwnd, s);
    case WM_SETFOCUS: notify(hwnd, EN_SETFOCUS); return 0;
    // A lead byte still waiting must not pair with a byte typed after the focus returns.
    case WM_KILLFOCUS: s.pending_lead = 0; notify(hwnd, EN_KILLFOCUS); return 0;
    case WM_GETDLGCODE: return OnGetDlgCode(hwnd);
    case WM_PAINT: return OnPaint(hwnd, s, nullptr);
    case WM_PRINTCLIENT: return OnPaint(hwnd, s, reinterpret_cast<HDC>(wp));
    case WM_ERASEBKGND: return 1;  // the painting fills every pixel
    case WM_SETFONT: s.font = reinterpret_cast<HFONT>(wp); return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(s.font);
    case WM_LBUTTONDOWN: OnLButtonDown(hwnd); return 0;
    // Converted through short so that an x left of the client area stays negative instead of
    // becoming a large number.
    case WM_LBUTTONDBLCLK: OnLButtonDblClk(hwnd, s, static_cast<short>(LOWORD(lp))); return 0;
    case EM_GETSEL: return OnGetSel(s, reinterpret_cast<DWORD*>(wp), reinterpret_cast<DWORD*>(lp));
    case EM_SETSEL: OnSetSel(s, static_cast<LONG_PTR>(wp), lp); return 0;
    case EM_SCROLLCARET: return TRUE;
    case EM_REPLACESEL: return OnReplaceSel(hwnd, s, static_cast<BOOL>(wp), str);
    case EM_LIMITTEXT: return OnSetLimit(hwnd, s, wp);
    case EM_GETLIMITTEXT: return static_cast<LRESULT>(s.model.limit());
    case EM_GETMODIFY: return s.model.modified() ? TRUE : FALSE;
    case EM_SETMODIFY: s.model.set_modified(wp != 0); return 0;
    case EM_CANUNDO: return s.model.can_undo() ? TRUE : FALSE;
    case EM_EMPTYUNDOBUFFER: s.model.empty_undo(); return 0;
    case EM_SETREADONLY: SetStyleBit(hwnd, ES_READONLY, wp != 0); return TRUE;
    case EM_GETLINECOUNT: return 1;
    // There is one line: -1 (the caret's line) and 0 both start at offset 0, and a higher line
    // number gives -1.
    case EM_LINEINDEX: return (static_cast<LONG_PTR>(wp) <= 0) ? 0 : -1;
    case EM_LINEFROMCHAR: return 0;
    case EM_LINELENGTH: return OnLineLength(s, static_cast<LONG_PTR>(wp));
    case EM_GETLINE: return OnGetLine(s, str);
    case EM_SETPASSWORDCHAR: return OnSetPasswordChar(hwnd, s, static_cast<char>(wp));
    // Through BYTE, so a mask of 0x80 or above is not returned as a negative number.
    case EM_GETPASSWORDCHAR: return static_cast<BYTE>(s.password_char);
    default: break;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

LRESULT CALLBACK EditProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  const LRESULT result = EditMessage(hwnd, msg, wp, lp);
  // Repaints after the handler has finished, when the state is final; the window may be gone by
  // then, since the handler's notifications run the parent's code.
  if (changes_look(msg) && IsWindow(hwnd)) ctl::repaint(hwnd);
  return result;
}

}  // namespace

std::string shown_text(HWND hwnd, const std::string& text) {
  // Takes just the map's lock and sends nothing to the window; a handle without edit state gets
  // its text back unchanged.
  const StatePtr s = state_of(hwnd);
  if (!s || !s->password_char) return text;
  std::string shown;
  for (size_t i = 0; i < text.size(); ++i) {
    // A trail byte is passed over, so a letter followed by a double-byte character, 3 bytes, shows
    // as two mask characters.
    if (IsDBCSLeadByte(static_cast<BYTE>(text[i])) && i + 1 < text.size()) ++i;
    shown += s->password_char;
  }
  return shown;
}

void register_edit_class() {
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  // Without CS_DBLCLKS the system sends a second WM_LBUTTONDOWN instead of WM_LBUTTONDBLCLK, and
  // OnLButtonDblClk would not run.
  wc.style = CS_DBLCLKS | CS_PARENTDC;
  wc.lpfnWndProc = EditProc;
  wc.lpszClassName = WC_EDITA;
  register_system_class(wc);
}

}  // namespace tw::user
