/*
 * Answers message box calls in one of three ways, tried in this order: an installed handler, a
 * reported fallback answer in strict mode, or a real modal dialog. MessageBoxA turns its arguments
 * into a request with the buttons and the default already worked out, and each way gets that
 * request. The settings and the list of recorded beeps are shared by the whole process.
 */
#include "user/internal/msgbox.h"

#include <cstdio>
#include <cstdlib>

#include <user/msgbox.h>

#include "user/src/ops.h"

namespace tw::detail {
namespace {

struct State {
  MessageBoxHandler handler;
  bool strict = false;
  bool dialogs = false;  // forced in test mode
  UnexpectedBoxReporter reporter = nullptr;
  std::vector<UINT> beeps;
};

State& state() {
  static State s;
  return s;
}

std::string describe(const MessageBoxRequest& box) {
  return "message box \"" + box.caption + "\": " + box.text;
}

}  // namespace

MessageBoxHandler set_message_box_handler(MessageBoxHandler handler) {
  // The old handler is handed back so that a caller can put it in again later; an empty one turns
  // handling off.
  auto prev = std::move(state().handler);
  state().handler = std::move(handler);
  return prev;
}

std::vector<int> buttons_of(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OK: return {IDOK};
    case MB_OKCANCEL: return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE: return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO: return {IDYES, IDNO};
    case MB_RETRYCANCEL: return {IDRETRY, IDCANCEL};
    case MB_CANCELTRYCONTINUE: return {IDCANCEL, IDTRYAGAIN, IDCONTINUE};
    default: return {};
  }
}

int default_button_of(UINT type) {
  auto buttons = buttons_of(type);
  if (buttons.empty()) return 0;
  // The default button field counts from zero in bits 8 and up. MB_YESNO with MB_DEFBUTTON2 gives
  // n = 1, IDNO; MB_OK with MB_DEFBUTTON3 gives n = 2, past the end, so IDOK.
  size_t n = (type & MB_DEFMASK) >> 8;
  return n < buttons.size() ? buttons[n] : buttons[0];
}

// Cancel if the box offers it, otherwise its default button.
int fallback_answer(const MessageBoxRequest& box) {
  for (int b : box.buttons)
    if (b == IDCANCEL) return IDCANCEL;
  return box.default_button;
}

void set_strict_message_boxes(bool strict) { state().strict = strict; }

bool set_message_box_dialogs(bool on) {
  bool previous = state().dialogs;
  state().dialogs = on;
  return previous;
}
bool message_box_dialogs() { return state().dialogs; }
void set_unexpected_box_reporter(UnexpectedBoxReporter reporter) { state().reporter = reporter; }

void report_unexpected_box(const std::string& what) {
  if (state().reporter) {
    state().reporter(what);
  } else {
    std::fprintf(stderr, "UNEXPECTED %s\n", what.c_str());
  }
}

// The live list, not a copy: callers can clear it, and MessageBeep appends to it.
std::vector<UINT>& beeps() { return state().beeps; }

}  // namespace tw::detail

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  using namespace tw::detail;
  MessageBoxRequest box;
  box.owner = owner;
  box.text = text ? text : "";
  box.caption = caption ? caption : "Error";
  box.type = type;
  box.buttons = buttons_of(type);
  box.default_button = default_button_of(type);
  // An unknown button type has no buttons and returns 0 before capture is touched or a handler is
  // asked.
  if (box.buttons.empty()) return 0;
  tw::user::cancel_capture_mode();
  auto& s = state();
  if (s.handler) {
    // A copy: answering may install or remove handlers.
    MessageBoxHandler h = s.handler;
    return h(box);
  }
  // Strict mode reports and answers without waiting, unless dialogs were asked for.
  if (s.strict && !s.dialogs) {
    report_unexpected_box("unexpected " + describe(box));
    return fallback_answer(box);
  }
  // Headless, the standard error is where a person sees the box; it then
  // waits for a button like any box on the screen. A test that asked for the
  // dialog reads it from the dialog.
  if (!s.strict) std::fprintf(stderr, "[%s] %s\n", box.caption.c_str(), box.text.c_str());
  return run_message_box_dialog(box);
}

int MessageBoxExA(HWND owner, LPCSTR text, LPCSTR caption, UINT type, WORD) {
  // The layer's buttons have English texts only.
  return MessageBoxA(owner, text, caption, type);
}

BOOL MessageBeep(UINT type) {
  tw::detail::beeps().push_back(type);
  return TRUE;
}
