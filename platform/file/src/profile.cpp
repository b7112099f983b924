// The private-profile functions over ProfileText: read the whole file, look
// up or change, write the whole file through a temporary one.
#include <winprofile.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <new>
#include <string>

#include <fileapi.h>
#include <winbase.h>
#include <winerror.h>

#include "base/internal/fixme.h"
#include "base/internal/process_end.h"
#include "file/internal/paths.h"
#include "file/internal/profile_batch.h"
#include "file/internal/profile_text.h"
#include "file/internal/replace.h"

using tw::detail::ProfileText;

namespace {

// Keeps missing apart from failed because modify may start from an empty text only when there is
// no file. Doing so after a failed read would replace existing content with just the new entry.
enum class Load { ok, missing, failed };

bool usable_name(LPCSTR file) {
  if (!file) {
    tw::detail::fixme("private profile: the system's own profile (file name NULL)");
    return false;
  }
  return true;
}

// A name without a folder names a file of the Windows folder, which a write
// makes when it is missing. Empty when the name is used as given.
std::string in_windows_folder(LPCSTR file, bool writing) {
  if (!file || !*file || std::strpbrk(file, "\\/:")) return {};
  char folder[MAX_PATH];
  const UINT n = GetWindowsDirectoryA(folder, sizeof folder);
  if (n == 0 || n >= sizeof folder) return {};
  if (writing) {
    if (auto linux_folder = tw::detail::to_linux_path(folder)) {
      for (size_t at = linux_folder->find('/', 1); at != std::string::npos; at = linux_folder->find('/', at + 1))
        ::mkdir(linux_folder->substr(0, at).c_str(), 0700);
      ::mkdir(linux_folder->c_str(), 0700);
    }
  }
  std::string path(folder, n);
  if (path.back() != '\\') path += '\\';
  return path + file;
}

// The name the functions below work on.
LPCSTR profile_name(LPCSTR file, const std::string& placed) { return placed.empty() ? file : placed.c_str(); }

// The file's content; missing when it does not exist, failed (with the
// platform's error) when it exists but cannot be read.
Load read_file(LPCSTR file, std::string& bytes) {
  // Clearing first means a missing file leaves empty bytes, which modify parses as a text with no
  // lines.
  bytes.clear();
  HANDLE h = CreateFileA(file, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? Load::missing : Load::failed;
  }
  DWORD high = 0;
  DWORD size = GetFileSize(h, &high);
  // Sizes from 0x40000000 bytes up are refused before memory is taken for them.
  bool ok = size != INVALID_FILE_SIZE && high == 0 && size < 0x40000000;
  if (!ok && GetLastError() == ERROR_SUCCESS) SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  if (ok) {
    try {
      bytes.resize(size);
      DWORD read = 0;
      ok = ReadFile(h, bytes.data(), size, &read, nullptr);
      // Cuts the buffer to the bytes really read, so no zero filling is parsed as content.
      bytes.resize(read);
    } catch (const std::bad_alloc&) {
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      ok = false;
    }
  }
  // The error is saved across CloseHandle, which could otherwise replace the one the caller needs.
  DWORD error = GetLastError();
  CloseHandle(h);
  SetLastError(error);
  return ok ? Load::ok : Load::failed;
}

// --- the files a batch holds ------------------------------------------------------------

struct Held {
  std::string name;   // as the first call gave it
  std::string bytes;  // the content with the batch's changes
  bool exists = false;
  bool changed = false;
};

struct Batches {
  std::recursive_mutex mutex;
  int depth = 0;
  std::map<std::string, Held> files;  // by Linux path
};

Batches& batches() {
  static Batches* b = new Batches;  // a process that ends inside a batch still saves it
  return *b;
}

// The Linux path that names the file whatever its spelling.
std::string held_key(LPCSTR file) {
  auto p = tw::detail::to_linux_path(file);
  return p ? *p : std::string(file);
}

// The batch's record of the file. A name spelt exactly as a held file's
// first call is that file: the name is resolved (a look through each folder
// of the path) only for a spelling not seen yet, not for every key written.
std::map<std::string, Held>::iterator find_held(Batches& b, LPCSTR file, std::string* key) {
  for (auto it = b.files.begin(); it != b.files.end(); ++it)
    if (it->second.name == file) {
      if (key) *key = it->first;
      return it;
    }
  std::string resolved = held_key(file);
  auto it = b.files.find(resolved);
  if (key) *key = std::move(resolved);
  return it;
}

// Whether a replacement of the file could be saved: its folder exists and
// takes new files, and an existing file may be replaced.
bool can_replace(LPCSTR file) {
  auto p = tw::detail::to_linux_path(file);
  if (!p) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return false;
  }
  const std::size_t slash = p->rfind('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : p->substr(0, slash);
  if (::access(folder.c_str(), W_OK | X_OK) != 0) {
    tw::detail::set_error_from_errno(errno);
    return false;
  }
  if (::access(p->c_str(), F_OK) == 0 && ::access(p->c_str(), W_OK) != 0) {
    SetLastError(ERROR_ACCESS_DENIED);
    return false;
  }
  return true;
}

BOOL save_held(Held& held) {
  if (!held.changed) return TRUE;
  if (!tw::detail::replace_file_contents(held.name.c_str(), held.bytes)) return FALSE;
  held.changed = false;
  held.exists = true;
  return TRUE;
}

void save_held_at_process_end() { tw::detail::flush_held_profiles(); }

// The file's content: the batch's when it holds the file.
Load read_content(LPCSTR file, std::string& bytes) {
  Batches& b = batches();
  {
    std::lock_guard lock(b.mutex);
    if (b.depth > 0) {
      auto it = find_held(b, file, nullptr);
      if (it != b.files.end()) {
        bytes = it->second.bytes;
        return it->second.exists ? Load::ok : Load::missing;
      }
    }
  }
  return read_file(file, bytes);
}

bool load(LPCSTR file, ProfileText& text) {
  if (!usable_name(file)) return false;
  std::string bytes;
  if (read_content(file, bytes) != Load::ok) return false;
  text.parse(bytes);
  return true;
}

// Reads the file, applies change (true: the text changed) and writes the
// file when it changed; inside a batch the change stays in memory.
template <class Change>
BOOL modify(LPCSTR file, Change change) {
  if (!usable_name(file)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  try {
    Batches& b = batches();
    std::lock_guard lock(b.mutex);
    if (b.depth > 0) {
      std::string key;
      auto it = find_held(b, file, &key);
      Held fresh;
      if (it == b.files.end()) {
        fresh.name = file;
        const Load loaded = read_file(file, fresh.bytes);
        if (loaded == Load::failed) return FALSE;
        fresh.exists = loaded == Load::ok;
      }
      Held& held = it == b.files.end() ? fresh : it->second;
      ProfileText text;
      text.parse(held.bytes);
      if (change(text)) {
        // The file is held from its first change on, once it is known
        // that the change could be saved.
        if (&held == &fresh && !can_replace(file)) return FALSE;
        held.bytes = text.serialize();
        held.changed = true;
        if (&held == &fresh) b.files.emplace(key, std::move(fresh));
      }
      SetLastError(ERROR_SUCCESS);
      return TRUE;
    }
    std::string bytes;
    if (read_file(file, bytes) == Load::failed) return FALSE;
    ProfileText text;
    text.parse(bytes);
    if (!change(text)) {
      SetLastError(ERROR_SUCCESS);
      return TRUE;
    }
    return tw::detail::replace_file_contents(file, text.serialize());
  } catch (const std::bad_alloc&) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return FALSE;
  }
}

// WritePrivateProfileString(NULL, NULL, NULL, file): the held file (every
// held file for NULL) written now.
BOOL flush(LPCSTR file) {
  Batches& b = batches();
  std::lock_guard lock(b.mutex);
  if (!file) return tw::detail::flush_held_profiles();
  auto it = find_held(b, file, nullptr);
  SetLastError(ERROR_SUCCESS);
  return it == b.files.end() ? TRUE : save_held(it->second);
}

// Needs size of at least 1, since size - 1 would wrap at 0; the callers return early for that.
// "hello" with size 4 stores "hel" and a NUL, returns 3 and sets ERROR_MORE_DATA.
DWORD copy_value(const std::string& value, LPSTR buffer, DWORD size) {
  DWORD n = static_cast<DWORD>(value.size());
  if (n > size - 1) {
    n = size - 1;
    SetLastError(ERROR_MORE_DATA);
  } else {
    SetLastError(ERROR_SUCCESS);
  }
  std::memcpy(buffer, value.data(), n);
  buffer[n] = '\0';
  return n;
}

// Builds a list of NUL-terminated items closed by one more NUL. The items "ab" and "cd" take 6
// bytes plus the closing NUL, so size 7 fits and 6 is returned.
DWORD copy_list(const std::vector<std::string>& items, LPSTR buffer, DWORD size) {
  std::string list;
  for (const std::string& item : items) {
    list += item;
    list += '\0';
  }
  if (list.size() + 1 <= size) {
    std::memcpy(buffer, list.data(), list.size());
    buffer[list.size()] = '\0';
    // An empty list has no item to supply the first of the two closing NULs, so the second is
    // written here when there is room.
    if (list.empty() && size > 1) buffer[1] = '\0';
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(list.size());
  }
  SetLastError(ERROR_MORE_DATA);
  if (size < 2) {
    buffer[0] = '\0';
    return 0;
  }
  // The last two bytes are kept for the closing NULs, so even a cut list ends properly. With "ab",
  // "cd" and size 5, the buffer holds "ab" and its NUL, then two more NULs, and 3 is returned.
  std::memcpy(buffer, list.data(), size - 2);
  buffer[size - 2] = '\0';
  buffer[size - 1] = '\0';
  return size - 2;
}

// Removes one matching outer pair only; a single quote character alone is too short and stays. The
// stored value keeps its quotes, so section listings still show them.
std::string unquote(const std::string& value) {
  if (value.size() >= 2 && value.front() == value.back() && (value.front() == '"' || value.front() == '\''))
    return value.substr(1, value.size() - 2);
  return value;
}

// NULL counts as an empty default. Only trailing spaces are dropped, not tabs, and quotes are left
// in place.
std::string default_value(LPCSTR def) {
  std::string s = def ? def : "";
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

}  // namespace

DWORD GetPrivateProfileStringA(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault, LPSTR lpReturnedString,
                               DWORD nSize, LPCSTR lpFileName) {
  if (!lpReturnedString || nSize == 0) return 0;
  const std::string placed = in_windows_folder(lpFileName, false);
  lpFileName = profile_name(lpFileName, placed);
  try {
    ProfileText text;
    bool loaded = load(lpFileName, text);
    if (!lpAppName) {
      DWORD n = copy_list(loaded ? text.section_names() : std::vector<std::string>{}, lpReturnedString, nSize);
      if (!loaded) SetLastError(ERROR_FILE_NOT_FOUND);
      return n;
    }
    if (!lpKeyName) {
      auto names = loaded ? text.key_names(lpAppName) : std::nullopt;
      DWORD n = copy_list(names ? *names : std::vector<std::string>{}, lpReturnedString, nSize);
      if (!names) SetLastError(ERROR_FILE_NOT_FOUND);
      return n;
    }
    const std::string* value = loaded ? text.value(lpAppName, lpKeyName) : nullptr;
    if (value) return copy_value(unquote(*value), lpReturnedString, nSize);
    DWORD n = copy_value(default_value(lpDefault), lpReturnedString, nSize);
    if (GetLastError() == ERROR_SUCCESS) SetLastError(ERROR_FILE_NOT_FOUND);
    return n;
  } catch (const std::bad_alloc&) {
    lpReturnedString[0] = '\0';
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return 0;
  }
}

UINT GetPrivateProfileIntA(LPCSTR lpAppName, LPCSTR lpKeyName, INT nDefault, LPCSTR lpFileName) {
  if (!lpAppName || !lpKeyName) return static_cast<UINT>(nDefault);
  char buffer[64];
  // A length of 0 means a missing or an empty value, and both give nDefault. Text that does not
  // start with a number, such as "abc", gives 0 instead.
  if (GetPrivateProfileStringA(lpAppName, lpKeyName, "", buffer, sizeof buffer, lpFileName) == 0)
    return static_cast<UINT>(nDefault);
  const char* p = buffer;
  while (*p == ' ' || *p == '\t') ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  UINT base = 10;
  if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
    base = 16;
    p += 2;
  }
  UINT value = 0;
  // Stops at the first character that is not a digit in the base: "12abc" gives 12 and "0x1F"
  // gives 31.
  for (;; ++p) {
    UINT digit;
    if (*p >= '0' && *p <= '9') digit = static_cast<UINT>(*p - '0');
    else if (base == 16 && *p >= 'a' && *p <= 'f') digit = static_cast<UINT>(*p - 'a' + 10);
    else if (base == 16 && *p >= 'A' && *p <= 'F') digit = static_cast<UINT>(*p - 'A' + 10);
    else break;
    value = value * base + digit;  // wraps, as the platform's does
  }
  // Negates in unsigned arithmetic, so "-5" gives 4294967291, which a caller reads as -5 after a
  // cast to INT.
  return negative ? 0u - value : value;
}

DWORD GetPrivateProfileSectionA(LPCSTR lpAppName, LPSTR lpReturnedString, DWORD nSize, LPCSTR lpFileName) {
  if (!lpReturnedString || nSize == 0) return 0;
  const std::string placed = in_windows_folder(lpFileName, false);
  lpFileName = profile_name(lpFileName, placed);
  try {
    ProfileText text;
    auto lines = lpAppName && load(lpFileName, text) ? text.section_lines(lpAppName) : std::nullopt;
    DWORD n = copy_list(lines ? *lines : std::vector<std::string>{}, lpReturnedString, nSize);
    if (!lines) SetLastError(ERROR_FILE_NOT_FOUND);
    return n;
  } catch (const std::bad_alloc&) {
    lpReturnedString[0] = '\0';
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return 0;
  }
}

DWORD GetPrivateProfileSectionNamesA(LPSTR lpszReturnBuffer, DWORD nSize, LPCSTR lpFileName) {
  // The NULL section name selects the branch that lists sections, so the other two NULLs are not
  // looked at.
  return GetPrivateProfileStringA(nullptr, nullptr, nullptr, lpszReturnBuffer, nSize, lpFileName);
}

BOOL WritePrivateProfileStringA(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpString, LPCSTR lpFileName) {
  const std::string placed = in_windows_folder(lpFileName, lpAppName != nullptr);
  lpFileName = profile_name(lpFileName, placed);
  if (!lpAppName) {
    if (!lpKeyName && !lpString) return flush(lpFileName);
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return modify(lpFileName, [&](ProfileText& text) {
    if (!lpKeyName) return text.remove_section(lpAppName);
    if (!lpString) return text.remove_key(lpAppName, lpKeyName);
    return text.set(lpAppName, lpKeyName, lpString);
  });
}

BOOL WritePrivateProfileSectionA(LPCSTR lpAppName, LPCSTR lpString, LPCSTR lpFileName) {
  const std::string placed = in_windows_folder(lpFileName, lpAppName != nullptr);
  lpFileName = profile_name(lpFileName, placed);
  if (!lpAppName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return modify(lpFileName, [&](ProfileText& text) {
    if (!lpString) return text.remove_section(lpAppName);
    std::vector<std::string> lines;
    for (LPCSTR p = lpString; *p; p += std::strlen(p) + 1) lines.emplace_back(p);
    return text.replace_section(lpAppName, lines);
  });
}

namespace tw::detail {

ProfileWriteBatch::ProfileWriteBatch() {
  Batches& b = batches();
  std::lock_guard lock(b.mutex);
  if (b.depth++ == 0) add_process_end_step(save_held_at_process_end);
}

ProfileWriteBatch::~ProfileWriteBatch() {
  Batches& b = batches();
  std::lock_guard lock(b.mutex);
  if (--b.depth > 0) return;
  const DWORD error = GetLastError();
  flush_held_profiles();
  b.files.clear();
  SetLastError(error);
}

BOOL flush_held_profiles() {
  Batches& b = batches();
  std::lock_guard lock(b.mutex);
  BOOL ok = TRUE;
  DWORD first_error = ERROR_SUCCESS;
  for (auto& [key, held] : b.files) {
    if (save_held(held) || !ok) continue;
    ok = FALSE;
    first_error = GetLastError();
  }
  SetLastError(first_error);
  return ok;
}

}  // namespace tw::detail
