#pragma once
// The program's own window messages, as numbers sent between its windows and
// between processes (a second start, the DDE server, the tray icon). The
// numbers cross process boundaries, so they never change.
//
// The messages exchanged with the favorites-editing tool
// (WM_MARKWRIGHT_ADD_PAGE, WM_FAVORITES_CHANGED) live with the shared block
// in favorites/SharedData.h.
#include <windows.h>

// The MDI client to itself: refresh the tab strip.
#define WM_UPDATE_TABS (WM_USER + 101)
// The shell, for the notification-area icon.
#define WM_TRAY_NOTIFY (WM_USER + 117)
// A second start, the DDE server, the tray icon: come back from the tray.
#define WM_RESTORE_FROM_TRAY (WM_USER + 118)
// A second start asks whether the running window wants to be raised; a
// non-zero answer means yes.
#define WM_QUERY_ACTIVATE_INSTANCE (WM_USER + 120)

// The control site and the click action "Extended Context Menu".
#define WM_SHOW_PAGE_MENU (WM_APP + 112)
// The options container and its pages.
#define WM_PREFS_SELECT_PAGE (WM_APP + 300)
#define WM_PREFS_NEXT_PAGE (WM_APP + 301)
#define WM_PREFS_PREV_PAGE (WM_APP + 302)
// The status bar: right click on a security pane.
#define WM_STATUS_PANE_MENU (WM_APP + 303)
// The Tab option page to itself.
#define WM_TAB_COLOR_WARNING (WM_APP + 444)
// The tab strip, while a tab is dragged out.
#define WM_TAB_DETACHED (WM_APP + 445)
#define WM_TAB_DRAG_OVER (WM_APP + 446)
#define WM_TAB_DROP (WM_APP + 447)
