#pragma once
// What the layer keeps in memory for the whole process and must still do
// however the process ends in order: the files it has not written yet (the
// private-profile files, file/src/profile.cpp). Each area adds its step
// once; the steps run at exit() (and so at the return from main) and when a
// session end ends the process (user/internal/session_end.h). A process killed
// outright runs nothing.
namespace tw::detail {

// Adds a step; the same step added twice runs once. Steps run in the order
// added. Any thread.
void add_process_end_step(void (*step)());
// Runs every step; a second run finds nothing left to do.
void run_process_end_steps();
// Flushes the standard streams, runs the steps and ends the process with
// the code (quick_exit: what the layer registered with at_quick_exit runs
// too, no static destructor does), as the system ends a process at the end
// of a session.
[[noreturn]] void end_process_now(int code);

}  // namespace tw::detail
