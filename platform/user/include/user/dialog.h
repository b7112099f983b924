#pragma once
// The dialog manager: dialogs made from templates, the dialog class
// "#32770" and its default procedure, keyboard navigation, and the calls on
// a dialog's items.
//
// Templates. A template is a DLGTEMPLATE or DLGTEMPLATEEX followed by its
// texts and items, as the platform lays them out (texts in UTF-16, items on
// DWORD boundaries); the program's resource scripts compile to them.
// Coordinates are dialog units. The base units are always 7 x 13 (the
// cell of the stock interface font) whatever FONT the template names: x
// pixels = x * 7 / 4, y pixels = y * 13 / 8. A top-level
// dialog's x, y count from the owner's client area (from the screen with
// DS_ABSALIGN or without an owner); DS_CENTER centers it on the screen. Its
// size is that of the client area. Items are created in template order, so
// the first item is the first child and the tab order is the template's.
// Each item gets WS_EX_NOPARENTNOTIFY; an item of a class that does not
// exist is left out (announced), and any other failure to create an item
// fails the dialog unless it has DS_NOFAILCREATE.
//
// Creation sends WM_SETFONT (DS_SETFONT only) and then WM_INITDIALOG (wParam
// the first tab stop, lParam the caller's value) to the dialog procedure;
// when that returns TRUE the focus goes to the first tab stop. A dialog
// with WS_VISIBLE, and every modal dialog, is shown after that.
//
// The dialog procedure sees every message first; FALSE leaves the message
// to DefDlgProcA. For WM_INITDIALOG, WM_CTLCOLOR*, WM_COMPAREITEM,
// WM_VKEYTOITEM, WM_CHARTOITEM and WM_QUERYDRAGICON its BOOL is the
// result; for the rest the result is what it stored in DWLP_MSGRESULT.
// DefDlgProcA: WM_CLOSE sends WM_COMMAND IDCANCEL (nothing when the Cancel
// button is disabled); DM_GETDEFID / DM_SETDEFID keep the default button
// (DM_SETDEFID restyles the old and the new one); WM_NEXTDLGCTL moves the
// focus (wParam: previous when nonzero; lParam TRUE: wParam is the
// control); WM_ACTIVATE keeps the focused control across deactivation and
// WM_SETFOCUS gives it back; the rest goes to DefWindowProcA.
//
// Modal dialogs (DialogBox*) disable the owner's top-level window, run a
// loop on GetMessageA with IsDialogMessageA (each message goes to the
// framework's pre-translation first when it installed one, as its own
// modal loop gives messages to its windows), so timers, posted messages and
// the calls of other processes are served as in any loop, and end when
// EndDialog has been called: the owner is enabled again before the dialog
// is destroyed, and the result is EndDialog's. A WM_QUIT ends the loop too
// (the quit is posted again; the result is 0). Modal dialogs nest.
//
// IsDialogMessageA takes the keys of a dialog's controls (msg.hwnd the
// dialog or a descendant; returns FALSE otherwise): Tab / Shift+Tab move
// among tab stops, arrows within a group (an auto radio button is clicked
// as it gets the focus), Enter presses the focused push button or else the
// default button (DM_GETDEFID, IDOK when none), Esc sends IDCANCEL, and a
// character without Alt (when the focus does not want characters) or with
// Alt selects the control whose text has that mnemonic ("&x"): a static or
// group box passes the focus to the next tab stop after it, a button is
// focused and clicked. A control keeps a key it asks for with
// WM_GETDLGCODE. Every other message is translated and dispatched.
// Returns TRUE for every message it took.
// A child dialog made with DS_CONTROL (it gets WS_EX_CONTROLPARENT) is part
// of the dialog around it: its keys are that dialog's (Enter presses the
// outer default button, Esc the outer Cancel), and the outer dialog's tab
// and group walks go through the controls of every shown control parent in
// its place.
//
// Inventory: every function below is done; dialog menus and window
// classes in templates are not supported.
#include <user/messages.h>
#include <user/window.h>
#include <wintypes.h>

typedef INT_PTR(CALLBACK* DLGPROC)(HWND, UINT, WPARAM, LPARAM);

#pragma pack(push, 2)
typedef struct {
  DWORD style;
  DWORD dwExtendedStyle;
  WORD cdit;
  short x;
  short y;
  short cx;
  short cy;
} DLGTEMPLATE, *LPDLGTEMPLATEA, *LPDLGTEMPLATE;
typedef const DLGTEMPLATE* LPCDLGTEMPLATEA;
typedef const DLGTEMPLATE* LPCDLGTEMPLATE;

typedef struct {
  DWORD style;
  DWORD dwExtendedStyle;
  short x;
  short y;
  short cx;
  short cy;
  WORD id;
} DLGITEMTEMPLATE, *LPDLGITEMTEMPLATE;
#pragma pack(pop)

// Dialog styles.
#define DS_ABSALIGN 0x01L
#define DS_SYSMODAL 0x02L
#define DS_3DLOOK 0x04L
#define DS_FIXEDSYS 0x08L
#define DS_NOFAILCREATE 0x10L
#define DS_LOCALEDIT 0x20L
#define DS_SETFONT 0x40L
#define DS_MODALFRAME 0x80L
#define DS_NOIDLEMSG 0x100L
#define DS_SETFOREGROUND 0x200L
#define DS_CONTROL 0x0400L
#define DS_CENTER 0x0800L
#define DS_CENTERMOUSE 0x1000L
#define DS_CONTEXTHELP 0x2000L
#define DS_SHELLFONT (DS_SETFONT | DS_FIXEDSYS)

// Dialog messages.
#define DM_GETDEFID (WM_USER + 0)
#define DM_SETDEFID (WM_USER + 1)
#define DM_REPOSITION (WM_USER + 2)
#define DC_HASDEFID 0x534B

// Extra window bytes of the dialog class.
#define DWLP_MSGRESULT 0
#define DWLP_DLGPROC (DWLP_MSGRESULT + static_cast<int>(sizeof(LRESULT)))
#define DWLP_USER (DWLP_DLGPROC + static_cast<int>(sizeof(DLGPROC)))
#define DLGWINDOWEXTRA (DWLP_USER + static_cast<int>(sizeof(LONG_PTR)))

#ifndef WM_COMPAREITEM
#define WM_COMPAREITEM 0x0039
#endif
#ifndef WM_VKEYTOITEM
#define WM_VKEYTOITEM 0x002E
#endif
#ifndef WM_CHARTOITEM
#define WM_CHARTOITEM 0x002F
#endif
#ifndef WM_QUERYDRAGICON
#define WM_QUERYDRAGICON 0x0037
#endif

// template_name: MAKEINTRESOURCE(id) or a name of the program's resources,
// in the thread's language (English when that language lacks it). -1 when
// the template is missing or the dialog cannot be made.
INT_PTR DialogBoxParamA(HINSTANCE instance, LPCSTR template_name, HWND owner, DLGPROC proc, LPARAM param);
INT_PTR DialogBoxIndirectParamA(HINSTANCE instance, LPCDLGTEMPLATE templ, HWND owner, DLGPROC proc, LPARAM param);
inline INT_PTR DialogBoxA(HINSTANCE instance, LPCSTR template_name, HWND owner, DLGPROC proc) {
  return DialogBoxParamA(instance, template_name, owner, proc, 0);
}
inline INT_PTR DialogBoxParam(HINSTANCE i, LPCSTR t, HWND o, DLGPROC p, LPARAM l) { return DialogBoxParamA(i, t, o, p, l); }
inline INT_PTR DialogBox(HINSTANCE i, LPCSTR t, HWND o, DLGPROC p) { return DialogBoxParamA(i, t, o, p, 0); }
// Modeless: NULL on failure. The caller destroys the dialog.
HWND CreateDialogParamA(HINSTANCE instance, LPCSTR template_name, HWND parent, DLGPROC proc, LPARAM param);
HWND CreateDialogIndirectParamA(HINSTANCE instance, LPCDLGTEMPLATE templ, HWND parent, DLGPROC proc, LPARAM param);
inline HWND CreateDialogParam(HINSTANCE i, LPCSTR t, HWND p, DLGPROC d, LPARAM l) {
  return CreateDialogParamA(i, t, p, d, l);
}
inline HWND CreateDialogA(HINSTANCE i, LPCSTR t, HWND p, DLGPROC d) { return CreateDialogParamA(i, t, p, d, 0); }
// Marks the dialog ended with result (a modal loop returns it) and hides
// it; it is not destroyed here.
BOOL EndDialog(HWND dialog, INT_PTR result);
LRESULT DefDlgProcA(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
inline LRESULT DefDlgProc(HWND d, UINT m, WPARAM w, LPARAM l) { return DefDlgProcA(d, m, w, l); }
BOOL IsDialogMessageA(HWND dialog, LPMSG msg);
inline BOOL IsDialogMessage(HWND d, LPMSG m) { return IsDialogMessageA(d, m); }

// Items.
BOOL SetDlgItemTextA(HWND dialog, int id, LPCSTR text);
UINT GetDlgItemTextA(HWND dialog, int id, LPSTR buffer, int size);
// Signed: "-12" is -12. Reading stops at the first non-digit after
// leading blanks; *translated is FALSE for no digits or an overflow.
BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL is_signed);
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL is_signed);
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
// Checks last_id... the one id, unchecks the others of first..last.
BOOL CheckRadioButton(HWND dialog, int first_id, int last_id, int check_id);
LRESULT SendDlgItemMessageA(HWND dialog, int id, UINT msg, WPARAM wParam, LPARAM lParam);
inline BOOL SetDlgItemText(HWND d, int id, LPCSTR t) { return SetDlgItemTextA(d, id, t); }
inline UINT GetDlgItemText(HWND d, int id, LPSTR b, int s) { return GetDlgItemTextA(d, id, b, s); }
inline LRESULT SendDlgItemMessage(HWND d, int id, UINT m, WPARAM w, LPARAM l) {
  return SendDlgItemMessageA(d, id, m, w, l);
}
// Tab stops (visible, enabled, WS_TABSTOP) among the dialog's children in
// order, wrapping around; control NULL starts before the first (after the
// last with previous TRUE).
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
// The next visible, enabled control of control's group (from a WS_GROUP
// control up to the next one), wrapping around within the group.
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);
// Dialog units to pixels with the base units 7 x 13.
BOOL MapDialogRect(HWND dialog, LPRECT rect);
// MAKELONG(7, 13).
LONG GetDialogBaseUnits();
