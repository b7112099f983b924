// Internet Shortcut files written and read through the shell's object.
#include <gtest/gtest.h>

#include <string>

#include <objbase.h>

#include "core/URLText.h"
#include "platform/testing/base.h"

namespace {

// Both shortcut functions go through a COM object, so COM must be running on the test's thread
// before either is called. SetUp asserts this, and TearDown gives back that one initialisation.
// Each test gets its own fixture object, hence an empty folder.
class URLShortcut : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr))); }
  void TearDown() override { CoUninitialize(); }
  tw::testing::TempFolder folder;
};

}  // namespace

TEST_F(URLShortcut, RoundTrip) {
  const char* urls[] = {"http://example.com/", "http://h/a?b=c&d=e#f", "file://C:\\dir\\x.html", "javascript:void(0)"};
  for (const char* url : urls) {
    SCOPED_TRACE(url);
    std::string path = folder.win("page.url");
    ASSERT_TRUE(CreateURLShortcut(path.c_str(), url));
    // Every pass writes over the same page.url. The last URL is shorter than the one before it, so
    // this exact comparison also shows that no old tail remains.
    EXPECT_EQ(std::string("[InternetShortcut]\r\nURL=") + url + "\r\n", folder.read("page.url"));
    EXPECT_EQ(CString(url), ReadURLShortcut(path.c_str()));
    EXPECT_FALSE(folder.exists("page.url.tmp"));
  }
}

TEST_F(URLShortcut, ReadsOnlyFilesEndingInUrl) {
  folder.write("a.url", "[InternetShortcut]\r\nURL=http://a/\r\n");
  folder.write("b.URL", "[InternetShortcut]\r\nURL=http://b/\r\n");
  folder.write("c.txt", "[InternetShortcut]\r\nURL=http://c/\r\n");
  folder.write("d.url.bak", "[InternetShortcut]\r\nURL=http://d/\r\n");
  folder.write("e.url", "[Other]\r\nURL=http://e/\r\n");
  struct Case {
    const char* file;
    const char* expected;
  };
  const Case cases[] = {
      {"a.url", "http://a/"}, {"b.URL", "http://b/"}, {"c.txt", ""}, {"d.url.bak", ""},
      {"e.url", ""},           // no URL in its section
      {"missing.url", ""},     // no file
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    EXPECT_EQ(CString(c.expected), ReadURLShortcut(folder.win(c.file).c_str()));
  }
  // A name too short to hold ".url" and a null path both read as an empty string.
  EXPECT_EQ(CString(), ReadURLShortcut("url"));
  EXPECT_EQ(CString(), ReadURLShortcut(nullptr));
}

TEST_F(URLShortcut, FailedWriteKeepsThePreviousFile) {
  std::string path = folder.win("keep.url");
  ASSERT_TRUE(CreateURLShortcut(path.c_str(), "http://old/"));
  {
    // The header line alone has 18 characters, so a budget of 5 makes the write fail while the old
    // shortcut exists.
    tw::testing::ScopedWriteBudget full(5);
    EXPECT_FALSE(CreateURLShortcut(path.c_str(), "http://new/"));
  }
  EXPECT_EQ(CString("http://old/"), ReadURLShortcut(path.c_str()));
  EXPECT_FALSE(folder.exists("keep.url.tmp"));
  EXPECT_FALSE(CreateURLShortcut(folder.win("no such folder\\x.url").c_str(), "http://x/"));
  // A line break would end the URL= line and begin a new section in the file, so such a URL is
  // refused and no file is created.
  EXPECT_FALSE(CreateURLShortcut(folder.win("bad.url").c_str(), "http://x/\r\n[Evil]"));
  EXPECT_FALSE(folder.exists("bad.url"));
}

// Without the fixture nothing calls CoInitialize. The functions do not start COM themselves: even
// a well-formed file reads as empty, and a failed creation leaves no file.
TEST(URLShortcutWithoutCom, Fails) {
  tw::testing::TempFolder folder;
  folder.write("a.url", "[InternetShortcut]\r\nURL=http://a/\r\n");
  EXPECT_EQ(CString(), ReadURLShortcut(folder.win("a.url").c_str()));
  EXPECT_FALSE(CreateURLShortcut(folder.win("b.url").c_str(), "http://b/"));
  EXPECT_FALSE(folder.exists("b.url"));
}
