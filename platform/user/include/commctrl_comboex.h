#pragma once
// The extended combo box ("ComboBoxEx32", WC_COMBOBOXEX): a "ComboBox"
// child (id 1001 here, CBEM_GETCOMBOCONTROL) whose items carry images of
// the control's image list.
//
// Items: CBEM_INSERTITEMA puts the item at iItem (-1: the end) and returns
// its index (-1 for a bad index); CBEM_SETITEMA / CBEM_GETITEMA read and
// write the fields CBEIF_ names (text copied, at most cchTextMax - 1 bytes);
// CBEM_DELETEITEM (= CB_DELETESTRING) removes one. Every other CB_ message
// goes to the child (CB_SETCURSEL, CB_GETCURSEL, CB_GETCOUNT, ...), and the
// child's notifications (CBN_SELCHANGE, CBN_DROPDOWN, ...) reach the
// control's parent as WM_COMMAND with the control's own id and handle.
// WM_ENABLE and the size go to the child too.
//
// Painting: each item shows its image (the selected image in the field and
// for the selected row of the list) left of its text, indented by
// iIndent x 10 pixels; the child is owner-drawn by the control.
//
// Not yet: the edit of CBS_DROPDOWN boxes (CBEM_GETEDITCONTROL gives NULL),
// overlays, CBEN_ notifications, extended styles (CBEM_SETEXTENDEDSTYLE is
// kept, not acted on), the W messages; each announces itself.
#include <wintypes.h>

#include <user/messages.h>

#define WC_COMBOBOXEXA "ComboBoxEx32"
#define WC_COMBOBOXEX WC_COMBOBOXEXA

#define CBEIF_TEXT 0x00000001
#define CBEIF_IMAGE 0x00000002
#define CBEIF_SELECTEDIMAGE 0x00000004
#define CBEIF_OVERLAY 0x00000008
#define CBEIF_INDENT 0x00000010
#define CBEIF_LPARAM 0x00000020
#define CBEIF_DI_SETITEM 0x10000000

typedef struct tagCOMBOBOXEXITEMA {
  UINT mask;
  INT_PTR iItem;
  LPSTR pszText;
  int cchTextMax;
  int iImage;
  int iSelectedImage;
  int iOverlay;
  int iIndent;
  LPARAM lParam;
} COMBOBOXEXITEMA, *PCOMBOBOXEXITEMA;
typedef const COMBOBOXEXITEMA* PCCOMBOBOXEXITEMA;
typedef COMBOBOXEXITEMA COMBOBOXEXITEM;
typedef PCOMBOBOXEXITEMA PCOMBOBOXEXITEM;

#define CBEM_INSERTITEMA (WM_USER + 1)
#define CBEM_SETIMAGELIST (WM_USER + 2)
#define CBEM_GETIMAGELIST (WM_USER + 3)
#define CBEM_GETITEMA (WM_USER + 4)
#define CBEM_SETITEMA (WM_USER + 5)
#define CBEM_DELETEITEM 0x0144  // CB_DELETESTRING
#define CBEM_GETCOMBOCONTROL (WM_USER + 6)
#define CBEM_GETEDITCONTROL (WM_USER + 7)
#define CBEM_SETEXSTYLE (WM_USER + 8)
#define CBEM_SETEXTENDEDSTYLE (WM_USER + 14)
#define CBEM_GETEXSTYLE (WM_USER + 9)
#define CBEM_GETEXTENDEDSTYLE (WM_USER + 9)
#define CBEM_HASEDITCHANGED (WM_USER + 10)
#define CBEM_INSERTITEM CBEM_INSERTITEMA
#define CBEM_GETITEM CBEM_GETITEMA
#define CBEM_SETITEM CBEM_SETITEMA
