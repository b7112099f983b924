/*
 * Exercises the URL history object through IUrlHistoryStg2: visits are added, then read back one
 * by one with QueryUrl or as a list with EnumUrls. Where a test is about what the file keeps,
 * ReloadHistory stands between writing and reading, so the answer cannot come from memory. The
 * visit times come from the fixture's manual clock, which lets tests compare order and stored
 * times exactly.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <urlhist.h>
#include <windows.h>

#include "platform/testing/base.h"
#include "platform/testing/history.h"
#include "platform/testing/registry.h"

namespace {

using tw::testing::ManualClock;
using tw::testing::ScopedRegistry;

// Widens byte by byte. The step through unsigned char stops sign extension: byte 0xE9 becomes
// 0x00E9, not 0xFFE9.
std::u16string W(const char* s) {
  std::u16string out;
  while (*s) out += static_cast<char16_t>(static_cast<unsigned char>(*s++));
  return out;
}

// Keeps the low byte of each unit, so it suits text up to 0xFF. Null gives an empty string, which
// lets callers pass a missing title straight in.
std::string Narrow(const WCHAR* w) {
  std::string out;
  if (!w) return out;
  while (*w) out += static_cast<char>(*w++);
  return out;
}

// The high half is widened before the shift, since shifting a 32-bit value by 32 is undefined.
std::uint64_t Value(const FILETIME& ft) {
  return (static_cast<std::uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
}

class UrlHistory : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    ASSERT_EQ(S_OK, CoCreateInstance(CLSID_CUrlHistory, nullptr, CLSCTX_INPROC_SERVER, IID_IUrlHistoryStg2,
                                     reinterpret_cast<void**>(&m_history)));
  }
  void TearDown() override {
    // The pointer is still null when an assertion in SetUp failed, and TearDown runs even then.
    // The release must come before CoUninitialize.
    if (m_history) m_history->Release();
    CoUninitialize();
  }

  void Add(const char* url, const char* title) {
    // The strings made by W are temporaries that live until the whole statement ends, so the
    // pointers hold for the call and no longer.
    ASSERT_EQ(S_OK, m_history->AddUrl(reinterpret_cast<LPCOLESTR>(W(url).c_str()),
                                      title ? reinterpret_cast<LPCOLESTR>(W(title).c_str()) : nullptr, 0));
  }
  // The stored title, or "(none)" when the URL is not in the history.
  std::string Title(const char* url, STATURL* out = nullptr) {
    STATURL st{};
    if (m_history->QueryUrl(reinterpret_cast<LPCOLESTR>(W(url).c_str()), 0, &st) != S_OK) return "(none)";
    std::string title = Narrow(st.pwcsTitle);
    CoTaskMemFree(st.pwcsUrl);
    CoTaskMemFree(st.pwcsTitle);
    // Both strings are freed by now, so a caller may read the times and other plain fields of the
    // copy but not its text pointers.
    if (out) *out = st;
    return title;
  }
  std::vector<std::string> Urls(const char* filter = nullptr) {
    IEnumSTATURL* e = nullptr;
    EXPECT_EQ(S_OK, m_history->EnumUrls(&e));
    if (!e) return {};
    if (filter) e->SetFilter(reinterpret_cast<LPCOLESTR>(W(filter).c_str()), 0);
    std::vector<std::string> urls;
    STATURL st{};
    ULONG got = 0;
    // The strings of each fetched entry belong to the caller and are freed before st is filled
    // again.
    while (e->Next(1, &st, &got) == S_OK && got == 1) {
      urls.push_back(Narrow(st.pwcsUrl));
      CoTaskMemFree(st.pwcsUrl);
      CoTaskMemFree(st.pwcsTitle);
    }
    e->Release();
    return urls;
  }

  ScopedRegistry m_registry;
  ManualClock m_clock;
  IUrlHistoryStg2* m_history = nullptr;
};

TEST_F(UrlHistory, VisitsAreKeptAcrossRunsUntilClearHistory) {
  Add("http://a.test/", "Page A");
  m_clock.advance(60000);
  Add("http://b.test/x", "Page B");
  tw::testing::ReloadHistory();  // what the next run reads
  EXPECT_EQ("Page A", Title("http://a.test/"));
  EXPECT_EQ("Page B", Title("http://b.test/x"));
  EXPECT_EQ((std::vector<std::string>{"http://b.test/x", "http://a.test/"}), Urls());

  EXPECT_EQ(S_OK, m_history->ClearHistory());
  tw::testing::ReloadHistory();
  EXPECT_EQ("(none)", Title("http://a.test/"));
  EXPECT_TRUE(Urls().empty());
}

TEST_F(UrlHistory, AnotherVisitMovesTheTimeAndKeepsTheTitleWhenNoneIsGiven) {
  FILETIME start;
  GetSystemTimeAsFileTime(&start);
  Add("http://a.test/", "First");
  Add("http://b.test/", "B");
  m_clock.advance(5000);
  Add("http://a.test/", nullptr);
  STATURL st{};
  EXPECT_EQ("First", Title("http://a.test/", &st));
  // FILETIME counts units of 100 ns, so 5000 ms is 5000 * 10000 = 50,000,000 units.
  EXPECT_EQ(Value(start) + 5000 * 10000ULL, Value(st.ftLastVisited));
  EXPECT_EQ((std::vector<std::string>{"http://a.test/", "http://b.test/"}), Urls());
  EXPECT_EQ((std::vector<std::string>{"http://b.test/"}), Urls("http://b"));
  Add("http://a.test/", "Second");
  EXPECT_EQ("Second", Title("http://a.test/"));
}

TEST_F(UrlHistory, DeleteUrlAndAddToCacheOnly) {
  Add("http://a.test/", "A");
  EXPECT_EQ(S_OK, m_history->AddUrl(reinterpret_cast<LPCOLESTR>(W("http://c.test/").c_str()), nullptr,
                                    ADDURL_ADDTOCACHE));
  EXPECT_EQ("(none)", Title("http://c.test/"));
  EXPECT_EQ(S_OK, m_history->DeleteUrl(reinterpret_cast<LPCOLESTR>(W("http://a.test/").c_str()), 0));
  EXPECT_EQ("(none)", Title("http://a.test/"));
  EXPECT_EQ(E_INVALIDARG, m_history->AddUrl(nullptr, nullptr, 0));
}

TEST_F(UrlHistory, TitlesWithTabsAndLineBreaksSurviveTheFile) {
  // Tabs and line breaks separate fields and records in the file, and a backslash begins an
  // escape, so these characters come back whole only if writing and reading agree on the escapes.
  Add("http://a.test/?q=1\t2", "one\ttwo\r\nthree\\four");
  tw::testing::ReloadHistory();
  EXPECT_EQ("one\ttwo\r\nthree\\four", Title("http://a.test/?q=1\t2"));
}

TEST_F(UrlHistory, ADamagedFileIsBegunAfreshWithALineOnStderr) {
  // In turn: a wrong first line, a field that is not a number, a record with its title field
  // missing, and an unknown escape.
  const char* damaged[] = {
      "not a history file\n",
      "tarnwick-platform URL history 1\n12\tx\thttp://a.test/\tA\n",
      "tarnwick-platform URL history 1\n12\t1\thttp://a.test/\n",
      "tarnwick-platform URL history 1\n12\t1\thttp://a.test/\tbad escape \\q\n",
  };
  for (const char* text : damaged) {
    SCOPED_TRACE(text);
    Add("http://kept.test/", "K");
    { std::ofstream(tw::testing::HistoryFile(), std::ios::binary | std::ios::trunc) << text; }
    tw::testing::ReloadHistory();
    ::testing::internal::CaptureStderr();
    // Capture starts after ReloadHistory, so the message is expected when the list is first read.
    EXPECT_TRUE(Urls().empty());
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(std::string::npos, err.find("damaged")) << err;
    Add("http://new.test/", "N");
    tw::testing::ReloadHistory();
    EXPECT_EQ((std::vector<std::string>{"http://new.test/"}), Urls());
    m_history->ClearHistory();
  }
}

}  // namespace
