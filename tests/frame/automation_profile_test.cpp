// The automation object's profile members: "Script.ini" and other INI
// files, plain values with the profile functions' limits, and cipher
// values that come back whole whatever their length or bytes.
#include "automation_fixture.h"

namespace tw::testing {
namespace {

class AutomationProfile : public AutomationTest {
 protected:
  CAPI& Object() { return *static_cast<CAPI*>(api); }
  std::string ScriptIni() { return program.exists("Script.ini") ? program.read("Script.ini") : ""; }
};

TEST_F(AutomationProfile, PlainValuesGoThroughTheProfileFunctions) {
  ASSERT_TRUE(StartWithObject());
  EXPECT_EQ("EMPTY", Call("WriteProfileInt", {"Run", "count", Long(-12)}));
  EXPECT_EQ("EMPTY", Call("WriteProfileString", {"Run", "name", "12abc"}));
  EXPECT_EQ("EMPTY", Call("WriteProfileString", {"Run", "word", "abc"}));
  EXPECT_NE(std::string::npos, ScriptIni().find("count=-12"));
  using Case = MemberCase;
  const std::string other = program.win("other.ini");
  const std::vector<Case> kCases = {
      {"a number", "GetProfileInt", {"Run", "count", Long(7)}, "I4 -12"},
      {"a text starting with a number", "GetProfileInt", {"Run", "name", Long(7)}, "I4 12"},
      {"a text without a number", "GetProfileInt", {"Run", "word", Long(7)}, "I4 0"},
      {"a missing key", "GetProfileInt", {"Run", "none", Long(7)}, "I4 7"},
      {"a text", "GetProfileString", {"Run", "name", "dflt"}, "BSTR 12abc"},
      {"a missing text", "GetProfileString", {"Run", "none", "dflt"}, "BSTR dflt"},
      {"a missing section", "GetProfileString", {"Nowhere", "name", "dflt"}, "BSTR dflt"},
      {"another file, written", "WriteProfileStringEx", {"S", "k", "there", other}, "EMPTY"},
      {"another file, read", "GetProfileStringEx", {"S", "k", "dflt", other}, "BSTR there"},
      {"another file's number", "WriteProfileIntEx", {"S", "n", Long(99), other}, "EMPTY"},
      {"another file's number read", "GetProfileIntEx", {"S", "n", Long(7), other}, "I4 99"},
      {"not in Script.ini", "GetProfileString", {"S", "k", "dflt"}, "BSTR dflt"},
      {"deleted", "DeleteProfileKey", {"Run", "name"}, "EMPTY"},
      {"gone after the delete", "GetProfileString", {"Run", "name", "dflt"}, "BSTR dflt"},
  };
  for (const Case& c : kCases) EXPECT_EQ(c.shown, Call(c.member, c.args)) << c.name;
  EXPECT_NE(std::string::npos, program.read("other.ini").find("k=there"));
  // The plain read keeps its limit of 4095 characters.
  const std::string longValue(5000, 'v');
  Call("WriteProfileString", {"Run", "long", longValue});
  EXPECT_EQ("BSTR " + longValue.substr(0, 4095), Call("GetProfileString", {"Run", "long", ""}));
}

TEST_F(AutomationProfile, CipherValuesComeBackWhole) {
  ASSERT_TRUE(StartWithObject());
  std::string high;
  for (int b = 0x80; b <= 0xFF; ++b) high.push_back(static_cast<char>(b));
  struct Case {
    const char* name;
    std::string plain;
  };
  const Case kCases[] = {
      {"empty", ""},
      {"one byte", "x"},
      {"256 bytes", std::string(256, 'a')},
      {"257 bytes", std::string(257, 'b')},
      {"2048 bytes", std::string(2048, 'c')},
      {"5000 bytes", std::string(5000, 'd')},
      {"bytes 0x80 to 0xFF", high},
      // "Japanese text" in Shift_JIS.
      {"Shift_JIS", "\x93\xfa\x96\x7b\x8c\xea\x82\xcc\x83\x65\x83\x4c\x83\x58\x83\x67"},
      {"blanks and quotes at the ends", " \"quoted\" "},
      {"a number", "42"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const CString plain(c.plain.data(), static_cast<int>(c.plain.size()));
    Object().WriteProfileStringCipher("Cipher", "value", plain);
    const CString stored = CAPI::GetWholeProfileText("Cipher", "value", "", CAPI::GetScriptProfilePath());
    // Printable text that never reads as a number.
    EXPECT_EQ(0, CAPI::LeadingInteger(stored));
    for (int i = 0; i < stored.GetLength(); ++i) EXPECT_TRUE(stored[i] > ' ' && stored[i] < 127) << i;
    const CString back = Object().GetProfileStringCipher("Cipher", "value", "");
    EXPECT_EQ(c.plain, std::string(back.GetString(), back.GetLength()));
  }
  // Through the wire as a client sends it.
  EXPECT_EQ("EMPTY", Call("WriteProfileStringCipher", {"Cipher", "abc", "abc"}));
  EXPECT_EQ("BSTR abc", Call("GetProfileStringCipher", {"Cipher", "abc", ""}));
}

TEST_F(AutomationProfile, CipherDefaultsAndDamagedValues) {
  ASSERT_TRUE(StartWithObject());
  EXPECT_EQ("EMPTY", Call("WriteProfileIntCipher", {"Cipher", "n", Long(42)}));
  Call("WriteProfileString", {"Cipher", "odd", "ABC"});
  Call("WriteProfileString", {"Cipher", "foreign", "A1"});
  Call("WriteProfileString", {"Cipher", "seven", "7"});
  Call("WriteProfileString", {"Cipher", "eight", "8"});
  using Case = MemberCase;
  const std::vector<Case> kCases = {
      {"a stored number", "GetProfileIntCipher", {"Cipher", "n", Long(7)}, "I4 42"},
      {"a missing number", "GetProfileIntCipher", {"Cipher", "none", Long(7)}, "I4 7"},
      {"a text equal to the default's", "GetProfileIntCipher", {"Cipher", "seven", Long(7)}, "I4 7"},
      {"a plain number that does not decode", "GetProfileIntCipher", {"Cipher", "eight", Long(7)}, "I4 0"},
      {"a number read as text", "GetProfileStringCipher", {"Cipher", "n", ""}, "BSTR 42"},
      {"a missing text with a plain default", "GetProfileStringCipher", {"Cipher", "none", "plain"}, "BSTR "},
      {"odd length", "GetProfileStringCipher", {"Cipher", "odd", "dflt"}, "BSTR "},
      {"a character of no table", "GetProfileStringCipher", {"Cipher", "foreign", "dflt"}, "BSTR "},
  };
  for (const Case& c : kCases) EXPECT_EQ(c.shown, Call(c.member, c.args)) << c.name;
}

TEST_F(AutomationProfile, ADamagedScriptIniIsReadAndWrittenWithoutHarm) {
  using namespace std::string_literals;
  ASSERT_TRUE(StartWithObject());
  std::string binary;
  for (int b = 1; b < 256; ++b)
    if (b != '\r' && b != '\n') binary.push_back(static_cast<char>(b));
  const std::string huge(1 << 20, 'h');
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case kCases[] = {
      {"binary bytes", "[Run]\r\n" + binary + "\r\ngood=yes\r\n" + binary},
      {"a line of 1 MB", "[Run]\r\nhuge=" + huge + "\r\ngood=yes\r\n" + huge},
      {"no final line end", "[Run]\r\ngood=yes"},
      {"NUL bytes", "[Run]\r\nnul=a\0b\r\ngood=yes\r\n\0\0\0"s},
      {"only NUL bytes", std::string(4096, '\0')},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    program.write("Script.ini", c.bytes);
    const bool hasGood = c.bytes.find("good=yes") != std::string::npos;
    EXPECT_EQ(hasGood ? "BSTR yes" : "BSTR dflt", Call("GetProfileString", {"Run", "good", "dflt"}));
    EXPECT_EQ("I4 7", Call("GetProfileInt", {"Run", "none", Long(7)}));
    EXPECT_EQ("BSTR ", Call("GetProfileStringCipher", {"Run", "good", ""}));
    EXPECT_EQ(hasGood ? "I4 0" : "I4 7", Call("GetProfileIntCipher", {"Run", "good", Long(7)}));
    // A value written keeps what could be read before.
    EXPECT_EQ("EMPTY", Call("WriteProfileString", {"Run", "added", "new"}));
    EXPECT_EQ("EMPTY", Call("WriteProfileIntCipher", {"Other", "n", Long(42)}));
    EXPECT_EQ("BSTR new", Call("GetProfileString", {"Run", "added", "dflt"}));
    EXPECT_EQ("I4 42", Call("GetProfileIntCipher", {"Other", "n", Long(7)}));
    EXPECT_EQ(hasGood ? "BSTR yes" : "BSTR dflt", Call("GetProfileString", {"Run", "good", "dflt"}));
    if (c.bytes.find("huge=") != std::string::npos) {
      EXPECT_EQ("BSTR " + huge.substr(0, 4095), Call("GetProfileString", {"Run", "huge", ""}));
      EXPECT_EQ("BSTR ", Call("GetProfileStringCipher", {"Run", "huge", ""}));
    }
  }
}

}  // namespace
}  // namespace tw::testing
