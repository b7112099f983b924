// Message boxes and popup menus of a process that serves the control
// channel. A box is a modal dialog of class "#32770" that waits for one of
// its buttons, test mode or not, and a popup menu runs its loop on the
// input the channel gives, as both wait for a user on a screen.
#include <user/controls.h>
#include <user/messages.h>
#include <user/queue.h>
#include <user/window.h>
#include <winnls.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "user/internal/control_channel.h"
#include "user/internal/control_requests.h"
#include "user/internal/menu_popup.h"
#include "user/internal/msgbox.h"
#include "user/internal/thread.h"
#include "user/internal/wnd.h"

namespace tw::user::control {
namespace {

constexpr int kBoxTextId = 0xFFFF;  // the box's text, a static control

// The box a user would answer: the topmost visible, enabled dialog of the
// thread that holds a box text.
HWND waiting_box() {
  for (const Window* w : desktop_window().children) {
    if (w->thread != this_thread().id || w->stage != Stage::Alive || w->cls->name != "#32770") continue;
    if ((w->style & WS_DISABLED) || !(w->style & WS_VISIBLE)) continue;
    if (GetDlgItem(w->handle, kBoxTextId)) return w->handle;
  }
  return nullptr;
}

struct Button {
  int id;
  bool is_default;
};

std::vector<Button> buttons_of(HWND box) {
  std::vector<Button> out;
  for (HWND c = GetWindow(box, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    char cls[16] = {};
    GetClassNameA(c, cls, sizeof cls);
    if (lstrcmpiA(cls, "Button") != 0) continue;
    const DWORD style = static_cast<DWORD>(GetWindowLongA(c, GWL_STYLE));
    out.push_back({GetDlgCtrlID(c), (style & BS_TYPEMASK) == BS_DEFPUSHBUTTON});
  }
  std::sort(out.begin(), out.end(), [](const Button& a, const Button& b) { return a.id < b.id; });
  return out;
}

std::string text_of(HWND h) {
  char buf[4096] = {};
  GetWindowTextA(h, buf, sizeof buf);
  return buf;
}

}  // namespace

void answer_boxes() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  tw::detail::set_message_box_dialogs(true);
  // A handler someone else installed (a test driver) keeps answering.
  auto popup = popup::set_handler([](const popup::Request&) { return popup::Answer{}; });
  if (popup) popup::set_handler(std::move(popup));
}

Outcome message_box() {
  HWND box = waiting_box();
  if (!box) return {Status::kUnsupported, "no message box"};
  char head[32];
  std::snprintf(head, sizeof head, "box 0x%08X ", static_cast<unsigned>(HandleToValue(box)));
  std::string out = head + tw::detail::quote_text(text_of(box)) + " " +
                    tw::detail::quote_text(text_of(GetDlgItem(box, kBoxTextId))) + " buttons";
  int default_id = 0;
  for (const Button& b : buttons_of(box)) {
    out += " " + std::to_string(b.id);
    if (b.is_default) default_id = b.id;
  }
  out += " default " + std::to_string(default_id);
  return {Status::kOk, std::move(out)};
}

Outcome beeps() {
  const std::vector<UINT>& made = tw::detail::beeps();
  std::string out = "beeps " + std::to_string(made.size());
  for (UINT type : made) out += " " + std::to_string(type);
  return {Status::kOk, std::move(out)};
}

Outcome answer_box(const std::vector<std::uint64_t>& args) {
  HWND box = waiting_box();
  if (!box) return {Status::kUnsupported, "no message box"};
  const std::vector<Button> buttons = buttons_of(box);
  if (args.size() != 1 || std::none_of(buttons.begin(), buttons.end(),
                                       [&](const Button& b) { return static_cast<std::uint64_t>(b.id) == args[0]; }))
    return {Status::kBadRequest, "not a button of the box"};
  const int id = static_cast<int>(args[0]);
  // As the button's click tells its dialog; answered once the box has
  // taken it and returned to its caller's loop.
  PostMessageA(box, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(box, id)));
  return {Status::kOk, "", true};
}

}  // namespace tw::user::control
