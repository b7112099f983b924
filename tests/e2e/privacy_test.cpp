// Privacy in the running browser, against a local site that sets a cookie:
// the cookie comes back with the next request; Delete Usage Information
// with Cookies only sends none after and keeps the cached pages, with
// Temporary only empties the cache of pages and keeps the cookie, with the
// Address bar rewrites "History.ini" at once; the choices come back at the
// next start. Enable Cookies turns the zone's "query" to disallow (no
// cookie sent), then to allow.
#include "e2e_fixture.h"

#include <fstream>
#include <sstream>

#include "platform/testing/http_server.h"

namespace tw::testing {
namespace {

constexpr UINT kDeleteUsage = 33019;
constexpr UINT kEnableCookies = 32859;
constexpr int kBoxes[] = {1044, 1045, 1046, 1047, 1048, 1049, 1210};

class PrivacyTest : public TarnwickTest {
 protected:
  void SetUp() override {
    program.Write("Tarnwick.ini", "[Generic]\r\nInitialize=0\r\nQueryDefaultBrowser=0\r\nAlertQuit=0\r\n");
  }
  void Start(const std::vector<std::string>& args = {}) {
    main = StartMain(args);
    ASSERT_TRUE(main) << program.Report();
  }
  ControlClient Control() const { return program.Control(first); }

  // Opens the address in a new tab and waits until it has loaded.
  void Open(const std::string& url) {
    Control().SendCopyData(main, 0, 0, url + '\0');
    ASSERT_TRUE(Control().WaitForView(
        [](const WindowLine& w) { return w.cls == "Shell Embedding"; },
        [&](const ProgramView& v) {
          for (HWND page : v.described) {
            const std::string* d = v.Description(page);
            if (d && DescribedValue(*d, "url") == "\"" + url + "\"" && DescribedValue(*d, "ready") == "4") return true;
          }
          return false;
        },
        15000))
        << url << "\n" << Descriptions();
  }
  std::string Descriptions() const {
    std::string out;
    for (const WindowLine& w : Control().Tree())
      if (w.cls == "Shell Embedding") out += Control().Describe(w.hwnd).text + "\n";
    return out;
  }

  HWND Dialog() const {
    for (const WindowLine& w : Control().Tree())
      if (w.cls == "#32770" && w.text == "Delete usage information") return w.hwnd;
    return nullptr;
  }
  HWND Child(HWND parent, int id) const {
    for (const WindowLine& w : Control().Tree())
      if (w.parent == parent && w.id == static_cast<unsigned>(id)) return w.hwnd;
    return nullptr;
  }
  // The boxes' checks in their order, "0100000".
  std::string Checks(HWND dialog) const {
    std::string out;
    for (int id : kBoxes) {
      const std::string d = Control().Describe(Child(dialog, id)).text;
      out += d.find("\ncheck 1") != std::string::npos ? "1" : "0";
    }
    return out;
  }
  // Delete Usage Information: the boxes shown, then those of `ticked`
  // ticked alone and OK (or Cancel when `ticked` is empty).
  std::string DeleteUsage(const std::string& ticked) {
    EXPECT_TRUE(Control().Command(main, kDeleteUsage));
    EXPECT_TRUE(Control().Wait({"window class \"#32770\" text \"Delete usage information\" visible"}, 10000));
    HWND dialog = Dialog();
    if (!dialog) return "<no dialog>";
    const std::string shown = Checks(dialog);
    if (ticked.empty()) {
      Control().Click(Child(dialog, 2));
    } else {
      for (std::size_t i = 0; i < std::size(kBoxes); ++i)
        if (shown[i] != ticked[i]) Control().Click(Child(dialog, kBoxes[i]));
      EXPECT_EQ(ticked, Checks(dialog));
      Control().Click(Child(dialog, 1));
    }
    EXPECT_TRUE(Control().Wait({"no-window class \"#32770\" text \"Delete usage information\""}, 10000));
    EXPECT_TRUE(Control().Idle());
    return shown;
  }
  std::string Cache() const { return Control().UrlCache().text; }
  void Exit() {
    ASSERT_TRUE(Control().Post(main, WM_CLOSE, 0, 0));
    ASSERT_EQ(0, program.WaitForExit(first));
  }

  CookieHttpServer site;
  HWND main = nullptr;
};

TEST_F(PrivacyTest, DeletingUsageInformationTakesWhatWasChosenAndTheChoicesComeBack) {
  program.Write("History.ini", "[History]\r\nSearchCount=0\r\nURLCount=1\r\nURL-data0=\"http://typed.test/\"\r\n\r\n");
  Start({site.Url("/set-cookie")});
  Open(site.Url("/set-cookie"));
  Open(site.Url("/next"));
  EXPECT_EQ("visit=yes", site.last_cookie_header());
  EXPECT_NE(std::string::npos, Cache().find("Cookie:")) << Cache();

  // Cookies and the address bar.
  EXPECT_EQ("0000000", DeleteUsage("1000010"));
  const std::string cached = Cache();
  EXPECT_EQ(std::string::npos, cached.find("Cookie:")) << cached;
  EXPECT_NE(std::string::npos, cached.find("0x1 \"" + site.Url("/next") + "\"")) << cached;
  EXPECT_EQ(std::string::npos, ReadFileText(UserFile("History.ini")).find("typed.test"))
      << ReadFileText(UserFile("History.ini"));
  Open(site.Url("/after-cookies"));
  EXPECT_EQ("", site.last_cookie_header());

  // Temporary files alone: the pages go, a new cookie stays.
  Open(site.Url("/set-cookie?again"));
  EXPECT_EQ("1000010", DeleteUsage("0001000"));
  const std::string left = Cache();
  EXPECT_EQ(std::string::npos, left.find("0x1 ")) << left;
  EXPECT_NE(std::string::npos, left.find("Cookie:")) << left;
  Open(site.Url("/after-temporary"));
  EXPECT_EQ("visit=yes", site.last_cookie_header());
  Exit();

  Start();
  EXPECT_EQ("0001000", DeleteUsage(""));
  Exit();
}

TEST_F(PrivacyTest, EnableCookiesTurnsAQueryPolicyToDisallowThenToAllow) {
  std::ofstream(program.folder().linux_of("registry"), std::ios::binary)
      << "Tarnwick platform registry 1\n"
         "[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings\\Zones\\3]\n"
         "\"1A02\"=dword:00000001\n";
  Start({site.Url("/set-cookie")});
  Open(site.Url("/set-cookie"));
  Open(site.Url("/query"));
  EXPECT_EQ("visit=yes", site.last_cookie_header()) << "query is no refusal";
  ASSERT_TRUE(Control().Command(main, kEnableCookies));
  ASSERT_TRUE(Control().Idle());
  Open(site.Url("/disallowed"));
  EXPECT_EQ("", site.last_cookie_header());
  ASSERT_TRUE(Control().Command(main, kEnableCookies));
  ASSERT_TRUE(Control().Idle());
  Open(site.Url("/allowed"));
  EXPECT_EQ("visit=yes", site.last_cookie_header());
  Exit();
  const std::string registry = ReadFileText(program.folder().linux_of("registry"));
  EXPECT_NE(std::string::npos, registry.find("\"1A02\"=dword:00000000")) << registry;
}

}  // namespace
}  // namespace tw::testing
