// The scripts' cipher values: sealed for the user, written as table text
// that a private-profile file keeps exactly and that never reads as a number.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <windows.h>

#include "core/ScriptCipher.h"
#include "platform/testing/base.h"
#include "platform/testing/protect.h"

namespace {

std::string Bytes(const CString& s) { return std::string(s.GetString(), static_cast<size_t>(s.GetLength())); }

std::string AllHighBytes() {
  std::string s;
  for (int b = 0x80; b <= 0xFF; ++b) s += static_cast<char>(b);
  return s;
}

struct Value {
  const char* name;
  std::string plain;
};

const std::vector<Value>& Values() {
  static const std::vector<Value> values = {
      {"empty", ""},
      {"one byte", "x"},
      {"256 bytes", std::string(256, 'p')},
      {"257 bytes", std::string(257, 'q')},
      {"5,000 bytes", std::string(5000, '7')},
      {"0x80-0xFF", AllHighBytes()},
      // "テスト表示" in Shift_JIS: trail bytes 0x5C and 0x40 among them.
      {"Shift_JIS", "\x83\x65\x83\x58\x83\x67\x95\x5c\x8e\xa6"},
      {"a NUL inside", std::string("a\0b", 3)},
      {"a number", "42"},
  };
  return values;
}

TEST(ScriptCipher, EveryValueComesBackWholeThroughAProfileFile) {
  tw::testing::TempFolder folder;
  const std::string file = folder.win("Script.ini");
  for (const Value& v : Values()) {
    SCOPED_TRACE(v.name);
    const CString plain(v.plain.data(), static_cast<int>(v.plain.size()));
    const CString stored = ScriptCipherEncode(plain);
    ASSERT_EQ(2 * (37 + v.plain.size()), static_cast<size_t>(stored.GetLength()));
    for (const char c : Bytes(stored)) {
      ASSERT_TRUE(c > ' ' && c < 127) << "printable: " << int(c);
      ASSERT_EQ(nullptr, std::strchr("0123456789+-\"'", c)) << "neither a number nor quoted: " << c;
    }
    ASSERT_TRUE(WritePrivateProfileStringA("Cipher", "Value", stored, file.c_str()));
    std::vector<char> read(stored.GetLength() + 16);
    ASSERT_EQ(static_cast<DWORD>(stored.GetLength()),
              GetPrivateProfileStringA("Cipher", "Value", "", read.data(), static_cast<DWORD>(read.size()),
                                       file.c_str()));
    EXPECT_EQ(Bytes(stored), read.data()) << "the file keeps the text as written";
    EXPECT_EQ(0u, GetPrivateProfileIntA("Cipher", "Value", 9, file.c_str())) << "no number in it";
    CString back = "sentinel";
    ASSERT_TRUE(ScriptCipherDecode(CString(read.data()), &back));
    EXPECT_EQ(v.plain, Bytes(back));
    EXPECT_NE(Bytes(stored), Bytes(ScriptCipherEncode(plain))) << "two encodings differ";
  }
}

TEST(ScriptCipher, TextThatDoesNotDecodeGivesFalseAndAnEmptyValue) {
  const std::string stored = Bytes(ScriptCipherEncode("password"));
  CString scrambled;
  ASSERT_TRUE(CipherDecodeText(CString(stored.data(), static_cast<int>(stored.size())), &scrambled));
  // Table text whose scramble differs from the stored one's. Any table may
  // write a nibble, so a change of character alone may keep the bytes.
  const auto other_bytes = [&](const std::string& text) {
    CString back;
    return CipherDecodeText(CString(text.data(), static_cast<int>(text.size())), &back) &&
           Bytes(back) != Bytes(scrambled);
  };
  // Another position in the first table: still table text, but other bytes.
  std::string tampered = stored;
  tampered[10] = 'A';
  if (!other_bytes(tampered)) tampered[10] = 'B';
  ASSERT_TRUE(other_bytes(tampered)) << tampered;
  // The two characters of a byte whose nibbles differ, swapped.
  std::string swapped = stored;
  for (size_t at = 20; at + 1 < stored.size() && !other_bytes(swapped); at += 2) {
    swapped = stored;
    std::swap(swapped[at], swapped[at + 1]);
  }
  ASSERT_TRUE(other_bytes(swapped)) << swapped;
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"empty", ""},
      {"odd length", stored.substr(1)},
      {"a character of no table", stored.substr(0, 8) + "0" + stored.substr(9)},
      {"a blank", stored.substr(0, 8) + " " + stored.substr(9)},
      {"a byte above 0x7F", stored.substr(0, 8) + "\x83" + stored.substr(9)},
      {"tampered", tampered},
      {"two characters swapped", swapped},
      {"cut by a pair", stored.substr(0, stored.size() - 2)},
      {"a pair more", stored + "AB"},
      {"the old keyless scramble of abc", Bytes(CipherEncodeText("abc"))},
      {"a number", "42"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CString plain = "sentinel";
    EXPECT_FALSE(ScriptCipherDecode(CString(c.text.data(), static_cast<int>(c.text.size())), &plain));
    EXPECT_EQ("", Bytes(plain));
  }
}

TEST(ScriptCipher, AnotherUsersKeyDoesNotDecode) {
  tw::testing::TempFolder folder;
  CString stored;
  {
    tw::testing::ScopedProtectKey mine(folder.linux_of("mine.key"));
    stored = ScriptCipherEncode("password");
    CString plain;
    ASSERT_TRUE(ScriptCipherDecode(stored, &plain));
    EXPECT_EQ("password", Bytes(plain));
  }
  tw::testing::ScopedProtectKey other(folder.linux_of("other.key"));
  CString plain = "sentinel";
  EXPECT_FALSE(ScriptCipherDecode(stored, &plain));
  EXPECT_EQ("", Bytes(plain));
}

// The scramble alone, as the stored form writes it: the byte order reversed,
// each byte masked with the length, low nibble first, any table.
TEST(ScriptCipher, TheScrambleRoundTripsAndAcceptsAnyTable) {
  for (const Value& v : Values()) {
    SCOPED_TRACE(v.name);
    const CString plain(v.plain.data(), static_cast<int>(v.plain.size()));
    const CString text = CipherEncodeText(plain);
    ASSERT_EQ(2 * v.plain.size(), static_cast<size_t>(text.GetLength()));
    CString back;
    ASSERT_TRUE(CipherDecodeText(text, &back));
    EXPECT_EQ(v.plain, Bytes(back));
  }
  // "ab" reversed is 0x62 0x61, masked with the length 2 it is 0x60 0x63.
  // Position 0 is 'A' or 'Q' of the first two tables, 6 is 'G' or 'W', 3 is
  // 'D' or 'T'.
  CString back;
  ASSERT_TRUE(CipherDecodeText("AGDG", &back));
  EXPECT_EQ("ab", Bytes(back));
  ASSERT_TRUE(CipherDecodeText("QWTW", &back));
  EXPECT_EQ("ab", Bytes(back));
}

}  // namespace
