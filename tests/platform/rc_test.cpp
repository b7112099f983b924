// The resource compiler, run as the build runs it: scripts in a temporary
// folder, the generated source and the diagnostics read back.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "rc_fixture.h"

namespace {

using tw::testing::RcResult;
using tw::testing::run_rc;

// The generated table line of string id, e.g. {7, 3, "abc"}.
std::string string_entry(const std::string& source, const std::string& table, int id) {
  // The brackets pick the table's definition; the list of languages also names kStrings0409, but
  // with a comma after it.
  std::size_t at = source.find("kStrings" + table + "[]");
  if (at == std::string::npos) return "<no table " + table + ">";
  // The indent and brace in front and the comma behind make the id match whole, so 1 finds neither
  // 17 nor a number inside a text.
  std::string key = "    {" + std::to_string(id) + ", ";
  std::size_t line = source.find(key, at);
  std::size_t end = source.find("};", at);
  // The search for the key runs on past this table, so a hit behind its closing brace belongs to a
  // later table and counts as missing.
  if (line == std::string::npos || line > end) return "<no string " + std::to_string(id) + ">";
  // Skips the four-space indent and stops before the line break. The entry's trailing comma stays,
  // so expected texts end in "},".
  return source.substr(line + 4, source.find('\n', line) - line - 4);
}

const char kEnglishHead[] = "#include \"ids.h\"\nLANGUAGE 9, 1\n";
// Language 0x11 with sublanguage 1 gives (1 << 10) | 0x11 = 0x0411, the name of the Japanese
// table.
const char kJapaneseHead[] = "#include \"ids.h\"\nLANGUAGE 0x11, 1\n";
const char kIds[] =
    "// ids of the test scripts\n"
    "#pragma once\n"
    "int not_a_resource_statement;\n"
    "#define IDS_ONE 1\n"
    "#define IDS_TWO 2\n"
    "#ifdef NOT_DEFINED\n"
    "#define IDS_TWO 99\n"
    "#endif\n";

TEST(ResourceCompiler, StringsAreConvertedToEachLanguagesCodePage) {
  // The comma between id and text is optional: IDS_ONE goes without it, IDS_TWO of the English
  // script has it.
  RcResult r =
      run_rc({{"inc/ids.h", kIds},
              {"en.rc", std::string(kEnglishHead) +
                            "STRINGTABLE\nBEGIN\n  IDS_ONE \"Search\"\n  IDS_TWO, \"caf\xC3\xA9\"\nEND\n"},
              {"jp.rc", std::string(kJapaneseHead) + "STRINGTABLE\nBEGIN\n  IDS_ONE \"\xE6\xA4\x9C\xE7\xB4\xA2\"\n"
                                                     "  IDS_TWO \"\xE3\x82\xA2\"\nEND\n"}},
             {"en.rc", "jp.rc"});
  ASSERT_EQ(r.status, 0) << r.diagnostics;
  // Nothing at all may be printed here, not even a note, because each string exists in both
  // languages.
  EXPECT_EQ(r.diagnostics, "");
  EXPECT_EQ(string_entry(r.source, "0409", 1), "{1, 6, \"Search\"},");
  // The number after the id counts bytes after conversion: the accented letter is two bytes in
  // UTF-8 but one in code page 1252, so the length is 4 and not 5.
  EXPECT_EQ(string_entry(r.source, "0409", 2), "{2, 4, \"caf\\351\"},");              // é in 1252
  EXPECT_EQ(string_entry(r.source, "0411", 1), "{1, 4, \"\\214\\237\\215\\365\"},");  // 検索 in 932
  // The character's bytes are 0x83 0x41, and the second is printed as the plain letter A. An octal
  // escape ends after three digits, so the letter cannot be read as part of it, as it would be
  // after a hex escape.
  EXPECT_EQ(string_entry(r.source, "0411", 2), "{2, 2, \"\\203A\"},");
  // A row of the language list gives the language, its code page, its table and the number of
  // strings in it.
  EXPECT_NE(r.source.find("{0x0409, 1252, kStrings0409, 2,"), std::string::npos);
  EXPECT_NE(r.source.find("{0x0411, 932, kStrings0411, 2,"), std::string::npos);
}

TEST(ResourceCompiler, IdsAreExpressionsOfDefinedNames) {
  // BASE is defined and LEVEL is 2, so only the first branch may define IDS_A; the others would
  // make it 50 or 60. The #error sits in a skipped branch and must not fire. The script has no
  // LANGUAGE statement, and its strings land in table 0409.
  RcResult r = run_rc({{"inc/ids.h",
                        "#define BASE 0x10\n"
                        "#define LEVEL 2\n"
                        "#if defined(BASE) && LEVEL > 1\n#define IDS_A (BASE + 1)\n"
                        "#elif LEVEL == 1\n#define IDS_A 50\n"
                        "#else\n#define IDS_A 60\n#endif\n"
                        "#ifndef BASE\n#error not reached\n#endif\n"},
                       {"en.rc",
                        "#include \"ids.h\"\nSTRINGTABLE\nBEGIN\n IDS_A \"a\"\n BASE|8 \"b\"\n"
                        " NOT 0xFFF0 & 0xFF \"c\"\n 40 - 3 \"d\"\nEND\n"}},
                      {"en.rc"});
  ASSERT_EQ(r.status, 0) << r.diagnostics;
  // IDS_A expands to (BASE + 1), and BASE inside it to 0x10, which gives 16 + 1 = 17.
  EXPECT_EQ(string_entry(r.source, "0409", 17), "{17, 1, \"a\"},");
  EXPECT_EQ(string_entry(r.source, "0409", 24), "{24, 1, \"b\"},");
  // NOT is a bitwise complement that binds tighter than &: ~0xFFF0 & 0xFF is 0x0F, so 15. Taking
  // the & first would leave the high bits set.
  EXPECT_EQ(string_entry(r.source, "0409", 15), "{15, 1, \"c\"},");
  EXPECT_EQ(string_entry(r.source, "0409", 37), "{37, 1, \"d\"},");
}

TEST(ResourceCompiler, StringEscapes) {
  struct Case {
    std::string_view name;
    std::string_view text;      // as written in the script
    std::string_view expected;  // the generated entry
  };
  // Raw strings show the script text and the generated entry exactly as they stand in the files.
  // Quotes, backslashes and control characters come out as three-digit octal escapes, while \101
  // and \x42 become the plain letters A and B. The length counts resulting characters: say "hi" is
  // 8. An empty string still gets an entry, with length 0.
  const Case cases[] = {
      {"doubled quote", R"("say ""hi""")", R"({1, 8, "say \042hi\042"},)"},
      {"new line and tab", R"("a\nb\tc")", R"({1, 5, "a\012b\011c"},)"},
      {"backslash", R"("C:\\dir")", R"({1, 6, "C:\134dir"},)"},
      {"octal and hex", R"("\101\x42")", R"({1, 2, "AB"},)"},
      {"empty", R"("")", R"({1, 0, ""},)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RcResult r = run_rc({{"en.rc", "STRINGTABLE\nBEGIN\n 1 " + std::string(c.text) + "\nEND\n"}}, {"en.rc"});
    // ASSERT leaves the whole test, so the cases after a failing one do not run; the trace names
    // the case that failed.
    ASSERT_EQ(r.status, 0) << r.diagnostics;
    EXPECT_EQ(string_entry(r.source, "0409", 1), c.expected);
  }
}

TEST(ResourceCompiler, Diagnostics) {
  struct Case {
    std::string_view name;
    std::string english;
    std::string japanese;  // empty: only the English script is compiled
    std::string_view expected;
  };
  const std::string en = kEnglishHead;
  const std::string jp = kJapaneseHead;
  const std::string both = "STRINGTABLE\nBEGIN\n IDS_ONE \"One\"\n IDS_TWO \"Two\"\nEND\n";
  // English is the reference: a string of another language needs an English one, and an English
  // string needs either a translation or a fallback mark, but not both. A missing translation is
  // reported at the English string, as there is no place for it in the other script. An unclosed
  // comment is reported where it opens, and an error in a header at the header's own line.
  const Case cases[] = {
      {"duplicate id", en + "STRINGTABLE\nBEGIN\n 1 \"a\"\n 1 \"b\"\nEND\n", "",
       "en.rc:6: error: string 1 is defined twice in language 0x0409 (first at en.rc:5)"},
      {"duplicate id across tables", en + both + "STRINGTABLE\nBEGIN\n 2 \"b\"\nEND\n", "",
       "en.rc:10: error: string 2 is defined twice in language 0x0409 (first at en.rc:6)"},
      {"missing translation", en + both, jp + "STRINGTABLE\nBEGIN\n IDS_ONE \"x\"\nEND\n",
       "en.rc:6: error: string 2 is missing in language 0x0411 (jp.rc) and is not marked #pragma fallback(2)"},
      {"fallback of a translated string", en + both,
       jp + "#pragma fallback(IDS_ONE)\nSTRINGTABLE\nBEGIN\n IDS_ONE \"x\"\n IDS_TWO \"y\"\nEND\n",
       "jp.rc:3: error: string 1 is marked to fall back to English but language 0x0411 defines it at jp.rc:6"},
      {"fallback without English", en + both, jp + "#pragma fallback(7)\n" + both,
       "jp.rc:3: error: string 7 is marked to fall back to English, which has no such string"},
      {"fallback of an undefined name", en + both, jp + "#pragma fallback(IDS_NONE)\n",
       "jp.rc:3: error: undefined identifier IDS_NONE in #pragma fallback"},
      {"string only in Japanese", en + both, jp + both + "STRINGTABLE\nBEGIN\n 9 \"x\"\nEND\n",
       "jp.rc:10: error: string 9 of language 0x0411 has no English text"},
      {"not in code page 1252", en + "STRINGTABLE\nBEGIN\n 1 \"\xE6\xA4\x9C\"\nEND\n", "",
       "en.rc:5: error: string 1: character '\xE6\xA4\x9C' (U+691C) cannot be written in code page 1252 of "
       "language 0x0409"},
      {"not in code page 932", en + "STRINGTABLE\nBEGIN\n 1 \"a\"\nEND\n",
       jp + "STRINGTABLE\nBEGIN\n 1 \"\xC3\xA9\"\nEND\n",
       "jp.rc:5: error: string 1: character '\xC3\xA9' (U+00E9) cannot be written in code page 932 of language "
       "0x0411"},
      {"invalid UTF-8", en + "STRINGTABLE\nBEGIN\n 1 \"\xFF\"\nEND\n", "",
       "en.rc:5: error: string 1 is not valid UTF-8"},
      {"unknown resource statement", en + "\n128 WIDGET\nBEGIN\nEND\n", "",
       "en.rc:4: error: unknown resource statement WIDGET (resource 128); this compiler understands LANGUAGE, "
       "STRINGTABLE, VERSIONINFO, MENU, ACCELERATORS, DIALOGEX, DIALOG, BITMAP, ICON, CURSOR, TOOLBAR, DLGINIT"},
      {"unknown VERSIONINFO statement", en + "1 VERSIONINFO\n FILEDATE 1\nBEGIN\nEND\n", "",
       "en.rc:4: error: unknown VERSIONINFO statement FILEDATE"},
      {"undefined id", en + "STRINGTABLE\nBEGIN\n IDS_THREE \"x\"\nEND\n", "",
       "en.rc:5: error: undefined identifier IDS_THREE"},
      {"string not closed", en + "STRINGTABLE\nBEGIN\n 1 \"open\nEND\n", "",
       "en.rc:5: error: string not closed on its line"},
      {"missing END", en + "STRINGTABLE\nBEGIN\n 1 \"x\"\n", "",
       "en.rc:5: error: expected END of the STRINGTABLE, found the end of the file"},
      {"comment not closed", en + "STRINGTABLE\nBEGIN\n 1 \"a\" /* to the end\n 2 \"b\"\nEND\n", "",
       "en.rc:5: error: comment not closed"},
      {"unknown directive", en + "#import \"x\"\n", "", "en.rc:3: error: unknown preprocessor directive #import"},
      {"unknown escape", en + "STRINGTABLE\nBEGIN\n 1 \"\\q\"\nEND\n", "",
       "en.rc:5: error: unknown escape \\q in a string"},
      {"missing include", "#include \"nothere.h\"\n", "", "en.rc:1: error: cannot find include file nothere.h"},
      {"error inside a header", "#include \"bad.h\"\n", "", "inc/bad.h:2: error: #endif without #if"},
      {"conflicting define", en + "#define IDS_ONE 5\n", "",
       "en.rc:3: error: IDS_ONE redefined with another value (first defined at inc/ids.h:4)"},
      {"unknown language", "LANGUAGE 7, 1\n", "", "en.rc:1: error: no ANSI code page is known for language 0x0407"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // bad.h is written for each case but matters only to the script that includes it.
    std::map<std::string, std::string> files = {
        {"inc/ids.h", kIds}, {"inc/bad.h", "#define X 1\n#endif\n"}, {"en.rc", c.english}};
    std::vector<std::string> scripts = {"en.rc"};
    if (!c.japanese.empty()) {
      files["jp.rc"] = c.japanese;
      scripts.push_back("jp.rc");
    }
    RcResult r = run_rc(files, scripts);
    EXPECT_EQ(r.status, 1);
    // The added line break makes the expected text run to the end of its line, so a message with
    // anything more behind it does not match.
    EXPECT_NE(r.diagnostics.find(std::string(c.expected) + "\n"), std::string::npos) << r.diagnostics;
    EXPECT_NE(r.diagnostics.find("out.cpp not written"), std::string::npos) << r.diagnostics;
    EXPECT_EQ(r.source, "");
  }
}

TEST(ResourceCompiler, FallbackIsANotePerString) {
  RcResult r =
      run_rc({{"inc/ids.h", kIds},
              {"en.rc", std::string(kEnglishHead) + "STRINGTABLE\nBEGIN\n 1 \"One\"\n 2 \"Two\"\n 3 \"3\"\nEND\n"},
              {"jp.rc", std::string(kJapaneseHead) + "#pragma fallback(IDS_ONE, 3)\n"
                                                     "STRINGTABLE\nBEGIN\n IDS_TWO \"x\"\nEND\n"}},
             {"en.rc", "jp.rc"});
  ASSERT_EQ(r.status, 0) << r.diagnostics;
  // The whole output is compared, so there is one note for each string, in the order of the list,
  // and nothing else. Notes leave the exit status at 0.
  EXPECT_EQ(r.diagnostics,
            "jp.rc:3: note: string 1 falls back to English in language 0x0411\n"
            "jp.rc:3: note: string 3 falls back to English in language 0x0411\n");
  // The fallbacks are not copied: the runtime serves them from English.
  EXPECT_EQ(string_entry(r.source, "0411", 1), "<no string 1>");
  EXPECT_EQ(string_entry(r.source, "0411", 2), "{2, 1, \"x\"},");
}

// --- VERSIONINFO -------------------------------------------------------------

// The bytes of the first version blob in a generated source.
std::vector<std::uint8_t> version_blob(const std::string& source) {
  std::vector<std::uint8_t> out;
  std::size_t at = source.find("kVersion0409_0[");
  if (at == std::string::npos) return out;
  // Starting at the brace keeps the array size in the brackets out of the search for bytes.
  at = source.find('{', at);
  std::size_t end = source.find("};", at);
  // Each byte is found by its 0x prefix, and the search resumes behind it. Four characters are
  // parsed, the prefix and up to two digits. A source without the array returns an empty vector,
  // which the caller's size check catches.
  for (std::size_t p = source.find("0x", at); p != std::string::npos && p < end; p = source.find("0x", p + 2))
    out.push_back(static_cast<std::uint8_t>(std::strtoul(source.substr(p, 4).c_str(), nullptr, 16)));
  return out;
}

// A reader of the node tree, as a version-information reader walks it.
struct Node {
  // The length covers the whole node with its children. The value length counts 16-bit characters
  // when type is 1 and bytes when it is 0.
  std::uint16_t length, value_length, type;
  std::u16string key;
  // Both are offsets from the start of the blob, not from the node.
  std::size_t value_at, end;
  // Offsets of the direct children only; a caller passes one to read_node to go a level deeper.
  std::vector<std::size_t> children;
};

std::uint16_t word_at(const std::vector<std::uint8_t>& b, std::size_t at) {
  // Little-endian. at() throws when the offset is outside the blob, so a wrong length fails the
  // test instead of reading beyond the data.
  return static_cast<std::uint16_t>(b.at(at) | (b.at(at + 1) << 8));
}
std::uint32_t dword_at(const std::vector<std::uint8_t>& b, std::size_t at) {
  // The cast comes before the shift because a 16-bit value is promoted to a signed int, which a
  // high half such as 0xFEEF would overflow.
  return word_at(b, at) | (static_cast<std::uint32_t>(word_at(b, at + 2)) << 16);
}

Node read_node(const std::vector<std::uint8_t>& b, std::size_t at) {
  Node n{word_at(b, at), word_at(b, at + 2), word_at(b, at + 4), {}, 0, 0, {}};
  // Three 16-bit fields take 6 bytes, and the key follows them directly.
  std::size_t p = at + 6;
  while (word_at(b, p)) {
    n.key += static_cast<char16_t>(word_at(b, p));
    p += 2;
  }
  // Steps over the key's NUL and rounds up to a multiple of 4 within the blob. For the root, the
  // 15-character key ends at 36, the NUL at 38, and the value starts at 40.
  p = (p + 2 + 3) & ~std::size_t{3};
  n.value_at = p;
  n.end = at + n.length;
  // A text value of length 5 takes 10 bytes, while a binary one of length 4 takes 4.
  std::size_t value_bytes = n.type == 1 ? n.value_length * 2u : n.value_length;
  p = (p + value_bytes + 3) & ~std::size_t{3};
  // A child's first word is its length without the padding behind it, so each step rounds up to
  // find the next child. The node's own end decides when to stop.
  while (p < n.end) {
    n.children.push_back(p);
    p = (p + word_at(b, p) + 3) & ~std::size_t{3};
  }
  return n;
}

std::u16string text_value(const std::vector<std::uint8_t>& b, const Node& n) {
  std::u16string s;
  // Leaves out the last character, the NUL: a length of 5 gives four characters. Adding 1 to i,
  // rather than subtracting from the length, keeps a length of 0 from wrapping round.
  for (std::size_t i = 0; i + 1 < n.value_length; ++i) s += static_cast<char16_t>(word_at(b, n.value_at + 2 * i));
  return s;
}

TEST(ResourceCompiler, VersionInfoIsTheBinaryBlock) {
  RcResult r = run_rc({{"en.rc",
                        "LANGUAGE 9, 1\n"
                        "VS_VERSION_INFO VERSIONINFO\n"
                        " FILEVERSION 1,56,2,3\n PRODUCTVERSION 1,56\n FILEFLAGSMASK 0x3fL\n FILEOS VOS_NT_WINDOWS32\n"
                        " FILETYPE VFT_APP\n"
                        "BEGIN\n"
                        "  BLOCK \"StringFileInfo\"\n  BEGIN\n"
                        "    BLOCK \"040904b0\"\n    BEGIN\n"
                        "      VALUE \"FileVersion\", \"1.56\\0\"\n"
                        "      VALUE \"ProductName\", \"Exemplar\"\n"
                        "    END\n  END\n"
                        "  BLOCK \"VarFileInfo\"\n  BEGIN\n    VALUE \"Translation\", 0x409, 1200\n  END\n"
                        "END\n"}},
                      {"en.rc"});
  ASSERT_EQ(r.status, 0) << r.diagnostics;
  std::vector<std::uint8_t> b = version_blob(r.source);
  // The root's value starts at 40 and is 52 bytes long, so 92 bytes are needed before its fields
  // can be read.
  ASSERT_GE(b.size(), 92u);
  EXPECT_NE(r.source.find("alignas(4) const unsigned char kVersion0409_0["), std::string::npos);

  Node root = read_node(b, 0);
  EXPECT_EQ(root.key, u"VS_VERSION_INFO");
  EXPECT_EQ(root.type, 0);
  EXPECT_EQ(root.value_length, 52);
  // The root covers the blob exactly, with no padding after it.
  EXPECT_EQ(root.length, b.size());
  EXPECT_EQ(root.value_at % 4, 0u);
  // The signature and structure version of VS_FIXEDFILEINFO, which open the root's value.
  EXPECT_EQ(dword_at(b, root.value_at), 0xFEEF04BDu);
  EXPECT_EQ(dword_at(b, root.value_at + 4), 0x00010000u);
  // Four version numbers are packed into two 32-bit values, the earlier number in the high half:
  // 1,56 in the first and 2,3 in the second.
  EXPECT_EQ(dword_at(b, root.value_at + 8), (1u << 16) | 56u);  // file version
  EXPECT_EQ(dword_at(b, root.value_at + 12), (2u << 16) | 3u);
  EXPECT_EQ(dword_at(b, root.value_at + 16), (1u << 16) | 56u);  // product version
  // The script gives only 1,56 for the product version, and the parts left out become 0.
  EXPECT_EQ(dword_at(b, root.value_at + 20), 0u);
  EXPECT_EQ(dword_at(b, root.value_at + 24), 0x3Fu);
  EXPECT_EQ(dword_at(b, root.value_at + 32), 0x40004u);
  EXPECT_EQ(dword_at(b, root.value_at + 36), 1u);
  ASSERT_EQ(root.children.size(), 2u);

  Node sfi = read_node(b, root.children[0]);
  EXPECT_EQ(sfi.key, u"StringFileInfo");
  ASSERT_EQ(sfi.children.size(), 1u);
  Node table = read_node(b, sfi.children[0]);
  EXPECT_EQ(table.key, u"040904b0");
  ASSERT_EQ(table.children.size(), 2u);
  Node file_version = read_node(b, table.children[0]);
  EXPECT_EQ(file_version.key, u"FileVersion");
  EXPECT_EQ(file_version.type, 1);
  // The script writes the NUL itself here, and it is not doubled.
  EXPECT_EQ(file_version.value_length, 5);  // "1.56" and its NUL, in characters
  EXPECT_EQ(text_value(b, file_version), u"1.56");
  Node product = read_node(b, table.children[1]);
  EXPECT_EQ(product.key, u"ProductName");
  // This text has no NUL in the script, yet text_value drops the last character, so the full name
  // shows that one was added.
  EXPECT_EQ(text_value(b, product), u"Exemplar");
  // The last child ends where its parent does: a parent's length takes in the padding between
  // children but none after the last.
  EXPECT_EQ(product.end, table.end);

  Node vfi = read_node(b, root.children[1]);
  EXPECT_EQ(vfi.key, u"VarFileInfo");
  ASSERT_EQ(vfi.children.size(), 1u);
  Node translation = read_node(b, vfi.children[0]);
  EXPECT_EQ(translation.key, u"Translation");
  EXPECT_EQ(translation.type, 0);
  EXPECT_EQ(translation.value_length, 4);
  // Two 16-bit numbers, the language first: 0x0409 is the low half, and code page 1200 = 0x04B0
  // the high one. They match the key 040904b0 of the string table.
  EXPECT_EQ(dword_at(b, translation.value_at), 0x04B00409u);
  EXPECT_EQ(vfi.end, root.end);
}

}  // namespace
