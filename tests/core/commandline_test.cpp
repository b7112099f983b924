// Outside text in command lines: whatever the text holds, the line read back
// by the platform's own splitting rules keeps the template's arguments and
// the text as the one piece it stands for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CommandLine.h"
#include "platform/testing/shell.h"

namespace {

using tw::testing::SplitCommandLine;

// Texts chosen to end an argument early or to eat the quote after them.
const char* const kHostileTexts[] = {
    "C:\\dir\\",
    "C:\\dir\\\\\\",
    "\\",
    "a\" \"/evil",
    "a\\\" /evil \\\"b",
    "\"",
    "\\\"",
    "a b\tc",
    "  ",
    "http://a.test/?q=1&r=\"x\"\\",
    "x\"\"y",
    "end\\\\",
};

// The text as the splitter must give it back: '"' is %22 and, outside the
// template's quotes, blanks and tabs are encoded too.
std::string Expected(const std::string& text, bool in_quotes) {
  // Backslashes pass through unchanged here, because any doubling done for the command line is
  // undone by the splitter. With "a b\tc" the result is a%20b%09c outside quotes and the same text
  // as before inside them.
  std::string out;
  for (char c : text) {
    if (c == '"')
      out += "%22";
    else if (!in_quotes && c == ' ')
      out += "%20";
    else if (!in_quotes && c == '\t')
      out += "%09";
    else
      out += c;
  }
  return out;
}

TEST(CommandLine, HostileTextsLeaveTheTemplatesArgumentsIntact) {
  struct Template {
    const char* name;
    const char* line;
    bool in_quotes;
    std::vector<std::string> (*expected)(const std::string& value);
  };
  const Template templates[] = {
      {"quoted, then a quoted argument", "edit.exe \"{URL}\" \"/safe arg\"", true,
       [](const std::string& v) { return std::vector<std::string>{"edit.exe", v, "/safe arg"}; }},
      {"quoted last", "edit.exe /a \"{URL}\"", true,
       [](const std::string& v) { return std::vector<std::string>{"edit.exe", "/a", v}; }},
      {"inside a quoted argument", "edit.exe \"/open={URL}\" /b", true,
       [](const std::string& v) { return std::vector<std::string>{"edit.exe", "/open=" + v, "/b"}; }},
      {"quoted with more text after it", "edit.exe \"{URL}\\x\" /b", true,
       [](const std::string& v) { return std::vector<std::string>{"edit.exe", v + "\\x", "/b"}; }},
      {"unquoted", "edit.exe {URL} /safe", false,
       [](const std::string& v) { return std::vector<std::string>{"edit.exe", v, "/safe"}; }},
      {"unquoted before a quoted part", "edit.exe {URL}\"x y\" /safe", false,
       [](const std::string& v) { return std::vector<std::string>{"edit.exe", v + "x y", "/safe"}; }},
  };
  for (const Template& t : templates) {
    for (const char* text : kHostileTexts) {
      SCOPED_TRACE(std::string(t.name) + " / [" + text + "]");
      const CommandLineValue values[] = {{"{URL}", text}};
      const CString line = ExpandCommandLine(t.line, values, 1);
      // Whole argument lists are compared, so an argument too many or two run together fails as
      // surely as a changed text.
      EXPECT_EQ(t.expected(Expected(text, t.in_quotes)), SplitCommandLine(static_cast<LPCTSTR>(line)))
          << static_cast<LPCTSTR>(line);
    }
  }
}

TEST(CommandLine, AQuotedArgumentIsOneArgumentWhateverItHolds) {
  for (const char* text : kHostileTexts) {
    SCOPED_TRACE(std::string("[") + text + "]");
    // The /last argument is there to be swallowed if the closing quote is lost to a backslash at
    // the text's end.
    const std::string line = "viewer.exe " + std::string(QuoteCommandLineArgument(text)) + " /last";
    EXPECT_EQ((std::vector<std::string>{"viewer.exe", Expected(text, true), "/last"}), SplitCommandLine(line));
  }
  EXPECT_EQ(CString("\"\""), QuoteCommandLineArgument(""));
}

TEST(CommandLine, PlainTextsAndTheProgramName) {
  struct Case {
    const char* name;
    const char* line;
    const char* value;
    const char* expected;
  };
  const Case cases[] = {
      {"a plain address is unchanged", "p.exe \"{URL}\" {URL}", "http://a.test/x?y=1", "p.exe \"http://a.test/x?y=1\" http://a.test/x?y=1"},
      {"a folder before a file name", "{DIR}t.exe /i {DIR}x", "Z:\\app\\", "Z:\\app\\t.exe /i Z:\\app\\x"},
      {"backslashes in the program name stay single", "\"{DIR}\" /x", "Z:\\app\\", "\"Z:\\app\\\" /x"},
      {"a blank in an unquoted program name", "{DIR}t.exe", "Z:\\my app\\", "Z:\\my%20app\\t.exe"},
      {"text put in is not expanded again", "p.exe {URL}", "{DIR}", "p.exe {DIR}"},
      {"unknown braces stay", "p.exe {url} {X}", "t", "p.exe {url} {X}"},
      {"a literal quote of the template is kept", "p.exe \"a\\\"{URL}\" x", "b\\", "p.exe \"a\\\"b\\\\\" x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both placeholders get the same value, so each row's template alone decides which of them is
    // used.
    const CommandLineValue values[] = {{"{URL}", c.value}, {"{DIR}", c.value}};
    EXPECT_EQ(std::string(c.expected), std::string(ExpandCommandLine(c.line, values, 2)));
  }
  // This is the line the third row expects. In a later argument the \" would be a literal quote,
  // but in the program name the quote simply closes it, leaving /x as a separate argument.
  const std::vector<std::string> args = SplitCommandLine("\"Z:\\app\\\" /x");
  EXPECT_EQ((std::vector<std::string>{"Z:\\app\\", "/x"}), args) << "the program name keeps its backslash";
}

}  // namespace
