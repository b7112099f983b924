// The driver's own code does not depend on GoogleTest.
#define TW_TESTING_NO_GTEST
#include "platform/testing/user.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "base/internal/fixme.h"
#include "user/internal/control_requests.h"
#include "user/internal/desktop.h"
#include "user/internal/driver.h"
#include "user/internal/keyboard.h"
#include "user/internal/loop.h"
#include "user/internal/send.h"
#include "user/internal/session_end.h"
#include "user/internal/wnd.h"

namespace tw::testing {

// Makes the key value that the user layer's driver calls take as an argument.
struct UserDriverKey {
  static tw::user::DriverKey make() { return {}; }
};

std::string StyleNames(DWORD style, DWORD ex_style, bool child);  // user_names.cpp

namespace {

using tw::user::Delivery;

// The live MessageLog or null, set and cleared by its constructor and destructor. label() borrows
// its window names.
MessageLog* g_log = nullptr;

// Negative values print as a sign and a magnitude, so an lParam of -1 reads -0x1 rather than
// sixteen f digits.
std::string hex(long long v) {
  char buf[24];
  if (v < 0)
    std::snprintf(buf, sizeof buf, "-0x%llx", static_cast<unsigned long long>(-v));
  else
    std::snprintf(buf, sizeof buf, "0x%llx", static_cast<unsigned long long>(v));
  return buf;
}

std::string line(std::string_view window, UINT message, std::optional<WPARAM> wp, std::optional<LPARAM> lp) {
  std::string s = std::string(window) + " " + MessageName(message);
  if (wp) s += " wp=" + hex(static_cast<long long>(*wp));
  if (lp) s += " lp=" + hex(static_cast<long long>(*lp));
  return s;
}

// A null handle belongs to a message posted to the thread. A name given to the active log wins
// over class and text, and a handle that no longer resolves is still printable.
std::string label(HWND hwnd) {
  if (!hwnd) return "thread";
  if (g_log) {
    std::string name = g_log->NameOf(hwnd);
    if (!name.empty()) return name;
  }
  tw::user::WindowPtr w = tw::user::find_window(hwnd);
  if (!w) return "(gone)";
  return w->cls->name + " \"" + w->text + "\"";
}

// Pumping after every event lets the handlers finish before the next event is made, so later input
// meets the focus, capture and windows they left behind.
void send_one(INPUT in) {
  SendInput(1, &in, sizeof in);
  PumpMessages();
}

// Zero flags mean a plain move, which is sent even when the cursor is already at p.
void send_mouse(DWORD flags, POINT p, DWORD data = 0) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  // Absolute coordinates that map back to exactly this pixel.
  in.mi.dx = (p.x * 65535 + (1024 - 1) / 2) / (1024 - 1);
  // Adding half the divisor rounds to the nearest step. On the 768 pixel high screen, y=0 gives 0
  // and y=767 gives 65535; x works the same way with 1024.
  in.mi.dy = (p.y * 65535 + (768 - 1) / 2) / (768 - 1);
  in.mi.mouseData = data;
  POINT now{};
  GetCursorPos(&now);
  // A button pressed where the mouse already is does not move it.
  const bool move = !flags || now.x != p.x || now.y != p.y;
  in.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE | (move ? MOUSEEVENTF_MOVE : 0);
  send_one(in);
}

struct ButtonFlags {
  DWORD down, up, data;
};

// The two X buttons share their flags and differ in data alone. Any other code, VK_LBUTTON
// included, means the left button.
ButtonFlags button_flags(int button) {
  switch (button) {
    case VK_RBUTTON: return {MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP, 0};
    case VK_MBUTTON: return {MOUSEEVENTF_MIDDLEDOWN, MOUSEEVENTF_MIDDLEUP, 0};
    case VK_XBUTTON1: return {MOUSEEVENTF_XDOWN, MOUSEEVENTF_XUP, XBUTTON1};
    case VK_XBUTTON2: return {MOUSEEVENTF_XDOWN, MOUSEEVENTF_XUP, XBUTTON2};
    default: return {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, 0};
  }
}

void key(int vk, bool up) {
  INPUT in{};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = static_cast<WORD>(vk);
  in.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) |
                  (tw::user::keys::extended(static_cast<BYTE>(vk)) ? KEYEVENTF_EXTENDEDKEY : 0);
  send_one(in);
}

// Sends the UTF-16 unit itself in wScan with no virtual key, as a press and a release, so the
// character needs no key on the keyboard layout.
void unicode(WCHAR ch) {
  for (bool up : {false, true}) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wScan = ch;
    in.ki.dwFlags = KEYEVENTF_UNICODE | (up ? KEYEVENTF_KEYUP : 0);
    send_one(in);
  }
}

// Prints a window and then its descendants, two spaces deeper per level. A handle that no longer
// resolves adds nothing.
void dump(HWND hwnd, int depth, std::string& out) {
  tw::user::WindowPtr w = tw::user::find_window(hwnd);
  if (!w) return;
  const bool child = (w->style & WS_CHILD) != 0;
  char rect[64];
  std::snprintf(rect, sizeof rect, "(%d,%d,%d,%d)", static_cast<int>(w->rect.left), static_cast<int>(w->rect.top),
                static_cast<int>(w->rect.right), static_cast<int>(w->rect.bottom));
  out += std::string(static_cast<std::size_t>(depth) * 2, ' ') + w->cls->name + " \"" + w->text + "\" " + rect +
         " " + StyleNames(w->style, w->ex_style, child);
  if (child) out += " #" + std::to_string(w->id);
  out += "\n";
  std::vector<HWND> children;
  // Handles are collected before recursing, and dump() looks each one up again instead of relying
  // on a stored Window pointer.
  for (tw::user::Window* c : w->children) children.push_back(c->handle);
  for (HWND c : children) dump(c, depth + 1, out);
}

}  // namespace

UserSession::UserSession() {
  // Drops announcements made before this session, so the destructor judges just the session's own.
  tw::detail::take_fixmes();
  tw::user::reset_thread(UserDriverKey::make());
  // Turns a stall into an exception that carries the reason.
  tw::user::set_stall_handler([](const std::string& why) { throw std::runtime_error(why); }, UserDriverKey::make());
}

UserSession::~UserSession() {
  tw::user::reset_thread(UserDriverKey::make());
  tw::user::set_stall_handler(nullptr, UserDriverKey::make());
  std::vector<std::string> seen = tw::detail::take_fixmes();
  for (const std::string& f : seen)
    if (std::find(m_expected.begin(), m_expected.end(), f) == m_expected.end())
      ReportFailure("the layer announced a gap the test did not expect: FIXME " + f);
  for (const std::string& e : m_expected)
    if (std::find(seen.begin(), seen.end(), e) == seen.end()) ReportFailure("expected FIXME not announced: " + e);
}

void UserSession::ExpectFixme(std::string name) { m_expected.push_back(std::move(name)); }

MessageLog::MessageLog() {
  // The observer and g_log are single slots, so a second log is refused before it alters either.
  if (g_log) throw std::logic_error("one MessageLog at a time");
  g_log = this;
  // Painting comes between everything else; tests of it ask for it.
  m_ignored = {WM_PAINT, WM_NCPAINT, WM_ERASEBKGND};
  tw::user::set_message_observer(
      [this](HWND h, UINT m, WPARAM wp, LPARAM lp, Delivery how) { Record(h, m, wp, lp, how == Delivery::Posted); },
      UserDriverKey::make());
}

MessageLog::~MessageLog() {
  // The observer captures this and must be gone before the object is.
  tw::user::set_message_observer(nullptr, UserDriverKey::make());
  g_log = nullptr;
}

void MessageLog::Watch(HWND hwnd, std::string name) { m_watched.emplace_back(hwnd, std::move(name)); }

// Names a window whose handle is not known yet. Queued names are handed out in order by Record().
void MessageLog::WatchNext(std::string name) { m_next.push_back(std::move(name)); }

void MessageLog::Ignore(std::initializer_list<UINT> messages) {
  m_ignored.insert(m_ignored.end(), messages.begin(), messages.end());
}

void MessageLog::Include(std::initializer_list<UINT> messages) {
  for (UINT m : messages) m_ignored.erase(std::remove(m_ignored.begin(), m_ignored.end(), m), m_ignored.end());
}

// The first match wins, so a handle watched twice keeps its first name. An empty result means the
// window is not watched.
std::string MessageLog::NameOf(HWND hwnd) const {
  for (const auto& [h, name] : m_watched)
    if (h == hwnd) return name;
  return {};
}

void MessageLog::Record(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, bool posted) {
  // This test comes first, so ignoring WM_NCCREATE also stops queued names from being handed out.
  if (std::find(m_ignored.begin(), m_ignored.end(), msg) != m_ignored.end()) return;
  std::string name = NameOf(hwnd);
  // An unwatched window claims the oldest queued name when its WM_NCCREATE arrives and is watched
  // from then on. Messages that reach it earlier, such as WM_GETMINMAXINFO, are not logged.
  if (name.empty() && msg == WM_NCCREATE && !m_next.empty()) {
    name = m_next.front();
    m_next.erase(m_next.begin());
    m_watched.emplace_back(hwnd, name);
  }
  if (name.empty()) return;
  m_messages.push_back(LoggedMessage{hwnd, std::move(name), msg, wp, lp, posted});
}

std::string MessageLog::Describe(std::span<const ExpectedMessage> like) const {
  std::string out;
  for (std::size_t i = 0; i < m_messages.size(); ++i) {
    const LoggedMessage& m = m_messages[i];
    std::optional<WPARAM> wp = m.wParam;
    std::optional<LPARAM> lp = m.lParam;
    // Row i of like decides what is printed for message i: a parameter the row leaves open is
    // omitted here too, so it makes no difference when the two texts are compared. Messages past
    // the end of like show both parameters.
    if (i < like.size()) {
      if (!like[i].wParam) wp.reset();
      if (!like[i].lParam) lp.reset();
    }
    out += line(m.window, m.message, wp, lp) + "\n";
  }
  return out;
}

std::string Describe(std::span<const ExpectedMessage> rows) {
  std::string out;
  for (const ExpectedMessage& r : rows) out += line(r.window, r.message, r.wParam, r.lParam) + "\n";
  return out;
}

int PumpMessages() {
  int n = tw::user::pump_pending(tw::user::this_thread(), 10000);
  // A handler that keeps posting to itself would otherwise hang the test; the limit turns that
  // into an exception.
  if (n < 0) throw std::runtime_error("the message queue never empties (10000 messages dispatched)");
  return n;
}

void EndSessionOnSignals() { tw::user::end_session_on_signals(); }

// Lists what is waiting by kind, in a fixed order: posted messages, quit, input, due timers.
std::string PendingMessages() {
  auto s = tw::user::pending_snapshot(UserDriverKey::make());
  std::string out;
  for (const MSG& m : s.posted) out += "posted " + label(m.hwnd) + " " + MessageName(m.message) + "\n";
  if (s.quit) out += "quit " + std::to_string(s.quit_code) + "\n";
  for (const auto& e : s.input) out += "input " + MessageName(e.message) + "\n";
  for (const auto& t : s.due_timers) out += "timer " + label(t.hwnd) + " " + std::to_string(t.id) + "\n";
  return out;
}

POINT ScreenPoint(HWND hwnd, int x, int y) {
  POINT p{x, y};
  ClientToScreen(hwnd, &p);
  return p;
}

void MoveMouse(POINT p) { send_mouse(0, p); }
void MouseDown(POINT p, int button) {
  ButtonFlags f = button_flags(button);
  send_mouse(f.down, p, f.data);
}
void MouseUp(POINT p, int button) {
  ButtonFlags f = button_flags(button);
  send_mouse(f.up, p, f.data);
}
// MouseDown pumps before it returns. If the press starts a nested message loop in a handler, the
// release is not sent until that loop ends.
void Click(POINT p, int button) {
  MouseDown(p, button);
  MouseUp(p, button);
}
void DoubleClick(POINT p, int button) {
  Click(p, button);
  Click(p, button);
}

// A negative delta keeps its bits in the unsigned field: -120 becomes 0xFFFFFF88. No position is
// given, so call MoveMouse first to choose where the wheel turns.
void TurnWheel(int delta) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.mouseData = static_cast<DWORD>(delta);
  in.mi.dwFlags = MOUSEEVENTF_WHEEL;
  send_one(in);
}

void SetSwapButtons(bool swapped) { tw::user::set_swap_buttons(swapped); }

void KeyDown(int vk) { key(vk, false); }
void KeyUp(int vk) { key(vk, true); }

// Modifiers go down before the key and come up after it in reverse order, as nested key presses
// would.
void PressKey(int vk, unsigned mods) {
  if (mods & kCtrl) KeyDown(VK_CONTROL);
  if (mods & kShift) KeyDown(VK_SHIFT);
  if (mods & kAlt) KeyDown(VK_MENU);
  KeyDown(vk);
  KeyUp(vk);
  if (mods & kAlt) KeyUp(VK_MENU);
  if (mods & kShift) KeyUp(VK_SHIFT);
  if (mods & kCtrl) KeyUp(VK_CONTROL);
}

void TypeText(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const BYTE b = static_cast<BYTE>(text[i]);
    // A lead byte and the byte after it form one character, so both are consumed even if the pair
    // does not convert to a single UTF-16 unit and nothing is sent. A lead byte at the very end is
    // handled as a single byte.
    if (IsDBCSLeadByte(b) && i + 1 < text.size()) {
      WCHAR w[2] = {};
      if (MultiByteToWideChar(CP_ACP, 0, text.data() + i, 2, w, 2) == 1) unicode(w[0]);
      ++i;
      continue;
    }
    SHORT k = VkKeyScanA(static_cast<CHAR>(b));
    // -1 means the layout has no key for the character, and 0x400 is the Alt bit. Both cases are
    // sent as Unicode input instead of a key chord.
    if (k == -1 || (k & 0x400)) {
      WCHAR w = 0;
      if (MultiByteToWideChar(CP_ACP, 0, text.data() + i, 1, &w, 1) == 1) unicode(w);
      continue;
    }
    // The low byte is the virtual key and the next one the shift state. On a US layout 'A' gives
    // 0x141, so key 0x41 is pressed with Shift.
    unsigned mods = ((k & 0x100) ? unsigned{kShift} : 0u) | ((k & 0x200) ? unsigned{kCtrl} : 0u);
    PressKey(k & 0xFF, mods);
  }
}

std::string DumpWindows(HWND root) {
  std::string out;
  if (root) {
    dump(root, 0, out);
    return out;
  }
  // Without a root, the top-level windows of the calling thread are dumped and those of other
  // threads left out.
  std::vector<HWND> tops;
  for (tw::user::Window* w : tw::user::desktop_window().children)
    if (w->thread == tw::user::this_thread().id) tops.push_back(w->handle);
  for (HWND h : tops) dump(h, 0, out);
  return out;
}

ScopedDesktopFolder::ScopedDesktopFolder(const std::string& path) {
  tw::user::desktop::set_folder(path, UserDriverKey::make());
}

// The folder set before this scope is not remembered, so an enclosing ScopedDesktopFolder does not
// get its path back.
ScopedDesktopFolder::~ScopedDesktopFolder() { tw::user::desktop::set_folder("", UserDriverKey::make()); }

std::string ChannelDescription(HWND hwnd) {
  char cls[256] = {};
  GetClassNameA(hwnd, cls, sizeof cls);
  return tw::user::control::described(hwnd, cls);
}

}  // namespace tw::testing
