/*
 * Drives dialogs from a test by sending their controls the messages that a user's actions would
 * cause. Dialogs installs a modal observer for its lifetime and keeps a queue of expected dialogs;
 * a dialog that comes up must match the front of the queue, and its handler then gets a
 * DialogDriver to work the controls. Mistakes are reported as failures and not thrown. A dialog
 * that is unexpected, or still open after its handler, is ended with IDCANCEL so that the modal
 * call can return.
 */
#include "platform/testing/dialog.h"

#include <cstdio>
#include <optional>

#include "platform/testing/keyboard.h"
#include "user/internal/dialog.h"

namespace tw::testing {

struct UserDriverKey {
  static tw::user::DriverKey make() { return {}; }
};

namespace {

// Text beyond 1023 characters is cut off, as the terminating null takes the last byte.
std::string window_text(HWND h) {
  char buf[1024];
  GetWindowTextA(h, buf, sizeof buf);
  return buf;
}

std::string class_of(HWND h) {
  char buf[64];
  GetClassNameA(h, buf, sizeof buf);
  return buf;
}

// Handles at most 100 queued messages, so a dialog that keeps posting cannot hang the test.
// IsDialogMessageA comes first because it gives Tab, Enter and Escape their dialog meaning; what
// it declines, and everything once the dialog is destroyed, is dispatched normally.
void pump(HWND dialog) {
  MSG msg;
  for (int i = 0; i < 100 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
    if (msg.message == WM_QUIT) {
      // PM_REMOVE has taken WM_QUIT off the queue, so it is posted again with the same exit code
      // for the outer message loop.
      PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    if (!IsWindow(dialog) || !IsDialogMessageA(dialog, &msg)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }
}

}  // namespace

std::string DialogDriver::Caption() const { return window_text(m_dialog); }

// A missing control yields a marker with its id, since an empty string would look like a control
// without text.
std::string DialogDriver::Text(int id) const {
  HWND h = Item(id);
  return h ? window_text(h) : std::string("<no control ") + std::to_string(id) + ">";
}

void DialogDriver::SetText(int id, const std::string& text) {
  HWND h = Item(id);
  if (!h) return ReportFailure("dialog \"" + Caption() + "\" has no control " + std::to_string(id));
  // The first child of a combo box is its edit field. A combo without one falls back to the combo
  // window itself.
  HWND edit = class_of(h) == "ComboBox" ? GetWindow(h, GW_CHILD) : h;
  SetWindowTextA(edit ? edit : h, text.c_str());
}

void DialogDriver::Check(int id, bool on) {
  HWND h = Item(id);
  if (!h) return ReportFailure("dialog \"" + Caption() + "\" has no check box " + std::to_string(id));
  UINT want = on ? BST_CHECKED : BST_UNCHECKED;
  // A click runs the dialog's own handling, but it would flip a box that is already right, so it
  // is sent only when the state differs.
  if (SendMessageA(h, BM_GETCHECK, 0, 0) != static_cast<LRESULT>(want)) SendMessageA(h, BM_CLICK, 0, 0);
  // The click may have destroyed the control, hence IsWindow. A button that does not toggle itself
  // still has the old state and is set directly.
  if (IsWindow(h) && SendMessageA(h, BM_GETCHECK, 0, 0) != static_cast<LRESULT>(want))
    SendMessageA(h, BM_SETCHECK, want, 0);
}

void DialogDriver::Select(int id, int index) {
  HWND h = Item(id);
  if (!h) return ReportFailure("dialog \"" + Caption() + "\" has no list " + std::to_string(id));
  WPARAM code_id = static_cast<WPARAM>(id);
  if (class_of(h) == "ComboBox") {
    SendMessageA(h, CB_SHOWDROPDOWN, TRUE, 0);
    SendMessageA(h, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    // CB_SETCURSEL does not notify the parent, so the notification that a user's pick would cause
    // is sent by hand.
    SendMessageA(m_dialog, WM_COMMAND, MAKEWPARAM(code_id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(h));
    // The dialog may destroy the combo while handling the notification; if not, Return closes the
    // list opened above.
    if (IsWindow(h)) SendMessageA(h, WM_KEYDOWN, VK_RETURN, 0);
  } else {
    SendMessageA(h, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    // List boxes notify their parent only when they have LBS_NOTIFY, so the hand-sent notification
    // keeps to the same condition.
    if (GetWindowLongA(h, GWL_STYLE) & LBS_NOTIFY)
      SendMessageA(m_dialog, WM_COMMAND, MAKEWPARAM(code_id, LBN_SELCHANGE), reinterpret_cast<LPARAM>(h));
  }
}

// A missing control and an empty selection both give -1, the value of CB_ERR and LB_ERR.
int DialogDriver::Selection(int id) const {
  HWND h = Item(id);
  if (!h) return -1;
  return static_cast<int>(SendMessageA(h, class_of(h) == "ComboBox" ? CB_GETCURSEL : LB_GETCURSEL, 0, 0));
}

std::vector<std::string> DialogDriver::Items(int id) const {
  std::vector<std::string> out;
  HWND h = Item(id);
  if (!h) return out;
  bool combo = class_of(h) == "ComboBox";
  int n = static_cast<int>(SendMessageA(h, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0));
  for (int i = 0; i < n; ++i) {
    int len = static_cast<int>(SendMessageA(h, combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, i, 0));
    // The text message also writes a terminating null, so the buffer is one byte longer than the
    // text and is cut back afterwards. A negative length, which signals an error, gives an empty
    // item.
    std::string s(static_cast<std::size_t>(len > 0 ? len : 0) + 1, '\0');
    SendMessageA(h, combo ? CB_GETLBTEXT : LB_GETTEXT, i, reinterpret_cast<LPARAM>(s.data()));
    s.resize(static_cast<std::size_t>(len > 0 ? len : 0));
    out.push_back(s);
  }
  return out;
}

// A button is clicked and sends its own notification. For another control, or an id without a
// control, the dialog gets WM_COMMAND directly.
void DialogDriver::Press(int id) {
  HWND h = Item(id);
  if (h && class_of(h) == "Button")
    SendMessageA(h, BM_CLICK, 0, 0);
  else
    SendMessageA(m_dialog, WM_COMMAND, MAKEWPARAM(id, 0), 0);
}

void DialogDriver::Key(UINT vk, bool shift) {
  HWND focus = GetFocus();
  if (!focus || !(focus == m_dialog || IsChild(m_dialog, focus))) focus = m_dialog;
  // Shift is held in the key state while the key is taken.
  std::optional<ScopedKeyboard> keyboard;
  // ScopedKeyboard resets the key state when created and when destroyed, so it is made only for
  // shift and lives until pump has handled the key.
  if (shift) {
    keyboard.emplace();
    keyboard->Press(VK_SHIFT);
  }
  INPUT in[2]{};
  for (int i = 0; i < 2; ++i) {
    in[i].type = INPUT_KEYBOARD;
    in[i].ki.wVk = static_cast<WORD>(vk);
    in[i].ki.dwFlags = i ? KEYEVENTF_KEYUP : 0;
  }
  SendInput(2, in, sizeof(INPUT));
  pump(m_dialog);
}

// Climbs from the focused window to the dialog's direct child, so focus in a combo's edit field
// gives the combo's id. Focus outside the dialog's controls gives 0.
int DialogDriver::Focus() const {
  HWND f = GetFocus();
  while (f && GetParent(f) != m_dialog) f = GetParent(f);
  return f ? GetDlgCtrlID(f) : 0;
}

int DialogDriver::DefaultButton() const {
  LRESULT r = SendMessageA(m_dialog, DM_GETDEFID, 0, 0);
  // The high word tells whether there is a default button at all; the low word holds its id.
  return HIWORD(r) == DC_HASDEFID ? LOWORD(r) : 0;
}

std::string DialogDriver::Tree() const { return DescribeControls(m_dialog); }

// Writes one line for each direct child in z-order: class, id, quoted text, style, then position
// in the parent's client area and size, as in Button 1 "OK" 0x50010001 (10,20 75x23).
std::string DescribeControls(HWND parent) {
  std::string out;
  for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    RECT r;
    GetWindowRect(c, &r);
    POINT p{r.left, r.top};
    ScreenToClient(parent, &p);
    char buf[160];
    std::snprintf(buf, sizeof buf, " 0x%08X (%ld,%ld %ldx%ld)\n", static_cast<unsigned>(GetWindowLongA(c, GWL_STYLE)),
                  static_cast<long>(p.x), static_cast<long>(p.y), static_cast<long>(r.right - r.left),
                  static_cast<long>(r.bottom - r.top));
    out += class_of(c) + " " + std::to_string(GetDlgCtrlID(c)) + " \"" + window_text(c) + "\"" + buf;
  }
  return out;
}

Dialogs::Dialogs() {
  // The observer captures this, so the object must outlive the modal dialogs it watches.
  m_previous = tw::user::set_modal_observer([this](HWND d) { OnDialog(d); }, UserDriverKey::make());
}

Dialogs::~Dialogs() {
  // Putting the previous observer back lets Dialogs objects nest, provided they end in reverse
  // order of creation.
  tw::user::set_modal_observer(std::move(m_previous), UserDriverKey::make());
  for (const Expected& e : m_expected)
    ReportFailure("expected a dialog that was never shown: " +
                  (e.template_id >= 0 ? std::to_string(e.template_id) : "\"" + e.caption + "\""));
}

Dialogs& Dialogs::Expect(int template_id, Handler handler) {
  m_expected.push_back({template_id, {}, std::move(handler)});
  return *this;
}

Dialogs& Dialogs::Expect(std::string caption, Handler handler) {
  // Template id -1 marks an expectation that is matched by caption.
  m_expected.push_back({-1, std::move(caption), std::move(handler)});
  return *this;
}

void Dialogs::OnDialog(HWND dialog) {
  const tw::user::DialogState* s = tw::user::dialog_state(dialog);
  const int id = s ? s->template_id : -1;
  DialogDriver d(dialog);
  const std::string caption = d.Caption();
  const std::string what = (id >= 0 ? std::to_string(id) + " " : std::string()) + caption;
  m_shown.push_back(what);
  // Only the front of the queue is compared, so dialogs must come in the order of the Expect
  // calls. After a mismatch the expectation stays queued.
  bool matches = !m_expected.empty() && (m_expected.front().template_id >= 0 ? m_expected.front().template_id == id
                                                                             : m_expected.front().caption == caption);
  if (!matches) {
    ReportFailure("unexpected dialog " + what);
    EndDialog(dialog, IDCANCEL);
    return;
  }
  // The expectation leaves the queue before its handler runs, because the handler may open another
  // modal dialog and so re-enter this method, which must then find the next expectation in front.
  Handler h = std::move(m_expected.front().handler);
  m_expected.pop_front();
  if (h) h(d);
  // The state is looked up again, as the handler may have ended or destroyed the dialog.
  const tw::user::DialogState* after = tw::user::dialog_state(dialog);
  if (after && !after->ended) {
    ReportFailure("dialog " + what + " was left open by the test");
    EndDialog(dialog, IDCANCEL);
  }
}

}  // namespace tw::testing
