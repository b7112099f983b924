// Splitting a command line into arguments by the platform's rules.
#include "shell/internal/launch.h"

namespace tw::detail {
namespace {

bool blank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::vector<std::string> split_command_line(std::string_view line) {
  std::vector<std::string> args;
  size_t i = 0, n = line.size();
  while (i < n && blank(line[i])) ++i;
  // A line that is empty or all blanks gives no arguments, so a caller must check before reading
  // the first one.
  if (i == n) return args;

  // The program: quotes group, backslashes are path separators.
  std::string program;
  bool quoted = false;
  for (; i < n && (quoted || !blank(line[i])); ++i) {
    if (line[i] == '"')
      quoted = !quoted;
    else
      program += line[i];
  }
  args.push_back(std::move(program));

  while (true) {
    while (i < n && blank(line[i])) ++i;
    if (i == n) break;
    std::string arg;
    quoted = false;
    while (i < n && (quoted || !blank(line[i]))) {
      char c = line[i];
      if (c == '\\') {
        size_t run = 0;
        while (i < n && line[i] == '\\') ++run, ++i;
        // Three backslashes and a quote give one backslash and a literal quote, which is consumed
        // here. With four, two backslashes are added and the quote is left for the next pass,
        // where it opens or closes a quoted part.
        if (i < n && line[i] == '"') {
          arg.append(run / 2, '\\');
          if (run % 2) {
            arg += '"';
            ++i;
          }
        } else {
          arg.append(run, '\\');
        }
      } else if (c == '"') {
        // The quoted part stays open after a doubled quote: "a""b" becomes a"b as one argument.
        if (quoted && i + 1 < n && line[i + 1] == '"') {
          arg += '"';
          i += 2;
        } else {
          quoted = !quoted;
          ++i;
        }
      } else {
        arg += c;
        ++i;
      }
    }
    // Pushed even when empty, so a bare "" still counts as an argument.
    args.push_back(std::move(arg));
  }
  return args;
}

}  // namespace tw::detail
