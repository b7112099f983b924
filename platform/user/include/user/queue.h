#pragma once
// Sending and posting messages, the thread's message queue, timers and
// thread hooks.
//
// SendMessageA calls the window procedure at once (sends nest) and returns
// its result. PostMessageA queues the message on the window's thread and
// returns; the handler runs when the thread's loop retrieves and dispatches
// it. GetMessageA / PeekMessageA take, in this order: posted messages (first
// in, first out), the quit request of PostQuitMessage, input (keyboard and
// mouse, routed when taken), and last WM_TIMER for a due timer, so a timer
// fires only when the queue is otherwise empty. Every message they return
// passes the WH_GETMESSAGE hooks first; a mouse message passes the WH_MOUSE
// hooks before that (a nonzero result throws the message away).
//
// Other processes. A send to a window of another process (window.h) waits
// real time for that process's thread to run it and returns its result; it
// gives up after 5 s (0 with ERROR_TIMEOUT) and fails at once when the
// process is gone (ERROR_INVALID_WINDOW_HANDLE). While it waits, the thread
// runs what other processes send to it, so two processes may send to each
// other. Only plain values cross: a message whose parameters point at
// memory fails with ERROR_MESSAGE_SYNC_ONLY, except WM_COPYDATA, whose block
// (up to 16 MB) the receiver gets as its own copy, valid during the call; a
// block that arrives damaged is dropped (the send fails with
// ERROR_INVALID_DATA). A thread runs the sends of other processes, in the
// order they came and before its posted messages, whenever it pumps
// (GetMessageA, PeekMessageA, modal loops) or waits for a send of its own;
// InSendMessage is TRUE while one runs.
//
// Time is the layer's clock (GetTickCount). In tests it is a manual clock:
// nothing waits; ManualClock::advance fires each due timer at its tick, in
// order, and dispatches what that posts. WaitMessage and GetMessageA with
// nothing queued move the manual clock to the next timer instead of waiting.
// Waits for another process are real time and bounded, whatever the clock;
// the manual clock never moves for them.
#include <user/messages.h>
#include <wintypes.h>

// PeekMessage flags.
#define PM_NOREMOVE 0x0000
#define PM_REMOVE 0x0001
#define PM_NOYIELD 0x0002

// 0 for WM_QUIT, -1 for an invalid window filter, else nonzero. The filter
// window matches its own messages and its children's; (HWND)-1 matches
// messages posted to the thread only; min = max = 0 matches every message.
BOOL GetMessageA(LPMSG msg, HWND hwnd, UINT min, UINT max);
BOOL PeekMessageA(LPMSG msg, HWND hwnd, UINT min, UINT max, UINT remove);
// Posts WM_CHAR / WM_SYSCHAR for a key-down message (the keyboard layout is
// US English; VK_PACKET input gives its character in the ANSI code page, a
// double-byte character as two WM_CHAR, lead byte first). TRUE for key
// messages.
BOOL TranslateMessage(const MSG* msg);
// Calls the window's procedure; WM_TIMER with a timer procedure in lParam
// calls that procedure instead. Thread messages (hwnd NULL) are not
// dispatched. Returns the procedure's result.
LRESULT DispatchMessageA(const MSG* msg);
// Returns at once when something is queued or a timer is due; otherwise waits
// (manual clock: moves to the next timer).
BOOL WaitMessage();
void PostQuitMessage(int exit_code);

LRESULT SendMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Messages whose parameters point at data the receiver reads later
// (WM_SETTEXT, WM_COPYDATA, ...) cannot be posted: FALSE with
// ERROR_MESSAGE_SYNC_ONLY. hwnd NULL posts to the calling thread. A post to
// another process's window is queued there in the order posted. HWND_BROADCAST
// reaches this process's top-level windows only (others: announced gap).
BOOL PostMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL PostThreadMessageA(DWORD thread_id, UINT msg, WPARAM wParam, LPARAM lParam);
#define SMTO_NORMAL 0x0000
#define SMTO_BLOCK 0x0001
#define SMTO_ABORTIFHUNG 0x0002
#define SMTO_NOTIMEOUTIFNOTHUNG 0x0008
// Within the process a send never times out. To another process it waits
// at most timeout_ms; SMTO_ABORTIFHUNG gives up at once when the receiver
// has not looked at its queue for 5 s; SMTO_BLOCK runs nothing of other
// processes meanwhile; SMTO_NOTIMEOUTIFNOTHUNG is not honoured (announced).
// Returns nonzero with *result set, or 0 with the last error (*result
// untouched).
LRESULT SendMessageTimeoutA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT flags, UINT timeout_ms,
                            DWORD_PTR* result);
// To another process: runs there as a send that nobody waits for.
BOOL SendNotifyMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// TRUE only while handling a message sent from another thread or process.
BOOL InSendMessage();
#define ISMEX_NOSEND 0x00000000
#define ISMEX_SEND 0x00000001
DWORD InSendMessageEx(LPVOID reserved);

// Of the last message GetMessageA / PeekMessageA returned.
LONG GetMessageTime();
DWORD GetMessagePos();  // MAKELONG(x, y), screen coordinates
LPARAM GetMessageExtraInfo();

// Timers. A window timer is named by (hwnd, id) and setting it again
// restarts it; a thread timer (hwnd NULL) gets a new id unless id names one of
// the thread's timers. Periods below 10 ms count as 10 ms. WM_TIMER is made
// when the queue is otherwise empty, at most one per timer at a time; the
// next period starts when it is taken. Timers die with their window.
typedef void(CALLBACK* TIMERPROC)(HWND, UINT, UINT_PTR, DWORD);
#define USER_TIMER_MINIMUM 0x0000000A
#define USER_TIMER_MAXIMUM 0x7FFFFFFF
UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse_ms, TIMERPROC proc);
BOOL KillTimer(HWND hwnd, UINT_PTR id);

// Thread hooks: WH_MOUSE and WH_GETMESSAGE on a thread of this process. The
// most recently installed hook runs first and passes on with CallNextHookEx.
// Other hook types are accepted but never called (announced as a gap).
DECLARE_HANDLE(HHOOK);
typedef LRESULT(CALLBACK* HOOKPROC)(int code, WPARAM wParam, LPARAM lParam);
#define WH_MSGFILTER (-1)
#define WH_JOURNALRECORD 0
#define WH_JOURNALPLAYBACK 1
#define WH_KEYBOARD 2
#define WH_GETMESSAGE 3
#define WH_CALLWNDPROC 4
#define WH_CBT 5
#define WH_SYSMSGFILTER 6
#define WH_MOUSE 7
#define WH_DEBUG 9
#define WH_SHELL 10
#define WH_FOREGROUNDIDLE 11
#define WH_CALLWNDPROCRET 12
#define WH_KEYBOARD_LL 13
#define WH_MOUSE_LL 14
#define HC_ACTION 0
#define HC_NOREMOVE 3

// WH_MOUSE lParam (always the extended form; mouseData holds the wheel delta
// in its high word). wParam is the mouse message.
typedef struct tagMOUSEHOOKSTRUCT {
  POINT pt;  // screen
  HWND hwnd;
  UINT wHitTestCode;
  ULONG_PTR dwExtraInfo;
} MOUSEHOOKSTRUCT, *LPMOUSEHOOKSTRUCT, *PMOUSEHOOKSTRUCT;
typedef struct tagMOUSEHOOKSTRUCTEX {
  MOUSEHOOKSTRUCT base;
  DWORD mouseData;
} MOUSEHOOKSTRUCTEX, *LPMOUSEHOOKSTRUCTEX, *PMOUSEHOOKSTRUCTEX;

// thread_id 0 (a system-wide hook) is taken as the calling thread's.
// WH_GETMESSAGE: wParam PM_REMOVE or PM_NOREMOVE, lParam the MSG (the hook
// may change it). WH_MOUSE: code HC_ACTION or HC_NOREMOVE.
HHOOK SetWindowsHookExA(int type, HOOKPROC proc, HINSTANCE module, DWORD thread_id);
BOOL UnhookWindowsHookEx(HHOOK hook);
LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam);
