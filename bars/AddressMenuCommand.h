#pragma once
// The texts an address menu entry runs with, built from its command and
// the address edit's text. Pure functions: nothing is started or shown.
#include <afx.h>

// An application entry's command line: every "{URL}" becomes the address
// text, every "{TARNWICK_DIR}" lpszAppDir and every "{INI_DIR}" lpszUserDir,
// each escaped for its place in the line (ExpandCommandLine), so that no
// text can end the argument it stands in, add arguments of its own or change
// the entry's other arguments. One pass from left to right: text put in is
// never searched for placeholders again.
CString ExpandApplicationCommand(LPCTSTR lpszCommand, LPCTSTR lpszAddress, LPCTSTR lpszAppDir,
                                 LPCTSTR lpszUserDir);

// A URL template: every "{URL}" becomes the address text as it is.
CString ExpandURLTemplate(LPCTSTR lpszTemplate, LPCTSTR lpszAddress);

// A send-message entry's number: decimal, leading blanks and tabs skipped,
// reading stops at the first non-digit. 0 when the text gives no number
// from 1 to 65535 (0, no digit, a sign, or too large).
UINT ParseViewCommandNumber(LPCTSTR lpszText);

// Whether an entry opens a new tab: mode 0 yes, mode 1 no, otherwise Shift
// held XOR the AddressBarNewWindow setting.
BOOL ChooseNewWindow(int nWindowMode, BOOL bShiftDown, BOOL bAddressBarNewWindow);
