// EUC-JP and Shift_JIS against the C library's converter over every JIS X
// 0208 character, and UTF-8 against the ANSI code page.
#include <iconv.h>
#include <gtest/gtest.h>

#include <string>

#include "core/JapaneseText.h"
#include "platform/testing/base.h"

namespace {

// The C library's converter between two encodings, opened once.
class Iconv {
 public:
  // iconv_open takes the target encoding first, and the constructor keeps that order. Failure is
  // reported as the value -1 and not as null, which is what ok() compares with.
  Iconv(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
  ~Iconv() {
    if (ok()) iconv_close(m_cd);
  }
  bool ok() const { return m_cd != reinterpret_cast<iconv_t>(-1); }
  // The conversion of the bytes, or "" when it refuses them.
  std::string operator()(const std::string& in) const {
    if (!ok()) return "";
    // Puts the converter back in its initial state, so input that was refused in an earlier call
    // cannot affect this one.
    iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
    char out[64];
    char* src = const_cast<char*>(in.data());
    size_t src_left = in.size();
    char* dst = out;
    size_t dst_left = sizeof out;
    size_t r = iconv(m_cd, &src, &src_left, &dst, &dst_left);
    // Input left over counts as refusal too. An empty result therefore means "no such character"
    // to the callers, which pass one character at a time and stay far below the 64 bytes of room.
    if (r == static_cast<size_t>(-1) || src_left != 0) return "";
    return std::string(out, sizeof out - dst_left);
  }

 private:
  // Owned by this object and closed in the destructor, so an instance must stay uncopied.
  iconv_t m_cd;
};

// Fills the buffer with a byte that is not NUL, so the check at out[n] proves that the converter
// wrote the terminator itself. The returned count leaves the terminator out and must be below size
// for that check to be valid.
std::string Euc(const std::string& in, int size = 256) {
  std::string out(static_cast<size_t>(size), '\x55');
  int n = EucToSjis(in.c_str(), out.data(), size);
  EXPECT_EQ('\0', out[static_cast<size_t>(n)]);
  return out.substr(0, static_cast<size_t>(n));
}

std::string Sjis(const std::string& in, int size = 256) {
  std::string out(static_cast<size_t>(size), '\x55');
  int n = SjisToEuc(in.c_str(), out.data(), size);
  EXPECT_EQ('\0', out[static_cast<size_t>(n)]);
  return out.substr(0, static_cast<size_t>(n));
}

}  // namespace

TEST(EucToSjis, EveryJisX0208CharacterAgreesWithIconv) {
  const Iconv to_sjis("SHIFT_JIS", "EUC-JP"), to_cp932("CP932", "EUC-JP"), to_euc("EUC-JP", "SHIFT_JIS");
  ASSERT_TRUE(to_sjis.ok() && to_cp932.ok() && to_euc.ok());
  int checked = 0;
  for (int row = 0x21; row <= 0x7E; ++row) {
    for (int cell = 0x21; cell <= 0x7E; ++cell) {
      // Setting the high bit of both JIS bytes gives the EUC-JP form: row 0x24, cell 0x22 becomes
      // A4 A2.
      const std::string euc{static_cast<char>(row | 0x80), static_cast<char>(cell | 0x80)};
      const std::string sjis = Euc(euc);
      // The arithmetic is one-to-one over the whole grid, assigned or not.
      ASSERT_EQ(2u, sjis.size()) << std::hex << row << " " << cell;
      ASSERT_EQ(euc, Sjis(sjis)) << std::hex << row << " " << cell;
      std::string expected = to_sjis(euc);
      // CP932 has vendor characters that plain SHIFT_JIS refuses, so it is asked second. These
      // extra characters are counted as well, which is why the total is checked as a minimum.
      if (expected.empty()) expected = to_cp932(euc);
      if (expected.empty()) continue;  // unassigned
      ++checked;
      ASSERT_EQ(expected, sjis) << std::hex << row << " " << cell;
      const std::string back = to_euc(sjis);
      // Characters known to CP932 alone have no way back through this converter. The round trip
      // above has already covered them.
      if (!back.empty()) ASSERT_EQ(back, Sjis(sjis)) << std::hex << row << " " << cell;
    }
  }
  // JIS X 0208 assigns 6879 characters.
  EXPECT_GE(checked, 6879);
}

TEST(EucToSjis, HalfWidthKanaAgreeWithIconv) {
  const Iconv to_sjis("SHIFT_JIS", "EUC-JP");
  ASSERT_TRUE(to_sjis.ok());
  // In EUC-JP these 63 characters are the single shift 8E and one byte; in Shift_JIS they are that
  // byte alone.
  for (int b = 0xA1; b <= 0xDF; ++b) {
    const std::string euc{'\x8E', static_cast<char>(b)};
    const std::string sjis = to_sjis(euc);
    ASSERT_EQ(sjis, Euc(euc)) << std::hex << b;
    ASSERT_EQ(euc, Sjis(sjis)) << std::hex << b;
  }
}

// Two EUC rows share one Shift_JIS lead byte. A4 A2 is JIS row 0x24, cell 0x22: the even row adds
// 0x7E to the cell, giving trail A0 under lead 82. An odd row adds 0x1F, or 0x20 from cell 0x60
// on, so that trail 0x7F is skipped. A bad lead costs one "?" and the next byte is read afresh,
// whereas a lead at the very end is dropped without a mark.
TEST(EucToSjis, Table) {
  struct Case {
    const char* name;
    std::string euc;
    std::string sjis;
  };
  const Case cases[] = {
      {"printable ASCII unchanged", "Hello, World ~!", "Hello, World ~!"},
      {"a (even row)", "\xA4\xA2", "\x82\xA0"},
      {"ideographic space (odd row)", "\xA1\xA1", "\x81\x40"},
      {"cell past 0x5F on an odd row", "\xA1\xE0", "\x81\x80"},
      {"control characters stay single", "a\r\nb\tc\x01", "a\r\nb\tc\x01"},
      {"text around pairs", "x\xC6\xFC\xCB\xDCy", "x\x93\xFA\x96\x7B" "y"},
      {"half-width katakana", "\x8E\xB1\x8E\xDF", "\xB1\xDF"},
      {"JIS X 0212 becomes one unknown", "a\x8F\xB0\xA1z", "a?z"},
      {"stray bytes", "\x80\xA0\xFF" "a", "???a"},
      {"lead before ASCII", "\xA4" "a", "?a"},
      {"single shift before a non-kana", "\x8E\x41", "?A"},
      {"cut off at the end", "ab\xA4", "ab"},
      {"single shift cut off", "ab\x8E", "ab"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.sjis, Euc(c.euc));
  }
}

// Two kinds of bad pair differ in length. F0 40 is well formed but has no EUC form, so both bytes
// become one "?". In 82 7F the trail is invalid, so just the lead is replaced and 7F is kept as a
// character of its own.
TEST(SjisToEuc, Table) {
  struct Case {
    const char* name;
    std::string sjis;
    std::string euc;
  };
  const Case cases[] = {
      {"ASCII unchanged", "Hello\r\n\t~", "Hello\r\n\t~"},
      {"a", "\x82\xA0", "\xA4\xA2"},
      {"trail byte that is a backslash", "\x95\x5C", "\xC9\xBD"},
      {"half-width katakana get the single shift", "\xB1\xDF", "\x8E\xB1\x8E\xDF"},
      {"user-defined area is unknown", "\xF0\x40z", "?z"},
      {"invalid trail", "\x82\x7Fz", "?\x7Fz"},
      {"stray bytes", "\x80\xA0\xFD\xFF", "????"},
      {"cut off at the end", "a\x82", "a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.euc, Sjis(c.sjis));
  }
}

// Whatever the ANSI code page, the Shift_JIS bytes are read as Shift_JIS.
TEST(SjisToEuc, IndependentOfTheCodePage) {
  // Under 1252 the byte 82 is not a lead byte, so a converter that asked the system about lead
  // bytes would split the pair.
  for (UINT cp : {1252u, 932u}) {
    tw::testing::ScopedCodePage page(cp);
    EXPECT_EQ("\xA4\xA2" "a", Sjis("\x82\xA0" "a"));
  }
}

// The size includes the terminator. "a" and a pair need 1 + 2 + 1 = 4 bytes; with 3 the whole pair
// is left out. Three kana shrink from six EUC bytes to three and fit in 4, but in the other
// direction each grows to two, so the second no longer fits.
TEST(JapaneseConversions, StopAtTheBufferWithWholeCharacters) {
  struct Case {
    const char* name;
    bool from_euc;
    std::string in;
    int size;
    std::string out;
  };
  const Case cases[] = {
      {"euc exact", true, "a\xA4\xA2", 4, "a\x82\xA0"},
      {"euc pair does not fit", true, "a\xA4\xA2", 3, "a"},
      {"euc kana shrink and fit", true, "\x8E\xB1\x8E\xB2\x8E\xB3", 4, "\xB1\xB2\xB3"},
      {"sjis kana do not fit", false, "\xB1\xB2", 4, "\x8E\xB1"},
      {"sjis pair fits", false, "\x82\xA0", 3, "\xA4\xA2"},
      {"size one", false, "abc", 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.out, c.from_euc ? Euc(c.in, c.size) : Sjis(c.in, c.size));
  }
  // With no room at all, even the terminator is not written. A null source with a usable buffer
  // gives an empty, terminated string instead.
  char untouched = 'x';
  EXPECT_EQ(0, EucToSjis("abc", &untouched, 0));
  EXPECT_EQ(0, SjisToEuc("abc", nullptr, 10));
  EXPECT_EQ('x', untouched);
  char buffer[4] = "zz";
  EXPECT_EQ(0, EucToSjis(nullptr, buffer, 4));
  EXPECT_EQ('\0', buffer[0]);
}

TEST(Utf8Ansi, ConvertsThroughTheCodePage) {
  struct Case {
    const char* name;
    UINT cp;
    std::string utf8;
    std::string ansi;
  };
  const Case cases[] = {
      {"ASCII", 1252, "plain text", "plain text"},
      {"Latin letters", 1252, "Gr\xC3\xBC\xC3\x9F" "e", "Gr\xFC\xDF" "e"},
      {"euro sign", 1252, "\xE2\x82\xAC", "\x80"},
      {"Japanese", 932, "\xE3\x81\x82\xE8\xA1\xA8", "\x82\xA0\x95\x5C"},
      {"half-width katakana", 932, "\xEF\xBD\xB1", "\xB1"},
  };
  // Each row is run in both directions, so the table may hold just characters that survive the
  // round trip. One that does not is tested separately below.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tw::testing::ScopedCodePage page(c.cp);
    char buffer[64];
    EXPECT_EQ(static_cast<int>(c.ansi.size()), Utf8ToAnsi(c.utf8.c_str(), buffer, sizeof buffer));
    EXPECT_EQ(c.ansi, buffer);
    EXPECT_EQ(static_cast<int>(c.utf8.size()), AnsiToUtf8(c.ansi.c_str(), buffer, sizeof buffer));
    EXPECT_EQ(c.utf8, buffer);
  }
  tw::testing::ScopedCodePage page(1252);
  char buffer[16];
  Utf8ToAnsi("\xE3\x81\x82" "a", buffer, sizeof buffer);  // no such character in 1252
  EXPECT_STREQ("?a", buffer);
  Utf8ToAnsi("", buffer, sizeof buffer);
  EXPECT_STREQ("", buffer);
}

// The limit is applied to whole characters. After "ab" one byte is left, too little for a
// double-byte character, so the call returns 2 and leaves that byte unused.
TEST(Utf8Ansi, CutsAtACharacterThatDoesNotFit) {
  tw::testing::ScopedCodePage page(932);
  char buffer[4];
  // Three bytes of room: "a" and one double-byte character, not half of the next.
  EXPECT_EQ(3, Utf8ToAnsi("a\xE3\x81\x82\xE3\x81\x84", buffer, sizeof buffer));
  EXPECT_EQ(std::string("a\x82\xA0"), buffer);
  EXPECT_EQ(2, Utf8ToAnsi("ab\xE3\x81\x82", buffer, sizeof buffer));
  EXPECT_STREQ("ab", buffer);
  char utf8[6];
  // Five bytes of room: one three-byte character, not the first two bytes of the next.
  EXPECT_EQ(3, AnsiToUtf8("\x82\xA0\x82\xA2", utf8, sizeof utf8));
  EXPECT_EQ(std::string("\xE3\x81\x82"), utf8);
}

TEST(Utf8Ansi, LongSourcesConvertWhole) {
  tw::testing::ScopedCodePage page(932);
  std::string utf8;
  // Each round adds 3 + 1 bytes of UTF-8, which become 2 + 1 bytes in code page 932: 24,000 and
  // 18,000 bytes in all.
  for (int i = 0; i < 6000; ++i) utf8 += "\xE3\x81\x82" "b";  // 12,000 source characters
  std::string ansi(30000, '\0');
  int n = Utf8ToAnsi(utf8.c_str(), ansi.data(), static_cast<int>(ansi.size()));
  ASSERT_EQ(18000, n);
  EXPECT_EQ("\x82\xA0" "b", ansi.substr(17997, 3));
  std::string back(30000, '\0');
  EXPECT_EQ(24000, AnsiToUtf8(ansi.c_str(), back.data(), static_cast<int>(back.size())));
  // The buffer is longer than the text, so the comparison goes through c_str() to stop at the
  // terminator.
  EXPECT_EQ(utf8, back.c_str());
  // A buffer shorter than the text keeps its end: at most size - 1 bytes.
  std::string small(101, '\x55');
  // 100 bytes are free for text. 33 groups of three take 99, and the next character needs two
  // bytes, so the terminator goes to index 99 and the last byte keeps its filler.
  EXPECT_EQ(99, Utf8ToAnsi(utf8.c_str(), small.data(), 101));
  EXPECT_EQ('\0', small[99]);
  EXPECT_EQ('\x55', small[100]);
}
