/*
 * Lists top-level windows and delivers messages to one window, with results on out and complaints
 * on err. Send, Post and CopyData check the argument count and parse the arguments before they
 * touch the target. Send and Post go straight to a handle that IsWindow accepts and hand any other
 * to SendAnywhere with the parsed message; CopyData has no such detour.
 */
#include "args.h"
#include "commands.h"

#include <cstdlib>
#include <cstring>
#include <optional>

namespace twctl {
namespace {

// A number, WM_USER+n, WM_APP+n, a few names, or else the name of a
// registered window message.
std::optional<UINT> message(const std::string& s) {
  struct Named {
    const char* name;
    UINT value;
  };
  static constexpr Named kNamed[] = {{"WM_NULL", WM_NULL}, {"WM_CLOSE", WM_CLOSE}, {"WM_COMMAND", WM_COMMAND},
                                     {"WM_USER", WM_USER}, {"WM_APP", WM_APP}};
  // Numbers come first, so text that parses as one is never looked up as a name; above 32 bits it
  // is refused.
  if (auto v = number(s)) return *v <= 0xFFFFFFFFull ? std::optional<UINT>(static_cast<UINT>(*v)) : std::nullopt;
  for (const Named& n : kNamed) {
    const std::size_t len = std::strlen(n.name);
    if (s == n.name) return n.value;
    // The suffix may be in any notation number() takes: WM_USER+5 gives 0x400 + 5 = 0x405. With
    // nothing after the plus, the text falls through to registration.
    if (s.size() > len + 1 && s.compare(0, len, n.name) == 0 && s[len] == '+')
      if (auto add = number(s.substr(len + 1))) return static_cast<UINT>(n.value + *add);
  }
  // Registering gives the same id to every program that uses the name, so the target can recognise
  // it; a name new to the system gets an id as well.
  UINT registered = RegisterWindowMessageA(s.c_str());
  return registered ? std::optional<UINT>(registered) : std::nullopt;
}

// Call it straight after the failing call, before another one can replace the thread's last error.
int failed(std::FILE* err, const char* what) {
  std::fprintf(err, "twctl: %s (error %lu)\n", what, static_cast<unsigned long>(GetLastError()));
  return 1;
}

int usage(std::FILE* err, const char* what) {
  std::fprintf(err, "twctl: %s\n", what);
  return 2;
}

BOOL CALLBACK print_prop(HWND, LPSTR name, HANDLE data, ULONG_PTR lp) {
  std::string& out = *reinterpret_cast<std::string*>(lp);
  if (!out.empty()) out += ' ';
  char buf[32];
  // A property may be keyed by an atom, which arrives as a small integer in the pointer and must
  // not be read as a string; it prints as # and its number.
  if (IS_INTRESOURCE(name))
    std::snprintf(buf, sizeof buf, "#%u", static_cast<unsigned>(reinterpret_cast<ULONG_PTR>(name)));
  out += IS_INTRESOURCE(name) ? buf : name;
  // buf is reused here, so the name has to be in out already.
  std::snprintf(buf, sizeof buf, "=0x%llX", static_cast<unsigned long long>(reinterpret_cast<ULONG_PTR>(data)));
  out += buf;
  return TRUE;
}

BOOL CALLBACK print_window(HWND h, LPARAM lp) {
  auto* out = reinterpret_cast<std::FILE*>(lp);
  DWORD pid = 0;
  DWORD thread = GetWindowThreadProcessId(h, &pid);
  char cls[256] = {}, text[1024] = {};
  GetClassNameA(h, cls, sizeof cls);
  GetWindowTextA(h, text, sizeof text);
  std::fprintf(out, "0x%08X pid=%lu thread=%lu %s \"%s\"", static_cast<unsigned>(HandleToValue(h)),
               static_cast<unsigned long>(pid), static_cast<unsigned long>(thread), cls, text);
  if (IsWindowVisible(h)) std::fputs(" visible", out);
  if (IsIconic(h)) std::fputs(" minimized", out);
  // Collected first so that the braces appear only when the window has properties.
  std::string props;
  EnumPropsExA(h, print_prop, reinterpret_cast<LPARAM>(&props));
  if (!props.empty()) std::fprintf(out, " {%s}", props.c_str());
  std::fputc('\n', out);
  return TRUE;
}

}  // namespace

int List(std::FILE* out) {
  EnumWindows(print_window, reinterpret_cast<LPARAM>(out));
  return 0;
}

int Send(const std::vector<std::string>& args, const Options& options, std::FILE* out, std::FILE* err) {
  if (args.size() < 2 || args.size() > 4) return usage(err, "send HWND MESSAGE [WPARAM [LPARAM]]");
  auto h = window(args[0]);
  auto msg = message(args[1]);
  // An omitted parameter is 0, while one that fails to parse leaves nullopt and is refused below.
  auto wp = args.size() > 2 ? number(args[2]) : std::optional<unsigned long long>(0);
  auto lp = args.size() > 3 ? number(args[3]) : std::optional<unsigned long long>(0);
  if (!h || !msg || !wp || !lp)
    return usage(err, "send HWND MESSAGE [WPARAM [LPARAM]]: not a window, message or number");
  // Child windows and this desktop's others are reached through their process's channel.
  if (!IsWindow(*h)) return SendAnywhere("send", args, options, out, err, *msg);
  DWORD_PTR result = 0;
  if (!SendMessageTimeoutA(*h, *msg, static_cast<WPARAM>(*wp), static_cast<LPARAM>(*lp), SMTO_ABORTIFHUNG,
                           options.timeout_ms, &result))
    return failed(err, "the send failed");
  // Printed signed, so a window procedure's -1 shows as -1.
  std::fprintf(out, "%lld\n", static_cast<long long>(result));
  return 0;
}

int Post(const std::vector<std::string>& args, const Options& options, std::FILE* out, std::FILE* err) {
  if (args.size() < 2 || args.size() > 4) return usage(err, "post HWND MESSAGE [WPARAM [LPARAM]]");
  auto h = window(args[0]);
  auto msg = message(args[1]);
  auto wp = args.size() > 2 ? number(args[2]) : std::optional<unsigned long long>(0);
  auto lp = args.size() > 3 ? number(args[3]) : std::optional<unsigned long long>(0);
  if (!h || !msg || !wp || !lp)
    return usage(err, "post HWND MESSAGE [WPARAM [LPARAM]]: not a window, message or number");
  if (!IsWindow(*h)) return SendAnywhere("post", args, options, out, err, *msg);
  if (!PostMessageA(*h, *msg, static_cast<WPARAM>(*wp), static_cast<LPARAM>(*lp)))
    return failed(err, "the post failed");
  // Posting does not wait for the window procedure, so there is no result to print.
  std::fputs("posted\n", out);
  return 0;
}

int CopyData(const std::vector<std::string>& args, const Options& options, std::FILE* out, std::FILE* err) {
  if (args.size() < 2 || args.size() > 3) return usage(err, "copydata HWND TEXT [DWDATA]");
  auto h = window(args[0]);
  auto tag = args.size() > 2 ? number(args[2]) : std::optional<unsigned long long>(0);
  if (!h || !tag) return usage(err, "copydata HWND TEXT [DWDATA]: not a window or number");
  const std::string& text = args[1];
  // The size takes in the NUL, so "abc" makes 4 bytes and the receiver can read it as a C string.
  // The const_cast only satisfies the field's type.
  COPYDATASTRUCT cds{static_cast<ULONG_PTR>(*tag), static_cast<DWORD>(text.size() + 1),
                     const_cast<char*>(text.c_str())};
  DWORD_PTR result = 0;
  if (!SendMessageTimeoutA(*h, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds), SMTO_ABORTIFHUNG, options.timeout_ms,
                           &result))
    return failed(err, "the send failed");
  std::fprintf(out, "%lld\n", static_cast<long long>(result));
  return 0;
}

}  // namespace twctl
