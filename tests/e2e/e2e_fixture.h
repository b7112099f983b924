#pragma once
// What the end-to-end tests of tarnwick share: a program folder with the
// program and its default files, a returning user's folder (settings
// already saved, so no first-run welcome), the main window found by the
// property a second start looks for, and the files of the user folder with
// their contents, to see what a run wrote. Tests wait on the program
// itself, never on the clock: program.WaitFor... for windows and exits,
// and the channel's Wait, Idle and WaitForView for what the program shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <windows.h>

#include "platform/testing/program.h"

namespace tw::testing {

inline std::string ReadFileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Every regular file below the folder, by relative path, with its bytes.
inline std::map<std::string, std::string> FilesBelow(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    files[std::filesystem::relative(entry.path(), folder).string()] = ReadFileText(entry.path());
  }
  return files;
}

// The first edit control below the window in the tree (a bar's or a
// combo's edit), nullptr when there is none.
inline HWND EditBelow(const std::vector<WindowLine>& tree, HWND ancestor) {
  for (const WindowLine& w : tree) {
    if (w.cls != "Edit") continue;
    for (HWND p = w.parent; p;) {
      if (p == ancestor) return w.hwnd;
      const WindowLine* up = nullptr;
      for (const WindowLine& x : tree)
        if (x.hwnd == p) up = &x;
      p = up ? up->parent : nullptr;
    }
  }
  return nullptr;
}

// The search bar (the rebar's band 32881) and its keyword (1) and engine
// boxes; nullptr where one is missing.
struct SearchBarWindows {
  HWND bar = nullptr, keyword = nullptr, engines = nullptr;
};
inline SearchBarWindows FindSearchBar(const std::vector<WindowLine>& tree) {
  SearchBarWindows found;
  for (const WindowLine& w : tree)
    if (w.id == 32881) found.bar = w.hwnd;
  for (const WindowLine& w : tree)
    if (found.bar && w.parent == found.bar && w.cls == "ComboBox") (w.id == 1 ? found.keyword : found.engines) = w.hwnd;
  return found;
}

// The value of "key=" in a described line ("" when absent); a quoted value
// is unquoted.
inline std::string DescribedField(const std::string& line, const std::string& key) {
  const std::size_t at = line.find(" " + key + "=");
  if (at == std::string::npos) return "";
  const std::size_t from = at + key.size() + 2;
  if (line[from] == '"') {
    std::size_t end = from + 1;
    while (end < line.size() && line[end] != '"') end += line[end] == '\\' ? 2 : 1;
    return Unquote(line.substr(from, end + 1 - from));
  }
  return line.substr(from, line.find(' ', from) - from);
}

// The data of every WM_COPYDATA line of a channel log, in order, and the
// message numbers of every line, in order.
struct LoggedMessages {
  std::vector<std::string> copied;
  std::vector<unsigned> numbers;
};
inline LoggedMessages ParseLog(const std::string& log) {
  LoggedMessages out;
  std::istringstream lines(log);
  std::string line;
  while (std::getline(lines, line)) {
    // "0x00020000 sent 0x004A WM_COPYDATA wp=... data=\"...\""
    std::istringstream words(line);
    std::string hwnd, how, number;
    words >> hwnd >> how >> number;
    out.numbers.push_back(static_cast<unsigned>(std::stoul(number, nullptr, 16)));
    if (number == "0x004A") {
      const std::size_t at = line.find(" data=");
      out.copied.push_back(at == std::string::npos ? std::string() : Unquote(line.substr(at + 6)));
    }
  }
  return out;
}

// A tree view's described items as lines "name", indented by two blanks a
// level.
inline std::string TreeItemsShown(const std::string& described) {
  std::string out;
  std::istringstream lines(described);
  const std::regex item(R"re(item \d+ depth=(\d+) "([^"]*)".*)re");
  std::smatch m;
  for (std::string line; std::getline(lines, line);)
    if (std::regex_match(line, m, item)) out += std::string(2 * std::stoul(m[1]), ' ') + m[2].str() + "\n";
  return out;
}

// Until the visible tree that isTree picks shows exactly expected (as
// TreeItemsShown gives it); last gets what it showed at the end.
template <class IsTree>
bool WaitForTreeShowing(const ControlClient& control, IsTree isTree, const std::string& expected, std::string* last) {
  return control.WaitForView(
      isTree,
      [&](const ProgramView& v) {
        for (const WindowLine& w : v.tree)
          if (isTree(w) && w.visible)
            if (const std::string* d = v.Description(w.hwnd)) {
              *last = TreeItemsShown(*d);
              return *last == expected;
            }
        return false;
      },
      20000);
}

class TarnwickTest : public ::testing::Test {
 protected:
  TarnwickTest() : program(TW_TARNWICK_PATH) { program.Place(TW_TARNWICK_DEFAULT_DIR, "default"); }

  // A user folder whose settings were saved before: no welcome dialog.
  void ReturningUser() { program.Write("Tarnwick.ini", "[Generic]\r\nInitialize=0\r\n"); }

  // Starts the first instance and waits for its main window and channel.
  HWND StartMain(const std::vector<std::string>& args = {}) {
    first = program.Start(args);
    if (first <= 0) return nullptr;
    HWND main = program.WaitForWindow("", "Tarnwick-Mutex");
    if (main && !program.WaitForChannel(first)) return nullptr;
    return main;
  }

  // A page titled and reading its name in the program folder's "pages";
  // its file: URL.
  std::string Page(const std::string& name) {
    const std::string path = "pages/" + name + ".html";
    program.Write(path, "<html><head><title>" + name + "</title></head><body>" + name + "</body></html>");
    return "file://" + program.program_folder() + "/" + path;
  }

  std::string UserFile(const std::string& name) const { return program.program_folder() + "/" + name; }

  ProgramUnderTest program;
  pid_t first = -1;
};

}  // namespace tw::testing
