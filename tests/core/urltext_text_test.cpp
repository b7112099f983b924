// The URL at the start of a text, wildcard matching, the parts of a URL and
// menu captions.
#include <fnmatch.h>
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "core/URLText.h"
#include "platform/testing/base.h"

using tw::testing::ScopedCodePage;

TEST(ExtractURLFromText, TakesTheURLAtTheStart) {
  struct Case {
    const char* name;
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"plain", "http://example.com/a/b.html", "http://example.com/a/b.html"},
      {"ftp", "ftp://files.example.com/pub/", "ftp://files.example.com/pub/"},
      {"lost first letter after blanks", "  \t ttp://host.example/path/x.cgi?a=1 and more words",
       "http://host.example/path/x.cgi?a=1"},
      {"leading line breaks", "\r\n\v\fhttp://a/", "http://a/"},
      {"stops at the first other character", "http://a/b<c", "http://a/b"},
      {"stops at a quote", "http://a/\"b", "http://a/"},
      {"every accepted punctuation", "http://h/~-_@()%#&/?:;+=!,.\\x", "http://h/~-_@()%#&/?:;+=!,.\\x"},
      {"broken over lines is joined", "http://example.com/a\r\nb/c\nd", "http://example.com/ab/cd"},
      {"stops at a non-ASCII byte", "http://a/b\x82\xA0z", "http://a/b"},
      {"mailto is not a URL here", "mailto:someone@example.com", ""},
      {"host without scheme", "www.example.com/index.html", ""},
      {"https is not taken", "https://example.com/", ""},
      {"scheme in capitals", "HTTP://example.com/", ""},
      {"text before the URL", "see http://a/", ""},
      {"empty", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CString(c.expected), ExtractURLFromText(c.text));
  }
  EXPECT_EQ(CString(), ExtractURLFromText(nullptr));
}

TEST(ExtractURLFromText, HoldsAtMost4095Characters) {
  std::string text = "http://h/" + std::string(5000, 'a');
  CString url = ExtractURLFromText(text.c_str());
  EXPECT_EQ(4095, url.GetLength());
  EXPECT_EQ(text.substr(0, 4095), url.str());

  CString restored = ExtractURLFromText(("ttp://h/" + std::string(5000, 'a')).c_str());
  EXPECT_EQ(4095, restored.GetLength());
  EXPECT_EQ('h', restored[0]);
}

TEST(WildcardMatch, Table) {
  struct Case {
    const char* pattern;
    const char* text;
    BOOL expected;
  };
  const Case cases[] = {
      {"*.JPG", "photo.jpg", TRUE},
      {"*.jpg", "PHOTO.JPG", TRUE},
      {"*.jpg", "photo.jpeg", FALSE},
      {"a?", "a", FALSE},  // '?' never matches at the end of the text
      {"?", "", FALSE},
      {"abc*", "abc", TRUE},  // '*' matches an empty rest
      {"*", "", TRUE},
      {"", "", TRUE},
      {"", "a", FALSE},
      {"http://*.example.com/*", "http://ads.example.com/banner.gif", TRUE},
      {"http://*.example.com/*", "http://example.com/banner.gif", FALSE},
      {"*ad*ban*", "http://ad.host/x/banner", TRUE},
      {"a*b*c", "aXbYbZc", TRUE},
      {"a*b*c", "aXbYbZ", FALSE},
      {"**a", "a", TRUE},
      {"[ab]", "[AB]", TRUE},  // no character classes
      {"a\\*", "A\\xyz", TRUE},  // no escapes
      {"\xC4*", "\xC4rger", TRUE},  // bytes outside ASCII compare exactly
      {"\xE4*", "\xC4rger", FALSE},
      {"\x82\xA0?", "\x82\xA0\x82", TRUE},  // a double-byte character is two bytes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pattern) + " / " + c.text);
    EXPECT_EQ(c.expected, WildcardMatch(c.pattern, c.text));
  }
  EXPECT_TRUE(WildcardMatch(nullptr, nullptr));
}

// Patterns of many '*' against long texts that fail only at the end: a
// matcher that tries every split of the text between the stars would take
// longer than the age of the universe here; the answer comes at once.
TEST(WildcardMatch, ManyStarsOnALongTextStillGiveAnAnswer) {
  std::string stars;
  for (int i = 0; i < 40; ++i) stars += "*a";
  const std::string as(2000, 'a');
  EXPECT_FALSE(WildcardMatch((stars + "*b").c_str(), as.c_str()));
  EXPECT_TRUE(WildcardMatch((stars + "*").c_str(), as.c_str()));
  EXPECT_TRUE(WildcardMatch((stars + "*b").c_str(), (as + "b").c_str()));
  EXPECT_TRUE(WildcardMatch((stars + "?b").c_str(), (as + "b").c_str()));
}

// Agrees with the C library's matcher (case folding, no escapes, no
// special treatment of '/' or a leading '.') on patterns of a small alphabet.
TEST(WildcardMatch, AgreesWithFnmatch) {
  std::mt19937 random(20070601);
  const char kPatternAlphabet[] = "abAB*?*./";
  const char kTextAlphabet[] = "abAB./";
  auto make = [&](const char* alphabet, size_t alphabet_size, int max_len) {
    std::string s(std::uniform_int_distribution<int>(0, max_len)(random), ' ');
    for (char& ch : s) ch = alphabet[std::uniform_int_distribution<size_t>(0, alphabet_size - 1)(random)];
    return s;
  };
  int matches = 0;
  for (int i = 0; i < 20000; ++i) {
    std::string pattern = make(kPatternAlphabet, sizeof kPatternAlphabet - 1, 8);
    std::string text = make(kTextAlphabet, sizeof kTextAlphabet - 1, 10);
    bool expected = fnmatch(pattern.c_str(), text.c_str(), FNM_CASEFOLD | FNM_NOESCAPE) == 0;
    ASSERT_EQ(expected, WildcardMatch(pattern.c_str(), text.c_str()) != FALSE) << pattern << " / " << text;
    matches += expected;
  }
  EXPECT_GT(matches, 1000);  // the generated cases are not all failures
}

TEST(URLParts, DirectoryRootAndFragment) {
  struct Case {
    const char* name;
    const char* url;
    BOOL add;
    const char* directory;
    const char* root;
  };
  const Case cases[] = {
      {"web page", "http://host/a/b/page.html", TRUE, "http://host/a/b/", "http://host/"},
      {"web page without separator", "http://host/a/b/page.html", FALSE, "http://host/a/b", "http://host"},
      {"host alone", "http://host", TRUE, "http://", "http://host/"},
      {"host and slash", "http://host/", TRUE, "http://host/", "http://host/"},
      {"doubled slash before the file", "http://h/a//p.html", TRUE, "http://h/a/", "http://h/"},
      {"doubled backslash before the file", "C:\\dir\\\\f.html", TRUE, "C:\\dir\\", "C:\\dir\\"},
      {"drive path", "C:\\dir\\sub\\file.html", TRUE, "C:\\dir\\sub\\", "C:\\dir\\"},
      {"drive path without separator", "C:\\dir\\sub\\file.html", FALSE, "C:\\dir\\sub", "C:\\dir"},
      {"backslash wins over slash", "http://host/a\\b/c", TRUE, "http://host/a\\", "http://host/"},
      {"no separator at all", "about:blank", TRUE, "/", "about:blank/"},
      {"no separator, no add", "about:blank", FALSE, "", "about:blank"},
      {"file URL with a drive", "file://C:\\dir\\sub\\f.html", TRUE, "file://C:\\dir\\sub\\", "file://C:\\dir\\"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CString(c.directory), GetURLDirectory(c.url, c.add));
    EXPECT_EQ(CString(c.root), GetURLRoot(c.url, c.add));
  }
  // A directory that ends in its separator gets no second one, except where
  // the cut falls inside the scheme's mark or on an empty host's slash.
  EXPECT_EQ(CString("file:///"), GetURLDirectory("file:///p.html", TRUE));
  EXPECT_EQ(CString("file:///a/"), GetURLDirectory("file:///a//p.html", TRUE));
  EXPECT_EQ(CString("/"), GetURLDirectory("/p.html", TRUE));
  EXPECT_EQ(CString("http://h/p.html"), StripURLFragment("http://h/p.html#top"));
  EXPECT_EQ(CString("http://h/p.html#a"), StripURLFragment("http://h/p.html#a#b"));
  EXPECT_EQ(CString("http://h/p.html"), StripURLFragment("http://h/p.html"));
}

// In Shift_JIS the second byte of a character may be 0x5C ('\'), so a
// separator is looked for character by character.
TEST(URLParts, DoubleByteAware) {
  ScopedCodePage sjis(932);
  // "\x95\x5C" is one character (a form of "table") ending in a backslash byte.
  EXPECT_EQ(CString("C:\\dir\\"), GetURLDirectory("C:\\dir\\\x95\x5C.html", TRUE));
  EXPECT_EQ(CString("C:\\\x95\x5C\\"), GetURLDirectory("C:\\\x95\x5C\\f.html", TRUE));
  // A directory ending in that character still gets its separator.
  EXPECT_EQ(CString("C:\\\x95\x5C\\"), GetURLDirectory("C:\\\x95\x5C\\", TRUE));
  EXPECT_EQ(CString("C:\\d\x95\x5C\\"), GetURLRoot("C:\\d\x95\x5C\\x\\y", TRUE));
  EXPECT_EQ(CString("http://h/\x95\x5C"), GetURLDirectory("http://h/\x95\x5C/x", FALSE));
}

TEST(URLParts, OnlyBytesThatAreNoURICharactersAreEncoded) {
  struct Case {
    const char* name;
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"the URI's own characters stay", "a@b.test?subject=x&cc=c;d/e:f#g[h]!$'()*+,~-._",
       "a@b.test?subject=x&cc=c;d/e:f#g[h]!$'()*+,~-._"},
      {"escapes stay", "a%40b%2c%2C", "a%40b%2c%2C"},
      {"a percent that starts no escape", "100% %4 %G1 %", "100%25%20%254%20%25G1%20%25"},
      {"marks that end arguments", "a b\"c\\d", "a%20b%22c%5Cd"},
      {"other marks", "<>^`{|}", "%3C%3E%5E%60%7B%7C%7D"},
      {"control and high bytes", "\x01\t\r\n\x7F\x80\xE9\xFF", "%01%09%0D%0A%7F%80%E9%FF"},
      {"empty", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CString(c.expected), EncodeNonURIBytes(c.text));
  }
  EXPECT_EQ(CString(), EncodeNonURIBytes(nullptr));
}

TEST(MakeMenuText, Table) {
  struct Case {
    const char* name;
    const char* caption;
    BOOL mnemonic;
    const char* used_before;  // NULL: no list
    const char* expected;
    const char* used_after;
  };
  const Case cases[] = {
      {"first letter", "R&D", TRUE, "", "&R&&D", "R"},
      {"letter already used", "R&D", TRUE, "R", "R&&&D", "RD"},
      {"no mnemonic", "R&D", FALSE, "", "R&&D", ""},
      {"no list", "news", TRUE, nullptr, "&news", nullptr},
      {"case-blind against the list", "abc", TRUE, "AB", "ab&c", "ABC"},
      {"digit", "2007 news", TRUE, "", "&2007 news", "2"},
      {"nothing free", "ab", TRUE, "AB", "ab", "AB"},
      {"only punctuation", "-- ! --", TRUE, "", "-- ! --", ""},
      {"only the first gets one", "aa", TRUE, "", "&aa", "A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CString used(c.used_before);
    EXPECT_EQ(CString(c.expected), MakeMenuText(c.caption, c.mnemonic, c.used_before ? &used : nullptr));
    if (c.used_after) EXPECT_EQ(CString(c.used_after), used);
  }
}

TEST(MakeMenuText, CopiesDoubleByteCharactersWhole) {
  ScopedCodePage sjis(932);
  CString used;
  // The trail byte 0x41 ('A') of the first character is not a letter of its
  // own; '&' goes before the real 'b'.
  EXPECT_EQ(CString("\x83\x41&b"), MakeMenuText("\x83\x41" "b", TRUE, &used));
  EXPECT_EQ(CString("B"), used);
  // Half-width katakana are single bytes: the '&' after one is doubled.
  EXPECT_EQ(CString("\xB1&&&x"), MakeMenuText("\xB1&x", TRUE, nullptr));
}
