// The user's URL cache: enumeration with its variable-size record, deletion,
// the store kept across runs (and begun afresh when damaged), the cookies
// the engine keeps and sends back, the zones' privacy preferences through
// "wininet.dll", and the system folder.
#include <stdlib.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <urlmon.h>
#include <windows.h>
#include <wininet.h>

#include "engine_fixture.h"
#include "platform/testing/http_server.h"
#include "platform/testing/inet.h"
#include "platform/testing/kernel.h"
#include "platform/testing/registry.h"

namespace tw::testing {
namespace {

// Reads every entry the pattern enumerates, the way callers do: a small
// buffer grown to the size asked for, the same entry read again.
struct Listing {
  std::vector<std::string> lines;  // "0x<type> <url>"
  DWORD end_error = 0;             // the error that ended it
  int grown = 0;                   // ERROR_INSUFFICIENT_BUFFER answers
};

// Starts the search with a buffer of first_size bytes, then walks it to the end, growing the
// buffer whenever a record does not fit. If the search cannot be opened at all, the lines stay
// empty and end_error holds the error of the first call.
Listing Enumerate(const char* pattern, DWORD first_size = 8) {
  Listing out;
  std::vector<char> buffer(first_size);
  // A lambda rather than a stored pointer, because each resize may move the buffer and leave an
  // earlier pointer dangling.
  auto info = [&] { return reinterpret_cast<LPINTERNET_CACHE_ENTRY_INFOA>(buffer.data()); };
  auto add = [&] {
    char line[32];
    std::snprintf(line, sizeof line, "0x%X ", static_cast<unsigned>(info()->CacheEntryType));
    out.lines.push_back(line + std::string(info()->lpszSourceUrlName));
  };
  DWORD size = static_cast<DWORD>(buffer.size());
  HANDLE find = FindFirstUrlCacheEntryA(pattern, info(), &size);
  // No handle exists yet, so the retry is another find-first call. The refused call has put the
  // needed size in size, and the buffer grows to exactly that.
  while (!find && GetLastError() == ERROR_INSUFFICIENT_BUFFER) {
    ++out.grown;
    buffer.resize(size);
    find = FindFirstUrlCacheEntryA(pattern, info(), &size);
  }
  if (!find) {
    out.end_error = GetLastError();
    return out;
  }
  add();
  for (;;) {
    // The call reads size as the room available and may write it, so it has to be set to the full
    // buffer before each attempt.
    size = static_cast<DWORD>(buffer.size());
    if (FindNextUrlCacheEntryA(find, info(), &size)) {
      add();
      continue;
    }
    // A record that does not fit leaves the search where it was, so after growing, the loop asks
    // again and gets the same entry. Any other error ends the listing.
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) break;
    ++out.grown;
    buffer.resize(size);
    size = static_cast<DWORD>(buffer.size());
  }
  // Read before the handle is closed, since closing is itself a call that may change the last
  // error.
  out.end_error = GetLastError();
  EXPECT_TRUE(FindCloseUrlCache(find));
  return out;
}

// Splits at newlines and drops them. A final newline adds no empty element and an empty text gives
// an empty vector, so size() counts the entries of a listing.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

class UrlCacheTest : public ::testing::Test {
 protected:
  // Adds one plain page, one cookie, one history entry and one page with a 314-character URL. They
  // go in out of URL order, so a listing in order shows that the cache sorts them.
  void SetUp() override {
    AddUrlCacheEntry("http://b.test/page", NORMAL_CACHE_ENTRY, 120);
    AddUrlCacheEntry("Cookie:u@a.test/", NORMAL_CACHE_ENTRY | COOKIE_CACHE_ENTRY);
    AddUrlCacheEntry("Visited: u@http://b.test/page", URLHISTORY_CACHE_ENTRY);
    AddUrlCacheEntry("http://a.test/" + std::string(300, 'x'), NORMAL_CACHE_ENTRY);
  }
  // Being a member, it is constructed before SetUp adds the entries and outlives the test body.
  ScopedRegistry registry;
};

TEST_F(UrlCacheTest, PatternsChooseTheEntriesInUrlOrder) {
  const std::string long_url = "http://a.test/" + std::string(300, 'x');
  struct Case {
    const char* pattern;
    std::vector<std::string> expected;
  };
  // The order is by byte value: 'C' and 'V' come before 'h', and a.test before b.test. The type is
  // the flags combined, so a cookie added as normal (0x1) and cookie (0x100000) reads 0x100001,
  // while the history entry has only 0x200000.
  const std::vector<std::string> all = {"0x100001 Cookie:u@a.test/", "0x200000 Visited: u@http://b.test/page",
                                        "0x1 " + long_url, "0x1 http://b.test/page"};
  const Case kCases[] = {
      {nullptr, all},
      {"*.*", all},
      {"", all},
      {"cookie:", {"0x100001 Cookie:u@a.test/"}},
      {"Cookie:", {"0x100001 Cookie:u@a.test/"}},
      {"visited:", {"0x200000 Visited: u@http://b.test/page"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.pattern ? c.pattern : "NULL");
    // 4096 bytes hold even the record with the long URL, so this test depends on the pattern alone
    // and not on the growing of the buffer.
    const Listing l = Enumerate(c.pattern, 4096);
    EXPECT_EQ(c.expected, l.lines);
    EXPECT_EQ(static_cast<DWORD>(ERROR_NO_MORE_ITEMS), l.end_error);
  }
  SetLastError(0);
  DWORD size = 4096;
  std::vector<char> buffer(size);
  // A pattern of another kind is refused with an error of its own, which a caller can tell from a
  // search that merely ran out of items.
  EXPECT_EQ(nullptr, FindFirstUrlCacheEntryA("ftp:", reinterpret_cast<LPINTERNET_CACHE_ENTRY_INFOA>(buffer.data()),
                                             &size));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_PARAMETER), GetLastError());
}

TEST_F(UrlCacheTest, ARecordTooSmallAsksForTheSizeAndGivesTheSameEntryAgain) {
  // 8 bytes hold no record; the long URL needs more than the others.
  const Listing grown = Enumerate(nullptr, 8);
  EXPECT_EQ(Enumerate(nullptr, 4096).lines, grown.lines);
  // The URLs come with 16, 29, 314 and 18 characters. The first three each exceed the buffer as it
  // stands and make it grow. The last fits in the room made for the third, so the count is 3 and
  // not 4.
  EXPECT_EQ(3, grown.grown);  // the first entry, then each URL longer than any before
  EXPECT_EQ(static_cast<DWORD>(ERROR_NO_MORE_ITEMS), grown.end_error);

  // The size asked for is the structure and its string, exactly.
  DWORD size = 0;
  // With no buffer and a size of 0, the call still reports the size, so a caller can ask first and
  // allocate once.
  EXPECT_EQ(nullptr, FindFirstUrlCacheEntryA("cookie:", nullptr, &size));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER), GetLastError());
  // sizeof of the literal counts its terminator: 17 bytes for the 16 characters. The search below
  // then succeeds with a buffer of just this size, so no hidden slack is needed.
  EXPECT_EQ(sizeof(INTERNET_CACHE_ENTRY_INFOA) + sizeof "Cookie:u@a.test/", size);
  std::vector<char> exact(size);
  auto* info = reinterpret_cast<LPINTERNET_CACHE_ENTRY_INFOA>(exact.data());
  HANDLE find = FindFirstUrlCacheEntryA("cookie:", info, &size);
  ASSERT_NE(nullptr, find);
  EXPECT_EQ(sizeof(INTERNET_CACHE_ENTRY_INFOA), info->dwStructSize);
  EXPECT_STREQ("Cookie:u@a.test/", info->lpszSourceUrlName);
  // The fixture holds a single cookie, so the second step already finds the end.
  EXPECT_FALSE(FindNextUrlCacheEntryA(find, info, &size));
  EXPECT_EQ(static_cast<DWORD>(ERROR_NO_MORE_ITEMS), GetLastError());
  EXPECT_TRUE(FindCloseUrlCache(find));
  // The first close ended the handle. From then on both closing and stepping must report an
  // invalid handle instead of touching the finished search.
  EXPECT_FALSE(FindCloseUrlCache(find));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_HANDLE), GetLastError());
  EXPECT_FALSE(FindNextUrlCacheEntryA(find, info, &size));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_HANDLE), GetLastError());
}

// Deletes the current entry before stepping on, the way a cache cleaner does. The search must
// neither lose its place nor skip or repeat an entry when the one it stands on disappears.
TEST_F(UrlCacheTest, EntriesDeletedWhileEnumeratingLeaveTheRestToCome) {
  std::vector<char> buffer(4096);
  auto* info = reinterpret_cast<LPINTERNET_CACHE_ENTRY_INFOA>(buffer.data());
  DWORD size = 4096;
  HANDLE find = FindFirstUrlCacheEntryA(nullptr, info, &size);
  ASSERT_NE(nullptr, find);
  int seen = 0;
  do {
    ++seen;
    // Spares cookies and history, so only the two http pages go. The URL passed on lies in the
    // test's own buffer and stays readable after the deletion.
    if (!(info->CacheEntryType & (COOKIE_CACHE_ENTRY | URLHISTORY_CACHE_ENTRY)))
      EXPECT_TRUE(DeleteUrlCacheEntryA(info->lpszSourceUrlName)) << info->lpszSourceUrlName;
    size = 4096;
  } while (FindNextUrlCacheEntryA(find, info, &size));
  FindCloseUrlCache(find);
  // All four entries were visited although two were deleted on the way; the store keeps the other
  // two.
  EXPECT_EQ(4, seen);
  EXPECT_EQ("0x100001 Cookie:u@a.test/\n0x200000 Visited: u@http://b.test/page\n", UrlCacheEntries());
  EXPECT_FALSE(DeleteUrlCacheEntryA("http://b.test/page"));
  EXPECT_EQ(static_cast<DWORD>(ERROR_FILE_NOT_FOUND), GetLastError());
}

TEST_F(UrlCacheTest, TheStoreIsKeptAcrossRuns) {
  // Deleting before the reload makes the removal part of what must survive: three of the four
  // entries remain, and b.test must not come back.
  ASSERT_TRUE(DeleteUrlCacheEntryA("http://b.test/page"));
  const std::string before = UrlCacheEntries();
  ReloadUrlCache();
  EXPECT_EQ(before, UrlCacheEntries());
  EXPECT_EQ(3u, Lines(before).size()) << before;
  // Entries well past the journal's rewriting stay whole too.
  for (int i = 0; i < 3000; ++i) {
    // Each pass adds an entry and deletes it again, 6000 changes that cancel out. The listing
    // after the reload must therefore equal the one taken before the loop.
    AddUrlCacheEntry("http://c.test/" + std::to_string(i), NORMAL_CACHE_ENTRY);
    DeleteUrlCacheEntryA(("http://c.test/" + std::to_string(i)).c_str());
  }
  ReloadUrlCache();
  EXPECT_EQ(before, UrlCacheEntries());
}

TEST_F(UrlCacheTest, ADamagedStoreBeginsAfreshWithALine) {
  const std::string file = UrlCacheFile();
  ASSERT_FALSE(file.empty());
  // In order: no header; a sound record followed by one with a bad type field; a record that
  // breaks off within its URL; a number too large for its field; a removal that names no URL; and
  // a URL with %00 in it. The second shows that one bad record discards the sound one before it
  // too.
  const std::string kDamages[] = {
      "not a cache at all\n",
      "Tarnwick platform URL cache 1\n+\t1\t5\t0\thttp://x.test/\t\n+\tzz\t5\t0\thttp://y.test/\t\n",
      "Tarnwick platform URL cache 1\n+\t1\t5\t0\thttp://x.test/%4",
      "Tarnwick platform URL cache 1\n+\t1\t99999999999999999999999\t0\thttp://x.test/\t\n",
      "Tarnwick platform URL cache 1\n-\t\n",
      "Tarnwick platform URL cache 1\n+\t1\t5\t0\thttp://x%00y/\t\n",
  };
  for (const std::string& damage : kDamages) {
    SCOPED_TRACE(damage);
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the reload reads the file. Binary mode writes the bytes just as given.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << damage;
    ::testing::internal::CaptureStderr();
    ReloadUrlCache();
    // From the second pass on, the entry of the previous pass is still in memory. An empty listing
    // thus also shows that the reload drops what was held before.
    EXPECT_EQ("", UrlCacheEntries());
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(std::string::npos, err.find("damaged")) << err;
    // What comes after is kept again.
    AddUrlCacheEntry("http://after.test/", NORMAL_CACHE_ENTRY);
    // The second reload reads the entry back from the file, which proves that the damaged store
    // was replaced by a usable one.
    ReloadUrlCache();
    EXPECT_EQ("0x1 http://after.test/\n", UrlCacheEntries());
  }
}

// --- the engine's cookies and pages -------------------------------------------

class EngineCookieTest : public EngineTest {
 protected:
  // Writes the policy under zone 3, the zone the test server's pages are loaded in here. Tests
  // change it between two loads without reloading the cache, so the engine has to heed the new
  // value at once.
  void SetZoneCookies(DWORD policy) {
    registry.SetDword("HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings\\Zones\\3", "1A02",
                      policy);
  }
  // Filters the cache listing for entries whose URL begins with "Cookie:"; the space before it is
  // the one after the type. Returns "" when no cookie is kept.
  std::string CookieEntries() {
    std::string out;
    for (const std::string& line : Lines(UrlCacheEntries()))
      if (line.find(" Cookie:") != std::string::npos) out += line + "\n";
    return out;
  }
  ScopedRegistry registry;
  CookieHttpServer server;
};

TEST_F(EngineCookieTest, ACookieReceivedIsSentBackAndKeptAcrossRuns) {
  Load(server.Url("/set-cookie"));
  EXPECT_EQ("", server.last_cookie_header());
  // The first request had no cookie to send; this one must carry what the first answer set.
  Load(server.Url("/next"));
  EXPECT_EQ("visit=yes", server.last_cookie_header());
  const std::string entries = UrlCacheEntries();
  EXPECT_NE(std::string::npos, entries.find("0x1 " + server.Url("/next") + "\n")) << entries;
  const std::vector<std::string> cookies = Lines(CookieEntries());
  ASSERT_EQ(1u, cookies.size()) << entries;
  EXPECT_EQ(0u, cookies[0].rfind("0x100001 Cookie:", 0)) << cookies[0];
  // The entry ends with the host and the path "/", with no port after the host.
  EXPECT_TRUE(cookies[0].ends_with("@127.0.0.1/")) << cookies[0];
  // Drops the state of the run, so the cookie sent next can only come from the store on disk.
  ReloadUrlCache();
  Load(server.Url("/after-restart"));
  EXPECT_EQ("visit=yes", server.last_cookie_header());
}

TEST_F(EngineCookieTest, DeletedOrExpiredCookiesAreNotSent) {
  // Both passes begin by setting the cookie afresh and end with none kept, so neither depends on
  // the other.
  for (const bool by_server : {false, true}) {
    SCOPED_TRACE(by_server ? "expired by the server" : "entry deleted");
    Load(server.Url("/set-cookie"));
    if (by_server) {
      Load(server.Url("/drop-cookie"));
    } else {
      const std::vector<std::string> cookies = Lines(CookieEntries());
      ASSERT_EQ(1u, cookies.size());
      // Cuts off the type and the space, "0x100001 " for instance, because deletion takes the bare
      // URL.
      ASSERT_TRUE(DeleteUrlCacheEntryA(cookies[0].substr(cookies[0].find(' ') + 1).c_str()));
    }
    EXPECT_EQ("", CookieEntries());
    Load(server.Url("/next"));
    EXPECT_EQ("", server.last_cookie_header());
  }
}

TEST_F(EngineCookieTest, SessionCookiesEndWithTheRun) {
  Load(server.Url("/session-cookie"));
  Load(server.Url("/next"));
  EXPECT_EQ("visit=yes", server.last_cookie_header());
  // During the run the session cookie is listed like any other. It is the reload that removes it,
  // where the cookie of the test above survives.
  EXPECT_NE("", CookieEntries());
  ReloadUrlCache();
  EXPECT_EQ("", CookieEntries());
  Load(server.Url("/after-restart"));
  EXPECT_EQ("", server.last_cookie_header());
}

TEST_F(EngineCookieTest, AZoneThatDisallowsCookiesNeitherKeepsNorSendsThem) {
  Load(server.Url("/set-cookie"));
  SetZoneCookies(URLPOLICY_DISALLOW);
  Load(server.Url("/blocked"));
  EXPECT_EQ("", server.last_cookie_header());
  // The server offers the cookie again while the zone forbids it. The single entry counted at the
  // end is the one stored before the block, which hides a cookie without deleting it.
  Load(server.Url("/set-cookie"));
  SetZoneCookies(URLPOLICY_ALLOW);
  Load(server.Url("/allowed"));
  // The cookie kept before the block is sent again; nothing else was added.
  EXPECT_EQ("visit=yes", server.last_cookie_header());
  EXPECT_EQ(1u, Lines(CookieEntries()).size());
}

// --- privacy preferences ----------------------------------------------------------

class PrivacyPreferenceTest : public ::testing::Test {
 protected:
  ScopedRegistry registry;
};

TEST_F(PrivacyPreferenceTest, TemplatesAreKeptPerZoneAndType) {
  // 99 is none of the values expected below, so a call that succeeds without writing the template
  // is noticed.
  DWORD t = 99;
  EXPECT_EQ(static_cast<DWORD>(ERROR_SUCCESS), PrivacyGetZonePreferenceW(3, PRIVACY_TYPE_FIRST_PARTY, &t, nullptr, nullptr));
  EXPECT_EQ(static_cast<DWORD>(PRIVACY_TEMPLATE_MEDIUM), t);
  EXPECT_EQ(static_cast<DWORD>(ERROR_SUCCESS), PrivacySetZonePreferenceW(3, PRIVACY_TYPE_FIRST_PARTY, 1, nullptr));
  EXPECT_EQ(static_cast<DWORD>(ERROR_SUCCESS),
            PrivacySetZonePreferenceW(3, PRIVACY_TYPE_THIRD_PARTY, PRIVACY_TEMPLATE_ADVANCED, u"custom"));
  struct Case {
    DWORD zone, type, expected;
  };
  // Type 0 is first party and 1 is third party. Zone 3 gives back the two values just set, 1 and
  // 101 (advanced), each under its own type. Zone 2 was never set and still has the default, 3
  // (medium).
  const Case kCases[] = {{3, 0, 1}, {3, 1, 101}, {2, 0, 3}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.zone * 10 + c.type);
    EXPECT_EQ(static_cast<DWORD>(ERROR_SUCCESS), PrivacyGetZonePreferenceW(c.zone, c.type, &t, nullptr, nullptr));
    EXPECT_EQ(c.expected, t);
  }
  WCHAR text[3];
  DWORD length = 3;
  EXPECT_EQ(static_cast<DWORD>(ERROR_MORE_DATA), PrivacyGetZonePreferenceW(3, 1, &t, text, &length));
  // The length counts characters with the terminator: 6 for "custom" and 1 more. A caller can
  // allocate that many and ask again, as the next call does with room for 16.
  EXPECT_EQ(7u, length);
  WCHAR whole[16];
  length = 16;
  EXPECT_EQ(static_cast<DWORD>(ERROR_SUCCESS), PrivacyGetZonePreferenceW(3, 1, &t, whole, &length));
  EXPECT_EQ(std::u16string(u"custom"), std::u16string(whole));

  // Each row breaks one rule: a type past third party, a zone past the last one, and two templates
  // in the gap between the highest fixed level, 5, and the custom ones from 100.
  const struct Bad {
    DWORD zone, type, value;
  } kBad[] = {{3, 2, 1}, {5, 0, 1}, {3, 0, 6}, {3, 0, 99}};
  for (const Bad& b : kBad)
    EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_PARAMETER), PrivacySetZonePreferenceW(b.zone, b.type, b.value, nullptr));
}

TEST_F(PrivacyPreferenceTest, WininetExportsThemUnlessATestHidesOne) {
  HMODULE wininet = LoadLibraryA("wininet.dll");
  ASSERT_NE(nullptr, wininet);
  auto set = reinterpret_cast<PFNPRIVACYSETZONEPREFERENCEW>(GetProcAddress(wininet, "PrivacySetZonePreferenceW"));
  auto get = reinterpret_cast<PFNPRIVACYGETZONEPREFERENCEW>(GetProcAddress(wininet, "PrivacyGetZonePreferenceW"));
  ASSERT_TRUE(set && get);
  EXPECT_EQ(static_cast<DWORD>(ERROR_SUCCESS), set(3, 1, 4, nullptr));
  DWORD t = 0;
  // Reads through one export what was set through the other, so both addresses lead to the same
  // stored preferences.
  EXPECT_EQ(static_cast<DWORD>(ERROR_SUCCESS), get(3, 1, &t, nullptr, nullptr));
  EXPECT_EQ(4u, t);
  {
    // Hides one name for the length of this block, even though the module is already loaded. The
    // neighbouring export stays, and the hidden one is back once the block ends.
    ScopedMissingExport missing("wininet.dll", "PrivacySetZonePreferenceW");
    EXPECT_EQ(nullptr, GetProcAddress(wininet, "PrivacySetZonePreferenceW"));
    EXPECT_EQ(static_cast<DWORD>(ERROR_PROC_NOT_FOUND), GetLastError());
    EXPECT_NE(nullptr, GetProcAddress(wininet, "PrivacyGetZonePreferenceW"));
  }
  EXPECT_NE(nullptr, GetProcAddress(wininet, "PrivacySetZonePreferenceW"));
  EXPECT_TRUE(FreeLibrary(wininet));
}

TEST(SystemDirectory, IsTheLayersFolderWithoutATrailingBackslash) {
  setenv("TWPLATFORM_SYSTEM_DIR", "/srv/tw/sys32", 1);
  char small[4];
  // The path has 15 characters. A buffer too small gets the size needed with the terminator, 16,
  // while a successful call returns the length without it, 15. Callers tell the two apart by
  // comparing the result with their buffer size.
  EXPECT_EQ(sizeof "Z:\\srv\\tw\\sys32", GetSystemDirectoryA(small, sizeof small));
  char buffer[MAX_PATH];
  EXPECT_EQ(sizeof "Z:\\srv\\tw\\sys32" - 1, GetSystemDirectoryA(buffer, sizeof buffer));
  EXPECT_STREQ("Z:\\srv\\tw\\sys32", buffer);
  // The environment belongs to the whole process, so the variable must not stay set for later
  // tests.
  unsetenv("TWPLATFORM_SYSTEM_DIR");
}

}  // namespace
}  // namespace tw::testing
