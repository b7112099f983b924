// SHAutoComplete: the flags kept on the edit box.
#include <shlwapi.h>
#include <winerror.h>
#include <winnls.h>
#include <winuser.h>

// Checks that the window is an edit box by class name, ignoring case, then records the flags; a
// later call replaces them.
HRESULT WINAPI SHAutoComplete(HWND hwndEdit, DWORD dwFlags) {
  char cls[16] = {};
  if (!IsWindow(hwndEdit) || !GetClassNameA(hwndEdit, cls, sizeof cls) || lstrcmpiA(cls, "Edit") != 0)
    return E_INVALIDARG;
  SetPropA(hwndEdit, TW_AUTOCOMPLETE_PROP, reinterpret_cast<HANDLE>(static_cast<ULONG_PTR>(dwFlags) + 1));
  return S_OK;
}
