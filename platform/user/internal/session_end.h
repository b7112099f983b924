#pragma once
// A person's or the system's request to end the program (SIGINT from
// Ctrl+C, SIGTERM, SIGHUP when the terminal goes) is taken as the end of the
// Windows session for this process:
//
// - the signal handler only notes the signal (an atomic flag and a byte on a
//   pipe, both async-signal-safe); a small thread that waits on the pipe
//   wakes the UI thread's queue;
// - the UI thread, the next time it looks at its queue (its own loop or any
//   modal loop), sends WM_QUERYENDSESSION to every top-level window of the
//   process in Z order, then WM_ENDSESSION with wParam TRUE to each that still exists,
//   both with lParam ENDSESSION_CRITICAL: the end cannot be refused, so the
//   answers to the query do not matter;
// - then the process ends with exit code 0, as the system ends a process
//   after its session ended: the layer's own end steps run
//   (base/internal/process_end.h) and its desktop socket goes; no further code
//   of the program runs and no static object is destroyed.
//
// The program saves what it must in its WM_ENDSESSION handler. A second
// signal that comes while the first is still waiting or being handled ends
// the process as the signal's default does. A forked child that did not
// exec keeps its own default reaction.
#include "user/internal/thread.h"

namespace tw::user {

// Installs the handlers for the process; the calling thread is the UI
// thread that will deliver the session end. Later calls do nothing.
void end_session_on_signals();
// True on the UI thread once a signal came and the session end has not
// started yet; always false on other threads.
bool session_end_requested(const ThreadState& t);
// On the UI thread named above, with a signal noted: runs the session end
// (does not return). Otherwise nothing.
void run_requested_session_end(ThreadState& t);
// The session ends for another reason than a signal (the display the
// windows were shown on went away): the UI thread runs the same end the
// next time it looks at its queue. Any thread may call it.
void request_session_end();

}  // namespace tw::user
