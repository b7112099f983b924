// Extract URL in the real program: Ctrl+U lists the page's links once each,
// sorted and checked; a filter checks only the matching ones; Open all
// checked items opens them in background tabs; Close keeps the filters in
// "URLFiltr.ini".
#include "e2e_fixture.h"

#include <filesystem>

namespace tw::testing {
namespace {

class PageExtractURLTest : public TarnwickTest {
 protected:
  void SetUp() override {
    program.Write("Tarnwick.ini", "[Generic]\r\nInitialize=0\r\nQueryDefaultBrowser=0\r\nAlertQuit=0\r\n"
                                  "CloseOpenAllCheck=0\r\n");
    main = StartMain();
    ASSERT_TRUE(main) << program.Report();
  }
  ControlClient Control() const { return program.Control(first); }
  int Tabs() const {
    int n = 0;
    for (const WindowLine& w : Control().Tree())
      if (w.cls == "Shell Embedding") ++n;
    return n;
  }
  // The window of the class and id inside the parent; NULL when none.
  HWND Child(HWND parent, const std::string& cls, int id = -1) const {
    for (const WindowLine& w : Control().Tree())
      if (w.parent == parent && (cls.empty() || w.cls == cls) && (id < 0 || w.id == static_cast<unsigned>(id)))
        return w.hwnd;
    return nullptr;
  }
  HWND Dialog() const {
    for (const WindowLine& w : Control().Tree())
      if (w.cls == "#32770" && w.text.rfind("Extract URL", 0) == 0) return w.hwnd;
    return nullptr;
  }
  // The list's items and checks as its description gives them.
  std::string ListLines(HWND list) const {
    std::string out;
    std::istringstream lines(Control().Describe(list).text);
    for (std::string line; std::getline(lines, line);)
      if (line.rfind("item ", 0) == 0 || line.rfind("checks", 0) == 0) out += line + "\n";
    return out;
  }

  HWND main = nullptr;
};

TEST_F(PageExtractURLTest, CtrlUListsFiltersOpensAndKeepsTheFilters) {
  const std::string folder = "file://" + program.program_folder() + "/pages/";
  for (const char* name : {"b.html", "d.html"})
    program.Write(std::string("pages/") + name, std::string("<html><body>") + name + "</body></html>");
  program.Write("pages/links.html",
                "<html><head><title>links</title></head><body><a href=\"d.html\">d</a> <a href=\"b.html\">b</a>"
                " <a href=\"c.gif\">c</a> <a href=\"b.html\">again</a> <a href=\"a.jpg\">a</a></body></html>");
  Control().SendCopyData(main, 0, 0, folder + "links.html" + '\0');
  ASSERT_TRUE(Control().WaitForView(
      [](const WindowLine& w) { return w.cls == "Shell Embedding"; },
      [](const ProgramView& v) {
        for (HWND page : v.described) {
          const std::string* d = v.Description(page);
          if (d && DescribedValue(*d, "url").value_or("").find("links.html") != std::string::npos && DescribedValue(*d, "ready") == "4") return true;
        }
        return false;
      },
      15000))
      << Control().TreeText().text;

  ASSERT_TRUE(Control().Keys("Ctrl+U"));
  HWND dialog = Dialog();
  ASSERT_TRUE(dialog) << Control().Focus().text << "\n" << Control().TreeText().text;
  HWND list = Child(dialog, "", 1132);
  ASSERT_TRUE(list) << Control().TreeText().text;
  EXPECT_EQ("item 0 \"" + folder + "a.jpg\"\nitem 1 \"" + folder + "b.html\"\nitem 2 \"" + folder +
                "c.gif\"\nitem 3 \"" + folder + "d.html\"\nchecks 1 1 1 1\n",
            ListLines(list));

  HWND combo = Child(dialog, "", 1136);
  ASSERT_TRUE(combo);
  HWND edit = Child(combo, "Edit");
  ASSERT_TRUE(edit) << Control().TreeText().text;
  ASSERT_TRUE(Control().Click(edit, 10, 5));
  ASSERT_TRUE(Control().Keys("Ctrl+A"));
  ASSERT_TRUE(Control().Type("*.jpg;*.gif"));
  ASSERT_TRUE(Control().Click(Child(dialog, "", 1133)));
  EXPECT_EQ("checks 1 0 1 0\n", ListLines(list).substr(ListLines(list).find("checks")));

  ASSERT_TRUE(Control().Click(Child(dialog, "", 1142)));
  ASSERT_TRUE(Control().Idle());
  EXPECT_EQ(3, Tabs()) << Control().TreeText().text;
  EXPECT_TRUE(Dialog()) << "the dialog stays for more";

  ASSERT_TRUE(Control().Click(Child(dialog, "", IDCANCEL)));
  ASSERT_TRUE(Control().Idle());
  EXPECT_FALSE(Dialog());
  const std::string filters = ReadFileText(UserFile("URLFiltr.ini"));
  EXPECT_NE(std::string::npos, filters.find("*.jpg;*.gif")) << filters;
}

}  // namespace
}  // namespace tw::testing
