// Resource ids of the program, shared by the resource scripts and the code.
#pragma once

// Messages and texts of start-up
#define IDS_PRODUCT_URL                 112
#define IDS_SOCKETS_FAILED              130
#define IDS_VERSION_TEXT                138
#define IDS_USER_ROOT_FAILED            145
#define IDS_USER_FOLDER_FAILED          146
#define IDS_USER_TOOL_FILTER            147
#define IDS_TAB_MENU                    148
#define IDS_PAGE_MENU                   149

// Captions of the docked bars
#define IDS_EXPLORER_BAR                201
#define IDS_OUTPUT_BAR                  202

// Texts that identify the engine's dialogs
#define IDS_DK_SCRIPT1                  328
#define IDS_DK_SCRIPT2                  329
#define IDS_DK_OFFLINE                  330
#define IDS_DK_ACTIVEX1                 331
#define IDS_DK_ACTIVEX2                 332
#define IDS_DK_NOT_RUN_ACTIVEX          333
#define IDS_DK_NOT_OPEN                 334

// Captions of the bars in the rebar
#define IDS_LINKS_BAR                   32782
#define IDS_SEARCH_BAR                  32783
#define IDS_ADDRESS_BAR                 32816
