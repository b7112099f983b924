// The ids of the window snapshots: their dialogs, strings and the two list
// panels' menus. Included by resource.h.
#pragma once

// Save Window Snapshot (dialog 191) and its questions
#define IDD_SAVE_SNAPSHOT                        191
#define IDC_SNAPSHOT_NAME                        1098
#define IDC_SNAPSHOT_PAGES                       1207
#define IDC_SNAPSHOT_SELECT_ALL                  1208
#define IDC_SNAPSHOT_RESET                       1052
#define IDS_SNAPSHOT_LIMIT                       250
#define IDS_SNAPSHOT_LOADING                     251
#define IDS_SNAPSHOT_DELETE_ALL                  252

// The panels' context menus and their commands
#define IDR_SNAPSHOT_PANEL_MENU                  253
#define IDR_CLOSEDURL_PANEL_MENU                 254
#define ID_SNAPSHOT_OPEN                         33063
#define ID_SNAPSHOT_DELETE                       33064
#define ID_SNAPSHOT_EDIT                         33065
#define ID_SNAPSHOT_MOVE_UP                      33066
#define ID_SNAPSHOT_MOVE_DOWN                    33067
#define ID_CLOSEDURL_OPEN                        33068
#define ID_SNAPSHOT_ADD_ACTIVE_PAGE              33070
#define ID_CLOSEDURL_DELETE                      33081
// The snapshot panel's built-in images
#define IDB_EXPLORER_IMAGES                      238

// Edit Window Snapshot (dialog 254) and Edit URL (dialog 274)
#define IDD_EDIT_SNAPSHOT                        254
#define IDC_EDIT_SNAPSHOT_PAGES                  1132
#define IDC_EDIT_SNAPSHOT_ADD                    1138
#define IDC_EDIT_SNAPSHOT_EDIT                   1052
#define IDC_EDIT_SNAPSHOT_DELETE                 1053
#define IDC_EDIT_SNAPSHOT_UP                     1185
#define IDC_EDIT_SNAPSHOT_DOWN                   1186
#define IDD_EDIT_URL                             274
