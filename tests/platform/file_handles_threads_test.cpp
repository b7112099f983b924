// File handles opened, used and closed on several threads at once (the
// program flushes saves beside its UI thread): every call answers as on one
// thread alone.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include <windows.h>

#include "platform/testing/base.h"

TEST(FileHandles, OpenUseAndCloseOnSeveralThreadsAtOnce) {
  tw::testing::TempFolder folder;
  const std::string bytes = "the file's bytes";
  folder.write("f.txt", bytes);
  const std::string path = folder.win("f.txt");
  std::atomic<int> failures{0};
  auto work = [&](int rounds) {
    for (int i = 0; i < rounds; ++i) {
      HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
      char buffer[64] = {};
      DWORD read = 0;
      if (h == INVALID_HANDLE_VALUE || !ReadFile(h, buffer, sizeof buffer, &read, nullptr) ||
          std::string(buffer, read) != bytes || !CloseHandle(h))
        ++failures;
    }
  };
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) threads.emplace_back(work, 3000);
  work(3000);
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(0, failures.load());
  // Closed handles stay closed, whichever thread closed them.
  HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                         nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, h);
  ASSERT_TRUE(CloseHandle(h));
  EXPECT_FALSE(CloseHandle(h));
}
