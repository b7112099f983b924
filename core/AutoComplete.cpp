#include "core/AutoComplete.h"

namespace {

typedef HRESULT(WINAPI* SHAutoCompleteProc)(HWND hwndEdit, DWORD dwFlags);

}  // namespace

BOOL ApplyAutoComplete(HWND hwndEdit, DWORD dwFlags) {
  HMODULE hModule = LoadLibraryA("SHLWAPI.DLL");
  if (!hModule) return FALSE;
  BOOL bApplied = FALSE;
  if (auto pfn = reinterpret_cast<SHAutoCompleteProc>(GetProcAddress(hModule, "SHAutoComplete")))
    bApplied = SUCCEEDED(pfn(hwndEdit, dwFlags));
  // The edit keeps its completion after the library's handle is let go: the
  // system holds the library while an edit uses it.
  FreeLibrary(hModule);
  return bApplied;
}
