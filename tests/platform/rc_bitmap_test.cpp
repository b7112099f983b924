// The resource compiler's byte resources: files beside the script and
// toolbar tables, as the generated source holds them.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "rc_fixture.h"

namespace {

using tw::testing::RcResult;
using tw::testing::run_rc;

// The row of the byte-resource table at index n, e.g.
// {0x0409, 241, nullptr, 1, nullptr, kBinary0, 14}.
std::string row(const std::string& source, int n) {
  // The searched text is 16 characters long with its newline, so adding 16 lands on the first row.
  std::size_t at = source.find("kBinaries[] = {\n");
  if (at == std::string::npos) return "<no table>";
  at += 16;
  for (int i = 0; i < n; ++i) at = source.find('\n', at) + 1;
  std::string line = source.substr(at, source.find('\n', at) - at);
  // A row is indented by four spaces and ends in a comma; taking size - 5 characters from position
  // 4 drops both. A line of another shape, such as the table's closing one, gives the marker.
  return line.rfind("    {", 0) == 0 ? line.substr(4, line.size() - 5) : "<no row " + std::to_string(n) + ">";
}

// The bytes of kBinary<n> as "1,0,16,...".
std::string bytes(const std::string& source, int n) {
  // The bracket keeps kBinary1 from matching kBinary10 and passes over the rows of kBinaries,
  // where a comma follows the name.
  std::string key = "kBinary" + std::to_string(n) + "[";
  std::size_t at = source.find(key);
  if (at == std::string::npos) return "<no data>";
  at = source.find('{', at) + 1;
  std::string out;
  // Blanks and line breaks are dropped so that the wrapping of the generated array does not
  // matter. The comma after the last byte stays, which is why expected lists end in one.
  for (std::size_t end = source.find("};", at); at < end; ++at)
    if (source[at] != ' ' && source[at] != '\n') out += source[at];
  return out;
}

// A 2 x 1 24-bit bottom-up .bmp file: red, then blue.
std::string tiny_bmp() {
  // Little-endian fields: 62 is the whole file, 14 + 40 + 8 bytes, and 54 is where the pixels
  // start. The brace list keeps the zero bytes.
  std::string header = {'B', 'M', 62, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0};
  std::string info(40, '\0');
  info[0] = 40;
  info[4] = 2;
  info[8] = 1;
  info[12] = 1;
  info[14] = 24;
  // Pixels are stored blue, green, red. Two of them take 6 bytes, and two zeros pad the row to a
  // multiple of 4.
  std::string pixels = {0, 0, '\xFF', '\xFF', 0, 0, 0, 0};
  return header + info + pixels;
}

const char kHead[] = "LANGUAGE 9, 1\n";

TEST(ResourceCompilerBinaries, ToolbarIsStoredAsVersionSizeCountAndIds) {
  RcResult r = run_rc({{"en.rc", std::string(kHead) + "#define IDR_BAR 164\n#define ID_A 32832\n"
                                                    "IDR_BAR TOOLBAR 16, 15\nBEGIN\n BUTTON ID_A\n SEPARATOR\n"
                                                    " BUTTON 101\nEND\n"}},
                      {"en.rc"});
  ASSERT_EQ(r.status, 0) << r.diagnostics;
  // Version, width, height, count and three ids are seven 16-bit words, so 14 bytes.
  EXPECT_EQ(row(r.source, 0), "{0x0409, 241, nullptr, 164, nullptr, kBinary0, 14}");
  // version 1, 16 x 15 images, 3 buttons: 32832 (0x8040), a separator, 101.
  EXPECT_EQ(bytes(r.source, 0), "1,0,16,0,15,0,3,0,64,128,0,0,101,0,");
}

TEST(ResourceCompilerBinaries, DialogInitDataIsRawDataInTheLanguagesCodePage) {
  // An entry is a 16-bit control id, a 16-bit message, a 32-bit length and that many bytes. The
  // length counts converted bytes: the Japanese text is three bytes in UTF-8 but two in code page
  // 932, so with its NUL it is declared as 3.
  RcResult r = run_rc({{"en.rc", std::string(kHead) + "#define IDC_BOX 1156\n"
                                                    "274 DLGINIT\nBEGIN\n IDC_BOX, 0x403, 3, 0, \"ab\\0\",\n"
                                                    " IDC_BOX, 0x403, 2, 0, \"\\xe9\\0\",\n 0\nEND\n"},
                       {"jp.rc", "LANGUAGE 17, 1\n274 DLGINIT\nBEGIN\n 7, 0x403, 3, 0, \"\xe3\x81\x82\\0\", 0\nEND\n"}},
                      {"en.rc", "jp.rc"});
  ASSERT_EQ(r.status, 0) << r.diagnostics;
  EXPECT_EQ(row(r.source, 0), "{0x0409, 240, nullptr, 274, nullptr, kBinary0, 23}");
  // 1156 = 0x484; "ab" and its NUL; then e-acute (0xE9 in 1252) and its NUL; the closing 0.
  EXPECT_EQ(bytes(r.source, 0), "132,4,3,4,3,0,0,0,97,98,0,132,4,3,4,2,0,0,0,233,0,0,0,");
  // Hiragana a is 0x82 0xA0 in code page 932.
  EXPECT_EQ(bytes(r.source, 1), "7,0,3,4,3,0,0,0,130,160,0,0,0,");
}

TEST(ResourceCompilerBinaries, FilesAreEmbeddedByType) {
  // Only en.rc is compiled; sub/more.rc comes in through the include, and its other.bmp exists
  // only in sub.
  RcResult r = run_rc({{"en.rc", std::string(kHead) + "7 BITMAP \"pic.bmp\"\nBusy AVI \"clip.avi\"\n"
                                                    "#include \"sub/more.rc\"\n"},
                       {"pic.bmp", tiny_bmp()},
                       {"clip.avi", "RIFF"},
                       {"sub/more.rc", "9 BITMAP DISCARDABLE \"other.bmp\"\n"},
                       {"sub/other.bmp", tiny_bmp()}},
                      {"en.rc"});
  ASSERT_EQ(r.status, 0) << r.diagnostics;
  // A bitmap drops its 14-byte file header: the data starts with the
  // 40-byte info header.
  EXPECT_EQ(row(r.source, 0), "{0x0409, 2, nullptr, 7, nullptr, kBinary0, 48}");
  EXPECT_EQ(bytes(r.source, 0).substr(0, 10), "40,0,0,0,2");
  // A type given as a name has number 0 and its text in the next field. The resource's own name
  // works the same way and is stored in upper case.
  EXPECT_EQ(row(r.source, 1), "{0x0409, 0, \"AVI\", 0, \"BUSY\", kBinary1, 4}");
  EXPECT_EQ(bytes(r.source, 1), "82,73,70,70,");
  // A file is looked for beside the script that names it.
  EXPECT_EQ(row(r.source, 2), "{0x0409, 2, nullptr, 9, nullptr, kBinary2, 48}");
}

TEST(ResourceCompilerBinaries, FaultsAreReportedWithTheirPlace) {
  struct Case {
    std::string_view name;
    std::string script;
    std::string_view expected;
  };
  const std::string h = kHead;
  const Case cases[] = {
      {"missing file", h + "1 BITMAP \"none.bmp\"\n", "en.rc:2: error: cannot read none.bmp for bitmap 1"},
      {"not a bitmap", h + "1 BITMAP \"clip.avi\"\n", "en.rc:2: error: bitmap 1 is not a .bmp file"},
      {"not an icon", h + "1 ICON \"pic.bmp\"\n", "en.rc:2: error: icon 1 is not an .ico file"},
      {"defined twice", h + "1 BITMAP \"pic.bmp\"\n1 BITMAP \"pic.bmp\"\n",
       "en.rc:3: error: resource 1 of type 2 is defined twice (first at en.rc:2)"},
      {"button id 0", h + "1 TOOLBAR 16, 16\nBEGIN\n BUTTON 0\nEND\n",
       "en.rc:4: error: button id 0 of toolbar 1 would read as a separator"},
      {"other statement in a toolbar", h + "1 TOOLBAR 16, 16\nBEGIN\n MENUITEM 5\nEND\n",
       "en.rc:4: error: expected BUTTON or SEPARATOR in toolbar 1, found 'MENUITEM'"},
      {"user type without a file", h + "1 WIDGET\nBEGIN\nEND\n", "en.rc:2: error: unknown resource statement WIDGET"},
      {"init data whose length misses", h + "1 DLGINIT\nBEGIN\n 5, 0x403, 9, 0, \"ab\\0\", 0\nEND\n",
       "en.rc:4: error: an entry of DLGINIT 1 says 9 bytes but 3 follow"},
      {"init data without its closing 0", h + "1 DLGINIT\nBEGIN\n 5, 0x403, 3, 0, \"ab\\0\"\nEND\n",
       "does not end with 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RcResult r = run_rc({{"en.rc", c.script}, {"pic.bmp", tiny_bmp()}, {"clip.avi", "RIFF"}}, {"en.rc"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.diagnostics.find(std::string(c.expected)), std::string::npos) << r.diagnostics;
    // The fixture leaves the source empty when out.cpp does not exist, so a fault must keep the
    // output from being written.
    EXPECT_EQ(r.source, "");
  }
}

}  // namespace
