// The layer's gaps on standard error: a normal run prints none of them;
// TWPLATFORM_FIXME=1 asks for one line per gap. Each case runs in a process
// of its own (the variable is read once per process).
#include <gtest/gtest.h>

#include <cstdlib>

#include <windows.h>

namespace {

void AnnounceAGapAndEnd() {
  GetSystemMetrics(9999);
  GetSystemMetrics(9999);  // each gap once
  std::exit(0);
}

TEST(FixmeOutputDeathTest, GapLinesGoToStandardErrorOnlyWhenAskedFor) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Case {
    const char* value;  // NULL: not set
    const char* output;
  };
  const Case cases[] = {
      {nullptr, "^$"},
      {"0", "^$"},
      {"yes", "^$"},
      {"1", "^fixme: GetSystemMetrics 9999\n$"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value ? c.value : "(unset)");
    if (c.value)
      setenv("TWPLATFORM_FIXME", c.value, 1);
    else
      unsetenv("TWPLATFORM_FIXME");
    EXPECT_EXIT(AnnounceAGapAndEnd(), ::testing::ExitedWithCode(0), c.output);
  }
  unsetenv("TWPLATFORM_FIXME");
}

}  // namespace
