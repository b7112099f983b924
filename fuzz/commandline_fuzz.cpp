// Any bytes as the outside text of a command line (an address-menu entry's
// "{URL}", the address edit's text opened outside the program): read back by
// the platform's splitting rules, the line keeps the template's own
// arguments and gives the text back as the piece it stands for.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/CommandLine.h"
#include "platform/testing/shell.h"

namespace {

// The text as the splitter must return it.
std::string Expected(const std::string& text, bool in_quotes) {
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

void Check(const char* line_template, const std::string& text, const std::vector<std::string>& expected) {
  const CommandLineValue values[] = {{"{URL}", text.c_str()}};
  const CString line = ExpandCommandLine(line_template, values, 1);
  if (tw::testing::SplitCommandLine(static_cast<LPCTSTR>(line)) != expected) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 16 * 1024) return 0;
  // The texts are NUL-terminated: cut at the first NUL as the program would.
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::string t = text.c_str();
  const std::string quoted = Expected(t, true);
  const std::string bare = Expected(t, false);
  Check("edit.exe \"{URL}\" \"/safe arg\"", t, {"edit.exe", quoted, "/safe arg"});
  Check("edit.exe \"/u={URL}\" /b", t, {"edit.exe", "/u=" + quoted, "/b"});
  Check("edit.exe \"{URL}\\x\" /b", t, {"edit.exe", quoted + "\\x", "/b"});
  if (!bare.empty()) Check("edit.exe {URL} /safe", t, {"edit.exe", bare, "/safe"});
  Check("edit.exe /u={URL}\"x y\" /safe", t, {"edit.exe", "/u=" + bare + "x y", "/safe"});
  const std::string argument = "viewer.exe " + std::string(QuoteCommandLineArgument(t.c_str()));
  if (tw::testing::SplitCommandLine(argument) != std::vector<std::string>{"viewer.exe", quoted}) std::abort();
  return 0;
}
