#pragma once
// The shell's program and document launcher.
//
// ShellExecuteA with the verb NULL, "open" or "explore": a program file is
// started as CreateProcess would (parameters as its command line); an
// address with a scheme ("http:", "mailto:", ...) or an existing document
// or folder is handed to the desktop's opener (xdg-open) when this machine
// has one. Every call is recorded for the test driver; under the driver
// nothing is started unless the test asks for it.
//
// Command lines split into arguments by the platform's rules: blanks and
// tabs separate; a double quote starts or ends a quoted part; 2n backslashes
// before a quote give n backslashes and the quote acts, 2n+1 give n and a
// literal quote; "" inside a quoted part is a literal quote; other
// backslashes are literal. The first argument (the program) ends at the
// first blank outside quotes; its quotes are dropped and its backslashes are
// all literal.
//
// Inventory: ShellExecuteA (done: verbs open/explore; others fail with
// SE_ERR_NOASSOC).
#include <processthreadsapi.h>
#include <shell/dropfiles.h>
#include <shell/notifyicon.h>

#define SE_ERR_FNF 2
#define SE_ERR_PNF 3
#define SE_ERR_ACCESSDENIED 5
#define SE_ERR_OOM 8
#define SE_ERR_DLLNOTFOUND 32
#define SE_ERR_SHARE 26
#define SE_ERR_ASSOCINCOMPLETE 27
#define SE_ERR_DDETIMEOUT 28
#define SE_ERR_DDEFAIL 29
#define SE_ERR_DDEBUSY 30
#define SE_ERR_NOASSOC 31

// A value greater than 32 on success, else an SE_ERR_ code (as a handle).
HINSTANCE ShellExecuteA(HWND owner, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR folder, INT show);
inline HINSTANCE ShellExecute(HWND o, LPCSTR v, LPCSTR f, LPCSTR p, LPCSTR d, INT s) {
  return ShellExecuteA(o, v, f, p, d, s);
}

// ShellExecuteExA: with SEE_MASK_IDLIST or SEE_MASK_INVOKEIDLIST and an item
// list (shlobj.h), the item's default action: a page of the history folder
// opens its URL as ShellExecuteA opens an address, a file or folder item as
// ShellExecuteA opens its path; the history's own folders have no action
// (FALSE, ERROR_NO_ASSOCIATION). Without a list, as ShellExecuteA with the
// structure's fields. hInstApp receives ShellExecuteA's result; the return
// is TRUE when it is greater than 32 (else FALSE with GetLastError set).
// SEE_MASK_NOCLOSEPROCESS leaves hProcess NULL.
#define SEE_MASK_DEFAULT 0x00000000
#define SEE_MASK_IDLIST 0x00000004
#define SEE_MASK_INVOKEIDLIST 0x0000000C
#define SEE_MASK_NOCLOSEPROCESS 0x00000040
#define SEE_MASK_FLAG_NO_UI 0x00000400

typedef struct _SHELLEXECUTEINFOA {
  DWORD cbSize;
  ULONG fMask;
  HWND hwnd;
  LPCSTR lpVerb;
  LPCSTR lpFile;
  LPCSTR lpParameters;
  LPCSTR lpDirectory;
  int nShow;
  HINSTANCE hInstApp;
  void* lpIDList;
  LPCSTR lpClass;
  HKEY hkeyClass;
  DWORD dwHotKey;
  union {
    HANDLE hIcon;
    HANDLE hMonitor;
  };
  HANDLE hProcess;
} SHELLEXECUTEINFOA, *LPSHELLEXECUTEINFOA;
typedef SHELLEXECUTEINFOA SHELLEXECUTEINFO;
typedef LPSHELLEXECUTEINFOA LPSHELLEXECUTEINFO;

BOOL ShellExecuteExA(LPSHELLEXECUTEINFOA info);
inline BOOL ShellExecuteEx(LPSHELLEXECUTEINFOA info) { return ShellExecuteExA(info); }
