// SHAutoComplete as the program finds it: through the module table, kept on
// edit boxes only.
#include <gtest/gtest.h>

#include <shlwapi.h>
#include <windows.h>

namespace {

typedef HRESULT(WINAPI* AutoCompleteProc)(HWND, DWORD);

TEST(ShellAutoComplete, FoundThroughTheModuleTableAndKeptOnEditBoxesOnly) {
  HMODULE module = LoadLibraryA("SHLWAPI.DLL");
  ASSERT_NE(nullptr, module);
  auto apply = reinterpret_cast<AutoCompleteProc>(GetProcAddress(module, "SHAutoComplete"));
  ASSERT_NE(nullptr, apply);
  // The export carries no A or W suffix, so the suffixed name has to fail. GetLastError is read
  // right after the lookup, before another call can replace the code.
  EXPECT_EQ(nullptr, GetProcAddress(module, "SHAutoCompleteW"));
  EXPECT_EQ(static_cast<DWORD>(ERROR_PROC_NOT_FOUND), GetLastError());

  HWND edit = CreateWindowExA(0, "Edit", "", WS_POPUP, 0, 0, 100, 20, nullptr, nullptr, nullptr, nullptr);
  HWND other = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 100, 20, nullptr, nullptr, nullptr, nullptr);
  struct Case {
    const char* name;
    HWND window;
    DWORD flags;
    HRESULT result;
    ULONG_PTR kept;  // the property: flags + 1, 0 for none
  };
  // SHACF_URLHISTORY is 2 and SHACF_URLMRU is 4, so the first row keeps 6 + 1 = 7. SHACF_DEFAULT
  // is 0 and keeps 1, which tells it apart from a window without the property. The first two rows
  // share one edit box, so their order also shows that a second call replaces the 7.
  const Case kCases[] = {
      {"an edit with the URL sources", edit, SHACF_URLHISTORY | SHACF_URLMRU, S_OK, 7},
      {"the default flags are kept too", edit, SHACF_DEFAULT, S_OK, 1},
      {"not an edit", other, SHACF_URLALL, E_INVALIDARG, 0},
      {"no window", nullptr, SHACF_URLALL, E_INVALIDARG, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.result, apply(c.window, c.flags));
    // A null window has no property to read, so that row checks the result alone.
    if (c.window) EXPECT_EQ(c.kept, reinterpret_cast<ULONG_PTR>(GetPropA(c.window, TW_AUTOCOMPLETE_PROP)));
  }
  EXPECT_TRUE(FreeLibrary(module));
  DestroyWindow(edit);
  DestroyWindow(other);
}

}  // namespace
