#pragma once
// Values of the WebBrowser control's navigation, refresh and command-state
// arguments, as the control's callers and event handlers pass them.
enum BrowserNavConstants {
  navOpenInNewWindow = 0x1,
  navNoHistory = 0x2,  // the page replaces the current travel-log entry
  navNoReadFromCache = 0x4,
  navNoWriteToCache = 0x8,
  navAllowAutosearch = 0x10,
  navBrowserBar = 0x20,
  navHyperlink = 0x40,
};

enum RefreshConstants {
  REFRESH_NORMAL = 0,
  REFRESH_IFEXPIRED = 1,
  REFRESH_CONTINUE = 2,
  REFRESH_COMPLETELY = 3,
};

enum CommandStateChangeConstants {
  CSC_UPDATECOMMANDS = -1,
  CSC_NAVIGATEFORWARD = 1,
  CSC_NAVIGATEBACK = 2,
};

// NewWindow3 flags.
enum NWMF {
  NWMF_UNLOADING = 0x1,
  NWMF_USERINITED = 0x2,
  NWMF_FIRST = 0x4,
  NWMF_OVERRIDEKEY = 0x8,
  NWMF_SHOWHELP = 0x10,
  NWMF_HTMLDIALOG = 0x20,
  NWMF_FROMDIALOGCHILD = 0x40,
  NWMF_USERREQUESTED = 0x80,
  NWMF_USERALLOWED = 0x100,
};
