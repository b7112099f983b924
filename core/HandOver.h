#pragma once
// One browser per desktop: the first step of the application's start.
//
// The first instance creates the mutex "Tarnwick-Mutex" and keeps it for its
// whole run; its main window carries the window property "Tarnwick-Mutex"
// once it exists. A later start finds the mutex, looks for that window and
// hands its command line over with synchronous sends:
//   WM_QUERY_ACTIVATE_INSTANCE   non-zero answer: restore if minimised, raise
//   WM_COPYDATA "%activate"      (with its NUL) marks the start of a hand-over
//   then, without URL arguments, WM_RESTORE_FROM_TRAY;
//   else one WM_COPYDATA per URL argument, in command-line order, each with
//   its NUL.
// "/u" and "/u:<name>" choose a user folder for this process only; they are
// never handed over (the running instance keeps its own user folder), and
// they count as no URL argument.
//
// Faults guarded against: a start that comes while the first instance is
// still starting (mutex, no window yet) waits a few seconds for the window
// instead of dropping its URLs; every send is bounded (a hung instance must
// not hang every later start) and the hand-over stops at the first send that
// fails, so nothing is sent out of order.
#include <windows.h>

#define TARNWICK_MUTEX_NAME "Tarnwick-Mutex"
#define TARNWICK_WINDOW_PROPERTY "Tarnwick-Mutex"

// How long the hand-over may take. Times are in milliseconds of the layer's
// clock (the waits for the window) and real time (the sends).
struct HandOverLimits {
  DWORD dwWindowWait = 5000;  // wait for the running window to appear
  DWORD dwPoll = 100;         // pause between two looks for it
  UINT uSendTimeout = 3000;   // per send
  DWORD dwTotal = 15000;      // the whole hand-over, waiting included
  // Called after each pause while waiting for the window (may be NULL);
  // lets a test bring the running window up at a chosen moment.
  void (*pfnAfterPause)(void* pContext) = nullptr;
  void* pContext = nullptr;
};

// argv[0] is the program path and is skipped. Returns TRUE when this
// process is the first instance and is to continue: *phMutex then holds the
// mutex, which the caller releases and closes at exit (NULL when the mutex
// could not be made at all; the process then runs on without one). Returns
// FALSE when another instance runs: *phMutex is NULL and this process ends,
// whether the hand-over reached the running window or not.
BOOL HandOverToRunningInstance(int argc, char** argv, HANDLE* phMutex);
BOOL HandOverToRunningInstance(int argc, char** argv, HANDLE* phMutex, const HandOverLimits& limits);

// TRUE for the arguments that choose a user folder: exactly "/u", or
// beginning with "/u:" (case-sensitive).
BOOL IsUserSwitch(LPCSTR pszArg);

// The running instance's main window: the first top-level window, walking
// from the desktop's first child, that carries the property; NULL if none.
HWND FindRunningInstanceWindow();
