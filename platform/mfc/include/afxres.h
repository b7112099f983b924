#pragma once
// The framework's command, window and string ids, with the platform's values
// (menus and accelerator tables name them, and their handlers are the
// framework's). Each is defined only when not already defined, so a resource
// header that repeats them in decimal does not clash.

// Strings
#ifndef AFX_IDS_APP_TITLE
#define AFX_IDS_APP_TITLE 57344
#endif
#ifndef AFX_IDS_IDLEMESSAGE
#define AFX_IDS_IDLEMESSAGE 57345
#endif

// File commands
#ifndef ID_FILE_NEW
#define ID_FILE_NEW 57600
#endif
#ifndef ID_FILE_OPEN
#define ID_FILE_OPEN 57601
#endif
#ifndef ID_FILE_CLOSE
#define ID_FILE_CLOSE 57602
#endif
#ifndef ID_FILE_SAVE
#define ID_FILE_SAVE 57603
#endif
#ifndef ID_FILE_SAVE_AS
#define ID_FILE_SAVE_AS 57604
#endif
#ifndef ID_FILE_PAGE_SETUP
#define ID_FILE_PAGE_SETUP 57605
#endif
#ifndef ID_FILE_PRINT_SETUP
#define ID_FILE_PRINT_SETUP 57606
#endif
#ifndef ID_FILE_PRINT
#define ID_FILE_PRINT 57607
#endif
#ifndef ID_FILE_PRINT_DIRECT
#define ID_FILE_PRINT_DIRECT 57608
#endif
#ifndef ID_FILE_PRINT_PREVIEW
#define ID_FILE_PRINT_PREVIEW 57609
#endif

// Edit commands
#ifndef ID_EDIT_CLEAR
#define ID_EDIT_CLEAR 57632
#endif
#ifndef ID_EDIT_CLEAR_ALL
#define ID_EDIT_CLEAR_ALL 57633
#endif
#ifndef ID_EDIT_COPY
#define ID_EDIT_COPY 57634
#endif
#ifndef ID_EDIT_CUT
#define ID_EDIT_CUT 57635
#endif
#ifndef ID_EDIT_FIND
#define ID_EDIT_FIND 57636
#endif
#ifndef ID_EDIT_PASTE
#define ID_EDIT_PASTE 57637
#endif
#ifndef ID_EDIT_REPLACE
#define ID_EDIT_REPLACE 57641
#endif
#ifndef ID_EDIT_SELECT_ALL
#define ID_EDIT_SELECT_ALL 57642
#endif
#ifndef ID_EDIT_UNDO
#define ID_EDIT_UNDO 57643
#endif
#ifndef ID_EDIT_REDO
#define ID_EDIT_REDO 57644
#endif

// Window and application commands
#ifndef ID_WINDOW_NEW
#define ID_WINDOW_NEW 57648
#endif
#ifndef ID_WINDOW_ARRANGE
#define ID_WINDOW_ARRANGE 57649
#endif
#ifndef ID_WINDOW_CASCADE
#define ID_WINDOW_CASCADE 57650
#endif
#ifndef ID_WINDOW_TILE_HORZ
#define ID_WINDOW_TILE_HORZ 57651
#endif
#ifndef ID_WINDOW_TILE_VERT
#define ID_WINDOW_TILE_VERT 57652
#endif
#ifndef ID_APP_ABOUT
#define ID_APP_ABOUT 57664
#endif
#ifndef ID_APP_EXIT
#define ID_APP_EXIT 57665
#endif
#ifndef ID_HELP
#define ID_HELP 57670
#endif
#ifndef ID_NEXT_PANE
#define ID_NEXT_PANE 57680
#endif
#ifndef ID_PREV_PANE
#define ID_PREV_PANE 57681
#endif

// Bars and panes: window ids and the commands that show them
#ifndef AFX_IDW_TOOLBAR
#define AFX_IDW_TOOLBAR 59392
#endif
#ifndef AFX_IDW_STATUS_BAR
#define AFX_IDW_STATUS_BAR 59393
#endif
#ifndef AFX_IDW_REBAR
#define AFX_IDW_REBAR 59396
#endif
#ifndef AFX_IDW_PANE_FIRST
#define AFX_IDW_PANE_FIRST 59648
#endif
#ifndef ID_VIEW_TOOLBAR
#define ID_VIEW_TOOLBAR 59392
#endif
#ifndef ID_VIEW_STATUS_BAR
#define ID_VIEW_STATUS_BAR 59393
#endif
#ifndef ID_VIEW_REBAR
#define ID_VIEW_REBAR 59396
#endif

