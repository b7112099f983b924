#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include <objbase.h>
#include <urlmon.h>

#include "core/SystemUtil.h"
#include "platform/testing/base.h"
#include "platform/testing/clipboard.h"
#include "platform/testing/keyboard.h"
#include "platform/testing/msgbox.h"  // every box of these tests is one no test expects
#include "platform/testing/registry.h"
#include "platform/testing/shell.h"
#include "platform/testing/version.h"

namespace {

using tw::testing::ScopedClipboard;
using tw::testing::ScopedRegistry;

constexpr char kIECommandKey[] = "HKLM\\SOFTWARE\\Classes\\Applications\\iexplore.exe\\shell\\open\\command";
constexpr char kIEFallback[] = "C:\\Program Files\\Internet Explorer\\IEXPLORE.EXE";
// Holds one DWORD per URL action, named by the action's number in hex: URLACTION_COOKIES is "1A02"
// and URLACTION_COOKIES_SESSION is "1A03". The zone tests use this to reach a policy without going
// through the helpers.
constexpr char kZone3[] = "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings\\Zones\\3";

// The xp column is not "XP or later": 5.1 and 5.2 both count, while 6.0 and 6.1 do not. Code that
// needs a minimum version cannot rely on IsWindowsXP. The Windows 98 row differs from the others
// in platform id as well as in number.
TEST(SystemUtil, WindowsVersionTests) {
  struct Case {
    const char* name;
    DWORD major, minor, platform;
    BOOL nt, xp;
  } cases[] = {
      {"Windows 2000", 5, 0, VER_PLATFORM_WIN32_NT, TRUE, FALSE},
      {"Windows XP", 5, 1, VER_PLATFORM_WIN32_NT, TRUE, TRUE},
      {"Windows Server 2003", 5, 2, VER_PLATFORM_WIN32_NT, TRUE, TRUE},
      {"Windows Vista", 6, 0, VER_PLATFORM_WIN32_NT, TRUE, FALSE},
      {"Windows 7", 6, 1, VER_PLATFORM_WIN32_NT, TRUE, FALSE},
      {"Windows 98", 4, 10, VER_PLATFORM_WIN32_WINDOWS, FALSE, FALSE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    tw::testing::ScopedWindowsVersion version(c.major, c.minor, c.platform);
    EXPECT_EQ(c.nt, IsWindowsNT());
    EXPECT_EQ(c.xp, IsWindowsXP());
  }
}

// A key counts while it is down, not because it was pressed at some time before. The rows mix
// left, right and generic key codes, and a side-specific key must still answer for the modifier as
// a whole.
TEST(SystemUtil, ModifierKeysCountOnlyWhileHeld) {
  enum { Hold, Tap, Nothing };
  struct Case {
    const char* name;
    int how;
    int vk;
    BOOL shift, ctrl, alt;
  } cases[] = {
      {"shift held", Hold, VK_LSHIFT, TRUE, FALSE, FALSE},
      {"right shift held", Hold, VK_RSHIFT, TRUE, FALSE, FALSE},
      {"shift pressed and let go: only the low bit", Tap, VK_SHIFT, FALSE, FALSE, FALSE},
      {"control held", Hold, VK_RCONTROL, FALSE, TRUE, FALSE},
      {"alt held", Hold, VK_MENU, FALSE, FALSE, TRUE},
      {"nothing", Nothing, 0, FALSE, FALSE, FALSE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new keyboard for each row, so a key pressed in one row is not still down in the next.
    tw::testing::ScopedKeyboard keys;
    if (c.how == Hold) keys.Press(c.vk);
    if (c.how == Tap) keys.Tap(c.vk);
    EXPECT_EQ(c.shift, IsShiftDown());
    EXPECT_EQ(c.ctrl, IsCtrlDown());
    EXPECT_EQ(c.alt, IsAltDown());
    // Asking again changes nothing for a held key.
    EXPECT_EQ(c.shift, IsShiftDown());
  }
}

// A null application and an empty one must both be recorded as "", and the command line must
// arrive unchanged.
TEST(SystemUtil, RunProgramStartsThroughCreateProcess) {
  tw::testing::Launches launches;
  EXPECT_TRUE(RunProgram(nullptr, "companion.exe /tray", SW_SHOWNORMAL));
  EXPECT_TRUE(RunProgram("C:\\Tools\\t.exe", " \"http://x/\"", SW_SHOWMINNOACTIVE));
  // The failed start is recorded like the others, which is why three launches are expected
  // although only two succeed.
  launches.FailNext();
  EXPECT_FALSE(RunProgram("", "missing.exe", SW_SHOWNORMAL));
  ASSERT_EQ(3u, launches.all().size());
  const auto& first = launches.all()[0];
  EXPECT_EQ("CreateProcess", first.api);
  EXPECT_EQ("", first.application);
  EXPECT_EQ("companion.exe /tray", first.command_line);
  EXPECT_EQ(SW_SHOWNORMAL, first.show);
  EXPECT_EQ("", first.folder);
  EXPECT_EQ("C:\\Tools\\t.exe", launches.all()[1].application);
  EXPECT_EQ(SW_SHOWMINNOACTIVE, launches.all()[1].show);
  EXPECT_EQ("", launches.all()[2].application);  // empty means none
}

class FileVersion : public ::testing::Test {
 protected:
  // Puts 64 filler bytes before the version resource and a short tail after it, so the resource is
  // neither at the start nor at the end of the file. Returns the path in the form the helper under
  // test takes.
  std::string Write(const tw::testing::VersionSpec& spec, const std::string& name = "SHELL32.DLL") {
    m_dir.write(name, std::string(64, 'x') + tw::testing::BuildVersionResource(spec) + "end");
    return m_dir.win(name);
  }
  // The two lists are in opposite order on purpose. The first translation is 0x0411 with 0x04B0,
  // which names the table "041104b0", yet the first table stored is the English one. A reader that
  // took the first table instead of following the translation would return "English".
  static tw::testing::VersionSpec Spec() {
    tw::testing::VersionSpec spec;
    spec.translations = {{0x0411, 0x04B0}, {0x0409, 0x04B0}};
    spec.tables = {{"040904b0", {{"FileVersion", "English"}}}, {"041104b0", {{"FileVersion", "6.00.2900.2180"}}}};
    return spec;
  }
  tw::testing::TempFolder m_dir;
};

TEST_F(FileVersion, TheFileVersionOfTheFirstTranslation) {
  std::string path = Write(Spec());
  char buffer[100];
  ASSERT_TRUE(GetFileVersionString(buffer, sizeof buffer, path.c_str()));
  EXPECT_STREQ("6.00.2900.2180", buffer);
  // Five bytes hold "6.00" and its NUL. A version that is too long is cut to fit, and the call
  // still reports success.
  char small[5];
  ASSERT_TRUE(GetFileVersionString(small, sizeof small, path.c_str()));
  EXPECT_STREQ("6.00", small);
}

// On FALSE the caller's buffer keeps its old content, so a caller may fill in a default before the
// call and ignore the result.
TEST_F(FileVersion, FailuresLeaveTheBufferUntouched) {
  auto no_translation = Spec();
  no_translation.translations.clear();
  auto no_string = Spec();
  // The table name matches the first translation, so the lookup gets as far as the string itself
  // and fails there.
  no_string.tables = {{"041104b0", {{"ProductName", "x"}}}};
  struct Case {
    const char* name;
    std::string path;
    bool fail_allocation;
  } cases[] = {
      {"no version resource", m_dir.win("missing.dll"), false},
      {"no translation table", Write(no_translation, "a.dll"), false},
      {"no FileVersion", Write(no_string, "b.dll"), false},
      {"memory runs out", Write(Spec()), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    char buffer[16];
    // The buffer is filled with a visible byte and compared over all 16 bytes, so even a lone
    // terminator written on failure would show up.
    std::memset(buffer, '#', sizeof buffer);
    if (c.fail_allocation) tw::testing::FailNextAllocations(1);
    EXPECT_FALSE(GetFileVersionString(buffer, sizeof buffer, c.path.c_str()));
    tw::testing::FailNextAllocations(0);
    EXPECT_EQ(std::string(16, '#'), std::string(buffer, 16));
  }
}

// FALSE and TRUE select two ways of reading, and the TRUE way needs OleInitialize first. Both must
// return the same text.
TEST(Clipboard, TextRoundTripsWithAndWithoutOle) {
  ScopedClipboard clip;
  ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
  HWND owner = ValueToHandle<HWND>(0x1234);
  ASSERT_TRUE(SetClipboardText("http://example.com/", owner));
  EXPECT_EQ("http://example.com/", clip.Text().value_or("<none>"));
  EXPECT_EQ(owner, clip.Owner());
  // The clipboard is a shared resource: left open, it would block other windows, so
  // SetClipboardText has to close it before returning.
  EXPECT_FALSE(clip.IsOpen());
  EXPECT_EQ(CString("http://example.com/"), GetClipboardText(FALSE));
  EXPECT_EQ(CString("http://example.com/"), GetClipboardText(TRUE));
  ASSERT_TRUE(SetClipboardText("no owner", nullptr));
  EXPECT_EQ(CString("no owner"), GetClipboardText(FALSE));
  OleUninitialize();
}

TEST(Clipboard, SetClipboardTextFailuresLeaveTheClipboardAsItWas) {
  ScopedClipboard clip;
  clip.PutText("before");
  struct Case {
    const char* name;
    const char* text;
    int fail_allocations, fail_locks;
    bool held;
  } cases[] = {
      {"empty text", "", 0, 0, false},
      {"no text", nullptr, 0, 0, false},
      {"no memory", "x", 1, 0, false},
      {"memory cannot be locked", "x", 0, 1, false},
      {"another window holds the clipboard", "x", 0, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::size_t blocks = tw::testing::LiveMemoryBlocks();
    clip.HoldByOtherOwner(c.held);
    tw::testing::FailNextAllocations(c.fail_allocations);
    tw::testing::FailNextLocks(c.fail_locks);
    EXPECT_FALSE(SetClipboardText(c.text, nullptr));
    tw::testing::FailNextAllocations(0);
    tw::testing::FailNextLocks(0);
    clip.HoldByOtherOwner(false);
    EXPECT_EQ("before", clip.Text().value_or("<none>"));
    EXPECT_EQ(tw::testing::ScopedClipboard::OtherWindow(), clip.Owner());
    EXPECT_EQ(blocks, tw::testing::LiveMemoryBlocks()) << "the block no clipboard took is freed";
  }
  // A block the clipboard took is the clipboard's: it stays while it is
  // there and goes when the text is replaced.
  ASSERT_TRUE(SetClipboardText("mine", nullptr));
  const std::size_t held = tw::testing::LiveMemoryBlocks();
  ASSERT_TRUE(SetClipboardText("again", nullptr));
  EXPECT_EQ(held, tw::testing::LiveMemoryBlocks());
  EXPECT_EQ("again", clip.Text().value_or("<none>"));
}

TEST(Clipboard, GetClipboardTextIsEmptyWhenTheClipboardCannotBeRead) {
  ScopedClipboard clip;
  ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
  enum Fault { Held, GetDataFails, LockFails, NoText };
  struct Case {
    const char* name;
    Fault fault;
  } cases[] = {
      {"held by another window", Held},
      {"data cannot be had", GetDataFails},
      {"data cannot be locked", LockFails},
      {"no text", NoText},
  };
  // Every fault is tried through both ways of reading, since each has its own steps that can fail
  // and its own cleanup.
  for (BOOL ole : {FALSE, TRUE}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (ole ? " (OLE)" : ""));
      // This row empties the clipboard for real. The other rows put text there first, so an empty
      // result must come from the fault and not from missing data.
      if (c.fault == NoText) {
        ASSERT_TRUE(OpenClipboard(nullptr));
        EmptyClipboard();
        CloseClipboard();
      } else {
        clip.PutText("text");
      }
      clip.HoldByOtherOwner(c.fault == Held);
      if (c.fault == GetDataFails) clip.FailNextGetData();
      if (c.fault == LockFails) tw::testing::FailNextLocks(1);
      EXPECT_EQ(CString(), GetClipboardText(ole));
      clip.HoldByOtherOwner(false);
      clip.FailNextGetData(0);
      tw::testing::FailNextLocks(0);
      // A failed read must close the clipboard too, whichever step failed.
      EXPECT_FALSE(clip.IsOpen());
    }
  }
  OleUninitialize();
  // There is readable text again, so the empty result below is caused by OLE being shut down.
  clip.PutText("text");
  EXPECT_EQ(CString(), GetClipboardText(TRUE));  // OLE not started
}

// The block holds exactly "abc" with no terminator. The reader has to take its limit from the size
// of the block, because a plain string copy would run past the end.
TEST(Clipboard, TextWithoutItsNulIsReadToTheEndOfItsBlockOnly) {
  ScopedClipboard clip;
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 3);
  std::memcpy(GlobalLock(h), "abc", 3);
  GlobalUnlock(h);
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  // After a successful call the system owns the handle, so the test must not free it.
  SetClipboardData(CF_TEXT, h);
  CloseClipboard();
  EXPECT_EQ(CString("abc"), GetClipboardText(FALSE));
}

// The zone settings are reached through COM, so each test runs between CoInitialize and
// CoUninitialize. TearDown runs before the members are destroyed, so the registry outlives the COM
// session.
class ZonePolicy : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr))); }
  void TearDown() override { CoUninitialize(); }
  ScopedRegistry m_registry;
};

TEST_F(ZonePolicy, SettingAPolicyMarksTheZoneCustom) {
  EXPECT_EQ(static_cast<DWORD>(URLPOLICY_ALLOW), GetZonePolicy(URLACTION_COOKIES));
  EXPECT_FALSE(IsZonePolicyDisallowed(URLACTION_COOKIES));
  ASSERT_TRUE(SetZonePolicy(URLACTION_COOKIES, URLPOLICY_DISALLOW));
  EXPECT_TRUE(IsZonePolicyDisallowed(URLACTION_COOKIES));
  EXPECT_FALSE(IsZonePolicyDisallowed(URLACTION_COOKIES_SESSION));
  // URLTEMPLATE_CUSTOM is 0, so the default of 99 is what tells a written zero from a value that
  // is not there.
  EXPECT_EQ(static_cast<DWORD>(URLTEMPLATE_CUSTOM), m_registry.GetDword(kZone3, "CurrentLevel").value_or(99));
  EXPECT_EQ("Internet", m_registry.GetString(kZone3, "DisplayName").value_or(""));
  // Written straight to the registry to show that GetZonePolicy reads the stored value.
  // URLPOLICY_QUERY is 1 and URLPOLICY_DISALLOW is 3; they share a bit, so the next check also
  // shows that "disallowed" is an exact comparison and not a test of one bit.
  m_registry.SetDword(kZone3, "1A03", URLPOLICY_QUERY);
  EXPECT_EQ(static_cast<DWORD>(URLPOLICY_QUERY), GetZonePolicy(URLACTION_COOKIES_SESSION));
  EXPECT_FALSE(IsZonePolicyDisallowed(URLACTION_COOKIES_SESSION));
}

// Uses no fixture, so COM is not initialized. The registry does hold a disallow policy, which
// shows that the zero comes from the failure. Zero is also URLPOLICY_ALLOW, so a caller cannot
// tell "allowed" from "could not be read". The failed set must leave the stored value alone.
TEST(ZonePolicyWithoutCom, GivesZeroAndFalse) {
  ScopedRegistry registry;
  registry.SetDword(kZone3, "1A02", URLPOLICY_DISALLOW);
  EXPECT_EQ(0u, GetZonePolicy(URLACTION_COOKIES));
  EXPECT_FALSE(IsZonePolicyDisallowed(URLACTION_COOKIES));
  EXPECT_FALSE(SetZonePolicy(URLACTION_COOKIES, URLPOLICY_ALLOW));
  EXPECT_EQ(static_cast<DWORD>(URLPOLICY_DISALLOW), registry.GetDword(kZone3, "1A02").value_or(99));
}

// A registry path is cut after ".EXE", loses its quotes and comes back in capitals:
// D:\IE\IExplore.exe %1 gives D:\IE\IEXPLORE.EXE. The fixed path is returned as it is written
// above, in mixed case. An ordinary user gets the fixed path even though the value is there.
TEST(IEPath, FromTheRegistryOrTheFixedPath) {
  struct Case {
    const char* name;
    bool admin;
    const char* value;  // nullptr: no value
    const char* expected;
  } cases[] = {
      {"quoted path with arguments", true, "\"C:\\Program Files\\Internet Explorer\\iexplore.exe\" -nohome",
       "C:\\PROGRAM FILES\\INTERNET EXPLORER\\IEXPLORE.EXE"},
      {"unquoted path with an argument", true, "D:\\IE\\IExplore.exe %1", "D:\\IE\\IEXPLORE.EXE"},
      {"ordinary user: the key cannot be opened for writing", false, "\"D:\\IE\\iexplore.exe\"", kIEFallback},
      {"no .EXE", true, "\"C:\\browser\\run.bat\"", kIEFallback},
      {"empty", true, "", kIEFallback},
      {"no value", true, nullptr, kIEFallback},
      {"the null string", true, "--NULLSTRING--", kIEFallback},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedRegistry registry;
    registry.SetAdmin(c.admin);
    // A null value leaves the key without one, which is a different case from the row that stores
    // an empty string.
    if (c.value) registry.SetString(kIECommandKey, "", c.value);
    EXPECT_EQ(CString(c.expected), GetIEPath());
  }
}

// The last backslash separates the keys from the value name, so a path ending in one names the
// default value of its key. Reading is not free of side effects: a missing first key is left
// missing, but keys below an existing first key are created.
TEST(RegistryValue, ReadsOneStringAndCreatesMissingKeys) {
  ScopedRegistry registry;
  registry.SetString("HKCU\\Software\\Tarnwick", "Name", "value");
  registry.SetString("HKCU\\Software\\Tarnwick\\Deep", "", "default");
  registry.SetString("HKCU\\Software\\Tarnwick", "Null", "--NULLSTRING--");
  struct Case {
    const char* name;
    const char* path;
    const char* expected;
  } cases[] = {
      {"named value", "Software\\Tarnwick\\Name", "value"},
      {"default value", "Software\\Tarnwick\\Deep\\", "default"},
      {"the null string", "Software\\Tarnwick\\Null", ""},
      {"missing value", "Software\\Tarnwick\\Other", ""},
      {"missing first key", "Nowhere\\Tarnwick\\Name", ""},
      {"no backslash after the first character", "Software", ""},
      {"only a leading backslash", "\\Software", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CString(c.expected), CRegistryValue(HKEY_CURRENT_USER, c.path).Read());
  }
  // Levels below the first are created when missing.
  EXPECT_EQ(CString(), CRegistryValue(HKEY_CURRENT_USER, "Software\\New\\Level\\Value").Read());
  EXPECT_TRUE(registry.KeyExists("HKCU\\Software\\New\\Level"));
  EXPECT_FALSE(registry.KeyExists("HKCU\\Nowhere"));
}

// The rows sit on both sides of a 256-byte limit. 256 letters without a NUL are returned whole, so
// the terminator needs a byte beyond the data. 256 letters with a NUL make 257 bytes and are
// refused instead of cut.
TEST(RegistryValue, AValueThatFillsTheWholeBufferIsTerminated) {
  ScopedRegistry registry;
  const std::string full(256, 'a');
  registry.SetRaw("HKCU\\Software\\T", "full", REG_SZ, full);                    // 256 bytes, no NUL
  registry.SetRaw("HKCU\\Software\\T", "fits", REG_SZ, std::string(255, 'b') + '\0');
  registry.SetRaw("HKCU\\Software\\T", "long", REG_SZ, std::string(256, 'c') + '\0');
  registry.SetRaw("HKCU\\Software\\T", "short", REG_SZ, "xyz");                  // no NUL
  EXPECT_EQ(CString(full.c_str()), CRegistryValue(HKEY_CURRENT_USER, "Software\\T\\full").Read());
  EXPECT_EQ(CString(std::string(255, 'b').c_str()), CRegistryValue(HKEY_CURRENT_USER, "Software\\T\\fits").Read());
  EXPECT_EQ(CString(), CRegistryValue(HKEY_CURRENT_USER, "Software\\T\\long").Read());  // does not fit
  EXPECT_EQ(CString("xyz"), CRegistryValue(HKEY_CURRENT_USER, "Software\\T\\short").Read());
}

TEST(RegistryValue, PathsBeyondTheLimitsGiveNothing) {
  ScopedRegistry registry;
  // "Software" plus k0 to k9 makes eleven keys, one more than is accepted.
  std::string eleven = "Software";
  for (int i = 0; i < 10; ++i) eleven += "\\k" + std::to_string(i);
  EXPECT_EQ(CString(), CRegistryValue(HKEY_CURRENT_USER, (eleven + "\\v").c_str()).Read());
  // The depth has to be checked before the first key is created, or a refused path would leave
  // part of its keys behind.
  EXPECT_FALSE(registry.KeyExists("HKCU\\Software\\k0"));
  // "Software" plus k0 to k8 makes ten keys, the deepest path that still works.
  std::string ten = "Software";
  for (int i = 0; i < 9; ++i) ten += "\\k" + std::to_string(i);
  registry.SetString(("HKCU\\" + ten).c_str(), "v", "deep");
  EXPECT_EQ(CString("deep"), CRegistryValue(HKEY_CURRENT_USER, (ten + "\\v").c_str()).Read());
  // A key name of 256 characters is one over the registry's limit of 255.
  std::string long_name = "Software\\" + std::string(256, 'n') + "\\v";
  EXPECT_EQ(CString(), CRegistryValue(HKEY_CURRENT_USER, long_name.c_str()).Read());
}

TEST(SystemUtil, CopyStringCopies) {
  EXPECT_EQ(CString("abc"), CopyString("abc"));
  EXPECT_EQ(CString(), CopyString(nullptr));
}

}  // namespace
