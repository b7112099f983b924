#pragma once
// The shell's folder chooser: SHBrowseForFolderA and SHGetPathFromIDListA;
// the desktop folder: SHGetSpecialFolderPathA.
//
// The chooser is answered as the file choosers are (commdlg.h): a modal
// dialog (class "#32770", caption "Browse For Folder") with lpszTitle in a
// static (id 0x3742) and the folder's path in an edit (id 0x3744), OK and
// Cancel; under the test driver the test answers it (platform/testing/
// chooser.h); in a process that serves the control channel the channel does.
// The callback (lpfn) hears BFFM_INITIALIZED with the chooser's window first,
// where BFFM_SETSELECTIONA (wParam TRUE, lParam the path) sets the folder
// shown, BFFM_SETSTATUSTEXTA and BFFM_ENABLEOK are taken; then
// BFFM_SELCHANGED with the item list of the folder shown.
//
// An answer must name an existing folder (else a warning box and the chooser
// stays; a test's answer is refused). On OK the function returns an item
// list of the folder (free it with CoTaskMemFree) and copies the folder's
// name to pszDisplayName (MAX_PATH bytes); Cancel returns NULL.
// SHGetPathFromIDListA copies the list's full path (at most MAX_PATH bytes
// with its terminator); FALSE for a null or foreign list.
//
// Not provided: pidlRoot other than NULL (announced), the new dialog
// style's edit box and new-folder button (the flags are taken as given).
#include <wintypes.h>

typedef struct _SHITEMID {
  USHORT cb;
  BYTE abID[1];
} SHITEMID;
typedef struct _ITEMIDLIST {
  SHITEMID mkid;
} ITEMIDLIST, *LPITEMIDLIST;
typedef const ITEMIDLIST* LPCITEMIDLIST;
typedef LPITEMIDLIST PIDLIST_ABSOLUTE;
typedef LPCITEMIDLIST PCIDLIST_ABSOLUTE;

typedef int(CALLBACK* BFFCALLBACK)(HWND hwnd, UINT uMsg, LPARAM lParam, LPARAM lpData);

typedef struct _browseinfoA {
  HWND hwndOwner;
  LPCITEMIDLIST pidlRoot;
  LPSTR pszDisplayName;
  LPCSTR lpszTitle;
  UINT ulFlags;
  BFFCALLBACK lpfn;
  LPARAM lParam;
  int iImage;
} BROWSEINFOA, *PBROWSEINFOA, *LPBROWSEINFOA;
typedef BROWSEINFOA BROWSEINFO;
typedef LPBROWSEINFOA LPBROWSEINFO;

#define BIF_RETURNONLYFSDIRS 0x00000001
#define BIF_DONTGOBELOWDOMAIN 0x00000002
#define BIF_STATUSTEXT 0x00000004
#define BIF_RETURNFSANCESTORS 0x00000008
#define BIF_EDITBOX 0x00000010
#define BIF_VALIDATE 0x00000020
#define BIF_NEWDIALOGSTYLE 0x00000040
#define BIF_USENEWUI (BIF_NEWDIALOGSTYLE | BIF_EDITBOX)
#define BIF_NONEWFOLDERBUTTON 0x00000200

#define BFFM_INITIALIZED 1
#define BFFM_SELCHANGED 2
#define BFFM_VALIDATEFAILEDA 3
#define BFFM_SETSTATUSTEXTA (WM_USER + 100)
#define BFFM_ENABLEOK (WM_USER + 101)
#define BFFM_SETSELECTIONA (WM_USER + 102)
#define BFFM_SETSTATUSTEXT BFFM_SETSTATUSTEXTA
#define BFFM_SETSELECTION BFFM_SETSELECTIONA

LPITEMIDLIST SHBrowseForFolderA(LPBROWSEINFOA bi);
BOOL SHGetPathFromIDListA(LPCITEMIDLIST pidl, LPSTR path);
inline LPITEMIDLIST SHBrowseForFolder(LPBROWSEINFOA bi) { return SHBrowseForFolderA(bi); }
inline BOOL SHGetPathFromIDList(LPCITEMIDLIST pidl, LPSTR path) { return SHGetPathFromIDListA(pidl, path); }

// The special folders: only the user's desktop (CSIDL_DESKTOP and
// CSIDL_DESKTOPDIRECTORY name the same folder): the folder
// TWPLATFORM_SHELL_DESKTOP names, else "Desktop" in the home folder (the test
// driver's ShellDesktop overrides both). The Windows path is copied to
// pszPath (MAX_PATH bytes). A missing folder is made when fCreate or
// CSIDL_FLAG_CREATE asks, else FALSE; another folder id gives FALSE.
#define CSIDL_DESKTOP 0x0000
#define CSIDL_DESKTOPDIRECTORY 0x0010
#define CSIDL_FLAG_CREATE 0x8000
BOOL SHGetSpecialFolderPathA(HWND hwnd, LPSTR pszPath, int csidl, BOOL fCreate);
inline BOOL SHGetSpecialFolderPath(HWND hwnd, LPSTR pszPath, int csidl, BOOL fCreate) {
  return SHGetSpecialFolderPathA(hwnd, pszPath, csidl, fCreate);
}

// The shell's namespace: the desktop folder and, below it, the history
// folder (CSIDL_HISTORY) over the user's URL history (urlhist.h).
//
// SHGetSpecialFolderLocation gives an absolute item list from the shell
// allocator (free it with CoTaskMemFree): CSIDL_DESKTOP the empty list,
// CSIDL_HISTORY the history folder, CSIDL_DESKTOPDIRECTORY the desktop's
// file-system folder; E_INVALIDARG for others.
//
// The history folder holds date groups, newest first: "Today", the earlier
// days of this week by their names ("Monday", ...; weeks begin on Monday),
// then "Last Week" and "<n> Weeks Ago", by the local day of each page's last
// visit. A group holds a folder per site (the host name in lower case, "My
// Computer" for file: addresses, else the scheme), most recent first; a site
// holds its pages, newest first, named by their titles (else the URL; the
// URL for SHGDN_FORPARSING). The folder reads the history at each
// EnumObjects, so an enumeration shows the visits made until then.
// GetDisplayNameOf answers groups with STRRET_CSTR, sites with
// STRRET_OFFSET (into the item) and pages with STRRET_WSTR (the caller
// frees pOleStr with CoTaskMemFree). GetAttributesOf: groups SFGAO_FOLDER |
// SFGAO_HASSUBFOLDER, sites SFGAO_FOLDER, pages 0, files SFGAO_FILESYSTEM
// (and SFGAO_FOLDER for folders).
//
// The desktop folder parses full file paths (the file or folder must exist)
// into items that SHGetPathFromIDListA reads, binds to the history folder
// and its groups and sites (IID_IShellFolder; the empty list and files give
// E_INVALIDARG), and enumerates the files of the desktop's folder.
// CompareIDs orders by display name. Not provided: BindToStorage,
// CreateViewObject, GetUIObjectOf, SetNameOf (E_NOTIMPL); binding to a
// file-system folder (announced, E_NOTIMPL); the IBindCtx argument is
// ignored.
#include <objbase.h>

struct IBindCtx;
typedef IBindCtx* LPBC;

#define CSIDL_HISTORY 0x0022
HRESULT SHGetSpecialFolderLocation(HWND hwnd, int csidl, LPITEMIDLIST* ppidl);

typedef ULONG SFGAOF;
#define SFGAO_CANLINK 0x00000004L
#define SFGAO_FOLDER 0x20000000L
#define SFGAO_FILESYSTEM 0x40000000L
#define SFGAO_HASSUBFOLDER 0x80000000L

typedef DWORD SHCONTF;
#define SHCONTF_FOLDERS 0x0020
#define SHCONTF_NONFOLDERS 0x0040
#define SHCONTF_INCLUDEHIDDEN 0x0080

typedef DWORD SHGDNF;
#define SHGDN_NORMAL 0x0000
#define SHGDN_INFOLDER 0x0001
#define SHGDN_FOREDITING 0x1000
#define SHGDN_FORADDRESSBAR 0x4000
#define SHGDN_FORPARSING 0x8000

#define STRRET_WSTR 0x0000
#define STRRET_OFFSET 0x0001
#define STRRET_CSTR 0x0002
typedef struct _STRRET {
  UINT uType;
  union {
    LPWSTR pOleStr;
    UINT uOffset;
    char cStr[MAX_PATH];
  };
} STRRET, *LPSTRRET;

DEFINE_GUID(IID_IShellFolder, 0x000214E6, 0x0000, 0x0000, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46);
DEFINE_GUID(IID_IEnumIDList, 0x000214F2, 0x0000, 0x0000, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46);

// Methods in the platform's order. Next gives each item as a list of one
// item from the shell allocator.
struct IEnumIDList : IUnknown {
  STDMETHOD(Next)(ULONG celt, LPITEMIDLIST* rgelt, ULONG* pceltFetched) PURE;
  STDMETHOD(Skip)(ULONG celt) PURE;
  STDMETHOD(Reset)() PURE;
  STDMETHOD(Clone)(IEnumIDList** ppenum) PURE;
};
typedef IEnumIDList* LPENUMIDLIST;

struct IShellFolder : IUnknown {
  STDMETHOD(ParseDisplayName)(HWND hwnd, LPBC pbc, LPOLESTR pszDisplayName, ULONG* pchEaten, LPITEMIDLIST* ppidl,
                              ULONG* pdwAttributes) PURE;
  STDMETHOD(EnumObjects)(HWND hwnd, SHCONTF grfFlags, IEnumIDList** ppenumIDList) PURE;
  STDMETHOD(BindToObject)(LPCITEMIDLIST pidl, LPBC pbc, REFIID riid, void** ppv) PURE;
  STDMETHOD(BindToStorage)(LPCITEMIDLIST pidl, LPBC pbc, REFIID riid, void** ppv) PURE;
  STDMETHOD(CompareIDs)(LPARAM lParam, LPCITEMIDLIST pidl1, LPCITEMIDLIST pidl2) PURE;
  STDMETHOD(CreateViewObject)(HWND hwndOwner, REFIID riid, void** ppv) PURE;
  STDMETHOD(GetAttributesOf)(UINT cidl, LPCITEMIDLIST* apidl, SFGAOF* rgfInOut) PURE;
  STDMETHOD(GetUIObjectOf)(HWND hwndOwner, UINT cidl, LPCITEMIDLIST* apidl, REFIID riid, UINT* rgfReserved,
                           void** ppv) PURE;
  STDMETHOD(GetDisplayNameOf)(LPCITEMIDLIST pidl, SHGDNF uFlags, STRRET* pName) PURE;
  STDMETHOD(SetNameOf)(HWND hwnd, LPCITEMIDLIST pidl, LPCWSTR pszName, SHGDNF uFlags, LPITEMIDLIST* ppidlOut) PURE;
};
typedef IShellFolder* LPSHELLFOLDER;

HRESULT SHGetDesktopFolder(IShellFolder** ppshf);
