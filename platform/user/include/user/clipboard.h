#pragma once
// The clipboard (the OLE clipboard over it is COM's: <ole2.h>).
//
// The clipboard is the desktop's: every process of the desktop sees the
// formats, data, owner and sequence number another one set, and while one
// process holds it open the others cannot open it (a process that ended
// lets it go). The data of memory formats cross as their bytes (a reader
// gets a block of its own, owned by the clipboard); GDI formats (CF_BITMAP,
// CF_PALETTE, CF_ENHMETAFILE) are listed to other processes, but only the
// process that set one gets its data. A window handle is an opaque value
// here: any value, NULL included, may open the clipboard. The clipboard is
// open for one owner at a time: OpenClipboard fails with ERROR_ACCESS_DENIED
// while another window holds it, and succeeds again for the window that
// holds it.
//
// Ownership: a handle given to SetClipboardData belongs to the clipboard from
// then on (it frees the block when the data are replaced or emptied); a
// handle from GetClipboardData stays the clipboard's: read it between
// GlobalLock and GlobalUnlock and never free it.
//
// CF_UNICODETEXT is offered when only CF_TEXT was set, and CF_TEXT when only
// CF_UNICODETEXT was, converted through the ANSI code page on first request.
//
// Inventory: OpenClipboard, CloseClipboard, EmptyClipboard,
// SetClipboardData, GetClipboardData, IsClipboardFormatAvailable,
// CountClipboardFormats, EnumClipboardFormats, GetClipboardOwner,
// RegisterClipboardFormatA, GetClipboardFormatNameA,
// GetClipboardSequenceNumber (done).
// Delayed rendering (SetClipboardData with NULL) is a gap: such a format is
// listed, and GetClipboardData announces a fixme and gives NULL.
#include <wintypes.h>

#define CF_TEXT 1
#define CF_BITMAP 2
#define CF_METAFILEPICT 3
#define CF_SYLK 4
#define CF_DIF 5
#define CF_TIFF 6
#define CF_OEMTEXT 7
#define CF_DIB 8
#define CF_PALETTE 9
#define CF_PENDATA 10
#define CF_RIFF 11
#define CF_WAVE 12
#define CF_UNICODETEXT 13
#define CF_ENHMETAFILE 14
#define CF_HDROP 15
#define CF_LOCALE 16
#define CF_DIBV5 17

BOOL OpenClipboard(HWND owner);
BOOL CloseClipboard();
// Needs the clipboard open; the opener becomes the owner.
BOOL EmptyClipboard();
// Needs the clipboard open: NULL with ERROR_CLIPBOARD_NOT_OPEN otherwise.
// Returns data on success.
HANDLE SetClipboardData(UINT format, HANDLE data);
// Needs the clipboard open; NULL when the format is not there.
HANDLE GetClipboardData(UINT format);
BOOL IsClipboardFormatAvailable(UINT format);
int CountClipboardFormats();
// Needs the clipboard open. 0 starts; returns the format after the given one
// in the order they were set (offered conversions last), 0 at the end.
UINT EnumClipboardFormats(UINT format);
HWND GetClipboardOwner();
// The same name (case-blind) gives the same number, from 0xC000 up, in every
// process of the desktop (shared with RegisterWindowMessageA); 0 for an
// empty name.
UINT RegisterClipboardFormatA(LPCSTR name);
int GetClipboardFormatNameA(UINT format, LPSTR buffer, int size);
// Changes whenever the clipboard's content changes.
DWORD GetClipboardSequenceNumber();

inline UINT RegisterClipboardFormat(LPCSTR name) { return RegisterClipboardFormatA(name); }
inline int GetClipboardFormatName(UINT f, LPSTR b, int s) { return GetClipboardFormatNameA(f, b, s); }

