// The file and folder choosers: the request from the caller's record, who
// answers it, the checks of an answer and the result written back
// (contracts in commdlg.h and shlobj.h).
#include <commdlg.h>
#include <fileapi.h>
#include <objbase.h>
#include <shlobj.h>
#include <winbase.h>
#include <winuser.h>

#include <cstring>

#include "base/internal/fixme.h"
#include "file/internal/paths.h"
#include "shell/internal/chooser.h"
#include "shell/src/shell_items.h"
#include "shell/src/chooser_dialog.h"
#include "user/internal/msgbox.h"

namespace tw::detail {
namespace {

// Turns the caller's open, save or folder record into one request, gets it answered, and writes
// the resulting path back into the caller's buffers or a new item list. The public functions fill
// a ChooserRequest and pass it to run_chooser, which asks the installed handler first, reports and
// cancels in strict mode without dialogs, and otherwise runs the dialog. A handler's answer goes
// through check_chooser_answer, which makes it a full path and applies the request's flags. The
// handler and strict setting are shared by the process, while the error code belongs to each
// thread.
struct State {
  ChooserHandler handler;
  bool strict = false;
};

State& state() {
  static State s;
  return s;
}

// Reset at the start of each file chooser call and read by CommDlgExtendedError, so 0 after FALSE
// means a cancel or a refused answer. SHBrowseForFolderA leaves it untouched.
thread_local DWORD g_error = 0;

bool is_folder(const std::string& path) {
  const DWORD a = GetFileAttributesA(path.c_str());
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

bool exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::string folder_part(const std::string& path) {
  const std::size_t slash = path.find_last_of('\\');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string name_part(const std::string& path) {
  const std::size_t slash = path.find_last_of('\\');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string current_folder() {
  char buf[MAX_PATH] = {};
  GetCurrentDirectoryA(sizeof buf, buf);
  return buf;
}

// A typed name as a full Windows path: a Linux path on the drive, a
// relative one in the folder.
std::string full_path(const std::string& typed, const std::string& folder) {
  std::string p = typed;
  // Tested before the slashes are turned round, because afterwards a Linux path could no longer be
  // told from a Windows one.
  if (!p.empty() && p[0] == '/') return to_windows_path(p);
  for (char& c : p)
    if (c == '/') c = '\\';
  const bool absolute = (p.size() > 1 && p[1] == ':') || (p.size() > 1 && p[0] == '\\' && p[1] == '\\');
  if (!absolute) {
    std::string base = folder.empty() ? current_folder() : folder;
    if (!base.empty() && base.back() != '\\') base += '\\';
    p = base + p;
  }
  char out[4096] = {};
  const DWORD n = GetFullPathNameA(p.c_str(), sizeof out, out, nullptr);
  // A result of sizeof out or more is the size needed, not a length written, so the joined path is
  // returned unnormalised then, as it is on failure.
  return n > 0 && n < sizeof out ? std::string(out) : p;
}

}  // namespace

// Hands back the old handler so that a caller can restore it; an empty one returns the choosers to
// strict mode or the dialog.
ChooserHandler set_chooser_handler(ChooserHandler handler) {
  ChooserHandler previous = std::move(state().handler);
  state().handler = std::move(handler);
  return previous;
}

void set_strict_choosers(bool strict) { state().strict = strict; }

// Each early return leaves ok false, so callers must test ok and not whether path is empty: most
// refusals carry the path too. Folder requests finish after the existence check; the extension and
// OFN_ rules apply to files only.
ChooserCheck check_chooser_answer(const ChooserRequest& r, const std::string& answer, bool ask_overwrite) {
  ChooserCheck c;
  if (answer.empty()) {
    c.refusal = "No name was given.";
    return c;
  }
  c.path = full_path(answer, r.folder);
  if (r.kind == ChooserKind::kFolder) {
    if (!is_folder(c.path)) {
      c.refusal = c.path + "\nThe folder does not exist.";
      return c;
    }
    c.ok = true;
    return c;
  }
  const std::string name = name_part(c.path);
  if (name.empty() || is_folder(c.path)) {
    c.refusal = c.path + "\nNot a file name.";
    return c;
  }
  // Comes before the existence checks so that they test the name the caller will receive: "report"
  // with extension "txt" is looked up as "report.txt". A name with a dot anywhere is kept as
  // typed.
  if (!r.default_ext.empty() && name.find('.') == std::string::npos) c.path += "." + r.default_ext;
  // The backslash matters for a file in the root: the folder part of "C:\a.txt" is "C:", which
  // alone means the drive's current folder.
  if ((r.flags & OFN_PATHMUSTEXIST) && !is_folder(folder_part(c.path) + "\\")) {
    c.refusal = c.path + "\nPath does not exist.\nCheck the path and try again.";
    return c;
  }
  if (r.kind == ChooserKind::kOpen && (r.flags & OFN_FILEMUSTEXIST) && !exists(c.path)) {
    c.refusal = c.path + "\nFile not found.\nCheck the file name and try again.";
    return c;
  }
  if (r.kind == ChooserKind::kSave && (r.flags & OFN_OVERWRITEPROMPT) && exists(c.path) && ask_overwrite) {
    const std::string q = name_part(c.path) + " already exists.\nDo you want to replace it?";
    if (MessageBoxA(r.owner, q.c_str(), r.title.c_str(), MB_YESNO | MB_ICONWARNING) != IDYES) return c;
  }
  c.ok = true;
  return c;
}

// Who answers: a handler, else (test mode without dialogs) nobody, else
// the dialog. Returns the full path, or nullopt for a cancel.
std::optional<std::string> run_chooser(ChooserRequest& r, const BROWSEINFOA* bi) {
  if (state().handler || (state().strict && !message_box_dialogs())) {
    // The folder chooser's callback sets the folder shown before anyone answers.
    if (bi) r.folder = browse_callback_selection(bi);
  }
  if (state().handler) {
    ChooserHandler h = state().handler;  // answering may change handlers
    const ChooserAnswer a = h(r);
    if (!a) return std::nullopt;
    const ChooserCheck c = check_chooser_answer(r, *a, true);
    if (!c.ok) {
      if (!c.refusal.empty()) report_unexpected_box("the chooser \"" + r.title + "\" refuses " + *a + ": " + c.refusal);
      return std::nullopt;
    }
    return c.path;
  }
  if (state().strict && !message_box_dialogs()) {
    report_unexpected_box("unexpected chooser \"" + r.title + "\"");
    return std::nullopt;
  }
  return run_chooser_dialog(r, bi);
}

}  // namespace tw::detail

namespace {

using tw::detail::ChooserKind;
using tw::detail::ChooserRequest;

// Reads pairs of NUL-terminated strings until an empty description: "Text\0*.txt\0\0" gives one
// pair, Text and *.txt. A null filter gives no pairs.
std::vector<std::pair<std::string, std::string>> filter_of(LPCSTR f) {
  std::vector<std::pair<std::string, std::string>> out;
  while (f && *f) {
    std::string description = f;
    f += description.size() + 1;
    std::string patterns = *f ? f : "";
    // With the patterns missing, the pointer stays on the final NUL, so the loop ends without
    // reading past the list.
    if (*f) f += patterns.size() + 1;
    out.emplace_back(std::move(description), std::move(patterns));
  }
  return out;
}

BOOL run_file_chooser(LPOPENFILENAMEA ofn, ChooserKind kind) {
  tw::detail::g_error = 0;
  // Accepts the shorter form of the structure that ends before pvReserved; the fields used below
  // all lie within it.
  if (!ofn || ofn->lStructSize < offsetof(OPENFILENAMEA, pvReserved)) {
    tw::detail::g_error = CDERR_STRUCTSIZE;
    return FALSE;
  }
  if (ofn->Flags & (OFN_ENABLEHOOK | OFN_ENABLETEMPLATE | OFN_ENABLETEMPLATEHANDLE))
    tw::detail::fixme("file chooser hooks and templates");
  if (ofn->Flags & OFN_ALLOWMULTISELECT) tw::detail::fixme("file chooser OFN_ALLOWMULTISELECT");
  ChooserRequest r;
  r.kind = kind;
  r.owner = ofn->hwndOwner;
  r.title = ofn->lpstrTitle ? ofn->lpstrTitle : kind == ChooserKind::kOpen ? "Open" : "Save As";
  r.folder = ofn->lpstrInitialDir ? ofn->lpstrInitialDir : "";
  // The length is bounded by nMaxFile, so a buffer without a terminator is not read past its end.
  r.file = ofn->lpstrFile ? std::string(ofn->lpstrFile, strnlen(ofn->lpstrFile, ofn->nMaxFile)) : "";
  r.filter = filter_of(ofn->lpstrFilter);
  r.filter_index = ofn->nFilterIndex ? static_cast<int>(ofn->nFilterIndex) : 1;
  r.default_ext = ofn->lpstrDefExt ? ofn->lpstrDefExt : "";
  r.flags = ofn->Flags;
  const std::optional<std::string> path = tw::detail::run_chooser(r, nullptr);
  if (!path) return FALSE;
  // The size includes the terminator: "C:\a.txt" has 8 characters and needs 9 bytes. When the
  // buffer is too small, its first two bytes receive that size, capped at 65535.
  if (!ofn->lpstrFile || path->size() + 1 > ofn->nMaxFile) {
    tw::detail::g_error = FNERR_BUFFERTOOSMALL;
    if (ofn->lpstrFile && ofn->nMaxFile >= 2) {
      const WORD need = static_cast<WORD>(std::min<std::size_t>(path->size() + 1, 0xFFFF));
      std::memcpy(ofn->lpstrFile, &need, sizeof need);
    }
    return FALSE;
  }
  std::memcpy(ofn->lpstrFile, path->c_str(), path->size() + 1);
  const std::size_t slash = path->find_last_of('\\');
  const std::size_t name_at = slash == std::string::npos ? 0 : slash + 1;
  const std::size_t dot = path->find_last_of('.');
  ofn->nFileOffset = static_cast<WORD>(name_at);
  // For "C:\docs\a.txt" the offsets are 8 and 10. A dot in a folder name does not count:
  // "C:\v1.2\notes" gives 13, the position of the terminator.
  ofn->nFileExtension = static_cast<WORD>(dot != std::string::npos && dot >= name_at ? dot + 1 : path->size());
  if (ofn->lpstrFileTitle && ofn->nMaxFileTitle) {
    const std::string name = path->substr(name_at);
    const std::size_t n = std::min<std::size_t>(name.size(), ofn->nMaxFileTitle - 1);
    std::memcpy(ofn->lpstrFileTitle, name.data(), n);
    ofn->lpstrFileTitle[n] = '\0';
  }
  return TRUE;
}

// An item list of one path: one item holding the path and its terminator,
// then the zero that ends the list.
LPITEMIDLIST make_list(const std::string& path) {
  // For "C:\a" the item takes 2 + 4 + 1 = 7 bytes and the block 9, with the ending zero at offset
  // 7.
  const std::size_t item = sizeof(USHORT) + path.size() + 1;
  auto* bytes = static_cast<BYTE*>(CoTaskMemAlloc(item + sizeof(USHORT)));
  if (!bytes) return nullptr;
  const USHORT cb = static_cast<USHORT>(item);
  std::memcpy(bytes, &cb, sizeof cb);
  std::memcpy(bytes + sizeof cb, path.c_str(), path.size() + 1);
  std::memset(bytes + item, 0, sizeof(USHORT));
  return reinterpret_cast<LPITEMIDLIST>(bytes);
}

}  // namespace

BOOL GetOpenFileNameA(LPOPENFILENAMEA ofn) { return run_file_chooser(ofn, ChooserKind::kOpen); }
BOOL GetSaveFileNameA(LPOPENFILENAMEA ofn) { return run_file_chooser(ofn, ChooserKind::kSave); }
DWORD CommDlgExtendedError() { return tw::detail::g_error; }

LPITEMIDLIST SHBrowseForFolderA(LPBROWSEINFOA bi) {
  if (!bi) return nullptr;
  if (bi->pidlRoot) tw::detail::fixme("SHBrowseForFolderA pidlRoot");
  ChooserRequest r;
  r.kind = ChooserKind::kFolder;
  r.owner = bi->hwndOwner;
  r.title = bi->lpszTitle ? bi->lpszTitle : "";
  r.flags = bi->ulFlags;
  const std::optional<std::string> path = tw::detail::run_chooser(r, bi);
  if (!path) return nullptr;
  if (bi->pszDisplayName) {
    std::string name = path->substr(path->find_last_of('\\') == std::string::npos ? 0 : path->find_last_of('\\') + 1);
    // A drive root such as "C:\" has nothing after its last backslash, so the whole path serves as
    // its name.
    if (name.empty()) name = *path;
    const std::size_t n = std::min<std::size_t>(name.size(), MAX_PATH - 1);
    std::memcpy(bi->pszDisplayName, name.data(), n);
    bi->pszDisplayName[n] = '\0';
  }
  return make_list(*path);
}

BOOL SHGetPathFromIDListA(LPCITEMIDLIST pidl, LPSTR path) {
  if (!pidl || !path) return FALSE;
  USHORT cb = 0;
  std::memcpy(&cb, pidl, sizeof cb);
  // An empty list starts with a zero size and holds no path.
  if (cb <= sizeof cb) return FALSE;
  const char* text = reinterpret_cast<const char*>(pidl) + sizeof cb;
  // The history folder's items name no file.
  if (static_cast<unsigned char>(*text) == tw::shell::kHistoryTag) return FALSE;
  const std::size_t n = strnlen(text, cb - sizeof cb);
  // Refuses text with no terminator inside the item, and a path that would not fit MAX_PATH with
  // its terminator; the caller's buffer is then left unchanged.
  if (n == cb - sizeof cb || n + 1 > MAX_PATH) return FALSE;
  std::memcpy(path, text, n + 1);
  return TRUE;
}
