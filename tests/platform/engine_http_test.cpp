// Pages over HTTP from a server of the test on 127.0.0.1: the session's
// user agent and proxy, offline refusal, redirects, errors, posted data,
// and a fetch that never blocks the message loop.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include <urlmon.h>
#include <wininet.h>

#include "engine_fixture.h"
#include "platform/testing/http_server.h"
#include "platform/testing/registry.h"

namespace tw::testing {
namespace {

using TestServer = HttpServer;

std::string Response(const std::string& status, const std::string& body, const std::string& extra = {}) {
  return HttpResponse(status, body, extra);
}

std::string Path(const std::string& request) { return HttpRequestPath(request); }

std::string Site(const std::string& request) {
  const std::string path = Path(request);
  if (path == "/redirect") return Response("302 Found", "", "Location: /target\r\n");
  if (path == "/target") return Response("200 OK", "<title>Target</title>");
  if (path == "/missing") return Response("404 Not Found", "no");
  return Response("200 OK", "<title>Page " + path + "</title>");
}

// Each test gets a fixture of its own and with it a new server, so request counts start at zero.
// The WinINet and URLMON settings the tests change belong to the process, not to the fixture.
class EngineHttpTest : public EngineTest {
 protected:
  void TearDown() override {
    // Set on the null handle, the state holds for the whole process. Without this step the tests
    // that run after the offline one would be refused as well.
    INTERNET_CONNECTED_INFO online{INTERNET_STATE_CONNECTED, 0};
    InternetSetOptionA(nullptr, INTERNET_OPTION_CONNECTED_STATE, &online, sizeof online);
  }
  // Gives the value of the first header of that name, matched with its case, or "-" when the
  // request has none. The leading line break in the search keeps a longer header that merely ends
  // in the name from matching.
  static std::string Header(const std::string& request, const std::string& name) {
    const auto at = request.find("\r\n" + name + ": ");
    if (at == std::string::npos) return "-";
    // Skips the line break (2), the name, and the colon with its space (2): for "User-Agent" the
    // value starts 14 characters after the match.
    const auto start = at + 4 + name.size();
    return request.substr(start, request.find("\r\n", start) - start);
  }
  TestServer server{Site};
};

TEST_F(EngineHttpTest, TheSessionUserAgentIsSent) {
  struct Case {
    const char* name;
    std::function<void()> set;
    const char* expected;
  };
  // The cases run in this order on one session. The last one starts from the agent the third has
  // set, which is what gives the refresh something to undo.
  const Case kCases[] = {
      {"default", [] {}, "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1)"},
      {"url monikers",
       [] {
         const char agent[] = "Exemplar Test/1.0";
         // The length leaves out the terminating NUL: 17 for this text.
         UrlMkSetSessionOption(URLMON_OPTION_USERAGENT, const_cast<char*>(agent), sizeof agent - 1, 0);
       },
       "Exemplar Test/1.0"},
      {"wininet",
       [] {
         char agent[] = "Other Agent";
         // Here the length counts the NUL, 12 for 11 characters, and the header must still end
         // after the last letter.
         InternetSetOptionA(nullptr, INTERNET_OPTION_USER_AGENT, agent, sizeof agent);
       },
       "Other Agent"},
      {"refresh restores the default",
       [] { UrlMkSetSessionOption(URLMON_OPTION_USERAGENT_REFRESH, nullptr, 0, 0); },
       "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1)"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    c.set();
    Load(server.Url("/ua"));
    // Stops the test before back() is called on an empty list, which would be undefined.
    ASSERT_FALSE(server.requests().empty());
    // The server keeps the requests of all cases, so the one just made is the last.
    EXPECT_EQ(c.expected, Header(server.requests().back(), "User-Agent"));
    EXPECT_EQ("Page /ua", browser.LocationName());
  }
  char agent[64] = {};
  DWORD length = 0;
  // The getter must agree with what was last sent, the default that the refresh brought back.
  EXPECT_EQ(S_OK, UrlMkGetSessionOption(URLMON_OPTION_USERAGENT, agent, sizeof agent, &length, 0));
  EXPECT_STREQ("Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1)", agent);
}

TEST_F(EngineHttpTest, TheSessionProxyCarriesTheRequest) {
  // The "http=" prefix names the proxy for that protocol only.
  const std::string proxy = "http=127.0.0.1:" + std::to_string(server.port());
  INTERNET_PROXY_INFO info{INTERNET_OPEN_TYPE_PROXY, proxy.c_str(), "<local>"};
  ASSERT_TRUE(InternetSetOptionA(nullptr, INTERNET_OPTION_PROXY, &info, sizeof info));
  Load("http://far.test/page");
  ASSERT_EQ(1u, server.requests().size());
  // rfind with position 0 matches only at the start of the request. A proxy is sent the full
  // address in the request line; a direct request would carry just "/page".
  EXPECT_EQ(0u, server.requests()[0].rfind("GET http://far.test/page HTTP/1.1\r\n", 0)) << server.requests()[0];
  EXPECT_EQ("Page http://far.test/page", browser.LocationName());
}

// The cases build on each other: each changes only some registry values and keeps what the earlier
// ones wrote, so their order matters.
TEST_F(EngineHttpTest, PreconfiguredSessionsGoByTheUsersInternetOptions) {
  // A host only the proxy knows: reached through it when the options name
  // it, an error page otherwise, and the proxy sees nothing then.
  HttpProxy proxy;
  proxy.Serve("http://secret.test/", "<title>Secret</title>");
  // The table names the proxy's host but not secret.test, so a direct attempt at the page cannot
  // succeed and the title shows which way was taken.
  ScopedHostTable hosts({{"proxyhost", "127.0.0.1"}});
  ScopedRegistry registry;
  const std::string key = "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings";
  struct Case {
    const char* name;
    std::function<void()> set;
    const char* title;
    // Requests the proxy has seen since the test began, not in this case alone: 0, 1, 2, then 2
    // and 2 while it is passed by, then 3.
    std::size_t proxied;
  };
  const Case cases[] = {
      {"no options: direct", [] {}, "The page cannot be displayed", 0},
      {"enabled", [&] {
         registry.SetDword(key, "ProxyEnable", 1);
         registry.SetString(key, "ProxyServer", "proxyhost:" + std::to_string(proxy.port()));
       }, "Secret", 1},
      {"per protocol", [&] {
         // The entry for https comes first and leads nowhere, so the page loads only if the entry
         // is picked by the protocol of the address.
         registry.SetString(key, "ProxyServer", "https=nowhere:1;http=proxyhost:" + std::to_string(proxy.port()));
       }, "Secret", 2},
      {"bypassed", [&] { registry.SetString(key, "ProxyOverride", "secret.test;<local>"); }, "The page cannot be displayed", 2},
      {"disabled", [&] {
         registry.SetString(key, "ProxyOverride", "");
         registry.SetDword(key, "ProxyEnable", 0);
       }, "The page cannot be displayed", 2},
      {"a value without its NUL", [&] {
         registry.SetDword(key, "ProxyEnable", 1);
         const std::string text = "proxyhost:" + std::to_string(proxy.port());
         // Registry data of type REG_SZ need not end in a NUL, so the reader has to go by the
         // stored size. Reading past it could spoil the port at the end of the text.
         registry.SetRaw(key, "ProxyServer", REG_SZ, text);
       }, "Secret", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.set();
    Load("http://secret.test/");
    EXPECT_EQ(c.title, browser.LocationName());
    EXPECT_EQ(c.proxied, proxy.requests().size());
  }
  // The fixture's own server is not named in any of these settings and must stay untouched.
  EXPECT_TRUE(server.requests().empty());
}

TEST_F(EngineHttpTest, HostNamesResolveOnlyThroughTheTestsTable) {
  const std::string port = std::to_string(server.port());
  // far.test is in the table but maps to an address outside loopback, so being listed is not
  // enough to be reached. unknown.test is not listed.
  ScopedHostTable hosts({{"site.test", "127.0.0.1"}, {"far.test", "192.0.2.1"}});
  struct Case {
    const char* url;
    std::string title;
  };
  const Case cases[] = {
      {"http://site.test:PORT/a", "Page /a"},
      {"http://SITE.test:PORT/b", "Page /b"},
      {"http://127.0.0.1:PORT/c", "Page /c"},
      {"http://localhost:PORT/d", "Page /d"},
      {"http://unknown.test:PORT/e", "The page cannot be displayed"},
      {"http://far.test:PORT/f", "The page cannot be displayed"},  // not a loopback address
      {"http://192.0.2.1:PORT/g", "The page cannot be displayed"},
  };
  for (const Case& c : cases) {
    std::string url = c.url;
    // Each address holds the placeholder once. An address without it would make replace throw,
    // since find would return npos.
    url.replace(url.find("PORT"), 4, port);
    SCOPED_TRACE(url);
    Load(url);
    EXPECT_EQ(c.title, browser.LocationName());
  }
  // Only the first four cases arrive; the three that show the error page send nothing to this
  // server.
  EXPECT_EQ(4u, server.requests().size());
  // This reads the page of the last case. A numeric address outside loopback is refused with the
  // same words as a name that is not found.
  EXPECT_NE(std::string::npos, browser.top().bytes().find("could not be resolved"));
  // A proxy named in the table carries every host; one it lacks fails.
  const std::string via = "proxy.test:" + port;
  INTERNET_PROXY_INFO info{INTERNET_OPEN_TYPE_PROXY, via.c_str(), ""};
  ASSERT_TRUE(InternetSetOptionA(nullptr, INTERNET_OPTION_PROXY, &info, sizeof info));
  // With a proxy set, it is the proxy's name that has to resolve. proxy.test is not in the table
  // yet, so this load fails.
  Load("http://unknown.test/x");
  EXPECT_EQ("The page cannot be displayed", browser.LocationName());
  ScopedHostTable more({{"proxy.test", "127.0.0.1"}});
  Load("http://unknown.test/x");
  // unknown.test is still in no table. The page loads because the name is passed on to the proxy
  // and not looked up here.
  EXPECT_EQ("Page http://unknown.test/x", browser.LocationName());
  // Four from the cases and one through the proxy; the failed attempt in between added none.
  EXPECT_EQ(5u, server.requests().size());
}

TEST_F(EngineHttpTest, LocalInTheBypassListSendsPlainNamesPastTheProxy) {
  HttpProxy proxy;
  // Both servers can answer for the host intranet, with different titles, so the title tells which
  // route was used.
  proxy.Serve("http://intranet/", "<title>Via proxy</title>");
  proxy.Serve("http://secret.test/", "<title>Secret</title>");
  ScopedHostTable hosts({{"intranet", "127.0.0.1"}});
  const std::string via = "127.0.0.1:" + std::to_string(proxy.port());
  struct Case {
    const char* bypass;
    std::string url;
    const char* title;
  };
  const std::string port = std::to_string(server.port());
  const Case cases[] = {
      {"<local>", "http://intranet:" + port + "/direct", "Page /direct"},
      {"other;<LOCAL>", "http://intranet:" + port + "/again", "Page /again"},
      {"<local>", "http://secret.test/", "Secret"},
      {"", "http://intranet/", "Via proxy"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.bypass) + " " + c.url);
    INTERNET_PROXY_INFO info{INTERNET_OPEN_TYPE_PROXY, via.c_str(), c.bypass};
    // Each case replaces the proxy and its bypass list together, so no case depends on the one
    // before.
    ASSERT_TRUE(InternetSetOptionA(nullptr, INTERNET_OPTION_PROXY, &info, sizeof info));
    Load(c.url);
    EXPECT_EQ(c.title, browser.LocationName());
  }
  // The first two cases go direct, as intranet has no dot and the token matches in either case.
  // The last two go through the proxy, one of them because secret.test has a dot and is not local.
  EXPECT_EQ(2u, server.requests().size());
  EXPECT_EQ(2u, proxy.requests().size());
}

TEST_F(EngineHttpTest, WorkingOfflineRefusesWithoutTouchingTheNetwork) {
  INTERNET_CONNECTED_INFO offline{INTERNET_STATE_DISCONNECTED_BY_USER, ISO_FORCE_DISCONNECTED};
  // Must come before the load, since the state is what the fetch is refused on. TearDown puts it
  // back.
  ASSERT_TRUE(InternetSetOptionA(nullptr, INTERNET_OPTION_CONNECTED_STATE, &offline, sizeof offline));
  Load(server.Url("/page"));
  EXPECT_TRUE(server.requests().empty());
  EXPECT_EQ("The page cannot be displayed", browser.LocationName());
  EXPECT_NE(std::string::npos, browser.top().bytes().find("working offline"));
}

TEST_F(EngineHttpTest, RedirectsEndAtTheFinalAddress) {
  log.Ignore({"StatusTextChange", "ProgressChange", "CommandStateChange"});
  Load(server.Url("/redirect"));
  const std::string target = server.Url("/target");
  // One BeforeNavigate2 with the address asked for and none for the hop. From NavigateComplete2
  // on, the events carry the address the redirect led to.
  EXPECT_EQ("BeforeNavigate2 top " + server.Url("/redirect") + "\nDownloadBegin\nNavigateComplete2 top " + target +
                "\nTitleChange Target\nDocumentComplete top " + target + "\nDownloadComplete",
            log.Describe());
  EXPECT_EQ(target, browser.LocationURL());
  EXPECT_EQ("utf-8", browser.top().charset());
}

TEST_F(EngineHttpTest, FailuresShowTheErrorPage) {
  // A server is started and destroyed just to obtain a port number that had a listener a moment
  // ago and has none now.
  const int closed_port = [] {
    TestServer gone{Site};
    return gone.port();
  }();
  struct Case {
    const char* name;
    std::string url;
    const char* reason;
  };
  const Case kCases[] = {
      {"short error answer", server.Url("/missing"), "The server answered 404."},
      {"nobody listening", "http://127.0.0.1:" + std::to_string(closed_port) + "/", "could not be reached"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Load(c.url);
    // The error page does not take over the location: it stays the address that was asked for.
    EXPECT_EQ(c.url, browser.LocationURL());
    EXPECT_EQ("The page cannot be displayed", browser.LocationName());
    EXPECT_NE(std::string::npos, browser.top().bytes().find(c.reason)) << browser.top().bytes();
  }
}

TEST_F(EngineHttpTest, PostDataAndHeadersReachTheServer) {
  // Post data turns the request into a POST, and the extra header text brings its own line break.
  browser.Navigate(server.Url("/form"), 0, "", "a=1&b=2", "X-Test: yes\r\n");
  ASSERT_TRUE(CompleteNavigation(browser));
  ASSERT_EQ(1u, server.requests().size());
  const std::string r = server.requests()[0];
  EXPECT_EQ(0u, r.rfind("POST /form ", 0));
  EXPECT_EQ("yes", Header(r, "X-Test"));
  // The body ends the request, and 7 is the length of "a=1&b=2".
  EXPECT_EQ("a=1&b=2", r.substr(r.size() - 7));
}

TEST_F(EngineHttpTest, CachesAreBypassedWhenAskedTo) {
  struct Case {
    const char* name;
    DWORD download_control;
    // The refresh levels start at 0, so a negative value is free to mean that no refresh follows.
    int refresh_level;  // -1: a plain navigation
    const char* pragma;
  };
  constexpr Case kCases[] = {
      {"plain navigation", DLCTL_DLIMAGES, -1, "-"},
      {"download control", DLCTL_PRAGMA_NO_CACHE, -1, "no-cache"},
      {"refresh", DLCTL_DLIMAGES, REFRESH_NORMAL, "no-cache"},
      {"refresh completely", DLCTL_DLIMAGES, REFRESH_COMPLETELY, "no-cache"},
      {"refresh if expired", DLCTL_DLIMAGES, REFRESH_IFEXPIRED, "-"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Set in every case, so the no-cache flag of the second does not carry over to the later ones.
    browser.SetDownloadControl(c.download_control);
    Load(server.Url("/cache"));
    if (c.refresh_level >= 0) {
      browser.Refresh2(c.refresh_level);
      ASSERT_TRUE(CompleteNavigation(browser));
    }
    // The load before a refresh goes out without the header, as the first case shows, so
    // "no-cache" here must come from the refresh itself.
    EXPECT_EQ(c.pragma, Header(server.requests().back(), "Pragma"));
  }
}

TEST_F(EngineHttpTest, TheLoopRunsWhileAFetchIsHeldAndStopDropsIt) {
  std::mutex m;
  std::condition_variable cv;
  bool release = false;
  // The handler uses the mutex, the condition and the flag by reference. The server is declared
  // after them and so is destroyed first, while they still exist.
  TestServer held([&](const std::string& request) {
    std::unique_lock lock(m);
    // The time limit lets a failing test end instead of hanging. The predicate covers a release
    // that came before the wait, and wake-ups without cause.
    cv.wait_for(lock, std::chrono::seconds(10), [&] { return release; });
    return Site(request);
  });
  log.Ignore({"StatusTextChange", "ProgressChange", "CommandStateChange"});
  browser.Navigate(held.Url("/slow"));
  PumpMessages();  // returns while the server holds the answer
  EXPECT_EQ("BeforeNavigate2 top " + held.Url("/slow") + "\nDownloadBegin", log.Describe());
  EXPECT_TRUE(browser.Busy());
  // Stop comes before the release, so the answer reaches a browser that no longer wants it.
  browser.Stop();
  {
    std::lock_guard lock(m);
    // Changed under the lock, so the handler cannot check the flag, miss the change and then sleep
    // through the notification.
    release = true;
  }
  cv.notify_all();
  ASSERT_TRUE(CompleteNavigation(browser));
  // Stop closes the download that had begun, and the late answer raises no NavigateComplete2.
  EXPECT_EQ("BeforeNavigate2 top " + held.Url("/slow") + "\nDownloadBegin\nDownloadComplete", log.Describe());
  EXPECT_EQ("", browser.LocationURL());
  EXPECT_FALSE(browser.Busy());
}

TEST_F(EngineHttpTest, ABrowserClosedWhileItsPageLoadsCancelsTheFetchWithoutWaitingForIt) {
  // The count covers the workers of the whole process, so it must be zero here for the later count
  // of one to mean this test's fetch.
  ASSERT_TRUE(WaitForFetchWorkers(0)) << "fetches of earlier tests have ended";
  SilentHttpServer silent;
  HeldFetchWorkers held;
  {
    // A browser of its own in an inner scope, so that its destructor runs at the closing brace
    // while the worker is held.
    tw::engine::Browser loading;
    loading.Navigate(silent.Url("/never"));
    PumpMessages();
    // Closing any earlier might catch the fetch before it had a connection to cancel.
    ASSERT_TRUE(silent.WaitForRequest());
    EXPECT_TRUE(loading.Busy());
  }
  // The browser is gone; its worker is still there, held after the network.
  EXPECT_EQ(1, FetchWorkersRunning()) << "the close waited for the fetch";
  EXPECT_TRUE(silent.WaitForClose()) << "the fetch was cancelled: its connection is closed";
  held.Release();
  // The worker has to be gone before the queue is looked at; until then it could still post
  // something.
  EXPECT_TRUE(WaitForFetchWorkers(0));
  EXPECT_EQ("", PendingMessages()) << "a cancelled fetch hands nothing back";
}

}  // namespace
}  // namespace tw::testing
