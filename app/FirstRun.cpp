#include "app/FirstRun.h"

#include <windows.h>

#include "core/Paths.h"

namespace {

// The list files every new user folder starts with.
const LPCTSTR kListFiles[] = {_T("Search"), _T("AddrMenu"), _T("UsrAgent"), _T("SecGroup"), _T("Programs")};
// The user toolbar images, large then small.
const LPCTSTR kUserImages[] = {_T("UserImg"), _T("UserImgS")};

// Fails, and so keeps the user's file, when the target exists.
void CopyIfMissing(const CString& strFrom, const CString& strTo) { CopyFile(strFrom, strTo, TRUE); }

}  // namespace

CFirstRunChoices CFirstRunChoices::Preselected() {
  CFirstRunChoices choices;
  choices.bImportSystemFavorites = FALSE;
  choices.bImportBookmarkFile = FALSE;
  choices.nGesturePreset = FIRSTRUN_GESTURES_OPERA;
  choices.bLargeToolBar = TRUE;
  return choices;
}

CString GetDefaultFilesPath() { return GetAppPath() + _T("default\\"); }

BOOL IsFirstRun() { return IsFirstRun(GetUserPath()); }

BOOL IsFirstRun(LPCTSTR lpszUserPath) { return !FileExists(CString(lpszUserPath) + _T("Tarnwick.ini")); }

void CopyFirstRunFiles(int nGesturePreset) {
  CopyFirstRunFiles(GetDefaultFilesPath(), GetUserPath(), nGesturePreset);
}

void CopyFirstRunFiles(LPCTSTR lpszDefaultPath, LPCTSTR lpszUserPath, int nGesturePreset) {
  const CString strFrom = lpszDefaultPath;
  const CString strTo = lpszUserPath;

  for (LPCTSTR lpszName : kListFiles) CopyIfMissing(strFrom + lpszName + _T(".$ni"), strTo + lpszName + _T(".ini"));

  if (nGesturePreset == FIRSTRUN_GESTURES_ORIGINAL)
    CopyIfMissing(strFrom + _T("GesBAL.$ni"), strTo + _T("Gesture.ini"));
  else if (nGesturePreset == FIRSTRUN_GESTURES_OPERA)
    CopyIfMissing(strFrom + _T("GesOpera.$ni"), strTo + _T("Gesture.ini"));

  // An existing folder fails here and is just what is wanted.
  CreateDirectory(strTo + _T("skins"), NULL);
  CreateDirectory(strTo + _T("scripts"), NULL);

  for (LPCTSTR lpszName : kUserImages)
    CopyIfMissing(strFrom + lpszName + _T(".$mp"), strTo + _T("skins\\") + lpszName + _T(".bmp"));
}
