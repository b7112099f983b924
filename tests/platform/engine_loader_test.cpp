// What the engine shows for each kind of address: about:, data:, file:,
// served pages, and its own error page for anything it cannot load; and
// what the download-control flags let a page fetch and run.
#include "engine_fixture.h"

namespace tw::testing {
namespace {

// Identifies the engine's error page in the tests below, since a failed load keeps the address
// that was asked for.
constexpr const char* kErrorTitle = "The page cannot be displayed";

class EngineLoaderTest : public EngineTest {};

TEST_F(EngineLoaderTest, EachKindOfAddressLoadsOrShowsTheErrorPage) {
  TempFolder folder;
  folder.write("page.html", "<title>File</title>");
  folder.write("notes.txt", "a < b");
  const std::string dir = folder.linux_path();
  std::string win_dir = folder.win_path();  // "Z:\...\"
  // One address and what the browser reports after loading it. Failures are cases like any other:
  // they differ in having the error page's title and a reason among the bytes.
  struct Case {
    std::string name;
    std::string url;
    std::string title;         // the page's title (the address when it has none)
    std::string content_type;  // of the page shown
    std::string contains;      // part of the bytes shown
  };
  // In the charset case each character is one escaped byte followed by a plain letter, so %83e is
  // a single Shift_JIS character and the title must come out as UTF-8. In the escaped file case
  // %61 is "a", which makes "p%61ge.html" the same file as "page.html". Plain text has no title,
  // so the address takes its place.
  const Case kCases[] = {
      {"blank", "about:blank", "about:blank", "text/html", "<body></body>"},
      {"other about", "about:mozilla", kErrorTitle, "text/html", "about:mozilla"},
      {"data base64", "data:text/html;base64,PHRpdGxlPkI2NDwvdGl0bGU+", "B64", "text/html", "<title>B64</title>"},
      {"data percent", "data:text/html,%3Ctitle%3EPct%3C%2Ftitle%3E", "Pct", "text/html", "<title>Pct</title>"},
      {"data charset", "data:text/html;charset=shift_jis,<title>%83e%83X%83g</title>", "\xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88",
       "text/html", "<title>"},
      {"data without type", "data:,hello", "data:,hello", "text/plain", "hello"},
      {"data bad base64", "data:text/html;base64,@@@@", kErrorTitle, "text/html", "not valid"},
      {"data without comma", "data:text/html", kErrorTitle, "text/html", "not valid"},
      {"file linux form", "file://" + dir + "/page.html", "File", "text/html", "<title>File</title>"},
      {"file windows form", "file://" + win_dir + "page.html", "File", "text/html", "<title>File</title>"},
      {"file escaped", "file://" + dir + "/p%61ge.html", "File", "text/html", "<title>File</title>"},
      {"file text", "file://" + dir + "/notes.txt", "file://" + dir + "/notes.txt", "text/plain", "a < b"},
      {"file folder", "file://" + dir, kErrorTitle, "text/html", "A folder cannot be shown"},
      {"file missing", "file://" + dir + "/none.html", kErrorTitle, "text/html", "cannot be found"},
      {"unknown scheme", "gopher://a.test/", kErrorTitle, "text/html", "&quot;gopher&quot; is not supported"},
      {"no scheme", "nowhere", kErrorTitle, "text/html", "not valid"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Load(c.url);
    const tw::engine::Frame& top = browser.top();
    // Holds for the error pages too: they appear under the address asked for, exactly as it was
    // written.
    EXPECT_EQ(c.url, browser.LocationURL());
    EXPECT_EQ(c.title, browser.LocationName());
    EXPECT_EQ(c.content_type, top.content_type());
    EXPECT_NE(std::string::npos, top.bytes().find(c.contains)) << top.bytes();
    // 4 is READYSTATE_COMPLETE, which a load that ends in the error page reaches as well.
    EXPECT_EQ(4, browser.ReadyState());
  }
}

TEST_F(EngineLoaderTest, APathWithADriveIsNavigatedAsAFileURL) {
  TempFolder folder;
  folder.write("page.html", "<title>File</title>");
  // Builds the same path with forward slashes, both as a second input and as the tail of the
  // expected address.
  std::string slashed = folder.win_path() + "page.html";
  for (char& c : slashed)
    if (c == '\\') c = '/';
  for (const std::string& path : {folder.win_path() + "page.html", slashed}) {
    SCOPED_TRACE(path);
    Load(path);
    EXPECT_EQ("file:///" + slashed, browser.LocationURL());
    EXPECT_EQ("File", browser.LocationName());
  }
}

TEST_F(EngineLoaderTest, ErrorPageNamesTheAddressEscaped) {
  // An about: address the engine does not know, with markup in it, so that the error page has to
  // quote it.
  Load("about:<b>");
  ASSERT_NE(nullptr, browser.top().document());
  EXPECT_EQ(kErrorTitle, browser.top().document()->title());
  EXPECT_NE(std::string::npos, browser.top().bytes().find("about:&lt;b&gt;"));
  // If the address went into the page as it is, the <b> would become an element and not be shown
  // as text.
  EXPECT_EQ(std::string::npos, browser.top().bytes().find("<b>"));
}

TEST_F(EngineLoaderTest, ServedPagesGiveTheirTypeAndCharset) {
  // The literal is split because a hex escape takes in every hex digit after it, and the "e" would
  // otherwise become part of \x83.
  pages.Serve("http://a.test/x", "<title>\x83" "e</title>", "text/html; charset=shift_jis");
  Load("http://a.test/x");
  EXPECT_EQ("text/html", browser.top().content_type());
  EXPECT_EQ("shift_jis", browser.top().charset());
  // The two Shift_JIS bytes are one character, which takes three bytes in UTF-8. This shows that
  // the charset from the content type was used to decode the page.
  EXPECT_EQ("\xE3\x83\x86", browser.LocationName());
}

// A host that answers the ambient download control.
struct AmbientHost : tw::engine::BrowserHost {
  // Left empty, the host gives no answer and the engine's default applies.
  std::optional<DWORD> value;
  std::optional<DWORD> AmbientDownloadControl() override { return value; }
};

TEST_F(EngineLoaderTest, DownloadControlDecidesWhatThePageFetchesAndRuns) {
  // Holds one of each kind of content the flags govern, plus a frame with an image of its own to
  // show that the setting reaches child frames.
  pages.Serve("http://a.test/",
              "<img src=\"a.png\"><bgsound src=\"s.wav\"><script>x()</script><applet code=\"J.class\"></applet>"
              "<object classid=\"clsid:1\"></object><iframe src=\"f.html\"></iframe>");
  pages.Serve("http://a.test/f.html", "<img src=\"b.png\">");
  // Images and sounds load only when their own flags are set, while scripts, Java and controls run
  // unless a NO_ flag forbids them. This value names no image or sound flag, so those are skipped
  // as well.
  const DWORD kAllOff = DLCTL_NO_SCRIPTS | DLCTL_NO_JAVA | DLCTL_NO_RUNACTIVEXCTLS | DLCTL_NO_DLACTIVEXCTLS;
  struct Case {
    const char* name;
    std::optional<DWORD> given;    // SetDownloadControl
    std::optional<DWORD> ambient;  // the host's answer
    const char* top;
    const char* frame;  // "-": no frame loaded
  };
  // With DLCTL_DLIMAGES alone, the image loads, the sound is skipped for want of its flag, and
  // script, Java and control run because nothing forbids them. With everything off, the control
  // gets two lines, one for running and one for downloading.
  const Case kCases[] = {
      {"engine default", std::nullopt, std::nullopt,
       "image http://a.test/a.png loaded\nsound http://a.test/s.wav loaded\nscript inline allowed\n"
       "java J.class allowed\ncontrol clsid:1 allowed",
       "image http://a.test/b.png loaded"},
      {"host: all off", std::nullopt, kAllOff,
       "image http://a.test/a.png skipped\nsound http://a.test/s.wav skipped\nscript inline blocked\n"
       "java J.class blocked\ncontrol clsid:1 blocked\ncontrol clsid:1 not downloaded",
       "image http://a.test/b.png skipped"},
      {"given wins over the host", DLCTL_DLIMAGES, kAllOff,
       "image http://a.test/a.png loaded\nsound http://a.test/s.wav skipped\nscript inline allowed\n"
       "java J.class allowed\ncontrol clsid:1 allowed",
       "image http://a.test/b.png loaded"},
      {"no frames", DLCTL_NO_FRAMEDOWNLOAD, std::nullopt,
       "image http://a.test/a.png skipped\nsound http://a.test/s.wav skipped\nscript inline allowed\n"
       "java J.class allowed\ncontrol clsid:1 allowed\nframe http://a.test/f.html skipped",
       "-"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Each case gets a new browser, so a control set by an earlier case cannot hide the default or
    // the host's answer.
    tw::engine::Browser b;
    AmbientHost host;
    host.value = c.ambient;
    b.SetHost(&host);
    // Set only when the case gives a value: passing 0 instead would count as a setting of its own
    // and not as the absence of one.
    if (c.given) b.SetDownloadControl(*c.given);
    b.Navigate("http://a.test/");
    ASSERT_TRUE(CompleteNavigation(b));
    auto joined = [](const std::vector<std::string>& lines) {
      std::string out;
      for (const auto& l : lines) out += (out.empty() ? "" : "\n") + l;
      return out;
    };
    EXPECT_EQ(c.top, joined(b.top().decisions()));
    // A frame keeps its decisions apart from those of the top page. When frames are not downloaded
    // there is no child at all, and the top page's list has a line for the skipped frame.
    EXPECT_EQ(c.frame, b.top().children().empty() ? "-" : joined(b.top().children()[0]->decisions()));
  }
}

TEST_F(EngineLoaderTest, AmbientChangeIsReadWhenTheHostSaysSo) {
  AmbientHost host;
  host.value = DLCTL_SILENT;
  browser.SetHost(&host);
  // Setting a host does not by itself ask for its answer, so the engine's default still stands
  // here, although the host already has a different value.
  EXPECT_EQ(DWORD(DLCTL_DLIMAGES | DLCTL_VIDEOS | DLCTL_BGSOUNDS), browser.DownloadControl());
  browser.AmbientPropertyChanged(DISPID_AMBIENT_DLCONTROL);
  EXPECT_EQ(DWORD(DLCTL_SILENT), browser.DownloadControl());
  // The host is a local of this test and goes before the fixture's browser does, so the browser
  // must let go of it first.
  browser.SetHost(nullptr);
}

TEST_F(EngineLoaderTest, ForcedOfflineRefusesNetworkPagesEvenWhenServed) {
  pages.Serve("http://a.test/", "<title>A</title>");
  // Set before the load, since the page is served and would otherwise appear normally.
  browser.SetDownloadControl(DLCTL_FORCEOFFLINE);
  Load("http://a.test/");
  EXPECT_EQ(kErrorTitle, browser.LocationName());
  EXPECT_NE(std::string::npos, browser.top().bytes().find("offline"));
  // A data: address carries its own content and needs no network, so the flag that is still set
  // does not stop it.
  Load("data:,local pages still load");
  EXPECT_EQ("text/plain", browser.top().content_type());
}

}  // namespace
}  // namespace tw::testing
