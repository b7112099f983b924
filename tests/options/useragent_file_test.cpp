// "UsrAgent.ini": lines as text mode reads them, long lines in pieces.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "options/UserAgentFile.h"
#include "platform/testing/base.h"

namespace tw::testing {
namespace {

std::vector<std::string> Entries(const std::string& bytes) {
  CStringArray entries;
  ParseUserAgentLines(bytes.data(), bytes.size(), entries);
  std::vector<std::string> out;
  for (int i = 0; i < entries.GetSize(); ++i) out.emplace_back(entries[i]);
  return out;
}

TEST(UserAgentFileTest, ReadsLinesAsTextModeDoes) {
  const std::string x4095(4095, 'x');
  struct Case {
    std::string bytes;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"", {}},
      {"A/1\nB/2\n", {"A/1", "B/2"}},
      {"A/1\r\nB/2", {"A/1", "B/2"}},                       // CR LF, no final line end
      {"\n\r\n\nA\n\n", {"A"}},                              // empty lines skipped
      {"a\rb\n", {"a\rb"}},                                  // a lone CR is a character
      {x4095 + "\nY", {x4095, "Y"}},                         // exactly one piece
      {x4095 + "\r\nY", {x4095, "Y"}},
      {x4095 + "zz\n", {x4095, "zz"}},                       // longer: more pieces
      {x4095 + x4095 + "z", {x4095, x4095, "z"}},
      {std::string("ab\0cd\nef", 8), {"ab", "ef"}},          // a NUL ends its entry
      {std::string("\0\nq", 3), {"q"}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.expected, Entries(c.bytes)) << ::testing::PrintToString(c.bytes.substr(0, 20));
}

TEST(UserAgentFileTest, AMissingFileGivesNothingAndAFileIsReadWhole) {
  TempFolder folder;
  CStringArray entries;
  ReadUserAgentFile(folder.win("UsrAgent.ini").c_str(), entries);
  EXPECT_EQ(0, entries.GetSize());
  std::string big;
  for (int i = 0; i < 20000; ++i) big += "Agent/" + std::to_string(i) + "\r\n";
  folder.write("UsrAgent.ini", big);
  ReadUserAgentFile(folder.win("UsrAgent.ini").c_str(), entries);
  ASSERT_EQ(20000, entries.GetSize());
  EXPECT_EQ("Agent/19999", std::string(entries[19999]));
}

}  // namespace
}  // namespace tw::testing
