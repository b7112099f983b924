// Test driver of popup menus: answers, and input for the menu loop.
#define TW_TESTING_NO_GTEST
#include "platform/testing/menu.h"
#include "platform/testing/msgbox.h"

#include "user/internal/menu_popup.h"

namespace tw::testing {

using tw::user::popup::Answer;
using tw::user::popup::Handler;
using tw::user::popup::Request;

// Answers one popup from the inside of the menu code, using the private queue of PopupMenus. The
// kinds are set by the methods below: 0 command id, 1 path of texts, 2 dismiss, 3 input.
struct PopupAccess {
  static Answer On(PopupMenus& p, const Request& r) {
    // The items are noted as text now, since the owner may change or destroy the menu after the
    // popup.
    ShownPopup shown{r.owner, r.menu, MenuState(r.menu), r.at, r.flags, false};
    if (p.m_responders.empty()) {
      ReportFailure("unexpected popup menu: " + shown.items);
      p.m_shown.push_back(shown);
      // Dismissing lets the test go on to its end instead of leaving it in a menu loop with no
      // input.
      return Answer{Answer::Dismiss, 0, {}};
    }
    PopupMenus::Responder resp = std::move(p.m_responders.front());
    p.m_responders.pop_front();
    shown.expected = true;
    // Recorded before the input callback runs, so the popup is already in the list by then.
    p.m_shown.push_back(shown);
    Answer a;
    switch (resp.kind) {
      case 0: a.kind = Answer::Choose; a.id = resp.id; break;
      case 1: {
        a.kind = Answer::Choose;
        std::string part;
        // Runs one step past the end to store the last part: "File|Open" gives "File" and "Open",
        // and an empty path gives one empty text.
        for (std::size_t i = 0; i <= resp.path.size(); ++i) {
          if (i == resp.path.size() || resp.path[i] == '|') {
            a.texts.push_back(part);
            part.clear();
          } else {
            part += resp.path[i];
          }
        }
        break;
      }
      case 2: a.kind = Answer::Dismiss; break;
      default:
        a.kind = Answer::Run;
        // The callback queues its keys and clicks before the menu loop is told to run, so they are
        // waiting when it starts.
        if (resp.input) resp.input(r.menu);
        break;
    }
    return a;
  }
};

PopupMenus::PopupMenus() {
  m_previous = new Handler(tw::user::popup::set_handler([this](const Request& r) { return PopupAccess::On(*this, r); }));
}

// The earlier handler goes back first; each answer still queued then counts as a popup that did
// not come.
PopupMenus::~PopupMenus() {
  auto* previous = static_cast<Handler*>(m_previous);
  tw::user::popup::set_handler(std::move(*previous));
  delete previous;
  for (const auto& r : m_responders)
    ReportFailure("expected a popup menu that was never shown" +
                  (r.kind == 1 ? " (path \"" + r.path + "\")" : r.kind == 0 ? " (command " + std::to_string(r.id) + ")" : ""));
}

// Each call queues the answer for one popup, in call order, and returns the object for chaining.
PopupMenus& PopupMenus::Choose(UINT id) {
  m_responders.push_back(Responder{0, id, {}, {}});
  return *this;
}
PopupMenus& PopupMenus::ChoosePath(std::string path) {
  m_responders.push_back(Responder{1, 0, std::move(path), {}});
  return *this;
}
PopupMenus& PopupMenus::Dismiss() {
  m_responders.push_back(Responder{2, 0, {}, {}});
  return *this;
}
PopupMenus& PopupMenus::Input(std::function<void(HMENU)> queue_input) {
  m_responders.push_back(Responder{3, 0, {}, std::move(queue_input)});
  return *this;
}

namespace {

void key(WORD vk, bool up) {
  INPUT in{};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = vk;
  in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  SendInput(1, &in, sizeof in);
}

// Absolute mouse input runs from 0 to 65535 across the screen, here 1024 by 768 pixels. Adding
// half the divisor rounds to the nearest unit: x = 512 gives 32800 and x = 1023 gives 65535.
void mouse(DWORD flags, POINT p, DWORD data = 0) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dx = (p.x * 65535 + (1024 - 1) / 2) / (1024 - 1);
  in.mi.dy = (p.y * 65535 + (768 - 1) / 2) / (768 - 1);
  in.mi.mouseData = data;
  // Move is set on button events as well, so a click lands at p without a separate move before it.
  in.mi.dwFlags = flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  SendInput(1, &in, sizeof in);
}

}  // namespace

void QueueKey(int vk) {
  key(static_cast<WORD>(vk), false);
  key(static_cast<WORD>(vk), true);
}

// VkKeyScanA puts the key in the low byte and the shift state in the high one. 'A' gives 0x0141:
// Shift down, key 0x41 down and up, Shift up.
void QueueChar(char ch) {
  const SHORT scan = VkKeyScanA(ch);
  const bool shift = (scan >> 8) & 1;
  if (shift) key(VK_SHIFT, false);
  QueueKey(scan & 0xFF);
  if (shift) key(VK_SHIFT, true);
}

void QueueMouseMove(POINT p) { mouse(0, p); }

void QueueClick(POINT p, int button) {
  const bool right = button == VK_RBUTTON;
  mouse(right ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN, p);
  mouse(right ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP, p);
}

// Gives an empty rectangle when no menu is open or an index is out of range. Item rectangles are
// relative to their popup window: (3, 3) in a window at (200, 100) becomes (203, 103) on the
// screen.
RECT PopupItemRect(int level, int position) {
  auto* t = tw::user::popup::current();
  if (!t || level < 0 || level >= static_cast<int>(t->levels.size())) return RECT{};
  const auto& l = t->levels[static_cast<std::size_t>(level)];
  if (position < 0 || position >= static_cast<int>(l.rects.size())) return RECT{};
  RECT wr, r = l.rects[static_cast<std::size_t>(position)];
  GetWindowRect(l.window, &wr);
  OffsetRect(&r, wr.left, wr.top);
  return r;
}

// The index in the result is the level that PopupItemRect takes; with no open menu the list is
// empty.
std::vector<HWND> OpenPopupWindows() {
  std::vector<HWND> out;
  if (auto* t = tw::user::popup::current())
    for (const auto& l : t->levels) out.push_back(l.window);
  return out;
}

}  // namespace tw::testing
