/*
 * Builds a version resource in memory, places it in a made-up file on disk and reads it back
 * through the Win32 version functions. Spec supplies the contents and FileWith the bytes around
 * them; Load makes the size call and then the data call, and VerQueryValueA answers from the
 * buffer that Load returns. The tests cover lookups, files in which no whole resource is found,
 * and a stated buffer size that is one byte short.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <windows.h>

#include "platform/testing/base.h"
#include "platform/testing/version.h"

namespace {

using tw::testing::BuildVersionResource;
using tw::testing::VersionSpec;

// The two translations match the two table keys: 0x0411 and 0x03A4 give "041103a4". Comments is
// present but empty, so a query can tell an empty string from a missing one.
VersionSpec Spec() {
  VersionSpec spec;
  spec.file_version_ms = 0x00060000;
  spec.file_version_ls = 0x0B5A0000;
  spec.translations = {{0x0411, 0x03A4}, {0x0409, 0x04B0}};
  spec.tables = {{"041103a4", {{"FileVersion", "6.00.2900.2180"}, {"ProductName", "\xE3\x83\x96\xE3\x83\xA9\xE3\x82\xA6\xE3\x82\xB6"}}},
                 {"040904b0", {{"FileVersion", "6.0 English"}, {"Comments", ""}}}};
  return spec;
}

// A file as a PE file holds its resource: other bytes before and after, and
// before it a decoy key that is not a valid block.
std::string FileWith(const std::string& block) {
  // Six filler bytes stand where a block has its three header WORDs, so a search that trusts the
  // key text alone would stop here with a length of 0x7F7F.
  std::string decoy(6, '\x7F');
  // The braces make a two-character string, the letter and a NUL, which is UTF-16LE for ASCII.
  // Parentheses would instead repeat NUL as many times as the letter's code.
  for (char c : std::string("VS_VERSION_INFO")) decoy += std::string{c, '\0'};
  // The explicit length 4 keeps the NUL inside the literal. The block starts at offset 4 + 250 +
  // 36 + 2 = 292, a multiple of four.
  return std::string("MZ\x90\0", 4) + std::string(250, '\xCC') + decoy + std::string(2, '\0') + block + "trailer";
}

std::vector<unsigned char> Load(const tw::testing::TempFolder& dir, const std::string& name) {
  // Starts at 1 so that the check below shows the call really writes 0.
  DWORD handle = 1;
  DWORD size = GetFileVersionInfoSizeA(dir.win(name).c_str(), &handle);
  EXPECT_EQ(0u, handle);
  std::vector<unsigned char> info(size);
  // A size of 0 skips the second call and fails the expectation; the caller then gets an empty
  // vector and has to stop before querying it.
  EXPECT_TRUE(size && GetFileVersionInfoA(dir.win(name).c_str(), 0, size, info.data()));
  return info;
}

TEST(VersionInfo, FindsTheResourceInAFileAndAnswersQueries) {
  tw::testing::TempFolder dir;
  tw::testing::ScopedCodePage cp(932);
  dir.write("shell32.dll", FileWith(BuildVersionResource(Spec())));
  auto info = Load(dir, "shell32.dll");
  ASSERT_FALSE(info.empty());

  void* p = nullptr;
  UINT len = 0;
  ASSERT_TRUE(VerQueryValueA(info.data(), "\\", &p, &len));
  ASSERT_EQ(sizeof(VS_FIXEDFILEINFO), len);
  VS_FIXEDFILEINFO fixed;
  std::memcpy(&fixed, p, sizeof fixed);
  EXPECT_EQ(static_cast<DWORD>(VS_FFI_SIGNATURE), fixed.dwSignature);
  EXPECT_EQ(0x00060000u, fixed.dwFileVersionMS);
  EXPECT_EQ(0x0B5A0000u, fixed.dwFileVersionLS);

  ASSERT_TRUE(VerQueryValueA(info.data(), "\\VarFileInfo\\Translation", &p, &len));
  // Two translations of two WORDs each, language first and then code page.
  ASSERT_EQ(8u, len);
  WORD words[4];
  std::memcpy(words, p, sizeof words);
  EXPECT_EQ(0x0411, words[0]);
  EXPECT_EQ(0x03A4, words[1]);

  struct Case {
    const char* name;
    const char* query;
    bool found;
    std::string text;
  } cases[] = {
      {"first table", "\\StringFileInfo\\041103a4\\FileVersion", true, "6.00.2900.2180"},
      {"names are case-blind", "\\stringfileinfo\\041103A4\\fileversion", true, "6.00.2900.2180"},
      {"second table", "\\StringFileInfo\\040904b0\\FileVersion", true, "6.0 English"},
      {"in the ANSI code page", "\\StringFileInfo\\041103a4\\ProductName", true, "\x83\x75\x83\x89\x83\x45\x83\x55"},
      {"empty string", "\\StringFileInfo\\040904b0\\Comments", true, ""},
      {"missing string", "\\StringFileInfo\\040904b0\\CompanyName", false, ""},
      {"missing table", "\\StringFileInfo\\040704b0\\FileVersion", false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    p = nullptr;
    // A value that no row expects, so a failed query has to write the 0 itself.
    len = 99;
    EXPECT_EQ(c.found, VerQueryValueA(info.data(), c.query, &p, &len) != FALSE);
    if (!c.found) {
      EXPECT_EQ(0u, len);
      continue;
    }
    EXPECT_EQ(c.text, static_cast<const char*>(p));
    // The length counts the terminating NUL: 15 for "6.00.2900.2180", 9 for the eight code page
    // 932 bytes of ProductName, 1 for the empty string.
    EXPECT_EQ(c.text.size() + 1, len);
  }
}

TEST(VersionInfo, FilesWithoutAResource) {
  tw::testing::TempFolder dir;
  // The decoy key is still in this file, so finding the key is not enough to report a resource.
  dir.write("plain.txt", FileWith("no block here"));
  DWORD handle = 0;
  SetLastError(0);
  EXPECT_EQ(0u, GetFileVersionInfoSizeA(dir.win("plain.txt").c_str(), &handle));
  EXPECT_EQ(static_cast<DWORD>(ERROR_RESOURCE_TYPE_NOT_FOUND), GetLastError());
  EXPECT_EQ(0u, GetFileVersionInfoSizeA(dir.win("missing.dll").c_str(), &handle));
  EXPECT_EQ(static_cast<DWORD>(ERROR_FILE_NOT_FOUND), GetLastError());

  // A block cut short by the end of the file is no resource either.
  std::string block = BuildVersionResource(Spec());
  dir.write("cut.dll", "xx" + block.substr(0, block.size() - 10));
  EXPECT_EQ(0u, GetFileVersionInfoSizeA(dir.win("cut.dll").c_str(), &handle));
}

TEST(VersionInfo, ABufferSmallerThanAskedForIsRefused) {
  tw::testing::TempFolder dir;
  dir.write("a.exe", BuildVersionResource(Spec()));
  DWORD handle = 0;
  DWORD size = GetFileVersionInfoSizeA(dir.win("a.exe").c_str(), &handle);
  ASSERT_GT(size, 0u);
  std::vector<unsigned char> info(size);
  // The vector has the full size; only the stated length is short, so the refusal has to come from
  // that argument.
  EXPECT_FALSE(GetFileVersionInfoA(dir.win("a.exe").c_str(), 0, size - 1, info.data()));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER), GetLastError());
}

}  // namespace
