#pragma once
// The animation control ("SysAnimate32"): plays the frames of an AVI clip
// on a timer of the window (the layer's clock). Included by commctrl.h.
//
// Clips. ACM_OPENA takes, in lParam, a resource of type "AVI" (a
// MAKEINTRESOURCE id or a name) or else a file path; NULL closes the clip.
// The clip is a RIFF 'AVI ' file with one video stream of uncompressed
// 8-bit (palette), 24-bit or 32-bit frames, or RLE8 frames (each drawn over
// the one before). Anything else, or a damaged file, fails ACM_OPENA
// (FALSE) and leaves the control without a clip. Without ACS_CENTER the
// window takes the clip's size; with it the frame is centred in the window.
// ACS_AUTOPLAY plays the clip, repeating, as soon as it opens. ACS_TIMER is
// accepted: frames always advance on a timer.
//
// Playing. ACM_PLAY: wParam the number of times (-1: without end), lParam
// MAKELONG(first, last) frame (last -1: the clip's last). The first frame
// shows at once; each period of the clip (its microseconds per frame, 10 ms
// at least) shows the next; after the last the play starts over at the
// first frame or ends, leaving the last frame shown. first == last only
// shows that frame. The parent gets WM_COMMAND MAKEWPARAM(id, ACN_START)
// (lParam the control) when a play starts and ACN_STOP when it ends or is
// stopped (ACM_STOP, a new clip, closing). ACM_PLAY fails (FALSE) without a
// clip or with first beyond last or the clip's end.
//
// Not kept: sound streams, palettes that change during the clip, other
// codecs, the wide (W) messages.
#include <wintypes.h>

#include <user/messages.h>
#include <user/queue.h>
#include <user/window.h>

#define ANIMATE_CLASSA "SysAnimate32"
#define ANIMATE_CLASS ANIMATE_CLASSA

#define ACS_CENTER 0x0001
#define ACS_TRANSPARENT 0x0002
#define ACS_AUTOPLAY 0x0004
#define ACS_TIMER 0x0008

#define ACM_OPENA (WM_USER + 100)  // wParam the module (ignored), lParam the clip
#define ACM_PLAY (WM_USER + 101)
#define ACM_STOP (WM_USER + 102)
#define ACM_ISPLAYING (WM_USER + 104)
#define ACM_OPEN ACM_OPENA

#define ACN_START 1
#define ACN_STOP 2

inline HWND Animate_Create(HWND parent, UINT id, DWORD style, HINSTANCE instance) {
  return CreateWindowExA(0, ANIMATE_CLASSA, nullptr, style, 0, 0, 0, 0, parent,
                         reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), instance, nullptr);
}
inline BOOL Animate_Open(HWND hwnd, LPCSTR name) {
  return static_cast<BOOL>(SendMessageA(hwnd, ACM_OPENA, 0, reinterpret_cast<LPARAM>(name)));
}
inline BOOL Animate_OpenEx(HWND hwnd, HINSTANCE instance, LPCSTR name) {
  return static_cast<BOOL>(
      SendMessageA(hwnd, ACM_OPENA, reinterpret_cast<WPARAM>(instance), reinterpret_cast<LPARAM>(name)));
}
inline BOOL Animate_Play(HWND hwnd, UINT from, UINT to, UINT repeat) {
  return static_cast<BOOL>(SendMessageA(hwnd, ACM_PLAY, static_cast<WPARAM>(static_cast<int>(repeat)),
                                        static_cast<LPARAM>(MAKELONG(from, to))));
}
inline BOOL Animate_Stop(HWND hwnd) { return static_cast<BOOL>(SendMessageA(hwnd, ACM_STOP, 0, 0)); }
inline BOOL Animate_IsPlaying(HWND hwnd) { return static_cast<BOOL>(SendMessageA(hwnd, ACM_ISPLAYING, 0, 0)); }
inline BOOL Animate_Close(HWND hwnd) { return Animate_Open(hwnd, nullptr); }
inline BOOL Animate_Seek(HWND hwnd, UINT frame) { return Animate_Play(hwnd, frame, frame, 1); }
