#pragma once
// The standard edit control: class "Edit" (WC_EDITA), its styles, messages
// and notifications.
//
// Single-line editing is done: WM_SETTEXT/WM_GETTEXT/WM_GETTEXTLENGTH,
// typing (WM_CHAR: characters, Backspace, Ctrl+C/V/X/Z), WM_KEYDOWN Delete,
// Left, Right, Home, End (Shift extends the selection; Shift+Delete cuts,
// Ctrl+Insert copies, Shift+Insert pastes), WM_COPY, WM_CUT, WM_PASTE,
// WM_CLEAR, WM_UNDO through the clipboard as CF_TEXT, WM_SETFOCUS /
// WM_KILLFOCUS, WM_GETDLGCODE, WM_SETFONT/WM_GETFONT and the EM_ messages
// defined below. A double-byte character of the ANSI code page is one caret
// step and is never split.
//
// Notifications go to the parent as WM_COMMAND(MAKEWPARAM(id, code), hwnd).
// Every change of the text, by the user or by EM_REPLACESEL, WM_SETTEXT,
// WM_UNDO, sends EN_UPDATE then EN_CHANGE; a multi-line edit sends none for
// WM_SETTEXT. EN_MAXTEXT reports input cut at the limit. The limit binds
// what the user types or pastes and EM_REPLACESEL, never WM_SETTEXT. A
// read-only edit refuses typing, cut, paste, clear and undo but still takes
// EM_REPLACESEL and WM_SETTEXT. Selecting all text on focus gain is the
// dialog manager's job, not the control's. A password edit (ES_PASSWORD, or
// EM_SETPASSWORDCHAR with a character; '*' by default) still gives its text
// to WM_GETTEXT, refuses WM_COPY and WM_CUT, selects all on a double click,
// and shows the control channel (describe, tree, waits) only its mask, one
// mark per character.
//
// Painting: the background and text colours the parent gives for
// WM_CTLCOLOREDIT (WM_CTLCOLORSTATIC when read-only or disabled), the text
// scrolled so the caret shows, the selection in the highlight colours while
// focused or with ES_NOHIDESEL, ES_PASSWORD masking, the lines of a
// multi-line edit (split at line breaks, never wrapped), ES_CENTER /
// ES_RIGHT for a single line that fits, and the caret as a one-pixel bar
// while focused.
//
// Gaps (announced): caret placement by mouse, multi-line editing
// (ES_MULTILINE is accepted and edits as one line), Ctrl+Left/Right word
// steps (plain steps), EN_HSCROLL/EN_VSCROLL, ES_CENTER/ES_RIGHT alignment.
#include <wintypes.h>
#include <user/messages.h>

#define WC_EDITA "Edit"
#define WC_EDIT WC_EDITA

// Styles.
#define ES_LEFT 0x0000L
#define ES_CENTER 0x0001L
#define ES_RIGHT 0x0002L
#define ES_MULTILINE 0x0004L
#define ES_UPPERCASE 0x0008L
#define ES_LOWERCASE 0x0010L
#define ES_PASSWORD 0x0020L
#define ES_AUTOVSCROLL 0x0040L
#define ES_AUTOHSCROLL 0x0080L
#define ES_NOHIDESEL 0x0100L
#define ES_OEMCONVERT 0x0400L
#define ES_READONLY 0x0800L
#define ES_WANTRETURN 0x1000L
#define ES_NUMBER 0x2000L

// Messages.
#define EM_GETSEL 0x00B0
#define EM_SETSEL 0x00B1
// The edit always shows its caret (the view scrolls to it): TRUE.
#define EM_SCROLLCARET 0x00B7
#define EM_GETMODIFY 0x00B8
#define EM_SETMODIFY 0x00B9
#define EM_GETLINECOUNT 0x00BA
#define EM_LINEINDEX 0x00BB
#define EM_LINELENGTH 0x00C1
#define EM_REPLACESEL 0x00C2
#define EM_GETLINE 0x00C4
#define EM_LIMITTEXT 0x00C5
#define EM_SETLIMITTEXT EM_LIMITTEXT
#define EM_CANUNDO 0x00C6
#define EM_UNDO 0x00C7
#define EM_LINEFROMCHAR 0x00C9
#define EM_SETPASSWORDCHAR 0x00CC
#define EM_EMPTYUNDOBUFFER 0x00CD
#define EM_SETREADONLY 0x00CF
#define EM_GETPASSWORDCHAR 0x00D2
#define EM_GETLIMITTEXT 0x00D5

// Notification codes (HIWORD of WM_COMMAND's wParam).
#define EN_SETFOCUS 0x0100
#define EN_KILLFOCUS 0x0200
#define EN_CHANGE 0x0300
#define EN_UPDATE 0x0400
#define EN_ERRSPACE 0x0500
#define EN_MAXTEXT 0x0501
#define EN_HSCROLL 0x0601
#define EN_VSCROLL 0x0602

