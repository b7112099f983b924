// The animation control's window procedure: opening a clip from a resource
// or a file, playing it on the window's timer, telling the parent when a
// play starts and stops.
#include <fileapi.h>
#include <handleapi.h>
#include <res/resdata.h>

#include <memory>
#include <string>
#include <unordered_map>

#include <user/paint.h>
#include <user/queue.h>
#include <user/styles.h>
#include <user/window.h>

#include "base/internal/fixme.h"
#include "user/internal/control_animate.h"
#include "user/internal/wnd.h"

namespace tw::user {

// Painting lives in control_animate_paint.cpp.
LRESULT animate_paint(HWND hwnd, const AviClip* clip, int frame, bool transparent);

namespace {

constexpr UINT_PTR kTimer = 1;

// While no clip is loaded, `frame` is -1. `first` and `last` are both part of the played range,
// and `passes` counts the finished runs through it when `repeat` is not -1.
struct Animation {
  std::unique_ptr<AviClip> clip;
  int frame = -1;
  int first = 0, last = 0;
  int repeat = 0;  // -1: without end
  int passes = 0;
  bool playing = false;
};

// Each thread has its own map, which works because a window's messages are handled on the thread
// that created it.
std::unordered_map<HWND, std::unique_ptr<Animation>>& animations() {
  thread_local std::unordered_map<HWND, std::unique_ptr<Animation>> map;
  return map;
}

Animation* animation_of(HWND hwnd) {
  auto it = animations().find(hwnd);
  return it == animations().end() ? nullptr : it->second.get();
}

void tell_parent(HWND hwnd, WORD code) {
  if (HWND parent = GetParent(hwnd))
    SendMessageA(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), code), reinterpret_cast<LPARAM>(hwnd));
}

void repaint(HWND hwnd) { InvalidateRect(hwnd, nullptr, FALSE); }

// The state is cleared before the parent is told, because the message is sent synchronously and
// the parent's handler may query or restart the control. Nothing is sent when no play was running.
bool stop(HWND hwnd, Animation& a) {
  if (!a.playing) return false;
  a.playing = false;
  KillTimer(hwnd, kTimer);
  tell_parent(hwnd, ACN_STOP);
  return true;
}

std::vector<std::uint8_t> resource_bytes(LPCSTR name) {
  HRSRC res = FindResourceA(nullptr, name, "AVI");
  if (!res) return {};
  const auto* p = static_cast<const std::uint8_t*>(LockResource(LoadResource(nullptr, res)));
  const DWORD n = SizeofResource(nullptr, res);
  return p ? std::vector<std::uint8_t>(p, p + n) : std::vector<std::uint8_t>{};
}

std::vector<std::uint8_t> file_bytes(LPCSTR path) {
  HANDLE h = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return {};
  std::vector<std::uint8_t> out(GetFileSize(h, nullptr));
  DWORD read = 0;
  if (!out.empty() && !ReadFile(h, out.data(), static_cast<DWORD>(out.size()), &read, nullptr)) read = 0;
  CloseHandle(h);
  out.resize(read);
  return out;
}

// The lParam's clip: a resource of type "AVI", else (for a text) a file.
std::vector<std::uint8_t> clip_bytes(LPCSTR name) {
  std::vector<std::uint8_t> bytes = resource_bytes(name);
  // A resource id is a small integer in pointer form, which must not be read as a path.
  if (bytes.empty() && !IS_INTRESOURCE(name)) bytes = file_bytes(name);
  return bytes;
}

LRESULT play(HWND hwnd, Animation& a, int repeat, int first, int last);

// The old clip goes first, so a failed open leaves the control empty. A null name just closes the
// clip and counts as success.
LRESULT acm_open(HWND hwnd, Animation& a, LPCSTR name) {
  stop(hwnd, a);
  a.clip.reset();
  a.frame = -1;
  repaint(hwnd);
  if (!name) return TRUE;
  const std::vector<std::uint8_t> bytes = clip_bytes(name);
  auto clip = std::make_unique<AviClip>();
  if (bytes.empty() || !read_avi(bytes.data(), bytes.size(), *clip)) return FALSE;
  a.clip = std::move(clip);
  a.frame = 0;
  const LONG style = GetWindowLongA(hwnd, GWL_STYLE);
  if (!(style & ACS_CENTER))
    SetWindowPos(hwnd, nullptr, 0, 0, a.clip->width, a.clip->height, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
  // Plays the whole clip without end. The result is ignored: a clip of one frame doesn't start a
  // play, yet it has opened.
  if (style & ACS_AUTOPLAY) play(hwnd, a, -1, 0, -1);
  return TRUE;
}

LRESULT play(HWND hwnd, Animation& a, int repeat, int first, int last) {
  if (!a.clip) return FALSE;
  const int count = static_cast<int>(a.clip->frames.size());
  // An end past the clip is pulled back, but a bad start is refused: with 10 frames, last = 99
  // becomes 9 and first = 12 fails. This comes before any change, so a refused request leaves a
  // running play alone.
  if (last < 0 || last >= count) last = count - 1;
  if (first < 0 || first > last) return FALSE;
  const bool was = a.playing;
  a.playing = false;
  KillTimer(hwnd, kTimer);
  if (was) tell_parent(hwnd, ACN_STOP);
  a.first = first;
  a.last = last;
  a.repeat = repeat < 0 ? -1 : std::max(repeat, 1);
  a.passes = 0;
  a.frame = first;
  repaint(hwnd);
  // A single frame is only shown: no timer runs and no ACN_START is sent.
  if (first == last) return TRUE;
  // 66667 microseconds give 66 ms, 5000 are raised to 10 ms, and an unknown rate (0) plays at 100
  // ms.
  const UINT period = std::max<UINT>(10, a.clip->usec_per_frame ? a.clip->usec_per_frame / 1000 : 100);
  a.playing = true;
  SetTimer(hwnd, kTimer, period, nullptr);
  tell_parent(hwnd, ACN_START);
  return TRUE;
}

LRESULT acm_play(HWND hwnd, Animation& a, WPARAM wp, LPARAM lp) {
  const int first = LOWORD(lp);
  const int last = HIWORD(lp) == 0xFFFF ? -1 : HIWORD(lp);
  return play(hwnd, a, static_cast<int>(static_cast<INT_PTR>(wp)), first, last);
}

LRESULT on_timer(HWND hwnd, Animation& a, WPARAM id) {
  // KillTimer doesn't remove a WM_TIMER already posted, so a late tick can arrive after the stop.
  if (id != kTimer || !a.playing) return 0;
  if (a.frame < a.last) {
    ++a.frame;
  } else if (a.repeat < 0 || ++a.passes < a.repeat) {
    a.frame = a.first;
  } else {
    stop(hwnd, a);
    return 0;
  }
  repaint(hwnd);
  return 0;
}

LRESULT on_nccreate(HWND hwnd, WPARAM wp, LPARAM lp) {
  auto& map = animations();
  // Drops the state of windows that no longer exist, so that entries whose WM_NCDESTROY never
  // reached this procedure don't pile up.
  for (auto it = map.begin(); it != map.end();) it = IsWindow(it->first) ? std::next(it) : map.erase(it);
  map[hwnd] = std::make_unique<Animation>();
  return DefWindowProcA(hwnd, WM_NCCREATE, wp, lp);
}

LRESULT on_ncdestroy(HWND hwnd) {
  animations().erase(hwnd);
  return DefWindowProcA(hwnd, WM_NCDESTROY, 0, 0);
}

LRESULT unknown(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg >= WM_USER && msg < WM_USER + 0x100)
    tw::detail::fixme("animation WM_USER+" + std::to_string(msg - WM_USER));
  return DefWindowProcA(hwnd, msg, wp, lp);
}

LRESULT CALLBACK animate_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  // Handled before the lookup because this message creates the state that the others need.
  if (msg == WM_NCCREATE) return on_nccreate(hwnd, wp, lp);
  Animation* p = animation_of(hwnd);
  if (!p) return DefWindowProcA(hwnd, msg, wp, lp);
  Animation& a = *p;
  switch (msg) {
    case ACM_OPENA: return acm_open(hwnd, a, reinterpret_cast<LPCSTR>(lp));
    case ACM_PLAY: return acm_play(hwnd, a, wp, lp);
    case ACM_STOP: stop(hwnd, a); return TRUE;
    case ACM_ISPLAYING: return a.playing ? TRUE : FALSE;
    case WM_TIMER: return on_timer(hwnd, a, wp);
    case WM_PAINT:
      return animate_paint(hwnd, a.clip.get(), a.frame, (GetWindowLongA(hwnd, GWL_STYLE) & ACS_TRANSPARENT) != 0);
    // The state behind `a` is gone after this call, so `a` must not be used past it.
    case WM_NCDESTROY: return on_ncdestroy(hwnd);
    default: return unknown(hwnd, msg, wp, lp);
  }
}

}  // namespace

int animate_current_frame(HWND hwnd) {
  Animation* a = animation_of(hwnd);
  return a && a->clip ? a->frame : -1;
}

void register_animate_class() {
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.style = CS_GLOBALCLASS;
  wc.lpfnWndProc = animate_proc;
  wc.lpszClassName = ANIMATE_CLASSA;
  register_system_class(wc);
}

}  // namespace tw::user
