#pragma once
// Menus and accelerator tables.
//
// Menus. An HMENU is a 32-bit handle, never 0, unique on the desktop. A menu
// is a list of items; an item is a command (text, id), a separator, a bitmap
// or owner-drawn item, or a popup that opens another menu (its submenu).
// Positions are 0-based. MF_BYCOMMAND finds the first command item with the
// id, depth first: an item before the items of a later popup, a popup's
// items before the items after that popup. The menu of that item is the one
// the call changes. A menu is owned by whoever created or loaded it until it
// is attached to a window (SetMenu) or inserted as a popup's submenu; a
// destroyed menu destroys its submenus, DeleteMenu and ModifyMenu destroy
// the submenu of the item they remove or replace, RemoveMenu does not.
// Texts are ANSI bytes of the process's code page.
//
// Accelerator tables. TranslateAcceleratorA looks at WM_KEYDOWN and
// WM_SYSKEYDOWN (FVIRTKEY entries: the key is wParam; Shift, Ctrl and Alt
// must be down exactly as the entry says, read with GetKeyState; Alt also
// counts as down for a WM_SYSKEYDOWN that says so in lParam bit 29) and at
// WM_CHAR and WM_SYSCHAR (entries without FVIRTKEY: the character is wParam,
// FALT for WM_SYSCHAR). The first matching entry wins. When the window's
// menu holds a command item with the entry's id, the window is first sent
// WM_INITMENU (that menu) and WM_INITMENUPOPUP for each popup on the way to
// the item, outermost first, as when the user opens it (not while the window
// is disabled or a window has the mouse capture); then the command is not
// sent when the item is disabled or grayed, when the window is minimized or
// when the window is disabled. Otherwise WM_COMMAND goes to the window with
// MAKEWPARAM(id, 1) and lParam 0. The result is TRUE whenever an entry
// matched, sent or not.
//
// Inventory. Done: CreateMenu, CreatePopupMenu, DestroyMenu, IsMenu,
// AppendMenuA, InsertMenuA, ModifyMenuA, DeleteMenu, RemoveMenu,
// InsertMenuItemA, GetMenuItemInfoA, SetMenuItemInfoA, GetMenuItemCount,
// GetMenuItemID, GetSubMenu, GetMenuState, GetMenuStringA, CheckMenuItem,
// EnableMenuItem, CheckMenuRadioItem, LoadMenuA, LoadAcceleratorsA,
// CreateAcceleratorTableA, CopyAcceleratorTableA, DestroyAcceleratorTable,
// TranslateAcceleratorA, SetMenu, GetMenu, DrawMenuBar, TrackPopupMenu,
// TrackPopupMenuEx, EndMenu. Not here yet: the system
// menu (GetSystemMenu, WM_SYSCOMMAND from accelerators), MENUINFO, default
// items (SetMenuDefaultItem), GetMenuItemRect, menu bar painting and its
// share of the non-client area, and destroying a window's menu with the
// window.
#include <user/messages.h>
#include <wintypes.h>

// MF_ flags of AppendMenu, InsertMenu, ModifyMenu, GetMenuState...
#define MF_INSERT 0x00000000L
#define MF_CHANGE 0x00000080L
#define MF_APPEND 0x00000100L
#define MF_DELETE 0x00000200L
#define MF_REMOVE 0x00001000L
#define MF_BYCOMMAND 0x00000000L
#define MF_BYPOSITION 0x00000400L
#define MF_SEPARATOR 0x00000800L
#define MF_ENABLED 0x00000000L
#define MF_GRAYED 0x00000001L
#define MF_DISABLED 0x00000002L
#define MF_UNCHECKED 0x00000000L
#define MF_CHECKED 0x00000008L
#define MF_USECHECKBITMAPS 0x00000200L
#define MF_STRING 0x00000000L
#define MF_BITMAP 0x00000004L
#define MF_OWNERDRAW 0x00000100L
#define MF_POPUP 0x00000010L
#define MF_MENUBARBREAK 0x00000020L
#define MF_MENUBREAK 0x00000040L
#define MF_UNHILITE 0x00000000L
#define MF_HILITE 0x00000080L
#define MF_DEFAULT 0x00001000L
#define MF_SYSMENU 0x00002000L
#define MF_HELP 0x00004000L
#define MF_RIGHTJUSTIFY 0x00004000L
#define MF_MOUSESELECT 0x00008000L
#define MF_END 0x00000080L

// MENUITEMINFO fType, fState and fMask.
#define MFT_STRING MF_STRING
#define MFT_BITMAP MF_BITMAP
#define MFT_MENUBARBREAK MF_MENUBARBREAK
#define MFT_MENUBREAK MF_MENUBREAK
#define MFT_OWNERDRAW MF_OWNERDRAW
#define MFT_RADIOCHECK 0x00000200L
#define MFT_SEPARATOR MF_SEPARATOR
#define MFT_RIGHTORDER 0x00002000L
#define MFT_RIGHTJUSTIFY MF_RIGHTJUSTIFY
#define MFS_GRAYED 0x00000003L
#define MFS_DISABLED MFS_GRAYED
#define MFS_CHECKED MF_CHECKED
#define MFS_HILITE MF_HILITE
#define MFS_ENABLED MF_ENABLED
#define MFS_UNCHECKED MF_UNCHECKED
#define MFS_UNHILITE MF_UNHILITE
#define MFS_DEFAULT MF_DEFAULT
#define MIIM_STATE 0x00000001
#define MIIM_ID 0x00000002
#define MIIM_SUBMENU 0x00000004
#define MIIM_CHECKMARKS 0x00000008
#define MIIM_TYPE 0x00000010
#define MIIM_DATA 0x00000020
#define MIIM_STRING 0x00000040
#define MIIM_BITMAP 0x00000080
#define MIIM_FTYPE 0x00000100

// cbSize must be sizeof(MENUITEMINFOA) (or the older size without hbmpItem).
// Reading a text: dwTypeData NULL or cch 0 asks for the length (cch, bytes
// without the NUL); otherwise at most cch - 1 bytes are copied, never half a
// double-byte character, NUL-terminated, and cch becomes the bytes copied.
typedef struct tagMENUITEMINFOA {
  UINT cbSize;
  UINT fMask;
  UINT fType;
  UINT fState;
  UINT wID;
  HMENU hSubMenu;
  HBITMAP hbmpChecked;
  HBITMAP hbmpUnchecked;
  ULONG_PTR dwItemData;
  LPSTR dwTypeData;
  UINT cch;
  HBITMAP hbmpItem;
} MENUITEMINFOA, MENUITEMINFO, *LPMENUITEMINFOA, *LPMENUITEMINFO;
typedef const MENUITEMINFOA* LPCMENUITEMINFOA;
typedef const MENUITEMINFOA* LPCMENUITEMINFO;

// Accelerators (ACCEL fVirt).
#define FVIRTKEY 0x01
#define FNOINVERT 0x02
#define FSHIFT 0x04
#define FCONTROL 0x08
#define FALT 0x10

typedef struct tagACCEL {
  BYTE fVirt;
  WORD key;
  WORD cmd;
} ACCEL, *LPACCEL;

// TrackPopupMenu flags.
#define TPM_LEFTBUTTON 0x0000L
#define TPM_RIGHTBUTTON 0x0002L
#define TPM_LEFTALIGN 0x0000L
#define TPM_CENTERALIGN 0x0004L
#define TPM_RIGHTALIGN 0x0008L
#define TPM_TOPALIGN 0x0000L
#define TPM_VCENTERALIGN 0x0010L
#define TPM_BOTTOMALIGN 0x0020L
#define TPM_NONOTIFY 0x0080L
#define TPM_RETURNCMD 0x0100L

typedef struct tagTPMPARAMS {
  UINT cbSize;
  RECT rcExclude;
} TPMPARAMS, *LPTPMPARAMS;

#ifndef MAKEINTRESOURCEA
#define MAKEINTRESOURCEA(i) (reinterpret_cast<LPSTR>(static_cast<ULONG_PTR>(static_cast<WORD>(i))))
#define MAKEINTRESOURCE MAKEINTRESOURCEA
#endif

// Creation and destruction. A new menu is empty; CreatePopupMenu makes one
// meant to be a submenu or a context menu.
HMENU CreateMenu();
HMENU CreatePopupMenu();
BOOL DestroyMenu(HMENU menu);
BOOL IsMenu(HMENU menu);

// Items. id_or_popup is the command id, or the submenu with MF_POPUP; item
// is the text (MF_STRING), the bitmap (MF_BITMAP) or the item data
// (MF_OWNERDRAW). InsertMenuA by position -1 (or past the end) appends; by
// command it inserts before the item with that id.
BOOL AppendMenuA(HMENU menu, UINT flags, UINT_PTR id_or_popup, LPCSTR item);
BOOL InsertMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR id_or_popup, LPCSTR item);
BOOL ModifyMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR id_or_popup, LPCSTR item);
BOOL DeleteMenu(HMENU menu, UINT position, UINT flags);
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags);
BOOL InsertMenuItemA(HMENU menu, UINT item, BOOL by_position, LPCMENUITEMINFOA info);
BOOL GetMenuItemInfoA(HMENU menu, UINT item, BOOL by_position, LPMENUITEMINFOA info);
BOOL SetMenuItemInfoA(HMENU menu, UINT item, BOOL by_position, LPCMENUITEMINFOA info);

// Reading. GetMenuItemCount: -1 for an invalid menu. GetMenuItemID: the
// command id, 0 for a separator, -1 for a popup or a wrong position.
// GetMenuState: -1 when there is no such item; the item's MF_ flags; for a
// popup the low byte holds its flags and the high byte the number of items
// of its submenu. GetMenuStringA copies at most size - 1 bytes (never half a
// double-byte character) and returns the bytes copied; a NULL buffer returns
// the length; 0 when there is no such item or it has no text.
int GetMenuItemCount(HMENU menu);
UINT GetMenuItemID(HMENU menu, int position);
HMENU GetSubMenu(HMENU menu, int position);
UINT GetMenuState(HMENU menu, UINT id, UINT flags);
int GetMenuStringA(HMENU menu, UINT item, LPSTR buffer, int size, UINT flags);

// State. Both return the previous state (MF_CHECKED / MF_UNCHECKED; MF_GRAYED,
// MF_DISABLED / MF_ENABLED), -1 when there is no such item.
DWORD CheckMenuItem(HMENU menu, UINT id, UINT check);
BOOL EnableMenuItem(HMENU menu, UINT id, UINT enable);
// Checks item `check` as a radio item and clears check mark and radio type
// of the other command items from `first` to `last` (positions, or the
// positions of those ids in the menu that holds them).
BOOL CheckMenuRadioItem(HMENU menu, UINT first, UINT last, UINT check, UINT flags);

// Resources, by the thread's language (as LoadStringA). The loaded menu
// belongs to the caller; a loaded accelerator table lives until it is
// destroyed, and loading the same table again returns the same handle.
HMENU LoadMenuA(HINSTANCE instance, LPCSTR name);
HACCEL LoadAcceleratorsA(HINSTANCE instance, LPCSTR name);

// Accelerator tables. CreateAcceleratorTableA copies the entries (count >=
// 1). CopyAcceleratorTableA with a NULL array returns the number of entries,
// else copies up to count of them and returns the number copied.
HACCEL CreateAcceleratorTableA(LPACCEL entries, int count);
int CopyAcceleratorTableA(HACCEL table, LPACCEL entries, int count);
BOOL DestroyAcceleratorTable(HACCEL table);
int TranslateAcceleratorA(HWND hwnd, HACCEL table, LPMSG msg);

// The menu bar of a top-level window (SetMenu fails for a child window).
// The platform destroys a window's menu with the window; here the menu
// stays until destroyed (see the inventory above).
BOOL SetMenu(HWND hwnd, HMENU menu);
HMENU GetMenu(HWND hwnd);
BOOL DrawMenuBar(HWND hwnd);

// Popup menus. TrackPopupMenuEx shows menu at the screen point (x, y) as a
// top-level window of the class "#32768" (one per open submenu, owned by
// hwnd) and runs a menu loop on the thread's queue until the user chooses an
// item, dismisses the menu (Esc, Alt, a click outside) or EndMenu is called;
// posted messages, timers and other processes' calls are served meanwhile.
// Keys: Up/Down move over the items (separators skipped, grayed items may be
// highlighted), Right/Enter open a submenu, Left/Esc close one, Enter and
// the item's mnemonic choose; the mouse highlights and opens on move and
// press, chooses on the left button's release (the right one's too with
// TPM_RIGHTBUTTON). Grayed and disabled items cannot be chosen.
// hwnd is sent, in order: WM_ENTERMENULOOP(TRUE), WM_INITMENU(menu),
// WM_INITMENUPOPUP(menu, 0) and, for each submenu as it opens,
// WM_INITMENUPOPUP(submenu, its position); WM_MENUSELECT for each item
// highlighted; at the end WM_MENUSELECT(0xFFFF << 16, NULL), then
// WM_UNINITMENUPOPUP for each open popup (innermost first), then
// WM_EXITMENULOOP(TRUE). TPM_NONOTIFY sends none of these. A chosen
// command is returned with TPM_RETURNCMD (0 when nothing was chosen);
// otherwise WM_COMMAND(id) is posted to hwnd (not with TPM_NONOTIFY) and the
// result is TRUE. FALSE for a bad menu or window, or while another popup
// menu of the thread is open. A WM_QUIT taken meanwhile ends the menu and is
// posted again. Items are read when each popup opens (after its
// WM_INITMENUPOPUP). The exclusion rectangle is ignored.
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND hwnd, const RECT* exclude);
BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND hwnd, LPTPMPARAMS params);
// Ends the thread's open popup menu as if dismissed; FALSE when none is open.
BOOL EndMenu();

inline BOOL AppendMenu(HMENU m, UINT f, UINT_PTR id, LPCSTR item) { return AppendMenuA(m, f, id, item); }
inline BOOL InsertMenu(HMENU m, UINT p, UINT f, UINT_PTR id, LPCSTR item) { return InsertMenuA(m, p, f, id, item); }
inline BOOL ModifyMenu(HMENU m, UINT p, UINT f, UINT_PTR id, LPCSTR item) { return ModifyMenuA(m, p, f, id, item); }
inline BOOL InsertMenuItem(HMENU m, UINT i, BOOL b, LPCMENUITEMINFOA mii) { return InsertMenuItemA(m, i, b, mii); }
inline BOOL GetMenuItemInfo(HMENU m, UINT i, BOOL b, LPMENUITEMINFOA mii) { return GetMenuItemInfoA(m, i, b, mii); }
inline BOOL SetMenuItemInfo(HMENU m, UINT i, BOOL b, LPCMENUITEMINFOA mii) { return SetMenuItemInfoA(m, i, b, mii); }
inline int GetMenuString(HMENU m, UINT i, LPSTR s, int n, UINT f) { return GetMenuStringA(m, i, s, n, f); }
inline HMENU LoadMenu(HINSTANCE h, LPCSTR name) { return LoadMenuA(h, name); }
inline HACCEL LoadAccelerators(HINSTANCE h, LPCSTR name) { return LoadAcceleratorsA(h, name); }
inline HACCEL CreateAcceleratorTable(LPACCEL a, int n) { return CreateAcceleratorTableA(a, n); }
inline int CopyAcceleratorTable(HACCEL h, LPACCEL a, int n) { return CopyAcceleratorTableA(h, a, n); }
inline int TranslateAccelerator(HWND hwnd, HACCEL h, LPMSG msg) { return TranslateAcceleratorA(hwnd, h, msg); }
