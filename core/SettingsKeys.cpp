/*
 * Describes the user options as data, so that loading, saving and resetting them are plain loops
 * instead of code per option. Each row ties a key name to a CSettings member through a pointer to
 * member, with its default, its range and two flags. CSettings::SetDefaults walks the rows to fill
 * the record, LoadFrom walks them to read and then correct the values, and SaveTo walks them to
 * write the file. GetSettingDefaultText supplies the text defaults for the first two, and
 * FindSettingKey looks a row up by name. The table is constant; the values themselves live in the
 * CSettings object.
 */
#include "core/SettingsKeys.h"

#include <winnls.h>

#include <iterator>

#include "core/StringResource.h"
#include "res/resource.h"

// LoadFrom and SaveTo both pass this name, so what one writes the other finds. With another name
// here, values in existing files would no longer be read and the defaults would take their place.
const TCHAR g_szSettingsSection[] = "Generic";

namespace {

// The CSS styles of the five highlight colours, joined by '|'.
const TCHAR kHilightStyle[] =
    "color:black;background-color:#ffff66;font-weight:bold;|"
    "color:black;background-color:#A0FFFF;font-weight:bold;|"
    "color:black;background-color:#99ff99;font-weight:bold;|"
    "color:black;background-color:#ff9999;font-weight:bold;|"
    "color:black;background-color:#ff66ff;font-weight:bold;";

}  // namespace

// Each row names its member once; the key is the member's name.
#define INT_KEY(name, def) \
  { #name, SETTING_INT, def, NULL, 0, &CSettings::name, NULL, 0, 0, FALSE, TRUE }
// LoadFrom forces the value into lo..hi, both ends included, after reading it. With the row 100,
// 50, 10000 a stored 20 becomes 50 and a stored 20000 becomes 10000. The check runs only when lo
// is less than hi, which is why INT_KEY's 0, 0 means no limits and lets defaults such as -1
// through. SaveTo does not clamp, so a value set out of range at run time is written as it is and
// corrected at the next load.
#define INT_KEY_CLAMPED(name, def, lo, hi) \
  { #name, SETTING_INT, def, NULL, 0, &CSettings::name, NULL, lo, hi, FALSE, TRUE }
// Differs from INT_KEY only in the last flag. LoadFrom does not look at that flag, so the key is
// still read from the file, but SaveTo skips the row. As SaveTo starts from a new table, a line
// typed in by hand is gone after the next save.
#define INT_KEY_UNSAVED(name, def) \
  { #name, SETTING_INT, def, NULL, 0, &CSettings::name, NULL, 0, 0, FALSE, FALSE }
// The row keeps the pointer, not a copy, so def must be a literal or an array that lives as long
// as the program, such as kHilightStyle. An empty text after the read is left empty, because the
// flag that would bring the default back is FALSE here.
#define TEXT_KEY(name, def) \
  { #name, SETTING_STRING, 0, def, 0, NULL, &CSettings::name, 0, 0, FALSE, TRUE }
// For texts that must not be blank. When the value is empty after the read, LoadFrom puts the
// default back, so an empty FavoriteFile becomes "Favorite.qkm". This happens only on loading:
// code that empties the member later keeps it empty until the next load.
#define TEXT_KEY_NOT_EMPTY(name, def) \
  { #name, SETTING_STRING, 0, def, 0, NULL, &CSettings::name, 0, 0, TRUE, TRUE }
// The row holds only the string-table id, and the text is loaded each time the default is asked
// for. The id must not be 0, since GetSettingDefaultText takes 0 to mean a literal default, and
// that is NULL here. SaveTo writes the text itself, so after a save the stored text takes
// precedence over the string table.
#define RES_KEY(name, id) \
  { #name, SETTING_STRING, 0, NULL, id, NULL, &CSettings::name, 0, 0, FALSE, TRUE }

// Row order is the order in which keys are read and written. The key name is made from the member
// name, so renaming a member also renames its key, and values stored under the old name are no
// longer found. A new option needs both a member in CSettings and a row here: an int member
// without a row gets no value from SetDefaults, which sets only BatchOpen and the lists outside
// this table.
const SettingKey g_settingKeys[] = {
    // Appearance of bars, menus and combo boxes
    INT_KEY(_OfficeXPStyle, 1),
    INT_KEY(_OfficeXPGrip, 1),
    INT_KEY(_ParseSearchEngineRequest, 0),
    INT_KEY(VisualStudioDotNET, 1),
    INT_KEY(_SemiFlatComboStyle, 0),
    INT_KEY(_ShowBusyAnimaion, 1),
    INT_KEY(_ComboBoxDefaultGUIFont, 0),
    INT_KEY(_ShowMenuIcon, 1),
    INT_KEY(_CompactMenu, 1),
    INT_KEY(_MenuHeight, 0),
    INT_KEY(HideAroundLine, 0),
    INT_KEY(_ShowReBarTitle, 1),
    INT_KEY(_ShowReBarIcon, 1),
    INT_KEY(_MinChildWidth, -1),
    INT_KEY(_MinChildHeight, -1),
    INT_KEY(_SearchEngineWidth, 130),
    TEXT_KEY(_DDEServerName, ""),
    INT_KEY(_ForceFocus, 1),
    INT_KEY_CLAMPED(_ExplorerBarAutoVisibleTime, 100, 50, 10000),
    INT_KEY(_ExplorerBarAutoVisibleLeft, 8),
    INT_KEY(_ExplorerBarAutoVisibleTop, 8),
    INT_KEY(_ExplorerBarAutoVisibleRight, 8),
    INT_KEY(_ExplorerBarAutoVisibleBottom, 4),
    INT_KEY(_StatusBarSingleToggle, 1),
    INT_KEY(_ComboHeight, 350),
    INT_KEY(_FixOnlyMaxTabSize, 0),
    INT_KEY(_OutputDockAny, 0),
    INT_KEY(_EnableStatusBarRefresh, 1),
    INT_KEY(_IgnoreWheel, 1),
    RES_KEY(_AddressBarText, IDS_ADDRESS_BAR),
    RES_KEY(_SearchBarText, IDS_SEARCH_BAR),
    RES_KEY(_LinkBarText, IDS_LINKS_BAR),
    INT_KEY(_PageSearchModalDialog, 1),
    INT_KEY(_GrayImageIfDisabled, 0),
    // Texts of the engine's dialogs and captions of the docked bars
    RES_KEY(Lang_DK_Script1, IDS_DK_SCRIPT1),
    RES_KEY(Lang_DK_Script2, IDS_DK_SCRIPT2),
    RES_KEY(Lang_DK_Offline, IDS_DK_OFFLINE),
    RES_KEY(Lang_DK_ActiveX1, IDS_DK_ACTIVEX1),
    RES_KEY(Lang_DK_ActiveX2, IDS_DK_ACTIVEX2),
    RES_KEY(Lang_DK_NotRunActiveX, IDS_DK_NOT_RUN_ACTIVEX),
    RES_KEY(Lang_DK_NotOpen, IDS_DK_NOT_OPEN),
    INT_KEY(ShowScriptErrorOnOutput, 0),
    RES_KEY(_ExplorerBarCaption, IDS_EXPLORER_BAR),
    RES_KEY(_OutputCaption, IDS_OUTPUT_BAR),
    // Full screen and main window
    INT_KEY(FullScreenExolorerBar, 0),
    INT_KEY(FullScreenStatusBar, 0),
    INT_KEY(FullScreenToolBar, 0),
    INT_KEY(FullScreenAddressBar, 0),
    INT_KEY(FullScreenSearchBar, 0),
    INT_KEY(FullScreenLinksBar, 0),
    INT_KEY(FullScreenTabBar, 1),
    INT_KEY(Initialize, 1),
    INT_KEY(MaxChild, 1),
    INT_KEY(ExplorerPage, 0),
    INT_KEY(FullScreen, 0),
    // Proxy, images, auto refresh and tab mode
    INT_KEY(ProxyType, 1),
    INT_KEY(ProxyIndex, 0),
    INT_KEY(GetImgTag, 0),
    INT_KEY(CloseOpenAllCheck, 1),
    INT_KEY(ActiveNoAutoRefresh, 0),
    INT_KEY(OfflineNoAutoRefresh, 1),
    INT_KEY(NoAutoRefresh, 0),
    INT_KEY(TabMode, 1),
    INT_KEY(ExAddressMenu, 1),
    INT_KEY(ShowTabBar, 1),
    // General behaviour
    TEXT_KEY(FavoriteDir, ""),
    INT_KEY(QueryDefaultBrowser, 1),
    INT_KEY(LinkTarget, 0),
    INT_KEY(UserHomepage, 0),
    TEXT_KEY(Homepage, ""),
    INT_KEY(CheckClipboard, 0),
    INT_KEY(UseFlatScrollBar, 1),
    INT_KEY(AcceptPageDrop, 1),
    INT_KEY(ShowURLOnly, 0),
    INT_KEY(IgnoreTitleChange, 0),
    INT_KEY(ShowPageMenu, 0),
    TEXT_KEY(UserAgent, ""),
    INT_KEY(ClipboardIgnoreNewLine, 1),
    INT_KEY(ShowProxy, 1),
    INT_KEY(AcceptImageDrop, 0),
    INT_KEY(EnableExtendedMenuInTextArea, 1),
    INT_KEY(EnableExtendedMenuInLink, 0),
    INT_KEY(IgnoreBootByControlKey, 1),
    // Default security switches of new tabs
    INT_KEY(RefreshSettingChanged, 1),
    INT_KEY(JavaScriptEnabled, 1),
    INT_KEY(JavaEnabled, 1),
    INT_KEY(RunActiveXEnabled, 1),
    INT_KEY(DownloadActiveXEnabled, 1),
    INT_KEY(PictureEnabled, 1),
    INT_KEY(SoundEnabled, 1),
    INT_KEY(VideoEnabled, 1),
    INT_KEY(IgnoreCache, 0),
    INT_KEY(IgnoreDialog, 1),
    INT_KEY(SecurityApplyNewWindow, 1),
    // Start-up and opening of new pages
    INT_KEY(RestoreLog, 0),
    INT_KEY(IgnoreParameterGived, 1),
    INT_KEY(BrowserAssistantLE, 0),
    TEXT_KEY(BrowserAssistantLEPath, ""),
    INT_KEY(BlankNewWindow, 1),
    INT_KEY(ActiveNewWindow, 0),
    INT_KEY(DoNotNewWindowLocked, 0),
    INT_KEY(NewTabPosition, 3),
    INT_KEY(ActiveTabClosed, 4),
    INT_KEY(ActiveBlankWindow, 1),
    INT_KEY(ActiveFavorites, 2),
    INT_KEY(ActiveLinksBar, 2),
    INT_KEY(ActiveClosedURL, 2),
    INT_KEY(ActiveAddressBar, 2),
    INT_KEY(ActiveSearchBar, 2),
    INT_KEY(ActiveDDE, 2),
    INT_KEY(ActiveParameter, 2),
    INT_KEY(DoNotCloseNavigateLocked, 1),
    INT_KEY(ActiveTarnwick, 0),
    // Tabs
    INT_KEY(_BoldActiveFlatTab, 0),
    INT_KEY(TabWheelClick, 5),
    INT_KEY(TabRightClick, 2),
    INT_KEY(TabLeftDoubleClick, 3),
    INT_KEY(SetTabCount, 1),
    INT_KEY(TabCount, 32),
    INT_KEY(ShowTabIcon, 1),
    INT_KEY(HideSingleTab, 0),
    INT_KEY(TabBottom, 0),
    INT_KEY(LimitTabWidth, 1),
    INT_KEY(TabWidth, 120),
    INT_KEY(LimitTabHeight, 0),
    INT_KEY(TabHeight, 20),
    INT_KEY(TabWheel, 0),
    INT_KEY(ActiveTabColor, -1),
    INT_KEY(ActiveTabString, 8388608),
    INT_KEY(DeactiveTabColor, 8421504),
    INT_KEY(DeactiveTabString, 16777215),
    INT_KEY(DetachTab, 0),
    INT_KEY(ScrollTab, 1),
    TEXT_KEY(DetachTabApp, ""),
    TEXT_KEY(DetachTabAppWithShift, ""),
    INT_KEY(TabScrollOffset, 20),
    // Filters and start-up pages
    INT_KEY(IgnoredURL, 1),
    INT_KEY(IgnoredURLNewWindow, 1),
    INT_KEY(IgnoredURLCloseAdded, 1),
    INT_KEY(IgnoredTitle, 1),
    INT_KEY(StartupURL, 1),
    // Favorites
    INT_KEY(FavoriteFocusPage, 1),
    INT_KEY(FavoriteNewWindow, 1),
    INT_KEY(SortFavorite, 0),
    INT_KEY(SortType, 0),
    INT_KEY(FavoriteAlwaysTop, 0),
    INT_KEY(SetFavoriteLength, 1),
    INT_KEY(FavoriteLength, 300),
    TEXT_KEY_NOT_EMPTY(FavoriteFile, "Favorite.qkm"),
    INT_KEY(FavoriteAutoSave, 1),
    INT_KEY(DblClkOpenAllItem, 0),
    INT_KEY(SortPreferred, 2),
    INT_KEY(SingleExpand, 1),
    INT_KEY(SetCopyedFolder, 1),
    INT_KEY(OpenThisFolder, 1),
    INT_KEY(EditDragAndDrop, 1),
    INT_KEY(FixedFolderSort, 0),
    INT_KEY(CloseBeforeOpenFolder, 0),
    INT_KEY(ShutdownPennwold, 0),
    // Link bar, address bar and search bar
    INT_KEY(ShowLinkBarIcon, 1),
    INT_KEY(LinksBarNewWindow, 1),
    INT_KEY(AddressBarHistoryCount, 50),
    INT_KEY(UseAutoComplete, 1),
    INT_KEY(UseFileDialogAutoComplete, 1),
    INT_KEY(AddressBarNewWindow, 0),
    INT_KEY(OpenComboSelected, 0),
    TEXT_KEY(AddressBarApplication, ""),
    INT_KEY(EnableJWord, 1),
    INT_KEY(SearchBarHistoryCount, 50),
    INT_KEY(SearchEngineIndex, -1),
    INT_KEY(SearchBarNewWindow, 1),
    INT_KEY(NavigateLockSearch, 0),
    TEXT_KEY(HilightStyle, kHilightStyle),
    INT_KEY(RememberSearchEngine, 1),
    INT_KEY(OpenSearchEngineSelected, 0),
    INT_KEY(OpenKeywordSelected, 0),
    INT_KEY(EnableSearchEngineShortcut, 1),
    // Mail links
    INT_KEY(DoNotMailerMailto, 0),
    INT_KEY(UserMailer, 0),
    TEXT_KEY(MailerPath, ""),
    TEXT_KEY(MailerArgument, "mailto:%M"),
    // Confirmations
    INT_KEY(AlertQuit, 0),
    INT_KEY(AlertCloseAllWindow, 0),
    INT_KEY(AlertCloseRightWindow, 0),
    INT_KEY(AlertCloseLeftWindow, 0),
    INT_KEY(AlertCloseNotActiveWindow, 0),
    INT_KEY(AlertCloseRead, 0),
    INT_KEY(AlertRemoveFavorite, 1),
    INT_KEY(AlertOpenSelectedLink, 1),
    INT_KEY(bAlertQuitDownloading, 1),
    // Clean-up at exit
    INT_KEY(TerminateAddressBar, 0),
    INT_KEY(TerminateClosedURL, 0),
    INT_KEY(TerminateCookie, 0),
    INT_KEY(TerminateInternetHistory, 0),
    INT_KEY(TerminateInternetTemporary, 0),
    INT_KEY(TerminateSearchBar, 0),
    INT_KEY(TerminateAddClosedURL, 1),
    // Notification area
    INT_KEY(UseTaskTray, 0),
    INT_KEY(ActiveTaskTray, 1),
    INT_KEY(TrayIcon, 0),
    // Explorer bar and its panels
    INT_KEY(ExplorerBarAutoShow, 0),
    INT_KEY(ExplorerBarShowTitle, 0),
    INT_KEY(ExplorerBarShowCaption, 0),
    INT_KEY(ExplorerBarBottomTab, 0),
    INT_KEY(ExplorerBarShowPlusMark, 0),
    INT_KEY(ExplorerBarFullRowSelect, 1),
    INT_KEY(MaxClosedURL, 60),
    INT_KEY(RemoveOpenClosedURL, 1),
    INT_KEY(WindowParentMode, 1),
    INT_KEY(WindowListFocusPage, 0),
    INT_KEY(WindowListSingleExpand, 1),
    INT_KEY(CloseBeforeOpenSnapshot, 0),
    INT_KEY(WindowListLButtonDblClk, 0),
    INT_KEY(WindowListMButtonDown, 4),
    INT_KEY(WindowListRButtonDown, 2),
    // Mouse gestures and clicks
    INT_KEY(EnableMouseGesture, 0),
    INT_KEY(GestureRecognizedRange, 15),
    INT_KEY(ShowGestureState, 1),
    INT_KEY(GestureCompleteCompare, 1),
    INT_KEY(EnableRightWheel, 0),
    INT_KEY(EnableDblclkScroll, 0),
    INT_KEY(DblclkScrollPageUpDown, 0),
    INT_KEY(DblclkScrollTopBottom, 1),
    INT_KEY(OperatorLButtonDblclk, 0),
    INT_KEY(OperatorRButtonDblclk, 0),
    INT_KEY(OperatorMButtonDown, 25),
    INT_KEY(OperatorRightLeftClick, 0),
    INT_KEY(DblclkScrollRange, 20),
    // Services, scripts and skins
    TEXT_KEY(JAEN, "http://translate.example.com/world/url/body/?wb_url={URL}&wb_lp=JAEN"),
    TEXT_KEY(ENJA, "http://translate.example.com/world/url/body/?wb_url={URL}&wb_lp=ENJA"),
    TEXT_KEY(SearchChache, "http://archive.example.org/web/*/{URL}"),
    INT_KEY(EnableScript, 0),
    INT_KEY(EnableOnLoadScript, 0),
    TEXT_KEY(SkinName, ""),
    INT_KEY(LargeToolBar, 1),
    INT_KEY(SuperSilentMode, 0),
    INT_KEY(ShowSearchEngineIcon, 1),
    INT_KEY(WindowCollapaseNonActive, 0),
    // Read only
    INT_KEY_UNSAVED(__TestOption1, 0),
};

#undef INT_KEY
#undef INT_KEY_CLAMPED
#undef INT_KEY_UNSAVED
#undef TEXT_KEY
#undef TEXT_KEY_NOT_EMPTY
#undef RES_KEY

// The table has no end marker, so loops in other files must stop at this count. It is an int to
// match their int index.
const int g_nSettingKeys = static_cast<int>(std::size(g_settingKeys));
// Stops the build when a row is added or dropped without a deliberate change of the number: one
// more INT_KEY row makes 240 and fails. It checks the count only, so a row replaced by another or
// listed twice in its place goes unnoticed.
static_assert(std::size(g_settingKeys) == 239, "238 saved keys and __TestOption1");

// Searches from the top, ignoring case, so "tabcount" finds TabCount. The first match wins, so a
// new key must differ from the others by more than case or its row cannot be found here. The
// result points into the constant table: it stays valid while the program runs and must not be
// freed.
const SettingKey* FindSettingKey(LPCTSTR name) {
  if (!name) return NULL;
  for (const SettingKey& key : g_settingKeys)
    if (lstrcmpi(key.pszName, name) == 0) return &key;
  // An unknown name gives NULL, just as a NULL name does, so callers must test the result before
  // using it.
  return NULL;
}

// A resource id takes precedence over a literal. The _AddressBarText row has an id and loads
// IDS_ADDRESS_BAR; the MailerArgument row has id 0 and gives "mailto:%M".
CString GetSettingDefaultText(const SettingKey& key) {
  if (key.nDefaultID) return LoadStringResource(key.nDefaultID);
  // An integer row has neither id nor text and ends here with an empty string; its real default is
  // in nDefault, so callers check nType first, as SetDefaults does.
  return CString(key.pszDefault ? key.pszDefault : "");
}
