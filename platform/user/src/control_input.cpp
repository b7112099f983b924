// The control channel's messages and input: what another program sends,
// and what a user types and clicks.
#include <user/input.h>
#include <user/keystate.h>
#include <user/messages.h>
#include <user/queue.h>
#include <user/window.h>

#include <cstdio>
#include <string>

#include <winnls.h>

#include "user/internal/control_keys.h"
#include "user/internal/control_requests.h"
#include "user/internal/send.h"

namespace tw::user::control {
namespace {

Outcome no_window() { return {Status::kNoSuchWindow, "no such window"}; }
Outcome bad(std::string why) { return {Status::kBadRequest, std::move(why)}; }

INPUT key_input(WORD vk, bool up) {
  INPUT in{};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = vk;
  if (up) in.ki.dwFlags = KEYEVENTF_KEYUP;
  return in;
}

// Modifiers go down in table order and come up in reverse, so the key is struck while they are all
// held. Ctrl+Shift+S gives six events: Ctrl down, Shift down, S down, S up, Shift up, Ctrl up.
void add_chord(const Chord& c, std::vector<INPUT>& out) {
  static constexpr struct {
    unsigned bit;
    WORD vk;
  } kMods[] = {{kChordCtrl, VK_CONTROL}, {kChordShift, VK_SHIFT}, {kChordAlt, VK_MENU}};
  for (const auto& m : kMods)
    if (c.modifiers & m.bit) out.push_back(key_input(m.vk, false));
  out.push_back(key_input(c.vk, false));
  out.push_back(key_input(c.vk, true));
  for (auto it = std::rbegin(kMods); it != std::rend(kMods); ++it)
    if (c.modifiers & it->bit) out.push_back(key_input(it->vk, true));
}

// Nothing is played here. The events are moved into the Outcome for whoever receives it, which
// leaves the argument vector without its contents.
Outcome inject(std::vector<INPUT>& inputs) {
  Outcome o{Status::kOk, "", true};
  o.input = std::move(inputs);
  return o;
}

}  // namespace

// The arguments are the message, wParam, lParam, then optionally the payload kind and the dwData
// of a COPYDATASTRUCT. With a string or copy-data payload the lParam given in a[2] is dropped and
// replaced by a pointer to the payload.
Outcome send(HWND hwnd, const std::vector<std::uint64_t>& a, const std::string& payload) {
  if (a.size() < 3 || a.size() > 5) return bad("send takes a message, wParam, lParam and a payload kind");
  if (!is_our_window(hwnd)) return no_window();
  const UINT msg = static_cast<UINT>(a[0]);
  WPARAM wp = static_cast<WPARAM>(a[1]);
  LPARAM lp = static_cast<LPARAM>(a[2]);
  const auto kind = static_cast<Payload>(a.size() > 3 ? a[3] : 0);
  std::string text = payload;  // the handler's own copy, NUL-terminated
  COPYDATASTRUCT cds{};
  switch (kind) {
    case Payload::kNone:
      // Numbers cannot stand for what these point at.
      if (sync_only(msg)) return bad("this message needs a payload");
      break;
    case Payload::kString: lp = reinterpret_cast<LPARAM>(text.c_str()); break;
    case Payload::kCopyData:
      cds.dwData = static_cast<ULONG_PTR>(a.size() > 4 ? a[4] : 0);
      // The count leaves out the terminating NUL: a payload of "abc" is announced as 3 bytes.
      cds.cbData = static_cast<DWORD>(text.size());
      cds.lpData = text.empty() ? nullptr : text.data();
      lp = reinterpret_cast<LPARAM>(&cds);
      break;
    default: return bad("unknown payload kind");
  }
  // lp may point at text or cds, which are locals. That holds because SendMessageA returns only
  // after the window has handled the message; a posted message would find them gone.
  const LRESULT r = SendMessageA(hwnd, msg, wp, lp);
  // The result is written as a signed decimal, so an LRESULT of -1 reads "-1".
  return {Status::kOk, std::to_string(static_cast<long long>(r))};
}

Outcome post(HWND hwnd, const std::vector<std::uint64_t>& a) {
  if (a.size() != 3) return bad("post takes a message, wParam and lParam");
  if (!is_our_window(hwnd)) return no_window();
  const UINT msg = static_cast<UINT>(a[0]);
  // A posted message is handled after this function has returned, so the messages that sync_only
  // picks out are refused before anything is queued.
  if (sync_only(msg)) return bad("this message cannot be posted");
  if (!PostMessageA(hwnd, msg, static_cast<WPARAM>(a[1]), static_cast<LPARAM>(a[2]))) return no_window();
  return {Status::kOk, "", true};
}

Outcome keys(std::string_view chords) {
  // One chord that does not parse rejects the whole request, so no part of the keys is ever
  // played.
  auto parsed = parse_chords(chords);
  if (!parsed) return bad("not a key chord");
  std::vector<INPUT> inputs;
  for (const Chord& c : *parsed) add_chord(c, inputs);
  return inject(inputs);
}

// Turns text into key events one UTF-16 unit at a time. A unit that a key can type becomes a chord
// with its modifiers; any other, each half of a surrogate pair included, goes as a Unicode down
// and up. Empty text succeeds with no events.
Outcome type(std::string_view text) {
  if (text.size() > 65536) return bad("too much text");
  // The text is in the ANSI code page; what no key types goes as UTF-16.
  std::u16string wide(text.size(), u'\0');
  // MultiByteToWideChar fails on a length of 0, so empty text skips it. A buffer of one unit per
  // byte is enough, since decoding never yields more UTF-16 units than there were bytes.
  const int n = text.empty() ? 0
                             : MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                                                   static_cast<int>(wide.size()));
  if (!text.empty() && n <= 0) return bad("not text of the code page");
  std::vector<INPUT> inputs;
  for (int i = 0; i < n; ++i) {
    const char16_t ch = wide[static_cast<std::size_t>(i)];
    // VkKeyScanA takes a byte of the code page. Only below 0x80 is that byte the same number as
    // the UTF-16 unit, so higher units are marked -1, the value VkKeyScanA itself returns when no
    // key fits.
    const SHORT scan = ch < 0x80 ? VkKeyScanA(static_cast<CHAR>(ch)) : static_cast<SHORT>(-1);
    if (scan == -1) {
      // What no key types goes as a character of its own.
      INPUT in{};
      in.type = INPUT_KEYBOARD;
      // With KEYEVENTF_UNICODE the character travels in wScan and wVk must stay 0, as the zeroed
      // INPUT leaves it.
      in.ki.wScan = static_cast<WORD>(ch);
      in.ki.dwFlags = KEYEVENTF_UNICODE;
      inputs.push_back(in);
      in.ki.dwFlags |= KEYEVENTF_KEYUP;
      inputs.push_back(in);
      continue;
    }
    // The low byte is the virtual key and the high byte the shift state. On a US layout 'A' gives
    // 0x0141: key 0x41 with bit 1 set, so Shift is held around it.
    Chord c{static_cast<std::uint8_t>(scan & 0xFF), 0};
    const unsigned held = static_cast<unsigned>(scan >> 8) & 0xFF;
    if (held & 1) c.modifiers |= kChordShift;
    if (held & 2) c.modifiers |= kChordCtrl;
    if (held & 4) c.modifiers |= kChordAlt;
    add_chord(c, inputs);
  }
  return inject(inputs);
}

// Gives a point in client coordinates. Fewer than two arguments mean the middle of the client
// area: 200 by 100 gives (100, 50).
POINT request_point(HWND hwnd, const std::vector<std::uint64_t>& a) {
  if (a.size() < 2) {
    RECT rc{};
    GetClientRect(hwnd, &rc);
    return {(rc.right - rc.left) / 2, (rc.bottom - rc.top) / 2};
  }
  // Going through int32 brings back the sign of a coordinate sent as unsigned: 0xFFFFFFFF becomes
  // -1, a point just left of or above the client area.
  return {static_cast<LONG>(static_cast<std::int32_t>(a[0])), static_cast<LONG>(static_cast<std::int32_t>(a[1]))};
}

// The absolute move of the pointer to a client point of the window; false
// when the point is off the screen.
static bool move_to(HWND hwnd, const std::vector<std::uint64_t>& a, INPUT& move) {
  POINT pt = request_point(hwnd, a);
  ClientToScreen(hwnd, &pt);
  if (pt.x < 0 || pt.y < 0 || pt.x >= GetSystemMetrics(SM_CXSCREEN) || pt.y >= GetSystemMetrics(SM_CYSCREEN))
    return false;
  move = INPUT{};
  move.type = INPUT_MOUSE;
  // 0..65535 spans the screen, corner pixel to corner pixel.
  const long long w = GetSystemMetrics(SM_CXSCREEN) - 1, h = GetSystemMetrics(SM_CYSCREEN) - 1;
  // Adding w / 2 before dividing rounds to the nearest step. On a 1920-pixel screen w is 1919, so
  // x = 1919 gives exactly 65535 and x = 960 gives 32785. The 64-bit product keeps large
  // coordinates from overflowing.
  move.mi.dx = static_cast<LONG>((pt.x * 65535LL + w / 2) / w);
  move.mi.dy = static_cast<LONG>((pt.y * 65535LL + h / 2) / h);
  move.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  return true;
}

// Takes no arguments (left click in the middle), a point, or a point with button and count. The
// result is one move followed by a down and up for each click, so a double click makes five
// events.
Outcome click(HWND hwnd, const std::vector<std::uint64_t>& a) {
  if (!is_our_window(hwnd)) return no_window();
  if (!a.empty() && a.size() != 2 && a.size() != 4) return bad("click takes x y [button clicks]");
  const std::uint64_t button = a.size() == 4 ? a[2] : 0;  // 0 left, 1 right, 2 middle
  const std::uint64_t clicks = a.size() == 4 ? a[3] : 1;
  // This check has to come before the loop, because button indexes kDown and kUp, which have three
  // entries.
  if (button > 2 || clicks < 1 || clicks > 3) return bad("click takes button 0-2 and 1-3 clicks");
  static constexpr DWORD kDown[] = {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_MIDDLEDOWN};
  static constexpr DWORD kUp[] = {MOUSEEVENTF_LEFTUP, MOUSEEVENTF_RIGHTUP, MOUSEEVENTF_MIDDLEUP};
  std::vector<INPUT> inputs;
  INPUT move{};
  if (!move_to(hwnd, a, move)) return bad("the point is off the screen");
  inputs.push_back(move);
  for (std::uint64_t i = 0; i < clicks; ++i) {
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = kDown[button];
    inputs.push_back(in);
    in.mi.dwFlags = kUp[button];
    inputs.push_back(in);
  }
  return inject(inputs);
}

Outcome move(HWND hwnd, const std::vector<std::uint64_t>& a) {
  if (!is_our_window(hwnd)) return no_window();
  if (!a.empty() && a.size() != 2) return bad("move takes x y");
  std::vector<INPUT> inputs(1);
  if (!move_to(hwnd, a, inputs[0])) return bad("the point is off the screen");
  return inject(inputs);
}

namespace {

// Scales a screen pixel as move_to does, but neither converts from client coordinates nor checks
// bounds; pointer() has refused points off the screen before it calls this.
INPUT absolute_move(POINT pt) {
  INPUT move{};
  move.type = INPUT_MOUSE;
  const long long w = GetSystemMetrics(SM_CXSCREEN) - 1, h = GetSystemMetrics(SM_CYSCREEN) - 1;
  move.mi.dx = static_cast<LONG>((pt.x * 65535LL + w / 2) / w);
  move.mi.dy = static_cast<LONG>((pt.y * 65535LL + h / 2) / h);
  move.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  return move;
}

// Reads an optional sign and decimal digits, and leaves out untouched on failure. The limit of 9
// characters, sign included, keeps the value at or below 999999999, which fits a 32-bit long.
bool parse_int(std::string_view text, long& out) {
  if (text.empty() || text.size() > 9) return false;
  std::size_t i = 0;
  bool negative = false;
  if (text[0] == '-' || text[0] == '+') {
    negative = text[0] == '-';
    i = 1;
  }
  if (i == text.size()) return false;
  long value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + (text[i] - '0');
  }
  out = negative ? -value : value;
  return true;
}

}  // namespace

// Plays space-separated steps whose points are screen pixels, not client ones. "press:L@10,10
// move@50,50 release:L@50,50" is a drag, since a press is not let go until a step says so. An
// error in any step returns before inject, so the steps ahead of it are not played either.
Outcome pointer(std::string_view steps) {
  if (steps.size() > 65536) return bad("too many steps");
  std::vector<INPUT> inputs;
  std::size_t at = 0;
  while (at < steps.size()) {
    if (steps[at] == ' ') {
      ++at;
      continue;
    }
    std::size_t end = steps.find(' ', at);
    if (end == std::string_view::npos) end = steps.size();
    std::string_view step = steps.substr(at, end - at);
    // Advanced before the step is examined, so the continue for held keys cannot read the same
    // step again.
    at = end;
    // "down:Ctrl" and "up:Ctrl" (Shift, Alt too) press or let go of a key
    // that stays so past the step, and past the request.
    if (step.substr(0, 5) == "down:" || step.substr(0, 3) == "up:") {
      const bool up = step[0] == 'u';
      const std::string_view key = step.substr(up ? 3 : 5);
      const WORD vk = key == "Ctrl" ? VK_CONTROL : key == "Shift" ? VK_SHIFT : key == "Alt" ? VK_MENU : 0;
      if (!vk) return bad("a held key is Ctrl, Shift or Alt: " + std::string(step));
      inputs.push_back(key_input(vk, up));
      continue;
    }
    // Collects modifiers in the order written and repeats until a pass strips nothing.
    // "Alt+Ctrl+move@5,5" loses "Alt+" in the first pass and "Ctrl+" in the second, which leaves
    // "move@5,5". Unlike key chords, these names must match in case.
    std::vector<WORD> held;
    for (;;) {
      static constexpr struct {
        std::string_view prefix;
        WORD vk;
      } kMods[] = {{"Ctrl+", VK_CONTROL}, {"Shift+", VK_SHIFT}, {"Alt+", VK_MENU}};
      bool found = false;
      for (const auto& m : kMods)
        if (step.substr(0, m.prefix.size()) == m.prefix) {
          held.push_back(m.vk);
          step.remove_prefix(m.prefix.size());
          found = true;
        }
      if (!found) break;
    }
    const std::size_t at_sign = step.find('@');
    const std::size_t comma = step.find(',', at_sign == std::string_view::npos ? 0 : at_sign);
    if (at_sign == std::string_view::npos || comma == std::string_view::npos)
      return bad("a pointer step is ACTION@X,Y: " + std::string(step));
    long x = 0, y = 0;
    if (!parse_int(step.substr(at_sign + 1, comma - at_sign - 1), x) || !parse_int(step.substr(comma + 1), y))
      return bad("a pointer step's point is two numbers: " + std::string(step));
    if (x < 0 || y < 0 || x >= GetSystemMetrics(SM_CXSCREEN) || y >= GetSystemMetrics(SM_CYSCREEN))
      return bad("the point is off the screen: " + std::string(step));
    const std::string_view action = step.substr(0, at_sign);
    INPUT in{};
    in.type = INPUT_MOUSE;
    if (action == "move") {
      // the move alone
    } else if (action.substr(0, 6) == "wheel:") {
      long delta = 0;
      // The wheel message carries its delta in a 16-bit word, hence the range. A negative delta
      // keeps its bits through the cast below: -120 is stored as 0xFFFFFF88.
      if (!parse_int(action.substr(6), delta) || delta < -32768 || delta > 32767)
        return bad("a wheel step's delta is a number: " + std::string(step));
      in.mi.dwFlags = MOUSEEVENTF_WHEEL;
      in.mi.mouseData = static_cast<DWORD>(delta);
    } else {
      const bool press = action.substr(0, 6) == "press:";
      if (!press && action.substr(0, 8) != "release:") return bad("unknown pointer step: " + std::string(step));
      const std::string_view button = action.substr(press ? 6 : 8);
      if (button == "L") {
        in.mi.dwFlags = press ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
      } else if (button == "R") {
        in.mi.dwFlags = press ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_RIGHTUP;
      } else if (button == "M") {
        in.mi.dwFlags = press ? MOUSEEVENTF_MIDDLEDOWN : MOUSEEVENTF_MIDDLEUP;
      } else if (button == "X1" || button == "X2") {
        in.mi.dwFlags = press ? MOUSEEVENTF_XDOWN : MOUSEEVENTF_XUP;
        in.mi.mouseData = button == "X1" ? XBUTTON1 : XBUTTON2;
      } else {
        return bad("a button is L, R, M, X1 or X2: " + std::string(step));
      }
    }
    // The modifiers surround both the move and the button or wheel event and come up in reverse.
    // "Ctrl+press:L@10,20" gives Ctrl down, move, left down, Ctrl up.
    for (WORD vk : held) inputs.push_back(key_input(vk, false));
    inputs.push_back(absolute_move(POINT{static_cast<LONG>(x), static_cast<LONG>(y)}));
    // Flags are still 0 only for the "move" action, whose pointer move has already been added.
    if (in.mi.dwFlags) inputs.push_back(in);
    for (auto it = held.rbegin(); it != held.rend(); ++it) inputs.push_back(key_input(*it, true));
  }
  // Reached with nothing to play when the text is empty or holds only spaces.
  if (inputs.empty()) return bad("no pointer step");
  return inject(inputs);
}

// GetFocus, GetActiveWindow and GetCapture answer for the calling thread, so this must run on the
// thread that owns the windows in question. A null handle prints as 0x00000000, and the
// fixed-width fields always make 75 characters, well within the buffer.
Outcome focus() {
  char buf[160];
  std::snprintf(buf, sizeof buf, "focus 0x%08X active 0x%08X foreground 0x%08X capture 0x%08X",
                static_cast<unsigned>(HandleToValue(GetFocus())), static_cast<unsigned>(HandleToValue(GetActiveWindow())),
                static_cast<unsigned>(HandleToValue(GetForegroundWindow())),
                static_cast<unsigned>(HandleToValue(GetCapture())));
  return {Status::kOk, buf};
}

}  // namespace tw::user::control
