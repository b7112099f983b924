#pragma once
// The block of shared memory between the browser and the favorites-editing
// tool (Pennwold, "Markwright.exe"), and the tool's side of the contract.
//
// Layout (exact; the tool reads and writes the same bytes):
//   0-3        hwndEditor  the tool's window, written by the tool
//   4-7        hwndMain    the browser's main frame; 0 until the frame exists
//                          and again once it asks the tool to close
//   8-1031     szTitle     a page title, at most 1023 bytes and a zero
//   1032-2055  szURL       its URL, likewise
// Window handles are stored as their 32-bit values (handles of this desktop
// fit in 32 bits; HWND itself is pointer-sized), so the block is the same
// in every process.
//
// The tool creates the mutex "Tarnwick-Markwright-Mutex" for its whole run;
// the browser only tests whether it exists.
#include <cstddef>

#include <windows.h>

#define TARNWICK_SHARED_DATA_NAME "Tarnwick-Shared-Data"
#define MARKWRIGHT_MUTEX_NAME "Tarnwick-Markwright-Mutex"

// To SharedData::hwndEditor: wParam = page index (0 for one page; 0, 1, ...
// for several), lParam 0; title and URL are in the block.
#define WM_MARKWRIGHT_ADD_PAGE (WM_USER + 301)
// From the tool to SharedData::hwndMain: the favorites file changed.
#define WM_FAVORITES_CHANGED (WM_USER + 302)

struct SharedData {
  enum { kTextSize = 1024 };  // each text: 1023 bytes and a zero

  DWORD hwndEditor;
  DWORD hwndMain;
  char szTitle[kTextSize];
  char szURL[kTextSize];

  HWND GetEditorWindow() const { return ValueToHandle<HWND>(hwndEditor); }
  HWND GetMainWindow() const { return ValueToHandle<HWND>(hwndMain); }
  void SetMainWindow(HWND hwnd) { hwndMain = HandleToValue(hwnd); }
};

static_assert(offsetof(SharedData, hwndEditor) == 0);
static_assert(offsetof(SharedData, hwndMain) == 4);
static_assert(offsetof(SharedData, szTitle) == 8);
static_assert(offsetof(SharedData, szURL) == 1032);
static_assert(sizeof(SharedData) == 2056);

// TRUE while the tool runs (its mutex exists). Opens the mutex with all
// access and closes it at once.
BOOL IsMarkwrightRunning();

// Creates the block, or opens the one the tool created already, and maps it
// whole with full access. Sets hwndMain to 0 and leaves hwndEditor as it is.
// Returns the view and the mapping handle in *phMapping; on failure NULL,
// *phMapping NULL and nothing held (a block of that name too small for the
// layout counts as a failure). The caller shows "Cannot create shared
// memory." and gives up.
SharedData* CreateSharedData(HANDLE* phMapping);

// Unmaps the view and closes the mapping handle, each when not NULL.
void ReleaseSharedData(SharedData* pData, HANDLE hMapping);

// Records the main frame's window in the block (NULL: 0, before the frame
// exists and when it asks the tool to close).
void SetSharedMainWindow(SharedData* pData, HWND hwndMain);

// Raises the tool's window. FALSE when hwndEditor is no window: the caller
// shows its coordination-failure message and stops.
BOOL BringMarkwrightToFront(const SharedData* pData);

// Hands one page to the tool: copies title and URL into the block, each cut
// to 1023 bytes without splitting a double-byte character (ANSI code page),
// and sends WM_MARKWRIGHT_ADD_PAGE with the page index. FALSE, with the
// block untouched and nothing sent, when hwndEditor is no window.
BOOL HandPageToMarkwright(SharedData* pData, int nIndex, LPCSTR pszTitle, LPCSTR pszURL);

// Copies text into a buffer of `size` bytes (size >= 1): at most size - 1
// bytes, never the lead byte of a pair without its trail byte, always
// terminated. Returns the bytes copied.
std::size_t CopyTextCut(char* pszDest, std::size_t size, LPCSTR pszSource);
