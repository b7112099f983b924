// The first end-to-end check: tarnwick, started in an empty program folder
// with its default files, either stands with a top-level window that
// serves the control channel or ends on its own, within the deadline.
// More end-to-end tests belong beside this one.
#include <gtest/gtest.h>

#include "platform/testing/program.h"

namespace tw::testing {
namespace {

TEST(Smoke, TarnwickStartsInAnEmptyUserFolder) {
  ProgramUnderTest program(TW_TARNWICK_PATH);
  program.Place(TW_TARNWICK_DEFAULT_DIR, "default");
  const pid_t pid = program.Start();
  ASSERT_GT(pid, 0) << program.failure();
  // Any class: the first top-level window of the program, or its end.
  if (HWND shown = program.WaitForWindow("")) {
    EXPECT_TRUE(program.WaitForChannel(pid)) << program.failure();
    EXPECT_TRUE(program.Control(pid).Describe(shown)) << program.Report();
    return;
  }
  const std::optional<int> code = program.WaitForExit(pid);
  ASSERT_TRUE(code) << program.failure();
  EXPECT_EQ(0, *code) << program.Report();
}

}  // namespace
}  // namespace tw::testing
