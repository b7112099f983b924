// twwscript: the layer's script host, started for "wscript.exe".
//
//   twwscript [//host-option ...] SCRIPT [argument ...]
//
// Host options (arguments before the script that start with "//") are
// accepted and have no effect. SCRIPT is a Windows path; a .js script runs
// in node (found on PATH) with the runtime installed beside this program
// ("twwscript-runtime/wscript_host.js"), which gives it WScript and
// ActiveXObject. The runtime shares this process's desktop, registry and
// call bound through the environment, resolved here by the layer's own
// rules. Any other script language ends with a message on stderr.
// Exit codes: the script's (WScript.Quit, 0 at its end, 1 on an uncaught
// error); 1 when the script cannot run at all.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include <windows.h>

#include "file/internal/paths.h"
#include "registry/internal/store.h"
#include "user/internal/desktop.h"
#include "user/internal/xproc_call.h"

namespace {

int fail(const std::string& message) {
  std::fprintf(stderr, "wscript: %s\n", message.c_str());
  return 1;
}

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return out;
}

// The extension of a Windows path's last component, in lower case ("" when none).
std::string extension(std::string_view path) {
  const size_t slash = path.find_last_of("\\/:");
  const std::string_view base = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const size_t dot = base.rfind('.');
  return dot == std::string_view::npos ? std::string() : lower(base.substr(dot));
}

// ANSI text (the layer's code page) as UTF-8, the form node reads its
// arguments in; what is no character becomes U+FFFD.
std::string utf8_of_ansi(const std::string& ansi) {
  if (ansi.empty()) return {};
  const int units = MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), nullptr, 0);
  std::u16string wide(static_cast<size_t>(units > 0 ? units : 0), u'\0');
  if (units > 0)
    MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), reinterpret_cast<LPWSTR>(wide.data()),
                        units);
  std::string out;
  for (size_t i = 0; i < wide.size(); ++i) {
    char32_t c = wide[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < wide.size() && wide[i + 1] >= 0xDC00 && wide[i + 1] <= 0xDFFF)
      c = 0x10000 + ((c - 0xD800) << 10) + (wide[++i] - 0xDC00);
    else if (c >= 0xD800 && c <= 0xDFFF)
      c = 0xFFFD;
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

std::string hex_of(const std::string& bytes) {
  static const char kDigits[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out += kDigits[c >> 4];
    out += kDigits[c & 15];
  }
  return out;
}

std::string own_folder() {
  char buf[4096];
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return ".";
  std::string p(buf, static_cast<size_t>(n));
  return p.substr(0, p.rfind('/'));
}

std::string find_node() {
  const char* path = std::getenv("PATH");
  std::string_view rest = path ? path : "/usr/local/bin:/usr/bin:/bin";
  while (!rest.empty()) {
    const size_t colon = rest.find(':');
    const std::string dir(rest.substr(0, colon));
    rest.remove_prefix(colon == std::string_view::npos ? rest.size() : colon + 1);
    if (dir.empty()) continue;
    for (const char* name : {"node", "nodejs"}) {
      const std::string candidate = dir + "/" + name;
      struct stat st {};
      if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(candidate.c_str(), X_OK) == 0)
        return candidate;
    }
  }
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  int at = 1;
  while (at < argc && std::string_view(argv[at]).substr(0, 2) == "//") ++at;
  if (at >= argc) return fail("no script named (usage: wscript [//option ...] script [argument ...])");
  const std::string named = argv[at];

  char full[MAX_PATH * 4] = {};
  const DWORD n = GetFullPathNameA(named.c_str(), sizeof full, full, nullptr);
  const std::string full_name = (n > 0 && n < sizeof full) ? std::string(full, n) : named;
  const auto linux_path = tw::detail::to_linux_path(full_name);
  struct stat st {};
  if (!linux_path || ::stat(linux_path->c_str(), &st) != 0 || !S_ISREG(st.st_mode))
    return fail("cannot find the script file \"" + full_name + "\"");

  const std::string ext = extension(full_name);
  if (ext == ".vbs" || ext == ".vbe")
    return fail("\"" + full_name + "\" is a VBScript file; this host runs JScript (.js) files only");
  if (ext == ".wsf" || ext == ".wsc" || ext == ".wsh")
    return fail("\"" + full_name + "\" is a Windows Script file; this host runs JScript (.js) files only");
  if (ext != ".js") return fail("no script engine for the file extension \"" + ext + "\" of \"" + full_name + "\"");

  const std::string node = find_node();
  if (node.empty()) return fail("cannot run \"" + full_name + "\": node is not installed (no \"node\" on PATH)");
  const std::string runtime = own_folder() + "/twwscript-runtime/wscript_host.js";
  if (::access(runtime.c_str(), R_OK) != 0) return fail("the host's runtime " + runtime + " is missing");

  // The runtime meets the desktop and registry this process would use.
  const std::string& desktop = tw::user::desktop::folder();
  if (desktop.empty()) return fail("no desktop folder: cannot reach the programs of the desktop");
  setenv("TWPLATFORM_DESKTOP", desktop.c_str(), 1);
  setenv("TWPLATFORM_REGISTRY", tw::registry::Store::instance().file().c_str(), 1);
  if (!std::getenv("TWPLATFORM_CALL_BOUND_MS"))
    setenv("TWPLATFORM_CALL_BOUND_MS", std::to_string(tw::user::xproc::call_bound()).c_str(), 1);

  // The Linux path goes as the hex of its bytes, which need be no UTF-8;
  // the texts go as UTF-8.
  std::vector<std::string> args{node, runtime, std::to_string(GetACP()), hex_of(*linux_path), utf8_of_ansi(full_name)};
  for (int i = at + 1; i < argc; ++i) args.push_back(utf8_of_ansi(argv[i]));
  std::vector<char*> pointers;
  for (std::string& a : args) pointers.push_back(a.data());
  pointers.push_back(nullptr);
  execv(node.c_str(), pointers.data());
  return fail("cannot start " + node);
}
