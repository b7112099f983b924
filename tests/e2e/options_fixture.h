#pragma once
// What the end-to-end tests of the options dialog share: a returning user
// whose settings and lists are given, the dialog opened with F12, its page
// tree and the page on show read through the control channel, the pages
// walked with Ctrl+Tab, controls of the page on show driven as a user
// drives them, and the files a run leaves in the user folder.
#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "e2e_fixture.h"

namespace tw::testing {

// The files the dialog's OK writes, by name.
inline const std::vector<std::string>& OptionFiles() {
  static const std::vector<std::string> kFiles = {"Tarnwick.ini", "Startup.ini", "IgnorURL.ini", "IgnTitle.ini",
                                                  "SecGroup.ini", "Search.ini",  "Gesture.ini"};
  return kFiles;
}

// The 29 captions as the tree shows them, two blanks a level.
inline const std::vector<std::string>& PageCaptions() {
  static const std::vector<std::string> kCaptions = {
      "General 1",        "  General 2",       "Appearance",         "Mouse Operation", "  Mouse Gesture",
      "Address Bar",      "Search Bar",        "  Search Engine",    "Link Bar",        "Explorer Bar",
      "  Favorites",      "  Window Snapshot", "  Window List",      "  Closed URL",    "Favorites General",
      "Window",           "Tab",               "  Detach",           "Start",           "Exit",
      "Startup URL",      "Page Title Filter", "URL Filter",         "Security",        "  Security Group",
      "Script",           "System Tray",       "E-mail",             "Confirm"};
  return kCaptions;
}

inline std::string Trimmed(const std::string& caption) { return caption.substr(caption.find_first_not_of(' ')); }

// The key=value lines of one section of an INI text, by key.
inline std::map<std::string, std::string> SectionKeys(const std::string& text, const std::string& section) {
  std::map<std::string, std::string> keys;
  std::istringstream in(text);
  bool inside = false;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line.front() == '[') {
      inside = line == "[" + section + "]";
      continue;
    }
    const std::size_t eq = line.find('=');
    if (inside && eq != std::string::npos) keys[line.substr(0, eq)] = line.substr(eq + 1);
  }
  return keys;
}

// The keys whose values differ between two sections (present in one only
// counts), in name order.
inline std::set<std::string> KeysThatDiffer(const std::map<std::string, std::string>& a,
                                            const std::map<std::string, std::string>& b) {
  std::set<std::string> out;
  for (const auto& [k, v] : a)
    if (!b.count(k) || b.at(k) != v) out.insert(k);
  for (const auto& [k, v] : b)
    if (!a.count(k)) out.insert(k);
  return out;
}

class OptionsTest : public TarnwickTest {
 public:
  // "[Generic]" lines every run starts with: no question at start or exit.
  static std::string Quiet() { return "[Generic]\r\nInitialize=0\r\nQueryDefaultBrowser=0\r\nAlertQuit=0\r\n"; }

 protected:

  // Writes the user's files (name -> bytes) and starts the program.
  void StartWith(const std::map<std::string, std::string>& files) {
    for (const auto& [name, bytes] : files) program.Write(name, bytes);
    main = StartMain();
    ASSERT_TRUE(main) << program.Report();
    ASSERT_TRUE(Control().Idle(20000)) << program.Report();
  }
  ControlClient Control() const { return program.Control(first); }

  // Closes the main window and waits for the end; the program's files.
  std::map<std::string, std::string> Exit() {
    Control().Post(main, WM_CLOSE, 0, 0);
    const std::optional<int> code = program.WaitForExit(first, 20000);
    EXPECT_TRUE(code.has_value()) << program.Report();
    if (code) EXPECT_EQ(0, *code) << program.Errors(first);
    return Files();
  }
  std::map<std::string, std::string> Files() const {
    std::map<std::string, std::string> out;
    for (const std::string& name : OptionFiles()) out[name] = ReadFileText(UserFile(name));
    return out;
  }

  // F12 on the main window: the dialog, or nullptr.
  HWND OpenOptions() {
    EXPECT_TRUE(Control().Keys("F12"));
    dialog = program.WaitForCaption("Tarnwick Options", 20000);
    EXPECT_TRUE(dialog) << program.Report();
    if (dialog) EXPECT_TRUE(WaitForCaption("General 1")) << Control().TreeText().text;
    return dialog;
  }
  bool DialogGone() const {
    return Control().Wait({"no-window text " + QuoteText("Tarnwick Options") + " visible", "idle"}, 20000).ok;
  }

  // The dialog's child with that id (nullptr when none).
  HWND DialogItem(int id) const {
    for (const WindowLine& w : Control().Tree())
      if (w.parent == dialog && w.id == id) return w.hwnd;
    return nullptr;
  }
  // The page on show: the dialog's visible child dialog.
  HWND PageShown() const {
    for (const WindowLine& w : Control().Tree())
      if (w.parent == dialog && w.cls == "#32770" && w.visible) return w.hwnd;
    return nullptr;
  }
  // A control of the page on show by its id.
  HWND PageItem(int id) const {
    const std::vector<WindowLine> tree = Control().Tree();
    HWND page = nullptr;
    for (const WindowLine& w : tree)
      if (w.parent == dialog && w.cls == "#32770" && w.visible) page = w.hwnd;
    for (const WindowLine& w : tree)
      if (page && w.parent == page && w.id == id) return w.hwnd;
    return nullptr;
  }
  std::string Described(HWND hwnd) const { return Control().Describe(hwnd).text; }

  // Until the caption bar shows the caption (and it is idle).
  bool WaitForCaption(const std::string& caption) const {
    char parent[16];
    std::snprintf(parent, sizeof parent, "0x%08X", static_cast<unsigned>(reinterpret_cast<ULONG_PTR>(dialog)));
    return Control()
        .Wait({"window id 1009 parent " + std::string(parent) + " text " + QuoteText(caption), "idle"}, 20000)
        .ok;
  }
  std::string CaptionShown() const {
    HWND bar = DialogItem(1009);
    for (const WindowLine& w : Control().Tree())
      if (w.hwnd == bar) return w.text;
    return "(no caption bar)";
  }

  // The page tree's items, two blanks a level, callback texts as shown.
  std::vector<std::string> TreeCaptions() const {
    std::vector<std::string> out;
    std::istringstream lines(Described(DialogItem(1010)));
    const std::regex item(R"re(item \d+ depth=(\d+) (?:callback )?"([^"]*)".*)re");
    std::smatch m;
    for (std::string line; std::getline(lines, line);)
      if (std::regex_match(line, m, item)) out.push_back(std::string(2 * std::stoul(m[1]), ' ') + m[2].str());
    return out;
  }

  // Ctrl+Tab (or Ctrl+Shift+Tab) in the page on show, until the caption
  // bar shows the caption.
  // The page asks whether Ctrl is down while it handles the Tab, so the
  // modifiers are held across the key as a user's hand holds them.
  bool Step(const std::string& caption, bool back = false) {
    const std::string hold = back ? "down:Ctrl down:Shift" : "down:Ctrl";
    const std::string release = back ? "up:Shift up:Ctrl" : "up:Ctrl";
    const bool keyed = Control().Pointer(hold).ok && Control().Keys("Tab").ok;
    if (!Control().Pointer(release) || !keyed) return false;
    return WaitForCaption(caption);
  }
  // From the page on show to the page with that caption, by Ctrl+Tab.
  bool GoTo(const std::string& caption) {
    const std::vector<std::string>& all = PageCaptions();
    for (std::size_t n = 0; n <= all.size(); ++n) {
      const std::string shown = CaptionShown();
      if (shown == caption) return true;
      const auto at = std::find_if(all.begin(), all.end(), [&](const std::string& x) { return Trimmed(x) == shown; });
      if (at == all.end()) return false;
      if (!Step(Trimmed(at + 1 == all.end() ? all.front() : *(at + 1)))) return false;
    }
    return false;
  }
  // Every page shown once, in order, back at General 1.
  bool ShowEveryPage() {
    for (std::size_t i = 1; i <= PageCaptions().size(); ++i)
      if (!Step(Trimmed(PageCaptions()[i % PageCaptions().size()]))) return false;
    return true;
  }

  // OK: a click on the dialog's button, then the dialog gone.
  bool PressOk() { return Control().Click(DialogItem(IDOK)).ok && DialogGone(); }

  HWND main = nullptr;
  HWND dialog = nullptr;
};

}  // namespace tw::testing
