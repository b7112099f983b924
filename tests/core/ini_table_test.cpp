// The INI codec: bytes in, gets and sets, bytes out.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "core/IniTable.h"
#include "platform/testing/base.h"

using namespace std::string_literals;

namespace {

// Uses EXPECT_TRUE because gtest's ASSERT macros return without a value and do not compile in a
// function that returns one. A failed save therefore still yields a string, and the caller's
// comparison follows.
std::string Saved(const CIniTable& table) {
  CIniBytes image;
  EXPECT_TRUE(table.SaveImage(image));
  return std::string(image.begin(), image.end());
}

// Takes the length from the view, not from a terminator, so input with NUL bytes inside reaches
// the parser whole. Those cases need the "s" literal suffix, since a plain literal would be cut at
// its first NUL.
CIniTable Loaded(std::string_view bytes) {
  CIniTable table;
  EXPECT_TRUE(table.Load(bytes.data(), bytes.size()));
  return table;
}

// Everything the table holds, blank-named keys and empty sections included.
std::string Dump(const CIniTable& table) {
  // One line per section, in the table's order: section 0, which holds the keys before any header,
  // shows as "<>", and comments carry "#:". "[S]\nk=v\n" gives "<>\n<S> k=v\n". This reveals
  // records that saving leaves out and that lookups cannot reach.
  std::string out;
  for (int s = 0; s < table.GetSectionCount(); ++s) {
    out += s == 0 ? "<>" : "<" + std::string(table.GetSectionName(s)) + ">";
    for (int k = 0; k < table.GetKeyCount(s); ++k) {
      out += table.IsComment(s, k) ? " #:" : " ";
      out += table.GetKeyName(s, k);
      out += "=";
      out += table.GetKeyValue(s, k);
    }
    out += "\n";
  }
  return out;
}

// Section and key must not be null here, because the test builds a std::string from each for its
// trace. The fields of a Set may be null, which is how refused sets are tried.
struct Get {
  const char* section;
  const char* key;
  const char* expected;  // NULL: the default answers
};

// Picks the method: RAW stores the text as given through SetRawString, QUOTED adds quotes to a
// non-empty value through SetString, INT goes through SetInt.
enum SetKind { RAW, QUOTED, INT };
struct Set {
  SetKind kind;
  const char* section;
  const char* key;
  const char* value;  // INT: decimal text
  BOOL result;
};

// One run through the codec: load, then the sets, then the gets, then the saved bytes. A get in a
// case with sets therefore sees the changed table.
struct Case {
  std::string_view name;
  std::string load;
  std::vector<Get> gets;  // asked after the sets
  std::vector<Set> sets;
  std::string saved;
  bool saved_loads_same = true;  // saving the saved bytes' table gives them again
};

// Both strings have to stand before kCases, which keeps c_str() pointers into k255 and builds its
// bytes from k300. The limit counts a comment's '#' too: '#' and 300 letters are cut to '#' and
// 254.
const std::string k300(300, 'n');
const std::string k255(255, 'n');

// Saved text ends its lines in CR LF and puts an empty line after each section, with no header for
// section 0. Values are stored as they came and cleaned on reading: `  a "b"  ` is first trimmed
// to `a "b"`, then loses one quote at each end where there is one, leaving `a "b`. Names match
// without regard to ASCII case, and with bytes above 0x7F both IniHash and lstrcmpi must agree:
// "\x8A\xE9" and "\x9A\xC9" both hash to -259, so they can match under code page 1252.
const Case kCases[] = {
    // The format.
    {"example of four lines", "a=1\n[S]\n# note\nk = \"x\" \n", {{"s", "K", "x"}, {"", "a", nullptr}}, {},
     "a=1\r\n\r\n[S]\r\n# note\r\nk= \"x\" \r\n\r\n"},
    {"every line ending, empty lines vanish", "[S]\ra=1\r\nb=2\n\rc=3\n\n\r\r\nd=4\n\n", {{"S", "d", "4"}}, {},
     "[S]\r\na=1\r\nb=2\r\nc=3\r\nd=4\r\n\r\n"},
    {"no line end at the end", "[S]\nk=v", {{"S", "k", "v"}}, {}, "[S]\r\nk=v\r\n\r\n"},
    {"header in lower case answers", "[generic]\nMaxChild=0\n", {{"Generic", "maxchild", "0"}}, {},
     "[generic]\r\nMaxChild=0\r\n\r\n"},
    {"header trimmed", "[ \tS \t]\nk=1\n", {{"S", "k", "1"}, {" \tS \t", "k", nullptr}}, {}, "[S]\r\nk=1\r\n\r\n"},
    {"header without keys disappears", "[A]\n[B]\nb=1\n", {}, {}, "[B]\r\nb=1\r\n\r\n"},
    {"keys before the first header", "x=1\n[S]\ny=2\n", {}, {}, "x=1\r\n\r\n[S]\r\ny=2\r\n\r\n"},
    {"comment lines keep their place", "#top\n[S]\n#c1\nk=1\n#c2 \t\n", {{"S", "#c1", nullptr}}, {},
     "#top\r\n\r\n[S]\r\n#c1\r\nk=1\r\n#c2\r\n\r\n"},
    {"header with text after the bracket starts nothing", "[A]\na=1\n[B] x\nb=2\n", {{"A", "b", "2"}, {"B", "b", nullptr}},
     {}, "[A]\r\na=1\r\nb=2\r\n\r\n"},
    {"a lone bracket is dropped", "[A]\n[\na=1\n", {{"A", "a", "1"}}, {}, "[A]\r\na=1\r\n\r\n"},
    {"[] adds no section", "[A]\na=1\n[]\nb=2\n", {{"A", "b", "2"}}, {}, "[A]\r\na=1\r\nb=2\r\n\r\n"},
    {"blank header stays a section of its own", "[A]\na=1\n[ \t]\nb=2\n", {{"A", "b", nullptr}, {"", "b", nullptr}},
     {}, "[A]\r\na=1\r\n\r\n[ \t]\r\nb=2\r\n\r\n"},
    {"a blank before # makes a key", "[S]\n #x\n", {{"S", "#x", ""}}, {}, "[S]\r\n#x=\r\n\r\n"},

    // Keys and values.
    {"reading on after a key still finds the first of a name", "[S]\ny=1\nx=2\nY=3\n", {{"S", "x", "2"}, {"S", "y", "1"}},
     {}, "[S]\r\ny=1\r\nx=2\r\nY=3\r\n\r\n"},
    {"k= and k both empty", "[S]\nk=\nj\n", {{"S", "k", ""}, {"S", "j", ""}}, {}, "[S]\r\nk=\r\nj=\r\n\r\n"},
    {"empty key names are dropped", "[S]\n=x\n=\na=1\n", {{"S", "", nullptr}}, {}, "[S]\r\na=1\r\n\r\n"},
    {"blank key name is kept but never found nor saved", "[S]\n  =x\n", {{"S", "  ", nullptr}}, {}, "[S]\r\n\r\n",
     false},
    {"value stored untrimmed, read trimmed", "[S]\nk=  a \"b\"  \t\n", {{"S", "k", "a \"b"}}, {},
     "[S]\r\nk=  a \"b\"  \t\r\n\r\n"},
    {"value keeps later = signs", "[S]\nk=a=b\n", {{"S", "k", "a=b"}}, {}, "[S]\r\nk=a=b\r\n\r\n"},
    {"one quote each end at most", "[S]\na=\"x\nb=x\"\nc=\"\nd=\"\"\"\"\n", {{"S", "a", "x"}, {"S", "b", "x"}, {"S", "c", ""},
     {"S", "d", "\"\""}}, {}, "[S]\r\na=\"x\r\nb=x\"\r\nc=\"\r\nd=\"\"\"\"\r\n\r\n"},
    {"duplicate section: the first answers, both saved", "[S]\na=1\n[s]\na=2\nb=3\n", {{"S", "a", "1"}, {"S", "b", "x"}},
     {{RAW, "S", "b", "x", TRUE}}, "[S]\r\na=1\r\nb=x\r\n\r\n[s]\r\na=2\r\nb=3\r\n\r\n"},
    {"duplicate key: the first answers and is set", "[S]\nk=1\nK=2\n", {{"S", "k", "9"}}, {{RAW, "S", "k", "9", TRUE}},
     "[S]\r\nk=9\r\nK=2\r\n\r\n"},
    {"long names cut to 255", "[" + k300 + "]\n" + k300 + "=v\n#" + k300 + "\n", {{k255.c_str(), k255.c_str(), "v"}}, {},
     "[" + k255 + "]\r\n" + k255 + "=v\r\n#" + k300.substr(0, 254) + "\r\n\r\n"},
    {"bytes 0x80-0xFF pass through", "[\xE9t\xE9]\n\xC9\x80=\xFF\xFE \x81\n", {{"\xE9t\xE9", "\xC9\x80", "\xFF\xFE \x81"}}, {},
     "[\xE9t\xE9]\r\n\xC9\x80=\xFF\xFE \x81\r\n\r\n"},

    // NUL bytes.
    {"NUL inside a line ends its text", "[S]\na=1\0junk=2\nb=2\n"s, {{"S", "a", "1"}, {"S", "b", "2"}}, {},
     "[S]\r\na=1\r\nb=2\r\n\r\n"},
    {"NUL at a line start ends the parse", "[S]\na=1\n\0b=2\n"s, {{"S", "b", nullptr}}, {}, "[S]\r\na=1\r\n\r\n"},
    {"NUL first: nothing", "\0[S]\na=1\n"s, {}, {}, ""},

    // Sets.
    {"raw, quoted and int sets", "", {{"S", "q", "two words"}, {"S", "n", "-5"}},
     {{RAW, "S", "r", " raw ", TRUE}, {QUOTED, "S", "q", "two words", TRUE}, {QUOTED, "S", "e", "", TRUE},
      {QUOTED, "S", "z", nullptr, TRUE}, {INT, "S", "n", "-5", TRUE}},
     "[S]\r\nr= raw \r\nq=\"two words\"\r\ne=\r\nz=\r\nn=-5\r\n\r\n"},
    {"quoted value keeps its outer blanks", "", {{"S", "k", " a "}}, {{QUOTED, "S", "k", " a ", TRUE}},
     "[S]\r\nk=\" a \"\r\n\r\n"},
    {"CR and LF of a value become blanks", "",
     {{"S", "t", "x  [Evil]  y=1"}},
     {{QUOTED, "S", "t", "x\r\n[Evil]\r\ny=1", TRUE}, {RAW, "S", "r", "a\rb\nc", TRUE}},
     "[S]\r\nt=\"x  [Evil]  y=1\"\r\nr=a b c\r\n\r\n"},
    {"longer and shorter values replace the old", "[S]\na=1\nb=a long old value\n", {},
     {{RAW, "S", "a", "a value longer than the old one", TRUE}, {QUOTED, "S", "b", "short", TRUE}},
     "[S]\r\na=a value longer than the old one\r\nb=\"short\"\r\n\r\n"},
    {"new keys go to the end of the section", "[A]\na=1\n[B]\nb=1\n", {},
     {{RAW, "A", "a2", "2", TRUE}, {RAW, "C", "c", "3", TRUE}}, "[A]\r\na=1\r\na2=2\r\n\r\n[B]\r\nb=1\r\n\r\n[C]\r\nc=3\r\n\r\n"},
    {"section 0 is never written to", "x=1\n", {{"", "x", nullptr}}, {{RAW, "", "x", "2", FALSE}, {RAW, nullptr, "x", "2", FALSE}},
     "x=1\r\n\r\n"},
    {"refused key still adds its section", "", {},
     {{RAW, "S", "", "v", FALSE}, {RAW, "T", nullptr, "v", FALSE}, {RAW, "U", "k", nullptr, FALSE}, {RAW, "V", "k", "1", TRUE},
      {RAW, "U", "k", "2", TRUE}, {RAW, "S", "k", "3", TRUE}},
     "[S]\r\nk=3\r\n\r\n[U]\r\nk=2\r\n\r\n[V]\r\nk=1\r\n\r\n"},
    {"blank section name makes an unreachable section saved as given", "", {{"  ", "k", nullptr}},
     {{RAW, "  ", "k", "1", TRUE}, {RAW, "  ", "k", "2", TRUE}}, "[  ]\r\nk=1\r\n\r\n[  ]\r\nk=2\r\n\r\n"},
    {"set key names are not trimmed for lookup", "[S]\nk=1\n", {{"S", "k", "1"}}, {{RAW, "S", " k ", "2", TRUE}},
     "[S]\r\nk=1\r\nk=2\r\n\r\n"},

    // Names with bytes 0x80-0xFF (code page 1252).
    {"accented letters: case differences do not match", "[S]\n\xC9t\xE9=1\n",
     {{"S", "\xE9t\xE9", nullptr}, {"S", "\xC9T\xE9", "1"}}, {}, "[S]\r\n\xC9t\xE9=1\r\n\r\n"},
    {"accented letters: equal hash and lstrcmpi do match", "[S]\n\x8A\xE9=1\n", {{"S", "\x9A\xC9", "1"}}, {},
     "[S]\r\n\x8A\xE9=1\r\n\r\n"},
};

}  // namespace

TEST(IniTable, CasesOfLoadGetSetSave) {
  // Set before any table is built, since lstrcmpi compares the accented names by the active code
  // page.
  tw::testing::ScopedCodePage cp(1252);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    CIniTable table = Loaded(c.load);
    for (const Set& s : c.sets) {
      SCOPED_TRACE(s.key ? s.key : "(null)");
      // An INT value goes through std::stoi, so its text must be a number that fits an int.
      BOOL r = s.kind == RAW    ? table.SetRawString(s.section, s.key, s.value)
               : s.kind == QUOTED ? table.SetString(s.section, s.key, s.value)
                                  : table.SetInt(s.section, s.key, std::stoi(s.value));
      EXPECT_EQ(s.result, r);
    }
    for (const Get& g : c.gets) {
      SCOPED_TRACE(std::string(g.section) + "/" + g.key);
      // A null expectation means the lookup must miss, so the default itself is compared. "<def>"
      // is no value in the table of cases, which keeps a miss apart from a key with an empty
      // value.
      EXPECT_EQ(g.expected ? g.expected : "<def>", table.GetCString(g.section, g.key, "<def>").str());
    }
    // The exception to the second round is the blank key name: it is saved as a bare "[S]" header,
    // and a header without keys disappears on loading, so the next save would be empty.
    std::string saved = Saved(table);
    EXPECT_EQ(c.saved, saved);
    // What was saved loads back to the same bytes.
    if (c.saved_loads_same) EXPECT_EQ(saved, Saved(Loaded(saved)));
  }
}

TEST(IniTable, SettingAValueFromItsOwnStorage) {
  CIniTable table = Loaded("[S]\nk=abc\nr=xyz\n");
  // FindValue returns a pointer into the table, so the new value lies in the very storage the set
  // replaces. Adding the opening quote moves "abc" one place on, and overwriting before reading
  // would spoil it.
  ASSERT_TRUE(table.SetString("S", "k", table.FindValue("S", "k")));
  // Here the source starts one byte into the old value, so source and target overlap: "xyz" must
  // become "yz".
  ASSERT_TRUE(table.SetRawString("S", "r", table.FindValue("S", "R") + 1));
  EXPECT_EQ("[S]\r\nk=\"abc\"\r\nr=yz\r\n\r\n", Saved(table));
}

TEST(IniTable, IniHashOfBytes) {
  struct HashCase {
    const char* name;
    LONG expected;
  };
  // Each step doubles the hash and adds the next byte, signed and with ASCII capitals made small.
  // "ab" gives 97 * 2 + 98 = 292, and "\x80\x80" gives -128 * 2 - 128 = -384. Reading the bytes as
  // unsigned would change each result for 0x80 and above.
  const HashCase cases[] = {
      {"", 0},
      {"a", 97},
      {"A", 97},
      {"ab", 292},
      {"AB", 292},
      {"\xFF", -1},
      {"\x80\x80", -384},
      {"\xC9", -55},  // not folded: only ASCII capitals are
      {"\xE9", -23},
      {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", -97},  // 32 bytes: 97 * (2^32 - 1), wrapped
  };
  for (const HashCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.expected, IniHash(c.name));
  }
  // Different digits can balance out: "12" adds 49 * 2 + 50 and "04" adds 48 * 2 + 52, both 148.
  // An equal hash therefore does not mean an equal name.
  EXPECT_EQ(IniHash("Item12"), IniHash("Item04"));
}

TEST(IniTable, IntegersReadAsTheRuntimeDoes) {
  struct IntCase {
    const char* stored;
    int expected;
  };
  // `" 12 "` first loses its quotes, then the leading blank is skipped and reading stops at the
  // trailing one. Numbers out of range clamp to the ends of int; the lowest is written as a
  // subtraction because 2147483648 does not fit an int literal.
  const IntCase cases[] = {
      {"\" 12 \"", 12}, {"42abc", 42}, {"-7", -7}, {"+8", 8}, {"abc", 0},        {"", 0},
      {" \t9", 9},      {"--1", 0},    {"99999999999", 2147483647},  {"-99999999999", -2147483647 - 1},
  };
  for (const IntCase& c : cases) {
    SCOPED_TRACE(c.stored);
    CIniTable table;
    ASSERT_TRUE(table.SetRawString("S", "k", c.stored));
    // The default of -1 separates two outcomes: a key that exists without digits reads as 0, while
    // a missing key gives the default.
    EXPECT_EQ(c.expected, table.GetInt("S", "k", -1));
  }
  CIniTable empty;
  EXPECT_EQ(-1, empty.GetInt("S", "k", -1));
}

TEST(IniTable, ShiftJisNamesMatchByTheirCharacters) {
  tw::testing::ScopedCodePage cp(932);
  // Full-width A and a: lstrcmpi finds them equal, IniHash does not.
  CIniTable table = Loaded("[S]\n\x82\x60=1\n\x83\x41=2\nIt\x82\x60=3\n");
  // Misses because the hashes differ: the trail bytes 0x60 and 0x81 are not ASCII capitals and
  // enter the sum unchanged, although lstrcmpi would accept the pair.
  EXPECT_EQ("<def>", table.GetCString("S", "\x82\x81", "<def>").str());
  EXPECT_EQ("2", table.GetCString("S", "\x83\x41", "<def>").str());
  EXPECT_EQ("3", table.GetCString("S", "IT\x82\x60", "<def>").str());
  // Katakana with trail bytes 'A' and 'a': equal IniHash, other characters.
  EXPECT_EQ(IniHash("\x83\x41"), IniHash("\x83\x61"));
  // The opposite case: trail byte 0x41 is folded like the letter 'A', so both names hash alike,
  // and it is the comparison of characters that must turn this one away.
  EXPECT_EQ("<def>", table.GetCString("S", "\x83\x61", "<def>").str());
}

// The index keys names holding bytes 0x80-0xFF by their CharLowerBuffW form
// and ASCII names by their folded bytes; both stand only if lstrcmpi agrees.
TEST(IniTable, LstrcmpiAgreesWithTheFormsTheIndexKeys) {
  // Length -1 makes MultiByteToWideChar convert the terminator as well, so n counts it and both
  // forms carry it into the comparison. The buffer of 64 limits the names to 63 characters.
  auto lowered = [](const char* s) {
    WCHAR w[64] = {};
    int n = MultiByteToWideChar(CP_ACP, 0, s, -1, w, 64);
    CharLowerBuffW(w, static_cast<DWORD>(n));
    return std::u16string(w, w + n);
  };
  struct Pair {
    UINT cp;
    const char* a;
    const char* b;
  };
  // The table does not say which pairs are equal. It asks only that both ways of comparing give
  // the same answer, including for undefined bytes, a lead byte without its trail byte, and "\xDF"
  // against "ss".
  const Pair pairs[] = {
      {1252, "\xC9t\xE9", "\xE9T\xC9"}, {1252, "\x8A\xE9", "\x9A\xC9"}, {1252, "\x81", "\x8D"},  // undefined bytes
      {1252, "\xFF", "\x9F"},           {1252, "k", "K"},               {1252, "\xDF", "ss"},
      {932, "\x82\x60", "\x82\x81"},    {932, "\x84\x40", "\x84\x70"}, {932, "\x83\x41", "\x83\x61"},
      {932, "\x80", "\xA0"},            {932, "\x82", "\x85"},          {932, "\\", "\x81\x5F"},
  };
  for (const Pair& p : pairs) {
    SCOPED_TRACE(std::string(p.a) + " / " + p.b);
    tw::testing::ScopedCodePage cp(p.cp);
    EXPECT_EQ(lstrcmpi(p.a, p.b) == 0, lowered(p.a) == lowered(p.b));
  }
}

TEST(IniTable, ManyKeysSharingAnIniHashAreFoundExactly) {
  // "ItemNNNN" names fall into few IniHash values: each must still find its own record.
  CIniTable table;
  char name[32];
  // The thousand names from Item1000 to Item1999 differ in hash by 4b + 2c + d of their last three
  // digits, which runs from 0 to 63. They share at most 64 values, so long runs of collisions are
  // certain.
  for (int i = 0; i < 2000; ++i) {
    std::snprintf(name, sizeof name, "Item%d", i);
    ASSERT_TRUE(table.SetInt("S", name, i));
  }
  for (int i = 0; i < 2000; ++i) {
    // Asked for in capitals, so folding and telling colliding names apart are tested in one
    // lookup.
    std::snprintf(name, sizeof name, "ITEM%d", i);
    ASSERT_EQ(i, table.GetInt("S", name, -1));
  }
}

TEST(IniTable, ListsWriteCountAndQuotedItems) {
  CIniTable table;
  CStringArray list;
  list.Add("a");
  list.Add("");
  list.Add(" b ");
  list.Add("l1\r\nl2");
  ASSERT_TRUE(table.SetList("L", list));
  // The empty item is written without quotes, and the CR and LF of the last one become two blanks.
  // That change is permanent: reading the list back gives "l1  l2", not the line break.
  EXPECT_EQ("[L]\r\nCount=4\r\nItem0=\"a\"\r\nItem1=\r\nItem2=\" b \"\r\nItem3=\"l1  l2\"\r\n\r\n", Saved(table));

  CStringArray back;
  // An entry from before the call must be gone afterwards: GetList replaces the array's contents
  // and does not append to them.
  back.Add("stale");
  ASSERT_TRUE(table.GetList("L", back));
  ASSERT_EQ(4, back.GetSize());
  EXPECT_EQ("a", back[0].str());
  EXPECT_EQ("", back[1].str());
  EXPECT_EQ(" b ", back[2].str());
  EXPECT_EQ("l1  l2", back[3].str());

  // A shorter list rewrites Count and its items; later items stay.
  CStringArray shorter;
  shorter.Add("z");
  // The section is named in lower case on purpose; it must find "L" and not add a second section.
  // Items beyond the new Count stay in the file, but reading stops at Count.
  ASSERT_TRUE(table.SetList("l", shorter));
  EXPECT_EQ("[L]\r\nCount=1\r\nItem0=\"z\"\r\nItem1=\r\nItem2=\" b \"\r\nItem3=\"l1  l2\"\r\n\r\n", Saved(table));

  CStringArray none;
  CIniTable empty;
  // An empty list still writes Count=0, which also creates the section.
  ASSERT_TRUE(empty.SetList("E", none));
  EXPECT_EQ("[E]\r\nCount=0\r\n\r\n", Saved(empty));
}

TEST(IniTable, ListCountsFromDamagedFiles) {
  struct ListCase {
    std::string_view name;
    std::string load;
    std::vector<std::string> expected;
  };
  // 1100 items and the Count line make 1101 keys, a number the last check depends on.
  std::string many = "[L]\nCount=1100\n";
  for (int i = 0; i < 1100; ++i) many += "Item" + std::to_string(i) + "=x\n";
  const ListCase cases[] = {
      {"missing items read empty", "[L]\nCount=3\nItem0=a\n", {"a", "", ""}},
      {"zero", "[L]\nCount=0\nItem0=a\n", {}},
      {"negative", "[L]\nCount=-2\nItem0=a\n", {}},
      {"not a number", "[L]\nCount=x\nItem0=a\n", {}},
      {"no Count", "[L]\nItem0=a\n", {}},
      {"no section", "[M]\nCount=1\nItem0=a\n", {}},
      {"quoted count", "[L]\nCount=\" 2 \"\nItem1=\"b\"\n", {"", "b"}},
      {"item cut to 4094", "[L]\nCount=1\nItem0=" + std::string(5000, 'y') + "\n", {std::string(4094, 'y')}},
  };
  for (const ListCase& c : cases) {
    SCOPED_TRACE(c.name);
    CIniTable table = Loaded(c.load);
    CStringArray list;
    // Each of these reads succeeds, even with no section or no Count; the damage shows as an empty
    // list or as empty items and not as a failure.
    ASSERT_TRUE(table.GetList("l", list));
    std::vector<std::string> got;
    for (const CString& s : list) got.push_back(s.str());
    EXPECT_EQ(c.expected, got);
  }
  // A huge Count reads at most INI_LIST_SLACK entries, or as many as the
  // section holds keys when that is more.
  CStringArray list;
  ASSERT_TRUE(Loaded("[L]\nCount=2000000000\nItem0=a\n").GetList("L", list));
  // The section has two keys here, so the fixed bound decides and the two billion entries claimed
  // are not created.
  EXPECT_EQ(INI_LIST_SLACK, list.GetSize());
  ASSERT_TRUE(Loaded(many).GetList("L", list));
  EXPECT_EQ(1100, list.GetSize());
  std::string huge = many;
  // The first "1100" in the text is the value of Count, which stands before the items, so just the
  // claimed number changes and the items stay.
  huge.replace(huge.find("1100"), 4, "999999");
  ASSERT_TRUE(Loaded(huge).GetList("L", list));
  EXPECT_EQ(1101, list.GetSize());  // the keys of the section, Count among them
}

// Memory running out at any allocation leaves the table as it was.
TEST(IniTable, MemoryExhaustionLeavesTheTableAsItWas) {
  struct Op {
    std::string_view name;
    BOOL (*run)(CIniTable&);
  };
  // Each operation starts from the same small table, and its texts are long so that they need
  // memory of their own. The load passes 16, the exact length of its four lines of 4 bytes each.
  const Op ops[] = {
      {"load", [](CIniTable& t) { return t.Load("[N]\nk=1\n[M]\nj=2\n", 16); }},
      {"set existing key", [](CIniTable& t) { return t.SetString("S", "a", "a longer value than any small buffer"); }},
      {"set new key", [](CIniTable& t) { return t.SetRawString("S", "new key with a long name", "v"); }},
      {"set new section", [](CIniTable& t) { return t.SetInt("New section with a long name", "k", 5); }},
      {"set list", [](CIniTable& t) {
         CStringArray list;
         for (int i = 0; i < 40; ++i) list.Add("an item long enough to need its own block");
         return t.SetList("S", list);
       }},
  };
  for (const Op& op : ops) {
    SCOPED_TRACE(op.name);
    CIniTable table = Loaded("x=0\n[S]\na=1\nb=2\n# c\n");
    const std::string before = Dump(table);
    int failures = 0;
    // Each pass lets one more allocation succeed before the failures start, so every allocation of
    // the operation gets its turn as the first to fail. The loop ends with the pass in which the
    // operation needs no more than it is granted.
    for (int pass = 0;; ++pass) {
      tw::testing::FailAllocationsAfter(pass);
      BOOL ok = op.run(table);
      // Switched off before anything is checked, because Dump and gtest allocate memory
      // themselves.
      tw::testing::FailNextAllocations(0);
      if (ok) break;
      ++failures;
      EXPECT_EQ(ERROR_NOT_ENOUGH_MEMORY, GetLastError());
      ASSERT_EQ(before, Dump(table)) << "failing allocation " << pass;
    }
    // Guards against an empty test: an operation that succeeded on the first pass would have had
    // no failure to recover from. The next line likewise checks that the successful run did change
    // the table.
    EXPECT_GT(failures, 0);
    EXPECT_NE(before, Dump(table));
  }

  CIniTable table = Loaded("[S]\na=1\n");
  CIniBytes image;
  tw::testing::FailNextAllocations(1);
  EXPECT_FALSE(table.SaveImage(image));
  tw::testing::FailNextAllocations(0);
  // A failed save must hand back no partial image, and the table has to save normally afterwards.
  EXPECT_TRUE(image.empty());
  EXPECT_EQ("[S]\r\na=1\r\n\r\n", Saved(table));
}

// Line ends and NULs are found eight bytes at a time: each must end its line
// wherever it falls within a word, and no byte near them may pass for one.
TEST(IniTable, LineEndsAtEveryPlaceInAWord) {
  // The NUL entry counts as a line end as well: the text stops at the NUL, and the rest up to the
  // LF is skipped.
  const std::string ends[] = {"\r", "\n", "\r\n", "\n\r", "\0junk\n"s};
  // Bytes one off a CR, LF or NUL, or those with the top bit set.
  const std::string lookalikes = "\x01\x0B\x0C\x0E\x1D\x2A\x8D\x8A\x80\xFF\x81"s;
  // Lengths up to 19 move the line ends through all eight places of a word and past two whole
  // words.
  for (size_t length = 1; length <= 19; ++length) {
    for (const std::string& end : ends) {
      SCOPED_TRACE("name length " + std::to_string(length) + ", end " + std::to_string(end.size()));
      std::string name(length, 'k');
      for (size_t i = 0; i < length; ++i) name[i] = i % 2 ? 'k' : lookalikes[i % lookalikes.size()];
      // Keeps the name from starting with a control byte; the lookalikes go at the even places
      // after it.
      name[0] = 'k';
      const std::string value = lookalikes.substr(0, length % lookalikes.size());
      // The same line end closes the header, the tested key and "next". If one were missed or
      // found too early, "next=1" would not come out as a key of its own.
      CIniTable table = Loaded("[S]" + end + name + "=" + value + end + "next=1" + end);
      EXPECT_EQ("<>\n<S> " + name + "=" + value + " next=1\n", Dump(table));
    }
  }
  // A NUL at the start of a line ends the parse wherever it falls.
  for (size_t length = 1; length <= 17; ++length) {
    SCOPED_TRACE(length);
    std::string name(length, 'a');
    // The line without "=" becomes a key with an empty value, and "b" after the NUL must not
    // appear.
    EXPECT_EQ("<>\n<S> " + name + "=\n", Dump(Loaded("[S]\n" + name + "\n\0b=2\n"s)));
  }
}

// Names are folded and hashed eight bytes at a time: a capital matches its
// small letter at every place, and nothing else does, not the bytes next to
// the letters nor letters with accents (code page 1252).
TEST(IniTable, NamesFoldAtEveryPlaceInAWord) {
  struct Pair {
    char stored, asked;
    bool match;
  };
  // Several mismatches lie exactly 32 apart, as a capital and its small letter do: '@' and '`',
  // '[' and '{', 0xC1 and 0xE1. Folding that set this bit without checking for a letter would
  // wrongly match them.
  const Pair pairs[] = {
      {'a', 'A', true},     {'z', 'Z', true},     {'m', 'M', true},     {'@', '`', false},
      {'[', '{', false},    {'A', 'a', true},     {'\xC1', '\xE1', false}, {'\xDA', '\xFA', false},
      {'\xC1', '\xC1', true}, {'0', 'p', false},
  };
  for (size_t length = 1; length <= 20; ++length) {
    for (size_t at = 0; at < length; ++at) {
      for (const Pair& p : pairs) {
        // All other places hold 'x' against 'X', so a match also needs every neighbour in the word
        // folded correctly while the tested byte is judged by itself.
        std::string stored(length, 'x'), asked(length, 'X');
        stored[at] = p.stored;
        asked[at] = p.asked;
        SCOPED_TRACE(stored + " / " + asked);
        CIniTable table;
        ASSERT_TRUE(table.SetRawString("S", "other", "0"));
        ASSERT_TRUE(table.SetRawString("S", stored.c_str(), "1"));
        EXPECT_EQ(p.match ? "1" : "<def>", table.GetCString("S", asked.c_str(), "<def>").str());
        // Repeated on a table made by Load, since the first lookup covers only names that entered
        // through a set.
        EXPECT_EQ(p.match ? "1" : "<def>",
                  Loaded(Saved(table)).GetCString("s", asked.c_str(), "<def>").str());
      }
    }
  }
}

// Item names are counted up in place from one to the next: every name across
// the carries (9 to 10, 99 to 100, 999 to 1000) must be the one "Item%d" gives.
TEST(IniTable, ListItemNamesAcrossTheirCarries) {
  CStringArray list;
  std::string expected = "[L]\r\nCount=1201\r\n";
  char line[64];
  // The expected names come from snprintf, independent of the counting under test. Running to 1200
  // passes all three carries and goes on for 200 names after the last.
  for (int i = 0; i < 1201; ++i) {
    list.Add(CString(("v" + std::to_string(i)).c_str()));
    std::snprintf(line, sizeof line, "Item%d=\"v%d\"\r\n", i, i);
    expected += line;
  }
  expected += "\r\n";
  CIniTable table;
  ASSERT_TRUE(table.SetList("L", list));
  ASSERT_EQ(expected, Saved(table));
  // Written again over the keys now there, then read after lookups elsewhere.
  ASSERT_TRUE(table.SetList("L", list));
  // The same bytes as before: the second SetList must find all 1201 keys again and not append new
  // ones.
  ASSERT_EQ(expected, Saved(table));
  CIniTable loaded = Loaded(expected);
  for (CIniTable* t : {&table, &loaded}) {
    // A lookup in the middle of the section comes just before the list is read, so GetList cannot
    // count on the last key found being near Item0. It is tried on a table filled by sets and on
    // one that was loaded.
    EXPECT_EQ("v500", t->GetCString("L", "Item500", "").str());
    CStringArray back;
    ASSERT_TRUE(t->GetList("L", back));
    ASSERT_EQ(1201, back.GetSize());
    for (int i = 0; i < 1201; ++i) ASSERT_EQ("v" + std::to_string(i), back[i].str()) << i;
  }
}

// A set's value loses each CR and LF wherever it falls in the value.
TEST(IniTable, LineBreaksOfSetValuesAtEveryPlace) {
  for (size_t at = 0; at < 20; ++at) {
    for (char c : {'\r', '\n'}) {
      std::string value(20, 'v');
      value[at] = c;
      // The two places never coincide, as 19 - at equals at for no whole number. The second byte
      // differs from CR in its top bit alone and must survive.
      value[19 - at] = '\x8D';  // CR with the top bit set stays
      std::string stored = value;
      stored[at] = ' ';
      SCOPED_TRACE(at);
      // The old value is 40 bytes long, twice the new one, so the first set below can write over
      // it while the second has to make a new record.
      CIniTable table = Loaded("[S]\nk=" + std::string(40, 'o') + "\n");
      ASSERT_TRUE(table.SetRawString("S", "k", value.c_str()));  // within the old block
      ASSERT_TRUE(table.SetRawString("S", "n", value.c_str()));  // a new key
      EXPECT_EQ("[S]\r\nk=" + stored + "\r\nn=" + stored + "\r\n\r\n", Saved(table));
    }
  }
}
