#pragma once
// What the benchmarks of the whole program share: a fresh program folder
// with the program and its default files, and what they read about the
// running process.
#include <chrono>
#include <memory>
#include <thread>

#include "platform/testing/program.h"
#include "process_memory.h"

// A program folder of its own with tarnwick and its "default" folder.
inline std::unique_ptr<tw::testing::ProgramUnderTest> NewProgramFolder() {
  auto program = std::make_unique<tw::testing::ProgramUnderTest>(TW_TARNWICK_PATH);
  program->Place(TW_TARNWICK_DEFAULT_DIR, "default");
  return program;
}


// Polls the other process every `every` until done() holds; false after
// the seconds. Nothing here waits on the program itself.
template <class Done>
bool PollUntil(Done done, int seconds, std::chrono::microseconds every) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (std::chrono::steady_clock::now() < end) {
    if (done()) return true;
    std::this_thread::sleep_for(every);
  }
  return false;
}
