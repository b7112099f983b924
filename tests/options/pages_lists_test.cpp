// The list pages: the strings and the records in and out, and the list's
// New, rename, Delete, Up and Down with the records and the fields below
// the list following them.
#include "options_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <afxwin.h>

#include "options/OptionPagesLists.h"
#include "options/SAPrefsDlg.h"
#include "platform/testing/base.h"
#include "platform/testing/dialog.h"
#include "platform/testing/locale.h"
#include "platform/testing/mfc.h"
#include "platform/testing/msgbox.h"
#include "platform/testing/user.h"
#include "res/resource.h"

namespace tw::testing {
namespace {

// What a user does to the list.
using Edit = std::function<void(CEditListBox&)>;

// New, then the name typed and the edit left.
Edit Add(const char* name) {
  // The lambda keeps the pointer, not a copy, so the name has to outlive the Edit; string literals
  // do. Moving the focus to the list is what ends the edit and hands the typed name over. A failed
  // ASSERT leaves only this lambda, and the test around it goes on.
  return [name](CEditListBox& box) {
    box.OnNew();
    ASSERT_NE(nullptr, box.GetEditWindow());
    box.GetEditWindow()->SetWindowText(name);
    box.GetListWindow().SetFocus();
  };
}
Edit Rename(int index, const char* name) {
  // Selects the row before editing it, as a user would, so that the page's current record is the
  // one being renamed. An empty name is given up when the edit ends and the old one stays.
  return [index, name](CEditListBox& box) {
    box.SelectItem(index);
    ASSERT_TRUE(box.EditItem(index));
    box.GetEditWindow()->SetWindowText(name);
    box.GetListWindow().SetFocus();
  };
}
Edit Delete(int index) {
  // Works on the selection, so the index is the row's position at the time the edit runs, not the
  // one it had at the start. Delete(0) twice removes the first two items.
  return [index](CEditListBox& box) {
    box.SelectItem(index);
    box.OnDelete();
  };
}
Edit Up(int index) {
  // The moved item stays selected, so a following move has to name its new position. On the first
  // row nothing changes.
  return [index](CEditListBox& box) {
    box.SelectItem(index);
    box.OnMoveUp();
  };
}
Edit Down(int index) {
  // The counterpart of Up: on the last row the order stays as it is. Down(0) and then Down(1)
  // carry the same item two places down.
  return [index](CEditListBox& box) {
    box.SelectItem(index);
    box.OnMoveDown();
  };
}
Edit Select(int index) {
  return [index](CEditListBox& box) { box.SelectItem(index); };
}

// Reads the list window's own rows. Comparing them with the page's members shows whether the two
// agree.
std::vector<std::string> ItemsOf(CEditListBox& box) {
  std::vector<std::string> items;
  for (int i = 0; i < box.GetCount(); ++i) items.emplace_back(box.GetItemText(i));
  return items;
}

class ListPagesTest : public OptionPageTest {};

std::vector<std::string> Strings(const std::vector<CString>& v) { return {v.begin(), v.end()}; }

TEST_F(ListPagesTest, StringPagesTakeBackTheListInItsOrderAsTyped) {
  struct Case {
    const char* name;
    std::vector<Edit> edits;
    std::vector<std::string> after;
  };
  const Case cases[] = {
      {"untouched", {}, {"http://a.test/", "*ads*", "http://a.test/"}},
      {"renamed", {Rename(1, "*banner*")}, {"http://a.test/", "*banner*", "http://a.test/"}},
      {"an empty name keeps the old one", {Rename(0, "")}, {"http://a.test/", "*ads*", "http://a.test/"}},
      {"added at the end, not checked", {Add("not a url")}, {"http://a.test/", "*ads*", "http://a.test/", "not a url"}},
      {"a new item left empty is no item", {Add("")}, {"http://a.test/", "*ads*", "http://a.test/"}},
      {"deleted and moved", {Delete(0), Down(0)}, {"http://a.test/", "*ads*"}},
      {"moved up", {Up(2), Up(1)}, {"http://a.test/", "http://a.test/", "*ads*"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CQVIgnoreURLDlg page;
    page.m_IgnoreURLList = {"http://a.test/", "*ads*", "http://a.test/"};
    // One switch is set beforehand, one is checked in the dialog and the third is left alone. The
    // three expectations at the end would fail if a box were bound to another one's member.
    page.m_IgnoredURLCloseAdded = 1;
    EXPECT_EQ(IDOK, Run(page, [&](DialogDriver& d, DialogDriver& p) {
                EXPECT_EQ("URL Filter list", std::string(page.m_wndList.GetCaption()));
                EXPECT_EQ(Strings(page.m_IgnoreURLList), ItemsOf(page.m_wndList));
                EXPECT_EQ(1, p.Checked(1125));
                p.Check(1123);
                // The edits run in order while the dialog is open, and each one sees the list as
                // the one before left it.
                for (const Edit& edit : c.edits) edit(page.m_wndList);
                d.Press(IDOK);
              }));
    EXPECT_EQ(c.after, Strings(page.m_IgnoreURLList));
    EXPECT_EQ(1, page.m_IgnoredURL);
    EXPECT_EQ(1, page.m_IgnoredURLCloseAdded);
    EXPECT_EQ(0, page.m_IgnoredURLNewWindow);
  }
}

TEST_F(ListPagesTest, TheOtherStringPagesShowTheirListAndSwitchAndCancelTakesNothing) {
  CQVStartupURLDlg startup;
  startup.m_StartupURLList = {"http://start.test/"};
  EXPECT_EQ(IDOK, Run(startup, [&](DialogDriver& d, DialogDriver& p) {
              EXPECT_EQ("Startup URL list", std::string(startup.m_wndList.GetCaption()));
              EXPECT_EQ(0, p.Checked(1120));
              p.Check(1120);
              // The keys of the list: Insert starts a new item, Enter ends it.
              startup.m_wndList.GetListWindow().SetFocus();
              // Each key is followed by a pump, so that it has been dealt with before the next
              // step: the edit has to be open before text can be typed into it, and closed before
              // the list is used again.
              PressKey(VK_INSERT);
              PumpMessages();
              TypeText("http://second.test/");
              PressKey(VK_RETURN);
              PumpMessages();
              // Alt+Up moves the new item first; Delete takes the one now second.
              startup.m_wndList.GetListWindow().SetFocus();
              // The list is now "start", "second" and the new item is selected. Alt+Up turns it
              // into "second", "start", so the Delete on row 1 below removes the address the page
              // started with. "third" then goes to the end.
              PressKey(VK_UP, kAlt);
              PumpMessages();
              startup.m_wndList.SelectItem(1);
              PressKey(VK_DELETE);
              PumpMessages();
              PressKey(VK_INSERT);
              PumpMessages();
              TypeText("third");
              PressKey(VK_RETURN);
              PumpMessages();
              d.Press(IDOK);
            }));
  EXPECT_EQ((std::vector<std::string>{"http://second.test/", "third"}), Strings(startup.m_StartupURLList));
  EXPECT_EQ(1, startup.m_StartupURL);

  CQVIgnoreTitleDlg title;
  title.m_IgnoreTitleList = {"Ad", "Pop"};
  title.m_IgnoredTitle = 1;
  EXPECT_EQ(IDCANCEL, Run(title, [&](DialogDriver& d, DialogDriver& p) {
              EXPECT_EQ("Page title filter list", std::string(title.m_wndList.GetCaption()));
              EXPECT_EQ(1, p.Checked(1122));
              // Builds the edit and runs it at once. The row disappears from the list window, but
              // only OK writes the strings back, so after Cancel both are still in the member.
              Delete(0)(title.m_wndList);
              d.Press(IDCANCEL);
            }));
  EXPECT_EQ((std::vector<std::string>{"Ad", "Pop"}), Strings(title.m_IgnoreTitleList));
}

// --- Search Engine -------------------------------------------------------------------

CSearchEngine Engine(const char* name, const char* first, const char* last, int lock, int encode, int shortcut,
                     int icon = 0) {
  CSearchEngine e;
  e.Name = name;
  e.First = first;
  e.Last = last;
  e.Lock = lock;
  e.Encode = encode;
  e.Shortcut = shortcut;
  e.Icon = icon;
  return e;
}

// An engine as "name first|last lock encode shortcut icon".
std::string Describe(const CSearchEngine& e) {
  // The bar separates prefix from suffix even when the suffix is empty. A group's prefix contains
  // a bar of its own, so the engine "Both" reads "group:Alpha|Beta|" with nothing after the last
  // bar.
  return std::string(e.Name) + " " + std::string(e.First) + "|" + std::string(e.Last) + " " + std::to_string(e.Lock) +
         " " + std::to_string(e.Encode) + " " + std::to_string(e.Shortcut) + " " + std::to_string(e.Icon);
}
std::vector<std::string> Describe(const CSearchEngineList& engines) {
  // One line for each record, in stored order, so that a whole list can be compared in one go and
  // a mismatch prints readably.
  std::vector<std::string> out;
  for (const CSearchEngine& e : engines) out.push_back(Describe(e));
  return out;
}
// The fields as shown: "first|last lock encode shortcut".
std::string Fields(DialogDriver& p) {
  // Reads the controls and not the record. A combo with nothing chosen gives -1, so "| 0 -1 -1" is
  // the page without a selected row, while "| 0 0 0" is an empty record.
  return p.Text(1050) + "|" + p.Text(1051) + " " + std::to_string(p.Checked(1045)) + " " +
         std::to_string(p.Selection(1058)) + " " + std::to_string(p.Selection(1199));
}
// Which of prefix, suffix, lock, encoding, shortcut are enabled, as 1s and 0s.
std::string Enabled(DialogDriver& p, std::initializer_list<int> ids) {
  std::string s;
  // One digit for each id in the order given, so "10001" means that the first and the last are
  // enabled.
  for (int id : ids) s += IsWindowEnabled(p.Item(id)) ? '1' : '0';
  return s;
}

void FillEngines(CQVSearchEngineDlg& page) {
  // Encoding, shortcut and icon differ from record to record, so fields taken from the wrong
  // engine cannot pass. Fields does not read the icon; it shows in the records alone whether a
  // move or a rename carried the whole record along.
  page.m_searchEngines = {Engine("Alpha", "http://a.test/?q=", "&x=1", 1, 2, 1, 4),
                          Engine("Beta", "http://b.test/", "", 0, 1, 0, 5),
                          Engine("Both", "group:Alpha|Beta", "", 0, 0, 2, 6)};
}

TEST_F(ListPagesTest, SearchEngineListEditsKeepTheRecordsAndTheFieldsInStep) {
  struct Case {
    const char* name;
    std::vector<Edit> edits;
    std::vector<std::string> records;
    int selected;
    std::string fields;
  };
  const std::string kAlpha = "Alpha http://a.test/?q=|&x=1 1 2 1 4";
  const std::string kBeta = "Beta http://b.test/| 0 1 0 5";
  const std::string kBoth = "Both group:Alpha|Beta| 0 0 2 6";
  // After a deletion the row that moves into the gap is selected, or the new last row if there was
  // none: deleting 2 of three rows selects 1. In "moved twice" Alpha goes from 0 to 1 to 2, the
  // other two close up before it, and the fields still show Alpha. Without a selected row, OK must
  // not write the blank fields into any record.
  const Case cases[] = {
      {"nothing selected", {}, {kAlpha, kBeta, kBoth}, -1, "| 0 -1 -1"},
      {"selected", {Select(0)}, {kAlpha, kBeta, kBoth}, 0, "http://a.test/?q=|&x=1 1 2 1"},
      {"added", {Select(1), Add("Gamma")}, {kAlpha, kBeta, kBoth, "Gamma | 0 0 0 0"}, 3, "| 0 0 0"},
      {"renamed", {Rename(1, "Bee")}, {kAlpha, "Bee http://b.test/| 0 1 0 5", kBoth}, 1, "http://b.test/| 0 1 0"},
      {"deleted", {Delete(0)}, {kBeta, kBoth}, 0, "http://b.test/| 0 1 0"},
      {"last deleted", {Delete(2)}, {kAlpha, kBeta}, 1, "http://b.test/| 0 1 0"},
      {"moved up", {Up(1)}, {kBeta, kAlpha, kBoth}, 0, "http://b.test/| 0 1 0"},
      {"moved down", {Down(0)}, {kBeta, kAlpha, kBoth}, 1, "http://a.test/?q=|&x=1 1 2 1"},
      {"first up", {Up(0)}, {kAlpha, kBeta, kBoth}, 0, "http://a.test/?q=|&x=1 1 2 1"},
      {"last down", {Down(2)}, {kAlpha, kBeta, kBoth}, 2, "group:Alpha|Beta| 0 0 2"},
      {"moved twice", {Down(0), Down(1)}, {kBeta, kBoth, kAlpha}, 2, "http://a.test/?q=|&x=1 1 2 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CQVSearchEngineDlg page;
    FillEngines(page);
    EXPECT_EQ(IDOK, Run(page, [&](DialogDriver& d, DialogDriver& p) {
                EXPECT_EQ((std::vector<std::string>{"Alpha", "Beta", "Both"}), ItemsOf(page.m_wndList));
                for (const Edit& edit : c.edits) edit(page.m_wndList);
                // The selection, the fields and m_nCurrent are checked while the dialog is still
                // open. m_nCurrent names the record the fields write to, so if it lagged behind
                // the selected row, typing would change a different engine.
                EXPECT_EQ(c.selected, page.m_wndList.GetSelItem());
                EXPECT_EQ(c.fields, Fields(p));
                EXPECT_EQ(c.selected, page.m_nCurrent);
                d.Press(IDOK);
              }));
    EXPECT_EQ(c.records, Describe(page.m_searchEngines));
  }
}

TEST_F(ListPagesTest, SearchEngineFieldsChangeTheSelectedRecordAndEnableByItsPrefix) {
  CQVSearchEngineDlg page;
  FillEngines(page);
  EXPECT_EQ(IDOK, Run(page, [&](DialogDriver& d, DialogDriver& p) {
              // Prefix, suffix, lock, encoding and shortcut, in the order in which the digits of
              // Enabled are to be read.
              const std::initializer_list<int> ids = {1050, 1051, 1045, 1058, 1199};
              EXPECT_EQ((std::vector<std::string>{"Nothing", "URL Encode", "UTF-8", "EUC"}), p.Items(1058));
              const std::vector<std::string> shortcuts = p.Items(1199);
              // "Nothing" and the letters a to z. The stored shortcut is the index in this list,
              // so 0 is none and 26 is "z".
              ASSERT_EQ(27u, shortcuts.size());
              EXPECT_EQ("Nothing", shortcuts[0]);
              EXPECT_EQ("a", shortcuts[1]);
              EXPECT_EQ("z", shortcuts[26]);
              EXPECT_EQ("00001", Enabled(p, ids)) << "no row: only the shortcut";

              page.m_wndList.SelectItem(2);
              EXPECT_EQ("10001", Enabled(p, ids)) << "a group: prefix and shortcut";
              struct Prefix {
                const char* text;
                const char* enabled;
              };
              // The prefix counts as a group only if it begins with "group:" in small letters,
              // colon included. A capital G, a missing colon or a letter in front makes it an
              // ordinary address with all five fields enabled.
              for (const Prefix& c : {Prefix{"Group:Alpha", "11111"}, Prefix{"group:", "10001"},
                                      Prefix{"group", "11111"}, Prefix{"xgroup:", "11111"}}) {
                SCOPED_TRACE(c.text);
                // Setting the text is enough to switch the other fields; no row has to be selected
                // again.
                p.SetText(1050, c.text);
                EXPECT_EQ(c.enabled, Enabled(p, ids));
              }
              // The address goes in first, because suffix, lock and encoding are disabled as long
              // as the prefix names a group.
              p.SetText(1050, "http://c.test/search?k=");
              p.SetText(1051, "&lang=en");
              p.Check(1045);
              p.Select(1058, 3);
              p.Select(1199, 26);
              // Another row shows its own record, and coming back shows the change.
              page.m_wndList.SelectItem(0);
              EXPECT_EQ("http://a.test/?q=|&x=1 1 2 1", Fields(p));
              page.m_wndList.SelectItem(2);
              EXPECT_EQ("http://c.test/search?k=|&lang=en 1 3 26", Fields(p));
              d.Press(IDOK);
            }));
  EXPECT_EQ("Both http://c.test/search?k=|&lang=en 1 3 26 6", Describe(page.m_searchEngines[2]))
      << "name and icon stay";
  // The first record was shown in between, after the changes to the third. Showing a record fills
  // the same controls, and that must not write anything back into it.
  EXPECT_EQ("Alpha http://a.test/?q=|&x=1 1 2 1 4", Describe(page.m_searchEngines[0]));
}

TEST_F(ListPagesTest, FieldsTypedWithoutARecordAreClearedAgain) {
  CQVSearchEngineDlg page;
  EXPECT_EQ(IDOK, Run(page, [&](DialogDriver& d, DialogDriver& p) {
              // There is no engine to take the shortcut, so the choice is dropped and the fields
              // return to an empty record's values. They show 0 in the combos here, not the -1 of
              // a page that has just been opened.
              p.Select(1199, 3);
              EXPECT_EQ("| 0 0 0", Fields(p));
              // Many engines added one after another: each new one is the
              // record the fields write to.
              for (const char* name : {"One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine"}) {
                // A new item becomes the selected one, so the prefix typed next belongs to it.
                // Nine in a row check that this still holds while the list of records grows; the
                // first and the last must both have kept their own address.
                Add(name)(page.m_wndList);
                p.SetText(1050, std::string("http://") + name + ".test/");
              }
              d.Press(IDOK);
            }));
  ASSERT_EQ(9u, page.m_searchEngines.size());
  EXPECT_EQ("One http://One.test/| 0 0 0 0", Describe(page.m_searchEngines[0]));
  EXPECT_EQ("Nine http://Nine.test/| 0 0 0 0", Describe(page.m_searchEngines[8]));
}

TEST_F(ListPagesTest, JapaneseTemplatesNameTheChoicesInTheUsersLanguage) {
  // Code page and locale are in place before the page is created, because its template and strings
  // are loaded at that time.
  ScopedCodePage codePage(932);
  ScopedThreadLocale locale(0x411);
  CQVSearchEngineDlg page;
  EXPECT_EQ(IDCANCEL, Run(page, [&](DialogDriver& d, DialogDriver& p) {
              // "None" and "URL Encode" in code page 932.
              EXPECT_EQ((std::vector<std::string>{"\x82\xC8\x82\xB5", "URL \x83\x47\x83\x93\x83\x52\x81\x5B\x83\x68",
                                                  "UTF-8", "EUC"}),
                        p.Items(1058));
              // The shortcut list uses the same word for no choice as the encoding list above.
              EXPECT_EQ("\x82\xC8\x82\xB5", p.Items(1199).at(0));
              EXPECT_EQ("\x8C\x9F\x8D\xF5\x83\x47\x83\x93\x83\x57\x83\x93 \x83\x8A\x83\x58\x83\x67",
                        std::string(page.m_wndList.GetCaption()));
              d.Press(IDCANCEL);
            }));
}

// --- Security Group ------------------------------------------------------------------

CSecurityGroup Group(const char* name, const char* bits) {
  CSecurityGroup g;
  g.Name = name;
  // The order of these pointers is the order of the digits, and Describe and kBoxes follow it too.
  // "1000100" sets JavaScript and Picture. All seven characters are read without a check of the
  // length, so the string must have at least seven, each a 0 or a 1.
  int* fields[] = {&g.JavaScript, &g.Java, &g.RunActiveX, &g.DownloadActiveX, &g.Picture, &g.Sound, &g.Video};
  for (int i = 0; i < 7; ++i) *fields[i] = bits[i] - '0';
  return g;
}
// "name JavaScript Java RunActiveX DownloadActiveX Picture Sound Video".
std::string Describe(const CSecurityGroup& g) {
  std::string s = std::string(g.Name) + " ";
  // The same field order as in Group, so a record built from "1000100" is described by the same
  // digits.
  for (int v : {g.JavaScript, g.Java, g.RunActiveX, g.DownloadActiveX, g.Picture, g.Sound, g.Video})
    s += std::to_string(v);
  return s;
}
std::vector<std::string> Describe(const CSecurityGroupList& groups) {
  std::vector<std::string> out;
  for (const CSecurityGroup& g : groups) out.push_back(Describe(g));
  return out;
}
// The boxes in the records' field order, with '-' for a disabled one.
const int kBoxes[] = {1044, 1153, 1046, 1155, 1148, 1149, 1150};
std::string Boxes(DialogDriver& p) {
  // Reads the boxes on the page. A disabled box gives '-' whatever its check mark says, so
  // "-------" means that no group is selected, while "0000000" is a group that allows nothing.
  std::string s;
  for (int id : kBoxes) s += IsWindowEnabled(p.Item(id)) ? static_cast<char>('0' + p.Checked(id)) : '-';
  return s;
}

TEST_F(ListPagesTest, SecurityGroupListEditsKeepTheGroupsAndTheBoxesInStep) {
  struct Case {
    const char* name;
    std::vector<Edit> edits;
    std::vector<std::string> records;
    std::string boxes;
  };
  // A new group starts with everything off. Deleting row 0 twice empties the list, and the boxes
  // must then be disabled again because there is no group left to write to. Moving the last row
  // down changes neither the order nor the selection.
  const Case cases[] = {
      {"nothing selected", {}, {"Safe 1000100", "Open 1111111"}, "-------"},
      {"selected", {Select(0)}, {"Safe 1000100", "Open 1111111"}, "1000100"},
      {"added", {Select(1), Add("New")}, {"Safe 1000100", "Open 1111111", "New 0000000"}, "0000000"},
      {"renamed", {Rename(0, "Strict")}, {"Strict 1000100", "Open 1111111"}, "1000100"},
      {"deleted", {Delete(0)}, {"Open 1111111"}, "1111111"},
      {"all deleted", {Delete(0), Delete(0)}, {}, "-------"},
      {"moved down", {Down(0)}, {"Open 1111111", "Safe 1000100"}, "1000100"},
      {"moved up", {Up(1)}, {"Open 1111111", "Safe 1000100"}, "1111111"},
      {"last down", {Down(1)}, {"Safe 1000100", "Open 1111111"}, "1111111"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CQVSecurityGroupDlg page;
    page.m_securityGroups = CSecurityGroupList{};
    page.m_securityGroups.push_back(Group("Safe", "1000100"));
    page.m_securityGroups.push_back(Group("Open", "1111111"));
    EXPECT_EQ(IDOK, Run(page, [&](DialogDriver& d, DialogDriver& p) {
                EXPECT_EQ("Security Group List", std::string(page.m_wndList.GetCaption()));
                // The boxes are compared after all edits but before OK, so they show the page's
                // live state, and the records afterwards show what was taken back.
                for (const Edit& edit : c.edits) edit(page.m_wndList);
                EXPECT_EQ(c.boxes, Boxes(p));
                d.Press(IDOK);
              }));
    EXPECT_EQ(c.records, Describe(page.m_securityGroups));
  }
}

TEST_F(ListPagesTest, EachSecurityBoxWritesItsOwnFieldOfTheSelectedGroup) {
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    CQVSecurityGroupDlg page;
    page.m_securityGroups.push_back(Group("Other", "0000000"));
    page.m_securityGroups.push_back(Group("Target", "0000000"));
    EXPECT_EQ(IDOK, Run(page, [&](DialogDriver& d, DialogDriver& p) {
                page.m_wndList.SelectItem(1);
                p.Check(kBoxes[i]);
                // Leaves the changed group before OK. The other group must show all boxes clear,
                // which would fail if the check mark stayed on the page or went into both records.
                page.m_wndList.SelectItem(0);
                EXPECT_EQ("0000000", Boxes(p));
                d.Press(IDOK);
              }));
    std::string bits = "0000000";
    // The box at place i has to set the field at place i and no other. For i = 4 the expected
    // digits are "0000100", which is Picture.
    bits[i] = '1';
    EXPECT_EQ("Target " + bits, Describe(page.m_securityGroups[1]));
    EXPECT_EQ("Other 0000000", Describe(page.m_securityGroups[0]));
  }
}

}  // namespace
}  // namespace tw::testing
