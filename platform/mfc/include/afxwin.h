#pragma once
// The framework's window classes: message maps and command routing
// (afxmsgmap.h, afxmsg_.h, afxcmd.h), windows (afxwnd.h), menus
// (afxmenu.h), frames (afxframe.h), the application and its command line
// (afxapp.h, afxcmdline.h), control bars (afxbar.h), MDI frames (afxmdi.h),
// documents, templates and views (afxdoc.h, afxview.h),
// the framework's ids (afxres.h) and the value
// classes CPoint, CSize and CRect (atltypes.h).
//
// Inventory: platform/mfc/src/INVENTORY.md.
#include <windows.h>

#include <afx.h>
#include <afxres.h>
#include <atltypes.h>
#include <afxgdi.h>
#include <afximagelist.h>
#include <afxmsgmap.h>
#include <afxmsg_.h>
#include <afxcmd.h>
#include <afxwnd.h>
#include <afxmenu.h>
#include <afxframe.h>
#include <afxbar.h>
#include <afxmdi.h>
#include <afxdoc.h>
#include <afxview.h>
#include <afxcmdline.h>
#include <afxapp.h>
#include <afxdlg.h>
#include <afxcmn_ctrls.h>
#include <afxwait.h>
#include <afxrebar.h>
