// BSTR strings: length prefix, terminating NUL, NULL as the empty string and
// reallocation from the string itself.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include <oleauto.h>

namespace {

// Takes the length from the prefix, not from a NUL, so "a\0b" comes back as three characters.
std::u16string Text(BSTR s) { return std::u16string(s, SysStringLen(s)); }

TEST(Bstr, AllocatorsSetLengthAndTerminate) {
  struct Case {
    const char* name;
    std::function<BSTR()> make;
    UINT chars;
    UINT bytes;
    std::u16string text;
  };
  const Case cases[] = {
      {"plain", [] { return SysAllocString(u"abc"); }, 3, 6, u"abc"},
      {"empty", [] { return SysAllocString(u""); }, 0, 0, u""},
      {"prefix of longer text", [] { return SysAllocStringLen(u"abcdef", 2); }, 2, 4, u"ab"},
      {"embedded NUL kept", [] { return SysAllocStringLen(u"a\0b", 3); }, 3, 6, std::u16string(u"a\0b", 3)},
      {"no text gives zeroed room", [] { return SysAllocStringLen(nullptr, 2); }, 2, 4, std::u16string(2, u'\0')},
      {"odd byte length", [] { return SysAllocStringByteLen("xyz", 3); }, 1, 3, u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BSTR s = c.make();
    ASSERT_NE(nullptr, s);
    EXPECT_EQ(c.chars, SysStringLen(s));
    EXPECT_EQ(c.bytes, SysStringByteLen(s));
    DWORD prefix;
    // The byte count sits in the four bytes just before the characters; memcpy reads it without
    // casting to another pointer type.
    std::memcpy(&prefix, reinterpret_cast<BYTE*>(s) - sizeof(DWORD), sizeof prefix);
    EXPECT_EQ(c.bytes, prefix);
    // Both terminator bytes are checked one by one, because after an odd length such as 3 they do
    // not line up with a character.
    EXPECT_EQ(0, reinterpret_cast<BYTE*>(s)[c.bytes]);
    EXPECT_EQ(0, reinterpret_cast<BYTE*>(s)[c.bytes + 1]);
    // Three bytes count as 3 / 2 = 1 character, which drops the last byte, so text is compared for
    // even lengths only.
    if (c.bytes % 2 == 0) EXPECT_EQ(c.text, Text(s));
    SysFreeString(s);
  }
}

TEST(Bstr, ByteStringKeepsBytes) {
  BSTR s = SysAllocStringByteLen("\x01\x02\x03\x04", 4);
  EXPECT_EQ(0, std::memcmp(s, "\x01\x02\x03\x04", 4));
  SysFreeString(s);
}

TEST(Bstr, NullIsTheEmptyString) {
  EXPECT_EQ(nullptr, SysAllocString(nullptr));
  EXPECT_EQ(0u, SysStringLen(nullptr));
  EXPECT_EQ(0u, SysStringByteLen(nullptr));
  SysFreeString(nullptr);
}

TEST(Bstr, HugeLengthFailsCleanly) {
  // Twice this many characters no longer fits in a 32-bit byte count, so the call has to fail and
  // not wrap to a small block.
  EXPECT_EQ(nullptr, SysAllocStringLen(nullptr, 0xFFFFFFFFu));
  EXPECT_EQ(nullptr, SysAllocStringByteLen(nullptr, 0xFFFFFFF0u));
}

TEST(Bstr, ReallocReplacesEvenFromItself) {
  BSTR s = SysAllocString(u"hello world");
  // The source points into the string being replaced, at "world", so the new copy must be made
  // before the old one is freed.
  ASSERT_TRUE(SysReAllocString(&s, s + 6));
  EXPECT_EQ(u"world", Text(s));
  ASSERT_TRUE(SysReAllocStringLen(&s, s, 3));
  EXPECT_EQ(u"wor", Text(s));
  // A null source still succeeds: the old string goes and s becomes null, which the next call
  // accepts as a starting point.
  ASSERT_TRUE(SysReAllocString(&s, nullptr));
  EXPECT_EQ(nullptr, s);
  ASSERT_TRUE(SysReAllocString(&s, u"again"));
  EXPECT_EQ(u"again", Text(s));
  EXPECT_FALSE(SysReAllocString(nullptr, u"x"));
  SysFreeString(s);
}

}  // namespace
