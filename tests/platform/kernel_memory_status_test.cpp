// GlobalMemoryStatus: the machine's memory, or what the test driver sets.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>

#include "platform/testing/base.h"

namespace {

// The 64-bit type matters: 6144 * kMiB is 6 GiB and would overflow 32-bit arithmetic.
constexpr unsigned long long kMiB = 1ull << 20;

TEST(KernelMemoryStatus, ReportsTheMachinesMemoryConsistently) {
  MEMORYSTATUS status;
  // Fills the structure with junk, so a field the call leaves unwritten does not pass for a zero.
  // dwLength must come from the call too.
  std::memset(&status, 0xA5, sizeof status);
  GlobalMemoryStatus(&status);
  EXPECT_EQ(sizeof status, status.dwLength);
  EXPECT_GT(status.dwTotalPhys, 16 * kMiB);
  EXPECT_LE(status.dwAvailPhys, status.dwTotalPhys);
  EXPECT_LE(status.dwMemoryLoad, 100u);
  EXPECT_GE(status.dwTotalPageFile, status.dwTotalPhys);
}

TEST(KernelMemoryStatus, TheDriversFiguresWinAndAreNeverMoreThanTheTotal) {
  struct Case {
    const char* name;
    unsigned long long total, available;
    SIZE_T reported_available;
    // The percentage in use, taken from the available figure after it is capped: (6144 - 1536) /
    // 6144 is 75. With 200 MiB available of 100, the figure is cut to 100 and the load is 0.
    DWORD load;
  };
  // Sizes above 4 GiB come through whole: SIZE_T is the address width.
  const Case kCases[] = {
      {"half in use", 512 * kMiB, 256 * kMiB, 256 * kMiB, 50},
      {"more than 4 GiB", 6144 * kMiB, 1536 * kMiB, 1536 * kMiB, 75},
      {"available above the total", 100 * kMiB, 200 * kMiB, 100 * kMiB, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    tw::testing::ScopedMemoryStatus memory(c.total, c.available);
    MEMORYSTATUS status = {};
    GlobalMemoryStatus(&status);
    EXPECT_EQ(c.total, status.dwTotalPhys);
    EXPECT_EQ(c.reported_available, status.dwAvailPhys);
    EXPECT_EQ(c.load, status.dwMemoryLoad);
  }
}

}  // namespace
