// The resource compiler's menus and accelerator tables: the generated tables
// and the checks between the languages.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "rc_fixture.h"

namespace {

using tw::testing::RcResult;
using tw::testing::run_rc;

// The rows of a generated array, without their indentation, one per line.
std::string table_rows(const std::string& source, const std::string& array) {
  // The blank in front and the "[] = {" behind make this match the definition only, not the places
  // where other tables refer to the array by name.
  std::size_t at = source.find(" " + array + "[] = {\n");
  if (at == std::string::npos) return "<no " + array + ">";
  // Moves from the line of the definition to the start of the first row.
  at = source.find('\n', at) + 1;
  std::size_t end = source.find("};", at);
  std::string rows;
  // Takes one line per pass until the closing "};". An array without rows gives an empty string,
  // which differs from the "<no ...>" text for a missing array.
  for (std::size_t line = at; line < end;) {
    std::size_t nl = source.find('\n', line);
    // Drops the four blanks of indentation, so the length is shortened by the same four.
    rows += source.substr(line + 4, nl - line - 4) + "\n";
    line = nl + 1;
  }
  return rows;
}

// Written as inc/ids.h and found through the "-I inc" that run_rc passes. In a script it takes up
// only the #include line, so its own lines do not shift the line numbers in the diagnostics.
const char kIds[] =
    "#define IDR_MAIN 128\n"
    "#define ID_OPEN 100\n"
    "#define ID_LOCK 101\n"
    "#define ID_PASTE 102\n";

const char kEnglishMenu[] =
    "#include \"ids.h\"\n"
    "LANGUAGE 9, 1\n"
    "IDR_MAIN MENU\n"
    "BEGIN\n"
    "    POPUP \"&File\"\n"
    "    BEGIN\n"
    "        MENUITEM \"&Open...\\tCtrl+O\", ID_OPEN\n"
    "        MENUITEM SEPARATOR\n"
    "        POPUP \"&Recent\", GRAYED\n"
    "        BEGIN\n"
    "            MENUITEM \"\", 103\n"
    "        END\n"
    "        MENUITEM \"&Lock\", ID_LOCK, CHECKED GRAYED\n"
    "        MENUITEM \"Paste\", ID_PASTE, INACTIVE, MENUBREAK\n"
    "        POPUP \"&Empty\"\n"
    "        BEGIN\n"
    "        END\n"
    "    END\n"
    "    MENUITEM \"&Help\", 104, HELP, MENUBARBREAK\n"
    "END\n"
    "NAMED MENU\n"
    "BEGIN\n"
    "    MENUITEM \"caf\xC3\xA9\", 1\n"
    "END\n";

const char kJapaneseMenu[] =
    "#include \"ids.h\"\n"
    "LANGUAGE 0x11, 1\n"
    "#pragma fallback(MENU, 7)\n"  // 7 only checks that an unknown fallback is reported
    "IDR_MAIN MENU\n"
    "BEGIN\n"
    "    POPUP \"\xE3\x83\x95\xE3\x82\xA1\xE3\x82\xA4\xE3\x83\xAB(&F)\"\n"  // ファイル(&F)
    "    BEGIN\n"
    "        MENUITEM \"\xE9\x96\x8B\xE3\x81\x8F(&O)...\", ID_OPEN\n"  // 開く(&O)...
    "        MENUITEM SEPARATOR\n"
    "        POPUP \"R\"\n"
    "        BEGIN\n"
    "            MENUITEM \"\", 103\n"
    "        END\n"
    "        MENUITEM \"L\", ID_LOCK\n"
    "        MENUITEM \"P\", ID_PASTE\n"
    "        POPUP \"E\"\n"
    "        BEGIN\n"
    "        END\n"
    "    END\n"
    "    MENUITEM \"H\", 104\n"
    "END\n"
    "NAMED MENU\n"
    "BEGIN\n"
    "    MENUITEM \"N\", 1\n"
    "END\n";

// In the rows below a popup is followed directly by its items, and its count covers only its own
// level: "&File" has 6, and the item inside "&Recent" is not among them. Flags add up: 0x0009 is
// MF_CHECKED 8 with MF_GRAYED 1, 0x0042 is MF_MENUBREAK 0x40 with MF_DISABLED 2, and 0x4020 is
// MF_HELP 0x4000 with MF_MENUBARBREAK 0x20. A tab is written as \011.
TEST(ResourceCompilerMenus, MenusAreTablesDepthFirst) {
  std::string japanese = kJapaneseMenu;
  japanese.erase(japanese.find("#pragma"), japanese.find("IDR_MAIN") - japanese.find("#pragma"));
  RcResult r = run_rc({{"inc/ids.h", kIds}, {"en.rc", kEnglishMenu}, {"jp.rc", japanese}}, {"en.rc", "jp.rc"});
  ASSERT_EQ(r.status, 0) << r.diagnostics;
  // Not even a note may appear when both languages define the same menus.
  EXPECT_EQ(r.diagnostics, "");
  // flags (MF_POPUP 0x10, MF_SEPARATOR 0x800, MF_CHECKED, MF_GRAYED,
  // MF_DISABLED, MF_MENUBREAK, MF_MENUBARBREAK, MF_HELP), id, items of a
  // popup, text in the code page.
  EXPECT_EQ(table_rows(r.source, "kMenu0409_0"),
            "{0x0010, 0, 6, \"&File\"},\n"
            "{0x0000, 100, 0, \"&Open...\\011Ctrl+O\"},\n"
            "{0x0800, 0, 0, \"\"},\n"
            "{0x0011, 0, 1, \"&Recent\"},\n"
            "{0x0000, 103, 0, \"\"},\n"
            "{0x0009, 101, 0, \"&Lock\"},\n"
            "{0x0042, 102, 0, \"Paste\"},\n"
            "{0x0010, 0, 0, \"&Empty\"},\n"
            "{0x4020, 104, 0, \"&Help\"},\n");
  // The two UTF-8 bytes of the last letter become the single byte 0xE9 of code page 1252, written
  // in octal as \351.
  EXPECT_EQ(table_rows(r.source, "kMenu0409_1"), "{0x0000, 1, 0, \"caf\\351\"},\n");
  // The last number counts the items at the top level: the main menu has "&File" and "&Help". A
  // menu with a name has the id 0 and its name as a string.
  EXPECT_EQ(table_rows(r.source, "kMenus0409"),
            "{128, nullptr, kMenu0409_0, 2},\n"
            "{0, \"NAMED\", kMenu0409_1, 1},\n");
  // In code page 932 the second byte of a character can be plain ASCII, such as 't' or '@'. Such
  // bytes are written as they are, and only those above ASCII are escaped.
  EXPECT_NE(table_rows(r.source, "kMenu0411_0").find("{0x0010, 0, 6, \"\\203t\\203@\\203C\\203\\213(&F)\"},\n"),
            std::string::npos);
  // The language row carries the code page of its texts, then the menu table with its count of 2.
  // The nullptr and 0 after it stand for no accelerator tables.
  EXPECT_NE(r.source.find("{0x0409, 1252, nullptr, 0, nullptr, 0, kMenus0409, 2, nullptr, 0,"), std::string::npos);
  EXPECT_NE(r.source.find("{0x0411, 932, nullptr, 0, nullptr, 0, kMenus0411, 2, nullptr, 0,"), std::string::npos);
}

TEST(ResourceCompilerMenus, AcceleratorKeys) {
  struct Case {
    std::string_view name;
    std::string_view entry;     // as written
    std::string_view expected;  // {fVirt, key, cmd}
  };
  // The first number adds up FVIRTKEY 1, FNOINVERT 2, FSHIFT 4, FCONTROL 8 and FALT 0x10: virtual
  // key, Shift and Control give 0x0D. With VIRTKEY a small letter becomes its capital, 65, and
  // without it "a" stays 97. "^B" is the second letter and so key 2.
  constexpr Case kCases[] = {
      {"letter as a virtual key", "\"A\", 1, VIRTKEY, CONTROL", "{0x09, 65, 1},"},
      {"small letter as a virtual key is its capital", "\"a\", 1, VIRTKEY, SHIFT, CONTROL", "{0x0D, 65, 1},"},
      {"digit with Alt", "\"2\", 1, VIRTKEY, ALT", "{0x11, 50, 1},"},
      {"virtual-key name", "VK_F5, 1, VIRTKEY", "{0x01, 116, 1},"},
      {"number", "107, 1, VIRTKEY, CONTROL, NOINVERT", "{0x0B, 107, 1},"},
      {"character", "\"a\", 1", "{0x00, 97, 1},"},
      {"character, said so", "\"a\", 1, ASCII, ALT", "{0x10, 97, 1},"},
      {"control character", "\"^B\", 1", "{0x00, 2, 1},"},
      {"bracket key", "VK_OEM_4, 1, VIRTKEY, ALT", "{0x11, 219, 1},"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // The script has no LANGUAGE line, and its table is still expected under 0x0409.
    RcResult r = run_rc({{"en.rc", "128 ACCELERATORS\nBEGIN\n    " + std::string(c.entry) + "\nEND\n"}}, {"en.rc"});
    ASSERT_EQ(r.status, 0) << r.diagnostics;
    EXPECT_EQ(table_rows(r.source, "kAccel0409_0"), std::string(c.expected) + "\n");
  }
}

// The Japanese script defines only NAMED and marks the other two resources as fallbacks. The
// compile succeeds, and each marked resource gets one note.
TEST(ResourceCompilerMenus, FallbackIsANotePerResource) {
  RcResult r = run_rc({{"inc/ids.h", kIds},
                       {"en.rc", std::string(kEnglishMenu) + "1 ACCELERATORS\nBEGIN\n VK_F1, 100, VIRTKEY\nEND\n"},
                       {"jp.rc", "LANGUAGE 0x11, 1\n#pragma fallback(MENU, 128)\n#pragma fallback(ACCELERATORS, 1)\n"
                                 "NAMED MENU\nBEGIN\n MENUITEM \"N\", 1\nEND\n"}},
                      {"en.rc", "jp.rc"});
  ASSERT_EQ(r.status, 0) << r.diagnostics;
  // Compared in full rather than searched, so an extra message fails the test as well.
  EXPECT_EQ(r.diagnostics,
            "jp.rc:2: note: menu 128 falls back to English in language 0x0411\n"
            "jp.rc:3: note: accelerator table 1 falls back to English in language 0x0411\n");
  // The Japanese row counts 1 menu and no accelerator table: a resource that falls back is left
  // out of the table and not copied from English.
  EXPECT_NE(r.source.find("{0x0411, 932, nullptr, 0, nullptr, 0, kMenus0411, 1, nullptr, 0,"), std::string::npos);
}

// One fault each; the English script is kEnglishMenu unless a case gives
// its own, the Japanese one kJapaneseMenu with one change.
TEST(ResourceCompilerMenus, Diagnostics) {
  struct Case {
    std::string_view name;
    std::string english;   // empty: kEnglishMenu
    std::string japanese;  // empty: only English is compiled
    std::string_view expected;
  };
  // Replaces only the first match. The text to replace must occur in kJapaneseMenu, as replace()
  // throws std::out_of_range for the position find() returns when it finds nothing.
  auto jp = [](std::string_view from, std::string_view to) {
    std::string s = kJapaneseMenu;
    s.replace(s.find(from), from.size(), to);
    return s;
  };
  const std::string en = kEnglishMenu;
  const std::string head = "#include \"ids.h\"\nLANGUAGE 9, 1\n";
  // Items are counted from 1 with separators included, so ID_LOCK is item 4 of "&File"; popups are
  // named by their English texts. Leaving out "P" is reported as a POPUP at item 5, because the
  // next item moves up and positions are compared before counts. "A" and 65 are the same virtual
  // key, and NOINVERT does not make them differ.
  const Case kCases[] = {
      // Resources and names
      {"duplicate menu", en + "128 MENU\nBEGIN\nEND\n", "",
       "en.rc:25: error: menu 128 is defined twice in language 0x0409 (first at en.rc:3)"},
      {"duplicate accelerator table", head + "5 ACCELERATORS\nBEGIN\nEND\n5 ACCELERATORS\nBEGIN\nEND\n", "",
       "en.rc:6: error: accelerator table 5 is defined twice in language 0x0409 (first at en.rc:3)"},
      {"key bound twice", head + "5 ACCELERATORS\nBEGIN\n \"A\", 1, VIRTKEY, CONTROL\n 65, 2, VIRTKEY, CONTROL, NOINVERT\nEND\n",
       "", "en.rc:6: error: key Ctrl+A is bound twice in ACCELERATORS 5 (first at en.rc:5)"},
      {"menu missing in Japanese", "", jp("NAMED MENU", "OTHER MENU"),
       "en.rc:21: error: menu NAMED is missing in language 0x0411 (jp.rc) and is not marked #pragma fallback(MENU, "
       "NAMED)"},
      {"menu only in Japanese", "", jp("NAMED MENU", "OTHER MENU"),
       "jp.rc:22: error: menu OTHER of language 0x0411 has no English menu"},
      {"fallback of a menu English lacks", "", kJapaneseMenu,
       "jp.rc:3: error: menu 7 is marked to fall back to English, which has no such resource"},
      {"fallback of a translated menu", "", jp("(MENU, 7)", "(MENU, 128)"),
       "jp.rc:3: error: menu 128 is marked to fall back to English but language 0x0411 defines it at jp.rc:4"},
      {"accelerators missing in Japanese", en + "1 ACCELERATORS\nBEGIN\nEND\n", jp("(MENU, 7)", "(MENU, 99)"),
       "en.rc:25: error: accelerator table 1 is missing in language 0x0411 (jp.rc) and is not marked #pragma "
       "fallback(ACCELERATORS, 1)"},
      {"accelerators run other commands", en + "1 ACCELERATORS\nBEGIN\n VK_F1, 100, VIRTKEY\n VK_F2, 101, VIRTKEY\nEND\n",
       jp("#pragma fallback(MENU, 7)\n", "1 ACCELERATORS\nBEGIN\n VK_F1, 101, VIRTKEY\n VK_F2, 100, VIRTKEY\nEND\n"),
       "jp.rc:3: error: accelerator table 1 of language 0x0411 runs the commands 101 100 where English (en.rc:25) "
       "runs 100 101"},
      {"bad fallback pragma", "", jp("(MENU, 7)", "(MENU 7)"),
       "jp.rc:3: error: #pragma fallback(MENU, ...) takes resource ids separated by commas"},
      // Shape of a translated menu
      {"another id", "", jp("\"L\", ID_LOCK", "\"L\", 105"),
       "jp.rc:14: error: menu 128 of language 0x0411: item 4 in \"&File\" is MENUITEM 105 where English has MENUITEM "
       "101 (en.rc:13)"},
      {"a separator for an item", "", jp("MENUITEM \"P\", ID_PASTE", "MENUITEM SEPARATOR"),
       "jp.rc:15: error: menu 128 of language 0x0411: item 5 in \"&File\" is a separator where English has MENUITEM "
       "102 (en.rc:14)"},
      {"inside a nested popup", "", jp("\"\", 103", "\"\", 106"),
       "jp.rc:12: error: menu 128 of language 0x0411: item 1 in \"&File\" > \"&Recent\" is MENUITEM 106 where "
       "English has MENUITEM 103 (en.rc:11)"},
      {"an item missing", "", jp("        MENUITEM \"P\", ID_PASTE\n", ""),
       "jp.rc:15: error: menu 128 of language 0x0411: item 5 in \"&File\" is a POPUP where English has MENUITEM 102 "
       "(en.rc:14)"},
      {"an item too many at the top", "", jp("    MENUITEM \"H\", 104\n", "    MENUITEM \"H\", 104\n    MENUITEM \"X\", 9\n"),
       "jp.rc:4: error: menu 128 of language 0x0411: the menu has 3 items where English has 2"},
      {"an empty popup filled", "", jp("POPUP \"E\"\n        BEGIN\n", "POPUP \"E\"\n        BEGIN\nMENUITEM \"x\", 9\n"),
       "jp.rc:16: error: menu 128 of language 0x0411: \"&File\" > \"&Empty\" has 1 items where English has 0"},
      // Texts
      {"not in code page 1252", head + "1 MENU\nBEGIN\n MENUITEM \"\xE6\xA4\x9C\", 1\nEND\n", "",
       "en.rc:5: error: menu 1: character '\xE6\xA4\x9C' (U+691C) cannot be written in code page 1252 of language "
       "0x0409"},
      // Syntax
      {"item without an id", head + "1 MENU\nBEGIN\n MENUITEM \"x\"\nEND\n", "",
       "en.rc:6: error: expected ',' between the text and the id of the MENUITEM, found 'END'"},
      {"unknown option", head + "1 MENU\nBEGIN\n MENUITEM \"x\", 1 BOLD\nEND\n", "",
       "en.rc:5: error: expected MENUITEM, POPUP or END in the MENU 1, found 'BOLD'"},
      {"unknown option after a comma", head + "1 MENU\nBEGIN\n MENUITEM \"x\", 1, BOLD\nEND\n", "",
       "en.rc:5: error: expected a menu option (CHECKED, GRAYED, INACTIVE, MENUBARBREAK, MENUBREAK, HELP), found "
       "'BOLD'"},
      {"popup without BEGIN", head + "1 MENU\nBEGIN\n POPUP \"x\"\n MENUITEM \"y\", 1\nEND\n", "",
       "en.rc:6: error: expected BEGIN of the POPUP, found 'MENUITEM'"},
      {"menu not closed", head + "1 MENU\nBEGIN\n MENUITEM \"x\", 1\n", "",
       "en.rc:5: error: expected END of the MENU 1, found the end of the file"},
      {"^ with a digit", head + "1 ACCELERATORS\nBEGIN\n \"^1\", 1\nEND\n", "",
       "en.rc:5: error: \"^1\" needs a letter after ^"},
      {"control character as a virtual key", head + "1 ACCELERATORS\nBEGIN\n \"^A\", 1, VIRTKEY\nEND\n", "",
       "en.rc:5: error: \"^A\" is a control character; it cannot be VIRTKEY"},
      {"Ctrl on a character", head + "1 ACCELERATORS\nBEGIN\n \"a\", 1, CONTROL\nEND\n", "",
       "en.rc:5: error: SHIFT and CONTROL apply to VIRTKEY accelerators only"},
      {"two characters", head + "1 ACCELERATORS\nBEGIN\n \"ab\", 1\nEND\n", "",
       "en.rc:5: error: the key \"ab\" must be one ASCII character or ^ and a letter"},
      {"unknown accelerator option", head + "1 ACCELERATORS\nBEGIN\n VK_F1, 1, VIRTKEY, WINKEY\nEND\n", "",
       "en.rc:5: error: expected VIRTKEY, ASCII, NOINVERT, SHIFT, CONTROL or ALT, found 'WINKEY'"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // An empty English script stands for the full menu, so a row that faults only the Japanese
    // text need not repeat it.
    std::map<std::string, std::string> files = {{"inc/ids.h", kIds}, {"en.rc", c.english.empty() ? en : c.english}};
    std::vector<std::string> scripts = {"en.rc"};
    // With English alone the checks between languages have nothing to compare, so a row about
    // syntax or texts cannot fail for a missing translation.
    if (!c.japanese.empty()) {
      files["jp.rc"] = c.japanese;
      scripts.push_back("jp.rc");
    }
    RcResult r = run_rc(files, scripts);
    EXPECT_EQ(r.status, 1);
    // A search and not a full comparison: unless a case replaces it, the Japanese script keeps its
    // fallback for menu 7, which is a fault of its own and may be reported too.
    EXPECT_NE(r.diagnostics.find(std::string(c.expected)), std::string::npos) << r.diagnostics;
    // One fault in either language is enough to leave no generated source for both.
    EXPECT_EQ(r.source, "");
  }
}

}  // namespace
