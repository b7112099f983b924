// Other programs drive the running browser through DDE: a client process
// (the layer's twdde) opens pages, lists and reads the tabs, brings the
// window forward and ends the program; what it must not do is refused.
#include "e2e_fixture.h"
#include "platform/testing/tool.h"

#include <cstring>

#include <fcntl.h>
#include <unistd.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>

extern char** environ;

namespace tw::testing {
namespace {

// The bytes as twdde prints them.
std::string Hex(const std::string& bytes) {
  static const char kDigits[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out += kDigits[c >> 4];
    out += kDigits[c & 15];
  }
  return out;
}

std::string Le32(std::uint32_t v) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[static_cast<std::size_t>(i)] = static_cast<char>(v >> (8 * i));
  return s;
}

class DdeTest : public TarnwickTest {
 protected:
  void StartWith(const std::string& settings = {}) {
    program.Write("Tarnwick.ini", "[Generic]\r\nInitialize=0\r\nQueryDefaultBrowser=0\r\nAlertQuit=0\r\n" + settings);
    main = StartMain();
    ASSERT_TRUE(main) << program.Report();
  }
  ControlClient Control() const { return program.Control(first); }

  // twdde on the program's desktop.
  ToolRun Twdde(const std::vector<std::string>& args) {
    return RunTool(TW_TWDDE_PATH, args, program.desktop_folder(), program.folder().linux_path());
  }
  // One request's printed answer.
  std::string Request(const std::string& topic, const std::string& item) {
    return Twdde({"Tarnwick", topic, "request", item}).out;
  }
  static std::string Data(const std::string& bytes) {
    return "data size=" + std::to_string(bytes.size()) + " " + Hex(bytes) + "\n";
  }
  std::string WindowInfo(const std::string& id) {
    EXPECT_TRUE(Control().Wait({"idle"}, 10000));
    return Request("WWW_GetWindowInfo", id);
  }
  static std::string Info(const std::string& url, const std::string& title) {
    return Data("\"" + url + "\",\"" + title + "\",\"\"" + std::string(1, '\0'));
  }
  std::string ListOf(int tabs) {
    std::string list;
    for (int i = 1; i <= tabs; ++i) list += Le32(static_cast<std::uint32_t>(i));
    list.resize(2000, '\0');
    return Data(list);
  }

  HWND main = nullptr;
};

TEST_F(DdeTest, AClientOpensListsAndReadsTabs) {
  StartWith();
  const std::string a = Page("A"), b = Page("B"), c = Page("C");
  // No tab yet: OpenURL opens one, ShowFile another; each answers its window.
  EXPECT_EQ(ListOf(0), Request("WWW_ListWindows", "x"));
  EXPECT_EQ(Data(Le32(1)), Request("WWW_OpenURL", "\"" + a + "\",\"\",\"0xFFFFFFFF\",\"0x0\""));
  EXPECT_EQ(Data(Le32(2)), Request("WWW_ShowFile", "\"" + b + "\""));
  EXPECT_EQ(ListOf(2), Request("WWW_ListWindows", "x"));
  EXPECT_EQ(Info(a, "A"), WindowInfo("1"));
  EXPECT_EQ(Info(b, "B"), WindowInfo("2"));

  // The first tab by its window ID, fields unquoted.
  EXPECT_EQ(Data(Le32(1)), Request("WWW_OpenURL", c + ",,1,0"));
  EXPECT_EQ(Info(c, "C"), WindowInfo("1"));
  // Script addresses open nothing.
  EXPECT_EQ("none error=0x4009\n", Request("WWW_OpenURL", "  JavaScript:alert(1)"));
  EXPECT_EQ("none error=0x4009\n", Request("WWW_ShowFile", "vbscript:msgbox"));
  EXPECT_EQ(ListOf(2), Request("WWW_ListWindows", "x"));
  // Activate answers a raw number: no data for the client.
  EXPECT_EQ("none error=0x4009\n", Request("WWW_Activate", "x"));

  // A poke is acknowledged and changes nothing; an execute has no answer.
  ToolRun run = Twdde({"Tarnwick", "WWW_OpenURL", "poke", "\"" + a + "\",,2", a, "execute", a});
  EXPECT_EQ("ack flags=0x8000\nnone flags=0x0000 error=0x4009\n", run.out);
  EXPECT_EQ(Info(b, "B"), WindowInfo("2"));

  // The topics are spelt exactly, and the service is this one.
  EXPECT_EQ(3, Twdde({"Tarnwick", "www_openurl", "request", "x"}).status);
  EXPECT_EQ(3, Twdde({"Quillmar", "WWW_OpenURL", "request", "x"}).status);

  // WWW_Exit ends the program the normal way.
  EXPECT_EQ("none error=0x4009\n", Request("WWW_Exit", "x"));
  EXPECT_EQ(0, program.WaitForExit(first, 15000));
}

TEST_F(DdeTest, TitlesWithQuotesAndBackslashesAreEscaped) {
  StartWith();
  program.Write("pages/q.html", "<html><head><title>say \"hi\" \\ bye</title></head><body>q</body></html>");
  const std::string q = "file://" + program.program_folder() + "/pages/q.html";
  EXPECT_EQ(Data(Le32(1)), Request("WWW_OpenURL", q));
  EXPECT_EQ(Info(q, "say \\\"hi\\\" \\\\ bye"), WindowInfo("0xFFFFFFFF"));
}

TEST_F(DdeTest, AnExitDuringADialogWaitsForTheDialogsEnd) {
  StartWith();
  constexpr UINT kAbout = 0xE140;  // ID_APP_ABOUT
  ASSERT_TRUE(Control().Command(main, kAbout));
  HWND dialog = program.WaitForWindow("#32770");
  ASSERT_TRUE(dialog) << program.Report();
  EXPECT_EQ("none error=0x4009\n", Request("WWW_Exit", "x"));
  // The dialog's loop served the exit; the frame waits under it.
  ASSERT_TRUE(Control().Wait({"idle"}, 10000));
  EXPECT_TRUE(program.Running(first));
  EXPECT_TRUE(IsWindow(main));
  ASSERT_TRUE(Control().Post(dialog, WM_COMMAND, IDOK, 0));
  EXPECT_EQ(0, program.WaitForExit(first, 15000));
}

TEST_F(DdeTest, DamagedBytesEndOnlyThatClientsConnection) {
  StartWith();
  // A connection of its own to the program's socket, sent an impossible
  // frame length.
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  const std::string path = program.desktop_folder() + "/p" + std::to_string(first) + ".sock";
  ASSERT_LT(path.size(), sizeof addr.sun_path);
  std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
  ASSERT_EQ(0, connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr)) << path;
  const char damaged[] = "\xff\xff\xff\x7f\x08garbage";
  ASSERT_EQ(static_cast<ssize_t>(sizeof damaged - 1), write(fd, damaged, sizeof damaged - 1));
  char buf[16];
  EXPECT_EQ(0, read(fd, buf, sizeof buf));  // the program closed it
  close(fd);
  // Other clients are served as before.
  EXPECT_EQ(ListOf(0), Request("WWW_ListWindows", "x"));
  EXPECT_TRUE(program.Running(first));
}

}  // namespace
}  // namespace tw::testing
