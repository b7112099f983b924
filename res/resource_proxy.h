// The ids of the proxy list: its two dialogs and its messages. Included by
// resource.h.
#pragma once

// Edit Proxy List (dialog 197)
#define IDD_EDIT_PROXY_LIST                      197
#define IDC_PROXY_LIST                           1119
#define IDC_PROXY_HTTP                           1128
#define IDC_PROXY_HTTP_PORT                      1129
#define IDC_PROXY_SECUE                          1052
#define IDC_PROXY_SECUE_PORT                     1053
#define IDC_PROXY_FTP                            1054
#define IDC_PROXY_FTP_PORT                       1055
#define IDC_PROXY_GOPHER                         1058
#define IDC_PROXY_GOPHER_PORT                    1059
#define IDC_PROXY_SOCKS                          1060
#define IDC_PROXY_SOCKS_PORT                     1061
#define IDC_PROXY_SAME_SETTINGS                  1130
#define IDC_PROXY_DISABLE_LOCAL                  1131
#define IDC_PROXY_DISABLE_URL                    1056

// Add to Proxy List (dialog 235)
#define IDD_ADD_PROXY                            235
#define IDC_ADD_PROXY_TEXT                       1050
#define IDC_ADD_PROXY_INITIALIZE                 1044

// The messages of the Proxy menu's commands
#define IDS_PROXY_ACTIVE_EDITED                  253
#define IDS_PROXY_RESTART                        254
#define IDS_PROXY_ADDED                          261
#define IDS_PROXY_LIST_RESET                     262
