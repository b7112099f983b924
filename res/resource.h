// Resource ids of the program, shared by the resource scripts and the code.
#pragma once

// Messages and texts of start-up
#define IDS_PRODUCT_URL                 112
// Resources are looked up by type and number together, so this text and the menu IDR_TAB_MENU can
// both be 130. Strings are stored in blocks of 16; 130 is slot 2 of the block that covers 128 to
// 143.
#define IDS_SOCKETS_FAILED              130
#define IDS_VERSION_TEXT                138
// 145 to 149 are packed between the address menu's failures (142 to 144) and IDS_SCRIPT_NOT_FOUND
// (150), so a further text for this group needs a number from elsewhere.
#define IDS_USER_ROOT_FAILED            145
#define IDS_USER_FOLDER_FAILED          146
#define IDS_USER_TOOL_FILTER            147
// A text, not a menu: IDS_TAB_MENU is 148, IDR_TAB_MENU is 130. Mixing up the prefixes still
// compiles, and loading string 130 would bring up IDS_SOCKETS_FAILED.
#define IDS_TAB_MENU                    148
#define IDS_PAGE_MENU                   149
// Messages of start-up of the program's own: a running instance that does
// not take a second start's command line, a "/u:" name that is no folder
// name.
#define IDS_HANDOVER_NOT_ANSWERED       40001
// The strings from 40001 up lie above the highest command of this list, 33258. This matters with
// MFC, which takes the string with a command's own number as that command's status-bar prompt and
// tooltip; a text numbered like a command would be picked up as its prompt.
#define IDS_HANDOVER_NOT_OPENED         40002
#define IDS_USER_NAME_INVALID           40003

// Captions of the docked bars
#define IDS_EXPLORER_BAR                201
// 201 and 202 are also the cursor IDC_FAVORITES_DRAG and the dialog IDD_FOLDER_OPTIONS. That is
// allowed because the types differ; a second string with either number is not.
#define IDS_OUTPUT_BAR                  202

// Texts that identify the engine's dialogs
#define IDS_DK_SCRIPT1                  328
// These texts serve to recognise dialogs, so rewording or translating one changes what is
// recognised and not just what a user reads. They run from 328 to 334, and 335 is already
// IDS_IE_IMPORT_FOLDER.
#define IDS_DK_SCRIPT2                  329
#define IDS_DK_OFFLINE                  330
#define IDS_DK_ACTIVEX1                 331
#define IDS_DK_ACTIVEX2                 332
#define IDS_DK_NOT_RUN_ACTIVEX          333
#define IDS_DK_NOT_OPEN                 334

// Captions of the bars in the rebar
#define IDS_LINKS_BAR                   32782
// The rebar captions have numbers from the range of the commands. 32782 is ID_SEARCH_HIGHLIGHT as
// well: one is a string, the other a command, so check both kinds before giving out a number near
// these.
#define IDS_SEARCH_BAR                  32783
#define IDS_ADDRESS_BAR                 32816

// Menus (and, for IDR_MAINFRAME, the accelerator table)
#define IDR_MAINFRAME                            128
// MFC loads a frame's or document template's menu, accelerators, icon and title string by one
// number. Strings 128 and 129 therefore count as taken, although no IDS_ name here has them.
#define IDR_TARNWICK_TYPE                        129
#define IDR_TAB_MENU                             130
#define IDR_BARS_MENU                            131
// 168 to 170 are the back, forward and text size menus and, as strings, three of the explorer
// bar's panel captions. LoadMenu and LoadString keep them apart.
#define IDR_BACK_MENU                            168
#define IDR_FORWARD_MENU                         169
#define IDR_TEXT_SIZE_MENU                       170
#define IDR_SNAPSHOT_MENU                        190
#define IDR_FAVORITES_MENU                       199
#define IDR_PAGE_MENU                            242
// 249 to 252 are four menus in a row. The dialogs use neighbouring numbers (IDD_WELCOME is 248,
// IDD_OPTIONS_GENERAL 255), which does not matter to a menu lookup.
#define IDR_NEW_WINDOW_MENU                      249
#define IDR_CLOSED_PAGES_MENU                    250
#define IDR_AUTO_REFRESH_MENU                    251
#define IDR_LOAD_SNAPSHOT_MENU                   252
#include "resource_snapshots.h"
#include "resource_proxy.h"
// Compare a new menu number with the headers included just above too, as their names end up in the
// same program.
#define IDR_TRAY_MENU                            278
#define IDR_ENCODE_MENU                          279

// Commands whose handlers are the framework's, with its values.
#include <afxres.h>

// Commands of the program's menus, accelerators and toolbars
#define ID_TOOLS_CUSTOMIZE                       32770
// The ten user toolbars have consecutive commands, so toolbar n is 32792 + n: toolbar 1 is 32793
// and toolbar 10 is 32802. An eleventh would land on 32803, which is ID_INDICATOR_OFFLINE.
#define ID_VIEW_USER_TOOLBAR1                    32793
#define ID_VIEW_USER_TOOLBAR2                    32794
#define ID_VIEW_USER_TOOLBAR3                    32795
#define ID_VIEW_USER_TOOLBAR4                    32796
#define ID_VIEW_USER_TOOLBAR5                    32797
#define ID_VIEW_USER_TOOLBAR6                    32798
#define ID_VIEW_USER_TOOLBAR7                    32799
#define ID_VIEW_USER_TOOLBAR8                    32800
#define ID_VIEW_USER_TOOLBAR9                    32801
#define ID_VIEW_USER_TOOLBAR10                   32802
#define ID_VIEW_OUTPUT_BAR                       32804
#define ID_TOOLS_TOOLS                           32805
// The commands of this list stay well below 0xE000 (57344), where the framework's own ids from
// afxres.h begin. A number from that range would be taken for one of MFC's commands.
#define ID_FILE_CLIPBOARD                        32824
#define ID_FILE_DUPLICATE_ACTIVE_WINDOW          32825
#define ID_FILE_SHORTCUT_DESKTOP                 32826
#define ID_FILE_CLOSED_PAGES                     32827
#define ID_FILE_PROPERTIES                       32828
#define ID_FILE_WORK_OFFLINE                     32829
#define ID_FILE_OPEN_SELECTED_STRING             32830
#define ID_VIEW_FORWARD                          32831
#define ID_VIEW_BACK                             32832
#define ID_VIEW_STOP                             32834
#define ID_VIEW_STOP_ALL                         32835
// Refresh and refresh all each have a second command for a complete reload, far off at 32985 and
// 32986. A handler or a menu update that covers one pair does not cover the other.
#define ID_VIEW_REFRESH                          32836
#define ID_VIEW_REFRESH_ALL                      32837
#define ID_VIEW_NAVIGATION_LOCK                  32838
// The numbers rise as the text gets smaller. A level that grows with the size is 32843 minus the
// command: smallest gives 0, medium (32841) gives 2 and largest gives 4.
#define ID_VIEW_TEXT_LARGEST                     32839
#define ID_VIEW_TEXT_LARGER                      32840
#define ID_VIEW_TEXT_MEDIUM                      32841
#define ID_VIEW_TEXT_SMALLER                     32842
#define ID_VIEW_TEXT_SMALLEST                    32843
#define ID_VIEW_VIEW_SOURCE                      32844
#define ID_VIEW_FULL_SCREEN                      32845
#define ID_FAV_ADD_FAVORITES                     32846
#define ID_FAV_ADD_ALL                           32847
#define ID_TOOLS_INTERNET_OPTIONS                32849
#define ID_TOOLS_TARNWICK_OPTIONS                32850
// The switches for a single tab run from 32851 to 32857 in the order images, videos, sounds, Java,
// JavaScript, ActiveX, ActiveX download. The defaults from 33024 on and the status panes from
// 32786 on use other orders, so map one set to another by name and not by a fixed offset.
#define ID_SEC_TAB_LOAD_IMAGES                   32851
#define ID_SEC_TAB_PLAY_VIDEOS                   32852
#define ID_SEC_TAB_PLAY_SOUNDS                   32853
#define ID_SEC_TAB_ENABLE_JAVA                   32854
#define ID_SEC_TAB_ENABLE_JAVASCRIPT             32855
#define ID_SEC_TAB_ENABLE_ACTIVEX                32856
#define ID_SEC_TAB_ENABLE_ACTIVEX_DOWNLOAD       32857
#define ID_SEC_SESSION_COOKIES                   32858
#define ID_SEC_ENABLE_COOKIES                    32859
#define ID_TOOLS_ADD_URL_FILTER                  32860
#define ID_TOOLS_ADD_PAGE_TITLE_FILTER           32861
#define ID_TOOLS_EXTRACT_URL                     32862
#define ID_WINDOW_NEXT_WINDOW                    32863
#define ID_WINDOW_PREVIOUS_WINDOW                32864
#define ID_WINDOW_CLOSE_ALL_BUT_ACTIVE           32865
#define ID_WINDOW_CLOSE_ALL                      32866
// ID_TRAY_RESTORE has this number too. The result of the tracked tray menu must be handled on the
// spot: sent on to the frame as a command, 32869 would mean Online Help.
#define ID_HELP_ONLINE_HELP                      32869
#define ID_HELP_LOCAL_HELP                       32871
// Copying a title exists three times: here, as ID_TAB_COPY_TITLE (33046) and as
// ID_FAVTREE_COPY_TITLE (32959). A command message carries just its number, so the number is what
// tells a handler which menu the request came from.
#define ID_EDIT_COPY_TITLE                       32872
#define ID_EDIT_COPY_URL                         32873
#define ID_VIEW_MOVE_UPPER_DIRECTORY             32874
#define ID_VIEW_HOME_PAGE                        32877
// The four commands from 32879 to 32882 are apart from the bars' captions, which are strings
// (IDS_EXPLORER_BAR is 201, IDS_LINKS_BAR is 32782).
#define ID_VIEW_EXPLORER_BAR                     32879
#define ID_VIEW_LINK_BAR                         32880
#define ID_VIEW_SEARCH_BAR                       32881
#define ID_VIEW_ADDRESS_BAR                      32882
#define ID_FILE_SAVE_PAGE_AS                     32883
#define ID_FILE_OPEN_LOCATION                    32884
#define ID_VIEW_ONLY_URL_ON_STATUS_BAR           32885
#define ID_SEC_CLOSE_ERROR_DIALOGS               32898
#define ID_TOOLS_MONITOR_CLIPBOARD               32900
#define ID_FILE_OPEN_SELECTED_LINK               32901
#define ID_EDIT_COPY_URL_SELECTED_AREA           32902
#define ID_VIEW_SOURCE_FOR_SELECTED_AREA         32903
#define ID_WINDOW_SAVE_WINDOW_SNAPSHOT           32904
#define ID_WINDOW_RESTORE_PREVIOUS_SESSION       32905
// The digits in the names are not part of the numbers: 15, 30, 60, 120 and 300 are 32907 to 32911.
// Getting from a command to its interval takes a table, and a new interval cannot go at the end
// because 32912 is ID_SEC_NO_CACHE.
#define ID_VIEW_AUTO_REFRESH_NEVER               32906
#define ID_VIEW_AUTO_REFRESH_15                  32907
#define ID_VIEW_AUTO_REFRESH_30                  32908
#define ID_VIEW_AUTO_REFRESH_60                  32909
#define ID_VIEW_AUTO_REFRESH_120                 32910
#define ID_VIEW_AUTO_REFRESH_300                 32911
#define ID_SEC_NO_CACHE                          32912
#define ID_PROXY_EDIT_PROXY_LIST                 32913
#define ID_PROXY_CONNECT_DIRECTLY                32914
#define ID_PROXY_CONNECT_INTERNET_OPTIONS        32915
#define ID_WINDOW_CLOSE_RIGHTWARD                32916
#define ID_VIEW_DISABLE_TITLE_CHANGE             32917
#define ID_VIEW_TEXT_INCREASE                    32918
#define ID_VIEW_TEXT_DECREASE                    32919
#define ID_FILE_NEW_WINDOW                       32920
#define ID_FILE_CLOSE_TAB                        32921
#define ID_HELP_KEYBOARD_SHORTCUTS               32922
// Steps 1 to 5 are 32922 + n, but steps 6 to 9 continue at 32996. Carrying the first formula on to
// 6 gives 32928, which is one step forward instead of six back.
#define ID_VIEW_BACK_1_TIME                      32923
#define ID_VIEW_BACK_2_TIMES                     32924
#define ID_VIEW_BACK_3_TIMES                     32925
#define ID_VIEW_BACK_4_TIMES                     32926
#define ID_VIEW_BACK_5_TIMES                     32927
// Forward is split in the same way: 32928 to 32932 for steps 1 to 5, then 33000 to 33003 for steps
// 6 to 9. A message-map range for the steps therefore needs two entries per direction.
#define ID_VIEW_FORWARD_1_TIME                   32928
#define ID_VIEW_FORWARD_2_TIMES                  32929
#define ID_VIEW_FORWARD_3_TIMES                  32930
#define ID_VIEW_FORWARD_4_TIMES                  32931
#define ID_VIEW_FORWARD_5_TIMES                  32932
#define ID_WINDOW_LOAD_WINDOW_SNAPSHOT           32933
// Counted from 0: snapshot n is 32934 + n, up to 32943 for n = 9.
#define ID_WINDOW_SNAPSHOT0                      32934
#define ID_WINDOW_SNAPSHOT1                      32935
#define ID_WINDOW_SNAPSHOT2                      32936
#define ID_WINDOW_SNAPSHOT3                      32937
#define ID_WINDOW_SNAPSHOT4                      32938
#define ID_WINDOW_SNAPSHOT5                      32939
#define ID_WINDOW_SNAPSHOT6                      32940
#define ID_WINDOW_SNAPSHOT7                      32941
#define ID_WINDOW_SNAPSHOT8                      32942
#define ID_WINDOW_SNAPSHOT9                      32943
// This comes directly after the last snapshot. An index of 10 added to ID_WINDOW_SNAPSHOT0 gives
// 32944, so an unchecked index would delete all snapshots instead of choosing one.
#define ID_WINDOW_DELETE_ALL_SNAPSHOTS           32944
#define ID_TOOLS_ADD_STARTUP_URL                 32946
#define ID_PROXY_PROXIES                         32950
#define ID_TOOLS_EXTRACT_URL_FROM_SELECTED       32951
#define ID_FAV_FAVORITES                         32954
#define ID_EDIT_TRANSLATE_JPN_ENG                32965
#define ID_EDIT_TRANSLATE_ENG_JPN                32966
#define ID_EDIT_WAYBACK_MACHINE                  32967
#define ID_FILE_IMPORT_IE_FAVORITES              32968
#define ID_HELP_BUG_REPORT                       32981
#define ID_EDIT_FIND_SELECTED_STRING             32984
#define ID_VIEW_REFRESH_COMPLETELY               32985
#define ID_VIEW_REFRESH_ALL_COMPLETELY           32986
// Five focus commands in a row, 32987 to 32991. They are separate from the commands named after
// the bars themselves, such as ID_VIEW_ADDRESS_BAR (32882).
#define ID_FOCUS_ADDRESS_BAR                     32987
#define ID_FOCUS_SEARCH_BAR                      32988
#define ID_FOCUS_EXPLORER_BAR                    32989
#define ID_FOCUS_SEARCH_ENGINE                   32990
#define ID_FOCUS_VIEW                            32991
// The second part of the back steps: for n from 6 to 9 the number is 32990 + n, so 6 gives 32996
// and 9 gives 32999.
#define ID_VIEW_BACK_6_TIMES                     32996
#define ID_VIEW_BACK_7_TIMES                     32997
#define ID_VIEW_BACK_8_TIMES                     32998
#define ID_VIEW_BACK_9_TIMES                     32999
// For n from 6 to 9 the forward step is 32994 + n. It follows directly on the back steps, so a
// back range that runs one too far reaches 33000, six steps forward.
#define ID_VIEW_FORWARD_6_TIMES                  33000
#define ID_VIEW_FORWARD_7_TIMES                  33001
#define ID_VIEW_FORWARD_8_TIMES                  33002
#define ID_VIEW_FORWARD_9_TIMES                  33003
#define ID_FILE_EXPORT_IE_FAVORITES              33004
#define ID_FAV_ORGANIZE_FAVORITES                33005
#define ID_VIEW_SHOW_COMMENT                     33006
// The seven cookie choices run from 33007 to 33013, which suits a radio group in a menu. The order
// is not one of strictness: medium high (33008) stands before high (33009), so do not compare the
// numbers to rank two levels.
#define ID_SEC_COOKIES_BLOCK_ALL                 33007
#define ID_SEC_COOKIES_MEDIUM_HIGH               33008
#define ID_SEC_COOKIES_HIGH                      33009
#define ID_SEC_COOKIES_MEDIUM                    33010
#define ID_SEC_COOKIES_LOW                       33011
#define ID_SEC_COOKIES_ALLOW_ALL                 33012
#define ID_SEC_COOKIES_CUSTOM                    33013
#define ID_FILE_EXPORT_NETSCAPE_BOOKMARKS        33014
#define ID_FILE_IMPORT_NETSCAPE_BOOKMARKS        33015
#define ID_VIEW_NO_AUTO_REFRESH_ACTIVE           33016
#define ID_VIEW_NO_AUTO_REFRESH_OFFLINE          33017
#define ID_PROXY_ADD_TO_PROXY_LIST               33018
#define ID_FILE_DELETE_USAGE_INFORMATION         33019
#define ID_VIEW_STOP_ALL_AUTO_REFRESH            33020
#define ID_VIEW_FIX_TOOL_BARS                    33021
#define ID_FILE_OPEN_LAST_CLOSED_PAGE            33022
#define ID_VIEW_TAB_MODE                         33023
// The defaults start with JavaScript and end with videos, while the switches of a tab start with
// images. Image loading is 33028 here and 32851 there, a difference of 177; for Java it is 33025
// and 32854, a difference of 171.
#define ID_SEC_DEFAULT_ENABLE_JAVASCRIPT         33024
#define ID_SEC_DEFAULT_ENABLE_JAVA               33025
#define ID_SEC_DEFAULT_ENABLE_ACTIVEX            33026
#define ID_SEC_DEFAULT_ENABLE_ACTIVEX_DOWNLOAD   33027
#define ID_SEC_DEFAULT_LOAD_IMAGES               33028
#define ID_SEC_DEFAULT_PLAY_SOUNDS               33029
#define ID_SEC_DEFAULT_PLAY_VIDEOS               33030
#define ID_SEC_SECURITY_GROUP                    33033
#define ID_VIEW_MINIMIZE_SYSTEM_TRAY             33034
#define ID_VIEW_TAB_BAR                          33048
#define ID_VIEW_WINDOW_LIST                      33052
#define ID_VIEW_CLOSED_URL                       33053
#define ID_VIEW_SNAPSHOT                         33054
#define ID_VIEW_FAVORITES                        33069
#define ID_FILE_CHANGE_FAVORITES                 33072
#define ID_WINDOW_CLOSE_LEFTWARD                 33074
#define ID_WINDOW_TOP                            33075
#define ID_WINDOW_BOTTOM                         33076
// These are ordinary commands, below the range from 0xF000 that Windows keeps for its system
// commands such as SC_MAXIMIZE. They arrive as WM_COMMAND and need handlers of their own.
#define ID_WINDOW_MAXIMIZE                       33077
#define ID_WINDOW_MINIMIZE                       33078
#define ID_WINDOW_RESTORE                        33079
#define ID_SEC_SUCCESSION_OF_SECURITY            33080
#define ID_WINDOW_CLOSE_ALREADY_BROWSED          33082
// The four script commands end at 33204; 33205 is already the search bar's find command. A range
// laid over the script menu must stop there.
#define ID_SCRIPT_RELOAD_SCRIPT                  33201
#define ID_SCRIPT_EDIT_SCRIPT                    33202
#define ID_SCRIPT_NEW_SCRIPT                     33203
#define ID_SCRIPT_SCRIPTS                        33204
#define ID_EDIT_FIND_SEARCHBAR_STRING            33205
#define ID_EDIT_HIGHLIGHT_SEARCHBAR_STRING       33206
#define ID_TOOLS_ENABLE_URL_FILTER               33207
#define ID_TOOLS_MAKE_NEW_WINDOW_ACTIVE          33208
#define ID_TOOLS_ENABLE_PAGE_TITLE_FILTER        33209
#define ID_TOOLS_ENABLE_SCRIPT_CONTROL           33210
#define ID_TOOLS_ENABLE_SCRIPTS_AFTER_LOADED     33211
#define ID_TOOLS_NO_MAIL_CLIENT                  33212
#define ID_TOOLS_LIMIT_NUMBER_OF_WINDOWS         33213
#define ID_TOOLS_SET_FAVORITES_FOLDER            33214
#define ID_TOOLS_SHOW_EXTENDED_CONTEXT_MENU      33216
#define ID_VIEW_TAB_SCROLL_LEFT                  33217
#define ID_VIEW_TAB_SCROLL_RIGHT                 33218
// Twenty encodings in a row, 33219 to 33238, with automatic detection first. A table indexed by
// the command minus 33219 has to keep this exact order: UTF-8 is index 4 and the last one, Western
// European (Windows), is 19. The next number is ID_VIEW_HISTORY.
#define ID_VIEW_ENCODE_AUTO_DETECT               33219
#define ID_VIEW_ENCODE_JAPANESE_EUC              33220
#define ID_VIEW_ENCODE_JAPANESE_SHIFT_JIS        33221
#define ID_VIEW_ENCODE_JAPANESE_JIS              33222
#define ID_VIEW_ENCODE_UTF8                      33223
#define ID_VIEW_ENCODE_UTF7                      33224
#define ID_VIEW_ENCODE_GB18030                   33225
#define ID_VIEW_ENCODE_GB2312                    33226
#define ID_VIEW_ENCODE_HZ                        33227
#define ID_VIEW_ENCODE_BIG5                      33228
#define ID_VIEW_ENCODE_KOREAN                    33229
#define ID_VIEW_ENCODE_KOREAN_ISO                33230
#define ID_VIEW_ENCODE_KOREAN_EUC                33231
#define ID_VIEW_ENCODE_CYRILLIC                  33232
#define ID_VIEW_ENCODE_THAI                      33233
#define ID_VIEW_ENCODE_CENTRAL_EUROPE_DOS        33234
#define ID_VIEW_ENCODE_CENTRAL_EUROPE_ISO        33235
#define ID_VIEW_ENCODE_CENTRAL_EUROPE_WINDOWS    33236
#define ID_VIEW_ENCODE_WESTERN_EUROPE_ISO        33237
#define ID_VIEW_ENCODE_WESTERN_EUROPE_WINDOWS    33238
#define ID_VIEW_HISTORY                          33239
#define ID_HELP_FAQ                              33247
// Zoom in, out and normal come right before the six fixed steps (33251 to 33256). They are
// relative or resetting commands, so a range for the fixed steps must start after
// ID_VIEW_ZOOM_NORMAL.
#define ID_VIEW_ZOOM_IN                          33248
#define ID_VIEW_ZOOM_OUT                         33249
#define ID_VIEW_ZOOM_NORMAL                      33250
#define ID_VIEW_SKIN                             33257
// The highest menu command in this list. The strings from 40001 on leave a wide gap above it.
#define ID_SEC_SILENT_MODE                       33258

// The Restore item of the notification-area icon's menu: the menu is
// tracked for its result, so the item shares a number with Online Help.
#define ID_TRAY_RESTORE                          32869

// The application and the main frame: start-up and exit messages, the
// standard toolbar's caption, the download dialogs' titles.
#define IDS_OLE_INIT_FAILED                      100
#define IDS_STANDARD_TOOLBAR                     101
#define IDS_ALERT_QUIT                           132
#define IDS_ALERT_QUIT_DOWNLOADING               141
#define IDS_DOWNLOAD_TITLE                       274
#define IDS_DOWNLOAD_COMPLETE                    275
#define IDS_DONE                                 213

// Icons of the notification area, by the TrayIcon setting; icon 0 has a
// variant for systems before Windows XP.
#define IDI_TRAY_ICON0                           241
// The setting does not map to the icons by one sum. Settings 1 to 3 are 282 + n, setting 4 is 282
// itself, and setting 0 is 241 or, for the older look, 289. Adding 4 to 282 would give 286, which
// no icon here has.
#define IDI_TRAY_ICON4                           282
#define IDI_TRAY_ICON1                           283
#define IDI_TRAY_ICON2                           284
#define IDI_TRAY_ICON3                           285
#define IDI_TRAY_ICON0_CLASSIC                   289

// The pointer of a drag in the favorites panel.
#define IDC_FAVORITES_DRAG                       201

// Built-in pictures (res/Bitmaps.rc): skin files replace most of them.
#define IDB_PANE_BITMAP                          178
// 226 and 227 are a pair of bitmaps, and also two page captions of the options dialog as strings.
// LoadBitmap never sees the strings.
#define IDB_STATUS_ENABLED                       226
#define IDB_STATUS_DISABLED                      227
#define IDB_SECURE                               281
#define IDB_PRIVACY                              286
#define IDB_THROBBER_BACKGROUND                  276
// The throbber's animation (res/Busy.avi).
#define IDR_BUSY_AVI                             155
#define IDB_FOLDER                               162
#define IDB_SCRIPT                               290
// Each toolbar size has a normal, a hot and a disabled picture, but not in the same order. For the
// small one, hot is the normal number plus 1 (231) and disabled is minus 1 (229).
#define IDB_TOOLBAR_SMALL                        230
#define IDB_TOOLBAR_SMALL_HOT                    231
#define IDB_TOOLBAR_SMALL_DISABLED               229
// Here it is the other way round: hot is 157, one below the normal 158, and disabled is 159. Code
// that works out the small set by adding 1 for hot would show disabled buttons in the large set.
#define IDB_TOOLBAR_LARGE                        158
#define IDB_TOOLBAR_LARGE_HOT                    157
#define IDB_TOOLBAR_LARGE_DISABLED               159

// The standard toolbar: IDR_MAINFRAME (128) with 20 x 20 images, and the
// small one with 16 x 16 images. Its drop-down buttons are replaced when
// the toolbar loads; their resource ids stand for the popups.
#define IDR_TOOLBAR_SMALL                        164
// The buttons' numbers follow no fixed step, from 32875 for the text size to 33241 for the
// encoding. Code that goes from a button to its popup menu needs a pair for each button.
#define ID_TOOLBAR_TEXT_SIZE                     32875
#define ID_TOOLBAR_NEW_WINDOW                    33049
#define ID_TOOLBAR_CLOSED_URL                    33051
#define ID_TOOLBAR_AUTO_REFRESH                  33058
#define ID_TOOLBAR_LOAD_SNAPSHOT                 33062
#define ID_TOOLBAR_ENCODE                        33241

// The dialogs of start-up (res/Dialogs.rc): the about box, the default-
// browser question and the welcome dialog of a first start, with their
// controls.
#define IDD_ABOUTBOX                             100
// Dialog templates are a type of their own, so 228 can also be a page caption and 248 the bitmap
// IDB_SEARCH_HIGHLIGHT.
#define IDD_DEFAULT_BROWSER                      228
#define IDD_WELCOME                              248
#define IDB_WELCOME                              247
// Control numbers have to be unique within one dialog only. 1044 is this check,
// IDC_DELETE_ADDRESS_BAR and IDC_NEW_SCRIPT_JS; GetDlgItem finds the right one because it searches
// a single parent window.
#define IDC_NO_MORE_QUERY                        1044
#define IDC_IMPORT_IE_FAVORITES                  1048
#define IDC_IMPORT_NETSCAPE_BOOKMARKS            1049
#define IDC_GESTURE_PRESET                       1058
#define IDC_VERSION_TEXT                         1169
#define IDC_WELCOME_WHITE_AREA                   1182
#define IDC_LARGE_TOOLBAR                        1183
#define IDC_PRODUCT_LINK                         1200
#define IDC_DIALOG_ICON                          1000
#define IDC_WELCOME_PICTURE                      1181

// The main frame's status panes (their commands toggle what they show) and
// the tips of the security panes.
#define ID_INDICATOR_OFFLINE                     32803
// MFC's status bar, when given a list of indicators, loads the string with each pane's number as
// its first text and for its width. A pane added here then needs a string of the same number.
#define ID_INDICATOR_PROGRESS                    32784
#define ID_INDICATOR_JAVASCRIPT                  32786
#define ID_INDICATOR_JAVA                        32787
#define ID_INDICATOR_ACTIVEX                     32788
#define ID_INDICATOR_ACTIVEX_DOWNLOAD            32789
#define ID_INDICATOR_SOUNDS                      32790
#define ID_INDICATOR_IMAGES                      32791
#define ID_INDICATOR_VIDEOS                      32792
#define ID_INDICATOR_ALL_PROGRESS                32819
#define ID_INDICATOR_SECURE                      32820
#define ID_INDICATOR_PRIVACY                     32821
// The tips run almost backwards to the panes: JavaScript is pane 32786 and tip 209, videos pane
// 32792 and tip 203, and both sums are 32995. Sounds (32790 and 204) and images (32791 and 205)
// break the pattern, so pair them by name.
#define IDS_TIP_VIDEOS                           203
#define IDS_TIP_SOUNDS                           204
#define IDS_TIP_IMAGES                           205
#define IDS_TIP_ACTIVEX_DOWNLOAD                 206
#define IDS_TIP_ACTIVEX                          207
#define IDS_TIP_JAVA                             208
#define IDS_TIP_JAVASCRIPT                       209

// The bands of the rebar and the throbber.
#define ID_BAND_MENU_BAR                         32949
// A band's position changes when the user drags it, so a rebar band is found by its id
// (RB_IDTOINDEX) and not by its index. The numbers say nothing about the order on screen.
#define ID_BAND_STANDARD_TOOLBAR                 32948
#define IDC_THROBBER                             108

// The tab view: a missing on-load script, the status text of a loaded
// page, a mail program that cannot be started.
#define IDS_SCRIPT_NOT_FOUND                     150
#define IDS_PAGE_LOADED                          151
// This string sits between the panes 32784 and 32786. A command given the number 32785 would have
// this failure text as its MFC prompt.
#define IDS_MAILER_FAILED                        32785

// The tab strip: the four tab-state pictures (lock, loading, loaded and not
// seen, seen; 10 x 16 each) and the title of the hidden-tabs menu's
// submenu.
#define IDB_TAB_ICONS                            17014
// A submenu has no command number to load its title by, so the title needs a string id of its own.
#define IDS_VISIBLE_TABS                         16116

// The address and search combos: dragging the page icon out.
#define IDS_SHORTCUT_FAILED                      187

// The address bar: its go-to button and the address menu's command (Ctrl+Down),
// the go-to button's tip and picture, the address menu's failures.
#define ID_ADDRESS_GO                            32778
#define ID_ADDRESS_MENU                          32779
// The tip's number differs from the button's (32778), so it has to be loaded explicitly; MFC's
// search by command number would look for string 32778.
#define IDS_ADDRESS_GO_TIP                       32818
#define IDB_ADDRESS_GO                           232
// Three separate failures, 142 to 144: an unknown command, a failed launch and a failed read.
// IDS_USER_ROOT_FAILED follows at 145.
#define IDS_ADDRMENU_UNKNOWN_COMMAND             142
#define IDS_ADDRMENU_LAUNCH_FAILED               143
#define IDS_ADDRMENU_READ_FAILED                 144

// The favorites: the two roots, the file, the clipboard, keyword search,
// import and export. The last four texts of the bookmark import have no
// number of their own elsewhere.
#define IDS_FAVORITES_ROOT                       108
// Each root has a title and a comment next to each other: 108 and 109 for the favorites, 110 and
// 111 for the links. 112 is the product URL.
#define IDS_FAVORITES_ROOT_COMMENT               109
#define IDS_LINKS_ROOT                           110
#define IDS_LINKS_ROOT_COMMENT                   111
#define IDS_LINKS_FOLDER                         115
#define IDS_FAVORITES_READ_ERROR                 175
#define IDS_FAVORITES_PENNWOLD_RUNNING           186
#define IDS_SELECT_FOLDER                        197
#define IDS_FAVORITES_EXPORTED                   198
#define IDS_CREATE_FILE_FAILED                   199
#define IDS_FAVORITES_IMPORTED                   200
// Saving has two failure texts: this one for exit, and IDS_FAVORITES_SAVE_FAILED (40014). Choose
// by the moment of the failure, as both compile in either place.
#define IDS_FAVORITES_SAVE_FAILED_EXIT           246
#define IDS_FAVORITES_LOAD_FAILED                256
#define IDS_IMPORT_IE_FOLDER_ASK                 257
#define IDS_NETSCAPE_FOLDER                      258
#define IDS_IMPORT_NETSCAPE_FOLDER_ASK           259
#define IDS_FAVORITE_NOT_FOUND                   266
#define IDS_FAVORITES_MORE                       114
#define IDS_OPEN_ALL_FOLDER_ITEMS                172
#define IDS_MARKWRIGHT_LAUNCH_FAILED             260
#define IDS_CHANGE_FAVORITES_PENNWOLD            272
// A filter text holds pairs of a description and a pattern. The separators between them are part
// of the string, and a translation must keep them along with the patterns.
#define IDS_FAVORITES_FILE_FILTER                273
#define IDS_HTML_FILE_FILTER                     279
#define IDS_BOOKMARKS_EXPORTED                   280
#define IDS_IE_IMPORT_FOLDER                     335
// The bookmark messages run from 40010, and 40016 already belongs to
// IDS_PENNWOLD_COORDINATION_FAILED.
#define IDS_BOOKMARKS_FILE_NOT_FOUND             40010
#define IDS_BOOKMARKS_PARSE_FAILED               40011
#define IDS_BOOKMARKS_IMPORTED                   40012
#define IDS_BOOKMARKS_OPEN_FILTER                40013
#define IDS_FAVORITES_SAVE_FAILED                40014
#define IDS_BOOKMARKS_EXPORT_FAILED              40015

// The explorer bar and its favorites panel
#define IDR_FAVTREE_MENU                         204
#define IDS_HISTORY                              116
// The panel captions 168 to 171 follow directly on the bug report's texts, which end at 167.
#define IDS_PANEL_FAVORITES                      168
#define IDS_PANEL_WINDOW_SNAPSHOT                169
#define IDS_PANEL_WINDOW_LIST                    170
#define IDS_PANEL_CLOSED_URL                     171
#define IDS_FAVTREE_NEW_FAVORITE                 173
#define IDS_FAVTREE_NEW_FOLDER                   174
#define IDS_FAVTREE_DELETE_ASK                   176
#define IDS_FAVTREE_FOLDER                       177
#define IDS_FAVTREE_VISITED                      178
#define IDS_FAVTREE_DISABLE_ALL                  179
// Against the controls of the favorite's dialog, the first four of these labels differ by 968 (180
// and 1148), but refresh and individual differ by 972 (184 and 1156). One offset does not cover
// all six.
#define IDS_FAVTREE_PICTURES                     180
#define IDS_FAVTREE_SOUNDS                       181
#define IDS_FAVTREE_VIDEOS                       182
#define IDS_FAVTREE_NAVIGATION_LOCK              183
#define IDS_FAVTREE_REFRESH                      184
#define IDS_FAVTREE_INDIVIDUAL                   185
// The favorites panel has its own set of commands beside the main menu's, so a handler can act on
// the selected item of the tree and not on the active page. The numbers come in several runs, and
// a single range from 32955 to 33083 would take in many other commands.
#define ID_FAVTREE_OPEN_ACTIVE_WINDOW            32955
#define ID_FAVTREE_NEW_FAVORITE                  32956
#define ID_FAVTREE_NEW_FOLDER                    32957
#define ID_FAVTREE_PROPERTIES                    32958
#define ID_FAVTREE_COPY_TITLE                    32959
#define ID_FAVTREE_COPY_URL                      32960
#define ID_FAVTREE_WAYBACK_MACHINE               32961
#define ID_FAVTREE_DELETE                        32962
#define ID_FAVTREE_TRANSLATE_JPN_ENG             32963
#define ID_FAVTREE_TRANSLATE_ENG_JPN             32964
// Copy, cut and paste here are not the framework's ID_EDIT_COPY and its companions. An edit
// control's handlers for those do not answer to these numbers.
#define ID_FAVTREE_COPY                          32993
#define ID_FAVTREE_CUT                           32994
#define ID_FAVTREE_PASTE                         32995
#define ID_FAVTREE_OPEN_NEW_WINDOW               33071
#define ID_FAVTREE_ADD_ACTIVE_PAGE               33083
#define IDS_PENNWOLD_COORDINATION_FAILED         40016

// The favorites dialogs
#define IDD_FOLDER_OPTIONS                       202
#define IDD_NEW_FOLDER                           218
#define IDD_FAVORITE_OPTIONS                     268
// 1050 is also IDC_BUG_REPORT_TEXT; the two belong to different dialogs.
#define IDC_FAV_TITLE                            1050
#define IDC_FAV_NAME                             1098
#define IDC_FAV_URL                              1099
// 1148 to 1161 are consecutive but mixed: after the switches come the comment, the visit count and
// two further controls. A loop over the switches must end at IDC_FAV_INDIVIDUAL (1157).
#define IDC_FAV_PICTURE                          1148
#define IDC_FAV_SOUND                            1149
#define IDC_FAV_VIDEO                            1150
#define IDC_FAV_NAVIGATION_LOCK                  1151
#define IDC_FAV_JAVASCRIPT                       1152
#define IDC_FAV_JAVA                             1153
#define IDC_FAV_RUN_ACTIVEX                      1154
#define IDC_FAV_DOWNLOAD_ACTIVEX                 1155
#define IDC_FAV_REFRESH                          1156
#define IDC_FAV_INDIVIDUAL                       1157
#define IDC_FAV_COMMENT                          1158
#define IDC_FAV_VISIT_COUNT                      1159
#define IDC_FAV_RESET                            1160
#define IDC_FAV_BROWSE                           1161
#define IDC_FAV_ICON                             1167
// Nine icon names from 188 to 196, in a fixed order with the default first: index 0 is 188 and
// red, index 8, is 196. A tenth would run into IDS_SELECT_FOLDER at 197.
#define IDS_ICON_DEFAULT                         188
#define IDS_ICON_BLACK                           189
#define IDS_ICON_GRAY                            190
#define IDS_ICON_WHITE                           191
#define IDS_ICON_GREEN                           192
#define IDS_ICON_WATER                           193
#define IDS_ICON_BLUE                            194
#define IDS_ICON_PURPLE                          195
#define IDS_ICON_RED                             196
#define IDD_ADD_FAVORITE                         217
#define IDD_ADD_ALL                              269
#define IDC_FAV_FOLDER_TREE                      1174
#define IDC_FAV_NEW_FOLDER                       1175
#define ID_VIEW_TOOLBARS                         32771
#define ID_WINDOW_MANAGER                        32823
// The captions of the drop-down buttons come from several ranges, and the one for the text size
// (32772) lies among the commands. Load each by name.
#define IDS_TOOLBAR_BACK                         136
#define IDS_TOOLBAR_FORWARD                      137
#define IDS_TOOLBAR_TEXT_SIZE                    32772
#define IDS_TOOLBAR_ENCODE                       117
#define IDS_TOOLBAR_NEW_WINDOW                   210
#define IDS_TOOLBAR_AUTO_REFRESH                 211
#define IDS_TOOLBAR_LOAD_SNAPSHOT                212

// The session lists, the closed pages and the background saving.
#define IDS_ALERT_CLOSE_ALL                      135
#define IDS_AUTO_SAVE_EXECUTING                  214
#define IDS_AUTO_SAVE_FINISHED                   215
// The failure text is not next to the other two (214 and 215): 216 is a page caption, so 214 + 2
// would show that caption.
#define IDS_AUTO_SAVE_FAILED                     40140
// The search bar and the searches.
#define ID_SEARCH_FIND_PAGE                      32780
// The commands go find, web, highlight; the tips go highlight, find, web (323 to 325); the
// pictures go web, find (233, 234) and then 248. None of the three sets can be derived from
// another by adding a constant.
#define ID_SEARCH_WEB                            32781
#define ID_SEARCH_HIGHLIGHT                      32782
#define IDS_SHORTCUT_NOT_REGISTERED              264
#define IDS_SEARCH_ENGINE_NOT_IN_LIST            265
// The three tips have numbers of their own, so the tip for highlighting does not depend on string
// 32782, which is the caption IDS_LINKS_BAR.
#define IDS_SEARCH_HIGHLIGHT_TIP                 323
#define IDS_SEARCH_FIND_PAGE_TIP                 324
#define IDS_SEARCH_WEB_TIP                       325
#define IDB_SEARCH_WEB                           233
#define IDB_SEARCH_FIND_PAGE                     234
#define IDB_SEARCH_HIGHLIGHT                     248
#define IDB_SEARCH_ENGINES                       292
// The tab view's page commands and the text prompt.
#define IDD_INPUT_BOX                            196
#define IDC_INPUT_PROMPT                         1126
#define IDC_INPUT_TEXT                           1127
// The same prompt with a masked edit.
#define IDD_MASKED_INPUT_BOX                     286
#define IDS_FIND_NOT_FOUND_BOX                   152
#define IDS_OPEN_SELECTED_LINKS_ASK              153
#define IDS_SHORTCUT_DESKTOP_ASK                 154
#define IDS_ADD_PAGE_TITLE_FILTER                155
#define IDS_ADD_PAGE_TITLE_FILTER_PROMPT         156
#define IDS_ADD_URL_FILTER                       157
#define IDS_ADD_STARTUP_URL                      158
#define IDS_FIND_NOT_FOUND_STATUS                118
#define IDS_SKIN_REBOOT                          119
// Fixed step n is 33250 + n, for n from 1 to 6. A seventh would be 33257, the skin command.
#define ID_VIEW_ZOOM_FIXED1                      33251
#define ID_VIEW_ZOOM_FIXED2                      33252
#define ID_VIEW_ZOOM_FIXED3                      33253
#define ID_VIEW_ZOOM_FIXED4                      33254
#define ID_VIEW_ZOOM_FIXED5                      33255
#define ID_VIEW_ZOOM_FIXED6                      33256
#define IDD_EXTRACT_URL                          198
// The controls run from 1132 to 1142 without 1134, so a loop over the whole range has to cope with
// a missing control.
#define IDC_EXTRACT_LIST                         1132
#define IDC_EXTRACT_APPLY                        1133
#define IDC_EXTRACT_COPY                         1135
#define IDC_EXTRACT_FILTER                       1136
#define IDC_EXTRACT_SAME_DIRECTORY               1137
#define IDC_EXTRACT_ADD                          1138
#define IDC_EXTRACT_INITIALIZE                   1139
#define IDC_EXTRACT_IMAGES                       1140
#define IDC_EXTRACT_CLOSE_AFTER_OPEN             1141
#define IDC_EXTRACT_OPEN_ALL                     1142

// The open-location dialog of File > Open and the bug report.
#define IDD_OPEN_URL                             193
#define IDI_OPEN_URL                             195
#define IDC_OPEN_URL_TEXT                        1117
#define IDC_OPEN_URL_BROWSE                      1118
#define IDS_OPEN_FILE_FILTER                     281
#define IDD_BUG_REPORT                           206
#define IDC_BUG_REPORT_TEXT                      1050
#define IDS_BUG_REPORT_TEMPLATE                  160
#define IDS_BUG_REPORT_ENABLED                   161
#define IDS_BUG_REPORT_DISABLED                  162
// Three texts for the way of connecting, 163 to 165: direct, the proxy of Internet Explorer, the
// user's own proxy. The two for the agent follow at 166 and 167.
#define IDS_BUG_REPORT_DIRECT                    163
#define IDS_BUG_REPORT_IE_PROXY                  164
#define IDS_BUG_REPORT_USER_PROXY                165
#define IDS_BUG_REPORT_DEFAULT_AGENT             166
#define IDS_BUG_REPORT_CUSTOM_AGENT              167

// Questions before closing tabs are spread out: right is 133, all but the active one 134, all 135,
// left 139 and the ones already read 140. 136 and 137 in between are toolbar captions.
#define IDS_ALERT_CLOSE_RIGHT                    133
#define IDS_ALERT_CLOSE_NOT_ACTIVE               134
#define IDS_ALERT_CLOSE_LEFT                     139

// The mouse gestures' trail and the click actions' names.
#define IDS_GESTURE_TRAIL                        267
// The directions are numbered down, up, left, right from 268 to 271. A table of directions in
// another order needs its own mapping.
#define IDS_GESTURE_DOWN                         268
#define IDS_GESTURE_UP                           269
#define IDS_GESTURE_LEFT                         270
#define IDS_GESTURE_RIGHT                        271
// The names of the click actions are consecutive from 282 to 312, so action n of that run is 282 +
// n: nothing is 0, back is 4 and closing the browsed tabs is 30.
#define IDS_CLICK_NOTHING                        282
#define IDS_CLICK_WINDOW                         283
#define IDS_CLICK_CLOSE                          284
#define IDS_CLICK_EXPLORER_BAR                   285
#define IDS_CLICK_BACK                           286
#define IDS_CLICK_FORWARD                        287
#define IDS_CLICK_UPPER_DIRECTORY                288
#define IDS_CLICK_HOME_PAGE                      289
#define IDS_CLICK_STOP                           290
#define IDS_CLICK_STOP_ALL                       291
#define IDS_CLICK_REFRESH                        292
#define IDS_CLICK_REFRESH_ALL                    293
#define IDS_CLICK_NAVIGATION_LOCK                294
#define IDS_CLICK_FULL_SCREEN                    295
#define IDS_CLICK_SYSTEM_TRAY                    296
#define IDS_CLICK_ADD_FAVORITES                  297
#define IDS_CLICK_ADD_ALL                        298
#define IDS_CLICK_EXTRACT_URL                    299
#define IDS_CLICK_MONITOR_CLIPBOARD              300
#define IDS_CLICK_SAVE_SNAPSHOT                  301
#define IDS_CLICK_NEXT_WINDOW                    302
#define IDS_CLICK_PREVIOUS_WINDOW                303
#define IDS_CLICK_CLOSE_RIGHTWARD                304
#define IDS_CLICK_CLOSE_ALL_BUT_ACTIVE           305
#define IDS_CLICK_CLOSE_ALL                      306
#define IDS_CLICK_NEW_WINDOW                     307
#define IDS_CLICK_EXTENDED_MENU                  308
#define IDS_CLICK_MAXIMIZE                       309
#define IDS_CLICK_MINIMIZE                       310
#define IDS_CLICK_EXIT                           311
#define IDS_CLICK_CLOSE_BROWSED                  312
#define IDS_WINDOW_LIST_READING                  326
#define IDS_WINDOW_LIST_ROOT                     327
#define IDR_WINDOW_LIST_MENU                     245
#define IDB_WINDOW_LIST                          246
#define IDB_HISTORY                              291
// The tab menu's commands act under numbers separate from the window menu's. They run from 33036
// to 33047 with 33041 left out.
#define ID_TAB_ADD_FAVORITES                     33036
#define ID_TAB_CLOSE                             33037
#define ID_TAB_CLOSE_ALL                         33038
#define ID_TAB_CLOSE_CHILDREN                    33039
#define ID_TAB_SAVE_AS                           33040
#define ID_TAB_REFRESH                           33042
#define ID_TAB_REFRESH_COMPLETELY                33043
#define ID_TAB_STOP                              33044
#define ID_TAB_NAVIGATION_LOCK                   33045
#define ID_TAB_COPY_TITLE                        33046
#define ID_TAB_COPY_URL                          33047
// This action lies outside the run that starts at 282. As action 31 it would come out as 313, the
// filter for executable files, so it needs a case of its own.
#define IDS_CLICK_CLOSE_LEFTWARD                 336
#define IDS_UNKNOWN_COMMAND                      40141

// The window and tab commands.
#define IDS_ONLINE_HELP_URL                      113
#define IDS_ALERT_CLOSE_READ                     140
#define IDS_FAQ_URL                              337
#define IDS_NO_LOCAL_HELP                        247

// The options dialog's container.
#define IDD_PREFS                                129
// The controls of the container, not of a page. Each page is a dialog of its own, so its controls
// may repeat these numbers.
#define IDC_PREFS_FRAME                          1004
#define IDC_PREFS_CAPTION                        1009
#define IDC_PREFS_TREE                           1010
#define IDS_OPTIONS_TITLE                        131

// The options dialog's pages.
#define IDD_OPTIONS_GENERAL                      255
// The pages' dialogs lie between 255 and 285, apart from IDD_OPTIONS_TAB at 221. 268 and 269 in
// that span are favorites dialogs, so the span is not a list of pages.
#define IDD_OPTIONS_GENERAL2                     285
#define IDD_OPTIONS_DESIGN                       281
#define IDD_OPTIONS_MOUSE                        280
#define IDD_OPTIONS_ADDRESS_BAR                  265
#define IDD_OPTIONS_SEARCH_BAR                   266
#define IDD_OPTIONS_LINK_BAR                     263
#define IDD_OPTIONS_EXPLORER_BAR                 273
#define IDS_EXTENDED_MENU_NOTE                   314
// The option pages of the browsing switches, scripts, tray, mail client
// and confirmations.
#define IDD_OPTIONS_SECURITY                     257
#define IDD_OPTIONS_SCRIPT                       282
#define IDD_OPTIONS_TASK_TRAY                    272
#define IDD_OPTIONS_MAILER                       264
#define IDD_OPTIONS_ALERT                        267
// The captions of all pages fill 216 to 244 without a gap, but are defined in three groups of this
// list. A new caption cannot be appended, because 245 is IDS_FAVORITES_FILE_EXISTS.
#define IDS_PAGE_SECURITY                        239
#define IDS_PAGE_SCRIPT                          241
#define IDS_PAGE_TASK_TRAY                       242
#define IDS_PAGE_MAILER                          243
#define IDS_PAGE_ALERT                           244
#define IDS_SCRIPT_RESTART_NOTE                  319
#define IDD_OPTIONS_FAVORITES_PANEL              275
#define IDD_OPTIONS_SNAPSHOT_PANEL               277
#define IDD_OPTIONS_WINDOW_LIST_PANEL            278
#define IDD_OPTIONS_CLOSED_URL_PANEL             276
#define IDD_OPTIONS_FAVORITES_GENERAL            262
#define IDD_OPTIONS_WINDOW                       258
#define IDD_OPTIONS_TAB                          221
#define IDD_OPTIONS_DETACH                       284
#define IDD_OPTIONS_START                        256
#define IDD_OPTIONS_EXIT                         271
// Caption and dialog are matched by name: the favorites panel is 226 and 275, the window list 227
// and 278, so the differences are 49 and 51.
#define IDS_PAGE_FAVORITES_PANEL                 226
#define IDS_PAGE_WINDOW_LIST_PANEL               227
#define IDS_PAGE_CLOSED_URL_PANEL                228
#define IDS_PAGE_SNAPSHOT_PANEL                  229
#define IDS_PAGE_FAVORITES_GENERAL               230
#define IDS_PAGE_WINDOW                          231
#define IDS_PAGE_TAB                             232
#define IDS_PAGE_DETACH                          233
#define IDS_PAGE_START                           234
#define IDS_PAGE_EXIT                            235
#define IDS_EXECUTABLE_FILE_FILTER               313
#define IDS_COLOR_AUTOMATIC                      320
#define IDS_COLOR_OTHER                          321
#define IDS_TAB_COLOR_XP_WARNING                 322
#define IDD_OPTIONS_GESTURE                      279
#define IDS_GESTURE_COLUMN                       315
#define IDS_COMMAND_COLUMN                       316
#define IDS_GESTURE_TOKEN_NOTE                   317
#define IDS_GESTURE_OVERWRITE                    318
// Privacy, cookies, cache and usage data.
#define IDD_DELETE_USAGE                         236
// Six of the check numbers run from 1044 to 1049 and are used again in other dialogs, such as 1048
// for importing favorites in the welcome dialog.
#define IDC_DELETE_ADDRESS_BAR                   1044
#define IDC_DELETE_SEARCH_BAR                    1045
#define IDC_DELETE_CLOSED_URL                    1046
#define IDC_DELETE_TEMPORARY                     1047
#define IDC_DELETE_HISTORY                       1048
#define IDC_DELETE_COOKIES                       1049
// The visit count stands apart from the other six, so a loop from 1044 to 1049 leaves it out and
// it has to be read separately.
#define IDC_DELETE_VISIT_COUNT                   1210
#define IDS_CLEAR_IE_HISTORY_FAILED              263
#define IDS_DELETE_USAGE_INCOMPLETE              40170
// The options dialog's list pages.
#define IDD_OPTIONS_SEARCH_ENGINE                283
#define IDD_OPTIONS_STARTUP_URL                  261
#define IDD_OPTIONS_IGNORE_TITLE                 260
#define IDD_OPTIONS_IGNORE_URL                   259
#define IDD_OPTIONS_SECURITY_GROUP               270
// The options command: the remaining page captions and its messages.
#define IDS_PAGE_GENERAL                         216
// 216 begins the run of captions; the second general page is 217, while its dialog is 285 and the
// first page's is 255.
#define IDS_PAGE_GENERAL2                        217
#define IDS_PAGE_APPEARANCE                      218
#define IDS_PAGE_MOUSE_OPERATION                 219
#define IDS_PAGE_MOUSE_GESTURE                   220
#define IDS_PAGE_ADDRESS_BAR                     221
#define IDS_PAGE_SEARCH_BAR                      222
#define IDS_PAGE_SEARCH_ENGINE                   223
#define IDS_PAGE_LINK_BAR                        224
#define IDS_PAGE_EXPLORER_BAR                    225
#define IDS_PAGE_STARTUP_URL                     236
#define IDS_PAGE_IGNORE_TITLE                    237
#define IDS_PAGE_IGNORE_URL                      238
#define IDS_PAGE_SECURITY_GROUP                  240
#define IDS_FAVORITES_FILE_EXISTS                245
#define IDS_OPTIONS_SAVE_FAILED                  40190
// The Script menu's New Script: its dialog and messages.
#define IDD_NEW_SCRIPT                           157
#define IDC_NEW_SCRIPT_VBS                       1043
// 1044 and 1045 also occur in the dialog that deletes usage data. Handlers must be bound to their
// own dialog class, since the number alone does not say which control is meant.
#define IDC_NEW_SCRIPT_JS                        1044
#define IDC_NEW_SCRIPT_NAME                      1045
#define IDS_NEW_SCRIPT_NAME                      276
#define IDS_SCRIPT_EXISTS                        277
#define IDS_SCRIPT_CREATE_FAILED                 278
