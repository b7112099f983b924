// Extract URL: the page's links once each, sorted and checked; the filters
// and their file "URLFiltr.ini".
#include "view_fixture.h"

#include "core/IniTable.h"
#include "core/Paths.h"
#include "options/URLFilterFile.h"
#include "res/resource.h"

namespace tw::testing {
namespace {

class ExtractURLTest : public ViewTest {
 protected:
  // Turns the list box into one line of text, "+" before a checked entry and "-" before an
  // unchecked one, so that order, content and check marks are compared at once.
  static std::string Lines(DialogDriver& d) {
    HWND hList = d.Item(IDC_EXTRACT_LIST);
    std::string out;
    const int n = static_cast<int>(SendMessageA(hList, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      char text[512] = {};
      SendMessageA(hList, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
      // The list answers with the check state plus one, so a reply of 2 becomes state 1 and is
      // shown as "+". Other states read as "-".
      const LRESULT state = SendMessageA(hList, CCheckListBox::GetStateMessage(), static_cast<WPARAM>(i), 0) - 1;
      out += std::string(out.empty() ? "" : " ") + (state == 1 ? "+" : "-") + text;
    }
    return out;
  }
  // The links come unsorted, with a.test three times and once more as an image. That leaves four
  // distinct links, and z.png as the one address found only in an image. The pages a, b and c are
  // served so that a tab opened on one of them can load.
  CQuillmarView* OpenLinks() {
    for (const char* name : {"a", "b", "c"}) ServePage(name);
    return Open("links",
                "<a href='http://b.test/'>1</a><a href='http://a.test/'>2</a><a href='http://a.test/'>3</a>"
                "<a href='http://a.test/'>4</a><a href='http://h.test/x.JPG'>5</a><a href='http://h.test/y.gif'>6</a>"
                "<img src='http://a.test/'><img src='http://h.test/z.png'>");
  }
  std::string FilterFile() { return std::string(GetUserPath()) + "URLFiltr.ini"; }
};

TEST_F(ExtractURLTest, ListsTheLinksOnceEachSortedAndCheckedAndImagesOnRequest) {
  ASSERT_TRUE(Start());
  CQuillmarView* pView = OpenLinks();
  ASSERT_NE(nullptr, pView);
  g_pSettings->GetImgTag = 0;
  // The handler has to be registered before the command is sent: the dialog is modal and runs
  // inside SendMessage, which returns only after the handler has ended it.
  dialogs.Expect(IDD_EXTRACT_URL, [](DialogDriver& d) {
    EXPECT_EQ("Extract URL - http://links.test/", d.Caption());
    EXPECT_EQ("+http://a.test/ +http://b.test/ +http://h.test/x.JPG +http://h.test/y.gif", Lines(d));
    d.Check(IDC_EXTRACT_IMAGES);
    EXPECT_EQ("+http://a.test/ +http://b.test/ +http://h.test/x.JPG +http://h.test/y.gif +http://h.test/z.png",
              Lines(d));
    // The dialog is left by cancelling, so the value checked after it shows that the box is kept
    // on this way out too.
    d.Press(IDCANCEL);
  });
  pView->SendMessage(WM_COMMAND, ID_TOOLS_EXTRACT_URL);
  EXPECT_EQ(1, g_pSettings->GetImgTag) << "the box's value is kept";
}

TEST_F(ExtractURLTest, EnterInTheFilterAppliesItAndOpenAllOpensTheCheckedInBackgroundTabs) {
  ASSERT_TRUE(Start());
  CQuillmarView* pView = OpenLinks();
  ASSERT_NE(nullptr, pView);
  g_pSettings->GetImgTag = 0;
  // With this setting on, opening the checked links would end the dialog, and the tab count and
  // the final cancel below need it open.
  g_pSettings->CloseOpenAllCheck = 0;
  const int nTabs = Frame()->GetTabCount();
  dialogs.Expect(IDD_EXTRACT_URL, [&](DialogDriver& d) {
    d.SetText(IDC_EXTRACT_FILTER, "*.jpg;*.gif");
    ::SetFocus(::GetWindow(d.Item(IDC_EXTRACT_FILTER), GW_CHILD));
    // The key goes to the edit control inside the combo box, which was given the focus just
    // before. Enter must be taken as "apply" there and not as the dialog's default button.
    d.Key(VK_RETURN);
    // A semicolon separates patterns, and letter case is ignored, so "*.jpg" matches x.JPG.
    // Applying also clears the marks of entries that do not match.
    EXPECT_EQ("-http://a.test/ -http://b.test/ +http://h.test/x.JPG +http://h.test/y.gif", Lines(d));
    EXPECT_EQ(nTabs, Frame()->GetTabCount()) << "Enter in the filter opens nothing";
    d.SetText(IDC_EXTRACT_FILTER, "*b.test*");
    d.Press(IDC_EXTRACT_APPLY);
    EXPECT_EQ("-http://a.test/ +http://b.test/ -http://h.test/x.JPG -http://h.test/y.gif", Lines(d));
    d.Press(IDC_EXTRACT_OPEN_ALL);
    // Only b.test is still checked after the second filter, so exactly one tab is added.
    EXPECT_EQ(nTabs + 1, Frame()->GetTabCount());
    d.Press(IDCANCEL);
  });
  pView->SendMessage(WM_COMMAND, ID_TOOLS_EXTRACT_URL);
  EXPECT_EQ(pView, GetActiveBrowserView()) << "opened in the background";
}

TEST_F(ExtractURLTest, TheFiltersAreSavedHoweverTheDialogEnds) {
  ASSERT_TRUE(Start());
  CQuillmarView* pView = OpenLinks();
  ASSERT_NE(nullptr, pView);
  struct Case {
    const char* name;
    bool close_after_open;  // ends through Open all with 1141 checked, else Close
  };
  // Both ways out run the same edits, and the file is deleted before each, so neither can pass on
  // what the other wrote.
  for (const Case& c : {Case{"close", false}, Case{"open all and close", true}}) {
    SCOPED_TRACE(c.name);
    ::DeleteFileA(FilterFile().c_str());
    dialogs.Expect(IDD_EXTRACT_URL, [&](DialogDriver& d) {
      // With no filter file the combo box holds just the six built-in patterns.
      EXPECT_EQ(6u, d.Items(IDC_EXTRACT_FILTER).size());
      d.SetText(IDC_EXTRACT_FILTER, "*.png");
      d.Press(IDC_EXTRACT_ADD);
      d.SetText(IDC_EXTRACT_FILTER, "*.p");  // the beginning of an entry: refused
      d.Press(IDC_EXTRACT_ADD);
      // This text is typed but never added. It is saved as the current filter text, apart from the
      // user's pattern list.
      d.SetText(IDC_EXTRACT_FILTER, "*.b.test*");
      if (c.close_after_open) {
        // With this box ticked, opening the links also ends the dialog, which is why this branch
        // presses no cancel button.
        d.Check(IDC_EXTRACT_CLOSE_AFTER_OPEN);
        d.Press(IDC_EXTRACT_OPEN_ALL);
      } else {
        d.Press(IDCANCEL);
      }
    });
    pView->SendMessage(WM_COMMAND, ID_TOOLS_EXTRACT_URL);
    CFile file;
    CURLFilters filters;
    ASSERT_TRUE(LoadURLFilters(FilterFile().c_str(), filters));
    // One pattern and not two: "*.p" was refused as the beginning of "*.png".
    ASSERT_EQ(1, filters.userPatterns.GetSize());
    EXPECT_EQ("*.png", std::string(filters.userPatterns[0]));
    EXPECT_EQ("*.b.test*", std::string(filters.strText));
  }
  // The next dialog shows them after the built-ins.
  dialogs.Expect(IDD_EXTRACT_URL, [](DialogDriver& d) {
    // The built-ins keep indexes 0 to 5, so the user's first pattern is found at index 6.
    const std::vector<std::string> items = d.Items(IDC_EXTRACT_FILTER);
    ASSERT_EQ(7u, items.size());
    EXPECT_EQ("*.htm;*.html;*.cgi", items[0]);
    EXPECT_EQ("*.png", items[6]);
    EXPECT_EQ("*.b.test*", d.Text(IDC_EXTRACT_FILTER));
    // The reset takes the user's pattern out of the combo box, from seven entries back to six; the
    // file follows when the dialog ends.
    d.Press(IDC_EXTRACT_INITIALIZE);
    EXPECT_EQ(6u, d.Items(IDC_EXTRACT_FILTER).size());
    d.Press(IDCANCEL);
  });
  g_pSettings->CloseOpenAllCheck = 0;
  pView->SendMessage(WM_COMMAND, ID_TOOLS_EXTRACT_URL);
  CURLFilters filters;
  ASSERT_TRUE(LoadURLFilters(FilterFile().c_str(), filters));
  EXPECT_EQ(0, filters.userPatterns.GetSize()) << "Initialize and Close drop the user's patterns";
}

// The count in the file is not believed as it stands, so a damaged file cannot make the list grow
// without bound.
TEST(URLFilterFileTest, ReadsWhatCanBeReadAndBoundsTheCountByTheKeys) {
  struct Case {
    const char* name;
    const char* file;
    std::vector<std::string> patterns;
    const char* text;
  };
  // A pattern whose key is absent reads as "*error*". In the two oversized cases the count is cut
  // to INI_LIST_SLACK entries, whether the file asks for 5000 or for 2147483647.
  const std::vector<std::string> many(INI_LIST_SLACK, "*error*");
  std::vector<std::string> many1 = many;
  many1[0] = "*.a";
  // The key names must stay spelled as they are here, because the reader looks them up in this
  // form. The section name is found in either letter case, and a negative count reads as an empty
  // list.
  const Case kCases[] = {
      {"empty", "", {}, ""},
      {"two", "[URLFilter]\r\nUserFilerCount=2\r\nFilerText=\"*.x\"\r\nUserFilter0=\"*.a\"\r\nUserFilter1=\"*.b\"\r\n",
       {"*.a", "*.b"}, "*.x"},
      {"a missing pattern", "[URLFilter]\r\nUserFilerCount=2\r\nUserFilter0=\"*.a\"\r\n", {"*.a", "*error*"}, ""},
      {"a negative count", "[URLFilter]\r\nUserFilerCount=-5\r\nUserFilter0=\"*.a\"\r\n", {}, ""},
      {"a count past the keys", "[urlfilter]\r\nUserFilerCount=5000\r\nUserFilter0=\"*.a\"\r\n", many1, ""},
      {"a huge count", "[urlfilter]\r\nUserFilerCount=2147483647\r\n", many, ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    CIniTable table;
    ASSERT_TRUE(table.Load(c.file, std::strlen(c.file)));
    CURLFilters filters;
    ReadURLFilters(table, filters);
    std::vector<std::string> got;
    for (INT_PTR i = 0; i < filters.userPatterns.GetSize(); ++i) got.emplace_back(filters.userPatterns[i]);
    EXPECT_EQ(c.patterns, got);
    EXPECT_EQ(c.text, std::string(filters.strText));
  }
}

}  // namespace
}  // namespace tw::testing
