#pragma once
// What the benchmarks of the whole program share: a fresh program folder
// with the program and its default files, and what they read about the
// running process.
#include <memory>

#include "platform/testing/program.h"
#include "process_memory.h"

// A program folder of its own with tarnwick and its "default" folder.
inline std::unique_ptr<tw::testing::ProgramUnderTest> NewProgramFolder() {
  auto program = std::make_unique<tw::testing::ProgramUnderTest>(TW_TARNWICK_PATH);
  program->Place(TW_TARNWICK_DEFAULT_DIR, "default");
  return program;
}

