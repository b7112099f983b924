// The program's string table served by the thread's language.
#include <gtest/gtest.h>
#include <platform/testing/base.h>
#include <platform/testing/locale.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <string_view>

#include "core/StringResource.h"
#include "res/resource.h"

namespace {

using tw::testing::ScopedCodePage;
using tw::testing::ScopedThreadLocale;

struct Case {
  std::string_view name;
  LCID locale;
  UINT code_page;
  UINT id;
  std::string_view expected;  // bytes in the code page
};

constexpr Case kCases[] = {
    {"English", 0x0409, 1252, IDS_ADDRESS_BAR, "Address"},
    {"English, another id", 0x0409, 1252, IDS_DK_NOT_OPEN, "may not display correctly"},
    {"Japanese", 0x0411, 932, IDS_ADDRESS_BAR, "\x83\x41\x83\x68\x83\x8C\x83\x58"},  // アドレス
    {"Japanese, same text as English", 0x0411, 932, IDS_DK_ACTIVEX1, "ActiveX"},
    {"Japanese falls back to English", 0x0411, 932, IDS_PRODUCT_URL, "http://tarnwick.example.net/"},
    {"Japanese neutral sub-language", 0x0011, 932, IDS_SEARCH_BAR, "\x8C\x9F\x8D\xF5"},  // 検索
    {"other language gets English", 0x0407, 1252, IDS_LINKS_BAR, "Links"},
    {"English under code page 932", 0x0409, 932, IDS_OUTPUT_BAR, "Output"},
    // LoadStringA answers in the process's code page, which cannot show kana.
    {"Japanese under code page 1252", 0x0411, 1252, IDS_SEARCH_BAR, "??"},
};

// Loads each string twice, through LoadStringA and through LoadStringResource, and expects the
// same bytes. The locale chooses the text and the code page its encoding: the two characters of
// the Japanese search bar name take four bytes in 932 and become two question marks in 1252.
TEST(Resources, LoadStringByThreadLanguage) {
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    ScopedCodePage cp(c.code_page);
    ScopedThreadLocale locale(c.locale);
    char buf[256];
    // The filler shows that the terminator was written by the call: "Address" returns 7, and
    // buf[7] must have changed from 'S' to zero.
    std::memset(buf, 'S', sizeof buf);
    int n = LoadStringA(nullptr, c.id, buf, sizeof buf);
    EXPECT_EQ(std::string(buf, n > 0 ? static_cast<size_t>(n) : 0), c.expected);
    EXPECT_EQ(buf[n > 0 ? n : 0], '\0');
    EXPECT_EQ(std::string(LoadStringResource(c.id)), c.expected);
  }
}

TEST(Resources, UnknownIdIsEmpty) {
  // Seven letters and the terminator fill the buffer, so the empty string expected below can come
  // only from the call clearing it.
  char buf[8] = "sentine";
  // Cleared first, so that the error code checked below was set by this lookup.
  SetLastError(0);
  EXPECT_EQ(LoadString(nullptr, 4242, buf, sizeof buf), 0);
  EXPECT_STREQ(buf, "");
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
  EXPECT_TRUE(LoadStringResource(4242).IsEmpty());
}

TEST(Resources, ShortBufferCutsWholeCharacters) {
  // The size counts the terminator. In the Japanese row with size 4, three bytes remain for text;
  // the first character takes two and the second no longer fits, so the result is 2 bytes long.
  struct Cut {
    std::string_view name;
    LCID locale;
    UINT code_page;
    int size;
    std::string_view expected;
  };
  const Cut cuts[] = {
      {"English", 0x0409, 1252, 5, "Addr"},
      {"one byte", 0x0409, 1252, 1, ""},
      {"Japanese, even", 0x0411, 932, 5, "\x83\x41\x83\x68"},
      {"Japanese, not splitting a character", 0x0411, 932, 4, "\x83\x41"},
  };
  for (const auto& c : cuts) {
    SCOPED_TRACE(c.name);
    ScopedCodePage cp(c.code_page);
    ScopedThreadLocale locale(c.locale);
    char buf[16];
    std::memset(buf, 'S', sizeof buf);
    int n = LoadStringA(nullptr, IDS_ADDRESS_BAR, buf, c.size);
    EXPECT_EQ(n, static_cast<int>(c.expected.size()));
    EXPECT_EQ(std::string(buf), c.expected);
    EXPECT_EQ(buf[c.size], 'S');  // nothing written past the buffer
  }
}

// A missing buffer and a size of zero are both refused with 0, and with size zero the buffer is
// left untouched, without even a terminator.
TEST(Resources, NoBufferIsAnError) {
  SetLastError(0);
  EXPECT_EQ(LoadStringA(nullptr, IDS_ADDRESS_BAR, nullptr, 10), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  char buf[4] = "abc";
  EXPECT_EQ(LoadStringA(nullptr, IDS_ADDRESS_BAR, buf, 0), 0);
  EXPECT_STREQ(buf, "abc");
}

// The version resource is carried in the executable itself, where the
// version functions look for it: the first UTF-16 key "VS_VERSION_INFO" after
// a node header, followed by the fixed information with its signature.
TEST(Resources, VersionResourceIsInTheExecutable) {
  char path[MAX_PATH];
  ASSERT_GT(GetModuleFileNameA(nullptr, path, MAX_PATH), 0u);
  HANDLE file =
      CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  std::string bytes(GetFileSize(file, nullptr), '\0');
  DWORD read = 0;
  ASSERT_TRUE(ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr));
  CloseHandle(file);

  const std::u16string key = u"VS_VERSION_INFO";
  // The key is searched with its UTF-16 terminator, 16 units or 32 bytes, so a longer name
  // starting with the same letters does not match.
  std::string needle(reinterpret_cast<const char*>(key.c_str()), (key.size() + 1) * 2);
  // Reads a little-endian 16-bit value; going through unsigned char keeps bytes above 0x7F from
  // being sign-extended.
  auto word = [&](size_t at) {
    return static_cast<unsigned>(static_cast<unsigned char>(bytes[at]) |
                                 (static_cast<unsigned char>(bytes[at + 1]) << 8));
  };
  size_t found = std::string::npos;
  // The key text can also occur elsewhere in the program, for instance as the literal above, so a
  // match counts only with a fitting header. The three words before the key are the block length,
  // the value length and the type, where 0 means binary.
  for (size_t at = bytes.find(needle); at != std::string::npos; at = bytes.find(needle, at + 1)) {
    // A real block: its value is the 52-byte fixed information.
    if (at >= 6 && word(at - 4) == 52 && word(at - 2) == 0) {
      found = at - 6;
      break;
    }
  }
  ASSERT_NE(found, std::string::npos);
  // 6 bytes of header and 32 of key make 38, and 2 more reach 40, the next multiple of four.
  size_t fixed = found + 6 + needle.size() + 2;  // header, key, padding to 32 bits
  EXPECT_EQ(word(fixed) | (word(fixed + 2) << 16), 0xFEEF04BDu);
  EXPECT_EQ(word(fixed + 8) | (word(fixed + 10) << 16), (1u << 16) | 56u);  // file version 1.56
  // The first header word is the length of the whole block, nested blocks included, so
  // "FileVersion" has to be found inside the version resource and not just somewhere in the
  // program.
  std::string block = bytes.substr(found, word(found));
  const std::u16string file_version = u"FileVersion";
  EXPECT_NE(block.find(std::string(reinterpret_cast<const char*>(file_version.c_str()), file_version.size() * 2)),
            std::string::npos);
}

}  // namespace
