// The proxy list: the texts handed to the URL library, "Proxy.ini", and
// the lines of Add to Proxy List.
#include <gtest/gtest.h>

#include <string>

#include "core/IniTable.h"
#include "core/ProxyList.h"
#include "platform/testing/base.h"

namespace {

// The fields not set here keep a new record's values, among them SameSettings 1 and port 80 for
// the other protocols.
CProxyEntry Entry(const char* http, int httpPort) {
  CProxyEntry e;
  e.HTTP = http;
  e.HTTPPort = httpPort;
  return e;
}

}  // namespace

// With SameSettings on, the proxy text is the HTTP "host:port" alone. With it off, the protocols
// that have a host are joined as "name=host:port;", the last semicolon included. The bypass text
// is DisableURL, followed by ";<local>" when DisableLocal is set.
TEST(ProxyEntry, ProxyAndBypassTexts) {
  struct Case {
    const char* name;
    CProxyEntry entry;
    std::string proxy;
    std::string bypass;
  };
  CProxyEntry same = Entry("proxy1", 8080);
  // These two hosts must not show up in the text, since SameSettings is still on.
  same.FTP = "other";
  same.Socks = "s";
  CProxyEntry split = Entry("a", 80);
  split.SameSettings = 0;
  split.FTP = "b";
  split.FTPPort = 21;
  // DisableURL is empty here, yet the separator is written all the same, so the bypass text starts
  // with a semicolon.
  split.DisableLocal = 1;
  CProxyEntry all = Entry("h", 1);
  all.SameSettings = 0;
  all.Secue = "s";
  all.SecuePort = 2;
  all.FTP = "f";
  all.FTPPort = 3;
  all.Gopher = "g";
  all.GopherPort = 4;
  all.Socks = "k";
  all.SocksPort = 5;
  all.DisableURL = "intra;*.corp";
  all.DisableLocal = 1;
  CProxyEntry none;
  none.SameSettings = 0;
  none.DisableURL = "x";
  const Case cases[] = {
      {"same settings: the HTTP host serves all", same, "proxy1:8080", ""},
      {"per protocol, only hosts that are set", split, "http=a:80;ftp=b:21;", ";<local>"},
      {"every protocol in order", all, "http=h:1;https=s:2;ftp=f:3;gopher=g:4;socks=k:5;", "intra;*.corp;<local>"},
      {"no host at all", none, "", "x"},
      {"negative port", Entry("p", -7), "p:-7", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.proxy, std::string(c.entry.GetProxyText()));
    EXPECT_EQ(c.bypass, std::string(c.entry.GetBypassText()));
  }
}

TEST(ProxyEntry, LongHostsAndBypassListsAreNeverCut) {
  // Five hosts of 3000 bytes and a bypass list of 100,000 bytes: the texts
  // hold every byte of them.
  const std::string host(3000, 'h');
  CProxyEntry e;
  e.SameSettings = 0;
  e.HTTP = e.Secue = e.FTP = e.Gopher = e.Socks = host.c_str();
  // The other four ports are left at their default, which is why the expected text ends them in
  // ":80".
  e.HTTPPort = 65535;
  std::string bypass;
  while (bypass.size() < 100000) bypass += "some.host.example;";
  e.DisableURL = bypass.c_str();
  e.DisableLocal = 1;
  const std::string proxy(e.GetProxyText());
  EXPECT_EQ("http=" + host + ":65535;https=" + host + ":80;ftp=" + host + ":80;gopher=" + host + ":80;socks=" + host +
                ":80;",
            proxy);
  // The list already ends in a semicolon and another is added regardless, so two stand before
  // "<local>".
  EXPECT_EQ(bypass + ";<local>", std::string(e.GetBypassText()));
  e.SameSettings = 1;
  EXPECT_EQ(host + ":65535", std::string(e.GetProxyText()));
}

TEST(ProxyList, FileRoundTripAndDefaults) {
  tw::testing::TempFolder folder;
  // The three records differ in purpose: the first has most keys but no FTPPort, the second a
  // title alone, and the third has a port that is no number and no title.
  folder.write("Proxy.ini",
               "[Proxy]\r\nCount=3\r\nProxy0_Title=\"Work\"\r\nProxy0_HTTP=\"w\"\r\nProxy0_HTTPPort=3128\r\n"
               "Proxy0_SameSettings=0\r\nProxy0_FTP=\"f\"\r\nProxy0_DisableLocal=1\r\n"
               "Proxy0_DisableURL=\"a;b\"\r\nProxy1_Title=\"Only a title\"\r\nProxy2_HTTPPort=port\r\n");
  CProxyList list;
  ASSERT_TRUE(list.Load(folder.win("Proxy.ini").c_str()));
  ASSERT_EQ(3u, list.size());
  EXPECT_EQ(CString("Work"), list[0].Title);
  EXPECT_EQ(3128, list[0].HTTPPort);
  EXPECT_EQ(0, list[0].SameSettings);
  EXPECT_EQ(CString("f"), list[0].FTP);
  EXPECT_EQ(80, list[0].FTPPort);
  EXPECT_EQ(1, list[0].DisableLocal);
  EXPECT_EQ(CString("a;b"), list[0].DisableURL);
  // Missing keys keep a new record's values; a port that is no number is 0.
  EXPECT_EQ(CString("Only a title"), list[1].Title);
  EXPECT_EQ(80, list[1].HTTPPort);
  EXPECT_EQ(80, list[1].SocksPort);
  EXPECT_EQ(1, list[1].SameSettings);
  EXPECT_EQ(CString(""), list[2].Title);
  EXPECT_EQ(0, list[2].HTTPPort);

  // Saving goes over the file just loaded, so the text read back below is entirely the list's own
  // output.
  ASSERT_TRUE(list.Save(folder.win("Proxy.ini").c_str()));
  const std::string saved = folder.read("Proxy.ini");
  // A position of 0 means the file begins with this text. Keys that were absent from the input are
  // now written with their defaults, in a fixed order; texts are quoted unless they are empty. The
  // check stops at the second record's title key.
  EXPECT_EQ(0u, saved.find("[Proxy]\r\nCount=3\r\nProxy0_Title=\"Work\"\r\nProxy0_HTTP=\"w\"\r\nProxy0_HTTPPort=3128\r\n"
                           "Proxy0_Secue=\r\nProxy0_SecuePort=80\r\nProxy0_FTP=\"f\"\r\nProxy0_FTPPort=80\r\n"
                           "Proxy0_Gopher=\r\nProxy0_GopherPort=80\r\nProxy0_Socks=\r\nProxy0_SocksPort=80\r\n"
                           "Proxy0_SameSettings=0\r\nProxy0_DisableLocal=1\r\nProxy0_DisableURL=\"a;b\"\r\n"
                           "Proxy1_Title="))
      << saved;
  CProxyList back;
  ASSERT_TRUE(back.Load(folder.win("Proxy.ini").c_str()));
  ASSERT_EQ(3u, back.size());
  // Record 0 has SameSettings off, so comparing its built texts covers its hosts, their ports and
  // both bypass fields at once.
  EXPECT_EQ(list[0].GetProxyText(), back[0].GetProxyText());
  EXPECT_EQ(list[0].GetBypassText(), back[0].GetBypassText());
  EXPECT_EQ(list.GetTitles(), back.GetTitles());
}

TEST(ProxyList, LongTextsSurviveTheFile) {
  tw::testing::TempFolder folder;
  const std::string host(100000, 'h');
  std::string bypass;
  while (bypass.size() < 100000) bypass += "intranet.example;";
  CProxyList list;
  CProxyEntry e;
  e.Title = "Long";
  e.HTTP = host.c_str();
  e.DisableURL = bypass.c_str();
  list.push_back(e);
  ASSERT_TRUE(list.Save(folder.win("Proxy.ini").c_str()));
  CProxyList back;
  ASSERT_TRUE(back.Load(folder.win("Proxy.ini").c_str()));
  ASSERT_EQ(1u, back.size());
  // The length is compared first, so a cut host shows up as a plain number before the full texts
  // are compared.
  EXPECT_EQ(host.size(), static_cast<std::size_t>(back[0].HTTP.GetLength()));
  EXPECT_EQ(host + ":80", std::string(back[0].GetProxyText()));
  // No "<local>" follows, as DisableLocal is off in a new record.
  EXPECT_EQ(bypass, std::string(back[0].GetBypassText()));
}

// The list must not be sized by Count alone: 2147483647 with two titled records gives 3 entries,
// one more than the titles. A negative, unreadable or missing count gives none, even though
// Proxy0_Title is there.
TEST(ProxyList, DamagedCounts) {
  struct Case {
    const char* name;
    const char* file;
    std::size_t entries;
  };
  const Case cases[] = {
      {"negative", "[Proxy]\r\nCount=-5\r\nProxy0_Title=a\r\n", 0},
      {"huge", "[Proxy]\r\nCount=2147483647\r\nProxy0_Title=a\r\nProxy1_Title=b\r\n", 3},
      {"not a number", "[Proxy]\r\nCount=many\r\nProxy0_Title=a\r\n", 0},
      {"missing", "[Proxy]\r\nProxy0_Title=a\r\n", 0},
      {"no section", "[Other]\r\nCount=4\r\n", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CIniTable table;
    // The table is filled from memory with an explicit length, so ReadTable is tested without a
    // file.
    ASSERT_TRUE(table.Load(c.file, std::char_traits<char>::length(c.file)));
    CProxyList list;
    list.ReadTable(table);
    EXPECT_EQ(c.entries, list.size());
  }
}

// CR and LF both end a line, and empty lines yield no entry. The whole line becomes the title and
// its last colon parts host from port, so "[::1]:8080" gives host "[::1]" and port 8080. Without a
// colon the port stays 80; with a colon but no leading digits it is 0.
TEST(ProxyList, AddLines) {
  struct Case {
    const char* name;
    const char* text;
    std::vector<std::tuple<std::string, std::string, int>> entries;  // title, host, port
  };
  const Case cases[] = {
      {"host and port, host alone", "host1:3128\r\nhost2", {{"host1:3128", "host1", 3128}, {"host2", "host2", 80}}},
      {"empty lines and lone CR or LF", "\r\n\ra:1\n\n\rb:2\r\n", {{"a:1", "a", 1}, {"b:2", "b", 2}}},
      {"the last colon splits", "[::1]:8080", {{"[::1]:8080", "[::1]", 8080}}},
      {"leading digits of the port", "h:12ab", {{"h:12ab", "h", 12}}},
      {"no digits", "h:x", {{"h:x", "h", 0}}},
      {"empty port", "h:", {{"h:", "h", 0}}},
      {"30 digits clamp", "h:123456789012345678901234567890", {{"h:123456789012345678901234567890", "h", 2147483647}}},
      {"nothing", "\r\n\r\n", {}},
      {"empty", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CProxyList list = ParseProxyLines(c.text);
    // Stops the test on a differing count, since the loop below indexes both lists with the same
    // i.
    ASSERT_EQ(c.entries.size(), list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
      EXPECT_EQ(std::get<0>(c.entries[i]), std::string(list[i].Title));
      EXPECT_EQ(std::get<1>(c.entries[i]), std::string(list[i].HTTP));
      EXPECT_EQ(std::get<2>(c.entries[i]), list[i].HTTPPort);
      // SameSettings stays on, so the host of a line serves all protocols.
      EXPECT_EQ(1, list[i].SameSettings);
      EXPECT_EQ(80, list[i].SecuePort);
    }
  }
}

TEST(ProxyList, AMegabyteOfLines) {
  std::string text;
  // The text is long enough for the port to wrap: host65535 has port 65535 and host65536 has port
  // 0.
  for (int i = 0; text.size() < (1u << 20); ++i) text += "host" + std::to_string(i) + ":" + std::to_string(i % 65536) + "\n";
  const CProxyList list = ParseProxyLines(text.c_str());
  ASSERT_FALSE(list.empty());
  EXPECT_EQ(CString("host0"), list.front().HTTP);
  const std::string last = std::string(list.back().Title);
  // The text ends in '\n', so the last title must equal the characters just before that final
  // byte; this shows that the parser reached the end.
  EXPECT_EQ(text.substr(text.size() - last.size() - 1, last.size()), last);
}
