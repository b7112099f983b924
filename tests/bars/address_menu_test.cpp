// The address menu's entries as read from "AddrMenu.ini", the popup built
// from them, and the command texts its entries run with.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "bars/AddressMenu.h"
#include "bars/AddressMenuCommand.h"
#include "bars/AddressMenuItem.h"
#include "platform/testing/base.h"
#include "platform/testing/menu.h"
#include "platform/testing/shell.h"

namespace tw::testing {
namespace {

// The entries as "kind mode default text|command" lines.
std::string Describe(const CAddressMenuList& items) {
  std::string out;
  for (const CAddressMenuItem& item : items) {
    // A default entry has " > " after its mode, so "4 0 > Open|{URL}" reads as kind 4, mode 0,
    // marked default.
    out += std::to_string(item.m_nKind) + " " + std::to_string(item.m_nWindowMode) + (item.m_bDefault ? " > " : " ") +
           std::string(item.m_strText) + "|" + std::string(item.m_strCommand) + "\n";
  }
  return out;
}

std::string Parse(const std::string& bytes) {
  CAddressMenuList items;
  // Data and size are passed separately, so a NUL inside the bytes reaches the parser instead of
  // ending them.
  ParseAddressMenu(bytes.data(), bytes.size(), items);
  return Describe(items);
}

TEST(AddressMenuLine, EachLineIsClassifiedByItsFirstCharacterAndPrefix) {
  struct Case {
    const char* name;
    const char* line;
    const char* expected;  // Describe of the one entry, "" for none
  };
  // Leading marks are taken in a fixed order: '>' for the default, then '!' for mode 0 or '$' for
  // mode 1; without either the mode is 2. Separators and submenu lines need no bar, but other
  // lines without one give no entry.
  const Case cases[] = {
      {"empty line", "", ""},
      {"comment", "#Search|http://x.test/?q={URL}", ""},
      {"entry without a bar", "Just a text", ""},
      {"separator ignores the rest", "-Search|tarnwick:GO", "0 2 |\n"},
      {"submenu begin keeps its title", "[Search &engines", "5 2 Search &engines|\n"},
      {"submenu end ignores the rest", "]anything|tarnwick:GO", "6 2 |\n"},
      {"internal command", "Search|tarnwick:SEARCHENGINE", "1 2 Search|SEARCHENGINE\n"},
      {"application", "Edit|application:notepad \"{URL}\"", "2 2 Edit|notepad \"{URL}\"\n"},
      {"send message", "Reload|sendmessage:32803", "3 2 Reload|32803\n"},
      {"URL template", "Google|http://g.test/?q={URL}", "4 2 Google|http://g.test/?q={URL}\n"},
      {"prefixes are case-sensitive", "App|Application:x", "4 2 App|Application:x\n"},
      {"unknown scheme is a template", "Mail|mailto:{URL}", "4 2 Mail|mailto:{URL}\n"},
      {"default, new window", ">!Open|{URL}", "4 0 > Open|{URL}\n"},
      {"current window", "$Here|{URL}", "4 1 Here|{URL}\n"},
      {"'>' after '!' is text", "!>Open|{URL}", "4 0 >Open|{URL}\n"},
      {"only the first bar splits", "a|b|c", "4 2 a|b|c\n"},
      {"empty text and command", "|", "4 2 |\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.expected, Parse(c.line));
  }
}

TEST(AddressMenuLine, TheBarIsFoundOnlyBetweenDoubleByteCharacters) {
  ScopedCodePage japanese(932);
  // 0x83 0x7C is one character whose trail byte is '|'.
  EXPECT_EQ("4 2 \x83\x7C|{URL}\n", Parse("\x83\x7C|{URL}"));
  // The 0x7C here is a trail byte, so the line has no bar and gives no entry. A plain byte search
  // would split the character in half.
  EXPECT_EQ("", Parse("\x83\x7C"));
}

TEST(AddressMenuFile, LinesAreReadAsALineBufferReadsThem) {
  // 1030 characters are 7 more than the 1023 taken as one line, so the entry that comes out has
  // seven letters as its text.
  const std::string longText(1030, 'a');
  struct Case {
    const char* name;
    std::string bytes;
    std::string expected;
  };
  // The NUL case gives its length of 9, because building the string from the literal alone would
  // stop at the NUL. Its first line then reads as "a", which has no bar and is dropped, while the
  // next line is still read.
  const Case cases[] = {
      {"CR LF and a last line without one", "a|x\r\n-\r\nb|y", "4 2 a|x\n0 2 |\n4 2 b|y\n"},
      {"a lone CR stays in the line", "a|x\ry\n", "4 2 a|x\ry\n"},
      // The first 1023 characters have no bar; the rest is a line of its own.
      {"long line goes on as a new line", longText + "|x\n", "4 2 " + std::string(7, 'a') + "|x\n"},
      {"NUL ends the line's text", std::string("a\0|x\nb|y\n", 9), "4 2 b|y\n"},
      {"only comments and bar-less lines", "#c\n\nplain\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.expected, Parse(c.bytes));
  }
}

TEST(AddressMenuFile, AHugeFileKeepsTheFirstEntries) {
  std::string bytes;
  for (size_t i = 0; i < kMaxAddressMenuItems + 10; ++i) bytes += "-\n";
  bytes += "last|x\n";
  CAddressMenuList items;
  ParseAddressMenu(bytes.data(), bytes.size(), items);
  EXPECT_EQ(kMaxAddressMenuItems, items.size());
  // The last entry kept is a separator and not "last", so the limit cuts the end of the file and
  // keeps its beginning.
  EXPECT_EQ(ADDRMENU_SEPARATOR, items.back().m_nKind);
}

TEST(AddressMenuFile, AMissingFileReadsAsNothing) {
  TempFolder folder;
  // The list starts with one entry, so the check for empty shows that a failed read clears what
  // was there.
  CAddressMenuList items(1);
  EXPECT_FALSE(ReadAddressMenuFile(folder.win("AddrMenu.ini").c_str(), items));
  EXPECT_TRUE(items.empty());
  folder.write("AddrMenu.ini", ">Go|tarnwick:go\r\n");
  EXPECT_TRUE(ReadAddressMenuFile(folder.win("AddrMenu.ini").c_str(), items));
  EXPECT_EQ("1 2 > Go|go\n", Describe(items));
}

std::string MenuOf(const std::string& bytes) {
  CAddressMenuList items;
  ParseAddressMenu(bytes.data(), bytes.size(), items);
  HMENU hMenu = BuildAddressMenu(items);
  std::string state = MenuState(hMenu, {.ids = true});
  // The popup belongs to the caller. Destroying the top menu also destroys the submenus attached
  // to it.
  DestroyMenu(hMenu);
  return state;
}

TEST(AddressMenuPopup, EntriesBecomeItemsWithTheirIndexPlusOne) {
  struct Case {
    const char* name;
    const char* file;
    const char* expected;
  };
  // Ids count every entry, also separators and submenu begins and ends, which keeps them in step
  // with the list. In the nested case C is at index 4 and gets id 5; two ends follow at 5 and 6,
  // so D at index 7 gets id 8. The bold item depends on position, not on '>': in the first case B
  // is marked, yet A is bold.
  const Case cases[] = {
      {"first entry alone is bold", "A|a\n>B|b\n-\nC|c\n", "(default)A#1|B#2|-|C#4"},
      {"first entry a separator: no bold item", "-\nA|a\n", "-|A#2"},
      {"submenus nest", "A|a\n[S\nB|b\n[T\nC|c\n]\n]\nD|d\n", "(default)A#1|S[B#3|T[C#5]]|D#8"},
      {"begin without end takes the rest", "[S\nA|a\nB|b\n", "S[A#2|B#3]"},
      {"top-level end ends the menu", "A|a\n]\nB|b\n", "(default)A#1"},
      {"empty submenu", "[S\n]\nA|a\n", "S[]|A#3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.expected, MenuOf(c.file));
  }
}

TEST(AddressMenuPopup, EndlessNestingIsFlattenedBelowTheDepthLimit) {
  std::string file;
  for (int i = 0; i < 4000; ++i) file += "[S\n";
  file += "A|a\n";
  const std::string menu = MenuOf(file);
  std::string expected;
  for (int i = 0; i < kMaxAddressMenuDepth; ++i) expected += "S[";
  // The 4000 begins take indexes 0 to 3999 even where they open no popup, so A at index 4000 has
  // id 4001.
  expected += "A#4001";
  for (int i = 0; i < kMaxAddressMenuDepth; ++i) expected += "]";
  EXPECT_EQ(expected, menu);
  // Ends of flattened begins do not close the popups that exist.
  std::string balanced;
  for (int i = 0; i < kMaxAddressMenuDepth + 2; ++i) balanced += "[S\n";
  balanced += "A|a\n]\n]\nB|b\n";
  // These ids hold for a depth limit of 16. Eighteen begins take indexes 0 to 17, A is 18 with id
  // 19, the two ends are 19 and 20, and B is 21 with id 22. The ends are used up by the two
  // flattened begins, so B lands beside A in the deepest popup.
  EXPECT_NE(std::string::npos, MenuOf(balanced).find("A#19|B#22]"));
}

TEST(AddressMenuPopup, ChosenIdsMapBackToRunnableEntries) {
  const std::string file = "[S\nA|a\n]\n";
  CAddressMenuList items;
  ParseAddressMenu(file.data(), file.size(), items);
  ASSERT_NE(nullptr, AddressMenuItemFromCommand(items, 2));
  EXPECT_EQ("a", std::string(AddressMenuItemFromCommand(items, 2)->m_strCommand));
  // Id 0 stands for no entry, 1 is the submenu begin, 3 its end, and 4 lies past the list; none of
  // them can be run.
  for (UINT id : {0u, 1u, 3u, 4u}) EXPECT_EQ(nullptr, AddressMenuItemFromCommand(items, id)) << id;
}

TEST(AddressMenuDefault, TheFirstMarkedEntryInFileOrderInsideSubmenusToo) {
  struct Case {
    const char* name;
    const char* file;
    int expected;
  };
  // The result is an index from zero, not a menu id, and -1 means none. The search covers the
  // whole list, so it finds B at index 2 after a top-level end, although the popup stops before
  // that entry.
  const Case cases[] = {
      {"none marked", "A|a\nB|b\n", -1},
      {"marked inside a submenu", "A|a\n[S\n>B|b\n]\n>C|c\n", 2},
      {"marked after a top-level end", "A|a\n]\n>B|b\n", 2},
      {"'>' not first is no mark", "!>A|a\n", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CAddressMenuList items;
    ParseAddressMenu(c.file, std::strlen(c.file), items);
    EXPECT_EQ(c.expected, FindDefaultAddressMenuItem(items));
  }
}

TEST(AddressMenuCommand, ApplicationPlaceholdersAndQuotesInTheText) {
  struct Case {
    const char* name;
    const char* command;
    const char* address;
    const char* expected;
  };
  // Both folders end in a backslash, so templates add a file name directly after the placeholder.
  // Placeholder names match by exact case, and an address that itself reads "{INI_DIR}" comes out
  // unchanged.
  const Case cases[] = {
      {"every placeholder", "{TARNWICK_DIR}t.exe \"{URL}\" /i {INI_DIR}x {URL}", "http://a.test/",
       "Z:\\app\\t.exe \"http://a.test/\" /i Z:\\user\\x http://a.test/"},
      {"a quote in the text stays inside its argument", "p.exe \"{URL}\"", "a\" /evil \"b",
       "p.exe \"a%22 /evil %22b\""},
      {"inserted text is not expanded again", "p.exe {URL}", "{INI_DIR}", "p.exe {INI_DIR}"},
      {"unknown braces stay", "p.exe {url} {X}", "t", "p.exe {url} {X}"},
      {"no placeholder", "calc.exe", "t", "calc.exe"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.expected, std::string(ExpandApplicationCommand(c.command, c.address, "Z:\\app\\", "Z:\\user\\")));
  }
}

// The address text of an application entry, read back by the platform's
// splitting rules, never changes the entry's own arguments.
TEST(AddressMenuCommand, ApplicationTemplatesKeepTheirArgumentsWhateverTheText) {
  // A backslash just before a closing quote would escape that quote and join the next argument to
  // this one. The texts end in one or two backslashes, or put one before a quote, to cover this.
  const char* const texts[] = {"C:\\dir\\", "a\" \"/evil", "x\\\" /evil \\", "\\\\", "a b"};
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    const CString line = ExpandApplicationCommand("{TARNWICK_DIR}edit.exe \"{URL}\" \"/safe arg\" /i \"{INI_DIR}\"", text,
                                                  "Z:\\app\\", "Z:\\user\\");
    const std::vector<std::string> args = tw::testing::SplitCommandLine(static_cast<LPCTSTR>(line));
    ASSERT_EQ(5u, args.size()) << static_cast<LPCTSTR>(line);
    EXPECT_EQ("Z:\\app\\edit.exe", args[0]);
    CString expected(text);
    // Quotes are the one lasting change to the text; its backslashes must read back exactly as
    // they were typed.
    expected.Replace("\"", "%22");
    EXPECT_EQ(std::string(expected), args[1]);
    EXPECT_EQ("/safe arg", args[2]);
    EXPECT_EQ("/i", args[3]);
    EXPECT_EQ("Z:\\user\\", args[4]) << "a folder's own backslash keeps its quote too";
  }
}

TEST(AddressMenuCommand, URLTemplatesTakeTheTextAsItIs) {
  EXPECT_EQ("http://s.test/?q=a\"b&c=a\"b", std::string(ExpandURLTemplate("http://s.test/?q={URL}&c={URL}", "a\"b")));
  const std::string huge(100000, 'x');
  // The three extra characters are "q=" and "&", so a text of 100000 characters is inserted
  // without being cut.
  EXPECT_EQ(huge.size() + 3, static_cast<size_t>(ExpandURLTemplate("q={URL}&", huge.c_str()).GetLength()));
}

TEST(AddressMenuCommand, ViewCommandNumbers) {
  struct Case {
    const char* text;
    UINT expected;
  };
  // Leading blanks are skipped and reading stops at the first character that is no digit, so
  // "12abc" gives 12. Zero is the answer for text without a number, for negatives and for values
  // above 65535, including one too long for an integer.
  const Case cases[] = {
      {"32803", 32803}, {"  \t57", 57}, {"12abc", 12}, {"65535", 65535}, {"65536", 0},
      {"0", 0},         {"", 0},        {"abc", 0},    {"-5", 0},        {"99999999999999999999", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.expected, ParseViewCommandNumber(c.text));
  }
}

TEST(AddressMenuCommand, WindowModeDecidesOrShiftAndTheSettingDo) {
  struct Case {
    int mode;
    BOOL shift;
    BOOL setting;
    BOOL expected;
  };
  // Mode 0 gives a new window and mode 1 the current one, whatever the other two say. In mode 2
  // Shift reverses the setting: one of them alone opens a new window, both together do not.
  const Case cases[] = {
      {0, FALSE, FALSE, TRUE}, {0, TRUE, TRUE, TRUE},  {1, TRUE, FALSE, FALSE}, {1, FALSE, TRUE, FALSE},
      {2, FALSE, FALSE, FALSE}, {2, TRUE, FALSE, TRUE}, {2, FALSE, TRUE, TRUE},  {2, TRUE, TRUE, FALSE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.mode << c.shift << c.setting);
    EXPECT_EQ(c.expected, ChooseNewWindow(c.mode, c.shift, c.setting));
  }
}

}  // namespace
}  // namespace tw::testing
