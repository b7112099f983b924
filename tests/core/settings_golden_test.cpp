// "Tarnwick.ini" as written from the defaults, compared with reviewed files
// in golden/. Run with TW_UPDATE_GOLDEN=1 to write them anew (then review the
// difference before committing).
#include <gtest/gtest.h>
#include <platform/testing/base.h>
#include <platform/testing/locale.h>
#include <windows.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "core/Settings.h"

namespace {

using tw::testing::ScopedCodePage;
using tw::testing::ScopedThreadLocale;
using tw::testing::TempFolder;

std::string GoldenPath(std::string_view name) {
  return std::string(TW_SOURCE_DIR "/tests/core/golden/") + std::string(name);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The golden files are UTF-8 so that they can be read and reviewed; the
// program writes the ANSI code page.
std::string Convert(std::string_view text, UINT from, UINT to) {
  if (text.empty() || from == to) return std::string(text);
  int n = MultiByteToWideChar(from, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::u16string wide(static_cast<size_t>(n), u'\0');
  MultiByteToWideChar(from, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
  int m = WideCharToMultiByte(to, 0, wide.data(), n, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(m), '\0');
  WideCharToMultiByte(to, 0, wide.data(), n, out.data(), m, nullptr, nullptr);
  return out;
}

struct GoldenCase {
  std::string_view name;
  LCID locale;
  UINT code_page;
  std::string_view file;
};

constexpr GoldenCase kCases[] = {
    {"English", 0x0409, 1252, "Tarnwick.en.ini"},
    {"Japanese", 0x0411, 932, "Tarnwick.ja.ini"},
};

TEST(SettingsGolden, DefaultsAsSaved) {
  const bool update = std::getenv("TW_UPDATE_GOLDEN") != nullptr;
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    ScopedCodePage cp(c.code_page);
    ScopedThreadLocale locale(c.locale);
    TempFolder dir;
    CSettings settings;
    settings.SaveTo(dir.win_path().c_str());
    std::string saved = dir.read("Tarnwick.ini");
    if (update) {
      std::ofstream out(GoldenPath(c.file), std::ios::binary);
      out << Convert(saved, c.code_page, CP_UTF8);
      EXPECT_TRUE(out.good()) << "cannot write " << GoldenPath(c.file);
      continue;
    }
    std::string golden = ReadFile(GoldenPath(c.file));
    ASSERT_FALSE(golden.empty()) << "missing " << GoldenPath(c.file);
    EXPECT_EQ(saved, Convert(golden, CP_UTF8, c.code_page));
  }
}

// Loading a file written from the defaults gives the defaults again, in
// either language.
TEST(SettingsGolden, DefaultsLoadBack) {
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    ScopedCodePage cp(c.code_page);
    ScopedThreadLocale locale(c.locale);
    TempFolder dir;
    dir.write("Tarnwick.ini", Convert(ReadFile(GoldenPath(c.file)), CP_UTF8, c.code_page));
    CSettings loaded;
    loaded._AddressBarText = "changed";
    loaded.LoadFrom(dir.win_path().c_str());
    CSettings defaults;
    EXPECT_EQ(std::string(loaded._AddressBarText), std::string(defaults._AddressBarText));
    TempFolder again;
    loaded.SaveTo(again.win_path().c_str());
    EXPECT_EQ(again.read("Tarnwick.ini"), dir.read("Tarnwick.ini"));
  }
}

}  // namespace
