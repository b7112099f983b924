// File > Open and Help > Bug Report in the real program: Ctrl+O opens a
// typed address, or a file chosen with Browse, in a new tab; the bug report
// lists the settings and "&Copy" puts the text on the desktop's clipboard.
#include "e2e_fixture.h"

namespace tw::testing {
namespace {

// Starts the program on a settings file of its own and drives two dialogs through the control
// channel with keys, clicks and posted commands. Each step waits for a window, a loaded page or an
// idle program before the next one reads or clicks, because the program runs in a process of its
// own. Windows are found afresh in the window tree by parent, class and id. What the program did
// is then read from the descriptions of its windows and from the clipboard.
class OpenAndBugReportTest : public TarnwickTest {
 protected:
  void SetUp() override {
    // Written before the start, so that the program comes up with these values; the bug report
    // test relies on ProxyType=0 for its "Connect Directly" line.
    program.Write("Tarnwick.ini", "[Generic]\r\nInitialize=0\r\nQueryDefaultBrowser=0\r\nAlertQuit=0\r\n"
                                  "ProxyType=0\r\nActiveNewWindow=1\r\n");
    main = StartMain();
    ASSERT_TRUE(main) << program.Report();
  }
  ControlClient Control() const { return program.Control(first); }
  // The dialog with the caption, waited for; NULL when it did not come.
  HWND WaitForDialog(const std::string& caption) const {
    // The wait only tells that the dialog is there; its handle comes from a second look at the
    // tree.
    if (!Control().Wait({"window class \"#32770\" text " + QuoteText(caption) + " visible"})) return nullptr;
    for (const WindowLine& w : Control().Tree())
      if (w.cls == "#32770" && w.text == caption) return w.hwnd;
    return nullptr;
  }
  // An empty cls matches every class and a negative id every id. Only direct children count, so a
  // deeper control takes nested calls, as the edit inside control 1117 does.
  HWND Child(HWND parent, const std::string& cls, int id = -1) const {
    for (const WindowLine& w : Control().Tree())
      if (w.parent == parent && (cls.empty() || w.cls == cls) && (id < 0 || w.id == static_cast<unsigned>(id)))
        return w.hwnd;
    return nullptr;
  }
  // Waits until a page whose address ends with the text has loaded.
  bool WaitForPage(const std::string& ending) const {
    // The first function picks the windows to describe, the second judges each view until one
    // passes or 15 seconds are over.
    return Control().WaitForView([](const WindowLine& w) { return w.cls == "Shell Embedding"; },
                                 [&](const ProgramView& v) {
                                   for (HWND page : v.described) {
                                     const std::string* d = v.Description(page);
                                     const std::string url = d ? Unquote(DescribedValue(*d, "url").value_or("\"\"")) : "";
                                     // The ending must not be empty: a page without a description
                                     // gives an empty url, and the length test then stops before d
                                     // is dereferenced. For "/typed.html" the last 11 characters
                                     // are compared.
                                     if (url.size() >= ending.size() &&
                                         url.compare(url.size() - ending.size(), ending.size(), ending) == 0 &&
                                         DescribedValue(*d, "ready") == "4")
                                       return true;
                                   }
                                   return false;
                                 },
                                 15000);
  }

  HWND main = nullptr;
};

TEST_F(OpenAndBugReportTest, OpenTakesATypedAddressOrABrowsedFileIntoANewTab) {
  const std::string typed = Page("typed");
  // The address is not needed here; the chooser is given this page by its path further down.
  Page("browsed");
  // The address edit has the system's completion of addresses.
  HWND addressEdit = EditBelow(Control().Tree(), Child(Child(main, "ReBarWindow32"), "", 32882));
  ASSERT_TRUE(addressEdit) << Control().TreeText().text;
  EXPECT_EQ("0x6", DescribedValue(Control().Describe(addressEdit).text, "autocomplete").value_or("(none)"));

  ASSERT_TRUE(Control().Keys("Ctrl+O"));
  HWND dialog = WaitForDialog("Open");
  ASSERT_TRUE(dialog) << Control().TreeText().text;
  HWND edit = Child(Child(dialog, "", 1117), "Edit");
  ASSERT_TRUE(edit) << Control().TreeText().text;
  EXPECT_EQ("0x6", DescribedValue(Control().Describe(edit).text, "autocomplete").value_or("(none)"));
  // Type names no window, so the click first puts the focus in the edit.
  ASSERT_TRUE(Control().Click(edit, 10, 5));
  ASSERT_TRUE(Control().Type(typed));
  ASSERT_TRUE(Control().Click(Child(dialog, "", IDOK)));
  EXPECT_TRUE(WaitForPage("/typed.html")) << Control().TreeText().text;

  ASSERT_TRUE(Control().Keys("Ctrl+O"));
  dialog = WaitForDialog("Open");
  ASSERT_TRUE(dialog) << Control().TreeText().text;
  ASSERT_TRUE(Control().Click(Child(dialog, "", 1118)));
  // The chooser waits for its answer once the program is idle again.
  ASSERT_TRUE(Control().Idle());
  const ControlAnswer chooser = Control().ChooserShown();
  ASSERT_TRUE(chooser) << chooser.text;
  EXPECT_NE(std::string::npos, chooser.text.find("ext \"html\"")) << chooser.text;
  ASSERT_TRUE(Control().AnswerChooser(program.program_folder() + "/pages/browsed.html"));
  ASSERT_TRUE(Control().Idle());
  // This is a second dialog, so the edit found in the first one no longer serves.
  edit = Child(Child(dialog, "", 1117), "Edit");
  EXPECT_NE(std::string::npos, Control().Describe(edit).text.find("browsed.html"));
  ASSERT_TRUE(Control().Click(Child(dialog, "", IDOK)));
  EXPECT_TRUE(WaitForPage("/browsed.html")) << Control().TreeText().text;
  int tabs = 0;
  for (const WindowLine& w : Control().Tree())
    if (w.cls == "Shell Embedding") ++tabs;
  // The program was started without a page, so the two tabs are the typed and the browsed one;
  // reusing a tab would leave one.
  EXPECT_EQ(2, tabs);
}

TEST_F(OpenAndBugReportTest, TheBugReportListsTheSettingsAndCopiesItsText) {
  ASSERT_TRUE(Control().Post(main, WM_COMMAND, 32981, 0));
  HWND dialog = WaitForDialog("Bug Report");
  ASSERT_TRUE(dialog) << Control().TreeText().text;
  HWND edit = Child(dialog, "Edit", 1050);
  ASSERT_TRUE(edit) << Control().TreeText().text;
  // The description quotes the text; unquoting brings back the line breaks the fragments below
  // contain.
  const std::string report = Unquote(DescribedValue(Control().Describe(edit).text, "text").value_or("\"\""));
  // Only fixed fragments are sought, since the memory figures between them differ from machine to
  // machine.
  for (const char* line : {"Tarnwick Version 1.56 Bug Report (", "\r\n[RAM] ", "MB Free)\r\n",
                           "\r\n* Proxy [ Connect Directly ]\r\n", "\r\n* Security [ SJXDIMV ]\r\n",
                           "\r\n$Steps to Reproduce\r\n"})
    EXPECT_NE(std::string::npos, report.find(line)) << line << "\n" << report;

  // In this dialog IDOK is the Copy button, and IDCANCEL is what closes it.
  ASSERT_TRUE(Control().Click(Child(dialog, "", IDOK)));
  ASSERT_TRUE(Control().Idle());
  const std::string clipboard = Control().Clipboard().text;
  EXPECT_NE(std::string::npos, clipboard.find("* Proxy [ Connect Directly ]")) << clipboard;
  EXPECT_TRUE(WaitForDialog("Bug Report")) << "Copy leaves the dialog open";
  ASSERT_TRUE(Control().Click(Child(dialog, "", IDCANCEL)));
  EXPECT_TRUE(Control().Wait({"no-window class \"#32770\" text \"Bug Report\""}));
}

}  // namespace
}  // namespace tw::testing
