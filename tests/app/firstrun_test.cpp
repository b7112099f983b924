// The first start of a user folder: which default files land where, that
// nothing the user already has is replaced, and that every file shipped in
// the tree's "default" folder is well formed for its reader.
#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/FirstRun.h"
#include "core/Ini.h"
#include "core/Paths.h"
#include "platform/testing/base.h"
#include "res/resource.h"

namespace {

using tw::testing::TempFolder;

// What the copy reads: each file holds its own name, so a copy shows where
// it came from.
constexpr std::string_view kShipped[] = {"Search.$ni",   "AddrMenu.$ni", "UsrAgent.$ni",
                                         "SecGroup.$ni", "Programs.$ni", "GesBAL.$ni",
                                         "GesOpera.$ni", "UserImg.$mp",  "UserImgS.$mp"};

std::string Content(std::string_view name) { return "from " + std::string(name); }

// A program folder stand-in with its "default" folder, and an empty user folder.
class FirstRunCopy : public ::testing::Test {
 protected:
  // Ship("Search.$ni") writes "default\Search.$ni" with the content "from Search.$ni". Expected()
  // spells these contents out again, so a change of Content() has to be made there too.
  void Ship(std::string_view name) { m_app.write("default\\" + std::string(name), Content(name)); }
  void ShipAll() {
    for (auto name : kShipped) Ship(name);
  }
  void Copy(int preset) { Copy(preset, m_user); }
  // The overload with a folder is for tables: since existing files are kept, a second copy into
  // the same folder would still show the "Gesture.ini" of the first preset.
  void Copy(int preset, const TempFolder& user) {
    CopyFirstRunFiles(m_app.win("default\\").c_str(), user.win_path().c_str(), preset);
  }
  std::string UserState() const { return UserState(m_user); }
  // The user folder's files that matter, as "name=content" lines ("-" when
  // absent), and the two folders.
  static std::string UserState(const TempFolder& user) {
    // The result is eight lines ended by LF and a last one for the folders without it. Expected()
    // and the literals in the tests below repeat this order, so a file added here has to be added
    // there at the same place.
    std::string s;
    for (const char* name : {"Search.ini", "AddrMenu.ini", "UsrAgent.ini", "SecGroup.ini", "Programs.ini",
                             "Gesture.ini", "skins\\UserImg.bmp", "skins\\UserImgS.bmp"}) {
      s += std::string(name) + "=" + (user.exists(name) ? user.read(name) : "-") + "\n";
    }
    s += std::string("skins:") + (Folder(user, "skins") ? "dir" : "-") + " scripts:" +
         (Folder(user, "scripts") ? "dir" : "-");
    return s;
  }
  static bool Folder(const TempFolder& user, const char* name) {
    DWORD attributes = GetFileAttributes(user.win(name).c_str());
    // INVALID_FILE_ATTRIBUTES has every bit set, the directory bit too, so a missing path would
    // look like a folder without the first test.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
  }

  TempFolder m_app;
  TempFolder m_user;
};

// The state after a complete copy. The parameters are the three files whose content the tests
// vary; "-" as the gesture stands for no "Gesture.ini".
std::string Expected(const std::string& gesture, const char* search = "from Search.$ni",
                     const char* user_img = "from UserImg.$mp") {
  return std::string("Search.ini=") + search +
         "\nAddrMenu.ini=from AddrMenu.$ni\nUsrAgent.ini=from UsrAgent.$ni\nSecGroup.ini=from SecGroup.$ni\n"
         "Programs.ini=from Programs.$ni\nGesture.ini=" +
         gesture + "\nskins\\UserImg.bmp=" + user_img +
         "\nskins\\UserImgS.bmp=from UserImgS.$mp\nskins:dir scripts:dir";
}

// Only presets 1 and 2 name a gesture file. For any other number in the table, also the -1 of a
// start without setup, "Gesture.ini" stays absent while the remaining files are copied as usual.
TEST_F(FirstRunCopy, EachGesturePresetCopiesItsFileOrNone) {
  struct Case {
    const char* name;
    int preset;
    const char* gesture;  // content of "Gesture.ini", "-" for none
  } cases[] = {
      {"nothing", 0, "-"},
      {"original", 1, "from GesBAL.$ni"},
      {"like Opera", 2, "from GesOpera.$ni"},
      {"no setup ran", -1, "-"},
      {"unknown preset", 3, "-"},
  };
  ShipAll();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder user;  // a fresh user folder per row
    Copy(c.preset, user);
    EXPECT_EQ(Expected(c.gesture), UserState(user));
  }
}

// The rule holds for each file, not for the folder: "skins" exists with one image of the user's,
// and the other image is still copied into it. Preset 2 would bring in "GesOpera.$ni", but the
// user's gestures stay.
TEST_F(FirstRunCopy, NeverReplacesWhatTheUserFolderHolds) {
  ShipAll();
  m_user.write("Search.ini", "mine");
  m_user.write("Gesture.ini", "my gestures");
  m_user.write("skins\\UserImg.bmp", "my images");  // "skins" exists already
  m_user.write("scripts\\a.js", "x");               // so does "scripts"
  Copy(2);
  EXPECT_EQ(Expected("my gestures", "mine", "my images"), UserState());
  EXPECT_EQ("x", m_user.read("scripts\\a.js"));
}

// A missing source leaves its target absent, and the copy goes on with the next file. Preset 2
// asks for "GesOpera.$ni", which isn't there, and "GesBAL.$ni" doesn't take its place although it
// was shipped.
TEST_F(FirstRunCopy, MissingSourcesAreSkipped) {
  for (auto name : kShipped)
    if (name != "AddrMenu.$ni" && name != "GesOpera.$ni" && name != "UserImg.$mp") Ship(name);
  Copy(2);
  EXPECT_EQ(
      "Search.ini=from Search.$ni\nAddrMenu.ini=-\nUsrAgent.ini=from UsrAgent.$ni\nSecGroup.ini=from SecGroup.$ni\n"
      "Programs.ini=from Programs.$ni\nGesture.ini=-\nskins\\UserImg.bmp=-\nskins\\UserImgS.bmp=from UserImgS.$mp\n"
      "skins:dir scripts:dir",
      UserState());
}

// Nothing has been shipped here, so the source folder itself is absent. Both user folders must be
// made all the same.
TEST_F(FirstRunCopy, NoDefaultFolderStillMakesTheUserFolders) {
  Copy(1);
  EXPECT_EQ(
      "Search.ini=-\nAddrMenu.ini=-\nUsrAgent.ini=-\nSecGroup.ini=-\nPrograms.ini=-\nGesture.ini=-\n"
      "skins\\UserImg.bmp=-\nskins\\UserImgS.bmp=-\nskins:dir scripts:dir",
      UserState());
}

// Only the existence of "Tarnwick.ini" decides: another file in the folder changes nothing, and an
// empty settings file is enough to end the first run.
TEST_F(FirstRunCopy, FirstRunUntilTheSettingsFileExists) {
  EXPECT_TRUE(IsFirstRun(m_user.win_path().c_str()));
  m_user.write("Search.ini", "x");
  EXPECT_TRUE(IsFirstRun(m_user.win_path().c_str()));
  m_user.write("Tarnwick.ini", "");
  EXPECT_FALSE(IsFirstRun(m_user.win_path().c_str()));
}

// The fields are gathered into vectors so that one comparison prints all four when it fails.
// Without setup the preset is -1, for which no gesture file is copied; the dialog starts with 2,
// the Opera-like one.
TEST(FirstRunChoices, NoSetupAndTheDialogsPreselection) {
  const CFirstRunChoices none;
  EXPECT_EQ((std::vector<int>{FALSE, FALSE, -1, TRUE}),
            (std::vector<int>{none.bImportSystemFavorites, none.bImportBookmarkFile, none.nGesturePreset,
                              none.bLargeToolBar}));
  const CFirstRunChoices shown = CFirstRunChoices::Preselected();
  EXPECT_EQ((std::vector<int>{FALSE, FALSE, 2, TRUE}),
            (std::vector<int>{shown.bImportSystemFavorites, shown.bImportBookmarkFile, shown.nGesturePreset,
                              shown.bLargeToolBar}));
  // The folder's name is appended directly, so GetAppPath has to end with a backslash.
  EXPECT_EQ(GetAppPath() + _T("default\\"), GetDefaultFilesPath());
}

// ---- The files shipped in the tree ------------------------------------

std::string ShippedLinux(std::string_view name) { return std::string(TW_SOURCE_DIR "/default/") + std::string(name); }

std::string ShippedWin(std::string_view name) {
  // The Z: drive stands for the root of the Linux file system, so "/src/default/Search.$ni"
  // becomes "Z:\src\default\Search.$ni". This needs TW_SOURCE_DIR to be an absolute path.
  std::string path = "Z:" + ShippedLinux(name);
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}

std::string ReadBytes(const std::string& linux_path) {
  // Binary mode keeps every CR and LF as stored, which the byte comparisons need. A file that
  // can't be opened gives an empty string, not an error.
  std::ifstream in(linux_path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Lines of a CRLF text file; fails the test on a bare LF or a missing final CRLF.
std::vector<std::string> CrlfLines(std::string_view name) {
  const std::string bytes = ReadBytes(ShippedLinux(name));
  std::vector<std::string> lines;
  size_t start = 0;
  // "a\r\n\r\nb\r\n" gives "a", "" and "b"; an empty file gives no lines and no failure, so
  // callers check for a minimum. A rest without CRLF is reported and not returned.
  while (start < bytes.size()) {
    size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) {
      ADD_FAILURE() << name << ": last line without CRLF";
      break;
    }
    lines.push_back(bytes.substr(start, end - start));
    // The pieces are cut at CRLF only, so a lone CR or LF is still inside its piece: "a\nb\r\n"
    // arrives here as "a\nb" and is reported. EXPECT is used because a fatal ASSERT can't stand in
    // a function that returns a value.
    EXPECT_EQ(std::string::npos, lines.back().find_first_of("\r\n")) << name << ": " << lines.back();
    start = end + 2;
  }
  return lines;
}

// Serves as the default for reads, so that an absent key can be told from one that is present but
// empty.
const CString kMissing = _T("<missing>");

bool IsExampleAddress(const CString& address) {
  std::string a(static_cast<LPCTSTR>(address));
  const size_t scheme = a.find("://");
  if (scheme == std::string::npos) return false;
  std::string host = a.substr(scheme + 3, a.find('/', scheme + 3) - scheme - 3);
  for (std::string_view domain : {"example.com", "example.org", "example.net"}) {
    if (host == domain) return true;
    if (host.size() > domain.size() && host.ends_with(domain) && host[host.size() - domain.size() - 1] == '.')
      return true;
  }
  return false;
}

// The INI-format files load with the program's engine and save back byte
// for byte: they are written exactly as the engine writes them.
TEST(ShippedDefaults, IniFilesAreAsTheEngineWritesThem) {
  TempFolder out;
  for (std::string_view name : {"Search.$ni", "SecGroup.$ni", "GesBAL.$ni", "GesOpera.$ni"}) {
    SCOPED_TRACE(name);
    // The Ini functions take no handle and work on the one file that is open, so each file is
    // saved and closed before the next is opened. The copy goes to the temporary folder and is
    // overwritten in every round.
    ASSERT_TRUE(IniOpen(ShippedWin(name).c_str(), TRUE));
    EXPECT_TRUE(IniSave(out.win("copy.ini").c_str()));
    IniClose();
    EXPECT_EQ(ReadBytes(ShippedLinux(name)), out.read("copy.ini"));
  }
}

TEST(ShippedDefaults, SearchEnginesAreCompleteAndUseExampleHosts) {
  ASSERT_TRUE(IniOpen(ShippedWin("Search.$ni").c_str(), TRUE));
  const LPCTSTR section = _T("SearchEngine");
  // The default of -1 makes a missing count fail the check below and keeps the loop from running.
  // The same default lies outside the allowed range of each number read further down.
  const int count = IniGetInt(section, _T("SearchEngineCount"), -1);
  EXPECT_GE(count, 2);
  std::set<std::string> plain_names;
  std::vector<CString> groups;
  std::set<int> shortcuts;
  for (int i = 0; i < count; ++i) {
    SCOPED_TRACE(i);
    CString prefix;
    prefix.Format(_T("SearchEngine%d_"), i);
    for (const char* suffix : {"Name", "First", "Last", "Lock", "Encode", "Shortcut", "Icon"})
      EXPECT_NE(kMissing, IniGetCString(section, prefix + suffix, kMissing)) << suffix;
    const CString name = IniGetCString(section, prefix + _T("Name"), kMissing);
    const CString first = IniGetCString(section, prefix + _T("First"), kMissing);
    EXPECT_FALSE(name.IsEmpty());
    // A group has "group:" and its members in place of an address: "group:A|B" is kept as "A|B".
    // Its own name doesn't go into plain_names, so a group that lists another group fails the
    // check at the end.
    if (first.Left(6) == _T("group:")) {
      groups.push_back(first.Mid(6));
    } else {
      EXPECT_TRUE(IsExampleAddress(first)) << static_cast<LPCTSTR>(first);
      EXPECT_TRUE(plain_names.insert(static_cast<LPCTSTR>(name)).second) << "duplicate name";
    }
    const int encode = IniGetInt(section, prefix + _T("Encode"), -1);
    EXPECT_TRUE(encode >= 0 && encode <= 3) << encode;
    const int shortcut = IniGetInt(section, prefix + _T("Shortcut"), -1);
    EXPECT_TRUE(shortcut >= 0 && shortcut <= 26) << shortcut;
    // 0 stands for no shortcut and may occur many times; 1 to 26 may be used once each.
    if (shortcut > 0) EXPECT_TRUE(shortcuts.insert(shortcut).second) << "shortcut letter used twice";
    const int icon = IniGetInt(section, prefix + _T("Icon"), -1);
    EXPECT_TRUE(icon >= 0 && icon < 12) << icon;  // the built-in engine strip holds 12
  }
  CString beyond;
  // The entries are numbered from 0, so with a count of 5 the last is number 4 and
  // "SearchEngine5_Name" must not exist.
  beyond.Format(_T("SearchEngine%d_Name"), count);
  EXPECT_EQ(kMissing, IniGetCString(section, beyond, kMissing)) << "entries beyond the count";
  IniClose();
  // Every member of a group is an ordinary engine of the list.
  for (const CString& members : groups) {
    std::string list(static_cast<LPCTSTR>(members));
    // The loop also runs when start equals the size, which covers an empty last piece; empty
    // pieces are skipped. For "A|B" the pieces start at 0 and 2, and the next start of 4 ends the
    // loop.
    for (size_t start = 0; start <= list.size();) {
      size_t bar = list.find('|', start);
      if (bar == std::string::npos) bar = list.size();
      const std::string member = list.substr(start, bar - start);
      if (!member.empty()) EXPECT_TRUE(plain_names.count(member)) << member;
      start = bar + 1;
    }
  }
}

TEST(ShippedDefaults, SecurityGroupsAreComplete) {
  ASSERT_TRUE(IniOpen(ShippedWin("SecGroup.$ni").c_str(), TRUE));
  const LPCTSTR section = _T("SecurityGroup");
  const int count = IniGetInt(section, _T("Count"), -1);
  EXPECT_TRUE(count >= 2 && count <= 3) << count;
  for (int i = 0; i < count; ++i) {
    SCOPED_TRACE(i);
    CString prefix;
    prefix.Format(_T("Item%d_"), i);
    EXPECT_FALSE(IniGetCString(section, prefix + _T("Name"), _T("")).IsEmpty());
    for (const char* key : {"JavaScript", "Java", "RunActiveX", "DownloadActiveX", "Picture", "Sound", "Video"}) {
      // A missing key reads as -1 and fails, so every group has to state all seven switches.
      const int value = IniGetInt(section, prefix + key, -1);
      EXPECT_TRUE(value == 0 || value == 1) << key << "=" << value;
    }
  }
  IniClose();
}

// TRUE when the command is an item of the menu or one of its submenus.
bool MenuHasCommand(HMENU menu, UINT id) {
  for (int i = 0, n = GetMenuItemCount(menu); i < n; ++i) {
    // An item with a submenu has no command id of its own, so it is searched and not compared.
    if (HMENU sub = GetSubMenu(menu, i)) {
      if (MenuHasCommand(sub, id)) return true;
    } else if (GetMenuItemID(menu, i) == id) {
      return true;
    }
  }
  return false;
}

TEST(ShippedDefaults, GesturePresetsBindDistinctStrokesToMenuCommands) {
  HMENU menu = LoadMenuA(nullptr, MAKEINTRESOURCE(IDR_TARNWICK_TYPE));
  ASSERT_TRUE(menu);
  for (std::string_view name : {"GesBAL.$ni", "GesOpera.$ni"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(IniOpen(ShippedWin(name).c_str(), TRUE));
    const LPCTSTR section = _T("MouseGesture");
    const int count = IniGetInt(section, _T("Count"), -1);
    EXPECT_GE(count, 4);
    // The set is new for each preset: a stroke may occur in both files but only once in either.
    std::set<std::string> strokes;
    for (int i = 0; i < count; ++i) {
      CString key;
      key.Format(_T("Item%d_Gesture"), i);
      const std::string stroke(static_cast<LPCTSTR>(IniGetCString(section, key, _T(""))));
      SCOPED_TRACE(stroke);
      EXPECT_FALSE(stroke.empty());
      // A stroke is a chain of the four directions, for example "^>" for up and then right; any
      // other character fails.
      EXPECT_EQ(std::string::npos, stroke.find_first_not_of("<^>v"));
      EXPECT_TRUE(strokes.insert(stroke).second) << "stroke bound twice";
      key.Format(_T("Item%d_Command"), i);
      const int command = IniGetInt(section, key, 0);
      EXPECT_TRUE(MenuHasCommand(menu, command)) << command;
    }
    IniClose();
  }
  DestroyMenu(menu);
}

TEST(ShippedDefaults, AddressMenuEntriesAreValid) {
  int entries = 0, defaults = 0, depth = 0;
  for (const std::string& line : CrlfLines("AddrMenu.$ni")) {
    SCOPED_TRACE(line);
    // Empty lines, "#" and "-" lines carry no entry. "[" followed by a title opens a submenu and
    // "]" closes it; anything else is an entry with its title and command divided by "|", where a
    // leading ">" marks the default.
    if (line.empty() || line[0] == '#' || line[0] == '-') continue;
    if (line[0] == '[') {
      EXPECT_GT(line.size(), 1u) << "submenu without a title";
      ++depth;
      continue;
    }
    if (line[0] == ']') {
      // The depth is compared before it is lowered, so a "]" at depth 0 is reported at its own
      // line.
      EXPECT_GT(depth--, 0) << "submenu end without a begin";
      continue;
    }
    const size_t bar = line.find('|');
    // This must be fatal: with npos, bar + 1 would wrap to 0 and the whole line would be taken as
    // the command.
    ASSERT_NE(std::string::npos, bar) << "entry without \"|\"";
    ++entries;
    if (line[0] == '>') ++defaults;
    // The split is at the first bar, so later ones belong to the command. The prefix decides the
    // check: "tarnwick:" needs a known word after its 9 characters, "sendmessage:" a number after
    // its 12, and a command without a known prefix has to be an example address with "{URL}" in
    // it.
    const std::string command = line.substr(bar + 1);
    if (command.starts_with("tarnwick:")) {
      const std::set<std::string> known = {"GO", "SEARCHFAVORITES", "SEARCHENGINE", "SEARCHPAGE", "HILIGHT", "RELOAD"};
      EXPECT_TRUE(known.count(command.substr(9)));
    } else if (command.starts_with("sendmessage:")) {
      const int number = std::stoi(command.substr(12));
      EXPECT_TRUE(number >= 1 && number <= 65535) << number;
    } else if (!command.starts_with("application:")) {
      EXPECT_TRUE(IsExampleAddress(command.c_str()));
      EXPECT_NE(std::string::npos, command.find("{URL}"));
    }
    EXPECT_LT(line.size(), 1024u);
  }
  EXPECT_EQ(0, depth) << "submenu not closed";
  EXPECT_GE(entries, 3);
  EXPECT_EQ(1, defaults);
}

TEST(ShippedDefaults, UserAgentsAreOnePerLine) {
  const std::vector<std::string> lines = CrlfLines("UsrAgent.$ni");
  EXPECT_GE(lines.size(), 2u);
  for (const std::string& line : lines) {
    // Unlike in the address menu, a blank line isn't allowed here.
    EXPECT_FALSE(line.empty());
    EXPECT_LT(line.size(), 4095u);
  }
}

TEST(ShippedDefaults, ProgramsListHoldsOnlyComments) {
  const std::vector<std::string> lines = CrlfLines("Programs.$ni");
  // Without this check an empty file would pass, as the loop below would have nothing to look at.
  // A blank line fails there too, since it doesn't start with "#".
  EXPECT_FALSE(lines.empty());
  for (const std::string& line : lines) EXPECT_TRUE(line.starts_with("#")) << line;
}

TEST(ShippedDefaults, UserImagesAreStripsOnMagenta) {
  struct Case {
    std::string_view name;
    int size;  // one image is size x size
  } cases[] = {{"UserImg.$mp", 24}, {"UserImgS.$mp", 16}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // LR_CREATEDIBSECTION is needed for the pixels: GetObject fills in the bits pointer only for a
    // DIB section. The size of 0 by 0 loads the image as it is stored, so the strips must measure
    // 96 x 24 and 64 x 16.
    HBITMAP bitmap = static_cast<HBITMAP>(
        LoadImageA(nullptr, ShippedWin(c.name).c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    ASSERT_TRUE(bitmap);
    DIBSECTION dib = {};
    ASSERT_NE(0, GetObject(bitmap, sizeof(dib), &dib));
    EXPECT_EQ(c.size, dib.dsBm.bmHeight);
    EXPECT_EQ(4 * c.size, dib.dsBm.bmWidth);  // a strip of four images
    ASSERT_TRUE(dib.dsBm.bmBits);
    // Each image's corners are the mask colour, so the button shows through.
    const auto* pixels = static_cast<const DWORD*>(dib.dsBm.bmBits);
    // The stride is counted in pixels of four bytes, which fits images of 32 bits per pixel: 96
    // pixels make 384 bytes and a stride of 96.
    const int stride = dib.dsBm.bmWidthBytes / 4;
    for (int image = 0; image < 4; ++image) {
      // For the second image of the 24-pixel strip the corners are x 24 and 47 at y 0 and 23. Top
      // and bottom rows are both checked, so it doesn't matter whether the rows are stored
      // bottom-up. The mask drops the top byte, which isn't part of the colour.
      for (int y : {0, c.size - 1}) {
        for (int x : {image * c.size, image * c.size + c.size - 1})
          EXPECT_EQ(0x00FF00FFu, pixels[y * stride + x] & 0x00FFFFFFu) << "image " << image << " at " << x << "," << y;
      }
    }
    DeleteObject(bitmap);
  }
}

}  // namespace
