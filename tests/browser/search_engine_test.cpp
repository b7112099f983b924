// The search engines' list file, the keyword encodings, shortcut prefixes,
// the words of a search and the partner service's text rule.
#include <gtest/gtest.h>

#include <string>

#include "browser/SearchEngine.h"
#include "core/IniTable.h"
#include "platform/testing/base.h"

namespace {

// EncodeSearchKeyword() rewrites the string in place, so a copy is passed and returned. Of the
// engine's fields just Encode is set; the others keep their defaults.
std::string Encoded(const std::string& text, int nEncode) {
  CSearchEngine engine;
  engine.Encode = nEncode;
  CString s(std::string_view(text.data(), text.size()));
  EncodeSearchKeyword(s, engine);
  return s.str();
}

std::string Repeat(const std::string& piece, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += piece;
  return out;
}

// In code page 932: "あ" is 82 A0, "ア" 83 41 (its trail byte the letter A).
const std::string kA = "\x82\xA0";
// The trail byte 41 would stay unescaped as a plain letter A. Encoding byte by byte without regard
// to pairs would therefore give "%83A" in mode 1 instead of "%83%41".
const std::string kKatakanaA = "\x83\x41";

TEST(EncodeSearchKeyword, EveryModeOverTheTable) {
  tw::testing::ScopedCodePage page(932);
  struct Case {
    const char* name;
    std::string text;
    int encode;
    std::string expected;
  };
  // Mode 0 escapes eight special characters with lower-case digits and leaves double-byte text
  // alone. Modes 1 to 3 write a blank as + and use capitals: 1 escapes the bytes as they are, 2
  // converts to UTF-8 and 3 to EUC first. A character cut off at the end survives in mode 1 as %82
  // but is dropped in mode 3. The long rows grow up to 4.5 times, from 6,000 bytes to 27,000.
  const Case cases[] = {
      {"blank and ampersand, nothing", "a b&c", 0, "a%20b%26c"},
      {"blank and ampersand, URL", "a b&c", 1, "a+b%26c"},
      {"blank and ampersand, UTF-8", "a b&c", 2, "a+b%26c"},
      {"blank and ampersand, EUC", "a b&c", 3, "a+b%26c"},
      {"an unknown mode is nothing", "a b&c", 7, "a%20b%26c"},
      {"the eight characters, lower-case digits", " #&+,;=?", 0, "%20%23%26%2b%2c%3b%3d%3f"},
      {"tilde, nothing", "~", 0, "~"},
      {"tilde, URL", "~", 1, "%7E"},
      {"tilde, UTF-8", "~", 2, "%7E"},
      {"tilde, EUC", "~", 3, "%7E"},
      {"unreserved stay", "Az_0.9*-", 1, "Az_0.9*-"},
      {"pair with a letter trail, nothing", kKatakanaA, 0, kKatakanaA},
      {"pair with a letter trail, URL", kKatakanaA, 1, "%83%41"},
      {"pair with a letter trail, UTF-8", kKatakanaA, 2, "%E3%82%A2"},
      {"pair with a letter trail, EUC", kKatakanaA, 3, "%A5%A2"},
      {"hiragana, nothing", kA, 0, kA},
      {"hiragana, URL", kA, 1, "%82%A0"},
      {"hiragana, UTF-8", kA, 2, "%E3%81%82"},
      {"hiragana, EUC", kA, 3, "%A4%A2"},
      {"a lone lead byte at the end, URL", "a\x82", 1, "a%82"},
      {"a character cut off at the end, EUC", "a\x82", 3, "a"},
      {"control characters", "\x01\t", 1, "%01%09"},
      {"3,000 characters, URL", Repeat(kA, 3000), 1, Repeat("%82%A0", 3000)},
      {"3,000 characters, UTF-8", Repeat(kA, 3000), 2, Repeat("%E3%81%82", 3000)},
      {"3,000 characters, EUC", Repeat(kA, 3000), 3, Repeat("%A4%A2", 3000)},
      {"100,000 bytes, UTF-8", std::string(100000, 'k'), 2, std::string(100000, 'k')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.expected, Encoded(c.text, c.encode));
  }
}

TEST(EncodeSearchKeyword, InTheWesternCodePageEveryHighByteIsOne) {
  tw::testing::ScopedCodePage page(1252);
  // In code page 1252 E9 is a character by itself, so the t behind it stays. Under 932 it would be
  // a lead byte and take the t as its trail.
  EXPECT_EQ("%E9t%E9", Encoded("\xE9t\xE9", 1));
  EXPECT_EQ("%C3%A9", Encoded("\xE9", 2));
}

TEST(ShortcutPrefix, TheLetterAndItsBlank) {
  tw::testing::ScopedCodePage page(932);
  struct Case {
    const char* text;
    bool prefix;
    char letter;
    int length;
  };
  // The length is the number of bytes to take off the text: 2 with a normal blank, 3 with the
  // two-byte full-width one. A prefix needs one letter, a blank and something after it, so "g "
  // alone is none. The letter comes back in the case it was typed.
  const Case cases[] = {
      {"g news", true, 'g', 2},    {"G news", true, 'G', 2},        {"g", false, 0, 0},
      {"g ", false, 0, 0},         {"gg news", false, 0, 0},        {"1 news", false, 0, 0},
      {"g\x81\x40news", true, 'g', 3}, {"g\x81\x40", false, 0, 0}, {"\x82\xA0 x", false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TCHAR letter = 0;
    int length = 0;
    EXPECT_EQ(c.prefix, ParseShortcutPrefix(c.text, letter, length) != FALSE);
    // The outputs are compared just when a prefix was found; their values otherwise are not part
    // of what is tested.
    if (c.prefix) {
      EXPECT_EQ(c.letter, letter);
      EXPECT_EQ(c.length, length);
    }
  }
}

TEST(ShortcutPrefix, TheFirstEngineWithTheLetter) {
  CSearchEngineList engines(4);
  // Shortcuts count from a = 1, so 7 is g and 26 is z. Engines 1 and 3 share g, and the lower
  // index wins.
  engines[1].Shortcut = 7;
  engines[3].Shortcut = 7;
  engines[2].Shortcut = 26;
  EXPECT_EQ(1, engines.FindByShortcut('g'));
  EXPECT_EQ(1, engines.FindByShortcut('G'));
  EXPECT_EQ(2, engines.FindByShortcut('z'));
  EXPECT_EQ(-1, engines.FindByShortcut('x'));
  // '`' comes directly before 'a' and would work out as 0, which is the value engine 0 has by
  // default.
  EXPECT_EQ(-1, engines.FindByShortcut('`'));  // Shortcut 0 is none
}

TEST(SplitSearchWords, BlanksOfBothWidthsOnCharacterBoundaries) {
  tw::testing::ScopedCodePage page(932);
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> words;
  };
  // The literal in the second row is split before "b", since \x40b would be read as one escape. In
  // the third row the bytes are 83 81 and then 40, so a search for 81 40 that ignored character
  // boundaries would cut a character in half.
  const Case cases[] = {
      {"blanks", "  a  bc ", {"a", "bc"}},
      {"full-width blank", "a\x81\x40" "b", {"a", "b"}},
      // "メ" is 83 81: the 81 40 that follows across the two characters is
      // no blank.
      {"no split across characters", "\x83\x81\x40", {"\x83\x81\x40"}},
      {"only blanks", " \x81\x40 ", {}},
      {"a lone lead byte at the end", "a \x81", {"a", "\x81"}},
      {"empty", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CStringArray words;
    SplitSearchWords(c.text.c_str(), words);
    std::vector<std::string> got;
    for (INT_PTR i = 0; i < words.GetSize(); ++i) got.push_back(words[i].str());
    EXPECT_EQ(c.words, got);
  }
}

TEST(PartnerKeywordText, WhatGoesToTheService) {
  struct Case {
    const char* text;
    bool qualifies;
  };
  // A dot makes the text an address unless it also has a blank or a non-ASCII character. "://"
  // rules it out even with a blank. A scheme counts at the start alone, so "abc about:blank" is
  // still a keyword.
  const Case cases[] = {
      {"abc", true},
      {"abc.def", false},
      {"abc def.ghi", true},
      {"\x82\xA0.jp", true},
      {"http://abc", false},
      {"x://abc def", false},
      {"javascript:alert(1)", false},
      // Addresses that open as they are.
      {"about:blank", false},
      {"ABOUT:blank", false},
      {"File:x", false},
      {"mailto:a", false},
      {"DATA:text/plain,a", false},
      {"C:\\temp", false},
      {"c:/temp", false},
      {"abc about:blank", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.qualifies, IsPartnerKeywordText(c.text) != FALSE);
  }
  EXPECT_EQ("http://keyword.example.jp/cns.dll?type=ab&fm=590&agent=&bypass=2&partner=tarnwick&name=a+b%26",
            MakePartnerKeywordURL("a b&").str());
}

class SearchIni : public ::testing::Test {
 protected:
  CSearchEngineList LoadText(const std::string& text) {
    m_folder.write("Search.ini", text);
    CSearchEngineList engines;
    // LoadText() returns the list, so the result of Load() is kept in the member. It belongs to
    // the latest call.
    m_bLoaded = engines.Load(m_folder.win("Search.ini").c_str());
    return engines;
  }
  tw::testing::TempFolder m_folder;
  BOOL m_bLoaded = FALSE;
};

TEST_F(SearchIni, WrittenAndReadBack) {
  CSearchEngineList engines(2);
  // Lock, Encode, Shortcut and Icon get the different values 1 to 4, so two fields swapped in
  // writing or reading would show up below.
  engines[0] = {"Alpha", "http://a.example/?q=", "&x=\"1\"", 1, 2, 3, 4};
  engines[1] = {"Group", "group:Alpha|Beta", "", 0, 0, 0, 0};
  ASSERT_TRUE(engines.Save(m_folder.win("Search.ini").c_str()));
  const std::string text = m_folder.read("Search.ini");
  EXPECT_EQ(0u, text.find("[SearchEngine]\r\nSearchEngineCount=2\r\nSearchEngine0_Name=\"Alpha\"\r\n"
                          "SearchEngine0_First=\"http://a.example/?q=\"\r\n"))
      << text;
  CSearchEngineList back;
  ASSERT_TRUE(back.Load(m_folder.win("Search.ini").c_str()));
  ASSERT_EQ(2u, back.size());
  EXPECT_EQ("Alpha", back[0].Name.str());
  // The value contains quotes of its own; they must survive the pair that the file puts around it.
  EXPECT_EQ("&x=\"1\"", back[0].Last.str());
  EXPECT_EQ(1, back[0].Lock);
  EXPECT_EQ(2, back[0].Encode);
  EXPECT_EQ(3, back[0].Shortcut);
  EXPECT_EQ(4, back[0].Icon);
  EXPECT_TRUE(back[1].IsGroup());
  EXPECT_EQ("", back[1].Last.str());
}

TEST_F(SearchIni, MissingKeysReadTheirDefaults) {
  const CSearchEngineList engines = LoadText("[SearchEngine]\r\nSearchEngineCount=2\r\nSearchEngine1_Name=B\r\n"
                                             "SearchEngine1_Encode=x\r\n");
  EXPECT_TRUE(m_bLoaded);
  ASSERT_EQ(2u, engines.size());
  // Engine 0 has no keys at all but still takes its place, because the count says two. Missing
  // texts read as "<error>" and missing numbers as 0, as does the "x" given for engine 1's Encode.
  EXPECT_EQ("<error>", engines[0].Name.str());
  EXPECT_EQ("<error>", engines[0].First.str());
  EXPECT_EQ("<error>", engines[0].Last.str());
  EXPECT_EQ("B", engines[1].Name.str());
  EXPECT_EQ(0, engines[1].Encode);
  EXPECT_EQ(0, engines[1].Icon);
}

TEST_F(SearchIni, ADamagedCountIsBoundedByTheKeysOfTheSection) {
  const CSearchEngineList engines =
      LoadText("[SearchEngine]\r\nSearchEngineCount=2000000\r\nSearchEngine0_Name=A\r\n");
  EXPECT_TRUE(m_bLoaded);
  // The count asks for two million engines while the section has keys for one. The list stops at
  // INI_LIST_SLACK, so a damaged number cannot make it grow without bound.
  EXPECT_EQ(static_cast<size_t>(INI_LIST_SLACK), engines.size());
  EXPECT_EQ("A", engines[0].Name.str());
  // A small damaged count still reads as it always did.
  EXPECT_EQ(3u, LoadText("[SearchEngine]\r\nSearchEngineCount=3\r\n").size());
  // A negative count gives an empty list.
  EXPECT_EQ(0u, LoadText("[SearchEngine]\r\nSearchEngineCount=-5\r\n").size());
}

TEST_F(SearchIni, LongValuesAreCutAndAMissingFileIsAnEmptyList) {
  const CSearchEngineList engines =
      LoadText("[SearchEngine]\r\nSearchEngineCount=1\r\nSearchEngine0_First=" + std::string(100000, 'f') + "\r\n");
  ASSERT_EQ(1u, engines.size());
  EXPECT_EQ(INI_MAX_CSTRING, engines[0].First.GetLength());
  // The list starts with three engines to show that Load() clears what was there before.
  CSearchEngineList none(3);
  // A missing file counts as success with nothing in it, unlike one that exists and cannot be
  // read.
  EXPECT_TRUE(none.Load(m_folder.win("Missing.ini").c_str()));
  EXPECT_TRUE(none.empty());
}

TEST_F(SearchIni, AFileThatCannotBeReadIsReported) {
  CreateDirectoryA(m_folder.win("Search.ini").c_str(), nullptr);
  CSearchEngineList engines(3);
  EXPECT_FALSE(engines.Load(m_folder.win("Search.ini").c_str()));
  // The old engines are gone after a failed load too, so the return value is what tells this case
  // from an empty list.
  EXPECT_TRUE(engines.empty());
}

}  // namespace
