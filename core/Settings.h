#pragma once
// CSettings: every user option of the browser. One member per key of section
// [Generic] of the user folder's "Tarnwick.ini", named as the key is stored,
// plus three lists kept in files of their own and one run-time flag. The
// keys' types, defaults and file order live in one table (SettingsKeys.h);
// this header only declares the record.
//
// The one instance belongs to the main frame, which points g_pSettings at it
// and loads it. UI thread only.
#include <afx.h>

class CSettings {
 public:
  // Every member at its default (SetDefaults).
  CSettings();

  // Every key at its default from the key table, string-table texts in the
  // thread's language; the three lists empty; BatchOpen 0.
  void SetDefaults();
  // SetDefaults, then "Tarnwick.ini" and the three list files of the user
  // folder (GetUserPath). Never fails: what cannot be read keeps its default.
  void Load();
  // Writes "Tarnwick.ini" from scratch (every saved key of the table in file
  // order, nothing else of the old file) and the three list files. A file
  // that cannot be written keeps its old content; FALSE when any was not
  // written, its name (without folder) then added to *pUnwritten.
  BOOL Save(CStringArray* pUnwritten = nullptr) const;
  // Load and Save on another folder (a Windows path ending in a backslash).
  void LoadFrom(LPCTSTR folder);
  BOOL SaveTo(LPCTSTR folder, CStringArray* pUnwritten = nullptr) const;
  // One integer member as Load would read it from "Tarnwick.ini" of the
  // folder (its row's name, default and limits), for the few values needed
  // before the settings are loaded as a whole. The row's default when the
  // file or the key is missing; 0 for a member without a row.
  static int ReadStoredInt(LPCTSTR folder, int CSettings::*pnMember);

  // Whether a tab opened under an activation setting (ActiveAddressBar,
  // ActiveBlankWindow, ActiveParameter and the like) becomes active: 0 no,
  // 1 yes, 2 as ActiveNewWindow.
  BOOL ResolveActivation(int nSetting) const { return nSetting == 2 ? ActiveNewWindow != 0 : nSetting != 0; }

  // Appearance of bars, menus and combo boxes
  int _OfficeXPStyle;
  int _OfficeXPGrip;
  int _ParseSearchEngineRequest;
  int VisualStudioDotNET;
  int _SemiFlatComboStyle;
  int _ShowBusyAnimaion;
  int _ComboBoxDefaultGUIFont;
  int _ShowMenuIcon;
  int _CompactMenu;
  int _MenuHeight;
  int HideAroundLine;
  int _ShowReBarTitle;
  int _ShowReBarIcon;
  int _MinChildWidth;
  int _MinChildHeight;
  int _SearchEngineWidth;
  CString _DDEServerName;
  int _ForceFocus;
  int _ExplorerBarAutoVisibleTime;
  int _ExplorerBarAutoVisibleLeft;
  int _ExplorerBarAutoVisibleTop;
  int _ExplorerBarAutoVisibleRight;
  int _ExplorerBarAutoVisibleBottom;
  int _StatusBarSingleToggle;
  int _ComboHeight;
  int _FixOnlyMaxTabSize;
  int _OutputDockAny;
  int _EnableStatusBarRefresh;
  int _IgnoreWheel;
  CString _AddressBarText;
  CString _SearchBarText;
  CString _LinkBarText;
  int _PageSearchModalDialog;
  int _GrayImageIfDisabled;
  // Texts of the engine's dialogs and captions of the docked bars
  CString Lang_DK_Script1;
  CString Lang_DK_Script2;
  CString Lang_DK_Offline;
  CString Lang_DK_ActiveX1;
  CString Lang_DK_ActiveX2;
  CString Lang_DK_NotRunActiveX;
  CString Lang_DK_NotOpen;
  int ShowScriptErrorOnOutput;
  CString _ExplorerBarCaption;
  CString _OutputCaption;
  // Full screen and main window
  int FullScreenExolorerBar;
  int FullScreenStatusBar;
  int FullScreenToolBar;
  int FullScreenAddressBar;
  int FullScreenSearchBar;
  int FullScreenLinksBar;
  int FullScreenTabBar;
  int Initialize;
  int MaxChild;
  int ExplorerPage;
  int FullScreen;
  // Proxy, images, auto refresh and tab mode
  int ProxyType;
  int ProxyIndex;
  int GetImgTag;
  int CloseOpenAllCheck;
  int ActiveNoAutoRefresh;
  int OfflineNoAutoRefresh;
  int NoAutoRefresh;
  int TabMode;
  int ExAddressMenu;
  int ShowTabBar;
  // General behaviour
  CString FavoriteDir;
  int QueryDefaultBrowser;
  int LinkTarget;
  int UserHomepage;
  CString Homepage;
  int CheckClipboard;
  int UseFlatScrollBar;
  int AcceptPageDrop;
  int ShowURLOnly;
  int IgnoreTitleChange;
  int ShowPageMenu;
  CString UserAgent;
  int ClipboardIgnoreNewLine;
  int ShowProxy;
  int AcceptImageDrop;
  int EnableExtendedMenuInTextArea;
  int EnableExtendedMenuInLink;
  int IgnoreBootByControlKey;
  // Default security switches of new tabs
  int RefreshSettingChanged;
  int JavaScriptEnabled;
  int JavaEnabled;
  int RunActiveXEnabled;
  int DownloadActiveXEnabled;
  int PictureEnabled;
  int SoundEnabled;
  int VideoEnabled;
  int IgnoreCache;
  int IgnoreDialog;
  int SecurityApplyNewWindow;
  // Start-up and opening of new pages
  int RestoreLog;
  int IgnoreParameterGived;
  int BrowserAssistantLE;
  CString BrowserAssistantLEPath;
  int BlankNewWindow;
  int ActiveNewWindow;
  int DoNotNewWindowLocked;
  int NewTabPosition;
  int ActiveTabClosed;
  int ActiveBlankWindow;
  int ActiveFavorites;
  int ActiveLinksBar;
  int ActiveClosedURL;
  int ActiveAddressBar;
  int ActiveSearchBar;
  int ActiveDDE;
  int ActiveParameter;
  int DoNotCloseNavigateLocked;
  int ActiveTarnwick;
  // Tabs
  int _BoldActiveFlatTab;
  int TabWheelClick;
  int TabRightClick;
  int TabLeftDoubleClick;
  int SetTabCount;
  int TabCount;
  int ShowTabIcon;
  int HideSingleTab;
  int TabBottom;
  int LimitTabWidth;
  int TabWidth;
  int LimitTabHeight;
  int TabHeight;
  int TabWheel;
  int ActiveTabColor;
  int ActiveTabString;
  int DeactiveTabColor;
  int DeactiveTabString;
  int DetachTab;
  int ScrollTab;
  CString DetachTabApp;
  CString DetachTabAppWithShift;
  int TabScrollOffset;
  // Filters and start-up pages
  int IgnoredURL;
  int IgnoredURLNewWindow;
  int IgnoredURLCloseAdded;
  int IgnoredTitle;
  int StartupURL;
  // Favorites
  int FavoriteFocusPage;
  int FavoriteNewWindow;
  int SortFavorite;
  int SortType;
  int FavoriteAlwaysTop;
  int SetFavoriteLength;
  int FavoriteLength;
  CString FavoriteFile;
  int FavoriteAutoSave;
  int DblClkOpenAllItem;
  int SortPreferred;
  int SingleExpand;
  int SetCopyedFolder;
  int OpenThisFolder;
  int EditDragAndDrop;
  int FixedFolderSort;
  int CloseBeforeOpenFolder;
  int ShutdownPennwold;
  // Link bar, address bar and search bar
  int ShowLinkBarIcon;
  int LinksBarNewWindow;
  int AddressBarHistoryCount;
  int UseAutoComplete;
  int UseFileDialogAutoComplete;
  int AddressBarNewWindow;
  int OpenComboSelected;
  CString AddressBarApplication;
  int EnableJWord;
  int SearchBarHistoryCount;
  int SearchEngineIndex;
  int SearchBarNewWindow;
  int NavigateLockSearch;
  CString HilightStyle;
  int RememberSearchEngine;
  int OpenSearchEngineSelected;
  int OpenKeywordSelected;
  int EnableSearchEngineShortcut;
  // Mail links
  int DoNotMailerMailto;
  int UserMailer;
  CString MailerPath;
  CString MailerArgument;
  // Confirmations
  int AlertQuit;
  int AlertCloseAllWindow;
  int AlertCloseRightWindow;
  int AlertCloseLeftWindow;
  int AlertCloseNotActiveWindow;
  int AlertCloseRead;
  int AlertRemoveFavorite;
  int AlertOpenSelectedLink;
  int bAlertQuitDownloading;
  // Clean-up at exit
  int TerminateAddressBar;
  int TerminateClosedURL;
  int TerminateCookie;
  int TerminateInternetHistory;
  int TerminateInternetTemporary;
  int TerminateSearchBar;
  int TerminateAddClosedURL;
  // Notification area
  int UseTaskTray;
  int ActiveTaskTray;
  int TrayIcon;
  // Explorer bar and its panels
  int ExplorerBarAutoShow;
  int ExplorerBarShowTitle;
  int ExplorerBarShowCaption;
  int ExplorerBarBottomTab;
  int ExplorerBarShowPlusMark;
  int ExplorerBarFullRowSelect;
  int MaxClosedURL;
  int RemoveOpenClosedURL;
  int WindowParentMode;
  int WindowListFocusPage;
  int WindowListSingleExpand;
  int CloseBeforeOpenSnapshot;
  int WindowListLButtonDblClk;
  int WindowListMButtonDown;
  int WindowListRButtonDown;
  // Mouse gestures and clicks
  int EnableMouseGesture;
  int GestureRecognizedRange;
  int ShowGestureState;
  int GestureCompleteCompare;
  int EnableRightWheel;
  int EnableDblclkScroll;
  int DblclkScrollPageUpDown;
  int DblclkScrollTopBottom;
  int OperatorLButtonDblclk;
  int OperatorRButtonDblclk;
  int OperatorMButtonDown;
  int OperatorRightLeftClick;
  int DblclkScrollRange;
  // Services, scripts and skins
  CString JAEN;
  CString ENJA;
  CString SearchChache;
  int EnableScript;
  int EnableOnLoadScript;
  CString SkinName;
  int LargeToolBar;
  int SuperSilentMode;
  int ShowSearchEngineIcon;
  int WindowCollapaseNonActive;
  // Read by Load, never written: it lasts until the next save.
  int __TestOption1;

  // Start-up pages ("Startup.ini" [StartupURL]).
  CStringArray StartupURLList;
  // Wildcard patterns of the URL filter ("IgnorURL.ini" [IgnoreURL]).
  CStringArray IgnoreURLList;
  // Wildcard patterns of the title filter ("IgnTitle.ini" [IgnoreTitle]).
  CStringArray IgnoreTitleList;
  // 1 while a group of pages is being opened, so that new tabs go to the end
  // of the tab strip and of the window list. No key.
  int BatchOpen;
};

// The main frame's settings, from its construction to its destruction.
extern CSettings* g_pSettings;
