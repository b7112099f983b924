#pragma once
// System-wide parameters (SystemParametersInfo). The layer answers the
// non-client metrics only: the sizes of GetSystemMetrics and the fonts of
// captions, menus, the status bar and message boxes, all of them the
// built-in 7 x 13 font (face "MS Shell Dlg", height -13, normal weight).
// Any other action is announced (FIXME) and fails.
#include <gdi/text.h>
#include <wintypes.h>

#define SPI_GETNONCLIENTMETRICS 0x0029

typedef struct tagNONCLIENTMETRICSA {
  UINT cbSize;
  int iBorderWidth;
  int iScrollWidth;
  int iScrollHeight;
  int iCaptionWidth;
  int iCaptionHeight;
  LOGFONTA lfCaptionFont;
  int iSmCaptionWidth;
  int iSmCaptionHeight;
  LOGFONTA lfSmCaptionFont;
  int iMenuWidth;
  int iMenuHeight;
  LOGFONTA lfMenuFont;
  LOGFONTA lfStatusFont;
  LOGFONTA lfMessageFont;
} NONCLIENTMETRICSA, *LPNONCLIENTMETRICSA;
typedef NONCLIENTMETRICSA NONCLIENTMETRICS;

// SPI_GETNONCLIENTMETRICS: pvParam is a NONCLIENTMETRICSA whose cbSize (and
// uiParam) is sizeof(NONCLIENTMETRICSA); another size fails with
// ERROR_INVALID_PARAMETER and writes nothing.
BOOL SystemParametersInfoA(UINT uiAction, UINT uiParam, PVOID pvParam, UINT fWinIni);
#define SystemParametersInfo SystemParametersInfoA
