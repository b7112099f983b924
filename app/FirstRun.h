#pragma once
// The first start of a user folder: the welcome dialog's choices and the
// default files copied from the program folder's "default\" subfolder into
// the user folder. Nothing here shows anything; every failure is ignored.
#include <afx.h>

// The four choices of the welcome dialog. The initial values say "no setup
// ran": no imports, gesture preset -1, large toolbar images. The dialog
// starts from Preselected() and the setup copies its answers back.
struct CFirstRunChoices {
  BOOL bImportSystemFavorites = FALSE;  // check box 1048
  BOOL bImportBookmarkFile = FALSE;     // check box 1049
  int nGesturePreset = -1;              // combo 1058: 0 none, 1 original, 2 like Opera
  BOOL bLargeToolBar = TRUE;            // check box 1183

  // What the welcome dialog shows first: no imports, large images,
  // "Like Opera".
  static CFirstRunChoices Preselected();
};

// Gesture presets of the welcome dialog's combo box.
enum {
  FIRSTRUN_GESTURES_NONE = 0,
  FIRSTRUN_GESTURES_ORIGINAL = 1,  // "GesBAL.$ni"
  FIRSTRUN_GESTURES_OPERA = 2,     // "GesOpera.$ni"
};

// GetAppPath + "default\": where the default files ship.
CString GetDefaultFilesPath();

// TRUE when the user folder (a path ending in a backslash) holds no
// "Tarnwick.ini" yet; the no-argument form asks about GetUserPath.
BOOL IsFirstRun();
BOOL IsFirstRun(LPCTSTR lpszUserPath);

// Copies the default files into the user folder, never replacing a file
// that is already there, in this order: "Search", "AddrMenu", "UsrAgent",
// "SecGroup", "Programs" (".$ni" -> ".ini"); the gesture preset's file to
// "Gesture.ini" (none for preset 0 or any other value); the folders "skins"
// and "scripts"; "UserImg" and "UserImgS" (".$mp" -> "skins\*.bmp").
// A missing source, an existing target or a folder that cannot be made
// skips that one step. Both folders end in a backslash. The no-argument
// form copies from GetDefaultFilesPath to GetUserPath.
void CopyFirstRunFiles(int nGesturePreset);
void CopyFirstRunFiles(LPCTSTR lpszDefaultPath, LPCTSTR lpszUserPath, int nGesturePreset);
