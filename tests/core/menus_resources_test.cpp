// The program's menus and accelerator table as the program loads them, in
// English and Japanese. The menus are compared with reviewed files in
// golden/menus/ (UTF-8; run with TW_UPDATE_GOLDEN=1 to write them anew,
// then review the difference before committing).
#include <gtest/gtest.h>
#include <platform/testing/base.h>
#include <platform/testing/locale.h>
#include <platform/testing/menu.h>
#include <windows.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "res/resource.h"

namespace {

using tw::testing::DumpMenu;
using tw::testing::MenuFormat;
using tw::testing::ScopedCodePage;
using tw::testing::ScopedThreadLocale;

// What a test needs to load a menu in one language: the locale picks the resource, the code page
// decides the bytes in which its texts come back, and the suffix names the golden file.
struct Language {
  std::string_view name;
  LCID locale;
  UINT code_page;
  std::string_view suffix;
};

constexpr Language kEnglish{"English", 0x0409, 1252, "en"};
constexpr Language kJapanese{"Japanese", 0x0411, 932, "ja"};
// English stays first: the shape test uses the index into this array for its own pair of results
// and takes entry 0 as the expected one.
constexpr Language kLanguages[] = {kEnglish, kJapanese};

// 128 and 129 are the menu bars, the others hold a single popup each. Every id here also has a row
// in kIdsCases, so a new menu belongs in both lists and needs a golden file.
constexpr UINT kMenus[] = {128, 129, 130, 131, 168, 169, 170, 190, 199, 242, 249, 250, 251, 252, 278, 279};

// Menu 128 with suffix "ja" gives golden/menus/128.ja.txt under the source tree.
std::string GoldenPath(UINT menu, std::string_view suffix) {
  return std::string(TW_SOURCE_DIR "/tests/core/golden/menus/") + std::to_string(menu) + "." + std::string(suffix) +
         ".txt";
}

// Binary mode keeps the line ends as stored. A file that can't be opened reads as an empty string,
// so a missing golden file shows up as a difference and not as an error of its own.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The menu in the language, as the driver prints it (UTF-8, with ids).
std::string Loaded(UINT id, const Language& lang) {
  // Both settings must be in place before the load and last until the text is printed. They go
  // back to the old values when the function returns.
  ScopedCodePage cp(lang.code_page);
  ScopedThreadLocale locale(lang.locale);
  HMENU menu = LoadMenuA(nullptr, MAKEINTRESOURCE(id));
  // The message takes the place of the menu's text, so a failed load appears in the comparison
  // with its id.
  if (!menu) return "<menu " + std::to_string(id) + " not loaded>";
  std::string text = DumpMenu(menu, MenuFormat{.ids = true, .utf8 = true});
  DestroyMenu(menu);
  return text;
}

void CompareWithGolden(UINT id, const Language& lang) {
  SCOPED_TRACE(std::string(lang.name) + " menu " + std::to_string(id));
  std::string actual = Loaded(id, lang);
  std::string path = GoldenPath(id, lang.suffix);
  // Any value of the variable counts, even 0. In this mode the file is overwritten and nothing is
  // compared.
  if (std::getenv("TW_UPDATE_GOLDEN")) {
    std::ofstream(path, std::ios::binary) << actual;
    return;
  }
  // EXPECT lets the caller go on to its other menus, so one run reports every difference.
  EXPECT_EQ(actual, ReadFile(path)) << "compared with " << path;
}

// Command ids depth first, and the shape: "[" and "]" around popups, "-"
// for separators, "." for command items.
void Walk(HMENU menu, std::string& ids, std::string& shape) {
  // The count is -1 for an invalid handle, and then the loop adds nothing.
  int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    // Popups must be sorted out first. For a popup GetMenuState returns the number of its items in
    // the second byte, so one with 8 items gives 0x800, the same bit as MF_SEPARATOR. A popup with
    // two commands and a separator between them adds "[.-.]" to the shape.
    if (HMENU sub = GetSubMenu(menu, i)) {
      shape += "[";
      Walk(sub, ids, shape);
      shape += "]";
    } else if (GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_SEPARATOR) {
      shape += "-";
    } else {
      // Both strings are shared by the whole recursion, so the space goes before every id but the
      // very first, whatever popup it is in.
      ids += (ids.empty() ? "" : " ") + std::to_string(GetMenuItemID(menu, i));
      shape += ".";
    }
  }
}

TEST(MenuResources, MenuBarsInBothLanguages) {
  for (const auto& lang : kLanguages) {
    CompareWithGolden(128, lang);
    CompareWithGolden(129, lang);
  }
}

TEST(MenuResources, ContextAndDropDownMenus) {
  // These texts are compared in English only. The tests of ids and shape below cover the same
  // menus in Japanese.
  for (UINT id : kMenus)
    if (id != 128 && id != 129) CompareWithGolden(id, kEnglish);
}

// Every command of each menu, depth first, in both languages.
struct IdsCase {
  UINT menu;
  std::string_view ids;
};
// The ids are written as Walk joins them, with single spaces and in menu order. A command may
// occur twice, as 32770 does in menu 128, so the order and the repeats are checked and not just
// the set.
constexpr IdsCase kIdsCases[] = {
    {128,
     "32920 32824 32825 32830 32901 32884 33022 32827 57606 33072 32968 33015 33004 33014 33019 32829 "
     "57665 57643 57635 57634 57637 57642 59392 32879 33069 33054 33052 33053 33239 32882 32881 32880 "
     "33048 59393 32804 33021 32770 32991 32987 32988 32990 32989 33020 33016 33017 32918 32919 32839 "
     "32840 32841 32842 32843 32917 32885 32844 32903 33023 33257 32845 33034 32846 32847 33005 32954 "
     "33024 33025 33026 33027 33028 33029 33030 33080 33007 33009 33008 33010 33011 33012 33013 32859 "
     "32858 32912 32898 33258 33018 32913 32914 32915 32950 33203 33202 33201 33204 32850 33216 33207 "
     "33209 33214 33213 33208 33210 33211 33212 32849 32770 32900 32805 32933 32905 32869 32871 33247 "
     "32922 32981 57664"},
    {129,
     "32920 32824 32825 32830 32901 32884 32883 32921 32826 33022 32827 57606 57609 57607 33072 32968 "
     "33015 33004 33014 33019 32828 32829 57665 57643 57635 57634 57637 57642 57636 32984 32872 32873 "
     "32902 33205 33206 32965 32966 32967 59392 32879 33069 33054 33052 33053 33239 32882 32881 32880 "
     "33048 59393 32804 33021 32770 32991 32987 32988 32990 32989 32832 32831 32874 32923 32924 32925 "
     "32926 32927 32996 32997 32998 32999 32928 32929 32930 32931 32932 33000 33001 33002 33003 32877 "
     "32834 32835 32836 32837 32985 32986 33020 33016 33017 32906 32907 32908 32909 32910 32911 32918 "
     "32919 32839 32840 32841 32842 32843 33219 33220 33221 33222 33223 33224 33225 33226 33227 33228 "
     "33229 33231 33230 33232 33233 33234 33235 33236 33237 33238 33250 33248 33249 32838 32917 32885 "
     "32844 32903 33006 33023 33217 33218 33257 32845 33034 32846 32847 33005 32954 33033 33024 33025 "
     "33026 33027 33028 33029 33030 33080 32855 32854 32856 32857 32851 32853 32852 33007 33009 33008 "
     "33010 33011 33012 33013 32859 32858 32912 32898 33258 33018 32913 32914 32915 32950 33203 33202 "
     "33201 33204 32850 33216 33207 33209 33214 33213 33208 33210 33211 33212 32849 32770 32946 32860 "
     "32861 32862 32951 32900 32805 32904 32933 32905 32863 32864 32916 33074 32865 33082 32866 33075 "
     "33076 33077 33078 33079 57650 57652 57651 57649 32869 32871 33247 32922 32981 57664"},
    {130,
     "32921 32832 32831 32874 32877 32846 32883 32836 33020 33016 33017 32906 32907 32908 32909 32910 "
     "32911 32834 32872 32873 32838"},
    {131,
     "59392 32879 33069 33054 33052 33053 33239 32882 32881 32880 33048 59393 32804 32793 32794 32795 "
     "32796 32797 32798 32799 32800 32801 32802 33021 32770"},
    {168,
     "32923 32924 32925 32926 32927 32996 32997 32998 32999"},
    {169,
     "32928 32929 32930 32931 32932 33000 33001 33002 33003"},
    {170,
     "32918 32919 32839 32840 32841 32842 32843"},
    {190,
     "32944 32934 32935 32936 32937 32938 32939 32940 32941 32942 32943"},
    {199,
     "32846 32847 33005 32954"},
    {242,
     "32832 32831 32874 57642 32826 32846 32903 32844 33219 33220 33221 33222 33223 33224 33225 33226 "
     "33227 33228 33229 33231 33230 33232 33233 33234 33235 33236 33237 33238 57607 32836 32830 32984 "
     "32901 32902 32828"},
    {249,
     "32920 32824 32825 32830 32901"},
    {250,
     "33022 32827"},
    {251,
     "33020 33016 33017 32906 32907 32908 32909 32910 32911"},
    {252,
     "32933"},
    {278,
     "32869 57665"},
    {279,
     "33219 33220 33221 33222 33223 33224 33225 33226 33227 33228 33229 33231 33230 33232 33233 33234 "
     "33235 33236 33237 33238"},
};

TEST(MenuResources, EveryCommandIdInItsPlace) {
  for (const auto& lang : kLanguages) {
    ScopedCodePage cp(lang.code_page);
    ScopedThreadLocale locale(lang.locale);
    for (const auto& c : kIdsCases) {
      SCOPED_TRACE(std::string(lang.name) + " menu " + std::to_string(c.menu));
      HMENU menu = LoadMenuA(nullptr, MAKEINTRESOURCE(c.menu));
      // A null menu ends the test here, before its handle is walked.
      ASSERT_NE(menu, nullptr);
      std::string ids, shape;
      Walk(menu, ids, shape);
      // One expected list serves both languages, so a translation may change texts but not
      // commands or their order. Separators and popup borders leave no trace in the ids; the shape
      // test covers them.
      EXPECT_EQ(ids, c.ids);
      // The context menus are one popup each.
      if (c.menu != 128 && c.menu != 129) EXPECT_EQ(GetMenuItemCount(menu), 1);
      DestroyMenu(menu);
    }
  }
}

TEST(MenuResources, BothLanguagesHaveTheSameShape) {
  for (UINT id : kMenus) {
    SCOPED_TRACE(id);
    std::string shapes[2];
    // The guards live for one pass of the loop, so the English settings are undone before the
    // Japanese ones are made.
    for (int i = 0; i < 2; ++i) {
      ScopedCodePage cp(kLanguages[i].code_page);
      ScopedThreadLocale locale(kLanguages[i].locale);
      HMENU menu = LoadMenuA(nullptr, MAKEINTRESOURCE(id));
      ASSERT_NE(menu, nullptr);
      // Walk needs somewhere to put the ids, but only the shape counts here.
      std::string ids;
      Walk(menu, ids, shapes[i]);
      DestroyMenu(menu);
    }
    // Catches what the id lists can't: a separator that was moved or dropped, or a command that
    // went into another popup while the order stayed the same.
    EXPECT_EQ(shapes[1], shapes[0]);
  }
}

TEST(MenuResources, TextSizeMediumAsStored) {
  struct Case {
    std::string_view name;
    UINT menu;
    std::string_view text;
  };
  // The same command has its own text in each menu resource, so every menu is checked by itself.
  constexpr Case kCases[] = {
      {"text size drop-down", IDR_TEXT_SIZE_MENU, "&Midium"},
      {"menu bar without a tab", IDR_MAINFRAME, "&Medium"},
      {"menu bar with a tab", IDR_TARNWICK_TYPE, "&Medium"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    HMENU menu = LoadMenuA(nullptr, MAKEINTRESOURCE(c.menu));
    char text[32] = "";
    // MF_BYCOMMAND searches the popups below too, so the test need not know where the command
    // sits. The result is the length of the text, and 0 means that it was not found.
    EXPECT_GT(GetMenuStringA(menu, ID_VIEW_TEXT_MEDIUM, text, sizeof text, MF_BYCOMMAND), 0);
    EXPECT_EQ(std::string(text), c.text);
    DestroyMenu(menu);
  }
}

TEST(MenuResources, TextsInTheProcessCodePage) {
  struct Case {
    std::string_view name;
    LCID locale;
    UINT code_page;
    std::string_view file;  // the first popup's text
  };
  constexpr Case kCases[] = {
      {"Japanese", 0x0411, 932, "\x83\x74\x83\x40\x83\x43\x83\x8B(&F)"},  // ファイル(&F)
      {"Japanese under code page 1252", 0x0411, 1252, "?\?\?\?(&F)"},
      {"English under code page 932", 0x0409, 932, "&File"},
      {"another language gets English", 0x0407, 1252, "&File"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    ScopedCodePage cp(c.code_page);
    ScopedThreadLocale locale(c.locale);
    HMENU menu = LoadMenuA(nullptr, MAKEINTRESOURCE(IDR_MAINFRAME));
    char text[32] = "";
    // A popup has no command id, so it is asked for by position.
    GetMenuStringA(menu, 0, text, sizeof text, MF_BYPOSITION);
    EXPECT_EQ(std::string(text), c.file);
    DestroyMenu(menu);
  }
}

TEST(MenuResources, UnknownResources) {
  // Cleared first, so that an old error code can't pass for the one expected below.
  SetLastError(0);
  EXPECT_EQ(LoadMenuA(nullptr, MAKEINTRESOURCE(4242)), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
  EXPECT_EQ(LoadMenuA(nullptr, "NOSUCHMENU"), nullptr);
  SetLastError(0);
  // 129 exists as a menu but not as an accelerator table: an id is looked up within its resource
  // type.
  EXPECT_EQ(LoadAcceleratorsA(nullptr, MAKEINTRESOURCE(129)), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
}

// Key -> command, in the table's order.
constexpr std::string_view kAccelerators =
    "Ctrl+1 33069\nCtrl+2 33054\nAlt+2 32804\nCtrl+3 33052\nCtrl+4 33053\nCtrl+5 33239\nCtrl+A 57642\n"
    "Ctrl+B 33005\nCtrl+D 32846\nAlt+D 32987\nCtrl+Shift+D 32847\nCtrl+F 57636\nCtrl+Shift+F 32984\n"
    "Ctrl+G 32901\nCtrl+Shift+G 32902\nCtrl+Shift+H 33206\nCtrl+I 32879\nCtrl+J 32830\nCtrl+K 32770\n"
    "Ctrl+L 33022\nCtrl+N 32825\nCtrl+Shift+N 32920\nCtrl+O 32884\nCtrl+P 57607\nCtrl+Q 32865\n"
    "Ctrl+Shift+Q 32916\nCtrl+S 32883\nAlt+S 32988\nCtrl+T 32861\nCtrl+U 32862\nCtrl+Shift+V 32824\n"
    "Ctrl+Num + 33248\nEsc 32834\nShift+Esc 32835\nF1 32879\nCtrl+F1 32869\nF11 32845\nF12 32850\nF2 32864\n"
    "Shift+F2 33217\nF3 32863\nCtrl+F3 33205\nShift+F3 33218\nF5 32836\nCtrl+F5 32985\nShift+F5 32837\n"
    "Ctrl+Shift+F5 32986\nF9 33034\nAlt+Home 32877\nAlt+Left 32832\nCtrl+Num 0 33250\nAlt+Right 32831\n"
    "Ctrl+Num - 33249\nAlt+Up 32874\nCtrl+W 32921\nCtrl+Shift+W 32866\nAlt+X 32989\nCtrl+Shift+X 33082\n"
    "Ctrl+Z 57643\nAlt+Z 32838\nAlt+[ 32919\nAlt+] 32918\n";

TEST(MenuResources, AcceleratorTable) {
  for (const auto& lang : kLanguages) {
    SCOPED_TRACE(lang.name);
    ScopedThreadLocale locale(lang.locale);
    HACCEL table = LoadAcceleratorsA(nullptr, MAKEINTRESOURCE(IDR_MAINFRAME));
    ASSERT_NE(table, nullptr);
    // The keys and commands are the same in both languages, so there is one expected text.
    EXPECT_EQ(tw::testing::DescribeAccelerators(table), kAccelerators);
    // Loading the table again returns the same handle and not a copy.
    EXPECT_EQ(LoadAcceleratorsA(nullptr, MAKEINTRESOURCE(IDR_MAINFRAME)), table);
  }
}

}  // namespace
