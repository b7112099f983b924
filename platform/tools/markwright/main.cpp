// Markwright: the stand-in for the separate favorites-editing tool that
// Tarnwick starts as "Markwright.exe" from its program folder.
//
//   Markwright FAVORITES-FILE
//
// While it runs it holds the mutex "Tarnwick-Markwright-Mutex" and its
// window's handle stands in bytes 0-3 of the shared memory
// "Tarnwick-Shared-Data" (2056 bytes: the editor window, the main window,
// then a title and a URL of 1024 bytes each). Its window (class
// "Markwright") takes:
//   WM_USER + 301   a page handed over: the block's title and URL become a
//                   bookmark at the end of the favorites root
//   WM_COPYDATA 1   "title\nurl": the same, as a user adding it in the tool
//   WM_COPYDATA 2   "name": a new folder at the end of the favorites root
//   WM_CLOSE        ends the tool
// After each change the file is written whole (a complete ".tmp" copy
// renamed over it) and WM_USER + 302 is posted to the block's main window
// when there is one. A second start brings the running tool's window to the
// front and ends. A file that is missing starts empty; one that cannot be
// read is never written. Exit codes: 0 ended normally, 2 no file named, 3
// no window, 4 another tool runs, 5 the shared memory is missing.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "favorites_file.h"

namespace {

constexpr char kClass[] = "Markwright";
constexpr UINT kAddPage = WM_USER + 301, kFavoritesChanged = WM_USER + 302;
constexpr std::size_t kBlockSize = 2056, kTitleAt = 8, kUrlAt = 1032, kTextSize = 1024;

struct Tool {
  std::string path;
  markwright::Favorites favorites = markwright::empty_favorites();
  bool readable = true;
  BYTE* block = nullptr;
};
Tool g_tool;

bool read_file(const std::string& path, std::string& bytes, bool& missing) {
  HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  missing = h == INVALID_HANDLE_VALUE && (GetLastError() == ERROR_FILE_NOT_FOUND || GetLastError() == ERROR_PATH_NOT_FOUND);
  if (h == INVALID_HANDLE_VALUE) return false;
  char buf[65536];
  DWORD got = 0;
  bool ok = true;
  while ((ok = ReadFile(h, buf, sizeof buf, &got, nullptr) != FALSE) && got > 0) bytes.append(buf, got);
  CloseHandle(h);
  return ok;
}

// The whole file to a ".tmp" beside it, then over the old one.
bool save() {
  if (!g_tool.readable) return false;
  const std::string bytes = markwright::write_favorites(g_tool.favorites);
  const std::string tmp = g_tool.path + ".tmp";
  HANDLE h = CreateFileA(tmp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool ok = WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) && written == bytes.size();
  const bool closed = CloseHandle(h) != FALSE;
  if (!ok || !closed || !MoveFileExA(tmp.c_str(), g_tool.path.c_str(), MOVEFILE_REPLACE_EXISTING)) {
    DeleteFileA(tmp.c_str());
    return false;
  }
  return true;
}

HWND main_window() {
  DWORD v = 0;
  std::memcpy(&v, g_tool.block + 4, sizeof v);
  return ValueToHandle<HWND>(v);
}

void changed() {
  if (!save()) {
    std::fprintf(stderr, "Markwright: could not write %s\n", g_tool.path.c_str());
    return;
  }
  if (HWND main = main_window(); main && IsWindow(main)) PostMessageA(main, kFavoritesChanged, 0, 0);
}

std::string block_text(std::size_t at) {
  const char* p = reinterpret_cast<const char*>(g_tool.block + at);
  return std::string(p, strnlen(p, kTextSize));
}

LRESULT add_bookmark(const std::string& title, const std::string& url) {
  if (!g_tool.readable) return 0;
  auto node = std::make_unique<markwright::Node>();
  node->name = title;
  node->url = url;
  g_tool.favorites.favorites.children.push_back(std::move(node));
  changed();
  return 1;
}

LRESULT add_folder(const std::string& name) {
  if (!g_tool.readable) return 0;
  auto node = std::make_unique<markwright::Node>();
  node->folder = true;
  node->name = name;
  g_tool.favorites.favorites.children.push_back(std::move(node));
  changed();
  return 1;
}

LRESULT on_copy_data(const COPYDATASTRUCT* cds) {
  if (!cds || !cds->lpData) return FALSE;
  const std::string text(static_cast<const char*>(cds->lpData), cds->cbData);
  if (cds->dwData == 1) {
    const std::size_t nl = text.find('\n');
    return nl == std::string::npos ? FALSE : add_bookmark(text.substr(0, nl), text.substr(nl + 1));
  }
  if (cds->dwData == 2) return add_folder(text);
  return FALSE;
}

LRESULT CALLBACK tool_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case kAddPage: return add_bookmark(block_text(kTitleAt), block_text(kUrlAt));
    case WM_COPYDATA: return on_copy_data(reinterpret_cast<const COPYDATASTRUCT*>(lp));
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProcA(hwnd, msg, wp, lp);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || !argv[1][0]) return 2;
  HANDLE mutex = CreateMutexA(nullptr, FALSE, "Tarnwick-Markwright-Mutex");
  if (mutex && GetLastError() == ERROR_ALREADY_EXISTS) {
    if (HWND other = FindWindowA(kClass, nullptr)) SetForegroundWindow(other);
    CloseHandle(mutex);
    return 4;
  }
  HANDLE mapping = OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, "Tarnwick-Shared-Data");
  g_tool.block = mapping ? static_cast<BYTE*>(MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, kBlockSize)) : nullptr;
  if (!g_tool.block) return 5;
  g_tool.path = argv[1];
  std::string bytes;
  bool missing = false;
  if (read_file(g_tool.path, bytes, missing)) {
    auto read = markwright::read_favorites(bytes);
    g_tool.readable = read.has_value();
    if (read) g_tool.favorites = std::move(*read);
  } else {
    g_tool.readable = missing;
  }
  if (!g_tool.readable) std::fprintf(stderr, "Markwright: %s is no favorites file it can read\n", g_tool.path.c_str());

  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = tool_proc;
  wc.lpszClassName = kClass;
  if (!RegisterClassExA(&wc)) return 3;
  HWND window = CreateWindowExA(0, kClass, "Pennwold", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 80, 80, 360, 240, nullptr,
                                nullptr, nullptr, nullptr);
  if (!window) return 3;
  const DWORD handle = HandleToValue(window);
  std::memcpy(g_tool.block, &handle, sizeof handle);
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  // The block names the tool no more once it has gone.
  DWORD now = 0;
  std::memcpy(&now, g_tool.block, sizeof now);
  if (now == handle) std::memset(g_tool.block, 0, sizeof now);
  UnmapViewOfFile(g_tool.block);
  CloseHandle(mapping);
  CloseHandle(mutex);
  return 0;
}
