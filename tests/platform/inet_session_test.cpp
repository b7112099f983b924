// The Internet session options: set through either face, read back whole,
// and the proxy picked for each scheme.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include <urlmon.h>
#include <windows.h>
#include <wininet.h>

#include "platform/testing/engine.h"

namespace tw::testing {
namespace {

// Sets Internet session options with a null handle and reads them back, so the checks are on state
// shared across the process. The proxy takes two queries, one for the size and one for the data.
// The user agent is set through urlmon or wininet, then checked through both, whichever of them
// set it.
TEST(InetSessionTest, ProxyReadsBackWithItsStrings) {
  ServedPages reset_at_end;
  INTERNET_PROXY_INFO info{INTERNET_OPEN_TYPE_PROXY, "http=p:80 https=s:443", "<local>;*.corp"};
  ASSERT_TRUE(InternetSetOptionA(nullptr, INTERNET_OPTION_PROXY, &info, sizeof info));
  DWORD size = 0;
  EXPECT_FALSE(InternetQueryOptionA(nullptr, INTERNET_OPTION_PROXY, nullptr, &size));
  EXPECT_EQ(ERROR_INSUFFICIENT_BUFFER, GetLastError());
  // The size covers the structure and both strings with their terminators: 21 + 1 and 14 + 1 add
  // 37 bytes.
  ASSERT_EQ(sizeof(INTERNET_PROXY_INFO) + 21 + 1 + 14 + 1, size);
  std::vector<char> buffer(size, '\x55');
  ASSERT_TRUE(InternetQueryOptionA(nullptr, INTERNET_OPTION_PROXY, buffer.data(), &size));
  const auto* back = reinterpret_cast<const INTERNET_PROXY_INFO*>(buffer.data());
  EXPECT_EQ(DWORD(INTERNET_OPEN_TYPE_PROXY), back->dwAccessType);
  EXPECT_STREQ("http=p:80 https=s:443", back->lpszProxy);
  EXPECT_STREQ("<local>;*.corp", back->lpszProxyBypass);
}

TEST(InetSessionTest, UserAgentThroughEitherFace) {
  ServedPages reset_at_end;
  struct Case {
    const char* name;
    bool through_urlmon;
    std::string agent;
    const char* expected;
  };
  // The empty agent has to come last: the default must then replace B/2, not just have been there
  // from the start.
  const Case kCases[] = {
      {"url monikers", true, "A/1", "A/1"},
      {"wininet", false, "B/2", "B/2"},
      {"empty restores the default", true, "", "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1)"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    std::string agent = c.agent;
    if (c.through_urlmon)
      EXPECT_EQ(S_OK, UrlMkSetSessionOption(URLMON_OPTION_USERAGENT, agent.data(), DWORD(agent.size()), 0));
    else
      EXPECT_TRUE(InternetSetOptionA(nullptr, INTERNET_OPTION_USER_AGENT, agent.data(), DWORD(agent.size())));
    char small[2] = {'x', 'x'};
    DWORD needed = 0;
    EXPECT_EQ(E_OUTOFMEMORY, UrlMkGetSessionOption(URLMON_OPTION_USERAGENT, small, sizeof small, &needed, 0));
    // The two faces count differently: for A/1 urlmon reports 4, terminator included, while
    // wininet below reports a length of 3.
    EXPECT_EQ(std::strlen(c.expected) + 1, needed);
    char out[128];
    DWORD length = sizeof out;
    ASSERT_TRUE(InternetQueryOptionA(nullptr, INTERNET_OPTION_USER_AGENT, out, &length));
    EXPECT_STREQ(c.expected, out);
    EXPECT_EQ(std::strlen(c.expected), length);
  }
}

}  // namespace
}  // namespace tw::testing
