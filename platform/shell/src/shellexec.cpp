// ShellExecute: programs, documents and addresses.
#include <sys/stat.h>

#include <cctype>
#include <string>

#include <handleapi.h>
#include <shellapi.h>
#include <winbase.h>
#include <winnls.h>

#include "base/internal/fixme.h"
#include "file/internal/paths.h"
#include "shell/internal/launch.h"
#include "shell/src/shell_items.h"

namespace {

// Carries out a ShellExecute request and returns its outcome as a number in an HINSTANCE, where
// values above 32 mean success. The request is recorded first, and the observer's decision may
// settle it there. Otherwise the verb is checked, an address goes to the desktop's opener, and
// other names are tried as a program, then as an existing document or folder. Win32 errors pass
// through one mapping on their way out.
HINSTANCE result(DWORD code) { return ValueToHandle<HINSTANCE>(code); }

HINSTANCE failure(DWORD win32) {
  switch (win32) {
    case ERROR_FILE_NOT_FOUND: return result(SE_ERR_FNF);
    case ERROR_PATH_NOT_FOUND:
    case ERROR_DIRECTORY: return result(SE_ERR_PNF);
    case ERROR_ACCESS_DENIED: return result(SE_ERR_ACCESSDENIED);
    case ERROR_NOT_ENOUGH_MEMORY: return result(SE_ERR_OOM);
    // An error above 32, such as 193, would read as success, so it becomes SE_ERR_NOASSOC.
    default: return result(win32 <= 32 ? win32 : SE_ERR_NOASSOC);
  }
}

// "http://x", "mailto:a@b", "about:blank"; not "C:\x" (a drive letter).
bool has_scheme(std::string_view s) {
  size_t colon = s.find(':');
  if (colon == std::string_view::npos || colon < 2) return false;
  for (size_t i = 0; i < colon; ++i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
  }
  return std::isalpha(static_cast<unsigned char>(s[0])) != 0;
}

// Hands an address or a document to the desktop's opener.
HINSTANCE open_with_desktop(const std::string& target) {
  auto opener = tw::detail::find_on_path("xdg-open");
  if (!opener) return result(SE_ERR_NOASSOC);
  auto started = tw::detail::spawn(*opener, {*opener, target}, "");
  if (started.error) return failure(started.error);
  auto h = tw::detail::new_process(started.pid);
  CloseHandle(h.process);
  CloseHandle(h.thread);
  return result(42);
}

}  // namespace

HINSTANCE ShellExecuteA(HWND, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR folder, INT show) {
  tw::detail::LaunchRecord r;
  r.api = "ShellExecute";
  r.verb = verb ? verb : "";
  r.file = file ? file : "";
  r.command_line = parameters ? parameters : "";
  r.argv = tw::detail::split_command_line("x " + r.command_line);
  if (!r.argv.empty()) r.argv[0] = r.file;
  r.show = show;
  r.folder = folder ? folder : "";
  if (r.file.empty()) return result(SE_ERR_FNF);
  if (auto decided = tw::detail::record_launch(r)) return *decided ? failure(*decided) : result(42);

  // "edit" hands a document that exists to the desktop's opener, which is
  // where its editor is chosen; folders, programs and addresses have none.
  if (lstrcmpiA(r.verb.c_str(), "edit") == 0) {
    auto path = tw::detail::to_linux_path(r.file);
    struct stat st {};
    if (!path || ::stat(path->c_str(), &st) != 0) return result(SE_ERR_FNF);
    if (S_ISDIR(st.st_mode) || has_scheme(r.file) || (st.st_mode & S_IXUSR)) return result(SE_ERR_NOASSOC);
    return open_with_desktop(*path);
  }
  if (!r.verb.empty() && lstrcmpiA(verb, "open") != 0 && lstrcmpiA(verb, "explore") != 0) {
    tw::detail::fixme(std::string("ShellExecute verb ") + verb);
    return result(SE_ERR_NOASSOC);
  }
  if (has_scheme(r.file)) return open_with_desktop(r.file);

  DWORD error = ERROR_FILE_NOT_FOUND;
  const bool host = tw::detail::names_script_host(r.file);
  std::optional<std::string> program;
  if (!host) program = tw::detail::find_program(r.file, true, &error);
  if (host || program) {
    std::string dir;
    if (!r.folder.empty()) {
      auto d = tw::detail::to_linux_path(r.folder);
      if (!d) return result(SE_ERR_PNF);
      dir = *d;
    }
    auto started = host ? tw::detail::spawn_script_host(r.argv, dir) : tw::detail::spawn(*program, r.argv, dir);
    if (started.error) return failure(started.error);
    auto h = tw::detail::new_process(started.pid);
    CloseHandle(h.process);
    CloseHandle(h.thread);
    return result(42);
  }
  // A document or a folder that exists goes to the desktop's opener.
  auto path = tw::detail::to_linux_path(r.file);
  struct stat st {};
  if (path && ::stat(path->c_str(), &st) == 0) return open_with_desktop(*path);
  return failure(error);
}

BOOL ShellExecuteExA(LPSHELLEXECUTEINFOA info) {
  if (!info || info->cbSize != sizeof(SHELLEXECUTEINFOA)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  info->hProcess = nullptr;
  std::string target = info->lpFile ? info->lpFile : "";
  if ((info->fMask & SEE_MASK_IDLIST) && info->lpIDList) {
    auto item = tw::shell::decode_item(tw::shell::last_item(static_cast<LPCITEMIDLIST>(info->lpIDList)));
    if (item && item->kind == tw::shell::ItemKind::kPage) {
      target = item->url;
    } else if (item && item->kind == tw::shell::ItemKind::kFile) {
      target = item->path;
    } else {
      info->hInstApp = result(SE_ERR_NOASSOC);
      SetLastError(ERROR_NO_ASSOCIATION);
      return FALSE;
    }
  }
  const char* verb = info->lpVerb && *info->lpVerb ? info->lpVerb : nullptr;
  const char* parameters = info->lpParameters && *info->lpParameters ? info->lpParameters : nullptr;
  const char* folder = info->lpDirectory && *info->lpDirectory ? info->lpDirectory : nullptr;
  info->hInstApp = ShellExecuteA(info->hwnd, verb, target.c_str(), parameters, folder, info->nShow);
  const auto code = HandleToValue(info->hInstApp);
  if (code > 32) return TRUE;
  SetLastError(code == SE_ERR_FNF ? ERROR_FILE_NOT_FOUND
               : code == SE_ERR_PNF ? ERROR_PATH_NOT_FOUND
               : code == SE_ERR_NOASSOC ? ERROR_NO_ASSOCIATION
                                        : ERROR_ACCESS_DENIED);
  return FALSE;
}
