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
// The first instance owns the mutex for its whole run, so a later start can
// tell a running instance from one that is gone: while the owner lives and
// has no window yet (it is still starting: the welcome dialog, a start-up
// message) or none any more (it is ending), the later start waits for the
// window, up to a bound; an owner that ends or dies lets the mutex go, and
// the later start takes it and runs as the first instance itself. A start
// that is not answered is reported to the caller, never dropped without a
// word. Every send is bounded (a hung instance must not hang every later
// start) and the hand-over stops at the first send that fails, so nothing
// is sent out of order. A start for embedding or automation ("/Embedding",
// "-Automation", ...) hands nothing over: those switches are no addresses,
// and automation clients reach only an instance the user started.
#include <windows.h>

#define TARNWICK_MUTEX_NAME "Tarnwick-Mutex"
#define TARNWICK_WINDOW_PROPERTY "Tarnwick-Mutex"

// How long the hand-over may take, in milliseconds: of the layer's clock for
// the wait and the whole of the sends, of real time for each send.
struct HandOverLimits {
  DWORD dwWindowWait = 60000;  // wait for the window of an instance still starting
  DWORD dwPoll = 100;          // wait on the mutex between two looks for the window
  UINT uSendTimeout = 3000;    // per send
  DWORD dwTotal = 15000;       // all the sends, from the moment the window is found
  // Called after each pause while waiting for the window (may be NULL);
  // lets a test bring the running window up at a chosen moment.
  void (*pfnAfterPause)(void* pContext) = nullptr;
  void* pContext = nullptr;
};

enum HandOverResult {
  // This process is the first instance and continues: *phMutex holds the
  // mutex, owned, which the caller releases and closes at exit (NULL when
  // the mutex could not be made at all; the process then runs without one).
  // Also the result when the instance waited for ended or died meanwhile.
  HANDOVER_FIRST_INSTANCE,
  // Another instance runs and took the command line (or the start was one
  // for embedding or automation): this process ends quietly.
  HANDOVER_DONE,
  // Another instance holds the mutex but did not take the command line: no
  // window within the wait, or a send failed. This process tells the user
  // and ends with an error.
  HANDOVER_NOT_ANSWERED,
};

// argv[0] is the program path and is skipped. Unless the result is
// HANDOVER_FIRST_INSTANCE, *phMutex is NULL.
HandOverResult HandOverToRunningInstance(int argc, char** argv, HANDLE* phMutex);
HandOverResult HandOverToRunningInstance(int argc, char** argv, HANDLE* phMutex, const HandOverLimits& limits);

// TRUE for the arguments that choose a user folder: exactly "/u", or
// beginning with "/u:" (case-sensitive).
BOOL IsUserSwitch(LPCSTR pszArg);

// TRUE for the framework's switches of a start by the system for embedding
// or automation: "/" or "-" and then "Embedding" or "Automation", any case.
BOOL IsEmbeddingSwitch(LPCSTR pszArg);

// The running instance's main window: the first top-level window, walking
// from the desktop's first child, that carries the property; NULL if none.
HWND FindRunningInstanceWindow();
