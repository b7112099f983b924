/*
 * Exercises the Win32 registry calls against a registry kept in a text file, checking both what
 * the calls return and what the file then holds. Every test but the last builds its own
 * ScopedRegistry, then writes through the API or through that object's helpers and reads back,
 * often by the other way, so that the two sides check each other. Reload stands between writing
 * and reading where data must be shown to have gone through the file. The last test hands damaged
 * text straight to the reformatter and makes no registry call.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <windows.h>

#include "platform/testing/base.h"
#include "platform/testing/registry.h"

namespace {

using tw::testing::ScopedRegistry;

// Opens or creates a key; fails the test when the call fails.
HKEY Create(HKEY root, const char* path, REGSAM sam = KEY_ALL_ACCESS) {
  HKEY key = nullptr;
  // An ASSERT cannot be used in a function that returns a value, so after a failed call the test
  // runs on with a null key.
  EXPECT_EQ(ERROR_SUCCESS, RegCreateKeyExA(root, path, 0, nullptr, 0, sam, nullptr, &key, nullptr)) << path;
  return key;
}

LSTATUS SetString(HKEY key, const char* name, const char* text) {
  // The terminating NUL is counted, so "abcd" is stored as 5 bytes. A null name sets the key's
  // default value.
  return RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text), static_cast<DWORD>(strlen(text) + 1));
}

std::string QueryString(HKEY key, const char* name) {
  char buf[512] = {};
  DWORD size = sizeof buf - 1;
  if (RegQueryValueExA(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(buf), &size) != ERROR_SUCCESS)
    return "<none>";
  return buf;
}

// Joins the subkey names with single spaces in the order the API gives them, so one string
// comparison checks both the set and the order. A key without subkeys gives "".
std::string EnumKeys(HKEY key) {
  std::string out;
  char name[64];
  for (DWORD i = 0;; ++i) {
    // The size goes in as the buffer's capacity and comes back as the name's length, so it is set
    // again on each pass. Otherwise, after "beta", the next call would be offered only 4 bytes.
    DWORD size = sizeof name;
    if (RegEnumKeyExA(key, i, name, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    out += out.empty() ? "" : " ";
    out += name;
  }
  return out;
}

TEST(Registry, ValuesPersistInTheFileAndReadBackCaseBlind) {
  ScopedRegistry reg;
  HKEY key = Create(HKEY_CURRENT_USER, "Software\\Exemplar\\Test");
  DWORD disposition = 0;
  HKEY again = nullptr;
  // The same path in other case must open the key made above, not create a second one. The
  // disposition tells the two outcomes apart.
  ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_CURRENT_USER, "SOFTWARE\\exemplar\\TEST", 0, nullptr, 0, KEY_READ,
                                           nullptr, &again, &disposition));
  EXPECT_EQ(static_cast<DWORD>(REG_OPENED_EXISTING_KEY), disposition);
  ASSERT_EQ(ERROR_SUCCESS, SetString(key, "Name", "value one"));
  DWORD number = 42;
  ASSERT_EQ(ERROR_SUCCESS, RegSetValueExA(key, "Count", 0, REG_DWORD, reinterpret_cast<BYTE*>(&number), 4));
  // A null name and an empty name both mean the default value: it is set here with null, queried
  // below with "", and written to the file as "@".
  ASSERT_EQ(ERROR_SUCCESS, SetString(key, nullptr, "default"));
  RegCloseKey(again);
  RegCloseKey(key);

  reg.Reload();  // what a later process sees
  ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExA(HKEY_CURRENT_USER, "software\\EXEMPLAR\\test", 0, KEY_READ, &key));
  EXPECT_EQ("value one", QueryString(key, "NAME"));
  EXPECT_EQ("default", QueryString(key, ""));
  DWORD type = 0, got = 0, size = 4;
  ASSERT_EQ(ERROR_SUCCESS, RegQueryValueExA(key, "count", nullptr, &type, reinterpret_cast<BYTE*>(&got), &size));
  EXPECT_EQ(static_cast<DWORD>(REG_DWORD), type);
  EXPECT_EQ(42u, got);
  RegCloseKey(key);
  // The file keeps the spelling used at creation, not that of later opens, and lists the values in
  // the order they were set. The number 42 appears as eight hex digits, 0000002a.
  EXPECT_EQ(
      "Tarnwick platform registry 1\n"
      "[HKEY_CURRENT_USER\\Software\\Exemplar\\Test]\n"
      "\"Name\"=sz:\"value one\"\n"
      "\"Count\"=dword:0000002a\n"
      "@=sz:\"default\"\n",
      reg.FileText());
}

TEST(Registry, QueryValueReportsSizesAndCopiesExactlyWhatWasStored) {
  ScopedRegistry reg;
  HKEY key = Create(HKEY_CURRENT_USER, "Software\\T");
  ASSERT_EQ(ERROR_SUCCESS, SetString(key, "s", "abcd"));  // 5 bytes with the NUL
  // Stored without its NUL: it comes back without one.
  ASSERT_EQ(ERROR_SUCCESS, RegSetValueExA(key, "raw", 0, REG_SZ, reinterpret_cast<const BYTE*>("wxyz"), 4));

  struct Case {
    const char* name;
    const char* value;
    DWORD buffer_size;
    LSTATUS status;
    DWORD size_after;
    // The expected text is built with an explicit length where it holds a NUL; without it the
    // string would stop after "abcd" and lose the '#' behind it.
    std::string bytes_after;  // the buffer's first 6 bytes; '#' is the sentinel
  } cases[] = {
      {"fits", "s", 6, ERROR_SUCCESS, 5, std::string("abcd\0#", 6)},
      {"exactly fits", "s", 5, ERROR_SUCCESS, 5, std::string("abcd\0#", 6)},
      {"one byte short", "s", 4, ERROR_MORE_DATA, 5, "######"},
      {"fills the buffer unterminated", "raw", 4, ERROR_SUCCESS, 4, "wxyz##"},
      {"missing", "nothing", 6, ERROR_FILE_NOT_FOUND, 6, "######"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    char buf[6];
    // The fill shows which bytes a call touched. After reading "raw" the fifth byte must still be
    // '#', which proves that no NUL was added.
    std::memset(buf, '#', sizeof buf);
    DWORD size = c.buffer_size;
    EXPECT_EQ(c.status, RegQueryValueExA(key, c.value, nullptr, nullptr, reinterpret_cast<BYTE*>(buf), &size));
    // With too little room the size becomes the 5 bytes needed while the buffer stays untouched;
    // for a missing value the size keeps the 6 passed in.
    EXPECT_EQ(c.size_after, size);
    EXPECT_EQ(c.bytes_after, std::string(buf, 6));
  }
  DWORD size = 0, type = 0;
  // A null data pointer asks only for type and size, so the call succeeds even though the size
  // passed in is 0.
  EXPECT_EQ(ERROR_SUCCESS, RegQueryValueExA(key, "s", nullptr, &type, nullptr, &size));
  EXPECT_EQ(5u, size);
  EXPECT_EQ(static_cast<DWORD>(REG_SZ), type);
  RegCloseKey(key);
}

TEST(Registry, LocalMachineIsReadOnlyForAnOrdinaryUser) {
  ScopedRegistry reg;
  reg.SetString("HKLM\\SOFTWARE\\Vendor", "Path", "C:\\x");
  struct Case {
    const char* name;
    bool admin;
    REGSAM sam;
    bool create;
    LSTATUS status;
  } cases[] = {
      {"read", false, KEY_READ, false, ERROR_SUCCESS},
      {"write", false, KEY_READ | KEY_WRITE, false, ERROR_ACCESS_DENIED},
      {"set value right", false, KEY_SET_VALUE, false, ERROR_ACCESS_DENIED},
      {"create a missing key", false, KEY_READ, true, ERROR_ACCESS_DENIED},
      {"write as administrator", true, KEY_READ | KEY_WRITE, false, ERROR_SUCCESS},
      {"create as administrator", true, KEY_ALL_ACCESS, true, ERROR_SUCCESS},
  };
  // The order of the cases matters: the administrator's case creates the New key, so the ordinary
  // user's refused attempt has to come while that key is still missing.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    reg.SetAdmin(c.admin);
    HKEY key = nullptr;
    LSTATUS s = c.create ? RegCreateKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Vendor\\New", 0, nullptr, 0, c.sam, nullptr,
                                           &key, nullptr)
                         : RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Vendor", 0, c.sam, &key);
    EXPECT_EQ(c.status, s);
    // The handle starts as null on each pass, so this also checks that a refused call leaves it
    // null.
    EXPECT_EQ(s == ERROR_SUCCESS, key != nullptr);
    if (key) RegCloseKey(key);
  }
  // The last case ran as administrator; the refusal expected at the root below needs the ordinary
  // user again.
  reg.SetAdmin(false);
  // Writing through the root itself is refused as well; a read-only handle
  // refuses writes for anybody.
  EXPECT_EQ(ERROR_ACCESS_DENIED, SetString(HKEY_LOCAL_MACHINE, "x", "y"));
  HKEY ro = Create(HKEY_CURRENT_USER, "Software\\RO", KEY_READ);
  EXPECT_EQ(ERROR_ACCESS_DENIED, SetString(ro, "x", "y"));
  RegCloseKey(ro);
}

TEST(Registry, ClassesRootMergesUserAndMachineAndWritesForTheUser) {
  ScopedRegistry reg;
  reg.SetString("HKLM\\SOFTWARE\\Classes\\.htm", "", "htmlfile");
  reg.SetString("HKLM\\SOFTWARE\\Classes\\.htm", "Content Type", "text/html");
  reg.SetString("HKLM\\SOFTWARE\\Classes\\http", "", "URL:HyperText Transfer Protocol");
  reg.SetString("HKCU\\Software\\Classes\\.htm", "", "ExemplarHTML");
  reg.SetString("HKCU\\Software\\Classes\\Specimen.URL", "", "Specimen");

  HKEY htm = nullptr;
  ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExA(HKEY_CLASSES_ROOT, ".htm", 0, KEY_ALL_ACCESS, &htm));
  EXPECT_EQ("ExemplarHTML", QueryString(htm, ""));      // the user's value hides the machine's
  EXPECT_EQ("text/html", QueryString(htm, "Content Type"));  // the machine's shows through
  // The key was opened through the merged view and exists on both sides, yet the new value must
  // land in the user's copy alone.
  ASSERT_EQ(ERROR_SUCCESS, SetString(htm, "PerceivedType", "text"));
  RegCloseKey(htm);
  EXPECT_EQ("text", reg.GetString("HKCU\\Software\\Classes\\.htm", "PerceivedType").value_or("<none>"));
  EXPECT_FALSE(reg.GetString("HKLM\\SOFTWARE\\Classes\\.htm", "PerceivedType"));

  // A key only the machine has: writes create the user's copy.
  HKEY http = Create(HKEY_CLASSES_ROOT, "http\\shell\\open\\command");
  ASSERT_EQ(ERROR_SUCCESS, SetString(http, "", "exemplar.exe \"%1\""));
  RegCloseKey(http);
  EXPECT_EQ("exemplar.exe \"%1\"", reg.GetString("HKCU\\Software\\Classes\\http\\shell\\open\\command", "").value_or(""));
  EXPECT_FALSE(reg.KeyExists("HKLM\\SOFTWARE\\Classes\\http\\shell"));

  // The merged list shows .htm once although both sides have it, and sorts without regard to case:
  // by plain byte values, Specimen.URL would come before http.
  EXPECT_EQ(".htm http Specimen.URL", EnumKeys(HKEY_CLASSES_ROOT));
}

TEST(Registry, EnumerationOrderAndShortBuffers) {
  ScopedRegistry reg;
  HKEY key = Create(HKEY_CURRENT_USER, "Software\\E");
  // The subkeys are made out of order because enumeration must sort them, unlike the values below,
  // which keep the order in which they were set.
  for (const char* sub : {"beta", "Alpha", "gamma"}) RegCloseKey(Create(key, sub));
  EXPECT_EQ("Alpha beta gamma", EnumKeys(key));
  for (const char* v : {"z", "a", "m"}) SetString(key, v, v);

  std::string values;
  char name[8];
  for (DWORD i = 0;; ++i) {
    DWORD size = sizeof name;
    if (RegEnumValueA(key, i, name, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    values += name;
    EXPECT_EQ(1u, size);
  }
  EXPECT_EQ("zam", values);  // in the order first set

  char small[5];
  DWORD size = sizeof small;  // "Alpha" needs 6 with the NUL
  EXPECT_EQ(ERROR_MORE_DATA, RegEnumKeyExA(key, 0, small, &size, nullptr, nullptr, nullptr, nullptr));
  size = sizeof small;
  // Three subkeys have the indexes 0 to 2, so index 3 is past the end, and that is reported even
  // though the buffer is small.
  EXPECT_EQ(ERROR_NO_MORE_ITEMS, RegEnumKeyExA(key, 3, small, &size, nullptr, nullptr, nullptr, nullptr));
  RegCloseKey(key);
}

TEST(Registry, DeletingKeysAndValues) {
  ScopedRegistry reg;
  // Creating the child also creates the missing D above it, so the next line opens an existing
  // key.
  HKEY key = Create(HKEY_CURRENT_USER, "Software\\D\\Child");
  HKEY parent = Create(HKEY_CURRENT_USER, "Software\\D");
  SetString(key, "v", "1");
  // The first delete succeeds under a different case, so the second, with the original spelling,
  // finds nothing left.
  EXPECT_EQ(ERROR_SUCCESS, RegDeleteValueA(key, "V"));
  EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegDeleteValueA(key, "v"));
  EXPECT_EQ(ERROR_ACCESS_DENIED, RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\D"));  // it has a subkey
  EXPECT_EQ(ERROR_SUCCESS, RegDeleteKeyA(parent, "child"));
  EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegDeleteKeyA(parent, "Child"));
  // The handle to the deleted key still exists but its key does not.
  EXPECT_EQ(ERROR_KEY_DELETED, SetString(key, "v", "1"));
  // A handle outlives its deleted key and must still be closed. That works once; a second close
  // finds the handle gone.
  EXPECT_EQ(ERROR_SUCCESS, RegCloseKey(key));
  EXPECT_EQ(ERROR_INVALID_HANDLE, RegCloseKey(key));
  RegCloseKey(parent);
  EXPECT_FALSE(reg.KeyExists("HKCU\\Software\\D\\Child"));
}

TEST(Registry, AnotherProcessesChangeIsSeen) {
  ScopedRegistry reg;
  HKEY key = Create(HKEY_CURRENT_USER, "Software\\Shared");
  SetString(key, "a", "mine");
  // Another process replaces the file.
  {
    // The inner scope closes the stream, so the whole text is written out before the file is
    // renamed.
    std::ofstream f(reg.FilePath() + ".new", std::ios::binary);
    f << "Tarnwick platform registry 1\n[HKEY_CURRENT_USER\\Software\\Shared]\n\"a\"=sz:\"theirs\"\n";
  }
  ASSERT_EQ(0, std::rename((reg.FilePath() + ".new").c_str(), reg.FilePath().c_str()));
  // The key has stayed open and Reload is not called: the query itself has to notice that the file
  // was replaced.
  EXPECT_EQ("theirs", QueryString(key, "a"));
  RegCloseKey(key);
}

TEST(RegistryFile, NamesAndDataOfEveryKindRoundTrip) {
  ScopedRegistry reg;
  // With this code page a path must be split by characters. Cut at every 0x5C byte, the two-byte
  // name would lose its second half.
  tw::testing::ScopedCodePage sjis(932);
  // A key name whose second byte is a backslash in Shift_JIS (0x95 0x5C).
  const std::string table = "\x95\x5C";
  HKEY key = Create(HKEY_CURRENT_USER, ("Software\\" + table + "\\[x]%").c_str());
  // Name and data hold the characters the file format uses itself, such as quotes, backslashes and
  // line breaks, so they survive only if escaped.
  SetString(key, "quote\"back\\slash", "line\nbreak\ttab \"q\"");
  BYTE bin[] = {0, 1, 0xFF};
  RegSetValueExA(key, "bin", 0, REG_BINARY, bin, 3);
  // An empty value is not a missing one: it must be found again later, with size 0.
  RegSetValueExA(key, "empty", 0, REG_SZ, nullptr, 0);
  RegSetValueExA(key, "expand", 0, REG_EXPAND_SZ, reinterpret_cast<const BYTE*>("%TEMP%"), 7);
  RegCloseKey(key);
  std::string text = reg.FileText();
  // Reading the text and writing it again must change nothing, so the reader and the writer agree
  // on every escape.
  EXPECT_EQ(text, tw::testing::ReformatRegistryFile(text));

  reg.Reload();
  ASSERT_EQ(ERROR_SUCCESS,
            RegOpenKeyExA(HKEY_CURRENT_USER, ("Software\\" + table + "\\[X]%").c_str(), 0, KEY_READ, &key));
  EXPECT_EQ("line\nbreak\ttab \"q\"", QueryString(key, "quote\"back\\slash"));
  BYTE got[3] = {};
  DWORD size = 3, type = 0;
  ASSERT_EQ(ERROR_SUCCESS, RegQueryValueExA(key, "bin", nullptr, &type, got, &size));
  EXPECT_EQ(0, std::memcmp(bin, got, 3));
  size = 8;
  ASSERT_EQ(ERROR_SUCCESS, RegQueryValueExA(key, "empty", nullptr, &type, got, &size));
  EXPECT_EQ(0u, size);
  EXPECT_EQ("%TEMP%", QueryString(key, "expand"));
  RegCloseKey(key);
}

TEST(RegistryFile, UnreadableLinesAreDroppedAndTheRestKept) {
  // The malformed number and the name with broken quoting go alone, but an unknown root takes
  // every value below it along, up to the next valid header. Lines ending in CR LF are accepted
  // and written back with LF.
  std::string damaged =
      "Tarnwick platform registry 1\n"
      "[HKEY_CURRENT_USER\\Software\\A]\n"
      "\"good\"=dword:00000001\n"
      "\"bad\"=dword:xyz\n"
      "\"unterminated=sz:\"x\"\n"
      "[HKEY_NOWHERE\\B]\n"
      "\"lost\"=sz:\"in a key that is not\"\n"
      "\"odd hex\"=hex(3):0\n"
      "[HKEY_LOCAL_MACHINE\\C]\r\n"
      "@=sz:\"kept\"\r\n";
  EXPECT_EQ(
      "Tarnwick platform registry 1\n"
      "[HKEY_CURRENT_USER\\Software\\A]\n"
      "\"good\"=dword:00000001\n"
      "[HKEY_LOCAL_MACHINE\\C]\n"
      "@=sz:\"kept\"\n",
      tw::testing::ReformatRegistryFile(damaged));
}

}  // namespace
