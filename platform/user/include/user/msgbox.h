#pragma once
// Message boxes and beeps.
//
// In the running program a box is a modal dialog of class "#32770" (its
// caption and text are also written to the standard error, for a person
// watching a headless run): a static text (id 0xFFFF) with the message, its
// lines split at "\n", an icon static (id 0x14) for an MB_ICON* type, and
// the buttons in the platform's order with their ids, the MB_DEFBUTTONn one
// the default with the focus. The dialog manager's loop runs it, so timers,
// posted messages and the calls of other processes are served meanwhile, and
// the owner's top-level window is disabled until it ends (task and system
// modal boxes are application modal). A button pressed (a click, BM_CLICK,
// Enter on the default, its mnemonic, or a WM_COMMAND with its id, also from
// another process) ends the box with its id; Esc and closing the box end it
// with IDCANCEL when it has Cancel, with IDOK when it is a plain OK box, and
// do nothing otherwise. A box with an icon beeps with that icon's type.
// Under the test driver (platform/testing/msgbox.h) each box is answered
// by the test; a box that no test expects is reported as a failure and
// answered with Cancel (or the default button when it has no Cancel), so a
// test never waits for a box.
//
// Inventory: MessageBoxA, MessageBoxExA (done; the language is ignored),
// MessageBeep (done: recorded, silent). No Help button (MB_HELP).
#include <wintypes.h>

#define MB_OK 0x00000000L
#define MB_OKCANCEL 0x00000001L
#define MB_ABORTRETRYIGNORE 0x00000002L
#define MB_YESNOCANCEL 0x00000003L
#define MB_YESNO 0x00000004L
#define MB_RETRYCANCEL 0x00000005L
#define MB_CANCELTRYCONTINUE 0x00000006L
#define MB_ICONHAND 0x00000010L
#define MB_ICONQUESTION 0x00000020L
#define MB_ICONEXCLAMATION 0x00000030L
#define MB_ICONASTERISK 0x00000040L
#define MB_USERICON 0x00000080L
#define MB_ICONWARNING MB_ICONEXCLAMATION
#define MB_ICONERROR MB_ICONHAND
#define MB_ICONINFORMATION MB_ICONASTERISK
#define MB_ICONSTOP MB_ICONHAND
#define MB_DEFBUTTON1 0x00000000L
#define MB_DEFBUTTON2 0x00000100L
#define MB_DEFBUTTON3 0x00000200L
#define MB_DEFBUTTON4 0x00000300L
#define MB_APPLMODAL 0x00000000L
#define MB_SYSTEMMODAL 0x00001000L
#define MB_TASKMODAL 0x00002000L
#define MB_HELP 0x00004000L
#define MB_NOFOCUS 0x00008000L
#define MB_SETFOREGROUND 0x00010000L
#define MB_DEFAULT_DESKTOP_ONLY 0x00020000L
#define MB_TOPMOST 0x00040000L
#define MB_RIGHT 0x00080000L
#define MB_RTLREADING 0x00100000L
#define MB_TYPEMASK 0x0000000FL
#define MB_ICONMASK 0x000000F0L
#define MB_DEFMASK 0x00000F00L
#define MB_MODEMASK 0x00003000L
#define MB_MISCMASK 0x0000C000L

#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7
#define IDCLOSE 8
#define IDHELP 9
#define IDTRYAGAIN 10
#define IDCONTINUE 11

// caption NULL: "Error". Returns the button chosen (IDOK ...), 0 when the
// type names no known set of buttons or the box could not be made.
int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
inline int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  return MessageBoxA(owner, text, caption, type);
}
int MessageBoxExA(HWND owner, LPCSTR text, LPCSTR caption, UINT type, WORD language);
inline int MessageBoxEx(HWND owner, LPCSTR text, LPCSTR caption, UINT type, WORD language) {
  return MessageBoxExA(owner, text, caption, type, language);
}

// type: 0xFFFFFFFF (simple beep) or an MB_ICON value / MB_OK.
BOOL MessageBeep(UINT type);
