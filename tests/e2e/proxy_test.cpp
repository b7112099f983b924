// The proxy list in the running browser: an entry of "Proxy.ini" naming the
// test's own HTTP proxy, which alone knows the host secret.test, carries a
// page there and names itself in the title; a direct connection gives the
// error page and the proxy sees nothing; the Internet Options of the
// layer's registry serve mode 1; the mode is in "Tarnwick.ini" after exit;
// the two dialogs change the list as a user drives them.
#include "e2e_fixture.h"

#include "platform/testing/http_server.h"

namespace tw::testing {
namespace {

constexpr UINT ID_PROXY_EDIT_PROXY_LIST = 32913;
constexpr UINT ID_PROXY_CONNECT_DIRECTLY = 32914;
constexpr UINT ID_PROXY_ADD_TO_PROXY_LIST = 33018;
// The entry with index n has the command 3584 + n, so the fourth entry, index 3, is 3587.
constexpr UINT ID_PROXY_FIRST = 3584;
constexpr char kSecret[] = "http://secret.test/";

// SetUp prepares the proxy and its list but starts nothing, so a test can still write further
// files, such as the registry, before it calls Start with its own settings. After that the test
// drives the program through Control() and ends with Exit().
class ProxyTest : public TarnwickTest {
 protected:
  void SetUp() override {
    proxy.Serve(kSecret, "<html><head><title>Secret</title></head><body>s</body></html>");
    // The name proxyhost is mapped to this machine, where the test's proxy listens. The port is
    // known only at run time, so it is written into the entry below, while the second entry names
    // no port.
    program.SetEnv("TWPLATFORM_HOSTS", "proxyhost=127.0.0.1");
    program.Write("Proxy.ini", "[Proxy]\r\nCount=2\r\nProxy0_Title=\"Local\"\r\nProxy0_HTTP=\"proxyhost\"\r\n"
                               "Proxy0_HTTPPort=" + std::to_string(proxy.port()) + "\r\n"
                               "Proxy1_Title=\"Nowhere\"\r\nProxy1_HTTP=\"nowhere.test\"\r\n");
  }
  void Start(const std::string& settings) {
    // The settings are appended to the [Generic] section, so each must be a whole "Key=value" line
    // with its own line end.
    program.Write("Tarnwick.ini", "[Generic]\r\nInitialize=0\r\nQueryDefaultBrowser=0\r\nAlertQuit=0\r\n" + settings);
    main = StartMain();
    ASSERT_TRUE(main) << program.Report();
  }
  ControlClient Control() const { return program.Control(first); }

  // Opens the address in a new tab and waits until a page of it is shown;
  // its title.
  std::string Open(const std::string& url) {
    // Counts the tabs opened so far, since earlier ones stay open. The second call waits until two
    // pages are ready, so the first page, loaded long before, cannot end the wait. This holds only
    // while the test opens its pages through this method and closes none.
    ++m_opened;
    Control().SendCopyData(main, 0, 0, url + '\0');
    std::string title;
    Control().WaitForView([](const WindowLine& w) { return w.cls == "Shell Embedding"; },
                          [&](const ProgramView& v) {
                            int ready = 0;
                            for (HWND page : v.described) {
                              const std::string* d = v.Description(page);
                              if (!d || DescribedValue(*d, "ready") != "4") continue;
                              ++ready;
                              // Each ready page overwrites the title, so the one returned belongs
                              // to the last ready page in the order of v.described. The result of
                              // the wait is not checked: after a timeout the caller gets the last
                              // title seen, or an empty one.
                              title = Unquote(DescribedValue(*d, "title").value_or("\"\""));
                            }
                            return ready == m_opened;
                          },
                          15000);
    return title;
  }
  // The caption at this moment, without waiting; after a command that changes it, WaitForCaption
  // is the one to use.
  std::string Caption() const {
    for (const WindowLine& w : Control().Tree())
      if (w.hwnd == main) return w.text;
    return "";
  }
  bool WaitForCaption(const std::string& caption) const {
    return static_cast<bool>(Control().Wait({"window text " + QuoteText(caption) + " visible"}, 10000));
  }
  std::string Box() const {
    // The marker matches none of the expected texts, so the caller's comparison fails and prints
    // it.
    if (!Control().Wait({"window class \"#32770\" visible"}, 10000)) return "<no box>";
    return Control().MessageBoxShown().text;
  }
  HWND Dialog(const std::string& caption) const {
    // The result is not looked at because the search below decides: a dialog that never came gives
    // null.
    Control().Wait({"window class \"#32770\" text " + QuoteText(caption) + " visible"}, 10000);
    for (const WindowLine& w : Control().Tree())
      if (w.cls == "#32770" && w.text == caption) return w.hwnd;
    return nullptr;
  }
  HWND Child(HWND parent, int id) const {
    for (const WindowLine& w : Control().Tree())
      if (w.parent == parent && w.id == static_cast<unsigned>(id)) return w.hwnd;
    return nullptr;
  }
  std::string Exit() {
    Control().Post(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(std::optional<int>(0), program.WaitForExit(first));
    // Read only after the process has ended, so that the settings written on closing are in the
    // text.
    return ReadFileText(UserFile("Tarnwick.ini"));
  }
  // The items of the open Proxy menu.
  std::string ProxyMenu() const {
    // The menu is left open, and the caller has to close it with Escape.
    Control().Keys("Alt+P");
    for (int i = 0; i < 100; ++i) {
      Control().Wait({"idle"}, 1000);
      for (const WindowLine& w : Control().Tree()) {
        if (w.cls != "#32768" || !w.visible) continue;
        const std::string items = Control().Describe(w.hwnd).text;
        // "#32768" is the class of every Windows popup menu; the command Add to Proxy List marks
        // the one wanted. The menu may appear a little after the keys, hence the repeated looks.
        if (items.find("id=33018") != std::string::npos) return items;
      }
    }
    return "";
  }

  HttpProxy proxy;
  HWND main = nullptr;
  int m_opened = 0;
};

TEST_F(ProxyTest, AnEntryCarriesThePageADirectConnectionDoesNot) {
  Start("ProxyType=0\r\n");
  // Shows first that the host cannot be reached without the proxy; otherwise the later success
  // would prove nothing.
  EXPECT_EQ("The page cannot be displayed", Open(kSecret));
  EXPECT_TRUE(proxy.requests().empty());
  EXPECT_EQ("Tarnwick", Caption());

  ASSERT_TRUE(Control().Command(main, ID_PROXY_FIRST));
  ASSERT_TRUE(WaitForCaption("Tarnwick <Local>")) << Caption();
  EXPECT_EQ("Secret", Open(kSecret));
  ASSERT_EQ(1u, proxy.requests().size());
  // rfind with position 0 tests for a prefix. The request line carries the full address, the form
  // a client uses towards a proxy, where a web server would be sent only the path.
  EXPECT_EQ(0u, proxy.requests()[0].rfind("GET http://secret.test/ HTTP/1.1\r\n", 0)) << proxy.requests()[0];

  ASSERT_TRUE(Control().Command(main, ID_PROXY_CONNECT_DIRECTLY));
  ASSERT_TRUE(WaitForCaption("Tarnwick"));
  EXPECT_EQ("The page cannot be displayed", Open(kSecret));
  // Still the one request from before, so the direct attempt did not pass through the proxy.
  EXPECT_EQ(1u, proxy.requests().size());

  // The entry is chosen again so that the program closes with it in force. It was started with
  // ProxyType=0, so the 2 in the file must come from this choice.
  ASSERT_TRUE(Control().Command(main, ID_PROXY_FIRST));
  ASSERT_TRUE(WaitForCaption("Tarnwick <Local>"));
  const std::string ini = Exit();
  EXPECT_NE(std::string::npos, ini.find("ProxyType=2\r\n")) << ini;
  EXPECT_NE(std::string::npos, ini.find("ProxyIndex=0\r\n")) << ini;
}

TEST_F(ProxyTest, InternetOptionsComeFromTheUsersRegistry) {
  // The stream is a temporary that is closed at the end of this statement, so the whole file is on
  // disk before Start.
  std::ofstream(program.folder().linux_of("registry"), std::ios::binary)
      << "Tarnwick platform registry 1\n"
         "[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings]\n"
         "\"ProxyEnable\"=dword:00000001\n"
         "\"ProxyServer\"=sz:\"proxyhost:" << proxy.port() << "\"\n";
  // Index 1 is the entry "Nowhere". The page still arrives through the test's proxy, so in mode 1
  // the registry's server counts and not the entry; the index is nevertheless kept in the file on
  // exit.
  Start("ProxyType=1\r\nProxyIndex=1\r\n");
  EXPECT_EQ("Secret", Open(kSecret));
  EXPECT_EQ(1u, proxy.requests().size());
  EXPECT_EQ("Tarnwick", Caption());
  const std::string ini = Exit();
  EXPECT_NE(std::string::npos, ini.find("ProxyType=1\r\n")) << ini;
  EXPECT_NE(std::string::npos, ini.find("ProxyIndex=1\r\n")) << ini;
}

TEST_F(ProxyTest, AnEntryTypedInTheDialogIsInTheFileWhenOkReturns) {
  Start("ProxyType=0\r\n");
  ASSERT_TRUE(Control().Command(main, ID_PROXY_EDIT_PROXY_LIST));
  HWND dialog = Dialog("Edit Proxy List");
  ASSERT_TRUE(dialog) << Control().TreeText().text;
  HWND list = Child(dialog, 1119);
  ASSERT_TRUE(list);
  const std::string described = Control().Describe(list).text;
  EXPECT_NE(std::string::npos, described.find("item 0 \"Local\" selected=1")) << described;
  // The button is found by the handle in the list's own description: the text from "buttons" to
  // the end of that line is searched for the field "new", whose value is read as a hexadecimal
  // number.
  const std::string buttons = described.substr(described.find("buttons"));
  const std::string handle = DescribedField(buttons.substr(0, buttons.find('\n')), "new");
  ASSERT_FALSE(handle.empty()) << described;
  ASSERT_TRUE(Control().Click(reinterpret_cast<HWND>(std::stoull(handle, nullptr, 16))));
  ASSERT_TRUE(Control().Type("Work"));
  // Enter ends the typing of the title and leaves the dialog open, as the steps after it need.
  ASSERT_TRUE(Control().Keys("Enter"));
  EXPECT_NE(std::string::npos, Control().Describe(list).text.find("item 2 \"Work\" selected=1"))
      << Control().Describe(list).text;
  ASSERT_TRUE(Control().Click(Child(dialog, 1128), 5, 5));
  ASSERT_TRUE(Control().Type("work.test"));
  ASSERT_TRUE(Control().Click(Child(dialog, IDOK)));
  ASSERT_TRUE(Control().Wait({"no-window class \"#32770\" visible"}, 10000));
  // The program is still running here, so the entry must have been written by OK and not on exit.
  // The port was never typed and is stored as 80.
  const std::string file = ReadFileText(UserFile("Proxy.ini"));
  EXPECT_NE(std::string::npos, file.find("Count=3\r\n")) << file;
  EXPECT_NE(std::string::npos, file.find("Proxy2_Title=\"Work\"\r\nProxy2_HTTP=\"work.test\"\r\nProxy2_HTTPPort=80\r\n"))
      << file;
  Exit();
}

TEST_F(ProxyTest, DeletingTheEntryInForceConnectsDirectly) {
  Start("ProxyType=2\r\nProxyIndex=0\r\n");
  ASSERT_TRUE(WaitForCaption("Tarnwick <Local>")) << Caption();
  ASSERT_TRUE(Control().Command(main, ID_PROXY_EDIT_PROXY_LIST));
  HWND dialog = Dialog("Edit Proxy List");
  ASSERT_TRUE(dialog) << Control().TreeText().text;
  HWND box = Child(dialog, 1119);
  HWND inner = nullptr;
  // The control with id 1119 is a frame around the real list box, which is the one to click so
  // that it gets the Delete key.
  for (const WindowLine& w : Control().Tree())
    if (w.parent == box && w.cls == "ListBox") inner = w.hwnd;
  ASSERT_TRUE(inner) << Control().TreeText().text;
  ASSERT_TRUE(Control().Click(inner, 10, 5));
  ASSERT_TRUE(Control().Keys("Delete"));
  // "Nowhere" has moved from index 1 to 0 and is selected, so it was "Local", the entry in force,
  // that went.
  EXPECT_NE(std::string::npos, Control().Describe(box).text.find("item 0 \"Nowhere\" selected=1"))
      << Control().Describe(box).text;
  ASSERT_TRUE(Control().Click(Child(dialog, IDOK)));
  const std::string box_text = Box();
  EXPECT_NE(std::string::npos,
            box_text.find(QuoteText("You have edited the active proxy server settings.\nPlease choose a proxy server again.")))
      << box_text;
  // The box has to be answered before the program can go on and change the caption.
  ASSERT_TRUE(Control().AnswerMessageBox(IDOK));
  ASSERT_TRUE(WaitForCaption("Tarnwick"));
  EXPECT_EQ("The page cannot be displayed", Open(kSecret));
  EXPECT_TRUE(proxy.requests().empty());
  const std::string ini = Exit();
  EXPECT_NE(std::string::npos, ini.find("ProxyType=0\r\n")) << ini;
}

TEST_F(ProxyTest, AddToProxyListAddsEachLine) {
  Start("ProxyType=0\r\n");
  ASSERT_TRUE(Control().Command(main, ID_PROXY_ADD_TO_PROXY_LIST));
  HWND dialog = Dialog("Add to Proxy List");
  ASSERT_TRUE(dialog) << Control().TreeText().text;
  // Two lines, one with a port and one without, make two entries; they follow the two from SetUp
  // and get the indexes 2 and 3.
  ASSERT_TRUE(Control().SendText(Child(dialog, 1050), WM_SETTEXT, 0, "h1:3128\r\nh2"));
  ASSERT_TRUE(Control().Click(Child(dialog, IDOK)));
  const std::string box_text = Box();
  EXPECT_NE(std::string::npos, box_text.find(QuoteText("2 proxy servers were added."))) << box_text;
  ASSERT_TRUE(Control().AnswerMessageBox(IDOK));
  // No caption is named, so both the message box and the dialog must be gone before the menu keys
  // are sent.
  ASSERT_TRUE(Control().Wait({"no-window class \"#32770\" visible"}, 10000));
  const std::string items = ProxyMenu();
  EXPECT_NE(std::string::npos, items.find("\"&0: Local\" id=3584 ")) << items;
  EXPECT_NE(std::string::npos, items.find("\"&2: h1:3128\" id=3586 ")) << items;
  EXPECT_NE(std::string::npos, items.find("\"&3: h2\" id=3587 ")) << items;
  // 3588 would be a fifth entry.
  EXPECT_EQ(std::string::npos, items.find("id=3588")) << items;
  ASSERT_TRUE(Control().Keys("Escape"));
  Exit();
  const std::string file = ReadFileText(UserFile("Proxy.ini"));
  // Without a port in the line, the whole line is both title and host, and the port is stored as
  // 80.
  EXPECT_NE(std::string::npos, file.find("Proxy3_Title=\"h2\"\r\nProxy3_HTTP=\"h2\"\r\nProxy3_HTTPPort=80\r\n")) << file;
}

}  // namespace
}  // namespace tw::testing
