// GetSystemDirectoryA: the folder TWPLATFORM_SYSTEM_DIR names, as a Windows
// path, else the layer's own, with the platform's answer for a short buffer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include <windows.h>

namespace {

TEST(FileSystemDirectory, TheNamedFolderAndTheSizeNeededForAShortBuffer) {
  setenv("TWPLATFORM_SYSTEM_DIR", "/srv/sys tem", 1);
  const std::string expected = "Z:\\srv\\sys tem";
  char buffer[64];
  std::memset(buffer, 'x', sizeof buffer);
  EXPECT_EQ(expected.size(), GetSystemDirectoryA(buffer, sizeof buffer));
  EXPECT_EQ(expected, buffer);
  // Too small by one (no room for the NUL): the size with the NUL, nothing
  // written.
  std::memset(buffer, 'x', sizeof buffer);
  EXPECT_EQ(expected.size() + 1, GetSystemDirectoryA(buffer, static_cast<UINT>(expected.size())));
  EXPECT_EQ('x', buffer[0]);
  EXPECT_EQ(expected.size() + 1, GetSystemDirectoryA(nullptr, 0));
  unsetenv("TWPLATFORM_SYSTEM_DIR");
  // Else the layer's own folder beside its registry.
  const UINT n = GetSystemDirectoryA(buffer, sizeof buffer);
  ASSERT_GT(n, 0u);
  EXPECT_NE(std::string::npos, std::string(buffer, n).find("tarnwick-platform\\system32")) << buffer;
}

}  // namespace
